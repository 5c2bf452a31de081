/*
 * Keeps the settings of a section view's frame: defaults, copying, storage in the drawing and the
 * values behind the tokens in its texts. A new style fills m_fields and builds its display
 * components from one table, and the display accessors find each component by its position in that
 * table. The connect functions load a feature data object with token prototypes and install a
 * single callback. That callback works from the static layout_data, so the view and tick value
 * must be set there before a text is resolved. dwgOutFields and dwgInFields follow one field
 * order, with writeAxe and readAxe as the matching pair for each axis.
 */
#include "VdDbSectionViewStyle.h"

#include "VdAg.h"
#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vddbFunctions.h"
#include "vdscStyleComponents.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <climits>
#include <cmath>
#include <memory>

VD_ACRX_DEFINE_DESC(VdDbSectionViewStyle)
VD_ACRX_DEFINE_RXINIT(VdDbSectionViewStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSectionViewStyle(); }, ACRX_T("VDDBSECTIONVIEWSTYLE"),
                      L"VdSecObjects|Product Desc:\tСтиль окна сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

VdDbSectionViewStyle::LayoutData VdDbSectionViewStyle::layout_data;

namespace vdDbSectionViewStyle
{
// The tokens of titles and tick texts.
const wchar_t* const kViewName = L"Название окна сечения";
// These texts are keys as well as captions: the connect functions name the prototypes with them
// and layout_FeatureGetValue compares the requested name with the same constants. A name that
// equals none of them gets no value.
const wchar_t* const kViewDescription = L"Описание окна сечения";
const wchar_t* const kLineName = L"Название линии сечения";
const wchar_t* const kLineDescription = L"Описание линии сечения";
const wchar_t* const kLineStation = L"Пикет линии сечения";
const wchar_t* const kDatum = L"Базовая отметка окна";
const wchar_t* const kScaleHorizontal = L"Масштаб горизонтальный";
const wchar_t* const kScaleVertical = L"Масштаб вертикальный";
const wchar_t* const kWidth = L"Ширина окна смещений";
const wchar_t* const kLeftOffset = L"Левое смещение";
const wchar_t* const kRightOffset = L"Правое смещение";
const wchar_t* const kElevationRange = L"Диапазон отметок";
const wchar_t* const kLowElevation = L"Нижняя отметка";
const wchar_t* const kHighElevation = L"Верхняя отметка";
const wchar_t* const kOffsetValue = L"Значение смещения";
// The abscissa and ordinate tokens give the tick's distance from the start of its run
// (relativeValue), while the offset and elevation tokens give the tick's own value.
const wchar_t* const kAbscissaValue = L"Значение по оси абсцисс";
const wchar_t* const kElevationValue = L"Значение отметки";
const wchar_t* const kOrdinateValue = L"Значение по оси ординат";

// The components by index: caption and whether a new style shows it.
struct Component
{
    const wchar_t* caption;
    // Passed on as the visibility argument when the constructor, or dwgInFields for an older
    // style, creates the component.
    int visible;
};
// The order is fixed, because the accessors use these positions and stored styles keep their
// components as a list. Title entries take 0 and 1, then each axis takes eight: left from 2, right
// from 10, top from 18, bottom from 26, with the centreline at 34 and the geometry points at 35.
// Within an axis the order is line, title, major text, minor text, major tick, minor tick, major
// grid, minor grid; the top minor tick is therefore 18 + 5 = 23.
const Component kComponents[VdDbSectionViewStyle::kComponentCount] = {
    {L"Заголовок окна - текст", 1},
    {L"Заголовок окна - граница", 1},
    {L"Левая ось - линия", 1},
    {L"Левая ось - заголовок", 1},
    {L"Левая ось - текст главных штрихов", 1},
    {L"Левая ось - текст вспомогательных штрихов", 0},
    {L"Левая ось - отрезок главных штрихов", 1},
    {L"Левая ось - отрезок вспомогательных штрихов", 1},
    {L"Левая ось - сетка главных штрихов", 1},
    {L"Левая ось - сетка вспомогательных штрихов", 0},
    {L"Правая ось - линия", 1},
    {L"Правая ось - заголовок", 0},
    {L"Правая ось - текст главных штрихов", 1},
    {L"Правая ось - текст вспомогательных штрихов", 0},
    {L"Правая ось - отрезок главных штрихов", 1},
    {L"Правая ось - отрезок вспомогательных штрихов", 1},
    {L"Правая ось - сетка главных штрихов", 1},
    {L"Правая ось - сетка вспомогательных штрихов", 0},
    {L"Верхняя ось - линия", 1},
    {L"Верхняя ось - заголовок", 1},
    {L"Верхняя ось - текст главных штрихов", 1},
    {L"Верхняя ось - текст вспомогательных штрихов", 0},
    {L"Верхняя ось - отрезок главных штрихов", 1},
    {L"Верхняя ось - отрезок вспомогательных штрихов", 1},
    {L"Верхняя ось - сетка главных штрихов", 1},
    {L"Верхняя ось - сетка вспомогательных штрихов", 0},
    {L"Нижняя ось - линия", 1},
    {L"Нижняя ось - заголовок", 0},
    {L"Нижняя ось - текст главных штрихов", 0},
    {L"Нижняя ось - текст вспомогательных штрихов", 0},
    {L"Нижняя ось - отрезок главных штрихов", 0},
    {L"Нижняя ось - отрезок вспомогательных штрихов", 0},
    {L"Нижняя ось - сетка главных штрихов", 0},
    {L"Нижняя ось - сетка вспомогательных штрихов", 0},
    {L"Центральная линия", 0},
    {L"Точки горизонтальной геометрии", 1},
};
// The component that older drawings lack.
constexpr int kOldComponentCount = 35;

// Gives the text that stands for a token inside a title or tick format, taken from a default value
// of that type and name. The result is an empty string when no default value can be made.
CString token(VdSt::ValueType type, const wchar_t* name)
{
    // The value is needed only for its format string, so the unique_ptr deletes it on return.
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value ? value->formatString() : CString();
}

// Adds one token prototype to the feature data. Unlike in token, the value is not deleted here but
// handed to the data; a null value is skipped, so the list is then one entry shorter.
void appendValue(VdStFeatureData& data, VdSt::ValueType type, const wchar_t* name)
{
    if (VdStValue* value = vdstDefaultValue(type, name, nullptr); value != nullptr)
        data.valueAppend(value, 1);
}

// The scale as a whole number "1 : n" for a scale in drawing units per metre x 1000: 1000 /
// scale truncated, when the scale is positive and finite and the quotient fits an int.
bool scaleNumber(double scale, long& number)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.0) || !std::isfinite(scale))
        return false;
    // A scale of 2 gives 500, and 3 gives 333.33, cut to 333. A scale above 1000 gives 0, which
    // still counts as a number.
    const double quotient = std::trunc(1000.0 / scale);
    // The range is tested before the cast, since converting a double that does not fit the integer
    // type is undefined. A scale of 1e-7 gives 1e10, above INT_MAX, and is refused; number is then
    // left as the caller set it.
    if (!std::isfinite(quotient) || quotient > static_cast<double>(INT_MAX) ||
        quotient < static_cast<double>(INT_MIN))
        return false;
    number = static_cast<long>(quotient);
    return true;
}

