// The alignment entity: registration, defaults, copies, filing through the DWG filer and a saved
// drawing (labels and superelevation included), the older versions of its record written by
// hand, damaged and newer records, the stationing against hand values (increasing and
// decreasing order, equations, a borrowed station alignment), the links to profiles, views and
// the sections container, and the projection source sets.

#include "VdDbAlignment.h"
#include "VdDbStyleEntity.h"
#include "VdDbTreeNode.h"
#include "VdRsAlignmentLabel.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdRsProjectionSourceSet.h"

#include "AbortRecorder.h"
#include "TempFolder.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxMembers.h"
#include "win/WinHost.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdDbAlignmentTest
{
namespace
{
// A styled entity standing in for the objects of other modules: profiles and views (by their
// names) and the sections container (its sample lines and groups, kinds 3 and 7).
class AlignmentTestLinked : public VdDbStyleEntity
{
public:
    // Gives the class its run-time descriptor, which SetUpTestSuite registers and
    // TearDownTestSuite removes; the alignment under test can then open these objects as styled
    // entities.
    ACRX_DECLARE_MEMBERS(AlignmentTestLinked);

    // Answers from the two public arrays. The result says whether anything was found, 1 or 0, and
    // is not a count: two sample lines still give 1.
    int getChildObjects(long kind, AcDbObjectIdArray& ids) const override
    {
        assertReadEnabled();
        // Emptied first, so a kind other than 3 and 7 gives an empty array even when the caller
        // passes one with ids in it.
        ids.setLogicalLength(0);
        if (kind == 3)
            ids = lines;
        else if (kind == 7)
            ids = groups;
        return ids.isEmpty() ? 0 : 1;
    }

    // Filled directly by a test before the object is appended to the drawing; they are not filed,
    // so they do not survive a save.
    AcDbObjectIdArray lines;
    AcDbObjectIdArray groups;
};
} // namespace
} // namespace vdDbAlignmentTest

using vdDbAlignmentTest::AlignmentTestLinked;
// Stands at global scope with the unqualified name brought in by the using declaration above,
// because the macro builds the registered class name from this very token.
ACRX_DXF_DEFINE_MEMBERS(AlignmentTestLinked, VdDbStyleEntity, 29, 6, 0, ALIGNMENTTESTLINKED, VdAlgObjectsTest)

namespace vdDbAlignmentTest
{
namespace
{
// The value the alignment gives for a length or offset that has no answer, such as a point beyond
// the end of the station alignment. It is passed on as it stands, so the tests compare it exactly.
constexpr double kUndefined = -1e20;
// Turns distances along the 45-degree station alignment into coordinate differences: a step of (1,
// 1) is √2 long.
const double kRoot2 = std::sqrt(2.0);

class VdDbAlignmentTest : public ::testing::Test
{
protected:
    // The order matters: the module brings in VdDbStyleEntity, the parent of the test class, then
    // the test class is registered, and the hierarchy is built last so that it links the child to
    // its parent. Casts of AlignmentTestLinked to its base rely on that link.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        AlignmentTestLinked::rxInit();
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        // Taken out before the modules are unloaded, since the class descends from one that the
        // module supplies; the reverse order would leave a registered class whose parent is gone.
        deleteAcRxClass(AlignmentTestLinked::desc());
        vdhost::unloadAllModules();
    }
};

// Puts an entity made with new into model space and closes it, so that a test can open it again by
// the returned id in whatever mode it needs. The id belongs to db, which has to outlive its use.
AcDbObjectId appendToModelSpace(AcDbDatabase& db, AcDbEntity* entity)
{
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Model_Space", space, AcDb::kForWrite);
    // Closed before the status is looked at, so the table does not stay open whether or not model
    // space was found.
    table->close();
    if (es != Acad::eOk)
        return id;
    // After a successful append the database owns the entity, and it may only be closed. If the
    // append is refused the entity still belongs to this function, which deletes it.
    if (space->appendAcDbEntity(id, entity) == Acad::eOk)
        entity->close();
    else
        delete entity;
    space->close();
    return id;
}

AcDbObjectId addLinked(AcDbDatabase& db, const wchar_t* name)
{
    auto* linked = new AlignmentTestLinked;
    // The name is set while the object is still outside the database, where a setter needs no open
    // for write. Once appended and closed, the object would have to be opened again first.
    linked->setName(name);
    return appendToModelSpace(db, linked);
}

// Files the whole object into memory. Comparing two such results covers every filed field at once,
// including those the tests have no getter for.
std::vector<std::uint8_t> bytesOf(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer;
    // EXPECT rather than ASSERT, because a googletest ASSERT returns from the function without a
    // value and so does not compile in one that returns something.
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The styled-curve part of a default alignment followed by the given version: the start of a
// hand-built record.
void writeHead(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version)
{
    VdDbAlignment plain;
    // The qualified call files the base part alone. A plain dwgOutFields would go on to write the
    // alignment's present version and fields, and no other version could follow.
    ASSERT_EQ(plain.VdDbStyleCurve::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
}

// The record's bytes after the styled-curve part: the alignment's own version and fields.
std::vector<std::uint8_t> ownBytesOf(const VdDbAlignment& alignment)
{
    // The length of the styled-curve part is measured by filing that part on its own, and as many
    // bytes are then cut from the front of the full record. Tests of refused records compare this
    // remainder, since the base part comes first in a record and may already have been read when
    // the alignment's own part is turned down.
    vdhost::DwgMemoryFiler head;
    EXPECT_EQ(alignment.VdDbStyleCurve::dwgOutFields(&head), Acad::eOk);
    std::vector<std::uint8_t> bytes = bytesOf(alignment);
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.byteSize()));
    return bytes;
}

struct RecordIds
{
    // Real objects of one database. The same few ids serve several unrelated fields of a record,
    // so a check tells fields apart by which id it expects where.
    AcDbObjectId profileA, profileB, view, style, root;
};

// A record of the version (1 to 11, or the present one) written field by field as the
// alignment's filing lays the versions out, every field away from its default. A
// superelevation version other than 1 writes only that version where the container goes.
void writeRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, const RecordIds& ids,
                 Adesk::UInt32 superElevationVersion = 1)
{
    writeHead(filer, version);
    // A row of versions `first` to 11 and of every version from 13.
    const auto since = [version](Adesk::UInt32 first) { return (version >= first && version <= 11) || version >= 13; };
    // Marks what exists in versions 1 to 11 alone. Version 12 satisfies neither this nor the
    // version row above, as it has no fields of its own.
    const bool first11 = version <= 11;

    // From here the order of the writes is the format. The filer holds no field names, so one
    // value too many or too few shifts the meaning of everything after it.
    filer.writeBoolean(true); // compound
    if (since(2))
        filer.writeInt32(5); // start PI number
    filer.writeDouble(1200.5);
    filer.writeUInt8(VdSt::kStationDecreasing);
    filer.writeBoolean(true); // equations used
    if (since(4))
    {
        // The flag goes before its value, and both are present or absent together; the station
        // alignment's pair further down has the same shape.
        filer.writeBoolean(true);
        filer.writeDouble(25.0);
    }
    if (since(8))
        filer.writeString(L"м");
    filer.writeBoolean(true); // station alignment used
    VdRsAlignmentPlan stationPlan;
    // Runs from (-50, -50) to (100, 100), which is 150·√2, about 212.13 long.
    stationPlan.append(new VdRsEntityTangent(-50.0, -50.0, 100.0, 100.0));
    ASSERT_EQ(stationPlan.dwgOutFields(&filer), Acad::eOk);
    VdStStationEquations stationEquations;
    // The length is 212, not the plan's 212.13. The difference shows whether a reader keeps this
    // filed copy or recalculates it from the plan.
    stationEquations.set(40.0, VdSt::kStationIncreasing, 212.0, 0);
    ASSERT_EQ(stationEquations.dwgOutFields(&filer), Acad::eOk);
    if (since(4))
    {
        filer.writeBoolean(true);
        filer.writeDouble(30.0);
    }
    VdRsAlignmentPlan plan;
    plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0));
    // A step of (60, 80) is 100 long, so both tangents together make the round plan length of 200
    // that the equations below carry.
    plan.append(new VdRsEntityTangent(100.0, 0.0, 160.0, 80.0));
    ASSERT_EQ(plan.dwgOutFields(&filer), Acad::eOk);
    // The base of the equations as the alignment refreshes it: start, order, plan length, use.
    VdStStationEquations equations;
    // These have to be the very values the alignment would derive from the fields above. With
    // others, filing the alignment again would give different bytes and the comparison with this
    // hand-built record would fail.
    equations.set(1200.5, VdSt::kStationDecreasing, 200.0, 1);
    ASSERT_EQ(equations.dwgOutFields(&filer), Acad::eOk);
    VdDbAlignmentLabelSet labels;
    // One generator and one label are enough to show that both lists inside the label set are read
    // and given the new owner.
    labels.append(VdRsAlignmentGenerator::GeneratorType(1), ids.style)->setStep(25.0);
    labels.labelAppend(new VdRsAlignmentLabel(VdAg::kStyleLabelBreak, ids.style, 2, 0.5));
    ASSERT_EQ(labels.dwgOutFields(&filer), Acad::eOk);
    // A count, then that many ids. The count of views follows directly, so a wrong profile count
    // would make the reader take later fields for ids.
    filer.writeInt32(2);
    filer.writeHardPointerId(ids.profileA);
    filer.writeHardPointerId(ids.profileB);
    filer.writeInt32(1);
    filer.writeHardPointerId(ids.view);
    if (first11)
    {
        // The superseded third list.
        filer.writeInt32(2);
        // Filled with two ids although nothing shows them after reading: an empty list would not
        // reveal a reader that takes the count but leaves the ids in the stream.
        filer.writeHardPointerId(ids.style);
        filer.writeHardPointerId(ids.root);
    }
    // False, because a new alignment shows its tooltip and true would look the same as a field
    // that was not read.
    filer.writeBoolean(false); // tooltip
    if (since(3))
    {
        // Three flags with two ids between them: profile 1, profile 2, and the difference of the
        // two, which needs no id of its own.
        filer.writeBoolean(true);
        filer.writeSoftPointerId(ids.profileA);
        filer.writeBoolean(true);
        filer.writeSoftPointerId(ids.profileB);
        filer.writeBoolean(true);
    }
    if (since(5))
    {
        filer.writeBoolean(true); // design checks
        filer.writeHardPointerId(ids.style);
        filer.writeSoftPointerId(ids.profileB);
        // The view's id stands in for the survey object; the field is a plain link, so any object
        // of the drawing will do.
        filer.writeHardPointerId(ids.view); // survey object
        // One description per PI of the plan below (its start, its angle point, its end):
        // reading keeps them as they stand.
        filer.writeInt32(3);
        filer.writeString(L"ВУ-0");
        filer.writeString(L"ВУ-1");
        filer.writeString(L"ВУ-2");
    }
    if (since(6))
        filer.writeSoftPointerId(ids.profileA); // geology
    // The place of this id up to version 11. Version 13 holds none, and from version 14 it stands
    // at the very end of the record, so exactly one of the two writes happens for versions 7 to 11
    // and for 14.
    if (first11 && version >= 7)
        filer.writeSoftOwnershipId(ids.root); // corridor surface descriptions
    if (since(9))
        filer.writeSoftOwnershipId(ids.profileB); // current profile
    if (since(10) && superElevationVersion != 1)
        filer.writeUInt32(superElevationVersion);
    else if (since(10))
    {
        VdRsSuperElevation container;
        // The container owns the curve after the append, which is why nothing here deletes it. One
        // curve with one station is the smallest container that shows both levels being read.
        auto* curve = new VdRsSuperElevationCurve;
        curve->setAlignCurveNumber(3);
        VdRsSuperElevationCriticalStation state;
        state.setStation(15.0);
        curve->append(state);
        container.append(curve);
        ASSERT_EQ(container.dwgOutFields(&filer), Acad::eOk);
    }
    if (since(11))
    {
        filer.writeSoftOwnershipId(ids.root); // volume materials
        // One coordinate for each PI of the plan, matching the three descriptions written earlier:
        // start, angle point and end.
        filer.writeInt32(3);
        filer.writePoint2d(AcGePoint2d(0.0, 0.0));
        filer.writePoint2d(AcGePoint2d(100.0, 0.0));
        filer.writePoint2d(AcGePoint2d(160.0, 80.0));
        filer.writeString(L"Начало");
        filer.writeString(L"Конец");
        filer.writeString(L"ВУ-<N>");
        filer.writeBoolean(false);
    }
    if (version >= 13)
    {
        // Left empty on purpose: an alignment read from version 11 has nothing for these fields,
        // and what it files afterwards must equal this record byte for byte.
        filer.writeHardPointerId(AcDbObjectId::kNull); // sections
        filer.writeInt32(0);                           // projection source sets
        filer.writeSoftPointerId(AcDbObjectId::kNull); // corridor data
    }
    if (version >= 14)
        filer.writeSoftOwnershipId(ids.root); // corridor surface descriptions
}

