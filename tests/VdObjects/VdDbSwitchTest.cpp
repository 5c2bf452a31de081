// The railway switch: branch geometry and its edits, the mark and the side against hand
// values, what it draws (and records when exploded) for a new switch and for one without a
// fourth branch, snapping, grips, transforms, listing, and filing through the DWG filer, the
// drawing file and the host program's DXF export.

#include "ElementTestSupport.h"

#include "VdDbSwitch.h"
#include "VdGiWorldDraw.h"
#include "vdobFunctions.h"

#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/AcGeDwgIO.h"
#include "ed/acedOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace vdDbSwitchTest
{
namespace
{
using vdElementTest::appendToModelSpace;
using vdElementTest::drawn;
using vdElementTest::fileOut;
using vdElementTest::modelSpaceIds;
using vdElementTest::widePath;

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The branch ends through the end snap: EA first, then EB, EC, ED of the non-zero branches.
AcGePoint3dArray branchEnds(const VdDbSwitch& sw)
{
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    EXPECT_EQ(sw.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), points, geomIds),
              Acad::eOk);
    return points;
}

// Every field a file keeps, through the accessors and the branch ends.
void expectSameSwitch(const VdDbSwitch& actual, const VdDbSwitch& expected)
{
    EXPECT_EQ(actual.switchType(), expected.switchType());
    EXPECT_EQ(actual.transferType(), expected.transferType());
    expectPoint(actual.position(), expected.position(), 0.0);
    EXPECT_TRUE(actual.normal().isEqualTo(expected.normal()));
    EXPECT_STREQ(actual.number(), expected.number());
    EXPECT_STREQ(actual.name(), expected.name());
    EXPECT_STREQ(actual.description(), expected.description());
    EXPECT_STREQ(actual.railStation(), expected.railStation());
    EXPECT_EQ(actual.isTransit(), expected.isTransit());
    const AcGePoint3dArray ends = branchEnds(actual), expectedEnds = branchEnds(expected);
    ASSERT_EQ(ends.length(), expectedEnds.length());
    for (int i = 0; i < ends.length(); ++i)
        expectPoint(ends[i], expectedEnds[i], 0.0);
    EXPECT_EQ(actual.lengthD(), expected.lengthD());
    EXPECT_EQ(actual.markerRadius(), expected.markerRadius());
    EXPECT_EQ(actual.markerHeight(), expected.markerHeight());
    EXPECT_EQ(actual.markerDistance(), expected.markerDistance());
    EXPECT_EQ(actual.showMarker(), expected.showMarker());
    EXPECT_EQ(actual.showHatch(), expected.showHatch());
    EXPECT_STREQ(actual.hatchPattern(), expected.hatchPattern());
    EXPECT_EQ(actual.showCenterLine(), expected.showCenterLine());
    EXPECT_EQ(actual.centerLineLength(), expected.centerLineLength());
    EXPECT_EQ(actual.joinEnds(), expected.joinEnds());
    EXPECT_EQ(actual.offsetLines(), expected.offsetLines());
    EXPECT_EQ(actual.offsetDistance(), expected.offsetDistance());
    EXPECT_EQ(actual.showOstrjakLine(), expected.showOstrjakLine());
    EXPECT_EQ(actual.sideOstrjakLine(), expected.sideOstrjakLine());
    EXPECT_EQ(actual.showNumberText(), expected.showNumberText());
    EXPECT_EQ(actual.numberTextHeight(), expected.numberTextHeight());
    EXPECT_STREQ(actual.numberTextStyle(), expected.numberTextStyle());
    EXPECT_EQ(actual.numberTextOffset(), expected.numberTextOffset());
    EXPECT_EQ(actual.ostrjakDistance(), expected.ostrjakDistance());
    EXPECT_EQ(actual.showIzostyk(), expected.showIzostyk());
    EXPECT_EQ(actual.izostykDistance(), expected.izostykDistance());
    EXPECT_EQ(actual.izostykColor(), expected.izostykColor());
    EXPECT_EQ(actual.railType(), expected.railType());
    EXPECT_STREQ(actual.projectNumber(), expected.projectNumber());
}