// The default axes: left as given, right a copy on the other side; top as given, bottom a
// copy below.
VdDbSectionViewStyle::Axe axe(Adesk::UInt8 side, const CString& title, double offsetX, double offsetY,
                              const CString& majorFormat, int skipStartTick)
{
    // Members not set below keep the defaults of Axe, so minorTextFormat starts empty.
    VdDbSectionViewStyle::Axe result;
    result.side = side;
    result.textStyle = vdstStandardTextStyleId();
    result.titleText = title;
    result.titleHeight = 5.0;
    // Position 1 centres the title on the axis segment; the offsets then move it away from the
    // line.
    result.titlePosition = 1;
    result.titleOffsetX = offsetX;
    result.titleOffsetY = offsetY;
    result.majorInterval = 10.0;
    result.majorTickSize = 2.5;
    result.majorTextHeight = 2.5;
    result.majorReserved = 0.0;
    result.majorTextFormat = majorFormat;
    result.skipStartTick = skipStartTick;
    // Four minor intervals make one major interval (4 x 2.5 = 10), so every fourth minor tick
    // falls on a major one when both runs start at the same value.
    result.minorInterval = 2.5;
    result.minorTickSize = 1.6;
    result.minorTextHeight = 1.6;
    result.minorReserved = 0.0;
    return result;
}
} // namespace vdDbSectionViewStyle

