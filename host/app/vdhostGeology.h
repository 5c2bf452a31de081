#pragma once
// The demo's geology: the geology module places boreholes beside the road on the sections demo's
// ground surface under DIR, a borehole view right of the drawing and a geological section view
// below it; the views' pictures DIR/demo-borehole.png and DIR/demo-geology.png are rendered
// through the graphics system's software device.

#include <string>

class AcDbDatabase;

namespace vdhost
{
// Asks the geology module (when loaded) for the road's boreholes, borehole view and geological
// section view (after the sections demo made the surface) and writes the views' pictures into
// the folder. A failure is reported on stderr and sets exitCode to 1; nothing happens without
// the module.
void addDemoGeology(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
} // namespace vdhost
