/*
 * Checks the Windows file API that the host library offers on top of a POSIX file system, from
 * splitting and matching path strings to searching, copying, replacing and removing real files.
 * Tests of pure strings or process state stand alone, while those on the WinFilesFolder fixture
 * act on a temporary folder. There they prepare files through the standard library or POSIX, call
 * the Windows-style functions, and compare the result with what is on disk. A failing Windows call
 * is checked by its result first and by GetLastError straight after, before another call can
 * change the error. The vdhost functions that return errno values are checked by that value
 * instead.
 */
#include "win/WinFiles.h"

#include "win/WinString.h"

#include "AsOrdinaryUser.h"
#include "FileMode.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace winFilesTest
{
namespace
{
// A path and its parts as _wsplitpath gives them and _wmakepath joins them.
struct PathParts
{
    const wchar_t* path;
    // The parts may be null only in the joining test. The split test compares each one with a
    // std::wstring, which needs a real string.
    const wchar_t* drive;
    const wchar_t* dir;
    const wchar_t* fname;
    const wchar_t* ext;
};

// Both separators count, and the extension starts at the last dot after the last separator:
// "a.b.c" gives "a.b" and ".c", while the dot in "dir.x\file" belongs to the folder. A name that
// starts with its only dot is all extension. Each row is also joined back to its path, so a folder
// here must end in a separator and an extension must begin with its dot.
const PathParts kSplitCases[] = {
    {L"C:\\Data\\Дороги\\ось.alg", L"C:", L"\\Data\\Дороги\\", L"ось", L".alg"},
    {L"/home/user/a.b.c", L"", L"/home/user/", L"a.b", L".c"},
    {L"a\\b/c.d", L"", L"a\\b/", L"c", L".d"},
    {L"dir.x\\file", L"", L"dir.x\\", L"file", L""},
    {L"name", L"", L"", L"name", L""},
    {L"folder/", L"", L"folder/", L"", L""},
    {L".hidden", L"", L"", L"", L".hidden"},
    {L"C:file.txt", L"C:", L"", L"file", L".txt"},
    {L"", L"", L"", L"", L""},
};

std::wstring wide(const std::filesystem::path& path)
{
    return vdhost::utf8ToWide(path.string());
}

class WinFilesFolder : public testing::Test
{
protected:
    // The stream is a temporary, so the file is flushed and closed before the method returns and
    // its size can be checked at once. A size of 0 still creates the file, since opening it does
    // that.
    void makeFile(const std::string& name, size_t size)
    {
        std::ofstream(folder_ / name, std::ios::binary) << std::string(size, 'x');
    }

    // The names FindFirstFile/FindNextFile give for `mask` in the folder.
    std::vector<std::wstring> find(const std::wstring& mask)
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW data;
        // The folder's own path has forward slashes and the mask is added after a backslash, so
        // every search through here also tests mixed separators.
        const std::wstring pattern = wide(folder_.path()) + L"\\" + mask;
        HANDLE handle = FindFirstFileW(pattern.c_str(), &data);
        // No match gives an empty list, and there is no handle to continue with or to close.
        if (handle == INVALID_HANDLE_VALUE)
            return names;
        // FindFirstFileW has already filled in the first match, so it is stored before the next
        // one is asked for.
        do
            names.push_back(data.cFileName);
        while (FindNextFileW(handle, &data));
        // Tells a search that ran to its end from one that broke off. It has to be read before
        // FindClose, which may set the error itself.
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
        EXPECT_TRUE(FindClose(handle));
        return names;
    }

    // GoogleTest builds a new fixture object for each test, so the tests do not share this member.
    const TempFolder folder_{"vd-files"};
};
} // namespace

