#pragma once
// CCtrlResize: moves and stretches the controls of a window when the window is resized, by
// anchoring flags per control. The window owns one, names its controls with AddControl, calls
// FixControls once the controls exist (their places and the window's client size then are the
// reference) and OnSize after each resize.
//
// Anchor flags; the client size is W x H now and was w0 x h0 at FixControls:
//   0x01 the top edge stays (else it moves with the bottom edge: the height is kept);
//   0x02 the left edge stays (else it moves with the right edge: the width is kept);
//   0x04 the right edge moves by W - w0;        0x08 the bottom edge moves by H - h0;
//   0x10 the right edge moves by W/2 - w0/2;    0x20 the left edge moves by W/2 - w0/2.
// So 0 never moves, 0x0F stretches with the window, 0x0C follows the bottom-right corner and
// 0x30 follows the horizontal centre.

#include "VdBaseExport.h"

#include "mfc/CArray.h"
#include "ui/CRect.h"
#include "win/WinTypes.h"

class CWnd;

class VD_BASE_API CCtrlResize
{
public:
    class VD_BASE_API CControlInfo
    {
    public:
        CControlInfo(int id, int flags, CRect& rect, HWND window);
        virtual ~CControlInfo();

        int m_nID;
        int m_nFlags;
        CRect m_rect;  // in the parent's client pixels, as FixControls found it
        HWND m_hWnd;   // null until FixControls, and for an id without a control
    };

    CCtrlResize();
    ~CCtrlResize();
    CCtrlResize(const CCtrlResize&) = delete;
    CCtrlResize& operator=(const CCtrlResize&) = delete;

    void SetParentWnd(CWnd* parent);
    // Appends control `id` with its anchor flags; the rectangle is replaced by FixControls.
    // Answers 0.
    int AddControl(int id, int flags, CRect& rect);
    // Takes the controls' places and the parent's client size as the reference; 1 (nothing
    // recorded) without a parent, else 0.
    int FixControls();
    // Places every fixed control for the parent's client size now.
    void OnSize();

private:
    CWnd* m_pParent;
    CArray<CControlInfo*, CControlInfo*> m_arrControls; // owned
    CRect m_rectReference;                               // the client rectangle at FixControls
};
