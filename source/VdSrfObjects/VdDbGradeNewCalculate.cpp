// The computation of the grading object: the working lines of the first stage (samples of the
// footprint, their offsets towards the grading side, corners, the level line), then the
// daylight lines, surfaces, shading strokes and boundary of the second stage.

#include "VdDbGradeNew.h"

#include "VdGeSurface.h"
#include "VdMt3dGrade.h"
#include "VdMtGrade.h"
#include "VdMtSlope.h"
#include "VdMtSurfaceMeeting.h"
#include "VdMtSurface.h"
#include "vdsfFunctions.h"

#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePolyline3d.h"
#include "ge/AcGeVector2d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

namespace vdDbGradeNewCalculate
{
using Exit = VdDbGradeNew::CalculateExit;

// The lines of one computation, released on every path.
struct Work
{
    VdDb3dPolyline inner{1.0, 0.0};
    // A null pointer here means the side or the level line takes no part. Both stages test the
    // pointer, so one should exist only when its side is on.
    std::unique_ptr<VdDb3dPolyline> fill, cut, level;
    // The last offsets laid down, kept as vectors so that fillCorner can turn from the previous
    // direction to the next one. firstNormal waits for the end of a closed ring, where the corner
    // at vertex 0 is filled last.
    AcGeVector2d prevFill{0, 0}, prevCut{0, 0}, prevLevel{0, 0}, firstNormal{0, 0};
};

// Owned AcGe polylines of a list, deleted unless taken.
struct OwnedLines
{
    AcArray<AcGePolyline3d*> items;
    OwnedLines() = default;
    // Copying is barred because two holders of the same raw pointers would both delete them.
    OwnedLines(const OwnedLines&) = delete;
    OwnedLines& operator=(const OwnedLines&) = delete;
    ~OwnedLines() { clear(); }
    void clear()
    {
        for (AcGePolyline3d* p : items)
            delete p;
        items.setLogicalLength(0);
    }
    // Hands every line to the result list, which owns them from then on.
    void moveTo(AcGeVoidPointerArray& results)
    {
        for (AcGePolyline3d* p : items)
            results.append(p);
        // Emptying the list without deleting is what passes ownership on: the destructor then
        // finds nothing, and code that still needs the lines must have copied the list before this
        // call.
        items.setLogicalLength(0);
    }
};

void append(VdDb3dPolyline& line, const AcGePoint3d& point)
{
    line.addVertexAt(line.numVerts(), point, 0.0);
}

// Only the plan position of base is used; its z is dropped in favour of the height given.
AcGePoint3d at(const AcGePoint3d& base, const AcGeVector2d& offset, double z)
{
    return AcGePoint3d(base.x + offset.x, base.y + offset.y, z);
}

// Closed means that the first point is repeated at the end. More than two points are required, so
// a two-point line with coinciding ends does not count as closed.
bool isClosedLine(const AcGePolyline3d& line)
{
    const int n = line.numFitPoints();
    return n > 2 && line.fitPointAt(0).isEqualTo(line.fitPointAt(n - 1));
}

// The pieces of a plan polyline split at parameters: for an open line the parameters at its
// ends split nothing; no parameter gives a copy of the whole.
std::vector<std::unique_ptr<AcDbPolyline>> splitPlan(const AcDbPolyline& plan, std::vector<double> params)
{
    std::vector<std::unique_ptr<AcDbPolyline>> pieces;
    double end = 0.0;
    plan.getEndParam(end);
    const bool closed = plan.isClosed();
    std::vector<double> kept;
    for (double p : params)
    {
        if (!closed && (p <= 1e-10 || p >= end - 1e-10))
            continue;
        // On a closed line the end parameter and 0 are the same point, so both are written as 0
        // and merge below. With an end parameter of 4, the input {4, 1.5, 0} becomes {0, 0, 1.5}
        // and then {0, 1.5}.
        if (closed && p >= end - 1e-10)
            p = 0.0;
        kept.push_back(p);
    }
    std::sort(kept.begin(), kept.end());
    // The parameters must rise and differ before the split; equal ones would ask for a piece of no
    // length. Sorting comes first because unique compares only adjacent values.
    kept.erase(std::unique(kept.begin(), kept.end(), [](double a, double b) { return std::fabs(a - b) <= 1e-10; }),
               kept.end());
    if (kept.empty())
    {
        auto copy = std::make_unique<AcDbPolyline>();
        copy->copyFrom(&plan);
        pieces.push_back(std::move(copy));
        return pieces;
    }
    AcGeDoubleArray at;
    for (double p : kept)
        at.append(p);
    AcDbVoidPtrArray curves;
    // An empty result means failure to the callers, since a successful call without parameters
    // still returns a copy. Curves already handed out by the failed split are owned here and are
    // deleted.
    if (plan.getSplitCurves(at, curves) != Acad::eOk)
    {
        for (void* c : curves)
            delete static_cast<AcDbEntity*>(c);
        return pieces;
    }
    // Splitting a polyline yields polylines, which makes the cast valid; from here the unique
    // pointers own the pieces.
    for (void* c : curves)
        pieces.emplace_back(static_cast<AcDbPolyline*>(c));
    return pieces;
}

// Plan coordinates beyond this are refused: squares of them still fit a double, and a metre
// still has six decimals there.
constexpr double kCoordinateLimit = 1e10;

// Whether a closed ring of plan points (its first point not repeated at its end) crosses or
// touches itself: two segments that are not neighbours along the ring meet. The segments go
// into a grid of cells about one segment long, so only segments sharing a cell are compared.
bool crossesItself(std::vector<AcGePoint2d> ring)
{
    // Repeated points are dropped by exact comparison. A segment of no length would otherwise
    // stand between two true neighbours, which would then be compared and reported as touching at
    // the point they share.
    ring.erase(std::unique(ring.begin(), ring.end(),
                           [](const AcGePoint2d& a, const AcGePoint2d& b) { return a.x == b.x && a.y == b.y; }),
               ring.end());
    // A ring that repeats its first point at the end is brought to the form the rest expects,
    // where the closing segment comes from the index (i + 1) % n.
    while (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
        ring.pop_back();
    const std::size_t n = ring.size();
    if (n < 3)
        return n == 2; // a ring of two points runs back along itself
    double x0 = ring[0].x, x1 = x0, y0 = ring[0].y, y1 = y0, total = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        x0 = std::min(x0, ring[i].x);
        x1 = std::max(x1, ring[i].x);
        y0 = std::min(y0, ring[i].y);
        y1 = std::max(y1, ring[i].y);
        total += std::hypot(ring[(i + 1) % n].x - ring[i].x, ring[(i + 1) % n].y - ring[i].y);
    }
    // The cell is the mean segment length, but at least 1/2048 of either extent, which keeps the
    // grid near 2049 cells a side however short the segments are. The floor of 1e-12 avoids a
    // division by zero. A ring 300 long with 60 segments over 100 by 50 gets cells of 5, so nx is
    // 21 and ny is 11.
    const double cell = std::max({total / static_cast<double>(n), (x1 - x0) / 2048.0, (y1 - y0) / 2048.0, 1e-12});
    const long long nx = static_cast<long long>((x1 - x0) / cell) + 1, ny = static_cast<long long>((y1 - y0) / cell) + 1;
    auto cellOf = [&](double v, double origin, long long count)
    { return std::clamp(static_cast<long long>((v - origin) / cell), 0LL, count - 1); };
    std::vector<std::pair<long long, std::size_t>> entries; // (cell, segment)
    for (std::size_t i = 0; i < n; ++i)
    {
        // A segment is entered in the cells its bounding box covers, not just those it passes
        // through. Where two segments meet, the point lies in both boxes, so the pair shares at
        // least one cell and cannot be missed.
        const AcGePoint2d &a = ring[i], &b = ring[(i + 1) % n];
        for (long long cy = cellOf(std::min(a.y, b.y), y0, ny); cy <= cellOf(std::max(a.y, b.y), y0, ny); ++cy)
            for (long long cx = cellOf(std::min(a.x, b.x), x0, nx); cx <= cellOf(std::max(a.x, b.x), x0, nx); ++cx)
                entries.emplace_back(cy * nx + cx, i);
    }
    // Sorting by cell number puts the segments of one cell side by side, which replaces a table of
    // cells and lets empty cells cost nothing.
    std::sort(entries.begin(), entries.end());
    auto orient = [](const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c)
    {
        // The sign of the doubled triangle area: 1 when c lies left of a to b, -1 when right, 0
        // when the three are in line. No tolerance is applied.
        const double v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        return (v > 0.0) - (v < 0.0);
    };
    auto within = [](const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c)
    {
        // This is just a box test, so it says that c lies on the segment only when orient has
        // already returned 0 for the same three points.
        return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
               c.y <= std::max(a.y, b.y);
    };
    auto meet = [&](std::size_t i, std::size_t j)
    {
        const AcGePoint2d &p = ring[i], &q = ring[(i + 1) % n], &r = ring[j], &s = ring[(j + 1) % n];
        // Opposite signs on both segments mean a crossing inside both. A 0 among the signs makes a
        // product 0, so touching ends and overlaps fall through to the box tests below.
        const int d1 = orient(r, s, p), d2 = orient(r, s, q), d3 = orient(p, q, r), d4 = orient(p, q, s);
        if (d1 * d2 < 0 && d3 * d4 < 0)
            return true;
        return (d1 == 0 && within(r, s, p)) || (d2 == 0 && within(r, s, q)) || (d3 == 0 && within(p, q, r)) ||
               (d4 == 0 && within(p, q, s));
    };
    for (std::size_t k = 0; k < entries.size();)
    {
        std::size_t end = k;
        while (end < entries.size() && entries[end].first == entries[k].first)
            ++end;
        for (std::size_t a = k; a < end; ++a)
            for (std::size_t b = a + 1; b < end; ++b)
            {
                const std::size_t i = entries[a].second, j = entries[b].second;
                // Neighbours always share a vertex and would always meet, so they are left out.
                // The modulo makes the last segment and the first one neighbours too. A pair
                // sharing several cells is tested again in each, which changes nothing in the
                // answer.
                const bool neighbours = (i + 1) % n == j || (j + 1) % n == i || i == j;
                if (!neighbours && meet(i, j))
                    return true;
            }
        k = end;
    }
    return false;
}

// The lines where the terrain meets the grade surface. The terrain of the module's last such
// meeting is kept (packed, with a grid of its triangles) for the next one, which builds the
// grid again only when the terrain it is handed differs: a designer's edits of a grading object
// over one terrain compute again and again, each with a new copy of that terrain. A meeting
// while another holds the kept terrain (another thread) goes without it.
int meetTerrain(const VdGeSurface& terrain, const VdGeSurface& grade, AcArray<AcGePolyline3d*>& result)
{
    static std::mutex keeping;
    static VdMtSurfaceMeeting kept;
    // try_to_lock does not wait: a second thread computes without the kept terrain instead of
    // standing still. The lock lasts until the function returns, so kept is not touched by two
    // meetings at once.
    const std::unique_lock<std::mutex> lock(keeping, std::try_to_lock);
    if (!lock.owns_lock())
        return VdMt3dGrade::vdutSurfaceIntersectWithSurface(terrain, grade, result);
    return VdMt3dGrade::vdutSurfaceIntersectWithSurface(terrain, grade, result, kept);
}

// Opens a closed plan polyline by appending its first vertex at its end.
void openClosed(AcDbPolyline& plan)
{
    if (!plan.isClosed())
        return;
    // The former closing segment keeps its shape if it is an arc, because its bulge belongs to the
    // old last vertex, which is left as it is.
    AcGePoint2d first;
    plan.getPointAt(0, first);
    plan.setClosed(false);
    plan.addVertexAt(plan.numVerts(), first);
}
} // namespace vdDbGradeNewCalculate

