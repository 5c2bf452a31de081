/*
 * Implements a list control with the Windows list-view interface on top of a QTreeWidget whose
 * top-level items are the rows. What a row needs beyond its text (data word, image index, last
 * reported selection and check) sits in item data of column 0, so it travels with the row through
 * inserts, deletes and sorts. CreateWidget builds the view and connects its signals to helpers
 * that turn them into list notifications for the owning window. Many methods block the view's
 * signals so that their changes go unreported, while SetItemState and SetCheck leave the selection
 * and check signals open so that theirs are reported. Rectangles and hit-test points are in the
 * list's client coordinates, which differ from Qt's viewport coordinates by the viewport's
 * position.
 */
#include "ui/CListCtrl.h"

#include "ui/CHeaderCtrl.h"
#include "ui/CImageList.h"
#include "ui/UiImages.h"
#include "ui/UiOwnerDraw.h"
#include "ui/UiWidget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace
{
// Roles of column 0: the data word, the image, the selection and check state last reported.
constexpr int kListDataRole = Qt::UserRole;
// An index into the image list, or -1 for none; applyImage turns it into the icon, so it outlives
// a change of image list.
constexpr int kListImageRole = Qt::UserRole + 1;
// itemSelectionChanged does not say which rows changed; reportSelection finds them by comparing
// against this role.
constexpr int kListSelectedRole = Qt::UserRole + 2;
// itemChanged fires for text and other data as well; reportChecks uses this role to pick out real
// check changes.
constexpr int kListCheckedRole = Qt::UserRole + 3;

// Gives the owning window the mouse before the tree sees it, and adds the right-click
// notification, for which CreateWidget connects no signal.
class UiListViewWidget : public VdWidget<QTreeWidget>
{
public:
    using VdWidget<QTreeWidget>::VdWidget;

protected:
    // Mouse events over the items come to the viewport; the window hears them in its own
    // client coordinates, and its default processing hands them to the view.
    bool viewportEvent(QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Other events, and every event while no window is attached, go straight to the tree.
        if (!m_wnd || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
                       type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove))
            return QTreeWidget::viewportEvent(event);
        auto* mouse = static_cast<QMouseEvent*>(event);
        // With the viewport at (0, 24) below the heading, a press at viewport point (5, 3) reaches
        // the window as (5, 27).
        QMouseEvent mapped(type, mouse->position() + QPointF(viewport()->pos()), mouse->scenePosition(),
                           mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
        // The callback ignores the event it is given and passes on the original one, because the
        // tree works in viewport coordinates and would pick a wrong row from the mapped position.
        const bool handled =
            VdWindowAccess::event(m_wnd, this, &mapped, [this, event](QEvent*) { return QTreeWidget::viewportEvent(event); });
        // Qt looks at the original event to decide on propagation, so the answer given on the
        // mapped copy has to be carried back.
        event->setAccepted(mapped.isAccepted());
        return handled;
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // The tree handles the press first, so its selection and current row are already up to
        // date when the owner receives NM_RCLICK.
        QTreeWidget::mousePressEvent(event);
        if (event->button() != Qt::RightButton)
            return;
        CWnd* wnd = vdui::windowOf(this);
        if (!wnd)
            return;
        const QPoint p = viewport()->mapFrom(this, event->position().toPoint());
        QTreeWidgetItem* item = itemAt(p);
        NMITEMACTIVATE info{};
        // A press that hits no row is still reported, with -1 for both the item and the column.
        info.iItem = item ? indexOfTopLevelItem(item) : -1;
        info.iSubItem = item ? columnAt(p.x()) : -1;
        info.ptAction = POINT{p.x(), p.y()};
        VdWindowAccess::notify(wnd, &info.hdr, NM_RCLICK);
    }
};

// The heading row of a list: a header window of its own, whose object goes with the widget.
class UiListHeaderWnd : public CHeaderCtrl
{
protected:
    // The object frees itself, so it must come from new, as it does in CreateWidget, and nothing
    // may use it after this call.
    void PostNcDestroy() override { delete this; }
};

// Gives null both for a missing widget and for one that is not a QTreeWidget, so callers need a
// single check.
QTreeWidget* listViewOf(QWidget* widget)
{
    return qobject_cast<QTreeWidget*>(widget);
}

// Paints an owner-drawn report row: every cell asks the owner for the whole row (in the list's
// client coordinates) and keeps what falls inside the cell.
class UiListRowDelegate : public QStyledItemDelegate
{
public:
    // The view is also the Qt parent, so the delegate is destroyed with it and m_view needs no
    // separate lifetime handling.
    explicit UiListRowDelegate(QTreeWidget* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The unchecked cast relies on the view belonging to a CListCtrl, which holds because
        // CreateWidget is where the delegate is installed.
        auto* wnd = static_cast<CListCtrl*>(vdui::windowOf(m_view));
        if (!wnd)
        {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const int row = index.row();
        RECT bounds{};
        // LVIR_BOUNDS on column 0 yields the whole row, so each cell passes the owner the same
        // rectangle.
        if (!wnd->GetItemRect(row, &bounds, LVIR_BOUNDS))
            return;
        UINT state = 0;
        if (option.state & QStyle::State_Selected)
            state |= ODS_SELECTED;
        // Focus is taken from the current row rather than from the cell's own state, so all cells
        // of a row are drawn with the same flags.
        if (m_view->currentIndex().isValid() && m_view->currentIndex().row() == row)
            state |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled))
            state |= ODS_DISABLED;
        // The view uses the same painter for the cells that follow; the clip and the offset must
        // not leak into them.
        painter->save();
        // The clip must be set before the translation, since option.rect is in viewport
        // coordinates.
        painter->setClipRect(option.rect, Qt::IntersectClip);
        // Moves the origin from the viewport to the client area: with the viewport at y 24, a row
        // whose client top is 44 is painted at viewport y 20.
        painter->translate(-QPointF(m_view->viewport()->pos()));
        const QRect rect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
        vdui::ownerDrawItem(wnd, ODT_LISTVIEW, row, state, painter, rect, static_cast<ULONG_PTR>(wnd->GetItemData(row)));
        painter->restore();
    }

private:
    QTreeWidget* m_view;
};

