// The utility line as plain entities (plan copy, 3-D polylines split at drops), its clone,
// and its DXF filing: the whole line round trips, a record of the four first groups reads
// its names alone, wrong groups and newer versions are refused without a change; a drawing
// of lines and extension lines exported by the host program passes ezdxf's audit.

#include "NetModuleTest.h"
#include "NetRecordStreams.h"
#include "VdDbExtensionLine.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbVertex.h"

#include "../host/db/DxfAudit.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbPolyline.h"
#include "db/DxfMemoryFiler.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vdDbNetModelsDxfTest
{
namespace
{
using netRecordStreams::filed;
using Items = std::vector<vdhost::DxfMemoryFiler::Item>;

class VdDbNetModelsDxfTest : public netModuleTest::NetModuleTest
{
};

// Plan (0,0), (30,40), (30,100), (60,100) with an arc on the third segment, a well at vertex
// 1, elevations 10, 12 (a drop to 11.5 after it), 15, 16, names, labels, a break, stations
// and profile points.
void populate(VdDbNet& net, int firstId)
{
    const AcGePoint2d points[] = {{0, 0}, {30, 40}, {30, 100}, {60, 100}};
    const VdDbVertex::TypeVertex kinds[] = {VdDbVertex::kVertex, VdDbVertex::kShaft, VdDbVertex::kConnector,
                                            VdDbVertex::kVertex};
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(net.addVertexAt(i, points[i], kinds[i], firstId + i), nullptr);
    const double bottoms[3][2] = {{10, 12}, {11.5, 15}, {15, 16}};
    for (int i = 0; i < 3; ++i)
    {
        net.segmentInfo(i)->setZInStartOfSegment(bottoms[i][0]);
        net.segmentInfo(i)->setZInEndOfSegment(bottoms[i][1]);
    }
    net.setBulgeAt(2, 0.3);
    net.setUniqueName(L"Сеть-7");
    net.setTypeNet(L"Канализация");
    net.setDescription(L"две строки\nописания");
    net.setStartStation(1054330.005);
    net.setStationInterval(50.0);
    net.setTypeCase(3);
    net.setIsPipe(0);
    ASSERT_EQ(net.addInscription(AcGePoint3d(30, 70, 0)), 1);
    ASSERT_EQ(net.addBreakOfNet(2.25, 2.5), 1);
    net.addPrfPoint(5.0, 101.0, 1);
    net.addViewPrfPoint(10.0, 99.25);
    VdDbNet::PrefixMap prefixes;
    prefixes.SetAt(0, L"К%d");
    net.setPrefixMap(prefixes);
}

std::vector<AcGePoint3d> verticesOf(const AcDb3dPolyline& polyline)
{
    std::vector<AcGePoint3d> points;
    double end = -1.0;
    if (polyline.getEndParam(end) != Acad::eOk)
        return points;
    for (int i = 0; i <= static_cast<int>(end); ++i)
    {
        AcGePoint3d point;
        polyline.getPointAtParam(i, point);
        points.push_back(point);
    }
    return points;
}

TEST_F(VdDbNetModelsDxfTest, ModelsAreThePlanAndThe3dPolylinesBetweenDrops)
{
    VdDbNet net;
    populate(net, 920000);
    AcArray<void*> plan;
    ASSERT_TRUE(net.model2d(plan));
    ASSERT_EQ(plan.length(), 1);
    std::unique_ptr<AcDbPolyline> copy(AcDbPolyline::cast(static_cast<AcRxObject*>(plan[0])));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->numVerts(), 4u);
    double bulge = 0.0;
    copy->getBulgeAt(2, bulge);
    EXPECT_EQ(bulge, 0.3);
    EXPECT_NE(copy.get(), net.polyline());

    // The drop after vertex 1 (12 in, 11.5 out) splits the model; straight through the arc.
    AcArray<void*> models;
    ASSERT_TRUE(net.model3d(models));
    ASSERT_EQ(models.length(), 2);
    std::unique_ptr<AcDb3dPolyline> first(AcDb3dPolyline::cast(static_cast<AcRxObject*>(models[0])));
    std::unique_ptr<AcDb3dPolyline> second(AcDb3dPolyline::cast(static_cast<AcRxObject*>(models[1])));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(verticesOf(*first), (std::vector<AcGePoint3d>{{0, 0, 10}, {30, 40, 12}}));
    EXPECT_EQ(verticesOf(*second), (std::vector<AcGePoint3d>{{30, 40, 11.5}, {30, 100, 15}, {60, 100, 16}}));

    // Without the drop: one polyline through all vertices; without vertices: one empty one.
    net.segmentInfo(1)->setZInStartOfSegment(12.0);
    AcArray<void*> whole;
    ASSERT_TRUE(net.model3d(whole));
    ASSERT_EQ(whole.length(), 1);
    std::unique_ptr<AcDb3dPolyline> one(AcDb3dPolyline::cast(static_cast<AcRxObject*>(whole[0])));
    EXPECT_EQ(verticesOf(*one).size(), 4u);
    VdDbNet empty;
    AcArray<void*> none;
    ASSERT_TRUE(empty.model3d(none));
    ASSERT_EQ(none.length(), 1);
    std::unique_ptr<AcDb3dPolyline> bare(AcDb3dPolyline::cast(static_cast<AcRxObject*>(none[0])));
    EXPECT_TRUE(verticesOf(*bare).size() <= 1u);
}

TEST_F(VdDbNetModelsDxfTest, AClonedLineKeepsEverything)
{
    VdDbNet net;
    populate(net, 921000);
    std::unique_ptr<AcRxObject> copy(net.clone());
    VdDbNet* line = VdDbNet::cast(copy.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(filed(*line), filed(net));
    EXPECT_EQ(line->numVerts(), 4);
}

// The section polyline is kept for callers and handed back whole, replacing what the
// caller's polyline held.
TEST_F(VdDbNetModelsDxfTest, TheSectionPolylineIsHandedBack)
{
    VdDbNet net;
    AcDbPolyline section;
    section.addVertexAt(0, AcGePoint2d(0, 10), 0.5);
    section.addVertexAt(1, AcGePoint2d(20, 12));
    section.setClosed(Adesk::kTrue);
    net.setPrfSection(section);
    AcDbPolyline out;
    for (unsigned int i = 0; i < 3; ++i)
        out.addVertexAt(i, AcGePoint2d(i, i));
    net.getPrfSection(out);
    ASSERT_EQ(out.numVerts(), 2u);
    AcGePoint2d point;
    out.getPointAt(1, point);
    EXPECT_EQ(point, AcGePoint2d(20, 12));
    double bulge = 0.0;
    out.getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.5);
    EXPECT_TRUE(out.isClosed());
}

Items dxfItems(const VdDbNet& net)
{
    vdhost::DxfMemoryFiler filer;
    EXPECT_EQ(net.dxfOutFields(&filer), Acad::eOk);
    return filer.items();
}

// The index of the subclass marker "VdDbNet".
size_t markerOf(const Items& items)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].code == 100 && items[i].text == L"VdDbNet")
            return i;
    ADD_FAILURE() << "no marker";
    return 0;
}

