// The command stack and the command runner: registration and lookup, commands run by name
// between their editor events with a document lock and an undo group, cancel and failure,
// the host's own commands (UNDO, U, REDO, REGEN) through acedCommand and queued strings.

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/DbUndo.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEditor.h"
#include "ed/AcEditorReactor.h"
#include "ed/EdCommandRunner.h"
#include "ed/EdDocumentState.h"
#include "ed/EdInput.h"
#include "ed/EdInputQueue.h"
#include "ed/acedCommand.h"
#include "ed/acedSysVar.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace edCommandTest
{
namespace
{
// Registers small command functions in the command stack, runs them by name, through acedCommand
// or from queued strings, and checks the answer, the editor events and the undo state. A command
// function takes and returns nothing, so it reports through the global g_seen, while reactors
// added to acedEditor collect the events. The fixture gives its tests a fresh document, a reset
// g_seen and a listening reactor, and takes the reactor and the command groups away afterwards,
// because the editor and the stack outlive a test.
class CommandEvents : public AcEditorReactor
{
public:
    // One entry for an event, its word and the command's name joined by a space, in order of
    // arrival. Tests clear it just before the run they look at.
    std::vector<std::wstring> events;
    void unknownCommand(const ACHAR* name) override { events.push_back(std::wstring(L"unknown ") + name); }
    void commandWillStart(const ACHAR* name) override { events.push_back(std::wstring(L"start ") + name); }
    void commandEnded(const ACHAR* name) override { events.push_back(std::wstring(L"end ") + name); }
    void commandCancelled(const ACHAR* name) override { events.push_back(std::wstring(L"cancel ") + name); }
    void commandFailed(const ACHAR* name) override { events.push_back(std::wstring(L"fail ") + name); }
};

void nothing() {}

// What a command saw while it ran.
struct Seen
{
    // Taken inside the command, because the running list, the lock and CMDNAMES are back to their
    // idle state once runCommand returns.
    std::vector<std::wstring> running;
    // Starts at a value other than the expected kWrite, so a command that never ran cannot pass
    // for one that held the lock.
    AcAp::DocLockMode lock = AcAp::kNone;
    std::wstring cmdnames;
    std::wstring forDocument;
    // The record of the latest makeRecord run. The next run overwrites it, so a test copies the id
    // before it runs the command again.
    AcDbObjectId made;
    // Raised by makeRecord, cancelled, twoPoints and outer, but not by throws, inner or nothing.
    int calls = 0;
};
Seen g_seen;

// CMDNAMES as a string, or a text no command name equals when the variable cannot be read.
std::wstring cmdnames()
{
    resbuf rb{};
    if (acedGetVar(L"CMDNAMES", &rb) != RTNORM)
        return L"<error>";
    // The string belongs to the caller, so it is copied before the buffer is released.
    std::wstring text = rb.resval.rstring;
    acutDelString(rb.resval.rstring);
    return text;
}

// Adds an xrecord to the named objects dictionary and notes what it sees.
void makeRecord()
{
    AcApDocument* doc = acDocManager->curDocument();
    ++g_seen.calls;
    g_seen.running = vdhost::runningCommands(doc);
    g_seen.lock = doc->lockMode();
    g_seen.cmdnames = cmdnames();
    ACHAR* name = nullptr;
    // With no command running the answer is eOk and a null name, so the status alone does not say
    // that there is a string to copy and release.
    if (acedGetCommandForDocument(doc, name) == Acad::eOk && name != nullptr)
    {
        g_seen.forDocument = name;
        acutDelBuffer(name);
    }
    AcDbDictionary* nod = nullptr;
    // A fatal assertion leaves only makeRecord: the command runner and the test that called it go
    // on, and g_seen.made keeps its earlier value.
    ASSERT_EQ(doc->database()->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbXrecord();
    // The count was raised above, so successive runs use REC1, REC2 and so on. With one fixed key
    // a second run would replace the first record, and the undo tests need both.
    const std::wstring key = L"REC" + std::to_wstring(g_seen.calls);
    ASSERT_EQ(nod->setAt(key.c_str(), record, g_seen.made), Acad::eOk);
    // After setAt the database owns the record, so it is closed and not deleted. The dictionary
    // must be closed too, or the next run could not open it for write.
    record->close();
    nod->close();
}

// Ends the way a command does whose input was cancelled. The function has no return value, so this
// note is what makes the runner answer RTCAN and send the cancel event.
void cancelled()
{
    ++g_seen.calls;
    vdhost::noteInputCancelled(); // what an input function does when it answers RTCAN
}

// Asks for two points as a command would; the second answer decides how it ends.
void twoPoints()
{
    ads_point p;
    ++g_seen.calls;
    if (acedGetPoint(nullptr, L"\nFirst point: ", p) != RTNORM)
        return;
    // The answer is not looked at here. With one queued point this prompt runs dry and the command
    // still ends cancelled, because the input function has noted the cancel itself.
    acedGetPoint(p, L"\nSecond point: ", p);
}

// Leaves the command by an exception, which the runner has to turn into RTERROR and a fail event.
// It does not count itself in g_seen.calls.
void throws()
{
    throw std::runtime_error("broken");
}

// Runs a nested command through acedCommand.
void outer()
{
    ++g_seen.calls;
    EXPECT_EQ(acedCommand(RTSTR, L"_INNER", RTNONE), RTNORM);
}

// Run from outer, so CMDNAMES is read while two commands are active.
void inner()
{
    g_seen.cmdnames = cmdnames();
}

// Holds one new document and one listening reactor for a test. Commands go into the groups TESTS
// and LATER, which the teardown removes.
class EdCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Documents left by an earlier test go first, so the one made next is the current document
        // that commands work in.
        acDocManager->closeAll();
        doc = acDocManager->createDocument();
        g_seen = Seen();
        acedEditor->addReactor(&events);
    }
    void TearDown() override
    {
        // The editor holds the address of a member of this fixture, so the reactor must be taken
        // out before the fixture is destroyed.
        acedEditor->removeReactor(&events);
        // The results are ignored: a group that the test never made answers eKeyNotFound, which is
        // no failure here.
        acedRegCmds->removeGroup(L"TESTS");
        acedRegCmds->removeGroup(L"LATER");
        acDocManager->closeAll();
    }
    AcApDocument* doc = nullptr;
    CommandEvents events;
};

// Works on the stack alone, without the fixture or a document, and so removes its groups itself. A
// group left behind would make later registrations of the same names fail as duplicates.
TEST(EdCommandStackTest, CommandsAreFoundByGlobalOrLocalNameInTheMostRecentGroupFirst)
{
    AcEdCommandStack* stack = acedRegCmds;
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack, AcEdCommandStack::cast(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS")));

    AcEdCommand* made = nullptr;
    // The returned pointer serves as the command's identity: the lookups below must give this very
    // object, not merely one with the same name.
    ASSERT_EQ(stack->addCommand(L"TESTS", L"Profile", L"Профиль", ACRX_CMD_USEPICKSET, &nothing, nullptr, -1,
                                nullptr, &made),
              Acad::eOk);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(stack->lookupGlobalCmd(L"PROFILE"), made);
    EXPECT_EQ(stack->lookupLocalCmd(L"пРОФИЛЬ"), made); // Cyrillic case folding
    EXPECT_EQ(stack->lookupLocalCmd(L"PROFILE"), nullptr);
    // lookupCmd accepts the local name here, and the group is matched without regard to case as
    // well.
    EXPECT_EQ(stack->lookupCmd(L"профиль", false, L"tests"), made);
    EXPECT_EQ(stack->lookupGlobalCmd(L"PROFILE", L"OTHER"), nullptr);
    EXPECT_EQ(made->commandFlags(), ACRX_CMD_USEPICKSET);
    EXPECT_STREQ(made->groupName(), L"TESTS");

    struct Refused
    {
        const ACHAR* group;
        const ACHAR* global;
        const ACHAR* local;
        AcRxFunctionPtr function;
        Acad::ErrorStatus status;
    };
    // The first two rows repeat a global and a local name inside the group, in other letter case
    // where it matters. The rest each spoil one argument: an empty or null group, a leading '_' or
    // '.', which are prefixes typed before a name, a space, which separates words on a command
    // line, a missing local name or a missing function.
    const Refused refused[] = {
        {L"TESTS", L"PROFILE", L"OTHER", &nothing, Acad::eDuplicateKey},
        {L"tests", L"OTHER", L"профиль", &nothing, Acad::eDuplicateKey},
        {L"", L"A", L"A", &nothing, Acad::eInvalidInput},
        {nullptr, L"A", L"A", &nothing, Acad::eInvalidInput},
        {L"TESTS", L"_A", L"A", &nothing, Acad::eInvalidInput},
        {L"TESTS", L"A", L".A", &nothing, Acad::eInvalidInput},
        {L"TESTS", L"A B", L"A", &nothing, Acad::eInvalidInput},
        {L"TESTS", L"A", nullptr, &nothing, Acad::eInvalidInput},
        {L"TESTS", L"A", L"A", nullptr, Acad::eInvalidInput},
    };
    // The message shows the first character of the global name only: the range from global to
    // global + 1 is one character long.
    for (const Refused& r : refused)
        EXPECT_EQ(stack->addCommand(r.group, r.global, r.local, 0, r.function), r.status)
            << (r.global != nullptr ? std::string(r.global, r.global + 1) : "");

    // A later group hides an earlier group's command of the same name.
    AcEdCommand* later = nullptr;
    ASSERT_EQ(stack->addCommand(L"LATER", L"PROFILE", L"PROFILE2", 0, &nothing, nullptr, -1, nullptr, &later),
              Acad::eOk);
    // The two commands share a global name but sit in different groups, so the second registration
    // is no duplicate. Removing the later group brings the earlier command back into view.
    EXPECT_EQ(stack->lookupGlobalCmd(L"PROFILE"), later);
    EXPECT_EQ(stack->groupNames().front(), L"LATER");
    EXPECT_EQ(stack->removeGroup(L"later"), Acad::eOk);
    EXPECT_EQ(stack->lookupGlobalCmd(L"PROFILE"), made);
    EXPECT_EQ(stack->removeGroup(L"LATER"), Acad::eKeyNotFound);

    EXPECT_EQ(stack->removeCmd(L"TESTS", L"profile"), Acad::eOk);
    EXPECT_EQ(stack->lookupGlobalCmd(L"PROFILE"), nullptr);
    EXPECT_EQ(stack->removeCmd(L"TESTS", L"profile"), Acad::eKeyNotFound);
    // The group outlives its last command: it is empty by now and its removal still answers eOk.
    EXPECT_EQ(stack->removeGroup(L"TESTS"), Acad::eOk);
}

TEST_F(EdCommandTest, ARegisteredCommandRunsByNameBetweenItsEventsLockedAndAsOneUndoGroup)
{
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"MAKEREC", L"ЗАПИСЬ", ACRX_CMD_MODAL, &makeRecord),
              Acad::eOk);
    AcDbDatabase* db = doc->database();
    // The count is compared with this starting value, so the test does not depend on how many
    // groups a new document already has.
    const Adesk::Int32 groups = vdhost::undoGroupCount(db);

    EXPECT_EQ(vdhost::runCommand(L"запись"), RTNORM); // local name
    // The events carry the global name, although the command was started by its local name in
    // lower case.
    EXPECT_EQ(events.events, (std::vector<std::wstring>{L"start MAKEREC", L"end MAKEREC"}));
    EXPECT_EQ(g_seen.running, std::vector<std::wstring>{L"MAKEREC"});
    EXPECT_EQ(g_seen.lock, AcAp::kWrite);
    EXPECT_EQ(g_seen.cmdnames, L"MAKEREC");
    EXPECT_EQ(g_seen.forDocument, L"MAKEREC");
    EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
    EXPECT_TRUE(doc->isQuiescent());
    EXPECT_EQ(cmdnames(), L"");
    // Starts as a non-null value that is never dereferenced, so the check for null proves that the
    // call wrote the result and did not just leave it alone.
    ACHAR* none = reinterpret_cast<ACHAR*>(1);
    EXPECT_EQ(acedGetCommandForDocument(doc, none), Acad::eOk);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(vdhost::undoGroupCount(db), groups + 1);

    // U takes the command's work back.
    const AcDbObjectId made = g_seen.made;
    ASSERT_FALSE(made.isErased());
    events.events.clear();
    EXPECT_EQ(vdhost::runCommand(L"_U"), RTNORM);
    // Undoing the addition leaves the id valid and marks its object erased, which is why REDO can
    // bring the same id back two lines below.
    EXPECT_TRUE(made.isErased());
    EXPECT_EQ(events.events, (std::vector<std::wstring>{L"start U", L"end U"}));
    EXPECT_EQ(vdhost::runCommand(L"REDO"), RTNORM);
    EXPECT_FALSE(made.isErased());

    // Global name with '_', a '.' prefix, and a nested command through acedCommand.
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"OUTER", L"OUTER", 0, &outer), Acad::eOk);
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"INNER", L"INNER", 0, &inner), Acad::eOk);
    events.events.clear();
    EXPECT_EQ(vdhost::runCommand(L"._OUTER"), RTNORM);
    // The nested command's events fall between the start and the end of the outer one, so the
    // outer command is still running when the inner one ends.
    EXPECT_EQ(events.events,
              (std::vector<std::wstring>{L"start OUTER", L"start INNER", L"end INNER", L"end OUTER"}));
    // Nested names are joined by an apostrophe, the outermost first.
    EXPECT_EQ(g_seen.cmdnames, L"OUTER'INNER");
}

