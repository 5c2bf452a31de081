/*
 * Shows a header control as a QHeaderView over a small model that holds each item's text, format
 * and data word. Dragging dividers is handled here and not by Qt, so that the owner can refuse,
 * adjust or stop a drag through the notifications; width changes go through the sectionResized
 * handler set up in CreateWidget, which asks the owner and then tells it. Reading and changing
 * items works on any header view with a model, while inserting, deleting and Layout need the
 * widget class made here.
 */
#include "ui/CHeaderCtrl.h"

#include "ui/UiWidget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace
{
// Item data per column: the format, the data word.
constexpr int kHeaderFormatRole = Qt::UserRole;
constexpr int kHeaderDataRole = Qt::UserRole + 1;

class UiHeaderWidget;
LRESULT notifyHeader(UiHeaderWidget* header, UINT code, int index, HDITEM* item);

// How far from a divider (pixels, either side) a press still takes it.
constexpr int kDividerGrip = 3;

class UiHeaderWidget : public VdWidget<QHeaderView>
{
public:
    UiHeaderWidget(QWidget* parent) : VdWidget<QHeaderView>(Qt::Horizontal, parent), m_model(0, 0, this)
    {
        setModel(&m_model);
    }
    QStandardItemModel m_model;
    // While set, width changes send no notification. It is raised around inserting, deleting and
    // the undoing of a refused width.
    bool m_quiet = false;

protected:
    // Divider drags are the header's own (the owner hears of each step); presses elsewhere, on
    // the headings, are Qt's.
    void mousePressEvent(QMouseEvent* event) override
    {
        const int item = event->button() == Qt::LeftButton ? dividerAt(event->position().toPoint().x()) : -1;
        if (item < 0)
            return VdWidget<QHeaderView>::mousePressEvent(event);
        event->accept();
        HDITEM record{};
        record.mask = HDI_WIDTH;
        record.cxy = sectionSize(item);
        // Asked before any drag state is set: after a refusal m_trackItem is still -1, and the
        // moves that follow go to Qt.
        if (notifyHeader(this, HDN_BEGINTRACKW, item, &record) != 0)
            return; // the owner refuses the drag
        m_trackItem = item;
        m_trackStartX = event->position().toPoint().x();
        m_trackStartWidth = m_trackWidth = sectionSize(item);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_trackItem < 0)
            return VdWidget<QHeaderView>::mouseMoveEvent(event);
        event->accept();
        HDITEM record{};
        record.mask = HDI_WIDTH;
        // Reckoned from the start of the drag, not from the last step, so cut-off widths do not
        // add up. An item 80 wide, pressed at x 200, is 110 at x 230 and 0 at x 100.
        record.cxy = std::max(0, m_trackStartWidth + event->position().toPoint().x() - m_trackStartX);
        const LRESULT stop = notifyHeader(this, HDN_TRACKW, m_trackItem, &record);
        // The owner's code has just run and may have ended the drag or removed columns, so the
        // item is checked again before it is used.
        if (m_trackItem < 0 || m_trackItem >= m_model.columnCount())
            return; // the owner took the item away
        // The owner may have changed the width in the record; its value is the one that counts.
        m_trackWidth = std::max(0, record.cxy);
        // Without HDS_FULLDRAG the column keeps its old width until endTrack.
        if (fullDrag())
            resizeSection(m_trackItem, m_trackWidth); // asks and tells the owner
        // A nonzero answer ends the drag at the width reached, as a release of the button would.
        if (stop != 0)
            endTrack();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_trackItem < 0)
            return VdWidget<QHeaderView>::mouseReleaseEvent(event);
        event->accept();
        endTrack();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const int item = event->button() == Qt::LeftButton ? dividerAt(event->position().toPoint().x()) : -1;
        if (item < 0)
            return VdWidget<QHeaderView>::mouseDoubleClickEvent(event);
        event->accept();
        notifyHeader(this, HDN_DIVIDERDBLCLICKW, item, nullptr);
    }