// Own plan: 100 along +X from the origin.
void setStraightPlan(VdDbAlignment& alignment)
{
    // Length along the plan equals x here, and the offset to the right equals -y, so the expected
    // values in the tests can be read straight off the coordinates.
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
}

// The station alignment runs along y = x from (-50, -50) to (100, 100), 150·√2 long.
void setDiagonalStationAlignment(VdDbAlignment& alignment)
{
    // Crosses the own plan at 45 degrees in the origin, so the two measure the same point
    // differently. With 100 of own plan lying along +X, own lengths and station lengths cannot be
    // mixed up unnoticed.
    ASSERT_EQ(alignment.stationAlignmentPlan().append(new VdRsEntityTangent(-50.0, -50.0, 100.0, 100.0)), 1);
    alignment.setUseStationAlignment(1);
}

// Everything that has a setter set away from its default, two tangents and a station
// alignment, two projection source sets; ids of objects in db.
struct Populated
{
    AcDbObjectId profileA, profileB, view, sections, style;
};

// The linked objects must really exist in db: the tooltip profile getters, for one, give null for
// an id that does not open, and expectPopulated would then fail. The alignment itself need not be
// in the database.
Populated populate(AcDbDatabase& db, VdDbAlignment& alignment)
{
    Populated ids;
    ids.profileA = addLinked(db, L"Профиль 1");
    ids.profileB = addLinked(db, L"Профиль 2");
    ids.view = addLinked(db, L"Вид 1");
    ids.sections = addLinked(db, L"Сечения");
    ids.style = addLinked(db, L"Стиль проверок");

    alignment.setName(L"Трасса 1");
    // Flags are set against their defaults throughout: those that start at 0 go to 1, and the
    // tooltip, which starts at 1, goes to 0 further down.
    alignment.setIsCompound(1);
    alignment.setStartNumberPI(5);
    // A fractional start that a binary double holds exactly, so it can be compared without a
    // tolerance after reading.
    alignment.setStartInternalStation(1200.5);
    alignment.setStationOrder(VdSt::kStationDecreasing);
    alignment.setUseEquations(1);
    alignment.setUseStationIndex(1);
    alignment.setStationIndex(25.0);
    alignment.setStationAlignmentUseStationIndex(1);
    alignment.setStationAlignmentStationIndex(30.0);
    alignment.setNegativeSymbol(L"м");
    // The tangents join at (100, 0): 100 along +X, then (60, 80), again 100 long. That makes a
    // plan of 200 with three PIs.
    alignment.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0));
    alignment.plan().append(new VdRsEntityTangent(100.0, 0.0, 160.0, 80.0));
    {
        // One description and one point per PI of the plan appended above, in the plan's order:
        // start, angle point, end.
        AcArray<CString> descriptions;
        AcGePoint2dArray coordinates;
        for (const wchar_t* text : {L"Начало", L"%def%", L"Конец"})
            descriptions.append(text);
        for (const AcGePoint2d& point : {AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 0.0), AcGePoint2d(160.0, 80.0)})
            coordinates.append(point);
        alignment.setDescriptionPI(descriptions);
        alignment.setCoordiantesPI(coordinates);
    }
    setDiagonalStationAlignment(alignment);
    // Set after the station plan and with 212 in place of its 212.13, so that a length
    // recalculated from the plan would be noticed.
    alignment.stationAlignmentEquations().set(40.0, VdSt::kStationIncreasing, 212.0, 0);
    alignment.profileAppend(ids.profileA);
    alignment.profileAppend(ids.profileB);
    alignment.viewAppend(ids.view);
    alignment.setSectionsId(ids.sections);
    alignment.setShowTooltip(0);
    alignment.setShowTooltipProfile1(1);
    // Profile 1 and profile 2 get different ids, so a reader or a copy that swaps the two is
    // caught.
    alignment.setTooltipProfile1(ids.profileA);
    alignment.setShowTooltipProfile2(1);
    alignment.setTooltipProfile2(ids.profileB);
    alignment.setShowTooltipProfileDifference(1);
    alignment.setCheckError(1);
    alignment.setErrorStyleId(ids.style);
    alignment.setErrorProfileId(ids.profileB);
    alignment.setSurveyObjectId(ids.view);
    alignment.setGeologyExtendedDataId(ids.profileA);
    alignment.setCurrentProfile(ids.profileB);
    alignment.setVolumeComputeMaterialsId(ids.sections);
    alignment.setCorridorDataId(ids.style);
    // The second set is appended to show order and ownership beyond the first element; its own
    // name and description are checked at index 1.
    alignment.projectionSourceSetAppend(L"Скважины", L"Геология");
    alignment.projectionSourceSetAppend(L"Коммуникации", L"Сети");

    // Labels: major stations every 50 with minor ones every 10, start and end; a curve label,
    // a fixed station-offset label and a numbered tangent label; a profile alias.
    VdDbAlignmentLabelSet& labels = alignment.labelSet();
    // The set makes the generator, owns it and hands back a pointer for further setting.
    VdRsAlignmentGenerator* major = labels.append(VdRsAlignmentGenerator::GeneratorType(1), ids.style);
    major->setStep(50.0);
    // A minor generator is made free-standing and then handed to its major one, which owns it from
    // there on. It has no place of its own in the set, so labels.count() stays at 2.
    auto* minor = new VdRsAlignmentGenerator;
    minor->setGeneratorType(VdRsAlignmentGenerator::GeneratorType(2));
    minor->setStep(10.0);
    major->minorAppend(minor);
    // Becomes generator 1 of the set. It is hidden, which differs from a newly appended one, so
    // the flag is seen to be filed.
    labels.append(VdRsAlignmentGenerator::GeneratorType(0), ids.style)->setVisibility(0);
    // The three labels are found later as indices 0, 1 and 2 in this order. Each has a type of its
    // own, and each is expected to read back with number 1.
    labels.labelAppend(new VdRsAlignmentLabel(VdAg::kStyleLabelCurve, ids.style, 2, 0.25));
    // Placed by a point instead of by plan element and parameter; the final 1 is read back as
    // isFixedXY.
    labels.labelAppend(new VdRsAlignmentLabel(ids.style, AcGePoint2d(12.5, -3.0), 1));
    auto* numbered = new VdRsAlignmentLabel(VdAg::kStyleLabelTangent, ids.style, 1, 0.5);
    labels.labelAppend(numbered);
    // Index 2 is the tangent label just appended. It is reached through the set, which owns it
    // now, and gives the rotation one value away from zero.
    labels.labelAt(2)->setRotation(0.75);
    labels.aliasAppend(L"Проект", ids.profileA);

    // Superelevation: two curves without plan elements (their stations absolute), 10 to 40
    // and 60 to 90.
    const double stations[2][2] = {{10.0, 40.0}, {60.0, 90.0}};
    // The curves do not overlap and go in by rising station, so the whole superelevation spans
    // from the first station of the first, 10, to the last station of the second, 90.
    for (int i = 0; i < 2; ++i)
    {
        auto* curve = new VdRsSuperElevationCurve;
        // Curve numbers 7 and 8 and grades 0.01 and 0.02 differ between the curves, so two curves
        // read in the wrong order are noticed.
        curve->setAlignCurveNumber(7 + i);
        curve->setName(i == 0 ? L"Вираж 1" : L"Вираж 2");
        curve->setTableSuperElevationName(L"Таблица 60 км/ч");
        for (const double station : stations[i])
        {
            VdRsSuperElevationCriticalStation state;
            // The state is reused for no second station: a new one is built in each pass and then
            // copied into the curve, so nothing carries over from the station before.
            state.setStation(station);
            state.setGradeLaneOutsideLeft(0.01 * (i + 1));
            curve->append(state);
        }
        // Appended once it is filled; the container takes the curve over.
        alignment.superElevation().append(curve);
    }
    return ids;
}

