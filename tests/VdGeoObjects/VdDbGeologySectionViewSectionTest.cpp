// A geological section along a geology sample line drawn into the line's geological section
// view: its ground line placed by the view's linear transform, the parts right of a fault
// drawn into their own sub-view (whose window starts at the fault's elevation), nothing
// outside the frame; and a picture of the view with its frame and section.

#include "GeologySectionTestSupport.h"
#include "SampleLineTestSupport.h"
#include "TestPicture.h"

#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdgoFunctions.h"

#include "gi/GiDisplayList.h"

#include <QImage>

#include <cmath>
#include <utility>

namespace vdDbGeologySectionViewSectionTest
{
namespace
{
// The ground along the line: 101 at station 0, 103 at 100, 100 at 200.
int groundLine(VdDbGeologyExtendedData* /*data*/, AcArray<AcGePoint2d>& points)
{
    points.append(AcGePoint2d(0.0, 101.0));
    points.append(AcGePoint2d(100.0, 103.0));
    points.append(AcGePoint2d(200.0, 100.0));
    return 1;
}

// The view: stations 0..200 by elevations 90..110 at (1000, 500), 1 and 10 drawing units a metre.
constexpr double kX0 = 1000.0, kY0 = 500.0;

class SectionInViewTest : public SampleLineTestBase
{
protected:
    void SetUp() override
    {
        SampleLineTestBase::SetUp();
        vdgoSetGeologyGetSampleLineProfileBySurfaceFunc(groundLine);
        const AcDbObjectId site = addSite();
        const AcDbObjectId sand = addElement(site, L"Песок"), clay = addElement(site, L"Глина");
        // Each element's soil class hatched by a host pattern.
        for (const auto& [element, pattern] : {std::pair{sand, L"NET"}, std::pair{clay, L"ANSI31"}})
        {
            auto* ground = new VdDbGeologyClassGround;
            ground->setHatchMainName(pattern);
            ground->setHatchMainScale(0.25);
            const AcDbObjectId groundId = addObject(ground);
            AcDbObjectPointer<VdDbGeologyElement> open(element, AcDb::kForWrite);
            open->setGroundMain(groundId);
        }
        AcDbObjectIdArray holes;
        for (const AcGePoint3d& at : {AcGePoint3d(20, 0, 101.4), AcGePoint3d(100, 0, 103), AcGePoint3d(180, 0, 100.6)})
            holes.append(addBorehole(site, L"С", at, {{sand, 2.0}, {clay, 4.0}}));
        {
            AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
            ASSERT_EQ(open->analysis(), 1);
        }
        const AcDbObjectId lineId = addLine({{0.0, 0.0}, {200.0, 0.0}});
        {
            AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
            line->setGeologySiteId(site);
        }
        auto* data = new VdDbGeologyExtendedData(site, lineId);
        data->boreholeAppend(holes);
        data->setSurfaceName(L"Рельеф");
        const AcDbObjectId dataId = addToModelSpace(data);
        {
            AcDbObjectPointer<VdDbGeologyExtendedData> open(dataId, AcDb::kForWrite);
            open->updateReferences();
        }
        auto* sectionStyle = new VdDbGeologySectionStyle;
        sectionStyle->display2dElementHatch()->setVisible(1);
        const AcDbObjectId sectionStyleId = addObject(sectionStyle);
        sectionId = addToModelSpace(new VdDbGeologySection);
        {
            AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
            section->setGeologyExtendedDataId(dataId);
            section->setStyleId(sectionStyleId);
            ASSERT_EQ(section->analysis(1), 1);
            ASSERT_EQ(section->createPolygon(), 1);
        }
        auto* view = new VdDbGeologySectionView;
        view->setSampleLineId(lineId);
        view->setSectionId(sectionId);
        view->setStyleId(addObject(new VdDbGeologySectionViewStyle));
        view->setStationElevation(0.0, 90.0, 200.0, 110.0);
        view->setScale(1.0, 10.0);
        view->setPosition(AcGePoint3d(kX0, kY0, 0.0));
        viewId = addToModelSpace(view);
        AcDbObjectPointer<VdDbGeologySectionView> open(viewId, AcDb::kForWrite);
        open->updateReferences();
    }
    void TearDown() override
    {
        vdgoSetGeologyGetSampleLineProfileBySurfaceFunc(nullptr);
        SampleLineTestBase::TearDown();
    }

