// Linetype events and the reservation of rules' linetypes: changes made in a command reach the
// listeners at its end (a cancelled command's never, those of U, UNDO and REDO never), changes
// made outside commands at the next lock change; a line or a layer that took or left a rule's
// linetype gets its old one back, CELTYPE never stays a rule's linetype, a loading drawing
// loses a rule's linetype as CELTYPE and as a layer's linetype; a layout switch redraws the
// topographic lines after the command.

#include "TopoDrawingTest.h"

#include "VdTcEventLineType.h"
#include "VdTcEventLineTypeManager.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/resbuf.h"
#include "ed/AcEdCommandStack.h"
#include "ed/EdCommandRunner.h"
#include "ed/EdSysVars.h"
#include "ed/acedSysVar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace vdTcObImpLineTypeEventManagerTest
{
namespace
{
using vdTopoTest::addLinetype;
using vdTopoTest::makeView;

// What the command TOPOEDIT does, and whether it ends cancelled.
std::function<void()> g_body;
bool g_cancel = false;

void runBody()
{
    if (g_body)
        g_body();
    if (g_cancel)
        vdhost::noteInputCancelled();
}

std::wstring idText(const AcDbObjectId& id)
{
    return std::to_wstring(id.asOldId());
}

class Recorder : public VdTcEventLineType
{
public:
    std::vector<std::wstring> events;
    void eventEntityLineTypeChanged(const AcDbObjectId& entity, const AcDbObjectId& old, AcDbDatabase*) override
    {
        events.push_back(L"entity " + idText(entity) + L" from " + idText(old));
    }
    void eventLinetypeAppend(const ACHAR* name, const AcDbObjectId&, AcDbDatabase*) override
    {
        events.push_back(std::wstring(L"linetype ") + name);
    }
    void eventLayerLinetypeChanged(const AcDbObjectId& layer, const AcDbObjectId& old, AcDbDatabase*) override
    {
        events.push_back(L"layer " + idText(layer) + L" from " + idText(old));
    }
};

class VdTcObImpLineTypeEventManagerTest : public vdTopoTest::DrawingTest
{
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ASSERT_EQ(acedRegCmds->addCommand(L"TOPOTESTS", L"TOPOEDIT", L"TOPOEDIT", 0, &runBody), Acad::eOk);
        ruleA = addRule(L"ОГРАДА", {makeView(1, {{0, 0, 0, {}}})}, &typeA);
        ruleB = addRule(L"КАНАВА", {makeView(1, {{0, 0, 0, {}}})}, &typeB);
        plain = addLinetype(*db, L"ПРОСТАЯ");
        other = addLinetype(*db, L"ДРУГАЯ");
        vdtcEventLineTypeManagerPtr()->addEvent(&recorder);
    }
    void TearDown() override
    {
        vdtcEventLineTypeManagerPtr()->removeEvent(&recorder);
        acedRegCmds->removeGroup(L"TOPOTESTS");
        g_body = nullptr;
        g_cancel = false;
        DrawingTest::TearDown();
    }

    // Runs TOPOEDIT doing the body; its result code.
    static int command(std::function<void()> body, bool cancel = false)
    {
        g_body = std::move(body);
        g_cancel = cancel;
        const int result = vdhost::runCommand(L"TOPOEDIT");
        g_body = nullptr;
        g_cancel = false;
        return result;
    }

    AcDbObjectId addLine(const AcDbObjectId& linetype)
    {
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        line->setDatabaseDefaults(db);
        line->setLinetype(linetype);
        AcDbBlockTableRecord* model = nullptr;
        AcDbObjectId id;
        if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
            return id;
        model->appendAcDbEntity(id, line);
        model->close();
        line->close();
        return id;
    }

    static void setLinetype(const AcDbObjectId& entityId, const AcDbObjectId& linetype)
    {
        AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        ASSERT_EQ(entity->setLinetype(linetype), Acad::eOk);
    }

    static AcDbObjectId linetypeOf(const AcDbObjectId& entityId)
    {
        AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForRead);
        return entity.openStatus() == Acad::eOk ? entity->linetypeId() : AcDbObjectId();
    }

    AcDbObjectId addLayer(const wchar_t* name, const AcDbObjectId& linetype)
    {
        AcDbLayerTable* table = nullptr;
        AcDbObjectId id;
        if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk)
            return id;
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        layer->setLinetypeObjectId(linetype);
        table->add(id, layer);
        layer->close();
        table->close();
        return id;
    }

    static AcDbObjectId layerLinetype(const AcDbObjectId& layerId)
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId, AcDb::kForRead);
        return layer.openStatus() == Acad::eOk ? layer->linetypeObjectId() : AcDbObjectId();
    }

    AcDbObjectId ruleA, ruleB, typeA, typeB, plain, other;
    Recorder recorder;
};

