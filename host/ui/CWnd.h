#pragma once
// CWnd: the base of every window. Each created window is a Qt widget (kept behind a pointer,
// so that this header needs no Qt); its handle (m_hWnd) names the widget, and CWnd::FromHandle
// finds the window object of a handle.
//
// Messages: SendMessage runs the window's procedure at once; PostMessage queues the message
// and the window receives it later from the event loop, messages to one window in the order
// they were posted. The procedure looks the message up in the class's message map (see
// AfxMsgMap.h), base classes after derived ones; what no entry handles goes to the default
// processing (for a message that came from a Qt event: the widget's own handling of it).
//
// The widget's events reach the window as the messages the class library sends: paint, size,
// move, show, focus, enable, timer, keys, mouse buttons, moves and the wheel. Controls report
// to their owner with WM_COMMAND (the control id and notification code in wParam, the
// control's handle in lParam) or WM_NOTIFY (an NMHDR); a parent gives a notification to the
// control that raised it first (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT, DrawItem).
//
// A window that was never created keeps its enabled state itself, so the code that disables
// and enables windows around modal work runs on such windows too.

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "ui/AfxMsgMap.h"
#include "ui/CRect.h"
#include "win/WinTypes.h"

#include <map>

class QWidget;
class CFont;
class CDC;
class CMenu;
struct VdWindowAccess;