    vdhost::GiDisplayList drawnSection() const
    {
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
        return geologySectionDrawn(*section.object());
    }

    AcGePoint2dArray topLine() const
    {
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
        return section->topLine();
    }

    // Whether a polyline drawn holds the point.
    static bool holds(const vdhost::GiDisplayList& list, const AcGePoint3d& point)
    {
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kPolyline)
                for (const AcGePoint3d& q : p.points)
                    if (q.distanceTo(point) < 1e-6)
                        return true;
        return false;
    }

    AcDbObjectId sectionId;
    AcDbObjectId viewId;
};

// The ground line's points at drawing (1000 + s, 500 + (e - 90) x 10), all of the section within
// the frame.
TEST_F(SectionInViewTest, TheSectionIsPlacedByTheViewsTransform)
{
    const vdhost::GiDisplayList list = drawnSection();
    const AcGePoint2dArray top = topLine();
    ASSERT_GE(top.length(), 2);
    for (const AcGePoint2d& p : top)
    {
        if (p.x >= 0.0 && p.x <= 200.0)
        {
            EXPECT_TRUE(holds(list, AcGePoint3d(kX0 + p.x, kY0 + (p.y - 90.0) * 10.0, 0.0))) << p.x << " " << p.y;
        }
    }
    AcGePoint3d low, high;
    ASSERT_TRUE(list.extents(low, high));
    EXPECT_GE(low.x, kX0 - 0.01);
    EXPECT_LE(high.x, kX0 + 200.0 + 0.01);
    EXPECT_GE(low.y, kY0 - 0.01);
    EXPECT_LE(high.y, kY0 + 200.0 + 0.01);
}

// A fault at station 100, elevation 95: right of it the section is drawn into the sub-view
// whose window starts at 95, so its points stand 50 drawing units lower than without the fault.
TEST_F(SectionInViewTest, RightOfAFaultTheSectionDrawsIntoItsSubView)
{
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        EXPECT_EQ(view->faultNew(100.0, 95.0), 0);
        view->setUseFaults(1);
    }
    const vdhost::GiDisplayList list = drawnSection();
    int right = 0;
    for (const AcGePoint2d& p : topLine())
    {
        if (p.x > 100.0 + 1e-6 && p.x < 200.0)
        {
            EXPECT_TRUE(holds(list, AcGePoint3d(kX0 + p.x, kY0 + (p.y - 95.0) * 10.0, 0.0))) << p.x;
            EXPECT_FALSE(holds(list, AcGePoint3d(kX0 + p.x, kY0 + (p.y - 90.0) * 10.0, 0.0))) << p.x;
            ++right;
        }
        else if (p.x >= 0.0 && p.x < 100.0 - 1e-6)
        {
            EXPECT_TRUE(holds(list, AcGePoint3d(kX0 + p.x, kY0 + (p.y - 90.0) * 10.0, 0.0))) << p.x;
        }
    }
    EXPECT_GT(right, 0);
}

// The view's frame and the section under the ground, as the host draws them.
TEST_F(SectionInViewTest, PictureOfTheViewWithItsSection)
{
    GeologyEntitiesDrawable drawable({viewId, sectionId});
    // 4 pixels a drawing unit: x 960..1240 over 1120 pixels, y 480..720 over 960 pixels.
    const QImage image = geologyPicture(drawable, AcGePoint3d(1100.0, 600.0, 0.0), 280.0, 240.0, 1120, 960);
    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("geology-section-view-section")).isEmpty());
    const auto px = [](double x) { return static_cast<int>((x - 960.0) * 4.0); };
    const auto py = [](double y) { return static_cast<int>((720.0 - y) * 4.0); };
    // At station 50 the ground stands at 102 (y 620), the sand's base near 100.25 (y 602.5) and
    // the clay's near 96 (y 560): inside each stratum, away from the lines, the hatch inks; above
    // the ground, inside the frame (elevation 108, y 680), nothing does.
    EXPECT_GT(geologyInked(image, px(1045), px(1055), py(617), py(606)), 20);
    EXPECT_GT(geologyInked(image, px(1045), px(1055), py(597), py(575)), 100);
    EXPECT_EQ(geologyInked(image, px(1040), px(1060), py(690), py(670)), 0);
}
} // namespace
} // namespace vdDbGeologySectionViewSectionTest
