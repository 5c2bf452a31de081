/*
 * Keeps a Windows-style registry in one text file and answers the Reg* calls from a cached tree of
 * it. Reading calls resolve their handle to a root and path, let refresh() reload the file if its
 * stamp changed, and search the tree. Changing calls go through modify(), which locks, rereads the
 * file, edits a copy of the tree, replaces the file and only then updates the cache. Cache, file
 * path and open handles share one global store under storeMutex. While the file is damaged,
 * lookups find nothing and changes are refused, so its content survives.
 */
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
// The index is the distance of a predefined handle from kRootBase, and the text is what K lines
// carry. Reordering the names would make the predefined handles open different roots.
const wchar_t* const kRootNames[kRootCount] = {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER",
                                               L"HKEY_LOCAL_MACHINE", L"HKEY_USERS"};
// Passing through int32_t makes the number negative, so widening it to a 64-bit pointer extends
// the sign: 0x80000000 becomes 0xFFFFFFFF80000000. The four roots are this value plus 0 to 3.
constexpr uintptr_t kRootBase = uintptr_t(intptr_t(int32_t(0x80000000)));

struct RegValue
{
    // Empty for the key's default value, which callers ask for with a null or empty name.
    std::wstring name;
    DWORD type = REG_NONE;
    // The bytes exactly as the caller set them. Missing terminators are added by presentedData()
    // when reading, not here.
    std::vector<BYTE> data;
};

// Names of siblings differ by more than case, because the code looks a name up before adding it.
// Adding or erasing a subkey moves its siblings, so a RegKey pointer must not be kept across a
// change to the list that holds it.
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

// The defaults describe a file that does not exist. Device and inode are included so that another
// file put in its place is noticed even when size and time agree.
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

// What a look at the store file found: its stamp, taken before reading (so that a change made
// while reading shows at the next look), and its bytes or the errno of the failed read
// (ENOENT: there is no store yet).
struct FileContent
{
    FileStamp stamp;
    int error = 0;
    std::string bytes;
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
    // Set once the path is chosen. A later change of the environment variable has no effect until
    // registryReset() clears this.
    bool located = false;
    std::string path;
    bool loaded = false;
    // Set when the file could not be read or parsed. The tree is then blank, without even root
    // names, so callers test this flag before using it.
    bool damaged = false;
    FileStamp stamp;
    int readError = 0; // of the file as last read
    std::string bytes; // the file's content as last read or written
    Tree tree;
    std::map<uintptr_t, OpenKey> handles;
    // Grows by 4 for each handle: 0x10000, 0x10004 and so on. Numbers of closed handles are not
    // given out again before a reset, so a stale one is reported as invalid instead of reaching
    // some other key.
    uintptr_t nextHandle = 0x10000;
};

// Guards `store`. The helpers below expect it to be held and do not lock it themselves; it is not
// recursive, so an exported function must not call another one while holding it.
std::mutex storeMutex;
Store store;

void locate()
{
    if (store.located)
        return;
    const char* file = std::getenv("VD_REGISTRY_FILE");
    // A variable that is set but empty counts as unset.
    store.path = file != nullptr && file[0] != '\0' ? std::string(file)
                                                    : (vdhost::configFolder() / "registry").string();
    store.located = true;
}

FileStamp stampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat st;
    // Any failure of stat, not just a missing file, gives the default stamp. The reason for a
    // failure comes out later, when the file is read.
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

// ---- data -----------------------------------------------------------------------------------

// Integers and wchar_t units are kept in the data as the machine stores them.
template <class Number> Number numberAt(const BYTE* bytes)
{
    Number number;
    // Copied instead of cast, since the bytes need not be aligned for Number.
    std::memcpy(&number, bytes, sizeof number);
    return number;
}

template <class Number> std::vector<BYTE> bytesOf(Number number)
{
    std::vector<BYTE> bytes(sizeof number);
    std::memcpy(bytes.data(), &number, sizeof number);
    return bytes;
}

