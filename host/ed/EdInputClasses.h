#pragma once
// The run-time classes of the editor's input: AcEdInputPointFilter, AcEdInputPointMonitor,
// AcEdInputPointManager, AcEdJig. Registered with the editor's classes; calling it again does
// nothing.

namespace vdhost
{
void registerEditorInputClasses();
}
