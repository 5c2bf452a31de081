/*
 * Packs surfaces, polylines and footprints into flat buffers of doubles and 1-based ints, hands
 * them to the native routines, and turns the results back into 0-based indexes, point arrays and
 * new polylines. The usual path is: refuse unusable input, choose a capacity, pack, call through
 * VD_NATIVE_CALL, check the code and the counts, then write to the caller's objects. The packing
 * helpers do no bounds checks of their own, so the capacity and soundness tests must come before
 * them. Methods that follow this path answer 1 on success and 0 when they refuse or fail.
 */
#include "VdMt3dGrade.h"

#include "VdMtSurfaceDrape.h"
#include "VdMtSurfaceMeeting.h"

#include "VdGeFace.h"
#include "VdGeSurface.h"
#include "VdNativeGuard.h"
#include "vdmtFaceChecks.h"
#include "vdmtRawBuffers.h"

#include "VdMathematicsNative.h"

#include "db/AcDbPolyline.h"
#include "db/AcDbXline.h"
#include "ge/AcGePolyline3d.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace
{
// Stands in all three coordinates of the record that addPolyline puts after a polyline, which
// keeps lines apart when several share one buffer. A real point with these three values could not
// be told from a separator.
const double kGradeSeparator = -999999.0;
const double kGradeClosedMark = -999998.0;
// Each use copies it to a local first, because the routines take the tolerance by address. The
// boundary form of vdutCreateSurfaceFromPolylines passes its caller's tolerance instead.
const double kGradeTolerance = 1e-5;

// The routines' layout descriptor: three doubles a record, x, y, z at places 1, 2, 3.
struct GradeLayout
{
    // Members rather than constants, since the routines take each of them by address.
    int size = 3, x = 1, y = 2, z = 3;
};

// A capacity in records (or entries) whose buffers of up to `factor` values an entry the
// library can count in ints; 0 when it cannot.
int gradeCapacity(long long wanted, int factor = 3)
{
    // The test is made in long long, before the narrowing cast. With factor 3 the largest capacity
    // is 2147483647 / 3 = 715827882, with factor 6 it is 357913941. Callers must treat 0 as a
    // refusal, not as an empty buffer.
    if (wanted <= 0 || wanted > INT_MAX / factor)
        return 0;
    return static_cast<int>(wanted);
}

// Number of values in a buffer of `capacity` entries of `factor` values each.
std::size_t gradeSize(int capacity, int factor)
{
    // Both operands are widened before the product, so it is not formed in int: 400000000 entries
    // of 6 values would already exceed an int.
    return static_cast<std::size_t>(capacity) * static_cast<std::size_t>(factor);
}

// Total of the fit points, used to size buffers. Null entries count as nothing, in step with the
// packers, which pass over them too.
long long gradeFitPoints(const AcArray<AcGePolyline3d*>& polylines)
{
    long long n = 0;
    for (const AcGePolyline3d* p : polylines)
        if (p)
            n += p->numFitPoints();
    return n;
}

// Record i (0-based) of a buffer of point records.
AcGePoint3d gradeRecordAt(const double* values, int i)
{
    // Widened before the multiplication by the record width; record 2 starts at value 6. The
    // caller guarantees that i lies inside the buffer.
    const double* r = values + 3 * static_cast<std::size_t>(i);
    return AcGePoint3d(r[0], r[1], r[2]);
}

// Point records appended to a buffer, counted.
struct GradeRecords
{
    // Sized once for the whole capacity and never grown, so data() stays valid while a routine
    // writes through it.
    std::vector<double> values;
    // Both the write position of add() and the count whose address goes to the routines. After a
    // call it holds what the routine left there, so it must be checked before at() is trusted with
    // it.
    int count = 0;

    explicit GradeRecords(int capacity) : values(gradeSize(capacity, 3), 0.0) {}
    // Writes at the current count without a bounds check: the capacity given to the constructor
    // has to cover every record added.
    void add(double x, double y, double z)
    {
        values[3 * static_cast<std::size_t>(count)] = x;
        values[3 * static_cast<std::size_t>(count) + 1] = y;
        values[3 * static_cast<std::size_t>(count) + 2] = z;
        ++count;
    }
    void add(const AcGePoint3d& p) { add(p.x, p.y, p.z); }
    // Takes one record for each fit point, plus one when a separator is asked for: a line of 4
    // points with separator fills 5 records. An empty polyline with separator still adds the
    // separator.
    void addPolyline(const AcGePolyline3d& p, bool separator)
    {
        for (int i = 0; i < p.numFitPoints(); ++i)
            add(p.fitPointAt(i));
        if (separator)
            add(kGradeSeparator, kGradeSeparator, kGradeSeparator);
    }
    AcGePoint3d at(int i) const { return gradeRecordAt(values.data(), i); }
};

// The surface's face indexes name its points and its links its faces (or -1).
bool gradeSurfaceIsSound(const VdGeSurface& surface)
{
    // The packed indexes are used as positions by the routines, so a corner out of range would
    // make them read outside the buffers. GradeSurface packs without looking; its users call this
    // first.
    const int points = surface.GetSurfacePoints().GetCount();
    const VdGeSurfaceFaces& faces = surface.GetSurfaceFaces();
    const int count = faces.GetCount();
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k)
            if (!vdmt::faceCornerIsSound(faces[i], k, points, count))
                return false;
    return true;
}

// A surface packed for the meeting of two surfaces: point records with room for `capacity`
// in all (the routine appends the points of the chains to the first surface's) and 1-based
// face corners; the routine reads no links. Past what is packed the buffers are left unset:
// the routine reads only the records the corners name and writes the appended ones before
// they are read, and clearing a terrain's buffers (tens of MB) would cost more than the meeting.
struct GradeMeetingSurface
{
    // Raw memory, not zeroed. Only the records and corners that pack() wrote, or that the routine
    // appended, may be read.
    vdmt::RawBuffer<double> points;
    vdmt::RawBuffer<int> corners;

    // False when a face names a point or a face that is not there (as gradeSurfaceIsSound).
    bool pack(const VdGeSurface& surface, int capacity)
    {
        const VdGeSurfacePoints& p = surface.GetSurfacePoints();
        const VdGeSurfaceFaces& f = surface.GetSurfaceFaces();
        const int pointCount = p.GetCount(), faceCount = f.GetCount();
        // Never smaller than the surface's own points. The first surface asks for spare room
        // because the routine appends to it; the second is packed with just its point count.
        points = vdmt::rawBuffer<double>(gradeSize(std::max(capacity, pointCount), 3));
        corners = vdmt::rawBuffer<int>(gradeSize(faceCount, 3));
        for (int i = 0; i < faceCount; ++i)
            for (int k = 0; k < 3; ++k)
            {
                // Checked in the same walk that copies the corners, and before the points are
                // copied, so an unsound surface is turned down early. After false the buffers are
                // only partly filled and must not be used.
                if (!vdmt::faceCornerIsSound(f[i], k, pointCount, faceCount))
                    return false;
                // Shifted to the routine's 1-based numbering: corners 0, 4, 7 are stored as 1, 5,
                // 8.
                corners[3 * static_cast<std::size_t>(i) + k] = f[i].GetIndex(k) + 1;
            }
        double* r = points.get();
        for (int i = 0; i < pointCount; ++i, r += 3)
        {
            const VdGePoint3d& q = p[i];
            r[0] = q.x();
            r[1] = q.y();
            r[2] = q.z();
        }
        return true;
    }
};

