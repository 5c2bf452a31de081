/*
 * Runs operations on geological sections by copying the caller's arrays into flat int and double
 * buffers, calling a native library on them and copying the results back. The usual path is: check
 * record counts, derive one capacity for the buffers, load, make the guarded call, test the
 * returned counts against the capacity, then replace the caller's arrays. Node, run and line
 * numbers are 1-based and pass through unchanged. Edits of a section network share one buffer set
 * and two drivers, one for lines as start and end arrays, one for lines as chained lists. Status
 * -7 reports arrays or counts that do not fit.
 */
#include "VdGeGeology.h"

#include "VdNativeGuard.h"

#include "VdMathematicsNativeGeology.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// Whether every entry names an item of an array of `count` (1..count; |entry| when `signedAllowed`,
// 0 passed over when `zeroAllowed`). The library takes the highest number it is handed as the
// array's length, so a number past the array would send it past its buffer.
bool vdmt::geologyListNames(const AcGeIntArray& list, int count, bool signedAllowed, bool zeroAllowed)
{
    // An empty list passes, since it holds no entry to refuse; a minimum length is a separate test
    // made by the operations.
    for (int i = 0; i < list.length(); ++i)
    {
        // The widening to 64 bits comes before the negation, so the most negative int, whose
        // magnitude does not fit an int, still turns into a positive number. Without
        // `signedAllowed` a negative entry keeps its sign and is refused below as less than 1. For
        // a count of 5 with signs allowed, -5 becomes 5 and passes, while -6 becomes 6 and fails.
        const long long v = signedAllowed && list[i] < 0 ? -static_cast<long long>(list[i]) : list[i];
        // Callers that allow 0 use it as a marker and not as a number: a gap between chains in a
        // line list, or no line in a list of steps. Without the flag, 0 goes on to the range test
        // and is refused.
        if (v == 0 && zeroAllowed)
            continue;
        if (v < 1 || v > count)
            return false;
    }
    return true;
}

// Whether every run lies within 1..count, its first not after its last.
bool vdmt::geologyRunsName(const AcArray<ContentsList>& runs, int count)
{
    // Runs are 1-based with both ends included. Testing `last` against the count bounds `first` as
    // well, because `first` may not exceed `last`. The `id` is not looked at, and an empty list
    // passes. With a count of 10, the run 4..10 passes, while 0..3, 5..4 and 8..11 fail.
    for (int i = 0; i < runs.length(); ++i)
        if (runs[i].first < 1 || runs[i].last < runs[i].first || runs[i].last > count)
            return false;
    return true;
}

namespace
{
// The code of arrays that do not fit: unequal parallel arrays, an array larger than the
// buffers, buffers over the limit.
constexpr int kGeoNoFit = -7;

// 2 x the counts named + 1000 records, in 64 bits; 0 when over the limit.
int geoCapacity(long long named)
{
    // With 120 records named the result is 1240; with none it is still 1000. As the result is more
    // than twice the sum, an array whose length went into `named` fits its buffer without a
    // further test. An array left out of the sum has to be tested with geoFits before it is
    // loaded.
    const long long capacity = 2 * named + 1000;
    // 0 can stand for a refusal because a granted capacity is at least 1000, so callers compare
    // with 0 and need no second flag.
    return capacity <= VdGeGeology::kMaxCapacity ? static_cast<int>(capacity) : 0;
}

// A result count the library wrote: within 0..capacity.
bool geoCountSound(int count, int capacity)
{
    // The lower bound matters as much as the upper one. A store empties the caller's array before
    // it loops, so a negative count would wipe the array and look like an empty result, and a
    // count above the capacity would read past the buffer.
    return count >= 0 && count <= capacity;
}

// Whether every line joins two nodes of `count` (a start negative for an outline line).
bool geoLinesName(const AcGeIntArray& starts, const AcGeIntArray& ends, int count)
{
    // Only the starts may carry a sign. An end of -3 is refused even though a start of -3 is
    // accepted when node 3 exists, so the outline mark has to sit on the start.
    return vdmt::geologyListNames(starts, count, true) && vdmt::geologyListNames(ends, count);
}

// Whether a section's runs and lines name nodes it has.
bool geoNetworkNames(const AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                     const AcGeIntArray& starts, const AcGeIntArray& ends)
{
    // Runs and lines are both held to the length of the same node array, since both number the
    // nodes directly and not through another list.
    return vdmt::geologyRunsName(contents, nodes.length()) && geoLinesName(starts, ends, nodes.length());
}

// Whether the polygons' runs lie within their node list and the list names nodes there are.
bool geoPolygonsName(const AcGePoint2dArray& nodes, const AcGeIntArray& polygonNodes,
                     const AcArray<ContentsList>& polygonContents)
{
    // Polygons are indexed in two steps: a run gives positions in `polygonNodes`, and the entries
    // there give node numbers. Both steps need their own bound. The run 3..5 picks entries 3 to 5
    // of the list, and each of these must then lie within 1..nodes.length(); 0 and negative
    // entries are refused here.
    return vdmt::geologyRunsName(polygonContents, polygonNodes.length()) && vdmt::geologyListNames(polygonNodes, nodes.length());
}

// The record counts a call needs at the least, in the order the operation checks them.
struct GeoLeast
{
    int length;
    int least;
};

// 0 when every count reaches its least; else the status of the first that falls short: `first`
// for the first check, one less for each check after it.
int geoShortCount(std::initializer_list<GeoLeast> checks, int first = -1)
{
    int status = first;
    for (const GeoLeast& check : checks)
    {
        if (check.length < check.least)
            return status;
        --status;
    }
    return 0;
}

// The capacity of buffers that may hold all the arrays named together (see geoCapacity).
int geoCapacityOf(std::initializer_list<int> lengths)
{
    // The sum is kept in 64 bits so that several large int lengths cannot overflow before
    // geoCapacity has compared the result with the limit.
    long long named = 0;
    for (int n : lengths)
        named += n;
    return geoCapacity(named);
}

// Whether every result count the library wrote lies within 0..capacity.
bool geoAllSound(int capacity, std::initializer_list<int> counts)
{
    // Operations pass the counts they are about to use together and before the first store, so one
    // bad count leaves the caller's arrays as they were instead of half replaced.
    for (int n : counts)
        if (!geoCountSound(n, capacity))
            return false;
    return true;
}

// The status of one routine of a chain: 0 on success, `threw` after an exception, else
// `failed` (the routine's status as the operation reports it).
int geoStep(int code, int threw, int failed)
{
    // The exception marker is tested ahead of the general non-zero case, so an exception is not
    // reported as a refusal by the routine. Callers work out `failed` from the code beforehand:
    // for code 3 and `-20 - code` the result is -23. That value is ignored when the code is 0.
    if (code == vdmt::kNativeThrew)
        return threw;
    return code != 0 ? failed : 0;
}

// Both factors are widened before the multiplication, so the number of values, up to five for each
// record here, is not computed in int, where a large capacity could overflow.
std::size_t geoSize(int capacity, int width)
{
    return static_cast<std::size_t>(capacity) * static_cast<std::size_t>(width);
}

// Buffers of `width` values a record, zero-filled, loaded from and unloaded into AcArrays.
struct GeoInts
{
    std::vector<int> v;
    // Records, not ints, and set by geoLoad. Many calls hand its address to the library, which can
    // change it, so after such a call it is a returned count and has to be tested against the
    // capacity before it is used for a store.
    int count = 0;
    // The full capacity is zeroed, not just the part that is loaded later, so a value the library
    // leaves unwritten reads as 0.
    GeoInts(int capacity, int width) : v(geoSize(capacity, width), 0) {}
    int* data() { return v.data(); }
};

// The counterpart of GeoInts for coordinates and other doubles. Here too `count` is in records:
// four points loaded at width 3 fill 12 doubles and give a count of 4.
struct GeoDoubles
{
    std::vector<double> v;
    int count = 0;
    GeoDoubles(int capacity, int width) : v(geoSize(capacity, width), 0.0) {}
    double* data() { return v.data(); }
};

// Needs a buffer made with width 5 and room for a.length() records; neither is tested here, the
// caller's capacity has to guarantee it. The library sees only positions, so the order of the five
// fields must stay the same here and in the matching geoStore.
void geoLoad(GeoInts& b, const AcArray<DescriptiveAdjectives>& a)
{
    for (int i = 0; i < a.length(); ++i)
    {
        const DescriptiveAdjectives& d = a[i];
        int* r = b.v.data() + 5 * static_cast<std::size_t>(i);
        r[0] = d.borehole;
        r[1] = d.attribute1;
        r[2] = d.elements;
        r[3] = d.attribute3;
        r[4] = d.attribute4;
    }
    b.count = a.length();
}

// Replaces the array's contents instead of adding to them. `n` is used as an index limit without a
// test, so a count that came from the library must have passed geoCountSound first.
void geoStore(const GeoInts& b, int n, AcArray<DescriptiveAdjectives>& a)
{
    a.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
    {
        const int* r = b.v.data() + 5 * static_cast<std::size_t>(i);
        a.append(DescriptiveAdjectives{r[0], r[1], r[2], r[3], r[4]});
    }
}

// Runs take three ints each in the order id, first, last, so the record at index 2 starts at int
// 6. The buffer must have been made with width 3.
void geoLoad(GeoInts& b, const AcArray<ContentsList>& a)
{
    for (int i = 0; i < a.length(); ++i)
    {
        int* r = b.v.data() + 3 * static_cast<std::size_t>(i);
        r[0] = a[i].id;
        r[1] = a[i].first;
        r[2] = a[i].last;
    }
    b.count = a.length();
}

// Rebuilds each run in the order in which geoLoad lays it out, which lets one buffer serve as
// input and result in calls that rewrite the runs of polygons.
void geoStore(const GeoInts& b, int n, AcArray<ContentsList>& a)
{
    a.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
    {
        const int* r = b.v.data() + 3 * static_cast<std::size_t>(i);
        a.append(ContentsList{r[0], r[1], r[2]});
    }
}

// For buffers of width 1. Lists that travel in pairs go through geoLoadLines instead, because the
// two values of a record have to lie side by side.
void geoLoad(GeoInts& b, const AcGeIntArray& a)
{
    for (int i = 0; i < a.length(); ++i)
        b.v[static_cast<std::size_t>(i)] = a[i];
    b.count = a.length();
}

// The `column`-th int (0-based) of each of the first n records of `width` ints.
void geoStore(const GeoInts& b, int n, int width, int column, AcGeIntArray& a)
{
    // For width 2 and column 1, the record at index 3 is read from position 3 * 2 + 1 = 7. Two
    // calls with columns 0 and 1 split a buffer of pairs into two parallel arrays.
    a.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
        a.append(b.v[static_cast<std::size_t>(i) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)]);
}

