/*
 * Offsets a plan chain of lines and arcs and maps source points and pieces onto the result.
 * setSource turns the composite into value segments with plan boxes; evaluate then builds
 * m_segments, joins neighbours and refills m_offsetCurve, so a new source or distance has to pass
 * through it. Source pieces, boxes and offset segments share one index, with empty segments
 * holding the place of pieces that vanished. The shift_translate methods rest on this: locate
 * finds an index and parameter on the source, and the offset segment of that index answers for the
 * same parameter.
 */
#include "VdGeOffsetCurve3d.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGeContext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{
constexpr double kTol = 1e-10;

// The left perpendicular of a plan direction.
AcGeVector3d perp(const AcGeVector3d& v)
{
    return AcGeVector3d(-v.y, v.x, 0.0);
}

// The angle of a plan direction from the X axis, in [-π, π).
double planAngle(const AcGeVector3d& v)
{
    // atan2 gives π or -π for the direction (-1, 0) depending on the sign of the zero; the wrap
    // makes both -π.
    double angle = std::atan2(v.y, v.x);
    if (angle >= std::numbers::pi)
        angle -= 2.0 * std::numbers::pi;
    return angle;
}

// The z component of the cross product: positive when b points to the left of a, zero when they
// are parallel.
double cross(const AcGeVector3d& a, const AcGeVector3d& b)
{
    return a.x * b.y - a.y * b.x;
}

// A connector: from a source vertex to the offset point that belongs to it.
struct Connector
{
    AcGePoint3d from;
    AcGePoint3d to;
    bool turnsBack = false; // no miter point: the pieces at this vertex stay unjoined
};

// Whether two bounded segments cross (touching ends count); parallel ones never do.
bool segmentsCross(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0, const AcGePoint3d& b1)
{
    const AcGeVector3d r = a1 - a0;
    const AcGeVector3d s = b1 - b0;
    const double denominator = cross(r, s);
    // The bound grows with the lengths but never falls below kTol, so a segment of no length
    // counts as parallel too. At offset distance 0 the connectors are such segments, and no piece
    // vanishes through them.
    if (std::fabs(denominator) <= kTol * std::max(1.0, r.length() * s.length()))
        return false;
    const AcGeVector3d q = b0 - a0;
    // Solves a0 + t * r = b0 + u * s. For (0,0)-(2,0) and (1,-1)-(1,1) the denominator is 4 and
    // both numerators are 2, so t = u = 0.5.
    const double t = cross(q, s) / denominator;
    const double u = cross(q, r) / denominator;
    const double slack = 1e-12;
    return t >= -slack && t <= 1.0 + slack && u >= -slack && u <= 1.0 + slack;
}

// The crossing of the ray (origin, through) with the bounded segment; false when none.
bool rayCrossesSegment(const AcGePoint3d& origin, const AcGePoint3d& through, const AcGePoint3d& s0,
                       const AcGePoint3d& s1, AcGePoint3d& crossing)
{
    const AcGeVector3d r = through - origin;
    const AcGeVector3d s = s1 - s0;
    const double denominator = cross(r, s);
    if (std::fabs(denominator) <= kTol * std::max(1.0, r.length() * s.length()))
        return false;
    const AcGeVector3d q = s0 - origin;
    const double t = cross(q, s) / denominator;
    const double u = cross(q, r) / denominator;
    // t has no upper limit: the crossing may lie beyond the point that gives the ray its
    // direction.
    if (t < -1e-12 || u < -1e-12 || u > 1.0 + 1e-12)
        return false;
    crossing = origin + t * r;
    return true;
}