TEST_F(EdCommandTest, CancelledFailedUnknownAndForbiddenCommandsEndWithTheirEventAndCode)
{
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"CANCELS", L"CANCELS", 0, &cancelled), Acad::eOk);
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"THROWS", L"THROWS", 0, &throws), Acad::eOk);
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"PAPERONLY", L"PAPERONLY", ACRX_CMD_NOTILEMODE, &makeRecord),
              Acad::eOk);
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"HIDDEN", L"HIDDEN", ACRX_CMD_UNDEFINED, &makeRecord),
              Acad::eOk);

    struct Case
    {
        const ACHAR* name;
        int code;
        std::vector<std::wstring> events;
    };
    // A command that is found sends its start and then one ending, even when it is refused before
    // its function runs, as PAPERONLY is. A name that is not found, or belongs to an undefined
    // command, sends the unknown event alone.
    const Case cases[] = {
        {L"CANCELS", RTCAN, {L"start CANCELS", L"cancel CANCELS"}},
        {L"THROWS", RTERROR, {L"start THROWS", L"fail THROWS"}},
        {L"PAPERONLY", RTERROR, {L"start PAPERONLY", L"fail PAPERONLY"}}, // model space (TILEMODE 1)
        {L"NOSUCH", RTERROR, {L"unknown NOSUCH"}},
        {L"HIDDEN", RTERROR, {L"unknown HIDDEN"}},
    };
    for (const Case& c : cases)
    {
        events.events.clear();
        // The number in the message is the length of the name: 7 for CANCELS, 9 for PAPERONLY, 6
        // for the others.
        EXPECT_EQ(vdhost::runCommand(c.name), c.code) << std::wstring(c.name).size();
        EXPECT_EQ(events.events, c.events);
        // The rows share one document, so the lock and the running state must be given back on
        // every ending, the exception included. Otherwise one row would spoil the next.
        EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
        EXPECT_TRUE(doc->isQuiescent());
    }
    // The count covers makeRecord as well, so 1 shows that neither PAPERONLY nor HIDDEN reached
    // its function. THROWS did run but does not count itself.
    EXPECT_EQ(g_seen.calls, 1); // only CANCELS ran its function

    // An undefined command answers to its name with '.'.
    EXPECT_EQ(vdhost::runCommand(L".HIDDEN"), RTNORM);
    EXPECT_EQ(g_seen.calls, 2);

    // A command that cannot get its lock fails without running.
    ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kRead), Acad::eOk);
    events.events.clear();
    // The read lock held by the test keeps the command from its write lock. The refusal comes
    // after the start event and before the function, so the call count stays at 2.
    EXPECT_EQ(vdhost::runCommand(L".HIDDEN"), RTERROR);
    EXPECT_EQ(events.events, (std::vector<std::wstring>{L"start HIDDEN", L"fail HIDDEN"}));
    EXPECT_EQ(g_seen.calls, 2);
    EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);

    // No document: nothing runs.
    acDocManager->closeAll();
    events.events.clear();
    // Without a document not even a start or an unknown event is sent.
    EXPECT_EQ(vdhost::runCommand(L".HIDDEN"), RTERROR);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(EdCommandTest, UndoOptionsThroughAcedCommand)
{
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"MAKEREC", L"MAKEREC", 0, &makeRecord), Acad::eOk);
    AcDbDatabase* db = doc->database();
    const Adesk::Int32 base = vdhost::undoGroupCount(db);

    // Begin/End make the commands between them one group.
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_BE", RTNONE), RTNORM);
    EXPECT_EQ(vdhost::runCommand(L"MAKEREC"), RTNORM);
    const AcDbObjectId first = g_seen.made;
    EXPECT_EQ(vdhost::runCommand(L"MAKEREC"), RTNORM);
    const AcDbObjectId second = g_seen.made;
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_E", RTNONE), RTNORM);
    // Two commands ran and the count rose by one. The UNDO calls that opened and closed the group
    // add none of their own.
    EXPECT_EQ(vdhost::undoGroupCount(db), base + 1);

    // Mark, two more groups, Back to the mark.
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_M", RTNONE), RTNORM);
    EXPECT_EQ(vdhost::runCommand(L"MAKEREC"), RTNORM);
    const AcDbObjectId third = g_seen.made;
    EXPECT_EQ(vdhost::runCommand(L"MAKEREC"), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_B", RTNONE), RTNORM);
    // Back undoes both groups made since the mark and stops there, so the second record, made
    // before the mark, stays.
    EXPECT_TRUE(third.isErased());
    EXPECT_FALSE(second.isErased());
    EXPECT_EQ(vdhost::undoGroupCount(db), base + 1);

    // A number of groups (as a short or a string).
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSHORT, 1, RTNONE), RTNORM);
    // One group was asked for and both records go, because Begin and End had joined them.
    EXPECT_TRUE(first.isErased());
    EXPECT_TRUE(second.isErased());

    // Control None switches recording off, All on again.
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_C", RTSTR, L"_N", RTNONE), RTNORM);
    EXPECT_FALSE(db->undoRecording());
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_C", RTSTR, L"_A", RTNONE), RTNORM);
    EXPECT_TRUE(db->undoRecording());

    // Refused options and commands.
    events.events.clear();
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_X", RTNONE), RTERROR);
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTNONE), RTCAN); // nobody answers its prompt
    EXPECT_EQ(acedCommand(RTSTR, L"_-NOSUCHCOMMAND", RTSTR, L"_A", RTNONE), RTERROR);
    // Refused before it starts: the expected events below hold nothing for MAKEREC.
    EXPECT_EQ(acedCommand(RTSTR, L"MAKEREC", RTSTR, L"", RTNONE), RTERROR); // it cannot be typed into
    EXPECT_EQ(acedCommand(RTNONE), RTNORM);
    // The unknown event repeats the name as it was typed, prefix included. The empty acedCommand
    // call succeeds without any event.
    EXPECT_EQ(events.events, (std::vector<std::wstring>{L"start UNDO", L"fail UNDO", L"start UNDO",
                                                        L"cancel UNDO", L"unknown _-NOSUCHCOMMAND"}));

    // REGEN is counted; acedCmd takes the same arguments as a chain.
    resbuf* chain = acutBuildList(RTSTR, L"_.REGEN", RTSTR, L"REGENALL", 0);
    // One chain holds two commands, so the count below is 2. The chain stays the caller's and is
    // released here.
    EXPECT_EQ(acedCmd(chain), RTNORM);
    acutRelRb(chain);
    EXPECT_EQ(vdhost::regenCount(doc), 2u);
}

