// The command watcher with the base module loaded through the host's linker and a drawing
// loaded: which command's name reaches the drawing's "Command" record, the per-document
// levels, and the undo reset after VPCLOSE.

#include "VdBaseDrawing.h"
#include "VdBsCommandWatcherReactor.h"

#include "db/AcDbDatabaseReactor.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEditor.h"
#include "ed/EdCommandRunner.h"
#include "ed/acedCommand.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdBsCommandWatcherTest
{
namespace
{
using vdbstest::commandRecordId;
using vdbstest::commandRecordText;

// What the commands below saw while they ran.
struct Seen
{
    std::vector<int> levels; // getDocumentLockNum at the moment of the change
    int current = -2;        // vdbsGetCurrentCommand's answer
    CString currentName;
};
Seen g_seen;
std::vector<AcDbObjectId> g_objects;

// Opens each of the test's objects for write and closes it again.
void changeObjects()
{
    g_seen.levels.push_back(VdBsCommandWatcherReactor::getDocumentLockNum(nullptr));
    for (const AcDbObjectId& id : g_objects)
    {
        AcDbObjectPointer<AcDbXrecord> record(id, AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
    }
}

// Adds an entry to the named objects dictionary: the first object changed is a dictionary on
// the way to the "Command" record.
void addEntry()
{
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(acDocManager->curDocument()->database()->getNamedObjectsDictionary(nod, AcDb::kForWrite),
              Acad::eOk);
    auto* record = new AcDbXrecord;
    AcDbObjectId id;
    static int made = 0;
    ASSERT_EQ(nod->setAt((L"ADDED" + std::to_wstring(++made)).c_str(), record, id), Acad::eOk);
    record->close();
    nod->close();
}

void addEntryThenChange()
{
    addEntry();
    changeObjects();
}

void outer()
{
    EXPECT_EQ(acedCommand(RTSTR, L"_INNER", RTNONE), RTNORM);
    changeObjects();
}

void askCurrent()
{
    g_seen.current = vdbsGetCurrentCommand(g_seen.currentName);
}

void cancelled()
{
    vdhost::noteInputCancelled();
}

void nothing() {}

void nestedVpclose()
{
    EXPECT_EQ(acedCommand(RTSTR, L"_VPCLOSE", RTNONE), RTNORM);
}

// Counts the writes of one object and the starts of one command.
class Counter : public AcDbDatabaseReactor, public AcEditorReactor
{
public:
    AcDbObjectId watched;
    int modified = 0;
    std::wstring command;
    int starts = 0;
    std::vector<int> levels; // the document's level when the command starts
    void objectModified(const AcDbDatabase*, const AcDbObject* object) override
    {
        if (object->objectId() == watched)
            ++modified;
    }
    void commandWillStart(const ACHAR* name) override
    {
        if (command == name)
        {
            ++starts;
            levels.push_back(VdBsCommandWatcherReactor::getDocumentLockNum(nullptr));
        }
    }
};

class VdBsCommandWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        g_seen = Seen();
        g_objects.clear();
        doc = acDocManager->createDocument();
        db = doc->database();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        ASSERT_FALSE(commandRecordId(db).isNull());
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        for (int i = 0; i < 10; ++i)
        {
            auto* record = new AcDbXrecord;
            AcDbObjectId id;
            ASSERT_EQ(nod->setAt((L"OBJ" + std::to_wstring(i)).c_str(), record, id), Acad::eOk);
            record->close();
            g_objects.push_back(id);
        }
        nod->close();
        add(L"CHANGE", &changeObjects);
    }
    void TearDown() override
    {
        acedRegCmds->removeGroup(L"VDBSTEST");
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    void add(const wchar_t* name, AcRxFunctionPtr function)
    {
        ASSERT_EQ(acedRegCmds->addCommand(L"VDBSTEST", name, name, 0, function), Acad::eOk);
    }
    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

TEST_F(VdBsCommandWatcherTest, ACommandChangingTenObjectsWritesItsNameOnce)
{
    Counter counter;
    counter.watched = commandRecordId(db);
    db->addReactor(&counter);
    EXPECT_EQ(vdhost::runCommand(L"CHANGE"), RTNORM);
    EXPECT_EQ(counter.modified, 1);
    EXPECT_EQ(commandRecordText(db), L"CHANGE");
    EXPECT_EQ(g_seen.levels, std::vector<int>{1});
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(doc), 0);

    // A command that changes nothing leaves the record as it was.
    add(L"IDLE", &nothing);
    EXPECT_EQ(vdhost::runCommand(L"IDLE"), RTNORM);
    EXPECT_EQ(counter.modified, 1);
    EXPECT_EQ(commandRecordText(db), L"CHANGE");
    db->removeReactor(&counter);
}

TEST_F(VdBsCommandWatcherTest, ANameIsNotLostWhenTheFirstChangeHoldsTheNamedObjectsDictionary)
{
    // Written at the next change, or when the command is over.
    add(L"ADDENTRY", &addEntry);
    add(L"ADDCHANGE", &addEntryThenChange);
    for (const wchar_t* name : {L"ADDENTRY", L"ADDCHANGE"})
    {
        vdbsSetCurrentCommand(L"BEFORE");
        Counter counter;
        counter.watched = commandRecordId(db);
        db->addReactor(&counter);
        EXPECT_EQ(vdhost::runCommand(name), RTNORM) << name;
        db->removeReactor(&counter);
        EXPECT_EQ(commandRecordText(db), name);
        EXPECT_EQ(counter.modified, 1) << name;
    }
}

TEST_F(VdBsCommandWatcherTest, ChangesOfANestedCommandGoToTheOuterCommand)
{
    add(L"OUTER", &outer);
    add(L"INNER", &changeObjects);
    EXPECT_EQ(vdhost::runCommand(L"OUTER"), RTNORM);
    EXPECT_EQ(commandRecordText(db), L"OUTER");
    EXPECT_EQ(g_seen.levels, (std::vector<int>{2, 1}));
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(doc), 0);
}

TEST_F(VdBsCommandWatcherTest, UndoRedoAndOpenCommandsAreNotWatched)
{
    for (const wchar_t* name : {L"OPEN", L"EditUndo", L"EDITREDO"})
    {
        g_seen = Seen();
        add(name, &changeObjects);
        vdbsSetCurrentCommand(L"BEFORE");
        EXPECT_EQ(vdhost::runCommand(name), RTNORM) << name;
        EXPECT_EQ(g_seen.levels, std::vector<int>{0}) << name;
        EXPECT_EQ(commandRecordText(db), L"BEFORE") << name;
    }
    // Inside a lock bracket the bracket's name is the one written.
    g_seen = Seen();
    VdBsCommandWatcherReactor::beginLockDocument(L"BRACKET", doc);
    EXPECT_EQ(vdhost::runCommand(L"EditUndo"), RTNORM);
    EXPECT_EQ(g_seen.levels, std::vector<int>{1});
    EXPECT_EQ(commandRecordText(db), L"BRACKET");
    VdBsCommandWatcherReactor::endLockDocument(doc);
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(doc), 0);

    // The host's own undo and redo commands do not count either (the watcher sees each start
    // before the counter does).
    for (const wchar_t* name : {L"U", L"UNDO", L"MREDO"})
    {
        Counter counter;
        counter.command = name;
        acedEditor->addReactor(&counter);
        vdhost::runCommand(name);
        acedEditor->removeReactor(&counter);
        EXPECT_EQ(counter.levels, std::vector<int>{0}) << name;
        EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(doc), 0) << name;
    }
}

