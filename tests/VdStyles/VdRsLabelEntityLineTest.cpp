// The line component of label layouts: its start, middle and end against hand values (offsets,
// free ends, reversed graphs, output scale), the reference direction in each orientation mode,
// anchoring to other components, the line it draws and the DWG filing ladder.

#include "AbortRecorder.h"
#include "LabelTestSupport.h"
#include "SymbolTableSupport.h"

#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStConstants.h"
#include "vdobFunctions.h"

#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace vdRsLabelEntityLineTest
{
namespace
{
using vdLabelTest::expectPoint;
using vdLabelTest::g_labelled;

// The line with its filing made reachable.
class FiledLine : public VdRsLabelEntityLine
{
public:
    using VdRsLabelEntityLine::dwgInFields;
    using VdRsLabelEntityLine::dwgOutFields;
    // The base part alone, as the component's own filing writes it first.
    Acad::ErrorStatus baseOut(AcDbDwgFiler* filer) const { return VdRsLabelEntity::dwgOutFields(filer); }
};

// The cases steer the labelled object's answers through g_labelled and ask the line for its
// points. These are worked out at the time of the call, so a changed setting shows in the next
// answer. Since the layout owns its components, a pointer from appendLine() must not be used after
// removeAll().
class VdRsLabelEntityLineTest : public vdLabelTest::LabelTest
{
protected:
    // A new line appended to the layout; the layout owns it.
    VdRsLabelEntityLine* appendLine(const wchar_t* name = nullptr)
    {
        auto* line = new VdRsLabelEntityLine(nullptr);
        // Without a name the line keeps the one it gets from its constructor or from the layout. A
        // given name is in place before append(), because other components look the line up by it.
        if (name != nullptr)
            line->setName(name);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a pointer.
        EXPECT_EQ(m_layout->append(line), 1);
        return line;
    }
};

TEST_F(VdRsLabelEntityLineTest, StartsAtTheObjectAnchorWithAUnitFreeEnd)
{
    VdRsLabelEntityLine* line = appendLine();
    EXPECT_EQ(line->type(), VdSt::kLabelEntityLine);
    EXPECT_EQ(line->startPointAnchorEntity().value(), g_strObject);
    EXPECT_EQ(line->useEndPointAnchor().value(), 0);
    EXPECT_EQ(line->length().value(), 1.0);
    // The property holds an unsigned number while kLnWtByLayer is negative, so the expected value
    // goes through the same cast to compare equal.
    EXPECT_EQ(line->lineweight().value(), static_cast<Adesk::UInt32>(AcDb::kLnWtByLayer));
    EXPECT_EQ(line->linetype().value(), m_db.byBlockLinetype());
    EXPECT_TRUE(line->color().value().isByLayer());
    expectPoint(line->acadPointLocation(0), 10, 20, "start");
    // Length 1 and angle 0 along the X axis from (10, 20) give the end (11, 20); the middle is the
    // mean of both ends.
    expectPoint(line->acadPointLocation(1), 10.5, 20, "middle");
    expectPoint(line->acadPointLocation(2), 11, 20, "end");
    // The codes 0, 1 and 2 name the start, the middle and the end; 3 is past them and answers the
    // undefined point, which callers have to check for.
    EXPECT_EQ(line->acadPointLocation(3), g_ptUndefined2d);
    EXPECT_EQ(line->acadDirection(), AcGeVector2d(1, 0));
}

// The free end is the start plus the length along the reference direction turned by the angle. A
// reversed graph flips the direction before the turn: with a quarter turn (-1, 0) becomes (0, -1),
// so length 5 leads from (10, 20) to (10, 15). The across axis does not flip, so an offset of 2
// across stays at y = 22.
TEST_F(VdRsLabelEntityLineTest, OffsetsAndFreeEndsFollowTheAnchorDirectionAndTheGraphSense)
{
    const double quarter = std::numbers::pi / 2;
    const struct
    {
        const char* name;
        // The angle is in radians and counts counterclockwise. In the last row 135 degrees and
        // length sqrt(2) give the step (-1, 1), from (10, 20) to (9, 21).
        double angle, length, xOffset, yOffset;
        int reversed;
        double startX, startY, endX, endY;
    } rows[] = {
        {"free end turned a quarter", quarter, 5, 0, 0, 0, 10, 20, 10, 25},
        {"reversed graph turns the free end back", quarter, 5, 0, 0, 1, 10, 20, 10, 15},
        {"offset along", 0, 1, 2, 0, 0, 12, 20, 13, 20},
        {"offset along a reversed graph", 0, 1, 2, 0, 1, 8, 20, 7, 20},
        {"offset across", 0, 1, 0, 2, 0, 10, 22, 11, 22},
        {"offset across is not mirrored", 0, 1, 0, 2, 1, 10, 22, 9, 22},
        {"backwards at 135 degrees", 3 * quarter / 2, std::sqrt(2.0), 0, 0, 0, 10, 20, 9, 21},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row starts from a new line, so that offsets and angles of the row before do not
        // carry over.
        m_layout->removeAll();
        VdRsLabelEntityLine* line = appendLine();
        line->angle().setValue(row.angle);
        line->length().setValue(row.length);
        line->startPointXOffset().setValue(row.xOffset);
        line->startPointYOffset().setValue(row.yOffset);
        g_labelled.reversed = row.reversed;
        expectPoint(line->acadStartPointLocation(), row.startX, row.startY, "start");
        expectPoint(line->acadEndPointLocation(), row.endX, row.endY, "end");
        expectPoint(line->acadMiddlePointLocation(), (row.startX + row.endX) / 2, (row.startY + row.endY) / 2, "middle");
        // The direction is the end minus the start and keeps the line's length: (0, 5) in the
        // first row. The comparison has a tolerance because the cosine of a quarter turn is not
        // exactly 0 in floating point.
        const AcGeVector2d direction = line->acadDirection();
        EXPECT_NEAR(direction.x, row.endX - row.startX, 1e-9);
        EXPECT_NEAR(direction.y, row.endY - row.startY, 1e-9);
    }
}

TEST_F(VdRsLabelEntityLineTest, TheOutputScaleMultipliesLengthAndOffsetsWhenTheLayoutUsesIt)
{
    // With the scale 500 the length 0.002 becomes 1 and the offset 0.01 becomes 5, hence (10, 25)
    // to (11, 25). The anchor point (10, 20) is in drawing units already and is not multiplied.
    vdobSetOutputScale(500, &m_db);
    VdRsLabelEntityLine* line = appendLine();
    line->length().setValue(0.002);
    line->startPointYOffset().setValue(0.01);
    m_layout->useScale().setValue(1);
    expectPoint(line->acadStartPointLocation(), 10, 25);
    expectPoint(line->acadEndPointLocation(), 11, 25);
    // With the switch off the same values count as plain drawing units, without setting the line
    // up again.
    m_layout->useScale().setValue(0);
    expectPoint(line->acadStartPointLocation(), 10, 20.01);
    expectPoint(line->acadEndPointLocation(), 10.002, 20.01);
}

TEST_F(VdRsLabelEntityLineTest, TheFreeEndRunsAlongTheReferenceDirectionOfEachMode)
{
    // The free end of a line of length 2 shows the normalised reference direction at anchor 0.
    VdStFeatureData& data = m_layout->featureData();
    // Neither direction has unit length, so a missing normalisation would show: the feature
    // direction (0, 3) would put the end of a line of length 2 at (10, 26) instead of (10, 22).
    g_labelled.direction = AcGeVector2d(0, 3);
    g_labelled.directionsAt[0] = AcGeVector2d(-4, 0);
    const double c = std::cos(std::numbers::pi / 6);
    const double s = std::sin(std::numbers::pi / 6);
    const struct
    {
        const char* name;
        // Mode 0 asks the labelled object, 1 takes the X axis of the current UCS and 2 the world X
        // axis. The rows for 1 and 2 with callbacks set check that these modes pass the callbacks
        // over.
        Adesk::UInt32 mode;
        bool direction, directionAt, rotatedUcs;
        double dx, dy;
    } rows[] = {
        {"feature without callbacks: the X axis", 0, false, false, false, 1, 0},
        {"feature direction", 0, true, false, false, 0, 1},
        {"direction on location comes first", 0, true, true, false, -1, 0},
        {"current UCS turned by 30 degrees", 1, true, true, true, c, s},
        {"current UCS is the world", 1, false, false, false, 1, 0},
        {"world X whatever the callbacks", 2, true, true, true, 1, 0},
    };
    VdRsLabelEntityLine* line = appendLine();
    line->length().setValue(2);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_layout->orientationReference().setValue(row.mode);
        // A null pointer takes the callback away again, so one layout serves all rows. In mode 0
        // the direction at the location is asked first, then the general one, and without either
        // the X axis stands in.
        data.setFeatureGetDirectionFunc(row.direction ? vdLabelTest::labelDirection : nullptr);
        data.setFeatureGetDirectionOnLocationFunc(row.directionAt ? vdLabelTest::labelDirectionAt : nullptr);
        AcGeMatrix3d ucs;
        if (row.rotatedUcs)
            ucs = AcGeMatrix3d::rotation(std::numbers::pi / 6, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
        // Set in each row, also when it is the identity, or the turned UCS of an earlier row would
        // still be in force.
        ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
        expectPoint(line->acadEndPointLocation(), 10 + 2 * row.dx, 20 + 2 * row.dy);
    }
    // The current UCS belongs to the host and not to the layout. The last row leaves it turned by
    // 30 degrees, which could reach the cases that follow.
    ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d()), Acad::eOk);
}

