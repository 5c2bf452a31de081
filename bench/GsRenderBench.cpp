// The graphics system's software renderer on a preview of thousands of drawables: redrawing
// from the cached display lists (whole and zoomed in, where most are culled) and drawing
// afresh after the model is invalidated.

#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include "db/AcDbObjectId.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiDrawableTraits.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// One "entity": a 16-vertex polyline, a circle and every tenth a short text.
class BenchEntity : public AcGiDrawable
{
public:
    BenchEntity(int index, double x, double y) : m_index(index), m_x(x), m_y(y) {}
    Adesk::Boolean isPersistent() const override { return false; }
    // A null id goes with isPersistent() returning false: the entity belongs to no database, so
    // the graphics system can reach it only through its pointer.
    AcDbObjectId id() const override { return AcDbObjectId(); }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override
    {
        // Colour indices run from 1 to 7 and repeat: entity 6 gets 7, entity 7 gets 1 again.
        traits->setColor(static_cast<Adesk::UInt16>(1 + m_index % 7));
        return 0;
    }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override
    {
        AcGePoint3d points[16];
        // The wave is 7.5 units long and swings 2 units either way, so it fits the 10-unit grid
        // cell; the index shifts its phase so that neighbours differ.
        for (int i = 0; i < 16; ++i)
            points[i].set(m_x + i * 0.5, m_y + std::sin(i * 0.7 + m_index) * 2.0, 0.0);
        draw->geometry().polyline(16, points);
        draw->geometry().circle(AcGePoint3d(m_x + 4, m_y + 4, 0), 1.5, AcGeVector3d::kZAxis);
        if (m_index % 10 == 0)
        {
            AcGiTextStyle style;
            style.setTextSize(1.2);
            draw->geometry().text(AcGePoint3d(m_x, m_y - 2, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                  L"PK 12+34", -1, false, style);
        }
        // Returning true says the world drawing is complete, so no per-viewport drawing is asked
        // for and subViewportDraw can stay empty.
        return Adesk::kTrue;
    }
    void subViewportDraw(AcGiViewportDraw*) override {}

private:
    int m_index;
    double m_x, m_y;
};

// The manager must stay the first member, as the initialisers below it call it in declaration
// order. The entities are freed only after the destructor body has deleted the view and model that
// were given raw pointers to them.
struct Preview
{
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    std::vector<std::unique_ptr<BenchEntity>> entities;

    explicit Preview(int count)
    {
        device->onSize(1000, 750);
        device->add(view);
        // The smallest square grid that holds them all: 1000 entities give a side of 32, 5000 give
        // 71.
        const int side = int(std::ceil(std::sqrt(double(count))));
        for (int i = 0; i < count; ++i)
        {
            entities.push_back(std::make_unique<BenchEntity>(i, (i % side) * 10.0, (i / side) * 10.0));
            // The vector may reallocate as it grows, but only the unique_ptrs move, so the raw
            // pointers handed out here stay valid.
            view->add(entities.back().get(), model);
        }
        view->setView(AcGePoint3d(0, 0, 1), AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, 1, 1);
        // The lower corner is at -2 because the first row's waves and texts reach below y = 0.
        view->zoomExtents(AcGePoint3d(0, -2, 0), AcGePoint3d(side * 10.0, side * 10.0, 0));
        // Draws once here, so the cached display lists exist before a benchmark starts timing.
        device->update();
    }
    ~Preview()
    {
        manager->getGSClassFactory()->deleteView(view);
        manager->destroyAutoCADModel(model);
        manager->destroyAutoCADDevice(device);
    }
};

void BM_RedrawCached(benchmark::State& state)
{
    Preview preview(int(state.range(0)));
    for (auto _ : state)
    {
        // Only the view is marked for repainting; the model keeps its display lists.
        preview.view->invalidate();
        preview.device->update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedrawCached)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RedrawZoomedIn(benchmark::State& state)
{
    Preview preview(int(state.range(0)));
    preview.view->zoom(20.0);
    // Brings the new view up to date outside the timing.
    preview.device->update();
    for (auto _ : state)
    {
        preview.view->invalidate();
        preview.device->update();
    }
    // Culled entities count as processed too, so this rate is per entity in the model, not per
    // entity seen.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedrawZoomedIn)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_DrawAfresh(benchmark::State& state)
{
    Preview preview(int(state.range(0)));
    for (auto _ : state)
    {
        preview.model->invalidate(AcGsModel::kInvalidateAll);
        preview.device->update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawAfresh)->Arg(5000)->Unit(benchmark::kMillisecond);
} // namespace
