#pragma once
// The horizontal-geometry band of the sample road's profile view.

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;
class VdDbProfileView;

// Appends to the view (open for write) a bottom band that shows the plan of the alignment along
// the view's stations, 5 below the band before it, drawn by the drawing's standard
// horizontal-geometry band style; a drawing without that style gets a default style of its own
// (default labels, ticks shown, extended labelling with PI and break labels). eOk, or the status
// of a failed append.
Acad::ErrorStatus vdpfDemoAddBandHG(VdDbProfileView* view, const AcDbObjectId& alignmentId, AcDbDatabase* db);
