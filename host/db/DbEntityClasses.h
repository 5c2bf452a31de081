#pragma once
// Registration of the entity base classes in the class dictionary (parents first; any
// number of calls is harmless).

namespace vdhost
{
// Registers AcDbEntity and AcDbCurve (after the object classes).
void registerDbEntityClasses();
} // namespace vdhost