using namespace vdDbGradeNewCalculate;

// A share is passed on as a negative percentage and a length as it stands, so one number carries
// both meanings: a stored share of 0.5 becomes -50.
double VdDbGradeNew::slopeLongValue() const
{
    return m_slopeLongLengthByPercent != 0 ? -100.0 * m_slopeLongPercent : m_slopeLongLength;
}

// Same convention as slopeLongValue: a negative result is a percentage, otherwise a length.
double VdDbGradeNew::slopeShortValue() const
{
    return m_slopeShortLengthByPercent != 0 ? -100.0 * m_slopeShortPercent : m_slopeShortLength;
}

// Triangulates between the outer line and the given lines in a temporary surface, then copies the
// outcome into plain arrays. Earlier contents of the output arrays are replaced, not extended. The
// input lines are only read and stay with the caller.
int VdDbGradeNew::createGradeSurface(const AcGePolyline3d* outer, const AcArray<AcGePolyline3d*>& lines,
                                     AcGePoint3dArray& points, AcGeIntArray& index1, AcGeIntArray& index2,
                                     AcGeIntArray& index3, AcGeVoidPointerArray& polygons) const
{
    VdGeSurface surface(L"TEMP");
    AcArray<AcGePolyline3d*> outlines;
    VdMt3dGrade::vdutCreateSurfaceFromPolylines(outer, lines, surface, outlines, 1e-5);
    // The list owns its old outlines, so they are deleted before the length is reset; the new
    // outlines pass into its ownership right after.
    for (void* p : polygons)
        delete static_cast<AcGePolyline3d*>(p);
    polygons.setLogicalLength(0);
    for (AcGePolyline3d* p : outlines)
        polygons.append(p);
    points.setLogicalLength(0);
    index1.setLogicalLength(0);
    index2.setLogicalLength(0);
    index3.setLogicalLength(0);
    const VdGeSurfacePoints& sp = surface.GetSurfacePoints();
    for (int i = 0; i < sp.GetCount(); ++i)
        points.append(AcGePoint3d(sp[i].x(), sp[i].y(), sp[i].z()));
    const VdGeSurfaceFaces& sf = surface.GetSurfaceFaces();
    for (int i = 0; i < sf.GetCount(); ++i)
    {
        // The three index arrays run in parallel: face i has its corners at points[index1[i]],
        // points[index2[i]] and points[index3[i]]. They must be filled and cleared together.
        index1.append(sf[i].GetIndex(0));
        index2.append(sf[i].GetIndex(1));
        index3.append(sf[i].GetIndex(2));
    }
    return 1;
}

