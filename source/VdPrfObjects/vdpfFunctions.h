#pragma once
// The profiles module's exported functions: conversions between drawing coordinates and the
// station/elevation coordinates of a profile view, value texts with the working drawing's
// settings, and the switch of the module's reactor work on profile views.
//
// The conversions open the view for read for one call. Points follow the view's breaks, vectors
// do not. A view that cannot be opened gives the origin for a point and the zero vector for a
// vector.

#include "VdPrfObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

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

// A grade as text with the working drawing's grade settings: the prompt form when promptForm is
// non-zero, else the display form.
extern "C" VD_PRFOBJECTS_API CString vdpfGradeToString(double value, int promptForm);

// Switches the module's reactor work on profile views off (0) and on (1). Objects that change a
// view's lists on their own switch it off around the change.
extern "C" VD_PRFOBJECTS_API void vdpfSetViewRactorActive(int active);
// The switch (1 at load).
extern "C" VD_PRFOBJECTS_API int vdpfIsViewRactorActive();
