/*
 * Passes four vertex-list calls straight to the display context held by the base class and returns
 * that context's answer unchanged. The polyline and polygon variants share one context call per
 * coordinate space and differ only in the last flag, false for a polyline and true for a polygon,
 * so the two must stay paired.
 */
#pragma once
// The viewport geometry of the host's display context.

#include "gi/AcGiViewportGeometry.h"
#include "gi/GiDisplayGeometry.h"

namespace vdhost
{
class GiDisplayViewportGeometry : public GiDisplayGeometry<AcGiViewportGeometry>
{
public:
    explicit GiDisplayViewportGeometry(GiDisplayContext& context) : GiDisplayGeometry(context) {}

    Adesk::Boolean polylineDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override
    {
        return m_context.dcPolyline(nbPoints, vertexList, false);
    }
    Adesk::Boolean polygonDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override
    {
        return m_context.dcPolyline(nbPoints, vertexList, true);
    }
    Adesk::Boolean polylineEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override
    {
        return m_context.eyePolyline(nbPoints, vertexList, false);
    }
    Adesk::Boolean polygonEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override
    {
        return m_context.eyePolyline(nbPoints, vertexList, true);
    }
};
} // namespace vdhost
