// The demo's plan as a draughtsman reads it: no text of one object is crossed by the lines of
// another, but for what a road plan draws that way: sample lines (and the design sections along
// them) through the road's labels and each other's names, the corridor over the design-check
// marks and its side slopes under the picket numbers where the fills are high, a profile's
// labels over its view's grid. And the geological section view names every borehole at the
// height of its own station texts.
//
// The plan is read back from the demo's DXF, entity by entity: plain entities by their groups,
// the modules' entities by their proxy graphics (the picture the host writes for programs that
// do not know their classes: polylines, polygons, circles, arcs and texts). A text's box is
// measured with the host's text metrics, as the host measured it when it drew the text.

#include "TempFolder.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiTextStyle.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vdHostDemoPlanTest
{
namespace
{
struct Segment
{
    AcGePoint2d a, b;
};

// A text as drawn: its string and the corners of its box (lower left, lower right, upper right,
// upper left).
struct PlanText
{
    std::string text;
    double height = 0.0;
    AcGePoint2d corners[4];
};

// One entity of model space: its DXF type, layer and handle, its lines in plan and its texts.
struct PlanObject
{
    std::string type, layer, handle;
    std::vector<Segment> lines;
    std::vector<PlanText> texts;
};

struct Group
{
    int code;
    std::string value;
};

std::vector<Group> groupsOf(const std::string& dxf)
{
    std::vector<Group> groups;
    std::istringstream in(dxf);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value))
    {
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        groups.push_back({std::atoi(code.c_str()), value});
    }
    return groups;
}

// The box of a text of the height, width factor and oblique angle in the host's default text
// style (the demo's only style, "Standard", names a line font the host measures with txt's).
// `origin` is the box's lower left corner, or with `baseline` the start of the text's baseline.
PlanText measured(const std::wstring& text, const AcGePoint2d& origin, const AcGeVector2d& direction, double height,
                  double widthFactor, double oblique, bool baseline)
{
    AcGiTextStyle style;
    style.setTextSize(height);
    style.setXScale(widthFactor);
    style.setObliquingAngle(oblique);
    style.loadStyleRec();
    AcGePoint2d low, high;
    PlanText measured;
    measured.text = vdhost::wideToUtf8(text);
    measured.height = height;
    if (style.extentsBox(text.c_str(), true, -1, false, low, high) != Acad::eOk)
        return measured;
    const AcGeVector2d u = direction.normal();
    const AcGeVector2d v(-u.y, u.x);
    const double w = high.x - low.x, h = high.y - low.y;
    measured.corners[0] = baseline ? origin + u * low.x + v * low.y : origin;
    measured.corners[1] = measured.corners[0] + u * w;
    measured.corners[2] = measured.corners[0] + u * w + v * h;
    measured.corners[3] = measured.corners[0] + v * h;
    return measured;
}

double length(const PlanText& text)
{
    return text.corners[0].distanceTo(text.corners[1]);
}

