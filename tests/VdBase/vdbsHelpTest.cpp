// Help, the "ShowHelp" switch and the folders the project module reports, with and without that
// module in the process.

#include "VdBsCmd.h"
#include "vdbsFiles.h"
#include "vdbsHelp.h"
#include "vdbsRegistry.h"

#include "win/WinHost.h"
#include "win/WinModule.h"
#include "win/WinRegistry.h"

#include "TempRegistry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

namespace vdbsHelpTest
{
namespace
{
// The project module loaded by path for a scope, as the outside product loads it; the base
// module only ever finds it by name.
class ProjectModule
{
public:
    // RTLD_NOW resolves the module's symbols at load time, so a missing one fails here and not in
    // the middle of a test. RTLD_LOCAL keeps its exports out of the global symbol scope. A failed
    // load leaves the handle null, which each user of the class asserts against through loaded().
    ProjectModule() : m_handle(::dlopen(VD_PROJECT_MODULE_FILE, RTLD_NOW | RTLD_LOCAL)) {}
    // Gives the reference back at the end of the scope. The next SetUp asserts that the module is
    // absent, so a load that outlived its test would fail the tests after it.
    ~ProjectModule()
    {
        if (m_handle != nullptr)
            ::dlclose(m_handle);
    }
    // A copy would close the same handle twice.
    ProjectModule(const ProjectModule&) = delete;
    ProjectModule& operator=(const ProjectModule&) = delete;
    bool loaded() const { return m_handle != nullptr; }

private:
    void* m_handle;
};

// One call as the help handler received it. The file name is an owned string because the handler
// is given only a view. The defaulted equality takes in the four fields, so comparing whole
// vectors also checks the number and order of the calls.
struct HelpCall
{
    HWND owner;
    std::wstring file;
    UINT command;
    DWORD_PTR data;
    bool operator==(const HelpCall&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HelpCall.
void PrintTo(const HelpCall& call, std::ostream* out)
{
    *out << "{owner " << call.owner << ", " << testing::PrintToString(call.file) << ", command "
         << call.command << ", data " << call.data << "}";
}

class VdbsHelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        vdhost::setHtmlHelpHandler(
            [this](HWND caller, std::wstring_view file, UINT command, DWORD_PTR data)
            {
                calls.push_back({caller, std::wstring(file), command, data});
                return HWND(nullptr);
            });
        // The expected paths depend on whether the project module is in the process, so a test
        // must start without it.
        ASSERT_EQ(GetModuleHandleW(L"VdProject10.arx"), nullptr) << "the project module is loaded already";
    }
    void TearDown() override { vdhost::setHtmlHelpHandler(nullptr); }

