/*
 * Keeps a hatch as boundary loops plus a pattern and computes from them the line segments to draw.
 * Both kinds of loop are reduced to segments with bulges, and the stored pattern is turned and
 * scaled into families of parallel lines, which are then clipped against the boundary. The result
 * is cached: setters that alter the outline or the pattern call invalidate(), and the next reader
 * of the lines rebuilds them. Loops and cached lines stay in the two-dimensional coordinates of
 * the hatch plane; normal and elevation come in when points are converted for drawing, exploding
 * or extents.
 */
#include "db/AcDbHatch.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/DbDxfGroupReader.h"
#include "db/DbHatchPattern.h"
#include "db/DbHatchGeometry.h"
#include "db/DbListOutput.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "win/WinString.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Dashes and gaps walked along all pattern lines before a hatch counts as too dense.
constexpr long long kMaxDashSteps = 4LL * AcDbHatch::kMaxHatchSegments;

bool finite(const AcGePoint2d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A positive angle turns counter-clockwise: (1, 0) turned by pi/2 gives (0, 1).
AcGeVector2d rotated(const AcGeVector2d& v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return AcGeVector2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

// The pattern lines of one family in the family's own frame (x along the lines) are
// y = base.y + k * offset.y, starting their dashes at x = base.x + k * offset.x.
struct Piece
{
    // The sweep in hatchLines() admits a piece once a line reaches ymin and drops it once a line
    // has passed ymax.
    double ymin = 0.0;
    double ymax = 0.0;
    double ya = 0.0, yb = 0.0; // ends
    double xa = 0.0, xb = 0.0;
    // An arc piece fills xa to yb as well, since the crossing test compares ya and yb for both
    // kinds. phiLo belongs to (xa, ya) and phiHi to (xb, yb).
    bool arc = false;
    double cx = 0.0, cy = 0.0, r = 0.0;
    double phiLo = 0.0, phiHi = 0.0; // arcs: the angle range, monotone in y
};

// x where the piece crosses y = c (the caller checked that it does).
double crossingX(const Piece& piece, double c)
{
    if (!piece.arc)
    {
        // The caller passes a piece only when its ends lie on different sides of c, so the divisor
        // is not zero. From (0, 0) to (10, 4) with c = 1, t is 0.25 and x is 2.5.
        const double t = (c - piece.ya) / (piece.yb - piece.ya);
        return piece.xa + t * (piece.xb - piece.xa);
    }
    // Rounding can put c a hair beyond the top or bottom of the circle; without the clamp asin
    // would then return NaN.
    const double s = std::clamp((c - piece.cy) / piece.r, -1.0, 1.0);
    const double a0 = std::asin(s);
    double best = piece.phiLo;
    double bestMiss = HUGE_VAL;
    // Two angles on the circle share this sine, and asin gives just one of them. For the range
    // pi/2 to 3*pi/2 and s = 0 the candidates are 0 and pi; 0 misses by pi/2 while pi lies inside,
    // so x becomes cx - r.
    for (double candidate : {a0, std::numbers::pi - a0})
    {
        // Shift into the range (the range spans at most half a turn).
        const double k = std::floor((piece.phiLo - candidate) / kTwoPi + 0.5);
        const double phi = candidate + k * kTwoPi;
        // Negative inside the range, positive outside. Taking the smallest miss still gives an
        // answer when rounding pushes the right angle slightly past an end.
        const double miss = std::max(piece.phiLo - phi, phi - piece.phiHi);
        if (miss < bestMiss)
        {
            bestMiss = miss;
            best = phi;
        }
    }
    return piece.cx + piece.r * std::cos(best);
}
} // namespace

ACRX_DXF_DEFINE_MEMBERS(AcDbHatch, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, HATCH, "")

AcDbHatch::AcDbHatch() = default;
AcDbHatch::~AcDbHatch() = default;

AcGeVector3d AcDbHatch::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& normal)
{
    // The comparison is negated so that a NaN length is refused along with a zero one.
    if (!(normal.length() > 1e-12) || !std::isfinite(normal.length()))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Kept at unit length because getPlane() multiplies it by the elevation to find a point on the
    // plane.
    m_normal = normal.normal();
    invalidate();
    return Acad::eOk;
}

double AcDbHatch::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

