// Drawing-database functions on a working database built in the test: symbol table lookups,
// layers and text styles, document locks, appends, named dictionaries, erasing a layer's
// entities and scaling block references.

#include "vdutDatabase.h"

#include "VdBsCommandWatcherReactor.h"

#include "db/AcCmColor.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/AcDbXrecord.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdDocumentState.h"
#include "ed/EdSelectionSets.h"
#include "ed/acedRedraw.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vdutDatabaseTest
{
namespace
{
// Runs the drawing-database functions on a database that the fixture makes the working one, and
// opens stored objects again to check what was done. A second fixture adds a block reference to
// scale, and a third uses two documents for locks and regeneration. An object open for write
// blocks a further open, so it is closed, or its AcDbObjectPointer leaves scope, before a later
// call needs it. The working database, the selection sets, the redraw requests and the space
// record kept by vddbOpenDatabase outlive a call, so TearDown resets them.
class VdutDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        vdhost::EdSelectionSets::instance().reset();
        vdhost::clearRedrawRequests();
    }
    void TearDown() override
    {
        // Lets go of a space record still kept when a test stopped half way. It comes first, while
        // db is alive and still the working database.
        vddbCloseDatabase();
        vdhost::EdSelectionSets::instance().reset();
        vdhost::clearRedrawRequests();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    AcDbObjectId addLayer(const wchar_t* name, int colorIndex = 7)
    {
        AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
        EXPECT_EQ(table.openStatus(), Acad::eOk);
        auto* record = new AcDbLayerTableRecord();
        record->setName(name);
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
        record->setColor(color);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        // After the add the table owns the record, so close only ends the write access; the next
        // open by id needs that.
        record->close();
        return id;
    }

    // A line appended to model space on the layer.
    AcDbObjectId addLine(const wchar_t* layer)
    {
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        AcDbObjectId id;
        EXPECT_EQ(vddbAppendEntityWithID(line, id, 1), Acad::eOk);
        // The append leaves the line open for write, so the layer can be set before it is closed.
        // The line went to the working database, which must still be db.
        EXPECT_EQ(line->setLayer(layer), Acad::eOk);
        line->close();
        return id;
    }

    static bool isErased(AcDbObjectId id)
    {
        AcDbObject* object = nullptr;
        // The last argument lets an erased object be opened; without it the open would fail for
        // just the objects asked about.
        EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead, true), Acad::eOk);
        const bool erased = object->isErased();
        object->close();
        return erased;
    }

    AcDbObjectId spaceId(const wchar_t* name)
    {
        AcDbObjectPointer<AcDbBlockTable> table(db.blockTableId(), AcDb::kForRead);
        AcDbObjectId id;
        EXPECT_EQ(table->getAt(name, id), Acad::eOk);
        return id;
    }

    AcDbDatabase db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdutDatabaseTest, NamesAreLookedUpInTheirTables)
{
    AcDbObjectId id;
    // Lower case finds Standard too. The id is compared with the database's own default, so a
    // status of eOk with a wrong id would fail.
    EXPECT_EQ(vddbGetTextStyleIdFromString(L"standard", id), Acad::eOk);
    EXPECT_EQ(id, db.textstyle());
    EXPECT_EQ(vddbGetDimStyleIdFromString(L"Standard", id), Acad::eOk);
    EXPECT_EQ(vddbGetLinetypeIdFromString(L"Continuous", id), Acad::eOk);
    EXPECT_EQ(id, db.continuousLinetype());
    EXPECT_EQ(vddbGetLayerIdFromString(L"0", id), Acad::eOk);
    EXPECT_EQ(id, db.clayer());
    EXPECT_EQ(vddbGetLayerIdFromString(L"Нет такого", id), Acad::eKeyNotFound);
    EXPECT_EQ(vddbGetLinetypeIdFromString(L"Dashed", id), Acad::eKeyNotFound);

    // The record comes back open in the mode asked for and the caller must close it; a missing
    // layer gives null and leaves nothing to close.
    AcDbLayerTableRecord* layer = vddbGetLayerObject(L"0", AcDb::kForWrite);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isWriteEnabled());
    layer->close();
    EXPECT_EQ(vddbGetLayerObject(L"missing", AcDb::kForRead), nullptr);
}