// A switch with every field away from its default.
void fillSwitch(VdDbSwitch& sw)
{
    sw.set(AcGePoint3d(100.5, -20.25, 3), VdDbSwitch::kSymmetric, static_cast<VdDbSwitch::TransferType>(7));
    sw.setNormal(AcGeVector3d(0, 0.6, 0.8));
    sw.setNumber(L"12");
    sw.setName(L"Стрелка");
    sw.setDescription(L"у поста");
    sw.setRailStation(L"Сортировочная");
    sw.setTransit(0);
    sw.setLengthA(20);
    sw.setAngleA(0.3);
    sw.setLengthB(30);
    sw.setAngleB(0.1);
    sw.setLengthC(25);
    sw.setAngleC(-0.2);
    sw.setLengthD(0);
    sw.setMarkerRadius(3);
    sw.setMarkerHeight(7);
    sw.setMarkerDistance(1.5);
    sw.setShowMarker(1);
    sw.setShowHatch(0);
    sw.setHatchPattern(L"ANSI31");
    sw.setShowCenterLine(0);
    sw.setCenterLineLength(2.5);
    sw.setJoinEnds(1);
    sw.setOffsetLines(1);
    sw.setOffsetDistance(0.75);
    sw.setShowOstrjakLine(0);
    sw.setSideOstrjakLine(0);
    sw.setShowNumberText(0);
    sw.setNumberTextHeight(0.5);
    sw.setNumberTextStyle(L"Другой");
    sw.setNumberTextOffset(2);
    sw.setOstrjakDistance(4);
    sw.setShowIzostyk(0);
    sw.setIzostykDistance(12);
    AcCmColor red;
    red.setColorIndex(1);
    sw.setIzostykColor(red);
    sw.setRailType(VdDbSwitch::kRailR65);
    sw.setProjectNumber(L"2433");
}

class VdDbSwitchTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    WorkingDatabase m_working;
};

TEST_F(VdDbSwitchTest, IsRegisteredWithItsDxfNameAndMadeAtTheOriginAsATransit)
{
    AcRxClass* cls = VdDbSwitch::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbEntity::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBSWITCH");
    EXPECT_STREQ(cls->appName(), L"VdObjects|Железнодорожная стрелка");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    std::unique_ptr<AcRxObject> made(cls->create());
    VdDbSwitch* sw = VdDbSwitch::cast(made.get());
    ASSERT_NE(sw, nullptr);
    expectPoint(sw->position(), AcGePoint3d::kOrigin, 0.0);
    EXPECT_EQ(sw->isTransit(), 1.0);

    CLSID id{};
    ASSERT_EQ(sw->getClassID(&id), Acad::eOk);
    EXPECT_EQ(id.Data1, 0x4D97F0C6u);
    EXPECT_EQ(id.Data2, 0x6B2F);
    EXPECT_EQ(id.Data3, 0x4108);
    EXPECT_EQ(id.Data4[0], 0xB1);
    EXPECT_EQ(id.Data4[7], 0x05);
}

TEST_F(VdDbSwitchTest, ANewSwitchHasItsDefaultsAndFourUnitBranchesAlongX)
{
    VdDbSwitch sw(AcGePoint3d(5, 6, 7), 0);
    EXPECT_EQ(sw.switchType(), VdDbSwitch::kOrdinary);
    EXPECT_EQ(sw.transferType(), 0);
    EXPECT_TRUE(sw.normal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_EQ(sw.isTransit(), 0.0);
    EXPECT_EQ(sw.markerRadius(), 2.0);
    EXPECT_EQ(sw.markerHeight(), 6.0);
    EXPECT_EQ(sw.showMarker(), 0);
    EXPECT_EQ(sw.showHatch(), 1);
    EXPECT_STREQ(sw.hatchPattern(), L"SOLID");
    EXPECT_EQ(sw.centerLineLength(), 1.5);
    EXPECT_EQ(sw.numberTextHeight(), 0.27);
    EXPECT_STREQ(sw.numberTextStyle(), L"Standard");
    EXPECT_EQ(sw.izostykDistance(), 10.0);
    EXPECT_EQ(sw.izostykColor().colorIndex(), 256);
    EXPECT_EQ(sw.sideOstrjakLine(), 1);
    EXPECT_EQ(sw.railType(), VdDbSwitch::kRailNotSet);

    // EA behind the centre, EB, EC, ED ahead of it; D counts as present.
    const AcGePoint3dArray ends = branchEnds(sw);
    ASSERT_EQ(ends.length(), 4);
    expectPoint(ends[0], AcGePoint3d(4, 6, 7));
    for (int i = 1; i < 4; ++i)
        expectPoint(ends[i], AcGePoint3d(6, 6, 7));
    for (const double length : {sw.lengthA(), sw.lengthB(), sw.lengthC(), sw.lengthD()})
        EXPECT_EQ(length, 1.0);

    // Node snap is the position; other modes give nothing.
    AcGePoint3dArray node;
    AcDbIntArray geomIds;
    sw.getOsnapPoints(AcDb::kOsModeNode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), node, geomIds);
    ASSERT_EQ(node.length(), 1);
    expectPoint(node[0], AcGePoint3d(5, 6, 7));
    AcGePoint3dArray none;
    EXPECT_EQ(sw.getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), none, geomIds),
              Acad::eOk);
    EXPECT_TRUE(none.isEmpty());

    // A zero branch leaves the end snap.
    sw.setLengthC(0);
    EXPECT_EQ(branchEnds(sw).length(), 3);
}

