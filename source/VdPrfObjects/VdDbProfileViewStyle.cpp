/*
 * Holds the look of a profile view in an ObjectARX drawing: title, four axes, grid clipping and a
 * fixed set of display and hatch components. The constructor sets defaults, and dwgOutFields and
 * dwgInFields carry the state to and from a drawing, the reader also accepting older record
 * versions. Components live in base-class lists addressed by fixed index, so construction,
 * assignment and reading end by filling those lists. For label text, a connectTo method lists the
 * available properties and layout_FeatureGetValue later supplies their values from the shared
 * static layout_data, which must be filled before text is evaluated.
 */
#include "VdDbProfileViewStyle.h"

#include "VdAgObjectManager.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdPf.h"
#include "VdPfConstants.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdagFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <cmath>
#include <limits>
#include <memory>

// The class is registered with a factory that returns a default-constructed style, which the host
// then fills through dwgInFields. The DWG name given here identifies stored records, so changing
// it would cut existing drawings off from this class.
VD_ACRX_DEFINE_DESC(VdDbProfileViewStyle)
VD_ACRX_DEFINE_RXINIT(VdDbProfileViewStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbProfileViewStyle(); }, ACRX_T("VDDBPROFILEVIEWSTYLE"),
                      VDPF_PROXY_DESCRIPTION(L"Стиль окна профиля"))

VdDbProfileViewStyle::LayoutData VdDbProfileViewStyle::layout_data;

namespace vdDbProfileViewStyle
{
// One row of the component table. A row's position is its component index, which the display
// accessors and upgradeComponents use as a plain number, so rows can't be reordered or inserted in
// the middle without changing both.
struct ComponentDefault
{
    const wchar_t* name;
    // Starting visibility, used when a component is created by completeComponents. Components
    // already in the list keep their own setting, so a change here doesn't reach them.
    int visible;
};

// The plan-view display components at their fixed indices.
const ComponentDefault kComponents[VdDbProfileViewStyle::kComponentCount] = {
    {L"Заголовок окна - текст", 1},
    {L"Заголовок окна - граница", 1},
    {L"Левая ось - линия", 1},
    {L"Левая ось - заголовок", 1},
    {L"Левая ось - текст главных штрихов", 1},
    {L"Левая ось - текст вспомогательных штрихов", 0},
    {L"Левая ось - отрезок главных штрихов", 1},
    {L"Левая ось - отрезок вспомогательных штрихов", 1},
    {L"Левая ось - сетка главных штрихов", 0},
    {L"Левая ось - сетка вспомогательных штрихов", 0},
    {L"Правая ось - линия", 1},
    {L"Правая ось - заголовок", 0},
    {L"Правая ось - текст главных штрихов", 1},
    {L"Правая ось - текст вспомогательных штрихов", 0},
    {L"Правая ось - отрезок главных штрихов", 1},
    {L"Правая ось - отрезок вспомогательных штрихов", 1},
    {L"Правая ось - сетка главных штрихов", 0},
    {L"Правая ось - сетка вспомогательных штрихов", 0},
    {L"Верхняя ось - линия", 1},
    {L"Верхняя ось - заголовок", 1},
    {L"Верхняя ось - текст главных штрихов", 1},
    {L"Верхняя ось - текст вспомогательных штрихов", 0},
    {L"Верхняя ось - отрезок главных штрихов", 1},
    {L"Верхняя ось - отрезок вспомогательных штрихов", 1},
    {L"Верхняя ось - сетка главных штрихов", 0},
    {L"Верхняя ось - сетка вспомогательных штрихов", 0},
    {L"Нижняя ось - линия", 1},
    {L"Нижняя ось - заголовок", 0},
    {L"Нижняя ось - текст главных штрихов", 0},
    {L"Нижняя ось - текст вспомогательных штрихов", 0},
    {L"Нижняя ось - отрезок главных штрихов", 0},
    {L"Нижняя ось - отрезок вспомогательных штрихов", 0},
    {L"Нижняя ось - сетка главных штрихов", 0},
    {L"Нижняя ось - сетка вспомогательных штрихов", 0},
    {L"Точки горизонтальной геометрии", 0},
    {L"Область горизонтальной геометрии - Прямые", 0},
    {L"Область горизонтальной геометрии - Кривые", 0},
    {L"Область горизонтальной геометрии - Клотоиды", 0},
};

// Indices of the components that older drawings lack or keep elsewhere.
constexpr int kLeftAxeMinorGrid = 9;
// In lists of 36 or 39 entries this component sits at 35 instead; upgradeComponents brings it to
// 34.
constexpr int kHGPGrid = 34;
// First of three consecutive region components, 35 to 37, in the order tangent, curve, spiral. The
// hatch list uses the same order, starting from 0.
constexpr int kRegionTangent = 35;

// The hatch components share the captions of the region display components.
const wchar_t* hatchName(int index)
{
    // Valid for index 0 to 2 only: 35 + 2 = 37 is the last row of the table, and a larger index
    // would read past its end.
    return kComponents[kRegionTangent + index].name;
}

// The format string of a new default value of that kind and name; empty when none is made.
CString defaultTextContent(VdSt::ValueType type, const wchar_t* name)
{
    // The default value is needed only for its format string, so the unique_ptr deletes it on
    // return, after the string has been copied into the result.
    std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value != nullptr ? value->formatString() : CString();
}

// Turns the stored boolean into exactly 0 or 1 for the int fields. On failure the target keeps its
// old value, as in readText and readId.
bool readFlag(AcDbDwgFiler* filer, int& value)
{
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) != Acad::eOk)
        return false;
    value = flag ? 1 : 0;
    return true;
}

