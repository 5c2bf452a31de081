/*
 * Cuts polylines and polygons down to the parts inside a convex boundary. The two set overloads
 * check and store the corners, their sense and the perimeter; an empty mCorners means unset, and
 * clip refuses to work on it. The two public clip calls share clip, which asks clipSegment for the
 * inner part of each segment in turn, gathers those parts into runs and joins the runs with
 * walkOutline. Positions on the outline are distances from corner 0, so going round it is
 * arithmetic modulo mPerimeter. When nothing lies inside, windingAboutBoundary tells whether the
 * input surrounds the boundary.
 */
#include "ge/AcGeClipBoundary2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

constexpr double kTwoPi = 6.28318530717958647692;

double cross(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

double pointTol()
{
    return AcGeContext::gTol.equalPoint();
}

// The points without consecutive repeats and without a closing point equal to the first.
std::vector<AcGePoint2d> withoutRepeats(const AcGePoint2dArray& pts, double tol)
{
    // Each point is measured against the last one kept, not against its predecessor in the input,
    // so a chain of tiny steps yields a new point once it has moved more than tol from the last
    // one kept.
    std::vector<AcGePoint2d> out;
    for (const AcGePoint2d& p : pts)
        if (out.empty() || out.back().distanceTo(p) > tol)
            out.push_back(p);
    // Several trailing points can lie near the first one, hence a loop; the size test keeps at
    // least one point.
    while (out.size() > 1 && out.back().distanceTo(out.front()) <= tol)
        out.pop_back();
    return out;
}

// Shoelace sum: positive for a counter-clockwise loop, negative for a clockwise one, 0 for an
// empty one.
double signedArea(const std::vector<AcGePoint2d>& loop)
{
    double twice = 0.0;
    for (size_t i = 0; i < loop.size(); ++i)
    {
        const AcGePoint2d& a = loop[i];
        const AcGePoint2d& b = loop[(i + 1) % loop.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5 * twice;
}

double distanceToSegment(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b)
{
    const AcGeVector2d d = b - a;
    const double len2 = d.lengthSqrd();
    // A zero-length segment takes t = 0, which gives the distance to a instead of dividing by
    // zero.
    double t = len2 > 0.0 ? (p - a).dotProduct(d) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return p.distanceTo(a + t * d);
}

// One stretch of the input inside the boundary: its vertices and, per vertex, the input
// segment that ends there (the first names the segment the stretch starts on).
struct Run
{
    // Runs parallel to labels: each append or removal on one is matched on the other.
    AcGePoint2dArray pts;
    AcGeIntArray labels;
};

} // namespace

AcGeClipBoundary2d::AcGeClipBoundary2d() = default;

AcGeClipBoundary2d::AcGeClipBoundary2d(const AcGePoint2d& cornerA, const AcGePoint2d& cornerB)
{
    set(cornerA, cornerB);
}

AcGeClipBoundary2d::AcGeClipBoundary2d(const AcGePoint2dArray& clipBoundary)
{
    set(clipBoundary);
}

AcGe::ClipError AcGeClipBoundary2d::set(const AcGePoint2d& cornerA, const AcGePoint2d& cornerB)
{
    // Cleared before the check, so a rejected rectangle leaves the boundary unset rather than
    // keeping the former corners.
    mCorners.clear();
    mPerimeter = 0.0;
    const double x0 = std::min(cornerA.x, cornerB.x), x1 = std::max(cornerA.x, cornerB.x);
    const double y0 = std::min(cornerA.y, cornerB.y), y1 = std::max(cornerA.y, cornerB.y);
    if (x1 - x0 <= pointTol() || y1 - y0 <= pointTol())
        return AcGe::eInvalidClipBoundary;
    // Counter-clockwise from the lower left whichever opposite corners came in, so the sense is
    // +1. Corners (4,3) and (0,0) give (0,0), (4,0), (4,3), (0,3) with perimeter 14.
    mCorners = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    mSense = 1.0;
    mPerimeter = 2.0 * ((x1 - x0) + (y1 - y0));
    return AcGe::eOk;
}

AcGe::ClipError AcGeClipBoundary2d::set(const AcGePoint2dArray& clipBoundary)
{
    // The raw count decides here, before repeats are dropped: three points that shrink to two are
    // rejected below, not taken as a rectangle.
    if (clipBoundary.length() == 2)
        return set(clipBoundary[0], clipBoundary[1]);
    mCorners.clear();
    mPerimeter = 0.0;
    const double tol = pointTol();
    // Repeats must go first, because the loop below divides by the edge lengths.
    std::vector<AcGePoint2d> c = withoutRepeats(clipBoundary, tol);
    const size_t n = c.size();
    if (n < 3)
        return AcGe::eInvalidClipBoundary;
    // Convex: every turn has the same sense (straight-on corners allowed, reversals not) and
    // the turns add up to one full turn (a star turns twice).
    double sense = 0.0;
    // Sum of the signed turns. A square makes four of a quarter turn, 2 pi in all; a five-pointed
    // star turns the same way at each corner but adds up to 4 pi and is rejected.
    double turning = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const AcGeVector2d e1 = c[(i + 1) % n] - c[i];
        const AcGeVector2d e2 = c[(i + 2) % n] - c[(i + 1) % n];
        const double cr = cross(e1, e2);
        const double dot = e1.dotProduct(e2);
        turning += std::atan2(cr, dot);
        // Divided by both lengths, so the straightness test depends on the angle and not on the
        // size of the polygon.
        const double sine = cr / (e1.length() * e2.length());
        if (std::fabs(sine) <= 1e-12)
        {
            // With no sideways turn, a negative dot product means the next edge doubles back. A
            // straight-on corner passes and stays in mCorners as a corner of its own.
            if (dot < 0.0)
                return AcGe::eInvalidClipBoundary;
            continue;
        }
        const double s = sine > 0.0 ? 1.0 : -1.0;
        if (sense == 0.0)
            sense = s;
        else if (s != sense)
            return AcGe::eInvalidClipBoundary;
    }
    // A sense still at 0 means that no corner really turned. The turning is compared by magnitude,
    // so both senses pass.
    if (sense == 0.0 || std::fabs(std::fabs(turning) - kTwoPi) > 1e-6 || std::fabs(signedArea(c)) <= tol)
        return AcGe::eInvalidClipBoundary;
    mCorners = std::move(c);
    mSense = sense;
    for (size_t i = 0; i < n; ++i)
        mPerimeter += mCorners[i].distanceTo(mCorners[(i + 1) % n]);
    return AcGe::eOk;
}

void AcGeClipBoundary2d::getCorners(AcGePoint2dArray& corners) const
{
    corners.removeAll();
    for (const AcGePoint2d& p : mCorners)
        corners.append(p);
}

bool AcGeClipBoundary2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kClipBoundary2d)
        return false;
    const auto& o = static_cast<const AcGeClipBoundary2d&>(other);
    if (o.mCorners.size() != mCorners.size())
        return false;
    // Corners are compared index by index: the same polygon started at another corner is not
    // equal.
    for (size_t i = 0; i < mCorners.size(); ++i)
        if (!mCorners[i].isEqualTo(o.mCorners[i], tol))
            return false;
    return true;
}

