// The plan street as plain polylines: the axis with its corner arcs, the offset line of one
// offset on one side, the caps across the ends, the closed band of one offset and its area, the
// LIST output, explode and the plan and 3-D models.

#include "VdDbStreet.h"
#include "vdcvStreetPoints.h"

#include "VdGiWorldDraw.h"
#include "vdutGeometry.h"
#include "vdutMessages.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace vdDbStreetOutline
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::space;

// Reduces the arc to three samples, start, middle and end, and derives the polyline bulge from
// them, so the sign follows the direction in which the arc is sampled. A bulge is the tangent of a
// quarter of the swept angle: a 90 degree counter-clockwise corner gives tan(22.5°), about 0.414,
// and the same corner run clockwise about -0.414.
double bulgeOf(const AcGeCircArc2d& arc)
{
    AcGePoint2dArray points;
    arc.getSamplePoints(3, points);
    double bulge = 0.0;
    vdutGetBulgeFrom3Point(space(points[0]), space(points[1]), space(points[2]), bulge);
    return bulge;
}

AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The bulge shapes the segment that leaves the new vertex, so a corner's bulge goes on the arc's
// start point and 0.0 on its end point. The single width serves both ends of that segment, which
// keeps its thickness constant.
void append(AcDbPolyline* pline, const AcGePoint2d& point, double bulge, double width)
{
    const unsigned int at = pline->numVerts();
    pline->addVertexAt(at, point, bulge, width, width);
}
} // namespace vdDbStreetOutline

// On 1 the caller owns the new polyline. On 0, with fewer than two vertices or a corner arc that
// cannot be computed, pline is left as it was and the partial axis is freed.
int VdDbStreet::CreateAxesPoly(AcDbPolyline*& pline) const
{
    using namespace vdDbStreetOutline;
    assertReadEnabled();
    const int count = m_vertices.length();
    if (count < 2)
        return 0;
    std::unique_ptr<AcDbPolyline> axis(newAxisPolyline());
    AcGePoint2d prev = plan(m_vertices[0]->getVertex());
    // On a continued start vertex 0 is left out and the polyline begins with what vertex 1
    // contributes. prev still holds vertex 0, because the first corner arc is computed from it.
    if (!m_bStartContinued)
        append(axis.get(), prev, 0.0, pen(m_vertices[0], 0));
    const int last = numVerts() - 1;
    for (int i = 1; i <= last; ++i)
    {
        const VdRsStreetVertex* vertex = m_vertices[i];
        const double width = pen(vertex, 0);
        // True just for the last vertex of a street with an end continuation; the axis then
        // finishes at the stored continuation point instead of the vertex or its arc end.
        const bool continued = i == last && !m_endContinuationId.isNull();
        if (isRoundedAt(i))
        {
            AcGeCircArc2d arc;
            if (!axisCornerArc(i, prev, arc))
                return 0;
            // A corner whose legs run along one line has no arc: the axis passes the vertex.
            if (arc.radius() > 1e-10)
                append(axis.get(), arc.startPoint(), bulgeOf(arc), width);
            append(axis.get(), continued ? plan(m_endContinuationPoint) : arc.endPoint(), 0.0, width);
            // The next corner is computed from where this piece ended, which after a rounded
            // vertex is the arc's end and not the vertex itself.
            prev = arc.endPoint();
        }
        else
        {
            append(axis.get(), continued ? plan(m_endContinuationPoint) : plan(vertex->getVertex()), 0.0, width);
            prev = plan(vertex->getVertex());
        }
    }
    pline = axis.release();
    return 1;
}

