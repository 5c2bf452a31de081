// The utility line's stationing against hand values: stations and distances both ways on the
// line (0,0), (30,40), (30,100) from station 1000 by 100, the whole-interval distances, the
// station texts, the marks (tick and "ПК" text), the vertex labels as extension lines (ends,
// joins, turns with their side and angle) and their drawing into the line's graphics.

#include "NetModuleTest.h"
#include "NetRecordStreams.h"
#include "VdDbConnector.h"
#include "VdDbExtensionLine.h"
#include "VdDbNet.h"
#include "VdDbVertex.h"

#include "vdobFunctions.h"
#include "vdutDatabase.h"

#include "db/AcDbHostApplicationServices.h"

#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vdDbNetStationsTest
{
namespace
{
using vdhost::GiPrimitive;

constexpr double kTol = 1e-9;

class VdDbNetStationsTest : public netModuleTest::NetModuleTest
{
protected:
    void TearDown() override
    {
        VdDbNet::setUCSRotation(0, 0.0, AcGeVector3d::kZAxis);
        NetModuleTest::TearDown();
    }
};

struct Point
{
    double x;
    double y;
    VdDbVertex::TypeVertex kind = VdDbVertex::kVertex;
};

std::unique_ptr<VdDbNet> makeLine(const std::vector<Point>& points, double start = 1000.0, int order = 0)
{
    static int nextId = 830000;
    auto net = std::make_unique<VdDbNet>();
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NE(net->addVertexAt(static_cast<int>(i), AcGePoint2d(points[i].x, points[i].y), points[i].kind,
                                   ++nextId),
                  nullptr);
    net->setStartStation(start);
    net->setStationOrder(order);
    return net;
}

std::unique_ptr<VdDbNet> handLine(int order = VdDbNet::kStationIncrease)
{
    return makeLine({{0, 0}, {30, 40}, {30, 100}}, 1000.0, order);
}

std::vector<double> stationDists(const VdDbNet& net)
{
    AcGeDoubleArray dists;
    EXPECT_EQ(net.getStationDist(dists), 1);
    return std::vector<double>(dists.begin(), dists.end());
}

// Stations and distances both ways, the whole-interval distances and the refusals outside.
TEST_F(VdDbNetStationsTest, StationsAndDistancesFollowTheOrder)
{
    const auto up = handLine();
    EXPECT_DOUBLE_EQ(up->stationEquationAtDist(80.0), 1080.0);
    EXPECT_EQ(up->stationToString(up->stationEquationAtDist(80.0)), CString(L"10+80"));
    double dist = -7.0;
    ASSERT_EQ(up->getDistAtStation(1080.0, dist), 1);
    EXPECT_DOUBLE_EQ(dist, 80.0);
    EXPECT_EQ(stationDists(*up), (std::vector<double>{0.0, 100.0}));

    const auto down = handLine(VdDbNet::kStationDecrease);
    EXPECT_DOUBLE_EQ(down->stationEquationAtDist(80.0), 1030.0);
    EXPECT_DOUBLE_EQ(down->stationEquationAtDist(0.0), 1110.0);
    ASSERT_EQ(down->getDistAtStation(1100.0, dist), 1);
    EXPECT_DOUBLE_EQ(dist, 10.0);
    EXPECT_EQ(stationDists(*down), (std::vector<double>{110.0, 10.0}));

    // Outside the line: -1, 0 and the out-value untouched.
    for (const double outside : {-0.5, 110.5})
        EXPECT_EQ(up->stationEquationAtDist(outside), -1.0) << outside;
    for (const double outside : {999.0, 1110.5})
    {
        dist = -7.0;
        EXPECT_EQ(up->getDistAtStation(outside, dist), 0) << outside;
        EXPECT_EQ(dist, -7.0);
    }

    // From 0 on a line 250 long.
    const auto straight = makeLine({{0, 0}, {250, 0}}, 0.0);
    EXPECT_EQ(stationDists(*straight), (std::vector<double>{0.0, 100.0, 200.0}));
    straight->setStationOrder(VdDbNet::kStationDecrease);
    EXPECT_EQ(stationDists(*straight), (std::vector<double>{250.0, 150.0, 50.0}));
    // The interval of 50 gives twice as many.
    straight->setStationInterval(50.0);
    EXPECT_EQ(stationDists(*straight).size(), 6u);

    const struct
    {
        const wchar_t* text;
        const wchar_t* corrected;
    } texts[] = {{L"12+34", L"ПК12+34"}, {L"5м+3м", L"ПК5+3м"}, {L"", L"ПК"}};
    for (const auto& t : texts)
        EXPECT_EQ(up->correctStationString(t.text), CString(t.corrected)) << t.corrected;
}

// Marks: a tick across the line 2 long with width 0.2 and the text "ПК<n>" two units aside,
// in the line's text style, the given colour, layer and height; none on a well.
TEST_F(VdDbNetStationsTest, MarksStandAcrossTheLineButNotOnWells)
{
    const auto net = handLine();
    AcArray<void*> marks;
    ASSERT_EQ(net->getStation(L"ignored", L"1", L"0", 2.0, marks), 1);
    ASSERT_EQ(marks.length(), 4);
    AcDbObjectId standard;
    ASSERT_EQ(vddbGetTextStyleIdFromString(L"Standard", standard), Acad::eOk);
    const struct
    {
        double px, py; // the station's point
        double nx, ny; // the unit across the line (left of travel)
        const wchar_t* text;
    } expected[] = {{0, 0, -0.8, 0.6, L"ПК10"}, {30, 90, -1, 0, L"ПК11"}};
    for (int k = 0; k < 2; ++k)
    {
        std::unique_ptr<AcDbPolyline> tick(AcDbPolyline::cast(static_cast<AcRxObject*>(marks[2 * k])));
        std::unique_ptr<AcDbText> text(AcDbText::cast(static_cast<AcRxObject*>(marks[2 * k + 1])));
        ASSERT_NE(tick, nullptr);
        ASSERT_NE(text, nullptr);
        const auto& e = expected[k];
        AcGePoint2d a;
        AcGePoint2d b;
        tick->getPointAt(0, a);
        tick->getPointAt(1, b);
        EXPECT_NEAR(a.x, e.px + e.nx, kTol);
        EXPECT_NEAR(a.y, e.py + e.ny, kTol);
        EXPECT_NEAR(b.x, e.px - e.nx, kTol);
        EXPECT_NEAR(b.y, e.py - e.ny, kTol);
        double width = 0.0;
        tick->getConstantWidth(width);
        EXPECT_DOUBLE_EQ(width, 0.2);
        EXPECT_EQ(std::wstring(text->textStringConst()), e.text);
        EXPECT_NEAR(text->position().x, e.px + 2 * e.nx, kTol);
        EXPECT_NEAR(text->position().y, e.py + 2 * e.ny, kTol);
        EXPECT_DOUBLE_EQ(text->height(), 2.0);
        EXPECT_EQ(text->textStyle(), standard);
        EXPECT_EQ(text->colorIndex(), 1);
    }

    // The station 100 falls on a well: ПК0 and ПК2 only.
    const auto wells = makeLine({{0, 0}, {100, 0, VdDbVertex::kShaft}, {200, 0}}, 0.0);
    AcArray<void*> wellMarks;
    ASSERT_EQ(wells->getStation(L"", L"7", L"0", 2.0, wellMarks), 1);
    std::vector<std::wstring> names;
    for (int i = 0; i < wellMarks.length(); ++i)
    {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(wellMarks[i]));
        if (const AcDbText* text = AcDbText::cast(entity.get()))
            names.push_back(text->textStringConst());
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"ПК0", L"ПК2"}));

    // A text style that does not exist: 0, with the first tick already handed out.
    net->setTextStyle(L"VD_NO_SUCH_STYLE");
    AcArray<void*> partial;
    EXPECT_EQ(net->getStation(L"", L"1", L"0", 2.0, partial), 0);
    ASSERT_EQ(partial.length(), 1);
    delete static_cast<AcDbEntity*>(partial[0]);
}

