// Windows as widgets: creation, text, placement, the message maps reached from sent and
// posted messages and from Qt's events, timers, reflection to controls and painting through
// the paint context.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CBrush.h"
#include "ui/CButton.h"
#include "ui/CEdit.h"
#include "ui/CFont.h"
#include "ui/CListCtrl.h"
#include "ui/CPaintDC.h"
#include "ui/CStatic.h"
#include "ui/CWnd.h"
#include "ui/UiWidget.h"
#include "ui/UxTheme.h"

#include <QElapsedTimer>
#include <QAbstractScrollArea>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cWndMessageTest
{
namespace
{
constexpr UINT WM_RANGE = WM_USER + 100;
constexpr UINT WM_POSITION = WM_USER + 200;

// A window that logs what reaches its handlers, in order.
class LoggingWnd : public CWnd
{
public:
    std::vector<std::string> log;
    std::vector<UINT_PTR> timers;
    int paints = 0;
    COLORREF paintColor = RGB(0, 128, 255);

protected:
    LRESULT OnRange(WPARAM lower, LPARAM upper)
    {
        log.push_back("range " + std::to_string(static_cast<int>(lower)) + ".." + std::to_string(static_cast<int>(upper)));
        return 11;
    }
    LRESULT OnPosition(WPARAM pos, LPARAM)
    {
        log.push_back("pos " + std::to_string(static_cast<int>(pos)));
        return 0;
    }
    void OnSize(UINT type, int cx, int cy)
    {
        CWnd::OnSize(type, cx, cy);
        log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnTimer(UINT_PTR id) { timers.push_back(id); }
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        CBrush brush(paintColor);
        dc.FillRect(&client, &brush);
        ++paints;
    }
    void OnLButtonDown(UINT flags, CPoint point)
    {
        log.push_back("down " + std::to_string(point.x) + "," + std::to_string(point.y) +
                      ((flags & MK_LBUTTON) ? " L" : ""));
    }
    void OnKeyDown(UINT key, UINT, UINT) { log.push_back("key " + std::to_string(key)); }
    void OnChar(UINT ch, UINT, UINT) { log.push_back("char " + std::to_string(ch)); }
    void OnEnable(BOOL enable) { log.push_back(enable ? "enable" : "disable"); }
    void OnOkClicked() { log.push_back("clicked 1"); }
    void OnEditChange() { log.push_back("change 2"); }
    void OnButtons(UINT id) { log.push_back("button " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LoggingWnd, CWnd)
ON_MESSAGE(WM_RANGE, &LoggingWnd::OnRange)
ON_MESSAGE(WM_POSITION, &LoggingWnd::OnPosition)
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_ENABLE()
ON_BN_CLICKED(1, &LoggingWnd::OnOkClicked)
ON_EN_CHANGE(2, &LoggingWnd::OnEditChange)
ON_CONTROL_RANGE(BN_CLICKED, 10, 19, &LoggingWnd::OnButtons)
END_MESSAGE_MAP()

// A derived class whose map answers first and hands the rest to its base's.
class DerivedWnd : public LoggingWnd
{
protected:
    LRESULT OnRangeFirst(WPARAM, LPARAM)
    {
        log.push_back("derived range");
        return 22;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, LoggingWnd)
ON_MESSAGE(WM_RANGE, &DerivedWnd::OnRangeFirst)
END_MESSAGE_MAP()

// A button that handles its own click before its parent (reflection) and draws itself.
class SelfButton : public CButton
{
public:
    int clicks = 0;
    int draws = 0;
    UINT lastState = 0;
    RECT lastRect{};
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        ++draws;
        lastState = item->itemState;
        lastRect = item->rcItem;
        CDC* dc = CDC::FromHandle(item->hDC);
        dc->FillSolidRect(&item->rcItem, RGB(200, 0, 0));
    }

protected:
    void OnReflectedClick() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, &SelfButton::OnReflectedClick)
END_MESSAGE_MAP()

// Runs the event loop until `done` holds, for events the loop delivers later (timers).
template <class Done> bool pumpUntil(Done done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override { uitest::startUi(); }
};

TEST_F(WindowTest, HandlesOfDestroyedWindowsAnswerNull)
{
    // Destroyed through DestroyWindow, through the object's end, and with its parent.
    HWND destroyed = nullptr, ended = nullptr, child = nullptr;
    {
        LoggingWnd window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"Окно", WS_POPUP, CRect(0, 0, 100, 60), nullptr, 0));
        destroyed = window.m_hWnd;
        EXPECT_EQ(CWnd::FromHandle(destroyed), &window);
        EXPECT_TRUE(window.DestroyWindow());
    }
    {
        LoggingWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Окно", WS_POPUP, CRect(0, 0, 100, 60), nullptr, 0));
        auto* inner = new LoggingWnd;
        ASSERT_TRUE(inner->CreateEx(0, nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &parent, 5));
        ended = parent.m_hWnd;
        child = inner->m_hWnd;
        EXPECT_EQ(CWnd::FromHandle(child), inner);
        parent.DestroyWindow();
        delete inner;
    }
    for (HWND stale : {destroyed, ended, child})
    {
        EXPECT_EQ(CWnd::FromHandle(stale), nullptr);
        EXPECT_EQ(::SendMessageW(stale, WM_RANGE, 1, 2), 0);
        CWnd other;
        EXPECT_FALSE(other.SubclassWindow(stale));
        // What reads a handle's widget (message box and folder browser owners, the theme's
        // parent background) finds none: the widget is not read once freed.
        EXPECT_EQ(vdui::widgetOf(stale), nullptr);
        EXPECT_EQ(DrawThemeParentBackground(stale, nullptr, nullptr), E_FAIL);
    }
    // A handle that was never a window's, too.
    int notAWindow = 0;
    EXPECT_EQ(CWnd::FromHandle(reinterpret_cast<HWND>(&notAWindow)), nullptr);
    EXPECT_EQ(vdui::widgetOf(reinterpret_cast<HWND>(&notAWindow)), nullptr);
    EXPECT_EQ(vdui::widgetOf(nullptr), nullptr);
}

TEST_F(WindowTest, CreatedWindowIsAWidgetWithTextPlacementAndHandle)
{
    LoggingWnd window;
    EXPECT_EQ(window.SendMessage(WM_RANGE, 1, 2), 0); // no window yet: nothing is sent
    EXPECT_FALSE(window.PostMessage(WM_RANGE));
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Окно", WS_POPUP, CRect(10, 20, 210, 120), nullptr, 0));
    EXPECT_FALSE(window.Create(nullptr, L"again", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    ASSERT_NE(window.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(window.m_hWnd), &window);
    CString text;
    window.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Окно"));
    window.SetWindowText(L"Другое");
    EXPECT_EQ(window.GetWindowTextLength(), 6);
    wchar_t buffer[4];
    EXPECT_EQ(window.GetWindowText(buffer, 4), 3);
    EXPECT_EQ(std::wstring(buffer), L"Дру");
    CRect client;
    window.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 200, 100));
    EXPECT_FALSE(window.IsWindowVisible());
    window.ShowWindow(SW_SHOW);
    EXPECT_TRUE(window.IsWindowVisible());
    window.MoveWindow(0, 0, 120, 80);
    window.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 120, 80));
    EXPECT_EQ(window.log.back(), "size 120x80");
    // Client and screen coordinates are one offset apart.
    CPoint p(5, 7);
    window.ClientToScreen(&p);
    window.ScreenToClient(&p);
    EXPECT_EQ(p, CPoint(5, 7));

    // Enabling and disabling report WM_ENABLE and the earlier state.
    window.log.clear();
    EXPECT_FALSE(window.EnableWindow(FALSE));
    EXPECT_TRUE(window.EnableWindow(FALSE));
    EXPECT_TRUE(window.EnableWindow(TRUE));
    EXPECT_EQ(window.log, (std::vector<std::string>{"disable", "enable"}));
    EXPECT_TRUE(window.widget()->isEnabled());

    window.DestroyWindow();
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(window.widget(), nullptr);
}

