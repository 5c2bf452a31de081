#pragma once
// What the parts of a utility line that draw themselves (a vertex, a node scheme) share:
// which of their two drawings a world draw shows, and exploding one of them into entities.
// A part is any class with const draw2d and draw3d taking the world draw.

#include "VdDbNet.h"
#include "VdGiWorldDraw.h"
#include "vdutView.h"

#include "db/AcDbArrays.h"
#include "gi/AcGiWorldDraw.h"
#include "rx/AcadErrorStatus.h"

namespace vdnt
{
// The plan drawing (draw2d) for the standard display, explode and proxy graphics where the
// net is shown in plan and the view looks straight down; the 3-D drawing there otherwise and
// for hide, shade and render; nothing for other regen types.
template <class Part> void drawForRegenType(const Part& part, const VdDbNet* net, AcGiWorldDraw* draw)
{
    switch (draw->regenType())
    {
    case kAcGiStandardDisplay:
    case kAcGiForExplode:
    case kAcGiSaveWorldDrawForProxy:
        if (net != nullptr && net->isView2d() != 0 && vdutIsPlanView(draw) != 0)
            part.draw2d(draw);
        else
            part.draw3d(draw);
        break;
    case kAcGiHideOrShadeCommand:
    case kAcGiRenderCommand:
        part.draw3d(draw);
        break;
    default:
        break;
    }
}

// Records the plan drawing (plan not 0) or the 3-D drawing with the net's traits and appends
// the recorded entities, which the caller owns from then on.
template <class Part>
Acad::ErrorStatus explodeDrawing(const Part& part, VdDbNet* net, AcDbVoidPtrArray& entities, int plan)
{
    VdGiWorldDraw recorder(net);
    if (plan != 0)
        part.draw2d(&recorder);
    else
        part.draw3d(&recorder);
    recorder.entityArray(entities);
    return Acad::eOk;
}
} // namespace vdnt
