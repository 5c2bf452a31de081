/*
 * Fills one data band of a section view with labels: offsets at regular steps, elevations at the
 * points of two sections, projections, alignments, and cells showing the distance between
 * neighbouring offsets. drawBand goes through these groups, writes the position and subject of one
 * label at a time into the static layout_data and calls drawLayout on the matching layout. The two
 * layout_Feature callbacks turn that context into anchor points and values, so it must be filled
 * before each drawLayout. Construction, assignment and filing in all run connectLayouts, which
 * ties the layouts to these callbacks. dwgOutFields and dwgInFields must keep the same field
 * order.
 */
#include "VdDbSectionViewBandStyleSection.h"

#include "VdDbCrossSection.h"
#include "VdDbSectionView.h"
#include "VdRsDisplayStyle.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewProjection.h"
#include "VdRsSectionViewProjectionSet.h"
#include "VdRsStyleSelector.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdbsCompare.h"
#include "vdstRoundFunctions.h"
#include "vdstValueFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeTol.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>

VD_ACRX_DEFINE_DESC(VdDbSectionViewBandStyleSection)
VD_ACRX_DEFINE_RXINIT(VdDbSectionViewBandStyleSection, VdDbSectionViewBandStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSectionViewBandStyleSection(); },
                      ACRX_T("VDDBSECTIONVIEWBANDSTYLESECTION"),
                      L"VdSecObjects|Product Desc:\tСтиль полоски данных сечения|Company:\tVardino|WEB "
                      L"Address:\twww.vardino.ru")

VdDbSectionViewBandStyleSection::LayoutData VdDbSectionViewBandStyleSection::layout_data;

namespace vdDbSectionViewBandStyleSection
{
// Marks an elevation that is not set. It is tested with exact equality, so it has to be assigned
// as this constant and not reached by arithmetic.
constexpr double kUndefined = -1e20;

// Component and layout names, in index order 3..9.
const wchar_t* const kNames[7] = {L"Главные смещения", L"Дополнительные смещения", L"Точки Сечения 1",
                                  L"Точки Сечения 2",  L"Расстояния",             L"Проекции",
                                  L"Оси трасс"};

// These names are the keys that tie a label to its data: they are appended to the layouts' feature
// data and compared character by character in layout_FeatureGetValue. createDefault repeats some
// of them as literals, so a renamed key must be changed there too, or the default label asks for a
// name the callback does not know.
const wchar_t* const kOffsetValue = L"Значение смещения";
const wchar_t* const kElevation1 = L"Отметка Сечения 1";
const wchar_t* const kElevation2 = L"Отметка Сечения 2";
const wchar_t* const kDifference12 = L"Разность отметок Сечение 1 - Сечение 2";
const wchar_t* const kDifference21 = L"Разность отметок Сечение 2 - Сечение 1";
const wchar_t* const kCellStart = L"Смещение начала";
const wchar_t* const kCellEnd = L"Смещение конца";
const wchar_t* const kDistance = L"Расстояние";
const wchar_t* const kAxisOffset = L"Смещение оси";
const wchar_t* const kProfileElevation = L"Отметка профиля";
const wchar_t* const kOtherElevation = L"Отметка другого профиля";
const wchar_t* const kElevationDifference = L"Разность отметок";
const wchar_t* const kAlignmentName = L"Трасса - Название";
const wchar_t* const kAlignmentDescription = L"Трасса - Описание";
const wchar_t* const kProfileName = L"Профиль - Название";
const wchar_t* const kOtherProfileName = L"Другой профиль - Название";
const wchar_t* const kProjectionOffset = L"Смещение";
const wchar_t* const kProjectionElevation = L"Отметка";
const wchar_t* const kProjectionName = L"Название проекции";
const wchar_t* const kProjectionDescription = L"Описание проекции";
const wchar_t* const kObjectType = L"Тип объекта";
const wchar_t* const kMaterial = L"Семантика - Материал";
const wchar_t* const kDiameter = L"Семантика - Диаметр";
const wchar_t* const kCount = L"Семантика - Количество";
const wchar_t* const kNote = L"Семантика - Примечание";
const wchar_t* const kLayerName = L"Название слоя";

// The band's own names of the projected object kinds 0..13.
const wchar_t* const kObjectTypes[14] = {L"Пользовательский", L"Точка платформы", L"Блок платформы", L"2Д полилиния",
                                         L"3Д полилиня",      L"Сплайн",          L"Геоточка",       L"Геолиния",
                                         L"Линия платформы",  L"Линия",           L"Дуга платформы", L"Дуга",
                                         L"Клотоида",         L"Инженерная сеть"};

// One value offered by a layout: its kind, which is handed on when the default value is built, and
// the key the callback is asked with.
struct Value
{
    VdSt::ValueType type;
    const wchar_t* name;
};
// The offset layouts and both point layouts share this table, so an offset label can also show
// elevations and a point label its offset.
const Value kOffsetValues[] = {{VdSt::kValueDistance, kOffsetValue},
                               {VdSt::kValueElevation, kElevation1},
                               {VdSt::kValueElevation, kElevation2},
                               {VdSt::kValueElevation, kDifference12},
                               {VdSt::kValueElevation, kDifference21}};
// The distance cells get their own table, because a cell has a start and an end while the other
// labels have a single offset.
const Value kDistanceValues[] = {
    {VdSt::kValueDistance, kCellStart}, {VdSt::kValueDistance, kCellEnd}, {VdSt::kValueDistance, kDistance}};
// Answered from the alignment in the context, which is set only while alignment labels are drawn;
// elsewhere these keys yield no value.
const Value kAlignmentValues[] = {{VdSt::kValueDistance, kAxisOffset},      {VdSt::kValueElevation, kProfileElevation},
                                  {VdSt::kValueElevation, kOtherElevation}, {VdSt::kValueElevation, kElevationDifference},
                                  {VdSt::kValueString, kAlignmentName},     {VdSt::kValueString, kAlignmentDescription},
                                  {VdSt::kValueString, kProfileName},       {VdSt::kValueString, kOtherProfileName}};
// Answered from the projection in the context. The count is an integer kind, and the callback
// returns it as a LONG to match, where the other numbers are doubles.
const Value kProjectionValues[] = {
    {VdSt::kValueDistance, kProjectionOffset}, {VdSt::kValueElevation, kProjectionElevation},
    {VdSt::kValueString, kProjectionName},     {VdSt::kValueString, kProjectionDescription},
    {VdSt::kValueString, kObjectType},         {VdSt::kValueString, kMaterial},
    {VdSt::kValueDistance, kDiameter},         {VdSt::kValueInteger, kCount},
    {VdSt::kValueString, kNote},               {VdSt::kValueString, kLayerName}};

// N is deduced from the array, so a table can grow without a separate count. A new entry also
// needs a branch in layout_FeatureGetValue, which otherwise reports no value for it.
template <size_t N> void appendValues(VdStFeatureData& data, const Value (&values)[N])
{
    for (const Value& value : values)
        data.valueAppend(vdstDefaultValue(value.type, value.name, nullptr), 1);
}

// 10 to the power of -precision by repeated squaring (the reciprocal for a negative power).
double tolerance(int precision)
{
    // The exponent is one too high on purpose and the factor 10 in the return takes it back.
    // Widening to long long first keeps both the addition and the negation below from overflowing
    // at the ends of the int range.
    const long long exponent = static_cast<long long>(precision) + 1;
    // The loop works on the magnitude alone; the sign is applied in the return.
    unsigned long long e = static_cast<unsigned long long>(exponent < 0 ? -exponent : exponent);
    double base = 10.0;
    double power = 1.0;
    while (e != 0)
    {
        // Each set bit of e multiplies in the matching power. For precision 2, e is 3 (binary 11):
        // power becomes 10, then 10 * 100 = 1000.
        if ((e & 1ULL) != 0)
            power *= base;
        base *= base;
        e >>= 1;
    }
    // Precision 2 gives 10 / 1000 = 0.01. Precision -3 has exponent -2 and gives 10 * 100 = 1000.
    // Precision -1 has exponent 0, skips the loop and gives 10. A very large precision drives
    // power to infinity and the result to 0, which leaves exact comparison.
    return exponent < 0 ? 10.0 * power : 10.0 / power;
}

// Puts the drawing context back to its defaults when the band has been drawn.
struct ContextScope
{
    ContextScope() = default;
    // Runs on each way out of drawBand after the guard is declared, so the pointers to sections,
    // projections and alignments do not outlive the drawing that set them.
    ~ContextScope() { VdDbSectionViewBandStyleSection::layout_data = VdDbSectionViewBandStyleSection::LayoutData{}; }
    // Copying is barred because the end of a copy would clear the context while the band is still
    // being drawn.
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
};

// The visible points of the section, those nearer than the weeding distance to the last kept
// one dropped.
void weededPoints(const VdDbCrossSection* section, double weeding, AcGePoint2dArray& kept)
{
    // The test for index 0 comes first so that last() is not called on an empty list; kept must
    // therefore arrive empty. With weeding 1 and x values 0, 0.4, 1.0, 1.5 the points at 0 and 1.0
    // remain: 1.5 is measured from 1.0, not from a dropped point. Weeding 0 keeps every point,
    // including those with equal x.
    AcGePoint2dArray points;
    section->polyline(points, 1);
    for (int i = 0; i < points.length(); ++i)
        if (i == 0 || weeding == 0.0 || std::fabs(points[i].x - kept.last().x) >= weeding)
            kept.append(points[i]);
}

// Prefers the exact elevation of a section point that drawBand has stored, and asks the section
// for its elevation at the offset when none is stored. The result can still be kUndefined, which
// callers have to test.
double elevationOf(const VdDbCrossSection* section, double stored, double offset)
{
    if (stored != kUndefined)
        return stored;
    return section->elevationAt(offset);
}
} // namespace vdDbSectionViewBandStyleSection

