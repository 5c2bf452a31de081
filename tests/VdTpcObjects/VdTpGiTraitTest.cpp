// The sign renderer: placement, each drawing command with and without stroke width and fill,
// stroke widths measured with the linetype scale, colours, texts with their justification and
// the readable flag, commands stored with the wrong kind, and the shared geometric routines
// (bulges, arcs of bulged segments, simplification by angle and distance).

#include "TopoTestSupport.h"

#include "VdTpGiTrait.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiTextStyle.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vdTpGiTraitTest
{
namespace
{
using vdhost::GiPrimitive;
using vdTopoTest::doubles;

constexpr double kEps = 1e-9;

// Draws the sign as the top drawable of a display context.
class SignDrawable : public AcGiDrawable
{
public:
    explicit SignDrawable(const VdTpGiTrait& trait) : m_trait(trait) {}
    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId(); }
    AcDbObjectId linetypeAfter;
    AcGiFillType fillAfter = kAcGiFillAlways;

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits*) override { return 0; }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* context) override
    {
        m_trait.draw(context);
        linetypeAfter = context->subEntityTraits().lineTypeId();
        fillAfter = context->subEntityTraits().fillType();
        return true;
    }
    void subViewportDraw(AcGiViewportDraw*) override {}

private:
    const VdTpGiTrait& m_trait;
};

class VdTpGiTraitTest : public vdTopoTest::ModuleTest
{
protected:
    void SetUp() override
    {
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(previous); }

    vdhost::GiDisplayList draw(const VdTpGiTrait& trait)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(&db);
        SignDrawable drawable(trait);
        context.draw(&drawable);
        linetypeAfter = drawable.linetypeAfter;
        fillAfter = drawable.fillAfter;
        return list;
    }

    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
    AcDbObjectId linetypeAfter;
    AcGiFillType fillAfter = kAcGiFillAlways;
};

CTpDataTrait signWith(const std::vector<std::pair<int, std::vector<double>>>& commands)
{
    CTpDataTrait sign;
    sign.SetName(L"Знак");
    for (const auto& [code, values] : commands)
    {
        AcGeDoubleArray array;
        for (double value : values)
            array.append(value);
        EXPECT_EQ(sign.AddCommand(code, array), 1) << code;
    }
    return sign;
}

void extents(const vdhost::GiDisplayList& list, AcGePoint3d& low, AcGePoint3d& high)
{
    ASSERT_TRUE(list.extents(low, high));
}

TEST_F(VdTpGiTraitTest, AnEmptySignDrawsNothingAndKeepsTheTraits)
{
    VdTpGiTrait trait{CTpDataTrait()};
    const vdhost::GiDisplayList list = draw(trait);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(linetypeAfter, AcDbObjectId()); // the neutral traits' linetype again
    EXPECT_EQ(fillAfter, kAcGiFillNever);
}

// A sign point p lands at position + R(S(p + shift)).
TEST_F(VdTpGiTraitTest, ThePlacementShiftsScalesAndTurns)
{
    VdTpGiTrait trait(signWith({{14, {0, 0, 0.5}}}));
    trait.position.set(10, 5, 0);
    trait.directionAngle = std::numbers::pi / 4;
    trait.signAngle = std::numbers::pi / 4;
    trait.scale = 2.0;
    trait.shift.set(1, 0);
    const vdhost::GiDisplayList list = draw(trait);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, GiPrimitive::kCircle);
    EXPECT_LT(list[0].center.distanceTo(AcGePoint3d(10, 7, 0)), kEps);
    EXPECT_NEAR(list[0].radius, 1.0, kEps);
}

