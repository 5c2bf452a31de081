// The subassembly entity's data: placement from its link, naming among the subassemblies of its
// assembly, the kind binding and parameter values, targets, and both stored forms (the drawing
// record, read whole and taking its name as it stands, and the archive record).

#include "SubassemblyDrawingTest.h"

#include "ArchiveRoundTrip.h"
#include "CorridorCodes.h"
#include "RefusedReads.h"

#include "VdCrParam.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedAssemblyTestAccess.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"

#include "db/DwgMemoryFiler.h"

#include <algorithm>
#include <cwchar>
#include <functional>
#include <memory>

namespace vdDbSubassemblyTest
{
namespace
{
using corridorCodes::codes;

VdRsParamValue doubleValue(const wchar_t* key, double number)
{
    VdRsParamValue value;
    value.setKey(key);
    value.setValueDouble(number);
    return value;
}

class VdDbSubassemblyTest : public SubassemblyDrawingTest
{
protected:
    // A subassembly without kind (so never recalculated) whose own result holds points of the
    // numbers at the given places.
    AcDbObjectId pointHolder(std::initializer_list<std::pair<int, AcGePoint2d>> points)
    {
        const AcDbObjectId id = addSubassembly(L"NoSuchKind", AcDbObjectId::kNull, link({}, 0, 0), L"Основа");
        change(id, [&](VdDbSubassembly& holder) {
            holder.setPosition(AcGePoint2d(-4.0, -4.0));
            for (const auto& [number, at] : points)
                holder.appliedSubassembly()->addPoint(at.x, at.y, number, codes({L"P"}));
        });
        return id;
    }
};

TEST_F(VdDbSubassemblyTest, PlacementFollowsTheLink)
{
    const AcDbObjectId base =
        pointHolder({{3, AcGePoint2d(1.0, 1.0)}, {10000, AcGePoint2d(6.0, -0.5)}, {7, AcGePoint2d(9.0, 2.0)}});
    // Point 5 is missing: the point numbered 10000 answers, plus the shift.
    const AcDbObjectId hung = addSubassembly(L"Lane", AcDbObjectId::kNull, link(base, 5, 0, {0.5, -0.25}), L"A");
    EXPECT_EQ(positionOf(hung), AcGePoint2d(6.5, -0.75));
    {
        AcDbObjectPointer<VdDbSubassembly> open(hung, AcDb::kForRead);
        ASSERT_EQ(open->appliedSubassembly()->points().length(), 2);
        EXPECT_EQ(open->pointByNumber(0)->asPoint2d(), AcGePoint2d(6.5, -0.75));
        EXPECT_TRUE(open->point2dByNumber(1).isEqualTo(AcGePoint2d(10.0, -0.82)));
        EXPECT_EQ(open->appliedSubassembly()->idBaseSubassembly(), hung);
        AcDbObjectPointer<VdDbSubassembly> holder(base, AcDb::kForRead);
        // Asked for point 5 itself, the base answers its position.
        EXPECT_EQ(holder->point2dByNumber(5), AcGePoint2d(-4.0, -4.0));
        EXPECT_EQ(holder->point2dByNumber(7), AcGePoint2d(9.0, 2.0));
        EXPECT_EQ(holder->numberOfClosestPointTo(AcGePoint2d(8.0, 1.0)), 7);
        EXPECT_EQ(holder->numberOfClosestPointTo(AcGePoint2d(3.5, 0.25)), 3); // as near to 3 as to 10000
    }

    // A free subassembly stands at its shift.
    const AcDbObjectId free = addSubassembly(L"Lane", AcDbObjectId::kNull, link({}, 0, 0, {2.0, -1.0}), L"B");
    EXPECT_EQ(positionOf(free), AcGePoint2d(2.0, -1.0));

    // On an assembly offset: the assembly's position plus the offset's, plus the shift; a
    // number no offset bears gives the assembly's position.
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(100.0, 50.0));
    {
        AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForWrite);
        open->appendAssemblyOffset(AcGePoint2d(-3.0, 0.5));
    }
    const AcDbObjectId onOffset = addSubassembly(L"Lane", assembly, link({}, 0, 1, {0.1, 0.0}), L"C");
    EXPECT_TRUE(positionOf(onOffset).isEqualTo(AcGePoint2d(97.1, 50.5)));
    change(onOffset, [](VdDbSubassembly& s) {
        s.setBasePointLink(link({}, 0, 9));
        s.calculate();
    });
    EXPECT_EQ(positionOf(onOffset), AcGePoint2d(100.0, 50.0));

