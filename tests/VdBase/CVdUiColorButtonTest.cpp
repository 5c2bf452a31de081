// The index colour button: its picture for index colours and the logical colours, the index
// rules, and the colour dialog a click opens, whose OK shows the choice and tells the owner.

#include "UiTestSupport.h"

#include "CVdUiColorButton.h"
#include "VdBsDlgSelectColor.h"
#include "vdbsResources.h"

#include "../support/TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/SysColors.h"
#include "ui/UiWidget.h"
#include "ui/acedColorDialog.h"
#include "win/WinHost.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace cVdUiColorButtonTest
{
namespace
{
// COLORREF keeps red in its low byte, while Qt's packed colours keep it in the high one, so the
// channels are handed over one by one. RGB(255, 0, 0) is the number 0x0000FF and must still equal
// QColor(255, 0, 0).
QColor qColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Parent window of the button under test. It keeps the wParam of each WM_USER + 100 message, which
// is how the button tells its owner the chosen index.
class ColorSink : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is noted and then still passed to the base class, so recording does not
        // change how the window handles it.
        if (message == WM_USER + 100)
            reports.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // In order of arrival and not cleared between clicks: a test that clicks three times finds
    // sizes 1, 2 and 3.
    std::vector<WPARAM> reports;
};

// Counts the dark pixels in a rectangle of the picture: the ink of the text drawn there.
int inkIn(const QImage& image, const QRect& area)
{
    int ink = 0;
    // QRect's right() and bottom() are the last pixels inside, so <= covers the whole area:
    // QRect(23, 4, 122, 15) runs over x 23..144 and y 4..18.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 110)
                ++ink;
    return ink;
}

class ColorButtonTest : public ::testing::Test
{
protected:
    // Client 150 x 24: the swatch frame is (4, 4)-(21, 19), the text (23, 4)-(145, 19).
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 24;

    // A failed ASSERT here skips the test body, but TearDown still runs. The module is loaded
    // before the button exists because the names the button draws are that module's strings.
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        // The control id 400 is repeated in the WM_COMMAND that click() sends; the two must stay
        // equal.
        ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 10 + kWidth, 10 + kHeight),
                                  &parent, 400));
    }
    void TearDown() override
    {
        // Destroying the parent also destroys the child button's window. This happens, and pending
        // events are handled, while the module is still loaded.
        parent.DestroyWindow();
        uitest::pumpEvents();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    // The widget renders itself into the image, so pixel coordinates count from the button's own
    // corner, not from the parent's.
    QImage picture() { return button.widget()->grab().toImage(); }
    // Clicks the button; `script` runs inside the colour dialog it opens.
    void click(const std::function<void(VdBsDlgSelectColor&)>& script)
    {
        uitest::runWithScript(
            [&] {
                // A failed ASSERT leaves only this lambda, so the script is not run on a missing
                // dialog or one of another class.
                QWidget* modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr);
                auto* dialog = dynamic_cast<VdBsDlgSelectColor*>(vdui::windowOf(modal));
                ASSERT_NE(dialog, nullptr);
                script(*dialog);
            },
            [&] {
                // The click goes straight to the button as a reflected notification, the form in
                // which a parent hands a child's WM_COMMAND back to it. SendMessage returns only
                // after the dialog has closed, so the caller can check the outcome right after
                // click().
                button.SendMessage(WM_COMMAND + WM_REFLECT_BASE, MAKEWPARAM(400, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(button.m_hWnd));
                return 0;
            });
    }
    ColorSink parent;
    CVdUiColorButton button;
};

