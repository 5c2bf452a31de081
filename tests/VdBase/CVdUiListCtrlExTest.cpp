// The typed grid list: its column layout through the registry store, in-place edits reaching
// ProcessData and the owner, check cells, texts drawn without prefix, and the current list.

#include "VdUiDialogFixture.h"

#include "CVdUiListCtrlEditEx.h"
#include "CVdUiListCtrlEx.h"
#include "VdBsSettingsRegistry.h"
#include "TempRegistry.h"
#include "TestPicture.h"
#include "ui/CBitmap.h"
#include "UiTestSupport.h"

#include "ui/CClientDC.h"
#include "ui/CHeaderCtrl.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QImage>

#include <string>
#include <vector>

namespace cVdUiListCtrlExTest
{
// Records what the list tells its owner.
class OwnerWnd : public CWnd
{
public:
    std::vector<std::wstring> committed; // "column,item=text"
    int moved = 0;
    int deletes = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VDUI_LIST_VALUE_COMMITTED)
        {
            const int* cell = reinterpret_cast<const int*>(wParam);
            committed.push_back(std::to_wstring(cell[0]) + L"," + std::to_wstring(cell[1]) + L"=" +
                                std::wstring(static_cast<LPCTSTR>(*reinterpret_cast<CString*>(lParam))));
            return 0;
        }
        if (message == VDUI_LIST_CURSOR_MOVED)
            ++moved;
        if (message == VDUI_LIST_DELETE_KEY)
            ++deletes;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class RecordingList : public CVdUiListCtrlEx
{
public:
    std::vector<std::wstring> processed;
    std::vector<std::wstring> mouse; // mouse messages other than moves over itself: "message x,y (wParam)"
    CVdUiToolTipCtrl& tip() { return m_toolTip; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCMOUSEMOVE || message == WM_RBUTTONDOWN || message == WM_MOUSEMOVE)
            mouse.push_back(std::to_wstring(message) + L" " + std::to_wstring(GET_X_LPARAM(lParam)) + L"," +
                            std::to_wstring(GET_Y_LPARAM(lParam)) + L" (" + std::to_wstring(wParam) + L")");
        return CVdUiListCtrlEx::WindowProc(message, wParam, lParam);
    }
    CVdUiListCtrlEditEx* openEdit() const { return m_pEdit; }
    void ProcessData(CString text, int item, int subItem) override
    {
        processed.push_back(std::to_wstring(subItem) + L"," + std::to_wstring(item) + L"=" + std::wstring(static_cast<LPCTSTR>(text)));
    }
};

class ListCtrlExTest : public vduitest::UiDialogFixture
{
protected:
    void SetUp() override
    {
        UiDialogFixture::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 240), nullptr, 0));
    }
    void make(RecordingList& list, UINT id = 1200)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 220), &owner, id));
        ASSERT_TRUE(list.Init(1, 0, 1, 0));
        list.InsertColumn(0, L"Имя", LVCFMT_LEFT, 120);
        list.InsertColumn(1, L"Значение", LVCFMT_LEFT, 100);
        list.InsertColumn(2, L"Вкл", LVCFMT_CENTER, 50);
        list.SetColumnParams(1, CVdUiListCtrlEx::kText, 1);
        list.SetColumnParams(2, CVdUiListCtrlEx::kCheck, 1);
        const wchar_t* rows[][3] = {{L"A&B", L"10", L"1"}, {L"AB", L"20", L"0"}, {L"Третья", L"30", L""}};
        for (int i = 0; i < 3; ++i)
        {
            // The list keeps its items sorted descending: "Третья", "AB", "A&B".
            const int at = list.InsertItem(i, rows[i][0]);
            list.SetItemText(at, 1, rows[i][1]);
            list.SetItemText(at, 2, rows[i][2]);
        }
        QApplication::processEvents();
    }
    static std::vector<int> orderOf(CListCtrl& list)
    {
        std::vector<int> order(3);
        list.GetColumnOrderArray(order.data(), 3);
        return order;
    }
    TempRegistry registry;
    OwnerWnd owner;
};

