// The sample line's rebuild, measurement, points, names, copy and erase against hand values
// on a straight alignment along +x from (0, 0) to (200, 0).

#include "VdDbSampleLineTestSupport.h"

#include "VdDbNet.h"
#include "VdDbVertex.h"
#include "VdDbCrossSectionLabelSet.h"
#include "VdRsCrossSectionOverride.h"
#include "VdRsProjectionSection.h"
#include "VdRsProjectionSectionSet.h"
#include "VdRsSamplePoint.h"
#include "AbortRecorder.h"
#include "vdscFunctions.h"
#include "VdDbSampleGroup.h"
#include "vdobFunctions.h"

#include "db/AcDbLine.h"
#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vdDbSampleLineTest
{
constexpr double kTol = 1e-9;

void expectPoints(const AcGePoint2dArray& points, const std::vector<AcGePoint2d>& expected, const char* what)
{
    ASSERT_EQ(points.length(), static_cast<int>(expected.size())) << what;
    for (int i = 0; i < points.length(); ++i)
    {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-8) << what << " point " << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-8) << what << " point " << i;
    }
}

AcGePoint2dArray linePoints(const VdDbSampleLine& line)
{
    AcGePoint2dArray points;
    line.getSampleLineForSection(points);
    return points;
}

using SampleLine = SampleLineTest;

// Rebuilds by station and by crossing point, with widths, a polyline and sample points.
TEST_F(SampleLine, RebuildsAgainstHandValues)
{
    const double third = M_PI / 3.0;
    const struct
    {
        const char* what;
        VdSc::SampleLineType type;
        double station;
        AcGePoint2d crossing;
        VdSc::SampleGeometryType geometry;
        double angle, left, right;
        std::vector<AcGePoint2d> expected;
    } cases[] = {
        {"by station, pi/2", VdSc::kByStation, 100.0, {}, VdSc::kByWidth, M_PI / 2, 10, 15, {{100, 10}, {100, -15}}},
        // d = (cos 60, sin 60): C + 10 d, C - 20 d.
        {"by station, pi/3", VdSc::kByStation, 50.0, {}, VdSc::kByWidth, third, 10, 20,
         {{55, 8.660254037844386}, {40, -17.32050807568877}}},
        // The crossing point stays where it was put; the station follows from it.
        {"by coordinate", VdSc::kByCoordinate, -1e20, {70, 5}, VdSc::kByWidth, M_PI / 2, 10, 15, {{70, 15}, {70, -10}}},
        {"by points, none", VdSc::kByStation, 30.0, {}, VdSc::kByPoints, M_PI / 2, 0, 0, {{30, 0}, {30, 0}}},
        {"at the start", VdSc::kByStation, 0.0, {}, VdSc::kByWidth, M_PI / 2, 5, 5, {{0, 5}, {0, -5}}},
        {"at the end", VdSc::kByStation, 200.0, {}, VdSc::kByWidth, M_PI / 2, 5, 5, {{200, 5}, {200, -5}}},
    };
    for (const auto& c : cases)
    {
        auto* line = new VdDbSampleLine;
        line->setType(c.type);
        line->setStation(c.station);
        line->setCoordinate(c.crossing);
        if (c.geometry == VdSc::kByWidth)
            line->setGeometryWidth(c.angle, c.left, c.right);
        else
            line->setGeometryPoints(c.angle);
        const AcDbObjectId id = addLine(line);
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForRead);
        EXPECT_EQ(open->isValid(), 1) << c.what;
        expectPoints(linePoints(*open), c.expected, c.what);
        if (c.type == VdSc::kByCoordinate)
        {
            EXPECT_NEAR(open->station(), c.crossing.x, kTol) << c.what;
        }
        // The working polyline follows the line points.
        AcGePoint3d start;
        AcGePoint3d end;
        EXPECT_EQ(open->getStartPoint(start), Acad::eOk);
        EXPECT_EQ(open->getEndPoint(end), Acad::eOk);
        EXPECT_NEAR(start.x, c.expected.front().x, 1e-8) << c.what;
        EXPECT_NEAR(end.y, c.expected.back().y, 1e-8) << c.what;
    }

    // A free polyline is taken as it is.
    auto* free = new VdDbSampleLine;
    free->setStation(20.0);
    AcGePoint2dArray polyline;
    polyline.append(AcGePoint2d(10, 10));
    polyline.append(AcGePoint2d(20, 0));
    polyline.append(AcGePoint2d(25, -10));
    free->setGeometryPolyline(polyline);
    const AcDbObjectId freeId = addLine(free);
    AcDbObjectPointer<VdDbSampleLine> open(freeId, AcDb::kForRead);
    expectPoints(linePoints(*open), {{10, 10}, {20, 0}, {25, -10}}, "polyline");
}

