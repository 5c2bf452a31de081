#pragma once
// CDataExchange: one pass of a dialog's data exchange (DoDataExchange): which way the values
// go, and the control the last exchange touched, which gets the focus when an entry is refused.

#include "win/WinTypes.h"

class CWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate);

    // The control with the id, remembered as the last one; a missing control is a programming
    // error and throws the class library's not-supported exception.
    HWND PrepareCtrl(int id);
    // The same for an edit, whose text is selected when its entry is refused.
    HWND PrepareEditCtrl(int id);
    // Refuses the exchange: the last control gets the focus, then CUserException is thrown
    // (UpdateData catches it and answers FALSE).
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate; // TRUE: controls to members, with validation
    CWnd* m_pDlgWnd;
    HWND m_idLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};
