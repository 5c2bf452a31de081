/*
 * Tests the host's implementation of AcDbEntity: common properties, name and id lookup, database
 * defaults, drawing, and DWG and DXF filing. The tests drive a small entity class that adds a
 * version and one double to the entity part and counts the calls reaching its overrides. The
 * fixture gives each test a fresh database and makes it the working one, because an entity outside
 * a database resolves names there. Filing tests write to memory filers, rewind and read into a
 * second entity, or feed handmade streams, then compare the six common properties in one step.
 * Refusal tests also check that the target kept its earlier values.
 */
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "gi/AcGiDrawableTraits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dbEntityTest
{
// A module-like entity: the entity part first, then its version and one field; it counts
// its drawing calls and class defaults.
class EntTestMark : public AcDbEntity
{
public:
    // Declares the runtime class data behind desc() and isA(). The definitions come from the
    // ACRX_DXF_DEFINE_MEMBERS line below the class, and SetUp calls rxInit() before a test uses
    // them.
    ACRX_DECLARE_MEMBERS(EntTestMark);
    EntTestMark() = default;

    // Version of this class's own field, written just before size. It is separate from the version
    // number the entity part carries in its own section of the stream.
    static constexpr Adesk::UInt32 kVersion = 1;
    double size = 1.0;
    int worldDraws = 0;
    int viewportDraws = 0;
    // The value subWorldDraw hands back. Setting it to false lets a test see that worldDraw passes
    // on the class's answer and not a fixed one.
    bool worldAnswer = true;
    int defaultsCalls = 0;
    // Last database given to subSetDatabaseDefaults, null until the first call. Kept for pointer
    // comparison and not owned.
    AcDbDatabase* defaultsDb = nullptr;

    // The order here (entity part, version, size) is the stream format. dwgInFields must read in
    // the same order, so a change to one needs the matching change to the other.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writeUInt32(kVersion);
        filer->writeDouble(size);
        // The two writes are not checked one by one; the filer's status at the end answers for
        // both.
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        // When the entity part fails, the method returns before size is touched, so the class's
        // own field keeps its old value too.
        const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        // Starting at zero gives the version check below a defined value even if the read stores
        // nothing; a failed read is then reported through filerStatus().
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        // The entity part has already been taken by this point, so a newer version of this class
        // refuses the object without undoing the common properties.
        if (version > kVersion)
            return Acad::eMakeMeProxy;
        filer->readDouble(&size);
        return filer->filerStatus();
    }

protected:
    // The context is ignored, which is why the tests may pass a null one to worldDraw. The same
    // goes for subViewportDraw.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override
    {
        ++worldDraws;
        return worldAnswer;
    }
    void subViewportDraw(AcGiViewportDraw*) override { ++viewportDraws; }
    // Records the call and the database it came with. The count tells "called once" from "not
    // called", which the pointer alone could not do when no database exists.
    void subSetDatabaseDefaults(AcDbDatabase* db) override
    {
        ++defaultsCalls;
        defaultsDb = db;
    }
};
// Defines what ACRX_DECLARE_MEMBERS declared, with AcDbEntity as the parent class and ENTTESTMARK
// as the DXF name.
ACRX_DXF_DEFINE_MEMBERS(EntTestMark, AcDbEntity, 29, 6, 0, ENTTESTMARK, VdHostTests)