// Widths at pi/3 at station 50: offsets measured along the line from the crossing.
TEST_F(SampleLine, MeasuresAlongTheLine)
{
    auto* line = new VdDbSampleLine;
    line->setStation(50.0);
    EXPECT_EQ(line->setGeometryWidth(M_PI / 3.0, 10.0, -20.0), 1);
    EXPECT_EQ(line->leftWidth(), -10.0);
    EXPECT_EQ(line->rightWidth(), 20.0);
    const AcDbObjectId id = addLine(line);
    AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForRead);

    const AcGePoint2d at5 = open->pointLocation(5.0);
    EXPECT_NEAR(at5.x, 47.5, 1e-9);
    EXPECT_NEAR(at5.y, -4.330127018922193, 1e-9);
    const AcGePoint2d first = open->pointLocation(-10.0);
    EXPECT_NEAR(first.x, 55.0, 1e-9);
    EXPECT_NEAR(first.y, 8.660254037844386, 1e-9);
    EXPECT_NEAR(open->leftOffset(), -10.0, kTol);
    EXPECT_NEAR(open->rightOffset(), 20.0, kTol);
    EXPECT_NEAR(open->width(), 30.0, kTol);
    EXPECT_NEAR(open->pointOffset(AcGePoint2d(40.0, -17.32050807568877)), 20.0, 1e-9);
    EXPECT_NEAR(open->pointOffset(at5), 5.0, 1e-9);
    // The direction of travel along the line: from the left end away from d.
    EXPECT_NEAR(open->startDirection().x, -0.5, 1e-12);
    EXPECT_NEAR(open->middleDirection().y, -0.8660254037844386, 1e-12);

    // Beyond either end nothing projects.
    double offset = 0.0;
    EXPECT_EQ(open->pointOffset(AcGePoint2d(70.0, 40.0)), -1e20);
    EXPECT_EQ(open->getProjection(AcGePoint3d(30.0, -40.0, 3.0), offset), 0);
    EXPECT_EQ(offset, -1e20);
    EXPECT_EQ(open->getProjection(AcGePoint3d(at5.x, at5.y, 7.0), offset), 1);
    EXPECT_NEAR(offset, 5.0, 1e-9);
}

// A curve crossing the line: its offsets along the line and its own elevations there.
TEST_F(SampleLine, ProjectsACurve)
{
    const AcDbObjectId id = addLineAt(100.0, 10.0, 15.0);
    AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForRead);
    // Crosses x = 100 at y = -5 (offset 5 to the right), rising from z 0 to z 10 over x 90..110.
    AcDbLine pipe(AcGePoint3d(90.0, -5.0, 0.0), AcGePoint3d(110.0, -5.0, 10.0));
    AcGePoint2dArray pairs;
    pairs.append(AcGePoint2d(1.0, 2.0));
    EXPECT_EQ(open->getProjection(&pipe, pairs), 1);
    ASSERT_EQ(pairs.length(), 2);
    EXPECT_EQ(pairs[0], AcGePoint2d(1.0, 2.0));
    EXPECT_NEAR(pairs[1].x, 5.0, 1e-9);
    EXPECT_NEAR(pairs[1].y, 5.0, 1e-9);

    AcDbLine away(AcGePoint3d(150.0, -5.0, 0.0), AcGePoint3d(160.0, -5.0, 0.0));
    AcGePoint2dArray none;
    EXPECT_EQ(open->getProjection(&away, none), 0);
    EXPECT_EQ(none.length(), 0);
}

