// Plan geometry of a trench segment: its top outline and axis, cross-sections anywhere along
// it, the point and overlap tests, and the operations that reshape the segments of a trench
// (join two overlapping segments, split one at a point, separate one run per segment).
// Section x maps to plan positions along a direction to the left of the reference run.

#include "VdRsNetTrenchSegment.h"

#include "VdMtMathematics.h"
#include "VdRsNetTrenchSegmentParams.h"
#include "vdntRecordFiling.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace vdRsNetTrenchSegmentGeometry
{
// One tolerance serves plan lengths, section heights and curve or line parameters alike. Where it
// is compared with a line parameter it means a fraction of that line's length, not a distance.
constexpr double kTol = vdnt::kTolerance;
constexpr double kPi = 3.141592653589793;

AcGePoint2d plan(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}

// A vector no longer than the tolerance comes back unchanged instead of being divided by almost
// zero, so callers cannot count on length 1 for a run whose ends coincide in plan.
AcGeVector2d unit(const AcGeVector2d& vector)
{
    const double length = vector.length();
    return length > kTol ? AcGeVector2d(vector.x / length, vector.y / length) : vector;
}

// The parameters where the lines p + t d and q + u d' meet; false for parallel lines.
bool meet(const AcGePoint2d& p, const AcGeVector2d& d, const AcGePoint2d& q, const AcGeVector2d& e, double& t,
          double& u)
{
    // The parameters come from crossing w = q - p with each direction. With p (0,0), d (10,0), q
    // (4,-2) and e (0,1), cross is 10, t is 0.4 and u is 2, so the lines meet at (4,0).
    const double cross = d.x * e.y - d.y * e.x;
    // The limit is scaled by both lengths, so it bounds the sine of the angle and does not depend
    // on how long the vectors are. A zero vector also ends here, which keeps the divisions below
    // from dividing by zero; t and u stay unset.
    if (std::fabs(cross) <= 1e-12 * d.length() * e.length())
        return false;
    const AcGeVector2d w = q - p;
    t = (w.x * e.y - w.y * e.x) / cross;
    u = (w.x * d.y - w.y * d.x) / cross;
    return true;
}

// Builds straight edges (bulge 0) and does not flag the polyline closed: a closed outline has to
// repeat its first point at the end, as upContour does. The caller owns the result.
AcDbPolyline* newPolyline(const std::vector<AcGePoint2d>& points)
{
    auto* polyline = new AcDbPolyline();
    for (size_t i = 0; i < points.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), points[i], 0.0, -1.0, -1.0);
    return polyline;
}

// Converts to the form the point location routine takes. Only the vertices are carried over, at
// elevation 0, so a point tested against the result should lie at 0 too.
AcGePolyline3d contourOf(const AcDbPolyline& polyline)
{
    AcGePoint3dArray points;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i)
    {
        AcGePoint2d point;
        polyline.getPointAt(i, point);
        points.append(AcGePoint3d(point.x, point.y, 0.0));
    }
    return AcGePolyline3d(points);
}

// The x extents of the separate pieces of a section contour, in ascending x: the stretches of
// x over which the contour encloses some height (the length of its vertical cut there, its
// crossings taken in pairs from below). Pieces joined along the ground there and back enclose
// none between them.
std::vector<std::pair<double, double>> contourPieces(const AcDbPolyline& contour)
{
    std::vector<AcGePoint2d> points;
    for (unsigned int i = 0; i < contour.numVerts(); ++i)
    {
        AcGePoint2d point;
        contour.getPointAt(i, point);
        points.push_back(point);
    }
    // The vertex x values cut the section into vertical strips. Between two neighbouring values no
    // edge begins or ends, so one cut through the middle of a strip tells whether the whole strip
    // encloses anything.
    std::vector<double> xs;
    for (const AcGePoint2d& point : points)
        xs.push_back(point.x);
    std::sort(xs.begin(), xs.end());
    std::vector<std::pair<double, double>> pieces;
    std::vector<double> cut;
    for (size_t k = 0; k + 1 < xs.size(); ++k)
    {
        if (xs[k + 1] - xs[k] <= kTol)
            continue;
        const double x = (xs[k] + xs[k + 1]) / 2.0;
        cut.clear();
        // The modulo adds the edge from the last vertex back to the first. Where the contour
        // already repeats its first point, that edge has no x extent and adds no crossing.
        for (size_t i = 0; i < points.size(); ++i)
        {
            const AcGePoint2d& a = points[i];
            const AcGePoint2d& b = points[(i + 1) % points.size()];
            // An edge counts only when its ends lie on different sides of the cut. A vertical edge
            // never does, so the division by b.x - a.x below cannot be by zero.
            if ((a.x < x) != (b.x < x))
                cut.push_back(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
        }
        // Sorted crossings pair up as bottom and top of an enclosed stretch. For a trapezoid
        // (0,10), (1,8), (2,8), (3,10), the cut at x = 0.5 crosses at 9 and 10, which gives a
        // height of 1.
        std::sort(cut.begin(), cut.end());
        double height = 0.0;
        for (size_t j = 0; j + 1 < cut.size(); j += 2)
            height += cut[j + 1] - cut[j];
        if (height <= kTol)
            continue;
        // A strip that starts where the last piece ends extends that piece; otherwise a new piece
        // begins. In the trapezoid above, the strips 0 to 1, 1 to 2 and 2 to 3 become the single
        // piece (0, 3).
        if (!pieces.empty() && pieces.back().second >= xs[k])
            pieces.back().second = xs[k + 1];
        else
            pieces.emplace_back(xs[k], xs[k + 1]);
    }
    return pieces;
}

// The two ends of a segment's top axis; false when it has none.
bool axisEnds(const VdRsNetTrenchSegment& segment, AcGePoint2d& start, AcGePoint2d& end)
{
    // upAx hands over a new polyline with exactly two vertices, so indexes 0 and 1 are its start
    // and end, and it has to be deleted here once they are read.
    AcDbPolyline* axis = segment.upAx();
    if (axis == nullptr)
        return false;
    axis->getPointAt(0u, start);
    axis->getPointAt(1u, end);
    delete axis;
    return true;
}
} // namespace vdRsNetTrenchSegmentGeometry