TEST_F(ListCtrlExTest, ColumnLayoutRoundTripsAndABadStoredLayoutIsIgnored)
{
    {
        RecordingList list;
        make(list);
        int order[3] = {2, 0, 1};
        list.SetColumnOrderArray(3, order);
        list.SetColumnWidth(1, 77);
        list.SaveColumnOrder(CString(L"LayerDialog"));
    }
    CString key;
    {
        RecordingList list;
        make(list);
        list.LoadColumnOrder(CString(L"LayerDialog"));
        EXPECT_EQ(orderOf(list), std::vector<int>({2, 0, 1}));
        EXPECT_EQ(list.GetColumnWidth(1), 77);
        EXPECT_EQ(list.GetColumnWidth(0), 120);
    }
    // Stored values that are not a permutation, a count for other columns, or a width no column
    // can have change nothing: the layout is taken whole or not at all.
    struct Fault
    {
        const wchar_t* name;
        int value;
    };
    for (const Fault fault : {Fault{L"ColumnOrder_1", 2}, Fault{L"ColumnOrder_0", 7}, Fault{L"ColumnOrder_2", -1},
                              Fault{L"ColumnCount", 4}, Fault{L"ColumnWidth_1", -40}, Fault{L"ColumnWidth_2", 1 << 20}})
    {
        SCOPED_TRACE(std::wstring(fault.name).size());
        {
            RecordingList list;
            make(list);
            int order[3] = {2, 0, 1};
            list.SetColumnOrderArray(3, order);
            list.SaveColumnOrder(CString(L"LayerDialog"));
        }
        CVdUiDialog dialog(101);
        dialog.SetDialogName(L"LayerDialog");
        ASSERT_TRUE(dialog.GetDialogKey(key));
        CString path;
        path.Format(L"%s\\ListCtrlEx_%d", static_cast<LPCTSTR>(key), 1200);
        VdBsSettingsRegistry store;
        ASSERT_TRUE(store.SetSettingsKey(path));
        store.WriteSettingsInteger(fault.name, fault.value);
        store.CloseSettingsKey();
        RecordingList list;
        make(list);
        list.LoadColumnOrder(CString(L"LayerDialog"));
        EXPECT_EQ(orderOf(list), std::vector<int>({0, 1, 2}));
        EXPECT_EQ(list.GetColumnWidth(0), 120);
        EXPECT_NE(list.GetColumnWidth(1), 0);
        EXPECT_NE(list.GetColumnWidth(2), 32767);
    }
}

TEST_F(ListCtrlExTest, AnEditedCellReachesProcessDataAndTheOwnerButKeepsItsText)
{
    RecordingList list;
    make(list);
    list.SetCursorPosition(0, 1);
    ASSERT_EQ(list.StartEditItem(), 1);
    CVdUiListCtrlEditEx* edit = list.openEdit();
    ASSERT_NE(edit, nullptr);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, CString(L"30"));
    vdtest::savePicture(owner.widget(), QStringLiteral("ListCtrlExEditing"));
    edit->SetWindowText(L"12.5");
    MSG enter{edit->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(edit->PreTranslateMessage(&enter));
    EXPECT_EQ(list.processed, std::vector<std::wstring>({L"1,0=12.5"}));
    EXPECT_EQ(owner.committed, std::vector<std::wstring>({L"1,0=12.5"}));
    EXPECT_EQ(list.GetItemText(0, 1), CString(L"30"));
    EXPECT_EQ(list.GetCurrentItem(), 1);

    // An unchanged box closes without a report; a check cell toggles at once; Delete is the owner's.
    list.SetCursorPosition(1, 1);
    ASSERT_EQ(list.StartEditItem(), 1);
    list.SaveData(1);
    EXPECT_EQ(list.processed.size(), 1u);
    for (int item : {0, 1, 2})
    {
        list.SetCursorPosition(item, 2);
        list.StartEditItem();
    }
    EXPECT_EQ(std::vector<std::wstring>(list.processed.begin() + 1, list.processed.end()),
              std::vector<std::wstring>({L"2,0=1", L"2,1=1", L"2,2=0"}));
    // A disabled cell and a read-only column open nothing.
    list.AppendDisabledItem(2, 1);
    EXPECT_EQ(list.IsItemDisabled(1, 2), 1);
    list.SetCursorPosition(2, 1);
    EXPECT_EQ(list.StartEditItem(), 0);
    list.SetCursorPosition(0, 0);
    EXPECT_EQ(list.StartEditItem(), 0);
    MSG del{list.m_hWnd, WM_KEYDOWN, VK_DELETE, 0, 0, {0, 0}};
    EXPECT_TRUE(list.PreTranslateMessage(&del));
    EXPECT_EQ(owner.deletes, 1);
    EXPECT_EQ(list.GetItemCount(), 3);
    QApplication::processEvents();
}

