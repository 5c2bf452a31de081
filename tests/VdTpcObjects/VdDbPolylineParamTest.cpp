// The legacy parametric polyline: its settings, its DWG record with the version ladder, its
// DXF form, the listing, its drawing (lines at their justified offsets, at the polyline's
// elevation, each line drawn as soon as it is laid out) and explode; and the conversion of
// legacy entities into parametric 3-D polylines when a drawing loads, in the layouts and in
// block definitions, keeping handle, extended data and extension dictionary.

#include "TopoDrawingTest.h"

#include "VdDbPolylineParam.h"
#include "VdTcObConvertObjects.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbRegAppTableRecord.h"
#include "db/DxfMemoryFiler.h"
#include "ed/acedOutput.h"
#include "ed/acedStatusBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vdDbPolylineParamTest
{
namespace
{
using vdTopoTest::chains;
using vdTopoTest::doubles;
using vdTopoTest::makeView;

constexpr double kEps = 1e-9;

class VdDbPolylineParamTest : public vdTopoTest::DrawingTest
{
protected:
    // A legacy polyline through the points (with bulges) bound to the rule, graph view 1.
    static VdDbPolylineParam* legacy(const AcDbObjectId& rule, const std::vector<AcGePoint2d>& points,
                                     const std::vector<double>& bulges = {})
    {
        // The caller owns the new entity: the tests either hold it in a unique_ptr or hand it to
        // append(). Points without a bulge of their own get 0, so {0.0, 0.25} on three points
        // curves only the segment from the second to the third.
        auto* entity = new VdDbPolylineParam;
        for (size_t i = 0; i < points.size(); ++i)
            entity->addVertexAt(static_cast<unsigned int>(i), points[i], i < bulges.size() ? bulges[i] : 0.0);
        entity->setRuleId(rule);
        // Set explicitly because a new entity starts with the application's current graph view, as
        // SettingsKeepTheirBounds shows; the rules drawn here mostly fill view 1 only.
        entity->setGraphView(1);
        return entity;
    }

    vdhost::GiDisplayList drawLegacy(VdDbPolylineParam& entity)
    {
        // The entities drawn through this helper are not appended to the drawing, so the context
        // is told the database itself.
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        context.draw(&entity);
        return list;
    }

    // Appends the entity to the block record; its id.
    static AcDbObjectId append(const AcDbObjectId& blockId, AcDbEntity* entity)
    {
        AcDbBlockTableRecord* block = nullptr;
        AcDbObjectId id;
        if (acdbOpenObject(block, blockId, AcDb::kForWrite) != Acad::eOk)
            return id;
        // From here the block owns the entity, so it is closed and not deleted. Callers must come
        // back to it through the id and no longer through their pointer.
        block->appendAcDbEntity(id, entity);
        block->close();
        entity->close();
        return id;
    }

    AcDbObjectId newBlock(const wchar_t* name)
    {
        AcDbBlockTable* table = nullptr;
        AcDbObjectId id;
        if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk)
            return id;
        // The definition stays empty. Record and table are both closed before returning, so that
        // append() can open the record for writing by its id.
        auto* block = new AcDbBlockTableRecord;
        block->setName(name);
        table->add(id, block);
        block->close();
        table->close();
        return id;
    }
};

// A record written by a plain polyline and then the legacy fields by hand.
void writeRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt16 version, Adesk::Int32 flag)
{
    // Two vertices, which the reading test counts to see that the polyline part in front of the
    // version was read as well.
    AcDbPolyline plain;
    plain.addVertexAt(0, AcGePoint2d(0, 0));
    plain.addVertexAt(1, AcGePoint2d(3, 4));
    ASSERT_EQ(plain.dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt16(version);
    // Versions 0 and 6 get nothing after the number: 0 must read as a complete record, and 6 must
    // be refused on the number alone. The others get a null rule id and view 3.
    if (version >= 1 && version <= 5)
    {
        filer.writeHardPointerId(AcDbObjectId());
        filer.writeUInt8(3);
    }
    // The flag itself is present in each record of version 4 or 5. With flag 0 the record ends
    // right behind it, so a reader that looked for a width regardless would run off the end.
    if (version >= 4 && version <= 5)
    {
        filer.writeInt32(flag);
        if ((flag & 1) != 0)
        {
            filer.writeDouble(6.5);
            filer.writeInt8(3);
        }
    }
    // The reader starts at the polyline part, not at the version.
    filer.rewind();
}

TEST_F(VdDbPolylineParamTest, SettingsKeepTheirBounds)
{
    // Must come before the entity is constructed, since the constructor takes over the
    // application's view.
    app->setGraphView(2);
    VdDbPolylineParam entity;
    EXPECT_EQ(entity.getGraphView(), 2);
    EXPECT_EQ(entity.setJustification(VdDbPolylineParam::kJustifyRight), Acad::eOk);
    // The cast forces a value outside the accepted range. The setter reports it and leaves the
    // earlier justification in place.
    EXPECT_EQ(entity.setJustification(static_cast<VdDbPolylineParam::Justify>(4)), Acad::eInvalidInput);
    EXPECT_EQ(entity.getJustification(), VdDbPolylineParam::kJustifyRight);
    entity.setUserWidth(1.5);
    // A negative width is dropped without an error, so the 1.5 set before it stays.
    entity.setUserWidth(-1.0);
    EXPECT_EQ(entity.getUserWidth(), 1.5);
    // Only the low byte of the view is kept, which is also how wide the field is in the DWG
    // record: 0x104 is 260, and 260 - 256 = 4.
    entity.setGraphView(0x104);
    EXPECT_EQ(entity.getGraphView(), 4);
    EXPECT_STREQ(VdDbPolylineParam::desc()->dxfName(), L"VDDBPOLYLINEPARAM");
    EXPECT_EQ(VdDbPolylineParam::desc()->myParent(), AcDbPolyline::desc());
}

// Versions 1 to 3 hold rule and view; 4 and 5 a flag whose bit 0 brings width and
// justification; 0 nothing; 6 is refused.
TEST_F(VdDbPolylineParamTest, RecordsReadThroughTheVersionLadder)
{
    struct Case
    {
        Adesk::UInt16 version;
        Adesk::Int32 flag;
        int view;
        double width;
        int justification;
        Acad::ErrorStatus status;
    };
    // In each row view 1, width 1.0 and justification 0 are the values the entity had before
    // reading, so they mean that the record did not bring the field. View 3, width 6.5 and
    // justification 3 are what writeRecord puts in. Version 4 with flag 0 therefore expects 3,
    // 1.0, 0: the view is read, the other two are left alone.
    for (const Case& c : {Case{0, 0, 1, 1.0, 0, Acad::eOk}, Case{3, 0, 3, 1.0, 0, Acad::eOk},
                          Case{4, 0, 3, 1.0, 0, Acad::eOk}, Case{4, 1, 3, 6.5, 3, Acad::eOk},
                          Case{5, 1, 3, 6.5, 3, Acad::eOk}, Case{5, 0, 3, 1.0, 0, Acad::eOk},
                          Case{6, 0, 1, 1.0, 0, Acad::eMakeMeProxy}})
    {
        // Names the row in a failure message: version 4 with flag 1 shows as 41.
        SCOPED_TRACE(c.version * 10 + c.flag);
        vdhost::DwgMemoryFiler filer;
        writeRecord(filer, c.version, c.flag);
        VdDbPolylineParam read;
        // These starting values differ from the ones in the records, so a field left alone can be
        // told from a field read.
        read.setGraphView(1);
        read.setUserWidth(1.0);
        ASSERT_EQ(read.dwgInFields(&filer), c.status);
        // After a refusal neither the position in the filer nor the fields are compared.
        if (c.status != Acad::eOk)
            continue;
        // The reader must take exactly the fields of the version. In a drawing file, too few or
        // too many would go unnoticed by the status alone.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(read.numVerts(), 2u);
        EXPECT_EQ(read.getGraphView(), c.view);
        EXPECT_EQ(read.getUserWidth(), c.width);
        EXPECT_EQ(read.getJustification(), c.justification);
    }

    // A save without the rule keeps width and justification.
    std::unique_ptr<VdDbPolylineParam> entity(legacy(AcDbObjectId(), {{0, 0}, {1, 1}}));
    entity->setUserWidth(2.0);
    entity->setJustification(VdDbPolylineParam::kJustifyLeft);
    vdhost::DwgMemoryFiler filer;
    // Nothing rewinds the filer before the read below, so it depends on fileOut leaving the filer
    // at its start.
    vdTopoTest::fileOut(*entity, filer);
    VdDbPolylineParam read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    // This differs from the DXF form, where an entity without its rule loses both values.
    EXPECT_EQ(read.getUserWidth(), 2.0);
    EXPECT_EQ(read.getJustification(), VdDbPolylineParam::kJustifyLeft);
}

TEST_F(VdDbPolylineParamTest, TheDxfFormReadsBackWithAndWithoutTheRule)
{
    const AcDbObjectId rule = addRule(L"Канава", {makeView(2, {{1, 0, 0, {}}, {-1, 0, 0, {}}}, 1, 1)});
    for (const bool known : {true, false})
    {
        SCOPED_TRACE(known);
        std::unique_ptr<VdDbPolylineParam> entity(legacy(known ? rule : AcDbObjectId(), {{0, 0}, {4, 0}, {4, 4}}));
        entity->setGraphView(2);
        entity->setUserWidth(3.0);
        entity->setJustification(VdDbPolylineParam::kJustifyCenter);
        vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, db);
        ASSERT_EQ(entity->dxfOutFields(&filer), Acad::eOk);
        // Collecting starts at the entity's own subclass marker and then runs to the end, so the
        // groups of the base polyline in front of it do not enter the comparison. The order of the
        // groups counts too.
        std::vector<int> codes;
        bool own = false;
        for (const auto& item : filer.items())
        {
            own = own || (item.code == 100 && item.text == L"VdDbPolylineParam");
            if (own)
                codes.push_back(item.code);
        }
        // Without a rule the record stops after 170. Groups 140 and 280 are missing, which is why
        // width and justification cannot come back in that case.
        const std::vector<int> expected =
            known ? std::vector<int>{100, 70, 330, 2, 170, 140, 280} : std::vector<int>{100, 70, 330, 2, 170};
        EXPECT_EQ(codes, expected);
        filer.rewind();
        VdDbPolylineParam read;
        ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
        EXPECT_EQ(read.numVerts(), 3u);
        EXPECT_EQ(read.getRuleId(), known ? rule : AcDbObjectId());
        EXPECT_EQ(read.getGraphView(), 2);
        // The 3.0 and the centre justification set before writing are lost without the rule; what
        // remains are the values a new entity starts with.
        EXPECT_EQ(read.getUserWidth(), known ? 3.0 : 0.0);
        EXPECT_EQ(read.getJustification(), known ? VdDbPolylineParam::kJustifyCenter : VdDbPolylineParam::kJustifyDefault);
    }

    // A newer version is refused; a record without the version fails with the group expected.
    std::unique_ptr<VdDbPolylineParam> entity(legacy(rule, {{0, 0}, {4, 0}}));
    vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, db);
    ASSERT_EQ(entity->dxfOutFields(&filer), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = filer.items();
    // The base polyline writes a group 70 for its flags as well, so the code alone does not single
    // out the version. The value 5 does, because the flags of this open polyline are not 5.
    for (auto& item : items)
        if (item.code == 70 && item.integer == 5)
            item.integer = 6;
    filer.setItems(items);
    VdDbPolylineParam read;
    EXPECT_EQ(read.dxfInFields(&filer), Acad::eMakeMeProxy);
    // The value stays and only the code changes, so the reader meets 90 where the version should
    // stand. It must stop there and say which group it wanted, instead of guessing a version.
    for (auto& item : items)
        if (item.code == 70 && item.integer == 6)
            item.code = 90;
    filer.setItems(items);
    EXPECT_EQ(read.dxfInFields(&filer), Acad::eInvalidDxfCode);
    EXPECT_STREQ(filer.errorMessage(), L"\nError: expected group code 70 (version #)");
}

