// Drawing and object snaps of the 3-D street. Every offset line is drawn in 3-D in its band
// colours (only once the street is in a drawing: a street being created shows its axis), then
// the axis at elevation 0, either in the axis colour with the "CENTER" linetype or, with
// showVertex, as construction geometry in fixed colours. Snaps: end and middle points of the
// drawn axis, and the nearest point on the axis and on every offset line.

#include "VdDbStreet3D.h"
#include "vdcvStreetPoints.h"

#include "VdDb3dPolyline.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <memory>
#include <vector>

namespace vdDbStreet3DDraw
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::space;

// Turns the stored street vertices into graphics and snap points by walking them in order. Drawing
// carries one running 3-D point per offset line from calcStreet call to calcStreet call, and a
// separate plan point for the axis. A rounded corner moves the start of the next axis leg to the
// end of its arc. The snap code does not read back what was drawn: it repeats the axis walk with
// the same axisCornerArc calls, so a change to how corners are cut must be made in both methods.
AcGePoint3d level(const AcGePoint3d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}
} // namespace vdDbStreet3DDraw

// Needs at least two vertices, since a leg runs from one vertex to the next. A calcStreet or
// axisCornerArc call that fails ends the drawing at once with false; pieces already sent to draw
// are not taken back.
Adesk::Boolean VdDbStreet3D::subWorldDraw(AcGiWorldDraw* draw)
{
    using namespace vdDbStreet3DDraw;
    assertReadEnabled();
    const int count = m_vertices.length();
    if (count < 2 || draw == nullptr)
        return false;
    const int n = getWidthNum() - 1;
    // Offset i keeps its running point in slot i - 1. The loop for vertex 0 fills the slots, and
    // each later vertex starts from the point the one before it left.
    std::vector<AcGePoint3d> left(n + 1);
    std::vector<AcGePoint3d> right(n + 1);
    // Plan point where the next axis leg starts: a vertex after a sharp corner, the arc end after
    // a rounded one.
    AcGePoint2d axisPoint = plan(m_vertices[0]->getVertex());
    for (int i = 1; i <= n; ++i)
    {
        if (calcStreet(0, left[i - 1], i, 1, draw, nullptr, nullptr) != 1 ||
            calcStreet(0, right[i - 1], i, -1, draw, nullptr, nullptr) != 1)
            return false;
    }
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    const bool resident = !objectId().isNull();
    const int last = numVerts() - 1;
    for (int j = 1; j <= last; ++j)
    {
        if (resident)
        {
            for (int i = 1; i <= n; ++i)
            {
                // The positive offset number matters: with it calcCorner leaves the point at the
                // far end of the corner arc, where the next piece starts. A negative number would
                // leave it at the near end.
                if (calcStreet(j, left[i - 1], i, 1, draw, nullptr, nullptr) != 1 ||
                    calcStreet(j, right[i - 1], i, -1, draw, nullptr, nullptr) != 1)
                    return false;
            }
        }
        const VdRsStreetVertex* vertex = m_vertices[j];
        const AcGePoint2d c = plan(vertex->getVertex());
        const AcGePoint2d prev = axisPoint;
        const bool first = j == 1;
        const double thickness = vertex->getThickness(0);
        // Set again for each leg because the offset pieces drawn in between change the colour in
        // the same traits. With no offset colours, the colour already in the traits stays.
        const auto axisColour = [&]()
        {
            if (!m_offsetColors.isEmpty())
                traits.setTrueColor(m_offsetColors[0].entityColor());
        };
        // Tested against the stored vertex count, not last, because a corner needs a stored vertex
        // after it. If numVerts() is smaller than the count, the last drawn vertex can still be
        // rounded.
        if (vertex->getJoinType() == VdRsStreetVertex::kRoundJoin && j < count - 1)
        {
            AcGeCircArc2d arc;
            if (!axisCornerArc(j, prev, axisRadius(j), arc))
                return false;
            AcGePoint2dArray points;
            arc.getSamplePoints(3, points);
            const AcGePoint3d t = space(points[0]), mid = space(points[1]), u = space(points[2]);
            // When both arc ends coincide within tolerance there is no arc to draw, and only the
            // straight leg is drawn.
            const bool hasArc = !points[0].isEqualTo(points[2], AcGeContext::gTol);
            const AcGePoint3d lead =
                first && !m_startContinuationId.isNull() ? m_startContinuationPoint : space(prev);
            // A continued start drops only the straight leg into the first corner; the corner arc
            // is still drawn.
            const bool leadIn = !(m_bStartContinued && first);
            if (m_bShowVertex)
            {
                if (leadIn)
                {
                    traits.setColor(5);
                    localDrawLine(lead, t, draw, 0.0, L"Continuous");
                }
                if (hasArc)
                {
                    traits.setColor(11);
                    localDrawArc(t, mid, u, draw, 0.0, L"Continuous");
                    traits.setColor(8);
                    localDrawLine(t, space(c), draw, 0.0, L"Continuous");
                    localDrawLine(space(c), u, draw, 0.0, L"Continuous");
                }
            }
            else
            {
                axisColour();
                if (leadIn)
                    localDrawLine(lead, t, draw, thickness, L"CENTER");
                if (hasArc)
                    localDrawArc(t, mid, u, draw, thickness, L"CENTER");
            }
            // With an arc from (8,0) to (10,2) around the vertex (10,0), this leg ends at (8,0)
            // and the next one starts at (10,2).
            axisPoint = points[2];
            continue;
        }
        // Must come before the continue below, or the second leg would start at vertex 0.
        axisPoint = c;
        if (m_bStartContinued && first)
            continue;
        const bool lastContinued = j == last && !m_endContinuationId.isNull();
        const bool firstContinued = first && !m_startContinuationId.isNull();
        if (m_bShowVertex)
        {
            traits.setColor(5);
            if (lastContinued)
                localDrawLine(space(prev), m_endContinuationPoint, draw, 0.0, L"Continuous");
            else
                localDrawLine(firstContinued ? m_startContinuationPoint : space(prev), space(c), draw, 0.0,
                              L"Continuous");
        }
        else
        {
            axisColour();
            localDrawLine(firstContinued ? m_startContinuationPoint : space(prev),
                          lastContinued ? m_endContinuationPoint : space(c), draw, thickness, L"CENTER");
        }
    }
    return true;
}

