/*
 * Labels the boreholes, probes, water levels and layers of a geological section and files the
 * generator's two settings. generateLabels connects the label style, walks the boreholes, fills
 * the matching group of the static layout_data and then calls drawLabel. The label gets its
 * numbers and points back through the static layout_Feature callbacks, which read that same data.
 * A group therefore has to be filled before its drawLabel call, and the style has to be connected
 * before the loop and disconnected after it.
 */
#include "VdRsGeologySectionGenerator.h"

#include "VdDbBaseView.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbLabelStyle.h"
#include "VdGoConstants.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologyBoreholeProbe.h"
#include "VdRsLabel.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "VdStPropertyBoolean.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDate.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/COleVariant.h"
#include "win/WinLocale.h"

#include <ctime>
#include <initializer_list>
#include <utility>

// Static because the callbacks are plain static functions that receive no generator; this one
// object is how they reach the label being drawn. All generators share it.
VdRsGeologySectionGenerator::LayoutData VdRsGeologySectionGenerator::layout_data;

namespace vdRsGeologySectionGenerator
{
// The element's name as a label value of the section.
constexpr const wchar_t* kElementName = L"Номер ИГЭ";
// Marks a coordinate as not set. layout_FeatureGetLocation compares with it exactly, so a point
// counts as unset when both coordinates hold this very value.
constexpr double kUndefined = -1e20;

// One value to offer to the label style. The name is the key that layout_FeatureGetValue compares
// against, so both places must use the same constant.
struct Value
{
    // Selects the default value that vdstDefaultValue makes for the registration; the real value
    // comes later from the callback.
    VdSt::ValueType type;
    const wchar_t* name;
};

// Empties the feature data and installs the callbacks, then the group's values and anchors.
void connect(VdDbLabelStyle* style, std::initializer_list<Value> values,
             std::initializer_list<std::pair<const wchar_t*, unsigned long>> anchors)
{
    // A null style is accepted and nothing happens, so callers need no check of their own.
    if (style == nullptr)
        return;
    // Held by reference, so the registrations below land in the style's own layout and stay there
    // until disconnectFromLabelStyle.
    VdStFeatureData& data = style->layout().featureData();
    // Without this, connecting a second kind would add to the first. A style connected for
    // boreholes and then for probes ends with the three probe values, not ten.
    data.removeAll();
    data.setFeatureGetLocationFunc(&VdRsGeologySectionGenerator::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&VdRsGeologySectionGenerator::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&VdRsGeologySectionGenerator::layout_FeatureGetDirection);
    for (const Value& value : values)
        data.valueAppend(vdstDefaultValue(value.type, value.name, nullptr), 1);
    // The second member is the anchor number that layout_FeatureGetLocation tests; the first is
    // the name it is registered under.
    for (const auto& anchor : anchors)
        data.locationAppend(anchor.first, anchor.second);
}

// Turns a station and an elevation into drawing coordinates and drops z, since label anchors are
// plane points.
AcGePoint2d place(VdDbBaseView* view, double station, double elevation)
{
    const AcGePoint3d point = view->transToAcadForGeology(station, elevation);
    return AcGePoint2d(point.x, point.y);
}

// What the column labels take from the section style: widths (times the view's horizontal
// scale) and which columns are on.
struct Columns
{
    // The widths are already scaled. Zero is the starting value, so a default Columns means no
    // column at all.
    double left = 0.0;
    double right = 0.0;
    double consistency = 0.0;
    bool leftOn = false;
    bool rightOn = false;
};

// Reads the section style once per draw. If it does not open, the result has zero widths and both
// flags off, and generateLabels then passes over each layer of a column kind.
Columns columnsOf(const VdDbGeologySection* section, VdDbBaseView* view, AcGiWorldDraw* draw)
{
    Columns columns;
    AcDbObjectPointer<VdDbGeologySectionStyle> style(section->styleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return columns;
    // Style widths are multiplied by the horizontal scale so that they can be added to the x of a
    // transformed point: a width of 10 at a scale of 0.5 becomes 5.
    const double scale = view->scaleHorizontal();
    // A component that the style does not supply counts as hidden.
    const auto on = [](const VdRsDisplayStyle* component) { return component != nullptr && component->visible() != 0; };
    columns.left = style->leftElementColumnWidth() * scale;
    columns.right = style->rightElementColumnWidth() * scale;
    // A hidden consistency column gets width 0, so the left and right columns close up to the
    // borehole axis. The other two keep their widths and carry visibility in separate flags.
    columns.consistency = on(style->displayBoreholeConsistencyElementColumn(draw)) ? style->consistencyColumnWidth() * scale : 0.0;
    columns.leftOn = on(style->displayBoreholeLeftElementColumn(draw));
    columns.rightOn = on(style->displayBoreholeRightElementColumn(draw));
    return columns;
}
} // namespace vdRsGeologySectionGenerator

VdRsGeologySectionGenerator::VdRsGeologySectionGenerator(AcDbObject* owner) : VdRsObject(owner)
{
}

// Copies through operator=, so a new field has to be added to the assignment but not here.
VdRsGeologySectionGenerator::VdRsGeologySectionGenerator(const VdRsGeologySectionGenerator& source)
    : VdRsObject(nullptr)
{
    *this = source;
}

VdRsGeologySectionGenerator& VdRsGeologySectionGenerator::operator=(const VdRsGeologySectionGenerator& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_generatorType = source.m_generatorType;
    m_labelStyleId = source.m_labelStyleId;
    return *this;
}

VdRsGeologySectionGenerator::~VdRsGeologySectionGenerator() = default;

VdRsGeologySectionGenerator::GeneratorType VdRsGeologySectionGenerator::generatorType() const
{
    assertReadEnabled();
    return m_generatorType;
}

// Changes kind and style together under one write check. The kind is not tested against the
// enumeration here; generateLabels turns away values above 6.
void VdRsGeologySectionGenerator::setGeneratorType(GeneratorType type, const AcDbObjectId& labelStyleId)
{
    assertWriteEnabled();
    m_generatorType = type;
    m_labelStyleId = labelStyleId;
}

AcDbObjectId VdRsGeologySectionGenerator::labelStyle() const
{
    assertReadEnabled();
    return m_labelStyleId;
}

void VdRsGeologySectionGenerator::setLabelStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_labelStyleId = id;
}