// The crossing of two rays (origin and direction each); false when parallel or behind.
bool raysCross(const AcGePoint3d& a, const AcGeVector3d& da, const AcGePoint3d& b, const AcGeVector3d& db,
               AcGePoint3d& crossing)
{
    const double denominator = cross(da, db);
    if (std::fabs(denominator) <= kTol * std::max(1.0, da.length() * db.length()))
        return false;
    const AcGeVector3d q = b - a;
    const double t = cross(q, db) / denominator;
    const double u = cross(q, da) / denominator;
    if (t < -1e-12 || u < -1e-12)
        return false;
    crossing = a + t * da;
    return true;
}

// The crossings of the ray (origin, direction) with a full circle, nearest first along the ray.
int rayCircle(const AcGePoint3d& origin, const AcGeVector3d& direction, const AcGePoint3d& centre, double radius,
              AcGePoint3d crossings[2])
{
    // With a unit direction t is a length and the quadratic is t² + 2bt + c = 0. From (-5,0) along
    // X to a circle of radius 3 about the origin, b = -5, c = 16 and root = 3, so t is 2 and 8.
    const AcGeVector3d d = direction.normal();
    const AcGeVector3d f = origin - centre;
    const double b = f.x * d.x + f.y * d.y;
    const double c = f.x * f.x + f.y * f.y - radius * radius;
    const double discriminant = b * b - c;
    // A slightly negative discriminant still counts as a tangent; it is clamped to zero before the
    // square root.
    if (discriminant < -kTol * std::max(1.0, radius * radius))
        return 0;
    const double root = std::sqrt(std::max(0.0, discriminant));
    int count = 0;
    for (double t : {-b - root, -b + root})
    {
        // Drops crossings behind the origin and the second copy of a tangent point.
        if (t < -kTol || (count == 1 && root <= kTol))
            continue;
        crossings[count++] = origin + t * d;
    }
    return count;
}

// Of the crossings of a line's ray with an arc's circle, the one at the corner where the line's
// end (or start) meets the arc's start (or end): a crossing on either point, else the nearer to
// both.
bool cornerCrossing(const AcGePoint3d crossings[2], int count, const AcGePoint3d& linePoint,
                    const AcGePoint3d& arcPoint, AcGePoint3d& joint)
{
    if (count == 0)
        return false;
    if (count == 1)
    {
        joint = crossings[0];
        return true;
    }
    for (int i = 0; i < 2; ++i)
    {
        if (crossings[i].distanceTo(linePoint) < kTol || crossings[i].distanceTo(arcPoint) < kTol)
        {
            joint = crossings[i];
            return true;
        }
    }
    const double first = crossings[0].distanceTo(linePoint) + crossings[0].distanceTo(arcPoint);
    const double second = crossings[1].distanceTo(linePoint) + crossings[1].distanceTo(arcPoint);
    joint = second < first ? crossings[1] : crossings[0];
    return true;
}
} // namespace

// The sign and the size of the offset are stored apart; an offset of zero counts as the left side.
VdGeOffsetCurve3d::VdGeOffsetCurve3d(const AcGeCompositeCurve3d& curve, const double& offset)
    : m_side(offset >= 0.0 ? 1 : -1), m_distance(std::fabs(offset))
{
    setSource(curve);
    evaluate();
}

VdGeOffsetCurve3d::VdGeOffsetCurve3d(const VdGeOffsetCurve3d& other) = default;

VdGeOffsetCurve3d& VdGeOffsetCurve3d::operator=(const VdGeOffsetCurve3d& other) = default;

VdGeOffsetCurve3d::~VdGeOffsetCurve3d() = default;