TEST_F(VdutDatabaseTest, TextStyleLookupRefusesShapeFilesAndBadNames)
{
    {
        // The block ends the write access to the table before the lookup opens it.
        AcDbObjectPointer<AcDbTextStyleTable> table(db.textStyleTableId(), AcDb::kForWrite);
        auto* shape = new AcDbTextStyleTableRecord();
        shape->setName(L"LTSHAPES");
        shape->setIsShapeFile(true);
        ASSERT_EQ(table->add(shape), Acad::eOk);
        shape->close();
    }
    AcDbObjectId id;
    // The record exists under this name, but its shape file flag hides it from the lookup, which
    // answers as for a missing style.
    EXPECT_EQ(vddbGetTextStyleIdFromString(L"LTSHAPES", id), Acad::eKeyNotFound);
    EXPECT_EQ(vddbGetTextStyleIdFromString(nullptr, id), Acad::eInvalidKey);
    EXPECT_EQ(vddbGetTextStyleIdFromString(L"", id), Acad::eKeyNotFound);

    // Without a working database the lookups answer eNullObjectPointer and vddbGetDb gives null.
    // Once db is set again vddbGetDb returns it, so the answer follows the host's present state.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(vddbGetTextStyleIdFromString(L"Standard", id), Acad::eNullObjectPointer);
    EXPECT_EQ(vddbGetDimStyleIdFromString(L"Standard", id), Acad::eNullObjectPointer);
    EXPECT_EQ(vddbGetDb(), nullptr);
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    EXPECT_EQ(vddbGetDb(), &db);
}

TEST_F(VdutDatabaseTest, AddLayerCreatesWithColourAndWeight)
{
    AcDbObjectId id;
    ASSERT_EQ(vddbAddLayer(L"Дороги", id, 3, AcDb::kLnWt050), Acad::eOk);
    AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
    ASSERT_EQ(layer.openStatus(), Acad::eOk);
    const ACHAR* name = nullptr;
    layer->getName(name);
    EXPECT_STREQ(name, L"Дороги");
    EXPECT_EQ(layer->color().colorIndex(), 3);
    EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt050);
    // Other names are used untrimmed, and the table refuses blanks at the ends.
    AcDbObjectId other;
    EXPECT_EQ(vddbAddLayer(L" Дороги", other, 3, AcDb::kLnWt050), Acad::eInvalidSymbolTableName);
}

TEST_F(VdutDatabaseTest, BlankNamesTakeLayerZero)
{
    for (const wchar_t* blank : {L"  ", L"", L"\t "})
    {
        // Fresh in each round, so an id left from the round before cannot pass.
        AcDbObjectId id;
        EXPECT_EQ(vddbAddLayer(blank, id, 1, AcDb::kLnWtByLayer), Acad::eOk) << "'" << std::wstring(blank).size();
        EXPECT_EQ(id, db.clayer());
    }
}

TEST_F(VdutDatabaseTest, AddingAnExistingLayerReleasesItAndKeepsItsColour)
{
    const AcDbObjectId existing = addLayer(L"Оси", 5);
    {
        // The layer is frozen, locked and off to begin with, and the block closes the record
        // before vddbAddLayer has to change it.
        AcDbObjectPointer<AcDbLayerTableRecord> layer(existing, AcDb::kForWrite);
        layer->setIsFrozen(true);
        layer->setIsLocked(true);
        layer->setIsOff(true);
        layer->setLineWeight(AcDb::kLnWt013);
    }
    AcDbObjectId id;
    // The name differs in case, and colour 1 and weight kLnWt100 differ from the stored 5 and
    // kLnWt013. The layer is thawed, unlocked and switched on, while its colour and weight stay.
    EXPECT_EQ(vddbAddLayer(L"оси", id, 1, AcDb::kLnWt100), Acad::eOk);
    EXPECT_EQ(id, existing);
    AcDbObjectPointer<AcDbLayerTableRecord> layer(existing, AcDb::kForRead);
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_FALSE(layer->isLocked());
    EXPECT_FALSE(layer->isOff());
    EXPECT_EQ(layer->color().colorIndex(), 5);
    EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt013);
}

