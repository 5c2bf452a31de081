#pragma once
// Registration of the symbol tables, their records and the table style in the class
// dictionary (parents first; idempotent); the count of record name changes that the tables'
// name indexes follow.

#include <cstdint>

namespace vdhost
{
void registerSymbolTableClasses();

// A symbol table finds records through an index by folded name, kept up as records are
// added and renamed with setName. Any other way a resident record can come to answer to a
// new name (its fields read back by undo or a filer, objects exchanging ids) calls
// noteRecordNamesChanged, and every index is rebuilt on its next lookup.
void noteRecordNamesChanged();
std::uint64_t recordNamesGeneration();
} // namespace vdhost