TEST_F(VdDbPolylineParamTest, TheListingNamesTheRuleAndTheWidth)
{
    const AcDbObjectId rule = addRule(L"Канава", {makeView(1, {{1, 0, 0, {}}, {-1, 0, 0, {}}}, 1, 1)});
    std::unique_ptr<VdDbPolylineParam> entity(legacy(rule, {{0, 0}, {4, 0}}));
    entity->setUserWidth(2.5);
    // Clears earlier output, so that the search below sees the text of this one listing only.
    vdhost::clearCommandLine();
    entity->list();
    std::wstring listed = vdhost::commandLineText();
    // The width is listed with four decimals. The narrowing copy serves the failure message only
    // and does not keep the Cyrillic letters.
    EXPECT_NE(listed.find(L"\n\tRule name:\tКанава\n\tWidth: \t\t2.5000\n\tRule type:\t1"), std::wstring::npos)
        << std::string(listed.begin(), listed.end());
    entity->setRuleId(AcDbObjectId());
    vdhost::clearCommandLine();
    entity->list();
    listed = vdhost::commandLineText();
    // The name is followed directly by the rule type, which proves that the width line is left out
    // without a rule, although the entity still holds 2.5. The type is still the graph view, 1.
    EXPECT_NE(listed.find(L"\n\tRule name:\tunknown\n\tRule type:\t1"), std::wstring::npos);
}

