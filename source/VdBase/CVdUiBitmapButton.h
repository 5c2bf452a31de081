#pragma once
// The owner-drawn push, check-box and radio button of the control library: an image (from a
// bitmap resource or a bitmap) with or without text, separate images for the normal, hot,
// disabled and checked looks (the disabled ones built here in grey), a classic, flat,
// semi-flat or border-less frame or the themed push-button face, hover and press tracking
// with mouse capture, autorepeat while held, check and radio behaviour of its own (arrow keys
// move within a radio group) and its own tooltip. The library's other owner-drawn buttons
// derive from it.
//
// Commands go out as WM_COMMAND with the control id (BN_CLICKED) and the button's handle: the
// click itself comes from the window's standard handling; the button also sends one on Enter,
// on Space for an auto check box, on an arrow-key radio move and on every autorepeat tick (to
// the parent), on a double click and at press time in respond-on-down mode (to the owner).

#include "VdBaseExport.h"

#include "ui/CButton.h"
#include "ui/CDC.h"
#include "ui/CImageList.h"
#include "ui/CToolTipCtrl.h"

class CBitmap;
class CFont;

class VD_BASE_API CVdUiBitmapButton : public CButton
{
    DECLARE_DYNCREATE(CVdUiBitmapButton)
public:
    CVdUiBitmapButton();
    ~CVdUiBitmapButton() override;

    // Border styles (m_nBorder).
    enum
    {
        kBorder3d = 0,
        kBorderFlat = 1,
        kBorderSemiFlat = 2,
        kBorderNone = 3
    };
    // Text alignments (m_nAlign).
    enum
    {
        kAlignLeft = 0,
        kAlignRight = 1,
        kAlignCenter = 2
    };

    // ---- Images: each call replaces the set it names (normal: normal, hot and disabled;
    // checked: checked, checked hot and checked disabled) -------------------------------------
    // A bitmap resource of the current resource module by name (MAKEINTRESOURCE or "#id");
    // null only clears the set.
    BOOL SetImage(const wchar_t* name);
    // Bitmaps; with autoDestroy both are deleted afterwards. map3dColors is not used.
    BOOL SetImage(HBITMAP bitmap, BOOL autoDestroy = FALSE, HBITMAP hotBitmap = nullptr, BOOL map3dColors = FALSE);
    BOOL SetImage(UINT bitmapId, UINT hotBitmapId = 0);
    BOOL SetCheckedImage(const wchar_t* name);
    BOOL SetCheckedImage(HBITMAP bitmap, BOOL autoDestroy = FALSE, HBITMAP hotBitmap = nullptr,
                         BOOL map3dColors = FALSE);
    BOOL SetCheckedImage(UINT bitmapId, UINT hotBitmapId = 0);
    BOOL Reload(const wchar_t* name) { return SetImage(name); }
    // A window text "name|text": the text becomes the part after the first "|" (and the
    // tooltip), the image the bitmap resource named before it. FALSE without a "|".
    virtual BOOL AutoLoad();
    // Clears all six image sets and the image size.
    virtual void CleanUp();