TEST_F(WindowTest, WindowsUnderAPointHitTestsAndShowingWithoutActivation)
{
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 250), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &main, 3));
    main.SetFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), main.widget());

    // The innermost window at a screen point; none off the windows.
    EXPECT_EQ(CWnd::WindowFromPoint(POINT{120, 120}), &child);
    EXPECT_EQ(CWnd::WindowFromPoint(POINT{250, 200}), &main);
    EXPECT_EQ(CWnd::WindowFromPoint(POINT{5000, 5000}), nullptr);
    // A plain window is all client area (screen coordinates; right and bottom are outside).
    EXPECT_EQ(main.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTCLIENT);
    EXPECT_EQ(main.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(299, 249)), HTCLIENT);
    EXPECT_EQ(main.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(300, 150)), HTNOWHERE);
    EXPECT_EQ(child.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTNOWHERE);

    // A top-most tool popup (a tip) placed on top and shown without activation leaves the
    // active window and its focus as they are; it is the window at its points now.
    CWnd tip;
    ASSERT_TRUE(tip.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, L"", WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), nullptr, 0));
    ASSERT_TRUE(tip.SetWindowPos(&CWnd::wndTop, 105, 105, 40, 20, SWP_SHOWWINDOW | SWP_NOACTIVATE));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(QApplication::activeWindow(), main.widget());
    EXPECT_EQ(CWnd::GetFocus(), &main);
    EXPECT_EQ(CWnd::WindowFromPoint(POINT{120, 120}), &tip);
    tip.ShowWindow(SW_HIDE);
    EXPECT_EQ(CWnd::WindowFromPoint(POINT{120, 120}), &child);
}

