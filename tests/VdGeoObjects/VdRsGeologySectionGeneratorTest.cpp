// The generated labels of a geological section: the values and anchors each kind leaves in the
// layout data (checked against a hand-computed view transform), the column labels' positions
// and when they are left out, the features registered on the style, the callbacks, the dates
// and the record's filing.
#include "SampleLineTestSupport.h"

#include "VdDbBaseView.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbLabelStyle.h"
#include "VdGoConstants.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologySectionGenerator.h"
#include "VdRsGeologySectionLabel.h"
#include "VdRsGeologySectionLabelSet.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "VdStPropertyBoolean.h"

#include "db/AcDbDate.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"
#include "win/WinLocale.h"

#include <memory>

namespace vdRsGeologySectionGeneratorTest
{
// A view that places (station, elevation) at (2 x station, 10 x elevation), horizontal scale 2.
class GeneratorTestView : public VdDbBaseView
{
public:
    ACRX_DECLARE_MEMBERS(GeneratorTestView);

    VdSt::ViewType type() const override { return VdSt::kViewGeologySection; }
    AcDbObjectId planEntityId() const override { return AcDbObjectId::kNull; }
    double scaleHorizontal() const override { return 2.0; }
    double scaleVertical() const override { return 10.0; }
    double scaleGround() const override { return 1.0; }
    AcGePoint3d position() const override { return AcGePoint3d::kOrigin; }
    int useFaults() const override { return 0; }
    int getFaultViews(AcArray<void*>& /*views*/) const override { return 0; }
    int showTooltip() const override { return 0; }
    AcGePoint3d transToAcad(double horizontal, double elevation, int /*useFaults*/) const override
    {
        return AcGePoint3d(horizontal * 2.0, elevation * 10.0, 0.0);
    }
    AcGePoint3d transToAcad(const AcGePoint2d& point, int useFaults) const override
    {
        return transToAcad(point.x, point.y, useFaults);
    }
    AcGePoint2d transToView(const AcGePoint3d& point) const override { return AcGePoint2d(point.x / 2.0, point.y / 10.0); }
    AcGeBoundBlock2d bound() const override { return AcGeBoundBlock2d(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 200.0)); }
    AcGeBoundBlock2d acadBound() const override { return AcGeBoundBlock2d(); }
    AcGeBoundBlock2d acadBoundFull() const override { return AcGeBoundBlock2d(); }
    AcGeLineSeg2d acadLeftAxe() const override { return AcGeLineSeg2d(); }
    AcGeLineSeg2d acadRightAxe() const override { return AcGeLineSeg2d(); }
    AcGeLineSeg2d acadTopAxe() const override { return AcGeLineSeg2d(); }
    AcGeLineSeg2d acadBottomAxe() const override { return AcGeLineSeg2d(); }
    AcGeLineSeg2d acadDiagonal() const override { return AcGeLineSeg2d(); }
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType /*anchor*/) const override { return AcGePoint2d(); }
    int showGeology() const override { return 1; }
    int overloadStyle() const override { return 0; }
    AcDbObjectId sectionStyleId() const override { return AcDbObjectId::kNull; }
    AcGePoint3d transToAcadForGeology(double horizontal, double elevation) const override
    {
        return transToAcad(horizontal, elevation, 0);
    }
    AcGePoint3d transToAcadForGeology(const AcGePoint2d& point) const override
    {
        return transToAcadForGeology(point.x, point.y);
    }
    AcGePoint2d transToViewForGeology(const AcGePoint3d& point) const override { return transToView(point); }
};
} // namespace vdRsGeologySectionGeneratorTest

using vdRsGeologySectionGeneratorTest::GeneratorTestView;
ACRX_DXF_DEFINE_MEMBERS(GeneratorTestView, VdDbBaseView, 29, 6, 0, GENERATORTESTVIEW, VdGeoObjectsTest)