private:
    bool fullDrag() const
    {
        const CWnd* wnd = vdui::windowOf(this);
        return wnd && (wnd->GetStyle() & HDS_FULLDRAG);
    }
    // The item whose right divider lies within the grip of x (viewport pixels), -1 when none;
    // of dividers equally near, the later item's (a zero-width item is opened again).
    int dividerAt(int x) const
    {
        int found = -1;
        // Starts one past the grip, at 4, so a divider that far away can still be noted in the
        // loop but is turned down at the end.
        int nearest = kDividerGrip + 1;
        for (int visual = 0; visual < count(); ++visual)
        {
            const int item = logicalIndex(visual);
            if (isSectionHidden(item))
                continue;
            // An item's divider is its right edge. If a zero-width item follows one ending at x
            // 100, both edges are at 100, and the "<=" below picks the later item.
            const int distance = std::abs(sectionViewportPosition(item) + sectionSize(item) - x);
            if (distance <= nearest)
            {
                nearest = distance;
                found = item;
            }
        }
        return nearest <= kDividerGrip ? found : -1;
    }
    void endTrack()
    {
        const int item = m_trackItem;
        // Cleared before the owner is told, so that code run by the notification finds no drag in
        // progress.
        m_trackItem = -1;
        HDITEM record{};
        record.mask = HDI_WIDTH;
        record.cxy = m_trackWidth;
        notifyHeader(this, HDN_ENDTRACKW, item, &record);
        // Applies the final width, which the owner may have changed once more. After a full drag
        // it is usually in place already, and an item removed meanwhile is skipped.
        if (item < m_model.columnCount() && sectionSize(item) != std::max(0, record.cxy))
            resizeSection(item, std::max(0, record.cxy)); // asks and tells the owner
    }

    int m_trackItem = -1; // the item whose divider is dragged, -1 while none is
    int m_trackStartX = 0;
    int m_trackStartWidth = 0;
    int m_trackWidth = 0;
};

UiHeaderWidget* headerOf(QWidget* widget)
{
    // Null for a header view of another class, which has no m_model or m_quiet to work with.
    return dynamic_cast<UiHeaderWidget*>(widget);
}

// The heading row of any header window: a header of its own or a list's.
QHeaderView* headerViewOf(QWidget* widget)
{
    auto* view = qobject_cast<QHeaderView*>(widget);
    // The callers use model() without checking it, so a view without one counts as no header.
    return (view && view->model()) ? view : nullptr;
}

Qt::Alignment headerAlignment(int format)
{
    return ((format & HDF_JUSTIFYMASK) == HDF_RIGHT    ? Qt::AlignRight
            : (format & HDF_JUSTIFYMASK) == HDF_CENTER ? Qt::AlignHCenter
                                                       : Qt::AlignLeft) |
           Qt::AlignVCenter;
}

// The format of an item: the one set through the header, else (a list's column) the one its
// text alignment shows.
int headerFormat(const QHeaderView* view, int index)
{
    // The stored format comes first, because an alignment cannot carry the sort bits.
    const QVariant format = view->model()->headerData(index, Qt::Horizontal, kHeaderFormatRole);
    if (format.isValid())
        return format.toInt();
    const int align = view->model()->headerData(index, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
    return HDF_STRING | ((align & Qt::AlignRight) ? HDF_RIGHT : (align & Qt::AlignHCenter) ? HDF_CENTER : HDF_LEFT);
}

// The sort mark of the row: the item whose format carries HDF_SORTUP or HDF_SORTDOWN (the
// last one when several do); none without such an item. Ascending order (HDF_SORTDOWN) is the
// mark Qt draws for its ascending order.
void showSortMark(QHeaderView* view)
{
    int marked = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    for (int i = 0; i < view->model()->columnCount(); ++i)
    {
        const int format = headerFormat(view, i);
        if (format & (HDF_SORTUP | HDF_SORTDOWN))
        {
            marked = i;
            order = (format & HDF_SORTDOWN) ? Qt::AscendingOrder : Qt::DescendingOrder;
        }
    }
    view->setSortIndicatorShown(marked >= 0);
    view->setSortIndicator(marked, order);
}

LRESULT notifyHeader(UiHeaderWidget* header, UINT code, int index, HDITEM* item)
{
    CWnd* wnd = vdui::windowOf(header);
    // With no window to notify the answer is 0, which the callers take as consent.
    if (!wnd)
        return 0;
    NMHEADER info{};
    info.iItem = index;
    // The owner gets the caller's own record, not a copy, so a width it writes there comes back to
    // the drag code. It is null for clicks and double clicks.
    info.pitem = item;
    return VdWindowAccess::notify(wnd, &info.hdr, code);
}
} // namespace

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"SysHeader32", nullptr, style, rect, parent, id);
}