TEST(WinFiles, SplitPathTable)
{
    for (const PathParts& c : kSplitCases)
    {
        SCOPED_TRACE(vdhost::wideToUtf8(c.path));
        // _wsplitpath takes no buffer sizes, so each buffer must have the full size the API
        // defines for its part.
        wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _wsplitpath(c.path, drive, dir, fname, ext);
        EXPECT_EQ(std::wstring(drive), c.drive);
        EXPECT_EQ(std::wstring(dir), c.dir);
        EXPECT_EQ(std::wstring(fname), c.fname);
        EXPECT_EQ(std::wstring(ext), c.ext);

        // Joining the parts gives the path back (a folder keeps its own separator).
        wchar_t joined[_MAX_PATH];
        _wmakepath(joined, drive, dir, fname, ext);
        EXPECT_EQ(std::wstring(joined), c.path);

        // The variant with sizes must split the same way; success is 0 here, not a count.
        wchar_t sDrive[_MAX_DRIVE], sDir[_MAX_DIR], sName[_MAX_FNAME], sExt[_MAX_EXT];
        EXPECT_EQ(
            _wsplitpath_s(c.path, sDrive, _MAX_DRIVE, sDir, _MAX_DIR, sName, _MAX_FNAME, sExt, _MAX_EXT), 0);
        EXPECT_EQ(std::wstring(sDir), c.dir);
        EXPECT_EQ(std::wstring(sExt), c.ext);
    }
    wchar_t fname[_MAX_FNAME];
    // A part that is not wanted may be passed as null, and the others are still filled in.
    _wsplitpath(L"C:\\only\\name.x", nullptr, nullptr, fname, nullptr);
    EXPECT_EQ(std::wstring(fname), L"name");
}

TEST(WinFiles, SplitPathSafeErrors)
{
    // Both buffers start with text, so that clearing them on failure can be seen. Four elements
    // hold three characters and the terminator.
    wchar_t dir[4] = L"xx";
    wchar_t fname[16] = L"yy";
    EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, dir, 4, fname, 16, nullptr, 0), EINVAL);
    // A buffer and its size must agree: null with a size of 3 is refused, and so is a real buffer
    // with size 0 in the next call.
    EXPECT_EQ(_wsplitpath_s(L"a\\b", nullptr, 3, dir, 4, fname, 16, nullptr, 0), EINVAL);
    EXPECT_EQ(_wsplitpath_s(L"a\\b", nullptr, 0, dir, 0, fname, 16, nullptr, 0), EINVAL);
    EXPECT_EQ(_wsplitpath_s(L"abc\\name", nullptr, 0, dir, 4, fname, 16, nullptr, 0),
              ERANGE); // "abc\" needs 5
    EXPECT_EQ(std::wstring(dir), L"");
    // "name" would have fitted its 16 elements, yet it is cleared too: one part that is too long
    // leaves no partial result.
    EXPECT_EQ(std::wstring(fname), L"");
    // "ab\" and its terminator fill the four elements exactly, the largest folder that fits. The
    // extension has a null buffer of size 0 and is dropped without an error.
    EXPECT_EQ(_wsplitpath_s(L"ab\\name.e", nullptr, 0, dir, 4, fname, 16, nullptr, 0), 0);
    EXPECT_EQ(std::wstring(dir), L"ab\\");
    EXPECT_EQ(std::wstring(fname), L"name");
}

TEST(WinFiles, MakePathAddsSeparatorsAsWindows)
{
    // Parts as callers pass them, without separators or with null parts, and the path made.
    const PathParts cases[] = {
        {L"C:dir\\file.txt", L"C", L"dir", L"file", L"txt"},
        {L"D:\\data\\file.txt", L"D:", L"\\data\\", L"file", L".txt"},
        {L"/tmp/a", nullptr, L"/tmp/", L"a", nullptr},
        {L"dir/sub\\n.e", L"", L"dir/sub", L"n", L"e"},
        {L"name", nullptr, nullptr, L"name", L""},
        {L"folder\\", nullptr, L"folder", nullptr, nullptr},
    };
    // Joining adds only what is lacking. "C", "dir", "file", "txt" become "C:dir\file.txt": colon,
    // backslash and dot are added, but no separator after the drive. The separator added is a
    // backslash even when the folder itself uses "/", as in "dir/sub\n.e". A null or empty part
    // adds nothing, neither a dot nor a separator.
    for (const PathParts& c : cases)
    {
        wchar_t path[_MAX_PATH];
        _wmakepath(path, c.drive, c.dir, c.fname, c.ext);
        EXPECT_EQ(std::wstring(path), c.path);
    }
}

