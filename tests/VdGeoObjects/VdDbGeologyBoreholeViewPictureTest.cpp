// A borehole view of five columns (elements, consistency, samples, water level, probing graphs)
// over a borehole of three layers of two soil classes, with a sample of each kind, a water
// level and six probing readings, drawn as the view draws itself and rendered through the
// host's graphics system into borehole-view.png for a reviewer: each column puts ink in its
// own strip, and the columns' recorded segments follow each other's markers.

#include "BoreholeColumnTestSupport.h"

#include "GeologyPictureApplication.h"
#include "TestPicture.h"

#include "VdDbGeologyBoreholeViewColumnStyleAquifer.h"
#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdDbGeologyBoreholeViewColumnStyleGraph.h"
#include "VdDbGeologyBoreholeViewColumnStyleProbe.h"
#include "VdDbGeologyBoreholeViewStyle.h"
#include "VdRsDisplayHatchStyle.h"

#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

#include <algorithm>

namespace vdDbGeologyBoreholeViewPictureTest
{
namespace
{
using Column = VdRsGeologyBoreholeViewColumn;

// Draws the view as the host draws it, opening it for read for each regeneration.
class ViewDrawable : public AcDbEntity
{
public:
    explicit ViewDrawable(const AcDbObjectId& viewId) : m_viewId(viewId) {}

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(m_viewId, AcDb::kForRead);
        if (view.openStatus() == Acad::eOk)
            view->worldDraw(worldDraw);
        return true;
    }

private:
    AcDbObjectId m_viewId;
};

int inked(const QImage& image, int x0, int x1, int y0, int y1)
{
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = std::max(0, std::min(y0, y1)); y < std::min(image.height(), std::max(y0, y1)); ++y)
        for (int x = std::max(0, std::min(x0, x1)); x < std::min(image.width(), std::max(x0, x1)); ++x)
            count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

class BoreholeViewPictureTest : public BoreholeColumnTest
{
};

TEST_F(BoreholeViewPictureTest, FiveColumnsOfABorehole)
{
    // Three layers of two soil classes: loam with gravel, gravel alone, loam with gravel.
    {
        AcDbObjectPointer<VdDbGeologyElement> second(elementIds[1], AcDb::kForWrite);
        second->setGroundMain(groundIncludeId);
        second->setGroundInclude(AcDbObjectId::kNull);
    }
    changeBorehole([this](VdDbGeologyBorehole& b) {
        b.elementRemoveAll();
        b.elementAppend(elementIds[0], 2.0);
        b.elementAppend(elementIds[1], 1.0);
        b.elementAppend(elementIds[2], 1.5);
        b.probeAppend(0.8, VdGo::kProbeDisturbed);
        b.probeAppend(1.9, VdGo::kProbeUndisturbed);
        b.probeAppend(3.4, VdGo::kProbeWater);
        b.aquiferAppend(siteId, 2.6);
        const double readings[6][2] = {{1.2, 2.5}, {1.8, 4.0}, {2.4, 6.5}, {2.1, 5.0}, {3.0, 7.5}, {3.6, 8.8}};
        for (int i = 0; i < 6; ++i)
            b.addResistancelData(0.5 + 0.6 * i, readings[i][0], readings[i][1]);
    });
    auto* element = new VdDbGeologyBoreholeViewColumnStyleElement;
    element->createDefault();
    auto* probe = new VdDbGeologyBoreholeViewColumnStyleProbe;
    probe->createDefault();
    auto* aquifer = new VdDbGeologyBoreholeViewColumnStyleAquifer;
    aquifer->createDefault();
    auto* graph = new VdDbGeologyBoreholeViewColumnStyleGraph;
    graph->createDefault();
    graph->setWidth(30.0);
    graph->setShowGridText(0);
    auto* consistency = new VdDbGeologyBoreholeViewColumnStyleConsistency;
    consistency->displayHatchHardplastic()->setHatchName(L"ANSI31");
    consistency->displayHatchSoftplastic()->setHatchName(L"NET");
    addColumn(element, Column::kElement);
    addColumn(consistency, Column::kConsistency, 2.0);
    addColumn(probe, Column::kProbe, 2.0);
    addColumn(aquifer, Column::kAquifer, 2.0);
    addColumn(graph, Column::kGraph, 2.0);
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(viewId, AcDb::kForWrite);
        view->setStyleId(addObject(new VdDbGeologyBoreholeViewStyle));
        view->setName(L"Колонка С-1");
        view->setScaleVertical(12.0);
        view->setDatabaseDefaults(db);
    }

    // Columns at x 10..70, 72..87, 89..104, 106..121, 123..153; the borehole from y 200 down to
    // 146 (4.5 at scale 12), the title strips to 230.
    vdgoTestPictureApplication();
    ViewDrawable drawable(viewId);
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1200, 825);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    gsView->add(&drawable, model);
    // x 0..160, y 140..250: 160 by 110 drawing units over 1200 by 825 pixels.
    const AcGePoint3d target(80.0, 195.0, 0.0);
    gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 160.0, 110.0);
    device->update();
    const QImage image = device->image();
    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);

    const QString path = vdtest::savePicture(image, QStringLiteral("borehole-view"));
    EXPECT_FALSE(path.isEmpty());

    const auto px = [](double x) { return static_cast<int>(x * 1200.0 / 160.0); };
    const auto py = [](double y) { return static_cast<int>((250.0 - y) * 825.0 / 110.0); };
    // Every column's content stands in its own strip below the titles.
    const double strips[5][2] = {{10.5, 69.5}, {72.5, 86.5}, {89.5, 103.5}, {106.5, 120.5}, {123.5, 152.5}};
    for (const auto& strip : strips)
        EXPECT_GT(inked(image, px(strip[0]), px(strip[1]), py(199.5), py(146.5)), 40) << strip[0];

    // The view recorded the columns' segments one after another.
    AcDbObjectPointer<VdDbGeologyBoreholeView> view(viewId, AcDb::kForRead);
    const int recorded = view->segmentStarts().length();
    EXPECT_EQ(view->segmentEnds().length(), recorded);
    // Borders and titles (8 each) of five columns, 3 layers x 4, 2 zones x 4, 3 sample lines,
    // 1 water line, 5 x 2 curve segments.
    EXPECT_EQ(recorded, 40 + 12 + 8 + 3 + 1 + 10);
}
} // namespace
} // namespace vdDbGeologyBoreholeViewPictureTest