// Control None discards what could be undone or redone: with recording on again, U reaches
// nothing done before it.
TEST_F(EdCommandTest, UndoControlNoneDiscardsTheHistory)
{
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"MAKEREC", L"MAKEREC", 0, &makeRecord), Acad::eOk);
    AcDbDatabase* db = doc->database();
    EXPECT_EQ(vdhost::runCommand(L"MAKEREC"), RTNORM);
    const AcDbObjectId kept = g_seen.made;
    EXPECT_EQ(vdhost::runCommand(L"MAKEREC"), RTNORM);
    const AcDbObjectId undone = g_seen.made;
    EXPECT_EQ(vdhost::runCommand(L"_U"), RTNORM);
    ASSERT_TRUE(undone.isErased());
    // One record can now be undone and the other redone, so the zeros below show that both
    // histories are discarded.
    ASSERT_GT(vdhost::undoGroupCount(db), 0);
    ASSERT_GT(vdhost::redoGroupCount(db), 0);

    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_C", RTSTR, L"_N", RTNONE), RTNORM);
    EXPECT_EQ(vdhost::undoGroupCount(db), 0);
    EXPECT_EQ(vdhost::redoGroupCount(db), 0);
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_A", RTNONE), RTNORM); // recording off: Control at once
    ASSERT_TRUE(db->undoRecording());
    // U and REDO answer RTNORM even with nothing to work on, so the proof lies in the records: the
    // kept one stays and the undone one stays erased.
    EXPECT_EQ(vdhost::runCommand(L"_U"), RTNORM);
    EXPECT_FALSE(kept.isErased());
    EXPECT_EQ(vdhost::runCommand(L"REDO"), RTNORM);
    EXPECT_TRUE(undone.isErased());

    // Inside a group (UNDO BEgin), the group goes too, and what follows Control All records anew.
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_BE", RTNONE), RTNORM);
    EXPECT_EQ(vdhost::runCommand(L"MAKEREC"), RTNORM);
    const AcDbObjectId inGroup = g_seen.made;
    // Sent while the group opened by Begin has not been ended, and with a record already made
    // inside it.
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_C", RTSTR, L"_N", RTNONE), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_A", RTNONE), RTNORM);
    EXPECT_EQ(vdhost::runCommand(L"MAKEREC"), RTNORM);
    const AcDbObjectId afterwards = g_seen.made;
    // End is still accepted, although the group that Begin opened was discarded in between.
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_E", RTNONE), RTNORM);
    EXPECT_EQ(vdhost::runCommand(L"_U"), RTNORM);
    EXPECT_TRUE(afterwards.isErased());
    // A single U takes back the record made after recording resumed and cannot reach the one made
    // before Control None.
    EXPECT_FALSE(inGroup.isErased());
    EXPECT_FALSE(kept.isErased());
}

