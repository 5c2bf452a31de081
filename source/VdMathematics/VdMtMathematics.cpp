/*
 * Clips polylines against contours and a line against a plan box, locates a point against a
 * contour, and merges the vertices of many polygons into one point list with index sequences.
 * Polyline clipping packs coordinates into one shared buffer, describes each polyline as a list of
 * 1-based record numbers, hands both to the numeric library and turns the resulting list into new
 * heap polylines that the caller must delete. Success codes differ: the 3D contour and object
 * routines and the point location answer 0 for success, while clipping a line or plan polylines
 * answers 1. Only the vertex merging works without the library.
 */
#include "VdMtMathematics.h"

#include "VdNativeGuard.h"

#include "VdMathematicsNative.h"

#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"

#include <climits>
#include <memory>
#include <vector>

namespace
{
// Records of three doubles (x, y, z) with their count, and the capacity every buffer and list
// of one operation shares.
struct ClipBuffer
{
    // Ten records per input point plus 2000 leave room beyond the packed points: 5 contour and 3
    // object points give a capacity of 2080. Neither append nor ClipList::push checks the bound,
    // so the count passed here must cover everything that is packed later.
    explicit ClipBuffer(int points, int width = 3)
        : width(width), capacity(points * 10 + 2000), records(static_cast<size_t>(capacity) * width, 0.0)
    {
    }
    int width;
    // Must stay declared above records: members are initialised in declaration order, and records
    // takes its size from it.
    int capacity;
    int count = 0;
    std::vector<double> records;

    // Answers the 1-based number of the new record, which is what the lists store; 0 therefore
    // never names a record. With a width of 2 the z is dropped.
    int append(double x, double y, double z)
    {
        double* r = &records[static_cast<size_t>(count) * width];
        r[0] = x;
        r[1] = y;
        if (width > 2)
            r[2] = z;
        return ++count;
    }
};

// A list of record numbers with its count; capacity as the buffer's.
struct ClipList
{
    explicit ClipList(int capacity) : entries(static_cast<size_t>(capacity), 0) {}
    std::vector<int> entries;
    int count = 0;
    void push(int entry) { entries[static_cast<size_t>(count++)] = entry; }
};

// Packs the fit points (z kept or 0), closing the list on the polyline's first record when the
// polyline is closed: a last point equal to the first gives up its record.
void packPolyline(const AcGePolyline3d& polyline, bool withZ, ClipBuffer& buffer, ClipList& list)
{
    // Taken before anything is appended, so a second polyline in the same buffer closes on its own
    // first record and not on record 1.
    const int first = buffer.count + 1;
    for (int i = 0; i < polyline.numFitPoints(); ++i)
    {
        const AcGePoint3d p = polyline.fitPointAt(i);
        list.push(buffer.append(p.x, p.y, withZ ? p.z : 0.0));
    }
    if (!polyline.isClosed())
        return;
    // A closed A B C D A packs five records, then gives up the fifth: the count falls to 4 and the
    // list reads 1 2 3 4 1. The next polyline overwrites the freed record. A closed A B C D keeps
    // its four records and gets the 1 added. A closed polyline without points must not get here;
    // the callers refuse short input first.
    if (polyline.fitPointAt(0).isEqualTo(polyline.fitPointAt(polyline.numFitPoints() - 1)))
    {
        --buffer.count;
        list.entries[static_cast<size_t>(list.count - 1)] = first;
    }
    else
    {
        list.push(first);
    }
}

// Each run of positive entries becomes a piece; pieces of fewer than 2 points are dropped.
template <class Make> void unpackPieces(const int* entries, int count, Make make)
{
    // Zero and negative entries only separate runs and are not part of a piece. Entries 1 2 0 3 0
    // 4 5 make the pieces 1-2 and 4-5; the lone 3 is dropped.
    std::vector<int> run;
    auto flush = [&]()
    {
        if (run.size() >= 2)
            make(run);
        // Cleared even when the run was too short, otherwise its point would lead the next piece.
        run.clear();
    };
    for (int i = 0; i < count; ++i)
    {
        if (entries[i] > 0)
            run.push_back(entries[i]);
        else
            flush();
    }
    // The last run need not be followed by a separator, so it is flushed here.
    flush();
}

// Appends one new AcGePolyline3d for each run. The caller owns them and must cast the void
// pointers back to that type before deleting them.
void unpack3d(const ClipBuffer& buffer, const int* entries, int count, AcGeVoidPointerArray& pieces)
{
    unpackPieces(entries, count,
                 [&](const std::vector<int>& run)
                 {
                     AcGePoint3dArray points;
                     for (int e : run)
                     {
                         // Entries count from 1 and records from 0, hence the e - 1.
                         const double* r = &buffer.records[static_cast<size_t>(e - 1) * buffer.width];
                         points.append(AcGePoint3d(r[0], r[1], buffer.width > 2 ? r[2] : 0.0));
                     }
                     pieces.append(new AcGePolyline3d(points));
                 });
}

AcGePoint2dArray fitPoints2d(const AcGePolyline2d& polyline)
{
    AcGePoint2dArray points;
    for (int i = 0; i < polyline.numFitPoints(); ++i)
        points.append(polyline.fitPointAt(i));
    return points;
}

} // namespace

