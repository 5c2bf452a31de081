// Geometry filing through the DWG and DXF filers: exact round trips of every value, the item
// layout, composite curves, and damaged data.

#include "db/AcGeDwgIO.h"
#include "db/AcGeDxfIO.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCompositeCurve2d.h"
#include "ge/AcGeCompositeCurve3d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <gtest/gtest.h>

#include <vector>

namespace dbGeIOTest
{
using vdhost::DwgMemoryFiler;
using vdhost::DxfMemoryFiler;

namespace
{
// Writes the value, reads it back into `back` and checks that the reader used every item.
template <class T> void dwgRoundTrip(const T& value, T& back)
{
    // An ASSERT_ macro returns only from the function it stands in, so a failed write or read ends
    // this helper but not the test; the caller's check still runs, on whatever `back` then holds.
    DwgMemoryFiler filer(AcDb::kFileFiler);
    ASSERT_EQ(AcGeDwgIO::outFields(&filer, value), Acad::eOk);
    filer.rewind();
    ASSERT_EQ(AcGeDwgIO::inFields(&filer, back), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
}

// The same trip through group-code items instead of bytes. atEOF has the part atEnd has above: a
// reader that leaves an item behind fails even if the value it built is right.
template <class T> void dxfRoundTrip(const T& value, T& back)
{
    DxfMemoryFiler filer;
    ASSERT_EQ(AcGeDxfIO::outFields(&filer, value), Acad::eOk);
    filer.rewind();
    ASSERT_EQ(AcGeDxfIO::inFields(&filer, back), Acad::eOk);
    EXPECT_TRUE(filer.atEOF());
}

// Both filers.
template <class T, class Check> void roundTrips(const T& value, T start, Check check)
{
    {
        // The trace is added to each failure raised in this block, also from inside the helper and
        // the check; both blocks run the same code, so the message would not tell the format
        // otherwise.
        SCOPED_TRACE("DWG");
        // Starting from the caller's `start` rather than a default object lets a test hand in a
        // filled value and see that reading replaces it.
        T back = start;
        dwgRoundTrip(value, back);
        check(back);
    }
    {
        SCOPED_TRACE("DXF");
        T back = start;
        dxfRoundTrip(value, back);
        check(back);
    }
}

// Lets a test write its vertices as a braced list; the order is kept.
AcGePoint2dArray points2d(std::initializer_list<AcGePoint2d> list)
{
    AcGePoint2dArray array;
    for (const AcGePoint2d& p : list)
        array.append(p);
    return array;
}
} // namespace

TEST(DbGeIO, PointsVectorsAndArraysRoundTripExactly)
{
    // 0.1 has no exact binary form and -1e300 is far outside the range of float, so exact
    // comparison catches a filer that passes values through float or through shortened text.
    roundTrips(AcGePoint2d(0.1, -1e300), AcGePoint2d(),
               [](const AcGePoint2d& p)
               {
                   EXPECT_EQ(p.x, 0.1);
                   EXPECT_EQ(p.y, -1e300);
               });
    roundTrips(AcGeVector3d(1.0 / 3, 2, -0.0), AcGeVector3d(),
               [](const AcGeVector3d& v)
               {
                   EXPECT_EQ(v.x, 1.0 / 3);
                   EXPECT_EQ(v.y, 2.0);
               });

    const AcGePoint2dArray p2 = points2d({{1, 2}, {3.25, -4}, {0, 0}});
    // The reader starts with one point, (9, 9). If it appended instead of replacing, the length
    // would be 4 and not 3.
    roundTrips(p2, points2d({{9, 9}}),
               [&](const AcGePoint2dArray& back)
               {
                   // Asserted rather than expected, because the loop below indexes three elements
                   // and must not run on a shorter array.
                   ASSERT_EQ(back.length(), 3);
                   for (int i = 0; i < 3; ++i)
                   {
                       EXPECT_EQ(back[i].x, p2[i].x);
                       EXPECT_EQ(back[i].y, p2[i].y);
                   }
               });

    AcGePoint3dArray p3;
    p3.append(AcGePoint3d(1, 2, 3));
    // 1e-9 would come back as 0 from text with a fixed six decimals.
    p3.append(AcGePoint3d(-1, 0.5, 1e-9));
    roundTrips(p3, AcGePoint3dArray(),
               [&](const AcGePoint3dArray& back)
               {
                   ASSERT_EQ(back.length(), 2);
                   EXPECT_EQ(back[1].z, 1e-9);
               });

    AcGeVector2dArray v2;
    v2.append(AcGeVector2d(0.5, -0.5));
    roundTrips(v2, AcGeVector2dArray(),
               [](const AcGeVector2dArray& back)
               {
                   ASSERT_EQ(back.length(), 1);
                   EXPECT_EQ(back[0].y, -0.5);
               });

    AcGeVector3dArray v3;
    v3.append(AcGeVector3d(0, 0, 1));
    v3.append(AcGeVector3d(7, 8, 9));
    roundTrips(v3, AcGeVector3dArray(),
               [](const AcGeVector3dArray& back)
               {
                   ASSERT_EQ(back.length(), 2);
                   EXPECT_EQ(back[1].z, 9.0);
               });

    AcGeDoubleArray doubles;
    // 1e308 lies close to the largest double and 0.1 needs the full mantissa, so both the range
    // and the precision of the element format are tried.
    for (double d : {0.0, -2.5, 1e308, 0.1})
        doubles.append(d);
    roundTrips(doubles, AcGeDoubleArray(),
               [&](const AcGeDoubleArray& back)
               {
                   ASSERT_EQ(back.length(), 4);
                   for (int i = 0; i < 4; ++i)
                       EXPECT_EQ(back[i], doubles[i]);
               });

    AcGeIntArray ints;
    // The smallest Int32 is written as a subtraction because 2147483648 does not fit in an int:
    // the plain negated literal would have a wider type, and the braced list needs one common
    // type. With 2147483647 both ends of the range are covered.
    for (int i : {-2147483647 - 1, 0, 5, 2147483647})
        ints.append(i);
    roundTrips(ints, AcGeIntArray(),
               [&](const AcGeIntArray& back)
               {
                   ASSERT_EQ(back.length(), 4);
                   for (int i = 0; i < 4; ++i)
                       EXPECT_EQ(back[i], ints[i]);
               });

    // An empty array replaces what the reader held.
    AcGeIntArray held;
    // One element put in beforehand gives the length check its meaning: a count of 0 has to clear
    // the array, not merely skip the reading loop.
    held.append(1);
    dwgRoundTrip(AcGeIntArray(), held);
    EXPECT_EQ(held.length(), 0);
}

// The layout other readers rely on: a count as Int32, then the elements as plain items.
TEST(DbGeIO, ArraysAreACountThenTheElements)
{
    DwgMemoryFiler filer(AcDb::kCopyFiler);
    // Two arrays go into one stream back to back. Reading them below with the filer's plain calls
    // shows that nothing stands between the first array's last point and the second array's count.
    AcGeDwgIO::outFields(&filer, points2d({{1, 2}, {3, 4}}));
    AcGeIntArray ints;
    ints.append(7);
    AcGeDwgIO::outFields(&filer, ints);
    filer.rewind();
    Adesk::Int32 count = 0;
    AcGePoint2d p;
    Adesk::Int32 value = 0;
    EXPECT_EQ(filer.readInt32(&count), Acad::eOk);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(filer.readPoint2d(&p), Acad::eOk);
    // The second read overwrites the first point, so the 3.0 checked next is the x of (3, 4).
    EXPECT_EQ(filer.readPoint2d(&p), Acad::eOk);
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(filer.readInt32(&count), Acad::eOk);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(filer.readInt32(&value), Acad::eOk);
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(filer.atEnd());

    DxfMemoryFiler dxf;
    AcGeDoubleArray doubles;
    doubles.append(1.5);
    doubles.append(2.5);
    AcGeDxfIO::outFields(&dxf, doubles);
    // One count and two reals. The size is asserted because the checks below index up to item 2.
    ASSERT_EQ(dxf.items().size(), 3u);
    EXPECT_EQ(dxf.items()[0].code, 90);
    EXPECT_EQ(dxf.items()[0].integer, 2);
    EXPECT_EQ(dxf.items()[1].code, 40);
    EXPECT_EQ(dxf.items()[2].real[0], 2.5);
}

TEST(DbGeIO, CurvesRoundTrip)
{
    const AcGeLineSeg2d line2(AcGePoint2d(1, 2), AcGePoint2d(-3, 4.5));
    roundTrips(line2, AcGeLineSeg2d(),
               [&](const AcGeLineSeg2d& back)
               {
                   EXPECT_EQ(back.startPoint().x, 1.0);
                   EXPECT_EQ(back.endPoint().y, 4.5);
               });
    const AcGeLineSeg3d line3(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    roundTrips(line3, AcGeLineSeg3d(),
               [&](const AcGeLineSeg3d& back) { EXPECT_TRUE(back.isEqualTo(line3)); });

    // Each argument differs from what a plain arc would have. The angles count from the reference
    // vector (0, 1) and run clockwise, so a reader that lost either of the two would put the start
    // and end points elsewhere.
    const AcGeCircArc2d arc2(AcGePoint2d(5, -5), 2.5, 0.25, 2.0, AcGeVector2d(0, 1), true);
    roundTrips(arc2, AcGeCircArc2d(),
               [&](const AcGeCircArc2d& back)
               {
                   EXPECT_EQ(back.center().x, 5.0);
                   EXPECT_EQ(back.radius(), 2.5);
                   EXPECT_EQ(back.startAng(), 0.25);
                   EXPECT_EQ(back.endAng(), 2.0);
                   EXPECT_EQ(back.refVec().y, 1.0);
                   EXPECT_TRUE(back.isClockWise());
                   EXPECT_TRUE(back.startPoint().isEqualTo(arc2.startPoint()));
                   EXPECT_TRUE(back.endPoint().isEqualTo(arc2.endPoint()));
               });

    // The reference vector is not compared by itself. The start and end points depend on it and on
    // the flipped normal, so comparing them covers it.
    const AcGeCircArc3d arc3(AcGePoint3d(1, 1, 1), AcGeVector3d(0, 0, -1), AcGeVector3d(0, 1, 0), 3.0, 0.5,
                             1.5);
    roundTrips(arc3, AcGeCircArc3d(),
               [&](const AcGeCircArc3d& back)
               {
                   EXPECT_EQ(back.normal().z, -1.0);
                   EXPECT_EQ(back.radius(), 3.0);
                   EXPECT_TRUE(back.startPoint().isEqualTo(arc3.startPoint()));
                   EXPECT_TRUE(back.endPoint().isEqualTo(arc3.endPoint()));
               });

    const AcGePolyline2d poly2(points2d({{0, 0}, {1, 0}, {1, 1}}));
    roundTrips(poly2, AcGePolyline2d(),
               [&](const AcGePolyline2d& back)
               {
                   ASSERT_EQ(back.numFitPoints(), 3);
                   EXPECT_TRUE(back.isEqualTo(poly2));
               });
    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(0, 0, 0));
    vertices.append(AcGePoint3d(1, 2, 3));
    const AcGePolyline3d poly3(vertices);
    roundTrips(poly3, AcGePolyline3d(),
               [&](const AcGePolyline3d& back)
               {
                   ASSERT_EQ(back.numFitPoints(), 2);
                   EXPECT_EQ(back.fitPointAt(1).z, 3.0);
               });
}

TEST(DbGeIO, MatricesKeepEveryEntry)
{
    // A turn about the (1, 1, 1) axis gives a matrix that is not symmetric, and the translation
    // fills the last column, so rows filed as columns would not pass.
    const AcGeMatrix3d m3 = AcGeMatrix3d::translation(AcGeVector3d(10, -20, 0.5)) *
                            AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 1, 1).normal(), AcGePoint3d(1, 2, 3));
    roundTrips(m3, AcGeMatrix3d(),
               [&](const AcGeMatrix3d& back)
               {
                   for (unsigned r = 0; r < 4; ++r)
                       for (unsigned c = 0; c < 4; ++c)
                           EXPECT_EQ(back(r, c), m3(r, c)) << r << "," << c;
               });
    // Turning about (3, 4) instead of the origin puts a translation into the third column as well.
    const AcGeMatrix2d m2 = AcGeMatrix2d::rotation(1.1, AcGePoint2d(3, 4));
    roundTrips(m2, AcGeMatrix2d(),
               [&](const AcGeMatrix2d& back)
               {
                   for (unsigned r = 0; r < 3; ++r)
                       for (unsigned c = 0; c < 3; ++c)
                           EXPECT_EQ(back(r, c), m2(r, c));
               });
}

