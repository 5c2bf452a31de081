#pragma once
// The demo's earthwork volumes: after the corridor surface, the volumes module measures the cut
// and fill between the ground "EG" and the corridor surface at every line of the corridor's
// sample group (a compute object with its material sections, kept in the drawing) and writes the
// volume table DIR/demo-volumes.txt and the section view at 11+20 with its material regions,
// DIR/demo-volumes.png.

#include <string>

class AcDbDatabase;

namespace vdhost
{
// Asks the volumes module (when loaded) for the volumes of the road's corridor. A failure is
// reported on stderr and sets exitCode to 1; nothing happens without the module.
void addDemoVolumes(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
} // namespace vdhost