namespace
{
// Traits that keep what they are given.
class KeptTraits : public AcGiDrawableTraits
{
public:
    // Stores into the same m_color as setTrueColor, so the later of the two calls wins and
    // trueColor() shows the result whichever setter was used.
    void setColor(const Adesk::UInt16 color) override
    {
        m_color.setColorIndex(static_cast<Adesk::Int16>(color));
    }
    void setTrueColor(const AcCmEntityColor& color) override { m_color = color; }
    void setLayer(const AcDbObjectId layerId) override { m_layer = layerId; }
    void setLineType(const AcDbObjectId linetypeId) override { m_linetype = linetypeId; }
    void setSelectionMarker(const Adesk::LongPtr) override {}
    void setFillType(const AcGiFillType fillType) override { m_fill = fillType; }
    void setLineWeight(const AcDb::LineWeight lineWeight) override { m_weight = lineWeight; }
    void setLineTypeScale(double lineTypeScale) override { m_scale = lineTypeScale; }
    void setThickness(double thickness) override { m_thickness = thickness; }
    Adesk::UInt16 color() const override { return static_cast<Adesk::UInt16>(m_color.colorIndex()); }
    AcCmEntityColor trueColor() const override { return m_color; }
    AcDbObjectId layerId() const override { return m_layer; }
    AcDbObjectId lineTypeId() const override { return m_linetype; }
    AcGiFillType fillType() const override { return m_fill; }
    AcDb::LineWeight lineWeight() const override { return m_weight; }
    double lineTypeScale() const override { return m_scale; }
    double thickness() const override { return m_thickness; }

private:
    AcCmEntityColor m_color;
    AcDbObjectId m_layer;
    AcDbObjectId m_linetype;
    // The starting values of fill, weight, scale and thickness are not what a configured entity
    // supplies: scale 0.0 against 2.5, weight kLnWt000 against kLnWt035. A setter that
    // setAttributes failed to call would therefore show up in the comparison.
    AcGiFillType m_fill = kAcGiFillNever;
    AcDb::LineWeight m_weight = AcDb::kLnWt000;
    double m_scale = 0.0;
    double m_thickness = 0.0;
};

// Adds a layer and returns its id, or a null id when the table refuses it. The table is open for
// write only for the length of the call, so callers can open it again afterwards.
AcDbObjectId addLayer(AcDbDatabase& db, const ACHAR* name, bool hidden = false)
{
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    if (hidden)
        layer->setIsHidden(true);
    AcDbObjectId id;
    // Ownership of the record moves to the database when add succeeds. On failure it still belongs
    // to this function, hence the delete in that branch and close() on the normal path.
    if (table->add(id, layer) != Acad::eOk)
    {
        delete layer;
        return AcDbObjectId();
    }
    layer->close();
    return id;
}

// Meant for names the database already has, such as Continuous and ByBlock; the status of the
// lookup is not passed on to the caller.
AcDbObjectId linetypeOf(AcDbDatabase& db, const ACHAR* name)
{
    AcDbObjectPointer<AcDbLinetypeTable> table(db.linetypeTableId(), AcDb::kForRead);
    AcDbObjectId id;
    table->getAt(name, id);
    return id;
}

// Takes over the string returned by layer() or linetype(): copies it, then frees it. A null
// becomes the text "<null>", because building a std::wstring from a null pointer is undefined and
// a readable mismatch helps more.
std::wstring takeName(ACHAR* text)
{
    std::wstring name = text != nullptr ? text : L"<null>";
    acutDelString(text);
    return name;
}

// Without a name the colour carries only its RGB value. A book without a name is ignored, since
// both are set in one call guarded by the name.
AcCmColor rgbColor(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b, const ACHAR* name = nullptr,
                   const ACHAR* book = nullptr)
{
    AcCmColor color;
    color.setRGB(r, g, b);
    if (name != nullptr)
        color.setNames(name, book);
    return color;
}

// The six common properties, for comparing two entities at once.
struct Props
{
    AcDbObjectId layer;
    AcDbObjectId linetype;
    AcCmColor color;
    double scale = 0.0;
    AcDb::LineWeight weight = AcDb::kLnWt000;
    AcDb::Visibility visible = AcDb::kVisible;

    // The values are matched to the fields by position, so this list must follow the declaration
    // order above. Layer and linetype have the same type, and swapping them would compile without
    // complaint.
    static Props of(const AcDbEntity& e)
    {
        return {e.layerId(), e.linetypeId(), e.color(), e.linetypeScale(), e.lineWeight(), e.visibility()};
    }
    // The scale is compared exactly. That suits these tests, since copying and filing are expected
    // to return the same double and not a rounded one.
    bool operator==(const Props& o) const
    {
        return layer == o.layer && linetype == o.linetype && color == o.color && scale == o.scale &&
               weight == o.weight && visible == o.visible;
    }
};

// Fixture that swaps its own database in as the working one for the length of a test. Tests may
// change the working database freely, as TearDown puts the earlier one back.
class DbEntityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EntTestMark::rxInit();
        // Remembered before the swap, so TearDown can restore whatever was set when the test
        // began, null included.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        walls = addLayer(db, L"Walls");
        continuous = linetypeOf(db, L"Continuous");
    }
    // Runs before the fixture's members are destroyed, so the host no longer points at db when db
    // goes away.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // A non-resident entity with every property away from its default.
    std::unique_ptr<EntTestMark> configured()
    {
        auto e = std::make_unique<EntTestMark>();
        e->setLayer(walls);
        e->setLinetype(continuous);
        // Both names are needed: the DXF test expects them joined as "Garden$Moss", and the DWG
        // test reads them back separately.
        e->setColor(rgbColor(10, 20, 30, L"Moss", L"Garden"));
        e->setLinetypeScale(2.5);
        e->setLineWeight(AcDb::kLnWt035);
        e->setVisibility(AcDb::kInvisible);
        // Not part of Props, so tests that care about the class's own field must check it apart.
        e->size = 7.25;
        return e;
    }

    // The two ids below belong to this database. Given to an entity resident in another one they
    // count as foreign, which one test relies on.
    AcDbDatabase db;
    AcDbObjectId walls;
    AcDbObjectId continuous;

private:
    AcDbDatabase* m_previous = nullptr;
};
} // namespace

// --- Properties ------------------------------------------------------------------------------

