/*
 * Registers the table class and names AcDbViewportTableRecord as the class of its records.
 */
#include "db/AcDbViewportTable.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbViewportTable, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        TABLE, ObjectDBX Classes)

AcDbViewportTable::AcDbViewportTable() = default;

AcRxClass* AcDbViewportTable::recordClass() const
{
    return AcDbViewportTableRecord::desc();
}
