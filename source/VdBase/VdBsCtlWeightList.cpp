#include "VdBsCtlWeightList.h"

#include "vdbsPickers.h"

#include "ui/CDC.h"
#include "ui/SysColors.h"
#include "ui/WinUser.h"

BEGIN_MESSAGE_MAP(VdBsCtlWeightList, CListBox)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace vdBsCtlWeightList
{
// The height in pixels of the sample bar of a weight (hundredths of a millimetre).
int barHeight(int weight)
{
    switch (weight)
    {
    case 30:
    case 35:
        return 3;
    case 40:
        return 4;
    case 50:
    case 53:
        return 5;
    case 60:
        return 6;
    case 70:
        return 7;
    case 80:
        return 8;
    case 90:
        return 9;
    case 100:
    case 106:
        return 10;
    case 120:
        return 12;
    case 140:
    case 158:
    case 200:
    case 211:
        return 14;
    default:
        return 1; // the logical weights, the default and the thin ones
    }
}
} // namespace vdBsCtlWeightList

void VdBsCtlWeightList::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (drawItem == nullptr || drawItem->itemID == static_cast<UINT>(-1))
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect row(drawItem->rcItem);
    const int weight = static_cast<int>(static_cast<INT_PTR>(drawItem->itemData));
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();

    COLORREF bar = RGB(0, 0, 0);
    if (drawItem->itemState & ODS_SELECTED)
    {
        dc->FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
        dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        bar = RGB(255, 255, 255);
    }
    else
        dc->FillSolidRect(&row, oldBack);

    CRect text = row;
    text.left = (row.left + row.right) / 2 + 7;
    dc->DrawText(vdbsLineWeightToString(static_cast<AcDb::LineWeight>(weight)), &text,
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);

    // The bar: the row's top and bottom close in until the bar's height is left, so that it
    // sits in the middle of the row.
    const int height = vdBsCtlWeightList::barHeight(weight);
    int top = row.top;
    int bottom = row.bottom;
    while (bottom - top >= height + 1)
    {
        ++top;
        if (bottom - top >= height + 1)
            --bottom;
    }
    const int barRight = (row.right - 1) / 2 + 1;
    dc->FillSolidRect(1, bottom - height, barRight - 1, height, bar);

    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void VdBsCtlWeightList::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    if (code == SB_PAGEDOWN || code == SB_PAGEUP)
    {
        // Four rows at a time, one row after the other.
        for (int i = 0; i < 4; ++i)
        {
            const int top = GetTopIndex();
            const int next = code == SB_PAGEDOWN ? top + 1 : top - 1;
            if (next < 0 || next >= GetCount())
                break;
            SetTopIndex(next);
        }
        return;
    }
    CListBox::OnVScroll(code, position, scrollBar);
}
