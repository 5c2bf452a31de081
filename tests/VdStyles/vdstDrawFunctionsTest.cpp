// The drawing helpers in the recording context (whole entities recorded) and in a display
// context (primitives): the frame and mask around an MText, solid hatches with islands,
// polylines and MTexts, and the logical-to-real property conversions.

#include "vdstDrawFunctions.h"


#include "VdGiWorldDraw.h"

#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbWipeout.h"
#include "ed/acedColors.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vdstDrawFunctionsTest
{
namespace
{
// The tests run against an empty database of their own, made the working database for their
// duration. TearDown puts the former one back before the member is destroyed, so the host is not
// left pointing at a dead object.
class VdstDrawFunctionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

// Takes over the recorded entities: the pointers arrive untyped and are wrapped so that they are
// deleted with the vector. Each test calls this once per recording context, because a second call
// could give the same entity two owners.
std::vector<std::unique_ptr<AcDbEntity>> takeEntities(const VdGiWorldDraw& draw)
{
    AcDbVoidPtrArray pointers;
    draw.entityArray(pointers);
    std::vector<std::unique_ptr<AcDbEntity>> entities;
    for (int i = 0; i < pointers.length(); ++i)
        entities.emplace_back(static_cast<AcDbEntity*>(pointers[i]));
    return entities;
}

// The contents and height are fixed, so the texts differ only in place, direction and attachment.
// The result stays outside the database and belongs to the caller.
std::unique_ptr<AcDbMText> makeText(AcDbMText::AttachmentPoint attachment, const AcGePoint3d& location,
                                    const AcGeVector3d& direction = AcGeVector3d::kXAxis)
{
    auto text = std::make_unique<AcDbMText>();
    text->setDatabaseDefaults(); // the working database's text style
    text->setContents(L"ПК 12+34.56");
    text->setTextHeight(2.5);
    text->setLocation(location);
    text->setDirection(direction);
    text->setAttachment(attachment);
    return text;
}

AcCmColor rgb(int red, int green, int blue)
{
    AcCmColor color;
    // The casts keep only the low eight bits, so the arguments must lie between 0 and 255. A value
    // of 256 would turn into 0.
    color.setRGB(static_cast<Adesk::UInt8>(red), static_cast<Adesk::UInt8>(green), static_cast<Adesk::UInt8>(blue));
    return color;
}

// Whether the point lies inside the closed outline by the even-odd rule.
bool insideEvenOdd(const std::vector<AcGePoint3d>& outline, double x, double y)
{
    bool inside = false;
    // The index j starts at the last point, so the closing edge is tested along with the others
    // and the outline need not repeat its first point. With an empty outline the subtraction wraps
    // round, but the loop does not run and j is never used.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
    {
        const AcGePoint3d& a = outline[i];
        const AcGePoint3d& b = outline[j];
        // An edge counts when its ends lie on different sides of the height y and it crosses that
        // height to the right of x. Comparing both ends with the same strict sign counts a corner
        // once for the two edges that pass through it, and it also skips horizontal edges, so the
        // division never meets a zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

void expectNear(const AcGePoint2d& actual, const AcGePoint2d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST_F(VdstDrawFunctionsTest, TheRectangleLiesAroundTheTextByItsAttachment)
{
    const AcCmColor red = rgb(255, 0, 0);
    const struct
    {
        AcDbMText::AttachmentPoint attachment;
        double gap;
    } rows[] = {{AcDbMText::kBottomLeft, 0.0}, {AcDbMText::kMiddleCenter, 0.5}, {AcDbMText::kTopLeft, 1.0}};
    for (const auto& row : rows)
    {
        const AcGePoint3d location(10, 20, 3);
        auto text = makeText(row.attachment, location);
        // The size depends on the font in use, so it is measured and the expected corners are
        // built from it. A size of zero would make the checks below meaningless.
        const double h = text->actualHeight();
        const double w = text->actualWidth();
        ASSERT_GT(h, 0.0);
        ASSERT_GT(w, 0.0);
        VdGiWorldDraw draw;
        // After the text come the rounded-shape flag, the gap, the frame flag and the mask flag.
        // The colour, linetype and weight that follow belong to the frame, and the last two
        // arguments are the wipeout flag and the mask colour. Here only the frame is asked for, so
        // one entity is expected.
        vdstDrawMTextBorder(&draw, text.get(), 0, row.gap, 1, 0, red, AcDbObjectId::kNull, AcDb::kLnWt050, 0, red);
        const auto entities = takeEntities(draw);
        ASSERT_EQ(entities.size(), 1u);
        const auto* frame = AcDbPolyline::cast(entities[0].get());
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->numVerts(), 4u);
        EXPECT_TRUE(frame->isClosed());
        EXPECT_DOUBLE_EQ(frame->elevation(), 3.0);
        EXPECT_EQ(frame->lineWeight(), AcDb::kLnWt050);
        AcGePoint2d corner;
        // Vertex 0 is the lower left corner and vertex 2 the upper right. For a centred text 10
        // wide and 2.5 high with gap 0.5, vertex 0 falls at (4.5, 18.25) and vertex 2 at (15.5,
        // 21.75).
        frame->getPointAt(0, corner);
        const double g = row.gap;
        if (row.attachment == AcDbMText::kBottomLeft)
            expectNear(corner, AcGePoint2d(10, 20)); // gap 0: P0 is the location
        else if (row.attachment == AcDbMText::kMiddleCenter)
            expectNear(corner, AcGePoint2d(10 - w / 2 - g, 20 - h / 2 - g)); // centred on the location
        else
            expectNear(corner, AcGePoint2d(10 - g, 20 - h - g));
        AcGePoint2d opposite;
        frame->getPointAt(2, opposite);
        expectNear(opposite, AcGePoint2d(corner.x + w + 2 * g, corner.y + h + 2 * g));
    }
}

TEST_F(VdstDrawFunctionsTest, TheRoundedFrameHasSixtyFourMaskPointsAndBulgesZeroOneZeroOne)
{
    // Turned by 30°: the outline turns with the text.
    const double angle = 3.141592653589793 / 6;
    const AcGeVector3d direction(std::cos(angle), std::sin(angle), 0);
    auto text = makeText(AcDbMText::kBottomLeft, AcGePoint3d(5, 5, 2), direction);
    const double h = text->actualHeight();
    const double w = text->actualWidth();
    const double g = 0.25;
    const AcGeVector2d u(direction.x, direction.y);
    // This is u turned a quarter counter-clockwise, the upward direction of the text. The expected
    // points are built along u and v so that they turn with it.
    const AcGeVector2d v(-u.y, u.x);
    // With the bottom left attachment the location is the corner of the text itself, and the gap
    // moves the outline back along both axes. At 30° and gap 0.25 this gives about (4.908, 4.658).
    const AcGePoint2d p0 = AcGePoint2d(5, 5) - u * g - v * g;
    const AcGePoint2d p3 = p0 + v * (h + 2 * g);
    // The height with both gaps is h + 2g, so a half circle on a short side has exactly half of
    // that as its radius.
    const double r = h / 2 + g;

    VdGiWorldDraw draw;
    // The traits are shared by whatever is drawn next, so the helper must put back the colour and
    // weight it sets for the mask and the frame. They are read here, before the call, to have
    // something to compare with.
    const AcCmEntityColor before = draw.subEntityTraits().trueColor();
    const AcDb::LineWeight weightBefore = draw.subEntityTraits().lineWeight();
    vdstDrawMTextBorder(&draw, text.get(), 1, g, 1, 1, rgb(0, 0, 255), AcDbObjectId::kNull, AcDb::kLnWt035, 0,
                        rgb(255, 255, 255));
    EXPECT_EQ(draw.subEntityTraits().trueColor(), before);
    EXPECT_EQ(draw.subEntityTraits().lineWeight(), weightBefore);
    EXPECT_EQ(draw.subEntityTraits().fillType(), kAcGiFillNever);
    const auto entities = takeEntities(draw);
    ASSERT_EQ(entities.size(), 2u);

    // The mask: a solid hatch over the 64 outline points, the first at the top of the left half
    // circle, all at the distance r from the centres of the short sides.
    const auto* mask = AcDbHatch::cast(entities[0].get());
    ASSERT_NE(mask, nullptr);
    Adesk::Int32 loopType = 0;
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    ASSERT_EQ(mask->getLoopAt(0, loopType, points, bulges), Acad::eOk);
    // The loop may come back with its first point repeated at the end, so more than 64 points are
    // accepted and only the first 64 are checked.
    ASSERT_GE(points.length(), 64);
    expectNear(points[0], p3);
    const AcGePoint2d leftCentre = p0 + v * r;
    const AcGePoint2d rightCentre = p0 + u * (w + 2 * g) + v * r;
    for (int i = 0; i < 64; ++i)
    {
        // The first 32 points belong to the left half circle and the next 32 to the right one, so
        // the centre changes at index 32.
        const double toCentre = i < 32 ? points[i].distanceTo(leftCentre) : points[i].distanceTo(rightCentre);
        EXPECT_NEAR(toCentre, r, 1e-9) << i;
    }

    // The frame: two straight sides and two half circles.
    const auto* frame = AcDbPolyline::cast(entities[1].get());
    // The frame is recorded after the mask. In the opposite order the mask would be drawn over it.
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->numVerts(), 4u);
    // A bulge is the tangent of a quarter of the sweep, so 1 means a half circle and 0 a straight
    // side. Each value belongs to the vertex where its segment starts.
    const double expected[4] = {0, 1, 0, 1};
    for (unsigned int i = 0; i < 4; ++i)
    {
        double bulge = -1;
        frame->getBulgeAt(i, bulge);
        EXPECT_EQ(bulge, expected[i]) << i;
    }
    EXPECT_EQ(frame->lineWeight(), AcDb::kLnWt035);
    EXPECT_EQ(frame->entityColor(), rgb(0, 0, 255).entityColor());
}

TEST_F(VdstDrawFunctionsTest, MasksAreWipeoutsOnlyWhenRecordedAndAskedFor)
{
    auto text = makeText(AcDbMText::kBottomLeft, AcGePoint3d(0, 0, 0));
    const AcCmColor white = rgb(255, 255, 255);
    {
        VdGiWorldDraw draw;
        // The frame is off and the mask is on, with the wipeout flag set, so the one recorded
        // entity must be the wipeout.
        vdstDrawMTextBorder(&draw, text.get(), 0, 0.5, 0, 1, white, AcDbObjectId::kNull, AcDb::kLnWtByLayer, 1, white);
        const auto entities = takeEntities(draw);
        ASSERT_EQ(entities.size(), 1u);
        EXPECT_NE(AcDbWipeout::cast(entities[0].get()), nullptr);
    }
    {
        VdGiWorldDraw draw;
        // The same call with the wipeout flag cleared records a solid hatch in its place.
        vdstDrawMTextBorder(&draw, text.get(), 0, 0.5, 0, 1, white, AcDbObjectId::kNull, AcDb::kLnWtByLayer, 0, white);
        const auto entities = takeEntities(draw);
        ASSERT_EQ(entities.size(), 1u);
        EXPECT_NE(AcDbHatch::cast(entities[0].get()), nullptr);
    }
    {
        VdGiWorldDraw draw;
        // With both frame and mask off, the wipeout flag has no effect on its own and nothing is
        // recorded.
        vdstDrawMTextBorder(&draw, text.get(), 1, 0.5, 0, 0, white, AcDbObjectId::kNull, AcDb::kLnWtByLayer, 1, white);
        EXPECT_EQ(draw.entityCount(), 0);
    }
    // On the screen: a filled polygon even with the wipeout asked for, and the rounded frame
    // exploded into its two lines and two arcs.
    vdhost::GiDisplayList list;
    // The context writes its primitives into the list, so the list is declared first and outlives
    // it. The counts are taken from the list after the call.
    vdhost::GiDisplayContext context(list);
    vdstDrawMTextBorder(&context.worldDraw(), text.get(), 1, 0.5, 1, 1, white, AcDbObjectId::kNull,
                        AcDb::kLnWtByLayer, 1, white);
    int polygons = 0;
    int lines = 0;
    int arcs = 0;
    for (const auto& primitive : list)
    {
        // Only filled polygons are masks. The frame arrives as separate lines and arcs, which are
        // counted below.
        if (primitive.kind == vdhost::GiPrimitive::kPolygon && primitive.filled)
        {
            ++polygons;
            EXPECT_EQ(primitive.points.size(), 64u);
        }
        // The comparison adds 1 when it is true and 0 otherwise.
        lines += primitive.kind == vdhost::GiPrimitive::kPolyline;
        arcs += primitive.kind == vdhost::GiPrimitive::kArc;
    }
    EXPECT_EQ(polygons, 1);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(arcs, 2);
}

TEST_F(VdstDrawFunctionsTest, SolidHatchesKeepTheirIslandsEmpty)
{
    AcDbHatch hatch;
    ASSERT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"SOLID"), Acad::eOk);
    // The first corner is repeated at the end, so each loop has five points and needs five bulges,
    // which is the length of the array filled below.
    auto square = [](double x0, double y0, double x1, double y1) {
        AcGePoint2dArray points;
        points.append(AcGePoint2d(x0, y0));
        points.append(AcGePoint2d(x1, y0));
        points.append(AcGePoint2d(x1, y1));
        points.append(AcGePoint2d(x0, y1));
        points.append(AcGePoint2d(x0, y0));
        return points;
    };
    AcGeDoubleArray flat;
    for (int i = 0; i < 5; ++i)
        flat.append(0.0);
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, square(0, 0, 10, 10), flat), Acad::eOk);
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kPolyline, square(3, 3, 7, 7), flat), Acad::eOk);
    // A separate loop with a half circle on its top side (bulge 1 from (20, 5) to (12, 5)).
    AcGePoint2dArray rounded = square(12, 0, 20, 5);
    AcGeDoubleArray roundedBulges = flat;
    // Index 2 is the corner (20, 5), and the bulge there shapes the segment to (12, 5). Travel is
    // counter-clockwise, so a positive bulge pushes the half circle outwards, above the top side.
    roundedBulges[2] = 1.0;
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kPolyline, rounded, roundedBulges), Acad::eOk);

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    vdstDrawHatch(&context.worldDraw(), &hatch);
    std::vector<const vdhost::GiPrimitive*> fills;
    for (const auto& primitive : list)
    {
        if (primitive.kind == vdhost::GiPrimitive::kPolygon && primitive.filled)
            fills.push_back(&primitive);
    }
    // The three loops must arrive as a single filled polygon. That is why the checks below use the
    // even-odd rule: inside the island a ray crosses an even number of edges, although the point
    // lies within the outer square.
    ASSERT_EQ(fills.size(), 1u);
    const std::vector<AcGePoint3d>& outline = fills[0]->points;
    EXPECT_TRUE(insideEvenOdd(outline, 1, 1));
    EXPECT_TRUE(insideEvenOdd(outline, 8.5, 5));
    EXPECT_FALSE(insideEvenOdd(outline, 5, 5)); // the island
    EXPECT_TRUE(insideEvenOdd(outline, 16, 2));
    EXPECT_TRUE(insideEvenOdd(outline, 16, 8.5)); // under the half circle of radius 4 about (16, 5)
    // The point is 3.5 away from (16, 5) in both directions, a distance of about 4.95, so it lies
    // outside the radius of 4. It would be inside if the arc had been replaced by its bounding
    // box.
    EXPECT_FALSE(insideEvenOdd(outline, 19.5, 8.5));
    EXPECT_FALSE(insideEvenOdd(outline, 11, 5)); // between the loops
    // The half circle is sampled: more points than the corners of the three loops.
    EXPECT_GT(outline.size(), 20u);
    // The hatch lies at elevation 0, and the polygon must stay in that plane.
    for (const AcGePoint3d& point : outline)
        EXPECT_EQ(point.z, 0.0);

    VdGiWorldDraw draw;
    vdstDrawHatch(&draw, &hatch);
    // When recording, the hatch is kept as one entity with its islands, not broken into polygons.
    // The fill type must be back at its resting value afterwards.
    EXPECT_EQ(takeEntities(draw).size(), 1u);
    EXPECT_EQ(draw.subEntityTraits().fillType(), kAcGiFillNever);
}

