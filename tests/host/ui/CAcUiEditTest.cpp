// The CAD extension's typed edit: its result codes, its angle conversion and its changed flag.

#include "UiTestSupport.h"

#include "ui/CAcUiEdit.h"
#include "ui/CDialog.h"
#include "ui/VdUiResources.h"
#include "win/WinString.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace cAcUiEditTest
{
namespace
{
// Drives a typed edit through its style mask, range, validation and conversion, first without any
// window and then inside a real dialog. The window-less tests set the style first and then pass a
// CString, reading the result code or the text rewritten in place. The last test binds an
// OpenEdit, which makes m_bChanged readable, to a dialog control, types into the Qt widget and
// checks both the flag and the owner's notification count.
class OpenEdit : public CAcUiEdit
{
public:
    using CAcUiEdit::m_bChanged;
};
} // namespace

TEST(CAcUiEdit, ResultCodesFollowTheStyle)
{
    struct Case
    {
        DWORD style;
        double min, max;
        const wchar_t* text;
        int result;
    };
    const Case cases[] = {
        {AC_ES_NUMERIC, 0, 0, L" 2.5 ", AC_UI_EDIT_VALID},
        {AC_ES_NUMERIC, 0, 0, L"", AC_UI_EDIT_EMPTY},
        {AC_ES_NUMERIC, 0, 0, L"2,5", AC_UI_EDIT_NOT_NUMBER},
        {AC_ES_NUMERIC, 0, 0, L"nan", AC_UI_EDIT_NOT_NUMBER},
        {AC_ES_ANGLE, 0, 0, L"abc", AC_UI_EDIT_NOT_ANGLE},
        {AC_ES_NUMERIC, 1, 10, L"10", AC_UI_EDIT_VALID},
        {AC_ES_NUMERIC, 1, 10, L"10.5", AC_UI_EDIT_OUT_OF_RANGE},
        {AC_ES_NUMERIC, 5, 5, L"6", AC_UI_EDIT_VALID}, // equal bounds: no range
        {0, 0, 0, L"text", AC_UI_EDIT_VALID},
    };
    for (const Case& c : cases)
    {
        CAcUiEdit edit;
        edit.SetStyleMask(c.style);
        edit.SetRange(c.min, c.max);
        // The range bit follows the bounds: 1 and 10 switch it on, while 0, 0 and 5, 5 leave it
        // off, which is why 6 passes in the row with equal bounds.
        EXPECT_EQ((edit.GetStyleMask() & AC_ES_RANGE) != 0, c.min < c.max);
        CString text(c.text);
        EXPECT_EQ(edit.ValidateData(text), c.result) << vdhost::wideToUtf8(c.text);
    }
}

TEST(CAcUiEdit, AnglesWithMinutesAndSecondsBecomeDecimalDegrees)
{
    CAcUiEdit edit;
    edit.SetStyleMask(AC_ES_ANGLE);
    // Minutes count 1/60 and seconds 1/3600 of a degree: 10d0'36" gives 10 + 36/3600 = 10.01. The
    // sign covers the whole angle, so -1d30' is -1.5, not -0.5. Text without leading degrees or
    // with negative minutes comes back as typed.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"30d30'", L"30.5"}, {L"10d0'36\"", L"10.01"}, {L"-1d30'", L"-1.5"}, {L"45d", L"45"},
        {L"12.5", L"12.5"},   {L"d30'", L"d30'"},        {L"1d-30'", L"1d-30'"},
    };
    for (const auto& [typed, converted] : cases)
    {
        CString text(typed);
        edit.ConvertData(text);
        EXPECT_EQ(std::wstring(text), std::wstring(converted));
    }
    // Without the angle style the same notation is left alone.
    CAcUiEdit numeric;
    numeric.SetStyleMask(AC_ES_NUMERIC);
    CString text(L"30d");
    numeric.ConvertData(text);
    EXPECT_EQ(std::wstring(text), L"30d");
}

TEST(CAcUiEdit, TypingSetsTheChangedFlagAndTheOwnerStillHearsOfIt)
{
    uitest::startUi();
    vdhost::UiDialogTemplate dialogTemplate{7401, L"Правка", WS_POPUP | WS_CAPTION, 100, 40, {}};
    dialogTemplate.items = {{1001, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 80, 14}};
    vdhost::registerDialogTemplate(vdhost::currentUiResourceModule(), dialogTemplate);
    struct Owner : CDialog
    {
        Owner() : CDialog(7401) {}
        OpenEdit edit;
        int changes = 0;
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            // The high word of wParam carries the notification code, the low word the control's
            // id.
            if (HIWORD(wParam) == EN_CHANGE)
                ++changes;
            return CDialog::OnCommand(wParam, lParam);
        }
    } owner;
    ASSERT_TRUE(owner.Create(7401));
    ASSERT_TRUE(owner.edit.SubclassDlgItem(1001, &owner));
    EXPECT_EQ(owner.edit.m_bChanged, 0);
    uitest::typeText(owner.edit.widget(), QStringLiteral("7"));
    EXPECT_EQ(owner.edit.m_bChanged, 1);
    // At least one, since the test does not fix how many EN_CHANGE notifications a keystroke
    // brings.
    EXPECT_GE(owner.changes, 1);
    owner.DestroyWindow();
}
} // namespace cAcUiEditTest
