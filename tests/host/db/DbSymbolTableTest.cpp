/*
 * Checks the symbol tables of a drawing and their records: the standard contents, adding, erasing
 * and renaming, lookup by name, iteration, undo, and filing through in-memory DWG and DXF filers.
 * Most tests build a default drawing, add layers with addLayer, change them through eraseObject or
 * an open record, and then ask the table by name or by id. Objects have to be closed before
 * another step opens them in a conflicting mode, which is why many pointers live in inner blocks
 * or are closed by hand. A record belongs to the drawing once its table has accepted it; until
 * then the caller has to delete it.
 */
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimStyleTable.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/AcDbTableStyle.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbUCSTable.h"
#include "db/AcDbViewTable.h"
#include "db/AcDbViewportTable.h"
#include "db/DbUndo.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "AbortRecorder.h"
#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dbSymbolTableTest
{
namespace
{
// The names of a table's records in iteration order.
template <class Table> std::vector<std::wstring> recordNames(AcDbDatabase& db, bool skipErased = true)
{
    // Walks the table from its beginning and opens each record for read in turn. A table that
    // cannot be opened gives an empty list.
    std::vector<std::wstring> names;
    Table* table = nullptr;
    if (db.getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
        return names;
    AcDbSymbolTableIterator* it = nullptr;
    // The same skipErased goes to the iterator's start and to each step, so an erased record is
    // treated alike at the first place and at later ones.
    table->newIterator(it, true, skipErased);
    for (; !it->done(); it->step(true, skipErased))
    {
        AcDbSymbolTableRecord* record = nullptr;
        // Erased records are opened too (the last argument); with skipErased false the walk
        // reaches them and their names are wanted.
        if (it->getRecord(record, AcDb::kForRead, true) != Acad::eOk)
            continue;
        const ACHAR* name = nullptr;
        record->getName(name);
        // The name is copied into the list before the record that supplied it is closed.
        names.emplace_back(name);
        record->close();
    }
    // The iterator is the caller's to delete, while the table is merely closed: it stays in the
    // drawing.
    delete it;
    table->close();
    return names;
}

// Adds a layer to the drawing; its id (null on failure, with the status).
AcDbObjectId addLayer(AcDbDatabase& db, const ACHAR* name, Acad::ErrorStatus* status = nullptr)
{
    // The smart pointer closes the table when the function returns, so the caller may open it
    // again at once.
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcDbObjectId id;
    const Acad::ErrorStatus es = table->add(id, layer);
    if (status != nullptr)
        *status = es;
    // An accepted record belongs to the drawing and must be closed, not deleted. A refused one
    // still belongs to this function and would leak.
    if (es == Acad::eOk)
        layer->close();
    else
        delete layer;
    return id;
}

// Erases an object or, with erasing false, brings it back. The object is opened with erased ones
// allowed, since otherwise the second use could not reach it.
Acad::ErrorStatus eraseObject(AcDbObjectId id, bool erasing = true)
{
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, AcDb::kForWrite, true);
    if (es != Acad::eOk)
        return es;
    // The status of the erase is kept, and the object is closed whether or not it succeeded.
    es = object->erase(erasing);
    object->close();
    return es;
}
} // namespace

// The lists are compared whole and in iteration order, so an extra, missing or misplaced standard
// record fails.
TEST(DbSymbolTable, DefaultDrawingHoldsTheStandardRecords)
{
    AcDbDatabase db;
    EXPECT_EQ(recordNames<AcDbBlockTable>(db), (std::vector<std::wstring>{L"*Model_Space", L"*Paper_Space"}));
    EXPECT_EQ(recordNames<AcDbLayerTable>(db), std::vector<std::wstring>{L"0"});
    EXPECT_EQ(recordNames<AcDbLinetypeTable>(db),
              (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Continuous"}));
    EXPECT_EQ(recordNames<AcDbTextStyleTable>(db), std::vector<std::wstring>{L"Standard"});
    EXPECT_EQ(recordNames<AcDbRegAppTable>(db), std::vector<std::wstring>{L"ACAD"});
    EXPECT_EQ(recordNames<AcDbDimStyleTable>(db), std::vector<std::wstring>{L"Standard"});
    EXPECT_EQ(recordNames<AcDbViewportTable>(db), std::vector<std::wstring>{L"*Active"});
    EXPECT_TRUE(recordNames<AcDbViewTable>(db).empty());
    EXPECT_TRUE(recordNames<AcDbUCSTable>(db).empty());

    // The header's ids name those records.
    AcDbObjectId id;
    {
        AcDbObjectPointer<AcDbLinetypeTable> linetypes(db.linetypeTableId());
        ASSERT_EQ(linetypes.openStatus(), Acad::eOk);
        // Lookup by name ignores case: "continuous" finds the record listed as "Continuous", and
        // "BYBLOCK" the one listed as "ByBlock".
        ASSERT_EQ(linetypes->getAt(L"continuous", id), Acad::eOk);
        EXPECT_EQ(id, db.continuousLinetype());
        // The same ids are asked for through the static service and through acdbSymUtil(); both
        // must agree with the header.
        EXPECT_EQ(id, AcDbSymbolUtilities::Services::linetypeContinuousId(&db));
        EXPECT_EQ(acdbSymUtil()->linetypeByLayerId(&db), db.byLayerLinetype());
        ASSERT_EQ(linetypes->getAt(L"BYBLOCK", id), Acad::eOk);
        EXPECT_EQ(id, db.byBlockLinetype());
        EXPECT_EQ(db.celtype(), db.byLayerLinetype());
    }
    {
        // The inner block closes the table before the tables are opened again further down.
        AcDbObjectPointer<AcDbBlockTable> blocks(db.blockTableId());
        ASSERT_EQ(blocks->getAt(L"*MODEL_SPACE", id), Acad::eOk);
        EXPECT_EQ(id, db.modelSpaceId());
        EXPECT_EQ(id, db.currentSpaceId());
        ASSERT_EQ(blocks->getAt(L"*paper_space", id), Acad::eOk);
        EXPECT_EQ(id, db.paperSpaceId());
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(blocks->getAt(L"*Model_Space", model, AcDb::kForRead), Acad::eOk);
        // Model space has a name starting with '*' and yet is a layout, not an anonymous block.
        EXPECT_TRUE(model->isLayout());
        EXPECT_FALSE(model->isAnonymous());
        model->close();
    }
    AcDbObjectPointer<AcDbLayerTableRecord> zero(db.clayer());
    ASSERT_EQ(zero.openStatus(), Acad::eOk);
    const ACHAR* name = nullptr;
    zero->getName(name);
    EXPECT_STREQ(name, L"0");
    // What layer "0" starts with: colour 7, the Continuous linetype and the default line weight.
    EXPECT_EQ(zero->color().colorIndex(), 7);
    EXPECT_EQ(zero->linetypeObjectId(), db.continuousLinetype());
    EXPECT_EQ(zero->lineWeight(), AcDb::kLnWtByLwDefault);
    EXPECT_EQ(zero->ownerId(), db.layerTableId());
    EXPECT_EQ(acdbSymUtil()->layerZeroId(&db), db.clayer());

    AcDbObjectPointer<AcDbDimStyleTableRecord> dimStyle(db.dimstyle());
    ASSERT_EQ(dimStyle.openStatus(), Acad::eOk);
    // The dimension style must refer to the text style that the header names, and the next line
    // checks that this is Standard.
    EXPECT_EQ(dimStyle->dimtxsty(), db.textstyle());
    EXPECT_EQ(db.textstyle(), acdbSymUtil()->textStyleStandardId(&db));

    // Tables belong to the database (no owner), records to their table.
    for (AcDbObjectId tableId :
         {db.blockTableId(), db.layerTableId(), db.linetypeTableId(), db.textStyleTableId(),
          db.regAppTableId(), db.viewTableId(), db.UCSTableId(), db.viewportTableId(), db.dimStyleTableId()})
    {
        // Opening through the base class lets one loop serve all the table classes.
        AcDbObjectPointer<AcDbSymbolTable> table(tableId);
        ASSERT_EQ(table.openStatus(), Acad::eOk);
        EXPECT_TRUE(table->ownerId().isNull());
        for (AcDbObjectId recordId : table->recordIds())
        {
            AcDbObjectPointer<AcDbSymbolTableRecord> record(recordId);
            EXPECT_EQ(record->ownerId(), tableId);
        }
    }
}

// Table styles are kept in a dictionary inside the named objects dictionary, not in a symbol
// table, so the way to them is two lookups by key, both ending in an id.
TEST(DbSymbolTable, NamedObjectsHoldTheStandardTableStyle)
{
    AcDbDatabase db;
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(named), Acad::eOk);
    AcDbObjectId stylesId;
    // Dictionary keys are found here in lower case as well.
    EXPECT_EQ(named->getAt(L"acad_tablestyle", stylesId), Acad::eOk);
    // This dictionary was opened through a raw pointer, so it has to be closed by hand.
    named->close();
    AcDbObjectPointer<AcDbDictionary> styles(stylesId);
    ASSERT_EQ(styles.openStatus(), Acad::eOk);
    AcDbObjectId standardId;
    ASSERT_EQ(styles->getAt(L"Standard", standardId), Acad::eOk);
    EXPECT_EQ(standardId, db.tablestyle());
    AcDbObjectPointer<AcDbTableStyle> standard(standardId);
    ASSERT_EQ(standard.openStatus(), Acad::eOk);
    ACHAR* name = nullptr;
    standard->getName(name);
    EXPECT_STREQ(name, L"Standard");
    // The table style hands out its name as a string the caller must free, unlike getName of the
    // symbol table records, which gives a const pointer.
    acutDelString(name);
    EXPECT_EQ(standard->textStyle(), db.textstyle());
}

TEST(DbSymbolTable, SideDatabaseHasNoTables)
{
    // With false as the first argument the database is made without the default drawing, so there
    // are neither tables nor a named objects dictionary.
    AcDbDatabase side(false, true);
    EXPECT_TRUE(side.layerTableId().isNull());
    EXPECT_TRUE(side.namedObjectsDictionaryId().isNull());
    AcDbLayerTable* layers = nullptr;
    // The missing table is reported by status, and the pointer stays null.
    EXPECT_EQ(side.getLayerTable(layers), Acad::eNullObjectId);
    EXPECT_EQ(layers, nullptr);
    // The utility functions answer with a null id, both for a database without tables and for no
    // database at all.
    EXPECT_TRUE(acdbSymUtil()->layerZeroId(&side).isNull());
    EXPECT_TRUE(acdbSymUtil()->linetypeContinuousId(nullptr).isNull());
}

// Goes through the reasons for which a table refuses a record, one at a time, and then through the
// state of a record it has accepted.
TEST(DbSymbolTable, AddAnswersTheStatusesAndLeavesTheRecordOpen)
{
    AcDbDatabase db;
    Acad::ErrorStatus es = Acad::eOk;
    const AcDbObjectId layerId = addLayer(db, L"Слой дороги", &es);
    ASSERT_EQ(es, Acad::eOk);

    // A duplicate in another case (Cyrillic folds too).
    addLayer(db, L"СЛОЙ ДОРОГИ", &es);
    EXPECT_EQ(es, Acad::eDuplicateRecordName);
    // The number is checked besides the name, so a change in the enumeration's values would show.
    EXPECT_EQ(es, 95);

    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
    ASSERT_EQ(table.openStatus(), Acad::eOk);
    // The cast gives the null pointer the record type that add expects.
    EXPECT_EQ(table->add(static_cast<AcDbSymbolTableRecord*>(nullptr)), Acad::eNullObjectPointer);
    // The refused records can be local variables, because a refusal leaves them with the caller.
    AcDbLayerTableRecord unnamed;
    EXPECT_EQ(table->add(&unnamed), Acad::eInvalidSymbolTableName);
    AcDbLinetypeTableRecord wrongClass;
    // The name is valid, so the class is the one thing left to refuse.
    wrongClass.setName(L"Wrong");
    EXPECT_EQ(table->add(&wrongClass), Acad::eWrongObjectType);
    {
        AcDbLayerTableRecord* resident = nullptr;
        ASSERT_EQ(table->getAt(L"слой дороги", resident, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(resident->objectId(), layerId);
        // The record found is already in this table; adding it again is refused, and it stays open
        // until it is closed here.
        EXPECT_EQ(table->add(resident), Acad::eAlreadyInDb);
        resident->close();
    }
    // The same table, now open for read, refuses a record that would otherwise be acceptable.
    table->downgradeOpen();
    AcDbLayerTableRecord notAdded;
    notAdded.setName(L"Other");
    EXPECT_EQ(table->add(&notAdded), Acad::eNotOpenForWrite);
    // Closed here because the table is opened for write again below.
    table.close();

    // A record not in a table may take any valid name; the table refuses it later.
    AcDbLayerTableRecord free;
    EXPECT_EQ(free.setName(L"0"), Acad::eOk);

    // The added record is open for write, resident and owned by the table.
    AcDbObjectPointer<AcDbLayerTable> writable(db.layerTableId(), AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"Kerb");
    AcDbObjectId kerbId;
    ASSERT_EQ(writable->add(kerbId, layer), Acad::eOk);
    // After add the record is still open for write, so a caller can go on setting fields until it
    // closes the record.
    EXPECT_TRUE(layer->isWriteEnabled());
    EXPECT_EQ(layer->objectId(), kerbId);
    EXPECT_EQ(layer->ownerId(), db.layerTableId());
    EXPECT_TRUE(writable->has(kerbId));
    EXPECT_TRUE(writable->has(L"KERB"));
    // No linetype was set on this layer; the answer must be the drawing's Continuous.
    EXPECT_EQ(layer->linetypeObjectId(), db.continuousLinetype());
    layer->close();
}

TEST(DbSymbolTable, ErasedRecordsAreFoundOnlyWhenAskedFor)
{
    AcDbDatabase db;
    const AcDbObjectId first = addLayer(db, L"Temp");
    ASSERT_FALSE(first.isNull());
    ASSERT_EQ(eraseObject(first), Acad::eOk);

    {
        AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
        AcDbObjectId id;
        EXPECT_EQ(table->getAt(L"temp", id), Acad::eKeyNotFound);
        // The failed lookup leaves a null id, not one from an earlier call.
        EXPECT_TRUE(id.isNull());
        EXPECT_EQ(table->getAt(L"temp", id, true), Acad::eOk);
        EXPECT_EQ(id, first);
        EXPECT_FALSE(table->has(L"Temp"));
        // An erased record is hidden from the lookup by name but still counts as the table's when
        // asked for by id.
        EXPECT_TRUE(table->has(first));
        // A null name is an invalid argument, which is told apart from a name that is not there.
        EXPECT_EQ(table->getAt(nullptr, id), Acad::eInvalidInput);
    }
    EXPECT_EQ(recordNames<AcDbLayerTable>(db), (std::vector<std::wstring>{L"0"}));
    // With erased records let in, the erased layer appears at its old place after "0".
    EXPECT_EQ(recordNames<AcDbLayerTable>(db, false), (std::vector<std::wstring>{L"0", L"Temp"}));

    // The name is free again; a second erased one is the one found with erased records.
    const AcDbObjectId second = addLayer(db, L"TEMP");
    ASSERT_FALSE(second.isNull());
    ASSERT_EQ(eraseObject(second), Acad::eOk);
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
    AcDbObjectId id;
    // Two erased layers now answer to this name, and the one added later is returned.
    EXPECT_EQ(table->getAt(L"Temp", id, true), Acad::eOk);
    EXPECT_EQ(id, second);
    // addLayer below has to open the table for write, so this read access must end first.
    table.close();

    // Unerasing the first while the second is erased is fine; the names still collide then
    // for additions.
    ASSERT_EQ(eraseObject(first, false), Acad::eOk);
    Acad::ErrorStatus es = Acad::eOk;
    addLayer(db, L"temp", &es);
    // The first layer is live again and holds the name, so the addition is refused as for any
    // duplicate.
    EXPECT_EQ(es, Acad::eDuplicateRecordName);
}

TEST(DbSymbolTable, RenamingChecksTheNameAndTheTable)
{
    AcDbDatabase db;
    const AcDbObjectId roads = addLayer(db, L"Roads");
    addLayer(db, L"Kerbs");
    AcDbObjectPointer<AcDbLayerTableRecord> layer(roads, AcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Acad::eOk);
    // "Kerbs" belongs to another layer, and the comparison ignores case.
    EXPECT_EQ(layer->setName(L"kerbs"), Acad::eDuplicateRecordName);
    EXPECT_EQ(layer->setName(L"ROADS"), Acad::eOk); // its own name in another case
    struct Case
    {
        const ACHAR* name;
        Acad::ErrorStatus expected;
    };
    // The order matters, as all the names go to the same layer: the two accepted ones rename it in
    // turn, and each refused one must leave the name it had. A vertical bar is accepted between
    // two parts but not at the start.
    const Case cases[] = {
        {nullptr, Acad::eInvalidInput},    {L"", Acad::eInvalidInput},      {L"a<b", Acad::eInvalidInput},
        {L"a*b", Acad::eInvalidInput},     {L" lead", Acad::eInvalidInput}, {L"trail ", Acad::eInvalidInput},
        {L"tab\tin", Acad::eInvalidInput}, {L"xref|Roads", Acad::eOk},      {L"Дороги 2", Acad::eOk},
        {L"a=b", Acad::eInvalidInput},     {L"|bar", Acad::eInvalidInput},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layer->setName(c.name), c.expected) << (c.name != nullptr ? c.name : L"(null)");
    const ACHAR* name = nullptr;
    layer->getName(name);
    // "Дороги 2" is the last accepted name; the two refused after it changed nothing.
    EXPECT_STREQ(name, L"Дороги 2");
    EXPECT_FALSE(layer->isDependent());
    layer->setName(L"xref|Roads");
    // A name of the form "xref|Roads" makes the record a dependent one, while the plain name
    // before it did not.
    EXPECT_TRUE(layer->isDependent());
    layer.close();

    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
    EXPECT_TRUE(table->has(L"XREF|roads"));
    // The table follows the rename: the name the layer was added with no longer finds it.
    EXPECT_FALSE(table->has(L"Roads"));
}

// The lookup by name follows every way a record comes to answer to a name: many records in
// mixed case, renames, undo and redo of a rename, ids exchanged between records, an id
// handed over to another record.
TEST(DbSymbolTable, LookupByNameFollowsEveryChangeOfName)
{
    AcDbDatabase db;
    std::vector<AcDbObjectId> ids;
    // ids[i] holds the layer named "Слой-" and i. The steps below each use another index, so that
    // one change does not disturb the next.
    for (int i = 0; i < 300; ++i)
        ids.push_back(addLayer(db, (L"Слой-" + std::to_wstring(i)).c_str()));
    // The status is passed over on purpose: a null id is the sign that nothing was found. The
    // table is opened anew for each lookup and closed after it.
    const auto find = [&](const ACHAR* name)
    {
        AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
        AcDbObjectId id;
        table->getAt(name, id);
        return id;
    };
    const auto rename = [](AcDbObjectId id, const ACHAR* name)
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForWrite);
        EXPECT_EQ(layer->setName(name), Acad::eOk);
    };
    EXPECT_EQ(find(L"СЛОЙ-123"), ids[123]);
    EXPECT_EQ(find(L"слой-299"), ids[299]);
    // The numbers end at 299, so this name was not added.
    EXPECT_TRUE(find(L"слой-300").isNull());

    // Renamed: found by the new name only, and the old one is free.
    rename(ids[5], L"Ось");
    EXPECT_EQ(find(L"ОСЬ"), ids[5]);
    EXPECT_TRUE(find(L"Слой-5").isNull());
    // The old name can be taken by a new layer while the renamed one is still in the table.
    const AcDbObjectId again = addLayer(db, L"слой-5");
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(find(L"Слой-5"), again);

    // A rename undone and redone.
    vdhost::beginUndoGroup(&db);
    // The rename is alone in its group, so the undo takes back the name and leaves the layers
    // themselves in place.
    rename(ids[6], L"Трасса");
    vdhost::endUndoGroup(&db);
    EXPECT_EQ(find(L"трасса"), ids[6]);
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_TRUE(find(L"трасса").isNull());
    EXPECT_EQ(find(L"Слой-6"), ids[6]);
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(find(L"трасса"), ids[6]);
    EXPECT_TRUE(find(L"Слой-6").isNull());

    // Two records exchange their ids: each id answers to the other name.
    {
        AcDbObject* seventh = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(seventh, ids[7], AcDb::kForWrite), Acad::eOk);
        // The names stay with the objects while the ids change places: the object named "Слой-7"
        // is now reached through ids[8].
        ASSERT_EQ(seventh->swapIdWith(ids[8]), Acad::eOk);
        seventh->close();
    }
    EXPECT_EQ(find(L"Слой-7"), ids[8]);
    EXPECT_EQ(find(L"Слой-8"), ids[7]);

    // An id handed over to a new record of another name.
    AcDbObject* ninth = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(ninth, ids[9], AcDb::kForWrite), Acad::eOk);
    auto* replacement = new AcDbLayerTableRecord();
    ASSERT_EQ(replacement->setName(L"Новый"), Acad::eOk);
    // eObjectToBeDeleted is the expected answer here. The new record takes over the id and is
    // closed as a resident object, while the old one is out of the drawing and must be deleted by
    // the caller.
    ASSERT_EQ(ninth->handOverTo(replacement), Acad::eObjectToBeDeleted);
    delete ninth;
    replacement->close();
    // The id is the same as before but answers to the new record's name.
    EXPECT_EQ(find(L"новый"), ids[9]);
    EXPECT_TRUE(find(L"Слой-9").isNull());

    // An erased record is passed over and found again when unerased.
    ASSERT_EQ(eraseObject(ids[10]), Acad::eOk);
    // The erased layer's name finds nothing until the layer is unerased, after which the same id
    // comes back.
    EXPECT_TRUE(find(L"Слой-10").isNull());
    ASSERT_EQ(eraseObject(ids[10], false), Acad::eOk);
    EXPECT_EQ(find(L"Слой-10"), ids[10]);
}

