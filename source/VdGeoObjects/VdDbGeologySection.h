#pragma once
// The geological section entity, as far as the geology data objects need it: the id of the
// extended data it was built from. The section's records, analysis, drawing and filing are
// still to come, and the class is not registered until they are.

#include "VdGeoObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectId.h"

class VD_GEOOBJECTS_API VdDbGeologySection : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySection);

    VdDbGeologySection();
    ~VdDbGeologySection() override;

    AcDbObjectId geologyExtendedDataId() const;
    void setGeologyExtendedDataId(const AcDbObjectId& id);

private:
    AcDbObjectId m_extendedDataId;
};