// After 100/70/1/2 the rest of the record follows; read back, the line files exactly as the
// one written.
TEST_F(VdDbNetModelsDxfTest, TheWholeLineRoundTripsThroughDxf)
{
    VdDbNet net;
    populate(net, 922000);
    const Items items = dxfItems(net);
    const size_t marker = markerOf(items);
    ASSERT_GT(items.size(), marker + 40);
    EXPECT_EQ(items[marker + 1].code, 70);
    EXPECT_EQ(items[marker + 1].integer, 19);
    EXPECT_EQ(items[marker + 2].code, 1);
    EXPECT_EQ(items[marker + 2].text, L"Сеть-7");
    EXPECT_EQ(items[marker + 3].code, 2);
    EXPECT_EQ(items[marker + 3].text, L"Канализация");
    // The record goes on with the vertex kinds: a count (90) and the kinds.
    EXPECT_EQ(items[marker + 4].code, 90);
    EXPECT_EQ(items[marker + 4].integer, 4);

    vdhost::DxfMemoryFiler filer;
    filer.setItems(items);
    VdDbNet back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    // Everything from the marker on is written again alike (the entity part of a line
    // outside a drawing has no layer to resolve, so it is left out of the comparison).
    const Items again = dxfItems(back);
    const size_t againMarker = markerOf(again);
    ASSERT_EQ(again.size() - againMarker, items.size() - marker);
    for (size_t i = 0; i + marker < items.size(); ++i)
    {
        const auto& a = items[marker + i];
        const auto& b = again[againMarker + i];
        EXPECT_EQ(a.code, b.code) << i;
        EXPECT_EQ(a.text, b.text) << i;
        EXPECT_EQ(a.integer, b.integer) << i;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(a.real[k], b.real[k]) << i;
    }
    EXPECT_EQ(back.numVerts(), 4);
    EXPECT_EQ(back.segmentInfo(1)->zInStartOfSegment(), 11.5);
    EXPECT_EQ(back.startStation(), 1054330.005);
    EXPECT_EQ(back.description(), CString(L"две строки\nописания"));
}

