// Property sheets: pages made when first shown, a page that refuses to be left, OK and Cancel
// handed to the shown pages, and Apply following the modified pages.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/AfxDDX.h"
#include "ui/CButton.h"
#include "ui/CDataExchange.h"
#include "ui/CPropertyPage.h"
#include "ui/CPropertySheet.h"
#include "ui/CTabCtrl.h"
#include "ui/VdUiResources.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace cPropertySheetTest
{
namespace
{
// Runs a two-page property sheet modally and checks what reaches the pages. The fixture registers
// a dialog template per page and adds the pages in the order scale, name. Each script handed to
// uitest::runWithScript acts on the sheet while DoModal is still running, and the test body checks
// results and counters once it has returned. The page classes count the calls they get and pass
// them on to CPropertyPage, so the counting leaves the normal behaviour in place. The last test
// uses a sheet of its own, without the fixture.
enum : int
{
    kGeneralPage = 7101,
    kViewPage = 7102,
    IDC_SCALE = 1201,
    IDC_NAME = 1202,
};

// The template ids are the ones the page constructors pass to CPropertyPage, so a page finds its
// controls only if this has run before its window is made. The last test shows the other case with
// id 7999.
void registerPages()
{
    vdhost::registerDialogTemplate(nullptr, {static_cast<UINT>(kGeneralPage), L"Общие", WS_CHILD, 180, 60,
                                             {{IDC_STATIC, L"Static", L"Масштаб:", SS_LEFT, 7, 9, 40, 8},
                                              {IDC_SCALE, L"Edit", L"", WS_BORDER | WS_TABSTOP, 50, 7, 60, 14}}});
    vdhost::registerDialogTemplate(nullptr, {static_cast<UINT>(kViewPage), L"Вид", WS_CHILD, 160, 80,
                                             {{IDC_NAME, L"Edit", L"", WS_BORDER | WS_TABSTOP, 7, 7, 100, 14}}});
}

// The counters go up before the base call, so a call is counted even when the base then refuses
// it. The base OnApply leads to OnOK, which is why one Apply raises both applies and oks.
class ScalePage : public CPropertyPage
{
public:
    ScalePage() : CPropertyPage(kGeneralPage) {}
    int m_scale = 500;
    int oks = 0, cancels = 0, applies = 0, shown = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_SCALE, m_scale);
        // The check has to follow the DDX_Text of the same control, since it judges the value just
        // read and reports against that control. Both ends belong to the range: 0 is refused, 1
        // would pass.
        DDV_MinMaxInt(dx, m_scale, 1, 100000);
    }
    BOOL OnSetActive() override
    {
        ++shown;
        return CPropertyPage::OnSetActive();
    }
    void OnOK() override
    {
        ++oks;
        CPropertyPage::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        CPropertyPage::OnCancel();
    }
    BOOL OnApply() override
    {
        ++applies;
        return CPropertyPage::OnApply();
    }
};

class NamePage : public CPropertyPage
{
public:
    NamePage() : CPropertyPage(kViewPage) {}
    CString m_name = L"Вид 1";
    int oks = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_NAME, m_name); }
    void OnOK() override
    {
        ++oks;
        CPropertyPage::OnOK();
    }
};

// Gives null when the control is missing or its widget is not a T. The callers use the result
// unchecked, so the page's window must exist by then.
template <class T> T* pageChild(CWnd& page, int id)
{
    CWnd* item = page.GetDlgItem(id);
    return item ? qobject_cast<T*>(item->widget()) : nullptr;
}

// The item is dereferenced at once, so this may be called only while the sheet has its window and
// a button with that id.
QPushButton* sheetButton(CPropertySheet& sheet, int id)
{
    return qobject_cast<QPushButton*>(sheet.GetDlgItem(id)->widget());
}

class SheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        registerPages();
        sheet.AddPage(&scale);
        sheet.AddPage(&name);
    }
    uitest::MessageBoxRecorder boxes;
    // The pages are declared before the sheet that keeps pointers to them, so they are destroyed
    // after it.
    ScalePage scale;
    NamePage name;
    CPropertySheet sheet{L"Параметры"};
};

