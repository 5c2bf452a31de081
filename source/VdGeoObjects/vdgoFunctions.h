#pragma once
// The geology module's kind names, element colours and switches, exported under their plain
// names.
//
// Kind names: the captions of borehole, consistency and probe kinds; any other value, -1
// included, is "Неизвестно". The sorted lists hold every caption with its code (boreholes -1 to
// 37, consistencies -1 to 6, probes 0 to 2), ordered by caption ignoring case; the arrays are
// emptied first.
//
// Element colours: the main and include hatch colours and the fill colour of an element as its
// element style's sources resolve them; 0 (nothing changed) for a null element or a style that
// does not open, else 1. A source object that does not open leaves its colours unchanged.
//
// Value text: a coordinate, distance or elevation in its kind's format; the prompt form (the
// display text with the unit mark, "." for -1e20) when the flag is non-zero, else the display
// form. The geology settings of a drawing do not exist yet: every drawing shows the kind's
// default format.
//
// Switches: the reactor switch (1 at load; 0 mutes the geology database reactor) and the
// section switch (1 at load; stored for outside modules, read by nothing here).

#include "VdGeoObjectsExport.h"

#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcGiWorldDraw;
class VdDbGeologyElement;
class VdDbGeologyExtendedData;

extern "C" VD_GEOOBJECTS_API CString vdgoBoreholeTypeString(int type);
extern "C" VD_GEOOBJECTS_API CString vdgoConsistencyTypeString(int type);
extern "C" VD_GEOOBJECTS_API CString vdgoProbeTypeString(int type);
extern "C" VD_GEOOBJECTS_API void vdgoGetBoreholeTypeNameSorted(AcArray<CString>& names, AcArray<int>& codes);
extern "C" VD_GEOOBJECTS_API void vdgoGetConsistencyTypeNameSorted(AcArray<CString>& names,
                                                                   AcArray<int>& codes);
extern "C" VD_GEOOBJECTS_API void vdgoGetProbeTypeNameSorted(AcArray<CString>& names, AcArray<int>& codes);
extern "C" VD_GEOOBJECTS_API int vdgoGetElementColors(const VdDbGeologyElement* element, AcCmColor& mainColor,
                                                      AcCmColor& includeColor, AcCmColor& fillColor,
                                                      AcGiWorldDraw* context);
extern "C" VD_GEOOBJECTS_API CString vdgoCoordinateToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API CString vdgoDistanceToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API CString vdgoElevationToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API void vdgoSetRactorActive(int active);
extern "C" VD_GEOOBJECTS_API void vdgoSetSectionRactorActive(int active);

// The switches as stored (not exported under plain names: the module's own readers).
VD_GEOOBJECTS_API int vdgoIsRactorActive();
VD_GEOOBJECTS_API int vdgoIsSectionRactorActive();

// The ground-line provider of geology sample lines with a surface name: fills the (station,
// elevation) points and answers non-zero on success. Null until an outside module installs one.
using VdGoSampleLineProfileFunc = int (*)(VdDbGeologyExtendedData* data, AcArray<AcGePoint2d>& points);
extern "C" VD_GEOOBJECTS_API void
vdgoSetGeologyGetSampleLineProfileBySurfaceFunc(VdGoSampleLineProfileFunc func);
