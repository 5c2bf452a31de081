#pragma once
// What the modules ask about the host: its release, whether a preview is being drawn, and an
// object's class.

#include "VdBaseExport.h"

class AcDbObjectId;
class AcRxClass;

// The host's release by the first four characters of its version string (compared
// case-insensitively): "18.0" gives 10, "18.1" 11, "18.2" 12, anything else 100. Callers compare
// the code with 10 to pick the behaviour of the later releases.
extern "C" VD_BASE_API int vdbsAcadVersion();

// Nonzero while a graphics preview control draws (VdGsViewer::sm_nDrawPreviewCount above 0).
extern "C" VD_BASE_API int vdbsIsDrawPreview();

// The class of the object `id` names; null for a null id.
VD_BASE_API AcRxClass* vdbsGetClass(const AcDbObjectId& id);
