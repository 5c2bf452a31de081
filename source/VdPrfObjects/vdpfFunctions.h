#pragma once
// The profiles module's exported functions: its style manager and style roots, value texts
// with the working drawing's settings, conversions between drawing coordinates and the
// station/elevation coordinates of a profile view, the switches of the module's reactor and the
// setters of the callbacks that outside modules install.
//
// The value texts take the value object of their kind from the drawing settings of the host's
// working database: a non-zero prompt flag gives the prompt form (the text a prompt shows and
// reads back, "." for -1e20), zero the display form. Parsing answers the parser's result (1 on
// success; "." gives -1e20). Without a settings value the texts are empty and parsing answers 0.
//
// The conversions open the view for read for one call. Points follow the view's breaks, vectors
// do not. A view that cannot be opened gives the origin for a point and the zero vector for a
// vector.

#include "VdPf.h"
#include "VdPrfObjectsExport.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

class AcDbDatabase;
class VdDbBaseView;
class VdDbProfile;
class VdPfStyleManager;
class VdStValue;

// Called after the module's reactor has handled a modified profile.
typedef void (*VdPfProfileModifiedFunc)(VdDbProfile* profile);
// Called when a profile is erased (1) or unerased (0).
typedef void (*VdPfProfileErasedFunc)(VdDbProfile* profile, int erased);
// The name of the geological element at a (station or offset, elevation) point of the view,
// from the geology data object.
typedef CString (*VdPfGeologyElementNameFunc)(const AcDbObjectId& geologyDataId, const AcGePoint2d& point,
                                             VdDbBaseView* view);
// The station/elevation extents of the geology drawn for the geology data object; non-zero when
// they were given.
typedef int (*VdPfGeologySectionBorderFunc)(const AcDbObjectId& geologyDataId, AcGePoint2d& lowerCorner,
                                            AcGePoint2d& upperCorner);
// Kept for outside modules; the module itself does not call it.
typedef AcDbObjectId (*VdPfGeologyProfileByViewFunc)(const AcDbObjectId& viewId);

// The module's style manager (owned by the application object; null before the module is
// attached) and the nodes of its branch.
extern "C" VD_PRFOBJECTS_API VdPfStyleManager* vdpfStyleManager();
extern "C" VD_PRFOBJECTS_API AcDbObjectId vdpfStylesRoot(VdPf::StyleType type, AcDbDatabase* db);
extern "C" VD_PRFOBJECTS_API AcDbObjectId vdpfProfileStylesRoot(AcDbDatabase* db);
extern "C" VD_PRFOBJECTS_API AcDbObjectId vdpfViewStylesRoot(AcDbDatabase* db);
// The working drawing's settings value of the type, owned by the drawing's settings; null for a
// type outside 0 to 12.
extern "C" VD_PRFOBJECTS_API VdStValue* vdpfSettingsValue(VdSt::ValueType type);

