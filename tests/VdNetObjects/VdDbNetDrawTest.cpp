// The plan and 3-D drawings of a utility line against hand values: where the pipe is cut
// (structure outlines, label gaps, breaks), parallel pipes, widths while dragging, the name
// labels' reading direction, cylinders of the pipes in 3-D resting on their stored bottoms,
// cables, the ground profile, the view choice and the drawing state it leaves.

#include "NetModuleTest.h"

#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "VdGiWorldDraw.h"
#include "vdobFunctions.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLayout.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace vdDbNetDrawTest
{
namespace
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;

// One drawn two-vertex line: its ends in plan, its bulge and width.
struct Piece
{
    // The ends stand in the order the line was drawn, so a line running right to left has the
    // larger x in start. Checks that need a left or right end take the min or max of the two.
    AcGePoint2d start;
    AcGePoint2d end;
    // Tangent of a quarter of the swept angle, as in an AcDbPolyline: 0 is straight, 1 is a half
    // circle.
    double bulge = 0.0;
    double width = 0.0;
};

// What a drawing recorded: the pipe pieces (open two-vertex polylines; well outlines are
// closed) and the texts.
struct Recorded
{
    std::vector<Piece> pieces;
    // The texts are owned here and live as long as the record, so a test may look at them after
    // the recorder in plan() is gone.
    std::vector<std::unique_ptr<AcDbText>> texts;
};

// Lines are built in memory and never added to m_db. The plan checks draw into a recorder through
// plan(), while displayed() goes through a display context, where the regen type decides what is
// drawn. Shared between tests is the output scale, which is set through m_db and put back after
// each test.
class VdDbNetDrawTest : public netModuleTest::NetModuleTest
{
protected:
    void TearDown() override
    {
        // Some tests leave a scale of 2.0 or 2.5 behind, also when an ASSERT ends them early. The
        // reset uses m_db, so it has to come before the base class tears down.
        vdobSetOutputScale(1.0, &m_db);
        NetModuleTest::TearDown();
    }

    // A line through the points with plain vertices (ids from a range of this file), every
    // segment from elevation 100 down 1 per segment, colour index 3.
    static std::unique_ptr<VdDbNet> lineThrough(const std::vector<AcGePoint2d>& points)
    {
        // Static, so the numbering runs on over calls and two lines built in one test get
        // different vertex ids. The first id given is 810001.
        static int nextId = 810000;
        auto net = std::make_unique<VdDbNet>();
        // The colour sets the pipes apart from the ground profile, which its test picks out by
        // colour index 1.
        net->setColorIndex(3);
        for (std::size_t i = 0; i < points.size(); ++i)
            net->addVertexAt(static_cast<int>(i), points[i], VdDbVertex::kVertex, ++nextId);
        for (int i = 0; i < net->numSegments(); ++i)
        {
            // Neighbouring segments meet in height: segment 0 runs from 100 to 99, segment 1 from
            // 99 to 98.
            net->segmentInfo(i)->setZInStartOfSegment(100.0 - i);
            net->segmentInfo(i)->setZInEndOfSegment(99.0 - i);
        }
        return net;
    }

    // Draws the plan directly with draw2d, without the view choice by regen type, and takes over
    // the recorded entities: texts move into the result, the rest are copied into a Piece where
    // they fit and then deleted.
    static Recorded plan(VdDbNet& net)
    {
        VdGiWorldDraw recorder;
        net.draw2d(&recorder);
        AcDbVoidPtrArray entities;
        recorder.entityArray(entities);
        Recorded out;
        for (int i = 0; i < entities.length(); ++i)
        {
            auto* entity = static_cast<AcDbEntity*>(entities[i]);
            if (auto* line = AcDbPolyline::cast(entity); line != nullptr && line->numVerts() == 2 &&
                                                          !line->isClosed())
            {
                Piece piece;
                line->getPointAt(0, piece.start);
                line->getPointAt(1, piece.end);
                line->getBulgeAt(0, piece.bulge);
                line->getConstantWidth(piece.width);
                out.pieces.push_back(piece);
            }
            if (auto* text = AcDbText::cast(entity))
            {
                // The unique_ptr now owns the text. The continue keeps it from the delete below,
                // which would leave a dangling pointer in the result.
                out.texts.emplace_back(text);
                continue;
            }
            // What a test needs of a polyline was copied into its Piece above, so the entity
            // itself can go.
            delete entity;
        }
        // Left to right, then bottom to top.
        std::sort(out.pieces.begin(), out.pieces.end(), [](const Piece& a, const Piece& b)
                  { return std::min(a.start.x, a.end.x) != std::min(b.start.x, b.end.x)
                               ? std::min(a.start.x, a.end.x) < std::min(b.start.x, b.end.x)
                               : a.start.y < b.start.y; });
        // The order depends on the smaller x of a piece's ends, not on its direction, so pieces[0]
        // is the leftmost piece for a line drawn either way.
        return out;
    }

    // Draws the net as a display would, through context.draw, so that the net picks the plan or
    // the 3-D drawing itself. The regen type and the dragging flag have to be set before the draw
    // call.
    static GiDisplayList displayed(VdDbNet& net, AcGiRegenType type, bool dragging = false)
    {
        GiDisplayList list;
        GiDisplayContext context(list);
        context.setRegenType(type);
        context.setDragging(dragging);
        context.draw(&net);
        return list;
    }

    // The width of the name label as the drawing measures it: the name in the standard style
    // at the label height plus the line width, and a margin of 0.3.
    static double labelLength(const wchar_t* name, double height)
    {
        AcDbText text;
        text.setTextString(name);
        text.setHeight(height);
        AcDbExtents extents;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(text.getGeomExtents(extents), Acad::eOk);
        return extents.maxPoint().x - extents.minPoint().x + 0.3;
    }
};

// ---- Plan drawing: the pipe cut ----

TEST_F(VdDbNetDrawTest, TwoPlainVerticesDrawOnePieceOfTheLineWidthTimesThePaperFactor)
{
    // The expected width is 0.5 times the output scale times the linetype scale: 0.5 * 2.0 * 1.5 =
    // 1.5 in the last case.
    struct Case
    {
        double outputScale;
        double linetypeScale;
        double width;
    };
    for (const Case& c : {Case{1.0, 1.0, 0.5}, Case{2.0, 1.0, 1.0}, Case{2.0, 1.5, 1.5}})
    {
        vdobSetOutputScale(c.outputScale, &m_db);
        auto net = lineThrough({{0, 0}, {30, 0}});
        net->setLinetypeScale(c.linetypeScale);
        const Recorded drawn = plan(*net);
        ASSERT_EQ(drawn.pieces.size(), 1u) << c.outputScale;
        EXPECT_TRUE(drawn.pieces[0].start.isEqualTo(AcGePoint2d(0, 0)));
        EXPECT_TRUE(drawn.pieces[0].end.isEqualTo(AcGePoint2d(30, 0)));
        EXPECT_NEAR(drawn.pieces[0].width, c.width, 1e-12);
        // Drawing the plan leaves the net in 2-D mode; the 3-D cylinder test expects 0 at the same
        // place.
        EXPECT_EQ(net->is2dMode(), 1);
    }
}

TEST_F(VdDbNetDrawTest, AWellAtTheFirstVertexStartsThePipeAtItsOutline)
{
    auto net = lineThrough({{0, 0}, {30, 0}, {60, 0}});
    // The type change hands back the vertex as it now stands in the net, which is why the diameter
    // is set through this pointer and nothing is deleted here. A null survives the cast and is
    // caught by the ASSERT.
    auto* well = static_cast<VdDbShaft*>(net->changeTypeVertex(0, VdDbVertex::kShaft));
    ASSERT_NE(well, nullptr);
    well->setDrawShaftDiameter(2.0);
    auto* middle = static_cast<VdDbShaft*>(net->changeTypeVertex(1, VdDbVertex::kShaft));
    ASSERT_NE(middle, nullptr);
    middle->setDrawShaftDiameter(4.0);
    const Recorded drawn = plan(*net);
    // Radius 1 at the start, radius 2 around the middle well on both sides.
    ASSERT_EQ(drawn.pieces.size(), 2u);
    // With the wells at x = 0 and x = 30 the cuts fall at 0 + 1, 30 - 2 and 30 + 2. The last
    // vertex is plain, so the pipe runs right up to 60.
    EXPECT_NEAR(drawn.pieces[0].start.x, 1.0, 1e-9);
    EXPECT_NEAR(drawn.pieces[0].end.x, 28.0, 1e-9);
    EXPECT_NEAR(drawn.pieces[1].start.x, 32.0, 1e-9);
    EXPECT_NEAR(drawn.pieces[1].end.x, 60.0, 1e-9);
}

TEST_F(VdDbNetDrawTest, ALabelLeavesAGapCentredOnItAndReadsLeftToRight)
{
    // The gap is measured with a text of height 2.3, the label height 1.8 plus the line width 0.5,
    // although the label itself is drawn 1.8 high, as checked at the end of the loop.
    const double length = labelLength(L"В1", 1.8 + 0.5);
    for (const bool reversed : {false, true})
    {
        auto net = reversed ? lineThrough({{30, 10}, {0, 10}}) : lineThrough({{0, 10}, {30, 10}});
        net->setTypeNet(L"В1");
        ASSERT_EQ(net->addInscription(AcGePoint3d(12, 10, 0)), 1);
        const Recorded drawn = plan(*net);
        ASSERT_EQ(drawn.pieces.size(), 2u) << reversed;
        // The inner ends of the two pieces bound the gap. On the reversed line start and end
        // change places, hence max and min instead of fixed ends.
        const double left = std::max(drawn.pieces[0].start.x, drawn.pieces[0].end.x);
        const double right = std::min(drawn.pieces[1].start.x, drawn.pieces[1].end.x);
        EXPECT_NEAR((left + right) / 2.0, 12.0, 1e-9);
        EXPECT_NEAR(right - left, length, 1e-9);
        ASSERT_EQ(drawn.texts.size(), 1u);
        const AcDbText& text = *drawn.texts[0];
        EXPECT_EQ(CString(text.textStringConst()), CString(L"В1"));
        // The z is taken from the text itself, so the comparison covers the plan position alone.
        EXPECT_TRUE(text.alignmentPoint().isEqualTo(AcGePoint3d(12, 10, text.alignmentPoint().z)));
        // The remainder maps a full turn to 0, so 0 and 2 pi both pass. A label standing on its
        // head gives pi or -pi and fails, which is what the reversed line is there to show.
        EXPECT_NEAR(std::remainder(text.rotation(), 2.0 * std::numbers::pi), 0.0, 1e-9);
        EXPECT_NEAR(text.height(), 1.8, 1e-12);
    }
}

TEST_F(VdDbNetDrawTest, WhilePlottingALabelTurnsWithThePlotRotationOfTheActiveLayout)
{
    // Paper space current, its layout turned; a line to the east with a label.
    auto* layout = new AcDbLayout();
    layout->setBlockTableRecordId(m_db.paperSpaceId());
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(m_db.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId layoutId;
    ASSERT_EQ(named->setAt(L"VD_NET_LAYOUT", layout, layoutId), Acad::eOk);
    named->close();
    // The layout now belongs to the database, so it is closed and not deleted. It has to be closed
    // before the loop below opens it for writing again.
    layout->close();
    {
        // The inner block closes the paper space record before anything is drawn.
        AcDbObjectPointer<AcDbBlockTableRecord> paper(m_db.paperSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(paper.openStatus(), Acad::eOk);
        paper->setLayoutId(layoutId);
    }
    ASSERT_EQ(m_db.setTilemode(false), Acad::eOk);
    auto net = lineThrough({{0, 0}, {30, 0}});
    net->setTypeNet(L"В1");
    ASSERT_EQ(net->addInscription(AcGePoint3d(15, 0, 0)), 1);
    // Turned by a half or three quarter turns the east reads leftward on the sheet: the label
    // turns over; by a quarter turn it still reads upward.
    struct Case
    {
        AcDbLayout::PlotRotation rotation;
        bool plotting;
        double directionX;
    };
    // The last case repeats the half turn without plotting: the label must then stay as it is, so
    // the rotation counts for plotting alone.
    for (const Case& c : {Case{AcDbLayout::k0degrees, true, 1.0}, Case{AcDbLayout::k90degrees, true, 1.0},
                          Case{AcDbLayout::k180degrees, true, -1.0}, Case{AcDbLayout::k270degrees, true, -1.0},
                          Case{AcDbLayout::k180degrees, false, 1.0}})
    {
        {
            // Scoped so that the layout is closed again, with its new rotation, before draw2d
            // runs.
            AcDbObjectPointer<AcDbLayout> open(layoutId, AcDb::kForWrite);
            ASSERT_EQ(open->setPlotRotation(c.rotation), Acad::eOk);
        }
        GiDisplayList list;
        GiDisplayContext context(list);
        // The net is not in a database, so the context carries m_db, where the current space and
        // its layout were set up. displayed() sets neither the database nor the plot flag, so the
        // context is built by hand here.
        context.setDatabase(&m_db);
        context.setPlotGeneration(c.plotting);
        net->draw2d(&context.worldDraw());
        int texts = 0;
        for (const GiPrimitive& p : list)
            if (p.kind == GiPrimitive::kText)
            {
                ++texts;
                EXPECT_NEAR(p.direction.x, c.directionX, 1e-9) << c.rotation << " " << c.plotting;
            }
        // Without this count a drawing with no label at all would pass, since the direction is
        // checked inside the loop.
        EXPECT_EQ(texts, 1);
    }
    // Back to model space before the fixture tears down.
    ASSERT_EQ(m_db.setTilemode(true), Acad::eOk);
}

TEST_F(VdDbNetDrawTest, ParallelPipesStandTwoLineWidthsApart)
{
    struct Case
    {
        int pipes;
        std::vector<double> offsets;
    };
    // The pipes lie evenly about the axis, 1.0 apart, which is twice the width 0.5. Pipe i of n is
    // at i - (n - 1) / 2, so four pipes start at -1.5 and an even count leaves the axis itself
    // empty.
    for (const Case& c : {Case{3, {-1.0, 0.0, 1.0}}, Case{2, {-0.5, 0.5}}, Case{4, {-1.5, -0.5, 0.5, 1.5}},
                          Case{1, {0.0}}})
    {
        auto net = lineThrough({{0, 0}, {30, 0}});
        net->setDrawMultiPipe(1);
        net->segmentInfo(0)->setPipeCount(c.pipes);
        const Recorded drawn = plan(*net);
        std::vector<double> ys;
        for (const Piece& piece : drawn.pieces)
        {
            EXPECT_NEAR(piece.start.y, piece.end.y, 1e-9);
            EXPECT_NEAR(std::abs(piece.end.x - piece.start.x), 30.0, 1e-9);
            ys.push_back(piece.start.y);
        }
        // Sorted by offset so that the order in which the parallels are drawn does not matter.
        std::sort(ys.begin(), ys.end());
        ASSERT_EQ(ys.size(), c.offsets.size()) << c.pipes;
        for (std::size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], c.offsets[i], 1e-9) << c.pipes;
    }
    // Without the flag three pipes draw one line.
    auto net = lineThrough({{0, 0}, {30, 0}});
    net->segmentInfo(0)->setPipeCount(3);
    EXPECT_EQ(plan(*net).pieces.size(), 1u);
}

TEST_F(VdDbNetDrawTest, BreaksOpenAGapInsideAPieceOnly)
{
    // A break inside the second segment, and one across the label's gap.
    auto net = lineThrough({{0, 0}, {30, 0}, {60, 0}});
    net->setTypeNet(L"К");
    // A break is given by line parameters: the whole part is the segment, the fraction the share
    // of its length. On the segment from x = 30 to 60, 1.2 is 30 + 0.2 * 30 = 36 and 1.4 is 42.
    ASSERT_EQ(net->addBreakOfNet(1.2, 1.4), 1);
    ASSERT_EQ(net->addInscription(AcGePoint3d(15, 0, 0)), 1);
    // On the first segment this is x = 13.5 to 16.5, around the label at 15.
    ASSERT_EQ(net->addBreakOfNet(0.45, 0.55), 1);
    const Recorded drawn = plan(*net);
    // Two pieces beside the label and two beside the first break: the break at the label adds no
    // piece of its own.
    ASSERT_EQ(drawn.pieces.size(), 4u);
    EXPECT_NEAR(drawn.pieces[2].start.x, 30.0, 1e-9);
    EXPECT_NEAR(drawn.pieces[2].end.x, 36.0, 1e-9);
    EXPECT_NEAR(drawn.pieces[3].start.x, 42.0, 1e-9);
    EXPECT_NEAR(drawn.pieces[3].end.x, 60.0, 1e-9);
}

TEST_F(VdDbNetDrawTest, AnArcCutByALabelKeepsItsShareOfTheSweep)
{
    // A half circle of radius 10 from (0,0) to (20,0); the label at its top.
    auto net = lineThrough({{0, 0}, {20, 0}});
    // Bulge 1 is a half circle running counterclockwise from (0,0), so it passes below the centre
    // (10,0) and its middle is (10,-10), where the label goes.
    net->setBulgeAt(0, 1.0);
    net->setTypeNet(L"Т");
    ASSERT_EQ(net->addInscription(AcGePoint3d(10, -10, 0)), 1);
    const Recorded drawn = plan(*net);
    ASSERT_EQ(drawn.pieces.size(), 2u);
    for (const Piece& piece : drawn.pieces)
    {
        // Each piece stays on the circle: its bulge gives the circle's radius back.
        const double chord = piece.start.distanceTo(piece.end);
        // For the whole arc this gives 20 * (1 + 1) / (4 * 1) = 10. A piece that kept the bulge 1
        // with its shorter chord would give half that chord, less than 10, so ends lying on the
        // circle are not enough to pass.
        const double radius = chord * (1.0 + piece.bulge * piece.bulge) / (4.0 * std::abs(piece.bulge));
        EXPECT_NEAR(radius, 10.0, 1e-9);
        EXPECT_NEAR(AcGePoint2d(10, 0).distanceTo(piece.start), 10.0, 1e-9);
        EXPECT_NEAR(AcGePoint2d(10, 0).distanceTo(piece.end), 10.0, 1e-9);
    }
}

TEST_F(VdDbNetDrawTest, DrawingChangesNothingStored)
{
    auto net = lineThrough({{0, 0}, {30, 0}, {60, 0}});
    net->setTypeNet(L"В1");
    net->setTextStyle(L"NoSuchStyle");
    ASSERT_EQ(net->addInscription(AcGePoint3d(15, 0, 0)), 1);
    // Only 0.2 from the first label, so the two get in each other's way in the drawing, yet both
    // must still be stored afterwards.
    ASSERT_EQ(net->addInscription(AcGePoint3d(15.2, 0, 0)), 1);
    // A break in the label's gap draws nothing and stays.
    ASSERT_EQ(net->addBreakOfNet(0.49, 0.51), 1);
    // The recorded plan is thrown away. Both the plan and the 3-D drawing run before the checks,
    // so a change made by either one would show.
    plan(*net);
    GiDisplayList shaded = displayed(*net, kAcGiHideOrShadeCommand);
    EXPECT_FALSE(shaded.empty());
    EXPECT_EQ(CString(net->textStyle()), CString(L"NoSuchStyle"));
    EXPECT_EQ(net->numBreakOfNet(), 1);
    EXPECT_EQ(net->numberInscriptions(), 2);
}

TEST_F(VdDbNetDrawTest, WhileDraggingLinesHaveNoWidth)
{
    auto net = lineThrough({{0, 0}, {30, 0}});
    const auto filled = [](const GiDisplayList& list)
    { return std::count_if(list.begin(), list.end(), [](const GiPrimitive& p) { return p.filled; }); };
    // The count for a normal display comes first: it proves that the width shows up as filled
    // primitives, without which the zero while dragging would say nothing.
    EXPECT_GT(filled(displayed(*net, kAcGiStandardDisplay)), 0);
    const GiDisplayList dragged = displayed(*net, kAcGiStandardDisplay, true);
    EXPECT_EQ(filled(dragged), 0);
    // An empty drawing also has no filled primitives, so the line must be seen to be still there.
    EXPECT_FALSE(dragged.empty());
}

// ---- 3-D drawing ----

// The circles (cylinders) of a display list.
std::vector<GiPrimitive> circles(const GiDisplayList& list)
{
    // The primitives are copied, so the result stays valid when the list passed in is a temporary,
    // as in circles(displayed(...)).
    std::vector<GiPrimitive> out;
    for (const GiPrimitive& p : list)
        if (p.kind == GiPrimitive::kCircle)
            out.push_back(p);
    return out;
}

TEST_F(VdDbNetDrawTest, APipeIsACylinderOfItsDiameterRestingOnTheStoredBottoms)
{
    // Whatever the output scale, the cylinder is the pipe's own size.
    for (const double scale : {1.0, 2.5})
    {
        vdobSetOutputScale(scale, &m_db);
        auto net = lineThrough({{0, 0}, {30, 0}});
        net->segmentInfo(0)->setPipeDiam(0.4);
        // Replaces the falling heights from lineThrough with a rise of 1 over 30, so that the axis
        // has a slope to check.
        net->segmentInfo(0)->setZInStartOfSegment(100.0);
        net->segmentInfo(0)->setZInEndOfSegment(101.0);
        const std::vector<GiPrimitive> drawn = circles(displayed(*net, kAcGiHideOrShadeCommand));
        ASSERT_EQ(drawn.size(), 1u) << scale;
        // The stored height is the pipe's bottom, so the centre lies one radius higher: 100 + 0.4
        // / 2 = 100.2. The lift is straight up, not square to the sloping axis, so x stays 0.
        EXPECT_TRUE(drawn[0].center.isEqualTo(AcGePoint3d(0, 0, 100.2)));
        EXPECT_NEAR(drawn[0].radius, 0.2, 1e-12);
        EXPECT_TRUE(drawn[0].normal.isEqualTo(AcGeVector3d(30, 0, 1) / std::sqrt(901.0)));
        // The thickness extrudes the circle along its normal and so is the sloping length, the
        // root of 30 * 30 + 1 * 1, not the plan length 30.
        EXPECT_NEAR(drawn[0].traits.thickness, std::sqrt(901.0), 1e-9);
        EXPECT_EQ(net->is2dMode(), 0);
    }
}

TEST_F(VdDbNetDrawTest, ParallelPipesIn3dStandTwoDiametersApart)
{
    struct Case
    {
        int pipes;
        int multi;
        std::vector<double> ys;
    };
    // The spacing is twice the diameter, 2 * 0.4 = 0.8, centred on the axis. One pipe is drawn
    // when the flag is off, whatever the count, and also when the count is 0.
    for (const Case& c : {Case{3, 1, {-0.8, 0.0, 0.8}}, Case{2, 1, {-0.4, 0.4}}, Case{3, 0, {0.0}},
                          Case{1, 1, {0.0}}, Case{0, 1, {0.0}}})
    {
        auto net = lineThrough({{0, 0}, {30, 0}});
        net->setDrawMultiPipe(c.multi);
        net->segmentInfo(0)->setPipeDiam(0.4);
        net->segmentInfo(0)->setPipeCount(c.pipes);
        std::vector<double> ys;
        for (const GiPrimitive& circle : circles(displayed(*net, kAcGiHideOrShadeCommand)))
            ys.push_back(circle.center.y);
        std::sort(ys.begin(), ys.end());
        ASSERT_EQ(ys.size(), c.ys.size()) << c.pipes;
        for (std::size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], c.ys[i], 1e-9) << c.pipes;
    }
}

TEST_F(VdDbNetDrawTest, CablesAre3dLinesWithParallelsAFifthOfTheWidthApart)
{
    auto net = lineThrough({{0, 0}, {30, 0}});
    // Turned into a cable, the line takes its number of parallels from the cable count instead of
    // the pipe count.
    net->setIsPipe(0);
    net->setDrawMultiPipe(1);
    net->segmentInfo(0)->setCableCount(3);
    std::vector<double> ys;
    for (const GiPrimitive& p : displayed(*net, kAcGiHideOrShadeCommand))
    {
        // Other primitives are passed over, and front and back below need a polyline that has
        // points.
        if (p.kind != GiPrimitive::kPolyline || p.points.size() < 2)
            continue;
        // A cable runs at the stored heights themselves, 100 to 99, without the lift by a radius
        // that a pipe gets.
        EXPECT_NEAR(p.points.front().z, 100.0, 1e-9);
        EXPECT_NEAR(p.points.back().z, 99.0, 1e-9);
        ys.push_back(p.points.front().y);
    }
    std::sort(ys.begin(), ys.end());
    ASSERT_EQ(ys.size(), 3u);
    // A fifth of the line width 0.5 is 0.1, so three cables lie at -0.1, 0 and 0.1.
    EXPECT_NEAR(ys[0], -0.1, 1e-9);
    EXPECT_NEAR(ys[1], 0.0, 1e-9);
    EXPECT_NEAR(ys[2], 0.1, 1e-9);
    EXPECT_TRUE(circles(displayed(*net, kAcGiHideOrShadeCommand)).empty());
}

TEST_F(VdDbNetDrawTest, TheGroundProfileIsDrawnIn3dButNotWhileDragging)
{
    auto net = lineThrough({{0, 0}, {30, 0}});
    net->setViewSrfSection(1);
    // A profile point is a distance along the line and a height. This line starts at the origin
    // and follows the x axis, so distance 10 with height 103 becomes (10, 0, 103).
    net->addViewPrfPoint(0.0, 102.0);
    net->addViewPrfPoint(10.0, 103.0);
    net->addViewPrfPoint(30.0, 101.0);
    const auto profile = [](const GiDisplayList& list)
    {
        std::vector<AcGePoint3d> points;
        // Colour index 1 marks the profile; the line itself has index 3 from lineThrough. Points
        // of several polylines are joined in drawing order.
        for (const GiPrimitive& p : list)
            if (p.kind == GiPrimitive::kPolyline && p.traits.color.colorIndex() == 1)
                points.insert(points.end(), p.points.begin(), p.points.end());
        return points;
    };
    const std::vector<AcGePoint3d> shown = profile(displayed(*net, kAcGiHideOrShadeCommand));
    // At least three, since a profile drawn in separate stretches would repeat the points where
    // they meet. It also guards front and back on an empty vector.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_TRUE(shown.front().isEqualTo(AcGePoint3d(0, 0, 102)));
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const AcGePoint3d& p) { return p.isEqualTo(AcGePoint3d(10, 0, 103)); }));
    EXPECT_TRUE(shown.back().isEqualTo(AcGePoint3d(30, 0, 101)));
    EXPECT_TRUE(profile(displayed(*net, kAcGiHideOrShadeCommand, true)).empty());
}

