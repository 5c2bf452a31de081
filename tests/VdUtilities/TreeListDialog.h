/*
 * Gives the tree-list tests a live dialog to drive with mouse and key events. SetUp registers the
 * template and creates the dialog, whose OnInitDialog attaches the control; Init() follows, and
 * the tests then add columns and rows. Clicks go to the tree's viewport, and what the control
 * sends back arrives in WindowProc, which stores it for the tests to compare. Modules are loaded
 * before the window exists and unloaded after it is destroyed.
 */
#pragma once
// A small dialog of the dialog base holding a tree-list control (a static of the template,
// taken over in OnInitDialog) and an edit that can take the focus; it records what the control
// tells its owner. The fixture loads the utilities module through the linker (for its strings)
// and gives each test a registry store of its own.

#include "UiTestSupport.h"

#include "CVdUiDialog.h"
#include "CVdUiTreeListCtrl.h"
#include "TempRegistry.h"
#include "TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CEdit.h"
#include "ui/VdUiResources.h"
#include "win/WinHost.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vdtreelisttest
{
enum : int
{
    kTreeListDialog = 7401,
    // Also part of the registry key the layout tests open, TreeListCtrl_1300; a new number here
    // breaks them.
    IDC_TREELIST = 1300,
    IDC_OTHER = 1301,
};

// Has to run before Create(), which finds the template by its id.
inline void registerTreeListDialog()
{
    vdhost::UiDialogTemplate dialog{static_cast<UINT>(kTreeListDialog), L"Слои", WS_POPUP | WS_CAPTION, 220, 150, {}};
    dialog.items = {
        {IDC_TREELIST, L"Static", L"", 0, 5, 5, 210, 110},
        {IDC_OTHER, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 120, 80, 14},
        {IDOK, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 120, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", BS_PUSHBUTTON | WS_TABSTOP, 165, 120, 50, 14},
    };
    vdhost::registerDialogTemplate(vdhost::currentUiResourceModule(), dialog);
}

// The control with its protected parts open to the tests.
class TestTreeList : public CVdUiTreeListCtrl
{
public:
    using CVdUiTreeListCtrl::GetItemRect;
    // Null while no text editor is open; openCombo() does the same for lists.
    CVdUiTreeListCtrlEditEx* openEdit() const { return m_pEdit; }
    CVdUiTreeListCtrlComboEx* openCombo() const { return m_pCombo; }
    // Grows as the view moves right: at 15 the header and the tree stand at x = -15.
    int offset() const { return m_nOffset; }
    // The sum of the column widths, such as 101 + 20 + 250 = 371.
    int totalWidth() const { return m_nTotalWidth; }
    int headerHeight() const { return m_nHeaderHeight; }
};

// One message the control sent to its owner.
struct OwnerMessage
{
    UINT message;
    // Stays null, and the column -1, for messages whose cell is not decoded, such as the
    // selection.
    HTREEITEM item;
    int column;
    std::wstring text;
};

class TreeListDialog : public CVdUiDialog
{
public:
    TreeListDialog() : CVdUiDialog(kTreeListDialog) {}

    TestTreeList m_list;
    // Oldest first; nothing but the tests empties it.
    std::vector<OwnerMessage> m_messages;
    // Fills a drop-down list (the owner's answer to the fill message).
    std::function<LRESULT(AcArray<CVdUiTreeListCtrl::ComboItem>&)> m_fillCombo;
    std::vector<UINT> m_notifications;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Relies on the message numbers running without a gap from VALUE_CHANGED to IMAGE_BUTTON.
        // A message numbered outside that range would pass to the base class unrecorded.
        if (message >= VDUI_TREELIST_VALUE_CHANGED && message <= VDUI_TREELIST_IMAGE_BUTTON)
        {
            OwnerMessage record{message, nullptr, -1, L""};
            if (message == VDUI_TREELIST_VALUE_CHANGED || message == VDUI_TREELIST_FILL_COMBO ||
                message == VDUI_TREELIST_IMAGE_BUTTON)
            {
                // Row and column are copied out, so the record does not depend on the sender's
                // cell once the call is over.
                const auto* cell = reinterpret_cast<const CVdUiTreeListCtrl::ListItem*>(wParam);
                record.item = cell->m_hItem;
                record.column = cell->m_nColumn;
            }
            else if (message == VDUI_TREELIST_DELETE_KEY)
                record.item = reinterpret_cast<HTREEITEM>(wParam);
            // Only these two carry a string in lParam. The fill message has the entry array there,
            // and reading that as a CString would be undefined.
            if (message == VDUI_TREELIST_VALUE_CHANGED || message == VDUI_TREELIST_IMAGE_BUTTON)
                record.text = static_cast<LPCTSTR>(*reinterpret_cast<const CString*>(lParam));
            // Stored before the owner's answer is worked out, so the log keeps the order of
            // arrival.
            m_messages.push_back(record);
            // With no function set the answer is 0 and the array stays as it came.
            if (message == VDUI_TREELIST_FILL_COMBO && m_fillCombo)
                return m_fillCombo(*reinterpret_cast<AcArray<CVdUiTreeListCtrl::ComboItem>*>(lParam));
            return 0;
        }
        if (message == WM_NOTIFY)
        {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // Id and window must both match, so only what the control sends in its own name
            // counts. The message still goes on to the base class.
            if (header && header->idFrom == static_cast<UINT_PTR>(IDC_TREELIST) && header->hwndFrom == m_list.m_hWnd)
                m_notifications.push_back(header->code);
        }
        return CVdUiDialog::WindowProc(message, wParam, lParam);
    }

    std::vector<UINT> messagesSent() const
    {
        std::vector<UINT> sent;
        for (const OwnerMessage& m : m_messages)
            sent.push_back(m.message);
        return sent;
    }

protected:
    BOOL OnInitDialog() override
    {
        CVdUiDialog::OnInitDialog();
        // Needs the static's window, which exists by the time the dialog is initialised.
        m_list.SubclassDlgItem(IDC_TREELIST, this);
        return TRUE;
    }
};

class TreeListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its modules.
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
        registerTreeListDialog();
        ASSERT_TRUE(dialog.Create(kTreeListDialog));
        dialog.ShowWindow(SW_SHOW);
        list().Init();
        uitest::pumpEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the modules are still loaded, and the pending events are
        // handled before the unloading.
        dialog.DestroyWindow();
        uitest::pumpEvents();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }

    TestTreeList& list() { return dialog.m_list; }
    CVdUiTreeChildCtrl& tree() { return dialog.m_list.GetTreeCtrl(); }
    QTreeWidget* treeWidget() { return qobject_cast<QTreeWidget*>(tree().widget()); }

    // Three columns: a name, a text value, a third column of the given type.
    void addColumns(int thirdType = CVdUiTreeListCtrl::kText)
    {
        // The widths put the column edges at 120, 210 and 270, numbers the hit tests use directly.
        list().InsertColumn(0, L"Имя", HDF_LEFT, 120);
        list().InsertColumn(1, L"Значение", HDF_LEFT, 90);
        list().InsertColumn(2, L"Вкл", HDF_CENTER, 60);
        list().SetColumnType(1, CVdUiTreeListCtrl::kText, 1);
        list().SetColumnType(2, thirdType, 1);
    }
    HTREEITEM addRow(const wchar_t* name, const wchar_t* value, const wchar_t* third, HTREEITEM parent = TVI_ROOT)
    {
        // Starts with an empty row text; each SetItemText then fills in its own field.
        HTREEITEM item = tree().InsertItem(L"", parent);
        list().SetItemText(item, 0, name);
        list().SetItemText(item, 1, value);
        list().SetItemText(item, 2, third);
        return item;
    }
    // The centre of a cell in the tree's viewport, where clicks land.
    QPoint cellPoint(HTREEITEM item, int column)
    {
        // The rectangle is in the control's coordinates and must be mapped, because the viewport
        // has an origin of its own.
        const RECT cell = list().GetItemRect(item, column);
        const QPoint inList((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        return treeWidget()->viewport()->mapFrom(list().widget(), inList);
    }
    void click(HTREEITEM item, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(treeWidget()->viewport(), Qt::LeftButton, modifiers, cellPoint(item, column));
        uitest::pumpEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(treeWidget(), k, modifiers);
        uitest::pumpEvents();
    }

    // Declared before the dialog, so it is built first and destroyed last, and the store outlives
    // the dialog.
    TempRegistry registry;
    TreeListDialog dialog;
};
} // namespace vdtreelisttest