// Reads the proxy graphics of an entity (the host's binary form: a header of size and count,
// then commands of size, type and data, little-endian) into its lines and texts. Filled
// polygons are areas, not lines; xlines and rays run out of every box and are left out.
class ProxyReader
{
public:
    explicit ProxyReader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}

    bool read(PlanObject& object)
    {
        if (m_bytes.size() < 8)
            return false;
        const std::uint32_t count = integer(4);
        size_t at = 8;
        bool filled = false;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            if (at + 8 > m_bytes.size())
                return false;
            const std::uint32_t size = integer(at), type = integer(at + 4);
            if (size < 8 || at + size > m_bytes.size())
                return false;
            const size_t data = at + 8;
            switch (type)
            {
            case 2: // circle: centre, radius, normal
                arc(object, point(data), real(data + 24), AcGeVector2d(1.0, 0.0), 2.0 * std::numbers::pi, true);
                break;
            case 4: // arc: centre, radius, normal, start vector, sweep
            {
                const AcGePoint2d start = point(data + 56);
                arc(object, point(data), real(data + 24), AcGeVector2d(start.x, start.y), real(data + 80),
                    real(data + 48) >= 0.0);
                break;
            }
            case 6: // polyline
            case 7: // polygon
            {
                const std::uint32_t n = integer(data);
                if (data + 4 + 24 * size_t(n) > at + size)
                    return false;
                std::vector<AcGePoint2d> points;
                for (std::uint32_t k = 0; k < n; ++k)
                    points.push_back(point(data + 4 + 24 * size_t(k)));
                if (type == 7 && filled)
                    break;
                if (type == 7 && !points.empty())
                    points.push_back(points.front());
                for (size_t k = 1; k < points.size(); ++k)
                    object.lines.push_back({points[k - 1], points[k]});
                break;
            }
            case 20: // fill of the following polygons
                filled = integer(data) != 0;
                break;
            case 36: // text: position (its box's lower left), normal, direction, height, width, oblique
            {
                std::wstring text;
                for (size_t k = data + 96; k + 1 < at + size; k += 2)
                {
                    const char16_t unit = static_cast<char16_t>(m_bytes[k] | (m_bytes[k + 1] << 8));
                    if (unit == 0)
                        break;
                    text.push_back(static_cast<wchar_t>(unit)); // the demo's texts are in the BMP
                }
                const AcGePoint2d direction = point(data + 48);
                object.texts.push_back(measured(text, point(data), AcGeVector2d(direction.x, direction.y),
                                                real(data + 72), real(data + 80), real(data + 88), false));
                break;
            }
            default:
                break;
            }
            at += size;
        }
        return true;
    }

private:
    std::uint32_t integer(size_t at) const
    {
        std::uint32_t value = 0;
        std::memcpy(&value, &m_bytes[at], sizeof value);
        return value;
    }
    double real(size_t at) const
    {
        double value = 0.0;
        std::memcpy(&value, &m_bytes[at], sizeof value);
        return value;
    }
    AcGePoint2d point(size_t at) const { return AcGePoint2d(real(at), real(at + 8)); }

    // A circle or arc in plan as chords no longer than a twentieth of a radian.
    static void arc(PlanObject& object, const AcGePoint2d& centre, double radius, const AcGeVector2d& start,
                    double sweep, bool counterClockwise)
    {
        const double from = std::atan2(start.y, start.x), turn = counterClockwise ? sweep : -sweep;
        const int pieces = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 0.05)));
        AcGePoint2d last = centre + AcGeVector2d(std::cos(from), std::sin(from)) * radius;
        for (int k = 1; k <= pieces; ++k)
        {
            const double angle = from + turn * k / pieces;
            const AcGePoint2d next = centre + AcGeVector2d(std::cos(angle), std::sin(angle)) * radius;
            object.lines.push_back({last, next});
            last = next;
        }
    }

    const std::vector<unsigned char>& m_bytes;
};