// Answers 0 on success, 1 or 2 for a contour or object with too few points, 3 when fewer than two
// entries remain, and a negative code that tells which library step stopped. The answers 1 and 2
// leave the array as it was; from then on it has been emptied, without deleting the old polylines.
// A 0 can still come with no pieces, when no run in the list has two points.
int VdMtMathematics::vdmtClippingObject(const AcGePolyline3d& contour, const AcGePolyline3d& object,
                                        AcGeVoidPointerArray& pieces)
{
    if (contour.numFitPoints() <= 2)
        return 1;
    if (object.numFitPoints() < 2)
        return 2;
    pieces.setLogicalLength(0);
    ClipBuffer buffer(contour.numFitPoints() + object.numFitPoints());
    ClipList contourList(buffer.capacity), objectList(buffer.capacity);
    std::vector<char> work(static_cast<size_t>(buffer.capacity), 0);
    // Contour and object share one buffer, so the record numbers in both lists refer to the same
    // records and can be handed over together.
    packPolyline(contour, true, buffer, contourList);
    packPolyline(object, true, buffer, objectList);

    // Column numbers start at 1. The heights take part here, unlike in the contour and location
    // routines, which pass 0 for the z column.
    int width = 3, xColumn = 1, yColumn = 2, zColumn = 3;
    if (VD_NATIVE_CALL(vdmt::kNativeThrew,
                       VD_JJ_CRLI(buffer.records.data(), &width, &xColumn, &yColumn, &zColumn, &buffer.count,
                                  &buffer.capacity, contourList.entries.data(), &contourList.count,
                                  &buffer.capacity, &m_tolerance)) != 0)
        return -10;
    if (VD_NATIVE_CALL(vdmt::kNativeThrew,
                       VD_JJ_CRLI(buffer.records.data(), &width, &xColumn, &yColumn, &zColumn, &buffer.count,
                                  &buffer.capacity, objectList.entries.data(), &objectList.count,
                                  &buffer.capacity, &m_tolerance)) != 0)
        return -11;
    if (VD_NATIVE_CALL(vdmt::kNativeThrew, VD_JJ_CRI(buffer.records.data(), &width, &xColumn, &yColumn,
                                                     contourList.entries.data(), &contourList.count)) != 0)
        return -20;
    // The object's list goes in and the clipped course is read back from the same list, so the
    // packed course is no longer available after this call.
    if (VD_NATIVE_CALL(vdmt::kNativeThrew,
                       VD_J_STRL(buffer.records.data(), &width, &xColumn, &yColumn, &zColumn, &buffer.count,
                                 &buffer.capacity, work.data(), &m_tolerance, contourList.entries.data(),
                                 &contourList.count, &buffer.capacity, objectList.entries.data(),
                                 &objectList.count, &buffer.capacity)) != 0)
        return -30;
    if (objectList.count < 2)
        return 3;
    unpack3d(buffer, objectList.entries.data(), objectList.count, pieces);
    return 0;
}