// The packed surface: point records, 1-based face indexes and links (zeros beyond the faces).
struct GradeSurface
{
    // Needs a capacity of at least the surface's point count, and at least its face count for the
    // two index buffers; nothing is checked while packing.
    GradeRecords points;
    std::vector<int> indexes, links;
    int faceCount = 0;

    GradeSurface(const VdGeSurface& surface, int capacity)
        : points(capacity), indexes(gradeSize(capacity, 3), 0), links(gradeSize(capacity, 3), 0)
    {
        const VdGeSurfacePoints& p = surface.GetSurfacePoints();
        for (int i = 0; i < p.GetCount(); ++i)
            points.add(p[i].x(), p[i].y(), p[i].z());
        const VdGeSurfaceFaces& f = surface.GetSurfaceFaces();
        faceCount = f.GetCount();
        for (int i = 0; i < faceCount; ++i)
            for (int k = 0; k < 3; ++k)
            {
                // The shift by one also turns a missing neighbour from -1 into 0, which is how the
                // routines' links are read back in gradeFillSurface: link -1 becomes 0, link 6
                // becomes 7.
                indexes[3 * static_cast<std::size_t>(i) + k] = f[i].GetIndex(k) + 1;
                links[3 * static_cast<std::size_t>(i) + k] = f[i].GetLink(k) + 1;
            }
    }
};

// The surface's point and face parts replaced by the routine's results.
void gradeFillSurface(VdGeSurface& surface, const GradeRecords& points, const std::vector<int>& indexes,
                      const std::vector<int>& links, int faceCount)
{
    // Expects results that gradeResultIsSound has accepted, because the old content is dropped at
    // once and nothing is checked here.
    VdGeSurfacePoints& p = surface.GetSurfacePoints();
    p.RemoveAll();
    p.SetSize(points.count);
    for (int i = 0; i < points.count; ++i)
    {
        const AcGePoint3d q = points.at(i);
        p.SetAt(i, VdGePoint3d(q.x, q.y, q.z));
    }
    VdGeSurfaceFaces& f = surface.GetSurfaceFaces();
    // Taken before the faces are removed, then given back to each new face below, so that the
    // faces stay tied to the surface that holds them.
    VdGeSurface* owner = f.GetOwnerSurface();
    f.RemoveAll();
    f.SetSize(faceCount);
    for (int i = 0; i < faceCount; ++i)
    {
        const std::size_t o = 3 * static_cast<std::size_t>(i);
        // Back to 0-based numbering: corners 5, 2, 9 become 4, 1, 8, and a link of 0 becomes -1,
        // no neighbour.
        f[i].Set(indexes[o] - 1, indexes[o + 1] - 1, indexes[o + 2] - 1, links[o] - 1, links[o + 1] - 1,
                 links[o + 2] - 1);
        f[i].SetOwnerSurface(owner);
    }
}

// The routine's points and faces fit what the caller's surface can take.
bool gradeResultIsSound(int pointCount, int pointCapacity, const std::vector<int>& indexes,
                        const std::vector<int>& links, int faceCount, int faceCapacity)
{
    // The counts are tested before the loop, since faceCount sets how far the index buffers are
    // read.
    if (pointCount < 0 || pointCount > pointCapacity || faceCount < 0 || faceCount > faceCapacity)
        return false;
    // Corners run from 1 to pointCount, links from 0 to faceCount, where 0 means no neighbour.
    // With 10 points and 12 faces a corner of 0 or 11 is refused, while a link of 0 or 12 passes.
    for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(faceCount); ++i)
        if (indexes[i] < 1 || indexes[i] > pointCount || links[i] < 0 || links[i] > faceCount)
            return false;
    return true;
}

// Chains of 1-based records, each ended by an entry of 0 or less: those of two points or more
// become new polylines appended to `result`.
void gradeDecodeChains(const int* chain, int count, const double* points, int pointCount,
                       AcArray<AcGePolyline3d*>& result)
{
    // Collects the chain being read. For the entries 1, 2, 3, 0, 4, 0, 5, 6 the result gains two
    // polylines, of points 1-2-3 and 5-6; the lone point 4 is dropped.
    AcGePoint3dArray run;
    auto flush = [&]()
    {
        // The polyline is allocated here and only its pointer goes into `result`; nothing in this
        // code frees it, so releasing it falls to whoever holds the array.
        if (run.length() >= 2)
            result.append(new AcGePolyline3d(run));
        run.setLogicalLength(0);
    };
    for (int i = 0; i < count; ++i)
    {
        // An entry above pointCount is passed over without ending the run, so its neighbours are
        // joined directly.
        const int entry = chain[static_cast<std::size_t>(i)];
        if (entry <= 0)
            flush();
        else if (entry <= pointCount)
            run.append(gradeRecordAt(points, entry - 1));
    }
    // Closes a last chain that has no end entry after it; after an end entry the run is empty and
    // this does nothing.
    flush();
}

// ---- Surfaces from polylines ------------------------------------------------------------------

