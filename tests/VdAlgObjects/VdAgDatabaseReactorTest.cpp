// The database reactor: numbered alignments entered into the project tree of the database that
// appended them, the modified and erased callbacks with the reactor switch and the skip flag,
// the current alignment cleared on erase, and the reactor leaving every database at unload.

#include "VdAgDatabaseReactor.h"
#include "VdAgObjectManager.h"
#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbTreeNode.h"
#include "vdagCallbacks.h"
#include "vdutProject.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vdAgDatabaseReactorTest
{
namespace
{
// The project each test starts with. Trees hang under the open project, so with none open there is
// no tree to list an alignment in.
const GUID kProject = {0x0A0B0C0D, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78}};

// Global because the callbacks are plain functions with no place for state of their own. Tests
// clear it between steps, so a comparison covers just the last step.
std::vector<std::wstring> g_reactorCalls;
void noteModified(const AcDbObject*)
{
    g_reactorCalls.emplace_back(L"modified");
}
// One callback serves both directions: erase() arrives with a nonzero flag, erase(false) with
// zero.
void noteErased(const AcDbObject*, int erased)
{
    g_reactorCalls.emplace_back(erased != 0 ? L"erased" : L"unerased");
}

class ReactorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Documents left open from before would add their databases to the ones the reactor
        // counts.
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        vdutSetProjectData(1, kProject); // after the load, which starts with no project
        doc = acDocManager->createDocument();
        db = doc->database();
        // The load message gives the database its trees. It has to follow the opening of the
        // project, or entries() would report -1 instead of 0.
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        g_reactorCalls.clear();
    }
    void TearDown() override
    {
        vdutSetProjectData(0, GUID{});
        // Documents close while the module is still loaded, so the alignments in them go before
        // the code of their class does.
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }
    // A new alignment of the number added to the database.
    static AcDbObjectId addAlignment(AcDbDatabase* target, long number)
    {
        // The number is set before the object enters the database, since the reactor makes the
        // tree key from it on append. The database owns the alignment afterwards; close() just
        // ends the access.
        auto* alignment = new VdDbAlignment;
        alignment->setNumber(number);
        AcDbObjectId id;
        EXPECT_EQ(target->addAcDbObject(id, alignment), Acad::eOk);
        alignment->close();
        return id;
    }
    // Null stands for a missing tree as well as a missing key, so a test that needs to tell them
    // apart also asks entries().
    static AcDbObjectId listed(AcDbDatabase* target, const wchar_t* key)
    {
        AcDbObjectPointer<VdDbTreeNode> tree(VdAgObjectManager().root(VdAg::kObjectAlignment, target),
                                             AcDb::kForRead);
        return tree.openStatus() == Acad::eOk ? tree->at(CString(key)) : AcDbObjectId::kNull;
    }
    // Returns -1 when the tree does not open, which keeps "no tree" apart from an empty tree's 0.
    static int entries(AcDbDatabase* target)
    {
        AcDbObjectPointer<VdDbTreeNode> tree(VdAgObjectManager().root(VdAg::kObjectAlignment, target),
                                             AcDb::kForRead);
        return tree.openStatus() == Acad::eOk ? tree->count() : -1;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

TEST_F(ReactorTest, NumberedAlignmentsAreListedAndADuplicateNumberReplaces)
{
    // An alignment with number -1 is not entered. The result 0, not -1, shows that the tree itself
    // exists.
    addAlignment(db, -1);
    EXPECT_EQ(entries(db), 0);
    vdagSetAlignmentRactorActive(0); // the switch does not gate appending
    const AcDbObjectId first = addAlignment(db, 7);
    vdagSetAlignmentRactorActive(1);
    EXPECT_EQ(listed(db, L"7"), first);
    // The second alignment takes over key "7": the entry changes from first to second and the
    // count stays 1.
    const AcDbObjectId second = addAlignment(db, 7);
    EXPECT_EQ(listed(db, L"7"), second);
    EXPECT_EQ(entries(db), 1);
    EXPECT_EQ(VdAgObjectManager().alignmentId(7, db), second);
}

TEST_F(ReactorTest, ASideDatabaseKeepsItsAlignmentsToItself)
{
    // This database belongs to no document, so the test attaches the reactor to it by hand.
    auto side = std::make_unique<AcDbDatabase>(true, false);
    VdAgObjectsApp* app = vdagModuleApp();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->databaseReactor(), nullptr);
    // Without trees of its own the side database's alignment is skipped.
    app->databaseReactor()->attach(side.get());
    // The project is open, yet the alignment must not land in the document's tree for want of one
    // in its own database.
    addAlignment(side.get(), 3);
    EXPECT_EQ(entries(db), 0);
    // With trees made, the same number 3 is now listed, in the side database alone.
    ASSERT_EQ(VdAgObjectManager().createDatabase(side.get()), 1);
    const AcDbObjectId sideAlignment = addAlignment(side.get(), 3);
    EXPECT_EQ(listed(side.get(), L"3"), sideAlignment);
    EXPECT_TRUE(listed(db, L"3").isNull());
    EXPECT_EQ(entries(db), 0);
    // Deleting the database must also drop it from the reactor's list, leaving the document's
    // database as the one entry.
    side.reset(); // the reactor forgets a database that goes away
    EXPECT_EQ(app->databaseReactor()->databases().length(), 1);
}

