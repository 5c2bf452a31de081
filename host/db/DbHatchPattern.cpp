/*
 * Reads hatch pattern definitions out of .pat text. forEachLine hands cleaned lines to a visitor;
 * parseHatchPattern uses it to find the wanted header and turns the lines below into definitions
 * through parseDefinition and parseNumber, while hatchPatternNames uses it to collect the headers.
 * readHatchPatternFile loads and decodes a file, then passes its text to parseHatchPattern.
 */
#include "db/DbHatchPattern.h"

#include "rx/VdResources.h"
#include "win/WinPath.h"
#include "win/WinString.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

namespace vdhost
{
namespace
{
// Calls visit(line) for every line with its comment cut and blanks trimmed, empty ones skipped;
// visit answers false to stop.
template <class Visit> void forEachLine(std::wstring_view text, Visit visit)
{
    for (std::wstring_view line : splitLines(text))
    {
        const size_t comment = line.find(L';');
        if (comment != std::wstring_view::npos)
            line = line.substr(0, comment);
        line = trimWhiteSpace(line);
        if (!line.empty() && !visit(line))
            return;
    }
}

// The line must start with '*', which is cut off unseen. "*NAME, some text" gives "NAME"; without
// a comma the whole rest is the name.
std::wstring_view headerName(std::wstring_view line)
{
    line.remove_prefix(1);
    return trimWhiteSpace(line.substr(0, line.find(L',')));
}

bool parseNumber(std::wstring_view field, double& value)
{
    field = trimWhiteSpace(field);
    // from_chars does not accept a leading plus sign.
    if (!field.empty() && field.front() == L'+')
        field.remove_prefix(1);
    // The limit is the size of the buffer below, which needs no terminating zero because
    // from_chars is given its end.
    if (field.empty() || field.size() > 64)
        return false;
    char narrow[64];
    for (size_t i = 0; i < field.size(); ++i)
    {
        if (field[i] > 0x7F)
            return false;
        narrow[i] = static_cast<char>(field[i]);
    }
    const char* last = narrow + field.size();
    const auto [ptr, ec] = std::from_chars(narrow, last, value);
    // The whole field must be used up, so "1.5x" fails. from_chars also accepts "inf" and "nan",
    // which isfinite turns away.
    return ec == std::errc() && ptr == last && std::isfinite(value);
}

// "45, 0, 0, 0, 3" gives angle pi/4, base (0,0), offset (0,3) and no dashes. A trailing comma
// leaves an empty last field, which fails the line. out is written only after all checks have
// passed.
bool parseDefinition(std::wstring_view line, DbHatchPatternLine& out)
{
    std::vector<double> fields;
    while (true)
    {
        const size_t comma = line.find(L',');
        double value = 0.0;
        if (!parseNumber(line.substr(0, comma), value))
            return false;
        fields.push_back(value);
        if (comma == std::wstring_view::npos)
            break;
        line = line.substr(comma + 1);
    }
    if (fields.size() < 5 || fields[4] == 0.0)
        return false;
    out.angle = fields[0] * std::numbers::pi / 180.0;
    out.base.set(fields[1], fields[2]);
    out.offset.set(fields[3], fields[4]);
    out.dashes.assign(fields.begin() + 5, fields.end());
    return true;
}
} // namespace

Acad::ErrorStatus parseHatchPattern(std::wstring_view text, std::wstring_view name, DbHatchPattern& out)
{
    DbHatchPattern lines;
    bool found = false;
    bool inside = false;
    bool bad = false;
    forEachLine(text,
                [&](std::wstring_view line)
                {
                    if (line.front() == L'*')
                    {
                        if (found)
                            return false; // the next header ends the pattern
                        // Lines under other headers are skipped unparsed, so a faulty definition
                        // there does no harm. If a name occurs twice, the first one counts.
                        found = inside = equalsNoCase(headerName(line), trimWhiteSpace(name));
                        return true;
                    }
                    if (!inside)
                        return true;
                    DbHatchPatternLine definition;
                    if (!parseDefinition(line, definition))
                    {
                        bad = true;
                        return false;
                    }
                    lines.push_back(std::move(definition));
                    return true;
                });
    if (bad)
        return Acad::eInvalidInput;
    if (!found)
        return Acad::eKeyNotFound;
    // Replaced only on success. A header with no definition lines still succeeds and gives an
    // empty pattern.
    out = std::move(lines);
    return Acad::eOk;
}

Acad::ErrorStatus readHatchPatternFile(const std::wstring& path, std::wstring_view name, DbHatchPattern& out)
{
    const std::filesystem::path file = nativePath(path);
    // With an error code passed in, a failing file query answers false instead of throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(file, ec))
        return Acad::eFileNotFound;
    // Binary mode keeps the bytes as stored for decodeText.
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return Acad::eFileAccessErr;
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        return Acad::eFileAccessErr;
    return parseHatchPattern(decodeText(bytes), name, out);
}

std::vector<std::wstring> hatchPatternNames(std::wstring_view text)
{
    std::vector<std::wstring> names;
    forEachLine(text,
                [&](std::wstring_view line)
                {
                    if (line.front() == L'*')
                        names.emplace_back(headerName(line));
                    // Goes on to the end of the text, so repeated names are listed each time they
                    // occur.
                    return true;
                });
    return names;
}

// Only builds the path; if the file is missing, readHatchPatternFile answers eFileNotFound.
std::wstring predefinedHatchPatternFile()
{
    return utf8ToWide((nativePath(resourceFolder()) / "acadiso.pat").string());
}
} // namespace vdhost
