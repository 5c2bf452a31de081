// The assembly's offsets, groups and membership: numbering and naming of offsets (numbers not
// reused while a higher one stands), group names, placing subassemblies by their links,
// removing them with their dependants relinked, moving a subassembly with its dependants
// (refused, nothing changed, where the link names no place in the assembly), recalculation
// in one pass or two with a "MarkerPoint" kind, marker points and naming with the object tree.

#include "AssemblyOffsetNumbers.h"
#include "CorridorDrawingTest.h"

#include "VdCrCalculatedState.h"
#include "VdCrMarkerPoint.h"
#include "VdCrObjectManager.h"
#include "VdCrSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"
#include "vdcrFunctions.h"

#include "ArchiveRoundTrip.h"
#include "HexBytes.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "mfc/CArchive.h"

#include <vector>

namespace vdDbAssemblyMembershipTest
{
namespace
{
// A kind that counts its calculations and puts one point, number 1, at its base point.
class CountingKind : public VdCrSubassembly
{
public:
    explicit CountingKind(const wchar_t* name) : m_name(name) {}
    bool calculate(VdCrCalculatedState& state) override
    {
        ++calculations;
        const AcGePoint2d base = state.subassemblyBasePoint();
        state.addPoint(base.x, base.y, 1, AcArray<CString>());
        return true;
    }
    CString baseClassName() const override { return m_name; }

    static inline int calculations = 0;

private:
    CString m_name;
};

class MembershipTest : public CorridorDrawingTest
{
protected:
    void SetUp() override
    {
        CorridorDrawingTest::SetUp();
        CountingKind::calculations = 0;
        vdcrRegisterSubassemblyBaseClass(new CountingKind(L"Counting"));
        vdcrRegisterSubassemblyBaseClass(new CountingKind(L"MarkerPoint"));
        auto* made = new VdDbAssembly;
        made->setPosition(AcGePoint2d(100.0, 50.0));
        assemblyId = addToModelSpace(made);
    }
    void TearDown() override
    {
        vdcrUnregisterSubassemblyBaseClasses();
        CorridorDrawingTest::TearDown();
    }

    // A subassembly of the assembly hung on an offset (no base) or on a base's point, not yet
    // placed.
    AcDbObjectId subassembly(const wchar_t* name, int offsetNumber, const AcDbObjectId& base = AcDbObjectId::kNull,
                             int pointNumber = 1, const wchar_t* kind = L"Counting") const
    {
        auto* made = new VdDbSubassembly;
        made->setName(name);
        made->setSubassemblyBaseClassName(kind);
        made->setIdAssembly(assemblyId);
        VdDbSubassembly::BasePointLink link;
        link.baseSubassemblyId = base;
        link.pointNumber = pointNumber;
        link.offsetNumber = offsetNumber;
        link.shift = AcGeVector2d(0.25, -0.5);
        made->setBasePointLink(link);
        return addToModelSpace(made);
    }

    // The same, placed.
    AcDbObjectId member(const wchar_t* name, int offsetNumber, const AcDbObjectId& base = AcDbObjectId::kNull,
                        const wchar_t* kind = L"Counting") const
    {
        const AcDbObjectId id = subassembly(name, offsetNumber, base, 1, kind);
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        EXPECT_EQ(assembly->addSubassemblyId(id), 1) << CString(name).toUtf8();
        return id;
    }

    VdDbSubassembly::BasePointLink linkOf(const AcDbObjectId& id) const
    {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open->basePointLink();
    }

    // Per offset in array order, its groups as "name: members" with the members named by the
    // test's ids.
    std::vector<std::vector<AcDbObjectId>> groups(int offsetNumber) const
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
        std::vector<std::vector<AcDbObjectId>> found;
        const VdRsAssemblyOffset* offset = assembly->offsetAtNumber(offsetNumber);
        for (int g = 0; offset != nullptr && g < offset->numGroups(); ++g)
        {
            std::vector<AcDbObjectId> members;
            for (int i = 0; i < offset->groupAt(g)->numSubassemblies(); ++i)
                members.push_back(offset->groupAt(g)->subassemblyIdAt(i));
            found.push_back(members);
        }
        return found;
    }

