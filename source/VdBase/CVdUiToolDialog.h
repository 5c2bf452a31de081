#pragma once
// CVdUiToolDialog: a modeless tool window that can fold away. With auto-hide on, the window
// folds to a 200-pixel strip, as high as a small caption plus 5, at the right end of its top
// edge when the CAD application takes the focus back while the mouse is outside it, and
// unfolds to its previous place when the mouse comes over it again. Its caption carries two
// buttons of its own, drawn with the frame: the pin, which switches auto-hide (lying while it is
// on), and, when a help topic is set, the help button, which opens the topic as the Help button
// and F1 do.

#include "VdBaseExport.h"

#include "ui/CAcUiDialog.h"
#include "ui/CImageList.h"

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
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL active);
    // A click on the pin or the help button of the caption (point in screen coordinates).
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    void unfoldOnMouse();
    // The caption buttons' places in window coordinates (16 x 16 each); help is empty when
    // no help topic is set.
    void captionButtons(CRect& pin, CRect& help) const;
    void drawCaptionButtons();

protected:
    int m_bActive = 0;      // the window is active or the mouse is over it
    int m_bAutoHide = 0;    // the user's pin
    CRect m_rectUnfolded;   // screen pixels
    CString m_strHelpTheme;
    CImageList m_images; // 0: the pin lying (auto-hide on), 1: standing, 2: help
};