// The sign of offsetIndex is dropped and any side below 1 counts as -1, so the side alone picks
// the line. On 1 the caller owns the new polyline; on 0 pline is untouched.
int VdDbStreet::CreateOffsetPoly(AcDbPolyline*& pline, int offsetIndex, int side) const
{
    using namespace vdDbStreetOutline;
    assertReadEnabled();
    const int count = m_vertices.length();
    if (count < 2)
        return 0;
    const int k = std::abs(offsetIndex);
    const int s = side >= 1 ? 1 : -1;
    AcGePoint3d a;
    AcGePoint3d b;
    AcGeLineSeg2d piece;
    AcGeCircArc2d join;
    int vertexIndex = 0;
    int sideArg = s;
    // Two calculations at vertex 0 describe the start: the one with -k gives point a and the join
    // arc, the one with k gives point b, from which the line goes on.
    if (localCalcStreet(vertexIndex, a, -k, sideArg, nullptr, &piece, &join) != 1)
        return 0;
    // Index and side are passed as variables, so they are set again before each call and nothing a
    // call leaves in them can carry over.
    vertexIndex = 0;
    sideArg = s;
    if (localCalcStreet(vertexIndex, b, k, sideArg, nullptr, nullptr, nullptr) != 1)
        return 0;
    auto outline = std::make_unique<AcDbPolyline>();
    outline->setLayer(layerId());
    // With a start continuation the line gets no vertex here; if there is a continuation id, the
    // loop supplies the first point at i == 1.
    if (!m_bStartContinued && m_startContinuationId.isNull())
    {
        const double width = pen(m_vertices[0], k);
        if (plan(a).isEqualTo(plan(b), AcGeContext::gTol))
            append(outline.get(), plan(b), 0.0, width);
        else
        {
            // The join arc is drawn from a to b with its bulge negated, that is, against the
            // direction in which the arc was sampled. When a and b coincide there is no arc to
            // draw and a single vertex is enough.
            append(outline.get(), plan(a), -bulgeOf(join), width);
            append(outline.get(), plan(b), 0.0, width);
        }
    }
    AcGePoint3d point = b;
    const int last = numVerts() - 1;
    for (int i = 1; i <= last; ++i)
    {
        vertexIndex = i;
        sideArg = s;
        AcGeLineSeg2d leg;
        AcGeCircArc2d corner;
        // point goes in as the end of the previous piece and comes back as the end of this one, so
        // the vertices must be visited in order.
        if (localCalcStreet(vertexIndex, point, k, sideArg, nullptr, &leg, &corner) != 1)
            return 0;
        const double width = pen(m_vertices[i], k);
        // The line starts at the point of the first leg nearest to the continuation point, so it
        // stays on its own offset even if the stored point lies beside it.
        if (i == 1 && !m_startContinuationId.isNull())
            append(outline.get(), leg.closestPointTo(plan(m_startContinuationPoint), AcGeContext::gTol), 0.0, width);
        if (i == last && !m_endContinuationId.isNull())
            point = space(leg.closestPointTo(plan(m_endContinuationPoint), AcGeContext::gTol));
        // One vertex is enough when the corner has no extent, or at a continued end, where the
        // line stops on the leg and its corner must not be drawn.
        if (corner.startPoint().distanceTo(corner.endPoint()) < 1e-10 ||
            (i == count - 1 && !m_endContinuationId.isNull()))
            append(outline.get(), plan(point), 0.0, width);
        else
        {
            append(outline.get(), leg.endPoint(), bulgeOf(corner), width);
            append(outline.get(), plan(point), 0.0, width);
        }
    }
    pline = outline.release();
    return 1;
}

