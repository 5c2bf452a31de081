/*
 * Checks hex conversion and whole-file replacement, then how the registry store and profile files
 * behave when their file has narrowed permissions or cannot be read. The file tests share one
 * concern: a change either takes effect whole and keeps the file's mode, or fails and leaves what
 * was there. They work in temporary folders and list the names in them to catch leftover files.
 * The registry tests first point the store at such a folder through an environment variable, and
 * the profile test gives up its rights in a child process.
 */
#include "win/WinFiles.h"
#include "win/WinGuid.h"
#include "win/WinProfile.h"
#include "win/WinRegistry.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
mode_t modeOf(const std::filesystem::path& path)
{
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // Drops the file type bits and keeps the permission, set-id and sticky bits: 0100640 becomes
    // 0640.
    return st.st_mode & 07777;
}

mode_t currentUmask()
{
    // The mask can be read only by setting another, so it is changed for a moment and put back. It
    // belongs to the whole process, so a file created by another thread in between would get 022.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Points the registry at a file of a fresh folder for one test.
class RegistryInFolder
{
public:
    RegistryInFolder() : file_(folder_ / "registry")
    {
        ::setenv("VD_REGISTRY_FILE", file_.c_str(), 1);
        // The reset follows the change of variable, so that the next access starts from the new
        // file. The file is not created here: one test lets the first stored value create it,
        // another puts a directory in its place.
        vdhost::registryReset();
    }
    ~RegistryInFolder()
    {
        // The members are destroyed after this body, so the folder still exists during the reset.
        vdhost::registryReset();
        ::unsetenv("VD_REGISTRY_FILE");
    }

    const std::filesystem::path& file() const { return file_; }

private:
    // Must stay declared before file_, whose initial value is built from it: members are
    // initialised in order of declaration.
    TempFolder folder_{"vd-dedup-registry"};
    std::filesystem::path file_;
};
} // namespace

TEST(WinDedupHex, EncodesAndDecodesBytes)
{
    // 0x00 and 0x09 need a leading zero to give two digits each, and the other bytes bring in the
    // letters whose case the last argument of appendHex chooses.
    const std::vector<BYTE> bytes = {0x00, 0x09, 0x5C, 0xA0, 0xFF};
    std::string lower = "x:";
    vdhost::appendHex(lower, bytes);
    EXPECT_EQ(lower, "x:00095ca0ff");
    std::wstring upper = L"{";
    vdhost::appendHex(upper, bytes, true);
    EXPECT_EQ(upper, L"{00095CA0FF");

    // decodeHex gets no buffer size, so the caller must provide one byte for every two digits,
    // here five for ten. The 0xEE filling would show any byte left unwritten.
    std::vector<BYTE> decoded(5, 0xEE);
    ASSERT_TRUE(vdhost::decodeHex(L"00095Ca0fF", decoded.data()));
    EXPECT_EQ(decoded, bytes);
    EXPECT_TRUE(vdhost::decodeHex(L"", decoded.data()));

    struct Case
    {
        const wchar_t* digits;
        const char* why;
    };
    // Apart from the first, the texts have an even length, so only the check of the characters
    // themselves can refuse them.
    const Case bad[] = {{L"0", "odd count"},
                        {L"0g", "not a digit"},
                        {L"-1", "a sign"},
                        {L" 1", "a blank"},
                        {L"\x0661\x0662", "other digits"}};
    for (const Case& c : bad)
    {
        BYTE byte = 0;
        EXPECT_FALSE(vdhost::decodeHex(c.digits, &byte)) << c.why;
    }
}

TEST(WinDedupFiles, ReplacingContentKeepsPermissionsAndLeavesNothingBehind)
{
    TempFolder folder("vd-dedup-files");
    const std::string file = (folder / "data.txt").string();

    std::string bytes;
    // The file helpers return 0 or an errno value directly.
    EXPECT_EQ(vdhost::readFileContents(file, bytes), ENOENT);

    // A new file gets the permissions any new file gets.
    ASSERT_EQ(vdhost::replaceFileContents(file, "first\n"), 0);
    // With a umask of 022, for example, this is 0644.
    EXPECT_EQ(modeOf(file), 0666 & ~currentUmask());
    EXPECT_EQ(vdhost::readFileContents(file, bytes), 0);
    EXPECT_EQ(bytes, "first\n");

    // A replaced one keeps its own, and its content is the new one whole.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // Large enough that a write or read done in pieces has to go on to the end. The empty content
    // that follows must then leave none of it behind.
    const std::string large(200000, 'z');
    ASSERT_EQ(vdhost::replaceFileContents(file, large), 0);
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(readFileBytes(file), large);
    ASSERT_EQ(vdhost::replaceFileContents(file, ""), 0);
    EXPECT_EQ(readFileBytes(file), "");
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"data.txt"});

    // Failures leave the target as it was and no temporary file.
    std::filesystem::create_directory(folder / "sub");
    EXPECT_EQ(vdhost::replaceFileContents((folder / "sub").string(), "x"), EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));
    EXPECT_EQ(vdhost::replaceFileContents((folder / "missing" / "f").string(), "x"), ENOENT);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"data.txt", "sub"}));
    EXPECT_EQ(vdhost::readFileContents((folder / "sub").string(), bytes), EISDIR);
    // The string still held "first\n" from the earlier read, so a failed read clears it.
    EXPECT_TRUE(bytes.empty());

    // One errno value stands for two Windows errors: the folder exists but the file does not, or
    // the folder itself is missing.
    EXPECT_EQ(vdhost::win32ErrorOf(ENOENT, (folder / "nofile").string()), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(vdhost::win32ErrorOf(ENOENT, (folder / "missing" / "f").string()), DWORD(ERROR_PATH_NOT_FOUND));
}

