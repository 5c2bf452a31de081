// The profile drawn into its views (display lists): markers per view, the solid line per run of
// PVIs, the dragging draw, fill and cut hatches and work elevations against another profile,
// the 3-D chain, the offset profile's clip, and node snapping.

#include "ProfileDrawTestSupport.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace vdDbProfileDrawTest
{
using namespace profileDrawComponent;

// Twice the signed area of a closed outline (shoelace), in x and y.
double outlineArea(const std::vector<AcGePoint3d>& points)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const AcGePoint3d& a = points[i];
        const AcGePoint3d& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5;
}

std::vector<const vdhost::GiPrimitive*> ofKind(const std::vector<const vdhost::GiPrimitive*>& primitives,
                                               vdhost::GiPrimitive::Kind kind)
{
    std::vector<const vdhost::GiPrimitive*> found;
    for (const vdhost::GiPrimitive* primitive : primitives)
        if (primitive->kind == kind)
            found.push_back(primitive);
    return found;
}

bool samePoints(const std::vector<AcGePoint3d>& got, const std::vector<AcGePoint3d>& want)
{
    if (got.size() != want.size())
        return false;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!got[i].isEqualTo(want[i], pointTolerance(1e-9)))
            return false;
    return true;
}
} // namespace vdDbProfileDrawTest

using namespace vdDbProfileDrawTest;

class ProfileDrawTest : public ProfileDrawFixture
{
};

TEST_F(ProfileDrawTest, EveryViewGetsItsOwnMarkerAndAnOverrideCanSwitchItOff)
{
    showOnly({kSolidLine, kTangent});
    // View 1 at the origin, view 2 at (0, 1000); windows 0..2000 / 0..50, scales 0.5 and 2.
    const AcDbObjectId view1 = addView(0.5, 2.0);
    const AcDbObjectId view2 = addView(0.5, 2.0, AcGePoint3d(0.0, 1000.0, 0.0));
    const AcDbObjectId id =
        addProfile({AcGePoint2d(100.0, 10.0), AcGePoint2d(600.0, 30.0), AcGePoint2d(1200.0, 20.0)}, {view1, view2});

    const vdhost::GiDisplayList list = drawnProfile(id);
    ASSERT_FALSE(list.empty());
    for (const vdhost::GiPrimitive& primitive : list)
        EXPECT_TRUE(primitive.traits.marker == 1 || primitive.traits.marker == 2) << primitive.traits.marker;
    for (int view = 1; view <= 2; ++view)
    {
        const double y0 = view == 1 ? 0.0 : 1000.0;
        // The solid line: one polyline through the three PVIs (x = 0.5 s, y = y0 + 2 e).
        const std::vector<AcGePoint3d> line = {AcGePoint3d(50.0, y0 + 20.0, 0.0), AcGePoint3d(300.0, y0 + 60.0, 0.0),
                                               AcGePoint3d(600.0, y0 + 40.0, 0.0)};
        int found = 0;
        for (const vdhost::GiPrimitive* primitive : withMarker(list, view))
        {
            if (samePoints(primitive->points, line))
                ++found;
            for (const AcGePoint3d& point : primitive->points)
                EXPECT_TRUE(point.y >= y0 && point.y <= y0 + 100.0) << view;
        }
        EXPECT_EQ(found, 1) << view;
    }

    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
        profile->overrideAt(1)->setDrawProfile(0);
    }
    const vdhost::GiDisplayList switched = drawnProfile(id);
    EXPECT_FALSE(withMarker(switched, 1).empty());
    EXPECT_TRUE(withMarker(switched, 2).empty());
}

