// Undo of header variables: a change made inside an undo group is undone and redone with the
// group, announced to the database reactors like any change; a group that only changed a
// header variable is a group of its own.

#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbUndo.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dbUndoHeaderTest
{
namespace
{
// Puts both notifications into one list, so a comparison with the expected vector checks their
// order and number as well as their names.
class UndoHeaderWatcher : public AcDbDatabaseReactor
{
public:
    std::vector<std::wstring> events;
    void headerSysVarWillChange(const AcDbDatabase*, const ACHAR* name) override
    {
        events.push_back(std::wstring(L"will:") + name);
    }
    void headerSysVarChanged(const AcDbDatabase*, const ACHAR* name, Adesk::Boolean success) override
    {
        // A change reported as unsuccessful is logged under another prefix, so it cannot match the
        // "did:" entry a test expects.
        events.push_back(std::wstring(success ? L"did:" : L"failed:") + name);
    }
};

AcDbObjectId addUndoHeaderLayer(AcDbDatabase& db, const ACHAR* name)
{
    // The smart pointer closes the table when the function returns, so the table is free again
    // before the caller changes header variables.
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
    // Once added, the record belongs to the table, so it is closed below and not deleted.
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    layer->close();
    return id;
}

class DbUndoHeader : public ::testing::Test
{
protected:
    void SetUp() override { db.addReactor(&watcher); }
    // The watcher is destroyed before db, being declared after it, so it has to be detached while
    // both still exist.
    void TearDown() override { db.removeReactor(&watcher); }

    // Runs work as one undo group.
    void group(const std::function<void()>& work)
    {
        vdhost::beginUndoGroup(&db);
        // A fatal assertion inside work returns from that callable alone, so the group is still
        // ended.
        work();
        vdhost::endUndoGroup(&db);
    }

    AcDbDatabase db;
    UndoHeaderWatcher watcher;
};
} // namespace

TEST_F(DbUndoHeader, AGroupThatOnlyChangesHeaderVariablesIsUndoneAndRedone)
{
    // Added outside a group, so undoing the change of current layer does not take the layer away
    // too.
    const AcDbObjectId layer = addUndoHeaderLayer(db, L"Оси");
    AcCmColor red;
    red.setColorIndex(1);
    struct Case
    {
        const char* what;
        std::function<Acad::ErrorStatus()> change;
        // Text gives variables of different types one comparison: clayer goes by handle, cecolor
        // by colour index.
        std::function<std::wstring()> value; // the variable written out
        const ACHAR* name;
    };
    const Case cases[] = {
        {"ltscale", [&] { return db.setLtscale(2.5); }, [&] { return std::to_wstring(db.ltscale()); },
         L"ltscale"},
        {"luprec", [&] { return db.setLuprec(7); }, [&] { return std::to_wstring(db.luprec()); }, L"luprec"},
        {"clayer", [&] { return db.setClayer(layer); },
         [&] { return std::to_wstring(db.clayer().handle().value()); }, L"clayer"},
        {"cecolor", [&] { return db.setCecolor(red); },
         [&] { return std::to_wstring(db.cecolor().colorIndex()); }, L"cecolor"},
        {"tilemode", [&] { return db.setTilemode(false); }, [&] { return std::to_wstring(db.tilemode()); },
         L"tilemode"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An earlier group that the undo must not reach.
        group([&] { EXPECT_EQ(db.setThickness(db.thickness() + 1.0), Acad::eOk); });
        // Read after the first group: if an undo took back two groups, thickness would be 1.0
        // lower than this.
        const double thickness = db.thickness();
        const std::wstring before = c.value();
        group([&] { EXPECT_EQ(c.change(), Acad::eOk); });
        const std::wstring after = c.value();
        // Setting an unchanged value records no group, and the undo below would then reach the
        // thickness group; the test stops here instead.
        ASSERT_NE(after, before);

        // Drops what the two groups logged, leaving just the notifications of the undo.
        watcher.events.clear();
        ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
        EXPECT_EQ(c.value(), before);
        EXPECT_EQ(db.thickness(), thickness);
        EXPECT_EQ(watcher.events,
                  (std::vector<std::wstring>{std::wstring(L"will:") + c.name, std::wstring(L"did:") + c.name}));
        ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
        EXPECT_EQ(c.value(), after);
        // Puts the variable back for the cases that follow; the thickness group of this case stays
        // in the history.
        ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
        EXPECT_EQ(c.value(), before);
    }
}

TEST_F(DbUndoHeader, UndoingANewCurrentLayerMakesTheOldOneCurrentAndTheDrawingSaves)
{
    // The layer that is current in a new drawing, which the undo has to bring back.
    const AcDbObjectId zero = db.clayer();
    AcDbObjectId layer;
    group(
        [&]
        {
            // Creation and use of the layer share a group, so one undo must both remove the layer
            // and stop it being current.
            layer = addUndoHeaderLayer(db, L"Новый");
            EXPECT_EQ(db.setClayer(layer), Acad::eOk);
            // The UCS is one change of three variables.
            EXPECT_EQ(db.setUcs(AcGePoint3d(5, 6, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
        });
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_TRUE(layer.isErased());
    EXPECT_EQ(db.clayer(), zero);
    EXPECT_EQ(db.ucsorg(), AcGePoint3d::kOrigin);
    EXPECT_EQ(db.ucsxdir(), AcGeVector3d::kXAxis);

    TempFolder temp("vd-undo-header");
    const std::wstring file = vdhost::utf8ToWide((temp / "undone.vdw").string());
    ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk);
    // Built without a default drawing, because readDwgFile fills the database from the file.
    AcDbDatabase side(false, true);
    ASSERT_EQ(side.readDwgFile(file.c_str()), Acad::eOk);
    // Ids belong to their own database, so the layers of the two drawings are compared by handle.
    EXPECT_EQ(side.clayer().handle(), zero.handle());

    // Saving in between leaves the redo available.
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_FALSE(layer.isErased());
    EXPECT_EQ(db.clayer(), layer);
    EXPECT_EQ(db.ucsorg(), AcGePoint3d(5, 6, 0));
}

TEST_F(DbUndoHeader, NothingIsRecordedOutsideAGroupOrWithRecordingOff)
{
    EXPECT_EQ(db.setLtscale(3.0), Acad::eOk); // no group
    group(
        [&]
        {
            // The group is open but has nothing to record while recording is off, so ending it
            // adds nothing to the count.
            db.disableUndoRecording(true);
            EXPECT_EQ(db.setLtscale(4.0), Acad::eOk);
            db.disableUndoRecording(false);
        });
    EXPECT_EQ(vdhost::undoGroupCount(&db), 0);
    EXPECT_EQ(vdhost::undoLastGroup(&db), Acad::eNotApplicable);
    // The refused undo leaves the last value set, 4.0, and not the 3.0 from before the group.
    EXPECT_EQ(db.ltscale(), 4.0);

    // The same value again is no change.
    group([&] { EXPECT_EQ(db.setLtscale(4.0), Acad::eOk); });
    EXPECT_EQ(vdhost::undoGroupCount(&db), 0);
}
} // namespace dbUndoHeaderTest