// The first n ints of a buffer of one int a record.
void geoStore(const GeoInts& b, int n, AcGeIntArray& a)
{
    geoStore(b, n, 1, 0, a);
}

// Three doubles a point, so the buffer needs width 3. Section nodes are 2D and use the overload
// for AcGePoint2dArray with width 2; overload choice follows the array type, but the width is up
// to the caller.
void geoLoad(GeoDoubles& b, const AcGePoint3dArray& a)
{
    for (int i = 0; i < a.length(); ++i)
    {
        double* r = b.v.data() + 3 * static_cast<std::size_t>(i);
        r[0] = a[i].x;
        r[1] = a[i].y;
        r[2] = a[i].z;
    }
    b.count = a.length();
}

void geoStore(const GeoDoubles& b, int n, AcGePoint3dArray& a)
{
    a.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
    {
        const double* r = b.v.data() + 3 * static_cast<std::size_t>(i);
        a.append(AcGePoint3d(r[0], r[1], r[2]));
    }
}

// Two doubles a point: the point at index i fills positions 2i and 2i + 1.
void geoLoad(GeoDoubles& b, const AcGePoint2dArray& a)
{
    for (int i = 0; i < a.length(); ++i)
    {
        b.v[2 * static_cast<std::size_t>(i)] = a[i].x;
        b.v[2 * static_cast<std::size_t>(i) + 1] = a[i].y;
    }
    b.count = a.length();
}

void geoStore(const GeoDoubles& b, int n, AcGePoint2dArray& a)
{
    a.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
        a.append(AcGePoint2d(b.v[2 * static_cast<std::size_t>(i)], b.v[2 * static_cast<std::size_t>(i) + 1]));
}

// Line starts and ends interleaved, record i of both.
void geoLoadLines(GeoInts& b, const AcGeIntArray& starts, const AcGeIntArray& ends)
{
    for (int i = 0; i < starts.length(); ++i)
    {
        b.v[2 * static_cast<std::size_t>(i)] = starts[i];
        b.v[2 * static_cast<std::size_t>(i) + 1] = ends[i];
    }
    b.count = starts.length();
}

// Both arrays are cut from the same `n` records, so they come back equally long, as a later call
// with them requires.
void geoStoreLines(const GeoInts& b, int n, AcGeIntArray& starts, AcGeIntArray& ends)
{
    geoStore(b, n, 2, 0, starts);
    geoStore(b, n, 2, 1, ends);
}

// Point pairs (x, y of the first point, x, y of the second), record i of both arrays.
void geoLoadPairs(GeoDoubles& b, const AcGePoint2dArray& first, const AcGePoint2dArray& second)
{
    // The length of `second` is not tested here. GeoOverrides::even is the test that has to come
    // first, since this loop indexes both arrays by the length of `first`.
    for (int i = 0; i < first.length(); ++i)
    {
        double* r = b.v.data() + 4 * static_cast<std::size_t>(i);
        r[0] = first[i].x;
        r[1] = first[i].y;
        r[2] = second[i].x;
        r[3] = second[i].y;
    }
    b.count = first.length();
}

void geoStorePairs(const GeoDoubles& b, int n, AcGePoint2dArray& first, AcGePoint2dArray& second)
{
    // Both arrays are emptied before the loop and then grow in step, so index i names the same
    // pair in each of them afterwards.
    first.setLogicalLength(0);
    second.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
    {
        const double* r = b.v.data() + 4 * static_cast<std::size_t>(i);
        first.append(AcGePoint2d(r[0], r[1]));
        second.append(AcGePoint2d(r[2], r[3]));
    }
}

// The section's buffers for an edit: nodes, runs and lines in segment form.
struct GeoEditBuffers
{
    // Kept with the buffers because it is needed again after loading: as the limit handed to the
    // library routines and as the bound in sound().
    int capacity;
    GeoDoubles nodes;
    // The runs go to the library but are not copied back, as the caller's list is const. The lines
    // hold start and end side by side.
    GeoInts contents, lines;
    // Leaves the lines empty with a count of 0, for operations whose lines are produced by a
    // library routine: the list form fills them from chains and math_AutoPinchingOut receives them
    // as a result. `cap` must cover both arrays, which is not tested here.
    GeoEditBuffers(int cap, const AcGePoint2dArray& n, const AcArray<ContentsList>& c)
        : capacity(cap), nodes(cap, 2), contents(cap, 3), lines(cap, 2)
    {
        geoLoad(nodes, n);
        geoLoad(contents, c);
    }
    GeoEditBuffers(int cap, const AcGePoint2dArray& n, const AcArray<ContentsList>& c,
                   const AcGeIntArray& starts, const AcGeIntArray& ends)
        : GeoEditBuffers(cap, n, c)
    {
        geoLoadLines(lines, starts, ends);
    }
    // VD_IG_R24 over the buffers, guarded; `failure` after an exception.
    int check(int failure)
    {
        // Looks at the buffers as the previous routine left them, so a refused network is found
        // while the caller's arrays are still unchanged. A caller that must tell an exception from
        // a status passes kNativeThrew as `failure` and sorts the code out with geoStep.
        return VD_NATIVE_CALL(failure, VD_IG_R24(nodes.data(), &nodes.count, contents.data(), &contents.count,
                                                 lines.data(), &lines.count));
    }
    // VD_IG_R24 as a step of a chain: 0, `threw` after an exception, else the check's status.
    int checkStep(int threw)
    {
        // The check's own status goes out unchanged here, whereas geoSegmentEdit shifts it into a
        // range of its own for inserts and moves.
        const int code = check(vdmt::kNativeThrew);
        return geoStep(code, threw, code);
    }
    // Whether the node and line counts the library wrote lie within the buffers.
    bool sound() const { return geoAllSound(capacity, {nodes.count, lines.count}); }
    // Copies without testing the counts, so sound() has to hold first; storeNetwork sees to that.
    void store(AcGePoint2dArray& n, AcGeIntArray& starts, AcGeIntArray& ends) const
    {
        geoStore(nodes, nodes.count, n);
        geoStoreLines(lines, lines.count, starts, ends);
    }
    // The edited network back into the caller's arrays: 0, or kGeoNoFit with nothing changed.
    int storeNetwork(AcGePoint2dArray& n, AcGeIntArray& starts, AcGeIntArray& ends) const
    {
        // Tested before the first array is replaced. Otherwise the caller could be left with new
        // nodes and old lines, whose numbers refer to the node array as it was before the edit.
        if (!sound())
            return kGeoNoFit;
        store(n, starts, ends);
        return 0;
    }
};

// The edit buffers of a network in segment form, sized for it and the `more` records named
// with it; empty when the line arrays are of unequal length or the buffers would be too large.
std::optional<GeoEditBuffers> geoNetworkBuffers(const AcGePoint2dArray& nodes,
                                                const AcArray<ContentsList>& contents,
                                                const AcGeIntArray& lineStarts, const AcGeIntArray& lineEnds,
                                                std::initializer_list<int> more = {})
{
    // The result is also empty when a run or a line names a node outside the array. Callers turn
    // each of these cases into the same -7, so the status does not tell them apart.
    if (lineEnds.length() != lineStarts.length() || !geoNetworkNames(nodes, contents, lineStarts, lineEnds))
        return std::nullopt;
    // The first term is widened so that the whole sum is taken in 64 bits. The ends are left out
    // because they share their records with the starts. For 10 runs, 60 lines and 50 nodes with
    // nothing more named, the sum is 120 and the capacity 1240.
    long long named = static_cast<long long>(contents.length()) + lineStarts.length() + nodes.length();
    for (int n : more)
        named += n;
    const int capacity = geoCapacity(named);
    if (capacity == 0)
        return std::nullopt;
    // Constructed inside the optional, so the loaded vectors do not have to be moved or copied
    // into it.
    return std::optional<GeoEditBuffers>(std::in_place, capacity, nodes, contents, lineStarts, lineEnds);
}

// The overrides an operation reads and writes back: point pairs with an int for each pair.
struct GeoOverrides
{
    GeoDoubles pairs;
    GeoInts ints;
    // One count for both buffers, apart from the `count` that each of them carries. Its address
    // goes to the library, which may change it, and store() applies it to the pairs and the ints
    // alike, so the caller's three arrays come back equally long.
    int count;
    GeoOverrides(int cap, const AcGePoint2dArray& first, const AcGePoint2dArray& second,
                 const AcGeIntArray& i)
        : pairs(cap, 4), ints(cap, 1), count(first.length())
    {
        // Loads by the length of `first` for the pairs and by the length of `i` for the ints.
        // even() must have held before, or the single count would not describe both buffers.
        geoLoadPairs(pairs, first, second);
        geoLoad(ints, i);
    }
    // Whether the three arrays run in parallel, as the library reads them.
    static bool even(const AcGePoint2dArray& first, const AcGePoint2dArray& second, const AcGeIntArray& i)
    {
        // Both other arrays are measured against `first`, because its length alone becomes the
        // count. Three empty arrays pass and stand for no overrides.
        return second.length() == first.length() && i.length() == first.length();
    }
    void store(AcGePoint2dArray& first, AcGePoint2dArray& second, AcGeIntArray& i) const
    {
        // The count must have been tested against the capacity before this, as it is used here
        // without a check.
        geoStorePairs(pairs, count, first, second);
        geoStore(ints, count, i);
    }
};

// Whether every array copied fits the buffers.
bool geoFits(int capacity, std::initializer_list<int> lengths)
{
    // Meant for arrays that are loaded but were not part of the capacity sum; geoLoad does not
    // test its target, so a longer array would be written past the buffer. With 40 records named
    // the capacity is 1080: an array of 1080 records passes and one of 1081 is refused.
    for (int n : lengths)
        if (n > capacity)
            return false;
    return true;
}
} // namespace

