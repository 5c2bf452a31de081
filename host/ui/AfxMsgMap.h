#pragma once
// Message maps: the table of handlers a window class declares with DECLARE_MESSAGE_MAP and
// fills between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP. A window looks a message up in its own
// class's table first, then in its base classes' tables; the first matching entry handles it.
//
// Each entry holds a small function that unpacks wParam and lParam into the handler's own
// arguments (an OnSize gets its kind, width and height, an ON_NOTIFY handler the NMHDR and the
// result slot) and calls the member, so a handler is written exactly as for the class library.
// Handlers are named with their class, as `&CMyDialog::OnBnClickedApply`.

#include "ui/CPoint.h"
#include "ui/WinUser.h"

class CWnd;
class CDC;
class CScrollBar;

// Calls one handler; answers whether it handled the message (always, for the entries the
// macros write) and leaves the message's result in *result.
typedef BOOL (*AFX_PMSGW)(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage; // the window message (WM_COMMAND and WM_NOTIFY for control notifications)
    UINT nCode;    // the notification code of WM_COMMAND and WM_NOTIFY entries
    UINT nID;      // the first and last control id the entry answers
    UINT nLastID;
    AFX_PMSGW pfn; // null ends the table
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Notifications a parent sends back to the control that raised them (ON_CONTROL_REFLECT,
// ON_NOTIFY_REFLECT) arrive as this offset plus the original message.
#define WM_REFLECT_BASE 0xBC00

// The parts of a handler's arguments that need a complete class are made in ui/.
CScrollBar* vdScrollBarFromParam(LPARAM lParam);
CDC* vdDCFromParam(WPARAM wParam);
CWnd* vdWindowFromParam(WPARAM wParam);

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;                                                        \
                                                                                                             \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                          \
    {                                                                                                        \
        /* an empty map names no handler of the class */                                                    \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        typedef baseClass TheBaseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    {0, 0, 0, 0, nullptr}                                                                                    \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};            \
    return &messageMap;                                                                                      \
    }

// The body of one entry's call: `self` is the window as the declaring class.
#define VD_MSG_ENTRY(message, code, id, lastId, body)                                                        \
    {(UINT)(message), (UINT)(code), (UINT)(id), (UINT)(lastId),                                              \
     [](CWnd* vdWnd, UINT vdMessage, WPARAM wParam, LPARAM lParam, LRESULT* vdResult) -> BOOL {              \
         ThisClass* self = static_cast<ThisClass*>(vdWnd);                                                   \
         (void)self;                                                                                         \
         (void)vdMessage;                                                                                    \
         (void)wParam;                                                                                       \
         (void)lParam;                                                                                       \
         (void)vdResult;                                                                                     \
         body;                                                                                               \
         return TRUE;                                                                                        \
     }},

// ---- Commands and control notifications ----------------------------------------------------
#define ON_COMMAND(id, memberFxn) VD_MSG_ENTRY(WM_COMMAND, 0, id, id, (self->*(memberFxn))())
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    VD_MSG_ENTRY(WM_COMMAND, 0, id, idLast, (self->*(memberFxn))(LOWORD(wParam)))
#define ON_CONTROL(code, id, memberFxn) VD_MSG_ENTRY(WM_COMMAND, code, id, id, (self->*(memberFxn))())
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                        \
    VD_MSG_ENTRY(WM_COMMAND, code, id, idLast, (self->*(memberFxn))(LOWORD(wParam)))
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

#define ON_NOTIFY(code, id, memberFxn)                                                                       \
    VD_MSG_ENTRY(WM_NOTIFY, code, id, id, (self->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), vdResult))
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                         \
    VD_MSG_ENTRY(WM_NOTIFY, code, id, idLast,                                                                \
                 (self->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam)->idFrom, reinterpret_cast<NMHDR*>(lParam),   \
                                      vdResult))

// Notifications the control handles itself, before its parent sees them.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                  \
    VD_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0xFFFFFFFF, (self->*(memberFxn))())
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
    VD_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0xFFFFFFFF,                                           \
                 (self->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), vdResult))

// Any message, with its own parameters: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) VD_MSG_ENTRY(message, 0, 0, 0, *vdResult = (self->*(memberFxn))(wParam, lParam))

