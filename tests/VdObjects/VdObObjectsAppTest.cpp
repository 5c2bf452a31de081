// The objects module loaded by name through the host's linker, and its bases.

#include "AbortRecorder.h"
#include "VdBsApp.h"
#include "VdBsDataManager.h"
#include "VdDbCurve.h"
#include "VdDbEntity.h"
#include "VdDbPropertyFilterVetoCustomizationPE.h"
#include "VdObObjectsApp.h"
#include "VdObSettingsDrawing.h"
#include "VdRsObject.h"
#include "vdobFunctions.h"
#include "vdutMessages.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdObObjectsAppTest
{
namespace
{
class VdObObjectsAppTest : public ::testing::Test
{
protected:
    void SetUp() override { acDocManager->closeAll(); }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};

// The product dictionary of the drawing; null when it has none.
AcDbObjectId productDictionary(AcDbDatabase* db)
{
    AcDbObjectId id;
    AcDbObjectPointer<AcDbDictionary> nod(db->namedObjectsDictionaryId(), AcDb::kForRead);
    if (nod.openStatus() == Acad::eOk)
        nod->getAt(L"Vardino", id);
    return id;
}

TEST_F(VdObObjectsAppTest, LoadsAfterTheUtilitiesModuleAndRegistersItsBasesUntilUnloaded)
{
    ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
    EXPECT_EQ(vdhost::loadedModules(), (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx",
                                                                  L"VdUtilities10.arx", L"VdObjects10.dbx"}));
    CString file;
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdObjects", file));
    EXPECT_STREQ(file, L"VdObjects10.dbx");

    AcRxClass* entity = VdDbEntity::desc();
    AcRxClass* curve = VdDbCurve::desc();
    ASSERT_NE(entity, nullptr);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(entity->myParent(), AcDbEntity::desc());
    EXPECT_EQ(curve->myParent(), AcDbCurve::desc());
    // Abstract bases: no DXF name, nothing made by name.
    EXPECT_EQ(entity->dxfName(), nullptr);
    EXPECT_EQ(entity->create(), nullptr);
    EXPECT_EQ(curve->create(), nullptr);

    // A host line is neither.
    AcDbLine line;
    EXPECT_EQ(VdDbEntity::cast(&line), nullptr);
    EXPECT_EQ(VdDbCurve::cast(&line), nullptr);

    // The service other modules depend on.
    EXPECT_TRUE(acrxServiceIsRegistered(L"VardinoService"));

    ASSERT_TRUE(acrxUnloadModule(L"VdObjects10.dbx"));
    EXPECT_TRUE(vdhost::loadedModules().empty());
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoService"));
    // A new load makes the classes anew.
    ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
    EXPECT_NE(VdDbEntity::desc(), nullptr);
}

TEST(VdObObjectsApp, TheDependencyListIsTheUtilitiesModuleAlone)
{
    VdObObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_STREQ(second->GetAt(0), L"VdUtilities");
    EXPECT_STREQ(app.GetModuleName(), L"VdObjects");
    EXPECT_FALSE(app.IsModuleARX());
}

TEST_F(VdObObjectsAppTest, TheUtilitiesModuleFollowsTheOutputScaleOnlyWhileTheModuleIsLoaded)
{
    // The utilities module stays loaded on its own after the objects module goes.
    ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
    ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
    AcApDocument* first = acDocManager->createDocument();
    AcApDocument* second = acDocManager->createDocument();
    AcDbDatabase* db = first->database();
    EXPECT_DOUBLE_EQ(vdobGetOutputScale(db), 1.0);
    vdobSetOutputScale(500.0, db);
    EXPECT_DOUBLE_EQ(vdobGetOutputScale(db), 500.0);
    EXPECT_DOUBLE_EQ(vdobGetOutputScale(second->database()), 1.0);
    EXPECT_DOUBLE_EQ(vdutGetTxtHeightKoef(db), 500.0);
    EXPECT_DOUBLE_EQ(vdutCalculateTxtHeightToDrw(2.5, db), 1250.0);
    EXPECT_DOUBLE_EQ(vdutCalculateTxtHeightToDlg(1250.0, db), 2.5);
    EXPECT_DOUBLE_EQ(vdutGetTxtHeightKoef(second->database()), 1.0);

    ASSERT_TRUE(acrxUnloadModule(L"VdObjects10.dbx"));
    ASSERT_TRUE(acrxAppIsLoaded(L"VdUtilities10.arx"));
    EXPECT_DOUBLE_EQ(vdutGetTxtHeightKoef(db), 1.0);
    EXPECT_DOUBLE_EQ(vdutCalculateTxtHeightToDrw(2.5, db), 2.5);
}

TEST_F(VdObObjectsAppTest, TheSaveMessageWritesTheWorkingDrawingsSettingsOnlyWhenItHasARecord)
{
    // A drawing open before the module: no record until someone asks.
    AcApDocument* before = acDocManager->createDocument();
    ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
    EXPECT_TRUE(vdhost::sendAppMessage(AcRx::kSaveMsg, nullptr));
    EXPECT_TRUE(productDictionary(before->database()).isNull());

    // Settings reach the drawing at the save message, not before.
    vdobSetOutputScale(200.0, before->database());
    EXPECT_TRUE(productDictionary(before->database()).isNull());
    EXPECT_TRUE(vdhost::sendAppMessage(AcRx::kSaveMsg, nullptr));
    ASSERT_FALSE(productDictionary(before->database()).isNull());
    EXPECT_DOUBLE_EQ(VdObSettingsDrawing(before->database()).outputScale(), 200.0);

    // A drawing opened while the module is loaded reads its settings when it opens.
    AcApDocument* copy = acDocManager->createDocument();
    VdObSettingsDrawing* settings = vdobSettingsDrawing(copy->database());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings, vdobSettingsDrawing(copy->database()));
    EXPECT_EQ(settings->database(), copy->database());
}

