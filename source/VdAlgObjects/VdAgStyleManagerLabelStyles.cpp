// The standard label styles of the alignment label kinds, built component by component. Angles
// are given in degrees here and stored in radians; a component property that is not set keeps
// the component's own default. Value tokens are the format strings of default values of the
// feature captions with the listed settings.

#include "VdAgConstants.h"
#include "VdAgStyleManager.h"
#include "VdDbLabelStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "VdStValueStation.h"
#include "vdedColors.h"
#include "vdstValueFunctions.h"

#include <memory>
#include <numbers>
#include <optional>

namespace vdAgStyleManagerLabelStyles
{
// The anchor numbers of the labelled object's locations.
constexpr Adesk::UInt32 kStationPoint = 10;
// These numbers are only meaningful together with the object entity of an anchor. When the entity
// is a component of the style, the point is read with the line codes 0 to 2 below.
constexpr Adesk::UInt32 kIntersectionPoint = 20;
constexpr Adesk::UInt32 kEquationStart = 30;
constexpr Adesk::UInt32 kInsertionPoint = 40;
constexpr Adesk::UInt32 kLeaderPoint = 41;
constexpr Adesk::UInt32 kSegmentPoint = 50;
// The point codes of a line component.
constexpr Adesk::UInt32 kLineStart = 0;
constexpr Adesk::UInt32 kLineMiddle = 1;
constexpr Adesk::UInt32 kLineEnd = 2;

// Colours are kept as strings because line and text pass them through vdedStringToColor, which
// takes an index such as "7" as well as the word "BYBLOCK".
constexpr const wchar_t* kWhite = L"7";
constexpr const wchar_t* kMagenta = L"6";
constexpr const wchar_t* kByBlock = L"BYBLOCK";

// The sign is kept and nothing is wrapped into a full turn: 90 becomes about 1.571 and -135 about
// -2.356. Only StyleBuilder converts, so callers must stay in degrees, or an angle would be scaled
// twice.
double radians(double degrees)
{
    return degrees * (std::numbers::pi / 180.0);
}

// The settings of a value token; unset ones keep the value's defaults.
struct TokenSettings
{
    // An empty optional is different from an enumerator whose value is zero: the first leaves the
    // value's own setting alone, the second overwrites it.
    std::optional<VdSt::OutputType> output;
    std::optional<VdSt::PrecisionType> precision;
    std::optional<VdSt::SignType> sign;
    std::optional<VdSt::StationFormatType> stationFormat;

