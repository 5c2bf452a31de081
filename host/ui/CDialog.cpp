/*
 * Builds a dialog window from its template and carries it through its life. The creating calls go
 * through buildFromTemplate, which leaves the window unshown, and then send WM_INITDIALOG, so
 * controls and font exist before OnInitDialog runs. Escape, Enter and the close box become
 * WM_COMMAND messages, which the message map takes to OnOK and OnCancel; both finish in EndDialog.
 * EndDialog stores the result and stops the modal loop, hides a modeless dialog, or, when no loop
 * runs yet, leaves a flag that makes DoModal skip it.
 */
#include "ui/CDialog.h"

#include "ui/CDataExchange.h"
#include "ui/CFont.h"
#include "ui/CUserException.h"
#include "ui/UiControlFactory.h"
#include "ui/UiGdi.h"
#include "ui/UiModalLoop.h"
#include "ui/UiWidget.h"
#include "ui/VdUiResources.h"
#include "win/WinHost.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace
{
// The dialog's widget: Qt's own ways to close it (the close box, its reject) become the
// Cancel command, as a dialog's are.
class UiDialogWidget : public VdWidget<QDialog>
{
public:
    using VdWidget<QDialog>::VdWidget;

    // Sends the command instead of closing, so an OnCancel override that does not call EndDialog
    // keeps the dialog open. EndDialog closes through done(), which does not come back here.
    // Without an attached window object, Qt's own handling applies.
    void reject() override
    {
        if (m_wnd)
            m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        else
            QDialog::reject();
    }
};
} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_templateId(templateId) {}

// The window goes first, while the control objects and the font still exist. Derived parts are
// already destroyed here, so overrides in derived classes no longer run.
CDialog::~CDialog()
{
    DestroyWindow();
    for (CWnd* control : m_templateControls)
        delete control;
    delete m_dialogFont;
}

void CDialog::OnSetFont(CFont*)
{
}

bool CDialog::buildFromTemplate(bool modal, QWidget* childOf)
{
    if (m_hWnd)
        return false;
    const HINSTANCE module = m_hResources ? m_hResources : vdhost::currentUiResourceModule();
    const vdhost::UiDialogTemplate* dialogTemplate = vdhost::findDialogTemplate(module, m_templateId);
    if (!dialogTemplate)
        return false;
    vdui::ensureApplication();
    // Copy what the window needs: the table may be replaced while the dialog runs.
    const vdhost::UiDialogTemplate layout = *dialogTemplate;
    QWidget* dialog = nullptr;
    if (childOf)
    {
        dialog = new VdWidget<QWidget>(childOf);
        dialog->hide();
    }
    else
    {
        // The owner is the parent's top-level window, even when the parent is itself a child.
        QWidget* owner = (m_pParentWnd && m_pParentWnd->widget()) ? m_pParentWnd->widget()->window() : nullptr;
        auto* top = new UiDialogWidget(owner);
        top->setModal(modal);
        dialog = top;
    }
    dialog->setFont(vdui::dialogFont());
    dialog->setWindowTitle(vdui::toQt(layout.caption));
    dialog->resize(vdhost::dialogUnitsToPixelsX(layout.cx), vdhost::dialogUnitsToPixelsY(layout.cy));
    // WS_VISIBLE is removed because the callers decide about showing. A child also swaps WS_POPUP
    // for WS_CHILD: a style of 0x90000000 (popup and visible) becomes 0x40000000.
    VdWindowAccess::attachOwned(this, dialog, childOf ? ((layout.style & ~(WS_VISIBLE | WS_POPUP)) | WS_CHILD) : (layout.style & ~WS_VISIBLE));
    if (!childOf)
        SetOwner(m_pParentWnd);
    m_modal = modal;
    m_endedEarly = false;
    m_result = 0;
    // Control objects outlive their window, so a second run of the same dialog object must drop
    // those of the previous one before making new ones.
    for (CWnd* control : m_templateControls)
        delete control;
    m_templateControls.clear();
    m_templateControls = vdui::makeTemplateControls(this, layout, m_defaultId);
    if (!m_dialogFont)
    {
        m_dialogFont = new CFont;
        // The size is in tenths of a point: 80 is 8 points, which at 96 pixels per inch is 10.67,
        // rounded to 11 pixels.
        m_dialogFont->CreatePointFont(80, L"MS Shell Dlg");
    }
    OnSetFont(m_dialogFont);
    return true;
}

INT_PTR CDialog::DoModal()
{
    if (!buildFromTemplate(true))
        return -1;
    // Becomes null if OnInitDialog destroys the window, and then the loop is not entered.
    QPointer<QWidget> dialog = widget();
    SendMessage(WM_INITDIALOG);
    if (!m_endedEarly && dialog)
    {
        vdui::ModalLoop loop;
        m_loop = &loop;
        loop.run(dialog);
        // The loop lives on this stack frame, and EndDialog reads a non-null m_loop as a run in
        // progress, so the pointer must not outlast it.
        m_loop = nullptr;
    }
    const int result = m_result;
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    // Checked before the template id is stored, so a refused call leaves an existing dialog's id
    // unchanged.
    if (m_hWnd)
        return FALSE;
    m_templateId = templateId;
    if (parent)
        m_pParentWnd = parent;
    const HINSTANCE module = m_hResources ? m_hResources : vdhost::currentUiResourceModule();
    const vdhost::UiDialogTemplate* dialogTemplate = vdhost::findDialogTemplate(module, templateId);
    // Read from the template, as the window itself is built without WS_VISIBLE.
    const bool visible = dialogTemplate && (dialogTemplate->style & WS_VISIBLE);
    if (!buildFromTemplate(false))
        return FALSE;
    SendMessage(WM_INITDIALOG);
    if (m_hWnd && visible && !m_endedEarly)
        ShowWindow(SW_SHOWNORMAL);
    return m_hWnd ? TRUE : FALSE;
}

