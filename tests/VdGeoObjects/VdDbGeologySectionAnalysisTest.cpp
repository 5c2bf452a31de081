// The geological section's analysis along an alignment through three boreholes (a lens in the
// middle one): column nodes with the elements above and below, the polygon build's borders and
// strata linked both ways, failures that change nothing, syncPoint, the water lines of an
// aquifer met by boreholes 1, 2 and 4 of 4, and the clipping of a water line by the ground.

#include "GeologyTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbProfile.h"
#include "VdRsEntityTangent.h"
#include "VdRsGeologySectionBorder.h"
#include "VdRsGeologySectionPoint.h"
#include "VdRsGeologySectionStratum.h"
#include "VdDb3dPolyline.h"
#include "TempFolder.h"
#include "VdRsGeologySectionLabel.h"
#include "VdRsGeologySectionLabelSet.h"
#include "vdgoFunctions.h"

#include "db/AcGeDwgIO.h"
#include "ge/AcGeLineSeg2d.h"

#include "win/WinHost.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace vdDbGeologySectionAnalysisTest
{
constexpr VdGo::SectionDrawMode kMain = VdGo::kSectionDrawModeMain;

class AnalysisTest : public GeologyTest
{
protected:
    void SetUp() override
    {
        GeologyTest::SetUp();
        site = addSite();
        sand = addElement(site, L"Песок");
        clay = addElement(site, L"Глина");
        lens = addElement(site, L"Супесь");
        auto* alignment = new VdDbAlignment;
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 200.0, 0.0)), 1);
        alignmentId = addToModelSpace(alignment);
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        profile->pviAppend(0.0, 100.0);
        profile->pviAppend(200.0, 100.0);
        profileId = addObject(profile);
    }

    // Three boreholes with mouths at 100: sand over clay, the middle one with a lens between.
    void addThreeBoreholes()
    {
        holes.push_back(addBorehole(site, L"1", AcGePoint3d(20, 0, 100), {{sand, 2.0}, {clay, 3.0}}));
        holes.push_back(addBorehole(site, L"2", AcGePoint3d(60, 0, 100), {{sand, 2.0}, {lens, 1.0}, {clay, 2.0}}));
        holes.push_back(addBorehole(site, L"3", AcGePoint3d(100, 0, 100), {{sand, 3.0}, {clay, 2.0}}));
    }

    void analyseSite()
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        ASSERT_EQ(open->analysis(), 1);
    }

    // Extended data along the alignment with the boreholes and a section linked to it.
    AcDbObjectId addSection(const std::vector<AcDbObjectId>& boreholes)
    {
        auto* data = new VdDbGeologyExtendedData(site, alignmentId);
        for (const AcDbObjectId& id : boreholes)
            data->boreholeAppend(id);
        data->setAlignmentProfileId(profileId);
        dataId = addToModelSpace(data);
        {
            AcDbObjectPointer<VdDbGeologyExtendedData> open(dataId, AcDb::kForWrite);
            open->updateReferences();
        }
        const AcDbObjectId id = addToModelSpace(new VdDbGeologySection);
        AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
        section->setGeologyExtendedDataId(dataId);
        return id;
    }

    AcDbObjectId site, sand, clay, lens, alignmentId, profileId, dataId;
    std::vector<AcDbObjectId> holes;
};

// Records every message box.
struct Boxes
{
    Boxes()
    {
        previous = vdhost::setMessageBoxHandler([this](HWND, std::wstring_view text, std::wstring_view, UINT) {
            texts.emplace_back(text);
            return IDOK;
        });
    }
    ~Boxes() { vdhost::setMessageBoxHandler(previous); }
    std::vector<std::wstring> texts;
    vdhost::MessageBoxHandler previous;
};

