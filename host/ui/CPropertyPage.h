#pragma once
// CPropertyPage: one page of a property sheet, built from its template inside the sheet when
// it is first shown. The sheet asks the page before leaving it (OnKillActive: the page's data
// exchange with validation; FALSE keeps it shown), tells it when it is shown (OnSetActive)
// and hands it OK, Cancel and Apply.

#include "ui/CDialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    void OnOK() override;
    void OnCancel() override;
    // Applies the page's changes: OnOK, and the page is no longer modified.
    virtual BOOL OnApply();
    // Marks the page changed, which enables the sheet's Apply button.
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_modified ? TRUE : FALSE; }

    // The tab text; empty takes the template's caption.
    CString m_strCaption;

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
    bool m_modified = false;
};
