#pragma once
// The editor library's run-time classes, registered when the library is loaded (parents
// first), and the command stack entered in the system registry under
// "ACAD_REGISTERED_COMMANDS". Calling it again does nothing.

namespace vdhost
{
void registerEditorClasses();
} // namespace vdhost
