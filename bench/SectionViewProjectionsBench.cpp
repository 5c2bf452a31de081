// Reading a section view's projection set whose projections were all stored under one name, as
// a drawing written by an older program may hold them: each read projection is renamed to the
// first free "name (n)". With one folded name index for the whole read this costs n log n; a
// search of the list for every candidate would cost n cubed.
//   ReadEqualNames/N: a stream of N projections named "Труба", read into an empty set.
//   SectionViewProjectionsBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "VdRsSectionViewProjection.h"
#include "VdRsSectionViewProjectionSet.h"

#include "db/DwgMemoryFiler.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
std::vector<std::uint8_t> equalNames(int count)
{
    vdhost::DwgMemoryFiler filer;
    filer.writeUInt32(1);
    filer.writeInt32(count);
    for (int i = 0; i < count; ++i)
    {
        VdRsSectionViewProjection projection(i * 0.01, 100.0);
        projection.setName(L"Труба");
        if (projection.dwgOutFields(&filer) != Acad::eOk)
            std::abort();
    }
    return filer.bytes();
}

void ReadEqualNames(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> bytes = equalNames(count);
    for (auto _ : state)
    {
        VdRsSectionViewProjectionSet set;
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(bytes);
        if (set.dwgInFields(&filer) != Acad::eOk || set.count() != count)
            std::abort();
        benchmark::DoNotOptimize(set.at(count - 1));
    }
    state.SetComplexityN(count);
}
BENCHMARK(ReadEqualNames)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace
