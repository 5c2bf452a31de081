#pragma once
// The two callbacks that outside modules install in the corridors module.

#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class AcGePoint2d;
class AcGePolyline2d;

// Cuts the named terrain surface along the section line (a 2-D line in plan) and fills the two
// arrays in parallel: element i of lines3d is an AcGePolyline3d* whose fit points carry the
// ground elevations, element i of lines2d an AcGePolyline2d* whose fit points carry the
// distances along the section line of the same points. The caller owns and deletes every
// polyline. Non-zero means success.
typedef int (*VdCrGetSurfaceSectionFunc)(const CString& surfaceName, AcGePolyline2d* sectionLine,
                                         AcArray<void*>& lines3d, AcArray<void*>& lines2d);

// Shows a message of the module's objects: its type, a title, two texts, a place (or null) and
// the object concerned (or the null id).
typedef void (*VdCrRiseEventFunc)(VdSt::EventType type, const CString& title, const CString& message,
                                  const CString& message2, AcGePoint2d* place, const AcDbObjectId& object);