AcGeClipBoundary2d& AcGeClipBoundary2d::transformBy(const AcGeMatrix2d& xfm)
{
    if (mCorners.empty())
        return *this;
    // Collected in a separate array because set clears mCorners before storing the new ones. The
    // polygon overload is needed, since a turned rectangle is no longer axis-aligned.
    AcGePoint2dArray moved;
    for (const AcGePoint2d& p : mCorners)
        moved.append(xfm * p);
    // Re-validated as a polygon: a mirror turns the sense, a singular matrix flattens it.
    if (moved.length() == 2)
        mCorners.clear();
    else
        set(moved);
    return *this;
}

bool AcGeClipBoundary2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    // Only the outline counts: a point deep inside gives false, and so does an unset boundary,
    // which has no edges to test.
    const size_t n = mCorners.size();
    for (size_t i = 0; i < n; ++i)
        if (distanceToSegment(pnt, mCorners[i], mCorners[(i + 1) % n]) <= tol.equalPoint())
            return true;
    return false;
}

bool AcGeClipBoundary2d::clipSegment(const AcGePoint2d& a, const AcGePoint2d& b, double& lo, double& hi) const
{
    const double tol = pointTol();
    const AcGeVector2d d = b - a;
    const double len = d.length();
    // Begins with the whole segment and lets each edge line cut the interval. This suffices
    // because a convex polygon is the intersection of the inner half-planes of its edges.
    lo = 0.0;
    hi = 1.0;
    const size_t n = mCorners.size();
    for (size_t j = 0; j < n; ++j)
    {
        const AcGePoint2d& p = mCorners[j];
        const AcGeVector2d e = mCorners[(j + 1) % n] - p;
        const double elen = e.length();
        // Signed distance from edge j's line, positive on the inner side, at a + t d.
        const double f0 = mSense * cross(e, a - p) / elen;
        // Change of that distance from a to b. Where it is next to nothing the test below handles
        // the edge, which keeps a zero divisor out of the division for t.
        const double fd = mSense * cross(e, d) / elen;
        if (len <= tol || std::fabs(fd) * len <= 1e-3 * tol)
        {
            // A point, or a segment parallel to the edge: wholly on one side.
            if (f0 < -tol)
                return false;
            continue;
        }
        // Where the segment crosses the edge line. A growing distance means it enters there and
        // raises lo, a shrinking one that it leaves and lowers hi. For the square from (0,0) to
        // (4,4), the segment (-2,1) to (6,1) has f0 = -2 and fd = 8 at the left edge, so lo =
        // 0.25, and f0 = 6 and fd = -8 at the right edge, so hi = 0.75.
        const double t = -f0 / fd;
        if (fd > 0.0)
            lo = std::max(lo, t);
        else
            hi = std::min(hi, t);
    }
    if (len <= tol)
        return true; // a point inside
    // Opposing cuts can leave hi below lo; the negative length then fails this test too.
    if ((hi - lo) * len <= tol)
        return false; // outside, or touching the boundary only
    // Ends within tolerance snap to exactly 0 and 1, because clip compares with these values to
    // tell whether a run carries on through a vertex.
    if (lo * len <= tol)
        lo = 0.0;
    if ((1.0 - hi) * len <= tol)
        hi = 1.0;
    return true;
}

