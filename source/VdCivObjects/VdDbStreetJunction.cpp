// The junctions of a plan street's drawing: where adjoining streets run into this street, each
// straight piece of an offset line is drawn with the gaps they cut left out, corner arcs are
// trimmed at the junction points, and pieces move their ends onto a street that continues this
// one. Adjoining entries of streets that no longer join this street are dropped here.

#include "VdDbStreet.h"
#include "vdcvStreetPoints.h"
#include "VdJunctionCut.h"

#include "vdutGeometry.h"

#include "db/AcDbObject.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeRay2d.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>

namespace vdDbStreetJunction
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::space;

using CutList = AcArray<void*, AcArrayMemCopyReallocator<void*>>;

double equalPoint()
{
    return AcGeContext::gTol.equalPoint();
}

VdJunctionCut* cutAt(const CutList& cuts, int i)
{
    return static_cast<VdJunctionCut*>(cuts[i]);
}

AcGePoint2d pointAt(const AcArray<AcGePoint2d>& list, int k)
{
    return k >= 0 && k < list.length() ? list[k] : AcGePoint2d();
}

// Distance along the polyline of the projection of a point.
double distanceAlong(const AcDbPolyline* pline, const AcGePoint2d& point)
{
    AcGePoint3d on;
    double param = 0.0;
    double dist = 0.0;
    // Every failure gives 0, which the callers read as the start of the polyline.
    if (pline->getClosestPointTo(space(point), on, false) != Acad::eOk ||
        pline->getParamAtPoint(on, param) != Acad::eOk || pline->getDistAtParam(param, dist) != Acad::eOk)
        return 0.0;
    return dist;
}

// The polyline split at the projection of point: the part before (null when the point lies at
// the start) and the part after (null when it lies at the end). Both are the caller's.
void splitAt(const AcDbPolyline* pline, const AcGePoint2d& point, AcDbPolyline*& before, AcDbPolyline*& after)
{
    before = nullptr;
    after = nullptr;
    double endParam = 0.0;
    double length = 0.0;
    pline->getEndParam(endParam);
    pline->getDistAtParam(endParam, length);
    const double d = distanceAlong(pline, point);
    // Within the tolerance of an end the polyline is not cut, so that no piece of almost no length
    // arises; a copy of the whole goes to the one side that exists.
    if (d <= equalPoint())
    {
        after = static_cast<AcDbPolyline*>(pline->clone());
        return;
    }
    if (d >= length - equalPoint())
    {
        before = static_cast<AcDbPolyline*>(pline->clone());
        return;
    }
    double param = 0.0;
    pline->getParamAtDist(d, param);
    AcGeDoubleArray params;
    params.append(param);
    AcDbVoidPtrArray pieces;
    // A failed split frees whatever pieces came back and returns the whole polyline as before,
    // with after left null.
    if (pline->getSplitCurves(params, pieces) != Acad::eOk || pieces.length() != 2)
    {
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<AcDbEntity*>(pieces[i]);
        before = static_cast<AcDbPolyline*>(pline->clone());
        return;
    }
    // The pieces come in order along the curve: a polyline of length 10 cut at 4 gives before with
    // 4 and after with 6.
    before = static_cast<AcDbPolyline*>(pieces[0]);
    after = static_cast<AcDbPolyline*>(pieces[1]);
}
} // namespace vdDbStreetJunction

// The plan street couples an adjoining street's offsets by name: the offset of this street's
// coupling name on the other street (k), when the other street has that many offsets (its end
// pass counts them with getWidthNum, its start pass at its first vertex) and couples the name,
// or this offset is the outermost.
bool VdDbStreet::couplesWith(const VdDbStreet* other, int offsetIndex, bool atEnd, int& k) const
{
    const CString name = getNameOffset(offsetIndex);
    const int otherWidthNum =
        atEnd ? other->getWidthNum() : (other->m_vertices.isEmpty() ? 0 : other->m_vertices[0]->WidthNum());
    // With four offsets here, offset 3 is the outermost and is accepted even when the other street
    // does not couple its name, while offset 1 needs the name. k is written only when the result
    // is true.
    if (!(otherWidthNum >= offsetIndex && (other->hasNameCoupling(name) != 0 || offsetIndex >= getWidthNum() - 1)))
        return false;
    k = other->getIndexNeedOffsetByName(name);
    return true;
}

namespace vdDbStreetJunction
{
AcDb::LineWeight weightAt(const AcArray<VdRsStreetVertex*>& vertices, int vertexIndex, int offsetIndex)
{
    // Signs are dropped from both indices, and an index past the last vertex gives the weight 0.
    const int absIndex = std::abs(vertexIndex);
    const VdRsStreetVertex* vertex = absIndex < vertices.length() ? vertices[absIndex] : nullptr;
    return static_cast<AcDb::LineWeight>(vertex != nullptr ? vertex->getThickness(std::abs(offsetIndex)) : 0);
}
} // namespace vdDbStreetJunction

