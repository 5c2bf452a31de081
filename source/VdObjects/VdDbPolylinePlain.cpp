// The plain form of a constrained polyline: a host lightweight polyline with one vertex per
// element in chain order, which the curve protocol measures, projects and intersects.

#include "VdDbPolyline.h"

#include "VdRsPolyEntityCurve.h"
#include "vdutGeometry.h"

#include "db/AcDbPolyline.h"

namespace vdDbPolylinePlain
{
// Straight and spline elements run straight from start to end here; arcs carry their bulge.
double bulgeOf(const VdRsPolyEntity* element)
{
    const auto* curve = dynamic_cast<const VdRsPolyEntityCurve*>(element);
    if (curve == nullptr)
        return 0.0;
    double bulge = 0.0;
    return vdutGetBulgeFrom3Point(curve->startPoint(), curve->midPoint(), curve->endPoint(), bulge);
}

AcGePoint2d planOf(const AcGePoint3d& point)
{
    return {point.x, point.y};
}
} // namespace vdDbPolylinePlain

void VdDbPolyline::getAcPoly(AcDbPolyline& target) const
{
    assertReadEnabled();
    const VdRsPolyEntity* first = nullptr;
    for (int i = 0; i < m_elements.length() && first == nullptr; ++i)
        if (m_elements[i]->entityBefore() == 0)
            first = m_elements[i];
    VdRsPolyEntity* element = nullptr;
    // A chain whose links close into a ring has no element without predecessor: it starts at
    // the first element in the array and comes out closed.
    const bool ring = first == nullptr && !m_elements.isEmpty();
    if (ring)
        element = m_elements[0];
    else
    {
        if (first == nullptr)
            return;
        AcDbIntArray ids;
        if (idOfSegments(ids, first->startPoint()) == 0 || getSegmentById(element, ids[0]) == 0)
            return;
    }
    const VdRsPolyEntity* start = element;
    target.addVertexAt(0, vdDbPolylinePlain::planOf(element->startPoint()),
                       vdDbPolylinePlain::bulgeOf(element));
    target.addVertexAt(1, vdDbPolylinePlain::planOf(element->endPoint()), 0.0);
    unsigned int last = 1;
    // Each element is taken once, so links that loop back into the chain end the walk.
    for (int steps = 1; steps < m_elements.length(); ++steps)
    {
        VdRsPolyEntity* next = nullptr;
        if (element->entityAfter() == 0 ||
            getSegmentById(next, static_cast<int>(element->entityAfter())) == 0 || next == start)
            break;
        element = next;
        target.removeVertexAt(last);
        target.addVertexAt(last, vdDbPolylinePlain::planOf(element->startPoint()),
                           vdDbPolylinePlain::bulgeOf(element));
        target.addVertexAt(last + 1, vdDbPolylinePlain::planOf(element->endPoint()), 0.0);
        ++last;
    }
    if (ring)
    {
        // The last end is the first start: the closing segment takes the last element's bulge.
        target.removeVertexAt(last);
        target.setClosed(Adesk::kTrue);
    }
}
