// The superelevation table folder: reloading a folder of table files, names without regard to
// case, renaming and deleting tables with their files, and the backup of the list.

#include "VdAgTableSuperElevation.h"
#include "VdAgTableSuperElevationManager.h"

#include "TempFolder.h"

#include "mfc/CStringArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace vdAgTableSuperElevationManagerTest
{
namespace
{
class TableFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { manager.setPath(CString((folder.path().wstring() + L"/").c_str())); }

    void writeTable(const std::string& file, const std::string& name, const std::string& version = "1") const
    {
        std::ofstream out(folder / file, std::ios::binary);
        out << "<TableSuperElevation Version=\"" << version << "\" Name=\"" << name
            << "\"><GradeArray><Grade curveRadius=\"500\" fullGrade=\"0.04\"/></GradeArray></TableSuperElevation>";
    }
    bool exists(const std::string& file) const { return std::filesystem::exists(folder / file); }
    std::vector<std::wstring> names() const
    {
        CStringArray list;
        manager.getTableNames(list);
        std::vector<std::wstring> result;
        for (int i = 0; i < list.GetSize(); ++i)
            result.emplace_back(static_cast<const wchar_t*>(list[i]));
        return result;
    }

    TempFolder folder;
    VdAgTableSuperElevationManager manager;
};

TEST_F(TableFolderTest, ReloadKeepsTheReadableTablesOfTheFolder)
{
    writeTable("A.xml", "Alpha");
    writeTable("Old.xml", "Ignored", "2");
    {
        std::ofstream(folder / "B.xml") << "not a table";
        std::ofstream(folder / "notes.txt") << "<TableSuperElevation Version=\"1\" Name=\"Txt\"/>";
    }
    manager.createTable(L"In memory only");
    manager.reload();
    // Neither a file of another version nor one that is no table is read; both stay on disk.
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"Alpha"}));
    EXPECT_TRUE(exists("B.xml"));
    EXPECT_TRUE(exists("Old.xml"));
    VdAgTableSuperElevation* alpha = manager.getTable(L"ALPHA");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->superElevationGradeArray().length(), 1);

    // The table is saved to the file it came from, and deleted with it.
    alpha->setMaxGrade(0.07);
    EXPECT_EQ(manager.save(alpha), 1);
    EXPECT_FALSE(exists("Alpha.xml"));
    manager.reload();
    ASSERT_EQ(manager.getTableCount(), 1);
    EXPECT_EQ(manager.getTable(0)->maxGrade(), 0.07);
    EXPECT_EQ(manager.deleteTable(manager.getTable(0), 1), 1);
    EXPECT_FALSE(exists("A.xml"));
    EXPECT_EQ(manager.getTableCount(), 0);

    // A folder that does not exist holds no tables.
    manager.setPath(CString((folder.path().wstring() + L"/missing/").c_str()));
    manager.reload();
    EXPECT_EQ(manager.getTableCount(), 0);
}

// Names read from files become file names only when safe; files are never written, moved or
// deleted outside the folder, and a file that holds another table is never overwritten.
TEST_F(TableFolderTest, NamesFromFilesNeverLeadOutOfTheFolder)
{
    std::filesystem::create_directory(folder / "in");
    manager.setPath(CString((folder.path().wstring() + L"/in/").c_str()));
    const std::filesystem::path in = folder / "in";
    auto write = [&in](const std::string& file, const std::string& name) {
        std::ofstream(in / file, std::ios::binary)
            << "<TableSuperElevation Version=\"1\" Name=\"" << name << "\"><MaxGrade>0.05</MaxGrade></TableSuperElevation>";
    };
    write("evil.xml", "../x");
    write("dot.xml", ".");
    write("empty.xml", "");
    write("colon.xml", "a:b");
    // Two files whose names cross, and two tables of one name.
    write("A.xml", "B");
    write("B.xml", "A");
    write("C.xml", "Dup");
    write("D.xml", "Dup");
    manager.reload();
    std::vector<std::wstring> list = names();
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::wstring>{L"A", L"B", L"Dup", L"Dup (1)", L"colon", L"dot", L"empty", L"evil"}));

    // Every table saves to its own file: the crossed ones keep their contents apart.
    manager.getTable(L"A")->setMaxGrade(0.01);
    manager.getTable(L"B")->setMaxGrade(0.02);
    for (int i = 0; i < manager.getTableCount(); ++i)
        EXPECT_EQ(manager.save(manager.getTable(i)), 1) << i;
    EXPECT_FALSE(std::filesystem::exists(folder / "x.xml"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(in), std::filesystem::directory_iterator()), 8);
    VdAgTableSuperElevation fromA(L"t");
    ASSERT_EQ(fromA.load(CString((in / "A.xml").wstring().c_str())), 1);
    EXPECT_STREQ(fromA.name(), L"B");
    EXPECT_EQ(fromA.maxGrade(), 0.02);

    // A new table whose file would be another table's is not saved; bad names are refused.
    VdAgTableSuperElevation* shadow = manager.createTable(L"a");
    ASSERT_NE(shadow, nullptr); // "a" is no table's name: the table named A lives in B.xml
    EXPECT_EQ(manager.save(shadow), 0);
    for (const wchar_t* bad : {L"../x", L"", L".", L"..", L"a/b"})
        EXPECT_EQ(manager.createTable(bad), nullptr) << bad;
    EXPECT_EQ(manager.setTableName(shadow, L".."), 0);
    EXPECT_EQ(manager.deleteTable(shadow, 1), 1); // no file of its own: nothing deleted
    EXPECT_TRUE(exists("in/A.xml"));
    EXPECT_TRUE(exists("in/B.xml"));
}