// Returns -1 for fewer than two element records, -2 for fewer than two boreholes, -7 when arrays
// or returned counts do not fit, and otherwise the library's code. The five output arrays are
// replaced only when that code is 0.
int VdGeGeology::math_CreateBoreholeDescriptiveAdjectives(const AcArray<BoreholeElementInfo>& elements,
                                                          const AcGeIntArray& boreholes,
                                                          const AcGePoint3dArray& positions,
                                                          AcArray<DescriptiveAdjectives>& descriptive,
                                                          AcGePoint3dArray& points, AcArray<ContentsList>& contents,
                                                          AcGeIntArray& firstInts, AcGeIntArray& secondInts)
{
    if (const int shortCount = geoShortCount({{elements.length(), 2}, {boreholes.length(), 2}}))
        return shortCount;
    // The numbers and positions travel pairwise: a position is needed for every number.
    if (positions.length() != boreholes.length())
        return kGeoNoFit;
    // The routine writes one record per layer boundary: a borehole's layers and its mouth, so
    // at most the layer records and the boreholes together.
    const int capacity = geoCapacity(static_cast<long long>(elements.length()) + boreholes.length());
    if (capacity == 0)
        return kGeoNoFit;

    GeoInts elementInts(capacity, 3), boreholeBuffer(capacity, 1), out(capacity, 5), runs(capacity, 3),
        pairs(capacity, 2);
    GeoDoubles powers(capacity, 1), positionBuffer(capacity, 3), pointOut(capacity, 3);
    // Each element record is divided between two buffers, its three ints in one and `power` in the
    // other, because the library takes ints and doubles through separate pointers. Both must be
    // filled at the same index, as one count describes them.
    for (int i = 0; i < elements.length(); ++i)
    {
        const BoreholeElementInfo& e = elements[i];
        int* r = elementInts.data() + 3 * static_cast<std::size_t>(i);
        r[0] = e.borehole;
        r[1] = e.reserved;
        r[2] = e.element;
        powers.v[static_cast<std::size_t>(i)] = e.power;
    }
    int elementCount = elements.length();
    geoLoad(boreholeBuffer, boreholes);
    geoLoad(positionBuffer, positions);
    int boreholeCount = boreholes.length();
    int outCount = 0, runCount = 0, pairCount = 0;
    // The library takes each limit by address, so each result gets a variable of its own and
    // `capacity` remains unchanged for the test of the counts below.
    int outCapacity = capacity, runCapacity = capacity, pairCapacity = capacity;

    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure,
        VD_IG_H1(elementInts.data(), powers.data(), &elementCount, boreholeBuffer.data(), positionBuffer.data(),
                 &boreholeCount, out.data(), pointOut.data(), &outCount, &outCapacity, runs.data(), &runCount,
                 &runCapacity, pairs.data(), &pairCount, &pairCapacity));
    if (code != 0)
        return code;
    if (!geoAllSound(capacity, {outCount, runCount, pairCount}))
        return kGeoNoFit;
    // The descriptive records and the points are stored with the same count, so index i in one
    // belongs to index i in the other. The pairs are split into `firstInts` and `secondInts`,
    // which are equally long for the same reason.
    geoStore(out, outCount, descriptive);
    geoStore(pointOut, outCount, points);
    geoStore(runs, runCount, contents);
    geoStore(pairs, pairCount, 2, 0, firstInts);
    geoStore(pairs, pairCount, 2, 1, secondInts);
    return 0;
}

// Builds a section from the site's records, the chosen boreholes and a correlation list. The first
// test returns -2, not -1, which keeps it apart from the -1 that can accompany stored results.
int VdGeGeology::math_CreateSectionDescriptiveAdjectives(
    const AcArray<DescriptiveAdjectives>& siteDescriptive, const AcGePoint3dArray& sitePoints,
    const AcArray<ContentsList>& siteContents, const AcGeIntArray& boreholes, AcArray<DescriptiveAdjectives>& descriptive,
    AcGePoint2dArray& nodes, AcArray<ContentsList>& contents, AcGeIntArray& lineStarts, AcGeIntArray& lineEnds,
    AcGePoint2dArray& columnPoints, AcGeIntArray& nodeInts, const AcGeIntArray& correlation, int mode)
{
    if (siteDescriptive.length() < 2)
        return -2;
    if (sitePoints.length() != siteDescriptive.length())
        return kGeoNoFit;
    // Only the descriptive records and the boreholes set the buffer size. The site's runs and the
    // correlation list are loaded into buffers of that size too, so geoFits has to clear them
    // first. The runs are held to the descriptive records, which they number.
    const int capacity = geoCapacityOf({siteDescriptive.length(), boreholes.length()});
    if (capacity == 0 || !geoFits(capacity, {siteContents.length(), correlation.length()}) ||
        !vdmt::geologyRunsName(siteContents, siteDescriptive.length()))
        return kGeoNoFit;
    GeoInts descIn(capacity, 5), contentsIn(capacity, 3), boreholeIn(capacity, 1), descOut(capacity, 5),
        contentsOut(capacity, 3), lines(capacity, 2), pairWork(capacity, 2), ints(capacity, 1), work1(capacity, 4),
        work2(capacity, 4), correlationIn(capacity, 1);
    GeoDoubles pointsIn(capacity, 3), nodesOut(capacity, 2), columns(capacity, 2);
    geoLoad(descIn, siteDescriptive);
    geoLoad(pointsIn, sitePoints);
    geoLoad(contentsIn, siteContents);
    geoLoad(boreholeIn, boreholes);
    geoLoad(correlationIn, correlation);
    int contentsCount = contentsIn.count, boreholeCount = boreholeIn.count, descCount = 0, nodeCount = 0,
        outContents = 0, lineCount = 0, correlationCount = correlationIn.count;
    // Three limits for the results: one shared by the descriptive records and the nodes, one for
    // the runs and one for the lines.
    int cap1 = capacity, cap2 = capacity, cap3 = capacity, modeArg = mode;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure,
        VD_IG_G3GG(descIn.data(), pointsIn.data(), contentsIn.data(), &contentsCount, boreholeIn.data(),
                   &boreholeCount, descOut.data(), nodesOut.data(), &descCount, &nodeCount, &cap1, contentsOut.data(),
                   &outContents, &cap2, lines.data(), pairWork.data(), &lineCount, &cap3, &modeArg, columns.data(),
                   ints.data(), work1.data(), work2.data(), correlationIn.data(), &correlationCount));
    // A code of -1 goes on like 0: the results are copied out and -1 is returned with them. A
    // caller that sees -1 must therefore expect its arrays to have been replaced.
    if (code != 0 && code != -1)
        return code;
    if (!geoAllSound(capacity, {descCount, nodeCount, outContents, lineCount}))
        return kGeoNoFit;
    geoStore(descOut, descCount, descriptive);
    geoStore(nodesOut, nodeCount, nodes);
    // The ints have no count of their own. They are stored with the node count, so `nodeInts` runs
    // parallel to `nodes`, and in the same way `columnPoints` below runs parallel to `contents`.
    geoStore(ints, nodeCount, nodeInts);
    geoStore(contentsOut, outContents, contents);
    geoStore(columns, outContents, columnPoints);
    geoStoreLines(lines, lineCount, lineStarts, lineEnds);
    return code;
}

// Traces polygons in a section network. `firstPoints`, `secondPoints` and `pointInts` are input
// and output at once: they are loaded as overrides and written back with the count the library
// returns. Fewer than two descriptive records give -1 and fewer than two lines give -2.
int VdGeGeology::math_CreatePolygon(const AcArray<DescriptiveAdjectives>& descriptive, const AcGePoint2dArray& nodes,
                                    const AcArray<ContentsList>& contents, const AcGeIntArray& lineStarts,
                                    const AcGeIntArray& lineEnds, const AcGeIntArray& profile,
                                    AcGeIntArray& polygonNodes, AcArray<ContentsList>& polygonContents,
                                    AcGeIntArray& firstInts, AcGeIntArray& secondInts, AcGePoint2dArray& firstPoints,
                                    AcGePoint2dArray& secondPoints, AcGeIntArray& pointInts)
{
    if (const int shortCount = geoShortCount({{descriptive.length(), 2}, {lineStarts.length(), 2}}))
        return shortCount;
    if (lineEnds.length() != lineStarts.length() || !GeoOverrides::even(firstPoints, secondPoints, pointInts))
        return kGeoNoFit;
    // Nodes and runs are not part of this sum, so they are tested with geoFits. The pairs of
    // points count once, since the other two override arrays have the same length as
    // `firstPoints`.
    const int capacity =
        geoCapacityOf({firstPoints.length(), profile.length(), lineStarts.length(), descriptive.length()});
    if (capacity == 0 || !geoFits(capacity, {nodes.length(), contents.length()}))
        return kGeoNoFit;
    // The profile list is looked up, not indexed: a triple naming no line is passed over.
    if (!geoNetworkNames(nodes, contents, lineStarts, lineEnds))
        return kGeoNoFit;
    GeoInts desc(capacity, 5), contentsIn(capacity, 3), lines(capacity, 2), profileIn(capacity, 1),
        polygonOut(capacity, 1), firstOut(capacity, 1), secondOut(capacity, 1),
        polygonContentsOut(capacity, 3);
    GeoDoubles nodeIn(capacity, 2);
    geoLoad(desc, descriptive);
    geoLoad(nodeIn, nodes);
    geoLoad(contentsIn, contents);
    geoLoadLines(lines, lineStarts, lineEnds);
    geoLoad(profileIn, profile);
    GeoOverrides overrides(capacity, firstPoints, secondPoints, pointInts);
    int contentsCount = contentsIn.count, lineCount = lines.count, profileCount = profileIn.count,
        polygonCount = 0, polygonContentsCount = 0, firstCount = 0, secondCount = 0;
    // One limit for each of the six lists the call takes with a capacity, in the order in which it
    // takes them: lines, profile, polygon nodes, polygon runs and the two int lists.
    int c1 = capacity, c2 = capacity, c3 = capacity, c4 = capacity, c5 = capacity, c6 = capacity;
    const int code =
        VD_NATIVE_CALL(vdmt::kNativeFailure,
                       VD_IG_L35Q(desc.data(), nodeIn.data(), contentsIn.data(), &contentsCount, lines.data(),
                                  &lineCount, &c1, profileIn.data(), &profileCount, &c2, polygonOut.data(),
                                  &polygonCount, &c3, polygonContentsOut.data(), &polygonContentsCount, &c4,
                                  firstOut.data(), &firstCount, &c5, secondOut.data(), &secondCount, &c6,
                                  &overrides.count, overrides.pairs.data(), overrides.ints.data()));
    // Codes of 1 and below continue to the stores, and the code is returned together with the
    // results. With a code of 2 or more the caller's arrays, the overrides included, stay as they
    // were.
    if (code > 1)
        return code;
    if (!geoAllSound(capacity,
                     {polygonCount, polygonContentsCount, firstCount, secondCount, overrides.count}))
        return kGeoNoFit;
    geoStore(polygonOut, polygonCount, polygonNodes);
    geoStore(polygonContentsOut, polygonContentsCount, polygonContents);
    geoStore(firstOut, firstCount, firstInts);
    geoStore(secondOut, secondCount, secondInts);
    overrides.store(firstPoints, secondPoints, pointInts);
    return code;
}

