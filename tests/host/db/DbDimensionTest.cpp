/*
 * Checks the dimension entities from the outside: each test builds aligned, rotated, radial or
 * three-point angular dimensions from literal points and compares results with values that can be
 * worked out by hand. Geometry is looked at in two forms, the lines, arcs and arrows from
 * getGraphics and the primitives that a display context records when the entity is drawn.
 * Persistence is tested by writing fields into an in-memory DWG or DXF filer, rewinding or handing
 * its items to a new filer, and reading them into a default-constructed object. The last test
 * writes a whole database to a file and reads it back with an ezdxf script. Tests share no state
 * beyond one constant and two small helpers, so they can run in any order.
 */
#include "db/AcDb3PointAngularDimension.h"
#include "db/AcDbAlignedDimension.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimData.h"
#include "db/AcDbDimStyleTableRecord.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbRadialDimension.h"
#include "db/AcDbRotatedDimension.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "win/WinString.h"

#include "DxfAudit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace dbDimensionTest
{
namespace
{
constexpr double kPi = std::numbers::pi;

// Draws the entity into a fresh list and returns that list by value, so two calls never mix their
// primitives. An entity that draws nothing gives an empty list.
vdhost::GiDisplayList drawn(AcDbEntity& entity)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&entity);
    return list;
}

// Returns the override text, not the text shown; formattedText gives the latter. The string has to
// be copied before acutDelString releases the buffer, and it must not be null, since std::wstring
// cannot be built from a null pointer.
std::wstring dimensionText(const AcDbDimension& dim)
{
    ACHAR* text = dim.dimensionText();
    std::wstring copy = text;
    acutDelString(text);
    return copy;
}
} // namespace

// Runs each kind through measurement and formattedText, then one aligned dimension through several
// overrides and precisions, and ends with rejected settings and points that define no angle.
// Angles are measured in radians but shown in degrees.
TEST(DbDimension, MeasurementsAndTheirTexts)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<AcDbDimension> dim;
        double value;
        const wchar_t* text;
    };
    // A plain array can take the move-only unique_ptr members straight from the braces; a
    // std::vector filled from an initializer list would have to copy them. Both rotated cases use
    // the points (1,1) and (4,5): at angle 0 only the x difference counts, 4 - 1 = 3, at 90
    // degrees only the y difference, 5 - 1 = 4. The aligned case takes the full distance, sqrt(9 +
    // 16) = 5.
    Case cases[] = {
        {"aligned 3-4-5",
         std::make_unique<AcDbAlignedDimension>(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0),
                                                AcGePoint3d(0, 5, 0)),
         5.0, L"5.00"},
        {"rotated horizontal",
         std::make_unique<AcDbRotatedDimension>(0.0, AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0),
                                                AcGePoint3d(0, 8, 0)),
         3.0, L"3.00"},
        {"rotated vertical",
         std::make_unique<AcDbRotatedDimension>(kPi / 2.0, AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0),
                                                AcGePoint3d(9, 0, 0)),
         4.0, L"4.00"},
        {"radius", std::make_unique<AcDbRadialDimension>(AcGePoint3d(2, 2, 0), AcGePoint3d(2, 4.5, 0), 1.0),
         2.5, L"R2.50"},
        {"right angle",
         std::make_unique<AcDb3PointAngularDimension>(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0),
                                                      AcGePoint3d(0, 3, 0), AcGePoint3d(2, 2, 0)),
         kPi / 2.0, L"90\u00B0"},
        // The arc point on the other side takes the reflex angle.
        {"reflex angle",
         std::make_unique<AcDb3PointAngularDimension>(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0),
                                                      AcGePoint3d(0, 3, 0), AcGePoint3d(-2, -2, 0)),
         1.5 * kPi, L"270\u00B0"},
    };
    for (Case& c : cases)
    {
        double value = 0.0;
        // A failed measurement ends the test here, because the value and text checks below would
        // then compare meaningless results. The case name tells which row failed.
        ASSERT_EQ(c.dim->measurement(value), Acad::eOk) << c.name;
        EXPECT_NEAR(value, c.value, 1e-12) << c.name;
        EXPECT_EQ(c.dim->formattedText(), c.text) << c.name;
    }

    // Overrides: "<>" stands for the measurement, a blank for none; DIMDEC rounds.
    AcDbAlignedDimension dim(AcGePoint3d(0, 0, 0), AcGePoint3d(2.0 / 3.0, 0, 0), AcGePoint3d(0, 1, 0));
    struct Text
    {
        int decimals;
        // The word override is reserved only in certain positions of a declaration, so it is a
        // legal member name here.
        const wchar_t* override;
        const wchar_t* shown;
    };
    // The measured length is 2/3, so the decimals show rounding and not truncation: two give 0.67,
    // none give 1, four give 0.6667. The row with two placeholders shows that every "<>" is
    // replaced, not just the first.
    for (const Text& t : {Text{2, L"", L"0.67"}, Text{0, L"", L"1"}, Text{4, L"L=<> m", L"L=0.6667 m"},
                          Text{1, L"<>/<>", L"0.7/0.7"}, Text{2, L" ", L""}, Text{2, L"fixed", L"fixed"}})
    {
        ASSERT_EQ(dim.setDimdec(t.decimals), Acad::eOk);
        dim.setDimensionText(t.override);
        EXPECT_EQ(dim.formattedText(), t.shown);
        // The override comes back unexpanded: "L=<> m" keeps its placeholder and the single blank
        // stays a blank, though the text shown for it is empty.
        EXPECT_EQ(dimensionText(dim), t.override);
    }
    EXPECT_EQ(dim.setDimdec(9), Acad::eInvalidInput);
    EXPECT_EQ(dim.setDimtxt(0.0), Acad::eInvalidInput);

    // Points that make no dimension.
    AcDb3PointAngularDimension flat(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0),
                                    AcGePoint3d(1, 1, 0));
    double value = 0.0;
    // The vertex and the first leg point are both the origin, so the first leg has no direction
    // and there is no angle. Drawing must cope with the same points by producing nothing.
    EXPECT_EQ(flat.measurement(value), Acad::eDegenerateGeometry);
    EXPECT_TRUE(drawn(flat).empty());
}

