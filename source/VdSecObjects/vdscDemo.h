#pragma once
// The host program's demo of the sections module (vdhost demo): the ground surface "EG" under
// the road alignment number 1 (built from its ground profile, number 2), a source "EG", sample
// lines every 50 m from 50 to 550 (+-40 m) with their ground sections, and section views of the
// lines from 100 to 350 in a view group laid out below what the drawing already shows. The
// surface's files are written under folder/surfaces.

#include "VdSecObjectsExport.h"

#include "ge/AcGeArrays.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;
class AcDbObjectId;
class VdDbAlignment;
class VdGeSurface;

// eKeyNotFound without the road, eNotApplicable when the road has no sections container,
// eInvalidInput when its ground cannot be triangulated, eFileAccessErr when the surface's files
// cannot be written; otherwise the first failing status, or eOk.
extern "C" VD_SECOBJECTS_API Acad::ErrorStatus vdscAddDemoSections(AcDbDatabase* db, const wchar_t* folder);

// The course (a line in plan; heights ignored) draped on the surface, as the demo fills its
// ground sections: the points where it crosses the triangles' edges and its ends on the
// surface, heights from the triangles' planes, each with its distance along the course, in
// order. Points closer than 0.5 m along the course are one: the first point stays, otherwise
// the later one (a course's end), so labels of the section's points never stand on each other;
// but a vertex of the TIN never gives way to an edge crossing near it (two vertices both stay).
// Where the course crosses a gap of the surface (a stretch that no triangle covers), the ground
// is broken: between the ends of the ground on either side stands one point of undefined
// height (-1e20), halfway in plan and along the course; a section filled from the points
// breaks there and claims no ground over the gap, and the first point after the break stays.
// 0 (both arrays empty) when the course misses the surface; else 1. Other demos that need the
// ground under a line call it, so every ground of the demo is the same drape.
VD_SECOBJECTS_API int vdscDemoDrape(const VdGeSurface& surface, const AcGePoint3dArray& course,
                                    AcGePoint3dArray& points, AcGeDoubleArray& along);

// A sample line of the demo's kind in the container at the station (length along the plan):
// 40 m either side, square to the road, the standard line style, the label style given (none
// for the null id), named by the drawing's section settings, registered with the container
// and built on the road. eNullObjectPointer without a drawing, else the status of appending.
VD_SECOBJECTS_API Acad::ErrorStatus vdscDemoAddSampleLine(AcDbDatabase* db, const AcDbObjectId& sectionsId,
                                                          double station, const AcDbObjectId& labelStyleId,
                                                          AcDbObjectId& lineId);
// The line's ground section "EG" of the source, the standard section style, holding the points
// (offset, elevation; a second point at an offset already held is left out), entered in its
// line. eNullObjectPointer without a drawing, else the status of appending.
VD_SECOBJECTS_API Acad::ErrorStatus vdscDemoAddGroundSection(AcDbDatabase* db, const AcDbObjectId& lineId,
                                                             const AcDbObjectId& sourceId,
                                                             const AcGePoint2dArray& points, AcDbObjectId& sectionId);
// A section view of the demo's kind for the sample line, in the view group (or none for the
// null id): the standard view style and band set with the ground "EG" as every band's section
// code 1, 5 drawing units per metre of offset and 10 per metre of elevation, windows following
// the line and its sections, named by the drawing's section settings; at the origin until the
// caller places it. eNullObjectPointer without a drawing, else the status of its appending.
VD_SECOBJECTS_API Acad::ErrorStatus vdscDemoAddSectionView(AcDbDatabase* db, const AcDbObjectId& lineId,
                                                           const AcDbObjectId& groupId, AcDbObjectId& viewId);
// The lowest y of what model space holds (entities without extents do not count; a view counts
// with its bands), and in left the least x; 0 and 0 for an empty model space.
VD_SECOBJECTS_API double vdscDemoLowestDrawn(AcDbDatabase* db, double& left);

// The alignment's profile of the number, or the null id (the demos' look-up of the road's
// design and ground profiles).
VD_SECOBJECTS_API AcDbObjectId vdscDemoProfileOf(const VdDbAlignment& alignment, int number);
