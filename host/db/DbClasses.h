#pragma once
// Registration of the database component's base run-time classes.

namespace vdhost
{
// Registers AcDbObject, AcDbObjectReactor, AcDbDatabaseReactor, AcDbDwgFiler, AcDbDxfFiler,
// AcDbDatabase and the protocol classes AcDbPropertyFilterCustomizationPE and
// AcDbMatchProperties in the class dictionary. Any number of calls is harmless; the
// registering functions of the component's other class families call it first, so parents
// come first.
void registerDbObjectClasses();
} // namespace vdhost