// Follows one dimension through computed graphics, drawn primitives, suppression and finally a
// placed text with a scale. The settings accumulate on the same object, so a step inserted in the
// middle changes what the later steps see.
TEST(DbDimension, AlignedDimensionDrawsItsLinesArrowsAndText)
{
    // From (0,0) to (10,0) with the line through y = 5: by hand, extension lines from
    // (x, 0.625) to (x, 6.25), the dimension line 0..10 at y = 5 in two halves, arrows with tips
    // at (0,5) and (10,5), text at (5, 5 + 0.625 + 1.25).
    AcDbAlignedDimension dim(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(3, 5, 0));
    AcDbDimension::Graphics g;
    ASSERT_TRUE(dim.getGraphics(g));
    // The size is asserted before indexing. The order matters to the checks: extension lines come
    // first, at 0 and 1, then the two halves of the dimension line, at 2 and 3.
    ASSERT_EQ(g.lines.size(), 4u);
    EXPECT_TRUE(g.lines[0].extension);
    EXPECT_TRUE(g.lines[0].from.isEqualTo(AcGePoint3d(0, 0.625, 0)));
    EXPECT_TRUE(g.lines[0].to.isEqualTo(AcGePoint3d(0, 6.25, 0)));
    EXPECT_TRUE(g.lines[1].to.isEqualTo(AcGePoint3d(10, 6.25, 0)));
    EXPECT_TRUE(g.lines[2].from.isEqualTo(AcGePoint3d(0, 5, 0)));
    EXPECT_TRUE(g.lines[3].to.isEqualTo(AcGePoint3d(10, 5, 0)));
    ASSERT_EQ(g.arrows.size(), 2u);
    // The first arrow points away from the middle of the dimension, towards its own extension
    // line.
    EXPECT_TRUE(g.arrows[0].direction.isEqualTo(AcGeVector3d(-1, 0, 0)));
    // 0.625 is the gap above the line and 1.25 is half the text height of 2.5, so this is the
    // middle of the text, not its baseline.
    EXPECT_TRUE(g.textPosition.isEqualTo(AcGePoint3d(5, 6.875, 0)));
    EXPECT_TRUE(dim.textPosition().isEqualTo(AcGePoint3d(5, 6.875, 0)));

    // Drawn: 4 lines, 2 filled triangles (tip, then the base corners a sixth of 2.5 aside), text.
    dim.setDimclrd(
        []
        {
            AcCmColor c;
            c.setColorIndex(8);
            return c;
        }());
    const vdhost::GiDisplayList list = drawn(dim);
    int lines = 0, triangles = 0, texts = 0;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kText)
        {
            ++texts;
            EXPECT_EQ(p.text, L"10.00");
            EXPECT_DOUBLE_EQ(p.height, 2.5);
        }
        else if (p.kind == vdhost::GiPrimitive::kPolygon)
        {
            ++triangles;
            EXPECT_TRUE(p.filled);
            ASSERT_EQ(p.points.size(), 3u);
            EXPECT_EQ(p.traits.color.colorIndex(), 8);
            // The two triangles may be drawn in either order, so the tip picks out the one at the
            // right end. Its base lies one arrow size back, at 10 - 2.5 = 7.5, and its corners are
            // 2.5 / 6 above and below the line.
            if (p.points[0].isEqualTo(AcGePoint3d(10, 5, 0)))
            {
                EXPECT_TRUE(p.points[1].isEqualTo(AcGePoint3d(7.5, 5 + 2.5 / 6.0, 0)));
                EXPECT_TRUE(p.points[2].isEqualTo(AcGePoint3d(7.5, 5 - 2.5 / 6.0, 0)));
            }
        }
        else
            ++lines;
    }
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(triangles, 2);
    EXPECT_EQ(texts, 1);

    // Suppression: no extension lines, no first half (nor its arrow).
    dim.setDimse1(true);
    dim.setDimse2(true);
    dim.setDimsd1(true);
    AcDbDimension::Graphics suppressed;
    ASSERT_TRUE(dim.getGraphics(suppressed));
    ASSERT_EQ(suppressed.lines.size(), 1u);
    // What is left is the half from the midpoint (5,5) to (10,5). The line has to be built in two
    // pieces for one side to be suppressed without the other.
    EXPECT_TRUE(suppressed.lines[0].from.isEqualTo(AcGePoint3d(5, 5, 0)));
    ASSERT_EQ(suppressed.arrows.size(), 1u);
    EXPECT_TRUE(suppressed.arrows[0].tip.isEqualTo(AcGePoint3d(10, 5, 0)));

    // A set text position wins; DIMSCALE scales the sizes.
    dim.setTextPosition(AcGePoint3d(1, 2, 0));
    dim.setDimscale(2.0);
    AcDbDimension::Graphics placed;
    ASSERT_TRUE(dim.getGraphics(placed));
    // The set point is taken as it stands: doubling the scale does not move it, while the text
    // height goes from 2.5 to 5.
    EXPECT_TRUE(placed.textPosition.isEqualTo(AcGePoint3d(1, 2, 0)));
    EXPECT_DOUBLE_EQ(placed.textHeight, 5.0);
    EXPECT_FALSE(dim.isUsingDefaultTextPosition());
}