TEST(DbSymbolTable, SymbolNameValidation)
{
    using S = AcDbSymbolUtilities::Services;
    // Two names either side of the length limit: 255 characters pass, 256 do not.
    const std::wstring longest(255, L'x');
    const std::wstring tooLong(256, L'x');
    struct Case
    {
        const ACHAR* name;
        bool allowBar;
        bool valid;
    };
    // The bar is the one character whose verdict depends on the flag: "a|b" fails without it and
    // passes with it. The other forbidden characters are tried with the bar allowed, so that the
    // flag is seen not to let them in.
    const Case cases[] = {
        {L"Layer 1", false, true},       {L"Слой-1_a.b", false, true}, {longest.c_str(), false, true},
        {tooLong.c_str(), false, false}, {L"", false, false},          {nullptr, false, false},
        {L"a|b", false, false},          {L"a|b", true, true},         {L"a/b", true, false},
        {L"a\\b", true, false},          {L"a\"b", true, false},       {L"a:b", true, false},
        {L"a;b", true, false},           {L"a?b", true, false},        {L"a,b", true, false},
        {L"a`b", true, false},           {L"a>b", true, false},        {L"\x7f", false, false},
    };
    for (const Case& c : cases)
    {
        // What counts is whether the name passes, not which status refuses it. The message shows
        // at most 20 characters, which keeps the long names readable.
        EXPECT_EQ(S::validateSymbolName(c.name, c.allowBar) == Acad::eOk, c.valid)
            << (c.name != nullptr ? std::wstring(c.name).substr(0, 20) : L"(null)");
        // The C-style function must give the same verdict, in its own result codes.
        EXPECT_EQ(acdbSNValid(c.name, c.allowBar ? 1 : 0), c.valid ? RTNORM : RTERROR);
    }
    EXPECT_EQ(S::compareSymbolName(L"Дорога", L"ДОРОГА"), 0);
    // With case ignored, "abc" and "ABD" differ in the last letter, and c comes before d.
    EXPECT_LT(S::compareSymbolName(L"abc", L"ABD"), 0);
    // A null name is ordered before any text.
    EXPECT_GT(S::compareSymbolName(L"b", nullptr), 0);
    // Digits may follow the paper space name, other letters may not.
    EXPECT_TRUE(S::isBlockPaperSpaceName(L"*paper_space12"));
    EXPECT_FALSE(S::isBlockPaperSpaceName(L"*Paper_SpaceX"));
    EXPECT_TRUE(S::isLinetypeByLayerName(L"BYLAYER"));
    EXPECT_TRUE(S::hasVerticalBar(L"x|y"));
}

