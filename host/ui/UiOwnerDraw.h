#pragma once
// Owner drawing of list items (combo boxes, list boxes), for the .cpp files of ui/ only: the
// item delegate that asks the control's owner to paint and size each item.

#include "ui/CWnd.h"

#include <QStyledItemDelegate>

namespace vdui
{
// Sends WM_DRAWITEM for one item to the control's owner (the default handling hands it to
// the control's DrawItem), painting with `painter` inside `rect`.
void ownerDrawItem(CWnd* control, UINT controlType, int item, UINT state, QPainter* painter, const QRect& rect,
                   ULONG_PTR itemData);
// Sends WM_MEASUREITEM for one item; answers the item height (the default when nobody sets one).
int ownerMeasureItem(CWnd* control, UINT controlType, int item, int defaultHeight, ULONG_PTR itemData);

class OwnerDrawDelegate : public QStyledItemDelegate
{
public:
    OwnerDrawDelegate(QWidget* control, UINT controlType) : QStyledItemDelegate(control), m_control(control), m_type(controlType) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QWidget* m_control;
    UINT m_type;
};
} // namespace vdui