TEST_F(VdstDrawFunctionsTest, PolylinesAndTextsAreWholeWhenRecordedAndInPiecesOnTheScreen)
{
    AcDbPolyline polyline;
    polyline.addVertexAt(0, AcGePoint2d(0, 0), 0.0);
    // The bulge sits on the vertex where the segment starts, so the piece from (10, 0) to (10, 10)
    // is a half circle and the piece before it is straight. The polyline is open, so the bulge of
    // the last vertex shapes nothing.
    polyline.addVertexAt(1, AcGePoint2d(10, 0), 1.0);
    polyline.addVertexAt(2, AcGePoint2d(10, 10), 0.0);
    auto text = makeText(AcDbMText::kTopLeft, AcGePoint3d(1, 2, 0));
    {
        VdGiWorldDraw draw;
        vdstDrawPolyline(&draw, &polyline);
        vdstDrawMText(&draw, text.get());
        const auto entities = takeEntities(draw);
        ASSERT_EQ(entities.size(), 2u);
        // Casting to the polyline class shows that the entity was recorded whole. Pieces would
        // appear as lines and arcs, and the count above would be higher.
        const auto* copy = AcDbPolyline::cast(entities[0].get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->numVerts(), 3u);
        const auto* mtext = AcDbMText::cast(entities[1].get());
        ASSERT_NE(mtext, nullptr);
        EXPECT_EQ(mtext->location(), AcGePoint3d(1, 2, 0));
    }
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    vdstDrawPolyline(&context.worldDraw(), &polyline);
    int lines = 0;
    int arcs = 0;
    for (const auto& primitive : list)
    {
        lines += primitive.kind == vdhost::GiPrimitive::kPolyline;
        arcs += primitive.kind == vdhost::GiPrimitive::kArc;
    }
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(lines, 1);
    // The list already holds the pieces of the polyline, so its size is kept to tell them from
    // what the text adds.
    const std::size_t before = list.size();
    vdstDrawMText(&context.worldDraw(), text.get());
    int texts = 0;
    std::size_t index = 0;
    for (const auto& primitive : list)
    {
        // The index comes first in the condition so that it advances for each primitive. Placed
        // after the kind test, it would stand still on primitives of other kinds and the
        // comparison with the earlier size would go wrong.
        if (index++ >= before && primitive.kind == vdhost::GiPrimitive::kText)
        {
            ++texts;
            EXPECT_EQ(primitive.text, L"ПК 12+34.56");
        }
    }
    EXPECT_EQ(texts, 1);
}