std::vector<BYTE> bytesOf(std::wstring_view text)
{
    // The size counts no terminator; NULs that belong to the text are already part of the view.
    std::vector<BYTE> bytes(text.size() * sizeof(wchar_t));
    if (!bytes.empty())
        std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

std::wstring textOf(const std::vector<BYTE>& data)
{
    // A partial unit at the end would be dropped here, so appendData() calls isTextData() first.
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    return text;
}

bool isTextType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Whole wchar_t units, each a Unicode scalar value: data the text form can carry.
bool isTextData(const std::vector<BYTE>& data)
{
    // The unit reads below take 4 bytes at a time, which relies on a wchar_t of 4 bytes.
    if (data.size() % sizeof(wchar_t) != 0)
        return false;
    for (size_t at = 0; at < data.size(); at += sizeof(wchar_t))
    {
        const uint32_t unit = numberAt<uint32_t>(data.data() + at);
        // Surrogates and numbers above 0x10FFFF have no valid UTF-8 form and would not survive the
        // file. Data holding them is written in hex instead.
        if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF))
            return false;
    }
    return true;
}

// ---- escaping -------------------------------------------------------------------------------

struct Escape
{
    wchar_t character;
    wchar_t code; // the letter after the backslash
};

// Used in both directions: appendEscaped() searches by character, unescape() by code. An entry
// must therefore be unique in both columns.
constexpr Escape kEscapes[] = {{L'\\', L'\\'}, {L' ', L's'},  {L'\0', L'0'},
                               {L'\t', L't'},  {L'\n', L'n'}, {L'\r', L'r'}};

const Escape* findEscape(wchar_t ch, wchar_t Escape::*field)
{
    const auto found = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                    [&](const Escape& e) { return e.*field == ch; });
    return found == std::end(kEscapes) ? nullptr : found;
}

bool isControl(wchar_t ch)
{
    return ch < 0x20 || ch == 0x7F;
}

void appendEscaped(std::string& out, std::wstring_view text)
{
    for (wchar_t ch : text)
    {
        // The table goes before the control test because NUL, tab, LF and CR are control
        // characters too and have a short form. Escaping space and LF is what lets the reader
        // split lines and fields without looking inside them.
        if (const Escape* escape = findEscape(ch, &Escape::character))
        {
            out += '\\';
            out += char(escape->code);
        }
        else if (isControl(ch))
        {
            const BYTE byte = BYTE(ch);
            out += "\\x";
            vdhost::appendHex(out, {&byte, 1});
        }
        else
        {
            out += vdhost::wideToUtf8(std::wstring_view(&ch, 1));
        }
    }
}

// The reverse of appendEscaped(): the field "My\sApp" gives "My App". On failure `out` holds the
// part decoded so far and `error` the reason, so callers must drop the result.
bool unescape(std::wstring_view field, std::wstring& out, std::string& error)
{
    out.clear();
    for (size_t i = 0; i < field.size(); ++i)
    {
        const wchar_t ch = field[i];
        // The writer escapes these characters, so a raw one means the file was not written by
        // appendEscaped().
        if (isControl(ch))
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
        if (field[i] == L'x')
        {
            // Near the end of the field substr gives fewer than two characters, which the size
            // test below turns into an error.
            const std::wstring_view digits = field.substr(i + 1, 2);
            BYTE byte = 0;
            if (digits.size() != 2 || !vdhost::decodeHex(digits, &byte))
            {
                error = "bad \\x escape";
                return false;
            }
            out += wchar_t(byte);
            // Stops on the second hex digit; the loop's own increment then steps past it.
            i += 2;
            continue;
        }
        const Escape* escape = findEscape(field[i], &Escape::code);
        if (escape == nullptr)
        {
            error = "unknown escape";
            return false;
        }
        out += escape->character;
    }
    return true;
}

