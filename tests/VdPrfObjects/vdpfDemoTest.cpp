// The sample road's design profile: the PVIs and curves the module adds (one curve of each kind,
// grades within 5 %), its elevations against the grades by hand, its links to the road's
// alignment, refusals that add nothing, and the host program's demo: the saved drawing holds the
// profile, which points at the alignment that lists it, and its DXF passes the audit.

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdRsProfilePVI.h"
#include "vdagDemo.h"
#include "vdpfDemo.h"
#include "vdutProject.h"

#include "ProfileDemoTestSupport.h"
#include "TempFolder.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinString.h"

#include "../host/db/DxfAudit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace vdpfDemoTest
{
namespace
{
std::vector<AcDbObjectId> profilesIn(AcDbDatabase& db)
{
    std::vector<AcDbObjectId> found;
    AcDbObjectPointer<AcDbBlockTableRecord> model(db.modelSpaceId(), AcDb::kForRead);
    if (model.openStatus() != Acad::eOk)
        return found;
    for (const AcDbObjectId& id : model->entityIds())
        if (id.objectClass() == VdDbProfile::desc())
            found.push_back(id);
    return found;
}

// The road's profile by hand: PVIs, one curve of each kind, grades within 5 %, and elevations
// on the tangents from the grades.
void expectDemoProfile(const VdDbProfile& profile)
{
    EXPECT_EQ(profile.number(), 1);
    EXPECT_EQ(profile.profileNumber(), 1);
    EXPECT_EQ(profile.profileType(), VdPf::kProfileSimple);
    ASSERT_EQ(profile.pviCount(), 6);
    EXPECT_EQ(profile.startStation(), 0.0);
    EXPECT_EQ(profile.endStation(), 1860.0);
    std::set<int> kinds;
    for (int i = 0; i < profile.pviCount(); ++i)
    {
        const VdRsProfilePVI* pvi = profile.pviAt(i);
        kinds.insert(pvi->curveType());
        EXPECT_LE(std::fabs(pvi->gradeOut(0)), 0.05) << i;
        EXPECT_LE(std::fabs(pvi->gradeIn(0)), 0.05) << i;
    }
    EXPECT_EQ(kinds, (std::set<int>{VdRsProfilePVI::kCurveNone, VdRsProfilePVI::kCurveCircular,
                                    VdRsProfilePVI::kCurveParabolic, VdRsProfilePVI::kCurveAsymmetric}));
    const struct
    {
        double station, elevation, grade;
    } tangents[] = {{100.0, 152.0, 0.02},   {500.0, 152.0, -0.02}, {900.0, 154.0, 0.03},
                    {1300.0, 156.0, -0.02}, {1700.0, 152.5, 0.0025}, {1860.0, 152.9, 0.0025}};
    for (const auto& t : tangents)
    {
        EXPECT_NEAR(profile.elevationAt(t.station), t.elevation, 1e-9) << t.station;
        EXPECT_NEAR(profile.gradeAt(t.station), t.grade, 1e-12) << t.station;
    }
    // Along the curves the grade stays between the grades of their tangents.
    for (double s = 0.0; s <= 1860.0; s += 5.0)
        EXPECT_LE(std::fabs(profile.gradeAt(s)), 0.05) << s;

    // On the curves, by hand:
    // - parabolic crest of 200 at 300 (grades 0.02 / -0.02): from (200, 154),
    //   y = 154 + 0.02 t - 0.0001 t^2;
    // - asymmetric crest at 1100 (120 + 160, grades 0.03 / -0.02): the junction at 1100 lies
    //   (g1 - g2) L1 L2 / 2 (L1 + L2) = 12/7 below the PVI, with the junction grade
    //   F = 0.4 / 280; the first parabola from (980, 156.4), the second from the junction;
    // - parabolic sag of 150 at 1500 (grades -0.02 / 0.0025): from (1425, 153.5),
    //   y = 153.5 - 0.02 t + 0.0225 t^2 / 300.
    const double junction = 160.0 - 12.0 / 7.0;
    const double F = 0.4 / 280.0;
    const struct
    {
        double station, elevation;
    } curves[] = {
        {250.0, 154.75},
        {300.0, 155.0},
        {350.0, 154.75},
        {1040.0, 156.4 + 0.03 * 60.0 + (F - 0.03) / 240.0 * 3600.0},
        {1100.0, junction},
        {1180.0, junction + F * 80.0 + (-0.02 - F) / 320.0 * 6400.0},
        {1450.0, 153.5 - 0.5 + 0.0225 * 625.0 / 300.0},
        {1500.0, 153.5 - 1.5 + 0.0225 * 5625.0 / 300.0},
    };
    for (const auto& c : curves)
        EXPECT_NEAR(profile.elevationAt(c.station), c.elevation, 1e-9) << c.station;

    // The circular sag of projection length 200 at 700 (grades -0.02 / 0.03): the radius
    // 200 / |sin a_in - sin a_out|, the tangent R tan(D / 2) back along the grade line in to the
    // start, the centre R from the start normal to that line, the elevation on the lower arc.
    const double aIn = std::atan(-0.02);
    const double aOut = std::atan(0.03);
    const double radius = 200.0 / std::fabs(std::sin(aIn) - std::sin(aOut));
    const double tangent = radius * std::tan(std::fabs(aOut - aIn) / 2.0);
    const double startX = 700.0 - tangent * std::cos(aIn);
    const double startY = 148.0 - tangent * std::sin(aIn);
    const double centreX = startX - radius * std::sin(aIn);
    const double centreY = startY + radius * std::cos(aIn);
    for (const double station : {640.0, 700.0, 760.0})
    {
        const double u = station - centreX;
        EXPECT_NEAR(profile.elevationAt(station), centreY - std::sqrt(radius * radius - u * u), 1e-9) << station;
    }
}

class VdpfDemoTest : public ProfileDemoTest
{
};

TEST_F(VdpfDemoTest, TheRoadGetsItsDesignProfileListedByItsAlignment)
{
    ASSERT_EQ(vdagAddDemoAlignment(db), Acad::eOk);
    ASSERT_EQ(vdpfAddDemoProfile(db), Acad::eOk);
    const std::vector<AcDbObjectId> ids = profilesIn(*db);
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<VdDbProfile> profile(ids[0], AcDb::kForRead);
    ASSERT_EQ(profile.openStatus(), Acad::eOk);
    expectDemoProfile(*profile);
    const AcDbObjectId alignmentId = VdAgObjectManager().alignmentId(1, db);
    EXPECT_EQ(profile->alignmentId(), alignmentId);
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    ASSERT_EQ(alignment->profileCount(), 1);
    EXPECT_EQ(alignment->profileAt(0), ids[0]);
    EXPECT_EQ(profile->hasProject(), 1);
    EXPECT_TRUE(IsEqualGUID(profile->projectGUID(), alignment->projectGUID()));
}

TEST_F(VdpfDemoTest, WithoutADatabaseOrAnAlignmentNothingIsAdded)
{
    EXPECT_EQ(vdpfAddDemoProfile(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(vdpfAddDemoProfile(db), Acad::eKeyNotFound);
    EXPECT_TRUE(profilesIn(*db).empty());
}

int runHost(const std::string& arguments, const TempFolder& folder, std::string& output)
{
    const std::string command = std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " +
                                shellQuoted(VD_HOST_PROGRAM) + " " + arguments;
    return runCaptured(command, folder / "vdhost.txt", output);
}

TEST(VdpfDemoHost, TheHostProgramsDemoSavesTheProfileAndAnAuditCleanDxf)
{
    // The styles module sets the global point tolerance when it attaches; the suites after this
    // one run with the host's.
    struct ToleranceKept
    {
        AcGeTol tolerance = AcGeContext::gTol;
        ~ToleranceKept() { AcGeContext::gTol = tolerance; }
    } kept;
    TempFolder folder("vd-profile-demo");
    const std::filesystem::path out = folder / "out";
    std::string output;
    ASSERT_EQ(runHost("demo " + shellQuoted(out.string()), folder, output), 0) << output;
    {
        ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
        {
            AcDbDatabase saved(false, true);
            ASSERT_EQ(saved.readDwgFile(vdhost::utf8ToWide((out / "demo.vdw").string()).c_str()), Acad::eOk);
            // The design profile, then the ground profile of the profile view.
            const std::vector<AcDbObjectId> ids = profilesIn(saved);
            ASSERT_EQ(ids.size(), 2u);
            AcDbObjectPointer<VdDbProfile> profile(ids[0], AcDb::kForRead);
            ASSERT_EQ(profile.openStatus(), Acad::eOk);
            expectDemoProfile(*profile);
            AcDbObjectPointer<VdDbAlignment> alignment(profile->alignmentId(), AcDb::kForRead);
            ASSERT_EQ(alignment.openStatus(), Acad::eOk);
            EXPECT_EQ(alignment->number(), 1);
            ASSERT_EQ(alignment->profileCount(), 2);
            EXPECT_EQ(alignment->profileAt(0), ids[0]);
            EXPECT_EQ(alignment->profileAt(1), ids[1]);

            // The profile view of the road lists both and lies below the plan.
            AcDbObjectPointer<AcDbBlockTableRecord> model(saved.modelSpaceId(), AcDb::kForRead);
            ASSERT_EQ(model.openStatus(), Acad::eOk);
            int views = 0;
            for (const AcDbObjectId& id : model->entityIds())
            {
                if (id.objectClass() != VdDbProfileView::desc())
                    continue;
                ++views;
                AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForRead);
                ASSERT_EQ(view.openStatus(), Acad::eOk);
                EXPECT_EQ(view->alignmentId(), alignment->objectId());
                ASSERT_EQ(view->profileCount(), 2);
                EXPECT_EQ(view->profileIdAt(0), ids[0]);
                EXPECT_EQ(view->profileIdAt(1), ids[1]);
                EXPECT_EQ(view->isStationDynamic(), 1);
                EXPECT_EQ(view->isElevationDynamic(), 1);
                EXPECT_EQ(view->startStation(), 0.0);
                EXPECT_NEAR(view->endStation(), 1860.0, 1e-6);
                // The road belongs to a project: its extents are given while that is current.
                AcDbExtents plan;
                vdutSetProjectData(1, alignment->projectGUID());
                const Acad::ErrorStatus planStatus = alignment->getGeomExtents(plan);
                vdutSetProjectData(0, GUID{});
                ASSERT_EQ(planStatus, Acad::eOk);
                EXPECT_LT(view->acadBoundFull().maxPoint().y, plan.minPoint().y);
            }
            EXPECT_EQ(views, 1);
        }
        vdhost::unloadAllModules();
    }
    const std::filesystem::path dxf = out / "demo.dxf";
    expectAuditClean(dxf, folder);
    EXPECT_NE(readFileBytes(dxf).find("\nVDDBPROFILE\n"), std::string::npos);
    EXPECT_NE(readFileBytes(dxf).find("\nVDDBPROFILEVIEW\n"), std::string::npos);
    EXPECT_GT(readFileBytes(out / "demo-profile.png").size(), 1000u);
}
} // namespace
} // namespace vdpfDemoTest
