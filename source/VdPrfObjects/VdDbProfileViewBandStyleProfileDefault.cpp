// The default label content of the profile-data band style and its three ready-made variants:
// a band of elevations, of distances and of stationing. Every component is anchored to the
// labelled point or segment ("<ОБЪЕКТ>", anchors 80 to 88 of the band grid) and drawn in
// colour 7; a token is the format string of a default value of its name, adjusted as listed.

#include "VdDbProfileViewBandStyleProfile.h"

#include "VdAgConstants.h"
#include "VdPfConstants.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "VdStValueDistance.h"
#include "VdStValueStation.h"
#include "vdedColors.h"
#include "vdstValueFunctions.h"
#include "vdutNumbers.h"

#include <initializer_list>
#include <memory>

namespace vdDbProfileViewBandStyleProfileDefault
{
// The token of a default value of the kind and name.
CString token(VdSt::ValueType type, const CString& name)
{
    // The unique_ptr deletes the value on return, so just its format string leaves the function.
    // When no default value exists the token is empty, and the text component is still appended,
    // with empty contents.
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name.GetString(), nullptr));
    return value != nullptr ? value->formatString() : CString();
}

// Changes the output of a temporary default station value before its format string is read. That
// is how createDefault gets a whole-station, a last-digit and a full token from the same value
// name.
CString stationToken(VdSt::OutputType output)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(VdSt::kValueStation, g_strPfValueStationValue, nullptr));
    if (value == nullptr)
        return CString();
    // kOutputFull means "leave the default as it is": setOutput is not called for it, so the token
    // keeps the output the default value came with.
    if (output != VdSt::kOutputFull && value->asStation() != nullptr)
        value->asStation()->setOutput(output);
    return value->formatString();
}

// The precision is part of the format string, so it has to be set before formatString is called.
// The cut length uses this twice: precision 0 for equations, precision 2 for irregular stations.
CString distanceToken(const CString& name, VdSt::PrecisionType precision)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(VdSt::kValueDistance, name.GetString(), nullptr));
    if (value == nullptr)
        return CString();
    if (value->asDistance() != nullptr)
        value->asDistance()->setPrecision(precision);
    return value->formatString();
}

// Holds what differs from one text to the next; appendText fills in the object, height, X offset
// and colour that the texts share.
struct TextDef
{
    const wchar_t* name;
    CString contents;
    unsigned long anchor;
    // In degrees; appendText converts it, so 90 is stored as about 1.5708 radians.
    double angleDegrees;
    double offsetY;
    Adesk::UInt32 attachment;
};

// Every text is 2 high with no X offset.
void appendText(VdRsLabelLayout& layout, const TextDef& def)
{
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(def.name);
    text->anchorEntity().setValue(g_strAgObject);
    text->anchorPoint().setValue(def.anchor);
    text->contents().setValue(def.contents);
    text->angle().setValue(def.angleDegrees != 0.0 ? vdutDegToRad(def.angleDegrees) : 0.0);
    text->height().setValue(2.0);
    text->offsetX().setValue(0.0);
    text->offsetY().setValue(def.offsetY);
    text->attachment().setValue(def.attachment);
    text->color().setValue(vdedStringToColor(L"7"));
    // A result of 0 means the layout did not take the component, so it is still owned here and
    // must be deleted. After any other result the layout holds it and it must not be deleted here.
    if (layout.append(text) == 0)
        delete text;
}

// Both ends hang on anchors of the same object. The offsets move the end point alone; the start
// point sits exactly on its anchor.
struct LineDef
{
    const wchar_t* name;
    unsigned long start;
    unsigned long end;
    double endOffsetX;
    double endOffsetY;
    int lineweight; // 0: the component's own
};

void appendLine(VdRsLabelLayout& layout, const LineDef& def)
{
    auto* line = new VdRsLabelEntityLine(nullptr);
    line->setName(def.name);
    line->startPointAnchorEntity().setValue(g_strAgObject);
    line->startPointAnchorPoint().setValue(def.start);
    line->useEndPointAnchor().setValue(1);
    line->endPointAnchorEntity().setValue(g_strAgObject);
    line->endPointAnchorPoint().setValue(def.end);
    // Both offsets are written as soon as one differs from 0; otherwise the component keeps its
    // own values.
    if (def.endOffsetX != 0.0 || def.endOffsetY != 0.0)
    {
        line->endPointXOffset().setValue(def.endOffsetX);
        line->endPointYOffset().setValue(def.endOffsetY);
    }
    if (def.lineweight != 0)
        line->lineweight().setValue(static_cast<Adesk::UInt32>(def.lineweight));
    line->color().setValue(vdedStringToColor(L"7"));
    if (layout.append(line) == 0)
        delete line;
}

