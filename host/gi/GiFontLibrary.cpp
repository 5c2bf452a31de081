/*
 * Turns font names into shared metric models in two steps: fixed tables map a name to a host file,
 * then the file is loaded through one process-wide cache. Line fonts go through an alias table and
 * the .vlf reader, typefaces through a family table and the TrueType loader. Both paths end in the
 * same fallback, txt's model or an empty one, so lineFont and trueTypeFont do not return null. One
 * mutex covers cache lookup and loading, while the name mapping runs without it.
 */
#include "gi/GiFontLibrary.h"

#include "gi/GiFontTrueType.h"
#include "rx/VdResources.h"
#include "win/WinPath.h"
#include "win/WinString.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <unistd.h>

namespace vdhost
{
namespace
{
// Line-font model files are a few kilobytes; anything far larger is not one.
constexpr std::streamoff kMaxModelFileSize = 4 << 20;

// A function-local static is built on first use, under the language's own locking, so the mutex
// and the map below are ready even for a call made during static initialisation.
std::mutex& cacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Models by "line:<model name>" and "tt:<file path>"; a null entry remembers a failed load.
std::map<std::wstring, std::shared_ptr<const GiFontModel>>& cache()
{
    static std::map<std::wstring, std::shared_ptr<const GiFontModel>> models;
    return models;
}

// The lower-case file name without folder and extension.
std::wstring baseName(const std::wstring& fileName)
{
    std::wstring name = fileName;
    const size_t slash = name.find_last_of(L"/\\");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    // A leading dot does not count as the start of an extension, so ".shx" keeps its whole name
    // instead of becoming empty.
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return toLower(name);
}

// The result keeps its dot, as familyOf compares with ".ttf". A dot before the last slash belongs
// to a folder, so "a.b/arial" has no extension.
std::wstring extensionOf(const std::wstring& fileName)
{
    const size_t slash = fileName.find_last_of(L"/\\");
    const size_t dot = fileName.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return std::wstring();
    return toLower(fileName.substr(dot));
}

// A font file the host ships and cannot read is reported once, on its first load (the cache
// then remembers the failure), with what its text is measured with instead.
void reportUnreadableFont(const std::filesystem::path& path, const std::string& reason, bool isTxt)
{
    std::fprintf(stderr, "vdhost: cannot read the font %s (%s); %s\n", path.string().c_str(), reason.c_str(),
                 isTxt ? "text without a font of its own measures 0 wide" : "its text is measured with txt");
}

std::shared_ptr<const GiFontModel> readLineFontFile(const std::filesystem::path& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = std::strerror(errno);
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure. Both bounds are checked before the allocation, so a negative size
    // is never cast to size_t; a file of exactly 4 << 20 bytes still passes.
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxModelFileSize)
    {
        error = "not a line-font model";
        return nullptr;
    }
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    // An empty file gets past this read and is refused by the parser, which finds no glyph in it.
    if (!in.read(text.data(), size))
    {
        error = "read failed";
        return nullptr;
    }
    auto model = std::make_shared<GiFontModel>();
    if (!GiFontModel::parseLineFont(text, *model, error))
        return nullptr;
    return model;
}

// Caller holds the cache mutex. Models are keyed by path, so a change of the resource folder
// loads the files there.
std::shared_ptr<const GiFontModel> cachedLineFont(const std::wstring& modelName)
{
    const std::filesystem::path path =
        nativePath(resourceFolder()) / "fonts" / nativePath(modelName + L".vlf");
    const std::wstring key = L"line:" + utf8ToWide(path.string());
    auto found = cache().find(key);
    if (found == cache().end())
    {
        std::string error;
        // The file is read with the mutex held, so two threads asking for the same new font load
        // it once and the second one waits.
        std::shared_ptr<const GiFontModel> model = readLineFontFile(path, error);
        if (model == nullptr)
            reportUnreadableFont(path, error, modelName == L"txt");
        // A null model is stored as well, so later calls find the entry and neither read the file
        // nor report it again.
        found = cache().emplace(key, model).first;
    }
    return found->second;
}

// Caller holds the cache mutex. The empty model lives in a static outside the cache, so each
// caller shares one instance, and the result is never null.
std::shared_ptr<const GiFontModel> fallbackLocked()
{
    std::shared_ptr<const GiFontModel> txt = cachedLineFont(L"txt");
    if (txt == nullptr)
    {
        static const auto empty = std::make_shared<const GiFontModel>(GiFontModel::kLineFont, L"txt");
        return empty;
    }
    return txt;
}

// The groups a recognised typeface falls into; trueTypeFileName gives each one its DejaVu base
// name, so a new value needs a case there.
enum Family
{
    kSans,
    kCondensed,
    kSerif,
    kMono
};

struct FamilyName
{
    const wchar_t* name;
    Family family;
};

// Typefaces, compared in lower case with spaces removed.
constexpr FamilyName kTypefaces[] = {
    {L"arial", kSans},
    {L"helvetica", kSans},
    {L"tahoma", kSans},
    {L"verdana", kSans},
    {L"calibri", kSans},
    {L"segoeui", kSans},
    {L"sansserif", kSans},
    {L"microsoftsansserif", kSans},
    {L"mssansserif", kSans},
    {L"dejavusans", kSans},
    {L"arialnarrow", kCondensed},
    {L"dejavusanscondensed", kCondensed},
    {L"timesnewroman", kSerif},
    {L"times", kSerif},
    {L"georgia", kSerif},
    {L"cambria", kSerif},
    {L"garamond", kSerif},
    {L"bookantiqua", kSerif},
    {L"dejavuserif", kSerif},
    {L"couriernew", kMono},
    {L"courier", kMono},
    {L"consolas", kMono},
    {L"lucidaconsole", kMono},
    {L"dejavusansmono", kMono},
};

// File-name stems; a suffix "bd", "i", "bi" (or "z" for bold italic) after the stem adds
// bold/italic.
constexpr FamilyName kFileStems[] = {
    {L"arialn", kCondensed}, {L"arial", kSans},   {L"tahoma", kSans},   {L"verdana", kSans},
    {L"calibri", kSans},     {L"times", kSerif},  {L"georgia", kSerif}, {L"cambria", kSerif},
    {L"cour", kMono},        {L"consola", kMono},
};

// Drops spaces, underscores and hyphens after lower-casing, so "Times New Roman" and
// "times-new_roman" both become "timesnewroman".
std::wstring squeezed(const std::wstring& text)
{
    std::wstring result;
    for (const wchar_t c : toLower(text))
        if (c != L' ' && c != L'_' && c != L'-')
            result.push_back(c);
    return result;
}

// The extension chooses the method: a .ttf, .ttc or .otf name is matched by its stem, whose suffix
// may add bold or italic, and any other name must equal a typeface entry once squeezed. The style
// flags are only switched on here, never off. On false, family, bold and italic keep the values
// they came with.
bool familyOf(const std::wstring& typeface, Family& family, bool& bold, bool& italic)
{
    const std::wstring ext = extensionOf(typeface);
    if (ext == L".ttf" || ext == L".ttc" || ext == L".otf")
    {
        const std::wstring stem = baseName(typeface);
        // DejaVu's own file names: "dejavusans-boldoblique".
        const std::wstring plain = squeezed(stem);
        for (const FamilyName& entry : kTypefaces)
        {
            const std::wstring name = entry.name;
            // Only the dejavu entries count here, as prefixes. For "dejavusanscondensed-bold.ttf"
            // the entry "dejavusans" matches first but leaves "condensedbold", which is not an
            // accepted rest, so the loop goes on until "dejavusanscondensed" leaves "bold".
            if (plain.rfind(name, 0) == 0 && name.rfind(L"dejavu", 0) == 0)
            {
                const std::wstring rest = plain.substr(name.size());
                if (rest.empty() || rest == L"bold" || rest == L"oblique" || rest == L"italic" ||
                    rest == L"boldoblique" || rest == L"bolditalic")
                {
                    family = entry.family;
                    bold = bold || rest.rfind(L"bold", 0) == 0;
                    italic = italic || rest.find(L"oblique") != std::wstring::npos ||
                             rest.find(L"italic") != std::wstring::npos;
                    return true;
                }
            }
        }
        // These prefixes are tested against the stem with its separators kept. "arialnbi.ttf"
        // matches "arialn" and leaves "bi", which gives the condensed family in bold italic.
        for (const FamilyName& entry : kFileStems)
        {
            const std::wstring name = entry.name;
            if (stem.rfind(name, 0) != 0)
                continue;
            const std::wstring suffix = stem.substr(name.size());
            // A lone "b" is accepted as bold too, so "consolab.ttf" gives the mono family in bold.
            // Any other suffix moves on to the next entry.
            if (suffix.empty() || suffix == L"bd" || suffix == L"i" || suffix == L"bi" || suffix == L"z" ||
                suffix == L"b")
            {
                family = entry.family;
                bold = bold || suffix == L"bd" || suffix == L"bi" || suffix == L"z" || suffix == L"b";
                italic = italic || suffix == L"i" || suffix == L"bi" || suffix == L"z";
                return true;
            }
        }
        // A name with a font extension is not retried as a typeface: "arialblk.ttf" leaves "blk"
        // after "arial" and ends here as unknown.
        return false;
    }
    const std::wstring key = squeezed(typeface);
    for (const FamilyName& entry : kTypefaces)
        if (key == entry.name)
        {
            family = entry.family;
            return true;
        }
    return false;
}
} // namespace