TEST_F(EdCommandTest, ACommandWhoseInputIsCancelledEndsCancelled)
{
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"TWOPOINTS", L"ДВЕТОЧКИ", 0, &twoPoints), Acad::eOk);
    // The queue is one object shared by all tests, so it is emptied before each row and at the
    // end. A leftover point would answer a later prompt.
    vdhost::EdInputQueue& queue = vdhost::EdInputQueue::instance();
    struct Case
    {
        const char* what;
        int answers; // points given before the queue runs dry
        int code;
        const ACHAR* last;
    };
    // With no point the function returns after its first prompt, with one point it gets as far as
    // the second. Both end cancelled, and the end event comes only when both prompts are answered.
    const Case cases[] = {
        {"both points", 2, RTNORM, L"end TWOPOINTS"},
        {"one point, then nothing", 1, RTCAN, L"cancel TWOPOINTS"},
        {"nothing", 0, RTCAN, L"cancel TWOPOINTS"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        queue.clear();
        // Queues (0, 0) and then (1, 2), as far as the row's count allows.
        for (int i = 0; i < c.answers; ++i)
            queue.pushPoint(i, 2.0 * i);
        events.events.clear();
        EXPECT_EQ(vdhost::runCommand(L"дветочки"), c.code);
        EXPECT_EQ(events.events, (std::vector<std::wstring>{L"start TWOPOINTS", c.last}));
    }
    queue.clear();
}

