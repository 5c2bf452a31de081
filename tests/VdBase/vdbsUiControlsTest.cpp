// The drop-down width of a combo box against the widths the host's text metrics give.

#include "UiTestSupport.h"

#include "vdbsUiControls.h"

#include "ui/CClientDC.h"
#include "ui/CComboBox.h"
#include "ui/CFont.h"
#include "ui/SysColors.h"

#include <gtest/gtest.h>

namespace vdbsUiControlsTest
{
TEST(VdbsSetMaxDroppedWidth, TheLongestItemFitsWithEdgesAndScrollBar)
{
    uitest::startUi();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 60, 200), &parent, 5));
    const int frame = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    vdbsSetMaxDroppedWidth(&box);
    // Empty: the frame alone, which is narrower than the box (the list is never narrower).
    EXPECT_EQ(box.GetDroppedWidth(), std::max(frame, 50));

    const wchar_t* texts[] = {L"ByLayer", L"Сплошная линия очень длинная", L"1"};
    for (const wchar_t* text : texts)
        box.AddString(text);
    CClientDC dc(&box);
    dc.SelectObject(box.GetFont());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    int widest = 0;
    for (const wchar_t* text : texts)
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(CString(text)).cx));
    vdbsSetMaxDroppedWidth(&box);
    EXPECT_EQ(box.GetDroppedWidth(), widest + metrics.tmAveCharWidth + frame);
    EXPECT_GT(widest, dc.GetTextExtent(CString(L"ByLayer")).cx);
}
} // namespace vdbsUiControlsTest
