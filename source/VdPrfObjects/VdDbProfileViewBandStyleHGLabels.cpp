// The label layouts of the horizontal-geometry band: what each layout kind offers (values and
// anchors) and the callbacks that answer them from layout_data while a band is drawn.

#include "VdDbProfileViewBandStyleHG.h"

#include "VdDbProfile.h"
#include "VdMtProfile.h"
#include "VdPfConstants.h"
#include "VdRsEntityTangent.h"
#include "VdStFeatureData.h"
#include "vdstRoundFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "mfc/COleVariant.h"

#include <initializer_list>

namespace vdDbProfileViewBandStyleHGLabels
{
using VdSt::ValueType;

// One value offered to a label. The name is also the key under which the value is requested later:
// layout_FeatureGetValue compares these texts literally, so a name changed here has to be changed
// there as well.
struct ValueDefault
{
    const wchar_t* name;
    ValueType type;
};

// Short names that keep the tables below readable.
constexpr ValueType kInteger = VdSt::kValueInteger;
constexpr ValueType kString = VdSt::kValueString;
constexpr ValueType kDouble = VdSt::kValueDouble;
constexpr ValueType kDistance = VdSt::kValueDistance;
constexpr ValueType kCoordinate = VdSt::kValueCoordinate;
constexpr ValueType kElevation = VdSt::kValueElevation;
constexpr ValueType kAngle = VdSt::kValueAngle;
constexpr ValueType kDirection = VdSt::kValueDirection;
constexpr ValueType kStation = VdSt::kValueStation;

// Profile elevations at an element's start, middle and end.
const ValueDefault kElevations[] = {
    {L"Начало - Отметка - Профиль 1", kElevation},   {L"Середина - Отметка - Профиль 1", kElevation},
    {L"Конец - Отметка - Профиль 1", kElevation},    {L"Начало - Отметка - Профиль 2", kElevation},
    {L"Середина - Отметка - Профиль 2", kElevation}, {L"Конец - Отметка - Профиль 2", kElevation},
};

// A spiral's own values.
const ValueDefault kSpiral[] = {
    {L"Длина", kDistance},
    {L"Угол поворота", kAngle},
    {L"Смещение", kDistance},
    {L"Начало - Пикет", kStation},
    {L"Начало - Восток", kCoordinate},
    {L"Начало - Север", kCoordinate},
    {L"Начала - Радиус", kDistance},
    {L"Начала - Кривизна", kDouble},
    {L"Начало - Направление", kDirection},
    {L"Конец - Пикет", kStation},
    {L"Конец - Восток", kCoordinate},
    {L"Конец - Север", kCoordinate},
    {L"Конец - Радиус", kDistance},
    {L"Конец - Кривизна", kDouble},
    {L"Конец - Направление", kDirection},
    {L"ВУ - Пикет", kStation},
    {L"ВУ - Восток", kCoordinate},
    {L"ВУ - Север", kCoordinate},
};

// What a tangent label offers besides the profile elevations. This is a table of values, not the
// element code VdPf::kTangent that shares its name.
const ValueDefault kTangent[] = {
    {L"Длина", kDistance},          {L"Направление", kDirection},   {L"Начало - Пикет", kStation},
    {L"Начало - Восток", kCoordinate}, {L"Начало - Север", kCoordinate}, {L"Конец - Пикет", kStation},
    {L"Конец - Восток", kCoordinate},  {L"Конец - Север", kCoordinate},
};

// Holds the curve's own values and, under "ВУ - ", those of its PI. Curve labels are drawn with
// elementIndex set, so both kinds are requested from the plan service by element and do not reach
// the PI branch of layout_FeatureGetValue, although that branch knows some of the same names.
const ValueDefault kCurve[] = {
    {L"Радиус", kDistance},
    {L"Длина", kDistance},
    {L"Угол кривой", kAngle},
    {L"Кривизна", kDouble},
    {L"Тангенс", kDistance},
    {L"Длина хорды", kDistance},
    {L"Домер", kDistance},
    {L"Биссектриса", kDistance},
    {L"Длина предыдущей клотоиды", kDistance},
    {L"Длина следующей клотоиды", kDistance},
    {L"ВУ кривой - Пикет", kStation},
    {L"ВУ кривой - Восток", kCoordinate},
    {L"ВУ кривой - Север", kCoordinate},
    {L"ВУ - Номер", kInteger},
    {L"ВУ - Пикет", kStation},
    {L"ВУ - Восток", kCoordinate},
    {L"ВУ - Север", kCoordinate},
    {L"ВУ - Входное направление", kDirection},
    {L"ВУ - Выходное направление", kDirection},
    {L"ВУ - Угол поворота", kAngle},
    {L"ВУ - Описание", kString},
    {L"ВУ - Радиус", kDistance},
    {L"ВУ - Длина", kDistance},
    {L"ВУ - Кривизна", kDouble},
    {L"ВУ - Тангенс", kDistance},
    {L"ВУ - Длина хорды", kDistance},
    {L"ВУ - Домер", kDistance},
    {L"ВУ - Биссектриса", kDistance},
    {L"Центр - Восток", kCoordinate},
    {L"Центр - Север", kCoordinate},
    {L"Начало - Пикет", kStation},
    {L"Начало - Восток", kCoordinate},
    {L"Начало - Север", kCoordinate},
    {L"Начало - Направление", kDirection},
    {L"Конец - Пикет", kStation},
    {L"Конец - Восток", kCoordinate},
    {L"Конец - Север", kCoordinate},
    {L"Конец - Направление", kDirection},
};

// A break is a single station, so it has one elevation per profile instead of the start, middle
// and end set in kElevations.
const ValueDefault kBreak[] = {
    {L"Пикет", kStation},
    {L"Восток", kCoordinate},
    {L"Север", kCoordinate},
    {L"Угол поворота", kAngle},
    {L"Начальное направление", kDirection},
    {L"Конечное направление", kDirection},
    {L"Отметка - Профиль 1", kElevation},
    {L"Отметка - Профиль 2", kElevation},
};

// The PI label's own values, before the parts of its group.
const ValueDefault kPI[] = {
    {L"ВУ - Номер", kInteger},
    {L"ВУ - Пикет", kStation},
    {L"ВУ - Восток", kCoordinate},
    {L"ВУ - Север", kCoordinate},
    {L"ВУ - Входное направление", kDirection},
    {L"ВУ - Выходное направление", kDirection},
    {L"ВУ - Угол поворота", kAngle},
    {L"ВУ - Описание", kString},
    {L"ВУ - Радиус", kDistance},
    {L"ВУ - Длина", kDistance},
    {L"ВУ - Кривизна", kDouble},
    {L"ВУ - Входной тангенс", kDistance},
    {L"ВУ - Выходной тангенс", kDistance},
    {L"ВУ - Длина хорды", kDistance},
    {L"ВУ - Домер", kDistance},
    {L"ВУ - Биссектриса", kDistance},
    {L"Отметка Профиля 1", kElevation},
    {L"Отметка Профиля 2", kElevation},
    {L"Разность отметок Профиль 1 - Профиль 2", kElevation},
    {L"Разность отметок Профиль 2 - Профиль 1", kElevation},
};

// The curve of a PI label.
const ValueDefault kPICurve[] = {
    {L"Кривая - Радиус", kDistance},
    {L"Кривая - Длина", kDistance},
    {L"Кривая - Угол поворота", kAngle},
    {L"Кривая - Кривизна", kDouble},
    {L"Кривая - Тангенс", kDistance},
    {L"Кривая - Длина хорды", kDistance},
    {L"Кривая - Домер", kDistance},
    {L"Кривая - Биссектриса", kDistance},
    {L"Кривая - ВУ - Пикет", kStation},
    {L"Кривая - ВУ - Восток", kCoordinate},
    {L"Кривая - ВУ - Север", kCoordinate},
    {L"Кривая - Центр - Восток", kCoordinate},
    {L"Кривая - Центр - Север", kCoordinate},
    {L"Кривая - Начало - Пикет", kStation},
    {L"Кривая - Начало - Восток", kCoordinate},
    {L"Кривая - Начало - Север", kCoordinate},
    {L"Кривая - Начало - Направление", kDirection},
    {L"Кривая - Конец - Пикет", kStation},
    {L"Кривая - Конец - Восток", kCoordinate},
    {L"Кривая - Конец - Север", kCoordinate},
    {L"Кривая - Конец - Направление", kDirection},
};

// The PI values of a group label.
const ValueDefault kGroupPI[] = {
    {L"ВУ - Номер", kInteger},
    {L"ВУ - Пикет", kStation},
    {L"ВУ - Восток", kCoordinate},
    {L"ВУ - Север", kCoordinate},
    {L"ВУ - Входное направление", kDirection},
    {L"ВУ - Выходное направление", kDirection},
    {L"ВУ - Угол поворота", kAngle},
    {L"ВУ - Описание", kString},
    {L"ВУ - Длина", kDistance},
    {L"ВУ - Входной тангенс", kDistance},
    {L"ВУ - Выходной тангенс", kDistance},
    {L"ВУ - Длина хорды", kDistance},
    {L"ВУ - Домер", kDistance},
    {L"ВУ - Биссектриса", kDistance},
};

// The first spiral of a group ("Клотоида 1 - ") and the second ("Клотоида 2 - "), which names
// its end where the first names its start.
const ValueDefault kGroupSpiral1[] = {
    {L"Клотоида 1 - Длина", kDistance},
    {L"Клотоида 1 - Угол поворота", kAngle},
    {L"Клотоида 1 - Начало - Пикет", kStation},
    {L"Клотоида 1 - Начало - Восток", kCoordinate},
    {L"Клотоида 1 - Начало - Север", kCoordinate},
    {L"Клотоида 1 - Начало - Направление", kDirection},
    {L"Клотоида 1 - ВУ - Восток", kCoordinate},
    {L"Клотоида 1 - ВУ - Север", kCoordinate},
};
// The "Клотоида 2 - " prefix is what sends these names to the element in spiralOutIndex.
const ValueDefault kGroupSpiral2[] = {
    {L"Клотоида 2 - Длина", kDistance},
    {L"Клотоида 2 - Угол поворота", kAngle},
    {L"Клотоида 2 - Конец - Пикет", kStation},
    {L"Клотоида 2 - Конец - Восток", kCoordinate},
    {L"Клотоида 2 - Конец - Север", kCoordinate},
    {L"Клотоида 2 - Конец - Направление", kDirection},
    {L"Клотоида 2 - ВУ - Восток", kCoordinate},
    {L"Клотоида 2 - ВУ - Север", kCoordinate},
};

// The "Кривая - " prefix sends these names to the element in curveIndex. Only groups with a curve
// between their spirals offer this table.
const ValueDefault kGroupCurve[] = {
    {L"Кривая - Радиус", kDistance},     {L"Кривая - Длина", kDistance},         {L"Кривая - Угол поворота", kAngle},
    {L"Кривая - Кривизна", kDouble},     {L"Кривая - Тангенс", kDistance},       {L"Кривая - Длина хорды", kDistance},
    {L"Кривая - Домер", kDistance},      {L"Кривая - Биссектриса", kDistance},   {L"Кривая - ВУ - Восток", kCoordinate},
    {L"Кривая - ВУ - Север", kCoordinate}, {L"Кривая - Центр - Восток", kCoordinate},
    {L"Кривая - Центр - Север", kCoordinate},
};

// Offered where two spirals meet directly. The point has no element of its own, so
// layout_FeatureGetValue asks the first spiral, spiralInIndex, for these names.
const ValueDefault kGroupJunction[] = {
    {L"Точка стыка - Пикет", kStation},     {L"Точка стыка - Восток", kCoordinate},
    {L"Точка стыка - Север", kCoordinate},  {L"Точка стыка - Радиус", kDistance},
    {L"Точка стыка - Кривизна", kDouble},   {L"Точка стыка - Направление", kDirection},
};

// The ends of the whole group. These names carry no part prefix, so layout_FeatureGetValue passes
// them on to the PI value service.
const ValueDefault kMultiCurveEnds[] = {
    {L"Начало - Пикет", kStation},       {L"Начало - Восток", kCoordinate}, {L"Начало - Север", kCoordinate},
    {L"Начало - Направление", kDirection}, {L"Конец - Пикет", kStation},     {L"Конец - Восток", kCoordinate},
    {L"Конец - Север", kCoordinate},     {L"Конец - Направление", kDirection},
};

// Registers a whole table in its order. The prefix lets one table serve several parts: kSpiral
// with "Клотоида 1 - " turns "Длина" into "Клотоида 1 - Длина". The prefix has to match the text
// that layout_FeatureGetValue searches for, down to the spaces and the dash.
template <std::size_t N> void appendValues(VdStFeatureData& data, const ValueDefault (&values)[N],
                                           const wchar_t* prefix = L"")
{
    for (const ValueDefault& value : values)
        data.valueAppend(vdstDefaultValue(value.type, CString(prefix) + value.name, nullptr), 1);
}

// The graph anchors of element layouts.
constexpr unsigned long kGraphStart = 1090;
// The three graph anchors must stay consecutive, because the callbacks accept whatever lies
// between kGraphStart and kGraphEnd.
constexpr unsigned long kGraphMiddle = 1091;
constexpr unsigned long kGraphEnd = 1092;

// Meant for curve and spiral layouts, as calculateGrahpSegment produces a segment only for element
// codes 1 to 8. A layout that offers these anchors also needs the direction callback if its labels
// are to follow the graph.
void appendGraphAnchors(VdStFeatureData& data)
{
    data.locationAppend(g_strPfAnchorBandDiagramStart, kGraphStart);
    data.locationAppend(g_strPfAnchorBandDiagramMiddle, kGraphMiddle);
    data.locationAppend(g_strPfAnchorBandDiagramEnd, kGraphEnd);
}

// The group anchors: part base (110 first spiral, 120 curve, 130 second spiral) + column +
// 3 x row, captioned by the part's prefix, the row and the column.
void appendGroupAnchors(VdStFeatureData& data, unsigned long base)
{
    // A base other than 110 or 120 is captioned as the second spiral, so callers must pass one of
    // the three part bases.
    const wchar_t* prefix = base == 110 ? L"Клотоида 1 - " : base == 120 ? L"Кривая - " : L"Клотоида 2 - ";
    const wchar_t* rows[] = {L"Вверх", L"Середина", L"Вниз"};
    const wchar_t* columns[] = {L"влево", L"по центру", L"вправо"};
    // Row 1 and column 2 of the curve give 120 + 2 + 3 = 125, captioned "Кривая - Середина
    // вправо". layout_FeatureGetLocationCombo takes this number apart again, so the order of rows
    // and columns must stay the same as that of the grid anchors.
    for (unsigned long row = 0; row < 3; ++row)
        for (unsigned long column = 0; column < 3; ++column)
            data.locationAppend(CString(prefix) + rows[row] + L" " + columns[column], base + column + 3 * row);
}

// Elevation of a profile at a station, rounded as the drawing rounds profile elevations when
// asked; -1e20 without a profile or outside it.
double elevationAt(const VdDbProfile* profile, double station, bool rounded)
{
    // A profile that is not there is an ordinary case, reported with the same marker as a station
    // outside the profile, so callers need a single test.
    if (profile == nullptr)
        return -1e20;
    const double elevation = profile->elevationAt(station);
    // The marker has to leave before the rounding, since callers compare it exactly with -1e20.
    if (elevation == -1e20 || !rounded)
        return elevation;
    // The rounding settings come from the working database, not from the profile.
    return vdstRoundProfileElevation(elevation, acdbHostApplicationServices()->workingDatabase());
}
} // namespace vdDbProfileViewBandStyleHGLabels

