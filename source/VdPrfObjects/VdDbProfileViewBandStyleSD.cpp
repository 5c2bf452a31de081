/*
 * Draws one series of station data along a band of a profile view, as labels at single stations or
 * over station ranges. drawBand walks the series, records the current value and the band's edges
 * in the static layout_data, and then has a label layout draw itself. The layout's two callbacks,
 * one for anchor points and one for token values, find their value only through layout_data, so it
 * must be filled before drawLayout is called. The connect methods tie both layouts to these
 * callbacks and list the tokens and anchors they offer. createDefault fills the layouts with
 * starting content, and the filer methods store them after the base style.
 */
#include "VdDbProfileViewBandStyleSD.h"

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdPf.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "VdStValue.h"
#include "vdedColors.h"
#include "vdstNumberText.h"
#include "vdstValueFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <climits>
#include <cmath>
#include <memory>
#include <string>

VD_ACRX_DEFINE_DESC(VdDbProfileViewBandStyleSD)
VD_ACRX_DEFINE_RXINIT(VdDbProfileViewBandStyleSD, VdDbProfileViewBandStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbProfileViewBandStyleSD(); },
                      ACRX_T("VDDBPROFILEVIEWBANDSTYLESD"),
                      VDPF_PROXY_DESCRIPTION(L"Стиль полоски пикетажных данных"))

VdDbProfileViewBandStyleSD::LayoutData VdDbProfileViewBandStyleSD::layout_data;

namespace vdDbProfileViewBandStyleSD
{
// The connect methods register tokens under these names and layout_FeatureGetValue compares
// against the same constants, so both sides must keep using them. "Отметка на профиле" tokens are
// computed from the profile at the station, while the plain "Отметка" tokens read elevations held
// in the data value itself.
const wchar_t* const kStationValue = L"Пикет - значение";
const wchar_t* const kStationElevation = L"Пикет - отметка на профиле";
const wchar_t* const kStartValue = L"Пикет начала - значение";
const wchar_t* const kStartElevation = L"Пикет начала - отметка на профиле";
const wchar_t* const kEndValue = L"Пикет конца - значение";
const wchar_t* const kEndElevation = L"Пикет конца - отметка на профиле";
const wchar_t* const kElevation = L"Отметка";
const wchar_t* const kStartOwnElevation = L"Отметка начала";
const wchar_t* const kEndOwnElevation = L"Отметка конца";
const wchar_t* const kDataValue = L"Значение данных";
const wchar_t* const kObject = L"<ОБЪЕКТ>";
const wchar_t* const kWhite = L"7";

// The undefined value of stations and elevations.
constexpr double kUndefined = -1e20;
// Ranges narrower than this (drawing units) are not drawn.
constexpr double kMinimumRangeWidth = 0.001;

// "Значение данных", a blank and the number.
CString numberedDataValue(int number)
{
    // dataColumn takes this form apart again: number 3 gives "Значение данных 3", which it turns
    // back into column 2. Changing the format here means changing the parser too.
    CString name(kDataValue);
    name += L" ";
    name += std::to_wstring(number).c_str();
    return name;
}

// The value at the index of the series, null outside it.
VdRsProfileStationDataValue* valueAt(const VdRsProfileStationData* series, int index)
{
    // The result can be null even for a valid index if the series holds a null there, so callers
    // test it before use.
    if (series == nullptr || index < 0 || index >= series->count())
        return nullptr;
    return series->at(index);
}

// Whether the value lies in a range series (its own series, else the one being drawn).
bool isRangeValue(const VdRsProfileStationDataValue* value, const VdRsProfileStationData* series)
{
    // The caller must pass a series that is not null, because it is dereferenced when the value
    // has no parent series.
    const VdRsProfileStationData* parent = value->parentData() != nullptr ? value->parentData() : series;
    return parent->isValueRange() != 0;
}

// The column a "Значение данных" token names: 0 for the bare name or blanks after it, else the
// number after it less one; -1 when the rest is no integer.
int dataColumn(const CString& name)
{
    CString rest = name.Mid(CString(kDataValue).GetLength());
    rest.Trim();
    if (rest.IsEmpty())
        return 0;
    int number = 0;
    // INT_MIN is refused because subtracting one from it would overflow. "Значение данных 1" gives
    // 0, the same column as the bare name, and "Значение данных 0" gives -1; larger negative
    // numbers give other values below zero, so callers must test for column < 0 and not just for
    // -1.
    if (vdstStringToInteger(rest, number) == 0 || number == INT_MIN)
        return -1;
    return number - 1;
}
} // namespace vdDbProfileViewBandStyleSD

