#include "VdGeGeology.h"

#include "VdNativeGuard.h"

#include "VdMathematicsNativeGeology.h"

#include <cstddef>
#include <vector>

namespace
{
// The code of arrays that do not fit: unequal parallel arrays, an array larger than the
// buffers, buffers over the limit.
constexpr int kGeoNoFit = -7;

// 2 x the counts named + 1000 records, in 64 bits; 0 when over the limit.
int geoCapacity(long long named)
{
    const long long capacity = 2 * named + 1000;
    return capacity <= VdGeGeology::kMaxCapacity ? static_cast<int>(capacity) : 0;
}

// A result count the library wrote: within 0..capacity.
bool geoCountSound(int count, int capacity)
{
    return count >= 0 && count <= capacity;
}

std::size_t geoSize(int capacity, int width)
{
    return static_cast<std::size_t>(capacity) * static_cast<std::size_t>(width);
}

// Buffers of `width` values a record, zero-filled, loaded from and unloaded into AcArrays.
struct GeoInts
{
    std::vector<int> v;
    int count = 0;
    GeoInts(int capacity, int width) : v(geoSize(capacity, width), 0) {}
    int* data() { return v.data(); }
};

struct GeoDoubles
{
    std::vector<double> v;
    int count = 0;
    GeoDoubles(int capacity, int width) : v(geoSize(capacity, width), 0.0) {}
    double* data() { return v.data(); }
};

[[maybe_unused]] void geoLoad(GeoInts& b, const AcArray<DescriptiveAdjectives>& a)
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

void geoStore(const GeoInts& b, int n, AcArray<DescriptiveAdjectives>& a)
{
    a.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
    {
        const int* r = b.v.data() + 5 * static_cast<std::size_t>(i);
        a.append(DescriptiveAdjectives{r[0], r[1], r[2], r[3], r[4]});
    }
}

[[maybe_unused]] void geoLoad(GeoInts& b, const AcArray<ContentsList>& a)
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

void geoStore(const GeoInts& b, int n, AcArray<ContentsList>& a)
{
    a.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
    {
        const int* r = b.v.data() + 3 * static_cast<std::size_t>(i);
        a.append(ContentsList{r[0], r[1], r[2]});
    }
}

void geoLoad(GeoInts& b, const AcGeIntArray& a)
{
    for (int i = 0; i < a.length(); ++i)
        b.v[static_cast<std::size_t>(i)] = a[i];
    b.count = a.length();
}

// The `column`-th int (0-based) of each of the first n records of `width` ints.
void geoStore(const GeoInts& b, int n, int width, int column, AcGeIntArray& a)
{
    a.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
        a.append(b.v[static_cast<std::size_t>(i) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)]);
}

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
} // namespace

int VdGeGeology::math_CreateBoreholeDescriptiveAdjectives(const AcArray<BoreholeElementInfo>& elements,
                                                          const AcGeIntArray& boreholes,
                                                          const AcGePoint3dArray& positions,
                                                          AcArray<DescriptiveAdjectives>& descriptive,
                                                          AcGePoint3dArray& points, AcArray<ContentsList>& contents,
                                                          AcGeIntArray& firstInts, AcGeIntArray& secondInts)
{
    if (elements.length() < 2)
        return -1;
    if (boreholes.length() < 2)
        return -2;
    // The numbers and positions travel pairwise: a position is needed for every number.
    if (positions.length() != boreholes.length())
        return kGeoNoFit;
    // A product, not a sum: every borehole may hold every record.
    int capacity = geoCapacity(static_cast<long long>(elements.length()) * boreholes.length());
    if (capacity == 0)
        return kGeoNoFit;

    GeoInts elementInts(capacity, 3), boreholeBuffer(capacity, 1), out(capacity, 5), runs(capacity, 3),
        pairs(capacity, 2);
    GeoDoubles powers(capacity, 1), positionBuffer(capacity, 3), pointOut(capacity, 3);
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
    int outCapacity = capacity, runCapacity = capacity, pairCapacity = capacity;

    const int code = VD_NATIVE_CALL(
        vdmt::kNativeFailure,
        VD_IG_H1(elementInts.data(), powers.data(), &elementCount, boreholeBuffer.data(), positionBuffer.data(),
                 &boreholeCount, out.data(), pointOut.data(), &outCount, &outCapacity, runs.data(), &runCount,
                 &runCapacity, pairs.data(), &pairCount, &pairCapacity));
    if (code != 0)
        return code;
    if (!geoCountSound(outCount, capacity) || !geoCountSound(runCount, capacity) ||
        !geoCountSound(pairCount, capacity))
        return kGeoNoFit;
    geoStore(out, outCount, descriptive);
    geoStore(pointOut, outCount, points);
    geoStore(runs, runCount, contents);
    geoStore(pairs, pairCount, 2, 0, firstInts);
    geoStore(pairs, pairCount, 2, 1, secondInts);
    return 0;
}