    // Each setter returns the object itself so that a call chain can be written on a temporary
    // inside the argument list of token. The temporary lives until that full expression ends, so
    // the returned reference must not be stored for later use.
    TokenSettings& withOutput(VdSt::OutputType value)
    {
        output = value;
        return *this;
    }
    TokenSettings& withPrecision(VdSt::PrecisionType value)
    {
        precision = value;
        return *this;
    }
    TokenSettings& withSign(VdSt::SignType value)
    {
        sign = value;
        return *this;
    }
    TokenSettings& withStationFormat(VdSt::StationFormatType value)
    {
        stationFormat = value;
        return *this;
    }
};

// The format string of a default value of the kind and name after the settings.
CString token(VdSt::ValueType type, const CString& name, const TokenSettings& settings = {})
{
    // The value exists only to produce its format string. It is owned here and destroyed on
    // return, while the string goes into the contents of a text.
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    // An empty result does not stop the caller. The text is then built from its fixed parts alone,
    // for example "ПК " without a station.
    if (!value)
        return CString();
    // Output, precision and sign apply only to values that answer asDouble. For any other value
    // these settings are passed over silently.
    if (VdStValueDouble* number = value->asDouble())
    {
        if (settings.output)
            number->setOutput(*settings.output);
        if (settings.precision)
            number->setPrecision(*settings.precision);
        if (settings.sign)
            number->setSign(*settings.sign);
    }
    // The station format is tested outside the numeric branch because it belongs to the station
    // class. Given to a value of another class, it has no effect.
    if (settings.stationFormat)
        if (auto* station = dynamic_cast<VdStValueStation*>(value.get()))
            station->setFormat(*settings.stationFormat);
    // The string has to be taken after the setters have run, since it is the only thing that
    // carries their effect out of this function.
    return value->formatString();
}

// An anchor: a point of the labelled object or of another component, moved by the offsets.
struct Anchor
{
    // Either g_strAgObject or the name of a component of the same style. A component is referred
    // to by its text, so renaming one means changing every anchor that names it.
    CString entity;
    Adesk::UInt32 point;
    double x = 0.0;
    double y = 0.0;
};

Anchor object(Adesk::UInt32 point, double x = 0.0, double y = 0.0)
{
    return Anchor{g_strAgObject, point, x, y};
}

// The name must match the one given to line or anchoredLine exactly. In the styles below the
// component referred to is appended before the one that refers to it.
Anchor of(const wchar_t* component, Adesk::UInt32 point, double x = 0.0, double y = 0.0)
{
    return Anchor{CString(component), point, x, y};
}

// Builds one style: components are named, set and appended in order.
class StyleBuilder
{
public:
    // The style is held by a unique_ptr until release, so leaving a builder function early
    // destroys the style together with the components already handed to its layout.
    explicit StyleBuilder(const CString& name) : m_style(new VdDbLabelStyle)
    {
        m_style->setName(name);
    }

    VdRsLabelLayout& layout() { return m_style->layout(); }

    // A line whose end lies at a length and angle from its start; the end anchor is still
    // stored.
    void line(const wchar_t* name, const Anchor& start, double length, double angleDegrees, const Anchor& storedEnd,
              const wchar_t* color)
    {
        VdRsLabelEntityLine* line = startLine(name, start, color);
        // The flag is 0 here and 1 in anchoredLine, and it is what separates the two kinds of
        // line. The length and angle set below belong to this kind; the callers pass a plain
        // object anchor without offsets as the stored end.
        line->useEndPointAnchor().setValue(0);
        setEnd(line, storedEnd);
        line->length().setValue(length);
        line->angle().setValue(radians(angleDegrees));
        append(line);
    }

    // A line whose end is anchored too.
    void anchoredLine(const wchar_t* name, const Anchor& start, const Anchor& end, const wchar_t* color)
    {
        VdRsLabelEntityLine* line = startLine(name, start, color);
        // Length and angle are not set for this kind and keep the component's defaults, because
        // the two anchors already fix the line.
        line->useEndPointAnchor().setValue(1);
        setEnd(line, end);
        append(line);
    }

    // A text at the anchor (its own offsets are the text's); an angle left out keeps the
    // text's default.
    void text(const wchar_t* name, const Anchor& anchor, std::optional<double> angleDegrees, double offsetX,
              double offsetY, VdSt::TextAttachmentType attachment, const wchar_t* color, const CString& contents)
    {
        // Until append runs, nothing owns the raw pointer, so append must stay the last step and
        // every component must reach it.
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(name);
        // Only the entity and point of the anchor are read. Its x and y are not, so a text must be
        // moved through offsetX and offsetY, unlike a line, where the offsets travel inside the
        // anchor.
        text->anchorEntity().setValue(anchor.entity);
        text->anchorPoint().setValue(anchor.point);
        text->height().setValue(2.5);
        // Passing 0.0 and passing nullopt differ: 0.0 writes an explicit zero angle, nullopt
        // leaves the property unset.
        if (angleDegrees)
            text->angle().setValue(radians(*angleDegrees));
        text->offsetX().setValue(offsetX);
        text->offsetY().setValue(offsetY);
        text->attachment().setValue(static_cast<Adesk::UInt32>(attachment));
        text->color().setValue(vdedStringToColor(color));
        text->contents().setValue(contents);
        append(text);
    }