TEST_F(SheetTest, PagesAreMadeWhenShownAndOkGoesToTheShownPages)
{
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetPage(1), &name);
    // The second function enters the modal loop, the first runs inside it, and the result is what
    // DoModal returned.
    const INT_PTR result = uitest::runWithScript(
        [&] {
            EXPECT_NE(scale.m_hWnd, nullptr);
            EXPECT_EQ(name.m_hWnd, nullptr); // not shown yet
            EXPECT_EQ(pageChild<QLineEdit>(scale, IDC_SCALE)->text(), QStringLiteral("500"));
            EXPECT_FALSE(sheetButton(sheet, ID_APPLY_NOW)->isEnabled());
            vdtest::savePicture(sheet.widget(), QStringLiteral("property-sheet"));

            // A value the page refuses keeps it shown with the range message.
            QLineEdit* edit = pageChild<QLineEdit>(scale, IDC_SCALE);
            edit->setText(QStringLiteral("0"));
            // Leaving the page first reads its fields: 0 is below the minimum of 1, so the change
            // fails before the second page gets a window.
            EXPECT_FALSE(sheet.SetActivePage(1));
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
            EXPECT_EQ(name.m_hWnd, nullptr);
            edit->setText(QStringLiteral("1000"));
            // The page is marked by hand here, and this mark is what enables Apply.
            scale.SetModified();
            EXPECT_TRUE(sheetButton(sheet, ID_APPLY_NOW)->isEnabled());
            QTest::mouseClick(sheetButton(sheet, ID_APPLY_NOW), Qt::LeftButton);
            EXPECT_EQ(scale.applies, 1);
            EXPECT_FALSE(sheetButton(sheet, ID_APPLY_NOW)->isEnabled());

            // The user's tab change shows the second page, made now.
            auto* tabs = qobject_cast<QTabBar*>(sheet.GetDlgItem(AFX_IDC_TAB_CONTROL)->widget());
            // The rectangle is in the tab bar's own coordinates, which are also the ones
            // mouseClick expects.
            const QRect second = tabs->tabRect(1);
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, second.center());
            EXPECT_EQ(sheet.GetActivePage(), &name);
            // A failed ASSERT leaves only this lambda, not the test; it guards the uses of the
            // page's controls below.
            ASSERT_NE(name.m_hWnd, nullptr);
            EXPECT_TRUE(name.IsWindowVisible());
            EXPECT_FALSE(scale.IsWindowVisible());
            uitest::typeText(pageChild<QLineEdit>(name, IDC_NAME), QStringLiteral("б"));
            uitest::pressKey(pageChild<QLineEdit>(name, IDC_NAME), Qt::Key_Return); // Enter is OK
        },
        [&] { return sheet.DoModal(); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(scale.m_scale, 1000);
    EXPECT_EQ(name.m_name, CString(L"б")); // the shown page's first edit had its text selected
    EXPECT_EQ(scale.oks, 2); // once through Apply, once through OK
    EXPECT_EQ(name.oks, 1);
    EXPECT_EQ(scale.shown, 1);
    // Only the refused 0 raised a message; Apply, the tab change and OK passed without one.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], std::wstring(L"Please enter an integer between 1 and 100000."));
    // The windows go when the run ends, while the page objects keep the values checked above.
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(scale.m_hWnd, nullptr);
}

TEST_F(SheetTest, CancelGoesToTheShownPagesOnly)
{
    // Chosen before the run, this makes the second page the first one shown, so the scale page is
    // never shown at all.
    sheet.SetActivePage(1);
    const INT_PTR result = uitest::runWithScript([&] { uitest::pressKey(sheet.widget(), Qt::Key_Escape); },
                                                 [&] { return sheet.DoModal(); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(scale.cancels, 0); // never shown
    EXPECT_EQ(name.m_name, CString(L"Вид 1"));
}

TEST_F(SheetTest, HiddenWhileItRunsTheSheetStaysInItsRun)
{
    bool shownAgain = false;
    const INT_PTR result = uitest::runWithScript(
        [&] {
            // A page steps aside for a pick in the drawing; the run goes on without the sheet.
            sheet.ShowWindow(SW_HIDE);
            // The guarded pointer turns null if the widget is destroyed, which is how the timer
            // can tell that the run ended early.
            QPointer<QWidget> alive = sheet.widget();
            // The zero timer fires on a later turn of the event loop, after this script has
            // returned. The locals are captured by reference and are valid only while DoModal
            // runs, so the check of alive must come before any use of them.
            QTimer::singleShot(0, [&, alive] {
                if (!alive)
                    return;
                sheet.ShowWindow(SW_SHOW);
                shownAgain = sheet.IsWindowVisible() != FALSE;
                QTest::mouseClick(sheetButton(sheet, IDOK), Qt::LeftButton);
            });
        },
        [&] { return sheet.DoModal(); });
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(scale.oks, 1);
}

// DoModal gives -1 both for a sheet with no pages and for one whose page has no registered
// template, and leaves no window behind.
TEST(Sheet, WithoutPagesOrTemplatesNothingRuns)
{
    uitest::startUi();
    CPropertySheet empty(L"пусто");
    EXPECT_EQ(empty.DoModal(), -1);
    CPropertyPage missing(7999);
    empty.AddPage(&missing);
    EXPECT_EQ(empty.DoModal(), -1);
    EXPECT_EQ(empty.m_hWnd, nullptr);
    // The page is declared after the sheet and so is destroyed first; it is taken out while both
    // still exist.
    empty.RemovePage(0);
    EXPECT_EQ(empty.GetPageCount(), 0);
}
} // namespace
} // namespace cPropertySheetTest