// The leftmost and rightmost dark columns of the text in a cell.
int inkWidth(const QImage& image, const CRect& cell)
{
    int left = cell.right, right = cell.left - 1;
    for (int x = cell.left + 1; x < cell.right - 2; ++x)
        for (int y = cell.top + 1; y < cell.bottom - 2; ++y)
            if (qGray(image.pixel(x, y)) < 100)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

// The pixels of a cell that are pure red.
int redPixels(const QImage& image, const CRect& cell)
{
    int count = 0;
    for (int x = std::max(cell.left, 0); x < std::min(static_cast<int>(cell.right), image.width()); ++x)
        for (int y = std::max(cell.top, 0); y < std::min(static_cast<int>(cell.bottom), image.height()); ++y)
            count += image.pixelColor(x, y) == QColor(255, 0, 0);
    return count;
}

TEST_F(ListCtrlExTest, TheItemsPictureStandsInTheFirstColumnBeforeItsText)
{
    RecordingList list;
    make(list);
    std::vector<uint32_t> pixels(16 * 16, 0x00FF0000);
    CBitmap red;
    ASSERT_TRUE(red.CreateBitmap(16, 16, 1, 32, pixels.data()));
    const int image = list.GetImageCtrl().Add(&red, RGB(255, 255, 255));
    ASSERT_GE(image, 0);
    for (int item = 0; item < list.GetItemCount(); ++item)
    {
        LVITEM info{};
        info.mask = LVIF_IMAGE;
        info.iItem = item;
        info.iImage = image;
        ASSERT_TRUE(list.SetItem(&info));
    }
    const QImage shot = list.widget()->grab().toImage();
    vdtest::savePicture(shot, QStringLiteral("ListCtrlExItemPictures"));
    for (int item = 0; item < list.GetItemCount(); ++item)
    {
        SCOPED_TRACE(item);
        CRect icon, label;
        ASSERT_TRUE(list.GetSubItemRect(item, 0, LVIR_ICON, icon));
        ASSERT_TRUE(list.GetSubItemRect(item, 0, LVIR_LABEL, label));
        EXPECT_GE(redPixels(shot, icon), 100);
        EXPECT_EQ(redPixels(shot, label), 0); // the text beside the picture is not covered
        for (int column = 1; column < 3; ++column)
        {
            CRect cell;
            ASSERT_TRUE(list.GetSubItemRect(item, column, LVIR_BOUNDS, cell));
            EXPECT_EQ(redPixels(shot, cell), 0) << column;
        }
    }
}

TEST_F(ListCtrlExTest, CellTextsAreDrawnWithoutPrefixAndTheCurrentListForgetsADestroyedOne)
{
    {
        RecordingList list;
        make(list);
        list.SetItemText(1, 1, list.GetVariesItemText());
        const QImage image = list.widget()->grab().toImage();
        vdtest::savePicture(image, QStringLiteral("ListCtrlEx"));
        CRect withAmp, without;
        ASSERT_TRUE(list.GetSubItemRect(2, 0, LVIR_LABEL, withAmp));
        ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_LABEL, without));
        // "A&B" shows its ampersand: clearly wider than "AB".
        EXPECT_GT(inkWidth(image, withAmp), inkWidth(image, without) + 3);
        list.SetCursorPosition(0, 2);
        EXPECT_EQ(CVdUiListCtrlEx::GetCurrentCtrl(), &list);
    }
    EXPECT_EQ(CVdUiListCtrlEx::GetCurrentCtrl(), nullptr);
}
TEST_F(ListCtrlExTest, AColourCellIsEditedInTheTrueColourDialog)
{
    RecordingList list;
    make(list);
    list.SetColumnParams(1, CVdUiListCtrlEx::kColor, 1);
    list.SetItemText(0, 1, L"red");
    list.SetCursorPosition(0, 1);
    // The dialog opens on the cell's colour; OK reports the chosen one, Cancel nothing.
    const auto edit = [&](const QString& name, QDialogButtonBox::StandardButton answer) {
        QString shown;
        const int started = uitest::runWithScript(
            [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("colorName"));
                shown = field->text();
                field->setText(name);
                dialog->findChild<QDialogButtonBox*>()->button(answer)->click();
            },
            [&] { return list.StartEditItem(); });
        EXPECT_EQ(started, 1);
        return shown;
    };
    EXPECT_EQ(edit(QStringLiteral("blue"), QDialogButtonBox::Ok), QStringLiteral("red"));
    EXPECT_EQ(list.processed, std::vector<std::wstring>({L"1,0=blue"}));
    EXPECT_EQ(owner.committed, std::vector<std::wstring>({L"1,0=blue"}));
    EXPECT_EQ(list.GetItemText(0, 1), CString(L"red")); // the owner writes the value
    edit(QStringLiteral("green"), QDialogButtonBox::Cancel);
    EXPECT_EQ(list.processed.size(), 1u);
    EXPECT_EQ(owner.committed.size(), 1u);
}

