// The corridors module's start-up and drawing load: the service and the sections module's bounds
// callback exist while the module is registered only; a loaded drawing gets the style branch
// and object tree once, its assemblies entered, the reactor, its corridor data entities renewed,
// corridor data for every alignment without it and, for those, intervals from runs of design
// sections with one assembly and descriptions from legacy surface descriptions. A drawing the
// styles module refuses is left alone; an object that does not open never aborts.

#include "AbortRecorder.h"
#include "CorridorLoadTest.h"

#include "VdCorObjectsModule.h"
#include "VdCrDatabaseReactor.h"
#include "VdCrObjectManager.h"
#include "VdCrObjectsApp.h"
#include "VdCrStyleManager.h"
#include "VdDbCorridorData.h"
#include "VdDbCorridorSurfaceDesc.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdRsCorridorSurfaceDescription.h"
#include "VdRsTarget.h"

#include "VdScObjectsApp.h"
#include "VdSecObjectsModule.h"
#include "vdstProductFunctions.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "rx/AcRxDictionary.h"

#include <ostream>
#include <string>
#include <vector>

namespace vdCrObjectsAppLoadTest
{
namespace
{
struct Interval
{
    unsigned long number;
    CString name;
    double start;
    double end;
    AcDbObjectId assembly;
    bool operator==(const Interval& other) const
    {
        return number == other.number && name == other.name && start == other.start && end == other.end &&
               assembly == other.assembly;
    }
};

std::ostream& operator<<(std::ostream& out, const Interval& interval)
{
    return out << interval.number << " " << ::testing::PrintToString(std::wstring(interval.name.GetString()))
               << " " << interval.start << "-" << interval.end;
}

class LoadTest : public CorridorLoadTest
{
protected:
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        app = vdcrModuleApp();
        ASSERT_NE(app, nullptr);
    }

    // An assembly entity of model space with the name as given.
    AcDbObjectId addPlacedAssembly(const wchar_t* name)
    {
        auto* assembly = new VdDbAssembly;
        assembly->setNameWithoutCheck(name);
        return addToModelSpace(assembly);
    }

