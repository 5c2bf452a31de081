// Geometric values through an MFC archive: each layout round-trips, the bytes are the
// archive's little-endian numbers and Unicode strings, 2-D arcs are stored with angles from the
// X axis, 3-D arcs have no layout, and stored counts are bounded by what the archive holds.

#include "VdGeSerialize.h"

#include "ArchiveRoundTrip.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "mfc/CStringArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

namespace vdGeSerializeTest
{
namespace
{
constexpr double kPi = std::numbers::pi;

// Stores the value, loads the bytes into `loaded` and answers both serialize results.
template <class T> Bytes roundTrip(T& value, T& loaded)
{
    const Bytes bytes = storeArchive([&](CArchive& ar) { EXPECT_EQ(VdGeSerialize::serialize(ar, value), 1); });
    loadArchive(bytes, [&](CArchive& ar) { EXPECT_EQ(VdGeSerialize::serialize(ar, loaded), 1); });
    return bytes;
}

Bytes int32(int value)
{
    Bytes bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

Bytes real(double value)
{
    Bytes bytes(8);
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

TEST(VdGeSerialize, PointsAndPointArraysAreTheirCoordinatesAfterACount)
{
    AcGePoint3d point(1.5, -2.0, 3.25);
    AcGePoint3d loadedPoint;
    EXPECT_EQ(roundTrip(point, loadedPoint), real(1.5) + real(-2.0) + real(3.25));
    EXPECT_EQ(loadedPoint, point);

    AcGePoint2d flat(4.0, 5.0);
    AcGePoint2d loadedFlat;
    EXPECT_EQ(roundTrip(flat, loadedFlat), real(4.0) + real(5.0));
    EXPECT_EQ(loadedFlat, flat);

    AcGePoint2dArray flats;
    flats.append(AcGePoint2d(1, 2));
    flats.append(AcGePoint2d(3, 4));
    AcGePoint2dArray loadedFlats;
    loadedFlats.append(AcGePoint2d(9, 9)); // replaced, not appended to
    EXPECT_EQ(roundTrip(flats, loadedFlats), int32(2) + real(1) + real(2) + real(3) + real(4));
    EXPECT_EQ(loadedFlats, flats);

    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 2, 3));
    AcGePoint3dArray loadedPoints;
    EXPECT_EQ(roundTrip(points, loadedPoints), int32(1) + real(1) + real(2) + real(3));
    EXPECT_EQ(loadedPoints, points);
}

TEST(VdGeSerialize, NumbersStringsAndPolylinesRoundTrip)
{
    AcGeIntArray ints;
    ints.append(-7);
    ints.append(2147483647);
    AcGeIntArray loadedInts;
    EXPECT_EQ(roundTrip(ints, loadedInts), int32(2) + int32(-7) + int32(2147483647));
    EXPECT_EQ(loadedInts, ints);

    AcGeDoubleArray reals;
    reals.append(0.1);
    reals.append(-1e20);
    AcGeDoubleArray loadedReals;
    roundTrip(reals, loadedReals);
    EXPECT_EQ(loadedReals, reals);

    CStringArray texts;
    texts.Add(L"Пикет");
    texts.Add(L"");
    CStringArray loadedTexts;
    // Each string as a Unicode CString: 0xFF, the 0xFFFE marker, the length, UTF-16LE units.
    const Bytes bytes = roundTrip(texts, loadedTexts);
    EXPECT_EQ(bytes, int32(2) + hex("FF FE FF 05 1F 04 38 04 3A 04 35 04 42 04") + hex("FF FE FF 00"));
    ASSERT_EQ(loadedTexts.GetSize(), 2);
    EXPECT_STREQ(loadedTexts[0], L"Пикет");
    EXPECT_STREQ(loadedTexts[1], L"");

    AcGePoint2dArray fit;
    fit.append(AcGePoint2d(0, 0));
    fit.append(AcGePoint2d(10, 5));
    fit.append(AcGePoint2d(20, 0));
    AcGePolyline2d polyline(fit);
    AcGePolyline2d loadedPolyline;
    EXPECT_EQ(roundTrip(polyline, loadedPolyline), int32(3) + real(0) + real(0) + real(10) + real(5) + real(20) + real(0));
    ASSERT_EQ(loadedPolyline.numFitPoints(), 3);
    EXPECT_EQ(loadedPolyline.fitPointAt(1), AcGePoint2d(10, 5));

    AcGePoint3dArray fit3d;
    fit3d.append(AcGePoint3d(0, 0, 1));
    fit3d.append(AcGePoint3d(1, 1, 2));
    AcGePolyline3d polyline3d(fit3d);
    AcGePolyline3d loadedPolyline3d;
    roundTrip(polyline3d, loadedPolyline3d);
    ASSERT_EQ(loadedPolyline3d.numFitPoints(), 2);
    EXPECT_EQ(loadedPolyline3d.fitPointAt(1), AcGePoint3d(1, 1, 2));
}

// The angles of a stored arc are measured from the X axis whatever the arc's own reference.
TEST(VdGeSerialize, TwoDimensionalArcsAreStoredWithAnglesFromTheXAxis)
{
    struct Case
    {
        AcGeVector2d refVec;
        bool clockWise;
        double storedStart;
        double storedEnd;
    };
    const Case cases[] = {
        {AcGeVector2d::kXAxis, false, 0.0, kPi / 2},
        {AcGeVector2d(0, 1), false, kPi / 2, kPi},
        // Clockwise from the Y axis is clockwise from the X axis plus three quarters of a turn.
        {AcGeVector2d(0, 1), true, 3 * kPi / 2, 2 * kPi},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clockWise ? "clockwise" : "counter-clockwise");
        AcGeCircArc2d arc(AcGePoint2d(1, 2), 3.0, 0.0, kPi / 2, c.refVec, c.clockWise);
        AcGeCircArc2d loaded;
        const Bytes bytes = roundTrip(arc, loaded);
        EXPECT_EQ(bytes, real(1) + real(2) + real(3) + real(c.storedStart) + real(c.storedEnd) +
                             int32(c.clockWise ? 1 : 0));
        EXPECT_EQ(loaded.refVec(), AcGeVector2d::kXAxis);
        EXPECT_EQ(loaded.isClockWise(), c.clockWise);
        EXPECT_DOUBLE_EQ(loaded.radius(), 3.0);
        EXPECT_TRUE(loaded.startPoint().isEqualTo(arc.startPoint())) << loaded.startPoint().x << " " << loaded.startPoint().y;
        EXPECT_TRUE(loaded.endPoint().isEqualTo(arc.endPoint()));
    }
}

// A 3-D arc has no layout: nothing is written, nothing read, and the answer says so.
TEST(VdGeSerialize, ThreeDimensionalArcsAreRefused)
{
    AcGeCircArc3d arc(AcGePoint3d(1, 2, 3), AcGeVector3d::kZAxis, 4.0);
    const Bytes bytes = storeArchive([&](CArchive& ar) { EXPECT_EQ(VdGeSerialize::serialize(ar, arc), 0); });
    EXPECT_TRUE(bytes.empty());
    loadArchive(int32(5), [&](CArchive& ar) {
        EXPECT_EQ(VdGeSerialize::serialize(ar, arc), 0);
        EXPECT_EQ(ar.BytesRemaining(), 4u);
    });
    EXPECT_EQ(arc.center(), AcGePoint3d(1, 2, 3));
    EXPECT_DOUBLE_EQ(arc.radius(), 4.0);
}

// A stored count larger than the archive can hold is refused before anything is allocated,
// and the array keeps what it held; a negative count loads an empty array.
TEST(VdGeSerialize, StoredCountsAreBoundedByWhatRemains)
{
    const Bytes huge = int32(0x7FFFFFFF) + real(1) + real(2);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 1, 1));
    EXPECT_EQ(loadCause(huge, [&](CArchive& ar) { VdGeSerialize::serialize(ar, points); }), CArchiveException::endOfFile);
    EXPECT_EQ(points.length(), 1);

    AcGeIntArray ints;
    EXPECT_EQ(loadCause(int32(3) + int32(1) + int32(2), [&](CArchive& ar) { VdGeSerialize::serialize(ar, ints); }),
              CArchiveException::endOfFile);
    EXPECT_TRUE(ints.isEmpty());

    AcGeDoubleArray reals;
    EXPECT_EQ(loadCause(int32(1000000), [&](CArchive& ar) { VdGeSerialize::serialize(ar, reals); }),
              CArchiveException::endOfFile);

    CStringArray texts;
    EXPECT_EQ(loadCause(int32(100) + hex("00"), [&](CArchive& ar) { VdGeSerialize::serialize(ar, texts); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(texts.GetSize(), 0);

    AcGePolyline2d polyline;
    EXPECT_EQ(loadCause(int32(500), [&](CArchive& ar) { VdGeSerialize::serialize(ar, polyline); }),
              CArchiveException::endOfFile);

    AcGePoint2dArray flats;
    flats.append(AcGePoint2d(1, 1));
    loadArchive(int32(-4), [&](CArchive& ar) { EXPECT_EQ(VdGeSerialize::serialize(ar, flats), 1); });
    EXPECT_TRUE(flats.isEmpty());
}
} // namespace
} // namespace vdGeSerializeTest
