/*
 * Drives a modeless progress window from the thread that does the work. Init disables the parent
 * and opens the window, StartOperation sets the range and the step, and the reporting calls change
 * the window and then pump messages so that it repaints and input is handled. m_bActive gates the
 * reports, while m_bCanceled carries a cancel from CancelOperation to the worker's next IsCanceled
 * call.
 */
#include "VdBsProgress.h"

#include "vdbsResources.h"

#include "ed/AcApDocManager.h"
#include "ui/UiMessagePump.h"
#include "ui/WinUser.h"

#include <algorithm>
#include <cstdint>

VdBsProgress::VdBsProgress() = default;

VdBsProgress::~VdBsProgress()
{
    // An operation that was completed or cancelled has already released the parent, so only an
    // active one is cleaned up here.
    if (m_bActive)
    {
        ReleaseParent();
        if (m_dlgProgress.m_hWnd != nullptr && m_dlgProgress.IsWindowVisible())
            m_dlgProgress.DestroyWindow();
    }
}

void VdBsProgress::SetStep(int step)
{
    m_nStep = std::max(1, step);
}

void VdBsProgress::Show(int showCommand)
{
    if (m_dlgProgress.m_hWnd != nullptr)
        m_dlgProgress.ShowWindow(showCommand);
}

void VdBsProgress::Init(UINT templateId, CWnd* parent, const CString& title, const CString& text)
{
    if (m_bActive)
        return;
    m_pParent = parent;
    if (m_pParent != nullptr)
        m_pParent->EnableWindow(FALSE);
    m_dlgProgress.m_strTitle = title;
    m_dlgProgress.m_strText = text;
    BOOL created = FALSE;
    if (templateId == 0)
    {
        // The module's resources are pushed only around Create, and are popped whether or not it
        // succeeds.
        acDocManager->pushResourceHandle(vdbsGetInstance());
        created = m_dlgProgress.Create(VdBsDlgProgress::kTemplateId, parent);
        acDocManager->popResourceHandle();
    }
    else
        created = m_dlgProgress.Create(templateId, parent);
    if (!created)
    {
        // No window to report in: the caller's window must not stay disabled.
        ReleaseParent();
        return;
    }
    m_dlgProgress.ShowWindow(SW_SHOWNORMAL);
    m_dlgProgress.SetFocus();
    m_dlgProgress.m_pOwner = this;
    m_bActive = 1;
}

void VdBsProgress::StartOperation(int lower, int upper)
{
    if (!m_bActive)
        return;
    if (lower != upper)
    {
        m_dlgProgress.m_ctrlProgress.SetRange32(lower, upper);
        // About two hundred moves over the whole range, so that a short range moves the bar too.
        const int64_t span = static_cast<int64_t>(upper) - lower;
        // A range of 0 to 1000 gives step 5, and 0 to 50 gives 0, raised to 1. The step must not
        // reach 0, because SetOperationProgress divides by it.
        m_nStep = static_cast<int>(std::max<int64_t>(1, span / 200));
    }
    m_bCanceled = 0;
    m_dlgProgress.SendMessage(WM_NULL);
    m_dlgProgress.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void VdBsProgress::SetOperationProgress(int pos)
{
    if (!m_bActive || pos % m_nStep != 0)
        return;
    m_dlgProgress.m_ctrlProgress.SetPos(pos);
    m_dlgProgress.Invalidate(FALSE);
    PumpMessages();
}

void VdBsProgress::SetOperationText(const CString& text)
{
    if (!m_bActive)
        return;
    m_dlgProgress.SetDlgItemText(VdBsDlgProgress::kTextId, text);
    m_dlgProgress.Invalidate(FALSE);
    PumpMessages();
}

void VdBsProgress::SetOperationTitle(const CString& title)
{
    if (!m_bActive)
        return;
    m_dlgProgress.SetWindowText(title);
}

int VdBsProgress::IsCanceled()
{
    // Pumping comes first so that a cancel waiting in the queue shows in this very answer.
    PumpMessages();
    return m_bCanceled;
}

void VdBsProgress::CancelOperation()
{
    m_bCanceled = 1;
    ReleaseParent();
    m_bActive = 0;
}

void VdBsProgress::CompleteOperation()
{
    if (!m_bActive)
        return;
    int lower = 0;
    int upper = 0;
    m_dlgProgress.m_ctrlProgress.GetRange(lower, upper);
    // The step filter can swallow the final positions: for 0 to 999 the step is 4 and the last
    // move is at 996.
    m_dlgProgress.m_ctrlProgress.SetPos(upper);
    ReleaseParent();
    if (m_dlgProgress.m_hWnd != nullptr && m_dlgProgress.IsWindowVisible())
        m_dlgProgress.DestroyWindow();
    m_bActive = 0;
}

CWnd* VdBsProgress::GetWnd()
{
    return &m_dlgProgress;
}

void VdBsProgress::AfterModalDialog()
{
    if (m_pParent != nullptr)
        m_pParent->EnableWindow(FALSE);
    m_dlgProgress.EnableWindow(TRUE);
}

void VdBsProgress::PumpMessages()
{
    vdui::pumpMessages();
}

void VdBsProgress::ReleaseParent()
{
    if (m_pParent == nullptr)
        return;
    // m_pParent is kept, so GetParent still answers it afterwards.
    m_pParent->EnableWindow(TRUE);
    m_pParent->SetFocus();
}
