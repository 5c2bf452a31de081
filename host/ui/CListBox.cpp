/*
 * Presents a QListWidget through the list box interface, with indices as rows and each item's data
 * word kept under Qt::UserRole. The members fetch the widget anew on each call and fail, mostly
 * with LB_ERR, when it is not a QListWidget. CreateWidget connects the widget's selection and
 * double-click signals to owner notifications. Members that change items or the selection block
 * those signals meanwhile, so that only the user's actions reach the owner.
 */
#include "ui/CListBox.h"

#include "ui/UiOwnerDraw.h"
#include "ui/UiWidget.h"

#include <QListWidget>
#include <QSignalBlocker>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace
{
class UiListBoxWidget : public VdWidget<QListWidget>
{
public:
    using VdWidget<QListWidget>::VdWidget;
};

// Gives null for a null widget or one of another class, which the callers test before use.
QListWidget* listOf(QWidget* widget)
{
    return qobject_cast<QListWidget*>(widget);
}

// Searches in a circle, ignoring case, and tries the starting item last. With 5 items and
// startAfter 3 the order is 4, 0, 1, 2, 3. A negative or too large startAfter begins at item 0. In
// a prefix search an empty text matches the first item tried.
int findListItem(QListWidget* list, int startAfter, const QString& text, bool exact)
{
    if (!list || list->count() == 0)
        return LB_ERR;
    const int count = list->count();
    const int first = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    for (int k = 0; k < count; ++k)
    {
        // When startAfter is the last row, first equals count, and the remainder brings it back to
        // 0.
        const int i = (first + k) % count;
        const QString item = list->item(i)->text();
        if (exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return LB_ERR;
}
} // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"ListBox", nullptr, style, rect, parent, id);
}

QWidget* CListBox::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    auto* list = new UiListBoxWidget(parent);
    // The extended style is tested first, so it wins when both multiple-selection styles are set.
    list->setSelectionMode((style & LBS_EXTENDEDSEL)    ? QAbstractItemView::ExtendedSelection
                           : (style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                       : QAbstractItemView::SingleSelection);
    if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
        list->setItemDelegate(new vdui::OwnerDrawDelegate(list, ODT_LISTBOX));
    // The list is also the connection's context object, so the lambda, which holds a bare pointer
    // to it, is disconnected when the list is destroyed. LBS_NOTIFY is read at each signal, so the
    // style in force at that moment decides.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        if (CWnd* wnd = vdui::windowOf(list); wnd && (wnd->GetStyle() & LBS_NOTIFY))
            VdWindowAccess::notify(wnd, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [list](QListWidgetItem*) {
        if (CWnd* wnd = vdui::windowOf(list); wnd && (wnd->GetStyle() & LBS_NOTIFY))
            VdWindowAccess::notify(wnd, LBN_DBLCLK);
    });
    return list;
}

// Answers the row where the text ended up, which in a sorted list need not be the last one.
int CListBox::AddString(LPCTSTR text)
{
    QListWidget* list = listOf(widget());
    if (!list)
        return LB_ERR;
    const QString q = vdui::toQt(text);
    int index = list->count();
    if (GetStyle() & LBS_SORT)
    {
        index = 0;
        // Passing over equal texts puts a new duplicate after the existing ones. Adding "bear" to
        // "apple", "Bear", "cat" passes two items and answers 2. The scan relies on the items
        // being in order already.
        while (index < list->count() && QString::compare(list->item(index)->text(), q, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    const QSignalBlocker quiet(list);
    auto* item = new QListWidgetItem(q);
    // A data word of 0 is stored from the start, so GetItemData has a defined answer before
    // SetItemData is called.
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
    list->insertItem(index, item);
    return index;
}

// Inserts at exactly the given row and does not consult LBS_SORT. An index equal to the count
// appends, as does a negative one; a larger one fails.
int CListBox::InsertString(int index, LPCTSTR text)
{
    QListWidget* list = listOf(widget());
    if (!list || index > list->count())
        return LB_ERR;
    if (index < 0)
        index = list->count();
    const QSignalBlocker quiet(list);
    auto* item = new QListWidgetItem(vdui::toQt(text));
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
    list->insertItem(index, item);
    return index;
}

int CListBox::DeleteString(UINT index)
{
    QListWidget* list = listOf(widget());
    // The index is unsigned, so a caller's -1 becomes a huge value and is refused here.
    if (!list || index >= static_cast<UINT>(list->count()))
        return LB_ERR;
    const QSignalBlocker quiet(list);
    // takeItem hands ownership of the item to the caller, so it must be deleted here. Rows after
    // it move up by one.
    delete list->takeItem(static_cast<int>(index));
    return list->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* list = listOf(widget()))
    {
        const QSignalBlocker quiet(list);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    QListWidget* list = listOf(widget());
    return list ? list->count() : LB_ERR;
}

// Reads the selection, not the current row: a row can be current without being selected, and then
// the answer is LB_ERR.
int CListBox::GetCurSel() const
{
    QListWidget* list = listOf(widget());
    if (!list)
        return LB_ERR;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.first());
}

// An index outside the list, such as -1, clears the selection and answers LB_ERR, so that result
// does not mean nothing was changed.
int CListBox::SetCurSel(int index)
{
    QListWidget* list = listOf(widget());
    if (!list)
        return LB_ERR;
    const QSignalBlocker quiet(list);
    list->clearSelection();
    if (index < 0 || index >= list->count())
    {
        list->setCurrentRow(-1);
        return LB_ERR;
    }
    list->setCurrentRow(index);
    // Whether setCurrentRow also selects the row depends on the selection mode, so the item is
    // selected explicitly.
    list->item(index)->setSelected(true);
    return index;
}

// A bad index gives an empty string, which the caller cannot tell from an item with empty text.
void CListBox::GetText(int index, CString& text) const
{
    QListWidget* list = listOf(widget());
    text = (list && index >= 0 && index < list->count()) ? vdui::fromQt(list->item(index)->text()) : CString();
}

int CListBox::GetTextLen(int index) const
{
    QListWidget* list = listOf(widget());
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    // Counts wchar_t units without a terminator. Where wchar_t has 32 bits, a character that
    // QString stores as a surrogate pair counts once.
    return static_cast<int>(list->item(index)->text().toStdWString().size());
}

int CListBox::FindString(int startAfter, LPCTSTR text) const
{
    return findListItem(listOf(widget()), startAfter, vdui::toQt(text), false);
}

int CListBox::FindStringExact(int startAfter, LPCTSTR text) const
{
    return findListItem(listOf(widget()), startAfter, vdui::toQt(text), true);
}

int CListBox::SelectString(int startAfter, LPCTSTR text)
{
    const int index = FindString(startAfter, text);
    // Without a match SetCurSel is not called, because it would clear the existing selection.
    if (index != LB_ERR)
        SetCurSel(index);
    return index;
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    QListWidget* list = listOf(widget());
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    list->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const
{
    QListWidget* list = listOf(widget());
    if (!list || index < 0 || index >= list->count())
        return static_cast<DWORD_PTR>(LB_ERR);
    return static_cast<DWORD_PTR>(list->item(index)->data(Qt::UserRole).toULongLong());
}

int CListBox::GetSel(int index) const
{
    QListWidget* list = listOf(widget());
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    return list->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select)
{
    QListWidget* list = listOf(widget());
    // Only the upper bound is checked here, since negative indices have a meaning of their own
    // below.
    if (!list || index >= list->count())
        return LB_ERR;
    const QSignalBlocker quiet(list);
    if (index < 0)
    {
        // -1: every item.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(select != FALSE);
        return 0;
    }
    list->item(index)->setSelected(select != FALSE);
    return 0;
}

int CListBox::GetSelCount() const
{
    QListWidget* list = listOf(widget());
    return list ? static_cast<int>(list->selectedItems().size()) : LB_ERR;
}

// Fills the caller's array in ascending row order and stops at maxItems, which must not exceed the
// array's size. With rows 1, 4 and 6 selected and maxItems 2 it stores 1 and 4 and answers 2.
int CListBox::GetSelItems(int maxItems, LPINT items) const
{
    QListWidget* list = listOf(widget());
    if (!list || !items)
        return LB_ERR;
    int count = 0;
    for (int i = 0; i < list->count() && count < maxItems; ++i)
        if (list->item(i)->isSelected())
            items[count++] = i;
    return count;
}

int CListBox::GetTopIndex() const
{
    QListWidget* list = listOf(widget());
    if (!list)
        return LB_ERR;
    // The top row is the one under a point just inside the viewport's corner. With no item there,
    // as in an empty list, the answer is 0.
    QListWidgetItem* top = list->itemAt(1, 1);
    return top ? list->row(top) : 0;
}

int CListBox::SetTopIndex(int index)
{
    QListWidget* list = listOf(widget());
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    // The view cannot scroll past its end, so for one of the last rows GetTopIndex may afterwards
    // answer a smaller index.
    list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}
