// The plan symbols, bodies, inside tests, connection points and grips of the structure kinds
// a utility line builds by number, against hand-computed values. Symbols are recorded as
// entities through the recording draw context (whole polylines with their vertices, bulges and
// widths); what only shows on screen or while dragging is read from the host's display list.

#include "VdDbChamber.h"
#include "VdDbCompensator.h"
#include "VdDbFireHydrant.h"
#include "VdDbFixedStay.h"
#include "VdDbLight.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbSlideStay.h"
#include "VdDbVertex.h"
#include "VdGiWorldDraw.h"
#include "vdobFunctions.h"

#include "VdDb3dPolyline.h"

#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFace.h"
#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vdDbStructureSymbolsTest
{
namespace
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;
using Entities = std::vector<std::unique_ptr<AcDbEntity>>;

constexpr double kPi = 3.14159265358979323846;

class VdDbStructureSymbolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override
    {
        vdobSetOutputScale(1.0, &m_db);
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    // A line through the points whose vertex `at` is of the kind given; numbers not shown.
    VdDbVertex* lineWith(const std::vector<AcGePoint2d>& points, int at, VdDbVertex::TypeVertex kind)
    {
        static int nextId = 720000;
        m_net = std::make_unique<VdDbNet>();
        m_net->setNumberShaftVisible(0);
        for (size_t i = 0; i < points.size(); ++i)
            m_net->addVertexAt(static_cast<int>(i), points[i],
                               static_cast<int>(i) == at ? kind : VdDbVertex::kVertex, ++nextId);
        return m_net->vertex(at);
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    std::unique_ptr<VdDbNet> m_net;
};

// The entities a vertex draws, recorded (plan or 3-D).
Entities recorded(const VdDbVertex& vertex, bool plan = true)
{
    VdGiWorldDraw recorder;
    if (plan)
        vertex.draw2d(&recorder);
    else
        vertex.draw3d(&recorder);
    AcDbVoidPtrArray raw;
    recorder.entityArray(raw);
    Entities out;
    for (int i = 0; i < raw.length(); ++i)
        out.emplace_back(static_cast<AcDbEntity*>(raw[i]));
    return out;
}

GiDisplayList displayed(const VdDbVertex& vertex, bool dragging = false)
{
    GiDisplayList list;
    GiDisplayContext context(list);
    context.setDragging(dragging);
    vertex.draw2d(&context.worldDraw());
    return list;
}

// The entities of one class (the list must outlive the answer).
template <class T> std::vector<const T*> only(Entities&&) = delete;
template <class T> std::vector<const T*> only(const Entities& entities)
{
    std::vector<const T*> out;
    for (const auto& e : entities)
        if (const T* typed = T::cast(e.get()))
            out.push_back(typed);
    return out;
}

// The constant width; -1 when the widths differ.
double widthOf(const AcDbPolyline* line)
{
    double width = -1.0;
    return line->getConstantWidth(width) == Acad::eOk ? width : -1.0;
}

AcGePoint2d vertexOf(const AcDbPolyline* line, unsigned int i)
{
    AcGePoint2d p;
    line->getPointAt(i, p);
    return p;
}

void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = 1e-6)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// True when the polyline's vertices are the given points, in any order.
bool hasVertices(const AcDbPolyline* line, std::vector<AcGePoint2d> points, double tol = 1e-6)
{
    if (line->numVerts() != points.size())
        return false;
    for (unsigned int i = 0; i < line->numVerts(); ++i)
    {
        const AcGePoint2d p = vertexOf(line, i);
        const auto found = std::find_if(points.begin(), points.end(),
                                        [&](const AcGePoint2d& q) { return p.distanceTo(q) < tol; });
        if (found == points.end())
            return false;
        points.erase(found);
    }
    return true;
}

// ---- Chambers ----

// A chamber 4 x 2 turned along (0, 1) at the end of (100, 20) - (100, 50): the pipe ends on
// the near short side, 2 before the vertex; the 3-D route gains that point.
TEST_F(VdDbStructureSymbolsTest, AChamberEndsThePipeOnItsOutline)
{
    auto* chamber = static_cast<VdDbChamber*>(lineWith({{100, 20}, {100, 50}}, 1, VdDbVertex::kChamber));
    chamber->setDrawChamberSize(4.0, 2.0);
    chamber->setVectorAxis(AcGeVector2d(0.0, 1.0));
    AcGePoint3d start;
    AcGePoint3d end;
    double bulge = 1.0;
    ASSERT_EQ(m_net->getSegment(0, start, end, bulge), 1);
    EXPECT_NEAR(end.x, 100.0, 1e-9);
    EXPECT_NEAR(end.y, 48.0, 1e-9);
    VdDb3dPolyline route(1.0, 0.0);
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    EXPECT_EQ(m_net->get3dPolyline(route, &vertexMap, &segmentMap), 0); // more vertices than the line
    ASSERT_EQ(route.numVerts(), 3);
    ASSERT_EQ(vertexMap.length(), 3);
    EXPECT_EQ(vertexMap[0], 1);
    EXPECT_EQ(vertexMap[1], 0);
    EXPECT_EQ(vertexMap[2], 1);
    double endParam = 0.0;
    ASSERT_EQ(m_net->getEndParam(endParam), Acad::eOk);
    EXPECT_DOUBLE_EQ(endParam, 1.0);
    double length = 0.0;
    ASSERT_EQ(m_net->getDistAtParam(endParam, length), Acad::eOk);
    EXPECT_NEAR(length, 30.0, 1e-9);
    AcGePoint3d middle;
    ASSERT_EQ(m_net->getPointAtParam(0.5, middle), Acad::eOk);
    EXPECT_NEAR(middle.x, 100.0, 1e-9);
    EXPECT_NEAR(middle.y, 35.0, 1e-9);

    // Inside the turned rectangle (1 across, 2 along the axis from the centre).
    struct InsideCase
    {
        AcGePoint2d point;
        int inside;
    };
    for (const InsideCase& c : {InsideCase{{100.9, 51.5}, 1},
                                {{101.2, 50.0}, 0},
                                {{100.0, 52.5}, 0},
                                {{100.0, 50.0}, 1},
                                {{101.0, 50.0}, 0} /* on the outline */})
        EXPECT_EQ(chamber->isPointInside(c.point), c.inside) << c.point.x << " " << c.point.y;
    chamber->setVirtualMode(1);
    EXPECT_EQ(chamber->isPointInside(AcGePoint2d(100.0, 50.5)), 0);
}

// Where a pipe ends on a 2 x 1 chamber along X at the origin: the middle of the side it
// crosses, moved by the segment's offset, clamped to a third of the side when half of it is
// shorter than the offset.
TEST_F(VdDbStructureSymbolsTest, AChambersConnectionPointsTakeTheClampedOffsets)
{
    struct ConnectCase
    {
        AcGePoint2d from; // the previous vertex
        double offset;
        double x, y; // the end, from the chamber's centre
    };
    for (const ConnectCase& c :
         {ConnectCase{{-10, 0}, 0.0, -1.0, 0.0}, ConnectCase{{-3, -1.6}, 0.8, -1.0, 1.0 / 3.0},
          ConnectCase{{0, -10}, 0.0, 0.0, -0.5}, ConnectCase{{0.3, -10}, 0.3, 0.3, -0.5}})
    {
        auto* chamber = static_cast<VdDbChamber*>(lineWith({c.from, {0, 0}}, 1, VdDbVertex::kChamber));
        chamber->setDrawChamberSize(2.0, 1.0);
        chamber->setOffsetSegment(0, c.offset);
        const AcGePoint3d end = chamber->pointConnectSegment(0);
        EXPECT_NEAR(end.x, c.x, 1e-9) << c.from.x << " " << c.from.y;
        EXPECT_NEAR(end.y, c.y, 1e-9) << c.from.x << " " << c.from.y;
        // No leaving segment at the last vertex: the vertex itself.
        const AcGePoint3d out = chamber->pointConnectSegment(1);
        EXPECT_EQ(AcGePoint2d(out.x, out.y), AcGePoint2d(0, 0));
    }
    // A chamber of no size holds no point.
    auto* flat = static_cast<VdDbChamber*>(lineWith({{-10, 0}, {0, 0}}, 1, VdDbVertex::kChamber));
    flat->setDrawChamberSize(0.0, 0.0);
    EXPECT_EQ(flat->isPointInside(AcGePoint2d(0.1, 0.0)), 0);
    EXPECT_EQ(flat->isPointInside(AcGePoint2d(0.0, 0.0)), 0);
}

TEST_F(VdDbStructureSymbolsTest, AChamberDrawsItsTurnedRectangleAndBox)
{
    auto* chamber = static_cast<VdDbChamber*>(lineWith({{100, 20}, {100, 50}}, 1, VdDbVertex::kChamber));
    chamber->setDrawChamberSize(4.0, 2.0);
    chamber->setVectorAxis(AcGeVector2d(0.0, 1.0));
    const Entities plan = recorded(*chamber);
    const auto lines = only<AcDbPolyline>(plan);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->isClosed());
    EXPECT_TRUE(hasVertices(lines[0], {{99, 48}, {101, 48}, {101, 52}, {99, 52}}));
    EXPECT_NEAR(widthOf(lines[0]), 0.3, 1e-12); // the net's well line width

    // Grips: rotation at the end of the axis, size at a corner.
    AcGePoint3dArray grips;
    AcArray<VdOb::GripType> types;
    chamber->getGripPoints(grips, &types);
    ASSERT_GE(grips.length(), 2);
    expectPoint(AcGePoint2d(grips[0].x, grips[0].y), 100.0, 52.0);
    expectPoint(AcGePoint2d(grips[1].x, grips[1].y), 99.0, 48.0);
    EXPECT_EQ(types[0], VdOb::kGripDoubleArrow);
    EXPECT_EQ(types[1], VdOb::kGripTriangle);
    // Dragging the rotation grip a quarter turn back lays the axis along X.
    AcDbIntArray indices;
    indices.append(0);
    chamber->moveGripPoint(indices, AcGeVector3d(2.0, -2.0, 0.0));
    EXPECT_NEAR(chamber->vectorAxis().x, 1.0, 1e-12);
    EXPECT_NEAR(chamber->vectorAxis().y, 0.0, 1e-12);
    // The size grip now at (98, 51): dragged to (97, 53) the body is 6 along and 6 across,
    // and the inscription moves out by half the growth of the larger side (2).
    const AcGeVector3d inscription = chamber->vectorInscription();
    AcDbIntArray size;
    size.append(1);
    chamber->moveGripPoint(size, AcGeVector3d(-1.0, 2.0, 0.0));
    double a = 0.0;
    double b = 0.0;
    chamber->getDrawChamberSize(a, b);
    EXPECT_NEAR(a, 6.0, 1e-9);
    EXPECT_NEAR(b, 6.0, 1e-9);
    EXPECT_NEAR(chamber->vectorInscription().length(), inscription.length() + 1.0, 1e-9);
    // Nothing moves in virtual mode.
    chamber->setVirtualMode(1);
    chamber->moveGripPoint(size, AcGeVector3d(5.0, 5.0, 0.0));
    chamber->getDrawChamberSize(a, b);
    EXPECT_NEAR(a, 6.0, 1e-9);
}