// The common bounds check for item indexes. A non-null result also proves that the view exists;
// the tree still owns the item.
QTreeWidgetItem* rowOf(QWidget* widget, int item)
{
    QTreeWidget* view = listViewOf(widget);
    return (view && item >= 0 && item < view->topLevelItemCount()) ? view->topLevelItem(item) : nullptr;
}

// The states hold just the selection bit: a row gaining selection goes out as 0 to LVIS_SELECTED.
// The data word is sent along so that the owner can identify the row without a lookup.
void notifyItemChanged(CWnd* wnd, int item, UINT oldState, UINT newState, LPARAM data)
{
    NMLISTVIEW info{};
    info.iItem = item;
    info.iSubItem = 0;
    info.uOldState = oldState;
    info.uNewState = newState;
    info.uChanged = LVIF_STATE;
    info.lParam = data;
    VdWindowAccess::notify(wnd, &info.hdr, LVN_ITEMCHANGED);
}

// Reports every item whose selection differs from the last report: lost selections first.
void reportSelection(QTreeWidget* view)
{
    CWnd* wnd = vdui::windowOf(view);
    // Pass 0 takes rows that are now unselected, pass 1 those now selected. If the selection moves
    // from row 5 to row 2, row 5 is reported first although it comes later in the list.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < view->topLevelItemCount(); ++i)
        {
            QTreeWidgetItem* row = view->topLevelItem(i);
            const bool was = row->data(0, kListSelectedRole).toBool();
            const bool is = row->isSelected();
            if (was == is || is != (pass == 1))
                continue;
            // Storing the role would raise itemChanged. The blocker lasts to the end of this
            // iteration, so it also covers the notification: a selection change made by the
            // handler starts no nested report.
            const QSignalBlocker quiet(view);
            // Stored before the owner is told, so the row already counts as reported while the
            // handler runs.
            row->setData(0, kListSelectedRole, is);
            if (wnd)
                notifyItemChanged(wnd, i, was ? LVIS_SELECTED : 0, is ? LVIS_SELECTED : 0,
                                  static_cast<LPARAM>(row->data(0, kListDataRole).toULongLong()));
        }
}

// Runs on every itemChanged, whatever data changed, and stays silent unless the check state
// differs from the one last reported.
void reportChecks(QTreeWidget* view, QTreeWidgetItem* row)
{
    CWnd* wnd = vdui::windowOf(view);
    if (!wnd || !(static_cast<CListCtrl*>(wnd)->GetExtendedStyle() & LVS_EX_CHECKBOXES))
        return;
    const bool was = row->data(0, kListCheckedRole).toBool();
    const bool is = row->checkState(0) == Qt::Checked;
    if (was == is)
        return;
    {
        // The inner scope ends the blocker before the notification, so check changes the handler
        // makes are reported in their turn.
        const QSignalBlocker quiet(view);
        row->setData(0, kListCheckedRole, is);
    }
    NMLISTVIEW info{};
    info.iItem = view->indexOfTopLevelItem(row);
    // State image 1 is an empty box and 2 a ticked one, held from bit 12 up: ticking a row goes
    // out as 0x1000 to 0x2000.
    info.uOldState = INDEXTOSTATEIMAGEMASK(was ? 2 : 1);
    info.uNewState = INDEXTOSTATEIMAGEMASK(is ? 2 : 1);
    info.uChanged = LVIF_STATE;
    info.lParam = static_cast<LPARAM>(row->data(0, kListDataRole).toULongLong());
    VdWindowAccess::notify(wnd, &info.hdr, LVN_ITEMCHANGED);
}

void notifyClick(QTreeWidget* view, QTreeWidgetItem* row, int column, UINT code)
{
    CWnd* wnd = vdui::windowOf(view);
    if (!wnd)
        return;
    NMITEMACTIVATE info{};
    info.iItem = row ? view->indexOfTopLevelItem(row) : -1;
    info.iSubItem = column;
    VdWindowAccess::notify(wnd, &info.hdr, code);
}

// The low two bits of a column format hold the justification; masking them lets formats with
// further flags set still match. Anything but right or center becomes left.
Qt::Alignment alignmentOf(int format)
{
    return ((format & 3) == LVCFMT_RIGHT    ? Qt::AlignRight
            : (format & 3) == LVCFMT_CENTER ? Qt::AlignHCenter
                                            : Qt::AlignLeft) |
           Qt::AlignVCenter;
}