TEST_F(VdObObjectsAppTest, TheApplicationKeepsOneRecordPerDocumentFromInitialisationToUnload)
{
    VdObObjectsApp app;
    // Unload with nothing made deletes nothing.
    EXPECT_EQ(app.OnkUnloadAppMsg(), AcRx::kRetOK);
    EXPECT_EQ(app.settingsManager(), nullptr);

    AcApDocument* before = acDocManager->createDocument();
    ASSERT_EQ(app.OnkInitAppMsg(), AcRx::kRetOK);
    VdBsDataManager<VdObSettingsDrawing>* manager = app.settingsManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->length(), 0);
    // A save message for a drawing without a record writes nothing and makes no record.
    EXPECT_EQ(app.OnkSaveMsg(), AcRx::kRetOK);
    EXPECT_EQ(manager->length(), 0);
    EXPECT_TRUE(productDictionary(before->database()).isNull());

    // A new drawing gets its record while it opens, its undo recording left as it was.
    auto* db = new AcDbDatabase(true, false);
    const bool recording = db->undoRecording();
    AcApDocument* opened = acDocManager->createDocument(db);
    EXPECT_EQ(db->undoRecording(), recording);
    VdObSettingsDrawing* settings = manager->findData(db);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(manager->curData(), settings);
    settings->setOutputScale(500.0);
    EXPECT_EQ(app.OnkSaveMsg(), AcRx::kRetOK);
    EXPECT_DOUBLE_EQ(VdObSettingsDrawing(db).outputScale(), 500.0);

    // Closing the current drawing clears the current record; the last one empties the manager.
    ASSERT_EQ(acDocManager->closeDocument(opened), Acad::eOk);
    EXPECT_EQ(manager->length(), 1); // the earlier drawing became current and got its record
    ASSERT_EQ(acDocManager->closeDocument(before), Acad::eOk);
    EXPECT_EQ(manager->length(), 0);
    EXPECT_EQ(manager->curData(), nullptr);

    EXPECT_EQ(app.OnkUnloadAppMsg(), AcRx::kRetOK);
    EXPECT_EQ(app.settingsManager(), nullptr);
    app.UnregisterDatabaseObjects();
    EXPECT_FALSE(acrxServiceIsRegistered(L"VardinoService"));
    EXPECT_EQ(vdhost::rxFindClass(L"VdDbEntity"), nullptr);
    EXPECT_EQ(vdhost::rxFindClass(L"VdDbCurve"), nullptr);
}

TEST_F(VdObObjectsAppTest, ASecondInitialisationKeepsTheRegisteredClasses)
{
    ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
    AcRxClass* entity = VdDbEntity::desc();
    AcRxClass* curve = VdDbCurve::desc();
    AcRxObject* service = acrxServiceDictionary->at(L"VardinoService");
    {
        AbortRecorder aborts;
        VdObObjectsApp second;
        ASSERT_EQ(second.OnkInitAppMsg(), AcRx::kRetOK);
        EXPECT_TRUE(aborts.messages().empty());
        EXPECT_EQ(second.OnkUnloadAppMsg(), AcRx::kRetOK);
    }
    EXPECT_EQ(VdDbEntity::desc(), entity);
    EXPECT_EQ(VdDbCurve::desc(), curve);
    EXPECT_EQ(acrxServiceDictionary->at(L"VardinoService"), service);
}