TEST_F(ColorButtonTest, DrawsTheSwatchAndNameOfEveryKindOfIndex)
{
    const QRect text(23, 4, 122, 15);
    struct Case
    {
        int index;
        COLORREF swatch;
        const wchar_t* picture;
    };
    std::vector<QImage> pictures;
    // Only index 1 has a coloured swatch; the other four are white, so for them the fill cannot
    // show which index was drawn.
    for (const Case c : {Case{256, RGB(255, 255, 255), L"color-button-bylayer"},
                         Case{0, RGB(255, 255, 255), L"color-button-byblock"},
                         Case{257, RGB(255, 255, 255), L"color-button-byentity"},
                         Case{1, RGB(255, 0, 0), L"color-button-index1"},
                         Case{255, RGB(255, 255, 255), L"color-button-index255"}})
    {
        button.SetColor(c.index);
        const QImage image = picture();
        vdtest::savePicture(image, QString::fromWCharArray(c.picture));
        EXPECT_EQ(image.pixelColor(4, 10), QColor(0, 0, 0)) << c.index;     // the swatch frame
        EXPECT_EQ(image.pixelColor(12, 11), qColor(c.swatch)) << c.index;   // its fill
        // The bound only asks that some text is there. Whether it is a different text for each
        // index is checked after the loop.
        EXPECT_GT(inkIn(image, text), 20) << c.index;                        // the name
        // The raised border: highlight and light at the top left, dark shadow and shadow at
        // the bottom right.
        EXPECT_EQ(image.pixelColor(0, 12), qColor(GetSysColor(COLOR_BTNHIGHLIGHT))) << c.index;
        EXPECT_EQ(image.pixelColor(1, 12), qColor(GetSysColor(COLOR_3DLIGHT))) << c.index;
        // The border is two pixels deep: column 149 is the outer ring and column 148 the inner
        // one.
        EXPECT_EQ(image.pixelColor(kWidth - 1, 12), qColor(GetSysColor(COLOR_3DDKSHADOW))) << c.index;
        EXPECT_EQ(image.pixelColor(kWidth - 2, 12), qColor(GetSysColor(COLOR_BTNSHADOW))) << c.index;
        EXPECT_EQ(image.pixelColor(12, kHeight - 1), qColor(GetSysColor(COLOR_3DDKSHADOW))) << c.index;
        // Kept for the comparison below: five pictures make ten pairs, each compared once because
        // j starts after i.
        pictures.push_back(image);
    }
    // The three logical colours and index 255 share the white swatch; their names differ.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i].copy(text), pictures[j].copy(text)) << i << " " << j;
    // The names are the base module's strings.
    EXPECT_EQ(vdbsLoadString(1001), CString(L"ПоСлою"));
    EXPECT_EQ(vdbsFormatString(1004, 17), CString(L"Цвет 17"));

    // Index 1 is used because its red fill makes a loss of colour visible; a white swatch would
    // prove little.
    button.SetColor(1);
    button.EnableWindow(FALSE);
    const QImage disabled = picture();
    vdtest::savePicture(disabled, QStringLiteral("color-button-disabled"));
    EXPECT_EQ(disabled.pixelColor(4, 10), QColor(128, 128, 128));
    // Only the disappearance of the pure red is required, not a particular replacement colour.
    EXPECT_NE(disabled.pixelColor(12, 11), QColor(255, 0, 0));
}

TEST_F(ColorButtonTest, IndexRulesAndPermissions)
{
    // Read before any SetColor, so this is the index a new button starts with.
    EXPECT_EQ(button.GetColor(), 256);
    struct Case
    {
        int given;
        int kept;
    };
    // The values -1 and 258 lie just outside the range 0..257 at either end, and both fall back to
    // 256 instead of being clamped to the nearer limit.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{255, 255}, Case{256, 256}, Case{257, 257}, Case{-1, 256},
                         Case{258, 256}, Case{100000, 256}})
    {
        button.SetColor(c.given);
        EXPECT_EQ(button.GetColor(), c.kept) << c.given;
    }
    // Withdrawing a permission also corrects an index that is already set: 257 turns into 256
    // here, and the logical 0 turns into 1 below.
    button.SetColor(257);
    button.EnableByEntity(FALSE);
    EXPECT_EQ(button.GetColor(), 256);
    button.SetColor(0);
    button.EnableLogical(FALSE);
    EXPECT_EQ(button.GetColor(), 1);
    // GetColor is read only after EnableLogical(FALSE) has been called again, so the loop does not
    // settle what SetColor alone keeps while logical colours are off.
    for (const int logical : {256, 257})
    {
        button.SetColor(logical);
        button.EnableLogical(FALSE);
        EXPECT_EQ(button.GetColor(), 1) << logical;
    }
    // An ordinary index is touched by neither permission.
    button.SetColor(42);
    button.EnableLogical(FALSE);
    button.EnableByEntity(FALSE);
    EXPECT_EQ(button.GetColor(), 42);
}