TEST_F(ProfileDrawTest, DraggingRedrawsOnlyTheDraggedPVIsOneLinePerRun)
{
    showOnly({kSolidLine});
    const AcDbObjectId view = addView(1.0, 1.0);
    const AcDbObjectId id = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 20.0), AcGePoint2d(200.0, 15.0),
                                        AcGePoint2d(300.0, 25.0), AcGePoint2d(400.0, 5.0)},
                                       {view});
    const auto lines = [](const vdhost::GiDisplayList& list)
    {
        std::vector<std::vector<AcGePoint3d>> found;
        for (const vdhost::GiPrimitive* primitive : ofKind(withMarker(list, 1), vdhost::GiPrimitive::kPolyline))
            found.push_back(primitive->points);
        return found;
    };
    const auto point = [](double s, double e) { return AcGePoint3d(s, e, 0.0); };

    const auto whole = lines(drawnProfile(id));
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].size(), 5u);

    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
        VdDbProfileDrawTestAccess::setDragged(*profile, {0, 1, 3});
    }
    // PVIs 0 and 1 are one run (to PVI 2's point), PVI 3 another (to PVI 4's point).
    const auto dragged = lines(drawnProfile(id, true));
    ASSERT_EQ(dragged.size(), 2u);
    EXPECT_TRUE(samePoints(dragged[0], {point(0.0, 10.0), point(100.0, 20.0), point(200.0, 15.0)}));
    EXPECT_TRUE(samePoints(dragged[1], {point(300.0, 25.0), point(400.0, 5.0)}));
    // A draw that is not dragging draws everything again.
    EXPECT_EQ(lines(drawnProfile(id)).size(), 1u);
}

class ProfileAreaDrawTest : public ProfileDrawFixture
{
protected:
    // Profile 1 (0, 10)-(100, 10) against profile 2 (0, 5)-(100, 15) in one view of scales 1, 1.
    void SetUp() override
    {
        ProfileDrawFixture::SetUp();
        showOnly({kSolidLine, kAreaFill, kAreaCut, kElevationFill, kElevationCut});
        workPoints({Point::kStart, Point::kEnd});
        {
            AcDbObjectPointer<VdDbProfileStyle> style(styleId, AcDb::kForWrite);
            style->setWorkTextOffset(-2.0);
            style->setWorkTextHeight(1.5);
        }
        view = addView(1.0, 1.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 0.0, 1000.0, 50.0);
        first = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 10.0)}, {view});
        second = addProfile({AcGePoint2d(0.0, 5.0), AcGePoint2d(100.0, 15.0)}, {view});
        AcDbObjectPointer<VdDbProfile> profile(first, AcDb::kForWrite);
        profile->setProfileOtherId(second);
    }

    enum class Point
    {
        kStart,
        kEnd,
        kIntersect,
        kPVI1,
        kPVI2,
        kKilometre,
        kMajor
    };
    // Only the listed work-point switches on.
    void workPoints(std::initializer_list<Point> points) const
    {
        AcDbObjectPointer<VdDbProfileStyle> style(styleId, AcDb::kForWrite);
        for (void (VdDbProfileStyle::*set)(int) :
             {&VdDbProfileStyle::setWorkPointStart, &VdDbProfileStyle::setWorkPointEnd,
              &VdDbProfileStyle::setWorkPointKilometre, &VdDbProfileStyle::setWorkPointStationMajor,
              &VdDbProfileStyle::setWorkPointStationMinor, &VdDbProfileStyle::setWorkPointPVIProfile1,
              &VdDbProfileStyle::setWorkPointPVIProfile2, &VdDbProfileStyle::setWorkPointVGProfile1,
              &VdDbProfileStyle::setWorkPointVGProfile2, &VdDbProfileStyle::setWorkPointIntersect,
              &VdDbProfileStyle::setWorkPointExtremumProfile1, &VdDbProfileStyle::setWorkPointExtremumProfile2,
              &VdDbProfileStyle::setWorkPointStationData})
            (style.object()->*set)(0);
        for (Point point : points)
        {
            switch (point)
            {
            case Point::kStart:
                style->setWorkPointStart(1);
                break;
            case Point::kEnd:
                style->setWorkPointEnd(1);
                break;
            case Point::kIntersect:
                style->setWorkPointIntersect(1);
                break;
            case Point::kPVI1:
                style->setWorkPointPVIProfile1(1);
                break;
            case Point::kPVI2:
                style->setWorkPointPVIProfile2(1);
                break;
            case Point::kKilometre:
                style->setWorkPointKilometre(1);
                break;
            case Point::kMajor:
                style->setWorkPointStationMajor(1);
                break;
            }
        }
    }
    // The work texts of a drawing: (station of the text, lowest y, highest y, text).
    struct WorkText
    {
        double x, low, high;
        std::wstring text;
    };
    std::vector<WorkText> workTexts() const { return workTexts(first); }
    static std::vector<WorkText> workTexts(const AcDbObjectId& id)
    {
        const vdhost::GiDisplayList list = drawnProfile(id);
        std::vector<WorkText> found;
        for (const vdhost::GiPrimitive* text : ofKind(withMarker(list, kAreaMarker), vdhost::GiPrimitive::kText))
        {
            EXPECT_TRUE(text->direction.isParallelTo(AcGeVector3d::kYAxis));
            WorkText entry{text->points[0].x, 1e20, -1e20, text->text};
            for (const AcGePoint3d& point : text->points)
            {
                entry.x = std::min(entry.x, point.x);
                entry.low = std::min(entry.low, point.y);
                entry.high = std::max(entry.high, point.y);
            }
            found.push_back(entry);
        }
        return found;
    }

    AcDbObjectId view, first, second;
};

