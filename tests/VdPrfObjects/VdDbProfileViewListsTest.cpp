// What the profile view shows: the profiles and design entities it lists (links both ways, the
// bands taking a new profile), the dynamic station and elevation windows, erase and unerase
// with its partners, and the drawing (segment lists by GS marker, the dragged frame).

#include "ProfileViewTestSupport.h"

#include "VdDbProfileEntityTangent.h"
#include "VdDbProfileViewBandSet.h"
#include "VdRsProfileOverride.h"
#include "VdRsProfileViewBand.h"
#include "vdpfFunctions.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"

#include <set>

namespace vdDbProfileViewListsTest
{
// Returns a null id when the block table or model space cannot be opened, and the entity is then
// untouched and still the caller's. On success the entity is closed as well, so go on with the id.
AcDbObjectId addToModelSpace(AcDbDatabase& db, AcDbEntity* entity)
{
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Model_Space", space, AcDb::kForWrite);
    // Closed before the status is looked at, so the table does not stay open on the failing path
    // either.
    table->close();
    if (es != Acad::eOk)
        return id;
    space->appendAcDbEntity(id, entity);
    space->close();
    entity->close();
    return id;
}

// Looks at the link from the profile's side. It is also false when the profile cannot be opened,
// so a false answer proves the link is gone only for a profile that still opens.
bool profileListsView(const AcDbObjectId& profileId, const AcDbObjectId& viewId)
{
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    if (profile.openStatus() != Acad::eOk)
        return false;
    for (int i = 0; i < profile->viewCount(); ++i)
        if (profile->viewIdAt(i) == viewId)
            return true;
    return false;
}

// The window of the view after one elevation update, and what the update answered.
struct Window
{
    double start;
    double end;
    int changed;
};

TEST_F(ProfileViewTest, AppendedProfilesListTheViewAndFillEmptyBands)
{
    const AcDbObjectId viewId = addView(0.5, 5.0);
    const AcDbObjectId first = addProfile({{0.0, 100.0}, {500.0, 110.0}});
    const AcDbObjectId second = addProfile({{0.0, 90.0}, {500.0, 95.0}});
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    // Both bands start without a profile. The raw pointers are kept to read them after the
    // appends, which works as long as the view holding them is open.
    auto* data = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeProfile);
    auto* geometry = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeVerticalGeometry);
    view->bandSet().bandBottomAppend(data);
    view->bandSet().bandTopAppend(geometry);

    EXPECT_EQ(view->profileAppend(first), 1);
    // The second call finds the profile already listed, answers 0 and adds nothing, which is why
    // the count below is 2 and not 3.
    EXPECT_EQ(view->profileAppend(first), 0);
    EXPECT_EQ(view->profileAppend(second), 1);
    EXPECT_EQ(view->profileCount(), 2);
    // A profile-data band takes the first profile as both of its profiles, a vertical-geometry
    // band as its first only; bands that have one keep it.
    EXPECT_EQ(data->profile1(), first);
    EXPECT_EQ(data->profile2(), first);
    EXPECT_EQ(geometry->profile1(), first);
    EXPECT_TRUE(geometry->profile2().isNull());
    view.close();

    // The profile lists the view with a fresh override: drawn, no style of its own (the drawing
    // has no profile style branch, and that is no abort).
    ASSERT_TRUE(profileListsView(first, viewId));
    {
        AcDbObjectPointer<VdDbProfile> profile(first, AcDb::kForRead);
        const VdRsProfileOverride* record = profile->override(viewId);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->drawProfile(), 1);
        EXPECT_EQ(record->overrideStyle(), 0);
        EXPECT_TRUE(record->styleId().isNull());
    }

    // A profile that cannot be opened is unlisted all the same (0), and not listed again.
    {
        AcDbObjectPointer<VdDbProfile> erased(second, AcDb::kForWrite);
        ASSERT_EQ(erased->erase(), Acad::eOk);
    }
    view.open(viewId, AcDb::kForWrite);
    // The 0 says that the link in the profile could not be undone, not that the list stayed the
    // same: the count drops from 2 to 1. Do not read the return value as whether the list changed.
    EXPECT_EQ(view->profileRemove(second), 0);
    EXPECT_EQ(view->profileCount(), 1);
    EXPECT_EQ(view->profileAppend(second), 0);
    EXPECT_EQ(view->profileCount(), 1);
    // Here the profile opens, so the first removal answers 1. The second finds nothing to remove.
    EXPECT_EQ(view->profileRemove(first), 1);
    EXPECT_EQ(view->profileRemove(first), 0);
    view.close();
    EXPECT_FALSE(profileListsView(first, viewId));
}