// The bodies in 3-D: a chamber's box and a hydrant's cylinder from the well's bottom to its
// top; a hydro lock draws nothing of itself (its net draws it), a stay shows no symbol.
TEST_F(VdDbStructureSymbolsTest, BodiesIn3d)
{
    auto* chamber = static_cast<VdDbChamber*>(lineWith({{100, 20}, {100, 50}}, 1, VdDbVertex::kChamber));
    chamber->setDrawChamberSize(4.0, 2.0);
    chamber->setVectorAxis(AcGeVector2d(0.0, 1.0));
    m_net->segmentInfo(0)->setZInStartOfSegment(98.0);
    m_net->segmentInfo(0)->setZInEndOfSegment(97.0);
    chamber->setZRedTop(101.0);
    GiDisplayList list;
    {
        GiDisplayContext context(list);
        chamber->draw3d(&context.worldDraw());
    }
    ASSERT_EQ(list.size(), 1u);
    const GiPrimitive& box = *list.begin();
    EXPECT_NEAR(box.traits.thickness, 4.0, 1e-12);
    ASSERT_GE(box.points.size(), 4u);
    for (const AcGePoint3d& corner : box.points)
    {
        EXPECT_NEAR(corner.z, 97.0, 1e-12);
        EXPECT_NEAR(std::fabs(corner.x - 100.0), 1.0, 1e-9);
        EXPECT_NEAR(std::fabs(corner.y - 50.0), 2.0, 1e-9);
    }

    auto* hydrant = static_cast<VdDbFireHydrant*>(m_net->changeTypeVertex(1, VdDbVertex::kFireHydrant));
    hydrant->setZRedTop(101.0);
    list = GiDisplayList();
    {
        GiDisplayContext context(list);
        hydrant->draw3d(&context.worldDraw());
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.begin()->kind, GiPrimitive::kCircle);
    EXPECT_NEAR(list.begin()->center.z, 97.0, 1e-12);
    EXPECT_NEAR(list.begin()->traits.thickness, 4.0, 1e-12);

    VdDbVertex* lock = m_net->changeTypeVertex(1, VdDbVertex::kHydroLock);
    list = GiDisplayList();
    {
        GiDisplayContext context(list);
        lock->worldDraw(&context.worldDraw());
    }
    EXPECT_EQ(list.size(), 0u);
    EXPECT_FALSE(recorded(*lock).empty()); // its plan drawing is the well's

    for (VdDbVertex::TypeVertex kind :
         {VdDbVertex::kFixedStay, VdDbVertex::kSlideStay, VdDbVertex::kCornerVertex})
    {
        VdDbVertex* stay = lineWith({{0, 0}, {10, 0}, {20, 5}}, 1, kind);
        EXPECT_TRUE(recorded(*stay, false).empty()) << kind;
    }
}