    // A base without the point and without a point 10000: nothing changes.
    const AcDbObjectId bare = pointHolder({{3, AcGePoint2d(1.0, 1.0)}});
    change(hung, [&](VdDbSubassembly& s) {
        s.setBasePointLink(link(bare, 5, 0));
        s.calculate();
    });
    EXPECT_EQ(positionOf(hung), AcGePoint2d(6.5, -0.75));

    // Without a registered kind nothing is placed.
    change(free, [](VdDbSubassembly& s) {
        s.setSubassemblyBaseClassName(L"lane");
        s.setBasePointLink(link({}, 0, 0, {8.0, 8.0}));
        s.calculate();
    });
    EXPECT_EQ(positionOf(free), AcGePoint2d(2.0, -1.0));
}

TEST_F(VdDbSubassemblyTest, ANameTakenInTheAssemblyGetsANumber)
{
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, 0.0));
    const AcDbObjectId first = addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
    const AcDbObjectId second = addSubassembly(L"Lane", assembly, link(first, 1, 0), L"Обочина");
    const AcDbObjectId third = addSubassembly(L"Lane", assembly, link(second, 1, 0), L"Откос");
    change(second, [](VdDbSubassembly& s) { s.setName(L"Полоса"); });
    EXPECT_STREQ(nameOf(second), L"Полоса (1)");
    change(third, [](VdDbSubassembly& s) { s.setName(L"Полоса"); });
    EXPECT_STREQ(nameOf(third), L"Полоса (2)");
    change(third, [](VdDbSubassembly& s) { s.setName(L"Кювет"); });
    EXPECT_STREQ(nameOf(third), L"Кювет");
    // Another assembly's subassemblies do not count.
    const AcDbObjectId other = addAssembly(AcGePoint2d(10.0, 0.0), L"Другая");
    const AcDbObjectId elsewhere = addSubassembly(L"Lane", other, link({}, 0, 0), L"X");
    change(elsewhere, [](VdDbSubassembly& s) { s.setName(L"Полоса"); });
    EXPECT_STREQ(nameOf(elsewhere), L"Полоса");

    // One of no assembly has no siblings to clash with.
    const AcDbObjectId alone = addSubassembly(L"Lane", AcDbObjectId::kNull, link({}, 0, 0), L"Y");
    change(alone, [](VdDbSubassembly& s) { s.setName(L"Полоса"); });
    EXPECT_STREQ(nameOf(alone), L"Полоса");

    // A subassembly outside a drawing takes any name.
    VdDbSubassembly loose;
    loose.setIdAssembly(assembly);
    loose.setName(L"Полоса");
    EXPECT_STREQ(loose.name(), L"Полоса");
}

TEST_F(VdDbSubassemblyTest, TheKindGivesTheParametersAndTheInstanceItsValues)
{
    VdDbSubassembly s;
    s.setSubassemblyBaseClassName(L"Lane");
    EXPECT_STREQ(s.libraryItemName(), L"Полоса движения");
    s.setSubassemblyBaseClassName(L"Curb");
    EXPECT_STREQ(s.libraryItemName(), L"Curb");
    EXPECT_EQ(s.isParamExist(L"w"), 0);
    AcArray<VdCrParam> params;
    params.append(VdCrParam(VdCr::kParamDouble));
    s.getInputParams(params, 0);
    EXPECT_EQ(params.length(), 0);

    s.setSubassemblyBaseClassName(L"Lane");
    s.setInputParamValue(doubleValue(L"w", 4.25));
    EXPECT_EQ(s.isParamExist(L"W"), 1);
    EXPECT_EQ(s.isParamExist(L"depth"), 0);
    VdCrParam param;
    EXPECT_EQ(s.getInputParamByKey(L"W", param), 0);
    ASSERT_EQ(s.getInputParamByKey(L"w", param), 1);
    EXPECT_EQ(param.paramValue().valueDouble(), 4.25);
    s.getInputParams(params, 0);
    ASSERT_EQ(params.length(), 3);
    EXPECT_EQ(params[0].paramValue().valueDouble(), 4.25);
    EXPECT_EQ(params[1].paramValue().valueDouble(), -0.02); // never changed: the declared value

    VdDbSubassembly grip;
    grip.setSubassemblyBaseClassName(L"GripLane");
    grip.getParamsGripPoints(params);
    ASSERT_EQ(params.length(), 1);
    EXPECT_EQ(params[0].paramValue().valueDouble(), 3.5);
    grip.setGripPointsParamValue(doubleValue(L"w", 5.0));
    grip.getParamsGripPoints(params);
    EXPECT_EQ(params[0].paramValue().valueDouble(), 5.0);
}