TEST_F(VdTpGiTraitTest, ClosedFiguresAreOutlinesFilledAreasOrWidePolylines)
{
    {
        VdTpGiTrait trait(signWith({{12, {0, 0, 1, 0, 1, 1}}}));
        const vdhost::GiDisplayList list = draw(trait);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].kind, GiPrimitive::kPolygon);
        EXPECT_FALSE(list[0].filled);
        EXPECT_EQ(list[0].points.size(), 3u);
    }
    {
        VdTpGiTrait trait(signWith({{6, {1}}, {7, {0.2}}, {13, {1, 0, 1, 1}}}));
        const vdhost::GiDisplayList list = draw(trait);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].kind, GiPrimitive::kPolygon);
        EXPECT_TRUE(list[0].filled);
        ASSERT_EQ(list[0].points.size(), 3u); // the current point (0, 0) in front
        EXPECT_LT(list[0].center.distanceTo(AcGePoint3d::kOrigin), kEps);
    }
    // Wide and unfilled: a polyline 0.2 wide round the triangle, which runs over its first
    // side again: its box is the triangle's grown by half the width.
    VdTpGiTrait trait(signWith({{7, {0.2}}, {12, {0, 0, 1, 0, 1, 1}}}));
    const vdhost::GiDisplayList list = draw(trait);
    ASSERT_FALSE(list.empty());
    for (const GiPrimitive& primitive : list)
        EXPECT_TRUE(primitive.filled);
    AcGePoint3d low, high;
    extents(list, low, high);
    EXPECT_NEAR(low.y, -0.1, 1e-6);
    EXPECT_NEAR(high.x, 1.1, 1e-6);
}

TEST_F(VdTpGiTraitTest, StrokesAreMeasuredWithTheLinetypeScale)
{
    // Width 0.5 with element scale 2 and linetype scale 3: 1.5 drawing units.
    VdTpGiTrait trait(signWith({{7, {0.5}}, {10, {0, 0, 1, 0}}}));
    trait.scale = 2.0;
    trait.lineScale = 3.0;
    AcGePoint3d low, high;
    extents(draw(trait), low, high);
    EXPECT_NEAR(high.y - low.y, 1.5, 1e-6);
    EXPECT_NEAR(high.x, 2.0, 1e-6);

    // A circle with width and no fill: a closed ring 0.1 wide whose vertices are the ends of
    // the horizontal diameter.
    VdTpGiTrait ring(signWith({{7, {0.1}}, {14, {0, 0, 1}}}));
    const vdhost::GiDisplayList list = draw(ring);
    ASSERT_FALSE(list.empty());
    for (const GiPrimitive& primitive : list)
        EXPECT_NE(primitive.kind, GiPrimitive::kCircle);
    extents(list, low, high);
    EXPECT_NEAR(high.x, 1.05, 1e-3);
    EXPECT_NEAR(low.y, -1.05, 1e-3);
}

// A colour command colours what is drawn directly; the work polyline keeps the colour it
// was given before the first command.
TEST_F(VdTpGiTraitTest, SegmentsArcsAndColours)
{
    VdTpGiTrait trait(signWith({{9, {2, 2}},
                                {11, {3, 2}},
                                {8, {1}},
                                {10, {0, 0, 0, 1, 5, 5}},
                                {16, {0, 0, 1, 0, std::numbers::pi / 2}},
                                {14, {5, 5, 1}}}));
    const vdhost::GiDisplayList list = draw(trait);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].kind, GiPrimitive::kPolyline);
    EXPECT_LT(list[0].points.front().distanceTo(AcGePoint3d(2, 2, 0)), kEps);
    EXPECT_LT(list[0].points.back().distanceTo(AcGePoint3d(3, 2, 0)), kEps);
    EXPECT_EQ(list[1].points.size(), 2u); // only the first two points of the list
    EXPECT_EQ(list[1].traits.color.colorIndex(), 256);
    EXPECT_EQ(list[2].kind, GiPrimitive::kArc);
    EXPECT_NEAR(list[2].radius, 1.0, kEps);
    EXPECT_NEAR(list[2].sweep, std::numbers::pi / 2, kEps);
    EXPECT_EQ(list[3].kind, GiPrimitive::kCircle);
    EXPECT_EQ(list[3].traits.color.colorIndex(), 1);
}

TEST_F(VdTpGiTraitTest, TextsAreJustifiedAndKeptReadable)
{
    CTpDataTraitTextStyle style{L"txt.shx", 0.5, 1.0, 0.0};
    AcGiTextStyle measure;
    measure.setTextSize(0.5);
    measure.setXScale(1.0);
    measure.setFileName(L"txt.shx");
    measure.loadStyleRec();
    const AcGePoint2d size = measure.extents(L"Кл", true, -1, false);
    struct Case
    {
        int justification;
        AcGePoint3d expected;
    };
    for (const Case& c : {Case{8, {1 - size.x / 2, 2 - size.y, 0}}, Case{3, {1, 2, 0}}, Case{0, {1 - size.x / 2, 2 - size.y / 2, 0}},
                          Case{4, {1 - size.x, 2 - size.y / 2, 0}}})
    {
        SCOPED_TRACE(c.justification);
        CTpDataTrait sign;
        sign.AddCommand(22, &style);
        CTpDataTraitLabel label{1.0, 2.0, L"Кл", c.justification};
        sign.AddCommand(20, &label);
        const vdhost::GiDisplayList list = draw(VdTpGiTrait(sign));
        ASSERT_EQ(list.size(), 1u);
        ASSERT_EQ(list[0].kind, GiPrimitive::kText);
        EXPECT_EQ(list[0].text, L"Кл");
        EXPECT_NEAR(list[0].height, 0.5, kEps);
        EXPECT_LT(list[0].center.distanceTo(c.expected), 1e-9);
    }
    // Readable: on a line running from right to left the text turns half a turn about the
    // sign's origin.
    CTpDataTrait sign;
    sign.AddCommand(22, &style);
    int on = 1;
    sign.AddCommand(23, &on);
    CTpDataTraitLabel label{1.0, 2.0, L"Кл", 3};
    sign.AddCommand(20, &label);
    VdTpGiTrait trait(sign);
    trait.directionAngle = std::numbers::pi;
    trait.position.set(10, 0, 0);
    const vdhost::GiDisplayList list = draw(trait);
    ASSERT_EQ(list.size(), 1u);
    // The line's turn (π) and the readable turn (π) cancel: the text reads left to right at
    // (10 + 1, 0 + 2).
    EXPECT_LT((list[0].direction - AcGeVector3d::kXAxis).length(), kEps);
    EXPECT_LT(list[0].center.distanceTo(AcGePoint3d(11, 2, 0)), 1e-9);
}

// Values of the wrong kind under a code reach no drawing: filed data can hold them.
TEST_F(VdTpGiTraitTest, ACommandOfTheWrongKindIsPassedOver)
{
    vdhost::DwgMemoryFiler filer;
    CTpDataTrait header;
    filer.writeString(L"Знак");
    filer.writePoint2d(AcGePoint2d());
    filer.writeUInt8(1);
    filer.writePoint2d(AcGePoint2d());
    filer.writeDouble(0.0);
    filer.writePoint2d(AcGePoint2d(-0.5, -0.5));
    filer.writePoint2d(AcGePoint2d(0.5, 0.5));
    filer.writeInt16(5);
    filer.writeUInt8(14), filer.writeUInt8(8), filer.writeDouble(1.0);  // circle with a double
    filer.writeUInt8(20), filer.writeUInt8(9), filer.writeInt32(0);     // text with a list
    filer.writeUInt8(22), filer.writeUInt8(10), filer.writeString(L"x"); // style with a text
    filer.writeUInt8(7), filer.writeUInt8(5), filer.writeUInt16(3);     // width with a colour
    filer.writeUInt8(14), filer.writeUInt8(9), filer.writeInt32(3), filer.writeDouble(0), filer.writeDouble(0),
        filer.writeDouble(2);
    filer.rewind();
    CTpDataTrait sign;
    ASSERT_EQ(sign.dwgInFields(&filer), Acad::eOk);
    const vdhost::GiDisplayList list = draw(VdTpGiTrait(sign));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, GiPrimitive::kCircle);
    EXPECT_NEAR(list[0].radius, 2.0, kEps);
}

