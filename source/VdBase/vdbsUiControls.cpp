#include "vdbsUiControls.h"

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
    if (box->IsKindOf(RUNTIME_CLASS(CComboBoxEx)))
    {
        CImageList* images = static_cast<CComboBoxEx*>(box)->GetImageList();
        int cx = 0, cy = 0;
        if (images != nullptr && images->GetImageCount() > 0 && images->GetIconSize(cx, cy))
            width += cx;
    }
    box->SetDroppedWidth(static_cast<UINT>(width));
}
