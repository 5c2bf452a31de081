/*
 * Presents a QTreeWidget as the window system's tree control. A handle is the address of its
 * QTreeWidgetItem, and each item carries its own data, image numbers and drop mark in item roles.
 * Mouse events pass through the window before the view handles them, and the view's signals go to
 * the owner as notifications, which may refuse a selection or draw on rows. Label editing runs
 * from a slow second click through a timer to EditLabel, and ends in EndEditLabelNow by key, lost
 * focus or call. Notifications can delete items, so handles are looked up again after them during
 * label editing.
 */
#include "ui/CTreeCtrl.h"

#include "ui/CDC.h"
#include "ui/CEdit.h"
#include "ui/CImageList.h"
#include "ui/SysColors.h"
#include "ui/UiGdi.h"
#include "ui/UiImages.h"
#include "ui/UiWidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace
{
// Roles in column 0 under which an item keeps the caller's value, its two image numbers and its
// drop mark. drawRow reads the caller's value as Qt::UserRole directly, so the first role must
// keep that value.
constexpr int kTreeDataRole = Qt::UserRole;
constexpr int kTreeImageRole = Qt::UserRole + 1;
constexpr int kTreeSelectedImageRole = Qt::UserRole + 2;
constexpr int kTreeDropRole = Qt::UserRole + 3;

// Declared early because mouseMoveEvent calls it ahead of its body.
TVITEM treeItemRecord(QTreeWidgetItem* item);

// The item's label in viewport pixels: after its image, as wide as its text and a margin.
QRect labelRectOf(const QTreeWidget* tree, QTreeWidgetItem* item)
{
    // For a row starting at 20 with an icon 16 wide, the text starts at 40; a text of 50 pixels
    // then gives a label 54 wide, ending before 94. Without an icon the text starts at 20.
    const QRect r = tree->visualItemRect(item);
    const int textStart = r.left() + (item->icon(0).isNull() ? 0 : tree->iconSize().width() + 4);
    return QRect(textStart, r.top(), tree->fontMetrics().horizontalAdvance(item->text(0)) + 4, r.height());
}

// The view behind the control. It keeps the state of the mouse press, from which a drag or a label
// edit may follow, and the state of the running paint. The members hold bare item pointers and own
// none of the items.
class UiTreeViewWidget : public VdWidget<QTreeWidget>
{
public:
    using VdWidget<QTreeWidget>::VdWidget;
    // True only while the base class handles a press. The current item changes inside that call,
    // and the handler in CreateWidget reads the flag to report TVC_BYMOUSE.
    bool m_byMouse = false;
    // While a row the owner draws is painted: the delegate leaves out selection and focus.
    mutable bool m_ownerRow = false;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_byMouse = true;
        // Only the left button can start a drag; a press of another button or on empty space
        // leaves nothing to drag.
        m_dragFrom = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : nullptr;
        m_pressedAt = event->position().toPoint();
        m_dragged = false;
        // A click on the item that is selected already may begin editing its label.
        m_editTimer.stop();
        // Must be worked out before the base class sees the press, since that makes the pressed
        // item current and selected. Asked afterwards, the first click on an item would already
        // count as a second one and open the edit.
        m_editCandidate = (m_dragFrom && m_dragFrom == currentItem() && m_dragFrom->isSelected()) ? m_dragFrom : nullptr;
        QTreeWidget::mousePressEvent(event);
        m_byMouse = false;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        // Taken out of the member at once, so a release that does not qualify leaves no candidate
        // behind.
        QTreeWidgetItem* candidate = m_editCandidate;
        m_editCandidate = nullptr;
        QTreeWidget::mouseReleaseEvent(event);
        // The release must fall on the same item's label, not on its icon or button, and no drag
        // may have begun since the press.
        if (m_wnd && (VdWindowAccess::style(m_wnd) & TVS_EDITLABELS) && event->button() == Qt::LeftButton && candidate &&
            !m_dragged && itemAt(at) == candidate && labelRectOf(this, candidate).contains(at))
        {
            m_editCandidate = candidate;
            // Waits as long as a second click could still make this a double click, which then
            // stops the timer.
            m_editTimer.start(QApplication::doubleClickInterval());
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The release of the first click has started the timer; a double click must not open the
        // edit as well. Its own release finds no candidate and starts nothing.
        m_editTimer.stop();
        m_editCandidate = nullptr;
        QTreeWidget::mouseDoubleClickEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override;
    QTreeWidgetItem* m_dragFrom = nullptr;
    QPoint m_pressedAt;
    bool m_dragged = false;

public:
    // The item a click on its label may begin editing, once the timer runs out.
    QTreeWidgetItem* m_editCandidate = nullptr;
    // Single shot, set up in CreateWidget; it runs from a click's release and is stopped by a new
    // press, a double click or a drag.
    QTimer m_editTimer;

protected:

    // Mouse events over the items come to the viewport; the window hears them in its own
    // client coordinates, and its default processing hands them to the view. Before a paint
    // the root decoration follows the window's style.
    bool viewportEvent(QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (m_wnd && type == QEvent::Paint)
        {
            const bool decorated = (VdWindowAccess::style(m_wnd) & TVS_LINESATROOT) != 0;
            if (rootIsDecorated() != decorated)
            {
                setRootIsDecorated(decorated);
                // Finishes the pending layout now, so this paint already uses the indent of the
                // new setting.
                executeDelayedItemsLayout();
            }
        }
        // Other events, and all of them while no window is attached, go straight to the view.
        if (!m_wnd || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
                       type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove))
            return QTreeWidget::viewportEvent(event);
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The viewport may begin inside the tree's frame: with the viewport at 1,1, a point 10,5
        // in it becomes 11,6 for the window.
        QMouseEvent mapped(type, mouse->position() + QPointF(viewport()->pos()), mouse->scenePosition(),
                           mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
        // The window gets the mapped copy, but the view's own handling gets the original event,
        // because the view counts in viewport pixels.
        const bool handled =
            VdWindowAccess::event(m_wnd, this, &mapped, [this, event](QEvent*) { return QTreeWidget::viewportEvent(event); });
        // The window has worked on the copy, so its verdict is carried back to the event Qt looks
        // at.
        event->setAccepted(mapped.isAccepted());
        return handled;
    }

    void paintEvent(QPaintEvent* event) override
    {
        // Asked anew for each paint: unless the owner answers CDRF_NOTIFYITEMDRAW this time,
        // drawRow paints the rows without asking.
        m_itemDraw = false;
        if (m_wnd)
        {
            NMTVCUSTOMDRAW draw{};
            draw.nmcd.dwDrawStage = CDDS_PREPAINT;
            draw.nmcd.rc = RECT{0, 0, width(), height()};
            m_itemDraw = (VdWindowAccess::notify(m_wnd, &draw.nmcd.hdr, NM_CUSTOMDRAW) & CDRF_NOTIFYITEMDRAW) != 0;
        }
        QTreeWidget::paintEvent(event);
    }

    // Draws one row in up to three steps: the owner hears CDDS_ITEMPREPAINT, the tree paints the
    // row without selection marks, and an owner that asked for it paints over the result at
    // CDDS_ITEMPOSTPAINT. Without item drawing, the base class does it all.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CWnd* wnd = m_wnd;
        QTreeWidgetItem* item = itemFromIndex(index);
        if (!wnd || !m_itemDraw || !item)
        {
            QTreeWidget::drawRow(painter, option, index);
            return;
        }
        // The row in the tree's client pixels.
        const QPoint origin = viewport()->pos();
        const QRect row = option.rect.translated(origin);
        NMTVCUSTOMDRAW draw{};
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        // The rectangle spans the full width of the control, not just the item's column after the
        // indent.
        draw.nmcd.rc = RECT{0, row.top(), width(), row.top() + row.height()};
        draw.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(item);
        draw.nmcd.uItemState = (item->isSelected() ? CDIS_SELECTED : 0) |
                               (currentItem() == item && hasFocus() ? CDIS_FOCUS : 0) | (isEnabled() ? 0 : CDIS_DISABLED);
        draw.nmcd.lItemlParam = static_cast<LPARAM>(item->data(0, Qt::UserRole).toULongLong());
        draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
        draw.clrTextBk = GetSysColor(COLOR_WINDOW);
        // Counts the ancestors: a top-level item has level 0, its child 1.
        int level = 0;
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            ++level;
        draw.iLevel = level;
        const LRESULT answer = VdWindowAccess::notify(wnd, &draw.nmcd.hdr, NM_CUSTOMDRAW);
        // The tree's own selection marks (the branches' included) vanish into the background.
        QStyleOptionViewItem plain(option);
        // Changing the copy's palette covers what the view paints beside the item; the item itself
        // is handled by the delegate through m_ownerRow.
        plain.palette.setBrush(QPalette::Highlight, plain.palette.brush(QPalette::Base));
        plain.palette.setBrush(QPalette::HighlightedText, plain.palette.brush(QPalette::Text));
        // Holds just for this call, because the delegate paints inside it and rows drawn otherwise
        // must keep their marks.
        m_ownerRow = true;
        QTreeWidget::drawRow(painter, plain, index);
        m_ownerRow = false;
        // The window is checked again because it has just run the owner's handler.
        if (!(answer & CDRF_NOTIFYPOSTPAINT) || !m_wnd)
            return;
        painter->save();
        // The painter starts at the viewport's corner. Moving it back by the origin puts 0,0 at
        // the control's corner, so the owner can draw with the coordinates in nmcd.rc.
        painter->translate(-QPointF(origin));
        CDC dc;
        CDCAccess::borrow(dc, painter);
        CDCAccess::setBaseFont(dc, font());
        draw.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
        // The same record goes out again with its stage changed and now a device context; at the
        // earlier stage hdc was null.
        draw.nmcd.hdc = dc.m_hDC;
        VdWindowAccess::notify(m_wnd, &draw.nmcd.hdr, NM_CUSTOMDRAW);
        CDCAccess::end(dc);
        painter->restore();
    }

    // Lines and buttons as the window system's tree draws them, when the style asks for them.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override
    {
        // Draws the indent left of one item. Each ancestor owns one column, and the item itself
        // owns the innermost, where its branch and button go. With neither lines nor buttons in
        // the style, Qt draws it in its own way.
        const DWORD style = m_wnd ? VdWindowAccess::style(m_wnd) : 0;
        QTreeWidgetItem* item = itemFromIndex(index);
        if (!(style & (TVS_HASLINES | TVS_HASBUTTONS)) || !item)
        {
            QTreeWidget::drawBranches(painter, rect, index);
            return;
        }
        // The chain of items that own a column of the indent, outermost first.
        std::vector<QTreeWidgetItem*> chain;
        for (QTreeWidgetItem* up = item; up; up = up->parent())
            chain.insert(chain.begin(), up);
        // An undecorated root has no column, so the outermost ancestor is dropped. For a top-level
        // item the chain is then empty and nothing is drawn below.
        if (!rootIsDecorated())
            chain.erase(chain.begin());
        const int indent = indentation();
        const int columns = static_cast<int>(chain.size());
        // Columns are counted back from the right edge: with right() at 59, three columns and an
        // indent of 20, the first starts at 60 - 60 = 0.
        const int left = rect.right() + 1 - columns * indent;
        const int middle = rect.top() + rect.height() / 2;
        // Top-level items have no parent item, so the invisible root stands in to give them
        // siblings.
        const auto hasNext = [this](QTreeWidgetItem* at) {
            QTreeWidgetItem* parent = at->parent() ? at->parent() : invisibleRootItem();
            return parent->indexOfChild(at) + 1 < parent->childCount();
        };
        painter->save();
        if (style & TVS_HASLINES)
        {
            QPen pen(QColor(160, 160, 160));
            pen.setStyle(Qt::DotLine);
            painter->setPen(pen);
            for (int c = 0; c < columns; ++c)
            {
                QTreeWidgetItem* owner = chain[static_cast<size_t>(c)];
                const int x = left + c * indent + indent / 2;
                // An outer column only carries its owner's line past this row, and only if that
                // owner has a later sibling for the line to reach.
                if (c + 1 < columns)
                {
                    if (hasNext(owner))
                        painter->drawLine(x, rect.top(), x, rect.bottom());
                    continue;
                }
                // The very first top-level item has nothing above it, so its line starts at the
                // middle. A last sibling's line ends there, which makes the corner; others run
                // through the row.
                const bool firstRoot = !item->parent() && indexOfTopLevelItem(item) == 0;
                painter->drawLine(x, firstRoot ? middle : rect.top(), x, hasNext(item) ? rect.bottom() : middle);
                painter->drawLine(x, middle, left + columns * indent - 1, middle);
            }
        }
        if ((style & TVS_HASBUTTONS) && columns > 0 && item->childCount() > 0)
        {
            // The button sits in the item's own column, centred on the line and drawn after it, so
            // its white fill covers the crossing.
            const int x = left + (columns - 1) * indent + indent / 2;
            const QRect box(x - 4, middle - 4, 8, 8);
            painter->setPen(QColor(128, 128, 128));
            painter->setBrush(Qt::white);
            painter->drawRect(box);
            painter->setPen(Qt::black);
            painter->drawLine(x - 2, middle, x + 2, middle);
            // The upright stroke turns the minus into a plus for a closed item.
            if (!item->isExpanded())
                painter->drawLine(x, middle - 2, x, middle + 2);
        }
        painter->restore();
    }

private:
    // The owner's answer to the last CDDS_PREPAINT, set by paintEvent and read by drawRow.
    bool m_itemDraw = false;
};

// Paints an item of a row the owner draws without its selection, focus and hover marks.
class UiTreeItemDelegate : public QStyledItemDelegate
{
public:
    // The tree is also the delegate's Qt parent, so the delegate is deleted with it and m_tree
    // stays valid.
    explicit UiTreeItemDelegate(UiTreeViewWidget* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_tree->m_ownerRow)
        {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain(option);
        // Only the state bits are cleared; text, icon and the item's own brushes are painted as
        // usual.
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        QStyledItemDelegate::paint(painter, plain, index);
    }

private:
    UiTreeViewWidget* m_tree;
};

// A plain cast with no check. The handle is good only while the item lives, and the TVI_ values
// must be sorted out with isSpecial before the result is used as an item.
QTreeWidgetItem* itemOf(HTREEITEM item)
{
    return reinterpret_cast<QTreeWidgetItem*>(item);
}

HTREEITEM handleOf(QTreeWidgetItem* item)
{
    return reinterpret_cast<HTREEITEM>(item);
}

// True for the marker values, which stand for places and point to no item. Null is not among them,
// so callers test it separately.
bool isSpecial(HTREEITEM item)
{
    return item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST || item == TVI_SORT;
}

// Begins a drag once the mouse has gone far enough with the left button down. The distance is the
// sum of both directions: with a drag distance of 10, a move of 6 across and 4 down is enough.
void UiTreeViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragFrom && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
    {
        QTreeWidgetItem* dragged = m_dragFrom;
        // Cleared so that one press begins at most one drag; further moves go the usual way.
        m_dragFrom = nullptr;
        // Keeps the coming release from taking this press as a click that edits the label.
        m_dragged = true;
        m_editTimer.stop();
        if (m_wnd)
        {
            NMTREEVIEW info{};
            info.action = 0;
            info.itemNew = treeItemRecord(dragged);
            // The place of the press, not of the mouse now, in the control's client pixels.
            info.ptDrag = POINT{m_pressedAt.x() + viewport()->x(), m_pressedAt.y() + viewport()->y()};
            VdWindowAccess::notify(m_wnd, &info.hdr, TVN_BEGINDRAG);
        }
        return;
    }
    // The button is up, so a later move must not start a drag from the old press.
    if (!(event->buttons() & Qt::LeftButton))
        m_dragFrom = nullptr;
    QTreeWidget::mouseMoveEvent(event);
}