// Supplies the base points and directions with which upContour and upAx turn a section x into a
// plan position: base + direction * x. The directions may be skewed to the axis, and they differ
// between the ends when the second run is not parallel to the first.
bool VdRsNetTrenchSegment::planFrame(AcGePoint2d& start, AcGePoint2d& end, AcGeVector2d& startDirection,
                                     AcGeVector2d& endDirection) const
{
    using vdRsNetTrenchSegmentGeometry::plan;
    if (m_params.empty())
        return false;
    const VdRsNetTrenchSegmentParams* first = m_params[0];
    start = plan(first->startPipeCoordinate());
    end = plan(first->endPipeCoordinate());
    const AcGeVector2d axis = vdRsNetTrenchSegmentGeometry::unit(end - start);
    // The section direction at each end: to the left of the axis; with a second run, towards
    // it (turned to the left side). Runs that start (or end) together give the square.
    auto sectionDirection = [&](bool atStart)
    {
        if (m_params.size() < 2)
            return axis.perpVector();
        const AcGePoint2d from = plan(atStart ? first->startPipeCoordinate() : first->endPipeCoordinate());
        const AcGePoint2d to =
            plan(atStart ? m_params[1]->startPipeCoordinate() : m_params[1]->endPipeCoordinate());
        const AcGeVector2d toSecond = to - from;
        // Two runs that share an end point give no direction between them, so the perpendicular of
        // the reference axis stands in.
        if (toSecond.length() <= vdRsNetTrenchSegmentGeometry::kTol)
            return axis.perpVector();
        const AcGeVector2d direction = vdRsNetTrenchSegmentGeometry::unit(toSecond);
        // Keeps positive x on the left whichever side the second run is on. With the axis along
        // (1,0) and the second run starting 3 below, the unit vector (0,-1) lies to the right and
        // is turned to (0,1).
        return signByVectors(axis, direction) < 0 ? -direction : direction;
    };
    startDirection = sectionDirection(true);
    endDirection = m_params.size() < 2 ? startDirection : sectionDirection(false);
    return true;
}