TEST_F(WindowTest, SentMessagesRunAtOnceAndPostedOnesArriveInOrder)
{
    DerivedWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    // The derived class's entry wins; the base's handles what the derived map lacks.
    EXPECT_EQ(window.SendMessage(WM_RANGE, 0, 100), 22);
    EXPECT_EQ(window.log.back(), "derived range");
    window.log.clear();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(window.PostMessage(WM_POSITION, static_cast<WPARAM>(i * 1000)));
        EXPECT_TRUE(window.PostMessage(WM_USER + 300)); // no handler: ignored
    }
    EXPECT_TRUE(window.log.empty()); // nothing yet: posted messages wait for the loop
    uitest::pumpEvents();
    EXPECT_EQ(window.log, (std::vector<std::string>{"pos 0", "pos 1000", "pos 2000"}));
    // A message no map knows goes to the default processing.
    EXPECT_EQ(window.SendMessage(WM_USER + 999, 1, 2), 0);
    window.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"по сообщению"));
    CString text;
    window.GetWindowText(text);
    EXPECT_EQ(text, CString(L"по сообщению"));
}

TEST_F(WindowTest, QtEventsReachTheHandlersAsWindowMessages)
{
    LoggingWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 60), nullptr, 0));
    window.log.clear();
    QTest::mousePress(window.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 34));
    QTest::mouseRelease(window.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 34));
    uitest::pressKey(window.widget(), Qt::Key_Escape);
    uitest::typeText(window.widget(), QStringLiteral("ж"));
    EXPECT_EQ(window.log, (std::vector<std::string>{"down 12,34 L", "key 27", "char 27", "char 1078"}));

    // Painting goes through the paint context onto the widget.
    window.paints = 0;
    const QImage picture = window.widget()->grab().toImage();
    EXPECT_GE(window.paints, 1);
    EXPECT_EQ(picture.pixelColor(50, 30), QColor(0, 128, 255));
    vdtest::savePicture(window.widget(), QStringLiteral("painted-window"));
}

// A list that records the mouse messages its message loop pre-translates.
class PreTranslatingList : public CListCtrl
{
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN)
            seen.push_back({msg->message, CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam))});
        return CListCtrl::PreTranslateMessage(msg);
    }
    struct Seen
    {
        UINT message;
        CPoint point;
    };
    std::vector<Seen> seen;
};