// Both layouts are connected but stay without label entities until createDefault or a read fills
// them. The point display style is appended before the range one, and this order has to agree with
// kComponentStation and kComponentRangeStation, through which displayStation and
// displayRangeStation fetch them.
VdDbProfileViewBandStyleSD::VdDbProfileViewBandStyleSD()
    : VdDbProfileViewBandStyle(), m_layoutStation(nullptr), m_layoutRangeStation(nullptr)
{
    setHeight(8.0);
    setTitleTextContent(L"Пикетажные данные");
    connectToStationLayout(m_layoutStation, L"Точечные значения");
    connectToRangeStationLayout(m_layoutRangeStation, L"Диапазонные значения");
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Точечные значения", this, 1, 0));
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Диапазонные значения", this, 1, 0));
}

// The base is built by its default constructor and all state then comes through operator=, so a
// new member has to be copied there as well to survive cloning.
VdDbProfileViewBandStyleSD::VdDbProfileViewBandStyleSD(const VdDbProfileViewBandStyleSD& source)
    : VdDbProfileViewBandStyle(), m_layoutStation(nullptr), m_layoutRangeStation(nullptr)
{
    *this = source;
}

VdDbProfileViewBandStyleSD& VdDbProfileViewBandStyleSD::operator=(const VdDbProfileViewBandStyleSD& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbProfileViewBandStyle::operator=(source);
    m_layoutStation = source.m_layoutStation;
    m_layoutRangeStation = source.m_layoutRangeStation;
    // Connecting again after the assignment makes sure the copied layouts use this class's
    // callbacks, tokens and anchors, whatever the assignment itself carried over.
    connectToStationLayout(m_layoutStation, L"Точечные значения");
    connectToRangeStationLayout(m_layoutRangeStation, L"Диапазонные значения");
    return *this;
}

VdDbProfileViewBandStyleSD::~VdDbProfileViewBandStyleSD() = default;

// The copy is made through the copy constructor, and so through operator=; the caller receives a
// new object that it must dispose of or hand on.
AcRxObject* VdDbProfileViewBandStyleSD::clone() const
{
    assertReadEnabled();
    return new VdDbProfileViewBandStyleSD(*this);
}

Acad::ErrorStatus VdDbProfileViewBandStyleSD::copyFrom(const AcRxObject* other)
{
    const VdDbProfileViewBandStyleSD* source = VdDbProfileViewBandStyleSD::cast(other);
    // An object of another class is refused before write access is asserted, so this style stays
    // unchanged in that case.
    if (source == nullptr)
        return Acad::eWrongObjectType;
    assertWriteEnabled();
    *this = *source;
    return Acad::eOk;
}

VdRsLabelLayout& VdDbProfileViewBandStyleSD::layoutStation()
{
    assertReadEnabled();
    return m_layoutStation;
}

const VdRsLabelLayout& VdDbProfileViewBandStyleSD::layoutStation() const
{
    assertReadEnabled();
    return m_layoutStation;
}

// drawBand calls this overload on a style that it has opened only for reading, so it can assert no
// more than read access; a write assertion here would fail on that path.
VdRsLabelLayout& VdDbProfileViewBandStyleSD::layoutRangeStation()
{
    assertReadEnabled();
    return m_layoutRangeStation;
}

const VdRsLabelLayout& VdDbProfileViewBandStyleSD::layoutRangeStation() const
{
    assertReadEnabled();
    return m_layoutRangeStation;
}

VdRsDisplayStyle* VdDbProfileViewBandStyleSD::displayStation() const
{
    return displayComponentAt(kComponentStation);
}