TEST_F(VdObObjectsAppTest, ThePropertyFilterVetoRefusesBothFilterKindsForItsClassOnly)
{
    AcRxClass* filtered = newAcRxClass(L"VdObFilteredTestEntity", L"AcDbEntity");
    AcRxClass* child = newAcRxClass(L"VdObFilteredTestChild", L"VdObFilteredTestEntity");
    ASSERT_NE(filtered, nullptr);
    ASSERT_NE(child, nullptr);

    VdObObjectsApp::attachPropertyFilterVeto(filtered);
    VdObObjectsApp::attachPropertyFilterVeto(filtered); // the first one is replaced and freed
    auto* veto = dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(
        filtered->getX(AcDbPropertyFilterCustomizationPE::desc()));
    ASSERT_NE(veto, nullptr);
    EXPECT_EQ(veto->classAnsweredFor(), filtered);
    EXPECT_TRUE(veto->vetoCustomization(0, filtered));
    EXPECT_TRUE(veto->vetoCustomization(1, filtered));
    EXPECT_FALSE(veto->vetoCustomization(2, filtered));
    EXPECT_FALSE(veto->vetoCustomization(0, AcDbLine::desc()));
    EXPECT_FALSE(veto->vetoCustomization(0, child));
    EXPECT_FALSE(veto->hidesProperty(0, L"Layer"));
    // What the host makes of it.
    EXPECT_FALSE(AcDbPropertyFilterCustomizationPE::isCustomizable(filtered, 0));
    EXPECT_FALSE(AcDbPropertyFilterCustomizationPE::isCustomizable(filtered, 1));
    EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isCustomizable(filtered, 2));
    EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isCustomizable(AcDbLine::desc(), 0));
    EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isPropertyListed(filtered, 0, L"Layer"));

    VdObObjectsApp::detachPropertyFilterVeto(filtered);
    EXPECT_EQ(filtered->getX(AcDbPropertyFilterCustomizationPE::desc()), nullptr);
    EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isCustomizable(filtered, 0));
    VdObObjectsApp::attachPropertyFilterVeto(nullptr);
    VdObObjectsApp::detachPropertyFilterVeto(nullptr);
    deleteAcRxClass(child);
    deleteAcRxClass(filtered);

    // Without a class of its own the extension answers for every class.
    const VdDbPropertyFilterVetoCustomizationPE any;
    EXPECT_TRUE(any.vetoCustomization(0, AcDbLine::desc()));
    EXPECT_TRUE(any.vetoCustomization(1, nullptr));
    EXPECT_FALSE(any.vetoCustomization(5, AcDbLine::desc()));
}

// A record checks its owner's open state; without an owner it checks nothing.
TEST(VdRsObject, ChecksItsOwnersOpenStateAndCopiesOnlyTheOwner)
{
    VdRsObject free;
    free.assertReadEnabled();
    free.assertWriteEnabled();
    EXPECT_EQ(free.ownerDbObject(), nullptr);

    AcDbLine owner;
    VdRsObject record(&owner);
    EXPECT_EQ(record.ownerDbObject(), &owner);
    VdRsObject copy(record);
    EXPECT_EQ(copy.ownerDbObject(), &owner);
    free = record;
    EXPECT_EQ(free.ownerDbObject(), &owner);
    record.setOwnerDbObject(nullptr);
    EXPECT_EQ(record.ownerDbObject(), nullptr);
}

// A record whose owner is open for read fails the write check as the owner itself would.
TEST(VdRsObject, ASetterFailsTheWriteCheckOfAnOwnerOpenForRead)
{
    AcDbDatabase db;
    AcDbDictionary* owner = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(owner, AcDb::kForRead), Acad::eOk);
    VdRsObject record;
    record.setOwnerDbObject(owner);
    AbortRecorder aborts;
    record.assertReadEnabled();
    EXPECT_TRUE(aborts.messages().empty());
    record.assertWriteEnabled();
    ASSERT_EQ(aborts.messages().size(), 1u);
    // The owner's own check says the same.
    owner->assertWriteEnabled();
    ASSERT_EQ(aborts.messages().size(), 2u);
    EXPECT_EQ(aborts.messages()[0], aborts.messages()[1]);
    owner->close();
    // Closed, it cannot even be read.
    record.assertReadEnabled();
    EXPECT_EQ(aborts.messages().size(), 3u);
}
} // namespace
} // namespace vdObObjectsAppTest