// The keys are lower-case base names and must match exactly. Separators count here, unlike in the
// typeface table, which is why "gost2304" and "gost_2304" each have an entry.
std::wstring GiFontLibrary::lineFontModelName(const std::wstring& fileName)
{
    static const std::map<std::wstring, std::wstring> aliases = {
        {L"txt", L"txt"},
        {L"simplex", L"simplex"},
        {L"romans", L"simplex"},
        {L"isocp", L"isocp"},
        {L"isocp2", L"isocp"},
        {L"isocp3", L"isocp"},
        {L"isoct", L"isocp"},
        {L"isoct2", L"isocp"},
        {L"isoct3", L"isocp"},
        {L"eskd", L"eskd"},
        {L"eskd1", L"eskd"},
        {L"eskd2", L"eskd"},
        {L"eskd3", L"eskd"},
        {L"gost", L"gost2304"},
        {L"gost2304", L"gost2304"},
        {L"nd_gost2304", L"gost2304"},
        {L"gost_2304", L"gost2304"},
    };
    const auto found = aliases.find(baseName(fileName));
    return found == aliases.end() ? std::wstring() : found->second;
}

std::shared_ptr<const GiFontModel> GiFontLibrary::lineFont(const std::wstring& fileName, bool* found)
{
    const std::wstring modelName = lineFontModelName(fileName);
    // Taken once for lookup, loading and fallback. The helpers called below rely on it and must
    // not lock it themselves, since std::mutex is not recursive.
    const std::lock_guard<std::mutex> lock(cacheMutex());
    std::shared_ptr<const GiFontModel> model;
    if (!modelName.empty())
        model = cachedLineFont(modelName);
    // Set before the fallback is chosen, so a substituted model comes with false.
    if (found != nullptr)
        *found = model != nullptr;
    return model != nullptr ? model : fallbackLocked();
}

