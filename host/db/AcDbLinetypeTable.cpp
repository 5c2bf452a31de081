/*
 * Registers the linetype table's runtime class and names AcDbLinetypeTableRecord as the class of
 * its records.
 */
#include "db/AcDbLinetypeTable.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        TABLE, ObjectDBX Classes)

AcDbLinetypeTable::AcDbLinetypeTable() = default;

AcRxClass* AcDbLinetypeTable::recordClass() const
{
    return AcDbLinetypeTableRecord::desc();
}