// The statuses -1 to -4 name the short array in the order ints, first points, second points, line
// starts. This variant takes no descriptive records, runs or overrides, so points and lines go in
// as the caller gives them.
int VdGeGeology::math_CreatePolygonLayoutMode(const AcGeIntArray& ints, const AcGePoint2dArray& firstPoints,
                                              const AcGePoint2dArray& secondPoints, const AcGeIntArray& lineStarts,
                                              const AcGeIntArray& lineEnds, AcGeIntArray& outInts,
                                              AcArray<ContentsList>& outContents)
{
    if (const int shortCount = geoShortCount({{ints.length(), 2},
                                              {firstPoints.length(), 2},
                                              {secondPoints.length(), 2},
                                              {lineStarts.length(), 2}}))
        return shortCount;
    if (lineEnds.length() != lineStarts.length())
        return kGeoNoFit;
    const int capacity =
        geoCapacityOf({ints.length(), firstPoints.length(), secondPoints.length(), lineStarts.length()});
    if (capacity == 0)
        return kGeoNoFit;
    GeoInts intsIn(capacity, 1), lines(capacity, 2), out(capacity, 1), contentsOut(capacity, 3), w1(capacity, 2),
        w2(capacity, 1), w3(capacity, 3);
    GeoDoubles first(capacity, 2), second(capacity, 2);
    geoLoad(intsIn, ints);
    geoLoad(first, firstPoints);
    geoLoad(second, secondPoints);
    geoLoadLines(lines, lineStarts, lineEnds);
    int secondCount = second.count, lineCount = lines.count, outCount = 0, contentsCount = 0;
    // c1 and c2 limit the two results and c3 to c5 the three work buffers, whose widths of 2, 1
    // and 3 ints are set where they are made. A limit counts records, not ints.
    int c1 = capacity, c2 = capacity, c3 = capacity, c4 = capacity, c5 = capacity;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure,
        VD_IG_L36(intsIn.data(), first.data(), second.data(), &secondCount, lines.data(), &lineCount, out.data(),
                  &outCount, &c1, contentsOut.data(), &contentsCount, &c2, w1.data(), &c3, w2.data(), &c4, w3.data(),
                  &c5));
    // A positive code ends the call with both outputs unchanged. Zero and negative codes continue,
    // so the outputs are filled and the code is handed on with them.
    if (code > 0)
        return code;
    if (!geoAllSound(capacity, {outCount, contentsCount}))
        return kGeoNoFit;
    geoStore(out, outCount, outInts);
    geoStore(contentsOut, contentsCount, outContents);
    return code;
}

// Leaves the given network unchanged and returns the new points and lines in arrays of their own.
// -1, -2 and -3 stand for too few nodes, runs and lines. `descriptive` has no minimum, but as it
// is not part of the capacity sum it must pass geoFits.
int VdGeGeology::math_CreateSectionWithColumn(const AcArray<DescriptiveAdjectives>& descriptive,
                                              const AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                              const AcGeIntArray& lineStarts, const AcGeIntArray& lineEnds, double a,
                                              double b, double c, AcGePoint2dArray& points, AcGeIntArray& pointInts,
                                              AcGeIntArray& newStarts, AcGeIntArray& newEnds)
{
    if (const int shortCount =
            geoShortCount({{nodes.length(), 2}, {contents.length(), 2}, {lineStarts.length(), 2}}))
        return shortCount;
    if (lineEnds.length() != lineStarts.length())
        return kGeoNoFit;
    const int capacity = geoCapacityOf({contents.length(), lineStarts.length(), nodes.length()});
    if (capacity == 0 || !geoFits(capacity, {descriptive.length()}) ||
        !geoNetworkNames(nodes, contents, lineStarts, lineEnds))
        return kGeoNoFit;
    GeoInts desc(capacity, 5), contentsIn(capacity, 3), lines(capacity, 2), intsOut(capacity, 1),
        linesOut(capacity, 2);
    GeoDoubles nodeIn(capacity, 2), pointsOut(capacity, 2);
    geoLoad(desc, descriptive);
    geoLoad(nodeIn, nodes);
    geoLoad(contentsIn, contents);
    geoLoadLines(lines, lineStarts, lineEnds);
    // `count` and `c1` serve the points and their ints together, which is why both are stored with
    // the same length further down; `outLines` and `c2` belong to the lines.
    int contentsCount = contentsIn.count, lineCount = lines.count, count = 0, outLines = 0, c1 = capacity,
        c2 = capacity;
    double va = a, vb = b, vc = c;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure,
        VD_IG_H5(desc.data(), nodeIn.data(), contentsIn.data(), &contentsCount, lines.data(), &lineCount, &va, &vb,
                 &vc, pointsOut.data(), intsOut.data(), &count, &c1, linesOut.data(), &outLines, &c2));
    if (code != 0)
        return code;
    if (!geoAllSound(capacity, {count, outLines}))
        return kGeoNoFit;
    geoStore(pointsOut, count, points);
    geoStore(intsOut, count, pointInts);
    geoStoreLines(linesOut, outLines, newStarts, newEnds);
    return 0;
}

// Needs no runs: nodes and lines are enough, so the lines are tested against the nodes directly
// and not through geoNetworkNames. The library's first list becomes `upper` and its second
// `lower`.
int VdGeGeology::math_GetSectionBorder(const AcGePoint2dArray& nodes, const AcGeIntArray& lineStarts,
                                       const AcGeIntArray& lineEnds, AcGeIntArray& upper, AcGeIntArray& lower)
{
    if (const int shortCount = geoShortCount({{nodes.length(), 2}, {lineStarts.length(), 2}}))
        return shortCount;
    if (lineEnds.length() != lineStarts.length())
        return kGeoNoFit;
    const int capacity = geoCapacityOf({lineStarts.length(), nodes.length()});
    if (capacity == 0 || !geoLinesName(lineStarts, lineEnds, nodes.length()))
        return kGeoNoFit;
    GeoInts lines(capacity, 2), work(capacity, 2), first(capacity, 1), second(capacity, 1);
    GeoDoubles nodeIn(capacity, 2);
    geoLoad(nodeIn, nodes);
    geoLoadLines(lines, lineStarts, lineEnds);
    int lineCount = lines.count, firstCount = 0, secondCount = 0, c1 = capacity, c2 = capacity;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure,
                                    VD_IG_H6(nodeIn.data(), lines.data(), &lineCount, work.data(), first.data(),
                                             &firstCount, &c1, second.data(), &secondCount, &c2));
    // Only a positive code keeps the results back. With zero or a negative code both lists are
    // replaced and the code is returned, so a negative status from the library does not mean that
    // the lists are untouched.
    if (code > 0)
        return code;
    if (!geoAllSound(capacity, {firstCount, secondCount}))
        return kGeoNoFit;
    geoStore(first, firstCount, upper);
    geoStore(second, secondCount, lower);
    return code;
}

// Produces one int for each line, so the result has no count of its own and is stored with the
// line count. -1, -2 and -3 stand for too short a polygon node list, polygon run list and line
// list.
int VdGeGeology::math_getFragmentDescription(const AcGeIntArray& polygonNodes,
                                             const AcArray<ContentsList>& polygonContents,
                                             const AcGeIntArray& lineStarts, const AcGeIntArray& lineEnds,
                                             AcGeIntArray& description)
{
    if (const int shortCount = geoShortCount(
            {{polygonNodes.length(), 2}, {polygonContents.length(), 2}, {lineStarts.length(), 2}}))
        return shortCount;
    if (lineEnds.length() != lineStarts.length())
        return kGeoNoFit;
    const int capacity =
        geoCapacityOf({polygonContents.length(), lineStarts.length(), polygonNodes.length()});
    if (capacity == 0 || !vdmt::geologyRunsName(polygonContents, polygonNodes.length()))
        return kGeoNoFit;
    GeoInts list(capacity, 1), contentsIn(capacity, 3), lines(capacity, 2), out(capacity, 1);
    geoLoad(list, polygonNodes);
    geoLoad(contentsIn, polygonContents);
    geoLoadLines(lines, lineStarts, lineEnds);
    int contentsCount = contentsIn.count, lineCount = lines.count;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure, VD_IG_L37(list.data(), contentsIn.data(), &contentsCount,
                                                                    lines.data(), &lineCount, out.data()));
    if (code != 0)
        return code;
    // The line count went in by address, so the library could have changed it; it is tested again
    // before it sets the length of the result.
    if (!geoCountSound(lineCount, capacity))
        return kGeoNoFit;
    geoStore(out, lineCount, description);
    return 0;
}

// Gives one point for each run: the result is stored with the run count, after that count has been
// tested because the library received its address.
int VdGeGeology::math_SectionBoreholeStation(const AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                             AcGePoint2dArray& points)
{
    if (const int shortCount = geoShortCount({{nodes.length(), 2}, {contents.length(), 2}}))
        return shortCount;
    const int capacity = geoCapacityOf({contents.length(), nodes.length()});
    if (capacity == 0)
        return kGeoNoFit;
    // A run naming a node the array does not hold would send the library past its buffer.
    for (int i = 0; i < contents.length(); ++i)
        if (contents[i].first < 1 || contents[i].first > nodes.length())
            return kGeoNoFit;
    GeoInts contentsIn(capacity, 3);
    GeoDoubles nodeIn(capacity, 2), out(capacity, 2);
    geoLoad(nodeIn, nodes);
    geoLoad(contentsIn, contents);
    int contentsCount = contentsIn.count;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure,
                                    VD_IG_H8(nodeIn.data(), contentsIn.data(), &contentsCount, out.data()));
    if (code != 0)
        return code;
    if (!geoCountSound(contentsCount, capacity))
        return kGeoNoFit;
    geoStore(out, contentsCount, points);
    return 0;
}

// Here the library reports a separate count for the result, which starts at 0 and need not match
// the number of runs or of descriptive records.
int VdGeGeology::math_SectionContactPoint(const AcArray<DescriptiveAdjectives>& descriptive,
                                          const AcArray<ContentsList>& contents, AcGeIntArray& ints)
{
    if (const int shortCount = geoShortCount({{descriptive.length(), 2}, {contents.length(), 2}}))
        return shortCount;
    const int capacity = geoCapacityOf({contents.length(), descriptive.length()});
    if (capacity == 0)
        return kGeoNoFit;
    GeoInts desc(capacity, 5), contentsIn(capacity, 3), out(capacity, 1);
    geoLoad(desc, descriptive);
    geoLoad(contentsIn, contents);
    int descCount = desc.count, contentsCount = contentsIn.count, outCount = 0;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure, VD_IG_H9(desc.data(), &descCount, contentsIn.data(),
                                                                   &contentsCount, out.data(), &outCount));
    if (code != 0)
        return code;
    if (!geoCountSound(outCount, capacity))
        return kGeoNoFit;
    geoStore(out, outCount, ints);
    return 0;
}

