// Editing the arc element with its block type's quantity locked: each setter against circle
// geometry worked out by hand (the vertex, the centre, the radius and the central angle of
// the arc after the edit), and the refusals that leave the arc as it was.

#include "VdDbArc.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vdDbArcEditingTest
{
namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;
const AcGePoint3d kOrigin(0, 0, 0);
const AcGePoint3d kVertex(10, 10, 0);

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The counter-clockwise quarter of the circle of radius 10 about the origin, from (10, 0) to
// (0, 10); its end tangents meet at (10, 10).
std::unique_ptr<VdDbArc> quarter(VdDbArc::BlockType type)
{
    auto made = std::make_unique<VdDbArc>(AcGePoint3d(10, 0, 0), kOrigin, AcGePoint3d(0, 10, 0), 0);
    made->setBlockType(type);
    return made;
}

// The same quarter travelled clockwise, from (0, 10) to (10, 0).
std::unique_ptr<VdDbArc> clockwiseQuarter(VdDbArc::BlockType type)
{
    auto made = std::make_unique<VdDbArc>(AcGePoint3d(0, 10, 0), kOrigin, AcGePoint3d(10, 0, 0), 1);
    made->setBlockType(type);
    return made;
}

// A half circle: no vertex.
std::unique_ptr<VdDbArc> half(VdDbArc::BlockType type)
{
    auto made = std::make_unique<VdDbArc>(AcGePoint3d(10, 0, 0), kOrigin, AcGePoint3d(-10, 0, 0), 0);
    made->setBlockType(type);
    return made;
}

void expectUnchanged(const std::unique_ptr<VdDbArc>& actual, const std::unique_ptr<VdDbArc>& before)
{
    expectPoint(actual->center(), before->center(), 0.0);
    expectPoint(actual->startPoint(), before->startPoint(), 0.0);
    expectPoint(actual->endPoint(), before->endPoint(), 0.0);
    EXPECT_EQ(actual->isClockWise(), before->isClockWise());
    EXPECT_EQ(actual->isGreaterPI(), before->isGreaterPI());
}

void expectVertex(const std::unique_ptr<VdDbArc>& actual, const AcGePoint3d& expected)
{
    AcGePoint3d point;
    ASSERT_TRUE(actual->centerBlockPoint(point));
    expectPoint(point, expected, 1e-8);
}

const VdDbArc::BlockType kAllTypes[] = {VdDbArc::kBlockNone, VdDbArc::kBlockTangentsIntersection,
                                        VdDbArc::kBlockTangentsAngle};

TEST(VdDbArcEditing, RadiusKeepsTheCentreOrTheVertex)
{
    for (const VdDbArc::BlockType type : kAllTypes)
    {
        auto arc = quarter(type);
        auto before = quarter(type);
        EXPECT_EQ(arc->setRadius(-1.0), Acad::eInvalidInput) << type;
        EXPECT_EQ(arc->setRadius(0.0), Acad::eInvalidInput) << type;
        expectUnchanged(arc, before);
        ASSERT_EQ(arc->setRadius(5.0), Acad::eOk) << type;
        EXPECT_NEAR(arc->radius(), 5.0, kTol);
        EXPECT_NEAR(arc->totalAngle(), kPi / 2, kTol);
        if (type == VdDbArc::kBlockTangentsIntersection)
        {
            // Halved about the vertex (10, 10).
            expectPoint(arc->center(), AcGePoint3d(5, 5, 0));
            expectPoint(arc->startPoint(), AcGePoint3d(10, 5, 0));
            expectPoint(arc->endPoint(), AcGePoint3d(5, 10, 0));
            expectVertex(arc, kVertex);
        }
        else
        {
            expectPoint(arc->center(), kOrigin);
            expectPoint(arc->startPoint(), AcGePoint3d(5, 0, 0));
            expectPoint(arc->endPoint(), AcGePoint3d(0, 5, 0));
        }
    }
    auto other = quarter(static_cast<VdDbArc::BlockType>(7));
    EXPECT_EQ(other->setRadius(3.0), Acad::eOk);
    expectUnchanged(other, quarter(static_cast<VdDbArc::BlockType>(7)));
}

TEST(VdDbArcEditing, AHalfCircleHasNoVertexToLock)
{
    auto arc = half(VdDbArc::kBlockTangentsIntersection);
    auto before = half(VdDbArc::kBlockTangentsIntersection);
    EXPECT_EQ(arc->setRadius(5.0), Acad::eNotApplicable);
    EXPECT_EQ(arc->setCenter(AcGePoint3d(1, 1, 0)), Acad::eNotApplicable);
    EXPECT_EQ(arc->setTotalAngle(1.0), Acad::eNotApplicable);
    EXPECT_EQ(arc->setLength(5.0), Acad::eNotApplicable);
    EXPECT_EQ(arc->setStartAngle(0.5), 0);
    expectUnchanged(arc, before);
    // Under an angle lock the vertex edits are refused before their value is looked at.
    auto angle = half(VdDbArc::kBlockTangentsAngle);
    EXPECT_EQ(angle->setTangent(-1.0), Acad::eNotApplicable);
    EXPECT_EQ(angle->setBisector(3.0), Acad::eNotApplicable);
    EXPECT_EQ(angle->setBisector(-3.0), Acad::eInvalidInput);
    expectUnchanged(angle, half(VdDbArc::kBlockTangentsAngle));
}

TEST(VdDbArcEditing, CentreMovesTheArcOrTurnsItAboutTheVertex)
{
    auto moved = quarter(VdDbArc::kBlockNone);
    ASSERT_EQ(moved->setCenter(AcGePoint3d(1, 2, 3)), Acad::eOk);
    expectPoint(moved->startPoint(), AcGePoint3d(11, 2, 3));
    expectPoint(moved->endPoint(), AcGePoint3d(1, 12, 3));

    // Vertex locked, the centre from (0, 0) to (20, 0): seen from the vertex a quarter turn
    // counter-clockwise at the same distance.
    auto turned = quarter(VdDbArc::kBlockTangentsIntersection);
    ASSERT_EQ(turned->setCenter(AcGePoint3d(20, 0, 0)), Acad::eOk);
    expectPoint(turned->center(), AcGePoint3d(20, 0, 0));
    expectPoint(turned->startPoint(), AcGePoint3d(20, 10, 0));
    expectPoint(turned->endPoint(), AcGePoint3d(10, 0, 0));
    expectVertex(turned, kVertex);
    // Towards the vertex: halved.
    auto scaled = quarter(VdDbArc::kBlockTangentsIntersection);
    ASSERT_EQ(scaled->setCenter(AcGePoint3d(5, 5, 0)), Acad::eOk);
    EXPECT_NEAR(scaled->radius(), 5.0, kTol);
    expectVertex(scaled, kVertex);
    // Onto the vertex: refused.
    auto onto = quarter(VdDbArc::kBlockTangentsIntersection);
    EXPECT_EQ(onto->setCenter(kVertex), Acad::eInvalidInput);
    expectUnchanged(onto, quarter(VdDbArc::kBlockTangentsIntersection));
}

TEST(VdDbArcEditing, TotalAngleKeepsCentreVertexAndDirection)
{
    const struct
    {
        double angle;
        bool clockwise;
    } cases[] = {{kPi / 3, false}, {kPi / 3, true}, {2.5, false}, {4 * kPi / 3, false}, {4 * kPi / 3, true}};
    for (const auto& c : cases)
    {
        auto arc = c.clockwise ? clockwiseQuarter(VdDbArc::kBlockTangentsIntersection)
                               : quarter(VdDbArc::kBlockTangentsIntersection);
        ASSERT_EQ(arc->setTotalAngle(c.angle), Acad::eOk) << c.angle;
        expectPoint(arc->center(), kOrigin);
        expectVertex(arc, kVertex);
        EXPECT_NEAR(arc->totalAngle(), c.angle, 1e-9) << c.angle;
        EXPECT_EQ(arc->isClockWise(), c.clockwise ? 1 : 0);
        EXPECT_EQ(arc->isGreaterPI(), c.angle > kPi ? 1 : 0);
        // R = |CP| |cos(x / 2)|.
        EXPECT_NEAR(arc->radius(), 10 * std::sqrt(2.0) * std::fabs(std::cos(c.angle / 2)), 1e-9);
        EXPECT_NEAR(arc->endPoint().distanceTo(kOrigin), arc->radius(), 1e-9);
    }
    // pi, 0, negative angles, a full turn and more are refused; other block types refuse all.
    for (const double refused : {kPi, 0.0, -0.5, 2 * kPi, 7.0, 100.0})
    {
        auto arc = quarter(VdDbArc::kBlockTangentsIntersection);
        EXPECT_EQ(arc->setTotalAngle(refused), Acad::eInvalidInput) << refused;
        expectUnchanged(arc, quarter(VdDbArc::kBlockTangentsIntersection));
    }
    for (const VdDbArc::BlockType type : {VdDbArc::kBlockNone, VdDbArc::kBlockTangentsAngle})
    {
        auto arc = quarter(type);
        EXPECT_EQ(arc->setTotalAngle(1.0), Acad::eNotApplicable);
        EXPECT_EQ(arc->setTotalAngle(kPi), Acad::eNotApplicable);
    }
}

TEST(VdDbArcEditing, LengthDomerChordBisectorAndTangentUnderTheAngleLock)
{
    auto length = quarter(VdDbArc::kBlockTangentsAngle);
    ASSERT_EQ(length->setLength(10.0), Acad::eOk);
    EXPECT_NEAR(length->radius(), 20 / kPi, kTol);
    EXPECT_NEAR(length->length(), 10.0, kTol);
    expectPoint(length->center(), kOrigin);
    auto lengthByVertex = quarter(VdDbArc::kBlockTangentsIntersection);
    ASSERT_EQ(lengthByVertex->setLength(10.0), Acad::eOk);
    EXPECT_NEAR(lengthByVertex->length(), 10.0, kTol);
    expectVertex(lengthByVertex, kVertex);

    // A quarter circle: domer = R (2 - pi / 2).
    auto domer = quarter(VdDbArc::kBlockTangentsAngle);
    ASSERT_EQ(domer->setDomer(3.0), Acad::eOk);
    EXPECT_NEAR(domer->radius(), 3.0 / (2 - kPi / 2), kTol);
    EXPECT_NEAR(domer->domer(), 3.0, 1e-9);
    expectPoint(domer->center(), kOrigin);

    // Chord 10 of the quarter: radius 10 / sqrt(2), angle and centre kept.
    auto chord = quarter(VdDbArc::kBlockTangentsAngle);
    ASSERT_EQ(chord->setHorda(10.0), Acad::eOk);
    EXPECT_NEAR(chord->horda(), 10.0, kTol);
    EXPECT_NEAR(chord->radius(), 10 / std::sqrt(2.0), kTol);
    EXPECT_NEAR(chord->totalAngle(), kPi / 2, kTol);
    expectPoint(chord->center(), kOrigin);

    // Bisector 10 (sqrt 2 - 1) doubled: scaled by 2 about the vertex.
    auto bisector = quarter(VdDbArc::kBlockTangentsAngle);
    ASSERT_EQ(bisector->setBisector(20 * (std::sqrt(2.0) - 1)), Acad::eOk);
    expectPoint(bisector->center(), AcGePoint3d(-10, -10, 0), 1e-9);
    EXPECT_NEAR(bisector->radius(), 20.0, 1e-9);
    expectVertex(bisector, kVertex);

    // Tangent 10 halved: scaled by 1/2 about the vertex.
    auto tangent = quarter(VdDbArc::kBlockTangentsAngle);
    ASSERT_EQ(tangent->setTangent(5.0), Acad::eOk);
    expectPoint(tangent->center(), AcGePoint3d(5, 5, 0));
    EXPECT_NEAR(tangent->tangent(), 5.0, kTol);

    // Refusals, each leaving the arc as it was.
    const struct
    {
        VdDbArc::BlockType type;
        Acad::ErrorStatus (VdDbArc::*edit)(double);
        double value;
        Acad::ErrorStatus expected;
    } refused[] = {
        {VdDbArc::kBlockTangentsAngle, &VdDbArc::setLength, -1.0, Acad::eInvalidInput},
        {VdDbArc::kBlockNone, &VdDbArc::setLength, 5.0, Acad::eNotApplicable},
        {VdDbArc::kBlockTangentsAngle, &VdDbArc::setDomer, 0.0, Acad::eInvalidInput},
        {VdDbArc::kBlockTangentsIntersection, &VdDbArc::setDomer, 1.0, Acad::eNotApplicable},
        {VdDbArc::kBlockTangentsAngle, &VdDbArc::setHorda, 30.0, Acad::eInvalidInput},
        {VdDbArc::kBlockTangentsAngle, &VdDbArc::setHorda, 0.0, Acad::eInvalidInput},
        {VdDbArc::kBlockNone, &VdDbArc::setHorda, 5.0, Acad::eNotApplicable},
        {VdDbArc::kBlockNone, &VdDbArc::setBisector, -1.0, Acad::eNotApplicable},
        {VdDbArc::kBlockTangentsAngle, &VdDbArc::setBisector, -1.0, Acad::eInvalidInput},
        {VdDbArc::kBlockTangentsAngle, &VdDbArc::setTangent, -1.0, Acad::eInvalidInput},
        {VdDbArc::kBlockTangentsIntersection, &VdDbArc::setTangent, 5.0, Acad::eNotApplicable},
    };
    for (const auto& r : refused)
    {
        auto arc = quarter(r.type);
        EXPECT_EQ(((*arc).*r.edit)(r.value), r.expected) << r.type << " " << r.value;
        expectUnchanged(arc, quarter(r.type));
    }
}

TEST(VdDbArcEditing, EndAnglesTurnAPointOrATangentAboutTheVertex)
{
    // No lock: the start point turns about the centre.
    auto unlocked = quarter(VdDbArc::kBlockNone);
    EXPECT_EQ(unlocked->setStartAngle(kPi / 4), 1);
    expectPoint(unlocked->startPoint(), AcGePoint3d(10 / std::sqrt(2.0), 10 / std::sqrt(2.0), 0));
    EXPECT_NEAR(unlocked->totalAngle(), kPi / 4, kTol);
    EXPECT_EQ(unlocked->setEndAngle(-kPi / 2), 1); // now more than a half circle
    expectPoint(unlocked->endPoint(), AcGePoint3d(0, -10, 0));
    EXPECT_EQ(unlocked->isGreaterPI(), 1);
    EXPECT_NEAR(unlocked->totalAngle(), 5 * kPi / 4, kTol);
    // A clockwise arc given its own start angle stays as it is.
    auto clockwise = clockwiseQuarter(VdDbArc::kBlockNone);
    EXPECT_EQ(clockwise->setStartAngle(clockwise->startAngle()), 1);
    expectUnchanged(clockwise, clockwiseQuarter(VdDbArc::kBlockNone));

    // Vertex locked: the start tangent turns about (10, 10) by 0.2; the end tangent y = 10,
    // the vertex and the distance from the vertex to the chord's middle stay.
    auto locked = quarter(VdDbArc::kBlockTangentsIntersection);
    ASSERT_EQ(locked->setStartAngle(0.2), 1);
    expectVertex(locked, kVertex);
    EXPECT_NEAR(locked->startAngle(), 0.2, 1e-9);
    EXPECT_NEAR(locked->endAngle(), kPi / 2, 1e-9);
    EXPECT_NEAR(locked->totalAngle(), kPi / 2 - 0.2, 1e-9);
    EXPECT_NEAR(locked->endPoint().y, 10.0, 1e-9);
    EXPECT_NEAR(locked->endPoint().distanceTo(locked->center()), locked->radius(), 1e-9);
    const AcGePoint3d middle = locked->startPoint() + (locked->endPoint() - locked->startPoint()) / 2.0;
    EXPECT_NEAR(middle.distanceTo(kVertex), 5 * std::sqrt(2.0), 1e-9);
    // The same change made from the end: the start tangent x = 10 stays.
    auto fromEnd = quarter(VdDbArc::kBlockTangentsIntersection);
    ASSERT_EQ(fromEnd->setEndAngle(kPi / 2 - 0.2), 1);
    expectVertex(fromEnd, kVertex);
    EXPECT_NEAR(fromEnd->startPoint().x, 10.0, 1e-9);
    EXPECT_NEAR(fromEnd->totalAngle(), kPi / 2 - 0.2, 1e-9);

    // Refused under the vertex lock: a minor arc turning major, a half circle.
    for (const double angle : {2.0, -kPi / 2})
    {
        auto arc = quarter(VdDbArc::kBlockTangentsIntersection);
        EXPECT_EQ(arc->setStartAngle(angle), 0) << angle;
        expectUnchanged(arc, quarter(VdDbArc::kBlockTangentsIntersection));
    }
    // The angle lock refuses; another block type only recomputes the flag.
    auto angle = quarter(VdDbArc::kBlockTangentsAngle);
    EXPECT_EQ(angle->setStartAngle(0.3), 0);
    expectUnchanged(angle, quarter(VdDbArc::kBlockTangentsAngle));
    auto other = quarter(static_cast<VdDbArc::BlockType>(5));
    EXPECT_EQ(other->setStartAngle(0.3), 1);
    expectUnchanged(other, quarter(static_cast<VdDbArc::BlockType>(5)));

    // Azimuths go through the angle setters; the current value changes nothing.
    auto azimuth = quarter(VdDbArc::kBlockNone);
    EXPECT_EQ(azimuth->setStartAzimuth(azimuth->startAzimuth()), 1);
    expectUnchanged(azimuth, quarter(VdDbArc::kBlockNone));
    // The end azimuth turned clockwise by 0.1: the end angle turns back by 0.1.
    EXPECT_EQ(azimuth->setEndAzimuth(azimuth->endAzimuth() + 0.1), 1);
    EXPECT_NEAR(azimuth->endAngle(), kPi / 2 - 0.1, 1e-9);
    auto clockwiseAzimuth = clockwiseQuarter(VdDbArc::kBlockNone);
    EXPECT_EQ(clockwiseAzimuth->setStartAzimuth(clockwiseAzimuth->startAzimuth() + 0.1), 1);
    // The start of the clockwise arc is (0, 10), where its end angle is: turned clockwise.
    EXPECT_NEAR(clockwiseAzimuth->endAngle(), kPi / 2 - 0.1, 1e-9);
}

TEST(VdDbArcEditing, EndPointsRebuildTheArcOrKeepTheCentralAngle)
{
    // No lock: through the new start, the middle point and the end; direction and arrow kept,
    // number and step reset.
    auto unlocked = quarter(VdDbArc::kBlockNone);
    unlocked->setNumber(5);
    unlocked->setApproximateArc(3.0);
    unlocked->setArrowVisibility(0);
    ASSERT_EQ(unlocked->setStartPoint(AcGePoint3d(8, -6, 0)), Acad::eOk);
    expectPoint(unlocked->center(), kOrigin);
    expectPoint(unlocked->startPoint(), AcGePoint3d(8, -6, 0));
    expectPoint(unlocked->endPoint(), AcGePoint3d(0, 10, 0));
    EXPECT_EQ(unlocked->isClockWise(), 0);
    EXPECT_EQ(unlocked->arrowVisibility(), 0);
    EXPECT_EQ(unlocked->number(), -1);
    EXPECT_EQ(unlocked->ApproximateArc(), 1.0);
    EXPECT_NEAR(unlocked->totalAngle(), kPi / 2 + std::atan2(6.0, 8.0), 1e-9);
    // A clockwise arc keeps travelling clockwise.
    auto clockwise = clockwiseQuarter(VdDbArc::kBlockNone);
    ASSERT_EQ(clockwise->setEndPoint(AcGePoint3d(8, -6, 0)), Acad::eOk);
    EXPECT_EQ(clockwise->isClockWise(), 1);
    expectPoint(clockwise->center(), kOrigin);
    expectPoint(clockwise->startPoint(), AcGePoint3d(0, 10, 0));
    expectPoint(clockwise->endPoint(), AcGePoint3d(8, -6, 0));
    EXPECT_EQ(clockwise->isGreaterPI(), 0);

    // A point on the line through the middle point and the end, or on the end itself: refused.
    auto inLine = quarter(VdDbArc::kBlockNone);
    const AcGePoint3d m = inLine->middlePoint();
    EXPECT_EQ(inLine->setStartPoint(AcGePoint3d(0, 10, 0) + (m - AcGePoint3d(0, 10, 0)) * 2.0),
              Acad::eInvalidInput);
    EXPECT_EQ(inLine->setStartPoint(AcGePoint3d(0, 10, 0)), Acad::eInvalidInput);
    expectUnchanged(inLine, quarter(VdDbArc::kBlockNone));

    // Angle lock: turned and scaled about the end point; the central angle stays.
    auto angle = quarter(VdDbArc::kBlockTangentsAngle);
    ASSERT_EQ(angle->setStartPoint(AcGePoint3d(20, 0, 0)), Acad::eOk);
    expectPoint(angle->startPoint(), AcGePoint3d(20, 0, 0));
    expectPoint(angle->endPoint(), AcGePoint3d(0, 10, 0));
    EXPECT_NEAR(angle->totalAngle(), kPi / 2, 1e-9);
    EXPECT_NEAR(angle->center().distanceTo(angle->startPoint()),
                angle->center().distanceTo(angle->endPoint()), 1e-9);
    // The radius grows with the chord: chord sqrt(500), R = chord / sqrt(2).
    EXPECT_NEAR(angle->radius(), std::sqrt(500.0) / std::sqrt(2.0), 1e-9);

    auto vertex = quarter(VdDbArc::kBlockTangentsIntersection);
    EXPECT_EQ(vertex->setStartPoint(AcGePoint3d(20, 0, 0)), Acad::eNotApplicable);
    expectUnchanged(vertex, quarter(VdDbArc::kBlockTangentsIntersection));
}
} // namespace
} // namespace vdDbArcEditingTest