    std::vector<Interval> intervalsOf(const AcDbObjectId& alignment) const
    {
        std::vector<Interval> found;
        AcDbObjectPointer<VdDbCorridorData> open(corridorDataOf(alignment), AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        if (open.openStatus() != Acad::eOk)
            return found;
        const VdDbCorridorData& data = *open.object();
        for (int i = 0; i < data.intervalCount(); ++i)
        {
            const VdRsCorridorInterval* interval = data.intervalAt(i);
            found.push_back({interval->number(), interval->name(), interval->stationStart(),
                             interval->stationEnd(), interval->assemblyId()});
        }
        return found;
    }

    // A road of 200 m whose sample lines stand at the stations, each with a design section of
    // the assembly given for it (null: no design section).
    Road roadWithSections(const std::vector<std::pair<double, AcDbObjectId>>& lines)
    {
        const Road road = addRoad(200.0);
        for (const auto& [station, assembly] : lines)
        {
            const AcDbObjectId line = addSampleLine(road, station);
            if (!assembly.isNull())
                sections.push_back(addRedSection(line, assembly));
        }
        return road;
    }

    VdCrObjectsApp* app = nullptr;
    std::vector<AcDbObjectId> sections;
};

TEST_F(LoadTest, TheServiceAndTheBoundsCallbackExistWhileTheClassesAreRegistered)
{
    const auto service = [] { return acrxServiceDictionary->at(L"VardinoService_Corridor"); };
    const auto callback = [] { return vdscModuleApp()->redSectionBoundFunc; };
    EXPECT_NE(service(), nullptr);
    EXPECT_EQ(callback(), &VdCrObjectsApp::getRedSectionBounds);
    app->UnregisterDatabaseObjects();
    EXPECT_EQ(service(), nullptr);
    // The sections module outlives this module: it keeps no callback into it.
    EXPECT_EQ(callback(), nullptr);
    app->RegisterDatabaseObjects();
    EXPECT_NE(service(), nullptr);
    EXPECT_EQ(callback(), &VdCrObjectsApp::getRedSectionBounds);
}

TEST(VdCrObjectsAppLoad, TheServiceExistsWhileTheModuleIsLoadedOnly)
{
    acDocManager->closeAll();
    const auto service = [] { return acrxServiceDictionary->at(L"VardinoService_Corridor"); };
    EXPECT_EQ(service(), nullptr);
    ASSERT_TRUE(acrxLoadModule(L"VdCorObjects10.dbx", false));
    EXPECT_NE(service(), nullptr);
    ASSERT_TRUE(acrxUnloadModule(L"VdCorObjects10.dbx"));
    EXPECT_EQ(service(), nullptr);
    vdhost::unloadAllModules();
}

TEST_F(LoadTest, TheBoundsCallbackAnswersForADesignSectionThatOpens)
{
    const Road road = addRoad(100.0);
    const AcDbObjectId section = addRedSection(addSampleLine(road, 10.0), addAssembly(AcGePoint2d(0.0, 0.0)));
    AcGePoint2d topLeft(1.0, 2.0), bottomRight(3.0, 4.0);
    EXPECT_EQ(VdCrObjectsApp::getRedSectionBounds(AcDbObjectId::kNull, topLeft, bottomRight), 0);
    // A section without points has no bounds and leaves the corners as they were.
    EXPECT_EQ(VdCrObjectsApp::getRedSectionBounds(section, topLeft, bottomRight), 0);
    EXPECT_EQ(topLeft, AcGePoint2d(1.0, 2.0));
    EXPECT_EQ(bottomRight, AcGePoint2d(3.0, 4.0));
    AcDbObjectPointer<VdDbRedSection> held(section, AcDb::kForWrite);
    EXPECT_EQ(VdCrObjectsApp::getRedSectionBounds(section, topLeft, bottomRight), 0);
}

TEST_F(LoadTest, TheBranchAndTheTreeAreMadeOnceAndTheReactorAttachedUntilUnload)
{
    ASSERT_TRUE(load());
    VdCrStyleManager* styles = vdcrStyleManager();
    VdCrObjectManager* objects = vdcrObjectManager();
    const AcDbObjectId branch = styles->root(db);
    const AcDbObjectId settings = styles->settings(db);
    const AcDbObjectId tree = objects->root(db);
    const AcDbObjectId assemblies = objects->root(VdCr::kObjectAssembly, db);
    for (const AcDbObjectId& id : {branch, settings, tree, assemblies})
        EXPECT_FALSE(id.isNull());
    EXPECT_TRUE(app->databaseReactor()->databases().contains(db));
    ASSERT_TRUE(load());
    EXPECT_EQ(styles->root(db), branch);
    EXPECT_EQ(styles->settings(db), settings);
    EXPECT_EQ(objects->root(db), tree);
    EXPECT_EQ(objects->root(VdCr::kObjectAssembly, db), assemblies);
    EXPECT_EQ(app->databaseReactor()->databases().length(), 1);
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kUnloadDwgMsg, nullptr));
    EXPECT_FALSE(app->databaseReactor()->databases().contains(db));
    // Unloading again, with no reactor on the drawing, changes nothing.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kUnloadDwgMsg, nullptr));
    EXPECT_TRUE(app->databaseReactor()->databases().isEmpty());
}

TEST_F(LoadTest, ADrawingTheStylesModuleRefusesIsLeftAlone)
{
    AcDbObjectId productId;
    {
        AcDbDictionary* named = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
        named->getAt(L"Vardino", productId);
        named->close();
    }
    AcDbObjectId versionId;
    {
        AcDbObjectPointer<AcDbDictionary> product(productId, AcDb::kForRead);
        ASSERT_EQ(product.openStatus(), Acad::eOk);
        product->getAt(L"DRAWING_VERSION", versionId);
    }
    {
        AcDbObjectPointer<AcDbXrecord> record(versionId, AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        resbuf* chain = acutBuildList(90, static_cast<Adesk::Int32>(31), 0);
        record->setFromRbChain(*chain);
        acutRelRb(chain);
    }
    const Road road = addRoad(100.0);
    ASSERT_TRUE(load());
    EXPECT_TRUE(vdcrObjectManager()->root(db).isNull());
    EXPECT_TRUE(vdcrStyleManager()->root(db).isNull());
    EXPECT_TRUE(app->databaseReactor()->databases().isEmpty());
    EXPECT_TRUE(corridorDataOf(road.alignment).isNull());
}

// Every assembly of model space is entered under its trimmed name, whatever the tree held.
TEST_F(LoadTest, AssembliesAreEnteredAgainUnderTheirTrimmedNames)
{
    const AcDbObjectId axis = addPlacedAssembly(L"  Ось 1 ");
    const AcDbObjectId other = addPlacedAssembly(L"Другая");
    ASSERT_TRUE(load());
    const AcDbObjectId node = vdcrObjectManager()->root(VdCr::kObjectAssembly, db);
    {
        AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(open->at(CString(L"Ось 1")), axis);
        EXPECT_EQ(open->at(CString(L"другая")), other);
        open->remove(axis);
    }
    ASSERT_TRUE(load());
    AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForRead);
    EXPECT_EQ(open->at(CString(L"Ось 1")), axis);
    EXPECT_EQ(open->count(), 2);
}

