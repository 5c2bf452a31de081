#pragma once
// The demo's corridor: the corridors module gets the demo's ground (a surface-section provider
// of the terrain "EG"), registers three subassembly kinds, places an assembly beside the road
// and applies it along the road; its sections' picture DIR/demo-assembly-sections.png and list
// DIR/demo-assembly-sections.txt are written by the module. Then the road's corridor data lays
// that assembly over the whole road, a design section at every sample line, pictured in one
// section view, DIR/demo-corridor-section.png. Last the corridor surface: a surface
// description over the corridor with the top links, its lines and outline triangulated into the
// corridor surface (which the demo's provider then answers), drawn light under the road with
// contours, the side slopes hatched, and the plan from 900 to 1300 m in DIR/demo-corridor.png.

#include <string>

class AcDbDatabase;

namespace vdhost
{
// Asks the corridors module (when loaded) for the road's assembly and its design sections. A
// failure is reported on stderr and sets exitCode to 1; nothing happens without the module.
void addDemoAssembly(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
// Installs the demo's surface-section provider in the corridors module (when loaded), before
// the assembly's sections are computed. A failure is reported as above.
void installDemoSurfaces(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
// Asks the corridors module (when loaded) for the road's corridor and its picture. A failure is
// reported as above.
void addDemoCorridor(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
// Asks the corridors module (when loaded) for the corridor surface and its picture. A failure
// is reported as above.
void addDemoCorridorSurface(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
// Unregisters the kinds the corridors module's demo registered and takes its provider out
// (nothing without the module); called before the modules unload.
void removeDemoKinds();
} // namespace vdhost
