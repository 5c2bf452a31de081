// The font row: its face name shown, the font dialog behind its button, and the change
// notice sent once whether the face or only the size changed.

#include "UiTestSupport.h"

#include "CVdUiProp.h"
#include "CVdUiPropFont.h"
#include "CVdUiPropManager.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

namespace cVdUiPropFontTest
{
namespace
{
// Stands in for the window that owns the grid and collects the rows reported to it as changed. The
// test presses the font row's button with mouse messages, ScriptedFontRow answers in place of the
// real dialog, and the size of `changed` shows whether a press led to a notice. Messages are still
// passed on to CWnd, so the window behaves normally otherwise.
class FontSink : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 105)
            changed.push_back(reinterpret_cast<CVdUiProp*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Not owned; the pointers are only compared with the row under test.
    std::vector<CVdUiProp*> changed;
};

// A font row whose dialog answers with the font given to it next (or cancels).
class ScriptedFontRow : public CVdUiPropFont
{
public:
    using CVdUiPropFont::CVdUiPropFont;
    // Replaces the modal font dialog, which would otherwise wait for a user. Returning false means
    // cancelled and leaves `font` untouched.
    bool ChooseFont(LOGFONTW& font) override
    {
        ++asked;
        if (!answer)
            return false;
        font = *answer;
        return true;
    }
    // Borrowed: it points into the step table and must stay valid during the press. Null means
    // cancel.
    const LOGFONTW* answer = nullptr;
    int asked = 0;
};

// The zeroed structure and the limit of LF_FACESIZE - 1 characters keep the face name terminated,
// even if a longer one is cut.
LOGFONTW logFont(const wchar_t* face, LONG height)
{
    LOGFONTW font{};
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    return font;
}

TEST(PropFontRow, TheDialogsChoiceIsShownAndToldOnce)
{
    uitest::startUi();
    acDocManager->closeAll();
    acDocManager->createDocument();
    ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
    FontSink owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr, 0));
    CVdUiPropManager grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 180), &owner, 9, 1));
    auto* group = new CVdUiProp(L"Подписи", &grid, 1);
    LOGFONTW start = logFont(L"DejaVu Sans", -13);
    auto* font = new ScriptedFontRow(L"Шрифт", start, 0, L"Шрифт подписей", 3);
    EXPECT_EQ(font->GetType(), VdUiPropFontType);
    EXPECT_FALSE(font->IsAllowEdit());
    ASSERT_EQ(group->AddSubItem(font), 1);
    ASSERT_EQ(grid.AddProperty(group), 0);
    group->Expand(TRUE);
    uitest::pumpEvents();
    EXPECT_EQ(font->FormatProperty(), CString(L"DejaVu Sans"));
    EXPECT_EQ(font->GetParent()->GetType(), VdUiPropFontType);

    // The first press selects the row; the button's rectangle is asked for only afterwards, so
    // that it is the one of the selected row.
    const auto pressButton = [&] {
        const CPoint cell = font->GetRect().CenterPoint();
        grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(cell.x, cell.y));
        const CPoint button = font->GetButtonRect().CenterPoint();
        grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(button.x, button.y));
    };
    struct Step
    {
        LOGFONTW answer;
        bool cancel;
        const wchar_t* shown;
        // Running total since the start of the test, not the notices of this step alone.
        size_t notices;
    };
    LOGFONTW bigger = logFont(L"DejaVu Sans", -20);
    // Differs from the current font in face and weight by the time it is offered, so a cancelled
    // answer that leaked through would show as DejaVu Sans.
    LOGFONTW bold = bigger;
    bold.lfWeight = FW_BOLD;
    // The steps build on each other: height -13 becomes -20 (1 notice), the same font again adds
    // none, the new face makes 2, and the cancelled one leaves 2.
    const Step steps[] = {
        {bigger, false, L"DejaVu Sans", 1},        // only the size: the row tells
        {bigger, false, L"DejaVu Sans", 1},        // nothing changed: nobody tells
        {logFont(L"Liberation Serif", -20), false, L"Liberation Serif", 2}, // the face: the grid tells
        {bold, true, L"Liberation Serif", 2},      // cancelled
    };
    for (const Step& step : steps)
    {
        font->answer = step.cancel ? nullptr : &step.answer;
        const int asked = font->asked;
        pressButton();
        // One press opens the dialog exactly once.
        EXPECT_EQ(font->asked, asked + 1);
        EXPECT_EQ(font->FormatProperty(), CString(step.shown));
        EXPECT_EQ(owner.changed.size(), step.notices);
        if (!owner.changed.empty())
        {
            EXPECT_EQ(owner.changed.back(), font);
        }
        // The button is released again after a cancelled dialog too.
        EXPECT_FALSE(font->IsPressed());
    }
    EXPECT_EQ(font->GetLogFont()->lfHeight, -20);
    const _variant_t value = font->GetValue(0);
    // Checked first, because bstrVal is a union member that is only meaningful for VT_BSTR.
    ASSERT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(CString(value.bstrVal), CString(L"Liberation Serif"));
    // The grid goes before the window that owns it, and both before the modules are unloaded.
    grid.DestroyWindow();
    owner.DestroyWindow();
    vdhost::unloadAllModules();
    acDocManager->closeAll();
}
} // namespace
} // namespace cVdUiPropFontTest