// Justification 2 on lines at 3 and -1 shifts them by (1 - 3) / 2 = -1: they run at 2 and -2,
// at the polyline's elevation; a bulge keeps its arc, offset about its centre.
TEST_F(VdDbPolylineParamTest, LinesRunAtTheirJustifiedOffsetsAtTheElevation)
{
    const AcDbObjectId rule = addRule(L"Пара", {makeView(1, {{3, 0, 0, {}}, {-1, 0, 0, {}}})});
    std::unique_ptr<VdDbPolylineParam> entity(legacy(rule, {{0, 0}, {10, 0}}));
    entity->setElevation(5.0);
    entity->setJustification(VdDbPolylineParam::kJustifyCenter);
    // The chains come in the order of the rule's lines: first the line at 3, then the one at -1.
    const auto drawn = chains(drawLegacy(*entity));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_LT(drawn[0].front().distanceTo(AcGePoint3d(0, 2, 5)), kEps);
    EXPECT_LT(drawn[0].back().distanceTo(AcGePoint3d(10, 2, 5)), kEps);
    EXPECT_LT(drawn[1].front().distanceTo(AcGePoint3d(0, -2, 5)), kEps);

    // The arc about (2, 1.5) of radius 2.5 runs below its chord: its centre is to the left, so
    // lines at 1 and -1 draw radii 1.5 and 3.5.
    const AcDbObjectId around = addRule(L"Дуги", {makeView(1, {{1, 0, 0, {}}, {-1, 0, 0, {}}})});
    // For chord 4 and bulge 0.5 the arc rises 4 * 0.5 / 2 = 1 from its chord, and its radius is 4
    // * (1 + 0.25) / (4 * 0.5) = 2.5. The centre thus lies 2.5 - 1 = 1.5 from the chord. A
    // positive bulge runs counterclockwise, which puts the arc below and the centre above.
    std::unique_ptr<VdDbPolylineParam> arc(legacy(around, {{0, 0}, {4, 0}}, {0.5}));
    const vdhost::GiDisplayList list = drawLegacy(*arc);
    ASSERT_EQ(list.size(), 2u);
    // Offsetting to the left moves towards the centre, 2.5 - 1 = 1.5, and to the right away from
    // it, 2.5 + 1 = 3.5. The lines must come out as true arcs, not as chains of short segments.
    for (const auto& [i, radius] : {std::pair{0, 1.5}, std::pair{1, 3.5}})
    {
        ASSERT_EQ(list[i].kind, vdhost::GiPrimitive::kArc);
        EXPECT_LT(list[i].center.distanceTo(AcGePoint3d(2, 1.5, 0)), 1e-9);
        EXPECT_NEAR(list[i].radius, radius, 1e-9);
    }
}