// A record that ends after the net type (as the first releases wrote) sets the names and
// leaves the rest of the line as it was.
TEST_F(VdDbNetModelsDxfTest, AFourGroupRecordReadsItsNamesAlone)
{
    VdDbNet named;
    named.setUniqueName(L"Старая");
    named.setTypeNet(L"Газ");
    Items items = dxfItems(named);
    items.resize(markerOf(items) + 4);
    vdhost::DxfMemoryFiler filer;
    filer.setItems(items);
    VdDbNet net;
    populate(net, 923000);
    ASSERT_EQ(net.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(net.uniqueName(), CString(L"Старая"));
    EXPECT_EQ(net.typeNet(), CString(L"Газ"));
    EXPECT_EQ(net.numVerts(), 4);
    EXPECT_EQ(net.numberInscriptions(), 1);
}

// Wrong groups, a missing marker and a newer version are refused; through the host's whole
// read (dxfIn) the line is then as it was, and a damaged group inside the record likewise.
TEST_F(VdDbNetModelsDxfTest, RefusedDxfRecordsChangeNothing)
{
    VdDbNet source;
    populate(source, 924000);
    vdhost::DxfMemoryFiler whole;
    ASSERT_EQ(source.dxfOut(&whole), Acad::eOk);
    const Items items = whole.items();
    const size_t marker = markerOf(items);

    const struct
    {
        const char* what;
        size_t index;
        int code;
        Adesk::Int64 integer;
        Acad::ErrorStatus status;
    } cases[] = {
        {"no marker", marker, 100, 0, Acad::eBadDxfSequence},
        {"version group", marker + 1, 71, 19, Acad::eInvalidDxfCode},
        {"newer version", marker + 1, 70, 20, Acad::eMakeMeProxy},
        {"name group", marker + 2, 3, 0, Acad::eInvalidDxfCode},
        {"type group", marker + 3, 7, 0, Acad::eInvalidDxfCode},
        {"kind count group", marker + 4, 91, 4, Acad::eInvalidDxfCode},
        {"a real inside the record", marker + 30, 0, 0, Acad::eOk},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Items changed = items;
        if (c.index == marker && c.code == 100)
            changed[c.index].text = L"Other";
        else if (c.index == marker + 30)
        {
            // The first real (group 40) at or after this position becomes a string.
            size_t at = c.index;
            while (at < changed.size() && changed[at].code != 40)
                ++at;
            ASSERT_LT(at, changed.size());
            changed[at].code = 1;
            changed[at].text = L"x";
        }
        else
        {
            changed[c.index].code = c.code;
            if (c.integer != 0)
                changed[c.index].integer = c.integer;
        }
        vdhost::DxfMemoryFiler filer;
        filer.setItems(changed);
        VdDbNet target;
        populate(target, 925000);
        target.setTypeNet(L"неизменная");
        const netRecordStreams::Bytes before = filed(target);
        const Acad::ErrorStatus status = target.dxfIn(&filer);
        EXPECT_NE(status, Acad::eOk);
        if (c.status != Acad::eOk)
        {
            EXPECT_EQ(status, c.status);
        }
        EXPECT_EQ(filed(target), before);
    }
}

// A drawing with lines and extension lines, saved and exported by the host program.
TEST_F(VdDbNetModelsDxfTest, HostProgramExportsLinesAndExtensionLinesAuditClean)
{
    TempFolder folder("vd-net-dxf");
    const std::filesystem::path file = folder / "lines.vdw";
    {
        AcDbDatabase db;
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        const auto add = [&](AcDbEntity* entity)
        {
            AcDbObjectId id;
            ASSERT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
            entity->close();
        };
        auto* first = new VdDbNet();
        populate(*first, 926000);
        add(first);
        auto* second = new VdDbNet();
        second->addVertexAt(0, AcGePoint2d(100, 0), VdDbVertex::kVertex, 927000);
        second->addVertexAt(1, AcGePoint2d(200, 0), VdDbVertex::kVertex, 927001);
        second->setUniqueName(L"B");
        add(second);
        add(new VdDbExtensionLine(AcGePoint3d(0, 0, 0), AcGePoint3d(-10, -20, 0), L"ПК10+0", L"УП35@прав.",
                                  false, L"Standard", true, 2.6, 1.0));
        add(new VdDbExtensionLine(AcGePoint3d(5, 5, 0), AcGePoint3d(15, 25, 0), L"$200", nullptr, true,
                                  L"Standard", false, 2.0, 1.0));
        space->close();
        ASSERT_EQ(db.saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    }
    const std::filesystem::path dxf = folder / "lines.dxf";
    std::string output;
    const std::string command = std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " +
                                shellQuoted(VD_HOST_PROGRAM) + " dxf " + shellQuoted(file.string()) + " " +
                                shellQuoted(dxf.string());
    ASSERT_EQ(runCaptured(command, folder / "vdhost.txt", output), 0) << output;
    expectAuditClean(dxf, folder);
    const std::string text = readFileBytes(dxf);
    EXPECT_NE(text.find("VDDBNET"), std::string::npos);
    EXPECT_NE(text.find("VDDBEXTENSIONLINE"), std::string::npos);
    EXPECT_NE(text.find("Канализация"), std::string::npos);
}
} // namespace
} // namespace vdDbNetModelsDxfTest