    // Ownership passes to the caller and the builder is left with a null pointer, so this must be
    // the last call: layout, line, anchoredLine and text all dereference the style.
    VdDbLabelStyle* release() { return m_style.release(); }

private:
    // Sets the half that both kinds of line share. The line it returns is not owned yet; the
    // caller completes it and passes it to append.
    static VdRsLabelEntityLine* startLine(const wchar_t* name, const Anchor& start, const wchar_t* color)
    {
        auto* line = new VdRsLabelEntityLine(nullptr);
        line->setName(name);
        line->startPointAnchorEntity().setValue(start.entity);
        line->startPointAnchorPoint().setValue(start.point);
        line->startPointXOffset().setValue(start.x);
        line->startPointYOffset().setValue(start.y);
        line->color().setValue(vdedStringToColor(color));
        return line;
    }

    static void setEnd(VdRsLabelEntityLine* line, const Anchor& end)
    {
        line->endPointAnchorEntity().setValue(end.entity);
        line->endPointAnchorPoint().setValue(end.point);
        line->endPointXOffset().setValue(end.x);
        line->endPointYOffset().setValue(end.y);
    }

    // Names within one builder are distinct, so the layout always takes the component.
    void append(VdRsLabelEntity* entity)
    {
        // A result of 0 means that the layout did not take the component, which is then still
        // owned here and must be deleted. After any other result it must not be deleted or
        // appended again.
        if (m_style->layout().append(entity) == 0)
            delete entity;
    }