bool readText(AcDbDwgFiler* filer, CString& value)
{
    ACHAR* text = nullptr;
    if (filer->readString(&text) != Acad::eOk)
        return false;
    // A null string from the filer becomes an empty one. The copy must come before acutDelString,
    // which frees the buffer that readString allocated.
    value = text != nullptr ? text : L"";
    acutDelString(text);
    return true;
}

bool readId(AcDbDwgFiler* filer, AcDbObjectId& value)
{
    // The filer reads into a typed hard pointer id, matching writeHardPointerId on output; a hard
    // pointer keeps the referenced text style from being purged while this style uses it.
    AcDbHardPointerId id;
    if (filer->readHardPointerId(&id) != Acad::eOk)
        return false;
    value = id;
    return true;
}

// 1000 over the scale, truncated toward zero; false when that is no 32-bit integer.
bool scaleNumber(double scale, LONG& number)
{
    // A scale of 1 gives 1000, 2 gives 500, and 3 gives 333.33, cut to 333.
    const double value = std::trunc(1000.0 / scale);
    // The range is tested while the value is still a double, because casting an out-of-range
    // double to LONG is undefined. A scale of 0 gives infinity and is refused here, and 0.0000001
    // gives 10000000000, above the limit of 2147483647. On refusal number stays as it was.
    if (!std::isfinite(value) || value < std::numeric_limits<LONG>::min() ||
        value > std::numeric_limits<LONG>::max())
        return false;
    number = static_cast<LONG>(value);
    return true;
}

void appendValue(VdStFeatureData& data, VdSt::ValueType type, const wchar_t* name)
{
    // A kind and name without a default value are skipped, so the property is just not offered.
    // Unlike in defaultTextContent, the value isn't deleted here, because the feature data goes on
    // using it.
    if (VdStValue* value = vdstDefaultValue(type, name, nullptr); value != nullptr)
        data.valueAppend(value, 1);
}
} // namespace vdDbProfileViewStyle

// The order of these writes is the record layout and has to match Axe::dwgInFields step by step.
// Single results aren't checked; the filer remembers a failure, and the status returned at the end
// reports it.
Acad::ErrorStatus VdDbProfileViewStyle::Axe::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeUInt8(side);
    filer->writeHardPointerId(textStyle);
    filer->writeString(titleContent);
    filer->writeDouble(titleTextHeight);
    filer->writeUInt8(titleLocation);
    filer->writeDouble(titleOffsetX);
    filer->writeDouble(titleOffsetY);
    filer->writeDouble(majorInterval);
    filer->writeDouble(majorTickSize);
    filer->writeDouble(majorTextHeight);
    filer->writeDouble(majorReserved);
    filer->writeString(majorTextContent);
    // This flag sits between the major and minor tick data, and the reader expects it at this spot
    // from version 2 on. Moving it would shift the doubles that follow.
    filer->writeBoolean(skipFirstTick != 0);
    filer->writeDouble(minorInterval);
    filer->writeDouble(minorTickSize);
    filer->writeDouble(minorTextHeight);
    filer->writeDouble(minorReserved);
    filer->writeString(minorTextContent);
    return filer->filerStatus();
}

