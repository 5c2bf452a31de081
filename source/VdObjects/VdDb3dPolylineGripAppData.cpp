/*
 * Builds the record behind a polyline grip and frees the dimension data gathered in it. The
 * tooltip is taken from the kind at construction, so a later change of m_kind leaves the text as
 * it was.
 */
#include "VdDb3dPolylineGripAppData.h"

#include "db/AcDbDimData.h"

VdDb3dPolylineGripAppData::VdDb3dPolylineGripAppData() = default;

VdDb3dPolylineGripAppData::VdDb3dPolylineGripAppData(int kind, int gripNumber, int segment,
                                                     const AcGeVector2d& direction, int hostGrip)
    : m_kind(kind), m_gripNumber(gripNumber), m_segment(segment), m_direction(direction),
      m_toolTip(toolTipOf(kind)), m_hostGrip(hostGrip)
{
}

VdDb3dPolylineGripAppData::~VdDb3dPolylineGripAppData()
{
    clearDimensions();
}

const wchar_t* VdDb3dPolylineGripAppData::toolTipOf(int kind)
{
    switch (kind)
    {
    case kVertex:
    case kVertexByArc:
        return L"Вершина";
    case kArcMiddle:
        return L"Cередина дуги"; // a Latin capital C, then Cyrillic letters
    case kSegmentMiddle:
        return L"Cередина сегмента";
    default:
        return L"";
    }
}

void VdDb3dPolylineGripAppData::clearDimensions()
{
    // Both lists are emptied after their items are deleted, so a second call, such as the
    // destructor's after an explicit clear, finds nothing to free twice.
    for (int i = 0; i < m_ownDims.length(); ++i)
        delete m_ownDims[i];
    m_ownDims.setLogicalLength(0);
    for (int i = 0; i < m_previousDims.length(); ++i)
        delete m_previousDims[i];
    m_previousDims.setLogicalLength(0);
}

bool VdDb3dPolylineGripAppData::isPreviousDimension(const AcDbDimData* dimData) const
{
    // Matches by address, not by content; data held in m_ownDims gives false.
    for (int i = 0; i < m_previousDims.length(); ++i)
        if (m_previousDims[i] == dimData)
            return true;
    return false;
}
