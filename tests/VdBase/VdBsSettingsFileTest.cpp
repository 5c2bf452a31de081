// The settings file: parsing of section and key lines, the sorted rewrite through a temporary
// file renamed over the original, the open flags and the typed operations.

#include "VdBsSettingsFile.h"

#include "win/WinString.h"

#include "AsOrdinaryUser.h"
#include "FileMode.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vdBsSettingsFileTest
{
namespace
{
class VdBsSettingsFileTest : public testing::Test
{
protected:
    // A store on the test's file.
    VdBsSettingsFile store() const
    {
        VdBsSettingsFile settings;
        settings.SetSettingsFile(name_.c_str());
        return settings;
    }

    // The file's bytes after a load and a rewrite of `content`.
    std::string rewritten(const std::string& content) const
    {
        writeFileBytes(file_, content);
        VdBsSettingsFile settings = store();
        EXPECT_EQ(settings.OpenSettingsFile(false, false), 1);
        EXPECT_EQ(settings.CloseSettingsFile(true), 1);
        return readFileBytes(file_);
    }

    static bool root() { return ::geteuid() == 0; }
    // Write-protected folders and files are left as they are.
    void checkWriteProtection();

    const TempFolder folder_{"vd-settings"};
    const std::filesystem::path file_ = folder_ / "settings.ini";
    const std::wstring name_ = vdhost::utf8ToWide(file_.string());
};

CString read(const VdBsSettingsFile& settings, const wchar_t* name)
{
    CString value = L"<none>";
    settings.ReadSettingsString(name, value);
    return value;
}
} // namespace

TEST_F(VdBsSettingsFileTest, RewriteIsSortedWithoutComments)
{
    EXPECT_EQ(rewritten("; a comment\r\n[B]\r\nx = 1\r\n[A]\r\ny=2\r\n"), "[A]\r\ny=2\r\n\r\n[B]\r\nx=1\r\n");
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"settings.ini"});
}