    std::unique_ptr<VdDbLabelStyle> m_style;
};

// The tick and station text of station, start-and-end and point-on-alignment labels.
VdDbLabelStyle* stationTick(const CString& name, const TokenSettings& station)
{
    // The tick runs from 1.0 to -1.0 across the anchor, so it is 2 long, and the text starts at
    // 1.5, which leaves a gap of 0.5 above the tick. Three kinds of label are built here, so a
    // change to these numbers alters them all.
    StyleBuilder b(name);
    b.anchoredLine(L"Риска", object(kStationPoint, 0.0, 1.0), object(kStationPoint, 0.0, -1.0), kWhite);
    b.text(L"Пикет (Текст)", object(kStationPoint), 0.0, 0.0, 1.5, VdSt::kTextAttachmentBottomCenter, kByBlock,
           CString(L"ПК ") + token(VdSt::kValueStation, g_strAgFeatureStationValue, station));
    return b.release();
}

// A shelf of the given length and angle at the anchor with a text above its start.
VdDbLabelStyle* shelf(const CString& name, Adesk::UInt32 anchor, double length, double angle,
                      VdSt::TextAttachmentType attachment, const CString& contents)
{
    // The text gets the same angle as the shelf, so both turn together: with 90, as in the
    // equation style, both are turned by 90 degrees. The same anchor serves as the shelf's start,
    // its stored end and the text's anchor.
    StyleBuilder b(name);
    b.line(L"Полка", object(anchor), length, angle, object(anchor), kWhite);
    b.text(L"Пикет (Текст)", object(anchor), angle, 1.0, 1.0, attachment, kByBlock, contents);
    return b.release();
}

// The two-line station and offset text of station-offset labels.
void stationOffsetText(StyleBuilder& b)
{
    // One text holds both lines, separated by the newline before "СМЕЩЕНИЕ", so they move as a
    // unit. It hangs on the insertion point, not on the leader point, also when the dragged style
    // adds leader shelves.
    b.text(L"Пикет - Смещение (Текст)", object(kInsertionPoint), std::nullopt, 1.0, 1.0,
           VdSt::kTextAttachmentBottomCenter, kWhite,
           CString(L"ПИКЕТ: ") + token(VdSt::kValueStation, g_strAgFeatureStationValue) + L"\nСМЕЩЕНИЕ: " +
               token(VdSt::kValueDistance, g_strAgFeatureOffsetValue));
}

// The name and coordinate shelves that hang from the leader point of the leader styles.
void leaderShelves(StyleBuilder& b, const CString& nameContents)
{
    // The three shelves form one continuous line of 50, but each is anchored to the leader point
    // and not to its neighbour. The first covers 0 to -20, the second starts at -20 and is 15
    // long, the third starts at -35 and ends at -50. Changing a length therefore means changing
    // the start offsets of the shelves after it.
    b.line(L"Название (Полка)", object(kLeaderPoint, 0.0, 0.0), 20, -90, object(kLeaderPoint), kMagenta);
    // Angle, attachment and offset belong together. A text turned by 180 degrees and attached at
    // its bottom extends towards the negative side, so an offset of -1.0 keeps it 1 clear of the
    // shelf; 1.0 would lay it across.
    b.text(L"Название (Текст)", of(L"Название (Полка)", kLineMiddle), 180.0, 0.0, -1.0,
           VdSt::kTextAttachmentBottomCenter, kMagenta, nameContents);
    b.line(L"Координата Y (Полка)", object(kLeaderPoint, 0.0, -20.0), 15, -90, object(kLeaderPoint), kMagenta);
    // The Y shelf shows the offset of the point, the X shelf its station. The station is switched
    // to the distance format there.
    b.text(L"Координата Y (Текст)", of(L"Координата Y (Полка)", kLineMiddle), 180.0, 0.0, -1.0,
           VdSt::kTextAttachmentBottomCenter, kMagenta, token(VdSt::kValueDistance, g_strAgFeatureOffsetValue));
    b.line(L"Координата X (Полка)", object(kLeaderPoint, 0.0, -35.0), 15, -90, object(kLeaderPoint), kMagenta);
    b.text(L"Координата X (Текст)", of(L"Координата X (Полка)", kLineMiddle), 180.0, 0.0, -1.0,
           VdSt::kTextAttachmentBottomCenter, kMagenta,
           token(VdSt::kValueStation, g_strAgFeatureStationValue, TokenSettings().withStationFormat(VdSt::kStationFormatDistance)));
}

// One leader group of the profile grade indicator, going up or down from the station point.
void gradeIndicatorGroup(StyleBuilder& b, bool down)
{
    // The prefix goes into every component name of the group. It keeps the names of the two groups
    // distinct within one layout, and it makes each anchor below find the leader and shelves of
    // its own group.
    const CString side = down ? L"Вниз - " : L"Вверх - ";
    const double leaderAngle = down ? -90.0 : 90.0;
    // The incoming-grade shelf points along the leader, the outgoing one against it.
    const double gradeInAngle = down ? -90.0 : 90.0;
    const CString leader = side + L"Выноска";
    const CString gradeIn = side + L"Входной уклон (Полка)";
    const CString gradeOut = side + L"Выходной уклон (Полка)";
    const CString elevation = side + L"Отметка (Выноска)";
    // Returns a temporary CString that converts to the pointer the builder expects. It lives until
    // the end of the calling statement, so it may be used directly as an argument but the pointer
    // must not be kept.
    const auto name = [&](const wchar_t* suffix) { return side + suffix; };

    b.line(leader, object(kStationPoint), 200, leaderAngle, object(kStationPoint), kMagenta);
    // The radius and tangent texts share the leader's end and the offset of -20 along x, and lie
    // on opposite sides at -1.0 and 1.0. As both are turned by 180 degrees, the one at -1.0 is
    // attached at its bottom and the one at 1.0 at its top, so they grow apart.
    b.text(name(L"Кривая (Текст радиуса)"), of(leader, kLineEnd), 180.0, -20.0, -1.0,
           VdSt::kTextAttachmentBottomLeft, kMagenta,
           CString(L"Рв - ") +
               token(VdSt::kValueDistance, g_strAgFeatureVerticalCurveRadius, TokenSettings().withPrecision(VdSt::kPrecision0)));
    b.text(name(L"Кривая (Текст тангенса)"), of(leader, kLineEnd), 180.0, -20.0, 1.0, VdSt::kTextAttachmentTopLeft,
           kMagenta,
           CString(L"Тв - ") + token(VdSt::kValueDistance, g_strAgFeatureVerticalCurveTangent,
                                     TokenSettings().withPrecision(VdSt::kPrecision2).withSign(VdSt::kSignDrop)));
    // Both grade shelves start at the leader's end and are 15 long. In the group that goes down
    // the incoming one has the angle -90 and the outgoing one 90; in the other group the signs are
    // reversed.
    b.line(gradeIn, of(leader, kLineEnd), 15, gradeInAngle, object(kStationPoint), kMagenta);
    b.text(name(L"Входной уклон (Текст уклона)"), of(gradeIn, kLineMiddle), std::nullopt, 0.0, -1.0,
           VdSt::kTextAttachmentTopCenter, kMagenta,
           token(VdSt::kValueGrade, g_strAgFeatureGradeIn, TokenSettings().withPrecision(VdSt::kPrecision1)));
    b.text(name(L"Входной уклон (Текст длины)"), of(gradeIn, kLineMiddle), std::nullopt, 0.0, 1.0,
           VdSt::kTextAttachmentBottomCenter, kMagenta,
           token(VdSt::kValueDistance, g_strAgFeatureGradeInLength, TokenSettings().withPrecision(VdSt::kPrecision0)));
    // The outgoing shelf runs the opposite way, and its texts are swapped to match: here the grade
    // is at 1.0 and the length at -1.0, while on the incoming shelf the grade is at -1.0 and the
    // length at 1.0. Move them in pairs.
    b.line(gradeOut, of(leader, kLineEnd), 15, -gradeInAngle, object(kStationPoint), kMagenta);
    b.text(name(L"Выходной уклон (Текст уклона)"), of(gradeOut, kLineMiddle), std::nullopt, 0.0, 1.0,
           VdSt::kTextAttachmentBottomCenter, kMagenta,
           token(VdSt::kValueGrade, g_strAgFeatureGradeOut, TokenSettings().withPrecision(VdSt::kPrecision1)));
    b.text(name(L"Выходной уклон (Текст длины)"), of(gradeOut, kLineMiddle), std::nullopt, 0.0, -1.0,
           VdSt::kTextAttachmentTopCenter, kMagenta,
           token(VdSt::kValueDistance, g_strAgFeatureGradeOutLength, TokenSettings().withPrecision(VdSt::kPrecision0)));
    // A connector of 18 leads away from the leader's end. From its far end two shelves of 15 go
    // out at -90 and 90, which together make one straight line of 30 with the elevation text
    // anchored at its middle.
    b.line(elevation, of(leader, kLineEnd), 18, 0, object(kStationPoint), kMagenta);
    b.line(name(L"Отметка (Полка влево)"), of(elevation, kLineEnd), 15, -90, object(kStationPoint), kMagenta);
    b.line(name(L"Отметка (Полка вправо)"), of(elevation, kLineEnd), 15, 90, object(kStationPoint), kMagenta);
    b.text(name(L"Отметка (Текст)"), of(elevation, kLineEnd), 90.0, 1.0, 0.0, VdSt::kTextAttachmentTopCenter,
           kMagenta,
           token(VdSt::kValueString, g_strAgFeatureProfileName) + L" " +
               token(VdSt::kValueElevation, g_strAgFeaturePVIElevation, TokenSettings().withPrecision(VdSt::kPrecision2)));
}
} // namespace vdAgStyleManagerLabelStyles

