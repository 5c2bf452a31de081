/*
 * Gives the listener base class empty bodies for its events, so a derived class overrides just the
 * ones it wants to hear.
 */
#include "VdTcEventLineType.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdTcEventLineType, AcRxObject)

void VdTcEventLineType::eventEntityLineTypeChanged(const AcDbObjectId&, const AcDbObjectId&, AcDbDatabase*) {}

void VdTcEventLineType::eventLinetypeAppend(const ACHAR*, const AcDbObjectId&, AcDbDatabase*) {}

void VdTcEventLineType::eventLayerLinetypeChanged(const AcDbObjectId&, const AcDbObjectId&, AcDbDatabase*) {}

void VdTcEventLineType::veto() {}