// Builds the complete default style, so a style that is never read from a drawing already has all
// its components and axis values.
VdDbSectionViewStyle::VdDbSectionViewStyle()
{
    using namespace vdDbSectionViewStyle;
    m_fields.titleTextStyle = vdstStandardTextStyleId();
    m_fields.titleContent = token(VdSt::kValueString, kViewName);
    // One elevation format serves the left and right axes, and one distance format the top and
    // bottom ones. Each axis stores its own copy and can be changed alone later.
    const CString elevation = token(VdSt::kValueElevation, kElevationValue);
    const CString distance = token(VdSt::kValueDistance, kOffsetValue);
    // Opposite axes get mirrored title offsets, -15 and 15 across, 10 and -10 up and down. Only
    // the left axis starts with skipStartTick set.
    m_fields.left = axe(0, L"Отметки", -15.0, 0.0, elevation, 1);
    m_fields.right = axe(1, L"Отметки", 15.0, 0.0, elevation, 0);
    m_fields.top = axe(2, L"Смещения", 0.0, 10.0, distance, 0);
    m_fields.bottom = axe(3, L"Смещения", 0.0, -10.0, distance, 0);
    // Appending in table order is what makes a table index equal to the position that
    // displayStyle2dAt expects.
    for (const Component& component : kComponents)
        m_arrDisplayStyles2d.append(new VdRsDisplayStyle(component.caption, this, component.visible, 0));
}

// Starts from a default base and lets operator= do the copying. The component table is not
// appended here, because the components arrive with the base assignment; appending them as well
// would double the list.
VdDbSectionViewStyle::VdDbSectionViewStyle(const VdDbSectionViewStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbSectionViewStyle::~VdDbSectionViewStyle() = default;

VdDbSectionViewStyle& VdDbSectionViewStyle::operator=(const VdDbSectionViewStyle& source)
{
    // Runs before the self-assignment test, so even assigning a style to itself needs it open for
    // write.
    assertWriteEnabled();
    if (this == &source)
        return *this;
    // The base assignment brings the display components; the line after it copies the texts, ids,
    // switches and all four axes in one step, so a member added to Fields is copied without a
    // change here.
    VdDbObjectStyle::operator=(source);
    m_fields = source.m_fields;
    return *this;
}

// Copies through the copy constructor. The new object belongs to the caller.
AcRxObject* VdDbSectionViewStyle::clone() const
{
    assertReadEnabled();
    return new VdDbSectionViewStyle(*this);
}

Acad::ErrorStatus VdDbSectionViewStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    // The cast gives null for an object of another class; nothing is then copied and the result is
    // still eOk, so a caller cannot tell from the status whether anything was taken over.
    if (const VdDbSectionViewStyle* source = VdDbSectionViewStyle::cast(other); source != nullptr)
        *this = *source;
    return Acad::eOk;
}

AcDbObjectId VdDbSectionViewStyle::titleTextStyle() const
{
    assertReadEnabled();
    return m_fields.titleTextStyle;
}

void VdDbSectionViewStyle::setTitleTextStyle(const AcDbObjectId& id)
{
    // In ObjectARX this call also records the undo state and marks the object as modified, so in
    // every setter it has to stand before the change. After it, the old value would already be
    // lost to undo.
    assertWriteEnabled();
    m_fields.titleTextStyle = id;
}

double VdDbSectionViewStyle::titleTextHeight() const
{
    assertReadEnabled();
    return m_fields.titleTextHeight;
}

void VdDbSectionViewStyle::setTitleTextHeight(double height)
{
    assertWriteEnabled();
    m_fields.titleTextHeight = height;
}

CString VdDbSectionViewStyle::titleContent() const
{
    assertReadEnabled();
    return m_fields.titleContent;
}

void VdDbSectionViewStyle::setTitleContent(const CString& content)
{
    assertWriteEnabled();
    m_fields.titleContent = content;
}

VdSt::AnchorLocationType VdDbSectionViewStyle::titleLocation() const
{
    assertReadEnabled();
    return static_cast<VdSt::AnchorLocationType>(m_fields.titleLocation);
}