// The layouts are members that get this style as their owner, so each style object has its own
// seven and none is shared between copies.
VdDbSectionViewBandStyleSection::VdDbSectionViewBandStyleSection()
    : m_layoutMajorOffset(this), m_layoutMinorOffset(this), m_layoutSurface1Point(this), m_layoutSurface2Point(this),
      m_layoutDistance(this), m_layoutProjection(this), m_layoutAlignment(this)
{
    using vdDbSectionViewBandStyleSection::kNames;
    // The base has already added its components 0 to 2, so the seven names appended here land at 3
    // to 9. Their order must follow the kDisplay constants. The two offset components start
    // visible and the other five hidden.
    setHeight(10.0);
    setTitleTextContent(L"Данные сечения");
    for (int i = 0; i < 7; ++i)
        appendComponent(kNames[i], L"7", i < 2 ? 1 : 0);
    // Comes last, when layouts and names are in place; from here on the labels can find their
    // callbacks.
    connectLayouts();
}

// The members are first bound to the new object and the assignment then copies their contents.
// Copying the members in the initialiser list would bypass the owner argument.
VdDbSectionViewBandStyleSection::VdDbSectionViewBandStyleSection(const VdDbSectionViewBandStyleSection& source)
    : VdDbSectionViewBandStyle(source), m_layoutMajorOffset(this), m_layoutMinorOffset(this),
      m_layoutSurface1Point(this), m_layoutSurface2Point(this), m_layoutDistance(this), m_layoutProjection(this),
      m_layoutAlignment(this)
{
    *this = source;
}