TEST_F(VdutDatabaseTest, AddTextStyleCreatesOnceWithItsValues)
{
    AcDbObjectId id;
    ASSERT_EQ(vddbAddTextStyle(id, L"Надписи", L"romans.shx", 2.5, 0.8, 15.0, 2), Acad::eOk);
    {
        AcDbObjectPointer<AcDbTextStyleTableRecord> style(id, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_STREQ(style->fileName(), L"romans.shx");
        EXPECT_DOUBLE_EQ(style->textSize(), 2.5);
        EXPECT_DOUBLE_EQ(style->xScale(), 0.8);
        // The angle is passed in degrees and stored in radians: 15 degrees is pi / 12, about
        // 0.2618.
        EXPECT_NEAR(style->obliquingAngle(), M_PI / 12.0, 1e-12);
        EXPECT_EQ(style->flagBits(), 2);
    }
    // The existing style is taken as it is.
    AcDbObjectId again;
    // The name matches whatever its case. The file, size, width, angle and flags passed here
    // differ from the stored ones, so an overwritten file name would show below.
    EXPECT_EQ(vddbAddTextStyle(again, L"НАДПИСИ", L"other.shx", 5.0, 1.0, 0.0, 0), Acad::eOk);
    EXPECT_EQ(again, id);
    AcDbObjectPointer<AcDbTextStyleTableRecord> style(id, AcDb::kForRead);
    EXPECT_STREQ(style->fileName(), L"romans.shx");

    // An empty name is tried and refused by the host; a bad width by its setter.
    AcDbObjectId none;
    EXPECT_EQ(vddbAddTextStyle(none, L"", L"romans.shx", 0.0, 1.0, 0.0, 0), Acad::eInvalidInput);
    EXPECT_EQ(vddbAddTextStyle(none, L"Плохой", L"romans.shx", 0.0, 0.0, 0.0, 0), Acad::eInvalidInput);
    // The refused width must leave no half-made style in the table.
    EXPECT_EQ(vddbGetTextStyleIdFromString(L"Плохой", none), Acad::eKeyNotFound);
}

TEST_F(VdutDatabaseTest, AppendsGoToModelOrPaperSpace)
{
    const struct
    {
        int space;
        const wchar_t* block;
    } cases[] = {{1, L"*Model_Space"}, {0, L"*Paper_Space"}, {2, L"*Paper_Space"}};
    for (const auto& c : cases)
    {
        // A new line for each round, because an entity can be appended only once, as the end of
        // this test shows.
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        AcDbObjectId id;
        ASSERT_EQ(vddbAppendEntityWithID(line, id, c.space), Acad::eOk);
        EXPECT_EQ(line->objectId(), id);
        EXPECT_TRUE(line->isWriteEnabled()); // still open for the caller
        EXPECT_EQ(line->ownerId(), spaceId(c.block)) << c.space;
        line->close();
    }
    auto* line = new AcDbLine();
    ASSERT_EQ(vddbAppendEntity(line, 1), Acad::eOk);
    EXPECT_EQ(line->ownerId(), spaceId(L"*Model_Space"));
    // Appending a resident entity again fails and leaves it alive and open.
    EXPECT_EQ(vddbAppendEntity(line, 1), Acad::eAlreadyInDb);
    EXPECT_TRUE(line->isWriteEnabled());
    line->close();
}

TEST_F(VdutDatabaseTest, AppendLeavesTheEntityWhenTheSpaceDoesNotOpen)
{
    // Keeps model space open for write until vddbCloseDatabase, so in between other opens of that
    // record are refused.
    AcDbBlockTableRecord* kept = vddbOpenDatabase();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->objectId(), spaceId(L"*Model_Space"));
    EXPECT_TRUE(kept->isWriteEnabled());
    // One batch at a time: a second open answers null and keeps the first.
    EXPECT_EQ(vddbOpenDatabase(), nullptr);

    auto* line = new AcDbLine();
    AcDbObjectId id;
    // The append opens model space itself and meets the kept record, so it fails. The line gets no
    // id and remains the caller's, which is why it can be appended just after.
    EXPECT_EQ(vddbAppendEntityWithID(line, id, 1), Acad::eWasOpenForWrite);
    EXPECT_TRUE(line->objectId().isNull());
    // The kept record takes appends directly.
    EXPECT_EQ(kept->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    vddbCloseDatabase();
    vddbCloseDatabase(); // nothing kept: no effect

    auto* second = new AcDbLine();
    EXPECT_EQ(vddbAppendEntity(second, 1), Acad::eOk);
    second->close();

    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    // Without a working database the append takes no ownership, so the test deletes the line
    // itself.
    auto* orphan = new AcDbLine();
    EXPECT_EQ(vddbAppendEntity(orphan, 1), Acad::eNullObjectPointer);
    EXPECT_EQ(vddbOpenDatabase(), nullptr);
    delete orphan;
}

TEST_F(VdutDatabaseTest, EraseUpdateAndBlockDefinitions)
{
    const AcDbObjectId line = addLine(L"0");
    // The result mixes two sets of codes: RTNORM for a live entity, RTERROR for an erased one and
    // Acad::eNullObjectId for a null id.
    EXPECT_EQ(vddbUpdateEntity(line), RTNORM);
    ASSERT_EQ(vdhost::updatedEntities().size(), 1u);
    EXPECT_EQ(vdhost::updatedEntities()[0], line);
    EXPECT_EQ(vddbUpdateEntity(AcDbObjectId()), Acad::eNullObjectId);

    EXPECT_EQ(vddbEraseObject(line), 1);
    EXPECT_TRUE(isErased(line));
    // A second erase of the same object gives 0, so the result tells whether this call erased
    // something.
    EXPECT_EQ(vddbEraseObject(line), 0);
    EXPECT_EQ(vddbUpdateEntity(line), RTERROR);

    AcDbBlockTableRecord* model = vddbGetBlockDefinition(L"*model_space", AcDb::kForRead);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->objectId(), spaceId(L"*Model_Space"));
    model->close();
    EXPECT_EQ(vddbGetBlockDefinition(L"Нет", AcDb::kForRead), nullptr);
}

