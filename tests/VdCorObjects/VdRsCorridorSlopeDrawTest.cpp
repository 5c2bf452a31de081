// Slope edge lines and slope hatching of a corridor slope description, on the road at 30
// degrees with a lane (3.5 m at -2 %) and a ditch 1.5 deep beyond it: the first edge runs
// through the ditch's hinge (offset 3.5, 0.07 below the profile), the second through its inner
// bottom corner (offset 5, 1.57 below), 1.5 apart in plan. The profile rises 0.05 per metre from
// 100, so every point is known by hand: plan position start + along * station + right * offset.

#include "AbortRecorder.h"
#include "CorridorLoadTest.h"
#include "HostDxfExport.h"
#include "RedSectionRoadTest.h"
#include "RedefinedSectionValue.h"
#include "SectionEngineTestSupport.h"
#include "TestPicture.h"

#include "VdDbCorridorData.h"
#include "VdDbCorridorSlopeStyle.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorIntervalSampleData.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdCrStyleManager.h"
#include "vdcrFunctions.h"

#include "VdDbTreeNode.h"
#include "VdRsDisplayStyle.h"
#include "vdstRoundFunctions.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbObjectPointer.h"
#include "gs/GsPictureWriter.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vdRsCorridorSlopeDrawTest
{
namespace
{
using Slope = VdRsCorridorSlopeDescription;
using Lines = AcArray<AcArray<AcGePoint3d>*>;

// The protected computations, on a copy of a description.
class SlopeAccess : public Slope
{
public:
    using Slope::Slope;
    explicit SlopeAccess(const Slope& source) : Slope(source) {}
    using Slope::createCharacteristicLinesForSlope;
    using Slope::getPointForSlopeFromOneSection;
    using Slope::isInterpolated;
};

struct OwnedLines
{
    Lines lines;
    ~OwnedLines()
    {
        for (auto* line : lines)
            delete line;
    }
};

// A drawn stroke or edge, as found in model space.
struct Drawn
{
    AcDbObjectId id;
    std::vector<AcGePoint3d> points;
    bool isLine = false;
    int colorIndex = -1;
};

AcDbObjectId layerIn(AcDbDatabase* db, const wchar_t* name)
{
    AcDbLayerTable* table = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(db->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
    if (table->getAt(name, id) != Acad::eOk)
        id = AcDbObjectId::kNull;
    table->close();
    return id;
}

// The entities of model space on the layer that are not erased, in model-space order.
std::vector<Drawn> onLayerIn(AcDbDatabase* db, const AcDbObjectId& layer)
{
    std::vector<Drawn> found;
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForRead), Acad::eOk);
    table->close();
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step())
    {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
            continue;
        if (entity->layerId() == layer && !entity->isErased())
        {
            Drawn drawn;
            drawn.id = entity->objectId();
            drawn.colorIndex = entity->colorIndex();
            if (auto* line = AcDbLine::cast(entity))
            {
                drawn.isLine = true;
                drawn.points = {line->startPoint(), line->endPoint()};
            }
            else if (auto* polyline = AcDb3dPolyline::cast(entity))
            {
                AcDbObjectIterator* vertices = polyline->vertexIterator();
                for (; !vertices->done(); vertices->step())
                {
                    AcDb3dPolylineVertex* vertex = nullptr;
                    if (polyline->openVertex(vertex, vertices->objectId(), AcDb::kForRead) == Acad::eOk)
                    {
                        drawn.points.push_back(vertex->position());
                        vertex->close();
                    }
                }
                delete vertices;
            }
            found.push_back(drawn);
        }
        entity->close();
    }
    delete it;
    space->close();
    return found;
}

class SlopeDrawTest : public RedSectionRoadTest
{
protected:
    static constexpr double kHinge = 3.5;   // offset of the first edge
    static constexpr double kDepth = 1.5;   // the ditch's depth: its inner corner is this far out and down
    static constexpr double kCrown = -0.07; // the hinge below the profile: 3.5 m at -2 %

    void SetUp() override
    {
        RedSectionRoadTest::SetUp();
        ditchId = addSubassembly(L"Ditch", assemblyId, link(laneId, 1, 0), L"Кювет");
        change(ditchId, [](VdDbSubassembly& made) { sectionEngineTestSupport::setDouble(made, L"d", kDepth); });
        standardStyle = vdcrStyleManager()->styleStandard(VdCr::kStyleSlope, db);
        ASSERT_FALSE(standardStyle.isNull());
        auto* data = new VdDbCorridorData(alignmentId, 0);
        data->setProfileId(profileId);
        dataId = addToModelSpace(data);
    }

