// The shell's copy of files and folders.

#include "win/WinShell.h"

#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace winShellTest
{
namespace
{
// Gives each test a fresh temporary folder with src/a.txt, src/b.dat and src/sub/c.txt. Tests name
// paths relative to that folder through listOf, run the operation with copy, and then inspect the
// result with std::filesystem paths.
class WinShellTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder_ / "src" / "sub");
        writeFileBytes(folder_ / "src" / "a.txt", "alpha");
        writeFileBytes(folder_ / "src" / "b.dat", "beta");
        writeFileBytes(folder_ / "src" / "sub" / "c.txt", "gamma");
    }

    // The path in the Windows form the modules pass, with its list's second terminator.
    std::wstring listOf(const std::string& name) const
    {
        // Only one terminator is appended explicitly; the second is the one c_str() supplies. That
        // is why two results can be joined with + into a list of two sources: "a\0" + "b\0" still
        // ends in a double null.
        std::wstring path = vdhost::utf8ToWide((folder_ / name).string());
        for (wchar_t& ch : path)
        {
            if (ch == L'/')
                ch = L'\\';
        }
        return path + L'\0';
    }

    // Returns the operation's own code, 0 for success. The flags suppress progress display and
    // questions, including the one about creating missing folders, so a test never waits for an
    // answer.
    int copy(const std::wstring& from, const std::wstring& to, UINT function = FO_COPY)
    {
        SHFILEOPSTRUCTW operation{};
        operation.wFunc = function;
        operation.pFrom = from.c_str();
        operation.pTo = to.c_str();
        operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR;
        return SHFileOperationW(&operation);
    }

    // Built anew for each test, before SetUp fills it, so no test sees files copied by another.
    const TempFolder folder_{"vd-shell"};
};

TEST_F(WinShellTest, AFolderCopiedToANewNameBecomesIt)
{
    // Neither "out" nor "out\copy" exists yet, so the missing parent is created and src's contents
    // land directly in "copy".
    ASSERT_EQ(copy(listOf("src"), listOf("out\\copy")), 0);
    EXPECT_EQ(fileNamesIn(folder_ / "out" / "copy"), (std::set<std::string>{"a.txt", "b.dat", "sub"}));
    EXPECT_EQ(readFileBytes(folder_ / "out" / "copy" / "sub" / "c.txt"), "gamma");
    // Into an existing folder it goes under its own name; files already there are replaced.
    writeFileBytes(folder_ / "src" / "a.txt", "changed");
    // The trailing backslash does not change the name: the copy still becomes out/src.
    ASSERT_EQ(copy(listOf("src\\"), listOf("out")), 0);
    EXPECT_EQ(readFileBytes(folder_ / "out" / "src" / "a.txt"), "changed");
    // The same call as the first one, but "out\copy" now exists, so the result is out/copy/src
    // instead.
    ASSERT_EQ(copy(listOf("src"), listOf("out\\copy")), 0);
    EXPECT_EQ(readFileBytes(folder_ / "out" / "copy" / "src" / "a.txt"), "changed");
    EXPECT_EQ(readFileBytes(folder_ / "src" / "a.txt"), "changed");
}

TEST_F(WinShellTest, WildcardsAndSeveralSourcesGoIntoTheTarget)
{
    // The pattern is matched in src alone: b.dat is filtered out and sub/c.txt is not picked up.
    // The missing target becomes a folder even though a single file matches.
    ASSERT_EQ(copy(listOf("src\\*.txt"), listOf("txt")), 0);
    EXPECT_EQ(fileNamesIn(folder_ / "txt"), (std::set<std::string>{"a.txt"}));
    ASSERT_EQ(copy(listOf("src\\a.txt") + listOf("src\\b.dat"), listOf("two")), 0);
    EXPECT_EQ(fileNamesIn(folder_ / "two"), (std::set<std::string>{"a.txt", "b.dat"}));
    // A pattern that matches nothing is an error, not an empty success.
    EXPECT_EQ(copy(listOf("src\\*.none"), listOf("none")), int(ERROR_FILE_NOT_FOUND));
}

TEST_F(WinShellTest, LinksAreCopiedAsLinks)
{
    // A second folder outside the copied tree, so following the link would show up as a real
    // folder in the copy.
    const TempFolder outside{"vd-shell-outside"};
    writeFileBytes(outside / "big.txt", "outside");
    std::filesystem::create_directory_symlink(outside.path(), folder_ / "src" / "link");
    ASSERT_EQ(copy(listOf("src"), listOf("copy")), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "copy" / "link"));
    EXPECT_EQ(std::filesystem::read_symlink(folder_ / "copy" / "link"), outside.path());
    // The link's target must neither gain nor lose files.
    EXPECT_EQ(fileNamesIn(outside.path()), std::set<std::string>{"big.txt"});
}

TEST_F(WinShellTest, RefusalsChangeNothing)
{
    EXPECT_EQ(copy(listOf("missing"), listOf("out")), int(ERROR_FILE_NOT_FOUND));
    // Copying a folder into its own subfolder would keep meeting its own output, so it has to be
    // refused before anything is written.
    EXPECT_EQ(copy(listOf("src"), listOf("src\\sub")), DE_DESTSUBTREE);
    EXPECT_EQ(copy(listOf("src\\a.txt"), listOf("src\\a.txt")), DE_SAMEFILE);
    EXPECT_EQ(copy(listOf("src"), listOf("moved"), FO_MOVE), int(ERROR_INVALID_PARAMETER));
    // The first path is empty, so the source list holds no entries.
    EXPECT_EQ(copy(std::wstring(1, L'\0'), listOf("out")), int(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(SHFileOperationW(nullptr), int(ERROR_INVALID_PARAMETER));
    // Checked after all the refusals: neither "out" nor "moved" was created, and the source tree
    // is as SetUp left it.
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"src"});
    EXPECT_EQ(fileNamesIn(folder_ / "src"), (std::set<std::string>{"a.txt", "b.dat", "sub"}));
    EXPECT_EQ(readFileBytes(folder_ / "src" / "a.txt"), "alpha");
}
} // namespace
} // namespace winShellTest