// ---- Fire hydrants ----

TEST_F(VdDbStructureSymbolsTest, AHydrantFillsTheHalfDiscOnItsAxisSideAndShowsItsActionOnScreen)
{
    auto* hydrant = static_cast<VdDbFireHydrant*>(lineWith({{0, 0}, {10, 0}}, 1, VdDbVertex::kFireHydrant));
    hydrant->setVectorAxis(AcGeVector2d(0.0, 1.0));
    hydrant->setDrawShaftDiameter(2.0);
    hydrant->setActionRadius(25.0);
    const Entities plan = recorded(*hydrant);
    const auto lines = only<AcDbPolyline>(plan);
    ASSERT_EQ(lines.size(), 2u); // the circle and the half disc: no action circle when recorded
    const AcDbPolyline* half = lines[1];
    ASSERT_EQ(half->numVerts(), 2u);
    // v = (s d / 4, 0) turned by the axis angle - 90 degrees: (0.5, 0).
    expectPoint(vertexOf(half, 0), 10.5, 0.0);
    expectPoint(vertexOf(half, 1), 9.5, 0.0);
    double bulge = 0.0;
    half->getBulgeAt(0, bulge);
    EXPECT_DOUBLE_EQ(bulge, 1.0);
    EXPECT_DOUBLE_EQ(widthOf(half), 1.0);
    // The half circle from (10.5, 0) to (9.5, 0) counter-clockwise runs through (10, 0.5):
    // the side of the axis.
    AcGePoint3d top;
    ASSERT_EQ(half->getPointAtParam(0.5, top), Acad::eOk);
    EXPECT_NEAR(top.y, 0.5, 1e-9);

    auto actionCircles = [](const GiDisplayList& list)
    {
        int n = 0;
        for (const GiPrimitive& p : list)
            for (const AcGePoint3d& q : p.points)
                if (std::fabs(AcGePoint2d(q.x, q.y).distanceTo(AcGePoint2d(10, 0)) - 25.0) < 1e-6)
                {
                    ++n;
                    break;
                }
        return n;
    };
    EXPECT_GT(actionCircles(displayed(*hydrant)), 0);
    m_net->setDrawFireAction(0);
    EXPECT_EQ(actionCircles(displayed(*hydrant)), 0);
    m_net->setDrawFireAction(1);
    hydrant->setActionRadius(0.0);
    EXPECT_EQ(actionCircles(displayed(*hydrant)), 0);

    // Grips: the diameter across the axis, the axis itself; dragging the axis grip turns it.
    AcGePoint3dArray grips;
    AcArray<VdOb::GripType> types;
    hydrant->getGripPoints(grips, &types);
    ASSERT_GE(grips.length(), 2);
    expectPoint(AcGePoint2d(grips[0].x, grips[0].y), 9.0, 0.0);
    expectPoint(AcGePoint2d(grips[1].x, grips[1].y), 10.0, 1.0);
    EXPECT_EQ(types[1], VdOb::kGripDoubleArrow);
    AcDbIntArray axis;
    axis.append(1);
    hydrant->moveGripPoint(axis, AcGeVector3d(1.0, -1.0, 0.0));
    EXPECT_NEAR(hydrant->vectorAxis().x, 1.0, 1e-12);
    AcDbIntArray diameter;
    diameter.append(0);
    hydrant->moveGripPoint(diameter, AcGeVector3d(0.0, 2.0, 0.0)); // grip 0 now at (10, 1) -> (10, 3)
    EXPECT_NEAR(hydrant->drawShaftDiameter(), 6.0, 1e-12);
}

