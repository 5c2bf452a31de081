/*
 * Reads and edits INI files behind the Win32 profile calls. A call reads the file afresh into a
 * list of lines and an index of sections and entries that refer to those lines by number; queries
 * are answered from the index, and nothing is cached between calls. A write looks up its place in
 * the index, changes the list of lines and has save put the whole file back. One mutex covers
 * reads as well as the full read, change and save sequence, so threads of this process do not lose
 * each other's changes.
 */
#include "win/WinProfile.h"

#include "win/WinFiles.h"
#include "win/WinString.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// A line within a section that is neither blank nor a comment. The line number indexes
// Profile::lines and is out of date once lines before it are inserted or erased.
struct Entry
{
    size_t line = 0;
    std::wstring key;   // trimmed; the whole trimmed line when there is no '='
    std::wstring value; // trimmed, quotes kept
    bool hasEquals = false;
};

// Covers the lines from header up to, but not including, end. Comments and blank lines in that
// range belong to the section although they have no entry.
struct Section
{
    std::wstring name;
    size_t header = 0;
    size_t end = 0; // the line after the section's last line
    std::vector<Entry> entries;
};

// How the file's bytes spell its lines: single bytes decoded line by line (UTF-8 where the
// line is valid UTF-8, Windows-1251 otherwise), or UTF-16 named by the file's byte-order mark.
enum class ProfileEncoding
{
    Bytes,
    Utf16Le,
    Utf16Be
};

// The flag decides what save writes: the original bytes for a line from the file, the encoded text
// for a new or changed one.
struct ProfileLine
{
    std::wstring text;
    std::string bytes; // as in the file, without the line end
    bool fromFile = false;
};

struct Profile
{
    ProfileEncoding encoding = ProfileEncoding::Bytes;
    std::string byteOrderMark; // written back as read
    std::vector<ProfileLine> lines;
    std::vector<Section> sections;

    // The fresh ProfileLine drops the old bytes and clears fromFile; otherwise save would write
    // the old line again. The index is not rebuilt here.
    void replaceLine(size_t n, std::wstring text) { lines[n] = ProfileLine{std::move(text), {}, false}; }
    void insertLine(size_t n, std::wstring text)
    {
        lines.insert(lines.begin() + std::ptrdiff_t(n), ProfileLine{std::move(text), {}, false});
    }
};

// Writes of one process are serialised; each rewrites the whole file.
std::mutex profileMutex;

std::wstring unquote(std::wstring_view value)
{
    // Removes one pair of equal quotes: "a b" in double quotes loses them, while a value with
    // different quotes at its ends, or a lone quote character, stays as it is.
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::wstring(value);
}

// A name without a folder is a file of the configuration folder.
bool isBareName(std::wstring_view fileName)
{
    return fileName.find_first_of(L"/\\") == std::wstring_view::npos;
}

std::string resolvePath(LPCWSTR fileName)
{
    if (isBareName(fileName))
        return (vdhost::configFolder() / vdhost::wideToUtf8(fileName)).string();
    return vdhost::nativeFileName(fileName);
}

