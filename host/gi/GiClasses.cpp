/*
 * Gives the graphics interface's abstract classes their run-time class descriptors and enters them
 * in the class dictionary. The macros define each class's static members, registerGiClasses then
 * runs rxInit on each class, bases ahead of derived classes, and a static registrar object
 * receives that function.
 */
#include "gi/GiClasses.h"

#include "gi/AcGiContext.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiDrawableTraits.h"
#include "gi/AcGiViewport.h"
#include "gi/AcGiViewportDraw.h"
#include "gi/AcGiViewportGeometry.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/RxClassRegistrar.h"

// The second argument is the parent in the run-time class tree, so it has to agree with the C++
// base class.
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiDrawable, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiSubEntityTraits, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiDrawableTraits, AcGiSubEntityTraits)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiContext, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiCommonDraw, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiWorldDraw, AcGiCommonDraw)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiViewportDraw, AcGiCommonDraw)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiGeometry, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiWorldGeometry, AcGiGeometry)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiViewportGeometry, AcGiGeometry)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiViewport, AcRxObject)

void vdhost::registerGiClasses()
{
    AcGiDrawable::rxInit();
    AcGiSubEntityTraits::rxInit();
    AcGiDrawableTraits::rxInit();
    AcGiContext::rxInit();
    AcGiCommonDraw::rxInit();
    AcGiWorldDraw::rxInit();
    AcGiViewportDraw::rxInit();
    AcGiGeometry::rxInit();
    AcGiWorldGeometry::rxInit();
    AcGiViewportGeometry::rxInit();
    AcGiViewport::rxInit();
}

static vdhost::RxClassRegistrar registrar(&vdhost::registerGiClasses);
