/*
 * Runs a set of caller-owned pages as one modal window. DoModal measures the templates, builds the
 * tabs and buttons, shows the first page through activate and blocks in a local loop until finish
 * ends it. Buttons, keys and the window's close all arrive as WM_COMMAND in OnCommand, while tab
 * changes come through OnNotify. Page windows are made on first showing, so a page without a
 * window has not been seen and is skipped by OK, Cancel and Apply.
 */
#include "ui/CPropertySheet.h"

#include "ui/CButton.h"
#include "ui/CPropertyPage.h"
#include "ui/CTabCtrl.h"
#include "ui/UiGdi.h"
#include "ui/UiModalLoop.h"
#include "ui/UiWidget.h"
#include "ui/VdUiResources.h"
#include "win/WinHost.h"

#include <QDialog>
#include <QPointer>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace
{
// The sheet's window: Qt's ways to close it are Cancel.
class UiSheetWidget : public VdWidget<QDialog>
{
public:
    using VdWidget<QDialog>::VdWidget;
    // The command ends in finish, which calls done and not reject, so this does not call itself
    // again. Without an attached window object the dialog closes the ordinary way.
    void reject() override
    {
        if (m_wnd)
            m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        else
            QDialog::reject();
    }
};

constexpr int kSheetMargin = 7;
constexpr int kSheetButtonWidth = 75;
constexpr int kSheetButtonHeight = 23;
} // namespace

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : m_caption(caption), m_parent(parent), m_active(static_cast<int>(selectPage))
{
}

CPropertySheet::~CPropertySheet()
{
    // The windows go first, while the tab and button objects attached to them still exist. The
    // pages are not deleted, as they belong to the caller.
    DestroyWindow();
    delete m_tabs;
    for (CButton* button : m_buttons)
        delete button;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (page)
    {
        page->m_sheet = this;
        m_pages.push_back(page);
    }
}

