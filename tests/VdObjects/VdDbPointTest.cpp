// The survey point: accessors and their ranges, the marker symbols and overlays, the
// description lines and the leader, transforms (ROTATE turns the description by the angle),
// snapping, grips, models, listing, match properties, and filing through the DWG filer, the
// drawing file, DXF and the host program's DXF export.

#include "ElementTestSupport.h"

#include "VdDbPoint.h"
#include "VdObMatchProp.h"
#include "VdObObjectsApp.h"

#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/DxfMemoryFiler.h"
#include "ed/acedOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeScale3d.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vdDbPointTest
{
namespace
{
using vdElementTest::appendToModelSpace;
using vdElementTest::drawn;
using vdElementTest::fileOut;
using vdElementTest::modelSpaceIds;
using vdElementTest::widePath;
using Kind = vdhost::GiPrimitive::Kind;

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

AcCmColor colorOf(Adesk::UInt16 index)
{
    AcCmColor color;
    color.setColorIndex(index);
    return color;
}

// Every field a DWG file keeps.
void expectSamePoint(const VdDbPoint& actual, const VdDbPoint& expected)
{
    expectPoint(actual.GetMarkerPosition(), expected.GetMarkerPosition(), 0.0);
    EXPECT_EQ(actual.GetMarkerType(), expected.GetMarkerType());
    EXPECT_EQ(actual.GetMarkerCircle(), expected.GetMarkerCircle());
    EXPECT_EQ(actual.GetMarkerSquare(), expected.GetMarkerSquare());
    EXPECT_EQ(actual.GetMarkerFill(), expected.GetMarkerFill());
    EXPECT_EQ(actual.GetMarkerSize(), expected.GetMarkerSize());
    EXPECT_EQ(actual.GetMarkerSizeFlag(), expected.GetMarkerSizeFlag());
    EXPECT_EQ(actual.GetMarkerViewFlag(), expected.GetMarkerViewFlag());
    EXPECT_EQ(actual.GetMarkerAngleByDesc(), expected.GetMarkerAngleByDesc());
    expectPoint(actual.GetDescPosition(), expected.GetDescPosition(), 0.0);
    EXPECT_EQ(actual.GetDescTextRotate(), expected.GetDescTextRotate());
    EXPECT_EQ(actual.GetDescNumber(), expected.GetDescNumber());
    EXPECT_EQ(actual.GetDescElevation(), expected.GetDescElevation());
    EXPECT_STREQ(actual.GetDescText(), expected.GetDescText());
    EXPECT_STREQ(actual.GetName(), expected.GetName());
    EXPECT_STREQ(actual.GetDescStyle(), expected.GetDescStyle());
    EXPECT_EQ(actual.GetDescHeight(), expected.GetDescHeight());
    EXPECT_TRUE(actual.GetNormal().isEqualTo(expected.GetNormal()));
    EXPECT_EQ(actual.GetDescVisibleNumber(), expected.GetDescVisibleNumber());
    EXPECT_EQ(actual.GetDescVisibleElevation(), expected.GetDescVisibleElevation());
    EXPECT_EQ(actual.GetDescVisibleText(), expected.GetDescVisibleText());
    EXPECT_EQ(actual.GetDescVisibleName(), expected.GetDescVisibleName());
    EXPECT_EQ(actual.GetLeaderVisible(), expected.GetLeaderVisible());
    EXPECT_EQ(actual.GetDescColorNumber(), expected.GetDescColorNumber());
    EXPECT_EQ(actual.GetDescColorElevation(), expected.GetDescColorElevation());
    EXPECT_EQ(actual.GetDescColorText(), expected.GetDescColorText());
    EXPECT_EQ(actual.GetDescColorName(), expected.GetDescColorName());
    EXPECT_STREQ(actual.GetCode1(), expected.GetCode1());
    EXPECT_STREQ(actual.GetCode2(), expected.GetCode2());
    EXPECT_STREQ(actual.GetCode3(), expected.GetCode3());
}

// A point with every field away from its default (the style "Standard" exists everywhere).
void fillPoint(VdDbPoint& point)
{
    point.SetMarkerPosition(AcGePoint3d(100, 200, 5));
    point.SetDescPosition(AcGePoint3d(110, 205, 5));
    point.SetMarkerType(3);
    point.SetMarkerCircle(1);
    point.SetMarkerSquare(1);
    point.SetMarkerFill(1);
    point.SetMarkerSize(2.5);
    point.SetMarkerSizeFlag(0);
    point.SetMarkerViewFlag(0);
    point.SetMarkerAngleByDesc(0);
    point.SetDescTextRotate(0.75);
    point.SetDescNumber(-7);
    point.SetDescElevation(123.456);
    point.SetDescText(L"Репер");
    point.SetName(L"Rp7");
    point.SetDescHeight(3.5);
    point.SetNormal(AcGeVector3d(0, 0, 2));
    point.SetDescVisibleName(0);
    point.SetLeaderVisible(0);
    point.SetDescColorNumber(colorOf(5));
    point.SetDescColorElevation(colorOf(6));
    point.SetDescColorText(colorOf(7));
    point.SetDescColorName(colorOf(8));
    point.SetCode1(L"C1");
    point.SetCode2(L"C2");
    point.SetCode3(L"C3");
    point.setLocalPrecison(3);
}

int countOf(const vdhost::GiDisplayList& list, Kind kind)
{
    int count = 0;
    for (const auto& primitive : list)
        count += primitive.kind == kind ? 1 : 0;
    return count;
}

std::vector<std::wstring> textsOf(const vdhost::GiDisplayList& list)
{
    std::vector<std::wstring> texts;
    for (const auto& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kText)
            texts.push_back(primitive.text);
    return texts;
}

class VdDbPointTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override { acdbHostApplicationServices()->workingDatabase()->setLuprec(2); }

    WorkingDatabase m_working;
};

TEST_F(VdDbPointTest, IsRegisteredWithItsDxfNameAndStartsWithItsDefaults)
{
    AcRxClass* cls = VdDbPoint::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbEntity::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBPOINT");
    EXPECT_STREQ(cls->appName(), L"VdObjects|Object of VdDbPoint");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    std::unique_ptr<AcRxObject> made(cls->create());
    ASSERT_NE(VdDbPoint::cast(made.get()), nullptr);

    VdDbPoint point;
    CLSID id{};
    ASSERT_EQ(point.getClassID(&id), Acad::eOk);
    EXPECT_EQ(id.Data1, 0x4CE977A3u);
    EXPECT_EQ(id.Data4[7], 0x14);

    EXPECT_EQ(point.GetMarkerType(), 5);
    EXPECT_EQ(point.GetMarkerSize(), 5.0);
    EXPECT_EQ(point.GetMarkerSizeFlag(), 1);
    EXPECT_EQ(point.GetMarkerViewFlag(), 1);
    EXPECT_EQ(point.GetMarkerAngleByDesc(), 1);
    EXPECT_EQ(point.GetDescElevation(), VdDbPoint::kNoElevation);
    EXPECT_STREQ(point.GetDescText(), L".");
    EXPECT_STREQ(point.GetDescStyle(), L"Standard");
    EXPECT_EQ(point.GetDescHeight(), 2.0);
    EXPECT_EQ(point.GetDescColorNumber().colorIndex(), 2);
    EXPECT_EQ(point.GetDescColorElevation().colorIndex(), 1);
    EXPECT_EQ(point.GetDescColorText().colorIndex(), 3);
    EXPECT_EQ(point.GetLeaderVisible(), 1);
    EXPECT_EQ(point.GetDescVisibleName(), 1);
    EXPECT_EQ(point.localPrecison(), -1);
}

TEST_F(VdDbPointTest, SettersKeepTheirRangesAndTheFirstPlacementMovesTheDescription)
{
    VdDbPoint point;
    // Marker types set one bit; anything else clears the type; the overlays stay.
    point.SetMarkerCircle(1);
    for (const auto& [type, expected] : {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {0, 0}, {6, 0}, {-1, 0}})
    {
        point.SetMarkerType(type);
        EXPECT_EQ(point.GetMarkerType(), expected) << type;
        EXPECT_EQ(point.GetMarkerCircle(), 1);
    }
    point.SetMarkerSize(0.005);
    EXPECT_EQ(point.GetMarkerSize(), 5.0);
    point.SetMarkerSize(0.01);
    EXPECT_EQ(point.GetMarkerSize(), 0.01);
    point.SetDescHeight(0);
    point.SetDescHeight(-1);
    EXPECT_EQ(point.GetDescHeight(), 2.0);
    point.SetDescText(CString(std::wstring(300, L'ж').c_str()));
    EXPECT_EQ(point.GetDescText().GetLength(), 255);
    point.SetDescStyle(L"Нет такого");
    EXPECT_STREQ(point.GetDescStyle(), L"Standard");

    point.SetMarkerPosition(AcGePoint3d(1, 2, 3));
    expectPoint(point.GetDescPosition(), AcGePoint3d(1, 2, 3));
    point.SetMarkerPosition(AcGePoint3d(4, 5, 6));
    expectPoint(point.GetDescPosition(), AcGePoint3d(1, 2, 3));

    point.move(AcGeVector3d(1, 1, 1));
    expectPoint(point.GetMarkerPosition(), AcGePoint3d(5, 6, 7));
    expectPoint(point.GetDescPosition(), AcGePoint3d(2, 3, 4));
    point.move(AcGePoint3d(0, 0, 0));
    expectPoint(point.GetDescPosition(), AcGePoint3d(-3, -3, -3));

    // Scale: an unset elevation stays unset, a set one scales about base z.
    point.scale(AcGePoint3d(0, 0, 1), AcGeScale3d(2, 3, 2));
    EXPECT_EQ(point.GetDescElevation(), VdDbPoint::kNoElevation);
    expectPoint(point.GetDescPosition(), AcGePoint3d(-6, -9, -7));
    point.SetDescElevation(11);
    point.scale(AcGePoint3d(0, 0, 1), AcGeScale3d(1, 1, 2));
    EXPECT_EQ(point.GetDescElevation(), 21.0);
}

// Marker symbols by the low bits of the flags, at size 4, with the overlays.
TEST_F(VdDbPointTest, DrawsEachMarkerSymbolAndItsOverlays)
{
    struct Case
    {
        Adesk::UInt32 type; // marker type 0..5, or 99 for two type bits
        bool circle, square, fill;
        int polylines;
        int circles;
        int filledCircles;
    };
    const Case cases[] = {
        {0, false, false, false, 1, 0, 0},
        {1, false, false, false, 0, 0, 0},
        {2, false, false, false, 2, 0, 0},
        {3, false, false, false, 2, 0, 0},
        {4, false, false, false, 1, 0, 0},
        {5, false, false, false, 2, 1, 0},
        {5, true, true, true, 2, 1, 0},  // type 5 never shows overlays
        {1, true, true, true, 1, 1, 1},  // type 1: only the overlays
        {2, true, false, false, 2, 1, 0},
        {99, true, true, true, 0, 0, 0}, // two type bits: nothing at all
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        VdDbPoint point;
        point.SetMarkerPosition(AcGePoint3d(10, 10, 0));
        point.SetMarkerSize(4);
        // Only the marker: no lines, no leader.
        for (auto setter : {&VdDbPoint::SetDescVisibleNumber, &VdDbPoint::SetDescVisibleElevation,
                            &VdDbPoint::SetDescVisibleText, &VdDbPoint::SetDescVisibleName,
                            &VdDbPoint::SetLeaderVisible})
            (point.*setter)(0);
        if (c.type != 99)
            point.SetMarkerType(static_cast<int>(c.type));
        point.SetMarkerCircle(c.circle);
        point.SetMarkerSquare(c.square);
        point.SetMarkerFill(c.fill);
        if (c.type == 99)
        {
            // Flags 3 (two type bits) with the overlays, as a file may hold them.
            vdhost::DxfMemoryFiler out;
            ASSERT_EQ(point.dxfOutFields(&out), Acad::eOk);
            std::vector<vdhost::DxfMemoryFiler::Item> items = out.items();
            for (auto& item : items)
                if (item.code == 90)
                    item.integer = 0x70003;
            vdhost::DxfMemoryFiler in;
            in.setItems(items);
            ASSERT_EQ(point.dxfInFields(&in), Acad::eOk);
            EXPECT_EQ(point.GetMarkerType(), 0);
        }
        const vdhost::GiDisplayList list = drawn(point);
        EXPECT_EQ(countOf(list, vdhost::GiPrimitive::kPolyline), c.polylines);
        EXPECT_EQ(countOf(list, vdhost::GiPrimitive::kCircle), c.circles);
        int filled = 0;
        for (const auto& primitive : list)
            filled += primitive.kind == vdhost::GiPrimitive::kCircle && primitive.filled ? 1 : 0;
        EXPECT_EQ(filled, c.filledCircles);
    }

    // The upright cross of size 4 turned with the description by 90 degrees.
    VdDbPoint turned;
    turned.SetMarkerPosition(AcGePoint3d(0, 0, 0));
    turned.SetMarkerSize(4);
    turned.SetMarkerType(2);
    turned.SetDescTextRotate(kPi / 2);
    turned.SetLeaderVisible(0);
    const vdhost::GiDisplayList list = drawn(turned);
    expectPoint(list[0].points[0], AcGePoint3d(-2, 0, 0)); // P + u, u = (2, 0) turned by r + 90
    expectPoint(list[1].points[0], AcGePoint3d(0, 2, 0));  // P + v, v = (2, 0) turned by r
}

// The four lines in their order, closing up over hidden ones; the number as a signed integer.
TEST_F(VdDbPointTest, DescriptionLinesCloseUpAndTheNumberIsSigned)
{
    VdDbPoint point;
    point.SetMarkerPosition(AcGePoint3d(0, 0, 0));
    point.SetDescNumber(-1);
    point.SetName(L"P1");
    point.SetLeaderVisible(0);
    vdhost::GiDisplayList list = drawn(point);
    EXPECT_EQ(textsOf(list), (std::vector<std::wstring>{L"-1", L".", L".", L"P1"}));

    // Elevation with LUPREC 2, or the local precision when set; the elevation line hidden
    // brings the text line right under the number.
    point.SetDescElevation(12.34567);
    point.SetDescText(L"УГОЛ"); // no descenders: the boxes stand on the baselines
    list = drawn(point);
    EXPECT_EQ(textsOf(list), (std::vector<std::wstring>{L"-1", L"12.35", L"УГОЛ", L"P1"}));
    point.setLocalPrecison(3);
    EXPECT_EQ(textsOf(drawn(point))[1], L"12.346");
    point.SetDescVisibleElevation(0);
    list = drawn(point);
    std::vector<AcGePoint3d> origins;
    for (const auto& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kText)
            origins.push_back(primitive.points[0]);
    ASSERT_EQ(origins.size(), 3u);
    // Three lines: the block starts 0.6 h + 0.2 h above the anchor, one line step 1.2 h apart.
    const double h = 2.0;
    EXPECT_NEAR(origins[0].y, 0.8 * h, 1e-6);
    EXPECT_NEAR(origins[1].y, 0.8 * h - 1.2 * h, 1e-6);
    EXPECT_NEAR(origins[2].y, 0.8 * h - 2.4 * h, 1e-6);
    EXPECT_NEAR(origins[0].x, 5.0, 1e-6); // marker size to the right
    // Each line in its own colour.
    for (const auto& primitive : list)
    {
        if (primitive.kind == vdhost::GiPrimitive::kText && primitive.text == L"-1")
        {
            EXPECT_EQ(primitive.traits.color.colorIndex(), 2);
        }
    }

    // Only the standard display, shading, explode and proxy graphics draw.
    vdhost::GiDisplayList none;
    vdhost::GiDisplayContext context(none);
    context.setRegenType(kAcGiHideOrShadeCommand);
    EXPECT_TRUE(point.worldDraw(&context.worldDraw()));
    EXPECT_TRUE(none.empty());
}

TEST_F(VdDbPointTest, TheLeaderRunsFromTheMarkerToTheTextBoxWhenLongEnough)
{
    // No lines: straight from the marker to the description when longer than 1.3 s0 and 5.
    VdDbPoint bare;
    bare.SetMarkerPosition(AcGePoint3d(0, 0, 0));
    bare.SetMarkerSize(1);
    bare.SetMarkerType(1);
    for (auto setter : {&VdDbPoint::SetDescVisibleNumber, &VdDbPoint::SetDescVisibleElevation,
                        &VdDbPoint::SetDescVisibleText, &VdDbPoint::SetDescVisibleName})
        (bare.*setter)(0);
    struct Case
    {
        double distance;
        double size;
        bool leader;
    };
    for (const Case& c : {Case{4.9, 1, false}, Case{5.1, 1, true}, Case{12.9, 10, false}, Case{13.1, 10, true}})
    {
        SCOPED_TRACE(c.distance);
        bare.SetMarkerSize(c.size);
        bare.SetDescPosition(AcGePoint3d(c.distance, 0, 0));
        const vdhost::GiDisplayList list = drawn(bare);
        ASSERT_EQ(list.size(), c.leader ? 2u : 0u);
        if (!c.leader)
            continue;
        expectPoint(list[0].points[0], AcGePoint3d(0, 0, 0));
        expectPoint(list[0].points[1], AcGePoint3d(c.distance, 0, 0));
        // The arrowhead: a filled polygon at the marker, 0.8 s0 long, 7 degrees each side.
        EXPECT_EQ(list[1].kind, vdhost::GiPrimitive::kPolygon);
        EXPECT_TRUE(list[1].filled);
        expectPoint(list[1].points[0], AcGePoint3d(0, 0, 0));
        expectPoint(list[1].points[1],
                    AcGePoint3d(0.8 * c.size * std::cos(0.12217304763960307),
                                0.8 * c.size * std::sin(0.12217304763960307), 0));
        expectPoint(list[1].points[2], AcGePoint3d(0.6 * c.size, 0, 0));
    }

    // One line far to the right: the leader ends where it enters the box about the text.
    VdDbPoint far;
    far.SetMarkerPosition(AcGePoint3d(0, 0, 0));
    far.SetMarkerSize(1);
    far.SetMarkerType(1);
    far.SetDescVisibleElevation(0);
    far.SetDescVisibleText(0);
    far.SetDescVisibleName(0);
    far.SetDescPosition(AcGePoint3d(50, 0, 0));
    const vdhost::GiDisplayList list = drawn(far);
    ASSERT_EQ(countOf(list, vdhost::GiPrimitive::kPolygon), 1);
    const vdhost::GiPrimitive& leader = list[list.size() - 2];
    expectPoint(leader.points[0], AcGePoint3d(0, 0, 0));
    // The box spans h to the left of the text start (50 + s0), and 1.2 h + 2 h high about it.
    EXPECT_NEAR(leader.points[1].x, 51.0 - 2.0, 1e-6);

    // The marker inside the box: no leader.
    VdDbPoint inside;
    inside.SetMarkerPosition(AcGePoint3d(0, 0, 0));
    inside.SetMarkerSize(1);
    inside.SetDescVisibleElevation(0);
    inside.SetDescVisibleText(0);
    inside.SetDescVisibleName(0);
    EXPECT_EQ(countOf(drawn(inside), vdhost::GiPrimitive::kPolygon), 0);
}

// ROTATE about the description turns it by the angle (30 + 10 = 40 degrees); about another
// point both positions move and the description keeps its rotation; rotateBy adds once.
TEST_F(VdDbPointTest, TransformsTurnTheDescriptionByTheirAngle)
{
    const double deg = kPi / 180;
    VdDbPoint point;
    point.SetMarkerPosition(AcGePoint3d(0, 0, 0));
    point.SetDescPosition(AcGePoint3d(10, 5, 0));
    point.SetDescTextRotate(30 * deg);
    ASSERT_EQ(point.transformBy(AcGeMatrix3d::rotation(10 * deg, AcGeVector3d::kZAxis, AcGePoint3d(10, 5, 0))),
              Acad::eOk);
    EXPECT_NEAR(point.GetDescTextRotate(), 40 * deg, kTol);
    expectPoint(point.GetDescPosition(), AcGePoint3d(10, 5, 0));
    expectPoint(point.GetMarkerPosition(), AcGePoint3d(0, 0, 0));
    // A turn past the x axis's quadrants: 200 degrees.
    point.transformBy(AcGeMatrix3d::rotation(200 * deg, AcGeVector3d::kZAxis, AcGePoint3d(10, 5, 0)));
    EXPECT_NEAR(point.GetDescTextRotate(), 240 * deg, kTol);
    // A uniform scale about the description changes nothing.
    point.transformBy(AcGeMatrix3d::scaling(2, AcGePoint3d(10, 5, 0)));
    EXPECT_NEAR(point.GetDescTextRotate(), 240 * deg, kTol);

    VdDbPoint moved;
    moved.SetMarkerPosition(AcGePoint3d(1, 0, 0));
    moved.SetDescPosition(AcGePoint3d(2, 0, 0));
    moved.SetDescTextRotate(30 * deg);
    moved.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    expectPoint(moved.GetMarkerPosition(), AcGePoint3d(0, 1, 0));
    expectPoint(moved.GetDescPosition(), AcGePoint3d(0, 2, 0));
    EXPECT_NEAR(moved.GetDescTextRotate(), 30 * deg, kTol);

    for (const AcGePoint3d& base : {AcGePoint3d(0, 2, 0), AcGePoint3d(7, 7, 0)})
    {
        VdDbPoint turned;
        turned.SetMarkerPosition(AcGePoint3d(0, 1, 0));
        turned.SetDescPosition(AcGePoint3d(0, 2, 0));
        turned.SetDescTextRotate(30 * deg);
        double angle = 10 * deg;
        turned.rotateBy(angle, base, AcGeVector3d::kZAxis);
        EXPECT_NEAR(turned.GetDescTextRotate(), 40 * deg, kTol);
    }
}

TEST_F(VdDbPointTest, SnapsGripsAndModelsUseTheMarkerAndTheElevation)
{
    VdDbPoint point;
    point.SetMarkerPosition(AcGePoint3d(3, 4, 5));
    point.SetDescPosition(AcGePoint3d(8, 9, 5));
    point.setColorIndex(6);
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    for (const AcDb::OsnapMode mode : {AcDb::kOsModeNode, AcDb::kOsModeIns, AcDb::kOsModeEnd})
        point.getOsnapPoints(mode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, geomIds);
    ASSERT_EQ(snaps.length(), 2);
    expectPoint(snaps[0], AcGePoint3d(3, 4, 5));
    point.SetDescElevation(100);
    snaps.setLogicalLength(0);
    point.getOsnapPoints(AcDb::kOsModeNode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, geomIds);
    expectPoint(snaps[0], AcGePoint3d(3, 4, 100));

    AcGePoint3dArray grips;
    AcDbIntArray modes;
    point.getGripPoints(grips, modes, geomIds);
    ASSERT_EQ(grips.length(), 1);
    expectPoint(grips[0], AcGePoint3d(8, 9, 5));
    AcDbIntArray two;
    two.append(0);
    two.append(0);
    point.moveGripPointsAt(two, AcGeVector3d(1, 0, 0));
    expectPoint(point.GetDescPosition(), AcGePoint3d(8, 9, 5));
    AcDbIntArray one;
    one.append(0);
    point.moveGripPointsAt(one, AcGeVector3d(1, 0, 0));
    expectPoint(point.GetDescPosition(), AcGePoint3d(9, 9, 5));

    AcArray<void*> plan, space;
    EXPECT_TRUE(point.model2d(plan));
    EXPECT_TRUE(point.model3d(space));
    ASSERT_EQ(plan.length(), 1);
    ASSERT_EQ(space.length(), 1);
    std::unique_ptr<AcDbPoint> p2(AcDbPoint::cast(static_cast<AcDbEntity*>(plan[0])));
    std::unique_ptr<AcDbPoint> p3(AcDbPoint::cast(static_cast<AcDbEntity*>(space[0])));
    ASSERT_NE(p2, nullptr);
    ASSERT_NE(p3, nullptr);
    expectPoint(p2->position(), AcGePoint3d(3, 4, 0));
    expectPoint(p3->position(), AcGePoint3d(3, 4, 100));
    EXPECT_EQ(p2->colorIndex(), 6);

    // Explode records what it draws.
    const vdhost::GiDisplayList list = drawn(point);
    AcDbVoidPtrArray parts;
    ASSERT_EQ(point.explode(parts), Acad::eOk);
    EXPECT_EQ(static_cast<size_t>(parts.length()), list.size());
    for (void* part : parts)
        delete static_cast<AcDbEntity*>(part);
}

TEST_F(VdDbPointTest, ListsPositionsNumberElevationAndCodes)
{
    acdbHostApplicationServices()->workingDatabase()->setLuprec(4);
    VdDbPoint point;
    point.SetMarkerPosition(AcGePoint3d(1, 2, 3));
    point.SetDescNumber(-1);
    point.SetDescText(L"");
    point.SetCode2(L"K2");
    vdhost::clearCommandLine();
    point.list();
    std::wstring text = vdhost::commandLineText();
    for (const wchar_t* expected :
         {L"\n\t Marker location: (1.0000, 2.0000, 3.0000)", L"\n\t Marker rotate:    0",
          L"\n\t Normal:          (0.0000, 0.0000, 1.0000)", L"\n\t Point number:     -1",
          L"\n\t Point elevation:  .", L"\n\t Description:      .", L"\n\t Code 2:           K2"})
        EXPECT_NE(text.find(expected), std::wstring::npos) << vdhost::wideToUtf8(expected);
    point.SetDescElevation(7.123456);
    point.setLocalPrecison(1);
    vdhost::clearCommandLine();
    point.list();
    EXPECT_NE(vdhost::commandLineText().find(L"Point elevation:  7.1235"), std::wstring::npos);
}

TEST_F(VdDbPointTest, MatchPropertiesCopyTheLookAndNothingElse)
{
    VdDbPoint source;
    fillPoint(source);
    source.setColorIndex(4);
    source.setLinetypeScale(3.0);
    source.setVisibility(AcDb::kInvisible);
    VdDbPoint target;
    target.SetMarkerPosition(AcGePoint3d(1, 1, 1));
    target.SetDescNumber(99);
    target.SetName(L"keep");
    target.SetCode1(L"keep");
    target.SetDescElevation(5);
    target.SetDescText(L"keep");
    target.SetDescColorName(colorOf(9));
    target.SetDescVisibleName(1);
    target.SetLeaderVisible(1);
    VdDbPoint before;
    before.SetMarkerPosition(AcGePoint3d(1, 1, 1));

    const VdObMatchProp& match = VdObMatchProp();
    match.copyProperties(&source, &target, AcDbMatchProperties::kColorFlag);
    // Copied: the marker and the look of the description.
    EXPECT_EQ(target.GetMarkerType(), 3);
    EXPECT_EQ(target.GetMarkerCircle(), 1);
    EXPECT_EQ(target.GetMarkerSquare(), 1);
    EXPECT_EQ(target.GetMarkerFill(), 1);
    EXPECT_EQ(target.GetMarkerSize(), 2.5);
    EXPECT_EQ(target.GetMarkerSizeFlag(), 0);
    EXPECT_EQ(target.GetMarkerViewFlag(), 0);
    EXPECT_EQ(target.GetMarkerAngleByDesc(), 0);
    EXPECT_EQ(target.GetDescColorNumber().colorIndex(), 5);
    EXPECT_EQ(target.GetDescColorElevation().colorIndex(), 6);
    EXPECT_EQ(target.GetDescColorText().colorIndex(), 7);
    EXPECT_EQ(target.GetDescHeight(), 3.5);
    EXPECT_EQ(target.GetDescTextRotate(), 0.75);
    EXPECT_EQ(target.colorIndex(), 4);
    EXPECT_EQ(target.visibility(), AcDb::kInvisible);
    // Not copied: identity, data, positions, the name line and the leader, unflagged props.
    EXPECT_EQ(target.GetDescNumber(), 99);
    EXPECT_STREQ(target.GetName(), L"keep");
    EXPECT_STREQ(target.GetCode1(), L"keep");
    EXPECT_STREQ(target.GetDescText(), L"keep");
    EXPECT_EQ(target.GetDescElevation(), 5.0);
    expectPoint(target.GetMarkerPosition(), AcGePoint3d(1, 1, 1));
    expectPoint(target.GetDescPosition(), AcGePoint3d(1, 1, 1));
    EXPECT_EQ(target.GetDescColorName().colorIndex(), 9);
    EXPECT_EQ(target.GetDescVisibleName(), 1);
    EXPECT_EQ(target.GetLeaderVisible(), 1);
    EXPECT_EQ(target.linetypeScale(), 1.0);
    EXPECT_EQ(target.localPrecison(), -1);

    // The visibility lines that are copied.
    source.SetDescVisibleNumber(0);
    source.SetDescVisibleElevation(0);
    source.SetDescVisibleText(0);
    match.copyProperties(&source, &target, AcDbMatchProperties::kLtscaleFlag);
    EXPECT_EQ(target.GetDescVisibleNumber(), 0);
    EXPECT_EQ(target.GetDescVisibleElevation(), 0);
    EXPECT_EQ(target.GetDescVisibleText(), 0);
    EXPECT_EQ(target.linetypeScale(), 3.0);

    // Other entities get only the common properties; the application object holds one.
    AcDbLine line;
    match.copyProperties(&source, &line, AcDbMatchProperties::kColorFlag);
    EXPECT_EQ(line.colorIndex(), 4);
    VdDbPoint fromLine;
    line.setColorIndex(1);
    match.copyProperties(&line, &fromLine, AcDbMatchProperties::kColorFlag);
    EXPECT_EQ(fromLine.colorIndex(), 1);
    EXPECT_EQ(fromLine.GetMarkerType(), 5);
    match.copyProperties(nullptr, &fromLine, AcDbMatchProperties::kColorFlag);
    // No class carries it.
    EXPECT_EQ(VdDbPoint::desc()->queryX(AcDbMatchProperties::desc()), nullptr);
}

TEST_F(VdDbPointTest, FilesEveryFieldThroughTheDwgFilerAndTheDrawingFile)
{
    VdDbPoint point;
    fillPoint(point);
    vdhost::DwgMemoryFiler filer;
    fileOut(point, filer);
    VdDbPoint copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    expectSamePoint(copy, point);
    EXPECT_EQ(copy.localPrecison(), 3);
    EXPECT_TRUE(filer.atEnd());
    // A point read from a file places its description with the next marker position.
    copy.SetMarkerPosition(AcGePoint3d(0, 0, 0));
    expectPoint(copy.GetDescPosition(), AcGePoint3d(0, 0, 0));
    // A clone keeps the flag of its source, which has been placed.
    std::unique_ptr<AcRxObject> cloned(point.clone());
    VdDbPoint* clone = VdDbPoint::cast(cloned.get());
    expectSamePoint(*clone, point);
    clone->SetMarkerPosition(AcGePoint3d(0, 0, 0));
    expectPoint(clone->GetDescPosition(), AcGePoint3d(110, 205, 5));

    TempFolder folder("vd-point");
    const std::filesystem::path file = folder / "points.vdw";
    {
        AcDbDatabase db;
        auto* stored = new VdDbPoint;
        fillPoint(*stored);
        ASSERT_FALSE(appendToModelSpace(db, stored).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> ids = modelSpaceIds(read);
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<VdDbPoint> back(ids[0], AcDb::kForRead);
    ASSERT_EQ(back.openStatus(), Acad::eOk);
    expectSamePoint(*back, point);
}

// The stored values that the setters check.
struct Checked
{
    double markerSize = 3.0;
    CString text = L"old";
    double height = 1.5;
};

// A record of the older layouts (and of the current one), written by hand.
void writeOld(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, const Checked& checked = {})
{
    AcDbLine host;
    ASSERT_EQ(static_cast<const AcDbEntity&>(host).AcDbEntity::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    if (version == 0 || version > 4)
    {
        filer.rewind();
        return;
    }
    auto color = [&](Adesk::UInt16 index)
    {
        if (version == 1)
            filer.writeInt32(static_cast<Adesk::Int32>(colorOf(index).color()));
        else
            colorOf(index).dwgOut(&filer);
    };
    filer.writePoint3d(AcGePoint3d(1, 2, 3));
    filer.writeUInt32(4);
    filer.writeDouble(checked.markerSize);
    filer.writeUInt32(1);
    filer.writePoint3d(AcGePoint3d(4, 5, 6));
    filer.writeUInt32(0x10003);
    filer.writeDouble(0.5);
    filer.writeInt32(12);
    color(11);
    filer.writeDouble(99.5);
    color(12);
    filer.writeString(checked.text);
    color(13);
    if (version >= 3)
    {
        filer.writeString(L"N3");
        color(14);
    }
    filer.writeString(L"Standard");
    filer.writeDouble(checked.height);
    filer.writeVector3d(AcGeVector3d(0, 0, 1));
    if (version >= 3)
    {
        filer.writeString(L"a");
        filer.writeString(L"b");
        filer.writeString(L"c");
    }
    if (version >= 4)
        filer.writeInt8(2);
    filer.rewind();
}

TEST_F(VdDbPointTest, OlderRecordsKeepTheLaterFieldsAndNewerOnesAreRefused)
{
    for (const Adesk::UInt32 version : {1u, 2u, 3u})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler filer;
        writeOld(filer, version);
        VdDbPoint point;
        ASSERT_EQ(point.dwgInFields(&filer), Acad::eOk);
        EXPECT_TRUE(filer.atEnd());
        expectPoint(point.GetMarkerPosition(), AcGePoint3d(1, 2, 3));
        EXPECT_EQ(point.GetMarkerType(), 3);
        EXPECT_EQ(point.GetDescNumber(), 12);
        EXPECT_EQ(point.GetDescColorNumber().colorIndex(), 11);
        EXPECT_EQ(point.GetDescColorText().colorIndex(), 13);
        EXPECT_EQ(point.GetDescHeight(), 1.5);
        EXPECT_STREQ(point.GetName(), version >= 3 ? L"N3" : L"");
        EXPECT_STREQ(point.GetCode3(), version >= 3 ? L"c" : L"");
        EXPECT_EQ(point.localPrecison(), -1);
    }
    VdDbPoint kept;
    fillPoint(kept);
    vdhost::DwgMemoryFiler zero;
    writeOld(zero, 0);
    ASSERT_EQ(kept.dwgInFields(&zero), Acad::eOk);
    EXPECT_EQ(kept.GetDescNumber(), -7);

    vdhost::DwgMemoryFiler newer;
    writeOld(newer, 5);
    EXPECT_EQ(kept.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_STREQ(kept.GetName(), L"Rp7");
}

// Both readers take a stored marker size, text height and description as the setters do: a
// marker below 0.01 and a height not above 0 leave the field as it was, a description keeps
// its first 255 characters.
TEST_F(VdDbPointTest, ReadingChecksTheStoredValuesAsTheSettersDo)
{
    const CString longText(L'ж', 300);
    struct Case
    {
        double markerSize;
        double height;
        CString text;
        double markerRead; // 2.5 and 3.5 are the target's own values
        double heightRead;
        CString textRead;
    };
    const Case cases[] = {
        {0.005, 0.0, longText, 2.5, 3.5, CString(L'ж', 255)},
        {0.01, -1.0, L"x", 0.01, 3.5, L"x"},
        {-4.0, 1e-9, CString(L'ю', 255), 2.5, 1e-9, CString(L'ю', 255)},
        {0.0, -0.0, L"", 2.5, 3.5, L""},
        {7.0, 2.0, CString(L'я', 256), 7.0, 2.0, CString(L'я', 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markerSize);
        const Checked stored{c.markerSize, c.text, c.height};
        for (const Adesk::UInt32 version : {1u, 4u})
        {
            vdhost::DwgMemoryFiler filer;
            writeOld(filer, version, stored);
            VdDbPoint target;
            fillPoint(target);
            ASSERT_EQ(target.dwgInFields(&filer), Acad::eOk) << version;
            EXPECT_TRUE(filer.atEnd());
            EXPECT_EQ(target.GetMarkerSize(), c.markerRead) << version;
            EXPECT_EQ(target.GetDescHeight(), c.heightRead) << version;
            EXPECT_STREQ(target.GetDescText(), c.textRead) << version;
        }

        // The same values in the DXF groups of a point: the first 40 is the marker size, the
        // third the text height, the first 1 the description.
        VdDbPoint source;
        fillPoint(source);
        vdhost::DxfMemoryFiler out;
        ASSERT_EQ(source.dxfOutFields(&out), Acad::eOk);
        std::vector<vdhost::DxfMemoryFiler::Item> items = out.items();
        bool mine = false;
        int reals = 0;
        int texts = 0;
        for (auto& item : items)
        {
            mine = mine || (item.code == 100 && item.text == L"VdDbPoint");
            if (mine && item.code == 40 && ++reals != 2)
                item.real[0] = reals == 1 ? c.markerSize : c.height;
            else if (mine && item.code == 1 && ++texts == 1)
                item.text = std::wstring(static_cast<const ACHAR*>(c.text));
        }
        ASSERT_EQ(reals, 3);
        vdhost::DxfMemoryFiler in;
        in.setItems(items);
        VdDbPoint target;
        fillPoint(target);
        ASSERT_EQ(target.dxfInFields(&in), Acad::eOk);
        EXPECT_EQ(target.GetMarkerSize(), c.markerRead);
        EXPECT_EQ(target.GetDescHeight(), c.heightRead);
        EXPECT_STREQ(target.GetDescText(), c.textRead);
    }
}

TEST_F(VdDbPointTest, FilesItsGroupsToDxfInTheirOrder)
{
    VdDbPoint point;
    fillPoint(point);
    vdhost::DxfMemoryFiler out;
    ASSERT_EQ(point.dxfOutFields(&out), Acad::eOk);
    std::vector<int> codes;
    bool mine = false;
    for (const auto& item : out.items())
    {
        if (item.code == 100 && item.text == L"VdDbPoint")
            mine = true;
        if (mine)
            codes.push_back(item.code);
    }
    EXPECT_EQ(codes, (std::vector<int>{100, 70, 10, 90, 40, 91, 11, 92, 50, 93, 94, 40, 94, 1, 94, 7, 40, 210, 1,
                                       94, 1, 1, 1}));
    out.rewind();
    VdDbPoint back;
    ASSERT_EQ(back.dxfInFields(&out), Acad::eOk);
    expectSamePoint(back, point);
    EXPECT_EQ(back.localPrecison(), -1); // not in DXF

    std::vector<vdhost::DxfMemoryFiler::Item> items = out.items();
    size_t versionAt = 0;
    while (items[versionAt].code != 70)
        ++versionAt;
    // A group out of its place: error 50 with the expected code, earlier fields read.
    {
        std::vector<vdhost::DxfMemoryFiler::Item> swapped = items;
        std::swap(swapped[versionAt + 2], swapped[versionAt + 3]); // 40 before 90
        vdhost::DxfMemoryFiler in;
        in.setItems(swapped);
        VdDbPoint target;
        EXPECT_EQ(target.dxfInFields(&in), Acad::eInvalidDxfCode);
        EXPECT_NE(std::wstring(in.errorMessage()).find(L"expected group code 90"), std::wstring::npos);
        expectPoint(target.GetMarkerPosition(), point.GetMarkerPosition());
    }
    // No version group; a newer version.
    {
        std::vector<vdhost::DxfMemoryFiler::Item> missing = items;
        missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(versionAt));
        vdhost::DxfMemoryFiler in;
        in.setItems(missing);
        VdDbPoint target;
        EXPECT_EQ(target.dxfInFields(&in), Acad::eInvalidDxfCode);
        EXPECT_NE(std::wstring(in.errorMessage()).find(L"expected object version group code 70"), std::wstring::npos);
        std::vector<vdhost::DxfMemoryFiler::Item> newer = items;
        newer[versionAt].integer = 5;
        vdhost::DxfMemoryFiler later;
        later.setItems(newer);
        EXPECT_EQ(target.dxfInFields(&later), Acad::eMakeMeProxy);
    }
    // Version 1 carries colour indexes in group 63; the leader bit survives in flags 0x1000F.
    {
        std::vector<vdhost::DxfMemoryFiler::Item> old = items;
        old[versionAt].integer = 1;
        for (auto& item : old)
            if (item.code == 94)
            {
                item.code = 63;
                item.integer = 4;
            }
            else if (item.code == 92)
                item.integer = 0x1000F;
        vdhost::DxfMemoryFiler in;
        in.setItems(old);
        VdDbPoint target;
        ASSERT_EQ(target.dxfInFields(&in), Acad::eOk);
        EXPECT_EQ(target.GetDescColorName().colorIndex(), 4);
        EXPECT_EQ(target.GetLeaderVisible(), 1);
        EXPECT_EQ(target.GetDescVisibleName(), 1);
    }
}

TEST_F(VdDbPointTest, HostProgramExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-point-dxf");
    const std::filesystem::path file = folder / "points.vdw";
    {
        AcDbDatabase db;
        auto* point = new VdDbPoint;
        fillPoint(*point);
        ASSERT_FALSE(appendToModelSpace(db, point).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    const std::filesystem::path dxf = folder / "points.dxf";
    std::string output;
    ASSERT_EQ(vdElementTest::exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    const std::string text = readFileBytes(dxf);
    EXPECT_NE(text.find("VDDBPOINT"), std::string::npos);
    EXPECT_NE(text.find("VdDbPoint"), std::string::npos);
}
} // namespace
} // namespace vdDbPointTest