// `polygonContents` is input and result: it is loaded into `polygons`, changed there by the
// library and copied back from the same buffer. The six checks give -1 to -6 in the order listed,
// and the last two arrays need only one record.
int VdGeGeology::math_correctPolygon(const AcArray<DescriptiveAdjectives>& descriptive, const AcGePoint2dArray& nodes,
                                     const AcArray<ContentsList>& contents, const AcGePoint2dArray& points,
                                     const AcGeIntArray& ints, AcArray<ContentsList>& polygonContents)
{
    if (const int shortCount = geoShortCount({{descriptive.length(), 2},
                                              {nodes.length(), 2},
                                              {contents.length(), 2},
                                              {points.length(), 2},
                                              {ints.length(), 1},
                                              {polygonContents.length(), 1}}))
        return shortCount;
    const int capacity = geoCapacityOf({points.length(), ints.length(), polygonContents.length(),
                                        contents.length(), nodes.length(), descriptive.length()});
    if (capacity == 0)
        return kGeoNoFit;
    GeoInts desc(capacity, 5), contentsIn(capacity, 3), intsIn(capacity, 1), polygons(capacity, 3);
    GeoDoubles nodeIn(capacity, 2), pointIn(capacity, 2);
    geoLoad(desc, descriptive);
    geoLoad(nodeIn, nodes);
    geoLoad(contentsIn, contents);
    geoLoad(pointIn, points);
    geoLoad(intsIn, ints);
    geoLoad(polygons, polygonContents);
    int contentsCount = contentsIn.count, polygonCount = polygons.count;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure,
                                    VD_IG_L38(desc.data(), nodeIn.data(), contentsIn.data(), &contentsCount,
                                              pointIn.data(), intsIn.data(), polygons.data(), &polygonCount));
    // As this buffer was loaded from the caller's list, a positive code simply discards it and the
    // list keeps its old runs. Otherwise the list is replaced and the code, zero or negative, is
    // returned.
    if (code > 0)
        return code;
    if (!geoCountSound(polygonCount, capacity))
        return kGeoNoFit;
    geoStore(polygons, polygonCount, polygonContents);
    return code;
}

namespace
{
// Which edit a segment- or list-form operation makes.
enum class GeoEdit
{
    insert,
    remove,
    move
};

// What an insert needs to keep the soil of the faces it splits: the column nodes' descriptive
// data, the profile list and the overrides as math_CreatePolygon reads them (the overrides are
// written back with the new ones appended).
struct GeoSoil
{
    // Holds references and owns nothing, so it must not outlive the call that builds it. Because
    // the members are references, the override arrays can be written through a const GeoSoil, and
    // this is how the drivers put the new overrides back.
    const AcArray<DescriptiveAdjectives>& descriptive;
    const AcGeIntArray& profile;
    AcGePoint2dArray& firstPoints;
    AcGePoint2dArray& secondPoints;
    AcGeIntArray& pointInts;
};

// The buffers of a GeoSoil, loaded.
struct GeoSoilBuffers
{
    GeoInts descriptive, profile;
    GeoOverrides overrides;
    // The capacity must already include geoSoilCount and the overrides must have passed
    // geoSoilEven; the loads below test neither.
    GeoSoilBuffers(int capacity, const GeoSoil& soil)
        : descriptive(capacity, 5), profile(capacity, 1),
          overrides(capacity, soil.firstPoints, soil.secondPoints, soil.pointInts)
    {
        geoLoad(descriptive, soil.descriptive);
        geoLoad(profile, soil.profile);
    }
};

// Runs one edit on the buffers and returns the library's code, or `failure` after an exception.
// Nothing reaches the caller's arrays from here. An insert joins `p1` and `p2`, a delete reads
// only `p1`, and a move goes from `p1` to `p2`. `soil` has an effect only on an insert.
int geoRunEdit(GeoEdit edit, GeoEditBuffers& b, const AcGePoint2d& p1, const AcGePoint2d& p2, int failure,
               GeoSoilBuffers* soil = nullptr)
{
    double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    int cap1 = b.capacity, cap2 = b.capacity, cap3 = b.capacity;
    switch (edit)
    {
    case GeoEdit::insert:
        // With soil the Q routine is used, which also receives the descriptive records, the
        // profile and the overrides. Its override count can come back changed, so the drivers test
        // that count before they store anything.
        if (soil)
            return VD_NATIVE_CALL(failure,
                                  VD_IG_R21Q(b.nodes.data(), &b.nodes.count, &cap1, b.contents.data(),
                                             &b.contents.count, &x1, &y1, &x2, &y2, b.lines.data(), &b.lines.count,
                                             &cap2, soil->descriptive.data(), soil->profile.data(),
                                             &soil->profile.count, &soil->overrides.count, &cap3,
                                             soil->overrides.pairs.data(), soil->overrides.ints.data()));
        return VD_NATIVE_CALL(failure, VD_IG_R21(b.nodes.data(), &b.nodes.count, &cap1, b.contents.data(),
                                                 &b.contents.count, &x1, &y1, &x2, &y2, b.lines.data(), &b.lines.count,
                                                 &cap2));
    case GeoEdit::remove:
        return VD_NATIVE_CALL(failure, VD_IG_R22(b.nodes.data(), &b.nodes.count, b.contents.data(), &b.contents.count,
                                                 &x1, &y1, b.lines.data(), &b.lines.count));
    // The move leaves the switch and is made by the last statement, so the function ends in a
    // return whatever value `edit` holds.
    case GeoEdit::move:
        break;
    }
    return VD_NATIVE_CALL(failure, VD_IG_R23S(b.nodes.data(), &b.nodes.count, b.contents.data(), &b.contents.count,
                                              &x1, &y1, &x2, &y2, b.lines.data(), &b.lines.count, &cap1));
}

// The records a GeoSoil adds to the buffers' size (none without one).
long long geoSoilCount(const GeoSoil* soil)
{
    if (!soil)
        return 0;
    // Summed in 64 bits, so that it can be compared with the limit before it is narrowed to int.
    // The second points and the ints are left out because geoSoilEven holds them to the length of
    // the first points.
    return static_cast<long long>(soil->descriptive.length()) + soil->profile.length() + soil->firstPoints.length();
}

// Whether the overrides of a GeoSoil run in parallel (true without one).
bool geoSoilEven(const GeoSoil* soil)
{
    return !soil || GeoOverrides::even(soil->firstPoints, soil->secondPoints, soil->pointInts);
}

// The segment form: the edit, then the check. A non-zero edit status ends the operation with
// -20 - s (for the delete too: the check of an edit that did not happen decides nothing).
int geoSegmentEdit(GeoEdit edit, AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                   const AcGePoint2d& p1, const AcGePoint2d& p2, AcGeIntArray& lineStarts, AcGeIntArray& lineEnds,
                   const GeoSoil* soil = nullptr)
{
    // The statuses of this form are: -1 to -3 for too few nodes, runs or lines, -7 for a misfit,
    // -10 for an exception in the edit, -20 - s for its status s, -11 for an exception in the
    // check, and -30 - c for the check's status c, or plain c after a delete.
    if (const int shortCount =
            geoShortCount({{nodes.length(), 2}, {contents.length(), 2}, {lineStarts.length(), 2}}))
        return shortCount;
    // The limit is applied before the sum is cast to int in the next statement; a larger value
    // could change in the cast and give buffers too small for the soil data.
    if (!geoSoilEven(soil) || geoSoilCount(soil) > VdGeGeology::kMaxCapacity)
        return kGeoNoFit;
    std::optional<GeoEditBuffers> buffers =
        geoNetworkBuffers(nodes, contents, lineStarts, lineEnds, {static_cast<int>(geoSoilCount(soil))});
    if (!buffers)
        return kGeoNoFit;
    GeoEditBuffers& b = *buffers;
    std::optional<GeoSoilBuffers> soilBuffers;
    // The soil buffers get the capacity of the edit buffers, which already includes their records,
    // so one limit holds for both sets.
    if (soil)
        soilBuffers.emplace(b.capacity, *soil);
    int code = geoRunEdit(edit, b, p1, p2, vdmt::kNativeThrew, soilBuffers ? &*soilBuffers : nullptr);
    // An edit status of 2 ends here as -22. The buffers are simply dropped, so no array of the
    // caller has to be restored.
    if (const int status = geoStep(code, -10, -20 - code))
        return status;
    code = b.check(vdmt::kNativeThrew);
    // A check status of 3 becomes -33 after an insert or a move but stays 3 after a delete, so
    // callers of the delete have to read the check's own codes.
    if (const int status = geoStep(code, -11, edit == GeoEdit::remove ? code : -30 - code))
        return status;
    // Must come before storeNetwork: once the nodes and lines have been replaced, a bad override
    // count would leave the caller with a new network and old overrides. After storeNetwork has
    // succeeded, no later step returns an error.
    if (soilBuffers && !geoCountSound(soilBuffers->overrides.count, b.capacity))
        return kGeoNoFit;
    if (const int status = b.storeNetwork(nodes, lineStarts, lineEnds))
        return status;
    if (soilBuffers)
        soilBuffers->overrides.store(soil->firstPoints, soil->secondPoints, soil->pointInts);
    return 0;
}

// The list form: the list to lines, the edit, the lines back to a list. The node array is
// replaced only when all three succeed, so a failure changes nothing.
int geoListEdit(GeoEdit edit, AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents, const AcGePoint2d& p1,
                const AcGePoint2d& p2, AcGeIntArray& lineList, AcArray<ContentsList>& lineContents,
                const GeoSoil* soil = nullptr)
{
    // Three library calls in a row, each with its own range: -10 or -20 - s for turning the list
    // into lines, -11 (insert) or -10 (delete, move) or -30 - s for the edit, -12 or -40 - s for
    // turning the lines back. An edit status of 2 is thus -32 here but -22 in the segment form.
    if (const int shortCount =
            geoShortCount({{nodes.length(), 2}, {contents.length(), 2}, {lineList.length(), 2}}))
        return shortCount;
    if (!geoSoilEven(soil) || geoSoilCount(soil) > VdGeGeology::kMaxCapacity)
        return kGeoNoFit;
    const int capacity = geoCapacityOf(
        {contents.length(), lineList.length(), nodes.length(), static_cast<int>(geoSoilCount(soil))});
    // Chains of node numbers, 0 between chains, an outline chain's numbers negative.
    if (capacity == 0 || !vdmt::geologyRunsName(contents, nodes.length()) || !vdmt::geologyListNames(lineList, nodes.length(), true, true))
        return kGeoNoFit;
    // Built without lines, since the caller has chains and not pairs; the next library call fills
    // the line buffer and its count from `list`.
    GeoEditBuffers b(capacity, nodes, contents);
    GeoInts list(capacity, 1), work(capacity, 1), runs(capacity, 3), out(capacity, 1);
    geoLoad(list, lineList);
    std::optional<GeoSoilBuffers> soilBuffers;
    if (soil)
        soilBuffers.emplace(capacity, *soil);
    int cap1 = capacity;
    // The line buffer is output here and input for the edit and for the last call, so this step
    // has to come first. `list` itself is not used again after it; the new chains go to a buffer
    // of their own.
    int code = VD_NATIVE_CALL(vdmt::kNativeThrew,
                              VD_IG_L21(list.data(), &list.count, b.lines.data(), &b.lines.count, &cap1));
    if (const int status = geoStep(code, -10, -20 - code))
        return status;
    // Edits the same buffers as the segment form does, so both forms treat the network alike from
    // here on. The difference is that the next step rebuilds the chains instead of calling
    // check().
    code = geoRunEdit(edit, b, p1, p2, vdmt::kNativeThrew, soilBuffers ? &*soilBuffers : nullptr);
    if (const int status = geoStep(code, edit == GeoEdit::insert ? -11 : -10, -30 - code))
        return status;
    int outCount = 0, runCount = 0, c1 = capacity, c2 = capacity, c3 = capacity;
    // Reads the edited nodes and lines and writes the chains to `out` and their runs to `runs`;
    // `work` is scratch space with its own limit.
    code = VD_NATIVE_CALL(vdmt::kNativeThrew,
                          VD_IG_L22(b.nodes.data(), b.lines.data(), &b.lines.count, out.data(), &outCount, &c1,
                                    work.data(), &c2, runs.data(), &runCount, &c3));
    if (const int status = geoStep(code, -12, -40 - code))
        return status;
    // The counts of what is about to be stored are tested together: nodes, list, runs and, with
    // soil, the overrides. The nodes must be stored along with the list, because its entries
    // number the nodes of the edited array.
    if (!geoAllSound(capacity, {b.nodes.count, outCount, runCount}) ||
        (soilBuffers && !geoCountSound(soilBuffers->overrides.count, capacity)))
        return kGeoNoFit;
    geoStore(b.nodes, b.nodes.count, nodes);
    geoStore(out, outCount, lineList);
    geoStore(runs, runCount, lineContents);
    if (soilBuffers)
        soilBuffers->overrides.store(soil->firstPoints, soil->secondPoints, soil->pointInts);
    return 0;
}
} // namespace