TEST_F(ColorButtonTest, TheDialogOpensOnTheButtonsStateAndOkReportsTheChoice)
{
    button.SetColor(30);
    button.EnableByEntity(TRUE);
    click([](VdBsDlgSelectColor& dialog) {
        EXPECT_EQ(dialog.m_nColorIndex, 30);
        EXPECT_EQ(dialog.m_bLogicalColors, 1);
        EXPECT_EQ(dialog.m_bByEntity, 1);
        EXPECT_TRUE(dialog.GetDlgItem(2039)->IsWindowEnabled()); // by entity offered
        vdtest::savePicture(dialog.widget(), QStringLiteral("color-button-dialog"));
        // The double click both picks the cell and closes the dialog with OK, so the script needs
        // no further step to end the run.
        QTest::mouseDClick(dialog.GetDlgItem(VdBsDlgSelectColor::kFirstCellId + 5)->widget(), Qt::LeftButton);
    });
    EXPECT_EQ(button.GetColor(), 5);
    ASSERT_EQ(parent.reports.size(), 1u);
    EXPECT_EQ(parent.reports[0], WPARAM(5));
    const QImage chosen = picture();
    vdtest::savePicture(chosen, QStringLiteral("color-button-chosen"));
    // The expected fill comes from the host's own palette lookup, not from a literal colour.
    EXPECT_EQ(chosen.pixelColor(12, 11), qColor(acedGetRGB(5)));

    // OK on the same index reports it again; ByLayer through its button.
    click([](VdBsDlgSelectColor& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    ASSERT_EQ(parent.reports.size(), 2u);
    EXPECT_EQ(parent.reports[1], WPARAM(5));
    click([](VdBsDlgSelectColor& dialog) { QTest::mouseDClick(dialog.GetDlgItem(2038)->widget(), Qt::LeftButton); });
    EXPECT_EQ(button.GetColor(), 256);
    ASSERT_EQ(parent.reports.size(), 3u);
    EXPECT_EQ(parent.reports[2], WPARAM(256));
}

TEST_F(ColorButtonTest, CancelChangesNothingAndThePermissionsReachTheDialog)
{
    button.SetColor(7);
    // Index 7 is not a logical colour, so it survives this call and can serve as the value that
    // Cancel must preserve.
    button.EnableLogical(FALSE);
    click([](VdBsDlgSelectColor& dialog) {
        EXPECT_EQ(dialog.m_bLogicalColors, 0);
        EXPECT_EQ(dialog.m_bByEntity, 0);
        for (const int id : {2037, 2038, 2039})
            EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
        // A single click selects without closing, which leaves Cancel a pending choice of 3 to
        // discard.
        QTest::mouseClick(dialog.GetDlgItem(VdBsDlgSelectColor::kFirstCellId + 3)->widget(), Qt::LeftButton);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(button.GetColor(), 7);
    EXPECT_TRUE(parent.reports.empty());
}

TEST_F(ColorButtonTest, AnIndexOutOfRangeFromTheDialogBecomesByLayer)
{
    // A dialog of a derived kind could answer anything; the button keeps to 0..257.
    button.SetColor(9);
    click([](VdBsDlgSelectColor& dialog) {
        // Writing the member and ending the dialog directly bypasses the dialog's own controls, so
        // the range check seen here is the button's.
        dialog.m_nColorIndex = 999;
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(button.GetColor(), 256);
    ASSERT_EQ(parent.reports.size(), 1u);
    // The owner receives the corrected index, not the 999 the dialog answered.
    EXPECT_EQ(parent.reports[0], WPARAM(256));
}
} // namespace
} // namespace cVdUiColorButtonTest