VdDbSectionViewBandStyleSection& VdDbSectionViewBandStyleSection::operator=(
    const VdDbSectionViewBandStyleSection& source)
{
    // Assigning a style to itself must stop here, since the base assignment empties the registry.
    if (this == &source)
        return *this;
    // The base part goes first because it clears the layout registry, which connectLayouts fills
    // again below. In the opposite order the style would end up with no registered layouts.
    VdDbSectionViewBandStyle::operator=(source);
    m_layoutMajorOffset = source.m_layoutMajorOffset;
    m_layoutMinorOffset = source.m_layoutMinorOffset;
    m_layoutSurface1Point = source.m_layoutSurface1Point;
    m_layoutSurface2Point = source.m_layoutSurface2Point;
    m_layoutDistance = source.m_layoutDistance;
    m_layoutProjection = source.m_layoutProjection;
    m_layoutAlignment = source.m_layoutAlignment;
    // The registry holds plain pointers, so the copy has to register its own members and not those
    // of the source. It follows the layout copies because connecting empties the feature data and
    // builds it anew.
    connectLayouts();
    // The scalar fields are copied one by one. A new field has to be added here as well as in
    // dwgOutFields and dwgInFields, where it also needs a new version number.
    m_precision = source.m_precision;
    m_majorOffsetInterval = source.m_majorOffsetInterval;
    m_minorOffsetInterval = source.m_minorOffsetInterval;
    m_centerlineUse = source.m_centerlineUse;
    m_alignmentExistingUse = source.m_alignmentExistingUse;
    m_alignmentDesignedUse = source.m_alignmentDesignedUse;
    m_majorOffsetUse = source.m_majorOffsetUse;
    m_minorOffsetUse = source.m_minorOffsetUse;
    m_surface1UsePoint = source.m_surface1UsePoint;
    m_surface2UsePoint = source.m_surface2UsePoint;
    m_projectionUse = source.m_projectionUse;
    m_muteDistance = source.m_muteDistance;
    return *this;
}

VdDbSectionViewBandStyleSection::~VdDbSectionViewBandStyleSection() = default;

AcRxObject* VdDbSectionViewBandStyleSection::clone() const
{
    assertReadEnabled();
    return new VdDbSectionViewBandStyleSection(*this);
}

Acad::ErrorStatus VdDbSectionViewBandStyleSection::copyFrom(const AcRxObject* other)
{
    // cast gives null both for a null argument and for an object of another class, so both end in
    // eWrongObjectType with this style unchanged.
    const VdDbSectionViewBandStyleSection* source = VdDbSectionViewBandStyleSection::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    *this = *source;
    return Acad::eOk;
}

void VdDbSectionViewBandStyleSection::connectLayouts()
{
    using vdDbSectionViewBandStyleSection::kNames;
    // The order fixes the registry indexes: layout i has the name of display component 3 + i, so
    // the distance layout is registry index 4 and component 7.
    connectToLayout(&m_layoutMajorOffset, kNames[0]);
    connectToLayout(&m_layoutMinorOffset, kNames[1]);
    connectToLayout(&m_layoutSurface1Point, kNames[2]);
    connectToLayout(&m_layoutSurface2Point, kNames[3]);
    connectToLayoutDistance(&m_layoutDistance, kNames[4]);
    connectToLayoutProjection(&m_layoutProjection, kNames[5]);
    connectToLayoutAlignment(&m_layoutAlignment, kNames[6]);
}

void VdDbSectionViewBandStyleSection::connectToLayout(VdRsLabelLayout* layout, const CString& name)
{
    // connectLayout returns the layout's emptied feature data with callbacks and anchors set, and
    // the values are appended to it. The false asks for the centre column of anchors (51, 54, 57),
    // which is enough for a label whose cell has no width.
    vdDbSectionViewBandStyleSection::appendValues(
        connectLayout(layout, name, &layout_FeatureGetLocation, &layout_FeatureGetValue, false),
        vdDbSectionViewBandStyleSection::kOffsetValues);
}

void VdDbSectionViewBandStyleSection::connectToLayoutDistance(VdRsLabelLayout* layout, const CString& name)
{
    // Distance cells have a real width, so all nine anchors are offered; the default border lines
    // use the corner anchors 50, 52, 56 and 58.
    vdDbSectionViewBandStyleSection::appendValues(
        connectLayout(layout, name, &layout_FeatureGetLocation, &layout_FeatureGetValue, true),
        vdDbSectionViewBandStyleSection::kDistanceValues);
}

void VdDbSectionViewBandStyleSection::connectToLayoutAlignment(VdRsLabelLayout* layout, const CString& name)
{
    vdDbSectionViewBandStyleSection::appendValues(
        connectLayout(layout, name, &layout_FeatureGetLocation, &layout_FeatureGetValue, false),
        vdDbSectionViewBandStyleSection::kAlignmentValues);
}

void VdDbSectionViewBandStyleSection::connectToLayoutProjection(VdRsLabelLayout* layout, const CString& name)
{
    vdDbSectionViewBandStyleSection::appendValues(
        connectLayout(layout, name, &layout_FeatureGetLocation, &layout_FeatureGetValue, false),
        vdDbSectionViewBandStyleSection::kProjectionValues);
}

// Setters store the value as given, without a range check. Unusable settings are dealt with where
// they are used: stepList, for example, returns no steps for an interval that is zero, negative or
// not finite.
#define VDSC_BAND_SECTION_ACCESSORS(TYPE, GET, SET, MEMBER)                                                          \
    TYPE VdDbSectionViewBandStyleSection::GET() const                                                                \
    {                                                                                                                \
        assertReadEnabled();                                                                                         \
        return MEMBER;                                                                                               \
    }                                                                                                                \
    void VdDbSectionViewBandStyleSection::SET(TYPE value)                                                            \
    {                                                                                                                \
        assertWriteEnabled();                                                                                        \
        MEMBER = value;                                                                                              \
    }