// Sends the string the base module sends after VPCLOSE and records the undo state each time
// UNDO ends.
class VpcloseWatcher : public AcEditorReactor
{
public:
    std::vector<std::wstring> events;
    // One entry for each UNDO that ends, read during its end event: off after Control None, on
    // after Control All.
    std::vector<bool> recording;
    void commandWillStart(const ACHAR* name) override { events.push_back(std::wstring(L"start ") + name); }
    void commandEnded(const ACHAR* name) override
    {
        events.push_back(std::wstring(L"end ") + name);
        // Queued while the end event is still being sent. The string holds two UNDO commands, and
        // its last space ends the final answer as Enter would.
        if (std::wstring(name) == L"VPCLOSE")
            acDocManager->sendStringToExecute(acDocManager->curDocument(), L"_UNDO _C _N _UNDO _A ", true,
                                              false, false);
        if (std::wstring(name) == L"UNDO")
            recording.push_back(acDocManager->curDocument()->database()->undoRecording());
    }
};

TEST_F(EdCommandTest, StringsQueuedDuringACommandRunWhenItIsOver)
{
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"VPCLOSE", L"VPCLOSE", 0, &nothing), Acad::eOk);
    VpcloseWatcher watcher;
    // The watcher is a local object, so it must be removed from the editor before the test
    // returns.
    acedEditor->addReactor(&watcher);
    EXPECT_EQ(vdhost::runCommand(L"VPCLOSE"), RTNORM);
    acedEditor->removeReactor(&watcher);
    // No call to run pending strings was needed: runCommand worked the queue off before it
    // returned, but only after VPCLOSE had ended.
    EXPECT_EQ(watcher.events, (std::vector<std::wstring>{L"start VPCLOSE", L"end VPCLOSE", L"start UNDO",
                                                         L"end UNDO", L"start UNDO", L"end UNDO"}));
    EXPECT_EQ(watcher.recording, (std::vector<bool>{false, true}));
    EXPECT_TRUE(doc->state().pendingStrings.empty());

    // Queued outside a command: run at the host's next quiet point.
    ASSERT_EQ(acDocManager->sendStringToExecute(nullptr, L"_REGEN\n_REGEN"), Acad::eOk);
    // With no command running the string just waits, so nothing has been regenerated yet.
    EXPECT_EQ(vdhost::regenCount(doc), 0u);
    EXPECT_EQ(vdhost::runPendingCommands(), RTNORM);
    // The null document stood for the current one, and the second REGEN ran although no newline
    // follows it.
    EXPECT_EQ(vdhost::regenCount(doc), 2u);

    // A failing line drops the rest of the queue.
    ASSERT_EQ(acDocManager->sendStringToExecute(doc, L"NOSUCH"), Acad::eOk);
    ASSERT_EQ(acDocManager->sendStringToExecute(doc, L"REGEN"), Acad::eOk);
    EXPECT_EQ(vdhost::runPendingCommands(doc), RTERROR);
    // The count has not moved: the REGEN queued as a string of its own was dropped along with the
    // failing line.
    EXPECT_EQ(vdhost::regenCount(doc), 2u);
    EXPECT_TRUE(doc->state().pendingStrings.empty());
}
// Closes the document when the named command starts or ends.
class DocumentCloser : public AcEditorReactor
{
public:
    AcApDocument* target = nullptr;
    std::wstring onStart;
    std::wstring onEnd;
    // What closeDocument answered, in order, so a test can tell a refused close from one that was
    // never tried.
    std::vector<Acad::ErrorStatus> statuses;
    void commandWillStart(const ACHAR* name) override
    {
        if (onStart == name)
            statuses.push_back(acDocManager->closeDocument(target));
    }
    void commandEnded(const ACHAR* name) override
    {
        // The document is looked up before it is closed, because target keeps its address after
        // the close and a further end event must not use it.
        if (onEnd == name && acDocManager->holds(target))
            statuses.push_back(acDocManager->closeDocument(target));
    }
};

