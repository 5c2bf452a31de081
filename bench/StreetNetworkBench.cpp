// A 20 x 20 grid of plan streets joined at every crossing: 20 streets running east and, in each
// of 20 columns, 19 short streets from one east street to the next (T junctions from both
// sides at every crossing), all registered in one document. Drawing a host street visits every
// adjoining street for every piece of every offset line, so the junction drawing grows with the
// square of the pieces.
//   BM_DrawNetwork: every street drawn into a display list.
//   BM_EditAndRedraw: one short street moved by the identity (it re-joins both ends, queueing
//   the two streets it runs into), then those two drawn.
//   StreetNetworkBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "VdDbStreet.h"
#include "vdcvStreetRegistry.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/CStringArray.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kGrid = 20;
constexpr double kStep = 50.0;

struct Network
{
    AcApDocument* doc = nullptr;
    std::vector<AcDbObjectId> east;   // kGrid streets
    std::vector<AcDbObjectId> across; // kGrid columns of kGrid - 1 streets
};

// A vertex with offsets 3 and 1.5 wide on each side.
VdRsStreetVertex* vertexAt(const AcGePoint2d& p)
{
    auto* vertex = new VdRsStreetVertex;
    vertex->setVertex(AcGePoint3d(p.x, p.y, 0.0));
    for (double width : {0.0, 3.0, 1.5})
    {
        vertex->appendWidth(width, width);
        vertex->appendThickness(0);
        vertex->appendLineType(AcDbObjectId::kNull);
        vertex->appendScale(1.0);
    }
    return vertex;
}

AcDbObjectId addStreet(AcDbDatabase* db, const AcGePoint2d& a, const AcGePoint2d& b)
{
    auto* street = new VdDbStreet;
    street->appendVertex(vertexAt(a));
    street->appendVertex(vertexAt(b));
    for (Adesk::UInt16 aci : {1, 5, 3})
    {
        AcCmColor color;
        color.setColorIndex(aci);
        street->addBorderColor(color);
    }
    CStringArray names;
    names.Add(L"Ось");
    names.Add(L"Проезд");
    names.Add(L"Тротуар");
    street->setOffsetNames(names);
    street->setNameOffsetCoupling(names);
    street->setLeftStartRadius(4.0);
    street->setRightStartRadius(4.0);
    street->setLeftEndRadius(4.0);
    street->setRightEndRadius(4.0);
    street->setShowVertex(0);
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    space->appendAcDbEntity(id, street);
    space->close();
    street->close();
    addAllStreetId(id);
    return id;
}

void rejoin(const AcDbObjectId& id)
{
    AcDbObjectPointer<VdDbStreet> street(id, AcDb::kForWrite);
    street->transformBy(AcGeMatrix3d::kIdentity);
}

Network& network()
{
    static Network* built = nullptr;
    if (built != nullptr)
        return *built;
    built = new Network;
    acrxLoadModule(L"VdCivObjects10.dbx", false);
    built->doc = acDocManager->createDocument();
    acDocManager->setCurDocument(built->doc);
    AcDbDatabase* db = built->doc->database();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    for (int k = 0; k < kGrid; ++k)
        built->east.push_back(addStreet(db, AcGePoint2d(-kStep / 2, k * kStep),
                                        AcGePoint2d((kGrid - 0.5) * kStep, k * kStep)));
    for (int j = 0; j < kGrid; ++j)
        for (int k = 0; k + 1 < kGrid; ++k)
            built->across.push_back(
                addStreet(db, AcGePoint2d(j * kStep, k * kStep), AcGePoint2d(j * kStep, (k + 1) * kStep)));
    for (const AcDbObjectId& id : built->east)
        rejoin(id);
    for (const AcDbObjectId& id : built->across)
        rejoin(id);
    eraseStreetIdsToUpdateAll();
    NeedStreetsToUpdate(0);
    return *built;
}

size_t draw(AcDbDatabase* db, const AcDbObjectId& id)
{
    vdhost::GiDisplayList list;
    AcDbObjectPointer<VdDbStreet> street(id, AcDb::kForRead);
    vdhost::GiDisplayContext context(list);
    context.setDatabase(db);
    street->worldDraw(&context.worldDraw());
    return list.size();
}

void BM_DrawNetwork(benchmark::State& state)
{
    Network& net = network();
    AcDbDatabase* db = net.doc->database();
    size_t primitives = 0;
    for (auto _ : state)
    {
        primitives = 0;
        for (const AcDbObjectId& id : net.east)
            primitives += draw(db, id);
        for (const AcDbObjectId& id : net.across)
            primitives += draw(db, id);
        benchmark::DoNotOptimize(primitives);
    }
    state.counters["streets"] = double(net.east.size() + net.across.size());
    state.counters["primitives"] = double(primitives);
}
BENCHMARK(BM_DrawNetwork)->Unit(benchmark::kMillisecond);

void BM_EditAndRedraw(benchmark::State& state)
{
    Network& net = network();
    AcDbDatabase* db = net.doc->database();
    const AcDbObjectId edited = net.across[kGrid / 2 * (kGrid - 1) + kGrid / 2];
    for (auto _ : state)
    {
        rejoin(edited);
        size_t primitives = 0;
        for (int i = 0; i < getStreetIdsToUpdateNum(); ++i)
            primitives += draw(db, getStreetIdsToUpdateAt(i));
        eraseStreetIdsToUpdateAll();
        NeedStreetsToUpdate(0);
        benchmark::DoNotOptimize(primitives);
    }
}
BENCHMARK(BM_EditAndRedraw)->Unit(benchmark::kMillisecond);
} // namespace