// Fills the part of a record that the notifications and GetItemState share. Null is allowed and
// gives a null handle with zero data and state, as when there was no previous item.
TVITEM treeItemRecord(QTreeWidgetItem* item)
{
    TVITEM record{};
    record.mask = TVIF_PARAM | TVIF_STATE;
    record.hItem = handleOf(item);
    if (item)
    {
        record.lParam = static_cast<LPARAM>(item->data(0, kTreeDataRole).toULongLong());
        record.state = (item->isSelected() ? TVIS_SELECTED : 0) | (item->isExpanded() ? TVIS_EXPANDED : 0) |
                       (item->data(0, kTreeDropRole).toBool() ? TVIS_DROPHILITED : 0);
    }
    return record;
}
} // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"SysTreeView32", nullptr, style, rect, parent, id);
}

QWidget* CTreeCtrl::CreateWidget(LPCTSTR, DWORD style, QWidget* parent)
{
    auto* tree = new UiTreeViewWidget(parent);
    tree->m_editTimer.setSingleShot(true);
    QObject::connect(&tree->m_editTimer, &QTimer::timeout, tree, [tree] {
        // The candidate is only compared with the current item here. If another item has become
        // current since the click, nothing is edited.
        QTreeWidgetItem* item = tree->m_editCandidate;
        tree->m_editCandidate = nullptr;
        auto* wnd = dynamic_cast<CTreeCtrl*>(vdui::windowOf(tree));
        if (wnd && item && item == tree->currentItem())
            wnd->EditLabel(handleOf(item));
    });
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setItemDelegate(new UiTreeItemDelegate(tree));
    if (style & TVS_NOHSCROLL)
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Runs after the tree has made the new item current. The owner is asked first with
    // TVN_SELCHANGING and, if it agrees, told with TVN_SELCHANGED. This covers changes by mouse,
    // by keyboard and by SelectItem alike.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [tree](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
        CWnd* wnd = vdui::windowOf(tree);
        if (!wnd)
            return;
        NMTREEVIEW info{};
        info.action = tree->m_byMouse ? TVC_BYMOUSE : TVC_UNKNOWN;
        info.itemOld = treeItemRecord(previous);
        info.itemNew = treeItemRecord(current);
        // The owner may refuse the change: the selection goes back.
        if (VdWindowAccess::notify(wnd, &info.hdr, TVN_SELCHANGING) != 0)
        {
            // Going back changes the current item too; with the signals held the owner is not
            // asked about its own refusal.
            const QSignalBlocker quiet(tree);
            tree->setCurrentItem(previous);
            return;
        }
        NMTREEVIEW changed{};
        changed.action = info.action;
        changed.itemOld = info.itemOld;
        // Read again because the owner's handler may have changed the item's data or state since
        // the first record.
        changed.itemNew = treeItemRecord(current);
        VdWindowAccess::notify(wnd, &changed.hdr, TVN_SELCHANGED);
    });
    // Both signals come after the item has opened or closed, so the record already shows the new
    // TVIS_EXPANDED state and the owner cannot refuse here.
    const auto expanded = [tree](QTreeWidgetItem* item, UINT action) {
        if (CWnd* wnd = vdui::windowOf(tree))
        {
            NMTREEVIEW info{};
            info.action = action;
            info.itemNew = treeItemRecord(item);
            VdWindowAccess::notify(wnd, &info.hdr, TVN_ITEMEXPANDED);
        }
    };
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [expanded](QTreeWidgetItem* item) { expanded(item, TVE_EXPAND); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [expanded](QTreeWidgetItem* item) { expanded(item, TVE_COLLAPSE); });
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [tree](QTreeWidgetItem*, int) {
        if (CWnd* wnd = vdui::windowOf(tree))
        {
            NMHDR header{};
            VdWindowAccess::notify(wnd, &header, NM_CLICK);
        }
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [tree](QTreeWidgetItem*, int) {
        if (CWnd* wnd = vdui::windowOf(tree))
        {
            NMHDR header{};
            VdWindowAccess::notify(wnd, &header, NM_DBLCLK);
        }
    });
    return tree;
}

