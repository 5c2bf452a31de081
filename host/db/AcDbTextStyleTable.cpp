/*
 * Registers the text style table's runtime class and names AcDbTextStyleTableRecord as the class
 * of its records.
 */
#include "db/AcDbTextStyleTable.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        TABLE, ObjectDBX Classes)

AcDbTextStyleTable::AcDbTextStyleTable() = default;

AcRxClass* AcDbTextStyleTable::recordClass() const
{
    return AcDbTextStyleTableRecord::desc();
}
