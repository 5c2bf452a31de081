#pragma once
// The host program's demo of the corridors module (vdhost demo), made as an outside kind
// library and command module would make it: three subassembly kinds registered with the
// module (a lane "DemoLane", superelevation type 2 with the input "side"; a shoulder
// "DemoShoulder", type 4; a side slope "DemoDaylight", 1:1.5 in fill, 1:1 in cut, to the
// terrain surface "EG" when its section is computed, else to the level of the road's ground
// profile), an assembly of two lanes, two shoulders and two side slopes with the standard
// styles placed in model space beside the road (alignment number 1) inside the drawing's
// extents, and that assembly applied along the road at its design profile (number 1) and
// superelevation: design sections every 100 m and at six stations that show a tangent, the
// transitions and both curves at full superelevation. The sections are computed in memory
// (they are not drawing objects yet) and written out:
//   folder/demo-assembly-sections.png: the six sections, each with its station, design
//     elevation, ground line and elements drawn through the code style set, heights x5;
//   folder/demo-assembly-sections.txt: every section's station, design elevation and points
//     (codes, offset, elevation).

#include "VdCorObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbExtents;
class VdDbAlignment;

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

// Helpers the module's demo steps share (vdcrDemo.cpp).
namespace vdcrDemo
{
// Appends the entity to model space; the caller closes it.
Acad::ErrorStatus append(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId& id);
// The alignment's profile of the number, or the null id.
AcDbObjectId profileOf(const VdDbAlignment& alignment, int number);
} // namespace vdcrDemo
