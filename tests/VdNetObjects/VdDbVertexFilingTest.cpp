// Filing of the records a utility line keeps inside its own: every vertex kind, the node
// scheme, the segment record with its channel and casings. Round trips through the memory
// filer, hand-built older records read with their defaults, newer versions refused with
// eMakeMeProxy (301) and damaged streams refused, each leaving the record as it was.

#include "NetModuleTest.h"
#include "NetRecordStreams.h"
#include "VdDbCase.h"
#include "VdDbChannel.h"
#include "VdDbConnector.h"
#include "VdDbConnectorToBuliding.h"
#include "VdDbConnectorToConstruction.h"
#include "VdDbDock.h"
#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbStormCollector.h"
#include "VdDbVertex.h"
#include "VdDbWaterInlet.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcGeDwgIO.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vdDbVertexFilingTest
{
namespace
{
// Vertices built on the fixture's net are turned into bytes, read back through readInto(), and
// then judged by the returned status, by their getters and by filing them a second time. Comparing
// the second filing with the first also catches a field read into the wrong place that no getter
// check names. Older, newer and damaged records are written by hand, so the order and type of
// those write calls mirror the record layout and must change together with it. A derived record is
// laid out base first: vertex part, connector part, well part, then the kind's own part, each with
// its own version. The building and construction connectors differ, putting their version ahead of
// the vertex part.
class VdDbVertexFilingTest : public netModuleTest::NetModuleTest
{
protected:
    // Passed to the constructor of the vertices built here. A vertex record without colours may
    // take the net's, so a test that depends on them sets the net's colour first. GoogleTest
    // builds a new fixture for each test, so such a change does not reach the next one.
    VdDbNet m_net;
};

using netRecordStreams::Bytes;
using netRecordStreams::filed;
using netRecordStreams::readInto;
using netRecordStreams::stream;
using netRecordStreams::text;
using vdhost::DwgMemoryFiler;


// Fills every field of the vertex part with a value unlike its default.
void fillVertex(VdDbVertex& vertex, int salt)
{
    // The salt shifts the id, the elevations and the number so that different kinds get different
    // records: salt 2 gives id 4002, red top 103.25, black top 102.5 and number 19. The fractions
    // are quarters and halves, which a double holds exactly.
    vertex.setId(4000 + salt);
    vertex.setZRedTop(101.25 + salt);
    vertex.setZBlackTop(100.5 + salt);
    vertex.setVertexNumber(17 + salt);
    vertex.setVectorInscription(AcGeVector3d(1.5, -2.5, 0.25));
    vertex.setTypeVertexNumber(VdDbVertex::kNumberCorner);
    vertex.setDrawVertexNumber(0);
    vertex.setVertexNumberString(L"Кол. 12");
    vertex.setActionRadius(150.0);
    vertex.setColorIndex(3);
    vertex.setInscriptionColorIndex(5);
    vertex.nodeScheme()->setScheme(L"Схема");
    vertex.nodeScheme()->setBlockName(L"УЗЕЛ_1");
    vertex.nodeScheme()->setVectorMainWay(AcGeVector2d(0, 1));
    vertex.nodeScheme()->setOffset(0.5, -0.75);
}

// Compares only what the base class offers; a kind's own fields and the number kind are left to
// the caller. The checks are EXPECT and not ASSERT, so one run reports every field that differs.
void expectSameVertex(const VdDbVertex& a, const VdDbVertex& b)
{
    EXPECT_EQ(a.id(), b.id());
    EXPECT_DOUBLE_EQ(a.zRedTop(), b.zRedTop());
    EXPECT_DOUBLE_EQ(a.zBlackTop(), b.zBlackTop());
    EXPECT_EQ(a.vertexNumber(), b.vertexNumber());
    EXPECT_EQ(a.vectorInscription(), b.vectorInscription());
    EXPECT_EQ(a.isDrawVertexNumber(), b.isDrawVertexNumber());
    EXPECT_EQ(text(a.textVertexNumberString()), text(b.textVertexNumberString()));
    EXPECT_DOUBLE_EQ(a.actionRadius(), b.actionRadius());
    EXPECT_EQ(a.getColorIndex(), b.getColorIndex());
    EXPECT_EQ(a.getInscriptionColorIndex(), b.getInscriptionColorIndex());
    EXPECT_EQ(a.isVirtualMode(), b.isVirtualMode());
    EXPECT_EQ(text(a.nodeScheme()->scheme()), text(b.nodeScheme()->scheme()));
    EXPECT_EQ(text(a.nodeScheme()->blockName()), text(b.nodeScheme()->blockName()));
    EXPECT_EQ(a.nodeScheme()->vectorMainWay(), b.nodeScheme()->vectorMainWay());
    EXPECT_EQ(a.nodeScheme()->offsetVector(), b.nodeScheme()->offsetVector());
}

// ---- Round trips ----

TEST_F(VdDbVertexFilingTest, EveryVertexKindRoundTrips)
{
    VdDbVertex vertex(&m_net);
    fillVertex(vertex, 0);
    // The target starts at its defaults, and fillVertex avoids those, so a value lost in filing
    // shows up as a difference.
    VdDbVertex vertexBack(&m_net);
    ASSERT_EQ(readInto(vertexBack, filed(vertex)), Acad::eOk);
    expectSameVertex(vertex, vertexBack);
    // The getter tells the version the object was read from: 7 for a record filed now, but 6 or 1
    // after the older records further down.
    EXPECT_EQ(vertexBack.versionVdDbVertex(), 7);
    EXPECT_EQ(filed(vertexBack), filed(vertex));

    VdDbConnector connector(&m_net);
    fillVertex(connector, 1);
    connector.addJoinedNet(L"В1", 11);
    // Both nets share one name and differ only in the key, so the entries have to be told apart by
    // index. Index 1 must come back with key 12, not 11.
    connector.addJoinedNet(L"В1", 12);
    connector.setJoinOffset(1, 0.5);
    connector.setJoinProjection(0, 2.5);
    connector.setElevationJoinSegment(1, 98.0);
    // The four segment values are all different, 0.1 to 0.4. A reader that swapped two of them
    // would file different bytes at the end of this block, including the two values that no getter
    // reads back here.
    connector.setOffsetSegment(1, 0.1);
    connector.setOffsetSegment(0, 0.2);
    connector.setProjectionSegment(1, 0.3);
    connector.setProjectionSegment(0, 0.4);
    VdDbConnector connectorBack(&m_net);
    ASSERT_EQ(readInto(connectorBack, filed(connector)), Acad::eOk);
    expectSameVertex(connector, connectorBack);
    ASSERT_EQ(connectorBack.numJoinNet(), 2);
    CString name;
    int key = 0;
    // The return value 1 reports that the entry exists; the name and key come back through the two
    // arguments.
    EXPECT_EQ(connectorBack.getJoinedNet(1, name, key), 1);
    EXPECT_EQ(text(name), L"В1");
    EXPECT_EQ(key, 12);
    EXPECT_DOUBLE_EQ(connectorBack.joinOffset(1), 0.5);
    EXPECT_DOUBLE_EQ(connectorBack.joinProjection(0), 2.5);
    EXPECT_DOUBLE_EQ(connectorBack.elevationJoinSegment(1), 98.0);
    EXPECT_DOUBLE_EQ(connectorBack.offsetSegment(0), 0.2);
    EXPECT_DOUBLE_EQ(connectorBack.projectionSegment(1), 0.3);
    EXPECT_EQ(connectorBack.typeVertexNumber(), VdDbVertex::kNumberCorner);
    EXPECT_EQ(filed(connectorBack), filed(connector));

    VdDbShaft well(&m_net);
    fillVertex(well, 2);
    well.setZLotka(97.9);
    // Already of unit length (0.36 + 0.64 = 1), so the comparison below holds whether or not the
    // axis is normalised on the way.
    well.setVectorAxis(AcGeVector2d(0.6, 0.8));
    well.setMaterialRing(L"ЖБ");
    well.setTypeRing(L"КС-10");
    well.setShaftDiameter(1.5);
    well.setDrawShaftDiameter(2.0);
    well.setChamberSize(3.0, 4.0);
    well.setDrawChamberSize(2.5, 1.5);
    well.setShaftNumber(9); // kept in memory only
    VdDbShaft wellBack(&m_net);
    ASSERT_EQ(readInto(wellBack, filed(well)), Acad::eOk);
    expectSameVertex(well, wellBack);
    EXPECT_EQ(wellBack.isZLotkaDefined(), 1);
    EXPECT_EQ(wellBack.vectorAxis(), AcGeVector2d(0.6, 0.8));
    EXPECT_EQ(text(wellBack.materialRing()), L"ЖБ");
    EXPECT_EQ(text(wellBack.typeRing()), L"КС-10");
    EXPECT_DOUBLE_EQ(wellBack.shaftDiameter(), 1.5);
    EXPECT_DOUBLE_EQ(wellBack.drawShaftDiameter(), 2.0);
    EXPECT_EQ(wellBack.shaftNumber(), 0);
    // The source still holds shaft number 9 and the copy holds 0, yet both must file the same
    // bytes, which shows that the number has no place in the record.
    EXPECT_EQ(filed(wellBack), filed(well));

    // Each factory sets the fields that only its own class has, before the loop sees the object as
    // a plain VdDbVertex and fills the common part.
    const std::vector<std::function<std::unique_ptr<VdDbVertex>()>> kinds = {
        [this] {
            auto c = std::make_unique<VdDbStormCollector>(&m_net);
            c->setType(2);
            return std::unique_ptr<VdDbVertex>(std::move(c));
        },
        [this] {
            auto c = std::make_unique<VdDbWaterInlet>(&m_net);
            c->setType(0);
            c->setOffset(-40);
            return std::unique_ptr<VdDbVertex>(std::move(c));
        },
        [this] {
            auto c = std::make_unique<VdDbDock>(&m_net);
            c->setDockSize(3, 4);
            c->setDockDrawSize(5, 6);
            c->setVectorAxis(AcGeVector2d(0, 1));
            c->setTypeStay(0);
            c->setHeight(2.5);
            return std::unique_ptr<VdDbVertex>(std::move(c));
        },
        [this] {
            auto c = std::make_unique<VdDbConnectorToBuliding>(&m_net);
            c->setDirectionConnector(0);
            return std::unique_ptr<VdDbVertex>(std::move(c));
        },
        [this] {
            auto c = std::make_unique<VdDbConnectorToConstruction>(&m_net);
            c->setDwgInscription(L"Ввод в здание");
            return std::unique_ptr<VdDbVertex>(std::move(c));
        },
    };
    for (const auto& make : kinds)
    {
        std::unique_ptr<VdDbVertex> source = make();
        fillVertex(*source, 3);
        const Bytes bytes = filed(*source);
        // A fresh object of the kind reads back the same record.
        std::unique_ptr<VdDbVertex> back(m_net.createVertex(source->typeVertex(), 1));
        // The net builds the object from the type code alone, so each code has to lead back to the
        // class that wrote the record. The unique_ptr takes ownership of the raw pointer
        // createVertex returns, and the test stops here on null, before it is dereferenced.
        ASSERT_NE(back, nullptr) << source->typeVertex();
        ASSERT_EQ(readInto(*back, bytes), Acad::eOk) << source->typeVertex();
        expectSameVertex(*source, *back);
        EXPECT_EQ(filed(*back), bytes) << source->typeVertex();
        EXPECT_EQ(back->typeVertexNumber(), source->typeVertexNumber()) << source->typeVertex();
        EXPECT_EQ(text(back->textInscription()), text(source->textInscription())) << source->typeVertex();
    }
}

// Reads just the first two 16-bit values of the record, which is enough to show which version
// leads. A reader of this kind must take its own version before handing the filer on to the vertex
// part.
TEST_F(VdDbVertexFilingTest, TheBuildingConnectorsVersionComesFirst)
{
    VdDbConnectorToBuliding end(&m_net);
    end.setId(77);
    DwgMemoryFiler filer;
    end.dwgOutFields(&filer);
    // Moves back to the first byte, because the writing has left the filer at the end of the
    // record.
    filer.rewind();
    // Both start at 0, which is neither expected version, so a read that stored nothing would fail
    // the checks.
    Adesk::Int16 first = 0;
    Adesk::Int16 second = 0;
    filer.readInt16(&first);
    filer.readInt16(&second);
    EXPECT_EQ(first, 3);  // its own version
    EXPECT_EQ(second, 7); // then the vertex record's
}

// ---- Older records ----

TEST_F(VdDbVertexFilingTest, OlderVertexRecordsReadWithTheirDefaults)
{
    // A net colour of 5 tells the two defaults apart: the version 6 record reads as 5, while the
    // version 1 record reads as 7 on this same net.
    m_net.setColorIndex(5);
    // Version 6: no colours of its own (the net's are taken).
    const Bytes six = stream([](AcDbDwgFiler& f) {
        // The order is that of the version 7 layout written by vertexPart below, less the two
        // 16-bit colours that follow the version there.
        f.writeInt16(6);
        f.writeDouble(12.0);      // action radius
        f.writeString(L"N-1");    // number text
        f.writeBoolean(false);    // draw number
        f.writeInt32(1);          // number kind
        // With this flag false, the scheme's version, two strings and two vectors are absent, and
        // the virtual flag comes next.
        f.writeBoolean(false);    // no scheme
        f.writeBoolean(false);    // virtual
        f.writeInt32(321);        // id
        f.writeDouble(10.0);      // red top
        f.writeDouble(9.0);       // black top
        f.writeVector3d(AcGeVector3d(4, 0, 0));
        f.writeInt32(8);          // number
    });
    {
        VdDbVertex vertex(&m_net);
        ASSERT_EQ(readInto(vertex, six), Acad::eOk);
        EXPECT_EQ(vertex.versionVdDbVertex(), 6);
        EXPECT_EQ(vertex.getColorIndex(), 5);
        EXPECT_EQ(vertex.getInscriptionColorIndex(), 5);
        EXPECT_DOUBLE_EQ(vertex.actionRadius(), 12.0);
        EXPECT_EQ(text(vertex.textVertexNumberString()), L"N-1");
        EXPECT_EQ(vertex.isDrawVertexNumber(), 0);
        EXPECT_EQ(vertex.id(), 321);
        EXPECT_EQ(vertex.vectorInscription(), AcGeVector3d(4, 0, 0));
        EXPECT_EQ(vertex.vertexNumber(), 8);
    }
    // Version 1: only the common tail; number kind -1, no scheme, colours 7.
    const Bytes one = stream([](AcDbDwgFiler& f) {
        f.writeInt16(1);
        // Virtual flag, id, red top, black top, inscription vector and number: the same six
        // values, in the same order, that end the version 6 record.
        f.writeBoolean(true);
        f.writeInt32(654);
        f.writeDouble(1.0);
        f.writeDouble(2.0);
        f.writeVector3d(AcGeVector3d(0, 3, 0));
        f.writeInt32(2);
    });
    VdDbVertex vertex(&m_net);
    fillVertex(vertex, 5); // a populated object takes the old record's defaults
    ASSERT_EQ(readInto(vertex, one), Acad::eOk);
    EXPECT_EQ(vertex.versionVdDbVertex(), 1);
    EXPECT_EQ(vertex.isVirtualMode(), 1);
    EXPECT_EQ(vertex.id(), 654);
    EXPECT_EQ(vertex.getColorIndex(), 7);
    // fillVertex had set this to 0, so the 1 comes from the reading. A field that an old record
    // lacks goes to its default and does not keep the object's former value; the same holds for
    // the number text and the scheme below.
    EXPECT_EQ(vertex.isDrawVertexNumber(), 1);
    EXPECT_TRUE(vertex.textVertexNumberString().IsEmpty());
    EXPECT_TRUE(vertex.nodeScheme()->scheme().IsEmpty());
    // nodeScheme() still hands out an object when the record holds no scheme; isDefined() tells
    // the two situations apart.
    EXPECT_EQ(vertex.nodeScheme()->isDefined(), 0);
    // The stored number kind is -1 again: a connector answers it.
    VdDbConnector connector(&m_net);
    // Set to something other than kNumberNone beforehand, so that the value checked at the end can
    // only come from the reading.
    connector.setTypeVertexNumber(VdDbVertex::kNumberShaft);
    Bytes withConnector = one;
    {
        DwgMemoryFiler tail;
        tail.setBytes(one);
        // Origin 2 counts from the end, as with fseek, so the writes below extend the loaded
        // record instead of overwriting its start.
        tail.seek(0, 2);
        // The connector part: its version, four doubles, the count of joined nets with their names
        // (none here), the list of keys and three lists of doubles. The lists are empty to agree
        // with the count of 0.
        tail.writeInt16(1);
        tail.writeDouble(0.0);
        tail.writeDouble(0.0);
        tail.writeDouble(0.0);
        tail.writeDouble(0.0);
        tail.writeInt32(0);
        AcGeIntArray keys;
        AcGeDoubleArray none;
        AcGeDwgIO::outFields(&tail, keys);
        AcGeDwgIO::outFields(&tail, none);
        AcGeDwgIO::outFields(&tail, none);
        AcGeDwgIO::outFields(&tail, none);
        withConnector = tail.bytes();
    }
    ASSERT_EQ(readInto(connector, withConnector), Acad::eOk);
    EXPECT_EQ(connector.typeVertexNumber(), VdDbVertex::kNumberNone);
}

TEST_F(VdDbVertexFilingTest, AWellOfVersionZeroReadsItsFields)
{
    // The connector record, then the well's own part stored with version 0.
    const VdDbConnector connectorPart(&m_net);
    // A connector's record serves as the start of a well's, since a well files the vertex and
    // connector parts first. Those parts carry today's versions; only the part appended below is
    // old, which works because each part is versioned separately.
    Bytes bytes = filed(connectorPart);
    {
        DwgMemoryFiler tail;
        tail.setBytes(bytes);
        tail.seek(0, 2);
        tail.writeInt16(0);
        tail.writeBoolean(false);
        tail.writeVector2d(AcGeVector2d(1, 0));
        // Of the six sizes in this part, the first comes back as the drawn diameter, 3.0, and the
        // fourth as the real one, 1.25. They differ, so exchanging the two would fail the checks.
        tail.writeDouble(3.0);
        tail.writeDouble(2.0);
        tail.writeDouble(1.0);
        tail.writeString(L"Кирпич");
        tail.writeString(L"");
        tail.writeDouble(1.25);
        tail.writeDouble(2.0);
        tail.writeDouble(2.0);
        bytes = tail.bytes();
    }
    VdDbShaft well(&m_net);
    ASSERT_EQ(readInto(well, bytes), Acad::eOk);
    EXPECT_EQ(well.versionVdDbShaft(), 0);
    EXPECT_EQ(well.isZLotkaDefined(), 0);
    EXPECT_DOUBLE_EQ(well.drawShaftDiameter(), 3.0);
    EXPECT_DOUBLE_EQ(well.shaftDiameter(), 1.25);
    EXPECT_EQ(text(well.materialRing()), L"Кирпич");
}

TEST_F(VdDbVertexFilingTest, ADockOfVersionOneKeepsItsType)
{
    const VdDbConnector connectorPart(&m_net);
    // As with the well, the vertex and connector parts come from a connector filed now, and only
    // the dock's own part is of the old version.
    Bytes bytes = filed(connectorPart);
    {
        DwgMemoryFiler tail;
        tail.setBytes(bytes);
        tail.seek(0, 2);
        tail.writeInt16(1);
        tail.writeDouble(4.0); // height
        tail.writeDouble(1.0);
        tail.writeDouble(1.0);
        tail.writeVector2d(AcGeVector2d(1, 0));
        // The last two doubles are the drawn size and come back as 3.0 and 2.0. The record ends
        // here without a stay type, and a newly built dock then answers 1.
        tail.writeDouble(3.0);
        tail.writeDouble(2.0);
        bytes = tail.bytes();
    }
    VdDbDock dock(&m_net);
    ASSERT_EQ(readInto(dock, bytes), Acad::eOk);
    EXPECT_EQ(dock.versionVdDbDock(), 1);
    EXPECT_EQ(dock.getTypeStay(), 1);
    EXPECT_DOUBLE_EQ(dock.getHeight(), 4.0);
    double a = 0.0;
    double b = 0.0;
    dock.getDockDrawSize(a, b);
    EXPECT_DOUBLE_EQ(a, 3.0);
    EXPECT_DOUBLE_EQ(b, 2.0);
}

// ---- Newer and damaged records ----

TEST_F(VdDbVertexFilingTest, NewerVersionsAnswer301AndChangeNothing)
{
    // One row for each part that has a version of its own: the kind to read into, and a writer
    // that produces that kind's record with one version too new. The name serves only to mark the
    // row in failure messages.
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<VdDbVertex>()> make;
        // Writes the record with a newer version of one of its parts.
        std::function<void(AcDbDwgFiler&, const VdDbVertex&)> writeNewer;
    };
    const auto vertexPart = [](AcDbDwgFiler& f, const VdDbVertex& v, Adesk::Int16 version, bool scheme,
                               Adesk::Int16 schemeVersion) {
        f.writeInt16(version);
        f.writeInt16(v.getColorIndex());
        f.writeInt16(v.getInscriptionColorIndex());
        f.writeDouble(v.actionRadius());
        f.writeString(static_cast<const wchar_t*>(v.textVertexNumberString()));
        f.writeBoolean(true);
        f.writeInt32(-1);
        f.writeBoolean(scheme);
        if (scheme)
        {
            // The scheme is versioned inside the vertex part, so a vertex of the accepted version
            // 7 can still hold a scheme of version 2. The whole vertex must then be refused.
            f.writeInt16(schemeVersion);
            f.writeString(L"S");
            f.writeString(L"B");
            f.writeVector2d(AcGeVector2d(1, 0));
            f.writeVector2d(AcGeVector2d(0, 0));
        }
        f.writeBoolean(false);
        // The id, elevations, vector and number differ from those fillVertex gave the target, for
        // example id 1 against 4007. A read that stored some of them before meeting the newer
        // version would show when the bytes are compared.
        f.writeInt32(1);
        f.writeDouble(0.0);
        f.writeDouble(0.0);
        f.writeVector3d(AcGeVector3d(2, 0, 0));
        f.writeInt32(1);
    };
    const auto connectorPart = [](AcDbDwgFiler& f, Adesk::Int16 version) {
        f.writeInt16(version);
        for (int i = 0; i < 4; ++i)
            f.writeDouble(0.0);
        // A count of zero means that no names follow, and the four lists after it are empty to
        // match.
        f.writeInt32(0);
        AcGeIntArray keys;
        AcGeDoubleArray none;
        AcGeDwgIO::outFields(&f, keys);
        AcGeDwgIO::outFields(&f, none);
        AcGeDwgIO::outFields(&f, none);
        AcGeDwgIO::outFields(&f, none);
    };
    const auto shaftPart = [](AcDbDwgFiler& f, Adesk::Int16 version) {
        f.writeInt16(version);
        f.writeBoolean(false);
        f.writeVector2d(AcGeVector2d(1, 0));
        for (int i = 0; i < 3; ++i)
            f.writeDouble(1.0);
        f.writeString(L"");
        f.writeString(L"");
        for (int i = 0; i < 3; ++i)
            f.writeDouble(1.0);
    };
    VdDbNet* net = &m_net;
    // The writers hold the part lambdas by reference, so the table must not outlive this test's
    // scope.
    const Case cases[] = {
        {"vertex 8", [net] { return std::make_unique<VdDbVertex>(net); },
         [&](AcDbDwgFiler& f, const VdDbVertex& v) { vertexPart(f, v, 8, false, 1); }},
        {"scheme 2", [net] { return std::make_unique<VdDbVertex>(net); },
         [&](AcDbDwgFiler& f, const VdDbVertex& v) { vertexPart(f, v, 7, true, 2); }},
        {"connector 2", [net] { return std::make_unique<VdDbConnector>(net); },
         [&](AcDbDwgFiler& f, const VdDbVertex& v) {
             vertexPart(f, v, 7, false, 1);
             connectorPart(f, 2);
         }},
        {"well 2", [net] { return std::make_unique<VdDbShaft>(net); },
         [&](AcDbDwgFiler& f, const VdDbVertex& v) {
             // The parts ahead of the tested one carry accepted versions, here 7 and 1, so the
             // reader gets as far as the well part and the refusal has to come from its version 2.
             vertexPart(f, v, 7, false, 1);
             connectorPart(f, 1);
             shaftPart(f, 2);
         }},
        {"storm collector 2", [net] { return std::make_unique<VdDbStormCollector>(net); },
         [&](AcDbDwgFiler& f, const VdDbVertex& v) {
             vertexPart(f, v, 7, false, 1);
             connectorPart(f, 1);
             shaftPart(f, 1);
             // The longest chain: vertex 7, connector 1, well 1, and then the kind's own version
             // 2. A part written with a field too many or too few would shift this version and
             // break the row.
             f.writeInt16(2);
             f.writeInt32(1);
         }},
        {"water inlet 2", [net] { return std::make_unique<VdDbWaterInlet>(net); },
         [&](AcDbDwgFiler& f, const VdDbVertex& v) {
             vertexPart(f, v, 7, false, 1);
             connectorPart(f, 1);
             shaftPart(f, 1);
             f.writeInt16(2);
             f.writeInt16(0);
             f.writeInt32(1);
         }},
        {"dock 3", [net] { return std::make_unique<VdDbDock>(net); },
         [&](AcDbDwgFiler& f, const VdDbVertex& v) {
             vertexPart(f, v, 7, false, 1);
             connectorPart(f, 1);
             // Nothing follows the version, and eMakeMeProxy is expected all the same. The version
             // therefore has to be judged before any later dock field is read, or the end of the
             // stream would be met first.
             f.writeInt16(3);
         }},
        {"building connector 4", [net] { return std::make_unique<VdDbConnectorToBuliding>(net); },
         [&](AcDbDwgFiler& f, const VdDbVertex& v) {
             // The connector's own version leads the record, so the refusal comes before the
             // vertex part is reached.
             f.writeInt16(4);
             vertexPart(f, v, 7, false, 1);
             f.writeBoolean(true);
         }},
        {"construction connector 3", [net] { return std::make_unique<VdDbConnectorToConstruction>(net); },
         [&](AcDbDwgFiler& f, const VdDbVertex& v) {
             f.writeInt16(3);
             vertexPart(f, v, 7, false, 1);
             f.writeString(L"x");
         }},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<VdDbVertex> record = c.make();
        fillVertex(*record, 7);
        // The filed bytes serve as a snapshot of the stored state; after each refused read the
        // object must file exactly these again.
        const Bytes before = filed(*record);
        const Bytes newer = stream([&](AcDbDwgFiler& f) { c.writeNewer(f, *record); });
        EXPECT_EQ(readInto(*record, newer), Acad::eMakeMeProxy) << c.name;
        // Reading is all or nothing: the values must not stay in the object unless the whole
        // record has been accepted, even when the newer version sits in the last part.
        EXPECT_EQ(filed(*record), before) << c.name;
        // A stream cut short is refused too, and changes nothing.
        const Bytes cut(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(before.size() / 2));
        // Accepts any failure status, since only the refusal matters here, whereas a newer version
        // must give eMakeMeProxy exactly.
        EXPECT_NE(readInto(*record, cut), Acad::eOk) << c.name;
        EXPECT_EQ(filed(*record), before) << c.name;
    }
}

TEST_F(VdDbVertexFilingTest, ConnectorListsOfOtherLengthsAreRefused)
{
    VdDbConnector connector(&m_net);
    connector.addJoinedNet(L"В1", 3);
    const Bytes before = filed(connector);
    // A plain vertex supplies a sound vertex part, so that the damage lies only in the connector
    // part appended to it.
    VdDbVertex plain(&m_net);
    Bytes damaged = filed(plain);
    {
        DwgMemoryFiler tail;
        tail.setBytes(damaged);
        tail.seek(0, 2);
        tail.writeInt16(1);
        for (int i = 0; i < 4; ++i)
            tail.writeDouble(0.0);
        // Announces one joined net, so one name follows and each list after it should have one
        // entry.
        tail.writeInt32(1);
        tail.writeString(L"В2");
        AcGeIntArray keys; // no key for the one name
        // The three lists of doubles do have one entry each, which leaves the empty key list as
        // the only disagreement with the count.
        AcGeDoubleArray one;
        one.append(0.0);
        AcGeDwgIO::outFields(&tail, keys);
        AcGeDwgIO::outFields(&tail, one);
        AcGeDwgIO::outFields(&tail, one);
        AcGeDwgIO::outFields(&tail, one);
        damaged = tail.bytes();
    }
    // Accepting the record would leave a joined net with a name but no key, and getJoinedNet hands
    // out both for one index.
    EXPECT_NE(readInto(connector, damaged), Acad::eOk);
    // The connector must still hold its single net with key 3, and nothing of the refused name.
    EXPECT_EQ(filed(connector), before);
}
} // namespace
} // namespace vdDbVertexFilingTest
