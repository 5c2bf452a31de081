#pragma once
// The text style table ("Standard" in a new drawing); also holds the unnamed shape-file
// records of complex linetypes.

#include "db/AcDbTextStyleTableRecord.h"
#include "db/AcDbSymbolTable.h"

VD_DB_SYMBOL_TABLE_ITERATOR(AcDbTextStyleTableIterator, AcDbTextStyleTableRecord);

class AcDbTextStyleTable : public AcDbSymbolTable
{
    VD_DB_SYMBOL_TABLE_MEMBERS(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator);
};