// Covers the kinds whose graphics are not built on two parallel extension lines: the radial with
// its leader, and the angular with arcs.
TEST(DbDimension, RadialAndAngularGeometry)
{
    // From the centre (1,1) to (4,5) is (3,4), of length 5, which gives the unit direction (0.6,
    // 0.8) used for both the leader and the arrow.
    AcDbRadialDimension radial(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0), 2.0);
    AcDbDimension::Graphics g;
    ASSERT_TRUE(radial.getGraphics(g));
    ASSERT_EQ(g.lines.size(), 2u);
    EXPECT_TRUE(g.lines[1].to.isEqualTo(AcGePoint3d(4 + 1.2, 5 + 1.6, 0))); // leader 2 along (0.6, 0.8)
    ASSERT_EQ(g.arrows.size(), 1u);
    EXPECT_TRUE(g.arrows[0].direction.isEqualTo(AcGeVector3d(0.6, 0.8, 0)));
    EXPECT_EQ(radial.setLeaderLength(-1.0), Acad::eInvalidInput);

    AcDb3PointAngularDimension angular(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(0, 3, 0),
                                       AcGePoint3d(2, 2, 0));
    AcDbDimension::Graphics a;
    ASSERT_TRUE(angular.getGraphics(a));
    // Arc of radius sqrt 8 from the x axis, in two halves of 45 degrees.
    ASSERT_EQ(a.arcs.size(), 2u);
    // The arc runs through the arc point (2,2), whose distance from the vertex is sqrt(4 + 4),
    // about 2.828. The leg lengths 5 and 3 do not affect the radius.
    EXPECT_NEAR(a.arcs[0].radius, std::sqrt(8.0), 1e-12);
    EXPECT_TRUE(a.arcs[0].startVector.isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_NEAR(a.arcs[0].sweep + a.arcs[1].sweep, kPi / 2.0, 1e-12);
    // Leg 1 lies beyond the arc: its extension line runs inwards to a little past the arc.
    ASSERT_EQ(a.lines.size(), 2u);
    // With numbers, the line starts at 5 - 0.625 = 4.375, a gap short of the leg point, and ends
    // at 2.828 - 1.25, about 1.578. It is drawn from the outside in because the leg point is
    // farther out than the arc.
    EXPECT_TRUE(a.lines[0].from.isEqualTo(AcGePoint3d(5 - 0.625, 0, 0)));
    EXPECT_TRUE(a.lines[0].to.isEqualTo(AcGePoint3d(std::sqrt(8.0) - 1.25, 0, 0)));
    EXPECT_TRUE(a.lines[1].to.isEqualTo(AcGePoint3d(0, std::sqrt(8.0) - 1.25, 0)));
    // Arrows tangent to the arc, pointing out of it.
    EXPECT_TRUE(a.arrows[0].direction.isEqualTo(AcGeVector3d(0, -1, 0)));
    // The arc runs counterclockwise from the x axis to the y axis. At its end the direction of
    // travel is -x, and at its start the arrow points against the travel, along -y.
    EXPECT_TRUE(a.arrows[1].direction.isEqualTo(AcGeVector3d(-1, 0, 0)));
    const vdhost::GiDisplayList list = drawn(angular);
    int arcs = 0;
    for (const vdhost::GiPrimitive& p : list)
        arcs += p.kind == vdhost::GiPrimitive::kArc ? 1 : 0;
    EXPECT_EQ(arcs, 2);

    AcDbExtents extents;
    ASSERT_EQ(angular.getGeomExtents(extents), Acad::eOk);
    // The box follows what is drawn: its right edge is the start of the first extension line at
    // 4.375, not the leg point at x = 5.
    EXPECT_NEAR(extents.maxPoint().x, 5 - 0.625, 1e-9);
}

