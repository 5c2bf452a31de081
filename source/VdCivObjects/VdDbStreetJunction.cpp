// The junctions of a plan street's drawing: where adjoining streets run into this street, each
// straight piece of an offset line is drawn with the gaps they cut left out, corner arcs are
// trimmed at the junction points, and pieces move their ends onto a street that continues this
// one. Adjoining entries of streets that no longer join this street are dropped here.

#include "VdDbStreet.h"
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
using CutList = AcArray<void*, AcArrayMemCopyReallocator<void*>>;

AcGePoint2d plan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

AcGePoint3d space(const AcGePoint2d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}

double equalPoint()
{
    return AcGeContext::gTol.equalPoint();
}

VdJunctionCut* cutAt(const CutList& cuts, int i)
{
    return static_cast<VdJunctionCut*>(cuts[i]);
}

void deleteAll(CutList& cuts)
{
    for (int i = 0; i < cuts.length(); ++i)
        delete cutAt(cuts, i);
    cuts.setLogicalLength(0);
}

int clamped(const AcArray<int>& list, int i)
{
    if (list.isEmpty())
        return 0;
    return list[i < list.length() ? (i < 0 ? 0 : i) : list.length() - 1];
}

AcGePoint2d pointAt(const AcArray<AcGePoint2d>& list, int k)
{
    return k >= 0 && k < list.length() ? list[k] : AcGePoint2d();
}

// The adjoining street of an entry: this street, or the entry opened for read (closed when the
// holder goes).
class Reached
{
public:
    Reached(const VdDbStreet* self, const AcDbObjectId& ownId, const AcDbObjectId& entry)
    {
        if (entry == ownId || entry == self->objectId())
            m_pStreet = self;
        else if (acdbOpenObject(m_pOpened, entry, AcDb::kForRead) == Acad::eOk)
            m_pStreet = m_pOpened;
    }
    ~Reached()
    {
        if (m_pOpened != nullptr)
            m_pOpened->close();
    }
    Reached(const Reached&) = delete;
    Reached& operator=(const Reached&) = delete;
    const VdDbStreet* get() const { return m_pStreet; }
    bool isSelf() const { return m_pStreet != nullptr && m_pOpened == nullptr; }

private:
    const VdDbStreet* m_pStreet = nullptr;
    VdDbStreet* m_pOpened = nullptr;
};

// Distance along the polyline of the projection of a point.
double distanceAlong(const AcDbPolyline* pline, const AcGePoint2d& point)
{
    AcGePoint3d on;
    double param = 0.0;
    double dist = 0.0;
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
    if (pline->getSplitCurves(params, pieces) != Acad::eOk || pieces.length() != 2)
    {
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<AcDbEntity*>(pieces[i]);
        before = static_cast<AcDbPolyline*>(pline->clone());
        return;
    }
    before = static_cast<AcDbPolyline*>(pieces[0]);
    after = static_cast<AcDbPolyline*>(pieces[1]);
}
} // namespace vdDbStreetJunction

int VdDbStreet::localIntersectCheck(int vertexIndex, int side, int offsetIndex, int listIndex, int atEnd) const
{
    using namespace vdDbStreetJunction;
    if (listIndex < 0 || listIndex >= m_adjoiningStreets.length())
        return 0;
    Reached reached(this, m_ownId, m_adjoiningStreets[listIndex]);
    const VdDbStreet* n = reached.get();
    if (n == nullptr)
        return 0;
    if (atEnd != 0)
    {
        if (n->m_nEndDirection != side)
            return 0;
        const int l = clamped(n->m_leftEndVertices, offsetIndex);
        const int r = clamped(n->m_rightEndVertices, offsetIndex);
        return side == -1 ? (l <= vertexIndex && vertexIndex <= r) : (r <= vertexIndex && vertexIndex <= l);
    }
    if (n->m_nStartDirection != side)
        return 0;
    const int l = clamped(n->m_leftStartVertices, offsetIndex);
    const int r = clamped(n->m_rightStartVertices, offsetIndex);
    return side == -1 ? (r <= vertexIndex && vertexIndex <= l) : (l <= vertexIndex && vertexIndex <= r);
}