    std::vector<CString> groupNames(int offsetNumber) const
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
        std::vector<CString> names;
        const VdRsAssemblyOffset* offset = assembly->offsetAtNumber(offsetNumber);
        for (int g = 0; offset != nullptr && g < offset->numGroups(); ++g)
            names.push_back(offset->groupAt(g)->name());
        return names;
    }

    AcDbObjectId assemblyId;
};
} // namespace

TEST(AssemblyOffsets, AreNumberedAfterTheLastAndNamedBySide)
{
    VdDbAssembly assembly;
    assembly.setPosition(AcGePoint2d(10.0, 20.0));
    ASSERT_EQ(assembly.offsetsCount(), 1);
    EXPECT_EQ(assembly.offsetAt(0)->assemblyOffsetNumber(), 0);
    EXPECT_TRUE(assembly.offsetAt(0)->name().IsEmpty());
    EXPECT_EQ(assembly.offsetAt(0)->numGroups(), 0);
    EXPECT_EQ(assembly.assemblyOffsetPosition(0), AcGePoint2d(10.0, 20.0));

    assembly.appendAssemblyOffset(AcGePoint2d(0.0, 1.0));
    assembly.appendAssemblyOffset(AcGePoint2d(-2.5, 0.0));
    EXPECT_EQ(assembly.offsetAt(1)->name(), CString(L"Смещение право (1)"));
    EXPECT_EQ(assembly.offsetAt(2)->name(), CString(L"Смещение лево (2)"));
    EXPECT_EQ(assembly.assemblyOffsetPosition(2), AcGePoint2d(7.5, 20.0));
    EXPECT_EQ(assembly.assemblyOffsetPosition(9), AcGePoint2d(10.0, 20.0));
    EXPECT_EQ(assembly.offsetAtNumber(9), nullptr);
    assembly.appendAssemblyOffset(AcGePoint2d(6.0, 0.0));

    // Removing 2 leaves 0, 1, 3 and the next is 4; the main offset and a missing number stay.
    VdDbAssembly gap(assembly);
    EXPECT_EQ(gap.removeAssemblyOffset(2), 1);
    EXPECT_EQ(assemblyOffsetNumbers(gap), (std::vector<long>{0, 1, 3}));
    EXPECT_EQ(gap.removeAssemblyOffset(0), 0);
    EXPECT_EQ(gap.removeAssemblyOffset(2), 0);
    EXPECT_EQ(assemblyOffsetNumbers(gap), (std::vector<long>{0, 1, 3}));
    gap.appendAssemblyOffset(AcGePoint2d(1.0, 0.0));
    EXPECT_EQ(assemblyOffsetNumbers(gap), (std::vector<long>{0, 1, 3, 4}));
    // A number removed from the end is given again.
    EXPECT_EQ(assembly.removeAssemblyOffset(3), 1);
    assembly.appendAssemblyOffset(AcGePoint2d(1.0, 0.0));
    EXPECT_EQ(assemblyOffsetNumbers(assembly), (std::vector<long>{0, 1, 2, 3}));
}

// The nearest offset in plan; at equal distances the earlier one; without offsets 0, and the
// first offset appended then is number 0.
TEST(AssemblyOffsets, ClosestOffsetKeepsTheEarlierOfEqualDistances)
{
    VdDbAssembly assembly;
    assembly.setPosition(AcGePoint2d(100.0, 50.0));
    assembly.appendAssemblyOffset(AcGePoint2d(-3.0, 10.0)); // 1 at (97, 60)
    assembly.appendAssemblyOffset(AcGePoint2d(3.0, 10.0));  // 2 at (103, 60)
    const struct
    {
        double x;
        double y;
        int number;
    } cases[] = {
        {100.0, 50.0, 0}, {97.0, 60.5, 1}, {103.0, 61.0, 2}, {200.0, 60.0, 2}, {200.0, 0.0, 0},
        {100.0, 60.0, 1}, // 1 and 2 both 3 away
        {101.5, 55.0, 0}, // 0 and 2 both sqrt(27.25) away
    };
    for (const auto& row : cases)
        EXPECT_EQ(assembly.numberOfClosestAssemblyOffsetTo(AcGePoint2d(row.x, row.y)), row.number)
            << row.x << ", " << row.y;

    // An archive record without offsets.
    const Bytes bare = hex("02 00 00 00 FF FE FF 00 FF FE FF 00") + Bytes(28, 0) + hex("FF FE FF 00 FF FE FF 00") +
                       Bytes(16, 0) + hex("00 00 00 00");
    VdDbAssembly empty;
    loadArchive(bare, [&](CArchive& ar) { EXPECT_EQ(empty.serialize(ar), 1); });
    ASSERT_EQ(empty.offsetsCount(), 0);
    EXPECT_EQ(empty.numberOfClosestAssemblyOffsetTo(AcGePoint2d(0.0, 0.0)), 0);
    empty.appendAssemblyOffset(AcGePoint2d(1.0, 0.0));
    EXPECT_EQ(assemblyOffsetNumbers(empty), (std::vector<long>{0}));
}

