// Tab controls: items with texts and data, the current tab, the user's change the owner may
// refuse, and the page area under the tabs.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CTabCtrl.h"

#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace cTabCtrlTest
{
namespace
{
// Checks a tab control's items and how its parent takes part when the user changes tabs. This
// window records the notification codes in the order they come, and with refuse set it answers the
// asking one with 1, which keeps the current tab. The test fills and reads the items first, then
// clicks tabs with the mouse, and ends with the page area and deletion.
class TabOwner : public CWnd
{
public:
    std::vector<UINT> codes;
    bool refuse = false;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        codes.push_back(code);
        *result = (code == TCN_SELCHANGING && refuse) ? 1 : 0;
        return TRUE;
    }
};

TEST(TabControl, TabsTheirDataAndTheUsersChange)
{
    uitest::startUi();
    TabOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), &owner, 4));
    EXPECT_EQ(tabs.InsertItem(0, L"Общие"), 0);
    // An index past the end appends, so 9 becomes 1. The insertion at 1 below then moves this tab
    // to 2.
    EXPECT_EQ(tabs.InsertItem(9, L"Вид"), 1);
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<LPWSTR>(L"Подписи");
    item.lParam = 33;
    EXPECT_EQ(tabs.InsertItem(1, &item), 1);
    ASSERT_EQ(tabs.GetItemCount(), 3);
    wchar_t text[16] = {};
    TCITEM read{};
    read.mask = TCIF_TEXT | TCIF_PARAM;
    read.pszText = text;
    // GetItem copies the text into the caller's buffer, so the size must be set before the call.
    read.cchTextMax = 16;
    ASSERT_TRUE(tabs.GetItem(1, &read));
    EXPECT_EQ(std::wstring(text), L"Подписи");
    EXPECT_EQ(read.lParam, 33);
    item.pszText = const_cast<LPWSTR>(L"Метки");
    // Only the text is to be changed; the lParam in the structure is left out by the mask.
    item.mask = TCIF_TEXT;
    EXPECT_TRUE(tabs.SetItem(1, &item));
    ASSERT_TRUE(tabs.GetItem(1, &read));
    EXPECT_EQ(std::wstring(text), L"Метки");

    EXPECT_EQ(tabs.GetCurSel(), 0);
    // Returns the tab that was current before, and -1 for an index without a tab.
    EXPECT_EQ(tabs.SetCurSel(2), 0);
    EXPECT_EQ(tabs.SetCurSel(7), -1);
    // Changes made by the program send the owner nothing; only the user's do.
    EXPECT_TRUE(owner.codes.empty());

    // The user's click asks, then tells.
    CRect rect;
    ASSERT_TRUE(tabs.GetItemRect(1, &rect));
    QTest::mouseClick(tabs.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.CenterPoint().x, rect.CenterPoint().y));
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(owner.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    owner.codes.clear();
    owner.refuse = true;
    ASSERT_TRUE(tabs.GetItemRect(0, &rect));
    QTest::mouseClick(tabs.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.CenterPoint().x, rect.CenterPoint().y));
    EXPECT_EQ(tabs.GetCurSel(), 1);
    // After a refusal the second notice, TCN_SELCHANGE, does not follow.
    EXPECT_EQ(owner.codes, std::vector<UINT>{TCN_SELCHANGING});
    vdtest::savePicture(owner.widget(), QStringLiteral("tabs"));

    // The page area and back.
    CRect area(0, 0, 300, 200);
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GT(area.top, 0);
    EXPECT_EQ(area.left, 2);
    // TRUE is the inverse of FALSE: it turns a page area back into the whole rectangle, so the
    // round trip must give the start again.
    tabs.AdjustRect(TRUE, &area);
    EXPECT_EQ(area, CRect(0, 0, 300, 200));

    EXPECT_TRUE(tabs.DeleteItem(0));
    // Two tabs are left at this point, so index 5 does not exist.
    EXPECT_FALSE(tabs.DeleteItem(5));
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
}
} // namespace
} // namespace cTabCtrlTest