// Ordinary entities neither take nor leave a rule's linetype while full editing is off; a
// change between two rules' linetypes or two ordinary ones stays, and so does everything while
// full editing is on. The listeners hear of every change.
TEST_F(VdTcObImpLineTypeEventManagerTest, ALineKeepsToOrdinaryOrRuleLinetypes)
{
    const struct
    {
        const wchar_t* name;
        AcDbObjectId from;
        AcDbObjectId to;
        int enabled;
        AcDbObjectId kept;
    } cases[] = {{L"plain to rule", plain, typeA, 0, plain},  {L"rule to plain", typeA, plain, 0, typeA},
                 {L"rule to rule", typeA, typeB, 0, typeB},   {L"plain to plain", plain, other, 0, other},
                 {L"enabled plain to rule", plain, typeA, 1, typeA}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        const AcDbObjectId line = addLine(c.from);
        app->setObjectEnable(c.enabled);
        recorder.events.clear();
        ASSERT_EQ(command([&] { setLinetype(line, c.to); }), RTNORM);
        EXPECT_EQ(linetypeOf(line), c.kept);
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0], L"entity " + idText(line) + L" from " + idText(c.from));
        app->setObjectEnable(0);
    }
}

// Two lines open for write at once: each change is delivered, in the order the writes ended.
TEST_F(VdTcObImpLineTypeEventManagerTest, LinesChangedTogetherAreAllDelivered)
{
    const AcDbObjectId first = addLine(plain);
    const AcDbObjectId second = addLine(plain);
    ASSERT_EQ(command(
                  [&]
                  {
                      AcDbObjectPointer<AcDbEntity> one(first, AcDb::kForWrite);
                      AcDbObjectPointer<AcDbEntity> two(second, AcDb::kForWrite);
                      one->setLinetype(typeA);
                      two->setLinetype(typeB);
                      one.close();
                      two.close();
                  }),
              RTNORM);
    EXPECT_EQ(linetypeOf(first), plain);
    EXPECT_EQ(linetypeOf(second), plain);
    EXPECT_EQ(recorder.events, (std::vector<std::wstring>{L"entity " + idText(first) + L" from " + idText(plain),
                                                          L"entity " + idText(second) + L" from " + idText(plain)}));
}

TEST_F(VdTcObImpLineTypeEventManagerTest, ALayerGetsItsOldLinetypeBackFromARulesOne)
{
    const AcDbObjectId road = addLayer(L"ДОРОГА", plain);
    ASSERT_EQ(command(
                  [&]
                  {
                      AcDbObjectPointer<AcDbLayerTableRecord> layer(road, AcDb::kForWrite);
                      layer->setLinetypeObjectId(typeA);
                  }),
              RTNORM);
    EXPECT_EQ(layerLinetype(road), plain);
    EXPECT_EQ(recorder.events, (std::vector<std::wstring>{L"layer " + idText(road) + L" from " + idText(plain)}));
    // An ordinary linetype stays.
    ASSERT_EQ(command(
                  [&]
                  {
                      AcDbObjectPointer<AcDbLayerTableRecord> layer(road, AcDb::kForWrite);
                      layer->setLinetypeObjectId(other);
                  }),
              RTNORM);
    EXPECT_EQ(layerLinetype(road), other);
}

// A cancelled command delivers nothing (the change stays as made); the changes of U, UNDO and
// REDO are not recorded.
TEST_F(VdTcObImpLineTypeEventManagerTest, CancelledAndUndoingCommandsDeliverNothing)
{
    const AcDbObjectId line = addLine(plain);
    EXPECT_EQ(command([&] { setLinetype(line, typeA); }, true), RTCAN);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(linetypeOf(line), typeA);

    setLinetype(line, plain);
    ASSERT_EQ(command([&] { setLinetype(line, other); }), RTNORM);
    ASSERT_EQ(recorder.events.size(), 1u);
    recorder.events.clear();
    for (const wchar_t* undoing : {L"U", L"REDO", L"UNDO 1"})
    {
        SCOPED_TRACE(std::string(undoing, undoing + wcslen(undoing)));
        const AcDbObjectId before = linetypeOf(line);
        ASSERT_EQ(vdhost::runCommandLine(doc, undoing), RTNORM);
        EXPECT_NE(linetypeOf(line), before); // the change was taken back or done again
        EXPECT_TRUE(recorder.events.empty());
    }
}

