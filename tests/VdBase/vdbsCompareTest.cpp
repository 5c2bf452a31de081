// The tolerance comparison and the administrator test.

#include "vdbsCompare.h"

#include "AsOrdinaryUser.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <limits>

namespace vdbsCompareTest
{
// Each row's flag is what isEqual must answer for a, b and the row's equalPoint tolerance.
TEST(VdbsCompare, IsEqualWithinTheEqualPointTolerance)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double a;
        double b;
        double tolerance;
        bool equal;
    };
    // The first two rows swap the operands, so a difference of either sign must be taken by its
    // size. The boundary rows use 1.0, 1.25 and 0.25 because binary doubles hold them exactly:
    // 1.25 - 1.0 is 0.25 with no rounding, and the next double above 1.25 already exceeds it. A
    // NaN operand or tolerance makes the ordered comparison false, hence false even with an
    // infinite tolerance.
    const Case cases[] = {
        {1.0, 1.0 + 1e-11, 1e-10, true},
        {1.0 + 1e-11, 1.0, 1e-10, true},
        {1.0, 1.0 + 1e-9, 1e-10, false},
        {1.0, 1.25, 0.25, true},                       // exactly on the tolerance: |a - b| <= tol
        {1.0, std::nextafter(1.25, 2.0), 0.25, false}, // one step past it
        {-3.5, -3.5, 0.0, true},                       // tolerance 0: equal values only
        {0.0, -0.0, 0.0, true},
        {1.0, std::nextafter(1.0, 2.0), 0.0, false},
        {nan, nan, 1e300, false},
        {nan, 1.0, inf, false},
        {1.0, nan, 1e-10, false},
        {1.0, 2.0, nan, false},
    };
    for (const Case& c : cases)
    {
        AcGeTol tol;
        tol.setEqualPoint(c.tolerance);
        // If isEqual read this value instead, 1.0 and 1.0 + 1e-9 would count as equal and the
        // third row would fail.
        tol.setEqualVector(1e300); // only equalPoint counts
        EXPECT_EQ(isEqual(c.a, c.b, tol), c.equal) << c.a << " " << c.b << " tolerance " << c.tolerance;
    }
}

TEST(VdbsCompare, AdministratorIsTheRootUser)
{
    EXPECT_EQ(vdbsIsUserAdmin(), ::geteuid() == 0);
    // For an ordinary user the line above has already checked the negative answer; only root needs
    // the second run.
    if (::geteuid() != 0)
        return;
    // As the user "nobody": no administrator.
    const OrdinaryUserRun run = runAsOrdinaryUser([] { return !vdbsIsUserAdmin(); });
    if (run == OrdinaryUserRun::cannotRun)
        GTEST_SKIP() << "cannot act as an ordinary user here";
    EXPECT_EQ(run, OrdinaryUserRun::passed);
}
} // namespace vdbsCompareTest
