/*
 * Supplies the runtime class record that names CFrameWnd as CMDIFrameWnd's base.
 */
#include "ui/CMDIFrameWnd.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
