/*
 * Exercises the registry functions over a store kept in one text file, checking the answers of the
 * API, the exact text on disk and what happens when others change or damage that file. Each test
 * gets a fixture with its own temporary registry, and the helpers create keys, set values and
 * query them. Tests that must prove something reached the disk close their handles, call
 * registryReset and open the key again, so the answer comes from the file. Others write the file
 * directly to play another process or a damaged store, or fork real writers that compete for it.
 */
#include "win/WinRegistry.h"

#include "FileMode.h"
#include "TempFolder.h"
#include "TempRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace winRegistryTest
{
namespace
{
// No terminator is added; callers that want one pass a string with an explicit length. wchar_t has
// four bytes on this host, so std::wstring(L"abc", 4) becomes 16 bytes.
std::vector<BYTE> wideBytes(std::wstring_view text)
{
    std::vector<BYTE> bytes(text.size() * sizeof(wchar_t));
    std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

// The bytes of a number as REG_DWORD and REG_QWORD values hold it (little-endian).
template <class T> std::vector<BYTE> numberBytes(T value)
{
    std::vector<BYTE> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// The names RegEnumKeyExW (subkeys) or RegEnumValueW (values, read with their data) lists, in
// its order, up to ERROR_NO_MORE_ITEMS; each reported length must be the name's.
std::vector<std::wstring> listNames(HKEY key, bool values)
{
    std::vector<std::wstring> names;
    // The loop ends at the first status other than success. An unexpected error fails the check
    // but still returns, so it cannot loop for ever.
    for (DWORD i = 0;; ++i)
    {
        wchar_t name[64];
        // Set anew in each round, because the call replaces it with the length of the name it
        // returned. The same holds for dataSize.
        DWORD size = 64;
        BYTE data[16];
        DWORD dataSize = sizeof data;
        const LONG status = values ? RegEnumValueW(key, i, name, &size, nullptr, nullptr, data, &dataSize)
                                   : RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS)
        {
            EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
            return names;
        }
        EXPECT_EQ(size, std::wcslen(name));
        names.push_back(name);
    }
}

std::vector<std::wstring> subkeyNames(HKEY key)
{
    return listNames(key, false);
}

std::vector<std::wstring> valueNames(HKEY key)
{
    return listNames(key, true);
}

class WinRegistry : public testing::Test
{
protected:
    // Returns an open handle that the caller has to close, or null after a failed check. Missing
    // keys along the path are created too.
    HKEY create(HKEY root, const wchar_t* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &key, disposition),
                  ERROR_SUCCESS);
        return key;
    }

    void set(HKEY key, const wchar_t* name, DWORD type, const std::vector<BYTE>& data)
    {
        EXPECT_EQ(RegSetValueExW(key, name, 0, type, data.data(), DWORD(data.size())), ERROR_SUCCESS);
    }

    // The value's type and bytes as a query with a sized buffer returns them.
    std::vector<BYTE> query(HKEY key, const wchar_t* name, DWORD* type = nullptr)
    {
        // The first call passes no buffer and only learns the size, the second fetches exactly
        // that many bytes. For strings the size includes any terminator the query adds.
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, nullptr, &size), ERROR_SUCCESS);
        std::vector<BYTE> data(size);
        EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, data.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(size, data.size());
        return data;
    }

    // file_ is a reference obtained from registry_, so registry_ has to be declared first.
    const TempRegistry registry_;
    const std::filesystem::path& file_ = registry_.file();
};

const wchar_t kCyrillicKey[] = L"Software\\Вардино\\Настройки";
} // namespace