TEST_F(ProfileAreaDrawTest, HatchesAndWorkTextsCarryTheAreaMarker)
{
    const vdhost::GiDisplayList list = drawnProfile(first);
    const auto marked = withMarker(list, kAreaMarker);
    // Fill and cut: two SOLID hatches of 125 each (the two triangles about the crossing at 50).
    const auto polygons = ofKind(marked, vdhost::GiPrimitive::kPolygon);
    ASSERT_EQ(polygons.size(), 2u);
    for (const vdhost::GiPrimitive* polygon : polygons)
    {
        EXPECT_TRUE(polygon->filled);
        EXPECT_NEAR(outlineArea(polygon->points), 125.0, 1e-9);
    }
    // Work elevations at the start (+5: fill, written upwards from 2 above the line at 10) and
    // at the end (-5: cut, written downwards from 2 below it), vertical, centred on the station.
    const std::vector<WorkText> texts = workTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NEAR(texts[0].x, -0.75, 1e-9);
    EXPECT_NEAR(texts[0].low, 12.0, 1e-9);
    EXPECT_EQ(texts[0].text.find(L'-'), std::wstring::npos);
    EXPECT_NEAR(texts[1].x, 99.25, 1e-9);
    EXPECT_NEAR(texts[1].high, 8.0, 1e-9);
    EXPECT_EQ(texts[1].text.rfind(L'-', 0), 0u);
    // The line itself keeps the view's marker.
    EXPECT_EQ(ofKind(withMarker(list, 1), vdhost::GiPrimitive::kPolyline).size(), 1u);

    // No hatches or texts while dragging.
    EXPECT_TRUE(withMarker(drawnProfile(first, true), kAreaMarker).empty());
}

TEST_F(ProfileAreaDrawTest, WorkStationsAreGatheredInOrderWithRepeatsAndLevelIsFill)
{
    // In the style's order: the start, the PVIs of this profile and of the other (repeating the
    // start and end stations: no sorting, no removal of repeats), then the crossing at 50, whose
    // difference is exactly 0 and is written as fill, above the line.
    workPoints({Point::kStart, Point::kIntersect, Point::kPVI1, Point::kPVI2});
    const std::vector<WorkText> texts = workTexts();
    const double stations[] = {0.0, 0.0, 100.0, 0.0, 100.0, 50.0};
    ASSERT_EQ(texts.size(), std::size(stations));
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        EXPECT_NEAR(texts[i].x + 0.75, stations[i], 1e-9) << i;
        const bool cut = stations[i] > 50.0;
        EXPECT_NEAR(cut ? texts[i].high : texts[i].low, cut ? 8.0 : 12.0, 1e-9) << i;
    }
}

