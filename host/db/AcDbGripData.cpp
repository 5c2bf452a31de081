/*
 * Fills in a grip record. The long constructor hands everything to setAllData, which passes the
 * alternate base point on to its own setter, so construction and later resetting follow one path.
 */
#include "db/AcDbGripData.h"

AcDbGripData::AcDbGripData() = default;

AcDbGripData::AcDbGripData(const AcGePoint3d& point, void* appData, GripOperationPtr hotGrip,
                           GripOperationPtr hover, GripRtClkHandler rtClk, GripWorldDrawPtr worldDraw,
                           GripViewportDrawPtr viewportDraw, GripOpStatusPtr opStatus, GripToolTipPtr toolTip,
                           GripDimensionPtr hoverDimension, GripDimensionPtr hotGripDimension,
                           unsigned bitFlags, const AcGePoint3d* alternateBasePoint)
{
    setAllData(point, appData, hotGrip, hover, rtClk, worldDraw, viewportDraw, opStatus, toolTip,
               hoverDimension, hotGripDimension, bitFlags, alternateBasePoint);
}

// Replaces the whole record and merges nothing: callbacks left to their defaults become null, the
// flags become 0 and an earlier alternate base point is removed.
void AcDbGripData::setAllData(const AcGePoint3d& point, void* appData, GripOperationPtr hotGrip,
                              GripOperationPtr hover, GripRtClkHandler rtClk, GripWorldDrawPtr worldDraw,
                              GripViewportDrawPtr viewportDraw, GripOpStatusPtr opStatus,
                              GripToolTipPtr toolTip, GripDimensionPtr hoverDimension,
                              GripDimensionPtr hotGripDimension, unsigned bitFlags,
                              const AcGePoint3d* alternateBasePoint)
{
    m_point = point;
    m_appData = appData;
    m_hotGrip = hotGrip;
    m_hover = hover;
    m_rtClk = rtClk;
    m_worldDraw = worldDraw;
    m_viewportDraw = viewportDraw;
    m_opStatus = opStatus;
    m_toolTip = toolTip;
    m_hoverDimension = hoverDimension;
    m_hotGripDimension = hotGripDimension;
    m_bitFlags = bitFlags;
    setAlternateBasePoint(alternateBasePoint);
}

// Copies the point, so the caller's variable need not outlive the call. Null clears the flag,
// which makes alternateBasePoint() return null, and resets the stored point.
void AcDbGripData::setAlternateBasePoint(const AcGePoint3d* point)
{
    m_hasAlternateBase = point != nullptr;
    m_alternateBase = point != nullptr ? *point : AcGePoint3d();
}
