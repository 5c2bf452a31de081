// A channel's drawings: side lines in plan, cut at the structures and mitred against the
// neighbouring channels; walls and a cover in 3-D.
#include "VdDbChannel.h"
#include "vdntRecordFiling.h"

#include "VdDb3dPolyline.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbVertex.h"
#include "vdobFunctions.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

namespace vdDbChannelGeometry
{
// Draws a channel from the net's route and the segment's pipe data. Both drawings first find the
// piece of the 3-D route that carries the segment and offset it sideways. In plan the two side
// lines are made too long on purpose and then cut back in three steps: at the structures, against
// neighbouring channels, at neighbouring axes. The order matters, since the later steps use the
// flags and ends left by the earlier ones. In 3-D the piece is trimmed at the structures and three
// edges are extruded along it.
double outputScale()
{
    return vdobGetOutputScale(acdbHostApplicationServices()->workingDatabase());
}

AcGePoint3d at(const AcGePoint2d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}

AcGePoint2d plan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

// A side line being cut: its two ends and whether each was cut at a structure.
struct Side
{
    AcGePoint2d start;
    AcGePoint2d end;
    bool startCut = false;
    bool endCut = false;

    double length() const { return start.distanceTo(end); }
};

// The offset vector of the side lines of a piece: its direction turned left, b long.
AcGeVector2d offsetOf(const AcGePoint2d& p0, const AcGePoint2d& p1, double b)
{
    AcGeVector2d v = p1 - p0;
    // A piece without length has no direction; the zero vector puts both side lines on the axis
    // and avoids normalizing nothing.
    if (v.length() <= vdnt::kTolerance)
        return AcGeVector2d(0.0, 0.0);
    v.normalize();
    return AcGeVector2d(-v.y, v.x) * b;
}

// The crossings of two lines (extended both ways or bounded on both, as asked).
bool cross(const AcGePoint2d& a0, const AcGePoint2d& a1, const AcGePoint2d& b0, const AcGePoint2d& b1,
           AcDb::Intersect how, AcGePoint2d& x)
{
    // Both lines are laid in the plane Z = 0, so lines that cross in plan meet whatever their
    // elevations. Parallel lines give no point and answer false.
    AcDbLine a(at(a0), at(a1));
    AcDbLine b(at(b0), at(b1));
    AcGePoint3dArray points;
    if (a.intersectWith(&b, how, points) != Acad::eOk || points.isEmpty())
        return false;
    x = plan(points[0]);
    return true;
}
} // namespace vdDbChannelGeometry

bool VdDbChannel::pieceEnds(const VdDbNet& net, int segment, AcGePoint2d& start, AcGePoint2d& end)
{
    VdDb3dPolyline route(1.0, 0.0);
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    net.get3dPolyline(route, &vertexMap, &segmentMap);
    int carried = 0;
    for (int j = 0; j < segmentMap.length(); ++j)
    {
        // The route can hold pieces that carry no segment; those marked 1 are counted until the
        // wanted one is reached. With marks 1, 0, 1, segment 1 is the piece at j = 2.
        if (segmentMap[j] != 1 || ++carried != segment + 1)
            continue;
        AcGePoint3d p0;
        AcGePoint3d p1;
        if (route.getPointAt(j, p0) != Acad::eOk || route.getPointAt(j + 1, p1) != Acad::eOk)
            return false;
        start = vdDbChannelGeometry::plan(p0);
        end = vdDbChannelGeometry::plan(p1);
        return true;
    }
    return false;
}

double VdDbChannel::sideOffset(const VdDbNet& net, const VdDbSegmentInfo& segment)
{
    const double k = vdDbChannelGeometry::outputScale();
    const double lineWidth = net.pipeLineWidth() * net.linetypeScale() * k;
    // With k = 1, channel width 3, line width 0.4, two pipes and both options on, b = 3 + 0.2 +
    // 0.4 = 3.6.
    double b = k * net.getDrawChannelWidth();
    if (net.isUseNetWidthInChannel() != 0)
        b += 0.5 * lineWidth;
    if (net.isDrawMultiPipe() != 0)
        b += (std::max(segment.pipeCount(), segment.cableCount()) - 1) * lineWidth;
    return b;
}

