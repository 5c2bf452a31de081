/*
 * Defines the run-time class members of the database's base classes and enters them in the class
 * dictionary through one function, which a file-scope registrar also receives.
 */
#include "db/DbClasses.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbMatchProperties.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectReactor.h"
#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "gi/GiClasses.h"
#include "rx/RxClassRegistrar.h"

// The second argument names the parent: only AcDbObject hangs below a graphics class, the other
// five sit directly under AcRxObject.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcGiDrawable)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObjectReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabaseReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDwgFiler, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDxfFiler, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

void vdhost::registerDbObjectClasses()
{
    // An object is a drawable: the graphics classes come first.
    vdhost::registerGiClasses();
    AcDbObject::rxInit();
    AcDbObjectReactor::rxInit();
    AcDbDatabaseReactor::rxInit();
    AcDbDwgFiler::rxInit();
    AcDbDxfFiler::rxInit();
    AcDbDatabase::rxInit();
    AcDbPropertyFilterCustomizationPE::rxInit();
    AcDbMatchProperties::rxInit();
}

// C++ fixes no order for static objects across translation units, so the function calls for its
// parent classes itself.
static vdhost::RxClassRegistrar registrar(&vdhost::registerDbObjectClasses);
