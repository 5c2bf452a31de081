#pragma once
// Glyph shapes for the renderer: the outlines of the host's TrueType faces (GiGlyphOutlines,
// found through GiFontLibrary) as painter paths in capital heights, read once per process.
// A face that cannot be read answers no glyphs.

#include <QPainterPath>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace vdhost
{
class GiGlyphOutlines;

class GsGlyphCache
{
public:
    struct Glyph
    {
        QPainterPath path;
        double advance = 0.0;
    };

    static GsGlyphCache& instance();

    // A number for the face of that file (the same for the same path), -1 when it cannot
    // be read.
    int face(const std::wstring& path);
    // The glyph of the character in the face, null when the face lacks it.
    const Glyph* glyph(int face, char32_t ch);

private:
    GsGlyphCache() = default;

    std::mutex m_mutex;
    std::map<std::wstring, int> m_faceNumbers;
    std::vector<std::unique_ptr<GiGlyphOutlines>> m_faces;
    // By face number (high 32 bits) and character; null entries remember missing glyphs.
    std::unordered_map<std::uint64_t, std::unique_ptr<Glyph>> m_glyphs;
};
} // namespace vdhost