// The call shared by the two list forms: buffers a, b, c filled by `pack`.
template <class Pack>
int gradeBetween(const AcArray<AcGePolyline3d*>& polylines, VdGeSurface& surface, Pack&& pack)
{
    // Ten records for each fit point and 2000 more: two lines of 50 points give 10 * 100 + 2000 =
    // 3000 records. The margin has to hold the separators as well as the routine's results.
    const int capacity = gradeCapacity(10 * gradeFitPoints(polylines) + 2000);
    if (capacity == 0)
        return 0;
    // Each input buffer gets the full capacity, because `pack` decides how the lines are shared
    // out and one buffer may receive nearly all of them.
    GradeRecords a(capacity), b(capacity), c(capacity), out(capacity);
    std::vector<int> indexes(gradeSize(capacity, 3), 0), links(gradeSize(capacity, 3), 0);
    // Room the routine needs for its lists. They are not read after the call; the surface is built
    // from `out`, `indexes` and `links` alone.
    std::vector<std::vector<int>> lists(5, std::vector<int>(static_cast<std::size_t>(capacity), 0));
    int counts[5] = {0, 0, 0, 0, 0};
    std::vector<int> last(static_cast<std::size_t>(capacity), 0);
    pack(a, b, c);
    GradeLayout layout;
    double tolerance = kGradeTolerance;
    // `cap` is a copy because the routine takes addresses; the checks after the call compare with
    // the const `capacity`, which the call cannot change.
    int faceCount = 0, cap = capacity;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeThrew,
        VD_J_TRS4T(a.values.data(), &a.count, b.values.data(), &b.count, c.values.data(), &c.count, &tolerance,
                   out.values.data(), &layout.size, &layout.x, &layout.y, &layout.z, &out.count, &cap,
                   lists[0].data(), &counts[0], &cap, lists[1].data(), &counts[1], &cap, lists[2].data(),
                   &counts[2], &cap, indexes.data(), links.data(), &faceCount, &cap, lists[3].data(), &counts[3],
                   &cap, last.data()));
    // A result that did not fit (-5) is a failure as any other; so is a success without faces.
    if (code != 0 || faceCount <= 0 || !gradeResultIsSound(out.count, capacity, indexes, links, faceCount, capacity))
        return 0;
    // Reached only with checked results, so a failed call leaves the caller's surface as it was.
    gradeFillSurface(surface, out, indexes, links, faceCount);
    return 1;
}

// ---- Grades from a footprint ------------------------------------------------------------------

// The buffers of one polygon group.
struct GradeGroup
{
    // `pairs` holds two 1-based places for each polygon, its first and last entry in `stream`;
    // `stream` holds 1-based point numbers, and `flags` runs parallel to it. `list` stays empty
    // when the group is made without lists.
    std::vector<int> pairs, stream, list;
    std::vector<char> flags;
    int pairCount = 0, streamCount = 0, listCount = 0;

    GradeGroup(int capacity, bool withList)
        : pairs(gradeSize(capacity, 2), 0), stream(static_cast<std::size_t>(capacity), 0),
          list(withList ? static_cast<std::size_t>(capacity) : 0, 0), flags(static_cast<std::size_t>(capacity), 0)
    {
    }

    // The polygons of the group, as the caller receives them.
    bool decode(int capacity, int pointCount, AcArray<GradePolygonData>& out) const
    {
        // Tested before `out` is cleared, so a bad count leaves `out` unchanged.
        if (pairCount < 0 || pairCount > capacity || streamCount < 0 || streamCount > capacity)
            return false;
        out.setLogicalLength(0);
        for (int j = 0; j < pairCount; ++j)
        {
            GradePolygonData polygon;
            // Numbered by place in the pair list, counting polygons that end up without points, so
            // the numbers have no gaps.
            polygon.number = j + 1;
            // Both places become 0-based and stay inclusive: the pair (1, 4) gives first 0 and
            // last 3, four entries of the stream.
            polygon.first = pairs[2 * static_cast<std::size_t>(j)] - 1;
            polygon.last = pairs[2 * static_cast<std::size_t>(j) + 1] - 1;
            // A range of fewer than two entries, or one that starts before the stream, still
            // yields a polygon, but one without point indexes or flags.
            if (polygon.first >= 0 && polygon.first < polygon.last)
            {
                AcGeIntArray indexes, signs;
                // Keeps a last place beyond the buffer from being read. Entries the routine did
                // not write are still 0, become -1 below and are skipped.
                const int end = std::min(polygon.last, capacity - 1);
                for (int pos = polygon.first; pos <= end; ++pos)
                {
                    const int q = stream[static_cast<std::size_t>(pos)] - 1;
                    if (q >= 0 && q < pointCount)
                    {
                        indexes.append(q);
                        // Going through signed char gives the same sign on every platform,
                        // whatever plain char is: the byte 0xFF arrives as -1, not 255. The flag
                        // is appended only together with its index, so both arrays keep equal
                        // length.
                        signs.append(static_cast<int>(static_cast<signed char>(flags[static_cast<std::size_t>(pos)])));
                    }
                }
                // Point numbers out of range were dropped above, so the polygon is measured again
                // by what is left.
                if (indexes.length() >= 2)
                {
                    polygon.pointIndexes = indexes;
                    polygon.flags = signs;
                }
            }
            out.append(polygon);
        }
        return true;
    }
};

// The footprint as the routines take it: six doubles for each entry in one buffer and one flag
// byte in another, at the same place. The capacity must be at least the footprint's length.
struct GradeFootprint
{
    std::vector<double> values;
    std::vector<char> flags;
    GradeFootprint(const AcArray<FootprintData>& footprint, int capacity)
        : values(gradeSize(capacity, 6), 0.0), flags(static_cast<std::size_t>(capacity), 0)
    {
        for (int i = 0; i < footprint.length(); ++i)
        {
            std::copy(footprint[i].values, footprint[i].values + 6, values.begin() + 6 * static_cast<std::ptrdiff_t>(i));
            flags[static_cast<std::size_t>(i)] = footprint[i].flag;
        }
    }
};

// Everything the two grade routines write: points, topology as parallel values and indexes, and
// two polygon groups. The buffers are preset to zero, and no caller's array is touched until
// deliver() has accepted the counts.
struct GradeResult
{
    GradeRecords points;
    std::vector<double> topologyValues;
    std::vector<int> topologyIndexes;
    int topologyCount = 0;
    GradeGroup first, second;

    GradeResult(int capacity, bool withLists)
        : points(capacity), topologyValues(static_cast<std::size_t>(capacity), 0.0),
          topologyIndexes(static_cast<std::size_t>(capacity), 0), first(capacity, withLists),
          second(capacity, withLists)
    {
    }

    // Writes the points, the topology and both groups' polygons; false (nothing written) when
    // a count the routine left does not fit its buffer.
    bool deliver(int capacity, AcGePoint3dArray& points_, AcArray<FootprintTopology>& topology,
                 AcArray<GradePolygonData>& firstPolygons, AcArray<GradePolygonData>& secondPolygons) const
    {
        if (points.count < 0 || points.count > capacity || topologyCount < 0 || topologyCount > capacity)
            return false;
        // Both groups are decoded into locals first, so that a failure in the second does not
        // leave the caller with a new first group and old points.
        AcArray<GradePolygonData> a, b;
        if (!first.decode(capacity, points.count, a) || !second.decode(capacity, points.count, b))
            return false;
        points_.setLogicalLength(0);
        for (int i = 0; i < points.count; ++i)
            points_.append(points.at(i));
        topology.setLogicalLength(0);
        // Entries at the same place of the two buffers make one topology record. The index is
        // passed on as the routine gave it, with no shift to 0-based.
        for (int i = 0; i < topologyCount; ++i)
            topology.append(FootprintTopology{topologyIndexes[static_cast<std::size_t>(i)],
                                              topologyValues[static_cast<std::size_t>(i)]});
        firstPolygons = a;
        secondPolygons = b;
        return true;
    }
};