TEST(DbGeIO, CompositeCurvesOfLinesArcsAndPolylines)
{
    // The pieces join end to end: the line stops at (10, 0), the arc runs from there over (15, 5)
    // to (20, 0), and the polyline goes on from (20, 0) to (30, 0).
    AcGeLineSeg2d line(AcGePoint2d(0, 0), AcGePoint2d(10, 0));
    AcGeCircArc2d arc(AcGePoint2d(10, 0), AcGePoint2d(15, 5), AcGePoint2d(20, 0));
    AcGePolyline2d tail(points2d({{20, 0}, {25, -2}, {30, 0}}));
    AcGeVoidPointerArray pieces;
    pieces.append(&line);
    pieces.append(&arc);
    pieces.append(&tail);
    const AcGeCompositeCurve2d composite(pieces);

    roundTrips(composite, AcGeCompositeCurve2d(),
               [&](const AcGeCompositeCurve2d& back)
               {
                   ASSERT_EQ(back.numCurves(), 3);
                   EXPECT_TRUE(back.isEqualTo(composite));
                   AcGeInterval a;
                   AcGeInterval b;
                   composite.getInterval(a);
                   back.getInterval(b);
                   EXPECT_EQ(a.upperBound(), b.upperBound());
                   // Points sampled along the parameter range show that the order of the pieces
                   // and the way parameters map onto them survived, not just the pieces
                   // themselves.
                   for (double t : {0.0, 4.0, 10.5, a.upperBound() - 0.5})
                       EXPECT_TRUE(back.evalPoint(t).isEqualTo(composite.evalPoint(t))) << t;
               });

    AcGeLineSeg3d line3(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 5));
    // The arc starts where the line ends and lies in the plane y = 0, so its normal is not the z
    // axis and a reader that assumed z would fail.
    AcGeCircArc3d arc3(AcGePoint3d(0, 0, 5), AcGePoint3d(1, 0, 6), AcGePoint3d(2, 0, 5));
    AcGeVoidPointerArray pieces3;
    pieces3.append(&line3);
    pieces3.append(&arc3);
    const AcGeCompositeCurve3d composite3(pieces3);
    roundTrips(composite3, AcGeCompositeCurve3d(),
               [&](const AcGeCompositeCurve3d& back)
               {
                   ASSERT_EQ(back.numCurves(), 2);
                   EXPECT_TRUE(back.isEqualTo(composite3));
               });

    // Another kind of piece cannot be filed: nothing is written.
    AcGeLine2d infinite(AcGePoint2d(0, 0), AcGeVector2d(1, 1));
    AcGeVoidPointerArray odd;
    // The piece that can be filed comes first. A writer that judged each piece only on reaching it
    // would already have put out the count and the line, so the zero size below proves that the
    // pieces are checked before the first write.
    odd.append(&line);
    odd.append(&infinite);
    const AcGeCompositeCurve2d unfileable(odd);
    DwgMemoryFiler dwg(AcDb::kCopyFiler);
    EXPECT_EQ(AcGeDwgIO::outFields(&dwg, unfileable), Acad::eNotApplicable);
    EXPECT_EQ(dwg.byteSize(), 0u);
    DxfMemoryFiler dxf;
    EXPECT_EQ(AcGeDxfIO::outFields(&dxf, unfileable), Acad::eNotApplicable);
    EXPECT_TRUE(dxf.items().empty());
}

