// The segment band: the cells of a section against the hand example (uphill, level and
// downhill with their grades per mille and horizontal lengths), the grade precision that classes
// a nearly level segment (4 and -1), segments left out (an end outside the window, a vertical
// step, an end of undefined elevation, invisible points between), the selector's other style for narrow cells, and the filing.

#include "VdDbSampleLineTestSupport.h"

#include "RefusedReads.h"
#include "SectionBandTestSupport.h"

#include "VdDbSectionViewBandStyleSegment.h"
#include "VdRsCrossSectionPoint.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityText.h"
#include "VdRsStyleSelector.h"

#include <vector>

namespace vdDbSectionViewBandStyleSegmentTest
{
namespace
{
class SegmentBandTest : public SampleLineTest
{
protected:
    // The cells drawn for the points on a band whose bottom is at y = -30, view -20..20.
    SectionBandDrawing draw(const VdDbSectionViewBandStyleSegment& style, const std::vector<AcGePoint2d>& points,
                            const VdRsStyleSelector* selector = nullptr, int hideSecond = 0)
    {
        const AcDbObjectId line = addLineAt(50.0 + 10.0 * m_lines++);
        const AcDbObjectId section = addSection(line, L"Земля", points);
        if (hideSecond != 0)
        {
            AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
            open->pointAt(1)->setVisibility(0);
        }
        const AcDbObjectId viewId = addView(line, -20.0, 20.0, 95.0, 105.0);
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForRead);
        VdGiWorldDraw recorder;
        EXPECT_EQ(style.drawBand(&recorder, -30.0, view.object(), open.object(), selector), 1);
        return sectionBandRecorded(recorder);
    }
    // A style whose three layouts write U, H and D with the cell's start offset.
    static VdDbSectionViewBandStyleSegment* marked()
    {
        auto* style = new VdDbSectionViewBandStyleSegment;
        const wchar_t* marks[3] = {L"U", L"D", L"H"};
        VdRsLabelLayout* layouts[3] = {&style->layoutUphillSegment(), &style->layoutDownhillSegment(),
                                       &style->layoutHorizontalSegment()};
        for (int i = 0; i < 3; ++i)
        {
            auto* text = new VdRsLabelEntityText(nullptr);
            text->setName(L"Метка");
            text->contents() = CString(marks[i]);
            text->anchorEntity() = CString(L"<ОБЪЕКТ>");
            text->anchorPoint() = 56u;
            layouts[i]->append(text);
        }
        return style;
    }

private:
    int m_lines = 0;
};

// (-10, 100), (0, 101), (5, 101), (12, 100.3): uphill 0.1, level, downhill -0.1; lengths 10, 5, 7.
TEST_F(SegmentBandTest, CellsOfTheHandExample)
{
    VdDbSectionViewBandStyleSegment style;
    style.createDefault();
    EXPECT_EQ(style.height(), 10.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Сегменты сечения"));
    const SectionBandDrawing drawing =
        draw(style, {AcGePoint2d(-10.0, 100.0), AcGePoint2d(0.0, 101.0), AcGePoint2d(5.0, 101.0),
                     AcGePoint2d(12.0, 100.3)});
    const std::vector<CString> expected = {L"100", L"10.00", L"0", L"5.00", L"-100", L"7.00"};
    EXPECT_EQ(drawing.contents(), expected);
    // Each cell: left and right border, the slope line; anchors 50..58 on the band -30..-20.
    ASSERT_EQ(drawing.lines.size(), 9u);
    EXPECT_EQ(drawing.lines[0].first, AcGePoint2d(-10.0, -20.0)); // uphill left border, 50 to 56
    EXPECT_EQ(drawing.lines[0].second, AcGePoint2d(-10.0, -30.0));
    EXPECT_EQ(drawing.lines[2].first, AcGePoint2d(-10.0, -30.0)); // uphill slope, 56 to 52
    EXPECT_EQ(drawing.lines[2].second, AcGePoint2d(0.0, -20.0));
    EXPECT_EQ(drawing.lines[5].first, AcGePoint2d(0.0, -25.0));   // level slope, 53 to 55
    EXPECT_EQ(drawing.lines[5].second, AcGePoint2d(5.0, -25.0));
    EXPECT_EQ(drawing.lines[8].first, AcGePoint2d(5.0, -20.0));   // downhill slope, 50 to 58
    EXPECT_EQ(drawing.lines[8].second, AcGePoint2d(12.0, -30.0));
}

// Which cells are drawn, and of which kind, by the marks U, H and D.
TEST_F(SegmentBandTest, WhichCellsAndOfWhichKind)
{
    std::unique_ptr<VdDbSectionViewBandStyleSegment> style(marked());
    const struct
    {
        const char* what;
        int precision;
        std::vector<AcGePoint2d> points;
        int hideSecond;
        std::vector<CString> marks;
    } cases[] = {
        {"a grade of 0.00001 rounds to level", 4, {{0.0, 100.0}, {10.0, 100.0001}}, 0, {L"H"}},
        {"unrounded it rises", -1, {{0.0, 100.0}, {10.0, 100.0001}}, 0, {L"U"}},
        {"an end outside the window", 4, {{-25.0, 100.0}, {-10.0, 101.0}, {0.0, 100.0}}, 0, {L"D"}},
        {"a vertical step", 4, {{0.0, 100.0}, {0.0, 102.0}, {5.0, 102.0}}, 0, {L"H"}},
        {"invisible points are passed over", 4, {{-10.0, 100.0}, {0.0, 90.0}, {10.0, 101.0}}, 1, {L"U"}},
        {"one point draws nothing", 4, {{0.0, 100.0}}, 0, {}},
        {"no cell beside an undefined elevation", 4, {{-10.0, 100.0}, {0.0, -1e20}, {10.0, 101.0}, {15.0, 101.0}}, 0,
         {L"H"}},
    };
    for (const auto& c : cases)
    {
        style->setGradePrecision(c.precision);
        EXPECT_EQ(draw(*style, c.points, nullptr, c.hideSecond).contents(), c.marks) << c.what;
    }
    // A kind switched off draws nothing for its cells.
    style->setGradePrecision(4);
    style->displayDownhillSegment()->setVisible(0);
    EXPECT_EQ(draw(*style, {{-10.0, 101.0}, {0.0, 100.0}, {10.0, 101.0}}).contents(), std::vector<CString>({L"U"}));
}

// The selector picks another segment style for cells up to 6 drawing units wide.
TEST_F(SegmentBandTest, TheSelectorChoosesByTheCellWidth)
{
    VdDbSectionViewBandStyleSegment* narrow = marked();
    for (VdRsLabelLayout* layout : {&narrow->layoutUphillSegment(), &narrow->layoutHorizontalSegment()})
        static_cast<VdRsLabelEntityText*>(layout->at(0))->contents() = CString(L"узкая");
    AcDbObjectId narrowId;
    ASSERT_EQ(db->addAcDbObject(narrowId, narrow), Acad::eOk);
    narrow->close();
    std::unique_ptr<VdDbSectionViewBandStyleSegment> style(marked());
    VdRsStyleSelector selector;
    selector.setUseSelector(1);
    selector.append(0.0, 6.0, narrowId);
    const std::vector<CString> marks = {L"U", L"узкая", L"узкая"};
    EXPECT_EQ(draw(*style, {{-10.0, 100.0}, {0.0, 101.0}, {5.0, 101.0}, {10.0, 102.0}}, &selector).contents(),
              marks);
}

TEST_F(SegmentBandTest, Filing)
{
    VdDbSectionViewBandStyleSegment source;
    source.setGradePrecision(-1);
    source.setHeight(7.0);
    source.createDefault();
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
    ASSERT_EQ(source.dwgOutFields(&out), Acad::eOk);
    VdDbSectionViewBandStyleSegment read;
    vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
    in.setBytes(out.bytes());
    ASSERT_EQ(read.dwgInFieldsWhole(&in), Acad::eOk);
    EXPECT_EQ(read.gradePrecision(), -1);
    EXPECT_EQ(read.layoutUphillSegment().count(), 5);
    EXPECT_EQ(read.layoutCount(), 3);
    VdDbSectionViewBandStyleSegment& self = read;
    read = self; // assigned to itself: nothing changes
    EXPECT_EQ(read.layoutCount(), 3);
    EXPECT_EQ(read.layoutHorizontalSegment().count(), 5);
    // The read layouts answer the band's values again.
    EXPECT_NE(read.layoutDownhillSegment().featureData().featureGetValueFunc(), nullptr);

    // Forty cuts spread over the stream (a full style's stream is long) are refused and leave a
    // style as it was.
    const std::vector<std::uint8_t> bytes = out.bytes();
    VdDbSectionViewBandStyleSegment target;
    const auto filed = [this](const VdDbSectionViewBandStyleSegment& style) {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(style.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    };
    const std::vector<std::uint8_t> before = filed(target);
    const size_t step = bytes.size() / 40 + 1;
    for (size_t length = 0; length < bytes.size(); length += step)
    {
        vdhost::DwgMemoryFiler cut(AcDb::kFileFiler, db);
        cut.setBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length)));
        EXPECT_NE(target.dwgInFieldsWhole(&cut), Acad::eOk) << length;
        ASSERT_EQ(filed(target), before) << length;
    }
}
} // namespace
} // namespace vdDbSectionViewBandStyleSegmentTest
