// A casing's geometry: its ends on the line, its outline, plan and 3-D drawings, grips and
// their moves, inside test and closest point.
#include "VdDbCase.h"
#include "vdntRecordFiling.h"

#include "VdDb3dPolyline.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbVertex.h"
#include "vdobFunctions.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

namespace vdDbCaseGeometry
{
// Places a casing on its line, then draws it, offers its grips and tests points against it. The
// two stored distances become points on the net's line once the distance of the segment's start
// vertex is added; corners, outline and grips are built from those points. No derived position is
// stored, so each call asks the net again and the casing follows its line. Drawing, grips and
// tests first check that a segment and a net can be reached, because the outline helpers rely on
// it. Moving a grip changes only the two distances.
constexpr double kQuarterPi = 0.78539816339744831;

// The scale comes from the working database, not from the net being drawn, so paper widths follow
// the drawing that is current.
double outputScale()
{
    return vdobGetOutputScale(acdbHostApplicationServices()->workingDatabase());
}

// The unit vector of v (v itself when it is zero).
AcGeVector2d unit(const AcGeVector2d& v)
{
    return v.length() > vdnt::kTolerance ? v.normal() : v;
}

// Takes v by value because rotateBy turns the vector in place; the caller's vector stays as it
// was. Positive angles turn counterclockwise.
AcGeVector2d turned(AcGeVector2d v, double angle)
{
    return v.rotateBy(angle);
}
} // namespace vdDbCaseGeometry

// Null covers both a casing without a segment and a segment without a net, so callers need only
// one test.
const VdDbNet* VdDbCase::net() const
{
    return m_pOwnerSegment != nullptr ? m_pOwnerSegment->ownerNet() : nullptr;
}

// Vertex i has parameter i on the line, so the segment's index also serves as the parameter of its
// start vertex. On false the outputs must not be used.
bool VdDbCase::segmentStart(int& index, double& distance) const
{
    const VdDbNet* line = net();
    if (line == nullptr)
        return false;
    index = line->segmentIndex(m_pOwnerSegment);
    return index >= 0 && line->getDistAtParam(index, distance) == Acad::eOk;
}

AcGePoint3d VdDbCase::pointAtDist(double along) const
{
    int i = 0;
    double d0 = 0.0;
    AcGePoint3d point;
    // The stored distances count from the segment's start vertex while the net measures from the
    // start of the line. With a start vertex at 30 and a casing start of 4, the point is taken at
    // 34.
    if (!segmentStart(i, d0) || net()->getPointAtDist(d0 + along, point) != Acad::eOk)
        return AcGePoint3d::kOrigin;
    double z = 0.0;
    // Where the net knows no elevation the point keeps its place in plan and gets Z = 0, so plan
    // drawing still works.
    point.z = net()->getZInPoint(AcGePoint2d(point.x, point.y), z) != 0 ? z : 0.0;
    return point;
}

AcGePoint3d VdDbCase::startPoint() const
{
    return pointAtDist(m_dStartDist);
}

AcGePoint3d VdDbCase::endPoint() const
{
    return pointAtDist(m_dEndDist);
}

double VdDbCase::outlineOffset() const
{
    // The caller must have made sure that a net exists; the pointer is used without a test.
    const VdDbNet* line = net();
    const double k = vdDbCaseGeometry::outputScale();
    const double lineWidth = line->pipeLineWidth() * line->linetypeScale() * k;
    double w = k * line->getDrawCaseWidth();
    if (line->isUseNetWidthInCase() != 0)
        w += 0.5 * lineWidth;
    // Each further pipe widens both sides by a whole line width. With k = 1, casing width 2, line
    // width 0.4, three pipes and both options on, w = 2 + 0.2 + 2 x 0.4 = 3.
    if (line->isDrawMultiPipe() != 0)
        w += (std::max(m_pOwnerSegment->pipeCount(), m_pOwnerSegment->cableCount()) - 1) * lineWidth;
    return w;
}