    // The profile's elevation at the station.
    static double profileAt(double station) { return 100.0 + 0.05 * station; }
    static AcGePoint3d roadPoint(double station, double offset, double elevation)
    {
        const AcGePoint2d plan = kStart + kAlong * station + kRight * offset;
        return AcGePoint3d(plan.x, plan.y, elevation);
    }
    // (station, offset) of a drawing point.
    static AcGePoint2d stationOffset(const AcGePoint3d& point)
    {
        const AcGeVector2d from = AcGePoint2d(point.x, point.y) - kStart;
        return AcGePoint2d(from.dotProduct(kAlong), from.dotProduct(kRight));
    }
    static void expectNear(const AcGePoint3d& found, const AcGePoint3d& expected, const char* what)
    {
        EXPECT_NEAR(found.x, expected.x, 1e-6) << what;
        EXPECT_NEAR(found.y, expected.y, 1e-6) << what;
        EXPECT_NEAR(found.z, expected.z, 1e-6) << what;
    }

    template <class Action> void withData(Action action, AcDb::OpenMode mode = AcDb::kForWrite)
    {
        AcDbObjectPointer<VdDbCorridorData> open(dataId, mode);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        action(*open.object());
    }

    // One interval [start, end] applying the road's assembly, its design sections updated at
    // the sample lines; the slope description "Откос" over it (hinge to inner corner, both on the
    // right, the point nearest the alignment).
    void setUpCorridor(double start, double end, int useImplicitStations = 0, double step = 25.0)
    {
        withData([&](VdDbCorridorData& d) {
            VdRsCorridorInterval* interval = d.appendInterval();
            ASSERT_NE(interval, nullptr);
            interval->setStationStart(start);
            interval->setStationEnd(end);
            interval->setAssemblyId(assemblyId);
            interval->intervalSampleData().setTangentStep(step);
            d.updateRedSections();
            Slope* slope = d.slopeDescriptionAt(d.createSlopeDescription());
            slope->setName(L"Откос");
            slope->addInterval(static_cast<int>(interval->number()), useImplicitStations);
            slope->appendSlopeCodeMin(L"Hinge");
            slope->appendSlopeCodeMax(L"DitchIn");
            slope->setSlopeDirectionTypeMin(Slope::kDirectionRight);
            slope->setSlopeDirectionTypeMax(Slope::kDirectionRight);
            slope->setSlopeCalculateDirectionMin(Slope::kCalculateDirection0);
            slope->setSlopeCalculateDirectionMax(Slope::kCalculateDirection0);
        });
    }

    // Intervals [40, 60] and [60, 80] (every 10 m, no interpolation) applying the road's
    // assembly, their design sections updated; the slope description "Откос" over both, the
    // implicit stations of the second only, its second edge the ditch's inner corner.
    void setUpTwoIntervals()
    {
        withData([&](VdDbCorridorData& d) {
            Slope* slope = d.slopeDescriptionAt(d.createSlopeDescription());
            slope->setName(L"Откос");
            const double ranges[2][2] = {{40.0, 60.0}, {60.0, 80.0}};
            for (int i = 0; i < 2; ++i)
            {
                VdRsCorridorInterval* interval = d.appendInterval();
                ASSERT_NE(interval, nullptr);
                interval->setStationStart(ranges[i][0]);
                interval->setStationEnd(ranges[i][1]);
                interval->setAssemblyId(assemblyId);
                interval->intervalSampleData().setTangentStep(10.0);
                interval->intervalSampleData().setInterpolate(0);
            }
            d.updateRedSections();
            slope->addInterval(static_cast<int>(d.intervalAt(0)->number()), 0);
            slope->addInterval(static_cast<int>(d.intervalAt(1)->number()), 1);
            slope->appendSlopeCodeMax(L"DitchIn");
            slope->setSlopeDirectionTypeMax(Slope::kDirectionRight);
            slope->setSlopeCalculateDirectionMax(Slope::kCalculateDirection0);
        });
    }

    // The second edge (the ditch's inner corner) is one line through stations 10 m apart from
    // the first, where the ditch has the depths given.
    void expectCornerLine(double firstStation, const std::vector<double>& depths)
    {
        const std::vector<std::vector<AcGePoint3d>> corner = edgeLines(0);
        ASSERT_EQ(corner.size(), 1u);
        ASSERT_EQ(corner[0].size(), depths.size());
        for (std::size_t i = 0; i < depths.size(); ++i)
        {
            const double s = firstStation + 10.0 * static_cast<double>(i);
            expectNear(corner[0][i], roadPoint(s, kHinge + depths[i], profileAt(s) + kCrown - depths[i]), "corner");
        }
    }

    Slope& slopeOf(VdDbCorridorData& d) { return *d.slopeDescriptionAt(0); }

    // drawSlope with the corridor data open for read: a write check would abort.
    void draw()
    {
        AbortRecorder aborts;
        withData([](VdDbCorridorData& d) { static_cast<const Slope*>(d.slopeDescriptionAt(0))->drawSlope(); },
                 AcDb::kForRead);
        EXPECT_TRUE(aborts.messages().empty());
    }