// A utility line crosses with its plan polyline; its elevations are its pipes' at the
// crossings: from (90, -20) at 10 to (110, 20) at 14 it crosses x = 100 at y = 0 (offset 0),
// halfway, at 12; the second segment to (90, 12) at 16 crosses at y = 16 (offset -16), halfway
// again, at 15.
TEST_F(SampleLine, ProjectsAUtilityLine)
{
    const AcDbObjectId id = addLineAt(100.0, 20.0, 25.0);
    AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForRead);
    VdDbNet net;
    const AcGePoint2d plan[] = {{90, -20}, {110, 20}, {90, 12}};
    const double elevations[] = {10.0, 14.0, 16.0};
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(net.addVertexAt(i, AcGePoint3d(plan[i].x, plan[i].y, 0.0), VdDbVertex::kVertex, 100 + i), nullptr);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(net.setZInVertex(i, elevations[i]), 1);
    AcGePoint2dArray pairs;
    EXPECT_EQ(open->getProjection(&net, pairs), 1);
    ASSERT_EQ(pairs.length(), 2);
    std::vector<AcGePoint2d> found(pairs.begin(), pairs.end());
    std::sort(found.begin(), found.end(), [](const AcGePoint2d& a, const AcGePoint2d& b) { return a.x < b.x; });
    EXPECT_NEAR(found[0].x, -16.0, 1e-9);
    EXPECT_NEAR(found[0].y, 15.0, 1e-9);
    EXPECT_NEAR(found[1].x, 0.0, 1e-9);
    EXPECT_NEAR(found[1].y, 12.0, 1e-9);
}

// An invalid line keeps its parameters and answers neutral values.
TEST_F(SampleLine, InvalidLinesAnswerNeutralValues)
{
    const struct
    {
        const char* what;
        VdSc::SampleLineType type;
        double station;
        AcGePoint2d crossing;
    } cases[] = {
        {"beyond the end", VdSc::kByStation, 250.0, {}},
        {"station before the start", VdSc::kByStation, -10.0, {}},
        {"undefined station", VdSc::kByStation, -1e20, {}},
        {"point before the start", VdSc::kByCoordinate, 0.0, {-50.0, 3.0}},
    };
    for (const auto& c : cases)
    {
        auto* line = new VdDbSampleLine;
        line->setType(c.type);
        line->setStation(c.station);
        line->setCoordinate(c.crossing);
        const AcDbObjectId id = addLine(line);
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForRead);
        EXPECT_EQ(open->isValid(), 0) << c.what;
        AcGePoint2dArray points;
        EXPECT_EQ(open->getSampleLineForSection(points), 0) << c.what;
        EXPECT_EQ(open->startPoint(), AcGePoint2d(0.0, 0.0)) << c.what;
        EXPECT_EQ(open->startDirection(), AcGeVector2d(1.0, 0.0)) << c.what;
        EXPECT_EQ(open->leftOffset(), 0.0) << c.what;
        EXPECT_EQ(open->rightOffset(), 0.0) << c.what;
        AcArray<void*> entities;
        EXPECT_FALSE(open->model2d(entities)) << c.what;
        EXPECT_EQ(entities.length(), 0) << c.what;
        EXPECT_EQ(open->leftWidth(), -30.0) << c.what;
    }
}