TEST_F(VdDbSwitchTest, LengthAndAngleEditsKeepWhatTheyMust)
{
    VdDbSwitch sw;
    // Lengths keep the direction; a negative one reverses it; zero stays zero.
    sw.setAngleA(kPi / 6);
    sw.setLengthA(4);
    EXPECT_NEAR(sw.lengthA(), 4, kTol);
    EXPECT_NEAR(sw.angleA(), kPi / 6, kTol);
    sw.setLengthA(-2);
    EXPECT_NEAR(sw.lengthA(), 2, kTol);
    EXPECT_NEAR(sw.directionA(), kPi / 6 + kPi, kTol);
    sw.setLengthD(0);
    sw.setLengthD(5);
    EXPECT_EQ(sw.lengthD(), 0.0);

    // Relative angles: setAngleB puts B at angle(A) - x.
    VdDbSwitch rel;
    rel.setAngleA(1.0);
    for (const double x : {0.2, -0.4, 0.9})
    {
        SCOPED_TRACE(x);
        rel.setAngleB(x);
        EXPECT_NEAR(std::remainder(rel.angleB() - x, 2 * kPi), 0.0, kTol);
        EXPECT_NEAR(std::remainder(rel.directionB() - (1.0 - x), 2 * kPi), 0.0, kTol);
    }

    // The base angle turns the whole switch: relative angles and lengths stay.
    VdDbSwitch turned;
    turned.setLengthA(3);
    turned.setAngleA(0.5);
    turned.setLengthB(7);
    turned.setAngleB(0.15);
    turned.setLengthC(6);
    turned.setAngleC(-0.15);
    turned.setLengthD(2);
    turned.setAngleD(0.4);
    const double b = turned.angleB(), c = turned.angleC(), d = turned.angleD();
    turned.setBaseAngle(2.0);
    EXPECT_NEAR(turned.baseAngle(), 2.0, kTol);
    EXPECT_NEAR(std::remainder(turned.angleB() - b, 2 * kPi), 0.0, kTol);
    EXPECT_NEAR(std::remainder(turned.angleC() - c, 2 * kPi), 0.0, kTol);
    EXPECT_NEAR(std::remainder(turned.angleD() - d, 2 * kPi), 0.0, kTol);
    EXPECT_NEAR(turned.lengthA(), 3, kTol);
    EXPECT_NEAR(turned.lengthB(), 7, kTol);
    EXPECT_NEAR(turned.lengthC(), 6, kTol);
    EXPECT_NEAR(turned.lengthD(), 2, kTol);
}

// N = k / tan(theta), theta between B and C; no finite mark gives 0.
TEST_F(VdDbSwitchTest, MarkIsTheRoundedCotangentOfTheAngleBetweenBAndC)
{
    const double eleven = std::atan(1.0 / 11.0000000001);
    struct Case
    {
        double angleC;
        VdDbSwitch::SwitchType type;
        double lengthC;
        int mark;
        const wchar_t* text;
    };
    const Case cases[] = {
        {eleven, VdDbSwitch::kOrdinary, 1, 11, L"1/11"},
        {-eleven, VdDbSwitch::kOrdinary, 1, 11, L"1/11"},
        {eleven, VdDbSwitch::kSymmetric, 1, 22, L"2/22"},
        {std::atan(1.0 / 9.0), VdDbSwitch::kOrdinary, 40, 9, L"1/9"},
        {0.0, VdDbSwitch::kOrdinary, 1, 0, L"1/0"},      // parallel
        {kPi, VdDbSwitch::kOrdinary, 1, 0, L"1/0"},      // opposite
        {kPi / 2, VdDbSwitch::kSymmetric, 1, 0, L"2/0"}, // right angle
        {eleven, VdDbSwitch::kOrdinary, 0, 0, L"1/0"},   // no C
        {1e-12, VdDbSwitch::kOrdinary, 1, 0, L"1/0"},    // beyond any int
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mark);
        VdDbSwitch sw;
        sw.setSwitchType(c.type);
        sw.setAngleA(0.7);
        sw.setAngleB(0.0);
        sw.setAngleC(-c.angleC);
        sw.setLengthC(c.lengthC);
        EXPECT_EQ(sw.mark(), c.mark);
        EXPECT_STREQ(sw.markString(), c.text);
    }
}

