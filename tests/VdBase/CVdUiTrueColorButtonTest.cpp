// The true-colour button: index rules, meta colours, the varies state, the text form of its
// colour, its picture, and the colour chosen in the dialog reported to its owner.

#include "UiTestSupport.h"

#include "CVdUiTrueColorButton.h"

#include "../support/TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/acedColorDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace cVdUiTrueColorButtonTest
{
namespace
{
// Drives the colour button as a live child window and checks what it stores, shows, paints and
// reports. The fixture creates a popup parent and puts the button in it. The parent is a window
// that notes the wParam of each WM_USER + 100 message before passing every message on to CWnd. The
// tests set colours by index, by text or as an RGB value, then compare the stored colour with the
// window text or with grabbed pixels. The last test runs the modal dialog and reads the parent's
// list to see whether a report arrived.
class ColorSink : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 100)
            reports.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<WPARAM> reports;
};

class TrueColorButtonTest : public ::testing::Test
{
protected:
    // The order matters: the UI and a document exist before the module is loaded, and the parent
    // window before the button, which needs it as its owner.
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 160, 34), &parent, 400));
    }
    // Undoes SetUp backwards. Destroying the parent destroys the child button window too, so no
    // window is left when the modules are unloaded.
    void TearDown() override
    {
        parent.DestroyWindow();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    // Reads the text the window shows. It can differ from GetColorString, for instance while the
    // button shows varies.
    CString text() const
    {
        CString t;
        button.GetWindowText(t);
        return t;
    }
    ColorSink parent;
    CVdUiTrueColorButton button;
};

TEST_F(TrueColorButtonTest, IndexRulesMetaColoursAndTheShownText)
{
    struct Case
    {
        int given;
        int kept;
    };
    // 257 is kept as 0, while -1 and 300, outside the range on either side, fall back to 256. 5
    // and 256 stay as given.
    for (const Case c : {Case{257, 0}, Case{-1, 256}, Case{300, 256}, Case{5, 5}, Case{256, 256}})
    {
        button.SetColorIndex(c.given);
        EXPECT_EQ(button.GetColorIndex(), c.kept) << c.given;
    }
    button.SetColorIndex(256);
    EXPECT_EQ(text(), CString(L"BYLAYER"));
    // The button holds 256 here, which is no longer allowed, so it moves to index 1 at once and
    // shows "red".
    button.SetAllowMetaColor(FALSE);
    EXPECT_EQ(button.GetColorIndex(), 1);
    EXPECT_EQ(text(), CString(L"red"));
    // Varies covers only the shown text. The colour beneath stays, so clearing the state brings
    // "red" back.
    button.SetVarValue(TRUE);
    EXPECT_EQ(text(), CString(L"*VAR*"));
    button.SetVarValue(FALSE);
    EXPECT_EQ(text(), CString(L"red"));
}

TEST_F(TrueColorButtonTest, TextFormRoundTripsAndVariesHoldsUntilCleared)
{
    button.SetColorString(L"*var*");
    EXPECT_TRUE(button.IsVarValue());
    EXPECT_EQ(button.GetColorString(), CString(L"*VAR*"));
    button.SetColorString(L"blue");
    EXPECT_EQ(button.GetColorIndex(), 5);
    EXPECT_EQ(text(), CString(L"*VAR*")); // a found colour does not clear varies
    button.SetVarValue(FALSE);
    EXPECT_EQ(button.GetColorString(), CString(L"blue"));
    // Text goes through the same rule as an index: 257 becomes ByBlock.
    button.SetColorString(L"257");
    EXPECT_TRUE(button.GetTrueColor().isByBlock());
    button.SetColorString(L"12,34,56");
    EXPECT_EQ(button.GetColorString(), CString(L"12,34,56"));
    button.SetColorString(L"no such colour");
    EXPECT_TRUE(button.GetTrueColor().isByLayer());
    // Every form the button writes reads back to the same colour.
    for (const wchar_t* form : {L"red", L"200", L"1,2,3", L"BYBLOCK"})
    {
        button.SetColorString(form);
        const AcCmColor first = button.GetTrueColor();
        // The written text may differ from the given one, so the colours are compared and not the
        // strings.
        button.SetColorString(button.GetColorString());
        EXPECT_EQ(button.GetTrueColor(), first) << QString::fromWCharArray(form).toStdString();
    }
}

TEST_F(TrueColorButtonTest, SwatchShowsTheColourAndGreysWhenDisabled)
{
    CVdUiBitmapButton::EnableWinXPTheme(FALSE);
    button.SetColorIndex(1);
    const QImage enabled = button.widget()->grab().toImage();
    vdtest::savePicture(enabled, QStringLiteral("true-color-button"));
    // The swatch: from (3 + 2 + 1, 3 + 2 + 1) inside its frame, red.
    EXPECT_EQ(enabled.pixelColor(8, 10), QColor(255, 0, 0));
    EXPECT_EQ(enabled.pixelColor(5, 5), QColor(0, 0, 0)); // the frame
    button.SetTrueColor([] {
        AcCmColor c;
        c.setRGB(10, 120, 200);
        return c;
    }());
    EXPECT_EQ(button.widget()->grab().toImage().pixelColor(8, 10), QColor(10, 120, 200));
    button.EnableWindow(FALSE);
    const QImage disabled = button.widget()->grab().toImage();
    vdtest::savePicture(disabled, QStringLiteral("true-color-button-disabled"));
    EXPECT_EQ(disabled.pixelColor(5, 5), QColor(128, 128, 128));
    // Only a difference is required of the disabled swatch; its exact shade is left open.
    EXPECT_NE(disabled.pixelColor(8, 10), QColor(10, 120, 200));
}

TEST_F(TrueColorButtonTest, ColourChosenInTheDialogIsReportedOnlyWhenItChanged)
{
    button.SetColorIndex(3);
    button.SetVarValue(TRUE);
    const auto choose = [&](const QString& name) {
        uitest::runWithScript(
            [name] {
                // The script runs while the second lambda is held in the modal dialog, so the
                // dialog is found as the active modal widget.
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                dialog->findChild<QLineEdit*>(QStringLiteral("colorName"))->setText(name);
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            },
            [&] {
                // Sends the click in its reflected form straight to the button, as a parent would
                // hand it back. 400 is the control id given in SetUp.
                button.SendMessage(WM_COMMAND + WM_REFLECT_BASE, MAKEWPARAM(400, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(button.m_hWnd));
                return 0;
            });
    };
    choose(QStringLiteral("green"));
    EXPECT_EQ(parent.reports.size(), 0u); // the same colour: no report, varies stays
    EXPECT_TRUE(button.IsVarValue());
    choose(QStringLiteral("magenta"));
    ASSERT_EQ(parent.reports.size(), 1u);
    EXPECT_EQ(parent.reports[0], reinterpret_cast<WPARAM>(&button));
    EXPECT_EQ(button.GetColorIndex(), 6);
    // A changed choice in the dialog clears varies, unlike SetColorString, which leaves it set.
    EXPECT_FALSE(button.IsVarValue());
    EXPECT_EQ(text(), CString(L"magenta"));
}
} // namespace
} // namespace cVdUiTrueColorButtonTest
