/*
 * Keeps the settings of a text style and works out from them the box a string fills. extentsBox
 * does the measuring: it cuts the text to length, has decode turn it into characters with line
 * flags, looks each one up in a font model and gathers the sheared and scaled rectangles in a Box,
 * which is mirrored last. extents reduces that box to a size, while loadStyleRec asks the same
 * font library only whether the font was found. Setters just store their value and the model is
 * fetched on each measurement, so they may be called in any order.
 */
#include "gi/AcGiTextStyle.h"

#include "gi/GiFontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace
{
// Offsets of the lines the style or the %%u/%%o codes draw, in units of the text size.
constexpr double kUnderlineY = -0.2;
constexpr double kOverlineY = 1.2;
constexpr double kStrikethroughY = 0.5;
// Vertical text: the characters stand this far apart (times the text size and the tracking).
constexpr double kVerticalPitch = 1.5;

// One character to measure, with the line flags in force at its position. Strikethrough has no
// flag here because no code toggles it; it comes from the style for the whole text.
struct Character
{
    char32_t ch;
    bool underlined;
    bool overlined;
};

// The characters the text shows: raw text as it stands; otherwise %% codes replaced and the
// underline/overline toggles applied. An unrecognised code keeps its "%%".
std::vector<Character> decode(const ACHAR* text, size_t length, bool raw, bool underlined, bool overlined)
{
    std::vector<Character> result;
    result.reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        const ACHAR c = text[i];
        // The third character must lie within length, so a code cut short by the caller's limit is
        // measured as literal percent signs.
        if (!raw && c == L'%' && i + 2 < length && text[i + 1] == L'%')
        {
            const ACHAR code = text[i + 2];
            char32_t shown = 0;
            switch (code)
            {
            case L'c':
            case L'C':
                shown = 0x2205;
                break;
            case L'd':
            case L'D':
                shown = 0x00B0;
                break;
            case L'p':
            case L'P':
                shown = 0x00B1;
                break;
            case L'%':
                shown = U'%';
                break;
            case L'u':
            case L'U':
                // Flips the state for later characters and adds none itself. Skipping 2 here plus
                // the loop's own step consumes the three characters of the code.
                underlined = !underlined;
                i += 2;
                continue;
            case L'o':
            case L'O':
                overlined = !overlined;
                i += 2;
                continue;
            default:
                break;
            }
            // Zero means no symbol was matched; the code may still be a number, and failing that
            // its first percent sign falls through as an ordinary character.
            if (shown != 0)
            {
                result.push_back({shown, underlined, overlined});
                i += 2;
                continue;
            }
            if (code >= L'0' && code <= L'9')
            {
                // %%nnn: up to three decimal digits.
                unsigned value = 0;
                size_t j = i + 2;
                // Stops at the third digit or the end of the text: "%%065" gives character 65,
                // while "%%1234" gives character 123 followed by a literal 4.
                while (j < length && j < i + 5 && text[j] >= L'0' && text[j] <= L'9')
                    value = value * 10 + unsigned(text[j++] - L'0');
                result.push_back({char32_t(value), underlined, overlined});
                // Steps back to the last digit used, since the loop's increment moves past it.
                i = j - 1;
                continue;
            }
        }
        result.push_back({char32_t(c), underlined, overlined});
    }
    return result;
}

// Running bounds of the points added. The first point sets all four limits; starting from the
// zeros instead would wrongly pull the origin into every box.
struct Box
{
    bool empty = true;
    double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;

    void add(double x, double y)
    {
        if (empty)
        {
            xMin = xMax = x;
            yMin = yMax = y;
            empty = false;
            return;
        }
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
};
} // namespace

AcGiTextStyle::AcGiTextStyle() = default;

// The overline flag comes before the underline flag, and neighbouring bools swap without a
// compiler error. A null font name gives an empty name, not the default "txt.shx". No typeface is
// taken, so the new style uses a line font until setFont is called.
AcGiTextStyle::AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, double textSize, double xScale,
                             double obliqueAngle, double trackingPercent, bool isBackward, bool isUpsideDown,
                             bool isVertical, bool isOverlined, bool isUnderlined, bool isStrikethrough,
                             const ACHAR* styleName)
    : m_fileName(fontName != nullptr ? fontName : L""),
      m_bigFontFileName(bigFontName != nullptr ? bigFontName : L""),
      m_styleName(styleName != nullptr ? styleName : L""), m_textSize(textSize), m_xScale(xScale),
      m_obliquingAngle(obliqueAngle), m_trackingPercent(trackingPercent), m_backward(isBackward),
      m_upsideDown(isUpsideDown), m_vertical(isVertical), m_underlined(isUnderlined),
      m_overlined(isOverlined), m_strikethrough(isStrikethrough)
{
}

