// The objects a drawing cannot do without (the symbol tables, the named objects dictionary,
// the two spaces, layer "0", the standard linetypes and the current records) cannot be
// erased; a drawing whose header would not read back is not saved; a current record that
// dangles in a file falls back to the standard one instead of losing the drawing.

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimStyleTable.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTableStyle.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbXrecord.h"
#include "db/DbUndo.h"
#include "win/WinString.h"

#include "DxfAudit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dbRequiredObjectsTest
{
namespace
{
Acad::ErrorStatus eraseRequired(AcDbObjectId id, bool erasing = true)
{
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, AcDb::kForWrite, true);
    if (es != Acad::eOk)
        return es;
    es = object->erase(erasing);
    object->close();
    return es;
}

// A new record added to the table of tableId and closed; its id.
AcDbObjectId addRequiredTestRecord(AcDbObjectId tableId, AcDbSymbolTableRecord* record, const ACHAR* name)
{
    AcDbObjectPointer<AcDbSymbolTable> table(tableId, AcDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(record->setName(name), Acad::eOk);
    if (table.openStatus() != Acad::eOk || table->add(id, record) != Acad::eOk)
    {
        delete record;
        return AcDbObjectId();
    }
    record->close();
    return id;
}

// The "ACAD_TABLESTYLE" dictionary and a new table style added to it.
AcDbObjectId tableStyleDictionary(AcDbDatabase& db)
{
    AcDbObjectPointer<AcDbDictionary> named(db.namedObjectsDictionaryId(), AcDb::kForRead);
    AcDbObjectId id;
    if (named.openStatus() != Acad::eOk)
        ADD_FAILURE() << "the named objects dictionary does not open";
    else
        EXPECT_EQ(named->getAt(L"ACAD_TABLESTYLE", id), Acad::eOk);
    return id;
}

AcDbObjectId addTableStyle(AcDbDatabase& db, const ACHAR* name)
{
    AcDbObjectPointer<AcDbDictionary> styles(tableStyleDictionary(db), AcDb::kForWrite);
    auto* style = new AcDbTableStyle();
    style->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(styles->setAt(name, style, id), Acad::eOk);
    style->close();
    return id;
}

AcDbObjectId layerZero(AcDbDatabase& db)
{
    AcDbObjectPointer<AcDbLayerTable> layers(db.layerTableId(), AcDb::kForRead);
    AcDbObjectId id;
    if (layers.openStatus() != Acad::eOk)
        ADD_FAILURE() << "the layer table does not open";
    else
        EXPECT_EQ(layers->getAt(L"0", id), Acad::eOk);
    return id;
}

AcDbObjectId standardRecord(AcDbObjectId tableId)
{
    AcDbObjectPointer<AcDbSymbolTable> table(tableId, AcDb::kForRead);
    AcDbObjectId id;
    if (table.openStatus() != Acad::eOk)
        ADD_FAILURE() << "the table does not open";
    else
        EXPECT_EQ(table->getAt(L"Standard", id), Acad::eOk);
    return id;
}

class DbRequiredObjects : public ::testing::Test
{
protected:
    std::wstring path(const char* name) const { return vdhost::utf8ToWide((temp / name).string()); }

    // Saves db and reads the file into a side database: the status of the read.
    Acad::ErrorStatus saveAndRead(AcDbDatabase& db, AcDbDatabase& side, const char* name)
    {
        const Acad::ErrorStatus saved = db.saveAs(path(name).c_str());
        EXPECT_EQ(saved, Acad::eOk);
        if (saved != Acad::eOk)
            return saved;
        return side.readDwgFile(path(name).c_str());
    }

    TempFolder temp{"vd-required"};
};
} // namespace

TEST_F(DbRequiredObjects, WhatTheDrawingNeedsCannotBeErasedAndTheDrawingReadsBack)
{
    AcDbDatabase db;
    // New current records of every kind, so the rule is seen to follow the header.
    const AcDbObjectId layer = addRequiredTestRecord(db.layerTableId(), new AcDbLayerTableRecord(), L"Оси");
    const AcDbObjectId linetype =
        addRequiredTestRecord(db.linetypeTableId(), new AcDbLinetypeTableRecord(), L"Штрих");
    const AcDbObjectId textStyle =
        addRequiredTestRecord(db.textStyleTableId(), new AcDbTextStyleTableRecord(), L"Road");
    const AcDbObjectId dimStyle =
        addRequiredTestRecord(db.dimStyleTableId(), new AcDbDimStyleTableRecord(), L"Profile");
    const AcDbObjectId tableStyle = addTableStyle(db, L"Ведомость");
    const AcDbObjectId zero = layerZero(db);
    const AcDbObjectId standardText = standardRecord(db.textStyleTableId());
    ASSERT_EQ(db.setClayer(layer), Acad::eOk);
    ASSERT_EQ(db.setCeltype(linetype), Acad::eOk);
    ASSERT_EQ(db.setTextstyle(textStyle), Acad::eOk);
    ASSERT_EQ(db.setDimstyle(dimStyle), Acad::eOk);
    ASSERT_EQ(db.setTablestyle(tableStyle), Acad::eOk);

    struct Case
    {
        const char* what;
        AcDbObjectId id;
    };
    const Case cases[] = {
        {"block table", db.blockTableId()},
        {"layer table", db.layerTableId()},
        {"linetype table", db.linetypeTableId()},
        {"text style table", db.textStyleTableId()},
        {"regapp table", db.regAppTableId()},
        {"view table", db.viewTableId()},
        {"UCS table", db.UCSTableId()},
        {"viewport table", db.viewportTableId()},
        {"dimension style table", db.dimStyleTableId()},
        {"named objects dictionary", db.namedObjectsDictionaryId()},
        {"model space", db.modelSpaceId()},
        {"paper space", db.paperSpaceId()},
        {"layer 0 (not current)", zero},
        {"Continuous", db.continuousLinetype()},
        {"ByLayer", db.byLayerLinetype()},
        {"ByBlock", db.byBlockLinetype()},
        {"current layer", layer},
        {"current linetype", linetype},
        {"current text style", textStyle},
        {"current dimension style", dimStyle},
        {"current table style", tableStyle},
        {"the dictionary of the current table style", tableStyleDictionary(db)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.id.isNull());
        EXPECT_EQ(eraseRequired(c.id), Acad::eCannotBeErasedByCaller);
        EXPECT_FALSE(c.id.isErased());
    }
    // Nothing the refused dictionary owns went either.
    EXPECT_FALSE(standardRecord(db.textStyleTableId()).isNull());

    AcDbDatabase side(false, true);
    ASSERT_EQ(saveAndRead(db, side, "kept.vdw"), Acad::eOk);
    EXPECT_EQ(side.clayer().handle(), layer.handle());
    EXPECT_EQ(side.tablestyle().handle(), tableStyle.handle());

    // What the header no longer names may go; a text style that is not current either.
    ASSERT_EQ(db.setClayer(zero), Acad::eOk);
    EXPECT_EQ(eraseRequired(layer), Acad::eOk);
    EXPECT_EQ(eraseRequired(zero), Acad::eCannotBeErasedByCaller); // layer "0" while current
    EXPECT_EQ(eraseRequired(standardText), Acad::eOk);
    EXPECT_EQ(eraseRequired(standardText, false), Acad::eOk);
    AcDbDatabase again(false, true);
    EXPECT_EQ(saveAndRead(db, again, "erased.vdw"), Acad::eOk);
}

TEST_F(DbRequiredObjects, ADrawingWhoseHeaderWouldNotReadBackIsNotSaved)
{
    // A side database holds no tables: nothing to save a drawing of.
    AcDbDatabase empty(false, true);
    EXPECT_EQ(empty.saveAs(path("empty.vdw").c_str()), Acad::eMissingSymbolTable);
    EXPECT_FALSE(std::filesystem::exists(temp / "empty.vdw"));

    // Model space's id handed over to an object that is no block record: the old file stays.
    AcDbDatabase db;
    ASSERT_EQ(db.saveAs(path("drawing.vdw").c_str()), Acad::eOk);
    const std::string before = readFileBytes(temp / "drawing.vdw");
    AcDbObject* space = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* stranger = new AcDbXrecord();
    ASSERT_EQ(space->handOverTo(stranger), Acad::eObjectToBeDeleted);
    delete space;
    stranger->close();
    EXPECT_EQ(db.saveAs(path("drawing.vdw").c_str()), Acad::eMissingSymbolTableRec);
    EXPECT_EQ(readFileBytes(temp / "drawing.vdw"), before);
    AcDbDatabase side(false, true);
    EXPECT_EQ(side.readDwgFile(path("drawing.vdw").c_str()), Acad::eOk);
}

// A current record whose object is gone (here: its creation undone while the header change
// was not recorded) reads as the standard record of its kind, and the drawing writes DXF that
// an independent reader takes without errors.
TEST_F(DbRequiredObjects, ADanglingCurrentRecordFallsBackToTheStandardOne)
{
    struct Case
    {
        const char* what;
        std::function<AcDbObjectId(AcDbDatabase&)> add;
        std::function<Acad::ErrorStatus(AcDbDatabase&, AcDbObjectId)> set;
        std::function<AcDbObjectId(const AcDbDatabase&)> get;
        std::function<AcDbObjectId(AcDbDatabase&)> standard;
    };
    const Case cases[] = {
        {"layer", [](AcDbDatabase& db)
         { return addRequiredTestRecord(db.layerTableId(), new AcDbLayerTableRecord(), L"Gone"); },
         [](AcDbDatabase& db, AcDbObjectId id) { return db.setClayer(id); },
         [](const AcDbDatabase& db) { return db.clayer(); }, [](AcDbDatabase& db) { return layerZero(db); }},
        {"linetype", [](AcDbDatabase& db)
         { return addRequiredTestRecord(db.linetypeTableId(), new AcDbLinetypeTableRecord(), L"Gone"); },
         [](AcDbDatabase& db, AcDbObjectId id) { return db.setCeltype(id); },
         [](const AcDbDatabase& db) { return db.celtype(); },
         [](AcDbDatabase& db) { return db.byLayerLinetype(); }},
        {"text style", [](AcDbDatabase& db)
         { return addRequiredTestRecord(db.textStyleTableId(), new AcDbTextStyleTableRecord(), L"Gone"); },
         [](AcDbDatabase& db, AcDbObjectId id) { return db.setTextstyle(id); },
         [](const AcDbDatabase& db) { return db.textstyle(); },
         [](AcDbDatabase& db) { return standardRecord(db.textStyleTableId()); }},
        {"dimension style", [](AcDbDatabase& db)
         { return addRequiredTestRecord(db.dimStyleTableId(), new AcDbDimStyleTableRecord(), L"Gone"); },
         [](AcDbDatabase& db, AcDbObjectId id) { return db.setDimstyle(id); },
         [](const AcDbDatabase& db) { return db.dimstyle(); },
         [](AcDbDatabase& db) { return standardRecord(db.dimStyleTableId()); }},
        {"table style", [](AcDbDatabase& db) { return addTableStyle(db, L"Gone"); },
         [](AcDbDatabase& db, AcDbObjectId id) { return db.setTablestyle(id); },
         [](const AcDbDatabase& db) { return db.tablestyle(); },
         [](AcDbDatabase& db)
         {
             AcDbObjectPointer<AcDbDictionary> styles(tableStyleDictionary(db), AcDb::kForRead);
             AcDbObjectId id;
             EXPECT_EQ(styles->getAt(L"Standard", id), Acad::eOk);
             return id;
         }},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AcDbDatabase db;
        vdhost::beginUndoGroup(&db);
        const AcDbObjectId gone = c.add(db);
        db.disableUndoRecording(true);
        ASSERT_EQ(c.set(db, gone), Acad::eOk);
        db.disableUndoRecording(false);
        vdhost::endUndoGroup(&db);
        ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
        ASSERT_TRUE(gone.isErased());
        ASSERT_EQ(c.get(db), gone);

        const std::string name = "dangling" + std::to_string(n++);
        AcDbDatabase side(false, true);
        ASSERT_EQ(saveAndRead(db, side, (name + ".vdw").c_str()), Acad::eOk);
        EXPECT_EQ(c.get(side), c.standard(side));
        EXPECT_FALSE(c.get(side).isErased());

        // The drawing read back writes a DXF that ezdxf audits clean.
        const std::filesystem::path dxf = temp / (name + ".dxf");
        ASSERT_EQ(side.dxfOut(vdhost::utf8ToWide(dxf.string()).c_str()), Acad::eOk);
        expectAuditClean(dxf, temp);
    }
}
} // namespace dbRequiredObjectsTest