// The counterpart of populate, used after the filer, a saved drawing, a clone and an assignment.
// The ids come as a parameter because after a saved drawing is read they belong to another
// database. A failed ASSERT leaves this helper alone, guarding the index accesses after it, and
// the calling test goes on.
void expectPopulated(const VdDbAlignment& read, const Populated& ids)
{
    EXPECT_STREQ(read.name(), L"Трасса 1");
    EXPECT_EQ(read.isCompound(), 1);
    EXPECT_EQ(read.startNumberPI(), 5);
    // Filed doubles come back bit for bit, so they are compared exactly. A tolerance is used where
    // a value is calculated, as for the length of the plan below.
    EXPECT_EQ(read.startInternalStation(), 1200.5);
    EXPECT_EQ(read.stationOrder(), VdSt::kStationDecreasing);
    EXPECT_EQ(read.useEquations(), 1);
    EXPECT_EQ(read.useStationIndex(), 1);
    EXPECT_EQ(read.stationIndex(), 25.0);
    EXPECT_EQ(read.useStationAlignment(), 1);
    EXPECT_EQ(read.stationAlignmentUseStationIndex(), 1);
    EXPECT_EQ(read.stationAlignmentStationIndex(), 30.0);
    EXPECT_STREQ(read.negativeSymbol(), L"м");
    ASSERT_EQ(read.plan().count(), 2);
    EXPECT_NEAR(read.plan().length(), 200.0, 1e-9);
    EXPECT_TRUE(read.plan().endPoint().isEqualTo(AcGePoint2d(160.0, 80.0)));
    ASSERT_EQ(read.stationAlignmentPlan().count(), 1);
    EXPECT_EQ(read.stationAlignmentEquations().startStation(), 40.0);
    // The filed 212 must survive as it is: the station alignment's equations are a stored copy and
    // do not follow its plan, whose length is about 212.13.
    EXPECT_EQ(read.stationAlignmentEquations().length(), 212.0);
    ASSERT_EQ(read.profileCount(), 2);
    EXPECT_EQ(read.profileAt(0), ids.profileA);
    EXPECT_EQ(read.profileAt(1), ids.profileB);
    ASSERT_EQ(read.viewCount(), 1);
    EXPECT_EQ(read.viewAt(0), ids.view);
    EXPECT_EQ(read.sectionsId(), ids.sections);
    EXPECT_EQ(read.showTooltip(), 0);
    EXPECT_EQ(read.showTooltipProfile1(), 1);
    // The getter opens the profile before it answers, so this also shows that the id leads to an
    // object that can be opened.
    EXPECT_EQ(read.tooltipProfile1(), ids.profileA);
    EXPECT_EQ(read.showTooltipProfile2(), 1);
    EXPECT_EQ(read.tooltipProfile2(), ids.profileB);
    EXPECT_EQ(read.showTooltipProfileDifference(), 1);
    EXPECT_EQ(read.checkError(), 1);
    EXPECT_EQ(read.errorStyleId(), ids.style);
    EXPECT_EQ(read.errorProfileId(), ids.profileB);
    EXPECT_EQ(read.surveyObejctId(), ids.view);
    EXPECT_EQ(read.geologyExtendedDataId(), ids.profileA);
    EXPECT_EQ(read.currentProfile(), ids.profileB);
    EXPECT_EQ(read.volumeComputeMaterialsId(), ids.sections);
    EXPECT_EQ(read.idCorridorData(), ids.style);
    ASSERT_EQ(read.projectionSourceSetCount(), 2);
    EXPECT_STREQ(read.projectionSourceSetAt(0)->name(), L"Скважины");
    EXPECT_STREQ(read.projectionSourceSetAt(1)->description(), L"Сети");
    // An embedded record passes its write checks on to the alignment that owns it. After a read or
    // a copy it has to name the new alignment; one still naming the source would check the wrong
    // object.
    EXPECT_EQ(read.projectionSourceSetAt(1)->ownerDbObject(), &read);

    // The labels, each record answering to this alignment.
    const VdDbAlignmentLabelSet& labels = read.labelSet();
    EXPECT_EQ(labels.ownerDbObject(), &read);
    ASSERT_EQ(labels.count(), 2);
    EXPECT_EQ(labels.at(0)->generatorType(), 1);
    EXPECT_EQ(labels.at(0)->step(), 50.0);
    EXPECT_EQ(labels.at(0)->styleId(), ids.style);
    EXPECT_EQ(labels.at(0)->ownerDbObject(), &read);
    // Both links are checked, to the alignment and to the set, since a copy could renew one and
    // leave the other pointing at the source.
    EXPECT_EQ(labels.at(0)->ownerLabelSet(), &labels);
    ASSERT_EQ(labels.at(0)->minorCount(), 1);
    EXPECT_EQ(labels.at(0)->minorAt(0)->step(), 10.0);
    // The owner has to be passed down one level further as well, from the major generator to its
    // minor ones.
    EXPECT_EQ(labels.at(0)->minorAt(0)->ownerDbObject(), &read);
    EXPECT_EQ(labels.at(1)->generatorType(), 0);
    EXPECT_EQ(labels.at(1)->visibility(), 0);
    ASSERT_EQ(labels.labelCount(), 3);
    // Types in the order populate appended them, so this loop checks the order of the list
    // together with its contents.
    const VdAg::StyleType types[] = {VdAg::kStyleLabelCurve, VdAg::kStyleLabelSO, VdAg::kStyleLabelTangent};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels.labelAt(i)->type(), types[i]);
        EXPECT_EQ(labels.labelAt(i)->number(), 1);
        EXPECT_EQ(labels.labelAt(i)->styleId(), ids.style);
        EXPECT_EQ(labels.labelAt(i)->ownerDbObject(), &read);
        EXPECT_EQ(labels.labelAt(i)->ownerLabelSet(), &labels);
    }
    EXPECT_EQ(labels.labelAt(0)->entityNumber(), 2);
    EXPECT_EQ(labels.labelAt(0)->entityParam(), 0.25);
    EXPECT_TRUE(labels.labelAt(1)->position().isEqualTo(AcGePoint2d(12.5, -3.0)));
    EXPECT_EQ(labels.labelAt(1)->isFixedXY(), 1);
    EXPECT_EQ(labels.labelAt(2)->rotation(), 0.75);
    ASSERT_EQ(labels.aliasCount(), 1);
    EXPECT_STREQ(labels.aliasNameAt(0), L"Проект");
    EXPECT_EQ(labels.aliasProfileAt(0), ids.profileA);

    // The superelevation, its curves on this alignment.
    const VdRsSuperElevation& superElevation = read.superElevation();
    EXPECT_EQ(superElevation.ownerDbObject(), &read);
    EXPECT_EQ(superElevation.alignment(), &read);
    // The address is compared, not the contents: the superelevation must look at the plan inside
    // this alignment, not at one equal to it.
    EXPECT_EQ(superElevation.alignmentPlan(), &read.plan());
    ASSERT_EQ(superElevation.count(), 2);
    // The start and end are not stored values set by populate but the outermost stations of the
    // two curves, 10 and 90.
    EXPECT_EQ(superElevation.stationStart(), 10.0);
    EXPECT_EQ(superElevation.stationEnd(), 90.0);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const VdRsSuperElevationCurve* curve = superElevation.atIndex(i);
        EXPECT_EQ(curve->alignCurveNumber(), 7 + i);
        EXPECT_STREQ(curve->name(), i == 0 ? L"Вираж 1" : L"Вираж 2");
        EXPECT_STREQ(curve->tableSuperElevationName(), L"Таблица 60 км/ч");
        ASSERT_EQ(curve->count(), 2);
        // Index 1 is the second station of the curve. The expected grade is the same expression
        // that set it, 0.01 and then 0.02, so exact comparison holds.
        EXPECT_EQ(curve->at(1).gradeLaneOutsideLeft(), 0.01 * (i + 1));
        EXPECT_EQ(curve->ownerDbObject(), &read);
        EXPECT_EQ(curve->container(), &superElevation);
        EXPECT_EQ(curve->alignment(), &read);
    }
}

TEST_F(VdDbAlignmentTest, IsRegisteredAsAStyledCurveMadeByName)
{
    // Looked up by name, the way a drawing finds the class of a stored object. The cast turns the
    // dictionary's general object into a class and gives null if the entry is missing.
    auto* cls = AcRxClass::cast(acrxClassDictionary->at(L"VdDbAlignment"));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, VdDbAlignment::desc());
    EXPECT_STREQ(cls->myParent()->name(), L"VdDbStyleCurve");
    EXPECT_STREQ(cls->dxfName(), L"VDDBALIGNMENT");
    EXPECT_STREQ(cls->appName(), L"VdAlgObjects|Трасса");
    // The caller owns what create returns, hence the unique_ptr: the object is outside any
    // database, and nothing else would delete it.
    std::unique_ptr<AcRxObject> made(cls->create());
    ASSERT_NE(VdDbAlignment::cast(made.get()), nullptr);
    EXPECT_EQ(made->isA(), VdDbAlignment::desc());
}