TEST_F(ProfileViewTest, TheElevationWindowFollowsTheProfilesInTensWithAMargin)
{
    const struct
    {
        // The bounds go to tens with room to spare: 101.3 gives 90 and 118.7 gives 130. A value
        // already on a ten moves too, so 10 gives 30 just as 12 does, and -20 gives -40. The cases
        // cover ranges above, across and below zero.
        double low, high, start, end;
    } cases[] = {{101.3, 118.7, 90.0, 130.0}, {-3.0, 12.0, -20.0, 30.0}, {-20.0, -5.0, -40.0, 10.0}, {0.0, 10.0, -10.0, 30.0}};
    for (const auto& c : cases)
    {
        const AcDbObjectId viewId = addView(0.5, 5.0);
        // The third point lies halfway between the other two in elevation, so it cannot change the
        // extremes.
        const AcDbObjectId profileId = addProfile({{0.0, c.low}, {200.0, c.high}, {400.0, (c.low + c.high) / 2.0}});
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        ASSERT_EQ(view->profileAppend(profileId), 1);
        EXPECT_EQ(view->updateElevationDynamic(), 1) << c.low;
        EXPECT_EQ(view->startElevation(), c.start) << c.low;
        EXPECT_EQ(view->endElevation(), c.end) << c.low;
        // Nothing changed: nothing to mark.
        EXPECT_EQ(view->updateElevationDynamic(), 0) << c.low;
        // Unlike the window, the extremes are not rounded and take in 0. The first case has a
        // minimum of 0 although its profile starts at 101.3, and the third a maximum of 0 although
        // its profile ends at -5.
        EXPECT_EQ(view->minElevation(), std::min(0.0, c.low));
        EXPECT_EQ(view->maxElevation(), std::max(0.0, c.high));
    }

    // Nothing listed: 0 to 30.
    const AcDbObjectId empty = addView(0.5, 5.0);
    AcDbObjectPointer<VdDbProfileView> view(empty, AcDb::kForWrite);
    EXPECT_EQ(view->updateElevationDynamic(), 1);
    EXPECT_EQ(view->startElevation(), 0.0);
    EXPECT_EQ(view->endElevation(), 30.0);

    // A design entity counts as well.
    view.close();
    // The tangent runs from 141 to 162.5, which the same rounding turns into 130 and 180. The view
    // is closed while the entity is added and opened again for the update.
    addEntity(new VdDbProfileEntityTangent(AcGePoint2d(20.0, 141.0), AcGePoint2d(40.0, 162.5)), empty);
    view.open(empty, AcDb::kForWrite);
    EXPECT_EQ(view->updateElevationDynamic(), 1);
    EXPECT_EQ(view->startElevation(), 130.0);
    EXPECT_EQ(view->endElevation(), 180.0);
}

// Stands in for the geology provider. It ignores the id and reports the elevations 80 and 125,
// both outside the profile's 101.3 to 118.7, so their effect on either end can be seen.
int geologyBorder(const AcDbObjectId&, AcGePoint2d& lower, AcGePoint2d& upper)
{
    lower = AcGePoint2d(0.0, 80.0);
    upper = AcGePoint2d(500.0, 125.0);
    return 1;
}

TEST_F(ProfileViewTest, TheElevationWindowTakesInTheGeologyOfTheAlignment)
{
    const AcDbObjectId viewId = addView(0.5, 5.0);
    const AcDbObjectId profileId = addProfile({{0.0, 101.3}, {200.0, 118.7}});
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
    ASSERT_EQ(view->profileAppend(profileId), 1);
    view->setAlignmentId(addAlignment());
    // The provider is installed through a free function and not on the view. It is taken out
    // straight after one update, because the second update and later tests must run without it.
    vdpfSetProfileGetGeologySectionBorderFunc(geologyBorder);
    EXPECT_EQ(view->updateElevationDynamic(), 1);
    vdpfSetProfileGetGeologySectionBorderFunc(nullptr);
    // 80 gives 70 and 125 gives 140, where the profile alone would give 90 and 130.
    EXPECT_EQ(view->startElevation(), 70.0);
    EXPECT_EQ(view->endElevation(), 140.0);
    // Without the provider the profile alone.
    EXPECT_EQ(view->updateElevationDynamic(), 1);
    // The window shrinks back, so each update works it out afresh instead of only widening the old
    // one.
    EXPECT_EQ(view->startElevation(), 90.0);
    EXPECT_EQ(view->endElevation(), 130.0);
}