int VdDbChannel::draw2d(AcGiWorldDraw* draw) const
{
    using namespace vdDbChannelGeometry;
    if (m_pOwnerSegment == nullptr)
        return 0;
    const VdDbNet* net = m_pOwnerSegment->ownerNet();
    const int i = net != nullptr ? net->segmentIndex(m_pOwnerSegment) : -1;
    AcGePoint2d p0;
    AcGePoint2d p1;
    if (draw == nullptr || i < 0 || !pieceEnds(*net, i, p0, p1))
        return 1;
    const int count = net->numVerts();
    const AcGeVector2d v = offsetOf(p0, p1, sideOffset(*net, *m_pOwnerSegment));
    const AcGePoint2d l0 = p0 + v;
    const AcGePoint2d l1 = p1 + v;
    const AcGePoint2d r0 = p0 - v;
    const AcGePoint2d r1 = p1 - v;
    // Each side extended by its own length at both ends, then cut back.
    Side left{l0 - (l1 - l0), l1 + (l1 - l0)};
    Side right{r0 - (r1 - r0), r1 + (r1 - r0)};

    // 1. At the structures of the segment's two vertices.
    auto cutAt = [&](Side& side, bool atStart, const AcGePoint2d& plain)
    {
        VdDbVertex* structure = net->vertex(atStart ? i : i + 1);
        AcGePoint2dArray points;
        // Without a crossing the side falls back to its plain offset end and its flag stays false,
        // which lets the next two steps lengthen it as well as shorten it.
        if (structure != nullptr && structure->getIntersectPoint(side.start, side.end, 0.0, points) != 0 &&
            !points.isEmpty())
        {
            AcGePoint2d x = points.first();
            if (points.length() > 1)
            {
                // A start takes the crossing nearer the line's end, an end the one nearer its
                // start (the last one when both are as near).
                const AcGePoint2d& towards = atStart ? side.end : side.start;
                x = points.first().distanceTo(towards) < points.last().distanceTo(towards) ? points.first()
                                                                                           : points.last();
            }
            (atStart ? side.start : side.end) = x;
            (atStart ? side.startCut : side.endCut) = true;
        }
        else
        {
            (atStart ? side.start : side.end) = plain;
        }
    };
    // The start is cut before the end, because the choice between two crossings at the end
    // measures from the start already cut.
    cutAt(right, true, r0);
    cutAt(right, false, r1);
    cutAt(left, true, l0);
    cutAt(left, false, l1);

    // 2. Mitres with the channels of the neighbouring segments.
    auto mitre = [&](int neighbour, bool atStart)
    {
        const VdDbSegmentInfo* other = net->segmentInfo(neighbour);
        AcGePoint2d q0;
        AcGePoint2d q1;
        if (count <= 2 || other == nullptr || other->isInChannel() == 0 ||
            !pieceEnds(*net, neighbour, q0, q1))
            return;
        // The neighbour's offset comes from its own pipe and cable counts, so channels of
        // different widths still meet at the crossing of their actual side lines.
        const AcGeVector2d w = offsetOf(q0, q1, sideOffset(*net, *other));
        for (int s = 0; s < 2; ++s)
        {
            Side& side = s == 0 ? left : right;
            const AcGePoint2d n0 = s == 0 ? q0 + w : q0 - w;
            const AcGePoint2d n1 = s == 0 ? q1 + w : q1 - w;
            AcGePoint2d x;
            // Both lines are extended without limit because on the outer side of a bend they meet
            // only beyond their ends.
            if (!cross(n0, n1, side.start, side.end, AcDb::kExtendBoth, x))
                continue;
            if (atStart)
            {
                // A start already cut may only move inwards, so a mitre never brings the line back
                // into a structure. The crossing must also lie nearer this side's start than its
                // end and nearer the neighbour's end than its start; otherwise it belongs to the
                // far ends of the two lines and is passed over.
                if ((side.length() > side.end.distanceTo(x) || !side.startCut) &&
                    x.distanceTo(side.start) < x.distanceTo(side.end) && x.distanceTo(n1) < x.distanceTo(n0))
                {
                    side.start = x;
                    side.startCut = true;
                }
            }
            else if ((side.length() > side.start.distanceTo(x) || !side.endCut) &&
                     x.distanceTo(side.end) < x.distanceTo(side.start) && x.distanceTo(n0) < x.distanceTo(n1))
            {
                side.end = x;
                side.endCut = true;
            }
        }
    };
    if (i > 0)
        mitre(i - 1, true);
    // Segments run from 0 to count - 2, so the last one has no following neighbour.
    if (i < count - 2)
        mitre(i + 1, false);

    // 3. A side line never runs across the axis of a neighbouring segment.
    auto stopAtAxis = [&](int from, bool atStart)
    {
        if (net->segmentInfo(from) == nullptr || net->vertex(from) == nullptr ||
            net->vertex(from + 1) == nullptr)
            return;
        const AcGePoint2d a0 = net->vertex(from)->coordinate2d();
        const AcGePoint2d a1 = net->vertex(from + 1)->coordinate2d();
        for (Side* side : {&left, &right})
        {
            AcGePoint2d x;
            // Bounded on both lines, unlike the mitre: only a real crossing with the axis between
            // the neighbour's two vertices stops the side.
            if (!cross(a0, a1, side->start, side->end, AcDb::kOnBothOperands, x))
                continue;
            if (atStart && (side->length() > side->end.distanceTo(x) || !side->startCut))
                side->start = x;
            else if (!atStart && (side->length() > side->start.distanceTo(x) || !side->endCut))
                side->end = x;
        }
    };
    if (i > 0)
        stopAtAxis(i - 1, true);
    if (i + 1 <= count - 2)
        stopAtAxis(i + 1, false);

    // The temporary lines would otherwise carry a layer of their own, so they take the layer in
    // force for the drawing.
    const AcDbObjectId layer = draw->subEntityTraits().layerId();
    for (const Side* side : {&right, &left})
    {
        AcDbLine line(at(side->start), at(side->end));
        line.setColorIndex(static_cast<Adesk::UInt16>(net->colorIndex()));
        line.setLayer(layer);
        draw->geometry().draw(&line);
    }
    return 1;
}