// Chooses the registration by kind. The four element kinds share one set of values because they
// differ just in where generateLabels puts the anchor.
void VdRsGeologySectionGenerator::connectToLabelStyle(VdDbLabelStyle* style) const
{
    switch (m_generatorType)
    {
    case kGeneratorBorehole:
        connectToLabelStyleBorehole(style);
        break;
    case kGeneratorProbe:
        connectToLabelStyleProbe(style);
        break;
    case kGeneratorAquifer:
        connectToLabelStyleAquifer(style);
        break;
    case kGeneratorElementLeft:
    case kGeneratorElementUpper:
    case kGeneratorElementBottom:
    case kGeneratorElementRight:
        connectToLabelStyleElement(style);
        break;
    // An unknown kind does not reach connect, so the style's present feature data is not even
    // emptied.
    default:
        break;
    }
}

void VdRsGeologySectionGenerator::connectToLabelStyleBorehole(VdDbLabelStyle* style)
{
    // Each name registered here needs a branch in layout_FeatureGetValue; a name without one is
    // answered with 0 and gets no value.
    vdRsGeologySectionGenerator::connect(style,
                                         {{VdSt::kValueString, g_strSectionBoreholeName},
                                          {VdSt::kValueCoordinate, g_strSectionBoreholeX},
                                          {VdSt::kValueCoordinate, g_strSectionBoreholeY},
                                          {VdSt::kValueElevation, g_strSectionBoreholeTrayElevation},
                                          {VdSt::kValueDistance, g_strSectionBoreholeDepth},
                                          {VdSt::kValueString, g_strSectionBoreholeStartDate},
                                          {VdSt::kValueString, g_strSectionBoreholeEndDate}},
                                         {{g_strSectionBoreholePoint, kAnchorBorehole}});
}

