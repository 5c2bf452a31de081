/*
 * Declares the UCS table and its iterator, both tied to AcDbUCSTableRecord through the shared
 * symbol table macros.
 */
#pragma once
// The named user coordinate systems.

#include "db/AcDbUCSTableRecord.h"
#include "db/AcDbSymbolTable.h"

VD_DB_SYMBOL_TABLE_ITERATOR(AcDbUCSTableIterator, AcDbUCSTableRecord);

class AcDbUCSTable : public AcDbSymbolTable
{
    VD_DB_SYMBOL_TABLE_MEMBERS(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator);
};
