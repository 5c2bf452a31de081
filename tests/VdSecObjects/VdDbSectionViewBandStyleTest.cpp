// The base of the section view's band styles: the title placed by its attachment against hand
// values, the frame's four selectable sides (and nothing when every component is off), the
// title's tokens from the band and the style, the values and anchors the derived styles' layouts
// offer, the text style handed to the derived style's layouts, and the filing (version 1
// without attachment and inset, 301, refused reads).

#include "VdDbSampleLineTestSupport.h"

#include "RefusedReads.h"
#include "SectionBandTestSupport.h"

#include "VdDbSectionViewBandStyle.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdDbSectionViewBandStyleSegment.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelLayout.h"
#include "VdRsSectionViewBand.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include <memory>
#include <vector>

namespace vdDbSectionViewBandStyleTest
{
namespace
{
struct Border
{
    SectionBandDrawing drawing;
    int marker = 1;
    AcArray<AcGePoint2d> starts;
    AcArray<AcGePoint2d> ends;
};

// The band from (100, 10) to (200, 18).
Border drawBorder(const VdDbSectionViewBandStyle& style, VdRsSectionViewBand* band = nullptr)
{
    Border border;
    VdGiWorldDraw recorder;
    style.drawBandBorder(&recorder, nullptr, band, AcGePoint2d(100.0, 10.0), AcGePoint2d(200.0, 18.0), border.marker,
                         border.starts, border.ends);
    border.drawing = sectionBandRecorded(recorder);
    return border;
}

CString token(const wchar_t* name)
{
    std::unique_ptr<VdStValue> value(vdstDefaultValue(VdSt::kValueString, name, nullptr));
    return value->formatString();
}

// Title box 80 wide at 5 from the band: x 15..95; inset 1; style height 8.
TEST(SectionViewBandStyle, TheTitleStandsByItsAttachment)
{
    VdDbSectionViewBandStyle style;
    ASSERT_EQ(style.height(), 8.0);
    const struct
    {
        int attachment;
        double x, y;
    } cases[] = {{0, 16.0, 17.0}, {4, 55.0, 14.0}, {8, 94.0, 11.0}, {2, 94.0, 17.0}, {6, 16.0, 11.0}};
    for (const auto& c : cases)
    {
        style.setTitleTextAttachmentType(static_cast<VdSt::TextAttachmentType>(c.attachment));
        const Border border = drawBorder(style);
        ASSERT_EQ(border.drawing.texts.size(), 1u) << c.attachment;
        const SectionBandText& text = border.drawing.texts[0];
        EXPECT_DOUBLE_EQ(text.location.x, c.x) << c.attachment;
        EXPECT_DOUBLE_EQ(text.location.y, c.y) << c.attachment;
        EXPECT_EQ(text.attachment, c.attachment + 1);
        EXPECT_EQ(text.width, 76.0);
        EXPECT_EQ(text.contents, CString(L"Заголовок"));
    }
    // The title box: its two sides at x 15 and 95.
    const Border border = drawBorder(style);
    const std::vector<double> xs = border.drawing.verticalXs();
    EXPECT_NE(std::find(xs.begin(), xs.end(), 15.0), xs.end());
    EXPECT_NE(std::find(xs.begin(), xs.end(), 95.0), xs.end());
}

TEST(SectionViewBandStyle, TheFrameTakesFourMarkers)
{
    VdDbSectionViewBandStyle style;
    style.displayTitleBorder()->setVisible(0);
    style.displayTitleText()->setVisible(0);
    Border border = drawBorder(style);
    EXPECT_EQ(border.marker, 5);
    ASSERT_EQ(border.starts.length(), 4);
    const AcGePoint2d starts[4] = {{100.0, 10.0}, {100.0, 18.0}, {200.0, 18.0}, {200.0, 10.0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(border.starts[i], starts[i]) << i;
        EXPECT_EQ(border.ends[i], starts[(i + 1) % 4]) << i;
    }
    EXPECT_TRUE(border.drawing.texts.empty());

    style.displayBandBorder()->setVisible(0);
    border = drawBorder(style);
    EXPECT_EQ(border.marker, 1);
    EXPECT_EQ(border.starts.length(), 0);
    EXPECT_TRUE(border.drawing.lines.empty());
}

TEST(SectionViewBandStyle, TitleTokensNameTheBandAndTheStyle)
{
    VdDbSectionViewBandStyle style;
    style.setName(L"Стандартный");
    style.setTitleTextContent(token(L"Тип полоски") + L" | " + token(L"Стиль полоски") + L" | " +
                              token(L"Описание полоски"));
    VdRsSectionViewBand band(VdRsSectionViewBand::kTypeSegment);
    band.setDescription(L"слева");
    const Border border = drawBorder(style, &band);
    ASSERT_EQ(border.drawing.texts.size(), 1u);
    EXPECT_EQ(border.drawing.texts[0].contents, CString(L"Сегменты сечения | Стандартный | слева"));
    // The context is empty again after the title.
    EXPECT_EQ(VdDbSectionViewBandStyle::layout_data.band, nullptr);
}

// Every layout of the derived styles offers the editors its values and the cell's anchors,
// numbered from 50 by rows and columns: the distance cells and the segments all nine, the
// section data's point labels the centre column only. A copy connects its layouts again
// without doubling them.
TEST(SectionViewBandStyle, TheLayoutsOfferTheirValuesAndAnchors)
{
    const wchar_t* const captions[9] = {L"Вверх влево",    L"Вверх по центру",    L"Вверх вправо",
                                        L"Середина влево", L"Середина по центру", L"Середина вправо",
                                        L"Вниз влево",     L"Вниз по центру",     L"Вниз вправо"};
    const VdDbSectionViewBandStyleSection section;
    const VdDbSectionViewBandStyleSegment segment;
    const VdDbSectionViewBandStyleSection sectionCopy(section);
    const VdDbSectionViewBandStyleSegment segmentCopy(segment);
    const struct
    {
        const VdDbSectionViewBandStyle* style;
        int layout;
        int values;
        bool allAnchors;
    } cases[] = {{&section, 0, 5, false}, {&section, 1, 5, false},    {&section, 2, 5, false},
                 {&section, 3, 5, false}, {&section, 4, 3, true},     {&section, 5, 10, false},
                 {&section, 6, 8, false}, {&sectionCopy, 4, 3, true}, {&sectionCopy, 6, 8, false},
                 {&segment, 0, 8, true},  {&segment, 2, 8, true},     {&segmentCopy, 1, 8, true}};
    for (const auto& c : cases)
    {
        const VdStFeatureData& data = c.style->layoutObjectAt(c.layout)->featureData();
        const CString name = c.style->layoutNameAt(c.layout);
        EXPECT_EQ(data.valueCount(), c.values) << name;
        EXPECT_NE(data.featureGetLocationFunc(), nullptr) << name;
        EXPECT_NE(data.featureGetValueFunc(), nullptr) << name;
        std::vector<unsigned long> anchors;
        for (unsigned long i = 0; i < 9; ++i)
            if (c.allAnchors || i % 3 == 1)
                anchors.push_back(i);
        ASSERT_EQ(data.locationCount(), static_cast<int>(anchors.size())) << name;
        for (int k = 0; k < data.locationCount(); ++k)
        {
            EXPECT_EQ(data.locationNumber(k), 50 + anchors[k]) << name << " " << k;
            EXPECT_EQ(data.locationCaption(k), CString(captions[anchors[k]])) << name << " " << k;
        }
    }
}

class SectionViewBandStyleFilingTest : public SampleLineTest
{
};

TEST_F(SectionViewBandStyleFilingTest, TextStyleAndFiling)
{
    // The derived style's layouts take the text style.
    VdDbSectionViewBandStyleSegment segment;
    ASSERT_EQ(segment.layoutCount(), 3);
    const AcDbObjectId styleId = alignmentId; // any id will do for the property
    segment.setTextStyle(styleId);
    for (int i = 0; i < segment.layoutCount(); ++i)
        EXPECT_EQ(segment.layoutObjectAt(i)->textStyle().value(), styleId) << i;
    EXPECT_EQ(segment.layoutNameAt(2), CString(L"Горизонтальный сегмент"));

    VdDbSectionViewBandStyle source;
    source.setHeight(12.0);
    source.setTitleWidth(60.0);
    source.setTitleTextContent(L"Полоса");
    source.setTitleTextAttachmentType(VdSt::kTextAttachmentBottomRight);
    source.setTitleTextOffset(2.0);
    VdDbSectionViewBandStyle target;
    checkRefusedReads(source, target, "band style");

    // Version 1 ends after the title content: attachment and inset keep 4 and 1.
    for (const Adesk::UInt32 version : {1u, 3u})
    {
        VdDbSectionViewBandStyle blank;
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        ASSERT_EQ(blank.VdDbObjectStyle::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(version);
        out.writeDouble(11.0);
        out.writeHardPointerId(AcDbObjectId::kNull);
        out.writeDouble(70.0);
        out.writeDouble(4.0);
        out.writeDouble(3.0);
        out.writeHardPointerId(AcDbObjectId::kNull);
        out.writeString(L"Старый");
        VdDbSectionViewBandStyle read;
        vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
        in.setBytes(out.bytes());
        if (version == 1)
        {
            ASSERT_EQ(read.dwgInFieldsWhole(&in), Acad::eOk);
            EXPECT_EQ(read.height(), 11.0);
            EXPECT_EQ(read.titleTextContent(), CString(L"Старый"));
            EXPECT_EQ(read.titleTextAttachmentType(), VdSt::kTextAttachmentMiddleCenter);
            EXPECT_EQ(read.titleTextOffset(), 1.0);
        }
        else
        {
            EXPECT_EQ(read.dwgInFieldsWhole(&in), Acad::eMakeMeProxy);
            EXPECT_EQ(read.height(), 8.0);
        }
    }
}
} // namespace
} // namespace vdDbSectionViewBandStyleTest