// Flags are ints and any non-zero value means on. Filing reduces them to a boolean, so a flag set
// to 5 comes back as 1.
VDSC_BAND_SECTION_ACCESSORS(int, precision, setPrecision, m_precision)
VDSC_BAND_SECTION_ACCESSORS(double, majorOffsetInterval, setMajorOffsetInterval, m_majorOffsetInterval)
VDSC_BAND_SECTION_ACCESSORS(double, minorOffsetInterval, setMinorOffsetInterval, m_minorOffsetInterval)
VDSC_BAND_SECTION_ACCESSORS(int, centerlineUse, setCenterlineUse, m_centerlineUse)
VDSC_BAND_SECTION_ACCESSORS(int, alignmentExistingUse, setAlignmentExistingUse, m_alignmentExistingUse)
VDSC_BAND_SECTION_ACCESSORS(int, alignmentDesignedUse, setAlignmentDesignedUse, m_alignmentDesignedUse)
VDSC_BAND_SECTION_ACCESSORS(int, majorOffsetUse, setMajorOffsetUse, m_majorOffsetUse)
VDSC_BAND_SECTION_ACCESSORS(int, minorOffsetUse, setMinorOffsetUse, m_minorOffsetUse)
VDSC_BAND_SECTION_ACCESSORS(int, surface1UsePoint, setSurface1UsePoint, m_surface1UsePoint)
VDSC_BAND_SECTION_ACCESSORS(int, surface2UsePoint, setSurface2UsePoint, m_surface2UsePoint)
VDSC_BAND_SECTION_ACCESSORS(int, projectionUse, setProjectionUse, m_projectionUse)
VDSC_BAND_SECTION_ACCESSORS(double, muteDistance, setMuteDistance, m_muteDistance)
#undef VDSC_BAND_SECTION_ACCESSORS

VdRsLabelLayout& VdDbSectionViewBandStyleSection::layoutMajorOffset()
{
    // Like the layout accessors after it, this hands out the member itself without an open-mode
    // check. Changes through the reference act on this style directly, and the reference is valid
    // only as long as the style object.
    return m_layoutMajorOffset;
}

VdRsLabelLayout& VdDbSectionViewBandStyleSection::layoutMinorOffset()
{
    return m_layoutMinorOffset;
}

VdRsLabelLayout& VdDbSectionViewBandStyleSection::layoutSurface1Point()
{
    return m_layoutSurface1Point;
}

VdRsLabelLayout& VdDbSectionViewBandStyleSection::layoutSurface2Point()
{
    return m_layoutSurface2Point;
}

VdRsLabelLayout& VdDbSectionViewBandStyleSection::layoutDistance()
{
    return m_layoutDistance;
}

VdRsLabelLayout& VdDbSectionViewBandStyleSection::layoutProjection()
{
    return m_layoutProjection;
}

VdRsLabelLayout& VdDbSectionViewBandStyleSection::layoutAlignment()
{
    return m_layoutAlignment;
}

VdRsDisplayStyle* VdDbSectionViewBandStyleSection::displayMajorOffset() const
{
    assertReadEnabled();
    // The display accessors read the plan list, the same list drawBand tests for visibility; the
    // switched-off 3-D copies are not reached through them.
    return displayStyle2dAt(kDisplayMajorOffset);
}

VdRsDisplayStyle* VdDbSectionViewBandStyleSection::displayMinorOffset() const
{
    assertReadEnabled();
    return displayStyle2dAt(kDisplayMinorOffset);
}

VdRsDisplayStyle* VdDbSectionViewBandStyleSection::displaySurface1Point() const
{
    assertReadEnabled();
    return displayStyle2dAt(kDisplaySurface1Point);
}

VdRsDisplayStyle* VdDbSectionViewBandStyleSection::displaySurface2Point() const
{
    assertReadEnabled();
    return displayStyle2dAt(kDisplaySurface2Point);
}

VdRsDisplayStyle* VdDbSectionViewBandStyleSection::displayDistance() const
{
    assertReadEnabled();
    return displayStyle2dAt(kDisplayDistance);
}

VdRsDisplayStyle* VdDbSectionViewBandStyleSection::displayProjection() const
{
    assertReadEnabled();
    return displayStyle2dAt(kDisplayProjection);
}

VdRsDisplayStyle* VdDbSectionViewBandStyleSection::displayAlignment() const
{
    assertReadEnabled();
    return displayStyle2dAt(kDisplayAlignment);
}

void VdDbSectionViewBandStyleSection::createDefault()
{
    assertWriteEnabled();
    // The text angle is passed in radians. At a quarter turn, attached by its middle left to the
    // bottom anchor 57, a label reads upwards from the lower edge of the band, which suits closely
    // spaced points.
    const double upright = vdutDegToRad(90.0);
    const CString offsetToken = token(VdSt::kValueDistance, L"Значение смещения");
    const CString elevationToken = token(VdSt::kValueElevation, L"Отметка Сечения 1");
    // Old label components are removed first, so a second call rebuilds the default labels and
    // does not stack another set on top.
    for (VdRsLabelLayout* layout : {&m_layoutMajorOffset, &m_layoutMinorOffset, &m_layoutSurface1Point,
                                    &m_layoutSurface2Point, &m_layoutDistance, &m_layoutProjection, &m_layoutAlignment})
        layout->removeAll();
    appendText(m_layoutMajorOffset, L"Значение смещения", offsetToken, 54, 0.0, 2.0, 0.0, 0.0,
               VdSt::kTextAttachmentMiddleCenter);
    appendText(m_layoutMinorOffset, L"Значение смещения", offsetToken, 54, 0.0, 2.0, 0.0, 0.0,
               VdSt::kTextAttachmentMiddleRight);
    // Both point layouts show the section 1 elevation, as the standard style always did.
    appendText(m_layoutSurface1Point, L"Отметка (Сечение 1)", elevationToken, 57, upright, 2.0, 0.0, 1.5,
               VdSt::kTextAttachmentMiddleLeft);
    appendText(m_layoutSurface2Point, L"Отметка (Сечение 1)", elevationToken, 57, upright, 2.0, 0.0, 1.5,
               VdSt::kTextAttachmentMiddleLeft);
    // The two border lines run from top to bottom at the start (50 to 56) and at the end (52 to
    // 58) of the cell, so neighbouring cells meet at a common line.
    appendLine(m_layoutDistance, L"Левая граница", 50, 56);
    appendLine(m_layoutDistance, L"Правая граница", 52, 58);
    appendText(m_layoutDistance, L"Расстояние", token(VdSt::kValueDistance, L"Расстояние"), 54, 0.0, 2.0, 0.0,
               0.0, VdSt::kTextAttachmentMiddleCenter);
    appendText(m_layoutProjection, L"Отметка (Проекция)", token(VdSt::kValueElevation, L"Отметка"), 57, upright,
               2.0, 0.0, 1.5, VdSt::kTextAttachmentMiddleLeft);
    appendText(m_layoutAlignment, L"Отметка профиля (Ось трассы)", token(VdSt::kValueElevation, L"Отметка профиля"),
               57, upright, 2.0, 0.0, 1.5, VdSt::kTextAttachmentMiddleLeft);
}