// A typeface takes precedence over the font file, as in extentsBox. The model returned is dropped,
// so this call is a query and not a required step before measuring.
int AcGiTextStyle::loadStyleRec() const
{
    bool found = false;
    if (m_typeface.empty())
        vdhost::GiFontLibrary::lineFont(m_fileName, &found);
    else
        vdhost::GiFontLibrary::trueTypeFont(m_typeface, m_bold, m_italic, &found);
    return found ? 1 : 0;
}

void AcGiTextStyle::setTextSize(double size)
{
    m_textSize = size;
}
void AcGiTextStyle::setXScale(double xScale)
{
    m_xScale = xScale;
}
// Measuring uses the tangent of this angle, which grows without bound towards a quarter turn.
void AcGiTextStyle::setObliquingAngle(double radians)
{
    m_obliquingAngle = radians;
}
// Despite the name this is a factor: 1.5 spreads the characters by half, and 150 would spread them
// 150 times.
void AcGiTextStyle::setTrackingPercent(double tracking)
{
    m_trackingPercent = tracking;
}
void AcGiTextStyle::setBackward(bool backward)
{
    m_backward = backward;
}
void AcGiTextStyle::setUpsideDown(bool upsideDown)
{
    m_upsideDown = upsideDown;
}
void AcGiTextStyle::setVertical(bool vertical)
{
    m_vertical = vertical;
}
void AcGiTextStyle::setUnderlined(bool underlined)
{
    m_underlined = underlined;
}
void AcGiTextStyle::setOverlined(bool overlined)
{
    m_overlined = overlined;
}
void AcGiTextStyle::setStrikethrough(bool strikethrough)
{
    m_strikethrough = strikethrough;
}
// Leaves the typeface alone, so while one is set the new file name has no effect on measuring.
void AcGiTextStyle::setFileName(const ACHAR* fontName)
{
    m_fileName = fontName != nullptr ? fontName : L"";
}
void AcGiTextStyle::setBigFontFileName(const ACHAR* bigFontName)
{
    m_bigFontFileName = bigFontName != nullptr ? bigFontName : L"";
}
Acad::ErrorStatus AcGiTextStyle::setStyleName(const ACHAR* styleName)
{
    m_styleName = styleName != nullptr ? styleName : L"";
    return Acad::eOk;
}

double AcGiTextStyle::textSize() const
{
    return m_textSize;
}
double AcGiTextStyle::xScale() const
{
    return m_xScale;
}
double AcGiTextStyle::obliquingAngle() const
{
    return m_obliquingAngle;
}
double AcGiTextStyle::trackingPercent() const
{
    return m_trackingPercent;
}
bool AcGiTextStyle::isBackward() const
{
    return m_backward;
}
bool AcGiTextStyle::isUpsideDown() const
{
    return m_upsideDown;
}
bool AcGiTextStyle::isVertical() const
{
    return m_vertical;
}
bool AcGiTextStyle::isUnderlined() const
{
    return m_underlined;
}
bool AcGiTextStyle::isOverlined() const
{
    return m_overlined;
}
bool AcGiTextStyle::isStrikethrough() const
{
    return m_strikethrough;
}
// The pointer refers to the style's own string and is good only until that name is set again or
// the style is destroyed.
const ACHAR* AcGiTextStyle::fileName() const
{
    return m_fileName.c_str();
}
const ACHAR* AcGiTextStyle::bigFontFileName() const
{
    return m_bigFontFileName.c_str();
}
const ACHAR* AcGiTextStyle::styleName() const
{
    return m_styleName.c_str();
}

// The typeface alone selects between TrueType and line font. The file name is kept, so clearing
// the typeface later brings the earlier line font back.
Acad::ErrorStatus AcGiTextStyle::setFont(const ACHAR* typeface, bool bold, bool italic, int charset,
                                         int pitchAndFamily)
{
    m_typeface = typeface != nullptr ? typeface : L"";
    m_bold = bold;
    m_italic = italic;
    m_charset = charset;
    m_pitchAndFamily = pitchAndFamily;
    return Acad::eOk;
}

Acad::ErrorStatus AcGiTextStyle::font(ACHAR*& typeface, bool& bold, bool& italic, int& charset,
                                      int& pitchAndFamily) const
{
    // Same allocator as acutNewString, so acutDelString frees it.
    typeface = new ACHAR[m_typeface.size() + 1];
    // The extra element copies the terminator, so even an empty typeface yields an allocation the
    // caller has to free.
    std::wmemcpy(typeface, m_typeface.c_str(), m_typeface.size() + 1);
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitchAndFamily = m_pitchAndFamily;
    return Acad::eOk;
}

