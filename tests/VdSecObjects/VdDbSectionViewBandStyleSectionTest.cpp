// The section-data band: step lists of an interval over a window (order, edges, no interval,
// the cap on a tiny one), offset labels, section point labels with weeding, labels at other
// alignments, the distance cells against the hand example (clamped to the window, the mute
// distance, the tolerance of the precision, a pair beyond both edges, the selector by drawn
// width), the default layouts and switches of createDefaultElevation, and the filing of a
// version 2 style that gains the projection and alignment components.

#include "VdDbSampleLineTestSupport.h"

#include "SectionBandTestSupport.h"

#include "VdDbSectionViewBandStyleSection.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityText.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsStyleSelector.h"

#include <cmath>
#include <limits>
#include <vector>

namespace vdDbSectionViewBandStyleSectionTest
{
namespace
{
using Offsets = std::vector<double>;

Offsets steps(double interval, double left, double right)
{
    AcGeDoubleArray list;
    VdDbSectionViewBandStyleSection::stepList(interval, left, right, list);
    return Offsets(list.begin(), list.end());
}

TEST(SectionDataBand, StepLists)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double interval, left, right;
        Offsets expected;
    } cases[] = {
        {10.0, -25.0, 25.0, {0.0, -10.0, -20.0, 10.0, 20.0}},
        {10.0, -20.0, 20.0, {0.0, -10.0, 10.0}},
        {5.0, -25.0, 25.0, {0.0, -5.0, -10.0, -15.0, -20.0, 5.0, 10.0, 15.0, 20.0}},
        {5.0, 0.0, 12.0, {0.0, 5.0, 10.0}},
        {5.0, 0.0, 0.0, {}},
        {0.0, -25.0, 25.0, {}},
        {-5.0, -25.0, 25.0, {}},
        {nan, -25.0, 25.0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(steps(c.interval, c.left, c.right), c.expected) << c.interval << " " << c.left << " " << c.right;
    // A tiny interval stops at the cap; its values are k times the interval, not a running sum.
    const Offsets many = steps(1e-9, -25.0, 25.0);
    EXPECT_EQ(many.size(), static_cast<size_t>(VdDbSectionViewBandStyleSection::kMaxStepCount));
    EXPECT_EQ(many[3], -3.0 * 1e-9);
}

class SectionDataBandTest : public SampleLineTest
{
protected:
    // Draws the band (bottom at y = -30) for a view -25..25 of a new line with a section of the
    // points; section 2 when points2 is not empty.
    SectionBandDrawing draw(const VdDbSectionViewBandStyleSection& style, const std::vector<AcGePoint2d>& points,
                            double weeding = 0.0, const VdRsStyleSelector* selector = nullptr,
                            const std::vector<AcGePoint2d>& points2 = {}, double alignmentOffset = 1e20)
    {
        const AcDbObjectId line = addLineAt(20.0 + 5.0 * m_lines++);
        const AcDbObjectId s1 = addSection(line, L"Земля", points);
        const AcDbObjectId s2 = points2.empty() ? AcDbObjectId::kNull : addSection(line, L"Проект", points2);
        const AcDbObjectId viewId = addView(line, -25.0, 25.0, 90.0, 110.0);
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        if (alignmentOffset != 1e20)
        {
            auto* record = new VdRsSectionViewAlignment(alignmentOffset, 101.0);
            record->setAlignmentType(VdSc::kAlignmentBoth);
            view->alignmentSet().append(record);
        }
        AcDbObjectPointer<VdDbCrossSection> section1(s1, AcDb::kForRead);
        AcDbObjectPointer<VdDbCrossSection> section2;
        if (!s2.isNull())
            section2.open(s2, AcDb::kForRead);
        VdGiWorldDraw recorder;
        EXPECT_EQ(style.drawBand(&recorder, -30.0, view.object(), section1.object(),
                                 s2.isNull() ? nullptr : section2.object(), weeding, selector),
                  1);
        return sectionBandRecorded(recorder);
    }
    static std::vector<CString> nonEmpty(const SectionBandDrawing& drawing)
    {
        std::vector<CString> result;
        for (const CString& text : drawing.contents())
            if (!text.IsEmpty())
                result.push_back(text);
        return result;
    }
    static Offsets textXs(const SectionBandDrawing& drawing)
    {
        Offsets result;
        for (const SectionBandText& text : drawing.texts)
            result.push_back(text.location.x);
        return result;
    }
    static std::vector<AcGePoint2d> ground()
    {
        return {{-30.0, 100.0}, {-12.5, 101.0}, {0.0, 102.0}, {7.25, 101.5}, {40.0, 100.0}};
    }

private:
    int m_lines = 0;
};

// Major labels at 0, -10, -20, 10, 20 of a window -25..25; section point labels weeded by 2;
// an alignment's label at its offset.
TEST_F(SectionDataBandTest, OffsetPointAndAlignmentLabels)
{
    VdDbSectionViewBandStyleSection style;
    style.createDefault();
    style.displayMinorOffset()->setVisible(0);
    EXPECT_EQ(textXs(draw(style, ground())), Offsets({0.0, -10.0, -20.0, 10.0, 20.0}));
    style.displayMinorOffset()->setVisible(1);
    EXPECT_EQ(draw(style, ground()).texts.size(), 5u + 9u); // minor labels also where major ones stand

    style.createDefaultElevation();
    const std::vector<AcGePoint2d> points = {{0.0, 100.0}, {1.0, 100.0}, {1.5, 100.0}, {2.5, 100.0}, {6.0, 100.0}};
    EXPECT_EQ(textXs(draw(style, points, 2.0)), Offsets({0.0, 2.5, 6.0}));
    EXPECT_EQ(textXs(draw(style, points, 0.0)).size(), 5u);
    // Section 2's points, with their own elevations.
    EXPECT_EQ(draw(style, points, 2.0, nullptr, {{-4.0, 99.0}, {4.0, 99.5}}).texts.size(), 5u);

    style.displaySurface1Point()->setVisible(0);
    style.displaySurface2Point()->setVisible(0);
    style.displayAlignment()->setVisible(1);
    const SectionBandDrawing axis = draw(style, points, 0.0, nullptr, {}, 5.0);
    EXPECT_EQ(textXs(axis), Offsets({5.0}));
    EXPECT_EQ(nonEmpty(axis), std::vector<CString>({L"101.00"}));
}

// Section 2's points are labelled with section 1's elevation at their offsets; section 1
// (-20, 100), (0, undefined), (20, 104) has none before its first point, beside its undefined
// point or on it, and its defined vertices' own elevations on them.
TEST_F(SectionDataBandTest, NoElevationWhereTheOtherSectionHasNone)
{
    VdDbSectionViewBandStyleSection style;
    style.createDefaultElevation();
    style.displaySurface1Point()->setVisible(0);
    const std::vector<AcGePoint2d> broken = {{-20.0, 100.0}, {0.0, -1e20}, {20.0, 104.0}};
    const std::vector<AcGePoint2d> labelled = {{-22.0, 90.0}, {-20.0, 90.0}, {-10.0, 90.0},
                                               {0.0, 90.0},   {10.0, 90.0},  {20.0, 90.0}};
    const SectionBandDrawing drawing = draw(style, broken, 0.0, nullptr, labelled);
    EXPECT_EQ(nonEmpty(drawing), std::vector<CString>({L"100.00", L"104.00"}));
    Offsets labelledAt;
    for (const SectionBandText& text : drawing.texts)
        if (!text.contents.IsEmpty())
            labelledAt.push_back(text.location.x);
    EXPECT_EQ(labelledAt, Offsets({-20.0, 20.0}));
}

// View -25..25, centre line on, section points -30, -12.5, 0, 7.25, 40: cells (-25, -12.5),
// (-12.5, 0), (0, 7.25), (7.25, 25) with 12.5, 12.5, 7.25 and 17.75.
TEST_F(SectionDataBandTest, DistanceCells)
{
    VdDbSectionViewBandStyleSection style;
    style.createDefaultDistance();
    style.setCenterlineUse(1);
    SectionBandDrawing cells = draw(style, ground());
    EXPECT_EQ(cells.verticalXs(), Offsets({-25.0, -12.5, -12.5, 0.0, 0.0, 7.25, 7.25, 25.0}));
    EXPECT_EQ(nonEmpty(cells), std::vector<CString>({L"12.50", L"12.50", L"7.25", L"17.75"}));

    // The mute distance silences the two cells of 12.5; their borders stay.
    style.setMuteDistance(12.5);
    cells = draw(style, ground());
    EXPECT_EQ(cells.verticalXs().size(), 8u);
    EXPECT_EQ(nonEmpty(cells), std::vector<CString>({L"7.25", L"17.75"}));
    style.setMuteDistance(0.0);
    style.setCenterlineUse(0);

    // Offsets 1.00004 and 1.00009 are one boundary at precision 4, two at precision 5 (the cell
    // between them is too narrow to draw, so the next cell starts at the second).
    const std::vector<AcGePoint2d> close = {{0.0, 100.0}, {1.00004, 100.0}, {1.00009, 100.0}, {5.0, 100.0}};
    EXPECT_EQ(draw(style, close).verticalXs(), Offsets({0.0, 1.00004, 1.00004, 5.0}));
    style.setPrecision(5);
    EXPECT_EQ(draw(style, close).verticalXs(), Offsets({0.0, 1.00004, 1.00009, 5.0}));
    style.setPrecision(4);

    // A pair beyond both edges is no cell.
    EXPECT_TRUE(draw(style, {{-40.0, 100.0}, {40.0, 100.0}}).lines.empty());

    // Major steps alone as boundaries: -20..20 in cells of 10 (the window's edges are none).
    style.setMajorOffsetUse(1);
    style.setSurface1UsePoint(0);
    EXPECT_EQ(nonEmpty(draw(style, ground())), std::vector<CString>({L"10.00", L"10.00", L"10.00", L"10.00"}));
}

// The selector takes the cell's drawn width before clamping: of the cells (-30, -20), (-20, 0)
// and (0, 7.25) only the last is within 0..8; the first, 10 wide, is clamped to (-25, -20) and
// shows 5.
TEST_F(SectionDataBandTest, TheSelectorChoosesByTheDrawnWidth)
{
    auto* narrow = new VdDbSectionViewBandStyleSection;
    narrow->createDefaultDistance();
    static_cast<VdRsLabelEntityText*>(narrow->layoutDistance().at(L"Расстояние"))->contents() = CString(L"узкая");
    AcDbObjectId narrowId;
    ASSERT_EQ(db->addAcDbObject(narrowId, narrow), Acad::eOk);
    narrow->close();
    VdDbSectionViewBandStyleSection style;
    style.createDefaultDistance();
    VdRsStyleSelector selector;
    selector.setUseSelector(1);
    selector.append(0.0, 8.0, narrowId);
    const std::vector<AcGePoint2d> points = {{-30.0, 100.0}, {-20.0, 100.0}, {0.0, 100.0}, {7.25, 100.0}};
    EXPECT_EQ(nonEmpty(draw(style, points, 0.0, &selector)), std::vector<CString>({L"5.00", L"20.00", L"узкая"}));
}

TEST_F(SectionDataBandTest, DefaultsOfTheElevationStyle)
{
    VdDbSectionViewBandStyleSection style;
    EXPECT_EQ(style.height(), 10.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Данные сечения"));
    EXPECT_EQ(style.layoutCount(), 7);
    EXPECT_EQ(style.layoutNameAt(6), CString(L"Оси трасс"));
    style.createDefaultElevation();
    EXPECT_EQ(style.height(), 15.0);
    const int visible[10] = {1, 1, 1, 0, 0, 1, 1, 0, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), visible[i]) << i;
    const int components[7] = {1, 1, 1, 1, 3, 1, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(style.layoutObjectAt(i)->count(), components[i]) << i;
}

// A style as version 2 filed it: eight components, five layouts, no projection flag.
class OldSectionStyle : public VdDbSectionViewBandStyleSection
{
public:
    OldSectionStyle()
    {
        for (int i = 0; i < 2; ++i)
        {
            delete m_arrDisplayStyles2d.last();
            m_arrDisplayStyles2d.removeLast();
            delete m_arrDisplayStyles3d.last();
            m_arrDisplayStyles3d.removeLast();
        }
    }
};

TEST_F(SectionDataBandTest, OlderStylesGainTwoComponents)
{
    OldSectionStyle old;
    old.createDefault();
    VdDbSectionViewBandStyleSection read;
    for (const Adesk::UInt32 version : {1u, 2u})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        ASSERT_EQ(old.VdDbSectionViewBandStyle::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(version);
        for (VdRsLabelLayout* layout : {&old.layoutMajorOffset(), &old.layoutMinorOffset(), &old.layoutSurface1Point(),
                                        &old.layoutSurface2Point(), &old.layoutDistance()})
            ASSERT_EQ(layout->dwgOutFields(&out), Acad::eOk);
        out.writeInt32(3);
        out.writeDouble(20.0);
        out.writeDouble(2.0);
        // Centre line, (version 2: existing and designed alignments,) major, minor, section 1
        // and section 2 points.
        const std::vector<bool> flags = version == 1 ? std::vector<bool>{true, true, true, true, false}
                                                     : std::vector<bool>{true, true, false, false, true, true, false};
        for (const bool flag : flags)
            out.writeBoolean(flag);
        out.writeDouble(1.5);

        read.setProjectionUse(0);
        read.setAlignmentExistingUse(0);
        read.setMajorOffsetUse(0);
        vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
        in.setBytes(out.bytes());
        ASSERT_EQ(read.dwgInFieldsWhole(&in), Acad::eOk);
        ASSERT_EQ(read.displayStyle2dCount(), 10);
        EXPECT_EQ(read.displayProjection()->name(), CString(L"Проекции"));
        EXPECT_EQ(read.displayAlignment()->visible(), 0);
        EXPECT_EQ(read.displayStyle3dCount(), 10);
        EXPECT_EQ(read.precision(), 3);
        EXPECT_EQ(read.majorOffsetInterval(), 20.0);
        EXPECT_EQ(read.centerlineUse(), 1);
        EXPECT_EQ(read.alignmentExistingUse(), version == 2 ? 1 : 0);
        EXPECT_EQ(read.alignmentDesignedUse(), 0);
        EXPECT_EQ(read.majorOffsetUse(), version == 2 ? 0 : 1);
        EXPECT_EQ(read.minorOffsetUse(), 1);
        EXPECT_EQ(read.surface2UsePoint(), 0);
        EXPECT_EQ(read.projectionUse(), 0);
        EXPECT_EQ(read.muteDistance(), 1.5);
        EXPECT_EQ(read.layoutDistance().count(), 3);
        EXPECT_EQ(read.layoutProjection().count(), 0);
    }

    // Assigned to itself a style keeps its layouts and its registry.
    VdDbSectionViewBandStyleSection& self = read;
    read = self;
    EXPECT_EQ(read.layoutCount(), 7);
    EXPECT_EQ(read.layoutDistance().count(), 3);

    // Written back it is version 3 and reads whole, the two components kept.
    vdhost::DwgMemoryFiler again(AcDb::kFileFiler, db);
    ASSERT_EQ(read.dwgOutFields(&again), Acad::eOk);
    VdDbSectionViewBandStyleSection back;
    vdhost::DwgMemoryFiler in2(AcDb::kFileFiler, db);
    in2.setBytes(again.bytes());
    ASSERT_EQ(back.dwgInFieldsWhole(&in2), Acad::eOk);
    EXPECT_EQ(back.displayStyle2dCount(), 10);
    EXPECT_EQ(back.muteDistance(), 1.5);

    // A newer version is refused and changes nothing.
    vdhost::DwgMemoryFiler newer(AcDb::kFileFiler, db);
    ASSERT_EQ(old.VdDbSectionViewBandStyle::dwgOutFields(&newer), Acad::eOk);
    newer.writeUInt32(4);
    vdhost::DwgMemoryFiler in3(AcDb::kFileFiler, db);
    in3.setBytes(newer.bytes());
    EXPECT_EQ(back.dwgInFieldsWhole(&in3), Acad::eMakeMeProxy);
    EXPECT_EQ(back.displayStyle2dCount(), 10);
}
} // namespace
} // namespace vdDbSectionViewBandStyleSectionTest
