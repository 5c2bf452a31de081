#pragma once
// CVdUiNumericEdit: the base of the edits for numbers in the system's dialogs. A kind keeps its
// value apart from its text, shows the value with a fixed number of decimals, takes the typed
// text into the value when the dialog commits it (ValidateValue) and refuses a bad text with a
// warning that names the field. With varies display enabled, a value standing for several
// different values shows as "*VAR*", and typing "*VAR*" (any case) gives that value back.
//
// The dialog bases (CVdUiDialog, CVdUiFormView, CVdUiPropertyPage, CVdUiTabChildDialog) commit
// the edits they registered: they call ValidateValue and show GetToolTip.

#include "VdBaseExport.h"

#include "ui/CAcUiEdit.h"

class CObArray;

class VD_BASE_API CVdUiNumericEdit : public CAcUiEdit
{
    DECLARE_DYNAMIC(CVdUiNumericEdit)
public:
    CVdUiNumericEdit();
    ~CVdUiNumericEdit() override;

    // Stores the flag and shows the value again.
    void SetVarEnabled(int enabled);

protected:
    friend class CVdUiDialog;
    friend class CVdUiFormView;
    friend class CVdUiPropertyPage;
    friend class CVdUiTabChildDialog;
    friend CString vdbsControlToolTip(CWnd* owner, const CObArray& edits, int id);

    // Shows the text in a warning box of the base module.
    virtual void DisplayError(CString& text);
    // The tip of the control; empty here.
    virtual CString GetToolTip();
    // Takes the typed text into the value: 1 accepted, 0 refused (the user was told). 1 here.
    virtual int ValidateValue();
    // Writes the value as the text and clears the changed flag; here only clears the flag.
    virtual void DisplayText();

    // Stores the name, quoted ("Шаг" becomes "\"Шаг\""); an empty name stays empty.
    void StoreName(const CString& name);
    // Refuses the typed text: shows the message, gives the focus back with all the text selected.
    int RefuseText(CString message);

    DECLARE_MESSAGE_MAP()

protected:

    CString m_strName;     // with its double quotes, or empty
    CString m_strVaries;   // "*VAR*"
    int m_bVarEnabled = 0;
};
