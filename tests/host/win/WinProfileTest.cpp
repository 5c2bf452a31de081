/*
 * Exercises the INI file functions from two sides: what a read returns, and which bytes a write
 * leaves on disk. Each test gets a fixture with a temporary folder and the path of a settings file
 * in it, which does not exist until the test seeds it with raw bytes or a write creates it.
 * Results are then read back through the API or compared byte for byte, since encoding, line
 * endings and untouched lines are part of the contract. The folder's listing shows whether a write
 * left other files behind.
 */
#include "win/WinProfile.h"

#include "win/WinFiles.h"

#include "win/WinString.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace winProfileTest
{
namespace
{
class WinProfile : public testing::Test
{
protected:
    std::wstring get(const wchar_t* section, const wchar_t* key, const wchar_t* fallback = L"<none>")
    {
        wchar_t buffer[256];
        const DWORD length = GetPrivateProfileStringW(section, key, fallback, buffer, 256, name_.c_str());
        // The returned length leaves out the terminator. Comparing it with wcslen also catches a
        // NUL inside the text.
        EXPECT_EQ(length, std::wcslen(buffer));
        return buffer;
    }

    // The three members build on each other and are initialised in declaration order, so folder_
    // must stay before file_, and file_ before name_.
    const TempFolder folder_{"vd-profile"};
    const std::filesystem::path file_ = folder_ / "settings.ini";
    const std::wstring name_ = vdhost::utf8ToWide(file_.string());
};
} // namespace

TEST_F(WinProfile, CyrillicRoundTripWrittenAsUtf8WithCrLf)
{
    EXPECT_TRUE(WritePrivateProfileStringW(L"Настройки", L"Ключ", L"Значение 1", name_.c_str()));
    // Spaces around the section and key are dropped and case is ignored, so this adds a second key
    // to the existing section instead of starting a new one.
    EXPECT_TRUE(WritePrivateProfileString(L"  настройки ", L" Шаг ", L"20", name_.c_str()));
    EXPECT_EQ(readFileBytes(file_), "[Настройки]\r\nКлюч=Значение 1\r\nШаг=20\r\n");
    EXPECT_EQ(get(L"НАСТРОЙКИ", L"ключ"), L"Значение 1");
    EXPECT_EQ(GetPrivateProfileIntW(L"настройки", L"шаг", -1, name_.c_str()), 20u);
    // Replacing a value keeps the line where it is.
    EXPECT_TRUE(WritePrivateProfileStringW(L"Настройки", L"КЛЮЧ", L"Другое", name_.c_str()));
    // The key keeps the spelling it has in the file, although the write named it in capitals.
    EXPECT_EQ(readFileBytes(file_), "[Настройки]\r\nКлюч=Другое\r\nШаг=20\r\n");
    // Whatever a write uses on its way, only the settings file may remain.
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"settings.ini"});
}

TEST_F(WinProfile, ReadsWindows1251Files)
{
    // "[Раздел]\r\nИмя = Значение\r\n" in Windows-1251.
    writeFileBytes(file_,
                   "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xC8\xEC\xFF = \xC7\xED\xE0\xF7\xE5\xED\xE8\xE5\r\n");
    // Case-insensitive matching has to work on the decoded text: the Windows-1251 bytes of the two
    // spellings differ. The spaces around "=" belong to neither key nor value.
    EXPECT_EQ(get(L"раздел", L"ИМЯ"), L"Значение");
    // The lines the write does not touch keep their bytes; the new line is UTF-8.
    EXPECT_TRUE(WritePrivateProfileStringW(L"Раздел", L"Новый", L"да", name_.c_str()));
    EXPECT_EQ(readFileBytes(file_), "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xC8\xEC\xFF = "
                                    "\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5\r\nНовый=да\r\n");
    EXPECT_EQ(get(L"Раздел", L"Имя"), L"Значение");
    EXPECT_EQ(get(L"Раздел", L"Новый"), L"да");
}

