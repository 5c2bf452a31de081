#pragma once
// The values of the sub-entity traits at one moment, as the host's display context keeps
// them and stamps them on each recorded primitive. A fresh set is the neutral start of a
// drawing: ByLayer colour, no layer or linetype (the drawable's setAttributes sets them),
// lineweight ByLayer, linetype scale 1, no thickness, no fill, marker 0 (none), no mask.

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "gi/AcCmEntityColor.h"
#include "gi/AcGi.h"
#include "rx/AdeskTypes.h"

namespace vdhost
{
struct GiTraitValues
{
    AcCmEntityColor color;
    AcDbObjectId layer;
    AcDbObjectId linetype;
    AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
    double linetypeScale = 1.0;
    double thickness = 0.0;
    AcGiFillType fillType = kAcGiFillNever;
    Adesk::GsMarker marker = 0;
    // A mask: the fill takes the background colour of the picture it is drawn into (not the
    // colour trait) and has no outline.
    bool backgroundFill = false;
};
} // namespace vdhost
