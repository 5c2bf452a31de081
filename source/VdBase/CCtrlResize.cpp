/*
 * Recomputes the places of a window's child controls from a snapshot instead of from their current
 * places. Controls are first listed by id, then FixControls records the handle and rectangle of
 * those it finds together with the parent's client size, and OnSize turns the change in client
 * size into new edges. The calls have to come in that order, because OnSize skips an entry without
 * a handle.
 */
#include "CCtrlResize.h"

#include "ui/CWnd.h"
#include "ui/WinUser.h"

CCtrlResize::CControlInfo::CControlInfo(int id, int flags, CRect& rect, HWND window)
    : m_nID(id), m_nFlags(flags), m_rect(rect), m_hWnd(window)
{
}

CCtrlResize::CControlInfo::~CControlInfo() = default;

CCtrlResize::CCtrlResize() : m_pParent(nullptr), m_rectReference(0, 0, 0, 0) {}

CCtrlResize::~CCtrlResize()
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
        delete m_arrControls[i];
    m_arrControls.RemoveAll();
}

void CCtrlResize::SetParentWnd(CWnd* parent)
{
    m_pParent = parent;
}

int CCtrlResize::AddControl(int id, int flags, CRect& rect)
{
    m_arrControls.Add(new CControlInfo(id, flags, rect, nullptr));
    return 0;
}

int CCtrlResize::FixControls()
{
    if (m_pParent == nullptr)
        return 1;
    m_pParent->GetClientRect(&m_rectReference);
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        CControlInfo* info = m_arrControls[i];
        CWnd* control = m_pParent->GetDlgItem(info->m_nID);
        // A missing control keeps its entry with a null handle, so OnSize passes over it and a
        // later FixControls can still find it.
        info->m_hWnd = control ? control->GetSafeHwnd() : nullptr;
        if (info->m_hWnd == nullptr)
            continue;
        CRect rect;
        control->GetWindowRect(&rect);
        // GetWindowRect answers in screen pixels, while MoveWindow takes the parent's client
        // pixels for a child.
        m_pParent->ScreenToClient(&rect);
        info->m_rect = rect;
    }
    return 0;
}

void CCtrlResize::OnSize()
{
    if (m_pParent == nullptr || m_arrControls.GetSize() == 0)
        return;
    CRect client;
    m_pParent->GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    const int width0 = m_rectReference.Width();
    const int height0 = m_rectReference.Height();
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        const CControlInfo* info = m_arrControls[i];
        CWnd* control = info->m_hWnd ? CWnd::FromHandle(info->m_hWnd) : nullptr;
        if (control == nullptr)
            continue;
        // Always from the recorded place, so that resizing back and forth does not drift.
        const CRect& from = info->m_rect;
        const int flags = info->m_nFlags;
        // Example: the client width grows from 200 to 260 and the control spans 10 to 60. Flag
        // 0x04 alone gives right 120 and left 10 + 60 = 70, so the width stays 50.
        const int right = (flags & 0x04) ? from.right + width - width0 : from.right;
        const int bottom = (flags & 0x08) ? from.bottom + height - height0 : from.bottom;
        const int top = (flags & 0x01) ? from.top : from.top + (bottom - from.bottom);
        int left = (flags & 0x02) ? from.left : from.left + (right - from.right);
        int newRight = right;
        // The centre moves by half the change; each half is truncated on its own.
        if (flags & 0x10)
            newRight = from.right + width / 2 - width0 / 2;
        if (flags & 0x20)
            left = from.left + width / 2 - width0 / 2;
        control->MoveWindow(left, top, newRight - left, bottom - top, TRUE);
        control->InvalidateRect(nullptr, FALSE);
    }
}
