#pragma once
// The graphics preview control. For now only its class-wide draw-preview counter: the control
// raises it around each preview update, and objects ask vdbsIsDrawPreview whether they are
// drawing into a preview.

#include "VdBaseExport.h"

class VD_BASE_API VdGsViewer
{
public:
    // Previews being drawn right now, across all controls; 0 at load.
    static unsigned sm_nDrawPreviewCount;
};
