// Conversions between the WCS, the current UCS and the DCS.

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/EdInputTrans.h"
#include "ed/EdSysVars.h"

#include <gtest/gtest.h>

#include <cmath>

namespace edTransTest
{
namespace
{
// Each test gets its own m_db as the working database, so UCS changes land there. The working
// database and the system variables outlive a test, so both are put back afterwards.
class EdTransTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        vdhost::resetSystemVariables();
    }
    void TearDown() override
    {
        // gtest runs TearDown before it destroys the fixture, so the services stop pointing at
        // m_db while it still exists.
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::resetSystemVariables();
    }

    // Packs the two system codes into RTSHORT buffers: 0 is the WCS, 1 the UCS and 2 the DCS. With
    // disp at 1, in is a displacement instead of a point.
    static int trans(const ads_point in, short from, short to, int disp, ads_point out)
    {
        resbuf f{};
        f.restype = RTSHORT;
        f.resval.rint = from;
        resbuf t{};
        t.restype = RTSHORT;
        t.resval.rint = to;
        return acedTrans(in, &f, &t, disp, out);
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

void expectPoint(const ads_point p, double x, double y, double z)
{
    EXPECT_NEAR(p[0], x, 1e-12);
    EXPECT_NEAR(p[1], y, 1e-12);
    EXPECT_NEAR(p[2], z, 1e-12);
}

TEST_F(EdTransTest, UcsTurnedAboutZWithAnOrigin)
{
    // UCS: origin (10,0,0), X along world Y, Y along world -X.
    ASSERT_EQ(m_db.setUcs({10, 0, 0}, {0, 1, 0}, {-1, 0, 0}), Acad::eOk);
    ads_point out;
    const ads_point w = {10, 1, 5};
    ASSERT_EQ(trans(w, 0, 1, 0, out), RTNORM);
    // Less the origin, w is (0, 1, 5); along the UCS axes that gives 1 and 0, and Z stays 5.
    expectPoint(out, 1, 0, 5);
    // A displacement ignores the origin.
    ASSERT_EQ(trans(w, 0, 1, 1, out), RTNORM);
    expectPoint(out, 1, -10, 5);
    const ads_point u = {2, 3, 0};
    ASSERT_EQ(trans(u, 1, 0, 0, out), RTNORM);
    // (10, 0, 0) + 2 * (0, 1, 0) + 3 * (-1, 0, 0) = (7, 2, 0).
    expectPoint(out, 7, 2, 0);
    ads_point q;
    ASSERT_TRUE(acdbUcs2Wcs(u, q, false));
    expectPoint(q, 7, 2, 0);
    // Source and result are the same array, so no input may be overwritten before its last use.
    ASSERT_TRUE(acdbWcs2Ucs(q, q, false));
    expectPoint(q, 2, 3, 0);

    AcGeMatrix3d m;
    ASSERT_EQ(acedGetCurrentUCS(m), Acad::eOk);
    // Column 3 holds the UCS origin and column 0 its X axis, here world Y.
    EXPECT_NEAR(m(0, 3), 10.0, 1e-12);
    EXPECT_NEAR(m(1, 0), 1.0, 1e-12);
    ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::kIdentity), Acad::eOk);
    EXPECT_EQ(m_db.ucsorg(), AcGePoint3d::kOrigin);
}

TEST_F(EdTransTest, DisplaySystemFollowsTheViewDirection)
{
    ads_point out;
    const ads_point w = {3, 4, 5};
    // Plan view: the DCS is the WCS.
    ASSERT_EQ(trans(w, 0, 2, 0, out), RTNORM);
    expectPoint(out, 3, 4, 5);

    vdhost::EdViewState view = vdhost::viewState();
    view.viewDir = AcGeVector3d(1, 1, 1);
    ASSERT_TRUE(vdhost::setViewState(view));
    ASSERT_EQ(trans(w, 0, 2, 0, out), RTNORM);
    // Z of the DCS is the distance along the unit view direction; X is horizontal (the
    // arbitrary-axis rule: world Z x direction).
    EXPECT_NEAR(out[2], 12.0 / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(out[0], (-3.0 + 4.0) / std::sqrt(2.0), 1e-12);
    // A turn keeps the length: 9 + 16 + 25 = 50. With X and Z checked above, this fixes the size
    // of Y but not its sign.
    EXPECT_NEAR(out[0] * out[0] + out[1] * out[1] + out[2] * out[2], 50.0, 1e-12);

    // Through the UCS and back: the same as direct.
    ASSERT_EQ(m_db.setUcs({1, 2, 3}, {0, 0, 1}, {1, 0, 0}), Acad::eOk);
    ads_point u;
    ads_point d;
    ASSERT_EQ(trans(w, 0, 1, 0, u), RTNORM);
    ASSERT_EQ(trans(u, 1, 2, 0, d), RTNORM);
    expectPoint(d, out[0], out[1], out[2]);
    ads_point back;
    ASSERT_EQ(trans(d, 2, 0, 0, back), RTNORM);
    expectPoint(back, 3, 4, 5);
}

TEST_F(EdTransTest, RefusedCodes)
{
    ads_point out;
    const ads_point w = {0, 0, 0};
    EXPECT_EQ(trans(w, 0, 3, 0, out), RTERROR);
    resbuf bad{};
    // The value stays zero, which is a valid code, so only the RTREAL type can cause the refusal.
    bad.restype = RTREAL;
    resbuf wcs{};
    wcs.restype = RTSHORT;
    EXPECT_EQ(acedTrans(w, &bad, &wcs, 0, out), RTERROR);
    EXPECT_EQ(acedTrans(w, nullptr, &wcs, 0, out), RTERROR);
}
} // namespace
} // namespace edTransTest
