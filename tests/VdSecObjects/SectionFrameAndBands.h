#pragma once
// A section view's frame and bottom bands as one drawable for the picture tests: the frame drawn
// through the view's style, then the bottom bands, as the view draws itself, the view opened for
// read at each regeneration. It keeps the markers the last drawing used: those of the frame, and
// the last one of all.

#include "VdDbSectionView.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewStyle.h"
#include "VdRsSectionViewBand.h"

#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "gi/AcGiWorldDraw.h"

class SectionFrameAndBands : public AcDbEntity
{
public:
    explicit SectionFrameAndBands(const AcDbObjectId& viewId) : m_viewId(viewId) {}
    int lastMarker = 0;
    int frameMarkers = 0;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        AcDbObjectPointer<VdDbSectionView> view(m_viewId, AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            return true;
        AcDbObjectPointer<VdDbSectionViewStyle> style(view->styleId(), AcDb::kForRead);
        int marker = 1;
        AcArray<AcGePoint2d> starts;
        AcArray<AcGePoint2d> ends;
        if (style.openStatus() == Acad::eOk)
            style->drawView(worldDraw, view.object(), marker, starts, ends, nullptr);
        frameMarkers = marker - 1;
        VdDbSectionViewBandSet& bands = view->bandSet();
        for (int i = 0; i < bands.bandBottomCount(); ++i)
            bands.bandBottomAt(i)->worldDraw(worldDraw, marker, starts, ends);
        lastMarker = marker - 1;
        return true;
    }

private:
    AcDbObjectId m_viewId;
};