TEST_F(VdDbSubassemblyTest, TargetsComeFromTheKindMarkedWithTheSubassembly)
{
    const AcDbObjectId id = addSubassembly(L"Lane", AcDbObjectId::kNull, link({}, 0, 0), L"Полоса");
    change(id, [](VdDbSubassembly& s) {
        s.appliedSubassembly()->setChangedTargetDescription(L"Кромка", L"Край проезжей части");
    });
    AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
    AcArray<VdRsTarget*> targets;
    VdRsTarget held(L"Ось трассы", L"", VdRsTarget::kTargetAssemblyOffset, L"O0");
    targets.append(&held);
    open->getTargets(targets, nullptr);
    ASSERT_EQ(targets.length(), 2);
    EXPECT_EQ(targets[0], &held);
    std::unique_ptr<VdRsTarget> made(targets[1]);
    EXPECT_STREQ(made->key(), L"Edge");
    EXPECT_STREQ(made->description(), L"Край проезжей части");
    EXPECT_EQ(made->subassemblyId(), id);
    EXPECT_EQ(open->hasDistanceToSurface(), 0);

    VdDbSubassembly surface;
    surface.setSubassemblyBaseClassName(L"GripLane");
    EXPECT_EQ(surface.hasDistanceToSurface(), 1);
    surface.setSubassemblyBaseClassName(L"Missing");
    EXPECT_EQ(surface.hasDistanceToSurface(), 0);
    AcArray<VdRsTarget*> none;
    surface.getTargets(none, nullptr);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(VdDbSubassemblyTest, ADesignSectionsRedefinedValuesReachTheKindsTargets)
{
    const AcDbObjectId id = addSubassembly(L"Lane", AcDbObjectId::kNull, link({}, 0, 0), L"Полоса");
    change(id, [](VdDbSubassembly& s) {
        s.setInputParamValue(doubleValue(L"w", 4.0));
        s.setInputParamValue(doubleValue(L"g", -0.03));
    });
    {
        VdDbRedSection section;
        VdRsAppliedSubassembly* inSection = VdRsAppliedAssemblyTestAccess::add(section.appliedAssembly(), id);
        VdRsParamValue redefined = doubleValue(L"w", 6.0);
        redefined.setRedifined(1);
        inSection->addParamChanged(&redefined, 1);
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
        AcArray<VdRsTarget*> targets;
        open->getTargets(targets, &section);
        ASSERT_EQ(targets.length(), 1);
        std::unique_ptr<VdRsTarget> made(targets[0]);
        EXPECT_EQ(lane->targetsWidth, 6.0);
        EXPECT_EQ(made->ownerDbObject(), &section);
        // The value not redefined in the section stays the subassembly's own.
        inSection->changedParamByKey(L"w")->setRedifined(0);
        targets.removeAll();
        open->getTargets(targets, &section);
        ASSERT_EQ(targets.length(), 1);
        delete targets[0];
        EXPECT_EQ(lane->targetsWidth, 4.0);
    }
}

TEST_F(VdDbSubassemblyTest, ACopyHasAResultOfItsOwn)
{
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(5.0, 5.0));
    const AcDbObjectId id = addSubassembly(L"Lane", assembly, link({}, 0, 0, {0.5, 0.0}), L"Полоса");
    change(id, [](VdDbSubassembly& s) {
        s.setInputParamValue(doubleValue(L"w", 3.0));
        s.calculate();
    });
    std::unique_ptr<VdDbSubassembly> copy;
    {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
        copy.reset(VdDbSubassembly::cast(open->clone()));
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->name(), L"Полоса");
    EXPECT_STREQ(copy->subassemblyBaseClassName(), L"Lane");
    EXPECT_EQ(copy->idAssembly(), assembly);
    EXPECT_EQ(copy->position(), AcGePoint2d(5.5, 5.0));
    EXPECT_EQ(copy->basePointLink().shift, AcGeVector2d(0.5, 0.0));
    VdRsAppliedSubassembly* own = copy->appliedSubassembly();
    ASSERT_EQ(own->points().length(), 2);
    EXPECT_EQ(own->ownerDbObject(), copy.get());
    EXPECT_EQ(own->points()[1]->ownerAppliedSubassembly(), own);
    EXPECT_EQ(own->changedParamByKey(L"w")->valueDouble(), 3.0);
    // The source's result changes alone.
    change(id, [](VdDbSubassembly& s) {
        s.setInputParamValue(doubleValue(L"w", 1.0));
        s.calculate();
    });
    EXPECT_TRUE(own->points()[1]->asPoint2d().isEqualTo(AcGePoint2d(8.5, 4.94)));
}

