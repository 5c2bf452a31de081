// A geological section taken along a cross-section sample line draws itself into the section
// views of that line: under the ground section of the line (its top line handed to the view),
// each borehole column standing at the borehole's offset from the ground down by its layers,
// placed by the view's own scales; a view may impose its own section style; a view that does not
// show geology gets nothing. The picture geology-section-in-section-view.png shows a reviewer
// the strata, the water level and three columns under the ground line of the view.

#include "GeologySectionTestSupport.h"
#include "GeologyTestSupport.h"
#include "TestPicture.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdDbSections.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityTangent.h"


#include <QImage>

#include <cmath>
#include <vector>

namespace vdDbGeologySectionInSectionViewTest
{
// A road along +x; a sample line across it at station 60 reaching 30 to each side, with a
// ground section "Земля" (offset, elevation); three boreholes on the line, sand over clay, a
// lens of loam in the middle one and a water level met by all three; a section view of the line
// showing offsets -30..30 and elevations 90..105 at the origin, drawn 1 : 2 (vertical x 2).
class SectionInSectionViewTest : public GeologySectionTest
{
protected:
    void SetUp() override
    {
        GeologySectionTest::SetUp();
        site = addSite();
        const AcDbObjectId sand = addElement(site, L"Песок"), clay = addElement(site, L"Глина"),
                           loam = addElement(site, L"Супесь");
        giveGroundClasses({{sand, L"DOTS", 0.5}, {clay, L"ANSI31", 1.0}, {loam, L"NET", 0.5}});
        const AcDbObjectId water = addAquifer(site, L"Горизонт 1");

        auto* alignment = new VdDbAlignment;
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 200.0, 0.0)), 1);
        const AcDbObjectId alignmentId = addToModelSpace(alignment);
        AcDbObjectId sectionsId;
        {
            AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForRead);
            sectionsId = open->sectionsId();
        }
        if (sectionsId.isNull())
        {
            auto* container = new VdDbSections;
            container->setAlignmentId(alignmentId);
            sectionsId = addToModelSpace(container);
            AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForWrite);
            open->setSectionsId(sectionsId);
        }
        auto* line = new VdDbSampleLine;
        line->setStation(60.0);
        line->setGeometryWidth(M_PI / 2.0, 30.0, 30.0);
        line->setSectionsId(sectionsId);
        lineId = addToModelSpace(line);
        {
            AcDbObjectPointer<VdDbSampleLine> open(lineId, AcDb::kForWrite);
            ASSERT_EQ(open->updateReferences(nullptr, nullptr), 1);
        }
        auto* ground = new VdDbCrossSection;
        ground->setSampleLineId(lineId);
        ground->setName(L"Земля");
        for (const AcGePoint2d& p : {AcGePoint2d(-30.0, 101.0), AcGePoint2d(-5.0, 102.5), AcGePoint2d(30.0, 100.0)})
            ground->pointAppend(p.x, p.y);
        const AcDbObjectId groundId = addToModelSpace(ground);
        {
            AcDbObjectPointer<VdDbCrossSection> open(groundId, AcDb::kForWrite);
            ASSERT_EQ(open->updateReferences(nullptr), 1);
        }

        // The boreholes at plan points of the line; their offsets as the line measures them.
        const AcGePoint3d mouths[] = {AcGePoint3d(60.0, 20.0, 101.5), AcGePoint3d(60.0, 0.0, 102.0),
                                      AcGePoint3d(60.0, -20.0, 101.0)};
        holes = {addBorehole(site, L"1", mouths[0], {{sand, 2.5}, {clay, 4.5}}),
                 addBorehole(site, L"2", mouths[1], {{sand, 2.0}, {loam, 1.5}, {clay, 4.0}}),
                 addBorehole(site, L"3", mouths[2], {{sand, 3.0}, {clay, 3.5}})};
        const double waterDepths[] = {1.8, 2.2, 1.6};
        for (int k = 0; k < 3; ++k)
        {
            AcDbObjectPointer<VdDbGeologyBorehole> hole(holes[k], AcDb::kForWrite);
            hole->aquiferAppend(water, waterDepths[k]);
            hole->probeAppend(1.0, VdGo::kProbeDisturbed);
        }
        {
            AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
            ASSERT_EQ(open->analysis(), 1);
        }
        auto* data = new VdDbGeologyExtendedData(site, lineId);
        ASSERT_EQ(data->sampleObjectType(), VdDbGeologyExtendedData::kSampleObjectSampleLine);
        for (const AcDbObjectId& id : holes)
            data->boreholeAppend(id);
        data->setSurfaceName(L"Земля");
        dataId = addToModelSpace(data);
        {
            AcDbObjectPointer<VdDbGeologyExtendedData> open(dataId, AcDb::kForWrite);
            open->updateReferences();
        }
        {
            AcDbObjectPointer<VdDbSampleLine> open(lineId, AcDb::kForWrite);
            open->setGeologyExtendedDataId(dataId);
        }

        auto* view = new VdDbSectionView;
        view->setSampleLineId(lineId);
        view->setOffsetDynamic(0);
        view->setOffsetElevation(-30.0, 30.0, 90.0, 105.0);
        EXPECT_EQ(view->setScale(1.0, 2.0), 1);
        view->setShowGeology(1);
        viewId = addToModelSpace(view);
        {
            AcDbObjectPointer<VdDbSampleLine> open(lineId, AcDb::kForWrite);
            open->viewAppend(viewId);
        }

        auto* sectionStyle = new VdDbGeologySectionStyle;
        sectionStyle->setConsistencyColumnWidth(1.0);
        sectionStyle->setLeftElementColumnWidth(1.5);
        sectionStyle->setRightElementColumnWidth(1.5);
        sectionStyle->setProbeSignSize(1.0);
        styleId = addObject(sectionStyle);
        {
            AcDbObjectPointer<VdDbGeologySectionStyle> open(styleId, AcDb::kForWrite);
            const struct
            {
                VdRsDisplayStyle* component;
                Adesk::UInt16 color;
            } shown[] = {{open->display2dElementHatch(), 3}, {open->display2dAquiferBorder(), 5},
                         {open->display2dSectionBottomBorder(), 1}};
            for (const auto& c : shown)
            {
                c.component->setVisible(1);
                AcCmColor color;
                color.setColorIndex(c.color);
                c.component->setColor(color);
            }
        }
        sectionId = addToModelSpace(new VdDbGeologySection);
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
        section->setGeologyExtendedDataId(dataId);
        section->setStyleId(styleId);
        ASSERT_EQ(section->analysis(1), 1);
        ASSERT_EQ(section->createPolygon(), 1);
    }

    // The primitives the section draws.
    vdhost::GiDisplayList draw() const
    {
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
        return geologySectionDrawn(*section.object());
    }

    // The borehole's offset along the line and the ground there, as the extended data gives
    // them.
    void stationAndGround(int index, double& station, double& ground) const
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(dataId, AcDb::kForRead);
        const AcGePoint3d raw = data->boreholePosition(index, 1);
        station = data->stationOffset(AcGePoint2d(raw.x, raw.y)).x;
        ground = data->boreholePosition(index, 0).z;
    }

    AcDbObjectId site, lineId, dataId, viewId, styleId, sectionId;
    std::vector<AcDbObjectId> holes;
};