// Applies a rotation with scaling to a rotated dimension and a mirror to an angular one. Stored
// angles and normals have to follow the points, or the measurement would change in the wrong way.
TEST(DbDimension, TransformsMoveEveryPoint)
{
    // The right-hand factor acts first, so points are doubled and then turned about (1,0,0). For
    // example (4,5) becomes (8,10) and then (-9,7).
    const AcGeMatrix3d xform = AcGeMatrix3d::rotation(kPi / 2.0, AcGeVector3d::kZAxis, AcGePoint3d(1, 0, 0)) *
                               AcGeMatrix3d::scaling(2.0);
    AcDbRotatedDimension rotated(0.0, AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0), AcGePoint3d(0, 8, 0));
    ASSERT_EQ(rotated.transformBy(xform), Acad::eOk);
    EXPECT_TRUE(rotated.xLine2Point().isEqualTo(xform * AcGePoint3d(4, 5, 0)));
    EXPECT_NEAR(rotated.rotation(), kPi / 2.0, 1e-12);
    double value = 0.0;
    rotated.measurement(value);
    // The horizontal distance 3 doubles to 6. This works only if the stored angle turns along with
    // the points; left at 0, it would pick up the other difference.
    EXPECT_NEAR(value, 6.0, 1e-12);

    AcDb3PointAngularDimension angular(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(0, 3, 0),
                                       AcGePoint3d(2, 2, 0));
    // The plane contains the x axis and has y as its normal, so y changes sign: the second leg
    // goes to (0,-3) and the arc point to (2,-2).
    const AcGeMatrix3d mirror =
        AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0)));
    ASSERT_EQ(angular.transformBy(mirror), Acad::eOk);
    EXPECT_TRUE(angular.normal().isEqualTo(AcGeVector3d::kZAxis));
    angular.measurement(value);
    // The mirror reverses the order of the legs, but the arc point moves with them and still picks
    // the 90 degree side, not the 270 degree one.
    EXPECT_NEAR(value, kPi / 2.0, 1e-12);
    EXPECT_TRUE(angular.arcPoint().isEqualTo(AcGePoint3d(2, -2, 0)));
}

