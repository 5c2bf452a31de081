#pragma once
// A project drawing for the tests of the profile's drawing, stations, areas and export: a
// numbered alignment (a tangent along the x axis from the origin), a profile style of its own
// (not in the style tree, so every profile and override is given it explicitly), views of
// chosen windows and scales, profiles listed in them, and the access struct that reaches the
// profile's dragged PVIs and protected members.

#include "ProfileTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbProfileStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityTangent.h"
#include "VdRsProfileOverride.h"
#include "vdutProject.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <climits>
#include <vector>

// A tolerance of the given size for points.
inline AcGeTol pointTolerance(double size)
{
    AcGeTol tolerance;
    tolerance.setEqualPoint(size);
    return tolerance;
}

struct VdDbProfileDrawTestAccess
{
    static void setDragged(VdDbProfile& profile, std::initializer_list<int> indexes)
    {
        profile.m_dragPVIIndexes.setLogicalLength(0);
        for (int index : indexes)
            profile.m_dragPVIIndexes.append(index);
    }
    static int boundaryForClip(const VdDbProfile& profile, AcGePolyline2d& outline, VdDbProfileView* view,
                               VdDbProfileStyle* style)
    {
        return profile.getBoundaryForClip(outline, view, style);
    }
    static Acad::ErrorStatus pathsAt(const VdDbProfile& profile, Adesk::GsMarker marker, int& count,
                                     AcDbFullSubentPath*& paths)
    {
        return profile.subGetSubentPathsAtGsMarker(AcDb::kClassSubentType, marker, AcGePoint3d(), AcGeMatrix3d(),
                                                   count, paths);
    }
    static Acad::ErrorStatus moveSubentPaths(VdDbProfile& profile, const AcDbFullSubentPathArray& paths)
    {
        return profile.subMoveGripPointsAtSubentPaths(paths, AcDbVoidPtrArray(), AcGeVector3d(1.0, 1.0, 0.0), 0);
    }
};

class ProfileDrawFixture : public ProfileEntityTest
{
protected:
    static constexpr Adesk::GsMarker kAreaMarker = INT_MIN;
    static constexpr Adesk::GsMarker kChainMarker = INT_MAX;

    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        vdutSetProjectData(1, projectGuid());
        auto* alignment = new VdDbAlignment;
        alignment->setNumber(1);
        alignment->setHasProject(1);
        alignment->setProjectGUID(projectGuid());
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 2000.0, 0.0)), 1);
        EXPECT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
        alignment->close();
        auto* style = new VdDbProfileStyle;
        EXPECT_EQ(db->addAcDbObject(styleId, style), Acad::eOk);
        style->close();
    }
    void TearDown() override
    {
        vdutSetProjectData(0, GUID{});
        ProfileEntityTest::TearDown();
    }

    static GUID projectGuid()
    {
        return GUID{0x5F2E8A41, 0x93B7, 0x4C0D, {0xA1, 0x6E, 0x27, 0xD4, 0x88, 0x0B, 0x3C, 0x95}};
    }

    // A profile of the project on the alignment with the PVIs (no curves), drawn with the
    // fixture's style, listed in the views in order.
    AcDbObjectId addProfile(std::initializer_list<AcGePoint2d> points, std::initializer_list<AcDbObjectId> views,
                            bool project = true)
    {
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        profile->setNumber(1);
        if (project)
        {
            profile->setHasProject(1);
            profile->setProjectGUID(projectGuid());
        }
        profile->setStyleId(styleId);
        EXPECT_EQ(appendPVIs(*profile, points), 0);
        profile->calculate();
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, profile), Acad::eOk);
        profile->close();
        for (const AcDbObjectId& view : views)
            listIn(id, view);
        return id;
    }
    // Lists the profile in the view, with an override record drawing in the fixture's style.
    void listIn(const AcDbObjectId& profileId, const AcDbObjectId& viewId) const
    {
        {
            AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
            ASSERT_EQ(view.openStatus(), Acad::eOk);
            view->setNumber(1);
            ASSERT_EQ(view->profileAppend(profileId), 1);
        }
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        VdRsProfileOverride* record = profile->override(viewId);
        ASSERT_NE(record, nullptr);
        record->setOverrideStyle(1);
        record->setStyleId(styleId);
    }

    // Switches the style's plan-view components: every one off but those listed.
    void showOnly(std::initializer_list<int> components) const
    {
        AcDbObjectPointer<VdDbProfileStyle> style(styleId, AcDb::kForWrite);
        for (int i = 0; i < VdDbProfileStyle::kComponentCount; ++i)
            style->displayStyle2dAt(i)->setVisible(0);
        for (int component : components)
            style->displayStyle2dAt(component)->setVisible(1);
    }

    static vdhost::GiDisplayList drawnProfile(const AcDbObjectId& id, bool dragging = false)
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
        EXPECT_EQ(profile.openStatus(), Acad::eOk);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDragging(dragging);
        context.draw(profile.object());
        return list;
    }
    static std::vector<const vdhost::GiPrimitive*> withMarker(const vdhost::GiDisplayList& list,
                                                             Adesk::GsMarker marker)
    {
        std::vector<const vdhost::GiPrimitive*> found;
        for (const vdhost::GiPrimitive& primitive : list)
            if (primitive.traits.marker == marker)
                found.push_back(&primitive);
        return found;
    }

    AcDbObjectId alignmentId;
    AcDbObjectId styleId;
};

// Display components of the profile style by index.
namespace profileDrawComponent
{
constexpr int kTangent = 0;
constexpr int kPVI = 6;
constexpr int kChain3d = 7;
constexpr int kSolidLine = 8;
constexpr int kElevationFill = 9;
constexpr int kElevationCut = 10;
constexpr int kAreaFill = 11;
constexpr int kAreaCut = 12;
} // namespace profileDrawComponent
