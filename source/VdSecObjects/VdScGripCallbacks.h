#pragma once
// The grip callbacks that the module's entities (cross sections, section views) answer alike
// (not exported): hot grip, hover and right click answer eOk and do nothing; the operation
// status and the viewport draw do nothing. An entity class takes them over by deriving from
// this class, beside its own grip_create and grip_worldDraw.

#include "db/AcDbArrays.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "win/WinTypes.h"

class AcDbGripData;
class AcGePoint3d;
class AcGiViewportDraw;

class VdScGripCallbacks
{
public:
    static AcDbGripOperations::ReturnValue grip_hotGripFunc(AcDbGripData* /*grip*/, const AcDbObjectId& /*entityId*/,
                                                            int /*contextFlags*/)
    {
        return AcDbGripOperations::eOk;
    }
    static AcDbGripOperations::ReturnValue grip_rtClk(AcDbGripDataPtrArray& /*hotGrips*/,
                                                      const AcDbObjectIdArray& /*ents*/, ACHAR*& /*menuName*/,
                                                      HMENU& /*menu*/, ContextMenuItemIndexPtr& /*cb*/)
    {
        return AcDbGripOperations::eOk;
    }
    static void grip_gripOpStatFunc(AcDbGripData* /*grip*/, const AcDbObjectId& /*entityId*/,
                                    AcDbGripOperations::GripStatus /*status*/)
    {
    }
    static void grip_viewportDraw(AcDbGripData* /*grip*/, AcGiViewportDraw* /*viewportDraw*/,
                                  const AcDbObjectId& /*entityId*/, AcDbGripOperations::DrawType /*type*/,
                                  AcGePoint3d* /*imageGripPoint*/, int /*gripSize*/)
    {
    }
};