TEST_F(VdRsLabelEntityLineTest, AnAnchoredEndTakesItsOwnAnchorAndOffsets)
{
    // This point lies (3, 4) from the start at (10, 20), a distance of 5, so a normalised
    // direction of (0.6, 0.8) could not be mistaken for the expected one.
    g_labelled.points[1] = AcGePoint2d(13, 24);
    m_layout->orientationReference().setValue(0);
    // Mode 0 together with this callback lets the two anchors have different directions; in the
    // other modes both ends would share one.
    m_layout->featureData().setFeatureGetDirectionOnLocationFunc(vdLabelTest::labelDirectionAt);
    g_labelled.directionsAt[0] = AcGeVector2d(1, 0);
    g_labelled.directionsAt[1] = AcGeVector2d(0, 5);
    VdRsLabelEntityLine* line = appendLine();
    line->useEndPointAnchor().setValue(1);
    line->endPointAnchorPoint().setValue(1);
    line->length().setValue(100); // not used by an anchored end
    expectPoint(line->acadEndPointLocation(), 13, 24);
    EXPECT_EQ(line->acadDirection(), AcGeVector2d(3, 4)); // not normalised
    // The end's offsets run along and across the end anchor's own direction.
    line->endPointXOffset().setValue(2);
    line->endPointYOffset().setValue(1);
    // The direction at anchor 1 normalises to (0, 1), and across it is (-1, 0). Offsets 2 and 1
    // therefore move (13, 24) to (12, 26); along the start's direction the result would be (15,
    // 25). Reversing the graph flips the along part alone, giving (12, 22).
    expectPoint(line->acadEndPointLocation(), 12, 26);
    g_labelled.reversed = 1;
    expectPoint(line->acadEndPointLocation(), 12, 22);
    // Both ends on the same point: the X axis.
    g_labelled.reversed = 0;
    // Both offsets must be zero for the ends to meet: with 2 and 1 left in place, the end at
    // anchor 0 would be (12, 21). A zero vector has no direction, hence the fallback to the X
    // axis.
    line->endPointXOffset().setValue(0);
    line->endPointYOffset().setValue(0);
    line->endPointAnchorPoint().setValue(0);
    EXPECT_EQ(line->acadDirection(), AcGeVector2d(1, 0));
    // An end anchor without a point leaves the line without an entity.
    line->endPointAnchorPoint().setValue(7);
    EXPECT_EQ(line->acadEndPointLocation(), g_ptUndefined2d);
    // The middle needs both ends, so one undefined end makes it undefined too instead of giving a
    // mean with the marker's coordinates.
    EXPECT_EQ(line->acadMiddlePointLocation(), g_ptUndefined2d);
    EXPECT_EQ(line->acadEntity(), nullptr);
}

