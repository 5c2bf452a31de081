// Waiting paints go through on request; other waiting events stay queued.

#include "UiTestSupport.h"

#include "ui/UiPendingPaints.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace uiPendingPaintsTest
{
namespace
{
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

TEST(UiPendingPaintsTest, AnUpdatedWindowIsPaintedAndOtherEventsWait)
{
    uitest::startUi();
    CountingWidget widget;
    widget.resize(100, 80);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();
    const int before = widget.paints;

    widget.update();
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    EXPECT_EQ(widget.paints, before); // update() only asks for a paint
    vdui::processPendingPaints();
    EXPECT_EQ(widget.paints, before + 1);
    EXPECT_EQ(widget.posted, 0);
    QCoreApplication::sendPostedEvents(&widget, QEvent::User);
    EXPECT_EQ(widget.posted, 1);
    // Nothing waits: nothing more is painted.
    vdui::processPendingPaints();
    EXPECT_EQ(widget.paints, before + 1);
}
} // namespace
} // namespace uiPendingPaintsTest
