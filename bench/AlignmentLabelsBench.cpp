// Laying out the labels of a 100 km alignment (tangents, clothoids and circular curves) into a
// recording draw context: major stations every 100 m with minor stations every 20 m, geometry
// points and PIs, with the drawing's standard label styles (a tick for each minor station).
// Counters: labels laid out per second, text components recorded per second, and `goal`, the
// label rate over the 55,000 labels a second a redraw of the road within 100 ms needs (1 or more
// meets it; every repetition reports its own). The recorded entities are deleted outside the
// timing.
//   AlignmentLabelsBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "VdAgStyleManager.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbLabelStyle.h"
#include "VdGiWorldDraw.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdRsLabelEntityLine.h"
#include "VdStStylesApp.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double kInfinite = 1e20;
constexpr double kRoadLength = 100000.0;
// Labels a second that redraw the road's 5,554 labels within 100 ms.
constexpr double kGoalLabelsPerSecond = 55000.0;

// Appends element after element from a running end point and direction.
class Road
{
public:
    explicit Road(VdRsAlignmentPlan& plan) : m_plan(plan) {}
    void tangent(double length)
    {
        add(new VdRsEntityTangent(m_point, m_point + AcGeVector2d(std::cos(m_direction), std::sin(m_direction)) * length));
    }
    void curve(double radius, double sweep, bool right)
    {
        const double side = right ? -1.0 : 1.0;
        const double towards = m_direction + side * 1.5707963267948966;
        const AcGePoint2d centre = m_point + AcGeVector2d(std::cos(towards), std::sin(towards)) * radius;
        AcGeVector2d spoke = m_point - centre;
        spoke.rotateBy(side * sweep);
        add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0));
    }
    void spiral(double startRadius, double endRadius, double length)
    {
        add(new VdRsEntitySpiral(m_point, startRadius, m_direction, endRadius, length, 0.0));
    }
    double length() const { return m_length; }

private:
    void add(VdRsEntity* element)
    {
        element->setNumber(m_plan.count() + 1);
        m_plan.append(element);
        m_point = element->endPoint(0);
        m_direction = element->endDirection(0);
        m_length += element->length(0);
    }
    VdRsAlignmentPlan& m_plan;
    AcGePoint2d m_point{0.0, 0.0};
    double m_direction = 0.0;
    double m_length = 0.0;
};

// The drawing with the module's standard styles, and the road labelled with them.
struct Fixture
{
    AcDbDatabase db;
    AcDbObjectId alignmentId;
    long labels = 0;

    Fixture()
    {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
        const VdAgStyleManager styles;
        styles.createDatabase(&db);

        // Tangent 400, clothoid 100 into R 800, curve 300, clothoid 100 out; turning each way in turn.
        auto* alignment = new VdDbAlignment;
        alignment->setDatabaseDefaults(&db);
        Road road(alignment->plan());
        bool right = true;
        int curves = 0;
        while (road.length() < kRoadLength - 1000.0)
        {
            const double r = right ? 800.0 : -800.0;
            road.tangent(400);
            road.spiral(right ? kInfinite : -kInfinite, r, 100);
            road.curve(800, 300.0 / 800.0, right);
            road.spiral(r, right ? kInfinite : -kInfinite, 100);
            right = !right;
            ++curves;
        }
        road.tangent(kRoadLength - road.length());

        auto* tick = new VdDbLabelStyle;
        auto* line = new VdRsLabelEntityLine(nullptr);
        line->setName(L"tick");
        line->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        line->startPointAnchorPoint().setValue(10);
        line->useEndPointAnchor().setValue(0);
        line->length().setValue(1.0);
        tick->layout().append(line);
        AcDbObjectId tickId;
        db.addAcDbObject(tickId, tick);
        tick->close();

        VdDbAlignmentLabelSet& set = alignment->labelSet();
        VdRsAlignmentGenerator* major =
            set.append(VdRsAlignmentGenerator::kMajorStations, styles.styleStandard(VdAg::kStyleLabelStation, &db));
        auto* minor = new VdRsAlignmentGenerator;
        minor->setGeneratorType(VdRsAlignmentGenerator::kMinorStations);
        minor->setStyleId(tickId);
        minor->setStep(20);
        major->minorAppend(minor);
        set.append(VdRsAlignmentGenerator::kGeometryPoints, styles.styleStandard(VdAg::kStyleLabelHGP, &db));
        set.append(VdRsAlignmentGenerator::kIntersectionPoints, styles.styleStandard(VdAg::kStyleLabelPI, &db));
        // 999 major and 4000 minor stations, four geometry points and one PI per curve.
        labels = 999 + 4000 + 5L * curves;
        AcDbBlockTableRecord* model = nullptr;
        acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite);
        model->appendAcDbEntity(alignmentId, alignment);
        model->close();
        alignment->close();
    }
};

void BM_AlignmentLabels(benchmark::State& state)
{
    static const bool loaded = acrxLoadModule(L"VdAlgObjects10.dbx", false);
    if (!loaded)
    {
        state.SkipWithError("the alignments module does not load");
        return;
    }
    Fixture fixture;
    AcDbObjectPointer<VdDbAlignment> alignment(fixture.alignmentId, AcDb::kForRead);
    long texts = 0;
    long entities = 0;
    for (auto _ : state)
    {
        VdGiWorldDraw recorder;
        alignment->labelSet().drawAll(&recorder, alignment.object());
        state.PauseTiming();
        AcDbVoidPtrArray recorded;
        recorder.entityArray(recorded);
        entities = recorded.length();
        texts = 0;
        for (void* entity : recorded)
        {
            auto* recordedEntity = static_cast<AcDbEntity*>(entity);
            if (AcDbMText::cast(recordedEntity) != nullptr || AcDbText::cast(recordedEntity) != nullptr)
                ++texts;
            delete static_cast<AcDbEntity*>(entity);
        }
        state.ResumeTiming();
    }
    state.counters["labels"] = benchmark::Counter(static_cast<double>(fixture.labels), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["goal"] = benchmark::Counter(static_cast<double>(fixture.labels) / kGoalLabelsPerSecond,
                                                benchmark::Counter::kIsIterationInvariantRate);
    state.counters["texts"] = benchmark::Counter(static_cast<double>(texts), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(BM_AlignmentLabels)->Unit(benchmark::kMillisecond);
} // namespace
