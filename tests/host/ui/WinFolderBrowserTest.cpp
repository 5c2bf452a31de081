// The shell's folder browser, driven offscreen: the callback's messages, the selection it
// makes, the status line, the chosen folder read back through its item list, and cancelling.

#include "UiTestSupport.h"

#include "TempFolder.h"
#include "TestPicture.h"
#include "ui/CWnd.h"
#include "ui/WinFolderBrowser.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace winFolderBrowserTest
{
namespace
{
// What the callback heard, and what it asks for.
struct BrowseLog
{
    std::wstring select;          // sent with BFFM_SETSELECTIONW on BFFM_INITIALIZED
    // The browser's reply to that message. It stays -1 when nothing was sent, which neither 0 nor
    // 1, the answers the tests expect, can be mistaken for.
    LRESULT selectAnswer = -1;
    std::vector<UINT> messages;
    std::vector<std::wstring> changes; // paths of BFFM_SELCHANGED
    // The last argument of the latest call, kept so that a test can check that BROWSEINFOW::lParam
    // arrives unchanged.
    LPARAM data = 0;
};

// Runs inside SHBrowseForFolderW. It is a plain function without state of its own, so it finds its
// log through the pointer that infoFor put into lParam.
int recordingCallback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data)
{
    auto* log = reinterpret_cast<BrowseLog*>(data);
    log->messages.push_back(message);
    log->data = data;
    if (message == BFFM_INITIALIZED && !log->select.empty())
        log->selectAnswer = SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(log->select.c_str()));
    if (message == BFFM_SELCHANGED)
    {
        // For this message lParam is an item list, not text. It is converted at once, so the log
        // holds strings of its own.
        wchar_t path[MAX_PATH];
        EXPECT_TRUE(SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path));
        log->changes.emplace_back(path);
        // Sends the path back as the status line, where the first test's script reads it from the
        // dialog.
        SendMessageW(hwnd, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}

// Finds the dialog from within a script. It works only while the modal loop runs, and gives null
// when no modal window is active or it is not a QDialog.
QDialog* browser()
{
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

// Takes the path's bytes as UTF-8, which the Cyrillic folder names below depend on.
std::wstring wide(const std::filesystem::path& path)
{
    return CString::fromUtf8(path.string()).GetString();
}

// Gives each test a fresh folder tree and the item list of its top folder, which the browser gets
// as its root.
class FolderBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        std::filesystem::create_directories(folder.path() / "Проекты" / "Ось");
        std::filesystem::create_directories(folder.path() / "Архив");
        ASSERT_EQ(SHParseDisplayName(wide(folder.path()).c_str(), nullptr, &root, 0, nullptr), S_OK);
    }
    // Also runs when SetUp stopped at its assertion. The list may then be null, which ILFree
    // accepts.
    void TearDown() override { ILFree(root); }

    // The structure only points at the log and at displayName, so both must outlive the
    // SHBrowseForFolderW call it is passed to.
    BROWSEINFOW infoFor(BrowseLog& log)
    {
        BROWSEINFOW info{};
        info.pidlRoot = root;
        info.pszDisplayName = displayName;
        info.lpszTitle = L"Выберите папку проекта";
        info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_STATUSTEXT | BIF_RETURNONLYFSDIRS;
        info.lpfn = recordingCallback;
        info.lParam = reinterpret_cast<LPARAM>(&log);
        return info;
    }

    TempFolder folder{"vd-browse"};
    PIDLIST_ABSOLUTE root = nullptr;
    // SHBrowseForFolderW writes the chosen folder's bare name here, "Ось" and not its full path.
    wchar_t displayName[MAX_PATH] = {};
};