TEST(WinFiles, WildcardTable)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* mask;
        bool matches;
    };
    const Case cases[] = {
        {L"Road.ALG", L"*.alg", true},
        {L"road.alg", L"*.ALG", true},
        {L"road.alg.bak", L"*.alg", false},
        {L"noext", L"*.*", true},
        {L".hidden", L"*.*", true},
        {L"anything", L"*", true},
        {L"", L"*", true},
        {L"a", L"?", true},
        {L"", L"?", false},
        {L"ab", L"?", false},
        {L"abc", L"a?c", true},
        {L"ac", L"a?c", false},
        {L"Профиль1.dat", L"профиль?.DAT", true},
        {L"xAyBz", L"*a*b*", true},
        {L"aaab", L"*a?b", true},
        {L"aaab", L"*ab?", false},
        {L"name", L"NAME", true},
        {L"name", L"nam", false},
        {L"file.txt", L"*.t*t", true},
        {L"mississippi", L"m*iss*ppi", true},
    };
    // A mask must cover the whole name, ignoring case also for Cyrillic, and "*.*" accepts names
    // without a dot. A star may have to give way and try again: for "aaab" with "*a?b", an empty
    // star leaves "b" against the third "a", so the star must take one "a" first. In "mississippi"
    // the second star of "m*iss*ppi" takes "issi".
    for (const Case& c : cases)
        EXPECT_EQ(vdhost::matchesWildcard(c.name, c.mask), c.matches)
            << vdhost::wideToUtf8(c.name) << " ~ " << vdhost::wideToUtf8(c.mask);
}

TEST_F(WinFilesFolder, FindFilesWithMasks)
{
    makeFile("Alpha.txt", 3);
    makeFile("beta.TXT", 5000);
    makeFile("gamma.dat", 0);
    makeFile(".hidden", 1);
    makeFile("Ёлка.txt", 1);
    std::filesystem::create_directory(folder_ / "Sub");

    // The order is part of the check: names come sorted without regard to case, so "beta.TXT"
    // stands before "Sub", and the Cyrillic name comes last.
    EXPECT_EQ(find(L"*.txt"), (std::vector<std::wstring>{L"Alpha.txt", L"beta.TXT", L"Ёлка.txt"}));
    EXPECT_EQ(find(L"*.*"), (std::vector<std::wstring>{L".", L"..", L".hidden", L"Alpha.txt", L"beta.TXT",
                                                       L"gamma.dat", L"Sub", L"Ёлка.txt"}));
    // Each "?" stands for exactly one character, so five of them fit "gamma" but not a shorter or
    // longer name.
    EXPECT_EQ(find(L"?????.dat"), (std::vector<std::wstring>{L"gamma.dat"}));
    EXPECT_EQ(find(L"SUB"), (std::vector<std::wstring>{L"Sub"}));

    WIN32_FIND_DATAW data;
    // The file on disk is "beta.TXT". A name without wildcards must be found in another case too,
    // although the file system below usually tells cases apart.
    const std::wstring beta = wide(folder_ / "BETA.txt");
    HANDLE handle = FindFirstFileW(beta.c_str(), &data);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5000u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes, DWORD(FILE_ATTRIBUTE_NORMAL));
    // A FILETIME counts steps of 100 nanoseconds from the year 1601, so any present-day time has a
    // high half other than zero.
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    EXPECT_TRUE(FindClose(handle));
    // A handle is good for one close; the second must be recognised as invalid and reported.
    EXPECT_FALSE(FindClose(handle));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));

    const std::wstring none = wide(folder_.path()) + L"/*.none";
    EXPECT_EQ(FindFirstFileW(none.c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // A folder that exists without a match and a folder that is missing give different codes, and
    // callers can tell them apart by these.
    const std::wstring noFolder = wide(folder_.path()) + L"\\missing\\*.*";
    EXPECT_EQ(FindFirstFileW(noFolder.c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));

    std::vector<vdhost::FolderEntry> entries;
    ASSERT_TRUE(vdhost::listFolder(wide(folder_.path()), L"*", entries));
    // Five files and one folder: unlike a search with FindFirstFileW, listFolder leaves out "."
    // and "..". The indexes below rely on the same caseless order, which puts "Sub" fifth.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].name, L".hidden");
    EXPECT_EQ(entries[0].attributes, DWORD(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(entries[4].name, L"Sub");
    EXPECT_EQ(entries[4].attributes, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_FALSE(vdhost::listFolder(wide(folder_ / "missing"), L"*", entries));
}

TEST_F(WinFilesFolder, FileAndFolderOperations)
{
    const std::wstring base = wide(folder_.path());
    const std::wstring sub = base + L"\\Папка";
    EXPECT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryW(sub.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    // CreateDirectoryW makes one level only, so it fails while "a" is missing. createFolders then
    // makes "a", "b" and "c" in one call.
    const std::wstring deep = base + L"\\a\\b";
    EXPECT_FALSE(CreateDirectoryW(deep.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(vdhost::createFolders(deep + L"\\c"));
    EXPECT_EQ(GetFileAttributesW((deep + L"\\c").c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY));

    makeFile("source.txt", 10);
    const std::wstring source = base + L"\\source.txt";
    const std::wstring copy = sub + L"\\copy.txt";
    // TRUE as the last argument means fail if the target exists, so the first copy succeeds and
    // the same call repeated does not.
    EXPECT_TRUE(CopyFileW(source.c_str(), copy.c_str(), TRUE));
    EXPECT_FALSE(CopyFileW(source.c_str(), copy.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    makeFile("other.txt", 2);
    const std::wstring other = base + L"\\other.txt";
    EXPECT_TRUE(CopyFileW(other.c_str(), copy.c_str(), FALSE));
    // The copy had 10 bytes from source.txt; a size of 2 shows that other.txt took its place
    // without a remainder.
    EXPECT_EQ(std::filesystem::file_size(folder_ / "Папка" / "copy.txt"), 2u);
    const std::wstring missing = base + L"\\missing.txt";
    EXPECT_FALSE(CopyFileW(missing.c_str(), copy.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    // A move never replaces an existing target, and it reports this with another code than
    // CopyFileW does.
    EXPECT_FALSE(MoveFileW(source.c_str(), copy.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    const std::wstring moved = sub + L"\\moved.txt";
    EXPECT_TRUE(MoveFileW(source.c_str(), moved.c_str()));
    EXPECT_FALSE(PathFileExistsW(source.c_str()));
    EXPECT_TRUE(PathFileExistsW(moved.c_str()));

    // The folder still holds copy.txt and moved.txt, and it can be removed only after both are
    // deleted below.
    EXPECT_FALSE(RemoveDirectoryW(sub.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIR_NOT_EMPTY));
    EXPECT_TRUE(DeleteFileW(moved.c_str()));
    EXPECT_FALSE(DeleteFileW(moved.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // Here the folder itself is missing, so the code is that for a path, not the one for a file
    // just given for moved.txt.
    const std::wstring inMissing = base + L"\\nope\\x.txt";
    EXPECT_FALSE(DeleteFileW(inMissing.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(DeleteFileW(copy.c_str()));
    EXPECT_TRUE(RemoveDirectoryW(sub.c_str()));
    EXPECT_EQ(GetFileAttributesW(sub.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    ::chmod((folder_ / "other.txt").c_str(), 0444);
    // Mode 0444 has no write bit, which is what shows as read-only.
    EXPECT_EQ(GetFileAttributesW(other.c_str()), DWORD(FILE_ATTRIBUTE_READONLY));
    makeFile(".dot", 1);
    EXPECT_EQ(GetFileAttributesW((base + L"\\.dot").c_str()), DWORD(FILE_ATTRIBUTE_HIDDEN));
}

// Links are marked as reparse points and never followed by the removals: a link goes as a
// link and what it points to stays. A read-only file is not deleted, as on Windows.
TEST_F(WinFilesFolder, LinksAreRemovedAsLinksAndReadOnlyFilesStay)
{
    // The targets of the links lie outside the fixture's folder, so a removal that followed a link
    // would show as a loss here.
    const TempFolder outside{"vd-files-outside"};
    std::ofstream(outside / "keep.txt") << "keep";
    std::filesystem::create_directory_symlink(outside.path(), folder_ / "toFolder");
    std::filesystem::create_symlink(outside / "keep.txt", folder_ / "toFile");
    std::filesystem::create_symlink(folder_ / "nothing", folder_ / "dangling");
    const std::wstring base = wide(folder_.path());
    const std::wstring toFolder = base + L"\\toFolder";
    const std::wstring toFile = base + L"\\toFile";
    const std::wstring dangling = base + L"\\dangling";

    // A link to a folder carries both bits: the folder bit comes from its target, the reparse bit
    // from the link itself.
    EXPECT_EQ(GetFileAttributesW(toFolder.c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    EXPECT_EQ(GetFileAttributesW(toFile.c_str()), DWORD(FILE_ATTRIBUTE_REPARSE_POINT));
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((base + L"\\to*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::wstring(data.cFileName), L"toFile");
    EXPECT_EQ(data.dwFileAttributes, DWORD(FILE_ATTRIBUTE_REPARSE_POINT));
    ASSERT_TRUE(FindNextFileW(find, &data));
    EXPECT_EQ(std::wstring(data.cFileName), L"toFolder");
    EXPECT_EQ(data.dwFileAttributes, DWORD(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    FindClose(find);

    // A separator at the end still names the link, not the folder it points to.
    EXPECT_EQ(GetFileAttributesW((toFolder + L"\\").c_str()),
              DWORD(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    // A link to a file is no folder, so RemoveDirectoryW refuses it and leaves it for DeleteFileW.
    EXPECT_FALSE(RemoveDirectoryW(toFile.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIRECTORY));
    // POSIX resolves a link when a slash follows it, so the separator must not reach the system
    // call, or the link itself could not be removed.
    EXPECT_TRUE(RemoveDirectoryW((toFolder + L"/").c_str()));
    EXPECT_TRUE(DeleteFileW(toFile.c_str()));
    // The link's target does not exist, so deletion must look at the link and not at what it
    // points to.
    EXPECT_TRUE(DeleteFileW(dangling.c_str()));
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{});
    EXPECT_EQ(readFileBytes(outside / "keep.txt"), "keep");

    makeFile("locked.txt", 3);
    ::chmod((folder_ / "locked.txt").c_str(), 0444);
    const std::wstring locked = base + L"\\locked.txt";
    // POSIX unlink asks for write permission on the folder, not on the file, so the refusal has to
    // come from a check of the file's mode.
    EXPECT_FALSE(DeleteFileW(locked.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(PathFileExistsW(locked.c_str()));
    ::chmod((folder_ / "locked.txt").c_str(), 0644);
    EXPECT_TRUE(DeleteFileW(locked.c_str()));
}

// A new file gets the mode any new file gets; a replaced one keeps its own, and its content is
// the new one whole, with no temporary file left beside it.
TEST_F(WinFilesFolder, ReplacingContentWritesItWholeAndKeepsTheFileMode)
{
    const std::string file = (folder_ / "data.txt").string();
    std::string bytes;
    // These functions return an errno value, with 0 for success, and do not follow the BOOL and
    // GetLastError pattern.
    EXPECT_EQ(vdhost::readFileContents(file, bytes), ENOENT);

    ASSERT_EQ(vdhost::replaceFileContents(file, "first\n"), 0);
    EXPECT_EQ(fileMode(file), newFileMode());
    EXPECT_EQ(vdhost::readFileContents(file, bytes), 0);
    EXPECT_EQ(bytes, "first\n");

    // With a umask of 022, for example, a new file would get 0644, so finding 0640 after the
    // replacement shows that the old mode was carried over.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string large(200000, 'z');
    ASSERT_EQ(vdhost::replaceFileContents(file, large), 0);
    EXPECT_EQ(fileMode(file), 0640u);
    EXPECT_EQ(readFileBytes(file), large);
    // Going from 200000 bytes to none shows that nothing of the longer content stays behind, and
    // that empty content is valid.
    ASSERT_EQ(vdhost::replaceFileContents(file, ""), 0);
    EXPECT_EQ(readFileBytes(file), "");
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"data.txt"});
}

// Failures leave the target as it was and no temporary file; a failed read leaves no stale
// content; errno values map to the Windows code for a missing file or a missing folder.
TEST_F(WinFilesFolder, FailedReplaceOrReadChangesNothing)
{
    std::filesystem::create_directory(folder_ / "sub");
    EXPECT_EQ(vdhost::replaceFileContents((folder_ / "sub").string(), "x"), EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "sub"));
    EXPECT_EQ(vdhost::replaceFileContents((folder_ / "missing" / "f").string(), "x"), ENOENT);
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"sub"});
    // Filled beforehand, so that the check below proves the failed read cleared it.
    std::string bytes = "stale";
    EXPECT_EQ(vdhost::readFileContents((folder_ / "sub").string(), bytes), EISDIR);
    EXPECT_TRUE(bytes.empty());

    // One errno value becomes two Windows codes: ENOENT means a missing file if the parent folder
    // exists, and a missing path if it does not.
    EXPECT_EQ(vdhost::win32ErrorOf(ENOENT, (folder_ / "nofile").string()), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(vdhost::win32ErrorOf(ENOENT, (folder_ / "missing" / "f").string()),
              DWORD(ERROR_PATH_NOT_FOUND));
}

// Why an output cannot be written where something stands in its way, as the end of a message
// "cannot write FILE: ...": a file where a folder of the path goes is named (the first such
// part, also behind a link to it); what stands at the file itself is said by its kind.
TEST_F(WinFilesFolder, AnOutputsRefusalNamesWhatStandsInTheWay)
{
    const std::filesystem::path root = folder_.path();
    writeFileBytes(root / "surfaces", "a file");
    std::filesystem::create_directories(root / "out" / "tables");
    writeFileBytes(root / "out" / "tables" / "plan.xml", "a file");
    // A link to a file, standing where a folder is expected. The reason must name the link as
    // written in the path, not its target.
    std::filesystem::create_symlink(root / "surfaces", root / "linked");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    struct Case
    {
        std::filesystem::path file;
        // Empty when nothing hinders the write.
        std::string reason;
    };
    // The path is judged from its start: for "surfaces/EG/EG.pnt" the file "surfaces" is named,
    // although "EG" does not exist either. An existing regular file as the target is no obstacle,
    // since it can be replaced.
    const Case cases[] = {
        {root / "surfaces" / "EG" / "EG.pnt", (root / "surfaces").string() + " is not a folder"},
        {root / "surfaces" / "EG.pnt", (root / "surfaces").string() + " is not a folder"},
        {root / "out" / "tables" / "plan.xml" / "a" / "b.xml",
         (root / "out" / "tables" / "plan.xml").string() + " is not a folder"},
        {root / "linked" / "EG" / "EG.pnt", (root / "linked").string() + " is not a folder"},
        {root / "pipe", "it is a FIFO, not a regular file"},
        {root / "out", "it is a folder"},
        {root / "out" / "new.xml", ""},
        {root / "surfaces", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file.string());
        EXPECT_EQ(vdhost::outputRefusalReason(c.file.string()), c.reason);
        // Whatever stands in the way, nothing is written.
        if (!c.reason.empty())
        {
            // The reason and the write must agree: wherever a reason is given, the replacement has
            // to fail as well.
            EXPECT_NE(vdhost::replaceFileContents(c.file.string(), "x"), 0);
        }
    }
    // Two rows tried to write below this file and one went through the link to it, and its content
    // is still the same.
    EXPECT_EQ(readFileBytes(root / "surfaces"), "a file");
}

// A file whose folder could not be made fails with the reason the folder could not be made
// (here a folder the user may not write; on a full disk, no room), not "no such file": the
// folder made by either way the modules make folders.
TEST_F(WinFilesFolder, AFileWhoseFolderCouldNotBeMadeFailsForThatReason)
{
    const std::filesystem::path shut = folder_ / "shut";
    std::filesystem::create_directory(shut);
    ::chmod(shut.c_str(), 0555);
    // Root is not bound by permission bits and could write into the shut folder, so the checks run
    // as an ordinary user.
    const OrdinaryUserRun run = runAsOrdinaryUser(
        [&]
        {
            bool passed = true;
            // The argument `made` is evaluated before the body runs, so the attempt to make the
            // folder always comes before the write. That order matters: the write reports EACCES
            // because of the earlier failure, where the missing folder alone would give ENOENT.
            const auto check = [&](const std::filesystem::path& file, bool made)
            {
                passed = passed && !made && vdhost::replaceFileContents(file.string(), "x") == EACCES &&
                         vdhost::lastWriteFailure().file == file.string() &&
                         vdhost::lastWriteFailure().error == EACCES;
            };
            check(shut / "tables" / "plan.xml",
                  vdhost::createFolders(vdhost::utf8ToWide((shut / "tables").string())));
            check(shut / "surfaces" / "EG.pnt",
                  CreateDirectoryW(vdhost::utf8ToWide((shut / "surfaces").string()).c_str(), nullptr) != FALSE);
            // A folder never asked for is missing: "no such file".
            passed = passed && vdhost::replaceFileContents((folder_ / "missing" / "f").string(), "x") == ENOENT;
            return passed;
        },
        folder_.path());
    ::chmod(shut.c_str(), 0755);
    EXPECT_EQ(run, OrdinaryUserRun::passed);
}

TEST(WinFiles, ModuleFileNames)
{
    char exe[4096];
    // readlink writes no terminator, so the string is built from the length it returns.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const std::wstring program = vdhost::utf8ToWide(std::string(exe, size_t(n)));

    wchar_t buffer[4096];
    // Null stands for the running program, and the result is the length without the terminator.
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 4096), program.size());
    EXPECT_EQ(std::wstring(buffer), program);

    // Too small: cut and terminated, the result the buffer size, the error set.
    SetLastError(ERROR_SUCCESS);
    // Of the five elements one goes to the terminator, so four characters of the path remain.
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 5), 5u);
    EXPECT_EQ(std::wstring(buffer), program.substr(0, 4));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));

    // A function of this program and one of the library.
    HMODULE self = vdhost::moduleHandleOf(reinterpret_cast<const void*>(&::readlink));
    ASSERT_NE(self, nullptr);
    HMODULE library = vdhost::moduleHandleOf(reinterpret_cast<const void*>(&GetModuleFileNameW));
    ASSERT_NE(library, nullptr);
    const DWORD length = GetModuleFileNameW(library, buffer, 4096);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::filesystem::path(std::wstring(buffer, length)).filename(), "libvdhost_win.so");
    // The address of data serves as well as that of a function: the table lies in the program's
    // image, so its handle gives the program's path.
    HMODULE program1 = vdhost::moduleHandleOf(reinterpret_cast<const void*>(&kSplitCases));
    ASSERT_NE(program1, nullptr);
    EXPECT_EQ(GetModuleFileNameW(program1, buffer, 4096), program.size());
    EXPECT_EQ(std::wstring(buffer), program);
    int onStack = 0;
    // The stack belongs to no loaded module, so there is no handle for it.
    EXPECT_EQ(vdhost::moduleHandleOf(&onStack), nullptr);
}

TEST(WinFiles, TempAndCurrentFolders)
{
    wchar_t buffer[64];
    {
        const ScopedEnv tmp("TMPDIR", "/var/tmp/вд");
        // The value has 11 characters and the added separator makes 12. Characters are counted,
        // not UTF-8 bytes, of which the two Cyrillic letters take four.
        EXPECT_EQ(GetTempPathW(64, buffer), 12u);
        EXPECT_EQ(std::wstring(buffer), L"/var/tmp/вд/");
        // Twelve elements have no room for the terminator, so the result changes from the length
        // written to the size needed.
        EXPECT_EQ(GetTempPathW(12, buffer), 13u); // the size needed, terminator included
    }
    {
        const ScopedEnv noTmp("TMPDIR", nullptr);
        EXPECT_EQ(GetTempPathW(64, buffer), 5u);
        EXPECT_EQ(std::wstring(buffer), L"/tmp/");
    }

    const std::wstring current = vdhost::utf8ToWide(std::filesystem::current_path().string());
    wchar_t path[4096];
    EXPECT_EQ(GetCurrentDirectoryW(4096, path), current.size());
    EXPECT_EQ(std::wstring(path), current);
    // With size 0 and no buffer the call only asks for the size, which includes the terminator,
    // unlike the length returned on success.
    EXPECT_EQ(GetCurrentDirectoryW(0, nullptr), current.size() + 1);
}

TEST(WinFiles, LastErrorIsPerThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    // Starts at a value other than ERROR_SUCCESS, so the check holds only if the thread really
    // stored its own error. The join makes reading it here free of a race.
    DWORD seen = 1;
    std::thread([&seen] { seen = GetLastError(); }).join();
    EXPECT_EQ(seen, DWORD(ERROR_SUCCESS));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}
} // namespace winFilesTest

namespace winFilesTest
{
TEST(WinFiles, TheDataFolderIsTheUsersOwn)
{
    {
        // An absolute setting is used as it is, with only the program's folder added, and HOME
        // plays no part.
        ScopedEnv data("XDG_DATA_HOME", "/srv/u/data");
        EXPECT_EQ(vdhost::dataFolder(), std::filesystem::path("/srv/u/data/vardino"));
    }
    {
        // A relative setting is not a folder of the user's: the home's default holds.
        ScopedEnv data("XDG_DATA_HOME", "data");
        ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(vdhost::dataFolder(), std::filesystem::path("/home/u/.local/share/vardino"));
    }
    {
        // Without the setting the result is the same as with a relative one: the default below
        // HOME.
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/v");
        EXPECT_EQ(vdhost::dataFolder(), std::filesystem::path("/home/v/.local/share/vardino"));
    }
}
} // namespace winFilesTest