    // An edge's lines, computed on a copy of the description, the corridor data open for read.
    std::vector<std::vector<AcGePoint3d>> edgeLines(int isMin, double* maxOffset = nullptr)
    {
        std::vector<std::vector<AcGePoint3d>> found;
        withData(
            [&](VdDbCorridorData& d) {
                const SlopeAccess access(slopeOf(d));
                OwnedLines lines;
                access.createCharacteristicLinesForSlope(lines.lines, isMin, maxOffset);
                for (const auto* line : lines.lines)
                    found.emplace_back(line->begin(), line->end());
            },
            AcDb::kForRead);
        return found;
    }

    void withStyle(const std::function<void(VdDbCorridorSlopeStyle&)>& action)
    {
        AcDbObjectPointer<VdDbCorridorSlopeStyle> style(standardStyle, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        action(*style.object());
    }

    AcDbObjectId layerOf(const wchar_t* name) { return layerIn(db, name); }
    std::vector<Drawn> onLayer(const AcDbObjectId& layer) { return onLayerIn(db, layer); }

    static std::vector<Drawn> strokes(const std::vector<Drawn>& drawn)
    {
        std::vector<Drawn> lines;
        for (const Drawn& d : drawn)
            if (d.isLine)
                lines.push_back(d);
        return lines;
    }

    // The ditch of the design section at the line gets the depth, and the section is computed.
    void setSectionDepth(const AcDbObjectId& line, double depth)
    {
        withSection(
            sectionOf(line),
            [&](VdDbRedSection& s) {
                ASSERT_TRUE(redefineSectionDouble(s, ditchId, L"d", depth));
                s.calculate();
            },
            AcDb::kForWrite);
    }

    AcDbObjectId sectionOf(const AcDbObjectId& line)
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open.openStatus() == Acad::eOk ? open->redSectionId() : AcDbObjectId::kNull;
    }

    AcDbObjectId ditchId, standardStyle, dataId;
};

// Edges 20 long and 1.5 apart: a stroke every 1.5 (times the output scale) from the hinge's
// station, long (to 95 %) and short (to 33 %) in turn, each across the slope from the higher
// edge to the lower; the two edges as 3-D polylines; colours from the components (long strokes
// component 1, short ones component 0).
TEST_F(SlopeDrawTest, StrokesRunFromTheHigherEdgeToNinetyFiveAndThirtyThreePercent)
{
    addSampleLine(70.0);
    setUpCorridor(50.0, 70.0);
    withStyle([](VdDbCorridorSlopeStyle& style) {
        AcCmColor red, green, blue;
        red.setColorIndex(1);
        green.setColorIndex(3);
        blue.setColorIndex(5);
        style.displayShortLines()->setColor(green);
        style.displayLongLines()->setColor(red);
        style.displayBoundaries()->setColor(blue);
    });
    draw();

    const AcDbObjectId layer = layerOf(L"Откос_Откос");
    ASSERT_FALSE(layer.isNull());
    {
        AcDbObjectPointer<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        EXPECT_EQ(record->color().colorIndex(), 7);
        EXPECT_EQ(record->lineWeight(), AcDb::kLnWtByLwDefault);
    }
    const std::vector<Drawn> drawn = onLayer(layer);
    const double spacing = 1.5 * vdstOutputScale(db);
    const int expectedStrokes = static_cast<int>(std::floor(20.0 / spacing + 1e-9)) + 1;
    const std::vector<Drawn> lines = strokes(drawn);
    ASSERT_EQ(static_cast<int>(lines.size()), expectedStrokes);
    for (int i = 0; i < expectedStrokes; ++i)
    {
        SCOPED_TRACE(i);
        const double s = 50.0 + i * spacing;
        const double u = i % 2 == 0 ? 0.95 : 0.33;
        const double top = profileAt(s) + kCrown;
        expectNear(lines[static_cast<std::size_t>(i)].points[0], roadPoint(s, kHinge, top), "start");
        expectNear(lines[static_cast<std::size_t>(i)].points[1], roadPoint(s, kHinge + u * kDepth, top - u * kDepth),
                   "end");
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].colorIndex, i % 2 == 0 ? 1 : 3);
    }

    std::vector<Drawn> edges;
    for (const Drawn& d : drawn)
        if (!d.isLine)
            edges.push_back(d);
    ASSERT_EQ(edges.size(), 2u);
    const double offsets[] = {kHinge, kHinge + kDepth};
    const double drops[] = {0.0, kDepth};
    for (int e = 0; e < 2; ++e)
    {
        ASSERT_EQ(edges[static_cast<std::size_t>(e)].points.size(), 2u);
        EXPECT_EQ(edges[static_cast<std::size_t>(e)].colorIndex, 5);
        for (int k = 0; k < 2; ++k)
        {
            const double s = k == 0 ? 50.0 : 70.0;
            expectNear(edges[static_cast<std::size_t>(e)].points[static_cast<std::size_t>(k)],
                       roadPoint(s, offsets[e], profileAt(s) + kCrown - drops[e]), "edge");
        }
    }
}

