// File names, profile values and whole folders.

#include "vdutFiles.h"

#include "win/WinProfile.h"
#include "win/WinString.h"

#include "ScopedLocale.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>

namespace vdutFilesTest
{
namespace
{
// Checks path-name helpers, private-profile reads and writes, and the removal, copying and listing
// of whole folders against a real file system. GoogleTest builds a new fixture object for each
// test, so a test sets up its own temporary folders and sees nothing left by another. Results are
// checked from the outside: the disk is read back through std::filesystem, and stored profile text
// is read as a string as well as a number. The functions under test take wide text, so
// std::filesystem paths pass through UTF-8 on their way to them.
std::wstring wide(const std::filesystem::path& path)
{
    return vdhost::utf8ToWide(path.string());
}

// Gathers the names into a set, so a test compares which names were listed and does not depend on
// the order the file system returns them in.
std::set<std::wstring> namesOf(const CStringArray& names)
{
    std::set<std::wstring> set;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        set.insert(static_cast<const wchar_t*>(names[i]));
    return set;
}

TEST(VdutFilesTest, FileNameParts)
{
    // 3 + 300 + 1 = 304 characters, longer than the 256 that the Microsoft C runtime reserves for
    // the folder part of a path.
    const std::wstring longFolder = L"C:\\" + std::wstring(300, L'd') + L"\\";
    struct Case
    {
        std::wstring path;
        const wchar_t* extension;
        const wchar_t* nameExt;
        std::wstring stripped;
        std::wstring changed; // to "pnt"
    };
    // A point counts as the start of an extension only after the last separator, so dir.x\file has
    // none. Both slashes separate. D:folder/ ends in a separator, so its file name is empty and a
    // new extension simply follows the slash.
    const Case cases[] = {
        {L"C:\\Data\\Дороги\\b.dwg", L"dwg", L"b.dwg", L"C:\\Data\\Дороги\\b", L"C:\\Data\\Дороги\\b.pnt"},
        {L"name", L"", L"name", L"name", L"name.pnt"},
        {L"/home/user/a.b.c", L"c", L"a.b.c", L"/home/user/a.b", L"/home/user/a.b.pnt"},
        {L"dir.x\\file", L"", L"file", L"dir.x\\file", L"dir.x\\file.pnt"},
        {L"D:folder/", L"", L"", L"D:folder/", L"D:folder/.pnt"},
        // A folder longer than a Windows folder part is not cut.
        {longFolder + L"x.txt", L"txt", L"x.txt", longFolder + L"x", longFolder + L"x.pnt"},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(vdhost::wideToUtf8(t.path));
        EXPECT_STREQ(vdutGetFileExtension(t.path.c_str()), t.extension);
        EXPECT_STREQ(vdutGetFileNameExt(t.path.c_str()), t.nameExt);
        EXPECT_STREQ(vdutStripExtension(t.path.c_str()), t.stripped.c_str());
        // The new extension may come with or without its point. An empty one still leaves a bare
        // point, while null removes the extension altogether: for b.dwg the four calls give b.pnt,
        // b.pnt, "b." and b.
        EXPECT_STREQ(vdutChangeExt(t.path.c_str(), L"pnt"), t.changed.c_str());
        EXPECT_STREQ(vdutChangeExt(t.path.c_str(), L".pnt"), t.changed.c_str());
        EXPECT_STREQ(vdutChangeExt(t.path.c_str(), L""), (t.stripped + L".").c_str());
        EXPECT_STREQ(vdutChangeExt(t.path.c_str(), nullptr), t.stripped.c_str());
    }
    // EXPECT_STREQ tells a null pointer from an empty string, so a null path has to yield a real
    // empty string.
    EXPECT_STREQ(vdutGetFileExtension(nullptr), L"");
}

class VdutProfileTest : public ::testing::Test
{
protected:
    // Must stay declared before file_, whose initialiser uses it: members are initialised in the
    // order of declaration.
    const TempFolder folder_{"vdut-profile"};
    const std::wstring file_ = wide(folder_ / "settings.ini");
};

// Doubles go out with 17 significant digits and come back as the same double.
TEST_F(VdutProfileTest, DoublesRoundTripExactly)
{
    // The extremes are here for their bits: the largest finite double, the smallest subnormal one,
    // and a zero that differs from 0.0 only in its sign.
    const double values[] = {0.1, 1.0 / 3.0, 1e-300, -123456.789012345, 0.1234567, DBL_MAX, DBL_TRUE_MIN, -0.0,
                             2.0 / 3.0 * 1e22};
    for (const double value : values)
    {
        SCOPED_TRACE(value);
        ASSERT_TRUE(vdutWritePrivateProfileDouble(L"Числа", L"Значение", value, file_.c_str()));
        // The default 42.0 is none of the values written, so a read that falls back to it cannot
        // pass for a success.
        const double back = vdutGetPrivateProfileDouble(L"Числа", L"Значение", 42.0, file_.c_str());
        // Compares bytes because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << back;
    }
    ASSERT_TRUE(vdutWritePrivateProfileDouble(L"Числа", L"Десятая", 0.1, file_.c_str()));
    EXPECT_STREQ(vdutGetPrivateProfileString(L"Числа", L"Десятая", nullptr, file_.c_str()), L"0.10000000000000001");

    // In a locale with a decimal comma the point still separates.
    ScopedLocale comma;
    ASSERT_TRUE(vdutWritePrivateProfileDouble(L"Числа", L"Треть", 1.0 / 3.0, file_.c_str()));
    EXPECT_EQ(vdutGetPrivateProfileDouble(L"Числа", L"Треть", 0.0, file_.c_str()), 1.0 / 3.0);
    // The round trip would also succeed if writer and reader both used a comma, so the stored text
    // is checked as well.
    EXPECT_STREQ(vdutGetPrivateProfileString(L"Числа", L"Треть", nullptr, file_.c_str()), L"0.33333333333333331");
}

TEST_F(VdutProfileTest, ValuesAndDefaults)
{
    // The integer is stored as plain decimal text, which is why both the string and the double
    // reader can return it.
    ASSERT_TRUE(vdutWritePrivateProfileInt(L"S", L"Count", -17, file_.c_str()));
    EXPECT_STREQ(vdutGetPrivateProfileString(L"S", L"Count", L"x", file_.c_str()), L"-17");
    EXPECT_EQ(vdutGetPrivateProfileDouble(L"S", L"Count", 0.0, file_.c_str()), -17.0);
    EXPECT_STREQ(vdutGetPrivateProfileString(L"S", L"Missing", L"по умолчанию", file_.c_str()), L"по умолчанию");
    // A null default reads as an empty string, not as a null pointer.
    EXPECT_STREQ(vdutGetPrivateProfileString(L"S", L"Missing", nullptr, file_.c_str()), L"");

    // One number at the start of the text is read; anything else leaves the default.
    struct Case
    {
        const wchar_t* text;
        double value;
    };
    // Reading stops at the first character that cannot continue the number: 12abc gives 12, and
    // 1,5 gives 1 because the comma ends it. With abc or an empty text there is no number to begin
    // with, so 42 comes back.
    const Case cases[] = {{L"2.5", 2.5}, {L"  -7e2", -700.0}, {L"12abc", 12.0}, {L"abc", 42.0},
                          {L"", 42.0},   {L"1,5", 1.0}};
    for (const Case& t : cases)
    {
        SCOPED_TRACE(vdhost::wideToUtf8(t.text));
        // Written through the Win32 call itself, since the two vdut writers take numbers and could
        // not store a text such as 12abc.
        ASSERT_TRUE(WritePrivateProfileStringW(L"S", L"Text", t.text, file_.c_str()));
        EXPECT_EQ(vdutGetPrivateProfileDouble(L"S", L"Text", 42.0, file_.c_str()), t.value);
    }
    EXPECT_EQ(vdutGetPrivateProfileDouble(L"S", L"Missing", 42.0, file_.c_str()), 42.0);
    // A file that cannot be written answers FALSE.
    const std::wstring nowhere = wide(folder_ / "missing" / "x.ini");
    // The folder above x.ini does not exist, and a profile write does not create folders.
    EXPECT_FALSE(vdutWritePrivateProfileInt(L"S", L"Count", 1, nowhere.c_str()));
    EXPECT_FALSE(vdutWritePrivateProfileDouble(L"S", L"Value", 1.0, nowhere.c_str()));
}

// Gives each test a tree with files on three levels and an empty folder, and a second folder
// beside it that the tests link to.
class VdutFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Creates root and sub on the way, so it has to come before the files written into them.
        std::filesystem::create_directories(root() / "sub" / "deeper");
        std::filesystem::create_directories(root() / "second");
        writeFileBytes(root() / "a.txt", "a");
        writeFileBytes(root() / "b.dat", "b");
        writeFileBytes(root() / ".first", "dot");
        writeFileBytes(root() / "sub" / "c.txt", "c");
        writeFileBytes(root() / "sub" / "deeper" / "d.txt", "d");
        writeFileBytes(outside_ / "keep.txt", "keep");
        std::filesystem::create_directories(outside_ / "inner");
        writeFileBytes(outside_ / "inner" / "deep.txt", "deep");
    }