// Every column stands at its borehole's offset (x = offset, the view's horizontal scale 1) from
// the ground there (y = (ground - 90) x 2) down by its layers at twice their thickness: the
// consistency column's outline, 1 wide, runs from (x - 0.5, top) to (x + 0.5, bottom).
TEST_F(SectionInSectionViewTest, ColumnsStandAtTheBoreholesOffsetsUnderTheGround)
{
    const double depths[] = {7.0, 7.5, 6.5}; // the sums of the boreholes' layers
    double stations[3];
    for (int k = 0; k < 3; ++k)
    {
        double ground = 0.0;
        stationAndGround(k, stations[k], ground);
        // The ground section of the line: -30 at 101, -5 at 102.5, 30 at 100.
        const double s = stations[k];
        const double expectedGround = s <= -5.0 ? 101.0 + (s + 30.0) * 1.5 / 25.0 : 102.5 - (s + 5.0) * 2.5 / 35.0;
        EXPECT_NEAR(ground, expectedGround, 1e-9) << k;
    }
    // The three boreholes lie 20 apart along the line, the middle one where it crosses the road.
    EXPECT_NEAR(std::abs(stations[0] - stations[2]), 40.0, 1e-9);
    EXPECT_NEAR(stations[1], 0.0, 1e-9);

    const vdhost::GiDisplayList list = draw();
    ASSERT_FALSE(list.empty());
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        double station = 0.0, ground = 0.0;
        stationAndGround(k, station, ground);
        const AcGePoint3d top(station - 0.5, (ground - 90.0) * 2.0, 0.0);
        const AcGePoint3d bottom(station + 0.5, (ground - depths[k] - 90.0) * 2.0, 0.0);
        int outlines = 0;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 5 && p.points[0].isEqualTo(top) &&
                p.points[2].isEqualTo(bottom))
                ++outlines;
        EXPECT_EQ(outlines, 1);
    }
    // Everything drawn lies inside the view's window (offsets -30..30, elevations 90..105 at
    // y 0..30) and nothing at the origin of a point the view could not place.
    int fills = 0;
    for (const vdhost::GiPrimitive& p : list)
    {
        for (const AcGePoint3d& q : p.points)
        {
            EXPECT_GE(q.x, -30.0 - 1e-6);
            EXPECT_LE(q.x, 30.0 + 1e-6);
            EXPECT_GE(q.y, -1e-6);
            EXPECT_LE(q.y, 30.0 + 1e-6);
            EXPECT_FALSE(q.isEqualTo(AcGePoint3d::kOrigin));
        }
        fills += p.filled ? 1 : 0;
    }
    EXPECT_GT(fills, 0);
}

