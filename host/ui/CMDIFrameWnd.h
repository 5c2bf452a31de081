#pragma once
// CMDIFrameWnd: the frame that holds the documents' windows, the CAD application's main
// frame (acedGetAcadFrame, ui/acedMainFrame.h).

#include "ui/CFrameWnd.h"

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;
    ~CMDIFrameWnd() override = default;
};
