#pragma once
// The CAD application's main frame, as the modules reach it: they bracket their message
// boxes and dialogs with its modal state, show and float their palettes through it, and redraw
// its drawing view.

class CMDIFrameWnd;
class CView;

// The main frame installed with vdhost::setAcadFrame, else the host's own headless frame,
// made on first use and kept for the life of the process. Never null.
CMDIFrameWnd* acedGetAcadFrame();

// The view that shows the current drawing in the main frame, as vdhost::setAcadDwgView
// installed it; null while the host shows no drawing (it runs headless).
CView* acedGetAcadDwgView();

namespace vdhost
{
// Makes `frame` (not owned) the main frame; null goes back to the host's own frame. Returns
// the frame installed before (null when it was the host's own).
CMDIFrameWnd* setAcadFrame(CMDIFrameWnd* frame);
// Makes `view` (not owned; null for none) the drawing view; returns the view installed before.
CView* setAcadDwgView(CView* view);
} // namespace vdhost
