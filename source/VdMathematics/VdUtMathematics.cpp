/*
 * Carries point arrays to the numeric library and back. The public methods are thin: most hand
 * over to templates in the unnamed namespace that serve 2-D and 3-D points alike, while the
 * perpendicular feet and the chain ordering call the library directly. Points become flat records
 * of doubles, the native call runs under the guard, and results are copied out. Removing
 * duplicates is two steps over the same buffers: markInto fills records and mark bytes, then
 * compact squeezes the records and rebuilds the array. No state survives between calls.
 */
#include "VdUtMathematics.h"

#include "VdNativeGuard.h"

#include "VdMathematicsNative.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <climits>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <vector>

namespace
{
// centreMass answers this both for too few points and after a throw, so the value alone does not
// tell the two apart.
const AcGePoint2d kUndefinedPoint2d(-1e20, -1e20);

// Reading x, y (and z) of either point kind.
inline double zOf(const AcGePoint3d& p)
{
    return p.z;
}
// Lets the templates ask for z of either point kind; a plane point answers 0.
inline double zOf(const AcGePoint2d&)
{
    return 0.0;
}
// The unnamed pointer is not read: its type alone selects the overload, since C++ cannot overload
// on the return type.
inline AcGePoint3d makePoint(const double* r, const AcGePoint3d*)
{
    return AcGePoint3d(r[0], r[1], r[2]);
}
inline AcGePoint2d makePoint(const double* r, const AcGePoint2d*)
{
    return AcGePoint2d(r[0], r[1]);
}

// The points as records of `width` doubles in a zero-filled buffer of `capacity` records.
template <class Point> std::vector<double> recordsOf(const AcArray<Point>& points, int width, int capacity)
{
    // The capacity must be at least the number of points, as the loop below does not check it.
    // Widening before the multiplication keeps the product out of int range trouble.
    std::vector<double> records(static_cast<size_t>(capacity) * width, 0.0);
    for (int i = 0; i < points.length(); ++i)
    {
        // Record i starts at i * width: with width 3, point 2 fills elements 6, 7 and 8.
        double* r = &records[static_cast<size_t>(i) * width];
        r[0] = points[i].x;
        r[1] = points[i].y;
        // With width 2 there is no third column, and writing r[2] would land in the next record's
        // x.
        if (width > 2)
            r[2] = zOf(points[i]);
    }
    return records;
}

template <class Point>
int findPointIn(const AcArray<Point>& points, const Point& point, int& index, double tolerance, double second)
{
    if (points.isEmpty())
        return 0;
    constexpr bool is3d = std::is_same_v<Point, AcGePoint3d>;
    // Columns are numbered from 1, and 0 stands for a missing z column. These are variables
    // because the native routines take addresses.
    int width = is3d ? 3 : 2, xColumn = 1, yColumn = 2, zColumn = is3d ? 3 : 0;
    int count = points.length();
    // Room beyond the points themselves: 3 points give 2006 records, which is 6018 doubles in 3-D.
    const int capacity = 2 * count + 2000;
    std::vector<double> records = recordsOf(points, width, capacity);
    std::vector<int> work(static_cast<size_t>(capacity), 0);
    double tol = tolerance, secondValue = is3d ? second : 0.0;
    double x = point.x, y = point.y, z = zOf(point);
    // Must come before the search: both calls share records and work, and the second receives them
    // as this one left them. Only a throw stops here; any other code is accepted.
    if (VD_NATIVE_CALL(vdmt::kNativeThrew, VD_MM_XSHT(records.data(), &width, &xColumn, &yColumn, &zColumn,
                                                      &count, &tol, work.data())) == vdmt::kNativeThrew)
        return 0;
    const int found =
        VD_NATIVE_CALL(vdmt::kNativeThrew, VD_JJ_XSHT(records.data(), &width, &xColumn, &yColumn, &zColumn,
                                                      &count, &tol, &secondValue, work.data(), &x, &y, &z));
    if (found == vdmt::kNativeThrew)
        return 0;
    // Written only after a search that did not throw. The return value 1 says that the search ran,
    // not that it found something, so callers must also test index for 0.
    index = found;
    return 1;
}

// Marks duplicates into the mark bytes; false when the routine threw.
template <class Point>
bool markInto(const AcArray<Point>& points, std::vector<double>& records, std::vector<signed char>& marks,
              int& count, int width, int& result, double tolerance)
{
    // The records and marks belong to the caller because compact needs the same buffers
    // afterwards. For 5 points each holds 2005 entries.
    const int capacity = points.length() + 2000;
    records = recordsOf(points, width, capacity);
    marks.assign(static_cast<size_t>(capacity), 0);
    std::vector<int> work(static_cast<size_t>(capacity), 0);
    int xColumn = 1, yColumn = 2;
    count = points.length();
    double tol = tolerance;
    const int code = VD_NATIVE_CALL(vdmt::kNativeThrew,
                                    VD_II_DENT(records.data(), &width, &xColumn, &yColumn, &count, &tol,
                                               reinterpret_cast<char*>(marks.data()), work.data()));
    if (code == vdmt::kNativeThrew)
        return false;
    // Assigned only on success, so a throw leaves the caller's earlier result in place.
    result = code;
    return true;
}

template <class Point>
int markDuplicates(const AcArray<Point>& points, AcArray<int>& marks, int& result, int markValue,
                   double tolerance, int width)
{
    if (points.length() < 2)
        return 0;
    std::vector<double> records;
    // Signed on purpose: plain char may be unsigned on some platforms, where -9 would read back as
    // 247 and match nothing.
    std::vector<signed char> bytes;
    int count = 0;
    if (!markInto(points, records, bytes, count, width, result, tolerance))
        return 0;
    // Cleared only after the native call succeeded, so a throw keeps the caller's old marks.
    marks.setLogicalLength(0);
    // The library marks a duplicate with -9, which becomes the caller's value here: with markValue
    // 5, bytes 0, -9, 0 give 0, 5, 0.
    for (int i = 0; i < count; ++i)
        marks.append(bytes[static_cast<size_t>(i)] == -9 ? markValue
                                                         : static_cast<int>(bytes[static_cast<size_t>(i)]));
    return 1;
}

// Compacts with the marks and refills the points; false when the routine threw.
template <class Point>
bool compact(AcArray<Point>& points, std::vector<double>& records, std::vector<signed char>& marks, int count,
             int width, int markValue)
{
    int mark = markValue;
    // count goes in as the number of records and comes back as the number kept, which bounds the
    // refill below.
    const int code = VD_NATIVE_CALL(vdmt::kNativeThrew, VD_J_CLNT(records.data(), &width, &count, &mark,
                                                                  reinterpret_cast<char*>(marks.data())));
    if (code == vdmt::kNativeThrew)
        return false;
    // The points are emptied only now, so a throw leaves them complete.
    points.setLogicalLength(0);
    // Never dereferenced; it only picks the makePoint overload for this point kind.
    const Point* kind = nullptr;
    for (int i = 0; i < count; ++i)
        points.append(makePoint(&records[static_cast<size_t>(i) * width], kind));
    return true;
}

template <class Point>
int removeMarked(AcArray<Point>& points, const AcArray<int>& marks, int markValue, int width)
{
    if (points.length() < 2)
        return 0;
    const int capacity = points.length() + 2000;
    std::vector<double> records = recordsOf(points, width, capacity);
    std::vector<signed char> bytes(static_cast<size_t>(capacity), 0);
    // Points without a mark keep byte 0, and the capacity bound stops an overlong marks array from
    // writing past the buffer. Values from -128 to 127 survive the narrowing; 300 would become 44.
    for (int i = 0; i < marks.length() && i < capacity; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<signed char>(marks[i] & 0xFF);
    return compact(points, records, bytes, points.length(), width, markValue) ? 1 : 0;
}

template <class Point> int removeDuplicates(AcArray<Point>& points, int& result, double tolerance, int width)
{
    if (points.length() < 2)
        return 0;
    std::vector<double> records;
    std::vector<signed char> bytes;
    int count = 0;
    if (!markInto(points, records, bytes, count, width, result, tolerance))
        return 0;
    // Looks for -9, the byte markInto has just left in the buffer. result is already set by then,
    // so a throw here returns 0 with result written and the points unchanged.
    return compact(points, records, bytes, count, width, -9) ? 1 : 0;
}

template <class Point> AcGePoint2d centreMass(const AcArray<Point>& points)
{
    if (points.length() < 2)
        return kUndefinedPoint2d;
    // A closed square given as 5 points counts as 4. For 3-D points the comparison includes z.
    int count = points.length();
    if (points.first().isEqualTo(points.last()))
        --count;
    // Only x and y are passed, so the result is a plan position even for 3-D points.
    std::vector<double> records(static_cast<size_t>(count + 200) * 2, 0.0);
    for (int i = 0; i < count; ++i)
    {
        records[static_cast<size_t>(2 * i)] = points[i].x;
        records[static_cast<size_t>(2 * i + 1)] = points[i].y;
    }
    double cx = 0.0, cy = 0.0;
    // Any code other than a throw is taken as success.
    if (VD_NATIVE_CALL(vdmt::kNativeThrew, VD_MM_CMS(records.data(), &count, &cx, &cy)) == vdmt::kNativeThrew)
        return kUndefinedPoint2d;
    return AcGePoint2d(cx, cy);
}
} // namespace

int VdUtMathematics::findPoint(const AcGePoint3dArray& points, const AcGePoint3d& point, int& index,
                               double tolerance, double secondValue)
{
    return findPointIn(points, point, index, tolerance, secondValue);
}

int VdUtMathematics::findPoint(const AcGePoint2dArray& points, const AcGePoint2d& point, int& index,
                               double tolerance)
{
    return findPointIn(points, point, index, tolerance, 0.0);
}

int VdUtMathematics::markDuplicatesPoints3D(const AcGePoint3dArray& points, AcArray<int>& marks, int& result,
                                            int markValue, double tolerance)
{
    return markDuplicates(points, marks, result, markValue, tolerance, 3);
}

int VdUtMathematics::markDuplicatesPoints2D(const AcGePoint2dArray& points, AcArray<int>& marks, int& result,
                                            int markValue, double tolerance)
{
    return markDuplicates(points, marks, result, markValue, tolerance, 2);
}

// Width 3 carries z through the compaction; makePoint reads three doubles for a 3-D point, so the
// width must match the point kind.
int VdUtMathematics::removeDuplicatesPoints3D(AcGePoint3dArray& points, const AcArray<int>& marks,
                                              int markValue)
{
    return removeMarked(points, marks, markValue, 3);
}

int VdUtMathematics::removeDuplicatesPoints2D(AcGePoint2dArray& points, const AcArray<int>& marks,
                                              int markValue)
{
    return removeMarked(points, marks, markValue, 2);
}

int VdUtMathematics::removeDuplicatesPoints3D(AcGePoint3dArray& points, int& result, double tolerance)
{
    return removeDuplicates(points, result, tolerance, 3);
}

int VdUtMathematics::removeDuplicatesPoints2D(AcGePoint2dArray& points, int& result, double tolerance)
{
    return removeDuplicates(points, result, tolerance, 2);
}

int VdUtMathematics::getNormalPoint(const AcGeCircArc2d& arc, const AcGePoint2d& point, AcGePoint2d& foot,
                                    double& offset)
{
    const double sweep = arc.endAng() - arc.startAng();
    // Written as a negated comparison so that a NaN sweep is refused too.
    if (!(sweep < (2.0 * std::numbers::pi)))
        return 0; // a whole circle has no start or end to measure from
    const AcGePoint2d start = arc.startPoint(), end = arc.endPoint();
    double sx = start.x, sy = start.y, ex = end.x, ey = end.y;
    // The bulge is the tangent of a quarter of the sweep, negative for clockwise arcs: a half
    // circle gives 1, a quarter circle about 0.414. Near a full turn it grows without bound.
    double bulge = (arc.isClockWise() ? -1.0 : 1.0) * std::fabs(std::tan(sweep / 4.0));
    double px = point.x, py = point.y, fx = foot.x, fy = foot.y;
    // The failure value 0 makes a throw look like a foot off the arc. offset goes to the routine
    // directly, while the foot passes through fx and fy and is stored only for code 1.
    const int code = VD_NATIVE_CALL(0, VD_JCL_F46(&sx, &sy, &ex, &ey, &bulge, &px, &py, &fx, &fy, &offset));
    if (code == 1)
        foot.set(fx, fy);
    return code;
}

int VdUtMathematics::getNormalPoint(const AcGeLineSeg2d& segment, const AcGePoint2d& point, AcGePoint2d& foot,
                                    double& offset)
{
    const AcGePoint2d start = segment.startPoint(), end = segment.endPoint();
    double sx = start.x, sy = start.y, ex = end.x, ey = end.y;
    double px = point.x, py = point.y, fx = foot.x, fy = foot.y;
    // Same contract as for the arc, without a bulge or a sweep test.
    const int code = VD_NATIVE_CALL(0, VD_JCL_F47(&sx, &sy, &ex, &ey, &px, &py, &fx, &fy, &offset));
    if (code == 1)
        foot.set(fx, fy);
    return code;
}

int VdUtMathematics::sortPolyline(const AcGePoint2dArray& points, const AcArray<int>& attributes,
                                  const AcGePoint3d& start, AcGePoint2dArray& orderedPoints,
                                  AcGeDoubleArray& values, double tolerance)
{
    if (points.isEmpty())
        return 0;
    // orderedPoints must not be the same array as points: clearing it here would empty the input
    // before it is read.
    orderedPoints.setLogicalLength(0);
    values.setLogicalLength(0);
    int count = points.length();
    const int capacity = 2 * count + 1000;
    // Three doubles per record: x, y, and a third that starts at 0 and is read back as the length
    // along the chain.
    std::vector<double> records(static_cast<size_t>(capacity) * 3, 0.0);
    std::vector<int> ints(static_cast<size_t>(capacity), 0);
    for (int i = 0; i < count; ++i)
    {
        records[static_cast<size_t>(3 * i)] = points[i].x;
        records[static_cast<size_t>(3 * i + 1)] = points[i].y;
        ints[static_cast<size_t>(i)] = i < attributes.length() ? attributes[i] : 0;
    }
    double sx = start.x, sy = start.y, tol = tolerance;
    // Stricter than the calls above: every code but 0 counts as failure, a throw included.
    if (VD_NATIVE_CALL(vdmt::kNativeThrew, VD_NJ_SRTL(records.data(), ints.data(), &count, &sx, &sy, &tol)) !=
        0)
        return 0;
    // count is read again after the call, since dropped points make the chain shorter than the
    // input.
    for (int i = 0; i < count; ++i)
    {
        orderedPoints.append(
            AcGePoint2d(records[static_cast<size_t>(3 * i)], records[static_cast<size_t>(3 * i + 1)]));
        values.append(records[static_cast<size_t>(3 * i + 2)]);
    }
    return 1;
}

AcGePoint2d VdUtMathematics::getCoordinatesCentreMass(const AcGePoint2dArray& points)
{
    return centreMass(points);
}

AcGePoint2d VdUtMathematics::getCoordinatesCentreMass(const AcGePoint3dArray& points)
{
    return centreMass(points);
}