TEST_F(VdDbAlignmentTest, ANewAlignmentHoldsTheDefaults)
{
    VdDbAlignment alignment;
    EXPECT_EQ(alignment.isCompound(), 0);
    EXPECT_EQ(alignment.startNumberPI(), 1);
    EXPECT_EQ(alignment.startInternalStation(), 0.0);
    EXPECT_EQ(alignment.stationOrder(), VdSt::kStationIncreasing);
    // Each of these flags is 0 or 1, so a sum of zero means that all four are off. The same
    // shortcut is used for counts and flags below.
    EXPECT_EQ(alignment.useEquations() + alignment.useStationIndex() + alignment.useStationAlignment() +
                  alignment.stationAlignmentUseStationIndex(),
              0);
    EXPECT_EQ(alignment.stationIndex(), 20.0);
    EXPECT_EQ(alignment.stationAlignmentStationIndex(), 20.0);
    EXPECT_EQ(alignment.plan().count(), 0);
    // Ownership is in place as soon as the alignment is constructed, before anything is appended,
    // filed or added to a drawing.
    EXPECT_EQ(alignment.plan().ownerDbObject(), &alignment);
    EXPECT_EQ(alignment.stationAlignmentPlan().ownerDbObject(), &alignment);
    EXPECT_EQ(alignment.labelSet().ownerDbObject(), &alignment);
    EXPECT_EQ(alignment.labelSet().count() + alignment.labelSet().labelCount(), 0);
    EXPECT_EQ(alignment.superElevation().ownerDbObject(), &alignment);
    EXPECT_EQ(alignment.superElevation().alignment(), &alignment);
    EXPECT_EQ(alignment.superElevation().count(), 0);
    // The one flag here that starts switched on, which is why it is not part of the sum that
    // follows.
    EXPECT_EQ(alignment.showTooltip(), 1);
    EXPECT_EQ(alignment.showTooltipProfile1() + alignment.showTooltipProfile2() +
                  alignment.showTooltipProfileDifference() + alignment.checkError(),
              0);
    EXPECT_STREQ(alignment.negativeSymbol(), L"-");
    EXPECT_EQ(alignment.profileCount() + alignment.viewCount() + alignment.projectionSourceSetCount(), 0);
    EXPECT_TRUE(alignment.sectionsId().isNull());
    EXPECT_TRUE(alignment.idCorridorSurfaceDescTree().isNull());
    EXPECT_TRUE(alignment.idCorridorData().isNull());
    EXPECT_FALSE(alignment.isSurveyAlignment());
    EXPECT_TRUE(alignment.errorGsMarkerArray().isEmpty());
}

TEST_F(VdDbAlignmentTest, ADefaultAlignmentFilesAndReadsBackTheSame)
{
    const VdDbAlignment written;
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    // Writing and reading share one position in the filer. Without going back to the start the
    // read would begin at the end of the data.
    filer.rewind();

    // Read over an alignment whose members all differ: the record brings the defaults back.
    AcDbDatabase db;
    VdDbAlignment read;
    populate(db, read);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(read.startNumberPI(), 1);
    EXPECT_EQ(read.stationIndex(), 20.0);
    EXPECT_EQ(read.stationAlignmentStationIndex(), 20.0);
    EXPECT_STREQ(read.negativeSymbol(), L"-");
    EXPECT_EQ(read.showTooltip(), 1);
    EXPECT_EQ(read.plan().count(), 0);
    EXPECT_EQ(read.profileCount(), 0);
    // Lists have to be replaced by the empty ones of the record, not appended to. One sum covers
    // generators, labels and aliases.
    EXPECT_EQ(read.labelSet().count() + read.labelSet().labelCount() + read.labelSet().aliasCount(), 0);
    EXPECT_EQ(read.superElevation().count(), 0);
    EXPECT_EQ(read.projectionSourceSetCount(), 0);
    EXPECT_EQ(bytesOf(read), bytesOf(written));
}

TEST_F(VdDbAlignmentTest, APopulatedAlignmentSurvivesTheFiler)
{
    AcDbDatabase db;
    VdDbAlignment written;
    const Populated ids = populate(db, written);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbAlignment read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // The reader took exactly what the writer put down. A field left unread at the end would not
    // show in any of the member checks.
    EXPECT_TRUE(filer.atEnd());
    expectPopulated(read, ids);
    // The elements inside the plan are checked too, since each has an owner link apart from that
    // of the plan.
    EXPECT_EQ(read.plan().at(0)->ownerDbObject(), &read);
    EXPECT_EQ(read.stationAlignmentPlan().at(0)->ownerDbObject(), &read);
    EXPECT_EQ(bytesOf(read), bytesOf(written));
}

TEST_F(VdDbAlignmentTest, ADrawingSavedAndReadAgainKeepsTheAlignmentAndItsCorridorSurfaceRoot)
{
    AcDbDatabase db;
    // On the heap, because the database takes it over at the append. It is filled before that,
    // while the setters need no open for write.
    auto* alignment = new VdDbAlignment;
    const Populated ids = populate(db, *alignment);
    const AcDbObjectId alignmentId = appendToModelSpace(db, alignment);
    ASSERT_FALSE(alignmentId.isNull());
    AcDbObjectId rootId;
    {
        // Opened again as a resident of the database, since the new root node gets the alignment's
        // object id as its owner. The inner scope closes the alignment before the drawing is
        // saved.
        AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->createCorridorSurfaceDescTreeRoot(&db);
        rootId = open->idCorridorSurfaceDescTree();
    }
    ASSERT_FALSE(rootId.isNull());

    // A folder of its own for the test, so the saved file does not meet files of other runs.
    TempFolder folder("vd-alignment");
    const std::filesystem::path file = folder / "alignment.vdw";
    ASSERT_EQ(db.saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    // Built without default contents, as readDwgFile requires: the tables and records come from
    // the file.
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);

    // Object ids are valid in one database only, while handles are kept in the file. Every id to
    // be compared is therefore looked up in the second database by the handle of the first.
    const auto inAgain = [&again](const AcDbObjectId& id) {
        AcDbObjectId found;
        EXPECT_EQ(again.getAcDbObjectId(found, false, id.handle()), Acad::eOk);
        return found;
    };
    AcDbObjectPointer<VdDbAlignment> read(inAgain(alignmentId), AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    // The same five objects as they are known in the read drawing, so that expectPopulated can be
    // used unchanged.
    Populated readIds{inAgain(ids.profileA), inAgain(ids.profileB), inAgain(ids.view), inAgain(ids.sections),
                      inAgain(ids.style)};
    expectPopulated(*read.object(), readIds);
    // The root of the corridor surface descriptions was lost on every save before.
    EXPECT_EQ(read->idCorridorSurfaceDescTree(), inAgain(rootId));
    AcDbObjectPointer<VdDbTreeNode> root(read->idCorridorSurfaceDescTree(), AcDb::kForRead);
    ASSERT_EQ(root.openStatus(), Acad::eOk);
    // The node must belong to the alignment after reading as well; the id alone could be right
    // while the ownership is not.
    EXPECT_EQ(root->ownerId(), read->objectId());
}

TEST_F(VdDbAlignmentTest, ANewerVersionIsRefusedUntouched)
{
    AcDbDatabase db;
    // 15 is the first version above the present 14; 1000 stands for one far beyond it.
    for (const Adesk::UInt32 version : {15u, 1000u})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler filer;
        writeHead(filer, version);
        // Two plausible fields after the version. If reading went on in spite of it, the alignment
        // would end up with start PI number 77 instead of 5.
        filer.writeBoolean(true);
        filer.writeInt32(77);
        filer.rewind();
        VdDbAlignment read;
        populate(db, read);
        const std::vector<std::uint8_t> before = ownBytesOf(read);
        // This status tells the database to keep the record in a proxy object, so data of a newer
        // version is not lost in a drawing opened here.
        EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);
        EXPECT_EQ(ownBytesOf(read), before);
        // The sets are emptied before the fields of a readable version are read. That both are
        // still here shows that the version is judged before this happens.
        EXPECT_EQ(read.projectionSourceSetCount(), 2);
    }
}

