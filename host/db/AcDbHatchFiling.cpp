// Filing of AcDbHatch.
//
// DWG (after the entity part): version (UInt32, 1), normal, elevation, style (Int16), pattern
// type (Int16), pattern name, angle, scale, spacing (doubles), double (Boolean), solid
// (Boolean), the definition lines as read (count UInt32; each angle, base Point2d, offset
// Vector2d, dash count UInt32 and dashes), the loops (count UInt32; each type Int32, then
// for the polyline form a vertex count and per vertex Point2d and bulge, for the edge form an
// edge count and per edge start, end (Point2d) and bulge).
//
// DXF: the HATCH groups of the DXF reference; the definition lines with the pattern angle and
// scale applied (offsets rotated into the plane), clockwise arc edges written as their
// counter-clockwise twin from end to start.

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbHatch.h"
#include "db/DbDxfGroupReader.h"
#include "db/DbHatchGeometry.h"
#include "db/resbuf.h"

#include <cmath>
#include <numbers>

namespace
{
// Written ahead of the hatch's own data in the DWG form. dwgInFields turns down a larger number,
// so raise it whenever the layout of the fields changes.
constexpr Adesk::UInt32 kHatchVersion = 1;
// Degrees per radian. The writer multiplies by it and the reader divides, since angles are radians
// in memory and degrees in DXF.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// Turns a vector counter-clockwise by an angle in radians, so (0, 1) turned by 90 degrees becomes
// (-1, 0). The DXF writer uses it to bring offsets into the plane, and the reader calls it with
// negated angles to undo that.
AcGeVector2d rotated(const AcGeVector2d& v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return AcGeVector2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

bool finite(const AcGePoint2d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Copies the filer's string before releasing it with acutDelString, because this function owns the
// buffer. A pointer left null gives an empty text.
std::wstring readText(AcDbDwgFiler* filer)
{
    ACHAR* value = nullptr;
    filer->readString(&value);
    std::wstring text = value != nullptr ? value : L"";
    acutDelString(value);
    return text;
}
} // namespace

// Both readers call this on their locals before any member is assigned. It matters for NaN in
// particular, which slips through tests such as offset.y == 0.0. Scale and spacing are not
// covered, so the callers test those themselves.
bool AcDbHatch::validValues(double elevation, double angle, const AcGeVector3d& normal,
                            const std::vector<PatternLine>& pattern, const std::vector<Loop>& loops)
{
    if (!std::isfinite(elevation) || !std::isfinite(angle) || !std::isfinite(normal.x) ||
        !std::isfinite(normal.y) || !std::isfinite(normal.z))
        return false;
    for (const PatternLine& line : pattern)
    {
        if (!std::isfinite(line.angle) || !finite(line.base) || !std::isfinite(line.offset.x) ||
            !std::isfinite(line.offset.y))
            return false;
        for (double dash : line.dashes)
            if (!std::isfinite(dash))
                return false;
    }
    for (const Loop& loop : loops)
    {
        // Indexes bulges by the vertex count, so the two arrays must have equal length. Both
        // readers keep to this by appending a bulge with each vertex.
        for (int i = 0; i < loop.vertices.length(); ++i)
            if (!finite(loop.vertices[i]) || !std::isfinite(loop.bulges[i]))
                return false;
        for (const Segment& s : loop.edges)
            if (!finite(s.start) || !finite(s.end) || !std::isfinite(s.bulge))
                return false;
    }
    return true;
}

// The order of writes is the format: dwgInFields reads the same fields in the same sequence, so a
// change here needs its twin there. The pattern goes out as the stored definition, without angle
// and scale, which are filed as separate values and can still be changed after loading.
Acad::ErrorStatus AcDbHatch::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kHatchVersion);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_elevation);
    filer->writeInt16(static_cast<Adesk::Int16>(m_style));
    filer->writeInt16(static_cast<Adesk::Int16>(m_patternType));
    filer->writeString(m_patternName.c_str());
    filer->writeDouble(m_patternAngle);
    filer->writeDouble(m_patternScale);
    filer->writeDouble(m_patternSpace);
    filer->writeBoolean(m_patternDouble);
    filer->writeBoolean(m_solid);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_pattern.size()));
    for (const PatternLine& line : m_pattern)
    {
        filer->writeDouble(line.angle);
        filer->writePoint2d(line.base);
        filer->writeVector2d(line.offset);
        filer->writeUInt32(static_cast<Adesk::UInt32>(line.dashes.size()));
        for (double dash : line.dashes)
            filer->writeDouble(dash);
    }
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_loops.size()));
    for (const Loop& loop : m_loops)
    {
        filer->writeInt32(loop.type);
        // The type is written first because its kPolyline bit is all that tells the reader which
        // of the two layouts follows.
        if ((loop.type & kPolyline) != 0)
        {
            filer->writeUInt32(static_cast<Adesk::UInt32>(loop.vertices.length()));
            for (int i = 0; i < loop.vertices.length(); ++i)
            {
                filer->writePoint2d(loop.vertices[i]);
                filer->writeDouble(loop.bulges[i]);
            }
        }
        else
        {
            filer->writeUInt32(static_cast<Adesk::UInt32>(loop.edges.size()));
            for (const Segment& s : loop.edges)
            {
                filer->writePoint2d(s.start);
                filer->writePoint2d(s.end);
                filer->writeDouble(s.bulge);
            }
        }
    }
    // Single writes are not checked one by one; the filer's status at the end answers for all of
    // them.
    return filer->filerStatus();
}

