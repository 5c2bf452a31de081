#pragma once
// The superelevation of the demo's road: a table folder "tables" under the demo's output folder
// with the standard table ("Стандартная"), the road's curves calculated from it with the
// standard two-lane cross-section, and "demo-superelevation.txt" in the output folder listing
// each curve's critical stations (type, plan station, the outside grades and widths of both
// sides); then the road's plan corridor ("Коридор 1", number 1 of the alignment's project, in
// model space): the axis, the lane edges and the shoulder edges every 5 m as coded strings at
// the elevations the cross slopes give them (widened on the curves), and the carriageway between
// the lane edges as a coded surface.

#include "VdAlgObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// Needs the demo's alignment (number 1 of the open project, vdagAddDemoAlignment). eOk, or the
// status of the step that failed: eNullObjectPointer for a null argument, eNotInDatabase
// without the alignment, eFileAccessErr when the folder or the list cannot be written.
extern "C" VD_ALGOBJECTS_API Acad::ErrorStatus vdagAddDemoSuperElevation(AcDbDatabase* db, const wchar_t* folder);