TEST_F(ProfileViewTest, TheStationWindowFollowsThePlanOrElseTheProfiles)
{
    const AcDbObjectId alignmentId = addAlignment();
    // Starts with stations 50 to 70, which match none of the results expected below, so the first
    // update has something to change and must answer 1.
    const AcDbObjectId viewId = addView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), 50.0, 0.0, 70.0, 50.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    view->setAlignmentId(alignmentId);
    // A plan of zero length and no profiles.
    EXPECT_EQ(view->updateStationDynamic(), 1);
    EXPECT_EQ(view->startStation(), 0.0);
    EXPECT_EQ(view->endStation(), 1000.0);
    EXPECT_EQ(view->updateStationDynamic(), 0);

    const AcDbObjectId profileId = addProfile({{120.0, 10.0}, {500.0, 12.0}, {860.0, 11.0}});
    ASSERT_EQ(view->profileAppend(profileId), 1);
    EXPECT_EQ(view->updateStationDynamic(), 1);
    // Stations are taken as they are, without the rounding and margin of the elevations.
    EXPECT_EQ(view->startStation(), 120.0);
    EXPECT_EQ(view->endStation(), 860.0);
    // The smallest station takes in 0, although the window starts at 120.
    EXPECT_EQ(view->minStation(), 0.0);
    EXPECT_EQ(view->maxStation(), 860.0);

    // A view without an alignment (as the first version stored it) uses its profiles alone.
    view->setAlignmentId(AcDbObjectId::kNull);
    // Sets the window to stations 0 to 1 first. It already stood at 120 to 860, and an update
    // arriving at the same values would answer 0.
    view->setStationElevation(0.0, 0.0, 1.0, 1.0);
    EXPECT_EQ(view->updateStationDynamic(), 1);
    EXPECT_EQ(view->startStation(), 120.0);
    EXPECT_EQ(view->endStation(), 860.0);

    // Profiles that all fail to open: 0 to 1000, not an inverted window of huge values.
    view.close();
    {
        // The profile is erased but not removed from the view, so the view still lists an id that
        // no longer opens.
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        ASSERT_EQ(profile->erase(), Acad::eOk);
    }
    view.open(viewId, AcDb::kForWrite);
    view->setAlignmentId(alignmentId);
    EXPECT_EQ(view->updateStationDynamic(), 1);
    EXPECT_EQ(view->startStation(), 0.0);
    EXPECT_EQ(view->endStation(), 1000.0);
}

TEST_F(ProfileViewTest, ErasingTheViewTakesItsDesignEntitiesAlongAndUnlinksItsProfiles)
{
    const AcDbObjectId viewId = addView(0.5, 5.0);
    const AcDbObjectId entities[] = {
        addEntity(new VdDbProfileEntityTangent(AcGePoint2d(20.0, 10.0), AcGePoint2d(40.0, 18.0)), viewId),
        addEntity(new VdDbProfileEntityTangent(AcGePoint2d(40.0, 18.0), AcGePoint2d(90.0, 12.0)), viewId)};
    const AcDbObjectId profiles[] = {addProfile({{0.0, 10.0}, {100.0, 20.0}}), addProfile({{0.0, 5.0}, {100.0, 6.0}})};
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        for (const AcDbObjectId& id : profiles)
            ASSERT_EQ(view->profileAppend(id), 1);
        // Adding the entities with the view's id has already listed them in the view, with no
        // append here. The profiles need the explicit one.
        ASSERT_EQ(view->entityCount(), 2);
        ASSERT_EQ(view->erase(), Acad::eOk);
    }
    for (const AcDbObjectId& id : entities)
    {
        // The third argument allows erased objects to be opened. Without it the open would fail
        // and the erased state could not be read.
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        EXPECT_TRUE(entity->isErased());
    }
    for (const AcDbObjectId& id : profiles)
        EXPECT_FALSE(profileListsView(id, viewId));

    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite, true);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        // Passing false takes the erase back. The view has to be opened as an erased object for
        // this, and its partners are checked only once it is closed again.
        ASSERT_EQ(view->erase(false), Acad::eOk);
        // The lists of the view itself are as they were.
        EXPECT_EQ(view->entityCount(), 2);
        EXPECT_EQ(view->profileCount(), 2);
    }
    for (const AcDbObjectId& id : entities)
    {
        // Opened without the flag for erased objects, so the open itself already shows that the
        // entity is back.
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        EXPECT_FALSE(entity->isErased());
    }
    for (const AcDbObjectId& id : profiles)
    {
        ASSERT_TRUE(profileListsView(id, viewId));
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
        // The profile carries a record for the view again, with the values of a fresh link: drawn
        // and without a style of its own.
        const VdRsProfileOverride* record = profile->override(viewId);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->drawProfile(), 1);
        EXPECT_EQ(record->overrideStyle(), 0);
    }
}