// A line, a group and a source whose container has been erased under them answer null for
// it and do nothing that needs it, whatever path asks: none ends the process.
TEST_F(SampleLine, AContainerThatDoesNotOpenAnswersNull)
{
    const AcDbObjectId lineId = addLineAt(100.0);
    const AcDbObjectId gone = addToModelSpace(new VdDbSections);
    auto* group = new VdDbSampleGroup;
    group->setSectionsId(gone);
    const AcDbObjectId groupId = addToModelSpace(group);
    auto* source = new VdDbCrossSectionSource;
    source->setSectionsId(gone);
    const AcDbObjectId sourceId = addToModelSpace(source);
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);
        line->setSectionsId(gone);
    }
    vdobSetEraseEnabled(1);
    {
        AcDbObjectPointer<VdDbSections> container(gone, AcDb::kForWrite);
        ASSERT_EQ(container.openStatus(), Acad::eOk);
        ASSERT_EQ(container->erase(true), Acad::eOk);
    }
    vdobSetEraseEnabled(0);

    AbortRecorder aborts;
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        EXPECT_EQ(line->sections(AcDb::kForRead), nullptr);
        EXPECT_EQ(line->alignment(AcDb::kForRead), nullptr);
        EXPECT_TRUE(line->alignmentId().isNull());
        EXPECT_EQ(line->updateReferences(nullptr, nullptr), 0);
        line->updateLine();
        EXPECT_NEAR(line->startPoint().x, 100.0, kTol); // the line built before stays
    }
    {
        AcDbObjectPointer<VdDbSampleGroup> open(groupId, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(open->sections(AcDb::kForRead), nullptr);
    }
    {
        AcDbObjectPointer<VdDbCrossSectionSource> open(sourceId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(open->sections(AcDb::kForWrite), nullptr);
        EXPECT_EQ(open->updateReferences(nullptr), 0);
        AcDbObjectIdArray ids;
        ids.append(lineId);
        open->getSectionObjectIdArray(ids);
        EXPECT_TRUE(ids.isEmpty());
    }
    EXPECT_TRUE(aborts.messages().empty()) << aborts.messages().size();
}

// Sample points: offsets placed, plan points measured, sorted without keeping equal ones'
// order, and the line spanning the crossing point.
TEST_F(SampleLine, SamplePointsSpanTheLine)
{
    const struct
    {
        const char* what;
        std::vector<double> offsets;
        std::vector<AcGePoint2d> expected;
    } cases[] = {
        {"right only", {5.0, 8.0}, {{60, 0}, {60, -8}}},
        {"left only", {-4.0, -2.0}, {{60, 4}, {60, 0}}},
        {"both sides", {3.0, -6.0}, {{60, 6}, {60, -3}}},
    };
    for (const auto& c : cases)
    {
        auto* line = new VdDbSampleLine;
        line->setStation(60.0);
        line->setGeometryPoints(M_PI / 2.0);
        const AcDbObjectId id = addLine(line);
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        for (const double offset : c.offsets)
            open->samplePointAppend(offset, 100.0);
        expectPoints(linePoints(*open), c.expected, c.what);
        EXPECT_EQ(open->samplePointAt(0)->isValid(), 1) << c.what;
        // A point by offset sits at C - offset d, d = (0, 1).
        EXPECT_NEAR(open->samplePointAt(0)->coordinate().y, -std::min(c.offsets[0], c.offsets[1]), 1e-9) << c.what;
    }

    // 5 (first), 5 (second), 3: the exchange sort ends 3, second 5, first 5.
    auto* line = new VdDbSampleLine;
    line->setStation(60.0);
    line->setGeometryPoints(M_PI / 2.0);
    const AcDbObjectId id = addLine(line);
    AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
    open->samplePointAppend(5.0, 1.0);
    open->samplePointAppend(5.0, 2.0);
    EXPECT_EQ(open->samplePointAt(0)->elevation(), 1.0);
    open->samplePointAppend(3.0, 3.0);
    EXPECT_EQ(open->samplePointAt(0)->elevation(), 3.0);
    EXPECT_EQ(open->samplePointAt(1)->elevation(), 2.0);
    EXPECT_EQ(open->samplePointAt(2)->elevation(), 1.0);
    EXPECT_EQ(open->samplePointAt(2)->number(), 1);
}

// A point given by its plan position gets as offset its signed distance along the line from
// the crossing, positive away from d; at pi/2 that is its offset from the alignment.
TEST_F(SampleLine, PlanPointsTakeTheirDistanceAlongTheLine)
{
    const struct
    {
        double angle;
        AcGePoint2d plan;
        double offset;
    } cases[] = {
        {M_PI / 2.0, {53.0, -6.0}, 6.0},
        {M_PI / 2.0, {47.0, 4.0}, -4.0},
        // d = (0.5, 0.866): (10, 0) . d = 5 on the d side. The alignment offset of the foot
        // on the line (-4.33) is not a distance along it.
        {M_PI / 3.0, {60.0, 0.0}, -5.0},
        {M_PI / 3.0, {40.0, 0.0}, 5.0},
    };
    for (const auto& c : cases)
    {
        auto* line = new VdDbSampleLine;
        line->setStation(50.0);
        line->setGeometryPoints(c.angle);
        const AcDbObjectId id = addLine(line);
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        VdRsSamplePoint* point = open->samplePointAppend(c.plan, 7.0);
        EXPECT_NEAR(point->offset(), c.offset, 1e-9) << c.angle << " " << c.plan.x;
        EXPECT_EQ(point->coordinate(), c.plan);
        EXPECT_EQ(point->type(), VdSc::kPointByCoordinate);
        // The line reaches the point: its offset on the line is the same.
        EXPECT_NEAR(open->pointOffset(open->pointLocation(c.offset)), c.offset, 1e-9);
    }
}

TEST_F(SampleLine, SamplePointRecordsNamesAndCodes)
{
    auto* line = new VdDbSampleLine;
    line->setStation(60.0);
    line->setGeometryPoints(M_PI / 2.0);
    const AcDbObjectId id = addLine(line);
    AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);

    auto* numbered = new VdRsSamplePoint(VdSc::kPointByOffset);
    numbered->setNumber(7);
    EXPECT_EQ(open->samplePointAppend(numbered), 1);
    EXPECT_EQ(numbered->number(), 7);
    auto* unnumbered = new VdRsSamplePoint(VdSc::kPointByOffset);
    EXPECT_EQ(open->samplePointAppend(unnumbered), 1);
    EXPECT_EQ(unnumbered->number(), 1);
    EXPECT_EQ(open->samplePointAppend(2.0, 0.0)->number(), 2);
    EXPECT_EQ(numbered->ownerSampleLine(), open.object());

    // Names are unique per station name, ignoring case (Cyrillic included).
    numbered->setStationName(L"Ст1");
    unnumbered->setStationName(L"ст1");
    EXPECT_EQ(numbered->setName(L"Пикет"), 1);
    EXPECT_EQ(unnumbered->setName(L"пИКЕТ"), 0);
    EXPECT_EQ(unnumbered->name(), CString());
    unnumbered->setStationName(L"Ст2");
    EXPECT_EQ(unnumbered->setName(L"пИКЕТ"), 1);

    AcArray<CString> extra;
    extra.append(L"Бровка");
    numbered->setAdditionalCodes(extra);
    EXPECT_EQ(numbered->setCode(L"Ось"), 1);
    EXPECT_EQ(numbered->setCode(L"ось"), 1);
    EXPECT_EQ(numbered->code(), CString(L"Ось"));
    EXPECT_EQ(numbered->setCode(L"БРОВКА"), 0);
    EXPECT_EQ(numbered->isCodeExist(L"бровка"), 1);
    EXPECT_EQ(numbered->isCodeExist(L"Низ"), 0);

    open->samplePointRemoveAt(0);
    EXPECT_EQ(open->countSamplePoint(), 2);
}