    // A subfolder and not the temporary folder itself, so a test can remove it whole and still put
    // links, copies and missing names beside it.
    std::filesystem::path root() const { return folder_ / "root"; }
    CString rootText() const { return CString(wide(root()).c_str()); }

    const TempFolder folder_{"vdut-folders"};
    const TempFolder outside_{"vdut-outside"};
};

// Links inside the tree are removed as links: what they point to outside stays whole.
TEST_F(VdutFoldersTest, RemovalFollowsNoLinkOutOfTheTree)
{
    // Placed one level down, so the removal meets this link during its descent and not only at the
    // top.
    std::filesystem::create_directory_symlink(outside_.path(), root() / "sub" / "toOutside");
    std::filesystem::create_symlink(outside_ / "keep.txt", root() / "toKeep");
    // The target does not exist. The link still has to be deleted, or root would not be empty and
    // could not be removed.
    std::filesystem::create_symlink(folder_ / "nothing", root() / "dangling");
    EXPECT_EQ(vdutRemoveFolderWithFiles(rootText()), 1);
    // symlink_status looks at the entry itself and does not follow it, so a link left behind would
    // be noticed even without its target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(root())));
    EXPECT_EQ(fileNamesIn(outside_.path()), (std::set<std::string>{"inner", "keep.txt"}));
    EXPECT_EQ(readFileBytes(outside_ / "keep.txt"), "keep");
    EXPECT_EQ(readFileBytes(outside_ / "inner" / "deep.txt"), "deep");

    // A link given as the folder itself goes as a link, with a separator at its end too.
    std::filesystem::create_directory_symlink(outside_.path(), folder_ / "alias");
    EXPECT_EQ(vdutRemoveFolderWithFiles(CString(wide(folder_ / "alias").c_str())), 1);
    std::filesystem::create_directory_symlink(outside_.path(), folder_ / "alias");
    // On POSIX a separator after a link's name makes the system resolve it to the target folder.
    // It has to be dropped before the link is examined, or the contents of outside_ would be
    // removed.
    EXPECT_EQ(vdutRemoveFolderWithFiles(CString(wide(folder_ / "alias").c_str()) + L"\\"), 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder_ / "alias")));
    EXPECT_EQ(fileNamesIn(outside_.path()), (std::set<std::string>{"inner", "keep.txt"}));
    EXPECT_EQ(readFileBytes(outside_ / "keep.txt"), "keep");
}

