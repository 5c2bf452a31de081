/*
 * Registers the input filter, monitor, manager and jig classes, then rebuilds the class hierarchy
 * to link them in.
 */
#include "ed/EdInputClasses.h"

#include "ed/AcEdInputPointManager.h"
#include "ed/AcEdJig.h"

namespace vdhost
{
void registerEditorInputClasses()
{
    AcEdInputPointFilter::rxInit();
    AcEdInputPointMonitor::rxInit();
    AcEdInputPointManager::rxInit();
    AcEdJig::rxInit();
    acrxBuildClassHierarchy();
}
} // namespace vdhost
