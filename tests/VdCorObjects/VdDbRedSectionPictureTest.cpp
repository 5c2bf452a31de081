// The picture of a design section (test-pictures/test_VdCorObjects/design-section.png): the road
// in plan with its sample line, the section drawn across the road in its own plane, and the
// same section inside two section views of the sample line (exaggerated 2 and 5 times), each with
// the assembly's title: a left lane, a right lane and a ditch beyond it (its shape hatched),
// points marked by crosses with their codes. Rendered through the host's graphics system.

#include "RedSectionDrawingTest.h"

#include "TestPicture.h"

#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbLabelStyle.h"
#include "VdDbSectionViewStyle.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyString.h"
#include "VdStValue.h"
#include "SectionEngineTestSupport.h"
#include "vdedColors.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbLine.h"
#include "gs/GsPictureWriter.h"

#include <QImage>

#include <memory>
#include <utility>
#include <vector>

namespace vdDbRedSectionPictureTest
{
namespace
{
class RedSectionPictureTest : public RedSectionDrawingTest
{
protected:
    // The point's codes, 0.8 high, attached to the point moved by the offsets.
    AcDbObjectId codeLabel(int attachment, double offsetX, double offsetY) const
    {
        auto* style = new VdDbLabelStyle;
        style->layout().useScale().setValue(0);
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"Код");
        text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        const std::unique_ptr<VdStValue> token(vdstDefaultValue(VdSt::kValueString, L"Все коды точки", nullptr));
        text->contents().setValue(token->formatString());
        text->height().setValue(0.8);
        text->offsetX().setValue(offsetX);
        text->offsetY().setValue(offsetY);
        text->attachment().setValue(attachment);
        text->color().setValue(vdedStringToColor(L"5"));
        style->layout().append(text);
        return add(style);
    }

    // Crosses of 0.6 in red with their codes above them, links in green, shapes outlined and
    // hatched in yellow. The ditch's hinge, where the lane's edge already has its code, shows
    // no code; the codes of the ditch's bottom stand below it, each away from the other.
    AcDbObjectId styleSet() const
    {
        auto* points = new VdDbCorridorPointStyle;
        points->setMarkerType(VdCr::kMarkerCross);
        points->setAdditionalMarkerType(0);
        points->setMarkerSizeType(VdCr::kMarkerSizeAbsolute);
        points->setMarkerSize(0.6);
        points->setMarkerForm(VdCr::kMarkerFormDrawn);
        paint(points, 1);
        auto* links = new VdDbCorridorLinkStyle;
        paint(links, 3);
        auto* shapes = new VdDbCorridorShapeStyle;
        shapes->displayStyle2dAt(1)->setVisible(1);
        shapes->displayHatchStyle2dAt(0)->setHatchName(L"ANSI31");
        shapes->displayHatchStyle2dAt(0)->setScale(0.5);
        paint(shapes, 2);
        auto* set = new VdDbCorridorCodeStyleSet;
        const AcDbObjectId pointStyle = add(points);
        const AcDbObjectId above = codeLabel(7, 0.0, 0.6);
        for (VdRsCorridorCodeStyle* entry : {set->pointCodeDefault(), set->pointCodeNoCodes()})
        {
            entry->setObjectStyleId(pointStyle);
            entry->setLabelStyleId(above);
        }
        // A new entry takes the default entry's styles, its label too.
        set->pointsAppend(L"Hinge")->setLabelStyleId(AcDbObjectId::kNull);
        const std::pair<const wchar_t*, AcDbObjectId> below[] = {{L"DitchIn", codeLabel(2, -0.3, -0.6)},
                                                                 {L"DitchOut", codeLabel(0, 0.3, -0.6)}};
        for (const auto& [code, label] : below)
            set->pointsAppend(code)->setLabelStyleId(label);
        const AcDbObjectId linkStyle = add(links);
        set->linkCodeDefault()->setObjectStyleId(linkStyle);
        set->linkCodeNoCodes()->setObjectStyleId(linkStyle);
        const AcDbObjectId shapeStyle = add(shapes);
        set->shapeCodeDefault()->setObjectStyleId(shapeStyle);
        set->shapeCodeNoCodes()->setObjectStyleId(shapeStyle);
        return add(set);
    }
};
} // namespace