std::vector<unsigned char> hexBytes(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

double real(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// The entities of the DXF's ENTITIES section. Of plain entities those the demo writes: lines,
// polylines (their vertices joined straight: the demo's have no bulges) and texts; a polyline's
// vertices join it and its sequence end closes it.
std::vector<PlanObject> planOf(const std::string& dxf)
{
    const std::vector<Group> groups = groupsOf(dxf);
    std::vector<PlanObject> objects;
    size_t at = 0;
    while (at + 1 < groups.size() && !(groups[at].code == 2 && groups[at].value == "ENTITIES"))
        ++at;
    std::vector<AcGePoint2d> vertices; // of the open polyline
    bool closed = false;
    for (++at; at < groups.size() && !(groups[at].code == 0 && groups[at].value == "ENDSEC");)
    {
        // One entity: its type, then its groups up to the next 0.
        const std::string type = groups[at].value;
        std::multimap<int, std::string> values;
        std::vector<Group> own;
        for (++at; at < groups.size() && groups[at].code != 0; ++at)
        {
            values.emplace(groups[at].code, groups[at].value);
            own.push_back(groups[at]);
        }
        const auto value = [&values](int code) {
            const auto found = values.find(code);
            return found != values.end() ? found->second : std::string();
        };
        if (type == "VERTEX")
        {
            vertices.emplace_back(real(value(10)), real(value(20)));
            continue;
        }
        if (type == "SEQEND")
        {
            if (closed && !vertices.empty())
                vertices.push_back(vertices.front());
            for (size_t k = 1; k < vertices.size() && !objects.empty(); ++k)
                objects.back().lines.push_back({vertices[k - 1], vertices[k]});
            vertices.clear();
            continue;
        }
        PlanObject object{type, value(8), value(5), {}, {}};
        if (type == "LINE")
            object.lines.push_back({AcGePoint2d(real(value(10)), real(value(20))),
                                    AcGePoint2d(real(value(11)), real(value(21)))});
        else if (type == "POLYLINE")
            closed = (std::atoi(value(70).c_str()) & 1) != 0;
        else if (type == "LWPOLYLINE")
        {
            std::vector<AcGePoint2d> points;
            for (size_t k = 0; k + 1 < own.size(); ++k)
                if (own[k].code == 10 && own[k + 1].code == 20)
                    points.emplace_back(real(own[k].value), real(own[k + 1].value));
            if ((std::atoi(value(70).c_str()) & 1) != 0 && !points.empty())
                points.push_back(points.front());
            for (size_t k = 1; k < points.size(); ++k)
                object.lines.push_back({points[k - 1], points[k]});
        }
        else if (type == "TEXT")
        {
            // Its insertion point is the start of its baseline.
            const double angle = real(value(50)) * std::numbers::pi / 180.0;
            object.texts.push_back(measured(vdhost::utf8ToWide(value(1)), AcGePoint2d(real(value(10)), real(value(20))),
                                            AcGeVector2d(std::cos(angle), std::sin(angle)), real(value(40)),
                                            value(41).empty() ? 1.0 : real(value(41)),
                                            real(value(51)) * std::numbers::pi / 180.0, true));
        }
        std::string hex;
        for (const Group& group : own)
            if (group.code == 310)
                hex += group.value;
        if (!hex.empty())
        {
            const std::vector<unsigned char> bytes = hexBytes(hex);
            EXPECT_TRUE(ProxyReader(bytes).read(object)) << type << " " << object.handle;
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

// Whether the segment runs into the text's box by more than a centimetre (separating axes: the
// box's two edge directions and the segment's normal).
bool crosses(const Segment& segment, const PlanText& text)
{
    const AcGeVector2d along = segment.b - segment.a;
    const AcGeVector2d axes[3] = {text.corners[1] - text.corners[0], text.corners[3] - text.corners[0],
                                  AcGeVector2d(-along.y, along.x)};
    for (const AcGeVector2d& axis : axes)
    {
        if (axis.length() == 0.0)
            continue;
        const AcGeVector2d unit = axis.normal();
        double lowBox = 1e300, highBox = -1e300;
        for (const AcGePoint2d& corner : text.corners)
        {
            lowBox = std::min(lowBox, corner.asVector().dotProduct(unit));
            highBox = std::max(highBox, corner.asVector().dotProduct(unit));
        }
        const double a = segment.a.asVector().dotProduct(unit), b = segment.b.asVector().dotProduct(unit);
        if (std::max(a, b) <= lowBox + 0.01 || highBox <= std::min(a, b) + 0.01)
            return false;
    }
    return true;
}

// The symbols of the road's design-check marks (a letter in a disc beside the road).
const std::set<std::string> kCheckSymbols = {"+", "Г", "У", "Р", "Д", "?"};

// A picket number of the road ("ПК 12").
bool isPicket(const std::string& text)
{
    const std::string prefix = "ПК ";
    return text.size() > prefix.size() && text.rfind(prefix, 0) == 0 &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The corridor in plan: the corridor entity, and its surface's outline, contours and side
// slopes (plain entities on the surface's and the slopes' layers).
bool isCorridor(const PlanObject& object)
{
    return object.type == "VDDBCORRIDOR" || object.layer == "Коридор - поверхность" ||
           object.layer.find("_Откос") != std::string::npos;
}

// What a road plan draws across a text on purpose, by name; null for a fault.
const char* roadPlanKind(const PlanObject& owner, const PlanText& text, const PlanObject& crossing)
{
    // Sample lines (and the design sections drawn along them) run across the road's labels and
    // across each other's names.
    const bool sampled = crossing.type == "VDDBSAMPLELINE" || crossing.type == "VDDBREDSECTION";
    if (sampled && (owner.type == "VDDBALIGNMENT" || owner.type == "VDDBSAMPLELINE"))
        return "a sample line through the road's labels or another sample line's name";
    // The corridor lies over the road's design-check marks, and its side slopes reach out under
    // the road's picket numbers where the fills are high.
    if (isCorridor(crossing) && owner.type == "VDDBALIGNMENT" && kCheckSymbols.count(text.text) != 0)
        return "the corridor over a design-check mark";
    if (isCorridor(crossing) && owner.type == "VDDBALIGNMENT" && isPicket(text.text))
        return "the corridor's slopes under a picket number";
    // A profile's labels stand in its view, over the view's grid.
    if (owner.type == "VDDBPROFILE" && crossing.type == "VDDBPROFILEVIEW")
        return "a profile's label over its view's grid";
    return nullptr;
}

std::string where(const PlanText& text)
{
    std::ostringstream out;
    out << "(" << std::lround(text.corners[0].x) << ", " << std::lround(text.corners[0].y) << ")";
    return out.str();
}

// One demo run over the build's modules, its plan read from the DXF.
class VdHostDemoPlanTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>("vd-host-plan");
        const std::string command = "VD_MODULE_DIR='" + std::string(VD_MODULE_DIR) + "' '" +
                                    std::string(VD_HOST_PROGRAM) + "' demo '" + (*s_folder / "out").string() +
                                    "' >'" + (*s_folder / "log").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        s_ran = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (s_ran)
            s_plan = planOf(readFileBytes(*s_folder / "out" / "demo.dxf"));
    }
    static void TearDownTestSuite()
    {
        s_plan.clear();
        s_folder.reset();
    }

    static inline std::unique_ptr<TempFolder> s_folder;
    static inline bool s_ran = false;
    static inline std::vector<PlanObject> s_plan;
};

TEST(VdHostDemoPlanBoxes, ASegmentCrossesABoxItRunsInto)
{
    PlanText text;
    text.corners[0] = AcGePoint2d(0, 0);
    text.corners[1] = AcGePoint2d(10, 0);
    text.corners[2] = AcGePoint2d(10, 2);
    text.corners[3] = AcGePoint2d(0, 2);
    struct Case
    {
        Segment segment;
        bool crosses;
    };
    const Case cases[] = {
        {{{5, -1}, {5, 3}}, true},       // straight through
        {{{-1, 1}, {1, 1}}, true},       // ending inside
        {{{-1, -1}, {11, 3}}, true},     // the diagonal
        {{{-1, 3}, {11, 3}}, false},     // above
        {{{-1, 2}, {11, 2}}, false},     // along its top edge
        {{{-3, -1}, {1, 3.5}}, false},   // past its corner
        {{{10.5, -5}, {10.5, 5}}, false} // beside its end
    };
    for (const Case& c : cases)
        EXPECT_EQ(crosses(c.segment, text), c.crosses)
            << "(" << c.segment.a.x << ", " << c.segment.a.y << ") - (" << c.segment.b.x << ", " << c.segment.b.y << ")";
    // A turned box: the same text standing up from (20, 0).
    PlanText turned = text;
    for (AcGePoint2d& corner : turned.corners)
        corner = AcGePoint2d(20 - corner.y, corner.x);
    EXPECT_TRUE(crosses({{17, 5}, {21, 5}}, turned));
    EXPECT_FALSE(crosses({{17, 11}, {21, 11}}, turned));
}

TEST_F(VdHostDemoPlanTest, NoTextIsCrossedByAnotherObjectsLines)
{
    ASSERT_TRUE(s_ran) << readFileBytes(*s_folder / "log");
    size_t texts = 0;
    for (const PlanObject& object : s_plan)
        for (const PlanText& text : object.texts)
        {
            ++texts;
            EXPECT_GT(length(text), 0.0) << "the host measured \"" << text.text << "\" as nothing";
        }
    ASSERT_GT(texts, 500u);
    // Each object's lines in a box, to pass over the objects far from a text.
    struct Extent
    {
        double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
    };
    std::vector<Extent> extents(s_plan.size());
    for (size_t i = 0; i < s_plan.size(); ++i)
        for (const Segment& segment : s_plan[i].lines)
            for (const AcGePoint2d& p : {segment.a, segment.b})
                for (int k = 0; k < 2; ++k)
                {
                    extents[i].low[k] = std::min(extents[i].low[k], p[k]);
                    extents[i].high[k] = std::max(extents[i].high[k], p[k]);
                }
    std::map<std::string, int> accepted;
    int faults = 0;
    for (const PlanObject& owner : s_plan)
        for (const PlanText& text : owner.texts)
        {
            double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
            for (const AcGePoint2d& corner : text.corners)
                for (int k = 0; k < 2; ++k)
                {
                    low[k] = std::min(low[k], corner[k]);
                    high[k] = std::max(high[k], corner[k]);
                }
            for (size_t i = 0; i < s_plan.size(); ++i)
            {
                const PlanObject& other = s_plan[i];
                if (&other == &owner || extents[i].high[0] < low[0] || extents[i].low[0] > high[0] ||
                    extents[i].high[1] < low[1] || extents[i].low[1] > high[1])
                    continue;
                const auto crossing = std::find_if(other.lines.begin(), other.lines.end(),
                                                   [&text](const Segment& segment) { return crosses(segment, text); });
                if (crossing == other.lines.end())
                    continue;
                if (const char* kind = roadPlanKind(owner, text, other))
                {
                    ++accepted[kind];
                    continue;
                }
                ++faults;
                ADD_FAILURE() << "\"" << text.text << "\" of " << owner.type << " " << owner.handle << " at "
                              << where(text) << " is crossed by " << other.type << " " << other.handle
                              << (other.layer.empty() || other.layer == "0" ? "" : " on layer " + other.layer);
            }
        }
    EXPECT_EQ(faults, 0);
    for (const auto& [kind, count] : accepted)
        std::printf("left as a road plan draws it: %s (%d)\n", kind.c_str(), count);
}

// The geological section names its four boreholes in its view, in their order along the line,
// each just right of its borehole's line and as high as the view's station texts ("1+00.00м").
TEST_F(VdHostDemoPlanTest, TheGeologicalSectionViewNamesEveryBorehole)
{
    ASSERT_TRUE(s_ran) << readFileBytes(*s_folder / "log");
    const auto section = std::find_if(s_plan.begin(), s_plan.end(),
                                      [](const PlanObject& object) { return object.type == "VDDBGEOLOGYSECTION"; });
    const auto view = std::find_if(s_plan.begin(), s_plan.end(),
                                   [](const PlanObject& object) { return object.type == "VDDBGEOLOGYSECTIONVIEW"; });
    ASSERT_NE(section, s_plan.end());
    ASSERT_NE(view, s_plan.end());
    double stationHeight = 0.0;
    for (const PlanText& text : view->texts)
        if (text.text == "1+00.00м")
            stationHeight = text.height;
    ASSERT_GT(stationHeight, 1.0);

    std::vector<const PlanText*> names;
    for (const PlanText& text : section->texts)
        if (text.text.rfind("С-", 0) == 0)
            names.push_back(&text);
    std::sort(names.begin(), names.end(),
              [](const PlanText* a, const PlanText* b) { return a->corners[0].x < b->corners[0].x; });
    std::vector<std::string> read;
    for (const PlanText* name : names)
        read.push_back(name->text);
    EXPECT_EQ(read, (std::vector<std::string>{"С-1", "С-2", "С-4", "С-3"}));
    for (const PlanText* name : names)
    {
        EXPECT_NEAR(name->height, stationHeight, 1e-9) << name->text;
        // A borehole's line: upright, longer than a metre of depth at the view's scale.
        const bool besideItsBorehole =
            std::any_of(section->lines.begin(), section->lines.end(), [name](const Segment& line) {
                return std::fabs(line.a.x - line.b.x) < 1e-6 && std::fabs(line.a.y - line.b.y) > 10.0 &&
                       line.a.x <= name->corners[0].x && name->corners[0].x < line.a.x + 1.5;
            });
        EXPECT_TRUE(besideItsBorehole) << name->text << " at " << where(*name);
    }
}
} // namespace
} // namespace vdHostDemoPlanTest
