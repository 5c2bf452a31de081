// Alignment construction services: flat buffers to and from the numeric library.
//
// Buffer layouts: points are (x, y) pairs; a curve or fragment record is three points (six
// doubles); index pairs are two ints, triples three ints. Every buffer is zero-filled and as
// large as the capacity passed with it, and every count that comes back is clamped to that
// capacity before it is read.

#include "VdGeAlignment.h"

#include "VdNativeGuard.h"

#include "VdMathematicsNative.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGePolyline2d.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// The code after an exception in a native routine: a failure, never the success code 0.
const int kCurveRecord = 6;
// Three points of two doubles fill the kCurveRecord doubles of one record, so the two constants
// must change together.
const int kPointsPerFragment = 3;
// Extra records every buffer gets beyond its inputs.
const int kLengthReserve = 2000;
const int kSortReserve = 1000;
const int kReserve = 100;

// Truncation toward zero that stays defined for values beyond int (clamped) and NaN (0).
int toInt(double v)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(v))
        return 0;
    // Casting a double outside the int range is undefined, so the limits are answered directly:
    // 3e9 gives INT_MAX, while 2.9 gives 2 and -2.9 gives -2.
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// The capacity must be at least the number of points, since the loop writes without a check; the
// rest of the buffer stays zero.
std::vector<double> flatPoints(const AcGePoint2dArray& points, int capacity)
{
    std::vector<double> out(static_cast<size_t>(capacity) * 2, 0.0);
    for (int i = 0; i < points.length(); ++i)
    {
        out[static_cast<size_t>(2 * i)] = points[i].x;
        out[static_cast<size_t>(2 * i + 1)] = points[i].y;
    }
    return out;
}

// Pair i lands at 2i and 2i + 1, so (4.0, 7.0) at index 1 becomes out[2] = 4 and out[3] = 7. The
// capacity must cover all pairs.
std::vector<int> flatPairs(const AcGePoint2dArray& pairs, int capacity)
{
    std::vector<int> out(static_cast<size_t>(capacity) * 2, 0);
    for (int i = 0; i < pairs.length(); ++i)
    {
        out[static_cast<size_t>(2 * i)] = toInt(pairs[i].x);
        out[static_cast<size_t>(2 * i + 1)] = toInt(pairs[i].y);
    }
    return out;
}

// Same scheme with a stride of three: triple 2 fills out[6] to out[8]. The capacity must cover all
// triples.
std::vector<int> flatTriples(const AcGePoint3dArray& triples, int capacity)
{
    std::vector<int> out(static_cast<size_t>(capacity) * 3, 0);
    for (int i = 0; i < triples.length(); ++i)
    {
        out[static_cast<size_t>(3 * i)] = toInt(triples[i].x);
        out[static_cast<size_t>(3 * i + 1)] = toInt(triples[i].y);
        out[static_cast<size_t>(3 * i + 2)] = toInt(triples[i].z);
    }
    return out;
}

// False when a fragment has more fit points than its record holds.
bool fragmentsFit(const AcGeVoidPointerArray& fragments)
{
    for (int i = 0; i < fragments.length(); ++i)
    {
        const auto* f = static_cast<const AcGePolyline2d*>(fragments[i]);
        // A null entry passes, because flatFragments skips it. This test has to come before
        // flatFragments, which writes every fit point without checking and would run into the next
        // record.
        if (f && f->numFitPoints() > kPointsPerFragment)
            return false;
    }
    return true;
}

// The non-null fragments one record each (shorter fragments leave zeros); answers their count.
int flatFragments(const AcGeVoidPointerArray& fragments, std::vector<double>& out)
{
    int k = 0;
    for (int i = 0; i < fragments.length(); ++i)
    {
        const auto* f = static_cast<const AcGePolyline2d*>(fragments[i]);
        if (!f)
            continue;
        // The record index k advances only for non-null entries, so the records are packed:
        // fragment, null, fragment fills records 0 and 1 and answers 2. The buffer needs a record
        // for every non-null fragment.
        double* record = &out[static_cast<size_t>(k) * kCurveRecord];
        for (int j = 0; j < f->numFitPoints(); ++j)
        {
            const AcGePoint2d p = f->fitPointAt(j);
            record[2 * j] = p.x;
            record[2 * j + 1] = p.y;
        }
        ++k;
    }
    return k;
}