bool parseDecimal(std::wstring_view text, uint64_t maximum, uint64_t& value)
{
    // 20 digits are enough for the largest 64-bit number, 18446744073709551615. An empty field is
    // an error, not zero.
    if (text.empty() || text.size() > 20)
        return false;
    value = 0;
    for (wchar_t ch : text)
    {
        if (ch < L'0' || ch > L'9')
            return false;
        const uint64_t digit = uint64_t(ch - L'0');
        // Tests before multiplying, so the sum cannot wrap. With a maximum of 4294967295 and
        // 429496729 read so far, a digit 5 gives the limit 429496729 and passes, while a digit 6
        // gives 429496728 and fails.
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

// Puts the new key before the first sibling that sorts after it, which keeps the order enumeration
// shows: "b" added to "a", "C" lands between them. The caller must have checked that the name is
// not there yet. The reference holds until the parent's subkeys change again.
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

// Walks down one name at a time, ignoring case. An empty path gives the root itself, and null
// means that some name on the way is missing.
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

// ---- writing the file -----------------------------------------------------------------------

// " <form> <data>" of a value line.
void appendData(std::string& out, const RegValue& value)
{
    // The compact forms are used only where they give back the same bytes. A REG_SZ of 5 bytes or
    // a REG_DWORD of 3 falls through to hex, so data of odd sizes is kept unchanged.
    if (isTextType(value.type) && isTextData(value.data))
    {
        out += " s ";
        appendEscaped(out, textOf(value.data));
    }
    else if (value.type == REG_DWORD && value.data.size() == 4)
    {
        out += " d " + std::to_string(numberAt<DWORD>(value.data.data()));
    }
    else if (value.type == REG_QWORD && value.data.size() == 8)
    {
        out += " q " + std::to_string(numberAt<uint64_t>(value.data.data()));
    }
    else
    {
        out += " x ";
        vdhost::appendHex(out, value.data);
    }
}

// Writes a key, its values and then its subkeys, so a parent's line comes before those of its
// children, as readKeyLine() demands. `path` holds pointers to the names from the root down; each
// level adds its own and removes it again. A nested key gives a line such as "K HKEY_CURRENT_USER
// Software My\sApp".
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
        appendData(out, value);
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
    // Each root gets its K line even when it is empty.
    for (int root = 0; root < kRootCount; ++root)
    {
        std::vector<const std::wstring*> path;
        writeKey(out, tree.roots[root], path, root);
    }
    out += kEnd;
    out += '\n';
    return out;
}

// ---- reading the file -----------------------------------------------------------------------
// Strict: anything unexpected fails the whole file, with what was wrong in `error`.

std::vector<std::wstring_view> splitFields(std::wstring_view line)
{
    std::vector<std::wstring_view> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t space = line.find(L' ', start);
        // Empty fields are kept, as they carry meaning: in "V  1 s abc" the two spaces enclose the
        // empty name of the default value. An empty line gives one empty field, so fields[0]
        // exists for every line.
        fields.push_back(
            line.substr(start, space == std::wstring_view::npos ? std::wstring_view::npos : space - start));
        if (space == std::wstring_view::npos)
            return fields;
        start = space + 1;
    }
}

// The data of a value line from its form and data fields.
bool parseData(std::wstring_view form, std::wstring_view data, RegValue& value, std::string& error)
{
    if (form == L"s")
    {
        std::wstring text;
        if (!unescape(data, text, error))
            return false;
        // The explicit view matters. Passing the wstring itself would select the template overload
        // and copy the bytes of the string object instead of its characters.
        value.data = bytesOf(std::wstring_view(text));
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
        // The cast selects the width: 4 bytes for form "d", 8 for "q". The value's type is not
        // consulted, so a file may combine any type with any form.
        value.data = dword ? bytesOf(DWORD(number)) : bytesOf(number);
    }
    else if (form == L"x")
    {
        value.data.resize(data.size() / 2);
        if (!vdhost::decodeHex(data, value.data.data()))
        {
            error = "bad hex data";
            return false;
        }
    }
    else
    {
        error = "unknown value form";
        return false;
    }
    return true;
}

// "K <root> <name> ...": the key it names becomes `current`.
bool readKeyLine(const std::vector<std::wstring_view>& fields, Tree& tree, bool rootSeen[kRootCount],
                 RegKey*& current, std::string& error)
{
    if (fields.size() < 2)
    {
        error = "key line without a root";
        return false;
    }
    // Compared without unescaping, which works because the root names hold no character that
    // appendEscaped() would change.
    const auto root = std::find(std::begin(kRootNames), std::end(kRootNames), fields[1]);
    if (root == std::end(kRootNames))
    {
        error = "unknown root";
        return false;
    }
    RegKey* key = &tree.roots[root - std::begin(kRootNames)];
    if (fields.size() == 2)
    {
        // Catches a repeated root line only. A root whose own line is missing is accepted, and its
        // subkeys can still be listed.
        bool& seen = rootSeen[root - std::begin(kRootNames)];
        if (seen)
        {
            error = "root listed twice";
            return false;
        }
        seen = true;
    }
    for (size_t f = 2; f < fields.size(); ++f)
    {
        std::wstring name;
        if (!unescape(fields[f], name, error))
            return false;
        if (name.empty() || name.find(L'\\') != std::wstring::npos)
        {
            error = "bad key name";
            return false;
        }
        RegKey* child = findChild(*key, name);
        const bool last = f + 1 == fields.size();
        // The last name must be new and the ones before it must exist. Both failures are the case
        // where the two flags are equal: last and found is a duplicate, not last and not found is
        // a missing parent.
        if (last == (child != nullptr))
        {
            error = last ? "key listed twice" : "key before its parent";
            return false;
        }
        key = last ? &addChild(*key, std::move(name)) : child;
    }
    // The pointer stays good for the V lines that follow, since they add values and move no keys.
    // The next K line may move keys, but it also sets a new pointer.
    current = key;
    return true;
}