TEST_F(AnalysisTest, ThreeBoreholesGiveColumnNodesAndLinkedStrata)
{
    addThreeBoreholes();
    analyseSite();
    const AcDbObjectId id = addSection(holes);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    ASSERT_EQ(section->analysis(1), 1);
    EXPECT_EQ(section->isCorrect(), 0);

    // Column nodes: one per layer boundary of each borehole (3 + 4 + 3), at the borehole's
    // station and the mouth less the depth of the boundary.
    const AcArray<DescriptiveAdjectives> descriptive = section->descriptive();
    ASSERT_GE(section->pointCount(kMain), descriptive.length());
    std::map<long, std::vector<double>> columns; // station -> elevations
    AcDbObjectIdArray siteHoles;
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
        open->boreholeObjectIdArray(siteHoles);
    }
    for (int j = 0; j < section->pointCount(kMain); ++j)
    {
        const VdRsGeologySectionPoint* node = section->pointAt(j, kMain);
        EXPECT_EQ(node->number(), j);
        if (j >= descriptive.length() || descriptive[j].borehole == 0)
        {
            EXPECT_EQ(node->type(), VdRsGeologySectionPoint::kTypeIntermediate);
            EXPECT_TRUE(node->boreholeId().isNull());
            continue;
        }
        ASSERT_EQ(node->type(), VdRsGeologySectionPoint::kTypeBorehole);
        EXPECT_EQ(node->boreholeId(), siteHoles[descriptive[j].borehole - 1]);
        // Code 1000 x above + below (each from 1, 0 none) against the numbers from 0 (-1 none).
        const int code = descriptive[j].elements;
        EXPECT_EQ(node->topElementNumber(), code / 1000 - 1) << code;
        EXPECT_EQ(node->bottomElementNumber(), code % 1000 - 1) << code;
        columns[std::lround(node->station())].push_back(node->elevation());
    }
    const std::map<long, std::vector<double>> expected = {
        {20, {100, 98, 95}}, {60, {100, 98, 97, 95}}, {100, {100, 97, 95}}};
    ASSERT_EQ(columns.size(), expected.size());
    for (const auto& [station, elevations] : expected)
    {
        ASSERT_EQ(columns[station].size(), elevations.size()) << station;
        for (std::size_t k = 0; k < elevations.size(); ++k)
            EXPECT_NEAR(columns[station][k], elevations[k], 1e-9) << station;
    }
    EXPECT_FALSE(section->topLine().isEmpty());

    ASSERT_EQ(section->createPolygon(), 1);
    EXPECT_EQ(section->isCorrect(), 1);
    ASSERT_GT(section->stratumCount(kMain), 0);
    std::set<long> numbers;
    for (int s = 0; s < section->stratumCount(kMain); ++s)
    {
        const VdRsGeologySectionStratum* stratum = section->stratumAt(s, kMain);
        numbers.insert(stratum->number());
        ASSERT_GT(stratum->borderCount(), 0);
        const AcDbObjectId elements[] = {sand, clay, lens};
        ASSERT_GE(stratum->number(), 1);
        ASSERT_LE(stratum->number(), 3);
        EXPECT_EQ(stratum->elementId(), elements[stratum->number() - 1]);
        for (int b = 0; b < stratum->borderCount(); ++b)
        {
            const VdRsGeologySectionBorder* border = stratum->borderAt(b);
            ASSERT_NE(border, nullptr);
            EXPECT_EQ(border->stratumContains(stratum->number()), 1);
            for (int k = 0; k < border->pointCount(); ++k)
            {
                ASSERT_NE(border->pointAt(k), nullptr);
                EXPECT_EQ(border->pointAt(k)->borderContains(border->number()), 1);
            }
        }
    }
    EXPECT_EQ(numbers, (std::set<long>{1, 2, 3}));
    // The borders run 1, 2, 3 ... in order.
    for (int b = 0; b < section->borderCount(kMain); ++b)
        EXPECT_EQ(section->borderAt(b, kMain)->number(), b + 1);
    EXPECT_FALSE(section->bottomLine().isEmpty());

    // A failed build (no extended data to take the site from) only marks the section.
    const std::vector<std::uint8_t> built = filed(*section);
    section->setGeologyExtendedDataId(AcDbObjectId::kNull);
    EXPECT_EQ(section->createPolygon(), 0);
    EXPECT_EQ(section->isCorrect(), 0);
    section->setGeologyExtendedDataId(dataId);
    EXPECT_EQ(section->createPolygon(), 1);
    EXPECT_EQ(filed(*section), built);
}

TEST_F(AnalysisTest, FailuresChangeNothing)
{
    addThreeBoreholes();
    analyseSite();
    const AcDbObjectId id = addSection(holes);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);

    // No nodes yet: the fit from the current nodes is refused.
    const std::vector<std::uint8_t> empty = filed(*section);
    EXPECT_EQ(section->analysis(0), 0);
    EXPECT_EQ(filed(*section), empty);

    ASSERT_EQ(section->analysis(1), 1);
    ASSERT_EQ(section->createPolygon(), 1);
    const std::vector<std::uint8_t> built = filed(*section);

    // A borehole without layers: the message once, nothing changed, whatever the flag.
    const AcDbObjectId bare = addBorehole(site, L"4", AcGePoint3d(140, 0, 100));
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(dataId, AcDb::kForWrite);
        data->boreholeAppend(bare);
    }
    for (int flag : {1, 0})
    {
        Boxes boxes;
        EXPECT_EQ(section->analysis(flag), 0);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], L"Не возможно произвести рассчет. В одной из выработок отсутствует литология.");
        EXPECT_EQ(filed(*section), built);
    }

    // Extended data that does not open.
    section->setGeologyExtendedDataId(AcDbObjectId::kNull);
    EXPECT_EQ(section->analysis(1), 0);
    EXPECT_EQ(section->createAquiferBorder(), 0);
}