// Combines two sources: the extents come from the stored contour, the run offsets from the runs as
// they stand now. After a run is moved without a new calculate, the two can disagree and a piece
// may list no run.
std::vector<VdRsNetTrenchSegment::SectionPiece> VdRsNetTrenchSegment::sectionPieces(bool atStart) const
{
    std::vector<SectionPiece> pieces;
    for (const auto& [smallest, largest] :
         vdRsNetTrenchSegmentGeometry::contourPieces(atStart ? *m_startContour : *m_endContour))
    {
        SectionPiece piece{smallest, largest, {}};
        for (size_t i = 0; i < m_params.size(); ++i)
        {
            const double x = runOffset(*m_params[i], atStart);
            // Both limits are widened by the tolerance, so a run exactly on the edge of a piece
            // still belongs to it.
            if (x >= smallest - vdRsNetTrenchSegmentGeometry::kTol && x <= largest + vdRsNetTrenchSegmentGeometry::kTol)
                piece.runs.push_back(static_cast<int>(i));
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<std::unique_ptr<AcDbPolyline>> VdRsNetTrenchSegment::upContour() const
{
    assertReadEnabled();
    std::vector<std::unique_ptr<AcDbPolyline>> outlines;
    AcGePoint2d s, e;
    AcGeVector2d vs, ve;
    if (!planFrame(s, e, vs, ve))
        return outlines;
    // Runs whose trenches meet at either end dig one trench: they share an outline. A piece
    // with no run under it (the runs have moved since the calculation) is passed over.
    std::vector<SectionPiece> ends[2] = {sectionPieces(true), sectionPieces(false)};
    // Pieces without runs must go before the grouping, which reads runs.front() of each remaining
    // piece.
    for (std::vector<SectionPiece>& pieces : ends)
        pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                    [](const SectionPiece& piece) { return piece.runs.empty(); }),
                     pieces.end());
    // group links each run to another run of the same trench, and a run that points to itself is
    // the root of its trench. At first each run is a trench of its own.
    std::vector<int> group(m_params.size());
    for (size_t i = 0; i < group.size(); ++i)
        group[i] = static_cast<int>(i);
    const auto root = [&group](int i)
    {
        while (group[static_cast<size_t>(i)] != i)
            i = group[static_cast<size_t>(i)];
        return i;
    };
    // Links all runs of a piece to one root, over both ends in turn. If runs 0 and 1 meet at the
    // start and runs 1 and 2 at the end, the first step links 1 to 0 and the second links 2 to 0,
    // so the three share one outline although 0 and 2 never meet directly.
    for (const std::vector<SectionPiece>& pieces : ends)
        for (const SectionPiece& piece : pieces)
            for (const int run : piece.runs)
                group[static_cast<size_t>(root(run))] = root(piece.runs.front());

    // Each trench, in the order of its first run: the extent of its tops at each end. An end
    // where its runs dig nothing narrows to the runs themselves; a trench that digs at
    // neither end has no outline.
    for (int r = 0; r < static_cast<int>(m_params.size()); ++r)
    {
        if (root(r) != r)
            continue;
        // The extents start inverted, so that the first piece or run offset compared replaces both
        // limits.
        double smallest[2] = {1e10, 1e10};
        double largest[2] = {-1e10, -1e10};
        bool digs[2] = {false, false};
        for (int k = 0; k < 2; ++k)
            for (const SectionPiece& piece : ends[k])
                if (root(piece.runs.front()) == r)
                {
                    smallest[k] = std::min(smallest[k], piece.smallest);
                    largest[k] = std::max(largest[k], piece.largest);
                    digs[k] = true;
                }
        if (!digs[0] && !digs[1])
            continue;
        // digs[k] stays false throughout this loop, so all runs of the trench widen the extent at
        // the end that digs nothing. With a single run both limits are equal and the outline
        // narrows to a point there.
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < static_cast<int>(m_params.size()) && !digs[k]; ++i)
                if (root(i) == r)
                {
                    const double x = runOffset(*m_params[static_cast<size_t>(i)], k == 0);
                    smallest[k] = std::min(smallest[k], x);
                    largest[k] = std::max(largest[k], x);
                }
        // p0 and p1 are the left and right corners at the start, q0 and q1 the right and left
        // corners at the end, because the largest x lies furthest to the left.
        const AcGePoint2d p0 = s + vs * largest[0];
        const AcGePoint2d p1 = s + vs * smallest[0];
        const AcGePoint2d q0 = e + ve * smallest[1];
        const AcGePoint2d q1 = e + ve * largest[1];
        // Keep the quadrilateral from crossing itself.
        double t = 0.0, u = 0.0;
        // When p0-q0 and p1-q1 cross they are the diagonals, so the corners are already in order
        // around the outline; otherwise q0 and q1 change places. With a 10 long axis along x and
        // extents -1 to 2 at both ends, (0,2)-(10,-1) and (0,-1)-(10,2) meet at t = u = 0.5, and
        // p0, p1, q0, q1 is used.
        const bool crossing =
            vdRsNetTrenchSegmentGeometry::meet(p0, q0 - p0, p1, q1 - p1, t, u) &&
            t >= -vdRsNetTrenchSegmentGeometry::kTol && t <= 1.0 + vdRsNetTrenchSegmentGeometry::kTol &&
            u >= -vdRsNetTrenchSegmentGeometry::kTol && u <= 1.0 + vdRsNetTrenchSegmentGeometry::kTol;
        outlines.emplace_back(crossing ? vdRsNetTrenchSegmentGeometry::newPolyline({p0, p1, q0, q1, p0})
                                       : vdRsNetTrenchSegmentGeometry::newPolyline({p0, p1, q1, q0, p0}));
    }
    return outlines;
}

AcDbPolyline* VdRsNetTrenchSegment::upAx() const
{
    assertReadEnabled();
    AcGePoint2d s, e;
    AcGeVector2d vs, ve;
    // Without runs there is no frame, and the null answer is what stops axisEnds, crossLineAt and
    // splitByPoint.
    if (!planFrame(s, e, vs, ve))
        return nullptr;
    // The middle of the whole section's top at each end (on the reference run where the
    // section is empty).
    const auto middle = [this](bool atStart)
    {
        const std::vector<std::pair<double, double>> pieces =
            vdRsNetTrenchSegmentGeometry::contourPieces(atStart ? *m_startContour : *m_endContour);
        // The middle is taken over the full width, gaps between separate trenches included: pieces
        // (-1, 1) and (4, 6) give (-1 + 6) / 2 = 2.5, which lies in neither trench.
        return pieces.empty() ? 0.0 : (pieces.front().first + pieces.back().second) / 2.0;
    };
    return vdRsNetTrenchSegmentGeometry::newPolyline({s + vs * middle(true), e + ve * middle(false)});
}

// Compares the outlines as curves, not as areas: one common point of any pair is enough, while an
// outline wholly inside another without touching it gives no point and so no match.
int VdRsNetTrenchSegment::isCanJoinTo(const VdRsNetTrenchSegment* other) const
{
    if (other == nullptr)
        return 0;
    const std::vector<std::unique_ptr<AcDbPolyline>> mine = upContour();
    const std::vector<std::unique_ptr<AcDbPolyline>> theirs = other->upContour();
    for (const std::unique_ptr<AcDbPolyline>& a : mine)
        for (const std::unique_ptr<AcDbPolyline>& b : theirs)
        {
            AcGePoint3dArray points;
            a->intersectWith(b.get(), AcDb::kOnBothOperands, points);
            if (points.length() > 0)
                return 1;
        }
    return 0;
}

