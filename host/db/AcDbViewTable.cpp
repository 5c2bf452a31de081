/*
 * Registers the view table's runtime class and names AcDbViewTableRecord as its record class.
 */
#include "db/AcDbViewTable.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbViewTable, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TABLE,
                        ObjectDBX Classes)

AcDbViewTable::AcDbViewTable() = default;

AcRxClass* AcDbViewTable::recordClass() const
{
    return AcDbViewTableRecord::desc();
}
