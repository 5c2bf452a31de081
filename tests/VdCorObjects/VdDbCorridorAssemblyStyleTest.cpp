// The corridor assembly style: defaults and components, the base point (cross, circle, red line
// of four marker heights, the title at the assembly's anchor) and offset points, which
// components hide what, the title's values and tokens, the title beside a design section scaled
// by the view, the value callback outside a drawing, the text style of the style's own drawing,
// copying, and filing (a round trip keeping the text style and height, versions 0 and 1, a
// newer version, lists no writer made, refused reads).

#include "CorridorDrawingTest.h"
#include "CorridorStyleTestAccess.h"
#include "RefusedReads.h"

#include "VdDbAssembly.h"
#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbRedSection.h"
#include "VdDbSectionView.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"

#include <cmath>
#include <string>
#include <vector>

namespace vdDbCorridorAssemblyStyleTest
{
namespace
{
using vdhost::GiPrimitive;

struct Shaped : VdDbCorridorAssemblyStyle
{
    void keep(int count)
    {
        for (AcArray<VdRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
            while (list->length() > count)
            {
                delete list->last();
                list->removeLast();
            }
    }
};

// The callback as outside editors and the tests reach it.
struct Callback : VdDbCorridorAssemblyStyle
{
    static int value(const CString& name, COleVariant& out) { return layout_FeatureGetValue(name, out, nullptr); }
};

std::vector<std::uint8_t> filed(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

std::vector<const GiPrimitive*> texts(const vdhost::GiDisplayList& list)
{
    std::vector<const GiPrimitive*> found;
    for (const GiPrimitive& primitive : list)
        if (primitive.kind == GiPrimitive::kText)
            found.push_back(&primitive);
    return found;
}

std::wstring allText(const vdhost::GiDisplayList& list)
{
    std::wstring text;
    for (const GiPrimitive* primitive : texts(list))
        text += primitive->text;
    return text;
}

// The centre of the text boxes' bottom edge, and their top.
AcGePoint2d bottomCentre(const vdhost::GiDisplayList& list, double& top)
{
    double left = 1e300, right = -1e300, bottom = 1e300;
    top = -1e300;
    for (const GiPrimitive* primitive : texts(list))
        for (const AcGePoint3d& p : primitive->points)
        {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    return {(left + right) / 2.0, bottom};
}

class AssemblyStyleTest : public CorridorDrawingTest
{
protected:
    void SetUp() override
    {
        CorridorDrawingTest::SetUp();
        assembly.setName(L"Дорога");
        assembly.setDescription(L"Две полосы");
        assembly.setPosition(AcGePoint2d(10.0, 20.0));
    }
    vdhost::GiDisplayList drawBase(const VdDbCorridorAssemblyStyle& style, VdDbAssembly& which)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDeviation(1e-7);
        style.drawBasePoint(&context.worldDraw(), &which, which.position());
        return list;
    }
    vdhost::GiDisplayList drawInSection(const VdDbCorridorAssemblyStyle& style, VdDbSectionView* view)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        style.drawTitleInRedSetion(&context.worldDraw(), &assembly, &section, view);
        return list;
    }
    VdDbAssembly assembly;
    VdDbRedSection section;
};
} // namespace

TEST_F(AssemblyStyleTest, NewStyleHasItsDefaultsAndComponents)
{
    const VdDbCorridorAssemblyStyle style;
    EXPECT_EQ(style.markerType(), VdCr::kMarkerCross);
    EXPECT_EQ(style.additionalMarkerType(), VdCrMarker::kAdditionalCircle);
    EXPECT_EQ(style.markerSizeType(), VdCr::kMarkerSizeAbsolute);
    EXPECT_EQ(style.markerSize(), 0.5);
    EXPECT_EQ(style.markerForm(), VdCr::kMarkerFormDrawn);
    EXPECT_EQ(style.titleContent(), CString(L"<[Название констуркции(Cp)]>"));
    EXPECT_EQ(style.titleLocation(), 0);
    EXPECT_EQ(style.titleAttachment(), VdSt::kTextAttachmentBottomCenter);
    EXPECT_EQ(style.titleOffsetX(), 0.0);
    EXPECT_EQ(style.titleOffsetY(), 1.5);
    EXPECT_EQ(style.titleTextHeight(), 0.3);
    EXPECT_EQ(style.titleUseForRedSection(), 0);
    // Outside any drawing, the "Standard" of the working drawing.
    EXPECT_EQ(style.titleTextStyle(), vdstStandardTextStyleId(db));
    const std::pair<const wchar_t*, int> components[] = {
        {L"Точка вставки", 1}, {L"Базовая линия", 1}, {L"Точка смещения", 5}, {L"Смещение", 5}, {L"Заголовок", 0}};
    ASSERT_EQ(style.displayStyle2dCount(), 5);
    ASSERT_EQ(style.displayStyle3dCount(), 5);
    for (int i = 0; i < 5; ++i)
        for (const VdRsDisplayStyle* c : {style.display2dMarker(i), style.display3dMarker(i)})
        {
            EXPECT_EQ(c->name(), CString(components[i].first));
            EXPECT_EQ(c->color().colorIndex(), components[i].second) << i;
            EXPECT_EQ(c->visible(), 1);
        }
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    EXPECT_EQ(style.displayTitleText(&context.worldDraw()), style.display2dMarker(4));
    EXPECT_EQ(style.displayView3d(&context.worldDraw()), style.display2dView3d());
}

// The default style at a base point (10, 20): a cross of arms reaching 0.25 along the
// diagonals, a circle of radius 0.5, a red line from 2 above to 2 below, and the name 1.5
// above the anchor 0 (the base point's X at the top of the drawing: the base point itself
// without subassemblies), 0.3 high, bottom-centre attached. Offset points draw the same in blue
// without a title.
TEST_F(AssemblyStyleTest, BaseAndOffsetPointsOfTheDefaultStyle)
{
    const VdDbCorridorAssemblyStyle style;
    const vdhost::GiDisplayList list = drawBase(style, assembly);
    ASSERT_GE(list.size(), 5u);
    const double d = 0.25 * std::sqrt(0.5);
    EXPECT_NEAR(list[0].points[0].x, 10.0 + d, 1e-9);
    EXPECT_NEAR(list[0].points[0].y, 20.0 + d, 1e-9);
    EXPECT_NEAR(list[0].points[1].x, 10.0 - d, 1e-9);
    EXPECT_NEAR(list[0].points[1].y, 20.0 - d, 1e-9);
    EXPECT_EQ(list[0].traits.color.colorIndex(), 1);
    // The circle: every sampled point 0.5 from the base point.
    size_t i = 2;
    for (; i < list.size() && list[i].kind != GiPrimitive::kText && list[i].points.size() != 2; ++i)
        for (const AcGePoint3d& p : list[i].points)
            EXPECT_NEAR(std::hypot(p.x - 10.0, p.y - 20.0), 0.5, 1e-6);
    ASSERT_LT(i, list.size());
    const GiPrimitive& line = list[i];
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_NEAR(line.points[0].x, 10.0, 1e-12);
    EXPECT_NEAR(line.points[0].y, 22.0, 1e-12);
    EXPECT_NEAR(line.points[1].y, 18.0, 1e-12);
    EXPECT_EQ(line.traits.color.colorIndex(), 1);
    EXPECT_EQ(allText(list), L"Дорога");
    const std::vector<const GiPrimitive*> title = texts(list);
    ASSERT_FALSE(title.empty());
    EXPECT_NEAR(title[0]->height, 0.3, 1e-9);
    // The MText's bottom edge lies at the location; the glyph boxes reach a third of the height
    // (the descent) below it.
    double top = 0.0;
    const AcGePoint2d anchor = bottomCentre(list, top);
    EXPECT_NEAR(anchor.x, 10.0, 0.01);
    EXPECT_NEAR(anchor.y, 21.5 - 0.1, 0.003);
    EXPECT_GT(top, 21.6);

    vdhost::GiDisplayList offsets;
    vdhost::GiDisplayContext context(offsets);
    style.drawOffsetPoint(&context.worldDraw(), &assembly, AcGePoint2d(13.0, 19.0));
    ASSERT_FALSE(offsets.empty());
    EXPECT_TRUE(texts(offsets).empty());
    for (const GiPrimitive& primitive : offsets)
        EXPECT_EQ(primitive.traits.color.colorIndex(), 5);
    EXPECT_NEAR(offsets[offsets.size() - 1].points[0].y, 21.0, 1e-12);
    EXPECT_EQ(VdDbCorridorAssemblyStyle::layout_data.assembly, nullptr);
}

// Switching components 0 to 3 off hides nothing; switching 4 off hides the title in plan and
// beside design sections. Without a marker height (a size type without a rule) only the marker
// is attempted: no line, no title.
TEST_F(AssemblyStyleTest, WhatTheSwitchesAndAMissingSizeHide)
{
    VdDbCorridorAssemblyStyle style;
    style.setTitleUseForRedSection(1);
    const size_t all = drawBase(style, assembly).size();
    for (int i = 0; i < 4; ++i)
    {
        style.display2dMarker(i)->setVisible(0);
        EXPECT_EQ(drawBase(style, assembly).size(), all) << i;
    }
    style.display2dMarker(4)->setVisible(0);
    EXPECT_TRUE(texts(drawBase(style, assembly)).empty());
    EXPECT_TRUE(drawInSection(style, nullptr).empty());

    VdDbCorridorAssemblyStyle unsized;
    unsized.setMarkerSizeType(static_cast<VdCr::MarkerSizeType>(9));
    EXPECT_TRUE(drawBase(unsized, assembly).empty());
    unsized.setMarkerType(VdCr::kMarkerDot);
    unsized.setAdditionalMarkerType(0);
    const vdhost::GiDisplayList dot = drawBase(unsized, assembly);
    ASSERT_EQ(dot.size(), 1u);
    EXPECT_EQ(dot[0].points[0].distanceTo(dot[0].points[1]), 0.0);
}

// The title's three values, a token of another name left as it stands, and the callback that
// answers nothing between drawings.
TEST_F(AssemblyStyleTest, TitleShowsTheValuesOfItsTokens)
{
    VdDbAssemblyTestAccess::appendOffset(assembly, 1, AcGePoint2d(3.0, 0.0));
    VdDbAssemblyTestAccess::appendOffset(assembly, 2, AcGePoint2d(-3.0, 0.0));
    VdDbCorridorAssemblyStyle style;
    style.setTitleContent(L"<[Название констуркции(Cp)]>/<[Описание констуркции(Cp)]>/<[Количество смещений(Sn)]>/"
                          L"<[Ширина(Cp)]>");
    EXPECT_EQ(allText(drawBase(style, assembly)), L"Дорога/Две полосы/3/<[Ширина(Cp)]>");

    VdStFeatureData data;
    VdDbCorridorAssemblyStyle::connectToTitleData(data);
    ASSERT_EQ(data.valueCount(), 3);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Название констуркции"));
    EXPECT_EQ(data.valueAt(2)->name(), CString(L"Количество смещений"));
    EXPECT_EQ(data.valueUseInEditor(1), 1);
    EXPECT_NE(data.featureGetValueFunc(), nullptr);

    COleVariant value(CString(L"untouched"));
    EXPECT_EQ(Callback::value(L"Название констуркции", value), 0);
    EXPECT_EQ(CString(value.bstrVal), CString(L"untouched"));
}

// Beside a design section: nothing while the style does not show it there; in a view of
// scales 1 and 10 the offset (0, 1.5) becomes (0, 15) and the height 3, at the section's anchor
// ((0, 0) for a section without points); without a view the values as stored. The title names
// the assembly it is given, whichever was drawn in plan before.
TEST_F(AssemblyStyleTest, TitleBesideADesignSectionIsScaledByTheView)
{
    VdDbCorridorAssemblyStyle style;
    EXPECT_TRUE(drawInSection(style, nullptr).empty());
    style.setTitleUseForRedSection(1);
    VdDbAssembly other;
    other.setName(L"Другая");
    drawBase(style, other);

    VdDbSectionView view;
    ASSERT_EQ(view.setScale(1.0, 10.0), 1);
    struct Row
    {
        VdDbSectionView* view;
        double y;
        double height;
    };
    for (const Row& row : {Row{&view, 15.0, 3.0}, Row{nullptr, 1.5, 0.3}})
    {
        const vdhost::GiDisplayList list = drawInSection(style, row.view);
        EXPECT_EQ(allText(list), L"Дорога");
        const std::vector<const GiPrimitive*> title = texts(list);
        ASSERT_FALSE(title.empty());
        EXPECT_NEAR(title[0]->height, row.height, 1e-9);
        double top = 0.0;
        const AcGePoint2d anchor = bottomCentre(list, top);
        EXPECT_NEAR(anchor.x, 0.0, 0.01 * row.height);
        EXPECT_NEAR(anchor.y, row.y - row.height / 3.0, 0.01 * row.height);
    }
    EXPECT_EQ(VdDbCorridorAssemblyStyle::layout_data.assembly, nullptr);
}

// The default text style is the "Standard" of the drawing the style belongs to.
TEST_F(AssemblyStyleTest, DefaultTextStyleIsTheStandardOfItsOwnDrawing)
{
    AcDbDatabase other(true, true);
    const AcDbObjectId otherStandard = vdstStandardTextStyleId(&other);
    ASSERT_FALSE(otherStandard.isNull());
    ASSERT_NE(otherStandard, vdstStandardTextStyleId(db));
    auto* style = new VdDbCorridorAssemblyStyle;
    AcDbObjectId id;
    ASSERT_EQ(other.addAcDbObject(id, style), Acad::eOk);
    EXPECT_EQ(style->titleTextStyle(), otherStandard);
    style->close();
}

TEST_F(AssemblyStyleTest, CopyFromAnswersAndCopies)
{
    VdDbCorridorAssemblyStyle source;
    source.setMarkerType(VdCr::kMarkerTick);
    source.setTitleContent(L"T");
    source.setTitleTextHeight(2.5);
    source.setTitleLocation(VdSt::kAnchorLocationBottomRight);
    source.display2dMarker(4)->setVisible(0);
    VdDbCorridorAssemblyStyle target;
    const std::vector<std::uint8_t> before = filed(target);
    const VdDbCorridorPointStyle point;
    EXPECT_EQ(target.copyFrom(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(target.copyFrom(&point), Acad::eNotThatKindOfClass);
    EXPECT_EQ(target.copyFrom(&target), Acad::eOk);
    EXPECT_EQ(filed(target), before);
    EXPECT_EQ(target.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(filed(target), filed(source));
    EXPECT_EQ(target.titleTextHeight(), 2.5);
}

// A round trip keeps every field, the title text style and height included (the mended loss of
// both on every save); version 0 keeps the title defaults and gains "Заголовок" (ByBlock) in a
// list of four; version 1 keeps height 0.3 and the default text style; five components gain
// nothing; three are refused, as is version 3; refused reads change nothing.
TEST_F(AssemblyStyleTest, FilingKeepsTheTitleAndReadsOlderVersions)
{
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord;
    record->setName(L"Titles");
    AcDbObjectId titles;
    ASSERT_EQ(table->add(titles, record), Acad::eOk);
    record->close();
    table->close();

    VdDbCorridorAssemblyStyle style;
    style.setMarkerSize(0.75);
    style.setTitleContent(L"<[Описание констуркции(Cp)]>");
    style.setTitleLocation(VdSt::kAnchorLocationMiddleRight);
    style.setTitleAttachment(VdSt::kTextAttachmentTopLeft);
    style.setTitleOffsetX(-2.5);
    style.setTitleOffsetY(1234567.25);
    style.setTitleUseForRedSection(1);
    style.setTitleTextStyle(titles);
    style.setTitleTextHeight(0.45);
    {
        vdhost::DwgMemoryFiler filer;
        ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
        filer.setBytes(filer.bytes());
        VdDbCorridorAssemblyStyle read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(filed(read), filed(style));
        EXPECT_EQ(read.titleTextStyle(), titles);
        EXPECT_EQ(read.titleTextHeight(), 0.45);
        EXPECT_EQ(read.titleOffsetY(), 1234567.25);
        EXPECT_EQ(read.titleAttachment(), VdSt::kTextAttachmentTopLeft);
    }

    // Older records by hand: base part, version, marker, then the title fields of version 1.
    const auto write = [&](const VdDbObjectStyle& base, Adesk::UInt32 version) {
        vdhost::DwgMemoryFiler filer;
        filer.writeString(L"VdDbCorridorAssemblyStyle");
        filer.writeAcDbHandle(AcDbHandle());
        base.VdDbObjectStyle::dwgOutFields(&filer);
        filer.writeUInt32(version);
        VdCrMarker(VdCr::kMarkerPlus, 1, VdCr::kMarkerSizeAbsolute, 0.9).dwgOutFields(&filer);
        if (version >= 1)
        {
            filer.writeString(L"v1");
            filer.writeUInt8(5);
            filer.writeUInt8(1);
            filer.writeDouble(0.5);
            filer.writeDouble(2.0);
            filer.writeBoolean(true);
        }
        return filer.bytes();
    };
    Shaped four;
    four.keep(4);
    {
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(write(four, 0));
        VdDbCorridorAssemblyStyle read;
        read.setTitleContent(L"changed");
        read.setTitleTextHeight(9.0);
        ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
        EXPECT_EQ(read.markerType(), VdCr::kMarkerPlus);
        EXPECT_EQ(read.markerSize(), 0.9);
        EXPECT_EQ(read.titleContent(), CString(L"<[Название констуркции(Cp)]>"));
        EXPECT_EQ(read.titleLocation(), 0);
        EXPECT_EQ(read.titleAttachment(), VdSt::kTextAttachmentBottomCenter);
        EXPECT_EQ(read.titleOffsetY(), 1.5);
        EXPECT_EQ(read.titleUseForRedSection(), 0);
        EXPECT_EQ(read.titleTextHeight(), 0.3);
        ASSERT_EQ(read.displayStyle2dCount(), 5);
        ASSERT_EQ(read.displayStyle3dCount(), 5);
        for (const VdRsDisplayStyle* title : {read.display2dMarker(4), read.display3dMarker(4)})
        {
            EXPECT_EQ(title->name(), CString(L"Заголовок"));
            EXPECT_EQ(title->color().colorIndex(), 0);
        }
    }
    {
        VdDbCorridorAssemblyStyle five;
        five.display2dMarker(4)->setVisible(0);
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(write(five, 1));
        VdDbCorridorAssemblyStyle read;
        read.setTitleTextStyle(titles);
        ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
        EXPECT_EQ(read.titleContent(), CString(L"v1"));
        EXPECT_EQ(read.titleLocation(), 5);
        EXPECT_EQ(read.titleAttachment(), 1);
        EXPECT_EQ(read.titleOffsetX(), 0.5);
        EXPECT_EQ(read.titleUseForRedSection(), 1);
        EXPECT_EQ(read.titleTextHeight(), 0.3);
        EXPECT_EQ(read.titleTextStyle(), vdstStandardTextStyleId(db));
        EXPECT_EQ(read.displayStyle2dCount(), 5);
        EXPECT_EQ(read.display2dMarker(4)->visible(), 0);
    }
    Shaped three;
    three.keep(3);
    const VdDbCorridorAssemblyStyle fresh;
    struct Row
    {
        const char* what;
        const VdDbObjectStyle* base;
        Adesk::UInt32 version;
        Acad::ErrorStatus expected;
    };
    for (const Row& row : {Row{"three components", &three, 1, Acad::eFilerError},
                           Row{"version 3", &fresh, 3, Acad::eMakeMeProxy}})
    {
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(write(*row.base, row.version));
        VdDbCorridorAssemblyStyle target;
        target.setTitleContent(L"kept");
        const std::vector<std::uint8_t> before = filed(target);
        EXPECT_EQ(target.dwgIn(&filer), row.expected) << row.what;
        EXPECT_EQ(filed(target), before) << row.what;
    }

    VdDbCorridorAssemblyStyle target;
    checkRefusedReads(style, target, "assembly style");
}
} // namespace vdDbCorridorAssemblyStyleTest