TEST_F(VdDbAlignmentTest, OlderVersionsReadWithTheDefaultsOfWhatTheyLack)
{
    AcDbDatabase db;
    // Five separate objects, so that each expected id below points to one source; the last serves
    // as the corridor surface root and as the volume materials.
    const RecordIds ids{addLinked(db, L"Профиль 1"), addLinked(db, L"Профиль 2"), addLinked(db, L"Вид"),
                           addLinked(db, L"Стиль"), addLinked(db, L"Корень")};
    // The first version, one from the middle and the last before the gap at 12. Together they put
    // each later field on both sides of its presence.
    for (const Adesk::UInt32 version : {1u, 5u, 11u})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler filer;
        writeRecord(filer, version, ids);
        filer.rewind();
        VdDbAlignment read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        // The superseded third id list was consumed with the rest.
        EXPECT_TRUE(filer.atEnd());
        // A plain comparison is enough here, since the versions tried end at 11 and the gap at 12
        // does not come into it.
        const auto has = [version](Adesk::UInt32 first) { return version >= first; };

        EXPECT_EQ(read.isCompound(), 1);
        // The pattern for the checks that follow: the written value if the version has the field,
        // otherwise the default of a new alignment.
        EXPECT_EQ(read.startNumberPI(), has(2) ? 5 : 1);
        EXPECT_EQ(read.startInternalStation(), 1200.5);
        EXPECT_EQ(read.stationOrder(), VdSt::kStationDecreasing);
        EXPECT_EQ(read.useEquations(), 1);
        EXPECT_EQ(read.useStationIndex(), has(4) ? 1 : 0);
        EXPECT_EQ(read.stationIndex(), has(4) ? 25.0 : 20.0);
        EXPECT_STREQ(read.negativeSymbol(), has(8) ? L"м" : L"-");
        EXPECT_EQ(read.useStationAlignment(), 1);
        EXPECT_EQ(read.stationAlignmentPlan().count(), 1);
        EXPECT_EQ(read.stationAlignmentEquations().startStation(), 40.0);
        EXPECT_EQ(read.stationAlignmentUseStationIndex(), has(4) ? 1 : 0);
        // The default of 20 must stay in place for version 1, which has neither the flag nor the
        // value.
        EXPECT_EQ(read.stationAlignmentStationIndex(), has(4) ? 30.0 : 20.0);
        ASSERT_EQ(read.plan().count(), 2);
        EXPECT_EQ(read.plan().at(1)->ownerDbObject(), &read);
        ASSERT_EQ(read.labelSet().count(), 1);
        EXPECT_EQ(read.labelSet().at(0)->step(), 25.0);
        EXPECT_EQ(read.labelSet().at(0)->ownerDbObject(), &read);
        ASSERT_EQ(read.labelSet().labelCount(), 1);
        EXPECT_EQ(read.labelSet().labelAt(0)->ownerDbObject(), &read);
        ASSERT_EQ(read.profileCount(), 2);
        EXPECT_EQ(read.profileAt(1), ids.profileB);
        ASSERT_EQ(read.viewCount(), 1);
        EXPECT_EQ(read.viewAt(0), ids.view);
        EXPECT_EQ(read.showTooltip(), 0);
        // Three flags that are 1 each when version 3 or later filled them, so the sum is 3 or 0.
        EXPECT_EQ(read.showTooltipProfile1() + read.showTooltipProfile2() + read.showTooltipProfileDifference(),
                  has(3) ? 3 : 0);
        EXPECT_EQ(read.tooltipProfile1(), has(3) ? ids.profileA : AcDbObjectId::kNull);
        EXPECT_EQ(read.tooltipProfile2(), has(3) ? ids.profileB : AcDbObjectId::kNull);
        EXPECT_EQ(read.checkError(), has(5) ? 1 : 0);
        EXPECT_EQ(read.errorStyleId(), has(5) ? ids.style : AcDbObjectId::kNull);
        EXPECT_EQ(read.errorProfileId(), has(5) ? ids.profileB : AcDbObjectId::kNull);
        EXPECT_EQ(read.surveyObejctId(), has(5) ? ids.view : AcDbObjectId::kNull);
        EXPECT_EQ(read.geologyExtendedDataId(), has(6) ? ids.profileA : AcDbObjectId::kNull);
        // For versions 7 to 11 the id is read from its old place in the middle of the record, yet
        // ends up in the same member.
        EXPECT_EQ(read.idCorridorSurfaceDescTree(), has(7) ? ids.root : AcDbObjectId::kNull);
        EXPECT_EQ(read.currentProfile(), has(9) ? ids.profileB : AcDbObjectId::kNull);
        EXPECT_EQ(read.superElevation().count(), has(10) ? 1 : 0);
        if (has(10))
        {
            EXPECT_EQ(read.superElevation().atIndex(0)->alignCurveNumber(), 3);
            EXPECT_EQ(read.superElevation().atIndex(0)->ownerDbObject(), &read);
            EXPECT_EQ(read.superElevation().atIndex(0)->alignment(), &read);
        }
        // The root's id again, now in a different field; version 11 is the first to carry it.
        EXPECT_EQ(read.volumeComputeMaterialsId(), has(11) ? ids.root : AcDbObjectId::kNull);
        // Only versions from 13 hold these.
        EXPECT_TRUE(read.sectionsId().isNull());
        EXPECT_TRUE(read.idCorridorData().isNull());
        EXPECT_EQ(read.projectionSourceSetCount(), 0);

        // Version 11 holds every field but those of 13 on (sections, projection source sets,
        // corridor data, all empty here): written again it is the hand-built present record.
        if (version == 11)
        {
            vdhost::DwgMemoryFiler present;
            writeRecord(present, VdDbAlignment::kCurrentVersionNumber, ids);
            EXPECT_EQ(bytesOf(read), present.bytes());
        }
    }

    // A superelevation container newer than this build stops reading: what follows it would be
    // misread. The alignment keeps what it had.
    {
        vdhost::DwgMemoryFiler newer;
        // All fields up to the superelevation are sound and differ from the target's, so the
        // reader has already passed over many values when it meets version 2 there.
        writeRecord(newer, VdDbAlignment::kCurrentVersionNumber, ids, 2);
        newer.rewind();
        VdDbAlignment read;
        // 9 is neither the default 1 nor the record's 5. It shows that the values read before the
        // stop were not left behind in the alignment.
        read.setStartNumberPI(9);
        const std::vector<std::uint8_t> before = ownBytesOf(read);
        EXPECT_EQ(read.dwgInFields(&newer), Acad::eMakeMeProxy);
        EXPECT_EQ(ownBytesOf(read), before);
    }

    // The present record read field by field as it was written.
    vdhost::DwgMemoryFiler present;
    writeRecord(present, VdDbAlignment::kCurrentVersionNumber, ids);
    present.rewind();
    VdDbAlignment read;
    ASSERT_EQ(read.dwgInFields(&present), Acad::eOk);
    EXPECT_TRUE(present.atEnd());
    EXPECT_STREQ(read.negativeSymbol(), L"м");
    EXPECT_EQ(read.idCorridorSurfaceDescTree(), ids.root);
    EXPECT_EQ(read.superElevation().count(), 1);
    EXPECT_EQ(read.labelSet().labelCount(), 1);
    // Filing again gives the hand-built bytes, which ties the layout written above to what the
    // alignment writes now.
    EXPECT_EQ(bytesOf(read), present.bytes());
}

TEST_F(VdDbAlignmentTest, VersionTwelveHoldsNoFieldsOfItsOwn)
{
    vdhost::DwgMemoryFiler filer;
    // The record ends with its version number. A reader that expected fields here would run into
    // the end of the data.
    writeHead(filer, 12);
    filer.rewind();
    VdDbAlignment read;
    // Neither value is a default, so their survival shows that this version leaves the members as
    // they are and does not reset them.
    read.setStartNumberPI(9);
    read.setNegativeSymbol(L"−");
    read.projectionSourceSetAppend(L"Набор", L"");
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(read.startNumberPI(), 9);
    EXPECT_STREQ(read.negativeSymbol(), L"−");
    // The sets go before any version's fields are read.
    EXPECT_EQ(read.projectionSourceSetCount(), 0);
}

TEST_F(VdDbAlignmentTest, DamagedRecordsFailWithAStatusAndChangeNothing)
{
    AcDbDatabase db;
    VdDbAlignment written;
    populate(db, written);
    // A complete and sound record. The loop below hands out its beginnings, so every failure comes
    // from the missing end and not from wrong contents.
    const std::vector<std::uint8_t> whole = bytesOf(written);
    vdhost::DwgMemoryFiler head;
    // Filed separately to learn where the styled-curve part ends, which is where the alignment's
    // version number starts.
    ASSERT_EQ(written.VdDbStyleCurve::dwgOutFields(&head), Acad::eOk);

    // Read over an alignment of other contents, labels and superelevation included.
    VdDbAlignment read;
    read.setStartNumberPI(9);
    read.setNegativeSymbol(L"≈");
    read.labelSet().aliasAppend(L"Своё", AcDbObjectId::kNull);
    read.labelSet().labelAppend(new VdRsAlignmentLabel(VdAg::kStyleLabelSpiral, AcDbObjectId::kNull, 3, 0.1));
    // A curve without stations is enough: what matters is that the container is not empty and its
    // contents could be lost.
    read.superElevation().append(new VdRsSuperElevationCurve);
    read.projectionSourceSetAppend(L"Набор", L"");
    const std::vector<std::uint8_t> before = ownBytesOf(read);

    // Every cut after the version ends inside the alignment's own fields: in the plans, the
    // label set, the superelevation, the projection source sets and between them.
    for (size_t cut = head.byteSize() + sizeof(Adesk::UInt32); cut < whole.size(); cut += 7)
    {
        SCOPED_TRACE(cut);
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(whole.data(), cut);
        EXPECT_NE(read.dwgInFields(&filer), Acad::eOk);
        // ASSERT, so the first cut that changes the alignment ends the test. Later cuts would
        // compare against contents already spoilt and only repeat the failure.
        ASSERT_EQ(ownBytesOf(read), before);
    }
    // Pointers do not appear in the filed bytes, so the links of the embedded records are checked
    // apart from the comparison in the loop.
    EXPECT_EQ(read.labelSet().labelAt(0)->ownerDbObject(), &read);
    EXPECT_EQ(read.superElevation().atIndex(0)->container(), &read.superElevation());

    // A damaged count of profile ids in an otherwise sound record: negative, or more ids than
    // the record has bytes.
    VdDbAlignment plain;
    const std::vector<std::uint8_t> bytes = bytesOf(plain);
    // The larger count is the greatest 32-bit signed number. Taken at its word it would ask for
    // more than two thousand million ids, so a count has to be judged before space is made for it.
    for (const Adesk::Int32 count : {-3, 0x7fffffff})
    {
        SCOPED_TRACE(count);
        vdhost::DwgMemoryFiler prefix;
        writeHead(prefix, VdDbAlignment::kCurrentVersionNumber);
        // From here a default record of the present version is written by hand, up to the place of
        // the profile count.
        prefix.writeBoolean(false);
        prefix.writeInt32(1);
        prefix.writeDouble(0.0);
        prefix.writeUInt8(0);
        prefix.writeBoolean(false);
        prefix.writeBoolean(false);
        prefix.writeDouble(20.0);
        prefix.writeString(L"-");
        prefix.writeBoolean(false);
        ASSERT_EQ(plain.stationAlignmentPlan().dwgOutFields(&prefix), Acad::eOk);
        ASSERT_EQ(plain.stationAlignmentEquations().dwgOutFields(&prefix), Acad::eOk);
        prefix.writeBoolean(false);
        prefix.writeDouble(20.0);
        ASSERT_EQ(plain.plan().dwgOutFields(&prefix), Acad::eOk);
        ASSERT_EQ(plain.equations().dwgOutFields(&prefix), Acad::eOk);
        ASSERT_EQ(plain.labelSet().dwgOutFields(&prefix), Acad::eOk);
        // Proves that the hand-written part equals the start of a real default record. Only then
        // can the failure below be put down to the count.
        ASSERT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + prefix.byteSize()), prefix.bytes());
        prefix.writeInt32(count);
        // The count of views that follows in a sound record, so the filer does not simply end
        // right after the damaged number.
        prefix.writeInt32(0);
        prefix.rewind();
        EXPECT_EQ(read.dwgInFields(&prefix), Acad::eFilerError);
        // The target still holds its start PI number 9, its alias, label, curve and set from the
        // first half of the test.
        EXPECT_EQ(ownBytesOf(read), before);
    }
}