// Works in plan: the heights of both contours are packed as 0. The answers follow the same scheme
// as vdmtClippingObject, but both inputs need at least three points, and a result of two entries
// or fewer answers 3 with the array empty.
int VdMtMathematics::vdmtClippingContour(const AcGePolyline3d& contour, const AcGePolyline3d& secondContour,
                                         AcGeVoidPointerArray& pieces)
{
    if (contour.numFitPoints() <= 2)
        return 1;
    if (secondContour.numFitPoints() <= 2)
        return 2;
    pieces.setLogicalLength(0);
    ClipBuffer buffer(contour.numFitPoints() + secondContour.numFitPoints());
    ClipList first(buffer.capacity), second(buffer.capacity), result(buffer.capacity);
    // Two integers for each record of capacity; the routine gets the capacity, not the doubled
    // length.
    std::vector<int> pairs(static_cast<size_t>(buffer.capacity) * 2, 0);
    packPolyline(contour, false, buffer, first);
    packPolyline(secondContour, false, buffer, second);

    int width = 3, xColumn = 1, yColumn = 2, zColumn = 0;
    if (VD_NATIVE_CALL(vdmt::kNativeThrew,
                       VD_JJ_CRLI(buffer.records.data(), &width, &xColumn, &yColumn, &zColumn, &buffer.count,
                                  &buffer.capacity, first.entries.data(), &first.count, &buffer.capacity,
                                  &m_tolerance)) != 0)
        return -10;
    if (VD_NATIVE_CALL(vdmt::kNativeThrew,
                       VD_JJ_CRLI(buffer.records.data(), &width, &xColumn, &yColumn, &zColumn, &buffer.count,
                                  &buffer.capacity, second.entries.data(), &second.count, &buffer.capacity,
                                  &m_tolerance)) != 0)
        return -11;
    int pairCapacity = buffer.capacity;
    if (VD_NATIVE_CALL(vdmt::kNativeThrew,
                       VD_JJ_CR1S(buffer.records.data(), &width, &xColumn, &yColumn, &buffer.count,
                                  &buffer.capacity, first.entries.data(), &first.count, &buffer.capacity,
                                  second.entries.data(), &second.count, &buffer.capacity,
                                  result.entries.data(), &result.count, &buffer.capacity, &m_tolerance,
                                  pairs.data(), &pairCapacity)) != 0)
        return -20;
    if (result.count <= 2)
        return 3;
    unpack3d(buffer, result.entries.data(), result.count, pieces);
    return 0;
}

// The point's height is ignored and the contour is packed flat. The location is written only on
// success, so after any answer other than 0 it still holds the caller's earlier value.
int VdMtMathematics::vdmtPointLocationContour(const AcGePolyline3d& contour, const AcGePoint3d& point,
                                              int& location)
{
    if (contour.numFitPoints() <= 2)
        return 1;
    ClipBuffer buffer(contour.numFitPoints());
    ClipList list(buffer.capacity);
    packPolyline(contour, false, buffer, list);
    int width = 3, xColumn = 1, yColumn = 2, zColumn = 0;
    if (VD_NATIVE_CALL(vdmt::kNativeThrew,
                       VD_JJ_CRLI(buffer.records.data(), &width, &xColumn, &yColumn, &zColumn, &buffer.count,
                                  &buffer.capacity, list.entries.data(), &list.count, &buffer.capacity,
                                  &m_tolerance)) != 0)
        return -10;
    double x = point.x, y = point.y;
    const int where =
        VD_NATIVE_CALL(vdmt::kNativeThrew, VD_MM_KKKA(list.entries.data(), &list.count, buffer.records.data(),
                                                      &width, &xColumn, &yColumn, &x, &y, &m_tolerance));
    // Only 0, 1 and 2 are accepted as locations; anything else becomes the failure -20.
    if (where < 0 || where > 2)
        return -20;
    location = where;
    return 0;
}

// Answers 1 when the line was clipped and 0 otherwise, with both ends then unchanged.
int VdMtMathematics::vdmtClipLine(const AcGeBoundBlock2d& block, AcGePoint3d& first, AcGePoint3d& second)
{
    AcGePoint2d low, high;
    block.getMinMaxPoints(low, high);
    double xMin = low.x, yMin = low.y, xMax = high.x, yMax = high.y;
    double x1 = first.x, y1 = first.y, x2 = second.x, y2 = second.y;
    // Three groups of a count and four coordinates (x, y, x, y) receive the result; only the
    // middle group is used, and only when its count is exactly 1.
    int n[3] = {0, 0, 0};
    double g[3][4] = {};
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeThrew, VD_J_CLP1(&xMin, &yMin, &xMax, &yMax, &x1, &y1, &x2, &y2, &n[0], &g[0][0],
                                      &g[0][1], &g[0][2], &g[0][3], &n[1], &g[1][0], &g[1][1], &g[1][2],
                                      &g[1][3], &n[2], &g[2][0], &g[2][1], &g[2][2], &g[2][3]));
    if (code != 0 || n[1] != 1)
        return 0;
    // Only x and y move. The heights are not interpolated: an end at height 10 stays at 10 however
    // far it is cut back.
    first.set(g[1][0], g[1][1], first.z);
    second.set(g[1][2], g[1][3], second.z);
    return 1;
}

