// Regeneration of topographic lines: parametric 3-D polylines of 200 vertices (every fourth
// segment an arc, about 1,000 units long) drawn in plan by a rule of two lines: a dashed axis
// (dashes 3, gaps 1) with a circle sign every 6 units, and a solid edge at offset 1.5. Each
// iteration draws every polyline into a display list, as a regeneration does; the count of
// polylines is the benchmark's argument. The module is loaded through the host's linker.
//   TopoLineBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "CTpDataRule.h"
#include "CTpDataTrait.h"
#include "VdDb3dPolylineParam.h"
#include "VdDbRule.h"
#include "VdDbTrait.h"
#include "VdTcObDataCache.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Returns the id of the child dictionary under the key, making it on first use. The parent is
// opened for write even for a plain lookup, because a missing child has to be added through the
// same opening.
AcDbObjectId childDictionary(const AcDbObjectId& parentId, const wchar_t* key)
{
    AcDbObjectPointer<AcDbDictionary> parent(parentId, AcDb::kForWrite);
    AcDbObjectId id;
    if (parent->getAt(key, id) != Acad::eOk)
    {
        auto* child = new AcDbDictionary;
        parent->setAt(key, child, id);
        // The parent dictionary owns the child from here on, so it is closed and not deleted.
        child->close();
    }
    return id;
}

// Files the object under Topo/folder/key of the named objects dictionary and closes it, so callers
// must reopen it through the returned id. The inner call has closed its dictionaries again before
// the outer one opens the next level.
AcDbObjectId addTopo(AcDbDatabase& db, const wchar_t* folder, const wchar_t* key, AcDbObject* object)
{
    const AcDbObjectId folderId = childDictionary(childDictionary(db.namedObjectsDictionaryId(), L"Topo"), folder);
    AcDbObjectPointer<AcDbDictionary> dictionary(folderId, AcDb::kForWrite);
    AcDbObjectId id;
    dictionary->setAt(key, object, id);
    object->close();
    return id;
}

// The document belongs to the document manager, while the polylines are never added to the
// database, so the sheet owns and frees them.
struct Sheet
{
    AcApDocument* doc = nullptr;
    AcDbObjectId rule;
    std::vector<std::unique_ptr<VdDb3dPolylineParam>> lines;
};

// The drawing with the rule, its sign and `count` polylines side by side.
Sheet makeSheet(int count)
{
    Sheet sheet;
    acrxLoadModule(L"VdTpcObjects10.dbx", false);
    // Google Benchmark may call the benchmark function several times per argument, so each sheet
    // starts without documents left from an earlier call.
    acDocManager->closeAll();
    sheet.doc = acDocManager->createDocument();
    vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr);
    AcDbDatabase* db = sheet.doc->database();
    VdTcObDataCache* cache = vdtcGetObjectApp()->dataCache();

    CTpDataTrait circle;
    circle.SetName(L"Ring");
    AcGeDoubleArray values;
    values.append(0.0);
    values.append(0.0);
    values.append(0.5);
    circle.AddCommand(3, values);
    circle.AddCommand(14, values);
    // The sign is stored before the rule is built because the rule's ring element refers to it by
    // this id.
    const AcDbObjectId signId = addTopo(*db, L"Sign", L"Ring", new VdDbTrait(&circle));
    {
        AcDbObjectPointer<VdDbTrait> opened(signId, AcDb::kForRead);
        cache->AddData(opened.object());
    }

    auto* view = new CTpDataRuleView;
    view->SetView(1);
    view->SetPlinegen(1);
    view->SetVertexBorder(0.1);
    view->SetLineCount(2);
    CTpDataRuleLine* axis = view->GetLine(0);
    axis->SetWidth(0.2);
    // A positive length is a dash and a negative one a gap, so the pattern repeats every 3 + 1 = 4
    // units.
    for (double length : {3.0, -1.0})
    {
        auto* element = new CTpDataRuleSign(length, 1);
        axis->AddSubObject(element);
    }
    auto* ring = new CTpDataRuleSign(L"Ring", 1.0, 0.0, 0.0, 0.0, 0);
    ring->SetID(signId);
    axis->AddSubObject(ring);
    CTpDataRuleLine* edge = view->GetLine(1);
    edge->SetOffset(1.5);
    CTpDataRule rule;
    rule.SetName(L"Fence");
    rule.SetView(1, view);
    auto* object = new VdDbRule(&rule);
    {
        AcDbObjectPointer<AcDbLinetypeTable> table(db->linetypeTableId(), AcDb::kForWrite);
        auto* record = new AcDbLinetypeTableRecord;
        record->setName(L"Fence");
        // The new record's id is written straight into the rule, which is still open here; addTopo
        // closes it below.
        table->add(object->m_linetypeId, record);
        record->close();
    }
    sheet.rule = addTopo(*db, L"Rule", L"Fence", object);
    {
        AcDbObjectPointer<VdDbRule> opened(sheet.rule, AcDb::kForRead);
        cache->AddData(opened.object());
    }

    for (int k = 0; k < count; ++k)
    {
        auto line = std::make_unique<VdDb3dPolylineParam>(sheet.rule);
        line->setGraphView(1);
        // Vertices are 5 apart in x, so a line runs from 0 to 995. All lines share one wave,
        // shifted by 20 in y per line, so they never cross. Vertices 3, 7, 11 and so on get the
        // value 0.2 that makes an arc.
        for (int i = 0; i < 200; ++i)
            line->addVertexAt(i, AcGePoint3d(i * 5.0, k * 20.0 + 4.0 * std::sin(0.3 * i), 0.0), i % 4 == 3 ? 0.2 : 0.0);
        sheet.lines.push_back(std::move(line));
    }
    return sheet;
}

void BM_RegenerateTopographicLines(benchmark::State& state)
{
    Sheet sheet = makeSheet(static_cast<int>(state.range(0)));
    size_t primitives = 0;
    for (auto _ : state)
    {
        // A fresh list per iteration keeps the count to one regeneration; building and freeing it
        // is part of the measured time.
        vdhost::GiDisplayList list;
        {
            vdhost::GiDisplayContext context(list);
            context.setDatabase(sheet.doc->database());
            for (auto& line : sheet.lines)
                context.draw(line.get());
        }
        primitives = list.size();
        benchmark::DoNotOptimize(primitives);
    }
    state.counters["primitives"] = static_cast<double>(primitives);
    // Items are polylines: 5 iterations with argument 100 count as 500.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The polylines were built with a rule id of this document's database, so they are destroyed
    // before it closes.
    sheet.lines.clear();
    acDocManager->closeAll();
}
BENCHMARK(BM_RegenerateTopographicLines)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace
