/*
 * Registers the UCS table's runtime class and names AcDbUCSTableRecord as its record class.
 */
#include "db/AcDbUCSTable.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbUCSTable, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TABLE,
                        ObjectDBX Classes)

AcDbUCSTable::AcDbUCSTable() = default;

AcRxClass* AcDbUCSTable::recordClass() const
{
    return AcDbUCSTableRecord::desc();
}
