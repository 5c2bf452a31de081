// The CAD application's main frame as the modules reach it.

#include "ui/CMDIFrameWnd.h"
#include "ui/CView.h"
#include "ui/acedMainFrame.h"

#include <gtest/gtest.h>

namespace acedMainFrameTest
{
namespace
{
TEST(acedMainFrame, HostFrameUntilAnotherIsInstalled)
{
    CMDIFrameWnd* host = acedGetAcadFrame();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_EQ(acedGetAcadFrame(), host);

    CMDIFrameWnd installed;
    // The setter returns the frame installed before. It gives null here, so the host's own frame
    // does not count as installed.
    EXPECT_EQ(vdhost::setAcadFrame(&installed), nullptr);
    EXPECT_EQ(acedGetAcadFrame(), &installed);
    acedGetAcadFrame()->BeginModalState();
    EXPECT_FALSE(installed.IsWindowEnabled());
    acedGetAcadFrame()->EndModalState();
    EXPECT_TRUE(installed.IsWindowEnabled());

    // The installed frame is a local object and must be taken out before it goes out of scope.
    // Passing null brings the same host frame back.
    EXPECT_EQ(vdhost::setAcadFrame(nullptr), &installed);
    EXPECT_EQ(acedGetAcadFrame(), host);
}

TEST(acedMainFrame, NoDrawingViewUntilOneIsInstalled)
{
    // Drawing does nothing, as only the view's address matters here.
    struct DrawingView : CView
    {
        void OnDraw(CDC*) override {}
    } view;
    EXPECT_EQ(acedGetAcadDwgView(), nullptr);
    EXPECT_EQ(vdhost::setAcadDwgView(&view), nullptr);
    EXPECT_EQ(acedGetAcadDwgView(), &view);
    // There is no host view to fall back on, unlike the frame, so null means no view again.
    EXPECT_EQ(vdhost::setAcadDwgView(nullptr), &view);
    EXPECT_EQ(acedGetAcadDwgView(), nullptr);
}
} // namespace
} // namespace acedMainFrameTest