// The cap across the start (start true) or the end of offset k.
int VdDbStreet::createCap(AcDbPolyline*& cap, int offsetIndex, bool start) const
{
    using namespace vdDbStreetOutline;
    assertReadEnabled();
    const int k = offsetIndex;
    const JoinCondition join = start ? m_startJoin : m_endJoin;
    const bool continued = start ? m_bStartContinued : m_bEndContinued;
    const AcDbSoftPointerId& continuationId = start ? m_startContinuationId : m_endContinuationId;
    const AcArray<AcGePoint2d>& leftPoints = start ? m_leftStartPoints : m_leftEndPoints;
    const AcArray<AcGePoint2d>& rightPoints = start ? m_rightStartPoints : m_rightEndPoints;
    // k is used below as an index into the stored end points, so a negative value is refused here
    // rather than made positive as in CreateOffsetPoly.
    if (k < 0)
        return 0;

    // An end that is not joined, or that is continued, gets a straight cap of two points. They
    // come from the neighbour street, from this street's offset lines or from its own stored
    // points, depending on the case.
    if (join == kNotJoined || continued)
    {
        AcGePoint2d from;
        AcGePoint2d to;
        if (!continuationId.isNull() && !continued)
        {
            VdDbStreet* other = nullptr;
            if (acdbOpenObject(other, continuationId, AcDb::kForRead) != Acad::eOk)
                return 0;
            // The offset is matched by name because the same offset may have another index in the
            // neighbour street. A negative j fails the range check below.
            const int j = other->getIndexOffsetByName(getNameOffset(k));
            const bool fromStart = other->m_startId == m_ownId;
            const AcArray<AcGePoint2d>& l = fromStart ? other->m_leftStartPoints : other->m_leftEndPoints;
            const AcArray<AcGePoint2d>& r = fromStart ? other->m_rightStartPoints : other->m_rightEndPoints;
            const bool inside = j >= 0 && j < l.length() && j < r.length();
            if (inside)
            {
                // l and r refer to arrays inside the neighbour, so the points are copied out
                // before it is closed.
                from = l[j];
                to = r[j];
            }
            other->close();
            if (!inside)
                return 0;
        }
        else if (!continued)
        {
            // A free end runs across the plain ends of the offset's two lines.
            if (!offsetLineEnd(k, 1, start, from) || !offsetLineEnd(k, -1, start, to))
                return 0;
        }
        else
        {
            if (k >= leftPoints.length() || k >= rightPoints.length())
                return 0;
            from = leftPoints[k];
            to = rightPoints[k];
        }
        auto line = std::make_unique<AcDbPolyline>();
        append(line.get(), from, 0.0, 0.0);
        append(line.get(), to, 0.0, 0.0);
        cap = line.release();
        return 1;
    }

    // A joined end is capped with a stretch of an offset line, taken from the street it joins or
    // from this street itself, cut between the stored left and right points.
    if (k >= leftPoints.length() || k >= rightPoints.length())
        return 0;
    const VdDbStreet* other = this;
    VdDbStreet* opened = nullptr;
    if (join == kJoinedToStreet)
    {
        if (acdbOpenObject(opened, start ? m_startId : m_endId, AcDb::kForRead) != Acad::eOk)
            return 0;
        other = opened;
    }
    const int j = other->getIndexOffsetByName(getNameOffset(k));
    AcDbPolyline* source = nullptr;
    const int made = other->CreateOffsetPoly(source, j, start ? m_nStartDirection : m_nEndDirection);
    if (opened != nullptr)
        opened->close();
    // Takes ownership before the result is tested, so the source line is freed on each failure
    // below.
    std::unique_ptr<AcDbPolyline> q(source);
    if (made != 1 || source == nullptr)
        return 0;
    double pL = 0.0;
    double pR = 0.0;
    if (q->getParamAtPoint(space(leftPoints[k]), pL) != Acad::eOk ||
        q->getParamAtPoint(space(rightPoints[k]), pR) != Acad::eOk)
        return 0;
    // The two points may lie in either order along the source line, so the cap may run left to
    // right or right to left; joinPoly accepts both.
    const double lo = pL < pR ? pL : pR;
    const double hi = pL < pR ? pR : pL;
    AcGePoint3d pLo;
    AcGePoint3d pHi;
    // The cut points are read before any vertex is removed, since removal renumbers the
    // parameters.
    q->getPointAtParam(lo, pLo);
    q->getPointAtParam(hi, pHi);
    const int n = static_cast<int>(q->numVerts());
    // Example with six vertices, lo = 1.3 and hi = 3.6: below becomes 2 and above 4. Vertex 5 is
    // removed, then vertex 0, leaving 1 to 4; the first and last of these are moved onto the cut
    // points, and 2 and 3 stay as they are.
    int below = 0;
    int above = -1;
    for (int v = 0; v < n; ++v)
    {
        if (double(v) < lo)
            ++below;
        if (double(v) > hi)
        {
            above = v;
            break;
        }
    }
    // The tail goes first, from the back, so that above and the remaining indices stay valid. If
    // hi is at the last vertex, above stays -1 and nothing is cut there.
    if (above >= 0)
    {
        for (int v = n - 1; v > above; --v)
            q->removeVertexAt(static_cast<unsigned int>(v));
    }
    for (int v = 0; v < below - 1; ++v)
        q->removeVertexAt(0);
    q->setPointAt(0, plan(pLo));
    q->setPointAt(q->numVerts() - 1, plan(pHi));
    cap = q.release();
    return 1;
}

// Where offset line (k, side) begins (start) or ends, computed over the whole line.
bool VdDbStreet::offsetLineEnd(int k, int side, bool start, AcGePoint2d& point) const
{
    AcGePoint3d current;
    int vertexIndex = 0;
    int sideArg = side;
    if (localCalcStreet(vertexIndex, current, k, sideArg, nullptr, nullptr, nullptr) != 1)
        return false;
    if (!start)
    {
        // The end cannot be computed alone: current feeds each piece with the end of the one
        // before, so the walk passes through all vertices.
        for (int i = 1; i < numVerts(); ++i)
        {
            vertexIndex = i;
            sideArg = side;
            if (localCalcStreet(vertexIndex, current, k, sideArg, nullptr, nullptr, nullptr) != 1)
                return false;
        }
    }
    point = vdDbStreetOutline::plan(current);
    return true;
}

int VdDbStreet::CreateOffsetPolyStart(AcDbPolyline*& cap, int offsetIndex) const
{
    return createCap(cap, offsetIndex, true);
}

int VdDbStreet::CreateOffsetPolyEnd(AcDbPolyline*& cap, int offsetIndex) const
{
    return createCap(cap, offsetIndex, false);
}