// What CreateEx is about to make, as PreCreateWindow may change it.
typedef struct tagCREATESTRUCTW
{
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTW;
typedef CREATESTRUCTW CREATESTRUCT;

class CWnd : public CObject
{
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // ---- Creation and destruction ----------------------------------------------------------
    // A window of the named class ("Button", "Edit", "Static", "ComboBox", "ListBox",
    // "ScrollBar", "msctls_progress32", "SysListView32", ...; null or any other name: a plain
    // window) with the given text, style, rectangle (in the parent's client pixels) and id.
    // FALSE when the window exists already. A top-level window with WS_EX_TOOLWINDOW and
    // WS_EX_TOPMOST is a tip window: it stays on top and never becomes the active window.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* createContext = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* param = nullptr);
    // Called by CreateEx before the window is made: a class may change the style (and the
    // other members) it is made with; FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Destroys the window and its children (WM_DESTROY first); the object stays.
    virtual BOOL DestroyWindow();
    // Takes over a window made elsewhere (a dialog's control): this object receives its
    // messages from now on; PreSubclassWindow runs first. FALSE when this object has a window
    // already or the handle is not a window.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    BOOL Attach(HWND hWnd) { return SubclassWindow(hWnd); }
    HWND Detach();
    // The window object of a handle, or null.
    static CWnd* FromHandle(HWND hWnd);
    // The innermost visible window of the process at the screen point, or null.
    static CWnd* WindowFromPoint(POINT point);
    // The place at the top of the z-order, for SetWindowPos (as null does).
    static const CWnd wndTop;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // ---- State -------------------------------------------------------------------------------
    // Enables (TRUE) or disables (FALSE) the window for mouse and keyboard input. Returns
    // nonzero when the window was disabled before the call, as Windows does.
    BOOL EnableWindow(BOOL enable = TRUE);
    // Nonzero while the window takes input; a new window is enabled.
    BOOL IsWindowEnabled() const;
    // SW_SHOWNA shows a window without making it the active one; the other show commands
    // activate a top-level window.
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

    // ---- Text and font -------------------------------------------------------------------------
    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowText(LPTSTR buffer, int maxCount) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    // The font set with SetFont, or the dialog font of the window's dialog, or null.
    CFont* GetFont() const;

    // ---- Placement (pixels) ------------------------------------------------------------------
    // A top-level window has a frame round its client area (the non-client area): a caption
    // with WS_CAPTION (SM_CYCAPTION high, SM_CYSMCAPTION with WS_EX_TOOLWINDOW) and a border:
    // SM_CXFIXEDFRAME with WS_DLGFRAME (WS_CAPTION has it), 4 pixels with WS_THICKFRAME, 1 with
    // WS_BORDER alone. The window rectangle takes the frame in, the client rectangle does not; a
    // window smaller than its frame has an empty client area. The host's screen shows the client
    // area; the frame is drawn (WM_NCPAINT) into pictures of the whole window (UiWindowPicture.h).
    // A child window's frame is what WM_NCCALCSIZE makes of its window rectangle, asked each
    // time the window is placed and when SWP_FRAMECHANGED is given: by default 1 pixel with
    // WS_BORDER for a plain window, none for a control (its widget draws its own frame). A
    // child's frame is painted (WM_NCPAINT) when its parent paints, and into pictures.
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    // Without SWP_NOZORDER, a top-level window given &wndTop (or null) goes to the top of the
    // z-order; SWP_SHOWWINDOW shows it without activating it when SWP_NOACTIVATE is given.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    // Window rectangle in screen coordinates; client rectangle from (0, 0).
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    // The frame's widths (left, top, right, bottom).
    RECT GetFrameInsets() const;

    // The range of the window's own scroll bar (SB_HORZ or SB_VERT): a scrolling view's (a
    // tree, a list) while it has something to scroll, else 0..0.
    void GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const;

    // ---- Painting ------------------------------------------------------------------------------
    // A context on the whole window, frame included (window coordinates: the origin at the
    // window's top-left corner). Drawing through it reaches the window only while its frame is
    // painted (WM_NCPAINT); otherwise it goes nowhere. Give it back with ReleaseDC.
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    // Paints what is invalid now, without waiting for the event loop.
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    // ---- Family --------------------------------------------------------------------------------
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* newParent);
    // The owner set with SetOwner, else the parent: where controls send their notifications.
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner) { m_owner = owner; }
    // The child with the control id, or null.
    CWnd* GetDlgItem(int id) const;
    void GetDlgItem(int id, HWND* hWnd) const;
    int GetDlgCtrlID() const { return static_cast<int>(m_id); }
    int SetDlgCtrlID(int id);
    CWnd* GetTopLevelParent() const;
    // GW_CHILD: the first child window; GW_HWNDNEXT: the child window that follows this one
    // in its parent (in the order they were made). Null when there is none, for a top-level
    // window's siblings and for other commands.
    CWnd* GetWindow(UINT command) const;
    // The next (or previous) control of the group of `control` among this window's children:
    // a group runs from a child with WS_GROUP up to the next one; the walk wraps round inside
    // the group and answers `control` itself when it is alone. Null when it is not a child.
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;

    // ---- Focus and mouse -----------------------------------------------------------------------
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // ---- Controls of a dialog by id -------------------------------------------------------------
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks `checkId` and clears the other radio buttons of firstId..lastId.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;

    // ---- Messages ------------------------------------------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message for the window; FALSE when the window does not exist.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends the message to every child window (and their children, with deep).
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);

    // ---- Timers --------------------------------------------------------------------------------
    // WM_TIMER with the id every `elapse` milliseconds until KillTimer; setting an id again
    // restarts it. Answers the id, 0 when the window does not exist.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC timerProc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // ---- Tooltips --------------------------------------------------------------------------
    // A window with tooltips enabled is asked for the tip of a child control the mouse rests on
    // (WM_NOTIFY TTN_NEEDTEXTW, see ui/UiToolTipNotify.h). Answers the previous setting.
    BOOL EnableToolTips(BOOL enable = TRUE)
    {
        const BOOL previous = m_toolTipsEnabled ? TRUE : FALSE;
        m_toolTipsEnabled = enable != FALSE;
        return previous;
    }
    BOOL AreToolTipsEnabled() const { return m_toolTipsEnabled ? TRUE : FALSE; }

    // ---- Icons -------------------------------------------------------------------------------
    void SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const { return bigIcon ? m_bigIcon : m_smallIcon; }

    // The window procedure: the message map, then DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Runs before a key or mouse message reaches the window it is meant for, on that window
    // and then on its parents up to the top-level window; TRUE consumes the message.
    virtual BOOL PreTranslateMessage(struct tagMSG* msg);

    // Owner-drawn controls: the parent's default WM_DRAWITEM handling calls the control's.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}

    // The widget of the window, for the host's own Qt code; null before Create.
    QWidget* widget() const { return m_widget; }

    // The window's handle: its widget; null before Create and after DestroyWindow.
    HWND m_hWnd = nullptr;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Looks the message up in the message maps; TRUE with *result when an entry handled it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // WM_COMMAND and WM_NOTIFY: the control's reflection first, then the message map.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification from this control that its parent reflects back; TRUE when handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void PreSubclassWindow() {}
    // After the window was destroyed (its handle is null by then).
    virtual void PostNcDestroy() {}
    // The default processing of the message being handled.
    LRESULT Default();

    // Default handlers, reached through the message map; each runs the default processing.
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnTimer(UINT_PTR id);
    void OnShowWindow(BOOL show, UINT status);
    void OnDestroy();
    void OnClose();
    void OnEnable(BOOL enable);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnSysColorChange();
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnNcPaint();
    // Turns params->rgrc[0] from the window rectangle into the client rectangle.
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    BOOL OnNcActivate(BOOL active);
    void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem);
    void OnContextMenu(CWnd* wnd, CPoint point);
    // The default shows the standard cursor and answers FALSE.
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    // The default answers null: the control keeps its own colours.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

    // Makes the widget of a window class; the controls override it with their own widgets.
    virtual QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent);
    // Called once the widget exists and the window is attached to it.
    virtual void OnWidgetAttached() {}
    // Called by ModifyStyle after the style changed while the widget exists (before: the old
    // style); a control whose widget depends on its style brings the widget up to date.
    virtual void OnStyleModified(DWORD /*before*/) {}
    // Sends a notification code to the owner as WM_COMMAND.
    void NotifyOwner(UINT code);
    // Sends an NMHDR-led record to the owner as WM_NOTIFY; answers the owner's result.
    LRESULT NotifyOwner(NMHDR* header, UINT code);

    // Window text while no widget shows it.
    CString m_text;