void VdRsGeologySectionGenerator::connectToLabelStyleProbe(VdDbLabelStyle* style)
{
    // The number is registered as an integer, and the callback accordingly answers it as a LONG
    // rather than a double.
    vdRsGeologySectionGenerator::connect(style,
                                         {{VdSt::kValueElevation, g_strSectionProbeElevationAbsolute},
                                          {VdSt::kValueElevation, g_strSectionProbeElevationRelative},
                                          {VdSt::kValueInteger, g_strSectionProbeNumber}},
                                         {{g_strSectionProbePoint, kAnchorProbe}});
}

void VdRsGeologySectionGenerator::connectToLabelStyleAquifer(VdDbLabelStyle* style)
{
    // The date is registered as a string because the aquifer supplies it already formatted, unlike
    // the borehole dates, which go through dateText.
    vdRsGeologySectionGenerator::connect(style,
                                         {{VdSt::kValueElevation, g_strSectionAquiferElevationAbsolute},
                                          {VdSt::kValueElevation, g_strSectionAquiferElevationRelative},
                                          {VdSt::kValueElevation, g_strSectionAquiferDepth},
                                          {VdSt::kValueString, g_strSectionAquiferDate}},
                                         {{g_strSectionAquiferPoint, kAnchorAquifer}});
}

void VdRsGeologySectionGenerator::connectToLabelStyleElement(VdDbLabelStyle* style)
{
    // The one kind with two anchors: 90 for the label itself and 91 for its leader. generateLabels
    // computes a point for 90.
    vdRsGeologySectionGenerator::connect(style,
                                         {{VdSt::kValueString, vdRsGeologySectionGenerator::kElementName},
                                          {VdSt::kValueString, g_strSectionElementDescription},
                                          {VdSt::kValueDouble, g_strSectionElementPower},
                                          {VdSt::kValueElevation, g_strSectionElementBottomAbsolute},
                                          {VdSt::kValueElevation, g_strSectionElementTopAbsolute},
                                          {VdSt::kValueElevation, g_strSectionElementBottomRelative},
                                          {VdSt::kValueElevation, g_strSectionElementTopRelative}},
                                         {{g_strSectionElementLocation, kAnchorElement},
                                          {g_strSectionElementLeaderLocation, kAnchorElementLeader}});
}

// Undoes any of the four registrations, whichever kind made it, and accepts a null style.
void VdRsGeologySectionGenerator::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    if (style != nullptr)
        style->layout().featureData().removeAll();
}

