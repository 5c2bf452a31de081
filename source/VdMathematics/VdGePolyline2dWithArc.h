#pragma once
// A plane polyline of the arc kind: the fields, behaviour and filing of VdGePolyline2d; only
// its class differs.

#include "VdGePolyline2d.h"

class VD_MATHEMATICS_API VdGePolyline2dWithArc : public VdGePolyline2d
{
    DECLARE_SERIAL(VdGePolyline2dWithArc)
public:
    VdGePolyline2dWithArc() = default;
    VdGePolyline2dWithArc(const VdGePolyline2dWithArc& other) = default;
    VdGePolyline2dWithArc& operator=(const VdGePolyline2dWithArc& other) = default;
    ~VdGePolyline2dWithArc() override = default;
};
