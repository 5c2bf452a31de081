#pragma once
// The host program's demo of a utility network (vdhost demo): a storm sewer "К2" laid as a
// designer lays one along the first tangent of the road alignment number 1, 48 m to its left:
// wells at its ends and between, a chamber, a water inlet at the low point of the road's
// design profile (number 1) beside the sewer, pipes DN400 falling 1 % towards the outfall
// with at least 1.5 m of cover under the ground surface "EG" that the sections demo leaves
// under folder/surfaces, stations along its route from its upstream end with labels, and its trench (a segment
// per pipe stretch, a pit per well, laid on a sand bed by laying rule 0 with joint 0, so the
// trench is 0.7 m wide at the pipe's bottom). The trench's quantities per segment and per pit
// beyond the segments, with their totals (the trench's soil counted once), go to
// folder/demo-trench.txt.

#include "VdSecObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// eNullObjectPointer without a drawing, eKeyNotFound without the road or its design profile,
// eFileAccessErr when the ground's files are missing or the quantities cannot be written,
// eInvalidInput when the ground does not reach under the sewer; otherwise the first failing
// status, or eOk. Nothing is added to the drawing on failure.
extern "C" VD_SECOBJECTS_API Acad::ErrorStatus vdscAddDemoNetwork(AcDbDatabase* db, const wchar_t* folder);