// Finds the place among the parent's children, makes the item and then gives it its icon. A null
// parent means the root, like TVI_ROOT. The tree owns the new item; the handle is only a reference
// to it.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree)
        return nullptr;
    QTreeWidgetItem* parentItem = (parent == TVI_ROOT || parent == nullptr) ? tree->invisibleRootItem() : itemOf(parent);
    const QString q = vdui::toQt(text);
    // The end is the default: it holds for TVI_LAST, for null and for an item that is not a child
    // of this parent.
    int index = parentItem->childCount();
    if (after == TVI_FIRST)
        index = 0;
    else if (after == TVI_SORT)
    {
        index = 0;
        // Goes past smaller and equal texts, ignoring case: among "Apple" and "pear", a new "Pear"
        // gets index 2. It stops at the first greater text, so the order holds only if the
        // children are sorted already.
        while (index < parentItem->childCount() && QString::compare(parentItem->child(index)->text(0), q, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    else if (after && !isSpecial(after))
    {
        const int sibling = parentItem->indexOfChild(itemOf(after));
        if (sibling >= 0)
            index = sibling + 1;
    }
    auto* item = new QTreeWidgetItem;
    item->setText(0, q);
    item->setData(0, kTreeDataRole, QVariant::fromValue<qulonglong>(0));
    item->setData(0, kTreeImageRole, image);
    item->setData(0, kTreeSelectedImageRole, selectedImage);
    {
        // The signals are held, so the owner hears nothing of an insertion even if it changes the
        // current item.
        const QSignalBlocker quiet(tree);
        parentItem->insertChild(index, item);
    }
    applyImages(handleOf(item));
    return handleOf(item);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after)
{
    // Image number -1 means none, and applyImages leaves the icon empty.
    return InsertItem(text, -1, -1, parent, after);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !item)
        return FALSE;
    if (item == TVI_ROOT)
        return DeleteAllItems();
    // The handles of the item and of everything below it are dead after this. Signals are not
    // held, so if the current item changes, the owner hears of it.
    delete itemOf(item); // removes it from its parent, with its children
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree)
        return FALSE;
    tree->clear();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree)
        return 0;
    // Walks the whole tree, closed branches included, so the cost grows with the number of items.
    UINT count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    return (tree && tree->topLevelItemCount() > 0) ? handleOf(tree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree)
        return nullptr;
    // Null and TVI_ROOT both ask for the first top-level item.
    QTreeWidgetItem* parent = (item == TVI_ROOT || !item) ? tree->invisibleRootItem() : itemOf(item);
    return parent->childCount() > 0 ? handleOf(parent->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !item || isSpecial(item))
        return nullptr;
    QTreeWidgetItem* q = itemOf(item);
    // A top-level item's parent() is null; its siblings are found under the invisible root.
    QTreeWidgetItem* parent = q->parent() ? q->parent() : tree->invisibleRootItem();
    const int index = parent->indexOfChild(q);
    return (index >= 0 && index + 1 < parent->childCount()) ? handleOf(parent->child(index + 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !item || isSpecial(item))
        return nullptr;
    QTreeWidgetItem* q = itemOf(item);
    QTreeWidgetItem* parent = q->parent() ? q->parent() : tree->invisibleRootItem();
    const int index = parent->indexOfChild(q);
    return index > 0 ? handleOf(parent->child(index - 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const
{
    if (!item || isSpecial(item))
        return nullptr;
    // For a top-level item this is null, not TVI_ROOT.
    return handleOf(itemOf(item)->parent());
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree)
        return nullptr;
    // The item at the viewport's top corner is the first one in view after scrolling. With none
    // there, the first top-level item answers.
    QTreeWidgetItem* top = tree->itemAt(1, 1);
    return handleOf(top ? top : (tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr));
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !item || isSpecial(item))
        return nullptr;
    // The next row as the tree is opened now, whether or not it is scrolled into view; null after
    // the last.
    return handleOf(tree->itemBelow(itemOf(item)));
}

// Hands each code to its own method. The root, first and last visible, caret and drop codes ask
// about the tree as a whole and ignore the item.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const
{
    switch (code)
    {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(item);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(item);
    case TVGN_PARENT: return GetParentItem(item);
    case TVGN_CHILD: return GetChildItem(item);
    case TVGN_FIRSTVISIBLE: return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE: return GetNextVisibleItem(item);
    case TVGN_PREVIOUSVISIBLE: return GetPrevVisibleItem(item);
    case TVGN_CARET: return GetSelectedItem();
    case TVGN_DROPHILITE: return GetDropHilightItem();
    case TVGN_LASTVISIBLE: return GetLastVisibleItem();
    default: return nullptr;
    }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    return (item && !isSpecial(item) && itemOf(item)->childCount() > 0) ? TRUE : FALSE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    // The selection is taken to be the current item, which is also what currentItemChanged
    // reports.
    return tree ? handleOf(tree->currentItem()) : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    // Null passes this test on purpose: it clears the current item.
    if (!tree || isSpecial(item))
        return FALSE;
    tree->setCurrentItem(itemOf(item)); // notifies the owner
    // If the owner refused, the current item is still the old one and this item is left
    // unselected. If it was current already but not selected, setCurrentItem reports no change and
    // this line selects it.
    if (item)
        itemOf(item)->setSelected(tree->currentItem() == itemOf(item));
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    if (!item || isSpecial(item))
        return FALSE;
    QTreeWidgetItem* q = itemOf(item);
    // TVE_TOGGLE opens a closed item and closes an open one; a code other than TVE_EXPAND and
    // TVE_TOGGLE closes.
    const bool expand = code == TVE_EXPAND || (code == TVE_TOGGLE && !q->isExpanded());
    // Already as wished, so it succeeds without a notification.
    if (q->isExpanded() == expand)
        return TRUE;
    q->setExpanded(expand);
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    if (!item || isSpecial(item))
        return 0;
    return treeItemRecord(itemOf(item)).state & mask;
}

// Changes only the states named in the mask. Selecting here is quiet, while opening and closing go
// through Expand and notify the owner.
BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !item || isSpecial(item))
        return FALSE;
    QTreeWidgetItem* q = itemOf(item);
    if (mask & TVIS_SELECTED)
    {
        const QSignalBlocker quiet(tree);
        q->setSelected((state & TVIS_SELECTED) != 0);
    }
    if (mask & TVIS_EXPANDED)
        Expand(item, (state & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE);
    tree->viewport()->update();
    return TRUE;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM item) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    return (tree && item && !isSpecial(item)) ? handleOf(tree->itemAbove(itemOf(item))) : nullptr;
}