std::wstring mouseMessage(UINT message, int x, int y, WPARAM wParam)
{
    return std::to_wstring(message) + L" " + std::to_wstring(x) + L"," + std::to_wstring(y) + L" (" + std::to_wstring(wParam) + L")";
}

CString tipText(CVdUiToolTipCtrl& tip)
{
    CString text;
    tip.GetWindowText(text);
    return text;
}

TEST_F(ListCtrlExTest, ATextThatDoesNotFitShowsWholeInTheTipUntilTheMouseLeavesTheCell)
{
    RecordingList list;
    make(list);
    EXPECT_EQ(list.IsShowToolTip(), 0);
    list.SetShowToolTip(1);
    EXPECT_EQ(list.IsShowToolTip(), 1);
    const CString longText(L"Граница участка по красной линии");
    list.SetItemText(0, 1, longText);
    list.SetFocus();
    QApplication::processEvents();
    CVdUiToolTipCtrl& tip = list.tip();
    ASSERT_NE(tip.m_hWnd, nullptr);

    // A text that fits shows nothing.
    CRect shortCell;
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_LABEL, shortCell));
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(shortCell.CenterPoint().x, shortCell.CenterPoint().y));
    EXPECT_FALSE(tip.IsWindowVisible());

    // The long one shows whole, from the cell's corner, as high as the cell.
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_LABEL, cell));
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tipText(tip), longText);
    CSize textSize;
    {
        CClientDC dc(&list);
        CFont* previous = list.GetFont() ? dc.SelectObject(list.GetFont()) : nullptr;
        textSize = dc.GetTextExtent(longText);
        if (previous)
            dc.SelectObject(previous);
    }
    CRect screenCell = cell;
    list.ClientToScreen(&screenCell);
    CRect placed;
    tip.GetWindowRect(&placed);
    EXPECT_EQ(placed.left, screenCell.left);
    EXPECT_EQ(placed.top, screenCell.top);
    EXPECT_EQ(placed.Width(), textSize.cx + 4);
    EXPECT_EQ(placed.Height(), screenCell.Height());
    EXPECT_GT(placed.Width(), cell.Width());
    EXPECT_EQ(CWnd::GetCapture(), &tip);
    EXPECT_EQ(CWnd::GetFocus(), &list); // the tip takes no focus
    QApplication::processEvents();
    vdtest::savePicture(tip.widget(), QStringLiteral("ListCtrlExTip"));
    // Shown once: another move over the cell changes nothing.
    EXPECT_EQ(tip.Show(cell, longText, nullptr), 0);

    // Moves inside the cell keep it; a move off the cell hides it and reaches the list under
    // the cursor in its own client coordinates.
    tip.SendMessage(WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(5, 3));
    EXPECT_TRUE(tip.IsWindowVisible());
    // The tip's client area lies inside its 1-pixel border: the cell is (-1, -1) to
    // (width + 1, height) there.
    const auto inList = [&](CPoint p) {
        tip.ClientToScreen(&p);
        list.ScreenToClient(&p);
        return p;
    };
    EXPECT_EQ(inList(CPoint(-1, -1)), cell.TopLeft());
    CPoint below(5, cell.Height() + 6); // in the next row
    const CPoint belowInList = inList(below);
    tip.SendMessage(WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(below.x, below.y));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    list.mouse.clear();
    uitest::pumpEvents();
    ASSERT_FALSE(list.mouse.empty());
    EXPECT_EQ(list.mouse.front(), mouseMessage(WM_MOUSEMOVE, belowInList.x, belowInList.y, MK_SHIFT));

    // Off every window the move goes to the owner of the tip as a non-client move.
    ASSERT_EQ(tip.Show(cell, longText, nullptr), 1);
    list.mouse.clear();
    tip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3000, 3000));
    uitest::pumpEvents();
    CPoint far(3000, 3000);
    tip.ClientToScreen(&far);
    ASSERT_FALSE(list.mouse.empty());
    EXPECT_EQ(list.mouse.front(), mouseMessage(WM_NCMOUSEMOVE, far.x, far.y, HTNOWHERE));

    // A click on the tip hides it and goes to the list under it.
    ASSERT_EQ(tip.Show(cell, longText, nullptr), 1);
    list.mouse.clear();
    MSG press{tip.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 2), 0, {0, 0}};
    EXPECT_TRUE(tip.PreTranslateMessage(&press));
    EXPECT_FALSE(tip.IsWindowVisible());
    uitest::pumpEvents();
    ASSERT_FALSE(list.mouse.empty());
    const CPoint pressInList = inList(CPoint(4, 2));
    EXPECT_EQ(list.mouse.front(), mouseMessage(WM_RBUTTONDOWN, pressInList.x, pressInList.y, MK_RBUTTON));

    // A key in the list hides it.
    ASSERT_EQ(tip.Show(cell, longText, nullptr), 1);
    MSG down{list.m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    EXPECT_FALSE(list.PreTranslateMessage(&down));
    EXPECT_FALSE(tip.IsWindowVisible());

    // A check cell keeps room for its box and shows its state in words.
    list.SetColumnWidth(2, 18);
    list.SetItemText(0, 2, L"1");
    CRect check;
    ASSERT_TRUE(list.GetSubItemRect(0, 2, LVIR_LABEL, check));
    EXPECT_EQ(check.Width(), 18);
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(check.CenterPoint().x, check.CenterPoint().y));
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tipText(tip), CString(L"Вкл"));
    tip.Hide();

    // Switched off, the window goes and nothing shows.
    list.SetShowToolTip(0);
    EXPECT_EQ(tip.m_hWnd, nullptr);
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_EQ(tip.m_hWnd, nullptr);
    list.SetShowToolTip(1);
    EXPECT_NE(tip.m_hWnd, nullptr);
}