// Reorders the rows of a list by a caller's comparison of two row indexes (negative: the first
// goes before). A bottom-up merge sort over the indexes that stays inside the list whatever the
// comparison answers (a caller's comparison need not be a consistent order); rows the comparison
// finds equal keep their order; selection and the focused row go with their rows.
template <class Compare>
BOOL sortRows(QTreeWidget* view, Compare compare)
{
    // The sort works on row indexes alone. No row moves until the order is final, because the
    // comparison looks rows up by their original index.
    const size_t count = static_cast<size_t>(view->topLevelItemCount());
    std::vector<int> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = static_cast<int>(i);
    std::vector<int> merged(count);
    for (size_t width = 1; width < count; width *= 2)
    {
        // Each pass merges neighbouring sorted runs of the given width into runs twice as long.
        // Five rows take three passes, with widths 1, 2 and 4.
        for (size_t low = 0; low < count; low += 2 * width)
        {
            // The limits are cut to the row count. With 5 rows, width 2 and low 4, mid and high
            // are both 5, so the right run is empty and row 4 is simply copied.
            const size_t mid = std::min(low + width, count), high = std::min(low + 2 * width, count);
            size_t i = low, j = mid, k = low;
            // Only a positive answer takes from the right run; taking it on zero as well would
            // reverse equal rows. Both bounds are tested before the comparison, so it never
            // receives an index outside the list.
            while (i < mid && j < high)
                merged[k++] = compare(order[i], order[j]) > 0 ? order[j++] : order[i++];
            while (i < mid)
                merged[k++] = order[i++];
            while (j < high)
                merged[k++] = order[j++];
        }
        order.swap(merged);
    }
    // Taking rows out and putting them back would otherwise look like a series of selection
    // changes to the owner.
    const QSignalBlocker quiet(view);
    // Remembered by pointer because removing rows makes the view move its current item.
    QTreeWidgetItem* current = view->currentItem();
    std::vector<std::pair<QTreeWidgetItem*, bool>> rows;
    rows.reserve(count);
    // Pointers and selection are collected while the rows are still in place; removal shifts the
    // indexes and drops the selection.
    for (const int i : order)
        rows.emplace_back(view->topLevelItem(i), view->topLevelItem(i)->isSelected());
    // takeTopLevelItem hands ownership to this function until addTopLevelItem gives it back, so
    // nothing between the two loops may return early.
    while (view->topLevelItemCount() > 0)
        view->takeTopLevelItem(0);
    for (const auto& [row, selected] : rows)
    {
        view->addTopLevelItem(row);
        // The last reported selection is stored in the row itself, so after this restore a later
        // report finds no difference.
        row->setSelected(selected);
    }
    // NoUpdate moves the focus without disturbing the selection just restored.
    if (current)
        view->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    return TRUE;
}
} // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"SysListView32", nullptr, style, rect, parent, id);
}

// Brings the view in line after a style change; LVS_SINGLESEL is the one bit acted on here.
void CListCtrl::OnStyleModified(DWORD before)
{
    const DWORD style = GetStyle();
    if (((before ^ style) & LVS_SINGLESEL) == 0)
        return;
    QTreeWidget* view = listViewOf(widget());
    if (!view)
        return;
    if (style & LVS_SINGLESEL)
    {
        // The survivor is the focused row if it is selected, otherwise the first selected one.
        // With rows 1, 3 and 5 selected and the focus on 3, rows 1 and 5 are deselected.
        int keep = GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED);
        if (keep < 0)
            keep = GetNextItem(-1, LVNI_SELECTED);
        // The search resumes after index i, so deselecting row i does not upset the walk. Each
        // loss is reported through the selection signal.
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
            if (i != keep)
                SetItemState(i, 0, LVIS_SELECTED);
        // The mode governs later selecting and does not trim what is already selected, so the
        // surplus rows have to go first.
        view->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    else
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Builds the view for the given style. The heading is installed before anything is set on
// header(), since setHeader replaces the header and earlier settings would be lost with the old
// one.
QWidget* CListCtrl::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    auto* view = new UiListViewWidget(parent);
    auto* heading = new VdWidget<QHeaderView>(Qt::Horizontal, view);
    view->setHeader(heading);
    // Attaching a window object to the heading is what lets GetHeaderCtrl find it later through
    // vdui::windowOf.
    VdWindowAccess::attachOwned(new UiListHeaderWnd, heading, WS_CHILD | WS_VISIBLE);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setItemsExpandable(false);
    // A new QTreeWidget starts with one column; without this, the first InsertColumn would leave
    // an extra one behind.
    view->setColumnCount(0);
    // The heading shows only in report mode, and there only if LVS_NOCOLUMNHEADER is not set.
    view->setHeaderHidden((style & LVS_NOCOLUMNHEADER) || (style & LVS_TYPEMASK) != LVS_REPORT);
    view->header()->setSectionsMovable(false);
    view->header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
    view->header()->setStretchLastSection(false);
    view->header()->setMinimumSectionSize(0); // a column may be as narrow as its owner makes it
    view->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                   : QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    if ((style & LVS_OWNERDRAWFIXED) && (style & LVS_TYPEMASK) == LVS_REPORT)
        view->setItemDelegate(new UiListRowDelegate(view));
    // The view is also the context object of these connections, so they end with it and the
    // captured pointer cannot outlive its target.
    QObject::connect(view, &QTreeWidget::itemSelectionChanged, view, [view] { reportSelection(view); });
    QObject::connect(view, &QTreeWidget::itemChanged, view, [view](QTreeWidgetItem* row, int) { reportChecks(view, row); });
    QObject::connect(view, &QTreeWidget::itemClicked, view,
                     [view](QTreeWidgetItem* row, int column) { notifyClick(view, row, column, NM_CLICK); });
    QObject::connect(view, &QTreeWidget::itemDoubleClicked, view,
                     [view](QTreeWidgetItem* row, int column) { notifyClick(view, row, column, NM_DBLCLK); });
    QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [view](int column) {
        CWnd* wnd = vdui::windowOf(view);
        if (!wnd)
            return;
        NMLISTVIEW info{};
        // A heading click concerns no row, hence -1; the column goes in iSubItem.
        info.iItem = -1;
        info.iSubItem = column;
        VdWindowAccess::notify(wnd, &info.hdr, LVN_COLUMNCLICK);
    });
    return view;
}

