#pragma once
// A drawing of its own for the tests that draw topographic lines: a new document whose drawing
// the module has loaded, rules and signs put into its "Topo" dictionaries and its cache, and
// the drawn lines of a display list read back as point chains.

#include "TopoTestSupport.h"

#include "VdDb3dPolylineParam.h"
#include "VdDbRule.h"
#include "VdDbTrait.h"
#include "VdTcObDataCache.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <vector>

namespace vdTopoTest
{
class DrawingTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        doc = acDocManager->createDocument();
        db = doc->database();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        app = vdtcGetObjectApp();
        cache = app->dataCache();
    }
    void TearDown() override
    {
        while (VdTpcObjectsApp::objectEnableLockCount() > 0)
            app->setObjectEnable(0);
        acDocManager->closeAll();
    }

    // A rule object with the views, linked with a new linetype of the name; its id.
    AcDbObjectId addRule(const wchar_t* name, std::vector<CTpDataRuleView*> views, AcDbObjectId* linetype = nullptr)
    {
        CTpDataRule rule;
        rule.SetName(name);
        for (CTpDataRuleView* view : views)
        {
            const int number = view->GetView();
            rule.SetView(number, view);
        }
        auto* object = new VdDbRule(&rule);
        object->m_linetypeId = addLinetype(*db, name);
        if (linetype != nullptr)
            *linetype = object->m_linetypeId;
        const AcDbObjectId id = addTopo(*db, L"Rule", name, object);
        AcDbObjectPointer<VdDbRule> opened(id, AcDb::kForRead);
        cache->AddData(opened.object());
        return id;
    }

    AcDbObjectId addSign(const CTpDataTrait& sign)
    {
        const AcDbObjectId id = addTopo(*db, L"Sign", sign.GetName(), new VdDbTrait(&sign));
        AcDbObjectPointer<VdDbTrait> opened(id, AcDb::kForRead);
        cache->AddData(opened.object());
        return id;
    }

    // A polyline through the points (with bulges) bound to the rule, graph view 1.
    static VdDb3dPolylineParam* polyline(const AcDbObjectId& rule, const std::vector<AcGePoint3d>& points,
                                         const std::vector<double>& bulges = {})
    {
        auto* entity = new VdDb3dPolylineParam(rule);
        for (size_t i = 0; i < points.size(); ++i)
            entity->addVertexAt(static_cast<int>(i), points[i], i < bulges.size() ? bulges[i] : 0.0);
        entity->setGraphView(1);
        return entity;
    }

    vdhost::GiDisplayList draw(VdDb3dPolylineParam& entity)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        context.draw(&entity);
        return list;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
    VdTpcObjectsApp* app = nullptr;
    VdTcObDataCache* cache = nullptr;
};

// The drawn lines of the display list as point chains: the host draws a polyline segment by
// segment, so a segment that starts where the one before ended continues its chain.
inline std::vector<std::vector<AcGePoint3d>> chains(const vdhost::GiDisplayList& list)
{
    std::vector<std::vector<AcGePoint3d>> result;
    for (const vdhost::GiPrimitive& primitive : list)
    {
        if (primitive.kind != vdhost::GiPrimitive::kPolyline || primitive.points.empty())
            continue;
        if (!result.empty() && result.back().back().distanceTo(primitive.points.front()) < 1e-9)
            result.back().insert(result.back().end(), primitive.points.begin() + 1, primitive.points.end());
        else
            result.push_back(primitive.points);
    }
    return result;
}
} // namespace vdTopoTest
