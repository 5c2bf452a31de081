#pragma once
// The drawing's extents (the header's EXTMIN and EXTMAX) brought up to date with what model
// space holds, as the platform's extents update does before a drawing is saved or written.

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

namespace vdhost
{
// Sets EXTMIN and EXTMAX to the box of what every entity of model space is and draws: its
// geometric extents and the extents of its graphics (texts by their boxes, labels and marks
// included), erased ones and those without either left out. An entity that reads the working
// drawing's settings while it draws (the output scale of labels) draws as in that drawing. With none, the markers of an empty
// drawing: EXTMIN (1e20, 1e20, 1e20) above EXTMAX (-1e20, -1e20, -1e20). Answers the status of
// opening model space.
Acad::ErrorStatus updateModelExtents(AcDbDatabase& db);
} // namespace vdhost