TEST_F(SampleLine, SectionsBoundsAndNames)
{
    const AcDbObjectId id = addLineAt(100.0, 10.0, 15.0);
    addSection(id, L"Ground", {{-10, 3}, {0, 5}, {15, 12}});
    const AcDbObjectId second = addSection(id, L"ground (1)", {{-10, -3}, {15, 4}});
    AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForRead);
    EXPECT_EQ(open->sectionNextName(L"Ground"), CString(L"Ground (2)"));
    EXPECT_EQ(open->sectionNextName(L"Design"), CString(L"Design"));
    EXPECT_EQ(open->sectionAtName(L"GROUND (1)"), second);
    EXPECT_EQ(open->sectionIsNameExist(L""), 0);

    double left = 0, right = 0, bottom = 0, top = 0;
    EXPECT_EQ(open->getSectionBoundaries(left, right, bottom, top), 1);
    EXPECT_NEAR(left, -10.0, kTol);
    EXPECT_NEAR(right, 15.0, kTol);
    EXPECT_EQ(bottom, -3.0);
    EXPECT_EQ(top, 12.0);
    // -3 .. 12 widen to -10 .. 20.
    EXPECT_EQ(open->getSectionBoundariesView(left, right, bottom, top), 1);
    EXPECT_EQ(bottom, -10.0);
    EXPECT_EQ(top, 20.0);

    AcArray<CString> names;
    open->sectionGetCodeArray(names, 0);
    ASSERT_EQ(names.length(), 2);
    EXPECT_EQ(names[1], CString(L"ground (1)"));
    open->sectionGetCodeArray(names, 1);
    EXPECT_EQ(names.length(), 0); // new sections are in dynamic mode

    AcDbObjectIdArray children;
    EXPECT_EQ(open->getChildObjects(4, children), 1);
    EXPECT_EQ(children.length(), 2);
    EXPECT_EQ(open->getChildObjects(3, children), 0);
    EXPECT_EQ(children.length(), 0);
}