TEST_F(ProfileViewTest, EverySelectableSegmentIsListedUnderItsMarker)
{
    const AcDbObjectId style = addViewStyle(false);
    const AcDbObjectId viewId = addView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 100.0, 2000.0, 150.0);
    // The same view is drawn whole and then with two faults. Markers must start from 1 again in
    // the second round, so the lists have to be rebuilt at each drawing and not added to.
    for (const bool breaks : {false, true})
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        view->setStyleId(style);
        if (breaks)
        {
            view->setUseFaults(1);
            view->faultNew(500.0, 120.0, style, style);
            view->faultNew(1500.0, 90.0, style, style);
        }
        const vdhost::GiDisplayList list = drawnEntity(*view.object());
        // These are references to the view's own lists and not copies. They are read before the
        // drag at the end draws the view again.
        const AcArray<AcGePoint2d>& starts = VdDbProfileViewTestAccess::segmentStarts(*view.object());
        const AcArray<AcGePoint2d>& ends = VdDbProfileViewTestAccess::segmentEnds(*view.object());
        ASSERT_EQ(starts.length(), ends.length());
        ASSERT_GT(starts.length(), 0);
        // Markers run from 1 without gaps; the segment of marker m is list entry m - 1 and is a
        // line that was drawn under m.
        std::set<long> markers;
        for (const vdhost::GiPrimitive& primitive : list)
        {
            const long marker = static_cast<long>(primitive.traits.marker);
            // Only the positive markers belong to segments, since 0 and negative values do not
            // name one.
            if (marker <= 0)
                continue;
            // Noted before the shape is looked at, so a marker still counts when its primitive is
            // not a line of two points and skips the comparison below.
            markers.insert(marker);
            if (primitive.kind != vdhost::GiPrimitive::kPolyline || primitive.points.size() != 2)
                continue;
            // Must come before the lists are indexed, since a marker beyond their end would read
            // past them.
            ASSERT_LE(marker, starts.length());
            const AcGePoint2d start = starts[marker - 1];
            const AcGePoint2d end = ends[marker - 1];
            EXPECT_NEAR(primitive.points.front().x, start.x, 1e-9) << marker;
            EXPECT_NEAR(primitive.points.front().y, start.y, 1e-9) << marker;
            EXPECT_NEAR(primitive.points.back().x, end.x, 1e-9) << marker;
            EXPECT_NEAR(primitive.points.back().y, end.y, 1e-9) << marker;
        }
        ASSERT_FALSE(markers.empty());
        // The three checks together rule out gaps. With five segments the markers 1, 2, 4, 5 would
        // pass the first two, but only four are found where five are needed.
        EXPECT_EQ(*markers.begin(), 1);
        EXPECT_EQ(*markers.rbegin(), static_cast<long>(starts.length())) << breaks;
        EXPECT_EQ(markers.size(), static_cast<size_t>(starts.length())) << breaks;

        // A drag draws the frame again.
        vdhost::GiDisplayList dragged;
        vdhost::GiDisplayContext dragContext(dragged);
        // Dragging has to be switched on before the draw call, which then must still produce some
        // output.
        dragContext.setDragging(true);
        dragContext.draw(view.object());
        EXPECT_FALSE(dragged.empty());
    }
}
} // namespace vdDbProfileViewListsTest