int VdRsNetTrenchSegment::isPointInside(const AcGePoint3d& point, double tolerance) const
{
    const std::vector<std::unique_ptr<AcDbPolyline>> outlines = upContour();
    // The outlines lie at elevation 0 and the distance below is measured in space, so the point's
    // own elevation has to be dropped or it would count as distance from the trench.
    const AcGePoint3d flat(point.x, point.y, 0.0);
    VdMtMathematics maths;
    for (const std::unique_ptr<AcDbPolyline>& outline : outlines)
    {
        int location = 0;
        // The location is read only when the call answers 0. Codes 1 and 2 both count here,
        // whereas isPointInsidePolyline accepts code 1 alone.
        if (maths.vdmtPointLocationContour(vdRsNetTrenchSegmentGeometry::contourOf(*outline), flat, location) ==
                0 &&
            (location == 1 || location == 2))
            return 1;
    }
    // A second pass accepts points outside but within `tolerance` of an outline. It is skipped for
    // a tolerance too small to matter, which leaves just the location test above.
    if (tolerance > vdRsNetTrenchSegmentGeometry::kTol)
        for (const std::unique_ptr<AcDbPolyline>& outline : outlines)
        {
            AcGePoint3d closest;
            if (outline->getClosestPointTo(flat, closest) == Acad::eOk && closest.distanceTo(flat) <= tolerance)
                return 1;
        }
    return 0;
}

int VdRsNetTrenchSegment::isPointInsidePolyline(const AcDbPolyline* polyline, const AcGePoint3d& point) const
{
    if (polyline == nullptr)
        return 0;
    VdMtMathematics maths;
    int location = 0;
    // The point is passed with its own elevation while the contour is built at 0, so the caller
    // should supply a point in that plane.
    return maths.vdmtPointLocationContour(vdRsNetTrenchSegmentGeometry::contourOf(*polyline), point,
                                          location) == 0 &&
                   location == 1
               ? 1
               : 0;
}

// Compares the endless lines through the edges, so 1 means that contact is possible, not that it
// happens. For polylines in one plane a single pair of edges that are not parallel already gives
// 1; 0 needs each pair to be parallel and apart.
int VdRsNetTrenchSegment::isProbablyIntersects(const AcDbPolyline* first, const AcDbPolyline* second) const
{
    if (first == nullptr || second == nullptr)
        return 0;
    auto edges = [](const AcDbPolyline* polyline)
    {
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> list;
        // Only edges between consecutive vertices are listed; the closing edge is among them only
        // if the polyline repeats its first point at the end.
        for (unsigned int i = 0; i + 1 < polyline->numVerts(); ++i)
        {
            AcGePoint3d a, b;
            polyline->getPointAt(i, a);
            polyline->getPointAt(i + 1, b);
            // Leaving out edges shorter than the tolerance keeps u.length() away from zero in the
            // division for parallel lines.
            if (a.distanceTo(b) >= vdRsNetTrenchSegmentGeometry::kTol)
                list.emplace_back(a, b);
        }
        return list;
    };
    for (const auto& [a0, a1] : edges(first))
        for (const auto& [b0, b1] : edges(second))
        {
            // Distance between the infinite lines through the two edges.
            const AcGeVector3d u = a1 - a0;
            const AcGeVector3d v = b1 - b0;
            const AcGeVector3d w = b0 - a0;
            const AcGeVector3d n = u.crossProduct(v);
            // Lines that are not parallel are |w·n| / |n| apart, parallel ones |w x u| / |u|. With
            // u (10,0,0), a parallel v and w (3,2,0), the second form gives 20 / 10 = 2.
            const double distance = n.length() > vdRsNetTrenchSegmentGeometry::kTol * u.length() * v.length()
                                        ? std::fabs(w.dotProduct(n)) / n.length()
                                        : w.crossProduct(u).length() / u.length();
            if (distance < vdRsNetTrenchSegmentGeometry::kTol)
                return 1;
        }
    return 0;
}

void VdRsNetTrenchSegment::getPolylinesPartsOutsidePolyline(const AcDbPolyline* polyline,
                                                            const AcDbPolyline* boundary,
                                                            AcDbVoidPtrArray& pieces) const
{
    if (polyline == nullptr || boundary == nullptr)
        return;
    auto points = [](const AcDbPolyline* source)
    {
        AcGePoint2dArray list;
        for (unsigned int i = 0; i < source->numVerts(); ++i)
        {
            AcGePoint2d point;
            source->getPointAt(i, point);
            list.append(point);
        }
        return list;
    };
    AcGeVoidPointerArray clipped;
    // The pieces are used when this call answers non-zero, the reverse of
    // vdmtPointLocationContour, whose result is used on 0.
    if (VdMtMathematics::vdmtClipPlines(points(boundary), points(polyline), clipped, false) != 0)
    {
        for (int i = 0; i < clipped.length(); ++i)
        {
            auto* piece = static_cast<AcGePolyline2d*>(clipped[i]);
            std::vector<AcGePoint2d> fit;
            for (int k = 0; k < piece->numFitPoints(); ++k)
                fit.push_back(piece->fitPointAt(k));
            // Each clipped piece is rebuilt as a new drawing polyline of straight edges and
            // appended, so what the array already holds stays in front.
            pieces.append(vdRsNetTrenchSegmentGeometry::newPolyline(fit));
        }
    }
    // The clipped polylines are only an intermediate form and are deleted here whatever the call
    // answered; the appended polylines are separate objects.
    for (int i = 0; i < clipped.length(); ++i)
        delete static_cast<AcGePolyline2d*>(clipped[i]);
}

void VdRsNetTrenchSegment::calculateZInPoint(const AcGePoint3d& first, const AcGePoint3d& second,
                                             AcGePoint3d& point) const
{
    // The elevation follows the plan distance, not the sloped length. Between z 100 and z 98 with
    // 10 in plan, a point 4 from the first gets 100 - 2 * 4 / 10 = 99.2. Where both ends coincide
    // in plan, the first elevation is used.
    const double whole = std::hypot(second.x - first.x, second.y - first.y);
    const double part = std::hypot(point.x - first.x, point.y - first.y);
    point.z =
        whole > vdRsNetTrenchSegmentGeometry::kTol ? first.z + (second.z - first.z) * part / whole : first.z;
}