struct Label
{
    AcGePoint3d base;
    AcGePoint3d cross;
    std::wstring first;
    std::wstring second;
};

std::vector<Label> labelsOf(const VdDbNet& net)
{
    AcArray<void*> objects;
    EXPECT_EQ(net.createStationObjects(objects), 1);
    std::vector<Label> labels;
    for (int i = 0; i < objects.length(); ++i)
    {
        std::unique_ptr<VdDbExtensionLine> line(static_cast<VdDbExtensionLine*>(objects[i]));
        EXPECT_TRUE(line->GetAutoInclination());
        EXPECT_DOUBLE_EQ(line->GetTextHeight(), 2.6);
        EXPECT_DOUBLE_EQ(line->GetSpaceHeight(), 1.0);
        labels.push_back({line->GetBasePoint(), line->GetCrossPoint(),
                          static_cast<const wchar_t*>(line->GetFirstText()),
                          static_cast<const wchar_t*>(line->GetSecondText())});
    }
    return labels;
}

// End labels carry the station unless it is 0; a straight inner vertex gets none.
TEST_F(VdDbNetStationsTest, EndsOfTheLineAreLabelledWithTheirStations)
{
    const std::vector<Label> labels = labelsOf(*handLine());
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].first, L"ПК10+0");
    EXPECT_EQ(labels[0].second, L"");
    EXPECT_EQ(labels[0].cross, AcGePoint3d(-10, -20, 0));
    EXPECT_EQ(labels[1].first, L"ПК11+10");
    EXPECT_EQ(labels[1].base, AcGePoint3d(30, 100, 0));
    EXPECT_EQ(labels[1].cross, AcGePoint3d(20, 80, 0));

    const auto down = makeLine({{0, 0}, {250, 0}}, 0.0, VdDbNet::kStationDecrease);
    const std::vector<Label> downLabels = labelsOf(*down);
    ASSERT_EQ(downLabels.size(), 1u);
    EXPECT_EQ(downLabels[0].first, L"ПК2+50");
    EXPECT_EQ(downLabels[0].base, AcGePoint3d(0, 0, 0));
}