TEST_F(VdRsLabelEntityLineTest, ALineAnchoredToAnotherLineStartsAtItsPointAlongItsDirection)
{
    VdRsLabelEntityLine* leader = appendLine(L"Выноска");
    leader->angle().setValue(std::numbers::pi / 2);
    leader->length().setValue(5); // (10, 20) to (10, 25)
    VdRsLabelEntityLine* tick = appendLine(L"Засечка");
    // The anchor is found by name in the layout, so both lines have to be appended before this
    // call.
    ASSERT_EQ(tick->setStartPointAnchorEntity(L"Выноска"), 1);
    EXPECT_EQ(tick->startPointAnchorPoint().value(), 0u); // a line's start by default
    const struct
    {
        Adesk::UInt32 code;
        double startX, startY;
    } rows[] = {{0, 9, 20}, {1, 9, 22.5}, {2, 9, 25}};
    tick->length().setValue(3);
    tick->startPointYOffset().setValue(1); // across (0, 1): towards -X
    for (const auto& row : rows)
    {
        tick->startPointAnchorPoint().setValue(row.code);
        expectPoint(tick->acadStartPointLocation(), row.startX, row.startY);
        // The free end runs along the leader's direction (0, 1) whichever of its points the tick
        // hangs from: from (9, 22.5) at the middle to (9, 25.5).
        expectPoint(tick->acadEndPointLocation(), row.startX, row.startY + 3);
    }
    // The leader cannot anchor to the tick now: that would close a loop; nor to itself.
    EXPECT_EQ(leader->setStartPointAnchorEntity(L"Засечка"), 0);
    EXPECT_EQ(leader->setEndPointAnchorEntity(L"Выноска"), 0);
    // A refused call answers 0 and leaves the anchor as it was.
    EXPECT_EQ(leader->startPointAnchorEntity().value(), g_strObject);
    // Anchoring to a text takes its top left point.
    auto* text = new VdRsLabelEntityText(nullptr);
    ASSERT_EQ(m_layout->append(text), 1);
    ASSERT_EQ(leader->setEndPointAnchorEntity(text->name()), 1);
    // Naming an anchor also resets the point code to one that fits the new kind of component,
    // since the same number means different points on a line and on a text. Set the point after
    // the entity, or it is lost.
    EXPECT_EQ(leader->endPointAnchorPoint().value(), 3u);
}