// Flat strokes (2-D mode) lie at elevation 0; a length type other than the percent gives a
// stroke of that length in plan from the higher edge toward the lower.
TEST_F(SlopeDrawTest, FlatStrokesAndStrokesOfAGivenLength)
{
    addSampleLine(70.0);
    setUpCorridor(50.0, 70.0);
    withStyle([](VdDbCorridorSlopeStyle& style) {
        style.setCreateIn2DMode(1);
        style.setLongLinesLengthType(static_cast<VdCr::SlopeLinesLengthType>(0));
        style.setLongLinesLength(1.2);
        style.setShortLinesLength(0.4); // not used: short strokes keep the percent
    });
    draw();
    const std::vector<Drawn> lines = strokes(onLayer(layerOf(L"Откос_Откос")));
    ASSERT_GE(lines.size(), 2u);
    const double spacing = 1.5 * vdstOutputScale(db);
    for (std::size_t i = 0; i < 2; ++i)
    {
        const double s = 50.0 + static_cast<double>(i) * spacing;
        const double reach = i == 0 ? 1.2 : 0.33 * kDepth;
        expectNear(lines[i].points[0], roadPoint(s, kHinge, 0.0), "start");
        expectNear(lines[i].points[1], roadPoint(s, kHinge + reach, 0.0), "end");
    }
}

// The edge's point among a section's sorted points: left [-9, -6, -3] (ascending), right
// [8, 4, 0] (descending), by side, counting order and position (both sides: order 2 counts
// the left list then the right one from their outer ends, order 3 the right list from the
// alignment and then the left one from its outer end); each edge reads its own settings (the
// other edge is set to pick nothing).
TEST(SlopePointSelection, PicksByTheEdgesSideOrderAndPosition)
{
    std::vector<std::unique_ptr<VdRsCorridorPoint>> own;
    auto list = [&own](std::initializer_list<double> offsets) {
        AcArray<VdRsCorridorPoint*> made;
        for (double offset : offsets)
        {
            own.push_back(std::make_unique<VdRsCorridorPoint>());
            own.back()->setOffset(offset);
            made.append(own.back().get());
        }
        return made;
    };
    const AcArray<VdRsCorridorPoint*> left = list({-9.0, -6.0, -3.0});
    const AcArray<VdRsCorridorPoint*> right = list({8.0, 4.0, 0.0});
    struct Case
    {
        int side, order, number;
        std::optional<double> offset;
    };
    const Case cases[] = {
        {1, 0, 0, -3.0}, {1, 3, 1, -6.0}, {1, 1, 0, -9.0}, {1, 2, 2, -3.0}, {1, 0, 3, {}}, {1, 1, -1, {}},
        {2, 0, 0, 0.0},  {2, 2, 1, 4.0},  {2, 1, 0, 8.0},  {2, 3, 2, 0.0},  {2, 1, 3, {}},
        {0, 2, 1, -6.0}, {0, 2, 3, 8.0},  {0, 2, 5, 0.0},  {0, 2, 6, {}},   {0, 3, 0, 0.0},
        {0, 3, 3, -9.0}, {0, 3, 5, -3.0}, {0, 3, 6, {}},   {0, 0, 0, {}},   {0, 1, 0, {}},
        {3, 0, 0, {}},   {-1, 2, 0, {}},  {1, 4, 0, {}},   {2, -1, 0, {}},
        // Positions at the ends of the 32-bit range pick nothing rather than wrap.
        {0, 2, INT_MIN, {}}, {0, 3, INT_MAX, {}}, {1, 0, INT_MIN, {}}, {2, 2, INT_MIN, {}},
    };
    for (int isMin : {1, 0})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << "isMin " << isMin << " side " << c.side << " order " << c.order
                                              << " number " << c.number);
            SlopeAccess slope;
            const auto side = static_cast<Slope::DirectionType>(c.side);
            const auto order = static_cast<Slope::SlopeCalculateDirection>(c.order);
            const auto none = static_cast<Slope::DirectionType>(3);
            slope.setSlopeDirectionTypeMin(isMin ? side : none);
            slope.setSlopeCalculateDirectionMin(order);
            slope.setSlopeLineNumberMin(c.number);
            slope.setSlopeDirectionTypeMax(isMin ? none : side);
            slope.setSlopeCalculateDirectionMax(order);
            slope.setSlopeLineNumberMax(c.number);
            const VdRsCorridorPoint* picked = slope.getPointForSlopeFromOneSection(left, right, isMin);
            ASSERT_EQ(picked != nullptr, c.offset.has_value());
            if (picked != nullptr)
            {
                EXPECT_EQ(picked->offset(), *c.offset);
            }
        }
}