// Replaces the hatch's own members only after the whole record has been read and checked, so a
// failure on the way leaves them as they were. The base class part has already been read by then.
Acad::ErrorStatus AcDbHatch::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data of a newer version is given up before any further field is read, since its layout is
    // unknown here.
    if (version > kHatchVersion)
        return Acad::eMakeMeProxy;
    // Everything is read into locals first, and counts are followed item by item (a count
    // larger than the stream ends in the filer's error, not in a large allocation).
    AcGeVector3d normal;
    double elevation = 0.0;
    Adesk::Int16 style = 0;
    Adesk::Int16 patternType = 0;
    filer->readVector3d(&normal);
    filer->readDouble(&elevation);
    filer->readInt16(&style);
    filer->readInt16(&patternType);
    const std::wstring name = readText(filer);
    double angle = 0.0, scale = 1.0, space = 1.0;
    Adesk::Boolean isDouble = false, solid = false;
    filer->readDouble(&angle);
    filer->readDouble(&scale);
    filer->readDouble(&space);
    filer->readBoolean(&isDouble);
    filer->readBoolean(&solid);
    std::vector<PatternLine> pattern;
    Adesk::UInt32 count = 0;
    filer->readUInt32(&count);
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        PatternLine line;
        Adesk::UInt32 dashes = 0;
        filer->readDouble(&line.angle);
        filer->readPoint2d(&line.base);
        filer->readVector2d(&line.offset);
        filer->readUInt32(&dashes);
        // Stops on the first filer error. A half-read line may still be pushed onto the local
        // pattern, but the status check after the loops discards everything.
        for (Adesk::UInt32 d = 0; d < dashes && filer->filerStatus() == Acad::eOk; ++d)
        {
            double dash = 0.0;
            filer->readDouble(&dash);
            line.dashes.push_back(dash);
        }
        pattern.push_back(std::move(line));
    }
    std::vector<Loop> loops;
    // The variable is reused and may still hold the number of pattern lines if this read fails,
    // which is why the loop tests the filer's status as well as the count.
    filer->readUInt32(&count);
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        Loop loop;
        Adesk::UInt32 n = 0;
        filer->readInt32(&loop.type);
        filer->readUInt32(&n);
        for (Adesk::UInt32 j = 0; j < n && filer->filerStatus() == Acad::eOk; ++j)
        {
            // The layout follows from the type read just above: point and bulge for a polyline
            // vertex, start, end and bulge for an edge.
            if ((loop.type & kPolyline) != 0)
            {
                AcGePoint2d p;
                double bulge = 0.0;
                filer->readPoint2d(&p);
                filer->readDouble(&bulge);
                loop.vertices.append(p);
                loop.bulges.append(bulge);
            }
            else
            {
                Segment s;
                filer->readPoint2d(&s.start);
                filer->readPoint2d(&s.end);
                filer->readDouble(&s.bulge);
                loop.edges.push_back(s);
            }
        }
        loops.push_back(std::move(loop));
    }
    // Comes before the range checks so that a stream that ended early reports the filer's own
    // error rather than eInvalidInput for values that were never read.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    // The negated comparisons also refuse NaN, for which every ordering test is false. The length
    // test keeps normal() from dividing by about zero, and the enum ranges must hold before the
    // casts below.
    if (!(normal.length() > 1e-12) || style < kNormal || style > kIgnore || patternType < kUserDefined ||
        patternType > kCustomDefined || !(scale > 0.0) || !(space > 0.0))
        return Acad::eInvalidInput;
    // An infinite scale or spacing passes the test for being above zero, so both need this
    // separate check.
    if (!validValues(elevation, angle, normal, pattern, loops) || !std::isfinite(scale) ||
        !std::isfinite(space))
        return Acad::eInvalidInput;
    // offset.y is the distance from one line of the family to the next. At zero they would all lie
    // on top of each other and no count of lines could fill the area.
    for (const PatternLine& line : pattern)
        if (line.offset.y == 0.0)
            return Acad::eInvalidInput;
    // Everything has been checked, and no error is returned from here on. The stored normal is
    // always of unit length, whatever length was filed.
    m_normal = normal.normal();
    m_elevation = elevation;
    m_style = static_cast<HatchStyle>(style);
    m_patternType = static_cast<HatchPatternType>(patternType);
    m_patternName = name;
    m_patternAngle = angle;
    m_patternScale = scale;
    m_patternSpace = space;
    m_patternDouble = isDouble;
    m_solid = solid;
    m_pattern = std::move(pattern);
    m_loops = std::move(loops);
    // The cached hatch lines were computed from the previous loops and pattern and must not
    // outlive them.
    invalidate();
    return Acad::eOk;
}

