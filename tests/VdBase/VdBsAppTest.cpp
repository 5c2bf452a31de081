// The application-object framework driven directly: message dispatch, dependency loading and
// release through the host's linker, command groups, module names and undo recording around
// a drawing load.

#include "VdBsApp.h"
#include "VdBsCmd.h"
#include "VdBsCommandWatcherReactor.h"

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vdBsAppTest
{
namespace
{
// The file name the linker works with for the one real dependency. SetUp enters it in g_mapModules
// under VdMathematics, and the tests ask the linker about the same string, so the framework and
// the checks talk about one module.
const wchar_t* const kMathematics = L"VdMathematics10.arx";

// Body of the probe commands; the tests look commands up and never run them.
void nothing() {}

// A command group that registers one command in its own group.
class ProbeCmd : public VdBsCmd
{
public:
    explicit ProbeCmd(const CString& group) : VdBsCmd(group) {}
    // No group and no flags are given here, so both come from VdBsCmd. The command group test
    // expects the flags to end up as ACRX_CMD_USEPICKSET.
    void RegisterCommands() override { AddCommand(L"VDBSPROBE", L"VDBSPROBE", &nothing); }
};

// An application object that notes every hook it sees and answers what the test sets.
class ProbeApp : public VdBsApp
{
public:
    // Hooks append in call order, so comparing the whole vector proves the order and also that no
    // other recorded hook ran.
    std::vector<std::wstring> calls;
    AcRx::AppRetCode answer = AcRx::kRetOK; // of every message handler
    std::vector<std::wstring> dependencies;
    std::wstring name = L"VdBsProbe";
    bool arx = true;
    bool version = true;
    // Optional action run inside the load-drawing handler. It has to be tested before the call,
    // because calling an empty std::function throws.
    std::function<void()> onLoadDwg;
    // Kept as a bare address: the test passes a pointer to an int, so it may be compared but not
    // dereferenced.
    void* dialogPacket = nullptr;

    AcRx::AppRetCode note(const wchar_t* handler)
    {
        calls.emplace_back(handler);
        return answer;
    }
    AcRx::AppRetCode OnkInitAppMsg() override { return note(L"init"); }
    AcRx::AppRetCode OnkUnloadAppMsg() override { return note(L"unload"); }
    AcRx::AppRetCode OnkNullMsg() override { return note(L"null"); }
    AcRx::AppRetCode OnkLoadDwgMsg() override
    {
        if (onLoadDwg)
            onLoadDwg();
        return note(L"loadDwg");
    }
    AcRx::AppRetCode OnkUnloadDwgMsg() override { return note(L"unloadDwg"); }
    AcRx::AppRetCode OnkInvkSubrMsg() override { return note(L"invkSubr"); }
    AcRx::AppRetCode OnkCfgMsg() override { return note(L"cfg"); }
    AcRx::AppRetCode OnkEndMsg() override { return note(L"end"); }
    AcRx::AppRetCode OnkQuitMsg() override { return note(L"quit"); }
    AcRx::AppRetCode OnkSaveMsg() override { return note(L"save"); }
    AcRx::AppRetCode OnkDependencyMsg() override { return note(L"dependency"); }
    AcRx::AppRetCode OnkNoDependencyMsg() override { return note(L"noDependency"); }
    AcRx::AppRetCode OnkOleUnloadAppMsg() override { return note(L"oleUnloadApp"); }
    AcRx::AppRetCode OnkPreQuitMsg() override { return note(L"preQuit"); }
    AcRx::AppRetCode OnkInitDialogMsg(CAdUiTabExtensionManager* manager) override
    {
        dialogPacket = manager;
        return note(L"initDialog");
    }
    AcRx::AppRetCode OnkEndDialogMsg() override { return note(L"endDialog"); }
    AcRx::AppRetCode OnkSuspendMsg() override { return note(L"suspend"); }

    const wchar_t* GetModuleName() const override { return name.c_str(); }
    // Rebuilds the list from dependencies on each call and returns a pointer to a member. The
    // caller must not delete it, and a later call refills the same array.
    CStringArray* GetModuleDependencies() const override
    {
        m_list.RemoveAll();
        for (const std::wstring& dependency : dependencies)
            m_list.Add(dependency.c_str());
        return &m_list;
    }
    bool IsModuleARX() const override { return arx; }
    bool AppendVersionToModuleName() const override { return version; }

    void RegisterDatabaseObjects() override { calls.emplace_back(L"registerClasses"); }
    void UnregisterDatabaseObjects() override { calls.emplace_back(L"unregisterClasses"); }
    // Registers a real command, so the tests can check the command stack as well as the call log.
    // The application takes over the new object and deletes it in UnregisterCommandObjects.
    void RegisterCommandObjects() override
    {
        calls.emplace_back(L"registerCommands");
        AddCommandClass(new ProbeCmd(L"VDBSPROBE"));
    }

private:
    // Mutable because the const getter refills it.
    mutable CStringArray m_list;
};

bool probeCommandExists()
{
    return acedRegCmds->lookupGlobalCmd(L"VDBSPROBE", L"VDBSPROBE") != nullptr;
}

// Gives each test a host with no documents and a known entry for the mathematics module. The
// module map, command stack and linker are shared by the whole process, so whatever a test leaves
// there would reach the next one.
class VdBsAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        // The map is static and outlives each test; SetAt replaces an existing entry, so repeating
        // this is harmless.
        VdBsApp::g_mapModules.SetAt(L"VdMathematics", kMathematics);
    }
    void TearDown() override
    {
        // Some tests end on purpose with the probe command registered or the mathematics module
        // loaded, so both are cleared here whatever the outcome.
        acedRegCmds->removeGroup(L"VDBSPROBE");
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};

TEST_F(VdBsAppTest, EachMessageReachesItsHandlerAndItsAnswerComesBackUnchanged)
{
    struct Case
    {
        AcRx::AppMsgCode message;
        const wchar_t* handler;
    };
    // Init, unload and load-drawing are missing from this table because they do more than call one
    // handler; tests of their own cover them.
    const Case cases[] = {
        {AcRx::kNullMsg, L"null"},
        {AcRx::kUnloadDwgMsg, L"unloadDwg"},
        {AcRx::kInvkSubrMsg, L"invkSubr"},
        {AcRx::kCfgMsg, L"cfg"},
        {AcRx::kEndMsg, L"end"},
        {AcRx::kQuitMsg, L"quit"},
        {AcRx::kSaveMsg, L"save"},
        {AcRx::kDependencyMsg, L"dependency"},
        {AcRx::kNoDependencyMsg, L"noDependency"},
        {AcRx::kOleUnloadAppMsg, L"oleUnloadApp"},
        {AcRx::kPreQuitMsg, L"preQuit"},
        {AcRx::kInitDialogMsg, L"initDialog"},
        {AcRx::kEndDialogMsg, L"endDialog"},
        {AcRx::kSuspendMsg, L"suspend"},
    };
    int packet = 0;
    for (const Case& c : cases)
    {
        // A fresh object for each row, so calls holds only what this message caused.
        ProbeApp app;
        // An error answer can be told apart from the kRetOK that unknown codes give, so a handler
        // result that was dropped would show.
        app.answer = AcRx::kRetError;
        EXPECT_EQ(app.acrxEntryPoint(c.message, &packet), AcRx::kRetError) << int(c.message);
        EXPECT_EQ(app.calls, std::vector<std::wstring>{c.handler}) << int(c.message);
        if (c.message == AcRx::kInitDialogMsg)
        {
            EXPECT_EQ(app.dialogPacket, &packet);
        }
    }

    // Codes past the last message call nothing and answer success.
    for (int code : {17, 100, -1})
    {
        ProbeApp app;
        // Were a handler reached by mistake, this error would come back instead of kRetOK.
        app.answer = AcRx::kRetError;
        EXPECT_EQ(app.acrxEntryPoint(static_cast<AcRx::AppMsgCode>(code), &packet), AcRx::kRetOK) << code;
        EXPECT_TRUE(app.calls.empty()) << code;
    }
}

TEST_F(VdBsAppTest, InitLoadsDependenciesFirstAndUnloadGivesBackExactlyWhatItTook)
{
    int packet = 0;
    {
        ProbeApp app;
        app.dependencies = {L"VdMathematics"};
        ASSERT_EQ(app.acrxEntryPoint(AcRx::kInitAppMsg, &packet), AcRx::kRetOK);
        // The packet pointer sent with the init message is kept as the application ID.
        EXPECT_EQ(app.GetAppID(), &packet);
        EXPECT_TRUE(acrxAppIsLoaded(kMathematics));
        EXPECT_EQ(app.calls, (std::vector<std::wstring>{L"init", L"registerCommands", L"registerClasses"}));
        EXPECT_TRUE(probeCommandExists());

        app.calls.clear();
        ASSERT_EQ(app.acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
        // Removal of the commands leaves no entry because ProbeApp does not override that hook;
        // the lookup below checks it instead.
        EXPECT_EQ(app.calls, (std::vector<std::wstring>{L"unload", L"unregisterClasses"}));
        EXPECT_FALSE(probeCommandExists());
        // The one load count taken at init is given back: the module leaves.
        EXPECT_FALSE(acrxAppIsLoaded(kMathematics));
    }
    {
        // Loaded by someone else before: that load count stays theirs.
        ASSERT_TRUE(acrxLoadModule(kMathematics, false));
        ProbeApp app;
        app.dependencies = {L"VdMathematics"};
        ASSERT_EQ(app.acrxEntryPoint(AcRx::kInitAppMsg, &packet), AcRx::kRetOK);
        ASSERT_EQ(app.acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
        EXPECT_TRUE(acrxAppIsLoaded(kMathematics));
        // Exactly one load, the test's own, must be left here. Had the application released too
        // much, the module would already be gone; had it released too little, it would still be
        // loaded after this call.
        EXPECT_TRUE(acrxUnloadModule(kMathematics));
        EXPECT_FALSE(acrxAppIsLoaded(kMathematics));
    }
    {
        // An empty list loads and unloads nothing.
        ProbeApp app;
        ASSERT_EQ(app.acrxEntryPoint(AcRx::kInitAppMsg, &packet), AcRx::kRetOK);
        EXPECT_TRUE(vdhost::loadedModules().empty());
        ASSERT_EQ(app.acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    }
}

TEST_F(VdBsAppTest, AnUnknownDependencyStopsTheLoadingButNotTheInitialisation)
{
    ASSERT_TRUE(acrxLoadModule(kMathematics, false)); // the test's own load count
    ProbeApp app;
    // The unknown name comes first, so loading stops before VdMathematics is reached.
    app.dependencies = {L"NoSuchModule", L"VdMathematics"};
    ASSERT_EQ(app.acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(app.calls, (std::vector<std::wstring>{L"init", L"registerCommands", L"registerClasses"}));
    CString file;
    // Lookup does not insert, whereas operator[] on an MFC map adds a missing key with an empty
    // value; this check would catch such an entry.
    EXPECT_FALSE(VdBsApp::g_mapModules.Lookup(L"NoSuchModule", file)) << "no empty entry is left";

    // Unloading walks the whole list, yet releases only what the init took: the mathematics
    // module, never loaded by this application, keeps the test's load count.
    ASSERT_EQ(app.acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_TRUE(acrxAppIsLoaded(kMathematics));
    EXPECT_TRUE(acrxUnloadModule(kMathematics));
    EXPECT_FALSE(acrxAppIsLoaded(kMathematics));

    // A dependency listed before the unknown one is loaded and released.
    ProbeApp second;
    // Same names in reverse order: VdMathematics is now taken before the loading stops, so the
    // unload has one load to give back.
    second.dependencies = {L"VdMathematics", L"NoSuchModule"};
    ASSERT_EQ(second.acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_TRUE(acrxAppIsLoaded(kMathematics));
    ASSERT_EQ(second.acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_FALSE(acrxAppIsLoaded(kMathematics));
}

TEST_F(VdBsAppTest, AFailingInitOrUnloadHandlerIsAnsweredAtOnce)
{
    ProbeApp app;
    app.dependencies = {L"VdMathematics"};
    app.answer = AcRx::kRetError;
    EXPECT_EQ(app.acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetError);
    // The failed handler ends the init before commands and classes are registered.
    EXPECT_EQ(app.calls, std::vector<std::wstring>{L"init"});
    EXPECT_FALSE(probeCommandExists());
    EXPECT_TRUE(acrxAppIsLoaded(kMathematics)) << "dependencies loaded before the failure stay";

    // The same object can be initialised again after a failure, this time to the end, which sets
    // up the refused unload below.
    app.answer = AcRx::kRetOK;
    app.calls.clear();
    ASSERT_EQ(app.acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    ASSERT_TRUE(probeCommandExists());
    app.answer = AcRx::kRetError;
    app.calls.clear();
    EXPECT_EQ(app.acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetError);
    // A refused unload leaves everything in place: classes, command and dependency all stay.
    EXPECT_EQ(app.calls, std::vector<std::wstring>{L"unload"});
    EXPECT_TRUE(probeCommandExists());
    EXPECT_TRUE(acrxAppIsLoaded(kMathematics));
}

TEST_F(VdBsAppTest, TheModuleIsEnteredUnderItsLogicalNameWithItsFileName)
{
    struct Case
    {
        const wchar_t* name;
        bool arx;
        bool version;
        const wchar_t* file;
    };
    // The file name is the logical name, then 10 if the version flag is set, then .arx or .dbx.
    // VdBsProbeC with arx false and version true gives VdBsProbeC10.dbx.
    const Case cases[] = {
        {L"VdBsProbeA", true, true, L"VdBsProbeA10.arx"},
        {L"VdBsProbeB", false, false, L"VdBsProbeB.dbx"},
        {L"VdBsProbeC", false, true, L"VdBsProbeC10.dbx"},
        {L"VdBsProbeD", true, false, L"VdBsProbeD.arx"},
    };
    // An entry already present must be replaced: after the loop this key holds VdBsProbeB.dbx.
    VdBsApp::g_mapModules.SetAt(L"VdBsProbeB", L"earlier.arx");
    for (const Case& c : cases)
    {
        ProbeApp app;
        app.name = c.name;
        app.arx = c.arx;
        app.version = c.version;
        app.RegisterModuleName();
        CString file;
        ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(c.name, file)) << c.name;
        EXPECT_STREQ(file, c.file);
    }
    // Keys compare exactly.
    CString file;
    // The loop entered VdBsProbeA, so only the letter case differs.
    EXPECT_FALSE(VdBsApp::g_mapModules.Lookup(L"vdbsprobea", file));
}

TEST_F(VdBsAppTest, UndoRecordingIsOffWhileADrawingLoadsAndComesBackAsItWas)
{
    AcApDocument* doc = acDocManager->createDocument();
    AcDbDatabase* db = doc->database();
    for (bool recordingBefore : {true, false})
    {
        for (int handlerSets : {-1, 0, 1}) // leaves it / switches it off / switches it on
        {
            // The argument means disable, hence the negation: recordingBefore true passes false
            // and leaves recording on.
            db->disableUndoRecording(!recordingBefore);
            ProbeApp app;
            app.answer = AcRx::kRetError;
            // Starts as true so that a handler that never ran fails the check below.
            bool seen = true;
            app.onLoadDwg = [&]
            {
                seen = db->undoRecording();
                // 0 passes true and switches recording off, 1 passes false and switches it on, and
                // -1 skips the call.
                if (handlerSets >= 0)
                    db->disableUndoRecording(handlerSets == 0);
            };
            EXPECT_EQ(app.acrxEntryPoint(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetError);
            EXPECT_FALSE(seen);
            // The earlier state wins over the handler's change and over its error answer. With
            // recordingBefore false and handlerSets 1, the handler switches recording on and it is
            // off again here.
            EXPECT_EQ(db->undoRecording(), recordingBefore) << recordingBefore << " " << handlerSets;
        }
    }

    // Without a document the handler still runs.
    acDocManager->closeAll();
    // closeAll has ended the document, so doc and db must not be used from here on.
    ProbeApp app;
    EXPECT_EQ(app.acrxEntryPoint(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(app.calls, std::vector<std::wstring>{L"loadDwg"});
}

TEST_F(VdBsAppTest, CommandGroupsAreOwnedRegisteredAndRemovedByName)
{
    ProbeApp app;
    app.AddCommandClass(nullptr); // ignored
    // With no group added, removal must simply do nothing.
    app.UnregisterCommandObjects();

    auto* group = new ProbeCmd(L"VDBSPROBE");
    EXPECT_EQ(group->GetOwnerApp(), nullptr);
    // Adding a group sets its owner and registers its commands at once, as the lookup below shows.
    app.AddCommandClass(group);
    EXPECT_EQ(group->GetOwnerApp(), &app);
    const AcEdCommand* command = acedRegCmds->lookupGlobalCmd(L"VDBSPROBE", L"VDBSPROBE");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->commandFlags(), ACRX_CMD_USEPICKSET);
    // Both group and command are dangling after this call, so the check goes back to the command
    // stack.
    app.UnregisterCommandObjects(); // removes the group and deletes the object
    EXPECT_FALSE(probeCommandExists());

    // A group without a name is never removed from the command stack.
    class Unnamed : public VdBsCmd
    {
    public:
        Unnamed() : VdBsCmd(CString()) {}
        void RegisterCommands() override
        {
            // Names the stack group explicitly, since the object's own group name is empty.
            // Removal goes by that own name, so this command outlives its object; its body is a
            // free function and stays valid. TearDown removes it.
            AddCommand(L"VDBSPROBE", L"VDBSPROBE", L"VDBSPROBE", 0, &nothing);
        }
    };
    app.AddCommandClass(new Unnamed);
    ASSERT_TRUE(probeCommandExists());
    app.UnregisterCommandObjects();
    EXPECT_TRUE(probeCommandExists());

    const VdBsCmd plain;
    EXPECT_STREQ(plain.GetGroupName(), L"VDBASE");
    // 2 is the value of ACRX_CMD_USEPICKSET, the flag seen on the probe command above.
    EXPECT_EQ(plain.GetDefaultFlags(), 2);
}

TEST_F(VdBsAppTest, TheModuleFileGivesItsFolderAndBaseName)
{
    ProbeApp app;
    // The address of a function exported by the base module identifies that module, so the names
    // below are those of VdBase10 and not of the test program.
    app.SetModuleInstance(vdhost::moduleHandleOf(reinterpret_cast<const void*>(&vdbsSetCurrentCommand)));
    ASSERT_NE(app.GetModuleInstance(), nullptr);
    // The base name comes without folder or extension but keeps the version digits.
    EXPECT_STREQ(app.GetDBXModuleName(), L"VdBase10");
    // The build puts the modules beside the test program.
    EXPECT_STREQ(app.GetPathFolder(), CString(vdhost::moduleFolder().c_str()) + L"/");
}
} // namespace
} // namespace vdBsAppTest
