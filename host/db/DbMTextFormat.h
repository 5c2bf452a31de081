#pragma once
// Text measurement shared by the text entities: the graphics text style a text measures with,
// and the multiline-text contents (format codes) parsed into runs and laid out in lines.
//
// Format codes of multiline text contents understood here:
//   \P (and \N) a paragraph (line) break; \~ a non-breaking space; \\ \{ \} literal characters;
//   { } a group: format changes inside it end with it;
//   \fTypeface|b1|i0|...; a TrueType font, \Ffile; a line font file;
//   \Hvalue; the height (\Hvaluex; relative to the current one); \Wvalue; the width factor;
//   \Qangle; the oblique angle (degrees); \Tvalue; the tracking; \Cn; a colour index;
//   \L \l underline on/off; \O \o overline on/off; \K \k strike-through on/off;
//   \Stop^bottom; (also / and #) a stacked fraction, set inline as "top/bottom";
//   \A \p \c \X with a value up to ';' are skipped, as is an unknown one-letter code;
//   %%c %%d %%p stay in the text: the text style turns them into their characters.
//
// Layout: words wrap at the given width (0: lines break only at \P; a word longer than the
// width stands alone on its line). A line's height is the largest text height in it; baselines
// are 5/3 of a line's height times the line spacing factor apart, the first one a line height
// below the top. The actual height runs from the top to the last baseline; the actual width is
// the widest line. The frame is placed at the location by the attachment point (1 top left ..
// 9 bottom right, row by row), with the defined width (or the actual width when that is larger
// or no width is set) and the actual height; lines are aligned left, centred or right inside it
// as the attachment's column says.

#include "db/AcDbObjectId.h"
#include "gi/AcGiTextStyle.h"

#include <string>
#include <vector>

class AcDbDatabase;

namespace vdhost
{
// The style a text measures and draws with: the text style record of styleId, or, for a null
// (or unreadable) id, the record "Standard" of db (or of the working database when db is null),
// or a fresh style when there is none; then the text size, width factor and oblique angle.
AcGiTextStyle giTextStyleFor(AcDbObjectId styleId, AcDbDatabase* db, double height, double widthFactor,
                             double oblique);

// The name of a symbol table record (empty when it cannot be read).
std::wstring dbRecordName(AcDbObjectId id);
// The text style record of that name in db (case-insensitive); null when there is none.
AcDbObjectId dbFindTextStyle(AcDbDatabase* db, const ACHAR* name);

// The format of a run of multiline text.
struct MTextFormat
{
    std::wstring typeface; // empty: the text style's font (or fontFile)
    std::wstring fontFile; // a line font file (\F code); empty: the text style's
    bool bold = false;
    bool italic = false;
    double height = 1.0;
    double widthFactor = 1.0;
    double oblique = 0.0; // radians
    double tracking = 1.0;
    int colorIndex = -1; // -1: the entity's colour
    bool underline = false;
    bool overline = false;
    bool strikethrough = false;
};

// A piece of contents with one format; lineBreak marks the end of a paragraph after it.
struct MTextRun
{
    std::wstring text;
    MTextFormat format;
    bool lineBreak = false;
};

// The contents as runs, starting from the base format. Never fails: an unterminated code
// ends at the end of the contents.
std::vector<MTextRun> parseMTextContents(const std::wstring& contents, const MTextFormat& base);

// The contents without format codes, paragraphs joined with '\n'.
std::wstring mtextPlainText(const std::wstring& contents);

// A piece of a laid-out line: its text and format, and the start of its baseline in the
// text's frame (x along the direction, y up), relative to the location.
struct MTextFragment
{
    std::wstring text;
    MTextFormat format;
    double x = 0.0;
    double y = 0.0;
};

struct MTextLayout
{
    std::vector<MTextFragment> fragments;
    double actualWidth = 0.0;
    double actualHeight = 0.0;
    // The frame, relative to the location in the text's frame.
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Lays the runs out. baseStyle gives the font (size and scales come from each run's format);
// attachment 1..9; wrapWidth 0 for no wrapping.
MTextLayout layoutMText(const std::vector<MTextRun>& runs, const AcGiTextStyle& baseStyle, double wrapWidth,
                        int attachment, double lineSpacingFactor);

// The style of a run: baseStyle with the run's font, size and scales.
AcGiTextStyle styleForFormat(const AcGiTextStyle& baseStyle, const MTextFormat& format);
} // namespace vdhost