TEST_F(WinRegistry, EveryValueTypeRoundTripsThroughTheFile)
{
    struct Stored
    {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    // The explicit string lengths count the terminators. A query adds missing ones, so text stored
    // without them would not come back equal to what was set.
    const std::vector<Stored> values = {
        {L"", REG_SZ, wideBytes(std::wstring(L"По умолчанию", 13))},
        {L"Путь", REG_SZ, wideBytes(std::wstring(L"C:\\Data\\дорога 1\ttab\nline", 26))},
        {L"Expand", REG_EXPAND_SZ, wideBytes(std::wstring(L"%TEMP%\\x", 9))},
        {L"Multi", REG_MULTI_SZ, wideBytes(std::wstring(L"one\0two words\0\0", 15))},
        {L"Binary", REG_BINARY, {0x00, 0xFF, 0x10, 0x5C, 0x20, 0x0A}},
        {L"Dword", REG_DWORD, numberBytes(DWORD(0xDEADBEEF))},
        {L"Qword", REG_QWORD, numberBytes(ULONGLONG(0x0123456789ABCDEFull))},
        {L"None", REG_NONE, {}},
        {L"name with \\ space\x01", REG_BINARY, {1}},
        {L"Odd", REG_DWORD, {1, 2, 3}}, // not four bytes: kept as bytes
    };
    HKEY key = create(HKEY_CURRENT_USER, kCyrillicKey);
    for (const Stored& value : values)
        set(key, value.name, value.type, value.data);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // Numbers are written in decimal, names and text escaped.
    const std::string text = readFileBytes(file_);
    // Searching backwards from position 0 can match only there, so this tests the prefix.
    EXPECT_EQ(text.rfind("vardino-registry 1\n", 0), 0u);
    EXPECT_NE(text.find("K HKEY_CURRENT_USER Software Вардино Настройки\n"), std::string::npos);
    // A value line holds the name, the type number, a letter for the form of the data and the data
    // itself: d and q for numbers, x for hex bytes, s for escaped text.
    EXPECT_NE(text.find("V Dword 4 d 3735928559\n"), std::string::npos);
    EXPECT_NE(text.find("V Qword 11 q 81985529216486895\n"), std::string::npos);
    EXPECT_NE(text.find("V Binary 3 x 00ff105c200a\n"), std::string::npos);
    // Spaces separate the fields of a line, so one inside a name is written as \s. A backslash is
    // doubled, and a control character becomes \x with two hex digits.
    EXPECT_NE(text.find("V name\\swith\\s\\\\\\sspace\\x01 3 x 01\n"), std::string::npos);
    EXPECT_NE(text.find("V Multi 7 s one\\0two\\swords\\0\\0\n"), std::string::npos);
    // The closing line shows that the file is complete; a store without it counts as damaged.
    EXPECT_EQ(text.substr(text.size() - 4), "end\n");

    // Drops what is held in memory, so the comparison below tests the file and not the values just
    // set.
    vdhost::registryReset();
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kCyrillicKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    for (const Stored& value : values)
    {
        SCOPED_TRACE(value.type);
        // Starts as a number none of the stored types has, so a type the query fails to fill in is
        // noticed.
        DWORD type = 0xFFFF;
        EXPECT_EQ(query(key, value.name, &type), value.data);
        EXPECT_EQ(type, value.type);
    }
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle is recognised as such and not closed twice.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(WinRegistry, CyrillicNamesFoundCaseInsensitively)
{
    DWORD disposition = 0;
    HKEY key = create(HKEY_CURRENT_USER, kCyrillicKey, &disposition);
    EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
    set(key, L"Шаг Пикетажа", REG_DWORD, numberBytes(DWORD(7)));
    RegCloseKey(key);

    vdhost::registryReset();
    // All three parts of the path differ in case from the stored ones, and the disposition shows
    // that the existing key was opened.
    HKEY same = create(HKEY_CURRENT_USER, L"SOFTWARE\\вардино\\НАСТРОЙКИ", &disposition);
    EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
    DWORD type = 0;
    DWORD read = 0;
    DWORD size = sizeof read;
    EXPECT_EQ(RegQueryValueExW(same, L"шаг пикетажа", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(read, 7u);
    // Setting through another spelling replaces the value instead of adding one.
    set(same, L"ШАГ ПИКЕТАЖА", REG_DWORD, numberBytes(DWORD(9)));
    wchar_t name[64];
    DWORD nameSize = 64;
    EXPECT_EQ(RegEnumValueW(same, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // The value keeps the spelling it was first given, even though it was set again in capitals.
    EXPECT_EQ(std::wstring(name), L"Шаг Пикетажа");
    nameSize = 64;
    // No entry at index 1 proves that the second spelling did not add a value.
    EXPECT_EQ(RegEnumValueW(same, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(same);

    // Roots are separate trees.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kCyrillicKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(WinRegistry, EnumerationOrderAndBufferSizes)
{
    HKEY key = create(HKEY_CURRENT_USER, L"Software\\Enum");
    // The names are created out of order and in mixed case, so neither creation order nor a plain
    // comparison of character codes, which puts "Alpha" before "beta" only because of its capital,
    // explains the listing alone.
    for (const wchar_t* name : {L"beta", L"Alpha", L"gamma", L"Длинное имя"})
        RegCloseKey(create(key, name));
    for (const wchar_t* name : {L"z", L"a", L"m"})
        set(key, name, REG_BINARY, {1, 2});

    // Subkeys in name order (case-insensitive), values in the order they were set.
    EXPECT_EQ(subkeyNames(key), (std::vector<std::wstring>{L"Alpha", L"beta", L"gamma", L"Длинное имя"}));
    EXPECT_EQ(valueNames(key), (std::vector<std::wstring>{L"z", L"a", L"m"}));

    wchar_t name[32];
    DWORD size = 5; // "Alpha" needs 6 with its terminator
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    size = 6;
    FILETIME time = {1, 1};
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &size, nullptr, nullptr, nullptr, &time), ERROR_SUCCESS);
    // On success the size leaves out the terminator, although the buffer had to have room for it.
    EXPECT_EQ(size, 5u);

    BYTE data[2];
    // One byte for a value of two: the call fails, but reports the size that is needed.
    DWORD dataSize = 1;
    size = 32;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &size, nullptr, nullptr, data, &dataSize), ERROR_MORE_DATA);
    EXPECT_EQ(dataSize, 2u);
    RegCloseKey(key);
}

TEST_F(WinRegistry, QuerySizesAndTerminators)
{
    HKEY key = create(HKEY_CURRENT_USER, L"Software\\Sizes");
    // Stored as Windows callers write it: with the terminator, 4 characters = 16 bytes.
    set(key, L"terminated", REG_SZ, wideBytes(std::wstring(L"abc", 4)));
    // Stored without it: the query still returns a terminated string.
    set(key, L"bare", REG_SZ, wideBytes(L"abc"));
    // A byte count that cuts a character: padded, then terminated.
    std::vector<BYTE> odd = wideBytes(L"ab");
    // Two characters make 8 bytes and this one makes 9. The query pads them to 12 and adds a
    // terminator, which gives 16 bytes, or 4 characters.
    odd.push_back('c');
    set(key, L"odd", REG_EXPAND_SZ, odd);
    set(key, L"list", REG_MULTI_SZ, wideBytes(std::wstring(L"a\0b", 3)));
    set(key, L"empty", REG_SZ, {});

    struct Case
    {
        const wchar_t* name;
        std::wstring expected; // the characters returned, terminators included
    };
    // A list must end in two NULs, so "a\0b" grows from 3 to 5 characters. An empty string still
    // returns one terminator.
    const Case cases[] = {
        {L"terminated", std::wstring(L"abc", 4)}, {L"bare", std::wstring(L"abc", 4)},
        {L"odd", std::wstring(L"abc\0", 4)}, // 'c' in the low byte of the padded unit
        {L"list", std::wstring(L"a\0b\0\0", 5)},  {L"empty", std::wstring(L"", 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.expected.size());
        const DWORD needed = DWORD(c.expected.size() * sizeof(wchar_t));
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(size, needed);
        // The filler is not zero, so a terminator the query fails to write shows up in the
        // comparison. The 8 spare bytes show that the returned size is the value's and not the
        // buffer's.
        std::vector<BYTE> buffer(needed + 8, 0xCC);
        // For "abc" this offers 12 of the 16 bytes. The query must refuse and report 16 instead of
        // returning text without its end.
        size = needed - sizeof(wchar_t); // room for everything but the last terminator
        EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, nullptr, buffer.data(), &size), ERROR_MORE_DATA);
        EXPECT_EQ(size, needed);
        size = DWORD(buffer.size());
        EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, nullptr, buffer.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(size, needed);
        EXPECT_EQ(std::memcmp(buffer.data(), c.expected.data(), needed), 0);
    }
    DWORD size = 4;
    BYTE byte[4];
    EXPECT_EQ(RegQueryValueExW(key, L"missing", nullptr, nullptr, byte, &size), ERROR_FILE_NOT_FOUND);
    // A data buffer without a size is refused, but asking for the type alone, with neither, is
    // allowed.
    EXPECT_EQ(RegQueryValueExW(key, L"bare", nullptr, nullptr, byte, nullptr), ERROR_INVALID_PARAMETER);
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"bare", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    RegCloseKey(key);
}

TEST_F(WinRegistry, DefaultValueHasEmptyOrNullName)
{
    HKEY key = create(HKEY_CURRENT_USER, L"Software\\Default");
    set(key, nullptr, REG_SZ, wideBytes(std::wstring(L"v", 2)));
    // Set under a null name and read under an empty one: both mean the key's default value. The
    // deletion below crosses them the other way round.
    EXPECT_EQ(query(key, L""), wideBytes(std::wstring(L"v", 2)));
    EXPECT_EQ(RegDeleteValueW(key, L""), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key, nullptr), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(WinRegistry, DeletingKeys)
{
    // This handle is the one to Child, while top holds Parent. Creating the longer path first
    // makes Parent along the way.
    HKEY parent = create(HKEY_CURRENT_USER, L"Software\\Parent\\Child");
    HKEY top = create(HKEY_CURRENT_USER, L"Software\\Parent");
    // A key that still has subkeys cannot be deleted, so Child has to go first.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Parent"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Parent\\Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(top, L"CHILD"), ERROR_SUCCESS);
    // A handle to a deleted key answers as Windows does.
    EXPECT_EQ(RegSetValueExW(parent, L"x", 0, REG_BINARY, nullptr, 0), ERROR_KEY_DELETED);
    BYTE data[4];
    DWORD size = 4;
    EXPECT_EQ(RegQueryValueExW(parent, L"x", nullptr, nullptr, data, &size), ERROR_KEY_DELETED);
    // Parent has no subkeys now and can be deleted, even though top is still open on it.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Parent"), ERROR_SUCCESS);
    // An empty path means the root itself, which cannot be deleted.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L""), ERROR_ACCESS_DENIED);
    RegCloseKey(parent);
    RegCloseKey(top);

    // After the reset the file has to show the deletion, with Software itself still there.
    vdhost::registryReset();
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Parent", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // The doubled backslash leaves an empty name in the path, which is an error of its own and not
    // a missing key.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\\\Bad", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
}

TEST_F(WinRegistry, ChangesOfAnotherWriterAreKept)
{
    // The key stays open while the file changes underneath, so the second set must work from the
    // new contents and not from what this process remembers.
    HKEY key = create(HKEY_CURRENT_USER, L"Software\\Shared");
    set(key, L"mine", REG_BINARY, {1});
    // Another process rewrites the store meanwhile.
    writeFileBytes(file_, "vardino-registry 1\nK HKEY_CURRENT_USER\nK HKEY_CURRENT_USER Software\n"
                          "K HKEY_CURRENT_USER Software Shared\nV theirs 3 x 02\nend\n");
    set(key, L"later", REG_BINARY, {3});
    RegCloseKey(key);

    vdhost::registryReset();
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(query(key, L"theirs"), std::vector<BYTE>{2});
    EXPECT_EQ(query(key, L"later"), std::vector<BYTE>{3});
    DWORD size = 0;
    // The other writer's file had no such value. Finding it would mean that the second set had
    // written back the old state.
    EXPECT_EQ(RegQueryValueExW(key, L"mine", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(WinRegistry, ConcurrentProcessesLoseNoChanges)
{
    constexpr int kWriters = 3;
    constexpr int kValues = 20;
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer)
    {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            // The child starts with a copy of the parent's memory; the reset makes it work from
            // the file, as a separate program would.
            vdhost::registryReset();
            HKEY key = nullptr;
            bool ok = RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Race", 0, nullptr, 0, KEY_WRITE, nullptr,
                                      &key, nullptr) == ERROR_SUCCESS;
            for (int i = 0; ok && i < kValues; ++i)
            {
                const std::wstring name = L"w" + std::to_wstring(writer) + L"v" + std::to_wstring(i);
                const BYTE data = BYTE(i);
                // Every name carries the writer and the index, such as "w2v19", so no two writers
                // set the same value and each one lost is missed.
                ok = RegSetValueExW(key, name.c_str(), 0, REG_BINARY, &data, 1) == ERROR_SUCCESS;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children)
    {
        int status = 0;
        // All children have to finish before the store is read, or the count could come up short.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Race", 0, KEY_READ, &key), ERROR_SUCCESS);
    const std::vector<std::wstring> names = valueNames(key);
    // 3 writers with 20 values make 60 different names. A writer that saved over another's change
    // would lower the count.
    EXPECT_EQ(std::set<std::wstring>(names.begin(), names.end()).size(), size_t(kWriters * kValues));
    RegCloseKey(key);
    // Nothing but the store and its lock file is left in the folder.
    const std::set<std::string> files = fileNamesIn(registry_.folder());
    EXPECT_EQ(files, (std::set<std::string>{"registry", "registry.lock"}));
}

// A store whose mode the user narrowed keeps it when a change rewrites the file.
TEST_F(WinRegistry, RewrittenStoreKeepsItsFileMode)
{
    const BYTE data = 1;
    ASSERT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"a", 0, REG_BINARY, &data, 1), ERROR_SUCCESS);
    // A new store gets the mode of any newly created file. Only a rewrite has an earlier mode to
    // keep.
    EXPECT_EQ(fileMode(file_), newFileMode());
    ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
    ASSERT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"b", 0, REG_BINARY, &data, 1), ERROR_SUCCESS);
    EXPECT_EQ(fileMode(file_), 0600u);
}

// A store that opens but cannot be read is reported once, however many reads and changes try
// it, and is left as it was.
TEST_F(WinRegistry, UnreadableStoreIsReportedOnceAndLeftAlone)
{
    // Stands where the store file should be, so the failure comes from reading, even when the
    // tests run as root.
    std::filesystem::create_directory(file_); // opens, but every read fails
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    // Reads answer as if the store were empty, while changes fail with ERROR_BADDB instead of
    // starting a new store over the old one.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    const BYTE data = 1;
    EXPECT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"x", 0, REG_BINARY, &data, 1), ERROR_BADDB);
    EXPECT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"y", 0, REG_BINARY, &data, 1), ERROR_BADDB);
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Software", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_BADDB);
    const std::string report = testing::internal::GetCapturedStderr();
    const size_t first = report.find(file_.string());
    ASSERT_NE(first, std::string::npos) << report;
    // The first and the last mention of the path are the same one, so it was reported exactly
    // once.
    EXPECT_EQ(first, report.rfind(file_.string())) << "reported more than once: " << report;
    EXPECT_TRUE(std::filesystem::is_directory(file_));
    EXPECT_TRUE(std::filesystem::is_empty(file_));
}

