/*
 * Reads linetype definition text and turns header lines with their patterns into definitions that
 * hold dashes or an error text. read() checks the file and decodes its bytes, parse() finds the
 * headers and joins continued pattern lines, and parsePattern() cuts the joined line into fields,
 * passing bracketed ones to parseElement() to complete the dash before them. The helpers report
 * trouble by an empty optional, false or a non-empty message, so one malformed definition does not
 * stop the rest. Split fields are views, so the text they were cut from must outlive them.
 */
#include "db/DbLinetypeFile.h"

#include "db/AcDbSymbolUtilities.h"
#include "db/DbDictionaryKey.h"
#include "win/WinString.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_set>

namespace vdhost
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

// A decimal number with '.' as the decimal point, whatever the process locale (a host with a
// user interface runs in the user's locale, where wcstod may want a comma).
std::optional<double> parseNumber(std::wstring_view text)
{
    text = trimWhiteSpace(text);
    // from_chars takes a minus sign but no plus, so a leading plus is removed first. Refusing a
    // minus right after it keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == L'+')
    {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == L'-')
            return std::nullopt;
    }
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    std::string ascii;
    for (const wchar_t ch : text)
    {
        // Only ASCII passes, so the narrowing cast below cannot turn another character into a
        // digit.
        if (ch > 0x7F)
            return std::nullopt;
        ascii.push_back(static_cast<char>(ch));
    }
    double number = 0.0;
    const char* end = ascii.data() + ascii.size();
    const std::from_chars_result result = std::from_chars(ascii.data(), end, number);
    // The number must fill the whole text, so "6.35mm" is refused. The finite test is needed
    // because from_chars also accepts "inf" and "nan".
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// An angle: degrees, or with a suffix d (degrees), r (radians) or g (grads). In radians.
std::optional<double> parseAngle(std::wstring_view text)
{
    text = trimWhiteSpace(text);
    double factor = kPi / 180.0;
    if (!text.empty())
    {
        // The suffix picks the factor and is cut off, as parseNumber() refuses trailing letters.
        // For example "90d" gives 90 * pi / 180 and "100g" gives 100 * pi / 200, both about
        // 1.5708.
        switch (text.back())
        {
        case L'd':
        case L'D':
            text.remove_suffix(1);
            break;
        case L'r':
        case L'R':
            factor = 1.0;
            text.remove_suffix(1);
            break;
        case L'g':
        case L'G':
            factor = kPi / 200.0;
            text.remove_suffix(1);
            break;
        default:
            break;
        }
    }
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return std::nullopt;
    return *value * factor;
}

