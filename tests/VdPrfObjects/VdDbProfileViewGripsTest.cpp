// The profile view's grips, snaps, intersections and label sub-entities. The default window is
// stations 0 to 2000 and elevations 0 to 50 at scales 0.5 and 5, so the frame is 1000 by 250
// drawing units from the insertion point.

#include "ProfileViewTestSupport.h"

#include "VdRsProfileViewLabel.h"
#include "VdRsProfileViewLabelSet.h"
#include "vdobGripGlyphs.h"
#include "vdutProject.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbGripData.h"
#include "db/AcDbLine.h"
#include "ge/AcGeMatrix3d.h"

#include <climits>
#include <cmath>
#include <vector>

namespace vdDbProfileViewGripsTest
{
namespace
{
using Record = VdDbProfileView::GripRecord;

// The tolerance bounds each coordinate's difference, not the distance between the points. The
// checks are EXPECT, so a wrong x still lets y and z be reported.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The 2-D overload takes the expected point as two numbers, so in a call with five arguments the
// last one is the tolerance.
void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// The grips a view hands out, released (frame grips) when the set goes.
struct ViewGrips
{
    // Holds the entity by reference, so the entity must outlive this object. Declare it after the
    // object pointer that keeps the view open: locals go in reverse order, and the release in the
    // destructor then still reaches an open view.
    explicit ViewGrips(AcDbEntity& entity) : entity(entity) {}
    ~ViewGrips()
    {
        // The grip data belongs to whoever asked for it and is deleted here. The records behind
        // appData() are not deleted with it; the status call that follows tells the entity they
        // are no longer needed.
        for (AcDbGripData* grip : grips)
            delete grip;
        // A default path has the null sub-entity type, which stands for frame grips. A test asking
        // for label grips must set path before this object goes, or the release is sent to the
        // wrong one of the two calls.
        if (path.subentId().type() == AcDb::kNullSubentType)
            entity.gripStatus(AcDb::kGripsToBeDeleted);
        else
            entity.subentGripStatus(AcDb::kGripsToBeDeleted, path);
    }
    // Reads the record the view hung on grip i. The cast is unchecked and i must be below
    // grips.length(). A reference is returned so that a test can pass the record's address back to
    // the move calls.
    Record& record(int i) const { return *static_cast<Record*>(grips[i]->appData()); }
    AcDbEntity& entity;
    AcDbGripDataPtrArray grips;
    AcDbFullSubentPath path;
};

// Where two 2-D segments cross (parameters within [0, 1] on both), by Cramer's rule.
bool crossing(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c, const AcGePoint2d& d,
              AcGePoint2d& at)
{
    // Solves a + r*t = c + s*u. With a (0, 0), b (10, 0), c (4, -5) and d (4, 5) the denominator
    // is 10 * 10 = 100, t is 40 / 100 = 0.4 and u is 50 / 100 = 0.5, so the segments cross at (4,
    // 0).
    const AcGeVector2d r = b - a;
    const AcGeVector2d s = d - c;
    const double denominator = r.x * s.y - r.y * s.x;
    // Parallel segments and segments of no length end here, before the division. Collinear
    // segments that overlap count as not crossing too.
    if (std::fabs(denominator) < 1e-12)
        return false;
    const AcGeVector2d q = c - a;
    const double t = (q.x * s.y - q.y * s.x) / denominator;
    const double u = (q.x * r.y - q.y * r.x) / denominator;
    // The small slack lets segments that merely touch at an end count as crossing despite
    // rounding, which matters at the corners of the frame. On a false answer the output point is
    // left as it was.
    if (t < -1e-9 || t > 1.0 + 1e-9 || u < -1e-9 || u > 1.0 + 1e-9)
        return false;
    at = a + r * t;
    return true;
}

// Shared helpers for the grip, snap and label tests. The add functions return ids of closed views,
// so each test opens its view in the mode it needs.
class ViewGripsTest : public ProfileViewTest
{
protected:
    void TearDown() override
    {
        // Undoes the project that a test may have made current. It is set through a free function
        // and not held by the fixture, so it would otherwise still be in force for the next test.
        vdutSetProjectData(0, GUID{});
        ProfileViewTest::TearDown();
    }
    AcDbObjectId addStyledView(bool reversed) const
    {
        // The style is created first and then set on the finished view. The object pointer closes
        // the view when the function returns, which leaves the id free to be opened again.
        const AcDbObjectId style = addViewStyle(reversed);
        const AcDbObjectId id = addView(0.5, 5.0);
        AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
        view->setStyleId(style);
        return id;
    }
    // Moves the frame grips of the given kinds by the offset; answers the moved view's window.
    void dragFrame(const AcDbObjectId& id, std::initializer_list<int> kinds, const AcGeVector3d& offset) const
    {
        AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
        ViewGrips offered(*view);
        // ASSERT leaves only this helper, not the test that called it. After a failure here the
        // test goes on with a view that was not dragged.
        ASSERT_EQ(view->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        AcDbVoidPtrArray moved;
        // Collects the records by kind, because the position of a kind in the grip array depends
        // on the direction of the view. A kind the view does not offer adds nothing to the list.
        for (int kind : kinds)
            for (int i = 0; i < offered.grips.length(); ++i)
                if (offered.record(i).kind == kind)
                    moved.append(&offered.record(i));
        ASSERT_EQ(view->moveGripPointsAt(moved, offset, 0), Acad::eOk);
    }
    // A view in model space holding a station-elevation label at (500, 20), a depth label from
    // (800, 10) to (1200, 30) and a station-elevation label at (1500, 40).
    AcDbObjectId addLabelledView() const
    {
        auto* view = new VdDbProfileView;
        // Half a drawing unit per station and five per elevation unit put the first label at (500
        // * 0.5, 20 * 5) = (250, 100), a place the snap and grip tests count on.
        view->setScale(0.5, 5.0, 1.0);
        auto* first = new VdRsProfileViewLabel;
        first->setPositionSE(AcGePoint2d(500.0, 20.0));
        auto* depth = new VdRsProfileViewLabel;
        depth->setType(VdPf::kStyleViewLabelDepth);
        depth->setStartSE(AcGePoint2d(800.0, 10.0));
        depth->setEndSE(AcGePoint2d(1200.0, 30.0));
        auto* third = new VdRsProfileViewLabel;
        third->setPositionSE(AcGePoint2d(1500.0, 40.0));
        // The order of the appends fixes the markers: the label at index i answers to marker -(i +
        // 1), so these three are -1, -2 and -3. The labels are handed to the set and not deleted
        // here.
        view->labelSet().append(first);
        view->labelSet().append(depth);
        view->labelSet().append(third);
        AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
        AcDbObjectId model;
        EXPECT_EQ(table->getAt(L"*Model_Space", model), Acad::eOk);
        AcDbObjectPointer<AcDbBlockTableRecord> space(model, AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, view), Acad::eOk);
        // Appending to a block table record leaves the new entity open for write. Unless it is
        // closed here, the tests could not open it again by its id.
        view->close();
        return id;
    }
    // Builds the path the host would hand back for a label: the view as the only object, and the
    // label's negative marker as the index of a class sub-entity.
    static AcDbFullSubentPath labelPath(const AcDbObjectId& id, Adesk::GsMarker marker)
    {
        AcDbObjectIdArray ids;
        ids.append(id);
        return AcDbFullSubentPath(ids, AcDbSubentId(VdDbProfileView::desc(), marker));
    }
};

// ---- Frame grips ----

TEST_F(ViewGripsTest, FrameGripsOfAPlainAndAReversedView)
{
    // One direction of the view with its four grips, in the order in which getGripPoints must
    // return them. The three arrays run in parallel.
    struct Case
    {
        bool reversed;
        int kinds[4];
        AcGePoint3d points[4];
        int glyphs[4];
    };
    // The width is 2000 * 0.5 = 1000 and the height 50 * 5 = 250. A reversed view grows to the
    // left of its insertion point, so its far grips lie at x = -1000 and carry other kinds than
    // those of the plain view.
    const Case cases[] = {
        {false,
         {0, 2, 3, 6},
         {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(0, 250, 0), AcGePoint3d(1000, 250, 0)},
         {0, 10, 7, 9}},
        {true,
         {0, 1, 4, 5},
         {AcGePoint3d(0, 0, 0), AcGePoint3d(-1000, 0, 0), AcGePoint3d(0, 250, 0), AcGePoint3d(-1000, 250, 0)},
         {0, 8, 9, 7}},
    };
    for (const Case& c : cases)
    {
        const AcDbObjectId id = addStyledView(c.reversed);
        AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForRead);
        ViewGrips offered(*view);
        ASSERT_EQ(view->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        ASSERT_EQ(offered.grips.length(), 4);
        for (int i = 0; i < 4; ++i)
        {
            AcDbGripData* grip = offered.grips[i];
            EXPECT_EQ(offered.record(i).kind, c.kinds[i]) << c.reversed << i;
            // The index -1 marks a record that belongs to the frame and not to a label.
            EXPECT_EQ(offered.record(i).labelIndex, -1);
            expectPoint(grip->gripPoint(), c.points[i]);
            EXPECT_EQ(grip->toolTipFunc(), nullptr);
            // The pointer is asserted before it is called, since calling a null callback would end
            // the whole test run.
            ASSERT_NE(grip->hotGripFunc(), nullptr);
            EXPECT_EQ(grip->hotGripFunc()(grip, id, 0), AcDbGripOperations::eOk);
            EXPECT_EQ(grip->hoverFunc()(grip, id, 0), AcDbGripOperations::eOk);
            // The glyph of the kind, turned along X.
            vdhost::GiDisplayList ours;
            vdhost::GiDisplayList direct;
            {
                vdhost::GiDisplayContext context(ours);
                grip->worldDraw()(grip, &context.worldDraw(), id, AcDbGripOperations::kWarmGrip, nullptr, 5.0);
            }
            {
                vdhost::GiDisplayContext context(direct);
                vdobGripWorldDraw(c.glyphs[i], grip, &context.worldDraw(), id, AcDbGripOperations::kWarmGrip,
                                  nullptr, 5.0, AcGeVector2d::kXAxis);
            }
            // The grip's own drawing must match the glyph drawn directly, point for point. Equal
            // sizes keep the index in the loop valid for both lists, and the check for emptiness
            // stops two blank drawings from passing as equal.
            ASSERT_EQ(ours.size(), direct.size());
            ASSERT_FALSE(ours.empty());
            for (std::size_t j = 0; j < ours.size(); ++j)
                ASSERT_EQ(ours[j].points, direct[j].points);
        }
    }
}

TEST_F(ViewGripsTest, FrameDragsMoveTheViewOrStretchItsWindowNeverPastTheStart)
{
    const AcDbObjectId plain = addStyledView(false);
    {
        // Both windows start out following their contents, so the checks below can tell which of
        // the two flags a drag switches off.
        AcDbObjectPointer<VdDbProfileView> view(plain, AcDb::kForWrite);
        view->setStationDynamic(1);
        view->setElevationDynamic(1);
    }
    // Left past the start station: the end stays, the station window stops following.
    dragFrame(plain, {2}, AcGeVector3d(-1100.0, 0.0, 0.0));
    {
        AcDbObjectPointer<VdDbProfileView> view(plain, AcDb::kForRead);
        // The frame is 1000 wide, so a drag of 1100 to the left would put the end at station -200.
        // The exact 2000 shows that the drag is dropped and not cut off at the start station.
        EXPECT_EQ(view->endStation(), 2000.0);
        EXPECT_EQ(view->isStationDynamic(), 0);
        EXPECT_EQ(view->isElevationDynamic(), 1);
    }
    // Kind 6 is the far corner and stretches both ways at once: 100 / 0.5 = 200 more stations and
    // 50 / 5 = 10 more elevation units. This time the elevation window stops following as well.
    dragFrame(plain, {6}, AcGeVector3d(100.0, 50.0, 0.0));
    {
        AcDbObjectPointer<VdDbProfileView> view(plain, AcDb::kForRead);
        EXPECT_NEAR(view->endStation(), 2200.0, 1e-9);
        EXPECT_NEAR(view->endElevation(), 60.0, 1e-9);
        EXPECT_EQ(view->isElevationDynamic(), 0);
    }
    // The frame is now 60 * 5 = 300 high, so 400 down would pass the start elevation, and the end
    // must stay at 60. The next drag takes kind 0, which shifts the insertion point and leaves the
    // window alone.
    dragFrame(plain, {3}, AcGeVector3d(0.0, -400.0, 0.0));
    dragFrame(plain, {0}, AcGeVector3d(7.0, -3.0, 0.0));
    {
        AcDbObjectPointer<VdDbProfileView> view(plain, AcDb::kForRead);
        EXPECT_NEAR(view->endElevation(), 60.0, 1e-9);
        expectPoint(view->position(), AcGePoint3d(7.0, -3.0, 0.0));
        EXPECT_EQ(view->startStation(), 0.0);
    }
    // Reversed: the end station lies to the left.
    const AcDbObjectId reversed = addStyledView(true);
    // The sign is turned round here: 100 to the left adds 200 stations. Upward is the same in both
    // directions, and 25 / 5 adds 5 elevation units.
    dragFrame(reversed, {1}, AcGeVector3d(-100.0, 0.0, 0.0));
    dragFrame(reversed, {4}, AcGeVector3d(0.0, 25.0, 0.0));
    AcDbObjectPointer<VdDbProfileView> view(reversed, AcDb::kForRead);
    EXPECT_NEAR(view->endStation(), 2200.0, 1e-9);
    EXPECT_NEAR(view->endElevation(), 55.0, 1e-9);
}

TEST_F(ViewGripsTest, RecordsNeverReleasedByTheHostGoWithTheView)
{
    // The leak checker of the sanitizer build finds any record left behind.
    auto* view = new VdDbProfileView;
    // A plain array is used instead of ViewGrips, whose destructor would send the very release
    // this test has to leave out.
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(view->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    view->labelSet().append(new VdRsProfileViewLabel);
    // The path names no object, only the type and the marker -1. That is enough for the view to
    // find its first label.
    ASSERT_EQ(view->getGripPointsAtSubentPath(AcDbFullSubentPath(AcDb::kClassSubentType, -1), grips, 1.0, 5,
                                              AcGeVector3d::kZAxis, 0),
              Acad::eOk);
    // Four frame grips and one label grip. Requests append to the array and do not clear it, so
    // another frame request brings the count to nine.
    ASSERT_EQ(grips.length(), 5);
    // A second request before the first is released keeps both sets of records.
    ASSERT_EQ(view->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_EQ(grips.length(), 9);
    // Only the grip data is deleted. The records stay with the view, and its destructor has to
    // free them.
    for (AcDbGripData* grip : grips)
        delete grip;
    delete view;
}

TEST_F(ViewGripsTest, AViewOfAnotherProjectOffersNoGrips)
{
    const AcDbObjectId id = addLabelledView();
    const GUID mine{0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    {
        AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
        // Both settings are needed to tie the view to a project: the flag that it has one, and the
        // GUID that says which.
        view->setHasProject(1);
        view->setProjectGUID(mine);
    }
    AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForRead);
    for (const bool current : {false, true})
    {
        // The GUID is the same in both rounds and only the flag differs. A matching GUID is
        // therefore not enough while no project is current.
        vdutSetProjectData(current ? 1 : 0, mine);
        ViewGrips frame(*view);
        // Compares the success of the call with the expected truth value, so the test does not fix
        // which error a refused view returns.
        EXPECT_EQ(view->getGripPoints(frame.grips, 1.0, 5, AcGeVector3d::kZAxis, 0) == Acad::eOk, current);
        EXPECT_EQ(frame.grips.length(), current ? 4 : 0);
        ViewGrips label(*view);
        label.path = labelPath(id, -1);
        EXPECT_EQ(view->getGripPointsAtSubentPath(label.path, label.grips, 1.0, 5, AcGeVector3d::kZAxis, 0) ==
                      Acad::eOk,
                  current);
        EXPECT_EQ(label.grips.length(), current ? 1 : 0);
    }
}

// ---- Snaps and intersections on the drawn segments ----

class ViewSegmentsTest : public ViewGripsTest
{
protected:
    void SetUp() override
    {
        ViewGripsTest::SetUp();
        m_id = addStyledView(false);
        AcDbObjectPointer<VdDbProfileView> view(m_id, AcDb::kForWrite);
        // Drawing fills the segment lists, so it has to come before they are read. The returned
        // display list is not needed here.
        drawnEntity(*view.object());
        m_starts = VdDbProfileViewTestAccess::segmentStarts(*view.object());
        m_ends = VdDbProfileViewTestAccess::segmentEnds(*view.object());
        // More than four segments keep the markers 1, 2 and count() used below apart from each
        // other. A fatal failure in SetUp makes gtest skip the test body.
        ASSERT_GT(m_starts.length(), 4);
        ASSERT_EQ(m_starts.length(), m_ends.length());
    }
    // Markers count from 1 and the list from 0, hence the subtraction. The callers must pass a
    // marker from 1 to count().
    AcGePoint3d start(int marker) const { return AcGePoint3d(m_starts[marker - 1].x, m_starts[marker - 1].y, 0.0); }
    AcGePoint3d end(int marker) const { return AcGePoint3d(m_ends[marker - 1].x, m_ends[marker - 1].y, 0.0); }
    int count() const { return m_starts.length(); }

    // The view under test, and copies of its segment lists taken right after the drawing. The
    // segment of marker m runs from m_starts[m - 1] to m_ends[m - 1].
    AcDbObjectId m_id;
    AcArray<AcGePoint2d> m_starts;
    AcArray<AcGePoint2d> m_ends;
};

TEST_F(ViewSegmentsTest, SnapsOnTheSegmentOfTheMarker)
{
    AcDbObjectPointer<VdDbProfileView> view(m_id, AcDb::kForRead);
    // Neither point depends on the segment being tested. The last point lies above the frame,
    // whose top is at 250, so the perpendicular snap has a real distance to cover.
    const AcGePoint3d pick(300.0, 20.0, 0.0);
    const AcGePoint3d last(400.0, 300.0, 0.0);
    const auto snap = [&](AcDb::OsnapMode mode, Adesk::GsMarker marker, AcGePoint3dArray& points) {
        AcDbIntArray geomIds;
        // Emptied before each call, so the lengths checked below count the points of that one
        // call.
        points.setLogicalLength(0);
        return view->getOsnapPoints(mode, marker, pick, last, AcGeMatrix3d::kIdentity, points, geomIds);
    };
    AcGePoint3dArray points;
    // The first and the last marker are the two ends of the valid range, where a slip of one in
    // the index would show.
    for (const int marker : {1, count()})
    {
        ASSERT_EQ(snap(AcDb::kOsModeEnd, marker, points), Acad::eOk);
        ASSERT_EQ(points.length(), 2);
        expectPoint(points[0], start(marker));
        expectPoint(points[1], end(marker));
        ASSERT_EQ(snap(AcDb::kOsModeMid, marker, points), Acad::eOk);
        ASSERT_EQ(points.length(), 1);
        expectPoint(points[0], start(marker) + (end(marker) - start(marker)) / 2.0);
        // The insertion snap gives the position of the view, whichever segment was picked.
        ASSERT_EQ(snap(AcDb::kOsModeIns, marker, points), Acad::eOk);
        expectPoint(points[0], AcGePoint3d(0.0, 0.0, 0.0));
        // The foot of the perpendicular from the last point lies on the segment's line, square
        // to it; the nearest point of the segment is no farther from the pick than either end.
        ASSERT_EQ(snap(AcDb::kOsModePerp, marker, points), Acad::eOk);
        ASSERT_EQ(points.length(), 1);
        const AcGeVector3d along = end(marker) - start(marker);
        // A zero dot product means square to the segment, a zero cross product that the foot lies
        // on its line. Both products grow with the length of the segment, hence the wider
        // tolerance.
        EXPECT_NEAR((points[0] - last).dotProduct(along), 0.0, 1e-6);
        EXPECT_NEAR((points[0] - start(marker)).crossProduct(along).length(), 0.0, 1e-6);
        ASSERT_EQ(snap(AcDb::kOsModeNear, marker, points), Acad::eOk);
        ASSERT_EQ(points.length(), 1);
        EXPECT_LE(points[0].distanceTo(pick), start(marker).distanceTo(pick) + 1e-9);
        EXPECT_LE(points[0].distanceTo(pick), end(marker).distanceTo(pick) + 1e-9);
        EXPECT_EQ(snap(AcDb::kOsModeCen, marker, points), static_cast<Acad::ErrorStatus>(1));
    }
    // The marker one past the last segment, and marker 0: status 1; the empty marker: nothing.
    EXPECT_EQ(snap(AcDb::kOsModeEnd, count() + 1, points), static_cast<Acad::ErrorStatus>(1));
    EXPECT_TRUE(points.isEmpty());
    EXPECT_EQ(snap(AcDb::kOsModeEnd, 0, points), static_cast<Acad::ErrorStatus>(1));
    // INT_MIN is answered with success and no points, unlike 0, which is refused. A caller has to
    // look at the array as well as at the status.
    EXPECT_EQ(snap(AcDb::kOsModeEnd, INT_MIN, points), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
    // A negative marker without a label.
    EXPECT_EQ(snap(AcDb::kOsModeIns, -1, points), static_cast<Acad::ErrorStatus>(1));
}

TEST_F(ViewSegmentsTest, SelfIntersectionMeetsEveryOtherSegmentButNotThePickedOne)
{
    AcDbObjectPointer<VdDbProfileView> view(m_id, AcDb::kForRead);
    for (const int marker : {1, 2, count()})
    {
        AcGePoint3dArray points;
        // The view is met with itself. The marker argument picks the segment on this side, while
        // the 1 for the other side does not narrow the search: all the other segments are met.
        ASSERT_EQ(view->intersectWith(view.object(), AcDb::kOnBothOperands, points, marker, 1), Acad::eOk);
        // The expected points are worked out apart from the view, in the order of the markers. The
        // view must return them in the same order, and a place where several segments meet is
        // counted once for each of them.
        std::vector<AcGePoint2d> expected;
        for (int other = 1; other <= count(); ++other)
        {
            AcGePoint2d at;
            if (other != marker && crossing(m_starts[marker - 1], m_ends[marker - 1], m_starts[other - 1],
                                            m_ends[other - 1], at))
                expected.push_back(at);
        }
        ASSERT_EQ(points.length(), static_cast<int>(expected.size())) << marker;
        ASSERT_FALSE(expected.empty());
        for (int i = 0; i < points.length(); ++i)
        {
            expectPoint(AcGePoint2d(points[i].x, points[i].y), expected[i].x, expected[i].y, 1e-6);
            EXPECT_EQ(points[i].z, 0.0);
        }
    }
    // A line across the first segment meets it once; the statuses of the refusals.
    const AcGePoint3d middle = start(1) + (end(1) - start(1)) / 2.0;
    const AcGeVector3d across = (end(1) - start(1)).perpVector().normal() * 10.0;
    AcDbLine line(middle - across, middle + across);
    AcGePoint3dArray points;
    ASSERT_EQ(view->intersectWith(&line, AcDb::kOnBothOperands, points, 1, 1), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], middle, 1e-9);
    // Emptied once for the four refusals that follow, so the final check for emptiness covers them
    // together. The two calls with a 0 show that the marker of either side can cause a refusal.
    points.setLogicalLength(0);
    EXPECT_EQ(view->intersectWith(nullptr, AcDb::kOnBothOperands, points, 1, 1), Acad::eNullEntityPointer);
    EXPECT_EQ(view->intersectWith(&line, AcDb::kOnBothOperands, points, 0, 1), static_cast<Acad::ErrorStatus>(1));
    EXPECT_EQ(view->intersectWith(&line, AcDb::kOnBothOperands, points, 1, 0), static_cast<Acad::ErrorStatus>(1));
    EXPECT_EQ(view->intersectWith(&line, AcDb::kOnBothOperands, points, count() + 1, 1),
              static_cast<Acad::ErrorStatus>(1));
    EXPECT_TRUE(points.isEmpty());
}

// ---- Label sub-entities ----

TEST_F(ViewGripsTest, LabelSubEntityPathsAndMarkers)
{
    const AcDbObjectId id = addLabelledView();
    AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForRead);
    // Values that a successful call must overwrite, so outputs left untouched would show.
    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    ASSERT_EQ(view->getSubentPathsAtGsMarker(AcDb::kClassSubentType, -2, AcGePoint3d::kOrigin,
                                             AcGeMatrix3d::kIdentity, count, paths, 0, nullptr),
              Acad::eOk);
    ASSERT_EQ(count, 1);
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(paths[0].subentId().type(), AcDb::kClassSubentType);
    EXPECT_EQ(paths[0].subentId().index(), -2);
    EXPECT_EQ(paths[0].subentId().typeClass(), VdDbProfileView::desc());
    ASSERT_EQ(paths[0].objectIds().length(), 1);
    EXPECT_EQ(paths[0].objectIds()[0], id);
    // Goes the other way, from the path back to the marker, and must arrive at the -2 it started
    // from.
    AcDbGsMarkerArray markers;
    ASSERT_EQ(view->getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], -2);
    // The array of paths was allocated for the caller, who has to free it with delete[].
    delete[] paths;

    const auto refused = [&](AcDb::SubentType type, Adesk::GsMarker marker) {
        int n = -1;
        // A pointer that is not null and is not followed. With n at -1 it shows that a refusal
        // resets both outputs and does not just leave them alone. The checks are EXPECT because a
        // gtest ASSERT cannot stand in a function that returns a value.
        AcDbFullSubentPath* none = reinterpret_cast<AcDbFullSubentPath*>(&n);
        const Acad::ErrorStatus es = view->getSubentPathsAtGsMarker(type, marker, AcGePoint3d::kOrigin,
                                                                    AcGeMatrix3d::kIdentity, n, none, 0, nullptr);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(none, nullptr);
        return es;
    };
    EXPECT_EQ(refused(AcDb::kEdgeSubentType, -1), Acad::eWrongSubentityType);
    // Positive markers belong to the drawn segments, so 3 names no label although the view holds
    // three of them.
    EXPECT_EQ(refused(AcDb::kClassSubentType, 3), Acad::eInvalidIndex);
    EXPECT_EQ(refused(AcDb::kClassSubentType, INT_MIN), Acad::eInvalidIndex);
    markers.setLogicalLength(0);
    EXPECT_EQ(view->getGsMarkersAtSubentPath(AcDbFullSubentPath(id, AcDb::kEdgeSubentType, -1), markers),
              Acad::eWrongSubentityType);
    EXPECT_EQ(view->getGsMarkersAtSubentPath(labelPath(id, 0), markers), Acad::eInvalidIndex);
    EXPECT_TRUE(markers.isEmpty());
}

TEST_F(ViewGripsTest, LabelPathsOutsideModelOrPaperSpaceOrWithoutADrawingAreRefused)
{
    // A view placed in a block of its own: status 3.
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"VIEWS");
    AcDbObjectId blockId;
    {
        AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForWrite);
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    }
    auto* inBlock = new VdDbProfileView;
    AcDbObjectId viewId;
    // The block is closed but the view stays open, and the calls below use its pointer directly.
    ASSERT_EQ(block->appendAcDbEntity(viewId, inBlock), Acad::eOk);
    block->close();
    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    EXPECT_EQ(inBlock->getSubentPathsAtGsMarker(AcDb::kClassSubentType, -1, AcGePoint3d::kOrigin,
                                                AcGeMatrix3d::kIdentity, count, paths, 0, nullptr),
              static_cast<Acad::ErrorStatus>(3));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
    // Reached through an insert, the owner is not asked.
    AcDbObjectId stack[2] = {viewId, AcDbObjectId::kNull};
    // The arguments differ from the refused call only in the one insert and its stack, so these
    // alone turn status 3 into success.
    ASSERT_EQ(inBlock->getSubentPathsAtGsMarker(AcDb::kClassSubentType, -1, AcGePoint3d::kOrigin,
                                                AcGeMatrix3d::kIdentity, count, paths, 1, stack),
              Acad::eOk);
    EXPECT_EQ(count, 1);
    delete[] paths;
    inBlock->close();

