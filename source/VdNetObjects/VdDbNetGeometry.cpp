// The utility line's geometry: the pipe elevation anywhere on the line, segments between
// their connection points, the parts between breaking structures, offsets and the helpers the
// drawing uses (arc split, bulge from three points, flattening, the plan-view test).

#include "VdDbNet.h"

#include "VdDbSegmentInfo.h"
#include "VdDbVertex.h"

#include "VdDb3dPolyline.h"

#include "db/AcDbCircle.h"
#include "db/AcDbHatch.h"
#include "db/AcDbPolyline.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <cmath>
#include <memory>
#include <vector>

namespace vdDbNetGeometry
{
// Absolute for parameters, plan distances and offset amounts; the three-point bulge test
// multiplies it by the side lengths first.
constexpr double kTolerance = 1e-10;

// Elevations are left out, so a connection point at pipe depth compares equal to a line vertex at
// another height.
double planDistance(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return AcGePoint2d(a.x, a.y).distanceTo(AcGePoint2d(b.x, b.y));
}

// The bulge belongs to the piece that starts at this vertex; on the last vertex of an open line it
// shapes nothing.
struct PlanVertex
{
    AcGePoint2d point;
    double bulge = 0.0;
};

// A two-vertex polyline from a to b with the bulge.
void twoVertexPolyline(AcDbPolyline& line, const PlanVertex& a, const PlanVertex& b)
{
    line.reset(Adesk::kFalse, 2);
    line.addVertexAt(0, a.point, a.bulge);
    line.addVertexAt(1, b.point, b.bulge);
}

// The first offset curve of a two-vertex piece, or null (the caller owns it); the others are
// deleted.
AcDbPolyline* offsetPiece(const PlanVertex& a, const PlanVertex& b, double offset)
{
    AcDbPolyline piece;
    twoVertexPolyline(piece, a, b);
    AcDbVoidPtrArray curves;
    if (piece.getOffsetCurves(offset, curves) != Acad::eOk || curves.length() == 0)
    {
        // Curves handed back together with an error are still owned here, so they are freed before
        // the null answer.
        for (int i = 0; i < curves.length(); ++i)
            delete static_cast<AcDbEntity*>(curves[i]);
        return nullptr;
    }
    AcDbPolyline* first = AcDbPolyline::cast(static_cast<AcDbEntity*>(curves[0]));
    // The loop starts at 1 to keep the curve being returned, or at 0 when the first curve is not a
    // polyline and has to go as well.
    for (int i = first != nullptr ? 1 : 0; i < curves.length(); ++i)
        delete static_cast<AcDbEntity*>(curves[i]);
    return first;
}

// The crossing of piece A (two vertices of the result) with T, both extended, nearest to q;
// T's first vertex when they do not cross. False on an intersection error.
bool nearestCrossing(const AcDbPolyline& a, const AcDbPolyline& t, const AcGePoint2d& q, AcGePoint2d& result)
{
    AcGePoint3dArray points;
    if (a.intersectWith(&t, AcDb::kExtendBoth, points, 0, 0) != Acad::eOk)
        return false;
    if (points.length() == 0)
    {
        AcGePoint3d first;
        t.getPointAt(0, first);
        points.append(first);
    }
    // Two extended arcs or an arc and a line can cross twice; the crossing nearest to q keeps the
    // corner on the right side. A crossing 1e12 or farther away is not taken and the answer is
    // then false.
    double best = 1e12;
    bool found = false;
    for (int i = 0; i < points.length(); ++i)
    {
        const AcGePoint2d candidate(points[i].x, points[i].y);
        const double distance = candidate.distanceTo(q);
        if (distance < best)
        {
            best = distance;
            result = candidate;
            found = true;
        }
    }
    return found;
}

// Offsets every piece on its own and joins neighbours where their extended curves cross, so the
// result has as many vertices as the input. For (0,0), (10,0), (10,10) moved 1 to the right, the
// pieces (0,-1)-(10,-1) and (11,0)-(11,10) meet at (11,-1), giving (0,-1), (11,-1), (11,10). Null
// when there are fewer than two vertices or one piece or corner fails; otherwise the caller owns
// the result.
AcDbPolyline* offsetPolyline(const AcDbPolyline& input, double offset)
{
    const unsigned int count = input.numVerts();
    if (count < 2)
        return nullptr;
    std::vector<PlanVertex> list(count);
    for (unsigned int i = 0; i < count; ++i)
    {
        input.getPointAt(i, list[i].point);
        input.getBulgeAt(i, list[i].bulge);
    }
    const bool closed = input.isClosed();
    // Repeating the first vertex turns the closing segment into an ordinary piece for the loop;
    // the extra vertex this makes in the result is removed at the end.
    if (closed)
        list.push_back(PlanVertex{list[0].point, 0.0});
    auto* result = new AcDbPolyline;
    const auto fail = [&result]()
    {
        delete result;
        return nullptr;
    };
    for (size_t i = 0; i + 1 < list.size(); ++i)
    {
        AcDbPolyline* t = offsetPiece(list[i], list[i + 1], offset);
        if (t == nullptr)
            return fail();
        PlanVertex t0;
        PlanVertex t1;
        t->getPointAt(0, t0.point);
        t->getBulgeAt(0, t0.bulge);
        t->getPointAt(1, t1.point);
        t->getBulgeAt(1, t1.bulge);
        // The first piece has no neighbour yet and goes in unchanged; on a closed line its start
        // is corrected after the loop.
        if (i == 0)
        {
            result->addVertexAt(0, t0.point, t0.bulge);
            result->addVertexAt(1, t1.point, t1.bulge);
            delete t;
            continue;
        }
        // The last two vertices of the result are the previous piece, already trimmed at its
        // start, and are rebuilt as a polyline of their own to be crossed with the new piece.
        const unsigned int last = result->numVerts() - 1;
        PlanVertex r0;
        PlanVertex r1;
        result->getPointAt(last - 1, r0.point);
        result->getBulgeAt(last - 1, r0.bulge);
        result->getPointAt(last, r1.point);
        result->getBulgeAt(last, r1.bulge);
        AcDbPolyline a;
        twoVertexPolyline(a, r0, r1);
        AcGePoint2d corner;
        const bool crossed = nearestCrossing(a, *t, r1.point, corner);
        delete t;
        if (!crossed)
            return fail();
        result->setPointAt(last, corner);
        // The old end vertex is now the start of the new piece, so it must carry that piece's
        // bulge instead of its own.
        result->setBulgeAt(last, t0.bulge);
        result->addVertexAt(last + 1, t1.point, t1.bulge);
    }
    // The one corner still open is between the closing piece and the first piece. The closing
    // piece is offset again, its crossing with the first piece becomes vertex 0, and the repeated
    // last vertex is dropped before the line is closed.
    if (closed)
    {
        const PlanVertex& from = list[list.size() - 2];
        const PlanVertex& to = list.back();
        AcDbPolyline* t = offsetPiece(from, to, offset);
        if (t == nullptr)
            return fail();
        PlanVertex r0;
        PlanVertex r1;
        result->getPointAt(0, r0.point);
        result->getBulgeAt(0, r0.bulge);
        result->getPointAt(1, r1.point);
        result->getBulgeAt(1, r1.bulge);
        AcDbPolyline a;
        twoVertexPolyline(a, r0, r1);
        AcGePoint2d corner;
        const bool crossed = nearestCrossing(a, *t, r0.point, corner);
        delete t;
        if (!crossed)
            return fail();
        result->setPointAt(0, corner);
        result->removeVertexAt(result->numVerts() - 1);
        result->setClosed(Adesk::kTrue);
    }
    return result;
}
} // namespace vdDbNetGeometry

