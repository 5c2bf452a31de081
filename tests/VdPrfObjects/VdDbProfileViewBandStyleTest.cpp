// The band style base: defaults and components, the layout registry per draw-label mode, the
// layout mechanism the kinds use (connecting, the anchor grid, the station range test), filing
// of every version, registration, and the band frame and title with the view's marker counter.

#include "BandStyleTestSupport.h"

#include "AbortRecorder.h"

#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdedColors.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "ge/AcGeContext.h"
#include "mfc/COleVariant.h"

#include <cmath>
#include <string>

namespace vdDbProfileViewBandStyleTest
{
namespace
{
using Style = VdDbProfileViewBandStyle;

class ProfileViewBandStyleTest : public BandStyleTest
{
};

// A record of the version as its writer wrote it, after the given base part.
std::vector<std::uint8_t> recordByHand(AcDbDatabase* db, const Style& base, Adesk::UInt32 version,
                                       Adesk::Int32 mode = 0)
{
    // The qualified call skips virtual dispatch and writes the base class part alone, so the
    // version number that follows stands exactly where the band style's own part begins.
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    base.VdDbObjectStyle::dwgOutFields(&filer);
    filer.writeUInt32(version);
    // The blocks add up: version 0 is the bare number, version 2 holds the first two blocks,
    // version 3 all three. A version above 3 gets the version 3 fields under its higher number,
    // which is enough to test the refusal of newer records.
    if (version >= 1)
    {
        filer.writeDouble(12.0);
        filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.writeDouble(60.0);
        filer.writeDouble(3.0);
        filer.writeDouble(2.5);
        filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.writeString(L"Старый заголовок");
    }
    if (version >= 2)
    {
        // Attachment 0 and offset 0.5 differ from the 4 and 1.0 that stay when this block is
        // absent, so a test can tell whether the block was read.
        filer.writeUInt8(0);
        filer.writeDouble(0.5);
    }
    if (version >= 3)
        filer.writeInt32(mode);
    return filer.bytes();
}

// A text style of the name in the drawing.
AcDbObjectId addTextStyle(AcDbDatabase* db, const wchar_t* name)
{
    AcDbObjectPointer<AcDbTextStyleTable> table(db->textStyleTableId(), AcDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord;
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    // Once the table has added the record, the drawing owns it. It is closed here and not deleted,
    // and a record left open for write would refuse later opens.
    record->close();
    return id;
}
} // namespace

TEST_F(ProfileViewBandStyleTest, DefaultsAndTheBaseComponents)
{
    const Style style;
    EXPECT_EQ(style.height(), 8.0);
    EXPECT_EQ(style.titleWidth(), 80.0);
    EXPECT_EQ(style.titleOffset(), 5.0);
    EXPECT_EQ(style.titleTextHeight(), 2.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Заголовок"));
    EXPECT_EQ(style.titleTextAttachmentType(), VdSt::kTextAttachmentMiddleCenter);
    EXPECT_EQ(style.titleTextOffset(), 1.0);
    EXPECT_EQ(style.drawLabelMode(), VdPf::kDrawLabelSimple);
    EXPECT_EQ(style.textStyle(), vdstStandardTextStyleId());
    EXPECT_EQ(style.titleTextStyle(), vdstStandardTextStyleId());
    // The comparisons above would also pass if both sides were null ids, so this check makes sure
    // that the default text style really exists in the drawing.
    EXPECT_FALSE(style.textStyle().isNull());

    struct Component
    {
        VdRsDisplayStyle* display;
        const wchar_t* name;
        const wchar_t* color;
    };
    // The order of the rows is part of the check: row i must be the component at index i of the
    // style's 2D list.
    const Component components[] = {
        {style.displayBandBorder(), L"Граница полоски", L"5"},
        {style.displayTitleBorder(), L"Граница заголовка", L"5"},
        {style.displayTitleText(), L"Текст заголовка", L"7"},
    };
    ASSERT_EQ(style.displayStyle2dCount(), 3);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    EXPECT_EQ(style.displayHatchStyle2dCount(), 0);
    for (int i = 0; i < 3; ++i)
    {
        const Component& c = components[i];
        // Pointers are compared, so the named accessor and the indexed list must hand out the same
        // object, not just equal ones.
        ASSERT_EQ(c.display, style.displayStyle2dAt(i));
        EXPECT_EQ(c.display->name(), CString(c.name));
        EXPECT_EQ(c.display->visible(), 1);
        EXPECT_EQ(c.display->isHidden(), 0);
        EXPECT_EQ(c.display->color().colorIndex(), vdedStringToColor(c.color).colorIndex());
    }
    // The base style registers no layouts of its own, so both modes start out empty.
    for (const VdPf::ViewBandDrawLabelMode mode : {VdPf::kDrawLabelSimple, VdPf::kDrawLabelExtended})
        EXPECT_EQ(style.layoutCount(mode), 0);
}

TEST_F(ProfileViewBandStyleTest, TheRegistryAnswersPerMode)
{
    // Layout 0 is simple only, layout 1 extended only, layouts 2 and 3 serve both. Simple mode
    // therefore sees layouts 0, 2, 3 and extended mode sees 1, 2, 3, which makes three each.
    BandStyleProbe style({VdPf::kDrawLabelSimple, VdPf::kDrawLabelExtended, VdPf::kDrawLabelBoth,
                          VdPf::kDrawLabelBoth});
    EXPECT_EQ(style.layoutCount(VdPf::kDrawLabelSimple), 3);
    EXPECT_EQ(style.layoutCount(VdPf::kDrawLabelExtended), 3);
    struct Case
    {
        VdPf::ViewBandDrawLabelMode mode;
        int index;
        int layout; // -1: none
    };
    // An index counts only the layouts of the asked mode, in order of registration: index 1 in
    // simple mode is layout 2, because layout 1 is passed over. Index 3 is the first one past the
    // end, and -1 lies below the range.
    const Case cases[] = {
        {VdPf::kDrawLabelSimple, 0, 0},   {VdPf::kDrawLabelSimple, 1, 2},   {VdPf::kDrawLabelSimple, 2, 3},
        {VdPf::kDrawLabelExtended, 0, 1}, {VdPf::kDrawLabelExtended, 1, 2}, {VdPf::kDrawLabelExtended, 2, 3},
        {VdPf::kDrawLabelSimple, 3, -1},  {VdPf::kDrawLabelSimple, 5, -1},  {VdPf::kDrawLabelSimple, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " index " << c.index);
        // An index out of range is an ordinary answer, a null layout and an empty name, so callers
        // can probe without checking the count first.
        if (c.layout < 0)
        {
            EXPECT_EQ(style.layoutObjectAt(c.index, c.mode), nullptr);
            EXPECT_EQ(style.layoutNameAt(c.index, c.mode), CString());
            continue;
        }
        EXPECT_EQ(style.layoutObjectAt(c.index, c.mode), &style.layout(c.layout));
        EXPECT_EQ(style.layoutNameAt(c.index, c.mode), CString(L"L") + std::to_wstring(c.layout).c_str());
    }

    // An assignment empties the target's registry until the kind registers its layouts again.
    BandStyleProbe target({VdPf::kDrawLabelBoth});
    target = style;
    EXPECT_EQ(target.layoutCount(VdPf::kDrawLabelSimple), 0);
    EXPECT_EQ(target.layoutCount(VdPf::kDrawLabelExtended), 0);
    EXPECT_EQ(target.layoutObjectAt(0, VdPf::kDrawLabelSimple), nullptr);
    // The assignment leaves the source's registry as it was.
    EXPECT_EQ(style.layoutCount(VdPf::kDrawLabelSimple), 3);
}

TEST_F(ProfileViewBandStyleTest, ConnectingALayoutAndTheTextStyleOfEveryLayout)
{
    BandStyleProbe style({VdPf::kDrawLabelSimple, VdPf::kDrawLabelBoth});
    VdRsLabelLayout& layout = style.layout(0);
    // These hold before connectLayout is called on the layout: it does not use the scale, knows
    // its owner style and shares the owner's text style.
    EXPECT_EQ(layout.useScale().value(), 0);
    EXPECT_EQ(layout.ownerStyle(), &style);
    EXPECT_EQ(layout.textStyle().value(), style.textStyle());

    // The lambdas capture nothing, so they convert to plain function pointers. The unary plus in
    // the checks below forces the same conversion, so that addresses can be compared.
    const auto location = [](unsigned long, AcGePoint2d&, const VdRsLabelEntity*) { return 1; };
    const auto value = [](const CString&, COleVariant&, const VdStValue*) { return 1; };
    const auto reversed = [](int&) { return 1; };
    VdStFeatureData& data = layout.featureData();
    // This leftover location must be gone after the connection, which shows that connectLayout
    // clears the location list before the kind appends its own.
    data.locationAppend(L"old", 1);
    // Layout 0 was registered for simple mode at construction, and connecting it here adds a
    // second entry for extended mode. That entry comes after layout 1, which serves both modes, so
    // its name is found at index 1 and not 0.
    style.connectLayout(layout, L"Метка", VdPf::kDrawLabelExtended, location, value, nullptr, reversed);
    EXPECT_EQ(data.locationCount(), 0);
    EXPECT_EQ(data.featureGetLocationFunc(), +location);
    EXPECT_EQ(data.featureGetValueFunc(), +value);
    // A null callback is stored as null; no default takes its place.
    EXPECT_EQ(data.featureGetDirectionOnLocationFunc(), nullptr);
    EXPECT_EQ(data.featureGetIsGraphReversedFunc(), +reversed);
    EXPECT_EQ(style.layoutNameAt(1, VdPf::kDrawLabelExtended), CString(L"Метка"));

    BandStyleProbe::appendValue(data, VdSt::kValueStation, L"Пикет");
    BandStyleProbe::appendValue(data, VdSt::kValueGrade, L"Уклон");
    ASSERT_EQ(data.valueCount(), 2);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Пикет"));
    EXPECT_EQ(data.valueAt(0)->valueType(), VdSt::kValueStation);
    EXPECT_EQ(data.valueAt(1)->valueType(), VdSt::kValueGrade);
    EXPECT_EQ(data.valueUseInEditor(1), 1);
    // The nine grid anchors go in first, as 80 to 88. Number 79 lies outside the grid and adds
    // nothing, while 84 is appended again although it is already listed, since duplicates are not
    // filtered: 9 + 0 + 1 gives 10 locations.
    BandStyleProbe::appendGridAnchors(data);
    BandStyleProbe::appendGridAnchor(data, 79);
    BandStyleProbe::appendGridAnchor(data, 84);
    ASSERT_EQ(data.locationCount(), 10);
    EXPECT_EQ(data.locationNumber(0), 80ul);
    // Captions follow the numbers row by row: index 0 is 80, top line at the segment's start;
    // index 4 is 84, middle line at its middle; index 8 is 88, bottom line at its end.
    EXPECT_EQ(data.locationCaption(0), CString(L"Верхняя линия - начало сегмента"));
    EXPECT_EQ(data.locationCaption(4), CString(L"Средняя линия - середина сегмента"));
    EXPECT_EQ(data.locationCaption(8), CString(L"Нижняя линия - конец сегмента"));
    EXPECT_EQ(data.locationNumber(9), 84ul);
    // A number outside the grid has an empty caption.
    EXPECT_EQ(BandStyleProbe::gridAnchorCaption(89), CString());

    // setTextStyle reaches every registered layout.
    const AcDbObjectId other = addTextStyle(db, L"Полоски");
    style.setTextStyle(other);
    EXPECT_EQ(style.textStyle(), other);
    EXPECT_EQ(style.layout(0).textStyle().value(), other);
    EXPECT_EQ(style.layout(1).textStyle().value(), other);

    // The mode setter lets the kind mark its components.
    style.setDrawLabelMode(VdPf::kDrawLabelExtended);
    EXPECT_EQ(style.drawLabelMode(), VdPf::kDrawLabelExtended);
    // The count must be exactly one: a single call of the setter runs the kind's hook once.
    EXPECT_EQ(style.updates, 1);
}

// The grid of anchors 80..88 over an element from x 10 to 30 in a band from y 2 to 10, and the
// same element drawn right to left: the middles lie halfway between the ends either way.
TEST_F(ProfileViewBandStyleTest, TheAnchorGrid)
{
    struct Case
    {
        unsigned long number;
        double x, y;
    };
    // The number is 80 plus three times the row plus the column. Rows run from top to bottom and
    // columns from the element's start to its end, so 85 is row 1, column 2: the end of the middle
    // line, at (30, 6).
    const Case cases[] = {{80, 10, 10}, {81, 20, 10}, {82, 30, 10}, {83, 10, 6}, {84, 20, 6},
                          {85, 30, 6},  {86, 10, 2},  {87, 20, 2},  {88, 30, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        AcGePoint2d point;
        ASSERT_EQ(BandStyleProbe::gridAnchorPoint(c.number, 10.0, 30.0, 2.0, 10.0, point), 1);
        EXPECT_DOUBLE_EQ(point.x, c.x);
        EXPECT_DOUBLE_EQ(point.y, c.y);
        // Swapping the ends mirrors x about 20, hence 40 minus the expected x: anchor 80 moves
        // from 10 to 30, while 81 stays at 20. Start and end follow the drawing direction, not
        // left and right.
        ASSERT_EQ(BandStyleProbe::gridAnchorPoint(c.number, 30.0, 10.0, 2.0, 10.0, point), 1);
        EXPECT_DOUBLE_EQ(point.x, 40.0 - c.x);
    }
    // The point is preset so that the check after the two refused numbers can show that a refusal
    // leaves the output untouched.
    AcGePoint2d point(7.0, 7.0);
    EXPECT_EQ(BandStyleProbe::gridAnchorPoint(79, 10.0, 30.0, 2.0, 10.0, point), 0);
    EXPECT_EQ(BandStyleProbe::gridAnchorPoint(89, 10.0, 30.0, 2.0, 10.0, point), 0);
    EXPECT_EQ(point, AcGePoint2d(7.0, 7.0));
}

TEST_F(ProfileViewBandStyleTest, InRangeWithTolerantEnds)
{
    const BandStyleProbe style;
    const double tol = AcGeContext::gTol.equalPoint();
    struct Case
    {
        double x, lo, hi;
        int in;
    };
    // The near misses are built from the tolerance itself. A value a tenth of it below the lower
    // bound, or half of it above the upper one, still passes; three times the tolerance above does
    // not. A range of zero length accepts its own point.
    const Case cases[] = {
        {10.0, 10.0 + tol / 10.0, 20.0, 1}, {9.9, 10.0, 20.0, 0},        {15.0, 10.0, 20.0, 1},
        {20.0 + tol / 2.0, 10.0, 20.0, 1},  {20.0 + 3.0 * tol, 10.0, 20.0, 0},
        {10.0, 10.0, 10.0, 1},              {15.0, 20.0, 10.0, 0}, // reversed bounds pass nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(style.inRange(c.x, c.lo, c.hi), c.in) << c.x << " in " << c.lo << ".." << c.hi;

    // Against a band: its own ends where it fixes them, else the view's (0 to 2000).
    const AcDbObjectId viewId = addView(0.5, 5.0);
    addBand(viewId, VdRsProfileViewBand::kTypeStationData, AcDbObjectId::kNull);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    VdRsProfileViewBand* band = view->bandSet().bandBottomAt(0);
    EXPECT_EQ(style.inRange(0.0, band), 1);
    EXPECT_EQ(style.inRange(2000.0, band), 1);
    EXPECT_EQ(style.inRange(2000.5, band), 0);
    // Each end is replaced on its own. With only the start fixed at 500, station 400 drops out
    // while the end still comes from the view; the end at 600 takes effect once its own flag is
    // set.
    band->setUseStartStation(1);
    band->setStartStation(500.0);
    EXPECT_EQ(style.inRange(400.0, band), 0);
    EXPECT_EQ(style.inRange(500.0, band), 1);
    band->setUseEndStation(1);
    band->setEndStation(600.0);
    EXPECT_EQ(style.inRange(600.0, band), 1);
    EXPECT_EQ(style.inRange(601.0, band), 0);
    // Without a band nothing is in range, not even 550, which the band above would accept.
    EXPECT_EQ(style.inRange(550.0, nullptr), 0);
}

TEST_F(ProfileViewBandStyleTest, TheTitleAttachmentRefusesValuesAbove8)
{
    Style style;
    // Bottom right is 8, the highest value the setter takes. It also differs from the default, so
    // a refused value that reset the field would be noticed.
    style.setTitleTextAttachmentType(VdSt::kTextAttachmentBottomRight);
    EXPECT_EQ(style.titleTextAttachmentType(), VdSt::kTextAttachmentBottomRight);
    style.setTitleTextAttachmentType(static_cast<VdSt::TextAttachmentType>(9));
    EXPECT_EQ(style.titleTextAttachmentType(), VdSt::kTextAttachmentBottomRight);
    // A negative value is refused just like 9, and the previous attachment stays. The setter
    // reports nothing, so a caller must read the value back to learn of a refusal.
    style.setTitleTextAttachmentType(static_cast<VdSt::TextAttachmentType>(-1));
    EXPECT_EQ(style.titleTextAttachmentType(), VdSt::kTextAttachmentBottomRight);
    style.setTitleTextAttachmentType(VdSt::kTextAttachmentTopLeft);
    EXPECT_EQ(style.titleTextAttachmentType(), VdSt::kTextAttachmentTopLeft);
}

TEST_F(ProfileViewBandStyleTest, RoundTripsAndCopies)
{
    // Each value set here differs from its default, so a field lost in filing or copying cannot
    // pass as a field carried over.
    Style style;
    style.setHeight(11.5);
    style.setTitleWidth(64.0);
    style.setTitleOffset(2.0);
    style.setTitleTextHeight(3.5);
    style.setTitleTextContent(L"<[Тип полоски(CP)]>: <[Описание полоски(CP)]>");
    style.setTitleTextAttachmentType(VdSt::kTextAttachmentBottomLeft);
    style.setTitleTextOffset(0.75);
    style.setDrawLabelMode(VdPf::kDrawLabelExtended);
    style.displayTitleBorder()->setVisible(0);
    const std::vector<std::uint8_t> bytes = filedBytes(style);

    Style read;
    ASSERT_EQ(readBytes(read, bytes), Acad::eOk);
    // Writing the read object again and comparing bytes covers also the fields that have no check
    // of their own below, and it requires the writer to be repeatable.
    EXPECT_EQ(filedBytes(read), bytes);
    EXPECT_EQ(read.height(), 11.5);
    EXPECT_EQ(read.titleTextAttachmentType(), VdSt::kTextAttachmentBottomLeft);
    EXPECT_EQ(read.drawLabelMode(), VdPf::kDrawLabelExtended);
    EXPECT_EQ(read.displayTitleBorder()->visible(), 0);

    const Style constructed(style);
    EXPECT_EQ(filedBytes(constructed), bytes);
    // A copy must have display components of its own that name the copy as their owner. Sharing
    // them with the source would let a change to one style alter the other.
    EXPECT_NE(constructed.displayTitleText(), style.displayTitleText());
    EXPECT_EQ(constructed.displayTitleText()->ownerDbObject(), &constructed);
    Style assigned;
    assigned = style;
    EXPECT_EQ(filedBytes(assigned), bytes);

    // Through a drawing save: the pseudo-constructor and the reader give the same record.
    const AcDbObjectId id = addStyle(new Style(style), L"Сохранённый");
    AcDbObjectPointer<Style> stored(id, AcDb::kForRead);
    ASSERT_EQ(stored.openStatus(), Acad::eOk);
    // The object made by the class descriptor is in no drawing, so nobody else deletes it; the
    // unique_ptr does.
    std::unique_ptr<AcRxObject> made(Style::desc()->create());
    ASSERT_NE(Style::cast(made.get()), nullptr);
    Style* fresh = Style::cast(made.get());
    ASSERT_EQ(readBytes(*fresh, filedBytes(*stored.object())), Acad::eOk);
    EXPECT_EQ(fresh->name(), CString(L"Сохранённый"));
    EXPECT_EQ(fresh->titleWidth(), 64.0);
}

TEST_F(ProfileViewBandStyleTest, OlderVersionsKeepWhatTheyLack)
{
    const Style base;
    struct Case
    {
        Adesk::UInt32 version;
        Adesk::Int32 storedMode;
        double height;
        CString title;
        int attachment;
        double textOffset;
        VdPf::ViewBandDrawLabelMode mode;
    };
    // The mode shows a difference between new and old objects: a style constructed in code starts
    // as simple, but a record older than version 3 comes out as extended. Only version 3 stores
    // the mode, so the stored 0 and 1 matter in the last two rows alone. Height and title need
    // version 1, attachment and text offset version 2.
    const Case cases[] = {
        {0, 0, 8.0, L"Заголовок", 4, 1.0, VdPf::kDrawLabelExtended},
        {1, 0, 12.0, L"Старый заголовок", 4, 1.0, VdPf::kDrawLabelExtended},
        {2, 0, 12.0, L"Старый заголовок", 0, 0.5, VdPf::kDrawLabelExtended},
        {3, 0, 12.0, L"Старый заголовок", 0, 0.5, VdPf::kDrawLabelSimple},
        {3, 1, 12.0, L"Старый заголовок", 0, 0.5, VdPf::kDrawLabelExtended},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " mode " << c.storedMode);
        // The object comes from the class descriptor and not from the default constructor. The
        // reference taken below points into it, so the owner must live to the end of the loop
        // body.
        std::unique_ptr<AcRxObject> made(Style::desc()->create());
        Style& style = *Style::cast(made.get());
        ASSERT_EQ(readBytes(style, recordByHand(db, base, c.version, c.storedMode)), Acad::eOk);
        EXPECT_EQ(style.height(), c.height);
        EXPECT_EQ(style.titleTextContent(), c.title);
        EXPECT_EQ(style.titleTextAttachmentType(), c.attachment);
        EXPECT_EQ(style.titleTextOffset(), c.textOffset);
        EXPECT_EQ(style.drawLabelMode(), c.mode);
        // The display components do not depend on the band style's version, so each record must
        // leave all three.
        EXPECT_EQ(style.displayStyle2dCount(), 3);
    }
}

TEST_F(ProfileViewBandStyleTest, ANewerVersionOrACutRecordChangesNothing)
{
    Style style;
    style.setTitleTextContent(L"Как было");
    style.setHeight(9.0);
    const std::vector<std::uint8_t> before = filedBytes(style);
    // The higher version number alone makes the reader refuse with eMakeMeProxy. The byte
    // comparison that follows covers the base part too, which stands before the version in the
    // record.
    EXPECT_EQ(readBytes(style, recordByHand(db, Style(), 4)), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(style), before);

    const std::vector<std::uint8_t> full = recordByHand(db, Style(), 3);
    vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
    Style().VdDbObjectStyle::dwgOutFields(&base);
    // The cuts begin two bytes into the band style's own part, inside its version number, and move
    // on by five bytes, so they fall on field borders as well as within fields.
    for (size_t length = base.bytes().size() + 2; length < full.size(); length += 5)
    {
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<long>(length));
        EXPECT_NE(readBytes(style, cut), Acad::eOk) << length;
        // This is an ASSERT because the same style serves every cut: once a failed read has
        // changed it, the later comparisons would mean nothing.
        ASSERT_EQ(filedBytes(style), before) << "cut at " << length;
    }
}

TEST_F(ProfileViewBandStyleTest, RegistrationIsOnceAndAForeignClassAborts)
{
    AcRxClass* mine = Style::desc();
    ASSERT_NE(mine, nullptr);
    EXPECT_STREQ(mine->dxfName(), L"VDDBPROFILEVIEWBANDSTYLE");
    EXPECT_STREQ(mine->myParent()->name(), L"VdDbObjectStyle");
    EXPECT_EQ(std::wstring(mine->appName()),
              L"VdPrfObjects|Product Desc:\tБазовый стиль полоски|Company:\tVardino|WEB Address:\twww.vardino.ru");
    // A second rxInit must find the class already registered and keep the same descriptor.
    Style::rxInit();
    EXPECT_EQ(Style::desc(), mine);

    AbortRecorder aborts;
    AcRxClass* foreign = newAcRxClass(L"BandStyleForeign", L"AcRxObject");
    ASSERT_NE(foreign, nullptr);
    // The foreign class takes over the dictionary name, so the next rxInit finds an entry that is
    // not its own descriptor and must abort with one message.
    acrxClassDictionary->atPut(L"VdDbProfileViewBandStyle", foreign);
    Style::rxInit();
    EXPECT_EQ(aborts.messages(), std::vector<std::wstring>{L"Class mismatch"});
    // The real class goes back before the foreign one is deleted. In the other order the
    // dictionary would hold a pointer to a deleted class, and later lookups by this name would
    // follow it.
    acrxClassDictionary->atPut(L"VdDbProfileViewBandStyle", mine);
    deleteAcRxClass(foreign);
    EXPECT_EQ(Style::desc(), mine);
}

TEST_F(ProfileViewBandStyleTest, ReferenceUpdateOutsideADrawingDoesNothing)
{
    const Style loose;
    loose.referenceUpdate(); // no database: nothing to redraw, no abort
    // In a drawing, unreferenced: nothing either.
    const AcDbObjectId id = addStyle(new Style, L"Без ссылок");
    AcDbObjectPointer<Style> style(id, AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    // The recorder is made after the style is open, so only messages raised by referenceUpdate
    // itself can reach it.
    AbortRecorder aborts;
    style->referenceUpdate();
    EXPECT_TRUE(aborts.messages().empty());
}

// A band of style height 8 from (100, 50) to (300, 58); title block 80 wide, 5 from the band.
class BandBorderTest : public BandStyleTest
{
protected:
    // The drawn flag tells a title that was not drawn from one drawn with empty contents.
    struct Title
    {
        AcGePoint3d location;
        int attachment = 0;
        double width = 0.0;
        CString contents;
        bool drawn = false;
    };

    // The title MText as the recording draw context keeps it.
    Title title(const Style& style, VdRsProfileViewBand* band = nullptr) const
    {
        // The recorder keeps what is drawn as entities, which gives access to the MText's own
        // attachment, width and contents. The view is null here, and the band may be null too when
        // the title uses no values from it.
        VdGiWorldDraw recorder;
        int marker = 1;
        AcArray<AcGePoint2d> starts;
        AcArray<AcGePoint2d> ends;
        style.drawBandBorder(&recorder, nullptr, band, AcGePoint2d(100.0, 50.0), AcGePoint2d(300.0, 58.0), marker,
                             starts, ends);
        // The entities arrive as untyped pointers and the loop deletes each one, text or not.
        // Everything needed is therefore copied into the result first.
        AcDbVoidPtrArray entities;
        recorder.entityArray(entities);
        Title result;
        for (int i = 0; i < entities.length(); ++i)
        {
            auto* entity = static_cast<AcDbEntity*>(entities[i]);
            if (AcDbMText* text = AcDbMText::cast(entity); text != nullptr)
            {
                result.location = text->location();
                result.attachment = text->attachment();
                result.width = text->width();
                // AcDbMText::contents returns a newly allocated string. It is copied into the
                // CString before acutDelString frees it.
                ACHAR* contents = text->contents();
                result.contents = contents;
                acutDelString(contents);
                result.drawn = true;
            }
            delete entity;
        }
        return result;
    }
};

TEST_F(BandBorderTest, TitleAnchorsByAttachment)
{
    struct Case
    {
        int attachment;
        double x, y;
    };
    // The title block spans x 15 to 95 and y 50 to 58. The text offset of 1 moves the corner
    // anchors inward to x 16 or 94 and y 51 or 57, while the centre, attachment 4, stays at (55,
    // 54) and ignores the offset.
    const Case cases[] = {{0, 16.0, 57.0}, {8, 94.0, 51.0}, {4, 55.0, 54.0}, {2, 94.0, 57.0}, {6, 16.0, 51.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attachment);
        Style style;
        style.setTitleTextAttachmentType(static_cast<VdSt::TextAttachmentType>(c.attachment));
        const Title t = title(style);
        ASSERT_TRUE(t.drawn);
        EXPECT_NEAR(t.location.x, c.x, 1e-9);
        EXPECT_NEAR(t.location.y, c.y, 1e-9);
        // The style counts attachments from 0 and AcDbMText from 1, so top left is 0 here and 1
        // there. The text width is the block's 80 less 4, whatever the attachment.
        EXPECT_EQ(t.attachment, c.attachment + 1);
        EXPECT_EQ(t.width, 76.0);
    }
    // A title block narrower than 4 wraps the text at width 0, never below.
    Style narrow;
    narrow.setTitleWidth(3.0);
    // 3 less 4 would give -1, so the width is held at 0.
    EXPECT_EQ(title(narrow).width, 0.0);
}

TEST_F(BandBorderTest, TheFrameTakesFourMarkersFromTheViewsCounter)
{
    const AcDbObjectId viewId = addView(0.5, 5.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    const Style style;
    BandDrawing drawing;
    drawing.marker = 7;
    // Six segments of the frame and grid before: marker m at index m - 1.
    for (int i = 0; i < 6; ++i)
    {
        drawing.starts.append(AcGePoint2d(i, 0.0));
        drawing.ends.append(AcGePoint2d(i, 1.0));
    }
    {
        vdhost::GiDisplayContext context(drawing.list);
        context.setDatabase(db);
        style.drawBandBorder(&context.worldDraw(), view.object(), nullptr, AcGePoint2d(100.0, 50.0),
                             AcGePoint2d(300.0, 58.0), drawing.marker, drawing.starts, drawing.ends);
    }
    // The four frame segments take markers 7 to 10, and the counter is left at 11, the next free
    // one. Later drawing continues from there, so the title block must not advance it.
    EXPECT_EQ(drawing.marker, 11);
    ASSERT_EQ(drawing.starts.length(), 10);
    ASSERT_EQ(drawing.ends.length(), 10);
    // The segments run up the left side, along the top, down the right side and back along the
    // bottom. Each end is the next start, so the four close the frame.
    const AcGePoint2d expectedStarts[4] = {{100, 50}, {100, 58}, {300, 58}, {300, 50}};
    const AcGePoint2d expectedEnds[4] = {{100, 58}, {300, 58}, {300, 50}, {100, 50}};
    std::vector<const vdhost::GiPrimitive*> marked;
    for (const vdhost::GiPrimitive* p : drawing.of(vdhost::GiPrimitive::kPolyline))
        if (p->traits.marker >= 7)
            marked.push_back(p);
    // The title block's four lines pass the filter as well, because they are drawn after the frame
    // while marker 10 is still set. The frame's own lines are therefore the first four in the
    // list.
    ASSERT_EQ(marked.size(), 4u + 4u); // the title block's lines carry the last marker set
    for (int m = 7; m <= 10; ++m)
    {
        SCOPED_TRACE(m);
        // Marker m belongs at index m - 1 of the arrays: marker 8 is entry 7 and must be the top
        // edge, expected entry 1. Appending out of step with the counter would tie a marker to the
        // wrong segment.
        EXPECT_TRUE(drawing.starts[m - 1].isEqualTo(expectedStarts[m - 7]));
        EXPECT_TRUE(drawing.ends[m - 1].isEqualTo(expectedEnds[m - 7]));
        const vdhost::GiPrimitive& p = *marked[static_cast<size_t>(m - 7)];
        EXPECT_EQ(p.traits.marker, m);
        ASSERT_EQ(p.points.size(), 2u);
        EXPECT_TRUE(AcGePoint2d(p.points[0].x, p.points[0].y).isEqualTo(expectedStarts[m - 7]));
        EXPECT_TRUE(AcGePoint2d(p.points[1].x, p.points[1].y).isEqualTo(expectedEnds[m - 7]));
    }
    // The title block: x 15 to 95.
    bool left = false;
    bool right = false;
    for (const vdhost::GiPrimitive* p : drawing.of(vdhost::GiPrimitive::kPolyline))
    {
        // Both end points must have the x, so only a vertical side counts and not a horizontal
        // line that merely starts there. The block ends 5 before the band's 100, at 95, and starts
        // 80 further left, at 15.
        left = left || (std::fabs(p->points[0].x - 15.0) < 1e-9 && std::fabs(p->points[1].x - 15.0) < 1e-9);
        right = right || (std::fabs(p->points[0].x - 95.0) < 1e-9 && std::fabs(p->points[1].x - 95.0) < 1e-9);
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    EXPECT_FALSE(drawing.texts().empty());
}

TEST_F(BandBorderTest, HiddenPartsAndViewsThatAreNoPlanKeepTheCounter)
{
    const AcDbObjectId viewId = addView(0.5, 5.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    struct Case
    {
        int frame, border, text;
        AcGiRegenType type;
        int marker;
        size_t lines;
        bool texts;
    };
    // A shading regen draws nothing even with all parts visible. Otherwise each part follows its
    // own visibility, and only the frame moves the counter, from 3 to 7; the title block adds four
    // lines and leaves it at 3.
    const Case cases[] = {
        {1, 1, 1, kAcGiHideOrShadeCommand, 3, 0, false},
        {0, 1, 1, kAcGiStandardDisplay, 3, 4, true},
        {1, 0, 0, kAcGiStandardDisplay, 7, 4, false},
        {0, 0, 0, kAcGiStandardDisplay, 3, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frame << c.border << c.text << " regen " << c.type);
        Style style;
        style.displayBandBorder()->setVisible(c.frame);
        style.displayTitleBorder()->setVisible(c.border);
        style.displayTitleText()->setVisible(c.text);
        BandDrawing drawing;
        drawing.marker = 3;
        vdhost::GiDisplayContext context(drawing.list);
        context.setDatabase(db);
        context.setRegenType(c.type);
        style.drawBandBorder(&context.worldDraw(), view.object(), nullptr, AcGePoint2d(0.0, 0.0),
                             AcGePoint2d(10.0, 8.0), drawing.marker, drawing.starts, drawing.ends);
        EXPECT_EQ(drawing.marker, c.marker);
        // The arrays start empty although the counter starts at 3, so this compares growth only:
        // four segments with the frame, none without it.
        EXPECT_EQ(drawing.starts.length(), c.marker - 3);
        EXPECT_EQ(drawing.of(vdhost::GiPrimitive::kPolyline).size(), c.lines);
        EXPECT_EQ(drawing.texts().empty(), !c.texts);
    }
}

TEST_F(BandBorderTest, TitleValuesFromTheBandAndTheStyle)
{
    const AcDbObjectId viewId = addView(0.5, 5.0);
    addBand(viewId, VdRsProfileViewBand::kTypeVerticalGeometry, AcDbObjectId::kNull);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    // The band belongs to the view's band set, so the view stays open as long as the pointer is
    // used.
    VdRsProfileViewBand* band = view->bandSet().bandBottomAt(0);
    band->setDescription(L"Проектная линия");

    Style style;
    style.setName(L"Стиль ВГ");
    VdStFeatureData data;
    Style::connectToTitleData(data);
    ASSERT_EQ(data.valueCount(), 3);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Тип полоски"));
    EXPECT_EQ(data.valueAt(1)->name(), CString(L"Описание полоски"));
    EXPECT_EQ(data.valueAt(2)->name(), CString(L"Стиль полоски"));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(data.valueAt(i)->valueType(), VdSt::kValueString);
        EXPECT_EQ(data.valueUseInEditor(i), 1);
    }
    // The title is built from the values' own format strings, so the test does not depend on how a
    // token is spelled. The second text below has no tokens and must come through unchanged.
    const CString tokens = CString(data.valueAt(0)->formatString()) + L" / " + data.valueAt(1)->formatString() +
                           L" / " + data.valueAt(2)->formatString();
    style.setTitleTextContent(tokens);
    EXPECT_EQ(title(style, band).contents, CString(L"Вертикальная геометрия / Проектная линия / Стиль ВГ"));
    style.setTitleTextContent(L"Без значений");
    EXPECT_EQ(title(style, band).contents, CString(L"Без значений"));

    // The context is released after the title: the callback then has no value.
    EXPECT_EQ(Style::layout_data.band, nullptr);
    EXPECT_EQ(Style::layout_data.style, nullptr);
    COleVariant value;
    // The two known names return 0 because there is no context to take a value from. A name the
    // callback does not know returns 1 even then, so 1 does not mean that a value was written.
    EXPECT_EQ(BandStyleProbe::layout_FeatureGetValue(L"Стиль полоски", value, nullptr), 0);
    EXPECT_EQ(BandStyleProbe::layout_FeatureGetValue(L"Тип полоски", value, nullptr), 0);
    EXPECT_EQ(BandStyleProbe::layout_FeatureGetValue(L"Другое", value, nullptr), 1);
}
} // namespace vdDbProfileViewBandStyleTest