HTREEITEM CTreeCtrl::GetLastVisibleItem() const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || tree->topLevelItemCount() == 0)
        return nullptr;
    // Follows the last child down through open items. The result is the last row that can be
    // scrolled to, not the last one in the viewport now.
    QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
    while (last->isExpanded() && last->childCount() > 0)
        last = last->child(last->childCount() - 1);
    return handleOf(last);
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !item || isSpecial(item))
        return FALSE;
    tree->scrollToItem(itemOf(item)); // expands its parents
    return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    return (item && !isSpecial(item)) ? vdui::fromQt(itemOf(item)->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text)
{
    if (!item || isSpecial(item))
        return FALSE;
    itemOf(item)->setText(0, vdui::toQt(text));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    return (item && !isSpecial(item)) ? static_cast<DWORD_PTR>(itemOf(item)->data(0, kTreeDataRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    if (!item || isSpecial(item))
        return FALSE;
    // Stored as a 64-bit number, the type GetItemData and treeItemRecord read back.
    itemOf(item)->setData(0, kTreeDataRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    if (!item || isSpecial(item))
        return FALSE;
    image = itemOf(item)->data(0, kTreeImageRole).toInt();
    selectedImage = itemOf(item)->data(0, kTreeSelectedImageRole).toInt();
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    if (!item || isSpecial(item))
        return FALSE;
    // The numbers are stored even if no image fits them yet; SetImageList applies them again when
    // a list arrives.
    itemOf(item)->setData(0, kTreeImageRole, image);
    itemOf(item)->setData(0, kTreeSelectedImageRole, selectedImage);
    applyImages(item);
    return TRUE;
}

// Makes the item's icon from its stored numbers and the current list. Without a list or with a
// number outside it the icon is emptied: with four images, 3 is the last that shows.
void CTreeCtrl::applyImages(HTREEITEM item)
{
    QTreeWidgetItem* q = itemOf(item);
    const int image = q->data(0, kTreeImageRole).toInt();
    const int selected = q->data(0, kTreeSelectedImageRole).toInt();
    if (!m_images || !m_images->data() || image < 0 || image >= m_images->GetImageCount())
    {
        q->setIcon(0, QIcon());
        return;
    }
    QIcon icon(QPixmap::fromImage(m_images->data()->images[static_cast<size_t>(image)]));
    // The second picture is used while the item is selected. If its number is out of range, the
    // icon has just the normal picture.
    if (selected >= 0 && selected < m_images->GetImageCount())
        icon.addPixmap(QPixmap::fromImage(m_images->data()->images[static_cast<size_t>(selected)]), QIcon::Selected);
    q->setIcon(0, icon);
}

CImageList* CTreeCtrl::SetImageList(CImageList* images, int which)
{
    // A reference to the member for the asked kind, so the same lines swap either list. The lists
    // are only pointed to and not deleted here; each must outlive its use.
    CImageList*& slot = which == TVSIL_STATE ? m_stateImages : m_images;
    CImageList* old = slot;
    slot = images;
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (tree && which != TVSIL_STATE)
    {
        // The size set when the list is taken away.
        int cx = 16, cy = 16;
        if (images)
            images->GetIconSize(cx, cy);
        tree->setIconSize(QSize(cx, cy));
        // The icons are copies of the old list's images, so each item needs a new one.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            applyImages(handleOf(*it));
    }
    return old;
}

CImageList* CTreeCtrl::GetImageList(int which) const
{
    return which == TVSIL_STATE ? m_stateImages : m_images;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !rect || !item || isSpecial(item))
        return FALSE;
    QRect r = tree->visualItemRect(itemOf(item));
    // An item inside a closed branch has no row, hence no rectangle.
    if (!r.isValid())
        return FALSE;
    if (textOnly)
        r = labelRectOf(tree, itemOf(item));
    else
    {
        // Setting the left edge keeps the right one and so alters the width; the width must come
        // second.
        r.setLeft(0);
        r.setWidth(tree->viewport()->width());
    }
    // From viewport pixels to the control's client pixels, which HitTest takes as well.
    r.translate(tree->viewport()->pos());
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

// Finds the item in the row under the point and, if asked, which part of the row was hit. Points
// come in client pixels. Without an item the answer is null with TVHT_NOWHERE.
HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (flags)
        *flags = TVHT_NOWHERE;
    if (!tree)
        return nullptr;
    const QPoint p = QPoint(point.x, point.y) - tree->viewport()->pos();
    QTreeWidgetItem* item = tree->itemAt(p);
    if (!item)
        return nullptr;
    if (flags)
    {
        const QRect r = tree->visualItemRect(item);
        const QRect label = labelRectOf(tree, item);
        const int textStart = label.left();
        // The parts run from left to right. With the item at 40, an indent of 20 and an icon of
        // 16, x from 20 to 39 is the button if there are children, less is indent, 40 to 59 is the
        // icon, and the label starts at 60.
        if (p.x() < r.left() && p.x() >= r.left() - tree->indentation() && item->childCount() > 0 &&
            (item->parent() || tree->rootIsDecorated()))
            *flags = TVHT_ONITEMBUTTON;
        else if (p.x() < r.left())
            *flags = TVHT_ONITEMINDENT;
        else if (p.x() < textStart)
            *flags = TVHT_ONITEMICON;
        else if (p.x() <= label.right())
            *flags = TVHT_ONITEMLABEL;
        else
            *flags = TVHT_ONITEMRIGHT;
    }
    return handleOf(item);
}

BOOL CTreeCtrl::SelectDropTarget(HTREEITEM item)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree)
        return FALSE;
    // The old mark goes first, so at most one item carries it. An empty QVariant takes the colour
    // away again and the normal palette shows.
    if (HTREEITEM previous = GetDropHilightItem())
    {
        itemOf(previous)->setData(0, kTreeDropRole, QVariant());
        itemOf(previous)->setData(0, Qt::BackgroundRole, QVariant());
        itemOf(previous)->setData(0, Qt::ForegroundRole, QVariant());
    }
    // Null or a special value marks nothing new, which is how a caller ends the highlight.
    if (item && !isSpecial(item))
    {
        QTreeWidgetItem* q = itemOf(item);
        q->setData(0, kTreeDropRole, true);
        q->setData(0, Qt::BackgroundRole, tree->palette().brush(QPalette::Highlight));
        q->setData(0, Qt::ForegroundRole, tree->palette().brush(QPalette::HighlightedText));
    }
    tree->viewport()->update();
    return TRUE;
}

