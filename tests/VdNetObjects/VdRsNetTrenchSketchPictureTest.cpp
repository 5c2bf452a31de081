// Pictures of the trench sketches rendered through the host's graphics system: the dimensioned
// sketch of a round pit and the end sketch of a segment of two pipes, each seen from above and
// aside, saved as PNGs for a reviewer.

#include "TestPicture.h"
#include "TrenchRecordsTest.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"

#include "db/AcDbArrays.h"
#include "db/AcDbEntity.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace vdRsNetTrenchSketchPictureTest
{
namespace
{
using trenchRecordsTest::TrenchRecordsTest;

// Draws the preview entities of a pit and of a segment into an off-screen device and saves the
// result as pictures. Each test sets up its record, asks it for the entities, passes them to
// render, checks that enough pixels differ from the background and then releases the entities. The
// entities belong to the test throughout: render only shows them, so release has to come after it.
class VdRsNetTrenchSketchPictureTest : public TrenchRecordsTest
{
protected:
    // Renders the entities into a 1000 x 800 picture looking at `target` from `fromTarget`.
    static QImage render(const AcDbVoidPtrArray& entities, const AcGePoint3d& target,
                         const AcGeVector3d& fromTarget, double width, double height)
    {
        // The device, view and model are made for this one picture and taken down again at the
        // end, so no state passes from one test to the next.
        AcGsManager* manager = acgsGetGsManager();
        AcGsDevice* device = manager->createAutoCADOffScreenDevice();
        device->onSize(1000, 800);
        AcGsView* view = manager->getGSClassFactory()->createView();
        AcGsModel* model = manager->createAutoCADModel();
        device->add(view);
        // Width and height are in drawing units and should keep the picture's ratio of 1000 / 800
        // = 1.25, as 8.5 / 6.8 and 9.0 / 7.2 do.
        view->setView(target + fromTarget, target, AcGeVector3d::kZAxis, width, height);
        view->setMode(AcGsView::kWireframe);
        for (int i = 0; i < entities.length(); ++i)
            EXPECT_TRUE(view->add(static_cast<AcDbEntity*>(entities[i]), model));
        device->update();
        // The image has to be fetched after the update and before the device is destroyed.
        const QImage picture = device->image();
        // Detaches the entities from the view before the view, the model and the device go, in
        // that order.
        view->eraseAll();
        manager->getGSClassFactory()->deleteView(view);
        manager->destroyAutoCADModel(model);
        manager->destroyAutoCADDevice(device);
        return picture;
    }

    static int inked(const QImage& picture)
    {
        // The top left pixel stands for the background, so the sketch must leave that corner free.
        const QColor background = picture.pixelColor(0, 0);
        int count = 0;
        // Every second pixel in both directions is enough: 500 x 400 = 200000 samples, of which
        // the tests want more than 1000, or 0.5 %.
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2)
                if (picture.pixelColor(x, y) != background)
                    ++count;
        return count;
    }

    static void release(AcDbVoidPtrArray& entities)
    {
        for (int i = 0; i < entities.length(); ++i)
            delete static_cast<AcDbEntity*>(entities[i]);
        // Drops the pointers just deleted, so that a second call would find nothing to delete.
        entities.setLogicalLength(0);
    }
};

TEST_F(VdRsNetTrenchSketchPictureTest, PitSketch)
{
    VdRsNetTrenchDitch* pit = m_trench.createNewDitch();
    pit->setShaftDiameter(1.0);
    pit->setShaftHeight(1.6);
    pit->setSandBaseHeight(0.2);
    pit->setWorkZone(0.5);
    pit->setGrade(2.0);
    AcDbVoidPtrArray entities;
    pit->getPreviewEntities(entities);
    // An exact count: a change to the parts of the pit sketch, dimensions included, has to be
    // followed here.
    ASSERT_EQ(entities.length(), 104);
    const QImage picture = render(entities, AcGePoint3d(0, 0, 0.7), AcGeVector3d(-1.0, -1.6, 1.2), 8.5, 6.8);
    EXPECT_GT(inked(picture), 1000);
    // An empty result means the picture was not saved.
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("trench-pit-sketch")).isEmpty());
    release(entities);
}

TEST_F(VdRsNetTrenchSketchPictureTest, SegmentEndSketch)
{
    VdRsNetTrenchSegment* segment =
        addSegment({{AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 99), 102.5, 102, 0.4, 0.1, 0.3, 0.35},
                    {AcGePoint3d(0, 1.2, 100.5), AcGePoint3d(20, 1.2, 99.5), 102.5, 102, 0.3, 0.1, 0.2, 0.3}},
                   1.5);
    // The segment is calculated before its preview is requested, so that the sketch can draw on
    // its results.
    segment->calculate();
    AcDbVoidPtrArray entities;
    segment->getPreviewEntities(entities, 1, 1);
    ASSERT_GT(entities.length(), 10);
    // The target lies between the pipe axes at y 0 and 1.2, and between their level of about 100
    // and the surface at 102.5.
    const QImage picture =
        render(entities, AcGePoint3d(1.0, 0.5, 101), AcGeVector3d(-2.0, -1.2, 0.8), 9.0, 7.2);
    EXPECT_GT(inked(picture), 1000);
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("trench-segment-sketch")).isEmpty());
    release(entities);
}
} // namespace
} // namespace vdRsNetTrenchSketchPictureTest