// Chooses the builder for the kind, then adds what the builders leave out. Twelve of the seventeen
// builders are reached from here; the start-and-end, the two HGP case and the two dragged styles
// have no kind of their own and need their builders called directly.
VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyle(VdAg::StyleType type, const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    VdDbLabelStyle* style = nullptr;
    switch (type)
    {
    case VdAg::kStyleLabelStation: style = createDefaultLabelStyleStation(name); break;
    case VdAg::kStyleLabelHGP: style = createDefaultLabelStyleHGP(name); break;
    case VdAg::kStyleLabelPI: style = createDefaultLabelStylePI(name); break;
    case VdAg::kStyleLabelEquation: style = createDefaultLabelStyleEquation(name); break;
    case VdAg::kStyleLabelProfileVGP: style = createDefaultLabelStyleProfileVGP(name); break;
    case VdAg::kStyleLabelProfilePVI: style = createDefaultLabelStyleProfilePVI(name); break;
    case VdAg::kStyleLabelSO: style = createDefaultLabelStyleSO(name); break;
    case VdAg::kStyleLabelPointOn: style = createDefaultLabelStylePointOn(name); break;
    case VdAg::kStyleLabelTangent: style = createDefaultLabelStyleTangent(name); break;
    case VdAg::kStyleLabelCurve: style = createDefaultLabelStyleCurve(name); break;
    case VdAg::kStyleLabelSpiral: style = createDefaultLabelStyleSpiral(name); break;
    case VdAg::kStyleLabelBreak: style = createDefaultLabelStyleBreak(name); break;
    // Returning here, and not breaking out of the switch, keeps the null pointer away from the two
    // calls below.
    default: return nullptr;
    }
    style->setTypeString(styleTypeString(type));
    style->updateCreated();
    return style;
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleStation(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    // Output "l_s": only the part of the station before its delimiter.
    return stationTick(name, TokenSettings().withOutput(VdSt::kOutputStationWhole));
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleStartEnd(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    // Empty settings leave the station token at its defaults, unlike the station style, which
    // restricts the output. The point-on-alignment style gives the same components.
    return stationTick(name, {});
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStylePointOn(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    return stationTick(name, {});
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleHGP(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    return shelf(name, kStationPoint, 20, 0, VdSt::kTextAttachmentBottomLeft,
                 token(VdSt::kValueStation, g_strAgFeatureStationValue));
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleHGPCaseTangentCurve(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    StyleBuilder b(name);
    // The cross tick is anchored to the end of this line and not to the station point, so it
    // follows if the length of 1.5 changes. It reaches 1.5 to either side and is 3 long.
    b.line(L"Вертикальная риска", object(kStationPoint), 1.5, 0, object(kStationPoint), kWhite);
    b.anchoredLine(L"Горизонтальная риска", of(L"Вертикальная риска", kLineEnd, 0.0, 1.5),
                   of(L"Вертикальная риска", kLineEnd, 0.0, -1.5), kWhite);
    return b.release();
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleHGPCaseTangentSpiral(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    StyleBuilder b(name);
    // The first line is 1 long here, against 1.5 in the curve case, to make room for two cross
    // ticks. One sits at its end, the other 0.5 further on, so the mark still reaches 1.5 from the
    // station point.
    b.line(L"Вертикальная риска", object(kStationPoint), 1, 0, object(kStationPoint), kWhite);
    b.anchoredLine(L"Горизонтальная риска 1", of(L"Вертикальная риска", kLineEnd, 0.0, 1.5),
                   of(L"Вертикальная риска", kLineEnd, 0.0, -1.5), kWhite);
    b.anchoredLine(L"Горизонтальная риска 2", of(L"Вертикальная риска", kLineEnd, 0.5, 1.5),
                   of(L"Вертикальная риска", kLineEnd, 0.5, -1.5), kWhite);
    return b.release();
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStylePI(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    // The shelf stands at the intersection point and shows that point's own station, where the HGP
    // style uses the station point and the ordinary station value.
    return shelf(name, kIntersectionPoint, 20, 0, VdSt::kTextAttachmentBottomLeft,
                 token(VdSt::kValueStation, g_strAgFeaturePIStation));
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleEquation(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    return shelf(name, kEquationStart, 50, 90, VdSt::kTextAttachmentTopLeft,
                 CString(L"Резаный пикет: ") + token(VdSt::kValueDistance, g_strAgFeatureEquationLength));
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleProfileVGP(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    StyleBuilder b(name);
    // The same tick and text offsets as in stationTick, repeated because the text has another name
    // and shows an elevation. If the two are to look alike, change both.
    b.anchoredLine(L"Риска", object(kStationPoint, 0.0, 1.0), object(kStationPoint, 0.0, -1.0), kWhite);
    b.text(L"Отметка (Текст)", object(kStationPoint), 0.0, 0.0, 1.5, VdSt::kTextAttachmentBottomCenter, kByBlock,
           CString(L"Отметка = ") + token(VdSt::kValueElevation, g_strAgFeatureProfile1Elevation));
    return b.release();
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleSO(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    StyleBuilder b(name);
    stationOffsetText(b);
    return b.release();
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleTangent(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    StyleBuilder b(name);
    // Both texts hang on the same segment point. Attached at the bottom at 1.0 and at the top at
    // -1.0, they leave a gap of 2 between them for the segment itself.
    b.text(L"Направление (Текст)", object(kSegmentPoint), 0.0, 0.0, 1.0, VdSt::kTextAttachmentBottomCenter, kByBlock,
           token(VdSt::kValueDirection, g_strAgFeatureTangentDirection));
    b.text(L"Длина (Текст)", object(kSegmentPoint), 0.0, 0.0, -1.0, VdSt::kTextAttachmentTopCenter, kByBlock,
           token(VdSt::kValueDistance, g_strAgFeatureTangentLength));
    return b.release();
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleCurve(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    // The prefixes are Latin letters.
    StyleBuilder b(name);
    // The angle is left out, so the text keeps the component's default, whereas the tangent texts
    // are given an explicit 0. The sign is dropped for radius, length and tangent but not for the
    // angle.
    b.text(L"Угол и радиус (Текст)", object(kSegmentPoint), std::nullopt, 0.0, 1.0, VdSt::kTextAttachmentBottomCenter,
           kWhite,
           CString(L"Y-") + token(VdSt::kValueAngle, g_strAgFeatureCurveAngle) + L" P-" +
               token(VdSt::kValueDistance, g_strAgFeatureCurveRadius,
                     TokenSettings().withPrecision(VdSt::kPrecision0).withSign(VdSt::kSignDrop)));
    b.text(L"Длина и тангенс (Текст)", object(kSegmentPoint), std::nullopt, 0.0, -1.0, VdSt::kTextAttachmentTopCenter,
           kWhite,
           CString(L"K-") + token(VdSt::kValueDistance, g_strAgFeatureCurveLength, TokenSettings().withSign(VdSt::kSignDrop)) +
               L" T-" + token(VdSt::kValueDistance, g_strAgFeatureCurveTangent, TokenSettings().withSign(VdSt::kSignDrop)));
    return b.release();
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleSpiral(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    StyleBuilder b(name);
    b.text(L"Длина (Текст)", object(kSegmentPoint), std::nullopt, 0.0, 1.0, VdSt::kTextAttachmentBottomCenter, kWhite,
           CString(L"l-") + token(VdSt::kValueDistance, g_strAgFeatureSpiralLength));
    return b.release();
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleBreak(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    StyleBuilder b(name);
    // A chain of three: the shelf starts at the end of this leader and the text sits on the middle
    // of the shelf. Changing a length or angle here moves the parts after it.
    b.line(L"Выноска", object(kSegmentPoint), 15, 0, object(kSegmentPoint), kWhite);
    b.line(L"Полка", of(L"Выноска", kLineEnd), 30, -90, object(kSegmentPoint), kWhite);
    b.text(L"Угол излома (Текст)", of(L"Полка", kLineMiddle), 0.0, 0.0, 1.0, VdSt::kTextAttachmentBottomCenter,
           kByBlock,
           CString(L"Y - ") + token(VdSt::kValueAngle, g_strAgFeatureBreakAngle, TokenSettings().withPrecision(VdSt::kPrecision4)));
    return b.release();
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStylePIDragged(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    // The prefixes are Cyrillic letters.
    StyleBuilder b(name);
    // This shelf goes out from the leader point at 90, and the shelves of leaderShelves go from
    // the same point at -90. Together they make one line of 100 + 50 = 150, and the leader to the
    // intersection point starts at the far end of this shelf.
    b.line(L"Угол поворота (Полка)", object(kLeaderPoint, 0.0, 0.0), 100, 90, object(kLeaderPoint), kMagenta);
    b.anchoredLine(L"Выноска", of(L"Угол поворота (Полка)", kLineEnd), object(kIntersectionPoint), kMagenta);
    b.text(L"Угол поворота (Текст)", of(L"Угол поворота (Полка)", kLineStart), 0.0, 5.0, 1.0,
           VdSt::kTextAttachmentBottomLeft, kMagenta,
           CString(L"Уг-") + token(VdSt::kValueAngle, g_strAgFeaturePIAngle, TokenSettings().withPrecision(VdSt::kPrecision4)));
    // Starts from the same point as the angle text but at 35 instead of 5, which leaves that text
    // 30 of the shelf's 100. A longer angle text would run into this one.
    b.text(L"Параметры кривой (Текст)", of(L"Угол поворота (Полка)", kLineStart), 0.0, 35.0, 1.0,
           VdSt::kTextAttachmentBottomLeft, kMagenta,
           CString(L"Р-") + token(VdSt::kValueDistance, g_strAgFeaturePIRadius, TokenSettings().withPrecision(VdSt::kPrecision0)) +
               L"  К-" + token(VdSt::kValueDistance, g_strAgFeaturePILength) + L"  Т-" +
               token(VdSt::kValueDistance, g_strAgFeaturePITangentIn));
    leaderShelves(b, CString(L"ВУ") + token(VdSt::kValueInteger, g_strAgFeaturePINumber));
    return b.release();
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleSODragged(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    StyleBuilder b(name);
    stationOffsetText(b);
    // The shelf has the position and size of the angle shelf in the dragged PI style, but no line
    // is drawn from it back to the labelled point.
    b.line(L"Описание (Полка)", object(kLeaderPoint, 0.0, 0.0), 100, 90, object(kLeaderPoint), kMagenta);
    b.text(L"Описание (Текст)", of(L"Описание (Полка)", kLineStart), 0.0, 5.0, 1.0, VdSt::kTextAttachmentBottomLeft,
           kMagenta, token(VdSt::kValueString, g_strAgFeaturePointDescription));
    leaderShelves(b, token(VdSt::kValueString, g_strAgFeaturePointName));
    return b.release();
}

VdDbLabelStyle* VdAgStyleManager::createDefaultLabelStyleProfilePVI(const CString& name) const
{
    using namespace vdAgStyleManagerLabelStyles;
    StyleBuilder b(name);
    // Every angle and offset of the style refers to the world X axis, so the indicator stays
    // upright whatever the alignment's direction.
    b.layout().orientationReference().setValue(2);
    // At 45 and -135 degrees the two strokes point in opposite directions, so they join into one
    // slanted tick of 3 centred on the station point.
    b.line(L"Засечка 1", object(kStationPoint), 1.5, 45, object(kStationPoint), kMagenta);
    b.line(L"Засечка 2", object(kStationPoint), 1.5, -135, object(kStationPoint), kMagenta);
    // Both groups are always built, each with 6 lines and 7 texts, so the style has 28 components
    // with the two ticks. An edit in gradeIndicatorGroup changes both directions.
    gradeIndicatorGroup(b, true);
    gradeIndicatorGroup(b, false);
    return b.release();
}
