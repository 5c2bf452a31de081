// What a section view draws and in which order: the style's frame (axes, ticks, grid, title,
// centre line), the top bands, the bottom bands, then its annotations. The frame and the bands
// share one selection-marker counter from 1 and record every selectable line they draw in the
// view's segment lists (marker m at index m - 1), which snaps and intersections read. The cross
// sections of the view's line draw themselves into it.

#include "VdDbSectionView.h"

#include "VdDbCrossSection.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewStyle.h"
#include "VdGiWorldDraw.h"
#include "VdRsLabel.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewBand.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "VdRsSectionViewLabel.h"
#include "VdRsSectionViewLabelSet.h"
#include "VdRsSectionViewProjectionSet.h"
#include "vdbsHost.h"
#include "vdutProject.h"
#include "vdutView.h"

#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePolyline2d.h"
#include "gi/AcGiWorldDraw.h"

#include <climits>

Adesk::Boolean VdDbSectionView::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    m_segmentStarts.setLogicalLength(0);
    m_segmentEnds.setLogicalLength(0);
    if (vdutIsPlanView(worldDraw) == 0)
        return Adesk::kTrue;

    if (worldDraw->isDragging())
    {
        const int held = gsMarkerCount();
        if (held > 0 && gsMarkerFirst() < 0)
        {
            // Annotations are being dragged: only they follow the cursor.
            const int labelCount = m_labelSet->count();
            AcArray<int> labels;
            AcArray<int> intertracks;
            for (int i = 0; i < held; ++i)
            {
                const long marker = gsMarkerAt(i);
                if (marker >= 0 || marker == LONG_MIN || marker < -static_cast<long>(INT_MAX))
                    continue;
                const int index = static_cast<int>(-marker) - 1;
                if (index < labelCount)
                    labels.append(index);
                else
                    intertracks.append(index - labelCount);
            }
            m_labelSet->generateLabels(worldDraw, &labels);
            m_intertrackSet->generateIntertracks(worldDraw, &intertracks);
            return Adesk::kTrue;
        }
        // The whole view is dragged: the frame alone follows the cursor.
        AcDbObjectPointer<VdDbSectionViewStyle> style(styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return Adesk::kFalse;
        int marker = 1;
        style->drawView(worldDraw, this, marker, m_segmentStarts, m_segmentEnds, nullptr);
        return Adesk::kTrue;
    }

    if (m_offsetDynamic != 0)
        updateOffsetDynamic();
    if (m_elevationDynamic != 0)
        updateElevationDynamic();

    int marker = 1;
    {
        AcDbObjectPointer<VdDbSectionViewStyle> style(styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return Adesk::kFalse;
        // The grid may stop at the clip section's outline (never in a preview).
        bool clipped = false;
        if (style->clipVerticalGrid() != 0 || style->clipHorizontalGrid() != 0)
        {
            AcGePoint2dArray outline;
            int obtained = 0;
            AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
            if (line.openStatus() == Acad::eOk)
            {
                AcDbObjectPointer<VdDbCrossSection> section(m_clipSection, AcDb::kForRead);
                if (section.openStatus() == Acad::eOk)
                    obtained = section->getBoundaryForClip(outline, this);
            }
            if (obtained != 0 && vdbsIsDrawPreview() == 0)
            {
                const AcGePolyline2d boundary(outline);
                style->drawView(worldDraw, this, marker, m_segmentStarts, m_segmentEnds, &boundary);
                clipped = true;
            }
        }
        if (!clipped)
            style->drawView(worldDraw, this, marker, m_segmentStarts, m_segmentEnds, nullptr);
    }

    // The bands continue the style's markers, so every recorded line keeps its own.
    for (int i = 0; i < m_bandSet->bandTopCount(); ++i)
        m_bandSet->bandTopAt(i)->worldDraw(worldDraw, marker, m_segmentStarts, m_segmentEnds);
    for (int i = 0; i < m_bandSet->bandBottomCount(); ++i)
        m_bandSet->bandBottomAt(i)->worldDraw(worldDraw, marker, m_segmentStarts, m_segmentEnds);

    m_labelSet->generateLabels(worldDraw, nullptr);
    m_alignmentSet->generateAlignments(worldDraw);
    m_intertrackSet->generateIntertracks(worldDraw, nullptr);
    m_projectionSet->generateProjections(worldDraw);
    return Adesk::kTrue;
}

bool VdDbSectionView::modelLabels(AcArray<void*>& entities, int hide) const
{
    assertReadEnabled();
    // Each group through a recorder of its own, taken over by the caller.
    const auto take = [&](VdGiWorldDraw& recorder) {
        AcDbVoidPtrArray recorded;
        recorder.entityArray(recorded);
        for (void* entity : recorded)
            entities.append(entity);
    };
    {
        VdGiWorldDraw recorder;
        m_labelSet->generateLabels(&recorder, nullptr);
        take(recorder);
        if (hide != 0)
            for (int i = 0; i < m_labelSet->count(); ++i)
                m_labelSet->at(i)->setVisibility(0);
    }
    {
        VdGiWorldDraw recorder;
        m_alignmentSet->generateAlignments(&recorder);
        take(recorder);
        if (hide != 0)
            for (int i = 0; i < m_alignmentSet->count(); ++i)
                m_alignmentSet->at(i)->setVisibility(0);
    }
    {
        VdGiWorldDraw recorder;
        m_intertrackSet->generateIntertracks(&recorder, nullptr);
        take(recorder);
        if (hide != 0)
            for (int i = 0; i < m_intertrackSet->count(); ++i)
                m_intertrackSet->at(i)->setVisibility(0);
    }
    const auto band = [&](VdRsSectionViewBand* record) {
        VdGiWorldDraw recorder;
        AcArray<AcGePoint2d> starts;
        AcArray<AcGePoint2d> ends;
        int marker = 0;
        record->worldDraw(&recorder, marker, starts, ends);
        take(recorder);
        if (hide != 0)
            record->setVisibility(0);
    };
    for (int i = 0; i < m_bandSet->bandBottomCount(); ++i)
        band(m_bandSet->bandBottomAt(i));
    for (int i = 0; i < m_bandSet->bandTopCount(); ++i)
        band(m_bandSet->bandTopAt(i));
    return true;
}

int VdDbSectionView::isHiddenByProject() const
{
    if (hasProject() == 0)
        return 0;
    int open = 0;
    GUID current{};
    vdutGetProjectData(open, current);
    return open == 0 || current != projectGUID() ? 1 : 0;
}

Acad::ErrorStatus VdDbSectionView::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (isHiddenByProject() != 0)
        return Acad::eNotImplementedYet;
    const AcGeLineSeg2d diagonal = acadDiagonal();
    extents.addPoint(AcGePoint3d(diagonal.startPoint().x, diagonal.startPoint().y, 0.0));
    extents.addPoint(AcGePoint3d(diagonal.endPoint().x, diagonal.endPoint().y, 0.0));
    return Acad::eOk;
}