// Projects p onto each edge and keeps the nearest, so a point slightly off the outline still gets
// a position. On the rectangle (0,0) to (4,3), the point (4,1) lies 1 along edge 1 and gives 4 + 1
// = 5.
double AcGeClipBoundary2d::perimeterPos(const AcGePoint2d& p) const
{
    const size_t n = mCorners.size();
    double best = -1.0, pos = 0.0, start = 0.0;
    for (size_t j = 0; j < n; ++j)
    {
        const AcGePoint2d& a = mCorners[j];
        const AcGePoint2d& b = mCorners[(j + 1) % n];
        const double elen = a.distanceTo(b);
        const double along = std::clamp((p - a).dotProduct(b - a) / elen, 0.0, elen);
        const double dist = p.distanceTo(a + (along / elen) * (b - a));
        // The strict comparison leaves a tie at a shared corner with the earlier edge.
        if (best < 0.0 || dist < best)
        {
            best = dist;
            pos = start + along;
        }
        start += elen;
    }
    // The end of the last edge is corner 0 again, so a full perimeter folds back to 0.
    return pos >= mPerimeter ? pos - mPerimeter : pos;
}

int AcGeClipBoundary2d::walkOutline(const AcGePoint2d& from, const AcGePoint2d& to, bool forward,
                                    AcGePoint2dArray& pts, AcGeIntArray& labels) const
{
    const double tol = pointTol();
    const int n = static_cast<int>(mCorners.size());
    // One entry more than there are corners: the last holds the full length, so edge j spans
    // cornerPos[j] to cornerPos[j + 1] for the last edge too.
    std::vector<double> cornerPos(n + 1, 0.0);
    for (int j = 0; j < n; ++j)
        cornerPos[j + 1] = cornerPos[j] + mCorners[j].distanceTo(mCorners[(j + 1) % n]);
    const double sFrom = perimeterPos(from);
    const double sTo = perimeterPos(to);
    auto ahead = [&](double s0, double s1) // distance from s0 to s1 in the walking sense
    {
        const double d = forward ? s1 - s0 : s0 - s1;
        return d < 0.0 ? d + mPerimeter : d;
    };
    // When both ends are the same spot, rounding can put the target just behind the start and make
    // the walk almost a full round. That counts as no walk; otherwise the corners would be added
    // for nothing.
    double total = ahead(sFrom, sTo);
    if (total >= mPerimeter - tol)
        total = 0.0;

    // The corners strictly between, in walking order.
    std::vector<std::pair<double, int>> passed;
    for (int j = 0; j < n; ++j)
    {
        // Corners within tolerance of either end are skipped, as the caller outputs the end points
        // itself. On the 4 by 3 rectangle, going forward from position 5 to 9 passes only corner
        // 2, at position 7.
        const double o = ahead(sFrom, cornerPos[j]);
        if (o > tol && o < total - tol)
            passed.emplace_back(o, j);
    }
    // Sorted by distance walked, since index order is wrong when going backward or past corner 0.
    std::sort(passed.begin(), passed.end());

    // Forward, the edge that ends at corner j is j - 1; backward it is j.
    auto edgeInto = [&](int j) { return forward ? (j + n - 1) % n : j; };
    for (const auto& c : passed)
    {
        pts.append(mCorners[c.second]);
        labels.append(-(edgeInto(c.second) + 1));
    }
    // The edge of the last stretch: the one leaving the last corner passed, or else the edge
    // that holds the start of the walk.
    int edge;
    if (!passed.empty())
    {
        const int j = passed.back().second;
        edge = forward ? j : (j + n - 1) % n;
    }
    else
    {
        // A start at corner 0 going backward lies at the end of the last edge, so it is taken as
        // the full perimeter instead of 0.
        const double s = forward ? sFrom : (sFrom <= tol ? mPerimeter : sFrom);
        // Stays 0 when a forward walk starts within tolerance before the full perimeter: no
        // interval below holds it, and the walk continues on edge 0.
        edge = 0;
        for (int j = 0; j < n; ++j)
        {
            // The tolerance is shifted with the direction, so a start at corner j belongs to edge
            // j going forward and to the edge before it going backward.
            const bool holds = forward ? (s >= cornerPos[j] - tol && s < cornerPos[j + 1] - tol)
                                       : (s > cornerPos[j] + tol && s <= cornerPos[j + 1] + tol);
            if (holds)
            {
                edge = j;
                break;
            }
        }
    }
    return -(edge + 1);
}