// A subassembly without a base starts a group named with the first free number, appended
// last; one with a base joins the end of its base's group.
TEST_F(MembershipTest, SubassembliesArePlacedByTheirLinks)
{
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        for (const wchar_t* name : {L"Группа 1", L"Группа 3"})
        {
            auto* group = new VdRsAssemblyGroup;
            group->setName(name);
            assembly->offsetAt(0)->addGroup(group);
        }
        assembly->appendAssemblyOffset(AcGePoint2d(-7.0, 0.0));
    }
    const AcDbObjectId a = member(L"A", 0);
    EXPECT_EQ(groupNames(0), (std::vector<CString>{L"Группа 1", L"Группа 3", L"Группа 2"}));
    const AcDbObjectId b = member(L"B", 0, a);
    const AcDbObjectId c = member(L"C", 0, a);
    EXPECT_EQ(groups(0).back(), (std::vector<AcDbObjectId>{a, b, c}));
    const AcDbObjectId d = member(L"D", 1);
    EXPECT_EQ(groupNames(1), (std::vector<CString>{L"Группа 1"}));

    // Refused without a change: a base outside the link's offset, an offset none bears, an id
    // that opens as nothing.
    const AcDbObjectId elsewhere = subassembly(L"E", 1, a);
    const AcDbObjectId nowhere = subassembly(L"F", 7);
    AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
    for (const AcDbObjectId& refused : {elsewhere, nowhere, AcDbObjectId::kNull})
        EXPECT_EQ(assembly->addSubassemblyId(refused), 0);
    AcDbObjectIdArray all;
    assembly->getAllSubassemblies(all);
    EXPECT_EQ(std::vector<AcDbObjectId>(all.begin(), all.end()), (std::vector<AcDbObjectId>{a, b, c, d}));
    std::map<Adesk::Int64, Adesk::Int64> set;
    set[1] = 1;
    assembly->getAllSubassemblies(set);
    EXPECT_EQ(set.size(), 4u);
    EXPECT_EQ(set.at(c.asOldId()), c.asOldId());
}

// In A <- B <- C removing B relinks C to A with B's point and offset; C keeps its shift. A
// group emptied by a removal goes; a subassembly that is no member is refused.
TEST_F(MembershipTest, RemovingRelinksTheDirectDependants)
{
    const AcDbObjectId a = member(L"A", 0);
    const AcDbObjectId b = member(L"B", 0, a);
    const AcDbObjectId c = member(L"C", 0, b);
    {
        AcDbObjectPointer<VdDbSubassembly> open(b, AcDb::kForWrite);
        VdDbSubassembly::BasePointLink link = open->basePointLink();
        link.pointNumber = 4;
        open->setBasePointLink(link);
    }
    const AcDbObjectId lone = member(L"L", 0);
    AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
    {
        AcDbObjectPointer<VdDbSubassembly> open(b, AcDb::kForRead);
        EXPECT_EQ(assembly->removeSubassembly(open.object()), 1);
        EXPECT_EQ(assembly->removeSubassembly(open.object()), 0);
    }
    const VdDbSubassembly::BasePointLink relinked = linkOf(c);
    EXPECT_EQ(relinked.baseSubassemblyId, a);
    EXPECT_EQ(relinked.pointNumber, 4);
    EXPECT_EQ(relinked.offsetNumber, 0);
    EXPECT_EQ(relinked.shift, AcGeVector2d(0.25, -0.5));
    {
        AcDbObjectPointer<VdDbSubassembly> open(lone, AcDb::kForRead);
        EXPECT_EQ(assembly->removeSubassembly(open.object()), 1);
    }
    AcDbObjectIdArray all;
    assembly->getAllSubassemblies(all);
    EXPECT_EQ(std::vector<AcDbObjectId>(all.begin(), all.end()), (std::vector<AcDbObjectId>{a, c}));
    EXPECT_EQ(assembly->offsetAt(0)->numGroups(), 1);
    assembly->removeAllSubassemblies();
    EXPECT_EQ(assembly->offsetAt(0)->numGroups(), 1);
    EXPECT_EQ(assembly->offsetAt(0)->groupAt(0)->numSubassemblies(), 0);
}