// A connector where the line turns 35 degrees to the right: "УП35@прав." over its station,
// the leader half way into the angle between the two directions; a straight connector gets
// none; a connector where another line joins gets "ПК0+0.00" over its station.
TEST_F(VdDbNetStationsTest, TurnsAndJoinsAtConnectorsAreLabelled)
{
    const double a = 35.0 * std::numbers::pi / 180.0;
    const auto turning = makeLine(
        {{0, 0}, {100, 0, VdDbVertex::kConnector}, {100 + 100 * std::cos(a), -100 * std::sin(a)}}, 0.0);
    const std::vector<Label> labels = labelsOf(*turning);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].first, L"УП35@прав.");
    EXPECT_EQ(labels[0].second, L"ПК1+0");
    const double half = std::numbers::pi + (std::numbers::pi - a) / 2.0;
    EXPECT_NEAR(labels[0].cross.x, 100 + 22 * std::cos(half), kTol);
    EXPECT_NEAR(labels[0].cross.y, 22 * std::sin(half), kTol);
    EXPECT_EQ(labels[1].first, L"ПК2+0");
    EXPECT_EQ(turning->getStringCornerVertex(turning->vertex(1), 0), CString(L"УП35@лев."));
    EXPECT_EQ(turning->getStringCornerVertex(turning->vertex(0), 1), CString());
    EXPECT_EQ(turning->getStringCornerVertex(turning->vertex(2), 1), CString());

    const auto left = makeLine({{0, 0}, {100, 0, VdDbVertex::kConnector}, {150, 50}}, 0.0);
    EXPECT_EQ(left->getStringCornerVertex(left->vertex(1), 1), CString(L"УП45@лев."));

    const auto straight = makeLine({{0, 0}, {100, 0, VdDbVertex::kConnector}, {200, 2.9}}, 0.0);
    EXPECT_EQ(labelsOf(*straight).size(), 1u);

    const auto joined = makeLine({{0, 0}, {100, 0, VdDbVertex::kConnector}, {200, 0}}, 0.0);
    static_cast<VdDbConnector*>(joined->vertex(1))->addJoinedNet(L"Ветка", 7);
    const std::vector<Label> joinLabels = labelsOf(*joined);
    ASSERT_EQ(joinLabels.size(), 2u);
    EXPECT_EQ(joinLabels[0].first, L"ПК0+0.00");
    EXPECT_EQ(joinLabels[0].second, L"ПК1+0");
}

