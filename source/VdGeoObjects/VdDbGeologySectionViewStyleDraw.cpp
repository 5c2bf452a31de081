// The frame of a geological section view drawn by its view style: the four axes, then the view
// title with its border and the fault lines. Everything is placed in drawing coordinates
// through the view's map of (station, elevation); only the axes take selection markers.

#include "VdDbGeologySectionViewStyle.h"

#include "VdDbGeologySectionView.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "vdgoSegments.h"
#include "vdstDrawFunctions.h"
#include "vdstExtentsFrame.h"
#include "vdstValueFunctions.h"

#include "db/AcDbExtents.h"
#include "db/AcDbMText.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

void VdDbGeologySectionViewStyle::drawView(AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                                           AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                                           const AcGePolyline2d* /*outline*/) const
{
    assertReadEnabled();
    if (context == nullptr || view == nullptr || isView2D(context) == 0)
        return;
    layout_data.view = view;
    drawAxeLeft(context, view, marker, segmentStarts, segmentEnds, nullptr);
    drawAxeRight(context, view, marker, segmentStarts, segmentEnds, nullptr);
    drawAxeTop(context, view, marker, segmentStarts, segmentEnds, nullptr);
    drawAxeBottom(context, view, marker, segmentStarts, segmentEnds, nullptr);
    // While the view is dragged only the axis lines follow.
    if (context->isDragging())
        return;

    AcGiSubEntityTraits& traits = context->subEntityTraits();
    VdRsDisplayStyle* textComponent = displayTitleText();
    VdRsDisplayStyle* borderComponent = displayTitleBorder();
    const bool showText = textComponent->visibleForDraw(view) != 0;
    const bool showBorder = borderComponent->visibleForDraw(view) != 0;
    if (showText || showBorder)
    {
        AcDbMText text;
        // An attachment beyond bottom right (a record no writer stores) takes bottom centre.
        const int attachment = m_titleAttachment <= VdSt::kTextAttachmentBottomRight
                                   ? static_cast<int>(m_titleAttachment)
                                   : static_cast<int>(VdSt::kTextAttachmentBottomCenter);
        prepareText(text, view, m_titleTextStyle, m_titleTextHeight, 0.0, attachment + 1);
        const AcGePoint2d anchor = view->acadLocationPoint(static_cast<VdSt::AnchorLocationType>(m_titleLocation));
        const AcGePoint2d location = anchor + AcGeVector2d(m_titleOffsetX, m_titleOffsetY);
        text.setLocation(AcGePoint3d(location.x, location.y, 0.0));
        VdStFeatureData data;
        connectToTitleData(data);
        text.setContents(vdstContentToDisplay(m_titleContent, &data));
        if (showText)
        {
            textComponent->setSubEntityTraits(&traits, view);
            traits.setSelectionMarker(0);
            vdstDrawMText(context, &text);
        }
        // The border stands around the text's place also when the text itself is off.
        AcDbExtents extents;
        if (showBorder && text.getGeomExtents(extents) == Acad::eOk)
        {
            borderComponent->setSubEntityTraits(&traits, view);
            traits.setSelectionMarker(0);
            vdstDrawExtentsFrame(context, extents, m_titleBorderGap);
        }
    }

    // A fault line across the window at each fault's station that lies in it; the view's
    // useFaults flag does not matter here, the component alone decides.
    VdRsDisplayStyle* faults = displayFaultGrid();
    if (faults->visibleForDraw(view) == 0)
        return;
    faults->setSubEntityTraits(&traits, view);
    traits.setSelectionMarker(0);
    for (int i = 0; i < view->faultCount(); ++i)
    {
        const double station = view->faultAt(i).x;
        if (view->isStationValid(station) == 0)
            continue;
        const AcGePoint3d low = view->transToAcadForGeology(station, view->startElevation());
        const AcGePoint3d high = view->transToAcadForGeology(station, view->endElevation());
        vdgoDrawSegment(context, AcGePoint2d(low.x, low.y), AcGePoint2d(high.x, high.y));
    }
}
