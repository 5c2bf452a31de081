#pragma once
// CButton: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons
// (BS_OWNERDRAW: the owner's WM_DRAWITEM, by default the button's DrawItem, paints it).
// A click sends BN_CLICKED; a double click on a radio or owner-drawn button, or on one with
// BS_NOTIFY, sends BN_DOUBLECLICKED. Auto check boxes toggle and auto radio buttons check
// themselves and clear the others of their group (up to the next WS_GROUP) before the owner
// hears of the click; the plain kinds leave their state to the owner. With BS_MULTILINE the
// caption breaks at its spaces into as many lines as the button's width needs.

#include "ui/CWnd.h"

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;

    virtual BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; 0 for a push button. Both go through
    // BM_GETCHECK and BM_SETCHECK, so a button class that keeps its own check answers them.
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    // Whether the button is pushed down now.
    UINT GetState() const;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;

private:
    int widgetCheck() const;
    void setWidgetCheck(int check);
};