int AcGeClipBoundary2d::windingAboutBoundary(const AcGePoint2dArray& loop) const
{
    // The mean of the corners lies strictly inside a convex polygon, so it serves as the inner
    // point.
    AcGePoint2d c(0.0, 0.0);
    for (const AcGePoint2d& p : mCorners)
        c += p.asVector() / static_cast<double>(mCorners.size());
    int wn = 0;
    const int m = loop.length();
    for (int i = 0; i < m; ++i)
    {
        const AcGePoint2d& a = loop[i];
        const AcGePoint2d& b = loop[(i + 1) % m];
        // Counts crossings of the horizontal ray to the right of c, upward ones as +1 and downward
        // ones as -1. Heights equal to c.y count as below, so a vertex at that height is not
        // counted twice.
        const double side = cross(b - a, c - a);
        if (a.y <= c.y)
        {
            if (b.y > c.y && side > 0.0)
                ++wn;
        }
        else if (b.y <= c.y && side < 0.0)
            --wn;
    }
    return wn;
}

AcGe::ClipError AcGeClipBoundary2d::clipPolyline(const AcGePoint2dArray& rawVertices,
                                                 AcGePoint2dArray& clippedVertices,
                                                 AcGe::ClipCondition& clipCondition,
                                                 AcGeIntArray* pClippedSegmentSourceLabel) const
{
    return clip(rawVertices, false, clippedVertices, clipCondition, pClippedSegmentSourceLabel);
}

