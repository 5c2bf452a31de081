/*
 * Declares the view table and its iterator, both tied to AcDbViewTableRecord through shared
 * macros.
 */
#pragma once
// The named views.

#include "db/AcDbViewTableRecord.h"
#include "db/AcDbSymbolTable.h"

VD_DB_SYMBOL_TABLE_ITERATOR(AcDbViewTableIterator, AcDbViewTableRecord);

class AcDbViewTable : public AcDbSymbolTable
{
    VD_DB_SYMBOL_TABLE_MEMBERS(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator);
};