VdRsDisplayStyle* VdDbProfileViewBandStyleSD::displayRangeStation() const
{
    return displayComponentAt(kComponentRangeStation);
}

// Offers the tokens and anchors of a label at a single station. The callbacks are the same as for
// ranges, because they tell the two kinds apart by the current value and not by the layout.
void VdDbProfileViewBandStyleSD::connectToStationLayout(VdRsLabelLayout& layout, const CString& caption)
{
    using namespace vdDbProfileViewBandStyleSD;
    connectLayout(layout, caption, VdPf::kDrawLabelBoth, &VdDbProfileViewBandStyleSD::layout_FeatureGetLocation,
                  &VdDbProfileViewBandStyleSD::layout_FeatureGetValue);
    VdStFeatureData& data = layout.featureData();
    appendValue(data, VdSt::kValueStation, kStationValue);
    appendValue(data, VdSt::kValueElevation, kStationElevation);
    appendValue(data, VdSt::kValueElevation, kElevation);
    appendValue(data, VdSt::kValueElevation, kStartOwnElevation);
    appendValue(data, VdSt::kValueElevation, kEndOwnElevation);
    appendValue(data, VdSt::kValueString, kDataValue);
    // Adds the numbered names from 1 up to and including kNumberedColumnTokens. The value callback
    // is not bound by this limit; it checks the number only against the column count of the series
    // being drawn.
    for (int n = 1; n <= kNumberedColumnTokens; ++n)
        appendValue(data, VdSt::kValueString, numberedDataValue(n));
    // A single station has no width, so only the three middle anchors are offered.
    // layout_FeatureGetLocation refuses other anchors for point values, and the two lists must
    // stay in step.
    appendGridAnchor(data, kAnchorTopMiddle);
    appendGridAnchor(data, kAnchorMiddleMiddle);
    appendGridAnchor(data, kAnchorBottomMiddle);
}

// Differs from the point layout in having separate start and end stations with their profile
// elevations, and in offering the grid anchors that include the start and end sides.
void VdDbProfileViewBandStyleSD::connectToRangeStationLayout(VdRsLabelLayout& layout, const CString& caption)
{
    using namespace vdDbProfileViewBandStyleSD;
    connectLayout(layout, caption, VdPf::kDrawLabelBoth, &VdDbProfileViewBandStyleSD::layout_FeatureGetLocation,
                  &VdDbProfileViewBandStyleSD::layout_FeatureGetValue);
    VdStFeatureData& data = layout.featureData();
    appendValue(data, VdSt::kValueStation, kStartValue);
    appendValue(data, VdSt::kValueElevation, kStartElevation);
    appendValue(data, VdSt::kValueStation, kEndValue);
    appendValue(data, VdSt::kValueElevation, kEndElevation);
    appendValue(data, VdSt::kValueElevation, kElevation);
    appendValue(data, VdSt::kValueElevation, kStartOwnElevation);
    appendValue(data, VdSt::kValueElevation, kEndOwnElevation);
    appendValue(data, VdSt::kValueString, kDataValue);
    for (int n = 1; n <= kNumberedColumnTokens; ++n)
        appendValue(data, VdSt::kValueString, numberedDataValue(n));
    appendGridAnchors(data);
}

