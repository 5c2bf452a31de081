#pragma once
// What the modules ask about the host: its release, whether a preview is being drawn, and an
// object's class; and what they ask of its main frame: redrawing the drawing view, showing and
// floating their palette sets.

#include "VdBaseExport.h"

#include "ui/CPoint.h"
#include "win/WinTypes.h"

class AcDbObjectId;
class AcRxClass;
class CControlBar;

// The host's release by the first four characters of its version string (compared
// case-insensitively): "18.0" gives 10, "18.1" 11, "18.2" 12, anything else 100. Callers compare
// the code with 10 to pick the behaviour of the later releases.
extern "C" VD_BASE_API int vdbsAcadVersion();

// Nonzero while a graphics preview control draws (VdGsViewer::sm_nDrawPreviewCount above 0).
extern "C" VD_BASE_API int vdbsIsDrawPreview();

// The class of the object `id` names; null for a null id.
VD_BASE_API AcRxClass* vdbsGetClass(const AcDbObjectId& id);

// Invalidates the drawing view of the main frame (background erased) and repaints it at once;
// FALSE when the host shows no drawing view.
extern "C" VD_BASE_API BOOL vdbsRedrawDwgWindow();

// The main frame shows or hides the bar (ShowControlBar with the same arguments); nothing for a
// null bar.
extern "C" VD_BASE_API void vdbsShowPaletteSet(CControlBar* bar, BOOL show, BOOL delay);

// The main frame floats the bar at the screen point with the style (FloatControlBar); nothing
// for a null bar.
extern "C" VD_BASE_API void vdbsFloatPaletteSet(CControlBar* bar, CPoint point, DWORD style);
