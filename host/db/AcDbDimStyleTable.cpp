/*
 * Registers the dimension style table class and tells the base table which record class it holds.
 */
#include "db/AcDbDimStyleTable.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbDimStyleTable, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        TABLE, ObjectDBX Classes)

AcDbDimStyleTable::AcDbDimStyleTable() = default;

AcRxClass* AcDbDimStyleTable::recordClass() const
{
    return AcDbDimStyleTableRecord::desc();
}