TEST(DbGeIO, DamagedDwgDataFailsAndLeavesEmptyValues)
{
    // Negative count.
    DwgMemoryFiler negative(AcDb::kCopyFiler);
    negative.writeInt32(-1);
    negative.rewind();
    // The array holds a point before the read, so the length of 0 shows that a failed read empties
    // it.
    AcGePoint2dArray points = points2d({{1, 1}});
    EXPECT_EQ(AcGeDwgIO::inFields(&negative, points), Acad::eFilerError);
    EXPECT_EQ(points.length(), 0);

    // A count far beyond the data: stops at the end, nothing kept.
    DwgMemoryFiler longCount(AcDb::kCopyFiler);
    // Setting aside room for two billion points of 16 bytes would ask for some 32 GB. The read has
    // to end at the missing second point and drop the first one, although that one was whole.
    longCount.writeInt32(2000000000);
    longCount.writePoint2d(AcGePoint2d(1, 1));
    longCount.rewind();
    EXPECT_EQ(AcGeDwgIO::inFields(&longCount, points), Acad::eEndOfFile);
    EXPECT_EQ(points.length(), 0);

    // A piece kind no reader knows.
    DwgMemoryFiler badKind(AcDb::kCopyFiler);
    badKind.writeInt32(1);
    // The stream ends right after this byte, yet the status is eFilerError and not eEndOfFile: the
    // kind is judged before any data of the piece is read.
    badKind.writeUInt8(9);
    badKind.rewind();
    AcGeCompositeCurve2d composite;
    EXPECT_EQ(AcGeDwgIO::inFields(&badKind, composite), Acad::eFilerError);
    EXPECT_EQ(composite.numCurves(), 0);

    // A cut arc keeps the value it had.
    DwgMemoryFiler cut(AcDb::kCopyFiler);
    // Centre and radius are there but the rest of the arc is missing. A reader that assigned each
    // field as it came would leave radius 2 and centre (5, 5); the old values below require it to
    // assign only once everything has been read.
    cut.writePoint2d(AcGePoint2d(5, 5));
    cut.writeDouble(2.0);
    cut.rewind();
    AcGeCircArc2d arc(AcGePoint2d(0, 0), 1.0);
    EXPECT_EQ(AcGeDwgIO::inFields(&cut, arc), Acad::eEndOfFile);
    EXPECT_EQ(arc.radius(), 1.0);
    EXPECT_EQ(arc.center().x, 0.0);
}

