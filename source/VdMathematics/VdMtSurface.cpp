/*
 * Builds a triangulated surface from points and lines, and cuts surfaces into contours, using
 * numeric routines that work on flat arrays. Points are copied into records of three doubles, and
 * triangles travel as corner and neighbour numbers counted from 1, while the callers' arrays count
 * from 0. Rebuilding triangulates first and then works the structure lines into that result.
 * Contouring finds neighbours, indexes which triangles each level crosses, and traces level by
 * level; the preview instead cuts each triangle alone and needs no neighbours. Calls share no
 * state, and a result of 1 means success and 0 failure.
 */
#include "VdMtSurface.h"

#include "VdNativeGuard.h"
#include "vdmtRawBuffers.h"

#include "VdMathematicsNative.h"

#include "ge/AcGePolyline3d.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace
{
// The routines' layout descriptor: three doubles a record, x, y, z at places 1, 2, 3.
struct SurfaceLayout
{
    int size = 3, x = 1, y = 2, z = 3;
};

// End markers for the line buffers: after a line's points comes one record with the marker in all
// three places. The contour results use other codes, where -999999 is skipped and -999997 means
// open, so don't reuse these there.
const double kClosedLine = -999998.0;
const double kOpenLine = -999999.0;

// The level as the contour levels are kept: rounded to six decimals (as printed with "%f").
double surfaceNormalise(double value)
{
    // The largest double printed this way has 309 digits before the point, so 512 characters are
    // enough. Reading the text back gives the double nearest the six-decimal value:
    // 0.30000000000000004 prints as 0.300000 and returns as 0.3.
    char text[512];
    const auto printed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (printed.ec != std::errc())
        return value;
    double result = value;
    std::from_chars(text, printed.ptr, result);
    return result;
}

// Sums in 64 bits and answers -1 when the total doesn't fit an int, which the caller must test
// before using it as a size. Null lines count as no points.
int surfaceFitPoints(const AcArray<AcGePolyline3d*>& lines)
{
    long long count = 0;
    for (const AcGePolyline3d* line : lines)
        if (line)
            count += line->numFitPoints();
    return count > std::numeric_limits<int>::max() ? -1 : static_cast<int>(count);
}

// Writes at the next free record and moves the count on. It doesn't grow the buffer, so the caller
// sizes it beforehand.
void surfaceAppend(std::vector<double>& buffer, std::size_t& records, double x, double y, double z)
{
    buffer[3 * records] = x;
    buffer[3 * records + 1] = y;
    buffer[3 * records + 2] = z;
    ++records;
}

// A corner array entry that names a point.
bool surfaceCornersInRange(const AcGeIntArray& v1, const AcGeIntArray& v2, const AcGeIntArray& v3, int i,
                           int points)
{
    return v1[i] >= 0 && v1[i] < points && v2[i] >= 0 && v2[i] < points && v3[i] >= 0 && v3[i] < points;
}

// Contour header codes, by the whole part of an entry's first value.
enum class SurfaceEntry
{
    point,
    closed,
    open,
    skipped
};

SurfaceEntry surfaceEntryKind(double first)
{
    // The negated test sends NaN and very large values to `point` before the cast, which is
    // undefined for values a long long can't hold. The cast drops the fraction, so -999998.4 still
    // reads as closed.
    if (!(std::fabs(first) < 2e9))
        return SurfaceEntry::point;
    switch (static_cast<long long>(first))
    {
    case -999998:
    case -999999998:
        return SurfaceEntry::closed;
    case -999997:
    case -999999997:
        return SurfaceEntry::open;
    case -999999:
    case -999999999:
        return SurfaceEntry::skipped;
    default:
        return SurfaceEntry::point;
    }
}

// A level is major when it is a multiple of the major interval (both normalised), within the
// tolerance either way.
bool surfaceIsMajor(double level, double major)
{
    // No major interval means no level is major. The early return also keeps fmod from dividing by
    // 0.
    if (major == 0.0)
        return false;
    // Both ends are tested because fmod can land just under the interval. For level 0.3 and major
    // 0.1 it gives about 0.09999999999999998, which rounds to 0.1, so major - remainder is 0 and
    // the level is major. The absolute value lets negative levels work alike.
    const double remainder = std::fabs(surfaceNormalise(std::fmod(level, major)));
    return remainder <= VdMtSurface::kMajorTolerance || major - remainder <= VdMtSurface::kMajorTolerance;
}

// Works in its own buffers and touches the result arrays only after both routines have succeeded,
// so an answer of 0 from one of its checks leaves the caller's arrays as they were.
int rebuildSurfaseImpl(const AcGePoint3dArray& points, const AcArray<AcGePolyline3d*>& structureLines,
                       const AcArray<AcGePolyline3d*>& boundaries, AcGePoint3dArray& resultPoints,
                       AcGeIntArray& vertex1, AcGeIntArray& vertex2, AcGeIntArray& vertex3,
                       AcGeIntArray& neighbour1, AcGeIntArray& neighbour2, AcGeIntArray& neighbour3)
{
    const int s = surfaceFitPoints(structureLines);
    const int b = surfaceFitPoints(boundaries);
    if (s < 0 || b < 0)
        return 0;
    const long long total = static_cast<long long>(points.length()) + s + b;
    if (total <= 2)
        return 0;
    // Capacities: ten times the points plus 2000 records. Any triangulation of that many
    // points has fewer than twice as many triangles, which bounds the triangle buffers.
    const long long capacity64 = 10 * total + 2000;
    // For 100 points without lines the point capacity is 10 * 100 + 2000 = 3000 and the triangle
    // capacity 2 * 3000 + 2000 = 8000.
    const long long triangles64 = 2 * capacity64 + 2000;
    const long long lines64 = b != 0 ? 10LL * b + 2000 : capacity64;
    const long long structure64 = 30LL * s + 2000;
    // Dividing the limit by 3 keeps three entries a record within int range. The point capacity
    // needs no test of its own, being smaller than the triangle capacity. The casts below rely on
    // this check.
    if (triangles64 > std::numeric_limits<int>::max() / 3 ||
        structure64 > std::numeric_limits<int>::max() / 3 || lines64 > std::numeric_limits<int>::max() / 3)
        return 0;
    int capacity = static_cast<int>(capacity64);
    int triangleCapacity = static_cast<int>(triangles64);
    int lineCapacity = static_cast<int>(lines64);
    int structureCapacity = static_cast<int>(structure64);

    std::vector<double> pointBuffer(3 * static_cast<std::size_t>(capacity), 0.0);
    std::vector<char> flags(static_cast<std::size_t>(capacity), 0);
    std::vector<int> corners(3 * static_cast<std::size_t>(triangleCapacity), 0);
    std::vector<int> neighbours(3 * static_cast<std::size_t>(triangleCapacity), 0);
    std::vector<double> lineBuffer(3 * static_cast<std::size_t>(lineCapacity), 0.0);
    std::vector<int> lineList(static_cast<std::size_t>(lineCapacity), 0);
    std::vector<int> pointList1(static_cast<std::size_t>(capacity), 0);
    std::vector<int> pointList2(static_cast<std::size_t>(capacity), 0);
    std::vector<int> lineList2(2 * static_cast<std::size_t>(lineCapacity), 0);
    std::vector<double> block(20, 0.0);

    std::size_t pointCount = 0;
    for (const AcGePoint3d& p : points)
        surfaceAppend(pointBuffer, pointCount, p.x, p.y, p.z);
    std::size_t lineRecords = 0;
    // Boundary vertices become surface points as well as line records, so the triangulation has a
    // point at each of them. With two or fewer in all, no boundary is handed over.
    if (b > 2)
        for (const AcGePolyline3d* line : boundaries)
        {
            if (!line)
                continue;
            for (int i = 0; i < line->numFitPoints(); ++i)
            {
                const AcGePoint3d p = line->fitPointAt(i);
                surfaceAppend(pointBuffer, pointCount, p.x, p.y, p.z);
                surfaceAppend(lineBuffer, lineRecords, p.x, p.y, p.z);
            }
            // Boundaries are ended as closed whatever the polyline says about itself, unlike the
            // structure lines further down.
            surfaceAppend(lineBuffer, lineRecords, kClosedLine, kClosedLine, kClosedLine);
        }
    std::vector<double> structureBuffer;
    std::vector<int> structureList;
    std::size_t structureRecords = 0;
    if (s > 2)
    {
        structureBuffer.assign(3 * static_cast<std::size_t>(structureCapacity), 0.0);
        structureList.assign(static_cast<std::size_t>(structureCapacity), 0);
        for (const AcGePolyline3d* line : structureLines)
        {
            if (!line)
                continue;
            for (int i = 0; i < line->numFitPoints(); ++i)
            {
                const AcGePoint3d p = line->fitPointAt(i);
                // Structure vertices join the point buffer before the triangulation runs, so they
                // are already among its points when the lines are worked in afterwards.
                surfaceAppend(pointBuffer, pointCount, p.x, p.y, p.z);
                surfaceAppend(structureBuffer, structureRecords, p.x, p.y, p.z);
            }
            const double sentinel = line->isClosed() ? kClosedLine : kOpenLine;
            surfaceAppend(structureBuffer, structureRecords, sentinel, sentinel, sentinel);
        }
    }

    SurfaceLayout layout;
    // The routines take these counts by address, and the results are read with the values they
    // hold afterwards, not with the number of points put in.
    int count = static_cast<int>(pointCount);
    int records = static_cast<int>(lineRecords);
    int lineListCount = 0;
    int triangleCount = 0;
    double tolerance = 0.00001;
    double option = -1.0;
    // An exception inside the routine comes back as -10, so the test for a nonzero code covers it
    // as well.
    int code = VD_NATIVE_CALL(-10, VD_JZ_TRI(pointBuffer.data(), &layout.size, &layout.x, &layout.y,
                                             &layout.z, &count, &capacity, flags.data(), lineBuffer.data(),
                                             &records, lineList.data(), &lineListCount, &lineCapacity,
                                             pointList1.data(), &capacity, pointList2.data(), block.data(),
                                             &tolerance, &option, corners.data(), neighbours.data(),
                                             &triangleCount, &triangleCapacity, lineList2.data()));
    if (code != 0 || triangleCount <= 0)
        return 0;
    if (s > 2)
    {
        // The triangulation was given the same flag buffer, so it is cleared before the second
        // routine gets it.
        std::fill(flags.begin(), flags.end(), 0);
        std::vector<int> work(static_cast<std::size_t>(triangleCapacity), 0);
        int structureCount = static_cast<int>(structureRecords);
        int structureListCount = 0;
        double structureTolerance = 0.001;
        // This must follow the triangulation: it takes that call's corners, neighbours, points and
        // line list, and the results below are copied from the same buffers.
        code = VD_NATIVE_CALL(-10, VD_IV_STR(corners.data(), neighbours.data(), &triangleCount,
                                             &triangleCapacity, pointBuffer.data(), &layout.size, &layout.x,
                                             &layout.y, &layout.z, &count, &capacity, lineList.data(),
                                             &lineListCount, &lineCapacity, &structureTolerance, flags.data(),
                                             structureBuffer.data(), &structureCount, structureList.data(),
                                             &structureListCount, &structureCapacity, work.data()));
        if (code != 0)
            return 0;
    }
    // The counts were in the routines' hands, so they are checked against the capacities before
    // they index a buffer.
    if (triangleCount <= 0 || count < 0 || count > capacity || triangleCount > triangleCapacity)
        return 0;

    resultPoints.setLogicalLength(0);
    for (int i = 0; i < count; ++i)
        resultPoints.append(AcGePoint3d(pointBuffer[3 * i], pointBuffer[3 * i + 1], pointBuffer[3 * i + 2]));
    AcGeIntArray* outputs[6] = {&vertex1, &vertex2, &vertex3, &neighbour1, &neighbour2, &neighbour3};
    for (int k = 0; k < 6; ++k)
    {
        const std::vector<int>& source = k < 3 ? corners : neighbours;
        AcGeIntArray& out = *outputs[k];
        out.setLogicalLength(triangleCount);
        // The first three arrays take corners and the last three neighbours, with k % 3 as the
        // place in the record. Subtracting 1 moves to numbering from 0: corner 1 becomes 0, and a
        // neighbour entry of 0 becomes -1.
        for (int t = 0; t < triangleCount; ++t)
            out[t] = source[3 * static_cast<std::size_t>(t) + k % 3] - 1;
    }
    return 1;
}

// The triangles that each level crosses (a corner below the level, one at or above it), in
// ascending order; level i holds entries start[i]..start[i + 1]-1 of `triangles`.
struct SurfaceLevelIndex
{
    // Holds one entry more than there are levels, so the last level has an end too. Levels crossed
    // by 2, 0 and 3 triangles give 0, 2, 2, 5.
    std::vector<int> start;
    std::vector<int> triangles;
};

// Builds the index of the ascending `levels`; answers false when it would hold more than
// `limit` entries (the caller then hands every level the whole TIN).
bool surfaceIndexLevels(const double* points, int pointCount, const int* corners, int triangleCount,
                        const std::vector<double>& levels, std::size_t limit, SurfaceLevelIndex& index)
{
    // For each point the number of levels at or below its height: a triangle crosses the
    // levels from its lowest corner's number to its highest corner's, that one excluded.
    std::vector<std::uint32_t> below(static_cast<std::size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i)
        below[i] = static_cast<std::uint32_t>(
            std::upper_bound(levels.begin(), levels.end(), points[3 * static_cast<std::size_t>(i) + 2]) -
            levels.begin());
    // With levels 10, 20, 30 and corner heights 5, 20, 25 the numbers are 0, 2, 2, so the span is
    // levels 0 and 1, that is 10 and 20. A flat triangle has first equal to end and crosses none.
    auto span = [&](int t, std::uint32_t& first, std::uint32_t& end)
    {
        const int* c = corners + 3 * static_cast<std::size_t>(t);
        const std::uint32_t b0 = below[c[0] - 1], b1 = below[c[1] - 1], b2 = below[c[2] - 1];
        first = std::min({b0, b1, b2});
        end = std::max({b0, b1, b2});
    };
    index.start.assign(levels.size() + 1, 0);
    std::size_t total = 0;
    for (int t = 0; t < triangleCount; ++t)
    {
        std::uint32_t first, end;
        span(t, first, end);
        // Counts are stored one place to the right, so that the running sum below turns them
        // directly into start positions.
        for (std::uint32_t i = first; i < end; ++i)
            ++index.start[i + 1];
        total += end - first;
        // Stopping here keeps steep surfaces with many levels from building a huge list, since
        // `triangles` isn't allocated yet. The index is then half built and must not be used.
        if (total > limit)
            return false;
    }
    for (std::size_t i = 0; i < levels.size(); ++i)
        index.start[i + 1] += index.start[i];
    index.triangles.resize(total);
    // A copy of the starts serves as write positions, because `start` itself must stay unchanged
    // for the caller.
    std::vector<int> fill(index.start.begin(), index.start.end() - 1);
    // Going through the triangles in the same order as before fills each level's part in ascending
    // triangle number.
    for (int t = 0; t < triangleCount; ++t)
    {
        std::uint32_t first, end;
        span(t, first, end);
        for (std::uint32_t i = first; i < end; ++i)
            index.triangles[fill[i]++] = t;
    }
    return true;
}

// Empties both lists once the first check has passed. A later failure can therefore leave them
// empty, or holding the contours of the levels already traced.
int buildNoSmoothContoursImpl(const AcGePoint3dArray& points, const AcGeIntArray& vertex1,
                              const AcGeIntArray& vertex2, const AcGeIntArray& vertex3,
                              AcGeVoidPointerArray& contours, AcGeVoidPointerArray& majorContours,
                              double interval, double majorInterval)
{
    const int pointTotal = points.length();
    const int triangles = vertex1.length();
    if (pointTotal < 3 || triangles == 0 || (interval == 0.0 && majorInterval == 0.0))
        return 0;
    contours.setLogicalLength(0);
    majorContours.setLogicalLength(0);
    if (vertex2.length() != triangles || vertex3.length() != triangles)
        return 0;
    // Without a plain interval the major interval is also the step. The comparison after it
    // refuses negative steps as well as tiny ones.
    const double step = interval != 0.0 ? interval : majorInterval;
    if (!std::isfinite(step) || step < VdMtSurface::kMinContourInterval)
        return 0;
    if (!std::isfinite(majorInterval))
        return 0;
    const double major = surfaceNormalise(majorInterval);
    // A major interval that rounds to 0 at six decimals, such as 0.0000001, is refused, as is a
    // negative one. Zero itself is allowed and means no major contours.
    if (majorInterval != 0.0 && !(major > 0.0))
        return 0;
    // All corners are checked before any is used, because the routines and the level index look up
    // points by these numbers. One bad corner refuses the whole surface.
    for (int i = 0; i < triangles; ++i)
        if (!surfaceCornersInRange(vertex1, vertex2, vertex3, i, pointTotal))
            return 0;

    const long long pointCap64 = 2LL * pointTotal + 2000;
    const long long triangleCap64 = 3LL * triangles + 2000;
    const long long resultCap64 = 10LL * triangles + 2000;
    // The divisors match the entries a record takes in each buffer: three for points and
    // triangles, two for contour results.
    if (triangleCap64 > std::numeric_limits<int>::max() / 3 ||
        resultCap64 > std::numeric_limits<int>::max() / 2 || pointCap64 > std::numeric_limits<int>::max() / 3)
        return 0;
    int triangleCapacity = static_cast<int>(triangleCap64);
    // The routines read only the records and triangles counted, and write the lists of the
    // index before they read them: only what is read is filled.
    const auto pointBuffer = vdmt::rawBuffer<double>(3 * static_cast<std::size_t>(pointCap64));
    const auto corners = vdmt::rawBuffer<int>(3 * static_cast<std::size_t>(triangleCapacity));
    const auto neighbours = vdmt::rawBuffer<int>(3 * static_cast<std::size_t>(triangleCapacity));
    const auto list1 = vdmt::rawBuffer<int>(static_cast<std::size_t>(triangleCapacity));
    const auto list2 = vdmt::rawBuffer<int>(static_cast<std::size_t>(triangleCapacity));
    const auto flags = vdmt::rawBuffer<char>(static_cast<std::size_t>(triangleCapacity));
    std::vector<double> block(20, 0.0);

    double zlow = 1e10, zhigh = -1e10;
    for (int i = 0; i < pointTotal; ++i)
    {
        const AcGePoint3d& p = points[i];
        pointBuffer[3 * static_cast<std::size_t>(i)] = p.x;
        pointBuffer[3 * static_cast<std::size_t>(i) + 1] = p.y;
        pointBuffer[3 * static_cast<std::size_t>(i) + 2] = p.z;
        zlow = std::min(zlow, p.z);
        zhigh = std::max(zhigh, p.z);
    }
    // A triangle that repeats a corner can hold one edge twice, which leaves its neighbours
    // one-sided: such a TIN is traced whole at every level, as the routines check it.
    bool repeatedCorner = false;
    for (int t = 0; t < triangles; ++t)
    {
        const int a = vertex1[t], b = vertex2[t], c = vertex3[t];
        corners[3 * static_cast<std::size_t>(t)] = a + 1;
        corners[3 * static_cast<std::size_t>(t) + 1] = b + 1;
        corners[3 * static_cast<std::size_t>(t) + 2] = c + 1;
        repeatedCorner = repeatedCorner || a == b || b == c || a == c;
    }
    // Only the entries of real triangles are cleared; the spare capacity behind them stays unset
    // and must not be read. Later code takes 0 as no neighbour.
    std::fill(neighbours.get(), neighbours.get() + 3 * static_cast<std::size_t>(triangles), 0);
    // An infinite height ends the call here, before the level arithmetic divides it by the step.
    if (!std::isfinite(zlow) || !std::isfinite(zhigh))
        return 0;

    int triangleCount = triangles;
    int pointCount = pointTotal;
    {
        // The inner block frees this work list before the larger result buffers are allocated.
        const auto work = vdmt::rawBuffer<int>(static_cast<std::size_t>(triangleCapacity));
        VD_NATIVE_CALL(0, VD_J_TS1(corners.get(), &triangleCount, &pointCount, neighbours.get(), work.get(),
                                   &triangleCapacity));
    }
    SurfaceLayout layout;
    int code = VD_NATIVE_CALL(-10, VD_JI_NDX(pointBuffer.get(), &layout.size, &layout.x, &layout.y, &layout.z,
                                             &pointCount, flags.get(), list1.get(), &triangleCapacity,
                                             list2.get(), block.data()));
    if (code != 0)
        return 0;
    // Valid only after the preparation call has succeeded, since that call is what fills the
    // block. The tracing routines get it at every level.
    double snap = block[9];

    // Levels: the multiples of the step from the lowest to the highest height, taken as whole
    // numbers of steps; more than the cap, or beyond 32-bit counts of steps, is refused.
    const double lowSteps = zlow / step, highSteps = zhigh / step;
    // The casts to int below are undefined outside this range, and the negated tests also refuse
    // NaN.
    if (!(std::fabs(lowSteps) < 2147483647.0) || !(std::fabs(highSteps) < 2147483647.0))
        return 0;
    // Heights 12.3 to 31 with step 5 give 2.46 and 6.2 steps, so the levels run from (2 + 1) * 5 =
    // 15 to 6 * 5 = 30. A lowest height exactly on a multiple is itself the first level.
    const double firstRaw =
        lowSteps == std::floor(lowSteps) ? zlow : (static_cast<int>(std::floor(lowSteps)) + 1) * step;
    const double lastRaw =
        highSteps == std::floor(highSteps) ? zhigh : static_cast<int>(std::floor(highSteps)) * step;
    // When no multiple lies between the heights, as for 11 to 14 with step 5, first is 15 and last
    // is 10. The count is then 0, no level is made and the call still answers 1.
    if ((lastRaw - firstRaw) / step + 1.0 > VdMtSurface::kMaxContourLevels)
        return 0;
    const double first = surfaceNormalise(firstRaw);
    const double last = surfaceNormalise(lastRaw);
    std::vector<double> levels;
    // Rounding at each step keeps the additions from drifting, so 0.2 + 0.1 is kept as 0.3 and the
    // comparison with `last` doesn't miss the top level.
    for (double level = first; !(last < level); level = surfaceNormalise(level + step))
    {
        // A second bound on the list, in case rounding makes the levels advance more slowly than
        // the step itself.
        if (static_cast<int>(levels.size()) > VdMtSurface::kMaxContourLevels)
            break;
        levels.push_back(level);
    }

    // Each level is traced in the triangles that cross it, handed over as a TIN of their own
    // (in their order, neighbours outside it as none): a contour only passes edges that both
    // their triangles cross, so the contours and their order are those of the whole TIN.
    SurfaceLevelIndex index;
    // The index looks levels up by binary search, so they must be sorted. The limit grows with the
    // surface: 1000 triangles allow 4 * 1000 + 4096 = 8096 entries.
    const bool indexed = !repeatedCorner && std::is_sorted(levels.begin(), levels.end()) &&
                         surfaceIndexLevels(pointBuffer.get(), pointTotal, corners.get(), triangles, levels,
                                            4 * static_cast<std::size_t>(triangles) + 4096, index);
    std::vector<int> localOf;
    std::vector<int> levelCorners, levelNeighbours;
    if (indexed)
    {
        // Sized once, for the level crossed by the most triangles.
        localOf.assign(static_cast<std::size_t>(triangles), 0);
        int most = 0;
        for (std::size_t i = 0; i + 1 < index.start.size(); ++i)
            most = std::max(most, index.start[i + 1] - index.start[i]);
        // The three extra entries keep the buffers from being empty, so their data pointers can be
        // handed over even when no level crosses a triangle.
        levelCorners.resize(3 * static_cast<std::size_t>(most) + 3);
        levelNeighbours.resize(levelCorners.size());
    }

    int resultCapacity = static_cast<int>(resultCap64);
    const auto result = vdmt::rawBuffer<double>(2 * static_cast<std::size_t>(resultCapacity));
    AcGePoint3dArray contourPoints;
    for (std::size_t li = 0; li < levels.size(); ++li)
    {
        const double level = levels[li];
        double current = level;
        int* levelCornerData = corners.get();
        int* levelNeighbourData = neighbours.get();
        int levelCount = triangleCount;
        if (indexed)
        {
            const int begin = index.start[li], end = index.start[li + 1];
            levelCount = end - begin;
            // Gives each crossing triangle its number within this level, from 1. Zero means the
            // triangle isn't part of the level.
            for (int i = begin; i < end; ++i)
                localOf[index.triangles[i]] = i - begin + 1;
            for (int i = begin; i < end; ++i)
            {
                const std::size_t from = 3 * static_cast<std::size_t>(index.triangles[i]);
                const std::size_t to = 3 * static_cast<std::size_t>(i - begin);
                // Corners keep their numbers because the point buffer is shared by all levels;
                // only neighbours are renumbered. If triangles 4, 9 and 12 cross, they become 1, 2
                // and 3, so neighbour entry 10, which is triangle 9, turns into 2, and entry 6
                // into 0.
                for (int k = 0; k < 3; ++k)
                {
                    const int nb = neighbours[from + k];
                    levelCorners[to + k] = corners[from + k];
                    levelNeighbours[to + k] = nb > 0 ? localOf[nb - 1] : 0;
                }
            }
            // Resets just the entries set above, which costs less than clearing the whole map.
            // Left in place, they would link the next level to triangles that it doesn't contain.
            for (int i = begin; i < end; ++i)
                localOf[index.triangles[i]] = 0;
            levelCornerData = levelCorners.data();
            levelNeighbourData = levelNeighbours.data();
        }
        // The exact comparison is sound because the first level stored is `first` itself,
        // unchanged. That level is traced by a different routine from the ones above it.
        const int entries = level == first
                                ? VD_NATIVE_CALL(-10, VD_ISO_2SD(pointBuffer.get(), &layout.size, &layout.x,
                                                                 &layout.y, &layout.z, &current, &snap,
                                                                 levelCornerData, levelNeighbourData,
                                                                 &levelCount, result.get(), &resultCapacity))
                                : VD_NATIVE_CALL(-10, VD_ISO_2SU(pointBuffer.get(), &layout.size, &layout.x,
                                                                 &layout.y, &layout.z, &current, &snap,
                                                                 levelCornerData, levelNeighbourData,
                                                                 &levelCount, result.get(), &resultCapacity));
        if (entries < 0)
            return 0;
        // Keeps the reading below within the result buffer, whatever count the routine answers.
        const int written = std::min(entries, resultCapacity);
        if (entries < 2)
            continue;
        const int available = written;
        const bool isMajor = surfaceIsMajor(level, major);
        // Results are pairs of doubles: a header with a code and a point count, followed by that
        // many x, y pairs. An open contour of 4 points takes 5 entries, and i moves on by n + 1 =
        // 5 to the next header.
        for (int i = 0; i < available;)
        {
            const SurfaceEntry kind = surfaceEntryKind(result[2 * static_cast<std::size_t>(i)]);
            if (kind != SurfaceEntry::closed && kind != SurfaceEntry::open)
            {
                ++i;
                continue;
            }
            const double countValue = result[2 * static_cast<std::size_t>(i) + 1];
            // The count arrives as a double, so it is tested before the cast; NaN and negative
            // values become 0. It is then cut to the entries that remain after the header.
            int n = countValue > 0.0 && countValue < 2e9 ? static_cast<int>(countValue) : 0;
            n = std::min(n, available - i - 1);
            contourPoints.setLogicalLength(0);
            for (int k = 1; k <= n; ++k)
                contourPoints.append(AcGePoint3d(result[2 * static_cast<std::size_t>(i + k)],
                                                 result[2 * static_cast<std::size_t>(i + k) + 1], level));
            // Must come before the length test below, whose `continue` would otherwise meet the
            // same header again without end.
            i += n + 1;
            const bool closed = kind == SurfaceEntry::closed;
            if ((closed && n < 2) || (!closed && n < 3))
                continue;
            // A closed contour repeats its first point as its last, so three traced points give a
            // polyline of four.
            if (closed)
                contourPoints.append(contourPoints[0]);
            // The list holds plain pointers and deletes nothing, so the caller has to delete each
            // polyline.
            AcGePolyline3d* polyline = new AcGePolyline3d(contourPoints);
            (isMajor ? majorContours : contours).append(polyline);
        }
    }
    return 1;
}
} // namespace