HTREEITEM CTreeCtrl::GetDropHilightItem() const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree)
        return nullptr;
    // The mark lives in the item, so it vanishes with a deleted item and no stale pointer is kept;
    // the price is a search through the tree.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, kTreeDropRole).toBool())
            return handleOf(*it);
    return nullptr;
}

LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (tree && message == WM_VSCROLL && (LOWORD(wParam) == SB_LINEUP || LOWORD(wParam) == SB_LINEDOWN))
    {
        QScrollBar* bar = tree->verticalScrollBar();
        // Moves by the bar's single step; QScrollBar keeps the value within its range at either
        // end.
        bar->setValue(bar->value() + (LOWORD(wParam) == SB_LINEUP ? -bar->singleStep() : bar->singleStep()));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- Label editing -------------------------------------------------------------------------------

CTreeCtrl::~CTreeCtrl()
{
    // The edit object belongs to the tree control and is reused from one label to the next;
    // deleting null is harmless if none was made.
    delete m_labelEdit;
}

// Compares addresses and does not look into the item, so it may be asked about a handle whose item
// has been deleted in the meantime.
bool CTreeCtrl::hasItem(HTREEITEM item) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !item || isSpecial(item))
        return false;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (*it == itemOf(item))
            return true;
    return false;
}

// Opens the edit over an item's label and gives it the focus. It answers null if the item is not
// in the tree, the owner refuses, the label has no rectangle or the edit cannot be made.
CEdit* CTreeCtrl::EditLabel(HTREEITEM item)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !hasItem(item))
        return nullptr;
    // There is one edit for the whole tree, so a label still being edited is finished first, and
    // its text is offered to the owner rather than dropped.
    EndEditLabelNow(FALSE);
    if (m_labelEdit && !m_labelEdit->GetSafeHwnd())
    {
        // The tree was made anew since: its edit went with the old one.
        delete m_labelEdit;
        m_labelEdit = nullptr;
    }
    // A copy of its own, because the record needs a writable pointer; cchTextMax counts the
    // terminator too.
    std::wstring text(static_cast<LPCWSTR>(GetItemText(item)));
    NMTVDISPINFO begin{};
    begin.item = treeItemRecord(itemOf(item));
    begin.item.mask |= TVIF_TEXT;
    begin.item.pszText = text.data();
    begin.item.cchTextMax = static_cast<int>(text.size() + 1);
    // A non-zero answer forbids the edit. The handler may also have deleted the item, so it is
    // looked up again before use.
    if (NotifyOwner(&begin.hdr, TVN_BEGINLABELEDIT) != 0 || !hasItem(item))
        return nullptr;
    // Must come before GetItemRect, which depends on the scroll position and fails inside a closed
    // branch.
    tree->scrollToItem(itemOf(item));
    RECT rect{};
    if (!GetItemRect(item, &rect, TRUE))
        return nullptr;
    // Room to type beyond the text, within the tree.
    rect.left -= 2;
    // A label from 40 to 70 now starts at 38, and its right edge becomes the greater of 86 and 98.
    // In a tree 80 wide the next line cuts 98 back to 80, but the edit keeps at least 20 pixels.
    rect.right = std::max<LONG>(rect.right + 16, rect.left + 60);
    rect.right = std::min<LONG>(rect.right, std::max<LONG>(tree->width(), rect.left + 20));
    if (!m_labelEdit)
    {
        m_labelEdit = new CEdit;
        if (!m_labelEdit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rect, this, 1))
        {
            delete m_labelEdit;
            m_labelEdit = nullptr;
            return nullptr;
        }
    }
    else
        m_labelEdit->MoveWindow(&rect);
    // Read from the item again, so a text the owner set while handling the notification is the one
    // edited.
    m_labelEdit->SetWindowText(GetItemText(item));
    // From here on the edit counts as open: Enter, Escape and the loss of focus act only while
    // this is set.
    m_editItem = item;
    m_labelEdit->ShowWindow(SW_SHOW);
    m_labelEdit->widget()->raise();
    m_labelEdit->SetSel(0, -1);
    m_labelEdit->SetFocus();
    return m_labelEdit;
}