BOOL CDialog::CreateChild(CWnd* parent, int x, int y)
{
    if (!parent || !parent->widget() || !buildFromTemplate(false, parent->widget()))
        return FALSE;
    widget()->move(x, y);
    SendMessage(WM_INITDIALOG);
    return m_hWnd ? TRUE : FALSE;
}

BOOL CDialog::CreateChild(UINT templateId, CWnd* parent, int x, int y)
{
    if (m_hWnd)
        return FALSE;
    m_templateId = templateId;
    return CreateChild(parent, x, y);
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    auto* dialog = qobject_cast<QDialog*>(widget());
    // A dialog made by CreateChild has a plain widget, not a QDialog: the result is stored, but
    // the page is neither hidden nor closed.
    if (!dialog)
        return;
    if (m_modal && !m_loop)
    {
        m_endedEarly = true; // ended before its loop started (in OnInitDialog)
        return;
    }
    if (m_modal)
    {
        dialog->done(result);
        m_loop->end();
    }
    else
        dialog->hide();
}

// TRUE from OnInitDialog asks for the default focus; FALSE leaves the focus where the override put
// it. The search tests isHidden because isVisible would be false for every control while the
// dialog is not yet shown.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    const BOOL setFocus = OnInitDialog();
    if (setFocus && widget())
    {
        // The first control that takes the focus gets it.
        for (QObject* child : widget()->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w->focusPolicy() != Qt::NoFocus && !w->isHidden() &&
                                                         w->isEnabled() && vdui::windowOf(w))
            {
                GotoDlgCtrl(vdui::windowOf(w));
                break;
            }
    }
    return setFocus;
}

BOOL CDialog::OnInitDialog()
{
    // Fills the controls from the members; an override that skips the base call must do this
    // itself.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused entry leaves the dialog open, with the focus already set by CDataExchange::Fail.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// Only a refusal is turned into FALSE; other exceptions, such as the one for a missing control,
// pass to the caller. Members saved before the refused entry keep their new values.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try
    {
        DoDataExchange(&dx);
    }
    catch (CUserException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

DWORD CDialog::GetDefID() const
{
    // Zero means that no default was named.
    return m_defaultId != 0 ? m_defaultId : static_cast<DWORD>(IDOK);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control)
        return;
    control->SetFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control->widget()))
        edit->selectAll();
}

void CDialog::NextDlgCtrl() const
{
    if (QWidget* focus = widget() ? widget()->focusWidget() : nullptr)
        focus->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

void CDialog::PrevDlgCtrl() const
{
    if (QWidget* focus = widget() ? widget()->focusWidget() : nullptr)
        focus->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
}

void CDialog::MapDialogRect(LPRECT rect) const
{
    if (!rect)
        return;
    rect->left = vdhost::dialogUnitsToPixelsX(rect->left);
    rect->right = vdhost::dialogUnitsToPixelsX(rect->right);
    rect->top = vdhost::dialogUnitsToPixelsY(rect->top);
    rect->bottom = vdhost::dialogUnitsToPixelsY(rect->bottom);
}

// TRUE means the key is used up and must not be dispatched further.
BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // A dialog inside another window (a property page) leaves the keys to that window.
    if (!msg || msg->message != WM_KEYDOWN || !widget() || !widget()->isWindow())
        return FALSE;
    if (msg->wParam == VK_ESCAPE)
    {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        // A disabled Cancel button blocks Escape, but a dialog without one still gets the command,
        // with a null control handle.
        if (cancel && !cancel->IsWindowEnabled())
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        return TRUE;
    }
    if (msg->wParam == VK_RETURN)
    {
        CWnd* target = CWnd::FromHandle(msg->hwnd);
        // A multiline edit that wants Enter keeps it.
        if (target && qobject_cast<QPlainTextEdit*>(target->widget()) && (target->GetStyle() & ES_WANTRETURN))
            return FALSE;
        UINT id = GetDefID();
        // A focused push button that is a direct child overrides the default: with the focus on
        // button 1001, Enter sends 1001 rather than IDOK.
        if (target && target->GetParent() == this && qobject_cast<QPushButton*>(target->widget()))
            id = static_cast<UINT>(target->GetDlgCtrlID());
        CWnd* button = GetDlgItem(static_cast<int>(id));
        // A disabled button swallows Enter, so the keyboard cannot trigger what the mouse cannot.
        if (button && !button->IsWindowEnabled())
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
        return TRUE;
    }
    return FALSE;
}
