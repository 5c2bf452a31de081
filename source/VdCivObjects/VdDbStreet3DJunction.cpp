// The junctions of a 3-D street's drawing, as far as the 3-D street draws them its own way (the
// search for the gaps is VdDbStreetCommon's): the straight piece of an offset line is drawn as a
// 3-D line with the gaps that adjoining 3-D streets cut into it left out. Corner arcs are not
// trimmed.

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

VdJunctionCut3d* cutAt(const CutList& cuts, int i)
{
    return static_cast<VdJunctionCut3d*>(cuts[i]);
}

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

// The 3-D street couples an adjoining street's offsets by number: offset k = offsetIndex, when
// the other street has it.
bool VdDbStreet3D::couplesWith(const VdDbStreet3D* other, int offsetIndex, bool, int& k) const
{
    k = offsetIndex;
    return offsetIndex < other->getWidthNum();
}

namespace vdDbStreet3DJunction
{
double thicknessAt(const AcArray<VdRsStreetVertex*>& vertices, int vertexIndex, int offsetIndex)
{
    const int absIndex = std::abs(vertexIndex);
    const VdRsStreetVertex* vertex = absIndex < vertices.length() ? vertices[absIndex] : nullptr;
    return vertex != nullptr ? vertex->getThickness(std::abs(offsetIndex)) : 0.0;
}
} // namespace vdDbStreet3DJunction

// The 3-D line from startMoved to endMoved drawn with the cuts left out (the caller's drawStart
// and drawEnd are left as they are).
int VdDbStreet3D::drawCutPiece(CutList& cuts, int vertexIndex, int, int offsetIndex, int drawStart, int drawEnd,
                               const AcGePoint3d& startMoved, const AcGePoint3d& endMoved, AcGiWorldDraw* draw) const
{
    localDrawLineIntersected(cuts, drawStart, drawEnd, startMoved, endMoved, draw,
                             vdDbStreet3DJunction::thicknessAt(m_vertices, vertexIndex, offsetIndex));
    return 1;
}

void VdDbStreet3D::drawMovedPiece(int vertexIndex, int offsetIndex, const AcGePoint3d& startMoved,
                                  const AcGePoint3d& endMoved, AcGiWorldDraw* draw) const
{
    localDrawLine(startMoved, endMoved, draw, vdDbStreet3DJunction::thicknessAt(m_vertices, vertexIndex, offsetIndex),
                  L"Continuous");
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
            deleteCuts(cuts);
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
            deleteCuts(cuts);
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
            deleteCuts(cuts);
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
        deleteCuts(cuts);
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
        deleteCuts(cuts);
        return 1;
    }
    return localDrawLineIntersected(cuts, drawStart, drawEnd, start, end, draw, thickness);
}