// Writes groups in the sequence dxfInFields expects. Unlike the DWG form, the pattern lines go out
// with angle and scale already applied, so the reader has to work back to the definition.
Acad::ErrorStatus AcDbHatch::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbHatch"));
    // Only z carries information: the elevation travels as the height of a point whose x and y are
    // zero.
    filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(0.0, 0.0, m_elevation));
    filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    filer->writeString(static_cast<AcDb::DxfCode>(2), m_patternName.c_str());
    filer->writeInt16(static_cast<AcDb::DxfCode>(70), m_solid ? 1 : 0);
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), 0); // not associative
    filer->writeInt32(static_cast<AcDb::DxfCode>(91), static_cast<Adesk::Int32>(m_loops.size()));
    for (const Loop& loop : m_loops)
    {
        filer->writeInt32(static_cast<AcDb::DxfCode>(92), loop.type);
        if ((loop.type & kPolyline) != 0)
        {
            // One curved piece is enough to give every vertex of the loop a group 42. A loop with
            // straight sides only leaves them out, and the reader fills in zeros.
            bool hasBulge = false;
            for (int i = 0; i < loop.bulges.length(); ++i)
                hasBulge = hasBulge || loop.bulges[i] != 0.0;
            filer->writeInt16(static_cast<AcDb::DxfCode>(72), hasBulge ? 1 : 0);
            filer->writeInt16(static_cast<AcDb::DxfCode>(73), 1);
            filer->writeInt32(static_cast<AcDb::DxfCode>(93), loop.vertices.length());
            for (int i = 0; i < loop.vertices.length(); ++i)
            {
                filer->writePoint2d(AcDb::kDxfXCoord, loop.vertices[i]);
                if (hasBulge)
                    filer->writeDouble(static_cast<AcDb::DxfCode>(42), loop.bulges[i]);
            }
        }
        else
        {
            filer->writeInt32(static_cast<AcDb::DxfCode>(93), static_cast<Adesk::Int32>(loop.edges.size()));
            for (const Segment& s : loop.edges)
            {
                // A segment whose ends coincide has no chord to derive an arc from, so it is
                // written as a line even if it has a bulge.
                if (s.bulge == 0.0 || s.start.isEqualTo(s.end))
                {
                    filer->writeInt16(static_cast<AcDb::DxfCode>(72), kLine);
                    filer->writePoint2d(AcDb::kDxfXCoord, s.start);
                    filer->writePoint2d(static_cast<AcDb::DxfCode>(11), s.end);
                    continue;
                }
                const vdhost::DbBulgeArc arc = vdhost::bulgeArc(s.start, s.end, s.bulge);
                // A clockwise arc starts at its far end here. With a start of 30 degrees and a
                // sweep of -90, from is -60, which becomes 300 below.
                double from = arc.sweep > 0.0 ? arc.startAngle : arc.startAngle + arc.sweep;
                if (from < 0.0)
                    from += 2.0 * std::numbers::pi;
                filer->writeInt16(static_cast<AcDb::DxfCode>(72), kCirArc);
                filer->writePoint2d(AcDb::kDxfXCoord, arc.center);
                filer->writeDouble(static_cast<AcDb::DxfCode>(40), arc.radius);
                filer->writeDouble(static_cast<AcDb::DxfCode>(50), from * kDegrees);
                // The end angle is counted on from the start and may pass 360: the arc above is
                // written as 300 to 390. The reader takes the difference modulo a full turn and
                // gets 90 degrees back.
                filer->writeDouble(static_cast<AcDb::DxfCode>(51), (from + std::fabs(arc.sweep)) * kDegrees);
                // Always counter-clockwise, because clockwise arcs were swapped above. The covered
                // arc is kept, the direction in which the edge ran is not.
                filer->writeInt16(static_cast<AcDb::DxfCode>(73), 1);
            }
        }
        // The zero count has to be written, as the reader asks for group 97 after every loop.
        filer->writeInt32(static_cast<AcDb::DxfCode>(97), 0); // no source boundary objects
    }
    filer->writeInt16(static_cast<AcDb::DxfCode>(75), static_cast<Adesk::Int16>(m_style));
    filer->writeInt16(static_cast<AcDb::DxfCode>(76), static_cast<Adesk::Int16>(m_patternType));
    // A solid fill has no pattern groups at all, so its angle, scale and spacing are not kept in
    // DXF. On reading it gets angle 0 and scale 1.
    if (!m_solid)
    {
        filer->writeDouble(static_cast<AcDb::DxfCode>(52), m_patternAngle * kDegrees);
        // Group 41 has two meanings, spacing for user-defined patterns and scale for the others.
        // The reader needs the pattern type from group 76 to tell them apart.
        filer->writeDouble(static_cast<AcDb::DxfCode>(41),
                           m_patternType == kUserDefined ? m_patternSpace : m_patternScale);
        filer->writeInt16(static_cast<AcDb::DxfCode>(77), m_patternDouble ? 1 : 0);
        const std::vector<PatternLine> lines = effectivePattern();
        filer->writeInt16(static_cast<AcDb::DxfCode>(78), static_cast<Adesk::Int16>(lines.size()));
        for (const PatternLine& line : lines)
        {
            // Offsets are held along and across their line, while DXF wants them in the plane. The
            // line's angle already includes the pattern angle here, so one rotation does it: (0,
            // 2) on a line at 90 degrees becomes (-2, 0).
            const AcGeVector2d offset = rotated(line.offset, line.angle);
            filer->writeDouble(static_cast<AcDb::DxfCode>(53), line.angle * kDegrees);
            filer->writeDouble(static_cast<AcDb::DxfCode>(43), line.base.x);
            filer->writeDouble(static_cast<AcDb::DxfCode>(44), line.base.y);
            filer->writeDouble(static_cast<AcDb::DxfCode>(45), offset.x);
            filer->writeDouble(static_cast<AcDb::DxfCode>(46), offset.y);
            filer->writeInt16(static_cast<AcDb::DxfCode>(79), static_cast<Adesk::Int16>(line.dashes.size()));
            for (double dash : line.dashes)
                filer->writeDouble(static_cast<AcDb::DxfCode>(49), dash);
        }
    }
    filer->writeInt32(static_cast<AcDb::DxfCode>(98), 0); // no seed points
    return filer->filerStatus();
}

