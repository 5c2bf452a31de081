/*
 * Draws one band of a geological section view: a label cell for each borehole that can be opened
 * and a cell for each pair of neighbours in the list, filled from the boreholes of the view's
 * sample line. drawBand puts the current cell's edges and data into the module-wide layout_data
 * and then draws a label layout; the static callbacks wired to that layout read the values and
 * anchor points back from there. layout_data must therefore be filled before drawLayout, and the
 * object behind its pointers must stay open until the call returns. The two layouts are members of
 * the style, listed in the base by address and registered again after a copy.
 */
#include "VdDbGeologySectionViewBandStyleSection.h"

#include "VdAgConstants.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySectionView.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdSt.h"
#include "VdStFeatureData.h"
#include "vdedColors.h"
#include "vdgoFunctions.h"
#include "vdgoRegistration.h"
#include "vdgoValueTokens.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint3d.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <cmath>

// The lambda is the creator the host uses for a new object of this class when a drawing is read;
// dwgInFields then fills that default-built style.
VD_ACRX_DEFINE_DESC(VdDbGeologySectionViewBandStyleSection)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySectionViewBandStyleSection, VdDbGeologySectionViewBandStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologySectionViewBandStyleSection(); },
    ACRX_T("VDDBGEOLOGYSECTIONVIEWBANDSTYLESECTION"), VDGO_APP_TEXT(L"Стиль полоски данных разреза"))