// Inserts without soil data, so the overrides the caller may keep for its polygons are neither
// read nor updated. The statuses are those of geoSegmentEdit; on failure nodes and lines stay as
// they were.
int VdGeGeology::math_InsertFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                     const AcGePoint2d& first, const AcGePoint2d& second, AcGeIntArray& lineStarts,
                                     AcGeIntArray& lineEnds)
{
    return geoSegmentEdit(GeoEdit::insert, nodes, contents, first, second, lineStarts, lineEnds);
}

// `lineContents` is output only: the old runs are not read, the chains are taken from `lineList`
// and its separating zeros. Statuses follow geoListEdit, so the ranges differ from the overload
// above.
int VdGeGeology::math_InsertFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                     const AcGePoint2d& first, const AcGePoint2d& second, AcGeIntArray& lineList,
                                     AcArray<ContentsList>& lineContents)
{
    return geoListEdit(GeoEdit::insert, nodes, contents, first, second, lineList, lineContents);
}

// Passing the soil makes the driver use the Q routine and write the three override arrays back
// together with the network. They must be equally long on entry, or the result is -7.
int VdGeGeology::math_InsertFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                     const AcGePoint2d& first, const AcGePoint2d& second, AcGeIntArray& lineStarts,
                                     AcGeIntArray& lineEnds, const AcArray<DescriptiveAdjectives>& descriptive,
                                     const AcGeIntArray& profile, AcGePoint2dArray& firstPoints,
                                     AcGePoint2dArray& secondPoints, AcGeIntArray& pointInts)
{
    const GeoSoil soil{descriptive, profile, firstPoints, secondPoints, pointInts};
    return geoSegmentEdit(GeoEdit::insert, nodes, contents, first, second, lineStarts, lineEnds, &soil);
}

// The list form with soil. On success six arrays of the caller are replaced: nodes, line list, its
// runs and the three override arrays; `descriptive` and `profile` are only read.
int VdGeGeology::math_InsertFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                     const AcGePoint2d& first, const AcGePoint2d& second, AcGeIntArray& lineList,
                                     AcArray<ContentsList>& lineContents,
                                     const AcArray<DescriptiveAdjectives>& descriptive, const AcGeIntArray& profile,
                                     AcGePoint2dArray& firstPoints, AcGePoint2dArray& secondPoints,
                                     AcGeIntArray& pointInts)
{
    const GeoSoil soil{descriptive, profile, firstPoints, secondPoints, pointInts};
    return geoListEdit(GeoEdit::insert, nodes, contents, first, second, lineList, lineContents, &soil);
}

// The point is passed twice because the driver takes two; a delete uses only the first. A status
// from the check comes back unshifted here.
int VdGeGeology::math_DeleteFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                     const AcGePoint2d& point, AcGeIntArray& lineStarts, AcGeIntArray& lineEnds)
{
    return geoSegmentEdit(GeoEdit::remove, nodes, contents, point, point, lineStarts, lineEnds);
}

// Passes the point twice for the same reason. In this form no check() follows the edit, so the
// statuses come from converting, editing and converting back, each in its own range.
int VdGeGeology::math_DeleteFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                     const AcGePoint2d& point, AcGeIntArray& lineList,
                                     AcArray<ContentsList>& lineContents)
{
    return geoListEdit(GeoEdit::remove, nodes, contents, point, point, lineList, lineContents);
}

// The point near which the node is sought comes first and its target second; exchanging them would
// still compile, as both have the same type.
int VdGeGeology::math_MoveSectionPoint(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                       const AcGePoint2d& from, const AcGePoint2d& to, AcGeIntArray& lineStarts,
                                       AcGeIntArray& lineEnds)
{
    return geoSegmentEdit(GeoEdit::move, nodes, contents, from, to, lineStarts, lineEnds);
}

// An exception in the move gives -10, the same code as one in the conversion before it, unlike the
// insert, which uses -11 for its second step.
int VdGeGeology::math_MoveSectionPoint(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                       const AcGePoint2d& from, const AcGePoint2d& to, AcGeIntArray& lineList,
                                       AcArray<ContentsList>& lineContents)
{
    return geoListEdit(GeoEdit::move, nodes, contents, from, to, lineList, lineContents);
}

int VdGeGeology::math_MoveSectionPoint(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                       AcGeIntArray& lineStarts, AcGeIntArray& lineEnds, AcGePoint2d& p1,
                                       AcGePoint2d& p2, AcGePoint2d& p3, AcGePoint2d& p4, double value)
{
    // The count checks start at -11 here, so too few nodes, runs and lines give -11, -12 and -13,
    // not -1 to -3 as in the other overloads.
    if (const int shortCount =
            geoShortCount({{nodes.length(), 2}, {contents.length(), 2}, {lineStarts.length(), 2}}, -11))
        return shortCount;
    std::optional<GeoEditBuffers> buffers = geoNetworkBuffers(nodes, contents, lineStarts, lineEnds);
    if (!buffers)
        return kGeoNoFit;
    GeoEditBuffers& b = *buffers;
    const int capacity = b.capacity;
    int c1 = capacity, c2 = capacity;
    double v = value;
    // The coordinates of p1 to p4 are passed by their own addresses and not through copies. What
    // the library writes there reaches the caller at once, even if the network is then refused and
    // not stored.
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure,
        VD_IG_R13(b.nodes.data(), &b.nodes.count, &c1, b.contents.data(), &b.contents.count, b.lines.data(),
                  &b.lines.count, &c2, &p1.x, &p1.y, &p2.x, &p2.y, &p3.x, &p3.y, &p4.x, &p4.y, &v));
    if (code != 0)
        return code;
    return b.storeNetwork(nodes, lineStarts, lineEnds);
}

// Makes the line arrays anew: what they hold on entry is not read or counted, and on success they
// are replaced. Too few descriptive records, nodes or runs give -1, -2 and -3.
int VdGeGeology::math_AutoPinchingOut(const AcArray<DescriptiveAdjectives>& descriptive, AcGePoint2dArray& nodes,
                                      const AcArray<ContentsList>& contents, AcGeIntArray& lineStarts,
                                      AcGeIntArray& lineEnds, int first, int second, double value)
{
    if (const int shortCount =
            geoShortCount({{descriptive.length(), 2}, {nodes.length(), 2}, {contents.length(), 2}}))
        return shortCount;
    // One node travels with each descriptive record.
    if (nodes.length() < descriptive.length())
        return kGeoNoFit;
    const int capacity = geoCapacityOf({nodes.length(), contents.length(), descriptive.length()});
    if (capacity == 0 || !vdmt::geologyRunsName(contents, nodes.length()))
        return kGeoNoFit;
    GeoEditBuffers b(capacity, nodes, contents);
    GeoInts desc(capacity, 5);
    geoLoad(desc, descriptive);
    int c1 = capacity, c2 = capacity, a = first, s = second;
    double v = value;
    // The call receives this count by address, so it starts from zero lines; the count found there
    // afterwards decides how many are stored.
    b.lines.count = 0;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure,
                                    VD_IG_R32(desc.data(), b.nodes.data(), &b.nodes.count, &c1, b.contents.data(),
                                              &b.contents.count, &a, &s, &v, b.lines.data(), &b.lines.count, &c2));
    if (code != 0)
        return code;
    return b.storeNetwork(nodes, lineStarts, lineEnds);
}

// Only the nodes need a minimum; runs and line arrays may be empty, which geoNetworkBuffers
// accepts. The extended network replaces the given one only when the code is 0 and the counts fit.
int VdGeGeology::math_ExtrapolateSection(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                         AcGeIntArray& lineStarts, AcGeIntArray& lineEnds, double left, double right,
                                         int mode)
{
    if (nodes.length() < 2)
        return -1;
    std::optional<GeoEditBuffers> buffers = geoNetworkBuffers(nodes, contents, lineStarts, lineEnds);
    if (!buffers)
        return kGeoNoFit;
    GeoEditBuffers& b = *buffers;
    const int capacity = b.capacity;
    int c1 = capacity, c2 = capacity, m = mode;
    double l = left, r = right;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure,
                                    VD_IG_H4(b.nodes.data(), &b.nodes.count, &c1, b.contents.data(), &b.contents.count,
                                             b.lines.data(), &b.lines.count, &c2, &l, &r, &m));
    if (code != 0)
        return code;
    return b.storeNetwork(nodes, lineStarts, lineEnds);
}

