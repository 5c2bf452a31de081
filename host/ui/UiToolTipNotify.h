#pragma once
// Tooltip texts asked of a window for its child controls, and the help request (F1).
//
// A window with tooltips enabled (CWnd::EnableToolTips) whose requests are installed is sent
// WM_NOTIFY with TTN_NEEDTEXTW when the mouse rests on one of its controls: the record's idFrom
// is the control's id (or its handle, with TTF_IDISHWND in uFlags); the handler writes the tip
// into szText (80 characters with the terminator) or points lpszText at a text of its own that
// stays valid after it returns. The tip is shown when it is not empty.

#include "mfc/CString.h"
#include "ui/AfxMsgMap.h"
#include "ui/WinUser.h"

#define TTN_NEEDTEXTW (0U - 530U)
#define TTN_NEEDTEXT TTN_NEEDTEXTW
#define TTF_IDISHWND 0x0001

typedef struct tagNMTTDISPINFOW
{
    NMHDR hdr;
    LPWSTR lpszText;
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
} NMTTDISPINFOW, *LPNMTTDISPINFOW;
typedef NMTTDISPINFOW TOOLTIPTEXTW;

// The help request: F1 in a dialog sends it to the dialog.
#define WM_HELP 0x0053
#define HELPINFO_WINDOW 0x0001
typedef struct tagHELPINFO
{
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
} HELPINFO, *LPHELPINFO;

// BOOL OnHelpInfo(HELPINFO*); the result is the message's.
#define ON_WM_HELPINFO()                                                                                     \
    VD_MSG_ENTRY(WM_HELP, 0, 0, 0, *vdResult = self->OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam)))

// A notification handler that may decline: BOOL handler(UINT id, NMHDR*, LRESULT*); FALSE leaves
// the notification to the default processing.
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                                      \
    {(UINT)(WM_NOTIFY), (UINT)(code), (UINT)(id), (UINT)(idLast),                                            \
     [](CWnd* vdWnd, UINT, WPARAM, LPARAM lParam, LRESULT* vdResult) -> BOOL {                               \
         auto* header = reinterpret_cast<NMHDR*>(lParam);                                                    \
         return (static_cast<ThisClass*>(vdWnd)->*(memberFxn))(static_cast<UINT>(header->idFrom), header,    \
                                                                vdResult);                                   \
     }},

class CWnd;

namespace vdhost
{
// Asks `owner` for the tip of its child `control` as the tooltip of the window system does; with
// byHandle the record carries the control's handle and TTF_IDISHWND, else its id (message-map
// entries for id ranges match the id, not a handle). Answers the text the handler gave (empty
// when none).
CString requestToolTipText(CWnd* owner, CWnd* control, bool byHandle = false);
// From now on, while `owner` has tooltips enabled, the mouse resting on one of its controls asks
// it for the tip (requestToolTipText) and shows it.
void installToolTipRequests(CWnd* owner);
} // namespace vdhost