int VdDbCase::getCorners(AcGePoint2d& c1, AcGePoint2d& c2, AcGePoint2d& c3, AcGePoint2d& c4) const
{
    using vdDbCaseGeometry::turned;
    using vdDbCaseGeometry::unit;
    if (net() == nullptr)
        return 0;
    const AcGePoint3d s3 = startPoint();
    const AcGePoint3d e3 = endPoint();
    const AcGePoint2d s(s3.x, s3.y);
    const AcGePoint2d e(e3.x, e3.y);
    const double w = outlineOffset();
    // All corner work is done in plan; the elevations of the two ends are dropped so that a
    // sloping pipe does not shorten or tilt the outline.
    const AcGeVector2d chord = e - s;
    AcGeVector2d v;
    AcGeVector2d v2;
    if (m_dBulge == 0.0)
    {
        // The left-hand normal of the direction from start to end.
        v = unit(AcGeVector2d(-chord.y, chord.x)) * w;
        v2 = v;
    }
    else
    {
        // Across the arc at each end: the tangents make half the included angle (4 atan of
        // the bulge) with the chord. The right-hand normal of the direction of travel, so that
        // the ticks of casing type 1 lean away from the casing as they do on a straight one.
        const double half = 2.0 * std::atan(m_dBulge);
        // With bulge 1 (a half circle) and the chord along +X, half is 90 degrees: the start
        // tangent points down and its right-hand normal along -X, the end tangent up with its
        // normal along +X. Both c1 and c2 then lie on the outer side of the arc. Each normal
        // follows the radius at its end, so the sides are concentric arcs.
        v = unit(turned(turned(chord, -half), -vdnt::kHalfPi)) * w;
        v2 = unit(turned(turned(chord, half), -vdnt::kHalfPi)) * w;
    }
    c1 = s + v;
    c4 = s - v;
    c2 = e + v2;
    c3 = e - v2;
    return 1;
}

void VdDbCase::outline(AcDbPolyline& line, bool straight) const
{
    AcGePoint2d c1, c2, c3, c4;
    getCorners(c1, c2, c3, c4);
    // Both sides turn through the same angle as the casing, so they share its bulge whatever their
    // radius. The second side is run backwards, from c3 to c4, and needs the opposite sign to
    // curve the same way; the two end edges stay straight.
    const double bulge = straight ? 0.0 : m_dBulge;
    line.addVertexAt(0, c1, bulge);
    line.addVertexAt(1, c2, 0.0);
    line.addVertexAt(2, c3, -bulge);
    line.addVertexAt(3, c4, 0.0);
    line.setClosed(true);
}

int VdDbCase::draw2d(AcGiWorldDraw* draw) const
{
    using vdDbCaseGeometry::kQuarterPi;
    using vdDbCaseGeometry::turned;
    using vdDbCaseGeometry::unit;
    const VdDbNet* line = net();
    if (draw == nullptr || line == nullptr)
        return 1;
    // The colour is set on each temporary polyline because it is drawn as an entity with
    // properties of its own.
    const Adesk::UInt16 color = static_cast<Adesk::UInt16>(line->colorIndex());
    auto finish = [&](AcDbPolyline& polyline)
    {
        polyline.setColorIndex(color);
        draw->geometry().draw(&polyline);
    };
    const short type = line->typeCase();
    if (type == 0)
    {
        AcDbPolyline closed;
        outline(closed, false);
        finish(closed);
        return 1;
    }
    AcGePoint2d c1, c2, c3, c4;
    getCorners(c1, c2, c3, c4);
    if (type == 3)
    {
        AcDbPolyline left;
        left.addVertexAt(0, c1, m_dBulge);
        left.addVertexAt(1, c2);
        finish(left);
        AcDbPolyline right;
        right.addVertexAt(0, c3, -m_dBulge);
        right.addVertexAt(1, c4);
        finish(right);
        return 1;
    }
    // A casing type outside 0 to 3 draws nothing and still answers 1.
    if (type != 1 && type != 2)
        return 1;
    // Ticks of the casing's own width (without the line-width terms), outward at the ends.
    const double t = vdDbCaseGeometry::outputScale() * line->getDrawCaseWidth();
    // On a straight casing c1 lies left of the direction of travel, on a bulged one right of it,
    // so the turn changes sign with the side. For a straight casing along +X, c1 - c4 points up;
    // turned by +45 degrees it leans back past the start, and the tick at c2, turned by -45, leans
    // forward past the end.
    const double turn = type == 1 ? (m_dBulge != 0.0 ? -kQuarterPi : kQuarterPi) : 0.0;
    const AcGePoint2d t1 = c1 + unit(turned(c1 - c4, turn)) * t;
    const AcGePoint2d t2 = c2 + unit(turned(c2 - c3, -turn)) * t;
    const AcGePoint2d t3 = c3 + unit(turned(c3 - c2, turn)) * t;
    const AcGePoint2d t4 = c4 + unit(turned(c4 - c1, -turn)) * t;
    AcDbPolyline left;
    left.addVertexAt(0, t1);
    left.addVertexAt(1, c1, m_dBulge);
    left.addVertexAt(2, c2);
    left.addVertexAt(3, t2);
    finish(left);
    AcDbPolyline right;
    right.addVertexAt(0, t3);
    right.addVertexAt(1, c3, -m_dBulge);
    right.addVertexAt(2, c4);
    right.addVertexAt(3, t4);
    finish(right);
    return 1;
}

