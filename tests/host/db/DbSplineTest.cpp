/*
 * Checks AcDbSpline as a curve through fit points: parameters and distances along it, closedness,
 * area and extents, edits, a transform, and filing through in-memory DWG and DXF filers. Each test
 * builds its spline from a point array, some with end tangents, and compares the answers with
 * figures that can be worked out by hand. The filing tests write a spline out, read the result
 * into another one and compare the two. Where a read must be refused, the target starts with the
 * points of circlePoints, so their count afterwards tells whether the read touched it.
 */
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbSpline.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"

#include "WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace dbSplineTest
{
namespace
{

constexpr double kPi = std::numbers::pi;

// Fit points on the circle of radius r about the origin, every 30 degrees from 0 to 360.
AcGePoint3dArray circlePoints(double r)
{
    // The loop includes 12, so thirteen points are made; the one at 360 degrees falls on the first
    // to within rounding, which closes the curve. The filing tests count on this 13.
    AcGePoint3dArray points;
    for (int i = 0; i <= 12; ++i)
        points.append(AcGePoint3d(r * std::cos(i * kPi / 6), r * std::sin(i * kPi / 6), 0));
    return points;
}
} // namespace

TEST(DbSplineTest, ThroughEvenlySpacedCollinearPointsTheSplineIsTheLine)
{
    // Chord-length knots on evenly spaced collinear points give the straight line at unit speed:
    // the parameter is the distance.
    AcGePoint3dArray points;
    // The points (0,0), (1,2), (2,4), (3,6) lie sqrt(5) apart, so the whole length is 3 * sqrt(5),
    // about 6.708.
    for (int i = 0; i < 4; ++i)
        points.append(AcGePoint3d(i, 2 * i, 0));
    AcDbSpline spline(points);
    const double length = 3 * std::sqrt(5.0);
    double start = 0, end = 0, dist = 0, param = 0;
    ASSERT_EQ(spline.getStartParam(start), Acad::eOk);
    ASSERT_EQ(spline.getEndParam(end), Acad::eOk);
    ASSERT_EQ(spline.getDistAtParam(end, dist), Acad::eOk);
    EXPECT_NEAR(dist, length, 1e-9);
    AcGePoint3d p;
    // Half the length ends midway between the second and third points, at (1.5, 3).
    ASSERT_EQ(spline.getParamAtDist(length / 2, param), Acad::eOk);
    ASSERT_EQ(spline.getPointAtParam(param, p), Acad::eOk);
    EXPECT_NEAR(p.x, 1.5, 1e-9);
    EXPECT_NEAR(p.y, 3.0, 1e-9);
    AcGeVector3d d;
    ASSERT_EQ(spline.getFirstDeriv(param, d), Acad::eOk);
    // The line runs along (1, 2), whose unit vector has x = 1/sqrt(5), about 0.447; normalising
    // keeps the speed of the parameter out of the check.
    EXPECT_NEAR(d.normal().x, 1 / std::sqrt(5.0), 1e-9);

    EXPECT_EQ(spline.getParamAtPoint(AcGePoint3d(2, 4, 0), param), Acad::eOk);
    // (2, 3) lies about 0.447 off the line y = 2x: it is refused, not moved to the nearest point.
    EXPECT_EQ(spline.getParamAtPoint(AcGePoint3d(2, 3, 0), param), Acad::eInvalidInput);
    // A parameter past the end is refused; the curve is not extended.
    EXPECT_EQ(spline.getPointAtParam(end + 1, p), Acad::eInvalidInput);
    AcGePoint3d nearest;
    // The query (4, 3) is (2, -1) away from (2, 4). That offset is perpendicular to the line's
    // direction, since 2 * 1 - 1 * 2 = 0, so the nearest point is (2, 4) itself.
    ASSERT_EQ(spline.getClosestPointTo(AcGePoint3d(2 + 2, 4 - 1, 0), nearest), Acad::eOk);
    EXPECT_NEAR(nearest.distanceTo(AcGePoint3d(2, 4, 0)), 0.0, 1e-7);
}

TEST(DbSplineTest, AClosedSplineThroughACircleEnclosesItsArea)
{
    AcDbSpline spline(circlePoints(10.0));
    EXPECT_TRUE(spline.isClosed());
    EXPECT_TRUE(spline.isPlanar());
    double area = 0;
    ASSERT_EQ(spline.getArea(area), Acad::eOk);
    // A curve through points 30 degrees apart is not quite the circle, so 0.1 percent is allowed:
    // about 0.314 on 314.16.
    EXPECT_NEAR(area, kPi * 100, kPi * 100 * 1e-3);
    AcDbExtents extents;
    ASSERT_EQ(spline.getGeomExtents(extents), Acad::eOk);
    // The circle's extreme points at 0 and 270 degrees are fit points (i = 0 and 9); the margin is
    // for the curve between them.
    EXPECT_NEAR(extents.maxPoint().x, 10, 0.05);
    EXPECT_NEAR(extents.minPoint().y, -10, 0.05);
    // Every fit point lies on the curve.
    for (int i = 0; i < spline.numFitPoints(); ++i)
    {
        AcGePoint3d fit;
        double param = 0;
        spline.getFitPointAt(i, fit);
        EXPECT_EQ(spline.getParamAtPoint(fit, param), Acad::eOk) << i;
    }
}

TEST(DbSplineTest, EditingFitPointsAndTangentsRefitsTheCurve)
{
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(5, 5, 0));
    points.append(AcGePoint3d(10, 0, 0));
    AcDbSpline spline(points, AcGeVector3d(0, 1, 0), AcGeVector3d(0, -1, 0));
    AcGeVector3d d;
    double start = 0;
    spline.getStartParam(start);
    spline.getFirstDeriv(start, d);
    // The start tangent given to the constructor sets the direction in which the curve leaves its
    // first point.
    EXPECT_NEAR(d.normal().y, 1.0, 1e-9);

    // Closing by appending the start, as callers do; then moving a fit point.
    ASSERT_EQ(spline.insertFitPointAt(spline.numFitPoints(), AcGePoint3d(0, 0, 0)), Acad::eOk);
    // The insertion index equalled the count, 3, so the point was appended. The fourth point now
    // repeats the first.
    EXPECT_TRUE(spline.isClosed());
    ASSERT_EQ(spline.setFitPointAt(1, AcGePoint3d(5, 7, 0)), Acad::eOk);
    double param = 0;
    EXPECT_EQ(spline.getParamAtPoint(AcGePoint3d(5, 7, 0), param), Acad::eOk);
    // There are four fit points by now, so index 9 names none.
    EXPECT_EQ(spline.setFitPointAt(9, AcGePoint3d()), Acad::eInvalidIndex);

    // A transform moves the fit points with it.
    ASSERT_EQ(spline.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)), Acad::eOk);
    AcGePoint3d fit;
    spline.getFitPointAt(1, fit);
    // A quarter turn takes (x, y) to (-y, x), so the moved point (5, 7) becomes (-7, 5).
    EXPECT_NEAR(fit.x, -7, 1e-12);
    EXPECT_NEAR(fit.y, 5, 1e-12);
    AcGeVector3d t0, t1;
    spline.getFitTangents(t0, t1);
    // The tangents turn with the points: (0, 1, 0) becomes (-1, 0, 0).
    EXPECT_NEAR(t0.x, -1, 1e-12);
}