void VdDbSectionViewStyle::setTitleLocation(VdSt::AnchorLocationType location)
{
    assertWriteEnabled();
    // Held as one byte, the same width in which dwgOutFields files it, so an enumerator has to
    // stay within 0 to 255.
    m_fields.titleLocation = static_cast<Adesk::UInt8>(location);
}

VdSt::TextAttachmentType VdDbSectionViewStyle::titleAttachment() const
{
    assertReadEnabled();
    return static_cast<VdSt::TextAttachmentType>(m_fields.titleAttachment);
}

void VdDbSectionViewStyle::setTitleAttachment(VdSt::TextAttachmentType attachment)
{
    assertWriteEnabled();
    m_fields.titleAttachment = static_cast<Adesk::UInt8>(attachment);
}

double VdDbSectionViewStyle::titleOffsetX() const
{
    assertReadEnabled();
    return m_fields.titleOffsetX;
}

void VdDbSectionViewStyle::setTitleOffsetX(double offset)
{
    assertWriteEnabled();
    m_fields.titleOffsetX = offset;
}

double VdDbSectionViewStyle::titleOffsetY() const
{
    assertReadEnabled();
    return m_fields.titleOffsetY;
}

void VdDbSectionViewStyle::setTitleOffsetY(double offset)
{
    assertWriteEnabled();
    m_fields.titleOffsetY = offset;
}

double VdDbSectionViewStyle::titleBorderGap() const
{
    assertReadEnabled();
    return m_fields.titleBorderGap;
}

void VdDbSectionViewStyle::setTitleBorderGap(double gap)
{
    assertWriteEnabled();
    m_fields.titleBorderGap = gap;
}

// Zero means no clipping and any other value means clipping. Filing reduces the number to a
// Boolean, so a stored 5 comes back as 1.
int VdDbSectionViewStyle::clipHorizontalGrid() const
{
    assertReadEnabled();
    return m_fields.clipHorizontalGrid;
}

void VdDbSectionViewStyle::setClipHorizontalGrid(int clip)
{
    assertWriteEnabled();
    m_fields.clipHorizontalGrid = clip;
}

int VdDbSectionViewStyle::clipVerticalGrid() const
{
    assertReadEnabled();
    return m_fields.clipVerticalGrid;
}

void VdDbSectionViewStyle::setClipVerticalGrid(int clip)
{
    assertWriteEnabled();
    m_fields.clipVerticalGrid = clip;
}

// Returns the axis itself, not a copy, which a const method can do because m_fields is mutable.
// Changes through the reference reach the style at once, but only read access is asserted here, so
// no undo state is recorded on the way. The other three axis accessors work alike.
VdDbSectionViewStyle::Axe& VdDbSectionViewStyle::axeLeft() const
{
    assertReadEnabled();
    return m_fields.left;
}

VdDbSectionViewStyle::Axe& VdDbSectionViewStyle::axeRight() const
{
    assertReadEnabled();
    return m_fields.right;
}

VdDbSectionViewStyle::Axe& VdDbSectionViewStyle::axeTop() const
{
    assertReadEnabled();
    return m_fields.top;
}

VdDbSectionViewStyle::Axe& VdDbSectionViewStyle::axeBottom() const
{
    assertReadEnabled();
    return m_fields.bottom;
}

// Generates one accessor per component. The number is a position in the plan list and has to agree
// with kComponents, as nothing at compile time ties the two together.
#define VDSC_VIEW_STYLE_COMPONENT(NAME, INDEX)                                                               \
    VdRsDisplayStyle* VdDbSectionViewStyle::NAME() const                                                     \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return displayStyle2dAt(INDEX);                                                                      \
    }
