#pragma once
// The editor's screen: the list of viewports and zooming the current view.
//
// The headless host draws nothing: the view is the one of the system variables VIEWCTR,
// VIEWSIZE, VIEWDIR and SCREENSIZE (ed/EdSysVars.h).

#include "db/AcDbObjectId.h"
#include "db/resbuf.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcadErrorStatus.h"

class AcDbViewport;

// The current viewports as a list: for each viewport (RTLB, RTSHORT number, RTPOINT lower
// left, RTPOINT upper right, RTLE), the corners in the fractions of the screen. The headless
// host shows one viewport in model space (number 2, as CVPORT) and the paper-space view of a
// layout (number 1): corners (0, 0) and (1, 1). Free the list with acutRelRb. RTERROR with no
// working database or a null argument.
int acedVports(resbuf** vlist);

// Floating viewports of the layout (TILEMODE 0), for the current document.
// acedMspace makes model space inside the current viewport active: the viewport that
// acedSetCurrentVPort chose, else the first viewport entity of the drawing's paper space. The
// editor's view becomes the viewport's (VIEWDIR its direction, VIEWSIZE its view height,
// VIEWCTR its view centre in the UCS) and the zooms below then change the viewport's view
// with it. eOk (also when already active); eNotApplicable with TILEMODE 1 or no viewport.
Acad::ErrorStatus acedMspace();
// Back to paper space and the view it had. eOk (also when already there); eNotApplicable with
// TILEMODE 1.
Acad::ErrorStatus acedPspace();
// Makes the viewport the layout's current one; while model space inside a viewport is active,
// the editor's view moves to it. eInvalidInput for null or a viewport that is not in the
// current drawing's paper space; eNotApplicable with TILEMODE 1.
Acad::ErrorStatus acedSetCurrentVPort(const AcDbViewport* viewport);

namespace vdhost
{
// The viewport whose model space is active in the current document; null in paper space and
// with TILEMODE 1.
AcDbObjectId activeFloatingViewport();

// Zooms. Points are in the WCS and seen in plan (the current view direction is kept and the
// centre is the point converted to the current UCS, as VIEWCTR is). False, with the view
// unchanged, when the new view is not valid (see setViewState); false too when a floating
// viewport is active and cannot be opened to take the new view.
// The window between the corners: centred on it, tall enough to show its width on the
// screen's aspect ratio.
bool zoomWindow(const AcGePoint3d& corner1, const AcGePoint3d& corner2);
// The view about the centre with that height in drawing units.
bool zoomCenter(const AcGePoint3d& center, double height);
// The window around the geometric extents of the entities of the working database's current
// space (model space when TILEMODE is 1 or a floating viewport is active, else paper space);
// false when none has extents.
bool zoomExtents();
} // namespace vdhost