TEST_F(EdCommandTest, AReactorMayCloseTheDocumentWhenItsCommandIsOver)
{
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"CLOSEME", L"CLOSEME", 0, &nothing), Acad::eOk);
    DocumentCloser closer;
    closer.onEnd = L"CLOSEME";
    acedEditor->addReactor(&closer);
    struct Case
    {
        const char* how;
        // A plain function pointer, so the lambdas in the table capture nothing and get the
        // document as their argument.
        int (*run)(AcApDocument* doc);
        int code;
    };
    const Case cases[] = {
        {"by name", [](AcApDocument*) { return vdhost::runCommand(L"CLOSEME"); }, RTNORM},
        // The rest of the line has no document left to run in.
        {"on a command line", [](AcApDocument* d) { return vdhost::runCommandLine(d, L"CLOSEME REGEN"); },
         RTERROR},
        {"from the queue",
         [](AcApDocument* d)
         {
             // Two separate strings, the second of which loses its document. The queue answers
             // RTNORM for that, where the command line above answers RTERROR.
             acDocManager->sendStringToExecute(d, L"CLOSEME");
             acDocManager->sendStringToExecute(d, L"REGEN");
             return vdhost::runPendingCommands(d);
         },
         RTNORM},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Every row closes its document, so each gets a new one. The fixture's own document stays
        // open.
        AcApDocument* target = acDocManager->createDocument(nullptr, L"closing.vdw", true);
        closer.target = target;
        closer.statuses.clear();
        events.events.clear();
        EXPECT_EQ(c.run(target), c.code);
        EXPECT_EQ(closer.statuses, (std::vector<Acad::ErrorStatus>{Acad::eOk}));
        // The pointer may no longer be used to reach a document here; it is only handed to holds
        // as an address to look for.
        EXPECT_FALSE(acDocManager->holds(target));
        // No event of REGEN appears, so in the last two rows the remaining command did not even
        // start.
        EXPECT_EQ(events.events, (std::vector<std::wstring>{L"start CLOSEME", L"end CLOSEME"}));
    }
    acedEditor->removeReactor(&closer);
}

TEST_F(EdCommandTest, ADocumentCannotBeClosedUnderACommandThatIsStarting)
{
    ASSERT_EQ(acedRegCmds->addCommand(L"TESTS", L"STAY", L"STAY", 0, &nothing), Acad::eOk);
    DocumentCloser closer;
    closer.target = doc;
    closer.onStart = L"STAY";
    acedEditor->addReactor(&closer);
    EXPECT_EQ(vdhost::runCommand(L"STAY"), RTNORM);
    acedEditor->removeReactor(&closer);
    // The close was tried once and refused with a lock conflict. The command was not disturbed by
    // it and went on to its normal end.
    EXPECT_EQ(closer.statuses, (std::vector<Acad::ErrorStatus>{Acad::eLockConflict}));
    EXPECT_TRUE(acDocManager->holds(doc));
    EXPECT_EQ(events.events, (std::vector<std::wstring>{L"start STAY", L"end STAY"}));
}
} // namespace
} // namespace edCommandTest