namespace vdDbGeologySectionViewBandStyleSection
{
// A text of the labelled cell: anchor point, contents, height 2, no offset, middle centre,
// colour 7.
void appendText(VdRsLabelLayout& layout, const wchar_t* name, Adesk::UInt32 anchor, VdSt::ValueType type,
                const wchar_t* value)
{
    // The layout takes over the new text when append succeeds; when it returns 0 the text still
    // belongs to this function and is deleted here.
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(name);
    // The name inside the token is the key the value callback later compares, so it must match a
    // name in the layout's value table exactly.
    text->contents().setValue(vdgoValueToken(type, value));
    text->anchorEntity().setValue(g_strAgObject);
    text->anchorPoint().setValue(anchor);
    text->angle().setValue(0.0);
    text->height().setValue(2.0);
    text->offsetX().setValue(0.0);
    text->offsetY().setValue(0.0);
    text->attachment().setValue(4);
    text->color().setValue(vdedStringToColor(L"7"));
    if (layout.append(text) == 0)
        delete text;
}

// A line between two anchors of the cell, colour 7.
void appendLine(VdRsLabelLayout& layout, const wchar_t* name, Adesk::UInt32 start, Adesk::UInt32 end)
{
    auto* line = new VdRsLabelEntityLine(nullptr);
    line->setName(name);
    line->startPointAnchorEntity().setValue(g_strAgObject);
    line->startPointAnchorPoint().setValue(start);
    // Both ends hang on anchors, so the line follows the cell's edges whatever the cell's width
    // and the band's height.
    line->useEndPointAnchor().setValue(1);
    line->endPointAnchorEntity().setValue(g_strAgObject);
    line->endPointAnchorPoint().setValue(end);
    line->color().setValue(vdedStringToColor(L"7"));
    if (layout.append(line) == 0)
        delete line;
}

// One value a label can show. The name is the key the value callbacks compare as text, so a new
// row in a table also needs a branch in the matching callback, or the callback returns 0 for it.
struct Value
{
    VdSt::ValueType type;
    const wchar_t* name;
};

// The values of a borehole cell, in the order the editor lists them.
constexpr Value kBoreholeValues[] = {{VdSt::kValueElevation, L"Абсолютная отметка"},
                                     {VdSt::kValueDistance, L"Глубина"},
                                     {VdSt::kValueString, L"Дата начала бурения"},
                                     {VdSt::kValueString, L"Дата окончания бурения"},
                                     {VdSt::kValueString, L"Номер выработки"},
                                     {VdSt::kValueString, L"Описание"},
                                     {VdSt::kValueString, L"Тип выработки"},
                                     {VdSt::kValueElevation, L"Уровень грунтовых вод"}};

// The values of a distance cell; "коцна" is the stored spelling of the names.
constexpr Value kDistanceValues[] = {{VdSt::kValueDistance, L"Расстояние"},
                                     {VdSt::kValueStation, L"Пикет начала"},
                                     {VdSt::kValueStation, L"Пикет конца"},
                                     {VdSt::kValueElevation, L"Абсолютная отметка устья начала"},
                                     {VdSt::kValueElevation, L"Абсолютная отметка устья коцна"},
                                     {VdSt::kValueElevation, L"Абсолютная отметка подошвы начала"},
                                     {VdSt::kValueElevation, L"Абсолютная отметка подошвы коцна"},
                                     {VdSt::kValueDistance, L"Глубина начала"},
                                     {VdSt::kValueDistance, L"Глубина конца"}};

// A named point of a cell. The number is what labels keep in their anchor point and what
// layout_FeatureGetLocation switches on, so a changed number cuts existing labels off from their
// point.
struct Anchor
{
    const wchar_t* caption;
    unsigned long number;
};

// Three heights are enough for a borehole: its cell has no width, as drawBand gives it the same
// left and right x.
constexpr Anchor kBoreholeAnchors[] = {{L"Верх", 50}, {L"Середина", 51}, {L"Низ", 52}};
constexpr Anchor kDistanceAnchors[] = {{L"Вверх влево", 10},      {L"Вверх по центру", 11},
                                       {L"Вверх вправо", 12},     {L"Середина влево", 13},
                                       {L"Середина по центру", 14}, {L"Середина вправо", 15},
                                       {L"Вниз влево", 16},       {L"Вниз по центру", 17},
                                       {L"Вниз вправо", 18}};

// No value: a borehole without aquifer records has no ground water level.
constexpr double kNoValue = -1e20;

// Wires one layout to its callbacks and its tables. The array sizes are deduced, so a table can
// grow without a count to maintain.
template <size_t ValueCount, size_t AnchorCount>
void connect(VdStFeatureData& data, VdStFeatureData::FeatureGetValueFunc value, const Value (&values)[ValueCount],
             const Anchor (&anchors)[AnchorCount], VdStFeatureData::FeatureGetLocationFunc location)
{
    // Emptied first because a layout is connected again after a copy; without this the values and
    // anchors would be listed twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(location);
    data.setFeatureGetValueFunc(value);
    for (const Value& v : values)
        data.valueAppend(vdstDefaultValue(v.type, v.name, nullptr), 1);
    for (const Anchor& a : anchors)
        data.locationAppend(a.caption, a.number);
}
} // namespace vdDbGeologySectionViewBandStyleSection

// One instance shared by all styles of this class, since the static callbacks get no cell or style
// passed in. Its object pointers are meant to be set only while drawBand runs.
VdDbGeologySectionViewBandStyleSection::LayoutData VdDbGeologySectionViewBandStyleSection::layout_data;

// The two display components follow the base's three, which gives them the indexes 3 and 4 that
// displayBorehole and displayDistance rely on. Appending another one between them would shift
// those indexes.
VdDbGeologySectionViewBandStyleSection::VdDbGeologySectionViewBandStyleSection()
    : m_layoutBorehole(nullptr), m_layoutDistance(nullptr)
{
    // Replaces the base's default height of 8.
    setHeight(10.0);
    setTitleTextContent(L"Данные разреза");
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Выработка", this, 1, 0));
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Расстояния", this, 0, 0));
    registerLayouts();
}