// The indices run from 0 to 34. Entry 35 of the table, the geometry points, has no accessor in
// this list.
VDSC_VIEW_STYLE_COMPONENT(displayTitleText, 0)
VDSC_VIEW_STYLE_COMPONENT(displayTitleBorder, 1)
VDSC_VIEW_STYLE_COMPONENT(displayLeftAxeLine, 2)
VDSC_VIEW_STYLE_COMPONENT(displayLeftAxeTitle, 3)
VDSC_VIEW_STYLE_COMPONENT(displayLeftAxeMajorText, 4)
VDSC_VIEW_STYLE_COMPONENT(displayLeftAxeMinorText, 5)
VDSC_VIEW_STYLE_COMPONENT(displayLeftAxeMajorTick, 6)
VDSC_VIEW_STYLE_COMPONENT(displayLeftAxeMinorTick, 7)
VDSC_VIEW_STYLE_COMPONENT(displayLeftAxeMajorGrid, 8)
VDSC_VIEW_STYLE_COMPONENT(displayLeftAxeMinorGrid, 9)
VDSC_VIEW_STYLE_COMPONENT(displayRightAxeLine, 10)
VDSC_VIEW_STYLE_COMPONENT(displayRightAxeTitle, 11)
VDSC_VIEW_STYLE_COMPONENT(displayRightAxeMajorText, 12)
VDSC_VIEW_STYLE_COMPONENT(displayRightAxeMinorText, 13)
VDSC_VIEW_STYLE_COMPONENT(displayRightAxeMajorTick, 14)
VDSC_VIEW_STYLE_COMPONENT(displayRightAxeMinorTick, 15)
VDSC_VIEW_STYLE_COMPONENT(displayRightAxeMajorGrid, 16)
VDSC_VIEW_STYLE_COMPONENT(displayRightAxeMinorGrid, 17)
VDSC_VIEW_STYLE_COMPONENT(displayTopAxeLine, 18)
VDSC_VIEW_STYLE_COMPONENT(displayTopAxeTitle, 19)
VDSC_VIEW_STYLE_COMPONENT(displayTopAxeMajorText, 20)
VDSC_VIEW_STYLE_COMPONENT(displayTopAxeMinorText, 21)
VDSC_VIEW_STYLE_COMPONENT(displayTopAxeMajorTick, 22)
VDSC_VIEW_STYLE_COMPONENT(displayTopAxeMinorTick, 23)
VDSC_VIEW_STYLE_COMPONENT(displayTopAxeMajorGrid, 24)
VDSC_VIEW_STYLE_COMPONENT(displayTopAxeMinorGrid, 25)
VDSC_VIEW_STYLE_COMPONENT(displayBottomAxeLine, 26)
VDSC_VIEW_STYLE_COMPONENT(displayBottomAxeTitle, 27)
VDSC_VIEW_STYLE_COMPONENT(displayBottomAxeMajorText, 28)
VDSC_VIEW_STYLE_COMPONENT(displayBottomAxeMinorText, 29)
VDSC_VIEW_STYLE_COMPONENT(displayBottomAxeMajorTick, 30)
VDSC_VIEW_STYLE_COMPONENT(displayBottomAxeMinorTick, 31)
VDSC_VIEW_STYLE_COMPONENT(displayBottomAxeMajorGrid, 32)
VDSC_VIEW_STYLE_COMPONENT(displayBottomAxeMinorGrid, 33)
VDSC_VIEW_STYLE_COMPONENT(displayCenterline, 34)
#undef VDSC_VIEW_STYLE_COMPONENT

void VdDbSectionViewStyle::connectToTitleData(VdStFeatureData& data)
{
    using namespace vdDbSectionViewStyle;
    // Clearing first lets the same feature data be connected again, or switched from another token
    // set, without piling up prototypes.
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbSectionViewStyle::layout_FeatureGetValue);
    appendValue(data, VdSt::kValueString, kViewName);
    appendValue(data, VdSt::kValueString, kViewDescription);
    appendValue(data, VdSt::kValueString, kLineName);
    appendValue(data, VdSt::kValueString, kLineDescription);
    // The prototype has the station type, though the callback answers with finished text, because
    // a station is written with the help of its alignment.
    appendValue(data, VdSt::kValueStation, kLineStation);
    appendValue(data, VdSt::kValueElevation, kDatum);
    // Integer prototypes match the whole "1 : n" number that scaleNumber produces for both scales.
    appendValue(data, VdSt::kValueInteger, kScaleHorizontal);
    appendValue(data, VdSt::kValueInteger, kScaleVertical);
    appendValue(data, VdSt::kValueDistance, kWidth);
    appendValue(data, VdSt::kValueDistance, kLeftOffset);
    appendValue(data, VdSt::kValueDistance, kRightOffset);
    appendValue(data, VdSt::kValueElevation, kElevationRange);
    appendValue(data, VdSt::kValueElevation, kLowElevation);
    appendValue(data, VdSt::kValueElevation, kHighElevation);
}

