/*
 * Supplies the runtime class members of AcDbEntity and AcDbCurve and registers both after the
 * object classes, since AcDbEntity's parent is AcDbObject.
 */
#include "db/DbEntityClasses.h"

#include "db/AcDbCurve.h"
#include "db/AcDbEntity.h"
#include "db/DbClasses.h"
#include "rx/RxClassRegistrar.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

void vdhost::registerDbEntityClasses()
{
    registerDbObjectClasses();
    AcDbEntity::rxInit();
    AcDbCurve::rxInit();
}

static vdhost::RxClassRegistrar s_entityRegistrar(&vdhost::registerDbEntityClasses);
