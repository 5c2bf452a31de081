// The assembly in the drawing: the title anchors over its lanes and its fixed extents, grips
// with their glyphs and moves, snaps, transformation (the base point alone), drawing only in
// plan views with the recalculation that grips ask for, the targets and codes it hands to
// design sections, and the erase of its subassemblies with it.

#include "SubassemblyDrawingTest.h"

#include "VdCrObjectManager.h"
#include "VdDbCorridorAssemblyStyle.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsTarget.h"

#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace vdDbAssemblyDrawTest
{
namespace
{
class AssemblyDrawTest : public SubassemblyDrawingTest
{
protected:
    // Three lanes chained on the main offset of an assembly at (100, 50): w 3.5, 2.5, 1.0 with
    // g -0.02, -0.04, 0.5, each hung on the edge point (1) of the one before.
    AcDbObjectId chainedLanes(std::vector<AcDbObjectId>* lanes = nullptr)
    {
        vdcrRegisterSubassemblyBaseClass(new TestLaneKind(L"Lane1", 3.5, -0.02));
        vdcrRegisterSubassemblyBaseClass(new TestLaneKind(L"Lane2", 2.5, -0.04));
        vdcrRegisterSubassemblyBaseClass(new TestLaneKind(L"Lane3", 1.0, 0.5));
        const AcDbObjectId assembly = addAssembly(AcGePoint2d(100.0, 50.0));
        const AcDbObjectId first = addSubassembly(L"Lane1", assembly, link({}, 0, 0), L"Полоса 1");
        const AcDbObjectId second = addSubassembly(L"Lane2", assembly, link(first, 1, 0), L"Полоса 2");
        const AcDbObjectId third = addSubassembly(L"Lane3", assembly, link(second, 1, 0), L"Полоса 3");
        if (lanes != nullptr)
            *lanes = {first, second, third};
        return assembly;
    }

    std::vector<AcGePoint3d> snaps(const VdDbAssembly& assembly) const
    {
        AcGePoint3dArray points;
        points.append(AcGePoint3d(9.0, 9.0, 9.0));
        AcDbIntArray geomIds;
        EXPECT_EQ(assembly.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), points,
                                          geomIds),
                  Acad::eOk);
        return std::vector<AcGePoint3d>(points.begin(), points.end());
    }
};
} // namespace

// Box of the base point and the lanes: left 100, right 107, bottom 49.83, top 50.33.
TEST_F(AssemblyDrawTest, AnchorsLieOnTheLanesWhileTheExtentsStayAroundTheBasePoint)
{
    const AcDbObjectId id = chainedLanes();
    AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForRead);
    ASSERT_EQ(assembly.openStatus(), Acad::eOk);
    const struct
    {
        int anchor;
        double x;
        double y;
    } cases[] = {{7, 103.5, 50.08}, {11, 107.0, 49.83}, {3, 100.0, 50.33}, {1, 100.0, 50.08}, {0, 100.0, 50.33},
                 {2, 100.0, 49.83},  {9, 100.0, 49.83},  {5, 107.0, 50.33}, {13, 0.0, 0.0}};
    for (const auto& row : cases)
    {
        const AcGePoint2d point = assembly->acadLocationPoint(static_cast<VdSt::AnchorLocationType>(row.anchor));
        EXPECT_NEAR(point.x, row.x, 1e-9) << row.anchor;
        EXPECT_NEAR(point.y, row.y, 1e-9) << row.anchor;
    }
    AcDbExtents extents;
    ASSERT_EQ(assembly->getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.minPoint(), AcGePoint3d(95.0, 45.0, 0.0));
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(105.0, 55.0, 0.0));
    EXPECT_EQ(assembly->isPlanar(), Adesk::kTrue);
    CLSID clsid{};
    ASSERT_EQ(assembly->getClassID(&clsid), Acad::eOk);
    CLSID expected{};
    CLSIDFromString(L"{D97DABDA-A412-4C54-A754-79BC703465BF}", &expected);
    EXPECT_EQ(std::memcmp(&clsid, &expected, sizeof clsid), 0);
}

