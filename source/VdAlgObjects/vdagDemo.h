#pragma once
// The sample road of the host program's demo: one alignment built from plan elements, as a road
// designer lays out a rural road with two curves (metres, radians, directions counter-clockwise
// from the X axis):
//
//   tangent 250 from (0, 0) heading along the X axis,
//   clothoid 120 into a left-hand curve of radius 600 (A = sqrt(600 * 120) = 268.3),
//   curve 300 (central angle 0.5), clothoid 120 out of it,
//   tangent 350,
//   clothoid 100 into a right-hand curve of radius 450 (A = 212.1),
//   curve 220, clothoid 100 out of it,
//   tangent 300.
//
// The plan is 1860 long. Stations start at 0 and grow along the plan, counted in whole stations
// of 100 (the station text's default unit), with one station equation on the second tangent:
// the stretch from whole station 8 at length 800 to whole station 9 at length 880 is a short
// station of 80, so every station after it is the length + 20 (the end is station 18+80).

#include "VdAlgObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// Adds the sample alignment ("Road 1", number 1) to model space of the database. When the
// utilities module reports no open project, the demo's own project is opened first (as the
// project module would open one); the alignment belongs to the open project, whose alignment
// tree the database gets (with the module's style branches) when it lacks them. It draws with
// the drawing's standard alignment style ("Стандартный" of the style tree), on which it sets
// its colours (tangents red, clothoids magenta, curves blue, the PIs marked without the
// tangents' extensions to them).
// eOk, or the status of the step that failed (eNullObjectPointer for a null database); nothing
// is added to model space on failure.
extern "C" VD_ALGOBJECTS_API Acad::ErrorStatus vdagAddDemoAlignment(AcDbDatabase* db);