TEST_F(VdRsLabelEntityLineTest, AnchorsNameComponentsAtEitherEndAndReturnToTheObject)
{
    g_labelled.points.clear();
    VdStFeatureData& data = m_layout->featureData();
    data.removeAll();
    // The first location appended supplies the default code, which is why 41 and not 0 is expected
    // whenever an end returns to the object.
    data.locationAppend(L"Пикет", 41);
    data.locationAppend(L"Смещение", 42);
    VdRsLabelEntityLine* other = appendLine(L"Другой");
    VdRsLabelEntityLine* line = appendLine(L"Этот");
    // Writing the property directly stores the name without the loop check and without resetting
    // the point code, both of which setEndPointAnchorEntity() does.
    line->endPointAnchorEntity().setValue(L"Другой"); // the end is free, yet it names the other
    // Both ends count as references even while the end anchor is switched off, so a name held by a
    // free end is found as well.
    EXPECT_EQ(line->isAnchor(L"Другой"), 1);
    EXPECT_EQ(line->isAnchor(L"Третий"), 0);
    EXPECT_EQ(other->isNameUsed(), 1);
    // The answer 1 means that anchoring would close a loop: the named line already hangs from this
    // one. The opposite direction answers 0, and the call after it is accepted.
    EXPECT_EQ(other->checkAnchor(L"Этот"), 1);
    EXPECT_EQ(line->checkAnchor(L"Другой"), 0);
    ASSERT_EQ(line->setStartPointAnchorEntity(L"Другой"), 1);
    // Both ends name the removed component here, and both have to go back to the object with its
    // first location.
    line->removeAnchor(L"Другой");
    EXPECT_EQ(line->startPointAnchorEntity().value(), g_strObject);
    EXPECT_EQ(line->endPointAnchorEntity().value(), g_strObject);
    EXPECT_EQ(line->startPointAnchorPoint().value(), 41u);
    EXPECT_EQ(line->endPointAnchorPoint().value(), 41u);
    line->endPointAnchorPoint().setValue(42);
    // The end names the object already, yet the call still resets the point code from 42 to 41.
    ASSERT_EQ(line->setEndPointAnchorEntity(g_strObject), 1);
    EXPECT_EQ(line->endPointAnchorPoint().value(), 41u);
}