// Sections at 50, 60 and 70. The section at 60 applies a lane alone: no hinge, so the edge line
// splits there. Once its sample line does not open, the section is passed over and the line
// runs through.
TEST_F(SlopeDrawTest, ASectionWithoutThePointSplitsTheEdgeAndOneWithoutItsLineIsPassedOver)
{
    const AcDbObjectId middle = addSampleLine(60.0);
    addSampleLine(70.0);
    setUpCorridor(50.0, 70.0);
    const AcDbObjectId laneOnly = addAssembly(AcGePoint2d(0.0, 0.0), L"Полоса");
    addSubassembly(L"Lane", laneOnly, link(AcDbObjectId::kNull, 0, 0), L"Одна полоса");
    const AcDbObjectId middleSection = sectionOf(middle);
    withSection(
        middleSection,
        [&](VdDbRedSection& s) {
            s.setAssemblyId(laneOnly, 1);
            s.calculate();
        },
        AcDb::kForWrite);

    std::vector<std::vector<AcGePoint3d>> lines = edgeLines(1);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 1u);
    ASSERT_EQ(lines[1].size(), 1u);
    expectNear(lines[0][0], roadPoint(50.0, kHinge, profileAt(50.0) + kCrown), "before");
    expectNear(lines[1][0], roadPoint(70.0, kHinge, profileAt(70.0) + kCrown), "after");
    // Lines of one point make neither polylines nor strokes.
    draw();
    EXPECT_TRUE(onLayer(layerOf(L"Откос_Откос")).empty());

    withSection(middleSection, [](VdDbRedSection& s) { s.setSampleLineId(AcDbObjectId::kNull); }, AcDb::kForWrite);
    lines = edgeLines(1);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    expectNear(lines[0][1], roadPoint(70.0, kHinge, profileAt(70.0) + kCrown), "through");
}

// One design section in the covered interval: no edge lines, nothing drawn.
TEST_F(SlopeDrawTest, FewerThanTwoDesignSectionsDrawNothing)
{
    setUpCorridor(50.0, 60.0);
    double offset = -1.0;
    EXPECT_TRUE(edgeLines(1, &offset).empty());
    EXPECT_EQ(offset, 0.0);
    draw();
    EXPECT_TRUE(onLayer(layerOf(L"Откос_Откос")).empty());
}

// The interval [40, 70] with its implicit stations (every 10 m) and sections at 50 and 70: the
// station 40 gets a copy of the first section, 60 a section between the two. The section at 70
// has a ditch 2.5 deep: with interpolation the corner at 60 lies halfway (depth 2), without it
// the section at 60 copies the one at 50; before the first section the fraction is 0.
TEST_F(SlopeDrawTest, ImplicitStationsAddImaginarySectionsBetweenAndBeforeTheSections)
{
    const AcDbObjectId end = addSampleLine(70.0);
    setUpCorridor(40.0, 70.0, 1, 10.0);
    withData(
        [](const VdDbCorridorData& d) {
            AcArray<int> numbers;
            numbers.append(static_cast<int>(d.intervalAt(0)->number()));
            const AcArray<double> stations = d.implicitStations(numbers);
            ASSERT_EQ(stations.length(), 4);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(stations[i], 40.0 + 10.0 * i, 1e-9);
        },
        AcDb::kForRead);
    setSectionDepth(end, 2.5);

    double offset = 0.0;
    const std::vector<std::vector<AcGePoint3d>> hinge = edgeLines(1, &offset);
    ASSERT_EQ(hinge.size(), 1u);
    ASSERT_EQ(hinge[0].size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        const double s = 40.0 + 10.0 * i;
        expectNear(hinge[0][static_cast<std::size_t>(i)], roadPoint(s, kHinge, profileAt(s) + kCrown), "hinge");
    }
    EXPECT_NEAR(offset, kHinge, 1e-9);

    struct Case
    {
        int interpolate;
        double depthAt60;
    };
    for (const Case& c : {Case{1, 2.0}, Case{0, kDepth}})
    {
        SCOPED_TRACE(c.interpolate);
        withData([&](VdDbCorridorData& d) { d.intervalAt(0)->intervalSampleData().setInterpolate(c.interpolate); });
        const std::vector<std::vector<AcGePoint3d>> corner = edgeLines(0, &offset);
        ASSERT_EQ(corner.size(), 1u);
        ASSERT_EQ(corner[0].size(), 4u);
        const double depths[] = {kDepth, kDepth, c.depthAt60, 2.5};
        for (int i = 0; i < 4; ++i)
        {
            const double s = 40.0 + 10.0 * i;
            expectNear(corner[0][static_cast<std::size_t>(i)],
                       roadPoint(s, kHinge + depths[i], profileAt(s) + kCrown - depths[i]), "corner");
        }
        EXPECT_NEAR(offset, kHinge + 2.5, 1e-9);
    }
}

