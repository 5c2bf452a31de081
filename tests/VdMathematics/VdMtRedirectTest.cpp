// The one-to-one wrappers of the numeric library: what they forward and what they return.

#include "VdMtRedirect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vdMtRedirectTest
{
namespace
{
TEST(VdMtRedirect, ForwardsArgumentsAndResultsUnchanged)
{
    // The angle conversions the utilities module calls.
    int d = 30, m = 15;
    double s = 36.0;
    // The result is in decimal degrees: 30 + 15/60 + 36/3600 = 30.26.
    EXPECT_NEAR(VdMtRedirect::FM_GRD(&d, &m, &s), 30.26, 1e-12);
    double angle = 30.26;
    int od = 0, om = 0;
    double os = 0;
    EXPECT_EQ(VdMtRedirect::JM_GRMS(&angle, &od, &om, &os), 0);
    EXPECT_EQ(od, 30);
    EXPECT_EQ(om, 15);
    // Looser than the check above, because turning degrees into seconds multiplies the rounding of
    // 30.26 by 3600.
    EXPECT_NEAR(os, 36.0, 1e-8);
    double degrees = 90.0, radians = std::acos(-1.0);
    EXPECT_DOUBLE_EQ(VdMtRedirect::FM_GRRD(&degrees), std::acos(-1.0) / 2.0);
    EXPECT_DOUBLE_EQ(VdMtRedirect::FM_RDGR(&radians), 180.0);
    // The aperture test and the plane transformation.
    double px = 1, py = 1, x1 = 0, y1 = 0, x2 = 2, y2 = 2;
    // (1, 1) lies inside the box from (0, 0) to (2, 2); only a nonzero answer is asked for, not a
    // particular value.
    EXPECT_NE(VdMtRedirect::MM_KA4(&px, &py, &x1, &y1, &x2, &y2), 0);
    // The target triangle t is the source s1 moved by (1, 1), so (3, 4) has to land on (4, 5).
    double s1[6] = {0, 0, 0, 10, 10, 0}, p[2] = {3, 4}, t[6] = {1, 1, 1, 11, 11, 1}, out[2] = {0, 0};
    EXPECT_NE(VdMtRedirect::J_AFFTR(&s1[0], &s1[1], &s1[2], &s1[3], &s1[4], &s1[5], &p[0], &p[1], &t[0],
                                    &t[1], &t[2], &t[3], &t[4], &t[5], &out[0], &out[1]),
              0);
    EXPECT_DOUBLE_EQ(out[0], 4.0);
    EXPECT_DOUBLE_EQ(out[1], 5.0);
    // Duplicate marking and compaction, as the utilities' removers pass them.
    double records[6] = {1, 1, 0, 1, 1, 0};
    int width = 3, one = 1, two = 2, count = 2, code = -9;
    double tol = 1e-19;
    char marks[2] = {0, 0};
    int work[2] = {0, 0};
    VdMtRedirect::II_DENT(records, &width, &one, &two, &count, &tol, marks, work);
    EXPECT_EQ(marks[1], -9);
    // The code passed must equal the mark that II_DENT left, -9, for the marked record to be
    // dropped. The count is passed by address and rewritten, from 2 to 1.
    VdMtRedirect::J_CLNT(records, &width, &count, &code, marks);
    EXPECT_EQ(count, 1);
}

TEST(VdMtRedirect, RoutinesWithoutMeaningAnswerTheirCodesAndWriteNothing)
{
    // Each pointer argument gets its own element, so no two arguments alias.
    double d[40] = {};
    int i[40] = {};
    char c[4] = {};
    EXPECT_EQ(VdMtRedirect::JZ_CLO3S(d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8, i, d + 9,
                                     d + 10, i + 1, i + 2, d + 11, d + 12, d + 13, d + 14, d + 15, d + 16,
                                     d + 17, d + 18),
              -6);
    EXPECT_EQ(VdMtRedirect::J_OKR3U(d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8) >= -1, true);
    EXPECT_EQ(VdMtRedirect::ZJ_TR(i, i + 1, d, i + 2, i + 3, i + 4, i + 5, d + 1, d + 2), -1e20);
    EXPECT_EQ(VdMtRedirect::J_DLOO(i, i + 1), -6);
    EXPECT_EQ(VdMtRedirect::J_ADDTR(d, i, i + 1, i + 2, i + 3, i + 4, i + 5, i + 6, i + 7, i + 8, i + 9, c),
              -6);
    // The calls share d, so one sweep at the end shows that none of them wrote a double.
    for (double v : d)
        EXPECT_EQ(v, 0.0);
}
} // namespace
} // namespace vdMtRedirectTest
