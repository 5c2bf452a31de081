#include "ui/CHeaderCtrl.h"

#include "ui/UiWidget.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace
{
// Item data per column: the format, the data word.
constexpr int kHeaderFormatRole = Qt::UserRole;
constexpr int kHeaderDataRole = Qt::UserRole + 1;

class UiHeaderWidget : public VdWidget<QHeaderView>
{
public:
    UiHeaderWidget(QWidget* parent) : VdWidget<QHeaderView>(Qt::Horizontal, parent), m_model(0, 0, this)
    {
        setModel(&m_model);
    }
    QStandardItemModel m_model;
    bool m_quiet = false;
};

UiHeaderWidget* headerOf(QWidget* widget)
{
    return dynamic_cast<UiHeaderWidget*>(widget);
}

Qt::Alignment headerAlignment(int format)
{
    return ((format & HDF_JUSTIFYMASK) == HDF_RIGHT    ? Qt::AlignRight
            : (format & HDF_JUSTIFYMASK) == HDF_CENTER ? Qt::AlignHCenter
                                                       : Qt::AlignLeft) |
           Qt::AlignVCenter;
}

LRESULT notifyHeader(UiHeaderWidget* header, UINT code, int index, HDITEM* item)
{
    CWnd* wnd = vdui::windowOf(header);
    if (!wnd)
        return 0;
    NMHEADER info{};
    info.iItem = index;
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
    header->setSectionsClickable((style & HDS_BUTTONS) != 0);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setSectionsMovable(false);
    QObject::connect(header, &QHeaderView::sectionResized, header, [header](int index, int oldSize, int newSize) {
        if (header->m_quiet)
            return;
        HDITEM item{};
        item.mask = HDI_WIDTH;
        item.cxy = newSize;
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
    index = std::min(index, header->m_model.columnCount());
    header->m_quiet = true;
    header->m_model.insertColumn(index);
    const int format = (item->mask & HDI_FORMAT) ? item->fmt : HDF_LEFT;
    header->m_model.setHeaderData(index, Qt::Horizontal, (item->mask & HDI_TEXT) ? vdui::toQt(item->pszText) : QString());
    header->m_model.setHeaderData(index, Qt::Horizontal, QVariant::fromValue(headerAlignment(format)), Qt::TextAlignmentRole);
    header->m_model.setHeaderData(index, Qt::Horizontal, format, kHeaderFormatRole);
    header->m_model.setHeaderData(index, Qt::Horizontal, QVariant::fromValue<qlonglong>((item->mask & HDI_LPARAM) ? item->lParam : 0),
                                  kHeaderDataRole);
    header->resizeSection(index, (item->mask & HDI_WIDTH) ? std::max(item->cxy, 0) : 100);
    header->m_quiet = false;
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
    return TRUE;
}

int CHeaderCtrl::GetItemCount() const
{
    UiHeaderWidget* header = headerOf(widget());
    return header ? header->m_model.columnCount() : -1;
}

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const
{
    UiHeaderWidget* header = headerOf(widget());
    if (!header || !item || index < 0 || index >= header->m_model.columnCount())
        return FALSE;
    if (item->mask & HDI_WIDTH)
        item->cxy = header->sectionSize(index);
    if (item->mask & HDI_FORMAT)
        item->fmt = header->m_model.headerData(index, Qt::Horizontal, kHeaderFormatRole).toInt();
    if (item->mask & HDI_LPARAM)
        item->lParam = static_cast<LPARAM>(header->m_model.headerData(index, Qt::Horizontal, kHeaderDataRole).toLongLong());
    if (item->mask & HDI_ORDER)
        item->iOrder = header->visualIndex(index);
    if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0)
    {
        const std::wstring text = header->m_model.headerData(index, Qt::Horizontal).toString().toStdWString();
        const size_t n = std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::copy_n(text.c_str(), n, item->pszText);
        item->pszText[n] = L'\0';
    }
    return TRUE;
}

BOOL CHeaderCtrl::SetItem(int index, HDITEM* item)
{
    UiHeaderWidget* header = headerOf(widget());
    if (!header || !item || index < 0 || index >= header->m_model.columnCount())
        return FALSE;
    if (item->mask & HDI_TEXT)
        header->m_model.setHeaderData(index, Qt::Horizontal, vdui::toQt(item->pszText));
    if (item->mask & HDI_FORMAT)
    {
        header->m_model.setHeaderData(index, Qt::Horizontal, item->fmt, kHeaderFormatRole);
        header->m_model.setHeaderData(index, Qt::Horizontal, QVariant::fromValue(headerAlignment(item->fmt)), Qt::TextAlignmentRole);
    }
    if (item->mask & HDI_LPARAM)
        header->m_model.setHeaderData(index, Qt::Horizontal, QVariant::fromValue<qlonglong>(item->lParam), kHeaderDataRole);
    if (item->mask & HDI_WIDTH)
        header->resizeSection(index, std::max(item->cxy, 0)); // asks and tells the owner
    return TRUE;
}

BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const
{
    UiHeaderWidget* header = headerOf(widget());
    if (!header || !rect || index < 0 || index >= header->m_model.columnCount())
        return FALSE;
    const int left = header->sectionViewportPosition(index);
    *rect = RECT{left, 0, left + header->sectionSize(index), header->height()};
    return TRUE;
}

BOOL CHeaderCtrl::GetOrderArray(LPINT order, int count) const
{
    UiHeaderWidget* header = headerOf(widget());
    if (!header || !order || count != header->m_model.columnCount())
        return FALSE;
    for (int position = 0; position < count; ++position)
        order[position] = header->logicalIndex(position);
    return TRUE;
}

BOOL CHeaderCtrl::SetOrderArray(int count, LPINT order)
{
    UiHeaderWidget* header = headerOf(widget());
    if (!header || !order || count != header->m_model.columnCount())
        return FALSE;
    // Only a permutation of the items is an order.
    std::vector<bool> seen(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i)
    {
        if (order[i] < 0 || order[i] >= count || seen[static_cast<size_t>(order[i])])
            return FALSE;
        seen[static_cast<size_t>(order[i])] = true;
    }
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
    area.top += height;
    return TRUE;
}