// Intervals [40, 60] (no implicit stations) and [60, 80] (every 10 m) with sections at 50 and
// 80, the one at 80 with a ditch 2.5 deep and no interpolation: 60 is a copy of the section at
// 50; once the walk has passed the first interval's end, 70 copies the section ahead (80), and
// the section at 80 keeps its own point. A design section standing at the shared end (60) is
// the first interval's last: it gives its own point, and 70 still copies the section ahead.
TEST_F(SlopeDrawTest, PastAnIntervalsEndImaginarySectionsCopyTheSectionAhead)
{
    const AcDbObjectId end = addSampleLine(80.0);
    setUpTwoIntervals();
    setSectionDepth(end, 2.5);

    for (const bool sectionAtTheEnd : {false, true})
    {
        SCOPED_TRACE(sectionAtTheEnd);
        if (sectionAtTheEnd)
        {
            addSampleLine(60.0);
            withData([](VdDbCorridorData& d) { d.updateRedSections(); });
            setSectionDepth(end, 2.5);
        }
        expectCornerLine(50.0, {kDepth, kDepth, 2.5, 2.5});
    }
}

// A covered interval the corridor data no longer holds (removed after the description took
// it) is left out with its stations and its end; the corridor data, open for read, is only
// read: nothing aborts and it is not marked modified.
TEST_F(SlopeDrawTest, NumbersNoLongerHeldAreLeftOutAndTheCorridorDataIsOnlyRead)
{
    addSampleLine(70.0);
    setUpCorridor(40.0, 70.0, 1, 10.0);
    withData([](VdDbCorridorData& d) {
        VdRsCorridorInterval* gone = d.appendInterval();
        ASSERT_NE(gone, nullptr);
        gone->setStationStart(80.0);
        gone->setStationEnd(100.0);
        gone->intervalSampleData().setTangentStep(5.0);
        d.slopeDescriptionAt(0)->addInterval(static_cast<int>(gone->number()), 1);
        ASSERT_EQ(d.slopeDescriptionAt(0)->intervalCount(), 2);
        d.removeIntervalAt(1);
    });
    const AbortRecorder aborts;
    AcDbObjectPointer<VdDbCorridorData> open(dataId, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    const SlopeAccess access(*open->slopeDescriptionAt(0));
    OwnedLines lines;
    access.createCharacteristicLinesForSlope(lines.lines, 1, nullptr);
    EXPECT_TRUE(aborts.messages().empty());
    EXPECT_FALSE(open->isModified());
    ASSERT_EQ(lines.lines.length(), 1);
    ASSERT_EQ(lines.lines[0]->length(), 4);
    for (int i = 0; i < 4; ++i)
    {
        const double station = 40.0 + 10.0 * i;
        expectNear((*lines.lines[0])[i], roadPoint(station, kHinge, profileAt(station) + kCrown), "hinge");
    }
}

// Intervals [40, 60] and [60, 80] (every 10 m) with their last design section at 60, the
// first interval's end, 0.5 deeper: it keeps its point and the second interval's stations
// beyond it (70, 80) still get imaginary sections, copies of it. So they do when a section
// after it (at 80) cannot be taken.
TEST_F(SlopeDrawTest, ALastSectionAtAnIntervalsEndIsFollowedByTheNextIntervalsStations)
{
    const AcDbObjectId end = addSampleLine(60.0);
    setUpTwoIntervals();
    for (const bool erasedAfter : {false, true})
    {
        SCOPED_TRACE(erasedAfter);
        if (erasedAfter)
        {
            const AcDbObjectId after = addSampleLine(80.0);
            withData([](VdDbCorridorData& d) { d.updateRedSections(); });
            ASSERT_EQ(vdcrEraseEntity(sectionOf(after)), 1);
        }
        setSectionDepth(end, 2.0);
        expectCornerLine(50.0, {kDepth, 2.0, 2.0, 2.0});
    }
}

// Without implicit stations the edge has one point per section, whatever the interval's
// sampling; an implicit station on a section's own station gives no second point there.
TEST_F(SlopeDrawTest, OnePointPerSectionWithoutImplicitStations)
{
    addSampleLine(60.0);
    addSampleLine(70.0);
    setUpCorridor(50.0, 70.0, 0, 5.0);
    std::vector<std::vector<AcGePoint3d>> lines = edgeLines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 3u);
    withData([this](VdDbCorridorData& d) {
        slopeOf(d).setUseImplicitStationsAtNumber(static_cast<int>(d.intervalAt(0)->number()), 1);
    });
    lines = edgeLines(1);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 5u); // 50, 55, 60, 65, 70
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(stationOffset(lines[0][static_cast<std::size_t>(i)]).x, 50.0 + 5.0 * i, 1e-6);
}