// In the group A, B, C, D with B and D based on A and C on B, moving B to a base X elsewhere
// takes B and C along, in that order, directly behind X; A and D stay.
TEST_F(MembershipTest, MovingTakesTheDependantsAlong)
{
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        assembly->appendAssemblyOffset(AcGePoint2d(5.0, 0.0));
    }
    const AcDbObjectId a = member(L"A", 0);
    const AcDbObjectId b = member(L"B", 0, a);
    const AcDbObjectId c = member(L"C", 0, b);
    const AcDbObjectId d = member(L"D", 0, a);
    const AcDbObjectId x = member(L"X", 1);
    const AcDbObjectId y = member(L"Y", 1, x);
    VdDbSubassembly::BasePointLink link;
    link.baseSubassemblyId = x;
    link.pointNumber = 1;
    link.offsetNumber = 1;
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        assembly->recalcAllSubassemblies(0); // X has a result to hang B on
        const int before = CountingKind::calculations;
        assembly->cahngeSubassemblyBasePointLink(b, link);
        EXPECT_EQ(CountingKind::calculations, before + 1); // B is recomputed
    }
    EXPECT_EQ(groups(0), (std::vector<std::vector<AcDbObjectId>>{{a, d}}));
    EXPECT_EQ(groups(1), (std::vector<std::vector<AcDbObjectId>>{{x, b, c, y}}));
    EXPECT_EQ(linkOf(b).baseSubassemblyId, x);
    EXPECT_EQ(linkOf(c).baseSubassemblyId, b);

    // To an offset holding two groups: a new group "Группа 3", even beside a group so named.
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        auto* named = new VdRsAssemblyGroup;
        named->setName(L"Группа 3");
        assembly->offsetAtNumber(0)->addGroup(named);
        VdDbSubassembly::BasePointLink free;
        free.offsetNumber = 0;
        assembly->cahngeSubassemblyBasePointLink(d, free);
    }
    EXPECT_EQ(groupNames(0), (std::vector<CString>{L"Группа 1", L"Группа 3", L"Группа 3"}));
    EXPECT_EQ(groups(0), (std::vector<std::vector<AcDbObjectId>>{{a}, {}, {d}}));
}

// Mended: a link to an offset number no offset bears, to a base outside the assembly, or to a
// subassembly that moves along is refused; groups and links stay as they were.
TEST_F(MembershipTest, MovingToNoPlaceIsRefused)
{
    const AcDbObjectId a = member(L"A", 0);
    const AcDbObjectId b = member(L"B", 0, a);
    const AcDbObjectId c = member(L"C", 0, b);
    const AcDbObjectId stranger = subassembly(L"S", 0);
    const auto before = groups(0);
    const struct
    {
        const char* what;
        AcDbObjectId moved;
        AcDbObjectId base;
        int offsetNumber;
    } cases[] = {{"offset none bears", b, AcDbObjectId::kNull, 5},
                 {"base outside", b, stranger, 0},
                 {"own dependant", b, c, 0},
                 {"itself", b, b, 0},
                 {"no member", stranger, AcDbObjectId::kNull, 0}};
    for (const auto& row : cases)
    {
        VdDbSubassembly::BasePointLink link;
        link.baseSubassemblyId = row.base;
        link.offsetNumber = row.offsetNumber;
        {
            AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
            assembly->cahngeSubassemblyBasePointLink(row.moved, link);
        }
        EXPECT_EQ(groups(0), before) << row.what;
        EXPECT_EQ(linkOf(b).baseSubassemblyId, a) << row.what;
        EXPECT_EQ(linkOf(stranger).baseSubassemblyId, AcDbObjectId::kNull) << row.what;
    }
}

