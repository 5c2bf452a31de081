// The footprint link reactor: a moved curve recomputes every grading object linked to it, an
// erase of the curve unlinks them all and an undo links them again, an erased grading object
// leaves its curve, and a saved drawing reopened links its pairs again.

#include "VdDbGradeNew.h"
#include "VdSfGrdReactor.h"
#include "VdSfObjectsApp.h"
#include "vdsfFunctions.h"

#include "SrfTestSupport.h"
#include "TempFolder.h"

#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vdSfGrdReactorTest
{
namespace
{
using vdSrfTest::SrfModuleTest;

// The reactor belongs to the module's application and not to the fixture, so pairs made by one
// test would still be counted in the next unless TearDown drops them.
class VdSfGrdReactorTest : public SrfModuleTest
{
protected:
    VdSfGrdReactor* reactor() { return vdsfGetApplication()->reactor(); }

    // A straight open polyline from (0, 0) to (x, 0) in the model space.
    AcDbObjectId addPolyline(AcDbDatabase& db, double x)
    {
        auto* line = new AcDbPolyline;
        line->addVertexAt(0, AcGePoint2d(0, 0));
        line->addVertexAt(1, AcGePoint2d(x, 0));
        return addToModel(db, line);
    }

    // A grading object with a distance target following the curve, linked as an outside
    // command links it.
    AcDbObjectId addGrade(AcDbDatabase& db, const AcDbObjectId& curveId, bool link = true)
    {
        // The footprint is taken and calculated before the object joins the drawing, so it already
        // has a daylight line when the pair is linked. The far end of that line has the curve's
        // own x: the curve runs along the x axis and the slope leaves it at a right angle, so x =
        // 20 stays 20.
        auto* grade = new VdDbGradeNew;
        {
            // Read access must end with this block, because the same curve is opened for write
            // further down and an object still open for read would refuse that.
            AcDbObjectPointer<AcDbPolyline> curve(curveId, AcDb::kForRead);
            grade->init(curve.object(), curveId);
        }
        grade->setGradeTarget(VdDbGradeNew::kTargetDistance);
        grade->setTargetDistance(6.0);
        grade->calculate();
        const AcDbObjectId id = addToModel(db, grade);
        if (link)
        {
            // Both objects are open for write because adding a reactor changes them. The curve has
            // to report its moves and its erase, the grading object its own erase, and append then
            // records which belongs to which.
            AcDbObjectPointer<AcDbPolyline> curve(curveId, AcDb::kForWrite);
            AcDbObjectPointer<VdDbGradeNew> g(id, AcDb::kForWrite);
            curve->addReactor(reactor());
            g->addReactor(reactor());
            reactor()->append(id, curveId);
        }
        return id;
    }

    // The x of the far end of the first fill daylight line.
    double daylightEnd(const AcDbObjectId& id)
    {
        // An object that cannot be opened or has no fill line gives -1, which matches none of the
        // expected ends, so the test fails there instead of indexing an empty list.
        AcDbObjectPointer<VdDbGradeNew> g(id, AcDb::kForRead);
        if (g.openStatus() != Acad::eOk || g->fillDaylights().isEmpty())
            return -1.0;
        const auto* line = static_cast<const AcGePolyline3d*>(g->fillDaylights()[0]);
        return line->fitPointAt(line->numFitPoints() - 1).x;
    }

    void TearDown() override
    {
        // The tests compare length() with absolute counts such as 2, so the pairs of m_db have to
        // be gone before the next test starts.
        reactor()->unlinkDatabase(&m_db);
        SrfModuleTest::TearDown();
    }
};

TEST_F(VdSfGrdReactorTest, MovingTheCurveRecomputesEveryGradingObjectLinkedToIt)
{
    const AcDbObjectId curve = addPolyline(m_db, 20.0);
    const AcDbObjectId first = addGrade(m_db, curve), second = addGrade(m_db, curve);
    ASSERT_EQ(reactor()->length(), 2);
    EXPECT_NEAR(daylightEnd(first), 20.0, 1e-9);
    {
        // The inner block closes the curve. The change is notified on closing, so the grading
        // objects must be read after the brace and not inside it.
        AcDbObjectPointer<AcDbPolyline> line(curve, AcDb::kForWrite);
        line->setPointAt(1, AcGePoint2d(30, 0));
    }
    EXPECT_NEAR(daylightEnd(first), 30.0, 1e-9);
    EXPECT_NEAR(daylightEnd(second), 30.0, 1e-9);

    // A grading object that no longer follows its curve keeps its footprint.
    {
        AcDbObjectPointer<VdDbGradeNew> g(second, AcDb::kForWrite);
        g->setUpdateFromObject(0);
    }
    {
        AcDbObjectPointer<AcDbPolyline> line(curve, AcDb::kForWrite);
        line->setPointAt(1, AcGePoint2d(40, 0));
    }
    EXPECT_NEAR(daylightEnd(first), 40.0, 1e-9);
    EXPECT_NEAR(daylightEnd(second), 30.0, 1e-9);
}

TEST_F(VdSfGrdReactorTest, ErasingTheCurveUnlinksThemAllAndAnUndoLinksThemAgain)
{
    const AcDbObjectId curve = addPolyline(m_db, 20.0);
    const AcDbObjectId first = addGrade(m_db, curve), second = addGrade(m_db, curve);
    {
        AcDbObjectPointer<AcDbPolyline> line(curve, AcDb::kForWrite);
        // The erase also takes effect for the reactor by the time the block closes the curve, so
        // the pair count is read only afterwards.
        ASSERT_EQ(line->erase(), Acad::eOk);
    }
    EXPECT_EQ(reactor()->length(), 0) << "every pair of the curve";
    for (const AcDbObjectId& id : {first, second})
    {
        AcDbObjectPointer<VdDbGradeNew> g(id, AcDb::kForRead);
        EXPECT_EQ(g->updateFromObject(), 0);
        EXPECT_TRUE(g->footprintObjectId().isNull());
        EXPECT_EQ(g->footprintStartParam(), -1e20);
    }
    // An undo gives the grading objects their curve back; unerasing the curve links them again.
    for (const AcDbObjectId& id : {first, second})
    {
        // The id and the flag are put back by hand, ahead of the unerase. Nothing here calls
        // append, so the two pairs counted at the end can only come from the curve's return.
        AcDbObjectPointer<VdDbGradeNew> g(id, AcDb::kForWrite);
        g->setFootprintObjectId(curve);
        g->setUpdateFromObject(1);
    }
    {
        // The last argument allows an erased object to be opened; without it the open fails and
        // there is nothing to unerase.
        AcDbObjectPointer<AcDbPolyline> line(curve, AcDb::kForWrite, true);
        ASSERT_EQ(line->erase(false), Acad::eOk);
    }
    EXPECT_EQ(reactor()->length(), 2);
}

TEST_F(VdSfGrdReactorTest, AnErasedGradingObjectLeavesItsCurve)
{
    const AcDbObjectId curve = addPolyline(m_db, 20.0);
    const AcDbObjectId first = addGrade(m_db, curve), second = addGrade(m_db, curve);
    {
        AcDbObjectPointer<VdDbGradeNew> g(first, AcDb::kForWrite);
        ASSERT_EQ(g->erase(), Acad::eOk);
    }
    ASSERT_EQ(reactor()->length(), 1);
    // The pair of the erased object was at index 0, so the remaining one has moved down into its
    // place.
    EXPECT_EQ(reactor()->gradeAt(0), second);
    {
        AcDbObjectPointer<AcDbPolyline> line(curve, AcDb::kForWrite);
        line->setPointAt(1, AcGePoint2d(25, 0));
    }
    EXPECT_NEAR(daylightEnd(second), 25.0, 1e-9) << "the other grading object still follows the curve";
}

TEST_F(VdSfGrdReactorTest, AReopenedDrawingLinksItsPairsAgain)
{
    TempFolder folder("vd-srf-reactor");
    const std::filesystem::path drawing = folder.path() / "pad.vdw";
    {
        // This database is gone before the file is read back, and its object ids go with it. The
        // objects are added without links, so no pair is left pointing into it.
        AcDbDatabase db;
        const AcDbObjectId curve = addPolyline(db, 20.0);
        addGrade(db, curve, false);
        addGrade(db, curve, false);
        ASSERT_EQ(db.saveAs(drawing.wstring().c_str()), Acad::eOk);
    }
    // A database about to be filled by readDwgFile must be built without the default drawing
    // contents, hence the false.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(drawing.wstring().c_str()), Acad::eOk);
    const int before = reactor()->length();
    reactor()->linkDatabase(&reopened);
    ASSERT_EQ(reactor()->length(), before + 2);
    // The curve's id in the reopened drawing is a new one, so it is taken from the first pair
    // added after those counted in before.
    const AcDbObjectId curve = reactor()->sourceAt(before);
    {
        AcDbObjectPointer<AcDbPolyline> line(curve, AcDb::kForWrite);
        line->setPointAt(1, AcGePoint2d(35, 0));
    }
    EXPECT_NEAR(daylightEnd(reactor()->gradeAt(before)), 35.0, 1e-9);
    EXPECT_NEAR(daylightEnd(reactor()->gradeAt(before + 1)), 35.0, 1e-9);
    // TearDown unlinks only m_db, so the pairs of this local database have to be dropped while it
    // still exists.
    reactor()->unlinkDatabase(&reopened);
    EXPECT_EQ(reactor()->length(), before) << "closing the drawing drops its pairs";
}
} // namespace
} // namespace vdSfGrdReactorTest