// Both bounds are inclusive, so an empty array is passed as 0 and -1 and returns at once.
void VdRsNetTrenchSegment::sortDoubleArray(AcGeDoubleArray& values, int first, int last) const
{
    // Quicksort with the middle element as pivot.
    if (first >= last)
        return;
    const double pivot = values[(first + last) / 2];
    int i = first;
    int j = last;
    while (i <= j)
    {
        while (values[i] < pivot)
            ++i;
        while (values[j] > pivot)
            --j;
        // Swapping also when i equals j, or when both values equal the pivot, moves both indexes
        // on, so the loop ends even when all values are the same.
        if (i <= j)
        {
            std::swap(values[i], values[j]);
            ++i;
            --j;
        }
    }
    sortDoubleArray(values, first, j);
    sortDoubleArray(values, i, last);
}

void VdRsNetTrenchSegment::convertPointsToParam(const AcGePoint3dArray& points, const AcDbCurve* curve,
                                                AcGeDoubleArray& params, int sort) const
{
    if (curve == nullptr)
        return;
    // Points closer than 1e-6 to one already kept are dropped first, so a corner reported once for
    // each of its two edges yields one parameter.
    std::vector<AcGePoint3d> distinct;
    for (int i = 0; i < points.length(); ++i)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](const AcGePoint3d& kept) { return kept.distanceTo(points[i]) <= 1e-6; }))
            distinct.push_back(points[i]);
    AcGeDoubleArray found;
    for (const AcGePoint3d& point : distinct)
    {
        AcGePoint3d closest;
        double param = 0.0;
        // A point the curve cannot place is passed over without a sign to the caller, so params
        // may grow by fewer values than there are points.
        if (curve->getClosestPointTo(point, closest) != Acad::eOk ||
            curve->getParamAtPoint(closest, param) != Acad::eOk)
            continue;
        // Vertices of a polyline have whole parameters, so a value within 1e-6 of a whole number
        // is set to it exactly: 2.0000004 becomes 2.
        if (std::fabs(param - std::round(param)) <= 1e-6)
            param = std::round(param);
        found.append(param);
    }
    // Only the values found in this call are sorted. They are appended behind what params already
    // holds, and the array as a whole is not sorted again.
    if (sort != 0)
        sortDoubleArray(found, 0, found.length() - 1);
    for (int i = 0; i < found.length(); ++i)
    {
        bool repeated = false;
        // A value within 1e-4 of one already in params is dropped, whether the caller brought that
        // one in or this loop appended it.
        for (int k = 0; k < params.length() && !repeated; ++k)
            repeated = std::fabs(params[k] - found[i]) <= 1e-4;
        // Only the values appended here are compared.
        if (!repeated)
            params.append(found[i]);
    }
}

// Answers -1, 0 or 1 in the manner of a qsort comparison, and both arguments must point to
// AcGePoint2d. sortPointsByX turns it into the less-than test std::sort needs.
int VdRsNetTrenchSegment::compareByX(const void* first, const void* second)
{
    const double a = static_cast<const AcGePoint2d*>(first)->x;
    const double b = static_cast<const AcGePoint2d*>(second)->x;
    return a < b ? -1 : (a > b ? 1 : 0);
}

int VdRsNetTrenchSegment::compareByY(const void* first, const void* second)
{
    const double a = static_cast<const AcGePoint2d*>(first)->y;
    const double b = static_cast<const AcGePoint2d*>(second)->y;
    return a < b ? -1 : (a > b ? 1 : 0);
}

void VdRsNetTrenchSegment::sortPointsByX(AcGePoint2dArray& points) const
{
    // std::sort does not keep the order of equal elements, so points with the same x may come out
    // in either order.
    std::sort(points.asArrayPtr(), points.asArrayPtr() + points.length(),
              [](const AcGePoint2d& a, const AcGePoint2d& b) { return compareByX(&a, &b) < 0; });
}

void VdRsNetTrenchSegment::sortPointsByY(AcGePoint2dArray& points) const
{
    std::sort(points.asArrayPtr(), points.asArrayPtr() + points.length(),
              [](const AcGePoint2d& a, const AcGePoint2d& b) { return compareByY(&a, &b) < 0; });
}

// ---- offset sections ----

bool VdRsNetTrenchSegment::crossLineAt(double distance, AcGePoint2d& point, AcGeVector2d& direction) const
{
    AcDbPolyline* axis = upAx();
    if (axis == nullptr)
        return false;
    AcGePoint3d at;
    AcGeVector3d derivative;
    double param = 0.0;
    // Each call needs the result of the one before, so the chain stops at the first failure. A
    // distance beyond the ends of the axis has no point and fails at the first step.
    const bool placed = axis->getPointAtDist(distance, at) == Acad::eOk &&
                        axis->getParamAtPoint(at, param) == Acad::eOk &&
                        axis->getFirstDeriv(param, derivative) == Acad::eOk;
    delete axis;
    if (!placed)
        return false;
    point.set(at.x, at.y);
    // The direction is not scaled to length 1. That is enough for runCrossing, which uses it only
    // to find where two lines meet.
    direction = AcGeVector2d(derivative.x, derivative.y).perpVector();
    return true;
}