// --- Connecting ---

void VdDbProfileViewBandStyleHG::connectToTangentLayout(VdRsLabelLayout* layout, const CString caption,
                                                        VdPf::ViewBandDrawLabelMode mode)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    // The direction callback is left out because a tangent has no graph anchors to align a label
    // with; only the grid anchors are offered.
    connectLayout(*layout, caption, mode, &layout_FeatureGetLocation, &layout_FeatureGetValue, nullptr,
                  &layout_FeatureGetIsGraphReversed);
    // The values and anchors are appended to the layout's own feature data, so this reference has
    // to be the layout's and not a copy.
    VdStFeatureData& data = layout->featureData();
    appendValues(data, kTangent);
    appendValues(data, kElevations);
    appendGridAnchors(data);
}

// Besides the grid, a curve label can sit on the graph line, so this layout gets the direction
// callback as well. While the band is drawn, both answer from the segment that
// calculateGrahpSegment stored for the current element.
void VdDbProfileViewBandStyleHG::connectToCurveLayout(VdRsLabelLayout* layout, const CString caption,
                                                      VdPf::ViewBandDrawLabelMode mode)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    connectLayout(*layout, caption, mode, &layout_FeatureGetLocation, &layout_FeatureGetValue,
                  &layout_FeatureGetDirectionOnLocation, &layout_FeatureGetIsGraphReversed);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, kCurve);
    appendValues(data, kElevations);
    appendGridAnchors(data);
    appendGraphAnchors(data);
}