// Fills a rotated dimension with values that differ from the defaults, so a field that is dropped
// in filing shows up, and sends it through both formats. The DWG bytes are used again at the end
// for the truncation check.
TEST(DbDimension, FilingRoundTrips)
{
    AcDbRotatedDimension rotated(0.3, AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0), AcGePoint3d(0, 8, 0),
                                 L"<> mm");
    rotated.setDimdec(3);
    rotated.setDimse2(true);
    rotated.setTextRotation(0.25);
    rotated.setDynamicDimension(true);
    AcCmColor grey;
    grey.setColorIndex(8);
    rotated.setDimclrt(grey);
    rotated.setTextPosition(AcGePoint3d(2, 9, 0));

    vdhost::DwgMemoryFiler dwg(AcDb::kCopyFiler);
    ASSERT_EQ(rotated.dwgOutFields(&dwg), Acad::eOk);
    // Reading goes on from the filer's position, which is at the end after writing, so it has to
    // go back to the start.
    dwg.rewind();
    AcDbRotatedDimension copy;
    ASSERT_EQ(copy.dwgInFields(&dwg), Acad::eOk);
    // Reading must consume exactly what was written. A field missing on one side would leave bytes
    // over or shift everything after it.
    EXPECT_TRUE(dwg.atEnd());
    EXPECT_EQ(copy.formattedText(), rotated.formattedText());
    EXPECT_EQ(copy.dimdec(), 3);
    EXPECT_TRUE(copy.dimse2());
    EXPECT_TRUE(copy.isDynamicDimension());
    EXPECT_EQ(copy.dimclrt().colorIndex(), 8);
    EXPECT_DOUBLE_EQ(copy.textRotation(), 0.25);
    EXPECT_DOUBLE_EQ(copy.rotation(), 0.3);
    EXPECT_TRUE(copy.textPosition().isEqualTo(AcGePoint3d(2, 9, 0)));

    // DXF: the definition points of each kind come back.
    AcDbDatabase db;
    // Writes the source and reads the same items into the target, which must be of the same kind.
    // The database passed to the filer is captured by reference and has to outlive the calls.
    const auto viaDxf = [&db](const AcDbDimension& source, AcDbDimension& target)
    {
        vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
        EXPECT_EQ(source.dxfOutFields(&dxf), Acad::eOk);
        dxf.rewind();
        EXPECT_EQ(target.dxfInFields(&dxf), Acad::eOk) << vdhost::wideToUtf8(dxf.errorMessage());
    };
    AcDbRotatedDimension rotatedBack;
    viaDxf(rotated, rotatedBack);
    EXPECT_EQ(dimensionText(rotatedBack), L"<> mm");
    double a = 0.0, b = 0.0;
    rotated.measurement(a);
    rotatedBack.measurement(b);
    EXPECT_NEAR(a, b, 1e-9);
    EXPECT_NEAR(rotatedBack.rotation(), 0.3, 1e-12);
    EXPECT_TRUE(rotatedBack.textPosition().isEqualTo(AcGePoint3d(2, 9, 0)));

    AcDb3PointAngularDimension angular(AcGePoint3d(1, 1, 0), AcGePoint3d(5, 1, 0), AcGePoint3d(1, 4, 0),
                                       AcGePoint3d(-1, -1, 0));
    AcDb3PointAngularDimension angularBack;
    viaDxf(angular, angularBack);
    EXPECT_TRUE(angularBack.centerPoint().isEqualTo(AcGePoint3d(1, 1, 0)));
    EXPECT_TRUE(angularBack.arcPoint().isEqualTo(AcGePoint3d(-1, -1, 0)));
    EXPECT_EQ(angularBack.formattedText(), L"270\u00B0");

    AcDbRadialDimension radial(AcGePoint3d(2, 2, 0), AcGePoint3d(2, 5, 0), 1.5, L"R<>");
    AcDbRadialDimension radialBack;
    viaDxf(radial, radialBack);
    EXPECT_TRUE(radialBack.center().isEqualTo(AcGePoint3d(2, 2, 0)));
    EXPECT_DOUBLE_EQ(radialBack.leaderLength(), 1.5);
    // The placeholder stands for the whole measured text, including its own R prefix: "<>" becomes
    // "R3.00", and the R of the override comes before it.
    EXPECT_EQ(radialBack.formattedText(), L"RR3.00");

    // A DXF record of another kind of dimension is refused.
    AcDbAlignedDimension aligned;
    vdhost::DxfMemoryFiler wrong(AcDb::kFileFiler, &db);
    radial.dxfOutFields(&wrong);
    wrong.rewind();
    EXPECT_NE(aligned.dxfInFields(&wrong), Acad::eOk);

    // A truncated stream fails; the class's own part stays as it was.
    const std::vector<std::uint8_t> bytes = dwg.bytes();
    // Starts with an empty stream and stops before the full length, which would read successfully.
    // A step of 9 moves the cut through all remainders modulo 8, so it also falls inside
    // eight-byte values.
    for (size_t cut = 0; cut < bytes.size(); cut += 9)
    {
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        filer.setBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + long(cut)));
        AcDbRotatedDimension target;
        EXPECT_NE(target.dwgInFields(&filer), Acad::eOk) << cut;
        // The stream carries the rotation 0.3 and the second point (4,5), so a value taken over
        // before the failure would differ from these defaults.
        EXPECT_EQ(target.rotation(), 0.0) << cut;
        EXPECT_TRUE(target.xLine2Point().isEqualTo(AcGePoint3d::kOrigin)) << cut;
    }
}

