#pragma once
// The CAD application's main frame, as the modules reach it: they bracket their message
// boxes and dialogs with its modal state.

class CMDIFrameWnd;

// The main frame installed with vdhost::setAcadFrame, else the host's own headless frame,
// made on first use and kept for the life of the process. Never null.
CMDIFrameWnd* acedGetAcadFrame();

namespace vdhost
{
// Makes `frame` (not owned) the main frame; null goes back to the host's own frame. Returns
// the frame installed before (null when it was the host's own).
CMDIFrameWnd* setAcadFrame(CMDIFrameWnd* frame);
} // namespace vdhost
