/*
 * Defines the layer table's runtime class members and names AcDbLayerTableRecord as the class of
 * its records.
 */
#include "db/AcDbLayerTable.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TABLE,
                        ObjectDBX Classes)

AcDbLayerTable::AcDbLayerTable() = default;

AcRxClass* AcDbLayerTable::recordClass() const
{
    return AcDbLayerTableRecord::desc();
}