int VdDbStreet::findIntersectionPoints(int vertexIndex, int side, int offsetIndex, int& drawStart, int& drawEnd,
                                       const AcGePoint3d& start, const AcGePoint3d& end, AcGiWorldDraw* draw) const
{
    using namespace vdDbStreetJunction;
    if (m_bStartContinued && vertexIndex == 1)
    {
        drawEnd = 1;
        return 1;
    }
    drawStart = 1;
    drawEnd = 1;
    AcGePoint2d startMoved = plan(start);
    AcGePoint2d endMoved = plan(end);
    CutList cuts;
    bool found = false;
    bool moved = false;
    const CString name = getNameOffset(offsetIndex);
    const int a = vertexIndex;
    const int absIndex = std::abs(vertexIndex);
    const int widthNum = getWidthNum();
    AcGePoint3d ownStart, ownEnd;
    getStartPoint(ownStart);
    getEndPoint(ownEnd);
    const AcGeRay2d forward(plan(start), plan(end));
    const AcGeRay2d backward(plan(end), plan(start));

    // One junction: the gap between the two points on this line, classified against the piece.
    // Returns false when the piece lies wholly inside the gap.
    const auto classify = [&](const AcGePoint2d& leftPoint, int iL, const AcGePoint2d& rightPoint, int iR,
                              bool startJoin) -> bool
    {
        if (side != -1 && side != 1)
            return true;
        const int f = side == -1 ? iL : iR;
        const int s = side == -1 ? iR : iL;
        const AcGePoint2d first = side == -1 ? leftPoint : rightPoint;
        const AcGePoint2d second = side == -1 ? rightPoint : leftPoint;
        if (f < a && a < s)
        {
            drawStart = 0;
            drawEnd = 0;
            deleteAll(cuts);
            return false;
        }
        // The ray test of a start join: a point on the piece's line behind its end is no cut.
        const auto taken = [&](const AcGePoint2d& p, const AcGeRay2d& ray, const AcGePoint2d& from)
        {
            if (!startJoin)
                return true;
            if (ray.isOn(p, AcGeContext::gTol))
                return true;
            if (p.isEqualTo(from, AcGeContext::gTol))
                return false;
            AcGePoint2d meet;
            return AcGeLine2d(p, from).intersectWith(ray, meet);
        };
        auto* cut = new VdJunctionCut;
        if (a == f)
        {
            if (taken(first, forward, plan(start)))
            {
                cut->firstPoint = first;
                cut->hasFirst = 1;
                found = true;
            }
            else
                drawStart = 0;
        }
        else if (f < a && a <= s)
            drawStart = 0;
        if (a == s)
        {
            if (taken(second, backward, plan(end)))
            {
                cut->secondPoint = second;
                cut->hasSecond = 1;
                found = true;
            }
            else
                drawEnd = 0;
        }
        else if (f <= a && a < s)
            drawEnd = 0;
        if (cut->hasFirst != 0 || cut->hasSecond != 0)
            cuts.append(cut);
        else
            delete cut;
        return true;
    };

    // The pass over streets whose end is joined here.
    for (int n = 0; n < m_adjoiningStreets.length(); ++n)
    {
        const AcDbObjectId entry = m_adjoiningStreets[n];
        if (entry == m_ownId && !(m_endJoin == kJoinedToItself || m_bEndContinued))
            continue;
        Reached reached(this, m_ownId, entry);
        const VdDbStreet* other = reached.get();
        if (other == nullptr)
            continue;
        if (!(other->getWidthNum() >= offsetIndex &&
              (other->hasNameCoupling(name) != 0 || offsetIndex >= widthNum - 1)))
            continue;
        if (other->m_endId != m_ownId)
        {
            if (other->m_startId != m_ownId && !reached.isSelf())
                deleteSoftPtrIdStreets(n--);
            continue;
        }
        if (other->m_nEndDirection != 0 && other->m_nEndDirection != side)
            continue;
        const int k = other->getIndexNeedOffsetByName(name);
        // A coupled offset outside the adjoining street's junction lists cuts nothing.
        if (k < 0 || k >= other->m_leftEndPoints.length() || k >= other->m_rightEndPoints.length())
            continue;
        AcGePoint3d otherEnd;
        other->getEndPoint(otherEnd);
        if (absIndex == 1 && ownStart.isEqualTo(otherEnd, AcGeContext::gTol) && !m_bStartContinued &&
            m_startContinuationId == entry)
        {
            startMoved = side == -1 ? pointAt(other->m_rightEndPoints, k) : pointAt(other->m_leftEndPoints, k);
            moved = true;
            continue;
        }
        if (numVerts() == absIndex + 1 && ownEnd.isEqualTo(otherEnd, AcGeContext::gTol) && !reached.isSelf() &&
            m_endContinuationId == entry && !m_bEndContinued)
        {
            endMoved = side == -1 ? pointAt(other->m_leftEndPoints, k) : pointAt(other->m_rightEndPoints, k);
            moved = true;
            continue;
        }
        if (localIntersectCheck(vertexIndex, side, offsetIndex, n, 1) != 1)
            continue;
        const int last = other->m_vertices.length() - (other->m_bEndContinued ? 2 : 1);
        if (last < 0)
            continue;
        const double onAxis = distanceTo(plan(other->m_vertices[last]->getVertex()));
        if (onAxis < 0.0 || onAxis >= equalPoint())
            continue;
        int iL = 0, iR = 0;
        const AcGePoint2d leftPoint = pointAt(other->m_leftEndPoints, k);
        const AcGePoint2d rightPoint = pointAt(other->m_rightEndPoints, k);
        const double dL = distanceToOffset(leftPoint, side, offsetIndex, iL);
        const double dR = distanceToOffset(rightPoint, side, offsetIndex, iR);
        if (dL < 0.0 || dR < 0.0 || std::fabs(dL + dR) > equalPoint())
            continue;
        if (!classify(leftPoint, iL, rightPoint, iR, false))
            return 1;
    }

    // The pass over streets whose start is joined here.
    for (int n = 0; n < m_adjoiningStreets.length(); ++n)
    {
        const AcDbObjectId entry = m_adjoiningStreets[n];
        if (entry == m_ownId && m_startJoin != kJoinedToItself)
            continue;
        Reached reached(this, m_ownId, entry);
        const VdDbStreet* other = reached.get();
        if (other == nullptr)
            continue;
        const int otherWidthNum = other->m_vertices.isEmpty() ? 0 : other->m_vertices[0]->WidthNum();
        if (!(otherWidthNum >= offsetIndex && (other->hasNameCoupling(name) != 0 || offsetIndex >= widthNum - 1)))
            continue;
        if (other->m_startId != m_ownId || (other->m_nStartDirection != 0 && other->m_nStartDirection != side))
            continue;
        const int k = other->getIndexNeedOffsetByName(name);
        if (k < 0 || k >= other->m_leftStartPoints.length() || k >= other->m_rightStartPoints.length())
            continue;
        AcGePoint3d otherStart;
        other->getStartPoint(otherStart);
        if (absIndex == 1 && ownStart.isEqualTo(otherStart, AcGeContext::gTol) && !reached.isSelf() &&
            m_startContinuationId == entry && !m_bStartContinued)
        {
            startMoved = side == -1 ? pointAt(other->m_rightStartPoints, k) : pointAt(other->m_leftStartPoints, k);
            moved = true;
            continue;
        }
        if (numVerts() == absIndex + 1 && ownEnd.isEqualTo(otherStart, AcGeContext::gTol) &&
            m_endContinuationId == entry && !m_bEndContinued)
        {
            endMoved = side == -1 ? pointAt(other->m_leftStartPoints, k) : pointAt(other->m_rightStartPoints, k);
            moved = true;
            continue;
        }
        if (localIntersectCheck(vertexIndex, side, offsetIndex, n, 0) != 1)
            continue;
        if (other->m_vertices.isEmpty())
            continue;
        const double onAxis = distanceTo(plan(other->m_vertices[0]->getVertex()));
        if (onAxis < 0.0 || onAxis >= equalPoint())
            continue;
        int iL = 0, iR = 0;
        const AcGePoint2d leftPoint = pointAt(other->m_leftStartPoints, k);
        const AcGePoint2d rightPoint = pointAt(other->m_rightStartPoints, k);
        const double dL = distanceToOffset(leftPoint, side, offsetIndex, iL);
        const double dR = distanceToOffset(rightPoint, side, offsetIndex, iR);
        if (dL < 0.0 || dR < 0.0 || std::fabs(dL + dR) > equalPoint())
            continue;
        if (!classify(leftPoint, iL, rightPoint, iR, true))
            return 1;
    }

    const VdRsStreetVertex* vertex = absIndex < m_vertices.length() ? m_vertices[absIndex] : nullptr;
    const AcDb::LineWeight weight =
        static_cast<AcDb::LineWeight>(vertex != nullptr ? vertex->getThickness(std::abs(offsetIndex)) : 0);
    if (found)
    {
        int k = vertexIndex;
        int s = side;
        AcGePoint3d running = space(startMoved);
        AcGeLineSeg2d segment;
        AcGeCircArc2d arc;
        if (localCalcStreet(k, running, offsetIndex, s, nullptr, &segment, &arc) != 1)
        {
            deleteAll(cuts);
            return 0;
        }
        AcDbPolyline pline;
        pline.addVertexAt(0, startMoved, 0.0, -1.0, -1.0);
        pline.addVertexAt(1, endMoved, 0.0, -1.0, -1.0);
        if (arc.radius() > 1e-10)
        {
            AcGePoint2dArray samples;
            arc.getSamplePoints(3, samples);
            double bulge = 0.0;
            vdutGetBulgeFrom3Point(space(samples[0]), space(samples[1]), space(samples[2]), bulge);
            pline.setBulgeAt(1, bulge);
            pline.addVertexAt(2, samples[2], 0.0, -1.0, -1.0);
        }
        return localDrawPLineIntersected(cuts, &pline, draw, weight);
    }
    deleteAll(cuts);
    if (moved)
    {
        localDrawLine(space(startMoved), space(endMoved), draw, weight, AcDbObjectId::kNull, 1.0);
        return 1;
    }
    return 0;
}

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
        if (hasSecond)
            splitAt(pline, second, before, after);
    }
    if (after != nullptr)
        localDrawPLineIntersected(cuts, after, draw, lineWeight);
    else
        deleteAll(cuts);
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
        Reached reached(this, m_ownId, m_adjoiningStreets[i]);
        const VdDbStreet* other = reached.get();
        if (other == nullptr)
            continue;
        if (!(other->getWidthNum() >= offsetIndex &&
              (other->hasNameCoupling(coupling) != 0 || offsetIndex >= widthNum - 1)))
            continue;
        const bool byStart = other->m_startJoin != kNotJoined && other->m_startId == m_ownId;
        if (!byStart && other->m_endId != m_ownId)
        {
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
        if (!arc.isOn(p, AcGeContext::gTol) || p.isEqualTo(arc.startPoint(), AcGeContext::gTol) ||
            p.isEqualTo(arc.endPoint(), AcGeContext::gTol))
            continue;
        const AcGePoint2d keep = keepEnd != 0 ? arc.endPoint() : arc.startPoint();
        const double at = arc.paramOf(p);
        const double from = arc.paramOf(arc.startPoint());
        const double to = arc.paramOf(arc.endPoint());
        AcGeCircArc2d first;
        AcGeCircArc2d second;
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
        if (std::fabs(b) >= 10000.0)
            continue;
        const double chord = (q - p).length();
        const double quarter = std::atan(std::fabs(b));
        const double h = (chord / 2.0) / std::tan(2.0 * quarter);
        const double r = (chord / 2.0) / std::sin(2.0 * quarter);
        AcGeVector2d n = (q - p).normal();
        n = AcGeVector2d(-n.y, n.x) * (b < 0.0 ? -1.0 : 1.0);
        const AcGePoint2d middle = p + (q - p) / 2.0 + n * h - n * r;
        localDrawArc(space(p), space(middle), space(q), draw, lineWeight, linetypeId, linetypeScale);
    }
}