// --- the drawing record ----------------------------------------------------------------------

class VdDbSubassemblyFilingTest : public VdDbSubassemblyTest
{
protected:
    // A subassembly with every field set, on a base subassembly in an assembly.
    void SetUp() override
    {
        VdDbSubassemblyTest::SetUp();
        assembly = addAssembly(AcGePoint2d(10.0, 20.0));
        base = addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
        full = addSubassembly(L"Lane", assembly, link(base, 1, 0, {0.5, -0.1}), L"Обочина");
        change(full, [](VdDbSubassembly& s) {
            s.setLibraryItemName(L"Обочина укреплённая");
            s.setInputParamValue(doubleValue(L"w", 2.5));
            s.appliedSubassembly()->setPointCodes(1, codes({L"EPS"}));
            s.calculate();
        });
    }

    std::vector<std::uint8_t> recordOf(const AcDbObjectId& id)
    {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
        return refusedReadFiling(*open.object());
    }

    // The styled entity's part of the subassembly, then `rest`.
    std::vector<std::uint8_t> craft(const std::function<void(AcDbDwgFiler&)>& rest)
    {
        AcDbObjectPointer<VdDbSubassembly> open(full, AcDb::kForRead);
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(open->VdDbStyleEntity::dwgOutFields(&filer), Acad::eOk);
        rest(filer);
        return filer.bytes();
    }

    Acad::ErrorStatus read(const AcDbObjectId& id, const std::vector<std::uint8_t>& bytes)
    {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForWrite);
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(bytes);
        return open->dwgInFields(&filer);
    }

    AcDbObjectId assembly;
    AcDbObjectId base;
    AcDbObjectId full;
};

TEST_F(VdDbSubassemblyFilingTest, ARecordReadsBackWholeWithItsNameAsStored)
{
    const std::vector<std::uint8_t> stored = recordOf(full);
    // The base's record read into `full`, whose sibling (the base) bears the same name: the
    // stored name is taken as it stands, not made unique.
    const std::vector<std::uint8_t> baseRecord = recordOf(base);
    ASSERT_EQ(read(full, baseRecord), Acad::eOk);
    EXPECT_STREQ(nameOf(full), L"Полоса");
    ASSERT_EQ(read(full, stored), Acad::eOk);
    EXPECT_EQ(recordOf(full), stored);

    AcDbObjectPointer<VdDbSubassembly> open(full, AcDb::kForRead);
    EXPECT_STREQ(open->subassemblyBaseClassName(), L"Lane");
    EXPECT_EQ(open->idAssembly(), assembly);
    EXPECT_EQ(open->basePointLink().baseSubassemblyId, base);
    EXPECT_EQ(open->basePointLink().pointNumber, 1);
    EXPECT_EQ(open->basePointLink().shift, AcGeVector2d(0.5, -0.1));
    EXPECT_STREQ(open->name(), L"Обочина");
    EXPECT_STREQ(open->libraryItemName(), L"Обочина укреплённая");
    ASSERT_NE(open->appliedSubassembly()->changedParamByKey(L"w"), nullptr);
    EXPECT_EQ(open->appliedSubassembly()->changedParamByKey(L"w")->valueDouble(), 2.5);
    AcArray<CString> pointCodes;
    EXPECT_EQ(open->appliedSubassembly()->getPointCodes(1, pointCodes), 1);
    EXPECT_STREQ(pointCodes[0], L"EPS");

    // Every cut and every changed byte of the record is refused whole.
    AcDbObjectPointer<VdDbSubassembly> other(base, AcDb::kForWrite);
    checkRefusedReads(*open.object(), *other.object(), "subassembly");
}