// --- Elevation along the line ---

// The crossing of the straight plan piece start to end with a well's drawn outline: it
// replaces the clipped end when there is exactly one.
AcGePoint3d VdDbNet::clipAtWell(VdDbVertex* well, const AcGePoint3d& start, const AcGePoint3d& end,
                                bool clipStart) const
{
    AcGePoint2dArray crossings;
    // No crossing, or several, leaves the choice unclear, so the end passed in is kept. The points
    // passed in are already at height 0, as is the answer.
    if (well->getIntersectPoint(AcGePoint2d(start.x, start.y), AcGePoint2d(end.x, end.y), 0.0, crossings) !=
            0 &&
        crossings.length() == 1)
        return AcGePoint3d(crossings[0].x, crossings[0].y, 0.0);
    return clipStart ? start : end;
}

// Answers 1 with z set, or 0 when the parameter or its segment has no elevation. Between vertices
// the pipe is taken as straight in height from the outline of one well to that of the next; inside
// a well it stays at the elevation of the pipe's end there.
int VdDbNet::getZInParam(double param, double& z) const
{
    using vdDbNetGeometry::kTolerance;
    if (!(param >= 0.0) || param >= numVerts()) // NaN too
        return 0;
    const int a = static_cast<int>(param);
    if (std::abs(param - a) < kTolerance)
        return getZInVertex(a, z);
    const VdDbSegmentInfo* segment = segmentInfo(a);
    if (segment == nullptr)
        return 0;
    AcGePoint3d onLine;
    double distance = 0.0;
    double distanceAtA = 0.0;
    if (getPointAtParam(param, onLine) != Acad::eOk || getDistAtParam(param, distance) != Acad::eOk ||
        getDistAtParam(a, distanceAtA) != Acad::eOk)
        return 0;
    const AcGePoint2d p(onLine.x, onLine.y);

    AcGePoint3d s;
    AcGePoint3d e;
    getPointAt(a, s);
    getPointAt(a + 1, e);
    // Kept apart because s moves to the connection point and then to the well outline, while
    // distances along the line still count from the vertex itself.
    const AcGePoint3d vertexA(s.x, s.y, 0.0);
    s.z = 0.0;
    e.z = 0.0;
    VdDbVertex* startWell = vertex(a);
    VdDbVertex* endWell = vertex(a + 1);
    bool clipStart = false;
    bool clipEnd = false;
    if (startWell != nullptr && startWell->isKindOf(VdDbVertex::kShaft) != 0)
    {
        if (startWell->isPointInside(p) != 0)
        {
            z = segment->zInStartOfSegment();
            return 1;
        }
        // Argument 1 asks for the connection point of the segment leaving the vertex, 0 for the
        // one arriving, as in getSegment.
        s = startWell->pointConnectSegment(1);
        s.z = 0.0;
        clipStart = true;
    }
    if (endWell != nullptr && endWell->isKindOf(VdDbVertex::kShaft) != 0)
    {
        if (endWell->isPointInside(p) != 0)
        {
            z = segment->zInEndOfSegment();
            return 1;
        }
        e = endWell->pointConnectSegment(0);
        e.z = 0.0;
        clipEnd = true;
    }
    // Clipping waits until both ends stand at their connection points, since each crossing is
    // sought along the piece between them. The end is clipped second, against the start already
    // clipped.
    if (clipStart)
        s = clipAtWell(startWell, s, e, true);
    if (clipEnd)
        e = clipAtWell(endWell, s, e, false);
    // Distance from the clipped start: the way from vertex a along the line, less the gap between
    // that vertex and s. A point still within the gap would come out negative and is held at 0.
    double d = distance - distanceAtA - vdDbNetGeometry::planDistance(vertexA, s);
    if (d < 0.0)
        d = 0.0;
    const double chord = vdDbNetGeometry::planDistance(s, e);
    const double zs = segment->zInStartOfSegment();
    const double ze = segment->zInEndOfSegment();
    // On an arc the remaining distance may exceed the chord: the end elevation then.
    if (chord < kTolerance || d >= chord)
    {
        z = chord < kTolerance ? zs : ze;
        return 1;
    }
    // With vertices at x = 0 and 10, outlines 1 away from each and pipe ends at 100 and 98, the
    // chord is 8; at x = 5, d is 4 and z = 100 - 2 * 4 / 8 = 99.
    z = zs + (ze - zs) * d / chord;
    return 1;
}

