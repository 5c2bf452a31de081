// Earthwork volumes of a 10 km road: 1,001 sample lines 10 m apart (60 m wide) on a straight
// alignment, a ground surface cut into 101 points along each line, a design top of 11 points
// (a crowned road with side slopes) and one cut-and-fill material between them.
//   Calculate: every material section recalculated through the surface-section provider (the
//     sample line opened, both surfaces asked, the lines merged into fill and cut polygons).
//   Merge: the fill and cut polygons of the same lines by the section's merge alone.
//   GeosOverlay: the same polygons' areas by GEOS's overlay (the polygon above the ground cut
//     by the polygon under the design, and the other way round), for comparison.
//   Before either is timed, one pass of each must give the same fill and cut totals (within
//   1e-9 of their size); else both are skipped with an error.
//   VolumeTable: fill and cut areas of every section and the average-end-area volumes between
//     neighbours, summed.
//   VolumeBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSection.h"
#include "VdRsVolumeMaterial.h"
#include "VdRsVolumeMaterialCriteria.h"

#include "vdcrFunctions.h"

#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdRsEntityTangent.h"
#include "vdutDatabase.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr int kLineCount = 1001;
constexpr double kSpacing = 10.0;
constexpr double kHalfWidth = 30.0;

using Line = VdDbVolumeMaterialSection::Line;
using LineList = VdDbVolumeMaterialSection::LineList;

// The section's merge and its sample line, as its compute object reaches them.
struct SectionAccess : VdDbVolumeMaterialSection
{
    using VdDbVolumeMaterialSection::joinSurfacePolyline;
    static void setLine(VdDbVolumeMaterialSection& section, const AcDbObjectId& line)
    {
        (section.*(&SectionAccess::setSampleLineId))(line);
    }
};

double ground(double station, double offset)
{
    return 100.0 + 2.0 * std::sin(station / 137.0) + 0.5 * std::sin(offset / 3.1) + 0.02 * offset;
}

// A crowned 18 m road at the design elevation with 1 : 2 side slopes to 15 m.
double design(double station, double offset)
{
    const double reach = std::fabs(offset);
    return 100.5 + 1.5 * std::sin(station / 211.0) - 0.02 * std::min(reach, 9.0) -
           0.5 * std::max(reach - 9.0, 0.0);
}

// (offset, elevation) lines of the two surfaces at the station.
Line groundLine(double station)
{
    Line line;
    for (int i = 0; i <= 100; ++i)
    {
        const double offset = -kHalfWidth + i * 0.6;
        line.append(AcGePoint2d(offset, ground(station, offset)));
    }
    return line;
}

Line designLine(double station)
{
    Line line;
    for (int i = 0; i <= 10; ++i)
    {
        const double offset = -15.0 + i * 3.0;
        line.append(AcGePoint2d(offset, design(station, offset)));
    }
    return line;
}

// The provider: "EG" and "Top" along any section line across the alignment (the station is the
// line's x, the offset its distance from the first end less the half width).
int surfaceSection(const CString& name, AcGePolyline2d* sectionLine, AcArray<void*>& lines3d,
                   AcArray<void*>& lines2d)
{
    if (sectionLine == nullptr || sectionLine->numFitPoints() < 2 || (name != L"EG" && name != L"Top"))
        return 0;
    const AcGePoint2d start = sectionLine->fitPointAt(0);
    AcGeVector2d along = sectionLine->fitPointAt(1) - start;
    along.normalize();
    const Line line = name == L"EG" ? groundLine(start.x) : designLine(start.x);
    AcGePoint3dArray heights;
    AcGePoint2dArray distances;
    for (const AcGePoint2d& point : line)
    {
        const double distance = point.x + kHalfWidth;
        const AcGePoint2d plan = start + along * distance;
        heights.append(AcGePoint3d(plan.x, plan.y, point.y));
        distances.append(AcGePoint2d(distance, point.y));
    }
    lines3d.append(new AcGePolyline3d(heights));
    lines2d.append(new AcGePolyline2d(distances));
    return 1;
}

// The entity appended to the working drawing's model space and closed.
AcDbObjectId append(AcDbEntity* entity)
{
    AcDbObjectId id;
    if (vddbAppendEntityWithID(entity, id, 1) != Acad::eOk)
        std::abort();
    entity->close();
    return id;
}

struct Road
{
    AcDbDatabase* db = nullptr;
    std::vector<AcDbObjectId> sections;
    std::unique_ptr<VdRsVolumeMaterial> material;
};