// Returns the index really used, or -1 on failure. The last parameter is ignored.
int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int)
{
    QTreeWidget* view = listViewOf(widget());
    if (!view || column < 0)
        return -1;
    const int count = view->columnCount();
    // An index past the end appends: asking for column 9 in a list of 3 gives column 3.
    column = std::min(column, count);
    // Qt adds the column at the right end, so the contents have to be shifted by hand to open a
    // gap at the wanted place.
    view->setColumnCount(count + 1);
    // Texts right of the new column move one column on.
    QTreeWidgetItem* header = view->headerItem();
    // Runs from right to left so that each source is read before it is overwritten. Inserting at 1
    // among 3 columns copies 2 to 3, then 1 to 2. Image, data word and check state belong to
    // column 0 and do not move.
    for (int c = count; c > column; --c)
    {
        header->setText(c, header->text(c - 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c - 1)));
        view->setColumnWidth(c, view->columnWidth(c - 1));
        for (int i = 0; i < view->topLevelItemCount(); ++i)
        {
            QTreeWidgetItem* row = view->topLevelItem(i);
            row->setText(c, row->text(c - 1));
            row->setTextAlignment(c, Qt::Alignment(row->textAlignment(c - 1)));
        }
    }
    header->setText(column, vdui::toQt(heading));
    header->setTextAlignment(column, alignmentOf(format));
    for (int i = 0; i < view->topLevelItemCount(); ++i)
    {
        // The shift leaves the old text in the gap, so it must be cleared.
        view->topLevelItem(i)->setText(column, QString());
        view->topLevelItem(i)->setTextAlignment(column, alignmentOf(format));
    }
    // A negative width means none was given and becomes 100.
    view->setColumnWidth(column, width >= 0 ? width : 100);
    return column;
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* info)
{
    if (!info)
        return -1;
    // A field counts only if its mask bit is set, since the caller may leave the others unfilled.
    // The fallbacks are left alignment and -1, which the other overload turns into 100.
    return InsertColumn(column, (info->mask & LVCF_TEXT) ? info->pszText : nullptr,
                        (info->mask & LVCF_FMT) ? info->fmt : LVCFMT_LEFT, (info->mask & LVCF_WIDTH) ? info->cx : -1);
}

BOOL CListCtrl::DeleteColumn(int column)
{
    QTreeWidget* view = listViewOf(widget());
    if (!view || column < 0 || column >= view->columnCount())
        return FALSE;
    const int count = view->columnCount();
    QTreeWidgetItem* header = view->headerItem();
    // The mirror of the shift in InsertColumn, from left to right: deleting column 1 of 4 copies 2
    // to 1 and 3 to 2, and the now redundant last column is dropped.
    for (int c = column; c + 1 < count; ++c)
    {
        header->setText(c, header->text(c + 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c + 1)));
        view->setColumnWidth(c, view->columnWidth(c + 1));
        for (int i = 0; i < view->topLevelItemCount(); ++i)
        {
            QTreeWidgetItem* row = view->topLevelItem(i);
            row->setText(c, row->text(c + 1));
            row->setTextAlignment(c, Qt::Alignment(row->textAlignment(c + 1)));
        }
    }
    view->setColumnCount(count - 1);
    return TRUE;
}

int CListCtrl::GetColumnCount() const
{
    QTreeWidget* view = listViewOf(widget());
    return view ? view->columnCount() : 0;
}

