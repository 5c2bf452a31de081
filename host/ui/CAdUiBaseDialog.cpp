/*
 * Lets a dialog step aside while the user works in the drawing, and turns F1 into WM_HELP.
 * BeginEditorCommand records the windows it hides and the frame's state in m_editorCommand;
 * CompleteEditorCommand takes that record to undo the changes. A non-null m_editorCommand is what
 * marks an interaction as running.
 */
#include "ui/CAdUiBaseDialog.h"

#include "ui/CMDIFrameWnd.h"
#include "ui/UiWidget.h"
#include "ui/acedMainFrame.h"

#include <QPointer>

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CAdUiBaseDialog, CDialog)

CAdUiBaseDialog::CAdUiBaseDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CDialog(templateId, parent)
{
    m_hResources = resources;
    m_pParentWnd = parent;
}

CAdUiBaseDialog::~CAdUiBaseDialog() = default;

// What an editor interaction changed: the windows it hid (the dialog's own first) and whether
// the main frame was disabled before.
struct CAdUiBaseDialog::EditorCommand
{
    // QPointer becomes null when its widget is destroyed, so a window that dies during the
    // interaction is skipped on restore.
    std::vector<QPointer<QWidget>> hidden;
    bool frameWasDisabled = false;
};

void CAdUiBaseDialog::BeginEditorCommand()
{
    if (m_editorCommand)
        return;
    auto command = std::make_unique<EditorCommand>();
    CWnd* frame = acedGetAcadFrame();
    // The dialog's top-level window, then each visible top-level window that owns it.
    for (CWnd* window = GetTopLevelParent(); window && window != frame;)
    {
        QWidget* top = window->widget();
        if (!top || !top->isVisible())
            break;
        command->hidden.emplace_back(top);
        window->ShowWindow(SW_HIDE);
        CWnd* owner = window->GetOwner();
        window = owner ? owner->GetTopLevelParent() : nullptr;
        if (window && window->widget() == top)
            break;
    }
    // Must be read before the frame is enabled on the next line, or the earlier state would be
    // lost.
    command->frameWasDisabled = frame->IsWindowEnabled() == FALSE;
    frame->EnableWindow(TRUE);
    m_editorCommand = std::move(command);
}

void CAdUiBaseDialog::CompleteEditorCommand(BOOL restoreDialogs)
{
    if (!m_editorCommand)
        return;
    // Taking the record out first means IsInEditorCommand already answers FALSE while the frame
    // and windows are put back.
    const std::unique_ptr<EditorCommand> command = std::move(m_editorCommand);
    // This happens even when the dialogs stay hidden, since restoreDialogs governs only the
    // windows.
    if (command->frameWasDisabled)
        acedGetAcadFrame()->EnableWindow(FALSE);
    if (!restoreDialogs)
        return;
    // Outermost first, so that the dialog's own window comes back on top.
    for (auto it = command->hidden.rbegin(); it != command->hidden.rend(); ++it)
        if (QWidget* top = it->data())
            if (CWnd* window = vdui::windowOf(top))
                window->ShowWindow(SW_SHOW);
}

BOOL CAdUiBaseDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    EnableToolTips(TRUE);
    vdhost::installToolTipRequests(this);
    return result;
}

BOOL CAdUiBaseDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1)
    {
        HELPINFO info;
        // Without a focused control, iCtrlId and hItemHandle keep these zeros.
        std::memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.iContextType = HELPINFO_WINDOW;
        if (CWnd* focus = CWnd::GetFocus())
        {
            info.iCtrlId = focus->GetDlgCtrlID();
            info.hItemHandle = reinterpret_cast<HANDLE>(focus->GetSafeHwnd());
        }
        // The request goes to the dialog itself, and the focused control is named only in info.
        SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}
