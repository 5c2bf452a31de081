// The material section draws nothing at its own place: its regions appear in every section view
// of its sample line, converted by that view and drawn with the material's corridor shape style
// (a default one when the style is missing).

#include "VdDbVolumeMaterialSection.h"

#include "VdCrStyleManager.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbSettingsCorridor.h"
#include "vdcrFunctions.h"

#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "vdutView.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldDraw.h"

// Gathers the section views of the sample line, then, for each view that opens, turns both region
// lists into 3D outlines and hands them to the shape style together with the view and the corridor
// settings. Outside a plan view it draws nothing but still returns kTrue; kFalse, which in AcGi
// asks for the viewport pass, comes back only when the sample line can't be opened. That pass,
// subViewportDraw, just forwards to the styled entity.
Adesk::Boolean VdDbVolumeMaterialSection::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // The ids are copied out in an inner scope, so the sample line is closed again before any view
    // is opened.
    AcDbObjectIdArray viewIds;
    {
        AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return Adesk::kFalse;
        line->viewGetObjectIdArray(viewIds);
    }
    if (vdutIsPlanView(worldDraw) == 0)
        return Adesk::kTrue;
    // The settings of the drawing this section lives in.
    AcDbDatabase* db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
    VdCrStyleManager* styles = vdcrStyleManager();
    const AcDbObjectId settingsId =
        styles != nullptr && db != nullptr ? styles->settings(db) : AcDbObjectId::kNull;
    for (const AcDbObjectId& viewId : viewIds)
    {
        // A view that can't be opened is skipped, and the remaining views are still drawn.
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            continue;
        // Rebuilt for each view, because transToAcad places the same section point differently in
        // each one.
        AcArray<AcArray<AcGePoint3d>> outlines;
        for (const LineList* regions : {&m_firstRegions, &m_secondRegions})
            for (const Line& polygon : *regions)
            {
                AcArray<AcGePoint3d> points;
                for (const AcGePoint2d& point : polygon)
                    points.append(view->transToAcad(point.x, point.y, 0));
                outlines.append(points);
            }
        AcDbObjectPointer<VdDbSettingsCorridor> settings(settingsId, AcDb::kForRead);
        // Without usable settings the style is given nullptr instead of a settings object.
        VdDbSettingsCorridor* openSettings = settings.openStatus() == Acad::eOk ? settings.object() : nullptr;
        AcDbObjectPointer<VdDbCorridorShapeStyle> style(styleId(), AcDb::kForRead);
        if (!styleId().isNull() && style.openStatus() == Acad::eOk)
        {
            for (const AcArray<AcGePoint3d>& outline : outlines)
                style->drawShape(worldDraw, this, outline, view.object(), openSettings);
        }
        else
        {
            const VdDbCorridorShapeStyle fallback;
            for (const AcArray<AcGePoint3d>& outline : outlines)
                fallback.drawShape(worldDraw, this, outline, view.object(), openSettings);
        }
    }
    return Adesk::kTrue;
}

void VdDbVolumeMaterialSection::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
    assertReadEnabled();
    VdDbStyleEntity::subViewportDraw(viewportDraw);
}