// Joins the daylight lines and the stretches of the base line between them into one outline. Lines
// are put in the direction and order of the base parameter first, then the base vertices in the
// gaps are filled in. Returns 0 and appends nothing when there is no line with points; otherwise
// one new polyline goes to the list.
int VdDbGradeNew::getBoundaries(const VdDb3dPolyline& base, const AcArray<AcGePolyline3d*>& daylights,
                                AcGeVoidPointerArray& boundaries) const
{
    if (daylights.isEmpty())
        return 0;
    auto vertexPoint = [&base](int i)
    {
        AcGePoint3d p = base.positionAt(i);
        p.z = base.elevationAtPoint(p);
        return p;
    };
    if (m_footprint.isClosed())
    {
        // calculate sets m_clockWise to 1 for a clockwise ring and to 2 for a counter-clockwise
        // one. For these two pairings with the side, the footprint itself is the outline and the
        // daylight lines are not used.
        if ((m_clockWise == 1 && m_gradeSide == 1) || (m_clockWise == 2 && m_gradeSide == 0))
        {
            AcGePoint3dArray points;
            for (int i = 0; i < base.numVerts(); ++i)
                points.append(vertexPoint(i));
            boundaries.append(new AcGePolyline3d(points));
            return 1;
        }
        if (daylights.length() == 1)
        {
            // A copy is stored because the daylight line already has an owner, and two lists
            // deleting one pointer would fail.
            boundaries.append(new AcGePolyline3d(*daylights[0]));
            return 1;
        }
    }
    // The parameter of the projection of a point onto the base line (0 when it fails).
    auto paramOf = [&base](const AcGePoint3d& p)
    {
        AcGePoint3d onBase;
        double param = 0.0;
        if (base.getClosestPointTo(AcGePoint3d(p.x, p.y, 0.0), onBase) == Acad::eOk)
            base.getParamAtPoint(onBase, param);
        return param;
    };
    // Work is done on copies of the points: a line may have to be reversed here, while the stored
    // daylight line keeps its own direction.
    std::vector<std::vector<AcGePoint3d>> copies;
    for (const AcGePolyline3d* d : daylights)
    {
        std::vector<AcGePoint3d> c;
        for (int i = 0; i < d->numFitPoints(); ++i)
            c.push_back(d->fitPointAt(i));
        if (c.empty())
            continue;
        bool reverse = false;
        // On an open base a line runs the right way when its end projects further along than its
        // start. Equal parameters count as the wrong way and are reversed.
        if (!m_footprint.isClosed())
            reverse = !(paramOf(c.back()) > paramOf(c.front()));
        else
        {
            // On a closed base one fall of the parameter is normal, since a line may pass the
            // start vertex. Parameters 2.5, 3.5, 0.5, 1.5 fall once and stay; the same line
            // backwards, 1.5, 0.5, 3.5, 2.5, falls twice and is reversed.
            int decreases = 0;
            for (std::size_t i = 1; i < c.size(); ++i)
                if (paramOf(c[i]) < paramOf(c[i - 1]))
                    ++decreases;
            reverse = decreases > 1;
        }
        if (reverse)
            std::reverse(c.begin(), c.end());
        copies.push_back(std::move(c));
    }
    if (copies.empty())
        return 0;
    for (std::size_t i = 0; i < copies.size(); ++i) // exchange sort by the first point's param
        for (std::size_t j = i + 1; j < copies.size(); ++j)
            if (paramOf(copies[j].front()) < paramOf(copies[i].front()))
                std::swap(copies[i], copies[j]);
    AcGePoint3dArray b;
    double last = 0.0;
    bool closeTail = true;
    if (m_footprint.isClosed())
    {
        // Detects a last line that runs on past the start vertex. With lines from 1.2 to 2.4 and
        // from 3.5 to 0.6, e is 0.6 and lies before 1.2: collecting then starts after 0.6 and no
        // tail is added, because the last line already covers that stretch.
        const double e = paramOf(copies.back().back());
        if (e > 0.0 && e <= paramOf(copies.front().front()))
        {
            last = e;
            closeTail = false;
        }
    }
    for (const auto& c : copies)
    {
        // The base vertices strictly after the previous line's end and up to this line's start are
        // put between them. With last 2.4 and s 4.7 these are vertices 3 and 4. When both lie on
        // the same segment no vertex is needed.
        const double s = paramOf(c.front());
        if (std::floor(last) != std::floor(s))
            for (int v = static_cast<int>(std::floor(last)) + 1; v <= static_cast<int>(std::floor(s)); ++v)
                if (v < base.numVerts())
                    b.append(vertexPoint(v));
        for (const AcGePoint3d& p : c)
            b.append(p);
        last = paramOf(c.back());
    }
    // The tail stops one short of the last vertex; on an open base the way back below begins with
    // that vertex.
    if (closeTail)
        for (int v = static_cast<int>(std::floor(last)) + 1; v <= base.numVerts() - 2; ++v)
            b.append(vertexPoint(v));
    // An open footprint has to be closed by hand: the outline goes out along the daylight lines
    // and returns along the whole base from its end to its start.
    if (!m_footprint.isClosed())
        for (int v = base.numVerts() - 1; v >= 0; --v)
            b.append(vertexPoint(v));
    boundaries.append(new AcGePolyline3d(b));
    return 1;
}

