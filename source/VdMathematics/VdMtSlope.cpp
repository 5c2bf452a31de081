/*
 * Finds the regions between a slope's top and bottom edges and lays strokes across them, with the
 * geometry left to two numeric routines. Both entry points size one set of buffers from the vertex
 * counts, copy the edges and flags in, and run the region routine. They then turn its point, chain
 * and pair lists into outline polylines. The stroke calculation keeps the same buffers, because
 * the stroke routine reads the region results once for each region. The routines number from 1,
 * and their counts are clamped to the buffer size before use.
 */
#include "VdMtSlope.h"

#include "VdNativeGuard.h"

#include "VdMathematicsNative.h"

#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The buffers of the region call, sized S.
struct SlopeBuffers
{
    // Capacity in records, handed to the routines by address beside the lists it bounds. Lists of
    // pairs hold 2 * S entries, point lists 3 * S and blockE 4 * S.
    int S;
    std::vector<double> top, bottom, points, blockC, blockE;
    std::vector<int> listA, listB, listD, chain, pairs, listF, listG, linePairs;
    std::vector<char> flags;
    int topCount = 0, bottomCount = 0;
    int countA = 0, pointCount = 0, countB = 0, countD = 0, chainCount = 0, pairCount = 0, lineCount = 0;

    explicit SlopeBuffers(int size)
        : S(size), top(3 * static_cast<std::size_t>(size), 0.0), bottom(top.size(), 0.0), points(top.size(), 0.0),
          blockC(static_cast<std::size_t>(size), 0.0), blockE(4 * static_cast<std::size_t>(size), 0.0),
          listA(static_cast<std::size_t>(size), 0), listB(listA.size(), 0), listD(listA.size(), 0),
          chain(listA.size(), 0), pairs(2 * static_cast<std::size_t>(size), 0), listF(listA.size(), 0),
          listG(2 * static_cast<std::size_t>(size), 0), linePairs(2 * static_cast<std::size_t>(size), 0),
          flags(static_cast<std::size_t>(size), 0)
    {
    }
};

// Writes three doubles a vertex without a bounds check, so the buffer must already hold 3 *
// numVerts() entries. slopeSize guarantees this by giving at least five records a vertex.
void slopeVertices(const AcDbPolyline& p, std::vector<double>& buffer, int& count)
{
    count = static_cast<int>(p.numVerts());
    for (int i = 0; i < count; ++i)
    {
        AcGePoint3d q;
        double bulge = 0.0;
        p.getPointAt(static_cast<unsigned>(i), q);
        p.getBulgeAt(static_cast<unsigned>(i), bulge);
        buffer[3 * static_cast<std::size_t>(i)] = q.x;
        buffer[3 * static_cast<std::size_t>(i) + 1] = q.y;
        // The third place of an edge record carries the bulge, not a height, so arcs reach the
        // region routine as arcs.
        buffer[3 * static_cast<std::size_t>(i) + 2] = bulge;
    }
}

// The polyline's length, its closing segment included.
double slopeLength(const AcDbPolyline& p)
{
    double end = 0.0, length = 0.0;
    // A polyline that can't be measured counts as length 0, so the other edge alone then decides
    // the number of strokes in calculate.
    if (p.getEndParam(end) != Acad::eOk || p.getDistAtParam(end, length) != Acad::eOk)
        return 0.0;
    return length;
}

// Runs the region routine; answers its code, or `threw` after an exception (reported through
// the abort when `report`).
int slopeRegions(SlopeBuffers& b, bool report, int threw)
{
    double tolerance = 0.0001;
    auto call = [&]()
    {
        return VD_JS_F05W(b.top.data(), &b.topCount, b.bottom.data(), &b.bottomCount, b.listA.data(), &b.countA,
                          b.points.data(), &b.pointCount, &b.S, b.listB.data(), &b.countB, &b.S, b.blockC.data(),
                          b.listD.data(), &b.countD, &b.S, &tolerance, b.chain.data(), &b.chainCount, &b.S,
                          b.pairs.data(), &b.pairCount, &b.S, b.blockE.data(), b.listF.data(), b.listG.data(),
                          b.flags.data(), b.linePairs.data(), &b.lineCount, &b.S);
    };
    // With `report` false an exception is swallowed and only shows as `threw`, so the caller must
    // pick a value that it treats as a failure.
    if (report)
        return VD_NATIVE_CALL(threw, call());
    try
    {
        return call();
    }
    catch (...)
    {
        return threw;
    }
}

AcGePoint3d slopePoint(const SlopeBuffers& b, int k)
{
    return AcGePoint3d(b.points[3 * static_cast<std::size_t>(k)], b.points[3 * static_cast<std::size_t>(k) + 1], 0.0);
}