TEST_F(VdBsCommandWatcherTest, LockBracketsNestAndCount)
{
    // An end without a begin changes nothing.
    VdBsCommandWatcherReactor::endLockDocument(nullptr);
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(nullptr), 0);

    VdBsCommandWatcherReactor::beginLockDocument(L"FIRST", nullptr);
    VdBsCommandWatcherReactor::beginLockDocument(L"SECOND", doc);
    VdBsCommandWatcherReactor::beginLockDocument(nullptr, nullptr);
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(doc), 3);
    // A command inside the brackets only counts one level deeper; the first bracket's name
    // is the one that waits.
    EXPECT_EQ(vdhost::runCommand(L"CHANGE"), RTNORM);
    EXPECT_EQ(g_seen.levels, std::vector<int>{4});
    EXPECT_EQ(commandRecordText(db), L"FIRST");
    for (int expected : {2, 1, 0, 0})
    {
        VdBsCommandWatcherReactor::endLockDocument(doc);
        EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(nullptr), expected);
    }

    // Another document counts apart.
    AcApDocument* other = acDocManager->createDocument(nullptr, nullptr, false);
    VdBsCommandWatcherReactor::beginLockDocument(L"OTHER", other);
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(other), 1);
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(doc), 0);
    VdBsCommandWatcherReactor::endLockDocument(other);
}