TEST_F(VdDbAlignmentTest, LengthsAndStationsByStartAndOrder)
{
    struct Case
    {
        double start;
        VdSt::StationOrderType order;
        double length;
        double station;
    };
    const Case cases[] = {
        {0.0, VdSt::kStationIncreasing, 0.0, 0.0},          {0.0, VdSt::kStationIncreasing, 37.5, 37.5},
        {1000.0, VdSt::kStationIncreasing, 250.0, 1250.0},  {1000.0, VdSt::kStationDecreasing, 250.0, 750.0},
        {1000.0, VdSt::kStationDecreasing, 0.0, 1000.0},    {-50.0, VdSt::kStationIncreasing, 30.0, -20.0},
        {100.0, VdSt::kStationDecreasing, 130.0, -30.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.station);
        VdDbAlignment alignment;
        alignment.setStartInternalStation(c.start);
        alignment.setStationOrder(c.order);
        // Station is start plus length when increasing and start minus length when decreasing:
        // 1000 and 250 give 1250 or 750. Nothing stops it at zero, so 100 decreasing by 130 gives
        // -30.
        EXPECT_DOUBLE_EQ(alignment.lengthToStation(c.length), c.station);
        // The inverse with the same start and order. For 750 on a decreasing alignment from 1000
        // the length is 1000 - 750 = 250.
        EXPECT_DOUBLE_EQ(alignment.stationToLength(c.station), c.length);
    }
}

TEST_F(VdDbAlignmentTest, EquationsFollowTheMembersAndConvertThroughTheirRecords)
{
    VdDbAlignment alignment;
    setStraightPlan(alignment);
    // Adds 900 to the first 100, so the length that the equations must pick up from the plan is
    // 1000.
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(100.0, 0.0, 1000.0, 0.0)), 1);
    alignment.setStartInternalStation(500.0);
    alignment.setStationOrder(VdSt::kStationDecreasing);
    alignment.setUseEquations(1);
    // A reference into the alignment. The call itself brings start, order, length and use up to
    // date from the members, so it has to come after the setters.
    const VdStStationEquations& first = alignment.equations();
    EXPECT_EQ(first.startStation(), 500.0);
    EXPECT_EQ(first.stationOrder(), VdSt::kStationDecreasing);
    EXPECT_DOUBLE_EQ(first.length(), 1000.0);
    EXPECT_EQ(first.useEquations(), 1);
    // Changed members show at the next call.
    alignment.setStartInternalStation(0.0);
    alignment.setStationOrder(VdSt::kStationIncreasing);
    // Without a station alignment the working equations are the alignment's own, compared by
    // address.
    EXPECT_EQ(alignment.workEquations(), &alignment.equations());
    EXPECT_EQ(alignment.equations().startStation(), 0.0);
    EXPECT_EQ(alignment.equations().stationOrder(), VdSt::kStationIncreasing);

    // Units of 100: at 200 whole station 2, then 50 of irregular ground, and at 250 the
    // stationing jumps to whole station 3 and runs on regularly.
    VdStStationEquation& hundreds = alignment.equations().at(VdSt::StationDelimiterDigitType(1));
    VdStStationEquation::Value equation(200.0, 250.0);
    equation.wholeFrom = 2;
    equation.wholeTo = 3;
    // The record is added to the live object inside the alignment. It has to survive the later
    // calls of equations(), which refresh the base values and must leave such records in place.
    ASSERT_EQ(hundreds.append(equation), 1);
    struct Case
    {
        double length;
        int whole;
        double rest;
    };
    // Before the jump 100 is 1+00. At 220 the point lies within the irregular stretch, 20 past
    // station 2. From 250 on, counting restarts at 3: 400 is 150 further, so 4+50, and 1000 is 750
    // further, so 10+50.
    const Case cases[] = {{100.0, 1, 0.0}, {220.0, 2, 20.0}, {250.0, 3, 0.0}, {400.0, 4, 50.0}, {1000.0, 10, 50.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        int whole = 0;
        double rest = 0.0;
        ASSERT_EQ(alignment.equations().at(VdSt::StationDelimiterDigitType(1)).externalStation(c.length, whole, rest),
                  1);
        EXPECT_EQ(whole, c.whole);
        EXPECT_NEAR(rest, c.rest, 1e-9);
        double length = 0.0;
        // The way back from whole station and rest to length, including the case inside the
        // stretch: 2 and 20 must give 220, not a point after the jump.
        EXPECT_EQ(alignment.equations().at(VdSt::StationDelimiterDigitType(1)).internalStation(c.whole, c.rest, length),
                  1);
        EXPECT_NEAR(length, c.length, 1e-9);
    }
}

TEST_F(VdDbAlignmentTest, ABorrowedStationingTakesTheStationAlignmentsCopiesUntouched)
{
    VdDbAlignment alignment;
    setStraightPlan(alignment);
    alignment.setStartInternalStation(0.0);
    // No station plan is appended in this test, so start 500 and length 212 can have no source but
    // this stored copy.
    alignment.stationAlignmentEquations().set(500.0, VdSt::kStationDecreasing, 212.0, 1);
    alignment.setUseStationAlignment(1);
    // With the station alignment in use its equations become the working ones, and the length
    // conversions below go through them.
    EXPECT_EQ(alignment.workEquations(), &alignment.stationAlignmentEquations());
    // 500 less 100 along a decreasing order. The own start of 0 with increasing order would have
    // given 100.
    EXPECT_DOUBLE_EQ(alignment.lengthToStation(100.0), 400.0);
    EXPECT_DOUBLE_EQ(alignment.stationToLength(400.0), 100.0);
    // Working with the copy must not refresh it from the own members, as happens to the own
    // equations; that would put 0 and 100 here.
    EXPECT_EQ(alignment.stationAlignmentEquations().startStation(), 500.0);
    EXPECT_EQ(alignment.stationAlignmentEquations().length(), 212.0);
    // The own equations still follow the own members.
    EXPECT_EQ(alignment.equations().startStation(), 0.0);
    EXPECT_DOUBLE_EQ(alignment.equations().length(), 100.0);
}

TEST_F(VdDbAlignmentTest, LengthsAndPointsMeasuredThroughAStationAlignment)
{
    VdDbAlignment alignment;
    setStraightPlan(alignment);
    // Without a station alignment lengths pass unchanged, the undefined one too.
    EXPECT_EQ(alignment.convertLength(7.0, 1), 7.0);
    EXPECT_EQ(alignment.convertLength(kUndefined, 1), kUndefined);
    // An offset is positive to the right of the direction of travel. Below the X axis, y = -5 is
    // on the right of a plan running along +X and becomes +5.
    EXPECT_TRUE(alignment.stationOffset(AcGePoint2d(40.0, -5.0)).isEqualTo(AcGePoint2d(40.0, 5.0)));

    setDiagonalStationAlignment(alignment);
    // (40, 0) has its foot on y = x at (-5, -5)... measured from (-50, -50): 90/√2 + 50/√2.
    EXPECT_NEAR(alignment.convertLength(40.0, 1), 140.0 / kRoot2, 1e-9);
    // Back: (20, 20) on the station alignment, its left normal meets y = 0 at x = 40.
    EXPECT_NEAR(alignment.convertLength(140.0 / kRoot2, 0), 40.0, 1e-9);

    // (40, -5): foot on the station alignment at (17.5, 17.5), whose normal meets the own plan
    // at x = 35; along that normal the point lies 10/√2 to the right of (35, 0).
    const AcGePoint2d lengthOffset = alignment.stationOffset(AcGePoint2d(40.0, -5.0));
    // The result carries the length on the own plan in x and the offset in y; it is not a point in
    // the drawing.
    EXPECT_NEAR(lengthOffset.x, 35.0, 1e-9);
    // From (35, 0) to (40, -5) is 5·√2, the same as 10/√2, about 7.07. It is measured along the
    // station alignment's normal, not square to the own plan, where it would be 5.
    EXPECT_NEAR(lengthOffset.y, 10.0 / kRoot2, 1e-9);
    double length = 0.0;
    double offset = 0.0;
    // The form with separate results must agree with the one that returns a point.
    alignment.stationOffset(AcGePoint2d(40.0, -5.0), length, offset);
    EXPECT_NEAR(length, 35.0, 1e-9);
    EXPECT_NEAR(offset, 10.0 / kRoot2, 1e-9);
    // The inverse: from (35, 0) the right-hand normal (1, -1)/√2 taken 5·√2 times adds (5, -5) and
    // leads back to (40, -5).
    EXPECT_TRUE(alignment.pointLocation(35.0, 10.0 / kRoot2).isEqualTo(AcGePoint2d(40.0, -5.0)));
    EXPECT_TRUE(alignment.pointLocation(lengthOffset).isEqualTo(AcGePoint2d(40.0, -5.0)));

    const AcGeVector2d along = alignment.direction(30.0);
    // The direction is that of the station alignment, 45 degrees, although the length 30 counts
    // along the own plan, which runs along +X.
    EXPECT_NEAR(along.x, 1.0 / kRoot2, 1e-9);
    EXPECT_NEAR(along.y, 1.0 / kRoot2, 1e-9);
    EXPECT_EQ(alignment.degree(30.0), 0.0);

    // A point whose foot lies beyond the station alignment's end.
    const AcGePoint2d beyond = alignment.stationOffset(AcGePoint2d(200.0, 250.0));
    EXPECT_EQ(beyond.x, kUndefined);
    EXPECT_EQ(beyond.y, kUndefined);
    // A length off the own plan.
    EXPECT_EQ(alignment.convertLength(150.0, 1), kUndefined);
    EXPECT_EQ(alignment.pointLocation(150.0, 0.0).x, kUndefined);
}