// Wired like a curve: grid and graph anchors with a direction, but with the spiral's own values.
// On a sloping spiral line the direction is what lets a label follow the slope.
void VdDbProfileViewBandStyleHG::connectToSpiralLayout(VdRsLabelLayout* layout, const CString caption,
                                                       VdPf::ViewBandDrawLabelMode mode)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    connectLayout(*layout, caption, mode, &layout_FeatureGetLocation, &layout_FeatureGetValue,
                  &layout_FeatureGetDirectionOnLocation, &layout_FeatureGetIsGraphReversed);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, kSpiral);
    appendValues(data, kElevations);
    appendGridAnchors(data);
    appendGraphAnchors(data);
}

// Break labels take their values through elementIndex, like elements, but are placed like PIs, at
// a single station.
void VdDbProfileViewBandStyleHG::connectToBreakLayout(VdRsLabelLayout* layout, const CString caption,
                                                      VdPf::ViewBandDrawLabelMode mode)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    connectLayout(*layout, caption, mode, &layout_FeatureGetLocation, &layout_FeatureGetValue, nullptr,
                  &layout_FeatureGetIsGraphReversed);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, kBreak);
    // drawBandFull gives a break the same x for both ends, so the start, middle and end columns
    // would coincide. Only the middle anchor of each row is offered.
    for (unsigned long anchor : {kAnchorTopMiddle, kAnchorMiddleMiddle, kAnchorBottomMiddle})
        appendGridAnchor(data, anchor);
}