TEST_F(VdBsCommandWatcherTest, TheProjectOpeningNameIsNeverWritten)
{
    vdbsSetCurrentCommand(L"BEFORE");
    VdBsCommandWatcherReactor::beginLockDocument(L"Открытие проекта", nullptr);
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(nullptr), 1);
    changeObjects();
    EXPECT_EQ(commandRecordText(db), L"BEFORE");
    VdBsCommandWatcherReactor::endLockDocument(nullptr);
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(nullptr), 0);

    vdbsSetCurrentCommand(L"ОТКРЫТИЕ ПРОЕКТА");
    EXPECT_EQ(commandRecordText(db), L"BEFORE");
    vdbsSetCurrentCommand(L"Открытие");
    EXPECT_EQ(commandRecordText(db), L"Открытие");
}

TEST_F(VdBsCommandWatcherTest, VpcloseEndingOutermostResetsUndoControlOnce)
{
    struct Case
    {
        const wchar_t* run;
        int undoStarts;
    };
    const Case cases[] = {
        {L"VPCLOSE", 2},     // UNDO Control None, then UNDO All
        {L"NESTEDVP", 0},    // VPCLOSE inside another command
        {L"VPCANCELLED", 0}, // cancelled: no reset
    };
    add(L"VPCLOSE", &nothing);
    add(L"NESTEDVP", &nestedVpclose);
    add(L"VPCANCELLED", &cancelled);
    for (const Case& c : cases)
    {
        Counter counter;
        counter.command = L"UNDO";
        acedEditor->addReactor(&counter);
        vdhost::runCommand(c.run);
        acedEditor->removeReactor(&counter);
        EXPECT_EQ(counter.starts, c.undoStarts) << c.run;
        EXPECT_TRUE(db->undoRecording()) << c.run;
        EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(doc), 0) << c.run;
    }
}

TEST_F(VdBsCommandWatcherTest, TheCurrentCommandTellsUndoAndRedoApart)
{
    struct Case
    {
        const wchar_t* command;
        int expected;
    };
    const Case cases[] = {{L"EDITUNDO", -1}, {L"EditRedo", 1}, {L"OTHER", 0}};
    vdbsSetCurrentCommand(L"PRESET");
    for (const Case& c : cases)
    {
        g_seen = Seen();
        add(c.command, &askCurrent);
        EXPECT_EQ(vdhost::runCommand(c.command), RTNORM);
        EXPECT_EQ(g_seen.current, c.expected) << c.command;
        EXPECT_STREQ(g_seen.currentName, L"PRESET") << c.command;
    }
    CString name;
    EXPECT_EQ(vdbsGetCurrentCommand(name), 0); // no command runs
    EXPECT_STREQ(name, L"PRESET");

    // A drawing without the record: 0, the string untouched, whatever runs.
    AcApDocument* bare = acDocManager->createDocument();
    ASSERT_EQ(acDocManager->curDocument(), bare);
    g_seen = Seen();
    g_seen.currentName = L"KEEP";
    EXPECT_EQ(vdhost::runCommand(L"EDITUNDO"), RTNORM);
    EXPECT_EQ(g_seen.current, 0);
    EXPECT_STREQ(g_seen.currentName, L"KEEP");
}
} // namespace
} // namespace vdBsCommandWatcherTest
