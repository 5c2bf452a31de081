// The profile's sub-entity paths, extents and export to plain entities.

#include "ProfileDrawTestSupport.h"

#include "VdDbProfileLabelSet.h"

#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "db/DbHighlight.h"
#include "rx/acrxAbort.h"

#include <string>

// Adds to the drawing fixture a reader for exported polylines, so that exports can be compared as
// plain lists of points.
class ProfileExportTest : public ProfileDrawFixture
{
protected:
    // The vertices of a polyline of the export.
    static std::vector<AcGePoint2d> verticesOf(void* entity)
    {
        // The export hands out untyped pointers and the cast is unchecked, so this may only be
        // given entities known to be polylines.
        auto* polyline = static_cast<AcDbPolyline*>(entity);
        std::vector<AcGePoint2d> vertices;
        for (unsigned int i = 0; i < polyline->numVerts(); ++i)
        {
            AcGePoint2d point;
            polyline->getPointAt(i, point);
            vertices.push_back(point);
        }
        return vertices;
    }
};

TEST_F(ProfileExportTest, OnlyLabelMarkersNameSubEntities)
{
    const AcDbObjectId id = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 20.0)}, {});
    AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
    // A line marker, zero and the area marker: none of them names a label, so all three are
    // refused.
    for (const Adesk::GsMarker marker : {Adesk::GsMarker(1), Adesk::GsMarker(0), kAreaMarker})
    {
        // Both outputs start with junk, -1 and a non-null pointer, so the checks prove that a
        // refusal resets them. A caller can then test or delete the array without looking at the
        // status first.
        int count = -1;
        AcDbFullSubentPath* paths = reinterpret_cast<AcDbFullSubentPath*>(&count);
        EXPECT_EQ(VdDbProfileDrawTestAccess::pathsAt(*profile, marker, count, paths), Acad::eInvalidInput);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(paths, nullptr);
    }
    int count = 0;
    AcDbFullSubentPath* paths = nullptr;
    // Negative markers stand for labels, and the marker itself becomes the index of the
    // sub-entity.
    ASSERT_EQ(VdDbProfileDrawTestAccess::pathsAt(*profile, -5, count, paths), Acad::eOk);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(paths[0].subentId().type(), AcDb::kClassSubentType);
    EXPECT_EQ(paths[0].subentId().typeClass(), VdDbProfile::desc());
    EXPECT_EQ(paths[0].subentId().index(), -5);
    EXPECT_EQ(paths[0].objectIds().last(), id);
    AcDbGsMarkerArray markers;
    // The reverse direction: the path just obtained must lead back to the one marker it came from.
    EXPECT_EQ(profile->getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], -5);
    // The array is allocated by the call and belongs to the caller, who must release it with
    // delete[].
    delete[] paths;
}

TEST_F(ProfileExportTest, MovedSubEntitiesAreRecordedNotMoved)
{
    const AcDbObjectId id = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 20.0)}, {});
    AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
    AcDbFullSubentPathArray paths;
    paths.append(AcDbFullSubentPath(id, AcDbSubentId(VdDbProfile::desc(), -3)));
    paths.append(AcDbFullSubentPath(id, AcDbSubentId(VdDbProfile::desc(), -7)));
    // Moving stores the marker of each path on the profile, in the order given, and leaves the
    // PVIs where they are.
    EXPECT_EQ(VdDbProfileDrawTestAccess::moveSubentPaths(*profile, paths), Acad::eOk);
    ASSERT_EQ(profile->gsMarkerCount(), 2);
    EXPECT_EQ(profile->gsMarkerAt(0), -3);
    EXPECT_EQ(profile->gsMarkerAt(1), -7);
    EXPECT_EQ(profile->pviAt(0)->position(), AcGePoint2d(0.0, 10.0));
    EXPECT_EQ(profile->pviAt(1)->position(), AcGePoint2d(100.0, 20.0));
}

TEST_F(ProfileExportTest, ExtentsAreTheFramesOfTheViewsThatShowIt)
{
    // The frame is the window times the scales: 1000 * 0.5 = 500 wide and 50 * 2 = 100 high.
    const AcDbObjectId view1 = addView(0.5, 2.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 0.0, 1000.0, 50.0);
    const AcDbObjectId view2 = addView(0.5, 2.0, AcGePoint3d(0.0, 300.0, 0.0), 0.0, 0.0, 1000.0, 50.0);
    const AcDbObjectId id = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 20.0)}, {view1, view2});
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
        AcDbExtents extents;
        ASSERT_EQ(profile->getGeomExtents(extents), Acad::eOk);
        // Frames (0, 0)-(500, 100) and (0, 300)-(500, 400).
        EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(0.0, 0.0, 0.0)));
        // The union of both frames, including the gap between them. The profile line itself covers
        // only stations 0 to 100, or 50 drawing units, so the extents come from the frames and not
        // from the geometry.
        EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(500.0, 400.0, 0.0)));
    }
    // Computed profiles, and profiles of another project, have none.
    struct Case
    {
        VdPf::ProfileType type;
        GUID project;
    };
    const GUID elsewhere = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44}};
    // Each case changes one thing, either the type or the project, so that a failure points to a
    // single rule.
    const Case cases[] = {{VdPf::kProfileSuperimposed, projectGuid()},
                          {VdPf::kProfileOffset, projectGuid()},
                          {VdPf::kProfileSimple, elsewhere}};
    for (const Case& c : cases)
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
        profile->setProfileType(c.type);
        profile->setProjectGUID(c.project);
        AcDbExtents extents;
        EXPECT_EQ(profile->getGeomExtents(extents), Acad::eNotImplementedYet) << int(c.type);
        // All cases share one profile, so its type and project are put back before the next case.
        profile->setProfileType(VdPf::kProfileSimple);
        profile->setProjectGUID(projectGuid());
    }
}

