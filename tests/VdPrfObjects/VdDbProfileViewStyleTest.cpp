// The profile view style: defaults of a new drawing (components, axes, tick texts), copies,
// filing of every version with the repair of older component lists, refused reads, the label
// features and their values.

#include "ProfileEntityTestSupport.h"

#include "VdDbProfileViewStyle.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "mfc/COleVariant.h"

#include <memory>
#include <string>

namespace vdDbProfileViewStyleTest
{
namespace
{
using Style = VdDbProfileViewStyle;

class ProfileViewStyleTest : public ProfileEntityTest
{
};

std::vector<std::wstring> names(const Style& style)
{
    std::vector<std::wstring> result;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        result.emplace_back(static_cast<const wchar_t*>(style.displayStyle2dAt(i)->name()));
    return result;
}

std::vector<int> visibility(const Style& style)
{
    std::vector<int> result;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        result.push_back(style.displayStyle2dAt(i)->visible());
    return result;
}

// A style whose plan list an older release kept, all components switched off: 35 components
// (today's first 34 and one at index 34 that today's layout has not), 36 (the geometry-point
// grid after it), 38 (today's), 39 (the regions after the grid), or any other count of today's
// first ones. Older drawings captioned the left minor grid like the major one.
struct OldViewStyle : Style
{
    explicit OldViewStyle(int count)
    {
        const Style reference;
        deleteDisplayStyles();
        deleteDisplayHatchStyles();
        const bool old = count == 35 || count == 36 || count == 39;
        for (int i = 0; i < count; ++i)
        {
            const int from = !old || i < 34 ? i : i - 1;
            const CString name = old && i == 34 ? CString(L"Старая точка") : reference.displayStyle2dAt(from)->name();
            m_arrDisplayStyles2d.append(new VdRsDisplayStyle(name, this, 0, 0));
        }
        if (count >= 38)
            for (int i = 0; i < 3; ++i)
                m_arrDisplayHatchStyles2d.append(
                    new VdRsDisplayHatchStyle(reference.displayHatchStyle2dAt(i)->name(), this));
        if (count > 9)
            m_arrDisplayStyles2d[9]->setName(L"Левая ось - сетка главных штрихов");
    }
};

// One axis record as the version's writer wrote it.
void writeAxe(AcDbDwgFiler& filer, Adesk::UInt32 version, Adesk::UInt8 side, double major)
{
    filer.writeUInt8(side);
    filer.writeHardPointerId(AcDbObjectId::kNull);
    filer.writeString(L"Ось");
    filer.writeDouble(4.0);
    filer.writeUInt8(2);
    filer.writeDouble(1.0);
    filer.writeDouble(-1.0);
    filer.writeDouble(major);
    filer.writeDouble(3.0);
    filer.writeDouble(2.0);
    filer.writeDouble(7.0);
    filer.writeString(L"major");
    if (version >= 2)
        filer.writeBoolean(side == 2);
    filer.writeDouble(major / 5.0);
    filer.writeDouble(1.0);
    filer.writeDouble(1.5);
    filer.writeDouble(8.0);
    filer.writeString(L"minor");
}

// A style record of the version with the given base part, title location and attachment.
std::vector<std::uint8_t> styleByHand(AcDbDatabase* db, const Style& base, Adesk::UInt32 version,
                                      Adesk::UInt8 location = 5, Adesk::UInt8 attachment = 1)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    base.VdDbObjectStyle::dwgOutFields(&filer);
    filer.writeUInt32(version);
    if (version >= 3)
    {
        filer.writeUInt8(1);
        filer.writeBoolean(false);
    }
    if (version >= 1)
    {
        filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.writeDouble(6.0);
        filer.writeString(L"Окно <[Название окна профиля]>");
        filer.writeUInt8(location);
        filer.writeUInt8(attachment);
        filer.writeDouble(2.0);
        filer.writeDouble(30.0);
        filer.writeDouble(1.25);
        filer.writeBoolean(true);
        filer.writeBoolean(false);
        filer.writeBoolean(true);
        filer.writeDouble(11.0);
        filer.writeDouble(12.0);
        writeAxe(filer, version, 0, 5.0);
        writeAxe(filer, version, 1, 5.0);
        writeAxe(filer, version, 2, 50.0);
        writeAxe(filer, version, 3, 50.0);
    }
    return filer.bytes();
}

CString valueOf(const CString& name)
{
    COleVariant value;
    EXPECT_EQ(Style::layout_FeatureGetValue(name, value, nullptr), 1) << static_cast<const wchar_t*>(name);
    CString text;
    if (value.vt == VT_BSTR)
        text = value.bstrVal;
    else if (value.vt == VT_R8)
        text.Format(L"%.10g", value.dblVal);
    else if (value.vt == VT_I4)
        text.Format(L"%ld", static_cast<long>(value.lVal));
    return text;
}
} // namespace

