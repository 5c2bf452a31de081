/*
 * Accessors over one grip's data, plus the ownership of its dimension data: each pointer appended
 * is deleted by dimDataClear(), which the destructor also runs.
 */
#include "VdPfGripData.h"

#include "db/AcDbDimData.h"

VdPfGripData::~VdPfGripData()
{
    dimDataClear();
}

const AcGeVector2d& VdPfGripData::direction() const
{
    return m_direction;
}

void VdPfGripData::setDirection(const AcGeVector2d& direction)
{
    m_direction = direction;
}

int VdPfGripData::kind() const
{
    return m_kind;
}

void VdPfGripData::setKind(int kind)
{
    m_kind = kind;
}

const CString& VdPfGripData::toolTip() const
{
    return m_toolTip;
}

void VdPfGripData::setToolTip(const CString& toolTip)
{
    m_toolTip = toolTip;
}

void VdPfGripData::dimDataAppend(AcDbDimData* dimData)
{
    m_dimData.append(dimData);
}

int VdPfGripData::dimDataCount() const
{
    return m_dimData.length();
}

AcDbDimData* VdPfGripData::dimDataAt(int index) const
{
    return m_dimData[index];
}

void VdPfGripData::dimDataClear()
{
    for (int i = 0; i < m_dimData.length(); ++i)
        delete m_dimData[i];
    // The length drops to 0 after the deletes, so a second clear, such as the destructor's, finds
    // no pointer to delete twice.
    m_dimData.setLogicalLength(0);
}