TEST_F(VdBsSettingsFileTest, LinesAsTheyAreReadAndWrittenBack)
{
    struct Case
    {
        const char* content;
        const char* expected;
    };
    const Case cases[] = {
        {"[[Main]]\r\na=1\r\n", "[Main]\r\na=1\r\n"},
        {"[ Main ]\na=1\n", "[Main]\r\na=1\r\n"},
        {"  [[ Main ]]  \r\n  a  =  1  \r\n", "[Main]\r\na=1\r\n"},
        // "[]" is skipped: the keys after it stay in the section before.
        {"[]\r\n[Main]\r\n[]\r\nb=2\r\n", "[Main]\r\nb=2\r\n"},
        {"[general]\r\na=1\r\n", "[general]\r\na=1\r\n"},
        {"[S]\r\n=5\r\nk=\r\nk2 =   \r\nno separator\r\n", "[S]\r\nk=\r\nk2=\r\n"},
        {"[S]\r\nv = a;b ; c \r\nw=x=y\r\n", "[S]\r\nv=a;b ; c\r\nw=x=y\r\n"},
        {"  ; note\r\n\r\n\t\r\n[S]\r\n;k=v\r\n", "[S]\r\n"},
        // Keys before the first section line belong to "General".
        {"top=1\r\n[S]\r\nk=v\r\n", "[General]\r\ntop=1\r\n\r\n[S]\r\nk=v\r\n"},
        // ... also when a "[General]" line follows, which is no repeat of a section line.
        {"top=1\r\n[General]\r\nlater=2\r\n", "[General]\r\nlater=2\r\ntop=1\r\n"},
        {"top=1\r\n[General]\r\na=1\r\n[General]\r\nb=2\r\n", "[General]\r\nb=2\r\n"},
        // A repeated section keeps its last occurrence, a repeated key its last value.
        {"[S]\r\na=1\r\n[T]\r\n[S]\r\nb=2\r\nb=3\r\n", "[S]\r\nb=3\r\n\r\n[T]\r\n"},
        // Ordinal order of sections and keys: capitals before small letters, Latin before Cyrillic.
        {"[b]\r\n[Б]\r\n[a]\r\n[B]\r\n", "[B]\r\n\r\n[a]\r\n\r\n[b]\r\n\r\n[Б]\r\n"},
        {"[S]\r\nz=1\r\nа=4\r\nA=2\r\na=3\r\n", "[S]\r\nA=2\r\na=3\r\nz=1\r\nа=4\r\n"},
        // Windows-1251 lines are read and written back as UTF-8; a byte order mark is skipped.
        {"[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xC8\xEC\xFF = \xC7\xED\r\n", "[Раздел]\r\nИмя=Зн\r\n"},
        {"\xEF\xBB\xBF[S]\r\na=1", "[S]\r\na=1\r\n"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rewritten(c.content), c.expected) << c.content;
}

TEST_F(VdBsSettingsFileTest, ReadsMatchSectionsAndKeysExactly)
{
    writeFileBytes(file_, "[general]\r\na=1\r\n[S]\r\nk=\r\nv = a;b \r\n Ключ = Значение \r\n");
    VdBsSettingsFile settings = store();
    ASSERT_EQ(settings.OpenSettingsFile(false, true), 1);
    EXPECT_EQ(read(settings, L"a"), L"<none>"); // "General" is selected, not "general"
    ASSERT_EQ(settings.SetSettingsSection(L"general"), 1);
    EXPECT_EQ(read(settings, L"a"), L"1");
    ASSERT_EQ(settings.SetSettingsSection(L"S"), 1);
    EXPECT_EQ(read(settings, L"k"), L"");
    EXPECT_EQ(read(settings, L"v"), L"a;b");
    EXPECT_EQ(read(settings, L"Ключ"), L"Значение");
    EXPECT_EQ(read(settings, L" Ключ"), L"<none>"); // the name is not trimmed
    EXPECT_EQ(read(settings, L"ключ"), L"<none>");
    ASSERT_EQ(settings.SetSettingsSection(L"Нет"), 1); // need not exist
    EXPECT_EQ(read(settings, L"k"), L"<none>");
}

TEST_F(VdBsSettingsFileTest, CyrillicRoundTripThroughTheFile)
{
    VdBsSettingsFile writer = store();
    ASSERT_EQ(writer.OpenSettingsFile(true, false), 1);
    ASSERT_EQ(writer.SetSettingsSection(L"Трасса"), 1);
    EXPECT_EQ(writer.WriteSettingsString(L"  Название ", L"Обход «Север»"), 1);
    EXPECT_EQ(writer.WriteSettingsDouble(L"Ширина", 3.5), 1);
    EXPECT_EQ(writer.WriteSettingsInteger(L"Полос", -4), 1);
    ASSERT_EQ(writer.SetSettingsSection(L"Профиль"), 1);
    EXPECT_EQ(writer.WriteSettingsDouble(L"Шаг", 1e-3), 1);
    ASSERT_EQ(writer.CloseSettingsFile(false), 1);
    EXPECT_EQ(readFileBytes(file_),
              "[Профиль]\r\nШаг=0.00100000000000000002\r\n\r\n"
              "[Трасса]\r\nНазвание=Обход «Север»\r\nПолос=-4\r\nШирина=3.50000000000000000000\r\n");
    // Still usable after a close without clearing.
    EXPECT_EQ(read(writer, L"Шаг"), L"0.00100000000000000002");

    VdBsSettingsFile reader = store();
    ASSERT_EQ(reader.OpenSettingsFile(false, true), 1);
    ASSERT_EQ(reader.SetSettingsSection(L"Трасса"), 1);
    EXPECT_EQ(read(reader, L"Название"), L"Обход «Север»");
    double width = 0.0;
    int lanes = 0;
    EXPECT_EQ(reader.ReadSettingsDouble(L"Ширина", width), 1);
    EXPECT_EQ(reader.ReadSettingsInteger(L"Полос", lanes), 1);
    EXPECT_EQ(width, 3.5);
    EXPECT_EQ(lanes, -4);
    ASSERT_EQ(reader.SetSettingsSection(L"Профиль"), 1);
    double step = 0.0;
    EXPECT_EQ(reader.ReadSettingsDouble(L"Шаг", step), 1);
    EXPECT_EQ(step, 1e-3);
}

TEST_F(VdBsSettingsFileTest, InitOperationsKeepTheDefaultOutsideTheRange)
{
    writeFileBytes(file_, "[General]\r\nabc=abc\r\nfive=5\r\nneg=-12.5\r\n");
    VdBsSettingsFile settings = store();
    ASSERT_EQ(settings.OpenSettingsFile(false, true), 1);
    int integer = -1;
    EXPECT_EQ(settings.ReadSettingsInteger(L"abc", integer), 1);
    EXPECT_EQ(integer, 0);

    struct Case
    {
        const wchar_t* name;
        int min, max;
        int expected; // with the default 7
    };
    const Case ints[] = {
        {L"abc", 1, 10, 7}, {L"five", 1, 10, 5}, {L"five", 6, 10, 7}, {L"neg", 0, 0, -12}, {L"none", 0, 0, 7},
    };
    for (const Case& c : ints)
    {
        int value = 7;
        EXPECT_EQ(settings.InitSettingsInteger(c.name, value, c.min, c.max), 1);
        EXPECT_EQ(value, c.expected) << c.name << " in " << c.min << ".." << c.max;
    }
    double number = 2.5;
    EXPECT_EQ(settings.InitSettingsDouble(L"neg", number, 0.0, 0.0), 1);
    EXPECT_EQ(number, -12.5);
    number = 2.5;
    EXPECT_EQ(settings.InitSettingsDouble(L"neg", number, -12.0, 0.0), 1);
    EXPECT_EQ(number, 2.5);
    CString text = L"по умолчанию";
    EXPECT_EQ(settings.InitSettingsString(L"none", text), 1);
    EXPECT_EQ(text, L"по умолчанию");
    EXPECT_EQ(settings.InitSettingsString(L"five", text), 1);
    EXPECT_EQ(text, L"5");
}

TEST_F(VdBsSettingsFileTest, ReadOnlyOpenLeavesTheFileByteIdentical)
{
    const std::string content = "; keep me\r\n[B]\r\n x = 1 \n\n[A]\r\ny=2";
    writeFileBytes(file_, content);
    VdBsSettingsFile settings = store();
    ASSERT_EQ(settings.OpenSettingsFile(false, true), 1);
    EXPECT_EQ(settings.WriteSettingsString(L"z", L"3"), 1);
    EXPECT_EQ(settings.ClearSettingsSection(L"A"), 1);
    EXPECT_EQ(settings.CloseSettingsFile(true), 1);
    EXPECT_EQ(readFileBytes(file_), content);
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"settings.ini"});
    EXPECT_EQ(read(settings, L"z"), L"<none>"); // cleared
}