TEST_F(LoadTest, EveryAlignmentGetsCorridorDataOnceAndEveryLoadRenewsIt)
{
    const Road bare = addRoad(120.0, L"Без сечений");
    ASSERT_TRUE(load());
    const AcDbObjectId first = corridorDataOf(bare.alignment);
    ASSERT_FALSE(first.isNull());
    {
        AcDbObjectPointer<VdDbCorridorData> data(first, AcDb::kForWrite);
        ASSERT_EQ(data.openStatus(), Acad::eOk);
        EXPECT_EQ(data->alignmentId(), bare.alignment);
        EXPECT_EQ(data->checkDrawingVersion(), 0);
        EXPECT_EQ(data->corridorStyleSet(), vdcrStyleManager()->styleStandard(VdCr::kStyleSet, db));
        EXPECT_FALSE(data->corridorStyleSet().isNull());
        // No sample lines: no intervals. One is added for the renewal to carry.
        EXPECT_EQ(data->intervalCount(), 0);
        ASSERT_NE(data->appendInterval(), nullptr);
        data->intervalAt(0)->setName(L"Свой");
    }
    ASSERT_TRUE(load());
    const AcDbObjectId renewed = corridorDataOf(bare.alignment);
    EXPECT_NE(renewed, first);
    EXPECT_TRUE(first.isErased());
    EXPECT_EQ(corridorDataEntities(), std::vector<AcDbObjectId>{renewed});
    EXPECT_EQ(intervalsOf(bare.alignment), (std::vector<Interval>{{1, L"Свой", 0.0, 120.0, {}}}));
    AcDbObjectPointer<VdDbCorridorData> open(renewed, AcDb::kForRead);
    const VdDbCorridorData& data = *open.object();
    EXPECT_EQ(data.checkDrawingVersion(), 0);
    EXPECT_EQ(data.intervalAt(0)->ownerDbObject(), &data);
}

// When the copy cannot be appended (model space does not open) or the alignment does not open
// for write, the alignment keeps its link and its corridor data stays in the drawing; no copy
// is left beside it, and nothing aborts.
TEST_F(LoadTest, ACorridorDataThatCannotBeRenewedStays)
{
    const Road road = addRoad(120.0);
    ASSERT_TRUE(load());
    const AcDbObjectId kept = corridorDataOf(road.alignment);
    ASSERT_FALSE(kept.isNull());
    AcDbObjectId modelSpace;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(table->getAt(L"*Model_Space", modelSpace), Acad::eOk);
        table->close();
    }
    for (const AcDbObjectId& blocker : {modelSpace, road.alignment})
    {
        AbortRecorder aborts;
        {
            AcDbObjectPointer<AcDbObject> held(blocker, AcDb::kForRead);
            ASSERT_EQ(held.openStatus(), Acad::eOk);
            ASSERT_TRUE(load());
        }
        EXPECT_TRUE(aborts.messages().empty());
        EXPECT_EQ(corridorDataOf(road.alignment), kept);
        EXPECT_FALSE(kept.isErased());
        EXPECT_EQ(corridorDataEntities(), std::vector<AcDbObjectId>{kept});
    }
}