TEST_F(ProfileViewStyleTest, ANewStyleHoldsTheDefaultsOfANewDrawing)
{
    const Style style;
    ASSERT_EQ(style.displayStyle2dCount(), 38);
    ASSERT_EQ(style.displayHatchStyle2dCount(), 3);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    EXPECT_EQ(std::wstring(style.displayTitleText()->name()), L"Заголовок окна - текст");
    EXPECT_EQ(std::wstring(style.displayLeftAxeMinorGrid()->name()), L"Левая ось - сетка вспомогательных штрихов");
    EXPECT_EQ(std::wstring(style.displayBottomAxeMinorGrid()->name()), L"Нижняя ось - сетка вспомогательных штрихов");
    EXPECT_EQ(std::wstring(style.displayHGPGrid()->name()), L"Точки горизонтальной геометрии");
    EXPECT_EQ(std::wstring(style.displayRegionSpiral()->name()), L"Область горизонтальной геометрии - Клотоиды");
    EXPECT_EQ(std::wstring(style.displayHatchRegionCurve()->name()), L"Область горизонтальной геометрии - Кривые");
    EXPECT_EQ(std::wstring(style.displayHatchRegionTangent()->hatchName()), L"SOLID");
    // Visible: title, left axis but its minor texts and grids, right axis but its title, minor
    // texts and grids, top axis likewise with its title, the bottom axis line only.
    const std::vector<int> expected = {1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1,
                                       1, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(visibility(style), expected);
    for (int i = 0; i < 38; ++i)
        EXPECT_EQ(style.displayStyle2dAt(i)->isHidden(), 0) << i;

    EXPECT_EQ(style.graphDirection(), VdPf::kLeftToRight);
    EXPECT_FALSE(style.isGraphReversed());
    EXPECT_EQ(style.useNegateOffset(), 1);
    EXPECT_EQ(style.titleTextStyle(), vdstStandardTextStyleId(db));
    EXPECT_EQ(style.titleTextHeight(), 5.0);
    EXPECT_EQ(style.titleContent(), CString(L"Окно профиля"));
    EXPECT_EQ(style.titleLocation(), VdSt::kAnchorLocationTopCenter);
    EXPECT_EQ(style.titleAttachment(), VdSt::kTextAttachmentBottomCenter);
    EXPECT_EQ(style.titleOffsetX(), 0.0);
    EXPECT_EQ(style.titleOffsetY(), 25.0);
    EXPECT_EQ(style.titleBorderGap(), 3.75);
    EXPECT_EQ(style.clipHorizontalGrid(), 0);
    EXPECT_EQ(style.clipVerticalGrid(), 0);

    // The elevation and station texts of default values of a new drawing.
    const std::unique_ptr<VdStValue> elevation(vdstDefaultValue(VdSt::kValueElevation, L"Значение отметки", nullptr));
    const std::unique_ptr<VdStValue> station(vdstDefaultValue(VdSt::kValueStation, L"Значение пикета", nullptr));
    ASSERT_NE(elevation, nullptr);
    ASSERT_NE(station, nullptr);
    struct AxeCase
    {
        const Style::Axe& axe;
        int side;
        const wchar_t* title;
        double offsetX, offsetY, major, minor;
        int skip;
        CString text;
    };
    const AxeCase cases[] = {
        {style.axeLeft(), 0, L"Отметки", -15.0, 0.0, 10.0, 2.5, 1, elevation->formatString()},
        {style.axeRight(), 1, L"Отметки", 15.0, 0.0, 10.0, 2.5, 0, elevation->formatString()},
        {style.axeTop(), 2, L"Пикеты", 0.0, 10.0, 100.0, 25.0, 0, station->formatString()},
        {style.axeBottom(), 3, L"Пикеты", 0.0, -10.0, 100.0, 25.0, 0, station->formatString()},
    };
    for (const AxeCase& c : cases)
    {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(c.axe.side, c.side);
        EXPECT_EQ(c.axe.textStyle, vdstStandardTextStyleId(db));
        EXPECT_EQ(c.axe.titleContent, CString(c.title));
        EXPECT_EQ(c.axe.titleTextHeight, 5.0);
        EXPECT_EQ(c.axe.titleLocation, 1);
        EXPECT_EQ(c.axe.titleOffsetX, c.offsetX);
        EXPECT_EQ(c.axe.titleOffsetY, c.offsetY);
        EXPECT_EQ(c.axe.majorInterval, c.major);
        EXPECT_EQ(c.axe.majorTickSize, 2.5);
        EXPECT_EQ(c.axe.majorTextHeight, 2.5);
        EXPECT_EQ(c.axe.majorTextContent, c.text);
        EXPECT_FALSE(c.axe.majorTextContent.IsEmpty());
        EXPECT_EQ(c.axe.skipFirstTick, c.skip);
        EXPECT_EQ(c.axe.minorInterval, c.minor);
        EXPECT_EQ(c.axe.minorTickSize, 1.6);
        EXPECT_EQ(c.axe.minorTextHeight, 1.6);
        EXPECT_TRUE(c.axe.minorTextContent.IsEmpty());
    }
}

TEST_F(ProfileViewStyleTest, OnlyDirectionOneReverses)
{
    Style style;
    for (const int direction : {0, 1, 2, 255})
    {
        style.setGraphDirection(static_cast<VdPf::GraphDirectionType>(direction));
        EXPECT_EQ(style.graphDirection(), direction);
        EXPECT_EQ(style.isGraphReversed(), direction == 1) << direction;
    }
}

TEST_F(ProfileViewStyleTest, WritingAndReadingKeepsEveryMemberAndCopiesAreWhole)
{
    Style style;
    style.setGraphDirection(VdPf::kRightToLeft);
    style.setUseNegateOffset(0);
    style.setTitleContent(L"<[Название окна профиля]> <[Масштаб горизонтальный]>");
    style.setTitleLocation(VdSt::kAnchorLocationBottomRight);
    style.setTitleAttachment(VdSt::kTextAttachmentTopLeft);
    style.setTitleOffsetX(-4.0);
    style.setTitleBorderGap(1.0);
    style.setClipVerticalGrid(1);
    style.axeLeft().skipFirstTick = 0;
    style.axeRight().skipFirstTick = 1;
    style.axeTop().majorInterval = 50.0;
    style.axeBottom().minorTextContent = L"мелко";
    style.displayRegionCurve()->setVisible(1);
    style.displayHatchRegionSpiral()->setHatchName(L"ANSI31");
    const std::vector<std::uint8_t> bytes = filedBytes(style);

    Style copy;
    ASSERT_EQ(readBytes(copy, bytes), Acad::eOk);
    EXPECT_EQ(filedBytes(copy), bytes);
    EXPECT_TRUE(copy.isGraphReversed());
    EXPECT_EQ(copy.useNegateOffset(), 0);
    EXPECT_EQ(copy.axeLeft().skipFirstTick, 0);
    EXPECT_EQ(copy.axeRight().skipFirstTick, 1);
    EXPECT_EQ(copy.axeBottom().minorTextContent, CString(L"мелко"));
    EXPECT_EQ(copy.displayRegionCurve()->visible(), 1);

    Style assigned;
    ASSERT_EQ(assigned.copyFrom(&style), Acad::eOk);
    EXPECT_EQ(filedBytes(assigned), bytes);
    const std::unique_ptr<Style> cloned(static_cast<Style*>(style.clone()));
    EXPECT_EQ(filedBytes(*cloned), bytes);
    EXPECT_NE(cloned->displayTitleText(), style.displayTitleText());
    const Style constructed(style);
    EXPECT_EQ(filedBytes(constructed), bytes);
}

TEST_F(ProfileViewStyleTest, OlderVersionsKeepWhatTheyLack)
{
    const Style base;
    for (const Adesk::UInt32 version : {0u, 1u, 2u, 3u})
    {
        SCOPED_TRACE(version);
        Style style;
        ASSERT_EQ(readBytes(style, styleByHand(db, base, version)), Acad::eOk);
        EXPECT_EQ(style.graphDirection(), version >= 3 ? VdPf::kRightToLeft : VdPf::kLeftToRight);
        EXPECT_EQ(style.useNegateOffset(), version >= 3 ? 0 : 1);
        EXPECT_EQ(style.titleTextHeight(), version >= 1 ? 6.0 : 5.0);
        EXPECT_EQ(style.titleLocation(), version >= 1 ? VdSt::kAnchorLocationTopRight : VdSt::kAnchorLocationTopCenter);
        EXPECT_EQ(style.titleBorderGap(), version >= 1 ? 1.25 : 3.75);
        EXPECT_EQ(style.clipHorizontalGrid(), version >= 1 ? 1 : 0);
        EXPECT_EQ(style.axeTop().majorInterval, version >= 1 ? 50.0 : 100.0);
        EXPECT_EQ(style.axeBottom().minorReserved, version >= 1 ? 8.0 : 0.0);
        // Version 1 has no skip flags: each axis keeps its construction default.
        EXPECT_EQ(style.axeLeft().skipFirstTick, version >= 2 ? 0 : 1);
        EXPECT_EQ(style.axeTop().skipFirstTick, version >= 2 ? 1 : 0);
        EXPECT_EQ(style.axeRight().skipFirstTick, 0);
    }
}

TEST_F(ProfileViewStyleTest, OutOfRangeTitlePlacesAreClampedOnReading)
{
    const Style base;
    struct Case
    {
        Adesk::UInt8 location, attachment;
        VdSt::AnchorLocationType readLocation;
        VdSt::TextAttachmentType readAttachment;
    };
    const Case cases[] = {
        {2, 9, VdSt::kAnchorLocationTopCenter, VdSt::kTextAttachmentBottomCenter},
        {12, 8, VdSt::kAnchorLocationTopCenter, VdSt::kTextAttachmentBottomRight},
        {3, 0, VdSt::kAnchorLocationTopLeft, VdSt::kTextAttachmentTopLeft},
        {11, 200, VdSt::kAnchorLocationBottomRight, VdSt::kTextAttachmentBottomCenter},
    };
    for (const Case& c : cases)
    {
        Style style;
        ASSERT_EQ(readBytes(style, styleByHand(db, base, 3, c.location, c.attachment)), Acad::eOk);
        EXPECT_EQ(style.titleLocation(), c.readLocation) << int(c.location);
        EXPECT_EQ(style.titleAttachment(), c.readAttachment) << int(c.attachment);
    }
}

TEST_F(ProfileViewStyleTest, OlderComponentListsAreBroughtToTodaysThirtyEight)
{
    const Style reference;
    for (const int count : {35, 36, 38, 39})
    {
        SCOPED_TRACE(count);
        const OldViewStyle old(count);
        Style style;
        ASSERT_EQ(readBytes(style, styleByHand(db, old, 3)), Acad::eOk);
        EXPECT_EQ(names(style), names(reference));
        EXPECT_EQ(style.displayHatchStyle2dCount(), 3);
        // What the drawing kept stays off; the point grid added to a 35-list is on, the
        // regions added to a 35- or 36-list are off.
        EXPECT_EQ(style.displayLeftAxeLine()->visible(), 0);
        EXPECT_EQ(style.displayHGPGrid()->visible(), count == 35 ? 1 : 0);
        EXPECT_EQ(style.displayRegionTangent()->visible(), 0);
    }
}

// Lists of no known length are filled up with the default components, so the fixed indices exist.
TEST_F(ProfileViewStyleTest, ListsOfAnUnexpectedLengthAreFilledUp)
{
    const Style reference;
    for (const int count : {0, 12, 37})
    {
        SCOPED_TRACE(count);
        const OldViewStyle old(count);
        Style style;
        ASSERT_EQ(readBytes(style, styleByHand(db, old, 3)), Acad::eOk);
        EXPECT_EQ(names(style), names(reference));
        EXPECT_EQ(style.displayHatchStyle2dCount(), 3);
        EXPECT_EQ(style.displayBottomAxeLine()->visible(), count > 26 ? 0 : 1);
    }
}

TEST_F(ProfileViewStyleTest, ANewerVersionIsRefusedAndChangesNothing)
{
    Style style;
    style.setTitleContent(L"Как было");
    const std::vector<std::uint8_t> before = filedBytes(style);
    const OldViewStyle old(35);
    EXPECT_EQ(readBytes(style, styleByHand(db, old, 4)), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(style), before);
    EXPECT_EQ(style.displayStyle2dCount(), 38);
}

// Reads of the style's own record cut short at every few bytes, or with its version changed,
// are refused and leave the style as it was (its components included).
TEST_F(ProfileViewStyleTest, ARefusedReadChangesNothing)
{
    Style source;
    source.setGraphDirection(VdPf::kRightToLeft);
    source.setTitleContent(L"Источник");
    source.axeBottom().majorTextContent = L"<[Значение пикета]>";
    source.displayTitleText()->setVisible(0);
    Style target;
    target.setTitleBorderGap(9.0);
    target.axeLeft().minorInterval = 1.0;
    const std::vector<std::uint8_t> stream = filedBytes(source);
    const std::vector<std::uint8_t> before = filedBytes(target);
    vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
    source.VdDbObjectStyle::dwgOutFields(&base);
    const size_t own = base.bytes().size();
    ASSERT_LT(own, stream.size());
    for (size_t length = own - 2; length < stream.size(); length += 3)
    {
        const std::vector<std::uint8_t> cut(stream.begin(), stream.begin() + static_cast<long>(length));
        EXPECT_NE(readBytes(target, cut), Acad::eOk) << length;
        ASSERT_EQ(filedBytes(target), before) << "cut at " << length;
    }
    std::vector<std::uint8_t> newer = stream;
    newer[own + 1] = 4; // after the tag byte
    EXPECT_EQ(readBytes(target, newer), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(target), before);
}

TEST_F(ProfileViewStyleTest, FeatureListsOfTheFourConnections)
{
    struct Case
    {
        void (*connect)(VdStFeatureData&);
        std::vector<std::pair<std::wstring, VdSt::ValueType>> values;
    };
    const Case cases[] = {
        {&Style::connectToTitleData,
         {{L"Название окна профиля", VdSt::kValueString},
          {L"Масштаб горизонтальный", VdSt::kValueInteger},
          {L"Масштаб вертикальный", VdSt::kValueInteger},
          {L"Масштаб вертикальный грунтов", VdSt::kValueInteger},
          {L"Диапазон пикетов", VdSt::kValueDistance},
          {L"Начальный пикет", VdSt::kValueStation},
          {L"Конечный пикет", VdSt::kValueStation},
          {L"Диапазон отметок", VdSt::kValueElevation},
          {L"Нижняя отметка", VdSt::kValueElevation},
          {L"Верхняя отметка", VdSt::kValueElevation}}},
        {&Style::connectToAxeTitleData,
         {{L"Диапазон пикетов", VdSt::kValueDistance},
          {L"Начальный пикет", VdSt::kValueStation},
          {L"Конечный пикет", VdSt::kValueStation},
          {L"Масштаб горизонтальный", VdSt::kValueInteger},
          {L"Масштаб вертикальный", VdSt::kValueInteger},
          {L"Масштаб вертикальный грунтов", VdSt::kValueInteger},
          {L"Диапазон отметок", VdSt::kValueElevation},
          {L"Нижняя отметка", VdSt::kValueElevation},
          {L"Верхняя отметка", VdSt::kValueElevation}}},
        {&Style::connectToTickHorizontalData,
         {{L"Значение пикета", VdSt::kValueStation}, {L"Значение по оси абсцисс", VdSt::kValueDouble}}},
        {&Style::connectToTickVerticalData,
         {{L"Значение отметки", VdSt::kValueElevation}, {L"Значение по оси ординат", VdSt::kValueDouble}}},
    };
    for (const Case& c : cases)
    {
        VdStFeatureData data;
        data.valueAppend(vdstDefaultValue(VdSt::kValueDouble, L"прежнее", nullptr), 0);
        c.connect(data);
        ASSERT_EQ(data.valueCount(), static_cast<int>(c.values.size()));
        for (int i = 0; i < data.valueCount(); ++i)
        {
            EXPECT_EQ(std::wstring(data.valueAt(i)->name()), c.values[i].first);
            EXPECT_EQ(data.valueAt(i)->valueType(), c.values[i].second) << i;
            EXPECT_EQ(data.valueUseInEditor(i), 1);
        }
        EXPECT_EQ(data.featureGetValueFunc(), &Style::layout_FeatureGetValue);
    }
}

TEST_F(ProfileViewStyleTest, FeatureValuesComeFromTheViewAndTheTickBeingLabelled)
{
    VdDbProfileView view;
    view.setName(L"ПВ-1");
    view.setStationElevation(120.0, 95.5, 860.0, 140.0);
    view.setScale(2.0, 3.0, 0.4);
    Style::layout_data.view = &view;
    Style::layout_data.value = 17.5;
    Style::layout_data.relativeValue = 7.5;
    EXPECT_EQ(valueOf(L"Название окна профиля"), CString(L"ПВ-1"));
    // 1000 / scale, truncated toward zero.
    EXPECT_EQ(valueOf(L"Масштаб горизонтальный"), CString(L"500"));
    EXPECT_EQ(valueOf(L"Масштаб вертикальный"), CString(L"333"));
    EXPECT_EQ(valueOf(L"Масштаб вертикальный грунтов"), CString(L"2500"));
    EXPECT_EQ(valueOf(L"Диапазон пикетов"), CString(L"740"));
    EXPECT_EQ(valueOf(L"Диапазон отметок"), CString(L"44.5"));
    EXPECT_EQ(valueOf(L"Нижняя отметка"), CString(L"95.5"));
    EXPECT_EQ(valueOf(L"Верхняя отметка"), CString(L"140"));
    EXPECT_EQ(valueOf(L"Значение отметки"), CString(L"17.5"));
    EXPECT_EQ(valueOf(L"Значение по оси ординат"), CString(L"7.5"));
    EXPECT_EQ(valueOf(L"Значение по оси абсцисс"), CString(L"7.5"));
    EXPECT_FALSE(valueOf(L"Начальный пикет").IsEmpty());
    EXPECT_FALSE(valueOf(L"Значение пикета").IsEmpty());

    // An unknown name (case counts) answers 1 and leaves the value as it was.
    COleVariant untouched(42.0);
    EXPECT_EQ(Style::layout_FeatureGetValue(L"нижняя отметка", untouched, nullptr), 1);
    EXPECT_EQ(untouched.dblVal, 42.0);
    Style::layout_data = Style::LayoutData();
}
} // namespace vdDbProfileViewStyleTest
