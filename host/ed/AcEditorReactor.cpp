/*
 * Defines the runtime class members of AcEditorReactor, with AcRxObject as its parent class.
 */
#include "ed/AcEditorReactor.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcEditorReactor, AcRxObject);
