#pragma once
// Hatch pattern definitions as .pat files hold them: a header line "*NAME[, description]"
// followed by definition lines "angle, x-origin, y-origin, delta-x, delta-y [, dash ...]"
// (angle in degrees; delta-x runs along the line, delta-y across it, both in the line's own
// axes; a positive dash draws, a negative one leaves a gap, 0 draws a dot). Text after ';' is
// a comment; blank lines are skipped; names compare without case.

#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcadErrorStatus.h"

#include <string>
#include <string_view>
#include <vector>

namespace vdhost
{
struct DbHatchPatternLine
{
    double angle = 0.0; // radians
    AcGePoint2d base;
    AcGeVector2d offset;        // x along the line, y across it
    std::vector<double> dashes; // empty: a continuous line
};

using DbHatchPattern = std::vector<DbHatchPatternLine>;

// The definition of `name` in .pat text, replacing out. eKeyNotFound when no header names
// it; eInvalidInput (out unchanged) for a definition line of the pattern with fewer than
// five fields, a field that is not a number, or a family of lines with no spacing across
// (delta-y 0).
Acad::ErrorStatus parseHatchPattern(std::wstring_view text, std::wstring_view name, DbHatchPattern& out);

// The same from a file (UTF-8, else Windows-1251): eFileNotFound for a missing file,
// eFileAccessErr for one that cannot be read.
Acad::ErrorStatus readHatchPatternFile(const std::wstring& path, std::wstring_view name, DbHatchPattern& out);

// The pattern names of .pat text, in file order.
std::vector<std::wstring> hatchPatternNames(std::wstring_view text);

// The host's own pattern file of predefined patterns: acadiso.pat in the resource
// folder.
std::wstring predefinedHatchPatternFile();
} // namespace vdhost