Acad::ErrorStatus AcDbHatch::setElevation(double elevation)
{
    if (!std::isfinite(elevation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // The cached lines need no rebuild here: they are two-dimensional, and toWorld() adds the
    // elevation each time it converts a point.
    m_elevation = elevation;
    return Acad::eOk;
}

bool AcDbHatch::associative() const
{
    assertReadEnabled();
    return false;
}

// Associativity is not stored: true is refused, and false is accepted without changing anything,
// in step with associative() answering false.
Acad::ErrorStatus AcDbHatch::setAssociative(bool isAssociative)
{
    if (isAssociative)
        return Acad::eNotApplicable;
    assertWriteEnabled();
    return Acad::eOk;
}

AcDbHatch::HatchObjectType AcDbHatch::hatchObjectType() const
{
    assertReadEnabled();
    return kHatchObject;
}

// No type is stored here either; kHatchObject is the one value accepted and the one
// hatchObjectType() reports.
Acad::ErrorStatus AcDbHatch::setHatchObjectType(HatchObjectType type)
{
    if (type != kHatchObject)
        return Acad::eNotApplicable;
    assertWriteEnabled();
    return Acad::eOk;
}

AcDbHatch::HatchStyle AcDbHatch::hatchStyle() const
{
    assertReadEnabled();
    return m_style;
}

Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle style)
{
    if (style != kNormal && style != kOuter && style != kIgnore)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // The style decides which loops bound the pattern in hatchLines(), hence the rebuild.
    m_style = style;
    invalidate();
    return Acad::eOk;
}

// --- Loops ---

int AcDbHatch::numLoops() const
{
    assertReadEnabled();
    return static_cast<int>(m_loops.size());
}

// An index out of range yields kDefault, as the return value has no room for an error status.
Adesk::Int32 AcDbHatch::loopTypeAt(int loopIndex) const
{
    assertReadEnabled();
    if (loopIndex < 0 || loopIndex >= static_cast<int>(m_loops.size()))
        return kDefault;
    return m_loops[size_t(loopIndex)].type;
}

// Adds a loop given as vertices, with either no bulges or exactly one per vertex. Everything is
// checked before the object is touched, so refused input leaves the hatch as it was.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges)
{
    const int n = vertices.length();
    if (n < 2 || (bulges.length() != 0 && bulges.length() != n))
        return Acad::eInvalidInput;
    for (int i = 0; i < n; ++i)
        if (!finite(vertices[i]) || (bulges.length() != 0 && !std::isfinite(bulges[i])))
            return Acad::eInvalidInput;
    assertWriteEnabled();
    Loop loop;
    // The flag is set whatever the caller passed, because segmentsOf() uses it to choose between
    // the vertex arrays and the edge list.
    loop.type = loopType | kPolyline;
    loop.vertices = vertices;
    // Straight loops get explicit zero bulges, so that other methods can index bulges by vertex
    // number without checking the length.
    if (bulges.length() == 0)
        for (int i = 0; i < n; ++i)
            loop.bulges.append(0.0);
    else
        loop.bulges = bulges;
    m_loops.push_back(std::move(loop));
    invalidate();
    return Acad::eOk;
}

// Adds a loop given as separate edges. The edge objects are only read: their end points and bulges
// are copied and the pointers are not kept. Each type must match the object at the same index,
// since the casts below are unchecked.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGeVoidPointerArray& edgePtrs,
                                        const AcGeIntArray& edgeTypes)
{
    if (edgePtrs.length() == 0 || edgePtrs.length() != edgeTypes.length())
        return Acad::eInvalidInput;
    Loop loop;
    // Cleared even if the caller set it; otherwise segmentsOf() would read the vertex arrays,
    // which stay empty for this loop.
    loop.type = loopType & ~kPolyline;
    for (int i = 0; i < edgePtrs.length(); ++i)
    {
        if (edgePtrs[i] == nullptr)
            return Acad::eInvalidInput;
        if (edgeTypes[i] == kLine)
        {
            const auto* line = static_cast<const AcGeLineSeg2d*>(edgePtrs[i]);
            loop.edges.push_back({line->startPoint(), line->endPoint(), 0.0});
        }
        else if (edgeTypes[i] == kCirArc)
        {
            const auto* arc = static_cast<const AcGeCircArc2d*>(edgePtrs[i]);
            const double sweep = arc->endAng() - arc->startAng();
            if (!(arc->radius() > 0.0) || !(sweep > 0.0))
                return Acad::eInvalidInput;
            // A bulge is the tangent of a quarter of the sweep, positive for counter-clockwise
            // travel and negative for clockwise.
            const double sign = arc->isClockWise() ? -1.0 : 1.0;
            // One bulge cannot describe a whole turn, as tan(sweep / 4) grows without bound and
            // both ends coincide. A half turn has the bulge tan(pi/4) = 1, hence the bare sign for
            // each half.
            if (sweep >= kTwoPi - 1e-9)
            {
                // A full circle: two half circles from the start point.
                const AcGePoint2d start = arc->startPoint();
                const AcGePoint2d opposite = arc->center() + (arc->center() - start);
                loop.edges.push_back({start, opposite, sign});
                loop.edges.push_back({opposite, start, sign});
            }
            else
                loop.edges.push_back({arc->startPoint(), arc->endPoint(), sign * std::tan(sweep / 4.0)});
        }
        else
            return Acad::eNotApplicable;
    }
    // The check runs on the converted segments, so it also catches values that became infinite or
    // NaN in the arc's derived end points or tangent.
    for (const Segment& s : loop.edges)
        if (!finite(s.start) || !finite(s.end) || !std::isfinite(s.bulge))
            return Acad::eInvalidInput;
    assertWriteEnabled();
    m_loops.push_back(std::move(loop));
    invalidate();
    return Acad::eOk;
}

// Gives both kinds of loop the same form, which lets the other methods ignore how a loop was
// entered. Edge loops come back as stored, with no closing segment added.
std::vector<AcDbHatch::Segment> AcDbHatch::segmentsOf(const Loop& loop)
{
    if ((loop.type & kPolyline) == 0)
        return loop.edges;
    std::vector<Segment> segments;
    const int n = loop.vertices.length();
    // A bulge belongs to the segment that leaves its vertex.
    for (int i = 0; i + 1 < n; ++i)
        segments.push_back({loop.vertices[i], loop.vertices[i + 1], loop.bulges[i]});
    // The closing segment is added only when the last vertex does not repeat the first. A square
    // entered as four points gets three segments plus this one; entered as five points it already
    // has four, and the last bulge goes unused.
    if (n > 1 && !loop.vertices[n - 1].isEqualTo(loop.vertices[0]))
        segments.push_back({loop.vertices[n - 1], loop.vertices[0], loop.bulges[n - 1]});
    return segments;
}

