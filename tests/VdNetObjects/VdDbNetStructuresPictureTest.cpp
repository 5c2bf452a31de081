// The picture of the structures of utility lines: the plan symbol of every structure kind the
// line builds, each at the middle vertex of a short bent line of its own with its inscription
// (where the kind has one), drawn through the
// structure's own plan drawing into the host's draw context and rendered through the host's
// graphics system into a PNG (test-pictures/test_VdNetObjects/network-structures.png); the
// display list shows the captions at their places, inside the picture's window.

#include "TestPicture.h"
#include "VdDbChamber.h"
#include "VdDbDock.h"
#include "VdDbFireHydrant.h"
#include "VdDbFixedStay.h"
#include "VdDbLight.h"
#include "VdDbNet.h"
#include "VdDbShaft.h"
#include "VdDbSlideStay.h"
#include "VdDbStormCollector.h"
#include "VdDbVertex.h"
#include "vdobFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiDrawableTraits.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"
#include "rx/AcRxDynamicLinker.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vdDbNetStructuresPictureTest
{
namespace
{
// The lines of the picture, each drawn as its route and its middle vertex's plan symbol.
class StructureSheet : public AcGiDrawable
{
public:
    struct Entry
    {
        std::unique_ptr<VdDbNet> net;
        std::wstring caption;
    };
    std::vector<Entry> entries;

    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId(); }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override
    {
        if (traits != nullptr)
            traits->setColor(7);
        return 0;
    }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override
    {
        for (const Entry& entry : entries)
        {
            // The route in grey, then the structure in its own colours.
            AcDbPolyline route;
            for (int i = 0; i < entry.net->numVerts(); ++i)
            {
                AcGePoint2d p;
                entry.net->getPointAt(i, p);
                route.addVertexAt(static_cast<unsigned int>(i), p, entry.net->bulgeAt(i));
            }
            route.setColorIndex(8);
            draw->geometry().draw(&route);
            entry.net->vertex(1)->draw2d(draw);
            AcGePoint3d at;
            entry.net->getPointAt(1, at);
            draw->subEntityTraits().setColor(7);
            draw->geometry().text(AcGePoint3d(at.x - 11.0, at.y - 11.0, 0.0), AcGeVector3d::kZAxis,
                                  AcGeVector3d::kXAxis, 1.6, 1.0, 0.0, entry.caption.c_str());
        }
        return Adesk::kTrue;
    }
    void subViewportDraw(AcGiViewportDraw*) override {}
};

TEST(VdDbNetStructuresPicture, EveryStructureKindAtAVertexOfItsLine)
{
    ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
    AcDbDatabase db;
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);

    struct Kind
    {
        VdDbVertex::TypeVertex kind;
        const wchar_t* caption;
    };
    const Kind kinds[] = {
        {VdDbVertex::kConnector, L"1 connector"},
        {VdDbVertex::kShaft, L"2 well"},
        {VdDbVertex::kChamber, L"3 chamber"},
        {VdDbVertex::kFireHydrant, L"4 fire hydrant"},
        {VdDbVertex::kCornerVertex, L"5 turning vertex"},
        {VdDbVertex::kLight, L"6 light pole (type 5)"},
        {VdDbVertex::kConnectorToBuliding, L"8 to a building"},
        {VdDbVertex::kConnectorToConstruction, L"10 to a construction"},
        {VdDbVertex::kGasTransition, L"11 gas transition"},
        {VdDbVertex::kGasRegulator, L"12 gas regulator"},
        {VdDbVertex::kGasBibb, L"13 gas bibb"},
        {VdDbVertex::kStormCollector, L"14 storm collector"},
        {VdDbVertex::kHydroLock, L"15 hydro lock"},
        {VdDbVertex::kWaterInlet, L"16 water inlet"},
        {VdDbVertex::kDock, L"17 dock"},
        {VdDbVertex::kCompensator, L"18 compensator"},
        {VdDbVertex::kCompensatorVertex, L"19 compensator vertex"},
        {VdDbVertex::kFixedStay, L"20 fixed stay"},
        {VdDbVertex::kSlideStay, L"21 sliding stay"},
        {VdDbVertex::kSlideStay, L"21 sliding stay, circle"},
    };
    // Five columns 40 apart, four rows 35 apart; each line bends at its middle vertex.
    StructureSheet sheet;
    int k = 0;
    for (const Kind& kind : kinds)
    {
        const double x = 40.0 * (k % 5);
        const double y = -35.0 * (k / 5);
        auto net = std::make_unique<VdDbNet>();
        net->setColorIndex(static_cast<Adesk::UInt16>(1 + k % 6));
        net->addVertexAt(0, AcGePoint2d(x - 14.0, y - 4.0), VdDbVertex::kVertex, 750000 + 3 * k);
        VdDbVertex* middle = net->addVertexAt(1, AcGePoint2d(x, y), kind.kind, 750001 + 3 * k);
        net->addVertexAt(2, AcGePoint2d(x + 14.0, y + 4.0), VdDbVertex::kVertex, 750002 + 3 * k);
        ASSERT_NE(middle, nullptr) << kind.caption;
        // The vertex's inscription shows the kinds that draw no symbol of their own.
        net->setNumberShaftVisible(1);
        middle->setVertexNumberString(CString(L"N") + CString(std::to_wstring(k + 1).c_str()));
        if (auto* chamber = dynamic_cast<VdDbChamber*>(middle))
        {
            chamber->setDrawChamberSize(6.0, 4.0);
            chamber->setVectorAxis(AcGeVector2d(1.0, 0.3));
        }
        else if (auto* hydrant = dynamic_cast<VdDbFireHydrant*>(middle))
        {
            hydrant->setDrawShaftDiameter(4.0);
            hydrant->setVectorAxis(AcGeVector2d(0.0, 1.0));
            hydrant->setActionRadius(6.0);
        }
        else if (auto* well = dynamic_cast<VdDbShaft*>(middle))
            well->setDrawShaftDiameter(3.0);
        else if (auto* pole = dynamic_cast<VdDbLight*>(middle))
            pole->setTypeLight(5);
        else if (auto* stay = dynamic_cast<VdDbSlideStay*>(middle); stay != nullptr && k == 19)
            stay->setTypeDrawing(3);
        sheet.entries.push_back({std::move(net), kind.caption});
        ++k;
    }

    // 1000 x 800 pixels over 200 x 160 units, y up.
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1000, 800);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    const AcGePoint3d target(80.0, -55.0, 0.0);
    view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 200.0, 160.0);
    ASSERT_TRUE(view->add(&sheet, model));
    device->update();
    const QImage picture = device->image();
    const QString path = vdtest::savePicture(picture, QStringLiteral("network-structures"));
    EXPECT_FALSE(path.isEmpty());

    // What the sheet draws: every caption at its place, 11 left of and below its vertex, and
    // every text inside the picture's window (80 +- 100, -55 +- 80).
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setDatabase(&db);
    context.draw(&sheet);
    std::vector<std::wstring> captions;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kText && !p.points.empty())
        {
            const AcGePoint3d at = p.points.front();
            EXPECT_GT(at.x, -20.0);
            EXPECT_LT(at.x, 180.0);
            EXPECT_GT(at.y, -135.0);
            EXPECT_LT(at.y, 25.0);
            for (size_t c = 0; c < std::size(kinds); ++c)
                if (p.text == kinds[c].caption)
                {
                    captions.push_back(p.text);
                    // The text's first point is its baseline's start or its box's corner, a third
                    // of its height (1.6) under it.
                    EXPECT_NEAR(at.x, 40.0 * static_cast<double>(c % 5) - 11.0, 1e-9) << c;
                    EXPECT_NEAR(at.y, -35.0 * static_cast<double>(c / 5) - 11.0, 1.6 / 3.0 + 1e-9) << c;
                }
        }
    }
    EXPECT_EQ(captions.size(), std::size(kinds));

    view->eraseAll();
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    acdbHostApplicationServices()->setWorkingDatabase(previous);
}
} // namespace
} // namespace vdDbNetStructuresPictureTest
