#pragma once
// The base of the system's custom curves. Its one addition to the host's
// curve protocol: the entity as plain entities, in plan (model2d) and in 3-D (model3d). Both
// append new entities outside any database to the array, which the caller then owns, and
// answer true when they appended something; the base appends nothing and answers false.

#include "VdObjectsExport.h"

#include "db/AcDbCurve.h"

class VD_OBJECTS_API VdDbCurve : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCurve);

    ~VdDbCurve() override;

    virtual bool model2d(AcArray<void*>& entities) const;
    virtual bool model3d(AcArray<void*>& entities) const;

protected:
    VdDbCurve();
    // Database objects are not copied (clone files them instead).
    VdDbCurve(const VdDbCurve&) = delete;
    VdDbCurve& operator=(const VdDbCurve&) = delete;
};
