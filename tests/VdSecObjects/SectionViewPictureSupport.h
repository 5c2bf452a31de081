#pragma once
// A section view with a section-data band for the picture tests, and the view's frame and
// bottom bands as one drawable: the frame drawn through the view's style, then the bottom bands,
// as the view draws itself, the view opened for read at each regeneration. The drawable keeps
// the markers the last drawing used: those of the frame, and the last one of all.

#include "VdDbSectionView.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdDbSectionViewStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsSectionViewBand.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/CString.h"

#include <gtest/gtest.h>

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

// A section view style of the defaults, added to the drawing.
inline AcDbObjectId addSectionViewStyle(AcDbDatabase* db)
{
    auto* style = new VdDbSectionViewStyle;
    AcDbObjectId id;
    EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
    style->close();
    return id;
}

// A section-data band style 12 high, not yet in a drawing: it writes the first surface's point
// elevations and the distances between the points, no offsets.
inline VdDbSectionViewBandStyleSection* newElevationsAndDistancesStyle()
{
    auto* style = new VdDbSectionViewBandStyleSection;
    style->createDefault();
    style->setName(L"Отметки и расстояния");
    style->setHeight(12.0);
    style->displayMajorOffset()->setVisible(0);
    style->displayMinorOffset()->setVisible(0);
    style->displaySurface1Point()->setVisible(1);
    style->displayDistance()->setVisible(1);
    return style;
}

// A section-data band of the surface of that code, drawn with the style, 5 under the view's
// frame.
inline VdRsSectionViewBand* newSectionDataBand(const AcDbObjectId& styleId, const CString& code)
{
    auto* band = new VdRsSectionViewBand(VdRsSectionViewBand::kTypeSection);
    band->setStyle(styleId);
    band->setGap(5.0);
    band->setSectionCode1(code);
    return band;
}