void VdDbProfileViewBandStyleSD::createDefault()
{
    using namespace vdDbProfileViewBandStyleSD;
    assertWriteEnabled();
    // Emptying both layouts first keeps a repeated call from adding the default entities a second
    // time.
    m_layoutStation.removeAll();
    m_layoutRangeStation.removeAll();
    CString contents;
    // The default token is owned by the unique_ptr and needed only for its format string, which
    // serves both texts below. If no token is returned, contents stays empty.
    if (std::unique_ptr<VdStValue> token(vdstDefaultValue(VdSt::kValueString, kDataValue, nullptr)); token)
        contents = token->formatString();

    // Turned by 90 degrees and attached at its right middle, the text has its end near the top
    // anchor and runs down into the band. The angle is stored in radians, hence the conversion.
    auto* pointText = new VdRsLabelEntityText(nullptr);
    pointText->setName(L"Значение");
    pointText->contents().setValue(contents);
    pointText->anchorEntity().setValue(kObject);
    pointText->anchorPoint().setValue(kAnchorTopMiddle);
    pointText->angle().setValue(vdutDegToRad(90.0));
    pointText->height().setValue(2.0);
    pointText->offsetX().setValue(0.0);
    pointText->offsetY().setValue(-1.5);
    pointText->attachment().setValue(VdSt::kTextAttachmentMiddleRight);
    pointText->color().setValue(vdedStringToColor(kWhite));
    m_layoutStation.append(pointText);

    // Builds one vertical edge of a range. Both ends are anchored to the object being labelled, so
    // the line follows the range and the band height; useEndPointAnchor is switched on so that the
    // end point takes its anchor too.
    const auto side = [&](const wchar_t* name, unsigned long start, unsigned long end)
    {
        auto* line = new VdRsLabelEntityLine(nullptr);
        line->setName(name);
        line->startPointAnchorEntity().setValue(kObject);
        line->startPointAnchorPoint().setValue(start);
        line->useEndPointAnchor().setValue(1);
        line->endPointAnchorEntity().setValue(kObject);
        line->endPointAnchorPoint().setValue(end);
        line->color().setValue(vdedStringToColor(kWhite));
        m_layoutRangeStation.append(line);
    };
    side(L"Левая граница", kAnchorTopStart, kAnchorBottomStart);
    side(L"Правая граница", kAnchorTopEnd, kAnchorBottomEnd);

    auto* rangeText = new VdRsLabelEntityText(nullptr);
    rangeText->setName(L"Значение");
    rangeText->contents().setValue(contents);
    rangeText->anchorEntity().setValue(kObject);
    rangeText->anchorPoint().setValue(kAnchorMiddleMiddle);
    rangeText->height().setValue(1.5);
    rangeText->offsetX().setValue(1.0);
    rangeText->offsetY().setValue(-0.5);
    rangeText->attachment().setValue(VdSt::kTextAttachmentMiddleCenter);
    rangeText->color().setValue(vdedStringToColor(kWhite));
    m_layoutRangeStation.append(rangeText);
}