AcGe::ClipError AcGeClipBoundary2d::clipPolygon(const AcGePoint2dArray& rawVertices,
                                                AcGePoint2dArray& clippedVertices,
                                                AcGe::ClipCondition& clipCondition,
                                                AcGeIntArray* pClippedSegmentSourceLabel) const
{
    return clip(rawVertices, true, clippedVertices, clipCondition, pClippedSegmentSourceLabel);
}

AcGe::ClipError AcGeClipBoundary2d::clip(const AcGePoint2dArray& rawVertices, bool closed,
                                         AcGePoint2dArray& clippedVertices,
                                         AcGe::ClipCondition& clipCondition, AcGeIntArray* labels) const
{
    const double tol = pointTol();
    // The outputs may alias the input.
    AcGePoint2dArray v(rawVertices);
    // Emptied before the checks, so an unset boundary also leaves empty outputs.
    clippedVertices.removeAll();
    if (labels)
        labels->removeAll();
    if (mCorners.empty())
    {
        clipCondition = AcGe::kInvalid;
        return AcGe::eNotInitialized;
    }
    if (closed && v.length() > 1 && v.last().distanceTo(v.first()) <= tol)
        v.removeLast();
    const int m = v.length();
    AcGeIntArray outLabels;
    if (m == 0)
    {
        clipCondition = AcGe::kAllSegmentsOutsideZeroWinds;
        return AcGe::eOk;
    }
    // A polygon has one more segment, m - 1, from the last vertex back to vertex 0; the modulus
    // below supplies its end.
    const int segments = closed ? m : m - 1;

    std::vector<Run> runs;
    // open tells that the previous segment stayed inside up to its end vertex; firstAtVertex0 that
    // the first run begins at vertex 0 itself.
    bool open = false, any = false, allInside = true, firstAtVertex0 = false;
    for (int i = 0; i < segments; ++i)
    {
        const AcGePoint2d& a = v[i];
        const AcGePoint2d& b = v[(i + 1) % m];
        double lo, hi;
        if (!clipSegment(a, b, lo, hi))
        {
            open = false;
            allInside = false;
            continue;
        }
        any = true;
        if (lo > 0.0 || hi < 1.0)
            allInside = false;
        // An uncut end takes the input vertex itself, free of rounding from the interpolation.
        const AcGePoint2d p = lo == 0.0 ? a : a + lo * (b - a);
        const AcGePoint2d q = hi == 1.0 ? b : a + hi * (b - a);
        // A run goes on only if the previous segment reached the shared vertex inside and this one
        // starts there uncut; otherwise a new run begins.
        if (!(open && lo == 0.0))
        {
            runs.emplace_back();
            runs.back().pts.append(p);
            runs.back().labels.append(i);
            if (i == 0 && lo == 0.0)
                firstAtVertex0 = true;
        }
        // An end that coincides with the last point of the run adds no vertex, and its segment
        // gets no label here.
        if (q.distanceTo(runs.back().pts.last()) > tol)
        {
            runs.back().pts.append(q);
            runs.back().labels.append(i);
        }
        open = hi == 1.0;
    }
    if (segments == 0)
    {
        // A single point.
        double lo, hi;
        any = allInside = clipSegment(v[0], v[0], lo, hi);
        if (any)
        {
            runs.emplace_back();
            runs.back().pts.append(v[0]);
            runs.back().labels.append(0);
        }
    }

    if (any && allInside)
    {
        clipCondition = AcGe::kAllSegmentsInside;
        clippedVertices = v;
        // Entry 0 differs by kind: three polygon vertices get 2, 0, 1, three polyline vertices 0,
        // 0, 1.
        for (int k = 0; k < m; ++k)
            outLabels.append(k == 0 ? (closed ? m - 1 : 0) : k - 1);
        if (labels)
            *labels = outLabels;
        return AcGe::eOk;
    }
    if (!any)
    {
        // The winding treats the vertices as a closed loop, so a polyline is classed as if its
        // last vertex led back to its first.
        const int wn = windingAboutBoundary(v);
        clipCondition = wn == 0       ? AcGe::kAllSegmentsOutsideZeroWinds
                        : wn % 2 != 0 ? AcGe::kAllSegmentsOutsideOddWinds
                                      : AcGe::kAllSegmentsOutsideEvenWinds;
        if (closed && wn != 0)
        {
            // The polygon holds the whole boundary.
            const int n = static_cast<int>(mCorners.size());
            for (int k = 0; k < n; ++k)
            {
                clippedVertices.append(mCorners[k]);
                // The segment ending at corner k is edge k - 1, and for corner 0 the last edge:
                // four corners get -4, -1, -2, -3.
                outLabels.append(-((k + n - 1) % n + 1));
            }
            if (labels)
                *labels = outLabels;
        }
        return AcGe::eOk;
    }

    clipCondition = AcGe::kSegmentsIntersect;
    // When the last stretch runs on through vertex 0 into the first one, the output still
    // starts at vertex 0: the last stretch stops short of it and its closing segment ends there.
    bool wraps = false;
    int wrapLabel = 0;
    if (closed && runs.size() > 1 && firstAtVertex0 && open)
    {
        Run& last = runs.back();
        wrapLabel = last.labels.last();
        last.pts.removeLast();
        last.labels.removeLast();
        wraps = true;
    }

    // Joins run along the outline: a polygon in its own sense, a polyline the shorter way.
    bool forward = true;
    if (closed)
    {
        std::vector<AcGePoint2d> loop(v.begin(), v.end());
        // Walking in corner order follows the polygon's sense exactly when both loops turn the
        // same way.
        forward = (signedArea(loop) >= 0.0) == (mSense > 0.0);
    }
    auto shorterForward = [&](const AcGePoint2d& from, const AcGePoint2d& to)
    {
        double d = perimeterPos(to) - perimeterPos(from);
        if (d < 0.0)
            d += mPerimeter;
        return d <= mPerimeter - d;
    };
    // For the rectangle (0,0) to (4,3), the polyline (2,1), (6,1), (6,2), (2,2) makes two runs,
    // cut at (4,1) and (4,2). The join lies on edge 1, so the output is (2,1), (4,1), (4,2), (2,2)
    // with labels 0, 0, -2, 2.
    for (size_t r = 0; r < runs.size(); ++r)
    {
        const Run& run = runs[r];
        int k0 = 0;
        if (r > 0)
        {
            const AcGePoint2d from = clippedVertices.last();
            const bool fwd = closed ? forward : shorterForward(from, run.pts.first());
            const int edge = walkOutline(from, run.pts.first(), fwd, clippedVertices, outLabels);
            clippedVertices.append(run.pts.first());
            outLabels.append(edge);
            // The first point of this run is already out, labelled with the boundary edge that
            // leads to it instead of its input segment.
            k0 = 1;
        }
        for (int k = k0; k < run.pts.length(); ++k)
        {
            clippedVertices.append(run.pts[k]);
            outLabels.append(run.labels[k]);
        }
    }
    if (closed)
    {
        // Back to the first vertex; the last join names the segment that ends there.
        const AcGePoint2d from = clippedVertices.last();
        const AcGePoint2d to = clippedVertices.first();
        // Without a wrap the closing walk adds its corners at the end, and the label of its last
        // edge replaces entry 0.
        if (wraps)
            outLabels[0] = wrapLabel;
        else if (from.distanceTo(to) > tol)
            outLabels[0] = walkOutline(from, to, forward, clippedVertices, outLabels);
    }
    if (labels)
        *labels = outLabels;
    return AcGe::eOk;
}
