#pragma once
// The labels and design checks of the demo's road.

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;
class VdDbAlignment;

namespace vdagDemoLabels
{
// Gives the alignment the drawing's standard label set, adds minor stations every 20 to its
// major-stations generator (a plain tick each) and generators of the geometry points and PIs
// with the standard styles, switches its design checks on with the standard design-check
// style (its discs sized for the picture), and sets the drawing's output scale so that the
// label texts read at the size of the road. eOk, or eCreateFailed when a standard style is
// missing.
Acad::ErrorStatus label(VdDbAlignment& alignment, AcDbDatabase* db);
} // namespace vdagDemoLabels
