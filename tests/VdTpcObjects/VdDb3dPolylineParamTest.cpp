// The parametric 3-D polyline: its settings, its DWG record with the version ladder and the
// width flag, the rule bound through the linetype, copies, explode, the listing, and its
// drawing in plan: dashes round corners, signs, lines joined at corners, arcs from bulges, a
// band of user width, the element limit and the thinning of the plan. Drawn values are worked
// out by hand.

#include "TopoDrawingTest.h"

#include "VdDb3dPolylineParam.h"
#include "VdDbRule.h"
#include "VdDbTrait.h"
#include "VdTcObDataCache.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/DxfMemoryFiler.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdSysVars.h"
#include "ed/acedOutput.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/acrxAbort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vdDb3dPolylineParamTest
{
namespace
{
using vdhost::GiPrimitive;
using vdTopoTest::addLinetype;
using vdTopoTest::addTopo;
using vdTopoTest::doubles;
using vdTopoTest::makeView;

// Tolerance for single hand-worked values; whole chains are compared more loosely, to 1e-6, in
// expectChains().
constexpr double kEps = 1e-9;

// The module stays loaded for the whole suite, but SetUp makes a new document for each test, so
// rules and linetypes added by one test are not in the drawing of the next.
class VdDb3dPolylineParamTest : public vdTopoTest::DrawingTest
{
};

using vdTopoTest::chains;

// Both sizes are asserted before anything is indexed, so a missing chain or point ends the
// comparison instead of reading past the end. The assertions leave only this helper; the calling
// test goes on. A failure names the chain, the point and the drawn coordinates.
void expectChains(const std::vector<std::vector<AcGePoint3d>>& actual,
                  const std::vector<std::vector<AcGePoint3d>>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        ASSERT_EQ(actual[i].size(), expected[i].size()) << i;
        for (size_t k = 0; k < actual[i].size(); ++k)
            EXPECT_LT(actual[i][k].distanceTo(expected[i][k]), 1e-6)
                << i << "/" << k << ": (" << actual[i][k].x << ", " << actual[i][k].y << ")";
    }
}

TEST_F(VdDb3dPolylineParamTest, SettingsKeepTheirBounds)
{
    VdDb3dPolylineParam entity;
    EXPECT_EQ(entity.getGraphView(), 1); // the drawing's line view
    // The application's view is taken up at construction, so the polyline built on the next line
    // starts with 3.
    app->setGraphView(3);
    EXPECT_EQ(VdDb3dPolylineParam().getGraphView(), 3);
    EXPECT_EQ(entity.setJustification(VdDb3dPolylineParam::kJustifyCenter), Acad::eOk);
    // 4 is refused as a justification, and the check after it shows that the refused call left the
    // centred setting in place.
    EXPECT_EQ(entity.setJustification(static_cast<VdDb3dPolylineParam::Justify>(4)), Acad::eInvalidInput);
    EXPECT_EQ(entity.getJustification(), VdDb3dPolylineParam::kJustifyCenter);
    entity.setUserWidth(2.5);
    // A negative width is ignored without a status, so the 2.5 set before it must survive.
    entity.setUserWidth(-1.0);
    EXPECT_EQ(entity.getUserWidth(), 2.5);
    // A vector of zero length has no direction and is refused; the normal stays on the Z axis.
    EXPECT_EQ(entity.setNormal(AcGeVector3d()), Acad::eInvalidInput);
    EXPECT_EQ(entity.normal(), AcGeVector3d::kZAxis);
    // Only the low eight bits are kept: 0x1F7 is 503, and without its ninth bit it becomes 0xF7,
    // or 247. The record stores the view in one byte as well.
    entity.setGraphView(0x1F7);
    EXPECT_EQ(entity.getGraphView(), 0xF7);
    EXPECT_STREQ(VdDb3dPolylineParam::desc()->dxfName(), L"VDDB3DPOLYLINEPARAM");
    EXPECT_EQ(VdDb3dPolylineParam::desc()->myParent(), VdDb3dPolyline::desc());

    // Without a cache record for the working drawing the graph view is 0.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kUnloadDwgMsg, nullptr));
    EXPECT_EQ(VdDb3dPolylineParam().getGraphView(), 0);
}

TEST_F(VdDb3dPolylineParamTest, TheRecordKeepsWidthAndJustificationWithoutTheRule)
{
    VdDb3dPolylineParam entity;
    entity.addVertexAt(0, AcGePoint3d(0, 0, 1));
    entity.addVertexAt(1, AcGePoint3d(5, 0, 2));
    entity.setGraphView(2);
    entity.setUserWidth(4.0);
    entity.setJustification(VdDb3dPolylineParam::kJustifyRight);
    // The normal is deliberately not of unit length, so reading back (0, 1, 1) shows that the
    // record does not normalise it.
    entity.setNormal(AcGeVector3d(0, 1, 1));
    vdhost::DwgMemoryFiler filer;
    vdTopoTest::fileOut(entity, filer);
    VdDb3dPolylineParam read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // Standing at the end of the stream means the reader took exactly what the writer put out; a
    // field added on one side only would show here.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(read.getGraphView(), 2);
    EXPECT_EQ(read.getUserWidth(), 4.0); // the view is unknown: the width is written
    EXPECT_EQ(read.getJustification(), VdDb3dPolylineParam::kJustifyRight);
    EXPECT_EQ(read.normal(), AcGeVector3d(0, 1, 1));
    EXPECT_EQ(read.numVerts(), 2);
}

// Records of earlier versions: rule, view, normal, flag, then the width (bit 0) and the
// justification (version 3 always, 1 and 2 only with bit 0).
TEST_F(VdDb3dPolylineParamTest, OlderRecordsReadThroughTheVersionLadder)
{
    // The flag is what goes into the stream. The two booleans say which fields follow it and
    // therefore which members the read may change.
    struct Case
    {
        Adesk::UInt32 version;
        Adesk::Int32 flag;
        bool widthRead;
        bool justificationRead;
        Acad::ErrorStatus status;
    };
    for (const Case& c : {Case{1, 1, true, true, Acad::eOk}, Case{2, 0, false, false, Acad::eOk},
                          Case{3, 0, false, true, Acad::eOk}, Case{3, 1, true, true, Acad::eOk},
                          Case{0, 0, false, false, Acad::eOk}, Case{4, 0, false, false, Acad::eMakeMeProxy}})
    {
        // The trace packs both numbers into one, so 31 stands for version 3 with flag 1.
        SCOPED_TRACE(c.version * 10 + c.flag);
        // A plain base-class polyline writes the part of the record that the parametric class
        // reads first; the fields of the derived class are then appended by hand in their stored
        // order.
        VdDb3dPolyline plain;
        plain.addVertexAt(0, AcGePoint3d(0, 0, 0));
        plain.addVertexAt(1, AcGePoint3d(1, 0, 0));
        vdhost::DwgMemoryFiler filer;
        ASSERT_EQ(plain.dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(c.version);
        // Versions 0 and 4 get nothing after the version number: the first has no further fields,
        // and the second is refused before any would be read.
        if (c.version >= 1 && c.version <= 3)
        {
            filer.writeHardPointerId(AcDbObjectId());
            filer.writeUInt8(4);
            filer.writeVector3d(AcGeVector3d(1, 0, 0));
            filer.writeInt32(c.flag);
            if (c.widthRead)
                filer.writeDouble(7.5);
            // The justification comes after the width when both are present. For version 3 with
            // flag 0 it follows the flag directly.
            if (c.justificationRead)
                filer.writeInt8(2);
        }
        filer.rewind();
        VdDb3dPolylineParam read;
        // A width set beforehand tells a field that was read from one that was skipped: 7.5 must
        // come from the stream, while 1.0 means the member was left alone.
        read.setUserWidth(1.0);
        ASSERT_EQ(read.dwgInFields(&filer), c.status);
        // Version 4 is newer than the class knows and asks for a proxy, so there are no values to
        // compare.
        if (c.status != Acad::eOk)
            continue;
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(read.getUserWidth(), c.widthRead ? 7.5 : 1.0);
        EXPECT_EQ(read.getJustification(), c.justificationRead ? 2 : 0);
        // Version 0 carries no view, so the 1 given at construction remains; the later versions
        // read the 4 written above.
        EXPECT_EQ(read.getGraphView(), c.version == 0 ? 1 : 4);
    }
}

TEST_F(VdDb3dPolylineParamTest, TheDxfFormCarriesTheVersionOnly)
{
    VdDb3dPolylineParam entity;
    entity.addVertexAt(0, AcGePoint3d(0, 0, 0));
    entity.addVertexAt(1, AcGePoint3d(1, 0, 0));
    vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, db);
    ASSERT_EQ(entity.dxfOutFields(&filer), Acad::eOk);
    ASSERT_GE(filer.items().size(), 2u);
    // The class marker is the last item but one and the version number closes the output, so
    // width, justification and view are not in the DXF form.
    EXPECT_EQ(filer.items()[filer.items().size() - 2].text, L"VdDb3dPolylineParam");
    EXPECT_EQ(filer.items().back().code, 70);
    EXPECT_EQ(filer.items().back().integer, 3);
    std::vector<vdhost::DxfMemoryFiler::Item> items = filer.items();
    // Raising the stored version from 3 to 4 must end in a proxy request, the same answer the DWG
    // reader gives for version 4.
    items.back().integer = 4;
    filer.setItems(items);
    VdDb3dPolylineParam read;
    EXPECT_EQ(read.dxfInFields(&filer), Acad::eMakeMeProxy);
    // The version under any group code other than 70 is an error of its own, and it is reported
    // with a message. The value is still 4 here, so the code is checked before the number.
    items.back().code = 90;
    filer.setItems(items);
    EXPECT_EQ(read.dxfInFields(&filer), Acad::eInvalidDxfCode);
    EXPECT_STREQ(filer.errorMessage(), L"\nError: expected group code 70 (version #)");
}

TEST_F(VdDb3dPolylineParamTest, TheLinetypeBindsTheRule)
{
    AcDbObjectId fenceType;
    const AcDbObjectId fence = addRule(L"Ограда", {makeView(1, {{0, 0, 0, {1}}})}, &fenceType);
    const AcDbObjectId plainType = addLinetype(*db, L"ПРОСТАЯ");
    VdDb3dPolylineParam entity;
    // Object enabling off: the linetype is refused and stays.
    EXPECT_EQ(entity.setLinetype(fenceType), Acad::eNotApplicable);
    EXPECT_NE(entity.linetypeId(), fenceType);
    // Enabling is counted, and TearDown lowers the count back to zero, so the test need not undo
    // it.
    app->setObjectEnable(1);
    ASSERT_EQ(entity.setLinetype(fenceType), Acad::eOk);
    EXPECT_EQ(entity.getRuleId(), fence);
    // A linetype that no rule is linked with does not leave the old rule in place; it clears it.
    ASSERT_EQ(entity.setLinetype(plainType), Acad::eOk);
    EXPECT_TRUE(entity.getRuleId().isNull());
    ASSERT_EQ(entity.setLinetype(L"Ограда"), Acad::eOk);
    EXPECT_EQ(entity.getRuleId(), fence);
    // The binding works in the other direction too: giving the rule sets the linetype linked with
    // it, so the two stay in step.
    VdDb3dPolylineParam bound;
    bound.setRuleId(fence);
    EXPECT_EQ(bound.linetypeId(), fenceType);
}

TEST_F(VdDb3dPolylineParamTest, CopiesExplodeAndListing)
{
    AcDbObjectId fenceType;
    const AcDbObjectId fence = addRule(L"Ограда", {makeView(1, {{1, 0, 0, {1}}, {-1, 0, 0, {1}}}, 1, 1)}, &fenceType);
    app->setObjectEnable(1);
    // A raw pointer is enough here because the entity is appended to model space below and then
    // belongs to the drawing.
    VdDb3dPolylineParam* entity = polyline(fence, {{0, 0, 0}, {10, 0, 0}});
    entity->setLinetype(fenceType);
    entity->setUserWidth(3.0);
    entity->setJustification(VdDb3dPolylineParam::kJustifyLeft);
    // The clone belongs to the test, not to a drawing, so the smart pointer frees it; the cast
    // only looks at the same object.
    std::unique_ptr<AcRxObject> cloned(entity->clone());
    auto* copy = VdDb3dPolylineParam::cast(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getRuleId(), fence);
    EXPECT_EQ(copy->getUserWidth(), 3.0);
    EXPECT_EQ(copy->getJustification(), VdDb3dPolylineParam::kJustifyLeft);
    EXPECT_EQ(copy->numVerts(), 2);

    // Explode gives the polyline's pieces in Continuous, never the rule's lines.
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
    model->close();
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(entity->explode(pieces), Acad::eOk);
    // Two vertices make one segment and so one piece. Drawing the rule's lines at offsets 1 and -1
    // would have given two.
    ASSERT_EQ(pieces.length(), 1);
    auto* piece = static_cast<AcDbEntity*>(pieces[0]);
    EXPECT_EQ(piece->linetypeId(), db->continuousLinetype());
    // The exploded pieces are in no database, so the caller has to free them.
    delete piece;

    // The text is cleared first, so that the search sees the output of this listing only.
    vdhost::clearCommandLine();
    entity->list();
    const std::wstring listed = vdhost::commandLineText();
    EXPECT_NE(listed.find(L"\nПараметры тополинии:\n"), std::wstring::npos);
    EXPECT_NE(listed.find(L"\n        Правило:  Ограда"), std::wstring::npos);
    EXPECT_NE(listed.find(L"\n            Тип:  1"), std::wstring::npos);
    EXPECT_NE(listed.find(L"\n         Ширина:  3.0000"), std::wstring::npos);
    EXPECT_NE(listed.find(L"\n   Выравнивание:  слева"), std::wstring::npos);
    // The append left the entity open for write. It has to be closed before it can be opened for
    // read by its id further down.
    entity->close();

    VdDb3dPolylineParam lost;
    vdhost::clearCommandLine();
    // A polyline without a rule can still be listed; the rule is then shown as undefined.
    lost.list();
    EXPECT_NE(vdhost::commandLineText().find(L"\n        Правило:  неопределено"), std::wstring::npos);

    // With object enabling off a copy of the database makes no object of it.
    app->setObjectEnable(0);
    AcDbObject* clone = nullptr;
    AcDbIdMapping map;
    AcDbObjectPointer<VdDb3dPolylineParam> opened(id, AcDb::kForRead);
    // The status is eOk although nothing was cloned, so a caller has to look at the pointer and
    // not only at the status.
    EXPECT_EQ(opened->deepClone(nullptr, clone, map), Acad::eOk);
    EXPECT_EQ(clone, nullptr);
}

// The pattern is measured along the whole path of 7 + 6 = 13 units and repeats every 5, so dashes
// cover 0 to 3, 5 to 8 and 10 to 13. The second passes the corner at 7 and bends there, leaving 1
// unit on the second segment. The third starts 10 - 7 = 3 units up that segment.
TEST_F(VdDb3dPolylineParamTest, DashesRunRoundTheCorners)
{
    const AcDbObjectId rule = addRule(L"Пунктир", {makeView(1, {{0, 0, 0, {3, -2}}})});
    std::unique_ptr<VdDb3dPolylineParam> entity(polyline(rule, {{0, 0, 0}, {7, 0, 0}, {7, 6, 0}}));
    expectChains(chains(draw(*entity)), {{{0, 0, 0}, {3, 0, 0}}, {{5, 0, 0}, {7, 0, 0}, {7, 1, 0}}, {{7, 3, 0}, {7, 6, 0}}});
}

// A circle of radius 0.5 takes a gap 1 unit long, so a stroke of 4 and a sign repeat every 5
// units, with centres at 4.5, 9.5 and 14.5. A fourth gap from 19 to 20 would reach the last
// vertex; no circle is drawn there and the stroke runs from 15 through to 20.
TEST_F(VdDb3dPolylineParamTest, SignsSitInTheirGaps)
{
    CTpDataTrait sign;
    sign.SetName(L"Кружок");
    sign.AddCommand(3, doubles({0, 0, 0.5}));
    sign.AddCommand(14, doubles({0, 0, 0.5}));
    const AcDbObjectId signId = addSign(sign);
    CTpDataRuleView* view = makeView(1, {{0, 0, 0, {4}}}, 1, 0, 0.1);
    auto* element = new CTpDataRuleSign(L"Кружок", 1.0, 0.0, 0.0, 0.0, 0);
    element->SetID(signId);
    view->GetLine(0)->AddSubObject(element);
    const AcDbObjectId rule = addRule(L"Кружки", {view});
    std::unique_ptr<VdDb3dPolylineParam> entity(polyline(rule, {{0, 0, 0}, {20, 0, 0}}));
    const vdhost::GiDisplayList list = draw(*entity);
    expectChains(chains(list), {{{0, 0, 0}, {4, 0, 0}}, {{5, 0, 0}, {9, 0, 0}}, {{10, 0, 0}, {14, 0, 0}}, {{15, 0, 0}, {20, 0, 0}}});
    std::vector<double> centres;
    for (const GiPrimitive& primitive : list)
        if (primitive.kind == GiPrimitive::kCircle)
        {
            centres.push_back(primitive.center.x);
            EXPECT_NEAR(primitive.radius, 0.5, kEps);
        }
    // The count is asserted before the three elements are read by index.
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_NEAR(centres[0], 4.5, kEps);
    EXPECT_NEAR(centres[1], 9.5, kEps);
    EXPECT_NEAR(centres[2], 14.5, kEps);
}

// A positive offset lies to the left of the direction of drawing. The path turns left at (10, 0),
// so the line at 1 is the inner one and is shortened to (9, 1), while the line at -1 is extended
// to (11, -1). An empty list of lengths makes a line unbroken.
TEST_F(VdDb3dPolylineParamTest, LinesAtTheirOffsetsMeetAtTheCorners)
{
    const AcDbObjectId rule = addRule(L"Двойная", {makeView(1, {{1, 0, 0, {}}, {-1, 0, 0, {}}})});
    std::unique_ptr<VdDb3dPolylineParam> entity(polyline(rule, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
    expectChains(chains(draw(*entity)), {{{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}});
}

// With a chord of 4 and a bulge of 0.5 the arc rises 0.5 * 4 / 2 = 1 from the chord, and its
// radius is (2 * 2 + 1 * 1) / (2 * 1) = 2.5. A positive bulge runs counter-clockwise, which puts
// the arc below a chord drawn to the right, with its centre at y = 2.5 - 1 = 1.5.
TEST_F(VdDb3dPolylineParamTest, ABulgeDrawsItsArc)
{
    const AcDbObjectId rule = addRule(L"Сплошная", {makeView(1, {{0, 0, 0, {}}})});
    std::unique_ptr<VdDb3dPolylineParam> entity(polyline(rule, {{0, 0, 0}, {4, 0, 0}}, {0.5}));
    const vdhost::GiDisplayList list = draw(*entity);
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].kind, GiPrimitive::kArc);
    EXPECT_LT(list[0].center.distanceTo(AcGePoint3d(2, 1.5, 0)), 1e-9);
    EXPECT_NEAR(list[0].radius, 2.5, 1e-9);
    // It runs below the chord: its middle is (2, -1).
    AcGeVector3d middle = list[0].startVector.normal() * list[0].radius;
    middle.rotateBy(list[0].sweep / 2, list[0].normal);
    EXPECT_LT((list[0].center + middle).distanceTo(AcGePoint3d(2, -1, 0)), 1e-9);
}

// Offsets 4, 1, -2.5 and -6 (a band 10 wide) in a user width of 5, centred: F = 0.5 and
// J = (6 - 4) / 2 = 1.
TEST_F(VdDb3dPolylineParamTest, ABandTakesTheUserWidth)
{
    const AcDbObjectId rule =
        addRule(L"Полоса", {makeView(1, {{4, 0, 0, {}}, {1, 0, 0, {}}, {-2.5, 0, 0, {}}, {-6, 0, 0, {}}}, 1, 1)});
    std::unique_ptr<VdDb3dPolylineParam> entity(polyline(rule, {{0, 0, 0}, {10, 0, 0}}));
    entity->setUserWidth(5.0);
    entity->setJustification(VdDb3dPolylineParam::kJustifyCenter);
    // Each offset is shifted by J and then scaled by F: (4 + 1) * 0.5 = 2.5, (1 + 1) * 0.5 = 1,
    // (-2.5 + 1) * 0.5 = -0.75 and (-6 + 1) * 0.5 = -2.5. The outer lines end up 5 apart, half on
    // each side of the polyline.
    std::vector<double> heights;
    for (const auto& chain : chains(draw(*entity)))
        heights.push_back(chain.front().y);
    ASSERT_EQ(heights.size(), 4u);
    EXPECT_NEAR(heights[0], 2.5, kEps);
    EXPECT_NEAR(heights[1], 1.0, kEps);
    EXPECT_NEAR(heights[2], -0.75, kEps);
    EXPECT_NEAR(heights[3], -2.5, kEps);
}

TEST_F(VdDb3dPolylineParamTest, TheElementLimitFallsBackToThePlainPolyline)
{
    const AcDbObjectId rule = addRule(L"Частая", {makeView(1, {{0, 0, 0, {1, -1}}})});
    std::unique_ptr<VdDb3dPolylineParam> entity(polyline(rule, {{0, 0, 0}, {1000, 0, 0}}));
    VdTcObDataCache::tagPolylineParamOptions options;
    // A dash and a gap of 1 repeat 500 times over 1000 units. A limit of 501 lets all 500 dashes
    // through, while a limit of 500 is already reached, so the entity is drawn as one plain line.
    for (const auto& [limit, drawn] : {std::pair{501, 500u}, std::pair{500, 1u}})
    {
        options.nCountSubObj = limit;
        cache->setOptionsPolylineParam(options);
        EXPECT_EQ(chains(draw(*entity)).size(), drawn) << limit;
    }
}

// A turn of 2.29° survives a thinning by 2°, not by 5°.
TEST_F(VdDb3dPolylineParamTest, ThinningByAngleKeepsTurnsAboveTheMinimum)
{
    const AcDbObjectId rule = addRule(L"Сплошная", {makeView(1, {{0, 0, 0, {}}})});
    // The middle vertex turns the path by this angle, and both segments are 10 long, so the angle
    // decides whether the vertex stays.
    const double turn = 2.29 * std::numbers::pi / 180;
    std::unique_ptr<VdDb3dPolylineParam> entity(
        polyline(rule, {{0, 0, 0}, {10, 0, 0}, {10 + 10 * std::cos(turn), 10 * std::sin(turn), 0}}));
    // Thinning by angle has a switch of its own, set for this drawing, apart from the minimum
    // angle given in the loop.
    cache->setGraphOptimizeByAngle(db, 1);
    for (const auto& [degrees, points] : {std::pair{2.0, 3u}, std::pair{5.0, 2u}})
    {
        cache->setValueGraphOptimizeByAngle(db, degrees, false);
        const auto drawn = chains(draw(*entity));
        ASSERT_EQ(drawn.size(), 1u);
        // Three points mean the middle vertex was kept; two mean the line was drawn straight from
        // the first vertex to the last.
        EXPECT_EQ(drawn[0].size(), points) << degrees;
    }
}
// The rule is drawn only in a plan view of the entity's plane: VIEWDIR along ±Z (or, after a
// layout switch, the direction remembered then) and the current UCS's Z axis parallel to the
// entity's normal; anywhere else the plain polyline is drawn, one polyline primitive.
TEST_F(VdDb3dPolylineParamTest, TheRuleIsDrawnInPlanViewsOnly)
{
    const AcDbObjectId rule = addRule(L"Двойная", {makeView(1, {{1, 0, 0, {}}, {-1, 0, 0, {}}})});
    std::unique_ptr<VdDb3dPolylineParam> entity(polyline(rule, {{0, 0, 0}, {10, 0, 0}}));
    struct Case
    {
        AcGeVector3d viewDir;
        AcGeVector3d ucsY;        // with X the world X axis
        AcGeVector3d normal;
        int switched;             // with the remembered direction (0, 0, 1)
        size_t lines;
    };
    // Two chains are the rule's lines, one is the plain polyline. The length and sign of the view
    // direction do not matter, as (0, 0, -5) shows. With the UCS Y axis along world Z, its Z axis
    // is X x Y = (0, -1, 0), so a normal of (0, 0, 1) fails and one of (0, -1, 0) passes. The last
    // case shows that an opposite normal still counts as parallel.
    for (const Case& c : {Case{{0, 0, 1}, {0, 1, 0}, {0, 0, 1}, 0, 2}, Case{{0, 0, -5}, {0, 1, 0}, {0, 0, 1}, 0, 2},
                          Case{{1, 1, 1}, {0, 1, 0}, {0, 0, 1}, 0, 1}, Case{{1, 1, 1}, {0, 1, 0}, {0, 0, 1}, 1, 2},
                          Case{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, 0, 1}, Case{{0, 0, 1}, {0, 0, 1}, {0, -1, 0}, 0, 2},
                          Case{{0, 0, 1}, {0, 1, 0}, {0, 0, -1}, 0, 2}})
    {
        SCOPED_TRACE(testing::Message() << c.viewDir.x << "," << c.viewDir.y << "," << c.viewDir.z << " ucsY "
                                        << c.ucsY.y << " normal " << c.normal.y << "," << c.normal.z);
        vdhost::EdViewState state = vdhost::viewState();
        state.viewDir = c.viewDir;
        ASSERT_TRUE(vdhost::setViewState(state));
        ASSERT_EQ(db->setUcs(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, c.ucsY), Acad::eOk);
        ASSERT_EQ(entity->setNormal(c.normal), Acad::eOk);
        cache->setSwitchedLayout(db, c.switched);
        // The remembered direction is set in every case, but it counts only when the switch is on:
        // the two cases looking along (1, 1, 1) differ in nothing else.
        cache->setLastViewDir(db, AcGeVector3d::kZAxis);
        EXPECT_EQ(chains(draw(*entity)).size(), c.lines);
    }
    // The switch, the view and the UCS are put back, so that the last case does not decide how
    // anything is drawn afterwards.
    cache->setSwitchedLayout(db, 0);
    vdhost::resetSystemVariables();
    db->setUcs(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
}

// The snap points come from the segment under the pick: the parameter of the closest point
// rounded up is the plan polyline's marker of that segment (segment i has marker i + 1). A pick
// nearest the first vertex rounds to 0, which asks for every segment.
TEST_F(VdDb3dPolylineParamTest, SnapsComeFromTheSegmentUnderThePick)
{
    // No rule is needed for snapping, so the id is null. The path is open: its four vertices give
    // three segments, with no closing one.
    std::unique_ptr<VdDb3dPolylineParam> entity(
        polyline(AcDbObjectId(), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}));
    struct Case
    {
        AcGePoint3d pick;
        std::vector<AcGePoint3d> middles;
    };
    // The pick (7, 1) is closest to (7, 0), parameter 0.7, which rounds up to marker 1. The pick
    // (9, 6) gives 1.6 and marker 2. The pick (2, 11) falls on the third segment, which runs from
    // right to left, at 2.8 and gives marker 3. The pick (-3, -3) is nearest the first vertex and
    // brings all three middles.
    for (const Case& c : {Case{{7, 1, 0}, {{5, 0, 0}}}, Case{{9, 6, 0}, {{10, 5, 0}}}, Case{{2, 11, 0}, {{5, 10, 0}}},
                          Case{{-3, -3, 0}, {{5, 0, 0}, {10, 5, 0}, {5, 10, 0}}}})
    {
        SCOPED_TRACE(testing::Message() << c.pick.x << "," << c.pick.y);
        AcGePoint3dArray snaps;
        AcDbIntArray ids;
        // The marker given (0 here) is replaced.
        ASSERT_EQ(entity->getOsnapPoints(AcDb::kOsModeMid, 0, c.pick, c.pick, AcGeMatrix3d(), snaps, ids), Acad::eOk);
        ASSERT_EQ(snaps.length(), static_cast<int>(c.middles.size()));
        for (int i = 0; i < snaps.length(); ++i)
            EXPECT_LT(snaps[i].distanceTo(c.middles[i]), kEps);
    }
}

TEST_F(VdDb3dPolylineParamTest, GripsMoveTheVerticesAndNeedWriteAccess)
{
    std::unique_ptr<VdDb3dPolylineParam> entity(polyline(AcDbObjectId(), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
    AcDbIntArray indices;
    indices.append(1);
    // Grip indices count from zero, so 1 is the second vertex, which moves from (10, 0) to (11,
    // 2). The entity is in no drawing yet, so it needs no opening first.
    ASSERT_EQ(entity->moveGripPointsAt(indices, AcGeVector3d(1, 2, 0)), Acad::eOk);
    AcGePoint3d moved;
    ASSERT_EQ(entity->getPointAt(1, moved), Acad::eOk);
    EXPECT_LT(moved.distanceTo(AcGePoint3d(11, 2, 0)), kEps);

    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(model->appendAcDbEntity(id, entity.get()), Acad::eOk);
    model->close();
    // The smart pointer gives up the entity only after the append has succeeded; until then a
    // failed assertion would still free it. Closing it allows the opening for read below.
    entity.release()->close();
    std::vector<std::wstring> aborts;
    // The handler collects the host's abort messages so that the test can look at them. It refers
    // to the local vector and so must be replaced before that goes out of scope.
    const vdhost::AbortHandler previous =
        vdhost::setAbortHandler([&](const std::wstring& message) { aborts.push_back(message); });
    {
        AcDbObjectPointer<VdDb3dPolylineParam> opened(id, AcDb::kForRead);
        ASSERT_EQ(opened.openStatus(), Acad::eOk);
        // The object is open for read only, so changing it must raise an abort. The status is not
        // checked; the collected message is the evidence.
        opened->moveGripPointsAt(indices, AcGeVector3d(1, 0, 0));
    }
    vdhost::setAbortHandler(previous);
    EXPECT_FALSE(aborts.empty());
}

// Names are matched without regard to case, for Cyrillic letters as well. An unknown name and a
// null database give different errors, so a caller can tell them apart.
TEST_F(VdDb3dPolylineParamTest, LinetypesAreFoundByName)
{
    const AcDbObjectId dashed = addLinetype(*db, L"ШТРИХ");
    AcDbObjectId id;
    EXPECT_EQ(getLinetypeIdByName(id, L"штрих", db), Acad::eOk);
    EXPECT_EQ(id, dashed);
    EXPECT_EQ(getLinetypeIdByName(id, L"Continuous", db), Acad::eOk);
    EXPECT_EQ(id, db->continuousLinetype());
    EXPECT_EQ(getLinetypeIdByName(id, L"НЕТ", db), Acad::eKeyNotFound);
    EXPECT_EQ(getLinetypeIdByName(id, L"ШТРИХ", nullptr), Acad::eNullObjectPointer);
    AcDbObjectPointer<AcDbLinetypeTableRecord> record(dashed, AcDb::kForWrite);
    ASSERT_EQ(record->erase(), Acad::eOk);
    // The record is closed before the last lookup, so that the erasure is complete. An erased
    // linetype is then reported just like one that never existed.
    record.close();
    EXPECT_EQ(getLinetypeIdByName(id, L"ШТРИХ", db), Acad::eKeyNotFound);
}

// Loading a drawing opens every parametric polyline for write to draw it again (and leaves
// plain entities alone).
TEST_F(VdDb3dPolylineParamTest, ALoadedDrawingRedrawsItsTopographicLines)
{
    // Notes the id of every object opened for write while the reactor is attached, so the test can
    // count how often each entity was touched.
    struct Opened : AcDbDatabaseReactor
    {
        std::vector<AcDbObjectId> ids;
        void objectOpenedForModify(const AcDbDatabase*, const AcDbObject* object) override
        {
            ids.push_back(object->objectId());
        }
    } opened;
    const AcDbObjectId rule = addRule(L"Сплошная", {makeView(1, {{0, 0, 0, {}}})});
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId lineId, plainId;
    VdDb3dPolylineParam* entity = polyline(rule, {{0, 0, 0}, {1, 0, 0}});
    ASSERT_EQ(model->appendAcDbEntity(lineId, entity), Acad::eOk);
    // Both entities and model space are closed before the message is sent, because an object still
    // open here could not be opened for write by the load.
    entity->close();
    auto* plain = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    ASSERT_EQ(model->appendAcDbEntity(plainId, plain), Acad::eOk);
    plain->close();
    model->close();
    // Attached only after the drawing has been filled, so that openings made while building it are
    // not counted.
    db->addReactor(&opened);
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    // The reactor is a local variable and the database outlives it, so it must be detached before
    // the test returns.
    db->removeReactor(&opened);
    // Exactly one opening is expected: none would leave the line as it was, and more would mean
    // repeated work on loading.
    EXPECT_EQ(std::count(opened.ids.begin(), opened.ids.end(), lineId), 1);
    EXPECT_EQ(std::count(opened.ids.begin(), opened.ids.end(), plainId), 0);
}
} // namespace
} // namespace vdDb3dPolylineParamTest
