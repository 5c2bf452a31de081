// The recording draw context: its traits, context answers, entity array and registration.

#include "VdGiWorldDraw.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vdGiWorldDrawTest
{
namespace
{
// Opens the layer table for write, adds a new record and returns its id. EXPECT is used because
// ASSERT needs a void function, so a failed add is reported but the test goes on with whatever id
// add() left.
AcDbObjectId addLayer(AcDbDatabase& db, const ACHAR* name)
{
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    // Once added, the record belongs to the database, so it is closed and not deleted. The smart
    // pointer closes only the table.
    layer->close();
    return id;
}

// Works like addLayer, on the linetype table. The record gets a name but no dash pattern, which is
// enough for tests that only compare ids.
AcDbObjectId addLinetype(AcDbDatabase& db, const ACHAR* name)
{
    AcDbObjectPointer<AcDbLinetypeTable> table(db.linetypeTableId(), AcDb::kForWrite);
    auto* linetype = new AcDbLinetypeTableRecord();
    linetype->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, linetype), Acad::eOk);
    linetype->close();
    return id;
}

// Takes the recorded entities over from a context (the caller owns them).
std::vector<std::unique_ptr<AcDbEntity>> takeEntities(const VdGiWorldDraw& draw)
{
    // The array holds untyped pointers and owns nothing; the unique_ptrs below become the owners.
    // Call this once per context, because entityArray() hands out the same pointers each time and
    // a second set of owners would delete them twice.
    AcDbVoidPtrArray pointers;
    draw.entityArray(pointers);
    std::vector<std::unique_ptr<AcDbEntity>> entities;
    for (int i = 0; i < pointers.length(); ++i)
        entities.emplace_back(static_cast<AcDbEntity*>(pointers[i]));
    return entities;
}