// The base is default-built and the assignment does the copying, so there is one copy path to
// maintain. The layouts start without an owner and get this style as theirs when the assignment
// registers them.
VdDbGeologySectionViewBandStyleSection::VdDbGeologySectionViewBandStyleSection(
    const VdDbGeologySectionViewBandStyleSection& source)
    : VdDbGeologySectionViewBandStyle(), m_layoutBorehole(nullptr), m_layoutDistance(nullptr)
{
    *this = source;
}

VdDbGeologySectionViewBandStyleSection& VdDbGeologySectionViewBandStyleSection::operator=(
    const VdDbGeologySectionViewBandStyleSection& source)
{
    // Assigning a style to itself ends here, before write access is asked for.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    // The base must come first: it empties the layout lists, so layouts registered before it would
    // be lost. It also brings over the text style that registerLayouts hands to the layouts.
    VdDbGeologySectionViewBandStyle::operator=(source);
    m_layoutBorehole = source.m_layoutBorehole;
    m_layoutDistance = source.m_layoutDistance;
    // The lists hold addresses of member layouts, so the copy has to list its own. This runs after
    // the layouts are assigned, so that owner, text style and callbacks are set on the final
    // contents.
    registerLayouts();
    return *this;
}

VdDbGeologySectionViewBandStyleSection::~VdDbGeologySectionViewBandStyleSection() = default;

// The copy is made through the copy constructor, with its own layouts registered; the caller owns
// it.
AcRxObject* VdDbGeologySectionViewBandStyleSection::clone() const
{
    assertReadEnabled();
    return new VdDbGeologySectionViewBandStyleSection(*this);
}

// A null source or one of another class is refused before anything is changed, and copying from
// itself succeeds without work. The rest is left to the assignment operator.
Acad::ErrorStatus VdDbGeologySectionViewBandStyleSection::copyFrom(const AcRxObject* source)
{
    assertWriteEnabled();
    if (source == nullptr)
        return Acad::eNullObjectPointer;
    if (source == this)
        return Acad::eOk;
    const VdDbGeologySectionViewBandStyleSection* style = VdDbGeologySectionViewBandStyleSection::cast(source);
    if (style == nullptr)
        return Acad::eNotThatKindOfClass;
    *this = *style;
    return Acad::eOk;
}

// The order fixes the indexes the style editor sees: 0 for boreholes, 1 for distances. Each call
// adds to the base's lists, so it must run on empty ones: in the constructor, or after the base's
// assignment has cleared them.
void VdDbGeologySectionViewBandStyleSection::registerLayouts()
{
    connectToLayoutBorehole(&m_layoutBorehole, L"Выработка");
    connectToLayoutDistance(&m_layoutDistance, L"Расстояния");
}

// Band labels are drawn at drawing size: their texts and offsets are not multiplied by the
// output scale.
void VdDbGeologySectionViewBandStyleSection::prepareLayout(VdRsLabelLayout* layout, const CString& caption)
{
    // Being listed also lets the base's setTextStyle reach this layout later on.
    registerLayout(layout, caption);
    layout->useScale().setValue(0);
    layout->setOwnerStyle(this);
    // The style's text style may have been set before this layout was listed, so it is handed over
    // here.
    layout->textStyle().setValue(textStyle());
}

// The borehole callback and kBoreholeValues belong together, as do the distance pair below; the
// location callback is shared by both layouts.
void VdDbGeologySectionViewBandStyleSection::connectToLayoutBorehole(VdRsLabelLayout* layout, const CString& caption)
{
    using namespace vdDbGeologySectionViewBandStyleSection;
    prepareLayout(layout, caption);
    connect(layout->featureData(), &VdDbGeologySectionViewBandStyleSection::layout_FeatureGetValueBorehole,
            kBoreholeValues, kBoreholeAnchors, &VdDbGeologySectionViewBandStyleSection::layout_FeatureGetLocation);
}