int CListCtrl::GetColumnWidth(int column) const
{
    QTreeWidget* view = listViewOf(widget());
    return (view && column >= 0 && column < view->columnCount()) ? view->columnWidth(column) : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    QTreeWidget* view = listViewOf(widget());
    if (!view || column < 0 || column >= view->columnCount())
        return FALSE;
    // A negative width is taken as 0.
    view->setColumnWidth(column, std::max(width, 0));
    return TRUE;
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const
{
    QTreeWidget* view = listViewOf(widget());
    if (!view || !info || column < 0 || column >= view->columnCount())
        return FALSE;
    if (info->mask & LVCF_WIDTH)
        info->cx = view->columnWidth(column);
    if (info->mask & LVCF_FMT)
    {
        // The heading item keeps the alignment InsertColumn gave it, so the format is worked back
        // from there and holds nothing but the justification.
        const int align = view->headerItem()->textAlignment(column);
        info->fmt = (align & Qt::AlignRight) ? LVCFMT_RIGHT : (align & Qt::AlignHCenter) ? LVCFMT_CENTER : LVCFMT_LEFT;
    }
    if ((info->mask & LVCF_TEXT) && info->pszText && info->cchTextMax > 0)
    {
        const std::wstring text = view->headerItem()->text(column).toStdWString();
        // cchTextMax counts the terminator: with room for 4, "Price" comes back as "Pri" and a
        // null.
        const size_t n = std::min(text.size(), static_cast<size_t>(info->cchTextMax - 1));
        std::copy_n(text.c_str(), n, info->pszText);
        info->pszText[n] = L'\0';
    }
    if (info->mask & LVCF_SUBITEM)
        info->iSubItem = column;
    return TRUE;
}

int CListCtrl::InsertItem(int item, LPCTSTR text)
{
    return InsertItem(item, text, -1);
}

int CListCtrl::InsertItem(int item, LPCTSTR text, int image)
{
    LVITEM info{};
    // A negative image leaves LVIF_IMAGE clear, and the insert then stores -1 for no image.
    info.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
    info.iItem = item;
    // LVITEM has a non-const text pointer because it also serves for reading back; the insert only
    // reads through it.
    info.pszText = const_cast<LPWSTR>(text);
    info.iImage = image;
    return InsertItem(&info);
}

// Returns the row's real index, which differs from the requested one when the list sorts itself or
// the request lies past the end.
int CListCtrl::InsertItem(const LVITEM* info)
{
    QTreeWidget* view = listViewOf(widget());
    if (!view || !info || info->iItem < 0)
        return -1;
    // A list without columns gets one, so that the row has a place for its text.
    if (view->columnCount() == 0)
        view->setColumnCount(1);
    int index = std::min(info->iItem, view->topLevelItemCount());
    const QString text = (info->mask & LVIF_TEXT) ? vdui::toQt(info->pszText) : QString();
    const DWORD style = GetStyle();
    // A sort style overrides the caller's index.
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING))
    {
        const bool ascending = style & LVS_SORTASCENDING;
        index = 0;
        while (index < view->topLevelItemCount())
        {
            // Stops at the first row that belongs after the new text, so equal texts keep
            // insertion order. Ascending, "Banana" put into Apple, banana, Cherry passes the equal
            // "banana" and lands at index 2.
            const int order = QString::compare(view->topLevelItem(index)->text(0), text, Qt::CaseInsensitive);
            if (ascending ? order > 0 : order < 0)
                break;
            ++index;
        }
    }
    auto* row = new QTreeWidgetItem;
    row->setText(0, text);
    // Alignment is held per item, so a new row has to copy it from the heading.
    for (int c = 0; c < view->columnCount(); ++c)
        row->setTextAlignment(c, Qt::Alignment(view->headerItem()->textAlignment(c)));
    row->setData(0, kListDataRole, QVariant::fromValue<qulonglong>((info->mask & LVIF_PARAM) ? static_cast<qulonglong>(info->lParam) : 0));
    row->setData(0, kListImageRole, (info->mask & LVIF_IMAGE) ? info->iImage : -1);
    // The row starts as reported unselected and unchecked, so the first selection or tick counts
    // as a change.
    row->setData(0, kListSelectedRole, false);
    row->setData(0, kListCheckedRole, false);
    {
        const QSignalBlocker quiet(view);
        // Qt draws a box only for an item that has a check state, so an explicit unchecked state
        // is needed.
        if (m_listExStyle & LVS_EX_CHECKBOXES)
            row->setCheckState(0, Qt::Unchecked);
        view->insertTopLevelItem(index, row);
    }
    // Works by index, so the row must already be in the tree.
    applyImage(index);
    // Runs after the blocker's scope has ended, so an initial selection is reported to the owner
    // like any other.
    if ((info->mask & LVIF_STATE) && (info->stateMask & LVIS_SELECTED) && (info->state & LVIS_SELECTED))
        SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
    return index;
}

void CListCtrl::applyImage(int item)
{
    QTreeWidgetItem* row = rowOf(widget(), item);
    if (!row)
        return;
    const int image = row->data(0, kListImageRole).toInt();
    // The small list wins whenever it is set; the normal one is used only in its absence.
    CImageList* images = m_smallImages ? m_smallImages : m_normalImages;
    const QSignalBlocker quiet(listViewOf(widget()));
    // An index of -1 or one outside the list clears the icon. The pixmap is a copy, so later
    // changes to the image list show only once this runs again.
    if (images && images->data() && image >= 0 && image < images->GetImageCount())
        row->setIcon(0, QIcon(QPixmap::fromImage(images->data()->images[static_cast<size_t>(image)])));
    else
        row->setIcon(0, QIcon());
}

