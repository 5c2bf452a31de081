#pragma once
// The demo's geology: the geology module places boreholes beside the road and a borehole view
// right of the drawing, and the view's picture DIR/demo-borehole.png is rendered through the
// graphics system's software device.

#include <string>

class AcDbDatabase;

namespace vdhost
{
// Asks the geology module (when loaded) for the road's boreholes and borehole view and writes
// the view's picture into the folder. A failure is reported on stderr and sets exitCode to 1;
// nothing happens without the module.
void addDemoGeology(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
} // namespace vdhost