TEST(DbSymbolTable, AnonymousBlocksGetUniqueNames)
{
    AcDbDatabase db;
    AcDbObjectPointer<AcDbBlockTable> blocks(db.blockTableId(), AcDb::kForWrite);
    ASSERT_EQ(blocks.openStatus(), Acad::eOk);
    std::vector<std::wstring> names;
    // The bare "*U" is numbered 1, then 2. "*u7" has its number and keeps it, small letter
    // included. "*U7" then collides with it and becomes "*U8": the numbering goes on past 7, not
    // back to the free 3. "*D" counts on its own from 1, and "Plain" is left alone.
    for (const ACHAR* asked : {L"*U", L"*U", L"*u7", L"*U7", L"*D", L"Plain"})
    {
        auto* block = new AcDbBlockTableRecord();
        ASSERT_EQ(block->setName(asked), Acad::eOk) << asked;
        ASSERT_EQ(blocks->add(block), Acad::eOk) << asked;
        const ACHAR* name = nullptr;
        // The name is read after add, since a number free in this table can be settled only once
        // the table is known.
        block->getName(name);
        names.emplace_back(name);
        EXPECT_EQ(block->isAnonymous(), asked[0] == L'*');
        block->close();
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"*U1", L"*U2", L"*u7", L"*U8", L"*D1", L"Plain"}));

    // The letter is a Latin one in any process locale: "*Ж" names an ordinary block, kept as
    // it is and refused a second time.
    if (ScopedLocale locale({"ru_RU.UTF-8", "ru_RU.utf8"}); locale.active())
    {
        // Without a Russian locale on the machine this part is passed over. What happens is
        // collected first and compared after the locale is restored.
        std::vector<Acad::ErrorStatus> statuses;
        names.clear();
        for (int i = 0; i < 2; ++i)
        {
            auto* block = new AcDbBlockTableRecord();
            ASSERT_EQ(block->setName(L"*Ж"), Acad::eOk);
            statuses.push_back(blocks->add(block));
            const ACHAR* name = nullptr;
            block->getName(name);
            // The name is taken before the refused block is deleted.
            names.emplace_back(name);
            if (statuses.back() == Acad::eOk)
                block->close();
            else
                delete block;
        }
        locale.restore();
        EXPECT_EQ(statuses, (std::vector<Acad::ErrorStatus>{Acad::eOk, Acad::eDuplicateRecordName}));
        // The refused block kept the name it asked for; it was not renumbered as "*U7" was.
        EXPECT_EQ(names, (std::vector<std::wstring>{L"*Ж", L"*Ж"}));
    }
    // Only block records take a leading '*'.
    AcDbLayerTableRecord layer;
    EXPECT_EQ(layer.setName(L"*U"), Acad::eInvalidInput);
}