TEST_F(DbEntityTest, NewEntityHasTheDefaultsAndNoLayer)
{
    EntTestMark e;
    EXPECT_TRUE(e.layerId().isNull());
    // With no layer id there is no name to copy, so the result is a null pointer and not an empty
    // string.
    EXPECT_EQ(e.layer(), nullptr);
    EXPECT_EQ(e.linetype(), nullptr);
    EXPECT_TRUE(e.color().isByLayer());
    // 256 is the ByLayer colour index, so this is the same state as isByLayer() above seen through
    // the index.
    EXPECT_EQ(e.colorIndex(), 256);
    EXPECT_EQ(e.linetypeScale(), 1.0);
    EXPECT_EQ(e.lineWeight(), AcDb::kLnWtByLayer);
    EXPECT_EQ(e.visibility(), AcDb::kVisible);
    EXPECT_TRUE(e.blockId().isNull());
}

TEST_F(DbEntityTest, NamesOfANonResidentEntityResolveInTheWorkingDatabase)
{
    EntTestMark e;
    EXPECT_EQ(e.setLayer(L"WALLS"), Acad::eOk); // case-insensitive lookup
    EXPECT_EQ(e.layerId(), walls);
    // The name comes back as the record spells it, not as "WALLS" was typed: the entity keeps the
    // id and looks the name up again.
    EXPECT_EQ(takeName(e.layer()), L"Walls");
    EXPECT_EQ(e.setLinetype(L"continuous"), Acad::eOk);
    EXPECT_EQ(e.linetypeId(), continuous);
    EXPECT_EQ(takeName(e.linetype()), L"Continuous");

    // Unknown names leave what was there.
    EXPECT_EQ(e.setLayer(L"Nowhere"), Acad::eKeyNotFound);
    EXPECT_EQ(e.layerId(), walls);
    EXPECT_EQ(e.setLinetype(L"DASHDOTX"), Acad::eKeyNotFound);
    EXPECT_EQ(e.linetypeId(), continuous);
    // The cast selects the overload that takes a name; setLayer also accepts an object id, and a
    // bare nullptr would not state which is meant.
    EXPECT_EQ(e.setLayer(static_cast<const ACHAR*>(nullptr)), Acad::eInvalidInput);

    // Without a working database there is nowhere to look.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    // A new entity is used because its layer is still null, so the last check can tell that the
    // failed calls stored nothing.
    EntTestMark lost;
    EXPECT_EQ(lost.setLayer(L"Walls"), Acad::eNoDatabase);
    EXPECT_EQ(lost.setLinetype(L"Continuous"), Acad::eNoDatabase);
    EXPECT_TRUE(lost.layerId().isNull());
}

TEST_F(DbEntityTest, AResidentEntityLooksInItsOwnDatabaseNotTheWorkingOne)
{
    AcDbDatabase other;
    // The same name in both databases, but with different ids. Comparing the id therefore shows
    // which database was searched.
    const AcDbObjectId otherWalls = addLayer(other, L"Walls");
    AcDbObjectId id;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> ms(other.modelSpaceId(), AcDb::kForWrite);
        auto* e = new EntTestMark();
        ASSERT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
        EXPECT_EQ(e->setLayer(L"Walls"), Acad::eOk);
        EXPECT_EQ(e->layerId(), otherWalls);
        // A layer of the working database is of another drawing.
        EXPECT_EQ(e->setLayer(walls), Acad::eWrongDatabase);
        EXPECT_EQ(e->layerId(), otherWalls);
        // Closed and not deleted: after the append the entity belongs to the database.
        e->close();
    }
}

TEST_F(DbEntityTest, SettersRefuseValuesOutOfRangeAndKeepTheOldOne)
{
    EntTestMark e;
    struct IndexCase
    {
        Adesk::UInt16 index;
        Acad::ErrorStatus expected;
    };
    for (const IndexCase& c : {IndexCase{0, Acad::eOk}, IndexCase{7, Acad::eOk}, IndexCase{255, Acad::eOk},
                               IndexCase{256, Acad::eOk}, IndexCase{257, Acad::eInvalidInput},
                               IndexCase{1000, Acad::eInvalidInput}})
    {
        // Puts a known index in place before each case. For 257 the setter must refuse and 3 must
        // remain; for 255 it must accept and 255 replaces the 3.
        e.setColorIndex(3);
        EXPECT_EQ(e.setColorIndex(c.index), c.expected) << c.index;
        EXPECT_EQ(e.colorIndex(), c.expected == Acad::eOk ? c.index : 3) << c.index;
    }
    EXPECT_TRUE(e.setColorIndex(0) == Acad::eOk && e.color().isByBlock());

    EXPECT_EQ(e.setLineWeight(AcDb::kLnWt050), Acad::eOk);
    // 7 lies inside the numeric range of the lineweights but is not one of them, while -4 lies
    // just below the lowest special value, kLnWtByLwDefault. The setter thus has to check
    // membership and not only a range.
    EXPECT_EQ(e.setLineWeight(static_cast<AcDb::LineWeight>(7)), Acad::eInvalidInput);
    EXPECT_EQ(e.setLineWeight(static_cast<AcDb::LineWeight>(-4)), Acad::eInvalidInput);
    EXPECT_EQ(e.lineWeight(), AcDb::kLnWt050);
    EXPECT_EQ(e.setLineWeight(AcDb::kLnWtByLwDefault), Acad::eOk);

    EXPECT_EQ(e.setLinetypeScale(0.5), Acad::eOk);
    // Infinity and NaN need their own check. NaN compares false with everything, so a plain test
    // for "zero or less" would let it through.
    for (double bad : {0.0, -1.0, HUGE_VAL, std::nan("")})
        EXPECT_EQ(e.setLinetypeScale(bad), Acad::eInvalidInput) << bad;
    EXPECT_EQ(e.linetypeScale(), 0.5);

    // Set to invisible first, so the check after the refused value can tell "kept the old one"
    // from "fell back to the visible default".
    EXPECT_EQ(e.setVisibility(AcDb::kInvisible), Acad::eOk);
    EXPECT_EQ(e.setVisibility(static_cast<AcDb::Visibility>(2)), Acad::eInvalidInput);
    EXPECT_EQ(e.visibility(), AcDb::kInvisible);

    const AcCmColor moss = rgbColor(10, 20, 30);
    EXPECT_EQ(e.setColor(moss), Acad::eOk);
    EXPECT_EQ(e.entityColor(), moss.entityColor());
}

TEST_F(DbEntityTest, LayerAndLinetypeIdsMustBeRecordsOfTheirTables)
{
    EntTestMark e;
    EXPECT_EQ(e.setLayer(AcDbObjectId()), Acad::eNullObjectId);
    // Both ids here are valid and in the right database; only the record type is wrong. The
    // linetype id goes to the layer setter and the layer id to the linetype setter.
    EXPECT_EQ(e.setLayer(continuous), Acad::eWrongObjectType);
    EXPECT_EQ(e.setLinetype(walls), Acad::eWrongObjectType);
    EXPECT_EQ(e.setLinetype(AcDbObjectId()), Acad::eNullObjectId);
    EXPECT_TRUE(e.layerId().isNull());
    EXPECT_TRUE(e.linetypeId().isNull());

    // A hidden layer is taken only when asked for.
    const AcDbObjectId hidden = addLayer(db, L"Hidden", true);
    EXPECT_EQ(e.setLayer(hidden), Acad::eInvalidInput);
    // The lookup by name applies the same rule as the id, so a hidden layer cannot get in by its
    // name either.
    EXPECT_EQ(e.setLayer(L"Hidden"), Acad::eInvalidInput);
    EXPECT_TRUE(e.layerId().isNull());
    // The third argument is what lets the hidden layer in; the refusals above were made without
    // it.
    EXPECT_EQ(e.setLayer(hidden, true, true), Acad::eOk);
    EXPECT_EQ(e.layerId(), hidden);

    // A layer still open for write (just made) can be given.
    AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
    auto* fresh = new AcDbLayerTableRecord();
    fresh->setName(L"Fresh");
    AcDbObjectId freshId;
    ASSERT_EQ(table->add(freshId, fresh), Acad::eOk);
    // The record is closed only on the next line. The type check in setLayer must therefore cope
    // with an object that is open for write.
    EXPECT_EQ(e.setLayer(freshId), Acad::eOk);
    fresh->close();
}

TEST_F(DbEntityTest, DatabaseDefaultsComeFromTheCurrentValues)
{
    // Despite the variable's name this is the ByBlock linetype, used because a new database
    // already has it and it is not the fixture's continuous.
    const AcDbObjectId dashed = linetypeOf(db, L"ByBlock");
    ASSERT_EQ(db.setClayer(walls), Acad::eOk);
    ASSERT_EQ(db.setCeltype(dashed), Acad::eOk);
    AcCmColor red;
    // This and the values below differ from those of a new entity: colour 1 against 256, scale 3.0
    // against 1.0, weight kLnWt025 against ByLayer. A property left out by setDatabaseDefaults
    // would keep its old value and be noticed.
    red.setColorIndex(1);
    ASSERT_EQ(db.setCecolor(red), Acad::eOk);
    ASSERT_EQ(db.setCeltscale(3.0), Acad::eOk);
    ASSERT_EQ(db.setCelweight(AcDb::kLnWt025), Acad::eOk);

    EntTestMark e;
    e.setVisibility(AcDb::kInvisible);
    e.setDatabaseDefaults(); // the working database
    EXPECT_EQ(e.layerId(), walls);
    EXPECT_EQ(e.linetypeId(), dashed);
    EXPECT_EQ(e.colorIndex(), 1);
    EXPECT_EQ(e.linetypeScale(), 3.0);
    EXPECT_EQ(e.lineWeight(), AcDb::kLnWt025);
    EXPECT_EQ(e.visibility(), AcDb::kInvisible); // not a database default
    EXPECT_EQ(e.defaultsCalls, 1);
    // No database was passed in, yet the override receives the working one: the default is
    // resolved before the class is called.
    EXPECT_EQ(e.defaultsDb, &db);

    // With the database named, and with none at all.
    AcDbDatabase other;
    EntTestMark f;
    f.setDatabaseDefaults(&other);
    // The name is found through the id, so it comes from other even though db is still the working
    // database.
    EXPECT_EQ(takeName(f.layer()), L"0");
    EXPECT_EQ(f.defaultsDb, &other);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EntTestMark g;
    g.setDatabaseDefaults();
    EXPECT_TRUE(g.layerId().isNull());
    // With no database to take values from, the class's override is not called at all.
    EXPECT_EQ(g.defaultsCalls, 0);
}

