// The picture of the corridor styles (test-pictures/test_VdCorObjects/corridor-styles.png):
// through a code style set, the point markers of every type (none, dot, plus, cross, tick),
// every additional marker (square, circle, both) and both forms (the drawing's own point and
// drawn strokes), each labelled with its code; a link labelled with its code and grade; a
// hatched shape labelled with its area; and an assembly's base point with its title, drawn by
// the assembly style. All is drawn into the host's draw context and rendered through the
// host's graphics system.

#include "CorridorDrawingTest.h"
#include "CorridorStyleTestAccess.h"
#include "TestPicture.h"

#include "VdDbAssembly.h"
#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbLabelStyle.h"
#include "VdDbRedSection.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyColor.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyString.h"
#include "VdStValue.h"
#include "vdedColors.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcCmColor.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiDrawableTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"
#include "rx/acrxRegistry.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <vector>

namespace vdCorridorStylesPictureTest
{
CString token(VdSt::ValueType type, const wchar_t* name)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value->formatString();
}

// What the sheet draws: the set's elements of one applied subassembly, then the assembly.
class CorridorSheet : public AcGiDrawable
{
public:
    const VdDbCorridorCodeStyleSet* set = nullptr;
    VdRsAppliedSubassembly* record = nullptr;
    AcDbEntity* entity = nullptr;
    AcDbObjectId assemblyStyle;
    AcDbObjectId assembly;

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
        const AcGePoint2d origin(0.0, 0.0);
        for (VdRsCorridorPoint* point : record->points())
            set->drawSinglePoint(draw, entity, origin, point, nullptr);
        for (VdRsCorridorShape* shape : record->shapes())
            set->drawSingleShape(draw, entity, origin, shape, nullptr);
        for (VdRsCorridorLink* link : record->links())
            set->drawSingleLink(draw, entity, origin, link, nullptr);
        AcDbObjectPointer<VdDbCorridorAssemblyStyle> style(assemblyStyle, AcDb::kForRead);
        AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForRead);
        if (style.openStatus() == Acad::eOk && open.openStatus() == Acad::eOk)
            style->drawBasePoint(draw, open.object(), open->position());
        return Adesk::kTrue;
    }
    void subViewportDraw(AcGiViewportDraw*) override {}
};

class CorridorStylesPictureTest : public CorridorDrawingTest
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

    // A text of the contents above the anchor, 0.7 high, white.
    AcDbObjectId labelStyle(const CString& contents, unsigned long anchor, double offsetY) const
    {
        auto* style = new VdDbLabelStyle;
        style->layout().useScale().setValue(0);
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"Текст");
        text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        text->anchorPoint().setValue(anchor);
        text->contents().setValue(contents);
        text->height().setValue(0.7);
        text->offsetY().setValue(offsetY);
        text->attachment().setValue(7);
        text->color().setValue(vdedStringToColor(L"7"));
        style->layout().append(text);
        return add(style);
    }
};