int VdDbCase::draw3d(AcGiWorldDraw* draw) const
{
    const VdDbNet* line = net();
    int i = 0;
    double d0 = 0.0;
    if (draw == nullptr || !segmentStart(i, d0))
        return 1;
    const double d = m_pOwnerSegment->pipeDiam();
    // The pipe between its connection points first; where a structure stands at a part's end
    // the pipe ends on its drawn outline.
    AcGePoint3d a;
    AcGePoint3d b;
    double segmentBulge = 0.0;
    line->getSegment(i, a, b, segmentBulge);
    VdDb3dPolyline route(1.0, 0.0);
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    line->get3dPolyline(route, &vertexMap, &segmentMap);
    // A part's limits are positions on the 3-D route, so they are converted through the two maps
    // into the net's own vertex numbers before they are compared with i or used to look up a
    // vertex.
    const int count = line->numVerts();
    for (int p = 0; p < line->numPartOfNet(); ++p)
    {
        VdDb3dPolyline part(1.0, 0.0);
        int first = 0;
        int last = 0;
        if (line->getPartOfNet(p, part, first, last) == 0 || part.numVerts() < 2)
            continue;
        const double gFirst = line->convertParamToGlobal(first, route, vertexMap, segmentMap);
        const int g = static_cast<int>(gFirst);
        // Only a part that begins at this segment's start vertex may move a and b; otherwise they
        // stay at the points getSegment gave.
        if (gFirst < 0.0 || g >= count || line->vertex(g) == nullptr || g != i)
            continue;
        auto planAt = [&part](int k)
        {
            AcGePoint3d q;
            part.getPointAt(k, q);
            return AcGePoint2d(q.x, q.y);
        };
        // A structure's outline can be crossed outside the stretch the pipe really covers, so a
        // crossing counts only when the part has a parameter there.
        auto onPart = [&part](const AcGePoint2d& q)
        {
            double param = 0.0;
            return part.getParamAtPoint(AcGePoint3d(q.x, q.y, 0.0), param) == Acad::eOk;
        };
        double bulge = 0.0;
        part.getBulgeAt(0, bulge);
        AcGePoint2dArray crossings;
        if (line->vertex(g)->getIntersectPoint(planAt(0), planAt(1), bulge, crossings) != 0 &&
            !crossings.isEmpty() && onPart(crossings.last()))
            a = AcGePoint3d(crossings.last().x, crossings.last().y, 0.0);
        const int m = part.numVerts();
        part.getBulgeAt(m - 2, bulge);
        const int l =
            static_cast<int>(line->ceil(line->convertParamToGlobal(last, route, vertexMap, segmentMap)));
        if (l < 0 || l >= count || line->vertex(l) == nullptr)
            continue;
        // Emptied so that a crossing found at the start structure cannot be taken for one at the
        // end.
        crossings.setLogicalLength(0);
        if (line->vertex(l)->getIntersectPoint(planAt(m - 2), planAt(m - 1), bulge, crossings) != 0 &&
            !crossings.isEmpty() && onPart(crossings.first()))
            b = AcGePoint3d(crossings.first().x, crossings.first().y, 0.0);
    }
    // On the pipe's axis: half a diameter above its bottom.
    double param = 0.0;
    double z = 0.0;
    bool found = false;
    if (line->getParamAtPoint(AcGePoint3d(a.x, a.y, 0.0), param) == Acad::eOk &&
        line->getZInParam(param, z) != 0)
    {
        a.z = z + d / 2.0;
        found = true;
    }
    // Without an elevation of its own the far end takes that of the near end, which makes the axis
    // level.
    if (line->getParamAtPoint(AcGePoint3d(b.x, b.y, 0.0), param) == Acad::eOk &&
        line->getZInParam(param, z) != 0)
        b.z = z + d / 2.0;
    else if (found)
        b.z = a.z;
    if (a.distanceTo(b) <= vdnt::kTolerance)
        return 1;
    AcDbLine axisLine(a, b);
    AcGePoint3d from;
    AcGePoint3d to;
    // The casing's ends lie on the pipe's bottom, so they are brought onto the axis here. The line
    // is not extended, which keeps the tube between the structures even when a stored distance
    // reaches into one.
    if (axisLine.getClosestPointTo(startPoint(), from) != Acad::eOk ||
        axisLine.getClosestPointTo(endPoint(), to) != Acad::eOk)
        return 1;
    const AcGeVector3d axis = to - from;
    if (axis.length() <= vdnt::kTolerance)
        return 1;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setColor(line->colorIndex());
    // The tube is a circle extruded along its normal: the thickness gives the length and the
    // normal the direction. A pipe of diameter 0.4 gets a radius of 0.3, so 0.6 across.
    traits.setThickness(axis.length());
    // One and a half pipe diameters across: a physical size, whatever the output scale.
    draw->geometry().circle(from, 0.75 * d, axis.normal());
    // Thickness is a lasting trait of the drawing; left set, it would extrude whatever is drawn
    // next.
    traits.setThickness(0.0);
    return 1;
}