TEST_F(VdDbAlignmentTest, StationAlignmentAndOwnPlanParallel)
{
    VdDbAlignment alignment;
    setStraightPlan(alignment);
    // Parallel to the own plan at y = 10 and starting 20 before it, so station lengths are 20
    // greater than own lengths: 30 becomes 50.
    ASSERT_EQ(alignment.stationAlignmentPlan().append(new VdRsEntityTangent(-20.0, 10.0, 120.0, 10.0)), 1);
    alignment.setUseStationAlignment(1);
    EXPECT_NEAR(alignment.convertLength(30.0, 1), 50.0, 1e-9);
    EXPECT_NEAR(alignment.convertLength(50.0, 0), 30.0, 1e-9);
    // The points lie right of the own plan, between the two lines, and beyond the station
    // alignment. In each place the offset still counts from the own plan at y = 0, not from y =
    // 10: the third gives -25.
    for (const AcGePoint2d& p : {AcGePoint2d(40.0, -5.0), AcGePoint2d(50.0, 3.0), AcGePoint2d(60.0, 25.0)})
    {
        const AcGePoint2d lengthOffset = alignment.stationOffset(p);
        EXPECT_NEAR(lengthOffset.x, p.x, 1e-9);
        EXPECT_NEAR(lengthOffset.y, -p.y, 1e-9);
        EXPECT_TRUE(alignment.pointLocation(lengthOffset).isEqualTo(p));
    }
}

TEST_F(VdDbAlignmentTest, ASpiralWithAnOffsetIsFound)
{
    VdDbAlignment alignment;
    EXPECT_FALSE(alignment.сontainSpiralOffset());
    setStraightPlan(alignment);
    auto* spiral = new VdRsEntitySpiral(AcGePoint2d(100.0, 0.0), 1e20, 0.0, 100.0, 40.0, 0.0);
    ASSERT_EQ(alignment.plan().append(spiral), 1);
    EXPECT_FALSE(alignment.сontainSpiralOffset());
    // The plan holds this very object, so a change through the kept pointer is a change to the
    // alignment. The negative value shows that an offset to either side counts.
    spiral->setOffset(-2.5);
    EXPECT_TRUE(alignment.сontainSpiralOffset());
    // Back to zero and asked again, to show that the answer is worked out at each call and not
    // remembered from the last one.
    spiral->setOffset(0.0);
    EXPECT_FALSE(alignment.сontainSpiralOffset());
}

TEST_F(VdDbAlignmentTest, CloneMakesADeepCopy)
{
    AcDbDatabase db;
    VdDbAlignment source;
    const Populated ids = populate(db, source);
    // Errors and the colour are not part of what populate sets or expectPopulated checks, so they
    // are set and compared separately.
    source.errorStringArray().append(L"Уклон");
    source.setColorIndex(3);
    // clone returns a general object owned by the caller, so the copy goes into a unique_ptr; it
    // belongs to no database.
    std::unique_ptr<VdDbAlignment> copy(VdDbAlignment::cast(source.clone()));
    ASSERT_NE(copy, nullptr);
    expectPopulated(*copy, ids);
    EXPECT_EQ(copy->colorIndex(), 3);
    EXPECT_EQ(copy->errorStringArray().length(), 1);
    // Different addresses with equal contents are the mark of a deep copy. With shared elements,
    // both alignments would delete the same object.
    EXPECT_NE(copy->projectionSourceSetAt(0), source.projectionSourceSetAt(0));
    EXPECT_EQ(copy->projectionSourceSetAt(0)->ownerDbObject(), copy.get());
    EXPECT_NE(copy->plan().at(0), source.plan().at(0));
    EXPECT_EQ(copy->plan().at(0)->ownerDbObject(), copy.get());
    EXPECT_EQ(copy->stationAlignmentPlan().at(0)->ownerDbObject(), copy.get());
    EXPECT_EQ(bytesOf(*copy), bytesOf(source));

    EXPECT_NE(copy->labelSet().at(0), source.labelSet().at(0));
    EXPECT_NE(copy->labelSet().labelAt(0), source.labelSet().labelAt(0));
    EXPECT_NE(copy->superElevation().atIndex(0), source.superElevation().atIndex(0));

    // Taken before the copy is changed, as the measure for the source afterwards.
    const std::vector<std::uint8_t> sourceBytes = bytesOf(source);
    // The changes reach each level that could be shared by mistake: lists, their elements, a minor
    // generator inside a major one, and a station inside a superelevation curve. Both edits and
    // removals are tried.
    copy->plan().removeLast();
    copy->projectionSourceSetAt(0)->setName(L"Другое");
    copy->projectionSourceSetRemoveAt(1);
    copy->profileRemove(ids.profileA);
    copy->labelSet().at(0)->setStep(5.0);
    copy->labelSet().at(0)->minorAt(0)->setStep(1.0);
    copy->labelSet().removeAt(1);
    copy->labelSet().labelAt(0)->setRotation(2.0);
    copy->labelSet().labelRemoveAt(1);
    copy->labelSet().aliasSetNameAt(0, L"Другой");
    copy->superElevation().atIndex(0)->setName(L"Другой");
    copy->superElevation().atIndex(0)->at(0).setGradeLaneOutsideLeft(0.5);
    copy->superElevation().removeLast();
    EXPECT_EQ(source.plan().count(), 2);
    EXPECT_STREQ(source.projectionSourceSetAt(0)->name(), L"Скважины");
    EXPECT_EQ(source.projectionSourceSetCount(), 2);
    EXPECT_EQ(source.profileCount(), 2);
    expectPopulated(source, ids);
    EXPECT_EQ(bytesOf(source), sourceBytes);

    // Assigning over an alignment with labels and curves of its own replaces them; the records
    // stay this alignment's.
    VdDbAlignment target;
    target.labelSet().labelAppend(new VdRsAlignmentLabel);
    target.superElevation().append(new VdRsSuperElevationCurve);
    // The target has a label and a curve of its own, so an assignment that appends instead of
    // replacing would give three plus one labels.
    target = source;
    expectPopulated(target, ids);
}

TEST_F(VdDbAlignmentTest, ProfilesAndViewsAreListedAndAnsweredAsChildren)
{
    AcDbDatabase db;
    const AcDbObjectId a = addLinked(db, L"А");
    const AcDbObjectId b = addLinked(db, L"Б");
    VdDbAlignment alignment;
    alignment.profileAppend(a);
    alignment.profileAppend(b);
    // The same profile may be listed twice. Removing it takes out the first occurrence only: a, b,
    // a becomes b, a.
    alignment.profileAppend(a);
    alignment.profileRemove(a);
    AcDbObjectIdArray ids;
    alignment.profileGetObjectIdArray(ids);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], b);
    EXPECT_EQ(ids[1], a);
    alignment.viewAppend(b);
    // View a was not listed. Removing it does nothing, and b stays.
    alignment.viewRemove(a);
    EXPECT_EQ(alignment.viewCount(), 1);

    struct Case
    {
        long kind;
        int count;
    };
    // 1 asks for profiles and 2 for views. Kinds 3 and 7 are answered through the sections
    // container, and this alignment has none, so they come back empty like the unknown kinds.
    for (const Case& c : {Case{1, 2}, Case{2, 1}, Case{0, 0}, Case{3, 0}, Case{7, 0}, Case{4, 0}, Case{9, 0}})
    {
        SCOPED_TRACE(c.kind);
        AcDbObjectIdArray children;
        // An id left over from before: the call has to empty the array first, or the lengths below
        // would be one too great.
        children.append(a);
        EXPECT_EQ(alignment.getChildObjects(c.kind, children), c.count > 0 ? 1 : 0);
        EXPECT_EQ(children.length(), c.count);
    }
    alignment.profileRemoveAll();
    alignment.viewRemoveAll();
    EXPECT_EQ(alignment.profileCount() + alignment.viewCount(), 0);
}

TEST_F(VdDbAlignmentTest, SampleLinesAndGroupsComeFromTheSectionsContainer)
{
    AcDbDatabase db;
    const AcDbObjectId line1 = addLinked(db, L"Линия 1");
    const AcDbObjectId line2 = addLinked(db, L"Линия 2");
    const AcDbObjectId group = addLinked(db, L"Группа");
    // Filled before the append, while it is still outside the database and can be changed without
    // opening it.
    auto* container = new AlignmentTestLinked;
    container->lines.append(line1);
    container->lines.append(line2);
    container->groups.append(group);
    const AcDbObjectId sectionsId = appendToModelSpace(db, container);

    VdDbAlignment alignment;
    AcDbObjectIdArray ids;
    // Put in beforehand to show that the query clears the array even when there is no container to
    // ask.
    ids.append(line1);
    alignment.lineGetObjectIdArray(ids);
    EXPECT_TRUE(ids.isEmpty());
    // With no sections id there is nothing to open, and the answer is a null pointer.
    EXPECT_EQ(alignment.sections(AcDb::kForRead), nullptr);

    alignment.setSectionsId(sectionsId);
    alignment.lineGetObjectIdArray(ids);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[1], line2);
    alignment.groupGetObjectIdArray(ids);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], group);
    // The general query gives the same ids as lineGetObjectIdArray, and it returns 1 for two
    // lines: found, not how many.
    EXPECT_EQ(alignment.getChildObjects(3, ids), 1);
    EXPECT_EQ(ids.length(), 2);
    EXPECT_EQ(alignment.getChildObjects(7, ids), 1);
    EXPECT_EQ(ids[0], group);
    // The container comes back open in the requested mode and the caller has to close it, as the
    // last line does. Left open for write, it could not be opened again.
    VdDbStyleEntity* opened = alignment.sections(AcDb::kForWrite);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectId(), sectionsId);
    opened->close();
}

TEST_F(VdDbAlignmentTest, TheSupersededSampleLineQueriesTellTheUser)
{
    std::vector<std::pair<std::wstring, UINT>> shown;
    // Catches the message boxes, so the test does not wait for a user. The previous handler is
    // kept to be put back.
    vdhost::MessageBoxHandler previous = vdhost::setMessageBoxHandler(
        [&shown](HWND, std::wstring_view text, std::wstring_view, UINT type) {
            shown.emplace_back(std::wstring(text), type);
            return IDOK;
        });
    VdDbAlignment alignment;
    // Both old queries still give an empty answer, zero and a null id, and show one message each.
    EXPECT_EQ(alignment.lineCount(), 0);
    EXPECT_TRUE(alignment.lineAt(0).isNull());
    // Restored before the ASSERT below, which may leave the test early. The handler refers to the
    // local list and must not outlive it.
    vdhost::setMessageBoxHandler(std::move(previous));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, L"Функция устарела и требует переработки!");
    // The mask picks the icon bits out of the message box type; 48, or 0x30, is the warning icon.
    EXPECT_EQ(shown[1].second & 0xF0u, 48u);
}