TEST_F(VdBsSettingsFileTest, OpenFlags)
{
    struct Case
    {
        bool exists;
        bool startEmpty;
        bool readOnly;
        int result;
        bool existsAfter;
        bool loaded;
    };
    const Case cases[] = {
        {false, false, false, 0, false, false}, {false, true, false, 1, true, false},
        {false, false, true, 0, false, false},  {false, true, true, 0, false, false},
        {true, false, false, 1, true, true},    {true, true, false, 1, true, false},
        {true, false, true, 1, true, true},     {true, true, true, 0, true, false},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(file_);
        if (c.exists)
            writeFileBytes(file_, "[General]\r\nk=v\r\n");
        VdBsSettingsFile settings = store();
        settings.WriteSettingsString(L"stale", L"dropped by the open");
        EXPECT_EQ(settings.OpenSettingsFile(c.startEmpty, c.readOnly), c.result)
            << c.exists << c.startEmpty << c.readOnly;
        EXPECT_EQ(std::filesystem::exists(file_), c.existsAfter) << c.exists << c.startEmpty << c.readOnly;
        EXPECT_EQ(read(settings, L"k"), c.loaded ? L"v" : L"<none>")
            << c.exists << c.startEmpty << c.readOnly;
        EXPECT_EQ(read(settings, L"stale"), L"<none>");
        if (c.exists || c.existsAfter)
        {
            // An open never changes a file; a created one is empty.
            EXPECT_EQ(readFileBytes(file_), c.exists ? "[General]\r\nk=v\r\n" : "");
        }
    }
}

TEST_F(VdBsSettingsFileTest, CloseWritesAfterAnOpenThatFoundNoFile)
{
    VdBsSettingsFile settings = store();
    EXPECT_EQ(settings.OpenSettingsFile(false, false), 0);
    EXPECT_FALSE(std::filesystem::exists(file_));
    settings.WriteSettingsInteger(L"n", 1);
    EXPECT_EQ(settings.CloseSettingsFile(true), 1);
    EXPECT_EQ(readFileBytes(file_), "[General]\r\nn=1\r\n");
}