// "V <name> <type> <form> <data>": a value of `current`.
bool readValueLine(const std::vector<std::wstring_view>& fields, RegKey* current, std::string& error)
{
    if (current == nullptr)
    {
        error = "value before any key";
        return false;
    }
    // Spaces inside names and data are escaped, so a valid line splits into exactly five fields,
    // empty ones included.
    if (fields.size() != 5)
    {
        error = "a value line needs 5 fields";
        return false;
    }
    RegValue value;
    if (!unescape(fields[1], value.name, error))
        return false;
    uint64_t type;
    if (!parseDecimal(fields[2], 0xFFFFFFFFu, type))
    {
        error = "bad value type";
        return false;
    }
    value.type = DWORD(type);
    if (!parseData(fields[3], fields[4], value, error))
        return false;
    if (findValue(*current, value.name) != nullptr)
    {
        error = "value listed twice";
        return false;
    }
    current->values.push_back(std::move(value));
    return true;
}

// Fills `tree` from scratch. After a failure it may hold the lines read before the error, so the
// caller must discard it, as adopt() does.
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
    // The writer ends the file with a line end, so a cut in the middle of the last line shows
    // here. A cut between two lines is caught by the test for the end line.
    if (text.empty() || text.back() != L'\n')
    {
        error = "truncated (no final line end)";
        return false;
    }
    const std::vector<std::wstring_view> lines = vdhost::splitLines(text);
    if (lines[0] != vdhost::utf8ToWide(kHeader))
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
    // Skips the header and the end line. The message below uses n + 1 because people count lines
    // from one.
    for (size_t n = 1; n + 1 < lines.size(); ++n)
    {
        const std::vector<std::wstring_view> fields = splitFields(lines[n]);
        bool ok = false;
        if (fields[0] == L"K")
            ok = readKeyLine(fields, tree, rootSeen, current, error);
        else if (fields[0] == L"V")
            ok = readValueLine(fields, current, error);
        else
            error = "unknown line";
        if (!ok)
        {
            error = "line " + std::to_string(n + 1) + ": " + error;
            return false;
        }
    }
    return true;
}

// ---- loading and writing through -----------------------------------------------------------

FileContent readStore(const FileStamp& stamp)
{
    FileContent content;
    content.stamp = stamp;
    content.error = vdhost::readFileContents(store.path, content.bytes);
    return content;
}

// Take what the file holds as the store's state. A damaged or unreadable file is reported
// once, however often it is looked at again unchanged, and nothing of it is kept.
void adopt(FileContent content)
{
    // Equal bytes mean the parsed tree is still right, so only the stamp is renewed. This also
    // spares modify() a new parse on each change and keeps the damage message from repeating.
    const bool unchanged = store.loaded && content.error == store.readError && content.bytes == store.bytes;
    store.stamp = content.stamp;
    if (unchanged)
        return;
    Tree tree;
    std::string error;
    if (content.error == ENOENT)
    {
        // Parsing an empty store, instead of using a blank Tree, gives the roots their names.
        parse(std::string(kHeader) + "\n" + kEnd + "\n", tree, error); // no store yet: an empty one
        store.damaged = false;
    }
    else if (content.error != 0)
    {
        std::fprintf(stderr, "vardino: the registry %s cannot be read (%s); it is not used\n",
                     store.path.c_str(), std::strerror(content.error));
        store.damaged = true;
    }
    else if (!parse(content.bytes, tree, error))
    {
        std::fprintf(stderr, "vardino: the registry %s is damaged (%s); it is left as it is and not used\n",
                     store.path.c_str(), error.c_str());
        store.damaged = true;
    }
    else
    {
        store.damaged = false;
    }
    store.loaded = true;
    store.readError = content.error;
    store.bytes = std::move(content.bytes);
    store.tree = store.damaged ? Tree{} : std::move(tree);
}