void VdDbGeologySectionViewBandStyleSection::connectToLayoutDistance(VdRsLabelLayout* layout, const CString& caption)
{
    using namespace vdDbGeologySectionViewBandStyleSection;
    prepareLayout(layout, caption);
    connect(layout->featureData(), &VdDbGeologySectionViewBandStyleSection::layout_FeatureGetValueDistance,
            kDistanceValues, kDistanceAnchors, &VdDbGeologySectionViewBandStyleSection::layout_FeatureGetLocation);
}

// Index 3 comes right after the base's components 0 to 2. Callers here use the result without a
// null check, so the component must exist.
VdRsDisplayStyle* VdDbGeologySectionViewBandStyleSection::displayBorehole() const
{
    return displayStyle2dAt(3);
}

VdRsDisplayStyle* VdDbGeologySectionViewBandStyleSection::displayDistance() const
{
    return displayStyle2dAt(4);
}

// Anchors of a cell: 51 the middle of a borehole's cell; 14 the middle of a distance cell, 10
// and 16 its top and bottom left corners, 12 and 18 its right ones.
void VdDbGeologySectionViewBandStyleSection::createDefault()
{
    using namespace vdDbGeologySectionViewBandStyleSection;
    // Existing labels are removed before the default ones are added, so calling this again
    // replaces the contents instead of doubling them.
    assertWriteEnabled();
    m_layoutBorehole.removeAll();
    m_layoutDistance.removeAll();
    appendText(m_layoutBorehole, L"Отметка (Текст)", 51, VdSt::kValueElevation, L"Абсолютная отметка");
    appendText(m_layoutDistance, L"Расстояние (Текст)", 14, VdSt::kValueDistance, L"Расстояние");
    // Each distance cell draws both its left and its right edge, so the line between two
    // neighbouring cells is drawn by both. This way the first and the last cell are closed without
    // a special case.
    appendLine(m_layoutDistance, L"Начало (Отрезок)", 10, 16);
    appendLine(m_layoutDistance, L"Конец (Отрезок)", 12, 18);
}

// Leaves the visibility of the components as it stands, unlike createDefaultDistance.
void VdDbGeologySectionViewBandStyleSection::createDefaultElevation()
{
    createDefault();
}

// The same default labels as createDefault, but with the borehole cells hidden and the distance
// cells shown.
void VdDbGeologySectionViewBandStyleSection::createDefaultDistance()
{
    createDefault();
    displayBorehole()->setVisible(0);
    displayDistance()->setVisible(1);
}