TEST_F(SampleLine, EmptyBoundsKeepTheirStartingValues)
{
    const AcDbObjectId id = addLineAt(100.0, 10.0, 15.0);
    AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForRead);
    double left = 0, right = 0, bottom = 0, top = 0;
    EXPECT_EQ(open->getSectionBoundaries(left, right, bottom, top), 0);
    EXPECT_EQ(bottom, 0.0);
    EXPECT_EQ(top, 20.0);
    EXPECT_EQ(open->getSectionBoundariesView(left, right, bottom, top), 0);
    EXPECT_EQ(bottom, -5.0);
    EXPECT_EQ(top, 30.0);
}

// The design section's extent as the corridor module would report it.
double designTop = 9.0;
double designBottom = 3.0;
int designBound(const AcDbObjectId&, AcGePoint2d& upperLeft, AcGePoint2d& lowerRight)
{
    upperLeft.set(-4.0, designTop);
    lowerRight.set(4.0, designBottom);
    return 1;
}

TEST_F(SampleLine, DesignSectionWidensTheBounds)
{
    const AcDbObjectId id = addLineAt(100.0, 10.0, 15.0);
    vdscSetRedSectionBoundFunc(&designBound);
    double left = 0, right = 0, bottom = 0, top = 0;
    {
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForRead);
        EXPECT_EQ(open->getSectionBoundaries(left, right, bottom, top), 1);
        EXPECT_EQ(bottom, 3.0);
        EXPECT_EQ(top, 9.0);
        // An undefined elevation from the callback leaves the view at 0 .. 20.
        designTop = -1e20;
        EXPECT_EQ(open->getSectionBoundariesView(left, right, bottom, top), 0);
        EXPECT_EQ(bottom, 0.0);
        EXPECT_EQ(top, 20.0);
        designTop = 9.0;
    }
    addSection(id, L"Ground", {{-10, 4}, {15, 6}});
    designBottom = -3.0;
    {
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForRead);
        EXPECT_EQ(open->getSectionBoundariesView(left, right, bottom, top), 1);
        EXPECT_EQ(bottom, -10.0); // -3 widened
        EXPECT_EQ(top, 15.0);     // 9 widened
    }
    designBottom = 3.0;
    vdscSetRedSectionBoundFunc(nullptr);
}

