// Tabbed dialogs of the CAD extension: pages under a tab control of the main dialog, asked
// before the user leaves them, told when shown and left, and when the dialog closes; OK shows
// the page whose data exchange refuses and keeps the dialog open.

#include "UiTestSupport.h"

#include "ui/CAcUiTabChildDialog.h"
#include "ui/CAcUiTabMainDialog.h"
#include "ui/CAdUiTab.h"
#include "ui/CDataExchange.h"
#include "ui/VdUiResources.h"

#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cAdUiTabTest
{
// Builds a modal dialog with three pages that write each callback to one shared log, then plays
// the user from a script running inside DoModal. Clicks on the Qt tab bar and direct SetActiveTab
// calls switch pages, and the m_agree and m_refuseData switches make a page refuse to be left or
// to give up its data. Because all pages share the log, comparing it as a whole checks the order
// of calls across pages as well as their number.
enum : int
{
    kMain = 7341,
    kPage = 7342,
    IDC_TABS = 1300,
};

// Outlives each dialog, so SetUp empties it, and the tests clear it again where the entries so far
// do not matter.
std::vector<std::string> g_log;

class LoggingPage : public CAcUiTabChildDialog
{
public:
    explicit LoggingPage(std::string name) : m_name(std::move(name)) {}
    bool m_agree = true;
    bool m_refuseData = false;
    BOOL OnTabChanging() override
    {
        g_log.push_back(m_name + ":changing");
        return m_agree ? TRUE : FALSE;
    }
    void OnTabActivation(BOOL activate) override { g_log.push_back(m_name + (activate ? ":shown" : ":left")); }
    void OnMainDialogOK() override { g_log.push_back(m_name + ":ok"); }
    void OnMainDialogCancel() override { g_log.push_back(m_name + ":cancel"); }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        // Refuses only when data is being saved from the controls, so the exchange that fills them
        // still succeeds while m_refuseData is set.
        if (dx->m_bSaveAndValidate && m_refuseData)
            dx->Fail();
    }

private:
    std::string m_name;
};

class MainDialog : public CAcUiTabMainDialog
{
public:
    MainDialog() : CAcUiTabMainDialog(kMain) {}
    CAdUiTab m_tab;
    LoggingPage m_a{"a"};
    LoggingPage m_b{"b"};
    LoggingPage m_c{"c"};
    // Starts TRUE, so the FALSE the test expects can only come from the AddTab call in
    // OnInitDialog.
    BOOL m_addedWithoutTab = TRUE;
    QTabBar* bar() const { return qobject_cast<QTabBar*>(m_tab.widget()); }

protected:
    BOOL OnInitDialog() override
    {
        CAcUiTabMainDialog::OnInitDialog();
        // Tried before SetAcadTabPointer has named a tab control, so it must fail and leave no tab
        // behind; the same page is added properly below.
        m_addedWithoutTab = AddTab(0, L"A", kPage, &m_a);
        m_tab.SubclassDlgItem(IDC_TABS, this);
        SetAcadTabPointer(&m_tab);
        AddTab(0, L"A", kPage, &m_a);
        AddTab(1, L"C", kPage, &m_c);
        // Inserting at 1 moves C from 1 to 2, giving the order A, B, C that the tests index as 0,
        // 1, 2.
        AddTab(1, L"B", kPage, &m_b); // between A and C
        return TRUE;
    }
};

class CAdUiTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        g_log.clear();
        const HINSTANCE module = vdhost::currentUiResourceModule();
        vdhost::UiDialogTemplate main{static_cast<UINT>(kMain), L"Вкладки", WS_POPUP | WS_CAPTION, 200, 120, {}};
        main.items = {
            {IDC_TABS, L"SysTabControl32", L"", WS_TABSTOP, 7, 7, 186, 85},
            {IDOK, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 85, 100, 50, 14},
            {IDCANCEL, L"Button", L"Отмена", BS_PUSHBUTTON | WS_TABSTOP, 140, 100, 50, 14},
        };
        vdhost::registerDialogTemplate(module, main);
        // One template serves all three pages; they differ only in their LoggingPage objects.
        vdhost::UiDialogTemplate page{static_cast<UINT>(kPage), L"", WS_CHILD, 180, 60, {}};
        page.items = {{IDC_STATIC, L"Static", L"Страница", SS_LEFT, 7, 7, 60, 8}};
        vdhost::registerDialogTemplate(module, page);
    }
};