// The callback makes the selection while the dialog starts up. The script then runs in the modal
// loop, reads the labels and accepts, and only after that does SHBrowseForFolderW return the list.
TEST_F(FolderBrowserTest, TheCallbackSelectsAFolderThatIsChosen)
{
    BrowseLog log;
    // Written as a module writes paths, with backslashes.
    log.select = wide(folder.path()) + L"\\Проекты\\Ось";
    BROWSEINFOW info = infoFor(log);
    QString title;
    QString status;
    PIDLIST_ABSOLUTE chosen = uitest::runWithScript(
        [&] {
            QDialog* dialog = browser();
            ASSERT_NE(dialog, nullptr);
            // The texts are copied here because browser() can reach the dialog only until the
            // modal loop ends.
            title = dialog->findChild<QLabel*>(QStringLiteral("title"))->text();
            status = dialog->findChild<QLabel*>(QStringLiteral("status"))->text();
            EXPECT_FALSE(vdtest::savePicture(dialog, QStringLiteral("folder-browser")).isEmpty());
            dialog->accept();
        },
        [&] { return SHBrowseForFolderW(&info); });
    ASSERT_NE(chosen, nullptr);
    // Built with the host's own separators: the backslashes sent in the selection must not come
    // back in the path.
    const std::wstring expected = wide(folder.path() / "Проекты" / "Ось");
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDListW(chosen, path));
    EXPECT_EQ(std::wstring(path), expected);
    EXPECT_STREQ(displayName, L"Ось");
    // The returned list belongs to the caller and is separate from root, which TearDown frees.
    ILFree(chosen);

    EXPECT_EQ(title, QStringLiteral("Выберите папку проекта"));
    EXPECT_EQ(status.toStdWString(), expected);
    EXPECT_EQ(log.selectAnswer, 1);
    ASSERT_GE(log.messages.size(), 2u);
    EXPECT_EQ(log.messages.front(), static_cast<UINT>(BFFM_INITIALIZED));
    // A selection made by the callback is reported like any other, and just once.
    EXPECT_EQ(log.changes, std::vector<std::wstring>{expected});
    EXPECT_EQ(log.data, reinterpret_cast<LPARAM>(&log));
}

// Cancels in each case, so the result is null even where the callback's selection succeeded. Only
// the answer and the tree's current item tell the cases apart.
TEST_F(FolderBrowserTest, CancellingAndFoldersOutsideTheRoot)
{
    struct Case
    {
        const char* name;
        std::wstring select;
        // What BFFM_SETSELECTIONW returns: 1 when the folder was selected, 0 when it was refused.
        LRESULT answer;
    };
    // The first folder exists but lies above the root, the second was never created, and SetUp
    // made the third.
    const Case cases[] = {
        {"outside the root", wide(folder.path().parent_path()), 0},
        {"missing", wide(folder.path() / "Нет"), 0},
        {"under the root", wide(folder.path() / "Архив"), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BrowseLog log;
        log.select = c.select;
        BROWSEINFOW info = infoFor(log);
        // Holds whether the tree has a current folder. It starts true so that a script stopping
        // early cannot pass for an empty selection.
        bool okEnabled = true;
        PIDLIST_ABSOLUTE chosen = uitest::runWithScript(
            [&] {
                QDialog* dialog = browser();
                ASSERT_NE(dialog, nullptr);
                okEnabled = dialog->findChild<QTreeView*>(QStringLiteral("folders"))->currentIndex().isValid();
                dialog->reject();
            },
            [&] { return SHBrowseForFolderW(&info); });
        EXPECT_EQ(chosen, nullptr);
        EXPECT_EQ(log.selectAnswer, c.answer);
        EXPECT_EQ(okEnabled, c.answer == 1); // nothing selected unless the callback could
    }
}

TEST(FolderBrowser, ItemListsOfPaths)
{
    TempFolder folder{"vd-browse"};
    // A non-null pointer and non-zero attributes go in, so the checks below show that a failed
    // parse clears both. The pointer is never followed.
    PIDLIST_ABSOLUTE list = reinterpret_cast<PIDLIST_ABSOLUTE>(&folder);
    SFGAOF attributes = 7;
    EXPECT_EQ(SHParseDisplayName(wide(folder.path() / "нет").c_str(), nullptr, &list, 0, &attributes),
              static_cast<HRESULT>(0x80070002u));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(attributes, 0u);
    EXPECT_EQ(SHParseDisplayName(nullptr, nullptr, &list, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(SHBrowseForFolderW(nullptr), nullptr);
    // Starts non-empty to show that a failed conversion leaves an empty string behind.
    wchar_t path[MAX_PATH] = L"x";
    EXPECT_FALSE(SHGetPathFromIDListW(nullptr, path));
    EXPECT_STREQ(path, L"");
    // A path longer than the buffer does not fit.
    const std::filesystem::path deep = folder.path() / std::string(120, 'a') / std::string(120, 'b') / std::string(40, 'c');
    // The three names alone make 120 + 120 + 40 = 280 characters, more than the 260 of MAX_PATH,
    // while each is short enough for a file name, so the folder can be created.
    std::filesystem::create_directories(deep);
    ASSERT_EQ(SHParseDisplayName(wide(deep).c_str(), nullptr, &list, 0, nullptr), S_OK);
    // Only the conversion to text fails. The list itself is valid and still has to be freed.
    EXPECT_FALSE(SHGetPathFromIDListW(list, path));
    ILFree(list);
    ILFree(nullptr);
}
} // namespace
} // namespace winFolderBrowserTest