    // A view that names an owner but lives in no drawing answers an error, never ends the host.
    VdDbProfileView loose;
    loose.setOwnerId(blockId);
    // The array was freed above, so the pointer is cleared before it is passed on. The count still
    // holds 1 from the last call, and the 0 below shows that the failing call reset it.
    paths = nullptr;
    EXPECT_NE(loose.getSubentPathsAtGsMarker(AcDb::kClassSubentType, -1, AcGePoint3d::kOrigin,
                                             AcGeMatrix3d::kIdentity, count, paths, 0, nullptr),
              Acad::eOk);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
}

TEST_F(ViewGripsTest, LabelSnapsAnswerTheirPoints)
{
    const AcDbObjectId id = addLabelledView();
    AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForRead);
    const auto snap = [&](AcDb::OsnapMode mode, Adesk::GsMarker marker, AcGePoint3dArray& points) {
        AcDbIntArray geomIds;
        points.setLogicalLength(0);
        // Pick point and last point are both the origin, since the snaps tested here depend only
        // on the label.
        return view->getOsnapPoints(mode, marker, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                    AcGeMatrix3d::kIdentity, points, geomIds);
    };
    AcGePoint3dArray points;
    ASSERT_EQ(snap(AcDb::kOsModeIns, -1, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], AcGePoint3d(250.0, 100.0, 0.0));
    EXPECT_EQ(snap(AcDb::kOsModeEnd, -1, points), static_cast<Acad::ErrorStatus>(1));
    ASSERT_EQ(snap(AcDb::kOsModeEnd, -2, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    // Station 800 * 0.5 and elevation 10 * 5 give (400, 50), and the second point (1200, 30) gives
    // (600, 150). The middle snap lies halfway between them.
    expectPoint(points[0], AcGePoint3d(400.0, 50.0, 0.0));
    expectPoint(points[1], AcGePoint3d(600.0, 150.0, 0.0));
    ASSERT_EQ(snap(AcDb::kOsModeMid, -2, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], AcGePoint3d(500.0, 100.0, 0.0));
    EXPECT_EQ(snap(AcDb::kOsModeIns, -2, points), static_cast<Acad::ErrorStatus>(1));
    // The third label has marker -3, so -4 is the first one past the end.
    EXPECT_EQ(snap(AcDb::kOsModeIns, -4, points), static_cast<Acad::ErrorStatus>(1));
}

TEST_F(ViewGripsTest, DeletingLabelsTwoAndZeroLeavesTheMiddleOne)
{
    const AcDbObjectId id = addLabelledView();
    AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
    // The markers name places in the set as it was before the call: -3 is index 2 and -1 is index
    // 0. Removing index 0 moves the depth label down from index 1, so it is found at 0 afterwards.
    AcDbFullSubentPathArray paths;
    paths.append(labelPath(id, -3));
    paths.append(labelPath(id, -1));
    // Named twice, or not a label: ignored.
    paths.append(labelPath(id, -3));
    paths.append(labelPath(id, -9));
    paths.append(labelPath(id, INT_MIN));
    ASSERT_EQ(view->deleteSubentPaths(paths), Acad::eOk);
    ASSERT_EQ(view->labelSet().count(), 1);
    EXPECT_EQ(view->labelSet().at(0)->type(), VdPf::kStyleViewLabelDepth);
    expectPoint(view->labelSet().at(0)->startSE(), 800.0, 10.0);
}

TEST_F(ViewGripsTest, LabelGripsMoveTheirPointsInStationElevation)
{
    const AcDbObjectId id = addLabelledView();
    AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
    // With clipping on, a move that would take a label out of the window has to be dropped. The
    // last move of the test switches it off again.
    view->setClipLabels(1);
    // The station-elevation label: one grip at its point.
    ViewGrips single(*view);
    single.path = labelPath(id, -1);
    ASSERT_EQ(view->getGripPointsAtSubentPath(single.path, single.grips, 1.0, 5, AcGeVector3d::kZAxis, 0),
              Acad::eOk);
    ASSERT_EQ(single.grips.length(), 1);
    EXPECT_EQ(single.record(0).kind, 7);
    // The index in the record counts from 0, so marker -1 becomes 0. The record also keeps the
    // whole path.
    EXPECT_EQ(single.record(0).labelIndex, 0);
    EXPECT_TRUE(single.record(0).path == single.path);
    expectPoint(single.grips[0]->gripPoint(), AcGePoint3d(250.0, 100.0, 0.0));
    // The depth label: first point, middle, second point.
    ViewGrips depth(*view);
    depth.path = labelPath(id, -2);
    ASSERT_EQ(view->getGripPointsAtSubentPath(depth.path, depth.grips, 1.0, 5, AcGeVector3d::kZAxis, 0),
              Acad::eOk);
    ASSERT_EQ(depth.grips.length(), 3);
    const int kinds[] = {9, 10, 11};
    const AcGePoint3d places[] = {AcGePoint3d(400, 50, 0), AcGePoint3d(500, 100, 0), AcGePoint3d(600, 150, 0)};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(depth.record(i).kind, kinds[i]);
        expectPoint(depth.grips[i]->gripPoint(), places[i]);
    }
    // No label, or not a label marker: status 1.
    ViewGrips none(*view);
    none.path = labelPath(id, -7);
    EXPECT_EQ(view->getGripPointsAtSubentPath(none.path, none.grips, 1.0, 5, AcGeVector3d::kZAxis, 0),
              static_cast<Acad::ErrorStatus>(1));
    EXPECT_TRUE(none.grips.isEmpty());

    // Hands over the path and the records separately, as the move call wants them. The same grips
    // serve several moves, so their records must stay valid until the sets are released at the end
    // of the test.
    const auto move = [&](ViewGrips& grips, std::initializer_list<int> which, const AcGeVector3d& offset) {
        AcDbFullSubentPathArray paths;
        paths.append(grips.path);
        AcDbVoidPtrArray records;
        for (int i : which)
            records.append(&grips.record(i));
        ASSERT_EQ(view->moveGripPointsAtSubentPaths(paths, records, offset, 0), Acad::eOk);
    };
    // Within the window: 10 drawing units right and 25 up is 20 stations and 5 metres.
    move(single, {0}, AcGeVector3d(10.0, 25.0, 0.0));
    expectPoint(view->labelSet().at(0)->positionSE(), 520.0, 25.0);
    EXPECT_GE(view->gsMarkerCount(), 1);
    EXPECT_EQ(view->gsMarkerFirst(), -1);
    // Clipped: out of the window the label stays.
    move(single, {0}, AcGeVector3d(0.0, 500.0, 0.0));
    // 500 up is 100 elevation units, which would end at 125 above a window that stops at 50. The
    // label keeps its 25 and is not set to the edge.
    expectPoint(view->labelSet().at(0)->positionSE(), 520.0, 25.0);
    // The first depth point past the second: they change places.
    move(depth, {0}, AcGeVector3d(300.0, 0.0, 0.0));
    // 300 right is 600 stations, so the first point goes from 800 to 1400 and passes the second at
    // 1200. Each point keeps its own elevation when they swap, so the start becomes (1200, 30).
    expectPoint(view->labelSet().at(1)->startSE(), 1200.0, 30.0);
    expectPoint(view->labelSet().at(1)->endSE(), 1400.0, 10.0);
    // The whole label, one record taken once even when listed twice.
    move(depth, {1, 1}, AcGeVector3d(-50.0, 5.0, 0.0));
    // The offset is 100 stations back and 1 elevation unit up. Had the record listed twice been
    // applied twice, the start would be at (1000, 32).
    expectPoint(view->labelSet().at(1)->startSE(), 1100.0, 31.0);
    expectPoint(view->labelSet().at(1)->endSE(), 1300.0, 11.0);
    // The whole label partly out of the window: nothing moves.
    move(depth, {1}, AcGeVector3d(0.0, 100.0, 0.0));
    // 100 up is 20 elevation units, which takes the start from 31 to 51, past the top at 50. The
    // other point would still fit at 31, but the label moves whole or not at all.
    expectPoint(view->labelSet().at(1)->startSE(), 1100.0, 31.0);
    // Without clipping the point may leave the window.
    view->setClipLabels(0);
    move(single, {0}, AcGeVector3d(0.0, 500.0, 0.0));
    // The offset counts from where the label is now, 25 + 100 = 125, and not from the grip point
    // recorded at the start, which would give 120.
    expectPoint(view->labelSet().at(0)->positionSE(), 520.0, 125.0);
}
} // namespace
} // namespace vdDbProfileViewGripsTest
