#pragma once
// The definition of one aquifer (water-bearing horizon) of a geology site: a named object that
// the site lists and that boreholes refer to from their water-level records.
//
// Erasing an aquifer on its own takes it out of its site's aquifer list and takes every record
// of it out of the site's boreholes; when the site is erasing it the site's list is left to the
// site and the boreholes, erased with the site, keep their records. Unerasing puts it back into
// the site's list (the records come back with the boreholes' own undo). A site or borehole that
// cannot be opened is passed over.
//
// Filing (after the styled object's record): version (UInt32, 1), site id (hard pointer).
// Version 0 reads nothing more; a newer version answers 301.

#include "VdGeoObjectsExport.h"

#include "VdDbStyleObject.h"

#include "db/AcDbObjectId.h"

class VD_GEOOBJECTS_API VdDbGeologyAquifer : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyAquifer);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbGeologyAquifer();
    VdDbGeologyAquifer(const VdDbGeologyAquifer& source);
    VdDbGeologyAquifer& operator=(const VdDbGeologyAquifer& source);
    ~VdDbGeologyAquifer() override;

    AcDbObjectId geologySiteId() const;
    void setGeologySiteId(const AcDbObjectId& id);
    // Enters the aquifer into its site's aquifer list unless listed.
    void updateReferences();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    AcDbObjectId m_siteId;
};