bool VdRsNetTrenchSegment::runCrossing(const VdRsNetTrenchSegmentParams& run, const AcGePoint2d& cutPoint,
                                       const AcGeVector2d& cutDirection, bool withinRun,
                                       AcGePoint3d& crossing) const
{
    const AcGePoint3d s = run.startPipeCoordinate();
    const AcGePoint3d e = run.endPipeCoordinate();
    const AcGeVector2d along(e.x - s.x, e.y - s.y);
    double t = 0.0, u = 0.0;
    if (!vdRsNetTrenchSegmentGeometry::meet(AcGePoint2d(s.x, s.y), along, cutPoint, cutDirection, t, u))
        return false;
    // t is the fraction along the run, 0 at its start and 1 at its end. The small margin keeps a
    // run whose end lies exactly on the cut.
    if (withinRun &&
        (t < -vdRsNetTrenchSegmentGeometry::kTol || t > 1.0 + vdRsNetTrenchSegmentGeometry::kTol))
        return false;
    // The elevation 0 is a placeholder until calculateZInPoint replaces it, for which x and y must
    // already be set.
    crossing.set(s.x + along.x * t, s.y + along.y * t, 0.0);
    calculateZInPoint(s, e, crossing);
    return true;
}

void VdRsNetTrenchSegment::getOffsetSection(AcDbVoidPtrArray& entities, double distance, int fromStart) const
{
    assertReadEnabled();
    // From here on the distance counts from the start: 2 from the end of a segment 50 long becomes
    // 48.
    if (fromStart == 0)
        distance = m_length - distance;
    AcGePoint2d cutPoint;
    AcGeVector2d cutDirection;
    if (!crossLineAt(distance, cutPoint, cutDirection))
        return;

    // The runs the cut crosses, each with its crossing point (elevation along the run).
    struct Crossing
    {
        const VdRsNetTrenchSegmentParams* run;
        AcGePoint3d point;
    };
    std::vector<Crossing> crossings;
    for (const VdRsNetTrenchSegmentParams* run : m_params)
    {
        AcGePoint3d point;
        if (!runCrossing(*run, cutPoint, cutDirection, true, point))
            continue;
        crossings.push_back({run, point});
    }
    // Past this point at least one run exists, so m_params.front() below is valid.
    if (crossings.empty())
        return;
    const VdRsNetTrenchSegmentParams* reference = m_params.front();
    const AcGeVector2d referenceAxis = vdRsNetTrenchSegmentGeometry::unit(
        vdRsNetTrenchSegmentGeometry::plan(reference->endPipeCoordinate()) -
        vdRsNetTrenchSegmentGeometry::plan(reference->startPipeCoordinate()));
    // The four arrays run in parallel, one entry per crossed run at the same index, as
    // calculateSections expects.
    AcGeDoubleArray grounds, diameters, clearances;
    AcGePoint2dArray bottoms;
    // Section x = 0 lies at the first run crossed, which is not the reference run when the cut
    // misses that one. The reference run still decides which side is positive.
    const AcGePoint2d origin = vdRsNetTrenchSegmentGeometry::plan(crossings.front().point);
    for (const Crossing& crossing : crossings)
    {
        const AcGeVector2d toRun = vdRsNetTrenchSegmentGeometry::plan(crossing.point) - origin;
        const double p = crossing.run->pouringHeight();
        grounds.append(fromStart != 0 ? m_startElevation : m_endElevation);
        // The trench bottom lies below the pipe's elevation at the cut by the bedding height p: a
        // pipe at 98.0 with 0.2 of bedding gives 97.8.
        bottoms.append(
            AcGePoint2d(signByVectors(referenceAxis, toRun) * toRun.length(), crossing.point.z - p));
        diameters.append(crossing.run->pipeDiameter());
        // The clearance is wanted at the trench bottom, and the wall draws in by p / m_grade over
        // the bedding. A work zone of 0.5, bedding of 0.2 and slope 2 give 0.5 - 0.1 = 0.4.
        // setGrade keeps the slope above zero for this division.
        clearances.append(crossing.run->workZone() - p / m_grade);
    }
    entities.append(calculateSections(grounds, bottoms, diameters, clearances));
}

// ---- split, separate, join ----