// Offers the PI's own values together with those of the spirals and the curve around it.
// drawBandFull supplies the element indexes of these parts with each PI; a part whose index is -1
// is not asked for its values.
void VdDbProfileViewBandStyleHG::connectToPILayout(VdRsLabelLayout* layout, const CString caption,
                                                   VdPf::ViewBandDrawLabelMode mode)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    connectLayout(*layout, caption, mode, &layout_FeatureGetLocation, &layout_FeatureGetValue, nullptr,
                  &layout_FeatureGetIsGraphReversed);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, kPI);
    // The same spiral table is entered twice under different prefixes. The prefix later decides
    // whether spiralInIndex or spiralOutIndex answers.
    appendValues(data, kSpiral, L"Клотоида 1 - ");
    appendValues(data, kPICurve);
    appendValues(data, kSpiral, L"Клотоида 2 - ");
    // As with breaks, both ends of a PI share one x, which leaves a single useful column.
    for (unsigned long anchor : {kAnchorTopMiddle, kAnchorMiddleMiddle, kAnchorBottomMiddle})
        appendGridAnchor(data, anchor);
}

// Labels for a spiral, curve, spiral group. Each part has nine anchors of its own, so this layout
// uses the combo location callback, which picks the part's ends from the anchor number, in place
// of the one for a single element.
void VdDbProfileViewBandStyleHG::connectToComboSpiCurSpi(VdRsLabelLayout* layout, const CString caption,
                                                         VdPf::ViewBandDrawLabelMode mode)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    connectLayout(*layout, caption, mode, &layout_FeatureGetLocationCombo, &layout_FeatureGetValue, nullptr,
                  &layout_FeatureGetIsGraphReversed);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, kGroupPI);
    appendValues(data, kGroupSpiral1);
    appendValues(data, kGroupCurve);
    appendValues(data, kGroupSpiral2);
    appendGroupAnchors(data, 110);
    appendGroupAnchors(data, 120);
    appendGroupAnchors(data, 130);
}

