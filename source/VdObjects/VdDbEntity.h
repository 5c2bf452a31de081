#pragma once
// The base of the system's custom entities that are not curves. Its one addition to the host's
// entity protocol: the entity as plain entities, in plan (model2d) and in 3-D (model3d). Both
// append new entities outside any database to the array, which the caller then owns, and
// answer true when they appended something; the base appends nothing and answers false.

#include "VdObjectsExport.h"

#include "db/AcDbEntity.h"

class VD_OBJECTS_API VdDbEntity : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbEntity);

    ~VdDbEntity() override;

    virtual bool model2d(AcArray<void*>& entities) const;
    virtual bool model3d(AcArray<void*>& entities) const;

protected:
    VdDbEntity();
    // Database objects are not copied (clone files them instead).
    VdDbEntity(const VdDbEntity&) = delete;
    VdDbEntity& operator=(const VdDbEntity&) = delete;
};