bool AcGiTextStyle::isShxFont() const
{
    return m_typeface.empty();
}

AcGePoint2d AcGiTextStyle::extents(const ACHAR* text, bool penups, int len, bool raw) const
{
    AcGePoint2d min, max;
    // A failure gives the same zero size as an empty text; callers that must tell them apart need
    // extentsBox.
    if (extentsBox(text, penups, len, raw, min, max) != Acad::eOk)
        return AcGePoint2d(0.0, 0.0);
    return AcGePoint2d(max.x - min.x, max.y - min.y);
}

Acad::ErrorStatus AcGiTextStyle::extentsBox(const ACHAR* text, bool penups, int len, bool raw,
                                            AcGePoint2d& min, AcGePoint2d& max) const
{
    if (text == nullptr)
        return Acad::eInvalidInput;
    // The terminator is searched for even when len is given, so the text must always be
    // null-terminated; len can only shorten it.
    size_t length = std::wcslen(text);
    if (len >= 0)
        length = std::min(length, size_t(len));
    // The style's flags are the starting state of the toggles, so in an underlined style the first
    // "%%u" switches the underline off.
    const std::vector<Character> characters = decode(text, length, raw, m_underlined, m_overlined);

    const bool trueType = !m_typeface.empty();
    // Holding the shared pointer keeps the model alive while the loop uses glyph references
    // obtained from it.
    const std::shared_ptr<const vdhost::GiFontModel> model =
        trueType ? vdhost::GiFontLibrary::trueTypeFont(m_typeface, m_bold, m_italic)
                 : vdhost::GiFontLibrary::lineFont(m_fileName);
    // TrueType text is always laid out horizontally.
    const bool vertical = m_vertical && !trueType;

    // Layout in units of the text size before width factor and oblique: each rectangle is
    // sheared and scaled below.
    Box box;
    const double slant = std::tan(m_obliquingAngle);
    auto addRect = [&](double x0, double y0, double x1, double y1)
    {
        // All four corners are needed because the shear shifts top and bottom by different
        // amounts. The slant is not narrowed by the width factor: with size 2, factor 0.5 and a 45
        // degree oblique, corner (1, 1) lands at (3, 2).
        for (const double y : {y0, y1})
            for (const double x : {x0, x1})
                box.add((x * m_xScale + y * slant) * m_textSize, y * m_textSize);
    };
    double pen = 0.0;
    for (size_t i = 0; i < characters.size(); ++i)
    {
        const Character& c = characters[i];
        const vdhost::GiGlyphMetrics& g = model->glyph(c.ch);
        double x = pen;
        double y = 0.0;
        if (vertical)
        {
            x = -g.advance / 2.0;
            // Depends on the index among decoded characters, so toggles leave no gap: at tracking
            // 1 the third character sits at y = -3.
            y = -double(i) * kVerticalPitch * m_trackingPercent;
        }
        if (penups)
            addRect(x, y, x + g.advance, y + 1.0);
        // A blank has no ink, so without penups trailing spaces add nothing unless a line is drawn
        // over them.
        if (g.hasInk)
            addRect(x + g.xMin, y + g.yMin, x + g.xMax, y + g.yMax);
        if (c.underlined)
            addRect(x, y + kUnderlineY, x + g.advance, y + kUnderlineY);
        if (c.overlined)
            addRect(x, y + kOverlineY, x + g.advance, y + kOverlineY);
        if (m_strikethrough)
            addRect(x, y + kStrikethroughY, x + g.advance, y + kStrikethroughY);
        // Tracking moves only the next character's start. Two characters of advance 1 at tracking
        // 1.5 end at 2.5, not 3.
        if (!vertical)
            pen += g.advance * m_trackingPercent;
    }
    // Reached for an empty text, and also for blanks measured without penups or lines.
    if (box.empty)
    {
        min.set(0.0, 0.0);
        max.set(0.0, 0.0);
        return Acad::eOk;
    }
    double xMin = box.xMin, xMax = box.xMax, yMin = box.yMin, yMax = box.yMax;
    if (m_backward)
    {
        // Mirroring about the origin exchanges the limits, so they are swapped before negation to
        // keep min below max: 0 to 5 becomes -5 to 0.
        std::swap(xMin, xMax);
        xMin = -xMin;
        xMax = -xMax;
    }
    if (m_upsideDown)
    {
        std::swap(yMin, yMax);
        yMin = -yMin;
        yMax = -yMax;
    }
    min.set(xMin, yMin);
    max.set(xMax, yMax);
    return Acad::eOk;
}