TEST_F(TableFolderTest, NamesAreComparedWithoutRegardToCase)
{
    manager.createTable(L"Test");
    manager.createTable(L"Test (1)");
    EXPECT_EQ(manager.getTableIndex(L"test (1)"), 1);
    EXPECT_EQ(manager.getTableIndex(L"Test (2)"), -1);
    EXPECT_EQ(manager.isNameExist(L"TEST"), 1);
    EXPECT_STREQ(manager.getNextName(L"test"), L"test (2)");
    EXPECT_STREQ(manager.getNextName(L"Новая"), L"Новая");
    for (const wchar_t* bad : {L"a<b", L"a>b", L"a:b", L"a\"b", L"a/b", L"a\\b", L"a|b", L"a?b", L"a*b"})
        EXPECT_EQ(manager.isNameCorrect(bad), 0) << bad;
    EXPECT_EQ(manager.isNameCorrect(L""), 1);
    EXPECT_EQ(manager.isNameCorrect(L"Дорога (1).v2"), 1);

    CStringArray list;
    list.Add(L"first");
    list.Add(L"second");
    manager.getTableNames(list);
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_STREQ(list[0], L"first");
    EXPECT_STREQ(list[3], L"Test (1)");
}

TEST_F(TableFolderTest, RenamingMovesTheFile)
{
    VdAgTableSuperElevation* table = manager.createTable(L"Alpha");
    manager.createTable(L"Beta");
    ASSERT_EQ(manager.save(table), 1);
    EXPECT_EQ(manager.setTableName(table, L"ALPHA"), 1); // its own name: nothing changes
    EXPECT_STREQ(table->name(), L"Alpha");
    EXPECT_EQ(manager.setTableName(table, L"beta"), 0);
    EXPECT_EQ(manager.setTableName(table, L"a:b"), 0);
    EXPECT_STREQ(table->name(), L"Alpha");
    EXPECT_EQ(manager.setTableName(table, L"Gamma"), 1);
    EXPECT_STREQ(table->name(), L"Gamma");
    EXPECT_FALSE(exists("Alpha.xml"));
    EXPECT_TRUE(exists("Gamma.xml"));
    // The file still names the table Alpha until it is saved again.
    manager.reload();
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"Alpha"}));

    // A table without a file yet is only renamed.
    VdAgTableSuperElevation* unsaved = manager.createTable(L"Delta");
    EXPECT_EQ(manager.setTableName(unsaved, L"Epsilon"), 1);
    EXPECT_STREQ(unsaved->name(), L"Epsilon");
    EXPECT_FALSE(exists("Epsilon.xml"));

    // A failed move (a file of the new name is there) keeps the old name and both files.
    VdAgTableSuperElevation* gamma = manager.getTable(0);
    writeTable("Zeta.xml", "Zeta");
    EXPECT_EQ(manager.setTableName(gamma, L"Zeta"), 0);
    EXPECT_STREQ(gamma->name(), L"Alpha");
    EXPECT_TRUE(exists("Gamma.xml"));
    // Saved under its new name, the table moves with a later rename.
    EXPECT_EQ(manager.setTableName(gamma, L"Eta"), 1);
    EXPECT_TRUE(exists("Eta.xml"));
    EXPECT_FALSE(exists("Gamma.xml"));
}

TEST_F(TableFolderTest, TheBackupRestoresTablesButNotDeletedFiles)
{
    VdAgTableSuperElevation* first = manager.createTable(L"First");
    first->setMaxGrade(0.07);
    manager.createTable(L"Second");
    ASSERT_EQ(manager.save(first), 1);
    manager.backupMake();
    first->setMaxGrade(0.09);
    EXPECT_EQ(manager.deleteTable(0, 1), 1);
    EXPECT_FALSE(exists("First.xml"));
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"Second"}));
    // A table that is no longer in the list is left alone.
    VdAgTableSuperElevation stranger(L"Stranger");
    EXPECT_EQ(manager.deleteTable(&stranger, 1), 0);

    manager.backupRestore();
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"First", L"Second"}));
    EXPECT_EQ(manager.getTable(0)->maxGrade(), 0.07);
    EXPECT_FALSE(exists("First.xml"));
    // The backup stays and restores again.
    manager.deleteTable(1, 0);
    manager.backupRestore();
    EXPECT_EQ(manager.getTableCount(), 2);
}
} // namespace
} // namespace vdAgTableSuperElevationManagerTest