// Turns the first count records into new polylines at the end of the array. The count must not
// exceed the records held, which is why callers clamp it first.
void appendCurves(const std::vector<double>& records, int count, AcGeVoidPointerArray& curves)
{
    for (int i = 0; i < count; ++i)
    {
        const double* r = &records[static_cast<size_t>(i) * kCurveRecord];
        AcGePoint2dArray points;
        for (int j = 0; j < kPointsPerFragment; ++j)
            points.append(AcGePoint2d(r[2 * j], r[2 * j + 1]));
        // The array holds bare pointers and never frees them; whoever holds the array must delete
        // each polyline.
        curves.append(new AcGePolyline2d(points));
    }
}

// The counterpart of flatTriples: each group of three ints becomes one point, and an int converts
// to double exactly. Existing entries of the array are kept, so callers empty it first.
void appendTriples(const std::vector<int>& triples, int count, AcGePoint3dArray& out)
{
    for (int i = 0; i < count; ++i)
    {
        const int* t = &triples[static_cast<size_t>(3 * i)];
        out.append(AcGePoint3d(t[0], t[1], t[2]));
    }
}
} // namespace

int VdGeAlignment::service_getAlignmentLength(const AcGePoint2dArray& a, const AcGePoint2dArray& b,
                                              const AcGePoint2dArray& c, const AcGeIntArray& kinds,
                                              double& length, double value)
{
    // Not const because the native routine takes it by address, as it does the value.
    int n = a.length();
    if (b.length() != n || c.length() != n || kinds.length() != n)
        return 0;
    // Ten elements give 2030 records, that is 12180 doubles and 2030 ints; only the first ten of
    // each are filled.
    const int capacity = 3 * n + kLengthReserve;
    std::vector<double> records(static_cast<size_t>(capacity) * kCurveRecord, 0.0);
    std::vector<int> ints(static_cast<size_t>(capacity), 0);
    for (int i = 0; i < n; ++i)
    {
        // One record holds start, middle and end point of element i, in the order the three arrays
        // are passed.
        double* r = &records[static_cast<size_t>(i) * kCurveRecord];
        r[0] = a[i].x;
        r[1] = a[i].y;
        r[2] = b[i].x;
        r[3] = b[i].y;
        r[4] = c[i].x;
        r[5] = c[i].y;
        ints[static_cast<size_t>(i)] = kinds[i];
    }
    double result = 0.0;
    // The lambda answers 0 and the guard is handed 0 too, so its return value could not tell a
    // completed call from an exception. The flag is cleared only once the native routine has
    // returned.
    bool threw = true;
    vdmt::guardedCall(__FILE__, __LINE__, 0,
                      [&]()
                      {
                          result = VD_SS_PRFC(records.data(), ints.data(), &n, &value);
                          threw = false;
                          return 0;
                      });
    if (threw)
        return 0;
    // Written only after a completed call, so the caller's length keeps its old value on both
    // failure paths.
    length = result;
    return 1;
}

