#pragma once
// The demo's corridor: the corridors module registers three subassembly kinds, places an
// assembly beside the road and applies it along the road; its sections' picture
// DIR/demo-assembly-sections.png and list DIR/demo-assembly-sections.txt are written by the
// module.

#include <string>

class AcDbDatabase;

namespace vdhost
{
// Asks the corridors module (when loaded) for the road's assembly and its design sections. A
// failure is reported on stderr and sets exitCode to 1; nothing happens without the module.
void addDemoAssembly(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
// Unregisters the kinds the corridors module's demo registered (nothing without the module);
// called before the modules unload.
void removeDemoKinds();
} // namespace vdhost
