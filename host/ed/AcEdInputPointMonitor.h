#pragma once
// An input point monitor: sees every cursor point after the filter, may add to the tooltip,
// never changes the point. Any number may be added to a document's AcEdInputPointManager;
// they are called in the order they were added. Arguments as for AcEdInputPointFilter.

#include "ed/AcEdInputPointFilter.h"

class AcEdInputPointMonitor : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcEdInputPointMonitor);
    ~AcEdInputPointMonitor() override;

    // Outputs: appendToTooltipStr and additionalTooltipString (a string the monitor keeps
    // alive). The default adds nothing and answers eOk.
    virtual Acad::ErrorStatus monitorInputPoint(
        bool& appendToTooltipStr, ACHAR*& additionalTooltipString, AcGiViewportDraw* drawContext,
        AcApDocument* document, bool pointComputed, int history, const AcGePoint3d& lastPoint,
        const AcGePoint3d& rawPoint, const AcGePoint3d& grippedPoint,
        const AcGePoint3d& cartesianSnappedPoint, const AcGePoint3d& osnappedPoint, AcDb::OsnapMask osnapMask,
        const AcArray<AcDbCustomOsnapMode*>& customOsnapModes, AcDb::OsnapMask osnapOverrides,
        const AcArray<AcDbCustomOsnapMode*>& customOsnapOverrides,
        const AcArray<AcDbObjectId>& apertureEntities, const AcEdNestedIdPaths& nestedApertureEntities,
        const AcArray<Adesk::GsMarker>& gsSelectionMark, const AcArray<AcDbObjectId>& keyPointEntities,
        const AcEdNestedIdPaths& nestedKeyPointEntities,
        const AcArray<Adesk::GsMarker>& keyPointGsSelectionMark, const AcArray<AcGeCurve3d*>& alignmentPaths,
        const AcGePoint3d& computedPoint, const ACHAR* tooltipString);
};