TEST_F(DbEntityTest, SetPropertiesFromCopiesTheCommonProperties)
{
    const std::unique_ptr<EntTestMark> source = configured();
    EntTestMark target;
    EXPECT_EQ(target.setPropertiesFrom(source.get()), Acad::eOk);
    EXPECT_TRUE(Props::of(target) == Props::of(*source));
    EXPECT_EQ(target.size, 1.0); // the class's own data is not a common property
    EXPECT_EQ(target.setPropertiesFrom(nullptr), Acad::eNullEntityPointer);
}

TEST_F(DbEntityTest, OpeningAsAnEntity)
{
    AcDbObjectId id;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId(), AcDb::kForWrite);
        auto* e = new EntTestMark();
        ASSERT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
        e->close();
    }
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    // The pointer is typed as AcDbEntity, but the runtime class is still the one that was
    // appended.
    EXPECT_EQ(entity->isA(), EntTestMark::desc());
    entity->close();

    // A layer is no entity: refused, and closed again (a write open succeeds after).
    EXPECT_EQ(acdbOpenAcDbEntity(entity, walls, AcDb::kForWrite), Acad::eNotAnEntity);
    // The variable still held the pointer from the first open, so the null here shows that a
    // refused open clears it and leaves no stale pointer behind.
    EXPECT_EQ(entity, nullptr);
    AcDbObject* layer = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(layer, walls, AcDb::kForWrite), Acad::eOk);
    layer->close();
    EXPECT_EQ(acdbOpenAcDbEntity(entity, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
}

// --- Drawing ---------------------------------------------------------------------------------

TEST_F(DbEntityTest, SetAttributesGivesTheTraitsTheEntityProperties)
{
    const std::unique_ptr<EntTestMark> e = configured();
    // The calls go through the drawable base, as a drawing context would make them, and must reach
    // the entity's own behaviour from there.
    AcGiDrawable* drawable = e.get();
    KeptTraits traits;
    EXPECT_EQ(
        drawable->setAttributes(&traits),
        static_cast<Adesk::UInt32>(AcGiDrawable::kDrawableIsAnEntity | AcGiDrawable::kDrawableIsInvisible));
    EXPECT_EQ(traits.trueColor(), rgbColor(10, 20, 30).entityColor());
    EXPECT_EQ(traits.layerId(), walls);
    EXPECT_EQ(traits.lineTypeId(), continuous);
    EXPECT_EQ(traits.lineTypeScale(), 2.5);
    EXPECT_EQ(traits.lineWeight(), AcDb::kLnWt035);

    e->setVisibility(AcDb::kVisible);
    // The same traits object is used again and still holds the RGB colour from the first call.
    // Index 0, ByBlock, must overwrite it.
    e->setColorIndex(0);
    EXPECT_EQ(drawable->setAttributes(&traits),
              static_cast<Adesk::UInt32>(AcGiDrawable::kDrawableIsAnEntity));
    EXPECT_TRUE(traits.trueColor().isByBlock());
}

TEST_F(DbEntityTest, TheDrawableMembersReachTheClassAndTheIdentity)
{
    // Created with new because the database takes it over further down; until then it stands for
    // an entity without a database.
    EntTestMark* e = new EntTestMark();
    AcGiDrawable* drawable = e;
    // The class tree says so too, as the draw contexts ask it.
    EXPECT_TRUE(e->isKindOf(AcGiDrawable::desc()));
    EXPECT_EQ(AcGiDrawable::cast(static_cast<AcRxObject*>(e)), drawable);
    EXPECT_EQ(AcDbEntity::desc()->myParent(), AcDbObject::desc());
    EXPECT_FALSE(drawable->isPersistent());
    EXPECT_TRUE(drawable->id().isNull());
    e->worldAnswer = false;
    // The false can only come from worldAnswer, which proves that the call reached subWorldDraw.
    EXPECT_FALSE(drawable->worldDraw(nullptr));
    drawable->viewportDraw(nullptr);
    EXPECT_EQ(e->worldDraws, 1);
    EXPECT_EQ(e->viewportDraws, 1);

    AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    ASSERT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
    // The append is what changes the answers: the same object reported a null id and no
    // persistence a few lines above.
    EXPECT_TRUE(drawable->isPersistent());
    EXPECT_EQ(drawable->id(), id);
    e->close();

    // An object that is not an entity draws nothing and wants no viewport drawing.
    AcDbXrecord record;
    AcGiDrawable* plain = &record;
    KeptTraits traits;
    EXPECT_EQ(plain->setAttributes(&traits), static_cast<Adesk::UInt32>(AcGiDrawable::kDrawableNone));
    // True from worldDraw means the drawing is finished and no per-viewport call is wanted.
    EXPECT_TRUE(plain->worldDraw(nullptr));
}

// --- DWG filing ------------------------------------------------------------------------------

TEST_F(DbEntityTest, DwgFilingRoundTripsEveryProperty)
{
    const std::unique_ptr<EntTestMark> source = configured();
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    ASSERT_EQ(source->dwgOutFields(&filer), Acad::eOk);
    // Reading starts at the filer's current position, which is the end of the data after writing.
    filer.rewind();
    EntTestMark copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(Props::of(copy) == Props::of(*source));
    // Checked separately because Props covers only the common properties.
    EXPECT_EQ(copy.size, 7.25);
    EXPECT_EQ(std::wstring(copy.color().colorName()), L"Moss");
    EXPECT_EQ(std::wstring(copy.color().bookName()), L"Garden");
    // The whole stream was the entity's.
    EXPECT_EQ(filer.bytePosition(), filer.byteSize());

    // And through copyFrom (the host's copy filer), as modules copy embedded entities.
    EntTestMark other;
    ASSERT_EQ(other.copyFrom(source.get()), Acad::eOk);
    EXPECT_TRUE(Props::of(other) == Props::of(*source));
}

TEST_F(DbEntityTest, ACutStreamIsRefusedAndTheEntityPartIsTakenWholeOrNotAtAll)
{
    const std::unique_ptr<EntTestMark> source = configured();
    vdhost::DwgMemoryFiler full(AcDb::kCopyFiler);
    ASSERT_EQ(source->dwgOutFields(&full), Acad::eOk);
    const std::vector<std::uint8_t> bytes = full.bytes();
    vdhost::DwgMemoryFiler entityPart(AcDb::kCopyFiler);
    // The qualified call skips the override and writes the entity part alone. Its length marks
    // where the class's own version and size begin in the full stream.
    ASSERT_EQ(source->AcDbEntity::dwgOutFields(&entityPart), Acad::eOk);
    const size_t entitySize = entityPart.byteSize();
    // Guards the loop below: if the two lengths were equal, no cut would ever fall in the class's
    // own field.
    ASSERT_LT(entitySize, bytes.size());

    // Runs up to one byte short of the full stream, so each read must fail. At cut == entitySize
    // the entity part is complete and only the class's version is missing, so the source's
    // properties are expected; one byte less and the old ones must remain.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        EntTestMark target;
        // Colour 5 and scale 4.0 match neither the defaults nor the source, so an untouched target
        // can be told from a reset one and from a filled one.
        target.setColorIndex(5);
        target.setLinetypeScale(4.0);
        const Props before = Props::of(target);
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        filer.setBytes(bytes.data(), cut);
        EXPECT_NE(target.dwgInFields(&filer), Acad::eOk) << cut;
        // Cut inside the entity part: nothing of it taken; cut in the class's own field
        // after it: the entity part is whole.
        EXPECT_TRUE(Props::of(target) == (cut < entitySize ? before : Props::of(*source))) << cut;
    }
}

