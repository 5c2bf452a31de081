// The structure kinds a utility line builds by kind number (chambers, hydrants, hydro locks,
// turning vertices, stays, compensators, gas fittings, light poles): what each answers about
// its kind, and its filing: round trips of a line holding every kind with casings and a
// channel, hand-built older records read with their defaults, newer versions refused with
// eMakeMeProxy (301) leaving the object as it was.

#include "NetRecordStreams.h"
#include "VdDbCase.h"
#include "VdDbChamber.h"
#include "VdDbChannel.h"
#include "VdDbCompensator.h"
#include "VdDbCompensatorVertex.h"
#include "VdDbConnector.h"
#include "VdDbCornerVertex.h"
#include "VdDbFireHydrant.h"
#include "VdDbFixedStay.h"
#include "VdDbHydroLock.h"
#include "VdDbLight.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbSlideStay.h"
#include "VdDbVertex.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace vdDbStructureKindsTest
{
namespace
{
using netRecordStreams::Bytes;
using netRecordStreams::filed;
using netRecordStreams::readInto;
using vdhost::DwgMemoryFiler;

class VdDbStructureKindsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // A line (0,0) - (10,0) - (20,0) whose middle vertex is of the kind given.
    VdDbVertex* middleOf(VdDbVertex::TypeVertex kind)
    {
        static int nextId = 710000;
        m_net = std::make_unique<VdDbNet>();
        m_net->addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, ++nextId);
        VdDbVertex* middle = m_net->addVertexAt(1, AcGePoint2d(10, 0), kind, ++nextId);
        m_net->addVertexAt(2, AcGePoint2d(20, 0), VdDbVertex::kVertex, ++nextId);
        return middle;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    std::unique_ptr<VdDbNet> m_net;
};

Bytes concat(const Bytes& a, const Bytes& b)
{
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// A hand-built stream: the given prefix bytes, then what the writer adds.
Bytes stream(const Bytes& prefix, const std::function<void(AcDbDwgFiler&)>& write)
{
    DwgMemoryFiler filer;
    write(filer);
    return concat(prefix, filer.bytes());
}

// ---- Kind answers ----

TEST_F(VdDbStructureKindsTest, EachKindAnswersItsKindsNumberAndBreak)
{
    struct KindCase
    {
        VdDbVertex::TypeVertex kind;
        std::set<int> kindsOf; // every kind isKindOf answers true for
        int number;            // typeVertexNumber
        int breaks;            // isBreakEntity
    };
    const KindCase cases[] = {
        {VdDbVertex::kChamber, {0, 1, 2, 3}, 0, 1},   {VdDbVertex::kFireHydrant, {0, 1, 2, 4}, 2, 1},
        {VdDbVertex::kCornerVertex, {0, 5}, 1, 0},    {VdDbVertex::kLight, {0, 6}, 3, 1},
        {VdDbVertex::kGasTransition, {0, 11}, -1, 0}, {VdDbVertex::kGasRegulator, {0, 12}, -1, 0},
        {VdDbVertex::kGasBibb, {0, 13}, -1, 0},       {VdDbVertex::kHydroLock, {0, 1, 2, 15}, 16, 1},
        {VdDbVertex::kCompensator, {0, 18}, 19, 0},   {VdDbVertex::kCompensatorVertex, {0, 5, 19}, 20, 0},
        {VdDbVertex::kFixedStay, {0, 5, 20}, 21, 0},  {VdDbVertex::kSlideStay, {0, 5, 21}, 22, 0},
    };
    VdDbNet net;
    for (const KindCase& c : cases)
    {
        std::unique_ptr<VdDbVertex> made(net.createVertex(c.kind, 1));
        ASSERT_NE(made, nullptr) << c.kind;
        EXPECT_EQ(made->typeVertex(), c.kind);
        EXPECT_GE(made->id(), 0) << c.kind; // taken from the counter, not the default -1
        for (int k = 0; k <= 21; ++k)
            EXPECT_EQ(made->isKindOf(static_cast<VdDbVertex::TypeVertex>(k)), c.kindsOf.count(k) != 0 ? 1 : 0)
                << "kind " << c.kind << " asked " << k;
        EXPECT_EQ(static_cast<int>(made->typeVertexNumber()), c.number) << c.kind;
        EXPECT_EQ(made->isBreakEntity(), c.breaks) << c.kind;
    }
}

// The stays break the line only as circles; a pole only while it is intersected; a pole's
// number kind follows its light type.
TEST_F(VdDbStructureKindsTest, BreaksAndNumbersFollowTheFields)
{
    auto* fixed = static_cast<VdDbFixedStay*>(middleOf(VdDbVertex::kFixedStay));
    for (short type : {0, 1, 2})
    {
        fixed->setTypeDrawing(type);
        EXPECT_EQ(fixed->isBreakEntity(), 0) << type;
    }
    fixed->setTypeDrawing(3);
    EXPECT_EQ(fixed->isBreakEntity(), 1);
    EXPECT_EQ(m_net->numPartOfNet(), 2);

    auto* slide = static_cast<VdDbSlideStay*>(middleOf(VdDbVertex::kSlideStay));
    EXPECT_EQ(m_net->numPartOfNet(), 1);
    slide->setTypeDrawing(3);
    EXPECT_EQ(slide->isBreakEntity(), 1);
    EXPECT_EQ(m_net->numPartOfNet(), 2);

    auto* pole = static_cast<VdDbLight*>(middleOf(VdDbVertex::kLight));
    EXPECT_EQ(m_net->numPartOfNet(), 2);
    pole->setIntersected(0);
    EXPECT_EQ(m_net->numPartOfNet(), 1);
    for (int type = 0; type <= 8; ++type)
    {
        pole->setTypeLight(type);
        EXPECT_EQ(static_cast<int>(pole->typeVertexNumber()), type + 4);
    }
}

// Copies take a kind's own fields only from the same kind.
TEST_F(VdDbStructureKindsTest, CopiesTakeTheOwnFieldsOfTheSameKind)
{
    VdDbNet net;
    std::unique_ptr<VdDbVertex> corner(net.createVertex(VdDbVertex::kCornerVertex, 1));
    std::unique_ptr<VdDbVertex> a(net.createVertex(VdDbVertex::kCompensatorVertex, 1));
    std::unique_ptr<VdDbVertex> b(net.createVertex(VdDbVertex::kCompensatorVertex, 1));
    static_cast<VdDbCompensatorVertex*>(a.get())->setCompensatorNumber(12);
    static_cast<VdDbCompensatorVertex*>(b.get())->setCompensatorNumber(3);
    b->copyFrom(corner.get());
    EXPECT_EQ(static_cast<VdDbCompensatorVertex*>(b.get())->compensatorNumber(), 3);
    b->copyFrom(a.get());
    EXPECT_EQ(static_cast<VdDbCompensatorVertex*>(b.get())->compensatorNumber(), 12);

    std::unique_ptr<VdDbVertex> stay(net.createVertex(VdDbVertex::kFixedStay, 1));
    std::unique_ptr<VdDbVertex> copy(net.createVertex(VdDbVertex::kFixedStay, 1));
    auto* source = static_cast<VdDbFixedStay*>(stay.get());
    source->setTypeDrawing(1);
    source->setFStayLength(7.5);
    source->setFStayAccros(1.25);
    source->setFStaySize(3.5);
    source->setDrawDiam(4.0);
    copy->copyFrom(stay.get());
    auto* target = static_cast<VdDbFixedStay*>(copy.get());
    EXPECT_EQ(target->getTypeDrawing(), 1);
    EXPECT_EQ(target->getFStayLength(), 7.5);
    EXPECT_EQ(target->getFStayAccros(), 1.25);
    EXPECT_EQ(target->getFStaySize(), 3.5);
    EXPECT_EQ(target->drawDiam(), 4.0);
    // A sliding stay keeps the same fields under another kind: it gives a fixed stay no symbol.
    std::unique_ptr<VdDbVertex> slide(net.createVertex(VdDbVertex::kSlideStay, 1));
    static_cast<VdDbSlideStay*>(slide.get())->setTypeDrawing(3);
    static_cast<VdDbSlideStay*>(slide.get())->setSStayLength(9.0);
    copy->copyFrom(slide.get());
    EXPECT_EQ(target->getTypeDrawing(), 1);
    EXPECT_EQ(target->getFStayLength(), 7.5);

    std::unique_ptr<VdDbVertex> pole(net.createVertex(VdDbVertex::kLight, 1));
    std::unique_ptr<VdDbVertex> other(net.createVertex(VdDbVertex::kLight, 1));
    auto* light = static_cast<VdDbLight*>(pole.get());
    light->setTypeLight(5);
    light->setAngleRotation(0.75);
    light->setScale(2.0);
    light->setIntersected(0);
    light->setHangerHeight(7.0);
    light->setBracketSize(1.5);
    other->copyDrawingParam(pole.get());
    auto* drawn = static_cast<VdDbLight*>(other.get());
    EXPECT_EQ(drawn->typeLight(), -1); // not a drawing parameter
    EXPECT_EQ(drawn->angleRotation(), 0.75);
    EXPECT_EQ(drawn->scale(), 2.0);
    EXPECT_EQ(drawn->isIntersected(), 0);
    other->copyFrom(pole.get());
    EXPECT_EQ(drawn->typeLight(), 5);
    EXPECT_EQ(drawn->hangerHeight(), 7.0);
    EXPECT_EQ(drawn->bracketSize(), 1.5);
}

// ---- Filing ----

// Every kind of vertex at a vertex of its own, each with fields away from its defaults, two
// casings on one segment and a channel on another.
void populate(VdDbNet& net)
{
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 0};
    int i = 0;
    for (int kind : kinds)
    {
        ASSERT_NE(net.addVertexAt(i, AcGePoint2d(15.0 * i, (i % 3) * 4.0),
                                  static_cast<VdDbVertex::TypeVertex>(kind), 900 + i),
                  nullptr)
            << kind;
        ++i;
    }
    for (int k = 0; k < net.numVerts(); ++k)
        net.setZInVertex(k, 120.0 - 0.5 * k);
    auto* chamber = static_cast<VdDbChamber*>(net.vertex(3));
    chamber->setDrawChamberSize(4.0, 2.5);
    chamber->setVectorAxis(AcGeVector2d(0.0, 1.0));
    chamber->setOffsetSegment(1, 0.4);
    auto* hydrant = static_cast<VdDbFireHydrant*>(net.vertex(4));
    hydrant->setVectorAxis(AcGeVector2d(0.6, 0.8));
    hydrant->setActionRadius(150.0);
    static_cast<VdDbLight*>(net.vertex(6))->setTypeLight(7);
    static_cast<VdDbLight*>(net.vertex(6))->setAngleRotation(1.25);
    static_cast<VdDbLight*>(net.vertex(6))->setIntersected(0);
    static_cast<VdDbLight*>(net.vertex(6))->setHangerHeight(8.5);
    static_cast<VdDbHydroLock*>(net.vertex(13))->setTypeRing(L"КЦ-15");
    static_cast<VdDbCompensatorVertex*>(net.vertex(17))->setCompensatorNumber(44);
    static_cast<VdDbFixedStay*>(net.vertex(18))->setTypeDrawing(3);
    static_cast<VdDbFixedStay*>(net.vertex(18))->setDrawDiam(3.5);
    static_cast<VdDbSlideStay*>(net.vertex(19))->setTypeDrawing(1);
    static_cast<VdDbSlideStay*>(net.vertex(19))->setSStaySize(5.5);
    for (int k = 0; k < 2; ++k)
    {
        auto* casing = new VdDbCase(nullptr);
        casing->setId(70 + k);
        casing->setStartDist(1.0 + 6.0 * k);
        casing->setEndDist(4.0 + 6.0 * k);
        casing->setBulge(0.0);
        casing->setPipeWidth(0.3);
        net.segmentInfo(2)->addCase(casing);
    }
    net.segmentInfo(5)->setInChannel(1);
    net.segmentInfo(5)->getChannel()->setWidth(1.2);
    net.segmentInfo(5)->getChannel()->setHeight(0.9);
    net.segmentInfo(5)->getChannel()->setThickness(0.12);
}

TEST_F(VdDbStructureKindsTest, ALineHoldingEveryKindRoundTrips)
{
    VdDbNet net;
    populate(net);
    const Bytes bytes = filed(net);
    DwgMemoryFiler filer;
    filer.setBytes(bytes);
    VdDbNet read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.numVerts(), net.numVerts());
    for (int i = 0; i < net.numVerts(); ++i)
    {
        EXPECT_EQ(read.vertex(i)->typeVertex(), net.vertex(i)->typeVertex()) << i;
        EXPECT_EQ(read.vertex(i)->id(), 900 + i);
    }
    const auto* chamber = static_cast<const VdDbChamber*>(read.vertex(3));
    double a = 0.0;
    double b = 0.0;
    chamber->getDrawChamberSize(a, b);
    EXPECT_EQ(a, 4.0);
    EXPECT_EQ(b, 2.5);
    EXPECT_EQ(chamber->offsetSegment(1), 0.4);
    EXPECT_EQ(static_cast<const VdDbFireHydrant*>(read.vertex(4))->vectorAxis(), AcGeVector2d(0.6, 0.8));
    const auto* pole = static_cast<const VdDbLight*>(read.vertex(6));
    EXPECT_EQ(pole->typeLight(), 7);
    EXPECT_EQ(pole->angleRotation(), 1.25);
    EXPECT_EQ(pole->hangerHeight(), 8.5);
    // The flag is filed: a pole that does not break the line stays so.
    EXPECT_EQ(pole->isIntersected(), 0);
    EXPECT_EQ(static_cast<const VdDbHydroLock*>(read.vertex(13))->typeRing(), CString(L"КЦ-15"));
    // The number is filed whole (a Boolean item would have kept 1).
    EXPECT_EQ(static_cast<const VdDbCompensatorVertex*>(read.vertex(17))->compensatorNumber(), 44);
    EXPECT_EQ(static_cast<const VdDbFixedStay*>(read.vertex(18))->drawDiam(), 3.5);
    EXPECT_EQ(static_cast<const VdDbSlideStay*>(read.vertex(19))->getSStaySize(), 5.5);
    ASSERT_EQ(read.segmentInfo(2)->numberCases(), 2);
    EXPECT_EQ(read.findCase(71)->startDist(), 7.0);
    EXPECT_EQ(read.findCase(71)->pipeWidth(), 0.3);
    EXPECT_EQ(read.segmentInfo(5)->isInChannel(), 1);
    EXPECT_EQ(read.segmentInfo(5)->getChannel()->thickness(), 0.12);
    EXPECT_EQ(filed(read), bytes);
}

