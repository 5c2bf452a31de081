#include "win/WinRegistry.h"

#include "win/WinFiles.h"
#include "win/WinString.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The store file, UTF-8, lines ended by LF:
//
//   vardino-registry 1
//   K <root> <name> <name> ...            a key: its root and the names down to it
//   V <name> <type> <form> <data>         a value of the key above it
//   end
//
// Fields are separated by one space and escaped: "\\" backslash, "\s" space, "\0" NUL,
// "\t" "\n" "\r", "\xHH" any other control character. A key line follows its parent's line.
// The value forms: "s" text (the wchar_t units of the data, NULs included), "d" a 4-byte
// DWORD in decimal, "q" an 8-byte QWORD in decimal, "x" the bytes in hex. The end line tells
// a complete file from a truncated one.

namespace
{
constexpr const char* kHeader = "vardino-registry 1";
constexpr const char* kEnd = "end";
constexpr int kRootCount = 4;
const wchar_t* const kRootNames[kRootCount] = {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER",
                                               L"HKEY_LOCAL_MACHINE", L"HKEY_USERS"};
constexpr uintptr_t kRootBase = uintptr_t(intptr_t(int32_t(0x80000000)));

struct RegValue
{
    std::wstring name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct RegKey
{
    std::wstring name;
    std::vector<RegKey> subkeys;  // case-insensitive name order
    std::vector<RegValue> values; // creation order
};

struct Tree
{
    RegKey roots[kRootCount];
};

struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t seconds = 0;
    long nanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// Where an open handle points: a root and the names below it. Handles name their key by path,
// so they follow the store when another process changes it.
struct OpenKey
{
    int root = 0;
    std::vector<std::wstring> path;
};

struct Store
{
    bool located = false;
    std::string path;
    bool loaded = false;
    bool damaged = false;
    FileStamp stamp;
    std::string bytes; // the file's content as last read or written
    Tree tree;
    std::map<uintptr_t, OpenKey> handles;
    uintptr_t nextHandle = 0x10000;
};

std::mutex storeMutex;
Store store;

void locate()
{
    if (store.located)
        return;
    const char* file = std::getenv("VD_REGISTRY_FILE");
    store.path = file != nullptr && file[0] != '\0' ? std::string(file)
                                                    : (vdhost::configFolder() / "registry").string();
    store.located = true;
}

FileStamp stampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    return stamp;
}

// ---- escaping -------------------------------------------------------------------------------

void appendEscaped(std::string& out, std::wstring_view text)
{
    static const char hex[] = "0123456789abcdef";
    for (wchar_t ch : text)
    {
        switch (ch)
        {
        case L'\\':
            out += "\\\\";
            break;
        case L' ':
            out += "\\s";
            break;
        case L'\0':
            out += "\\0";
            break;
        case L'\t':
            out += "\\t";
            break;
        case L'\n':
            out += "\\n";
            break;
        case L'\r':
            out += "\\r";
            break;
        default:
            if (ch < 0x20 || ch == 0x7F)
            {
                out += "\\x";
                out += hex[(ch >> 4) & 0xF];
                out += hex[ch & 0xF];
            }
            else
            {
                out += vdhost::wideToUtf8(std::wstring_view(&ch, 1));
            }
        }
    }
}

int hexDigit(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    if (ch >= L'a' && ch <= L'f')
        return ch - L'a' + 10;
    if (ch >= L'A' && ch <= L'F')
        return ch - L'A' + 10;
    return -1;
}

bool unescape(std::wstring_view field, std::wstring& out, std::string& error)
{
    out.clear();
    for (size_t i = 0; i < field.size(); ++i)
    {
        const wchar_t ch = field[i];
        if (ch < 0x20 || ch == 0x7F)
        {
            error = "raw control character";
            return false;
        }
        if (ch != L'\\')
        {
            out += ch;
            continue;
        }
        if (++i >= field.size())
        {
            error = "escape at the end of a field";
            return false;
        }
        switch (field[i])
        {
        case L'\\':
            out += L'\\';
            break;
        case L's':
            out += L' ';
            break;
        case L'0':
            out += L'\0';
            break;
        case L't':
            out += L'\t';
            break;
        case L'n':
            out += L'\n';
            break;
        case L'r':
            out += L'\r';
            break;
        case L'x':
        {
            const int high = i + 1 < field.size() ? hexDigit(field[i + 1]) : -1;
            const int low = i + 2 < field.size() ? hexDigit(field[i + 2]) : -1;
            if (high < 0 || low < 0)
            {
                error = "bad \\x escape";
                return false;
            }
            out += wchar_t(high * 16 + low);
            i += 2;
            break;
        }
        default:
            error = "unknown escape";
            return false;
        }
    }
    return true;
}

bool parseDecimal(std::wstring_view text, uint64_t maximum, uint64_t& value)
{
    if (text.empty() || text.size() > 20)
        return false;
    value = 0;
    for (wchar_t ch : text)
    {
        if (ch < L'0' || ch > L'9')
            return false;
        const uint64_t digit = uint64_t(ch - L'0');
        if (value > (maximum - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

// ---- the tree -----------------------------------------------------------------------------

RegKey* findChild(RegKey& key, std::wstring_view name)
{
    for (RegKey& child : key.subkeys)
    {
        if (vdhost::equalsNoCase(child.name, name))
            return &child;
    }
    return nullptr;
}

RegKey& addChild(RegKey& key, std::wstring name)
{
    auto at =
        std::find_if(key.subkeys.begin(), key.subkeys.end(),
                     [&name](const RegKey& child) { return vdhost::compareNoCase(child.name, name) > 0; });
    RegKey child;
    child.name = std::move(name);
    return *key.subkeys.insert(at, std::move(child));
}

RegValue* findValue(RegKey& key, std::wstring_view name)
{
    for (RegValue& value : key.values)
    {
        if (vdhost::equalsNoCase(value.name, name))
            return &value;
    }
    return nullptr;
}

RegKey* findKey(Tree& tree, int root, const std::vector<std::wstring>& path)
{
    RegKey* key = &tree.roots[root];
    for (const std::wstring& name : path)
    {
        key = findChild(*key, name);
        if (key == nullptr)
            return nullptr;
    }
    return key;
}

bool isTextData(const std::vector<BYTE>& data)
{
    if (data.size() % sizeof(wchar_t) != 0)
        return false;
    for (size_t at = 0; at < data.size(); at += sizeof(wchar_t))
    {
        uint32_t unit;
        std::memcpy(&unit, data.data() + at, sizeof unit);
        if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF))
            return false;
    }
    return true;
}

void writeKey(std::string& out, const RegKey& key, std::vector<const std::wstring*>& path, int root)
{
    out += "K ";
    appendEscaped(out, kRootNames[root]);
    for (const std::wstring* name : path)
    {
        out += ' ';
        appendEscaped(out, *name);
    }
    out += '\n';
    for (const RegValue& value : key.values)
    {
        out += "V ";
        appendEscaped(out, value.name);
        out += ' ';
        out += std::to_string(value.type);
        const bool textType =
            value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ;
        if (textType && isTextData(value.data))
        {
            std::wstring text(value.data.size() / sizeof(wchar_t), L'\0');
            if (!text.empty())
                std::memcpy(text.data(), value.data.data(), value.data.size());
            out += " s ";
            appendEscaped(out, text);
        }
        else if (value.type == REG_DWORD && value.data.size() == 4)
        {
            DWORD number;
            std::memcpy(&number, value.data.data(), 4);
            out += " d " + std::to_string(number);
        }
        else if (value.type == REG_QWORD && value.data.size() == 8)
        {
            uint64_t number;
            std::memcpy(&number, value.data.data(), 8);
            out += " q " + std::to_string(number);
        }
        else
        {
            static const char hex[] = "0123456789abcdef";
            out += " x ";
            for (BYTE byte : value.data)
            {
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            }
        }
        out += '\n';
    }
    for (const RegKey& child : key.subkeys)
    {
        path.push_back(&child.name);
        writeKey(out, child, path, root);
        path.pop_back();
    }
}

std::string serialize(const Tree& tree)
{
    std::string out = kHeader;
    out += '\n';
    for (int root = 0; root < kRootCount; ++root)
    {
        std::vector<const std::wstring*> path;
        writeKey(out, tree.roots[root], path, root);
    }
    out += kEnd;
    out += '\n';
    return out;
}

std::vector<std::wstring_view> splitFields(std::wstring_view line)
{
    std::vector<std::wstring_view> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t space = line.find(L' ', start);
        fields.push_back(
            line.substr(start, space == std::wstring_view::npos ? std::wstring_view::npos : space - start));
        if (space == std::wstring_view::npos)
            return fields;
        start = space + 1;
    }
}

bool parseValue(const std::vector<std::wstring_view>& fields, RegValue& value, std::string& error)
{
    if (fields.size() != 5)
    {
        error = "a value line needs 5 fields";
        return false;
    }
    if (!unescape(fields[1], value.name, error))
        return false;
    uint64_t type;
    if (!parseDecimal(fields[2], 0xFFFFFFFFu, type))
    {
        error = "bad value type";
        return false;
    }
    value.type = DWORD(type);
    const std::wstring_view form = fields[3];
    const std::wstring_view data = fields[4];
    if (form == L"s")
    {
        std::wstring text;
        if (!unescape(data, text, error))
            return false;
        value.data.resize(text.size() * sizeof(wchar_t));
        if (!text.empty())
            std::memcpy(value.data.data(), text.data(), value.data.size());
    }
    else if (form == L"d" || form == L"q")
    {
        const bool dword = form == L"d";
        uint64_t number;
        if (!parseDecimal(data, dword ? 0xFFFFFFFFu : UINT64_MAX, number))
        {
            error = "bad number";
            return false;
        }
        value.data.resize(dword ? 4 : 8);
        if (dword)
        {
            const DWORD small = DWORD(number);
            std::memcpy(value.data.data(), &small, 4);
        }
        else
        {
            std::memcpy(value.data.data(), &number, 8);
        }
    }
    else if (form == L"x")
    {
        if (data.size() % 2 != 0)
        {
            error = "odd hex length";
            return false;
        }
        value.data.resize(data.size() / 2);
        for (size_t i = 0; i < value.data.size(); ++i)
        {
            const int high = hexDigit(data[2 * i]);
            const int low = hexDigit(data[2 * i + 1]);
            if (high < 0 || low < 0)
            {
                error = "bad hex digit";
                return false;
            }
            value.data[i] = BYTE(high * 16 + low);
        }
    }
    else
    {
        error = "unknown value form";
        return false;
    }
    return true;
}

// Strict: anything unexpected fails the whole file, with the line number in `error`.
bool parse(const std::string& bytes, Tree& tree, std::string& error)
{
    tree = Tree{};
    for (int root = 0; root < kRootCount; ++root)
        tree.roots[root].name = kRootNames[root];
    if (!vdhost::isValidUtf8(bytes))
    {
        error = "not UTF-8";
        return false;
    }
    const std::wstring text = vdhost::utf8ToWide(bytes);
    if (text.empty() || text.back() != L'\n')
    {
        error = "truncated (no final line end)";
        return false;
    }
    std::vector<std::wstring_view> lines;
    std::wstring_view rest(text.data(), text.size() - 1);
    for (;;)
    {
        const size_t end = rest.find(L'\n');
        lines.push_back(rest.substr(0, end));
        if (end == std::wstring_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    if (lines.empty() || lines[0] != vdhost::utf8ToWide(kHeader))
    {
        error = "unknown header or version";
        return false;
    }
    if (lines.size() < 2 || lines.back() != vdhost::utf8ToWide(kEnd))
    {
        error = "truncated (no end line)";
        return false;
    }
    bool rootSeen[kRootCount] = {};
    RegKey* current = nullptr;
    for (size_t n = 1; n + 1 < lines.size(); ++n)
    {
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        const std::vector<std::wstring_view> fields = splitFields(lines[n]);
        if (fields[0] == L"K")
        {
            if (fields.size() < 2)
            {
                error = where + "key line without a root";
                return false;
            }
            int root = -1;
            for (int r = 0; r < kRootCount; ++r)
            {
                if (fields[1] == kRootNames[r])
                    root = r;
            }
            if (root < 0)
            {
                error = where + "unknown root";
                return false;
            }
            RegKey* key = &tree.roots[root];
            if (fields.size() == 2)
            {
                if (rootSeen[root])
                {
                    error = where + "root listed twice";
                    return false;
                }
                rootSeen[root] = true;
            }
            for (size_t f = 2; f < fields.size(); ++f)
            {
                std::wstring name;
                if (!unescape(fields[f], name, error))
                {
                    error = where + error;
                    return false;
                }
                if (name.empty() || name.find(L'\\') != std::wstring::npos)
                {
                    error = where + "bad key name";
                    return false;
                }
                RegKey* child = findChild(*key, name);
                const bool last = f + 1 == fields.size();
                if (last == (child != nullptr))
                {
                    error = where + (last ? "key listed twice" : "key before its parent");
                    return false;
                }
                key = last ? &addChild(*key, std::move(name)) : child;
            }
            current = key;
        }
        else if (fields[0] == L"V")
        {
            RegValue value;
            if (current == nullptr)
            {
                error = where + "value before any key";
                return false;
            }
            if (!parseValue(fields, value, error))
            {
                error = where + error;
                return false;
            }
            if (findValue(*current, value.name) != nullptr)
            {
                error = where + "value listed twice";
                return false;
            }
            current->values.push_back(std::move(value));
        }
        else
        {
            error = where + "unknown line";
            return false;
        }
    }
    return true;
}

// ---- loading and writing through -----------------------------------------------------------

enum class ReadResult
{
    Missing,
    Read,
    Failed
};

int readError = 0; // errno of the last failed read

ReadResult readAll(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    readError = errno;
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            readError = errno;
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

// Take `bytes` (the file's content, or none) as the store's state. A damaged file is reported
// once and nothing of it is kept.
void adopt(ReadResult result, std::string bytes, const FileStamp& stamp)
{
    store.loaded = true;
    store.stamp = stamp;
    Tree tree;
    std::string error;
    if (result == ReadResult::Missing)
    {
        parse(std::string(kHeader) + "\n" + kEnd + "\n", tree, error);
        store.damaged = false;
    }
    else if (result == ReadResult::Failed)
    {
        error = std::strerror(readError);
        std::fprintf(stderr, "vardino: the registry %s cannot be read (%s); it is not used\n",
                     store.path.c_str(), error.c_str());
        store.damaged = true;
    }
    else if (!parse(bytes, tree, error))
    {
        std::fprintf(stderr, "vardino: the registry %s is damaged (%s); it is left as it is and not used\n",
                     store.path.c_str(), error.c_str());
        store.damaged = true;
    }
    else
    {
        store.damaged = false;
    }
    store.bytes = std::move(bytes);
    store.tree = store.damaged ? Tree{} : std::move(tree);
}

// Bring the cached state up to the file when the file changed since it was read.
void refresh()
{
    locate();
    const FileStamp stamp = stampOf(store.path);
    if (store.loaded && stamp == store.stamp)
        return;
    std::string bytes;
    const ReadResult result = readAll(store.path, bytes);
    adopt(result, std::move(bytes), stampOf(store.path));
}

bool writeFileAtomically(const std::string& path, const std::string& bytes)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// Apply `change` to the current file's content under the store's lock and write the result
// through. `change` returns its status and sets `changed` when there is something to write.
LONG modify(const std::function<LONG(Tree&, bool&)>& change)
{
    locate();
    const std::filesystem::path folder = std::filesystem::path(store.path).parent_path();
    if (!folder.empty())
    {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    const std::string lockPath = store.path + ".lock";
    const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lockFd < 0)
        return ERROR_CANTWRITE;
    while (::flock(lockFd, LOCK_EX) != 0)
    {
        if (errno != EINTR)
        {
            ::close(lockFd);
            return ERROR_CANTWRITE;
        }
    }
    LONG status = ERROR_SUCCESS;
    std::string bytes;
    const ReadResult result = readAll(store.path, bytes);
    const bool sameContent = store.loaded && result != ReadResult::Failed &&
                             (result == ReadResult::Read) == store.stamp.exists && bytes == store.bytes;
    if (!sameContent)
        adopt(result, std::move(bytes), stampOf(store.path));
    if (store.damaged)
    {
        status = ERROR_BADDB;
    }
    else
    {
        Tree tree = store.tree;
        bool changed = false;
        status = change(tree, changed);
        if (status == ERROR_SUCCESS && changed)
        {
            std::string out = serialize(tree);
            if (writeFileAtomically(store.path, out))
            {
                store.tree = std::move(tree);
                store.bytes = std::move(out);
                store.stamp = stampOf(store.path);
            }
            else
            {
                status = ERROR_CANTWRITE;
            }
        }
    }
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    return status;
}

// ---- handles and paths ----------------------------------------------------------------------

LONG resolveHandle(HKEY key, OpenKey& out)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(key);
    if (value >= kRootBase && value < kRootBase + kRootCount)
    {
        out = OpenKey{int(value - kRootBase), {}};
        return ERROR_SUCCESS;
    }
    const auto found = store.handles.find(value);
    if (found == store.handles.end())
        return ERROR_INVALID_HANDLE;
    out = found->second;
    return ERROR_SUCCESS;
}

// Append the names of a backslash-separated subkey path (null or empty: none). One trailing
// backslash is allowed; an empty name elsewhere is an error.
LONG appendPath(LPCWSTR subKey, std::vector<std::wstring>& path)
{
    if (subKey == nullptr)
        return ERROR_SUCCESS;
    std::wstring_view rest(subKey);
    while (!rest.empty())
    {
        const size_t slash = rest.find(L'\\');
        const std::wstring_view name = rest.substr(0, slash);
        if (name.empty())
            return ERROR_BAD_PATHNAME;
        if (name.size() > 255)
            return ERROR_INVALID_PARAMETER;
        path.emplace_back(name);
        if (slash == std::wstring_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return ERROR_SUCCESS;
}

HKEY newHandle(const OpenKey& key)
{
    const uintptr_t value = store.nextHandle;
    store.nextHandle += 4;
    store.handles[value] = key;
    return reinterpret_cast<HKEY>(value);
}

// The key of an open handle in the current state, for reading.
LONG keyForRead(HKEY handle, RegKey*& key)
{
    OpenKey open;
    const LONG status = resolveHandle(handle, open);
    if (status != ERROR_SUCCESS)
        return status;
    refresh();
    if (store.damaged)
        return ERROR_FILE_NOT_FOUND;
    key = findKey(store.tree, open.root, open.path);
    return key == nullptr ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

std::wstring_view nameOf(LPCWSTR name)
{
    return name == nullptr ? std::wstring_view() : std::wstring_view(name);
}

// The data as a query returns it: REG_SZ and REG_EXPAND_SZ end in a NUL, REG_MULTI_SZ in two
// (the empty string closing the list); a partial last character is padded with zero bytes.
std::vector<BYTE> presentedData(const RegValue& value)
{
    std::vector<BYTE> data = value.data;
    const bool single = value.type == REG_SZ || value.type == REG_EXPAND_SZ;
    if (!single && value.type != REG_MULTI_SZ)
        return data;
    if (data.empty() && value.type == REG_MULTI_SZ)
        return data;
    data.resize((data.size() + sizeof(wchar_t) - 1) / sizeof(wchar_t) * sizeof(wchar_t), 0);
    auto unitAtFromEnd = [&data](size_t back)
    {
        uint32_t unit;
        std::memcpy(&unit, data.data() + data.size() - back * sizeof(wchar_t), sizeof unit);
        return unit;
    };
    const size_t units = data.size() / sizeof(wchar_t);
    if (single)
    {
        if (units == 0 || unitAtFromEnd(1) != 0)
            data.resize(data.size() + sizeof(wchar_t), 0);
        return data;
    }
    if (units == 1 && unitAtFromEnd(1) == 0)
        return data; // an empty list
    if (unitAtFromEnd(1) != 0)
        data.resize(data.size() + 2 * sizeof(wchar_t), 0);
    else if (units < 2 || unitAtFromEnd(2) != 0)
        data.resize(data.size() + sizeof(wchar_t), 0);
    return data;
}

LONG deliverData(const RegValue& value, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (type != nullptr)
        *type = value.type;
    if (dataSize == nullptr)
        return ERROR_SUCCESS;
    const std::vector<BYTE> bytes = presentedData(value);
    if (bytes.size() > 0xFFFFFFFFu)
        return ERROR_MORE_DATA;
    const DWORD available = *dataSize;
    *dataSize = DWORD(bytes.size());
    if (data == nullptr)
        return ERROR_SUCCESS;
    if (available < bytes.size())
        return ERROR_MORE_DATA;
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}
} // namespace

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD options, REGSAM, LPSECURITY_ATTRIBUTES,
                     PHKEY result, LPDWORD disposition)
{
    if (result == nullptr || options != REG_OPTION_NON_VOLATILE)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(storeMutex);
    OpenKey open;
    LONG status = resolveHandle(key, open);
    if (status != ERROR_SUCCESS)
        return status;
    const size_t baseDepth = open.path.size();
    status = appendPath(subKey, open.path);
    if (status != ERROR_SUCCESS)
        return status;
    bool created = false;
    status = modify(
        [&](Tree& tree, bool& changed)
        {
            RegKey* at = &tree.roots[open.root];
            for (size_t i = 0; i < open.path.size(); ++i)
            {
                RegKey* child = findChild(*at, open.path[i]);
                if (child == nullptr)
                {
                    if (i < baseDepth)
                        return LONG(ERROR_KEY_DELETED);
                    child = &addChild(*at, open.path[i]);
                    created = true;
                }
                else
                {
                    open.path[i] = child->name; // the stored spelling
                }
                at = child;
            }
            changed = created;
            return LONG(ERROR_SUCCESS);
        });
    if (status != ERROR_SUCCESS)
        return status;
    *result = newHandle(open);
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(storeMutex);
    OpenKey open;
    LONG status = resolveHandle(key, open);
    if (status != ERROR_SUCCESS)
        return status;
    status = appendPath(subKey, open.path);
    if (status != ERROR_SUCCESS)
        return status;
    refresh();
    if (store.damaged || findKey(store.tree, open.root, open.path) == nullptr)
        return ERROR_FILE_NOT_FOUND;
    *result = newHandle(open);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    RegKey* found = nullptr;
    const LONG status = keyForRead(key, found);
    if (status != ERROR_SUCCESS)
        return status;
    const RegValue* value = findValue(*found, nameOf(valueName));
    if (value == nullptr)
        return ERROR_FILE_NOT_FOUND;
    return deliverData(*value, type, data, dataSize);
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (data == nullptr && dataSize != 0)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(storeMutex);
    OpenKey open;
    const LONG status = resolveHandle(key, open);
    if (status != ERROR_SUCCESS)
        return status;
    return modify(
        [&](Tree& tree, bool& changed)
        {
            RegKey* at = findKey(tree, open.root, open.path);
            if (at == nullptr)
                return LONG(ERROR_KEY_DELETED);
            RegValue* value = findValue(*at, nameOf(valueName));
            if (value == nullptr)
            {
                at->values.push_back(RegValue{std::wstring(nameOf(valueName)), REG_NONE, {}});
                value = &at->values.back();
            }
            value->type = type;
            value->data.assign(data, data + dataSize);
            changed = true;
            return LONG(ERROR_SUCCESS);
        });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    OpenKey open;
    const LONG status = resolveHandle(key, open);
    if (status != ERROR_SUCCESS)
        return status;
    return modify(
        [&](Tree& tree, bool& changed)
        {
            RegKey* at = findKey(tree, open.root, open.path);
            if (at == nullptr)
                return LONG(ERROR_KEY_DELETED);
            const RegValue* value = findValue(*at, nameOf(valueName));
            if (value == nullptr)
                return LONG(ERROR_FILE_NOT_FOUND);
            at->values.erase(at->values.begin() + (value - at->values.data()));
            changed = true;
            return LONG(ERROR_SUCCESS);
        });
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(storeMutex);
    OpenKey open;
    LONG status = resolveHandle(key, open);
    if (status != ERROR_SUCCESS)
        return status;
    status = appendPath(subKey, open.path);
    if (status != ERROR_SUCCESS)
        return status;
    if (open.path.empty())
        return ERROR_ACCESS_DENIED; // a root
    return modify(
        [&](Tree& tree, bool& changed)
        {
            std::vector<std::wstring> parentPath(open.path.begin(), open.path.end() - 1);
            RegKey* parent = findKey(tree, open.root, parentPath);
            RegKey* target = parent == nullptr ? nullptr : findChild(*parent, open.path.back());
            if (target == nullptr)
                return LONG(ERROR_FILE_NOT_FOUND);
            if (!target->subkeys.empty())
                return LONG(ERROR_ACCESS_DENIED);
            parent->subkeys.erase(parent->subkeys.begin() + (target - parent->subkeys.data()));
            changed = true;
            return LONG(ERROR_SUCCESS);
        });
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPWSTR keyClass,
                   LPDWORD classSize, PFILETIME lastWriteTime)
{
    if (name == nullptr || nameSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(storeMutex);
    RegKey* found = nullptr;
    const LONG status = keyForRead(key, found);
    if (status != ERROR_SUCCESS)
        return status;
    if (index >= found->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    const std::wstring& text = found->subkeys[index].name;
    if (text.size() >= *nameSize)
        return ERROR_MORE_DATA;
    std::copy(text.begin(), text.end(), name);
    name[text.size()] = L'\0';
    *nameSize = DWORD(text.size());
    if (keyClass != nullptr && classSize != nullptr && *classSize > 0)
        keyClass[0] = L'\0';
    if (classSize != nullptr)
        *classSize = 0;
    if (lastWriteTime != nullptr)
        *lastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                   LPDWORD dataSize)
{
    if (name == nullptr || nameSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(storeMutex);
    RegKey* found = nullptr;
    const LONG status = keyForRead(key, found);
    if (status != ERROR_SUCCESS)
        return status;
    if (index >= found->values.size())
        return ERROR_NO_MORE_ITEMS;
    const RegValue& value = found->values[index];
    if (value.name.size() >= *nameSize)
        return ERROR_MORE_DATA;
    std::copy(value.name.begin(), value.name.end(), name);
    name[value.name.size()] = L'\0';
    *nameSize = DWORD(value.name.size());
    return deliverData(value, type, data, dataSize);
}

LONG RegCloseKey(HKEY key)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    const uintptr_t value = reinterpret_cast<uintptr_t>(key);
    if (value >= kRootBase && value < kRootBase + kRootCount)
        return ERROR_SUCCESS;
    return store.handles.erase(value) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegFlushKey(HKEY key)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    OpenKey open;
    return resolveHandle(key, open);
}

namespace vdhost
{
void registryReset()
{
    std::lock_guard<std::mutex> lock(storeMutex);
    store = Store{};
}
} // namespace vdhost
