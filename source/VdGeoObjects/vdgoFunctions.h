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
// Values: text out, text in and the value object of each value kind in the format that the
// geology settings of the drawing give the kind (the working drawing for the text functions).
// A drawing without geology settings, or whose settings do not open, uses the kind's default
// format. Text out: the prompt form (the display text with the unit mark, "." for -1e20) when
// the flag is non-zero, else the display form; numbers (Double) always take the prompt form,
// integers the display form ("." for INT_MIN, without looking at any drawing). Text in reads
// the prompt syntax of the kind and answers 1 when the text was read, else 0; integers are
// read without a format. The station pair is exported under C++ names; the station value
// argument does not change the text.
//
// Managers: the application object's object and style managers; null while the module has no
// application object.
//
// Callbacks: each setter stores its function in the application object (null removes it).
//
// Switches: the reactor switch (1 at load; 0 mutes the geology database reactor) and the
// section switch (1 at load; stored for outside modules, read by nothing here).

#include "VdGeoObjectsExport.h"

#include "VdStValueAngle.h"
#include "VdStValueArea.h"
#include "VdStValueCoordinate.h"
#include "VdStValueDirection.h"
#include "VdStValueDistance.h"
#include "VdStValueDouble.h"
#include "VdStValueElevation.h"
#include "VdStValueGrade.h"
#include "VdStValueInteger.h"
#include "VdStValuePaper.h"
#include "VdStValueStation.h"
#include "VdStValueVolume.h"

#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcDbDatabase;
class AcGiWorldDraw;
class VdGoObjectManager;
class VdGoStyleManager;
class VdStValue;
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

extern "C" VD_GEOOBJECTS_API VdGoStyleManager* vdgoStyleManager();
extern "C" VD_GEOOBJECTS_API VdGoObjectManager* vdgoObjectManager();

extern "C" VD_GEOOBJECTS_API CString vdgoIntegerToString(int value);
extern "C" VD_GEOOBJECTS_API CString vdgoDoubleToString(double value);
extern "C" VD_GEOOBJECTS_API CString vdgoDistanceToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API CString vdgoCoordinateToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API CString vdgoElevationToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API CString vdgoAngleToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API CString vdgoDirectionToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API CString vdgoAreaToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API CString vdgoVolumeToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API CString vdgoGradeToString(double value, int flag);
extern "C" VD_GEOOBJECTS_API CString vdgoPaperToString(double value, int flag);
VD_GEOOBJECTS_API CString vdgoStationToString(double value, int flag, const VdStValue* station = nullptr);

extern "C" VD_GEOOBJECTS_API int vdgoStringToInteger(const CString& text, int& value);
extern "C" VD_GEOOBJECTS_API int vdgoStringToDouble(const CString& text, double& value);
extern "C" VD_GEOOBJECTS_API int vdgoStringToDistance(const CString& text, double& value);
extern "C" VD_GEOOBJECTS_API int vdgoStringToCoordinate(const CString& text, double& value);
extern "C" VD_GEOOBJECTS_API int vdgoStringToElevation(const CString& text, double& value);
extern "C" VD_GEOOBJECTS_API int vdgoStringToAngle(const CString& text, double& value);
extern "C" VD_GEOOBJECTS_API int vdgoStringToDirection(const CString& text, double& value);
extern "C" VD_GEOOBJECTS_API int vdgoStringToArea(const CString& text, double& value);
extern "C" VD_GEOOBJECTS_API int vdgoStringToVolume(const CString& text, double& value);
extern "C" VD_GEOOBJECTS_API int vdgoStringToGrade(const CString& text, double& value);
extern "C" VD_GEOOBJECTS_API int vdgoStringToPaper(const CString& text, double& value);
VD_GEOOBJECTS_API int vdgoStringToStation(const CString& text, double& value);

extern "C" VD_GEOOBJECTS_API VdStValueInteger vdgoSettingsValueInteger(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValueDouble vdgoSettingsValueDouble(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValueDistance vdgoSettingsValueDistance(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValueCoordinate vdgoSettingsValueCoordinate(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValueElevation vdgoSettingsValueElevation(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValueAngle vdgoSettingsValueAngle(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValueDirection vdgoSettingsValueDirection(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValueArea vdgoSettingsValueArea(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValueVolume vdgoSettingsValueVolume(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValueGrade vdgoSettingsValueGrade(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValuePaper vdgoSettingsValuePaper(AcDbDatabase* db);
extern "C" VD_GEOOBJECTS_API VdStValueStation vdgoSettingsValueStation(AcDbDatabase* db);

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

// The borehole-form refresher (called with a modified borehole's id) and the profile-list-form
// refresher (called with the sample object of an extended data that lost its erased profile).
using VdGoBoreholeFormFunc = void (*)(const AcDbObjectId& boreholeId);
using VdGoProfileListFormFunc = void (*)(const AcDbObjectId& sampleObjectId);
extern "C" VD_GEOOBJECTS_API void vdgoSetGeologyUpdateBoreholeFormFunc(VdGoBoreholeFormFunc func);
extern "C" VD_GEOOBJECTS_API void vdgoSetGeologyUpdateProfileListSampleLineForm(VdGoProfileListFormFunc func);
