#pragma once
// The registered applications ("ACAD" in every drawing); extended data names them.

#include "db/AcDbRegAppTableRecord.h"
#include "db/AcDbSymbolTable.h"

VD_DB_SYMBOL_TABLE_ITERATOR(AcDbRegAppTableIterator, AcDbRegAppTableRecord);

class AcDbRegAppTable : public AcDbSymbolTable
{
    VD_DB_SYMBOL_TABLE_MEMBERS(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator);
};