// Returns 0 when the input rules out drawing at all, and 1 once the loop has run, even if each
// value was skipped or the series is empty. A valueIndex of -1 means the whole series; another
// index draws that value alone.
int VdDbProfileViewBandStyleSD::drawBand(AcGiWorldDraw* worldDraw, double bottom, VdDbProfileView* view,
                                         VdDbProfile* profile, double startStation, double endStation,
                                         VdRsProfileStationData* series, const VdRsStyleSelector* selector,
                                         int valueIndex) const
{
    using namespace vdDbProfileViewBandStyleSD;
    assertReadEnabled();
    if (isView2D(worldDraw) == 0)
        return 0;
    if (view == nullptr || profile == nullptr || series == nullptr)
        return 0;
    if (profile->profileType() == VdPf::kProfileSuperimposed)
        return 0;
    // Indices below -1 or past the last value are refused here, so the loop can pass its index to
    // at() without further checks.
    if (valueIndex != -1 && (valueIndex < 0 || valueIndex >= series->count()))
        return 0;

    LayoutDataScope<LayoutData> scope(layout_data);
    layout_data.series = series;
    layout_data.view = view;
    layout_data.profile = profile;
    layout_data.bottom = bottom;
    // The top edge comes from this style's height: with the constructor's 8.0 and a bottom at 100,
    // the band reaches up to 108.
    layout_data.top = bottom + height();

    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    const bool range = series->isValueRange() != 0;
    VdRsDisplayStyle* component = range ? displayRangeStation() : displayStation();
    // True only if the component exists, so the later tests of shown also protect the calls
    // through component.
    const bool shown = component != nullptr && component->visibleForDraw(view) != 0;
    const int first = valueIndex == -1 ? 0 : valueIndex;
    const int last = valueIndex == -1 ? series->count() - 1 : valueIndex;
    for (int i = first; i <= last; ++i)
    {
        const VdRsProfileStationDataValue* value = series->at(i);
        if (value == nullptr || value->visibility() == 0)
            continue;
        // The callbacks look the value up by this index, so it must be set before either
        // drawLayout call.
        layout_data.index = i;
        if (range)
        {
            const double s1 = value->realStartStation(profile);
            const double s2 = value->realEndStation(profile);
            // kUndefined is a marker and not a position, so it is tested before the stations are
            // converted to x coordinates.
            if (s1 == kUndefined || s2 == kUndefined)
                continue;
            // The absolute value keeps the width positive even if the end station lies to the left
            // of the start. Ends at x 10.0 and 10.0005 give 0.0005, below the limit, and the range
            // is skipped. Written as a negated comparison, the test below also drops a width that
            // is not a number.
            const double width = std::fabs(stationToX(view, s2) - stationToX(view, s1));
            // Both ends must pass the checks, so a range with one end outside the drawn stations
            // is left out whole and not clipped.
            if (!(width > kMinimumRangeWidth) || view->isStationValid(s1) == 0 || view->isStationValid(s2) == 0 ||
                inRange(s1, startStation, endStation) == 0 || inRange(s2, startStation, endStation) == 0 || !shown)
                continue;
            component->setSubEntityTraits(&traits, view);
            // The selector may name another style for a range of this width. A null id means that
            // this style's own range layout is used.
            const AcDbObjectId selected = selectedStyleId(selector, width);
            if (selected.isNull())
            {
                m_layoutRangeStation.drawLayout(worldDraw, view);
                continue;
            }
            // The other style supplies only its range layout. Its callbacks read the same
            // layout_data, so the value, the band height and the display traits remain those set
            // up here. If the style cannot be opened as this class, nothing is drawn for the
            // range.
            AcDbObjectPointer<VdDbProfileViewBandStyleSD> other(selected, AcDb::kForRead);
            if (other.openStatus() == Acad::eOk)
                other->layoutRangeStation().drawLayout(worldDraw, view);
        }
        else
        {
            const double s = value->realStation(profile);
            if (s == kUndefined || view->isStationValid(s) == 0 || inRange(s, startStation, endStation) == 0 ||
                !shown)
                continue;
            // The traits are set before each label, since drawing the previous one may have
            // changed them.
            component->setSubEntityTraits(&traits, view);
            m_layoutStation.drawLayout(worldDraw, view);
        }
    }
    return 1;
}

int VdDbProfileViewBandStyleSD::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                          const VdRsLabelEntity* /*entity*/)
{
    using namespace vdDbProfileViewBandStyleSD;
    // This function gets no style or value from its caller, so everything about the current label
    // comes from layout_data; outside a draw the null tests end it with 0.
    const LayoutData& d = layout_data;
    if (d.series == nullptr || d.view == nullptr || d.profile == nullptr)
        return 0;
    const VdRsProfileStationDataValue* value = valueAt(d.series, d.index);
    if (value == nullptr)
        return 0;
    // The kind is taken from the value's own parent series where it has one, which decides whether
    // two stations or one are read.
    if (isRangeValue(value, d.series))
    {
        const double x1 = stationToX(d.view, value->realStartStation(d.profile));
        const double x2 = stationToX(d.view, value->realEndStation(d.profile));
        return gridAnchorPoint(anchor, x1, x2, d.bottom, d.top, point);
    }
    if (anchor != kAnchorTopMiddle && anchor != kAnchorMiddleMiddle && anchor != kAnchorBottomMiddle)
        return 0;
    const double x = stationToX(d.view, value->realStation(d.profile));
    // Passing the same x for both sides treats the station as a cell of zero width, so the point
    // case shares the grid calculation with ranges.
    return gridAnchorPoint(anchor, x, x, d.bottom, d.top, point);
}