// A sign that cannot be had ends the drawing: the lines before it stay drawn and the polyline
// follows; explode then gives the polyline's own pieces.
TEST_F(VdDbPolylineParamTest, AMissingSignEndsTheDrawingAndExplodeGivesThePolyline)
{
    CTpDataRuleView* view = makeView(1, {{1, 0, 0, {}}, {-1, 0, 0, {2}}});
    // No sign of this name is put into the drawing, so laying out the second line fails. The
    // element has to hang on the line before addRule takes the view.
    auto* element = new CTpDataRuleSign(L"Нет", 1.0, 0.0, 0.0, 0.0, 0);
    view->GetLine(1)->AddSubObject(element);
    const AcDbObjectId rule = addRule(L"Знаки", {view});
    std::unique_ptr<VdDbPolylineParam> entity(legacy(rule, {{0, 0}, {10, 0}, {10, 10}}));
    const auto drawn = chains(drawLegacy(*entity));
    // Nothing of the line at -1 may show, not even its dashes: one chain is the line at 1, the
    // other the bare polyline with its three vertices.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_LT(drawn[0].front().distanceTo(AcGePoint3d(0, 1, 0)), kEps); // the first line
    EXPECT_LT(drawn[1].front().distanceTo(AcGePoint3d(0, 0, 0)), kEps); // the polyline itself
    EXPECT_EQ(drawn[1].size(), 3u);

    AcDbVoidPtrArray pieces;
    // Explode does not keep a partial result as the drawing does. The line at 1 is not among the
    // pieces; the three vertices give two straight segments.
    ASSERT_EQ(entity->explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    for (int i = 0; i < pieces.length(); ++i)
    {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        EXPECT_TRUE(piece->isKindOf(AcDbLine::desc()));
        // The pieces are in no database, so the caller of explode has to delete them.
        delete piece;
    }

    // A one-vertex polyline draws plain and explodes to nothing.
    std::unique_ptr<VdDbPolylineParam> single(legacy(rule, {{1, 1}}));
    AcDbVoidPtrArray none;
    EXPECT_EQ(single->explode(none), Acad::eOk);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(VdDbPolylineParamTest, ExplodeGivesTheRulesLines)
{
    // The first line carries width 0.5 and no dashes. The second has the pattern 3 drawn, 2
    // skipped: along the length of 10 that gives 0 to 3, a gap to 5, 5 to 8, and a gap that
    // reaches the end.
    const AcDbObjectId rule = addRule(L"Пара", {makeView(1, {{1, 0.5, 0, {}}, {-1, 0, 0, {3, -2}}})});
    std::unique_ptr<VdDbPolylineParam> entity(legacy(rule, {{0, 0}, {10, 0}}));
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(entity->explode(pieces), Acad::eOk);
    // The left line whole and wide, then the dashes [0, 3], [5, 8] of the right one.
    ASSERT_EQ(pieces.length(), 3);
    std::vector<std::pair<double, double>> spans;
    for (int i = 0; i < pieces.length(); ++i)
    {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        auto* polyline = AcDbPolyline::cast(piece);
        ASSERT_NE(polyline, nullptr);
        AcGePoint3d start, end;
        polyline->getStartPoint(start);
        polyline->getEndPoint(end);
        spans.emplace_back(start.x, end.x);
        // The first piece is the line at 1; the two after it are the dashes of the line at -1.
        EXPECT_NEAR(start.y, i == 0 ? 1.0 : -1.0, kEps);
        double startWidth = 0.0, endWidth = 0.0;
        ASSERT_EQ(polyline->getWidthsAt(0, startWidth, endWidth), Acad::eOk);
        // The width of the rule's line arrives as the width of the polyline piece.
        EXPECT_NEAR(startWidth, i == 0 ? 0.5 : 0.0, kEps);
        delete piece;
    }
    EXPECT_EQ(spans, (std::vector<std::pair<double, double>>{{0, 10}, {0, 3}, {5, 8}}));
}

// Loading the drawing converts every legacy entity (in model space and in a block) into a
// parametric 3-D polyline with the same handle, vertices, rule settings, extended data and
// extension dictionary; the meter counts the model-space ones once. A second load finds none.
TEST_F(VdDbPolylineParamTest, LegacyEntitiesConvertWhenTheDrawingLoads)
{
    const AcDbObjectId rule = addRule(L"Канава", {makeView(1, {{1, 0, 0, {}}, {-1, 0, 0, {}}}, 1, 1)});
    {
        // Extended data is filed under a registered application name, so TOPO must be in the table
        // before an entity of the drawing carries data under it.
        AcDbRegAppTable* table = nullptr;
        ASSERT_EQ(db->getRegAppTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbRegAppTableRecord;
        record->setName(L"TOPO");
        ASSERT_EQ(table->add(record), Acad::eOk);
        record->close();
        table->close();
    }
    // Bulge, closing and elevation are set to values other than the defaults, so that a conversion
    // that forgets one of them fails below.
    VdDbPolylineParam* first = legacy(rule, {{0, 0}, {10, 0}, {10, 10}}, {0.0, 0.25});
    first->setUserWidth(4.0);
    first->setJustification(VdDbPolylineParam::kJustifyLeft);
    first->setGraphView(1);
    first->setClosed(Adesk::kTrue);
    first->setElevation(2.0);
    resbuf* xdata = acutBuildList(1001, L"TOPO", 1000, L"канава", 0);
    ASSERT_EQ(first->setXData(xdata), Acad::eOk);
    // setXData leaves the list with the caller, who releases it. The same holds for the list that
    // xData() returns further down.
    acutRelRb(xdata);
    const AcDbObjectId modelId = append(db->modelSpaceId(), first);
    {
        // Each opening has its own scope, so the entity is closed again before the next one and
        // before the conversion has to replace it.
        AcDbObjectPointer<AcDbEntity> opened(modelId, AcDb::kForWrite);
        ASSERT_EQ(opened->createExtensionDictionary(), Acad::eOk);
    }
    AcDbObjectId dictionary;
    {
        AcDbObjectPointer<AcDbEntity> opened(modelId, AcDb::kForRead);
        dictionary = opened->extensionDictionary();
    }
    ASSERT_FALSE(dictionary.isNull());
    const AcDbObjectId blockEntity = append(newBlock(L"КОЛОДЕЦ"), legacy(rule, {{0, 0}, {1, 0}}));
    const AcDbHandle modelHandle = modelId.handle();

    // Sets the counters back, so that timesShown counts only the meters of the loads below.
    vdhost::resetStatusBarProgress();
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(vdhost::statusBarProgress().timesShown, 1);
    EXPECT_EQ(vdhost::statusBarProgress().label, L"Converting objects...");
    // Only the entity in model space is counted; the one in the block definition is converted
    // without adding to the meter.
    EXPECT_EQ(vdhost::statusBarProgress().maxPos, 1);
    EXPECT_FALSE(vdhost::statusBarProgress().shown);

    {
        // The old id opens as the new class. This succeeds only if the object behind the id has
        // been replaced, because a pointer to another class would report an error.
        AcDbObjectPointer<VdDb3dPolylineParam> converted(modelId, AcDb::kForRead);
        ASSERT_EQ(converted.openStatus(), Acad::eOk);
        EXPECT_EQ(converted->objectId().handle(), modelHandle);
        EXPECT_EQ(converted->numVerts(), 3);
        // Closing is carried over as a property: the count stays 3, with no extra vertex back at
        // the start.
        EXPECT_TRUE(converted->isClosed());
        AcGePoint3d corner;
        ASSERT_EQ(converted->getPointAt(2, corner), Acad::eOk);
        // The legacy polyline holds one elevation for all vertices; after the conversion it is the
        // Z of the point.
        EXPECT_LT(corner.distanceTo(AcGePoint3d(10, 10, 2)), kEps);
        double bulge = 0.0;
        converted->getBulgeAt(1, bulge);
        EXPECT_EQ(bulge, 0.25);
        EXPECT_EQ(converted->getRuleId(), rule);
        EXPECT_EQ(converted->getGraphView(), 1);
        EXPECT_EQ(converted->getUserWidth(), 4.0);
        EXPECT_EQ(converted->getJustification(), VdDb3dPolylineParam::kJustifyLeft);
        // The very same dictionary must be attached, not a new or copied one, or references to its
        // id would break.
        EXPECT_EQ(converted->extensionDictionary(), dictionary);
        resbuf* kept = converted->xData(L"TOPO");
        ASSERT_NE(kept, nullptr);
        // The list starts with the application name, so the stored string is in the second node.
        ASSERT_NE(kept->rbnext, nullptr);
        EXPECT_STREQ(kept->rbnext->resval.rstring, L"канава");
        acutRelRb(kept);
    }
    AcDbObjectPointer<VdDb3dPolylineParam> inBlock(blockEntity, AcDb::kForRead);
    EXPECT_EQ(inBlock.openStatus(), Acad::eOk);
    // Closed by hand because the pointer lives to the end of the test, while the second load must
    // find the entity closed.
    inBlock.close();

    // Nothing is left to convert: no meter.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    // Still the count from the first load, as the counters were not reset in between.
    EXPECT_EQ(vdhost::statusBarProgress().timesShown, 1);
    AcDbEntity* other = nullptr;
    ASSERT_EQ(acdbOpenObject(other, blockEntity, AcDb::kForRead), Acad::eOk);
    // Converting an entity that is already parametric is refused, and it stays open for the caller
    // to close.
    EXPECT_EQ(VdTcObConvertObjects().convertObject(other), Acad::eInvalidInput);
    other->close();
}
} // namespace
} // namespace vdDbPolylineParamTest
