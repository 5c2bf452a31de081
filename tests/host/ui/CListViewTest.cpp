// The list view: made by class name, it is its own list control.

#include "UiTestSupport.h"

#include "ui/CListView.h"

#include <gtest/gtest.h>

namespace cListViewTest
{
TEST(ListViewTest, MadeByClassNameItIsItsOwnListControl)
{
    uitest::startUi();
    CObject* made = RUNTIME_CLASS(CListView)->CreateObject();
    ASSERT_NE(made, nullptr);
    // CreateObject returns a CObject pointer; the cast is valid because the runtime class used was
    // CListView's own.
    auto* view = static_cast<CListView*>(made);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(CListCtrl)));
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 220, 120), nullptr, 0));
    ASSERT_TRUE(view->Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 200, 100), &frame, 1));
    // The control is the view itself, so rows inserted through it are read back through the view.
    EXPECT_EQ(&view->GetListCtrl(), view);
    view->GetListCtrl().InsertColumn(0, L"Имя", LVCFMT_LEFT, 80);
    EXPECT_EQ(view->GetListCtrl().InsertItem(0, L"Первая"), 0);
    EXPECT_EQ(view->GetItemText(0, 0), CString(L"Первая"));
    // CreateObject allocated the view, and it goes before its parent frame does.
    delete view;
}
} // namespace cListViewTest