TEST(DbSymbolTable, IteratorWalksInOrderBothWaysAndSeeks)
{
    AcDbDatabase db;
    const AcDbObjectId a = addLayer(db, L"A");
    const AcDbObjectId b = addLayer(db, L"B");
    const AcDbObjectId c = addLayer(db, L"C");
    // Erased, so that one record lies in the middle of the table for the walk to pass over.
    ASSERT_EQ(eraseObject(b), Acad::eOk);

    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
    AcDbLayerTableIterator* it = nullptr;
    // With false as the second argument the iterator starts at the last record, and the steps go
    // backwards to match.
    ASSERT_EQ(table->newIterator(it, false, true), Acad::eOk);
    std::vector<AcDbObjectId> backwards;
    for (; !it->done(); it->step(false, true))
    {
        AcDbObjectId id;
        ASSERT_EQ(it->getRecordId(id), Acad::eOk);
        backwards.push_back(id);
    }
    // From the end: C, then A with the erased B left out, then layer "0", which was there first.
    EXPECT_EQ(backwards, (std::vector<AcDbObjectId>{c, a, db.clayer()}));
    AcDbObjectId none;
    // The walk is over, so there is no current record to name.
    EXPECT_EQ(it->getRecordId(none), Acad::eInvalidIndex);

    // Seeking works on an iterator that has finished, and it can stop on an erased record.
    EXPECT_EQ(it->seek(b), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    // The iterator stands on the erased layer but does not open it unless erased records are asked
    // for; the pointer stays null.
    EXPECT_EQ(it->getRecord(layer, AcDb::kForRead), Acad::eWasErased);
    EXPECT_EQ(layer, nullptr);
    ASSERT_EQ(it->getRecord(layer, AcDb::kForRead, true), Acad::eOk);
    EXPECT_TRUE(layer->isErased());
    layer->close();
    it->step(true, false);
    AcDbObjectId next;
    it->getRecordId(next);
    // Stepping goes on from the place sought, so C follows B.
    EXPECT_EQ(next, c);
    // The model space block belongs to another table, so the layer iterator cannot stand on it.
    EXPECT_EQ(it->seek(db.modelSpaceId()), Acad::eInvalidInput);
    delete it;
}

TEST(DbSymbolTable, RecordsWrittenWhileOpenForReadGoThroughTheAbortHandler)
{
    AcDbDatabase db;
    // Made before the faulty write, so that it is there to take the message.
    AbortRecorder recorder;
    AcDbObjectPointer<AcDbLayerTableRecord> zero(db.clayer(), AcDb::kForRead);
    ASSERT_EQ(zero.openStatus(), Acad::eOk);
    // The layer is open for read only; the setter has to report that through the abort handler.
    zero->setIsOff(true);
    EXPECT_FALSE(recorder.messages().empty());
}

TEST(DbSymbolTable, LayerPlotStyleIsTheOneTheDrawingKnows)
{
    struct Case
    {
        const wchar_t* name;
        Acad::ErrorStatus expected;
    };
    // The name is matched without regard to case but not trimmed: "Normal " with a space at the
    // end is an unknown style. Empty and null names are invalid input, not unknown styles.
    const Case cases[] = {
        {L"Normal", Acad::eOk},   {L"NORMAL", Acad::eOk},         {L"Стиль печати", Acad::eKeyNotFound},
        {L"", Acad::eInvalidInput}, {nullptr, Acad::eInvalidInput}, {L"Normal ", Acad::eKeyNotFound},
    };
    for (const Case& c : cases)
    {
        // A new layer for each case, so an earlier accepted name cannot hide a later mistake.
        AcDbLayerTableRecord layer;
        EXPECT_EQ(layer.setPlotStyleName(c.name), c.expected) << (c.name ? c.name : L"(null)");
        ACHAR* name = layer.plotStyleName();
        // Both the accepted and the refused names end in "Normal": a refusal leaves the style as
        // it was.
        EXPECT_STREQ(name, L"Normal");
        acutDelString(name);
    }
}

TEST(DbSymbolTable, RecordsRoundTripThroughTheFiler)
{
    AcDbDatabase db;
    // One filer takes all the records one after another, so they must be read back in the order in
    // which they were written.
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler, &db);

    AcDbLayerTableRecord layer;
    layer.setName(L"Откос");
    layer.setIsOff(true);
    layer.setIsLocked(true);
    layer.setIsPlottable(false);
    AcCmColor red;
    red.setColorIndex(1);
    layer.setColor(red);
    layer.setLinetypeObjectId(db.continuousLinetype());
    EXPECT_EQ(layer.setLineWeight(AcDb::kLnWt035), Acad::eOk);
    // 36 is not one of the line weights, and a layer cannot take its weight "by layer". Both
    // attempts come after 0.35 was set, which must be what is filed.
    EXPECT_EQ(layer.setLineWeight(static_cast<AcDb::LineWeight>(36)), Acad::eInvalidInput);
    EXPECT_EQ(layer.setLineWeight(AcDb::kLnWtByLayer), Acad::eInvalidInput);
    layer.setDescription(L"Slopes");
    ASSERT_EQ(layer.dwgOutFields(&filer), Acad::eOk);

    AcDbTextStyleTableRecord style;
    style.setName(L"ГОСТ");
    style.setFileName(L"gost.shx");
    style.setBigFontFileName(L"big.shx");
    EXPECT_EQ(style.setTextSize(-1.0), Acad::eInvalidInput);
    style.setTextSize(3.5);
    style.setXScale(0.8);
    style.setObliquingAngle(0.2);
    // 1.6 radians is more than a right angle (about 1.571). The 0.2 set before has to survive the
    // refusal.
    EXPECT_EQ(style.setObliquingAngle(1.6), Acad::eInvalidInput);
    style.setFlagBits(2);
    style.setFont(L"Arial", true, false, 204, 34);
    ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);

    AcDbDimStyleTableRecord dim;
    dim.setName(L"Road");
    dim.setDimasz(3.0);
    dim.setDimdec(3);
    // Nine decimal places are refused and the 3 stays, as the reading below confirms.
    EXPECT_EQ(dim.setDimdec(9), Acad::eInvalidInput);
    dim.setDimse1(true);
    dim.setDimtxsty(db.textstyle());
    dim.setDimpost(L"<> m");
    dim.setDimlwd(AcDb::kLnWt050);
    ASSERT_EQ(dim.dwgOutFields(&filer), Acad::eOk);

    AcDbViewportTableRecord viewport;
    viewport.setName(L"V");
    viewport.setCenterPoint(AcGePoint2d(5.0, 6.0));
    viewport.setHeight(40.0);
    EXPECT_EQ(viewport.setWidth(0.0), Acad::eInvalidInput);
    viewport.setViewDirection(AcGeVector3d(1.0, 1.0, 1.0));
    EXPECT_EQ(viewport.setCorners(AcGePoint2d(0.5, 0.0), AcGePoint2d(1.0, 0.5)), Acad::eOk);
    // The upper right corner would lie left of the lower left one (0.4 against 0.5), so the
    // corners set just before remain.
    EXPECT_EQ(viewport.setCorners(AcGePoint2d(0.5, 0.0), AcGePoint2d(0.4, 0.5)), Acad::eInvalidInput);
    ASSERT_EQ(viewport.dwgOutFields(&filer), Acad::eOk);

    AcDbUCSTableRecord ucs;
    ucs.setName(L"Site");
    ucs.setOrigin(AcGePoint3d(1.0, 2.0, 3.0));
    // These axes are not perpendicular: their dot product is 1. The next pair gives 0 and is
    // accepted.
    EXPECT_EQ(ucs.setAxes(AcGeVector3d(0.0, 1.0, 0.0), AcGeVector3d(1.0, 1.0, 0.0)), Acad::eInvalidInput);
    EXPECT_EQ(ucs.setAxes(AcGeVector3d(0.0, 1.0, 0.0), AcGeVector3d(-1.0, 0.0, 0.0)), Acad::eOk);
    ASSERT_EQ(ucs.dwgOutFields(&filer), Acad::eOk);

    AcDbBlockTableRecord block;
    block.setName(L"Sign");
    block.setOrigin(AcGePoint3d(1.0, -2.0, 0.5));
    block.setComments(L"Road sign");
    ASSERT_EQ(block.dwgOutFields(&filer), Acad::eOk);

    filer.rewind();
    AcDbLayerTableRecord layer2;
    ASSERT_EQ(layer2.dwgInFields(&filer), Acad::eOk);
    AcDbTextStyleTableRecord style2;
    ASSERT_EQ(style2.dwgInFields(&filer), Acad::eOk);
    AcDbDimStyleTableRecord dim2;
    ASSERT_EQ(dim2.dwgInFields(&filer), Acad::eOk);
    AcDbViewportTableRecord viewport2;
    ASSERT_EQ(viewport2.dwgInFields(&filer), Acad::eOk);
    AcDbUCSTableRecord ucs2;
    ASSERT_EQ(ucs2.dwgInFields(&filer), Acad::eOk);
    AcDbBlockTableRecord block2;
    ASSERT_EQ(block2.dwgInFields(&filer), Acad::eOk);
    // Nothing may be left over: each record read exactly as much as its counterpart wrote. A
    // record that read too little or too much would also upset those after it.
    EXPECT_TRUE(filer.atEnd());

    const ACHAR* name = nullptr;
    layer2.getName(name);
    EXPECT_STREQ(name, L"Откос");
    EXPECT_TRUE(layer2.isOff());
    // The layer was not frozen; next to the flags that were set, this shows that they are not
    // mixed up in filing.
    EXPECT_FALSE(layer2.isFrozen());
    EXPECT_TRUE(layer2.isLocked());
    EXPECT_FALSE(layer2.isPlottable());
    EXPECT_EQ(layer2.color(), red);
    EXPECT_EQ(layer2.linetypeObjectId(), db.continuousLinetype());
    EXPECT_EQ(layer2.lineWeight(), AcDb::kLnWt035);
    ACHAR* text = layer2.description();
    EXPECT_STREQ(text, L"Slopes");
    acutDelString(text);

    style2.getName(name);
    EXPECT_STREQ(name, L"ГОСТ");
    EXPECT_STREQ(style2.fileName(), L"gost.shx");
    EXPECT_STREQ(style2.bigFontFileName(), L"big.shx");
    EXPECT_DOUBLE_EQ(style2.textSize(), 3.5);
    EXPECT_DOUBLE_EQ(style2.xScale(), 0.8);
    EXPECT_DOUBLE_EQ(style2.obliquingAngle(), 0.2);
    EXPECT_EQ(style2.flagBits(), 2);
    // Bold and italic start as the opposite of the expected answers, so the checks pass only if
    // font() fills them in.
    bool bold = false;
    bool italic = true;
    int charset = 0;
    int pitch = 0;
    style2.font(text, bold, italic, charset, pitch);
    EXPECT_STREQ(text, L"Arial");
    acutDelString(text);
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(charset, 204);
    EXPECT_EQ(pitch, 34);

    EXPECT_DOUBLE_EQ(dim2.dimasz(), 3.0);
    EXPECT_EQ(dim2.dimdec(), 3);
    EXPECT_TRUE(dim2.dimse1());
    EXPECT_FALSE(dim2.dimse2());
    EXPECT_EQ(dim2.dimtxsty(), db.textstyle());
    EXPECT_STREQ(dim2.dimpost(), L"<> m");
    EXPECT_EQ(dim2.dimlwd(), AcDb::kLnWt050);
    // This colour was not set, so the default, by block, must come through as well.
    EXPECT_TRUE(dim2.dimclrd().isByBlock());

    EXPECT_EQ(viewport2.centerPoint(), AcGePoint2d(5.0, 6.0));
    EXPECT_DOUBLE_EQ(viewport2.height(), 40.0);
    EXPECT_EQ(viewport2.viewDirection(), AcGeVector3d(1.0, 1.0, 1.0));
    EXPECT_EQ(viewport2.lowerLeftCorner(), AcGePoint2d(0.5, 0.0));
    EXPECT_EQ(viewport2.upperRightCorner(), AcGePoint2d(1.0, 0.5));

    EXPECT_EQ(ucs2.origin(), AcGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(ucs2.xAxis(), AcGeVector3d(0.0, 1.0, 0.0));
    EXPECT_EQ(ucs2.yAxis(), AcGeVector3d(-1.0, 0.0, 0.0));

    EXPECT_EQ(block2.origin(), AcGePoint3d(1.0, -2.0, 0.5));
    EXPECT_STREQ(block2.comments(), L"Road sign");
}