namespace vdRsGeologySectionGeneratorTest
{
using Generator = VdRsGeologySectionGenerator;

class SectionGeneratorTest : public SampleLineTestBase
{
protected:
    void SetUp() override
    {
        SampleLineTestBase::SetUp();
        Generator::layout_data = Generator::LayoutData();
        site = addSite();
        const AcDbObjectId line = addLine({{0.0, 0.0}, {100.0, 0.0}});
        sand = addElement(site, L"ИГЭ-1");
        {
            AcDbObjectPointer<VdDbGeologyElement> element(sand, AcDb::kForWrite);
            element->setDescription(L"Песок мелкий");
        }
        // B1 at station 10, mouth 100: sand 2 then clay 3; a probe at 2.5 and a water level at 3.
        b1 = addBorehole(site, L"B1", AcGePoint3d(10.0, 0.0, 100.0), {{sand, 2.0}, {sand, 3.0}});
        {
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(b1, AcDb::kForWrite);
            borehole->probeAppend(2.5, static_cast<VdGo::ProbeType>(1));
            borehole->aquiferAppend(addAquifer(site, L"Горизонт"), 3.0);
            AcDbDate start;
            start.setDate(3, 5, 2024);
            borehole->setStartDate(start);
        }
        auto* data = new VdDbGeologyExtendedData(site, line);
        data->boreholeAppend(AcDbObjectId::kNull);
        data->boreholeAppend(b1);
        dataId = addToModelSpace(data);

        auto* style = new VdDbGeologySectionStyle;
        style->setLeftElementColumnWidth(3.0);
        style->setRightElementColumnWidth(4.0);
        style->setConsistencyColumnWidth(1.0);
        sectionStyle = addObject(style);
        auto* section = new VdDbGeologySection;
        section->setGeologyExtendedDataId(dataId);
        section->setStyleId(sectionStyle);
        sectionId = addToModelSpace(section);
        labelStyle = addObject(new VdDbLabelStyle);
    }

    // Runs a generator of the kind; the layout data it leaves.
    Generator::LayoutData run(Generator::GeneratorType type)
    {
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
        Generator generator;
        generator.setGeneratorType(type, labelStyle);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        GeneratorTestView view;
        generator.generateLabels(&context.worldDraw(), section.object(), &view);
        return Generator::layout_data;
    }

