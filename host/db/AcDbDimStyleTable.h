#pragma once
// The dimension styles ("Standard" in a new drawing).

#include "db/AcDbDimStyleTableRecord.h"
#include "db/AcDbSymbolTable.h"

VD_DB_SYMBOL_TABLE_ITERATOR(AcDbDimStyleTableIterator, AcDbDimStyleTableRecord);

class AcDbDimStyleTable : public AcDbSymbolTable
{
    VD_DB_SYMBOL_TABLE_MEMBERS(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator);
};