// Needs the version of the enclosing style record, since an axis stores none of its own. Fields
// that the record lacks keep the values the axis had before the call.
Acad::ErrorStatus VdDbProfileViewStyle::Axe::dwgInFields(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    using namespace vdDbProfileViewStyle;
    // Read into a copy; taken only when the record was read whole.
    Axe a = *this;
    // The && chain stops at the first failed read, so nothing more is taken from a stream whose
    // position can no longer be relied on.
    bool ok = filer->readUInt8(&a.side) == Acad::eOk && readId(filer, a.textStyle) &&
              readText(filer, a.titleContent) && filer->readDouble(&a.titleTextHeight) == Acad::eOk &&
              filer->readUInt8(&a.titleLocation) == Acad::eOk && filer->readDouble(&a.titleOffsetX) == Acad::eOk &&
              filer->readDouble(&a.titleOffsetY) == Acad::eOk && filer->readDouble(&a.majorInterval) == Acad::eOk &&
              filer->readDouble(&a.majorTickSize) == Acad::eOk &&
              filer->readDouble(&a.majorTextHeight) == Acad::eOk &&
              filer->readDouble(&a.majorReserved) == Acad::eOk && readText(filer, a.majorTextContent);
    // Version 1 records have no such flag. The axis then keeps its current one, which on a newly
    // constructed style is 1 for the left axis and 0 for the other three.
    if (ok && version >= 2)
        ok = readFlag(filer, a.skipFirstTick);
    ok = ok && filer->readDouble(&a.minorInterval) == Acad::eOk && filer->readDouble(&a.minorTickSize) == Acad::eOk &&
         filer->readDouble(&a.minorTextHeight) == Acad::eOk && filer->readDouble(&a.minorReserved) == Acad::eOk &&
         readText(filer, a.minorTextContent);
    // A helper can fail while the filer still reports eOk; eFilerError then stands in, so a failed
    // read can't return success.
    if (!ok || filer->filerStatus() != Acad::eOk)
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
    *this = a;
    return Acad::eOk;
}

// Builds a style that is usable without reading a record. Intervals are in drawing units: 10 with
// 2.5 on the vertical axes and 100 with 25 on the horizontal ones, so both pairs give four minor
// steps to a major one.
VdDbProfileViewStyle::VdDbProfileViewStyle()
{
    using vdDbProfileViewStyle::defaultTextContent;
    // The title and all four axes start with the same standard text style.
    const AcDbObjectId textStyle = vdstStandardTextStyleId();
    m_fields.titleTextStyle = textStyle;
    m_fields.titleContent = L"Окно профиля";

    Axe& left = m_fields.axeLeft;
    left.side = 0;
    left.textStyle = textStyle;
    left.titleContent = L"Отметки";
    left.titleOffsetX = -15.0;
    left.majorInterval = 10.0;
    left.majorTextContent = defaultTextContent(VdSt::kValueElevation, g_strPfPropElevationValue);
    left.skipFirstTick = 1;
    left.minorInterval = 2.5;
    Axe& right = m_fields.axeRight;
    // The right axis takes over the whole left axis, including title, intervals and tick text, so
    // only what differs is set afterwards. Later changes to the left defaults above this line
    // reach the right axis too.
    right = left;
    right.side = 1;
    right.titleOffsetX = 15.0;
    right.skipFirstTick = 0;

    Axe& top = m_fields.axeTop;
    top.side = 2;
    top.textStyle = textStyle;
    top.titleContent = L"Пикеты";
    top.titleOffsetY = 10.0;
    top.majorInterval = 100.0;
    top.majorTextContent = defaultTextContent(VdSt::kValueStation, g_strPfPropStationValue);
    top.skipFirstTick = 0;
    top.minorInterval = 25.0;
    Axe& bottom = m_fields.axeBottom;
    // Same pattern as left and right: the bottom axis starts as a copy of the top one, then gets
    // its own side number and an offset of -10 instead of 10.
    bottom = top;
    bottom.side = 3;
    bottom.titleOffsetY = -10.0;

    // The new component lists are filled from the table, giving 38 display styles and three hatch
    // styles.
    completeComponents();
}

// The base is default-constructed on purpose, and the assignment operator does all the copying, so
// the copy rules stay in one place.
VdDbProfileViewStyle::VdDbProfileViewStyle(const VdDbProfileViewStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbProfileViewStyle::~VdDbProfileViewStyle() = default;

VdDbProfileViewStyle& VdDbProfileViewStyle::operator=(const VdDbProfileViewStyle& source)
{
    assertWriteEnabled();
    if (this == &source)
        return *this;
    // The base part goes first, because completeComponents below works on the base-class lists and
    // adds only what this assignment leaves missing.
    VdDbObjectStyle::operator=(source);
    m_fields = source.m_fields;
    completeComponents();
    return *this;
}

AcRxObject* VdDbProfileViewStyle::clone() const
{
    assertReadEnabled();
    // The copy is a new heap object that belongs to the caller.
    return new VdDbProfileViewStyle(*this);
}

Acad::ErrorStatus VdDbProfileViewStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    // Copies only when the other object is a profile view style. For another class the cast gives
    // null, and the call leaves this style unchanged and still returns eOk.
    if (const VdDbProfileViewStyle* source = VdDbProfileViewStyle::cast(other); source != nullptr)
        *this = *source;
    return Acad::eOk;
}