TEST_F(VdDbAlignmentTest, ViewNamesIgnoreCaseSkipViewsThatDoNotOpenAndTakeNoFormat)
{
    AcDbDatabase db;
    VdDbAlignment alignment;
    // The last two names contain %d, which must be treated as text. Taken as a format it would be
    // replaced by a number or read an argument that is not there.
    for (const wchar_t* name : {L"Вид", L"вид (1)", L"Доля 50%d", L"Доля 50%d (1)"})
        alignment.viewAppend(addLinked(db, name));
    const AcDbObjectId erased = addLinked(db, L"Удалённый");
    {
        AcDbObjectPointer<AlignmentTestLinked> open(erased, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    // The id of an erased object stays in the list, so name searches meet a view that cannot be
    // opened for reading.
    alignment.viewAppend(erased);

    AbortRecorder aborts;
    struct Case
    {
        const wchar_t* name;
        bool exists;
        const wchar_t* next;
    };
    // A free name comes back unchanged. A taken one gets the first free number after the name as
    // given: "ВИД" meets "Вид" and "вид (1)" and becomes "ВИД (2)" in its own spelling. A number
    // already in the name is not counted on, so "Вид (1)" gets a second one. The name of the
    // erased view counts as free.
    const Case cases[] = {
        {L"ВИД", true, L"ВИД (2)"},
        {L"Вид (1)", true, L"Вид (1) (1)"},
        {L"Профиль", false, L"Профиль"},
        {L"Доля 50%d", true, L"Доля 50%d (2)"},
        {L"Удалённый", false, L"Удалённый"},
        {L"", false, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.next);
        EXPECT_EQ(alignment.viewIsNameExist(c.name), c.exists);
        EXPECT_STREQ(alignment.viewNextName(c.name), c.next);
    }
    // Skipping the erased view has to happen quietly, without a failed access check on the way.
    EXPECT_TRUE(aborts.messages().empty());
}

TEST_F(VdDbAlignmentTest, ATooltipProfileThatDoesNotOpenReadsAsNull)
{
    AcDbDatabase db;
    const AcDbObjectId profile = addLinked(db, L"Профиль");
    VdDbAlignment alignment;
    alignment.setTooltipProfile1(profile);
    alignment.setTooltipProfile2(profile);
    // While the profile can be opened the getter gives the stored id; this is the state the last
    // line has to return to.
    EXPECT_EQ(alignment.tooltipProfile1(), profile);
    {
        AcDbObjectPointer<AlignmentTestLinked> open(profile, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    EXPECT_TRUE(alignment.tooltipProfile1().isNull());
    EXPECT_TRUE(alignment.tooltipProfile2().isNull());
    // The member kept the id.
    {
        // The third argument allows an erased object to be opened, which is needed to bring it
        // back.
        AcDbObjectPointer<AlignmentTestLinked> open(profile, AcDb::kForWrite, true);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        ASSERT_EQ(open->erase(false), Acad::eOk);
    }
    // The id returns without being set again, so null was the getter's answer for the moment and
    // not a change of the member.
    EXPECT_EQ(alignment.tooltipProfile1(), profile);
}

TEST_F(VdDbAlignmentTest, ProjectionSourceSetsTakeFreeNames)
{
    VdDbAlignment alignment;
    VdRsProjectionSourceSet* first = alignment.projectionSourceSetAppend(L"Набор", L"первый");
    // Names are compared without regard to case, so "набор" meets "Набор" and becomes "набор (1)".
    // The third set then finds (1) taken as well and becomes "Набор (2)".
    alignment.projectionSourceSetAppend(L"набор", L"второй");
    alignment.projectionSourceSetAppend(L"Набор", L"третий");
    // A name with %d in it is kept as text; the number for its repetition goes after the whole
    // name.
    alignment.projectionSourceSetAppend(L"100% (%d)", L"");
    alignment.projectionSourceSetAppend(L"100% (%d)", L"");
    ASSERT_EQ(alignment.projectionSourceSetCount(), 5);
    // The pointer from the first append still names the first set after four more were added, so
    // appending does not move existing sets.
    EXPECT_EQ(alignment.projectionSourceSetAt(0), first);
    EXPECT_EQ(first->ownerDbObject(), &alignment);
    const wchar_t* const names[] = {L"Набор", L"набор (1)", L"Набор (2)", L"100% (%d)", L"100% (%d) (1)"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(alignment.projectionSourceSetAt(i)->name(), names[i]) << i;
    EXPECT_STREQ(alignment.projectionSourceSetAt(1)->description(), L"второй");
    EXPECT_TRUE(alignment.projectionSourceSetIsNameExist(L"НАБОР (2)"));
    EXPECT_FALSE(alignment.projectionSourceSetIsNameExist(L"Набор (3)"));
    // Asking for a free name only suggests one and keeps the spelling of the question. Numbers 1
    // and 2 are in use, so 3 is next.
    EXPECT_STREQ(alignment.projectionSourceSetNextName(L"НАБОР"), L"НАБОР (3)");
    EXPECT_STREQ(alignment.projectionSourceSetNextName(L"Другой"), L"Другой");

    // A name that is not there is ignored.
    alignment.projectionSourceSetRemove(L"Нет такого");
    EXPECT_EQ(alignment.projectionSourceSetCount(), 5);
    // Removal ignores case as well and matches the name with its number. The sets behind it move
    // up by one.
    alignment.projectionSourceSetRemove(L"НАБОР (1)");
    ASSERT_EQ(alignment.projectionSourceSetCount(), 4);
    EXPECT_STREQ(alignment.projectionSourceSetAt(1)->name(), L"Набор (2)");
    alignment.projectionSourceSetRemoveAt(0);
    EXPECT_STREQ(alignment.projectionSourceSetAt(0)->name(), L"Набор (2)");
    alignment.projectionSourceSetRemoveAll();
    EXPECT_EQ(alignment.projectionSourceSetCount(), 0);
}

TEST_F(VdDbAlignmentTest, TheCorridorSurfaceRootIsMadeOnce)
{
    AcDbDatabase db;
    // The alignment has to be in the drawing first, since the root node records its object id as
    // owner.
    const AcDbObjectId alignmentId = appendToModelSpace(db, new VdDbAlignment);
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    alignment->createCorridorSurfaceDescTreeRoot(&db);
    const AcDbObjectId root = alignment->idCorridorSurfaceDescTree();
    ASSERT_FALSE(root.isNull());
    // A second call finds the root in place and leaves it. A new node here would cut off whatever
    // hangs under the first.
    alignment->createCorridorSurfaceDescTreeRoot(&db);
    EXPECT_EQ(alignment->idCorridorSurfaceDescTree(), root);
    {
        // Read in a scope of its own, so the node is closed again before the alignment gives up
        // its link.
        AcDbObjectPointer<VdDbTreeNode> node(root, AcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        EXPECT_STREQ(node->caption(), L"VdDbTreeNode");
        EXPECT_EQ(node->data(), 0);
        EXPECT_EQ(node->ownerId(), alignmentId);
    }
    // Takes away the alignment's id of the root but does not erase the node, which can still be
    // opened below by the id kept in the test.
    alignment->corridorSurfaceDescRemoveId();
    EXPECT_TRUE(alignment->idCorridorSurfaceDescTree().isNull());
    AcDbObjectPointer<VdDbTreeNode> kept(root, AcDb::kForRead);
    EXPECT_EQ(kept.openStatus(), Acad::eOk);
}

TEST_F(VdDbAlignmentTest, LinksToOtherModulesObjects)
{
    AcDbDatabase db;
    const AcDbObjectId survey = addLinked(db, L"Съёмка");
    VdDbAlignment alignment;
    EXPECT_FALSE(alignment.isSurveyAlignment());
    // A stored survey id is what makes the alignment a survey one. The object here is the plain
    // test entity, so its class does not matter to the answer, and a null id takes the property
    // away again.
    alignment.setSurveyObjectId(survey);
    EXPECT_TRUE(alignment.isSurveyAlignment());
    EXPECT_EQ(alignment.surveyObejctId(), survey);
    alignment.setSurveyObjectId(AcDbObjectId::kNull);
    EXPECT_FALSE(alignment.isSurveyAlignment());
}

TEST_F(VdDbAlignmentTest, SettersNeedTheAlignmentOpenForWrite)
{
    AcDbDatabase db;
    const AcDbObjectId id = appendToModelSpace(db, new VdDbAlignment);
    // Opened for read on purpose: getters must work in this mode, while changes must be reported.
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    AbortRecorder aborts;
    EXPECT_EQ(alignment->startNumberPI(), 1);
    EXPECT_TRUE(aborts.messages().empty());
    // The pointer gives access to the alignment as a changeable object, so reaching the label set
    // and the superelevation for a mere count must not count as a change.
    EXPECT_EQ(alignment->labelSet().count(), 0);
    EXPECT_EQ(alignment->superElevation().count(), 0);
    EXPECT_TRUE(aborts.messages().empty());
    alignment->setStartNumberPI(3);
    alignment->projectionSourceSetAppend(L"Набор", L"");
    const size_t plain = aborts.messages().size();
    // One message or more from each of the two calls. The exact number is left open, since a
    // setter may check more than once.
    EXPECT_GE(plain, 2u);
    // The embedded records answer to the alignment too.
    alignment->labelSet().aliasAppend(L"Проект", AcDbObjectId::kNull);
    EXPECT_GT(aborts.messages().size(), plain);
    const size_t labels = aborts.messages().size();
    // There are no curves to remove, yet the call has to complain: the check comes before the
    // container looks at its contents.
    alignment->superElevation().removeAll();
    EXPECT_GT(aborts.messages().size(), labels);
}
} // namespace
} // namespace vdDbAlignmentTest