VdRsNetTrenchSegment* VdRsNetTrenchSegment::splitByPoint(const AcGePoint3d& point)
{
    // This segment keeps the stretch before the cut and the returned piece takes the stretch after
    // it. All checks on owner, axis and cut position come before the new segment is made, so a
    // null answer leaves the runs unchanged.
    assertWriteEnabled();
    VdDbNetTrench* trench = ownerTrench();
    AcDbPolyline* axis = upAx();
    if (axis == nullptr || trench == nullptr)
    {
        delete axis;
        return nullptr;
    }
    AcGePoint3d closest;
    double startParam = 0.0, endParam = 0.0, param = 0.0;
    AcGeVector3d derivative;
    const bool found = axis->getClosestPointTo(point, closest) == Acad::eOk &&
                       axis->getStartParam(startParam) == Acad::eOk &&
                       axis->getEndParam(endParam) == Acad::eOk &&
                       axis->getParamAtPoint(closest, param) == Acad::eOk &&
                       axis->getFirstDeriv(param, derivative) == Acad::eOk;
    delete axis;
    // A point that projects onto either end of the axis would leave one side without length, so it
    // makes no cut. cutAll in joinTo relies on this when it offers each cut to all pieces.
    if (!found || std::fabs(param - startParam) <= vdRsNetTrenchSegmentGeometry::kTol ||
        std::fabs(param - endParam) <= vdRsNetTrenchSegmentGeometry::kTol)
        return nullptr;
    const AcGePoint2d cutPoint = vdRsNetTrenchSegmentGeometry::plan(closest);
    const AcGeVector2d along(derivative.x, derivative.y);
    const AcGeVector2d cutDirection = along.perpVector();

    // The piece must start with the same runs in the same order, because run i of the piece is
    // paired with run i of this segment in both loops below. That is why removals wait until the
    // loops are done.
    VdRsNetTrenchSegment* piece = trench->createNewSegment(this, 1);
    if (piece == nullptr)
        return nullptr;
    // Runs the cut misses (parallel to it) go whole into the piece on their side.
    std::vector<int> leaveHere;
    // leaveHere lists the runs to delete from this segment, leavePiece those to delete from the
    // new one; both fill in ascending order.
    std::vector<int> leavePiece;
    std::vector<AcGePoint3d> cuts(m_params.size());
    for (size_t i = 0; i < m_params.size(); ++i)
    {
        VdRsNetTrenchSegmentParams* run = piece->m_params[i];
        const AcGePoint3d s = run->startPipeCoordinate();
        const AcGePoint3d e = run->endPipeCoordinate();
        AcGePoint3d cut;
        // With withinRun false the whole line of the run is tested, so this fails only for a run
        // parallel to the cut or without length in plan.
        if (!runCrossing(*run, cutPoint, cutDirection, false, cut))
        {
            const AcGePoint2d middle(0.5 * (s.x + e.x), 0.5 * (s.y + e.y));
            // The sign of the projection on the axis tells the side: a middle point past the cut
            // in the direction of travel belongs to the piece.
            const bool beyond = (middle - cutPoint).dotProduct(along) > 0.0;
            (beyond ? leaveHere : leavePiece).push_back(static_cast<int>(i));
            cuts[i] = e;
            continue;
        }
        const double whole = s.distanceTo(e);
        // The curve parameter is shared out in proportion to the distance along the run:
        // parameters 2 to 6 over a run of 10, cut at 2.5, give 2 + 4 * 0.25 = 3. A run without
        // length keeps its parameter.
        if (whole > vdRsNetTrenchSegmentGeometry::kTol)
            run->setStartParam(run->startParam() +
                               (run->endParam() - run->startParam()) * s.distanceTo(cut) / whole);
        run->setStartPipeCoordinate(cut);
        cuts[i] = cut;
    }
    for (size_t i = 0; i < m_params.size(); ++i)
    {
        if (std::find(leaveHere.begin(), leaveHere.end(), static_cast<int>(i)) != leaveHere.end() ||
            std::find(leavePiece.begin(), leavePiece.end(), static_cast<int>(i)) != leavePiece.end())
            continue;
        // The end is taken from the piece's new start, so the two halves meet at the same
        // parameter and point with no gap or overlap.
        m_params[i]->setEndParam(piece->m_params[i]->startParam());
        m_params[i]->setEndPipeCoordinate(cuts[i]);
    }
    // Deleting from the highest index down keeps the remaining indexes valid: for 1 and 3,
    // removing 1 first would move run 3 to index 2.
    for (auto it = leaveHere.rbegin(); it != leaveHere.rend(); ++it)
        removeParam(*it);
    for (auto it = leavePiece.rbegin(); it != leavePiece.rend(); ++it)
        piece->removeParam(*it);
    // Both segments have changed runs, so both need new contours, from which upAx and upContour
    // read.
    piece->calculate();
    calculate();
    return piece;
}

void VdRsNetTrenchSegment::separate(AcArray<VdRsNetTrenchSegment*>& segments)
{
    assertWriteEnabled();
    VdDbNetTrench* trench = ownerTrench();
    // With fewer than two runs there is nothing to separate and the array stays as it was; not
    // even this segment is appended.
    if (m_params.size() < 2 || trench == nullptr)
        return;
    segments.append(this);
    for (size_t i = 1; i < m_params.size(); ++i)
    {
        VdRsNetTrenchSegment* copy = trench->createNewSegment(this, 0);
        // The new segment is used for its other settings only: its runs are cleared and replaced
        // by a copy of run i, which it then owns.
        copy->removeAllParams();
        copy->addParams(m_params[i]->getCopy());
        copy->calculate();
        segments.append(copy);
    }
    // The runs are deleted only after each has been copied, from the last down to 1, so this
    // segment keeps run 0, its reference run.
    for (int i = static_cast<int>(m_params.size()) - 1; i >= 1; --i)
        removeParam(i);
    calculate();
}