void VdGeOffsetCurve3d::setSource(const AcGeCompositeCurve3d& curve)
{
    m_source = curve;
    m_sourcePieces.clear();
    AcGeVoidPointerArray pieces;
    m_source.getCurveList(pieces);
    for (int i = 0; i < pieces.length(); ++i)
    {
        auto* piece = static_cast<AcGeCurve3d*>(pieces[i]);
        // The segment takes over what is needed from the curve, which is deleted at once. A curve
        // that is neither line nor arc becomes an empty segment but keeps its index.
        m_sourcePieces.emplace_back(*piece);
        delete piece;
    }
    m_sourceBoxes.clear();
    for (const VdGeImpSegment3d& piece : m_sourcePieces)
    {
        if (piece.kind() == VdGeImpSegment3d::kArc)
        {
            const AcGePoint3d c = piece.centre();
            const double r = piece.radius();
            m_sourceBoxes.push_back({c.x - r, c.y - r, c.x + r, c.y + r});
            continue;
        }
        const AcGePoint3d a = piece.evalPoint(0.0);
        const AcGePoint3d b = piece.evalPoint(1.0);
        m_sourceBoxes.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
}

VdGeOffsetCurve3d& VdGeOffsetCurve3d::SetCurve(const AcGeCompositeCurve3d& curve)
{
    setSource(curve);
    evaluate();
    return *this;
}

VdGeOffsetCurve3d& VdGeOffsetCurve3d::SetOffsetDistance(const double& offset)
{
    // The exact comparison is sound because splitting a number into sign and magnitude loses
    // nothing: -2.5 is kept as -1 and 2.5, and their product is -2.5 again.
    if (offset == m_side * m_distance)
        return *this;
    m_side = offset >= 0.0 ? 1 : -1;
    m_distance = std::fabs(offset);
    evaluate();
    return *this;
}

// Runs in four passes that depend on each other: offset each piece alone, set up connectors from
// the source directions, drop or join neighbours in order of travel, then write what is left into
// the composite.
void VdGeOffsetCurve3d::evaluate()
{
    ++m_evaluations;
    m_segments.clear();
    const double shift = m_side * m_distance;

    // The offset of every piece, and the pieces that have a length (the only ones joined).
    std::vector<int> real;
    for (size_t i = 0; i < m_sourcePieces.size(); ++i)
    {
        const VdGeImpSegment3d& source = m_sourcePieces[i];
        VdGeImpSegment3d offset;
        if (source.kind() == VdGeImpSegment3d::kLine)
        {
            const AcGePoint3d s = source.evalPoint(0.0);
            const AcGePoint3d e = source.evalPoint(1.0);
            if (!s.isEqualTo(e))
            {
                // The vector stays that of the source, so a parameter means the same fraction on
                // both lines. With shift 2, (0,0)-(10,0) becomes (0,2)-(10,2).
                offset = VdGeImpSegment3d::line(s + shift * perp((e - s).normal()), e - s);
                real.push_back(static_cast<int>(i));
            }
        }
        else if (source.kind() == VdGeImpSegment3d::kArc && source.radius() > kTol)
        {
            // Left of a counter-clockwise arc is towards its centre, left of a clockwise one away
            // from it. Radius 5 with shift 2 therefore gives 3 or 7.
            const double sigma = source.normal().z >= 0.0 ? 1.0 : -1.0;
            const double radius = source.radius() - shift * sigma;
            if (radius > 0.0)
                offset = VdGeImpSegment3d::arc(source.centre(), source.normal(), source.evalPoint(0.0) - source.centre(),
                                               radius, source.untrimmedRange().upperBound());
            // An arc whose offset radius is not positive is listed as well: its source directions
            // are still needed for the connectors at its two ends.
            real.push_back(static_cast<int>(i));
        }
        // Pushed for empty results too, which keeps m_segments in step with m_sourcePieces.
        m_segments.push_back(offset);
    }

    // Connectors of the real pieces: the start of the first, a miter point at every vertex
    // between two of them, the end of the last.
    const size_t n = real.size();
    // Connector k stands at the start of real piece k and connector k + 1 at its end. That makes n
    // + 1 entries, and the joining loop reads the last one as connectors[i + 1].
    std::vector<Connector> connectors;
    for (size_t k = 0; k < n; ++k)
    {
        const VdGeImpSegment3d& piece = m_sourcePieces[static_cast<size_t>(real[k])];
        const AcGePoint3d vertex = piece.startPoint();
        const AcGeVector3d u = piece.startDirection();
        if (k == 0)
        {
            connectors.push_back({vertex, vertex + shift * perp(u)});
            continue;
        }
        const AcGeVector3d p = m_sourcePieces[static_cast<size_t>(real[k - 1])].endDirection();
        // Half the turn at the vertex. The difference of the angles may be off by a full turn,
        // which puts h off by π; cosine and bisector then both change sign and the miter point
        // stays the same.
        const double h = (planAngle(u) - planAngle(p)) / 2.0;
        const double cosine = std::cos(h);
        // At a half turn the miter length shift / cosine would grow without bound.
        if (std::fabs(cosine) < kTol)
        {
            connectors.push_back({vertex, vertex + shift * perp(p), true});
            continue;
        }
        // For a left turn of 90° at (10,0), coming along X with shift 1, the bisector is (-0.707,
        // 0.707) and the length 1.414, which gives the miter point (9,1).
        AcGeVector3d bisector = perp(p);
        bisector.rotateBy(h, AcGeVector3d::kZAxis);
        connectors.push_back({vertex, vertex + (shift / cosine) * bisector});
    }
    if (n > 0)
    {
        const VdGeImpSegment3d& last = m_sourcePieces[static_cast<size_t>(real[n - 1])];
        connectors.push_back({last.endPoint(), last.endPoint() + shift * perp(last.endDirection())});
    }

    // Joining neighbours: a piece whose connectors cross vanishes; the others meet at their
    // joint.
    size_t first = 1;
    // Both first and kept count in real, not in m_segments. first is the step at which the
    // left-hand piece is still the opening one; kept is the latest piece that stays, or -1 while
    // there is none.
    long kept = -1;
    for (size_t i = 1; i < n; ++i)
    {
        VdGeImpSegment3d& a = m_segments[static_cast<size_t>(real[i - 1])];
        VdGeImpSegment3d& b = m_segments[static_cast<size_t>(real[i])];
        const Connector& c0 = connectors[i - 1];
        const Connector& c1 = connectors[i];
        const Connector& c2 = connectors[i + 1];
        if (i == first)
        {
            // An opening piece that vanished passes the opening on; one that stays waits for
            // the next piece that did not vanish.
            if (a.isEmpty())
            {
                first = i + 1;
            }
            else if (b.isEmpty())
            {
                // The opening piece is kept without a joint; the test for an empty b below ends
                // this step.
                kept = static_cast<long>(i - 1);
            }
            else if (segmentsCross(c0.from, c0.to, c1.from, c1.to))
            {
                // With the opening piece gone there is no partner for a fillet, so a following
                // line is cut where the connector at its own start meets it. kept is still -1, and
                // b is judged as the opening piece in the next step.
                a = VdGeImpSegment3d();
                first = i + 1;
                AcGePoint3d crossing;
                if (b.kind() == VdGeImpSegment3d::kLine &&
                    rayCrossesSegment(c1.from, c1.to, b.startPoint(), b.endPoint(), crossing))
                    b.trimStart(crossing);
            }
            else
            {
                kept = static_cast<long>(i - 1);
            }
        }
        // When b is empty, kept stays on the earlier piece, so the next piece that survives is
        // joined to that one across the gap.
        if (kept < 0 || b.isEmpty())
            continue;
        // Crossing connectors mean that the piece would run backwards. For (0,0)-(1,0) between two
        // left turns of 90° and shift 1, the miter points are (1,1) and (0,1), and the connectors
        // cross at (0.5,0.5).
        if (segmentsCross(c1.from, c1.to, c2.from, c2.to))
        {
            VdGeImpSegment3d& keptSegment = m_segments[static_cast<size_t>(real[static_cast<size_t>(kept)])];
            AcGePoint3d crossing;
            // In the last step no later piece can cut the kept one, so a kept line is ended at the
            // connector of the vertex where the vanished piece began.
            if (i == n - 1 && keptSegment.kind() == VdGeImpSegment3d::kLine &&
                rayCrossesSegment(c1.from, c1.to, keptSegment.startPoint(), keptSegment.endPoint(), crossing))
                keptSegment.trimEnd(crossing);
            b = VdGeImpSegment3d();
            continue;
        }
        VdGeImpSegment3d& keptSegment = m_segments[static_cast<size_t>(real[static_cast<size_t>(kept)])];
        AcGePoint3d joint;
        // Without a joint both pieces keep their present ends, and b still becomes the kept piece.
        if (!c1.turnsBack && fillet(keptSegment, b, joint))
        {
            // Trimming moves the working ranges alone; b gets its start here and its end, if a
            // later joint is found, in a following step.
            keptSegment.trimEnd(joint);
            b.trimStart(joint);
        }
        kept = static_cast<long>(i);
    }

    // The result: the plain form of every segment that is left.
    AcGeVoidPointerArray pieces;
    for (const VdGeImpSegment3d& segment : m_segments)
    {
        // plainCurve hands over a fresh curve, or null for an empty segment; the loop after
        // setCurveList deletes these temporaries.
        if (AcGeCurve3d* curve = segment.plainCurve())
            pieces.append(curve);
    }
    m_offsetCurve.setCurveList(pieces);
    for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<AcGeCurve3d*>(pieces[i]);
}

bool VdGeOffsetCurve3d::fillet(const VdGeImpSegment3d& first, const VdGeImpSegment3d& second, AcGePoint3d& joint)
{
    using Kind = VdGeImpSegment3d::Kind;
    // Both rays run towards the corner, the second one backwards from its end, so lines can be cut
    // or extended but not joined behind their far ends. For (0,1)-(10,1) and (9,0)-(9,10), t = u =
    // 0.9 and the joint is (9,1).
    if (first.kind() == Kind::kLine && second.kind() == Kind::kLine)
        return raysCross(first.startPoint(), first.endPoint() - first.startPoint(), second.endPoint(),
                         second.startPoint() - second.endPoint(), joint);
    if (first.kind() == Kind::kLine && second.kind() == Kind::kArc)
    {
        // The ray meets the full circle, whatever the sweep of the arc, so the joint may extend
        // the arc as well as shorten it.
        AcGePoint3d crossings[2];
        const int count = rayCircle(first.startPoint(), first.endPoint() - first.startPoint(), second.centre(),
                                    second.radius(), crossings);
        return cornerCrossing(crossings, count, first.endPoint(), second.startPoint(), joint);
    }
    if (first.kind() == Kind::kArc && second.kind() == Kind::kLine)
    {
        // The mirrored case: the ray starts at the far end of the line and runs back to the
        // corner.
        AcGePoint3d crossings[2];
        const int count = rayCircle(second.endPoint(), second.startPoint() - second.endPoint(), first.centre(),
                                    first.radius(), crossings);
        return cornerCrossing(crossings, count, second.startPoint(), first.endPoint(), joint);
    }
    if (first.kind() == Kind::kArc && second.kind() == Kind::kArc)
    {
        // The crossings of the arcs as they stand; of two, the one farther along the first.
        const AcGeVector3d between = second.centre() - first.centre();
        const double d = std::hypot(between.x, between.y);
        const double r0 = first.radius();
        const double r1 = second.radius();
        // Rules out circles with a common centre, circles too far apart and one lying inside the
        // other, and keeps the division by d below valid.
        if (d <= kTol || d > r0 + r1 + kTol || d < std::fabs(r0 - r1) - kTol)
            return false;
        // along is the distance from the first centre to the common chord, across half the chord's
        // length. Two radii of 5 with centres 8 apart give 4 and 3.
        const double along = (d * d + r0 * r0 - r1 * r1) / (2.0 * d);
        const double across = std::sqrt(std::max(0.0, r0 * r0 - along * along));
        const AcGeVector3d unit = between / d;
        const AcGePoint3d base = first.centre() + along * unit;
        bool found = false;
        double farthest = -std::numeric_limits<double>::infinity();
        for (double sign : {1.0, -1.0})
        {
            const AcGePoint3d crossing = base + sign * across * perp(unit);
            double p0 = 0.0;
            double p1 = 0.0;
            if (!first.onCarrier(crossing, p0) || !second.onCarrier(crossing, p1))
                continue;
            const AcGeInterval r0Range = first.range();
            const AcGeInterval r1Range = second.range();
            // onCarrier may return an angle a full turn away from the working range, so the
            // neighbouring turns are tried too. The slack lets a crossing exactly on an arc's end
            // pass.
            const auto within = [](double p, const AcGeInterval& range)
            {
                for (double shifted : {p, p - 2.0 * std::numbers::pi, p + 2.0 * std::numbers::pi})
                    if (shifted >= range.lowerBound() - 1e-9 && shifted <= range.upperBound() + 1e-9)
                        return true;
                return false;
            };
            if (!within(p0, r0Range) || !within(p1, r1Range))
                continue;
            // The angle is lifted into the first arc's range so that the two crossings compare in
            // order of travel: with the range [5, 7], 0.5 becomes about 6.78.
            double along0 = p0;
            while (along0 < r0Range.lowerBound() - 1e-9)
                along0 += 2.0 * std::numbers::pi;
            if (along0 > farthest)
            {
                farthest = along0;
                joint = crossing;
                found = true;
            }
        }
        return found;
    }
    return false;
}

bool VdGeOffsetCurve3d::nearestOn(size_t i, const AcGePoint3d& point, double& param, double& distance) const
{
    const VdGeImpSegment3d& piece = m_sourcePieces[i];
    if (piece.kind() == VdGeImpSegment3d::kLine)
    {
        const AcGeVector3d v = piece.evalPoint(1.0) - piece.evalPoint(0.0);
        const double squared = v.lengthSqrd();
        // Projects the point onto the line and clamps to its ends: (3,2) against (0,0)-(10,0)
        // gives 30 / 100 = 0.3. A line of no length answers 0.
        param = squared > 0.0 ? std::clamp((point - piece.evalPoint(0.0)).dotProduct(v) / squared, 0.0, 1.0) : 0.0;
    }
    else if (piece.kind() == VdGeImpSegment3d::kArc)
    {
        const double sweep = piece.untrimmedRange().upperBound();
        const AcGeVector3d v = point - piece.centre();
        const AcGeVector3d ref = piece.evalPoint(0.0) - piece.centre();
        // The angle from the arc's start about its normal. Both arguments carry the same factor of
        // lengths, so neither vector needs normalising.
        double angle = std::atan2(piece.normal().dotProduct(ref.crossProduct(v)), ref.dotProduct(v));
        if (angle < 0.0)
            angle += 2.0 * std::numbers::pi;
        // Beyond the sweep the end that is closer by angle wins. With a sweep of 90°, 200° goes to
        // the end (110° against 160°) and 300° to the start.
        if (angle > sweep)
            angle = (angle - sweep < 2.0 * std::numbers::pi - angle) ? sweep : 0.0;
        param = angle;
    }
    else
    {
        return false;
    }
    distance = piece.evalPoint(param).distanceTo(point);
    return true;
}

// The first piece within the tolerance, else the nearest. A piece within the tolerance has a
// box that holds the point, so the first search measures only those.
bool VdGeOffsetCurve3d::locate(const AcGePoint3d& point, int& index, double& param) const
{
    if (m_sourcePieces.empty())
        return false;
    // The tolerance grows with the coordinates, since large ones carry larger rounding errors: at
    // 5,000,000 it is 0.0005.
    const double tol = kTol * std::max({1.0, std::fabs(point.x), std::fabs(point.y)});
    for (size_t i = 0; i < m_sourcePieces.size(); ++i)
    {
        const auto& box = m_sourceBoxes[i];
        if (point.x < box[0] - tol || point.y < box[1] - tol || point.x > box[2] + tol || point.y > box[3] + tol)
            continue;
        double t = 0.0;
        double distance = 0.0;
        // The first match wins, so a vertex shared by two neighbours is reported on the earlier
        // one, at its end parameter. shift_translate has to undo this for a piece that starts
        // there.
        if (nearestOn(i, point, t, distance) && distance <= tol)
        {
            index = static_cast<int>(i);
            param = t;
            return true;
        }
    }
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_sourcePieces.size(); ++i)
    {
        double t = 0.0;
        double distance = 0.0;
        if (nearestOn(i, point, t, distance) && distance < best)
        {
            best = distance;
            index = static_cast<int>(i);
            param = t;
        }
    }
    // Stays infinite when no piece is a line or an arc; index and param are then left unset.
    return best < std::numeric_limits<double>::infinity();
}

