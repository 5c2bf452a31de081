#pragma once
// Registration of the symbol tables, their records and the table style in the class
// dictionary (parents first; idempotent).

namespace vdhost
{
void registerSymbolTableClasses();
} // namespace vdhost
