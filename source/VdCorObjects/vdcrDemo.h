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

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// eOk; eNullObjectPointer for a null argument; eKeyNotFound without the road; eNotApplicable
// when the road has no design profile; eFileAccessErr when a file cannot be written; otherwise
// the status of the step that failed. The kinds stay registered (the assembly draws through
// them) until vdcrRemoveDemoKinds.
extern "C" VD_COROBJECTS_API Acad::ErrorStatus vdcrAddDemoAssembly(AcDbDatabase* db, const wchar_t* folder);
// Unregisters (and deletes) the subassembly kinds registered with the module; the host calls it
// before the modules unload. The module itself registers none.
extern "C" VD_COROBJECTS_API void vdcrRemoveDemoKinds();
