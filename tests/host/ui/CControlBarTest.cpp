// Bars in a frame: the frame shows and hides them at once or when the event loop next runs, and
// floats them in windows of their own.

#include "UiTestSupport.h"

#include "ui/CControlBar.h"
#include "ui/CFrameWnd.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace cControlBarTest
{
class BarFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(m_frame.Create(nullptr, L"Главное окно", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 500, 400), nullptr, 0));
        ASSERT_TRUE(m_bar.Create(nullptr, L"Палитра", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 300), &m_frame, 0xE800));
        m_bar.SetBarStyle(CBRS_ALIGN_LEFT);
    }
    CFrameWnd m_frame;
    CControlBar m_bar;
};

TEST_F(BarFixture, ShowControlBarAtOnceOrWhenTheEventLoopRuns)
{
    EXPECT_TRUE(m_bar.IsWindowVisible());
    m_frame.ShowControlBar(&m_bar, FALSE, FALSE);
    EXPECT_FALSE(m_bar.IsWindowVisible());
    m_frame.ShowControlBar(&m_bar, TRUE, FALSE);
    EXPECT_TRUE(m_bar.IsWindowVisible());

    // Delayed: nothing changes until the event loop runs, then the last delayed call counts.
    m_frame.ShowControlBar(&m_bar, FALSE, TRUE);
    m_frame.ShowControlBar(&m_bar, TRUE, TRUE);
    m_frame.ShowControlBar(&m_bar, FALSE, TRUE);
    EXPECT_TRUE(m_bar.IsWindowVisible());
    uitest::pumpEvents();
    EXPECT_FALSE(m_bar.IsWindowVisible());

    // A call without delay overrides one that still waits.
    m_frame.ShowControlBar(&m_bar, TRUE, TRUE);
    m_frame.ShowControlBar(&m_bar, FALSE, FALSE);
    uitest::pumpEvents();
    EXPECT_FALSE(m_bar.IsWindowVisible());

    // A bar destroyed while its show waits is not touched.
    {
        CControlBar gone;
        ASSERT_TRUE(gone.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &m_frame, 1));
        m_frame.ShowControlBar(&gone, TRUE, TRUE);
    }
    uitest::pumpEvents();

    m_frame.ShowControlBar(nullptr, TRUE, FALSE); // left alone
}

TEST_F(BarFixture, FloatControlBarMakesAWindowOwnedByTheFrame)
{
    EXPECT_FALSE(m_bar.IsFloating());
    m_frame.FloatControlBar(&m_bar, CPoint(140, 90), CBRS_ALIGN_TOP);
    ASSERT_NE(m_bar.widget(), nullptr);
    EXPECT_TRUE(m_bar.IsFloating());
    EXPECT_TRUE(m_bar.widget()->isWindow());
    EXPECT_EQ(m_bar.widget()->parentWidget(), m_frame.widget());
    EXPECT_EQ(m_bar.GetParent(), &m_frame);
    EXPECT_EQ(m_bar.GetBarStyle(), static_cast<DWORD>(CBRS_ALIGN_TOP | CBRS_FLOATING));
    EXPECT_TRUE(m_bar.IsWindowVisible());
    CRect rect;
    m_bar.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(140, 90));
    EXPECT_EQ(rect.Width(), 120);
    EXPECT_EQ(rect.Height(), 300);

    // Floating again only moves it; showing and hiding act on its window.
    m_frame.FloatControlBar(&m_bar, CPoint(30, 40), CBRS_ALIGN_LEFT);
    m_bar.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(30, 40));
    EXPECT_EQ(m_bar.GetBarStyle(), static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_FLOATING));
    m_frame.ShowControlBar(&m_bar, FALSE, FALSE);
    EXPECT_FALSE(m_bar.widget()->isVisible());
    m_frame.ShowControlBar(&m_bar, TRUE, FALSE);
    EXPECT_TRUE(m_bar.widget()->isVisible());
}

TEST_F(BarFixture, AHiddenBarFloatsHiddenAndNullOrWindowlessBarsAreLeftAlone)
{
    m_frame.ShowControlBar(&m_bar, FALSE, FALSE);
    m_frame.FloatControlBar(&m_bar, CPoint(10, 10), CBRS_ALIGN_TOP);
    EXPECT_TRUE(m_bar.IsFloating());
    EXPECT_FALSE(m_bar.IsWindowVisible());

    m_frame.FloatControlBar(nullptr, CPoint(10, 10), CBRS_ALIGN_TOP);
    CControlBar windowless;
    windowless.SetBarStyle(CBRS_ALIGN_BOTTOM);
    m_frame.FloatControlBar(&windowless, CPoint(10, 10), CBRS_ALIGN_TOP);
    EXPECT_FALSE(windowless.IsFloating());
    EXPECT_EQ(windowless.GetBarStyle(), static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    m_frame.ShowControlBar(&windowless, TRUE, TRUE);
    EXPECT_FALSE(windowless.IsWindowVisible());
}
} // namespace cControlBarTest