TEST_F(LoadTest, RunsOfDesignSectionsWithOneAssemblyBecomeIntervals)
{
    const AcDbObjectId a = addAssembly(AcGePoint2d(0.0, 0.0), L"A");
    const AcDbObjectId b = addAssembly(AcGePoint2d(30.0, 0.0), L"B");
    addSubassembly(L"Lane", a, link({}, 0, 0), L"Полоса");
    // A, A, B, B: A from the first line to the third, where B begins; B starts at the fourth
    // and keeps the end the corridor data gave it.
    const Road abab = roadWithSections({{20.0, a}, {60.0, a}, {100.0, b}, {140.0, b}});
    // A line without a design section between two of A does not split the run.
    const Road gap = roadWithSections({{20.0, a}, {60.0, {}}, {100.0, a}, {150.0, b}});
    ASSERT_TRUE(load());
    EXPECT_EQ(intervalsOf(abab.alignment), (std::vector<Interval>{{1, L"Интервал", 20.0, 100.0, a},
                                                                  {2, L"Интервал (1)", 140.0, 200.0, b}}));
    EXPECT_EQ(intervalsOf(gap.alignment), (std::vector<Interval>{{1, L"Интервал", 20.0, 150.0, a}}));

    // The interval's targets are the first design section's, matched by subassembly and key, and
    // belong to the corridor data.
    {
        AcDbObjectPointer<VdDbCorridorData> open(corridorDataOf(abab.alignment), AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        const VdDbCorridorData& data = *open.object();
        std::vector<CString> keys;
        for (const VdRsTarget* target : data.intervalAt(0)->targets())
        {
            keys.push_back(target->key());
            EXPECT_STREQ(target->name(), L"Из сечения");
            EXPECT_EQ(target->ownerDbObject(), &data);
        }
        EXPECT_EQ(keys, (std::vector<CString>{L"O0", L"E0", L"Edge"}));
    }

    // A later load builds no intervals again.
    ASSERT_TRUE(load());
    EXPECT_EQ(intervalsOf(gap.alignment).size(), 1u);
}

// A design section that does not open ends the alignment's conversion: the intervals made so
// far stay, nothing aborts, and the other alignments are converted.
TEST_F(LoadTest, ASectionThatDoesNotOpenEndsTheConversionKeepingItsIntervals)
{
    const AcDbObjectId a = addAssembly(AcGePoint2d(0.0, 0.0), L"A");
    const AcDbObjectId b = addAssembly(AcGePoint2d(30.0, 0.0), L"B");
    const Road broken = roadWithSections({{20.0, a}, {60.0, a}, {100.0, a}, {140.0, b}});
    const Road whole = roadWithSections({{30.0, b}});
    {
        AbortRecorder aborts;
        AcDbObjectPointer<VdDbRedSection> held(sections[2], AcDb::kForWrite);
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        ASSERT_TRUE(load());
        EXPECT_TRUE(aborts.messages().empty());
    }
    EXPECT_EQ(intervalsOf(broken.alignment), (std::vector<Interval>{{1, L"Интервал", 20.0, 60.0, a}}));
    EXPECT_EQ(intervalsOf(whole.alignment), (std::vector<Interval>{{1, L"Интервал", 30.0, 200.0, b}}));
}

TEST_F(LoadTest, LegacySurfaceDescriptionsBecomeDescriptionsOfTheCorridorData)
{
    const AcDbObjectId a = addAssembly(AcGePoint2d(0.0, 0.0), L"A");
    const Road road = roadWithSections({{20.0, a}, {80.0, a}});
    const auto legacy = [&](const wchar_t* name, int slope)
    {
        auto* made = new VdDbCorridorSurfaceDesc(road.alignment);
        made->setName(name);
        made->setIsSlopeDescription(slope);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, made), Acad::eOk);
        made->close();
        return id;
    };
    const AcDbObjectId surface = legacy(L"Верх", 0);
    const AcDbObjectId slope = legacy(L"Откос", 1);
    AcDbObjectId treeRoot;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road.alignment, AcDb::kForWrite);
        alignment->createCorridorSurfaceDescTreeRoot(db);
        treeRoot = alignment->idCorridorSurfaceDescTree();
    }
    ASSERT_FALSE(treeRoot.isNull());
    {
        AcDbObjectPointer<VdDbTreeNode> root(treeRoot, AcDb::kForWrite);
        const AcDbObjectId group = root->create(L"Группа", L"Группа", 0, 0);
        root->setAt(L"Откос", slope);
        AcDbObjectPointer<VdDbTreeNode> nested(group, AcDb::kForWrite);
        nested->setAt(L"Верх", surface);
    }
    ASSERT_TRUE(load());
    for (const AcDbObjectId& id : {surface, slope, treeRoot})
        EXPECT_TRUE(id.isErased());
    AcDbObjectPointer<VdDbCorridorData> open(corridorDataOf(road.alignment), AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    const VdDbCorridorData& data = *open.object();
    ASSERT_EQ(data.surfaceDescriptionsCount(), 1);
    EXPECT_STREQ(data.surfaceDescriptionAt(0)->name(), L"Верх");
    ASSERT_EQ(data.surfaceDescriptionAt(0)->intervalCount(), 1);
    EXPECT_EQ(data.surfaceDescriptionAt(0)->intervalNumberAt(0), 1);
    ASSERT_EQ(data.slopeDescriptionsCount(), 1);
    EXPECT_STREQ(data.slopeDescriptionAt(0)->name(), L"Откос");
}
} // namespace
} // namespace vdCrObjectsAppLoadTest