// Bring the cached state up to the file when the file changed since it was read.
void refresh()
{
    locate();
    // Taken before the read. If the file changes in between, the stored stamp is already out of
    // date and the next call reads again. While no file exists, the default stamps match and
    // nothing is read.
    const FileStamp stamp = stampOf(store.path);
    if (!store.loaded || stamp != store.stamp)
        adopt(readStore(stamp));
}

// The advisory lock on the file beside the store that writers take in turn.
class WriterLock
{
public:
    explicit WriterLock(const std::string& path)
    {
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // A signal may interrupt the wait, so EINTR tries again. Any other error closes the file
        // and sets m_fd to -1, which ends the loop and makes held() false.
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0)
        {
            if (errno != EINTR)
            {
                ::close(m_fd);
                m_fd = -1;
            }
        }
    }
    ~WriterLock()
    {
        if (m_fd < 0)
            return;
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Apply `change` to the current file's content under the writers' lock and write the result
// through. `change` returns its status and sets `changed` when there is something to write.
LONG modify(const std::function<LONG(Tree&, bool&)>& change)
{
    locate();
    const std::filesystem::path folder = std::filesystem::path(store.path).parent_path();
    if (!folder.empty())
    {
        std::error_code ignored;
        // The error can be ignored because a folder that is still missing makes opening the lock
        // file fail, which is reported as ERROR_CANTWRITE.
        std::filesystem::create_directories(folder, ignored);
    }
    const WriterLock lock(store.path + ".lock");
    if (!lock.held())
        return ERROR_CANTWRITE;
    // Reads even when the stamp is unchanged, unlike refresh(): a write within the clock's
    // resolution and of the same size could leave the stamp equal, and building on old content
    // would undo it.
    adopt(readStore(stampOf(store.path)));
    // Going on would replace the user's file with a nearly empty one.
    if (store.damaged)
        return ERROR_BADDB;
    // The change works on a copy, so an error status or a failed write leaves the cache matching
    // the file.
    Tree tree = store.tree;
    bool changed = false;
    const LONG status = change(tree, changed);
    if (status != ERROR_SUCCESS || !changed)
        return status;
    std::string bytes = serialize(tree);
    if (vdhost::replaceFileContents(store.path, bytes) != 0)
        return ERROR_CANTWRITE;
    store.tree = std::move(tree);
    store.bytes = std::move(bytes);
    store.readError = 0;
    // Taken while the lock is still held, so that the next refresh() does not reread what was just
    // written.
    store.stamp = stampOf(store.path);
    return ERROR_SUCCESS;
}

// ---- handles and paths ----------------------------------------------------------------------

// The root a predefined handle stands for, or -1.
int rootOf(HKEY key)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(key);
    return value >= kRootBase && value < kRootBase + kRootCount ? int(value - kRootBase) : -1;
}

LONG resolveHandle(HKEY key, OpenKey& out)
{
    const int root = rootOf(key);
    if (root >= 0)
    {
        out = OpenKey{root, {}};
        return ERROR_SUCCESS;
    }
    // A handle that is not predefined must be in the table; null, closed and made-up ones are not.
    const auto found = store.handles.find(reinterpret_cast<uintptr_t>(key));
    if (found == store.handles.end())
        return ERROR_INVALID_HANDLE;
    out = found->second;
    return ERROR_SUCCESS;
}

