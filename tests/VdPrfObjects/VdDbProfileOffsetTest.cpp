// Offset profiles: the PVIs rebuilt from a source profile's pieces over the offset range, each
// elevation raised by the offset. The line of the offset profile is checked against the
// source's own elevations plus the offset over the whole range, beside the PVIs by hand: a range
// over everything, one starting inside a curve, one starting exactly at a curve's end or start,
// one inside a tangent, asymmetric curves cut in either half, grade breaks between tangents, and
// ranges with nothing in them, which leave the PVIs as they were.

#include "DesignProfileTestSupport.h"

#include "db/AcDbObjectPointer.h"

#include <cmath>
#include <memory>

namespace vdDbProfileOffsetTest
{
namespace
{
// Tangent 0 to about 100, a circular curve of projection length 100 about the PVI at 150, then a
// tangent to 500: grades +0.02 and -0.03.
std::unique_ptr<VdDbProfile> roadWithArc()
{
    return designProfile({{0.0, 100.0}, {150.0, 103.0}, {500.0, 92.5}},
                         {{1, VdRsProfilePVI::kCurveCircular, 100.0}});
}

std::unique_ptr<VdDbProfile> offsetProfile(double rise, double from, double to)
{
    auto profile = std::make_unique<VdDbProfile>();
    profile->setProfileType(VdPf::kProfileOffset);
    profile->setOffset(rise);
    profile->setOffsetStartStation(from);
    profile->setOffsetEndStation(to);
    return profile;
}

// The offset line follows the source raised by the offset at every metre of the range (and at
// its ends), and nowhere beyond its own first and last PVI.
void expectFollows(const VdDbProfile& offset, const VdDbProfile& source, double rise, double from, double to,
                   double tol = 1e-7)
{
    ASSERT_GT(offset.pviCount(), 1);
    EXPECT_NEAR(offset.startStation(), from, 1e-9);
    for (double s = from; s < to; s += 1.0)
        EXPECT_NEAR(offset.elevationAt(s), source.elevationAt(s) + rise, tol) << s;
    EXPECT_NEAR(offset.elevationAt(to), source.elevationAt(to) + rise, tol) << to;
}

std::vector<double> stations(const VdDbProfile& profile)
{
    std::vector<double> result;
    for (int i = 0; i < profile.pviCount(); ++i)
        result.push_back(profile.pviAt(i)->station());
    return result;
}

TEST_F(DesignProfileTest, OffsetRangesOverTheWholeLineInsideACurveAndInsideATangent)
{
    const auto source = roadWithArc();
    const VdRsProfilePVI* sourceCurve = source->pviAt(1);
    const AcGePoint2d curveStart = sourceCurve->curveStartPoint();
    const AcGePoint2d curveEnd = sourceCurve->curveEndPoint();

    // Everything: the PVIs of the source, 2 higher, the same curve.
    auto whole = offsetProfile(2.0, 0.0, 500.0);
    ASSERT_EQ(whole->calculateOffset(source.get()), 1);
    ASSERT_EQ(whole->pviCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(whole->pviAt(i)->station(), source->pviAt(i)->station(), 1e-9) << i;
        EXPECT_NEAR(whole->pviAt(i)->elevation(), source->pviAt(i)->elevation() + 2.0, 1e-9) << i;
    }
    EXPECT_EQ(whole->pviAt(1)->curveType(), VdRsProfilePVI::kCurveCircular);
    EXPECT_NEAR(whole->pviAt(1)->curveConditionalLengthProjection(), curveEnd.x - curveStart.x, 1e-9);
    EXPECT_NEAR(whole->pviAt(1)->curveRadius(), sourceCurve->curveRadius(), 1e-6);
    expectFollows(*whole, *source, 2.0, 0.0, 500.0);

    // Starting inside the curve: the arc from 120 to its end, on a PVI where its end tangents meet.
    auto inside = offsetProfile(2.0, 120.0, 400.0);
    ASSERT_EQ(inside->calculateOffset(source.get()), 1);
    ASSERT_EQ(inside->pviCount(), 3);
    EXPECT_NEAR(inside->pviAt(0)->station(), 120.0, 1e-9);
    EXPECT_NEAR(inside->pviAt(2)->station(), 400.0, 1e-9);
    const VdRsProfilePVI* cutCurve = inside->pviAt(1);
    EXPECT_EQ(cutCurve->curveType(), VdRsProfilePVI::kCurveCircular);
    EXPECT_NEAR(cutCurve->curveStartPoint().x, 120.0, 1e-7);
    EXPECT_NEAR(cutCurve->curveEndPoint().x, curveEnd.x, 1e-7);
    EXPECT_NEAR(cutCurve->curveRadius(), sourceCurve->curveRadius(), 1e-6);
    // The PVI lies on the source's outgoing tangent, raised.
    EXPECT_NEAR(cutCurve->elevation(), 103.0 - 0.03 * (cutCurve->station() - 150.0) + 2.0, 1e-9);
    expectFollows(*inside, *source, 2.0, 120.0, 400.0);

    // Inside the first tangent: cut at the start only; the tangent keeps its end.
    auto tangent = offsetProfile(-1.0, 50.0, 80.0);
    ASSERT_EQ(tangent->calculateOffset(source.get()), 1);
    const std::vector<double> tangentStations = stations(*tangent);
    ASSERT_EQ(tangentStations.size(), 2u);
    EXPECT_NEAR(tangentStations[0], 50.0, 1e-9);
    EXPECT_NEAR(tangentStations[1], curveStart.x, 1e-9);
    expectFollows(*tangent, *source, -1.0, 50.0, curveStart.x);
}

TEST_F(DesignProfileTest, OffsetRangesStartingExactlyAtACurvesEndOrStartDropWhatOnlyTouchesThem)
{
    const auto source = roadWithArc();
    const AcGePoint2d curveStart = source->pviAt(1)->curveStartPoint();
    const AcGePoint2d curveEnd = source->pviAt(1)->curveEndPoint();

    // At the curve's end: the curve keeps nothing; the tangent after it is taken whole.
    auto afterCurve = offsetProfile(1.0, curveEnd.x, 400.0);
    ASSERT_EQ(afterCurve->calculateOffset(source.get()), 1);
    const std::vector<double> after = stations(*afterCurve);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NEAR(after[0], curveEnd.x, 1e-9);
    EXPECT_NEAR(after[1], 400.0, 1e-9);
    for (int i = 0; i < afterCurve->pviCount(); ++i)
        EXPECT_EQ(afterCurve->pviAt(i)->curveType(), VdRsProfilePVI::kCurveNone);
    expectFollows(*afterCurve, *source, 1.0, curveEnd.x, 400.0);

    // At the curve's start: the first tangent keeps nothing; the curve is taken whole.
    auto atCurve = offsetProfile(1.0, curveStart.x, 400.0);
    ASSERT_EQ(atCurve->calculateOffset(source.get()), 1);
    ASSERT_EQ(atCurve->pviCount(), 3);
    EXPECT_NEAR(atCurve->pviAt(0)->station(), curveStart.x, 1e-9);
    EXPECT_NEAR(atCurve->pviAt(1)->station(), 150.0, 1e-7);
    EXPECT_EQ(atCurve->pviAt(1)->curveType(), VdRsProfilePVI::kCurveCircular);
    expectFollows(*atCurve, *source, 1.0, curveStart.x, 400.0);

    // Ending exactly where the line starts: nothing of length.
    auto point = offsetProfile(1.0, -50.0, 0.0);
    point->pviAppend(10.0, 1.0);
    point->pviAppend(20.0, 2.0);
    EXPECT_EQ(point->calculateOffset(source.get()), 0);
    EXPECT_EQ(point->pviCount(), 2);
}

TEST_F(DesignProfileTest, OffsetAsymmetricCurvesCutInEitherHalf)
{
    // The first parabola from 140 to 200, the second from 200 to 300.
    const auto source = designProfile({{0.0, 0.0}, {200.0, 4.0}, {400.0, 0.0}},
                                      {{1, VdRsProfilePVI::kCurveAsymmetric, 60.0, 100.0, 0.0}});
    ASSERT_NEAR(source->pviAt(1)->curveStartPoint().x, 140.0, 1e-7);
    ASSERT_NEAR(source->pviAt(1)->curveEndPoint().x, 300.0, 1e-7);
    const struct
    {
        double from, to;
        VdRsProfilePVI::CurveType type;
    } cases[] = {
        {250.0, 400.0,
         VdRsProfilePVI::kCurveParabolic}, // in the second half: the rest of the second parabola
        {170.0, 400.0, VdRsProfilePVI::kCurveAsymmetric}, // in the first half: still two parabolas
        {0.0, 250.0, VdRsProfilePVI::kCurveAsymmetric},   // ending in the second half
        {0.0, 170.0, VdRsProfilePVI::kCurveParabolic},    // ending in the first half
        {0.0, 400.0, VdRsProfilePVI::kCurveAsymmetric},
    };
    for (const auto& c : cases)
    {
        auto offset = offsetProfile(0.5, c.from, c.to);
        ASSERT_EQ(offset->calculateOffset(source.get()), 1) << c.from << " " << c.to;
        ASSERT_GE(offset->pviCount(), 2);
        int curves = 0;
        for (int i = 0; i < offset->pviCount(); ++i)
            if (offset->pviAt(i)->curveType() != VdRsProfilePVI::kCurveNone)
            {
                EXPECT_EQ(offset->pviAt(i)->curveType(), c.type) << c.from << " " << c.to;
                ++curves;
            }
        EXPECT_EQ(curves, 1) << c.from << " " << c.to;
        const double end = offset->endStation();
        expectFollows(*offset, *source, 0.5, c.from, end, 1e-6);
    }
}

TEST_F(DesignProfileTest, OffsetGradeBreaksNothingInRangeAndOtherTypes)
{
    // Tangents meeting at an equal grade give no PVI at their joint; a break does.
    const auto straight = designProfile({{0.0, 0.0}, {100.0, 1.0}, {200.0, 2.0}});
    auto offset = offsetProfile(0.0, 0.0, 200.0);
    ASSERT_EQ(offset->calculateOffset(straight.get()), 1);
    EXPECT_EQ(stations(*offset), (std::vector<double>{0.0, 200.0}));
    const auto broken = designProfile({{0.0, 0.0}, {100.0, 1.0}, {200.0, 2.5}});
    ASSERT_EQ(offset->calculateOffset(broken.get()), 1);
    EXPECT_EQ(stations(*offset), (std::vector<double>{0.0, 100.0, 200.0}));

    // Nothing in range, the default range included: 0 and the PVIs as they were.
    const auto source = roadWithArc();
    for (const auto& range : {std::pair{-1e20, -1e20}, std::pair{600.0, 700.0}, std::pair{-300.0, -200.0}})
    {
        auto kept = offsetProfile(1.0, range.first, range.second);
        kept->pviAppend(10.0, 1.0);
        kept->pviAppend(20.0, 2.0);
        EXPECT_EQ(kept->calculateOffset(source.get()), 0) << range.first;
        EXPECT_EQ(stations(*kept), (std::vector<double>{10.0, 20.0})) << range.first;
    }

    // Not an offset profile: 0, nothing changed.
    auto simple = designProfile({{10.0, 1.0}, {20.0, 2.0}});
    simple->setOffsetStartStation(0.0);
    simple->setOffsetEndStation(500.0);
    EXPECT_EQ(simple->calculateOffset(source.get()), 0);
    EXPECT_EQ(stations(*simple), (std::vector<double>{10.0, 20.0}));
}

TEST_F(DesignProfileTest, OffsetProfileOpensItsSourceWhenCalculated)
{
    auto* source = roadWithArc().release();
    AcDbObjectId sourceId;
    ASSERT_EQ(db->addAcDbObject(sourceId, source), Acad::eOk);
    source->close();

    auto offset = offsetProfile(3.0, 0.0, 500.0);
    offset->setProfileSourceId(sourceId);
    EXPECT_EQ(offset->calculate(), 1);
    EXPECT_EQ(offset->pviCount(), 3);
    AcDbObjectPointer<VdDbProfile> opened(sourceId, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    expectFollows(*offset, *opened, 3.0, 0.0, 500.0);

    // A source that does not open.
    auto orphan = offsetProfile(3.0, 0.0, 500.0);
    EXPECT_EQ(orphan->calculateOffset(nullptr), 0);
    EXPECT_EQ(orphan->pviCount(), 0);
}
} // namespace
} // namespace vdDbProfileOffsetTest