    AcDbObjectId site, sand, b1, dataId, sectionStyle, sectionId, labelStyle;
};

// Anchors from the ground at the borehole (the mouth here: no ground line) through the view:
// (2 x station, 10 x elevation); values as the borehole records give them.
TEST_F(SectionGeneratorTest, ValuesAndAnchorsOfEachKind)
{
    Generator::LayoutData d = run(Generator::kGeneratorBorehole);
    EXPECT_EQ(d.borehole.name, CString(L"B1"));
    EXPECT_EQ(d.borehole.ground, 100.0);
    EXPECT_EQ(d.borehole.anchor, AcGePoint2d(20.0, 1000.0));
    EXPECT_EQ(d.borehole.startDate, CString(L"05.03.2024"));

    d = run(Generator::kGeneratorProbe);
    EXPECT_EQ(d.probe.absolute, 97.5);
    EXPECT_EQ(d.probe.relative, -2.5);
    EXPECT_EQ(d.probe.anchor, AcGePoint2d(20.0, 975.0));

    d = run(Generator::kGeneratorAquifer);
    EXPECT_EQ(d.aquifer.absolute, 97.0);
    EXPECT_EQ(d.aquifer.depth, 3.0);
    EXPECT_EQ(d.aquifer.anchor, AcGePoint2d(20.0, 970.0));

    // The last layer: top 98, bottom 95.
    d = run(Generator::kGeneratorElementUpper);
    EXPECT_EQ(d.element.name, CString(L"ИГЭ-1"));
    EXPECT_EQ(d.element.description, CString(L"Песок мелкий"));
    EXPECT_EQ(d.element.power, 3.0);
    EXPECT_EQ(d.element.topAbsolute, 98.0);
    EXPECT_EQ(d.element.bottomAbsolute, 95.0);
    EXPECT_EQ(d.element.topRelative, -2.0);
    EXPECT_EQ(d.element.anchor, AcGePoint2d(20.0, 980.0));
    d = run(Generator::kGeneratorElementBottom);
    EXPECT_EQ(d.element.anchor, AcGePoint2d(20.0, 950.0));
}

// Column labels sit in the middle of the layer and of their column: widths times the view's
// horizontal scale 2, the consistency column (1 x 2) only while it is shown; a hidden column or
// one of width 0 gets no label.
TEST_F(SectionGeneratorTest, ColumnLabelsAndWhenTheyAreLeftOut)
{
    const double middle = 950.0 + (980.0 - 950.0) * 0.5;
    Generator::LayoutData d = run(Generator::kGeneratorElementRight);
    EXPECT_EQ(d.element.anchor, AcGePoint2d(20.0 + 1.0 + 4.0, middle));
    d = run(Generator::kGeneratorElementLeft);
    EXPECT_EQ(d.element.anchor, AcGePoint2d(20.0 - 3.0 - 1.0, middle));
    {
        AcDbObjectPointer<VdDbGeologySectionStyle> style(sectionStyle, AcDb::kForWrite);
        style->display2dBoreholeConsistencyElementColumn()->setVisible(0);
        style->display2dBoreholeRightElementColumn()->setVisible(0);
    }
    d = run(Generator::kGeneratorElementLeft);
    EXPECT_EQ(d.element.anchor, AcGePoint2d(20.0 - 3.0, middle));
    // The right column is hidden: no label, the anchor stays where the last one left it.
    Generator::layout_data.element.anchor.set(-5.0, -5.0);
    d = run(Generator::kGeneratorElementRight);
    EXPECT_EQ(d.element.anchor, AcGePoint2d(-5.0, -5.0));
    {
        AcDbObjectPointer<VdDbGeologySectionStyle> style(sectionStyle, AcDb::kForWrite);
        style->display2dBoreholeRightElementColumn()->setVisible(1);
        style->setRightElementColumnWidth(0.0);
    }
    d = run(Generator::kGeneratorElementRight);
    EXPECT_EQ(d.element.anchor, AcGePoint2d(-5.0, -5.0));
}

// A hidden label style, an unknown kind and a section without extended data draw nothing and
// leave the data untouched; the feature data is empty after every pass.
TEST_F(SectionGeneratorTest, NothingDrawnAndFeaturesEmptied)
{
    run(Generator::kGeneratorProbe);
    {
        AcDbObjectPointer<VdDbLabelStyle> style(labelStyle, AcDb::kForRead);
        EXPECT_EQ(style->layout().featureData().valueCount(), 0);
    }
    Generator::layout_data.probe.absolute = -1.0;
    run(static_cast<Generator::GeneratorType>(7));
    EXPECT_EQ(Generator::layout_data.probe.absolute, -1.0);
    {
        AcDbObjectPointer<VdDbLabelStyle> style(labelStyle, AcDb::kForWrite);
        style->visibility() = 0;
    }
    run(Generator::kGeneratorProbe);
    EXPECT_EQ(Generator::layout_data.probe.absolute, -1.0);
}

// Registration: the group's values and anchors; the callbacks answer by name and number, 0
// without a section; an undefined anchor is not found.
TEST_F(SectionGeneratorTest, FeaturesAndCallbacks)
{
    VdDbLabelStyle style;
    Generator generator;
    generator.setGeneratorType(Generator::kGeneratorElementRight, labelStyle);
    generator.connectToLabelStyle(&style);
    EXPECT_EQ(style.layout().featureData().valueCount(), 7);
    EXPECT_EQ(style.layout().featureData().locationCount(), 2);
    generator.setGeneratorType(static_cast<Generator::GeneratorType>(7), labelStyle);
    Generator::connectToLabelStyleBorehole(&style);
    generator.connectToLabelStyle(&style);
    EXPECT_EQ(style.layout().featureData().valueCount(), 7); // the borehole's, left as they were
    Generator::disconnectFromLabelStyle(&style);
    EXPECT_EQ(style.layout().featureData().valueCount(), 0);

    COleVariant value;
    AcGePoint2d point;
    EXPECT_EQ(Generator::layout_FeatureGetValue(g_strSectionProbeNumber, value, nullptr), 0);
    EXPECT_EQ(Generator::layout_FeatureGetLocation(60, point, nullptr), 0);
    run(Generator::kGeneratorProbe);
    ASSERT_EQ(Generator::layout_FeatureGetValue(g_strSectionProbeElevationAbsolute, value, nullptr), 1);
    EXPECT_EQ(value.dblVal, 97.5);
    ASSERT_EQ(Generator::layout_FeatureGetValue(g_strSectionProbeNumber, value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(Generator::layout_FeatureGetValue(L"Нет такого", value, nullptr), 0);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(Generator::layout_FeatureGetLocation(60, point, nullptr), 1);
    EXPECT_EQ(point, AcGePoint2d(20.0, 975.0));
    point.set(-1e20, -1e20);
    EXPECT_EQ(Generator::layout_FeatureGetLocation(91, point, nullptr), 0);
}

// Dates in the user's short date; the picture follows the host's locale; dates out of range
// give no text.
TEST_F(SectionGeneratorTest, DatesAndFiling)
{
    AcDbDate date;
    date.setDate(12, 31, 1999);
    EXPECT_EQ(Generator::dateText(date), CString(L"31.12.1999"));
    ASSERT_TRUE(vdhost::setShortDatePicture(L"M/d/yyyy"));
    EXPECT_EQ(Generator::dateText(date), CString(L"12/31/1999"));
    ASSERT_TRUE(vdhost::setShortDatePicture(L"dd.MM.yyyy"));
    date.setDate(1, 1, 1899);
    EXPECT_EQ(Generator::dateText(date), CString());

    Generator source;
    source.setGeneratorType(static_cast<Generator::GeneratorType>(7), labelStyle);
    vdhost::DwgMemoryFiler out;
    ASSERT_EQ(source.dwgOutFields(&out), Acad::eOk);
    Generator read;
    out.rewind();
    ASSERT_EQ(read.dwgInFields(&out), Acad::eOk);
    EXPECT_EQ(static_cast<int>(read.generatorType()), 7);
    EXPECT_EQ(read.labelStyle(), labelStyle);
    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(read.dwgInFields(&newer), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(static_cast<int>(read.generatorType()), 7);
}
// Point labels: only visible labels inside the view's bound draw, a label style that does not
// open leaves its label out (no abort); anchors 90 and 91 through the view; the element values
// answer 0 where no stratum lies; the borehole labels take the section style's label style.
TEST_F(SectionGeneratorTest, PointLabelsAndTheSetsGeneratorHelpers)
{
    auto section = std::make_unique<AcDbObjectPointer<VdDbGeologySection>>(sectionId, AcDb::kForWrite);
    const auto add = [&](double station, double elevation, int visible, const AcDbObjectId& style)
    {
        auto* label = new VdRsGeologySectionLabel;
        label->setPositionSE(AcGePoint2d(station, elevation));
        label->setPositionSEoffset(AcGePoint2d(station + 1.0, elevation + 2.0));
        label->setVisibility(visible);
        label->setStyleId(style);
        (*section)->labelSet().labelAppend(label);
    };
    add(10.0, 99.0, 1, labelStyle);          // drawn
    add(150.0, 99.0, 1, labelStyle);         // outside the bound
    add(20.0, 98.0, 0, labelStyle);          // hidden
    add(30.0, 97.0, 1, AcDbObjectId::kNull); // its style does not open
    section.reset();
    AcDbObjectPointer<VdDbGeologySection> reading(sectionId, AcDb::kForRead);
    const VdDbGeologySection* open = reading.object();
    const VdRsGeologySectionLabelSet& set = open->labelSet();
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    GeneratorTestView view;
    set.generateLabels(&context.worldDraw(), open, &view);
    using Set = VdRsGeologySectionLabelSet;
    EXPECT_EQ(Set::layout_data.section, open);
    // The second and third were passed over; the fourth was taken up and left out at its style.
    EXPECT_EQ(Set::layout_data.label, set.labelAt(3));
    Set::layout_data.label = set.labelAt(0);
    AcGePoint2d point;
    ASSERT_EQ(Set::layout_FeatureGetLocation(90, point, nullptr), 1);
    EXPECT_EQ(point, AcGePoint2d(20.0, 990.0));
    ASSERT_EQ(Set::layout_FeatureGetLocation(91, point, nullptr), 1);
    EXPECT_EQ(point, AcGePoint2d(22.0, 1010.0));
    COleVariant value(L"untouched");
    EXPECT_EQ(Set::layout_FeatureGetValue(L"Номер ИГЭ", value, nullptr), 0);
    EXPECT_EQ(Set::layout_FeatureGetValue(g_strSectionElementPower, value, nullptr), 0);
    EXPECT_EQ(CString(value.bstrVal), CString(L"untouched"));
    AcGeVector2d direction;
    EXPECT_EQ(Set::layout_FeatureGetDirection(direction), 1);
    EXPECT_EQ(direction, AcGeVector2d(1.0, 0.0));

    // The set's borehole helper: the section style's borehole label style.
    {
        AcDbObjectPointer<VdDbGeologySectionStyle> style(sectionStyle, AcDb::kForWrite);
        style->setBoreholeLabelStyle(labelStyle);
    }
    Generator::layout_data = Generator::LayoutData();
    set.drawGeneratorSectionBorehole(&context.worldDraw(), open, &view);
    EXPECT_EQ(Generator::layout_data.borehole.name, CString(L"B1"));
    set.drawGeneratorSectionElement(&context.worldDraw(), open, &view, labelStyle,
                                    Generator::kGeneratorElementRight);
    EXPECT_EQ(Generator::layout_data.element.anchor, AcGePoint2d(25.0, 965.0));
}
// drawAll draws the point labels as generateLabels does, whatever profile it is given: the
// label's tick starts at its point placed by the view, (2 x 10, 10 x 99), with marker -1.
TEST_F(SectionGeneratorTest, DrawAllDrawsThePointLabels)
{
    auto* style = new VdDbLabelStyle;
    auto* tick = new VdRsLabelEntityLine(nullptr);
    tick->setName(L"tick");
    tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    tick->startPointAnchorPoint().setValue(static_cast<unsigned long>(Generator::kAnchorElement));
    tick->useEndPointAnchor().setValue(0);
    tick->length().setValue(1.0);
    tick->angle().setValue(0.0);
    style->layout().append(tick);
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(L"text");
    text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    text->anchorPoint().setValue(static_cast<unsigned long>(Generator::kAnchorElement));
    text->height().setValue(1.0);
    text->contents().setValue(CString(L"ИГЭ"));
    style->layout().append(text);
    const AcDbObjectId pointStyle = addObject(style);
    {
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
        for (double station : {10.0, 40.0})
        {
            auto* label = new VdRsGeologySectionLabel;
            label->setPositionSE(AcGePoint2d(station, 99.0));
            label->setStyleId(pointStyle);
            section->labelSet().labelAppend(label);
        }
    }
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
    GeneratorTestView view;
    view.setDatabaseDefaults(db); // the labels draw on the view's layer
    const auto drawn = [&](bool all) {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        if (all)
            section->labelSet().drawAll(&context.worldDraw(), section.object(), &view, nullptr);
        else
            section->labelSet().generateLabels(&context.worldDraw(), section.object(), &view);
        return list;
    };
    const vdhost::GiDisplayList all = drawn(true), generated = drawn(false);
    ASSERT_EQ(all.size(), generated.size());
    int ticks = 0, texts = 0;
    for (size_t i = 0; i < all.size(); ++i)
    {
        const vdhost::GiPrimitive& p = all[i];
        EXPECT_EQ(p.kind, generated[i].kind);
        EXPECT_EQ(p.points, generated[i].points);
        EXPECT_EQ(p.traits.marker, generated[i].traits.marker);
        texts += p.kind == vdhost::GiPrimitive::kText && p.text == L"ИГЭ" ? 1 : 0;
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
        {
            // Label i draws with marker -(i + 1) at its own point.
            const double station = p.traits.marker == -1 ? 10.0 : 40.0;
            EXPECT_TRUE(p.points.front().isEqualTo(AcGePoint3d(2.0 * station, 990.0, 0.0)));
            ++ticks;
        }
    }
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(texts, 2);
    // The feature data is emptied after the pass.
    AcDbObjectPointer<VdDbLabelStyle> open(pointStyle, AcDb::kForRead);
    EXPECT_EQ(open->layout().featureData().valueCount(), 0);
}
} // namespace vdRsGeologySectionGeneratorTest
