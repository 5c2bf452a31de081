// A geological section computed from three boreholes along a road (sand over clay, a lens of
// sandy loam in the middle borehole, a water level met by all three, samples of each kind)
// drawn inside a profile view of the road (the view itself has no style and draws no frame),
// rendered through the host's graphics system into geology-section.png for a reviewer: the
// section puts ink under the ground line and none above it.

#include "GeologySectionTestSupport.h"
#include "GeologyTestSupport.h"
#include "TestPicture.h"

#include "VdDbAlignment.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityTangent.h"


#include <QImage>


namespace vdDbGeologySectionPictureTest
{
using SectionPictureTest = GeologySectionTest;

TEST_F(SectionPictureTest, ThreeBoreholesWithALensAWaterLevelAndProbes)
{
    const AcDbObjectId site = addSite();
    const AcDbObjectId sand = addElement(site, L"Песок"), clay = addElement(site, L"Глина"),
                       loam = addElement(site, L"Супесь");
    const AcDbObjectId water = addAquifer(site, L"Горизонт 1");
    // Each element's soil class with its own pattern.
    giveGroundClasses({{sand, L"DOTS", 0.5}, {clay, L"ANSI31", 1.0}, {loam, L"NET", 0.5}});
    AcDbObjectId alignmentId, profileId;
    addRoad({{0.0, 101.0}, {70.0, 102.5}, {200.0, 100.0}}, alignmentId, profileId);
    const AcDbObjectId holes[] = {
        addBorehole(site, L"1", AcGePoint3d(30, 0, 101.5), {{sand, 2.5}, {clay, 4.5}}),
        addBorehole(site, L"2", AcGePoint3d(90, 0, 102.0), {{sand, 2.0}, {loam, 1.5}, {clay, 4.0}}),
        addBorehole(site, L"3", AcGePoint3d(150, 0, 101.0), {{sand, 3.0}, {clay, 3.5}}),
    };
    const double waterDepths[] = {1.8, 2.2, 1.6};
    for (int k = 0; k < 3; ++k)
    {
        AcDbObjectPointer<VdDbGeologyBorehole> hole(holes[k], AcDb::kForWrite);
        hole->aquiferAppend(water, waterDepths[k]);
        hole->probeAppend(1.0, VdGo::kProbeDisturbed);
        hole->probeAppend(3.0, VdGo::kProbeUndisturbed);
        hole->probeAppend(5.0, VdGo::kProbeWater);
    }
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        ASSERT_EQ(open->analysis(), 1);
    }
    const AcDbObjectId dataId = addRoadData(site, alignmentId, profileId, holes, 3);
    auto* view = new VdDbProfileView;
    view->setAlignmentId(alignmentId);
    view->setScale(1.0, 10.0, 10.0);
    view->setStationElevation(0.0, 90.0, 200.0, 105.0);
    view->setShowGeology(1);
    const AcDbObjectId viewId = addToModelSpace(view);
    {
        AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForWrite);
        open->viewAppend(viewId);
    }
    auto* sectionStyle = new VdDbGeologySectionStyle;
    sectionStyle->setConsistencyColumnWidth(1.0);
    sectionStyle->setLeftElementColumnWidth(2.0);
    sectionStyle->setRightElementColumnWidth(2.0);
    sectionStyle->setProbeSignSize(2.0);
    const AcDbObjectId styleId = addObject(sectionStyle);
    {
        // Strata patterns, water levels and the columns' layer patterns shown, in colours.
        AcDbObjectPointer<VdDbGeologySectionStyle> open(styleId, AcDb::kForWrite);
        const struct
        {
            VdRsDisplayStyle* component;
            Adesk::UInt16 color;
        } shown[] = {{open->display2dElementHatch(), 3}, {open->display2dAquiferBorder(), 5},
                     {open->display2dBoreholeLeftElementHatch(nullptr), 3},
                     {open->display2dBoreholeRightElementHatch(nullptr), 3}};
        for (const auto& c : shown)
        {
            c.component->setVisible(1);
            AcCmColor color;
            color.setColorIndex(c.color);
            c.component->setColor(color);
        }
    }
    const AcDbObjectId sectionId = addToModelSpace(new VdDbGeologySection);
    {
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
        section->setGeologyExtendedDataId(dataId);
        section->setStyleId(styleId);
        ASSERT_EQ(section->analysis(1), 1);
        ASSERT_EQ(section->createPolygon(), 1);
        ASSERT_EQ(section->aquiferLines().length(), 1);
    }

    // The view: stations 0..200 over x 0..200, elevations 90..105 over y 0..150.
    GeologyEntitiesDrawable drawable({viewId, sectionId});
    const QImage image = geologyPicture(drawable, AcGePoint3d(100.0, 75.0, 0.0), 220.0, 176.0, 1100, 880);
    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("geology-section")).isEmpty());

    // x -10..210 over 1100 pixels, y -13..163 over 880 pixels.
    const auto px = [](double x) { return static_cast<int>((x + 10.0) * 1100.0 / 220.0); };
    const auto py = [](double y) { return static_cast<int>((163.0 - y) * 880.0 / 176.0); };
    // Under the ground at each borehole's station the strata and the column put ink; high
    // above the ground (elevation 104.5, y 145) there is none between the stations.
    for (double x : {30.0, 90.0, 150.0})
        EXPECT_GT(geologyInked(image, px(x - 3), px(x + 3), py(100), py(60)), 100) << x;
    EXPECT_EQ(geologyInked(image, px(40), px(60), py(148), py(142)), 0);
}
} // namespace vdDbGeologySectionPictureTest
