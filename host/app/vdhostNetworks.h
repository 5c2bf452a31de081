#pragma once
// The demo's utility network: a storm sewer along the road's first tangent with its trench, laid
// by the sections module (which knows the road, its profile and the ground "EG"); its plan
// picture DIR/demo-network.png (the network and its trench alone) and the trench's quantities
// DIR/demo-trench.txt.

#include <string>

class AcDbDatabase;

namespace vdhost
{
// Asks the sections module (when loaded) for the demo's network and writes its picture. A
// failure is reported on stderr and sets exitCode to 1; nothing happens without the module.
void addDemoNetwork(AcDbDatabase& drawing, const std::string& folder, int& exitCode);
} // namespace vdhost