// The rewrite goes to a new file renamed over the old one: a reader holding the old file still
// sees its old bytes (it was never truncated), the permission bits stay, a symbolic link stays
// a link to the rewritten file, and no temporary file is left.
TEST_F(VdBsSettingsFileTest, RewriteReplacesTheFileWhole)
{
    const std::filesystem::path target = folder_ / "real.ini";
    writeFileBytes(target, "[S]\r\nold=1\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    std::filesystem::create_symlink(target, file_);
    std::ifstream held(target, std::ios::binary);

    VdBsSettingsFile settings = store();
    ASSERT_EQ(settings.OpenSettingsFile(false, false), 1);
    ASSERT_EQ(settings.SetSettingsSection(L"S"), 1);
    settings.WriteSettingsString(L"new", L"2");
    ASSERT_EQ(settings.CloseSettingsFile(true), 1);

    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(held), {}), "[S]\r\nold=1\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(file_));
    EXPECT_EQ(readFileBytes(target), "[S]\r\nnew=2\r\nold=1\r\n");
    EXPECT_EQ(fileMode(target), 0640u);
    EXPECT_EQ(fileNamesIn(folder_.path()), (std::set<std::string>{"real.ini", "settings.ini"}));
}

// A rewrite that cannot be made leaves the original, no temporary file and the settings in
// memory as they were, even when asked to clear them.
TEST_F(VdBsSettingsFileTest, FailedRewriteLosesNothing)
{
    // The path is a folder: the rename over it fails after the temporary file was written.
    std::filesystem::create_directories(file_ / "inside");
    VdBsSettingsFile settings = store();
    EXPECT_EQ(settings.OpenSettingsFile(true, false), 0); // a folder cannot be opened to write
    settings.WriteSettingsString(L"k", L"v");
    EXPECT_EQ(settings.CloseSettingsFile(true), 0);
    EXPECT_TRUE(std::filesystem::is_directory(file_ / "inside"));
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"settings.ini"});
    EXPECT_EQ(read(settings, L"k"), L"v");

    // A missing folder: nothing can be written.
    VdBsSettingsFile lost;
    lost.SetSettingsFile(vdhost::utf8ToWide((folder_ / "missing" / "s.ini").string()).c_str());
    EXPECT_EQ(lost.OpenSettingsFile(false, false), 0);
    lost.WriteSettingsString(L"k", L"v");
    EXPECT_EQ(lost.CloseSettingsFile(true), 0);
    EXPECT_EQ(read(lost, L"k"), L"v");
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"settings.ini"});
}

// Permissions: root ignores them, so under root these cases run in a child process that acts
// as the user "nobody" (the folder given to it first).
TEST_F(VdBsSettingsFileTest, WriteProtectionIsRespected)
{
    const OrdinaryUserRun run = runAsOrdinaryUser(
        [this]
        {
            checkWriteProtection();
            return !HasFailure();
        },
        folder_.path());
    if (run == OrdinaryUserRun::cannotRun)
        GTEST_SKIP() << "cannot act as an ordinary user here";
    EXPECT_EQ(run, OrdinaryUserRun::passed) << "see the failures above";
}

void VdBsSettingsFileTest::checkWriteProtection()
{
    const std::string content = "; keep\r\n[S]\r\nk=v\r\n";

    // A read-only folder: the temporary file cannot be made; the original stays intact.
    writeFileBytes(file_, content);
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
    {
        VdBsSettingsFile settings = store();
        EXPECT_EQ(settings.OpenSettingsFile(false, false), 1); // the file itself is writable
        ASSERT_EQ(settings.SetSettingsSection(L"S"), 1);
        settings.WriteSettingsString(L"k", L"changed");
        EXPECT_EQ(settings.CloseSettingsFile(true), 0);
        EXPECT_EQ(read(settings, L"k"), L"changed"); // not cleared
    }
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
    EXPECT_EQ(readFileBytes(file_), content);
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{"settings.ini"});

    // A write-protected file is loaded but not replaced.
    ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
    {
        VdBsSettingsFile settings = store();
        EXPECT_EQ(settings.OpenSettingsFile(false, false), 0);
        ASSERT_EQ(settings.SetSettingsSection(L"S"), 1);
        EXPECT_EQ(read(settings, L"k"), L"v");
        settings.WriteSettingsString(L"k", L"changed");
        EXPECT_EQ(settings.CloseSettingsFile(true), 0);
    }
    EXPECT_EQ(readFileBytes(file_), content);

    // A file that cannot be read is never replaced by settings that were not loaded from it.
    ASSERT_EQ(::chmod(file_.c_str(), 0200), 0);
    {
        VdBsSettingsFile settings = store();
        EXPECT_EQ(settings.OpenSettingsFile(false, false), 0);
        settings.WriteSettingsString(L"k", L"changed");
        EXPECT_EQ(settings.CloseSettingsFile(true), 1);
    }
    ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
    EXPECT_EQ(readFileBytes(file_), content);
}