// Records one line segment through the context's geometry.
void drawSegment(VdGiWorldDraw& draw)
{
    // The geometry call returns false to let drawing go on, and the segment is recorded as an
    // AcDbPolyline with two vertices.
    const AcGePoint3d points[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
    EXPECT_FALSE(draw.geometry().polyline(2, points));
}

// Gives each test its own database and makes it the working one, which is where a context without
// a source entity gets its properties.
class VdGiWorldDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    // TearDown runs before the fixture's members are destroyed, so the host services stop pointing
    // at m_db while it still exists.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdGiWorldDrawTest, WithoutASourceTheTraitsAreTheDrawingsCurrentProperties)
{
    const AcDbObjectId layer = addLayer(m_db, L"Roads");
    const AcDbObjectId linetype = addLinetype(m_db, L"DASHED");
    ASSERT_EQ(m_db.setClayer(layer), Acad::eOk);
    ASSERT_EQ(m_db.setCeltype(linetype), Acad::eOk);
    AcCmColor green;
    green.setColorIndex(3);
    ASSERT_EQ(m_db.setCecolor(green), Acad::eOk);
    // The two scales differ on purpose: 2.5 in the traits can then only come from the drawing-wide
    // scale, while equal values would hide a mix-up.
    ASSERT_EQ(m_db.setLtscale(2.5), Acad::eOk);
    ASSERT_EQ(m_db.setCeltscale(7.0), Acad::eOk); // the entity scale is not the one taken
    ASSERT_EQ(m_db.setCelweight(AcDb::kLnWt030), Acad::eOk);
    // Must not be zero, or the check for 0.0 on the recorded polyline could not tell a thickness
    // left out from one copied.
    ASSERT_EQ(m_db.setThickness(1.25), Acad::eOk);
    ASSERT_EQ(m_db.setIsolines(9), Acad::eOk);

    VdGiWorldDraw draw;
    const AcGiSubEntityTraits& traits = draw.subEntityTraits();
    EXPECT_EQ(traits.layerId(), layer);
    EXPECT_EQ(traits.lineTypeId(), linetype);
    EXPECT_EQ(traits.color(), 3);
    EXPECT_EQ(traits.lineTypeScale(), 2.5);
    EXPECT_EQ(traits.lineWeight(), AcDb::kLnWt030);
    EXPECT_EQ(traits.thickness(), 1.25);
    EXPECT_EQ(traits.fillType(), kAcGiFillNever);
    EXPECT_EQ(draw.numberOfIsolines(), 9u);

    drawSegment(draw);
    const auto entities = takeEntities(draw);
    // ASSERT rather than EXPECT, since the next line indexes the vector and must not run when it
    // is empty.
    ASSERT_EQ(entities.size(), 1u);
    const AcDbEntity& recorded = *entities[0];
    EXPECT_EQ(recorded.layerId(), layer);
    EXPECT_EQ(recorded.linetypeId(), linetype);
    EXPECT_EQ(recorded.colorIndex(), 3);
    EXPECT_EQ(recorded.linetypeScale(), 2.5);
    EXPECT_EQ(recorded.lineWeight(), AcDb::kLnWt030);
    // Thickness is a trait of the drawing, not stamped on recorded entities.
    EXPECT_EQ(AcDbPolyline::cast(&recorded)->thickness(), 0.0);
}

// Runs the same checks with an RGB colour and with index 0 (ByBlock), two colours that would be
// lost if the context turned them into an ordinary colour index.
TEST_F(VdGiWorldDrawTest, ASourceEntityGivesItsOwnPropertiesWithTrueAndByBlockColoursUnchanged)
{
    const AcDbObjectId layer = addLayer(m_db, L"Survey");
    const AcDbObjectId linetype = addLinetype(m_db, L"HIDDEN");
    AcCmColor trueColor;
    trueColor.setRGB(10, 200, 30);
    AcCmColor byBlock;
    byBlock.setColorIndex(0);
    for (const AcCmColor& color : {trueColor, byBlock})
    {
        AcDbLine source(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0));
        // Has to come before the setters, because it resets layer, linetype, colour, scale and
        // lineweight to the drawing's current values.
        source.setDatabaseDefaults(&m_db);
        ASSERT_EQ(source.setLayer(layer), Acad::eOk);
        ASSERT_EQ(source.setLinetype(linetype), Acad::eOk);
        ASSERT_EQ(source.setColor(color), Acad::eOk);
        ASSERT_EQ(source.setLinetypeScale(0.4), Acad::eOk);
        ASSERT_EQ(source.setLineWeight(AcDb::kLnWt050), Acad::eOk);

        VdGiWorldDraw draw(&source);
        drawSegment(draw);
        const auto entities = takeEntities(draw);
        ASSERT_EQ(entities.size(), 1u);
        const AcDbEntity& recorded = *entities[0];
        // Method and value are compared separately: a true colour reduced to its nearest index
        // would already fail on the method.
        EXPECT_EQ(recorded.color().colorMethod(), color.colorMethod());
        EXPECT_EQ(recorded.color().color(), color.color());
        EXPECT_EQ(recorded.layerId(), layer);
        EXPECT_EQ(recorded.linetypeId(), linetype);
        EXPECT_EQ(recorded.linetypeScale(), 0.4);
        EXPECT_EQ(recorded.lineWeight(), AcDb::kLnWt050);
    }
}

TEST_F(VdGiWorldDrawTest, ASourceEntityThatIsNotOpenLeavesTheDrawingsProperties)
{
    const AcDbObjectId layer = addLayer(m_db, L"Other");
    AcCmColor red;
    red.setColorIndex(1);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    // Defaults first, then values that differ from the drawing's, so that reading them from the
    // closed line would show up in the checks below.
    line->setDatabaseDefaults(&m_db);
    line->setLayer(layer);
    line->setColor(red);
    line->setLinetypeScale(3.0);
    {
        // The inner scope closes model space again; the line stays open after the append and is
        // closed separately.
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_db.modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
    }
    line->close(); // the database owns it now; it is not open
    // The precondition of the test: with the line still open, the context could read its
    // properties and the checks would mean something else.
    ASSERT_FALSE(line->isReadEnabled());

    VdGiWorldDraw draw(line);
    EXPECT_EQ(draw.subEntityTraits().layerId(), m_db.clayer());
    EXPECT_EQ(draw.subEntityTraits().trueColor().color(), m_db.cecolor().color());
    EXPECT_EQ(draw.subEntityTraits().lineTypeScale(), m_db.ltscale());
}

