// Draining the queue during long work: posted window messages, waiting paints and other
// posted events are all delivered, and nothing is waited for.

#include "UiTestSupport.h"

#include "ui/CWnd.h"
#include "ui/UiMessagePump.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace uiMessagePumpTest
{
namespace
{
class RecordingWnd : public CWnd
{
public:
    std::vector<WPARAM> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 7)
            received.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CountingWidget : public QWidget
{
public:
    int paints = 0;
    int posted = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            ++posted;
        return QWidget::event(e);
    }
};

TEST(UiMessagePumpTest, PostedMessagesPaintsAndEventsAreDeliveredInOrder)
{
    uitest::startUi();
    RecordingWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 80, 60), nullptr, 0));
    CountingWidget widget;
    widget.resize(60, 40);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();
    const int paintsBefore = widget.paints;

    for (WPARAM i = 1; i <= 3; ++i)
        window.PostMessage(WM_USER + 7, i, 0);
    widget.update();
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    EXPECT_TRUE(window.received.empty()); // posting only queues
    vdui::pumpMessages();
    EXPECT_EQ(window.received, (std::vector<WPARAM>{1, 2, 3}));
    EXPECT_EQ(widget.posted, 1);
    EXPECT_EQ(widget.paints, paintsBefore + 1);

    // An empty queue: the pump returns at once and delivers nothing again.
    vdui::pumpMessages();
    EXPECT_EQ(window.received.size(), 3u);
    EXPECT_EQ(widget.posted, 1);
    window.DestroyWindow();
}
} // namespace
} // namespace uiMessagePumpTest