TEST_F(VdBsSettingsFileTest, NamesTheFileCouldNotGiveBackAreRefused)
{
    VdBsSettingsFile settings = store();
    ASSERT_EQ(settings.OpenSettingsFile(true, false), 1);
    // Characters UTF-8 has no form for would come back as U+FFFD.
    const std::wstring surrogate(1, wchar_t(0xD800));
    const std::wstring beyond = L"a" + std::wstring(1, wchar_t(0x110000));
    for (const std::wstring& text : {surrogate, beyond})
    {
        EXPECT_EQ(settings.SetSettingsSection(text.c_str()), 0);
        EXPECT_EQ(settings.WriteSettingsString(text.c_str(), L"v"), 0);
        EXPECT_EQ(settings.WriteSettingsString(L"k", text.c_str()), 0);
    }
    for (const wchar_t* section : {L"", L" S", L"S ", L"[S", L"S]", L"] S", L"S\nT", L"[S]T"})
        EXPECT_EQ(settings.SetSettingsSection(section), 0) << section;
    for (const wchar_t* key : {L"", L"   ", L"a=b", L"[a", L";a", L"a\nb", L"a\rb"})
        EXPECT_EQ(settings.WriteSettingsString(key, L"v"), 0) << key;
    EXPECT_EQ(settings.WriteSettingsString(L"k", L"line\nbreak"), 0);
    // Accepted: brackets inside a section name, ';' and '[' inside a key, '=' in a value.
    EXPECT_EQ(settings.SetSettingsSection(L"A]B[C"), 1);
    EXPECT_EQ(settings.WriteSettingsString(L"a;[b", L"x=y"), 1);
    EXPECT_EQ(settings.WriteSettingsString(L"  pad  ", L"  kept  "), 1);
    EXPECT_EQ(read(settings, L"pad"), L"  kept  "); // untrimmed in memory
    ASSERT_EQ(settings.CloseSettingsFile(true), 1);
    EXPECT_EQ(readFileBytes(file_), "[A]B[C]\r\na;[b=x=y\r\npad=  kept  \r\n");

    VdBsSettingsFile reader = store();
    ASSERT_EQ(reader.OpenSettingsFile(false, true), 1);
    ASSERT_EQ(reader.SetSettingsSection(L"A]B[C"), 1);
    EXPECT_EQ(read(reader, L"a;[b"), L"x=y");
    EXPECT_EQ(read(reader, L"pad"), L"kept");
}