TEST_F(WindowTest, MouseMovesArePreTranslatedInTheClientCoordinatesOfTheWindow)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 220, 160), nullptr, 0));
    PreTranslatingList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 150), &parent, 10));
    list.InsertColumn(0, L"Имя", LVCFMT_LEFT, 120);
    list.InsertItem(0, L"Первая");
    QCoreApplication::processEvents();
    // The mouse is over the list's viewport, below the heading row: the message carries the
    // point as the list's own items see it.
    auto* area = qobject_cast<QAbstractScrollArea*>(list.widget());
    ASSERT_NE(area, nullptr);
    QWidget* viewport = area->viewport();
    CRect row;
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    const QPoint atRow = viewport->mapFrom(list.widget(), QPoint(row.left + 5, row.CenterPoint().y));
    QMouseEvent move(QEvent::MouseMove, QPointF(atRow), viewport->mapToGlobal(QPointF(atRow)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, atRow);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, atRow);
    ASSERT_EQ(list.seen.size(), 2u);
    EXPECT_EQ(list.seen[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(list.seen[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
    for (const PreTranslatingList::Seen& seen : list.seen)
    {
        EXPECT_EQ(seen.point.x, row.left + 5);
        EXPECT_EQ(seen.point.y, row.CenterPoint().y);
    }
    LVHITTESTINFO hit{};
    hit.pt = list.seen[0].point;
    EXPECT_EQ(list.SubItemHitTest(&hit), 0);
    list.DestroyWindow();
    parent.DestroyWindow();
}

// A window that counts the messages its message loop pre-translates for it.
class CountingWnd : public CWnd
{
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN || msg->message == WM_LBUTTONDOWN)
            seen.push_back({msg->message, msg->wParam});
        return CWnd::PreTranslateMessage(msg);
    }
    std::vector<std::pair<UINT, WPARAM>> seen;
};

TEST_F(WindowTest, InputAControlIgnoresIsPreTranslatedOnce)
{
    // A push button ignores F5 and a static text every mouse press: Qt hands each on to the
    // parent, but the message loop pre-translated it once, before dispatching it.
    CountingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CButton button;
    ASSERT_TRUE(button.Create(L"Да", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 80, 30), &parent, 1));
    CStatic label;
    ASSERT_TRUE(label.Create(L"Текст", WS_CHILD | WS_VISIBLE, CRect(5, 40, 80, 60), &parent, 2));
    QTest::keyClick(button.widget(), Qt::Key_F5);
    QTest::mousePress(label.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseRelease(label.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_KEYDOWN, VK_F1 + 4}, {WM_LBUTTONDOWN, 0}};
    EXPECT_EQ(parent.seen, expected);
    // Two presses are two messages.
    parent.seen.clear();
    QTest::keyClick(button.widget(), Qt::Key_F5);
    QTest::keyClick(button.widget(), Qt::Key_F5);
    EXPECT_EQ(parent.seen.size(), 2u);
}

TEST_F(WindowTest, ControlsNotifyTheirParentAndReflectToThemselves)
{
    LoggingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CButton ok;
    ASSERT_TRUE(ok.Create(L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 80, 30), &parent, 1));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 40, 200, 60), &parent, 2));
    CButton ranged;
    ASSERT_TRUE(ranged.Create(L"12", WS_CHILD | WS_VISIBLE, CRect(100, 5, 150, 30), &parent, 12));
    SelfButton self;
    ASSERT_TRUE(self.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(160, 5, 200, 35), &parent, 1));
    EXPECT_EQ(parent.GetDlgItem(2), &edit);
    EXPECT_EQ(parent.GetDlgItem(99), nullptr);
    EXPECT_EQ(edit.GetParent(), &parent);
    EXPECT_EQ(edit.GetDlgCtrlID(), 2);
    parent.log.clear();

    QTest::mouseClick(ok.widget(), Qt::LeftButton);
    uitest::typeText(edit.widget(), QStringLiteral("ab"));
    QTest::mouseClick(ranged.widget(), Qt::LeftButton);
    EXPECT_EQ(parent.log, (std::vector<std::string>{"clicked 1", "change 2", "change 2", "button 12"}));

    // The owner-drawn button handles its own click; its parent does not hear of it.
    parent.log.clear();
    QTest::mouseClick(self.widget(), Qt::LeftButton);
    EXPECT_EQ(self.clicks, 1);
    EXPECT_TRUE(parent.log.empty());
    // Its drawing goes through the parent's default WM_DRAWITEM back to DrawItem.
    self.draws = 0;
    const QImage picture = self.widget()->grab().toImage();
    EXPECT_EQ(self.draws, 1);
    EXPECT_EQ(self.lastRect.right, 40);
    EXPECT_EQ(self.lastRect.bottom, 30);
    EXPECT_EQ(picture.pixelColor(20, 15), QColor(200, 0, 0));
    self.EnableWindow(FALSE);
    self.widget()->grab();
    EXPECT_TRUE(self.lastState & ODS_DISABLED);
    vdtest::savePicture(parent.widget(), QStringLiteral("controls-on-window"));

    // An owner set for a control gets the notifications instead of the parent.
    LoggingWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ok.SetOwner(&owner);
    parent.log.clear();
    QTest::mouseClick(ok.widget(), Qt::LeftButton);
    EXPECT_TRUE(parent.log.empty());
    EXPECT_EQ(owner.log.back(), "clicked 1");
}

