#pragma once
// An input point monitor that names the entity under the cursor: its layer name is appended to
// the cursor's tooltip, and the entity can be highlighted while the cursor is over it. Make
// one just before a pick prompt and destroy it right after (it is added to the current
// document's input point manager from construction to destruction). Subclasses change the
// text (getStringForDisplay) or draw at the cursor (getDrawGeometry).
//
// The monitor never writes the entity's name into MODEMACRO; with the MODEMACRO flag it
// empties MODEMACRO when the cursor leaves all entities and when it is destroyed, so that a
// name another filter wrote there does not stay behind.
//
// A monitor cannot be copied: the copy would remove the registration and free the text a
// second time.

#include "VdUtilitiesExport.h"

#include "db/AcDbObjectId.h"
#include "ed/AcEdInputPointMonitor.h"

class AcApDocument;
class AcGiViewportDraw;

class VD_UTILITIES_API VdUtInputMonitor : public AcEdInputPointMonitor
{
public:
    VdUtInputMonitor(int highlight = 1, int modeMacro = 1);
    ~VdUtInputMonitor() override;
    VdUtInputMonitor(const VdUtInputMonitor&) = delete;
    VdUtInputMonitor& operator=(const VdUtInputMonitor&) = delete;

    Acad::ErrorStatus monitorInputPoint(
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
        const AcGePoint3d& computedPoint, const ACHAR* tooltipString) override;

    // Cursor graphics at the computed point; draws nothing here.
    virtual void getDrawGeometry(const AcGePoint3d& point, AcGiViewportDraw* draw);
    // The text shown for the entity: its layer name replaces the buffer's contents; an entity
    // that does not open leaves the buffer as it was.
    virtual void getStringForDisplay(AcDbObjectId& id, wchar_t*& text);

private:
    int m_bHighlight = 1;
    int m_bModeMacro = 1;
    wchar_t* m_pText = nullptr;
    AcApDocument* m_pDocument = nullptr;
    AcDbObjectId m_idHighlighted;
};