TEST(VdTpGiTraitGeometry, BulgesAndArcsOfBulgedSegments)
{
    double bulge = 0.0;
    const AcGeCircArc3d quarter(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0,
                                std::numbers::pi / 2);
    EXPECT_TRUE(VdTpGiTrait::bulgeOfArc(quarter, bulge));
    EXPECT_NEAR(bulge, std::tan(std::numbers::pi / 8), kEps);
    const AcGeCircArc3d clockwise(AcGePoint3d::kOrigin, -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0,
                                  std::numbers::pi / 2);
    VdTpGiTrait::bulgeOfArc(clockwise, bulge);
    EXPECT_NEAR(bulge, -std::tan(std::numbers::pi / 8), kEps);

    struct Case
    {
        double bulge;
        AcGePoint3d centre;
        double radius;
        double z;
        AcGePoint3d middle;
    };
    // On the chord (0, 0)-(4, 0): bulge 1 a half circle; 0.5 the arc about (2, 1.5) of radius
    // 2.5 through (2, -1); -1 a half circle clockwise.
    for (const Case& c : {Case{1.0, {2, 0, 0}, 2.0, 1.0, {2, -2, 0}}, Case{0.5, {2, 1.5, 0}, 2.5, 1.0, {2, -1, 0}},
                          Case{-1.0, {2, 0, 0}, 2.0, -1.0, {2, 2, 0}}, Case{-2.0, {2, 1.5, 0}, 2.5, -1.0, {2, 4, 0}}})
    {
        SCOPED_TRACE(c.bulge);
        AcGeCircArc3d arc;
        ASSERT_TRUE(VdTpGiTrait::arcFromBulge(arc, AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)), c.bulge));
        EXPECT_LT(arc.center().distanceTo(c.centre), kEps);
        EXPECT_NEAR(arc.radius(), c.radius, kEps);
        EXPECT_EQ(arc.normal().z, c.z);
        EXPECT_LT(arc.startPoint().distanceTo(AcGePoint3d(0, 0, 0)), kEps);
        EXPECT_LT(arc.endPoint().distanceTo(AcGePoint3d(4, 0, 0)), kEps);
        EXPECT_LT(arc.evalPoint((arc.startAng() + arc.endAng()) / 2).distanceTo(c.middle), kEps);
    }
    AcGeCircArc3d untouched;
    EXPECT_FALSE(VdTpGiTrait::arcFromBulge(untouched, AcGeLineSeg3d(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0)), 1.0));
}

TEST(VdTpGiTraitGeometry, SimplificationKeepsTheEndsAndTheArcs)
{
    AcGePoint3dArray collinear;
    for (double x : {0.0, 1.0, 2.0, 3.0})
        collinear.append(AcGePoint3d(x, 0, 0));
    VdTpGiTrait::optimizePointsByAngle(collinear, 0.1);
    ASSERT_EQ(collinear.length(), 2);
    EXPECT_EQ(collinear[1], AcGePoint3d(3, 0, 0));

    AcGePoint3dArray close;
    for (double x : {0.0, 0.2, 0.4, 2.0})
        close.append(AcGePoint3d(x, 0, 0));
    VdTpGiTrait::optimizePointsByDistance(close, 1.0);
    ASSERT_EQ(close.length(), 3);
    EXPECT_EQ(close[1], AcGePoint3d(0.4, 0, 0));

    AcGePoint3dArray one;
    one.append(AcGePoint3d(1, 2, 0));
    VdTpGiTrait::optimizePointsByAngle(one, 0.1);
    EXPECT_EQ(one.length(), 2);

    // A turn of 2.29° stays at a minimum of 2°, not at 5°; the arc after the run stays.
    const double turn = 2.29 * std::numbers::pi / 180;
    const AcGeLineSeg3d a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const AcGeLineSeg3d b(AcGePoint3d(10, 0, 0), AcGePoint3d(10 + 10 * std::cos(turn), 10 * std::sin(turn), 0));
    const AcGeCircArc3d c(b.endPoint(), b.endPoint() + AcGeVector3d(1, 1, 0), b.endPoint() + AcGeVector3d(2, 0, 0));
    for (const auto& [degrees, pieces] : {std::pair{2.0, 3}, std::pair{5.0, 2}})
    {
        AcGeVoidPointerArray list;
        list.append(const_cast<AcGeLineSeg3d*>(&a));
        list.append(const_cast<AcGeLineSeg3d*>(&b));
        list.append(const_cast<AcGeCircArc3d*>(&c));
        AcGeCompositeCurve3d curve(list);
        VdTpGiTrait::optimizeGraphByAngle(curve, degrees * std::numbers::pi / 180);
        EXPECT_EQ(curve.numCurves(), pieces) << degrees;
    }
}
} // namespace
} // namespace vdTpGiTraitTest