// One Windows-1251 line among UTF-8 ones is decoded on its own; the others stay UTF-8, on
// reading and on disk after a write.
TEST_F(WinProfile, MixedEncodingsDecodedLineByLine)
{
    // "Имя=Значение" in Windows-1251 between UTF-8 lines.
    const std::string cp1251Line = "\xC8\xEC\xFF=\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5";
    // The last line ends in LF alone, so the first write below also shows a replaced line getting
    // CR LF.
    writeFileBytes(file_, "[Раздел]\r\nПуть=Дорога\r\n" + cp1251Line + "\r\nШаг=20\n");
    EXPECT_EQ(get(L"Раздел", L"Путь"), L"Дорога");
    EXPECT_EQ(get(L"Раздел", L"Имя"), L"Значение");
    EXPECT_EQ(get(L"Раздел", L"Шаг"), L"20");

    // Changing one line must not convert its neighbours: the Windows-1251 line is still there with
    // its old bytes.
    EXPECT_TRUE(WritePrivateProfileStringW(L"Раздел", L"Шаг", L"25", name_.c_str()));
    EXPECT_EQ(readFileBytes(file_), "[Раздел]\r\nПуть=Дорога\r\n" + cp1251Line + "\r\nШаг=25\r\n");
    // Replacing the Windows-1251 line itself turns it into UTF-8, since new lines are written in
    // that encoding.
    EXPECT_TRUE(WritePrivateProfileStringW(L"Раздел", L"Имя", L"Откос", name_.c_str()));
    EXPECT_EQ(readFileBytes(file_), "[Раздел]\r\nПуть=Дорога\r\nИмя=Откос\r\nШаг=25\r\n");
}