void VdDbSectionViewBandStyleSection::createDefaultElevation()
{
    // Runs before the settings below because it fills the labels of all seven layouts but leaves
    // height and visibility alone. Projection and alignment visibility stays as it was here too.
    createDefault();
    setHeight(15.0);
    displayStyle2dAt(kDisplayMajorOffset)->setVisible(0);
    displayStyle2dAt(kDisplayMinorOffset)->setVisible(0);
    displayStyle2dAt(kDisplaySurface1Point)->setVisible(1);
    displayStyle2dAt(kDisplaySurface2Point)->setVisible(1);
    displayStyle2dAt(kDisplayDistance)->setVisible(0);
}

void VdDbSectionViewBandStyleSection::createDefaultDistance()
{
    createDefault();
    setHeight(10.0);
    // The loop relies on the offset and point components having consecutive indexes, 3 to 6, with
    // the distance component directly after them.
    for (int i = kDisplayMajorOffset; i <= kDisplaySurface2Point; ++i)
        displayStyle2dAt(i)->setVisible(0);
    displayStyle2dAt(kDisplayDistance)->setVisible(1);
}

// Lists the multiples of the interval strictly inside left..right. The result is not sorted: 0
// first, then the negative steps outwards, then the positive ones. Interval 5 with the window
// -12..10 gives 0, -5, -10, 5; the step at 10 is left out because it lies on the edge.
void VdDbSectionViewBandStyleSection::stepList(double interval, double left, double right, AcGeDoubleArray& steps)
{
    steps.setLogicalLength(0);
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // intervals; without this check the loops could run up to the step limit on useless values.
    if (!(interval > 0.0) || !std::isfinite(interval))
        return;
    // Zero is added as soon as one side of the window reaches past it, so it can lie outside: the
    // window 5..20 also gives 0. Callers test the offsets against the view before they draw.
    if (left < 0.0 || right > 0.0)
        steps.append(0.0);
    // Each value is k times the interval (not a running sum), so long runs do not drift; the
    // multiples of a positive interval are all different, so none needs looking for.
    for (int k = 1; steps.length() < kMaxStepCount; ++k)
    {
        // The length test in the loop head bounds the work for a tiny interval. The limit counts
        // the whole list, so negative steps use up room that positive ones would need.
        const double value = -k * interval;
        if (!(value > left))
            break;
        steps.append(value);
    }
    for (int k = 1; steps.length() < kMaxStepCount; ++k)
    {
        const double value = k * interval;
        if (!(value < right))
            break;
        steps.append(value);
    }
}

int VdDbSectionViewBandStyleSection::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                               const VdRsLabelEntity* /*entity*/)
{
    // Anchor numbers outside the nine cell points are refused and the point is left untouched.
    if (anchor < 50 || anchor > 58)
        return 0;
    const LayoutData& d = layout_data;
    // The number is 50 + 3 * row + column. Anchor 54 gives column 1 and row 1, the middle of the
    // cell; 57 gives column 1 and row 2, the bottom centre.
    const unsigned long column = (anchor - 50) % 3;
    const unsigned long row = (anchor - 50) / 3;
    // The centre lies half the width to the right of cellLeft. For single-offset labels both edges
    // are equal, so all three columns fall on the same x.
    point.x = column == 0 ? d.cellLeft : column == 2 ? d.cellRight : d.cellLeft + std::fabs(d.cellRight - d.cellLeft) * 0.5;
    // With cellBottom 100 and cellTop 110, row 0 gives 110, row 1 gives 105 and row 2 gives 100.
    point.y = row == 0   ? d.cellTop
              : row == 2 ? d.cellBottom
                         : d.cellBottom + std::fabs(d.cellTop - d.cellBottom) * 0.5;
    return 1;
}