TEST_F(VdDbSwitchTest, SideTellsWhereCLiesFromBForOrdinarySwitchesOnly)
{
    struct Case
    {
        VdDbSwitch::SwitchType type;
        double directionC; // B points along +X
        VdDbSwitch::SwitchSide side;
    };
    const Case cases[] = {
        {VdDbSwitch::kOrdinary, -0.1, VdDbSwitch::kSideRight},
        {VdDbSwitch::kOrdinary, 0.1, VdDbSwitch::kSideLeft},
        {VdDbSwitch::kOrdinary, 0.0, VdDbSwitch::kSideUnknown},
        {VdDbSwitch::kSymmetric, -0.1, VdDbSwitch::kSideUnknown},
        {static_cast<VdDbSwitch::SwitchType>(2), 0.1, VdDbSwitch::kSideUnknown},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.directionC);
        VdDbSwitch sw(AcGePoint3d(10, 10, 0));
        sw.setSwitchType(c.type);
        sw.setAngleA(0.0);
        sw.setLengthB(30);
        sw.setAngleB(0.0);
        sw.setLengthC(30);
        sw.setAngleC(-c.directionC);
        EXPECT_EQ(sw.side(), c.side);
    }
    for (const auto& [type, text] : {std::pair{0, L"Не задан"}, std::pair{1, L"Р43"}, std::pair{2, L"Р50"},
                                     std::pair{3, L"Р65"}, std::pair{4, L"Р75"}, std::pair{7, L"Не задан"}})
        EXPECT_STREQ(VdDbSwitch::railTypeName(static_cast<VdDbSwitch::RailType>(type)), text);
}

// A new switch draws 4 branch lines, the hatch, the centre line, the switch-point line, the
// number and the 4 lines of the insulating joint; without D the fourth line goes and the centre
// line turns across A. Explode records one entity for each.
TEST_F(VdDbSwitchTest, DrawsAndRecordsItsPartsForANewSwitchAndOneWithoutD)
{
    VdDbSwitch sw(AcGePoint3d(10, 20, 0));
    sw.setNumber(L"5");
    sw.setColorIndex(3);
    vdhost::GiDisplayList list = drawn(sw);
    int topLevel = 0;
    for (const auto& primitive : list)
        topLevel += primitive.nesting == 0 ? 1 : 0;
    // Lines drawn by the switch itself: 4 branches, centre, switch point, 4 joint lines.
    EXPECT_EQ(topLevel, 10);
    expectPoint(list[0].points[1], AcGePoint3d(9, 20, 0));
    expectPoint(list[1].points[1], AcGePoint3d(11, 20, 0));
    EXPECT_EQ(list[0].traits.color.colorIndex(), 3);

    AcDbVoidPtrArray parts;
    ASSERT_EQ(sw.explode(parts), Acad::eOk);
    EXPECT_EQ(parts.length(), 12);
    int hatches = 0, texts = 0;
    for (void* part : parts)
    {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(part));
        hatches += AcDbHatch::cast(entity.get()) != nullptr ? 1 : 0;
        texts += AcDbText::cast(entity.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(hatches, 1);
    EXPECT_EQ(texts, 1);

    // D absent: 3 branches; the centre line runs across A (A along +X: along Y).
    sw.setLengthD(0);
    sw.setJoinEnds(1);
    sw.setOffsetLines(1);
    list = drawn(sw);
    topLevel = 0;
    for (const auto& primitive : list)
        topLevel += primitive.nesting == 0 ? 1 : 0;
    EXPECT_EQ(topLevel, 9);
    AcDbVoidPtrArray fewer;
    ASSERT_EQ(sw.explode(fewer), Acad::eOk);
    EXPECT_EQ(fewer.length(), 11);
    bool across = false;
    for (void* part : fewer)
    {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(part));
        if (AcDbHatch* hatch = AcDbHatch::cast(entity.get()))
        {
            // The short loop: position, EB, EC, position.
            Adesk::Int32 type = 0;
            AcGePoint2dArray vertices;
            AcGeDoubleArray bulges;
            ASSERT_EQ(hatch->getLoopAt(0, type, vertices, bulges), Acad::eOk);
            EXPECT_EQ(vertices.length(), 4);
        }
        if (AcDbPolyline* pl = AcDbPolyline::cast(entity.get()); pl != nullptr && pl->numVerts() == 2)
        {
            AcGePoint3d p0, p1;
            pl->getPointAt(0, p0);
            pl->getPointAt(1, p1);
            if (p0.isEqualTo(AcGePoint3d(10, 21.5, 0)) && p1.isEqualTo(AcGePoint3d(10, 18.5, 0)))
                across = true;
        }
    }
    EXPECT_TRUE(across);
}