TEST(DbSplineTest, FilingRoundTripsAndRefusesWhatItCannotRead)
{
    const WorkingDatabase working;
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 1));
    points.append(AcGePoint3d(3, 4, 2));
    points.append(AcGePoint3d(6, 0, 3));
    points.append(AcGePoint3d(9, 4, 4));
    AcDbSpline spline(points, AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 0), 4, 0.0);

    // Both curves are evaluated at the same fraction of their own parameter range. A failed ASSERT
    // in here leaves the lambda, not the test.
    auto samePoints = [&](const AcDbSpline& copy)
    {
        ASSERT_EQ(copy.numFitPoints(), 4);
        for (double t : {0.0, 0.3, 0.77})
        {
            double end = 0, param = 0;
            spline.getEndParam(end);
            AcGePoint3d a, b;
            spline.getPointAtParam(t * end, a);
            copy.getEndParam(param);
            copy.getPointAtParam(t * param, b);
            EXPECT_NEAR(a.distanceTo(b), 0.0, 1e-9) << t;
        }
    };

    vdhost::DwgMemoryFiler dwg(AcDb::kCopyFiler);
    ASSERT_EQ(spline.dwgOutFields(&dwg), Acad::eOk);
    // The bytes are copied here for the cuts made further down.
    const std::vector<std::uint8_t> whole = dwg.bytes();
    dwg.rewind();
    AcDbSpline fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    samePoints(fromDwg);

    vdhost::DxfMemoryFiler dxf;
    ASSERT_EQ(spline.dxfOutFields(&dxf), Acad::eOk);
    dxf.rewind();
    AcDbSpline fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk) << dxf.errorMessage();
    samePoints(fromDxf);

    std::unique_ptr<AcDbSpline> copy(AcDbSpline::cast(spline.clone()));
    ASSERT_NE(copy, nullptr);
    samePoints(*copy);

    // The cuts leave out 60, 53 and so on down to 4 bytes, so each falls in the last part of the
    // stream.
    for (size_t cut = whole.size() - 60; cut < whole.size(); cut += 7)
    {
        AcDbSpline target(circlePoints(1.0));
        vdhost::DwgMemoryFiler damaged(AcDb::kCopyFiler);
        damaged.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_NE(target.dwgInFields(&damaged), Acad::eOk);
        // A half-taken read would show as another count; the filed spline has 4 points.
        EXPECT_EQ(target.numFitPoints(), 13);
    }

    // A DXF spline with control points only: refused, nothing changed.
    vdhost::DxfMemoryFiler controlOnly;
    // The qualified call writes just the base class's part, so that the spline's own part can be
    // written by hand.
    spline.AcDbCurve::dxfOutFields(&controlOnly);
    controlOnly.writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbSpline"));
    controlOnly.writeInt16(AcDb::kDxfInt16, 8);
    controlOnly.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1, 1, 1));
    controlOnly.rewind();
    AcDbSpline target(circlePoints(1.0));
    EXPECT_EQ(target.dxfInFields(&controlOnly), Acad::eInvalidDxfCode);
    EXPECT_EQ(target.numFitPoints(), 13);
}
// A DXF spline whose tangent is not of unit length (another writer's file): what it writes
// after reading reads back and writes again the same, its plane's normal (computed from the
// points and the tangents) included.
TEST(DbSplineTest, ASplineReadFromDxfWritesTheSameAfterReadingItBack)
{
    const WorkingDatabase working;
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(3, 2, 0));
    AcDbSpline spline(points, AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 0), 4, 0.0);
    vdhost::DxfMemoryFiler source;
    ASSERT_EQ(spline.dxfOutFields(&source), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = source.items();
    bool tangentSet = false;
    for (auto& item : items)
    {
        // Group 12 is the start tangent. The new one is about 1.2 long and leaves the XY plane in
        // which both points lie.
        if (item.code == 12)
        {
            item.real[0] = 0.15926603627233299;
            item.real[1] = 0.18354149314585025;
            item.real[2] = 1.1770264629261045;
            tangentSet = true;
        }
    }
    // Without the replaced tangent the comparison below would prove nothing.
    ASSERT_TRUE(tangentSet);

    const auto readAndWrite = [](const std::vector<vdhost::DxfMemoryFiler::Item>& in)
    {
        vdhost::DxfMemoryFiler reader;
        reader.setItems(in);
        AcDbSpline read;
        EXPECT_EQ(read.dxfInFields(&reader), Acad::eOk) << reader.errorMessage();
        vdhost::DxfMemoryFiler writer;
        EXPECT_EQ(read.dxfOutFields(&writer), Acad::eOk);
        return writer.items();
    };
    // The first reading may change the foreign values, so its output, not the input, is what the
    // second must repeat.
    const auto once = readAndWrite(items);
    const auto twice = readAndWrite(once);
    ASSERT_EQ(once.size(), twice.size());
    for (size_t i = 0; i < once.size(); ++i)
    {
        EXPECT_EQ(once[i].code, twice[i].code) << i;
        // Comparing bytes also catches a change in the last bit or in the sign of a zero.
        EXPECT_EQ(std::memcmp(once[i].real, twice[i].real, sizeof once[i].real), 0) << "group " << once[i].code;
    }
}
} // namespace dbSplineTest