// Appends table entries from the current length up to the fixed count, which guarantees that each
// fixed index exists. Present entries aren't touched and longer lists aren't cut, so calling it
// again adds nothing. A display list of 36 would get indices 36 and 37.
void VdDbProfileViewStyle::completeComponents()
{
    using vdDbProfileViewStyle::kComponents;
    for (int i = m_arrDisplayStyles2d.length(); i < kComponentCount; ++i)
        m_arrDisplayStyles2d.append(new VdRsDisplayStyle(kComponents[i].name, this, kComponents[i].visible, 0));
    for (int i = m_arrDisplayHatchStyles2d.length(); i < kHatchComponentCount; ++i)
        m_arrDisplayHatchStyles2d.append(new VdRsDisplayHatchStyle(vdDbProfileViewStyle::hatchName(i), this));
}

// Brings component lists from older drawings to the present 38-entry arrangement. The steps
// recognise a list by its length alone and feed each other: 35 entries become 36, then 39, then
// 38. Their order matters, and so does running completeComponents only afterwards, since it would
// pad a short list to 38 and hide its age.
void VdDbProfileViewStyle::upgradeComponents()
{
    using namespace vdDbProfileViewStyle;
    AcArray<VdRsDisplayStyle*>& list = m_arrDisplayStyles2d;
    // The new entry lands at index 35, behind the old entry at 34 that the last step removes. It's
    // created visible, unlike the table default of 0.
    if (list.length() == 35)
        list.append(new VdRsDisplayStyle(kComponents[kHGPGrid].name, this, 1, 0));
    if (list.length() == 36)
    {
        // Adds the three regions as hidden display styles at 36 to 38, together with their hatch
        // styles. All three move down by one in the next step and end at 35 to 37.
        for (int i = 0; i < kHatchComponentCount; ++i)
        {
            list.append(new VdRsDisplayStyle(kComponents[kRegionTangent + i].name, this, 0, 0));
            m_arrDisplayHatchStyles2d.append(new VdRsDisplayHatchStyle(hatchName(i), this));
        }
    }
    if (list.length() == 39)
    {
        // The list holds plain pointers, so the object is deleted before its slot is removed.
        // Entries behind it then shift down: 35 becomes 34 and 36 to 38 become 35 to 37, which are
        // the indices the accessors use.
        delete list[kHGPGrid];
        list.removeAt(kHGPGrid);
    }
    // Lists of an unexpected length are filled up, so every fixed index exists.
    completeComponents();
    // Gives this component the table caption whatever name was read with it. The index is sure to
    // exist because the list has just been filled up.
    list[kLeftAxeMinorGrid]->setName(kComponents[kLeftAxeMinorGrid].name);
}

VdPf::GraphDirectionType VdDbProfileViewStyle::graphDirection() const
{
    assertReadEnabled();
    return static_cast<VdPf::GraphDirectionType>(m_fields.graphDirection);
}

void VdDbProfileViewStyle::setGraphDirection(VdPf::GraphDirectionType direction)
{
    // The write check comes before the change, as in the other setters: in ObjectARX it also
    // records the object's state for undo and marks it as modified, which would be too late
    // afterwards.
    assertWriteEnabled();
    m_fields.graphDirection = static_cast<Adesk::UInt8>(direction);
}

bool VdDbProfileViewStyle::isGraphReversed() const
{
    assertReadEnabled();
    // Only kRightToLeft counts as reversed; other stored values read as the normal direction.
    return m_fields.graphDirection == VdPf::kRightToLeft;
}

int VdDbProfileViewStyle::useNegateOffset() const
{
    assertReadEnabled();
    return m_fields.useNegateOffset;
}

void VdDbProfileViewStyle::setUseNegateOffset(int use)
{
    assertWriteEnabled();
    m_fields.useNegateOffset = use;
}

AcDbObjectId VdDbProfileViewStyle::titleTextStyle() const
{
    assertReadEnabled();
    return m_fields.titleTextStyle;
}

void VdDbProfileViewStyle::setTitleTextStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_fields.titleTextStyle = id;
}

double VdDbProfileViewStyle::titleTextHeight() const
{
    assertReadEnabled();
    return m_fields.titleTextHeight;
}

void VdDbProfileViewStyle::setTitleTextHeight(double height)
{
    assertWriteEnabled();
    m_fields.titleTextHeight = height;
}

CString VdDbProfileViewStyle::titleContent() const
{
    assertReadEnabled();
    return m_fields.titleContent;
}

void VdDbProfileViewStyle::setTitleContent(const CString& content)
{
    assertWriteEnabled();
    m_fields.titleContent = content;
}