// Extends target by piece where two of their ends coincide within tolerance, adding the shared
// point just once. The result is 1 even when no ends meet and target stays unchanged, so it does
// not tell whether a join took place.
int VdDbStreet::joinPoly(AcDbPolyline*& target, const AcDbPolyline* piece) const
{
    using namespace vdDbStreetOutline;
    if (target == nullptr || piece == nullptr || piece->numVerts() == 0)
        return 1;
    const int n = static_cast<int>(piece->numVerts());
    const auto pointAt = [](const AcDbPolyline* pline, int i)
    {
        AcGePoint2d point;
        pline->getPointAt(static_cast<unsigned int>(i), point);
        return point;
    };
    const auto bulgeAt = [](const AcDbPolyline* pline, int i)
    {
        double bulge = 0.0;
        pline->getBulgeAt(static_cast<unsigned int>(i), bulge);
        return bulge;
    };
    if (target->numVerts() == 0)
        return 1;
    const int last = static_cast<int>(target->numVerts()) - 1;
    const AcGePoint2d targetFirst = pointAt(target, 0);
    const AcGePoint2d targetLast = pointAt(target, last);
    const AcGePoint2d pieceFirst = pointAt(piece, 0);
    const AcGePoint2d pieceLast = pointAt(piece, n - 1);
    const AcGeTol& tol = AcGeContext::gTol;
    if (targetLast.isEqualTo(pieceLast, tol))
    {
        // Backwards: the segment from piece vertex v to v-1 carries minus the bulge of v-1.
        target->setBulgeAt(static_cast<unsigned int>(last), -bulgeAt(piece, n - 2 >= 0 ? n - 2 : 0));
        for (int v = n - 2; v >= 0; --v)
            append(target, pointAt(piece, v), v >= 1 ? -bulgeAt(piece, v - 1) : 0.0, 0.0);
    }
    else if (targetLast.isEqualTo(pieceFirst, tol))
    {
        target->setBulgeAt(static_cast<unsigned int>(last), bulgeAt(piece, 0));
        for (int v = 1; v < n; ++v)
            append(target, pointAt(piece, v), v < n - 1 ? bulgeAt(piece, v) : 0.0, 0.0);
    }
    else if (targetFirst.isEqualTo(pieceLast, tol))
    {
        // The piece keeps its direction, so its bulges keep their sign; inserting from its back at
        // index 0 leaves its vertices in order.
        for (int v = n - 2; v >= 0; --v)
            target->addVertexAt(0, pointAt(piece, v), bulgeAt(piece, v));
    }
    else if (targetFirst.isEqualTo(pieceFirst, tol))
    {
        // The piece is turned round in front of target: vertex v now leads to v-1 and takes that
        // segment's bulge with the opposite sign.
        for (int v = 1; v < n; ++v)
            target->addVertexAt(0, pointAt(piece, v), -bulgeAt(piece, v - 1));
    }
    return 1;
}

double VdDbStreet::area(int offsetIndex) const
{
    assertReadEnabled();
    if (numVerts() <= 1 || offsetIndex < 1 || offsetIndex >= getWidthNum())
        return 0.0;
    AcDbPolyline* startCap = nullptr;
    AcDbPolyline* endCap = nullptr;
    AcDbPolyline* left = nullptr;
    AcDbPolyline* right = nullptr;
    const bool built = CreateOffsetPolyStart(startCap, offsetIndex) == 1 && CreateOffsetPolyEnd(endCap, offsetIndex) == 1 &&
                       CreateOffsetPoly(left, offsetIndex, 1) == 1 && CreateOffsetPoly(right, offsetIndex, -1) == 1;
    // The holders are set before built is tested, so outlines made ahead of a failure are freed
    // too.
    std::unique_ptr<AcDbPolyline> heldStart(startCap);
    std::unique_ptr<AcDbPolyline> heldEnd(endCap);
    std::unique_ptr<AcDbPolyline> heldLeft(left);
    std::unique_ptr<AcDbPolyline> heldRight(right);
    if (!built)
        return -1.0;
    // The order takes the outline round the band: along the left line, over the end cap, back
    // along the right line and over the start cap to the beginning. Another order could leave a
    // piece with no end to meet, and joinPoly would skip it silently.
    joinPoly(left, endCap);
    joinPoly(left, right);
    joinPoly(left, startCap);
    left->setClosed(true);
    double result = 0.0;
    if (left->getArea(result) != Acad::eOk)
        return -1.0;
    return result;
}

// The list line of offset k: its name and the area of its band.
void VdDbStreet::listOffset(int k) const
{
    const CString name = getNameOffset(k);
    // The name is cast because a variable argument list needs the plain character pointer, not the
    // string object. The results 0.0 and -1.0 of area are printed like any other value.
    acutPrintf(L"\nПлощадь смещения \"%s\" = %lf", static_cast<const wchar_t*>(name), area(k));
}

// Explodes by drawing: the street is drawn into a recorder that first receives its properties, and
// the entities are then collected from it. A change to worldDraw therefore also affects explode.
Acad::ErrorStatus VdDbStreet::subExplode(AcDbVoidPtrArray& entities) const
{
    assertReadEnabled();
    VdGiWorldDraw recorder;
    recorder.setInitialProps(const_cast<VdDbStreet*>(this));
    const_cast<VdDbStreet*>(this)->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Acad::eOk;
}