// Returns 0 when the view is missing, the drawing is not a plan view, or the sample line or its
// data cannot be used. It returns 1 once the data is accepted, even if there are no boreholes or
// both components are hidden.
int VdDbGeologySectionViewBandStyleSection::drawBand(AcGiWorldDraw* draw, double bottom,
                                                     VdDbGeologySectionView* view) const
{
    assertReadEnabled();
    if (isView2D(draw) == 0 || view == nullptr)
        return 0;
    AcDbObjectId dataId;
    {
        // The inner block closes the sample line as soon as the id is read; only the id is needed
        // from here on.
        AcDbObjectPointer<VdDbGeologySampleLine> line(view->sampleLineId(), AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return 0;
        dataId = line->geologyExtendedDataId();
    }
    AcDbObjectPointer<VdDbGeologyExtendedData> data(dataId, AcDb::kForRead);
    if (data.openStatus() != Acad::eOk)
        return 0;
    if (data->sampleObjectType() != VdDbGeologyExtendedData::kSampleObjectGeologySampleLine)
        return 0;
    // The band grows upwards from bottom: with height 10 and bottom 100 the cells reach 110.
    const double top = bottom + height();
    const int boreholes = data->boreholeCount();
    const bool showBoreholes = displayBorehole()->visibleForDraw(view) != 0;
    const bool showDistances = displayDistance()->visibleForDraw(view) != 0;
    LayoutData& cell = layout_data;
    for (int i = 0; i < boreholes; ++i)
    {
        if (showBoreholes)
        {
            // A borehole that cannot be opened loses only its own cell; the loop goes on, and the
            // distance cells next to it are still attempted.
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(data->boreholeId(i), AcDb::kForRead);
            if (borehole.openStatus() == Acad::eOk)
            {
                cell.borehole = borehole.object();
                cell.bottom = bottom;
                cell.top = top;
                // Equal left and right x make a cell without width, so the borehole anchors lie on
                // one vertical line at the borehole's position.
                cell.leftX = cell.rightX =
                    view->transToAcadForGeology(data->boreholeStation(i), data->boreholeElevation(i, 1)).x;
                m_layoutBorehole.drawLayout(draw, view);
                // Cleared before the smart pointer closes the borehole at the end of this block,
                // so that no callback finds a pointer to a closed object.
                cell.borehole = nullptr;
            }
        }
        // A distance cell needs a left neighbour, so the first borehole has none: four boreholes
        // give the cells 0-1, 1-2 and 2-3, and a single one gives no cell.
        if (showDistances && i > 0)
        {
            // The data object stays open for the whole loop, so this pointer can be kept between
            // cells and is cleared once after the loop.
            cell.extendedData = data.object();
            cell.startIndex = i - 1;
            cell.endIndex = i;
            cell.bottom = bottom;
            cell.top = top;
            cell.leftX = view->transToAcadForGeology(data->boreholeStation(i - 1), 0.0).x;
            cell.rightX = view->transToAcadForGeology(data->boreholeStation(i), 0.0).x;
            m_layoutDistance.drawLayout(draw, view);
        }
    }
    // Without this the shared context would keep pointing at the data after it is closed on
    // return; with null, the distance callback just returns 0.
    cell.extendedData = nullptr;
    return 1;
}

// Turns an anchor number into a point of the current cell, for both layouts. With leftX 300,
// rightX 100, bottom 0 and top 10, anchor 14 gives (200, 5) and anchor 10 gives (300, 10). An
// unknown number returns 0 and leaves the point untouched.
int VdDbGeologySectionViewBandStyleSection::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                                      const VdRsLabelEntity* /*component*/)
{
    const LayoutData& cell = layout_data;
    // The middle of the cell also when its left borehole lies right of its right one (boreholes
    // listed out of station order): half of the absolute width from the left edge would put it
    // outside the cell.
    const double midX = (cell.leftX + cell.rightX) / 2.0;
    const double midY = (cell.bottom + cell.top) / 2.0;
    switch (anchor)
    {
    case 10:
    case 50:
        point.set(cell.leftX, cell.top);
        return 1;
    case 11:
        point.set(midX, cell.top);
        return 1;
    case 12:
        point.set(cell.rightX, cell.top);
        return 1;
    case 13:
    case 51:
        point.set(cell.leftX, midY);
        return 1;
    case 14:
        point.set(midX, midY);
        return 1;
    case 15:
        point.set(cell.rightX, midY);
        return 1;
    case 16:
    case 52:
        point.set(cell.leftX, cell.bottom);
        return 1;
    case 17:
        point.set(midX, cell.bottom);
        return 1;
    case 18:
        point.set(cell.rightX, cell.bottom);
        return 1;
    default:
        return 0;
    }
}

// Gives one value of the borehole in layout_data. Without a borehole, or for a name not in the
// chain, it returns 0 and the value stays as it came. The ground water level is taken from the
// first aquifer record; with no records kNoValue is given instead, so aquiferAt(0) is not called
// on an empty list.
int VdDbGeologySectionViewBandStyleSection::layout_FeatureGetValueBorehole(const CString& name, COleVariant& value,
                                                                           const VdStValue* /*format*/)
{
    using vdDbGeologySectionViewBandStyleSection::kNoValue;
    const VdDbGeologyBorehole* borehole = layout_data.borehole;
    if (borehole == nullptr)
        return 0;
    if (name == L"Абсолютная отметка")
        value = COleVariant(borehole->elevation());
    else if (name == L"Глубина")
        value = COleVariant(borehole->depth());
    else if (name == L"Дата начала бурения")
        value = COleVariant(borehole->startDateString());
    else if (name == L"Дата окончания бурения")
        value = COleVariant(borehole->endDateString());
    else if (name == L"Номер выработки")
        value = COleVariant(borehole->name());
    else if (name == L"Описание")
        value = COleVariant(borehole->description());
    else if (name == L"Тип выработки")
        value = COleVariant(vdgoBoreholeTypeString(borehole->boreholeType()));
    else if (name == L"Уровень грунтовых вод")
        value = COleVariant(borehole->aquiferCount() >= 1 ? borehole->aquiferAt(0)->elevationAbsolute() : kNoValue);
    else
        return 0;
    return 1;
}