VdSt::AnchorLocationType VdDbProfileViewStyle::titleLocation() const
{
    assertReadEnabled();
    return static_cast<VdSt::AnchorLocationType>(m_fields.titleLocation);
}

void VdDbProfileViewStyle::setTitleLocation(VdSt::AnchorLocationType location)
{
    assertWriteEnabled();
    // Stored as one byte, the same width as in the drawing record. The setter takes the value as
    // given; limiting to the known range happens in dwgInFields.
    m_fields.titleLocation = static_cast<Adesk::UInt8>(location);
}

VdSt::TextAttachmentType VdDbProfileViewStyle::titleAttachment() const
{
    assertReadEnabled();
    return static_cast<VdSt::TextAttachmentType>(m_fields.titleAttachment);
}

void VdDbProfileViewStyle::setTitleAttachment(VdSt::TextAttachmentType attachment)
{
    assertWriteEnabled();
    m_fields.titleAttachment = static_cast<Adesk::UInt8>(attachment);
}

double VdDbProfileViewStyle::titleOffsetX() const
{
    assertReadEnabled();
    return m_fields.titleOffsetX;
}

void VdDbProfileViewStyle::setTitleOffsetX(double offset)
{
    assertWriteEnabled();
    m_fields.titleOffsetX = offset;
}

double VdDbProfileViewStyle::titleOffsetY() const
{
    assertReadEnabled();
    return m_fields.titleOffsetY;
}

void VdDbProfileViewStyle::setTitleOffsetY(double offset)
{
    assertWriteEnabled();
    m_fields.titleOffsetY = offset;
}

double VdDbProfileViewStyle::titleBorderGap() const
{
    assertReadEnabled();
    return m_fields.titleBorderGap;
}

void VdDbProfileViewStyle::setTitleBorderGap(double gap)
{
    assertWriteEnabled();
    m_fields.titleBorderGap = gap;
}

int VdDbProfileViewStyle::clipHorizontalGrid() const
{
    assertReadEnabled();
    return m_fields.clipHorizontalGrid;
}

void VdDbProfileViewStyle::setClipHorizontalGrid(int clip)
{
    assertWriteEnabled();
    m_fields.clipHorizontalGrid = clip;
}

int VdDbProfileViewStyle::clipVerticalGrid() const
{
    assertReadEnabled();
    return m_fields.clipVerticalGrid;
}

void VdDbProfileViewStyle::setClipVerticalGrid(int clip)
{
    assertWriteEnabled();
    m_fields.clipVerticalGrid = clip;
}

VdDbProfileViewStyle::Axe& VdDbProfileViewStyle::axeLeft()
{
    assertReadEnabled();
    return m_fields.axeLeft;
}

VdDbProfileViewStyle::Axe& VdDbProfileViewStyle::axeRight()
{
    assertReadEnabled();
    return m_fields.axeRight;
}

VdDbProfileViewStyle::Axe& VdDbProfileViewStyle::axeTop()
{
    assertReadEnabled();
    return m_fields.axeTop;
}

VdDbProfileViewStyle::Axe& VdDbProfileViewStyle::axeBottom()
{
    assertReadEnabled();
    return m_fields.axeBottom;
}

const VdDbProfileViewStyle::Axe& VdDbProfileViewStyle::axeLeft() const
{
    assertReadEnabled();
    return m_fields.axeLeft;
}

const VdDbProfileViewStyle::Axe& VdDbProfileViewStyle::axeRight() const
{
    assertReadEnabled();
    return m_fields.axeRight;
}

const VdDbProfileViewStyle::Axe& VdDbProfileViewStyle::axeTop() const
{
    assertReadEnabled();
    return m_fields.axeTop;
}

const VdDbProfileViewStyle::Axe& VdDbProfileViewStyle::axeBottom() const
{
    assertReadEnabled();
    return m_fields.axeBottom;
}