// A ground line that runs below the bottom of the section (the deepest borehole ends at 95)
// cannot take the strata: the analysis is refused, says why and changes nothing.
TEST_F(AnalysisTest, AGroundBelowTheBottomIsRefusedWithItsCause)
{
    addThreeBoreholes();
    analyseSite();
    const AcDbObjectId id = addSection(holes);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    ASSERT_EQ(section->analysis(1), 1);
    ASSERT_EQ(section->createPolygon(), 1);
    const std::vector<std::uint8_t> built = filed(*section);
    auto* low = new VdDbProfile;
    low->setAlignmentId(alignmentId);
    low->pviAppend(0.0, 100.0);
    low->pviAppend(70.0, 100.0);
    low->pviAppend(80.0, 90.0);
    low->pviAppend(90.0, 100.0);
    low->pviAppend(200.0, 100.0);
    const AcDbObjectId lowId = addObject(low);
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(dataId, AcDb::kForWrite);
        data->setAlignmentProfileId(lowId);
    }
    Boxes boxes;
    EXPECT_EQ(section->analysis(1), 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], L"Не возможно произвести рассчет. Линия земли проходит ниже подошвы разреза.");
    EXPECT_EQ(filed(*section), built);
}

// The style's extension past the end boreholes is cut by the ground as the rest of the section
// is: the top meets the ground at both new ends (the straight line through the column tops
// would leave 0.67 m of strata in the air at the left end and 2 m under the surface at the
// right), after the analysis and after a change of the style's widths.
TEST_F(AnalysisTest, TheExtensionPastTheEndBoreholesMeetsTheGround)
{
    addThreeBoreholes();
    analyseSite();
    auto* ground = new VdDbProfile;
    ground->setAlignmentId(alignmentId);
    for (const AcGePoint2d& p : {AcGePoint2d(0, 98), AcGePoint2d(15, 100), AcGePoint2d(100, 100),
                                 AcGePoint2d(105, 102), AcGePoint2d(200, 102)})
        ground->pviAppend(p.x, p.y);
    profileId = addObject(ground);
    auto* style = new VdDbGeologySectionStyle;
    style->setExtrapolateLeftSide(1);
    style->setExtrapolateRightSide(1);
    style->setSectionLeftSideWidth(10.0);
    style->setSectionRightSideWidth(10.0);
    const AcDbObjectId styleId = addObject(style);
    const AcDbObjectId id = addSection(holes);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    section->setStyleId(styleId);
    // The ground's elevation at a station, by hand from its points.
    const auto groundAt = [](double x) {
        if (x <= 15)
            return 98 + 2 * x / 15;
        if (x <= 100)
            return 100.0;
        return x <= 105 ? 100 + 2 * (x - 100) / 5 : 102.0;
    };
    const auto topMeetsTheGround = [&](double left, double right) {
        const AcGePoint2dArray top = section->topLine();
        ASSERT_GE(top.length(), 2);
        EXPECT_NEAR(top.first().x, left, 1e-9);
        EXPECT_NEAR(top.last().x, right, 1e-9);
        for (int i = 0; i < top.length(); ++i)
            EXPECT_NEAR(top[i].y, groundAt(top[i].x), 1e-9) << top[i].x;
        // The bottom reaches the new ends too.
        const AcGePoint2dArray bottom = section->bottomLine();
        ASSERT_GE(bottom.length(), 2);
        EXPECT_NEAR(bottom.first().x, left, 1e-9);
        EXPECT_NEAR(bottom.last().x, right, 1e-9);
    };
    ASSERT_EQ(section->analysis(1), 1);
    ASSERT_EQ(section->createPolygon(), 1);
    {
        SCOPED_TRACE("analysis");
        topMeetsTheGround(10.0, 110.0);
    }
    {
        AcDbObjectPointer<VdDbGeologySectionStyle> open(styleId, AcDb::kForWrite);
        open->setSectionLeftSideWidth(18.0);
        open->setSectionRightSideWidth(18.0);
    }
    ASSERT_EQ(section->updateSectionByStyle(), 1);
    ASSERT_EQ(section->createPolygon(), 1);
    {
        SCOPED_TRACE("a wider style");
        topMeetsTheGround(2.0, 118.0);
    }
}