// Builds the sections from the lines in one pass. A section's end is known only when the next
// header or the end of the file is reached, so it is filled in late. For the lines [A], x=1, a
// blank and [B], section A gets header 0 and end 3.
void index(Profile& profile)
{
    profile.sections.clear();
    for (size_t n = 0; n < profile.lines.size(); ++n)
    {
        const std::wstring_view line = vdhost::trimWhiteSpace(profile.lines[n].text);
        if (line.empty() || line[0] == L';')
            continue;
        if (line[0] == L'[')
        {
            if (!profile.sections.empty())
                profile.sections.back().end = n;
            const size_t close = line.find(L']');
            Section section;
            // The position of the bracket counts from the start of the line, so one less is the
            // length of the name: for [ab] it is 3, and two characters are taken. Without a
            // closing bracket the rest of the line is the name.
            section.name = std::wstring(vdhost::trimWhiteSpace(
                line.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos : close - 1)));
            section.header = n;
            profile.sections.push_back(std::move(section));
            continue;
        }
        if (profile.sections.empty())
            continue; // lines before the first section belong to none
        Entry entry;
        entry.line = n;
        // The first equals sign splits the line, so a=b=c has the key a and the value b=c. Without
        // one, substr takes the whole line as the key.
        const size_t equals = line.find(L'=');
        entry.hasEquals = equals != std::wstring_view::npos;
        entry.key = std::wstring(vdhost::trimWhiteSpace(line.substr(0, equals)));
        if (entry.hasEquals)
            entry.value = std::wstring(vdhost::trimWhiteSpace(line.substr(equals + 1)));
        profile.sections.back().entries.push_back(std::move(entry));
    }
    if (!profile.sections.empty())
        profile.sections.back().end = profile.lines.size();
}

// The UTF-16 units of `bytes`, an even count of bytes.
std::u16string utf16Units(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 41 04 give 0x0441 in little-endian order and 0x4104 in big-endian order.
        units.push_back(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first));
    }
    return units;
}