QWidget* CHeaderCtrl::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    auto* header = new UiHeaderWidget(parent);
    // Qt reports sectionClicked only for clickable sections, so without HDS_BUTTONS no
    // HDN_ITEMCLICK is sent.
    header->setSectionsClickable((style & HDS_BUTTONS) != 0);
    header->setStretchLastSection(false);
    // Lets an item be closed to width 0; Qt's own minimum would hold it open.
    header->setMinimumSectionSize(0);
    header->setSectionsMovable(false);
    QObject::connect(header, &QHeaderView::sectionResized, header, [header](int index, int oldSize, int newSize) {
        if (header->m_quiet)
            return;
        HDITEM item{};
        item.mask = HDI_WIDTH;
        item.cxy = newSize;
        // Qt signals after the width has changed, so a refusal has to put the old one back: 80
        // dragged to 110 and refused becomes 80 again. The quiet flag keeps this step back from
        // asking the owner once more.
        if (notifyHeader(header, HDN_ITEMCHANGING, index, &item) != 0)
        {
            header->m_quiet = true;
            header->resizeSection(index, oldSize); // refused: the old width stays
            header->m_quiet = false;
            return;
        }
        notifyHeader(header, HDN_ITEMCHANGED, index, &item);
    });
    QObject::connect(header, &QHeaderView::sectionClicked, header,
                     [header](int index) { notifyHeader(header, HDN_ITEMCLICK, index, nullptr); });
    return header;
}

int CHeaderCtrl::InsertItem(int index, HDITEM* item)
{
    UiHeaderWidget* header = headerOf(widget());
    if (!header || !item || index < 0)
        return -1;
    // An index past the end appends: 10 in a header of three items becomes 3.
    index = std::min(index, header->m_model.columnCount());
    // Giving the new column its first width is no change of an existing item, so the owner is not
    // asked.
    header->m_quiet = true;
    header->m_model.insertColumn(index);
    const int format = (item->mask & HDI_FORMAT) ? item->fmt : HDF_LEFT;
    header->m_model.setHeaderData(index, Qt::Horizontal, (item->mask & HDI_TEXT) ? vdui::toQt(item->pszText) : QString());
    header->m_model.setHeaderData(index, Qt::Horizontal, QVariant::fromValue(headerAlignment(format)), Qt::TextAlignmentRole);
    header->m_model.setHeaderData(index, Qt::Horizontal, format, kHeaderFormatRole);
    header->m_model.setHeaderData(index, Qt::Horizontal, QVariant::fromValue<qlonglong>((item->mask & HDI_LPARAM) ? item->lParam : 0),
                                  kHeaderDataRole);
    // An item without HDI_WIDTH starts 100 pixels wide, and a negative width counts as 0.
    header->resizeSection(index, (item->mask & HDI_WIDTH) ? std::max(item->cxy, 0) : 100);
    header->m_quiet = false;
    showSortMark(header);
    return index;
}

BOOL CHeaderCtrl::DeleteItem(int index)
{
    UiHeaderWidget* header = headerOf(widget());
    if (!header || index < 0 || index >= header->m_model.columnCount())
        return FALSE;
    header->m_quiet = true;
    header->m_model.removeColumn(index);
    header->m_quiet = false;
    // The indices behind the removed item have moved, and the marked item may be the one that
    // went, so the mark is worked out anew.
    showSortMark(header);
    return TRUE;
}

int CHeaderCtrl::GetItemCount() const
{
    QHeaderView* header = headerViewOf(widget());
    return header ? header->model()->columnCount() : -1;
}

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const
{
    QHeaderView* header = headerViewOf(widget());
    if (!header || !item || index < 0 || index >= header->model()->columnCount())
        return FALSE;
    // The mask names the fields wanted; the others in the caller's record are left as they are.
    if (item->mask & HDI_WIDTH)
        item->cxy = header->sectionSize(index);
    if (item->mask & HDI_FORMAT)
        item->fmt = headerFormat(header, index);
    if (item->mask & HDI_LPARAM)
        item->lParam = static_cast<LPARAM>(header->model()->headerData(index, Qt::Horizontal, kHeaderDataRole).toLongLong());
    if (item->mask & HDI_ORDER)
        item->iOrder = header->visualIndex(index);
    if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0)
    {
        const std::wstring text = header->model()->headerData(index, Qt::Horizontal).toString().toStdWString();
        // Leaves room for the end mark: "Heading" in a buffer of 5 arrives as "Head".
        const size_t n = std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::copy_n(text.c_str(), n, item->pszText);
        item->pszText[n] = L'\0';
    }
    return TRUE;
}