void VdRsGeologySectionGenerator::generateLabels(AcGiWorldDraw* draw, const VdDbGeologySection* section,
                                                 VdDbBaseView* view)
{
    using namespace vdRsGeologySectionGenerator;
    // Stored before the checks, so that a call with a null section also clears the shared pointer
    // and the callbacks then answer 0.
    layout_data.section = section;
    assertReadEnabled();
    // readFields can bring in a kind above 6. It must stop here, because the default branch of the
    // switch below would otherwise place it like a left column label.
    if (section == nullptr || view == nullptr || m_generatorType > kGeneratorElementRight)
        return;
    AcDbObjectPointer<VdDbLabelStyle> style(m_labelStyleId, AcDb::kForRead);
    // Visibility has to be exactly 1; any other value draws nothing. The style is not connected
    // yet, so there is nothing to undo on this way out.
    if (style.openStatus() != Acad::eOk || !(style->visibility() == 1))
        return;
    connectToLabelStyle(style.object());
    // Just the left and right column kinds need widths; the others do without opening the section
    // style.
    const bool column = m_generatorType == kGeneratorElementLeft || m_generatorType == kGeneratorElementRight;
    const Columns columns = column ? columnsOf(section, view, draw) : Columns();
    // One label object serves the whole loop. What differs from one label to the next comes from
    // layout_data, not from this object.
    VdRsLabel label(nullptr);
    AcDbObjectPointer<VdDbGeologyExtendedData> data(section->geologyExtendedDataId(), AcDb::kForRead);
    if (data.openStatus() != Acad::eOk)
    {
        // The style is already connected at this point, so this early return has to disconnect it
        // as the normal end does.
        disconnectFromLabelStyle(style.object());
        return;
    }
    // drawLabel takes a non-const entity; the cast serves to pass the section on as the labelled
    // object.
    auto* labelled = const_cast<VdDbGeologySection*>(section);
    for (int i = 0; i < data->boreholeCount(); ++i)
    {
        const AcDbObjectId id = data->boreholeId(i);
        if (id.isNull())
            continue;
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForRead);
        if (borehole.openStatus() != Acad::eOk)
            continue;
        const AcGePoint3d position = borehole->position();
        // The z of the extended data's position gives the ground elevation for this borehole. The
        // index must be the loop's i, the same one used for boreholeId.
        const double ground = data->boreholePosition(i, 0).z;
        // Projects the borehole's plan position onto the section; x of the result is the station
        // along it.
        const double station = data->stationOffset(AcGePoint2d(position.x, position.y)).x;
        // The borehole's own stored elevation. It serves below to turn the layers' absolute
        // elevations into relative ones and may differ from ground.
        const double mouth = borehole->elevation();
        switch (m_generatorType)
        {
        case kGeneratorBorehole:
            layout_data.borehole.name = borehole->name();
            layout_data.borehole.x = position.x;
            layout_data.borehole.y = position.y;
            layout_data.borehole.ground = ground;
            layout_data.borehole.depth = borehole->depth();
            layout_data.borehole.startDate = dateText(borehole->startDate());
            layout_data.borehole.endDate = dateText(borehole->endDate());
            layout_data.borehole.anchor = place(view, station, ground);
            label.drawLabel(draw, style.object(), labelled);
            break;
        case kGeneratorProbe:
            for (int k = 0; k < borehole->probeCount(); ++k)
            {
                const VdRsGeologyBoreholeProbe* probe = borehole->probeAt(k);
                // Depth counts downwards from the ground: ground 100 and depth 3.5 give an
                // absolute elevation of 96.5 and a relative one of -3.5.
                layout_data.probe.absolute = ground - probe->depth();
                layout_data.probe.relative = -probe->depth();
                layout_data.probe.number = static_cast<int>(probe->number());
                layout_data.probe.anchor = place(view, station, ground - probe->depth());
                label.drawLabel(draw, style.object(), labelled);
            }
            break;
        case kGeneratorAquifer:
            for (int k = 0; k < borehole->aquiferCount(); ++k)
            {
                const VdRsGeologyBoreholeAquifer* aquifer = borehole->aquiferAt(k);
                // Same rule as for probes, but the positive depth is kept as a value too: ground
                // 100 and depth 4 give 96, -4 and 4.
                layout_data.aquifer.absolute = ground - aquifer->depth();
                layout_data.aquifer.relative = -aquifer->depth();
                layout_data.aquifer.depth = aquifer->depth();
                layout_data.aquifer.date = aquifer->detectionDateString();
                layout_data.aquifer.anchor = place(view, station, ground - aquifer->depth());
                label.drawLabel(draw, style.object(), labelled);
            }
            break;
        // Kinds 3 to 6 arrive here; the range check at the top of the method rules out anything
        // higher.
        default:
            for (int k = 0; k < borehole->elementCount(); ++k)
            {
                const VdRsGeologyBoreholeElement* element = borehole->elementAt(k);
                const double upper = element->elevationUpperAbsolute();
                // Emptied first because the group is shared: if the element does not open, the
                // label would otherwise show the previous layer's name and description.
                layout_data.element.name.Empty();
                layout_data.element.description.Empty();
                AcDbObjectPointer<VdDbGeologyElement> kind(element->elementId(), AcDb::kForRead);
                if (kind.openStatus() == Acad::eOk)
                {
                    layout_data.element.name = kind->name();
                    layout_data.element.description = kind->description();
                }
                layout_data.element.power = element->power();
                // Derived from the top and the thickness: upper 98 and power 1.5 give 96.5.
                layout_data.element.bottomAbsolute = upper - element->power();
                layout_data.element.topAbsolute = upper;
                layout_data.element.bottomRelative = element->elevationBottomRelative();
                // Relative to the stored mouth: upper 98 and mouth 100 give -2. With ground at 101
                // the layer's top is then drawn at 99, while the absolute value shown stays 98.
                layout_data.element.topRelative = upper - mouth;
                // Layers hang from the ground at the borehole.
                const double top = ground + (upper - mouth);
                // The position uses the element's own relative bottom, not the power, so the drawn
                // bottom follows that stored figure.
                const double bottom = ground + element->elevationBottomRelative();
                const AcGePoint2d t = place(view, station, top);
                const AcGePoint2d b = place(view, station, bottom);
                // Halved after the transform, in drawing coordinates: tops at 40 and bottoms at 30
                // give 35.
                const double middle = t.y - (t.y - b.y) * 0.5;
                if (m_generatorType == kGeneratorElementUpper)
                    layout_data.element.anchor = t;
                else if (m_generatorType == kGeneratorElementBottom)
                    layout_data.element.anchor = b;
                else if (m_generatorType == kGeneratorElementRight)
                {
                    // A column without width or switched off has no place for text. The continue
                    // goes on to the next layer, skipping the drawLabel call below.
                    if (!(columns.right > 0.0 && columns.rightOn))
                        continue;
                    // The consistency column is centred on the borehole, and the right column
                    // starts at its edge. With widths 4 and 10 the label's centre lies 2 + 5 = 7
                    // to the right of the axis.
                    layout_data.element.anchor.set(t.x + columns.consistency * 0.5 + columns.right * 0.5, middle);
                }
                else
                {
                    if (!(columns.left > 0.0 && columns.leftOn))
                        continue;
                    // The mirror image on the left: a left width of 6 and a consistency width of 4
                    // put the centre 3 + 2 = 5 left of the axis.
                    layout_data.element.anchor.set(t.x - columns.left * 0.5 - columns.consistency * 0.5, middle);
                }
                label.drawLabel(draw, style.object(), labelled);
            }
            break;
        }
    }
    // Done once after all boreholes, since every label of the loop relies on the same connection.
    disconnectFromLabelStyle(style.object());
}

