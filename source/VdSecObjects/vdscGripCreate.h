#pragma once
// A grip of one of the module's entities (not exported): at the point, carrying the entity's
// grip record, drawn and answered by the owner class's static grip_* callbacks (hover answers
// as a hot grip does).

#include "db/AcDbGripData.h"
#include "ge/AcGePoint3d.h"

template <class Owner, class Record>
AcDbGripData* vdscCreateGrip(const AcGePoint3d& point, Record* record)
{
    auto* grip = new AcDbGripData;
    grip->setGripPoint(point);
    grip->setAppData(record);
    grip->setWorldDraw(Owner::grip_worldDraw);
    grip->setHotGripFunc(Owner::grip_hotGripFunc);
    grip->setHoverFunc(Owner::grip_hotGripFunc);
    grip->setRtClk(Owner::grip_rtClk);
    grip->setGripOpStatFunc(Owner::grip_gripOpStatFunc);
    grip->setViewportDraw(Owner::grip_viewportDraw);
    return grip;
}
