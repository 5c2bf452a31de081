// Colour names as the colour commands take them, and the colour books shipped with the host.
//
// A colour book is a UTF-8 (or Windows-1251) text file "<name>.vcb" in the "colorbooks"
// folder of the host's resources: the first non-blank line is the book's name, every other
// line "colour name=R,G,B" with each component 0..255. Blank lines and lines that do not
// have that form are skipped.

#include "db/AcCmColor.h"

#include "rx/VdResources.h"
#include "win/WinPath.h"
#include "win/WinString.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// The names of ByBlock, ACI 1..7 and ByLayer, in accmGetLocalizedColorNames order.
const ACHAR* const kColorNames[9] = {L"BYBLOCK", L"red",     L"yellow", L"green",  L"cyan",
                                     L"blue",    L"magenta", L"white",  L"BYLAYER"};

// 4,194,304 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxBookBytes = 4u << 20; // a book is a small text file

// A decimal number in 0..max (digits only), blanks around it allowed.
std::optional<int> parseSmallNumber(std::wstring_view text, int max)
{
    text = vdhost::trimWhiteSpace(text);
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (const wchar_t ch : text)
    {
        // Signs are refused along with other characters, so "-1" and "+5" give nothing, while
        // leading zeros pass: "007" is 7.
        if (ch < L'0' || ch > L'9')
            return std::nullopt;
        value = value * 10 + (ch - L'0');
        // Testing inside the loop stops a long run of digits before it can overflow: with max 255,
        // value never exceeds 2559.
        if (value > max)
            return std::nullopt;
    }
    return value;
}

// "R,G,B", blanks allowed around each part.
bool parseRgb(std::wstring_view text, int rgb[3])
{
    for (int part = 0; part < 3; ++part)
    {
        const size_t comma = text.find(L',');
        // The first two parts must be followed by a comma and the last must not: "1,2" fails at
        // the second part and "1,2,3,4" at the third. On failure rgb may already be partly filled,
        // so callers must not use it.
        if ((part < 2) != (comma != std::wstring_view::npos))
            return false;
        const std::optional<int> value = parseSmallNumber(text.substr(0, comma), 255);
        if (!value)
            return false;
        rgb[part] = *value;
        text = part < 2 ? text.substr(comma + 1) : std::wstring_view();
    }
    return true;
}

// readBook keeps only entries with a non-empty trimmed name and components in 0..255, so the later
// casts to Adesk::UInt8 lose nothing.
struct BookColor
{
    std::wstring name;
    int rgb[3] = {0, 0, 0};
};

// Colours stay in file order and duplicates are kept; the lookup takes the first match.
struct ColorBook
{
    std::wstring name;
    std::vector<BookColor> colors;
};

std::optional<ColorBook> readBook(const std::filesystem::path& path)
{
    std::error_code error;
    // The size is tested before loading so that an oversized file is never pulled into memory. The
    // error-code form reports a vanished file without throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxBookBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::wstring text = vdhost::decodeText(bytes);

    ColorBook book;
    bool haveName = false;
    for (std::wstring_view line : vdhost::splitLines(text))
    {
        line = vdhost::trimWhiteSpace(line);
        if (line.empty())
            continue;
        if (!haveName)
        {
            // The first non-blank line becomes the name even if it looks like a colour entry.
            book.name = line;
            haveName = true;
            continue;
        }
        // The split is at the first equals sign, so a colour name cannot contain one: "A=B=1,2,3"
        // leaves "B=1" as the red part and the line is skipped.
        const size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos)
            continue;
        BookColor color;
        color.name = vdhost::trimWhiteSpace(line.substr(0, equals));
        if (color.name.empty() || !parseRgb(line.substr(equals + 1), color.rgb))
            continue;
        book.colors.push_back(std::move(color));
    }
    // A book with a name and no usable colours is still returned; only a file without a name is
    // refused here.
    if (!haveName)
        return std::nullopt;
    return book;
}