// A wider style whose ends the ground cannot cut (it changed since the analysis: lowered 3 m
// under the column tops, or dipping below the bottom at 95 between the boreholes) is refused as
// the analysis refuses such a ground: 0, so the polygons are not rebuilt, the section as it
// was, and the user told why. Over the ground of the analysis the same style is taken.
TEST_F(AnalysisTest, AStyleChangeTheGroundCannotCutLeavesTheSection)
{
    addThreeBoreholes();
    analyseSite();
    auto* style = new VdDbGeologySectionStyle;
    style->setExtrapolateLeftSide(1);
    style->setExtrapolateRightSide(1);
    const AcDbObjectId styleId = addObject(style);
    const auto setWidths = [&](double width) {
        AcDbObjectPointer<VdDbGeologySectionStyle> open(styleId, AcDb::kForWrite);
        open->setSectionLeftSideWidth(width);
        open->setSectionRightSideWidth(width);
    };
    const auto setGround = [&](const std::vector<AcGePoint2d>& points) {
        auto* ground = new VdDbProfile;
        ground->setAlignmentId(alignmentId);
        for (const AcGePoint2d& p : points)
            ground->pviAppend(p.x, p.y);
        const AcDbObjectId groundId = addObject(ground);
        AcDbObjectPointer<VdDbGeologyExtendedData> data(dataId, AcDb::kForWrite);
        data->setAlignmentProfileId(groundId);
    };
    const struct
    {
        const char* what;
        std::vector<AcGePoint2d> ground;
    } cases[] = {
        {"a ground lowered under the column tops", {{0, 97}, {200, 97}}},
        {"a ground below the bottom", {{0, 100}, {60, 100}, {70, 92}, {80, 100}, {200, 100}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setWidths(10.0);
        const AcDbObjectId id = addSection(holes);
        AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
        section->setStyleId(styleId);
        ASSERT_EQ(section->analysis(1), 1);
        ASSERT_EQ(section->createPolygon(), 1);
        const std::vector<std::uint8_t> built = filed(*section);
        setGround(c.ground);
        setWidths(18.0);
        {
            Boxes boxes;
            EXPECT_EQ(section->updateSectionByStyle(), 0);
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], L"Не возможно произвести рассчет. Линия земли проходит ниже подошвы разреза.");
            EXPECT_EQ(filed(*section), built);
        }
        // The ground of the analysis again: the wider ends are taken and reach 2 and 118.
        setGround({{0, 100}, {200, 100}});
        Boxes boxes;
        ASSERT_EQ(section->updateSectionByStyle(), 1);
        EXPECT_TRUE(boxes.texts.empty());
        ASSERT_EQ(section->createPolygon(), 1);
        const AcGePoint2dArray top = section->topLine();
        ASSERT_GE(top.length(), 2);
        EXPECT_NEAR(top.first().x, 2.0, 1e-9);
        EXPECT_NEAR(top.last().x, 118.0, 1e-9);
    }
}

TEST_F(AnalysisTest, SyncPointKeepsTheColumnNodesAndFitsTheRest)
{
    addThreeBoreholes();
    analyseSite();
    const AcDbObjectId id = addSection(holes);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    ASSERT_EQ(section->analysis(1), 1);
    const int d = section->descriptive().length();
    AcGePoint2dArray points;
    section->getPointCoordiante(points, kMain);
    const int n = points.length();

    AcGePoint2dArray fewer = points;
    fewer.setLogicalLength(d - 1);
    const std::vector<std::uint8_t> before = filed(*section);
    EXPECT_EQ(section->syncPoint(fewer), 0);
    EXPECT_EQ(filed(*section), before);

    AcGePoint2dArray moved;
    for (int j = 0; j < n + 2; ++j)
        moved.append(AcGePoint2d(1000.0 + j, -50.0 - j));
    ASSERT_EQ(section->syncPoint(moved), 1);
    ASSERT_EQ(section->pointCount(kMain), n + 2);
    for (int j = 0; j < n + 2; ++j)
    {
        const VdRsGeologySectionPoint* node = section->pointAt(j, kMain);
        EXPECT_EQ(node->position(), j < d ? points[j] : moved[j]) << j;
        if (j >= n)
        {
            EXPECT_EQ(node->number(), j);
            EXPECT_EQ(node->type(), VdRsGeologySectionPoint::kTypeIntermediate);
        }
    }
    AcGePoint2dArray shorter = moved;
    shorter.setLogicalLength(d);
    ASSERT_EQ(section->syncPoint(shorter), 1);
    EXPECT_EQ(section->pointCount(kMain), d);
}

