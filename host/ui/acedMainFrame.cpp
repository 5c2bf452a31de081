#include "ui/acedMainFrame.h"

#include "ui/CMDIFrameWnd.h"

namespace
{
CMDIFrameWnd* g_installedFrame = nullptr;
CView* g_drawingView = nullptr;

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

CView* acedGetAcadDwgView()
{
    return g_drawingView;
}

namespace vdhost
{
CMDIFrameWnd* setAcadFrame(CMDIFrameWnd* frame)
{
    CMDIFrameWnd* previous = g_installedFrame;
    g_installedFrame = frame;
    return previous;
}

CView* setAcadDwgView(CView* view)
{
    CView* previous = g_drawingView;
    g_drawingView = view;
    return previous;
}
} // namespace vdhost