// Copies the group's list unchanged, without the shift to 0-based that decode() makes. It trusts
// listCount, so the caller has to check it against the capacity first.
void gradeCopyList(const GradeGroup& group, AcGeIntArray& out)
{
    out.setLogicalLength(0);
    for (int i = 0; i < group.listCount; ++i)
        out.append(group.list[static_cast<std::size_t>(i)]);
}
} // namespace

// ---- Surfaces from polylines --------------------------------------------------------------------

int VdMt3dGrade::vdutCreateSurfaceFromPolylines(const AcArray<AcGePolyline3d*>& polylines, VdGeSurface& surface,
                                                int first, int second)
{
    // A surface needs at least two lines: the one at `first` goes to the first buffer, the one at
    // `second` to the second, the rest to the third.
    const int n = polylines.length();
    if (n < 2)
        return 0;
    first = first == -1 ? 0 : first;
    second = second == -1 ? n - 1 : second;
    if (first < 0 || first >= n || second < 0 || second >= n)
        return 0;
    return gradeBetween(polylines, surface,
                        [&](GradeRecords& a, GradeRecords& b, GradeRecords& c)
                        {
                            if (polylines[first])
                                a.addPolyline(*polylines[first], true);
                            if (polylines[second])
                                b.addPolyline(*polylines[second], true);
                            for (int i = 0; i < n; ++i)
                                if (i != first && i != second && polylines[i])
                                    c.addPolyline(*polylines[i], true);
                        });
}

int VdMt3dGrade::vdutCreateSurfaceFromPolylines(const AcArray<AcGePolyline3d*>& polylines, VdGeSurface& surface,
                                                const AcGeIntArray& secondGroup, int first)
{
    const int n = polylines.length();
    if (n < 2)
        return 0;
    first = first == -1 ? 0 : first;
    if (first < 0 || first >= n)
        return 0;
    // A mark for each line makes repeated numbers in the group harmless, since the line is still
    // packed once. One number out of range refuses the whole call.
    std::vector<char> inGroup(static_cast<std::size_t>(n), 0);
    for (const int i : secondGroup)
    {
        if (i < 0 || i >= n)
            return 0;
        inGroup[static_cast<std::size_t>(i)] = 1;
    }
    return gradeBetween(polylines, surface,
                        [&](GradeRecords& a, GradeRecords& b, GradeRecords& c)
                        {
                            if (polylines[first])
                                a.addPolyline(*polylines[first], true);
                            // `first` is left out even when the group names it, so that line is
                            // packed only into a.
                            for (int i = 0; i < n; ++i)
                                if (i != first && polylines[i])
                                    (inGroup[static_cast<std::size_t>(i)] ? b : c).addPolyline(*polylines[i], true);
                        });
}

// Builds a surface from lines inside one boundary and also returns outlines, decoded from the
// chain list the routine leaves. `surface` and `outlines` change only on success; the pointers
// `outlines` held before are dropped from the array, not deleted.
int VdMt3dGrade::vdutCreateSurfaceFromPolylines(const AcGePolyline3d* boundary,
                                                const AcArray<AcGePolyline3d*>& lines, VdGeSurface& surface,
                                                AcArray<AcGePolyline3d*>& outlines, double tolerance)
{
    if (lines.length() == 0 || !boundary || boundary->numFitPoints() < 2)
        return 0;
    const int capacity = gradeCapacity(10 * (boundary->numFitPoints() + gradeFitPoints(lines)) + 2000);
    if (capacity == 0)
        return 0;
    GradeRecords edge(capacity), lineBuffer(capacity), out(capacity);
    // The boundary is a single line in a buffer of its own, so it needs no separator; the inner
    // lines share one buffer and each gets one.
    edge.addPolyline(*boundary, false);
    for (const AcGePolyline3d* line : lines)
        if (line)
            lineBuffer.addPolyline(*line, true);
    std::vector<int> indexes(gradeSize(capacity, 3), 0), links(gradeSize(capacity, 3), 0);
    std::vector<int> chain(static_cast<std::size_t>(capacity), 0), list1(chain.size(), 0), list2(chain.size(), 0),
        last(chain.size(), 0);
    int count1 = 0, count2 = 0, faceCount = 0, chainCount = 0, cap = capacity;
    GradeLayout layout;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeThrew,
        VD_J_TRS5T(edge.values.data(), &edge.count, lineBuffer.values.data(), &lineBuffer.count, &tolerance,
                   out.values.data(), &layout.size, &layout.x, &layout.y, &layout.z, &out.count, &cap, list1.data(),
                   &count1, &cap, list2.data(), &count2, &cap, indexes.data(), links.data(), &faceCount, &cap,
                   chain.data(), &chainCount, &cap, last.data()));
    // A result that did not fit (-5) is a failure as any other; so is a success without faces.
    if (code != 0 || faceCount <= 0 || chainCount < 0 || chainCount > capacity ||
        !gradeResultIsSound(out.count, capacity, indexes, links, faceCount, capacity))
        return 0;
    gradeFillSurface(surface, out, indexes, links, faceCount);
    outlines.setLogicalLength(0);
    // Chain entries name records of `out`, the new surface's points, not those of the input lines.
    gradeDecodeChains(chain.data(), chainCount, out.values.data(), out.count, outlines);
    return 1;
}

// ---- Grades from a footprint ----------------------------------------------------------------------