// Called back by name while a label draws. The value comes from whichever group owns the name, so
// a name from a group that is not being drawn answers with what was last stored there.
int VdRsGeologySectionGenerator::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                        const VdStValue* /*format*/)
{
    if (layout_data.section == nullptr)
        return 0;
    const LayoutData& d = layout_data;
    if (name == g_strSectionBoreholeName)
        value = COleVariant(d.borehole.name);
    else if (name == g_strSectionBoreholeX)
        value = COleVariant(d.borehole.x);
    else if (name == g_strSectionBoreholeY)
        value = COleVariant(d.borehole.y);
    else if (name == g_strSectionBoreholeTrayElevation)
        value = COleVariant(d.borehole.ground);
    else if (name == g_strSectionBoreholeDepth)
        value = COleVariant(d.borehole.depth);
    else if (name == g_strSectionBoreholeStartDate)
        value = COleVariant(d.borehole.startDate);
    else if (name == g_strSectionBoreholeEndDate)
        value = COleVariant(d.borehole.endDate);
    else if (name == g_strSectionProbeElevationAbsolute)
        value = COleVariant(d.probe.absolute);
    else if (name == g_strSectionProbeElevationRelative)
        value = COleVariant(d.probe.relative);
    else if (name == g_strSectionProbeNumber)
        value = COleVariant(static_cast<LONG>(d.probe.number));
    else if (name == g_strSectionAquiferElevationAbsolute)
        value = COleVariant(d.aquifer.absolute);
    else if (name == g_strSectionAquiferElevationRelative)
        value = COleVariant(d.aquifer.relative);
    else if (name == g_strSectionAquiferDepth)
        value = COleVariant(d.aquifer.depth);
    else if (name == g_strSectionAquiferDate)
        value = COleVariant(d.aquifer.date);
    else if (name == vdRsGeologySectionGenerator::kElementName)
        value = COleVariant(d.element.name);
    else if (name == g_strSectionElementDescription)
        value = COleVariant(d.element.description);
    else if (name == g_strSectionElementPower)
        value = COleVariant(d.element.power);
    else if (name == g_strSectionElementBottomAbsolute)
        value = COleVariant(d.element.bottomAbsolute);
    else if (name == g_strSectionElementTopAbsolute)
        value = COleVariant(d.element.topAbsolute);
    else if (name == g_strSectionElementBottomRelative)
        value = COleVariant(d.element.bottomRelative);
    else if (name == g_strSectionElementTopRelative)
        value = COleVariant(d.element.topRelative);
    else
        return 0; // no group has the name
    return 1;
}