std::vector<AcDbHatch::Segment> AcDbHatch::loopSegments(int loopIndex) const
{
    assertReadEnabled();
    if (loopIndex < 0 || loopIndex >= static_cast<int>(m_loops.size()))
        return {};
    return segmentsOf(m_loops[size_t(loopIndex)]);
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                       AcGeDoubleArray& bulges) const
{
    assertReadEnabled();
    if (loopIndex < 0 || loopIndex >= static_cast<int>(m_loops.size()))
        return Acad::eInvalidIndex;
    const Loop& loop = m_loops[size_t(loopIndex)];
    // The type goes out unchanged, so kPolyline stays clear for an edge loop even though vertices
    // are returned for it.
    loopType = loop.type;
    if ((loop.type & kPolyline) != 0)
    {
        vertices = loop.vertices;
        bulges = loop.bulges;
        return Acad::eOk;
    }
    // An edge loop as a polyline: each edge's start with its bulge.
    vertices.setLogicalLength(0);
    bulges.setLogicalLength(0);
    // Only starts are written: an edge's end is implied by the next start, and the last one's by
    // the first vertex. This describes the loop fully when its edges join up in order.
    for (const Segment& s : loop.edges)
    {
        vertices.append(s.start);
        bulges.append(s.bulge);
    }
    return Acad::eOk;
}

