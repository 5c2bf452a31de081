#pragma once
// The host program's demo of the corridors module (vdhost demo), made as an outside kind
// library and command module would make it: three subassembly kinds registered with the
// module (a lane "DemoLane", superelevation type 2 with the input "side"; a shoulder
// "DemoShoulder", type 4; a side slope "DemoDaylight", 1:1.5 in fill, 1:1 in cut, to the
// terrain surface "EG" when its section is computed, else to the level of the road's ground
// profile), an assembly of two lanes, two shoulders and two side slopes with the standard
// styles placed in model space beside the road (alignment number 1) inside the drawing's
// extents, and that assembly applied along the road at its design profile (number 1) and
// superelevation: design sections every 100 m, at the road's end and at six stations that show
// a tangent, the transitions and both curves at full superelevation. The sections are computed
// in memory (they are not drawing objects yet) as the corridor computes its own, their surface
// target "EG" cut from the terrain through the surface-section provider along a line 40 m
// either side of the road (so the provider is installed first), and written out:
//   folder/demo-assembly-sections.png: the six sections, each with its station, design
//     elevation, ground line and elements drawn through the code style set, heights x5;
//   folder/demo-assembly-sections.txt: every section's station, length, design elevation and
//     ground elevation at the axis ("-" without one), then its points from left to right
//     (codes, offset, elevation), points at one place listed once with each of their codes
//     once.

#include "VdCorObjectsExport.h"
#include "VdCr.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbExtents;
class VdDbStyleObject;

// eOk; eNullObjectPointer for a null argument; eKeyNotFound without the road; eNotApplicable
// when the road has no design profile; eFileAccessErr when a file cannot be written; otherwise
// the status of the step that failed. The kinds stay registered (the assembly draws through
// them) until vdcrRemoveDemoKinds.
extern "C" VD_COROBJECTS_API Acad::ErrorStatus vdcrAddDemoAssembly(AcDbDatabase* db, const wchar_t* folder);
// Unregisters (and deletes) the subassembly kinds registered with the module; the host calls it
// before the modules unload. The module itself registers none.
extern "C" VD_COROBJECTS_API void vdcrRemoveDemoKinds();

// The corridor of the road (after the assembly step, with the ground provider of
// vdcrDemoSurfaces.h installed): a sample group "Коридор" of sample lines every 20 m over the
// whole road (40 m either side, unlabelled) beside the sections demo's; a ground section "EG"
// from the provider on every line of the road without one; the road's corridor data given one
// interval over the whole road with the demo's assembly (its ground target on the ground
// profile) and the design profile, and its design sections made at every sample line
// (updateRedSections). A section view of the line at 1100 m along the road (station 11+20,
// past the station equation) is made unless it has one, placed below the drawing, and
// pictured with its ground and design sections in folder/demo-corridor-section.png.
// eNullObjectPointer for a null argument; eKeyNotFound without the road or an assembly;
// eNotApplicable when the road has no design profile or no sections container;
// eNullObjectId when it has no corridor data; otherwise the status of the step that failed.
extern "C" VD_COROBJECTS_API Acad::ErrorStatus vdcrAddDemoCorridor(AcDbDatabase* db, const wchar_t* folder);

// The corridor surface of the road (after the corridor step, with the demo's provider): a
// surface description "Верх" over the corridor data's intervals (implicit stations too) with
// the link code "Top", its outline through those links; its characteristic lines, lines by link
// code and outline (with the ends) triangulated with the outline as boundary into a TIN that the
// provider learns under the corridor surface's name (VdCrObjectManager::formatSurfaceName); the
// outline, the lines and contours every 0.5 m (major every 2.5 m) drawn light and thin on the
// layer "Коридор - поверхность"; two slope descriptions, left and right, from the outermost
// "Hinge" to the outermost "Daylight" point, drawn (drawSlope) with a light slope style of their
// own; and a second surface description "Земляное полотно" over the link codes "Top" and
// "Daylight" (the whole design section, daylight to daylight), triangulated and learnt the same
// way under its surface's name and not drawn: the surface the volumes demo measures against. Picture: folder/demo-corridor.png, the plan from 900 to 1300 m along the road, the road's
// alignment drawn over the rest.
// eNullObjectPointer for a null argument; eKeyNotFound without the road; eNullObjectId when it
// has no corridor data; eNotApplicable when the corridor has no interval, its description gives
// no lines or outline, or they do not triangulate; otherwise the status of the step that failed.
extern "C" VD_COROBJECTS_API Acad::ErrorStatus vdcrAddDemoCorridorSurface(AcDbDatabase* db, const wchar_t* folder);
// The name of the corridor surface the step above made in the drawing (the first surface
// description "Верх" of the road's corridor data); empty when there is none.
VD_COROBJECTS_API CString vdcrDemoCorridorSurfaceName(AcDbDatabase* db);
// The same for the surface of the whole design section, daylight to daylight, that the step
// made beside it (the first surface description "Земляное полотно": link codes "Top" and
// "Daylight"), learnt by the provider and not drawn; empty when there is none.
VD_COROBJECTS_API CString vdcrDemoEarthworkSurfaceName(AcDbDatabase* db);

// A style of the demo's own, entered as a command enters a new style: named, typed and stamped
// in the corridor style folder of the type under its name, unless the folder already has an
// entry of that name. Takes the style over (deleting it when it is not entered). The id of the
// entry of the name; null when the folder does not open for write or the drawing refuses the
// style.
VD_COROBJECTS_API AcDbObjectId vdcrDemoEnterStyle(VdCr::StyleType type, const CString& name, VdDbStyleObject* style,
                                                  AcDbDatabase* db);

// Helpers the module's demo steps share (vdcrDemo.cpp).
namespace vdcrDemo
{
// Appends the entity to model space; the caller closes it.
Acad::ErrorStatus append(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId& id);
} // namespace vdcrDemo