// Offers a subset of the view title's tokens, without names, descriptions, station and datum. All
// of these are answered from the view alone, so no sample line is opened for an axis title.
void VdDbSectionViewStyle::connectToAxeTitleData(VdStFeatureData& data)
{
    using namespace vdDbSectionViewStyle;
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbSectionViewStyle::layout_FeatureGetValue);
    appendValue(data, VdSt::kValueDistance, kWidth);
    appendValue(data, VdSt::kValueDistance, kLeftOffset);
    appendValue(data, VdSt::kValueDistance, kRightOffset);
    appendValue(data, VdSt::kValueInteger, kScaleHorizontal);
    appendValue(data, VdSt::kValueInteger, kScaleVertical);
    appendValue(data, VdSt::kValueElevation, kElevationRange);
    appendValue(data, VdSt::kValueElevation, kLowElevation);
    appendValue(data, VdSt::kValueElevation, kHighElevation);
}

void VdDbSectionViewStyle::connectToTickHorizontalData(VdStFeatureData& data)
{
    using namespace vdDbSectionViewStyle;
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbSectionViewStyle::layout_FeatureGetValue);
    // The offset is shown as a distance, the abscissa as a plain double; the callback reads them
    // from value and relativeValue of layout_data.
    appendValue(data, VdSt::kValueDistance, kOffsetValue);
    appendValue(data, VdSt::kValueDouble, kAbscissaValue);
}

void VdDbSectionViewStyle::connectToTickVerticalData(VdStFeatureData& data)
{
    using namespace vdDbSectionViewStyle;
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbSectionViewStyle::layout_FeatureGetValue);
    // The vertical counterpart: the same two layout_data numbers, but the tick's own value is
    // formatted as an elevation.
    appendValue(data, VdSt::kValueElevation, kElevationValue);
    appendValue(data, VdSt::kValueDouble, kOrdinateValue);
}

// Answers one token by comparing its name with the constants above. Lengths are worked out from
// the view on request: offsets of -20 and 30 give a width of 50, and a datum of 100 with a maximum
// of 130 gives a range of 30. The context is one static object, so it describes a single view and
// tick at a time.
int VdDbSectionViewStyle::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    using namespace vdDbSectionViewStyle;
    const LayoutData& d = layout_data;
    // The tick values need no view.
    if (name == kOffsetValue || name == kElevationValue)
    {
        value = COleVariant(d.value);
        return 1;
    }
    if (name == kAbscissaValue || name == kOrdinateValue)
    {
        // For a run that starts at 100, the tick at 110 has value 110 and relativeValue 10.
        value = COleVariant(d.relativeValue);
        return 1;
    }
    const VdDbSectionView* view = d.view;
    // Without a view the result is still 1 and value stays as the caller passed it.
    if (view == nullptr)
        return 1;
    if (name == kViewName)
        value = COleVariant(view->name());
    else if (name == kViewDescription)
        value = COleVariant(view->description());
    else if (name == kLineName || name == kLineDescription || name == kLineStation)
    {
        // The smart pointer closes the sample line when this block ends, including on the early
        // returns below.
        AcDbObjectPointer<VdDbSampleLine> line(view->sampleLineId(), AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return 0;
        if (name == kLineName)
            value = COleVariant(line->name());
        else if (name == kLineDescription)
            value = COleVariant(line->description());
        else
        {
            // A sample line outside a container has no alignment to measure along, so the station
            // is given up before one is requested.
            if (line->sectionsId().isNull())
                return 0;
            // The alignment comes back open as a raw pointer, so it must be closed by hand. Any
            // return added between here and the close would leave it open.
            VdDbAlignment* alignment = line->alignment(AcDb::kForRead);
            if (alignment == nullptr)
                return 0;
            // The text is built while the alignment is still open, since the conversion receives
            // the pointer; the variant holds the finished string.
            value = COleVariant(vddbStationToString(line->station(), alignment, 0, format));
            alignment->close();
        }
    }
    else if (name == kDatum || name == kLowElevation)
        value = COleVariant(view->datumElevation());
    else if (name == kScaleHorizontal || name == kScaleVertical)
    {
        long number = 0;
        // A scale that cannot be written as a whole number reports no value instead of a
        // misleading 0.
        if (!scaleNumber(name == kScaleHorizontal ? view->scaleHorizontal() : view->scaleVertical(), number))
            return 0;
        value = COleVariant(number);
    }
    else if (name == kWidth)
        value = COleVariant(view->rightOffset() - view->leftOffset());
    else if (name == kLeftOffset)
        value = COleVariant(view->leftOffset());
    else if (name == kRightOffset)
        value = COleVariant(view->rightOffset());
    else if (name == kElevationRange)
        value = COleVariant(view->maximumElevation() - view->datumElevation());
    else if (name == kHighElevation)
        value = COleVariant(view->maximumElevation());
    // Also reached by a name that matches no token; value is then unchanged.
    return 1;
}

