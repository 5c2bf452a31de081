/*
 * Registers the block table class with the runtime and names AcDbBlockTableRecord as its record
 * class.
 */
#include "db/AcDbBlockTable.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TABLE,
                        ObjectDBX Classes)

AcDbBlockTable::AcDbBlockTable() = default;

AcRxClass* AcDbBlockTable::recordClass() const
{
    return AcDbBlockTableRecord::desc();
}
