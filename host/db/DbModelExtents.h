#pragma once
// The drawing's extents (the header's EXTMIN and EXTMAX) brought up to date with what model
// space holds, as the platform's extents update does before a drawing is saved or written.

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

namespace vdhost
{
// Sets EXTMIN and EXTMAX to the box of the geometric extents of every entity of model space
// (erased ones and those without extents left out). With none, the markers of an empty
// drawing: EXTMIN (1e20, 1e20, 1e20) above EXTMAX (-1e20, -1e20, -1e20). Answers the status of
// opening model space.
Acad::ErrorStatus updateModelExtents(AcDbDatabase& db);
} // namespace vdhost