int VdDbSectionViewBandStyleSection::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                            const VdStValue* /*format*/)
{
    using namespace vdDbSectionViewBandStyleSection;
    // Returning 1 means that value was set, 0 that there is nothing to show. Which keys can be
    // answered depends on what drawBand has put into the context for the current label.
    const LayoutData& d = layout_data;
    // Setting the value and returning 1 in one call keeps each branch below to a single statement.
    const auto number = [&value](double v) {
        value = COleVariant(v);
        return 1;
    };
    const auto text = [&value](const CString& v) {
        value = COleVariant(v);
        return 1;
    };
    if (name == kOffsetValue)
        return number(d.offset);
    if (name == kElevation1 || name == kElevation2)
    {
        const bool first = name == kElevation1;
        const VdDbCrossSection* section = first ? d.section1 : d.section2;
        // Either section may be missing from the drawing call, and its elevation then has no
        // value.
        if (section == nullptr)
            return 0;
        // At a point of this section the stored elevation is used; for the other section, or at an
        // offset step, the elevation is looked up at the current offset.
        const double e = elevationOf(section, first ? d.section1Elevation : d.section2Elevation, d.offset);
        return e == kUndefined ? 0 : number(e);
    }
    if (name == kDifference12 || name == kDifference21)
    {
        if (d.section1 == nullptr || d.section2 == nullptr)
            return 0;
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        // Each elevation is rounded before subtracting, so the difference agrees with the two
        // elevations as printed. If rounding is to two decimals, 10.126 and 10.114 give 10.13 -
        // 10.11 = 0.02, while the raw difference 0.012 would print as 0.01.
        const double e1 = vdstRoundSectionElevation(d.section1->elevationAt(d.offset), db);
        const double e2 = vdstRoundSectionElevation(d.section2->elevationAt(d.offset), db);
        if (e1 == kUndefined || e2 == kUndefined)
            return 0;
        return number(name == kDifference12 ? e1 - e2 : e2 - e1);
    }
    if (name == kCellStart)
        return number(d.cellStart);
    if (name == kCellEnd)
        return number(d.cellEnd);
    if (name == kDistance)
    {
        const double distance = d.cellEnd - d.cellStart;
        // A cell of the mute length gets no distance text. With mute length 5 and tolerance 0.01,
        // a cell of 5.004 is silent and one of 5.02 is labelled. The length is that of the clamped
        // cell, not of the original pair of offsets.
        return std::fabs(distance - d.muteDistance) <= d.tolerance ? 0 : number(distance);
    }
    // A key that matches nothing in this block falls through to the projection block and, failing
    // that, to the final return.
    if (const VdRsSectionViewAlignment* a = d.alignment; a != nullptr)
    {
        if (name == kAxisOffset)
            return number(a->offset());
        if (name == kProfileElevation)
            return number(a->elevation());
        if (name == kOtherElevation)
            return number(a->profileOtherElevation());
        if (name == kElevationDifference)
            return number(a->elevationDifference());
        if (name == kAlignmentName)
            return text(a->name());
        if (name == kAlignmentDescription)
            return text(a->description());
        if (name == kProfileName)
            return text(a->profileName());
        if (name == kOtherProfileName)
            return text(a->profileOtherName());
    }
    if (const VdRsSectionViewProjection* p = d.projection; p != nullptr)
    {
        if (name == kProjectionOffset)
            return number(p->offset());
        if (name == kProjectionElevation)
            return number(p->elevation());
        if (name == kProjectionName)
            return text(p->name());
        if (name == kProjectionDescription)
            return text(p->description());
        if (name == kObjectType)
        {
            const int type = p->objectType();
            // A kind outside the table (only a damaged drawing holds one) shows no text.
            return text(type >= 0 && type < 14 ? CString(kObjectTypes[type]) : CString());
        }
        if (name == kMaterial)
            return text(p->semanticMaterial());
        if (name == kDiameter)
            return number(p->semanticDiameter());
        if (name == kCount)
        {
            // The cast selects the LONG form of COleVariant, so the count reaches the label as an
            // integer.
            value = COleVariant(static_cast<LONG>(p->semanticCount()));
            return 1;
        }
        if (name == kNote)
            return text(p->semanticNote());
        if (name == kLayerName)
            return text(p->objectLayerName());
    }
    // Reached for unknown keys and for alignment or projection keys while no such object is being
    // drawn.
    return 0;
}

void VdDbSectionViewBandStyleSection::distanceList(const VdDbSectionView* view, const VdDbCrossSection* section1,
                                                   const VdDbCrossSection* section2, double weeding,
                                                   double tolerance, AcGeDoubleArray& offsets) const
{
    // Every source is appended as it comes: the sort and the tolerance pass below drop equal
    // values anyway, so no value is searched for in the list (a long step list stays linear).
    const double left = view->leftOffset();
    // The window bounds limit the step lists only; offsets from the other sources are appended
    // even when they lie outside, and drawBand skips or clamps the cells afterwards.
    const double right = view->rightOffset();
    if (m_centerlineUse != 0)
        offsets.append(0.0);
    if (m_alignmentExistingUse != 0 || m_alignmentDesignedUse != 0)
    {
        // The view's set accessor is not const, hence the cast; the set itself is only read here.
        const VdRsSectionViewAlignmentSet& alignments = const_cast<VdDbSectionView*>(view)->alignmentSet();
        for (int i = 0; i < alignments.count(); ++i)
        {
            const VdRsSectionViewAlignment* a = alignments.at(i);
            // As the test below uses it, type 0 counts as existing, 1 as designed and 2 as both.
            // The one combined condition makes a type 2 alignment appear once even when both flags
            // are on.
            const int type = a->alignmentType();
            if ((m_alignmentExistingUse != 0 && (type == 0 || type == 2)) ||
                (m_alignmentDesignedUse != 0 && (type == 1 || type == 2)))
                offsets.append(a->offset());
        }
    }
    // One buffer serves both runs, since stepList empties it before filling.
    AcGeDoubleArray steps;
    for (const auto& [use, interval] : {std::pair{m_majorOffsetUse, m_majorOffsetInterval},
                                        std::pair{m_minorOffsetUse, m_minorOffsetInterval}})
        if (use != 0 && interval > 0.0)
        {
            stepList(interval, left, right, steps);
            for (double s : steps)
                offsets.append(s);
        }
    for (const auto& [use, section] : {std::pair{m_surface1UsePoint, section1}, std::pair{m_surface2UsePoint, section2}})
        if (use != 0 && section != nullptr)
        {
            AcGeDoubleArray points;
            // The section gets the weeding distance itself, so its points arrive thinned and are
            // not thinned again here.
            section->getPointOffset(points, weeding, 1);
            for (double o : points)
                offsets.append(o);
        }
    if (m_projectionUse != 0)
    {
        const VdRsSectionViewProjectionSet& projections = const_cast<VdDbSectionView*>(view)->projectionSet();
        AcGeDoubleArray values;
        for (int i = 0; i < projections.count(); ++i)
            values.append(projections.at(i)->offset());
        // Weeding compares with the last kept offset, which makes sense only in ascending order.
        // With weeding 1, the offsets 1.2, 0, 0.5 become 0 and 1.2. With weeding 0 only exact
        // repeats are dropped. Projections are thinned among themselves, not against the other
        // sources.
        std::sort(values.begin(), values.end());
        AcGeDoubleArray kept;
        for (double o : values)
            if (kept.isEmpty() || (o != kept.last() && (weeding == 0.0 || std::fabs(o - kept.last()) >= weeding)))
                kept.append(o);
        for (double o : kept)
            offsets.append(o);
    }
    // Sorting puts values from different sources next to each other, so one pass finds the
    // near-equal ones, and drawBand can take neighbours as cell ends.
    std::sort(offsets.begin(), offsets.end());
    AcGeTol tol;
    tol.setEqualPoint(tolerance);
    // Each value is compared with the last one kept, so the smallest of a close group survives.
    // With tolerance 0.01, the values 0, 0.006 and 0.012 leave 0 and 0.012.
    AcGeDoubleArray unique;
    for (double o : offsets)
        if (unique.isEmpty() || !isEqual(unique.last(), o, tol))
            unique.append(o);
    offsets = unique;
}

