#pragma once
// What the mathematics module keeps of its own load: its instance (the handle its entry
// received at process attach), whose string table holds the module's texts. Null while the
// module has not been attached.

#include "win/WinTypes.h"

HINSTANCE vdmtModuleInstance();