// What a linear dimension writes to DXF reads back and writes again the same bits: its
// definition point is the foot of the second extension point on the dimension line, and a foot
// computed again from itself moved its last bits (at survey coordinates as at huge ones).
TEST(DbDimension, LinearDimensionsWriteTheSameDxfAfterReadingIt)
{
    AcDbDatabase db;
    // The lambda returns a copy of the items, which stays valid after the local filer is gone.
    // EXPECT is used because a fatal gtest assertion does not compile in a function that returns a
    // value.
    const auto written = [&db](const AcDbDimension& dim)
    {
        vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
        EXPECT_EQ(dim.dxfOutFields(&dxf), Acad::eOk);
        return dxf.items();
    };
    const auto readBack = [&db](const std::vector<vdhost::DxfMemoryFiler::Item>& items, AcDbDimension& target)
    {
        vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
        dxf.setItems(items);
        EXPECT_EQ(target.dxfInFields(&dxf), Acad::eOk) << vdhost::wideToUtf8(dxf.errorMessage());
    };
    struct Points
    {
        AcGePoint3d x1, x2, line;
    };
    // Near x = 6.4 million, neighbouring doubles are about 1e-9 apart, so a recomputed foot easily
    // lands on another value. In the last case coordinates reach 1e194, whose squares exceed the
    // double range of about 1.8e308.
    const Points cases[] = {
        {{6432101.123, 512345.678, 0}, {6432187.77, 512399.01, 0}, {6432150.5, 512420.25, 0}},
        {{-1234.5678, 98765.4321, 12.5}, {-1100.0001, 98800.1234, 12.5}, {-1180.3, 98850.7, 12.5}},
        {{0, 0, 0}, {9.6974228029460013e+192, 1.875, 8.9087022383528787e+194},
         {4.8487114014730006e+192, 3.0, 4.4543511191764394e+194}},
    };
    for (const Points& p : cases)
    {
        for (int kind = 0; kind < 2; ++kind)
        {
            std::unique_ptr<AcDbDimension> source;
            std::unique_ptr<AcDbDimension> first;
            std::unique_ptr<AcDbDimension> second;
            if (kind == 0)
            {
                source = std::make_unique<AcDbAlignedDimension>(p.x1, p.x2, p.line);
                first = std::make_unique<AcDbAlignedDimension>();
                second = std::make_unique<AcDbAlignedDimension>();
            }
            else
            {
                source = std::make_unique<AcDbRotatedDimension>(0.7, p.x1, p.x2, p.line);
                first = std::make_unique<AcDbRotatedDimension>();
                second = std::make_unique<AcDbRotatedDimension>();
            }
            // The chain is source, first, second: each object is read from the items the previous
            // one wrote. The second and third writes must agree in every group, while the first is
            // compared only in group 10.
            const auto once = written(*source);
            readBack(once, *first);
            const auto twice = written(*first);
            readBack(twice, *second);
            const auto thrice = written(*second);
            ASSERT_EQ(once.size(), twice.size());
            ASSERT_EQ(twice.size(), thrice.size());
            for (size_t i = 0; i < twice.size(); ++i)
            {
                // Compares bits, not values, so even a change from 0.0 to -0.0 counts as a
                // difference, which == would not notice.
                EXPECT_EQ(std::memcmp(twice[i].real, thrice[i].real, sizeof twice[i].real), 0)
                    << p.x2.x << " kind " << kind << " group " << twice[i].code;
                // The first write already gives the foot: reading it back keeps it.
                if (once[i].code == 10)
                {
                    EXPECT_EQ(std::memcmp(once[i].real, twice[i].real, sizeof once[i].real), 0)
                        << p.x2.x << " kind " << kind;
                }
            }
        }
    }
}