// The point is looked up at height 0; one for which the curve gives no parameter answers 0 and
// leaves z alone.
int VdDbNet::getZInPoint(const AcGePoint2d& point, double& z) const
{
    double param = 0.0;
    if (getParamAtPoint(AcGePoint3d(point.x, point.y, 0.0), param) != Acad::eOk)
        return 0;
    return getZInParam(param, z);
}

// Heights come from the segment record, not from the vertices, so two pipes meeting in one well
// can lie at different depths. On 0 the outputs are untouched.
int VdDbNet::getSegment(int index, AcGePoint3d& start, AcGePoint3d& end, double& bulge) const
{
    const VdDbSegmentInfo* segment = segmentInfo(index);
    if (segment == nullptr)
        return 0;
    start = vertex(index)->pointConnectSegment(1);
    start.z = segment->zInStartOfSegment();
    end = vertex(index + 1)->pointConnectSegment(0);
    end.z = segment->zInEndOfSegment();
    bulge = bulgeAt(index);
    return 1;
}

// --- Parts between breaking structures ---

void VdDbNet::partBoundaries(AcArray<int>& bounds) const
{
    // Fills in the first vertex, each inner vertex that breaks the line, and the last vertex, in
    // rising order; neighbours in the list bound one part. Five vertices with a break at 2 give 0,
    // 2, 4, so the parts are 0-2 and 2-4. Fewer than two vertices leave the list empty.
    bounds.setLogicalLength(0);
    const int count = numVerts();
    if (count < 2)
        return;
    bounds.append(0);
    for (int i = 1; i < count - 1; ++i)
        if (vertex(i)->isBreakEntity() != 0)
            bounds.append(i);
    bounds.append(count - 1);
}