// Same scheme for two adjoining spirals. The junction values take the place of the curve's, and
// the anchors with base 120 are not offered, matching the -1e20 curve ends that drawBandFull
// stores for such a group.
void VdDbProfileViewBandStyleHG::connectToComboSpiSpi(VdRsLabelLayout* layout, const CString caption,
                                                      VdPf::ViewBandDrawLabelMode mode)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    connectLayout(*layout, caption, mode, &layout_FeatureGetLocationCombo, &layout_FeatureGetValue, nullptr,
                  &layout_FeatureGetIsGraphReversed);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, kGroupPI);
    appendValues(data, kGroupSpiral1);
    appendValues(data, kGroupJunction);
    appendValues(data, kGroupSpiral2);
    appendGroupAnchors(data, 110);
    appendGroupAnchors(data, 130);
}

// This group is labelled as a whole, without parts, so it uses the plain location callback: the
// ordinary grid stretched between the group's clipped ends.
void VdDbProfileViewBandStyleHG::connectToMultiCurve(VdRsLabelLayout* layout, const CString caption,
                                                     VdPf::ViewBandDrawLabelMode mode)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    connectLayout(*layout, caption, mode, &layout_FeatureGetLocation, &layout_FeatureGetValue, nullptr,
                  &layout_FeatureGetIsGraphReversed);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, kGroupPI);
    appendValues(data, kMultiCurveEnds);
    appendGridAnchors(data);
}