// A second run with the style's clearLayer replaces the strokes of the first; an entity someone
// else put on the layer stays. Without clearLayer a run adds its strokes beside the old ones.
TEST_F(SlopeDrawTest, ASecondRunReplacesOnlyItsOwnStrokes)
{
    addSampleLine(70.0);
    setUpCorridor(50.0, 70.0);
    draw();
    const AcDbObjectId layer = layerOf(L"Откос_Откос");
    const std::vector<Drawn> first = onLayer(layer);
    ASSERT_FALSE(first.empty());
    auto* foreign = new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 1.0, 0.0));
    foreign->setLayer(layer);
    const AcDbObjectId foreignId = addToModelSpace(foreign);

    draw();
    std::vector<Drawn> second = onLayer(layer);
    ASSERT_EQ(second.size(), first.size() + 1);
    for (const Drawn& old : first)
        EXPECT_TRUE(old.id.isErased());
    EXPECT_FALSE(foreignId.isErased());

    withStyle([](VdDbCorridorSlopeStyle& style) { style.setClearLayer(0); });
    draw();
    EXPECT_EQ(onLayer(layer).size(), 2 * first.size() + 1);
}

// While another drawing is the working one, the layer, its strokes and the mark's application
// go to the corridor data's own drawing; the working drawing gets nothing.
TEST_F(SlopeDrawTest, DrawsIntoTheCorridorDatasOwnDrawing)
{
    addSampleLine(70.0);
    setUpCorridor(50.0, 70.0);
    AcDbDatabase other;
    struct Working
    {
        AcDbDatabase* kept = acdbHostApplicationServices()->workingDatabase();
        ~Working() { acdbHostApplicationServices()->setWorkingDatabase(kept); }
    } working;
    acdbHostApplicationServices()->setWorkingDatabase(&other);
    draw();
    EXPECT_FALSE(strokes(onLayer(layerOf(L"Откос_Откос"))).empty());
    EXPECT_TRUE(layerIn(&other, L"Откос_Откос").isNull());
}

// The hatching's entities keep their mark in a drawing file's DXF, which passes ezdxf's audit
// with the mark's application listed.
TEST_F(SlopeDrawTest, TheMarkedHatchingPassesTheDxfAudit)
{
    addSampleLine(70.0);
    setUpCorridor(50.0, 70.0);
    draw();
    TempFolder folder("vd-corridor-slope-file");
    const std::filesystem::path file = folder / "slope.vdw";
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    const std::filesystem::path dxf = folder / "slope.dxf";
    std::string output;
    ASSERT_EQ(exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    EXPECT_NE(readFileBytes(dxf).find("VDCR_SLOPE\n"), std::string::npos);
}

// A layer name that is empty, "0" or not a valid name draws nothing and makes no layer.
TEST_F(SlopeDrawTest, BadLayerNamesDrawNothing)
{
    addSampleLine(70.0);
    setUpCorridor(50.0, 70.0);
    struct Case
    {
        const wchar_t* name;
        const wchar_t* prefix;
    };
    const Case cases[] = {{L"", L""}, {L"0", L""}, {L"Откос<1>", L""}, {L"Откос ", L""}, {L"Откос", L"*"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << CString(c.name).GetLength() << " " << c.prefix);
        withData([&](VdDbCorridorData& d) { slopeOf(d).setName(c.name); });
        withStyle([&](VdDbCorridorSlopeStyle& style) { style.setLayerNamePrefix(c.prefix); });
        const std::vector<Drawn> before = onLayer(layerOf(L"0"));
        draw();
        EXPECT_EQ(onLayer(layerOf(L"0")).size(), before.size());
        const CString layerName = CString(c.name) + c.prefix;
        if (layerName != L"0")
        {
            EXPECT_TRUE(layerOf(layerName).isNull());
        }
    }
}

// A style that does not open falls back to the standard one; when the slope folder does not
// open either, nothing is drawn and nothing aborts.
TEST_F(SlopeDrawTest, MissingStylesFallBackOrDrawNothing)
{
    addSampleLine(70.0);
    setUpCorridor(50.0, 70.0);
    withData([&](VdDbCorridorData& d) { slopeOf(d).setStyleId(dataId); }); // not a slope style
    {
        AcDbObjectPointer<VdDbTreeNode> folder(vdcrStyleManager()->styleRoot(VdCr::kStyleSlope, db), AcDb::kForWrite);
        ASSERT_EQ(folder.openStatus(), Acad::eOk);
        draw(); // checks that nothing aborts
    }
    EXPECT_TRUE(layerOf(L"Откос_Откос").isNull());
    draw();
    EXPECT_FALSE(strokes(onLayer(layerOf(L"Откос_Откос"))).empty());
}
// A road along +x to (100, 0) that turns left there without a curve, on to (100, 50), flat
// at 100; one lane (crown at offset 0, edge 3.5 right at -2 %) in design sections at 90 and
// 110, on either side of the corner. The crown edge runs from (90, 0) to (100, 10), the lane
// edge from (90, -3.5) to (103.5, 10): near the corner a cross line meets the crown edge
// farther than twice the largest offset (2 * 3.5).
class SlopeCornerTest : public CorridorLoadTest
{
protected:
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        ASSERT_TRUE(load());
        road = addRoad(100.0);
        {
            AcDbObjectPointer<VdDbAlignment> open(road.alignment, AcDb::kForWrite);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            ASSERT_EQ(open->plan().append(new VdRsEntityTangent(100.0, 0.0, 100.0, 50.0)), 1);
        }
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(road.alignment);
        EXPECT_NE(profile->pviAppend(0.0, 100.0), nullptr);
        EXPECT_NE(profile->pviAppend(150.0, 100.0), nullptr);
        const AcDbObjectId profileId = addToModelSpace(profile);
        const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, 0.0));
        addSubassembly(L"Lane", assembly, link(AcDbObjectId::kNull, 0, 0), L"Полоса");
        addSampleLine(road, 90.0);
        addSampleLine(road, 110.0);
        auto* made = new VdDbCorridorData(road.alignment, 0);
        made->setProfileId(profileId);
        dataId = addToModelSpace(made);
        AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForWrite);
        ASSERT_EQ(data.openStatus(), Acad::eOk);
        VdRsCorridorInterval* interval = data->appendInterval();
        ASSERT_NE(interval, nullptr);
        interval->setStationStart(90.0);
        interval->setStationEnd(110.0);
        interval->setAssemblyId(assembly);
        data->updateRedSections();
        Slope* slope = data->slopeDescriptionAt(data->createSlopeDescription());
        slope->setName(L"Откос");
        slope->addInterval(static_cast<int>(interval->number()), 0);
        slope->appendSlopeCodeMin(L"Crown");
        slope->appendSlopeCodeMax(L"ETW");
        slope->setSlopeDirectionTypeMin(Slope::kDirectionRight);
        slope->setSlopeDirectionTypeMax(Slope::kDirectionRight);
        slope->setSlopeCalculateDirectionMin(Slope::kCalculateDirection0);
        slope->setSlopeCalculateDirectionMax(Slope::kCalculateDirection0);
    }

    Road road;
    AcDbObjectId dataId;
};

