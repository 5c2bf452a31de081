/*
 * Turns a display list into one block of binary drawing commands. proxyGraphicsOf walks the
 * primitives in order, builds a Command for each shape and hands it to an Encoder, which appends
 * the finished bytes and counts them. Sizes are known only once the data is complete, so a
 * command's size is patched in by finish() and the block's header is put in front by bytes(). The
 * encoder also remembers the last colour, which makes the output of one primitive depend on those
 * before it.
 */
#include "db/DbProxyGraphics.h"

#include "win/WinString.h"

#include <cstring>
#include <optional>

namespace vdhost
{
namespace
{
// These numbers go into the stream as they are, so they are fixed by the format and cannot be
// renumbered.
enum CommandType : std::uint32_t
{
    kCircle = 2,
    kArc = 4,
    kPolyline = 6,
    kPolygon = 7,
    kXline = 12,
    kRay = 13,
    kColor = 14,
    kFill = 20,
    kTrueColor = 22,
    kUnicodeText = 36
};

constexpr std::uint32_t kByLayerIndex = 256;

// Shifting puts the lowest byte first whatever the byte order of the machine: 256 becomes 00 01 00
// 00.
void appendInt(std::vector<char>& bytes, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes.push_back(static_cast<char>((value >> (8 * k)) & 0xFFu));
}

// Builds one command: its header is filled in by finish().
class Command
{
public:
    explicit Command(std::uint32_t type)
    {
        // Holds the place of the size, which has to be the first four bytes, until finish() knows
        // it.
        putInt(0);
        putInt(type);
    }
    void putInt(std::uint32_t value) { appendInt(m_bytes, value); }
    void putDouble(double value)
    {
        // The bits are copied rather than converted, so the value survives exactly: 1.0 gives six
        // zero bytes, then F0 3F.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int k = 0; k < 8; ++k)
            m_bytes.push_back(static_cast<char>((bits >> (8 * k)) & 0xFFu));
    }
    void putPoint(const AcGePoint3d& p)
    {
        putDouble(p.x);
        putDouble(p.y);
        putDouble(p.z);
    }
    void putVector(const AcGeVector3d& v)
    {
        putDouble(v.x);
        putDouble(v.y);
        putDouble(v.z);
    }
    void putUtf16(const std::wstring& text)
    {
        for (const char16_t unit : wideToUtf16(text))
        {
            m_bytes.push_back(static_cast<char>(unit & 0xFFu));
            m_bytes.push_back(static_cast<char>((unit >> 8) & 0xFFu));
        }
        // The terminator is one whole UTF-16 unit, hence two zero bytes.
        m_bytes.push_back(0);
        m_bytes.push_back(0);
    }
    // Pads to a multiple of 4 bytes and writes the size into the header.
    const std::vector<char>& finish()
    {
        // Padding comes first because the size includes it. A text command has 104 bytes before
        // its string; "AB" adds 6 with the terminator, and 110 is padded to 112. A second call
        // would change nothing.
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
        const std::uint32_t size = static_cast<std::uint32_t>(m_bytes.size());
        for (int k = 0; k < 4; ++k)
            m_bytes[static_cast<size_t>(k)] = static_cast<char>((size >> (8 * k)) & 0xFFu);
        return m_bytes;
    }

private:
    std::vector<char> m_bytes;
};

class Encoder
{
public:
    void add(Command& command)
    {
        const std::vector<char>& bytes = command.finish();
        m_commands.insert(m_commands.end(), bytes.begin(), bytes.end());
        ++m_count;
    }
    void setColor(const AcCmEntityColor& color)
    {
        // m_color is empty at the start, so the first primitive gets a colour command whatever its
        // colour is.
        if (m_color && *m_color == color)
            return;
        m_color = color;
        if (color.isByColor())
        {
            Command command(kTrueColor);
            command.putInt(color.color());
            add(command);
            return;
        }
        const int index = color.colorIndex();
        Command command(kColor);
        // An index outside 0 to 256 is written as ByLayer.
        command.putInt(index >= 0 && index <= 256 ? static_cast<std::uint32_t>(index) : kByLayerIndex);
        add(command);
    }
    // Before every polygon: some readers forget the fill after each shape.
    void setFill(bool filled)
    {
        Command command(kFill);
        command.putInt(filled ? 1 : 0);
        add(command);
    }
    void points(std::uint32_t type, const std::vector<AcGePoint3d>& points, bool repeatFirst)
    {
        // An empty list has no first point to repeat, and it gives no command at all.
        if (points.empty())
            return;
        Command command(type);
        // The count includes the repeated point: a closed triangle is written as 4 points, the
        // last equal to the first.
        command.putInt(static_cast<std::uint32_t>(points.size() + (repeatFirst ? 1 : 0)));
        for (const AcGePoint3d& p : points)
            command.putPoint(p);
        if (repeatFirst)
            command.putPoint(points.front());
        add(command);
    }
    std::vector<char> bytes() const
    {
        if (m_count == 0)
            return {};
        std::vector<char> out;
        // The 8 is this header itself. A lone circle gives a colour command of 12 bytes and a
        // circle of 64, so the total is 84 and the count 2.
        appendInt(out, static_cast<std::uint32_t>(8 + m_commands.size()));
        appendInt(out, static_cast<std::uint32_t>(m_count));
        out.insert(out.end(), m_commands.begin(), m_commands.end());
        return out;
    }

private:
    std::vector<char> m_commands;
    size_t m_count = 0;
    std::optional<AcCmEntityColor> m_color;
};
} // namespace

std::vector<char> proxyGraphicsOf(const GiDisplayList& list)
{
    Encoder encoder;
    for (const GiPrimitive& primitive : list)
    {
        // Circles and arcs are described by centre and radius, so an empty point list is no reason
        // to drop them.
        if (primitive.kind != GiPrimitive::kText && primitive.kind != GiPrimitive::kCircle &&
            primitive.kind != GiPrimitive::kArc && primitive.points.empty())
            continue;
        encoder.setColor(primitive.traits.color);
        switch (primitive.kind)
        {
        case GiPrimitive::kCircle:
        {
            Command command(kCircle);
            command.putPoint(primitive.center);
            command.putDouble(primitive.radius);
            command.putVector(primitive.normal);
            encoder.add(command);
            break;
        }
        case GiPrimitive::kArc:
        {
            Command command(kArc);
            command.putPoint(primitive.center);
            command.putDouble(primitive.radius);
            command.putVector(primitive.normal);
            command.putVector(primitive.startVector);
            command.putDouble(primitive.sweep);
            command.putInt(static_cast<std::uint32_t>(primitive.arcType));
            encoder.add(command);
            break;
        }
        case GiPrimitive::kText:
        {
            if (primitive.points.empty())
                break;
            Command command(kUnicodeText);
            command.putPoint(primitive.points.front());
            command.putVector(primitive.normal);
            command.putVector(primitive.direction);
            command.putDouble(primitive.height);
            command.putDouble(primitive.widthFactor);
            command.putDouble(primitive.oblique);
            command.putUtf16(primitive.text);
            encoder.add(command);
            break;
        }
        case GiPrimitive::kPolygon:
            encoder.setFill(primitive.filled);
            // The first point is not repeated, as the polygon command is closed by its type.
            encoder.points(kPolygon, primitive.points, false);
            break;
        case GiPrimitive::kXline:
        case GiPrimitive::kRay:
        {
            if (primitive.points.size() < 2)
                break;
            Command command(primitive.kind == GiPrimitive::kXline ? kXline : kRay);
            command.putPoint(primitive.points[0]);
            command.putPoint(primitive.points[1]);
            encoder.add(command);
            break;
        }
        case GiPrimitive::kShellFace:
        case GiPrimitive::kImage:
            encoder.points(kPolyline, primitive.points, true);
            break;
        case GiPrimitive::kPolyline:
        case GiPrimitive::kPoint:
            // With two points or fewer, closing would only retrace the segment or double the
            // point, so the flag is ignored. A kPoint usually comes through as a polyline with
            // count 1.
            encoder.points(kPolyline, primitive.points, primitive.closed && primitive.points.size() > 2);
            break;
        }
    }
    return encoder.bytes();
}
} // namespace vdhost