int VdMt3dGrade::math_CreateGradeSurface(const VdGeSurface& surface, const AcArray<FootprintData>& footprint,
                                         AcGePoint3dArray& points, AcArray<FootprintTopology>& topology,
                                         AcArray<GradePolygonData>& firstPolygons, AcGeIntArray& firstList,
                                         AcArray<GradePolygonData>& secondPolygons, AcGeIntArray& secondList)
{
    // An unsound surface is refused before packing, because GradeSurface copies its indexes
    // without a check.
    const int m = surface.GetSurfaceFaces().GetCount();
    if (m <= 0 || !gradeSurfaceIsSound(surface))
        return 0;
    const int n = surface.GetSurfacePoints().GetCount();
    const int k = footprint.length();
    // Room for faces, points and footprint together: 200 faces, 120 points and 30 footprint
    // entries give 10 * 350 + 2000 = 5500. The factor is 6 because the widest records here are the
    // footprint's six doubles.
    const int capacity = gradeCapacity(10LL * (static_cast<long long>(m) + n + k) + 2000, 6);
    if (capacity == 0)
        return 0;
    GradeSurface packed(surface, capacity);
    // Used for the check that follows and not handed on: the surface must yield at least two
    // boundary entries before the grade routine is run.
    std::vector<int> boundary(static_cast<std::size_t>(capacity), 0), work(gradeSize(capacity, 2), 0);
    int boundaryCount = 0, cap = capacity, faceCount = packed.faceCount;
    int code = VD_NATIVE_CALL(vdmt::kNativeThrew, VD_J_LIMMI(packed.indexes.data(), packed.links.data(), &faceCount,
                                                boundary.data(), &boundaryCount, &cap, work.data()));
    if (code != 0 || boundaryCount < 2)
        return 0;
    GradeFootprint fp(footprint, capacity);
    GradeResult r(capacity, true);
    GradeLayout layout;
    // Fresh ints for the counts, since the routine takes their addresses.
    int footprintCount = k, pointCount = packed.points.count;
    code = VD_NATIVE_CALL(
        vdmt::kNativeThrew,
        VD_JS_D02W(r.points.values.data(), &r.points.count, &cap, fp.values.data(), &footprintCount,
                   fp.flags.data(), r.topologyValues.data(), r.topologyIndexes.data(), &r.topologyCount,
                   r.first.pairs.data(), &r.first.pairCount, &cap, r.first.stream.data(), &r.first.streamCount,
                   &cap, r.first.flags.data(), r.first.list.data(), &r.first.listCount, &cap,
                   r.second.pairs.data(), &r.second.pairCount, &cap, r.second.stream.data(),
                   &r.second.streamCount, &cap, r.second.flags.data(), r.second.list.data(), &r.second.listCount,
                   &cap, packed.points.values.data(), &layout.size, &layout.x, &layout.y, &layout.z, &pointCount,
                   packed.indexes.data(), packed.links.data(), &faceCount));
    // The list counts are checked here because deliver() looks only at points, topology and
    // polygons, while gradeCopyList reads as many entries as it is told. Testing them before
    // deliver() keeps all six outputs unchanged on failure.
    if (code != 0 || r.first.listCount < 0 || r.first.listCount > capacity || r.second.listCount < 0 ||
        r.second.listCount > capacity)
        return 0;
    if (!r.deliver(capacity, points, topology, firstPolygons, secondPolygons))
        return 0;
    gradeCopyList(r.first, firstList);
    gradeCopyList(r.second, secondList);
    return 1;
}

// The form without a surface: the two values take the place of the packed surface. The groups are
// made without lists, as this routine returns none.
int VdMt3dGrade::math_CreateGradeElevation(const AcArray<FootprintData>& footprint, double firstValue,
                                           double secondValue, AcGePoint3dArray& points,
                                           AcArray<FootprintTopology>& topology,
                                           AcArray<GradePolygonData>& firstPolygons,
                                           AcArray<GradePolygonData>& secondPolygons)
{
    const int k = footprint.length();
    if (k < 2)
        return 0;
    // Two footprint entries, the fewest accepted, give 10 * 2 + 2000 = 2020 records.
    const int capacity = gradeCapacity(10LL * k + 2000, 6);
    if (capacity == 0)
        return 0;
    GradeFootprint fp(footprint, capacity);
    GradeResult r(capacity, false);
    int footprintCount = k, cap = capacity;
    // The routine takes secondValue ahead of firstValue. Both are passed as addresses of doubles,
    // so the compiler would not notice if they were exchanged.
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeThrew,
        VD_JS_D03W(r.points.values.data(), &r.points.count, &cap, fp.values.data(), &footprintCount,
                   fp.flags.data(), r.topologyValues.data(), r.topologyIndexes.data(), &r.topologyCount,
                   r.first.pairs.data(), &r.first.pairCount, &cap, r.first.stream.data(), &r.first.streamCount,
                   &cap, r.first.flags.data(), r.second.pairs.data(), &r.second.pairCount, &cap,
                   r.second.stream.data(), &r.second.streamCount, &cap, r.second.flags.data(), &secondValue,
                   &firstValue));
    if (code != 0)
        return 0;
    return r.deliver(capacity, points, topology, firstPolygons, secondPolygons) ? 1 : 0;
}

// ---- Elevation crossings ----------------------------------------------------------------------------

int VdMt3dGrade::math_intersectElevation(const AcGePoint3dArray& firstChain, const AcGePoint3dArray& secondChain,
                                         AcGePoint2dArray& firstPoints, AcGePoint2dArray& secondPoints,
                                         AcGeDoubleArray& values)
{
    // Copies of the lengths, because the routine takes the counts by address. A chain of fewer
    // than two points has no segment to cross.
    int na = firstChain.length(), nb = secondChain.length();
    if (na < 2 || nb < 2)
        return 0;
    // Chains of 10 and 20 points give 3 * 30 + 1000 = 1090 crossings. The factor is 5 because each
    // crossing is a record of five doubles.
    const int capacity = gradeCapacity(3LL * (static_cast<long long>(na) + nb) + 1000, 5);
    if (capacity == 0)
        return 0;
    GradeRecords a(capacity), b(capacity);
    for (const AcGePoint3d& p : firstChain)
        a.add(p);
    for (const AcGePoint3d& p : secondChain)
        b.add(p);
    std::vector<double> crossings(gradeSize(capacity, 5), 0.0);
    int count = 0, cap = capacity;
    const int code = VD_NATIVE_CALL(vdmt::kNativeThrew, VD_IG_PR1(a.values.data(), &na, b.values.data(), &nb,
                                                                  crossings.data(), &count, &cap));
    if (code != 0 || count < 0 || count > capacity)
        return 0;
    // Results are appended without clearing, so the three arrays stay parallel only if they had
    // equal lengths before. No crossings at all is still a success, answered by 1 with nothing
    // added.
    for (int i = 0; i < count; ++i)
    {
        // A crossing record is the value, then x and y on the first chain, then x and y on the
        // second: the order math_getPolygonWithSection packs again.
        const double* r = crossings.data() + 5 * static_cast<std::size_t>(i);
        values.append(r[0]);
        firstPoints.append(AcGePoint2d(r[1], r[2]));
        secondPoints.append(AcGePoint2d(r[3], r[4]));
    }
    return 1;
}