// A line too short to have boundaries still counts as one part here, though getPartOfNet answers 0
// for it.
int VdDbNet::numPartOfNet() const
{
    AcArray<int> bounds;
    partBoundaries(bounds);
    return bounds.length() < 2 ? 1 : bounds.length() - 1;
}

int VdDbNet::getPartOfNet(int index, VdDb3dPolyline& line, int& first, int& last) const
{
    AcArray<int> bounds;
    partBoundaries(bounds);
    if (numVerts() < 2 || index < 0 || index >= bounds.length() - 1)
        return 0;
    first = bounds[index];
    last = bounds[index + 1];
    line.reset(0);
    int startShift = 0;
    int endShift = 0;
    partPolyline(first, last, line, startShift, endShift);
    // Up to here first and last are vertex numbers, which partPolyline needs; only now do they
    // become positions on the whole line's 3-D polyline, moved inward by the shifts.
    first = static_cast<int>(convertParamToLocal(first)) + startShift;
    last = static_cast<int>(convertParamToLocal(last)) - endShift;
    return 1;
}

// Each segment gives its start point and only the last one also its end, so the part has
// lastVertex - firstVertex + 1 points. Needs firstVertex < lastVertex, otherwise no segment fills
// the end point.
void VdDbNet::partPolyline(int firstVertex, int lastVertex, VdDb3dPolyline& line, int& startShift,
                           int& endShift) const
{
    int n = 0;
    AcGePoint3d start;
    AcGePoint3d end;
    double bulge = 0.0;
    for (int i = firstVertex; i < lastVertex; ++i)
    {
        getSegment(i, start, end, bulge);
        line.addVertexAt(n, start, bulge);
        line.setElevationAt(static_cast<unsigned int>(n), start.z);
        ++n;
    }
    line.addVertexAt(n, end, 0.0);
    line.setElevationAt(static_cast<unsigned int>(n), end.z);
    AcGePoint3d firstPoint;
    AcGePoint3d lastPoint;
    AcGePoint3d vertexFirst;
    AcGePoint3d vertexLast;
    line.getPointAt(0, firstPoint);
    line.getPointAt(n, lastPoint);
    getPointAt(firstVertex, vertexFirst);
    getPointAt(lastVertex, vertexLast);
    // A part that starts (ends) at a connection point beside its structure starts one
    // position after (ends one before) the structure's own vertex.
    startShift = vdDbNetGeometry::planDistance(firstPoint, vertexFirst) > vdDbNetGeometry::kTolerance ? 1 : 0;
    endShift = vdDbNetGeometry::planDistance(lastPoint, vertexLast) > vdDbNetGeometry::kTolerance ? 1 : 0;
}

// Does for all parts what getPartOfNet does for one, but reads positions from vertexMap, where 1
// marks a vertex of the line. A map of 1, 0, 1, 1 puts the vertices at 0, 2, 3; a part over all
// three with a start shift of 1 then runs from 1 to 3.
void VdDbNet::buildParts(const AcArray<int>& vertexMap, std::vector<DrawPart>& parts) const
{
    parts.clear();
    AcArray<int> bounds;
    partBoundaries(bounds);
    if (numVerts() < 2 || bounds.length() < 2)
        return;
    // The position of every vertex of the line on the 3-D polyline of the whole line.
    AcArray<int> local;
    for (int i = 0; i < vertexMap.length(); ++i)
        if (vertexMap[i] == 1)
            local.append(i);
    // A map made for another state of the line would give wrong positions, so no parts are built
    // from it.
    if (local.length() != numVerts())
        return;
    for (int k = 0; k + 1 < bounds.length(); ++k)
    {
        DrawPart part;
        part.firstVertex = bounds[k];
        part.lastVertex = bounds[k + 1];
        part.line = std::make_unique<VdDb3dPolyline>(1.0, 0.0);
        int startShift = 0;
        int endShift = 0;
        partPolyline(part.firstVertex, part.lastVertex, *part.line, startShift, endShift);
        part.first = local[part.firstVertex] + startShift;
        part.last = local[part.lastVertex] - endShift;
        parts.push_back(std::move(part));
    }
}