// Returns 1 with the result set when the token has a value, and 0 when there is nothing to show.
// The result is either finished text or a plain number, depending on the token.
int VdDbProfileViewBandStyleSD::layout_FeatureGetValue(const CString& name, COleVariant& result,
                                                       const VdStValue* format)
{
    using namespace vdDbProfileViewBandStyleSD;
    const LayoutData& d = layout_data;
    if (d.series == nullptr || d.profile == nullptr)
        return 0;
    const VdRsProfileStationDataValue* value = valueAt(d.series, d.index);
    if (value == nullptr)
        return 0;
    const VdDbProfile* profile = d.profile;

    // Stations as finished text, with the alignment that the band made current.
    if (name == kStationValue || name == kStartValue || name == kEndValue)
    {
        // No test for kUndefined is made here, because drawBand skips a value whose station, or
        // either range end, is undefined before it draws the label.
        const double station = name == kStationValue ? value->realStation(profile)
                               : name == kStartValue ? value->realStartStation(profile)
                                                     : value->realEndStation(profile);
        result = COleVariant(VdMtProfile::stationToStringProfile(station, format));
        return 1;
    }
    if (name == kStationElevation || name == kStartElevation || name == kEndElevation)
    {
        const double station = name == kStationElevation ? value->realStation(profile)
                               : name == kStartElevation ? value->realStartStation(profile)
                                                         : value->realEndStation(profile);
        // The elevation is that of the profile at the station, not the one stored with the data. A
        // profile without an elevation there yields the marker value, which must not reach the
        // label as a number.
        const double elevation = profile->elevationAt(station);
        if (elevation == kUndefined)
            return 0;
        result = COleVariant(elevation);
        return 1;
    }
    if (name == kElevation || name == kStartOwnElevation || name == kEndOwnElevation)
    {
        // The series says which elevations are in use. A value's elevation is read only if its
        // flag is set, so an unused field is not shown as if it were real data.
        const VdRsProfileStationData* series = d.series;
        if (name == kElevation)
        {
            if (series->useElevation() == 0)
                return 0;
            result = COleVariant(value->elevation());
        }
        else if (name == kStartOwnElevation)
        {
            if (series->useStartElevation() == 0)
                return 0;
            result = COleVariant(value->startElevation());
        }
        else
        {
            if (series->useEndElevation() == 0)
                return 0;
            result = COleVariant(value->endElevation());
        }
        return 1;
    }
    // The position separates three cases: 0 is a data token, a later position is refused, and -1
    // means the name lacks the data text altogether, in which case the result is left untouched
    // and 1 is returned.
    const int at = name.Find(kDataValue);
    if (at == 0)
    {
        const int column = dataColumn(name);
        // A column the series does not have yields no value. With three columns, "Значение данных
        // 3" is column 2 and is accepted, while "Значение данных 4" is column 3 and is refused.
        if (column < 0 || column >= d.series->columnCount())
            return 0;
        // "." is the empty value; an empty text shows nothing either.
        const CString text = value->valueDisplay(column);
        if (text.IsEmpty() || text == L".")
            return 0;
        result = COleVariant(text);
        return 1;
    }
    if (at > 0)
        return 0;
    return 1;
}

// The order written is base data, version number, point layout, range layout, and dwgInFields must
// read it the same way. Adding or reordering fields calls for a new version number and a matching
// branch in the reader.
Acad::ErrorStatus VdDbProfileViewBandStyleSD::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbProfileViewBandStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    m_layoutStation.dwgOutFields(filer);
    m_layoutRangeStation.dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileViewBandStyleSD::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbProfileViewBandStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Data of a newer version has an unknown layout, so it is not parsed; eMakeMeProxy asks
    // AutoCAD to keep the object as a proxy instead.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 1)
    {
        // Both layouts are read aside and taken only when both were read whole.
        VdRsLabelLayout point(m_layoutStation);
        // The temporaries start as copies of the members, so what the read does not set keeps its
        // present state when they are assigned back.
        VdRsLabelLayout range(m_layoutRangeStation);
        if (const Acad::ErrorStatus es = point.dwgInFields(filer); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = range.dwgInFields(filer); es != Acad::eOk)
            return es;
        // The filer can have failed even though both layouts reported success, so its status is
        // checked before the members are replaced.
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        m_layoutStation = point;
        m_layoutRangeStation = range;
    }
    return filer->filerStatus();
}