TEST(DbGeIO, DxfReadersReportTheGroupTheyExpected)
{
    DxfMemoryFiler filer;
    // The count promises one point, but the next item is a string under code 1.
    filer.writeItem(90, static_cast<Adesk::Int32>(1));
    filer.writeItem(1, L"not a point");
    filer.rewind();
    AcGePoint3dArray points;
    EXPECT_EQ(AcGeDxfIO::inFields(&filer, points), Acad::eInvalidDxfCode);
    EXPECT_STREQ(filer.errorMessage(), L"\nError: expected group code 10");
    EXPECT_EQ(points.length(), 0);
    // Position 1 is just after the count, so a caller can still read the unexpected item itself.
    EXPECT_EQ(filer.position(), 1u); // the string was pushed back

    DxfMemoryFiler shortData;
    // Only the start point is present; the end point belongs under code 11. Running out of items
    // gives eEndOfFile where a wrong code gives eInvalidDxfCode, but the message names the
    // expected group in both cases.
    shortData.writeItem(10, AcGePoint2d(1, 2));
    shortData.rewind();
    AcGeLineSeg2d line;
    EXPECT_EQ(AcGeDxfIO::inFields(&shortData, line), Acad::eEndOfFile);
    EXPECT_STREQ(shortData.errorMessage(), L"\nError: expected group code 11");
}
} // namespace dbGeIOTest