TEST(DbSymbolTable, TruncatedOrNewerStreamsAreRefused)
{
    AcDbDatabase db;
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler, &db);
    AcDbLinetypeTableRecord linetype;
    linetype.setName(L"L");
    // The dashes are 1.0 and -0.5, unlike the single 7.0 of the target, so a dash taken from the
    // cut stream would be seen.
    linetype.setNumDashes(2);
    linetype.setDashLengthAt(0, 1.0);
    linetype.setDashLengthAt(1, -0.5);
    ASSERT_EQ(linetype.dwgOutFields(&filer), Acad::eOk);

    // Cut in the middle of the dashes: the record keeps what it had.
    std::vector<std::uint8_t> bytes = filer.bytes();
    // The last 20 bytes go, so the stream ends before the record is complete.
    bytes.resize(bytes.size() - 20);
    vdhost::DwgMemoryFiler cut(AcDb::kCopyFiler, &db);
    cut.setBytes(bytes);
    AcDbLinetypeTableRecord target;
    target.setNumDashes(1);
    target.setDashLengthAt(0, 7.0);
    EXPECT_NE(target.dwgInFields(&cut), Acad::eOk);
    EXPECT_EQ(target.numDashes(), 1);
    EXPECT_DOUBLE_EQ(target.dashLengthAt(0), 7.0);

    // A version above the one the class knows: eMakeMeProxy and nothing more read.
    vdhost::DwgMemoryFiler newer(AcDb::kCopyFiler, &db);
    AcDbLayerTableRecord layer;
    // The qualified call files just the base object's part. The version number and the name that
    // follow are written by hand, as a later class would file them.
    ASSERT_EQ(layer.AcDbObject::dwgOutFields(&newer), Acad::eOk);
    newer.writeUInt32(2);
    newer.writeString(L"Name");
    newer.rewind();
    EXPECT_EQ(layer.dwgInFields(&newer), Acad::eMakeMeProxy);
    const ACHAR* name = nullptr;
    layer.getName(name);
    // The layer was not given a name, so an empty one shows that the string after the version was
    // not taken.
    EXPECT_STREQ(name, L"");
}