int VdMtSurface::rebuildSurfase(const AcGePoint3dArray& points,
                                const AcArray<AcGePolyline3d*>& structureLines,
                                const AcArray<AcGePolyline3d*>& boundaries, AcGePoint3dArray& resultPoints,
                                AcGeIntArray& vertex1, AcGeIntArray& vertex2, AcGeIntArray& vertex3,
                                AcGeIntArray& neighbour1, AcGeIntArray& neighbour2, AcGeIntArray& neighbour3)
{
    // The buffers can be large, so running out of memory is answered like any other failure. Other
    // exceptions thrown outside the guarded routine calls still reach the caller.
    try
    {
        return rebuildSurfaseImpl(points, structureLines, boundaries, resultPoints, vertex1, vertex2, vertex3,
                                  neighbour1, neighbour2, neighbour3);
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
}

// Cuts each triangle on its own into loose segments, not joined into lines. Both arrays are
// emptied before any check, so a refused call leaves them empty.
int VdMtSurface::buildContourPreview(const AcGePoint3dArray& points, const AcGeIntArray& vertex1,
                                     const AcGeIntArray& vertex2, const AcGeIntArray& vertex3,
                                     double interval, AcGePoint3dArray& segmentStarts,
                                     AcGePoint3dArray& segmentEnds)
{
    segmentStarts.setLogicalLength(0);
    segmentEnds.setLogicalLength(0);
    const int pointTotal = points.length();
    const int triangles = vertex1.length();
    if (pointTotal < 3 || triangles == 0)
        return 0;
    if (vertex2.length() != triangles || vertex3.length() != triangles)
        return 0;
    if (!std::isfinite(interval) || interval < kMinContourInterval)
        return 0;
    double zlow = points[0].z, zhigh = zlow;
    for (const AcGePoint3d& p : points)
    {
        zlow = std::min(zlow, p.z);
        zhigh = std::max(zhigh, p.z);
    }
    // Bounding the levels over the whole height range also bounds each triangle's own count below,
    // and with it the cast to int and the buffer size.
    if (!std::isfinite(zhigh - zlow) || (zhigh - zlow) / interval > kMaxContourLevels)
        return 0;
    int segmentCount = 0;
    std::vector<double> buffer;
    for (int t = 0; t < triangles; ++t)
    {
        // A triangle naming a missing point is left out here, whereas the full contouring refuses
        // the whole surface.
        if (!surfaceCornersInRange(vertex1, vertex2, vertex3, t, pointTotal))
            continue;
        AcGePoint3d c[3] = {points[vertex1[t]], points[vertex2[t]], points[vertex3[t]]};
        const double low = std::min({c[0].z, c[1].z, c[2].z});
        const double high = std::max({c[0].z, c[1].z, c[2].z});
        // Ten spare segments cover levels at the ends of the range: a height difference of 7 with
        // interval 2 gives 3 + 10 = 13. Each segment takes six doubles, two points of x, y, z.
        int count = static_cast<int>((high - low) / interval) + 10;
        buffer.assign(6 * static_cast<std::size_t>(count), 0.0);
        double step = interval;
        const int code =
            VD_NATIVE_CALL(-10, VD_ISO_TRZ(&c[0].x, &c[0].y, &c[0].z, &c[1].x, &c[1].y, &c[1].z, &c[2].x,
                                           &c[2].y, &c[2].z, &step, &segmentCount, buffer.data(), &count));
        // A failed triangle only loses its own segments. The call still answers 1, even when no
        // triangle gave any.
        if (code != 0)
            continue;
        const int written = std::min(segmentCount, count);
        for (int j = 0; j < written; ++j)
        {
            const double* s = &buffer[6 * static_cast<std::size_t>(j)];
            segmentStarts.append(AcGePoint3d(s[0], s[1], s[2]));
            segmentEnds.append(AcGePoint3d(s[3], s[4], s[5]));
        }
    }
    return 1;
}

// Turns a failed allocation into 0. Contours appended before it happened stay in the lists and
// still belong to the caller.
int VdMtSurface::buildNoSmoothContours(const AcGePoint3dArray& points, const AcGeIntArray& vertex1,
                                       const AcGeIntArray& vertex2, const AcGeIntArray& vertex3,
                                       AcGeVoidPointerArray& contours, AcGeVoidPointerArray& majorContours,
                                       double interval, double majorInterval)
{
    try
    {
        return buildNoSmoothContoursImpl(points, vertex1, vertex2, vertex3, contours, majorContours, interval,
                                         majorInterval);
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
}