TEST_F(ReactorTest, WithoutAnOpenProjectAnAppendedAlignmentIsSkipped)
{
    vdutSetProjectData(0, GUID{});
    addAlignment(db, 4);
    // The project is reopened before counting because the tree is found through the open project;
    // otherwise entries() would give -1 and say nothing about the append.
    vdutSetProjectData(1, kProject);
    EXPECT_EQ(entries(db), 0);
}

TEST_F(ReactorTest, ModifiedAndErasedCallbacksFollowTheSwitchAndTheSkipFlag)
{
    vdagAppendAlignmentRactorModifiedFunc(noteModified);
    vdagAppendAlignmentRactorErasedFunc(noteErased);
    const AcDbObjectId id = addAlignment(db, 1);
    // Calls that came from adding the alignment are dropped, so what follows counts just the edit.
    g_reactorCalls.clear();
    // The notification goes out when the object closes, here as the smart pointer leaves the
    // lambda, so the calls can be checked right after it returns.
    auto modify = [&id]() {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        alignment->setDescription(L"changed");
    };
    modify();
    EXPECT_EQ(g_reactorCalls, (std::vector<std::wstring>{L"modified"}));

    g_reactorCalls.clear();
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        alignment->skipNextModified = 1; // as a module does before changing the lists
        alignment->setDescription(L"lists changed");
    }
    EXPECT_TRUE(g_reactorCalls.empty()); // the flag swallowed this notification
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        // The flag works once: the swallowed notification set it back to 0, and the next edit is
        // reported again.
        EXPECT_EQ(alignment->skipNextModified, 0);
    }
    modify();
    EXPECT_EQ(g_reactorCalls, (std::vector<std::wstring>{L"modified"}));

    g_reactorCalls.clear();
    vdagSetAlignmentRactorActive(0);
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        // With the switch off the reactor must not use up the flag either, so it stays 1 for a
        // later notification.
        alignment->skipNextModified = 1;
        alignment->setDescription(L"edited while off");
    }
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        EXPECT_EQ(alignment->skipNextModified, 1); // untouched while off
    }
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        alignment->erase();
    }
    EXPECT_TRUE(g_reactorCalls.empty());
    vdagSetAlignmentRactorActive(1);
    {
        // The third argument lets an erased object be opened; without it the open would fail.
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite, true);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        alignment->erase(false);
    }
    ASSERT_FALSE(g_reactorCalls.empty());
    // Just the first call is checked; others may follow it as the object closes.
    EXPECT_EQ(g_reactorCalls.front(), L"unerased");
}

// What the border-error provider was handed, and the point it writes back.
struct BorderCall
{
    AcDbObjectId alignment;
    AcDbObjectId layer;
};
std::vector<BorderCall> g_borderCalls;
// Replaces the array's content with one point, so a length of 1 on the alignment later proves that
// the provider's result was stored.
void noteBorder(VdDbAlignment* alignment, const AcDbObjectId& layer, AcArray<AcGePoint3d>& border)
{
    g_borderCalls.push_back({alignment->objectId(), layer});
    border.setLogicalLength(0);
    border.append(AcGePoint3d(7.0, 8.0, 0.0));
}