BOOL CHeaderCtrl::SetItem(int index, HDITEM* item)
{
    QHeaderView* header = headerViewOf(widget());
    if (!header || !item || index < 0 || index >= header->model()->columnCount())
        return FALSE;
    QAbstractItemModel* model = header->model();
    if (item->mask & HDI_TEXT)
        model->setHeaderData(index, Qt::Horizontal, vdui::toQt(item->pszText));
    if (item->mask & HDI_FORMAT)
    {
        // The whole format is kept in a role of its own, and the alignment drawn from it in Qt's.
        model->setHeaderData(index, Qt::Horizontal, item->fmt, kHeaderFormatRole);
        model->setHeaderData(index, Qt::Horizontal, static_cast<int>(headerAlignment(item->fmt)), Qt::TextAlignmentRole);
        showSortMark(header);
    }
    if (item->mask & HDI_LPARAM)
        model->setHeaderData(index, Qt::Horizontal, QVariant::fromValue<qlonglong>(item->lParam), kHeaderDataRole);
    // Comes last, since it runs the owner's code. A refused width still leaves the result TRUE.
    if (item->mask & HDI_WIDTH)
        header->resizeSection(index, std::max(item->cxy, 0)); // asks and tells the owner
    return TRUE;
}

BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const
{
    QHeaderView* header = headerViewOf(widget());
    if (!header || !rect || index < 0 || index >= header->model()->columnCount())
        return FALSE;
    // Follows the scrolling of the row, so it can be negative.
    const int left = header->sectionViewportPosition(index);
    *rect = RECT{left, 0, left + header->sectionSize(index), header->height()};
    return TRUE;
}

BOOL CHeaderCtrl::GetOrderArray(LPINT order, int count) const
{
    QHeaderView* header = headerViewOf(widget());
    // The array must cover all items exactly; a shorter or longer count is refused.
    if (!header || !order || count != header->model()->columnCount())
        return FALSE;
    for (int position = 0; position < count; ++position)
        order[position] = header->logicalIndex(position);
    return TRUE;
}

BOOL CHeaderCtrl::SetOrderArray(int count, LPINT order)
{
    QHeaderView* header = headerViewOf(widget());
    if (!header || !order || count != header->model()->columnCount())
        return FALSE;
    // Only a permutation of the items is an order.
    std::vector<bool> seen(static_cast<size_t>(count), false);
    // Checked in full before anything moves, so a refused order changes nothing. For three items
    // {2, 0, 1} passes, while {0, 0, 1} fails on the repeat and {0, 1, 3} on the range.
    for (int i = 0; i < count; ++i)
    {
        if (order[i] < 0 || order[i] >= count || seen[static_cast<size_t>(order[i])])
            return FALSE;
        seen[static_cast<size_t>(order[i])] = true;
    }
    // Fills the places from the left. Each item still to be placed stands at its target or to the
    // right of it, so a move leaves the finished places alone; its current place is looked up anew
    // because earlier moves shift it. For {2, 0, 1}, moving item 2 to the front already gives the
    // order.
    for (int position = 0; position < count; ++position)
        header->moveSection(header->visualIndex(order[position]), position);
    return TRUE;
}

BOOL CHeaderCtrl::Layout(HDLAYOUT* layout)
{
    UiHeaderWidget* header = headerOf(widget());
    if (!header || !layout || !layout->prc || !layout->pwpos)
        return FALSE;
    // A header line is as high as its text needs, whether it has items yet or not.
    const int height =
        (GetStyle() & HDS_HIDDEN) ? 0 : std::max(header->sizeHint().height(), header->fontMetrics().height() + 8);
    RECT& area = *layout->prc;
    layout->pwpos->hwnd = m_hWnd;
    layout->pwpos->x = area.left;
    layout->pwpos->y = area.top;
    layout->pwpos->cx = area.right - area.left;
    layout->pwpos->cy = height;
    // Done after the header's own place has been read from the area. With a top of 0 and a height
    // of 24, the header gets y 0 and the caller's remaining area begins at 24; with HDS_HIDDEN it
    // is unchanged.
    area.top += height;
    return TRUE;
}