// Offsets 0, 1, 2 give three grips and three snaps; the base grip carries every offset, an
// offset grip its offset alone; the grips draw a square and circles; a rotation moves the base
// point only.
TEST_F(AssemblyDrawTest, GripsMoveTheBasePointOrOneOffset)
{
    const AcDbObjectId id = addAssembly(AcGePoint2d(100.0, 200.0));
    AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForWrite);
    assembly->appendAssemblyOffset(AcGePoint2d(-4.0, 1.0));
    assembly->appendAssemblyOffset(AcGePoint2d(6.0, -2.0));
    EXPECT_EQ(snaps(*assembly),
              (std::vector<AcGePoint3d>{{100.0, 200.0, 0.0}, {96.0, 201.0, 0.0}, {106.0, 198.0, 0.0}}));

    AcDbGripDataPtrArray grips;
    ASSERT_EQ(assembly->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 3);
    EXPECT_EQ(grips[1]->gripPoint(), AcGePoint3d(96.0, 201.0, 0.0));
    std::vector<size_t> drawn;
    for (AcDbGripData* grip : grips)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        EXPECT_TRUE(VdDbAssembly::grip_worldDraw(grip, &context.worldDraw(), id, AcDbGripOperations::kWarmGrip,
                                                 nullptr, 5.0));
        drawn.push_back(list.size());
    }
    EXPECT_GT(drawn[0], 0u);
    EXPECT_GT(drawn[1], 0u);
    EXPECT_EQ(drawn[1], drawn[2]);
    // Another kind draws nothing and still answers true.
    VdDbAssembly::GripRecord other{7, 0};
    AcDbGripData stray(AcGePoint3d(), &other);
    vdhost::GiDisplayList none;
    vdhost::GiDisplayContext context(none);
    EXPECT_TRUE(VdDbAssembly::grip_worldDraw(&stray, &context.worldDraw(), id, AcDbGripOperations::kWarmGrip,
                                             nullptr, 5.0));
    EXPECT_TRUE(none.empty());

    AcDbVoidPtrArray base;
    base.append(grips[0]->appData());
    ASSERT_EQ(assembly->moveGripPointsAt(base, AcGeVector3d(1.0, 1.0, 9.0), 0), Acad::eOk);
    EXPECT_EQ(snaps(*assembly),
              (std::vector<AcGePoint3d>{{101.0, 201.0, 0.0}, {97.0, 202.0, 0.0}, {107.0, 199.0, 0.0}}));
    AcDbVoidPtrArray first;
    first.append(grips[1]->appData());
    ASSERT_EQ(assembly->moveGripPointsAt(first, AcGeVector3d(0.0, -0.5, 0.0), 0), Acad::eOk);
    EXPECT_EQ(assembly->offsetAtNumber(1)->offsetElevation(), AcGePoint2d(-4.0, 0.5));
    EXPECT_EQ(assembly->offsetAtNumber(2)->offsetElevation(), AcGePoint2d(6.0, -2.0));
    assembly->gripStatus(AcDb::kGripsToBeDeleted);
    for (AcDbGripData* grip : grips)
        delete grip;

    ASSERT_EQ(assembly->transformBy(AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin)),
              Acad::eOk);
    EXPECT_NEAR(assembly->position().x, -201.0, 1e-9);
    EXPECT_NEAR(assembly->position().y, 101.0, 1e-9);
    EXPECT_EQ(assembly->offsetAtNumber(2)->offsetElevation(), AcGePoint2d(6.0, -2.0));
}

// Nothing outside plan views; in plan the style draws, and a grip move makes the next drawing
// that is not a drag recalculate the lanes first.
TEST_F(AssemblyDrawTest, DrawsInPlanViewsAndRecalculatesAfterAGripMove)
{
    const AcDbObjectId id = addAssembly(AcGePoint2d(0.0, 0.0));
    addSubassembly(L"Lane", id, link({}, 0, 0), L"Полоса");
    auto* style = new VdDbCorridorAssemblyStyle;
    AcDbObjectId styleId;
    ASSERT_EQ(db->addAcDbObject(styleId, style), Acad::eOk);
    style->close();
    AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForWrite);
    const auto draw = [&](AcGiRegenType type, bool dragging) {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setRegenType(type);
        context.setDragging(dragging);
        EXPECT_EQ(assembly->worldDraw(&context.worldDraw()), Adesk::kTrue);
        return list.size();
    };
    EXPECT_EQ(draw(kAcGiStandardDisplay, false), 0u); // no style yet
    assembly->setStyleId(styleId);
    EXPECT_GT(draw(kAcGiStandardDisplay, false), 0u);
    EXPECT_EQ(draw(kAcGiHideOrShadeCommand, false), 0u);
    EXPECT_EQ(draw(kAcGiRenderCommand, false), 0u);

    AcDbGripDataPtrArray grips;
    ASSERT_EQ(assembly->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    AcDbVoidPtrArray moved;
    moved.append(grips[0]->appData());
    ASSERT_EQ(assembly->moveGripPointsAt(moved, AcGeVector3d(2.0, 0.0, 0.0), 0), Acad::eOk);
    assembly->gripStatus(AcDb::kGripsToBeDeleted);
    for (AcDbGripData* grip : grips)
        delete grip;
    const int before = lane->calculations;
    draw(kAcGiStandardDisplay, true);
    EXPECT_EQ(lane->calculations, before);
    draw(kAcGiStandardDisplay, false);
    EXPECT_EQ(lane->calculations, before + 1);
    draw(kAcGiStandardDisplay, false);
    EXPECT_EQ(lane->calculations, before + 1);
}

