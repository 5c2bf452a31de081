#pragma once
// The linetype table ("ByBlock", "ByLayer" and "Continuous" in every drawing).

#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbSymbolTable.h"

VD_DB_SYMBOL_TABLE_ITERATOR(AcDbLinetypeTableIterator, AcDbLinetypeTableRecord);

class AcDbLinetypeTable : public AcDbSymbolTable
{
    VD_DB_SYMBOL_TABLE_MEMBERS(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator);
};