CEdit* CTreeCtrl::GetEditControl() const
{
    // The edit object outlives an editing session, so the item decides whether one is open.
    return m_editItem ? m_labelEdit : nullptr;
}

// Closes the edit and reports the result with TVN_ENDLABELEDIT. FALSE means no edit was open. TRUE
// says only that one was closed, not that the new text was taken.
BOOL CTreeCtrl::EndEditLabelNow(BOOL cancelWithoutSave)
{
    if (!m_editItem || !m_labelEdit || !m_labelEdit->GetSafeHwnd())
    {
        m_editItem = nullptr;
        return FALSE;
    }
    HTREEITEM item = m_editItem;
    m_editItem = nullptr; // the edit's losing the focus below ends nothing more
    CString edited;
    m_labelEdit->GetWindowText(edited);
    // Asked before hiding, which takes the focus away. The tree takes the focus only if the edit
    // still had it, so a click into another window keeps it there.
    const bool hadFocus = m_labelEdit->widget()->hasFocus();
    m_labelEdit->ShowWindow(SW_HIDE);
    if (hadFocus)
        SetFocus();
    // The item went while its label was edited; nobody is left to report on.
    if (!hasItem(item))
        return TRUE;
    std::wstring text(static_cast<LPCWSTR>(edited));
    NMTVDISPINFO end{};
    end.item = treeItemRecord(itemOf(item));
    end.item.mask |= TVIF_TEXT;
    // A null text tells the owner that the edit was cancelled.
    end.item.pszText = cancelWithoutSave ? nullptr : text.data();
    end.item.cchTextMax = cancelWithoutSave ? 0 : static_cast<int>(text.size() + 1);
    const LRESULT answer = NotifyOwner(&end.hdr, TVN_ENDLABELEDIT);
    // The text is stored only if the owner answers non-zero, and the handler may have deleted the
    // item, hence the second look.
    if (!cancelWithoutSave && answer != 0 && hasItem(item))
        SetItemText(item, edited);
    return TRUE;
}

BOOL CTreeCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg && m_editItem && m_labelEdit && msg->hwnd == m_labelEdit->GetSafeHwnd() && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    {
        // Escape gives TRUE and cancels; Enter gives FALSE and offers the text. The key goes no
        // further, so it does not reach the edit or a dialog's default button.
        EndEditLabelNow(msg->wParam == VK_ESCAPE);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

BOOL CTreeCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The edit is a child of the tree, so its notifications come here. Losing the focus ends the
    // edit like Enter; when EndEditLabelNow itself hides the edit, m_editItem is already null and
    // this is passed over.
    if (m_labelEdit && m_editItem && lParam == reinterpret_cast<LPARAM>(m_labelEdit->GetSafeHwnd()) &&
        HIWORD(wParam) == EN_KILLFOCUS)
    {
        EndEditLabelNow(FALSE);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}