// Rewrites the network and returns a new `profile`; what that array holds on entry is not read.
// Extra borehole points beyond the number of runs are accepted and loaded, fewer give -7.
int VdGeGeology::math_RecalculateSectionByProfile(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                                  AcGeIntArray& lineStarts, AcGeIntArray& lineEnds,
                                                  AcGeIntArray& profile, const AcGePoint2dArray& boreholePoints,
                                                  const AcGePoint2dArray& ground, double factor)
{
    if (nodes.length() < 2)
        return -1;
    // The library reads one borehole point per run: fewer would hand it points that are not there.
    if (boreholePoints.length() < contents.length())
        return kGeoNoFit;
    // Borehole and ground points are named here so that the shared capacity covers the two buffers
    // loaded from them below.
    std::optional<GeoEditBuffers> buffers =
        geoNetworkBuffers(nodes, contents, lineStarts, lineEnds, {boreholePoints.length(), ground.length()});
    if (!buffers)
        return kGeoNoFit;
    GeoEditBuffers& b = *buffers;
    const int capacity = b.capacity;
    GeoDoubles holes(capacity, 2), groundIn(capacity, 2);
    GeoInts w1(capacity, 1), w2(capacity, 1), w3(capacity, 2), out(capacity, 1);
    geoLoad(holes, boreholePoints);
    geoLoad(groundIn, ground);
    int groundCount = groundIn.count, outCount = 0;
    int c1 = capacity, c2 = capacity, c3 = capacity, c4 = capacity, c5 = capacity, c6 = capacity;
    double f = factor;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure,
        VD_IG_H7Q(b.nodes.data(), &b.nodes.count, &c1, b.contents.data(), &b.contents.count, b.lines.data(),
                  &b.lines.count, &c2, holes.data(), groundIn.data(), &groundCount, &f, w1.data(), &c3, w2.data(), &c4,
                  w3.data(), &c5, out.data(), &outCount, &c6));
    if (code != 0)
        return code;
    // storeNetwork is not used because a third count belongs to this result. Testing all three
    // first keeps the network and the profile from being replaced separately.
    if (!geoAllSound(capacity, {b.nodes.count, b.lines.count, outCount}))
        return kGeoNoFit;
    geoStore(b.nodes, b.nodes.count, nodes);
    geoStoreLines(b.lines, b.lines.count, lineStarts, lineEnds);
    geoStore(out, outCount, profile);
    return 0;
}

// Reads the network without changing the caller's copy. A refusal by the search with status s
// gives -20 - s, so 1 becomes -21, while a status from the check that follows comes back as it is;
// exceptions give -10 and -11.
int VdGeGeology::math_GetAdmissibleMovementPolyline(const AcGePoint2dArray& nodes,
                                                    const AcArray<ContentsList>& contents,
                                                    const AcGeIntArray& lineStarts, const AcGeIntArray& lineEnds,
                                                    const AcGePoint2d& first, const AcGePoint2d& second,
                                                    AcGeIntArray& ints, int& value)
{
    if (const int shortCount =
            geoShortCount({{nodes.length(), 2}, {contents.length(), 2}, {lineStarts.length(), 2}}))
        return shortCount;
    std::optional<GeoEditBuffers> buffers = geoNetworkBuffers(nodes, contents, lineStarts, lineEnds);
    if (!buffers)
        return kGeoNoFit;
    GeoEditBuffers& b = *buffers;
    const int capacity = b.capacity;
    GeoInts out(capacity, 1);
    double x1 = first.x, y1 = first.y, x2 = second.x, y2 = second.y;
    // `value` is copied in and copied back only at the end, so it keeps its old value on every
    // failure.
    int outCount = 0, c1 = capacity, v = value;
    int code =
        VD_NATIVE_CALL(vdmt::kNativeThrew, VD_IG_R15(b.nodes.data(), &b.nodes.count, b.contents.data(),
                                                     &b.contents.count, b.lines.data(), &b.lines.count, &x1,
                                                     &y1, &x2, &y2, out.data(), &outCount, &c1, &v));
    // A path that was not found is not made good by a valid network.
    if (const int status = geoStep(code, -10, -20 - code))
        return status;
    if (const int status = b.checkStep(-11))
        return status;
    if (!geoCountSound(outCount, capacity))
        return kGeoNoFit;
    geoStore(out, outCount, ints);
    value = v;
    return 0;
}

// Splits a node and then has the resulting network checked before it is stored. Both steps return
// the library's own status, and only the exception codes tell them apart: -10 for the split, -11
// for the check.
int VdGeGeology::math_SplitNode(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                AcGeIntArray& lineStarts, AcGeIntArray& lineEnds, const AcGeIntArray& ints, int value,
                                const AcGePoint2d& point)
{
    if (const int shortCount = geoShortCount(
            {{nodes.length(), 2}, {contents.length(), 2}, {lineStarts.length(), 2}, {ints.length(), 2}}))
        return shortCount;
    std::optional<GeoEditBuffers> buffers =
        geoNetworkBuffers(nodes, contents, lineStarts, lineEnds, {ints.length()});
    if (!buffers)
        return kGeoNoFit;
    GeoEditBuffers& b = *buffers;
    const int capacity = b.capacity;
    // The list is covered by the capacity because its length was named to geoNetworkBuffers; its
    // count goes in by address but is not stored afterwards.
    GeoInts intsIn(capacity, 1);
    geoLoad(intsIn, ints);
    int c1 = capacity, c2 = capacity, v = value;
    double x = point.x, y = point.y;
    int code = VD_NATIVE_CALL(vdmt::kNativeThrew,
                              VD_IG_R16(b.nodes.data(), &b.nodes.count, &c1, b.contents.data(), &b.contents.count,
                                        b.lines.data(), &b.lines.count, &c2, intsIn.data(), &intsIn.count, &v, &x, &y));
    if (const int status = geoStep(code, -10, code))
        return status;
    if (const int status = b.checkStep(-11))
        return status;
    return b.storeNetwork(nodes, lineStarts, lineEnds);
}

namespace
{
// The polygons' buffers of a lookup or a renaming.
struct GeoPolygonBuffers
{
    // Node coordinates, the list of node numbers and the runs that cut this list into polygons.
    // The capacity is not kept here, so a holder that has to test returned counts must keep it
    // itself, as GeoRenameBuffers does.
    GeoDoubles nodes;
    GeoInts list, contents;
    GeoPolygonBuffers(int cap, const AcGePoint2dArray& n, const AcGeIntArray& l, const AcArray<ContentsList>& c)
        : nodes(cap, 2), list(cap, 1), contents(cap, 3)
    {
        geoLoad(nodes, n);
        geoLoad(list, l);
        geoLoad(contents, c);
    }
};

// The buffers of a renaming: the polygons, the section's runs and the overrides; the library
// rewrites the polygon contents list and the overrides.
struct GeoRenameBuffers : GeoPolygonBuffers
{
    int capacity;
    GeoInts runs;
    GeoOverrides overrides;
    // The base loads the polygons first, then the overrides load themselves, and the section's
    // runs follow in the body. One capacity serves them all, so the caller must have sized it for
    // each array or tested the array with geoFits.
    GeoRenameBuffers(int cap, const AcGePoint2dArray& n, const AcGeIntArray& l,
                     const AcArray<ContentsList>& c, const AcArray<ContentsList>& sectionRuns,
                     const AcGePoint2dArray& first, const AcGePoint2dArray& second, const AcGeIntArray& ints)
        : GeoPolygonBuffers(cap, n, l, c), capacity(cap), runs(cap, 3), overrides(cap, first, second, ints)
    {
        geoLoad(runs, sectionRuns);
    }
    // Whether the polygon and override counts the library wrote lie within the buffers.
    bool sound() const { return geoAllSound(capacity, {contents.count, overrides.count}); }
    void store(AcArray<ContentsList>& polygonContents, AcGePoint2dArray& first, AcGePoint2dArray& second,
               AcGeIntArray& ints) const
    {
        // The node list and the section's runs are not written back; a renaming changes the
        // polygons' run records and the overrides only.
        geoStore(contents, contents.count, polygonContents);
        overrides.store(first, second, ints);
    }
};

// Shared by both lookups so that their buffers are sized alike. Neither lookup needs room for more
// than its inputs and a list of borders.
int geoLookupCapacity(const AcGePoint2dArray& nodes, const AcGeIntArray& polygonNodes,
                      const AcArray<ContentsList>& polygonContents)
{
    return geoCapacityOf({polygonNodes.length(), polygonContents.length(), nodes.length()});
}
} // namespace

// Too few nodes, polygon entries or polygon runs give -1, -2 and -3, and a number out of range -7;
// in these cases `element` and `number` are not touched.
int VdGeGeology::math_getElementByPoint(const AcGePoint2dArray& nodes, const AcGeIntArray& polygonNodes,
                                        const AcArray<ContentsList>& polygonContents, const AcGePoint2d& point,
                                        int& element, int& number)
{
    if (const int shortCount =
            geoShortCount({{nodes.length(), 2}, {polygonNodes.length(), 1}, {polygonContents.length(), 1}}))
        return shortCount;
    const int capacity = geoLookupCapacity(nodes, polygonNodes, polygonContents);
    if (capacity == 0 || !geoPolygonsName(nodes, polygonNodes, polygonContents))
        return kGeoNoFit;
    GeoPolygonBuffers b(capacity, nodes, polygonNodes, polygonContents);
    double x = point.x, y = point.y;
    int first = 0, second = 0;
    const int code =
        VD_NATIVE_CALL(vdmt::kNativeFailure, VD_IG_IG2(b.nodes.data(), b.list.data(), b.contents.data(),
                                                       &b.contents.count, &x, &y, &first, &second));
    // Both outputs are set whatever the library's code is. They start at 0, so a call that writes
    // nothing leaves 0 in both, and the caller has to look at the returned code before using them.
    element = first;
    number = second;
    return code;
}

// Differs from the overload above in returning a list of borders. Its count checks and its -7
// tests are the same.
int VdGeGeology::math_getElementByPoint(const AcGePoint2dArray& nodes, const AcGeIntArray& polygonNodes,
                                        const AcArray<ContentsList>& polygonContents, const AcGePoint2d& point,
                                        AcGeIntArray& borders, int& element)
{
    if (const int shortCount =
            geoShortCount({{nodes.length(), 2}, {polygonNodes.length(), 1}, {polygonContents.length(), 1}}))
        return shortCount;
    const int capacity = geoLookupCapacity(nodes, polygonNodes, polygonContents);
    if (capacity == 0 || !geoPolygonsName(nodes, polygonNodes, polygonContents))
        return kGeoNoFit;
    GeoPolygonBuffers b(capacity, nodes, polygonNodes, polygonContents);
    GeoInts out(capacity, 1), work(capacity, 1);
    double x = point.x, y = point.y;
    int outCount = 0, result = 0;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure,
                                    VD_IG_IG3(b.nodes.data(), b.list.data(), b.contents.data(), &b.contents.count, &x,
                                              &y, out.data(), &outCount, work.data(), &result));
    element = result;
    // `element` has been set regardless of the code, but `borders` is replaced only for code 0
    // with a count that fits; otherwise it keeps its former entries.
    if (code == 0 && geoCountSound(outCount, capacity))
        geoStore(out, outCount, borders);
    return code;
}

