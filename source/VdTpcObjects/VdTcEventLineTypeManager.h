#pragma once
// The public registry of linetype-event listeners (vdtcEventLineTypeManagerPtr): listeners are
// added to and removed from the module's watcher; they stay owned by their callers.

#include "VdTpcObjectsExport.h"

class VdTcEventLineType;

class VD_TPCOBJECTS_API VdTcEventLineTypeManager
{
public:
    // Appends the listener; removeEvent takes out its first occurrence.
    void addEvent(VdTcEventLineType* listener);
    void removeEvent(VdTcEventLineType* listener);
};

// The module's registry.
VD_TPCOBJECTS_API VdTcEventLineTypeManager* vdtcEventLineTypeManagerPtr();
