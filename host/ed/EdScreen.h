#pragma once
// The editor's screen: the list of viewports and zooming the current view.
//
// The headless host draws nothing: the view is the one of the system variables VIEWCTR,
// VIEWSIZE, VIEWDIR and SCREENSIZE (ed/EdSysVars.h).

#include "db/resbuf.h"
#include "ge/AcGePoint3d.h"

// The current viewports as a list: for each viewport (RTLB, RTSHORT number, RTPOINT lower
// left, RTPOINT upper right, RTLE), the corners in the fractions of the screen. The headless
// host shows one viewport in model space (number 2, as CVPORT) and the paper-space view of a
// layout (number 1): corners (0, 0) and (1, 1). Free the list with acutRelRb. RTERROR with no
// working database or a null argument.
int acedVports(resbuf** vlist);

namespace vdhost
{
// Zooms. Points are in the WCS and seen in plan (the current view direction is kept and the
// centre is the point converted to the current UCS, as VIEWCTR is). False, with the view
// unchanged, when the new view is not valid (see setViewState).
// The window between the corners: centred on it, tall enough to show its width on the
// screen's aspect ratio.
bool zoomWindow(const AcGePoint3d& corner1, const AcGePoint3d& corner2);
// The view about the centre with that height in drawing units.
bool zoomCenter(const AcGePoint3d& center, double height);
// The window around the geometric extents of the entities of the working database's current
// space (model space when TILEMODE is 1, else paper space); false when none has extents.
bool zoomExtents();
} // namespace vdhost