TEST_F(VdstDrawFunctionsTest, BlocksDrawTheirVisiblePiecesAndAttributes)
{
    // The block: a line, a polyline, an invisible circle and an attribute definition.
    AcDbObjectId blockId;
    {
        // The table is open for writing only within this scope. It is closed at the end of the
        // braces, before the reference below is drawn.
        AcDbObjectPointer<AcDbBlockTable> table(m_db.blockTableId(), AcDb::kForWrite);
        auto* block = new AcDbBlockTableRecord();
        block->setName(L"Знак");
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        // Each piece is closed once appended, as a block's entities are before anything reads them.
        auto append = [block](AcDbEntity* entity) {
            // A failed assertion leaves only this lambda, not the test, and in that case the
            // entity is not closed.
            ASSERT_EQ(block->appendAcDbEntity(entity), Acad::eOk);
            entity->close();
        };
        append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
        auto* polyline = new AcDbPolyline();
        polyline->addVertexAt(0, AcGePoint2d(0, 0));
        polyline->addVertexAt(1, AcGePoint2d(0, 1));
        append(polyline);
        auto* hidden = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
        // An invisible piece must be left out of the drawing, and the loop over the results checks
        // that no circle was recorded.
        hidden->setVisibility(AcDb::kInvisible);
        append(hidden);
        append(new AcDbAttributeDefinition(AcGePoint3d(0, 2, 0), L"?", L"НОМЕР", L"Номер"));
        block->close();
    }
    // The insertion point moves the block by (10, 10), so the line from (0, 0) to (1, 0) must end
    // at (11, 10) and the polyline must start at (10, 10).
    AcDbBlockReference reference(AcGePoint3d(10, 10, 0), blockId);
    ASSERT_EQ(reference.appendAttribute(new AcDbAttribute(AcGePoint3d(10, 12, 0), L"17", L"НОМЕР")), Acad::eOk);

    const struct
    {
        int drawAttributes;
        // Two entities are the line and the polyline. The third is the attribute of the reference,
        // drawn only on request. The attribute definition inside the block adds nothing in either
        // case, nor does the invisible circle.
        std::size_t recorded;
    } rows[] = {{0, 2u}, {1, 3u}};
    for (const auto& row : rows)
    {
        VdGiWorldDraw draw;
        vdstDrawBlock(&draw, &reference, row.drawAttributes);
        const auto entities = takeEntities(draw);
        ASSERT_EQ(entities.size(), row.recorded) << row.drawAttributes;
        // The line lands where the reference puts it; the polyline is recorded whole.
        bool line = false;
        bool polyline = false;
        for (const auto& entity : entities)
        {
            EXPECT_EQ(AcDbCircle::cast(entity.get()), nullptr);
            // The line may be recorded as a polyline or as a line entity, and both forms are
            // accepted. It is recognised by its end at (11, 10), so the test depends on the
            // position and not on the class.
            if (const auto* recorded = AcDbPolyline::cast(entity.get()))
            {
                AcGePoint3d start;
                recorded->getStartPoint(start);
                polyline = polyline || (recorded->numVerts() == 2u && start.isEqualTo(AcGePoint3d(10, 10, 0)));
                AcGePoint3d end;
                recorded->getEndPoint(end);
                line = line || end.isEqualTo(AcGePoint3d(11, 10, 0));
            }
            else if (const auto* recordedLine = AcDbLine::cast(entity.get()))
                line = line || recordedLine->endPoint().isEqualTo(AcGePoint3d(11, 10, 0));
        }
        EXPECT_TRUE(line) << row.drawAttributes;
        EXPECT_TRUE(polyline) << row.drawAttributes;
    }
}