// Switches with D, edge lines, end joins and the marker on: each adds its lines in its place.
TEST_F(VdDbSwitchTest, EdgeLinesEndJoinsAndTheMarkerAddTheirParts)
{
    VdDbSwitch sw(AcGePoint3d(0, 0, 0));
    sw.setLengthA(10);
    sw.setLengthB(20);
    sw.setAngleB(0.1);
    sw.setLengthC(20);
    sw.setAngleC(-0.1);
    sw.setLengthD(10);
    sw.setAngleD(kPi); // D runs back along A's side: EA = (-10, 0), ED = (-10, 0)
    sw.setShowNumberText(0);
    sw.setShowIzostyk(0);
    sw.setShowHatch(0);
    sw.setShowCenterLine(0);
    sw.setShowOstrjakLine(0);
    EXPECT_EQ(drawn(sw).size(), 4u);

    sw.setOffsetLines(1);
    sw.setJoinEnds(1);
    const vdhost::GiDisplayList list = drawn(sw);
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[4].points.size(), 3u);
    EXPECT_EQ(list[5].points.size(), 3u);
    // The join EA-EB.
    expectPoint(list[6].points[0], AcGePoint3d(-10, 0, 0));
    expectPoint(list[6].points[1], AcGePoint3d(20 * std::cos(0.1), -20 * std::sin(0.1), 0)); // B at angle(A) - 0.1
    // A zero offset distance leaves the edge lines out.
    sw.setOffsetDistance(0);
    EXPECT_EQ(drawn(sw).size(), 6u);

    // The marker: a post from EA (1 unit further out), a filled half disc and its outline,
    // and the line along A; its paper sizes follow the output scale.
    VdDbSwitch marked(AcGePoint3d(0, 0, 0));
    marked.setLengthA(10);
    marked.setShowMarker(1);
    marked.setMarkerDistance(1);
    for (auto setter : {&VdDbSwitch::setShowNumberText, &VdDbSwitch::setShowIzostyk, &VdDbSwitch::setShowHatch,
                        &VdDbSwitch::setShowCenterLine, &VdDbSwitch::setShowOstrjakLine})
        (marked.*setter)(0);
    vdobSetOutputScale(2.0, acdbHostApplicationServices()->workingDatabase());
    const vdhost::GiDisplayList markerList = drawn(marked);
    vdobSetOutputScale(1.0, acdbHostApplicationServices()->workingDatabase());
    ASSERT_EQ(markerList.size(), 4u + 5u);
    expectPoint(markerList[4].points[0], AcGePoint3d(-12, 0, 0));
    expectPoint(markerList[4].points[1], AcGePoint3d(-10, 0, 0));
    expectPoint(markerList[5].points[1], AcGePoint3d(-12, 12, 0));
    EXPECT_EQ(markerList[6].kind, vdhost::GiPrimitive::kArc);
    EXPECT_EQ(markerList[6].arcType, kAcGiArcSector);
    EXPECT_TRUE(markerList[6].filled);
    EXPECT_NEAR(markerList[6].radius, 4.0, kTol);
    EXPECT_EQ(markerList[7].kind, vdhost::GiPrimitive::kArc);
    EXPECT_FALSE(markerList[7].filled);
    expectPoint(markerList[8].points[0], AcGePoint3d(-20, 0, 0));
}