// An aquifer met by boreholes 1, 2 and 4 of 4 (not 3): two water lines, through boreholes 1 and
// 2 and a single point at borehole 4 (the section has no ground line yet: nothing is clipped).
TEST_F(AnalysisTest, WaterLinesFollowUnbrokenRunsOfBoreholes)
{
    const AcDbObjectId water = addAquifer(site, L"Горизонт 1");
    const AcDbObjectId other = addAquifer(site, L"Горизонт 2");
    const double stations[] = {20, 60, 100, 140};
    const double depths[] = {1.5, 2.5, -1, 4.0};
    for (int k = 0; k < 4; ++k)
    {
        holes.push_back(addBorehole(site, std::to_wstring(k + 1).c_str(), AcGePoint3d(stations[k], 3, 100),
                                    {{sand, 2.0}, {clay, 3.0}}));
        AcDbObjectPointer<VdDbGeologyBorehole> hole(holes.back(), AcDb::kForWrite);
        if (depths[k] > 0)
            hole->aquiferAppend(water, depths[k]);
    }
    const AcDbObjectId id = addSection(holes);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    ASSERT_EQ(section->createAquiferBorder(), 1);
    const AcArray<AcGePolyline2d> lines = section->aquiferLines();
    ASSERT_EQ(lines.length(), 2);
    ASSERT_EQ(lines[0].numFitPoints(), 2);
    EXPECT_NEAR(lines[0].fitPointAt(0).x, 20.0, 1e-9);
    EXPECT_NEAR(lines[0].fitPointAt(0).y, 98.5, 1e-9);
    EXPECT_NEAR(lines[0].fitPointAt(1).x, 60.0, 1e-9);
    EXPECT_NEAR(lines[0].fitPointAt(1).y, 97.5, 1e-9);
    ASSERT_EQ(lines[1].numFitPoints(), 1);
    EXPECT_NEAR(lines[1].fitPointAt(0).x, 140.0, 1e-9);
    EXPECT_NEAR(lines[1].fitPointAt(0).y, 96.0, 1e-9);
    (void)other;
}

TEST(SetAuqiferByProfile, TheWaterLineGivesWayToTheGroundBetweenCrossings)
{
    const auto line = [](std::initializer_list<AcGePoint2d> points) {
        AcGePoint2dArray array;
        for (const AcGePoint2d& p : points)
            array.append(p);
        return array;
    };
    const AcGePoint2dArray water = line({{0, 5}, {10, 5}});
    struct Row
    {
        const char* name;
        AcGePoint2dArray ground;
        int result;
        AcGePoint2dArray expected;
    };
    const Row rows[] = {
        {"no crossing", line({{0, 9}, {10, 8}}), 1, water},
        // A valley down to 0 between x 4 and 6: crossings at x 2 and 8.
        {"two crossings", line({{0, 10}, {4, 0}, {6, 0}, {10, 10}}), 1,
         line({{0, 5}, {2, 5}, {2, 5}, {4, 0}, {6, 0}, {8, 5}, {8, 5}, {10, 5}})},
        {"no ground", AcGePoint2dArray(), 0, AcGePoint2dArray()},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AcGePoint2dArray result;
        result.append(AcGePoint2d(-1, -1)); // appended to, never emptied
        EXPECT_EQ(VdDbGeologySection::setAuqiferByProfile(water, row.ground, result), row.result);
        ASSERT_EQ(result.length(), row.expected.length() + 1);
        for (int i = 0; i < row.expected.length(); ++i)
        {
            EXPECT_NEAR(result[i + 1].x, row.expected[i].x, 1e-9) << i;
            EXPECT_NEAR(result[i + 1].y, row.expected[i].y, 1e-9) << i;
        }
    }
    AcGePoint2dArray result;
    EXPECT_EQ(VdDbGeologySection::setAuqiferByProfile(AcGePoint2dArray(), water, result), 0);
}

// The write-back of a drag leaves the geology reactor switched as it found it.
TEST_F(AnalysisTest, TheWriteBackRestoresTheReactorSwitch)
{
    const AcDbObjectId id = addToModelSpace(new VdDbGeologySection);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    for (int active : {0, 1})
    {
        vdgoSetRactorActive(active);
        section->transformExtendedData();
        EXPECT_EQ(vdgoIsRactorActive(), active);
    }
}

// ---------------------------------------------------------------------------------------------
// Picking and extents

TEST_F(AnalysisTest, FindClosestNodeWithinTheTolerance)
{
    VdDbGeologySection section;
    EXPECT_EQ(section.findClosestNode(0, 0, 0), nullptr);
    const AcGePoint2d places[] = {{0, 0}, {10, 0}, {10, 4}};
    for (int j = 0; j < 3; ++j)
    {
        auto* node = new VdRsGeologySectionPoint;
        node->setNumber(j);
        node->setPosition(places[j]);
        section.pointAppend(node, kMain);
        if (j == 0) // a single node answers whatever its distance
        {
            EXPECT_EQ(section.findClosestNode(500, 500, 1), node);
        }
    }
    // From (10, 7.5): 3.5 to the third node, 7.5 to the second, 12.5 to the first.
    const struct
    {
        double tolerance;
        int expected; // -1: none
    } rows[] = {{5, 2}, {3.5, -1}, {0, 2}, {8, 2}, {1, -1}};
    for (const auto& row : rows)
    {
        const VdRsGeologySectionPoint* found = section.findClosestNode(10, 7.5, row.tolerance);
        EXPECT_EQ(found, row.expected < 0 ? nullptr : section.pointAt(row.expected, kMain)) << row.tolerance;
    }
}