TEST_F(VdutFoldersTest, RemovalStopsAtAFileItCannotDelete)
{
    const std::filesystem::path empty = folder_ / "empty";
    std::filesystem::create_directory(empty);
    EXPECT_EQ(vdutRemoveFolderWithFiles(CString(wide(empty).c_str())), 1);
    EXPECT_FALSE(std::filesystem::exists(empty));
    // A folder that does not exist counts as a failure, not as already removed.
    EXPECT_EQ(vdutRemoveFolderWithFiles(CString(wide(folder_ / "missing").c_str())), 0);

    // A read-only file stays, and so does the folder above it.
    ::chmod((root() / "sub" / "deeper" / "d.txt").c_str(), 0444);
    // On POSIX, deleting a file depends on the permissions of its folder, not on its own mode.
    // Mode 0444 therefore stops the removal only because the function itself honours the read-only
    // state, as Windows does.
    EXPECT_EQ(vdutRemoveFolderWithFiles(rootText()), 0);
    EXPECT_TRUE(std::filesystem::exists(root() / "sub" / "deeper" / "d.txt"));
    ::chmod((root() / "sub" / "deeper" / "d.txt").c_str(), 0644);
    // Works on whatever the failed call left: with the file writable again, a second call finishes
    // the job.
    EXPECT_EQ(vdutRemoveFolderWithFiles(rootText()), 1);
    EXPECT_FALSE(std::filesystem::exists(root()));
}