// Takes the crossings in the form math_intersectElevation returns them, and replaces `joint` with
// the routine's points. `joint` is input and output, but it and the four lists are written only
// after the call has been accepted.
int VdMt3dGrade::math_getPolygonWithSection(AcGePoint3dArray& joint, const AcGePoint3dArray& firstChain,
                                            const AcGePoint3dArray& secondChain,
                                            const AcGePoint2dArray& firstPoints,
                                            const AcGePoint2dArray& secondPoints, const AcGeDoubleArray& values,
                                            AcGeIntArray& firstList, AcGeIntArray& secondList,
                                            AcGeIntArray& thirdList, AcGeIntArray& fourthList)
{
    int nj = joint.length(), na = firstChain.length(), nb = secondChain.length(), nv = values.length();
    // Unlike math_intersectElevation, this refuses an empty set of crossings. The two point arrays
    // may be longer than `values`; entries past nv are ignored.
    if (nj < 2 || na < 2 || nb < 2 || nv == 0 || firstPoints.length() < nv || secondPoints.length() < nv)
        return 0;
    const int capacity =
        gradeCapacity(3LL * (static_cast<long long>(nv) + nb + na + nj) + 1000, 5);
    if (capacity == 0)
        return 0;
    // Only `j` is passed with a capacity, as the routine may change its count; `a` and `b` are
    // plain input, passed with their original lengths.
    GradeRecords j(capacity), a(capacity), b(capacity);
    for (const AcGePoint3d& p : joint)
        j.add(p);
    for (const AcGePoint3d& p : firstChain)
        a.add(p);
    for (const AcGePoint3d& p : secondChain)
        b.add(p);
    std::vector<double> crossings(gradeSize(capacity, 5), 0.0);
    for (int i = 0; i < nv; ++i)
    {
        double* r = crossings.data() + 5 * static_cast<std::size_t>(i);
        r[0] = values[i];
        r[1] = firstPoints[i].x;
        r[2] = firstPoints[i].y;
        r[3] = secondPoints[i].x;
        r[4] = secondPoints[i].y;
    }
    std::vector<int> list1(static_cast<std::size_t>(capacity), 0), list2(list1.size(), 0),
        pairs(gradeSize(capacity, 2), 0);
    int count1 = 0, count2 = 0, pairCount = 0, cap = capacity;
    GradeLayout layout;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeThrew,
        VD_IG_PR2(j.values.data(), &layout.size, &layout.x, &layout.y, &layout.z, &j.count, &cap, a.values.data(),
                  &na, b.values.data(), &nb, crossings.data(), &nv, list1.data(), &count1, &cap, list2.data(),
                  &count2, &cap, pairs.data(), &pairCount, &cap));
    // All four counts are tested before any output is cleared, since each one sets how far a
    // buffer is read below.
    if (code != 0 || j.count < 0 || j.count > capacity || count1 < 0 || count1 > capacity || count2 < 0 ||
        count2 > capacity || pairCount < 0 || pairCount > capacity)
        return 0;
    joint.setLogicalLength(0);
    for (int i = 0; i < j.count; ++i)
        joint.append(j.at(i));
    firstList.setLogicalLength(0);
    // The first two lists keep the routine's own numbers, while the pairs below are shifted to
    // 0-based.
    for (int i = 0; i < count1; ++i)
        firstList.append(list1[static_cast<std::size_t>(i)]);
    secondList.setLogicalLength(0);
    for (int i = 0; i < count2; ++i)
        secondList.append(list2[static_cast<std::size_t>(i)]);
    thirdList.setLogicalLength(0);
    fourthList.setLogicalLength(0);
    for (int i = 0; i < pairCount; ++i)
    {
        // Each pair is split over the two lists, so entry i of both belongs together: the pair (1,
        // 4) adds 0 to the third list and 3 to the fourth.
        thirdList.append(pairs[2 * static_cast<std::size_t>(i)] - 1);
        fourthList.append(pairs[2 * static_cast<std::size_t>(i) + 1] - 1);
    }
    return 1;
}

// ---- Surface intersections, boundaries, clean-up --------------------------------------------------

namespace
{
// The capacity of the first buffer of a meeting of two surfaces (records, and entries of the
// chain list); 0 when the surfaces cannot meet (too few points or faces) or their buffers would
// not fit the library's counts.
int gradeMeetingCapacity(const VdGeSurface& first, const VdGeSurface& second)
{
    // A surface of two points or fewer has no triangle, so there is nothing to intersect.
    const int pa = first.GetSurfacePoints().GetCount(), pb = second.GetSurfacePoints().GetCount();
    const int fa = first.GetSurfaceFaces().GetCount(), fb = second.GetSurfaceFaces().GetCount();
    if (!(pa > 2 && pb > 2 && fa > 0 && fb > 0))
        return 0;
    // Surfaces of 1000 and 500 points give 3 * 1500 + 6000 = 10500 records, which must hold the
    // first surface's points and those appended for the chains.
    const int pointCapacity = gradeCapacity(3LL * (static_cast<long long>(pa) + pb) + 6000);
    const int faceCapacity = gradeCapacity(3LL * (static_cast<long long>(fa) + fb) + 6000);
    // The face capacity is only tested, not returned: the corner buffers are sized by the real
    // face counts.
    if (pointCapacity == 0 || faceCapacity == 0 || faceCapacity > INT_MAX / 6)
        return 0;
    return pointCapacity;
}

// The meeting of the first surface's `pa` points (with room for `capacity` records) and the
// triangles `corners` lists with the packed second surface: its lines appended to `result`.
int gradeMeet(double* points, int pa, int capacity, int* corners, int faceCount, GradeMeetingSurface& second,
              int secondFaceCount, AcArray<AcGePolyline3d*>& result)
{
    // The chain list holds at most as many entries as the first buffer has records; what the
    // routine writes is read back, nothing past it. Its work array is neither read nor written.
    const vdmt::RawBuffer<int> chain = vdmt::rawBuffer<int>(static_cast<std::size_t>(capacity));
    // One layout serves both surfaces, as both are packed three doubles a record.
    GradeLayout layout;
    int count = 0, pointCount = pa, cap = capacity, faceCountA = faceCount, faceCountB = secondFaceCount;
    double tolerance = kGradeTolerance;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeThrew,
        VD_J_CRTR4(points, &layout.size, &layout.x, &layout.y, &layout.z, &pointCount, &cap, corners, &faceCountA,
                   second.points.get(), &layout.size, &layout.x, &layout.y, &layout.z, second.corners.get(),
                   &faceCountB, chain.get(), &count, &cap, nullptr, &tolerance));
    // The routine adds to the first surface's points, so a count below `pa` is as wrong as one
    // above the capacity.
    if (code != 0 || pointCount < pa || pointCount > capacity || count < 0 || count > capacity)
        return 0;
    // Decoded with the enlarged pointCount, because the chains may name the records appended after
    // the first `pa`.
    gradeDecodeChains(chain.get(), count, points, pointCount, result);
    return 1;
}
} // namespace