TEST_F(AnalysisTest, PickingFindsLinesElementsAndBorders)
{
    addThreeBoreholes();
    analyseSite();
    const AcDbObjectId id = addSection(holes);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    ASSERT_EQ(section->analysis(1), 1);
    ASSERT_EQ(section->createPolygon(), 1);

    // The element under a point: sand 100-98 at borehole 1, clay below it, the lens at 2.
    const struct
    {
        AcGePoint2d at;
        AcDbObjectId element;
    } places[] = {{{20, 99}, sand}, {{20, 96}, clay}, {{60, 97.5}, lens}, {{100, 98.5}, sand}, {{20, 150}, {}}};
    for (const auto& place : places)
        EXPECT_EQ(section->getElementByPoint(place.at), place.element) << place.at.x << " " << place.at.y;

    // The closest line to a point near the top of borehole 1: found within 10, the point on it.
    int edge = -1;
    AcGePoint2d on;
    EXPECT_EQ(section->findClosestBoundaryLine(20.5, 100.2, edge, on, nullptr, 0.0), 0);
    ASSERT_EQ(section->findClosestBoundaryLine(20.5, 100.2, edge, on, nullptr, 10.0), 1);
    const AcGeIntArray ends = section->edgeEnds(kMain), starts = section->edgeStarts(kMain);
    AcGePoint2dArray nodes;
    section->getPointCoordiante(nodes, kMain);
    const AcGeLineSeg2d segment(nodes[std::abs(ends[edge]) - 1], nodes[starts[edge] - 1]);
    EXPECT_TRUE(segment.isOn(on));
    EXPECT_LE(on.distanceTo(AcGePoint2d(20.5, 100.2)), 0.2 + 1e-9);
    AcGePoint2d same;
    EXPECT_EQ(section->findClosestPoint(20.5, 100.2, same, 10.0), 1);
    EXPECT_EQ(same, on);
    // Only the listed edges are looked at.
    AcGeIntArray others;
    for (int i = 0; i < ends.length(); ++i)
        if (i != edge)
            others.append(i);
    int other = -1;
    AcGePoint2d second;
    if (section->findClosestBoundaryLine(20.5, 100.2, other, second, &others, 10.0) == 1)
    {
        EXPECT_NE(other, edge);
    }

    // The lines at the top node of borehole 1 all start or end there; the list is appended to.
    AcGeIntArray atTop;
    atTop.append(-7);
    EXPECT_EQ(section->boundaryLineByNode(AcGePoint2d(20, 100), atTop), 1);
    ASSERT_GT(atTop.length(), 1);
    EXPECT_EQ(atTop[0], -7);
    for (int k = 1; k < atTop.length(); ++k)
    {
        const AcGePoint2d a = nodes[std::abs(ends[atTop[k]]) - 1], b = nodes[starts[atTop[k]] - 1];
        EXPECT_TRUE(a.isEqualTo(AcGePoint2d(20, 100)) || b.isEqualTo(AcGePoint2d(20, 100)));
    }

    // The lens's borders as polylines through their nodes.
    AcArray<VdDb3dPolyline*> polylines;
    ASSERT_EQ(section->getClosestElementBoreder(60, 97.5, polylines, 1), 1);
    const VdRsGeologySectionStratum* stratum = section->stratumAtNumber(3, kMain);
    ASSERT_NE(stratum, nullptr);
    ASSERT_EQ(polylines.length(), stratum->borderCount());
    for (int b = 0; b < polylines.length(); ++b)
    {
        const VdRsGeologySectionBorder* border = stratum->borderAt(b);
        ASSERT_EQ(polylines[b]->numVerts(), border->pointCount());
        delete polylines[b];
    }
    // Outside every stratum nothing is made.
    polylines.setLogicalLength(0);
    EXPECT_EQ(section->getClosestElementBoreder(20, 150, polylines, 1), 0);
    EXPECT_EQ(polylines.length(), 0);
}

// The bytes of a list of ints and of a contents list as the section files them.
std::vector<std::uint8_t> filedInts(AcDbDatabase* db, const AcGeIntArray& list)
{
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
    AcGeDwgIO::outFields(&out, list);
    return out.bytes();
}

std::vector<std::uint8_t> filedRuns(AcDbDatabase* db, const AcArray<ContentsList>& runs)
{
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
    out.writeInt32(runs.length());
    for (int i = 0; i < runs.length(); ++i)
    {
        out.writeInt32(runs[i].id);
        out.writeInt32(runs[i].first);
        out.writeInt32(runs[i].last);
    }
    return out.bytes();
}

