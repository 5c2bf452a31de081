/*
 * Fills and frees the list of dimension data that a grip record owns; the destructor empties the
 * list before it deletes the array itself.
 */
#include "VdDbArcGripAppData.h"

#include "db/AcDbDimData.h"

VdDbArcGripAppData::VdDbArcGripAppData(int kind) : m_kind(kind) {}

VdDbArcGripAppData::~VdDbArcGripAppData()
{
    clearDimensions();
    delete m_dimensions;
}

void VdDbArcGripAppData::clearDimensions()
{
    if (m_dimensions == nullptr)
        return;
    for (int i = 0; i < m_dimensions->length(); ++i)
    {
        AcDbDimData* data = (*m_dimensions)[i];
        if (data == nullptr)
            continue;
        // Freed before data, which holds the pointer; the cast lets the record's destructor run.
        delete static_cast<VdDbArcGripAppData*>(data->appData());
        delete data;
    }
    m_dimensions->setLogicalLength(0);
}

void VdDbArcGripAppData::addDimension(AcDbDimData* dimData)
{
    if (m_dimensions == nullptr)
        m_dimensions = new AcArray<AcDbDimData*>(0, 8);
    // A pointer listed twice would be deleted twice by clearDimensions.
    if (!m_dimensions->contains(dimData))
        m_dimensions->append(dimData);
}