// Intersects two surfaces, packing both for this one call. `result` is emptied first, even when
// the call then fails; polylines it held are not deleted.
int VdMt3dGrade::vdutSurfaceIntersectWithSurface(const VdGeSurface& first, const VdGeSurface& second,
                                                 AcArray<AcGePolyline3d*>& result)
{
    result.setLogicalLength(0);
    const int capacity = gradeMeetingCapacity(first, second);
    if (capacity == 0)
        return 0;
    // The second surface gets no spare room, since the routine appends only to the first.
    const int pb = second.GetSurfacePoints().GetCount();
    GradeMeetingSurface a, b;
    if (!a.pack(first, capacity) || !b.pack(second, pb))
        return 0;
    return gradeMeet(a.points.get(), first.GetSurfacePoints().GetCount(), capacity, a.corners.get(),
                     first.GetSurfaceFaces().GetCount(), b, second.GetSurfaceFaces().GetCount(), result);
}

// As the form above, but the first surface is packed in the caller's `kept`, which is also asked
// for the triangles near the second surface. `kept` has to outlive the call, and the routine
// writes into its point buffer.
int VdMt3dGrade::vdutSurfaceIntersectWithSurface(const VdGeSurface& first, const VdGeSurface& second,
                                                 AcArray<AcGePolyline3d*>& result, VdMtSurfaceMeeting& kept)
{
    result.setLogicalLength(0);
    const int capacity = gradeMeetingCapacity(first, second);
    if (capacity == 0)
        return 0;
    const int pb = second.GetSurfacePoints().GetCount(), fb = second.GetSurfaceFaces().GetCount();
    GradeMeetingSurface b;
    if (!kept.pack(first, capacity) || !b.pack(second, pb))
        return 0;
    // The first surface's triangles near the second's, in their order: the routine passes over
    // the others. Taken only while they are not fewer than the second's triangles, so that the
    // routine walks the first surface as it does with all of its triangles.
    std::vector<int> nearby;
    kept.near(b.points.get(), b.corners.get(), fb, nearby);
    // `nearby` holds three corners a triangle. With fb = 100, a list of 360 corners is 120
    // triangles and is used; one of 180 corners is 60 triangles, and all of the first surface's
    // triangles are passed instead.
    if (nearby.size() / 3 >= static_cast<std::size_t>(fb))
        return gradeMeet(kept.points(), kept.pointCount(), capacity, nearby.data(),
                         static_cast<int>(nearby.size() / 3), b, fb, result);
    return gradeMeet(kept.points(), kept.pointCount(), capacity, kept.corners(), kept.faceCount(), b, fb, result);
}

// Returns the stretches of the polyline that lie on the surface. `result` is emptied before the
// surface is checked, so a refused surface leaves it empty.
int VdMt3dGrade::vdutSurfaceIntersectWithPolyline(const VdGeSurface& surface, const AcGePolyline3d& polyline,
                                                  int /*stream*/, AcArray<AcGePolyline3d*>& result)
{
    result.setLogicalLength(0);
    const int p = surface.GetSurfacePoints().GetCount(), f = surface.GetSurfaceFaces().GetCount();
    if (p <= 2 || f <= 0 || !gradeSurfaceIsSound(surface))
        return 0;
    // Both result streams are the polyline draped on the surface (the native routine's streams
    // have no other meaning given), one polyline per stretch on the surface.
    return VdMtSurfaceDrape::drape(surface, polyline, result);
}

// Adds one polyline to `result` for each boundary run of three points or more. Unlike the
// intersection methods it does not clear `result`, so repeated calls accumulate.
int VdMt3dGrade::vdutGetSurfaceBoundaries(const VdGeSurface& surface, AcArray<AcGePolyline3d*>& result)
{
    const int p = surface.GetSurfacePoints().GetCount(), f = surface.GetSurfaceFaces().GetCount();
    if (p <= 2 || f <= 0 || !gradeSurfaceIsSound(surface))
        return 0;
    // The Part's margin, raised so that the surface's faces fit as well.
    const int capacity = gradeCapacity(std::max(10LL * p + 2000, static_cast<long long>(f) + 2000));
    // With 500 points and 900 faces the larger of 7000 and 2900 is taken. Both terms matter,
    // because GradeSurface uses the one capacity for points and for faces.
    if (capacity == 0)
        return 0;
    GradeSurface packed(surface, capacity);
    std::vector<int> boundary(static_cast<std::size_t>(capacity), 0), work(gradeSize(capacity, 2), 0);
    int boundaryCount = 0, cap = capacity, faceCount = f;
    const int code = VD_NATIVE_CALL(vdmt::kNativeThrew,
                                    VD_J_LIMMI(packed.indexes.data(), packed.links.data(), &faceCount,
                                               boundary.data(), &boundaryCount, &cap, work.data()));
    if (code != 0 || boundaryCount <= 2 || boundaryCount > capacity)
        return 0;
    AcGePoint3dArray run;
    // Runs one step past the end, where a made-up 0 closes the last run even if the list does not
    // end with one.
    for (int i = 0; i <= boundaryCount; ++i)
    {
        const int entry = i < boundaryCount ? boundary[static_cast<std::size_t>(i)] : 0;
        // An entry outside 1 to p ends the run here, whereas gradeDecodeChains passes over entries
        // that are too large.
        if (entry != 0 && entry >= 1 && entry <= p)
        {
            run.append(packed.points.at(entry - 1));
            continue;
        }
        // Two points cannot enclose anything, so shorter runs are dropped. The answer is 1 even if
        // no run was long enough.
        if (run.length() >= 3)
            result.append(new AcGePolyline3d(run));
        run.setLogicalLength(0);
    }
    return 1;
}

// Answers 0.0 for a surface without points, which a caller cannot tell from a real elevation of 0;
// test the point count where that matters.
double VdMt3dGrade::GetMaxElevation(const VdGeSurface& surface)
{
    const VdGeSurfacePoints& p = surface.GetSurfacePoints();
    if (p.GetCount() == 0)
        return 0.0;
    // Starts from the first point, not from 0, so that a surface wholly below zero is right:
    // elevations -5 and -3 give -3.
    double z = p[0].z();
    for (int i = 1; i < p.GetCount(); ++i)
        z = std::max(z, p[i].z());
    return z;
}

// The counterpart of GetMaxElevation, with the same answer of 0.0 for a surface without points.
// Starting from the first point keeps a surface wholly above zero right: 3 and 5 give 3.
double VdMt3dGrade::GetMinElevation(const VdGeSurface& surface)
{
    const VdGeSurfacePoints& p = surface.GetSurfacePoints();
    if (p.GetCount() == 0)
        return 0.0;
    double z = p[0].z();
    for (int i = 1; i < p.GetCount(); ++i)
        z = std::min(z, p[i].z());
    return z;
}