// The number text reads left to right beside the middle of A; without its text style only the
// text is left out, the insulating joint still draws.
TEST_F(VdDbSwitchTest, TheNumberTextTurnsToReadAndAMissingStyleSkipsOnlyIt)
{
    VdDbSwitch sw(AcGePoint3d(0, 0, 0));
    sw.setNumber(L"17");
    sw.setLengthA(10);
    sw.setAngleA(100.0 * kPi / 180.0);
    sw.setShowHatch(0);
    AcDbVoidPtrArray parts;
    ASSERT_EQ(sw.explode(parts), Acad::eOk);
    const int withText = parts.length();
    bool found = false;
    for (void* part : parts)
    {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(part));
        if (AcDbText* text = AcDbText::cast(entity.get()))
        {
            found = true;
            EXPECT_NEAR(text->rotation(), 280.0 * kPi / 180.0, 1e-9);
            EXPECT_STREQ(text->textStringConst(), L"17");
            EXPECT_EQ(text->verticalMode(), AcDb::kTextTop);
            // Middle of A (position - A/2), one unit to the right of A's direction.
            const AcGeVector3d a(10 * std::cos(100.0 * kPi / 180.0), 10 * std::sin(100.0 * kPi / 180.0), 0);
            AcGeVector3d left = a.perpVector().normal();
            expectPoint(text->alignmentPoint(), AcGePoint3d::kOrigin - a / 2 - left, 1e-9);
        }
    }
    EXPECT_TRUE(found);

    sw.setNumberTextStyle(L"Нет такого");
    const vdhost::GiDisplayList list = drawn(sw);
    AcDbVoidPtrArray without;
    ASSERT_EQ(sw.explode(without), Acad::eOk);
    EXPECT_EQ(without.length(), withText - 1);
    for (void* part : without)
        delete static_cast<AcDbEntity*>(part);
    // The last four lines are the insulating joint, in its colour.
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list[list.size() - 1].traits.color.colorIndex(), 256);
    EXPECT_EQ(list[list.size() - 1].points.size(), 2u);
}

TEST_F(VdDbSwitchTest, GripMovesTransformsAndModels)
{
    VdDbSwitch sw(AcGePoint3d(1, 2, 3));
    sw.setLengthB(5);
    sw.setAngleB(-kPi / 2); // B along +Y
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    ASSERT_EQ(sw.getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 1);
    expectPoint(grips[0], AcGePoint3d(1, 2, 3));
    AcDbIntArray others;
    others.append(1);
    EXPECT_EQ(sw.moveGripPointsAt(others, AcGeVector3d(5, 5, 5)), Acad::eOk);
    expectPoint(sw.position(), AcGePoint3d(1, 2, 3));
    AcDbIntArray first;
    first.append(0);
    EXPECT_EQ(sw.moveGripPointsAt(first, AcGeVector3d(1, 1, 1)), Acad::eOk);
    expectPoint(sw.position(), AcGePoint3d(2, 3, 4));

    // Rotating by 90 degrees about the origin turns position and branches.
    ASSERT_EQ(sw.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin)),
              Acad::eOk);
    expectPoint(sw.position(), AcGePoint3d(-3, 2, 4));
    const AcGePoint3dArray ends = branchEnds(sw);
    expectPoint(ends[0], AcGePoint3d(-3, 1, 4)); // A now along +Y
    expectPoint(ends[1], AcGePoint3d(-8, 2, 4)); // B now along -X
    EXPECT_NEAR(sw.lengthB(), 5, kTol);

    AcGePlane plane;
    AcDb::Planarity planarity = AcDb::kPlanar;
    ASSERT_EQ(sw.getPlane(plane, planarity), Acad::eOk);
    EXPECT_EQ(planarity, AcDb::kNonPlanar);

    AcDbEntity* copy = nullptr;
    ASSERT_EQ(sw.getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)), copy), Acad::eOk);
    std::unique_ptr<AcDbEntity> owned(copy);
    expectPoint(VdDbSwitch::cast(copy)->position(), AcGePoint3d(7, 2, 4));

    // A point and one line per non-zero branch.
    sw.setLengthC(0);
    sw.setColorIndex(4);
    AcArray<void*> model;
    EXPECT_TRUE(sw.model2d(model));
    ASSERT_EQ(model.length(), 4);
    std::unique_ptr<AcDbEntity> point(static_cast<AcDbEntity*>(model[0]));
    ASSERT_NE(AcDbPoint::cast(point.get()), nullptr);
    EXPECT_EQ(point->colorIndex(), 4);
    for (int i = 1; i < 4; ++i)
    {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(model[i]));
        AcDbLine* line = AcDbLine::cast(entity.get());
        ASSERT_NE(line, nullptr);
        expectPoint(line->startPoint(), AcGePoint3d(-3, 2, 4));
    }
}

