// String tables of module instances and LoadStringW.

#include "win/WinFiles.h"
#include "win/WinModule.h"
#include "win/WinResources.h"

#include <gtest/gtest.h>

#include <string>

namespace winResourcesTest
{
namespace
{
HINSTANCE fakeInstance(uintptr_t value)
{
    return reinterpret_cast<HINSTANCE>(value);
}

// Registers a table for a made-up instance and takes it back at the end of the test.
struct ScopedTable
{
    HINSTANCE instance;
    template <std::size_t N>
    ScopedTable(HINSTANCE owner, const vdhost::StringResource (&table)[N]) : instance(owner)
    {
        vdhost::registerStringTable(instance, table);
    }
    ~ScopedTable() { vdhost::unregisterStringTable(instance); }
};

TEST(WinResources, LoadStringCopiesTheTextAndCutsItToTheBuffer)
{
    const vdhost::StringResource table[] = {{100, L"VdMathematics"}, {1016, L"Точек"}, {7, nullptr}};
    const ScopedTable strings(fakeInstance(0x5100), table);

    wchar_t buffer[32] = {};
    EXPECT_EQ(LoadStringW(strings.instance, 1016, buffer, 32), 5);
    EXPECT_EQ(std::wstring(buffer), L"Точек");

    // Room for 4 characters and the terminator.
    EXPECT_EQ(LoadStringW(strings.instance, 100, buffer, 5), 4);
    EXPECT_EQ(std::wstring(buffer), L"VdMa");

    // bufferMax 0: a pointer to the text itself.
    const wchar_t* text = nullptr;
    EXPECT_EQ(LoadStringW(strings.instance, 100, reinterpret_cast<LPWSTR>(&text), 0), 13);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), L"VdMathematics");

    // An empty (null) text, an unknown id, an instance without a table, a null buffer.
    buffer[0] = L'x';
    SetLastError(0);
    EXPECT_EQ(LoadStringW(strings.instance, 7, buffer, 32), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadStringW(strings.instance, 8, buffer, 32), 0);
    EXPECT_EQ(LoadStringW(fakeInstance(0x5200), 100, buffer, 32), 0);
    EXPECT_EQ(LoadStringW(strings.instance, 100, nullptr, 32), 0);
}

TEST(WinResources, TablesBelongToTheirInstanceAndLeaveWithIt)
{
    const vdhost::StringResource first[] = {{1, L"first"}, {1, L"first again"}};
    const vdhost::StringResource second[] = {{1, L"second"}};
    const ScopedTable one(fakeInstance(0x5300), first);
    {
        const ScopedTable two(fakeInstance(0x5400), second);
        std::wstring_view text;
        ASSERT_TRUE(vdhost::findStringResource(two.instance, 1, text));
        EXPECT_EQ(text, L"second");
        ASSERT_TRUE(vdhost::findStringResource(one.instance, 1, text));
        EXPECT_EQ(text, L"first again"); // the later entry wins
    }
    std::wstring_view text;
    EXPECT_FALSE(vdhost::findStringResource(fakeInstance(0x5400), 1, text));

    // Registering again replaces the whole table; the texts are copies.
    std::wstring changing = L"copied";
    const vdhost::StringResource replacement[] = {{2, changing.c_str()}};
    vdhost::registerStringTable(one.instance, replacement);
    changing = L"changed";
    EXPECT_FALSE(vdhost::findStringResource(one.instance, 1, text));
    ASSERT_TRUE(vdhost::findStringResource(one.instance, 2, text));
    EXPECT_EQ(text, L"copied");
}

TEST(WinResources, NullInstanceIsTheRunningProgram)
{
    const vdhost::StringResource table[] = {{42, L"program"}};
    const ScopedTable program(GetModuleHandleW(nullptr), table);
    wchar_t buffer[16] = {};
    EXPECT_EQ(LoadStringW(nullptr, 42, buffer, 16), 7);
    EXPECT_EQ(std::wstring(buffer), L"program");
}
} // namespace
} // namespace winResourcesTest
