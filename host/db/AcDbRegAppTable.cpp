/*
 * Registers the table class and names AcDbRegAppTableRecord as the class of its records.
 */
#include "db/AcDbRegAppTable.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbRegAppTable, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        TABLE, ObjectDBX Classes)

AcDbRegAppTable::AcDbRegAppTable() = default;

AcRxClass* AcDbRegAppTable::recordClass() const
{
    return AcDbRegAppTableRecord::desc();
}