// Files with a byte-order mark are read in the encoding it names and written back in it, the
// mark kept and untouched lines byte for byte.
TEST_F(WinProfile, ByteOrderMarkNamesTheEncoding)
{
    // Writes the units byte by byte, so the result does not depend on the machine's byte order.
    // U+0420 becomes 20 04 in little-endian and 04 20 in big-endian order.
    const auto utf16 = [](std::u16string_view text, bool bigEndian)
    {
        std::string bytes;
        for (const char16_t unit : text)
        {
            const char low = char(unit & 0xFF);
            const char high = char(unit >> 8);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    };
    struct Case
    {
        const char* name;
        std::string mark;
        std::function<std::string(std::u16string_view)> encode;
    };
    const Case cases[] = {
        {"UTF-16LE", "\xFF\xFE", [&](std::u16string_view t) { return utf16(t, false); }},
        {"UTF-16BE", "\xFE\xFF", [&](std::u16string_view t) { return utf16(t, true); }},
        {"UTF-8", "\xEF\xBB\xBF",
         [](std::u16string_view t) { return vdhost::wideToUtf8(vdhost::utf16ToWide(t)); }},
    };
    for (const Case& c : cases)
    {
        // The old line ends in LF alone: untouched, it keeps its bytes and gets CR LF.
        writeFileBytes(file_, c.mark + c.encode(u"[Раздел]\r\nИмя = Значение\n; ёлка\r\n"));
        EXPECT_EQ(get(L"раздел", L"имя"), L"Значение") << c.name;
        EXPECT_TRUE(WritePrivateProfileStringW(L"Раздел", L"Новый", L"да", name_.c_str())) << c.name;
        // The new key goes right after the section's last key, before the comment that follows it,
        // and is encoded like the rest of the file.
        EXPECT_EQ(readFileBytes(file_),
                  c.mark + c.encode(u"[Раздел]\r\nИмя = Значение\r\nНовый=да\r\n; ёлка\r\n"))
            << c.name;
        EXPECT_EQ(get(L"Раздел", L"Новый"), L"да") << c.name;
    }
    // A lone byte after the last UTF-16 unit is no character; the file still reads.
    writeFileBytes(file_, "\xFF\xFE" + utf16(u"[S]\r\nk=v\r\n", false) + "x");
    // The extra "x" makes the byte count odd; it must neither spoil the value nor make the file
    // unreadable.
    EXPECT_EQ(get(L"S", L"k"), L"v");
}

// A value, key or section holding a line break would add lines (a section of its own, say):
// the write is refused and the file left as it is.
TEST_F(WinProfile, LineBreaksInAWriteAreRefused)
{
    const std::string content = "[S]\r\nk=v\r\n";
    writeFileBytes(file_, content);
    struct Case
    {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    // CR alone, LF alone and both together are tried in the value, the key and the section. The
    // last case would delete a section, so names are checked there as well.
    const Case cases[] = {
        {L"S", L"k", L"1\r\n[Injected]\r\nx=1"},
        {L"S", L"k", L"1\n[Injected]"},
        {L"S", L"new", L"a\rb"},
        {L"S", L"k\n[Injected]", L"1"},
        {L"S]\r\n[Injected", L"k", L"1"},
        {L"S\n", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        // Reset for each case, so that the error seen below is set by that case's own call.
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, name_.c_str()))
            << vdhost::wideToUtf8(c.section) << " / " << (c.key ? vdhost::wideToUtf8(c.key) : "");
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
    // One check after the loop is enough: had any case written, the bytes would differ.
    EXPECT_EQ(readFileBytes(file_), content);
    EXPECT_EQ(get(L"Injected", L"x"), L"<none>");
}

TEST_F(WinProfile, ValuesTrimmedUnquotedAndDefaulted)
{
    writeFileBytes(file_, "[S]\n  spaced  =   value with spaces   \nquoted=\"in quotes\"\nsingle='single'\n"
                          "half=\"open\nmixed=\"a' \ninner=a \"b\" c\nempty=\n");
    struct Case
    {
        const wchar_t* key;
        const wchar_t* expected;
    };
    // Quotes are removed only when the same mark stands at both ends. So half, which never closes,
    // and mixed, which opens with one mark and ends with the other, keep theirs, as do quotes in
    // the middle of inner.
    const Case cases[] = {
        {L"spaced", L"value with spaces"},
        {L"quoted", L"in quotes"},
        {L"single", L"single"},
        {L"half", L"\"open"},
        {L"mixed", L"\"a'"},
        {L"inner", L"a \"b\" c"},
        {L"empty", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get(L"s", c.key), c.expected) << vdhost::wideToUtf8(c.key);
    // Trailing spaces are trimmed from the default too, and a null default counts as an empty one.
    EXPECT_EQ(get(L"S", L"missing", L"default  "), L"default");
    EXPECT_EQ(get(L"Missing", L"spaced", nullptr), L"");

    // Room for three characters and the terminator. A cut string returns size-1, and the fallback
    // is cut in the same way as a stored value.
    wchar_t buffer[4];
    EXPECT_EQ(GetPrivateProfileStringW(L"S", L"quoted", L"", buffer, 4, name_.c_str()), 3u);
    EXPECT_EQ(std::wstring(buffer), L"in ");
    EXPECT_EQ(GetPrivateProfileStringW(L"S", L"none", L"fallback", buffer, 4, name_.c_str()), 3u);
    EXPECT_EQ(std::wstring(buffer), L"fal");
}

TEST_F(WinProfile, IntegersReadFromTheLeadingDigits)
{
    writeFileBytes(file_,
                   "[N]\na=42\nb=-17\nc=12abc\nd=abc\ne=\nf=-\ng=99999999999\nh=-99999999999\ni=\" 7\"\n");
    struct Case
    {
        const wchar_t* key;
        INT expected;
    };
    // Reading stops at the first character that is no digit, so 12abc gives 12. Without a leading
    // number the default 5 is returned, as for "-" alone and for the quoted value with a space
    // before its 7. Numbers too large for INT stop at its limits.
    const Case cases[] = {{L"a", 42}, {L"b", -17},     {L"c", 12},      {L"d", 5},       {L"e", 5},
                          {L"f", 5},  {L"g", INT_MAX}, {L"h", INT_MIN}, {L"missing", 5}, {L"i", 5}};
    // The function returns an unsigned number, so -17 arrives as 4294967279 and is cast back
    // before comparing.
    for (const Case& c : cases)
        EXPECT_EQ(INT(GetPrivateProfileIntW(L"n", c.key, 5, name_.c_str())), c.expected)
            << vdhost::wideToUtf8(c.key);
}

TEST_F(WinProfile, ListsEndInDoubleNulAndTruncate)
{
    writeFileBytes(file_, "[Alpha]\nk1=v1\n; comment\nk2 = v2\nloose line\n[Beta]\n[Gamma]\nx=1\n");
    wchar_t buffer[64];
    // Filled with a visible character, so that the NULs found afterwards must have been written by
    // the call.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    // Each name counts with its own terminator, the closing NUL does not: 6 + 5 + 6 = 17, with 18
    // characters written.
    EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, L"", buffer, 64, name_.c_str()), 17u);
    EXPECT_EQ(std::wstring(buffer, 18), std::wstring(L"Alpha\0Beta\0Gamma\0\0", 18));
    EXPECT_EQ(GetPrivateProfileSectionNamesW(buffer, 64, name_.c_str()), 17u);
    EXPECT_EQ(std::wstring(buffer, 18), std::wstring(L"Alpha\0Beta\0Gamma\0\0", 18));
    // Only lines with "=" give keys, so the comment and the loose line are left out: 3 + 3 = 6.
    EXPECT_EQ(GetPrivateProfileStringW(L"alpha", nullptr, L"", buffer, 64, name_.c_str()), 6u);
    EXPECT_EQ(std::wstring(buffer, 7), std::wstring(L"k1\0k2\0\0", 7));
    // The whole section drops the comment but keeps the loose line, and the spaces around "=" are
    // gone: 6 + 6 + 11 = 23.
    EXPECT_EQ(GetPrivateProfileSectionW(L"ALPHA", buffer, 64, name_.c_str()), 23u);
    EXPECT_EQ(std::wstring(buffer, 24), std::wstring(L"k1=v1\0k2=v2\0loose line\0\0", 24));
    EXPECT_EQ(GetPrivateProfileSectionW(L"Beta", buffer, 64, name_.c_str()), 0u);
    EXPECT_EQ(std::wstring(buffer, 2), std::wstring(L"\0\0", 2));

    // Truncated: the buffer's last two characters are NULs and the result is size-2.
    struct Case
    {
        DWORD size;
        DWORD result;
        std::wstring content;
    };
    // Size 17 is one short of the 18 needed: 15 characters remain, so Gamma loses its last letter,
    // and two NULs follow. At size 2 only the NULs fit.
    const Case cases[] = {
        {18, 17, std::wstring(L"Alpha\0Beta\0Gamma\0\0", 18)}, // exactly fits
        {17, 15, std::wstring(L"Alpha\0Beta\0Gamm\0\0", 17)},
        {8, 6, std::wstring(L"Alpha\0\0\0", 8)},
        {3, 1, std::wstring(L"A\0\0", 3)},
        {2, 0, std::wstring(L"\0\0", 2)},
    };
    for (const Case& c : cases)
    {
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(GetPrivateProfileSectionNamesW(buffer, c.size, name_.c_str()), c.result) << c.size;
        EXPECT_EQ(std::wstring(buffer, c.size), c.content) << c.size;
        // The character just past the stated size must be untouched.
        EXPECT_EQ(buffer[c.size], L'#') << c.size;
    }
}

TEST_F(WinProfile, RewriteKeepsCommentsAndOrder)
{
    writeFileBytes(file_, "; top comment\n\n[First]\n; about a\na=1\nb=2\n\n[Second]\nc=3\n; trailing\n");
    // Found despite the different case; the line stays in place and keeps the key's spelling "b".
    EXPECT_TRUE(WritePrivateProfileStringW(L"first", L"B", L"20", name_.c_str()));
    // A new key joins the end of its section's keys, before the blank line, while a new section
    // goes to the end of the file.
    EXPECT_TRUE(WritePrivateProfileStringW(L"First", L"new", L"n", name_.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringW(L"Third", L"t", L"3", name_.c_str()));
    EXPECT_EQ(readFileBytes(file_),
              "; top comment\r\n\r\n[First]\r\n; about a\r\na=1\r\nb=20\r\nnew=n\r\n\r\n"
              "[Second]\r\nc=3\r\n; trailing\r\n[Third]\r\nt=3\r\n");

    // A null value deletes the key, a null key the whole section. Deleting something absent
    // succeeds and changes nothing.
    EXPECT_TRUE(WritePrivateProfileStringW(L"First", L"a", nullptr, name_.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringW(L"First", L"absent", nullptr, name_.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringW(L"SECOND", nullptr, nullptr, name_.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringW(L"Absent", nullptr, nullptr, name_.c_str()));
    // Removing [Second] takes its trailing comment along, because a section reaches up to the next
    // header.
    EXPECT_EQ(readFileBytes(file_),
              "; top comment\r\n\r\n[First]\r\n; about a\r\nb=20\r\nnew=n\r\n\r\n[Third]\r\nt=3\r\n");
    EXPECT_EQ(get(L"Second", L"c"), L"<none>");
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"settings.ini"});
}

TEST_F(WinProfile, MissingFilesAndFolders)
{
    EXPECT_EQ(get(L"S", L"k", L"dflt"), L"dflt");
    wchar_t buffer[8] = {L'#', L'#', L'#'};
    EXPECT_EQ(GetPrivateProfileSectionNamesW(buffer, 8, name_.c_str()), 0u);
    EXPECT_EQ(std::wstring(buffer, 2), std::wstring(L"\0\0", 2));

    const std::wstring inMissingFolder = vdhost::utf8ToWide((folder_ / "no" / "such.ini").string());
    // A write creates a missing file but not a missing folder.
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"k", L"v", inMissingFolder.c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "no"));
    EXPECT_TRUE(fileNamesIn(folder_.path()).empty());
}

TEST_F(WinProfile, BareNameGoesToTheConfigurationFolder)
{
    // Points the configuration folder into the test's own folder, so that a name without a path
    // does not touch the user's settings.
    const ScopedEnv config("XDG_CONFIG_HOME", folder_.path().c_str());
    EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"k", L"v", L"bare.ini"));
    wchar_t buffer[8];
    EXPECT_EQ(GetPrivateProfileStringW(L"S", L"k", L"", buffer, 8, L"bare.ini"), 1u);
    // Here the write does create the subfolder, unlike with the full path to a missing folder
    // above.
    EXPECT_EQ(readFileBytes(folder_ / "vardino" / "bare.ini"), "[S]\r\nk=v\r\n");
}

