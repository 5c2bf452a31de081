#pragma once
// An alignment whose plan is a 100 m tangent along +x, a 150 m circular curve turning left (a
// quarter circle) and a 150 m tangent along +y: elements at stations 0-100, 100-250 and
// 250-400, for the tests of the stations an interval samples on it.

#include "VdDbAlignment.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntityTangent.h"

#include "ge/AcGePoint2d.h"

#include <gtest/gtest.h>

#include <numbers>

// The radius of a quarter turn 150 m long.
inline constexpr double kTangentCurveTangentRadius = 300.0 / std::numbers::pi;

// A new alignment (not in any drawing) with that plan.
inline VdDbAlignment* newTangentCurveTangentAlignment()
{
    constexpr double r = kTangentCurveTangentRadius;
    auto* alignment = new VdDbAlignment;
    EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    EXPECT_EQ(alignment->plan().append(new VdRsEntityCurve(AcGePoint2d(100.0, 0.0), AcGePoint2d(100.0, r),
                                                           AcGePoint2d(100.0 + r, r), 0)),
              1);
    EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(100.0 + r, r, 100.0 + r, r + 150.0)), 1);
    return alignment;
}