TEST_F(VdDbSwitchTest, ListsPositionBranchesDataMarkAndSide)
{
    acdbHostApplicationServices()->workingDatabase()->setLuprec(2);
    VdDbSwitch sw(AcGePoint3d(1, 2, 0));
    sw.setNumber(L"7");
    sw.setRailType(static_cast<VdDbSwitch::RailType>(7));
    sw.setSwitchType(VdDbSwitch::kSymmetric);
    sw.setLengthB(2);
    vdhost::clearCommandLine();
    sw.list();
    const std::wstring text = vdhost::commandLineText();
    for (const wchar_t* expected :
         {L"\n\t\tМестоположение     = (1.00,2.00,0.00)", L"\n\t\tНормаль            = (0.00,0.00,1.00)",
          L"\n\t\tБазовое направление = 0.00; Длина А = 1.00", L"\n\t\tУгол В = 0.00; Длина В = 2.00",
          L"\n\t\tУгол C = 0.00; Длина C = 1.00", L"\n\t\tНомер = 7", L"\n\t\tМарка = 2/0",
          L"\n\t\tТип рельса = Не задан", L"\n\t\tСторонность = Неизвестно"})
        EXPECT_NE(text.find(expected), std::wstring::npos) << vdhost::wideToUtf8(expected);
}