TEST_F(VdutDatabaseTest, DictionaryIsMadeOnceAndFoundAfterwards)
{
    AcDbDictionary* made = vdutGetDictionary(L"VD_TEST");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isWriteEnabled());
    const AcDbObjectId id = made->objectId();
    made->close();
    AcDbDictionary* again = vdutGetDictionary(L"vd_test");
    ASSERT_NE(again, nullptr);
    // The same id shows that the lower-case name found the first dictionary and no second one was
    // made.
    EXPECT_EQ(again->objectId(), id);
    again->close();

    // An entry that is no dictionary is not handed out as one.
    {
        AcDbDictionary* named = nullptr;
        // The record is put in by hand, and both it and the dictionary are closed before
        // vdutGetDictionary looks for the entry.
        ASSERT_EQ(db.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbXrecord();
        AcDbObjectId recordId;
        ASSERT_EQ(named->setAt(L"VD_RECORD", record, recordId), Acad::eOk);
        record->close();
        named->close();
    }
    EXPECT_EQ(vdutGetDictionary(L"VD_RECORD"), nullptr);
}

TEST_F(VdutDatabaseTest, ErasingByLayerTakesTheNameLiterally)
{
    // Layer names may hold these wild-card characters ("*", "?", "," and "`" are refused).
    const wchar_t* const names[] = {L"A.B", L"A-B", L"AXB", L"#1", L"71", L"@Z", L"QZ", L"~A", L"B", L"[AB]", L"A"};
    std::vector<AcDbObjectId> lines;
    // Read as AutoCAD wild cards, several names would match others in the list: A.B takes in A-B,
    // #1 takes in 71, @Z takes in QZ, [AB] takes in A and B, and ~A takes in whatever is not A.
    // Each of these stands before a layer that it would then erase too.
    for (const wchar_t* name : names)
    {
        addLayer(name);
        lines.push_back(addLine(name));
    }
    // Layers are emptied in list order, so after round target just the lines up to that index are
    // erased. In round 0 only A.B may be gone; an erased A-B would mean that the dot was read as a
    // pattern.
    for (size_t target = 0; target < std::size(names); ++target)
    {
        SCOPED_TRACE(::testing::Message() << "layer " << std::wstring(names[target]).size());
        vdhost::clearRedrawRequests();
        EXPECT_EQ(vdutEraseAllEntitiesByLayer(names[target]), 1);
        // One request for the whole call, and its null id names no single entity.
        ASSERT_EQ(vdhost::redrawRequests().size(), 1u);
        EXPECT_TRUE(vdhost::redrawRequests()[0].entity.isNull());
        for (size_t other = 0; other < std::size(names); ++other)
            EXPECT_EQ(isErased(lines[other]), other <= target) << other;
    }
}