// ---- Window messages, each with its handler's fixed name and arguments ---------------------
#define VD_POINT_OF(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))
#define ON_WM_PAINT() VD_MSG_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint())
#define ON_WM_ERASEBKGND() VD_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, *vdResult = self->OnEraseBkgnd(vdDCFromParam(wParam)))
#define ON_WM_SIZE() VD_MSG_ENTRY(WM_SIZE, 0, 0, 0, self->OnSize((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_MOVE() VD_MSG_ENTRY(WM_MOVE, 0, 0, 0, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
#define ON_WM_TIMER() VD_MSG_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer((UINT_PTR)wParam))
#define ON_WM_SHOWWINDOW() VD_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, self->OnShowWindow((BOOL)wParam, (UINT)lParam))
#define ON_WM_DESTROY() VD_MSG_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy())
#define ON_WM_CLOSE() VD_MSG_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose())
#define ON_WM_ENABLE() VD_MSG_ENTRY(WM_ENABLE, 0, 0, 0, self->OnEnable((BOOL)wParam))
#define ON_WM_SETFOCUS() VD_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(vdWindowFromParam(wParam)))
#define ON_WM_KILLFOCUS() VD_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(vdWindowFromParam(wParam)))
#define ON_WM_SYSCOLORCHANGE() VD_MSG_ENTRY(WM_SYSCOLORCHANGE, 0, 0, 0, self->OnSysColorChange())
#define ON_WM_KEYDOWN()                                                                                      \
    VD_MSG_ENTRY(WM_KEYDOWN, 0, 0, 0, self->OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_KEYUP() VD_MSG_ENTRY(WM_KEYUP, 0, 0, 0, self->OnKeyUp((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_CHAR() VD_MSG_ENTRY(WM_CHAR, 0, 0, 0, self->OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_MOUSEMOVE() VD_MSG_ENTRY(WM_MOUSEMOVE, 0, 0, 0, self->OnMouseMove((UINT)wParam, VD_POINT_OF(lParam)))
// Non-client messages: the point in screen coordinates, the hit-test code in wParam.
#define ON_WM_NCMOUSEMOVE()                                                                                  \
    VD_MSG_ENTRY(WM_NCMOUSEMOVE, 0, 0, 0, self->OnNcMouseMove((UINT)wParam, VD_POINT_OF(lParam)))
#define ON_WM_NCLBUTTONDOWN()                                                                                \
    VD_MSG_ENTRY(WM_NCLBUTTONDOWN, 0, 0, 0, self->OnNcLButtonDown((UINT)wParam, VD_POINT_OF(lParam)))
#define ON_WM_NCPAINT() VD_MSG_ENTRY(WM_NCPAINT, 0, 0, 0, self->OnNcPaint())
#define ON_WM_NCCALCSIZE()                                                                                   \
    VD_MSG_ENTRY(WM_NCCALCSIZE, 0, 0, 0,                                                                     \
                 self->OnNcCalcSize((BOOL)wParam, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
#define ON_WM_NCACTIVATE() VD_MSG_ENTRY(WM_NCACTIVATE, 0, 0, 0, *vdResult = self->OnNcActivate((BOOL)wParam))
#define ON_WM_LBUTTONDOWN()                                                                                  \
    VD_MSG_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, self->OnLButtonDown((UINT)wParam, VD_POINT_OF(lParam)))
#define ON_WM_LBUTTONUP() VD_MSG_ENTRY(WM_LBUTTONUP, 0, 0, 0, self->OnLButtonUp((UINT)wParam, VD_POINT_OF(lParam)))
#define ON_WM_LBUTTONDBLCLK()                                                                                \
    VD_MSG_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0, self->OnLButtonDblClk((UINT)wParam, VD_POINT_OF(lParam)))
#define ON_WM_RBUTTONDOWN()                                                                                  \
    VD_MSG_ENTRY(WM_RBUTTONDOWN, 0, 0, 0, self->OnRButtonDown((UINT)wParam, VD_POINT_OF(lParam)))
#define ON_WM_RBUTTONUP() VD_MSG_ENTRY(WM_RBUTTONUP, 0, 0, 0, self->OnRButtonUp((UINT)wParam, VD_POINT_OF(lParam)))
#define ON_WM_MBUTTONDOWN()                                                                                  \
    VD_MSG_ENTRY(WM_MBUTTONDOWN, 0, 0, 0, self->OnMButtonDown((UINT)wParam, VD_POINT_OF(lParam)))
#define ON_WM_MBUTTONUP() VD_MSG_ENTRY(WM_MBUTTONUP, 0, 0, 0, self->OnMButtonUp((UINT)wParam, VD_POINT_OF(lParam)))
#define ON_WM_MOUSEWHEEL()                                                                                   \
    VD_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                                     \
                 *vdResult = self->OnMouseWheel(LOWORD(wParam), (short)HIWORD(wParam), VD_POINT_OF(lParam)))
#define ON_WM_HSCROLL()                                                                                      \
    VD_MSG_ENTRY(WM_HSCROLL, 0, 0, 0, self->OnHScroll(LOWORD(wParam), HIWORD(wParam), vdScrollBarFromParam(lParam)))
#define ON_WM_VSCROLL()                                                                                      \
    VD_MSG_ENTRY(WM_VSCROLL, 0, 0, 0, self->OnVScroll(LOWORD(wParam), HIWORD(wParam), vdScrollBarFromParam(lParam)))
#define ON_WM_DRAWITEM()                                                                                     \
    VD_MSG_ENTRY(WM_DRAWITEM, 0, 0, 0, self->OnDrawItem((int)wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)))
#define ON_WM_SETCURSOR()                                                                                    \
    VD_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                      \
                 *vdResult = self->OnSetCursor(vdWindowFromParam(wParam), LOWORD(lParam), HIWORD(lParam)))
// HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind): the colour requests of the child
// controls (WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC), kind CTLCOLOR_EDIT or CTLCOLOR_STATIC.
#define ON_WM_CTLCOLOR()                                                                                     \
    VD_MSG_ENTRY(WM_CTLCOLOREDIT, 0, 0, 0,                                                                   \
                 *vdResult = reinterpret_cast<LRESULT>(self->OnCtlColor(                                    \
                     vdDCFromParam(wParam), vdWindowFromParam(static_cast<WPARAM>(lParam)), CTLCOLOR_EDIT)))   \
    VD_MSG_ENTRY(WM_CTLCOLORSTATIC, 0, 0, 0,                                                                 \
                 *vdResult = reinterpret_cast<LRESULT>(self->OnCtlColor(                                    \
                     vdDCFromParam(wParam), vdWindowFromParam(static_cast<WPARAM>(lParam)), CTLCOLOR_STATIC)))
#define ON_WM_CONTEXTMENU()                                                                                  \
    VD_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0, self->OnContextMenu(vdWindowFromParam(wParam), VD_POINT_OF(lParam)))
