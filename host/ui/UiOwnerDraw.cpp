/*
 * Lets a control's owner paint and measure the items of a Qt item view through the Windows
 * owner-draw messages. OwnerDrawDelegate takes Qt's calls and translates the option and index; the
 * two free functions fill the Windows structure and send it to the owner, or call the control's
 * own handler when it has no owner. The answer comes back as drawing on the view's painter or as a
 * height in the structure.
 */
#include "ui/UiOwnerDraw.h"

#include "ui/UiGdi.h"
#include "ui/UiWidget.h"

#include <QFontMetrics>
#include <QPainter>

namespace vdui
{
void ownerDrawItem(CWnd* control, UINT controlType, int item, UINT state, QPainter* painter, const QRect& rect,
                   ULONG_PTR itemData)
{
    if (!control || !painter)
        return;
    CDC dc;
    CDCAccess::borrow(dc, painter);
    if (control->widget())
        CDCAccess::setBaseFont(dc, control->widget()->font());
    DRAWITEMSTRUCT draw{};
    draw.CtlType = controlType;
    draw.CtlID = static_cast<UINT>(control->GetDlgCtrlID());
    draw.itemID = static_cast<UINT>(item);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hwndItem = control->m_hWnd;
    draw.hDC = dc.m_hDC;
    // RECT excludes its right and bottom edges while QRect::right() is left + width - 1, so the
    // edges are computed: left 10 and width 50 give 60, not 59.
    draw.rcItem = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    draw.itemData = itemData;
    // The handler may change the pen, font or clipping of the view's painter; saving and restoring
    // keeps that from reaching the next item.
    painter->save();
    if (CWnd* owner = control->GetOwner())
        owner->SendMessage(WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    else
        control->DrawItem(&draw);
    painter->restore();
    CDCAccess::end(dc);
}

int ownerMeasureItem(CWnd* control, UINT controlType, int item, int defaultHeight, ULONG_PTR itemData)
{
    if (!control)
        return defaultHeight;
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = controlType;
    measure.CtlID = static_cast<UINT>(control->GetDlgCtrlID());
    measure.itemID = static_cast<UINT>(item);
    measure.itemHeight = static_cast<UINT>(defaultHeight);
    measure.itemData = itemData;
    if (CWnd* owner = control->GetOwner())
        owner->SendMessage(WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    else
        control->MeasureItem(&measure);
    // itemHeight went in as the default, so a handler that leaves it alone keeps the default; an
    // answer of 0 is replaced by it too.
    return measure.itemHeight > 0 ? static_cast<int>(measure.itemHeight) : defaultHeight;
}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CWnd* control = windowOf(m_control);
    if (!control)
    {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    UINT state = 0;
    if (option.state & QStyle::State_Selected)
        state |= ODS_SELECTED;
    if (!(option.state & QStyle::State_Enabled))
        state |= ODS_DISABLED;
    if (option.state & QStyle::State_HasFocus)
        state |= ODS_FOCUS;
    // The item data travels in Qt::UserRole; an item without it gives 0.
    ownerDrawItem(control, m_type, index.row(), state, painter, option.rect,
                  static_cast<ULONG_PTR>(index.data(Qt::UserRole).toULongLong()));
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    const int fallback = QFontMetrics(m_control->font()).height() + 2;
    const int height = ownerMeasureItem(windowOf(m_control), m_type, index.row(), fallback,
                                        static_cast<ULONG_PTR>(index.data(Qt::UserRole).toULongLong()));
    // Only the height is the owner's; the width stays what Qt's delegate worked out.
    return QSize(base.width(), height);
}
} // namespace vdui