TEST_F(VdDbNetDrawTest, ALineOfOneVertexDrawsOnlyAWell)
{
    auto plain = lineThrough({{5, 5}});
    // One vertex makes no segment, so there is no pipe to draw and a plain vertex adds nothing of
    // its own.
    EXPECT_TRUE(displayed(*plain, kAcGiHideOrShadeCommand).empty());
    auto well = lineThrough({{5, 5}});
    ASSERT_NE(well->changeTypeVertex(0, VdDbVertex::kShaft), nullptr);
    EXPECT_FALSE(displayed(*well, kAcGiHideOrShadeCommand).empty());
}

// ---- View choice ----

TEST_F(VdDbNetDrawTest, TheRegenTypeChoosesThePlanOrThe3dDrawing)
{
    struct Case
    {
        AcGiRegenType type;
        bool cylinders;
        bool anything;
    };
    // Three types give the plan, two the 3-D drawing, and the invalid type draws nothing.
    for (const Case& c : {Case{kAcGiStandardDisplay, false, true}, Case{kAcGiForExplode, false, true},
                          Case{kAcGiSaveWorldDrawForProxy, false, true}, Case{kAcGiHideOrShadeCommand, true, true},
                          Case{kAcGiRenderCommand, true, true}, Case{eAcGiRegenTypeInvalid, false, false}})
    {
        // A new net for each case, so the 2-D or 3-D mode left by one drawing cannot affect the
        // next.
        auto net = lineThrough({{0, 0}, {30, 0}});
        const GiDisplayList list = displayed(*net, c.type);
        EXPECT_EQ(!circles(list).empty(), c.cylinders) << c.type;
        // The plan and an empty drawing both have no cylinders; this second check tells them
        // apart.
        EXPECT_EQ(!list.empty(), c.anything) << c.type;
    }
}
} // namespace
} // namespace vdDbNetDrawTest