// ---- Gas fittings ----

TEST_F(VdDbStructureSymbolsTest, GasFittingsStandAlongTheLine)
{
    struct FittingCase
    {
        VdDbVertex::TypeVertex kind;
        int at;
        std::vector<AcGePoint2d> outline;
        bool filled;
    };
    const FittingCase cases[] = {
        {VdDbVertex::kGasBibb, 1, {{20, 1.5}, {20, -1.5}}, false},
        {VdDbVertex::kGasBibb, 2, {{40, 1.5}, {40, -1.5}}, false},
        {VdDbVertex::kGasRegulator, 1, {{19, 1.5}, {19, -1.5}, {21.6, 0}}, false},
        // At the first vertex the triangle stands after the vertex and points back.
        {VdDbVertex::kGasRegulator, 0, {{1, 1.5}, {1, -1.5}, {-1.6, 0}}, false},
        {VdDbVertex::kGasTransition, 1, {{19, 1.5}, {19, -1.5}, {21.6, 0}}, true},
        // Within one unit of the start: on the first segment's extension.
        {VdDbVertex::kGasTransition, 0, {{-1, 1.5}, {-1, -1.5}, {1.6, 0}}, true},
    };
    for (const FittingCase& c : cases)
    {
        VdDbVertex* fitting = lineWith({{0, 0}, {20, 0}, {40, 0}}, c.at, c.kind);
        for (bool plan : {true, false})
        {
            const Entities drawn = recorded(*fitting, plan);
            const auto lines = only<AcDbPolyline>(drawn);
            ASSERT_EQ(lines.size(), 1u) << c.kind << " at " << c.at;
            EXPECT_TRUE(hasVertices(lines[0], c.outline)) << c.kind << " at " << c.at;
            EXPECT_NEAR(widthOf(lines[0]), 0.3, 1e-12);
            EXPECT_EQ(only<AcDbHatch>(drawn).size(), c.filled ? 1u : 0u) << c.kind;
        }
    }
    // A regulator within one unit of the start (not at the first vertex) stands on the first
    // segment's extension, as a transition does, not towards the drawing's origin.
    VdDbVertex* nearStart = lineWith({{100, 0}, {100.5, 0}, {120, 0}}, 1, VdDbVertex::kGasRegulator);
    const Entities nearDrawn = recorded(*nearStart);
    const auto nearLines = only<AcDbPolyline>(nearDrawn);
    ASSERT_EQ(nearLines.size(), 1u);
    EXPECT_TRUE(hasVertices(nearLines[0], {{99, 2.25}, {99, -2.25}, {101.6, 0}}));
    // On a line of one vertex the bibb lies across the X axis.
    VdDbVertex* single = lineWith({{5, 5}}, 0, VdDbVertex::kGasBibb);
    const Entities bibb = recorded(*single);
    const auto lines = only<AcDbPolyline>(bibb);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(hasVertices(lines[0], {{5, 6.5}, {5, 3.5}}));
    // While dragging: plain lines, no width.
    VdDbVertex* regulator = lineWith({{0, 0}, {20, 0}, {40, 0}}, 1, VdDbVertex::kGasRegulator);
    const GiDisplayList dragged = displayed(*regulator, true);
    EXPECT_EQ(dragged.size(), 3u);
}

