// The command line and alerts, and the search for support files (the drawing's folder,
// $VD_SUPPORT_PATH, the resource folder).

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/resbuf.h"
#include "ed/acedFindFile.h"
#include "ed/acedOutput.h"
#include "rx/VdResources.h"
#include "win/WinString.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace edOutputTest
{
namespace
{
// Exercises the text output calls by reading back what they left in the command line and alert
// logs, and the file search by planting files of the same name in several folders. The logs are
// global, so the fixture empties them before and after each test. The search test builds its own
// folders, environment variable and saved drawing, and asks for each file by name to see which
// copy wins.
class EdOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vdhost::clearCommandLine();
        vdhost::clearAlertMessages();
    }
    void TearDown() override
    {
        vdhost::clearCommandLine();
        vdhost::clearAlertMessages();
    }
};

TEST_F(EdOutputTest, PostCommandPromptStartsAFreshPromptLine)
{
    EXPECT_EQ(acedPostCommandPrompt(), Acad::eOk);
    EXPECT_EQ(vdhost::commandLineText(), L"Команда: ");
    acedPrompt(L"\nУкажите точку: ");
    acedPostCommandPrompt();
    // The second prompt gets a line break in front because text is already there; the first one,
    // on an empty command line, got none.
    EXPECT_EQ(vdhost::commandLineText(), L"Команда: \nУкажите точку: \nКоманда: ");
}

TEST_F(EdOutputTest, PrintfFormatsTheWindowsWayAndPromptAndAlertTakeTextAsItIs)
{
    // The result counts the characters written: 1 for the line break, 5 for the word, 2 for ": ",
    // 3 for "12%", then a blank, 4 for "0.13", a blank and the last letter make 18. Here %s and %c
    // take wide text.
    EXPECT_EQ(acutPrintf(L"\n%s: %d%% %.2f %c", L"Уклон", 12, 0.126, L'Ж'), 18);
    EXPECT_EQ(vdhost::commandLineText(), L"\nУклон: 12% 0.13 Ж");
    // A line built beforehand is passed as the format: "%%" prints one '%'.
    const std::wstring built = L" 50%%";
    acutPrintf(built.c_str());
    // No formatting takes place here, so the "%d" must reach the command line unchanged.
    EXPECT_EQ(acedPrompt(L"\nНедопустимое значение %d!"), RTNORM);
    EXPECT_EQ(vdhost::commandLineText(), L"\nУклон: 12% 0.13 Ж 50%\nНедопустимое значение %d!");
    EXPECT_EQ(acedAlert(L"Нет данных"), RTNORM);
    EXPECT_EQ(vdhost::alertMessages(), std::vector<std::wstring>{L"Нет данных"});
    EXPECT_EQ(acutPrintf(nullptr), 0);
    vdhost::clearCommandLine();
    EXPECT_TRUE(vdhost::commandLineText().empty());
}

TEST_F(EdOutputTest, SupportFilesAreFoundInTheDrawingFolderThenTheSupportPathThenTheResources)
{
    TempFolder drawing("vd-ed-drawing");
    TempFolder supportA("vd-ed-support");
    TempFolder supportB("vd-ed-support");
    // both.pat sits in the drawing folder and in the first support folder, support.pat in both
    // support folders and second.pat only in the last, so each lookup below can have just one
    // right answer.
    writeFileBytes(drawing / "both.pat", "x");
    writeFileBytes(supportA / "both.pat", "x");
    writeFileBytes(supportA / "support.pat", "x");
    writeFileBytes(supportB / "second.pat", "x");
    writeFileBytes(supportB / "support.pat", "x");
    // Joins the folders with ':' and ends with ';', so both separators are tried, along with an
    // empty last entry.
    const std::string path = supportA.path().string() + ":" + supportB.path().string() + ";";
    ScopedEnv env("VD_SUPPORT_PATH", path.c_str());

    AcDbDatabase db(true, false);
    const std::wstring drawingFile = vdhost::utf8ToWide((drawing / "plan.vdw").string());
    // Saving gives the database a file name, and the folder of that name is the first place
    // searched.
    ASSERT_EQ(db.saveAs(drawingFile.c_str()), Acad::eOk);

    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    // Returns the path found, or the status name in angle brackets, so successes and failures can
    // both be compared as plain strings.
    auto find = [&](const ACHAR* name, AcDbDatabase* in) -> std::wstring
    {
        ACHAR buffer[1024];
        const Acad::ErrorStatus es = services->findFile(buffer, 1024, name, in);
        return es == Acad::eOk ? std::wstring(buffer) : L"<" + std::wstring(acadErrorStatusText(es)) + L">";
    };
    auto wide = [](const std::filesystem::path& p) { return vdhost::utf8ToWide(p.string()); };

    EXPECT_EQ(find(L"both.pat", &db), wide(drawing / "both.pat"));
    EXPECT_EQ(find(L"both.pat", nullptr), wide(supportA / "both.pat")); // no working database
    EXPECT_EQ(find(L"support.pat", &db), wide(supportA / "support.pat"));
    EXPECT_EQ(find(L"second.pat", &db), wide(supportB / "second.pat"));
    EXPECT_EQ(find(L"acadiso.lin", &db), vdhost::resourcePath(L"acadiso.lin"));
    EXPECT_EQ(find(L"nowhere.pat", &db), L"<eFileNotFound>");
    const std::wstring full = wide(supportB / "second.pat");
    EXPECT_EQ(find(full.c_str(), nullptr), full);
    // second.pat does exist in supportB, but a name that carries a folder is looked up only there
    // and not along the search path.
    EXPECT_EQ(find(wide(supportA / "second.pat").c_str(), nullptr), L"<eFileNotFound>"); // a folder is kept
    EXPECT_EQ(find(L"", nullptr), L"<eInvalidInput>");

    // The working database stands in for a null one.
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    EXPECT_EQ(find(L"both.pat", nullptr), wide(drawing / "both.pat"));
    // db is a local object, so the services must let go of it before it is destroyed. It also
    // means the acedFindFile calls below run without a drawing folder.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);

    // A buffer exactly as long as the path and its zero, and one character shorter.
    ACHAR small[512];
    // The length includes the closing zero, so size() + 1 just fits. With size() the call fails
    // with eInvalidInput instead of cutting the path short.
    EXPECT_EQ(services->findFile(small, static_cast<int>(full.size() + 1), full.c_str()), Acad::eOk);
    EXPECT_EQ(std::wstring(small), full);
    EXPECT_EQ(services->findFile(small, static_cast<int>(full.size()), full.c_str()), Acad::eInvalidInput);

    ACHAR result[1024];
    EXPECT_EQ(acedFindFile(L"support.pat", result), RTNORM);
    EXPECT_EQ(std::wstring(result), wide(supportA / "support.pat"));
    EXPECT_EQ(acedFindFile(L"nowhere.pat", result), RTERROR);
}
} // namespace
} // namespace edOutputTest