int VdDbCase::getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                            AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    int i = 0;
    double d0 = 0.0;
    if (!segmentStart(i, d0))
        return 1;
    const VdDbNet* line = net();
    AcGePoint3d middle;
    // The middle is taken halfway along the line, not halfway between the two end points, so on a
    // curved segment it lies on the arc. Distances 2 and 6 give 4 from the segment's start vertex.
    line->getPointAtDist(d0 + (m_dStartDist + m_dEndDist) / 2.0, middle);
    double param = 0.0;
    double z = 0.0;
    if (line->getParamAtPoint(AcGePoint3d(middle.x, middle.y, 0.0), param) == Acad::eOk &&
        line->getZInParam(param, z) != 0)
        middle.z = z;
    const AcGePoint3d s = startPoint();
    const AcGePoint3d e = endPoint();
    const AcGeVector2d toStart(s.x - middle.x, s.y - middle.y);
    // The order start, end, middle is a contract: moveGripPoint takes the index modulo 3 and reads
    // the middle as grips[2]. Each optional list must gain three entries in the same order.
    points.append(s);
    points.append(e);
    points.append(middle);
    if (gripTypes != nullptr)
    {
        gripTypes->append(VdOb::kGripArrow);
        gripTypes->append(VdOb::kGripArrow);
        gripTypes->append(VdOb::kGripDiamond);
    }
    if (directions != nullptr)
    {
        directions->append(toStart);
        directions->append(-toStart);
        directions->append(toStart);
    }
    if (kinds != nullptr)
    {
        kinds->append(3);
        kinds->append(3);
        kinds->append(4);
    }
    if (ids != nullptr)
        for (int k = 0; k < 3; ++k)
            ids->append(static_cast<int>(m_nId));
    return 1;
}