// Gives one value of the pair of boreholes in layout_data. Both are opened for reading on each
// call and closed on return, so if either cannot be opened, even the station values are refused
// with 0.
int VdDbGeologySectionViewBandStyleSection::layout_FeatureGetValueDistance(const CString& name, COleVariant& value,
                                                                           const VdStValue* /*format*/)
{
    const LayoutData& cell = layout_data;
    const VdDbGeologyExtendedData* data = cell.extendedData;
    // The indexes are checked against the current borehole count before they are used to fetch ids
    // and stations.
    if (data == nullptr || cell.startIndex < 0 || cell.endIndex < 0 || cell.startIndex >= data->boreholeCount() ||
        cell.endIndex >= data->boreholeCount())
        return 0;
    AcDbObjectPointer<VdDbGeologyBorehole> start(data->boreholeId(cell.startIndex), AcDb::kForRead);
    AcDbObjectPointer<VdDbGeologyBorehole> end(data->boreholeId(cell.endIndex), AcDb::kForRead);
    if (start.openStatus() != Acad::eOk || end.openStatus() != Acad::eOk)
        return 0;
    const double startStation = data->boreholeStation(cell.startIndex);
    const double endStation = data->boreholeStation(cell.endIndex);
    // The distance is the difference of stations, not the straight line between the boreholes, and
    // is positive in either order: stations 120 and 95 give 25.
    if (name == L"Расстояние")
        value = COleVariant(std::fabs(endStation - startStation));
    else if (name == L"Пикет начала")
        value = COleVariant(startStation);
    else if (name == L"Пикет конца")
        value = COleVariant(endStation);
    else if (name == L"Абсолютная отметка устья начала")
        value = COleVariant(start->elevation());
    else if (name == L"Абсолютная отметка устья коцна")
        value = COleVariant(end->elevation());
    else if (name == L"Абсолютная отметка подошвы начала")
        value = COleVariant(start->bottomElevation());
    else if (name == L"Абсолютная отметка подошвы коцна")
        value = COleVariant(end->bottomElevation());
    else if (name == L"Глубина начала")
        value = COleVariant(start->depth());
    else if (name == L"Глубина конца")
        value = COleVariant(end->depth());
    else
        return 0;
    return 1;
}

// The order written here is the format: base part, version, borehole layout, distance layout.
// dwgInFields must read in the same order, and a change to what is written needs a new version
// number. The first failed write ends the filing with its status.
Acad::ErrorStatus VdDbGeologySectionViewBandStyleSection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbGeologySectionViewBandStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_layoutBorehole.dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_layoutDistance.dwgOutFields(filer); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// A refused read leaves the style as it was: the host reads database objects whole.
Acad::ErrorStatus VdDbGeologySectionViewBandStyleSection::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The base part comes first in the stream, so it has to be read before this class's version
    // number.
    if (const Acad::ErrorStatus es = VdDbGeologySectionViewBandStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Versions 0 and 1 carry no layouts for this part, so nothing more is read and both layouts
    // keep the contents they have.
    if (version < 2)
        return filer->filerStatus();
    if (const Acad::ErrorStatus es = m_layoutBorehole.dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_layoutDistance.dwgInFields(filer); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}