// Writing to a file that exists but cannot be read fails with ERROR_ACCESS_DENIED and must not
// replace it by a file holding only the new line. The write runs in a child process as an
// ordinary user (root reads any file).
TEST_F(WinProfile, WriteToUnreadableFileFailsAndLeavesItAlone)
{
    const std::string content = "[S]\r\nkeep=1\r\n";
    writeFileBytes(file_, content);
    constexpr uid_t kNobody = 65534;
    // An exit code apart from 0 and 1, so the parent can tell a setup that is impossible here from
    // a failed check.
    constexpr int kCannotDropPrivileges = 77;

    // Dropping root cannot be undone, so only a child does it. It leaves through _exit, which
    // skips the destructors and exit handlers that belong to the parent.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        // The order matters: chmod on the folder, chown and setgid need root, so setuid comes
        // last. The folder is opened to everyone so that its own permissions cannot be what stops
        // the write.
        if (::geteuid() == 0 &&
            (::chmod(folder_.path().c_str(), 0777) != 0 || ::chown(file_.c_str(), kNobody, kNobody) != 0 ||
             ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(kCannotDropPrivileges);
        if (::chmod(file_.c_str(), 0200) != 0) // write-only
            ::_exit(kCannotDropPrivileges);
        const BOOL written = WritePrivateProfileStringW(L"S", L"new", L"2", name_.c_str());
        ::_exit(!written && GetLastError() == ERROR_ACCESS_DENIED ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotDropPrivileges)
        GTEST_SKIP() << "cannot make a file unreadable here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with ERROR_ACCESS_DENIED";
    // Readable again, so that an ordinary user running the test can check the bytes.
    ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
    EXPECT_EQ(readFileBytes(file_), content);
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"settings.ini"});
}
} // namespace winProfileTest