double VdDbCase::getDistForPnt(const AcGePoint3d& p, const AcGePoint3d& q) const
{
    int i = 0;
    double d0 = 0.0;
    if (!segmentStart(i, d0))
        return 0.0;
    AcGePoint3d start;
    AcGePoint3d end;
    double bulge = 0.0;
    net()->getSegment(i, start, end, bulge);
    // A plan copy of the one segment whose distances begin at 0 on its start vertex, like the
    // casing's own. Points off the line are brought to the nearest place on it, so a drag past an
    // end counts only as far as that end.
    AcDbPolyline segment;
    segment.addVertexAt(0, AcGePoint2d(start.x, start.y), bulge);
    segment.addVertexAt(1, AcGePoint2d(end.x, end.y));
    AcGePoint3d nearest;
    double to = 0.0;
    double from = 0.0;
    if (segment.getClosestPointTo(AcGePoint3d(q.x, q.y, 0.0), nearest) != Acad::eOk ||
        segment.getDistAtPoint(nearest, to) != Acad::eOk)
        return 0.0;
    AcGePoint3d onSegment;
    if (segment.getClosestPointTo(AcGePoint3d(p.x, p.y, 0.0), onSegment) != Acad::eOk ||
        segment.getDistAtPoint(onSegment, from) != Acad::eOk)
        return 0.0;
    // Signed: positive towards the segment's end. From a point at 2 to one whose nearest place is
    // at 5 gives 3, the reverse -3. A failed step gives 0, which leaves a grip where it was.
    return to - from;
}

int VdDbCase::moveGripPoint(int index, const AcGeVector3d& offset)
{
    int i = 0;
    double d0 = 0.0;
    if (m_pOwnerSegment == nullptr)
        return 0;
    // Indices run on over several casings in threes, so 5 is a middle grip. A negative remainder
    // changes nothing.
    const int r = index % 3;
    if (r < 0 || !segmentStart(i, d0))
        return 1;
    if (r == 0 || r == 1)
    {
        const AcGePoint3d end = r == 0 ? startPoint() : endPoint();
        double& dist = r == 0 ? m_dStartDist : m_dEndDist;
        // Not before the segment's start vertex; beyond its end the net corrects it.
        dist = std::max(0.0, dist + getDistForPnt(end, end + offset));
        return 1;
    }
    AcGePoint3dArray grips;
    getGripPoints(grips);
    // One shift is measured at the middle grip and applied to both ends, so the casing keeps its
    // length.
    const double delta = getDistForPnt(grips[2], grips[2] + offset);
    const double start = m_dStartDist + delta;
    const double end = m_dEndDist + delta;
    // Both ends must stay on the casing's own segment.
    auto onSegment = [&](double along)
    {
        double param = 0.0;
        return net()->getParamAtDist(d0 + along, param) == Acad::eOk && static_cast<int>(param) == i;
    };
    // Both or neither: on a segment of length 10, a casing from 2 to 6 dragged by 5 would end at
    // 11, on the next segment, so it stays at 2 to 6.
    if (onSegment(start) && onSegment(end))
    {
        m_dStartDist = start;
        m_dEndDist = end;
    }
    return 1;
}

int VdDbCase::isInside(const AcGePoint3d& point) const
{
    if (net() == nullptr || std::fabs(point.z) > vdnt::kTolerance)
        return 0;
    AcDbPolyline closed;
    outline(closed, false);
    // Counts how often a ray along +X crosses the outline: from inside it leaves once, while from
    // the left of the casing it enters and leaves, giving 2. Only an odd count means inside, and a
    // failed intersection counts as outside.
    AcDbRay ray;
    ray.setBasePoint(point);
    ray.setUnitDir(AcGeVector3d::kXAxis);
    AcGePoint3dArray crossings;
    if (closed.intersectWith(&ray, AcDb::kOnBothOperands, crossings) != Acad::eOk)
        return 0;
    return crossings.length() % 2 == 1 ? 1 : 0;
}

Acad::ErrorStatus VdDbCase::getClosestPointTo(const AcGePoint3d& point, AcGePoint3d& closest) const
{
    if (net() == nullptr)
        return Acad::eNotApplicable;
    AcDbPolyline closed;
    // Only the sides are straightened; the corners still stand square to the arc at its ends.
    outline(closed, true);
    return closed.getClosestPointTo(point, closest, false);
}