int VdGeAlignment::sortAlignmentPoints(const AcGePoint2dArray& points, const AcGeIntArray& ids,
                                       AcGePoint3d base, AcGePoint2dArray& first, AcGePoint2dArray& second,
                                       AcGeIntArray& outIds, AcGeIntArray& flags, double d1, double d2,
                                       double d3)
{
    const int n = points.length();
    if (n <= 0)
        return 0;
    // The outputs are emptied before the inputs are copied, so an output array must not be the
    // same object as points or ids.
    first.setLogicalLength(0);
    second.setLogicalLength(0);
    outIds.setLogicalLength(0);
    flags.setLogicalLength(0);
    int capacity = 2 * n + kSortReserve;
    // Records of two points; the first is the surveyed point.
    std::vector<double> records(static_cast<size_t>(capacity) * 4, 0.0);
    std::vector<int> idBuffer(static_cast<size_t>(capacity), 0);
    std::vector<int> listed(static_cast<size_t>(capacity), 0);
    std::vector<int> anchored(static_cast<size_t>(capacity), 0);
    for (int i = 0; i < n; ++i)
    {
        records[static_cast<size_t>(4 * i)] = points[i].x;
        records[static_cast<size_t>(4 * i + 1)] = points[i].y;
        // Points beyond the end of the id list get id 0 instead of failing the call.
        idBuffer[static_cast<size_t>(i)] = i < ids.length() ? ids[i] : 0;
    }
    int count = n;
    int listedCount = 0;
    // Only x and y of the base point take part; its z is ignored.
    double bx = base.x;
    double by = base.y;
    int code =
        VD_NATIVE_CALL(vdmt::kNativeFailure, VD_NJ_SORT(records.data(), idBuffer.data(), &count, &bx, &by,
                                                        &d1, &d3, listed.data(), &listedCount, &capacity));
    if (code != 0)
        return 0;
    // The routine may change the count, so from here on it replaces n. Clamping keeps the loops
    // below within the buffers, whatever number comes back.
    count = std::clamp(count, 0, capacity);
    listedCount = std::clamp(listedCount, 0, capacity);
    for (int i = 0; i < count; ++i)
    {
        const double* r = &records[static_cast<size_t>(4 * i)];
        // The four outputs grow together, so index i means the same point in all of them; flags
        // start at 0 until a mark changes them.
        first.append(AcGePoint2d(r[0], r[1]));
        second.append(AcGePoint2d(r[2], r[3]));
        flags.append(0);
        outIds.append(std::abs(idBuffer[static_cast<size_t>(i)]));
    }
    // Finds a record by its id regardless of sign and sets its flag. Only the first match is
    // marked, so of several points sharing an id the later ones stay as they are; an unknown id
    // changes nothing.
    auto mark = [&](int id, int flag)
    {
        for (int j = 0; j < count; ++j)
        {
            if (outIds[j] == std::abs(id))
            {
                flags[j] = flag;
                return;
            }
        }
    };
    for (int i = 0; i < listedCount; ++i)
        mark(listed[static_cast<size_t>(i)], 1);
    // The second routine works on the records and ids as the first one left them, so the order of
    // the two calls matters.
    int anchoredCount = 0;
    code = VD_NATIVE_CALL(vdmt::kNativeFailure, VD_NJ_ANCR(records.data(), idBuffer.data(), &count, &d2,
                                                           anchored.data(), &anchoredCount, &capacity));
    if (code != 0)
        return 0;
    anchoredCount = std::clamp(anchoredCount, 0, capacity);
    // This pass runs last, so a point that is both listed and anchored ends with flag 2, not 1.
    for (int i = 0; i < anchoredCount; ++i)
        mark(anchored[static_cast<size_t>(i)], 2);
    return 1;
}

