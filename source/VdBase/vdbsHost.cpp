/*
 * Thin calls into the host application: version and class queries, a redraw of the drawing view,
 * and palette set requests passed to the main frame. Nothing is stored here; each answer is read
 * from the host or the preview counter at the time of the call.
 */
#include "vdbsHost.h"

#include "VdGsViewer.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/CView.h"
#include "ui/acedMainFrame.h"

extern "C" VD_BASE_API int vdbsAcadVersion()
{
    const CString release = CString(acdbHostApplicationServices()->versionString()).Left(4);
    if (release.CompareNoCase(L"18.0") == 0)
        return 10;
    if (release.CompareNoCase(L"18.1") == 0)
        return 11;
    if (release.CompareNoCase(L"18.2") == 0)
        return 12;
    // Larger than the listed codes, so a test such as "above 10" puts an unlisted release with the
    // later ones.
    return 100;
}

extern "C" VD_BASE_API int vdbsIsDrawPreview()
{
    return VdGsViewer::sm_nDrawPreviewCount != 0 ? 1 : 0;
}

VD_BASE_API AcRxClass* vdbsGetClass(const AcDbObjectId& id)
{
    if (id.isNull())
        return nullptr;
    // The class comes from the id itself, without opening the object.
    return id.objectClass();
}

extern "C" VD_BASE_API BOOL vdbsRedrawDwgWindow()
{
    CView* view = acedGetAcadDwgView();
    if (view == nullptr)
        return FALSE;
    // RDW_UPDATENOW makes the repaint happen before the call returns.
    return view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

extern "C" VD_BASE_API void vdbsShowPaletteSet(CControlBar* bar, BOOL show, BOOL delay)
{
    if (bar == nullptr)
        return;
    acedGetAcadFrame()->ShowControlBar(bar, show, delay);
}

extern "C" VD_BASE_API void vdbsFloatPaletteSet(CControlBar* bar, CPoint point, DWORD style)
{
    if (bar == nullptr)
        return;
    acedGetAcadFrame()->FloatControlBar(bar, point, style);
}