extern "C" VD_PRFOBJECTS_API CString vdpfIntegerToString(int value);
extern "C" VD_PRFOBJECTS_API int vdpfStringToInteger(const CString& text, int& value);
extern "C" VD_PRFOBJECTS_API CString vdpfDoubleToString(double value);
extern "C" VD_PRFOBJECTS_API int vdpfStringToDouble(const CString& text, double& value);
extern "C" VD_PRFOBJECTS_API CString vdpfDistanceToString(double value, int prompt);
extern "C" VD_PRFOBJECTS_API int vdpfStringToDistance(const CString& text, double& value);
extern "C" VD_PRFOBJECTS_API CString vdpfCoordinateToString(double value, int prompt);
extern "C" VD_PRFOBJECTS_API int vdpfStringToCoordinate(const CString& text, double& value);
extern "C" VD_PRFOBJECTS_API CString vdpfElevationToString(double value, int prompt);
extern "C" VD_PRFOBJECTS_API int vdpfStringToElevation(const CString& text, double& value);
extern "C" VD_PRFOBJECTS_API CString vdpfAngleToString(double value, int prompt);
extern "C" VD_PRFOBJECTS_API int vdpfStringToAngle(const CString& text, double& value);
extern "C" VD_PRFOBJECTS_API CString vdpfDirectionToString(double value, int prompt);
extern "C" VD_PRFOBJECTS_API int vdpfStringToDirection(const CString& text, double& value);
extern "C" VD_PRFOBJECTS_API CString vdpfAreaToString(double value, int prompt);
extern "C" VD_PRFOBJECTS_API int vdpfStringToArea(const CString& text, double& value);
extern "C" VD_PRFOBJECTS_API CString vdpfVolumeToString(double value, int prompt);
extern "C" VD_PRFOBJECTS_API int vdpfStringToVolume(const CString& text, double& value);
extern "C" VD_PRFOBJECTS_API CString vdpfGradeToString(double value, int prompt);
extern "C" VD_PRFOBJECTS_API int vdpfStringToGrade(const CString& text, double& value);
extern "C" VD_PRFOBJECTS_API CString vdpfPaperToString(double value, int prompt);
extern "C" VD_PRFOBJECTS_API int vdpfStringToPaper(const CString& text, double& value);

extern "C" VD_PRFOBJECTS_API AcGePoint3d vdpfGetAcadPoint(const AcGePoint2d& point,
                                                          const AcDbObjectId& viewId);
extern "C" VD_PRFOBJECTS_API AcGePoint2d vdpfGetStElPoint(const AcGePoint3d& point,
                                                          const AcDbObjectId& viewId);
// transToAcad of the vector taken as a point, minus transToAcad of (0, 0).
extern "C" VD_PRFOBJECTS_API AcGeVector3d vdpfGetAcadVector(const AcGeVector2d& vector,
                                                            const AcDbObjectId& viewId);
// transToStEl of (transToAcad of (0, 0) plus the vector), taken as a vector from (0, 0).
extern "C" VD_PRFOBJECTS_API AcGeVector2d vdpfGetStElVector(const AcGeVector3d& vector,
                                                            const AcDbObjectId& viewId);

// The reactor's switches (1 at load): with the profile switch off the reactor ignores modified
// and erased profiles, with the view switch off modified views. Objects that change the lists
// of profiles and views on their own switch them off around the change; the reactor's own
// handlers set them back to 1.
extern "C" VD_PRFOBJECTS_API void vdpfSetProfileRactorActive(int active);
extern "C" VD_PRFOBJECTS_API int vdpfIsProfileRactorActive();
extern "C" VD_PRFOBJECTS_API void vdpfSetViewRactorActive(int active);
extern "C" VD_PRFOBJECTS_API int vdpfIsViewRactorActive();

// The callback setters: each stores its argument in the application object (null clears it).
extern "C" VD_PRFOBJECTS_API void vdpfSetProfileRactorModifiedFunc(VdPfProfileModifiedFunc func);
extern "C" VD_PRFOBJECTS_API void vdpfSetProfileRactorErasedFunc(VdPfProfileErasedFunc func);
extern "C" VD_PRFOBJECTS_API void vdpfSetProfileGetGeologyElementNameFunc(VdPfGeologyElementNameFunc func);
extern "C" VD_PRFOBJECTS_API void vdpfSetProfileGetGeologySectionBorderFunc(VdPfGeologySectionBorderFunc func);
extern "C" VD_PRFOBJECTS_API void vdpfSetProfileGetGeologyProfileByViewFunc(VdPfGeologyProfileByViewFunc func);

// The installed element-name provider's answer for the three arguments; empty without one.
extern "C" VD_PRFOBJECTS_API CString vdpfGeologyElementNameByPointForSection(const AcDbObjectId& geologyDataId,
                                                                            const AcGePoint2d& point,
                                                                            VdDbBaseView* view);
