/*
 * Defines the runtime class members of AcDbMatchProperties, with AcRxObject as parent.
 */
#include "db/AcDbMatchProperties.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbMatchProperties, AcRxObject)
