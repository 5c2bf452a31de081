#pragma once
// The host program's demo's ground for corridors: a surface-section provider, installed in the
// module as an outside surface module installs one, that answers the terrain "EG" under the
// road (alignment number 1):
// - the section line draped on the sections demo's TIN "EG" (its files under
//   folder/surfaces/EG), the same drape as that demo's ground sections (vdscDemoDrape);
// - where that surface is absent (its files missing, the line beyond it, or the stretch of the
//   line before or after the drape, as on a line along the TIN's edge at the road's ends), the
//   road's ground profile (number 2) at each point's station less 2 % of its offset (rising to
//   the left, as the TIN is built), sampled every 2 m along the line and at its end.
// One 3-D polyline (ground points) and one 2-D polyline (distance along the line, elevation)
// per answer.
// It also answers the corridor surface the demo builds (vdcrDemoSurfacesLearn): the section line
// draped on that TIN alone, only the stretch over the corridor. Other surface names get no
// answer.

#include "VdCorObjectsExport.h"

#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;
class AcGePolyline2d;

// Remembers the drawing's road and its ground profile and the surfaces' folder under the
// demo's folder, and installs vdcrDemoSurfaceSection (vdcrSetCorridorGetSurfaceSectionFunc).
// eNullObjectPointer for a null argument, eKeyNotFound without the road (nothing installed).
extern "C" VD_COROBJECTS_API Acad::ErrorStatus vdcrInstallDemoSurfaces(AcDbDatabase* db, const wchar_t* folder);
// The provider learns the TIN (points and the corner and neighbour arrays of its triangles, as
// VdMtSurface::rebuildSurfase gives them) under the name, replacing one it held of that name;
// "EG" cannot be taken. eInvalidInput for an empty name, "EG", arrays of different lengths, a
// corner out of range or fewer than one triangle (nothing learnt).
VD_COROBJECTS_API Acad::ErrorStatus vdcrDemoSurfacesLearn(const CString& name, const AcGePoint3dArray& points,
                                                          const AcGeIntArray& vertex1, const AcGeIntArray& vertex2,
                                                          const AcGeIntArray& vertex3, const AcGeIntArray& neighbour1,
                                                          const AcGeIntArray& neighbour2,
                                                          const AcGeIntArray& neighbour3);
// Takes the provider out of the module and forgets the road and the surfaces it learnt.
extern "C" VD_COROBJECTS_API void vdcrRemoveDemoSurfaces();

// The provider (the signature of VdCrGetSurfaceSectionFunc): non-zero with one polyline in each
// array; 0, the arrays untouched, for another surface name, a line of fewer than two points, a
// line longer than 100 km, or nothing to answer. The caller deletes the polylines.
VD_COROBJECTS_API int vdcrDemoSurfaceSection(const CString& surfaceName, AcGePolyline2d* sectionLine,
                                             AcArray<void*>& lines3d, AcArray<void*>& lines2d);