TEST_F(VdDbSubassemblyFilingTest, OlderRecordsAreReadAndNewerOnesRefused)
{
    // A record of the version; the nested record is an empty applied subassembly's, or only
    // the version given.
    const auto fields = [&](Adesk::UInt32 version, const wchar_t* name, Adesk::UInt32 nestedVersion = 0) {
        return craft([&](AcDbDwgFiler& filer) {
            filer.writeUInt32(version);
            filer.writeString(L"Lane");
            filer.writeHardPointerId(assembly);
            filer.writePoint2d(AcGePoint2d(1.0, 2.0));
            filer.writeInt32(0);
            filer.writeHardPointerId(AcDbObjectId::kNull);
            filer.writeInt32(0);
            filer.writePoint2d(AcGePoint2d(0.0, 0.0));
            filer.writeString(name);
            if (version >= 2)
                filer.writeString(L"Библиотека");
            if (nestedVersion != 0)
                filer.writeUInt32(nestedVersion);
            else
                VdRsAppliedSubassembly().dwgOutFields(&filer);
        });
    };
    // Version 1 has no library item name: the name serves; an empty name is the kind's.
    ASSERT_EQ(read(full, fields(1, L"Старая")), Acad::eOk);
    {
        AcDbObjectPointer<VdDbSubassembly> open(full, AcDb::kForRead);
        EXPECT_STREQ(open->name(), L"Старая");
        EXPECT_STREQ(open->libraryItemName(), L"Старая");
        EXPECT_EQ(open->position(), AcGePoint2d(1.0, 2.0));
    }
    ASSERT_EQ(read(full, fields(3, L"")), Acad::eOk);
    {
        AcDbObjectPointer<VdDbSubassembly> open(full, AcDb::kForRead);
        EXPECT_STREQ(open->name(), L"Полоса движения");
        EXPECT_STREQ(open->libraryItemName(), L"Библиотека");
    }

    // A newer record, or a newer nested record, is refused and changes nothing.
    const std::vector<std::uint8_t> before = recordOf(full);
    EXPECT_EQ(read(full, fields(6, L"Новая")), Acad::eMakeMeProxy);
    EXPECT_EQ(recordOf(full), before);
    EXPECT_EQ(read(full, fields(5, L"Новая", VdRsAppliedSubassembly::kCurrentVersionNumber + 1)),
              Acad::eMakeMeProxy);
    EXPECT_EQ(recordOf(full), before);
}

// --- the archive record ----------------------------------------------------------------------

TEST_F(VdDbSubassemblyFilingTest, TheArchiveRecordCarriesTheBaseAsAKey)
{
    change(full, [](VdDbSubassembly& s) {
        s.updateCreated();
        s.setDescription(L"Правая обочина");
    });
    Bytes stored;
    CString created;
    {
        AcDbObjectPointer<VdDbSubassembly> open(full, AcDb::kForRead);
        stored = storeArchive([&](CArchive& ar) { EXPECT_EQ(open->serialize(ar), 1); });
        created = open->createdDate();
    }
    // i32 version, the kind name (4-byte length part and "Lane"), position, offset number, base
    // key, point number, shift: the creation date starts at byte 60 with year, month, day.
    ASSERT_GT(stored.size(), 66u);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 4), hex("05 00 00 00"));
    const auto i16 = [&](size_t at) { return static_cast<int>(stored[at] | (stored[at + 1] << 8)); };
    int day = 0;
    int month = 0;
    int year = 0;
    ASSERT_EQ(swscanf(created.GetString(), L"%d.%d.%d", &day, &month, &year), 3);
    EXPECT_EQ(i16(60), year);
    EXPECT_EQ(i16(62), month);
    EXPECT_EQ(i16(64), day);

    std::int64_t baseOldId = 0;
    {
        AcDbObjectPointer<VdDbSubassembly> open(base, AcDb::kForRead);
        baseOldId = open->objectId().asOldId();
    }
    VdDbSubassembly loaded;
    loadArchive(stored, [&](CArchive& ar) { EXPECT_EQ(loaded.serialize(ar), 1); });
    EXPECT_STREQ(loaded.subassemblyBaseClassName(), L"Lane");
    EXPECT_STREQ(loaded.name(), L"Обочина");
    EXPECT_STREQ(loaded.description(), L"Правая обочина");
    EXPECT_STREQ(loaded.libraryItemName(), L"Обочина укреплённая");
    EXPECT_STREQ(loaded.createdDate(), created);
    // The key stands apart: the link names no base until the reader gives it an id.
    EXPECT_TRUE(loaded.basePointLink().baseSubassemblyId.isNull());
    Adesk::Int32 key = 0;
    ASSERT_EQ(loaded.baseSubassemblyKey(key), 1);
    EXPECT_EQ(key, static_cast<Adesk::Int32>(baseOldId));
    EXPECT_EQ(loaded.basePointLink().pointNumber, 1);
    EXPECT_EQ(loaded.basePointLink().shift, AcGeVector2d(0.5, -0.1));
    ASSERT_NE(loaded.appliedSubassembly()->changedParamByKey(L"w"), nullptr);
    // Written again, the record is the same bytes.
    EXPECT_EQ(storeArchive([&](CArchive& ar) { loaded.serialize(ar); }), stored);
    loaded.setBasePointLink(link({}, 0, 0));
    EXPECT_EQ(loaded.baseSubassemblyKey(key), 0);

    // Up to version 4 an integer follows the kind name and is skipped.
    Bytes older(stored.begin(), stored.begin() + 16);
    older[0] = 4;
    older = older + hex("2A 00 00 00") + Bytes(stored.begin() + 16, stored.end());
    VdDbSubassembly fromOlder;
    loadArchive(older, [&](CArchive& ar) { EXPECT_EQ(fromOlder.serialize(ar), 1); });
    EXPECT_EQ(storeArchive([&](CArchive& ar) { fromOlder.serialize(ar); }), stored);

    // Mended: the name ends at its first NUL character, as names compare, so a subassembly that
    // had a name and a new one read the same record alike ("Обочина" becomes "О", NUL, "очина").
    const Bytes nameStart = hex("1E 04 31 04");
    const auto at = std::search(stored.begin(), stored.end(), nameStart.begin(), nameStart.end());
    ASSERT_NE(at, stored.end());
    Bytes withNul = stored;
    withNul[static_cast<size_t>(at - stored.begin()) + 2] = 0x00;
    withNul[static_cast<size_t>(at - stored.begin()) + 3] = 0x00;
    loaded.setName(L"О"); // the same name as C text: the embedded NUL must not hide the rest
    VdDbSubassembly fresh;
    for (VdDbSubassembly* target : {&loaded, &fresh})
    {
        loadArchive(withNul, [&](CArchive& ar) { EXPECT_EQ(target->serialize(ar), 1); });
        EXPECT_STREQ(target->name(), L"О");
    }
    EXPECT_EQ(storeArchive([&](CArchive& ar) { loaded.serialize(ar); }),
              storeArchive([&](CArchive& ar) { fresh.serialize(ar); }));
}

