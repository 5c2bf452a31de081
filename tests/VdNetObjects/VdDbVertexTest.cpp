// The vertex object of a utility line: the number format tokens (replaced as plain text), the
// inscription text, top and bottom from the pipes around it, the copy's own node scheme, the
// inscription grip, and the crossings of a pipe piece with its graphics.

#include "NetModuleTest.h"
#include "NetRecordStreams.h"
#include "VdDbConnector.h"
#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "vdobFunctions.h"

#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vdDbVertexTest
{
namespace
{
class VdDbVertexTest : public netModuleTest::NetModuleTest
{
};

struct Point
{
    double x;
    double y;
    VdDbVertex::TypeVertex kind = VdDbVertex::kShaft;
};

// A line through the points showing vertex numbers, every vertex of the kind given (wells by
// default, number kind 0), numbered 1, 2, 3, ...
std::unique_ptr<VdDbNet> makeLine(const std::vector<Point>& points)
{
    static int nextId = 510000;
    auto net = std::make_unique<VdDbNet>();
    net->setNumberShaftVisible(1);
    for (size_t i = 0; i < points.size(); ++i)
    {
        VdDbVertex* vertex =
            net->addVertexAt(static_cast<int>(i), AcGePoint2d(points[i].x, points[i].y), points[i].kind, ++nextId);
        EXPECT_NE(vertex, nullptr);
        if (vertex != nullptr)
            vertex->setVertexNumber(static_cast<int>(i) + 1);
    }
    return net;
}

void setFormat(VdDbNet& net, int numberKind, const wchar_t* format)
{
    VdDbNet::PrefixMap map;
    net.getPrefixMap(map);
    map.SetAt(numberKind, CString(format));
    net.setPrefixMap(map);
}

using netRecordStreams::text;

// ---- Number format ----

TEST_F(VdDbVertexTest, FormatTokensAreReplacedAsText)
{
    struct Case
    {
        const wchar_t* format; // null: no entry in the prefix map
        int vertex;
        const wchar_t* formatted;
        const wchar_t* inscription;
    };
    // A line east, then north (left turn of 90 degrees), then east again (right turn: 270).
    const std::vector<Point> route = {{0, 0}, {50, 0}, {50, 12}, {80, 12}};
    const Case cases[] = {
        {nullptr, 1, L"2", L"2"},                                  // bare number
        {L"", 1, L"2", L"2"},                                      // empty entry: bare number
        {L"-", 1, L"", L""},                                       // empty forms
        {L"<ПУСТО>", 1, L"", L""},
        {L"К {ПУСТО}", 1, L"", L""},
        {L"К{Вершина.Номер.}", 2, L"К3", L"К3"},
        {L"К<ВЕРШИНА.НОМЕР>", 2, L"К%d", L"К"},                    // "%d" is removed for display
        {L"{Поворот.Угол.}", 1, L"90@", L"90@"},
        {L"{Поворот.Угол.}", 2, L"270@", L"270@"},
        {L"{Поворот.Угол.}", 0, L"", L""},                         // first and last vertex
        {L"{Поворот.Угол.}", 3, L"", L""},
        {L"{Расстояние от начала.}/{Расстояние от предыдущей вершины.}", 2, L"62.00/12.00", L"62.00/12.00"},
        {L"{Расстояние от начала.}|{Расстояние от предыдущей вершины.}", 0, L"0.00|", L"0.00|"},
        {L"{Сеть.Имя.}-{Сеть.Тип.}", 0, L"К1-Канализация", L"К1-Канализация"},
        {L"ПК {Пикет.}", 2, L"ПК 0+62", L"ПК 0+62"},                // stations of 100 from 0
        // Never a printf format: conversions stay as typed.
        {L"%s%n%08.3f {Вершина.Номер.}", 0, L"%s%n%08.3f 1", L"%s%n%08.3f 1"},
    };
    for (const Case& c : cases)
    {
        auto net = makeLine(route);
        net->setUniqueName(L"К1");
        net->setTypeNet(L"Канализация");
        if (c.format != nullptr)
            setFormat(*net, VdDbVertex::kNumberShaft, c.format);
        const VdDbVertex* vertex = net->vertex(c.vertex);
        ASSERT_NE(vertex, nullptr);
        const std::wstring label = c.format != nullptr ? c.format : L"(none)";
        EXPECT_EQ(text(vertex->vertexNumberFormatString()), c.formatted) << label;
        EXPECT_EQ(text(vertex->textInscription()), c.inscription) << label;
    }
}

TEST_F(VdDbVertexTest, DistancesOfSurveySizeRoundAsTyped)
{
    // Seven-digit distances keep their digits; halves round away from zero.
    auto net = makeLine({{0, 0}, {1234567.125, 0}, {1234567.125, 100.005}});
    setFormat(*net, VdDbVertex::kNumberShaft, L"{Расстояние от начала.}|{Расстояние от предыдущей вершины.}");
    EXPECT_EQ(text(net->vertex(1)->vertexNumberFormatString()), L"1234567.13|1234567.13");
    EXPECT_EQ(text(net->vertex(2)->vertexNumberFormatString()), L"1234667.13|100.01");
}

TEST_F(VdDbVertexTest, TurningAnglesAreMeasuredFromTheIncomingDirection)
{
    struct Case
    {
        double outX;
        double outY;
        const wchar_t* expected;
    };
    // In along +X; out at 20 degrees left, 30 degrees right, straight on.
    const Case cases[] = {{0.9396926207859084, 0.3420201433256687, L"20@"},
                          {0.8660254037844387, -0.5, L"330@"},
                          {1.0, 0.0, L"0@"}};
    for (const Case& c : cases)
    {
        auto net = makeLine({{0, 0}, {10, 0}, {10 + 10 * c.outX, 10 * c.outY}});
        setFormat(*net, VdDbVertex::kNumberShaft, L"{Поворот.Угол.}");
        EXPECT_EQ(text(net->vertex(1)->vertexNumberFormatString()), c.expected);
    }
}

TEST_F(VdDbVertexTest, JoinedLinesCountAtConnectorKindsOnly)
{
    auto net = makeLine({{0, 0}, {10, 0, VdDbVertex::kConnector}, {20, 0, VdDbVertex::kVertex}});
    setFormat(*net, VdDbVertex::kNumberShaft, L"[{Вершина.Подключения.}]");
    auto* well = static_cast<VdDbShaft*>(net->vertex(0));
    EXPECT_EQ(text(well->vertexNumberFormatString()), L"[]");
    EXPECT_EQ(well->addJoinedNet(L"В1", 7), 1);
    EXPECT_EQ(well->addJoinedNet(L"В2", 8), 1);
    EXPECT_EQ(text(well->vertexNumberFormatString()), L"[2]");
    // The plain vertex answers no connections (its number kind has no entry: the format of
    // the test is for wells, so make one for the plain kind).
    setFormat(*net, VdDbVertex::kNumberNone, L"[{Вершина.Подключения.}]");
    EXPECT_EQ(text(net->vertex(2)->vertexNumberFormatString()), L"[]");
}

TEST_F(VdDbVertexTest, InscriptionIsEmptyWhereNothingIsShown)
{
    auto net = makeLine({{0, 0}, {10, 0, VdDbVertex::kVertex}, {20, 0}});
    VdDbVertex* well = net->vertex(0);
    EXPECT_EQ(text(well->textInscription()), L"1");
    // A plain vertex has no number kind: never an inscription, never a grip.
    EXPECT_TRUE(net->vertex(1)->textInscription().IsEmpty());
    AcGePoint3dArray grips;
    EXPECT_EQ(net->vertex(1)->getGripPoints(grips), 1);
    EXPECT_TRUE(grips.isEmpty());

    well->setVertexNumberString(L"КК-5");
    EXPECT_EQ(text(well->textInscription()), L"КК-5");
    well->setDrawVertexNumber(0);
    EXPECT_TRUE(well->textInscription().IsEmpty());
    well->setDrawVertexNumber(1);
    net->setNumberShaftVisible(0);
    EXPECT_TRUE(well->textInscription().IsEmpty());
    net->setNumberShaftVisible(1);
    well->setVirtualMode(1);
    EXPECT_TRUE(well->textInscription().IsEmpty());
    well->setVirtualMode(0);
    well->calculateVertexString();
    EXPECT_EQ(text(well->calculatedVertexString()), L"КК-5");
}

// ---- Elevations ----

TEST_F(VdDbVertexTest, TopAndBottomComeFromThePipesAroundTheVertex)
{
    auto net = makeLine({{0, 0, VdDbVertex::kVertex}, {10, 0, VdDbVertex::kVertex}, {20, 0, VdDbVertex::kVertex}});
    net->segmentInfo(0)->setZInStartOfSegment(101.0);
    net->segmentInfo(0)->setZInEndOfSegment(100.0);
    net->segmentInfo(1)->setZInStartOfSegment(99.5);
    net->segmentInfo(1)->setZInEndOfSegment(99.0);
    EXPECT_DOUBLE_EQ(net->vertex(1)->zTop(), 100.0);
    EXPECT_DOUBLE_EQ(net->vertex(1)->zBottom(), 99.5);
    EXPECT_DOUBLE_EQ(net->vertex(0)->zTop(), 101.0);
    EXPECT_DOUBLE_EQ(net->vertex(0)->zBottom(), 101.0);
    EXPECT_DOUBLE_EQ(net->vertex(2)->zTop(), 99.0);
    EXPECT_DOUBLE_EQ(net->vertex(2)->zBottom(), 99.0);

    // A vertex that is not in its net answers the "not found" values.
    VdDbVertex stray(net.get());
    stray.setId(-12345);
    EXPECT_DOUBLE_EQ(stray.zTop(), 0.0);
    EXPECT_DOUBLE_EQ(stray.zBottom(), 0.0);
    EXPECT_EQ(stray.coordinate3d(), AcGePoint3d(0, 0, 0));
    double z = 5.0;
    EXPECT_EQ(stray.getZInVertex(z), 0);
    EXPECT_EQ(stray.setZInVertex(3.0), 0);
    double in = 0.0;
    double out = 0.0;
    EXPECT_EQ(stray.getDiameters(in, out), 0);
}

TEST_F(VdDbVertexTest, DiametersOfTheMissingSideRepeatTheOther)
{
    auto net = makeLine({{0, 0}, {10, 0}, {20, 0}});
    net->segmentInfo(0)->setPipeDiam(0.3);
    net->segmentInfo(1)->setPipeDiam(0.5);
    const struct
    {
        int vertex;
        double in;
        double out;
    } cases[] = {{0, 0.3, 0.3}, {1, 0.3, 0.5}, {2, 0.5, 0.5}};
    for (const auto& c : cases)
    {
        double in = 0.0;
        double out = 0.0;
        EXPECT_EQ(net->vertex(c.vertex)->getDiameters(in, out), 1);
        EXPECT_DOUBLE_EQ(in, c.in) << c.vertex;
        EXPECT_DOUBLE_EQ(out, c.out) << c.vertex;
    }
}

// ---- Copies ----

TEST_F(VdDbVertexTest, ACopyOwnsItsOwnNodeScheme)
{
    auto net = makeLine({{0, 0}, {10, 0}});
    VdDbVertex* source = net->vertex(0);
    source->nodeScheme()->setScheme(L"Узел 1");
    source->nodeScheme()->setOffset(1.0, 2.0);
    {
        VdDbVertex copy(*source);
        ASSERT_NE(copy.nodeScheme(), source->nodeScheme());
        EXPECT_EQ(copy.nodeScheme()->ownerNode(), &copy);
        EXPECT_EQ(text(copy.nodeScheme()->scheme()), L"Узел 1");
        EXPECT_EQ(copy.nodeScheme()->offsetVector(), AcGeVector2d(1.0, 2.0));
        copy.nodeScheme()->setScheme(L"Другой");
    } // the copy deletes its own scheme, not the source's
    EXPECT_EQ(text(source->nodeScheme()->scheme()), L"Узел 1");

    VdDbVertex assigned(net.get());
    VdDbNodeScheme* own = assigned.nodeScheme();
    assigned = *source;
    EXPECT_EQ(assigned.nodeScheme(), own);
    EXPECT_EQ(own->ownerNode(), &assigned);
    EXPECT_EQ(text(own->scheme()), L"Узел 1");
}

TEST_F(VdDbVertexTest, CopyFromTakesTheCommonFieldsAndMovesTheVertex)
{
    auto net = makeLine({{0, 0}, {10, 5, VdDbVertex::kVertex}, {20, 0}});
    VdDbVertex* well = net->vertex(0);
    well->setZRedTop(12.5);
    well->setZBlackTop(11.0);
    well->setVectorInscription(AcGeVector3d(1, 2, 0));
    well->setActionRadius(3.0);
    well->setColorIndex(3);
    well->setInscriptionColorIndex(4);
    well->setVertexNumberString(L"A");
    const int wellId = well->id();
    VdDbVertex* plain = net->vertex(1);
    const int plainId = plain->id();
    EXPECT_EQ(plain->copyFrom(well), 1);
    EXPECT_EQ(plain->id(), plainId);
    EXPECT_NE(plain->id(), wellId);
    EXPECT_DOUBLE_EQ(plain->zRedTop(), 12.5);
    EXPECT_DOUBLE_EQ(plain->zBlackTop(), 11.0);
    EXPECT_EQ(plain->vectorInscription(), AcGeVector3d(1, 2, 0));
    EXPECT_DOUBLE_EQ(plain->actionRadius(), 3.0);
    EXPECT_EQ(plain->getColorIndex(), 3);
    EXPECT_EQ(plain->getInscriptionColorIndex(), 4);
    EXPECT_EQ(text(plain->textVertexNumberString()), L"A");
    EXPECT_EQ(plain->coordinate2d(), AcGePoint2d(0, 0));
}

// ---- Inscription point and grip ----

TEST_F(VdDbVertexTest, InscriptionGripMovesByOffsetOverTheOutputScale)
{
    vdobSetOutputScale(500.0, &m_db);
    auto net = makeLine({{0, 0}, {10, 0}});
    net->segmentInfo(0)->setZInStartOfSegment(7.0);
    VdDbVertex* well = net->vertex(0);
    well->setVectorInscription(AcGeVector3d(2, 1, 0));
    // Base (0, 0) plus 500 times the paper vector; a line in its 2-D mode keeps z 0.
    ASSERT_NE(net->is2dMode(), 0);
    EXPECT_EQ(well->pointInscription(), AcGePoint3d(1000, 500, 0));
    well->nodeScheme()->setScheme(L"У");
    well->nodeScheme()->setOffset(3, 4);
    net->setViewNodeScheme(0);
    EXPECT_EQ(well->pointInscription(), AcGePoint3d(1000, 500, 0)); // schemes hidden
    net->setViewNodeScheme(1);
    EXPECT_EQ(well->pointInscription(), AcGePoint3d(1003, 504, 0));

    AcGePoint3dArray points;
    AcArray<VdOb::GripType> types;
    AcGeVector2dArray directions;
    AcDbIntArray kinds;
    AcDbIntArray ids;
    // The well's diameter grip comes first, then the inscription grip.
    static_cast<VdDbShaft*>(well)->VdDbVertex::getGripPoints(points, &types, &directions, &kinds, &ids);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], well->pointInscription());
    EXPECT_EQ(types[0], VdOb::kGripDiamond);
    EXPECT_EQ(directions[0], AcGeVector2d::kXAxis);
    EXPECT_EQ(kinds[0], 0);
    EXPECT_EQ(ids[0], 0);

    AcDbIntArray indices;
    indices.append(1);
    well->moveGripPoint(indices, AcGeVector3d(250, -500, 0));
    EXPECT_EQ(well->vectorInscription(), AcGeVector3d(2.5, 0, 0));
    vdobSetOutputScale(1.0, &m_db);
}