// The stream with the one place holding `was` replaced by `now` (both of one length).
std::vector<std::uint8_t> replaced(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& was,
                                   const std::vector<std::uint8_t>& now)
{
    EXPECT_EQ(was.size(), now.size());
    const auto at = std::search(bytes.begin(), bytes.end(), was.begin(), was.end());
    EXPECT_NE(at, bytes.end());
    EXPECT_EQ(std::search(at + 1, bytes.end(), was.begin(), was.end()), bytes.end()) << "not one place";
    std::vector<std::uint8_t> out = bytes;
    if (at != bytes.end())
        std::copy(now.begin(), now.end(), out.begin() + (at - bytes.begin()));
    return out;
}

// A stored section whose lists name a node, or a place of its border node list, that it does
// not hold is refused and changes nothing; the section read before goes on answering lookups
// and building its polygons (the mathematics would take such a number as its array's length).
TEST_F(AnalysisTest, StoredNumbersPastTheirListsAreRefused)
{
    addThreeBoreholes();
    analyseSite();
    const AcDbObjectId id = addSection(holes);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    ASSERT_EQ(section->analysis(1), 1);
    ASSERT_EQ(section->createPolygon(), 1);
    const std::vector<std::uint8_t> bytes = filed(*section);
    const int nodes = section->pointCount(kMain);
    const AcGeIntArray ends = section->edgeEnds(kMain), starts = section->edgeStarts(kMain);
    const AcGeIntArray borderNodes = section->borderNodeList();
    const AcArray<ContentsList> runs = section->contents(), borderRuns = section->borderContents();
    ASSERT_GT(borderNodes.length(), 0);

    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> was, now;
    };
    std::vector<Case> cases;
    for (const int far : {nodes + 1, 300000000})
    {
        AcGeIntArray e = ends, s = starts, b = borderNodes;
        e[0] = e[0] < 0 ? -far : far;
        s[0] = far;
        b[0] = far;
        AcArray<ContentsList> r = runs, br = borderRuns;
        r[r.length() - 1].last = far;
        br[0].last = far - nodes + borderNodes.length();
        cases.push_back({"line end", filedInts(db, ends), filedInts(db, e)});
        cases.push_back({"line start", filedInts(db, starts), filedInts(db, s)});
        cases.push_back({"run", filedRuns(db, runs), filedRuns(db, r)});
        cases.push_back({"border node", filedInts(db, borderNodes), filedInts(db, b)});
        cases.push_back({"border run", filedRuns(db, borderRuns), filedRuns(db, br)});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readInto(*section, replaced(bytes, c.was, c.now)), Acad::eInvalidInput);
        ASSERT_EQ(filed(*section), bytes);
        EXPECT_EQ(section->getElementByPoint(AcGePoint2d(60, 97.5)), lens);
        EXPECT_EQ(section->createPolygon(), 1);
    }
    // The records' accessors answer null outside their lists; a removal there changes nothing.
    for (const int at : {-1, nodes})
        EXPECT_EQ(section->pointAt(at, kMain), nullptr) << at;
    EXPECT_EQ(section->stratumAt(section->stratumCount(kMain), kMain), nullptr);
    EXPECT_EQ(section->borderAt(section->borderCount(kMain), kMain), nullptr);
    EXPECT_EQ(section->borderAt(-1, kMain), nullptr);
    section->pointRemoveAt(nodes, kMain);
    section->pointRemoveAt(-1, kMain);
    section->borderRemoveAt(section->borderCount(kMain), kMain);
    section->stratumRemoveAt(-1, kMain);
    EXPECT_EQ(filed(*section), bytes);
}