void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= GetPageCount() || m_hWnd)
        return; // pages of a running sheet stay
    // A removed page may outlive the sheet, so its back pointer is cleared and SetModified no
    // longer reaches here.
    m_pages[static_cast<size_t>(index)]->m_sheet = nullptr;
    m_pages.erase(m_pages.begin() + index);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return (index >= 0 && index < GetPageCount()) ? m_pages[static_cast<size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

bool CPropertySheet::activate(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return false;
    // The page goes just below the tabs, at the same offsets DoModal uses to size the sheet. A
    // failed creation returns before the old page is hidden or m_active changes.
    if (!page->m_hWnd && !page->CreateChild(this, kSheetMargin + 2, kSheetMargin + m_tabs->widget()->height() + 2))
        return false;
    for (CPropertyPage* other : m_pages)
        if (other != page && other->m_hWnd)
            other->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    m_active = index;
    m_tabs->SetCurSel(index);
    page->OnSetActive();
    return true;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return FALSE;
    // Before the run there is no page to ask, so the index is only remembered and activate gets it
    // from DoModal.
    if (!m_hWnd)
    {
        m_active = index;
        return TRUE;
    }
    if (index == m_active)
        return TRUE;
    CPropertyPage* leaving = GetActivePage();
    if (leaving && leaving->m_hWnd && !leaving->OnKillActive())
        return FALSE;
    return activate(index) ? TRUE : FALSE;
}

void CPropertySheet::updateApply()
{
    // Before the first run there are no buttons, yet pages may already call SetModified.
    if (!m_buttons[2])
        return;
    bool modified = false;
    for (CPropertyPage* page : m_pages)
        modified = modified || page->m_modified;
    m_buttons[2]->EnableWindow(modified ? TRUE : FALSE);
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_pages.empty() || m_hWnd)
        return -1;
    // The page area holds the largest page.
    m_pageWidth = m_pageHeight = 0;
    for (CPropertyPage* page : m_pages)
    {
        // A page's own resource module wins over the current one. A missing template returns -1
        // here, before a window has been made.
        const HINSTANCE module = page->m_hResources ? page->m_hResources : vdhost::currentUiResourceModule();
        const vdhost::UiDialogTemplate* layout = vdhost::findDialogTemplate(module, page->GetTemplateId());
        if (!layout)
            return -1;
        m_pageWidth = std::max(m_pageWidth, vdhost::dialogUnitsToPixelsX(layout->cx));
        m_pageHeight = std::max(m_pageHeight, vdhost::dialogUnitsToPixelsY(layout->cy));
        if (page->m_strCaption.IsEmpty())
            page->m_strCaption = layout->caption;
    }
    vdui::ensureApplication();
    QWidget* owner = (m_parent && m_parent->widget()) ? m_parent->widget()->window() : nullptr;
    auto* dialog = new UiSheetWidget(owner);
    dialog->setModal(true);
    dialog->setFont(vdui::dialogFont());
    dialog->setWindowTitle(vdui::toQt(m_caption));
    VdWindowAccess::attachOwned(this, dialog, WS_POPUP | WS_CAPTION);
    SetOwner(m_parent);

    // The objects of an earlier run are kept until now, so the sheet can be run again.
    delete m_tabs;
    m_tabs = new CTabCtrl;
    m_tabs->Create(WS_CHILD | WS_VISIBLE, CRect(kSheetMargin, kSheetMargin, kSheetMargin + m_pageWidth + 4, kSheetMargin + 24), this,
                   AFX_IDC_TAB_CONTROL);
    for (int i = 0; i < GetPageCount(); ++i)
        m_tabs->InsertItem(i, m_pages[static_cast<size_t>(i)]->m_strCaption);
    const int pageTop = kSheetMargin + m_tabs->widget()->height() + 2;
    const int buttonsTop = pageTop + m_pageHeight + kSheetMargin;
    const int width = m_pageWidth + 2 * kSheetMargin + 4;
    dialog->resize(width, buttonsTop + kSheetButtonHeight + kSheetMargin);
    const struct
    {
        UINT id;
        const wchar_t* text;
        DWORD style;
    } buttons[3] = {{IDOK, L"ОК", BS_DEFPUSHBUTTON}, {IDCANCEL, L"Отмена", BS_PUSHBUTTON}, {ID_APPLY_NOW, L"Применить", BS_PUSHBUTTON}};
    for (int i = 0; i < 3; ++i)
    {
        delete m_buttons[i];
        m_buttons[i] = new CButton;
        // Buttons are laid out from the right edge, 81 pixels apart. With pages 300 wide the sheet
        // is 318, and the right edges fall at 149, 230 and 311.
        const int right = width - kSheetMargin - (2 - i) * (kSheetButtonWidth + 6);
        m_buttons[i]->Create(buttons[i].text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | buttons[i].style,
                             CRect(right - kSheetButtonWidth, buttonsTop, right, buttonsTop + kSheetButtonHeight), this, buttons[i].id);
    }
    updateApply();
    // A loop that ends without finish counts as Cancel.
    m_result = IDCANCEL;
    QPointer<QWidget> alive = dialog;
    // The remembered index may not fit the pages: 5 with three pages becomes 2.
    if (!activate(std::clamp(m_active, 0, GetPageCount() - 1)))
    {
        DestroyWindow();
        return -1;
    }
    vdui::ModalLoop loop;
    // finish ends the run through this pointer. The loop lives on the stack, so the pointer is
    // cleared as soon as run returns.
    m_loop = &loop;
    loop.run(dialog);
    m_loop = nullptr;
    const int result = m_result;
    // The pages' windows go with the sheet's; the page objects stay the caller's.
    DestroyWindow();
    return result;
}

void CPropertySheet::finish(int result)
{
    m_result = result;
    if (auto* dialog = qobject_cast<QDialog*>(widget()))
        dialog->done(result);
    if (m_loop)
        m_loop->end();
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDOK:
    {
        CPropertyPage* page = GetActivePage();
        // A refusal keeps the sheet open, and no page has been told OK yet.
        if (page && page->m_hWnd && !page->OnKillActive())
            return TRUE;
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->OnOK();
        finish(IDOK);
        return TRUE;
    }
    case IDCANCEL:
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->OnCancel();
        finish(IDCANCEL);
        return TRUE;
    case ID_APPLY_NOW:
    {
        CPropertyPage* page = GetActivePage();
        if (page && page->m_hWnd && !page->OnKillActive())
            return TRUE;
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd && p->m_modified)
                p->OnApply();
        // OnApply clears the flags without telling the sheet, so the button is brought up to date
        // here.
        updateApply();
        return TRUE;
    }
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->idFrom == AFX_IDC_TAB_CONTROL)
    {
        if (header->code == TCN_SELCHANGING)
        {
            // m_active still names the page being left. A result of 1 refuses the change.
            CPropertyPage* page = GetActivePage();
            *result = (page && page->m_hWnd && !page->OnKillActive()) ? 1 : 0;
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE)
        {
            // The page being left has already agreed under TCN_SELCHANGING, so activate is called
            // directly and it is not asked twice.
            activate(m_tabs->GetCurSel());
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg)
{
    if (!msg || msg->message != WM_KEYDOWN || !widget())
        return FALSE;
    if (msg->wParam == VK_ESCAPE)
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    }
    if (msg->wParam == VK_RETURN)
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }
    return FALSE;
}