// Works on the polyline as a chain of point numbers: VD_JJ_CRLI, then VD_J_DLOO6, change the
// points and the chain in place, and the polyline is rebuilt from what the chain names.
// `orientation` goes to the second routine only.
int VdMt3dGrade::vdutRemoveLoops(AcGePolyline3d& polyline, int orientation)
{
    const int n = polyline.numFitPoints();
    if (n < 2)
        return 0;
    const int capacity = gradeCapacity(20LL * n + 2000);
    if (capacity == 0)
        return 0;
    GradeRecords points(capacity);
    std::vector<int> chain(static_cast<std::size_t>(capacity), 0);
    for (int i = 0; i < n; ++i)
    {
        points.add(polyline.fitPointAt(i));
        // The chain starts as 1, 2, ..., n, each entry naming the record just added.
        chain[static_cast<std::size_t>(i)] = i + 1;
    }
    int chainCount = n;
    if (polyline.isClosed())
    {
        // A closed chain must return to record 1, not to a second copy of that point. A square
        // stored as 5 points with the last equal to the first becomes the chain 1, 2, 3, 4, 1 over
        // 4 records. Stored as 4 points, it gets the same chain by an added entry.
        if (polyline.fitPointAt(0).isEqualTo(polyline.fitPointAt(n - 1)))
        {
            chain[static_cast<std::size_t>(n - 1)] = 1;
            points.count = n - 1;
        }
        else
            chain[static_cast<std::size_t>(chainCount++)] = 1;
    }
    GradeLayout layout;
    int cap = capacity;
    double tolerance = kGradeTolerance;
    int code = VD_NATIVE_CALL(vdmt::kNativeThrew,
                              VD_JJ_CRLI(points.values.data(), &layout.size, &layout.x, &layout.y, &layout.z,
                                         &points.count, &cap, chain.data(), &chainCount, &cap, &tolerance));
    if (code != 0)
        return 0;
    // Runs on the points, chain and counts as the first routine left them, so the order of the two
    // calls matters.
    code = VD_NATIVE_CALL(vdmt::kNativeThrew,
                          VD_J_DLOO6(points.values.data(), &layout.size, &layout.x, &layout.y, &layout.z,
                                     &points.count, &cap, chain.data(), &chainCount, &cap, &orientation));
    // A failed loop removal leaves the polyline as it was.
    if (code != 0 || points.count < 0 || points.count > capacity || chainCount < 0 || chainCount > capacity)
        return 0;
    // Gathered aside, so that the polyline is replaced only once enough points are known to
    // remain.
    AcGePoint3dArray kept;
    for (int i = 0; i < chainCount; ++i)
    {
        const int entry = chain[static_cast<std::size_t>(i)];
        if (entry >= 1 && entry <= points.count)
            kept.append(points.at(entry - 1));
    }
    // Fewer than two points left is a failure too: the polyline keeps every point it had.
    if (kept.length() < 2)
        return 0;
    // The whole curve is replaced by one through the kept points; for a closed chain the first
    // point appears again at the end, provided the routines kept that entry.
    polyline = AcGePolyline3d(kept);
    return 1;
}

namespace
{
// The crossings of a plan polyline with a construction line; `bulges` reads (x, y, bulge).
int gradePolylineXLine(AcDbPolyline* polyline, AcDbXline* xline, AcGePoint3dArray& points, bool bulges, int useZ,
                       int unusedInt, double unusedDouble)
{
    if (!polyline || polyline->numVerts() < 2 || !xline)
        return 0;
    // Cleared after the argument check: null or too short input leaves the caller's points alone,
    // while a later failure leaves the array empty.
    points.setLogicalLength(0);
    int count = static_cast<int>(polyline->numVerts());
    // A line can cross an arc segment twice but a straight one only once. Eight vertices give 2 *
    // 8 + 10 = 26 records with bulges and 18 without.
    const int capacity = gradeCapacity((bulges ? 2LL : 1LL) * count + 10);
    if (capacity == 0)
        return 0;
    GradeRecords vertices(capacity);
    for (int i = 0; i < count; ++i)
    {
        AcGePoint3d p;
        polyline->getPointAt(static_cast<unsigned>(i), p);
        // The third value of a record is the elevation for the straight form and the bulge for the
        // arc form.
        double third = p.z;
        if (bulges)
            polyline->getBulgeAt(static_cast<unsigned>(i), third);
        vertices.add(p.x, p.y, third);
    }
    const AcGePoint3d base = xline->basePoint();
    const AcGeVector3d dir = xline->unitDir();
    // The construction line is passed as two points one unit apart, its base point and that point
    // moved by the unit direction.
    double x0 = base.x, y0 = base.y, x1 = base.x + dir.x, y1 = base.y + dir.y;
    // Places within a record are 1-based, and 0 for the third says there is none to read. The
    // bulge form always needs its third value; the straight form uses it only when useZ is not 0.
    int width = 3, xc = 1, yc = 2, zc = bulges ? 3 : (useZ != 0 ? 3 : 0);
    std::vector<double> out(gradeSize(capacity, 3), 0.0);
    int outCount = 0, cap = capacity;
    // The two routines differ in their arguments: only VD_JM_LINP takes unusedInt and
    // unusedDouble, so these have no effect on the bulge form.
    const int code =
        bulges ? VD_NATIVE_CALL(vdmt::kNativeThrew,
                                VD_JM_LJNP(vertices.values.data(), &width, &xc, &yc, &zc, &count, &x0, &y0, &x1, &y1,
                                           out.data(), &outCount, &cap))
               : VD_NATIVE_CALL(vdmt::kNativeThrew,
                                VD_JM_LINP(vertices.values.data(), &width, &xc, &yc, &zc, &count, &x0, &y0, &x1, &y1,
                                           &unusedInt, out.data(), &outCount, &cap, &unusedDouble));
    if (code != 0 || outCount < 0 || outCount > capacity)
        return 0;
    for (int i = 0; i < outCount; ++i)
        points.append(AcGePoint3d(out[3 * static_cast<std::size_t>(i)], out[3 * static_cast<std::size_t>(i) + 1],
                                  out[3 * static_cast<std::size_t>(i) + 2]));
    return 1;
}
} // namespace

// Treats every segment as straight; bulges of the polyline are not read. No crossing is a success
// with an empty array.
int VdMt3dGrade::vdutGetIntersPointsPolyXLine(AcDbPolyline* polyline, AcDbXline* xline, AcGePoint3dArray& points,
                                              int useZ, int unusedInt, double unusedDouble)
{
    return gradePolylineXLine(polyline, xline, points, false, useZ, unusedInt, unusedDouble);
}

// Follows the arcs of the polyline through their bulges. The zeros only fill parameters that the
// bulge form does not use.
int VdMt3dGrade::vdutGetIntersPointsPolyArcXLine(AcDbPolyline* polyline, AcDbXline* xline, AcGePoint3dArray& points)
{
    return gradePolylineXLine(polyline, xline, points, true, 0, 0, 0.0);
}
