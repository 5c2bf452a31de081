// What a geological section view draws and in which order: the view style's frame (axes, ticks,
// title, fault lines), the top bands, the bottom bands, then the point labels. The frame and the
// band borders share one selection-marker counter from 1 and record every selectable line in
// the view's segment lists (marker m at index m - 1); snaps and intersections read them. The
// geological section draws its strata into the view itself. Also the erase, the extents, the
// transform and the class id.

#include "VdDbGeologySectionView.h"

#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewStyle.h"
#include "VdRsGeologySectionViewBand.h"
#include "VdRsGeologySectionViewLabelSet.h"
#include "vdgoFunctions.h"
#include "vdutProject.h"
#include "vdutView.h"

#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "win/WinGuid.h"

#include <climits>

bool VdDbGeologySectionView::openStyleAndDrawFrame(AcGiWorldDraw* draw, int& marker)
{
    AcDbObjectPointer<VdDbGeologySectionViewStyle> style(styleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return false;
    marker = 1;
    style->drawView(draw, this, marker, m_segmentStarts, m_segmentEnds, nullptr);
    return true;
}

Adesk::Boolean VdDbGeologySectionView::subWorldDraw(AcGiWorldDraw* draw)
{
    assertReadEnabled();
    m_segmentStarts.setLogicalLength(0);
    m_segmentEnds.setLogicalLength(0);
    if (vdutIsPlanView(draw) == 0)
        return Adesk::kTrue;
    int marker = 1;
    if (draw->isDragging())
    {
        const int held = gsMarkerCount();
        if (held < 1 || gsMarkerFirst() >= 0)
            return openStyleAndDrawFrame(draw, marker) ? Adesk::kTrue : Adesk::kFalse;
        // Labels are being dragged: only they follow the cursor.
        AcArray<int> labels;
        for (int i = 0; i < held; ++i)
        {
            const long m = gsMarkerAt(i);
            if (m < 0 && m >= -static_cast<long>(INT_MAX))
                labels.append(static_cast<int>(-m) - 1);
        }
        m_labelSet->generateLabels(draw, &labels);
        return Adesk::kTrue;
    }
    if (m_stationDynamic != 0)
        updateStationDynamic();
    if (m_elevationDynamic != 0)
        updateElevationDynamic();
    if (!openStyleAndDrawFrame(draw, marker))
        return Adesk::kFalse;
    // The bands continue the style's markers, so every recorded line keeps its own.
    for (int i = 0; i < m_bandSet->bandTopCount(); ++i)
        m_bandSet->bandTopAt(i)->worldDraw(draw, marker, m_segmentStarts, m_segmentEnds);
    for (int i = 0; i < m_bandSet->bandBottomCount(); ++i)
        m_bandSet->bandBottomAt(i)->worldDraw(draw, marker, m_segmentStarts, m_segmentEnds);
    m_labelSet->generateLabels(draw, nullptr);
    return Adesk::kTrue;
}

// Erasing and un-erasing both redraw the section. The view leaves its sample line's list when
// erased and is entered again when un-erased (undo of an erase restores the line's list too,
// but an un-erase by the program does not go through undo); the line that erases its views
// keeps its own list.
Acad::ErrorStatus VdDbGeologySectionView::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = VdDbBaseView::subErase(erasing); es != Acad::eOk)
        return es;
    vdgoSetSectionRactorActive(0);
    {
        AcDbObjectPointer<AcDbEntity> section(m_sectionId, AcDb::kForWrite);
        if (section.openStatus() == Acad::eOk)
            section->recordGraphicsModified();
    }
    vdgoSetSectionRactorActive(1);
    if (m_sampleLineId != idParenForErase())
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(m_sampleLineId, AcDb::kForWrite);
        if (line.openStatus() == Acad::eOk)
        {
            if (erasing)
                line->viewRemove(objectId());
            else
                line->viewAppend(objectId());
        }
    }
    return Acad::eOk;
}

int VdDbGeologySectionView::failsProjectTest() const
{
    if (hasProject() == 0)
        return 0;
    int open = 0;
    GUID current{};
    vdutGetProjectData(open, current);
    return open == 0 || current != projectGUID() ? 1 : 0;
}

Acad::ErrorStatus VdDbGeologySectionView::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (failsProjectTest() != 0)
        return Acad::eNotImplementedYet;
    const AcGeLineSeg2d diagonal = acadDiagonal();
    extents.addPoint(AcGePoint3d(diagonal.startPoint().x, diagonal.startPoint().y, 0.0));
    extents.addPoint(AcGePoint3d(diagonal.endPoint().x, diagonal.endPoint().y, 0.0));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologySectionView::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologySectionView::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{2415FDF9-51A2-43DB-8C71-955EB1C93711}", pClsid);
    return Acad::eOk;
}