TEST_F(DbEntityTest, UnsoundValuesAndNewerVersionsAreRefused)
{
    // Streams written by hand: the object part of a non-resident entity, then the entity part.
    struct Case
    {
        const char* what;
        Adesk::UInt32 version;
        double scale;
        Adesk::Int16 weight;
        Adesk::Int16 visible;
        Acad::ErrorStatus expected;
    };
    // The first row is accepted and the others change a single value of it, so a refusal points to
    // that value. Weight 31 sits next to the valid 30 but is no lineweight.
    const Case cases[] = {
        {"sound", 1, 2.0, 30, 1, Acad::eOk},
        {"newer version", 3, 2.0, 30, 1, Acad::eMakeMeProxy},
        {"zero scale", 1, 0.0, 30, 1, Acad::eFilerError},
        {"negative scale", 1, -2.0, 30, 1, Acad::eFilerError},
        {"odd lineweight", 1, 2.0, 31, 1, Acad::eFilerError},
        {"visibility 2", 1, 2.0, 30, 2, Acad::eFilerError},
    };
    for (const Case& c : cases)
    {
        EntTestMark blank;
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        // Writes the object part through a real object, so that only the entity part has to be
        // spelled out by hand below.
        blank.AcDbObject::dwgOutFields(&filer);
        // From here to the visibility the writes follow the order in which the entity part is
        // read: version, layer, linetype, colour, scale, lineweight, visibility. This version is
        // the entity part's, not EntTestMark::kVersion, which follows later.
        filer.writeUInt32(c.version);
        filer.writeHardPointerId(walls);
        filer.writeHardPointerId(continuous);
        rgbColor(1, 2, 3).dwgOut(&filer);
        filer.writeDouble(c.scale);
        filer.writeInt16(c.weight);
        filer.writeInt16(c.visible);
        // The class's own section: the version, then 9.0, which must end up in size.
        filer.writeUInt32(EntTestMark::kVersion);
        filer.writeDouble(9.0);
        filer.rewind();

        EntTestMark target;
        EXPECT_EQ(target.dwgInFields(&filer), c.expected) << c.what;
        if (c.expected == Acad::eOk)
        {
            EXPECT_EQ(target.layerId(), walls);
            EXPECT_EQ(target.lineWeight(), AcDb::kLnWt030);
            EXPECT_EQ(target.visibility(), AcDb::kInvisible);
            EXPECT_EQ(target.size, 9.0);
        }
        else
        {
            // Layer, linetype and colour come before the scale, lineweight and visibility in the
            // stream. A reader that stored values as it went would leave walls here in those rows,
            // so this holds only if the values are checked before they are stored.
            EXPECT_TRUE(target.layerId().isNull()) << c.what;
            EXPECT_EQ(target.linetypeScale(), 1.0) << c.what;
            EXPECT_TRUE(target.color().isByLayer()) << c.what;
        }
    }
}