TEST_F(VdGiWorldDrawTest, TheContextAnswersAFixedDeviationAndTheRegenTypeItIsGiven)
{
    VdGiWorldDraw draw;
    // Each deviation type is asked at a point far from the origin, and curves again after the
    // regen type changes, to show that neither position nor regen type affects the 0.5.
    for (AcGiDeviationType type : {kAcGiMaxDevForCircle, kAcGiMaxDevForCurve, kAcGiMaxDevForBoundary,
                                   kAcGiMaxDevForIsoline, kAcGiMaxDevForFacet})
        EXPECT_EQ(draw.deviation(type, AcGePoint3d(1e6, -3, 2)), 0.5);
    EXPECT_EQ(draw.regenType(), kAcGiStandardDisplay);
    draw.setRegenType(kAcGiHideOrShadeCommand);
    EXPECT_EQ(draw.regenType(), kAcGiHideOrShadeCommand);
    EXPECT_EQ(draw.deviation(kAcGiMaxDevForCurve, AcGePoint3d()), 0.5);
    EXPECT_FALSE(draw.regenAbort());
    EXPECT_FALSE(draw.isDragging());
    EXPECT_FALSE(draw.secondaryCall());
    EXPECT_EQ(draw.rawGeometry(), &draw.geometry());

    AcGiContext* context = draw.context();
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(context->isPsOut());
    EXPECT_FALSE(context->isPlotGeneration());
    EXPECT_FALSE(context->isBoundaryClipping());
    EXPECT_EQ(context->database(), &m_db);
    // The database is the working one at the time of the question.
    AcDbDatabase other;
    // The context object obtained earlier is asked again, so a database pointer stored at creation
    // would fail here.
    acdbHostApplicationServices()->setWorkingDatabase(&other);
    EXPECT_EQ(context->database(), &other);
    // Needed before the end of the test: "other" is destroyed there, ahead of TearDown, and must
    // not still be the working database.
    acdbHostApplicationServices()->setWorkingDatabase(&m_db);
}

TEST_F(VdGiWorldDrawTest, TraitsKeepWhatIsSetAndStampEachEntityWithTheTraitsOfItsMoment)
{
    VdGiWorldDraw draw;
    AcGiSubEntityTraits& traits = draw.subEntityTraits();
    traits.setColor(5);
    EXPECT_EQ(traits.color(), 5);
    EXPECT_TRUE(traits.trueColor().isByACI());
    traits.setFillType(kAcGiFillAlways);
    EXPECT_EQ(traits.fillType(), kAcGiFillAlways);
    // Puts the fill back to its starting value before anything is drawn, so only the trait itself
    // is tested.
    traits.setFillType(kAcGiFillNever);
    traits.setThickness(2.0);
    EXPECT_EQ(traits.thickness(), 2.0);
    traits.setSelectionMarker(77); // not kept, changes nothing
    drawSegment(draw);
    traits.setColor(6);
    traits.setLineTypeScale(4.0);
    drawSegment(draw);

    const auto entities = takeEntities(draw);
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0]->colorIndex(), 5);
    EXPECT_EQ(entities[1]->colorIndex(), 6);
    // The scale was set to 4.0 only after the first segment, so that one keeps the drawing's
    // scale: later trait changes do not reach back.
    EXPECT_EQ(entities[0]->linetypeScale(), m_db.ltscale());
    EXPECT_EQ(entities[1]->linetypeScale(), 4.0);
}

TEST_F(VdGiWorldDrawTest, TheEntityArrayAppendsBehindWhatTheCallersArrayHolds)
{
    VdGiWorldDraw draw;
    drawSegment(draw);
    drawSegment(draw);
    EXPECT_EQ(draw.entityCount(), 2);

    int marker = 0;
    AcDbVoidPtrArray taken;
    taken.append(&marker);
    draw.entityArray(taken);
    draw.entityArray(taken); // a second call appends the same pointers again
    // One marker plus two entities from each of two calls makes 5, so entityArray() neither clears
    // the target nor empties the context.
    ASSERT_EQ(taken.length(), 5);
    EXPECT_EQ(taken[0], &marker);
    EXPECT_NE(taken[1], taken[2]);
    EXPECT_EQ(taken[1], taken[3]);
    EXPECT_EQ(taken[2], taken[4]);
    // Indexes 3 and 4 repeat 1 and 2, so each entity is deleted once. Index 0 is a local int and
    // must not be deleted.
    delete static_cast<AcDbEntity*>(taken[1]);
    delete static_cast<AcDbEntity*>(taken[2]);
}