// Returns the loop as newly allocated edge objects that the caller must delete, each as the type
// given at the same index. A polyline loop is broken into edges too, and a circle appended as one
// arc comes back as two half circles.
Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGeVoidPointerArray& edgePtrs,
                                       AcGeIntArray& edgeTypes) const
{
    assertReadEnabled();
    if (loopIndex < 0 || loopIndex >= static_cast<int>(m_loops.size()))
        return Acad::eInvalidIndex;
    const Loop& loop = m_loops[size_t(loopIndex)];
    loopType = loop.type;
    edgePtrs.setLogicalLength(0);
    edgeTypes.setLogicalLength(0);
    for (const Segment& s : segmentsOf(loop))
    {
        // An arc cannot be built from a bulge when both ends coincide, as there is no chord to
        // take a radius from, so such a segment goes out as a line.
        if (s.bulge == 0.0 || s.start.isEqualTo(s.end))
        {
            edgePtrs.append(new AcGeLineSeg2d(s.start, s.end));
            edgeTypes.append(kLine);
        }
        else
        {
            edgePtrs.append(new AcGeCircArc2d(s.start, s.end, s.bulge, false));
            edgeTypes.append(kCirArc);
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::removeLoopAt(int loopIndex)
{
    if (loopIndex < 0 || loopIndex >= static_cast<int>(m_loops.size()))
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    // Later loops move down by one, so a caller removing several by index should start from the
    // highest.
    m_loops.erase(m_loops.begin() + loopIndex);
    invalidate();
    return Acad::eOk;
}

// --- Pattern ---

AcDbHatch::HatchPatternType AcDbHatch::patternType() const
{
    assertReadEnabled();
    return m_patternType;
}

const ACHAR* AcDbHatch::patternName() const
{
    assertReadEnabled();
    return m_patternName.c_str();
}

bool AcDbHatch::isSolidFill() const
{
    assertReadEnabled();
    return m_solid;
}

Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType patType, const ACHAR* patName)
{
    if (patName == nullptr)
        return Acad::eInvalidInput;
    const std::wstring name = patName;
    // The file is read into locals, and the members are assigned only after every refusal has been
    // passed. A missing or unreadable pattern thus leaves the current one in place.
    std::vector<vdhost::DbHatchPatternLine> read;
    bool solid = false;
    switch (patType)
    {
    case kUserDefined:
        break;
    case kPreDefined:
        // SOLID is recognised in any letter case and needs no pattern file; the list of lines
        // stays empty.
        if (vdhost::equalsNoCase(name, L"SOLID"))
            solid = true;
        else if (const Acad::ErrorStatus es =
                     vdhost::readHatchPatternFile(vdhost::predefinedHatchPatternFile(), name, read);
                 es != Acad::eOk)
            return es;
        break;
    case kCustomDefined:
    {
        // An empty name would otherwise send the search after a file called just ".pat".
        if (name.empty())
            return Acad::eInvalidInput;
        // NAME.pat, or name.pat in lower case (file names are case-sensitive here).
        ACHAR path[4096] = {};
        const std::wstring file = name + L".pat";
        if (acdbHostApplicationServices()->findFile(path, 4096, file.c_str()) != Acad::eOk &&
            acdbHostApplicationServices()->findFile(path, 4096, vdhost::toLower(file).c_str()) != Acad::eOk)
            return Acad::eFileNotFound;
        if (const Acad::ErrorStatus es = vdhost::readHatchPatternFile(path, name, read); es != Acad::eOk)
            return es;
        break;
    }
    default:
        return Acad::eInvalidInput;
    }
    assertWriteEnabled();
    m_patternType = patType;
    m_patternName = name;
    m_solid = solid;
    // For user-defined and SOLID patterns nothing was read, so this also drops the lines of an
    // earlier pattern.
    m_pattern.clear();
    for (const vdhost::DbHatchPatternLine& line : read)
        m_pattern.push_back({line.angle, line.base, line.offset, line.dashes});
    invalidate();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPatternDefinition(const ACHAR* patName, const std::vector<PatternLine>& lines)
{
    if (patName == nullptr || *patName == L'\0')
        return Acad::eInvalidInput;
    for (const PatternLine& line : lines)
    {
        // The same refusals as a pattern file's: every value finite, some spacing across.
        if (!std::isfinite(line.angle) || !std::isfinite(line.base.x) || !std::isfinite(line.base.y) ||
            !std::isfinite(line.offset.x) || !std::isfinite(line.offset.y) || line.offset.y == 0.0)
            return Acad::eInvalidInput;
        for (double dash : line.dashes)
            if (!std::isfinite(dash))
                return Acad::eInvalidInput;
    }
    assertWriteEnabled();
    // The type and the cleared solid flag are both needed for the lines to take effect:
    // effectivePattern() returns nothing for a solid hatch and builds its own lines for a
    // user-defined one.
    m_patternType = kCustomDefined;
    m_patternName = patName;
    m_solid = false;
    m_pattern = lines;
    invalidate();
    return Acad::eOk;
}

double AcDbHatch::patternAngle() const
{
    assertReadEnabled();
    return m_patternAngle;
}

Acad::ErrorStatus AcDbHatch::setPatternAngle(double angle)
{
    if (!std::isfinite(angle))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Any finite angle, in radians, is kept as given; reduction to one turn happens only in
    // subTransformBy().
    m_patternAngle = angle;
    invalidate();
    return Acad::eOk;
}

double AcDbHatch::patternScale() const
{
    assertReadEnabled();
    return m_patternScale;
}

Acad::ErrorStatus AcDbHatch::setPatternScale(double scale)
{
    if (!(scale > 0.0) || !std::isfinite(scale))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // The scale acts on stored pattern lines only; user-defined patterns are governed by the
    // spacing instead.
    m_patternScale = scale;
    invalidate();
    return Acad::eOk;
}

double AcDbHatch::patternSpace() const
{
    assertReadEnabled();
    return m_patternSpace;
}

Acad::ErrorStatus AcDbHatch::setPatternSpace(double space)
{
    if (!(space > 0.0) || !std::isfinite(space))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Read only for user-defined patterns, where it is the distance between neighbouring lines.
    m_patternSpace = space;
    invalidate();
    return Acad::eOk;
}

bool AcDbHatch::patternDouble() const
{
    assertReadEnabled();
    return m_patternDouble;
}

Acad::ErrorStatus AcDbHatch::setPatternDouble(bool isDouble)
{
    assertWriteEnabled();
    // Has an effect only for user-defined patterns, which then get a second family at right angles
    // to the first.
    m_patternDouble = isDouble;
    invalidate();
    return Acad::eOk;
}

std::vector<AcDbHatch::PatternLine> AcDbHatch::effectivePattern() const
{
    // The families are built afresh from the stored lines on each call, so angle and scale can
    // change repeatedly without rounding errors piling up in m_pattern.
    std::vector<PatternLine> lines;
    if (m_solid)
        return lines;
    if (m_patternType == kUserDefined)
    {
        // One undashed family through the origin of the hatch plane. The offset is in the family's
        // own frame, so (0, space) means straight across the lines at any angle.
        lines.push_back({m_patternAngle, AcGePoint2d(), AcGeVector2d(0.0, m_patternSpace), {}});
        if (m_patternDouble)
            lines.push_back({m_patternAngle + std::numbers::pi / 2.0,
                             AcGePoint2d(),
                             AcGeVector2d(0.0, m_patternSpace),
                             {}});
        return lines;
    }
    for (const PatternLine& line : m_pattern)
    {
        PatternLine out;
        out.angle = line.angle + m_patternAngle;
        // The base point lies in the hatch plane, so it is both scaled and turned: (1, 0) at scale
        // 2 and a quarter turn becomes (0, 2). The offset below is only scaled, because its frame
        // already turns with the line angle.
        out.base = AcGePoint2d::kOrigin + rotated(line.base.asVector() * m_patternScale, m_patternAngle);
        out.offset = line.offset * m_patternScale;
        // Scaling by a positive number keeps the signs, which tell dashes (positive), gaps
        // (negative) and dots (zero) apart.
        for (double dash : line.dashes)
            out.dashes.push_back(dash * m_patternScale);
        lines.push_back(std::move(out));
    }
    return lines;
}

int AcDbHatch::numPatternDefinitions() const
{
    assertReadEnabled();
    // Counts the families in effect: none for a solid hatch, one or two for a user-defined
    // pattern.
    return static_cast<int>(effectivePattern().size());
}

Acad::ErrorStatus AcDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                                    double& offsetX, double& offsetY,
                                                    AcGeDoubleArray& dashes) const
{
    assertReadEnabled();
    const std::vector<PatternLine> lines = effectivePattern();
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return Acad::eInvalidIndex;
    const PatternLine& line = lines[size_t(index)];
    angle = line.angle;
    baseX = line.base.x;
    baseY = line.base.y;
    // Offsets are kept in the family's frame but reported in the hatch plane. A family at pi/2
    // with offset (0, 1) is reported as (-1, 0).
    const AcGeVector2d offset = rotated(line.offset, line.angle);
    offsetX = offset.x;
    offsetY = offset.y;
    dashes.setLogicalLength(0);
    for (double dash : line.dashes)
        dashes.append(dash);
    return Acad::eOk;
}

// --- Evaluation ---

const AcDbHatch::LineCache& AcDbHatch::hatchLines() const
{
    // Computes the pattern lines on first use and then answers from the cache. The reference
    // points into the hatch itself, so its contents change with the next rebuild.
    if (m_lines.valid)
        return m_lines;
    m_lines.starts.clear();
    m_lines.ends.clear();
    m_lines.status = Acad::eOk;
    // Set before the work starts so that the early returns count as results too: a hatch found too
    // dense is not computed again until something invalidates it.
    m_lines.valid = true;
    if (m_solid || m_loops.empty())
        return m_lines;

    // The loops that bound the pattern.
    const Adesk::Int32 wanted = m_style == kIgnore  ? kExternal
                                : m_style == kOuter ? (kExternal | kOutermost)
                                                    : 0;
    // When the style asks for marked loops but no loop carries the mark, all loops are used;
    // otherwise the hatch would come out empty.
    bool anyMarked = false;
    for (const Loop& loop : m_loops)
        anyMarked = anyMarked || (loop.type & wanted) != 0;
    // Loops are pooled into one list without their nesting. Holes result later from pairing the
    // crossings along each line.
    std::vector<Segment> boundary;
    for (const Loop& loop : m_loops)
        if (wanted == 0 || !anyMarked || (loop.type & wanted) != 0)
            for (const Segment& s : segmentsOf(loop))
                boundary.push_back(s);

    // These totals run across all families, so the limits apply to the hatch as a whole.
    long long totalSegments = 0;
    long long totalSteps = 0; // dashes and gaps walked along the lines
    long long totalLines = 0;
    std::vector<Piece> pieces;
    std::vector<const Piece*> active;
    std::vector<double> xs;
    for (const PatternLine& family : effectivePattern())
    {
        // Turning the boundary by minus the family's angle makes the pattern lines horizontal,
        // each simply y = c. At an angle of pi/2 the point (0, 5) becomes (5, 0), and back()
        // reverses this.
        const double cosA = std::cos(family.angle);
        const double sinA = std::sin(family.angle);
        const auto frame = [&](const AcGePoint2d& p)
        { return AcGePoint2d(p.x * cosA + p.y * sinA, -p.x * sinA + p.y * cosA); };
        const auto back = [&](double x, double y)
        { return AcGePoint2d(x * cosA - y * sinA, x * sinA + y * cosA); };

        // The boundary in the family's frame, cut into pieces monotone in y.
        pieces.clear();
        for (const Segment& s : boundary)
        {
            const AcGePoint2d a = frame(s.start);
            const AcGePoint2d b = frame(s.end);
            if (s.bulge == 0.0 || a.isEqualTo(b))
            {
                Piece piece;
                piece.xa = a.x, piece.ya = a.y, piece.xb = b.x, piece.yb = b.y;
                piece.ymin = std::min(a.y, b.y);
                piece.ymax = std::max(a.y, b.y);
                pieces.push_back(piece);
                continue;
            }
            const vdhost::DbBulgeArc arc = vdhost::bulgeArc(a, b, s.bulge);
            // Split at the top and bottom of the circle (angles pi/2 + k*pi).
            const double from = std::min(arc.startAngle, arc.startAngle + arc.sweep);
            const double to = std::max(arc.startAngle, arc.startAngle + arc.sweep);
            // Between cuts the arc only rises or only falls, so a horizontal line meets each piece
            // at most once. A half circle from 0 to pi is cut at pi/2 into two pieces.
            std::vector<double> cuts{from};
            for (double k = std::ceil((from - std::numbers::pi / 2.0) / std::numbers::pi);; k += 1.0)
            {
                const double phi = std::numbers::pi / 2.0 + k * std::numbers::pi;
                if (phi >= to)
                    break;
                // The first candidate can coincide with the start of the range; adding it would
                // create a piece of no extent.
                if (phi > from)
                    cuts.push_back(phi);
            }
            cuts.push_back(to);
            for (size_t i = 0; i + 1 < cuts.size(); ++i)
            {
                Piece piece;
                piece.arc = true;
                piece.cx = arc.center.x, piece.cy = arc.center.y, piece.r = arc.radius;
                piece.phiLo = cuts[i];
                piece.phiHi = cuts[i + 1];
                // The arc's own ends are the exact vertices, so neighbours agree on them.
                const bool firstIsA = arc.sweep > 0.0;
                // The cuts run by rising angle, so for a clockwise arc the first cut is its end
                // point b rather than a.
                const AcGePoint2d lo = i == 0 ? (firstIsA ? a : b)
                                              : AcGePoint2d(arc.center.x + arc.radius * std::cos(cuts[i]),
                                                            arc.center.y + arc.radius * std::sin(cuts[i]));
                const AcGePoint2d hi = i + 2 == cuts.size()
                                           ? (firstIsA ? b : a)
                                           : AcGePoint2d(arc.center.x + arc.radius * std::cos(cuts[i + 1]),
                                                         arc.center.y + arc.radius * std::sin(cuts[i + 1]));
                piece.xa = lo.x, piece.ya = lo.y, piece.xb = hi.x, piece.yb = hi.y;
                piece.ymin = std::min(lo.y, hi.y);
                piece.ymax = std::max(lo.y, hi.y);
                pieces.push_back(piece);
            }
        }
        if (pieces.empty())
            continue;
        double ymin = HUGE_VAL;
        double ymax = -HUGE_VAL;
        for (const Piece& piece : pieces)
        {
            ymin = std::min(ymin, piece.ymin);
            ymax = std::max(ymax, piece.ymax);
        }
        const AcGePoint2d base = frame(family.base);
        const double dy = family.offset.y;
        if (!(std::fabs(dy) > 0.0))
            continue;
        // Lines k with ymin <= base.y + k*dy <= ymax.
        double k0 = (ymin - base.y) / dy;
        double k1 = (ymax - base.y) / dy;
        if (k0 > k1)
            std::swap(k0, k1);
        k0 = std::ceil(k0);
        k1 = std::floor(k1);
        if (!(k1 >= k0)) // none, or not a number
            continue;
        // The cap comes before the cast because converting a double too large for long long is
        // undefined. Testing the count here refuses an over-dense family before any of its lines
        // is walked.
        totalLines += static_cast<long long>(std::min(k1 - k0 + 1.0, 1e15));
        if (totalLines > kMaxHatchLines)
        {
            // Lines from earlier families are dropped too, so a refused hatch never shows a
            // partial pattern.
            m_lines.starts.clear();
            m_lines.ends.clear();
            m_lines.status = Acad::eInvalidInput;
            return m_lines;
        }
        // Gaps are negative, so lengths are summed without sign: a dash of 0.5 and a gap of -0.25
        // repeat every 0.75.
        double period = 0.0;
        for (double dash : family.dashes)
            period += std::fabs(dash);
        if (!family.dashes.empty() && !(period > 0.0))
            continue; // dots with no room between them

        // Sweep the lines upwards (in k order when dy < 0 too, by sorting on y).
        std::sort(pieces.begin(), pieces.end(),
                  [](const Piece& p, const Piece& q) { return p.ymin < q.ymin; });
        const long long count = static_cast<long long>(k1 - k0) + 1;
        const bool up = dy > 0.0;
        size_t nextPiece = 0;
        active.clear();
        for (long long j = 0; j < count; ++j)
        {
            // With a negative spacing k runs downwards, so c rises in both cases. The sweep relies
            // on that: pieces enter in order of ymin and are never looked at again once removed.
            const double k = up ? k0 + double(j) : k1 - double(j);
            const double c = base.y + k * dy;
            while (nextPiece < pieces.size() && pieces[nextPiece].ymin <= c)
                active.push_back(&pieces[nextPiece++]);
            std::erase_if(active, [c](const Piece* p) { return p->ymax < c; });
            xs.clear();
            // An end exactly on the line counts as above it, so a shared vertex is not counted
            // twice where the boundary passes through. With pieces from y 0 to 2 and 2 to 4 and c
            // = 2, only the first is crossed. Horizontal pieces are never crossed.
            for (const Piece* piece : active)
                if ((piece->ya >= c) != (piece->yb >= c))
                    xs.push_back(crossingX(*piece, c));
            std::sort(xs.begin(), xs.end());
            // Derived from the line's number k and not from the boundary, so dashes stay in
            // register across the hatch and shift by offset.x from one line to the next.
            const double originX = base.x + k * family.offset.x;
            // Sorted crossings alternate between entering and leaving the area. Crossings at 0, 3,
            // 7 and 10 give the stretches 0 to 3 and 7 to 10, leaving the hole between them empty.
            for (size_t i = 0; i + 1 < xs.size(); i += 2)
            {
                const double a = xs[i];
                const double b = xs[i + 1];
                const auto emit = [&](double s, double e)
                {
                    m_lines.starts.push_back(back(s, c));
                    m_lines.ends.push_back(back(e, c));
                    // False once the limit is exceeded. The surplus segment has been stored by
                    // then, but the caller clears everything in that case.
                    return ++totalSegments <= kMaxHatchSegments;
                };
                bool room = true;
                if (family.dashes.empty())
                    room = b > a ? emit(a, b) : true;
                else
                {
                    // fmod keeps the sign of its first argument, so a negative phase is moved up
                    // by one period. For a = 1, originX = 3 and period 0.75, the phase goes from
                    // -0.5 to 0.25 and the walk starts at 0.75, the last period start not beyond
                    // a.
                    double phase = std::fmod(a - originX, period);
                    if (phase < 0.0)
                        phase += period;
                    double pos = a - phase;
                    // The test includes b so that a dot exactly on the boundary is still emitted.
                    for (size_t d = 0; pos <= b && room; d = (d + 1) % family.dashes.size())
                    {
                        // Gaps cost steps too, and a dash shorter than the spacing of doubles
                        // at pos never moves it on: both end as too dense.
                        if (++totalSteps > kMaxDashSteps)
                        {
                            room = false;
                            break;
                        }
                        const double dash = family.dashes[d];
                        const double end = pos + std::fabs(dash);
                        if (dash > 0.0)
                        {
                            // Dashes are cut to the stretch inside the boundary: one from 0.75 to
                            // 1.25 in a stretch starting at 1 is drawn from 1 to 1.25.
                            const double s = std::max(pos, a);
                            const double e = std::min(end, b);
                            if (e > s)
                                room = emit(s, e);
                        }
                        else if (dash == 0.0 && pos >= a && pos <= b)
                            room = emit(pos, pos);
                        pos = end;
                    }
                }
                if (!room)
                {
                    m_lines.starts.clear();
                    m_lines.ends.clear();
                    m_lines.status = Acad::eInvalidInput;
                    return m_lines;
                }
            }
        }
    }
    return m_lines;
}

// Forces a rebuild even when the cache is current and reports whether it succeeded. The flag
// passed in is ignored.
Acad::ErrorStatus AcDbHatch::evaluateHatch(bool)
{
    assertWriteEnabled(false, false);
    invalidate();
    return hatchLines().status;
}

// May trigger the computation. A hatch refused as too dense counts 0 lines; evaluateHatch() and
// getHatchLinesData() return the status that tells it from an empty one.
int AcDbHatch::numHatchLines() const
{
    assertReadEnabled();
    return static_cast<int>(hatchLines().starts.size());
}

Acad::ErrorStatus AcDbHatch::getHatchLineDataAt(int lineIndex, AcGePoint2d& startPt, AcGePoint2d& endPt) const
{
    assertReadEnabled();
    const LineCache& lines = hatchLines();
    if (lineIndex < 0 || lineIndex >= static_cast<int>(lines.starts.size()))
        return Acad::eInvalidIndex;
    startPt = lines.starts[size_t(lineIndex)];
    endPt = lines.ends[size_t(lineIndex)];
    return Acad::eOk;
}

// Appends to the caller's arrays without emptying them first. On a failed status nothing is added,
// since the cache is then empty.
Acad::ErrorStatus AcDbHatch::getHatchLinesData(AcGePoint2dArray& startPts, AcGePoint2dArray& endPts) const
{
    assertReadEnabled();
    const LineCache& lines = hatchLines();
    for (size_t i = 0; i < lines.starts.size(); ++i)
    {
        startPts.append(lines.starts[i]);
        endPts.append(lines.ends[i]);
    }
    return lines.status;
}

// --- Plane ---

AcGePoint3d AcDbHatch::toWorld(const AcGePoint2d& point) const
{
    // The elevation serves as the z coordinate along the normal, which is how a plain
    // two-dimensional point reaches its place in space.
    return AcGeMatrix3d::planeToWorld(m_normal) * AcGePoint3d(point.x, point.y, m_elevation);
}

void AcDbHatch::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    // Built from the normal alone, so the elevation is not part of the matrix.
    retVal = AcGeMatrix3d::planeToWorld(m_normal);
}

Adesk::Boolean AcDbHatch::isPlanar() const
{
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbHatch::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    // The plane's origin is the world origin moved along the unit normal by the elevation.
    plane.set(AcGePoint3d::kOrigin + m_normal * m_elevation, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

// --- Drawing, transform, explode, extents ---

Adesk::Boolean AcDbHatch::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    if (m_solid)
    {
        // The fill type is state of the traits and not of a polygon, so it is set once for the
        // loops and switched to no fill afterwards. Any earlier setting is not restored.
        worldDraw->subEntityTraits().setFillType(kAcGiFillAlways);
        for (const Loop& loop : m_loops)
        {
            std::vector<AcGePoint3d> points;
            for (const AcGePoint2d& p : vdhost::sampleSegments(segmentsOf(loop)))
                points.push_back(toWorld(p));
            // Fewer than three points enclose no area.
            if (points.size() >= 3)
                geometry.polygon(static_cast<Adesk::UInt32>(points.size()), points.data());
        }
        worldDraw->subEntityTraits().setFillType(kAcGiFillNever);
        return Adesk::kTrue;
    }
    // The status needs no check here: a hatch refused as too dense has an empty cache and draws no
    // lines.
    const LineCache& lines = hatchLines();
    for (size_t i = 0; i < lines.starts.size(); ++i)
    {
        const AcGePoint3d points[2] = {toWorld(lines.starts[i]), toWorld(lines.ends[i])};
        geometry.polyline(2, points);
    }
    return Adesk::kTrue;
}

// Finds where the plane's axes and origin land, maps the loops with them, and folds the turn and
// scale into the pattern settings. All refusals come before assertWriteEnabled(), so a failed
// transform changes nothing.
Acad::ErrorStatus AcDbHatch::subTransformBy(const AcGeMatrix3d& xform)
{
    // The plane's axes and origin, transformed.
    const AcGeMatrix3d ecs = AcGeMatrix3d::planeToWorld(m_normal);
    const AcGePoint3d origin = xform * (ecs * AcGePoint3d(0.0, 0.0, m_elevation));
    const AcGeVector3d ex = xform * (ecs * AcGeVector3d::kXAxis);
    const AcGeVector3d ey = xform * (ecs * AcGeVector3d::kYAxis);
    AcGeVector3d n = ex.crossProduct(ey);
    // The transform has flattened the plane to a line or a point, which leaves no normal to use.
    if (!(n.length() > 1e-12))
        return Acad::eNotApplicable;
    n.normalize();
    // A mirror keeps the normal on its side: the loops turn over instead (bulges change sign).
    const bool mirrored = xform.det() < 0.0;
    // Mirroring x to -x sends the axes to (-1, 0, 0) and (0, 1, 0), whose cross product points to
    // -z. Negating it gives +z back, and the loop point (3, 2) maps to (-3, 2).
    if (mirrored)
        n = -n;
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
    // The old unit axes expressed in the new plane: their directions give the rotation and their
    // lengths the scale.
    const AcGeVector3d ux = toPlane * ex;
    const AcGeVector3d uy = toPlane * ey;
    // Arcs keep their shape only when the plane is scaled uniformly.
    const bool similar = std::fabs(ux.length() - uy.length()) <= 1e-9 * std::max(1.0, ux.length()) &&
                         std::fabs(ux.dotProduct(uy)) <= 1e-9 * std::max(1.0, ux.length() * uy.length());
    bool hasArcs = false;
    for (const Loop& loop : m_loops)
        for (const Segment& s : segmentsOf(loop))
            hasArcs = hasArcs || s.bulge != 0.0;
    // Unequal scaling would turn a circle into an ellipse, which a bulge cannot express. Loops
    // made of straight segments alone are accepted under any scaling that leaves a plane.
    if (hasArcs && !similar)
        return Acad::eNotApplicable;
    // The x and y of the moved origin shift the loops, while its z becomes the new elevation.
    const AcGeVector3d o = toPlane * (origin.asVector());
    const auto map = [&](const AcGePoint2d& p)
    { return AcGePoint2d(o.x + ux.x * p.x + uy.x * p.y, o.y + ux.y * p.x + uy.y * p.y); };
    assertWriteEnabled();
    for (Loop& loop : m_loops)
    {
        for (int i = 0; i < loop.vertices.length(); ++i)
        {
            loop.vertices[i] = map(loop.vertices[i]);
            // Mirroring reverses the sense of travel along an arc, and the sign of the bulge
            // carries that sense.
            if (mirrored)
                loop.bulges[i] = -loop.bulges[i];
        }
        for (Segment& s : loop.edges)
        {
            s.start = map(s.start);
            s.end = map(s.end);
            if (mirrored)
                s.bulge = -s.bulge;
        }
    }
    // The pattern follows the plane's x axis and scale.
    const double scale = std::sqrt(std::fabs(ux.x * uy.y - ux.y * uy.x));
    // A mirror keeps the pattern's direction (the lines are not mirrored, only the loops).
    const AcGeVector3d oldX = toPlane * (ecs * AcGeVector3d::kXAxis);
    const double angle = mirrored ? std::atan2(oldX.y, oldX.x) : std::atan2(ux.y, ux.x);
    // remainder() brings the sum to within half a turn of zero, and negative results are moved up
    // by a full turn. 350 plus 30 degrees gives 20; a sum of 200 becomes -160 and then 200 again.
    m_patternAngle = std::remainder(m_patternAngle + angle, kTwoPi);
    if (m_patternAngle < 0.0)
        m_patternAngle += kTwoPi;
    // The scale is the square root of the area factor, so stretching by 2 and 8 along the axes
    // yields 4.
    if (scale > 0.0)
    {
        // Only the value that effectivePattern() reads for this type is scaled.
        if (m_patternType == kUserDefined)
            m_patternSpace *= scale;
        else
            m_patternScale *= scale;
    }
    m_normal = n;
    m_elevation = o.z;
    invalidate();
    return Acad::eOk;
}

// Appends one new AcDbLine for each cached segment, dots becoming lines of zero length, and leaves
// them to the caller. Solid hatches are refused because they have no lines.
Acad::ErrorStatus AcDbHatch::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    if (m_solid)
        return Acad::eNotApplicable;
    const LineCache& lines = hatchLines();
    // Checked before any line is created, so a refused hatch leaves the caller's set untouched.
    if (lines.status != Acad::eOk)
        return lines.status;
    for (size_t i = 0; i < lines.starts.size(); ++i)
    {
        auto* line = new AcDbLine(toWorld(lines.starts[i]), toWorld(lines.ends[i]));
        line->setPropertiesFrom(this);
        if (!m_normal.isEqualTo(AcGeVector3d::kZAxis))
            line->setNormal(m_normal);
        entitySet.append(line);
    }
    return Acad::eOk;
}

// Measured from the boundary alone, because the pattern lines are clipped to it; this avoids
// computing them. A hatch without segments reports eInvalidExtents.
Acad::ErrorStatus AcDbHatch::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const AcGeMatrix3d ecs = AcGeMatrix3d::planeToWorld(m_normal);
    bool any = false;
    for (const Loop& loop : m_loops)
        for (const Segment& s : segmentsOf(loop))
        {
            extents.addPoint(toWorld(s.start));
            extents.addPoint(toWorld(s.end));
            any = true;
            if (s.bulge == 0.0 || s.start.isEqualTo(s.end))
                continue;
            // The arc's extreme points along each world axis.
            const vdhost::DbBulgeArc arc = vdhost::bulgeArc(s.start, s.end, s.bulge);
            const AcGeVector3d ex = ecs * AcGeVector3d::kXAxis;
            const AcGeVector3d ey = ecs * AcGeVector3d::kYAxis;
            for (int axis = 0; axis < 3; ++axis)
            {
                // Along one world axis the circle varies as ex*cos(phi) + ey*sin(phi), which peaks
                // at this angle and is lowest half a turn further on. With the plane in world XY,
                // axis 0 gives 0 and pi, axis 1 gives pi/2 and 3*pi/2.
                const double phi0 = std::atan2(ey[axis], ex[axis]);
                // Only extremes lying on the arc itself are added; for the rest of the circle the
                // end points above already suffice.
                for (double phi : {phi0, phi0 + std::numbers::pi})
                    if (vdhost::bulgeArcContains(arc, phi))
                        extents.addPoint(
                            toWorld(arc.center + AcGeVector2d(std::cos(phi), std::sin(phi)) * arc.radius));
            }
        }
    return any ? Acad::eOk : Acad::eInvalidExtents;
}

void AcDbHatch::subList() const
{
    AcDbEntity::subList();
    vdhost::dbListPrintf(ACRX_T("\n          Pattern: %ls (%ls)"), m_patternName.c_str(),
                         m_patternType == kUserDefined  ? ACRX_T("user-defined")
                         : m_patternType == kPreDefined ? ACRX_T("predefined")
                                                        : ACRX_T("custom"));
    // Solid hatches have no use for angle and scale, so both are left out. The angle is stored in
    // radians and listed in degrees.
    if (!m_solid)
        vdhost::dbListPrintf(ACRX_T("\n            Angle: %g\n            Scale: %g"),
                             m_patternAngle * 180.0 / std::numbers::pi, m_patternScale);
    vdhost::dbListPrintf(ACRX_T("\n            Loops: %d\n        Elevation: %g"),
                         static_cast<int>(m_loops.size()), m_elevation);
}
