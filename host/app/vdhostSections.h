#pragma once
// The demo's sections: the sections module makes the ground surface, sample lines, ground
// sections and section views of the road, and their picture DIR/demo-sections.png is rendered
// through the graphics system's software device.

#include <string>

class AcDbDatabase;

namespace vdhost
{
// Asks the sections module (when loaded) for the road's sections and section views and writes
// the views' picture into the folder. A failure is reported on stderr and sets exitCode to 1;
// nothing happens without the module.
void addDemoSections(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
} // namespace vdhost