int VdDbSectionViewBandStyleSection::drawBand(AcGiWorldDraw* worldDraw, double bottom, VdDbSectionView* view,
                                              VdDbCrossSection* section1, VdDbCrossSection* section2, double weeding,
                                              const VdRsStyleSelector* selector) const
{
    using namespace vdDbSectionViewBandStyleSection;
    // Returns 0 when the drawing is not a plan view and 1 in all other cases, even when there was
    // nothing to draw.
    if (isView2D(worldDraw) == 0)
        return 0;
    if (view == nullptr)
        return 1;
    // Declared before the context is touched, so that every later return resets it.
    const ContextScope scope;
    LayoutData& d = layout_data;
    // Used twice: to merge near-equal offsets in distanceList and to recognise the mute length in
    // the value callback.
    d.tolerance = tolerance(m_precision);
    d.section1 = section1;
    d.section2 = section2;
    // Without a stored elevation the callback looks it up at the current offset, which is what the
    // offset labels need.
    d.section1Elevation = kUndefined;
    d.section2Elevation = kUndefined;
    // The vertical extent is the same for every label of the band; only the horizontal edges
    // change from label to label.
    d.cellTop = bottom + height();
    d.cellBottom = bottom;
    const double left = view->leftOffset();
    const double right = view->rightOffset();
    const auto xOf = [view](double offset) { return view->transToAcad(offset, 0.0, 0).x; };
    // Sets up a cell of zero width, so start, end and offset agree and the label hangs on one
    // vertical line.
    const auto single = [&](double offset) {
        d.cellStart = d.cellEnd = d.offset = offset;
        d.cellLeft = d.cellRight = xOf(offset);
    };

    // Offset labels at the major and minor steps within the window.
    const bool major = displayStyle2dAt(kDisplayMajorOffset)->visibleForDraw(view) != 0;
    const bool minor = displayStyle2dAt(kDisplayMinorOffset)->visibleForDraw(view) != 0;
    AcGeDoubleArray steps;
    for (const auto& [shown, interval, layout] : {std::tuple{major, m_majorOffsetInterval, &m_layoutMajorOffset},
                                                  std::tuple{minor, m_minorOffsetInterval, &m_layoutMinorOffset}})
    {
        if (!shown)
            continue;
        // Major and minor steps are drawn independently. With intervals 10 and 5 and both
        // components visible, the offset 10 gets a label from each layout.
        stepList(interval, left, right, steps);
        for (double offset : steps)
            if (view->isOffsetValid(offset) != 0)
            {
                single(offset);
                layout->drawLayout(worldDraw, view);
            }
    }

    // The points of the two sections.
    for (int which = 0; which < 2; ++which)
    {
        const VdDbCrossSection* section = which == 0 ? section1 : section2;
        const int component = which == 0 ? kDisplaySurface1Point : kDisplaySurface2Point;
        // The section is tested before its visibility, so a missing section is skipped along with
        // a hidden component.
        if (section == nullptr || displayStyle2dAt(component)->visibleForDraw(view) == 0)
            continue;
        AcGePoint2dArray points;
        weededPoints(section, weeding, points);
        for (const AcGePoint2d& point : points)
            if (view->isOffsetValid(point.x) != 0)
            {
                single(point.x);
                // The drawn section shows the elevation of its own point; the other one is reset
                // to undefined, so its value is looked up at the same offset and not taken from an
                // earlier point.
                d.section1Elevation = which == 0 ? point.y : kUndefined;
                d.section2Elevation = which == 1 ? point.y : kUndefined;
                (which == 0 ? m_layoutSurface1Point : m_layoutSurface2Point).drawLayout(worldDraw, view);
            }
    }
    // Clears the last point's elevation, which would otherwise be shown by every later label that
    // asks for a section elevation.
    d.section1Elevation = kUndefined;
    d.section2Elevation = kUndefined;

    if (displayStyle2dAt(kDisplayProjection)->visibleForDraw(view) != 0)
    {
        const VdRsSectionViewProjectionSet& projections = view->projectionSet();
        for (int i = 0; i < projections.count(); ++i)
        {
            const VdRsSectionViewProjection* p = projections.at(i);
            // A projection needs both its own visibility and an offset the view accepts.
            // distanceList does not look at the visibility, so a hidden projection can still bound
            // a distance cell.
            if (p->visibility() == 0 || view->isOffsetValid(p->offset()) == 0)
                continue;
            single(p->offset());
            d.projection = p;
            m_layoutProjection.drawLayout(worldDraw, view);
        }
        // From here on projection keys have no value again, so the following labels cannot show
        // data of the last projection.
        d.projection = nullptr;
    }
    if (displayStyle2dAt(kDisplayAlignment)->visibleForDraw(view) != 0)
    {
        const VdRsSectionViewAlignmentSet& alignments = view->alignmentSet();
        for (int i = 0; i < alignments.count(); ++i)
        {
            const VdRsSectionViewAlignment* a = alignments.at(i);
            if (a->visibility() == 0 || view->isOffsetValid(a->offset()) == 0)
                continue;
            single(a->offset());
            d.alignment = a;
            m_layoutAlignment.drawLayout(worldDraw, view);
        }
        d.alignment = nullptr;
    }

    if (displayStyle2dAt(kDisplayDistance)->visibleForDraw(view) == 0)
        return 1;
    // Set only now because the distance cells are the one group whose labels offer the distance
    // value.
    d.muteDistance = m_muteDistance;
    AcGeDoubleArray offsets;
    distanceList(view, section1, section2, weeding, d.tolerance, offsets);
    // Each pair of neighbours makes one cell, so n offsets give at most n - 1 cells and fewer than
    // two give none.
    for (int i = 0; i + 1 < offsets.length(); ++i)
    {
        const double a = offsets[i];
        const double b = offsets[i + 1];
        // The selector chooses by the drawn width before clamping to the window.
        const double w = std::fabs(xOf(b) - xOf(a));
        // Cells with practically no drawn width are skipped; their two borders would coincide.
        if (w <= 0.001)
            continue;
        if (view->isOffsetValid(a) == 0 && view->isOffsetValid(b) == 0)
            continue;
        // A cell that crosses an edge of the window is cut there. In the window 0..20, the pair -3
        // and 4 is drawn from 0 to 4 and labelled 4, while the selector still sees the width of
        // the full pair.
        d.cellStart = a < left ? left : a;
        d.cellEnd = b > right ? right : b;
        d.offset = d.cellStart;
        d.cellLeft = xOf(d.cellStart);
        d.cellRight = xOf(d.cellEnd);
        AcDbObjectId chosen;
        if (selector != nullptr && selector->useSelector() != 0 && selector->getStyleId(w, chosen) != 0)
        {
            // The chosen style contributes only its distance layout. Its callbacks read the shared
            // context, so cell edges, mute length and tolerance remain those of this style. The
            // smart pointer closes the style at the end of the block.
            AcDbObjectPointer<VdDbSectionViewBandStyleSection> other(chosen, AcDb::kForRead);
            if (other.openStatus() == Acad::eOk)
                other->m_layoutDistance.drawLayout(worldDraw, view);
            // Once the selector has named a style, this style's own layout is not used as a
            // substitute: if the named one cannot be opened as a section band style, the cell
            // stays blank. The own layout serves when there is no selector, it is off or it finds
            // no style.
            continue;
        }
        m_layoutDistance.drawLayout(worldDraw, view);
    }
    return 1;
}