TEST_F(ProfileExportTest, OnePolylinePerViewThroughThePointsInsideItsWindow)
{
    const AcDbObjectId view1 = addView(0.5, 2.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 0.0, 1000.0, 50.0);
    const AcDbObjectId view2 = addView(1.0, 1.0, AcGePoint3d(0.0, 300.0, 0.0), 0.0, 0.0, 1000.0, 50.0);
    // The middle PVI lies above the window: the line jumps from the first to the last point.
    const AcDbObjectId id = addProfile(
        {AcGePoint2d(100.0, 10.0), AcGePoint2d(200.0, 60.0), AcGePoint2d(300.0, 20.0)}, {view1, view2});
    AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
    for (const bool threeD : {false, true})
    {
        AcArray<void*> entities;
        ASSERT_TRUE(threeD ? profile->model3d(entities) : profile->model2d(entities));
        ASSERT_EQ(entities.length(), 2);
        // In the first view, station 100 gives 100 * 0.5 = 50 and elevation 10 gives 10 * 2 = 20;
        // the last point becomes (150, 40). The PVI at elevation 60 is above the window's top of
        // 50 and is left out.
        EXPECT_EQ(verticesOf(entities[0]), (std::vector<AcGePoint2d>{AcGePoint2d(50.0, 20.0), AcGePoint2d(150.0, 40.0)}));
        // The second view has scales of 1 and sits 300 higher, so elevations 10 and 20 become 310
        // and 320.
        EXPECT_EQ(verticesOf(entities[1]),
                  (std::vector<AcGePoint2d>{AcGePoint2d(100.0, 310.0), AcGePoint2d(300.0, 320.0)}));
        // The exported entities are not in a database and belong to the caller. They are deleted
        // through their real type, because deleting a void pointer is undefined.
        for (void* entity : entities)
            delete static_cast<AcDbPolyline*>(entity);
    }
}

TEST_F(ProfileExportTest, LabelsExportWithAnEmptySetGivesNothingAndHidingNeedsWriteAccess)
{
    const AcDbObjectId view = addView(1.0, 1.0);
    const AcDbObjectId id = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 20.0)}, {view});
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
        AcArray<void*> entities;
        // A second argument of 0 leaves the labels as they are, so read access is enough. An empty
        // label set counts as success with no entities.
        EXPECT_TRUE(profile->modelLabels(entities, 0));
        EXPECT_TRUE(entities.isEmpty());
    }
    std::vector<std::wstring> messages;
    // Collects the abort messages for the test to look at. The handler refers to the local vector,
    // so the previous one must be restored before the vector goes out of scope.
    vdhost::AbortHandler previous =
        vdhost::setAbortHandler([&messages](const std::wstring& message) { messages.push_back(message); });
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
        AcArray<void*> entities;
        // Hiding changes the profile, which is open for read here: the call fails, exports nothing
        // and reports an abort message.
        EXPECT_FALSE(profile->modelLabels(entities, 1));
        EXPECT_TRUE(entities.isEmpty());
    }
    vdhost::setAbortHandler(previous);
    EXPECT_FALSE(messages.empty());
    {
        // The same request succeeds once the profile is open for write. The read access above
        // ended with its scope; otherwise this open would fail.
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
        AcArray<void*> entities;
        EXPECT_TRUE(profile->modelLabels(entities, 1));
    }
}

TEST_F(ProfileExportTest, HighlightingShowsTheLineInEveryView)
{
    const AcDbObjectId view1 = addView(1.0, 1.0);
    const AcDbObjectId view2 = addView(1.0, 1.0, AcGePoint3d(0.0, 300.0, 0.0));
    const AcDbObjectId view3 = addView(1.0, 1.0, AcGePoint3d(0.0, 600.0, 0.0));
    const AcDbObjectId listed = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 20.0)}, {view1, view2, view3});
    const AcDbObjectId alone = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 20.0)}, {});
    const AcDbFullSubentPath label(listed, AcDbSubentId(VdDbProfile::desc(), -4));
    {
        AcDbObjectPointer<VdDbProfile> profile(listed, AcDb::kForRead);
        ASSERT_EQ(profile->highlight(label), Acad::eOk);
        // The given path is not used: the line's path in each of the three views instead.
        const std::vector<AcDbFullSubentPath> paths = vdhost::highlightedSubents(profile.object());
        ASSERT_EQ(paths.size(), 3u);
        for (std::size_t i = 0; i < paths.size(); ++i)
        {
            // The line's markers are positive and count the views from 1, so they cannot clash
            // with the negative label markers.
            EXPECT_EQ(paths[i].subentId().index(), Adesk::GsMarker(i + 1));
            EXPECT_EQ(paths[i].subentId().typeClass(), VdDbProfile::desc());
        }
    }
    AcDbObjectPointer<VdDbProfile> profile(alone, AcDb::kForRead);
    const AcDbFullSubentPath own(alone, AcDbSubentId(VdDbProfile::desc(), -4));
    // With no views there is no line path to put in its place, so the given path is highlighted
    // unchanged, with its marker -4.
    ASSERT_EQ(profile->highlight(own), Acad::eOk);
    const std::vector<AcDbFullSubentPath> paths = vdhost::highlightedSubents(profile.object());
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].subentId().index(), -4);
}