// One pass without a "MarkerPoint" kind, two with one anywhere; the marker points are the
// first points of the marker subassemblies that have a result.
TEST_F(MembershipTest, RecalculationRunsASecondPassForMarkerPoints)
{
    const AcDbObjectId a = member(L"A", 0);
    member(L"B", 0, a);
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
        AcArray<VdCrMarkerPoint> markers;
        markers.append(VdCrMarkerPoint(L"old", AcGePoint2d(1.0, 1.0)));
        assembly->getMarkerPoints(markers);
        EXPECT_TRUE(markers.isEmpty());
        CountingKind::calculations = 0;
        assembly->recalcAllSubassemblies(0);
        EXPECT_EQ(CountingKind::calculations, 2);
    }
    const AcDbObjectId marker = subassembly(L"Ось", 0, AcDbObjectId::kNull, 1, L"MarkerPoint");
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        EXPECT_EQ(assembly->addSubassemblyId(marker), 1);
        // Not yet calculated: its result holds no point, so it publishes nothing.
        AcArray<VdCrMarkerPoint> markers;
        assembly->getMarkerPoints(markers);
        EXPECT_TRUE(markers.isEmpty());
    }
    AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
    CountingKind::calculations = 0;
    assembly->recalcAllSubassemblies(1);
    EXPECT_EQ(CountingKind::calculations, 6);
    AcArray<VdCrMarkerPoint> markers;
    assembly->getMarkerPoints(markers);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0].name, CString(L"Ось"));
    // Hung on the main offset at (100, 50) with the shift (0.25, -0.5).
    EXPECT_EQ(markers[0].point, AcGePoint2d(100.25, 49.5));
}

// In a drawing the name is made unique among the assemblies without case and the tree
// follows; the name it bears already stays (mended); the main offset takes the name.
TEST_F(MembershipTest, NamingFollowsTheObjectTree)
{
    VdCrObjectManager& manager = *vdcrObjectManager();
    ASSERT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId other = addToModelSpace(new VdDbAssembly);
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        assembly->setName(L"Дорога");
        EXPECT_EQ(assembly->name(), CString(L"Дорога"));
        assembly->setName(L"Дорога");
        EXPECT_EQ(assembly->name(), CString(L"Дорога"));
        EXPECT_EQ(assembly->offsetAt(0)->name(), CString(L"Дорога"));
    }
    {
        AcDbObjectPointer<VdDbAssembly> assembly(other, AcDb::kForWrite);
        assembly->setName(L"ДОРОГА");
        EXPECT_EQ(assembly->name(), CString(L"ДОРОГА (1)"));
        EXPECT_EQ(assembly->offsetAt(0)->name(), CString(L"ДОРОГА (1)"));
        assembly->setNameWithoutCheck(L"Без дерева");
        EXPECT_EQ(assembly->name(), CString(L"Без дерева"));
        EXPECT_EQ(assembly->offsetAt(0)->name(), CString(L"ДОРОГА (1)"));
    }
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        assembly->setName(L"ДОРОГА (1)"); // another's name, in its own case
        EXPECT_EQ(assembly->name(), CString(L"ДОРОГА (1) (1)"));
        assembly->setName(L"Дорога");
        assembly->setName(L"дорога"); // its own name in other case: no suffix
        EXPECT_EQ(assembly->name(), CString(L"дорога"));
        assembly->setName(L"Трасса");
    }
    AcDbObjectPointer<VdDbTreeNode> node(manager.root(VdCr::kObjectAssembly, db), AcDb::kForRead);
    EXPECT_EQ(node->at(CString(L"Трасса")), assemblyId);
    EXPECT_EQ(node->at(CString(L"ДОРОГА (1)")), other);
    EXPECT_EQ(node->isKeyExist(L"Дорога"), 0);
    EXPECT_EQ(node->count(), 2);
}
} // namespace vdDbAssemblyMembershipTest