VdRsNetTrenchSegment* VdRsNetTrenchSegment::joinTo(VdRsNetTrenchSegment* other)
{
    // Cuts both segments at each other's ends, then merges the first two pieces that cover the
    // same stretch. The answer is the merged piece, which may be this segment or one split from
    // it; the pieces left over stay separate.
    assertWriteEnabled();
    VdDbNetTrench* trench = ownerTrench();
    if (other == nullptr || trench == nullptr)
        return nullptr;
    AcGePoint2d a0, a1, b0, b1;
    if (!vdRsNetTrenchSegmentGeometry::axisEnds(*this, a0, a1) ||
        !vdRsNetTrenchSegmentGeometry::axisEnds(*other, b0, b1))
        return nullptr;
    const AcGeVector2d dirA = a1 - a0;
    const AcGeVector2d dirB = b1 - b0;
    // The counter-clockwise angle from B's direction to A's; B reversed when they oppose.
    double turn = std::atan2(dirB.x * dirA.y - dirB.y * dirA.x, dirB.x * dirA.x + dirB.y * dirA.y);
    const bool reversed = std::cos(turn) < 0.0;
    if (reversed)
        turn -= vdRsNetTrenchSegmentGeometry::kPi;
    // Turning each axis by a quarter turn less or more half the angle gives both the same cross
    // line, square to their bisector. With A at 30 degrees and B at 0, turn is 30: A turned by 75
    // and B by 105 both point to 105.
    AcGeVector2d crossA = dirA;
    crossA.rotateBy(vdRsNetTrenchSegmentGeometry::kPi / 2.0 - turn / 2.0);
    AcGeVector2d crossB = dirB;
    crossB.rotateBy(vdRsNetTrenchSegmentGeometry::kPi / 2.0 + turn / 2.0);

    // Where each axis meets the other segment's cross lines; a point strictly inside the axis cuts it.
    std::vector<AcGePoint3d> cutsA, cutsB;
    auto collect = [&](const AcGePoint2d& from, const AcGeVector2d& along, const AcGePoint2d& line0,
                       const AcGePoint2d& line1, const AcGeVector2d& cross, std::vector<AcGePoint3d>& cuts)
    {
        for (const AcGePoint2d& through : {line0, line1})
        {
            double t = 0.0, u = 0.0;
            if (!vdRsNetTrenchSegmentGeometry::meet(from, along, through, cross, t, u))
                return false;
            // Only points inside the axis need a cut. An axis end that already lines up with the
            // other segment's end gives t near 0 or 1 and is left alone.
            if (t > vdRsNetTrenchSegmentGeometry::kTol && t < 1.0 - vdRsNetTrenchSegmentGeometry::kTol)
            {
                const AcGePoint2d q = from + along * t;
                cuts.emplace_back(q.x, q.y, 0.0);
            }
        }
        return true;
    };
    // Both lists are complete before either segment is split, since splitting changes the axes
    // they are measured on. A cross line parallel to an axis stops the join while nothing has been
    // changed.
    if (!collect(a0, dirA, b0, b1, crossB, cutsA) || !collect(b0, dirB, a0, a1, crossA, cutsB))
        return nullptr;

    auto cutAll = [](VdRsNetTrenchSegment* first, const std::vector<AcGePoint3d>& cuts)
    {
        std::vector<VdRsNetTrenchSegment*> pieces = {first};
        for (const AcGePoint3d& cut : cuts)
        {
            // New pieces are gathered apart, because adding to `pieces` inside the loop over it
            // would invalidate the iteration. On an axis of 10 cut at 3 and 7, the first cut gives
            // 0-3 and 3-10, and the second splits only 3-10, leaving three pieces.
            std::vector<VdRsNetTrenchSegment*> made;
            for (VdRsNetTrenchSegment* piece : pieces)
                if (VdRsNetTrenchSegment* next = piece->splitByPoint(cut))
                    made.push_back(next);
            pieces.insert(pieces.end(), made.begin(), made.end());
        }
        return pieces;
    };
    const std::vector<VdRsNetTrenchSegment*> listA = cutAll(this, cutsA);
    const std::vector<VdRsNetTrenchSegment*> listB = cutAll(other, cutsB);

    // Pieces cover the same stretch when both pairs of axis ends lie across the join direction.
    const AcGeVector2d joinDirection = vdRsNetTrenchSegmentGeometry::unit(crossA);
    const AcGeVector3d join3d(joinDirection.x, joinDirection.y, 0.0);
    AcGeTol tolerance;
    tolerance.setEqualVector(1e-4);
    tolerance.setEqualPoint(1e-4);
    auto across = [&](const AcGePoint2d& p, const AcGePoint2d& q)
    {
        AcGeVector2d v = p - q;
        // Ends that coincide have no direction between them and count as lying across, so two
        // segments that share an end can still match. The sense of the vector does not matter to
        // isParallelTo.
        if (v.length() < vdRsNetTrenchSegmentGeometry::kTol)
            v = joinDirection;
        v = vdRsNetTrenchSegmentGeometry::unit(v);
        return AcGeVector3d(v.x, v.y, 0.0).isParallelTo(join3d, tolerance);
    };
    for (VdRsNetTrenchSegment* p : listA)
    {
        AcGePoint2d p0, p1;
        if (!vdRsNetTrenchSegmentGeometry::axisEnds(*p, p0, p1))
            continue;
        for (VdRsNetTrenchSegment* q : listB)
        {
            AcGePoint2d q0, q1;
            if (!vdRsNetTrenchSegmentGeometry::axisEnds(*q, q0, q1))
                continue;
            // Exchanging the ends of a reversed piece compares start with start as seen along p's
            // direction of travel.
            if (reversed)
                std::swap(q0, q1);
            if (!across(p0, q0) || !across(p1, q1))
                continue;
            // The runs are copied because q still owns its own when it is removed below. They are
            // appended behind p's runs, so p keeps its reference run and the sense of its section
            // x.
            for (const VdRsNetTrenchSegmentParams* run : q->m_params)
            {
                VdRsNetTrenchSegmentParams* copy = run->getCopy();
                if (reversed)
                    copy->revert();
                p->addParams(copy);
            }
            // The merged piece is recalculated only once all runs are in, so that its contours and
            // volumes cover them together.
            p->calculate();
            trench->removeSegment(q);
            return p;
        }
    }
    // No two pieces matched. The splits made above are not undone, so a null answer from here does
    // not mean that both segments are unchanged.
    return nullptr;
}