// A normal within the tolerance of the Z axis, but not Z, is written: left out, it read back as Z
// and the text point, written in the plane's coordinates, moved.
TEST(DbDimension, ANormalNearlyZIsWrittenAndReadsBackTheSame)
{
    AcDbDatabase db;
    // The chord point lies well off the plane z = 0, so a small tilt matters: 1750 times 1e-12 is
    // about 1.75e-9, tiny but visible to a bitwise comparison.
    AcDbRadialDimension radial(AcGePoint3d(0, 0, 0), AcGePoint3d(0, -2.0e6, -1.75e3), 1.5);
    vdhost::DxfMemoryFiler source(AcDb::kFileFiler, &db);
    ASSERT_EQ(radial.dxfOutFields(&source), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items;
    for (const auto& item : source.items())
    {
        items.push_back(item);
        // Puts the tilted normal, group 210, into the stream right after group 70. The vector
        // (1e-12, 0, 1) has a length that rounds to exactly 1, so normalising it leaves its
        // components unchanged.
        if (item.code == 70)
        {
            vdhost::DxfMemoryFiler::Item normal;
            normal.code = 210;
            normal.real[0] = 1e-12;
            normal.real[1] = 0.0;
            normal.real[2] = 1.0;
            items.push_back(normal);
        }
    }
    const auto readAndWrite = [&db](const std::vector<vdhost::DxfMemoryFiler::Item>& in)
    {
        vdhost::DxfMemoryFiler reader(AcDb::kFileFiler, &db);
        reader.setItems(in);
        AcDbRadialDimension read;
        EXPECT_EQ(read.dxfInFields(&reader), Acad::eOk) << vdhost::wideToUtf8(reader.errorMessage());
        vdhost::DxfMemoryFiler writer(AcDb::kFileFiler, &db);
        EXPECT_EQ(read.dxfOutFields(&writer), Acad::eOk);
        return writer.items();
    };
    // The first pass reads the tilted normal and writes it out; the second starts from that
    // output. Comparing these two shows whether anything is lost or moved by a further trip.
    const auto once = readAndWrite(items);
    const auto twice = readAndWrite(once);
    ASSERT_EQ(once.size(), twice.size());
    for (size_t i = 0; i < once.size(); ++i)
    {
        EXPECT_EQ(once[i].code, twice[i].code);
        EXPECT_EQ(std::memcmp(once[i].real, twice[i].real, sizeof once[i].real), 0) << "group " << once[i].code;
    }
}

// Changes the current style of a new database and checks that setDatabaseDefaults carries its
// values into the dimension, down to the formatted text: one decimal turns 3 into "3.0".
TEST(DbDimension, DatabaseDefaultsTakeTheCurrentStyle)
{
    AcDbDatabase db;
    {
        // The inner block ends the write access when the smart pointer goes out of scope, before
        // the dimension reads the style.
        AcDbObjectPointer<AcDbDimStyleTableRecord> style(db.dimstyle(), AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        style->setDimasz(4.0);
        style->setDimdec(1);
        style->setDimse1(true);
    }
    AcDbAlignedDimension dim(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(0, 1, 0));
    dim.setDatabaseDefaults(&db);
    EXPECT_EQ(dim.dimensionStyle(), db.dimstyle());
    EXPECT_DOUBLE_EQ(dim.dimasz(), 4.0);
    EXPECT_TRUE(dim.dimse1());
    EXPECT_EQ(dim.formattedText(), L"3.0");
    // A valid id is not enough: the id of the layer table names an object of another class and is
    // refused.
    EXPECT_EQ(dim.setDimensionStyle(db.layerTableId()), Acad::eWrongObjectType);
}

TEST(DbDimension, DimDataOwnsItsDimension)
{
    // The grip editor frees dimension data with their dimensions: nothing may leak and a copy
    // must not share the dimension (the sanitizer run checks both).
    auto* dim = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(0, 1, 0));
    int record = 7;
    const auto setValue = [](AcDbDimData*, AcDbEntity*, double, const AcGeVector3d& offset)
    { return offset; };
    AcDbDimData data(dim, AcDbObjectId::kNull, AcDbDimData::kDimEditable | AcDbDimData::kDimFocal, &record,
                     setValue);
    // Editable and focal together give 5. Setting invisible and clearing focal gives 3, so
    // editable is bit 1, invisible 2 and focal 4, and each setter leaves the other bits alone.
    EXPECT_EQ(data.bitFlags(), 5u);
    EXPECT_TRUE(data.isDimEditable());
    EXPECT_TRUE(data.isDimFocal());
    EXPECT_FALSE(data.isDimInvisible());
    data.setDimInvisible(true);
    data.setDimFocal(false);
    EXPECT_EQ(data.bitFlags(), 3u);
    EXPECT_EQ(data.appData(), &record);
    EXPECT_EQ(data.dimValueFunc()(&data, nullptr, 1.0, AcGeVector3d(1, 2, 3)), AcGeVector3d(1, 2, 3));

    AcDbDimData copy(data);
    ASSERT_NE(copy.dimension(), nullptr);
    // The copy holds a dimension of its own. With a shared pointer, both destructors would delete
    // the same object.
    EXPECT_NE(copy.dimension(), data.dimension());
    EXPECT_EQ(copy.dimension()->formattedText(), L"3.00");
    // Gives the copy a different kind of dimension first, so that the assignment below has
    // something to replace and the cast can tell the new one from the old.
    copy.setDimension(new AcDbRadialDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 0.0));
    copy = data;
    EXPECT_TRUE(AcDbAlignedDimension::cast(copy.dimension()) != nullptr);

    AcDbDimDataPtrArray handedOver;
    handedOver.append(
        new AcDbDimData(new AcDbRadialDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), 1.0)));
    // The array holds plain pointers, so each element is deleted by hand, and its dimension goes
    // with it.
    for (AcDbDimData* item : handedOver)
        delete item;
}