TEST_F(RedSectionPictureTest, DesignSectionInTwoViewsAndInPlan)
{
    // A left lane beside the right one, a ditch 1.5 deep and 2 wide beyond the right lane's edge.
    const AcDbObjectId left = addSubassembly(L"Lane", assemblyId, link(AcDbObjectId::kNull, 0, 0), L"Левая полоса");
    change(left, [](VdDbSubassembly& lane) { sectionEngineTestSupport::setDouble(lane, L"w", -3.5); });
    const AcDbObjectId ditchId = addSubassembly(L"Ditch", assemblyId, link(laneId, 1, 0), L"Кювет");
    change(ditchId, [](VdDbSubassembly& made) {
        sectionEngineTestSupport::setDouble(made, L"d", 1.5);
        sectionEngineTestSupport::setDouble(made, L"b", 2.0);
    });
    {
        auto* style = new VdDbCorridorAssemblyStyle;
        style->setTitleUseForRedSection(1);
        style->setTitleContent(L"Проектное сечение ПК 0+50");
        style->setTitleLocation(static_cast<VdSt::AnchorLocationType>(2)); // the axis, at the top
        style->setTitleTextHeight(0.15); // times the view's vertical scale
        const AcDbObjectId id = add(style);
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        ASSERT_EQ(assembly.openStatus(), Acad::eOk);
        assembly->setStyleId(id);
    }
    const AcDbObjectId set = styleSet();
    withSection([&](VdDbRedSection& s) {
        s.setAssemblyId(assemblyId, 0);
        s.setCorridorStyleSet(set);
    });
    calculate();
    ASSERT_EQ(points().size(), 8u);

    // Two views below the road, windows -8 .. 12 by 98 .. 106: 1 : 2 across, 1 : 4 and 1 : 10
    // up. The view style's texts are brought down to the section's size.
    auto* viewStyle = new VdDbSectionViewStyle;
    for (VdDbSectionViewStyle::Axe* axe :
         {&viewStyle->axeLeft(), &viewStyle->axeRight(), &viewStyle->axeTop(), &viewStyle->axeBottom()})
    {
        axe->titleHeight = 1.5;
        axe->majorTextHeight = 1.0;
        axe->minorTextHeight = 0.0;
    }
    viewStyle->setTitleTextHeight(1.5);
    viewStyle->setTitleContent(L"Вид сечения");
    const AcDbObjectId viewStyleId = add(viewStyle);
    // The road's centre line from station 35 to 65 for orientation in plan (the alignment and
    // the sample line draw through styles this drawing does not have).
    const AcGePoint2d from = kStart + kAlong * 35.0, to = kStart + kAlong * 65.0;
    const AcDbObjectId road = addToModelSpace(new AcDbLine(AcGePoint3d(from.x, from.y, 0.0), AcGePoint3d(to.x, to.y, 0.0)));
    std::vector<AcDbObjectId> ids = {road, section};
    for (const auto& [x, v] : {std::pair{10.0, 4.0}, std::pair{70.0, 10.0}})
    {
        const AcDbObjectId view = addSectionView(lineId, AcGePoint2d(x, -110.0), 2.0, v, 98.0);
        AcDbObjectPointer<VdDbSectionView> open(view, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        ASSERT_EQ(open->setOffsetElevation(-8.0, 12.0, 98.0, 106.0), 1);
        open->setStyleId(viewStyleId);
        open->setDatabaseDefaults(db);
        ids.push_back(view);
    }

    vdhost::GsPictureWriter writer(*db);
    const QString file = vdtest::pictureFolder() + QStringLiteral("/design-section.png");
    ASSERT_EQ(writer.write(ids, file.toStdString()), Acad::eOk);
    QImage image(file);
    ASSERT_FALSE(image.isNull());
    // The texts are legible: the codes (0.8 high) at least 8 pixels.
    EXPECT_GE(writer.lowestText() * writer.scale(), 8.0 - 1e-9);
}
} // namespace vdDbRedSectionPictureTest