// A chamber ends its pipes on its outline, so the route holds more points than the line has
// vertices; the stations still run along the route's plan length, measured here by hand through
// the chamber's connection points.
TEST_F(VdDbNetStationsTest, ALineWithAChamberIsStationedAlongItsRoute)
{
    const auto net = makeLine({{0, 0}, {100, 0, VdDbVertex::kChamber}, {250, 0}}, 0.0);
    VdDbVertex* chamber = net->vertex(1);
    ASSERT_NE(chamber, nullptr);
    const AcGePoint3d in = chamber->pointConnectSegment(0);
    const AcGePoint3d out = chamber->pointConnectSegment(1);
    const auto plan = [](const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const AcGePoint3d centre(100, 0, 0);
    const double length = plan(AcGePoint3d(0, 0, 0), in) + plan(in, centre) + plan(centre, out) +
                          plan(out, AcGePoint3d(250, 0, 0));
    ASSERT_GT(length, 249.0);
    ASSERT_LT(length, 300.0);

    // Stations of distances and distances of stations both ways, up to the route's end.
    EXPECT_NEAR(net->stationEquationAtDist(length), length, kTol);
    EXPECT_NEAR(net->stationEquationAtDist(40.0), 40.0, kTol);
    double dist = -7.0;
    ASSERT_EQ(net->getDistAtStation(230.0, dist), 1);
    EXPECT_NEAR(dist, 230.0, kTol);
    EXPECT_EQ(net->stationEquationAtDist(length + 0.5), -1.0);
    EXPECT_EQ(stationDists(*net), (std::vector<double>{0.0, 100.0, 200.0}));

    // Marks: ПК0 and ПК2; the mark at 100 stands on the chamber's route, clear of the well's
    // own vertex, or is dropped there; either way ПК0 and ПК2 are drawn.
    AcArray<void*> marks;
    ASSERT_EQ(net->getStation(L"", L"1", L"0", 2.0, marks), 1);
    std::vector<std::wstring> names;
    for (int i = 0; i < marks.length(); ++i)
    {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(marks[i]));
        if (const AcDbText* text = AcDbText::cast(entity.get()))
            names.push_back(text->textStringConst());
    }
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names.front(), L"ПК0");
    EXPECT_EQ(names.back(), L"ПК2");

    // The end label carries the route's length as its station.
    const std::vector<Label> labels = labelsOf(*net);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].first, std::wstring(net->correctStationString(net->stationToString(length))));
    EXPECT_EQ(labels[0].base, AcGePoint3d(250, 0, 0));
    EXPECT_EQ(labels[0].first.rfind(L"ПК2+", 0), 0u);
}

