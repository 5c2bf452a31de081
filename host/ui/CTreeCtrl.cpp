#include "ui/CTreeCtrl.h"

#include "ui/CImageList.h"
#include "ui/UiImages.h"
#include "ui/UiWidget.h"

#include <QHeaderView>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTreeWidget>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace
{
constexpr int kTreeDataRole = Qt::UserRole;
constexpr int kTreeImageRole = Qt::UserRole + 1;
constexpr int kTreeSelectedImageRole = Qt::UserRole + 2;

class UiTreeViewWidget : public VdWidget<QTreeWidget>
{
public:
    using VdWidget<QTreeWidget>::VdWidget;
    bool m_byMouse = false;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_byMouse = true;
        QTreeWidget::mousePressEvent(event);
        m_byMouse = false;
    }
};

QTreeWidgetItem* itemOf(HTREEITEM item)
{
    return reinterpret_cast<QTreeWidgetItem*>(item);
}

HTREEITEM handleOf(QTreeWidgetItem* item)
{
    return reinterpret_cast<HTREEITEM>(item);
}

bool isSpecial(HTREEITEM item)
{
    return item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST || item == TVI_SORT;
}

TVITEM treeItemRecord(QTreeWidgetItem* item)
{
    TVITEM record{};
    record.mask = 0x0004 | 0x0008; // TVIF_PARAM | TVIF_STATE
    record.hItem = handleOf(item);
    if (item)
    {
        record.lParam = static_cast<LPARAM>(item->data(0, kTreeDataRole).toULongLong());
        record.state = (item->isSelected() ? TVIS_SELECTED : 0) | (item->isExpanded() ? TVIS_EXPANDED : 0);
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
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    if (style & TVS_NOHSCROLL)
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
            const QSignalBlocker quiet(tree);
            tree->setCurrentItem(previous);
            return;
        }
        NMTREEVIEW changed{};
        changed.action = info.action;
        changed.itemOld = info.itemOld;
        changed.itemNew = treeItemRecord(current);
        VdWindowAccess::notify(wnd, &changed.hdr, TVN_SELCHANGED);
    });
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

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree)
        return nullptr;
    QTreeWidgetItem* parentItem = (parent == TVI_ROOT || parent == nullptr) ? tree->invisibleRootItem() : itemOf(parent);
    const QString q = vdui::toQt(text);
    int index = parentItem->childCount();
    if (after == TVI_FIRST)
        index = 0;
    else if (after == TVI_SORT)
    {
        index = 0;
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
        const QSignalBlocker quiet(tree);
        parentItem->insertChild(index, item);
    }
    applyImages(handleOf(item));
    return handleOf(item);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after)
{
    return InsertItem(text, -1, -1, parent, after);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !item)
        return FALSE;
    if (item == TVI_ROOT)
        return DeleteAllItems();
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
    QTreeWidgetItem* parent = (item == TVI_ROOT || !item) ? tree->invisibleRootItem() : itemOf(item);
    return parent->childCount() > 0 ? handleOf(parent->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !item || isSpecial(item))
        return nullptr;
    QTreeWidgetItem* q = itemOf(item);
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
    return handleOf(itemOf(item)->parent());
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree)
        return nullptr;
    QTreeWidgetItem* top = tree->itemAt(1, 1);
    return handleOf(top ? top : (tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr));
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || !item || isSpecial(item))
        return nullptr;
    return handleOf(tree->itemBelow(itemOf(item)));
}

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
    case TVGN_PREVIOUSVISIBLE:
    {
        auto* tree = qobject_cast<QTreeWidget*>(widget());
        return (tree && item && !isSpecial(item)) ? handleOf(tree->itemAbove(itemOf(item))) : nullptr;
    }
    case TVGN_CARET: return GetSelectedItem();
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
    return tree ? handleOf(tree->currentItem()) : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item)
{
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (!tree || isSpecial(item))
        return FALSE;
    tree->setCurrentItem(itemOf(item)); // notifies the owner
    if (item)
        itemOf(item)->setSelected(tree->currentItem() == itemOf(item));
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    if (!item || isSpecial(item))
        return FALSE;
    QTreeWidgetItem* q = itemOf(item);
    const bool expand = code == TVE_EXPAND || (code == TVE_TOGGLE && !q->isExpanded());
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
    itemOf(item)->setData(0, kTreeImageRole, image);
    itemOf(item)->setData(0, kTreeSelectedImageRole, selectedImage);
    applyImages(item);
    return TRUE;
}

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
    if (selected >= 0 && selected < m_images->GetImageCount())
        icon.addPixmap(QPixmap::fromImage(m_images->data()->images[static_cast<size_t>(selected)]), QIcon::Selected);
    q->setIcon(0, icon);
}

CImageList* CTreeCtrl::SetImageList(CImageList* images, int which)
{
    CImageList*& slot = which == TVSIL_STATE ? m_stateImages : m_images;
    CImageList* old = slot;
    slot = images;
    auto* tree = qobject_cast<QTreeWidget*>(widget());
    if (tree && which != TVSIL_STATE)
    {
        int cx = 16, cy = 16;
        if (images)
            images->GetIconSize(cx, cy);
        tree->setIconSize(QSize(cx, cy));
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
    if (!r.isValid())
        return FALSE;
    QTreeWidgetItem* q = itemOf(item);
    if (textOnly)
    {
        // The label: after the image, as wide as the text and a margin.
        const int textStart = r.left() + (q->icon(0).isNull() ? 0 : tree->iconSize().width() + 4);
        r = QRect(textStart, r.top(), tree->fontMetrics().horizontalAdvance(q->text(0)) + 4, r.height());
    }
    else
    {
        r.setLeft(0);
        r.setWidth(tree->viewport()->width());
    }
    r.translate(tree->viewport()->pos());
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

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
        const int textStart = r.left() + (item->icon(0).isNull() ? 0 : tree->iconSize().width() + 4);
        if (p.x() < r.left())
            *flags = TVHT_ONITEMINDENT;
        else if (p.x() < textStart)
            *flags = TVHT_ONITEMICON;
        else if (p.x() < textStart + tree->fontMetrics().horizontalAdvance(item->text(0)) + 4)
            *flags = TVHT_ONITEMLABEL;
        else
            *flags = TVHT_ONITEMRIGHT;
    }
    return handleOf(item);
}
