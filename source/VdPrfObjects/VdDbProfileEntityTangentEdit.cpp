// Editing a tangent one number at a time under its block rules. The block type names the point
// that stays (the middle point, the start or the end), the block grade type the quantity that
// stays (stations, elevations, full length or grade).
//
// Point setters move one end. Under the station or elevation rule only the given coordinate
// changes; under the length rule the end moves on the circle of radius L about the fixed end
// (L/2 about the middle), on the side it was on; under the grade rule it slides along the
// present line. With the middle fixed the other end is the mirror of the edited one through the
// middle. Whole-tangent setters build the vector from start to end and lay it from the fixed
// point (setPointsByVector).
//
// A request that cannot be met (the blocked end or quantity, an unknown block type, a value out
// of reach, a division by zero on a degenerate tangent, a result that is not finite or has no
// length) answers 0 and leaves both points as they were.

#include "VdDbProfileEntityTangent.h"

#include "vdgeFunctions.h"

#include "ge/AcGeContext.h"

#include <cmath>
#include <numbers>

namespace vdDbProfileEntityTangentEdit
{
using Tangent = VdDbProfileEntityTangent;

bool finite(const AcGePoint2d& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool finite(const AcGeVector2d& vector)
{
    return std::isfinite(vector.x) && std::isfinite(vector.y);
}

// The vector made unit length with the global tolerance (a zero vector stays zero).
AcGeVector2d unit(double x, double y)
{
    AcGeVector2d v(x, y);
    v.normalize(AcGeContext::gTol);
    return v;
}

bool knownBlockType(int type)
{
    return type == Tangent::kBlockMiddlePoint || type == Tangent::kBlockStartPoint ||
           type == Tangent::kBlockEndPoint;
}

// The point that stays and the radius of the circle the edited end moves on under the length
// rule: the middle and L/2, or the other end and L.
struct Anchor
{
    AcGePoint2d point;
    double radius;
};

Anchor anchorOf(int blockType, const AcGePoint2d& otherEnd, const AcGePoint2d& middle, double length)
{
    if (blockType == Tangent::kBlockMiddlePoint)
        return {middle, length * 0.5};
    return {otherEnd, length};
}
} // namespace vdDbProfileEntityTangentEdit

// One end edited: the station or the elevation of the start or of the end. editStart says
// which end, byStation which coordinate.
int VdDbProfileEntityTangent::setEndByBlockType(bool editStart, bool byStation, double value)
{
    using namespace vdDbProfileEntityTangentEdit;
    assertWriteEnabled();
    const int block = m_blockType;
    if (!knownBlockType(block) || !std::isfinite(value))
        return 0;
    if (block == (editStart ? kBlockStartPoint : kBlockEndPoint))
        return 0;
    const AcGePoint2d middle = center();
    const double length = lengthFull();
    const AcGePoint2d edited = editStart ? m_start : m_end;
    const AcGePoint2d other = editStart ? m_end : m_start;
    const Anchor a = anchorOf(block, other, middle, length);

    AcGePoint2d moved;
    switch (m_blockGradeType)
    {
    case kBlockStation:
        if (byStation)
            return 0;
        moved = AcGePoint2d(edited.x, value);
        break;
    case kBlockElevation:
        if (!byStation)
            return 0;
        moved = AcGePoint2d(value, edited.y);
        break;
    case kBlockLength:
    {
        // The end stays on its side of the anchor: the sign of the other coordinate difference
        // is kept (equal counts as the positive side).
        const double r = a.radius;
        if (byStation)
        {
            if (!(a.point.x - r < value && value < a.point.x + r))
                return 0;
            const double side = other.y > edited.y ? -1.0 : 1.0;
            moved = AcGePoint2d(
                value, a.point.y + side * std::sqrt(r * r - (a.point.x - value) * (a.point.x - value)));
        }
        else
        {
            if (!(a.point.y - r < value && value < a.point.y + r))
                return 0;
            const double side = other.x > edited.x ? -1.0 : 1.0;
            moved = AcGePoint2d(
                a.point.x + side * std::sqrt(r * r - (a.point.y - value) * (a.point.y - value)), value);
        }
        break;
    }
    case kBlockGrade:
    {
        // Along the present line through the anchor; a line without station extent (or without
        // elevation difference) has no point at another station (elevation).
        const AcGeVector2d u = unit(edited.x - a.point.x, edited.y - a.point.y);
        if (byStation)
        {
            if (u.x == 0.0)
                return 0;
            const double d = value - a.point.x;
            moved = AcGePoint2d(a.point.x + d * u.x / u.x, a.point.y + d * u.y / u.x);
        }
        else
        {
            if (u.y == 0.0)
                return 0;
            const double d = value - a.point.y;
            moved = AcGePoint2d(a.point.x + d * u.x / u.y, a.point.y + d * u.y / u.y);
        }
        break;
    }
    default:
        return 0;
    }
    const AcGePoint2d mirrored = block == kBlockMiddlePoint ? middle + (middle - moved) : other;
    if (!finite(moved) || !finite(mirrored))
        return 0;
    return editStart ? setPointsIfFinite(moved, mirrored) : setPointsIfFinite(mirrored, moved);
}

int VdDbProfileEntityTangent::setStartStationByBlockType(double station)
{
    return setEndByBlockType(true, true, station);
}

int VdDbProfileEntityTangent::setStartElevationByBlockType(double elevation)
{
    return setEndByBlockType(true, false, elevation);
}

int VdDbProfileEntityTangent::setEndStationByBlockType(double station)
{
    return setEndByBlockType(false, true, station);
}

int VdDbProfileEntityTangent::setEndElevationByBlockType(double elevation)
{
    return setEndByBlockType(false, false, elevation);
}

// Lays a finite vector with length from the fixed point; 0 (nothing moved) otherwise.
int VdDbProfileEntityTangent::setVectorByBlockType(const AcGeVector2d& vector)
{
    using namespace vdDbProfileEntityTangentEdit;
    if (!finite(vector) || vector.length() == 0.0)
        return 0;
    setPointsByVector(vector);
    return 1;
}

int VdDbProfileEntityTangent::setLengthProjectionByBlockType(double length)
{
    using namespace vdDbProfileEntityTangentEdit;
    assertWriteEnabled();
    if (!knownBlockType(m_blockType) || !std::isfinite(length) || length < 0.0)
        return 0;
    const double ds = m_end.x - m_start.x;
    const double de = m_end.y - m_start.y;
    const double full = lengthFull();
    switch (m_blockGradeType)
    {
    case kBlockElevation:
        // The elevation difference is held; the tangent runs to greater stations.
        return setVectorByBlockType(AcGeVector2d(length, de));
    case kBlockLength:
    {
        if (length > full)
            return 0;
        const double signS = m_end.x < m_start.x ? -1.0 : 1.0;
        const double signE = m_end.y < m_start.y ? -1.0 : 1.0;
        return setVectorByBlockType(unit(signS * length, signE * std::sqrt(full * full - length * length)) *
                                    full);
    }
    case kBlockGrade:
    {
        const double projection = lengthProj();
        if (projection == 0.0)
            return 0;
        return setVectorByBlockType(unit(ds, de) * (full * length / projection));
    }
    default:
        return 0;
    }
}

int VdDbProfileEntityTangent::setGradeByBlockType(double grade)
{
    using namespace vdDbProfileEntityTangentEdit;
    assertWriteEnabled();
    if (!knownBlockType(m_blockType) || !std::isfinite(grade))
        return 0;
    const double ds = m_end.x - m_start.x;
    const double de = m_end.y - m_start.y;
    switch (m_blockGradeType)
    {
    case kBlockStation:
        // The station extent is held; a tangent without one takes no grade.
        if (ds == 0.0)
            return 0;
        return setVectorByBlockType(AcGeVector2d(ds, vdgeGradeToElevation(ds, grade, m_start.y) - m_start.y));
    case kBlockElevation:
    {
        // The elevation difference is held; the station extent becomes de / grade on the
        // present side.
        if (ds == 0.0)
            return 0;
        const double rise = vdgeGradeToElevation(ds, grade, m_start.y) - m_start.y;
        if (rise == 0.0)
            return 0;
        return setVectorByBlockType(AcGeVector2d(de * ds / rise, de));
    }
    case kBlockLength:
    {
        // Turned about the fixed point, keeping the length and the running direction.
        if (lengthFull() == 0.0)
            return 0;
        const AcGePoint2d start = m_start;
        const AcGePoint2d end = m_end;
        const double a = std::atan(grade);
        if (azimuth() > 180.0)
            setAzimuth((a + 4.71238898038469) * 180.0 / std::numbers::pi);
        else
            setAzimuth((1.5707963267948966 - a) * 180.0 / std::numbers::pi);
        if (!finite(m_start) || !finite(m_end))
        {
            m_start = start;
            m_end = end;
            return 0;
        }
        return 1;
    }
    default:
        // The grade itself is blocked.
        return 0;
    }
}

int VdDbProfileEntityTangent::setLengthWholeByBlockType(double length)
{
    using namespace vdDbProfileEntityTangentEdit;
    assertWriteEnabled();
    if (!knownBlockType(m_blockType) || !std::isfinite(length) || length <= 0.0)
        return 0;
    const double ds = m_end.x - m_start.x;
    const double de = m_end.y - m_start.y;
    switch (m_blockGradeType)
    {
    case kBlockStation:
    {
        if (length < std::fabs(ds))
            return 0;
        const double side = m_start.y > m_end.y ? -1.0 : 1.0;
        return setVectorByBlockType(unit(ds, side * std::sqrt(length * length - ds * ds)) * length);
    }
    case kBlockElevation:
    {
        if (length < std::fabs(de))
            return 0;
        const double side = m_end.x < m_start.x ? -1.0 : 1.0;
        return setVectorByBlockType(unit(side * std::sqrt(length * length - de * de), de) * length);
    }
    case kBlockGrade:
        return setVectorByBlockType(unit(ds, de) * length);
    default:
        return 0;
    }
}