TEST_F(ProfileAreaDrawTest, StationMarksOfTheAlignmentInTheViewWindow)
{
    // Profiles over the whole alignment (0..2000) in the view of window 0..1000: the marks
    // beyond the window get no text.
    const AcDbObjectId line = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(2000.0, 10.0)}, {view});
    const AcDbObjectId ground = addProfile({AcGePoint2d(0.0, 5.0), AcGePoint2d(2000.0, 5.0)}, {view});
    {
        AcDbObjectPointer<VdDbProfile> profile(line, AcDb::kForWrite);
        profile->setProfileOtherId(ground);
    }
    struct Case
    {
        Point point;
        std::vector<double> stations;
    };
    const Case cases[] = {
        {Point::kKilometre, {0.0, 1000.0}},
        {Point::kMajor, {0.0, 100.0, 200.0, 300.0, 400.0, 500.0, 600.0, 700.0, 800.0, 900.0, 1000.0}},
    };
    for (const Case& c : cases)
    {
        workPoints({c.point});
        std::vector<double> stations;
        for (const WorkText& text : workTexts(line))
            stations.push_back(text.x + 0.75);
        ASSERT_EQ(stations.size(), c.stations.size()) << int(c.point);
        for (std::size_t i = 0; i < stations.size(); ++i)
            EXPECT_NEAR(stations[i], c.stations[i], 1e-9) << i;
    }
}

TEST_F(ProfileAreaDrawTest, AViewWithBreaksDrawsTheLineInEachPartAndNoAreas)
{
    {
        AcDbObjectPointer<VdDbProfileView> opened(view, AcDb::kForWrite);
        ASSERT_EQ(opened->defaultFaultNew(AcDbObjectId::kNull), 1);
        ASSERT_GE(opened->faultNew(50.0, 5.0, AcDbObjectId::kNull, AcDbObjectId::kNull), 1);
        opened->setUseFaults(1);
    }
    const vdhost::GiDisplayList list = drawnProfile(first);
    EXPECT_TRUE(withMarker(list, kAreaMarker).empty());
    // One solid line per part, each clipped to its part and carrying the view's marker.
    const auto lines = ofKind(withMarker(list, 1), vdhost::GiPrimitive::kPolyline);
    ASSERT_EQ(lines.size(), 2u);
    const auto xRange = [](const vdhost::GiPrimitive* line)
    {
        double low = 1e20, high = -1e20;
        for (const AcGePoint3d& point : line->points)
        {
            low = std::min(low, point.x);
            high = std::max(high, point.x);
        }
        return std::make_pair(low, high);
    };
    const auto [low1, high1] = xRange(lines[0]);
    const auto [low2, high2] = xRange(lines[1]);
    EXPECT_NEAR(high1 - low1, 50.0, 1e-9); // stations 0..50 at scale 1
    EXPECT_NEAR(high2 - low2, 50.0, 1e-9); // stations 50..100 at scale 1
    EXPECT_LE(high1, low2 + 1e-9);
    for (const vdhost::GiPrimitive& primitive : list)
        EXPECT_EQ(primitive.traits.marker, 1);
}

TEST_F(ProfileAreaDrawTest, AnOtherProfileThatDoesNotOpenLeavesOnlyTheLine)
{
    {
        AcDbObjectPointer<VdDbProfile> profile(second, AcDb::kForWrite);
        ASSERT_EQ(profile->erase(), Acad::eOk);
    }
    {
        AcDbObjectPointer<VdDbProfile> profile(first, AcDb::kForWrite);
        profile->setProfileOtherId(second);
    }
    const vdhost::GiDisplayList list = drawnProfile(first);
    EXPECT_TRUE(withMarker(list, kAreaMarker).empty());
    EXPECT_EQ(ofKind(withMarker(list, 1), vdhost::GiPrimitive::kPolyline).size(), 1u);
}

TEST_F(ProfileDrawTest, ChainAlongTheAlignmentStartsAtTheProfilesStart)
{
    showOnly({kChain3d});
    {
        AcDbObjectPointer<VdDbProfileStyle> style(styleId, AcDb::kForWrite);
        style->setChain3dStep(30.0);
    }
    // Grade 0.1 from (10, 5): stations 10 (the start), 30, 60, 90 and 100 (the end).
    const AcDbObjectId id = addProfile({AcGePoint2d(10.0, 5.0), AcGePoint2d(100.0, 14.0)}, {});
    const vdhost::GiDisplayList list = drawnProfile(id);
    const auto chain = withMarker(list, kChainMarker);
    const double stations[] = {10.0, 30.0, 60.0, 90.0, 100.0};
    ASSERT_EQ(chain.size(), 4u);
    for (std::size_t i = 0; i < chain.size(); ++i)
    {
        const auto at = [](double s) { return AcGePoint3d(s, 0.0, 5.0 + 0.1 * (s - 10.0)); };
        EXPECT_TRUE(samePoints(chain[i]->points, {at(stations[i]), at(stations[i + 1])})) << i;
    }

    // A profile outside a project draws none.
    const AcDbObjectId loose = addProfile({AcGePoint2d(10.0, 5.0), AcGePoint2d(100.0, 14.0)}, {}, false);
    EXPECT_TRUE(drawnProfile(loose).empty());
}