// Draws the slope strokes between one daylight line and the stretch of footprint that belongs to
// it. That stretch becomes the top edge and the daylight line the bottom edge for
// VdMtSlope::calculate. The new segments go to strokes, which owns them. A return of 0 means no
// matching stretch was found and strokes is unchanged.
int VdDbGradeNew::getShadingForPart(const VdDb3dPolyline& section, const AcGePolyline3d* daylight,
                                    AcGeVoidPointerArray& strokes, int kind) const
{
    if (daylight == nullptr || daylight->numFitPoints() < 2)
        return 0;
    const AcDbPolyline* footPlan = m_footprint.polyline();
    AcGePoint3d a = daylight->fitPointAt(0), b = daylight->fitPointAt(daylight->numFitPoints() - 1);
    std::unique_ptr<AcDbPolyline> top;
    const bool closedDaylight = a.isEqualTo(b);
    // A closed daylight line goes round the whole footprint, so there is no stretch to cut out:
    // the full plan serves as the top edge, opened at its first vertex.
    if (closedDaylight)
    {
        top = std::make_unique<AcDbPolyline>();
        top->copyFrom(footPlan);
        openClosed(*top);
    }
    else
    {
        double pa = 0.0, pb = 0.0;
        AcGePoint3d sa, sb;
        // The ends are projected in two steps, first onto the sampled section, whose parameters
        // give their order, and then onto the true footprint, where arcs are not replaced by
        // chords.
        if (section.getClosestPointTo(AcGePoint3d(a.x, a.y, 0.0), sa) != Acad::eOk ||
            section.getClosestPointTo(AcGePoint3d(b.x, b.y, 0.0), sb) != Acad::eOk ||
            section.getParamAtPoint(sa, pa) != Acad::eOk || section.getParamAtPoint(sb, pb) != Acad::eOk)
            return 0;
        AcGePoint3d fa, fb;
        if (m_footprint.getClosestPointTo(AcGePoint3d(sa.x, sa.y, 0.0), fa) != Acad::eOk ||
            m_footprint.getClosestPointTo(AcGePoint3d(sb.x, sb.y, 0.0), fb) != Acad::eOk)
            return 0;
        fa.z = m_footprint.elevationAtPoint(fa);
        fb.z = m_footprint.elevationAtPoint(fb);
        // After this, a is the end that comes first along the section.
        if (pb < pa)
            std::swap(fa, fb);
        a = fa;
        b = fb;
        auto splitParam = [&](const AcGePoint3d& p, double& param)
        {
            // The start of a closed footprint is both parameter 0 and the end parameter. It is
            // fixed at 0 so that the split sees one value for it.
            if (m_footprint.isClosed() && AcGePoint2d(p.x, p.y).isEqualTo(m_footprint.positionAt(0).convert2d(AcGePlane::kXYPlane)))
            {
                param = 0.0;
                return true;
            }
            return footPlan->getParamAtPoint(AcGePoint3d(p.x, p.y, footPlan->elevation()), param) == Acad::eOk;
        };
        double qa = 0.0, qb = 0.0;
        if (!splitParam(a, qa) || !splitParam(b, qb))
            return 0;
        // The number of pieces tells which one is wanted. One piece is the whole line. Three come
        // from an open footprint split at two inner points: split at 1.2 and 3.7 with an end of 5,
        // the second piece, 1.2 to 3.7, lies between them. Two pieces leave the choice open, as on
        // a closed ring, where either way round joins the two points.
        std::vector<std::unique_ptr<AcDbPolyline>> pieces = splitPlan(*footPlan, {qa, qb});
        if (pieces.size() == 1)
            top = std::move(pieces[0]);
        else if (pieces.size() == 3)
            top = std::move(pieces[1]);
        else if (pieces.size() == 2)
        {
            // To choose between two pieces, a point near the middle of the daylight line is
            // projected onto the footprint, and the piece holding that projection wins. A line of
            // two points has no inner point, so the halfway point is computed.
            const int n = daylight->numFitPoints();
            AcGePoint3d middle = daylight->fitPointAt(n > 2 ? n / 2 : 0);
            if (n <= 2)
                middle = daylight->fitPointAt(0) + (daylight->fitPointAt(1) - daylight->fitPointAt(0)) * 0.5;
            AcGePoint3d onFoot;
            if (m_footprint.getClosestPointTo(AcGePoint3d(middle.x, middle.y, 0.0), onFoot) != Acad::eOk)
                return 0;
            const AcGePoint3d probe(onFoot.x, onFoot.y, footPlan->elevation());
            for (auto& piece : pieces)
            {
                AcGePoint3d near;
                // The probe lies on the footprint and therefore on one of its pieces; 1e-6 covers
                // rounding. If it falls on the split point both pieces qualify and the first is
                // taken.
                if (piece->getClosestPointTo(probe, near) == Acad::eOk && near.distanceTo(probe) <= 1e-6)
                {
                    top = std::move(piece);
                    break;
                }
            }
            if (!top)
                return 0;
        }
        else
            return 0;
    }
    // The bottom edge: the daylight line in plan, opened when closed, its ends put at a and b
    // when it crosses the footprint.
    VdDb3dPolyline bottom3d(1.0, 0.0);
    convertGeToDbPolyline(daylight, bottom3d);
    if (bottom3d.isClosed() && bottom3d.numVerts() > 0)
    {
        const AcGePoint3d first = bottom3d.positionAt(0);
        bottom3d.setClosed(0);
        bottom3d.addVertexAt(bottom3d.numVerts(), first, 0.0);
    }
    AcGePoint3dArray crossings;
    bottom3d.polyline()->intersectWith(footPlan, AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
    AcDbPolyline bottom;
    bottom.copyFrom(bottom3d.polyline());
    // A closed daylight line is left out because a and b are then still its own ends and not
    // points on the footprint.
    if (!crossings.isEmpty() && bottom.numVerts() >= 2 && !closedDaylight)
    {
        bottom.setPointAt(0, AcGePoint2d(a.x, a.y));
        bottom.setPointAt(bottom.numVerts() - 1, AcGePoint2d(b.x, b.y));
    }
    // This changes nothing when the piece is already open, and makes sure that a closed copy does
    // not reach the slope routine.
    openClosed(*top);
    AcGeVoidPointerArray longs, shorts, regions;
    int edgeFlag = 0;
    const AcGeIntArray flags;
    VdMtSlope::calculate(top.get(), &bottom, m_slopeShadingStep, longs, shorts, regions, edgeFlag, flags, kind,
                         slopeLongValue(), 1, slopeShortValue(), 1, 0, 1.0, 0);
    // Long and short strokes end up in one list. The lines made by the slope routine belong to
    // this method, so each is turned into a plain segment and deleted.
    for (AcGeVoidPointerArray* list : {&longs, &shorts})
        for (void* p : *list)
        {
            const auto* line = static_cast<AcDbLine*>(p);
            strokes.append(new AcGeLineSeg3d(line->startPoint(), line->endPoint()));
            delete line;
        }
    // The regions are not used for shading, but they were allocated for this call and have to be
    // released here.
    for (void* p : regions)
        delete static_cast<AcDbPolyline*>(p);
    return 1;
}

// Splits a line at the given points and sorts the pieces by their height against the footprint.
// The new polylines belong to the caller's lists. On 0 nothing has been added to either list,
// because the failures come before the first append.
int VdDbGradeNew::getPartOfPolyline(const VdDb3dPolyline& polyline, const AcGePoint3dArray& points,
                                    AcArray<AcGePolyline3d*>& above, AcArray<AcGePolyline3d*>& below) const
{
    const AcDbPolyline* plan = polyline.polyline();
    std::vector<double> params;
    for (const AcGePoint3d& p : points)
    {
        // As in getShadingForPart, the start of a closed line gets parameter 0 directly, so it
        // cannot come back as the end parameter.
        if (polyline.isClosed() && AcGePoint2d(p.x, p.y).isEqualTo(polyline.positionAt(0).convert2d(AcGePlane::kXYPlane)))
        {
            params.push_back(0.0);
            continue;
        }
        double param = 0.0;
        if (plan->getParamAtPoint(AcGePoint3d(p.x, p.y, plan->elevation()), param) != Acad::eOk)
            return 0;
        params.push_back(param);
    }
    std::vector<std::unique_ptr<AcDbPolyline>> pieces = splitPlan(*plan, params);
    if (pieces.empty())
        return 0;
    for (const auto& piece : pieces)
    {
        // The pieces come from the flat plan and carry no heights of their own, so each vertex
        // takes its z from the original line.
        AcGePoint3dArray vertices;
        for (unsigned i = 0; i < piece->numVerts(); ++i)
        {
            AcGePoint3d v;
            piece->getPointAt(i, v);
            v.z = polyline.elevationAtPoint(v);
            vertices.append(v);
        }
        // AcGePolyline3d has no closed flag here; closure is shown by repeating the first point,
        // which is also what isClosedLine tests.
        if (piece->isClosed() && !vertices.isEmpty())
            vertices.append(vertices[0]);
        // A piece is judged at the middle of its length. At its ends it touches the footprint in
        // plan, and there the two heights would be too close to tell the sides apart.
        double end = 0.0, length = 0.0;
        piece->getEndParam(end);
        piece->getDistAtParam(end, length);
        AcGePoint3d middle;
        piece->getPointAtDist(0.5 * length, middle);
        const double z = polyline.elevationAtPoint(middle);
        AcGePoint3d onFoot;
        // Stands in for the footprint height when the projection fails. A piece at exactly the
        // footprint's height counts as below.
        double footZ = 0.0;
        if (m_footprint.getClosestPointTo(AcGePoint3d(middle.x, middle.y, 0.0), onFoot) == Acad::eOk)
            footZ = m_footprint.elevationAtPoint(onFoot);
        (z > footZ ? above : below).append(new AcGePolyline3d(vertices));
    }
    return 1;
}

// Runs both stages and leaves the outcome in the members. Old results are cleared first and
// m_lastExit starts as kCompleted; an early return sets it to its reason. Nothing is rolled back
// on such a return, so a fill side finished before the cut side fails stays stored.
void VdDbGradeNew::calculate()
{
    assertReadEnabled();
    clearData();
    m_lastExit = kCompleted;
    VdGeSurface target(L"Поверхность1");
    VdGeSurface grade(L"GRADE_SURFACE");
    // With no grading implementation installed the target surface stays empty.
    if (VdMtGrade* mathematics = vdsfGetMathematicsGrade())
        mathematics->getSurfaceByName(m_targetSurfaceName, target);
    // A slope value is horizontal run per unit of height, and it is used both as a factor and as a
    // divisor: zero would make the divisions below meaningless. With 1.5, a height of 2 gives a
    // run of 3.
    if (m_fillSlopeValue == 0.0 || m_cutSlopeValue == 0.0 || m_stepArc == 0.0 || m_stepLine == 0.0)
    {
        m_lastExit = kZeroSlopeOrStep;
        return;
    }
    // Numbers that are not finite (a record read from elsewhere, a setter without checks) and
    // coordinates far out would run through the computation into surfaces of no meaning.
    bool finite = true;
    for (const double v : {m_fillSlopeValue, m_cutSlopeValue, m_stepArc, m_stepLine, m_targetElevation,
                           m_targetDistance, m_cutDeltaElevation, m_fillDeltaElevation})
        finite = finite && std::isfinite(v);
    // The comparisons are written so that NaN fails them, since it is not less than or equal to
    // anything. That way coordinates need no separate test for being finite.
    for (int i = 0; finite && i < m_footprint.numVerts(); ++i)
    {
        const AcGePoint3d p = m_footprint.positionAt(i);
        double bulge = 0.0;
        m_footprint.getBulgeAt(i, bulge);
        finite = std::fabs(p.x) <= kCoordinateLimit && std::fabs(p.y) <= kCoordinateLimit &&
                 std::fabs(p.z) <= kCoordinateLimit && std::isfinite(bulge);
    }
    if (!finite)
    {
        m_lastExit = kNotFinite;
        return;
    }
    const double fillSlope = m_fillSlopeValue, cutSlope = m_cutSlopeValue;
    const double E = m_targetElevation;
    const bool absolute = m_gradeTarget == kTargetElevation && m_targetElevationType != kRelativeHeight;
    const bool contourLine = m_gradeTarget == kTargetContour && m_contourOutMode == 1;
    const bool contourLinked = !m_contourId.isNull();
    // Slopes end at the contour (mode 0) along the samples for the contour target, and at
    // corners wherever a contour is linked.
    const bool contourSamples = m_gradeTarget == kTargetContour && m_contourOutMode == 0 && contourLinked;
    const bool contourCorners = m_contourOutMode == 0 && contourLinked;
    bool levelLine = false;
    // Each target is reduced to the same pair of values: a height for the cut side, a height for
    // the fill side, or kSideOff. The sampling below works from these members and not from the
    // target's own settings.
    switch (m_gradeTarget)
    {
    case kTargetSurface:
        // Lengthening by half carries the trial slope further out before it is cut by the terrain:
        // 10 becomes 15. The member itself is changed, so restoreExtents has to undo it.
        if (m_cutDeltaElevation != kSideOff)
            m_cutDeltaElevation *= 1.5;
        if (m_fillDeltaElevation != kSideOff)
            m_fillDeltaElevation *= 1.5;
        break;
    case kTargetElevation:
        if (absolute)
        {
            // Against a fixed elevation the height differs from sample to sample, so no constant
            // height fits. Both sides are switched off and one level line replaces them; it is
            // divided into cut and fill in the second stage.
            m_cutDeltaElevation = m_fillDeltaElevation = kSideOff;
            levelLine = true;
        }
        else if (E > 0.0)
        {
            m_cutDeltaElevation = E;
            m_fillDeltaElevation = kSideOff;
        }
        else if (E < 0.0)
        {
            // The sign of a relative height picks the side and the stored height is positive: E =
            // -2 gives a fill of 2.
            m_cutDeltaElevation = kSideOff;
            m_fillDeltaElevation = -E;
        }
        else
        {
            m_lastExit = kZeroHeight;
            return;
        }
        break;
    case kTargetDistance:
        if (m_targetDistanceType == kDistanceCut)
        {
            // The distance is turned into a height and back into a run later: 6 at a slope of 1.5
            // gives a height of 4, and 4 * 1.5 brings back 6.
            m_cutDeltaElevation = m_targetDistance / cutSlope;
            m_fillDeltaElevation = kSideOff;
        }
        else
        {
            m_cutDeltaElevation = kSideOff;
            m_fillDeltaElevation = m_targetDistance / fillSlope;
        }
        break;
    case kTargetContour:
        if (m_contourOutMode == 0)
        {
            if (m_contourOutGradeType == 0)
            {
                // The 1.0 mainly switches the side on. With a linked contour the real height of a
                // sample follows from the measured run to that contour.
                m_cutDeltaElevation = 1.0;
                m_fillDeltaElevation = kSideOff;
            }
            else
            {
                m_cutDeltaElevation = kSideOff;
                m_fillDeltaElevation = 1.0;
            }
        }
        else if (m_contourOutMode == 1)
        {
            m_cutDeltaElevation = m_fillDeltaElevation = kSideOff;
            levelLine = true;
        }
        break;
    default:
        break;
    }
    // Read after the switch, since the switch decides which sides are on. The fill and cut lines,
    // the samples and the corners depend on these two flags.
    const bool cutOn = m_cutDeltaElevation != kSideOff, fillOn = m_fillDeltaElevation != kSideOff;
    // Must run once, after the sampling has read the lengthened heights. A new return placed
    // between the switch and this call would leave them enlarged, and the next computation would
    // enlarge them again.
    auto restoreExtents = [&]()
    {
        if (m_gradeTarget == kTargetSurface)
        {
            if (m_cutDeltaElevation != kSideOff)
                m_cutDeltaElevation /= 1.5;
            if (m_fillDeltaElevation != kSideOff)
                m_fillDeltaElevation /= 1.5;
        }
    };
    // The loop removal and the boundary read the footprint's turning.
    const int n = m_footprint.numVerts();
    const bool closed = m_footprint.isClosed();
    if (closed && n >= 3)
    {
        double area2 = 0.0;
        for (int i = 0; i < n; ++i)
        {
            // The doubled area by the shoelace sum. The modulo joins the last vertex to the first.
            const AcGePoint3d p = m_footprint.positionAt(i), q = m_footprint.positionAt((i + 1) % n);
            double bulge = 0.0;
            m_footprint.getBulgeAt(i, bulge);
            const double chord = std::hypot(q.x - p.x, q.y - p.y);
            // The area between an arc and its chord, signed with the bulge.
            const double theta = 4.0 * std::atan(bulge);
            // Check with a half circle: bulge 1 gives theta = pi, a chord of 2 gives r = 1, and
            // the segment area is 0.5 * pi, about 1.571. Straight segments skip the division,
            // where the sine would be 0.
            const double r = bulge != 0.0 ? chord / (2.0 * std::sin(std::fabs(theta) / 2.0)) : 0.0;
            const double segment = bulge != 0.0 ? 0.5 * r * r * (std::fabs(theta) - std::sin(std::fabs(theta))) : 0.0;
            area2 += p.x * q.y - q.x * p.y + (bulge > 0.0 ? 2.0 * segment : -2.0 * segment);
        }
        // A negative area means clockwise: 1 for clockwise, 2 for counter-clockwise. An open
        // footprint does not set the value.
        m_clockWise = area2 < 0.0 ? 1 : 2;
    }

    Work w;
    std::vector<std::pair<double, AcGePoint3d>> hits; // contour parameter, point (mode 1)
    // The contour hit of the ray from p along the unit direction, at the contour's elevation
    // there, kept when the contour gives its parameter.
    auto addContourHit = [&](const AcGePoint3d& p, const AcGeVector2d& ray)
    {
        AcGePoint3d hit;
        if (getContourProjectionByDirect(p, AcGeVector3d(ray.x, ray.y, 0.0), hit) != 1)
            return;
        hit.z = m_contour.elevationAtPoint(hit);
        double param = 0.0;
        AcGePoint3d onContour;
        if (m_contour.getClosestPointTo(AcGePoint3d(hit.x, hit.y, 0.0), onContour) == Acad::eOk &&
            m_contour.getParamAtPoint(onContour, param) == Acad::eOk)
            hits.emplace_back(param, hit);
    };
    // The plan distance from p to the contour along the unit direction; false without a hit.
    auto contourRun = [&](const AcGePoint3d& p, const AcGeVector2d& ray, double& run)
    {
        AcGePoint3d hit;
        if (getContourProjectionByDirect(p, AcGeVector3d(ray.x, ray.y, 0.0), hit) != 1)
            return false;
        run = std::hypot(hit.x - p.x, hit.y - p.y);
        return true;
    };
    if (fillOn)
        w.fill = std::make_unique<VdDb3dPolyline>(1.0, 0.0);
    if (cutOn)
        w.cut = std::make_unique<VdDb3dPolyline>(1.0, 0.0);
    if (levelLine)
        w.level = std::make_unique<VdDb3dPolyline>(1.0, 0.0);
    m_footprint.setApproximate(m_stepLine, m_stepArc);
    // A closed footprint has one segment more than an open one with the same vertices, the one
    // back to the start.
    const int segments = closed ? n : n - 1;
    const bool right = m_gradeSide == kRightOrInward;

    // A corner between the previous offset and the normal b at the footprint point p.
    auto fillCorner = [&](const AcGeVector2d& b, const AcGePoint3d& p, int solving)
    {
        // Fill and cut offsets point the same way and differ only in length, so either can supply
        // the direction. For the level line the direction is kept in prevLevel.
        const AcGeVector2d a = (absolute || contourLine) ? w.prevLevel : (fillOn ? w.prevFill : w.prevCut);
        // An offset of no length has no direction to turn from, as at a point lying exactly at the
        // target elevation. Other solving values than 0 and 2 add no points.
        if (a.length() == 0.0 || b.length() == 0.0 || (solving != 0 && solving != 2))
            return;
        // Rounding can push the product of two unit vectors slightly past 1, where acos returns
        // NaN; the clamp prevents that.
        const double theta = std::acos(std::clamp(a.normal().dotProduct(b.normal()), -1.0, 1.0));
        const int s = directionRound(a, b);
        // Solving 0 gives one miter ray along the bisector, longer by 1 / cos(theta / 2): at a 90
        // degree turn an offset of 3 becomes about 4.243. Solving 2 gives a fan of eleven rays of
        // equal length, 7.5 degrees apart at the same turn. The two outer directions are missing
        // from the fan because the samples on either side supply them.
        std::vector<std::pair<AcGeVector2d, double>> rays; // unit ray, length factor
        if (solving == 0)
        {
            if (std::cos(theta / 2.0) < 1e-9)
                return; // a turn back has no miter point
            rays.emplace_back(a.normal().rotateBy(s * theta / 2.0), 1.0 / std::cos(theta / 2.0));
        }
        else
            for (int k = 1; k <= 11; ++k)
                rays.emplace_back(a.normal().rotateBy(k * s * theta / 12.0), 1.0);
        for (const auto& [ray, factor] : rays)
        {
            // Both normals leave from the same footprint point, so the previous offset length is
            // right for the whole corner and the height is E throughout.
            if (absolute)
            {
                append(*w.level, at(p, ray * (w.prevLevel.length() * factor), E));
                continue;
            }
            if (contourLine)
            {
                addContourHit(p, ray);
                continue;
            }
            if (contourCorners)
            {
                double run = 0.0;
                if (!contourRun(p, ray, run))
                    continue; // no far point where the ray meets no contour
                if (m_contourOutGradeType == 0)
                {
                    // The height follows from the measured run: 3 at a slope of 1.5 lies 2 above
                    // the footprint point. The length factor is not needed, since the ray ends at
                    // the contour.
                    if (cutOn)
                        append(*w.cut, at(p, ray * run, p.z + run / cutSlope));
                }
                else if (fillOn)
                    append(*w.fill, at(p, ray * run, p.z - run / fillSlope));
                continue;
            }
            // Only the plan distance is stretched by the factor; the height stays that of the
            // neighbouring samples, so the outer edge does not dip or rise at the corner.
            if (fillOn)
                append(*w.fill, at(p, ray * (w.prevFill.length() * factor), p.z - m_fillDeltaElevation));
            if (cutOn)
                append(*w.cut, at(p, ray * (w.prevCut.length() * factor), p.z + m_cutDeltaElevation));
        }
    };

    // Declared outside the loops because the last sample of a segment has no next point to aim at
    // and keeps the normal found before it.
    AcGeVector2d normal(0, 0);
    for (int i = 0; i < segments; ++i)
    {
        double bulge = 0.0;
        if (m_footprint.getBulgeAt(i, bulge) != Acad::eOk)
            continue;
        AcGePoint2d s0, s1;
        if (bulge == 0.0)
        {
            AcGeLineSeg2d seg;
            if (m_footprint.getLineSegAt(i, seg) != Acad::eOk)
                continue;
            s0 = seg.startPoint();
            s1 = seg.endPoint();
        }
        else
        {
            AcGeCircArc2d arc;
            if (m_footprint.getArcSegAt(i, arc) != Acad::eOk)
                continue;
            s0 = arc.startPoint();
            s1 = arc.endPoint();
        }
        // Segments without length are skipped: they have no direction, and the linear heights and
        // parameters below would divide by a length of 0.
        if (s0.isEqualTo(s1))
            continue;
        double d0 = 0.0, d1 = 0.0;
        if (m_footprint.getDistAtParam(i, d0) != Acad::eOk || m_footprint.getDistAtParam(i + 1.0, d1) != Acad::eOk)
            continue;
        const double len = d1 - d0;
        if (len <= 1e-10)
            continue;
        // The step clamped as the footprint's approximation clamps it: a stored step of 1e-9
        // cannot ask for 10^12 samples.
        const double step = std::clamp(std::fabs(bulge != 0.0 ? m_stepArc : m_stepLine), 0.1, 10000.0);
        // At most as many samples as a footprint's sampling ever makes.
        const double wanted = std::min(len / step, static_cast<double>(VdDb3dPolyline::kMaxSamplePoints));
        // The length is divided evenly, so the spacing is not below the step: 10 at a step of 3
        // gives 4 samples, 3.33 apart. There are at least two samples, which keeps count - 1 from
        // being 0.
        const int count = len > step ? static_cast<int>(wanted) + 1 : 2;
        std::vector<double> params;
        // Both ends of the segment are included, so an inner vertex is sampled twice, once with
        // the normal of either segment. That leaves the gap fillCorner closes.
        for (int k = 0; k < count; ++k)
            params.push_back(i + static_cast<double>(k) / (count - 1));
        if (absolute)
        {
            // A sample already at the elevation makes an extra one unnecessary, and a duplicate
            // there would add a segment of no length.
            bool near = false;
            for (double q : params)
                near = near || std::fabs(m_footprint.elevationAtParam(q) - E) <= 1e-10;
            const double zs = m_footprint.elevationAtParam(i), ze = m_footprint.elevationAtParam(i + 1.0);
            if (!near && ((zs < E && E < ze) || (zs > E && E > ze)) && std::fabs(zs - ze) > 1e-10)
            {
                // Where the footprint passes through the target elevation, cut changes to fill and
                // the offset is 0, so that point must be a sample. From 10 to 14 with E = 11, t is
                // 0.25, a quarter of the segment's length.
                const double t = (zs - E) / (zs - ze);
                double q = 0.0;
                if (m_footprint.getParamAtDist(d0 + t * len, q) == Acad::eOk)
                    for (std::size_t k = 1; k < params.size(); ++k)
                    {
                        // The new parameter goes between the two samples that lie on either side
                        // of E, which keeps the list in rising order.
                        const double za = m_footprint.elevationAtParam(params[k - 1]);
                        const double zb = m_footprint.elevationAtParam(params[k]);
                        if ((za < E && E < zb) || (za > E && E > zb))
                        {
                            params.insert(params.begin() + static_cast<long>(k), q);
                            break;
                        }
                    }
            }
        }
        std::vector<AcGePoint3d> samples;
        for (double q : params)
        {
            AcGePoint3d p;
            m_footprint.getPointAtParam(q, p);
            p.z = m_footprint.elevationAtParam(q);
            samples.push_back(p);
        }
        for (std::size_t j = 0; j < samples.size(); ++j)
        {
            if (j + 1 < samples.size())
            {
                AcGeVector2d d(samples[j + 1].x - samples[j].x, samples[j + 1].y - samples[j].y);
                if (d.length() > 0.0)
                {
                    d.normalize();
                    // Heading along +x, the right side is (0, -1) and the left side (0, 1). The
                    // vector has length 1, so multiplying it by a run gives the offset directly.
                    normal = right ? AcGeVector2d(d.y, -d.x) : AcGeVector2d(-d.y, d.x);
                }
            }
            // Stays zero if the first segment was skipped; fillCorner then does nothing with it.
            if (i == 0 && j == 0)
                w.firstNormal = normal;
            AcGePoint3d p = samples[j];
            // The closing sample is read at parameter 0 instead of the end parameter, so the ring
            // ends in exactly the point it began with.
            if (closed && i == segments - 1 && j + 1 == samples.size())
            {
                m_footprint.getPointAtParam(0.0, p);
                p.z = m_footprint.elevationAtParam(0.0);
            }
            append(w.inner, p);
            // This has to come before the sample's own offset is stored: the previous offsets
            // still belong to the segment just finished, and the corner is turned from them to the
            // new normal.
            if (i > 0 && j == 0 && i < m_cornerSolving.length() && m_cornerSolving[i].cornerType == 2)
                fillCorner(normal, p, m_cornerSolving[i].solving);
            if (absolute)
            {
                // The offset grows with the height difference: a point at 10 with E = 12 and a cut
                // slope of 1.5 gets 3. Points above E use the fill slope, the others the cut
                // slope.
                const double h = std::fabs(E - p.z);
                const AcGeVector2d offset = normal * (h * (p.z > E ? fillSlope : cutSlope));
                append(*w.level, at(p, offset, E));
                w.prevLevel = offset;
                continue;
            }
            if (contourLine)
            {
                addContourHit(p, normal);
                // Only the direction matters here, as the distance is found by the ray to the
                // contour; a unit normal is enough for fillCorner.
                w.prevLevel = normal;
                continue;
            }
            // For a side that is off these numbers derive from kSideOff and mean nothing. They are
            // harmless only as long as the appends below stay behind fillOn and cutOn.
            double fillRun = m_fillDeltaElevation * fillSlope, cutRun = m_cutDeltaElevation * cutSlope;
            double fillZ = p.z - m_fillDeltaElevation, cutZ = p.z + m_cutDeltaElevation;
            if (contourSamples)
            {
                double run = 0.0;
                // The footprint sample has already gone into the inner line, so the inner and the
                // offset line may differ in their number of points. Nothing later may pair them by
                // index.
                if (!contourRun(p, normal, run))
                    continue; // no far point where the normal meets no contour
                fillRun = cutRun = run;
                fillZ = p.z - run / fillSlope;
                cutZ = p.z + run / cutSlope;
            }
            w.prevFill = normal * fillRun;
            w.prevCut = normal * cutRun;
            if (fillOn)
                append(*w.fill, at(p, w.prevFill, fillZ));
            if (cutOn)
                append(*w.cut, at(p, w.prevCut, cutZ));
        }
        // The corner at vertex 0 can be filled only now, when the offset of the last segment is
        // known. It turns from there to the very first normal.
        if (closed && i == n - 1 && !m_cornerSolving.isEmpty() && m_cornerSolving[0].cornerType == 2)
        {
            AcGePoint3d start;
            m_footprint.getPointAtParam(0.0, start);
            start.z = m_footprint.elevationAtParam(0.0);
            fillCorner(w.firstNormal, start, m_cornerSolving[0].solving);
        }
    }
    if (contourLine && hits.size() > 1)
    {
        // Ordered by the contour parameter: each position takes every later smaller one.
        for (std::size_t i = 0; i < hits.size(); ++i)
            for (std::size_t j = i + 1; j < hits.size(); ++j)
                if (hits[j].first < hits[i].first)
                    std::swap(hits[i], hits[j]);
        // The level line is first built here in contour mode. Rays at corners and along segments
        // can hit the contour out of order, so they are collected and sorted before a line is made
        // of them.
        for (const auto& hit : hits)
            append(*w.level, hit.second);
    }
    // From here on the members hold the user's heights again; the working lines already contain
    // the enlarged ones.
    restoreExtents();
    if (closed)
    {
        // The level line is closed along with the footprint only for a fixed elevation. In contour
        // mode it follows the contour, whose own closure decides below.
        for (VdDb3dPolyline* line : {w.fill.get(), w.cut.get(), absolute ? w.level.get() : nullptr, &w.inner})
            if (line != nullptr)
                line->setClosed(1);
    }
    else if (n > 0)
    {
        AcGePoint3d last = m_footprint.positionAt(n - 1);
        append(w.inner, last);
    }
    if (contourLine && m_contour.isClosed() && w.level->numVerts() > 0)
        append(*w.level, w.level->positionAt(0));

    // ---- Second stage ----
    // Fewer than two samples, or a working line without points: no native call.
    if (w.inner.numVerts() < 2 || (w.fill && w.fill->numVerts() < 2) || (w.cut && w.cut->numVerts() < 2) ||
        (w.level && w.level->numVerts() < 2))
    {
        m_lastExit = kTooFewSamples;
        return;
    }
    // A closed footprint that crosses itself has no inside and no outside: its slopes would run
    // both ways across each other. Its samples (arcs followed) are checked.
    if (closed)
    {
        std::vector<AcGePoint2d> ring;
        for (int i = 0; i < w.inner.numVerts(); ++i)
        {
            const AcGePoint3d p = w.inner.positionAt(i);
            ring.emplace_back(p.x, p.y);
        }
        if (crossesItself(std::move(ring)))
        {
            m_lastExit = kSelfCrossing;
            return;
        }
    }
    // Lent as a raw pointer to several lists below that do not delete it; it must live to the end
    // of the method.
    std::unique_ptr<AcGePolyline3d> innerGeo(convertDbToGePolyline(w.inner));
    OwnedLines allLines; // lines not owned here are listed in `bounding`
    // Borrowed pointers for getBoundaries at the very end. Their owners are the daylight lists of
    // the object and allLines, so no line named here may be deleted before that call.
    AcArray<AcGePolyline3d*> bounding;

    // One side: kind 2 fill, -2 cut.
    auto side = [&](VdDb3dPolyline& offsetLine, bool fillSide) -> bool
    {
        std::unique_ptr<AcGePolyline3d> geo(convertDbToGePolyline(offsetLine));
        // Offsets at inner corners overlap and form loops, and the triangulation needs a line
        // without them. The turning computed in the first stage is passed along for that.
        if (VdMt3dGrade::vdutRemoveLoops(*geo, m_clockWise) != 1)
        {
            m_lastExit = fillSide ? kFillLoops : kCutLoops;
            return false;
        }
        AcGeVoidPointerArray& daylights = fillSide ? m_fillDaylights : m_cutDaylights;
        AcGeVoidPointerArray& projections = fillSide ? m_fillProjections : m_cutProjections;
        Surface& surface = fillSide ? m_fillSurface : m_cutSurface;
        AcGeVoidPointerArray& polygons = fillSide ? m_fillPolygons : m_cutPolygons;
        const int kind = fillSide ? 2 : -2;
        if (m_gradeTarget == kTargetSurface)
        {
            AcArray<AcGePolyline3d*> pair;
            pair.append(innerGeo.get());
            pair.append(geo.get());
            if (VdMt3dGrade::vdutCreateSurfaceFromPolylines(pair, grade, -1, -1) != 1)
            {
                m_lastExit = fillSide ? kFillSlope : kCutSlope;
                return false;
            }
            OwnedLines found;
            // The daylight lines are found here: the slope between the footprint samples and the
            // offset line is cut with the terrain.
            if (meetTerrain(target, grade, found.items) != 1)
            {
                m_lastExit = fillSide ? kFillMeeting : kCutMeeting;
                return false;
            }
            // A single line is kept even if it is closed, since it may go all the way round. Among
            // several, closed ones are dropped, and if none remains the side fails with its own
            // exit.
            if (found.items.length() > 1)
            {
                AcArray<AcGePolyline3d*> open;
                for (AcGePolyline3d* line : found.items)
                {
                    if (isClosedLine(*line))
                        delete line;
                    else
                        open.append(line);
                }
                // The list is replaced by the survivors, so the lines just deleted are not deleted
                // again by its destructor.
                found.items = open;
                if (found.items.isEmpty())
                {
                    m_lastExit = fillSide ? kFillAllClosed : kCutAllClosed;
                    return false;
                }
            }
            for (AcGePolyline3d* line : found.items)
                bounding.append(line);
            createGradeSurface(innerGeo.get(), found.items, surface.points, surface.index[0], surface.index[1],
                               surface.index[2], polygons);
            // moveTo empties found, while the shading still needs the lines; this copy of the
            // pointers lets the loop run after ownership has passed to the daylight list.
            AcArray<AcGePolyline3d*> lines = found.items;
            found.moveTo(daylights);
            for (AcGePolyline3d* line : lines)
            {
                AcGeVoidPointerArray strokes;
                if (getShadingForPart(w.inner, line, strokes, kind) == 1)
                    projections.append(strokes);
            }
            return true;
        }
        AcGeVoidPointerArray strokes;
        // Without a terrain to meet, the offset line itself is the daylight line and serves for
        // strokes, surface and outline alike.
        if (getShadingForPart(w.inner, geo.get(), strokes, kind) == 1)
            projections.append(strokes);
        AcArray<AcGePolyline3d*> lines;
        lines.append(geo.get());
        bounding.append(geo.get());
        createGradeSurface(innerGeo.get(), lines, surface.points, surface.index[0], surface.index[1], surface.index[2],
                           polygons);
        // Released last, after the calls that use geo. The pointer in bounding stays valid because
        // the daylight list now holds the line.
        daylights.append(geo.release());
        return true;
    };
    if (w.fill && !side(*w.fill, true))
        return;
    w.fill.reset();
    if (w.cut && !side(*w.cut, false))
        return;
    w.cut.reset();

    if (absolute)
    {
        std::unique_ptr<AcGePolyline3d> levelGeo(convertDbToGePolyline(*w.level));
        if (VdMt3dGrade::vdutRemoveLoops(*levelGeo, m_clockWise) != 1)
        {
            m_lastExit = kLevelLoops;
            return;
        }
        w.level.reset();
        VdDb3dPolyline copy(1.0, 0.0);
        // Converted back after the loops are gone, because crossings and splits need the database
        // polyline and not the geometric one.
        convertGeToDbPolyline(levelGeo.get(), copy);
        AcGePoint3dArray crossings;
        // The level line crosses the footprint in plan where the offset is 0, which is where cut
        // and fill change places.
        m_footprint.intersectWith(&copy, AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
        OwnedLines cutPieces, fillPieces;
        if (crossings.isEmpty())
        {
            // Without a crossing the whole line lies on one side, so one comparison is enough: the
            // height at the middle of the samples against the nearest point of the level line. A
            // higher footprint means fill.
            AcGePoint3d p, q;
            w.inner.getPointAtParam((w.inner.numVerts() - 1) * 0.5, p);
            p.z = w.inner.elevationAtParam((w.inner.numVerts() - 1) * 0.5);
            copy.getClosestPointTo(AcGePoint3d(p.x, p.y, 0.0), q);
            q.z = copy.elevationAtPoint(q);
            (p.z > q.z ? fillPieces : cutPieces).items.append(new AcGePolyline3d(*levelGeo));
        }
        else
        {
            if (copy.numVerts() > 1 && copy.positionAt(0).isEqualTo(copy.positionAt(copy.numVerts() - 1)))
                copy.removeVertexAt(copy.numVerts() - 1);
            // The order of the two lists matters: pieces above the footprint are cut, pieces below
            // it are fill.
            if (getPartOfPolyline(copy, crossings, cutPieces.items, fillPieces.items) != 1)
            {
                m_lastExit = kLevelSplit;
                return;
            }
        }
        bounding.append(levelGeo.get());
        // The outline uses the undivided level line, while the pieces go to the daylight lists.
        // allLines keeps the whole line alive until getBoundaries has read it.
        allLines.items.append(levelGeo.release());
        for (AcGePolyline3d* line : cutPieces.items)
        {
            AcGeVoidPointerArray strokes;
            if (getShadingForPart(w.inner, line, strokes, -2) == 1)
                m_cutProjections.append(strokes);
        }
        for (AcGePolyline3d* line : fillPieces.items)
        {
            AcGeVoidPointerArray strokes;
            if (getShadingForPart(w.inner, line, strokes, 2) == 1)
                m_fillProjections.append(strokes);
        }
        createGradeSurface(innerGeo.get(), cutPieces.items, m_cutSurface.points, m_cutSurface.index[0],
                           m_cutSurface.index[1], m_cutSurface.index[2], m_cutPolygons);
        createGradeSurface(innerGeo.get(), fillPieces.items, m_fillSurface.points, m_fillSurface.index[0],
                           m_fillSurface.index[1], m_fillSurface.index[2], m_fillPolygons);
        // The transfer comes after the strokes and surfaces, since it leaves both piece lists
        // empty.
        cutPieces.moveTo(m_cutDaylights);
        fillPieces.moveTo(m_fillDaylights);
    }

    if (contourLine)
    {
        std::unique_ptr<AcGePolyline3d> contourGeo(convertDbToGePolyline(*w.level));
        AcGePoint3dArray c, f;
        getPolylinePoints(*w.level, c);
        w.level.reset();
        getPolylinePoints(w.inner, f);
        AcGePoint2dArray onF, onC;
        AcGeDoubleArray values;
        VdMt3dGrade::math_intersectElevation(f, c, onF, onC, values);
        OwnedLines cutPieces, fillPieces;
        if (values.isEmpty())
        {
            // One side along the whole contour: fill where the footprint starts above it.
            const bool fillSide = f[0].z > c[0].z;
            (fillSide ? fillPieces : cutPieces).items.append(new AcGePolyline3d(*contourGeo));
        }
        else
        {
            // Footprint and contour points share one numbering: indices below f.length() are
            // footprint points, and contour points follow.
            AcGePoint3dArray joint = f;
            joint.append(c);
            AcGeIntArray l1, l2, l3, l4;
            VdMt3dGrade::math_getPolygonWithSection(joint, f, c, onF, onC, values, l1, l2, l3, l4);
            if (!l1.isEmpty() && !l2.isEmpty())
            {
                // An index outside the list gives the origin instead of reading past the end.
                auto jointAt = [&joint](int k) { return k >= 0 && k < joint.length() ? joint[k] : AcGePoint3d(); };
                AcGePoint3dArray piece;
                // The first piece starts at the footprint's start; later ones start where the
                // piece before them ended.
                piece.append(innerGeo->fitPointAt(0));
                for (int i = 0; i < l2.length(); ++i)
                {
                    // Entries count from 1 and carry the side in their sign, positive for cut.
                    // Entry 5 means joint[4], and the value 4 is then looked up in l4; its
                    // position there gives the partner point through l3. Entries without a partner
                    // only extend the piece.
                    const int entry = l2[i];
                    piece.append(jointAt(std::abs(entry) - 1));
                    int k = -1;
                    for (int m = 0; m < l4.length() && k < 0; ++m)
                        if (l4[m] == entry - 1)
                            k = m;
                    if (k < 0)
                        continue;
                    piece.append(jointAt(std::abs(entry) - 1));
                    piece.append(jointAt(l3[k]));
                    // The side of a piece closed at the first entry has nothing before it to
                    // read: such a piece is taken by the entry itself.
                    const bool cutSide = (i > 0 ? l2[i - 1] : entry) > 0;
                    (cutSide ? cutPieces : fillPieces).items.append(new AcGePolyline3d(piece));
                    // The next piece begins with the same two points in reverse order, so
                    // neighbouring pieces share that edge without a gap.
                    piece.setLogicalLength(0);
                    piece.append(jointAt(l3[k]));
                    piece.append(jointAt(std::abs(entry) - 1));
                }
                // What is left after the last entry runs to the footprint's end and takes its side
                // from that entry's sign.
                piece.append(innerGeo->fitPointAt(innerGeo->numFitPoints() - 1));
                (l2.last() > 0 ? cutPieces : fillPieces).items.append(new AcGePolyline3d(piece));
            }
        }
        bounding.append(contourGeo.get());
        // As with the level line, the contour line is owned by allLines so that the borrowed
        // pointer in bounding lasts until the outline is built.
        allLines.items.append(contourGeo.release());
        for (AcGePolyline3d* line : cutPieces.items)
        {
            AcGeVoidPointerArray strokes;
            if (getShadingForPart(w.inner, line, strokes, -2) == 1)
                m_cutProjections.append(strokes);
        }
        for (AcGePolyline3d* line : fillPieces.items)
        {
            AcGeVoidPointerArray strokes;
            if (getShadingForPart(w.inner, line, strokes, 2) == 1)
                m_fillProjections.append(strokes);
        }
        if (!cutPieces.items.isEmpty())
            createGradeSurface(innerGeo.get(), cutPieces.items, m_cutSurface.points, m_cutSurface.index[0],
                               m_cutSurface.index[1], m_cutSurface.index[2], m_cutPolygons);
        if (!fillPieces.items.isEmpty())
            createGradeSurface(innerGeo.get(), fillPieces.items, m_fillSurface.points, m_fillSurface.index[0],
                               m_fillSurface.index[1], m_fillSurface.index[2], m_fillPolygons);
        cutPieces.moveTo(m_cutDaylights);
        fillPieces.moveTo(m_fillDaylights);
    }

    if (closed)
    {
        AcGePoint3dArray points;
        // A closed footprint also gets a surface over its own area, with the sampled ring as
        // points and as edge. An open one encloses nothing. The last three index arrays are
        // required by the call but not read.
        getPolylinePoints(innerGeo.get(), points);
        AcArray<AcGePolyline3d*> none, edges;
        edges.append(innerGeo.get());
        AcGeIntArray n1, n2, n3;
        VdMtSurface::rebuildSurfase(points, none, edges, m_footprintSurface.points, m_footprintSurface.index[0],
                                    m_footprintSurface.index[1], m_footprintSurface.index[2], n1, n2, n3);
    }
    // Comes last because it needs the lines of both sides and the turning set in the first stage.
    // The level or contour line is released only after it, when allLines goes out of scope.
    getBoundaries(w.inner, bounding, m_boundaries);
}