// A store whose mode the user narrowed keeps it when a change rewrites the file.
TEST(WinDedupRegistry, RewrittenStoreKeepsItsPermissions)
{
    RegistryInFolder registry;
    const BYTE data = 1;
    ASSERT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"a", 0, REG_BINARY, &data, 1), ERROR_SUCCESS);
    EXPECT_EQ(modeOf(registry.file()), 0666 & ~currentUmask());
    ASSERT_EQ(::chmod(registry.file().c_str(), 0600), 0);
    // The second value makes the store be written again. With the mode of a new file, it could
    // become readable to others once more.
    ASSERT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"b", 0, REG_BINARY, &data, 1), ERROR_SUCCESS);
    EXPECT_EQ(modeOf(registry.file()), 0600u);
}

// A store that cannot be read is reported once, however many reads and changes try it.
TEST(WinDedupRegistry, UnreadableStoreIsReportedOnce)
{
    RegistryInFolder registry;
    std::filesystem::create_directory(registry.file()); // opens, but every read fails
    // Capturing starts before the first access, since that is the one expected to report.
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    // For a reader the key simply does not exist, while the changes below fail with ERROR_BADDB
    // instead of starting an empty store over the unreadable one.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    const BYTE data = 1;
    EXPECT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"x", 0, REG_BINARY, &data, 1), ERROR_BADDB);
    EXPECT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"y", 0, REG_BINARY, &data, 1), ERROR_BADDB);
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Software", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_BADDB);
    const std::string report = testing::internal::GetCapturedStderr();
    const size_t first = report.find(registry.file().string());
    ASSERT_NE(first, std::string::npos) << report;
    // The first and the last occurrence of the path are at the same place, so it appears exactly
    // once.
    EXPECT_EQ(first, report.rfind(registry.file().string())) << "reported more than once: " << report;
    EXPECT_TRUE(std::filesystem::is_directory(registry.file()));
    EXPECT_TRUE(std::filesystem::is_empty(registry.file()));
}

// Writing to a profile file that exists but cannot be read must not replace it by a file
// holding only the new line. Run as an ordinary user: root reads any file.
TEST(WinDedupProfile, UnreadableFileIsNotRewritten)
{
    TempFolder folder("vd-dedup-profile");
    const std::filesystem::path file = folder / "locked.ini";
    const std::string content = "[S]\r\nkeep=1\r\n";
    writeFileBytes(file, content);
    const std::wstring name = vdhost::utf8ToWide(file.string());
    constexpr uid_t kNobody = 65534;
    // An exit code apart from the child's 0 for success and 1 for failure, so the parent can skip
    // the test instead of failing it.
    constexpr int kCannotDropPrivileges = 77;

    // A root process that has called setuid cannot get its rights back, so a child gives them up
    // and the tests that follow keep theirs.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        // The order matters. The folder is opened up and the file handed over while the process is
        // still root, and the group is changed before the user, because after setuid it no longer
        // may. With a folder anyone can write to, a refusal comes from the file and not from the
        // folder.
        if (::geteuid() == 0 &&
            (::chmod(folder.path().c_str(), 0777) != 0 || ::chown(file.c_str(), kNobody, kNobody) != 0 ||
             ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(kCannotDropPrivileges);
        if (::chmod(file.c_str(), 0200) != 0) // write-only
            ::_exit(kCannotDropPrivileges);
        // The child reports through its exit code: 0 only if the write failed with
        // ERROR_ACCESS_DENIED. It leaves by _exit, which skips the exit handlers and stream
        // buffers copied from the parent.
        const BOOL written = WritePrivateProfileStringW(L"S", L"new", L"2", name.c_str());
        ::_exit(!written && GetLastError() == ERROR_ACCESS_DENIED ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child ended by a signal has no exit code to read, so this comes before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotDropPrivileges)
        GTEST_SKIP() << "cannot make a file unreadable here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with ERROR_ACCESS_DENIED";
    EXPECT_EQ(readFileBytes(file), content);
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"locked.ini"});
}