// Strokes every 1.5 from 90 to 110: those from 97.5 to 102 meet the crown edge more than 7
// away and are left out; the others run from the crown edge toward the lane edge, and the
// alternation goes on across the gap.
TEST_F(SlopeCornerTest, StrokesBeyondTwiceTheLargestOffsetAreLeftOut)
{
    ASSERT_DOUBLE_EQ(vdstOutputScale(db), 1.0);
    {
        AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForRead);
        ASSERT_EQ(data.openStatus(), Acad::eOk);
        static_cast<const VdDbCorridorData*>(data.object())->slopeDescriptionAt(0)->drawSlope();
    }
    const std::vector<Drawn> drawn = onLayerIn(db, layerIn(db, L"Откос_Откос"));
    std::vector<Drawn> lines;
    for (const Drawn& d : drawn)
        if (d.isLine)
            lines.push_back(d);
    const double stations[] = {90.0, 91.5, 93.0, 94.5, 96.0, 103.5, 105.0, 106.5, 108.0, 109.5};
    ASSERT_EQ(lines.size(), std::size(stations));
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        SCOPED_TRACE(stations[i]);
        // Where the cross line meets the crown edge (p1) and the lane edge (p2).
        const double s = stations[i];
        const double y = s - 100.0;
        const AcGePoint2d p1 = s <= 100.0 ? AcGePoint2d(s, s - 90.0) : AcGePoint2d(90.0 + y, y);
        const AcGePoint2d p2 = s <= 100.0 ? AcGePoint2d(s, s - 93.5) : AcGePoint2d(93.5 + y, y);
        const double u = i % 2 == 0 ? 0.95 : 0.33;
        const AcGePoint2d end = p1 + (p2 - p1) * u;
        EXPECT_NEAR(lines[i].points[0].x, p1.x, 1e-6);
        EXPECT_NEAR(lines[i].points[0].y, p1.y, 1e-6);
        EXPECT_NEAR(lines[i].points[0].z, 100.0, 1e-6);
        EXPECT_NEAR(lines[i].points[1].x, end.x, 1e-6);
        EXPECT_NEAR(lines[i].points[1].y, end.y, 1e-6);
        EXPECT_NEAR(lines[i].points[1].z, 100.0 - 0.07 * u, 1e-6);
    }

    // The picture: the alignment, the two edges and the strokes with the gap at the corner.
    std::vector<AcDbObjectId> ids{road.alignment};
    for (const Drawn& d : drawn)
        ids.push_back(d.id);
    vdhost::GsPictureWriter writer(*db);
    const QString file = vdtest::pictureFolder() + QStringLiteral("/slope-hatching-corner.png");
    ASSERT_EQ(writer.write(ids, file.toStdString()), Acad::eOk);
    EXPECT_FALSE(QImage(file).isNull());
}
} // namespace
} // namespace vdRsCorridorSlopeDrawTest
