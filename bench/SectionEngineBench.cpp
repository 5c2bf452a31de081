// The section engine of the corridors module: an assembly of twelve subassemblies (six lanes
// chained to each side of the main offset, each declaring an offset target for its edge)
// applied at 10,000 stations. Every station sets the targets' values (a widening that follows
// the station), opens the subassemblies, computes and closes them, as a design section does.
//   BM_SectionEngineCreate: a new section at every station (create).
//   BM_SectionEngineUpdate: one section recomputed at every station (update).
//   BM_SectionEngineFreeze: a computed section of 200 points frozen (the points merged).
//   SectionEngineBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "VdCrCalculatedState.h"
#include "VdCrSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"
#include "vdcrFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kStations = 10000;
constexpr int kPerSide = 6;

// A lane of "n" points: point 0 at the base point, then n - 1 points across its width "w"
// (or its target "Edge" when calculated) at grade "g", linked in turn; side -1 runs left.
class BenchLaneKind : public VdCrSubassembly
{
public:
    CString baseClassName() const override { return L"BenchLane"; }

    void GetTargets(AcArray<VdRsTarget*>& targets, VdCrCalculatedState&) const override
    {
        targets.append(new VdRsTarget(L"Кромка", L"", VdRsTarget::kTargetOffset, L"Edge"));
    }

    bool calculate(VdCrCalculatedState& state) override
    {
        const AcGePoint2d base = state.subassemblyBasePoint();
        double width = value(state, L"w", 3.5);
        const double grade = value(state, L"g", -0.02);
        const double side = value(state, L"s", 1.0);
        const int count = static_cast<int>(value(state, L"n", 2.0));
        double edge = 0.0;
        if (state.getTargetOffset(L"Edge", state.subassemblyId(), edge) != 0)
            width = edge;
        const AcArray<CString> codes;
        VdRsCorridorPoint* previous = state.addPoint(base.x, base.y, 0, codes);
        for (int i = 1; i < count; ++i)
        {
            const double run = width * i / (count - 1);
            VdRsCorridorPoint* point = state.addPoint(base.x + side * run, base.y + run * grade, i, codes);
            state.addLink(previous, point, i - 1, codes);
            previous = point;
        }
        return true;
    }

private:
    static double value(VdCrCalculatedState& state, const wchar_t* key, double fallback)
    {
        VdRsParamValue* found = nullptr;
        return state.inputParameters().Lookup(key, found) && found != nullptr ? found->valueDouble()
                                                                              : fallback;
    }
};

void setDouble(VdDbSubassembly& subassembly, const wchar_t* key, double value)
{
    VdRsParamValue made;
    made.setKey(key);
    made.setValueDouble(value);
    subassembly.setInputParamValue(made);
}

// The drawing with the assembly; the module and the kind registered while it lives.
class Road
{
public:
    explicit Road(int pointsPerLane)
    {
        acrxLoadModule(L"VdCorObjects10.dbx", false);
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        vdcrRegisterSubassemblyBaseClass(new BenchLaneKind);
        auto* assembly = new VdDbAssembly;
        assembly->setNameWithoutCheck(L"Сборка");
        m_db.addAcDbObject(assemblyId, assembly);
        assembly->close();
        for (const double side : {1.0, -1.0})
        {
            AcDbObjectId base;
            for (int i = 0; i < kPerSide; ++i)
            {
                auto* lane = new VdDbSubassembly;
                lane->setSubassemblyBaseClassName(L"BenchLane");
                lane->setIdAssembly(assemblyId);
                VdDbSubassembly::BasePointLink link;
                link.baseSubassemblyId = base;
                link.pointNumber = pointsPerLane - 1;
                lane->setBasePointLink(link);
                setDouble(*lane, L"s", side);
                setDouble(*lane, L"n", pointsPerLane);
                setDouble(*lane, L"w", 3.0 + i * 0.25);
                AcDbObjectId id;
                m_db.addAcDbObject(id, lane);
                lane->close();
                AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForWrite);
                open->addSubassemblyId(id);
                base = id;
            }
        }
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForRead);
        VdRsAppliedAssembly probe;
        probe.setDbAssembly(open.object());
        probe.GetAllTargets(m_targets);
    }
    ~Road()
    {
        for (VdRsTarget* target : m_targets)
            delete target;
        vdcrUnregisterSubassemblyBaseClasses();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // The targets at the station: every lane's edge a little wider along the road.
    const AcArray<VdRsTarget*>& targetsAt(int station)
    {
        const double widening = 0.5 * (station % 100) / 100.0;
        for (int i = 0; i < m_targets.length(); ++i)
            m_targets[i]->setCalculatedOffsetElevation(3.0 + 0.25 * (i % kPerSide) + widening);
        return m_targets;
    }

    // One computation as a design section runs it.
    void compute(VdRsAppliedAssembly& section, int station)
    {
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForRead);
        section.setDbAssembly(open.object());
        section.setStation(station);
        section.openSubassemblies();
        if (section.isCreated() != 0)
            section.update(targetsAt(station));
        else
            section.create(targetsAt(station));
        section.closeSubassemblies();
        section.setDbAssembly(nullptr);
    }

    int targetsCount() const { return m_targets.length(); }

    AcDbObjectId assemblyId;

private:
    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    AcArray<VdRsTarget*> m_targets;
};

void BM_SectionEngineCreate(benchmark::State& state)
{
    Road road(2);
    int points = 0;
    for (auto _ : state)
        for (int station = 0; station < kStations; ++station)
        {
            VdRsAppliedAssembly section;
            road.compute(section, station);
            AcArray<VdRsCorridorPoint*> made;
            section.getPoints(made);
            points = made.length();
            benchmark::DoNotOptimize(points);
        }
    state.counters["stations"] = kStations;
    state.counters["targets"] = road.targetsCount();
    state.counters["points"] = points;
}
BENCHMARK(BM_SectionEngineCreate)->Unit(benchmark::kMillisecond);

void BM_SectionEngineUpdate(benchmark::State& state)
{
    Road road(2);
    VdRsAppliedAssembly section;
    for (auto _ : state)
        for (int station = 0; station < kStations; ++station)
            road.compute(section, station);
    state.counters["stations"] = kStations;
    state.counters["applied"] = section.appliedSubassembliesCount();
}
BENCHMARK(BM_SectionEngineUpdate)->Unit(benchmark::kMillisecond);

// Twelve lanes of 17 points, the joints shared: 12 * 17 = 204 points, 193 distinct once
// merged.
void BM_SectionEngineFreeze(benchmark::State& state)
{
    Road road(17);
    int frozen = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        VdRsAppliedAssembly section;
        road.compute(section, 0);
        state.ResumeTiming();
        section.setModeCalculated(0);
        AcArray<VdRsCorridorPoint*> points;
        section.getPoints(points);
        frozen = points.length();
        benchmark::DoNotOptimize(frozen);
    }
    state.counters["frozen points"] = frozen;
}
BENCHMARK(BM_SectionEngineFreeze)->Unit(benchmark::kMicrosecond);
} // namespace