// Each class reads its own fields whole before it takes them: a stream cut anywhere leaves a
// record (and the table style) as it was. Source and target differ only in the fields of one
// class layer (the view's through its abstract view part, as the viewport's own part is
// tested), so a field taken from a half-read stream shows in the target's filing.
TEST(DbSymbolTable, EveryClassKeepsItsFieldsWhenTheStreamIsCut)
{
    AcDbDatabase db;
    struct Case
    {
        // One class to try. make builds an object from a seed, 1 for the source and 2 for the
        // target, so the two have different field values.
        const char* name;
        std::function<AcDbObject*(int)> make; // the object with fields from the seed
        bool abstractViewPart = false;        // filed through the abstract view layer
    };
    const Case cases[] = {
        {"text style",
         [](int k)
         {
             auto* style = new AcDbTextStyleTableRecord;
             // Both seeds give the same name on purpose; the difference must lie in the text
             // style's own fields.
             style->setName(L"S");
             style->setFileName(k == 1 ? L"one.shx" : L"two.ttf");
             style->setTextSize(2.5 * k);
             style->setXScale(0.5 + k);
             style->setFont(k == 1 ? L"Arial" : L"GOST", k == 1, false, k, 0);
             return style;
         }},
        {"dimension style",
         [](int k)
         {
             auto* style = new AcDbDimStyleTableRecord;
             style->setName(L"D");
             style->setDimtxt(1.5 * k);
             style->setDimdec(k);
             style->setDimtih(k == 1);
             AcCmColor color;
             color.setColorIndex(static_cast<Adesk::UInt16>(k));
             style->setDimclrt(color);
             style->setDimpost(k == 1 ? L"<> m" : L"");
             return style;
         }},
        {"view",
         [](int k)
         {
             auto* view = new AcDbViewTableRecord;
             view->setName(L"V");
             // Centre, height and twist are the fields of the abstract view part, which is filed
             // directly for this case.
             view->setCenterPoint(AcGePoint2d(k, -k));
             view->setHeight(10.0 * k);
             view->setViewTwist(0.1 * k);
             return view;
         },
         true},
        {"viewport",
         [](int k)
         {
             auto* viewport = new AcDbViewportTableRecord;
             viewport->setName(L"VP");
             // The height is the same for both seeds, because it belongs to the view part; the
             // corners are what differs here.
             viewport->setHeight(3.0);
             viewport->setCorners(AcGePoint2d(0.1 * k, 0.1 * k), AcGePoint2d(0.5 + 0.1 * k, 0.9));
             return viewport;
         }},
        {"ucs",
         [](int k)
         {
             auto* ucs = new AcDbUCSTableRecord;
             ucs->setName(L"U");
             ucs->setOrigin(AcGePoint3d(k, 2 * k, 3 * k));
             return ucs;
         }},
        {"block",
         [](int k)
         {
             auto* block = new AcDbBlockTableRecord;
             block->setName(L"B");
             block->setOrigin(AcGePoint3d(k, k, 0));
             block->setComments(k == 1 ? L"first" : L"second");
             return block;
         }},
        {"table style",
         [&db](int k)
         {
             auto* style = new AcDbTableStyle;
             // The table style is not a symbol table record, and here its name is one of the
             // fields that differ.
             style->setName(k == 1 ? L"Standard" : L"Other");
             style->setDescription(k == 1 ? L"a" : L"b");
             style->setTextStyle(k == 1 ? db.textstyle() : AcDbObjectId());
             return style;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Gives the object's fields as bytes, which lets one comparison serve all the classes. For
        // the view the qualified call goes past the virtual one; the cast holds because the
        // flagged case makes a view record.
        const auto filed = [&c](const AcDbObject& object)
        {
            vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
            EXPECT_EQ(c.abstractViewPart ? static_cast<const AcDbViewTableRecord&>(object)
                                               .AcDbAbstractViewTableRecord::dwgOutFields(&filer)
                                         : object.dwgOutFields(&filer),
                      Acad::eOk);
            return filer.bytes();
        };
        // The counterpart of filed: it must read through the same class layer, or the bytes would
        // not fit.
        const auto read = [&c](AcDbObject& object, AcDbDwgFiler* filer)
        {
            return c.abstractViewPart
                       ? static_cast<AcDbViewTableRecord&>(object).AcDbAbstractViewTableRecord::dwgInFields(
                             filer)
                       : object.dwgInFields(filer);
        };
        // These objects do not enter the drawing, so they are simply deleted at the end of the
        // case.
        std::unique_ptr<AcDbObject> source(c.make(1));
        std::unique_ptr<AcDbObject> target(c.make(2));
        const std::vector<std::uint8_t> whole = filed(*source);
        const std::vector<std::uint8_t> before = filed(*target);
        // If both filed the same bytes, a field taken by mistake could not be noticed.
        ASSERT_NE(whole, before);
        // Each length from nothing to one byte short is tried on the same target, which works
        // because each refusal has to leave it as it was.
        for (size_t length = 0; length < whole.size(); ++length)
        {
            vdhost::DwgMemoryFiler cut(AcDb::kCopyFiler);
            cut.setBytes(whole.data(), length);
            EXPECT_NE(read(*target, &cut), Acad::eOk) << length;
            if (filed(*target) != before)
            {
                // Once the target has changed, the later lengths would all report the same
                // failure, so the loop ends at the first.
                ADD_FAILURE() << "changed by a stream cut at byte " << length;
                break;
            }
        }
        vdhost::DwgMemoryFiler all(AcDb::kCopyFiler);
        all.setBytes(whole);
        ASSERT_EQ(read(*target, &all), Acad::eOk);
        // The whole stream is accepted and turns the target into the source, which shows that the
        // refusals above came from the cuts.
        EXPECT_EQ(filed(*target), whole);
    }
}

TEST(DbSymbolTable, TablesFileTheirRecordIds)
{
    AcDbDatabase db;
    const AcDbObjectId roads = addLayer(db, L"Roads");
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler, &db);
    ASSERT_EQ(table->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    // A table outside any drawing; what it knows comes from the filer.
    AcDbLayerTable copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    // The ids come back in the order of the table: layer "0" first, then the one added.
    EXPECT_EQ(copy.recordIds(), (std::vector<AcDbObjectId>{db.clayer(), roads}));
    // The copy holds ids, and a lookup by name still finds the record in the drawing they point
    // to.
    EXPECT_EQ(copy.findRecord(L"ROADS"), roads);
}

TEST(DbSymbolTable, HardReferencesOfTheDefaultDrawing)
{
    AcDbDatabase db;
    // Continuous: owned by its table and the linetype of layer "0". The Standard text style:
    // owned by its table, the text style of the dimension style and of the table style.
    // ByLayer: owned by its table only (CELTYPE is a header value, not an object's reference).
    AcDbObjectIdArray ids;
    ids.append(db.continuousLinetype());
    ids.append(db.textstyle());
    ids.append(db.byLayerLinetype());
    // One counter for each id, in the same order; the array has to be as long as the list of ids.
    Adesk::UInt32 counts[3] = {};
    ASSERT_EQ(db.countHardReferences(ids, counts), Acad::eOk);
    EXPECT_EQ(counts[0], 2u);
    EXPECT_EQ(counts[1], 3u);
    EXPECT_EQ(counts[2], 1u);
}

TEST(DbSymbolTable, UndoTakesBackAnAddedRecord)
{
    AcDbDatabase db;
    vdhost::beginUndoGroup(&db);
    // The addition is the whole group, so undoing it leaves the default drawing.
    const AcDbObjectId added = addLayer(db, L"Undone");
    vdhost::endUndoGroup(&db);
    ASSERT_FALSE(added.isNull());
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    // The id itself stays usable after the undo and reports its object as erased.
    EXPECT_TRUE(added.isErased());
    {
        AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
        EXPECT_FALSE(table->has(L"Undone"));
        // Unlike a layer that was simply erased, which the table still knows by its id, one whose
        // addition was undone is gone from the table.
        EXPECT_FALSE(table->has(added));
    }
    // The name can be used again.
    Acad::ErrorStatus es = Acad::eNotImplementedYet;
    // The status starts as something other than eOk, so that the success has to come from add.
    addLayer(db, L"Undone", &es);
    EXPECT_EQ(es, Acad::eOk);
}

TEST(DbSymbolTable, RecordNamesRoundTripThroughDxf)
{
    AcDbDatabase db;
    vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
    AcDbLayerTableRecord layer;
    layer.setName(L"xref|Обочина");
    ASSERT_EQ(layer.dxfOutFields(&filer), Acad::eOk);
    filer.rewind();
    AcDbLayerTableRecord copy;
    ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
    const ACHAR* name = nullptr;
    copy.getName(name);
    EXPECT_STREQ(name, L"xref|Обочина");
    // The dependence on an external drawing comes back along with the name.
    EXPECT_TRUE(copy.isDependent());

    // Without the subclass marker the sequence is refused.
    vdhost::DxfMemoryFiler bare(AcDb::kFileFiler, &db);
    AcDbRegAppTableRecord app;
    // The base object's part is in order, but the name follows directly, with no subclass marker
    // before it.
    ASSERT_EQ(app.AcDbObject::dxfOutFields(&bare), Acad::eOk);
    bare.writeItem(AcDb::kDxfSymbolTableName, L"APP");
    bare.rewind();
    EXPECT_EQ(app.dxfInFields(&bare), Acad::eBadDxfSequence);

    // Another item where the name or the flags belong: refused, the name kept, and the value
    // the filer made for the item (a string, a chunk) freed (the leak checker tells).
    char chunk[3] = {1, 2, 3};
    // The chunk points to the local array, which has to live as long as the loops below use it.
    ads_binary binary;
    binary.clen = sizeof chunk;
    binary.buf = chunk;
    // The wrong item stands in the name's place when where is 0, and after a valid name, in the
    // place of the flags, when it is 1.
    for (int where = 0; where < 2; ++where)
    {
        // One code for each kind of value: a binary chunk (310), a string (1), a handle (5), a
        // real (40) and a 32-bit integer (90).
        for (int code : {310, 1, 5, 40, 90})
        {
            vdhost::DxfMemoryFiler wrong(AcDb::kFileFiler, &db);
            ASSERT_EQ(copy.AcDbObject::dxfOutFields(&wrong), Acad::eOk);
            wrong.writeItem(AcDb::kDxfSubclass, L"AcDbSymbolTableRecord");
            if (where == 1)
                wrong.writeItem(AcDb::kDxfSymbolTableName, L"Other");
            if (code == 310)
                wrong.writeBChunk(static_cast<AcDb::DxfCode>(code), binary);
            else if (code == 40)
                wrong.writeDouble(static_cast<AcDb::DxfCode>(code), 1.5);
            else if (code == 90)
                wrong.writeInt32(static_cast<AcDb::DxfCode>(code), 7);
            else if (code == 5)
                wrong.writeHandle(AcDb::kDxfHandle, AcDbHandle(0x2A));
            else
                wrong.writeItem(code, L"text");
            wrong.rewind();
            EXPECT_EQ(copy.dxfInFields(&wrong), Acad::eInvalidDxfCode) << code;
            copy.getName(name);
            // With where at 1 the name "Other" was read before the error, and it must not have
            // been taken.
            EXPECT_STREQ(name, L"xref|Обочина") << code;
        }
    }
}

TEST(DbSymbolTable, AppendedRecordsAreOwnedWhenTheReactorsHearOfThem)
{
    // Notes the owner at the moment of the notification. Asking afterwards would not tell whether
    // the owner was set before the reactors were called or after.
    struct Watcher : AcDbDatabaseReactor
    {
        std::vector<AcDbObjectId> owners;
        void objectAppended(const AcDbDatabase*, const AcDbObject* object) override
        {
            owners.push_back(object->ownerId());
        }
    } watcher;
    AcDbDatabase db;
    // The watcher is attached after the default drawing is built, so the one layer added below is
    // all it should hear of. It is declared before the drawing and therefore outlives it.
    db.addReactor(&watcher);
    addLayer(db, L"Watched");
    db.removeReactor(&watcher);
    EXPECT_EQ(watcher.owners, std::vector<AcDbObjectId>{db.layerTableId()});
    // Building the default drawing left undo recording as it was.
    EXPECT_TRUE(db.undoRecording());
}

TEST(DbSymbolTable, UnnamedShapeFileStylesAreKeptButNotFoundByName)
{
    AcDbDatabase db;
    AcDbObjectPointer<AcDbTextStyleTable> styles(db.textStyleTableId(), AcDb::kForWrite);
    std::vector<AcDbObjectId> ids;
    for (const ACHAR* file : {L"shapes.shx", L"symbols.shx"})
    {
        auto* shapes = new AcDbTextStyleTableRecord();
        // The shape file flag is what lets a text style into the table without a name. It has to
        // be set before add, which checks for it.
        shapes->setIsShapeFile(true);
        shapes->setFileName(file);
        AcDbObjectId id;
        // The second unnamed style is accepted too: two empty names do not count as duplicates.
        ASSERT_EQ(styles->add(id, shapes), Acad::eOk) << file;
        shapes->close();
        ids.push_back(id);
    }
    AcDbObjectId found;
    // An empty name finds neither of them, so their ids are the way to reach these styles.
    EXPECT_EQ(styles->getAt(L"", found), Acad::eKeyNotFound);
    EXPECT_TRUE(styles->has(ids[1]));
    auto* plain = new AcDbTextStyleTableRecord();
    // Without the flag an unnamed style is refused, and as it was not taken by the table it is
    // deleted here.
    EXPECT_EQ(styles->add(plain), Acad::eInvalidSymbolTableName);
    delete plain;
}

TEST(DbSymbolTable, UndoRestoresAChangedRecord)
{
    AcDbDatabase db;
    const AcDbObjectId roads = addLayer(db, L"Roads");
    vdhost::beginUndoGroup(&db);
    {
        // The inner block closes the layer before the undo group ends, so the name, the colour and
        // the freezing all belong to that one group.
        AcDbObjectPointer<AcDbLayerTableRecord> layer(roads, AcDb::kForWrite);
        ASSERT_EQ(layer->setName(L"Streets"), Acad::eOk);
        AcCmColor blue;
        blue.setColorIndex(5);
        layer->setColor(blue);
        layer->setIsFrozen(true);
    }
    vdhost::endUndoGroup(&db);
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);

    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId());
    AcDbObjectId id;
    // Both the record and the lookup by name must be back: the old name finds the same id, and the
    // new one finds nothing.
    EXPECT_EQ(table->getAt(L"roads", id), Acad::eOk);
    EXPECT_EQ(id, roads);
    EXPECT_EQ(table->getAt(L"Streets", id), Acad::eKeyNotFound);
    AcDbObjectPointer<AcDbLayerTableRecord> layer(roads);
    // Colour 7 and not frozen is how addLayer left the layer.
    EXPECT_EQ(layer->color().colorIndex(), 7);
    EXPECT_FALSE(layer->isFrozen());
}

