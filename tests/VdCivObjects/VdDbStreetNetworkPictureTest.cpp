// The picture of a street network: a main street with side streets running into it from both
// sides (T junctions, its edges open where they run in), a street that continues the main street
// round a bend, a ring, and a street linking the ring to the main street. Written as SVG from
// the display list and rendered through the host's graphics system into a PNG.

#include "StreetTestApplication.h"
#include "StreetTestData.h"
#include "TestPicture.h"
#include "VdDbStreet.h"
#include "vdcvStreetRegistry.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"
#include "mfc/CStringArray.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace vdDbStreetNetworkPictureTest
{
namespace
{
using vdcvtest::VertexData;

AcDbObjectId addStreet(AcDbDatabase* db, std::initializer_list<VertexData> vertices, double endRadius)
{
    auto* street = new VdDbStreet;
    vdcvtest::fill(*street, vertices);
    CStringArray names;
    names.Add(L"Ось");
    names.Add(L"Проезд");
    names.Add(L"Тротуар");
    street->setOffsetNames(names);
    street->setNameOffsetCoupling(names);
    street->setLeftStartRadius(endRadius);
    street->setRightStartRadius(endRadius);
    street->setLeftEndRadius(endRadius);
    street->setRightEndRadius(endRadius);
    street->setShowVertex(0);
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(space->appendAcDbEntity(id, street), Acad::eOk);
    space->close();
    street->close();
    addAllStreetId(id);
    return id;
}

TEST(VdDbStreetNetworkPicture, StreetsJoinedAtTJunctionsWithAContinuationAndARing)
{
    vdcvtest::application();
    ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
    AcApDocument* doc = acDocManager->createDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(acDocManager->setCurDocument(doc), Acad::eOk);
    AcDbDatabase* db = doc->database();
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);

    using VJ = VdRsStreetVertex;
    const std::vector<AcDbObjectId> ids = {
        // The main street.
        addStreet(db, {{0, 0, {4, 2}, {4, 2}}, {200, 0, {4, 2}, {4, 2}}}, 6.0),
        // Its continuation round a bend.
        addStreet(db, {{200, 0, {4, 2}, {4, 2}}, {250, 0, {4, 2}, {4, 2}, 10.0, VJ::kRoundJoin},
                       {250, 60, {4, 2}, {4, 2}}},
                  6.0),
        // Side streets from the south and from the north.
        addStreet(db, {{40, -60, {3, 1.5}, {3, 1.5}}, {40, 0, {3, 1.5}, {3, 1.5}}}, 5.0),
        addStreet(db, {{160, 0, {3, 1.5}, {3, 1.5}}, {160, -60, {3, 1.5}, {3, 1.5}}}, 5.0),
        // A ring north of the main street and the street linking it to the main street.
        addStreet(db, {{60, 60, {3, 1.5}, {3, 1.5}}, {180, 60, {3, 1.5}, {3, 1.5}}, {180, 120, {3, 1.5}, {3, 1.5}},
                       {60, 120, {3, 1.5}, {3, 1.5}}, {60, 60, {3, 1.5}, {3, 1.5}}},
                  5.0),
        addStreet(db, {{120, 60, {3, 1.5}, {3, 1.5}}, {120, 0, {3, 1.5}, {3, 1.5}}}, 5.0),
    };
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<VdDbStreet> street(id, AcDb::kForWrite);
        ASSERT_EQ(street.openStatus(), Acad::eOk);
        ASSERT_EQ(street->transformBy(AcGeMatrix3d::kIdentity), Acad::eOk);
    }
    // The side streets joined while the main street re-joined: they enter its list again.
    for (size_t i = 2; i < ids.size(); ++i)
    {
        AcDbObjectPointer<VdDbStreet> street(ids[i], AcDb::kForWrite);
        ASSERT_EQ(street->transformBy(AcGeMatrix3d::kIdentity), Acad::eOk);
    }
    {
        AcDbObjectPointer<VdDbStreet> main(ids[0], AcDb::kForRead);
        EXPECT_EQ(main->adjoiningStreetCount(), 3); // two side streets and the link
        AcDbObjectPointer<VdDbStreet> ring(ids[4], AcDb::kForRead);
        EXPECT_TRUE(ring->isClosed());
        EXPECT_EQ(ring->adjoiningStreetCount(), 2); // itself and the link
    }

    vdhost::GiDisplayList list;
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<VdDbStreet> street(id, AcDb::kForRead);
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        EXPECT_TRUE(street->worldDraw(&context.worldDraw()));
    }
    const QString folder = vdtest::pictureFolder();
    const std::string svgPath = (folder + QStringLiteral("/street-network.svg")).toStdString();
    {
        std::ofstream svg(svgPath);
        vdhost::writeSvg(list, svg);
    }
    EXPECT_GT(std::ifstream(svgPath).rdbuf()->in_avail(), 0);

    // 600 x 400 pixels over 300 x 200 units about (125, 30), y up.
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(600, 400);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    const AcGePoint3d target(125, 30, 0);
    view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 300, 200);
    std::vector<AcDbEntity*> opened;
    for (const AcDbObjectId& id : ids)
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
        opened.push_back(entity);
        view->add(entity, model);
    }
    device->update();
    const QImage picture = device->image();
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("street-network")).isEmpty());
    view->eraseAll();
    for (AcDbEntity* entity : opened)
        entity->close();

    // The main street's first left edge (colour 5, blue) runs at y = 4 left of x = 30, and is
    // open where the link street runs in at x = 120 (nothing blue on y = 4 there).
    const auto blueAt = [&](double x, double y)
    {
        const int px = int(300 + (x - 125) * 2.0);
        const int py = int(200 - (y - 30) * 2.0);
        for (int dy = -1; dy <= 1; ++dy)
        {
            const QColor c = picture.pixelColor(px, py + dy);
            if (c.blue() >= 100 && c.red() < 64 && c.green() < 64)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(blueAt(20, 4));
    EXPECT_FALSE(blueAt(120, 4));

    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    acdbHostApplicationServices()->setWorkingDatabase(previous);
    EXPECT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
}
} // namespace
} // namespace vdDbStreetNetworkPictureTest