// Puts one dimension of each kind into model space, writes the database to a DXF file, has it
// audited and then lets ezdxf print type, definition point and style name for comparison.
TEST(DbDimension, DxfOutPassesTheAudit)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbDimension* dims[] = {
        new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 5, 0)),
        new AcDbRotatedDimension(0.0, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 3, 0), AcGePoint3d(0, -5, 0),
                                 L"<> m"),
        new AcDbRadialDimension(AcGePoint3d(20, 0, 0), AcGePoint3d(23, 4, 0), 2.0),
        new AcDb3PointAngularDimension(AcGePoint3d(30, 0, 0), AcGePoint3d(35, 0, 0), AcGePoint3d(30, 5, 0),
                                       AcGePoint3d(33, 3, 0)),
    };
    for (AcDbDimension* dim : dims)
    {
        // Without this step the dimensions would not take the database's current style, whose name
        // the script output is checked for.
        dim->setDatabaseDefaults(&db);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, dim), Acad::eOk);
        // Once appended, the dimension belongs to the database, so it is closed here and not
        // deleted.
        dim->close();
    }
    space->close();
    TempFolder folder("vd-dim-dxf");
    const std::filesystem::path file = folder / "dimensions.dxf";
    ASSERT_EQ(db.dxfOut(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    expectAuditClean(file, folder);
    std::string output;
    ASSERT_EQ(runDxfScript("import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "for d in doc.modelspace().query('DIMENSION'):\n"
                           "    print(d.dimtype, d.dxf.defpoint.x, d.dxf.defpoint.y, d.dxf.dimstyle)\n",
                           file, folder, output),
              0)
        << output;
    // The searches do not depend on the order of the output. The point after the type number
    // differs by kind: the foot on the dimension line for the linear ones, the centre for the
    // radial, the arc point for the angular. For the rotated one, (10,3) drops onto the horizontal
    // line through (0,-5) at (10,-5).
    EXPECT_NE(output.find("1 10.0 5.0 Standard"), std::string::npos) << output;
    EXPECT_NE(output.find("0 10.0 -5.0 Standard"), std::string::npos) << output;
    EXPECT_NE(output.find("4 20.0 0.0 Standard"), std::string::npos) << output;
    EXPECT_NE(output.find("5 33.0 3.0 Standard"), std::string::npos) << output;
}
} // namespace dbDimensionTest