// Outside commands (a palette, say) a change reaches the listeners when the write lock goes;
// a new linetype is announced by name.
TEST_F(VdTcObImpLineTypeEventManagerTest, ChangesOutsideCommandsArriveWhenTheLockChanges)
{
    const AcDbObjectId line = addLine(plain);
    // The linetypes the fixture added arrive with the first lock change.
    ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite, L"PALETTE"), Acad::eOk);
    EXPECT_EQ(recorder.events, (std::vector<std::wstring>{L"linetype ОГРАДА", L"linetype КАНАВА",
                                                          L"linetype ПРОСТАЯ", L"linetype ДРУГАЯ"}));
    recorder.events.clear();
    setLinetype(line, typeA);
    addLinetype(*db, L"НОВАЯ");
    EXPECT_TRUE(recorder.events.empty());
    ASSERT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
    EXPECT_EQ(recorder.events, (std::vector<std::wstring>{L"entity " + idText(line) + L" from " + idText(plain),
                                                          L"linetype НОВАЯ"}));
    EXPECT_EQ(linetypeOf(line), plain);
}

TEST_F(VdTcObImpLineTypeEventManagerTest, CeltypeNeverStaysARulesLinetype)
{
    ASSERT_EQ(db->setCeltype(plain), Acad::eOk);
    EXPECT_EQ(db->setCeltype(typeA), Acad::eOk);
    EXPECT_EQ(db->celtype(), plain);
    // Through the system variable as well.
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<ACHAR*>(L"ОГРАДА");
    EXPECT_EQ(acedSetVar(L"CELTYPE", &value), RTNORM);
    EXPECT_EQ(db->celtype(), plain);
    ASSERT_EQ(db->setCeltype(other), Acad::eOk);
    EXPECT_EQ(db->celtype(), other);
}

// A drawing loaded with a rule's linetype current and on layers gets ByLayer and "Continuous".
TEST_F(VdTcObImpLineTypeEventManagerTest, ALoadingDrawingLosesRulesLinetypesAsCurrentAndOnLayers)
{
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kUnloadDwgMsg, nullptr));
    const AcDbObjectId road = addLayer(L"ДОРОГА", typeA);
    const AcDbObjectId kept = addLayer(L"РЕКА", plain);
    ASSERT_EQ(db->setCeltype(typeB), Acad::eOk);
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(db->celtype(), db->byLayerLinetype());
    EXPECT_EQ(layerLinetype(road), db->continuousLinetype());
    EXPECT_EQ(layerLinetype(kept), plain);
}

// Switching between model space and a layout notes the view direction and marks the drawing;
// the end of the command redraws every topographic line once and clears the mark.
TEST_F(VdTcObImpLineTypeEventManagerTest, ALayoutSwitchRedrawsTheLinesAfterTheCommand)
{
    struct Opened : AcDbDatabaseReactor
    {
        std::vector<AcDbObjectId> ids;
        void objectOpenedForModify(const AcDbDatabase*, const AcDbObject* object) override
        {
            ids.push_back(object->objectId());
        }
    } opened;
    VdDb3dPolylineParam* entity = polyline(ruleA, {{0, 0, 0}, {1, 0, 0}});
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId lineId;
    ASSERT_EQ(model->appendAcDbEntity(lineId, entity), Acad::eOk);
    entity->close();
    model->close();
    vdhost::EdViewState state = vdhost::viewState();
    state.viewDir = AcGeVector3d(0, 0, 2);
    ASSERT_TRUE(vdhost::setViewState(state));
    int markedDuringCommand = 0;
    db->addReactor(&opened);
    ASSERT_EQ(command(
                  [&]
                  {
                      db->setTilemode(false);
                      markedDuringCommand = cache->isSwitchedLayout(db);
                  }),
              RTNORM);
    db->removeReactor(&opened);
    EXPECT_EQ(markedDuringCommand, 1);
    EXPECT_EQ(cache->isSwitchedLayout(db), 0);
    EXPECT_EQ(cache->lastViewDir(db), AcGeVector3d(0, 0, 1));
    EXPECT_EQ(std::count(opened.ids.begin(), opened.ids.end(), lineId), 1);
    db->setTilemode(true);
    vdhost::resetSystemVariables();
}
} // namespace
} // namespace vdTcObImpLineTypeEventManagerTest
