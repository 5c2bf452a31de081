/*
 * Keeps an image number beside each item of a Qt combo box and shows the matching picture as the
 * item's icon. The number is stored under an item role of its own, while text and item data go
 * through the base class or Qt directly. InsertItem and SetItem store what the mask names and then
 * call applyImage, which turns the stored number into an icon from the current image list.
 * SetImageList runs the same step over all items, so items may be filled before or after the list
 * is set.
 */
#include "ui/CComboBoxEx.h"

#include "ui/CImageList.h"
#include "ui/UiImages.h"
#include "ui/UiWidget.h"

#include <QComboBox>
#include <QPixmap>
#include <QSignalBlocker>

IMPLEMENT_DYNAMIC(CComboBoxEx, CComboBox)

namespace
{
// One past Qt::UserRole, the role QComboBox uses by default, so that the image number does not
// take that slot.
constexpr int kComboExImageRole = Qt::UserRole + 1;
}

BOOL CComboBoxEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"ComboBoxEx32", nullptr, style, rect, parent, id);
}

int CComboBoxEx::InsertItem(const COMBOBOXEXITEM* item)
{
    auto* combo = qobject_cast<QComboBox*>(widget());
    if (!combo || !item)
        return -1;
    // With three items, an iItem of -1 becomes 3, which appends.
    const int at = item->iItem < 0 ? combo->count() : static_cast<int>(item->iItem);
    const int index = InsertString(at, (item->mask & CBEIF_TEXT) ? item->pszText : L"");
    // From here on the index InsertString answered counts, not the one asked for.
    if (index < 0)
        return -1;
    combo->setItemData(index, (item->mask & CBEIF_IMAGE) ? item->iImage : -1, kComboExImageRole);
    if (item->mask & CBEIF_LPARAM)
        SetItemData(index, static_cast<DWORD_PTR>(item->lParam));
    applyImage(index);
    return index;
}

BOOL CComboBoxEx::GetItem(COMBOBOXEXITEM* item) const
{
    auto* combo = qobject_cast<QComboBox*>(widget());
    if (!combo || !item || item->iItem < 0 || item->iItem >= combo->count())
        return FALSE;
    const int index = static_cast<int>(item->iItem);
    if (item->mask & CBEIF_IMAGE)
        item->iImage = combo->itemData(index, kComboExImageRole).toInt();
    if (item->mask & CBEIF_LPARAM)
        item->lParam = static_cast<LPARAM>(GetItemData(index));
    if ((item->mask & CBEIF_TEXT) && item->pszText && item->cchTextMax > 0)
    {
        const std::wstring text = combo->itemText(index).toStdWString();
        // One place is kept for the terminator: "Hello" with a cchTextMax of 4 is cut to "Hel" and
        // a null.
        const size_t n = std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::copy_n(text.c_str(), n, item->pszText);
        item->pszText[n] = L'\0';
    }
    return TRUE;
}

BOOL CComboBoxEx::SetItem(const COMBOBOXEXITEM* item)
{
    auto* combo = qobject_cast<QComboBox*>(widget());
    if (!combo || !item || item->iItem < 0 || item->iItem >= combo->count())
        return FALSE;
    const int index = static_cast<int>(item->iItem);
    if (item->mask & CBEIF_TEXT)
        combo->setItemText(index, vdui::toQt(item->pszText));
    if (item->mask & CBEIF_IMAGE)
        combo->setItemData(index, item->iImage, kComboExImageRole);
    if (item->mask & CBEIF_LPARAM)
        SetItemData(index, static_cast<DWORD_PTR>(item->lParam));
    applyImage(index);
    return TRUE;
}

void CComboBoxEx::applyImage(int index)
{
    auto* combo = qobject_cast<QComboBox*>(widget());
    if (!combo)
        return;
    const QVariant stored = combo->itemData(index, kComboExImageRole);
    const int image = stored.isValid() ? stored.toInt() : -1;
    const QSignalBlocker quiet(combo);
    // A number outside the list stays stored and merely shows no icon, so a larger list set later
    // can still show it.
    if (m_images && m_images->data() && image >= 0 && image < m_images->GetImageCount())
        combo->setItemIcon(index, QIcon(QPixmap::fromImage(m_images->data()->images[static_cast<size_t>(image)])));
    else
        combo->setItemIcon(index, QIcon());
}

CImageList* CComboBoxEx::SetImageList(CImageList* images)
{
    CImageList* old = m_images;
    // Set before the loop below, because applyImage reads m_images. Only the pointer is kept.
    m_images = images;
    if (auto* combo = qobject_cast<QComboBox*>(widget()))
    {
        int cx = 16, cy = 16;
        if (images)
            images->GetIconSize(cx, cy);
        combo->setIconSize(QSize(cx, cy));
        for (int i = 0; i < combo->count(); ++i)
            applyImage(i);
    }
    return old;
}