int VdGeAlignment::getSpiralAlignment(const AcGePolyline2d& polyline, const AcGePoint2dArray& pairs,
                                      AcGeVoidPointerArray& curves, double value)
{
    // One fit point makes no line to follow, so the call is refused before the curves array is
    // touched.
    int n = polyline.numFitPoints();
    if (n <= 1)
        return 0;
    int m = pairs.length();
    // The same capacity sizes the fit points, the pairs and the results; 20 fit points and 5 pairs
    // give 125.
    int capacity = n + m + kReserve;
    // Only the pointers are dropped. Curves already in the array are not deleted, so the caller
    // must have freed them or hold them elsewhere. After a native failure the array stays empty.
    curves.setLogicalLength(0);
    std::vector<double> fit(static_cast<size_t>(capacity) * 2, 0.0);
    for (int i = 0; i < n; ++i)
    {
        const AcGePoint2d p = polyline.fitPointAt(i);
        fit[static_cast<size_t>(2 * i)] = p.x;
        fit[static_cast<size_t>(2 * i + 1)] = p.y;
    }
    std::vector<int> pairBuffer = flatPairs(pairs, capacity);
    std::vector<double> results(static_cast<size_t>(capacity) * kCurveRecord, 0.0);
    std::vector<int> work1(static_cast<size_t>(capacity), 0);
    std::vector<double> work2(static_cast<size_t>(capacity) * 3, 0.0);
    std::vector<int> work3(static_cast<size_t>(capacity), 0);
    std::vector<int> work4(static_cast<size_t>(capacity), 0);
    int k1 = 2;
    int k2 = 1;
    int k3 = 2;
    // Capacities go by address; separate variables keep a write through one argument from changing
    // another.
    int capacity1 = capacity;
    int capacity2 = capacity;
    int capacity3 = capacity;
    int count = 0;
    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure, VD_NJ_CLO(fit.data(), &k1, &k2, &k3, &n, pairBuffer.data(), &m, work1.data(),
                                        &capacity1, work2.data(), work3.data(), work4.data(), &capacity2,
                                        &value, results.data(), &count, &capacity3));
    if (code != 0)
        return 0;
    // The result buffer holds capacity records, so the clamped count cannot read past it.
    appendCurves(results, std::clamp(count, 0, capacity), curves);
    return 1;
}

int VdGeAlignment::filletTangentAlignment(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3,
                                          double v, double a, AcGeCircArc2d& arc, double& r1, double& r2,
                                          double b, double c, double d)
{
    // The points are const references while the routine takes plain addresses, so it works on
    // local copies and the caller's points cannot change.
    double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0, bulge = 0.0;
    const int code =
        VD_NATIVE_CALL(vdmt::kNativeFailure, VD_NJ_BI(&x1, &y1, &x2, &y2, &x3, &y3, &v, &a, &b, &c, &sx, &sy,
                                                      &ex, &ey, &bulge, &r1, &r2, &d));
    // Code 1 has no fillet to report, and after an exception the end points and bulge may still be
    // the initial zeros; in both cases the arc is left alone. Every other code sets it from the
    // returned start, end and bulge.
    if (code != 1 && code != vdmt::kNativeFailure)
        arc.set(AcGePoint2d(sx, sy), AcGePoint2d(ex, ey), bulge, false);
    return code;
}