private:
    friend struct VdWindowAccess;
    void attachWidget(QWidget* widget);
    void widgetDestroyed();
    BOOL createWindow(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id);

    QWidget* m_widget = nullptr;
    bool m_ownsWidget = false;
    bool m_enabled = true;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    UINT m_id = 0;
    CWnd* m_owner = nullptr;
    CFont* m_font = nullptr;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    bool m_toolTipsEnabled = false;
    bool m_frameActive = false;          // the frame is drawn active (WM_NCACTIVATE)
    int m_requestedWidth = -1;           // the window size last asked for, kept where the
    int m_requestedHeight = -1;          // frame left no client area
    bool m_plainWindow = false;          // the widget is CWnd's own, no control's
    RECT m_childFrame{0, 0, 0, 0};       // a child's frame widths, as WM_NCCALCSIZE gave them
    // Places a window by its window rectangle (a top-level one's in screen coordinates, a
    // child's in its parent's client coordinates).
    void placeWindow(int x, int y, int width, int height);
    // The frame the window's style gives by default (WM_NCCALCSIZE's default processing).
    RECT defaultFrame() const;
    // Asks a child window for its frame round the window rectangle (WM_NCCALCSIZE).
    void calcChildFrame(const RECT& window);
    void paintFrame(CDC& dc);
    std::map<UINT_PTR, int> m_timers; // window timer id -> Qt timer id
};

// Ends the mouse capture of whichever window holds it (SetCapture); TRUE.
BOOL ReleaseCapture();

// A queued or translated message, as PreTranslateMessage sees it.
typedef struct tagMSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG;
typedef MSG* LPMSG;

// Runs the procedure of the window the handle names at once (CWnd::SendMessage); 0 for a
// handle that names no window.
LRESULT SendMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
