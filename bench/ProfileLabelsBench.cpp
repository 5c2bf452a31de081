// Laying out the labels of a 2,000-PVI profile into a recording draw context: major stations
// of its 100 km alignment, every PVI, and its 1,998 vertical curves (parabolas of length 20,
// crest and sag in turn), each label a tick and a text at its anchor, in one view showing the
// whole profile. Counters: labels (texts recorded) per second, and `goal`, that rate over the
// 55,000 labels a second asked of a label redraw (1 or more meets it; every repetition reports
// its own). The recorded entities are deleted outside the timing.
//   ProfileLabelsBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "VdDbAlignment.h"
#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "RecordedTexts.h"
#include "VdGiWorldDraw.h"
#include "VdMtProfile.h"
#include "VdRsEntityTangent.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsProfileGenerator.h"
#include "VdRsProfilePVI.h"
#include "VdStStylesApp.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kPVICount = 2000;
constexpr double kSpacing = 50.0;
// The label rate asked of a redraw.
constexpr double kGoalLabelsPerSecond = 55000.0;

// A label style with a tick and a text at the anchor.
AcDbObjectId addStyle(AcDbDatabase& db, unsigned long anchor, const wchar_t* contents)
{
    auto* style = new VdDbLabelStyle;
    auto* tick = new VdRsLabelEntityLine(nullptr);
    tick->setName(L"tick");
    tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    tick->startPointAnchorPoint().setValue(anchor);
    tick->useEndPointAnchor().setValue(0);
    tick->length().setValue(1.0);
    style->layout().append(tick);
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(L"text");
    text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    text->anchorPoint().setValue(anchor);
    text->height().setValue(1.0);
    text->contents().setValue(CString(contents));
    style->layout().append(text);
    AcDbObjectId id;
    db.addAcDbObject(id, style);
    style->close();
    return id;
}

struct Fixture
{
    AcDbDatabase db;
    std::unique_ptr<VdDbAlignment> alignment = std::make_unique<VdDbAlignment>();
    AcDbObjectId profileId;
    AcDbObjectId viewId;
    std::vector<std::unique_ptr<VdRsProfileGenerator>> generators;

    Fixture()
    {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
        const double length = kSpacing * (kPVICount - 1);
        alignment->setDatabaseDefaults(&db);
        auto* tangent = new VdRsEntityTangent(AcGePoint2d(0.0, 0.0), AcGePoint2d(length, 0.0));
        tangent->setNumber(1);
        alignment->plan().append(tangent);

        auto* profile = new VdDbProfile;
        profile->setDatabaseDefaults(&db);
        for (int i = 0; i < kPVICount; ++i)
            profile->pviAppend(kSpacing * i, i % 2 == 0 ? 100.0 : 101.0);
        for (int i = 1; i + 1 < kPVICount; ++i)
            profile->pviAt(i)->setCurve(VdRsProfilePVI::kCurveParabolic, VdRsProfilePVI::kConditionLengthProjection,
                                        20.0, 0.0, 0.0);
        profile->calculate();
        db.addAcDbObject(profileId, profile);
        profile->close();

        auto* view = new VdDbProfileView;
        view->setScale(1.0, 10.0, 1.0);
        view->setStationElevation(0.0, 90.0, length, 110.0);
        db.addAcDbObject(viewId, view);
        view->close();

        const struct
        {
            VdRsProfileGenerator::GeneratorType type;
            unsigned long anchor;
            const wchar_t* text;
        } kinds[] = {{VdRsProfileGenerator::kStationMajor, 20, L"ПК"},
                     {VdRsProfileGenerator::kPVI, 10, L"ВП"},
                     {VdRsProfileGenerator::kCurveCrest, 40, L"ВК"},
                     {VdRsProfileGenerator::kCurveSag, 40, L"ВГ"}};
        for (const auto& kind : kinds)
        {
            auto generator = std::make_unique<VdRsProfileGenerator>();
            generator->setGeneratorType(kind.type);
            generator->setStyleId(addStyle(db, kind.anchor, kind.text));
            generator->setShowPVILabelInCurve(1);
            generators.push_back(std::move(generator));
        }
    }
};

void BM_ProfileLabels(benchmark::State& state)
{
    static const bool loaded = acrxLoadModule(L"VdPrfObjects10.dbx", false);
    if (!loaded)
    {
        state.SkipWithError("the profiles module does not load");
        return;
    }
    Fixture fixture;
    AcDbObjectPointer<VdDbProfile> profile(fixture.profileId, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfileView> view(fixture.viewId, AcDb::kForRead);
    VdMtProfile::s_pAlignmentProfile = fixture.alignment.get();
    long texts = 0;
    for (auto _ : state)
    {
        VdGiWorldDraw recorder;
        for (const auto& generator : fixture.generators)
            generator->generateLabels(&recorder, profile.object(), view.object());
        state.PauseTiming();
        texts = countAndDeleteRecordedTexts(recorder);
        state.ResumeTiming();
    }
    VdMtProfile::s_pAlignmentProfile = nullptr;
    state.counters["labels"] = benchmark::Counter(static_cast<double>(texts), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["goal"] = benchmark::Counter(static_cast<double>(texts) / kGoalLabelsPerSecond,
                                                benchmark::Counter::kIsIterationInvariantRate);
    state.counters["labels_drawn"] = static_cast<double>(texts);
}
BENCHMARK(BM_ProfileLabels)->Unit(benchmark::kMillisecond);
} // namespace