Acad::ErrorStatus VdDbStreet3D::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d&,
                                                  const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray&) const
{
    using namespace vdDbStreet3DDraw;
    assertReadEnabled();
    const int count = m_vertices.length();
    if (count < 2)
        return Acad::eOk;
    // Other snap modes add no points and are not reported as an error.
    if (osnapMode != AcDb::kOsModeEnd && osnapMode != AcDb::kOsModeMid && osnapMode != AcDb::kOsModeNear)
        return Acad::eOk;
    const int last = numVerts() - 1;
    // The third row of the view matrix is the world direction that becomes the view's z axis.
    // Nearest points on straight legs are projected along it.
    const AcGeVector3d view(viewXform(2, 0), viewXform(2, 1), viewXform(2, 2));
    if (osnapMode == AcDb::kOsModeEnd)
    {
        const int firstVertex = m_bStartContinued ? 1 : 0;
        AcGePoint2d prev = plan(m_vertices[0]->getVertex());
        for (int j = 0; j <= last; ++j)
        {
            const AcGePoint2d c = plan(m_vertices[j]->getVertex());
            if (j >= firstVertex)
                snapPoints.append(space(c));
            // A rounded corner gives three end snaps: the vertex itself, added above, and both
            // ends of its arc.
            if (j > 0 && j < count - 1 && m_vertices[j]->getJoinType() == VdRsStreetVertex::kRoundJoin)
            {
                AcGeCircArc2d arc;
                // Points gathered before a failed corner are kept, and the call still succeeds.
                if (!axisCornerArc(j, prev, axisRadius(j), arc))
                    return Acad::eOk;
                AcGePoint2dArray points;
                arc.getSamplePoints(3, points);
                snapPoints.append(space(points[0]));
                snapPoints.append(space(points[2]));
                prev = points[2];
            }
            else if (j > 0)
                prev = c;
        }
        return Acad::eOk;
    }
    AcGePoint2d prev = plan(m_vertices[0]->getVertex());
    for (int j = 1; j <= last; ++j)
    {
        const AcGePoint2d c = plan(m_vertices[j]->getVertex());
        // For the nearest point, the last vertex walked always ends a straight leg, even if its
        // join is round.
        const bool rounded = m_vertices[j]->getJoinType() == VdRsStreetVertex::kRoundJoin &&
                             (osnapMode == AcDb::kOsModeMid ? j < count - 1 : j < last);
        if (rounded)
        {
            AcGeCircArc2d arc;
            if (!axisCornerArc(j, prev, axisRadius(j), arc))
                return Acad::eOk;
            AcGePoint2dArray points;
            arc.getSamplePoints(3, points);
            const AcGeLineSeg3d leg(space(prev), space(points[0]));
            if (osnapMode == AcDb::kOsModeMid)
            {
                snapPoints.append(space(points[1]));
                // Middle of the straight part only: from (0,0) to an arc starting at (8,0) this is
                // (4,0), even if the vertex lies at (10,0).
                snapPoints.append(space(prev + (points[0] - prev) / 2.0));
            }
            else
            {
                const AcGePoint2d pick(pickPoint.x, pickPoint.y);
                // The arc is searched in plan, so the pick loses its z. An arc shrunk to a point
                // answers with its start.
                snapPoints.append(space(arc.radius() > 1e-10 ? arc.closestPointTo(pick) : points[0]));
                // A leg of zero length has no direction to project onto, so its start point stands
                // in.
                snapPoints.append(leg.length() > 0.0 ? leg.projClosestPointTo(pickPoint, view) : space(prev));
            }
            prev = points[2];
        }
        else
        {
            const AcGeLineSeg3d leg(space(prev), space(c));
            if (osnapMode == AcDb::kOsModeMid)
                snapPoints.append(space(prev + (c - prev) / 2.0));
            else
                snapPoints.append(leg.length() > 0.0 ? leg.projClosestPointTo(pickPoint, view) : space(prev));
            prev = c;
        }
    }
    if (osnapMode == AcDb::kOsModeNear)
    {
        const int n = getWidthNum() - 1;
        for (const int side : {1, -1})
        {
            for (int i = 1; i <= n; ++i)
            {
                VdDb3dPolyline* offset = nullptr;
                // An offset line that cannot be built is skipped and the others are still
                // searched.
                if (CreateOffset3DPoly(offset, i, side) != 1)
                    continue;
                // The polyline handed back belongs to this loop and is freed on each pass.
                std::unique_ptr<VdDb3dPolyline> held(offset);
                AcGePoint3d nearest;
                // Projects along world z, not along the view as for the axis legs; false keeps the
                // result within the ends of the line.
                if (offset->getClosestPointTo(pickPoint, AcGeVector3d::kZAxis, nearest, false) == Acad::eOk)
                    snapPoints.append(nearest);
            }
        }
    }
    return Acad::eOk;
}