TEST_F(AnalysisTest, ExtentsOfTheBoreholesAndLines)
{
    double start = 0, end = 0, low = 0, high = 0;
    {
        // Without extended data and without nodes.
        VdDbGeologySection section;
        section.getBoundaries(start, end, low, high);
        EXPECT_EQ(std::vector<double>({start, end, low, high}), std::vector<double>({-30, 30, 0, 20}));
        section.getBoundariesView(start, end, low, high);
        EXPECT_EQ(std::vector<double>({start, end, low, high}), std::vector<double>({-30, 30, 0, 20}));
    }
    addThreeBoreholes();
    analyseSite();
    const AcDbObjectId id = addSection(holes);
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
    ASSERT_EQ(section->analysis(1), 1);
    ASSERT_EQ(section->createPolygon(), 1);
    section->getBoundaries(start, end, low, high);
    EXPECT_NEAR(start, 20, 1e-9);
    EXPECT_NEAR(end, 100, 1e-9);
    EXPECT_NEAR(high, 100, 1e-9);
    EXPECT_NEAR(low, 95, 1e-9);
    section->getBoundariesView(start, end, low, high);
    EXPECT_NEAR(low, 90, 1e-9);
    EXPECT_NEAR(high, 110, 1e-9);

    // A bottom line with a gap and a top line below 0, stored by hand (version 7).
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
    ASSERT_EQ(section->VdDbStyleEntity::dwgOutFields(&out), Acad::eOk);
    out.writeUInt32(7);
    out.writeInt32(1); // one node, filed with version 0
    out.writeUInt32(0);
    for (int i = 0; i < 2; ++i)
        out.writeInt32(0);
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    for (int i = 0; i < 3; ++i)
        out.writeInt32(0);
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    out.writeBoolean(true);
    VdRsGeologySectionLabelSet().dwgOutFields(&out);
    out.writeInt32(0);
    out.writeInt32(0);
    AcGeDwgIO::outFields(&out, AcGePoint2dArray());
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    out.writeInt32(1);
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    AcGePoint2dArray top, bottom;
    top.append(AcGePoint2d(0, -5));
    top.append(AcGePoint2d(10, -3));
    bottom.append(AcGePoint2d(0, -12.3));
    bottom.append(AcGePoint2d(-1e20, -1e20));
    bottom.append(AcGePoint2d(10, -8));
    AcGeDwgIO::outFields(&out, top);
    AcGeDwgIO::outFields(&out, bottom);
    out.writeInt32(0);
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    out.writeInt32(0);
    AcGeDwgIO::outFields(&out, AcGePoint2dArray());
    AcGeDwgIO::outFields(&out, AcGePoint2dArray());
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    out.writeHardPointerId(AcDbObjectId::kNull);
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    ASSERT_EQ(readInto(*section, out.bytes()), Acad::eOk);
    section->getBoundaries(start, end, low, high);
    EXPECT_EQ(std::vector<double>({start, end, low, high}), std::vector<double>({-30, 30, -12.3, 0}));
    // -12.3 widens to -20, 0 to 10.
    section->getBoundariesView(start, end, low, high);
    EXPECT_NEAR(low, -20, 1e-9);
    EXPECT_NEAR(high, 10, 1e-9);
}

// A computed section with water lines, an alternative set and a point label goes through a
// drawing file and files the same afterwards.
TEST_F(AnalysisTest, AComputedSectionRoundTripsThroughADrawingFile)
{
    addThreeBoreholes();
    const AcDbObjectId water = addAquifer(site, L"Горизонт 1");
    for (const AcDbObjectId& hole : holes)
    {
        AcDbObjectPointer<VdDbGeologyBorehole> open(hole, AcDb::kForWrite);
        open->aquiferAppend(water, 1.5);
    }
    analyseSite();
    const AcDbObjectId id = addSection(holes);
    std::vector<std::uint8_t> bytes;
    {
        AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
        section->correlationElementAppend(2);
        ASSERT_EQ(section->analysis(1), 1);
        ASSERT_EQ(section->createPolygon(), 1);
        ASSERT_EQ(section->aquiferLines().length(), 1);
        auto* node = new VdRsGeologySectionPoint(nullptr, VdGo::kSectionDrawModeAlternative);
        node->setNumber(0);
        node->setPosition(AcGePoint2d(7654321.5, 123.25));
        section->pointAppend(node, VdGo::kSectionDrawModeAlternative);
        auto* label = new VdRsGeologySectionLabel;
        label->setPositionSE(AcGePoint2d(60, 97.5));
        section->labelSet().labelAppend(label);
        bytes = filed(*section);
    }
    TempFolder folder("vd-geology-section");
    const CString file = CString::fromUtf8((folder / "section.vdw").string());
    ASSERT_EQ(db->saveAs(file), Acad::eOk);
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(file), Acad::eOk);
    AcDbObjectId readId;
    ASSERT_EQ(read.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbGeologySection> section(readId, AcDb::kForRead);
    ASSERT_EQ(section.openStatus(), Acad::eOk);
    EXPECT_EQ(filed(*section), bytes);
    EXPECT_EQ(section->pointAt(0, VdGo::kSectionDrawModeAlternative)->position(), AcGePoint2d(7654321.5, 123.25));
    EXPECT_EQ(section->labelSet().labelCount(), 1);
    EXPECT_EQ(section->isCorrect(), 1);
}

// A section goes with its extended data, never on its own.
TEST_F(AnalysisTest, ASectionIsErasedOnlyWithItsExtendedData)
{
    addThreeBoreholes();
    const AcDbObjectId id = addSection(holes);
    {
        AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForWrite);
        EXPECT_EQ(section->erase(), Acad::eNotImplementedYet);
        EXPECT_FALSE(section->isErased());
    }
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(dataId, AcDb::kForWrite);
        ASSERT_EQ(data->erase(), Acad::eOk);
    }
    AcDbObjectPointer<VdDbGeologySection> section(id, AcDb::kForRead, true);
    ASSERT_EQ(section.openStatus(), Acad::eOk);
    EXPECT_TRUE(section->isErased());
}
} // namespace vdDbGeologySectionAnalysisTest

