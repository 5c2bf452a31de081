#pragma once
// The station order of the sections module's line lists (not exported).

#include <vector>

// True when each known station is at most the next known one (entries not known are passed
// over); false when a NaN is among them.
bool vdscStationsAscend(const std::vector<double>& stations, const std::vector<bool>& known);
