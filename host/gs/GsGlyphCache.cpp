/*
 * Turns font outlines into painter paths on first request and keeps them for the whole process. A
 * caller asks face() for a number and passes it to glyph() with a character; one mutex guards the
 * tables behind both calls. Failures are kept like successes, as -1 for a file and null for a
 * glyph, so neither is tried twice.
 */
#include "gs/GsGlyphCache.h"

#include "gi/GiGlyphOutlines.h"
#include "win/WinPath.h"

namespace vdhost
{
GsGlyphCache& GsGlyphCache::instance()
{
    static GsGlyphCache cache;
    return cache;
}

int GsGlyphCache::face(const std::wstring& path)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto known = m_faceNumbers.find(path);
    if (known != m_faceNumbers.end())
        return known->second;
    std::string error;
    std::unique_ptr<GiGlyphOutlines> outlines = GiGlyphOutlines::open(nativePath(path).string(), error);
    int number = -1;
    if (outlines != nullptr)
    {
        number = static_cast<int>(m_faces.size());
        m_faces.push_back(std::move(outlines));
    }
    // The number is the face's index in m_faces, so that vector may grow but must not be
    // reordered.
    m_faceNumbers.emplace(path, number);
    return number;
}

const GsGlyphCache::Glyph* GsGlyphCache::glyph(int face, char32_t ch)
{
    if (face < 0)
        return nullptr;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (face >= static_cast<int>(m_faces.size()))
        return nullptr;
    // Face 2 with U+0041 gives 0x0000000200000041, so equal characters of two faces never share a
    // key.
    const std::uint64_t key = (std::uint64_t(std::uint32_t(face)) << 32) | std::uint32_t(ch);
    const auto known = m_glyphs.find(key);
    if (known != m_glyphs.end())
        return known->second.get();
    GiGlyphOutline outline;
    std::unique_ptr<Glyph> glyph;
    if (m_faces[static_cast<size_t>(face)]->outline(ch, outline))
    {
        glyph = std::make_unique<Glyph>();
        glyph->advance = outline.advance;
        glyph->path.setFillRule(Qt::WindingFill);
        size_t at = 0;
        for (const GiGlyphOutline::Op op : outline.ops)
        {
            const auto point = [&](size_t i) { return QPointF(outline.points[at + i].x, outline.points[at + i].y); };
            switch (op)
            {
            case GiGlyphOutline::kMoveTo:
                // An outline holds several contours, and a new one starting means the previous one
                // is complete and must be closed.
                if (glyph->path.elementCount() > 0)
                    glyph->path.closeSubpath();
                glyph->path.moveTo(point(0));
                at += 1;
                break;
            case GiGlyphOutline::kLineTo:
                glyph->path.lineTo(point(0));
                at += 1;
                break;
            case GiGlyphOutline::kQuadTo:
                glyph->path.quadTo(point(0), point(1));
                at += 2;
                break;
            case GiGlyphOutline::kCubicTo:
                glyph->path.cubicTo(point(0), point(1), point(2));
                at += 3;
                break;
            }
        }
        if (glyph->path.elementCount() > 0)
            glyph->path.closeSubpath();
    }
    // The map owns each glyph through a pointer, so the returned address survives rehashing.
    return m_glyphs.emplace(key, std::move(glyph)).first->second.get();
}
} // namespace vdhost
