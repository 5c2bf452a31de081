// The input point monitor that names and highlights the entity under the cursor.

#include "VdUtInputMonitor.h"

#include "VdUtInputFilter.h"

#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdInputPointManager.h"

// Registers itself as a point monitor with the current document for as long as the object lives,
// and turns on forced pick there. Each input event goes through monitorInputPoint, which takes the
// first entity in the aperture, has getStringForDisplay fill the text buffer for the tooltip, and
// then moves the highlight. The destructor takes things back in order: highlight, MODEMACRO,
// registration, forced pick, buffer.
VdUtInputMonitor::VdUtInputMonitor(int highlight, int modeMacro) : m_bHighlight(highlight), m_bModeMacro(modeMacro)
{
    m_pDocument = acDocManager->curDocument();
    if (m_pDocument != nullptr)
    {
        m_pDocument->inputPointManager()->addPointMonitor(this);
        m_pDocument->inputPointManager()->turnOnForcedPick();
    }
}

VdUtInputMonitor::~VdUtInputMonitor()
{
    // The last entity passed over may still be highlighted, and no later event will take that off
    // once the monitor is removed.
    if (m_bHighlight != 0 && !m_idHighlighted.isNull())
    {
        AcDbObjectPointer<AcDbEntity> entity(m_idHighlighted, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk)
            entity->unhighlight(g_vdutWholeEntityPath, false);
    }
    if (m_bModeMacro != 0)
        vdutSetModeMacro(L"");
    if (m_pDocument != nullptr)
    {
        m_pDocument->inputPointManager()->removePointMonitor(this);
        m_pDocument->inputPointManager()->turnOffForcedPick();
    }
    // The buffer goes last: monitorInputPoint hands out this same pointer as the tooltip text, so
    // it has to outlive the registration.
    acutDelBuffer(m_pText);
}

void VdUtInputMonitor::getDrawGeometry(const AcGePoint3d&, AcGiViewportDraw*)
{
}

void VdUtInputMonitor::getStringForDisplay(AcDbObjectId& id, wchar_t*& text)
{
    vdutLayerNameForDisplay(id, text);
}

Acad::ErrorStatus VdUtInputMonitor::monitorInputPoint(
    bool& appendToTooltipStr, ACHAR*& additionalTooltipString, AcGiViewportDraw* drawContext, AcApDocument*,
    bool pointComputed, int, const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&,
    const AcGePoint3d&, AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask,
    const AcArray<AcDbCustomOsnapMode*>&, const AcArray<AcDbObjectId>& apertureEntities, const AcEdNestedIdPaths&,
    const AcArray<Adesk::GsMarker>&, const AcArray<AcDbObjectId>&, const AcEdNestedIdPaths&,
    const AcArray<Adesk::GsMarker>&, const AcArray<AcGeCurve3d*>&, const AcGePoint3d& computedPoint, const ACHAR*)
{
    // Stays null without a computed point or with an empty aperture; vdutMoveHighlight then takes
    // the highlight off the previous entity.
    AcDbObjectId current;
    if (pointComputed)
    {
        getDrawGeometry(computedPoint, drawContext);
        if (apertureEntities.length() == 0)
        {
            if (m_bModeMacro != 0)
                vdutSetModeMacro(L"");
        }
        else
        {
            current = apertureEntities[0];
            getStringForDisplay(current, m_pText);
            additionalTooltipString = m_pText;
            appendToTooltipStr = true;
        }
    }
    if (m_bHighlight != 0)
        vdutMoveHighlight(m_idHighlighted, current);
    return Acad::eOk;
}