TEST_F(VdRsLabelEntityLineTest, CopiesAndClonesKeepEverySetting)
{
    VdRsLabelEntityLine* line = appendLine(L"Выноска");
    line->length().setValue(7.5);
    line->angle().setValue(0.25);
    line->endPointYOffset().setValue(-3);
    line->endPointAnchorPoint().setValue(9);
    line->lineweight().setValue(static_cast<Adesk::UInt32>(AcDb::kLnWt035));
    line->length().setLocked(1);
    // The clone belongs to the caller, not to the layout, though it keeps the name and the pointer
    // to the owning layout. It needs that pointer to find its anchor point and direction.
    std::unique_ptr<VdRsLabelEntity> clone(line->clone());
    // The same object seen as a line, or null for another kind; the unique_ptr goes on owning it.
    VdRsLabelEntityLine* copy = clone->asLine();
    EXPECT_EQ(clone->asText(), nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), L"Выноска");
    EXPECT_EQ(copy->ownerLayout(), m_layout.get());
    EXPECT_EQ(copy->length().value(), 7.5);
    EXPECT_EQ(copy->length().locked(), 1);
    EXPECT_EQ(copy->angle().value(), 0.25);
    EXPECT_EQ(copy->endPointYOffset().value(), -3);
    EXPECT_EQ(copy->endPointAnchorPoint().value(), 9u);
    EXPECT_EQ(copy->lineweight().value(), static_cast<Adesk::UInt32>(AcDb::kLnWt035));
    expectPoint(copy->acadEndPointLocation(), line->acadEndPointLocation().x, line->acadEndPointLocation().y);
}

// --- Drawing ---------------------------------------------------------------------------------

class VdRsLabelEntityLineDrawTest : public VdRsLabelEntityLineTest
{
protected:
    // The base SetUp() runs first because it provides the drawing and the layout. The layer's
    // lineweight 0.70 and the entity's 0.50 differ, so the drawn value tells which of them was
    // taken.
    void SetUp() override
    {
        VdRsLabelEntityLineTest::SetUp();
        m_entityLayer = vdSymbolTest::addLayer(m_db, L"Ось", false, false, AcDb::kLnWt070);
        auto* labelled = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
        // Called before the setters below, since it writes the database's current layer, colour
        // and lineweight over the entity's own.
        labelled->setDatabaseDefaults(&m_db);
        labelled->setLayer(m_entityLayer);
        labelled->setColorIndex(3);
        labelled->setLineWeight(AcDb::kLnWt050);
        m_labelledId = vdStoreTest::appendToModelSpace(m_db, labelled);
        m_layout->layer().setValue(vdSymbolTest::layerZero(m_db));
    }

    // The line primitives drawn for the component.
    std::vector<vdhost::GiPrimitive> draw(VdRsLabelEntity* component, bool plot = false)
    {
        // The labelled entity is open for reading just during this call. The list is declared
        // before the context that writes into it, and the primitives are returned by value because
        // the list ends with the function.
        AcDbObjectPointer<AcDbEntity> labelled(m_labelledId, AcDb::kForRead);
        EXPECT_EQ(labelled.openStatus(), Acad::eOk);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setPlotGeneration(plot);
        component->drawEntity(&context.worldDraw(), labelled.object());
        return list.primitives();
    }

    AcDbObjectId m_entityLayer;
    AcDbObjectId m_labelledId;
};

TEST_F(VdRsLabelEntityLineDrawTest, DrawsTheLineOnTheLayerWithRealProperties)
{
    VdRsLabelEntityLine* line = appendLine();
    line->length().setValue(4);
    line->color().setValue([] {
        // Colour index 0 stands for ByBlock, which sends the drawing code to the labelled entity
        // for the real colour, index 3.
        AcCmColor byBlock;
        byBlock.setColorIndex(0);
        return byBlock;
    }());
    line->lineweight().setValue(static_cast<Adesk::UInt32>(AcDb::kLnWtByLayer));
    const auto primitives = draw(line);
    ASSERT_EQ(primitives.size(), 1u);
    const vdhost::GiPrimitive& drawn = primitives[0];
    ASSERT_EQ(drawn.kind, vdhost::GiPrimitive::kPolyline);
    ASSERT_EQ(drawn.points.size(), 2u);
    EXPECT_EQ(drawn.points[0], AcGePoint3d(10, 20, 0));
    EXPECT_EQ(drawn.points[1], AcGePoint3d(14, 20, 0));
    // Layout on layer "0": the labelled entity's layer; ByBlock: its colour; ByLayer: the
    // layer's lineweight.
    EXPECT_EQ(drawn.traits.layer, m_entityLayer);
    EXPECT_EQ(drawn.traits.color.colorIndex(), 3);
    EXPECT_EQ(drawn.traits.lineWeight, AcDb::kLnWt070);

    // The layout's own layer, and the labelled entity's lineweight for ByBlock.
    const AcDbObjectId labels = vdSymbolTest::addLayer(m_db, L"Подписи");
    m_layout->layer().setValue(labels);
    line->lineweight().setValue(static_cast<Adesk::UInt32>(AcDb::kLnWtByBlock));
    const auto onLabels = draw(line);
    ASSERT_EQ(onLabels.size(), 1u);
    EXPECT_EQ(onLabels[0].traits.layer, labels);
    EXPECT_EQ(onLabels[0].traits.lineWeight, AcDb::kLnWt050);
}