// The frame of a cut or irregular station: its rectangle with heavier top and bottom edges and
// four diagonals that stop 3 units short of the centre, where the length text stands.
void appendCutStationFrame(VdRsLabelLayout& layout)
{
    // Corner 80 is upper left, 82 upper right, 86 lower left, 88 lower right and 84 the centre.
    // Each diagonal runs from a corner to 84, and its offset points back to that corner: from 80
    // the end moves by (-3, 3), from 88 by (3, -3).
    const LineDef lines[] = {
        {L"Левая граница", 80, 86, 0.0, 0.0, 0},    {L"Правая граница", 82, 88, 0.0, 0.0, 0},
        {L"Верхняя граница", 80, 82, 0.0, 0.0, 50}, {L"Нижняя граница", 86, 88, 0.0, 0.0, 50},
        {L"Крест (1)", 80, 84, -3.0, 3.0, 0},       {L"Крест (2)", 86, 84, -3.0, -3.0, 0},
        {L"Крест (3)", 82, 84, 3.0, 3.0, 0},        {L"Крест (4)", 88, 84, 3.0, -3.0, 0},
    };
    for (const LineDef& line : lines)
        appendLine(layout, line);
}

// A vertical elevation text above the point: anchor 81, 1.5 below it, middle right.
TextDef elevationText(const wchar_t* name, const CString& contents)
{
    return TextDef{name, contents, 81, 90.0, -1.5, VdSt::kTextAttachmentMiddleRight};
}

// Centred on anchor 84 unless told otherwise; the extra points pass middle right.
TextDef stationText(const CString& contents, Adesk::UInt32 attachment = VdSt::kTextAttachmentMiddleCenter)
{
    return TextDef{L"Значение пикета", contents, 84, 0.0, 0.0, attachment};
}
} // namespace vdDbProfileViewBandStyleProfileDefault

// Rebuilds the label layouts and leaves band height and component visibility alone; the three
// variants call it first and then set those themselves.
void VdDbProfileViewBandStyleProfile::createDefault()
{
    using namespace vdDbProfileViewBandStyleProfileDefault;
    // Has to precede the first change: ObjectARX demands an object open for write before it is
    // modified.
    assertWriteEnabled();
    // Without this a second call would append a second set of components on top of the first.
    for (int i = 0; i < kLayoutCount; ++i)
        layoutAt(i)->removeAll();

    const CString elevation1 = token(VdSt::kValueElevation, g_strPfValueProfile1Elevation);
    const CString elevation2 = token(VdSt::kValueElevation, g_strPfValueProfile2Elevation);
    // One token serves the PVIs of both profiles, because drawBandFull sets the profile whose PVI
    // is being labelled before each run.
    const CString elevationPVI = token(VdSt::kValueElevation, g_strPfValuePVIElevation);

    appendText(m_layoutStartPoint, stationText(stationToken(VdSt::kOutputStationWhole)));
    appendText(m_layoutKilometre, stationText(stationToken(VdSt::kOutputStationWhole)));
    appendText(m_layoutStation, stationText(stationToken(VdSt::kOutputStationLastDigit)));
    appendText(m_layoutPoint, stationText(stationToken(VdSt::kOutputFull), VdSt::kTextAttachmentMiddleRight));
    appendCutStationFrame(m_layoutEquation);
    appendText(m_layoutEquation, TextDef{L"Длина резаного пикета",
                                         distanceToken(g_strPfValueEquationCutLength, VdSt::kPrecision0), 84, 0.0,
                                         0.0, VdSt::kTextAttachmentMiddleCenter});
    appendCutStationFrame(m_layoutIrregular);
    appendText(m_layoutIrregular, TextDef{L"Длина резаного пикета",
                                          distanceToken(g_strPfValueEquationCutLength, VdSt::kPrecision2), 84,
                                          0.0, 0.0, VdSt::kTextAttachmentMiddleCenter});
    appendText(m_layoutEndPoint, stationText(stationToken(VdSt::kOutputFull)));
    appendText(m_layoutProfile1PVI, elevationText(L"Отметка", elevationPVI));
    appendText(m_layoutProfile2PVI, elevationText(L"Отметка", elevationPVI));
    // Profile 2's vertical-geometry points, the crossings and the station data show profile
    // 1's elevation; only profile 2's extrema show profile 2's.
    for (VdRsLabelLayout* layout : {&m_layoutProfile1VGP, &m_layoutProfile2VGP, &m_layoutIntersect,
                                    &m_layoutProfile1ExtremumPlus, &m_layoutProfile1ExtremumMinus})
        appendText(*layout, elevationText(L"Отметка (Профиль 1)", elevation1));
    for (VdRsLabelLayout* layout : {&m_layoutProfile2ExtremumPlus, &m_layoutProfile2ExtremumMinus})
        appendText(*layout, elevationText(L"Отметка (Профиль 2)", elevation2));
    appendText(m_layoutStationData, elevationText(L"Отметка (Профиль 1)", elevation1));
    // Just the two side borders are drawn, so neighbouring distance labels meet at a shared
    // vertical line.
    appendLine(m_layoutDistance, LineDef{L"Левая граница", 80, 86, 0.0, 0.0, 0});
    appendLine(m_layoutDistance, LineDef{L"Правая граница", 82, 88, 0.0, 0.0, 0});
    appendText(m_layoutDistance, TextDef{L"Расстояние", distanceToken(g_strPfValueBandDistance, VdSt::kPrecision0),
                                         84, 90.0, 0.0, VdSt::kTextAttachmentMiddleCenter});
}