const Road& road()
{
    static const Road built = []
    {
        Road r;
        if (!acrxLoadModule(L"VdVolObjects10.dbx", false))
            std::abort();
        AcApDocument* doc = acDocManager->createDocument();
        r.db = doc->database();
        acdbHostApplicationServices()->setWorkingDatabase(r.db);
        if (!vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr))
            std::abort();
        vdcrSetCorridorGetSurfaceSectionFunc(&surfaceSection);
        auto* alignment = new VdDbAlignment;
        alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, (kLineCount - 1) * kSpacing, 0.0));
        const AcDbObjectId alignmentId = append(alignment);
        AcDbObjectId container;
        {
            AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForRead);
            container = open->sectionsId();
        }
        if (container.isNull())
            std::abort();

        r.material = std::make_unique<VdRsVolumeMaterial>();
        r.material->setName(L"Грунт");
        r.material->setType(VdVl::kCriteriaCutFill);
        VdRsVolumeMaterialCriteria* criterion = r.material->addCriteria(CString(L"Земляное полотно"));
        VdRsVolumeMaterialCriteria::Data item;
        item.value = L"EG";
        item.dataType = VdRsVolumeMaterialCriteria::kSurface;
        item.condition = 0;
        criterion->addData(item);
        item.value = L"Top";
        item.condition = 1;
        criterion->addData(item);

        for (int i = 0; i < kLineCount; ++i)
        {
            auto* line = new VdDbSampleLine;
            line->setStation(i * kSpacing);
            line->setGeometryWidth(M_PI / 2.0, kHalfWidth, kHalfWidth);
            line->setSectionsId(container);
            const AcDbObjectId lineId = append(line);
            {
                AcDbObjectPointer<VdDbSampleLine> open(lineId, AcDb::kForWrite);
                open->updateReferences(nullptr, nullptr);
            }
            auto* section = new VdDbVolumeMaterialSection;
            SectionAccess::setLine(*section, lineId);
            r.sections.push_back(append(section));
        }
        return r;
    }();
    return built;
}

void Calculate(benchmark::State& state)
{
    const Road& r = road();
    for (auto _ : state)
        for (const AcDbObjectId& id : r.sections)
        {
            AcDbObjectPointer<VdDbVolumeMaterialSection> open(id, AcDb::kForWrite);
            open->calculate(r.material.get());
        }
    // Some fill and some cut at the middle of the road.
    AcDbObjectPointer<VdDbVolumeMaterialSection> middle(r.sections[kLineCount / 2], AcDb::kForRead);
    double fill = 0.0;
    double cut = 0.0;
    middle->getArea(fill, cut, 0);
    if (!(fill > 0.0 || cut > 0.0))
        state.SkipWithError("no regions");
    state.counters["sections/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLineCount, benchmark::Counter::kIsRate);
}
BENCHMARK(Calculate)->Unit(benchmark::kMillisecond);

struct Lines
{
    std::vector<Line> ground;
    std::vector<Line> design;
};

const Lines& lines()
{
    static const Lines built = []
    {
        Lines l;
        for (int i = 0; i < kLineCount; ++i)
        {
            l.ground.push_back(groundLine(i * kSpacing));
            l.design.push_back(designLine(i * kSpacing));
        }
        return l;
    }();
    return built;
}

double polygonArea(const Line& polygon)
{
    double twice = 0.0;
    for (int i = 0; i + 1 < polygon.length(); ++i)
        twice += polygon[i].x * polygon[i + 1].y - polygon[i + 1].x * polygon[i].y;
    return std::fabs(twice) / 2.0;
}

// Fill and cut areas summed over all lines.
struct Totals
{
    double fill = 0.0;
    double cut = 0.0;
};

// One pass of the section's merge over all lines.
Totals mergePass(const Lines& l)
{
    Totals totals;
    for (int i = 0; i < kLineCount; ++i)
    {
        LineList result;
        LineList fill;
        LineList cut;
        SectionAccess::joinSurfacePolyline(l.ground[static_cast<std::size_t>(i)], l.design[static_cast<std::size_t>(i)],
                                           result, 1, &fill, &cut);
        for (const Line& polygon : fill)
            totals.fill += polygonArea(polygon);
        for (const Line& polygon : cut)
            totals.cut += polygonArea(polygon);
    }
    return totals;
}

Totals geosPass(const Lines& l, GEOSContextHandle_t handle);

// Whether the merge and GEOS give the same fill and cut totals (within 1e-9 of their size),
// found once; a benchmark of either is skipped with an error when they do not.
bool sameAnswer(benchmark::State& state)
{
    static const bool same = []
    {
        const Lines& l = lines();
        const Totals merged = mergePass(l);
        GEOSContextHandle_t handle = GEOS_init_r();
        const Totals overlaid = geosPass(l, handle);
        GEOS_finish_r(handle);
        const auto equal = [](double a, double b)
        { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); };
        return merged.fill > 0.0 && merged.cut > 0.0 && equal(merged.fill, overlaid.fill) &&
               equal(merged.cut, overlaid.cut);
    }();
    if (!same)
        state.SkipWithError("the merge and GEOS give different fill or cut totals");
    return same;
}