Acad::ErrorStatus VdDbSectionViewBandStyleSection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base part is written first, with a version of its own, so the two parts can evolve
    // separately.
    if (const Acad::ErrorStatus es = VdDbSectionViewBandStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The list order is part of the file format. Projection and alignment stand at the end because
    // version 3 added them, which lets the reader simply leave them out for older data.
    for (const VdRsLabelLayout* layout : {&m_layoutMajorOffset, &m_layoutMinorOffset, &m_layoutSurface1Point,
                                          &m_layoutSurface2Point, &m_layoutDistance, &m_layoutProjection,
                                          &m_layoutAlignment})
        if (const Acad::ErrorStatus es = layout->dwgOutFields(filer); es != Acad::eOk)
            return es;
    filer->writeInt32(m_precision);
    filer->writeDouble(m_majorOffsetInterval);
    filer->writeDouble(m_minorOffsetInterval);
    // Written in this order as booleans; the reader takes the same sequence and skips the flags an
    // older version does not have.
    for (int flag : {m_centerlineUse, m_alignmentExistingUse, m_alignmentDesignedUse, m_majorOffsetUse,
                     m_minorOffsetUse, m_surface1UsePoint, m_surface2UsePoint, m_projectionUse})
        filer->writeBoolean(flag != 0);
    filer->writeDouble(m_muteDistance);
    // The single writes above are not checked one by one; the filer's own status reports a failure
    // among them.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSectionViewBandStyleSection::dwgInFields(AcDbDwgFiler* filer)
{
    using vdDbSectionViewBandStyleSection::kNames;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbSectionViewBandStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Data newer than this code is refused before anything of this part is interpreted, because
    // its layout is unknown here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 has nothing after the number, so layouts and settings stay as they are.
    if (version == 0)
        return filer->filerStatus();
    // Older styles had no projection and alignment components: their display lists (just read
    // by the base) gain them, switched off.
    if (version < 3 && displayStyle2dCount() < kDisplayAlignment + 1)
    {
        // Without these entries drawBand would ask for display components 8 and 9 that an old list
        // does not have. The count test avoids adding them to a list that is already complete.
        appendComponent(kNames[5], L"7", 0);
        appendComponent(kNames[6], L"7", 0);
    }
    // Collects the layouts this version holds, in the order dwgOutFields writes them; reading one
    // too many would shift everything that follows.
    AcArray<VdRsLabelLayout*> layouts;
    layouts.append(&m_layoutMajorOffset);
    layouts.append(&m_layoutMinorOffset);
    layouts.append(&m_layoutSurface1Point);
    layouts.append(&m_layoutSurface2Point);
    layouts.append(&m_layoutDistance);
    if (version >= 3)
    {
        layouts.append(&m_layoutProjection);
        layouts.append(&m_layoutAlignment);
    }
    for (VdRsLabelLayout* layout : layouts)
        if (const Acad::ErrorStatus es = layout->dwgInFields(filer); es != Acad::eOk)
            return es;
    filer->readInt32(&m_precision);
    filer->readDouble(&m_majorOffsetInterval);
    filer->readDouble(&m_minorOffsetInterval);
    // The fields are ints while the file holds booleans, so each flag passes through a local of
    // the filed type.
    const auto flag = [filer](int& field) {
        Adesk::Boolean value = false;
        filer->readBoolean(&value);
        field = value ? 1 : 0;
    };
    flag(m_centerlineUse);
    // Version 1 data has no alignment flags at this position. They keep their present values, and
    // the next flag read is the major offset one.
    if (version >= 2)
    {
        flag(m_alignmentExistingUse);
        flag(m_alignmentDesignedUse);
    }
    flag(m_majorOffsetUse);
    flag(m_minorOffsetUse);
    flag(m_surface1UsePoint);
    flag(m_surface2UsePoint);
    if (version >= 3)
        flag(m_projectionUse);
    filer->readDouble(&m_muteDistance);
    // Done after all layouts have been read, since callbacks are function addresses that cannot be
    // stored in a drawing and have to be attached again.
    connectLayouts();
    return filer->filerStatus();
}
