#pragma once
// The profile view of the host program's sample road: below the plan, a view of alignment 1
// (its station window the whole plan, its elevation window following its profiles) listing the
// road's design profile and a ground profile made here from a PVI every 20 m (the drawing has no
// surface to take the ground from).

#include "VdPrfObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// Adds the ground profile and the view to model space, links both with the alignment and lists
// the design profile (number 1 of the alignment) and the ground profile in the view. eOk;
// eNullObjectPointer for a null database; eKeyNotFound when the database has no alignment 1 or
// the alignment no design profile; the status of a failed open or append otherwise.
extern "C" VD_PRFOBJECTS_API Acad::ErrorStatus vdpfAddDemoProfileView(AcDbDatabase* db);