void Merge(benchmark::State& state)
{
    const Lines& l = lines();
    if (!sameAnswer(state))
        return;
    for (auto _ : state)
    {
        Totals totals = mergePass(l);
        benchmark::DoNotOptimize(totals);
    }
    state.counters["sections/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLineCount, benchmark::Counter::kIsRate);
}
BENCHMARK(Merge)->Unit(benchmark::kMillisecond);

// The line closed by verticals down (or up) to the level.
GEOSGeometry* closedAgainst(GEOSContextHandle_t handle, const Line& points, double level)
{
    const auto n = static_cast<unsigned int>(points.length());
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(handle, n + 3, 2);
    for (unsigned int i = 0; i < n; ++i)
        GEOSCoordSeq_setXY_r(handle, sequence, i, points[static_cast<int>(i)].x,
                             points[static_cast<int>(i)].y);
    GEOSCoordSeq_setXY_r(handle, sequence, n, points.last().x, level);
    GEOSCoordSeq_setXY_r(handle, sequence, n + 1, points.first().x, level);
    GEOSCoordSeq_setXY_r(handle, sequence, n + 2, points.first().x, points.first().y);
    return GEOSGeom_createPolygon_r(handle, GEOSGeom_createLinearRing_r(handle, sequence), nullptr, 0);
}

double overlayArea(GEOSContextHandle_t handle, GEOSGeometry* a, GEOSGeometry* b)
{
    GEOSGeometry* common = GEOSIntersection_r(handle, a, b);
    double area = 0.0;
    if (common != nullptr)
        GEOSArea_r(handle, common, &area);
    GEOSGeom_destroy_r(handle, common);
    return area;
}

// One pass of GEOS's overlay over all lines.
Totals geosPass(const Lines& l, GEOSContextHandle_t handle)
{
    Totals totals;
    for (int i = 0; i < kLineCount; ++i)
    {
        const Line& g = l.ground[static_cast<std::size_t>(i)];
        const Line& d = l.design[static_cast<std::size_t>(i)];
        GEOSGeometry* aboveGround = closedAgainst(handle, g, 1e4);
        GEOSGeometry* underDesign = closedAgainst(handle, d, -1e4);
        GEOSGeometry* underGround = closedAgainst(handle, g, -1e4);
        GEOSGeometry* aboveDesign = closedAgainst(handle, d, 1e4);
        totals.fill += overlayArea(handle, aboveGround, underDesign);
        totals.cut += overlayArea(handle, underGround, aboveDesign);
        for (GEOSGeometry* polygon : {aboveGround, underDesign, underGround, aboveDesign})
            GEOSGeom_destroy_r(handle, polygon);
    }
    return totals;
}

void GeosOverlay(benchmark::State& state)
{
    const Lines& l = lines();
    if (!sameAnswer(state))
        return;
    GEOSContextHandle_t handle = GEOS_init_r();
    for (auto _ : state)
    {
        Totals totals = geosPass(l, handle);
        benchmark::DoNotOptimize(totals);
    }
    GEOS_finish_r(handle);
    state.counters["sections/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLineCount, benchmark::Counter::kIsRate);
}
BENCHMARK(GeosOverlay)->Unit(benchmark::kMillisecond);

void VolumeTable(benchmark::State& state)
{
    const Road& r = road();
    for (const AcDbObjectId& id : r.sections)
    {
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(id, AcDb::kForWrite);
        open->calculate(r.material.get());
    }
    double fillTotal = 0.0;
    double cutTotal = 0.0;
    for (auto _ : state)
    {
        fillTotal = 0.0;
        cutTotal = 0.0;
        double lastFill = 0.0;
        double lastCut = 0.0;
        for (std::size_t i = 0; i < r.sections.size(); ++i)
        {
            AcDbObjectPointer<VdDbVolumeMaterialSection> open(r.sections[i], AcDb::kForRead);
            double fill = 0.0;
            double cut = 0.0;
            open->getArea(fill, cut, 1);
            if (i > 0)
            {
                fillTotal += VdDbVolumeComputeMaterials::calculateVolume(lastFill, fill, kSpacing, 0);
                cutTotal += VdDbVolumeComputeMaterials::calculateVolume(lastCut, cut, kSpacing, 0);
            }
            lastFill = fill;
            lastCut = cut;
        }
    }
    state.counters["fill m3"] = fillTotal;
    state.counters["cut m3"] = cutTotal;
    state.counters["sections/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLineCount, benchmark::Counter::kIsRate);
}
BENCHMARK(VolumeTable)->Unit(benchmark::kMillisecond);
} // namespace
