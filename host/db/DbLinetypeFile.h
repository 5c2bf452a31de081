#pragma once
// Linetype definition files (.lin): text, UTF-8 (or Windows-1251), one definition per pair of
// lines:
//
//   ;; a comment line
//   *CENTER,Center ____ _ ____ _ ____
//   A,31.75,-6.35,6.35,-6.35
//
// The header line is '*', the name and an optional description after a comma. The pattern
// line is the alignment "A" and 1..12 dash lengths in drawing units (positive a dash,
// negative a gap, 0 a dot); a pattern line that ends with a comma continues on the next line.
// A dash may be followed by a text or shape element in brackets, drawn at the end of that
// dash:
//
//   ["TEXT",STYLE,S=2.5,R=0.0,X=-2.5,Y=-1.25]   text in a text style of the drawing
//   [SHAPE,shapes.shx,S=1,A=90d]                 a shape of a shape file
//
// with S= scale, R= rotation along the line, A= absolute rotation, U= upright rotation
// (degrees; a "d", "r" or "g" suffix gives degrees, radians or grads), X= and Y= offsets.

#include "rx/AcadErrorStatus.h"

#include <string>
#include <string_view>
#include <vector>

namespace vdhost
{
struct LinetypeDash
{
    enum class Kind
    {
        Plain,
        Text,
        Shape
    };
    double length = 0.0;
    Kind kind = Kind::Plain;
    std::wstring text;  // the text, or the shape's name
    std::wstring style; // the text style name, or the shape file
    double scale = 1.0;
    double rotation = 0.0; // radians
    bool absoluteRotation = false;
    bool uprightRotation = false;
    double offsetX = 0.0;
    double offsetY = 0.0;
};

struct LinetypeDefinition
{
    std::wstring name;
    std::wstring description;
    std::vector<LinetypeDash> dashes;
    int line = 0;       // of the header line, from 1
    std::wstring error; // why the definition is malformed; empty when it is sound

    // The sum of the absolute dash lengths.
    double patternLength() const;
};

class LinetypeFile
{
public:
    static constexpr size_t kMaxDashes = 12;
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // The definitions of a file's text, in file order. A malformed definition is kept with
    // its error; lines outside any definition are ignored; of two definitions with the same
    // name (compared case-insensitively) the first is kept.
    static std::vector<LinetypeDefinition> parse(std::wstring_view text);
    // Reads and parses a file: eFileNotFound when it does not exist, eFileAccessErr when it
    // cannot be read or is larger than kMaxFileBytes.
    static Acad::ErrorStatus read(const std::wstring& path, std::vector<LinetypeDefinition>& definitions);
};
} // namespace vdhost
