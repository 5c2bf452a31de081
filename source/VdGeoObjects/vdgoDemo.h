#pragma once
// The host program's demo of the geology module (vdhost demo), made after the sections module's
// demo, whose ground surface "EG" under the road (a grid of points every 20 m along the road and
// across it, its files under folder\surfaces) it uses: a geology site "Площадка 1" with three
// soil classes hatched by host patterns, a geoindex, four elements and an aquifer, and four
// boreholes 20 m right of the road alignment number 1 at stations 1+00, 2+00, 2+20 and 3+00
// (placed along the road by their picket, plus and offset; named С-1, С-2, С-4, С-3), their
// mouths on the surface. The surface is first lowered 1.8 m at 2+20, 20 and 40 m right of the
// road (and saved): С-4 stands in that hollow, meets no topsoil and a lens of sandy loam that
// no other borehole meets. Each borehole has three layers with a sample of each kind, the water
// level is met in the first two and static-probing readings in С-2. The boreholes are drawn in
// plan by the standard borehole and label styles and listed by a geology extended data of the
// road. A borehole view of С-2 (standard view style and column set, plus consistency, sample,
// water level and probing graph columns) stands right of everything the drawing showed before.
//
// A geology sample line runs through the four in station order; its extended data names the
// surface "EG", and the demo installs the ground-line provider that drapes a geology sample
// line on the surface its extended data names (vdgoSetGeologyGetSampleLineProfileBySurfaceFunc).
// The geological section along it is analysed and built, and a geological section view of it
// (the standard view style and band set, a band of the mouth elevations and one of the
// distances between the boreholes) stands below everything drawn before.

#include "VdGeoObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// eNullObjectPointer for a null database or folder, eKeyNotFound without the road or its ground
// profile, eNotApplicable when the drawing has no geology style tree and none can be made,
// eInvalidInput when a borehole's station lies off the road, a borehole or the hollow stands on
// no point of the surface, or the section cannot be analysed and built, eFileAccessErr when the
// surface cannot be read or written; otherwise the status of the first step that failed, or eOk.
extern "C" VD_GEOOBJECTS_API Acad::ErrorStatus vdgoAddDemoGeology(AcDbDatabase* db, const wchar_t* folder);