TEST_F(VdBsSettingsFileTest, CopyAndAssignmentEqualTheSource)
{
    writeFileBytes(file_, "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    VdBsSettingsFile source = store();
    ASSERT_EQ(source.OpenSettingsFile(false, true), 1);
    ASSERT_EQ(source.SetSettingsSection(L"B"), 1);

    VdBsSettingsFile target;
    ASSERT_EQ(target.SetSettingsSection(L"B"), 1);
    target.WriteSettingsString(L"z", L"3");
    ASSERT_EQ(target.SetSettingsSection(L"C"), 1);
    target.WriteSettingsString(L"w", L"4");
    target = source;
    EXPECT_EQ(read(target, L"y"), L"2");      // the current section came along
    EXPECT_EQ(read(target, L"z"), L"<none>"); // B replaced whole
    ASSERT_EQ(target.SetSettingsSection(L"C"), 1);
    EXPECT_EQ(read(target, L"w"), L"<none>"); // C, the target's own, went with the rest
    ASSERT_EQ(target.SetSettingsSection(L"A"), 1);
    EXPECT_EQ(read(target, L"x"), L"1");
    // Closed, it writes the source's file with the source's sections only.
    ASSERT_EQ(target.CloseSettingsFile(true), 1);
    EXPECT_EQ(readFileBytes(file_), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");

    // The read-only flag stays behind: a copy of a read-only store writes at its close.
    VdBsSettingsFile copy(source);
    copy.WriteSettingsString(L"y", L"20");
    ASSERT_EQ(copy.CloseSettingsFile(true), 1);
    EXPECT_EQ(readFileBytes(file_), "[A]\r\nx=1\r\n\r\n[B]\r\ny=20\r\n");

    // Clearing a section, and one that does not exist.
    EXPECT_EQ(source.ClearSettingsSection(L"B"), 1);
    EXPECT_EQ(source.ClearSettingsSection(L"Нет"), 1);
    EXPECT_EQ(read(source, L"y"), L"<none>");
}

// Bytes the file format does not expect are kept or skipped line by line; a rewrite never cuts
// the file short at them.
TEST_F(VdBsSettingsFileTest, OddBytesNeverCutTheRewriteShort)
{
    using namespace std::string_literals;
    const std::string huge(10 << 20, 'x');
    struct Case
    {
        std::string content;
        std::string expected;
    };
    const Case cases[] = {
        // A NUL byte inside a key or a value is kept with the rest of the file.
        {"[A]\r\nk=a\0b\r\nn\0m=1\r\n[B]\r\nx=1\r\n"s, "[A]\r\nk=a\0b\r\nn\0m=1\r\n\r\n[B]\r\nx=1\r\n"s},
        {"[A\0]\r\nk=1\r\n"s, "[A\0]\r\nk=1\r\n"s},
        // A line of bytes that are neither UTF-8 nor a key line is skipped.
        {"\x80\x81\x98\xFF\xFE\r\n[S]\r\nk=v\r\n", "[S]\r\nk=v\r\n"},
        {"[S]\r\nbig=" + huge + "\r\nz=1\r\n", "[S]\r\nbig=" + huge + "\r\nz=1\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rewritten(c.content), c.expected) << c.content.substr(0, 40);
}

// Every double "%.20f" writes reads back as the same number, infinities and NaN included.
TEST_F(VdBsSettingsFileTest, DoublesSurviveTheFile)
{
    const double values[] = {1.5, -0.125, 1e300, -DBL_MAX, DBL_MAX, HUGE_VAL, -HUGE_VAL, std::nan("")};
    VdBsSettingsFile writer = store();
    ASSERT_EQ(writer.OpenSettingsFile(true, false), 1);
    for (size_t i = 0; i < std::size(values); ++i)
        ASSERT_EQ(writer.WriteSettingsDouble(std::to_wstring(i).c_str(), values[i]), 1);
    ASSERT_EQ(writer.CloseSettingsFile(true), 1);

    VdBsSettingsFile reader = store();
    ASSERT_EQ(reader.OpenSettingsFile(false, true), 1);
    for (size_t i = 0; i < std::size(values); ++i)
    {
        double back = 0.0;
        EXPECT_EQ(reader.ReadSettingsDouble(std::to_wstring(i).c_str(), back), 1);
        EXPECT_TRUE(back == values[i] || (std::isnan(back) && std::isnan(values[i]))) << values[i];
    }
}

// A file whose name is as long as a folder entry may be is still rewritten: the temporary file
// beside it must find a name too.
TEST_F(VdBsSettingsFileTest, LongestFileNameIsRewritten)
{
    const std::filesystem::path file = folder_ / std::string(NAME_MAX, 'n');
    writeFileBytes(file, "[S]\r\nold=1\r\n");
    VdBsSettingsFile settings;
    settings.SetSettingsFile(vdhost::utf8ToWide(file.string()).c_str());
    ASSERT_EQ(settings.OpenSettingsFile(false, false), 1);
    ASSERT_EQ(settings.SetSettingsSection(L"S"), 1);
    settings.WriteSettingsString(L"new", L"2");
    EXPECT_EQ(settings.CloseSettingsFile(true), 1);
    EXPECT_EQ(readFileBytes(file), "[S]\r\nnew=2\r\nold=1\r\n");
    EXPECT_EQ(fileNamesIn(folder_.path()), std::set<std::string>{file.filename().string()});
}
} // namespace vdBsSettingsFileTest