// --- Callbacks ---

int VdDbProfileViewBandStyleHG::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                          const VdRsLabelEntity* /*entity*/)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    const LayoutData& data = layout_data;
    // Grid anchors need just the current ends and the band's height, so they work for whatever
    // drawBandFull has stored last. The range test relies on the grid anchors being numbered
    // without gaps from kAnchorTopStart to kAnchorBottomEnd.
    if (anchor >= kAnchorTopStart && anchor <= kAnchorBottomEnd)
        return gridAnchorPoint(anchor, data.xStart, data.xEnd, data.yBottom, data.yTop, point);
    // Refuses unknown anchors, and graph anchors while the current element has no segment. The
    // point is then left as it was, and the 0 tells the caller not to use it.
    if (anchor < kGraphStart || anchor > kGraphEnd || data.graphSegmentValid == 0)
        return 0;
    if (anchor == kGraphStart)
        point = data.graphSegment.startPoint();
    else if (anchor == kGraphEnd)
        point = data.graphSegment.endPoint();
    else
        point = data.graphSegment.midPoint();
    return 1;
}

// Places an anchor on one part of a spiral group. The number holds both the part and the place
// within it: 125 has base 120, the curve, and offset 5, the last column of the middle row.
int VdDbProfileViewBandStyleHG::layout_FeatureGetLocationCombo(unsigned long anchor, AcGePoint2d& point,
                                                               const VdRsLabelEntity* /*entity*/)
{
    const LayoutData& data = layout_data;
    double start = 0.0;
    double end = 0.0;
    unsigned long base = 0;
    if (anchor >= 110 && anchor <= 118)
    {
        base = 110;
        start = data.xSpiralInStart;
        end = data.xSpiralInEnd;
    }
    else if (anchor >= 120 && anchor <= 128)
    {
        base = 120;
        start = data.xCurveStart;
        end = data.xCurveEnd;
    }
    else if (anchor >= 130 && anchor <= 138)
    {
        base = 130;
        start = data.xSpiralOutStart;
        end = data.xSpiralOutEnd;
    }
    else
        return 0;
    // A part the group lacks has both ends at -1e20: its anchors report nothing.
    if (start == -1e20 || end == -1e20)
        return 0;
    // The offset of 0 to 8 is carried over to the ordinary grid anchors, so the nine of them must
    // be numbered in the same order, column first and then three per row, as appendGroupAnchors
    // uses.
    return gridAnchorPoint(kAnchorTopStart + (anchor - base), start, end, data.yBottom, data.yTop, point);
}

// Gives the same direction for all three graph anchors, since the stored segment is straight. Grid
// anchors return 0 and have no direction of their own.
int VdDbProfileViewBandStyleHG::layout_FeatureGetDirectionOnLocation(AcGeVector2d& direction, unsigned long anchor)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    if (anchor < kGraphStart || anchor > kGraphEnd || layout_data.graphSegmentValid == 0)
        return 0;
    // Points from the element's start to its end, so on a reversed graph it runs towards smaller
    // x.
    direction = layout_data.graphSegment.direction();
    return 1;
}

int VdDbProfileViewBandStyleHG::layout_FeatureGetIsGraphReversed(int& reversed)
{
    // Both conditions are needed: a reversed graph whose offset is not negated reports 0. The
    // result goes out through the argument and as the return value, so a return of 0 here means
    // "not reversed" and not a failure.
    reversed = layout_data.graphReversed != 0 && layout_data.graphOffsetNegated != 0 ? 1 : 0;
    return reversed;
}

