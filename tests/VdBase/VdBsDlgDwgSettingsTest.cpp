// The drawing scale dialog: a survey scale typed as a custom number becomes its own button,
// the custom edit opens only for "1:", OK warns on a changed scale or text-height mode unless
// the warning is off, and the edit refuses denominators outside 1..1,000,000,000.

#include "UiTestSupport.h"

#include "VdBsDlgDwgSettings.h"
#include "vdbsResources.h"

#include "../support/TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinHost.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vdBsDlgDwgSettingsTest
{
namespace
{
// Runs the dialog against the loaded base module, whose resources it needs, with a script playing
// the user while the dialog is modal. Tests set the dialog's members before the run and read the
// results from them afterwards.
class DwgSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
    }
    void TearDown() override
    {
        // Events still queued are delivered while the module and the document exist, not after
        // they are gone.
        uitest::pumpEvents();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    // DoModal does not return until the dialog closes, so everything that touches its controls has
    // to be in the script, and the script has to end with an OK that is accepted. The module's
    // resource handle is pushed just for the call and popped after it, leaving the host's resource
    // search as it was.
    static INT_PTR run(VdBsDlgDwgSettings& dialog, const std::function<void()>& script)
    {
        return uitest::runWithScript(script, [&] {
            acDocManager->pushResourceHandle(vdbsGetInstance());
            const INT_PTR result = dialog.DoModal();
            acDocManager->popResourceHandle();
            return result;
        });
    }
    static QLineEdit* custom(VdBsDlgDwgSettings& dialog)
    {
        // The cast gives null if the control is not backed by a line edit. The widget is asked for
        // while the dialog is open.
        return qobject_cast<QLineEdit*>(dialog.GetDlgItem(2005)->widget());
    }
    // The edit must be enabled, so button 2004 has to be chosen first. The old text is deleted
    // before typing, otherwise the new digits would join it.
    static void typeCustom(VdBsDlgDwgSettings& dialog, const QString& text)
    {
        dialog.GetDlgItem(2005)->SetFocus();
        QLineEdit* edit = custom(dialog);
        edit->selectAll();
        uitest::pressKey(edit, Qt::Key_Delete);
        uitest::typeText(edit, text);
        // Leaving the edit commits it.
        dialog.GetDlgItem(2023)->SetFocus();
    }
    static bool checked(VdBsDlgDwgSettings& dialog, int id)
    {
        return dialog.IsDlgButtonChecked(id) == BST_CHECKED;
    }
    // SendMessage returns after the handler has finished, so any warning has been answered by the
    // next line of the script, whether or not the dialog closed.
    static void ok(VdBsDlgDwgSettings& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
};

TEST_F(DwgSettingsTest, CustomTwoThousandBecomesTheOneToTwoThousandButton)
{
    uitest::MessageBoxRecorder boxes;
    VdBsDlgDwgSettings dialog;
    // The scale is an index into the buttons from 2000 on, so 4 selects 2004, the custom one. A
    // denominator of 250 gives 250 / 1000 = 0.25, the current scale set below, so the dialog opens
    // on the drawing's own scale.
    dialog.m_nScale = 4;
    dialog.m_nCustomScale = 250;
    dialog.m_nCurrentTextMode = -1;
    dialog.m_dCurrentScale = 0.25;
    const INT_PTR result = run(dialog, [&] {
        EXPECT_TRUE(checked(dialog, 2004));
        EXPECT_TRUE(dialog.GetDlgItem(2005)->IsWindowEnabled());
        EXPECT_EQ(custom(dialog)->text(), QStringLiteral("250"));
        EXPECT_FALSE(dialog.GetDlgItem(2006)->IsWindowVisible()); // the text-height choice is hidden
        typeCustom(dialog, QStringLiteral("2000"));
        EXPECT_TRUE(checked(dialog, 2001));
        EXPECT_FALSE(checked(dialog, 2004));
        CString caption;
        dialog.GetDlgItemText(2001, caption);
        EXPECT_EQ(caption, CString(L"1 : 2 000"));
        EXPECT_FALSE(dialog.GetDlgItem(2005)->IsWindowEnabled());
        // Once the value has moved to button 2001 the edit falls back to 100, and that is also
        // what m_nCustomScale holds after OK.
        EXPECT_EQ(custom(dialog)->text(), QStringLiteral("100"));
        vdtest::savePicture(dialog.widget(), QStringLiteral("drawing-scale-2000"));
        ok(dialog); // 2.0 differs from 0.25: the warning, answered with its default (Yes)
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], std::wstring(static_cast<LPCTSTR>(vdbsLoadString(1008))));
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins.
    EXPECT_EQ(boxes.texts[0].rfind(L"ВНИМАНИЕ!", 0), 0u);
    EXPECT_EQ(dialog.m_nScale, 1);
    EXPECT_EQ(dialog.m_nCustomScale, 100);
}

TEST_F(DwgSettingsTest, OtherCustomValuesStayAndTheEditFollowsTheRadioButtons)
{
    uitest::MessageBoxRecorder boxes;
    VdBsDlgDwgSettings dialog;
    dialog.m_nScale = 2;
    dialog.m_nTextMode = 0;
    dialog.m_nCurrentTextMode = 0;
    dialog.m_dCurrentScale = 1.0;
    const INT_PTR result = run(dialog, [&] {
        EXPECT_FALSE(dialog.GetDlgItem(2005)->IsWindowEnabled());
        QTest::mouseClick(dialog.GetDlgItem(2004)->widget(), Qt::LeftButton);
        EXPECT_TRUE(dialog.GetDlgItem(2005)->IsWindowEnabled());
        typeCustom(dialog, QStringLiteral("25000"));
        EXPECT_TRUE(checked(dialog, 2004));
        EXPECT_EQ(custom(dialog)->text(), QStringLiteral("25000"));
        // Out of range: refused with the edit's message, the last good value stays.
        typeCustom(dialog, QStringLiteral("0"));
        // Going to another button and back shows that the refused 0 is not kept anywhere: the
        // custom value is still 25000 at OK.
        QTest::mouseClick(dialog.GetDlgItem(2003)->widget(), Qt::LeftButton);
        EXPECT_FALSE(dialog.GetDlgItem(2005)->IsWindowEnabled());
        QTest::mouseClick(dialog.GetDlgItem(2004)->widget(), Qt::LeftButton);
        ok(dialog);
    });
    EXPECT_EQ(result, IDOK);
    // The first box is the edit's refusal. Another comes at OK, because 25000 / 1000 = 25.0
    // differs from the current 1.0. The count is a lower bound, so a repeated refusal does not
    // fail the test.
    ASSERT_GE(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[0].find(L"Пользовательский масштаб"), std::wstring::npos);
    EXPECT_EQ(dialog.m_nScale, 4);
    EXPECT_EQ(dialog.m_nCustomScale, 25000);
}

TEST_F(DwgSettingsTest, WarningOnlyForAChangeAndOnlyWhenItIsOn)
{
    struct Case
    {
        double current;
        int currentMode;
        int choice;
        int mode;
        int warningOff;
        size_t warnings;
    };
    // Choices 0, 2 and 3 stand for the scales 5.0, 1.0 and 0.5. The third and fourth rows differ
    // only in the warning switch, so the switch alone accounts for the box that does not appear.
    const Case cases[] = {
        {1.0, 0, 2, 0, 0, 0},  // the scale the drawing has: no warning
        {1.0, 0, 2, -1, 0, 1}, // text-height mode left unset: warned
        {1.0, 0, 3, 0, 0, 1},  // 1:500 on a 1:1000 drawing
        {1.0, 0, 3, 0, 1, 0},  // warning off
        {5.0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so the count starts at zero. The recorder's default answer is
        // Yes, and a warned case therefore also ends with IDOK.
        uitest::MessageBoxRecorder boxes;
        VdBsDlgDwgSettings dialog;
        dialog.m_dCurrentScale = c.current;
        dialog.m_nCurrentTextMode = c.currentMode;
        dialog.m_nScale = c.choice;
        dialog.m_nTextMode = c.mode;
        dialog.m_bWarningOff = c.warningOff;
        const INT_PTR result = run(dialog, [&] { ok(dialog); });
        EXPECT_EQ(result, IDOK) << c.choice;
        EXPECT_EQ(boxes.texts.size(), c.warnings) << c.current << " " << c.choice << " " << c.mode;
    }
}

TEST_F(DwgSettingsTest, AnsweringNoKeepsTheDialogOpen)
{
    VdBsDlgDwgSettings dialog;
    dialog.m_nScale = 0;
    dialog.m_dCurrentScale = 1.0;
    bool open = false;
    int answered = 0;
    // The recorder would answer Yes, so a handler of its own says No to the first box and Yes to
    // the next. Choice 0 is 5.0 against a current 1.0, so each OK raises the warning.
    vdhost::MessageBoxHandler previous = vdhost::setMessageBoxHandler([&](HWND, std::wstring_view, std::wstring_view, UINT) {
        ++answered;
        return answered == 1 ? IDNO : IDYES;
    });
    const INT_PTR result = run(dialog, [&] {
        ok(dialog);
        // Read between the two OKs, since after DoModal returns the dialog is closed in any case.
        open = dialog.widget()->isVisible();
        dialog.m_bShowOnOpen = 0;
        dialog.CheckDlgButton(2023, BST_UNCHECKED);
        ok(dialog);
    });
    // The handler holds a reference to a local counter, so it must be taken out before the test
    // returns.
    vdhost::setMessageBoxHandler(previous);
    EXPECT_TRUE(open);
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_bShowOnOpen, 0);
    EXPECT_EQ(dialog.m_nScale, 0);
}
} // namespace
} // namespace vdBsDlgDwgSettingsTest