// --- DXF filing ------------------------------------------------------------------------------

TEST_F(DbEntityTest, DxfGroupsOfTheEntityPart)
{
    const std::unique_ptr<EntTestMark> e = configured();
    // The filer is given the database because DXF carries layers and linetypes by name, and those
    // names need a place to be looked up.
    vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
    ASSERT_EQ(e->dxfOutFields(&filer), Acad::eOk);

    std::vector<int> codes;
    for (const auto& item : filer.items())
        codes.push_back(item.code);
    // 330 (owner) from the object part, then the entity groups.
    EXPECT_EQ(codes, (std::vector<int>{330, 100, 8, 6, 62, 420, 430, 370, 48, 60}));
    // The indexes below follow the code list just checked: items[3] is group 6, items[5] is 420,
    // items[9] is 60. A group added to the output shifts those after it.
    const auto& items = filer.items();
    EXPECT_EQ(items[1].text, L"AcDbEntity");
    EXPECT_EQ(items[2].text, L"Walls");
    EXPECT_EQ(items[3].text, L"Continuous");
    // Red goes in the high byte: 10 * 65536 + 20 * 256 + 30 = 660510.
    EXPECT_EQ(items[5].integer, (10 << 16) | (20 << 8) | 30);
    EXPECT_EQ(items[6].text, L"Garden$Moss");
    EXPECT_EQ(items[7].integer, 35);
    EXPECT_EQ(items[8].real[0], 2.5);
    EXPECT_EQ(items[9].integer, 1);

    // Defaults: layer "0" stands for none; no linetype, scale or visibility groups.
    EntTestMark plain;
    vdhost::DxfMemoryFiler plainFiler(AcDb::kFileFiler, &db);
    ASSERT_EQ(plain.dxfOutFields(&plainFiler), Acad::eOk);
    codes.clear();
    for (const auto& item : plainFiler.items())
        codes.push_back(item.code);
    EXPECT_EQ(codes, (std::vector<int>{330, 100, 8, 62, 370}));
    EXPECT_EQ(plainFiler.items()[2].text, L"0");
    // Colour and lineweight are written even at their defaults, as 256 and -1, the ByLayer values.
    EXPECT_EQ(plainFiler.items()[3].integer, 256);
    EXPECT_EQ(plainFiler.items()[4].integer, -1);
}