// Per offset an offset and an elevation target ("Ось трассы" for the first offset, else the
// offset's name), then the lanes' own targets, all with the owner given; codes of every lane.
TEST_F(AssemblyDrawTest, TargetsAndCodesComeInAssemblyOrder)
{
    std::vector<AcDbObjectId> lanes;
    const AcDbObjectId id = chainedLanes(&lanes);
    AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForWrite);
    for (const double x : {-3.0, 4.0, 5.0})
        assembly->appendAssemblyOffset(AcGePoint2d(x, 0.0));
    assembly->removeAssemblyOffset(1);
    assembly->removeAssemblyOffset(2);
    ASSERT_EQ(assembly->offsetsCount(), 2);

    AcArray<VdRsTarget*> targets;
    assembly->getAllTargets(targets, assembly.object());
    ASSERT_EQ(targets.length(), 7);
    const struct
    {
        const wchar_t* name;
        const wchar_t* key;
        VdRsTarget::TargetType type;
    } expected[] = {
        {L"Ось трассы", L"O0", VdRsTarget::kTargetAssemblyOffset},
        {L"Ось трассы", L"E0", VdRsTarget::kTargetAssemblyElevation},
        {L"Смещение право (3)", L"O3", VdRsTarget::kTargetAssemblyOffset},
        {L"Смещение право (3)", L"E3", VdRsTarget::kTargetAssemblyElevation},
    };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(targets[i]->name(), CString(expected[i].name)) << i;
        EXPECT_EQ(targets[i]->key(), CString(expected[i].key)) << i;
        EXPECT_EQ(targets[i]->type(), expected[i].type) << i;
        EXPECT_TRUE(targets[i]->subassemblyId().isNull()) << i;
    }
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(targets[4 + i]->key(), CString(L"Edge"));
        EXPECT_EQ(targets[4 + i]->subassemblyId(), lanes[static_cast<size_t>(i)]);
    }
    for (VdRsTarget* target : targets)
    {
        EXPECT_EQ(target->ownerDbObject(), assembly.object());
        delete target;
    }

    AcArray<CString> points;
    AcArray<CString> links;
    AcArray<CString> shapes;
    shapes.append(L"old");
    assembly->getCodes(points, links, shapes);
    EXPECT_EQ(std::vector<CString>(points.begin(), points.end()), (std::vector<CString>{L"Crown", L"ETW"}));
    EXPECT_EQ(std::vector<CString>(links.begin(), links.end()), (std::vector<CString>{L"Top"}));
    EXPECT_TRUE(shapes.isEmpty());
}

// Erasing the assembly takes it out of the object tree and erases its subassemblies; bringing
// it back brings back nothing else.
TEST_F(AssemblyDrawTest, ErasingTakesTheSubassembliesAlong)
{
    ASSERT_EQ(vdcrObjectManager()->createDatabase(db), 1);
    std::vector<AcDbObjectId> lanes;
    const AcDbObjectId id = chainedLanes(&lanes);
    ASSERT_EQ(vdcrObjectManager()->addObject(VdCr::kObjectAssembly, L"Сборка", id, db), 1);
    {
        AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForWrite);
        ASSERT_EQ(assembly->erase(), Acad::eOk);
        AcDbObjectIdArray members;
        assembly->getAllSubassemblies(members);
        EXPECT_EQ(members.length(), 3); // the groups keep their members
    }
    for (const AcDbObjectId& lane : lanes)
        EXPECT_TRUE(lane.isErased());
    EXPECT_TRUE(vdcrObjectManager()->getAssembly(L"Сборка", db).isNull());
    AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForWrite, true);
    ASSERT_EQ(assembly->erase(false), Acad::eOk);
    for (const AcDbObjectId& lane : lanes)
        EXPECT_TRUE(lane.isErased());
}
} // namespace vdDbAssemblyDrawTest