// The key `subKey` names below the key of `key`: the handle's path followed by the names of
// the backslash-separated `subKey` (null or empty: none). One trailing backslash is allowed;
// an empty name elsewhere is an error. `handleDepth`, when given, receives the depth of the
// handle's own key.
LONG resolvePath(HKEY key, LPCWSTR subKey, OpenKey& out, size_t* handleDepth = nullptr)
{
    const LONG status = resolveHandle(key, out);
    if (status != ERROR_SUCCESS)
        return status;
    if (handleDepth != nullptr)
        *handleDepth = out.path.size();
    std::wstring_view rest(subKey == nullptr ? L"" : subKey);
    while (!rest.empty())
    {
        const size_t slash = rest.find(L'\\');
        // Without a backslash `slash` is npos and the whole rest is the name. "A\B\" gives A and
        // B, then an empty rest ends the loop; a leading or doubled backslash gives an empty name
        // and the error below.
        const std::wstring_view name = rest.substr(0, slash);
        if (name.empty())
            return ERROR_BAD_PATHNAME;
        if (name.size() > 255)
            return ERROR_INVALID_PARAMETER;
        out.path.emplace_back(name);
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
    // Points into the cached tree, so it is good only while storeMutex is held and until the next
    // refresh or change. A handle can outlive its key, hence ERROR_KEY_DELETED when the path is
    // gone.
    key = findKey(store.tree, open.root, open.path);
    return key == nullptr ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

// Apply `change` to the key of an open handle, written through as `modify` does.
LONG modifyKey(HKEY handle, const std::function<LONG(RegKey&, bool&)>& change)
{
    OpenKey open;
    const LONG status = resolveHandle(handle, open);
    if (status != ERROR_SUCCESS)
        return status;
    return modify(
        [&](Tree& tree, bool& changed)
        {
            // Looked up in the copy that modify() made after rereading the file, not in
            // store.tree, so that the change reaches what gets written.
            RegKey* key = findKey(tree, open.root, open.path);
            return key == nullptr ? LONG(ERROR_KEY_DELETED) : change(*key, changed);
        });
}

std::wstring_view nameOf(LPCWSTR name)
{
    return name == nullptr ? std::wstring_view() : std::wstring_view(name);
}

// The subkey or value at `index` of an open key, for enumeration, its name delivered into a
// buffer of *nameSize characters; *nameSize becomes the name's length.
template <class Item>
LONG enumerate(HKEY key, DWORD index, std::vector<Item> RegKey::*items, LPWSTR name, LPDWORD nameSize,
               const Item*& item)
{
    if (name == nullptr || nameSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    RegKey* found = nullptr;
    const LONG status = keyForRead(key, found);
    if (status != ERROR_SUCCESS)
        return status;
    const std::vector<Item>& list = found->*items;
    // Subkeys come in name order and values in creation order. Deleting an item moves the later
    // ones down by one, so indexes are not stable across changes.
    if (index >= list.size())
        return ERROR_NO_MORE_ITEMS;
    item = &list[index];
    // One place is kept for the NUL: a name of 5 characters needs *nameSize of at least 6. Since
    // success sets *nameSize to 5, a caller must restore the buffer size before each call.
    if (item->name.size() >= *nameSize)
        return ERROR_MORE_DATA;
    std::copy(item->name.begin(), item->name.end(), name);
    name[item->name.size()] = L'\0';
    *nameSize = DWORD(item->name.size());
    return ERROR_SUCCESS;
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
    // Rounds up to whole characters: with a 4-byte wchar_t, 5 bytes become 8.
    data.resize((data.size() + sizeof(wchar_t) - 1) / sizeof(wchar_t) * sizeof(wchar_t), 0);
    auto unitAtFromEnd = [&data](size_t back)
    { return numberAt<uint32_t>(data.data() + data.size() - back * sizeof(wchar_t)); };
    const size_t units = data.size() / sizeof(wchar_t);
    if (single)
    {
        // Adds a NUL only when the last unit is not one already, so text stored with its
        // terminator does not grow.
        if (units == 0 || unitAtFromEnd(1) != 0)
            data.resize(data.size() + sizeof(wchar_t), 0);
        return data;
    }
    if (units == 1 && unitAtFromEnd(1) == 0)
        return data; // an empty list
    // A list without a final NUL gets two, one for its last string and one for the list. A list
    // ending in a single NUL gets only the second.
    if (unitAtFromEnd(1) != 0)
        data.resize(data.size() + 2 * sizeof(wchar_t), 0);
    else if (units < 2 || unitAtFromEnd(2) != 0)
        data.resize(data.size() + sizeof(wchar_t), 0);
    return data;
}

// Serves size queries as well: with null `data` the needed size is returned with success. When the
// buffer is too small, the type and needed size are set, but no data is copied.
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
    // Saved first, because the next line replaces the caller's buffer size with the needed size.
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

// Opening an existing key also goes through modify(), so it needs the lock file and fails with
// ERROR_BADDB on a damaged store. The file is rewritten only when a key was added, and a handle is
// made only after that write succeeded.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD options, REGSAM, LPSECURITY_ATTRIBUTES,
                     PHKEY result, LPDWORD disposition)
{
    if (result == nullptr || options != REG_OPTION_NON_VOLATILE)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(storeMutex);
    OpenKey open;
    size_t handleDepth = 0;
    LONG status = resolvePath(key, subKey, open, &handleDepth);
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
                    // Names that came from the handle must still exist; only those from `subKey`
                    // may be created. With a handle two levels deep and "Main\View", levels 0 and
                    // 1 must be found, while 2 and 3 are added if missing. This keeps a handle to
                    // a deleted key from bringing it back.
                    if (i < handleDepth)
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
    const LONG status = resolvePath(key, subKey, open);
    if (status != ERROR_SUCCESS)
        return status;
    refresh();
    // A damaged store, a missing key and a handle whose own key was deleted all give the same
    // answer here.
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
    return modifyKey(key,
                     [&](RegKey& at, bool& changed)
                     {
                         RegValue* value = findValue(at, nameOf(valueName));
                         if (value == nullptr)
                         {
                             // New values go to the end, which is the creation order that
                             // enumeration shows. An existing value keeps its place and the
                             // spelling of its name.
                             at.values.push_back(RegValue{std::wstring(nameOf(valueName)), REG_NONE, {}});
                             value = &at.values.back();
                         }
                         value->type = type;
                         // Null data with size 0 is accepted and stores an empty value.
                         value->data.assign(data, data + dataSize);
                         changed = true;
                         return LONG(ERROR_SUCCESS);
                     });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    return modifyKey(key,
                     [&](RegKey& at, bool& changed)
                     {
                         const RegValue* value = findValue(at, nameOf(valueName));
                         if (value == nullptr)
                             return LONG(ERROR_FILE_NOT_FOUND);
                         // The value lies inside the vector, so its distance from data() is its
                         // index.
                         at.values.erase(at.values.begin() + (value - at.values.data()));
                         changed = true;
                         return LONG(ERROR_SUCCESS);
                     });
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    // Null is refused, but an empty string passes and means the handle's own key.
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(storeMutex);
    OpenKey open;
    const LONG status = resolvePath(key, subKey, open);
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
            // Only a key without subkeys can be deleted; its values go with it. Handles open on it
            // stay in the table and give ERROR_KEY_DELETED, or work again once a key with the same
            // path exists.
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
    std::lock_guard<std::mutex> lock(storeMutex);
    const RegKey* subkey = nullptr;
    const LONG status = enumerate(key, index, &RegKey::subkeys, name, nameSize, subkey);
    if (status != ERROR_SUCCESS)
        return status;
    // The store keeps neither classes nor write times, so the class comes back empty and the time
    // as zero.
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
    std::lock_guard<std::mutex> lock(storeMutex);
    const RegValue* value = nullptr;
    const LONG status = enumerate(key, index, &RegKey::values, name, nameSize, value);
    if (status != ERROR_SUCCESS)
        return status;
    // The name is already delivered at this point. If the data buffer is too small, the call
    // returns ERROR_MORE_DATA with the name filled in and *nameSize changed to its length.
    return deliverData(*value, type, data, dataSize);
}

LONG RegCloseKey(HKEY key)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    // Predefined handles are not in the table, so closing one does nothing and it stays usable.
    if (rootOf(key) >= 0)
        return ERROR_SUCCESS;
    return store.handles.erase(reinterpret_cast<uintptr_t>(key)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegFlushKey(HKEY key)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    OpenKey open;
    // Changes reach the file before the call that makes them returns, so nothing is left to flush
    // and only the handle is checked.
    return resolveHandle(key, open);
}

namespace vdhost
{
void registryReset()
{
    std::lock_guard<std::mutex> lock(storeMutex);
    // Forgets the cache, the chosen path and all open handles, but leaves the file alone. The next
    // use reads the environment variable again, and handle numbers start over at 0x10000.
    store = Store{};
}
} // namespace vdhost
