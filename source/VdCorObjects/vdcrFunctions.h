#pragma once
// The corridors module's exported functions: its managers and settings, the registry of
// subassembly kinds, the two callbacks that outside modules install, the erase of dependent
// objects, and texts of quantities in the formats of the working drawing's corridor settings.
//
// Formatting: the int argument, where there is one, asks for the prompt form (the text for
// editing on the command line, with the unit abbreviation where the kind has one) when
// non-zero and the display form when zero. The undefined value -1e20 is ".". Grades and slopes
// are cleaned first: beyond 1e20 in magnitude a number is the undefined value, below the
// global point tolerance it is 0, so a tiny negative grade shows no sign. A drawing without
// corridor settings (or settings that do not open) gives "." from every formatting function
// and 0 from every parsing function, except where the settings are not needed: an integer
// INT_MIN (".") and a distance with a format of its own.
//
// Parsing answers 1 when the text reads, else 0; what the output then holds is the value
// kind's business.

#include "VdCorObjectsExport.h"
#include "VdCrCallbacks.h"

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcGePolyline2d;
class VdCrObjectManager;
class VdCrStyleManager;
class VdCrSubassembly;
class VdDbSampleLine;
class VdDbSettingsCorridor;

// --- Managers and objects ---
// The application object's style manager; null while the module is not attached.
VD_COROBJECTS_API VdCrStyleManager* vdcrStyleManager();
// The application object's object manager; null while the module is not attached.
VD_COROBJECTS_API VdCrObjectManager* vdcrObjectManager();
// The working drawing's corridor settings opened in the mode; null when there are none or they
// do not open. The caller closes them.
VD_COROBJECTS_API VdDbSettingsCorridor* vdcrOpenCorridorSettings(AcDb::OpenMode mode);
// The settings' automatic-update switch; 0 when they do not open.
VD_COROBJECTS_API int vdcrUseAutomaticalUpdate();
// Erases the entity with the objects module's erase switch on (so dependent objects let
// themselves be erased) and puts the switch back whatever the result: 1 erased, 0 not.
VD_COROBJECTS_API int vdcrEraseEntity(const AcDbObjectId& id);

// --- Subassembly kinds ---
// The registry takes the kind (null is ignored) under its registry name; the kind registered
// under that name before is deleted, unless it is this very object.
VD_COROBJECTS_API void vdcrRegisterSubassemblyBaseClass(VdCrSubassembly* kind);
// Deletes every registered kind.
VD_COROBJECTS_API void vdcrUnregisterSubassemblyBaseClasses();
// The kind registered under exactly that name, or null.
VD_COROBJECTS_API VdCrSubassembly* vdcrSubassemblyBaseClass(const CString& name);
// The kind at that 0-based position of the registry (ordered by name), or null when the index
// is negative or not below the count.
VD_COROBJECTS_API VdCrSubassembly* vdcrSubassemblyBaseClass(int index);
VD_COROBJECTS_API int vdcrSubassembliesRegisteredCount();

// --- Callbacks ---
VD_COROBJECTS_API void vdcrSetCorridorGetSurfaceSectionFunc(VdCrGetSurfaceSectionFunc func);
// The installed provider's answer; 0 (no section) while none is installed.
VD_COROBJECTS_API int vdcrGetSurfaceSectionPtr(const CString& surfaceName, AcGePolyline2d* sectionLine,
                                               AcArray<void*>& lines3d, AcArray<void*>& lines2d);
// For the module's own use: the provider's terrain section of the surface along the section
// line, from its first piece, appended as (distance along the line - leftWidth, elevation).
// Every polyline the provider put in the arrays is deleted (each once), whatever it answered.
// The number of points appended: 0 without a provider, when it answers 0 or gives no piece.
int vdcrGetSurfaceSectionPoints(const CString& surfaceName, AcGePolyline2d* sectionLine, double leftWidth,
                                AcArray<AcGePoint2d>& points);
// For the module's own use: the alignment of the sample line, through its sections container;
// null when the container does not open (a line outside any container ends the caller's work
// rather than the program, as the line's own accessor would).
AcDbObjectId vdcrSampleLineAlignmentId(const VdDbSampleLine& line);
VD_COROBJECTS_API void vdcrSetRiseEventFunc(VdCrRiseEventFunc func);

// --- Formatting ---
// Display form; INT_MIN is "." without looking at the settings.
VD_COROBJECTS_API CString vdcrIntegerToString(int value);
// Prompt form, always.
VD_COROBJECTS_API CString vdcrDoubleToString(double value);
// An empty format means the settings' distance format; any other text is the format itself.
VD_COROBJECTS_API CString vdcrDistanceToString(double value, int prompt, const CString& format);
VD_COROBJECTS_API CString vdcrCoordinateToString(double value, int prompt);
VD_COROBJECTS_API CString vdcrElevationToString(double value, int prompt);
VD_COROBJECTS_API CString vdcrAngleToString(double value, int prompt);
VD_COROBJECTS_API CString vdcrDirectionToString(double value, int prompt);
VD_COROBJECTS_API CString vdcrAreaToString(double value, int prompt);
// The settings keep no volume format: the volume value keeps its defaults.
VD_COROBJECTS_API CString vdcrVolumeToString(double value, int prompt);
// A grade as a ratio, in the settings' grade format.
VD_COROBJECTS_API CString vdcrGradeToString(double value, int prompt);
// A grade as a ratio, in the settings' slope format.
VD_COROBJECTS_API CString vdcrSlopeToString(double value, int prompt);

// --- Parsing ---
// "." gives INT_MIN; no settings are read.
VD_COROBJECTS_API int vdcrStringToInteger(const CString& text, int& value);
VD_COROBJECTS_API int vdcrStringToDouble(const CString& text, double& value);
VD_COROBJECTS_API int vdcrStringToDistance(const CString& text, double& value);
VD_COROBJECTS_API int vdcrStringToCoordinate(const CString& text, double& value);
VD_COROBJECTS_API int vdcrStringToElevation(const CString& text, double& value);
VD_COROBJECTS_API int vdcrStringToAngle(const CString& text, double& value);
VD_COROBJECTS_API int vdcrStringToDirection(const CString& text, double& value);
VD_COROBJECTS_API int vdcrStringToArea(const CString& text, double& value);
VD_COROBJECTS_API int vdcrStringToVolume(const CString& text, double& value);
VD_COROBJECTS_API int vdcrStringToGrade(const CString& text, double& value);
VD_COROBJECTS_API int vdcrStringToSlope(const CString& text, double& value);