// A breaking vertex belongs to the part it starts: with boundaries 0, 2, 4, parameter 1.5 gives
// part 0 and parameter 2 gives part 1.
int VdDbNet::getPartOfNetNumber(double param, int& index) const
{
    if (!(param >= 0.0) || param >= numVerts()) // NaN too
        return 0;
    AcArray<int> bounds;
    partBoundaries(bounds);
    const int whole = static_cast<int>(param);
    for (int k = 0; k + 1 < bounds.length(); ++k)
        if ((bounds[k] < param && param < bounds[k + 1]) || bounds[k] == whole)
        {
            index = k;
            return 1;
        }
    index = bounds.length() > 0 ? bounds.length() - 1 : 0;
    return 1;
}

// Copies the whole line and trims it to vertices a to b, in either order and cut to the line's
// range; the caller owns the copy.
VdDbNet* VdDbNet::getPartOfNetDrawing(int a, int b)
{
    if (b < a)
        std::swap(a, b);
    auto* part = new VdDbNet;
    part->copyFrom(this);
    const int count = numVerts();
    b = std::min(b, count - 1);
    for (int i = 0; i < std::max(a, 0) && part->numVerts() > 0; ++i)
        part->removeVertexAt(0);
    // The front is already gone, so the tail is cut by count, not by number: six vertices with a =
    // 1 and b = 3 fall to five, then to three.
    while (part->numVerts() > b - std::max(a, 0) + 1 && part->numVerts() > 0)
        part->removeVertexAt(part->numVerts() - 1);
    return part;
}

// --- Offsets ---

AcDbEntity* VdDbNet::vdobGetOffsetPoly(const AcDbEntity* entity, double offset) const
{
    if (entity == nullptr)
        return nullptr;
    // The exact class is asked for, so a class derived from the polyline does not take this way.
    if (entity->isA() == AcDbPolyline::desc())
        return vdDbNetGeometry::offsetPolyline(*static_cast<const AcDbPolyline*>(entity), offset);
    if (const VdDb3dPolyline* line = VdDb3dPolyline::cast(entity))
    {
        AcDbPolyline* plan = vdDbNetGeometry::offsetPolyline(*line->polyline(), offset);
        if (plan == nullptr)
            return nullptr;
        // The copy keeps the 3-D polyline's other data and only its plan curve is exchanged. The
        // caller owns it.
        auto* copy = new VdDb3dPolyline(*line);
        copy->setPolyline(plan);
        delete plan;
        return copy;
    }
    return nullptr;
}

Acad::ErrorStatus VdDbNet::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    // An offset of practically zero succeeds without adding a curve.
    if (std::abs(offsetDist) < vdDbNetGeometry::kTolerance)
        return Acad::eOk;
    AcDbEntity* offset = vdobGetOffsetPoly(&m_polyline, offsetDist);
    auto* plan = AcDbPolyline::cast(offset);
    // Offset points are matched to vertices by index, so an unequal count cannot be used and fails
    // instead of shifting the wells.
    if (plan == nullptr || static_cast<int>(plan->numVerts()) != numVerts())
    {
        delete offset;
        return Acad::eInvalidInput;
    }
    auto* line = new VdDbNet;
    line->copyFrom(this);
    for (int i = 0; i < numVerts(); ++i)
    {
        AcGePoint2d point;
        plan->getPointAt(static_cast<unsigned int>(i), point);
        line->setPointAt(i, point);
    }
    delete offset;
    offsetCurves.append(line);
    return Acad::eOk;
}

// The normal is ignored: the offset is made in plan whatever plane the caller asks for.
Acad::ErrorStatus VdDbNet::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& /*normal*/, double offsetDist,
                                                           AcDbVoidPtrArray& offsetCurves) const
{
    return getOffsetCurves(offsetDist, offsetCurves);
}

// --- Helpers ---