TEST_F(WindowTest, TimersSendWmTimerUntilKilled)
{
    LoggingWnd window;
    EXPECT_EQ(window.SetTimer(5, 10), 0u); // no window
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(window.SetTimer(5, 1), 5u);
    EXPECT_EQ(window.SetTimer(6, 1), 6u);
    ASSERT_TRUE(pumpUntil([&] { return window.timers.size() >= 4; }));
    EXPECT_TRUE(window.KillTimer(5));
    EXPECT_FALSE(window.KillTimer(5));
    EXPECT_TRUE(window.KillTimer(6));
    window.timers.clear();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    EXPECT_TRUE(window.timers.empty());
}

TEST_F(WindowTest, SubclassingHandsTheWindowToAnotherObject)
{
    LoggingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    auto* first = new CButton;
    ASSERT_TRUE(first->Create(L"", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 20, 20), &parent, 1));
    SelfButton second;
    EXPECT_TRUE(second.SubclassDlgItem(1, &parent));
    EXPECT_EQ(first->m_hWnd, nullptr);
    EXPECT_EQ(parent.GetDlgItem(1), &second);
    EXPECT_EQ(second.GetDlgCtrlID(), 1);
    EXPECT_EQ(second.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_FALSE(second.SubclassDlgItem(1, &parent)); // it has a window already
    delete first; // the old object no longer owns the window
    ASSERT_NE(second.widget(), nullptr);
    QTest::mouseClick(second.widget(), Qt::LeftButton);
    EXPECT_EQ(second.clicks, 1);
    const HWND handle = second.m_hWnd;
    EXPECT_EQ(second.Detach(), handle);
    EXPECT_EQ(second.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr); // the widget stays, with its parent, windowless
}

TEST_F(WindowTest, FontsAndDialogItemsByIdentifier)
{
    LoggingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, L"DejaVu Sans"));
    LOGFONT described{};
    ASSERT_TRUE(font.GetLogFont(&described));
    EXPECT_EQ(described.lfHeight, -16); // 12 points at 96 pixels per inch
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 100, 20), &parent, 7));
    EXPECT_EQ(edit.GetFont(), nullptr);
    parent.SetFont(&font);
    EXPECT_EQ(edit.GetFont(), &font); // a control writes with its window's font
    parent.SetDlgItemInt(7, static_cast<UINT>(-15));
    CString text;
    parent.GetDlgItemText(7, text);
    EXPECT_EQ(text, CString(L"-15"));
    BOOL translated = FALSE;
    EXPECT_EQ(static_cast<int>(parent.GetDlgItemInt(7, &translated)), -15);
    EXPECT_TRUE(translated);
    EXPECT_EQ(parent.GetDlgItemInt(7, &translated, FALSE), 0u);
    EXPECT_FALSE(translated);
    parent.SetDlgItemText(7, L"12x");
    EXPECT_EQ(parent.GetDlgItemInt(7, &translated), 0u);
    EXPECT_FALSE(translated);
}
} // namespace
} // namespace cWndMessageTest