int VdMtMathematics::vdmtClipPlines(const AcGePolyline2d& contour, const AcGePolyline2d& lines,
                                    AcGeVoidPointerArray& pieces, bool inside)
{
    pieces.setLogicalLength(0);
    if (contour.numFitPoints() <= 2 || lines.numFitPoints() < 2)
        return 0;
    AcGePoint2dArray outline = fitPoints2d(contour);
    // An open outline A B C becomes A B C A; the array overload then replaces the repeated point
    // by record 1, giving the list 1 2 3 1.
    if (contour.isClosed() || !outline.last().isEqualTo(outline.first()))
        outline.append(outline.first());
    return vdmtClipPlines(outline, fitPoints2d(lines), pieces, inside);
}

// The pieces are new AcGePolyline2d objects, not the 3D ones of the other routines, and must be
// cast and deleted as such. Answers 0 with no pieces for short input, a library failure or a
// chosen side with fewer than two entries.
int VdMtMathematics::vdmtClipPlines(const AcGePoint2dArray& contour, const AcGePoint2dArray& lines,
                                    AcGeVoidPointerArray& pieces, bool inside)
{
    // Emptied whatever the outcome: a failure leaves no pieces of an earlier call behind.
    pieces.setLogicalLength(0);
    if (contour.length() <= 2 || lines.length() < 2)
        return 0;
    // Records of two doubles: plan points have no height, so the z column is passed as 0 below.
    ClipBuffer buffer(contour.length() + lines.length(), 2);
    ClipList contourList(buffer.capacity), linesList(buffer.capacity), insideList(buffer.capacity),
        outsideList(buffer.capacity);
    for (int i = 0; i < contour.length(); ++i)
        contourList.push(buffer.append(contour[i].x, contour[i].y, 0.0));
    // Closed on the first record whatever the caller gave.
    if (contour.first().isEqualTo(contour.last()))
    {
        // Frees the duplicate's record for the first point of the lines. The literal 1 is right
        // only because the contour is packed first into an empty buffer.
        --buffer.count;
        contourList.entries[static_cast<size_t>(contourList.count - 1)] = 1;
    }
    else
    {
        contourList.push(1);
    }
    for (int i = 0; i < lines.length(); ++i)
        linesList.push(buffer.append(lines[i].x, lines[i].y, 0.0));

    int width = 2, xColumn = 1, yColumn = 2, zColumn = 0;
    if (VD_NATIVE_CALL(vdmt::kNativeThrew,
                       VD_J_CLP3(buffer.records.data(), &width, &xColumn, &yColumn, &zColumn, &buffer.count,
                                 &buffer.capacity, contourList.entries.data(), &contourList.count,
                                 linesList.entries.data(), &linesList.count, insideList.entries.data(),
                                 &insideList.count, &buffer.capacity, outsideList.entries.data(),
                                 &outsideList.count, &buffer.capacity)) != 0)
        return 0;
    // One library call fills both lists; the flag only selects which is unpacked.
    const ClipList& chosen = inside ? insideList : outsideList;
    if (chosen.count < 2)
        return 0;
    unpackPieces(chosen.entries.data(), chosen.count,
                 [&](const std::vector<int>& run)
                 {
                     AcGePoint2dArray points;
                     for (int e : run)
                     {
                         const double* r = &buffer.records[static_cast<size_t>(e - 1) * buffer.width];
                         points.append(AcGePoint2d(r[0], r[1]));
                     }
                     pieces.append(new AcGePolyline2d(points));
                 });
    return 1;
}

namespace
{
// A plan position of the cartogram with its place in the caller's point array.
struct SinglePoint
{
    SinglePoint(const AcGePoint3d& point, int index) : x(point.x), y(point.y), z(point.z), index(index) {}
    double x;
    double y;
    double z;
    int index;
};

// -1: p comes before s, 1: after, 0: p matches s (within t, x first, then y).
int compareToSingle(const AcGePoint3d& p, const SinglePoint& s, double t)
{
    if (s.x - t > p.x)
        return -1;
    if (p.x > s.x + t)
        return 1;
    if (s.y - t > p.y)
        return -1;
    if (p.y > s.y + t)
        return 1;
    return 0;
}
} // namespace

