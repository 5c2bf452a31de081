/*
 * Writes geometric values and arrays to an MFC archive and reads them back, each two-way function
 * choosing the direction by asking ar.IsStoring(). Larger types are built from smaller ones: a
 * polyline becomes its fit points, a point array becomes a count and then point after point, and
 * the number arrays share one template. The storing and loading branches mirror each other, so a
 * change of order or width in one must be made in the other too. Loaded counts pass through
 * readCount before an array is sized.
 */
#include "VdGeSerialize.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "mfc/CArchive.h"
#include "mfc/CStringArray.h"

#include <cmath>
#include <numbers>
#include <type_traits>

namespace vdGeSerialize
{
// Reads a stored count and makes sure that many elements of at least `elementSize` bytes can
// still be there (a negative count is an empty array).
int readCount(CArchive& ar, ULONGLONG elementSize)
{
    int count = 0;
    ar >> count;
    if (count < 0)
        return 0;
    // The count is widened before it is multiplied, so a large one cannot overflow: 1,000,000,000
    // points of 24 bytes ask for 24,000,000,000 bytes, more than a 32-bit product holds. Callers
    // size their arrays only after this check.
    ar.EnsureAvailable(static_cast<ULONGLONG>(count) * elementSize);
    return count;
}

// Arrays of fixed-size elements: count, then each element in place.
template <class Array, class Element> int serializeArray(CArchive& ar, Array& value, ULONGLONG elementSize)
{
    if (ar.IsStoring())
    {
        ar << static_cast<int>(value.length());
        for (int i = 0; i < value.length(); ++i)
            if (!VdGeSerialize::serialize(ar, value[i]))
                return 0;
        return 1;
    }
    const int count = readCount(ar, elementSize);
    value.setLogicalLength(count);
    for (int i = 0; i < count; ++i)
        if (!VdGeSerialize::serialize(ar, value[i]))
            return 0;
    return 1;
}

// The element type is taken from the array itself, so readCount asks for 4 bytes per int and 8 per
// double without a size argument.
template <class Array> int serializeNumbers(CArchive& ar, Array& value)
{
    using Element = std::remove_reference_t<decltype(value[0])>;
    if (ar.IsStoring())
    {
        ar << static_cast<int>(value.length());
        for (int i = 0; i < value.length(); ++i)
            ar << value[i];
        return 1;
    }
    const int count = readCount(ar, sizeof(Element));
    value.setLogicalLength(count);
    for (int i = 0; i < count; ++i)
        ar >> value[i];
    return 1;
}
} // namespace vdGeSerialize

int VdGeSerialize::serialize(CArchive& ar, AcGePoint2d& value)
{
    if (ar.IsStoring())
        ar << value.x << value.y;
    else
        ar >> value.x >> value.y;
    return 1;
}

int VdGeSerialize::serialize(CArchive& ar, AcGePoint3d& value)
{
    if (ar.IsStoring())
        ar << value.x << value.y << value.z;
    else
        ar >> value.x >> value.y >> value.z;
    return 1;
}

int VdGeSerialize::serialize(CArchive& ar, AcGePoint2dArray& value)
{
    return vdGeSerialize::serializeArray<AcGePoint2dArray, AcGePoint2d>(ar, value, 2 * sizeof(double));
}

int VdGeSerialize::serialize(CArchive& ar, AcGePoint3dArray& value)
{
    return vdGeSerialize::serializeArray<AcGePoint3dArray, AcGePoint3d>(ar, value, 3 * sizeof(double));
}

int VdGeSerialize::serialize(CArchive& ar, AcGePolyline2d& value)
{
    AcGePoint2dArray points;
    if (ar.IsStoring())
    {
        for (int i = 0; i < value.numFitPoints(); ++i)
            points.append(value.fitPointAt(i));
        return serialize(ar, points);
    }
    if (!serialize(ar, points))
        return 0;
    // The points were loaded into a local array, so the polyline is replaced only after all of
    // them have been read.
    value = AcGePolyline2d(points);
    return 1;
}

int VdGeSerialize::serialize(CArchive& ar, AcGePolyline3d& value)
{
    AcGePoint3dArray points;
    if (ar.IsStoring())
    {
        for (int i = 0; i < value.numFitPoints(); ++i)
            points.append(value.fitPointAt(i));
        return serialize(ar, points);
    }
    if (!serialize(ar, points))
        return 0;
    value = AcGePolyline3d(points);
    return 1;
}

int VdGeSerialize::serialize(CArchive& ar, AcGeIntArray& value)
{
    return vdGeSerialize::serializeNumbers(ar, value);
}

int VdGeSerialize::serialize(CArchive& ar, AcGeDoubleArray& value)
{
    return vdGeSerialize::serializeNumbers(ar, value);
}

int VdGeSerialize::serialize(CArchive& ar, CStringArray& value)
{
    if (ar.IsStoring())
    {
        ar << static_cast<int>(value.GetSize());
        for (INT_PTR i = 0; i < value.GetSize(); ++i)
            ar << value[i];
        return 1;
    }
    // The shortest stored string is one byte (an empty ANSI string).
    const int count = vdGeSerialize::readCount(ar, 1);
    value.SetSize(count);
    for (int i = 0; i < count; ++i)
        ar >> value[i];
    return 1;
}

int VdGeSerialize::serialize(CArchive& ar, AcGeCircArc2d& value)
{
    if (ar.IsStoring())
    {
        double startAngle = value.startAng();
        double endAngle = value.endAng();
        // An arc's angles count from its reference vector in its own sense of rotation, so moving
        // the base to the X axis adds the turn for a counter-clockwise arc and the rest of the
        // full circle for a clockwise one. With the reference vector at pi/2 and angles 0 to 1,
        // the stored angles are 1.571 to 2.571 counter-clockwise, or 4.712 to 5.712 clockwise.
        const double turn = value.refVec().angle();
        if (std::fabs(turn) > AcGeContext::gTol.equalVector())
        {
            const double shift = value.isClockWise() ? 2.0 * std::numbers::pi - turn : turn;
            startAngle += shift;
            endAngle += shift;
        }
        AcGePoint2d centre = value.center();
        serialize(ar, centre);
        ar << value.radius() << startAngle << endAngle << static_cast<int>(value.isClockWise() ? 1 : 0);
        return 1;
    }
    AcGePoint2d centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    int clockWise = 0;
    serialize(ar, centre);
    ar >> radius >> startAngle >> endAngle >> clockWise;
    // The X axis is the base the stored angles count from. The arc is set only after all the
    // reads, so an archive exception leaves it as it was.
    value.set(centre, radius, startAngle, endAngle, AcGeVector2d::kXAxis, clockWise != 0);
    return 1;
}

int VdGeSerialize::serialize(CArchive& /*ar*/, AcGeCircArc3d& /*value*/)
{
    return 0;
}
