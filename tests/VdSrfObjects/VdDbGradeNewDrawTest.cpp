// What the grading object draws: in plan its footprint, daylight lines, hachures and labels
// and no surface; in a 3-D view its footprint, daylight lines and three surfaces; while dragged
// only the footprint, daylight lines and strokes, all under marker 1. Grips, snaps, explode
// and the editor entry points.

#include "VdDbGradeNew.h"

#include "SrfTestSupport.h"

#include "db/AcDbObjectPointer.h"
#include "ed/AcAxUpdate.h"
#include "ge/AcGePolyline3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace vdDbGradeNewDrawTest
{
namespace
{
using vdSrfTest::SrfModuleTest;

// Builds a computed square pad, replays its worldDraw into an in-memory display list, and tallies
// the recorded primitives by kind and by selection marker. The drawing test compares those tallies
// with the lengths of the pad's own result arrays, so most expected counts follow the computation.
// The other tests call the grip, snap, explode and recalculation entry points directly. The view
// direction must be set before drawing and the pad calculated before its results are read.
class VdDbGradeNewDrawTest : public SrfModuleTest
{
protected:
    // A computed pad: a closed 10 x 10 square, fill 2 down at 1 : 1.5 outward, mitred.
    std::unique_ptr<VdDbGradeNew> pad()
    {
        auto g = std::make_unique<VdDbGradeNew>();
        VdDb3dPolyline square;
        vdSrfTest::addVertices(square, {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}}, true);
        g->init(&square, AcDbObjectId::kNull);
        g->setTargetElevation(-2.0);
        // Corner settings are changed before calculate so that the results the tests read are
        // built with them.
        for (auto& c : g->cornerSlovingArray())
            c.solving = 0;
        g->calculate();
        return g;
    }

    // Counts of primitives by kind and by marker.
    struct Drawn
    {
        // A kind that was never drawn has no entry, so tests use count() to prove absence, while
        // at() throws if an expected kind is missing.
        std::map<vdhost::GiPrimitive::Kind, int> kinds;
        std::map<Adesk::GsMarker, int> markers;
    };
    Drawn draw(VdDbGradeNew& g, bool plan, bool dragging = false)
    {
        vdSrfTest::look(plan ? AcGeVector3d::kZAxis : AcGeVector3d(1, -1, 1));
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDragging(dragging);
        g.worldDraw(&context.worldDraw());
        Drawn d;
        for (const vdhost::GiPrimitive& p : list)
        {
            ++d.kinds[p.kind];
            ++d.markers[p.traits.marker];
        }
        return d;
    }
};

TEST_F(VdDbGradeNewDrawTest, PlanAndThreeDViewsDrawTheirComponents)
{
    auto g = pad();
    ASSERT_EQ(g->fillDaylights().length(), 1);
    const int strokes = g->fillProjections().length();
    ASSERT_GT(strokes, 0);
    const Drawn plan = draw(*g, true);
    EXPECT_EQ(plan.kinds.count(vdhost::GiPrimitive::kShellFace), 0u) << "no surface in plan";
    EXPECT_EQ(plan.kinds.at(vdhost::GiPrimitive::kText), 4) << "one label per vertex";
    // The footprint and the daylight line, then one two-point line per stroke.
    EXPECT_GE(plan.kinds.at(vdhost::GiPrimitive::kPolyline), 2 + strokes);
    // The lower bound adds one daylight line, the strokes and four labels; the footprint is left
    // out of it.
    EXPECT_GE(plan.markers.at(3), 1 + strokes + 4);

    const Drawn other = draw(*g, false);
    EXPECT_EQ(other.kinds.count(vdhost::GiPrimitive::kText), 0u) << "no labels in 3-D";
    // Each index array holds one entry per triangle, so the length of the first is the face count.
    const int faces = g->fillSurfaceIndex1().length() + g->footprintSurfaceIndex1().length();
    EXPECT_EQ(other.kinds.at(vdhost::GiPrimitive::kShellFace), faces) << "the fill and footprint surfaces";

    const Drawn dragged = draw(*g, true, true);
    EXPECT_EQ(dragged.markers.size(), 1u);
    EXPECT_EQ(dragged.markers.count(1), 1u) << "everything under marker 1";
    EXPECT_GE(dragged.kinds.at(vdhost::GiPrimitive::kPolyline), 2 + strokes) << "the strokes under marker 1 too";
}

TEST_F(VdDbGradeNewDrawTest, GripsSnapsAndExplode)
{
    auto g = pad();
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    g->getGripPoints(grips, modes, ids);
    EXPECT_TRUE(grips.isEmpty()) << "the footprint follows its source";
    // The first call left the arrays empty, so the four grips counted below come from the second
    // call alone.
    g->setUpdateFromObject(0);
    g->getGripPoints(grips, modes, ids);
    EXPECT_EQ(grips.length(), 4);

    AcGePoint3dArray snaps;
    const AcGeMatrix3d identity;
    g->getOsnapPoints(AcDb::kOsModeNear, 3, AcGePoint3d(5, -20, 0), AcGePoint3d(), identity, snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_NEAR(snaps[0].y, -3.0, 1e-9) << "the nearest point of the fill daylight line";
    // Emptied so that the next count covers end snaps only.
    snaps.setLogicalLength(0);
    g->getOsnapPoints(AcDb::kOsModeEnd, 3, AcGePoint3d(5, -20, 0), AcGePoint3d(), identity, snaps, ids);
    EXPECT_EQ(snaps.length(), static_cast<const AcGePolyline3d*>(g->fillDaylights()[0])->numFitPoints());

    AcDbVoidPtrArray pieces;
    ASSERT_EQ(g->explode(pieces), Acad::eOk);
    EXPECT_GT(pieces.length(), g->fillProjections().length());
    // The exploded pieces belong to the caller and are in no database, so they are freed here.
    for (void* p : pieces)
        delete static_cast<AcDbEntity*>(p);

    AcGePoint3dArray none;
    EXPECT_NE(g->intersectWith(g.get(), AcDb::kOnBothOperands, none), Acad::eOk);
}

TEST_F(VdDbGradeNewDrawTest, EditorEntryPointsRecomputeTheEditorObjectAndTellThePalette)
{
    // Starts from an empty list, because the check further down compares the whole list.
    vdhost::clearPropertyUpdates();
    VdDb3dPolyline edited;
    vdSrfTest::addVertices(edited, {{0, 0, 1}, {20, 0, 1}});
    VdDbGradeNew::ReCalculateGrade(edited); // no editor object: nothing
    auto* g = new VdDbGradeNew;
    g->setTargetElevation(-2.0);
    const AcDbObjectId id = addToModel(m_db, g);
    {
        AcDbObjectPointer<VdDbGradeNew> open(id, AcDb::kForWrite);
        open->SetRecalculateForEditor(open.object());
        VdDbGradeNew::ReCalculateGrade(edited);
        // The object was created without a footprint, so these two vertices can only have come
        // from the edited line.
        EXPECT_EQ(open->footprint()->numVerts(), 2);
        EXPECT_EQ(open->fillDaylights().length(), 1);
        EXPECT_EQ(open->cornerSlovingArray().length(), 2);
        // Unregistered while still open, so no later recalculation reaches it through the editor
        // pointer.
        open->SetRecalculateForEditor(nullptr);
    }
    // Equality with a single id also proves that the earlier call without an editor object
    // reported nothing.
    EXPECT_EQ(vdhost::propertyUpdates(), (std::vector<AcDbObjectId>{id}));
    {
        // Destroyed at the end of this block while still registered, which leaves its destructor
        // to clear the editor pointer.
        auto temporary = std::make_unique<VdDbGradeNew>();
        temporary->SetRecalculateForEditor(temporary.get());
    }
    EXPECT_EQ(VdDbGradeNew::editorObject(), nullptr) << "cleared when the editor object goes";
}
} // namespace
} // namespace vdDbGradeNewDrawTest