std::string utf16Bytes(std::wstring_view text, bool bigEndian)
{
    std::string bytes;
    for (const char16_t unit : vdhost::wideToUtf16(text))
    {
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string encodeLine(const Profile& profile, std::wstring_view text)
{
    switch (profile.encoding)
    {
    case ProfileEncoding::Utf16Le:
        return utf16Bytes(text, false);
    case ProfileEncoding::Utf16Be:
        return utf16Bytes(text, true);
    case ProfileEncoding::Bytes:
        break;
    }
    // UTF-8 lines may stand beside Windows-1251 ones in the same file, because a single-byte file
    // is decoded line by line when it is read.
    return vdhost::wideToUtf8(text);
}

// Splits the bytes after the byte-order mark into lines (vdhost::splitLines; in UTF-16 files
// at UTF-16 line ends) and decodes each line on its own.
void splitProfileLines(std::string_view bytes, Profile& profile)
{
    if (profile.encoding == ProfileEncoding::Bytes)
    {
        for (const std::string_view line : vdhost::splitLines(bytes))
            profile.lines.push_back(ProfileLine{vdhost::decodeText(line), std::string(line), true});
        return;
    }
    const std::u16string units = utf16Units(bytes, profile.encoding == ProfileEncoding::Utf16Be);
    for (const std::u16string_view line : vdhost::splitLines(units))
    {
        // Each line is a view into the units, so the pointer difference is its position in them,
        // and doubling converts units to bytes: a line of 4 units at position 3 occupies the 8
        // bytes from offset 6.
        const size_t first = size_t(line.data() - units.data());
        profile.lines.push_back(ProfileLine{vdhost::utf16ToWide(line),
                                            std::string(bytes.substr(2 * first, 2 * line.size())), true});
    }
}

// The lines of the file; a file that cannot be read has none. Returns 0, or the errno of the
// failed read (ENOENT: no such file).
int readProfile(const std::string& path, Profile& profile)
{
    std::string bytes;
    const int error = vdhost::readFileContents(path, bytes);
    std::string_view rest = bytes;
    if (rest.starts_with("\xFF\xFE"))
        profile.encoding = ProfileEncoding::Utf16Le;
    else if (rest.starts_with("\xFE\xFF"))
        profile.encoding = ProfileEncoding::Utf16Be;
    // The mark is kept aside and cut off before splitting. Left in place, it would stand in front
    // of the first line's bracket and hide that section header.
    if (profile.encoding != ProfileEncoding::Bytes)
        profile.byteOrderMark = rest.substr(0, 2);
    else if (rest.starts_with("\xEF\xBB\xBF"))
        profile.byteOrderMark = rest.substr(0, 3);
    rest.remove_prefix(profile.byteOrderMark.size());
    if (profile.encoding != ProfileEncoding::Bytes)
        rest.remove_suffix(rest.size() % 2); // half a unit is no character; a rewrite drops it
    splitProfileLines(rest, profile);
    index(profile);
    return error;
}

// For reading: a file that cannot be read reads as an empty one.
Profile profileForReading(LPCWSTR fileName)
{
    Profile profile;
    readProfile(resolvePath(fileName), profile);
    return profile;
}

// With duplicate names the first section wins, so the entries of a later one are not reached by
// lookup, though sectionNames still lists it.
const Section* findSection(const Profile& profile, std::wstring_view name)
{
    for (const Section& section : profile.sections)
    {
        if (vdhost::equalsNoCase(section.name, name))
            return &section;
    }
    return nullptr;
}

// The first matching key wins. A line without an equals sign is no key and is passed over, even
// when its text matches.
const Entry* findEntry(const Section& section, std::wstring_view key)
{
    for (const Entry& entry : section.entries)
    {
        if (entry.hasEquals && vdhost::equalsNoCase(entry.key, key))
            return &entry;
    }
    return nullptr;
}

DWORD copyValue(std::wstring_view text, LPWSTR out, DWORD size)
{
    if (out == nullptr || size == 0)
        return 0;
    // Text that does not fit is cut to leave room for the terminator: "abcdef" with size 4 gives
    // "abc" and returns 3.
    const size_t count = text.size() < size ? text.size() : size - 1;
    std::copy(text.begin(), text.begin() + count, out);
    out[count] = L'\0';
    return DWORD(count);
}

// Writes the items one after another, each with its terminator, and one more terminator to end the
// list. The items a and bc take 6 characters, and the result is 5 because the last terminator is
// not counted.
DWORD copyList(const std::vector<std::wstring>& items, LPWSTR out, DWORD size)
{
    if (out == nullptr || size == 0)
        return 0;
    std::wstring all;
    for (const std::wstring& item : items)
    {
        all += item;
        all += L'\0';
    }
    if (all.size() < size)
    {
        std::copy(all.begin(), all.end(), out);
        out[all.size()] = L'\0';
        // An empty list has no item whose terminator could be the first of the two, so a second
        // one is written when there is room.
        if (all.empty() && size >= 2)
            out[1] = L'\0';
        return DWORD(all.size());
    }
    // Must come before the cut below, where size - 2 would wrap around for a size of 1.
    if (size < 2)
    {
        out[0] = L'\0';
        return 0;
    }
    // A list that is too long is cut, possibly within an item, and still ends in two terminators.
    // With size 5, the items a and bc leave a, its terminator and b, and the result is 3.
    std::copy(all.begin(), all.begin() + (size - 2), out);
    out[size - 2] = L'\0';
    out[size - 1] = L'\0';
    return size - 2;
}

std::vector<std::wstring> sectionNames(const Profile& profile)
{
    std::vector<std::wstring> names;
    for (const Section& section : profile.sections)
        names.push_back(section.name);
    return names;
}

// Returns FALSE so that a caller can set the last error and leave in one statement.
BOOL fail(int osError, const std::string& path)
{
    SetLastError(vdhost::win32ErrorOf(osError, path));
    return FALSE;
}

// Lines read from the file go back as they were read; new and changed lines are encoded as
// the file is (UTF-8 in a single-byte file). Every line ends in CR LF.
BOOL save(const std::string& path, const Profile& profile)
{
    // Encoded once in the file's own form: two bytes in a single-byte file, four in UTF-16.
    const std::string lineEnd = encodeLine(profile, L"\r\n");
    std::string bytes = profile.byteOrderMark;
    for (const ProfileLine& line : profile.lines)
    {
        bytes += line.fromFile ? line.bytes : encodeLine(profile, line.text);
        bytes += lineEnd;
    }
    const int error = vdhost::replaceFileContents(path, bytes);
    return error == 0 ? TRUE : fail(error, path);
}

// A name or value holding a line break would add lines of its own to the file.
bool holdsLineBreak(LPCWSTR text)
{
    return text != nullptr && std::wcspbrk(text, L"\r\n") != nullptr;
}
} // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR returned,
                               DWORD size, LPCWSTR fileName)
{
    if (returned == nullptr || size == 0 || fileName == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(profileMutex);
    const Profile profile = profileForReading(fileName);
    // A null section asks for the section names, whatever the key is. It is handled before
    // trimming, because a string view cannot be made from a null pointer.
    if (section == nullptr)
        return copyList(sectionNames(profile), returned, size);
    const Section* found = findSection(profile, vdhost::trimWhiteSpace(section));
    if (key == nullptr)
    {
        std::vector<std::wstring> keys;
        if (found != nullptr)
        {
            for (const Entry& entry : found->entries)
            {
                if (entry.hasEquals)
                    keys.push_back(entry.key);
            }
        }
        return copyList(keys, returned, size);
    }
    const Entry* entry = found == nullptr ? nullptr : findEntry(*found, vdhost::trimWhiteSpace(key));
    // Quotes are stripped only when a single value is read; GetPrivateProfileSectionW returns them
    // as they stand in the file.
    if (entry != nullptr)
        return copyValue(unquote(entry->value), returned, size);
    std::wstring_view fallback =
        defaultValue == nullptr ? std::wstring_view() : std::wstring_view(defaultValue);
    // The default loses blanks and tabs at its end but keeps those in front, and its quotes are
    // not removed.
    const size_t last = fallback.find_last_not_of(L" \t");
    fallback = last == std::wstring_view::npos ? std::wstring_view() : fallback.substr(0, last + 1);
    return copyValue(fallback, returned, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName)
{
    if (section == nullptr || key == nullptr || fileName == nullptr)
        return UINT(defaultValue);
    // The value is copied out of the block because the entry points into a profile that ends with
    // it; the number is then parsed without holding the lock.
    std::wstring value;
    {
        std::lock_guard<std::mutex> lock(profileMutex);
        const Profile profile = profileForReading(fileName);
        const Section* found = findSection(profile, vdhost::trimWhiteSpace(section));
        const Entry* entry = found == nullptr ? nullptr : findEntry(*found, vdhost::trimWhiteSpace(key));
        if (entry == nullptr)
            return UINT(defaultValue);
        value = unquote(entry->value);
    }
    size_t at = 0;
    // Reads an optional minus and the digits after it, ignoring what follows: "-12abc" gives -12.
    // A value without a digit there, such as "abc" or a lone minus, gives the default.
    const bool negative = !value.empty() && value[0] == L'-';
    if (negative)
        ++at;
    if (at >= value.size() || value[at] < L'0' || value[at] > L'9')
        return UINT(defaultValue);
    long long number = 0;
    for (; at < value.size() && value[at] >= L'0' && value[at] <= L'9'; ++at)
    {
        // Once the number exceeds this limit, further digits are skipped, so the multiplication
        // cannot overflow. By then it is far beyond the range of INT, and the clamping below gives
        // the right bound.
        if (number <= LLONG_MAX / 100)
            number = number * 10 + (value[at] - L'0');
    }
    if (negative)
        number = -number;
    // Clamped after the sign is applied, since the two bounds differ: 3000000000 becomes INT_MAX,
    // and -3000000000 becomes INT_MIN.
    if (number > INT_MAX)
        number = INT_MAX;
    if (number < INT_MIN)
        number = INT_MIN;
    return UINT(INT(number));
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName)
{
    if (section == nullptr && key == nullptr && value == nullptr)
        return TRUE; // flushing: every write is already in the file
    if (section == nullptr || fileName == nullptr || holdsLineBreak(section) || holdsLineBreak(key) ||
        holdsLineBreak(value))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::error_code ignored;
    // create_directories also returns false when the folder already exists, so only a folder that
    // is still absent afterwards counts as a failure. For a name that includes a folder, nothing
    // is created.
    if (isBareName(fileName) && !std::filesystem::create_directories(vdhost::configFolder(), ignored) &&
        !std::filesystem::is_directory(vdhost::configFolder(), ignored))
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    const std::string path = resolvePath(fileName);
    // Held from the read to the save; a write by another thread in between would be overwritten
    // with the older lines.
    std::lock_guard<std::mutex> lock(profileMutex);
    // A file that exists but cannot be read is left alone: rewriting it would lose its lines.
    Profile profile;
    // A missing file is no failure: the profile starts out empty, and save writes the file anew.
    const int readError = readProfile(path, profile);
    if (readError != 0 && readError != ENOENT)
        return fail(readError, path);
    const std::wstring sectionName(vdhost::trimWhiteSpace(section));
    // The pointers to the section and entry stay valid during the edits below, because those
    // change only the list of lines and not the sections. For the same reason their line numbers
    // must be used before that list changes.
    const Section* found = findSection(profile, sectionName);
    if (key == nullptr)
    {
        // Deleting what is not there succeeds without rewriting the file; the same holds for a
        // missing key below.
        if (found == nullptr)
            return TRUE;
        // Takes out the header and everything up to the next one, comments included. A later
        // section with the same name remains.
        profile.lines.erase(profile.lines.begin() + found->header, profile.lines.begin() + found->end);
        return save(path, profile);
    }
    const std::wstring keyName(vdhost::trimWhiteSpace(key));
    const Entry* entry = found == nullptr ? nullptr : findEntry(*found, keyName);
    if (value == nullptr)
    {
        if (entry == nullptr)
            return TRUE;
        profile.lines.erase(profile.lines.begin() + entry->line);
        return save(path, profile);
    }
    if (entry != nullptr)
    {
        // Keeps the key's spelling from the file, but not the spacing around the equals sign:
        // writing y to "Name = x" gives "Name=y".
        profile.replaceLine(entry->line, entry->key + L"=" + value);
    }
    else if (found != nullptr)
    {
        // Goes right behind the last entry, ahead of blank lines or comments that close the
        // section. With the header at 4, entries at 5 and 6 and a blank line at 7, the new line
        // becomes number 7.
        const size_t after = found->entries.empty() ? found->header + 1 : found->entries.back().line + 1;
        profile.insertLine(after, keyName + L"=" + value);
    }
    else
    {
        // Inserting at the current size appends. The size is read again for the second call, so
        // the key lands below its new header.
        profile.insertLine(profile.lines.size(), L"[" + sectionName + L"]");
        profile.insertLine(profile.lines.size(), keyName + L"=" + value);
    }
    return save(path, profile);
}

DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR returned, DWORD size, LPCWSTR fileName)
{
    if (returned == nullptr || size == 0 || section == nullptr || fileName == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(profileMutex);
    const Profile profile = profileForReading(fileName);
    const Section* found = findSection(profile, vdhost::trimWhiteSpace(section));
    std::vector<std::wstring> lines;
    if (found != nullptr)
    {
        // Lines without an equals sign are listed too, unlike in the list of keys. Comments are
        // left out because index makes no entry for them, and a missing section gives an empty
        // list.
        for (const Entry& entry : found->entries)
            lines.push_back(entry.hasEquals ? entry.key + L"=" + entry.value : entry.key);
    }
    return copyList(lines, returned, size);
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR returned, DWORD size, LPCWSTR fileName)
{
    if (returned == nullptr || size == 0 || fileName == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(profileMutex);
    // Gives the same list as GetPrivateProfileStringW with a null section; names that occur twice
    // in the file appear twice.
    return copyList(sectionNames(profileForReading(fileName)), returned, size);
}
