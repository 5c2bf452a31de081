// Drawing a profile-data band over 20 km into a recording draw context: whole stations every
// 100 m with extra points every 20 m, two profiles of 100 PVIs each (parabolic curves of 60 m
// at the inner PVIs), the default style with the extra points, PVIs, vertical-geometry
// points, extrema and distances switched on. Counter: labels (texts recorded) per second. The
// recorded entities are deleted outside the timing.
//   ProfileDataBandBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandStyle.h"
#include "VdDbProfileViewBandStyleProfile.h"
#include "RecordedTexts.h"
#include "VdGiWorldDraw.h"
#include "VdMtProfile.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityTangent.h"
#include "VdRsProfilePVI.h"
#include "VdStStylesApp.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double kLength = 20000.0;
constexpr int kPVICount = 100;

// Builds a wavy profile, stores it in the database and returns its id. The profile is closed
// rather than deleted, because the database owns it once it is added.
AcDbObjectId addProfile(AcDbDatabase& db, double base, double phase)
{
    auto* profile = new VdDbProfile;
    profile->setDatabaseDefaults(&db);
    // 100 PVIs leave 99 gaps of about 202 m, which puts the last PVI at the end of the line.
    const double spacing = kLength / (kPVICount - 1);
    for (int i = 0; i < kPVICount; ++i)
        profile->pviAppend(spacing * i, base + 3.0 * std::sin(i * 0.7 + phase));
    // The first and last PVIs are left out, having a grade on one side only. A 60 m curve takes
    // about 30 m on each side of its PVI, so neighbouring curves 202 m apart don't meet.
    for (int i = 1; i + 1 < kPVICount; ++i)
        profile->pviAt(i)->setCurve(VdRsProfilePVI::kCurveParabolic, VdRsProfilePVI::kConditionLengthProjection,
                                    60.0, 0.0, 0.0);
    profile->calculate();
    AcDbObjectId id;
    db.addAcDbObject(id, profile);
    profile->close();
    return id;
}

// Holds the drawing the band is drawn from. The objects live in db and are kept here only by id,
// each closed after it is added so that the benchmark can open it for reading.
struct Fixture
{
    AcDbDatabase db;
    AcDbObjectId alignmentId;
    AcDbObjectId profile1Id;
    AcDbObjectId profile2Id;
    AcDbObjectId viewId;
    AcDbObjectId styleId;

    Fixture()
    {
        // Comes before any object is created, so that code asking the host for the working
        // database gets this one.
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
        auto* alignment = new VdDbAlignment;
        alignment->setDatabaseDefaults(&db);
        // A single straight along the x axis from the origin, so a station equals its x
        // coordinate.
        alignment->plan().append(new VdRsEntityTangent(AcGePoint2d(0.0, 0.0), AcGePoint2d(kLength, 0.0)));
        db.addAcDbObject(alignmentId, alignment);
        alignment->close();

        profile1Id = addProfile(db, 150.0, 0.0);
        // The second profile lies 1 m lower on average, but the phase shift makes the difference
        // swing by up to about 3.6 m around that, so the two lines cross repeatedly.
        profile2Id = addProfile(db, 149.0, 1.3);

        auto* view = new VdDbProfileView;
        view->setDatabaseDefaults(&db); // its layer: the labels take the view's
        view->setScale(1.0, 10.0, 1.0);
        // The range of 140 to 160 holds both profiles, which stay between 146 and 153.
        view->setStationElevation(0.0, 140.0, kLength, 160.0);
        view->setAlignmentId(alignmentId);
        db.addAcDbObject(viewId, view);
        view->close();

        auto* style = new VdDbProfileViewBandStyleProfile;
        style->createDefault();
        style->setPointInterval(20.0);
        for (VdRsDisplayStyle* component : {style->displayPoint(), style->displayProfile1PVI(),
                                            style->displayProfile2PVI(), style->displayProfile1VGP(),
                                            style->displayProfile2VGP(), style->displayProfile1ExtremumPlus(),
                                            style->displayProfile1ExtremumMinus(), style->displayDistance()})
            component->setVisible(1);
        db.addAcDbObject(styleId, style);
        style->close();
    }
};

void BM_ProfileDataBand(benchmark::State& state)
{
    // Static, because the benchmark library may call this function several times while it settles
    // the iteration count; the module is loaded once.
    static const bool loaded = acrxLoadModule(L"VdPrfObjects10.dbx", false);
    if (!loaded)
    {
        state.SkipWithError("the profiles module does not load");
        return;
    }
    // The module registers the band styles when its table has them.
    if (acrxClassDictionary->at(L"VdDbProfileViewBandStyle") == nullptr)
        VdDbProfileViewBandStyle::rxInit();
    // The base class is registered before this derived one, and the lookup keeps a class from
    // being registered twice.
    if (acrxClassDictionary->at(L"VdDbProfileViewBandStyleProfile") == nullptr)
        VdDbProfileViewBandStyleProfile::rxInit();
    // Newly registered classes take their place in the runtime class tree only after this call, so
    // it follows the rxInit calls and precedes the typed opens below.
    acrxBuildClassHierarchy();
    // Declared before the object pointers so that it is destroyed after them: the objects are
    // closed before their database goes away.
    Fixture fixture;
    AcDbObjectPointer<VdDbProfile> profile1(fixture.profile1Id, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfile> profile2(fixture.profile2Id, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfileView> view(fixture.viewId, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfileViewBandStyleProfile> style(fixture.styleId, AcDb::kForRead);
    // Set up once for the whole loop and paired with closeAlignmentView after it.
    VdMtProfile::openAlignmentView(view.object());
    const AcArray<CString> names;
    long texts = 0;
    for (auto _ : state)
    {
        // A fresh recorder for each iteration, so the count below covers one drawing of the band
        // and is not a running total.
        VdGiWorldDraw recorder;
        style->drawBand(&recorder, -30.0, view.object(), profile1.object(), profile2.object(), 0.0, kLength, 0.0,
                        nullptr, names);
        state.PauseTiming();
        texts = countAndDeleteRecordedTexts(recorder);
        state.ResumeTiming();
    }
    VdMtProfile::closeAlignmentView();
    // The library multiplies the count by the iterations and divides by the time: 3,000 texts over
    // 10 iterations in 2 s would show as 15,000 per second.
    state.counters["labels"] = benchmark::Counter(static_cast<double>(texts), benchmark::Counter::kIsIterationInvariantRate);
    // The plain count per drawing shows whether two runs did the same work.
    state.counters["labels_drawn"] = static_cast<double>(texts);
}
BENCHMARK(BM_ProfileDataBand)->Unit(benchmark::kMillisecond);
} // namespace
