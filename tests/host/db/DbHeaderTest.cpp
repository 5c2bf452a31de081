/*
 * Exercises the drawing-wide settings of a database: their starting values, the checks made by
 * their setters, the notifications around a change, and the UCS matrix and line weight helpers.
 * Tests that need a database build their own on the stack, so header values do not leak between
 * them; the process-wide working database is the exception and is put back by hand. HeaderWatcher
 * logs notifications in the order they arrive, and addLayer supplies layers besides the default
 * one. A watcher is attached with addReactor and has to be detached before it goes out of scope.
 */
#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTableStyle.h"
#include "db/acdbUcs.h"

#include "db/AcDbHostApplicationServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace dbHeaderTest
{
namespace
{
// Records the header notifications as "will:name" / "did:name".
class HeaderWatcher : public AcDbDatabaseReactor
{
public:
    std::vector<std::wstring> events;
    // Runs after the event has been logged, so a handler that sets a value again finds the outer
    // change already in the list. May be left empty.
    std::function<void(const AcDbDatabase*, const ACHAR*)> onChanged;

    void headerSysVarWillChange(const AcDbDatabase*, const ACHAR* name) override
    {
        events.push_back(std::wstring(L"will:") + name);
    }
    void headerSysVarChanged(const AcDbDatabase* db, const ACHAR* name, Adesk::Boolean success) override
    {
        // An unsuccessful change is logged as "failed:", so it cannot pass for a completed one
        // when the lists are compared.
        events.push_back(std::wstring(success ? L"did:" : L"failed:") + name);
        if (onChanged)
            onChanged(db, name);
    }
};

// Adds a layer without making it current and returns its id. Once add succeeds the table owns the
// record, which then only has to be closed; after a failure the record still belongs to this
// function and is deleted.
AcDbObjectId addLayer(AcDbDatabase& db, const ACHAR* name)
{
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcDbObjectId id;
    if (table->add(id, layer) == Acad::eOk)
        layer->close();
    else
        delete layer;
    return id;
}
} // namespace

TEST(DbHeader, DefaultsOfANewDrawing)
{
    AcDbDatabase db;
    EXPECT_EQ(db.luprec(), 4);
    EXPECT_EQ(db.lunits(), 2);
    EXPECT_EQ(db.auprec(), 0);
    EXPECT_TRUE(db.tilemode());
    EXPECT_DOUBLE_EQ(db.ltscale(), 1.0);
    EXPECT_DOUBLE_EQ(db.celtscale(), 1.0);
    EXPECT_TRUE(db.cecolor().isByLayer());
    EXPECT_EQ(db.celweight(), AcDb::kLnWtByLayer);
    EXPECT_EQ(db.lwdefault(), AcDb::kLnWt025);
    EXPECT_DOUBLE_EQ(db.thickness(), 0.0);
    EXPECT_EQ(db.isolines(), 4);
    EXPECT_EQ(db.measurement(), 1);
    EXPECT_EQ(db.insunits(), 6);
    EXPECT_EQ(db.ucsxdir(), AcGeVector3d(1.0, 0.0, 0.0));
    EXPECT_EQ(db.ucsydir(), AcGeVector3d(0.0, 1.0, 0.0));
    // Empty extents: minimum above maximum.
    EXPECT_GT(db.extmin().x, db.extmax().x);
    // The current space follows the tile mode: model space while it is on, as in a new drawing,
    // and paper space once it is off.
    EXPECT_EQ(db.currentSpaceId(), db.modelSpaceId());
    ASSERT_EQ(db.setTilemode(false), Acad::eOk);
    EXPECT_EQ(db.currentSpaceId(), db.paperSpaceId());
}

TEST(DbHeader, SettersCheckTheirRangeAndChangeNothingOnRefusal)
{
    AcDbDatabase db;
    const AcDbObjectId current = addLayer(db, L"Current");
    HeaderWatcher watcher;
    db.addReactor(&watcher);

    // One setter with a value it must refuse and one it must accept. The lambdas capture by
    // reference and run only in the loop, so db.clayer() in the celtype row is the layer that the
    // clayer row has just made current.
    struct Case
    {
        const char* what;
        std::function<Acad::ErrorStatus()> bad;
        std::function<Acad::ErrorStatus()> good;
        std::function<bool()> changed; // the good value is in place
        // The name expected in the notifications. Null marks a row whose good value is the one
        // already stored, so no notification is due.
        const ACHAR* name;
    };
    // Several pairs sit on either side of a limit: precision 9 is refused and 8 taken, 2048
    // isolines are refused and 2047 taken. The rows share one database and run in order, and a
    // good value with a name must differ from what is stored at that moment; the second luprec
    // row, for example, goes from 8 to 0. The id rows offer a record of the wrong kind, such as a
    // linetype for the layer.
    const std::vector<Case> cases = {
        {"luprec", [&] { return db.setLuprec(9); }, [&] { return db.setLuprec(8); },
         [&] { return db.luprec() == 8; }, L"luprec"},
        {"luprec<0", [&] { return db.setLuprec(-1); }, [&] { return db.setLuprec(0); },
         [&] { return db.luprec() == 0; }, L"luprec"},
        {"lunits", [&] { return db.setLunits(0); }, [&] { return db.setLunits(5); },
         [&] { return db.lunits() == 5; }, L"lunits"},
        {"aunits", [&] { return db.setAunits(5); }, [&] { return db.setAunits(4); },
         [&] { return db.aunits() == 4; }, L"aunits"},
        {"ltscale", [&] { return db.setLtscale(0.0); }, [&] { return db.setLtscale(2.5); },
         [&] { return db.ltscale() == 2.5; }, L"ltscale"},
        {"celtscale", [&] { return db.setCeltscale(-1.0); }, [&] { return db.setCeltscale(0.5); },
         [&] { return db.celtscale() == 0.5; }, L"celtscale"},
        {"celweight", [&] { return db.setCelweight(static_cast<AcDb::LineWeight>(26)); },
         [&] { return db.setCelweight(AcDb::kLnWt030); }, [&] { return db.celweight() == AcDb::kLnWt030; },
         L"celweight"},
        {"lwdefault", [&] { return db.setLwdefault(AcDb::kLnWtByLayer); },
         [&] { return db.setLwdefault(AcDb::kLnWt050); }, [&] { return db.lwdefault() == AcDb::kLnWt050; },
         L"lwdefault"},
        {"textsize", [&] { return db.setTextsize(0.0); }, [&] { return db.setTextsize(3.5); },
         [&] { return db.textsize() == 3.5; }, L"textsize"},
        {"isolines", [&] { return db.setIsolines(2048); }, [&] { return db.setIsolines(2047); },
         [&] { return db.isolines() == 2047; }, L"isolines"},
        {"pdmode", [&] { return db.setPdmode(5); }, [&] { return db.setPdmode(35); },
         [&] { return db.pdmode() == 35; }, L"pdmode"},
        {"insunits", [&] { return db.setInsunits(25); }, [&] { return db.setInsunits(4); },
         [&] { return db.insunits() == 4; }, L"insunits"},
        {"measurement", [&] { return db.setMeasurement(2); }, [&] { return db.setMeasurement(0); },
         [&] { return db.measurement() == 0; }, L"measurement"},
        {"thickness", [&] { return db.setThickness(std::numeric_limits<double>::infinity()); },
         [&] { return db.setThickness(-2.0); }, [&] { return db.thickness() == -2.0; }, L"thickness"},
        {"clayer", [&] { return db.setClayer(db.continuousLinetype()); },
         [&] { return db.setClayer(current); }, [&] { return db.clayer() == current; }, L"clayer"},
        {"celtype", [&] { return db.setCeltype(db.clayer()); },
         [&] { return db.setCeltype(db.continuousLinetype()); },
         [&] { return db.celtype() == db.continuousLinetype(); }, L"celtype"},
        {"textstyle", [&] { return db.setTextstyle(db.byLayerLinetype()); },
         [&] { return db.setTextstyle(db.textstyle()); }, [] { return true; }, nullptr},
        {"tablestyle", [&] { return db.setTablestyle(db.textstyle()); },
         [&] { return db.setTablestyle(db.tablestyle()); }, [] { return true; }, nullptr},
    };
    for (const Case& c : cases)
    {
        watcher.events.clear();
        EXPECT_EQ(c.bad(), Acad::eInvalidInput) << c.what;
        // The value has to be checked before the "will" notification goes out, or reactors would
        // hear of a change that never takes place.
        EXPECT_TRUE(watcher.events.empty()) << c.what;
        EXPECT_EQ(c.good(), Acad::eOk) << c.what;
        EXPECT_TRUE(c.changed()) << c.what;
        // A change is announced before and after; setting the present value announces nothing.
        if (c.name != nullptr)
            EXPECT_EQ(watcher.events, (std::vector<std::wstring>{std::wstring(L"will:") + c.name,
                                                                 std::wstring(L"did:") + c.name}))
                << c.what;
        else
            EXPECT_TRUE(watcher.events.empty()) << c.what;
        watcher.events.clear();
        // Repeating the stored value counts as success and not as an error; only the notifications
        // are dropped.
        EXPECT_EQ(c.good(), Acad::eOk) << c.what;
        EXPECT_TRUE(watcher.events.empty()) << c.what;
    }
    // The watcher was declared after the database and is destroyed before it, so it must be
    // unregistered while both still exist.
    db.removeReactor(&watcher);
}

TEST(DbHeader, CurrentRecordsMustBeLiveRecordsOfTheDatabase)
{
    AcDbDatabase db;
    AcDbDatabase other;
    const AcDbObjectId gone = addLayer(db, L"Gone");
    {
        // The inner scope closes the record after the erase, so setClayer meets an erased record
        // and not one still open for write.
        AcDbObjectPointer<AcDbLayerTableRecord> layer(gone, AcDb::kForWrite);
        ASSERT_EQ(layer->erase(), Acad::eOk);
    }
    const AcDbObjectId before = db.clayer();
    EXPECT_EQ(db.setClayer(gone), Acad::eInvalidInput);
    // This id names a live layer, but in another database: the right kind of record is not enough.
    EXPECT_EQ(db.setClayer(other.clayer()), Acad::eInvalidInput);
    EXPECT_EQ(db.setClayer(AcDbObjectId()), Acad::eInvalidInput);
    EXPECT_EQ(db.clayer(), before);
}

TEST(DbHeader, ChangesMayNestInsideTheNotification)
{
    // A reactor that puts CELTYPE back to ByLayer whenever it changes (as a linetype watcher
    // of the modules does): the nested change notifies again and wins.
    AcDbDatabase db;
    HeaderWatcher watcher;
    // The second condition ends the nesting. The outer change to Continuous makes the handler set
    // ByLayer; the notification of that nested change finds ByLayer in place, and the handler does
    // nothing more.
    watcher.onChanged = [&db](const AcDbDatabase*, const ACHAR* name)
    {
        if (std::wstring(name) == L"celtype" && db.celtype() != db.byLayerLinetype())
            db.setCeltype(db.byLayerLinetype());
    };
    db.addReactor(&watcher);
    // The outer setter reports success even though its value has already been replaced when it
    // returns.
    ASSERT_EQ(db.setCeltype(db.continuousLinetype()), Acad::eOk);
    EXPECT_EQ(db.celtype(), db.byLayerLinetype());
    // The outer change is complete (and recorded) before the handler changes it again.
    EXPECT_EQ(watcher.events,
              (std::vector<std::wstring>{L"will:celtype", L"did:celtype", L"will:celtype", L"did:celtype"}));
    db.removeReactor(&watcher);
}

TEST(DbHeader, CurrentColorAndUcs)
{
    AcDbDatabase db;
    AcCmColor green;
    green.setColorIndex(3);
    ASSERT_EQ(db.setCecolor(green), Acad::eOk);
    EXPECT_EQ(db.cecolor().colorIndex(), 3);
    AcCmColor none;
    none.setColorMethod(AcCmEntityColor::kNone);
    EXPECT_EQ(db.setCecolor(none), Acad::eInvalidInput);
    EXPECT_EQ(db.cecolor(), green);

    const AcGePoint3d origin(10.0, 20.0, 0.0);
    // The X axis has length 2, and the axes must be unit vectors.
    EXPECT_EQ(db.setUcs(origin, AcGeVector3d(2.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0)),
              Acad::eInvalidInput);
    // Both axes have unit length here, since 0.36 + 0.64 = 1, but their dot product is 0.6 and not
    // 0, so they are not perpendicular.
    EXPECT_EQ(db.setUcs(origin, AcGeVector3d(1.0, 0.0, 0.0), AcGeVector3d(0.6, 0.8, 0.0)),
              Acad::eInvalidInput);
    // A refused call must not keep the valid origin that came with the bad axes.
    EXPECT_EQ(db.ucsorg(), AcGePoint3d());
    ASSERT_EQ(db.setUcs(origin, AcGeVector3d(0.0, 1.0, 0.0), AcGeVector3d(-1.0, 0.0, 0.0)), Acad::eOk);
    EXPECT_EQ(db.ucsorg(), origin);
    EXPECT_EQ(db.ucsxdir(), AcGeVector3d(0.0, 1.0, 0.0));
    EXPECT_EQ(db.ucsydir(), AcGeVector3d(-1.0, 0.0, 0.0));

    db.setExtmin(AcGePoint3d(-1.0, -2.0, 0.0));
    db.setExtmax(AcGePoint3d(3.0, 4.0, 0.0));
    EXPECT_EQ(db.extmin(), AcGePoint3d(-1.0, -2.0, 0.0));
    EXPECT_EQ(db.extmax(), AcGePoint3d(3.0, 4.0, 0.0));
}

// The UCS matrix maps UCS coordinates to the WCS: a UCS at (10, 20, 0) with X along the world
// X and Y along the world Z has its Z axis X × Y = (0, -1, 0), so (1, 2, 3) lies at
// (10 + 1, 20 - 3, 0 + 2).
TEST(DbHeader, TheUcsMatrixOfADatabase)
{
    AcDbDatabase db;
    AcGeMatrix3d matrix;
    // Starting from something other than the identity shows that the function writes its result
    // even when the UCS is the world system.
    matrix.setToScaling(2.0);
    ASSERT_TRUE(acdbUcsMatrix(matrix, &db));
    EXPECT_TRUE(matrix.isEqualTo(AcGeMatrix3d::kIdentity));
    ASSERT_EQ(db.setUcs(AcGePoint3d(10, 20, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1)), Acad::eOk);
    ASSERT_TRUE(acdbUcsMatrix(matrix, &db));
    EXPECT_TRUE((matrix * AcGePoint3d(1, 2, 3)).isEqualTo(AcGePoint3d(11, 17, 2)));
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    matrix.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(z.isEqualTo(AcGeVector3d(0, -1, 0)));

    // Without a database: the working one; without that: false and the identity.
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    // The working database is shared by the whole process. The checks from here to its restoration
    // are EXPECTs, which carry on after a failure; an ASSERT could leave the function early, with
    // the services still pointing at a destroyed database.
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    AcGeMatrix3d fromWorking;
    EXPECT_TRUE(acdbUcsMatrix(fromWorking));
    EXPECT_TRUE(fromWorking.isEqualTo(matrix));
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_FALSE(acdbUcsMatrix(fromWorking));
    // The matrix held the shifted UCS from the call before, so the identity here was written by
    // the failing call.
    EXPECT_TRUE(fromWorking.isEqualTo(AcGeMatrix3d::kIdentity));
    acdbHostApplicationServices()->setWorkingDatabase(working);
}

TEST(DbHeader, LineWeights)
{
    const int standard[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                            53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    for (int weight : standard)
    {
        EXPECT_TRUE(AcDbDatabase::isValidLineWeight(weight)) << weight;
        EXPECT_EQ(AcDbDatabase::getNearestLineWeight(weight), weight);
    }
    // These negative values are valid and come back unchanged; the rounding up to a standard
    // weight, which would turn -1 into 0, does not apply to them.
    for (int weight : {-1, -2, -3})
    {
        EXPECT_TRUE(AcDbDatabase::isValidLineWeight(weight)) << weight;
        EXPECT_EQ(AcDbDatabase::getNearestLineWeight(weight), weight);
    }
    for (int weight : {-4, 1, 4, 10, 26, 54, 210, 212, 1000})
        EXPECT_FALSE(AcDbDatabase::isValidLineWeight(weight)) << weight;

    // The next standard weight at or above; the heaviest beyond it.
    const std::pair<int, int> nearest[] = {{1, 5},     {6, 9},     {26, 30},   {51, 53},   {107, 120},
                                           {159, 200}, {201, 211}, {212, 211}, {5000, 211}};
    // The rounding goes up and not to the closer neighbour: 26 gives 30 although 25 is nearer.
    // Above the end of the list it comes down, so 212 gives 211.
    for (const auto& [weight, expected] : nearest)
        EXPECT_EQ(AcDbDatabase::getNearestLineWeight(weight), expected) << weight;
}
} // namespace dbHeaderTest