// A move reaches only the working polyline; the stored line points stay.
TEST_F(SampleLine, TransformsMoveOnlyTheWorkingPolyline)
{
    const AcDbObjectId id = addLineAt(100.0, 10.0, 15.0);
    AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
    EXPECT_EQ(open->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5.0, 0.0, 0.0))), Acad::eOk);
    AcGePoint3d start;
    EXPECT_EQ(open->getStartPoint(start), Acad::eOk);
    EXPECT_NEAR(start.x, 105.0, kTol);
    EXPECT_NEAR(open->startPoint().x, 100.0, kTol);
    open->updateLine();
    EXPECT_EQ(open->getStartPoint(start), Acad::eOk);
    EXPECT_NEAR(start.x, 100.0, kTol);
    double length = 0.0;
    double end = 0.0;
    EXPECT_EQ(open->getEndParam(end), Acad::eOk);
    EXPECT_EQ(open->getDistAtParam(end, length), Acad::eOk);
    EXPECT_NEAR(length, 25.0, kTol);
}

// Copies take every field and their own sample points; assigning a line to itself changes
// nothing.
TEST_F(SampleLine, CopiesAndSelfAssignment)
{
    const AcDbObjectId id = addLineAt(100.0, 10.0, 15.0);
    AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
    open->setGeometryPoints(M_PI / 2.0);
    open->samplePointAppend(4.0, 9.0);
    open->setNameContent(L"<[Пикет линии сечения]>");
    open->addVolumeMaterialSectionId(alignmentId);
    const std::vector<std::uint8_t> before = sampleLineFiled(*open);
    VdDbSampleLine& self = *open;
    self = *open.object();
    EXPECT_EQ(sampleLineFiled(*open), before);
    EXPECT_EQ(open->countSamplePoint(), 1);

    VdDbSampleLine copy(*open);
    EXPECT_EQ(copy.countSamplePoint(), 1);
    EXPECT_NE(copy.samplePointAt(0), open->samplePointAt(0));
    EXPECT_EQ(copy.samplePointAt(0)->ownerSampleLine(), &copy);
    EXPECT_EQ(copy.nameContent(), open->nameContent());
    EXPECT_EQ(copy.volumeMaterialSectionCount(), 1);
    AcGePoint3d end;
    EXPECT_EQ(copy.getEndPoint(end), Acad::eOk);
    EXPECT_NEAR(end.y, -4.0, kTol);
    AcRxObject* cloned = open->clone();
    ASSERT_NE(VdDbSampleLine::cast(cloned), nullptr);
    EXPECT_EQ(VdDbSampleLine::cast(cloned)->countSamplePoint(), 1);
    delete cloned;
}

// A line and a cross section open for read can be copied: the copies' records take their new
// owner without asking the source for write access.
TEST_F(SampleLine, CopiesOfObjectsOpenForRead)
{
    const AcDbObjectId id = addLineAt(100.0, 10.0, 15.0);
    const AcDbObjectId view = addView(id);
    const AcDbObjectId sectionId = addSection(id, L"Ground", {{-5, 1}, {5, 2}});
    {
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        open->projectionSet().append(new VdRsProjectionSection);
        open->projectionSet().at(0)->setName(L"Труба");
        AcDbObjectPointer<VdDbCrossSection> section(sectionId, AcDb::kForWrite);
        ASSERT_NE(section->override(view), nullptr);
        section->override(view)->labelSet().append(VdRsCrossSectionGenerator::kSegments, AcDbObjectId::kNull);
    }
    AbortRecorder aborts;
    AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForRead);
    std::unique_ptr<AcRxObject> lineCopy(line->clone());
    ASSERT_NE(VdDbSampleLine::cast(lineCopy.get()), nullptr);
    const VdRsProjectionSectionSet& projections = VdDbSampleLine::cast(lineCopy.get())->projectionSet();
    ASSERT_EQ(projections.count(), 1);
    EXPECT_EQ(projections.at(0)->ownerDbObject(), lineCopy.get());
    AcDbObjectPointer<VdDbCrossSection> section(sectionId, AcDb::kForRead);
    VdDbCrossSection sectionCopy(*section);
    ASSERT_EQ(sectionCopy.overrideCount(), 1);
    EXPECT_EQ(sectionCopy.overrideAt(0)->labelSet().count(), 3); // two default generators and one more
    EXPECT_EQ(sectionCopy.overrideAt(0)->labelSet().ownerDbObject(), &sectionCopy);
    EXPECT_TRUE(aborts.messages().empty()) << (aborts.messages().empty() ? std::string() : CString(aborts.messages()[0].c_str()).toUtf8());
}