// ---- Stays ----

// The bar of a stay lies along the corner's bisector with a cross of arms at 45 degrees to it
// at each end.
TEST_F(VdDbStructureSymbolsTest, StaysLayTheirBarOnTheBisector)
{
    struct StayCase
    {
        VdDbVertex::TypeVertex kind;
        std::vector<AcGePoint2d> line;
        int at;
        AcGePoint2d a, b; // the bar's ends
    };
    const StayCase cases[] = {
        {VdDbVertex::kFixedStay,
         {{-10, 0}, {0, 0}, {5, 8.660254037844386}},
         1,
         {3, -5.196152},
         {-3, 5.196152}},
        {VdDbVertex::kSlideStay,
         {{0, 0}, {10, 0}, {10, 10}},
         1,
         {14.242641, -4.242641},
         {5.757359, 4.242641}},
        // A straight line: across it.
        {VdDbVertex::kSlideStay, {{0, 0}, {10, 0}, {20, 0}}, 1, {10, -6}, {10, 6}},
        // At the ends: across the first and the last segment.
        {VdDbVertex::kFixedStay, {{0, 0}, {10, 0}, {10, 10}}, 0, {0, -6}, {0, 6}},
        {VdDbVertex::kFixedStay, {{0, 0}, {10, 0}, {10, 10}}, 2, {4, 10}, {16, 10}},
    };
    for (const StayCase& c : cases)
    {
        VdDbVertex* stay = lineWith(c.line, c.at, c.kind);
        const Entities drawn = recorded(*stay);
        const auto pieces = only<AcDbPolyline>(drawn);
        ASSERT_EQ(pieces.size(), 5u) << c.kind;
        expectPoint(vertexOf(pieces[0], 0), c.a.x, c.a.y);
        expectPoint(vertexOf(pieces[0], 1), c.b.x, c.b.y);
        const AcGeVector2d bar = vertexOf(pieces[0], 1) - vertexOf(pieces[0], 0);
        for (size_t i = 1; i < pieces.size(); ++i)
        {
            const AcGePoint2d p = vertexOf(pieces[i], 0);
            const AcGePoint2d q = vertexOf(pieces[i], 1);
            EXPECT_NEAR(p.distanceTo(q), 4.0, 1e-9); // arms of 2 on each side
            const AcGePoint2d middle(0.5 * (p.x + q.x), 0.5 * (p.y + q.y));
            EXPECT_LT(std::min(middle.distanceTo(c.a), middle.distanceTo(c.b)), 1e-5);
            const double cosine = std::fabs((q - p).normal().dotProduct(bar.normal()));
            EXPECT_NEAR(cosine, std::sqrt(0.5), 1e-9);
        }
        for (const AcDbPolyline* piece : pieces)
            EXPECT_NEAR(widthOf(piece), 0.3, 1e-12);
    }
}