// Splits at commas outside brackets and quotes; false for an unbalanced bracket or quote.
bool splitFields(std::wstring_view text, std::vector<std::wstring_view>& fields)
{
    fields.clear();
    size_t start = 0;
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t ch = text[i];
        // Commas and brackets inside quotes are plain text, so A,5,["X,Y",STD] has three fields:
        // A, 5 and the whole bracket.
        if (ch == L'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (ch == L'[')
        {
            if (++depth > 1)
                return false;
        }
        else if (ch == L']')
        {
            if (--depth < 0)
                return false;
        }
        else if (ch == L',' && depth == 0)
        {
            fields.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (quoted || depth != 0)
        return false;
    // The rest after the last comma is a field even when empty: "A,5," ends in an empty field,
    // which parsePattern() refuses as a dash length.
    fields.push_back(text.substr(start));
    return true;
}

// The inside of a bracket element, into dash; an error text, empty when sound.
std::wstring parseElement(std::wstring_view inside, LinetypeDash& dash)
{
    std::vector<std::wstring_view> fields;
    if (!splitFields(inside, fields) || fields.size() < 2)
        return L"a text or shape element needs a name and a style or shape file";
    const std::wstring_view first = trimWhiteSpace(fields[0]);
    // Quotes decide the kind: a quoted first field is text, an unquoted one names a shape.
    if (first.size() >= 2 && first.front() == L'"' && first.back() == L'"')
    {
        dash.kind = LinetypeDash::Kind::Text;
        dash.text = std::wstring(first.substr(1, first.size() - 2));
    }
    else if (!first.empty() && first.find(L'"') == std::wstring_view::npos)
    {
        dash.kind = LinetypeDash::Kind::Shape;
        dash.text = std::wstring(first);
    }
    else
        return L"malformed element name";
    dash.style = std::wstring(trimWhiteSpace(fields[1]));
    if (dash.style.empty())
        return L"missing style or shape file";
    for (size_t i = 2; i < fields.size(); ++i)
    {
        const std::wstring_view field = trimWhiteSpace(fields[i]);
        const size_t equals = field.find(L'=');
        // The key is a single letter, so '=' must stand at index 1; an empty field or a missing
        // '=' gives npos and fails too.
        if (equals != 1)
            return L"element parameters are S=, R=, A=, U=, X= or Y=";
        const wchar_t key = toUpper(field[0]);
        const std::wstring_view value = field.substr(2);
        std::optional<double> number =
            (key == L'R' || key == L'A' || key == L'U') ? parseAngle(value) : parseNumber(value);
        if (!number)
            return L"malformed number in an element";
        switch (key)
        {
        case L'S':
            dash.scale = *number;
            break;
        // R, A and U write the same rotation field; the flags tell which reading applies.
        case L'R':
            dash.rotation = *number;
            break;
        case L'A':
            dash.rotation = *number;
            dash.absoluteRotation = true;
            break;
        case L'U':
            dash.rotation = *number;
            dash.uprightRotation = true;
            break;
        case L'X':
            dash.offsetX = *number;
            break;
        case L'Y':
            dash.offsetY = *number;
            break;
        default:
            return L"element parameters are S=, R=, A=, U=, X= or Y=";
        }
    }
    return std::wstring();
}

// The pattern line (without the continuation joins); an error text, empty when sound.
std::wstring parsePattern(std::wstring_view text, std::vector<LinetypeDash>& dashes)
{
    std::vector<std::wstring_view> fields;
    if (!splitFields(text, fields))
        return L"unbalanced bracket or quote";
    if (fields.empty() || (trimWhiteSpace(fields[0]) != L"A" && trimWhiteSpace(fields[0]) != L"a"))
        return L"the pattern line must begin with the alignment A";
    for (size_t i = 1; i < fields.size(); ++i)
    {
        const std::wstring_view field = trimWhiteSpace(fields[i]);
        if (!field.empty() && field.front() == L'[')
        {
            // The element is stored in the dash before it. parseElement() changes the kind of that
            // dash, so a second element for the same dash is refused here.
            if (dashes.empty() || dashes.back().kind != LinetypeDash::Kind::Plain)
                return L"a text or shape element must follow a dash";
            if (field.back() != L']')
                return L"unbalanced bracket";
            const std::wstring error = parseElement(field.substr(1, field.size() - 2), dashes.back());
            if (!error.empty())
                return error;
            continue;
        }
        const std::optional<double> length = parseNumber(field);
        if (!length)
            return L"malformed dash length";
        LinetypeDash dash;
        dash.length = *length;
        dashes.push_back(dash);
    }
    if (dashes.empty())
        return L"a pattern needs at least one dash";
    // Elements belong to their dash, so brackets do not count toward the limit.
    if (dashes.size() > LinetypeFile::kMaxDashes)
        return L"more than 12 dashes";
    if (dashes.front().length < 0.0)
        return L"with alignment A the pattern begins with a dash or a dot";
    return std::wstring();
}

bool isComment(std::wstring_view line)
{
    // Blank lines count as comments, so any line that fails this test has a first character to
    // look at.
    return line.empty() || line.front() == L';';
}
} // namespace

double LinetypeDefinition::patternLength() const
{
    // Gaps are negative and would cancel against dashes in a plain sum: 31.75, -6.35, 6.35, -6.35
    // gives 50.8.
    double sum = 0.0;
    for (const LinetypeDash& dash : dashes)
        sum += std::fabs(dash.length);
    return sum;
}

std::vector<LinetypeDefinition> LinetypeFile::parse(std::wstring_view text)
{
    // A byte-order mark read as text (decodeText drops it from UTF-8 files) is no character.
    if (!text.empty() && text.front() == 0xFEFF)
        text.remove_prefix(1);
    std::vector<std::wstring_view> lines;
    for (const std::wstring_view line : splitLines(text))
        lines.push_back(trimWhiteSpace(line));

    std::vector<LinetypeDefinition> definitions;
    std::unordered_set<std::wstring> seen;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::wstring_view line = lines[i];
        if (line.empty() || line.front() != L'*')
            continue; // comments and lines outside a definition
        LinetypeDefinition definition;
        definition.line = static_cast<int>(i) + 1;
        const size_t comma = line.find(L',');
        // The name lies between '*' and the first comma: in "*CENTER,Center" the comma is at 7, so
        // six characters are taken from index 1. Later commas stay in the description.
        definition.name = std::wstring(
            trimWhiteSpace(line.substr(1, comma == std::wstring_view::npos ? line.npos : comma - 1)));
        if (comma != std::wstring_view::npos)
            definition.description = std::wstring(trimWhiteSpace(line.substr(comma + 1)));
        if (AcDbSymbolUtilities::Services::validateSymbolName(definition.name.c_str(), false) != Acad::eOk)
            definition.error = L"invalid linetype name";

        // The pattern: the next line that is not a comment, joined while it ends with a comma.
        size_t next = i + 1;
        while (next < lines.size() && isComment(lines[next]))
            ++next;
        // When another header follows, i is left alone so that the loop still reaches that header
        // as a definition of its own.
        if (next >= lines.size() || lines[next].front() == L'*')
        {
            if (definition.error.empty())
                definition.error = L"missing pattern line";
        }
        else
        {
            std::wstring pattern(lines[next]);
            // The trailing comma stays as the separator: "A,31.75," and "-6.35" join to
            // "A,31.75,-6.35". A blank line, a comment or a new header ends the joining.
            while (!pattern.empty() && pattern.back() == L',' && next + 1 < lines.size() &&
                   !isComment(lines[next + 1]) && lines[next + 1].front() != L'*')
                pattern += lines[++next];
            std::vector<LinetypeDash> dashes;
            const std::wstring error = parsePattern(pattern, dashes);
            // The first error found stays, so a bad name is not hidden by a bad pattern.
            if (definition.error.empty())
                definition.error = error;
            // Dashes read before an error are kept as well, so a caller has to look at error
            // before using them.
            definition.dashes = std::move(dashes);
            // Moves past the joined lines; the loop's own increment then goes to the line after
            // them.
            i = next;
        }

        // By the folded name, so a file of many definitions is not compared pair by pair.
        if (seen.insert(foldKey(definition.name.c_str())).second)
            definitions.push_back(std::move(definition));
    }
    return definitions;
}

Acad::ErrorStatus LinetypeFile::read(const std::wstring& path, std::vector<LinetypeDefinition>& definitions)
{
    // Cleared before any check, so a failed read leaves no definitions from an earlier call.
    definitions.clear();
    const std::filesystem::path file(wideToUtf8(path));
    std::error_code ec;
    // The error_code overloads report trouble without throwing. A directory exists but is no
    // regular file, so it gives eFileAccessErr.
    if (!std::filesystem::is_regular_file(file, ec))
        return std::filesystem::exists(file, ec) ? Acad::eFileAccessErr : Acad::eFileNotFound;
    const auto size = std::filesystem::file_size(file, ec);
    // Tested before the bytes are loaded, to bound the memory used; a file of exactly
    // kMaxFileBytes is still accepted.
    if (ec || size > kMaxFileBytes)
        return Acad::eFileAccessErr;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return Acad::eFileAccessErr;
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        return Acad::eFileAccessErr;
    // Malformed definitions do not change the status: eOk only says that the file was read.
    definitions = parse(decodeText(bytes));
    return Acad::eOk;
}
} // namespace vdhost
