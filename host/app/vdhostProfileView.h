#pragma once
// The demo's profile view: the profiles module places it below the road's plan, and its picture
// DIR/demo-profile.png is rendered through the graphics system's software device.

#include <string>

class AcDbDatabase;

namespace vdhost
{
// Asks the profiles module (when loaded) for the road's profile view and writes its picture into
// the folder: model space rendered, zoomed to the extents of the drawing's profile views. A
// failure is reported on stderr and sets exitCode to 1; nothing happens without the module.
void addDemoProfileView(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
} // namespace vdhost