// Gives the anchor that generateLabels stored for the current label, already in drawing
// coordinates. An anchor number without a branch leaves the caller's point as it came in.
int VdRsGeologySectionGenerator::layout_FeatureGetLocation(unsigned long location, AcGePoint2d& point,
                                                           const VdRsLabelEntity* /*entity*/)
{
    if (layout_data.section == nullptr)
        return 0;
    if (location == kAnchorBorehole)
        point = layout_data.borehole.anchor;
    else if (location == kAnchorProbe)
        point = layout_data.probe.anchor;
    else if (location == kAnchorAquifer)
        point = layout_data.aquifer.anchor;
    else if (location == kAnchorElement)
        point = layout_data.element.anchor;
    using vdRsGeologySectionGenerator::kUndefined;
    // Both coordinates must be unset for a 0. A caller that passes (-1e20, -1e20) with the number
    // 91 gets 0, because no branch replaces the point.
    return point.x == kUndefined && point.y == kUndefined ? 0 : 1;
}

int VdRsGeologySectionGenerator::layout_FeatureGetDirection(AcGeVector2d& /*direction*/)
{
    return 1;
}

CString VdRsGeologySectionGenerator::dateText(const AcDbDate& date)
{
    const int day = date.day();
    const int month = date.month();
    const int year = date.year();
    // Turns away dates that cannot be filled in, such as an empty one with zero fields, and keeps
    // tm_year from going negative.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31)
        return CString();
    // Midnight of that day in local time, the system deciding daylight saving, and back.
    std::tm local{};
    local.tm_mday = day;
    // std::tm counts months from 0 and years from 1900: 5 March 2021 becomes month 2 and year 121.
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_isdst = -1;
    // mktime also normalises the fields, so 31 April comes back from localtime_r as 1 May.
    const std::time_t time = std::mktime(&local);
    std::tm fields{};
    // -1 is how mktime reports a time it cannot represent; the text is then empty rather than a
    // wrong date.
    if (time == static_cast<std::time_t>(-1) || localtime_r(&time, &fields) == nullptr)
        return CString();
    SYSTEMTIME system{};
    // SYSTEMTIME holds the full year and counts months from 1, so both offsets are added back.
    system.wYear = static_cast<WORD>(fields.tm_year + 1900);
    system.wMonth = static_cast<WORD>(fields.tm_mon + 1);
    system.wDay = static_cast<WORD>(fields.tm_mday);
    wchar_t buffer[1024];
    // The size counts characters, including the closing zero. A result of 0 means failure, and
    // buffer then must not be read.
    if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &system, nullptr, buffer, 1024) == 0)
        return CString();
    return CString(buffer);
}

// Writes in the order that readFields reads; the two have to change together, along with the
// version number.
Acad::ErrorStatus VdRsGeologySectionGenerator::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt8(m_generatorType);
    filer->writeHardPointerId(m_labelStyleId);
    // The two writes above are not tested one by one; a failure in either is reported through the
    // filer's status.
    return filer->filerStatus();
}

// Hands readWhole both the reader and the writer of the record, so the two must describe the same
// fields in the same order.
Acad::ErrorStatus VdRsGeologySectionGenerator::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologySectionGenerator::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Refused before anything further is read, since the layout of a newer record is not known
    // here. eMakeMeProxy asks the host to keep the object as a proxy.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Such a record ends after its version; kind and style keep the values they had.
    if (version == 0)
        return filer->filerStatus();
    // Read into locals and stored after the status check, so a stream that breaks off between the
    // two fields changes neither member.
    Adesk::UInt8 type = 0;
    AcDbHardPointerId style;
    filer->readUInt8(&type);
    filer->readHardPointerId(&style);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The byte is taken without a range check. A kind of 9, say, is kept and written back as 9,
    // but it registers no values and draws no labels.
    m_generatorType = static_cast<GeneratorType>(type);
    m_labelStyleId = style;
    return filer->filerStatus();
}