// The outlines of the pair list's runs of the chain list.
void slopeOutlines(const SlopeBuffers& b, AcGeVoidPointerArray& regions)
{
    // The counts come from the routine. Clamping them keeps the loops inside the lists even if a
    // count is negative or larger than S.
    const int pairs = std::clamp(b.pairCount, 0, b.S);
    const int chainCount = std::clamp(b.chainCount, 0, b.S);
    const int pointCount = std::clamp(b.pointCount, 0, b.S);
    for (int j = 0; j < pairs; ++j)
    {
        // A pair names the first and last chain places counted from 1, so the pair (1, 5) gives d
        // = 0 and e = 4, five chain entries.
        const int d = std::abs(b.pairs[2 * static_cast<std::size_t>(j)] - 1);
        const int e = std::abs(b.pairs[2 * static_cast<std::size_t>(j) + 1] - 1);
        if (d >= e)
            continue;
        AcDbPolyline* piece = new AcDbPolyline();
        auto flush = [&]()
        {
            // A polyline goes to the caller's list only with two or more vertices. A fresh one
            // always replaces it, so after the last flush an empty spare remains and must be
            // deleted.
            if (piece->numVerts() >= 2)
                regions.append(piece);
            else
                delete piece;
            piece = new AcDbPolyline();
        };
        for (int i = d; i <= e && i < chainCount; ++i)
        {
            const int k = b.chain[static_cast<std::size_t>(i)];
            // A 0 in the chain ends the current outline, so one pair can give several: 1, 2, 3, 0,
            // 7, 8 gives one of three vertices and one of two. Numbers outside the point list are
            // passed over.
            if (k == 0)
                flush();
            else if (k >= 1 && k <= pointCount)
            {
                const AcGePoint3d p = slopePoint(b, k - 1);
                piece->addVertexAt(piece->numVerts(), AcGePoint2d(p.x, p.y));
            }
        }
        flush();
        delete piece;
    }
}

// S for the region call: the vertices and a margin, times 5; 0 when over the limit.
int slopeSize(long long wanted)
{
    const long long s = wanted * 5;
    // Zero can stand for a refusal because both callers add a margin of at least 200, so an
    // accepted size is never 0. Four vertices on each edge in buildRegions give 208 * 5 = 1040.
    return s > VdMtSlope::kMaxWorkingSize ? 0 : static_cast<int>(s);
}

void slopeFill(SlopeBuffers& b, const AcDbPolyline& top, const AcDbPolyline& bottom, const AcGeIntArray& vertexFlags)
{
    slopeVertices(top, b.top, b.topCount);
    slopeVertices(bottom, b.bottom, b.bottomCount);
    // Flags beyond the array given stay 0 from the buffer's construction, so a short or empty flag
    // array is allowed.
    const int n = std::min(vertexFlags.length(), b.S);
    for (int i = 0; i < n; ++i)
        b.flags[static_cast<std::size_t>(i)] = static_cast<char>(vertexFlags[i] & 0xff);
}
} // namespace

int VdMtSlope::buildRegions(const AcDbPolyline* top, const AcDbPolyline* bottom, const AcGeIntArray& vertexFlags,
                            int& edgeFlag, AcGeVoidPointerArray& regions)
{
    if (!top || !bottom || top->numVerts() < 2 || bottom->numVerts() < 2)
        return 0;
    regions.setLogicalLength(0);
    const int S = slopeSize(static_cast<long long>(top->numVerts()) + bottom->numVerts() + 200);
    if (S == 0)
        return 0;
    SlopeBuffers b(S);
    slopeFill(b, *top, *bottom, vertexFlags);
    const int code = slopeRegions(b, true, vdmt::kNativeThrew);
    // Code -1 is a success that also reports the reversed edge. `edgeFlag` is therefore set before
    // the failure test and is 0 after a failed call.
    edgeFlag = code == -1 ? 1 : 0;
    if (code != 0 && code != -1)
        return 0;
    slopeOutlines(b, regions);
    return 1;
}

