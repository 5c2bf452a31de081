/*
 * Answers a dialog's tooltip request in three steps: the request is turned into a control id, the
 * id into a text, and the text is put where the request can read it. Numeric edits are recognised
 * by pointer identity in the list the dialog passes in, and their own tip goes before the window
 * text of a bitmap button.
 */
#include "vdbsUiTips.h"

#include "CVdUiBitmapButton.h"
#include "CVdUiNumericEdit.h"

#include <cwchar>

CVdUiNumericEdit* vdbsFindNumericEdit(const CObArray& edits, CWnd* window)
{
    if (window == nullptr)
        return nullptr;
    for (INT_PTR i = 0; i < edits.GetSize(); ++i)
    {
        CObject* entry = edits.GetAt(i);
        if (entry == window && entry->IsKindOf(RUNTIME_CLASS(CVdUiNumericEdit)))
            return static_cast<CVdUiNumericEdit*>(entry);
    }
    return nullptr;
}

int vdbsToolTipControlId(const NMTTDISPINFOW& info)
{
    if (info.uFlags & TTF_IDISHWND)
    {
        CWnd* window = CWnd::FromHandle(reinterpret_cast<HWND>(info.hdr.idFrom));
        return window ? window->GetDlgCtrlID() : 0;
    }
    return static_cast<int>(info.hdr.idFrom);
}

CString vdbsControlToolTip(CWnd* owner, const CObArray& edits, int id)
{
    CString text;
    if (id == 0 || owner == nullptr)
        return text;
    CWnd* control = owner->GetDlgItem(id);
    if (control == nullptr)
        return text;
    if (CVdUiNumericEdit* edit = vdbsFindNumericEdit(edits, control))
        text = edit->GetToolTip();
    else if (control->IsKindOf(RUNTIME_CLASS(CVdUiBitmapButton)))
        control->GetWindowText(text);
    return text;
}

void vdbsDeliverToolTip(NMTTDISPINFOW& info, const CString& text, CString& store)
{
    constexpr int kRoom = static_cast<int>(sizeof(info.szText) / sizeof(info.szText[0]));
    // The strict comparison leaves room for the terminator, which the copy below takes along with
    // its + 1.
    if (text.GetLength() < kRoom)
    {
        std::wmemcpy(info.szText, text, static_cast<size_t>(text.GetLength()) + 1);
        info.lpszText = info.szText;
        return;
    }
    // The request keeps only a pointer here, so store must stay unchanged until the tip has been
    // shown.
    store = text;
    info.lpszText = store.GetBuffer();
}
