// The sample of a network with its trench: a line of four wells (the third a chamber) with
// pipe elevations and a casing, and the trench an outside command would build for it: a
// segment per pipe segment (its run, stations, ground 2.5 above the pipes), a pit per well,
// calculated, merged and outlined. The drawing is saved (network-sample.vdw, read back with the
// trench as it was), exported by the host program to network-sample.dxf (ezdxf's audit clean)
// and drawn in plan to network-sample.svg and network-sample.png in
// test-pictures/test_VdNetObjects/: the trench's outline without inner lines, its first stretch's
// quantities by hand.

#include "NetModuleTest.h"
#include "NetRecordStreams.h"
#include "TempFolder.h"
#include "TestPicture.h"

#include "VdDbCase.h"
#include "VdDbChamber.h"
#include "VdDbNet.h"
#include "VdDbNetTrench.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "../host/db/DxfAudit.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"
#include "win/WinString.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vdDbNetTrenchSampleTest
{
namespace
{
class VdDbNetTrenchSampleTest : public netModuleTest::NetModuleTest
{
};

constexpr double kGroundAbovePipes = 2.5;

// The line: wells at (0,0), (40,0), a chamber at (80,20), a well at (120,20); pipes of 0.5
// falling 0.005 per unit from 100; a casing on the second segment.
VdDbNet* sampleLine()
{
    auto* net = new VdDbNet();
    net->setColorIndex(5);
    net->setTypeNet(L"К1");
    net->setUniqueName(L"К1-траншея");
    net->setNumberShaftVisible(1);
    const AcGePoint2d points[] = {{0, 0}, {40, 0}, {80, 20}, {120, 20}};
    const VdDbVertex::TypeVertex kinds[] = {VdDbVertex::kShaft, VdDbVertex::kShaft, VdDbVertex::kChamber,
                                            VdDbVertex::kShaft};
    for (int i = 0; i < 4; ++i)
    {
        VdDbVertex* vertex = net->addVertexAt(i, points[i], kinds[i], 850000 + i);
        vertex->setVertexNumber(i + 1);
    }
    double z = 100.0;
    for (int i = 0; i < net->numSegments(); ++i)
    {
        double start = 0.0;
        double end = 0.0;
        net->getDistAtParam(i, start);
        net->getDistAtParam(i + 1, end);
        VdDbSegmentInfo* record = net->segmentInfo(i);
        record->setPipeDiam(0.5);
        record->setZInStartOfSegment(z);
        z -= 0.005 * (end - start);
        record->setZInEndOfSegment(z);
    }
    for (int i = 0; i < 4; ++i)
        if (auto* well = dynamic_cast<VdDbShaft*>(net->vertex(i)))
        {
            well->setShaftDiameter(1.0);
            well->setDrawShaftDiameter(1.0);
        }
    if (auto* chamber = dynamic_cast<VdDbChamber*>(net->vertex(2)))
    {
        chamber->setChamberSize(2.0, 1.5);
        chamber->setDrawChamberSize(2.0, 1.5);
    }
    auto* casing = new VdDbCase(nullptr);
    casing->setId(9101);
    casing->setStartDist(10.0);
    casing->setEndDist(30.0);
    net->segmentInfo(1)->addCase(casing);
    return net;
}

// The trench an outside command fills from the line: a segment per pipe segment and a pit per
// well, calculated, merged and outlined.
VdDbNetTrench* sampleTrench(const VdDbNet& net)
{
    auto* trench = new VdDbNetTrench();
    for (int i = 0; i < net.numSegments(); ++i)
    {
        AcGePoint3d start;
        AcGePoint3d end;
        net.getPointAt(i, start);
        net.getPointAt(i + 1, end);
        const VdDbSegmentInfo* record = net.segmentInfo(i);
        start.z = record->zInStartOfSegment();
        end.z = record->zInEndOfSegment();
        double startStation = 0.0;
        double endStation = 0.0;
        net.getDistAtParam(i, startStation);
        net.getDistAtParam(i + 1, endStation);

        VdRsNetTrenchSegment* segment = trench->createNewSegment();
        VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* run = segment->addParams();
        run->setNetName(net.uniqueName());
        run->setPipeInscription(L"К1 ∅500");
        run->setOwnerSegmentId(i);
        run->setStartVertexId(850000 + i);
        run->setEndVertexId(850000 + i + 1);
        run->setStartStation(startStation);
        run->setEndStation(endStation);
        run->setStartPipeCoordinate(start);
        run->setEndPipeCoordinate(end);
        run->setPipeDiameter(record->pipeDiam());
        run->setStartElevation(start.z + kGroundAbovePipes);
        run->setEndElevation(end.z + kGroundAbovePipes);
        run->setPouringHeight(0.1);
        run->setFilingUpHeight(0.3);
        segment->setGrade(1.5);
        segment->setDensity(1.8);
    }
    for (int i = 0; i < net.numVerts(); ++i)
    {
        AcGePoint3d at;
        net.getPointAt(i, at);
        const int segment = i < net.numSegments() ? i : i - 1;
        const double pipe = i < net.numSegments() ? net.segmentInfo(segment)->zInStartOfSegment()
                                                  : net.segmentInfo(segment)->zInEndOfSegment();
        AcGePoint3d from;
        AcGePoint3d to;
        net.getPointAt(segment, from);
        net.getPointAt(segment + 1, to);
        VdRsNetTrenchDitch* pit = trench->createNewDitch();
        pit->setNetName(net.uniqueName());
        pit->setShaftId(850000 + i);
        pit->setShaftNumber(i + 1);
        pit->setShaftPosition(AcGePoint3d(at.x, at.y, pipe));
        pit->setDirection(AcGeVector2d(to.x - from.x, to.y - from.y).normal());
        if (i == 2)
        {
            pit->setShaftA(2.0);
            pit->setShaftB(1.5);
        }
        else
            pit->setShaftDiameter(1.0);
        pit->setShaftHeight(kGroundAbovePipes);
        pit->setWorkZone(0.5);
        pit->setSandBaseHeight(0.1);
        pit->setGrade(1.5);
        pit->setDensity(1.8);
    }
    // Every pit and segment takes the trench's colour.
    trench->setColorIndex(3);
    trench->calculate();
    trench->mergeSegments();
    trench->calculate();
    trench->updateDrawingEntities();
    return trench;
}

// Whether (x, y) lies strictly inside the closed polygon of the polyline's vertices (crossings of
// a ray to +x; a point on an edge is not inside).
bool strictlyInside(const AcDbPolyline& polygon, double x, double y)
{
    const unsigned int count = polygon.numVerts();
    bool inside = false;
    for (unsigned int i = 0, j = count - 1; i < count; j = i++)
    {
        AcGePoint2d a;
        AcGePoint2d b;
        polygon.getPointAt(i, a);
        polygon.getPointAt(j, b);
        const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (std::fabs(cross) < 1e-9 && x >= std::min(a.x, b.x) - 1e-9 && x <= std::max(a.x, b.x) + 1e-9 &&
            y >= std::min(a.y, b.y) - 1e-9 && y <= std::max(a.y, b.y) + 1e-9)
            return false;
        if ((a.y > y) != (b.y > y) && x < a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// The object's filing as a drawing file files it (ids as handles), comparable across drawings.
netRecordStreams::Bytes fileFiling(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object.database());
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The plan through the host's graphics system, 1600 x 700.
QImage render(const std::vector<AcDbEntity*>& entities)
{
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1600, 700);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    const AcGePoint3d target(60.0, 10.0, 0.0);
    view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 140.0, 62.0);
    view->setMode(AcGsView::k2DOptimized);
    for (AcDbEntity* entity : entities)
        EXPECT_TRUE(view->add(entity, model));
    device->update();
    const QImage picture = device->image();
    view->eraseAll();
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    return picture;
}

TEST_F(VdDbNetTrenchSampleTest, TheSampleNetworkWithItsTrench)
{
    const std::filesystem::path folder = vdtest::pictureFolder().toStdString();
    const std::filesystem::path vdw = folder / "network-sample.vdw";
    const std::filesystem::path dxf = folder / "network-sample.dxf";
    AcDbObjectId netId;
    AcDbObjectId trenchId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_db.modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(space.openStatus(), Acad::eOk);
        VdDbNet* net = sampleLine();
        ASSERT_EQ(space->appendAcDbEntity(netId, net), Acad::eOk);
        VdDbNetTrench* trench = sampleTrench(*net);
        ASSERT_EQ(space->appendAcDbEntity(trenchId, trench), Acad::eOk);
        // Three pipe segments in three stretches, four pits, every segment outlined.
        EXPECT_EQ(trench->segmentNumber(), 3);
        EXPECT_EQ(trench->ditchNumber(), 4);
        for (int i = 0; i < trench->segmentNumber(); ++i)
        {
            AcDbVoidPtrArray pieces;
            trench->segmentAt(i)->getDrawingEntities(pieces);
            EXPECT_FALSE(pieces.isEmpty()) << i;
            EXPECT_GT(trench->segmentAt(i)->trenchVolume(), 0.0) << i;
        }
        trench->close();
        net->close();
    }
    ASSERT_EQ(m_db.saveAs(vdhost::utf8ToWide(vdw.string()).c_str()), Acad::eOk);

    // The drawing read back holds the trench as it was saved.
    {
        AcDbObjectPointer<VdDbNetTrench> saved(trenchId, AcDb::kForRead);
        ASSERT_EQ(saved.openStatus(), Acad::eOk);
        const netRecordStreams::Bytes before = fileFiling(*saved.object());
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(vdhost::utf8ToWide(vdw.string()).c_str()), Acad::eOk);
        AcDbObjectId readId;
        ASSERT_EQ(read.getAcDbObjectId(readId, false, saved->objectId().handle()), Acad::eOk);
        AcDbObjectPointer<VdDbNetTrench> back(readId, AcDb::kForRead);
        ASSERT_EQ(back.openStatus(), Acad::eOk);
        EXPECT_EQ(fileFiling(*back.object()), before);
        EXPECT_EQ(back->segmentNumber(), 3);
    }

    // The host program's DXF export, checked by an independent reader.
    TempFolder scripts("vd-net-trench-sample");
    std::string output;
    const std::string command = std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " +
                                shellQuoted(VD_HOST_PROGRAM) + " dxf " + shellQuoted(vdw.string()) + " " +
                                shellQuoted(dxf.string());
    ASSERT_EQ(runCaptured(command, scripts / "vdhost.txt", output), 0) << output;
    expectAuditClean(dxf, scripts);
    const std::string text = readFileBytes(dxf);
    EXPECT_NE(text.find("VDDBNETTRENCH"), std::string::npos);

    // The plan: pipes, wells, casing and the trench's outline.
    AcDbObjectPointer<VdDbNet> net(netId, AcDb::kForRead);
    AcDbObjectPointer<VdDbNetTrench> trench(trenchId, AcDb::kForRead);
    ASSERT_EQ(net.openStatus(), Acad::eOk);
    ASSERT_EQ(trench.openStatus(), Acad::eOk);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setDatabase(&m_db);
    context.draw(net.object());
    const size_t netPrimitives = list.size();
    context.draw(trench.object());
    EXPECT_GT(list.size(), netPrimitives);
    {
        std::ofstream svg(folder / "network-sample.svg");
        vdhost::writeSvg(list, svg);
    }
    const QImage picture = render({net.object(), trench.object()});
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("network-sample")).isEmpty());

    // The trench's outline has no inner lines: nothing the trench draws (pits under markers 1 to
    // 4, segments after them) lies inside the top contour of another of its elements.
    std::vector<std::pair<Adesk::GsMarker, std::unique_ptr<AcDbPolyline>>> contours;
    for (int i = 0; i < trench->ditchNumber(); ++i)
        contours.emplace_back(i + 1, trench->ditchAt(i)->upContour());
    for (int i = 0; i < trench->segmentNumber(); ++i)
        for (std::unique_ptr<AcDbPolyline>& outline : trench->segmentAt(i)->upContour())
            contours.emplace_back(trench->ditchNumber() + i + 1, std::move(outline));
    int drawn = 0;
    for (size_t k = netPrimitives; k < list.size(); ++k)
    {
        const vdhost::GiPrimitive& p = list.primitives()[k];
        for (size_t v = 0; v + 1 < p.points.size(); ++v)
        {
            const AcGePoint3d mid = p.points[v] + (p.points[v + 1] - p.points[v]) / 2.0;
            ++drawn;
            for (const auto& [marker, contour] : contours)
            {
                if (marker != p.traits.marker && contour != nullptr)
                {
                    EXPECT_FALSE(strictlyInside(*contour, mid.x, mid.y))
                        << "marker " << p.traits.marker << " inside " << marker << " at " << mid.x << " " << mid.y;
                }
            }
        }
    }
    EXPECT_GT(drawn, 20);

    // The first stretch by hand: DN500 from (0, 0) to (40, 0), 2.5 under the ground, a bed of
    // 0.1 and 0.3 of sand over it, no work zone, walls at 1.5: 0.5 - 2 x 0.1 / 1.5 wide at the
    // bed's bottom, 2.6 deep: (0.3667 + 2.6 / 1.5) 2.6 = 5.46 per metre; the sand (0.3667 +
    // 0.9 / 1.5) 0.9 less the pipe.
    const VdRsNetTrenchSegment* first = nullptr;
    for (int i = 0; i < trench->segmentNumber(); ++i)
        if (trench->segmentAt(i)->numberPipes() == 1 &&
            trench->segmentAt(i)->params(0)->startPipeCoordinate().distanceTo(AcGePoint3d(0, 0, 100)) < 1e-9)
            first = trench->segmentAt(i);
    ASSERT_NE(first, nullptr);
    const double bottom = 0.5 - 2.0 * 0.1 / 1.5;
    EXPECT_NEAR(first->length(), 40.0, 1e-9);
    EXPECT_NEAR(first->trenchVolume(), (bottom + 2.6 / 1.5) * 2.6 * 40.0, 1e-6);
    EXPECT_NEAR(first->sandVolume(), ((bottom + 0.9 / 1.5) * 0.9 - 3.141592653589793 * 0.25 / 4.0) * 40.0, 1e-6);
}
} // namespace
} // namespace vdDbNetTrenchSampleTest