// The books of the resources folder, in file name order.
std::vector<std::filesystem::path> bookFiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = vdhost::nativePath(vdhost::resourceFolder()) / "colorbooks";
    std::error_code error;
    // With the error code, a missing folder yields an empty list instead of an exception, and a
    // failed step ends the walk with the files found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        if (it->path().extension() == ".vcb" && it->is_regular_file(error))
            files.push_back(it->path());
    }
    // Directory order is unspecified. Sorting fixes which file is searched first when two books
    // share a name.
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

Acad::ErrorStatus accmGetColorFromACIName(AcCmColor& color, const ACHAR* name)
{
    if (name == nullptr)
        return Acad::eInvalidInput;
    const std::wstring_view text = vdhost::trimWhiteSpace(name);
    Adesk::UInt16 index = 0;
    // Numbers are tried before names. "300" exceeds the ByLayer index, then matches no name, and
    // ends as eInvalidInput.
    if (const std::optional<int> number = parseSmallNumber(text, AcCmEntityColor::kACIbyLayer))
        index = static_cast<Adesk::UInt16>(*number);
    else
    {
        const ACHAR* const* found =
            std::find_if(std::begin(kColorNames), std::end(kColorNames),
                         [&](const ACHAR* known) { return vdhost::equalsNoCase(text, known); });
        if (found == std::end(kColorNames))
            return Acad::eInvalidInput;
        const auto position = found - std::begin(kColorNames);
        // Array position equals colour index for the first eight names, such as red 1 and white 7.
        // BYLAYER sits at position 8 but has its own index, so it is mapped separately.
        index = position == 8 ? Adesk::UInt16(AcCmEntityColor::kACIbyLayer) : Adesk::UInt16(position);
    }
    return color.setColorIndex(index);
}

Acad::ErrorStatus accmGetColorFromRGBName(AcCmColor& color, const ACHAR* name)
{
    if (name == nullptr)
        return Acad::eInvalidInput;
    std::wstring_view text = vdhost::trimWhiteSpace(name);
    // The prefix is optional and may be in either case; "rgb: 10, 20, 30" and "10,20,30" give the
    // same colour.
    if (text.size() >= 4 && vdhost::equalsNoCase(text.substr(0, 4), L"RGB:"))
        text.remove_prefix(4);
    int rgb[3];
    if (!parseRgb(text, rgb))
        return Acad::eInvalidInput;
    return color.setRGB(Adesk::UInt8(rgb[0]), Adesk::UInt8(rgb[1]), Adesk::UInt8(rgb[2]));
}

Acad::ErrorStatus accmGetColorFromColorBookName(AcCmColor& color, const ACHAR* bookName,
                                                const ACHAR* colorName)
{
    if (bookName == nullptr || colorName == nullptr)
        return Acad::eInvalidInput;
    const std::wstring_view wantedBook = vdhost::trimWhiteSpace(bookName);
    const std::wstring_view wantedColor = vdhost::trimWhiteSpace(colorName);
    if (wantedBook.empty() || wantedColor.empty())
        return Acad::eInvalidInput;
    // The files are read anew on each call. If a matching book lacks the colour, the search goes
    // on, so a later book of the same name can still supply it.
    for (const std::filesystem::path& file : bookFiles())
    {
        const std::optional<ColorBook> book = readBook(file);
        if (!book || !vdhost::equalsNoCase(book->name, wantedBook))
            continue;
        for (const BookColor& entry : book->colors)
        {
            if (!vdhost::equalsNoCase(entry.name, wantedColor))
                continue;
            // The colour is built in a local, so a failure of setNames leaves the caller's colour
            // unchanged. The names set are the book's spellings, not the caller's.
            AcCmColor result;
            result.setRGB(Adesk::UInt8(entry.rgb[0]), Adesk::UInt8(entry.rgb[1]), Adesk::UInt8(entry.rgb[2]));
            const Acad::ErrorStatus es = result.setNames(entry.name.c_str(), book->name.c_str());
            if (es != Acad::eOk)
                return es;
            color = result;
            return Acad::eOk;
        }
    }
    return Acad::eInvalidInput;
}

void accmGetLocalizedColorNames(const ACHAR* colorNames[9])
{
    if (colorNames == nullptr)
        return;
    // The caller supplies nine slots and receives pointers to static strings, which must not be
    // freed.
    std::copy(std::begin(kColorNames), std::end(kColorNames), colorNames);
}