int VdMtSlope::calculate(const AcDbPolyline* top, const AcDbPolyline* bottom, double step,
                         AcGeVoidPointerArray& longStrokes, AcGeVoidPointerArray& shortStrokes,
                         AcGeVoidPointerArray& regions, int& edgeFlag, const AcGeIntArray& vertexFlags, int kind,
                         double lengthLong, int percentLong, double lengthShort, int percentShort, int deadMethod,
                         double factor, int reserved)
{
    if (!top || top->numVerts() < 2)
        return 1;
    if (!bottom || bottom->numVerts() < 2)
        return 2;
    longStrokes.setLogicalLength(0);
    shortStrokes.setLogicalLength(0);
    regions.setLogicalLength(0);
    if (step == 0.0)
        step = 2.0;
    // A step that is not finite or is negative would count strokes without end.
    if (!std::isfinite(step) || step < 0.0)
        return -10;
    // The longer edge sets the stroke count, so the buffers have room whichever edge the strokes
    // are spaced along.
    const double L = std::max(slopeLength(*top), slopeLength(*bottom));
    const double strokes = std::floor(L / step);
    // Written as a negated comparison so that a NaN is refused too. The test also has to come
    // before the cast to long long below, which a huge quotient would overflow.
    if (!(strokes < static_cast<double>(kMaxWorkingSize)))
        return -10;
    const int S = slopeSize(static_cast<long long>(top->numVerts()) + bottom->numVerts() +
                            static_cast<long long>(strokes) + 201);
    if (S == 0)
        return -10;
    SlopeBuffers b(S);
    slopeFill(b, *top, *bottom, vertexFlags);
    const int code = slopeRegions(b, false, -10);
    edgeFlag = code == -1 ? 1 : 0;
    if (code != 0 && code != -1)
        return -10;
    slopeOutlines(b, regions);
    const int pointCount = std::clamp(b.pointCount, 0, S);
    for (int j = 0; j < std::clamp(b.lineCount, 0, S); ++j)
    {
        const int a = b.linePairs[2 * static_cast<std::size_t>(j)] - 1;
        const int c = b.linePairs[2 * static_cast<std::size_t>(j) + 1] - 1;
        // A dividing line is added only if both its point numbers name existing points; other
        // pairs are dropped without failing the call.
        if (a >= 0 && c >= 0 && a < pointCount && c < pointCount)
            longStrokes.append(new AcDbLine(slopePoint(b, a), slopePoint(b, c)));
    }

    // The routine gets only the side, as the sign, with 2 as the size. Single-kind strokes come
    // from giving both lengths the same value, and both result lists then go to `longStrokes`.
    int mode = (kind == -2 || kind == -1) ? -2 : 2;
    if (kind != 2 && kind != -2)
        lengthShort = lengthLong;
    int three = 3, one = 1, two = 2;
    int result = 0;
    int count1 = 0, count2 = 0;
    const int regionCount = std::clamp(b.pairCount, 0, S);
    for (int r = 1; r <= regionCount; ++r)
    {
        std::vector<double> first(4 * static_cast<std::size_t>(S), 0.0), second(first.size(), 0.0);
        // The routine takes addresses, so it gets copies of the counts. The loop bound and the
        // next region's input don't depend on what it does with them.
        int points = b.pointCount, region = r, pairCount = b.pairCount;
        result = VD_NATIVE_CALL(
            vdmt::kNativeThrew, VD_JS_F9FS(b.points.data(), &three, &one, &two, &points, &b.S, &step, &mode, &lengthLong,
                            &percentLong, &lengthShort, &percentShort, &deadMethod, &factor, &reserved,
                            b.chain.data(), b.pairs.data(), b.blockE.data(), &region, &pairCount, b.listB.data(),
                            &b.countB, b.listD.data(), &b.countD, b.listA.data(), &b.countA, b.blockC.data(),
                            first.data(), &count1, &b.S, second.data(), &count2, &b.S));
        // An exception ends the whole call, but strokes and outlines already appended stay in the
        // caller's lists.
        if (result == vdmt::kNativeThrew)
            return -11;
        // A region that fails is left out and the rest are still tried. The next region overwrites
        // `result`, so an earlier failure doesn't show in the answer.
        if (result != 0)
            continue;
        auto lines = [&](const std::vector<double>& buffer, int count, AcGeVoidPointerArray& out)
        {
            for (int i = 0; i < std::clamp(count, 0, S); ++i)
            {
                const double* s = buffer.data() + 4 * static_cast<std::size_t>(i);
                out.append(new AcDbLine(AcGePoint3d(s[0], s[1], 0.0), AcGePoint3d(s[2], s[3], 0.0)));
            }
        };
        // For a kind other than 1, -1, 2 or -2 the routine still runs and its code still counts,
        // but its strokes are not drawn.
        if (kind == 1 || kind == -1)
        {
            lines(first, count1, longStrokes);
            lines(second, count2, longStrokes);
        }
        else if (kind == 2 || kind == -2)
        {
            lines(first, count1, longStrokes);
            lines(second, count2, shortStrokes);
        }
    }
    return result;
}
