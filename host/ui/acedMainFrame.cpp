#include "ui/acedMainFrame.h"

#include "ui/CMDIFrameWnd.h"

namespace
{
CMDIFrameWnd* g_installedFrame = nullptr;

CMDIFrameWnd* hostFrame()
{
    // Never destroyed: modules may still reach the frame while the process ends.
    static CMDIFrameWnd* frame = new CMDIFrameWnd;
    return frame;
}
} // namespace

CMDIFrameWnd* acedGetAcadFrame()
{
    return g_installedFrame != nullptr ? g_installedFrame : hostFrame();
}

namespace vdhost
{
CMDIFrameWnd* setAcadFrame(CMDIFrameWnd* frame)
{
    CMDIFrameWnd* previous = g_installedFrame;
    g_installedFrame = frame;
    return previous;
}
} // namespace vdhost