TEST_F(DbEntityTest, DxfRoundTripAndPaperSpaceMark)
{
    const std::unique_ptr<EntTestMark> e = configured();
    vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
    ASSERT_EQ(e->dxfOutFields(&filer), Acad::eOk);
    filer.rewind();
    EntTestMark copy;
    ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
    // The ids match although only names were filed, so reading found the same layer and linetype
    // records again. EntTestMark has no DXF methods of its own, hence no check of size here.
    EXPECT_TRUE(Props::of(copy) == Props::of(*e));
    EXPECT_EQ(std::wstring(copy.color().colorName()), L"Moss");

    // An entity of paper space says so with 67; reading it back takes the rest as usual.
    AcDbObjectPointer<AcDbBlockTableRecord> ps(db.paperSpaceId(), AcDb::kForWrite);
    auto* inPaper = new EntTestMark();
    AcDbObjectId id;
    ASSERT_EQ(ps->appendAcDbEntity(id, inPaper), Acad::eOk);
    vdhost::DxfMemoryFiler paperFiler(AcDb::kFileFiler, &db);
    ASSERT_EQ(inPaper->dxfOutFields(&paperFiler), Acad::eOk);
    // Stops the test before items[2] is used if the output is too short.
    ASSERT_GE(paperFiler.items().size(), 3u);
    // The mark follows the owner (330) and the subclass marker (100), so it takes the place that
    // the layer group has for an entity outside paper space.
    EXPECT_EQ(paperFiler.items()[2].code, 67);
    EXPECT_EQ(paperFiler.items()[2].integer, 1);
    paperFiler.rewind();
    EntTestMark back;
    EXPECT_EQ(back.dxfInFields(&paperFiler), Acad::eOk);
    // Not a full round trip: the entity was written without a layer, and "0" was filed in its
    // place. The copy therefore holds the real layer "0" and not a null id.
    EXPECT_EQ(takeName(back.layer()), L"0");
    inPaper->close();
}

TEST_F(DbEntityTest, DxfReadingRefusesMissingMarkersUnknownNamesAndBadValues)
{
    using Item = vdhost::DxfMemoryFiler::Item;
    // This and the two helpers below build one group each, filling only the value field that suits
    // the code. For reals that is the first component.
    auto text = [](int code, const wchar_t* value)
    {
        Item item;
        item.code = code;
        item.text = value;
        return item;
    };
    auto integer = [](int code, Adesk::Int64 value)
    {
        Item item;
        item.code = code;
        item.integer = value;
        return item;
    };
    auto real = [](int code, double value)
    {
        Item item;
        item.code = code;
        item.real[0] = value;
        return item;
    };
    struct Case
    {
        const char* what;
        std::vector<Item> items;
        Acad::ErrorStatus expected;
    };
    // The lists start at the subclass marker, with no owner group before it, and the sound row
    // shows that this is accepted. It also spells the layer "walls" in lower case, so the lookup
    // must ignore case here too.
    const std::vector<Case> cases = {
        {"sound", {text(100, L"AcDbEntity"), text(8, L"walls"), integer(62, 3)}, Acad::eOk},
        {"no marker", {text(8, L"Walls"), integer(62, 3)}, Acad::eBadDxfSequence},
        {"other marker", {text(100, L"AcDbLine"), text(8, L"Walls")}, Acad::eBadDxfSequence},
        {"unknown layer", {text(100, L"AcDbEntity"), text(8, L"Nowhere")}, Acad::eKeyNotFound},
        {"unknown linetype", {text(100, L"AcDbEntity"), text(6, L"ZIGZAGX")}, Acad::eKeyNotFound},
        {"colour 300", {text(100, L"AcDbEntity"), integer(62, 300)}, Acad::eInvalidDxfCode},
        {"lineweight 7", {text(100, L"AcDbEntity"), integer(370, 7)}, Acad::eInvalidDxfCode},
        {"scale 0", {text(100, L"AcDbEntity"), real(48, 0.0)}, Acad::eInvalidDxfCode},
        {"visibility 5", {text(100, L"AcDbEntity"), integer(60, 5)}, Acad::eInvalidDxfCode},
    };
    for (const Case& c : cases)
    {
        vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
        filer.setItems(c.items);
        EntTestMark target;
        // A value different from the default and from the 3 in the item lists. In the "no marker"
        // row group 62 holds 3, so a 5 afterwards shows that it was not taken.
        target.setColorIndex(5);
        EXPECT_EQ(target.dxfInFields(&filer), c.expected) << c.what;
        if (c.expected == Acad::eOk)
        {
            EXPECT_EQ(target.layerId(), walls);
            EXPECT_EQ(target.colorIndex(), 3);
        }
        else
        {
            EXPECT_EQ(target.colorIndex(), 5) << c.what;
            EXPECT_TRUE(target.layerId().isNull()) << c.what;
        }
    }

    // The groups of the next subclass stay for it.
    vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
    // The second 100 marker ends the entity part. Reading must stop there and leave the 40 group
    // alone, since it belongs to the next class.
    filer.setItems({text(100, L"AcDbEntity"), text(8, L"Walls"), text(100, L"AcDbMark"), real(40, 1.5)});
    EntTestMark target;
    ASSERT_EQ(target.dxfInFields(&filer), Acad::eOk);
    // Succeeds only while the AcDbMark marker is still unread, as a derived class's dxfInFields
    // would need it after calling the base.
    EXPECT_TRUE(filer.atSubclassData(L"AcDbMark"));
}
} // namespace dbEntityTest