    // ---- Appearance and behaviour -------------------------------------------------------------
    // Null deactivates the tooltip.
    void SetTooltip(const wchar_t* text);
    CToolTipCtrl& GetToolTipCtrl() { return m_ToolTip; }
    // The whole window text as tooltip when it does not fit the button.
    void EnableFullTextTooltip(BOOL enable = TRUE);
    void SetMouseCursor(HICON cursor) { m_hMouseCursor = cursor; }
    // Milliseconds between the commands sent while the button is held; 0 switches it off.
    void SetAutorepeatMode(int interval) { m_nAutorepeat = interval > 0 ? interval : 0; }
    BOOL IsAutorepeatCommandMode() const { return m_nAutorepeat > 0; }
    // -1: the system colour.
    void SetTextColor(COLORREF color);
    void SetTextHotColor(COLORREF color);
    void SetFaceColor(COLORREF color, BOOL redraw = TRUE);
    void EnableMenuFont(BOOL enable, BOOL redraw = TRUE);
    void EnableImageOnly(bool imageOnly);
    bool IsImageOnly() const { return m_bImageOnly; }
    void SetIsToolButton(BOOL toolButton) { m_nBorder = toolButton ? kBorderFlat : kBorder3d; }
    BOOL GetIsToolButton() const { return m_nBorder == kBorderFlat; }
    // Holds the pressed look until the next left button release.
    void SetPush(BOOL push);
    BOOL IsPush() const { return m_bPressed && m_bHighlighted; }
    BOOL IsPressed() const { return m_bPressed && m_bHighlighted; }
    BOOL IsBPushed() const { return m_bPressed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsCheckBox() const { return m_bCheckBox; }
    BOOL IsRadioButton() const { return m_bRadioButton; }
    BOOL IsAutoCheck() const { return m_bAutoCheck; }
    // Text width + image width + 10 (+10 with text), max(image, text) height + 10; the window
    // is resized unless calcOnly.
    virtual CSize SizeToContent(BOOL calcOnly = FALSE);

    // ---- Drawing helpers ------------------------------------------------------------------------
    // The mask colour of a bitmap: the corner colour most other corners share (the top-left
    // one first on ties).
    static COLORREF GetTransColor(HBITMAP bitmap);
    static COLORREF GetTransColor(CBitmap* bitmap);
    // Percentage -1: every channel half way to the highlight colour; 100 or an empty rectangle:
    // nothing; otherwise every channel scaled (AdjustChannel). Pixels of the transparent colour
    // are kept (-1: none kept). FALSE when the context's pixels cannot be read.
    static BOOL HighlightRect(CDC* dc, CRect rect, int percentage = -1, COLORREF transparent = static_cast<COLORREF>(-1));
    static COLORREF PixelAlpha(COLORREF color, double red, double green, double blue);
    static int AdjustChannel(int value, double ratio);
    // The themed push-button face for the button's state; FALSE when the theme cannot be had.
    static BOOL DrawXPTheme(CDC* dc, CRect rect, CVdUiBitmapButton* button, UINT state);
    static BOOL DrawParentBackground(CWnd* wnd, CDC* dc, RECT* rect = nullptr);
    // Themed drawing on or off; on only when the theme can be opened. Answers the flag.
    static BOOL EnableWinXPTheme(BOOL enable);

    BOOL PreTranslateMessage(MSG* msg) override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    static int m_bWinXPTheme;

    // Settings the owning code and derived classes set directly.
    int m_nBorder = kBorder3d;
    int m_nAlign = kAlignCenter;
    int m_bImageOnRight = 0;
    int m_bTransparent = 0;
    int m_bDrawFocusRect = 1;
    int m_bHighlightChecked = 1;
    int m_bGrayDisabled = 1;
    int m_bRespondOnDown = 0;
    CRect m_rcThemeMargins;
    CSize m_szPushOffset;
    // When false a disabled button is drawn in the theme's normal states and the theme
    // margins are taken off the face.
    bool m_bThemeDisabledState = true;

protected:
    virtual void OnFillBackground(CDC* dc, const CRect& rect);
    // Draws the frame and shrinks `rect` to the content rectangle.
    virtual void OnDrawBorder(CDC* dc, CRect& rect, UINT state);
    virtual void OnDrawFocusRect(CDC* dc, const CRect& rect);
    virtual void OnDraw(CDC* dc, const CRect& rect, UINT state);
    virtual void OnDrawText(CDC* dc, const CString& text, CRect& rect, UINT format);
    // The disabled list of the set (checked or normal) from the bitmap, in grey.
    virtual void CreateMyDisable(HBITMAP bitmap, BOOL checked);
    // Selects the button's font (the default GUI font when none); answers the previous one.
    virtual CFont* SelectFont(CDC* dc);

    void DrawBorder(CDC* dc, CRect& rect, UINT state);
    static COLORREF GetGrayColor(COLORREF color, COLORREF transparent);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    // Sends the button's command (BN_CLICKED) to the parent, or to the owner.
    void SendCommand(bool toOwner);
    BOOL CheckNextPrevRadioButton(BOOL next);
    void UncheckRadioButtonsInGroup();
    void SetImageInternal(HBITMAP bitmap, HBITMAP hotBitmap, BOOL autoDestroy, BOOL checked);
    BOOL SetImageFromResource(const wchar_t* name, UINT id, UINT hotId, BOOL checked);
    void ApplyButtonKind(DWORD& style);

    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnCancelMode(WPARAM, LPARAM);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnEnable(BOOL enable);
    void OnSize(UINT type, int cx, int cy);
    void OnKillFocus(CWnd* newWnd);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnMove(int x, int y);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);

    int m_bPressed = 0;
    int m_bPressBegan = 0;
    int m_bHighlighted = 0;
    int m_bCaptured = 0;
    int m_bChecked = 0;
    int m_bCheckBox = 0;
    int m_bRadioButton = 0;
    int m_bAutoCheck = 0;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    CImageList m_ilNormal;
    CImageList m_ilHot;
    CImageList m_ilDisabled;
    CImageList m_ilChecked;
    CImageList m_ilCheckedHot;
    CImageList m_ilCheckedDisabled;
    int m_bFullTextTooltip = 0;
    int m_bFullTextCheck = 0;
    CToolTipCtrl m_ToolTip;
    HICON m_hMouseCursor = nullptr;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrHotText = static_cast<COLORREF>(-1);
    COLORREF m_clrFace = static_cast<COLORREF>(-1);
    COLORREF m_clrTrans;
    HFONT m_hFont = nullptr;
    int m_nAutorepeat = 0;
    bool m_bTooltipReactivate = false;
    bool m_bPushLock = false;
    bool m_bImageOnly = true;
    bool m_bHasFocus = false;

    DECLARE_MESSAGE_MAP()

private:
    // The drop-down button draws its arrow part through a second button with its own looks.
    friend class CVdUiDropDownButton;

    // Makes the tooltip window once the button has its window.
    void EnsureToolTip();
};
