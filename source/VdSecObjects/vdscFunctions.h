#pragma once
// The sections module's exported functions: the switches of the module's reactor, the setters
// of the callbacks that outside modules (and the corridor module) install, value texts with
// the working drawing's settings, the current section item and the removal prompt.
//
// Switches start at 1 at load; any non-zero value counts as on, and the stored value is given
// back unchanged. A setter only stores the pointer (null removes the callback); every call site
// checks for null. Nothing here is per drawing or saved.
//
// The value texts take the working drawing's settings value of their kind and give its prompt
// form: "." for the undefined value -1e20, otherwise the value in the drawing's format followed
// by the unit abbreviation where the kind has one; empty without a settings value.

#include "VdSc.h"
#include "VdSecObjectsExport.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcDbDatabase;
class AcDbObject;
class VdDbSections;
class VdScStyleManager;
class VdStValue;

// Notifications of the module's reactor.
typedef void (*VdScSectionsAppendFunc)(VdDbSections* container);
typedef void (*VdScObjectFunc)(const AcDbObject* object);
typedef void (*VdScObjectErasedFunc)(const AcDbObject* object, int erased);
// The terrain elevation at a plan point of the named surface; non-zero when it was given.
typedef int (*VdScReliefSurfaceElevationFunc)(const CString& surfaceName, const AcGePoint2d& planPoint,
                                              double& elevation);
// The extent of a design section: (least offset, greatest elevation) in upperLeft, (greatest
// offset, least elevation) in lowerRight; non-zero when it was given.
typedef int (*VdScRedSectionBoundFunc)(const AcDbObjectId& redSectionId, AcGePoint2d& upperLeft,
                                       AcGePoint2d& lowerRight);
// The extent of a geological section: the lower elevation in low.y, the upper in high.y;
// non-zero when it was given.
typedef int (*VdScGeologySectionBorderFunc)(const AcDbObjectId& geologyExtendedDataId, AcGePoint2d& low,
                                            AcGePoint2d& high);

// --- Reactor switches ---
extern "C" VD_SECOBJECTS_API void vdscSetGroupRactorActive(int value);
extern "C" VD_SECOBJECTS_API void vdscSetLineRactorActive(int value);
extern "C" VD_SECOBJECTS_API void vdscSetSectionRactorActive(int value);
extern "C" VD_SECOBJECTS_API int vdscIsSectionRactorActive();
extern "C" VD_SECOBJECTS_API void vdscSetSourceRactorActive(int value);
extern "C" VD_SECOBJECTS_API void vdscSetSectionByLineRactorActive(int value);

// --- Callback setters ---
extern "C" VD_SECOBJECTS_API void vdscSetSectionsRactorAppendFunc(VdScSectionsAppendFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetSourceRactorAppendFunc(VdScObjectFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetSourceRactorModifiedFunc(VdScObjectFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetSourceRactorErasedFunc(VdScObjectErasedFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetSectionRactorAppendFunc(VdScObjectFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetSectionRactorModifiedFunc(VdScObjectFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetSectionRactorErasedFunc(VdScObjectErasedFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetGroupRactorModifiedFunc(VdScObjectFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetGroupRactorErasedFunc(VdScObjectErasedFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetLineRactorModifiedFunc(VdScObjectFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetLineRactorErasedFunc(VdScObjectErasedFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetReliefSurfaceElevationFunc(VdScReliefSurfaceElevationFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetRedSectionBoundFunc(VdScRedSectionBoundFunc func);
extern "C" VD_SECOBJECTS_API void vdscSetSectionViewGetGeologySectionBorderFunc(VdScGeologySectionBorderFunc func);

// --- Style tree ---
// The manager held by the application object (null while the module is not attached).
extern "C" VD_SECOBJECTS_API VdScStyleManager* vdscStyleManager();
// The node of the kind (VdScStyleManager::styleRoot) and the three roots "Sample_Line",
// "Section" and "Section_View"; null when the styles root does not open or lacks the node.
extern "C" VD_SECOBJECTS_API AcDbObjectId vdscStylesRoot(VdSc::StyleType type, AcDbDatabase* db);
extern "C" VD_SECOBJECTS_API AcDbObjectId vdscLineStylesRoot(AcDbDatabase* db);
extern "C" VD_SECOBJECTS_API AcDbObjectId vdscSectionStylesRoot(AcDbDatabase* db);
extern "C" VD_SECOBJECTS_API AcDbObjectId vdscViewStylesRoot(AcDbDatabase* db);

// --- Values ---
// The working drawing's settings value of the type; owned by the drawing's settings; null for
// a type outside 0 to 12.
extern "C" VD_SECOBJECTS_API VdStValue* vdscSettingsValue(VdSt::ValueType type);
extern "C" VD_SECOBJECTS_API CString vdscDoubleToString(double value);
extern "C" VD_SECOBJECTS_API CString vdscDistanceToString(double value);
extern "C" VD_SECOBJECTS_API CString vdscCoordinateToString(double value);
extern "C" VD_SECOBJECTS_API CString vdscElevationToString(double value);
extern "C" VD_SECOBJECTS_API CString vdscAngleToString(double value);
extern "C" VD_SECOBJECTS_API CString vdscDirectionToString(double value);
extern "C" VD_SECOBJECTS_API CString vdscAreaToString(double value);
extern "C" VD_SECOBJECTS_API CString vdscVolumeToString(double value);
extern "C" VD_SECOBJECTS_API CString vdscGradeToString(double value);
extern "C" VD_SECOBJECTS_API CString vdscPaperToString(double value);

// --- Current section item (kept for outside modules; the module never reads it) ---
extern "C" VD_SECOBJECTS_API CString vdscCurrentSectionItem();
extern "C" VD_SECOBJECTS_API void vdscSetCurrentSectionItem(const CString& text);

// --- Removal prompt ---
// The question to ask before the object is erased: "Удалить" + kind + "<name>" + " из чертежа ?"
// for the module's objects with a name, else "Удалить вардин из чертежа ?".
extern "C" VD_SECOBJECTS_API CString vdscRemoveMessage(const AcDbObjectId& id);

// --- Old drawings ---
// Gives every alignment of the current drawing without a sections container one, with the
// default group "ВСЕ_ЛИНИИ", and attaches every sample line without a container to the new
// container of the alignment of its number (rebuilding it), or erases it when none of this run
// has that number. The sample-line switch is off meanwhile and on (1) afterwards.
extern "C" VD_SECOBJECTS_API void vdscConvertOldSections();

// --- Switch reads and the module's own flags (C++ names) ---
VD_SECOBJECTS_API int vdscIsGroupRactorActive();
VD_SECOBJECTS_API int vdscIsLineRactorActive();
VD_SECOBJECTS_API int vdscIsSourceRactorActive();
VD_SECOBJECTS_API int vdscIsSectionByLineRactorActive();
// Section views ignore their own modifications while their line refreshes them.
VD_SECOBJECTS_API int vdscIsViewRefreshActive();
VD_SECOBJECTS_API void vdscSetViewRefreshActive(int value);
// Set by a sample line's erase while it is undone: the next alignment modification is
// ignored, once; cleared also when that undo ends.
VD_SECOBJECTS_API int vdscIsSkipAlignment();
VD_SECOBJECTS_API void vdscSetSkipAlignment(int value);