// Compares the texts of the sort column of the current list, by item index.
int compareCellTexts(LPARAM a, LPARAM b, LPARAM column)
{
    CVdUiListCtrlEx* list = CVdUiListCtrlEx::GetCurrentCtrl();
    const CString first = list->GetItemText(static_cast<int>(a), static_cast<int>(column));
    const CString second = list->GetItemText(static_cast<int>(b), static_cast<int>(column));
    return first < second ? -1 : second < first ? 1 : 0;
}

TEST_F(ListCtrlExTest, SortingTogglesTheDirectionAndMarksTheHeading)
{
    RecordingList list;
    make(list);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    // The sort marks of the headings, one letter per column: '-' none, 'v' ascending, '^' descending.
    const auto marks = [&] {
        std::string shown;
        for (int i = 0; i < header->GetItemCount(); ++i)
        {
            HDITEM item{};
            item.mask = HDI_FORMAT;
            header->GetItem(i, &item);
            shown += (item.fmt & HDF_SORTDOWN) ? 'v' : (item.fmt & HDF_SORTUP) ? '^' : '-';
        }
        return shown;
    };
    const auto column = [&](int c) {
        std::vector<std::wstring> texts;
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts.emplace_back(list.GetItemText(i, c));
        return texts;
    };
    // Without a comparison nothing sorts.
    EXPECT_EQ(list.Sort(1, true), 0);
    EXPECT_EQ(marks(), "---");

    list.SetSortFuncCompare(&compareCellTexts);
    EXPECT_EQ(marks(), "v--"); // the stored column, ascending
    EXPECT_EQ(list.Sort(1, true), 1);
    EXPECT_EQ(column(1), std::vector<std::wstring>({L"10", L"20", L"30"}));
    EXPECT_EQ(marks(), "-v-");
    vdtest::savePicture(owner.widget(), QStringLiteral("ListCtrlExSortedAscending"));
    EXPECT_EQ(list.Sort(1, true), 1);
    EXPECT_EQ(column(1), std::vector<std::wstring>({L"30", L"20", L"10"}));
    EXPECT_EQ(marks(), "-^-");
    // -1 sorts again by the stored column and direction; another column starts ascending.
    list.SetItemText(0, 1, L"05");
    EXPECT_EQ(list.Sort(-1, true), 1);
    EXPECT_EQ(column(1), std::vector<std::wstring>({L"20", L"10", L"05"}));
    EXPECT_EQ(list.Sort(0, true), 1);
    EXPECT_EQ(column(0), std::vector<std::wstring>({L"A&B", L"AB", L"Третья"}));
    EXPECT_EQ(marks(), "v--");
    // The heading keeps its text; SetSortParam marks its column.
    wchar_t text[32] = {};
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    ASSERT_TRUE(header->GetItem(0, &item));
    EXPECT_EQ(std::wstring(text), L"Имя");
    list.SetSortParam(2, 0);
    EXPECT_EQ(marks(), "--^");
    EXPECT_EQ(CVdUiListCtrlEx::GetCurrentCtrl(), &list);
}
} // namespace cVdUiListCtrlExTest
