#pragma once
// The graded pad of the host program's demo: a platform 60 x 40 at elevation 100 beside the
// first tangent of the sample road, on the inside of its first curve (its lower left corner at
// (95, 50), 50 from the road, within the road's extents), whose edge is a closed
// light-weight polyline in the drawing. A grading object takes its footprint from that
// polyline, as an outside command makes one: fill slopes of 1 : 1.5 run outward from the edge
// down to 2 below it (relative height -2), with miter corners; the object is computed,
// appended to model space and linked to its polyline through the module's reactor.

#include "VdSrfObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// Adds the pad's edge and its grading object to model space of the database. eOk, or the
// status of the step that failed (eNullObjectPointer for a null database).
extern "C" VD_SRFOBJECTS_API Acad::ErrorStatus vdsfAddDemoGradingPad(AcDbDatabase* db);
