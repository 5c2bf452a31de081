#pragma once
// The base of the serialisable polylines: an empty polyline that files nothing. Its kinds
// answer GetType: 0 VdGePolyline3d, 1 VdGePolyline2d, 2 the base itself, 3
// VdGePolyline3dWithArc, 4 VdGePolyline2dWithArc.

#include "VdMathematicsExport.h"

#include "VdGePoint3d.h"

class AcDbEntity;

class VD_MATHEMATICS_API VdGePolyline : public CObject
{
    DECLARE_SERIAL(VdGePolyline)
public:
    VdGePolyline() = default;
    VdGePolyline(const VdGePolyline&) : CObject() {}
    VdGePolyline& operator=(const VdGePolyline&) { return *this; }
    ~VdGePolyline() override = default;

    void Serialize(CArchive& ar) override;

    // (0, 0, 0), 0, 0 and null for the base.
    virtual VdGePoint3d GetPoint3dAt(int index) const;
    virtual int IsClosed() const;
    virtual int GetCount() const;
    // A new entity owned by the caller, or null when there are no vertices.
    virtual AcDbEntity* GetAcDbEntity() const;

    int GetType() const;
};
