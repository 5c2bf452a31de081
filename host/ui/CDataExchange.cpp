/*
 * Carries the state of one data exchange pass: preparing a control records its window and whether
 * it is an edit, and a later refusal uses that record to put the user back at the entry.
 */
#include "ui/CDataExchange.h"

#include "mfc/CException.h"
#include "ui/CUserException.h"
#include "ui/CWnd.h"
#include "ui/UiWidget.h"

#include <QLineEdit>

CDataExchange::CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!control)
        AfxThrowNotSupportedException();
    m_idLastControl = control->m_hWnd;
    m_bEditLastControl = FALSE;
    return control->m_hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND hWnd = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWnd;
}

void CDataExchange::Fail()
{
    // When members go to controls there is no user entry to return to, so the focus stays put.
    if (!m_bSaveAndValidate)
        AfxThrowUserException();
    if (CWnd* control = CWnd::FromHandle(m_idLastControl))
    {
        control->SetFocus();
        if (m_bEditLastControl)
            if (auto* edit = qobject_cast<QLineEdit*>(control->widget()))
                edit->selectAll();
    }
    AfxThrowUserException();
}