TEST_F(VdDbStructureSymbolsTest, StayDrawingTypesAndTheOutputScale)
{
    for (VdDbVertex::TypeVertex kind : {VdDbVertex::kFixedStay, VdDbVertex::kSlideStay})
    {
        VdDbVertex* stay = lineWith({{0, 0}, {10, 0}, {20, 0}}, 1, kind);
        auto setType = [&](short type)
        {
            if (kind == VdDbVertex::kFixedStay)
                static_cast<VdDbFixedStay*>(stay)->setTypeDrawing(type);
            else
                static_cast<VdDbSlideStay*>(stay)->setTypeDrawing(type);
        };
        // Type 1: one cross at the vertex, arms of the stay size (4).
        setType(1);
        Entities drawn = recorded(*stay);
        auto pieces = only<AcDbPolyline>(drawn);
        ASSERT_EQ(pieces.size(), 2u);
        for (const AcDbPolyline* arm : pieces)
        {
            EXPECT_NEAR(vertexOf(arm, 0).distanceTo(vertexOf(arm, 1)), 8.0, 1e-9);
            const AcGePoint2d middle = vertexOf(arm, 0) + (vertexOf(arm, 1) - vertexOf(arm, 0)) * 0.5;
            expectPoint(middle, 10.0, 0.0);
        }
        // Type 2: nothing; type 3: a circle of the drawn diameter, which breaks the line.
        setType(2);
        EXPECT_TRUE(recorded(*stay).empty());
        setType(3);
        drawn = recorded(*stay);
        pieces = only<AcDbPolyline>(drawn);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_TRUE(pieces[0]->isClosed());
        EXPECT_TRUE(hasVertices(pieces[0], {{10, -1}, {10, 1}}));
        EXPECT_EQ(m_net->numPartOfNet(), 2);
        // Output scale 500, type 0: a bar 6000 long with arms reaching 1000 from its ends.
        setType(0);
        vdobSetOutputScale(500.0, &m_db);
        drawn = recorded(*stay);
        pieces = only<AcDbPolyline>(drawn);
        ASSERT_EQ(pieces.size(), 5u);
        EXPECT_NEAR(vertexOf(pieces[0], 0).distanceTo(vertexOf(pieces[0], 1)), 6000.0, 1e-6);
        EXPECT_NEAR(vertexOf(pieces[1], 0).distanceTo(vertexOf(pieces[1], 1)), 2000.0, 1e-6);
        EXPECT_NEAR(widthOf(pieces[0]), 150.0, 1e-9);
        vdobSetOutputScale(1.0, &m_db);
    }
}