// A stored interval the setter would refuse (0) leaves the interval the line had; the rest of
// the record is read.
TEST_F(VdDbNetStationsTest, AStoredIntervalThatIsNotPositiveIsIgnored)
{
    const auto net = handLine();
    net->setStationInterval(12345.678);
    netRecordStreams::Bytes bytes = netRecordStreams::filed(*net);
    const double stored = 12345.678;
    std::uint8_t pattern[sizeof stored];
    std::memcpy(pattern, &stored, sizeof stored);
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(at, bytes.end());
    ASSERT_EQ(std::search(at + 1, bytes.end(), std::begin(pattern), std::end(pattern)), bytes.end());
    const double zero = 0.0;
    std::memcpy(&*at, &zero, sizeof zero);
    VdDbNet back;
    ASSERT_EQ(netRecordStreams::readInto(back, bytes), Acad::eOk);
    EXPECT_EQ(back.stationInterval(), 100.0);
    EXPECT_EQ(back.startStation(), 1000.0);
    EXPECT_EQ(back.numVerts(), 3);
}

TEST(VdDbNetStationGeometry, SidesAndNearnessToALine)
{
    const struct
    {
        AcGePoint2d p1, p2, p3;
        int side;
    } turns[] = {{{-1, 0}, {0, 0}, {1, 1}, -1},
                 {{-1, 0}, {0, 0}, {1, -1}, 1},
                 {{0, 0}, {0, 0}, {1, 1}, 0},
                 {{-1, 0}, {0, 0}, {3, 0}, 0}};
    for (const auto& t : turns)
        EXPECT_EQ(VdDbNet::directionTurn(t.p1, t.p2, t.p3), t.side) << t.p3.x << "," << t.p3.y;
    EXPECT_EQ(VdDbNet::isPointOnLine({0, 0}, {10, 0}, {25, 2.99}), 1);
    EXPECT_EQ(VdDbNet::isPointOnLine({0, 0}, {10, 0}, {5, -3.0}), 0);
}

// The line draws its labels (text height 2) and its marks, turned to the UCS or, while the
// rotation is in use, by its angle.
TEST_F(VdDbNetStationsTest, DrawsLabelsAndMarksIntoItsGraphics)
{
    const auto net = handLine();
    const auto texts = [&net]()
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        EXPECT_EQ(net->createInscriprionStations(&context.worldDraw()), 1);
        std::vector<GiPrimitive> found;
        for (const GiPrimitive& p : list)
            if (p.kind == GiPrimitive::kText)
                found.push_back(p);
        return found;
    };
    std::vector<GiPrimitive> drawn = texts();
    std::vector<std::wstring> strings;
    for (const GiPrimitive& p : drawn)
        strings.push_back(p.text);
    EXPECT_EQ(strings, (std::vector<std::wstring>{L"ПК10+0", L"ПК11+10", L"ПК10", L"ПК11"}));
    EXPECT_NEAR(drawn[0].height, 2.0, kTol);
    EXPECT_NEAR(drawn[2].direction.x, 1.0, kTol);

    // At an output scale of 6 the heights are 6 times the paper's 2: 12 drawing units; the marks
    // stand 12 aside from the line (2 on paper) and the end labels' leaders are 6 times as long.
    vdobSetOutputScale(6.0, acdbHostApplicationServices()->workingDatabase());
    const std::vector<GiPrimitive> scaled = texts();
    vdobSetOutputScale(1.0, acdbHostApplicationServices()->workingDatabase());
    ASSERT_EQ(scaled.size(), 4u);
    for (const GiPrimitive& p : scaled)
        EXPECT_NEAR(p.height, 12.0, kTol);
    // ПК10 at the line's start (0, 0), 12 across the line (-0.8, 0.6) to its left.
    ASSERT_FALSE(scaled[2].points.empty());
    EXPECT_NEAR(scaled[2].points.front().x, -9.6, kTol);
    EXPECT_NEAR(scaled[2].points.front().y, 7.2, kTol);

    VdDbNet::setUCSRotation(1, 0.5, AcGeVector3d::kZAxis);
    drawn = texts();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_NEAR(drawn[3].direction.x, std::cos(0.5), kTol);
    EXPECT_NEAR(drawn[3].direction.y, std::sin(0.5), kTol);
}
} // namespace
} // namespace vdDbNetStationsTest