TEST_F(CAdUiTabTest, PagesAreAskedBeforeTheyAreLeftAndToldWhenShown)
{
    MainDialog dialog;
    uitest::runWithScript(
        [&] {
            EXPECT_FALSE(dialog.m_addedWithoutTab);
            ASSERT_EQ(dialog.m_tab.GetItemCount(), 3);
            EXPECT_EQ(dialog.m_tab.GetDialogPointer(1), &dialog.m_b);
            // With three tabs the last index is 2, so 3 lies just past the end and gives null.
            EXPECT_EQ(dialog.m_tab.GetDialogPointer(3), nullptr);
            EXPECT_EQ(dialog.bar()->tabText(1), QStringLiteral("B"));
            EXPECT_EQ(dialog.m_tab.GetActiveTab(), 0);
            EXPECT_EQ(dialog.m_b.GetMainDialog(), &dialog);
            // The page lies in the tab's page area.
            CRect tab, page;
            // Both rectangles come from GetWindowRect and so share screen coordinates, which makes
            // them comparable.
            dialog.m_tab.GetWindowRect(&tab);
            dialog.m_a.GetWindowRect(&page);
            EXPECT_TRUE(tab.left < page.left && tab.top < page.top);
            // Drops what opening the dialog logged, so the final comparison starts at the first
            // click.
            g_log.clear();

            // The user picks C: A is asked, then left, C shown.
            QTest::mouseClick(dialog.bar(), Qt::LeftButton, {}, dialog.bar()->tabRect(2).center());
            EXPECT_EQ(dialog.m_tab.GetActiveTab(), 2);
            EXPECT_TRUE(dialog.m_c.IsWindowVisible());
            EXPECT_FALSE(dialog.m_a.IsWindowVisible());
            // C refuses: the tab stays, in the control too.
            dialog.m_c.m_agree = false;
            QTest::mouseClick(dialog.bar(), Qt::LeftButton, {}, dialog.bar()->tabRect(0).center());
            EXPECT_EQ(dialog.bar()->currentIndex(), 2);
            // A switch made by code asks the page too, and reports the refusal by its return
            // value.
            EXPECT_FALSE(dialog.m_tab.SetActiveTab(1));
            dialog.m_c.m_agree = true;
            EXPECT_TRUE(dialog.m_tab.SetActiveTab(1));
            EXPECT_EQ(dialog.bar()->currentIndex(), 1);
            QTest::mouseClick(qobject_cast<QPushButton*>(dialog.GetDlgItem(IDCANCEL)->widget()), Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
    // The three c:changing entries are the refused click on A, the refused SetActiveTab(1) and the
    // one C agreed to. Cancel then tells every page in tab order, shown or not, without asking B
    // whether it may be left.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:changing", "a:left", "c:shown", "c:changing", "c:changing",
                                               "c:changing", "c:left", "b:shown", "a:cancel", "b:cancel",
                                               "c:cancel"}));
}

TEST_F(CAdUiTabTest, OkShowsThePageThatRefusesItsDataAndStays)
{
    MainDialog dialog;
    bool stayed = false;
    // No tab has index -1, so a script that never got this far cannot pass for page 2.
    int shown = -1;
    const INT_PTR result = uitest::runWithScript(
        [&] {
            // C is not the page on show at this point, so OK has to bring it forward itself.
            dialog.m_c.m_refuseData = true;
            QPushButton* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)->widget());
            QTest::mouseClick(ok, Qt::LeftButton);
            stayed = dialog.widget()->isVisible();
            shown = dialog.m_tab.GetActiveTab();
            dialog.m_c.m_refuseData = false;
            g_log.clear();
            QTest::mouseClick(ok, Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(result, IDOK);
    // C is still the active page after the refused OK, so it alone is asked before all three are
    // told.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:changing", "a:ok", "b:ok", "c:ok"}));
}
} // namespace cAdUiTabTest