TEST_F(VdDbSubassemblyFilingTest, ARefusedArchiveRecordChangesNothing)
{
    Bytes stored;
    {
        AcDbObjectPointer<VdDbSubassembly> open(full, AcDb::kForRead);
        stored = storeArchive([&](CArchive& ar) { open->serialize(ar); });
    }
    VdDbSubassembly target;
    target.setSubassemblyBaseClassName(L"GripLane");
    target.setName(L"Прежняя");
    target.setInputParamValue(doubleValue(L"g", 0.04));
    const Bytes before = storeArchive([&](CArchive& ar) { target.serialize(ar); });

    // A newer record answers 0 after its version.
    Bytes newer = stored;
    newer[0] = 6;
    loadArchive(newer, [&](CArchive& ar) {
        EXPECT_EQ(target.serialize(ar), 0);
        EXPECT_EQ(ar.BytesRemaining(), static_cast<ULONGLONG>(newer.size() - 4));
    });
    EXPECT_EQ(storeArchive([&](CArchive& ar) { target.serialize(ar); }), before);

    // A newer nested record: the applied subassembly's record ends the stream.
    Bytes nested;
    {
        AcDbObjectPointer<VdDbSubassembly> open(full, AcDb::kForRead);
        nested = storeArchive([&](CArchive& ar) { open->appliedSubassembly()->serialize(ar); });
    }
    ASSERT_LT(nested.size(), stored.size());
    const size_t at = stored.size() - nested.size();
    ASSERT_EQ(Bytes(stored.begin() + static_cast<long>(at), stored.end()), nested);
    Bytes nestedNewer = stored;
    nestedNewer[at] = 6;
    loadArchive(nestedNewer, [&](CArchive& ar) { EXPECT_EQ(target.serialize(ar), 0); });
    EXPECT_EQ(storeArchive([&](CArchive& ar) { target.serialize(ar); }), before);

    // Every cut ends in the archive's end of file and changes nothing.
    for (size_t length = 4; length < stored.size(); length += 7)
    {
        const Bytes cut(stored.begin(), stored.begin() + static_cast<long>(length));
        EXPECT_EQ(loadCause(cut, [&](CArchive& ar) { target.serialize(ar); }), CArchiveException::endOfFile)
            << length;
        EXPECT_EQ(storeArchive([&](CArchive& ar) { target.serialize(ar); }), before) << length;
    }
}
} // namespace
} // namespace vdDbSubassemblyTest