TEST_F(VdutFoldersTest, CopyOfAWholeFolder)
{
    const std::filesystem::path target = folder_ / "copy";
    // The target does not exist yet, so the copy has to create it.
    EXPECT_EQ(vdutCopyFolderWithFiles(rootText(), CString(wide(target).c_str()), 0), 1);
    EXPECT_EQ(fileNamesIn(target), fileNamesIn(root()));
    EXPECT_EQ(readFileBytes(target / "sub" / "deeper" / "d.txt"), "d");

    EXPECT_EQ(vdutCopyFolderWithFiles(CString(wide(folder_ / "missing").c_str()), CString(wide(target).c_str()), 0),
              0);
    // The shell takes paths of up to 262 characters.
    const std::wstring tooLong = wide(folder_.path()) + L"\\" + std::wstring(262, L'x');
    EXPECT_EQ(vdutCopyFolderWithFiles(rootText(), CString(tooLong.c_str()), 0), 0);
    EXPECT_EQ(vdutCopyFolderWithFiles(CString(tooLong.c_str()), rootText(), 0), 0);
}

TEST_F(VdutFoldersTest, FolderAndFileLists)
{
    // A link to a folder is listed among the folders, under its own name.
    std::filesystem::create_directory_symlink(outside_.path(), root() / "linked");
    CStringArray names;
    // Shows that the list is emptied before it is filled: the name must be gone afterwards.
    names.Add(CString(L"stale"));
    EXPECT_EQ(vdutGetFoldersList(rootText() + L"\\", names), 1);
    EXPECT_EQ(namesOf(names), (std::set<std::wstring>{L"linked", L"second", L"sub"}));
    // A missing folder still answers 1 here and only leaves the list empty, so the result alone
    // does not tell whether the folder exists.
    EXPECT_EQ(vdutGetFoldersList(CString(wide(folder_ / "missing").c_str()) + L"\\", names), 1);
    EXPECT_EQ(names.GetSize(), 0);

    struct Case
    {
        const wchar_t* mask;
        int result;
        std::set<std::wstring> names;
    };
    // The result says whether the mask matched any entry, folders included, while the list takes
    // files only. So s* matches second and sub and answers 1 with an empty list, and *.none
    // matches nothing and answers 0.
    const Case cases[] = {
        {L"*.txt", 1, {L"a.txt"}},
        {L"*", 1, {L".first", L"a.txt", L"b.dat"}},
        {L"*.*", 1, {L".first", L"a.txt", L"b.dat"}},
        {L"s*", 1, {}}, // only folders match
        {L"*.none", 0, {}},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(vdhost::wideToUtf8(t.mask));
        names.Add(CString(L"stale"));
        EXPECT_EQ(vdutGetFilesList(rootText() + L"/", names, CString(t.mask)), t.result);
        EXPECT_EQ(namesOf(names), t.names);
    }
}

// At the root there are no "." and ".." entries: the first folder listed is a real one.
TEST(VdutFoldersRootTest, TheRootsFirstFolderIsListed)
{
    std::set<std::wstring> expected;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/", error))
    {
        std::error_code statError;
        // is_directory follows links, so linked folders are expected too. With the error_code
        // argument, an entry that cannot be queried counts as no folder instead of throwing.
        if (std::filesystem::is_directory(entry.path(), statError))
            expected.insert(vdhost::utf8ToWide(entry.path().filename().string()));
    }
    ASSERT_FALSE(expected.empty());
    CStringArray names;
    EXPECT_EQ(vdutGetFoldersList(CString(L"/"), names), 1);
    EXPECT_EQ(namesOf(names), expected);
}
} // namespace
} // namespace vdutFilesTest
