#pragma once
// Registration of the dictionary family's run-time classes (AcDbDictionary, AcDbXrecord) in
// the class dictionary; idempotent, parents first.

namespace vdhost
{
void registerDictionaryClasses();
} // namespace vdhost