TEST_F(ReactorTest, TheBorderProviderRunsOnTheStylesBorderLayerOnlyWithChecksOn)
{
    g_borderCalls.clear();
    AcDbObjectId layer;
    {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        record->setName(L"BORDERS");
        ASSERT_EQ(table->add(layer, record), Acad::eOk);
        record->close();
        table->close();
    }
    AcDbObjectId styleId;
    {
        auto* style = new VdDbAlignmentErrorStyle;
        style->setBorderLayerId(layer);
        ASSERT_EQ(db->addAcDbObject(styleId, style), Acad::eOk);
        style->close();
    }
    vdagSetAlignmentGetBorderErrorDataFunc(noteBorder);
    const AcDbObjectId id = addAlignment(db, 1);
    // Sets both conditions in one edit, so the provider sees the new switch and the new style
    // together when the alignment closes.
    auto modify = [&id](int check, const AcDbObjectId& style) {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        alignment->setCheckError(check);
        alignment->setErrorStyleId(style);
    };
    auto borderPoints = [&id]() {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        return alignment->errorBorderArray().length();
    };

    modify(0, styleId); // checks off: no call
    EXPECT_TRUE(g_borderCalls.empty());
    EXPECT_EQ(borderPoints(), 0);

    modify(1, styleId);
    // Exactly one call: storing the border points must not set off a further round through the
    // provider.
    ASSERT_EQ(g_borderCalls.size(), 1u);
    EXPECT_EQ(g_borderCalls[0].alignment, id);
    EXPECT_EQ(g_borderCalls[0].layer, layer);
    EXPECT_EQ(borderPoints(), 1);

    // A style id that does not open as a design-check style: no call.
    g_borderCalls.clear();
    // The layer's id opens, but as another class, so no border layer can be read from it.
    modify(1, layer);
    EXPECT_TRUE(g_borderCalls.empty());

    // No provider: nothing to call.
    vdagSetAlignmentGetBorderErrorDataFunc(nullptr);
    // These are the arguments that led to a call before, so the missing provider alone explains
    // the silence.
    modify(1, styleId);
    EXPECT_TRUE(g_borderCalls.empty());
}

TEST_F(ReactorTest, ErasingTheCurrentAlignmentClearsIt)
{
    const AcDbObjectId current = addAlignment(db, 1);
    const AcDbObjectId other = addAlignment(db, 2);
    const VdAgObjectManager manager;
    manager.setCurrentAlignment(current, db);
    {
        AcDbObjectPointer<VdDbAlignment> alignment(other, AcDb::kForWrite);
        ASSERT_EQ(alignment->erase(), Acad::eOk);
    }
    // Erasing some other alignment must leave the current one in place; the reactor has to compare
    // ids before clearing.
    EXPECT_EQ(manager.currentAlignment(db), current);
    {
        AcDbObjectPointer<VdDbAlignment> alignment(current, AcDb::kForWrite);
        ASSERT_EQ(alignment->erase(), Acad::eOk);
    }
    EXPECT_TRUE(manager.currentAlignment(db).isNull());
}

TEST_F(ReactorTest, UnloadingTheModuleTakesTheReactorOutOfEveryDatabase)
{
    AcApDocument* second = acDocManager->createDocument();
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    VdAgObjectsApp* app = vdagModuleApp();
    ASSERT_EQ(app->databaseReactor()->databases().length(), 2);
    // The reactor goes with the module, so app and its reactor must not be touched after this
    // line.
    ASSERT_TRUE(acrxUnloadModule(L"VdAlgObjects10.dbx"));
    // Both databases go on without the deleted reactor.
    for (AcDbDatabase* target : {db, second->database()})
    {
        // Adding and closing an object notifies the database's reactors, so a pointer left behind
        // would be called here. A plain record needs nothing from the unloaded module.
        auto* object = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(target->addAcDbObject(id, object), Acad::eOk);
        object->close();
    }
}
} // namespace
} // namespace vdAgDatabaseReactorTest