TEST_F(CorridorStylesPictureTest, MarkersLinkShapeAssemblyAndLabels)
{
    VdDbCorridorCodeStyleSet set;
    const AcDbObjectId pointLabel = labelStyle(token(VdSt::kValueString, L"Текущий код точки"), 0, 2.6);
    VdRsAppliedSubassembly record;
    const AcArray<CString> none;

    // Row 1: the base marker types drawn in strokes; row 2: the additional markers around a
    // plus, and the drawing's own point.
    struct Marker
    {
        const wchar_t* code;
        VdCr::MarkerType type;
        unsigned char additional;
        VdCr::MarkerFormType form;
        Adesk::UInt16 color;
        AcGePoint2d at;
    };
    const Marker markers[] = {
        {L"Нет", VdCr::kMarkerNone, 0, VdCr::kMarkerFormDrawn, 7, {0, 20}},
        {L"Точка", VdCr::kMarkerDot, 0, VdCr::kMarkerFormDrawn, 1, {10, 20}},
        {L"Плюс", VdCr::kMarkerPlus, 0, VdCr::kMarkerFormDrawn, 2, {20, 20}},
        {L"Крест", VdCr::kMarkerCross, 0, VdCr::kMarkerFormDrawn, 3, {30, 20}},
        {L"Засечка", VdCr::kMarkerTick, 0, VdCr::kMarkerFormDrawn, 4, {40, 20}},
        {L"Квадрат", VdCr::kMarkerPlus, 1, VdCr::kMarkerFormDrawn, 5, {0, 10}},
        {L"Круг", VdCr::kMarkerPlus, 2, VdCr::kMarkerFormDrawn, 6, {10, 10}},
        {L"Оба", VdCr::kMarkerCross, 3, VdCr::kMarkerFormDrawn, 1, {20, 10}},
        {L"Форма точки", VdCr::kMarkerCross, 0, VdCr::kMarkerFormPoint, 2, {30, 10}},
    };
    int number = 0;
    for (const Marker& marker : markers)
    {
        auto* style = new VdDbCorridorPointStyle;
        style->setMarkerType(marker.type);
        style->setAdditionalMarkerType(marker.additional);
        style->setMarkerForm(marker.form);
        style->setMarkerSizeType(VdCr::kMarkerSizeAbsolute);
        style->setMarkerSize(2.0);
        paint(style->displayStyle2dAt(0), marker.color);
        VdRsCorridorCodeStyle* entry = set.pointsAppend(marker.code);
        entry->setObjectStyleId(add(style));
        entry->setLabelStyleId(pointLabel);
        AcArray<CString> codes;
        codes.append(marker.code);
        record.addPoint(marker.at.x, marker.at.y, number++, codes);
    }

    // A link from (0, -4) to (14, -8), labelled at its middle with its code and grade.
    auto* linkStyle = new VdDbCorridorLinkStyle;
    paint(linkStyle->displayStyle2dAt(0), 3);
    VdRsCorridorCodeStyle* top = set.linksAppend(L"Верх");
    top->setObjectStyleId(add(linkStyle));
    top->setLabelStyleId(labelStyle(
        token(VdSt::kValueString, L"Текущий код звена") + L" " + token(VdSt::kValueGrade, L"Уклон"), 4, 0.5));
    record.addPoint(0.0, -4.0, 20, none);
    record.addPoint(14.0, -8.0, 21, none);
    AcArray<CString> linkCodes;
    linkCodes.append(L"Верх");
    record.addLink(20, 21, 0, linkCodes);

    // A shape hatched in ANSI31, labelled with its area at its vertex average.
    auto* shapeStyle = new VdDbCorridorShapeStyle;
    shapeStyle->displayStyle2dAt(1)->setVisible(1);
    paint(shapeStyle->displayStyle2dAt(0), 4);
    paint(shapeStyle->displayStyle2dAt(1), 8);
    shapeStyle->displayHatchStyle2dAt(0)->setHatchName(L"ANSI31");
    shapeStyle->displayHatchStyle2dAt(0)->setScale(0.2);
    VdRsCorridorCodeStyle* base = set.shapesAppend(L"Основание");
    base->setObjectStyleId(add(shapeStyle));
    base->setLabelStyleId(labelStyle(L"S = " + token(VdSt::kValueArea, L"Площадь фигуры"), 0, -0.35));
    record.addPoint(20.0, -12.0, 30, none);
    record.addPoint(34.0, -12.0, 31, none);
    record.addPoint(34.0, -4.0, 32, none);
    AcArray<int> corners;
    for (const int corner : {30, 31, 32})
        corners.append(corner);
    AcArray<CString> shapeCodes;
    shapeCodes.append(L"Основание");
    ASSERT_EQ(record.addShape(corners, shapeCodes), 1);

    // The assembly's base point and title.
    auto* assembly = new VdDbAssembly;
    assembly->setName(L"Дорога IV категории");
    assembly->setPosition(AcGePoint2d(48.0, -8.0));
    auto* assemblyStyle = new VdDbCorridorAssemblyStyle;
    assemblyStyle->setMarkerSize(1.0);

    VdDbSubassembly entity;
    entity.setLayer(vdstLayerZeroId(db));
    CorridorSheet sheet;
    sheet.set = &set;
    sheet.record = &record;
    sheet.entity = &entity;
    sheet.assembly = add(assembly);
    sheet.assemblyStyle = add(assemblyStyle);

    // 1100 x 700 pixels over 66 x 42 units, y up.
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1100, 700);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    const AcGePoint3d target(26.0, 5.0, 0.0);
    view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 66.0, 42.0);
    ASSERT_TRUE(view->add(&sheet, model));
    device->update();
    const QImage picture = device->image();
    const QString path = vdtest::savePicture(picture, QStringLiteral("corridor-styles"));
    EXPECT_FALSE(path.isEmpty());

    // Ink where the markers, the link's middle, the shape and the assembly stand; none where
    // the marker of type "none" stands.
    const auto inkNear = [&](double x, double y) {
        const int px = static_cast<int>(550 + (x - 26.0) * 1100.0 / 66.0);
        const int py = static_cast<int>(350 - (y - 5.0) * 700.0 / 42.0);
        const QColor background = picture.pixelColor(0, 0);
        int inked = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                if (picture.pixelColor(px + dx, py + dy) != background)
                    ++inked;
        return inked;
    };
    EXPECT_EQ(inkNear(0.0, 20.0), 0);
    for (const AcGePoint2d at : {AcGePoint2d(20, 20), AcGePoint2d(30, 20), AcGePoint2d(10, 10), AcGePoint2d(7, -6),
                                 AcGePoint2d(31, -9), AcGePoint2d(48, -8)})
        EXPECT_GT(inkNear(at.x, at.y), 5) << at.x << " " << at.y;

    view->eraseAll();
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
}
} // namespace vdCorridorStylesPictureTest