int VdGeAlignment::createPreviouslyAlignment(const AcGePoint2dArray& points, const AcGePoint2dArray& pairsA,
                                             const AcGePoint2dArray& pairsB,
                                             const AcGeVoidPointerArray& fragmentsA,
                                             const AcGePoint2dArray& pairsC,
                                             const AcGeVoidPointerArray& fragmentsB,
                                             AcGePoint3dArray& triples, AcGeVoidPointerArray& curves,
                                             double value)
{
    const int n = points.length();
    // Refused input returns before any output is emptied, so the caller's arrays survive.
    if (n <= 1 || !fragmentsFit(fragmentsA) || !fragmentsFit(fragmentsB))
        return kBadInput;
    // Summing all inputs gives one capacity that covers each buffer: 5 points with pair lists of
    // 2, 1 and 0 give 108. The fragment lists are not in the sum, hence the maximum that follows.
    int capacity = n + pairsA.length() + pairsB.length() + pairsC.length() + kReserve;
    // Fragments need a record each as well.
    capacity = std::max(capacity, std::max(fragmentsA.length(), fragmentsB.length()));
    // From here on a failure leaves both outputs empty. Earlier curves are dropped without being
    // deleted.
    triples.setLogicalLength(0);
    curves.setLogicalLength(0);
    std::vector<double> pointBuffer = flatPoints(points, capacity);
    std::vector<int> a = flatPairs(pairsA, capacity);
    std::vector<int> b = flatPairs(pairsB, capacity);
    std::vector<int> c = flatPairs(pairsC, capacity);
    std::vector<double> fa(static_cast<size_t>(capacity) * kCurveRecord, 0.0);
    std::vector<double> fb(static_cast<size_t>(capacity) * kCurveRecord, 0.0);
    // Null fragments are not counted, so these can be smaller than the array lengths.
    int kA = flatFragments(fragmentsA, fa);
    int kB = flatFragments(fragmentsB, fb);
    std::vector<int> tripleBuffer(static_cast<size_t>(capacity) * 3, 0);
    std::vector<double> results(static_cast<size_t>(capacity) * kCurveRecord, 0.0);
    int k1 = 2;
    int k2 = 1;
    int k3 = 2;
    int sizeA = pairsA.length();
    int count = 0;
    // Only pairsA travels with its own length; b and c go in next to the fragment buffers and
    // their counts kA and kB.
    const int code = VD_NATIVE_CALL(vdmt::kNativeFailure,
                                    VD_NJ_LTS(pointBuffer.data(), &k1, &k2, &k3, a.data(), &sizeA, b.data(),
                                              fa.data(), &kA, c.data(), fb.data(), &kB, tripleBuffer.data(),
                                              results.data(), &count, &capacity, &value));
    if (code != 0)
        return code;
    // One count serves both results, so triple i and curve i come from the same position in the
    // native buffers.
    count = std::clamp(count, 0, capacity);
    appendCurves(results, count, curves);
    appendTriples(tripleBuffer, count, triples);
    return 0;
}

int VdGeAlignment::attachmentFragmentsPreviouslyAlignment(const AcGePoint2dArray& points,
                                                          AcGePoint3dArray& triples,
                                                          AcGeVoidPointerArray& fragments, double value)
{
    const int n = points.length();
    if (n <= 1 || !fragmentsFit(fragments))
        return kBadInput;
    // Goes in as the number of triples and is read again after the call as the number of results.
    int m = triples.length();
    // With 4 triples and 10 points the sum is 114; a list of 200 fragments raises it to 200, so
    // that each has room for its record.
    const int capacity = std::max(m + n + kReserve, fragments.length());
    std::vector<double> pointBuffer = flatPoints(points, capacity);
    std::vector<int> tripleBuffer = flatTriples(triples, capacity);
    std::vector<double> records(static_cast<size_t>(capacity) * kCurveRecord, 0.0);
    // The count of packed fragments is not used; the routine is given m alone.
    flatFragments(fragments, records);
    int k1 = 2;
    int k2 = 1;
    int k3 = 2;
    const int code =
        VD_NATIVE_CALL(vdmt::kNativeFailure, VD_NJ_CL1(pointBuffer.data(), &k1, &k2, &k3, tripleBuffer.data(),
                                                       records.data(), &m, &value));
    // Results exist only in the local buffers so far, so returning here leaves the caller's
    // triples and fragments as they were.
    if (code != 0)
        return code;
    const int count = std::clamp(m, 0, capacity);
    triples.setLogicalLength(0);
    // The old fragments are freed only after success. They must be AcGePolyline2d objects made
    // with new and not held elsewhere, since any other pointer to them dangles afterwards; null
    // entries are harmless to delete.
    for (int i = 0; i < fragments.length(); ++i)
        delete static_cast<AcGePolyline2d*>(fragments[i]);
    fragments.setLogicalLength(0);
    // The buffer that carried the fragments in now holds the new ones, read back as full
    // three-point records. The caller owns these polylines just as it owned the old ones.
    appendCurves(records, count, fragments);
    appendTriples(tripleBuffer, count, triples);
    return 0;
}
