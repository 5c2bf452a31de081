#pragma once
// The host program's demo of the geology module (vdhost demo): a geology site "Площадка 1" with
// two soil classes hatched by host patterns, a geoindex, three elements and an aquifer, and
// three boreholes 20 m right of the road alignment number 1 at stations 1+00, 2+00 and 3+00
// (placed along the road by their picket, plus and offset), each of three layers with a sample
// of each kind, the water level met in the first two and static-probing readings in the
// second; their mouths stand on the road's ground profile (number 2). The boreholes are drawn
// in plan by the standard borehole and label styles and listed by a geology extended data of
// the road. A borehole view of the second borehole (standard view style and column set, plus
// consistency, sample, water level and probing graph columns) stands right of everything the
// drawing showed before.

#include "VdGeoObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// eNullObjectPointer for a null database, eKeyNotFound without the road or its ground profile,
// eNotApplicable when the drawing has no geology style tree and none can be made, eInvalidInput
// when a borehole's station lies off the road; otherwise
// the status of the first step that failed, or eOk.
extern "C" VD_GEOOBJECTS_API Acad::ErrorStatus vdgoAddDemoGeology(AcDbDatabase* db);
