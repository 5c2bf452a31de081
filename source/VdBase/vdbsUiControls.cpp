/*
 * Measures combo box items to size the drop-down list, and keeps list column layouts in the user's
 * settings. Saving and loading share the same value names under the caller's key, so a change to
 * the names or their meaning must be made in both functions.
 */
#include "vdbsUiControls.h"

#include "VdBsSettingsRegistry.h"

#include "ui/CClientDC.h"
#include "ui/CComboBoxEx.h"
#include "ui/CFont.h"
#include "ui/CImageList.h"
#include "ui/SysColors.h"

#include <algorithm>

extern "C" void vdbsSetMaxDroppedWidth(CComboBox* box)
{
    if (box == nullptr || box->GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(box);
    // The box's font must be selected before measuring, since a fresh device context has a
    // different one; the old font goes back before the context is released.
    CFont* old = dc.SelectObject(box->GetFont());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    int width = 0;
    CString text;
    for (int i = 0; i < box->GetCount(); ++i)
    {
        box->GetLBText(i, text);
        width = std::max(width, static_cast<int>(dc.GetTextExtent(text).cx + metrics.tmAveCharWidth));
    }
    dc.SelectObject(old);
    width += 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    // The class is checked at run time because the cast to CComboBoxEx is valid only for such a
    // box.
    if (box->IsKindOf(RUNTIME_CLASS(CComboBoxEx)))
    {
        CImageList* images = static_cast<CComboBoxEx*>(box)->GetImageList();
        int cx = 0, cy = 0;
        if (images != nullptr && images->GetImageCount() > 0 && images->GetIconSize(cx, cy))
            width += cx;
    }
    box->SetDroppedWidth(static_cast<UINT>(width));
}

void vdbsSaveColumnLayout(const CString& path, const std::vector<int>& order, const std::vector<int>& widths)
{
    VdBsSettingsRegistry store;
    if (!store.SetSettingsKey(path))
        return;
    // If the vectors differ in length, only the positions both have are stored, and ColumnCount
    // agrees with what follows.
    const int count = static_cast<int>(std::min(order.size(), widths.size()));
    store.WriteSettingsInteger(L"ColumnCount", count);
    CString name;
    for (int i = 0; i < count; ++i)
    {
        name.Format(L"ColumnOrder_%d", i);
        store.WriteSettingsInteger(name, order[static_cast<size_t>(i)]);
        name.Format(L"ColumnWidth_%d", i);
        store.WriteSettingsInteger(name, widths[static_cast<size_t>(i)]);
    }
    store.CloseSettingsKey();
}

bool vdbsLoadColumnLayout(const CString& path, int count, std::vector<int>& order, std::vector<int>& widths)
{
    if (count <= 0)
        return false;
    VdBsSettingsRegistry store;
    if (!store.SetSettingsKey(path))
        return false;
    int stored = -1;
    if (!store.ReadSettingsInteger(L"ColumnCount", stored) || stored != count)
        return false;
    // Values are gathered in local vectors, so a failure halfway leaves the caller's layout
    // untouched.
    std::vector<int> readOrder(static_cast<size_t>(count)), readWidths(static_cast<size_t>(count));
    std::vector<bool> seen(static_cast<size_t>(count), false);
    CString name;
    for (int i = 0; i < count; ++i)
    {
        // In-range columns without repeats make a permutation: with count 3, a stored order of 2,
        // 0, 2 is refused at the third position because column 2 was already seen.
        int column = -1, width = -1;
        name.Format(L"ColumnOrder_%d", i);
        if (!store.ReadSettingsInteger(name, column) || column < 0 || column >= count ||
            seen[static_cast<size_t>(column)])
            return false;
        name.Format(L"ColumnWidth_%d", i);
        if (!store.ReadSettingsInteger(name, width) || width < 0 || width > 32767)
            return false;
        seen[static_cast<size_t>(column)] = true;
        readOrder[static_cast<size_t>(i)] = column;
        readWidths[static_cast<size_t>(i)] = width;
    }
    order.swap(readOrder);
    widths.swap(readWidths);
    return true;
}