std::wstring GiFontLibrary::trueTypeFolder()
{
    return utf8ToWide((nativePath(resourceFolder()) / "fonts" / "dejavu").string());
}

// The flags are by-value copies that familyOf may switch on from a file name: "timesbi.ttf" with
// both false gives "DejaVuSerif-BoldItalic.ttf". An unknown typeface keeps the kSans set below, so
// a file name comes back in that case too.
std::wstring GiFontLibrary::trueTypeFileName(const std::wstring& typeface, bool bold, bool italic,
                                             bool* known)
{
    Family family = kSans;
    const bool mapped = familyOf(typeface, family, bold, italic);
    if (known != nullptr)
        *known = mapped;
    std::wstring file;
    switch (family)
    {
    case kSans:
        file = L"DejaVuSans";
        break;
    case kCondensed:
        file = L"DejaVuSansCondensed";
        break;
    case kSerif:
        file = L"DejaVuSerif";
        break;
    case kMono:
        file = L"DejaVuSansMono";
        break;
    }
    // The serif face names its slanted files Italic, the other three Oblique; a wrong word here
    // would name a file that is not among the faces.
    const wchar_t* slanted = family == kSerif ? L"Italic" : L"Oblique";
    if (bold && italic)
        file += std::wstring(L"-Bold") + slanted;
    else if (bold)
        file += L"-Bold";
    else if (italic)
        file += std::wstring(L"-") + slanted;
    return file + L".ttf";
}

std::wstring GiFontLibrary::trueTypePath(const std::wstring& typeface, bool bold, bool italic)
{
    return utf8ToWide(
        (nativePath(trueTypeFolder()) / nativePath(trueTypeFileName(typeface, bold, italic))).string());
}

std::shared_ptr<const GiFontModel> GiFontLibrary::trueTypeFont(const std::wstring& typeface, bool bold,
                                                               bool italic, bool* found)
{
    bool known = false;
    // Called only for the known flag; the file name it returns is worked out again inside
    // trueTypePath.
    trueTypeFileName(typeface, bold, italic, &known);
    const std::wstring path = trueTypePath(typeface, bold, italic);
    const std::lock_guard<std::mutex> lock(cacheMutex());
    // Keyed by the resolved file, not the typeface, so "Arial" and "Tahoma" in the same style
    // share one loaded model.
    const std::wstring key = L"tt:" + path;
    auto entry = cache().find(key);
    if (entry == cache().end())
    {
        auto model = std::make_shared<GiFontModel>();
        std::string error;
        std::shared_ptr<const GiFontModel> loaded;
        const std::string file = nativePath(path).string();
        if (loadTrueTypeFontModel(file, *model, error))
        {
            loaded = model;
        }
        else
        {
            // The reader's message names the file, which the report does already.
            if (::access(file.c_str(), R_OK) != 0)
                error = std::strerror(errno);
            else if (error.ends_with(": " + file))
                error.resize(error.size() - file.size() - 2);
            reportUnreadableFont(file, error, false);
        }
        // On failure loaded is still null, and storing it stops a second attempt for any typeface
        // that leads to this file.
        entry = cache().emplace(key, loaded).first;
    }
    // Whether the name is known belongs to this call, not to the cache entry: an unknown typeface
    // may get a properly loaded DejaVuSans and still report false.
    if (found != nullptr)
        *found = known && entry->second != nullptr;
    return entry->second != nullptr ? entry->second : fallbackLocked();
}
} // namespace vdhost
