#pragma once
// The tiled viewports ("*Active" in a new drawing).

#include "db/AcDbViewportTableRecord.h"
#include "db/AcDbSymbolTable.h"

VD_DB_SYMBOL_TABLE_ITERATOR(AcDbViewportTableIterator, AcDbViewportTableRecord);

class AcDbViewportTable : public AcDbSymbolTable
{
    VD_DB_SYMBOL_TABLE_MEMBERS(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator);
};