// Answers one named value for the label being drawn, from what drawBandFull last stored in
// layout_data. Elements and breaks are handled by index; for PIs and groups the name decides
// whether the PI record, a profile, one of the parts or the PI value service answers. It returns 0
// when a value is not available.
int VdDbProfileViewBandStyleHG::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                       const VdStValue* format)
{
    using namespace vdDbProfileViewBandStyleHGLabels;
    const LayoutData& data = layout_data;
    // Elements and breaks: the plan service answers from the element itself.
    if (data.elementIndex != -1)
        return VdMtProfile::getAlignmentBandHG_Value(data.elementIndex, name, data.piInfos, value, format,
                                                     data.profile1, data.profile2);

    // From here on the label belongs to a PI or a group.
    const VdRsAlignmentPlan::PIInfo& pi = data.piInfo;
    // These tests compare the whole name, so "Кривая - ВУ - Пикет" is not taken for "ВУ - Пикет"
    // and reaches the curve's branch further down. A part name whose index is -1 matches no branch
    // and ends up with the PI value service. The directions are the azimuths from the record's
    // start point to the PI and from the PI to its end point.
    if (name == L"ВУ - Номер")
        value = static_cast<LONG>(data.piNumber);
    else if (name == L"ВУ - Пикет")
        value = VdMtProfile::stationToStringBandHG(pi.station, format);
    else if (name == L"ВУ - Восток")
        value = pi.point.x;
    else if (name == L"ВУ - Север")
        value = pi.point.y;
    else if (name == L"ВУ - Входное направление")
        value = VdRsEntityTangent(pi.startPoint, pi.point).azimuth();
    else if (name == L"ВУ - Выходное направление")
        value = VdRsEntityTangent(pi.point, pi.endPoint).azimuth();
    else if (name == L"ВУ - Угол поворота")
        value = vdpfPIDeflectionAngle(pi);
    else if (name == L"ВУ - Описание")
        value = data.piDescription;
    else if (name == L"Отметка Профиля 1" || name == L"Отметка Профиля 2")
    {
        // The elevation is passed on unrounded here, unlike in the differences below. Without a
        // profile, or outside it, the value is reported as unavailable rather than as -1e20.
        const double elevation =
            elevationAt(name == L"Отметка Профиля 1" ? data.profile1 : data.profile2, pi.station, false);
        if (elevation == -1e20)
            return 0;
        value = elevation;
    }
    else if (name == L"Разность отметок Профиль 1 - Профиль 2" || name == L"Разность отметок Профиль 2 - Профиль 1")
    {
        if (data.profile1 == nullptr || data.profile2 == nullptr)
            return 0;
        // Each elevation is rounded before subtracting, so the difference agrees with the rounded
        // elevations. If rounding is to two decimals, 100.126 and 99.993 become 100.13 and 99.99
        // and give 0.14, whereas the raw difference of 0.133 would give 0.13.
        const double e1 = elevationAt(data.profile1, pi.station, true);
        const double e2 = elevationAt(data.profile2, pi.station, true);
        // One missing elevation is enough to drop the difference; subtracting the marker would
        // give a huge, meaningless number.
        if (e1 == -1e20 || e2 == -1e20)
            return 0;
        // The name settles the sign: the profile named first is the one subtracted from.
        value = name == L"Разность отметок Профиль 1 - Профиль 2" ? e1 - e2 : e2 - e1;
    }
    // The parts of the group answer for themselves: the curve, the first spiral (also as the
    // junction of two spirals) and the second spiral.
    else if (name.Find(L"Кривая - ") >= 0 && data.curveIndex != -1)
        return VdMtProfile::getAlignmentBandHG_Value(data.curveIndex, name, data.piInfos, value, format,
                                                     data.profile1, data.profile2);
    else if ((name.Find(L"Клотоида 1 - ") >= 0 || name.Find(L"Точка стыка - ") >= 0) && data.spiralInIndex != -1)
        return VdMtProfile::getAlignmentBandHG_Value(data.spiralInIndex, name, data.piInfos, value, format,
                                                     data.profile1, data.profile2);
    else if (name.Find(L"Клотоида 2 - ") >= 0 && data.spiralOutIndex != -1)
        return VdMtProfile::getAlignmentBandHG_Value(data.spiralOutIndex, name, data.piInfos, value, format,
                                                     data.profile1, data.profile2);
    else
        return VdMtProfile::getAlignmentBandHG_PI_Value(pi, name, value, format);
    // Reached only by the branches that filled in the value themselves; the others return the
    // service's own result.
    return 1;
}
