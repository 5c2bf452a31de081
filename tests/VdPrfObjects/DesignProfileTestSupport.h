#pragma once
// Profiles outside any drawing, built from PVIs and vertical curves as a designer enters them,
// for the tests of the design pieces and the offset calculation.

#include "ProfileEntityTestSupport.h"
#include "VdDbProfile.h"
#include "VdRsProfilePVI.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A curve to put on the PVI at an index, by projection length (asymmetric: both lengths and the
// mid shift).
struct DesignCurve
{
    int index = 0;
    VdRsProfilePVI::CurveType type = VdRsProfilePVI::kCurveNone;
    double length1 = 0.0;
    double length2 = 0.0;
    double midShift = 0.0;
};

// The profile of the PVIs with the curves, calculated; the test fails when it does not calculate.
inline std::unique_ptr<VdDbProfile> designProfile(const std::vector<AcGePoint2d>& pvis,
                                                  const std::vector<DesignCurve>& curves = {})
{
    auto profile = std::make_unique<VdDbProfile>();
    for (const AcGePoint2d& point : pvis)
        EXPECT_NE(profile->pviAppend(point.x, point.y), nullptr) << point.x;
    for (const DesignCurve& curve : curves)
        EXPECT_EQ(profile->pviAt(curve.index)
                      ->setCurve(curve.type, VdRsProfilePVI::kConditionLengthProjection, curve.length1,
                                 curve.length2, curve.midShift),
                  1)
            << curve.index;
    EXPECT_EQ(profile->calculate(), 1);
    return profile;
}

// The drawing of the design-entity tests, the profiles module loaded.
using DesignProfileTest = ProfileEntityTest;