TEST_F(VdutDatabaseTest, ErasingAnEmptyLayerDoesNothing)
{
    addLayer(L"Пустой");
    const AcDbObjectId line = addLine(L"0");
    EXPECT_EQ(vdutEraseAllEntitiesByLayer(L"Пустой"), 0);
    EXPECT_EQ(vdutEraseAllEntitiesByLayer(L"Нет такого"), 0);
    // Patterns are names of layers that cannot exist.
    for (const wchar_t* pattern : {L"*", L"?", L"0,Пустой", L"~Пустой", L"[0]"})
        EXPECT_EQ(vdutEraseAllEntitiesByLayer(pattern), 0);
    // Nothing erased means no redraw either, after all seven calls above.
    EXPECT_TRUE(vdhost::redrawRequests().empty());
    EXPECT_FALSE(isErased(line));
    // Every entity on the layer goes, in model and paper space, whatever the case.
    const AcDbObjectId second = addLine(L"0");
    // No layer is set, so the line takes the current one, layer 0. With the two model space lines
    // that makes the 3 counted below.
    auto* paper = new AcDbLine();
    AcDbObjectId paperId;
    ASSERT_EQ(vddbAppendEntityWithID(paper, paperId, 0), Acad::eOk);
    paper->close();
    EXPECT_EQ(vdutEraseAllEntitiesByLayer(L"0"), 3);
    EXPECT_TRUE(isErased(line));
    EXPECT_TRUE(isErased(second));
    EXPECT_TRUE(isErased(paperId));
}

// A block "B" and a resident reference of it at (10, 0, 0) with scale (1, 2, 3) and, when
// asked, an attribute of height 2 at (12, 1, 0).
class VdutBlockScaleTest : public VdutDatabaseTest
{
protected:
    void makeReference(bool withAttribute)
    {
        AcDbObjectId blockId;
        {
            AcDbObjectPointer<AcDbBlockTable> table(db.blockTableId(), AcDb::kForWrite);
            auto* block = new AcDbBlockTableRecord();
            block->setName(L"B");
            ASSERT_EQ(table->add(blockId, block), Acad::eOk);
            block->close();
        }
        auto* reference = new AcDbBlockReference(AcGePoint3d(10, 0, 0), blockId);
        reference->setScaleFactors(AcGeScale3d(1, 2, 3));
        ASSERT_EQ(vddbAppendEntityWithID(reference, referenceId, 1), Acad::eOk);
        if (withAttribute)
        {
            auto* attribute = new AcDbAttribute(AcGePoint3d(12, 1, 0), L"1", L"NUM");
            attribute->setHeight(2.0);
            ASSERT_EQ(reference->appendAttribute(attributeId, attribute), Acad::eOk);
            attribute->close();
        }
        // The tests open the reference by id for write, which needs this opening to be over.
        reference->close();
    }

    AcGeScale3d scaleOf() const
    {
        AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
        return reference->scaleFactors();
    }

    void expectAttribute(const AcGePoint3d& position, double height) const
    {
        AcDbObjectPointer<AcDbAttribute> attribute(attributeId, AcDb::kForRead);
        ASSERT_EQ(attribute.openStatus(), Acad::eOk);
        EXPECT_NEAR(attribute->position().distanceTo(position), 0.0, 1e-9);
        EXPECT_NEAR(attribute->height(), height, 1e-9);
    }

    AcDbObjectId referenceId;
    AcDbObjectId attributeId;
};

TEST_F(VdutBlockScaleTest, ScalingMultipliesTheFactorsAndMovesAttributesAboutTheInsertion)
{
    makeReference(true);
    {
        AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
        // The factor multiplies the scale already there instead of replacing it: (1, 2, 3) becomes
        // (2, 4, 6).
        vdutBlockScale(reference.object(), 2.0);
    }
    const AcGeScale3d scale = scaleOf();
    EXPECT_DOUBLE_EQ(scale.sx, 2.0);
    EXPECT_DOUBLE_EQ(scale.sy, 4.0);
    EXPECT_DOUBLE_EQ(scale.sz, 6.0);
    // (12, 1) is (2, 1) from the insertion; twice that from (10, 0).
    expectAttribute(AcGePoint3d(14, 2, 0), 4.0);
}