TEST_F(ProfileDrawTest, AChainStepThatCannotAdvanceDrawsNoChain)
{
    showOnly({kChain3d});
    const AcDbObjectId id = addProfile({AcGePoint2d(10.0, 5.0), AcGePoint2d(100.0, 14.0)}, {});
    // 0 and -10 the style refuses; 1e-9 it takes, but 1e11 links of the chain are beyond the
    // module's step limit: nothing is drawn, at once.
    for (const double step : {0.0, -10.0, 1e-9})
    {
        {
            AcDbObjectPointer<VdDbProfileStyle> style(styleId, AcDb::kForWrite);
            style->setChain3dStep(step);
            // A style that refuses such a step never hands it to the draw.
            if (style->chain3dStep() != step)
                continue;
        }
        EXPECT_TRUE(withMarker(drawnProfile(id), kChainMarker).empty()) << step;
    }
}

TEST_F(ProfileDrawTest, AnOffsetProfilesSolidLineIsClippedToItsRange)
{
    showOnly({kSolidLine, kPVI});
    const AcDbObjectId view = addView(0.5, 1.0);
    const AcDbObjectId id =
        addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(1000.0, 30.0), AcGePoint2d(2000.0, 20.0)}, {view});
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
        profile->setProfileType(VdPf::kProfileOffset);
        profile->setOffsetStartStation(100.0);
        profile->setOffsetEndStation(1500.0);
    }
    const vdhost::GiDisplayList list = drawnProfile(id);
    // The line runs from drawing x 50 (station 100) to 750 (station 1500).
    double lineLeft = 1e20, lineRight = -1e20, anyLeft = 1e20;
    for (const vdhost::GiPrimitive* primitive : withMarker(list, 1))
    {
        for (const AcGePoint3d& point : primitive->points)
        {
            anyLeft = std::min(anyLeft, point.x);
            if (primitive->clipped)
            {
                lineLeft = std::min(lineLeft, point.x);
                lineRight = std::max(lineRight, point.x);
            }
        }
    }
    EXPECT_NEAR(lineLeft, 50.0, 1e-9);
    EXPECT_NEAR(lineRight, 750.0, 1e-9);
    // The PVI marks are not clipped: the first PVI's mark stands about x 0.
    EXPECT_LT(anyLeft, 1.0);
}

TEST_F(ProfileDrawTest, NodeSnapGivesThePVIsOfTheMarkedView)
{
    const AcDbObjectId view1 = addView(1.0, 1.0);
    const AcDbObjectId view2 = addView(0.5, 2.0, AcGePoint3d(0.0, 500.0, 0.0));
    const AcDbObjectId id = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 20.0)}, {view1, view2});
    AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
    AcGePoint3dArray points;
    AcDbIntArray ids;
    const AcGePoint3d pick(900.0, 900.0, 0.0);
    EXPECT_EQ(profile->getOsnapPoints(AcDb::kOsModeNode, 0, pick, pick, AcGeMatrix3d(), points, ids),
              Acad::eNotImplementedYet);
    EXPECT_EQ(profile->getOsnapPoints(AcDb::kOsModeNode, 3, pick, pick, AcGeMatrix3d(), points, ids),
              Acad::eNotImplementedYet);
    EXPECT_TRUE(points.isEmpty());
    ASSERT_EQ(profile->getOsnapPoints(AcDb::kOsModeNode, 2, pick, pick, AcGeMatrix3d(), points, ids), Acad::eOk);
    ASSERT_GE(points.length(), 2);
    // x = 0.5 s, y = 500 + 2 e.
    EXPECT_TRUE(points[points.length() - 2].isEqualTo(AcGePoint3d(0.0, 520.0, 0.0)));
    EXPECT_TRUE(points.last().isEqualTo(AcGePoint3d(50.0, 540.0, 0.0)));
}
