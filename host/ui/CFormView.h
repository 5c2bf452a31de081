#pragma once
// CFormView: a view whose face is a dialog template: Create makes its controls from the
// template of the current resource module, placed by their dialog units, and the view then
// works as a dialog inside its frame (its controls notify it, GetDlgItem finds them, the data
// exchange moves values between them and members). F1 asks the view for help (WM_HELP).

#include "ui/CView.h"

#include <vector>

class CDataExchange;

class CFormView : public CView
{
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT templateId);
    ~CFormView() override;

    // Makes the view a child window of `parent` in `rect` with the template's controls; the
    // class name and the text are not used. FALSE without a parent window, without the
    // template, or when the view exists already.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                void* createContext = nullptr) override;

    // Shows the members in the controls (UpdateData(FALSE)).
    void OnInitialUpdate() override;
    // TRUE saves (and validates) what the controls hold, FALSE shows the members; FALSE when an
    // entry was refused (the user was told).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    UINT GetTemplateId() const { return m_templateId; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    // The controls paint themselves; the view has nothing of its own to draw.
    void OnDraw(CDC* dc) override;

private:
    UINT m_templateId;
    std::vector<CWnd*> m_templateControls;
};
