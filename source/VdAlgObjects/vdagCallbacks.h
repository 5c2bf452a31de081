#pragma once
// The callbacks that higher modules install in the alignments module, and their setters. The
// application object keeps what was installed; a setter given null switches its feature off
// (every use tests for null). The modified and erased lists only grow: every append adds the
// function at the end, duplicates included, and each entry is called in installation order.

#include "VdAlgObjectsExport.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

class AcDbObject;
class VdDbAlignment;
class VdDbAlignmentErrorStyle;
class VdDbProfile;

// A modified alignment.
typedef void (*VdAgAlignmentModifiedFunc)(const AcDbObject* alignment);
// An erased (flag 1) or unerased (flag 0) alignment.
typedef void (*VdAgAlignmentErasedFunc)(const AcDbObject* alignment, int erased);
// The profile's elevation and grade at a station; non-zero when the station lies on it.
typedef int (*VdAgProfileDataAtStationFunc)(VdDbProfile* profile, double station, double* elevation, double* grade);
// The projected length of the profile element at the station, its grade (tangent) and radius
// (vertical curve); outputs that do not apply stay -1e20.
typedef int (*VdAgProfileSegmentAtStationFunc)(VdDbProfile* profile, double station, double* length, double* grade,
                                               double* radius);
// The stations of the profile's vertical geometry points, or of its high and low points;
// non-zero when there is any.
typedef int (*VdAgProfileStationsFunc)(VdDbProfile* profile, AcArray<double>& stations);
// One entry per PVI in each array: station, elevation, grade in, grade out, grade change (out
// minus in), tangent length before and after, profile elevation at the PVI, curve radius,
// length, angle, degree, tangent, chord, middle ordinate, bisectrix (-1e20 where an entry does
// not apply), then curve start and end stations when those two arrays are given.
typedef int (*VdAgProfileDataPVIFunc)(VdDbProfile* profile, AcArray<double>& stations, AcArray<double>& elevations,
                                      AcArray<double>& gradesIn, AcArray<double>& gradesOut,
                                      AcArray<double>& gradeChanges, AcArray<double>& tangentsBefore,
                                      AcArray<double>& tangentsAfter, AcArray<double>& profileElevations,
                                      AcArray<double>& radii, AcArray<double>& curveLengths,
                                      AcArray<double>& curveAngles, AcArray<double>& degrees,
                                      AcArray<double>& tangents, AcArray<double>& chords,
                                      AcArray<double>& middleOrdinates, AcArray<double>& bisectrices,
                                      AcArray<double>* curveStarts, AcArray<double>* curveEnds);
// The profile (handed over as the object it is opened as; the provider casts it to its own
// class) checked against the profile limits of the design-check style: one entry per PVI with
// violations and one per short grade tangent, the vertical-curve ranges and the ranges flatter
// than the minimum grade (x start, y end station), each with a text. Non-zero when anything
// was found.
typedef int (*VdAgProfileErrorDataFunc)(AcDbObject* profile, VdDbAlignmentErrorStyle* style,
                                        AcArray<int>& codes, AcArray<double>& stations,
                                        AcArray<CString>& messages, AcArray<AcGePoint2d>& curveRanges,
                                        AcArray<CString>& curveTexts, AcArray<AcGePoint2d>& errorRanges,
                                        AcArray<CString>& errorTexts);
// The border data of the alignment's design checks on the style's border layer.
typedef void (*VdAgBorderErrorDataFunc)(VdDbAlignment* alignment, const AcDbObjectId& borderLayer,
                                        AcArray<AcGePoint3d>& border);
// The survey object of an erased or unerased survey alignment.
typedef void (*VdAgSubEraseFunc)(const AcDbObjectId& surveyObject);

// The module's message sink: the kind, a title, the message and a second, longer one, the
// place it concerns (null for none) and the object (null for none).
typedef void (*VdAgRiseEventFunc)(VdSt::EventType type, const CString& title, const CString& message,
                                  const CString& secondMessage, AcGePoint2d* place, const AcDbObjectId& object);

// The reactor switch: non-zero on (the initial state), 0 off.
extern "C" VD_ALGOBJECTS_API void vdagSetAlignmentRactorActive(int active);
// Appends a non-null function (a limit on the caller: entries are called without a test).
extern "C" VD_ALGOBJECTS_API void vdagAppendAlignmentRactorModifiedFunc(VdAgAlignmentModifiedFunc func);
extern "C" VD_ALGOBJECTS_API void vdagAppendAlignmentRactorErasedFunc(VdAgAlignmentErasedFunc func);
extern "C" VD_ALGOBJECTS_API void vdagSetAlignmentGetProfileDataAtStationFunc(VdAgProfileDataAtStationFunc func);
extern "C" VD_ALGOBJECTS_API void vdagSetAlignmentGetProfileSegmentAtStationFunc(VdAgProfileSegmentAtStationFunc func);
extern "C" VD_ALGOBJECTS_API void vdagSetAlignmentGetProfileDataVGPFunc(VdAgProfileStationsFunc func);
extern "C" VD_ALGOBJECTS_API void vdagSetAlignmentGetProfileDataExtremumFunc(VdAgProfileStationsFunc func);
extern "C" VD_ALGOBJECTS_API void vdagSetAlignmentGetProfileDataPVIFunc(VdAgProfileDataPVIFunc func);
extern "C" VD_ALGOBJECTS_API void vdagSetAlignmentGetProfileErrorDataFunc(VdAgProfileErrorDataFunc func);
extern "C" VD_ALGOBJECTS_API void vdagSetAlignmentGetBorderErrorDataFunc(VdAgBorderErrorDataFunc func);
extern "C" VD_ALGOBJECTS_API void vdagSetAlignmentSubEraseFunc(VdAgSubEraseFunc func);
// Exported with its typed signature, not under a plain C name.
VD_ALGOBJECTS_API void vdagSetRiseEventFunc(VdAgRiseEventFunc func);