TEST_F(VdGiWorldDrawTest, AppendingAndRemovingPointersLeavesTheEntitiesAlone)
{
    // These pointers own the lines throughout, so a delete by the context would become a double
    // delete.
    auto first = std::make_unique<AcDbLine>();
    auto second = std::make_unique<AcDbLine>();
    auto third = std::make_unique<AcDbLine>();
    {
        VdGiWorldDraw draw;
        draw.appendEntity(first.get());
        draw.appendEntity(nullptr); // kept as it is
        EXPECT_EQ(draw.entityCount(), 2);

        AcDbVoidPtrArray more;
        more.append(nullptr);
        more.append(second.get());
        more.append(nullptr);
        more.append(third.get());
        draw.appendEntities(more); // the nulls are skipped
        EXPECT_EQ(draw.entityCount(), 4);

        // The list is first, null, second, third. Removing index 3 drops third, then index 1 drops
        // the null, leaving first and second.
        draw.removeEntityAt(draw.entityCount() - 1);
        draw.removeEntityAt(1);
        draw.removeEntityAt(7); // outside: nothing
        draw.removeEntityAt(-1);
        AcDbVoidPtrArray taken;
        draw.entityArray(taken);
        ASSERT_EQ(taken.length(), 2);
        EXPECT_EQ(taken[0], first.get());
        EXPECT_EQ(taken[1], second.get());
    }
    // The context is gone; the entities it held are still whole (the sanitizer checks this).
    EXPECT_EQ(third->startPoint(), AcGePoint3d());
    // third was removed from the context and first was still in it when it ended, so the two reads
    // cover both cases.
    EXPECT_EQ(first->startPoint(), AcGePoint3d());
}

TEST_F(VdGiWorldDrawTest, DestroyingAContextWhoseEntitiesWereNotTakenLeavesThemAlive)
{
    AcDbVoidPtrArray taken;
    {
        VdGiWorldDraw draw;
        drawSegment(draw);
        draw.entityArray(taken);
    }
    ASSERT_EQ(taken.length(), 1);
    // Takes ownership before the next ASSERT, so the entity is freed even if that check ends the
    // test early.
    std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(taken[0]));
    AcDbPolyline* polyline = AcDbPolyline::cast(entity.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->numVerts(), 2u);
}

// Unloading in TearDown also covers a test that stops at a failed ASSERT between loading and
// unloading.
class VdGiWorldDrawModuleTest : public ::testing::Test
{
protected:
    void TearDown() override { vdhost::unloadAllModules(); }
};

TEST_F(VdGiWorldDrawModuleTest, TheModuleRegistersTheContextClassAndDeletesItAtUnload)
{
    ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
    AcRxClass* cls = VdGiWorldDraw::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), AcGiWorldDraw::desc());
    EXPECT_EQ(cls->dxfName(), nullptr);
    // The class has neither a DXF name nor a way to create instances through its descriptor.
    EXPECT_EQ(cls->create(), nullptr);

    // This fixture sets no working database, so the test provides one before building a context.
    AcDbDatabase db;
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    {
        // Drawing code recognises the recording context by its class.
        VdGiWorldDraw draw;
        // Goes through the base class reference, as drawing code would, so the checks depend on
        // the run-time class.
        AcGiWorldDraw& asHostContext = draw;
        EXPECT_EQ(asHostContext.isA(), VdGiWorldDraw::desc());
        EXPECT_NE(VdGiWorldDraw::cast(&asHostContext), nullptr);
        EXPECT_TRUE(asHostContext.isKindOf(AcGiWorldDraw::desc()));
    }
    // Comes after the context's scope has ended and before db is destroyed or the module unloaded.
    acdbHostApplicationServices()->setWorkingDatabase(previous);

    ASSERT_TRUE(acrxUnloadModule(L"VdObjects10.dbx"));
    // Looks the class up by name, because cls must not be used once the unload has deleted the
    // descriptor.
    EXPECT_EQ(acrxClassDictionary->at(L"VdGiWorldDraw"), nullptr);
}
} // namespace
} // namespace vdGiWorldDrawTest