TEST_F(VdRsLabelEntityLineDrawTest, DrawsNothingWhenHiddenUnplottedOnAClosedLayerOrUnplaced)
{
    const struct
    {
        const char* name;
        // The plot flag of the component matters while plotting and not on screen, so the same
        // unplotted line is drawn in one row and left out in the next.
        int visible, plotted;
        bool plotting, frozenLayer, placed;
        bool drawn;
    } rows[] = {
        {"shown", 1, 1, false, false, true, true},
        {"hidden", 0, 1, false, false, true, false},
        {"not plotted, on screen", 1, 0, false, false, true, true},
        {"not plotted, plotting", 1, 0, true, false, true, false},
        {"plotted, plotting", 1, 1, true, false, true, true},
        {"frozen layer", 1, 1, false, true, true, false},
        {"no anchor point", 1, 1, false, false, false, false},
    };
    // The layout gets a layer other than "0" in each row, so that layer's state decides and not
    // that of the labelled entity's layer.
    const AcDbObjectId frozen = vdSymbolTest::addLayer(m_db, L"Заморожен", false, true);
    const AcDbObjectId open = vdSymbolTest::addLayer(m_db, L"Открыт");
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_layout->removeAll();
        VdRsLabelEntityLine* line = appendLine();
        line->visibility().setValue(row.visible);
        line->isPlotGeneration().setValue(row.plotted);
        m_layout->layer().setValue(row.frozenLayer ? frozen : open);
        if (!row.placed)
            line->startPointAnchorPoint().setValue(5);
        EXPECT_EQ(draw(line, row.plotting).size(), row.drawn ? 1u : 0u);
    }
}