void VdDbNet::vdobSplitArc(const AcGeCircArc2d& arc, const AcGePoint2d& point, double& bulge1,
                           double& bulge2) const
{
    // Each half is rebuilt from its two ends and a point midway between them. Taking t / 2 for the
    // first midpoint relies on the arc's parameter being 0 at its start: with an end at 90 degrees
    // and a split at 30, the midpoints are at 15 and 60.
    const double t = arc.paramOf(point);
    const double end = arc.paramOf(arc.endPoint());
    const auto at = [&arc](double param)
    {
        const AcGePoint2d p = arc.evalPoint(param);
        return AcGePoint3d(p.x, p.y, 0.0);
    };
    const AcGePoint3d start3(arc.startPoint().x, arc.startPoint().y, 0.0);
    const AcGePoint3d point3(point.x, point.y, 0.0);
    const AcGePoint3d end3(arc.endPoint().x, arc.endPoint().y, 0.0);
    vdobGetBulgeFrom3Point(start3, at(t / 2.0), point3, bulge1);
    vdobGetBulgeFrom3Point(point3, at(t + std::abs(end - t) / 2.0), end3, bulge2);
}

void VdDbNet::vdobGetBulgeFrom3Point(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                                     double& bulge) const
{
    bulge = 0.0;
    // Collinear (or coincident) points make no arc: a straight piece.
    const AcGeVector3d normal = (p2 - p1).crossProduct(p3 - p1);
    // Cross product over this product is the sine of the angle at p1, which makes the test
    // independent of the size of the arc. It is zero when p2 or p3 coincides with p1.
    const double scale = (p2 - p1).length() * (p3 - p1).length();
    if (scale <= 0.0 || normal.length() <= vdDbNetGeometry::kTolerance * scale)
        return;
    const AcGeCircArc3d arc(p1, p2, p3);
    if (arc.type() != AcGe::kCircArc3d)
        return;
    // A bulge is the tangent of a quarter of the included angle, positive when counterclockwise.
    // (1,0), (0,1), (-1,0) is a half circle, so tan(45 degrees) = 1; in reverse order the normal
    // points down and the result is -1.
    bulge = std::abs(std::tan((arc.endAng() - arc.startAng()) / 4.0));
    if (arc.normal().z < 0.0)
        bulge = -bulge;
}

// Fills out with flattened copies owned by the caller and leaves the input entities unchanged.
// Earlier pointers in out are dropped without being deleted. Null entries and entities that give
// no clone are skipped, so indices in the two lists may differ.
void VdDbNet::projection(const AcDbVoidPtrArray& in, AcDbVoidPtrArray& out) const
{
    out.setLogicalLength(0);
    const AcGeMatrix3d flatten = AcGeMatrix3d::projection(AcGePlane::kXYPlane, AcGeVector3d::kZAxis);
    for (int i = 0; i < in.length(); ++i)
    {
        const auto* entity = static_cast<const AcDbEntity*>(in[i]);
        if (entity == nullptr)
            continue;
        auto* copy = static_cast<AcDbEntity*>(entity->clone());
        if (copy == nullptr)
            continue;
        copy->transformBy(flatten);
        // These kinds carry their height as a property, which is set to 0 directly whatever
        // transformBy answered.
        if (auto* plan = AcDbPolyline::cast(copy))
            plan->setElevation(0.0);
        else if (auto* hatch = AcDbHatch::cast(copy))
            hatch->setElevation(0.0);
        else if (auto* circle = AcDbCircle::cast(copy))
        {
            const AcGePoint3d centre = circle->center();
            circle->setCenter(AcGePoint3d(centre.x, centre.y, 0.0));
        }
        out.append(copy);
    }
}

// Rounds a value from 0 up to the next whole number but forgives calculation noise: 2.3 gives 3,
// while 2 plus 1e-11 stays 2, where std::ceil would give 3.
double VdDbNet::ceil(double x) const
{
    const double a = std::trunc(x);
    return std::abs(x - a) < vdDbNetGeometry::kTolerance ? a : a + 1.0;
}

int VdDbNet::isView2d() const
{
    AcGeMatrix3d ucs;
    // Without a readable UCS the plan drawing is assumed.
    if (acedGetCurrentUCS(ucs) != Acad::eOk)
        return 1;
    // Element (2,2) is the world Z part of the UCS Z axis. Turning about Z keeps it at 1 and an
    // upside-down UCS gives -1, both counted as plan; a tilt of 60 degrees gives 0.5 and answers
    // 0.
    return std::abs(std::abs(ucs.scale() * ucs(2, 2)) - 1.0) < vdDbNetGeometry::kTolerance ? 1 : 0;
}