TEST_F(WinRegistry, DamagedStoreIsReportedKeptAndNotOverwritten)
{
    // A complete store that the first two cases cut short and that mends the file at the end.
    const std::string valid = "vardino-registry 1\nK HKEY_CURRENT_USER\nK HKEY_CURRENT_USER Software\n"
                              "V name 1 s text\\0\nend\n";
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Cutting 4 bytes removes just "end" and its line break; 60 bytes stop after the "S" of
    // Software. The garbage has NULs and so needs its length of 10, and its literal is split
    // because E and F would otherwise be read as hex digits of \x7f. The orphan key names B under
    // A, which has no line of its own.
    const Case cases[] = {
        {"truncated", valid.substr(0, valid.size() - 4)},
        {"cut mid-line", valid.substr(0, 60)},
        {"garbage", std::string("\x7f"
                                "ELF\x02\x01\x01\0\0\0",
                                10)},
        {"bad escape", "vardino-registry 1\nK HKEY_CURRENT_USER Software\\q\nend\n"},
        {"bad header", "vardino-registry 2\nend\n"},
        {"bad line", "vardino-registry 1\nK HKEY_CURRENT_USER\nX what\nend\n"},
        {"bad hex", "vardino-registry 1\nK HKEY_CURRENT_USER\nV v 3 x 0g\nend\n"},
        {"orphan key", "vardino-registry 1\nK HKEY_CURRENT_USER A B\nend\n"},
        {"not UTF-8", "vardino-registry 1\nK HKEY_CURRENT_USER \xcf\xf0\xee\nend\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        writeFileBytes(file_, c.bytes);
        // Each case starts afresh, and so must report its own damage again.
        vdhost::registryReset();
        testing::internal::CaptureStderr();
        HKEY key = nullptr;
        // The key counts as missing, even where the damaged text names it: nothing is taken from a
        // store that does not read as a whole.
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueExW(HKEY_CURRENT_USER, L"x", nullptr, nullptr, nullptr, &size),
                  ERROR_FILE_NOT_FOUND);
        // Creating, setting and deleting must all refuse, because rewriting the file would destroy
        // whatever could still be rescued from it.
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\New", 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &key, nullptr),
                  ERROR_BADDB);
        const BYTE data = 1;
        EXPECT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"x", 0, REG_BINARY, &data, 1), ERROR_BADDB);
        EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software"), ERROR_BADDB);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(file_.string()), std::string::npos) << report;
        EXPECT_EQ(report.find(file_.string()), report.rfind(file_.string()))
            << "reported more than once: " << report;
        EXPECT_EQ(readFileBytes(file_), c.bytes);
    }
    // Once the file is mended, the store works again.
    writeFileBytes(file_, valid);
    HKEY key = nullptr;
    // There is no reset before this open, so the mended file has to be noticed without one.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(query(key, L"name"), wideBytes(std::wstring(L"text", 5)));
    RegCloseKey(key);
}
} // namespace winRegistryTest