TEST_F(VdRsLabelEntityLineDrawTest, ALayerThatCannotBeOpenedEndsInTheHostAbort)
{
    VdRsLabelEntityLine* line = appendLine();
    // The labelled entity's id stands where a layer is expected.
    m_layout->layer().setValue(m_labelledId);
    // The recorder has to exist before draw(), so that it receives the abort message.
    AbortRecorder aborts;
    EXPECT_TRUE(draw(line).empty());
    ASSERT_EQ(aborts.messages().size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test; what follows the @ is left open.
    EXPECT_EQ(aborts.messages()[0].rfind(L"!VdRsLabelEntityLine@", 0), 0u) << aborts.messages()[0].size();
}

// --- Filing ----------------------------------------------------------------------------------

TEST_F(VdRsLabelEntityLineTest, RoundTripsThroughADwgFiler)
{
    const AcDbObjectId dashed = vdSymbolTest::addLinetype(m_db, L"Штрих");
    FiledLine line;
    // The line stands in no layout, and the properties are written directly, so the anchor names
    // need not exist. The four offsets differ from each other, so fields read in the wrong order
    // would show.
    line.setName(L"Выноска");
    line.startPointAnchorEntity().setValue(L"Текст.1");
    line.startPointAnchorPoint().setValue(7);
    line.useEndPointAnchor().setValue(1);
    line.endPointAnchorEntity().setValue(L"Блок.1");
    line.endPointAnchorPoint().setValue(12);
    line.length().setValue(3.5);
    line.angle().setValue(-0.75);
    line.startPointXOffset().setValue(1.25);
    line.startPointYOffset().setValue(-2.5);
    line.endPointXOffset().setValue(4);
    line.endPointYOffset().setValue(8);
    AcCmColor red;
    red.setRGB(255, 0, 0);
    line.color().setValue(red);
    line.linetype().setValue(dashed);
    line.lineweight().setValue(static_cast<Adesk::UInt32>(AcDb::kLnWtByBlock));
    // The flag is filed together with its property, as the check on the read angle confirms.
    line.angle().setOverridden(1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(line.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    FiledLine read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // Nothing is left over, so the reader took as many fields as the writer put in.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(read.name(), L"Выноска");
    EXPECT_EQ(read.startPointAnchorEntity().value(), L"Текст.1");
    EXPECT_EQ(read.startPointAnchorPoint().value(), 7u);
    EXPECT_EQ(read.useEndPointAnchor().value(), 1);
    EXPECT_EQ(read.endPointAnchorEntity().value(), L"Блок.1");
    EXPECT_EQ(read.endPointAnchorPoint().value(), 12u);
    EXPECT_EQ(read.length().value(), 3.5);
    EXPECT_EQ(read.angle().value(), -0.75);
    EXPECT_EQ(read.angle().overridden(), 1);
    EXPECT_EQ(read.startPointXOffset().value(), 1.25);
    EXPECT_EQ(read.startPointYOffset().value(), -2.5);
    EXPECT_EQ(read.endPointXOffset().value(), 4);
    EXPECT_EQ(read.endPointYOffset().value(), 8);
    EXPECT_EQ(read.color().value(), red);
    EXPECT_EQ(read.linetype().value(), dashed);
    EXPECT_EQ(read.lineweight().value(), static_cast<Adesk::UInt32>(AcDb::kLnWtByBlock));
}

// The base part, with the name, comes before the line's version in the stream. For a newer version
// the reader must still leave the old name in place, so the base values may not reach the
// component until the version is accepted.
TEST_F(VdRsLabelEntityLineTest, VersionZeroReadsNoFieldsAndANewerVersionChangesNothing)
{
    const struct
    {
        const char* name;
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        const wchar_t* expectedName;
        double expectedLength;
    } rows[] = {
        {"version 0 holds nothing more", 0, Acad::eOk, L"Выноска", 9},
        {"a newer version", 2, Acad::eMakeMeProxy, L"Старое", 9},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The base part of a component named "Выноска", the line's version, and for the newer
        // version a length it would hold.
        FiledLine source;
        source.setName(L"Выноска");
        vdhost::DwgMemoryFiler filer;
        ASSERT_EQ(source.baseOut(&filer), Acad::eOk);
        filer.writeUInt32(row.version);
        if (row.version > 0)
            VdStPropertyDouble(42.0).dwgOutFields(&filer);
        filer.rewind();
        FiledLine read;
        // Markers to tell kept values from read ones: after version 0 the name is replaced while
        // the length 9 stays, and after a newer version both stay.
        read.setName(L"Старое");
        read.length().setValue(9);
        EXPECT_EQ(read.dwgInFields(&filer), row.status);
        EXPECT_EQ(read.name(), row.expectedName);
        EXPECT_EQ(read.length().value(), row.expectedLength);
    }
}

TEST_F(VdRsLabelEntityLineTest, ALayoutFilesItsLinesAndReadsThemBack)
{
    VdRsLabelEntityLine* leader = appendLine(L"Выноска");
    leader->angle().setValue(std::numbers::pi / 2);
    leader->length().setValue(5);
    VdRsLabelEntityLine* tick = appendLine(L"Засечка");
    ASSERT_EQ(tick->setStartPointAnchorEntity(L"Выноска"), 1);
    // Set after the anchor entity, whose call has just put the code back to 0.
    tick->startPointAnchorPoint().setValue(2);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(m_layout->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsLabelLayout read(nullptr);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.count(), 2);
    // The callbacks are pointers into the running program and no drawing data, so the read layout
    // takes them from the first one. Without them the leader would find no anchor point.
    read.featureData() = m_layout->featureData();
    VdRsLabelEntityLine* readTick = read.at(1)->asLine();
    ASSERT_NE(readTick, nullptr);
    EXPECT_EQ(readTick->name(), L"Засечка");
    // The owner has to be the layout that was read, because the tick looks up its leader by name
    // there.
    EXPECT_EQ(readTick->ownerLayout(), &read);
    // Read back, the tick still hangs from the end of the leader.
    expectPoint(readTick->acadStartPointLocation(), 10, 25);
    // The tick kept the default length 1 and follows the leader's direction (0, 1), from (10, 25)
    // to (10, 26).
    expectPoint(readTick->acadEndPointLocation(), 10, 26);
}
} // namespace
} // namespace vdRsLabelEntityLineTest