void VdDbSectionViewStyle::referenceUpdate() const
{
    assertReadEnabled();
    // Limits the update to section views, the one kind of object named here as a user of this
    // style.
    vdscUpdateStyleUsers(*this, VdAg::kObjectSectionView);
}

// The order and types of these writes are the file format, and readAxe repeats them one for one.
// Adding, removing or moving a field needs a new version number and a matching branch in readAxe.
void VdDbSectionViewStyle::writeAxe(AcDbDwgFiler* filer, const Axe& axe)
{
    filer->writeUInt8(axe.side);
    // A hard pointer keeps the referenced text style from being purged while this style uses it.
    filer->writeHardPointerId(axe.textStyle);
    filer->writeString(axe.titleText);
    filer->writeDouble(axe.titleHeight);
    filer->writeUInt8(axe.titlePosition);
    filer->writeDouble(axe.titleOffsetX);
    filer->writeDouble(axe.titleOffsetY);
    filer->writeDouble(axe.majorInterval);
    filer->writeDouble(axe.majorTickSize);
    filer->writeDouble(axe.majorTextHeight);
    // The reserved numbers are filed although the defaults leave them at 0, because they hold a
    // place in the record and keep the fields after them aligned.
    filer->writeDouble(axe.majorReserved);
    filer->writeString(axe.majorTextFormat);
    filer->writeBoolean(axe.skipStartTick != 0);
    filer->writeDouble(axe.minorInterval);
    filer->writeDouble(axe.minorTickSize);
    filer->writeDouble(axe.minorTextHeight);
    filer->writeDouble(axe.minorReserved);
    filer->writeString(axe.minorTextFormat);
}

bool VdDbSectionViewStyle::readAxe(AcDbDwgFiler* filer, Axe& axe, Adesk::UInt32 version)
{
    filer->readUInt8(&axe.side);
    // The filer fills a hard pointer id, while the axis holds a plain object id, hence the local
    // variable.
    AcDbHardPointerId textStyle;
    filer->readHardPointerId(&textStyle);
    axe.textStyle = textStyle;
    axe.titleText = vdstReadString(filer);
    filer->readDouble(&axe.titleHeight);
    filer->readUInt8(&axe.titlePosition);
    filer->readDouble(&axe.titleOffsetX);
    filer->readDouble(&axe.titleOffsetY);
    filer->readDouble(&axe.majorInterval);
    filer->readDouble(&axe.majorTickSize);
    filer->readDouble(&axe.majorTextHeight);
    filer->readDouble(&axe.majorReserved);
    axe.majorTextFormat = vdstReadString(filer);
    // Version 1 records have no such flag at this place, and reading one would shift every later
    // field. The axis then keeps the value it came in with, which in a default style is 1 for the
    // left axis and 0 for the others.
    if (version >= 2)
    {
        Adesk::Boolean skip = false;
        filer->readBoolean(&skip);
        axe.skipStartTick = skip ? 1 : 0;
    }
    filer->readDouble(&axe.minorInterval);
    filer->readDouble(&axe.minorTickSize);
    filer->readDouble(&axe.minorTextHeight);
    filer->readDouble(&axe.minorReserved);
    axe.minorTextFormat = vdstReadString(filer);
    // The single reads are not checked; the filer's status after the last one decides for the
    // whole axis.
    return filer->filerStatus() == Acad::eOk;
}