    // Sets the value "ShowHelp" of the product key to raw bytes of a type.
    static void setShowHelp(DWORD type, const void* bytes, DWORD size)
    {
        HKEY key = nullptr;
        // Opens the key if it is there and creates it if not, so the table test can call this once
        // per case. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, vdbsRegistryProductKey(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size is in bytes and goes through unchanged, which lets a case store an unterminated
        // string or one of an odd size.
        EXPECT_EQ(RegSetValueExW(key, L"ShowHelp", 0, type, static_cast<const BYTE*>(bytes), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // Built anew with the fixture for each test. The test without the value or the key relies on
    // finding no product key when it starts.
    TempRegistry registry;
    std::vector<HelpCall> calls;
};

// Relative on purpose: with the project module loaded, the help folder is expected directly in
// front of it, without an added separator.
const wchar_t* const kTopic = L"Vardino.chm::/new_relief0102.htm";
// An arbitrary non-null value, only compared with the owner that reaches the handler.
const HWND kOwner = reinterpret_cast<HWND>(uintptr_t(0x4d2));
} // namespace

TEST_F(VdbsHelpTest, WithoutTheProjectModuleTheTopicIsARelativePathAndThereIsNoProductFolder)
{
    vdbsHelp(kOwner, kTopic, HH_HELP_CONTEXT, 77);
    EXPECT_EQ(calls, (std::vector<HelpCall>{{kOwner, kTopic, HH_HELP_CONTEXT, 77}}));
    EXPECT_EQ(std::wstring(vdbsGetDefaultPathHatchPattern()), L"");
    // Asking for the folders may look for the project module but must not load it.
    EXPECT_EQ(GetModuleHandleW(L"VdProject10.arx"), nullptr) << "the base module loaded the project module";
}

TEST_F(VdbsHelpTest, TheProjectModulesFoldersAreAskedAtEachCall)
{
    {
        ProjectModule project;
        ASSERT_TRUE(project.loaded()) << ::dlerror();
        vdbsHelp(kOwner, kTopic, HH_DISPLAY_TOPIC, 0);
        // Without a topic the file name is the help folder alone.
        vdbsHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
        EXPECT_EQ(calls, (std::vector<HelpCall>{
                             {kOwner, std::wstring(L"/srv/vardino/Справка/") + kTopic, HH_DISPLAY_TOPIC, 0},
                             {nullptr, L"/srv/vardino/Справка/", HH_CLOSE_ALL, 0},
                         }));
        EXPECT_EQ(std::wstring(vdbsGetDefaultPathHatchPattern()), L"/srv/vardino/Продукт");
    }
    // Gone again: nothing of it was kept.
    ASSERT_EQ(GetModuleHandleW(L"VdProject10.arx"), nullptr);
    // Drops the two calls made with the module loaded, so the comparison below sees only the one
    // made after it left.
    calls.clear();
    vdbsHelp(kOwner, kTopic, HH_DISPLAY_TOPIC, 0);
    EXPECT_EQ(calls, (std::vector<HelpCall>{{kOwner, kTopic, HH_DISPLAY_TOPIC, 0}}));
    EXPECT_EQ(std::wstring(vdbsGetDefaultPathHatchPattern()), L"");
}

// The switch is on when the text reads as the integer 1: blanks and a plus sign may lead and other
// characters may follow, so "1abc" reads as 1 while "11" reads as 11 and stays off.
TEST_F(VdbsHelpTest, ShowHelpThemeOpensTheTopicOnlyWhenShowHelpReadsAsOne)
{
    struct Case
    {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
        bool shown;
    };
    // With the four-byte wchar_t of Linux, text(L"1") gives 8 bytes, text(L"1", 0) gives 4 and
    // text(L"1", 1) gives 5.
    auto text = [](const wchar_t* value, size_t extraBytes = sizeof(wchar_t))
    {
        // The characters of `value` and then `extraBytes` bytes of its terminator (fewer than a
        // whole character leave the value unterminated or of an odd size).
        std::vector<BYTE> bytes(std::wcslen(value) * sizeof(wchar_t) + extraBytes, 0);
        std::memcpy(bytes.data(), value, std::wcslen(value) * sizeof(wchar_t));
        return bytes;
    };
    // Stored raw as REG_DWORD below: its value is 1, so only the check of the type can turn it
    // down.
    const DWORD one = 1;
    const Case cases[] = {
        {"\"1\"", REG_SZ, text(L"1"), true},
        {"\"1\" expandable", REG_EXPAND_SZ, text(L"1"), true},
        {"\" 1\" (leading blank)", REG_SZ, text(L" 1"), true},
        {"\"1abc\"", REG_SZ, text(L"1abc"), true},
        {"\"+1\"", REG_SZ, text(L"+1"), true},
        {"\"1\" without terminator", REG_SZ, text(L"1", 0), true},
        {"\"1\" and one byte (odd size)", REG_SZ, text(L"1", 1), true},
        {"\"0\"", REG_SZ, text(L"0"), false},
        {"\"11\"", REG_SZ, text(L"11"), false},
        {"\"-1\"", REG_SZ, text(L"-1"), false},
        {"\"abc\"", REG_SZ, text(L"abc"), false},
        {"empty", REG_SZ, text(L""), false},
        {"no bytes", REG_SZ, {}, false},
        {"the number 1, not a string", REG_DWORD,
         std::vector<BYTE>(reinterpret_cast<const BYTE*>(&one), reinterpret_cast<const BYTE*>(&one) + 4),
         false},
    };
    for (const Case& c : cases)
    {
        // The cases share one fixture; a call left from the case before would spoil both kinds of
        // expectation.
        calls.clear();
        setShowHelp(c.type, c.bytes.data(), DWORD(c.bytes.size()));
        VdBsCmd::ShowHelpTheme(kTopic);
        if (c.shown)
            EXPECT_EQ(calls, (std::vector<HelpCall>{{nullptr, kTopic, HH_DISPLAY_TOPIC, 0}})) << c.what;
        else
            EXPECT_TRUE(calls.empty()) << c.what;
    }
}

TEST_F(VdbsHelpTest, ShowHelpThemeWithoutTheValueOrTheKeyDoesNothing)
{
    VdBsCmd::ShowHelpTheme(kTopic); // no product key
    HKEY key = nullptr;
    // Reading the switch must not create the key as a side effect.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, vdbsRegistryProductKey(), 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND)
        << "the key was created";
    // Writing the value and deleting it again leaves the key in place without the value, the
    // second way the switch can be missing.
    setShowHelp(REG_SZ, L"1", 2 * sizeof(wchar_t));
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, vdbsRegistryProductKey(), 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueW(key, L"ShowHelp"), ERROR_SUCCESS);
    RegCloseKey(key);
    VdBsCmd::ShowHelpTheme(kTopic);
    // Covers both ShowHelpTheme calls, since the list is not cleared between them.
    EXPECT_TRUE(calls.empty());
}

TEST_F(VdbsHelpTest, ShowHelpThemeUsesTheProjectModulesHelpFolder)
{
    // Has to stay in scope until ShowHelpTheme has run, because the help folder is asked for at
    // the call.
    ProjectModule project;
    ASSERT_TRUE(project.loaded()) << ::dlerror();
    setShowHelp(REG_SZ, L"1", 2 * sizeof(wchar_t));
    VdBsCmd::ShowHelpTheme(kTopic);
    EXPECT_EQ(calls, (std::vector<HelpCall>{
                         {nullptr, std::wstring(L"/srv/vardino/Справка/") + kTopic, HH_DISPLAY_TOPIC, 0}}));
}
} // namespace vdbsHelpTest
