// Sample lines following their alignment, as the sections module's reactor keeps them: 1,000
// lines 10 m apart across a straight 10 km alignment in a drawing the reactor watches.
//   AlignmentChange: the alignment moves (alternately up and down 1 m); the reactor rebuilds
//     every line on it, and each rebuilt line refreshes its views and is re-sorted among the
//     others.
//   OneStationChange: one line moves from the start to the end of the alignment and back; the
//     reactor re-sorts it among the others (each station read once, the exchange sort).
//   SampleLinesBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kLineCount = 1000;
constexpr double kSpacing = 10.0;
constexpr double kLength = kLineCount * kSpacing;

struct Road
{
    AcDbDatabase* db = nullptr;
    AcDbObjectId alignment;
    AcDbObjectId container;
    AcDbObjectId firstLine;
};

AcDbObjectId append(AcDbDatabase* db, AcDbEntity* entity)
{
    AcDbBlockTable* table = nullptr;
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk ||
        table->getAt(L"*Model_Space", space, AcDb::kForWrite) != Acad::eOk)
        std::abort();
    table->close();
    if (space->appendAcDbEntity(id, entity) != Acad::eOk)
        std::abort();
    space->close();
    entity->close();
    return id;
}

const Road& road()
{
    static const Road built = []
    {
        Road r;
        if (!acrxLoadModule(L"VdSecObjects10.dbx", false))
            std::abort();
        AcApDocument* doc = acDocManager->createDocument();
        r.db = doc->database();
        acdbHostApplicationServices()->setWorkingDatabase(r.db);
        if (!vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr))
            std::abort();
        auto* alignment = new VdDbAlignment;
        alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, kLength, 0.0));
        r.alignment = append(r.db, alignment);
        {
            AcDbObjectPointer<VdDbAlignment> open(r.alignment, AcDb::kForRead);
            r.container = open->sectionsId();
        }
        if (r.container.isNull())
            std::abort();
        for (int i = 0; i < kLineCount; ++i)
        {
            auto* line = new VdDbSampleLine;
            line->setStation(kSpacing / 2.0 + i * kSpacing);
            line->setGeometryWidth(M_PI / 2.0, 20.0, 20.0);
            line->setSectionsId(r.container);
            const AcDbObjectId id = append(r.db, line);
            AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
            open->updateReferences(nullptr, nullptr);
            if (i == 0)
                r.firstLine = id;
        }
        return r;
    }();
    return built;
}

void AlignmentChange(benchmark::State& state)
{
    const Road& r = road();
    double dy = 1.0;
    for (auto _ : state)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(r.alignment, AcDb::kForWrite);
        AcGeMatrix3d shift;
        shift.setToTranslation(AcGeVector3d(0.0, dy, 0.0));
        alignment->transformBy(shift);
        alignment.close(); // the reactor rebuilds the lines here
        dy = -dy;
    }
    // The lines followed the alignment: the first one crosses it where it now lies.
    AcDbObjectPointer<VdDbAlignment> alignment(r.alignment, AcDb::kForRead);
    AcDbObjectPointer<VdDbSampleLine> first(r.firstLine, AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk || first.openStatus() != Acad::eOk ||
        std::fabs(first->middlePoint().y - alignment->plan().startPoint().y) > 1e-9)
        state.SkipWithError("the lines were not rebuilt");
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLineCount,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(AlignmentChange)->Unit(benchmark::kMillisecond);

void OneStationChange(benchmark::State& state)
{
    const Road& r = road();
    // Both other ways round: the line ends where it started, at the start of the list.
    bool atEnd = false;
    for (auto _ : state)
    {
        AcDbObjectPointer<VdDbSampleLine> line(r.firstLine, AcDb::kForWrite);
        line->setStation(atEnd ? kSpacing / 2.0 : kLength - 1.0);
        line.close(); // the reactor re-sorts it here
        atEnd = !atEnd;
    }
    // The moved line stands first or last in its container, by where it is now.
    AcDbObjectPointer<VdDbSampleLine> line(r.firstLine, AcDb::kForRead);
    AcDbObjectPointer<VdDbSections> container(r.container, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk || container.openStatus() != Acad::eOk)
        state.SkipWithError("the line or its container did not open");
    else if (container->lineAt(line->station() > kLength / 2.0 ? kLineCount - 1 : 0) != r.firstLine)
        state.SkipWithError("the line was not re-sorted");
}
BENCHMARK(OneStationChange)->Unit(benchmark::kMillisecond);
} // namespace
