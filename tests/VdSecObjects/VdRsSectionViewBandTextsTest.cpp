// A section view's section-data band as a reader sees it: the section's point elevations,
// written upright and centred on their points, and the distances between the points in cells
// with a line at each point. The elevations at the window's ends stood on the band's end
// borders and every other one on a cell line, struck through by it; drawn through the band as
// the view draws it, each stands whole inside the band beside its line, near its point. The
// view is rendered into band-texts-section.png for a reviewer.

#include "VdDbSampleLineTestSupport.h"

#include "BandTexts.h"
#include "DrawablePicture.h"
#include "SectionViewPictureSupport.h"
#include "SectionPictureApplication.h"
#include "TestPicture.h"

#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdDbSectionViewStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsSectionViewBand.h"

#include "ge/AcGeBoundBlock2d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <QImage>

#include <cmath>
#include <map>
#include <string>

namespace vdRsSectionViewBandTextsTest
{
namespace
{
using FrameAndBands = SectionFrameAndBands;

class SectionBandTextsTest : public SampleLineTest
{
};
} // namespace

// The ground's points at -40 (the window's left end), -20.5, 0, 19.25 and 40 (its right end);
// elevations written upright at each point, distances in the cells between them.
TEST_F(SectionBandTextsTest, ElevationsAtTheEndsAndOnCellLinesStandInsideBesideTheLines)
{
    const AcDbObjectId line = addLineAt(60.0, 40.0, 40.0);
    addSection(line, L"Земля",
               {AcGePoint2d(-40.0, 100.0), AcGePoint2d(-20.5, 101.2), AcGePoint2d(0.0, 102.0),
                AcGePoint2d(19.25, 101.5), AcGePoint2d(40.0, 99.0)});
    const AcDbObjectId viewStyleId = addSectionViewStyle(db);
    auto* bandStyle = newElevationsAndDistancesStyle();
    AcDbObjectId bandStyleId;
    ASSERT_EQ(db->addAcDbObject(bandStyleId, bandStyle), Acad::eOk);
    bandStyle->close();

    // Window -40..40 by 95..110 at the origin, 1 : 2, a band of 12 at 5 below the datum line.
    const AcDbObjectId viewId = addView(line, -40.0, 40.0, 95.0, 110.0);
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view->setScale(1.0, 2.0), 1);
        view->setStyleId(viewStyleId);
        view->setDatabaseDefaults(db);
        view->bandSet().bandBottomAppend(newSectionDataBand(bandStyleId, L"Земля"));
    }

    vdhost::GiDisplayList list;
    AcGeBoundBlock2d box;
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        VdRsSectionViewBand* band = view->bandSet().bandBottomAt(0);
        box = band->acadBound();
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        int marker = 1;
        AcArray<AcGePoint2d> starts, ends;
        band->worldDraw(&context.worldDraw(), marker, starts, ends);
    }
    EXPECT_DOUBLE_EQ(box.minPoint().x, -40.0);
    EXPECT_DOUBLE_EQ(box.maxPoint().x, 40.0);
    for (const std::string& fault : vdtest::bandTextFaults(list, box.minPoint(), box.maxPoint(), 1e-3))
        ADD_FAILURE() << fault;
    // Each elevation within its own height (and the gap) of its point.
    const std::map<std::wstring, double> points{
        {L"100.00", -40.0}, {L"101.20", -20.5}, {L"102.00", 0.0}, {L"101.50", 19.25}, {L"99.00", 40.0}};
    int found = 0;
    for (const vdtest::BandTextBox& text : vdtest::bandTextBoxes(list))
    {
        const auto point = points.find(text.text);
        if (point == points.end())
            continue;
        ++found;
        const double height = text.x1 - text.x0;
        EXPECT_GT(text.y1 - text.y0, height) << "upright";
        EXPECT_LE(std::fabs((text.x0 + text.x1) / 2.0 - point->second), 0.5 * height + 0.2 * height + 1e-6)
            << vdtest::bandTextUtf8(text.text);
    }
    EXPECT_EQ(found, 5);

    vdscTestPictureApplication();
    FrameAndBands drawable(viewId);
    // x -140..80, y -36..96: 220 by 132 drawing units over 1000 by 600 pixels.
    const QImage image = vdtest::drawablePicture(drawable, AcGePoint3d(-30.0, 30.0, 0.0), 220.0, 132.0, 1000, 600);
    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("band-texts-section")).isEmpty());
}
} // namespace vdRsSectionViewBandTextsTest