// clang-format off
VdRsDisplayStyle* VdDbProfileViewStyle::displayTitleText() const { return displayStyle2dAt(0); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayTitleBorder() const { return displayStyle2dAt(1); }
// Each axis takes eight consecutive indices in the same order: line, title, major text, minor
// text, major tick, minor tick, major grid, minor grid. The blocks start at 2 for left, 10 for
// right, 18 for top and 26 for bottom, so the right minor grid is 10 + 7 = 17.
VdRsDisplayStyle* VdDbProfileViewStyle::displayLeftAxeLine() const { return displayStyle2dAt(2); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayLeftAxeTitle() const { return displayStyle2dAt(3); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayLeftAxeMajorText() const { return displayStyle2dAt(4); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayLeftAxeMinorText() const { return displayStyle2dAt(5); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayLeftAxeMajorTick() const { return displayStyle2dAt(6); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayLeftAxeMinorTick() const { return displayStyle2dAt(7); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayLeftAxeMajorGrid() const { return displayStyle2dAt(8); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayLeftAxeMinorGrid() const { return displayStyle2dAt(9); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRightAxeLine() const { return displayStyle2dAt(10); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRightAxeTitle() const { return displayStyle2dAt(11); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRightAxeMajorText() const { return displayStyle2dAt(12); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRightAxeMinorText() const { return displayStyle2dAt(13); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRightAxeMajorTick() const { return displayStyle2dAt(14); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRightAxeMinorTick() const { return displayStyle2dAt(15); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRightAxeMajorGrid() const { return displayStyle2dAt(16); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRightAxeMinorGrid() const { return displayStyle2dAt(17); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayTopAxeLine() const { return displayStyle2dAt(18); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayTopAxeTitle() const { return displayStyle2dAt(19); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayTopAxeMajorText() const { return displayStyle2dAt(20); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayTopAxeMinorText() const { return displayStyle2dAt(21); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayTopAxeMajorTick() const { return displayStyle2dAt(22); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayTopAxeMinorTick() const { return displayStyle2dAt(23); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayTopAxeMajorGrid() const { return displayStyle2dAt(24); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayTopAxeMinorGrid() const { return displayStyle2dAt(25); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayBottomAxeLine() const { return displayStyle2dAt(26); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayBottomAxeTitle() const { return displayStyle2dAt(27); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayBottomAxeMajorText() const { return displayStyle2dAt(28); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayBottomAxeMinorText() const { return displayStyle2dAt(29); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayBottomAxeMajorTick() const { return displayStyle2dAt(30); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayBottomAxeMinorTick() const { return displayStyle2dAt(31); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayBottomAxeMajorGrid() const { return displayStyle2dAt(32); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayBottomAxeMinorGrid() const { return displayStyle2dAt(33); }
// For lists from older drawings, the indices from here to 37 are right only after
// upgradeComponents has run.
VdRsDisplayStyle* VdDbProfileViewStyle::displayHGPGrid() const { return displayStyle2dAt(34); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRegionTangent() const { return displayStyle2dAt(35); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRegionCurve() const { return displayStyle2dAt(36); }
VdRsDisplayStyle* VdDbProfileViewStyle::displayRegionSpiral() const { return displayStyle2dAt(37); }
// Hatch index n belongs to the display component at 35 + n, so the spiral hatch at 2 goes with
// display index 37.
VdRsDisplayHatchStyle* VdDbProfileViewStyle::displayHatchRegionTangent() const { return displayHatchStyle2dAt(0); }
VdRsDisplayHatchStyle* VdDbProfileViewStyle::displayHatchRegionCurve() const { return displayHatchStyle2dAt(1); }
VdRsDisplayHatchStyle* VdDbProfileViewStyle::displayHatchRegionSpiral() const { return displayHatchStyle2dAt(2); }
// clang-format on

void VdDbProfileViewStyle::referenceUpdate() const
{
    assertReadEnabled();
    // With no references there's no view to refresh, so the search through the database is saved.
    if (referenceCount() <= 0)
        return;
    // Asks for an update of profile views in this style's own database; without a manager nothing
    // happens.
    if (VdAgObjectManager* manager = vdagObjectManager(); manager != nullptr)
        manager->updateObjects(VdAg::kObjectProfileView, database());
}

// Offers the properties usable in the view title. Each name appended must have a branch in
// layout_FeatureGetValue, otherwise its text would never get a value.
void VdDbProfileViewStyle::connectToTitleData(VdStFeatureData& data)
{
    using vdDbProfileViewStyle::appendValue;
    // Clearing first lets the same data object be reused for another kind of label without keeping
    // the earlier properties.
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbProfileViewStyle::layout_FeatureGetValue);
    appendValue(data, VdSt::kValueString, g_strPfPropViewName);
    appendValue(data, VdSt::kValueInteger, g_strPfPropScaleHorizontal);
    appendValue(data, VdSt::kValueInteger, g_strPfPropScaleVertical);
    appendValue(data, VdSt::kValueInteger, g_strPfPropScaleVerticalSoil);
    appendValue(data, VdSt::kValueDistance, g_strPfPropStationRange);
    appendValue(data, VdSt::kValueStation, g_strPfPropStartStation);
    appendValue(data, VdSt::kValueStation, g_strPfPropEndStation);
    appendValue(data, VdSt::kValueElevation, g_strPfPropElevationRange);
    appendValue(data, VdSt::kValueElevation, g_strPfPropLowElevation);
    appendValue(data, VdSt::kValueElevation, g_strPfPropHighElevation);
}

// Offers the same properties as the view title except the view name, in a different order.
void VdDbProfileViewStyle::connectToAxeTitleData(VdStFeatureData& data)
{
    using vdDbProfileViewStyle::appendValue;
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbProfileViewStyle::layout_FeatureGetValue);
    appendValue(data, VdSt::kValueDistance, g_strPfPropStationRange);
    appendValue(data, VdSt::kValueStation, g_strPfPropStartStation);
    appendValue(data, VdSt::kValueStation, g_strPfPropEndStation);
    appendValue(data, VdSt::kValueInteger, g_strPfPropScaleHorizontal);
    appendValue(data, VdSt::kValueInteger, g_strPfPropScaleVertical);
    appendValue(data, VdSt::kValueInteger, g_strPfPropScaleVerticalSoil);
    appendValue(data, VdSt::kValueElevation, g_strPfPropElevationRange);
    appendValue(data, VdSt::kValueElevation, g_strPfPropLowElevation);
    appendValue(data, VdSt::kValueElevation, g_strPfPropHighElevation);
}

// Tick labels along the stations need only the value and relativeValue of layout_data, so they can
// be evaluated with no view set.
void VdDbProfileViewStyle::connectToTickHorizontalData(VdStFeatureData& data)
{
    using vdDbProfileViewStyle::appendValue;
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbProfileViewStyle::layout_FeatureGetValue);
    appendValue(data, VdSt::kValueStation, g_strPfPropStationValue);
    appendValue(data, VdSt::kValueDouble, g_strPfPropAbscissaValue);
}

// Counterpart for elevation ticks: the same two layout_data members are read, but under the
// elevation and ordinate names.
void VdDbProfileViewStyle::connectToTickVerticalData(VdStFeatureData& data)
{
    using vdDbProfileViewStyle::appendValue;
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbProfileViewStyle::layout_FeatureGetValue);
    appendValue(data, VdSt::kValueElevation, g_strPfPropElevationValue);
    appendValue(data, VdSt::kValueDouble, g_strPfPropOrdinateValue);
}

// Callback that resolves one property name to its current value. Input comes from the static
// layout_data, shared by all styles, so whoever evaluates a label must set it for that label
// first. The result is 1 on each path; an unknown name or a missing view shows only in value being
// left as passed in.
int VdDbProfileViewStyle::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    const LayoutData& d = layout_data;
    // The tick values need no view.
    if (name == g_strPfPropStationValue)
    {
        // Stations go out as finished text built with the given format, here and for the start and
        // end station below. The other numeric properties go out as plain numbers.
        value = COleVariant(VdMtProfile::stationToStringView(d.value, format));
        return 1;
    }
    if (name == g_strPfPropAbscissaValue || name == g_strPfPropOrdinateValue)
    {
        value = COleVariant(d.relativeValue);
        return 1;
    }
    if (name == g_strPfPropElevationValue)
    {
        // The same member that holds the station for a horizontal tick holds the elevation for a
        // vertical one; the requested name decides how it's read.
        value = COleVariant(d.value);
        return 1;
    }
    const VdDbProfileView* view = d.view;
    // The remaining properties all describe the view, so without one there's nothing to supply.
    if (view == nullptr)
        return 1;
    LONG number = 0;
    if (name == g_strPfPropViewName)
        value = COleVariant(view->name());
    else if (name == g_strPfPropScaleHorizontal)
    {
        // When the scale can't be given as a whole number, value is left alone instead of showing
        // a wrong figure. The other two scales work the same way.
        if (vdDbProfileViewStyle::scaleNumber(view->scaleHorizontal(), number))
            value = COleVariant(number);
    }
    else if (name == g_strPfPropScaleVertical)
    {
        if (vdDbProfileViewStyle::scaleNumber(view->scaleVertical(), number))
            value = COleVariant(number);
    }
    else if (name == g_strPfPropScaleVerticalSoil)
    {
        if (vdDbProfileViewStyle::scaleNumber(view->scaleGround(), number))
            value = COleVariant(number);
    }
    else if (name == g_strPfPropStationRange)
        value = COleVariant(view->endStation() - view->startStation());
    else if (name == g_strPfPropStartStation)
        value = COleVariant(VdMtProfile::stationToStringView(view->startStation(), format));
    else if (name == g_strPfPropEndStation)
        value = COleVariant(VdMtProfile::stationToStringView(view->endStation(), format));
    else if (name == g_strPfPropElevationRange)
        value = COleVariant(view->endElevation() - view->startElevation());
    else if (name == g_strPfPropLowElevation)
        value = COleVariant(view->startElevation());
    else if (name == g_strPfPropHighElevation)
        value = COleVariant(view->endElevation());
    return 1;
}

// Writes the base part, the version number and then the fields in a fixed order that dwgInFields
// mirrors. The host uses the same filing for undo and cloning, so a field left out here is lost
// there as well as on saving.
Acad::ErrorStatus VdDbProfileViewStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version precedes the fields because the reader needs it to know which of them follow. A
    // change of layout needs a higher number and a matching branch in dwgInFields.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    const Fields& f = m_fields;
    filer->writeUInt8(f.graphDirection);
    filer->writeBoolean(f.useNegateOffset != 0);
    filer->writeHardPointerId(f.titleTextStyle);
    filer->writeDouble(f.titleTextHeight);
    filer->writeString(f.titleContent);
    filer->writeUInt8(f.titleLocation);
    filer->writeUInt8(f.titleAttachment);
    filer->writeDouble(f.titleOffsetX);
    filer->writeDouble(f.titleOffsetY);
    filer->writeDouble(f.titleBorderGap);
    filer->writeBoolean(f.clipHorizontalGrid != 0);
    filer->writeBoolean(f.clipVerticalGrid != 0);
    // The reserved values are written and read back as they are, which keeps their place in the
    // record.
    filer->writeBoolean(f.reservedFlag != 0);
    filer->writeDouble(f.reservedValue1);
    filer->writeDouble(f.reservedValue2);
    // The axes carry no tag of their own, so left, right, top, bottom is told apart by order
    // alone. Their return values can be dropped, since the filer status below covers them.
    f.axeLeft.dwgOutFields(filer);
    f.axeRight.dwgOutFields(filer);
    f.axeTop.dwgOutFields(filer);
    f.axeBottom.dwgOutFields(filer);
    return filer->filerStatus();
}

// Reads records from version 0 up to the current one. Version 0 has no fields after its number,
// version 1 brings the title, grid and axis data, version 2 adds the skipFirstTick flag in each
// axis, and version 3 puts the direction and offset flag in front. What a record lacks keeps its
// present value.
Acad::ErrorStatus VdDbProfileViewStyle::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdDbProfileViewStyle;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A newer record is refused before anything of this class changes (the host's whole read
    // puts the base part back).
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Read over a copy of the current fields; taken only when the record was read whole.
    Fields f = m_fields;
    bool ok = true;
    // These two come first in the stream although they belong to the newest layout, so this test
    // has to stand before the one for version 1.
    if (version >= 3)
    {
        int useNegateOffset = f.useNegateOffset;
        ok = filer->readUInt8(&f.graphDirection) == Acad::eOk && readFlag(filer, useNegateOffset);
        f.useNegateOffset = useNegateOffset;
    }
    if (ok && version >= 1)
    {
        ok = readId(filer, f.titleTextStyle) && filer->readDouble(&f.titleTextHeight) == Acad::eOk &&
             readText(filer, f.titleContent) && filer->readUInt8(&f.titleLocation) == Acad::eOk &&
             filer->readUInt8(&f.titleAttachment) == Acad::eOk && filer->readDouble(&f.titleOffsetX) == Acad::eOk &&
             filer->readDouble(&f.titleOffsetY) == Acad::eOk && filer->readDouble(&f.titleBorderGap) == Acad::eOk &&
             readFlag(filer, f.clipHorizontalGrid) && readFlag(filer, f.clipVerticalGrid) &&
             readFlag(filer, f.reservedFlag) && filer->readDouble(&f.reservedValue1) == Acad::eOk &&
             filer->readDouble(&f.reservedValue2) == Acad::eOk;
        // The version is handed on because the axis layout depends on it too. The order must be
        // that of dwgOutFields.
        ok = ok && f.axeLeft.dwgInFields(filer, version) == Acad::eOk &&
             f.axeRight.dwgInFields(filer, version) == Acad::eOk && f.axeTop.dwgInFields(filer, version) == Acad::eOk &&
             f.axeBottom.dwgInFields(filer, version) == Acad::eOk;
    }
    if (!ok || filer->filerStatus() != Acad::eOk)
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
    // A location outside the known range is replaced by top center after reading, so a damaged or
    // foreign value doesn't make the whole record fail. The attachment below gets the same
    // treatment with bottom center.
    if (f.titleLocation < VdSt::kAnchorLocationTopLeft || f.titleLocation > VdSt::kAnchorLocationBottomRight)
        f.titleLocation = VdSt::kAnchorLocationTopCenter;
    if (f.titleAttachment > VdSt::kTextAttachmentBottomRight)
        f.titleAttachment = VdSt::kTextAttachmentBottomCenter;
    // Runs only after the whole record has been accepted, because it deletes and adds components
    // and has no way back. This method reads no components itself; the lists it converts are those
    // left by the base-class read.
    upgradeComponents();
    m_fields = f;
    return filer->filerStatus();
}