TEST_F(VdDbSwitchTest, FilesEveryFieldThroughTheDwgFilerAndTheDrawingFile)
{
    VdDbSwitch sw;
    fillSwitch(sw);
    sw.setColorIndex(5);
    vdhost::DwgMemoryFiler filer;
    fileOut(sw, filer);
    VdDbSwitch copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    expectSameSwitch(copy, sw);
    EXPECT_EQ(copy.colorIndex(), 5);
    EXPECT_TRUE(filer.atEnd());

    // A clone and an assignment copy the same fields.
    std::unique_ptr<AcRxObject> cloned(sw.clone());
    expectSameSwitch(*VdDbSwitch::cast(cloned.get()), sw);
    VdDbSwitch copied(sw);
    expectSameSwitch(copied, sw);

    TempFolder folder("vd-switch");
    const std::filesystem::path file = folder / "switches.vdw";
    {
        AcDbDatabase db;
        auto* stored = new VdDbSwitch;
        fillSwitch(*stored);
        ASSERT_FALSE(appendToModelSpace(db, stored).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> ids = modelSpaceIds(read);
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<VdDbSwitch> back(ids[0], AcDb::kForRead);
    ASSERT_EQ(back.openStatus(), Acad::eOk);
    expectSameSwitch(*back, sw);
}

// The fields of a version 1 record: rows up to the marker height.
// A count other than -1 replaces the array's own (the vectors follow it).
void writeVersion1(vdhost::DwgMemoryFiler& filer, const AcGeVector2dArray& vectors, Adesk::UInt32 version = 1,
                   Adesk::Int32 count = -1)
{
    AcDbLine host;
    ASSERT_EQ(static_cast<const AcDbEntity&>(host).AcDbEntity::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    filer.writeInt32(4);
    filer.writeInt32(2);
    filer.writePoint3d(AcGePoint3d(1, 2, 3));
    filer.writeVector3d(AcGeVector3d::kZAxis);
    filer.writeString(L"N1");
    filer.writeString(L"name");
    filer.writeString(L"desc");
    filer.writeString(L"station");
    filer.writeBoolean(false);
    if (count == -1)
        AcGeDwgIO::outFields(&filer, vectors);
    else
    {
        filer.writeInt32(count);
        for (const AcGeVector2d& v : vectors)
            filer.writeVector2d(v);
    }
    filer.writeDouble(4.5);
    filer.writeDouble(8.5);
    filer.rewind();
}

TEST_F(VdDbSwitchTest, OlderRecordsKeepTheDefaultsAndNewerOnesAreRefused)
{
    AcGeVector2dArray vectors;
    for (const AcGeVector2d& v : {AcGeVector2d(-3, 0), AcGeVector2d(5, 1), AcGeVector2d(5, -1), AcGeVector2d(0, 0)})
        vectors.append(v);
    vdhost::DwgMemoryFiler filer;
    writeVersion1(filer, vectors);
    VdDbSwitch old;
    old.setShowHatch(0);
    VdDbSwitch target;
    ASSERT_EQ(target.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(target.switchType(), VdDbSwitch::kSymmetric);
    EXPECT_STREQ(target.railStation(), L"station");
    EXPECT_EQ(target.markerHeight(), 8.5);
    EXPECT_EQ(target.lengthD(), 0.0);
    EXPECT_NEAR(target.lengthB(), std::sqrt(26.0), kTol);
    // Later fields keep the defaults.
    EXPECT_STREQ(target.hatchPattern(), L"SOLID");
    EXPECT_EQ(target.showHatch(), 1);
    EXPECT_EQ(target.showNumberText(), 1);
    EXPECT_EQ(target.ostrjakDistance(), 1.0);
    EXPECT_EQ(target.izostykDistance(), 10.0);

    // A record with fewer than four vectors gets (1, 0) for the missing ones; extra ones go.
    AcGeVector2dArray two;
    two.append(AcGeVector2d(2, 0));
    two.append(AcGeVector2d(0, 3));
    vdhost::DwgMemoryFiler shortFiler;
    writeVersion1(shortFiler, two);
    VdDbSwitch padded;
    ASSERT_EQ(padded.dwgInFields(&shortFiler), Acad::eOk);
    const AcGePoint3dArray ends = branchEnds(padded);
    ASSERT_EQ(ends.length(), 4);
    expectPoint(ends[0], AcGePoint3d(-1, 2, 3));
    expectPoint(ends[1], AcGePoint3d(1, 5, 3));
    expectPoint(ends[2], AcGePoint3d(2, 2, 3));
    expectPoint(ends[3], AcGePoint3d(2, 2, 3));
    AcGeVector2dArray six = vectors;
    six.append(AcGeVector2d(9, 9));
    six.append(AcGeVector2d(8, 8));
    vdhost::DwgMemoryFiler longFiler;
    writeVersion1(longFiler, six);
    VdDbSwitch cut;
    ASSERT_EQ(cut.dwgInFields(&longFiler), Acad::eOk);
    EXPECT_EQ(cut.markerRadius(), 4.5); // the fields after the vectors come from the right place
    EXPECT_EQ(cut.lengthD(), 0.0);

    // A version above 6 is refused before anything changes.
    vdhost::DwgMemoryFiler newer;
    writeVersion1(newer, vectors, 7);
    VdDbSwitch untouched(AcGePoint3d(9, 9, 9));
    EXPECT_EQ(untouched.dwgInFields(&newer), Acad::eMakeMeProxy);
    expectPoint(untouched.position(), AcGePoint3d(9, 9, 9), 0.0);
    EXPECT_STREQ(untouched.railStation(), L"");

    // A damaged vector count fails with the filer's status, without allocating for it.
    vdhost::DwgMemoryFiler damaged;
    writeVersion1(damaged, vectors, 1, 0x7FFFFFFF);
    VdDbSwitch broken;
    EXPECT_NE(broken.dwgInFields(&damaged), Acad::eOk);
}

// A saved drawing exported by the host program: ezdxf's audit finds nothing, and the file
// holds the class entry.
TEST_F(VdDbSwitchTest, HostProgramExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-switch-dxf");
    const std::filesystem::path file = folder / "switches.vdw";
    {
        AcDbDatabase db;
        auto* sw = new VdDbSwitch(AcGePoint3d(10, 10, 0));
        sw->setLengthB(20);
        sw->setAngleB(0.1);
        sw->setLengthC(20);
        sw->setNumber(L"3");
        ASSERT_FALSE(appendToModelSpace(db, sw).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    const std::filesystem::path dxf = folder / "switches.dxf";
    std::string output;
    ASSERT_EQ(vdElementTest::exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    EXPECT_NE(readFileBytes(dxf).find("VDDBSWITCH"), std::string::npos);
}
} // namespace
} // namespace vdDbSwitchTest
