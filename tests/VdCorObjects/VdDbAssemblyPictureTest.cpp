// The picture of an assembly (test-pictures/test_VdCorObjects/assembly.png): an assembly at
// (100, 50) with a left offset, three lanes chained to the right of its base point and one lane
// hung on the offset, drawn in plan as the host draws entities: the assembly through its style
// (base point, title and offset marker), each lane through the assembly's code style set
// (its points as crosses, its link as a line), rendered through the host's graphics system.

#include "SubassemblyDrawingTest.h"
#include "TestPicture.h"

#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdRsCorridorCodeStyle.h"
#include "VdRsDisplayStyle.h"

#include "db/AcCmColor.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <vector>

namespace vdDbAssemblyPictureTest
{
namespace
{
class AssemblyPictureTest : public SubassemblyDrawingTest
{
protected:
    AcDbObjectId add(AcDbObject* object) const
    {
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    static void paint(VdRsDisplayStyle* component, Adesk::UInt16 colorIndex)
    {
        AcCmColor color;
        color.setColorIndex(colorIndex);
        component->setColor(color);
    }

    // The code style set: "Crown" and "ETW" points as crosses (yellow, green), "Top" links cyan.
    AcDbObjectId codeStyleSet() const
    {
        auto* set = new VdDbCorridorCodeStyleSet;
        for (const auto& [code, color] : {std::pair{L"Crown", Adesk::UInt16(2)}, std::pair{L"ETW", Adesk::UInt16(3)}})
        {
            auto* style = new VdDbCorridorPointStyle;
            style->setMarkerType(VdCr::kMarkerCross);
            style->setMarkerSizeType(VdCr::kMarkerSizeAbsolute);
            style->setMarkerSize(0.4);
            paint(style->displayStyle2dAt(0), color);
            set->pointsAppend(code)->setObjectStyleId(add(style));
        }
        auto* link = new VdDbCorridorLinkStyle;
        paint(link->displayStyle2dAt(0), 4);
        set->linksAppend(L"Top")->setObjectStyleId(add(link));
        return add(set);
    }
};
} // namespace

TEST_F(AssemblyPictureTest, AssemblyOfLanes)
{
    vdcrRegisterSubassemblyBaseClass(new TestLaneKind(L"Lane1", 3.5, -0.02));
    vdcrRegisterSubassemblyBaseClass(new TestLaneKind(L"Lane2", 2.5, -0.04));
    vdcrRegisterSubassemblyBaseClass(new TestLaneKind(L"Lane3", 1.0, 0.5));
    vdcrRegisterSubassemblyBaseClass(new TestLaneKind(L"LaneLeft", -3.0, 0.02));
    auto* style = new VdDbCorridorAssemblyStyle;
    style->setMarkerSize(0.5);
    const AcDbObjectId assemblyId = addAssembly(AcGePoint2d(100.0, 50.0), L"Дорога");
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        assembly->setStyleId(add(style));
        assembly->setCorridorStyleSet(codeStyleSet());
        assembly->appendAssemblyOffset(AcGePoint2d(-2.0, -1.0));
    }
    const AcDbObjectId first = addSubassembly(L"Lane1", assemblyId, link({}, 0, 0), L"Полоса 1");
    const AcDbObjectId second = addSubassembly(L"Lane2", assemblyId, link(first, 1, 0), L"Полоса 2");
    const AcDbObjectId third = addSubassembly(L"Lane3", assemblyId, link(second, 1, 0), L"Полоса 3");
    const AcDbObjectId left = addSubassembly(L"LaneLeft", assemblyId, link({}, 0, 1), L"Левая");

    // 1000 x 600 pixels over 15 x 9 units around (102, 50), y up.
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1000, 600);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    const AcGePoint3d target(102.0, 50.0, 0.0);
    view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 15.0, 9.0);
    // Open for read while the view draws them.
    std::vector<std::unique_ptr<AcDbObjectPointer<AcDbEntity>>> drawn;
    for (const AcDbObjectId& id : {assemblyId, first, second, third, left})
    {
        drawn.push_back(std::make_unique<AcDbObjectPointer<AcDbEntity>>(id, AcDb::kForRead));
        ASSERT_EQ(drawn.back()->openStatus(), Acad::eOk);
        ASSERT_TRUE(view->add(drawn.back()->object(), model));
    }
    device->update();
    const QImage picture = device->image();
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("assembly")).isEmpty());

    // Ink at the base point, the offset, each lane's edge and the middle of the first lane's
    // link; none halfway between the offset and the base point's title-free lower left.
    const auto inkNear = [&](double x, double y) {
        const int px = static_cast<int>(500 + (x - 102.0) * 1000.0 / 15.0);
        const int py = static_cast<int>(300 - (y - 50.0) * 600.0 / 9.0);
        const QColor background = picture.pixelColor(0, 0);
        int inked = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (picture.pixelColor(px + dx, py + dy) != background)
                    ++inked;
        return inked;
    };
    for (const AcGePoint2d at : {AcGePoint2d(100.0, 50.0), AcGePoint2d(98.0, 49.0), AcGePoint2d(103.5, 49.93),
                                 AcGePoint2d(106.0, 49.83), AcGePoint2d(107.0, 50.33), AcGePoint2d(101.75, 49.965),
                                 AcGePoint2d(95.0, 48.94)})
        EXPECT_GT(inkNear(at.x, at.y), 3) << at.x << " " << at.y;
    EXPECT_EQ(inkNear(104.0, 47.0), 0);

    view->eraseAll();
    drawn.clear();
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
}
} // namespace vdDbAssemblyPictureTest