TEST_F(VdstDrawFunctionsTest, TheBackgroundIsWhiteWhenPlottedElseTheSpacesColour)
{
    AcColorSettings saved{};
    // These colours are shared by the whole program, so they are saved here and put back at the
    // end of the test.
    ASSERT_TRUE(acedGetCurrentColors(&saved));
    // The first colour is for model space and the second for paper space. Red is in the lowest
    // byte: 0x00302010 is red 0x10, green 0x20 and blue 0x30.
    AcColorSettings colors{0x00302010u, 0x00C0B0A0u};
    ASSERT_TRUE(acedSetCurrentColors(&colors));
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    const struct
    {
        bool plot;
        bool modelSpace;
        int red;
        int green;
        int blue;
    } rows[] = {{true, true, 255, 255, 255}, {false, true, 0x10, 0x20, 0x30}, {false, false, 0xA0, 0xB0, 0xC0}};
    for (const auto& row : rows)
    {
        context.setPlotGeneration(row.plot);
        // Tilemode on means that model space is current. The first row is plotted in model space,
        // so its white shows that plotting wins over the colour of the space.
        ASSERT_EQ(m_db.setTilemode(row.modelSpace), Acad::eOk);
        const AcCmColor background = vdstBackgroundColor(&context.worldDraw());
        EXPECT_EQ(background.colorMethod(), AcCmEntityColor::kByColor);
        EXPECT_EQ(background.red(), row.red);
        EXPECT_EQ(background.green(), row.green);
        EXPECT_EQ(background.blue(), row.blue);
        // Without a context there is no way to know about plotting, so the null call is compared
        // only in the rows that are not plotted. It must then find the current space by itself.
        if (!row.plot)
        {
            const AcCmColor withoutContext = vdstBackgroundColor(nullptr);
            EXPECT_EQ(withoutContext.red(), row.red);
        }
    }
    ASSERT_TRUE(acedSetCurrentColors(&saved));
}

TEST_F(VdstDrawFunctionsTest, LogicalPropertiesBecomeTheLayersOrTheEntitys)
{
    AcDbLayerTableRecord layer;
    AcCmColor layerColor;
    layerColor.setColorIndex(5);
    layer.setColor(layerColor);
    layer.setLineWeight(AcDb::kLnWt070);
    AcDbLine entity(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    // The defaults come first because they set colour, linetype and weight. Called later, they
    // would overwrite the values chosen below.
    entity.setDatabaseDefaults(&m_db);
    AcCmColor entityColor;
    entityColor.setColorIndex(2);
    entity.setColor(entityColor);
    entity.setLineWeight(AcDb::kLnWt018);

    AcCmColor byBlock;
    byBlock.setColorMethod(AcCmEntityColor::kByBlock);
    AcCmColor byLayer;
    byLayer.setColorMethod(AcCmEntityColor::kByLayer);
    // By-block takes the colour of the entity, here 2. By-layer is handed back unchanged, not
    // replaced by the layer's 5, and without an entity by-block stays as it is.
    EXPECT_EQ(vdstConvertLogicalToRealColor(byBlock, &layer, &entity).colorIndex(), 2);
    EXPECT_TRUE(vdstConvertLogicalToRealColor(byLayer, &layer, &entity).isByLayer());
    EXPECT_TRUE(vdstConvertLogicalToRealColor(byBlock, &layer, nullptr).isByBlock());

    // Unlike the colour, a by-layer weight is replaced by the layer's own, 0.70. By-block takes
    // the entity's 0.18, while the default and a fixed weight pass through unchanged.
    EXPECT_EQ(vdstConvertLogicalToRealLineweight(AcDb::kLnWtByLayer, &layer, &entity), AcDb::kLnWt070);
    EXPECT_EQ(vdstConvertLogicalToRealLineweight(AcDb::kLnWtByBlock, &layer, &entity), AcDb::kLnWt018);
    EXPECT_EQ(vdstConvertLogicalToRealLineweight(AcDb::kLnWtByLwDefault, &layer, &entity), AcDb::kLnWtByLwDefault);
    EXPECT_EQ(vdstConvertLogicalToRealLineweight(AcDb::kLnWt025, &layer, &entity), AcDb::kLnWt025);

    const AcDbObjectId continuous = m_db.continuousLinetype();
    layer.setLinetypeObjectId(continuous);
    // The entity is itself by-block here, so converting by-block gives by-block again: the
    // entity's linetype is returned as it stands and not resolved further. Once the entity is set
    // to continuous, the same call returns continuous.
    entity.setLinetype(m_db.byBlockLinetype());
    EXPECT_EQ(vdstConvertLogicalToRealLinetype(m_db.byLayerLinetype(), &layer, &entity), continuous);
    EXPECT_EQ(vdstConvertLogicalToRealLinetype(m_db.byBlockLinetype(), &layer, &entity), m_db.byBlockLinetype());
    entity.setLinetype(continuous);
    EXPECT_EQ(vdstConvertLogicalToRealLinetype(m_db.byBlockLinetype(), &layer, &entity), continuous);
    EXPECT_EQ(vdstConvertLogicalToRealLinetype(continuous, &layer, &entity), continuous);
}
} // namespace
} // namespace vdstDrawFunctionsTest