// The hydro lock's version stands ahead of the well's record; chamber and hydrant records are
// the well's exactly.
TEST_F(VdDbStructureKindsTest, WellKindsFileTheWellsRecord)
{
    auto* lock = static_cast<VdDbHydroLock*>(middleOf(VdDbVertex::kHydroLock));
    lock->setTypeRing(L"КЦ-10");
    DwgMemoryFiler wellPart;
    lock->VdDbShaft::dwgOutFields(&wellPart);
    const Bytes lockBytes = filed(*lock);
    EXPECT_EQ(lockBytes, concat(stream({}, [](AcDbDwgFiler& f) { f.writeInt16(1); }), wellPart.bytes()));
    for (VdDbVertex::TypeVertex kind : {VdDbVertex::kChamber, VdDbVertex::kFireHydrant})
    {
        auto* well = static_cast<VdDbShaft*>(m_net->changeTypeVertex(1, kind));
        ASSERT_NE(well, nullptr);
        well->setVectorAxis(AcGeVector2d(0.0, 1.0));
        DwgMemoryFiler own;
        well->VdDbShaft::dwgOutFields(&own);
        EXPECT_EQ(filed(*well), own.bytes()) << kind;
    }

    // A newer hydro lock is refused and changes nothing.
    lock = static_cast<VdDbHydroLock*>(m_net->changeTypeVertex(1, VdDbVertex::kHydroLock));
    lock->setTypeRing(L"before");
    const Bytes before = filed(*lock);
    // The first item: its type tag, then the version's low byte.
    Bytes newer = lockBytes;
    newer[1] = 2;
    EXPECT_EQ(readInto(*lock, newer), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(*lock), before);
}