// Takes the groups in the order dxfOutFields writes them, into locals. Errors gather in the group
// reader: the loops stop on ok(), and its status is looked at once before the members change.
Acad::ErrorStatus AcDbHatch::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbHatch")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbHatch"));
    vdhost::DbDxfGroupReader in(filer);
    const double elevation = in.point(10).z;
    const AcGeVector3d normal = in.vector(210);
    const std::wstring name = in.string(2);
    const bool solid = in.integer(70) != 0;
    // The associative flag is read and dropped, because associativity is not supported.
    in.integer(71);
    const int loopCount = in.integer(91);
    // Without this a negative count would merely skip the loop below and yield a hatch without
    // boundaries.
    if (loopCount < 0)
        in.fail(ACRX_T("\nError: negative loop count"));
    std::vector<Loop> loops;
    for (int i = 0; i < loopCount && in.ok(); ++i)
    {
        Loop loop;
        loop.type = in.integer(92);
        if ((loop.type & kPolyline) != 0)
        {
            const bool hasBulge = in.integer(72) != 0;
            in.integer(73);
            const int n = in.integer(93);
            for (int j = 0; j < n && in.ok(); ++j)
            {
                loop.vertices.append(in.point2d(10));
                double bulge = 0.0;
                if (hasBulge)
                    bulge = in.real(42);
                // Appended even when the file has no bulges, so that vertices and bulges stay of
                // equal length for the code that indexes both.
                loop.bulges.append(bulge);
            }
        }
        else
        {
            const int n = in.integer(93);
            for (int j = 0; j < n && in.ok(); ++j)
            {
                const int type = in.integer(72);
                if (type == kLine)
                {
                    const AcGePoint2d a = in.point2d(10);
                    loop.edges.push_back({a, in.point2d(11), 0.0});
                }
                else if (type == kCirArc)
                {
                    const AcGePoint2d c = in.point2d(10);
                    const double r = in.real(40);
                    double a0 = in.real(50) / kDegrees;
                    double a1 = in.real(51) / kDegrees;
                    const bool ccw = in.integer(73) != 0;
                    // For example, a clockwise arc stored as 270 to 360 becomes -270 to -360: it
                    // runs from the top of the circle to its right side through a quarter turn.
                    if (!ccw)
                    {
                        // Clockwise arcs store their angles mirrored.
                        a0 = -a0;
                        a1 = -a1;
                    }
                    if (!std::isfinite(a0) || !std::isfinite(a1))
                        in.fail(ACRX_T("\nError: arc edge without angles"));
                    // The sweep in (0, 2pi]: whole turns, however many, drop out.
                    double sweep = std::fmod(ccw ? a1 - a0 : a0 - a1, 2.0 * std::numbers::pi);
                    // An arc across the zero direction gives a negative difference: 350 to 10 is
                    // -340, and a full turn added makes 20. Equal angles, or 0 and 360, give 0 and
                    // so become a full circle.
                    if (!(sweep > 0.0))
                        sweep += 2.0 * std::numbers::pi;
                    if (!(r > 0.0) || !std::isfinite(r))
                        in.fail(ACRX_T("\nError: arc edge without radius"));
                    const AcGePoint2d start(c.x + r * std::cos(a0), c.y + r * std::sin(a0));
                    const double end = ccw ? a0 + sweep : a0 - sweep;
                    const AcGePoint2d finish(c.x + r * std::cos(end), c.y + r * std::sin(end));
                    // The sign of a bulge holds the direction, positive for counter-clockwise. Its
                    // size is the tangent of a quarter of the sweep, about 0.414 for a quarter
                    // circle.
                    const double sign = ccw ? 1.0 : -1.0;
                    // A full circle cannot be one segment: its ends would coincide and the tangent
                    // of 90 degrees has no finite value. It is split into two half circles, each
                    // with a bulge of 1 or -1, since the tangent of 45 degrees is 1.
                    if (sweep >= 2.0 * std::numbers::pi - 1e-9)
                    {
                        // Mirrors the start through the center, so a circle about (0, 0) starting
                        // at (1, 0) is cut at (-1, 0).
                        const AcGePoint2d opposite = c + (c - start);
                        loop.edges.push_back({start, opposite, sign});
                        loop.edges.push_back({opposite, start, sign});
                    }
                    else
                        loop.edges.push_back({start, finish, sign * std::tan(sweep / 4.0)});
                }
                else
                    in.fail(ACRX_T("\nError: unsupported hatch edge type"));
            }
        }
        // References to source boundary objects are passed over and not kept, as the hatch has no
        // link to them.
        const int sources = in.integer(97);
        for (int j = 0; j < sources && in.ok(); ++j)
            in.skip(330);
        loops.push_back(std::move(loop));
    }
    const int style = in.integer(75);
    const int patternType = in.integer(76);
    double angle = 0.0, scale = 1.0;
    bool isDouble = false;
    std::vector<PatternLine> pattern;
    // The pattern block is optional even for a hatch that is not solid. If group 52 does not come
    // next, angle 0, scale 1 and an empty pattern stand.
    if (!solid && in.peek() == 52)
    {
        angle = in.real(52) / kDegrees;
        scale = in.real(41);
        isDouble = in.integer(77) != 0;
        const int lines = in.integer(78);
        for (int i = 0; i < lines && in.ok(); ++i)
        {
            // Back to the definition as read: before the pattern angle and scale.
            PatternLine line;
            line.angle = in.real(53) / kDegrees;
            const double bx = in.real(43);
            const double by = in.real(44);
            const double ox = in.real(45);
            const double oy = in.real(46);
            const int dashes = in.integer(79);
            for (int d = 0; d < dashes && in.ok(); ++d)
                line.dashes.push_back(in.real(49));
            // The scale is tested before it is used as a divisor; a bad one is refused further
            // down. Lines of user-defined patterns are left alone because they are dropped at the
            // end.
            if (patternType != kUserDefined && scale > 0.0)
            {
                line.angle -= angle;
                // The base point was turned by the pattern angle only, so only that is undone.
                line.base = AcGePoint2d::kOrigin + rotated(AcGeVector2d(bx, by), -angle) * (1.0 / scale);
                // line.angle has just been reduced, so adding the pattern angle restores the angle
                // from the file by which the offset was turned. With pattern angle 45, scale 2, a
                // line at 90 degrees and offset (-2, 0), the definition gets angle 45 and offset
                // (0, 1).
                line.offset = rotated(AcGeVector2d(ox, oy), -(line.angle + angle)) * (1.0 / scale);
                for (double& dash : line.dashes)
                    dash /= scale;
            }
            pattern.push_back(std::move(line));
        }
    }
    int pixel = 0;
    double pixelSize = 0.0;
    in.optionalReal(47, pixelSize);
    // Despite its name, pixel receives the number of seed points here. The pixel size read before
    // it is not used.
    const int seeds = in.optionalInteger(98, pixel) ? pixel : 0;
    // Seed points are read past and not kept; the writer puts out a count of zero.
    for (int i = 0; i < seeds && in.ok(); ++i)
        in.point(10);
    // Checked before the values, so that a reading error is reported as itself and not as invalid
    // hatch values.
    if (!in.ok())
        return in.status();
    // For a user-defined pattern scale still holds the spacing, so this one test covers both
    // meanings of group 41.
    if (!(normal.length() > 1e-12) || style < kNormal || style > kIgnore || patternType < kUserDefined ||
        patternType > kCustomDefined || !(scale > 0.0) || !std::isfinite(scale) ||
        !validValues(elevation, angle, normal, pattern, loops))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid hatch values"));
    m_normal = normal.normal();
    m_elevation = elevation;
    m_style = static_cast<HatchStyle>(style);
    m_patternType = static_cast<HatchPatternType>(patternType);
    m_patternName = name;
    m_solid = solid;
    m_patternAngle = angle;
    m_patternDouble = isDouble;
    // A user-defined pattern follows from its angle, spacing and doubling, so the lines from the
    // file are dropped. m_patternScale keeps its earlier value here, just as m_patternSpace does
    // in the other branch.
    if (m_patternType == kUserDefined)
    {
        m_patternSpace = scale;
        m_pattern.clear();
    }
    else
    {
        m_patternScale = scale;
        m_pattern = std::move(pattern);
    }
    m_loops = std::move(loops);
    // As after a DWG read, lines cached for the old content have to be evaluated anew.
    invalidate();
    return Acad::eOk;
}
