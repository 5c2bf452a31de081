/*
 * Turns a dialog's control notifications into commits of its registered numeric edits, tips and
 * help. Enter inside such an edit only moves the focus to OK, so the key and an ordinary focus
 * change both commit through OnKillFocusEdit. The commit, the Enter handling and the tip lookup
 * share the list m_arrEdits. The flags m_bCancel and m_bCommitting hold back commits once the
 * dialog is cancelled or while another commit runs.
 */
#include "CVdUiDialog.h"

#include "CVdUiNumericEdit.h"
#include "vdbsHelp.h"
#include "vdbsModalState.h"
#include "vdbsResources.h"
#include "vdbsUiTips.h"

#include "ed/acedOutput.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiDialog, CAcUiDialog)

BEGIN_MESSAGE_MAP(CVdUiDialog, CAcUiDialog)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CVdUiDialog::OnAcadKeepFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 0, 0xFFFF, &CVdUiDialog::OnKillFocusEdit)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CVdUiDialog::OnToolTipNotify)
    ON_BN_CLICKED(IDHELP, &CVdUiDialog::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CVdUiDialog::CVdUiDialog(UINT templateId, CWnd* parent, HINSTANCE resourceInstance)
    : CAcUiDialog(templateId, parent, resourceInstance)
{
    m_pParentWnd = parent;
    m_hResources = resourceInstance;
}

CVdUiDialog::~CVdUiDialog()
{
    m_arrEdits.SetSize(0);
}

void CVdUiDialog::AfterChangeValue(CVdUiNumericEdit*)
{
}

void CVdUiDialog::BeforeChangeValue(CVdUiNumericEdit*)
{
}

void CVdUiDialog::CancelChangeValue(CVdUiNumericEdit*)
{
}

void CVdUiDialog::OnToolTip(int, CString&)
{
}

void CVdUiDialog::AddEditControl(CWnd* edit)
{
    m_arrEdits.Add(edit);
    if (edit)
        edit->EnableToolTips(FALSE);
}

// Needs a matching FinishAcadCommand on every path, a cancelled pick included; without it the
// dialog stays hidden while its modal run goes on.
void CVdUiDialog::StartAcadCommand()
{
    BeginEditorCommand();
    ShowWindow(SW_HIDE);
}

void CVdUiDialog::FinishAcadCommand()
{
    CompleteEditorCommand(TRUE);
    acedPostCommandPrompt();
    ShowWindow(SW_SHOWNORMAL);
}

void CVdUiDialog::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
}

CVdUiNumericEdit* CVdUiDialog::GetNumericEditCtrl(UINT id)
{
    CWnd* item = GetDlgItem(static_cast<int>(id));
    return item ? GetNumericEditCtrl(item) : nullptr;
}

CVdUiNumericEdit* CVdUiDialog::GetNumericEditCtrl(CWnd* window)
{
    return vdbsFindNumericEdit(m_arrEdits, window);
}

INT_PTR CVdUiDialog::DoModal()
{
    // The frames leave their modal state however the run ends.
    struct ModalBracket
    {
        ModalBracket() { vdbsBeginModalState(); }
        ~ModalBracket() { vdbsEndModalState(); }
        // A copy would run the destructor a second time and end the modal state twice.
        ModalBracket(const ModalBracket&) = delete;
        ModalBracket& operator=(const ModalBracket&) = delete;
    } bracket;
    return CAcUiDialog::DoModal();
}

BOOL CVdUiDialog::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    SetIcon(vdbsGetVardinoIcon(), FALSE);
    // The button's state is decided once, here. A topic set later is still opened by F1, but the
    // button stays as it is.
    if (CWnd* help = GetDlgItem(IDHELP))
        help->EnableWindow(m_strHelpTheme.IsEmpty() ? FALSE : TRUE);
    return TRUE;
}

void CVdUiDialog::OnCancel()
{
    // Set before the base closes the dialog, so that an edit losing the focus during the close
    // does not commit a value being abandoned.
    m_bCancel = 1;
    CAcUiDialog::OnCancel();
}

BOOL CVdUiDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetNumericEditCtrl(CWnd::GetFocus()) != nullptr)
    {
        // The focus change commits the edit; Enter does not close the dialog.
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->SetFocus();
        return TRUE;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

LRESULT CVdUiDialog::OnAcadKeepFocus(WPARAM, LPARAM)
{
    // Zero tells AutoCAD that the dialog does not insist on keeping the focus.
    return 0;
}

void CVdUiDialog::OnKillFocusEdit(UINT id)
{
    if (m_bCancel)
        return;
    // A mouse press on Cancel moves the focus before the click reaches OnCancel, so m_bCancel is
    // still 0 here and the focus itself has to be checked.
    CWnd* focus = CWnd::GetFocus();
    if (focus != nullptr && focus == GetDlgItem(IDCANCEL))
        return;
    // The message map sends the focus loss of every edit here, whatever its id; unregistered ones
    // give null and are left alone.
    CVdUiNumericEdit* edit = GetNumericEditCtrl(id);
    if (edit == nullptr || m_bCommitting)
        return;
    // A refusing edit takes the focus back; the control that loses it then is not committed,
    // or two refusing edits would take the focus from each other without end.
    m_bCommitting = 1;
    BeforeChangeValue(edit);
    if (edit->ValidateValue())
        AfterChangeValue(edit);
    else
        CancelChangeValue(edit);
    m_bCommitting = 0;
}

BOOL CVdUiDialog::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result)
{
    if (header->code != TTN_NEEDTEXTW)
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    const int id = vdbsToolTipControlId(*info);
    CString text = vdbsControlToolTip(this, m_arrEdits, id);
    OnToolTip(id, text);
    // The long text goes to a member because the tooltip control reads it after this handler has
    // returned.
    vdbsDeliverToolTip(*info, text, m_strToolTipText);
    *result = 0;
    return FALSE;
}

void CVdUiDialog::OnHelp()
{
    if (!m_strHelpTheme.IsEmpty())
        vdbsHelp(GetSafeHwnd(), m_strHelpTheme, 0, 0);
}

BOOL CVdUiDialog::OnHelpInfo(HELPINFO*)
{
    OnHelp();
    return TRUE;
}