// A hydrant whose axis is zero writes the axis its neighbours give, and keeps its own zero
// axis: writing changes nothing of the hydrant.
TEST_F(VdDbStructureKindsTest, AHydrantWithAZeroAxisWritesTheAxisOfItsNeighbours)
{
    struct AxisCase
    {
        int vertices;
        int at;
        AcGeVector2d written;
    };
    const double r = std::sqrt(2.0);
    for (const AxisCase& c : {AxisCase{2, 0, AcGeVector2d(0.6, 0.8)}, AxisCase{2, 1, AcGeVector2d(0.6, 0.8)},
                              AxisCase{1, 0, AcGeVector2d(r, -r)}})
    {
        VdDbNet net;
        for (int i = 0; i < c.vertices; ++i)
            net.addVertexAt(i, AcGePoint2d(6.0 * i, 8.0 * i),
                            i == c.at ? VdDbVertex::kFireHydrant : VdDbVertex::kVertex, 800 + i);
        auto* hydrant = static_cast<VdDbFireHydrant*>(net.vertex(c.at));
        ASSERT_EQ(hydrant->vectorAxis(), AcGeVector2d(0.0, 0.0));
        const Bytes bytes = filed(*hydrant);
        EXPECT_EQ(hydrant->vectorAxis(), AcGeVector2d(0.0, 0.0));
        std::unique_ptr<VdDbVertex> read(net.createVertex(VdDbVertex::kFireHydrant, 0));
        ASSERT_EQ(readInto(*read, bytes), Acad::eOk);
        const AcGeVector2d axis = static_cast<VdDbFireHydrant*>(read.get())->vectorAxis();
        EXPECT_NEAR(axis.x, c.written.x, 1e-12) << c.vertices << " " << c.at;
        EXPECT_NEAR(axis.y, c.written.y, 1e-12) << c.vertices << " " << c.at;
    }
}