void VdDbProfileViewBandStyleProfile::createDefaultElevation()
{
    using namespace vdDbProfileViewBandStyleProfileDefault;
    // Must come first: it empties and refills the layouts, so it would undo the replacements made
    // below.
    createDefault();
    setHeight(12.0);
    // These are the component numbers drawBandFull tests: 3 start, 4 kilometre posts, 5 whole
    // stations, 6 extra points, 9 end, 12 and 13 the vertical-geometry points of profiles 1 and 2.
    for (int index : {3, 4, 5, 6, 9, 12, 13})
        displayStyle2dAt(index)->setVisible(1);
    // Hides cut stations (7), station data (19) and distances (20).
    for (int index : {7, 19, 20})
        displayStyle2dAt(index)->setVisible(0);
    // The station points show profile 1's elevation instead of the station.
    VdRsLabelLayout* const layouts[] = {&m_layoutStartPoint, &m_layoutKilometre, &m_layoutStation,
                                        &m_layoutPoint,      &m_layoutStationData, &m_layoutEndPoint};
    // The station texts from createDefault must go first, or both texts would be drawn at the same
    // point.
    for (VdRsLabelLayout* layout : layouts)
        layout->removeAll();
    const CString elevation1 = token(VdSt::kValueElevation, g_strPfValueProfile1Elevation);
    for (VdRsLabelLayout* layout : layouts)
        appendText(*layout, elevationText(L"Отметка (Профиль 1)", elevation1));
}

void VdDbProfileViewBandStyleProfile::createDefaultDistance()
{
    createDefault();
    setHeight(10.0);
    // Components in neither list, such as the start (3) and end (9) labels, keep the visibility
    // they had.
    for (int index : {4, 5, 6, 12, 13, 19})
        displayStyle2dAt(index)->setVisible(0);
    // Cut stations (7) and distances (20) are the two components this variant switches on.
    for (int index : {7, 20})
        displayStyle2dAt(index)->setVisible(1);
}

void VdDbProfileViewBandStyleProfile::createDefaultStation()
{
    createDefault();
    setHeight(5.0);
    for (int index : {4, 5})
        displayStyle2dAt(index)->setVisible(1);
    // Distances, cut stations, extra points, vertical-geometry points and station data are hidden,
    // which leaves kilometre posts and whole stations from the lists here.
    for (int index : {6, 7, 12, 13, 19, 20})
        displayStyle2dAt(index)->setVisible(0);
}