// A view that imposes its own section style draws by it; one whose imposed style does not open
// is passed over, as is a view that does not show geology.
TEST_F(SectionInSectionViewTest, TheViewsOwnStyleAndAViewWithoutGeology)
{
    // The imposed style hides every column: the boreholes become plain axis lines.
    auto* plain = new VdDbGeologySectionStyle;
    for (VdRsDisplayStyle* column : {plain->display2dBoreholeConsistencyElementColumn(),
                                     plain->display2dBoreholeLeftElementColumn(),
                                     plain->display2dBoreholeRightElementColumn()})
        column->setVisible(0);
    plain->display2dElementBorder()->setVisible(1);
    const AcDbObjectId plainId = addObject(plain);
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        view->setOverloadStyle(1);
        view->setSectionStyleId(plainId);
    }
    const vdhost::GiDisplayList own = draw();
    const double depths[] = {7.0, 7.5, 6.5};
    int axes = 0, outlines = 0;
    for (int k = 0; k < 3; ++k)
    {
        double station = 0.0, ground = 0.0;
        stationAndGround(k, station, ground);
        // The axis runs the borehole's whole depth, from the ground down.
        const AcGePoint3d top(station, (ground - 90.0) * 2.0, 0.0);
        const AcGePoint3d bottom(station, (ground - depths[k] - 90.0) * 2.0, 0.0);
        for (const vdhost::GiPrimitive& p : own)
        {
            if (p.points.size() == 2 && p.points[0].isEqualTo(top) && p.points[1].isEqualTo(bottom))
                ++axes;
            if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 5)
                ++outlines;
        }
    }
    EXPECT_EQ(axes, 3);
    EXPECT_EQ(outlines, 0);

    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        view->setSectionStyleId(AcDbObjectId::kNull);
    }
    EXPECT_TRUE(draw().empty());
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        view->setOverloadStyle(0);
        view->setShowGeology(0);
    }
    EXPECT_TRUE(draw().empty());
}

TEST_F(SectionInSectionViewTest, Picture)
{
    // The window: x -35..35, y -5..37.
    GeologyEntitiesDrawable drawable({sectionId});
    const QImage image = geologyPicture(drawable, AcGePoint3d(0.0, 16.0, 0.0), 70.0, 42.0, 800, 480);
    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("geology-section-in-section-view")).isEmpty());

    const auto px = [](double x) { return static_cast<int>((x + 35.0) * 800.0 / 70.0); };
    const auto py = [](double y) { return static_cast<int>((37.0 - y) * 480.0 / 42.0); };
    // Under the ground (about y 22 to 25) the strata and columns put ink at each borehole;
    // above it (elevation 104, y 28 to 29.5) there is none.
    for (int k = 0; k < 3; ++k)
    {
        double station = 0.0, ground = 0.0;
        stationAndGround(k, station, ground);
        const double y = (ground - 90.0) * 2.0;
        EXPECT_GT(geologyInked(image, px(station - 1.5), px(station + 1.5), py(y - 1.0), py(y - 10.0)), 50) << k;
    }
    EXPECT_EQ(geologyInked(image, px(-25.0), px(25.0), py(29.5), py(28.0)), 0);
}
} // namespace vdDbGeologySectionInSectionViewTest
