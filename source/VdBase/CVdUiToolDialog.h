#pragma once
// CVdUiToolDialog: a modeless tool window that can fold away. With auto-hide on, the window
// folds to a 200-pixel strip, as high as a small caption plus 5, at the right end of its top
// edge when the CAD application takes the focus back while the mouse is outside it, and
// unfolds to its previous place when the mouse comes over it again. The Help button and F1
// open its help topic.

#include "VdBaseExport.h"

#include "ui/CAcUiDialog.h"

class VD_BASE_API CVdUiToolDialog : public CAcUiDialog
{
    DECLARE_DYNAMIC(CVdUiToolDialog)
public:
    explicit CVdUiToolDialog(CWnd* parent = nullptr);
    ~CVdUiToolDialog() override;

    int IsAutoHide() const { return m_bAutoHide; }
    // Switched on, the window's place now is the one it unfolds to.
    void SetAutoHide(int autoHide);
    void SetHelpTheme(const CString& topic) { m_strHelpTheme = topic; }
    CString GetHelpTheme() const { return m_strHelpTheme; }

    BOOL OnInitDialog() override;

    // The CAD application asks whether the window keeps the keyboard focus (nonzero: keeps it).
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    void OnMouseMove(UINT flags, CPoint point);
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    void unfoldOnMouse();

protected:
    int m_bActive = 0;      // the window is active or the mouse is over it
    int m_bAutoHide = 0;    // the user's pin
    CRect m_rectUnfolded;   // screen pixels
    CString m_strHelpTheme;
};