// Erasing a line takes it off its container's list and erases its cross sections and views;
// a locked dependant refuses; unerasing brings all back.
TEST_F(SampleLine, EraseChain)
{
    const AcDbObjectId keep = addLineAt(40.0);
    const AcDbObjectId id = addLineAt(100.0);
    const AcDbObjectId section = addSection(id, L"Ground", {{-5, 1}, {5, 2}});
    const AcDbObjectId view = addView(id);
    ASSERT_EQ(linesOfContainer().length(), 2);

    lockedLayer(L"Закрытый");
    putOnLayer(view, L"Закрытый");
    {
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->erase(true), Acad::eOnLockedLayer);
        EXPECT_FALSE(open->isErased());
    }
    EXPECT_EQ(linesOfContainer().length(), 2);
    putOnLayer(view, L"0");

    {
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->erase(true), Acad::eOk);
    }
    AcDbObjectIdArray lines = linesOfContainer();
    ASSERT_EQ(lines.length(), 1);
    EXPECT_EQ(lines[0], keep);
    {
        AcDbObjectPointer<VdDbCrossSection> erased(section, AcDb::kForRead, true);
        ASSERT_EQ(erased.openStatus(), Acad::eOk);
        EXPECT_TRUE(erased->isErased());
        AcDbObjectPointer<VdDbSectionView> erasedView(view, AcDb::kForRead, true);
        EXPECT_TRUE(erasedView->isErased());
    }
    {
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite, true);
        EXPECT_EQ(open->erase(false), Acad::eOk);
        // The line's own lists are kept for the unerase.
        EXPECT_EQ(open->sectionCount(), 1);
        EXPECT_EQ(open->viewCount(), 1);
    }
    lines = linesOfContainer();
    ASSERT_EQ(lines.length(), 2);
    EXPECT_EQ(lines[1], id);
    AcDbObjectPointer<VdDbCrossSection> back(section, AcDb::kForRead);
    EXPECT_EQ(back.openStatus(), Acad::eOk);
}

// A cross section held open by another command is skipped by the line's erase.
TEST_F(SampleLine, EraseSkipsAChildHeldOpen)
{
    const AcDbObjectId id = addLineAt(100.0);
    const AcDbObjectId section = addSection(id, L"Ground", {{-5, 1}, {5, 2}});
    AcDbObjectPointer<VdDbCrossSection> held(section, AcDb::kForWrite);
    ASSERT_EQ(held.openStatus(), Acad::eOk);
    {
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->erase(true), Acad::eOk);
    }
    EXPECT_FALSE(held->isErased());
}

TEST_F(SampleLine, DynamicNameFromTheTemplate)
{
    auto* named = new VdDbSampleLine;
    named->setName(L"Трасса 1");
    named->setStation(20.0);
    addLine(named);

    auto* line = new VdDbSampleLine;
    line->setStation(50.0);
    line->setName(L"старое");
    line->setIsDynamicName(1);
    line->setNameContent(L"Трасса <[Следующий счетчик]>");
    line->setSampleLineNumber(1);
    const AcDbObjectId id = addLine(line);
    AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
    // The template gives a name another line has: it takes the next free one.
    EXPECT_EQ(open->name(), CString(L"Трасса 1 (1)"));
    open->setSampleLineNumber(2);
    open->updateLine();
    EXPECT_EQ(open->name(), CString(L"Трасса 2"));
}
} // namespace vdDbSampleLineTest