int VdGeOffsetCurve3d::shift_translate(const AcGeCurve3d& piece, AcGeCurve3d*& out) const
{
    out = nullptr;
    const int n = static_cast<int>(m_sourcePieces.size());
    AcGeInterval range;
    piece.getInterval(range);
    int s = 0;
    int e = 0;
    double c = 0.0;
    double d = 0.0;
    // s and c are the index and parameter of the piece's start, e and d those of its end.
    if (!locate(piece.evalPoint(range.lowerBound()), s, c) || !locate(piece.evalPoint(range.upperBound()), e, d))
        return 0;
    // Ends more than one piece apart are narrowed to the last two pieces; the cases below then
    // settle on one of them.
    if (e - s > 1)
    {
        s = e - 1;
        c = 0.0;
    }
    // Snapping to an exact zero is what makes the comparison d == 0.0 below reliable.
    if (c < kTol)
        c = 0.0;
    if (d < kTol)
        d = 0.0;
    const auto upperOf = [this](int index) { return m_sourcePieces[static_cast<size_t>(index)].untrimmedRange().upperBound(); };
    // An end at parameter 0 of piece e means the part lies on s and runs to its end. Otherwise the
    // start was a vertex credited to the earlier piece: for the second line of a chain, (0, 1) to
    // (1, 1) becomes piece 1 from 0 to 1.
    if (s < e)
    {
        if (d == 0.0)
        {
            e = s;
            d = upperOf(s);
        }
        else
        {
            s = e;
            c = 0.0;
        }
    }
    else if (s > e)
    {
        // A piece across the closing vertex of a closed curve.
        if (s == n - 2 && e == 0 && std::fabs(c - upperOf(s)) < kTol && std::fabs(d) < kTol)
        {
            // The closing point is found on piece 0, and the start of the last piece on the one
            // before it. With four lines the closing one arrives as s = 2, c = 1, e = 0, d = 0 and
            // becomes piece 3 from 0 to 1.
            s = n - 1;
            c = 0.0;
            d = upperOf(s);
        }
        // A part that starts inside the last piece and ends at the closing point runs to the end
        // of that piece.
        if (s == n - 1 && e == 0)
            d = upperOf(s);
        e = s;
    }
    return m_segments[static_cast<size_t>(e)].piece(c, d, out);
}

int VdGeOffsetCurve3d::shift_translate(const AcGePoint3d& point, AcGePoint3d& out) const
{
    int index = 0;
    double param = 0.0;
    if (!locate(point, index, param))
    {
        out = AcGePoint3d::kOrigin;
        return 0;
    }
    // A point whose parameter was cut away, or whose piece vanished, gives the origin and 0 here
    // as well.
    return m_segments[static_cast<size_t>(index)].pointAt(param, out);
}