// Appends to both arrays without emptying them. Triangles (0,0) (1,0) (0,1) and (1,0) (1,1) (0,1),
// with a small tolerance and empty arrays, give four points and the indexes 0 1 2 INT_MIN 1 3 2
// INT_MIN. Vertices match only those met in this call, not points already in the array, and a
// merged point keeps the coordinates and height of its first occurrence.
void VdMtMathematics::vdmtGetCartogramPolygonsTopologyIndexes(const AcArray<AcGePolyline3d>& polygons,
                                                              AcGePoint3dArray& points, AcArray<int>& indexes,
                                                              double tolerance)
{
    const double t = tolerance;
    // Holds each entry on the heap, so the raw pointers in sorted and sequence stay valid while
    // the vectors grow and shift.
    std::vector<std::unique_ptr<SinglePoint>> owned;
    std::vector<SinglePoint*> sorted;   // by x, then y
    std::vector<SinglePoint*> sequence; // input order; null after each polygon
    auto make = [&](const AcGePoint3d& p)
    {
        // The index is the array's length before the append, which is the position the point is
        // about to take; appending first would shift each index by one.
        owned.push_back(std::make_unique<SinglePoint>(p, points.length()));
        points.append(p);
        return owned.back().get();
    };
    for (int k = 0; k < polygons.length(); ++k)
    {
        const AcGePolyline3d& polygon = polygons[k];
        for (int i = 0; i < polygon.numFitPoints(); ++i)
        {
            const AcGePoint3d p = polygon.fitPointAt(i);
            SinglePoint* used = nullptr;
            const int count = static_cast<int>(sorted.size());
            if (sorted.empty())
            {
                used = make(p);
                sorted.push_back(used);
            }
            else if (sorted.front()->x - t > p.x)
            {
                used = make(p);
                sorted.insert(sorted.begin(), used);
            }
            else if (p.x > sorted.back()->x + t)
            {
                used = make(p);
                sorted.push_back(used);
            }
            else
            {
                // Bisection; the final pass (lo = hi) inserts where the search ended.
                int lo = 0, hi = count;
                bool finalPass = false;
                while (used == nullptr)
                {
                    const int mid = (lo + hi) / 2;
                    // The search has moved past the last entry, as when p sorts behind everything
                    // at the same x. Inserting here also keeps the comparison below from reading
                    // beyond the list.
                    if (mid >= count)
                    {
                        used = make(p);
                        sorted.insert(sorted.begin() + hi, used);
                        break;
                    }
                    // Once the bounds meet, one more entry is compared, so that a match there is
                    // still found before a new point is made.
                    if (lo == hi)
                        finalPass = true;
                    const int order = compareToSingle(p, *sorted[static_cast<size_t>(mid)], t);
                    if (order == 0)
                    {
                        used = sorted[static_cast<size_t>(mid)];
                    }
                    else if (order < 0)
                    {
                        // With mid just above lo, the bounds close on lo, which may not have been
                        // compared yet; the final pass then settles whether p matches it, precedes
                        // it or follows it.
                        hi = mid == lo + 1 ? lo : mid;
                        if (finalPass)
                        {
                            used = make(p);
                            sorted.insert(sorted.begin() + hi, used);
                        }
                    }
                    else
                    {
                        // With hi = mid + 1 the integer midpoint would stay at mid and the loop
                        // would never end, so lo jumps to hi.
                        lo = hi == mid + 1 ? hi : mid;
                        if (finalPass)
                        {
                            used = make(p);
                            // In the final pass hi equals mid, and p sorts after that entry, so it
                            // goes one place further.
                            sorted.insert(sorted.begin() + std::min(hi + 1, static_cast<int>(sorted.size())),
                                          used);
                        }
                    }
                }
            }
            sequence.push_back(used);
        }
        sequence.push_back(nullptr);
    }
    // Real indexes are never negative, so INT_MIN can mark the end of a polygon. A polygon without
    // points still adds its marker, which keeps the markers in step with the input polygons.
    for (const SinglePoint* entry : sequence)
        indexes.append(entry != nullptr ? entry->index : INT_MIN);
}