TEST_F(VdutBlockScaleTest, ScalingByTextGivesTheFirstAttributeTheHeight)
{
    makeReference(true);
    {
        AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
        // The factor is the wanted height over the attribute's own, 5 / 2 = 2.5. The attribute's
        // offset (2, 1) becomes (5, 2.5), which from (10, 0) is (15, 2.5).
        vdutBlockScaleByText(reference.object(), 5.0);
    }
    EXPECT_DOUBLE_EQ(scaleOf().sx, 2.5);
    expectAttribute(AcGePoint3d(15, 2.5, 0), 5.0);

    // A height of zero or less would flatten or mirror the reference: nothing happens.
    for (double height : {0.0, -1.0})
    {
        AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
        vdutBlockScaleByText(reference.object(), height);
    }
    EXPECT_DOUBLE_EQ(scaleOf().sx, 2.5);
    expectAttribute(AcGePoint3d(15, 2.5, 0), 5.0);
}

TEST_F(VdutBlockScaleTest, ScalingByTextWithoutAttributesChangesNothing)
{
    makeReference(false);
    {
        AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
        vdutBlockScaleByText(reference.object(), 5.0);
    }
    // With no attribute there is no height to set against 5, so sy keeps the 2 given by
    // makeReference.
    EXPECT_DOUBLE_EQ(scaleOf().sy, 2.0);
}

// Runs with two open documents and no database of its own. The document manager owns both
// documents, so the fixture only points at them and closes them through the manager.
class VdutDatabaseLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        first = acDocManager->createDocument();
        // The last argument keeps first current, which the null document in the lock test relies
        // on.
        second = acDocManager->createDocument(nullptr, nullptr, false);
    }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    AcApDocument* first = nullptr;
    AcApDocument* second = nullptr;
};

TEST_F(VdutDatabaseLockTest, LocksAreReportedToTheWatcherAndPaired)
{
    ASSERT_EQ(vddbLockDocument(nullptr, AcAp::kWrite, L"TEST", L"ТЕСТ", false), Acad::eOk);
    ASSERT_EQ(first->state().locks.size(), 1u);
    EXPECT_EQ(first->state().locks[0].mode, AcAp::kWrite);
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(first), 1);
    // A count is kept for each document: the lock on second leaves that of first alone, and it is
    // released before the older one.
    ASSERT_EQ(vddbLockDocument(second, AcAp::kRead, L"TEST", L"ТЕСТ", false), Acad::eOk);
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(second), 1);

    EXPECT_EQ(vddbUnlockDocument(second), Acad::eOk);
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(second), 0);
    EXPECT_EQ(vddbUnlockDocument(nullptr), Acad::eOk);
    EXPECT_TRUE(first->state().locks.empty());
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(first), 0);
    // An unlock without a lock is refused and reported to nobody.
    EXPECT_EQ(vddbUnlockDocument(first), Acad::eLockViolation);
    // The refused unlock must not take the count below zero.
    EXPECT_EQ(VdBsCommandWatcherReactor::getDocumentLockNum(first), 0);
}

TEST_F(VdutDatabaseLockTest, NewLayersAreAppliedToTheCurrentDrawing)
{
    AcDbDatabase db;
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    const Adesk::UInt32 before = first->state().regenCount;
    AcDbObjectId id;
    EXPECT_EQ(vddbAddLayer(L"Новый", id, 2, AcDb::kLnWtByLayer), Acad::eOk);
    EXPECT_EQ(first->state().regenCount, before + 1);
    // Taking an existing layer applies nothing.
    EXPECT_EQ(vddbAddLayer(L"Новый", id, 2, AcDb::kLnWtByLayer), Acad::eOk);
    EXPECT_EQ(first->state().regenCount, before + 1);
    // Must come before db leaves scope. The checks above are EXPECTs, which do not leave the test,
    // so this line is reached.
    acdbHostApplicationServices()->setWorkingDatabase(previous);
}
} // namespace
} // namespace vdutDatabaseTest