Acad::ErrorStatus VdDbSectionViewStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // Covers the start of the record, the base part and the version number, so the base class is
    // not called separately. On an error no field of this class is written.
    if (const Acad::ErrorStatus es = vdscWriteStyleVersion(filer, *this, kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_fields.titleTextStyle);
    filer->writeDouble(m_fields.titleTextHeight);
    filer->writeString(m_fields.titleContent);
    filer->writeUInt8(m_fields.titleLocation);
    filer->writeUInt8(m_fields.titleAttachment);
    filer->writeDouble(m_fields.titleOffsetX);
    filer->writeDouble(m_fields.titleOffsetY);
    filer->writeDouble(m_fields.titleBorderGap);
    // The switches are compared with 0 because they are kept as int but filed as Boolean.
    filer->writeBoolean(m_fields.clipHorizontalGrid != 0);
    filer->writeBoolean(m_fields.clipVerticalGrid != 0);
    // The axes are told apart by their place in the record, not by the side byte. This order
    // differs from the declaration order in Fields, so it must not be "tidied" to match it.
    writeAxe(filer, m_fields.left);
    writeAxe(filer, m_fields.right);
    writeAxe(filer, m_fields.top);
    writeAxe(filer, m_fields.bottom);
    return filer->filerStatus();
}

// A refused record changes nothing: the host reads an object whole or restores it; the fields
// are read over a copy and taken at the end.
Acad::ErrorStatus VdDbSectionViewStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The base part comes first in the record and brings the plan list, whose length the checks
    // below depend on.
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    // A style saved before the points of horizontal geometry existed gains that component.
    if (displayStyle2dCount() == vdDbSectionViewStyle::kOldComponentCount)
    {
        // The entry at index 35 is the one a 35-component list lacks. Appending it at the end
        // leaves the positions 0 to 34 unchanged, and it starts visible as in a new style.
        const vdDbSectionViewStyle::Component& last = vdDbSectionViewStyle::kComponents[kComponentCount - 1];
        m_arrDisplayStyles2d.append(new VdRsDisplayStyle(last.caption, this, last.visible, 0));
    }
    Adesk::UInt32 version = 0;
    // Refuses a record of a newer version before any field is read, since its layout is unknown
    // here.
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The accessors address the 36 components by index.
    if (displayStyle2dCount() != kComponentCount)
        return Acad::eFilerError;
    // Version 0 carries no fields of this class, so the present values stay.
    if (version == 0)
        return filer->filerStatus();
    // Starting from the current values means a field that the record's version lacks keeps a
    // sensible value, as skipStartTick does for version 1.
    Fields f = m_fields;
    AcDbHardPointerId textStyle;
    filer->readHardPointerId(&textStyle);
    f.titleTextStyle = textStyle;
    filer->readDouble(&f.titleTextHeight);
    f.titleContent = vdstReadString(filer);
    filer->readUInt8(&f.titleLocation);
    filer->readUInt8(&f.titleAttachment);
    filer->readDouble(&f.titleOffsetX);
    filer->readDouble(&f.titleOffsetY);
    filer->readDouble(&f.titleBorderGap);
    Adesk::Boolean clipHorizontal = false;
    Adesk::Boolean clipVertical = false;
    filer->readBoolean(&clipHorizontal);
    filer->readBoolean(&clipVertical);
    f.clipHorizontalGrid = clipHorizontal ? 1 : 0;
    f.clipVerticalGrid = clipVertical ? 1 : 0;
    // The && chain stops at the first axis that fails, so later axes are not read from a filer
    // already in error. The sequence must match the four writeAxe calls.
    const bool ok = filer->filerStatus() == Acad::eOk && readAxe(filer, f.left, version) &&
                    readAxe(filer, f.right, version) && readAxe(filer, f.top, version) &&
                    readAxe(filer, f.bottom, version);
    // A failed read always leaves with an error: the filer's own status, or eFilerError if the
    // filer still reports eOk.
    if (!ok || filer->filerStatus() != Acad::eOk)
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
    // Assigns into the existing member, so references obtained earlier from the axis accessors
    // stay valid and show the values just read.
    m_fields = f;
    return Acad::eOk;
}
