#pragma once
// Profiles for the profile tests: the hand example (0, 100), (500, 110), (1000, 95) with a curve
// on the middle PVI, and the access struct that reaches the profile's two station lookups (the
// search and the walk from the first PVI) and a PVI's number.

#include "ProfileEntityTestSupport.h"

#include "VdDbProfile.h"
#include "VdRsProfilePVI.h"

#include <memory>
#include <vector>

struct VdDbProfileTestAccess
{
    static const VdRsProfilePVI* search(const VdDbProfile& profile, double station, double& elevation,
                                        double& grade)
    {
        return profile.pviAnswering(station, elevation, grade);
    }
    static const VdRsProfilePVI* walk(const VdDbProfile& profile, double station, double& elevation,
                                      double& grade)
    {
        return profile.pviAnsweringByWalk(station, elevation, grade);
    }
};

// The stations of the points.
inline std::vector<double> stationsOf(const AcGePoint2dArray& points)
{
    std::vector<double> stations;
    for (const AcGePoint2d& point : points)
        stations.push_back(point.x);
    return stations;
}

// PVIs appended in order; 0 for every point appended.
inline int appendPVIs(VdDbProfile& profile, std::initializer_list<AcGePoint2d> points)
{
    int refused = 0;
    for (const AcGePoint2d& point : points)
        if (profile.pviAppend(point.x, point.y) == nullptr)
            ++refused;
    return refused;
}

// The hand example: grades +0.02 and -0.03 about the middle PVI, which carries the curve.
inline std::unique_ptr<VdDbProfile> handProfile(VdRsProfilePVI::CurveType type, double length)
{
    auto profile = std::make_unique<VdDbProfile>();
    EXPECT_EQ(
        appendPVIs(*profile, {AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 110.0), AcGePoint2d(1000.0, 95.0)}),
        0);
    if (type != VdRsProfilePVI::kCurveNone)
    {
        EXPECT_EQ(
            profile->pviAt(1)->setCurve(type, VdRsProfilePVI::kConditionLengthProjection, length, 0.0, 0.0),
            1);
    }
    EXPECT_EQ(profile->calculate(), 1);
    return profile;
}