int VdDbChannel::draw3d(AcGiWorldDraw* draw) const
{
    using namespace vdDbChannelGeometry;
    if (m_pOwnerSegment == nullptr)
        return 0;
    const VdDbNet* net = m_pOwnerSegment->ownerNet();
    const int i = net != nullptr ? net->segmentIndex(m_pOwnerSegment) : -1;
    AcGePoint2d a;
    AcGePoint2d b;
    if (draw == nullptr || i < 0 || !pieceEnds(*net, i, a, b))
        return 1;
    const double k = outputScale();
    const int n = std::max(m_pOwnerSegment->pipeCount(), m_pOwnerSegment->cableCount());
    const double diameter = m_pOwnerSegment->pipeDiam();
    // With k = 1 and three pipes of diameter 0.2 drawn side by side, half = 0.5 + 2 x 0.2 = 0.9;
    // for lines that are not pipes each further one adds a fixed 0.1.
    double half = 0.5 * k;
    if (net->isDrawMultiPipe() != 0)
        half += (n - 1) * (net->isPipe() != 0 ? diameter * k : 0.1);
    // The pipe between the outlines of the structures at its ends.
    AcGePoint2dArray points;
    VdDbVertex* first = net->vertex(i);
    if (first != nullptr && first->getIntersectPoint(a, b, 0.0, points) != 0 && !points.isEmpty())
        a = points.first();
    // Cleared so that a crossing with the first structure cannot be taken as the far end.
    points.setLogicalLength(0);
    VdDbVertex* second = net->vertex(i + 1);
    if (second != nullptr && second->getIntersectPoint(a, b, 0.0, points) != 0 && !points.isEmpty())
        b = points.first();
    const AcGePoint3d start(a.x, a.y, m_pOwnerSegment->zInStartOfSegment());
    const AcGePoint3d end(b.x, b.y, m_pOwnerSegment->zInEndOfSegment());
    const AcGeVector3d axis = end - start;
    const AcGeVector2d across = offsetOf(a, b, half);
    // A piece without length has no direction to extrude along, and axis.normal() below needs one.
    if (axis.length() <= vdnt::kTolerance)
        return 1;
    const AcGeVector3d v(across.x, across.y, 0.0);
    const AcGeVector3d up(0.0, 0.0, net->isPipe() != 0 ? diameter * k : 0.2);
    // The corners run from the right foot up, across and down to the left foot; no edge joins q4
    // to q1, so the channel is open below.
    const AcGePoint3d q1 = start - v;
    const AcGePoint3d q2 = q1 + up;
    const AcGePoint3d q3 = q2 + 2.0 * v;
    const AcGePoint3d q4 = q3 - up;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setThickness(axis.length());
    // The right wall, the cover and the left wall, each an edge extruded along the axis.
    const AcGePoint3d edges[3][2] = {{q1, q2}, {q2, q3}, {q3, q4}};
    for (const auto& edge : edges)
    {
        AcDbLine wall(edge[0], edge[1]);
        wall.setColorIndex(static_cast<Adesk::UInt16>(net->colorIndex()));
        // A line's thickness extrudes it along its normal, so the normal must be the axis for the
        // edge to sweep out a wall as long as the pipe.
        wall.setNormal(axis.normal());
        wall.setThickness(axis.length());
        draw->geometry().draw(&wall);
    }
    traits.setThickness(0.0);
    return 1;
}