// The piece from startMoved to endMoved with its corner arc, as a polyline, drawn with the cuts
// left out; 0 when the piece cannot be built.
int VdDbStreet::drawCutPiece(CutList& cuts, int vertexIndex, int side, int offsetIndex, int, int,
                             const AcGePoint2d& startMoved, const AcGePoint2d& endMoved, AcGiWorldDraw* draw) const
{
    using namespace vdDbStreetJunction;
    // localCalcStreet takes the index, side and point by reference and may move them on, so it
    // works on copies.
    int k = vertexIndex;
    int s = side;
    AcGePoint3d running = space(startMoved);
    AcGeLineSeg2d segment;
    AcGeCircArc2d arc;
    if (localCalcStreet(k, running, offsetIndex, s, nullptr, &segment, &arc) != 1)
    {
        // The cuts belong to this call once passed in: they are given up here or used up by
        // localDrawPLineIntersected.
        deleteCuts(cuts);
        return 0;
    }
    AcDbPolyline pline;
    pline.addVertexAt(0, startMoved, 0.0, -1.0, -1.0);
    pline.addVertexAt(1, endMoved, 0.0, -1.0, -1.0);
    // A piece without a corner has the arc of no radius that beginPiece sets, and stays a single
    // line.
    if (arc.radius() > 1e-10)
    {
        AcGePoint2dArray samples;
        arc.getSamplePoints(3, samples);
        double bulge = 0.0;
        vdutGetBulgeFrom3Point(space(samples[0]), space(samples[1]), space(samples[2]), bulge);
        // The bulge belongs to the segment starting at vertex 1, so the arc's end must follow as
        // vertex 2.
        pline.setBulgeAt(1, bulge);
        pline.addVertexAt(2, samples[2], 0.0, -1.0, -1.0);
    }
    return localDrawPLineIntersected(cuts, &pline, draw, weightAt(m_vertices, vertexIndex, offsetIndex));
}

void VdDbStreet::drawMovedPiece(int vertexIndex, int offsetIndex, const AcGePoint2d& startMoved,
                                const AcGePoint2d& endMoved, AcGiWorldDraw* draw) const
{
    using namespace vdDbStreetJunction;
    localDrawLine(space(startMoved), space(endMoved), draw, weightAt(m_vertices, vertexIndex, offsetIndex),
                  AcDbObjectId::kNull, 1.0);
}

// Works by recursion from the front of the polyline: one call draws up to the first point of the
// nearest cut, the next skips to its second point and goes on with the rest. With length 10 and a
// cut from 3 to 5, the calls draw 0-3, skip 3-5 and draw 5-10. The array is copied per call, but
// the cuts it points to are shared and deleted on the way, so a caller must not touch them
// afterwards.
int VdDbStreet::localDrawPLineIntersected(AcArray<void*, AcArrayMemCopyReallocator<void*>> cuts,
                                          const AcDbPolyline* pline, AcGiWorldDraw* draw,
                                          AcDb::LineWeight lineWeight) const
{
    using namespace vdDbStreetJunction;
    if (cuts.isEmpty())
    {
        localDrawPline(pline, draw, lineWeight, AcDbObjectId::kNull, 1.0);
        return 1;
    }
    int chosen = -1;
    double c = -1.0;
    // A cut without a first point already covers the start of this polyline, so it goes before any
    // other; c stays at -1 and leads to the skipping branch below.
    for (int i = 0; i < cuts.length(); ++i)
        if (cutAt(cuts, i)->hasFirst == 0)
            chosen = i;
    if (chosen < 0)
    {
        for (int i = 0; i < cuts.length(); ++i)
        {
            const double d = distanceAlong(pline, cutAt(cuts, i)->firstPoint);
            if (chosen < 0 || d < c)
            {
                chosen = i;
                c = d;
            }
        }
    }
    VdJunctionCut* cut = cutAt(cuts, chosen);
    if (cut->hasSecond != 0)
    {
        const double d2 = distanceAlong(pline, cut->secondPoint);
        // Cuts that end before this one ends add nothing to its gap and are deleted. The loop runs
        // backwards so that a removal does not shift the entries still to be seen.
        for (int i = cuts.length() - 1; i >= 0; --i)
        {
            VdJunctionCut* other = cutAt(cuts, i);
            if (other != cut && other->hasSecond != 0 && distanceAlong(pline, other->secondPoint) < d2)
            {
                delete other;
                cuts.removeAt(i);
            }
        }
    }
    AcDbPolyline* before = nullptr;
    AcDbPolyline* after = nullptr;
    if (c > 0.0)
    {
        // Clearing hasFirst marks the gap as open, so the recursive call on the rest takes this
        // same cut and looks for its second point.
        cut->hasFirst = 0;
        splitAt(pline, cut->firstPoint, before, after);
        if (before != nullptr)
            localDrawPline(before, draw, lineWeight, AcDbObjectId::kNull, 1.0);
    }
    else
    {
        cuts.remove(cut);
        const bool hasSecond = cut->hasSecond != 0;
        const AcGePoint2d second = cut->secondPoint;
        delete cut;
        // Here before is the gap itself: it is not drawn, only deleted at the end. Without a
        // second point after stays null and the gap runs to the end of the polyline.
        if (hasSecond)
            splitAt(pline, second, before, after);
    }
    if (after != nullptr)
        localDrawPLineIntersected(cuts, after, draw, lineWeight);
    else
        deleteCuts(cuts);
    delete before;
    delete after;
    return 1;
}