// A compensator moves its inscription with any grip index.
TEST_F(VdDbStructureSymbolsTest, ACompensatorMovesItsInscriptionWithAnyIndex)
{
    VdDbVertex* compensator = lineWith({{0, 0}, {10, 0}}, 1, VdDbVertex::kCompensator);
    const AcGeVector3d before = compensator->vectorInscription();
    AcDbIntArray indices;
    indices.append(7);
    EXPECT_EQ(compensator->moveGripPoint(indices, AcGeVector3d(1.0, 2.0, 0.0)), 1);
    EXPECT_EQ(compensator->vectorInscription(), before + AcGeVector3d(1.0, 2.0, 0.0));
}

// ---- Light poles ----

TEST_F(VdDbStructureSymbolsTest, LightPolesDrawTheirTypesSymbol)
{
    // A new pole: only the filled pole disc of radius 0.35.
    auto* pole = static_cast<VdDbLight*>(lineWith({{0, 0}, {10, 0}}, 1, VdDbVertex::kLight));
    Entities drawn = recorded(*pole);
    auto lines = only<AcDbPolyline>(drawn);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(hasVertices(lines[0], {{9.825, 0}, {10.175, 0}}));
    EXPECT_DOUBLE_EQ(widthOf(lines[0]), 0.35);

    // Type 3 turned a quarter turn: its lamp on +X, the reflector arc beyond it.
    pole->setTypeLight(3);
    pole->setAngleRotation(kPi / 2.0);
    drawn = recorded(*pole);
    lines = only<AcDbPolyline>(drawn);
    ASSERT_EQ(lines.size(), 3u); // lamp, arc, pole disc
    EXPECT_TRUE(hasVertices(lines[0], {{11.8, -1.25}, {11.8, 1.25}}));
    EXPECT_DOUBLE_EQ(widthOf(lines[0]), 0.3); // the net's well line width, unscaled
    EXPECT_TRUE(hasVertices(lines[1], {{12.0402, -1.2267}, {12.0402, 1.2267}}, 1e-9));
    EXPECT_TRUE(only<AcDbHatch>(drawn).empty());

    // Type 4: a ring and a centre disc of radius 0.625, no pole disc.
    pole->setTypeLight(4);
    pole->setAngleRotation(0.0);
    drawn = recorded(*pole);
    lines = only<AcDbPolyline>(drawn);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(hasVertices(lines[0], {{8.75, 0}, {11.25, 0}}));
    EXPECT_TRUE(hasVertices(lines[1], {{9.6875, 0}, {10.3125, 0}}));
    EXPECT_DOUBLE_EQ(widthOf(lines[1]), 0.625);

    // Type 5: four lamps, the two upper ones filled; at scale 2 everything doubles but the
    // lamp line width.
    pole->setTypeLight(5);
    pole->setScale(2.0);
    drawn = recorded(*pole);
    lines = only<AcDbPolyline>(drawn);
    ASSERT_EQ(lines.size(), 9u);
    const auto crescents = only<AcDbHatch>(drawn);
    ASSERT_EQ(crescents.size(), 2u);
    EXPECT_TRUE(hasVertices(lines[0], {{5.0, 2.5}, {10.0, 2.5}}));
    EXPECT_DOUBLE_EQ(widthOf(lines[0]), 0.3);
    EXPECT_DOUBLE_EQ(widthOf(lines[8]), 0.7);
    for (const AcDbHatch* crescent : crescents)
    {
        AcDbExtents box;
        ASSERT_EQ(crescent->getGeomExtents(box), Acad::eOk);
        EXPECT_GT(box.minPoint().y, 0.0); // upper lamps only
        EXPECT_GT(box.maxPoint().x - box.minPoint().x, 1.0);
    }

    // Dragging: plain circles.
    const GiDisplayList dragged = displayed(*pole, true);
    int circles = 0;
    for (const GiPrimitive& p : dragged)
        circles += p.kind == GiPrimitive::kCircle ? 1 : 0;
    EXPECT_EQ(circles, 5);
}