// Older stay, compensator vertex and pole records read with the defaults of what they lack.
TEST_F(VdDbStructureKindsTest, OlderRecordsReadWithTheirDefaults)
{
    VdDbVertex* plain = middleOf(VdDbVertex::kVertex);
    const Bytes vertexRecord = filed(*plain);

    // Fixed and sliding stays of version 1: no drawn diameter (it stays 2.0).
    for (VdDbVertex::TypeVertex kind : {VdDbVertex::kFixedStay, VdDbVertex::kSlideStay})
    {
        std::unique_ptr<VdDbVertex> stay(m_net->createVertex(kind, 0));
        const Bytes v1 = stream(vertexRecord,
                                [](AcDbDwgFiler& f)
                                {
                                    f.writeInt16(1);
                                    f.writeInt16(1);
                                    f.writeDouble(7.0);
                                    f.writeDouble(2.5);
                                    f.writeDouble(3.0);
                                });
        ASSERT_EQ(readInto(*stay, v1), Acad::eOk) << kind;
        if (kind == VdDbVertex::kFixedStay)
        {
            auto* fixed = static_cast<VdDbFixedStay*>(stay.get());
            EXPECT_EQ(fixed->getTypeDrawing(), 1);
            EXPECT_EQ(fixed->getFStayLength(), 7.0);
            EXPECT_EQ(fixed->getFStayAccros(), 2.5);
            EXPECT_EQ(fixed->getFStaySize(), 3.0);
            EXPECT_EQ(fixed->drawDiam(), 2.0);
            EXPECT_EQ(fixed->versionVdDbFixedStay(), 1);
        }
        else
        {
            auto* slide = static_cast<VdDbSlideStay*>(stay.get());
            EXPECT_EQ(slide->getTypeDrawing(), 1);
            EXPECT_EQ(slide->getSStayLength(), 7.0);
            EXPECT_EQ(slide->drawDiam(), 2.0);
            EXPECT_EQ(slide->versionVdDbSlideStay(), 1);
        }
        // A newer version is refused and the stay stays as it was.
        const Bytes before = filed(*stay);
        const Bytes v3 = stream(vertexRecord, [](AcDbDwgFiler& f) { f.writeInt16(3); });
        EXPECT_EQ(readInto(*stay, v3), Acad::eMakeMeProxy) << kind;
        EXPECT_EQ(filed(*stay), before) << kind;
    }

    // Compensator vertices: version 1 has no number (-1 stays); version 2 kept it as a
    // Boolean item.
    struct NumberCase
    {
        short version;
        int written; // -2: nothing after the version
        int read;
        Acad::ErrorStatus status;
    };
    for (const NumberCase& c :
         {NumberCase{1, -2, -1, Acad::eOk}, NumberCase{2, 1, 1, Acad::eOk}, NumberCase{2, 0, 0, Acad::eOk},
          NumberCase{3, 57, 57, Acad::eOk}, NumberCase{4, 57, -1, Acad::eMakeMeProxy}})
    {
        std::unique_ptr<VdDbVertex> vertex(m_net->createVertex(VdDbVertex::kCompensatorVertex, 0));
        const Bytes bytes = stream(vertexRecord,
                                   [&c](AcDbDwgFiler& f)
                                   {
                                       f.writeInt16(c.version);
                                       if (c.version == 2)
                                           f.writeBoolean(c.written != 0);
                                       else if (c.written != -2)
                                           f.writeInt32(c.written);
                                   });
        EXPECT_EQ(readInto(*vertex, bytes), c.status) << c.version;
        EXPECT_EQ(static_cast<VdDbCompensatorVertex*>(vertex.get())->compensatorNumber(), c.read)
            << c.version;
    }

    // Poles of versions 1 and 2 file no intersected flag: a pole read from them breaks the line.
    std::unique_ptr<VdDbVertex> connector(m_net->createVertex(VdDbVertex::kConnector, 0));
    const Bytes connectorRecord = filed(*connector);
    for (short version : {1, 2})
    {
        std::unique_ptr<VdDbVertex> vertex(m_net->createVertex(VdDbVertex::kLight, 0));
        auto* pole = static_cast<VdDbLight*>(vertex.get());
        pole->setIntersected(0);
        const Bytes bytes = concat(stream({},
                                          [version](AcDbDwgFiler& f)
                                          {
                                              f.writeInt16(version);
                                              f.writeInt32(2);
                                              f.writeDouble(0.5);
                                              f.writeDouble(3.0);
                                              f.writeDouble(6.0);
                                              f.writeDouble(1.75);
                                              f.writeDouble(2.5); // the scale kept
                                          }),
                                   connectorRecord);
        ASSERT_EQ(readInto(*pole, bytes), Acad::eOk) << version;
        EXPECT_EQ(pole->typeLight(), 2);
        EXPECT_EQ(pole->angleRotation(), 0.5);
        EXPECT_EQ(pole->scale(), 2.5);
        EXPECT_EQ(pole->hangerHeight(), 6.0);
        EXPECT_EQ(pole->bracketSize(), 1.75);
        EXPECT_EQ(pole->isIntersected(), 1);
        EXPECT_EQ(pole->versionVdDbLight(), version);
    }
    // A pole of a newer version is refused whole.
    std::unique_ptr<VdDbVertex> vertex(m_net->createVertex(VdDbVertex::kLight, 0));
    auto* pole = static_cast<VdDbLight*>(vertex.get());
    pole->setTypeLight(6);
    const Bytes before = filed(*pole);
    Bytes newer = before;
    newer[1] = 4;
    EXPECT_EQ(readInto(*pole, newer), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(*pole), before);
}

// A compensator files its version after the vertex record, always; a gas fitting and a
// turning vertex file the vertex record only.
TEST_F(VdDbStructureKindsTest, PlainKindsFileTheVertexRecord)
{
    VdDbVertex* plain = middleOf(VdDbVertex::kVertex);
    const Bytes vertexRecord = filed(*plain);
    for (VdDbVertex::TypeVertex kind : {VdDbVertex::kCornerVertex, VdDbVertex::kGasTransition,
                                        VdDbVertex::kGasRegulator, VdDbVertex::kGasBibb})
    {
        VdDbVertex* made = m_net->changeTypeVertex(1, kind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(filed(*made), vertexRecord) << kind;
        m_net->changeTypeVertex(1, VdDbVertex::kVertex);
    }
    VdDbVertex* compensator = m_net->changeTypeVertex(1, VdDbVertex::kCompensator);
    EXPECT_EQ(filed(*compensator), stream(vertexRecord, [](AcDbDwgFiler& f) { f.writeInt16(1); }));
    EXPECT_EQ(readInto(*compensator, stream(vertexRecord, [](AcDbDwgFiler& f) { f.writeInt16(2); })),
              Acad::eMakeMeProxy);
}
} // namespace
} // namespace vdDbStructureKindsTest