TEST_F(VdDbVertexTest, SetPointInscriptionIsTheInverseOfPointInscription)
{
    vdobSetOutputScale(250.0, &m_db);
    auto net = makeLine({{0, 0}, {10, 0}});
    VdDbVertex* well = net->vertex(1);
    well->nodeScheme()->setScheme(L"У");
    well->nodeScheme()->setOffset(3, 4);
    net->setViewNodeScheme(1);
    well->setPointInscription(AcGePoint3d(513, 254, 0));
    EXPECT_TRUE(well->vectorInscription().isEqualTo(AcGeVector3d(2, 1, 0)));
    EXPECT_TRUE(well->pointInscription().isEqualTo(AcGePoint3d(513, 254, 0)));
    vdobSetOutputScale(1.0, &m_db);
}

TEST_F(VdDbVertexTest, ExplodeHandsOutTheRecordedPlanOr3dGraphics)
{
    auto net = makeLine({{0, 0}, {10, 0}});
    net->setNumberShaftVisible(0);
    AcArray<void*> plan;
    EXPECT_EQ(net->vertex(1)->explode(plan, 1), Acad::eOk);
    ASSERT_EQ(plan.length(), 1); // the well's ring
    EXPECT_NE(AcDbPolyline::cast(static_cast<AcDbEntity*>(plan[0])), nullptr);
    AcArray<void*> solid;
    EXPECT_EQ(net->vertex(1)->explode(solid, 0), Acad::eOk);
    ASSERT_EQ(solid.length(), 1); // the cylinder
    EXPECT_NE(AcDbCircle::cast(static_cast<AcDbEntity*>(solid[0])), nullptr);
    for (AcArray<void*>* list : {&plan, &solid})
        for (int i = 0; i < list->length(); ++i)
            delete static_cast<AcDbEntity*>((*list)[i]);
}