TEST_F(VdDbStructureSymbolsTest, ALightPolesModelHasTwoStagesAndItsBrackets)
{
    auto* pole = static_cast<VdDbLight*>(lineWith({{0, 0}, {10, 0}}, 1, VdDbVertex::kLight));
    m_net->segmentInfo(0)->setZInEndOfSegment(100.0);
    // A new pole: the two stages and their caps only.
    GiDisplayList list;
    {
        GiDisplayContext context(list);
        pole->draw3d(&context.worldDraw());
    }
    std::vector<double> radii;
    for (const GiPrimitive& p : list)
        if (p.kind == GiPrimitive::kCircle)
            radii.push_back(p.radius);
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_DOUBLE_EQ(radii[0], 0.05);
    EXPECT_DOUBLE_EQ(radii[1], 0.03);
    Entities model = recorded(*pole, false);
    EXPECT_TRUE(only<AcDbFace>(model).empty());

    // Type 3 turned a quarter turn: one bracket along +X rising to the hanger height.
    pole->setTypeLight(3);
    pole->setAngleRotation(kPi / 2.0);
    model = recorded(*pole, false);
    const auto brackets = only<AcDbFace>(model);
    ASSERT_EQ(brackets.size(), 1u);
    AcGePoint3d head;
    brackets[0]->getVertexAt(1, head);
    EXPECT_NEAR(head.x, 10.6, 1e-9);
    EXPECT_NEAR(head.y, 0.0, 1e-9);
    EXPECT_NEAR(head.z, 105.0, 1e-9);
    AcGePoint3d foot;
    brackets[0]->getVertexAt(0, foot);
    EXPECT_NEAR(foot.z, 100.0 + 5.0 / 1.5 + (5.0 - 5.0 / 1.5) / 1.2, 1e-9);

    // Type 0: four brackets at 45, 135, -45 and -135 degrees.
    pole->setTypeLight(0);
    pole->setAngleRotation(0.0);
    model = recorded(*pole, false);
    const auto four = only<AcDbFace>(model);
    ASSERT_EQ(four.size(), 4u);
    std::vector<double> angles;
    for (const AcDbFace* face : four)
    {
        AcGePoint3d p;
        face->getVertexAt(1, p);
        angles.push_back(std::atan2(p.y, p.x - 10.0) * 180.0 / kPi);
    }
    std::sort(angles.begin(), angles.end());
    const double expected[] = {-135.0, -45.0, 45.0, 135.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(angles[static_cast<size_t>(i)], expected[i], 1e-9);
}

TEST_F(VdDbStructureSymbolsTest, ALightPolesRotationGrip)
{
    auto* pole = static_cast<VdDbLight*>(lineWith({{0, 0}, {10, 0}}, 1, VdDbVertex::kLight));
    AcGePoint3dArray grips;
    AcArray<VdOb::GripType> types;
    AcGeVector2dArray directions;
    pole->getGripPoints(grips, &types, &directions);
    ASSERT_GE(grips.length(), 1);
    expectPoint(AcGePoint2d(grips[0].x, grips[0].y), 12.5, 0.0);
    EXPECT_EQ(types[0], VdOb::kGripDoubleArrow);
    expectPoint(AcGePoint2d(directions[0].x, directions[0].y), 0.0, 1.0);
    const AcGeVector3d inscription = pole->vectorInscription();
    AcDbIntArray indices;
    indices.append(0);
    pole->moveGripPoint(indices, AcGeVector3d(-2.5, 2.5, 0.0));
    EXPECT_NEAR(pole->angleRotation(), kPi / 2.0, 1e-12);
    EXPECT_EQ(pole->vectorInscription(), inscription);
    pole->setVirtualMode(1);
    grips.setLogicalLength(0);
    pole->getGripPoints(grips);
    EXPECT_TRUE(grips.isEmpty());
    EXPECT_TRUE(recorded(*pole).empty());
}
} // namespace
} // namespace vdDbStructureSymbolsTest
