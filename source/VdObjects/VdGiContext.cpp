/*
 * Answers the drawing questions with constants, except the database, which is looked up through
 * the host at each call, so a change of working database shows at once.
 */
#include "VdGiContext.h"

#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxMembers.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdGiContext, AcGiContext)

VdGiContext::VdGiContext() = default;

VdGiContext::~VdGiContext() = default;

Adesk::Boolean VdGiContext::isPsOut() const
{
    return Adesk::kFalse;
}

Adesk::Boolean VdGiContext::isPlotGeneration() const
{
    return Adesk::kFalse;
}

AcDbDatabase* VdGiContext::database() const
{
    return acdbHostApplicationServices()->workingDatabase();
}

bool VdGiContext::isBoundaryClipping() const
{
    return false;
}