// Renames the element found at a point and updates the descriptive records, the polygon runs and
// the overrides together. The five count checks give -1 to -5, the polygon arrays needing only one
// record each.
int VdGeGeology::math_RenameElementByPoint(AcArray<DescriptiveAdjectives>& descriptive, const AcGePoint2dArray& nodes,
                                           const AcArray<ContentsList>& contents, const AcGeIntArray& polygonNodes,
                                           AcArray<ContentsList>& polygonContents, const AcGePoint2d& point,
                                           int value, int& result, AcGeIntArray& resultList,
                                           AcGePoint2dArray& firstPoints, AcGePoint2dArray& secondPoints,
                                           AcGeIntArray& pointInts, int finalInt)
{
    if (const int shortCount = geoShortCount({{descriptive.length(), 2},
                                              {nodes.length(), 2},
                                              {contents.length(), 2},
                                              {polygonNodes.length(), 1},
                                              {polygonContents.length(), 1}}))
        return shortCount;
    if (!GeoOverrides::even(firstPoints, secondPoints, pointInts))
        return kGeoNoFit;
    const int capacity = geoCapacityOf({polygonContents.length(), firstPoints.length(), polygonNodes.length(),
                                        contents.length(), nodes.length(), descriptive.length()});
    if (capacity == 0 || !geoPolygonsName(nodes, polygonNodes, polygonContents) || !vdmt::geologyRunsName(contents, nodes.length()))
        return kGeoNoFit;
    GeoRenameBuffers b(capacity, nodes, polygonNodes, polygonContents, contents, firstPoints, secondPoints,
                       pointInts);
    GeoInts desc(capacity, 5), out(capacity, 1), w1(capacity, 1), w2(capacity, 1);
    geoLoad(desc, descriptive);
    double x = point.x, y = point.y;
    // `value` goes in through this copy, and the same variable is later returned as `result`, so
    // `result` shows what the library left there and is not set when the call fails.
    int v = value, outCount = 0, last = finalInt;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure,
        VD_IG_R25Q(desc.data(), b.nodes.data(), b.runs.data(), &b.runs.count, b.list.data(),
                   b.contents.data(), &b.contents.count, &x, &y, &v, out.data(), &outCount, w1.data(),
                   w2.data(), &b.overrides.count, b.overrides.pairs.data(), b.overrides.ints.data(), &last));
    if (code != 0)
        return code;
    if (!b.sound() || !geoCountSound(outCount, capacity))
        return kGeoNoFit;
    result = v;
    // The library receives no count for these records, so their number is unchanged and is taken
    // from the array. The length is evaluated as an argument before geoStore empties the array,
    // which is why the same array can supply the count and take the result.
    geoStore(desc, descriptive.length(), descriptive);
    geoStore(out, outCount, resultList);
    b.store(polygonContents, firstPoints, secondPoints, pointInts);
    return 0;
}

// The form without descriptive records and without a result list. The checks give -1 to -4 for
// nodes, runs, polygon nodes and polygon runs; `result` and the arrays are set only on success.
int VdGeGeology::math_RenameElementByPoint(const AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                           const AcGeIntArray& polygonNodes, const AcGePoint2d& point,
                                           AcArray<ContentsList>& polygonContents, int value, int& result,
                                           AcGePoint2dArray& firstPoints, AcGePoint2dArray& secondPoints,
                                           AcGeIntArray& pointInts)
{
    if (const int shortCount = geoShortCount({{nodes.length(), 2},
                                              {contents.length(), 2},
                                              {polygonNodes.length(), 1},
                                              {polygonContents.length(), 1}}))
        return shortCount;
    if (!GeoOverrides::even(firstPoints, secondPoints, pointInts))
        return kGeoNoFit;
    const int capacity = geoCapacityOf({firstPoints.length(), polygonContents.length(), polygonNodes.length(),
                                        contents.length(), nodes.length()});
    if (capacity == 0 || !geoPolygonsName(nodes, polygonNodes, polygonContents) || !vdmt::geologyRunsName(contents, nodes.length()))
        return kGeoNoFit;
    GeoRenameBuffers b(capacity, nodes, polygonNodes, polygonContents, contents, firstPoints, secondPoints,
                       pointInts);
    double x = point.x, y = point.y;
    int v = value;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure, VD_IG_R27(b.nodes.data(), b.runs.data(), &b.runs.count, b.list.data(),
                                        b.contents.data(), &b.contents.count, &x, &y, &v, &b.overrides.count,
                                        b.overrides.pairs.data(), b.overrides.ints.data()));
    // A refused renaming changes nothing.
    if (code != 0)
        return code;
    // Covers the polygon and override counts in one test, before `result` is set, so a count out
    // of range leaves `result` untouched too.
    if (!b.sound())
        return kGeoNoFit;
    result = v;
    b.store(polygonContents, firstPoints, secondPoints, pointInts);
    return 0;
}

// Renames by element number and not by position, so no point is needed. One polygon run is the
// only minimum. The section's runs are not part of the capacity sum and therefore go through
// geoFits.
int VdGeGeology::math_RenameElement(const AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                    AcGeIntArray& polygonNodes, AcArray<ContentsList>& polygonContents, int from,
                                    int to, AcGePoint2dArray& firstPoints, AcGePoint2dArray& secondPoints,
                                    AcGeIntArray& pointInts)
{
    if (polygonContents.length() < 1)
        return -1;
    if (!GeoOverrides::even(firstPoints, secondPoints, pointInts))
        return kGeoNoFit;
    const int capacity = geoCapacityOf(
        {firstPoints.length(), polygonContents.length(), polygonNodes.length(), nodes.length()});
    if (capacity == 0 || !geoFits(capacity, {contents.length()}) ||
        !geoPolygonsName(nodes, polygonNodes, polygonContents) || !vdmt::geologyRunsName(contents, nodes.length()))
        return kGeoNoFit;
    GeoRenameBuffers b(capacity, nodes, polygonNodes, polygonContents, contents, firstPoints, secondPoints,
                       pointInts);
    // `from` and `to` are passed by the addresses of this function's own parameters, so a change
    // the library makes to them does not reach the caller.
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure, VD_IG_R26(b.nodes.data(), b.runs.data(), &b.runs.count, b.list.data(),
                                        b.contents.data(), &b.contents.count, &from, &to, &b.overrides.count,
                                        b.overrides.pairs.data(), b.overrides.ints.data()));
    if (code != 0)
        return code;
    if (!b.sound())
        return kGeoNoFit;
    b.store(polygonContents, firstPoints, secondPoints, pointInts);
    return 0;
}

// Returns two lists, each with its own count and limit. -1 to -4 stand for too few nodes, runs,
// lines or description entries. Unlike math_GetAdmissibleMovementPolyline it calls no check
// afterwards and returns the library's code unshifted.
int VdGeGeology::math_getAdmissibleMovementPolyline(const AcGePoint2dArray& nodes,
                                                    const AcArray<ContentsList>& contents,
                                                    const AcGeIntArray& lineStarts, const AcGeIntArray& lineEnds,
                                                    const AcGeIntArray& description, const AcGePoint2d& point,
                                                    AcGeIntArray& path, AcGeIntArray& steps, double value, int mode)
{
    if (const int shortCount = geoShortCount({{nodes.length(), 2},
                                              {contents.length(), 2},
                                              {lineStarts.length(), 2},
                                              {description.length(), 2}}))
        return shortCount;
    std::optional<GeoEditBuffers> buffers =
        geoNetworkBuffers(nodes, contents, lineStarts, lineEnds, {description.length()});
    if (!buffers)
        return kGeoNoFit;
    GeoEditBuffers& b = *buffers;
    const int capacity = b.capacity;
    GeoInts descriptionIn(capacity, 1), first(capacity, 1), second(capacity, 1);
    geoLoad(descriptionIn, description);
    double x = point.x, y = point.y, v = value;
    int firstCount = 0, secondCount = 0, c1 = capacity, c2 = capacity, m = mode;
    // The description goes in beside the line count and has no count of its own, so its entries
    // run parallel to the lines, as in the list math_getFragmentDescription returns.
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure,
        VD_IG_R19(b.nodes.data(), &b.nodes.count, b.contents.data(), &b.contents.count, b.lines.data(),
                  descriptionIn.data(), &b.lines.count, &x, &y, &v, first.data(), &firstCount, &c1, second.data(),
                  &secondCount, &c2, &m));
    if (code != 0)
        return code;
    if (!geoAllSound(capacity, {firstCount, secondCount}))
        return kGeoNoFit;
    geoStore(first, firstCount, path);
    geoStore(second, secondCount, steps);
    return 0;
}

// Moves a node along a path and stores the network only on code 0. The checks give -1 to -5;
// `steps` needs one entry, the other arrays two.
int VdGeGeology::math_SlideNode(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                AcGeIntArray& lineStarts, AcGeIntArray& lineEnds, const AcGeIntArray& path,
                                const AcGeIntArray& steps, const AcGePoint2d& point)
{
    if (const int shortCount = geoShortCount({{nodes.length(), 2},
                                              {contents.length(), 2},
                                              {lineStarts.length(), 2},
                                              {path.length(), 2},
                                              {steps.length(), 1}}))
        return shortCount;
    std::optional<GeoEditBuffers> buffers =
        geoNetworkBuffers(nodes, contents, lineStarts, lineEnds, {path.length(), steps.length()});
    // The path names nodes (its node's own entries negative), the steps lines (0: on no line).
    if (!buffers || !vdmt::geologyListNames(path, nodes.length(), true) || !vdmt::geologyListNames(steps, lineStarts.length(), false, true))
        return kGeoNoFit;
    // Taken only after the tests above: the buffers must exist, and the two lists must name nodes
    // and lines that are there. For 20 nodes and 30 lines, a path entry of -20 and a step of 0
    // pass, while a path entry of 0 or a step of 31 gives -7.
    GeoEditBuffers& b = *buffers;
    const int capacity = b.capacity;
    GeoInts first(capacity, 1), second(capacity, 1);
    geoLoad(first, path);
    geoLoad(second, steps);
    double x = point.x, y = point.y;
    int c1 = capacity, c2 = capacity;
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure,
                                    VD_IG_R18(b.nodes.data(), &b.nodes.count, &c1, b.contents.data(),
                                              &b.contents.count, b.lines.data(), &b.lines.count, &c2, first.data(),
                                              &first.count, second.data(), &second.count, &x, &y));
    if (code != 0)
        return code;
    return b.storeNetwork(nodes, lineStarts, lineEnds);
}