TEST(DbSymbolTable, ClassesAreRegisteredWithTheirDxfNames)
{
    AcDbDatabase db; // registers the classes
    struct Case
    {
        AcRxClass* cls;
        AcRxClass* parent;
        const ACHAR* dxfName;
    };
    // The array is filled after the drawing is made, because desc() gives the class descriptors
    // that were registered then. View and viewport records have the abstract view record as their
    // parent, and the table style comes directly from AcDbObject.
    const Case cases[] = {
        {AcDbBlockTable::desc(), AcDbSymbolTable::desc(), L"TABLE"},
        {AcDbLayerTable::desc(), AcDbSymbolTable::desc(), L"TABLE"},
        {AcDbDimStyleTable::desc(), AcDbSymbolTable::desc(), L"TABLE"},
        {AcDbBlockTableRecord::desc(), AcDbSymbolTableRecord::desc(), L"BLOCK_RECORD"},
        {AcDbLayerTableRecord::desc(), AcDbSymbolTableRecord::desc(), L"LAYER"},
        {AcDbLinetypeTableRecord::desc(), AcDbSymbolTableRecord::desc(), L"LTYPE"},
        {AcDbTextStyleTableRecord::desc(), AcDbSymbolTableRecord::desc(), L"STYLE"},
        {AcDbRegAppTableRecord::desc(), AcDbSymbolTableRecord::desc(), L"APPID"},
        {AcDbViewTableRecord::desc(), AcDbAbstractViewTableRecord::desc(), L"VIEW"},
        {AcDbViewportTableRecord::desc(), AcDbAbstractViewTableRecord::desc(), L"VPORT"},
        {AcDbUCSTableRecord::desc(), AcDbSymbolTableRecord::desc(), L"UCS"},
        {AcDbDimStyleTableRecord::desc(), AcDbSymbolTableRecord::desc(), L"DIMSTYLE"},
        {AcDbTableStyle::desc(), AcDbObject::desc(), L"TABLESTYLE"},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.cls, nullptr);
        EXPECT_EQ(c.cls->myParent(), c.parent) << c.dxfName;
        // The DXF name is shared by the tables ("TABLE") but differs from one record class to
        // another.
        EXPECT_STREQ(c.cls->dxfName(), c.dxfName);
        EXPECT_STREQ(c.cls->appName(), L"ObjectDBX Classes") << c.dxfName;
        // Made by name, as a drawing reader makes them.
        AcRxObject* made = c.cls->create();
        ASSERT_NE(made, nullptr) << c.dxfName;
        // The object must be of the very class that was asked for, not of a parent.
        EXPECT_EQ(made->isA(), c.cls);
        // The object made by create() is in no drawing, so it is deleted here.
        delete made;
    }
    EXPECT_EQ(AcDbSymbolTable::desc()->myParent(), AcDbObject::desc());
}
} // namespace dbSymbolTableTest
