// The drawable side of database objects: the base draws nothing.

#include "db/AcDbObject.h"

Adesk::Boolean AcDbObject::isPersistent() const
{
    return isDatabaseResident();
}

AcDbObjectId AcDbObject::id() const
{
    return objectId();
}

Adesk::UInt32 AcDbObject::subSetAttributes(AcGiDrawableTraits* /*traits*/)
{
    return kDrawableNone;
}

Adesk::Boolean AcDbObject::subWorldDraw(AcGiWorldDraw* /*worldDraw*/)
{
    return true;
}

void AcDbObject::subViewportDraw(AcGiViewportDraw* /*viewportDraw*/) {}
