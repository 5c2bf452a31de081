// The junctions of a 3-D street's drawing: the straight piece of an offset line is drawn with
// the gaps that adjoining 3-D streets cut into it left out, and a piece moves its ends onto a
// street that continues this one. Corner arcs are not trimmed. Stale adjoining entries are
// dropped here.

#include "VdDbStreet3D.h"
#include "VdJunctionCut3d.h"

#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine3d.h"

#include <algorithm>
#include <cmath>

namespace vdDbStreet3DJunction
{
using CutList = AcArray<void*, AcArrayMemCopyReallocator<void*>>;

AcGePoint2d plan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

VdJunctionCut3d* cutAt(const CutList& cuts, int i)
{
    return static_cast<VdJunctionCut3d*>(cuts[i]);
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

AcGePoint3d pointAt(const AcArray<AcGePoint3d>& list, int k)
{
    return k >= 0 && k < list.length() ? list[k] : AcGePoint3d();
}

// The adjoining 3-D street of an entry (this street for its own id), open for read while the
// holder lives; null for an entry that does not open or is no 3-D street.
class Reached
{
public:
    Reached(const VdDbStreet3D* self, const AcDbObjectId& entry)
    {
        if (entry == self->objectId())
        {
            m_pStreet = self;
            return;
        }
        if (acdbOpenAcDbEntity(m_pOpened, entry, AcDb::kForRead) == Acad::eOk)
            m_pStreet = VdDbStreet3D::cast(m_pOpened);
    }
    ~Reached()
    {
        if (m_pOpened != nullptr)
            m_pOpened->close();
    }
    Reached(const Reached&) = delete;
    Reached& operator=(const Reached&) = delete;
    const VdDbStreet3D* get() const { return m_pStreet; }

private:
    const VdDbStreet3D* m_pStreet = nullptr;
    AcDbEntity* m_pOpened = nullptr;
};

// Distance along the line start-end of the projection of p.
double along(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& p)
{
    const AcGeVector3d d = end - start;
    const double length = d.length();
    if (length == 0.0)
        return 0.0;
    return (p - start).dotProduct(d) / length;
}
} // namespace vdDbStreet3DJunction

int VdDbStreet3D::localIntersectCheck(int vertexIndex, int side, int offsetIndex, int listIndex, int atEnd) const
{
    using namespace vdDbStreet3DJunction;
    if (listIndex < 0 || listIndex >= m_adjoiningStreets.length())
        return 0;
    Reached reached(this, m_adjoiningStreets[listIndex]);
    const VdDbStreet3D* n = reached.get();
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

int VdDbStreet3D::findIntersectionPoints(int vertexIndex, int side, int offsetIndex, int& drawStart, int& drawEnd,
                                         const AcGePoint3d& start, const AcGePoint3d& end, AcGiWorldDraw* draw) const
{
    using namespace vdDbStreet3DJunction;
    if (m_bStartContinued && vertexIndex == 1)
    {
        drawEnd = 1;
        return 1;
    }
    drawStart = 1;
    drawEnd = 1;
    AcGePoint3d startMoved = start;
    AcGePoint3d endMoved = end;
    CutList cuts;
    bool found = false;
    bool moved = false;
    const int a = vertexIndex;
    const int absIndex = std::abs(vertexIndex);
    const int k = offsetIndex;
    AcGePoint3d ownStart, ownEnd;
    getStartPoint(ownStart);
    getEndPoint(ownEnd);
    const double planLength = plan(start).distanceTo(plan(end));
    const double spaceLength = start.distanceTo(end);
    const AcDbObjectId self = objectId();

    const auto classify = [&](const AcGePoint3d& leftPoint, int iL, const AcGePoint3d& rightPoint, int iR,
                              bool startJoin) -> bool
    {
        if (side != -1 && side != 1)
            return true;
        const int f = side == -1 ? iL : iR;
        const int s = side == -1 ? iR : iL;
        const AcGePoint3d first = side == -1 ? leftPoint : rightPoint;
        const AcGePoint3d second = side == -1 ? rightPoint : leftPoint;
        if (f < a && a < s)
        {
            drawStart = 0;
            drawEnd = 0;
            deleteAll(cuts);
            return false;
        }
        auto* cut = new VdJunctionCut3d;
        if (a == f)
        {
            const double length = startJoin ? planLength : spaceLength;
            if (length > plan(first).distanceTo(plan(start)))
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
            const double length = startJoin || side == -1 ? planLength : spaceLength;
            if (length > plan(second).distanceTo(plan(end)))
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

    for (int pass = 0; pass < 2; ++pass)
    {
        const bool endPass = pass == 0;
        for (int n = 0; n < m_adjoiningStreets.length(); ++n)
        {
            const AcDbObjectId entry = m_adjoiningStreets[n];
            Reached reached(this, entry);
            const VdDbStreet3D* other = reached.get();
            if (other == nullptr || offsetIndex >= other->getWidthNum())
                continue;
            const bool byEnd = other->m_endId == m_ownId;
            const bool byStart = other->m_startId == m_ownId;
            if (endPass && !byEnd && !byStart)
            {
                if (entry != self)
                    deleteSoftPtrIdStreets(n--);
                continue;
            }
            AcGePoint3d otherStart, otherEnd;
            other->getStartPoint(otherStart);
            other->getEndPoint(otherEnd);
            const AcGePoint3d& otherPoint = endPass ? otherEnd : otherStart;
            const AcArray<AcGePoint3d>& lefts = endPass ? other->m_leftEndPoints : other->m_leftStartPoints;
            const AcArray<AcGePoint3d>& rights = endPass ? other->m_rightEndPoints : other->m_rightStartPoints;
            if (k >= lefts.length() || k >= rights.length())
                continue;
            if (absIndex == 1 && ownStart.isEqualTo(otherPoint, AcGeContext::gTol) && !m_bStartContinued &&
                m_startContinuationId == entry)
            {
                startMoved = side == -1 ? pointAt(rights, k) : pointAt(lefts, k);
                moved = true;
                continue;
            }
            if (numVerts() == absIndex + 1 && ownEnd.isEqualTo(otherPoint, AcGeContext::gTol) && entry != self &&
                m_endContinuationId == entry && !m_bEndContinued)
            {
                endMoved = side == -1 ? pointAt(lefts, k) : pointAt(rights, k);
                moved = true;
                continue;
            }
            if (localIntersectCheck(vertexIndex, side, offsetIndex, n, endPass ? 1 : 0) != 1)
                continue;
            const int at = endPass ? other->m_vertices.length() - (other->m_bEndContinued ? 2 : 1) : 0;
            if (at < 0 || at >= other->m_vertices.length())
                continue;
            const double onAxis = distanceTo(plan(other->m_vertices[at]->getVertex()));
            if (onAxis < 0.0 || onAxis >= AcGeContext::gTol.equalPoint())
                continue;
            int iL = 0, iR = 0;
            const AcGePoint3d leftPoint = pointAt(lefts, k);
            const AcGePoint3d rightPoint = pointAt(rights, k);
            const double dL = distanceToOffset(plan(leftPoint), side, offsetIndex, iL);
            const double dR = distanceToOffset(plan(rightPoint), side, offsetIndex, iR);
            if (dL < 0.0 || dR < 0.0 || std::fabs(dL + dR) > AcGeContext::gTol.equalPoint())
                continue;
            if (!classify(leftPoint, iL, rightPoint, iR, !endPass))
                return 1;
        }
    }

    const VdRsStreetVertex* vertex = absIndex < m_vertices.length() ? m_vertices[absIndex] : nullptr;
    const double thickness = vertex != nullptr ? vertex->getThickness(std::abs(offsetIndex)) : 0.0;
    if (found)
    {
        int ds = drawStart;
        int de = drawEnd;
        localDrawLineIntersected(cuts, ds, de, startMoved, endMoved, draw, thickness);
        return 1;
    }
    deleteAll(cuts);
    if (moved)
    {
        localDrawLine(startMoved, endMoved, draw, thickness, L"Continuous");
        return 1;
    }
    return 0;
}

int VdDbStreet3D::localDrawLineIntersected(AcArray<void*, AcArrayMemCopyReallocator<void*>> cuts, int& drawStart,
                                           int& drawEnd, AcGePoint3d start, AcGePoint3d end, AcGiWorldDraw* draw,
                                           double thickness) const
{
    using namespace vdDbStreet3DJunction;
    const AcGePoint3d lineStart = start;
    const AcGePoint3d lineEnd = end;
    const double length = lineStart.distanceTo(lineEnd);
    const auto dist = [&](const AcGePoint3d& p) { return along(lineStart, lineEnd, p); };
    const auto dropAt = [&](int i)
    {
        delete cutAt(cuts, i);
        cuts.removeAt(i);
    };

    // Start side: the line starts outside every gap (drawn up to the nearest gap), or inside
    // one (the line resumes after the farthest end of the gaps it starts in).
    double c = 0.0;
    if (drawStart != 0)
    {
        int chosen = -1;
        for (int i = 0; i < cuts.length(); ++i)
        {
            const VdJunctionCut3d* cut = cutAt(cuts, i);
            if (cut->hasFirst != 0 && (chosen < 0 || dist(cut->firstPoint) < c))
            {
                chosen = i;
                c = dist(cut->firstPoint);
            }
        }
        if (chosen >= 0)
        {
            VdJunctionCut3d* cut = cutAt(cuts, chosen);
            localDrawLine(start, cut->firstPoint, draw, thickness, L"Continuous");
            drawStart = 0;
            cut->hasFirst = 0;
            start = cut->firstPoint;
        }
    }
    else
    {
        int chosen = -1;
        for (int i = 0; i < cuts.length(); ++i)
        {
            const VdJunctionCut3d* cut = cutAt(cuts, i);
            if (cut->hasFirst == 0 && cut->hasSecond != 0 && dist(cut->secondPoint) > c)
            {
                chosen = i;
                c = dist(cut->secondPoint);
            }
        }
        if (chosen < 0 || c >= dist(end))
        {
            deleteAll(cuts);
            return 1;
        }
        start = cutAt(cuts, chosen)->secondPoint;
        drawStart = 1;
        for (int i = cuts.length() - 1; i >= 0; --i)
        {
            VdJunctionCut3d* cut = cutAt(cuts, i);
            if (cut->hasSecond != 0 && dist(cut->secondPoint) <= c)
                dropAt(i);
            else if (cut->hasFirst != 0 && dist(cut->firstPoint) < c)
            {
                cut->hasFirst = 0;
                drawStart = 0;
            }
        }
    }

    // End side.
    double e = length;
    if (drawEnd != 0)
    {
        int chosen = -1;
        double far = 0.0;
        for (int i = 0; i < cuts.length(); ++i)
        {
            const VdJunctionCut3d* cut = cutAt(cuts, i);
            if (cut->hasSecond != 0 && dist(cut->secondPoint) > far)
            {
                chosen = i;
                far = dist(cut->secondPoint);
            }
        }
        if (chosen < 0)
        {
            localDrawLine(start, end, draw, thickness, L"Continuous");
            deleteAll(cuts);
            return 0;
        }
        VdJunctionCut3d* cut = cutAt(cuts, chosen);
        localDrawLine(cut->secondPoint, end, draw, thickness, L"Continuous");
        drawEnd = 0;
        cut->hasSecond = 0;
        end = cut->secondPoint;
        e = far;
    }
    else
    {
        int chosen = -1;
        e = length;
        for (int i = 0; i < cuts.length(); ++i)
        {
            const VdJunctionCut3d* cut = cutAt(cuts, i);
            if (cut->hasSecond == 0 && cut->hasFirst != 0 && (chosen < 0 || dist(cut->firstPoint) < e))
            {
                chosen = i;
                e = dist(cut->firstPoint);
            }
        }
        if (chosen < 0 || e <= dist(start))
        {
            deleteAll(cuts);
            return 1;
        }
        end = cutAt(cuts, chosen)->firstPoint;
        drawEnd = 1;
        for (int i = cuts.length() - 1; i >= 0; --i)
        {
            VdJunctionCut3d* cut = cutAt(cuts, i);
            if (cut->hasFirst != 0 && dist(cut->firstPoint) >= e)
                dropAt(i);
            else if (cut->hasSecond != 0 && dist(cut->secondPoint) >= e)
            {
                cut->hasSecond = 0;
                drawEnd = 0;
            }
        }
    }
    if (c >= e)
    {
        deleteAll(cuts);
        return 1;
    }
    if (cuts.isEmpty())
    {
        localDrawLine(start, end, draw, thickness, L"Continuous");
        return 1;
    }
    if (cuts.length() == 1 && cutAt(cuts, 0)->firstPoint.isEqualTo(start, AcGeContext::gTol) &&
        cutAt(cuts, 0)->secondPoint.isEqualTo(end, AcGeContext::gTol))
    {
        deleteAll(cuts);
        return 1;
    }
    return localDrawLineIntersected(cuts, drawStart, drawEnd, start, end, draw, thickness);
}