BOOL CListCtrl::DeleteItem(int item)
{
    QTreeWidget* view = listViewOf(widget());
    QTreeWidgetItem* row = rowOf(widget(), item);
    if (!row)
        return FALSE;
    // Removing a selected row would otherwise raise the selection signal.
    const QSignalBlocker quiet(view);
    // Taking the item out passes its ownership here, so it has to be deleted.
    delete view->takeTopLevelItem(item);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    QTreeWidget* view = listViewOf(widget());
    if (!view)
        return FALSE;
    const QSignalBlocker quiet(view);
    view->clear();
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    QTreeWidget* view = listViewOf(widget());
    return view ? view->topLevelItemCount() : 0;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text)
{
    QTreeWidget* view = listViewOf(widget());
    QTreeWidgetItem* row = rowOf(widget(), item);
    // Column 0 is accepted even while the list has no columns.
    if (!row || subItem < 0 || subItem >= std::max(view->columnCount(), 1))
        return FALSE;
    const QSignalBlocker quiet(view);
    row->setText(subItem, vdui::toQt(text));
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    QTreeWidgetItem* row = rowOf(widget(), item);
    return (row && subItem >= 0) ? vdui::fromQt(row->text(subItem)) : CString();
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    QTreeWidgetItem* row = rowOf(widget(), item);
    if (!row)
        return FALSE;
    const QSignalBlocker quiet(listViewOf(widget()));
    row->setData(0, kListDataRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    QTreeWidgetItem* row = rowOf(widget(), item);
    // 0 stands both for a missing row and for a data word that was never set.
    return row ? static_cast<DWORD_PTR>(row->data(0, kListDataRole).toULongLong()) : 0;
}

BOOL CListCtrl::SetItem(const LVITEM* info)
{
    if (!info || !rowOf(widget(), info->iItem))
        return FALSE;
    // Text comes first because it is the one part whose failure is passed on; a bad column then
    // leaves the data word, image and state untouched.
    if ((info->mask & LVIF_TEXT) && !SetItemText(info->iItem, info->iSubItem, info->pszText))
        return FALSE;
    if (info->mask & LVIF_PARAM)
        SetItemData(info->iItem, static_cast<DWORD_PTR>(info->lParam));
    if (info->mask & LVIF_IMAGE)
    {
        const QSignalBlocker quiet(listViewOf(widget()));
        rowOf(widget(), info->iItem)->setData(0, kListImageRole, info->iImage);
        applyImage(info->iItem);
    }
    if (info->mask & LVIF_STATE)
        SetItemState(info->iItem, info->state, info->stateMask);
    return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* info) const
{
    QTreeWidgetItem* row = info ? rowOf(widget(), info->iItem) : nullptr;
    if (!row)
        return FALSE;
    if ((info->mask & LVIF_TEXT) && info->pszText && info->cchTextMax > 0)
    {
        const std::wstring text = row->text(info->iSubItem).toStdWString();
        const size_t n = std::min(text.size(), static_cast<size_t>(info->cchTextMax - 1));
        std::copy_n(text.c_str(), n, info->pszText);
        info->pszText[n] = L'\0';
    }
    if (info->mask & LVIF_PARAM)
        info->lParam = static_cast<LPARAM>(row->data(0, kListDataRole).toULongLong());
    if (info->mask & LVIF_IMAGE)
        info->iImage = row->data(0, kListImageRole).toInt();
    if (info->mask & LVIF_STATE)
        info->state = GetItemState(info->iItem, info->stateMask);
    return TRUE;
}

// Focus is moved silently, while selection and check changes are reported through the view's
// signals.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    QTreeWidget* view = listViewOf(widget());
    if (!view)
        return FALSE;
    // -1: every item.
    const int first = item < 0 ? 0 : item;
    // On an empty list, -1 gives the range 0 to -1: the loop does not run and the call succeeds.
    const int last = item < 0 ? view->topLevelItemCount() - 1 : item;
    if (item >= view->topLevelItemCount())
        return FALSE;
    for (int i = first; i <= last; ++i)
    {
        QTreeWidgetItem* row = view->topLevelItem(i);
        if (mask & LVIS_FOCUSED)
        {
            const QSignalBlocker quiet(view);
            // Without NoUpdate, making a row current would also select it.
            if (state & LVIS_FOCUSED)
                view->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
        }
        if (mask & LVIS_SELECTED)
        {
            // Reported through the selection signal. A single-selection list keeps one selected
            // row: selecting another deselects the rest first, as a click does.
            const bool select = (state & LVIS_SELECTED) != 0;
            if (select && (GetStyle() & LVS_SINGLESEL))
                for (QTreeWidgetItem* other : view->selectedItems())
                    if (other != row)
                        other->setSelected(false);
            row->setSelected(select);
        }
        // The state image index sits from bit 12 up: 0x2000 gives 2, ticked, and 0x1000 gives 1,
        // unticked. SetCheck ignores the call if the list has no check boxes.
        if (mask & LVIS_STATEIMAGEMASK)
            SetCheck(i, ((state & LVIS_STATEIMAGEMASK) >> 12) == 2);
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    QTreeWidget* view = listViewOf(widget());
    QTreeWidgetItem* row = rowOf(widget(), item);
    if (!row)
        return 0;
    UINT state = 0;
    if (row->isSelected())
        state |= LVIS_SELECTED;
    if (view->currentItem() == row)
        state |= LVIS_FOCUSED;
    // The check bits appear only in a list with check boxes; elsewhere the state image stays 0.
    if (m_listExStyle & LVS_EX_CHECKBOXES)
        state |= INDEXTOSTATEIMAGEMASK(row->checkState(0) == Qt::Checked ? 2 : 1);
    return state & mask;
}

int CListCtrl::GetNextItem(int start, int flags) const
{
    QTreeWidget* view = listViewOf(widget());
    if (!view)
        return -1;
    // The search starts after the given row, so -1 starts at the top. A row must meet both
    // conditions when both flags are set, and with neither flag the next row is returned.
    for (int i = std::max(start + 1, 0); i < view->topLevelItemCount(); ++i)
    {
        QTreeWidgetItem* row = view->topLevelItem(i);
        if ((flags & LVNI_SELECTED) && !row->isSelected())
            continue;
        if ((flags & LVNI_FOCUSED) && view->currentItem() != row)
            continue;
        return i;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    QTreeWidget* view = listViewOf(widget());
    return view ? static_cast<UINT>(view->selectedItems().size()) : 0;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // A position is the item index plus one; null ends the walk.
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // The shift by one keeps row 0 apart from the null that ends the walk.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

// The position must not be null on entry. With rows 0 and 3 selected, position 1 returns 0 and
// becomes 4; the next call returns 3 and sets null.
int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    const int item = static_cast<int>(reinterpret_cast<INT_PTR>(position)) - 1;
    // The next row is looked up before returning, so the caller may deselect the returned one.
    // Deleting rows during the walk shifts the indexes that the position stands for.
    const int next = GetNextItem(item, LVNI_SELECTED);
    position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return item;
}

BOOL CListCtrl::SetCheck(int item, BOOL check)
{
    QTreeWidgetItem* row = rowOf(widget(), item);
    // Setting a check state would make a box appear, so a list without the check box style
    // refuses.
    if (!row || !(m_listExStyle & LVS_EX_CHECKBOXES))
        return FALSE;
    row->setCheckState(0, check ? Qt::Checked : Qt::Unchecked); // reported through itemChanged
    return TRUE;
}

BOOL CListCtrl::GetCheck(int item) const
{
    QTreeWidgetItem* row = rowOf(widget(), item);
    return (row && (m_listExStyle & LVS_EX_CHECKBOXES) && row->checkState(0) == Qt::Checked) ? TRUE : FALSE;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL)
{
    QTreeWidgetItem* row = rowOf(widget(), item);
    if (!row)
        return FALSE;
    listViewOf(widget())->scrollToItem(row);
    return TRUE;
}

int CListCtrl::GetTopIndex() const
{
    QTreeWidget* view = listViewOf(widget());
    if (!view)
        return 0;
    // Probes a point just inside the viewport's top left corner, so a partly visible first row
    // counts as the top one. An empty list gives 0.
    QTreeWidgetItem* top = view->itemAt(1, 1);
    return top ? view->indexOfTopLevelItem(top) : 0;
}

// Replaces the whole extended style, so bits missing from the argument are switched off; returns
// the previous value.
DWORD CListCtrl::SetExtendedStyle(DWORD exStyle)
{
    const DWORD old = m_listExStyle;
    m_listExStyle = exStyle;
    if (QTreeWidget* view = listViewOf(widget()))
    {
        const QSignalBlocker quiet(view);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
        {
            QTreeWidgetItem* row = view->topLevelItem(i);
            if (exStyle & LVS_EX_CHECKBOXES)
            {
                // Boxes are set to unticked only when the style is newly switched on, so repeating
                // the call keeps existing ticks. Switching it off removes the check state itself,
                // and with it the box.
                if (!(old & LVS_EX_CHECKBOXES))
                    row->setCheckState(0, Qt::Unchecked);
            }
            else
                row->setData(0, Qt::CheckStateRole, QVariant());
        }
        view->setAllColumnsShowFocus(exStyle & LVS_EX_FULLROWSELECT);
        view->header()->setSectionsMovable((exStyle & LVS_EX_HEADERDRAGDROP) != 0);
    }
    return old;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int which)
{
    // Any code other than small or state selects the normal list. Only the pointer is kept, so the
    // image list must live as long as it is set here.
    CImageList** slot = which == LVSIL_SMALL ? &m_smallImages : which == LVSIL_STATE ? &m_stateImages : &m_normalImages;
    CImageList* old = *slot;
    *slot = images;
    if (QTreeWidget* view = listViewOf(widget()))
    {
        // State images are remembered but do not affect the icon size.
        if (images && which != LVSIL_STATE)
        {
            int cx = 16, cy = 16;
            images->GetIconSize(cx, cy);
            view->setIconSize(QSize(cx, cy));
        }
        // Rows hold copies of their pictures, so each must be rebuilt from the list now in force.
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            applyImage(i);
    }
    return old;
}

CImageList* CListCtrl::GetImageList(int which) const
{
    return which == LVSIL_SMALL ? m_smallImages : which == LVSIL_STATE ? m_stateImages : m_normalImages;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
{
    QTreeWidget* view = listViewOf(widget());
    if (!view || !compare)
        return FALSE;
    // The comparison is given the items' data words.
    return sortRows(view, [view, compare, data](int a, int b) {
        // a and b are indexes from before the sort; sortRows moves nothing until merging is done,
        // so they still name the right rows.
        return compare(static_cast<LPARAM>(view->topLevelItem(a)->data(0, kListDataRole).toULongLong()),
                       static_cast<LPARAM>(view->topLevelItem(b)->data(0, kListDataRole).toULongLong()),
                       static_cast<LPARAM>(data));
    });
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data)
{
    QTreeWidget* view = listViewOf(widget());
    if (!view || !compare)
        return FALSE;
    // The comparison is given the items' indexes; every item stays in its place until the order
    // is known, so the comparison can read the items by index.
    return sortRows(view, [compare, data](int a, int b) {
        return compare(static_cast<LPARAM>(a), static_cast<LPARAM>(b), static_cast<LPARAM>(data));
    });
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const
{
    CRect cell;
    // Column 0 stands for the row here: LVIR_BOUNDS spans all columns, while the other codes stay
    // within the first cell.
    if (!rect || !GetSubItemRect(item, 0, static_cast<int>(code), cell))
        return FALSE;
    *rect = cell;
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, CRect& rect) const
{
    QTreeWidget* view = listViewOf(widget());
    QTreeWidgetItem* row = rowOf(widget(), item);
    if (!view || !row || subItem < 0 || subItem >= std::max(view->columnCount(), 1))
        return FALSE;
    // Qt gives row and section positions relative to the viewport; adding this offset turns them
    // into client coordinates.
    const QPoint origin = view->viewport()->pos();
    const QRect rowRect = view->visualItemRect(row);
    const int top = origin.y() + rowRect.top();
    const int bottom = top + rowRect.height();
    QHeaderView* header = view->header();
    const int left = origin.x() + header->sectionViewportPosition(subItem);
    const int right = left + header->sectionSize(subItem);
    if (subItem == 0 && code == LVIR_BOUNDS)
    {
        // The row moves left as the list scrolls: scrolled by 30 with columns of 100 and 50, it
        // runs from -30 to 120 relative to the viewport.
        const int start = origin.x() - view->horizontalScrollBar()->value();
        rect = CRect(start, top, start + header->length(), bottom);
        return TRUE;
    }
    if (subItem != 0)
    {
        // Only column 0 carries an image, so elsewhere the icon part is an empty rectangle at the
        // cell's left edge.
        rect = code == LVIR_ICON ? CRect(left, top, left, bottom) : CRect(left, top, right, bottom);
        return TRUE;
    }
    // Column 0 keeps the small image's place at its left.
    int image = 0;
    if (m_smallImages)
    {
        int cy = 16;
        m_smallImages->GetIconSize(image, cy);
    }
    // With a 16 pixel image, a cell from 0 to 100 splits into icon 0 to 16 and label 16 to 100. In
    // a column 10 wide the split stops at 10, leaving an empty label instead of an inverted
    // rectangle.
    const int split = std::min(left + image, right);
    rect = code == LVIR_ICON ? CRect(left, top, split, bottom) : CRect(split, top, right, bottom);
    return TRUE;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO info) const
{
    QTreeWidget* view = listViewOf(widget());
    if (!info)
        return -1;
    // Reset before any test, so every later failure leaves a clear miss in the structure.
    info->iItem = info->iSubItem = -1;
    info->flags = LVHT_NOWHERE;
    if (!view)
        return -1;
    const QPoint p = QPoint(info->pt.x, info->pt.y) - view->viewport()->pos();
    // A point over the heading lies outside the viewport and counts as a miss.
    if (!view->viewport()->rect().contains(p))
        return -1;
    QTreeWidgetItem* row = view->itemAt(p);
    // This is the logical column, so it stays right after the user has dragged columns into
    // another order.
    const int column = view->header()->logicalIndexAt(p.x());
    if (!row || column < 0)
        return -1;
    info->iItem = view->indexOfTopLevelItem(row);
    info->iSubItem = column;
    info->flags = LVHT_ONITEMLABEL;
    return info->iItem;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    QTreeWidget* view = listViewOf(widget());
    return view ? dynamic_cast<CHeaderCtrl*>(vdui::windowOf(view->header())) : nullptr;
}

BOOL CListCtrl::GetHeaderRect(LPRECT rect) const
{
    QTreeWidget* view = listViewOf(widget());
    if (!view || !rect)
        return FALSE;
    // A hidden heading gives an all-zero rectangle and still succeeds. The far edges are computed
    // from width and height because QRect's right() and bottom() lie one pixel inside the
    // exclusive edges a RECT needs.
    const QRect r = view->header()->isHidden() ? QRect() : view->header()->geometry();
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

BOOL CListCtrl::GetColumnOrderArray(LPINT order, int count) const
{
    QTreeWidget* view = listViewOf(widget());
    if (!view || !order)
        return FALSE;
    const int columns = view->columnCount();
    // A negative count asks for every column; a count above the number of columns fails before
    // anything is written.
    if (count < 0)
        count = columns;
    if (count > columns)
        return FALSE;
    for (int i = 0; i < count; ++i)
        order[i] = view->header()->logicalIndex(i);
    return TRUE;
}

BOOL CListCtrl::SetColumnOrderArray(int count, LPINT order)
{
    QTreeWidget* view = listViewOf(widget());
    if (!view || !order || count != view->columnCount())
        return FALSE;
    // The whole array is checked before any column moves, so a bad one changes nothing. With the
    // count equal to the column count, being in range and free of duplicates means each column
    // occurs once.
    std::vector<bool> seen(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i)
    {
        if (order[i] < 0 || order[i] >= count || seen[static_cast<size_t>(order[i])])
            return FALSE;
        seen[static_cast<size_t>(order[i])] = true;
    }
    QHeaderView* header = view->header();
    // Fills positions from the left, and later moves leave the filled ones alone. For the order 2,
    // 1, 0, the first step gives 2, 0, 1 and the second 2, 1, 0.
    for (int i = 0; i < count; ++i)
        header->moveSection(header->visualIndex(order[i]), i);
    return TRUE;
}

BOOL CListCtrl::Scroll(CSize size)
{
    QTreeWidget* view = listViewOf(widget());
    if (!view)
        return FALSE;
    // The scroll bar clamps the value, so scrolling past either end stops there.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + size.cx);
    // The vertical bar counts pixels only in pixel scrolling; otherwise rows.
    if (size.cy != 0)
    {
        QScrollBar* bar = view->verticalScrollBar();
        if (view->verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
            bar->setValue(bar->value() + size.cy);
        else
        {
            // Keeps the divisor at 1 or more when there is no row to measure.
            const int rowHeight = std::max(view->sizeHintForRow(0), 1);
            // Rounds away from zero so that a small distance still scrolls. With rows 20 high, 5
            // pixels give 24 / 20 = 1 row, 40 give 2, and -25 give -44 / 20 = -2.
            bar->setValue(bar->value() + (size.cy + (size.cy > 0 ? rowHeight - 1 : -(rowHeight - 1))) / rowHeight);
        }
    }
    return TRUE;
}