// ---- Crossings with pipe pieces ----

TEST_F(VdDbVertexTest, PipePieceCrossingAWellGivesEntryAndExitInOrder)
{
    auto net = makeLine({{0, 0}, {10, 0}, {20, 0}});
    net->setNumberShaftVisible(0);
    VdDbVertex* well = net->vertex(1); // drawing diameter 1 at output scale 1: radius 0.5
    AcGePoint2dArray points;
    points.append(AcGePoint2d(-99, -99));
    EXPECT_EQ(well->getIntersectPoint(AcGePoint2d(0, 0), AcGePoint2d(20, 0), 0.0, points), 1);
    ASSERT_EQ(points.length(), 3);
    EXPECT_NEAR(points[1].x, 9.5, 1e-9);
    EXPECT_NEAR(points[1].y, 0.0, 1e-9);
    EXPECT_NEAR(points[2].x, 10.5, 1e-9);
    // Reversed, the entry is the nearer point again.
    AcGePoint2dArray back;
    EXPECT_EQ(well->getIntersectPoint(AcGePoint2d(20, 0), AcGePoint2d(0, 0), 0.0, back), 1);
    ASSERT_EQ(back.length(), 2);
    EXPECT_NEAR(back[0].x, 10.5, 1e-9);
    EXPECT_NEAR(back[1].x, 9.5, 1e-9);
    // A tangent touch is one point; a miss leaves the list as it was.
    AcGePoint2dArray touch;
    EXPECT_EQ(well->getIntersectPoint(AcGePoint2d(0, 0.5), AcGePoint2d(20, 0.5), 0.0, touch), 1);
    EXPECT_EQ(touch.length(), 1);
    AcGePoint2dArray miss;
    miss.append(AcGePoint2d(1, 1));
    EXPECT_EQ(well->getIntersectPoint(AcGePoint2d(0, 3), AcGePoint2d(20, 3), 0.0, miss), 0);
    ASSERT_EQ(miss.length(), 1);
    EXPECT_EQ(miss[0], AcGePoint2d(1, 1));
    // A virtual well is crossed as drawn, and stays virtual.
    well->setVirtualMode(1);
    AcGePoint2dArray hidden;
    EXPECT_EQ(well->getIntersectPoint(AcGePoint2d(0, 0), AcGePoint2d(20, 0), 0.0, hidden), 1);
    EXPECT_EQ(well->isVirtualMode(), 1);
}

TEST_F(VdDbVertexTest, InscriptionCutsThePipeAlongItsBoundingBox)
{
    auto net = makeLine({{0, 0, VdDbVertex::kConnector}, {10, 0}});
    VdDbVertex* connector = net->vertex(0);
    connector->setTypeVertexNumber(VdDbVertex::kNumberShaft);
    // The inscription "1" centred 2 units right of the vertex: a pipe through it is cut at the
    // text's box, on both sides of its centre.
    AcGePoint2dArray points;
    EXPECT_EQ(connector->getIntersectPoint(AcGePoint2d(0, 0), AcGePoint2d(10, 0), 0.0, points), 1);
    ASSERT_EQ(points.length(), 2);
    EXPECT_LT(points[0].x, 2.0);
    EXPECT_GT(points[1].x, 2.0);
    EXPECT_NEAR(points[0].x + points[1].x, 4.0, 0.2);
}
} // namespace
} // namespace vdDbVertexTest