int VdDbStreet::trimArcByFindingIntersectionPoints(int offsetIndex, AcGeCircArc2d& arc, int keepEnd) const
{
    using namespace vdDbStreetJunction;
    if (arc.radius() <= 1e-10)
        return 1;
    const CString coupling = getNameOffsetCoupling(offsetIndex);
    const int widthNum = getWidthNum();
    AcGePoint2dArray points;
    for (int i = 0; i < m_adjoiningStreets.length(); ++i)
    {
        const ReachedStreet reached(this, m_ownId, m_adjoiningStreets[i]);
        const VdDbStreet* other = reached.get();
        if (other == nullptr)
            continue;
        if (!(other->getWidthNum() >= offsetIndex &&
              (other->hasNameCoupling(coupling) != 0 || offsetIndex >= widthNum - 1)))
            continue;
        const bool byStart = other->m_startJoin != kNotJoined && other->m_startId == m_ownId;
        if (!byStart && other->m_endId != m_ownId)
        {
            // The index passed is the current one and i then steps back, so the entry that moves
            // into its place is looked at next: removing entry 2 leaves i at 1 and the loop
            // returns to 2.
            if (!reached.isSelf())
                deleteSoftPtrIdStreets(i--);
            continue;
        }
        const int k = other->getIndexNeedOffsetByName(coupling);
        if (k < 0)
            continue;
        const auto collect = [&](const AcGePoint2d& p)
        {
            if (arc.isOn(p, AcGeContext::gTol))
                points.append(p);
        };
        if (other->m_endId == m_ownId)
        {
            collect(pointAt(other->m_rightEndPoints, k));
            collect(pointAt(other->m_leftEndPoints, k));
        }
        if (other->m_startId == m_ownId)
        {
            collect(pointAt(other->m_rightStartPoints, k));
            collect(pointAt(other->m_leftStartPoints, k));
        }
    }
    for (int i = 0; i < points.length(); ++i)
    {
        const AcGePoint2d p = points[i];
        // Tested again because each trim shortens the arc and may leave a later point outside it.
        // A point at either end has nothing to cut off.
        if (!arc.isOn(p, AcGeContext::gTol) || p.isEqualTo(arc.startPoint(), AcGeContext::gTol) ||
            p.isEqualTo(arc.endPoint(), AcGeContext::gTol))
            continue;
        const AcGePoint2d keep = keepEnd != 0 ? arc.endPoint() : arc.startPoint();
        const double at = arc.paramOf(p);
        const double from = arc.paramOf(arc.startPoint());
        const double to = arc.paramOf(arc.endPoint());
        AcGeCircArc2d first;
        AcGeCircArc2d second;
        // Each part is rebuilt through three points, with its middle taken halfway in parameter:
        // for a range of 0 to 1 and a cut at 0.4 the middles are at 0.2 and 0.7. The part holding
        // keep becomes the arc for the next point.
        first.set(arc.startPoint(), arc.evalPoint((from + at) / 2.0), p);
        second.set(p, arc.evalPoint((at + to) / 2.0), arc.endPoint());
        arc = first.isOn(keep, AcGeContext::gTol) ? first : second;
    }
    return 1;
}

void VdDbStreet::localDrawPline(const AcDbPolyline* pline, AcGiWorldDraw* draw, AcDb::LineWeight lineWeight,
                                AcDbObjectId linetypeId, double linetypeScale) const
{
    using namespace vdDbStreetJunction;
    const int count = static_cast<int>(pline->numVerts());
    for (int i = 1; i < count; ++i)
    {
        AcGePoint2d p, q;
        pline->getPointAt(i - 1, p);
        pline->getPointAt(i, q);
        double b = 0.0;
        pline->getBulgeAt(i - 1, b);
        if (b == 0.0)
        {
            localDrawLine(space(p), space(q), draw, lineWeight, linetypeId, linetypeScale);
            continue;
        }
        // So large a bulge is all but a full circle on its chord, and it is left out.
        if (std::fabs(b) >= 10000.0)
            continue;
        const double chord = (q - p).length();
        // A bulge is the tangent of a quarter of the arc's angle, so twice this value is half that
        // angle. h runs from the chord's middle to the centre and turns negative when the arc
        // exceeds a half circle.
        const double quarter = std::atan(std::fabs(b));
        const double h = (chord / 2.0) / std::tan(2.0 * quarter);
        const double r = (chord / 2.0) / std::sin(2.0 * quarter);
        AcGeVector2d n = (q - p).normal();
        n = AcGeVector2d(-n.y, n.x) * (b < 0.0 ? -1.0 : 1.0);
        // From (0,0) to (2,0) with b = 1: h = 0, r = 1, n = (0,1), and the middle is (1,-1), to
        // the right of the chord as a positive bulge requires.
        const AcGePoint2d middle = p + (q - p) / 2.0 + n * h - n * r;
        localDrawArc(space(p), space(middle), space(q), draw, lineWeight, linetypeId, linetypeScale);
    }
}
