#include "mfc/CArchive.h"

#include "mfc/CException.h"
#include "mfc/CFile.h"
#include "win/WinString.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

static_assert(std::endian::native == std::endian::little, "archive values are copied as little-endian bytes");

namespace
{
// Object record tags.
constexpr WORD wNullTag = 0;                // a null object
constexpr WORD wNewClassTag = 0xFFFF;       // a class record follows
constexpr WORD wClassTag = 0x8000;          // a class index (low 15 bits) follows as a reference
constexpr WORD wBigObjectTag = 0x7FFF;      // a DWORD tag follows
constexpr DWORD dwBigClassTag = 0x80000000; // a class index in a DWORD tag
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;  // the most classes and objects one archive maps

constexpr UINT nMinBufferSize = 128;

// Object records nest (an object's Serialize reads the objects it refers to), one ReadObject
// and Serialize deep on the stack per level. Deeper nesting than this is refused as a
// damaged archive rather than left to overflow the stack: real data nests a few levels, and
// 1024 levels stay well inside a thread's stack also in a sanitizer build (about 2 KB a level).
constexpr UINT nMaxReadDepth = 1024;

// A reference to a class or an object mapped before: its index in a WORD tag (with wClassTag
// for a class), or wBigObjectTag then a DWORD tag (with dwBigClassTag) when the index does
// not fit in 15 bits.
void writeReference(CArchive& ar, DWORD index, bool isClass)
{
    if (index < wBigObjectTag)
        ar << static_cast<WORD>((isClass ? wClassTag : 0) | index);
    else
        ar << wBigObjectTag << ((isClass ? dwBigClassTag : 0) | index);
}

// The wide part of counts and string lengths, after their WORD escape 0xFFFF: a DWORD, or
// 0xFFFFFFFF then a 64-bit value.
void writeWideLength(CArchive& ar, ULONGLONG value)
{
    if (value < 0xFFFFFFFF)
        ar << static_cast<DWORD>(value);
    else
        ar << static_cast<DWORD>(0xFFFFFFFF) << value;
}

ULONGLONG readWideLength(CArchive& ar)
{
    DWORD value32 = 0;
    ar >> value32;
    if (value32 != 0xFFFFFFFF)
        return value32;
    ULONGLONG value64 = 0;
    ar >> value64;
    return value64;
}

struct LoadEntry
{
    void* pointer; // a CRuntimeClass* or a CObject*
    bool isClass;
};
} // namespace

struct CArchive::Impl
{
    CFile* file = nullptr;
    UINT mode = 0;
    BYTE* buffer = nullptr;
    UINT bufferSize = 0;
    bool ownsBuffer = false;
    // Loading: [current, end) are read from the file and not yet consumed.
    // Storing: [0, current) are waiting to be written.
    UINT current = 0;
    UINT end = 0;
    UINT objectSchema = static_cast<UINT>(-1);
    UINT readDepth = 0; // ReadObject calls in progress
    DWORD mapCount = 1;
    bool mapsReady = false;
    std::unordered_map<const void*, DWORD> storeMap;
    std::vector<LoadEntry> loadArray;
    std::unordered_map<const CRuntimeClass*, UINT> schemaMap;
    CString fileName;

    bool loading() const { return (mode & CArchive::load) != 0; }

    [[noreturn]] void fail(int cause) const { AfxThrowArchiveException(cause, fileName); }

    CFile& openFile() const
    {
        if (file == nullptr)
            fail(CArchiveException::genericException);
        return *file;
    }

    void checkLoading() const
    {
        if (!loading())
            fail(CArchiveException::writeOnly);
        openFile();
    }

    void checkStoring() const
    {
        if (loading())
            fail(CArchiveException::readOnly);
        openFile();
    }

    void fill()
    {
        current = 0;
        end = file->Read(buffer, bufferSize);
    }

    // Up to `count` bytes; fewer only at the end of the file.
    UINT read(void* out, UINT count)
    {
        BYTE* target = static_cast<BYTE*>(out);
        UINT done = 0;
        while (done < count)
        {
            if (current == end)
            {
                // Large reads go straight to the file once the buffer is drained.
                if (count - done >= bufferSize)
                {
                    const UINT n = file->Read(target + done, count - done);
                    done += n;
                    break;
                }
                fill();
                if (end == 0)
                    break;
            }
            const UINT n = std::min(count - done, end - current);
            std::memcpy(target + done, buffer + current, n);
            current += n;
            done += n;
        }
        return done;
    }

    void readExact(void* out, UINT count)
    {
        checkLoading();
        if (read(out, count) != count)
            fail(CArchiveException::endOfFile);
    }

    void flushStore()
    {
        if (current != 0)
        {
            const UINT n = current;
            current = 0;
            file->Write(buffer, n);
        }
    }

    void write(const void* in, UINT count)
    {
        checkStoring();
        const BYTE* source = static_cast<const BYTE*>(in);
        if (count > bufferSize - current)
        {
            flushStore();
            if (count >= bufferSize)
            {
                file->Write(source, count);
                return;
            }
        }
        std::memcpy(buffer + current, source, count);
        current += count;
    }

    void prepareMaps()
    {
        if (mapsReady)
            return;
        mapsReady = true;
        mapCount = 1;
        if (loading())
            loadArray.push_back({nullptr, false}); // index 0: the null tag
    }

    void checkCount() const
    {
        if (mapCount >= nMaxMapCount)
            fail(CArchiveException::badIndex);
    }
};

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* buffer) : m_impl(new Impl)
{
    if (file == nullptr)
    {
        delete m_impl;
        AfxThrowInvalidArgException();
    }
    m_impl->file = file;
    m_impl->mode = mode;
    m_impl->fileName = file->GetFilePath();
    if (buffer != nullptr && bufferSize > 0)
    {
        m_impl->buffer = static_cast<BYTE*>(buffer);
        m_impl->bufferSize = static_cast<UINT>(bufferSize);
    }
    else
    {
        m_impl->bufferSize =
            bufferSize > static_cast<int>(nMinBufferSize) ? static_cast<UINT>(bufferSize) : nMinBufferSize;
        m_impl->buffer = new BYTE[m_impl->bufferSize];
        m_impl->ownsBuffer = true;
    }
}

CArchive::~CArchive()
{
    if (m_impl->file != nullptr && !(m_impl->mode & bNoFlushOnDelete))
    {
        // A destructor cannot report a failed write; Close does, for callers who need it.
        try
        {
            Close();
        }
        catch (CException* e)
        {
            e->Delete();
        }
    }
    Abort();
    if (m_impl->ownsBuffer)
        delete[] m_impl->buffer;
    delete m_impl;
}

BOOL CArchive::IsLoading() const
{
    return m_impl->loading() ? TRUE : FALSE;
}

BOOL CArchive::IsStoring() const
{
    return m_impl->loading() ? FALSE : TRUE;
}

BOOL CArchive::IsBufferEmpty() const
{
    return m_impl->loading() ? m_impl->current == m_impl->end : m_impl->current == 0;
}

CFile* CArchive::GetFile() const
{
    return m_impl->file;
}

UINT CArchive::GetObjectSchema()
{
    // Answers once per object: a second call inside the same Serialize gets -1.
    const UINT schema = m_impl->objectSchema;
    m_impl->objectSchema = static_cast<UINT>(-1);
    return schema;
}

void CArchive::SetObjectSchema(UINT schema)
{
    m_impl->objectSchema = schema;
}

UINT CArchive::Read(void* buffer, UINT count)
{
    m_impl->checkLoading();
    if (count == 0)
        return 0;
    if (buffer == nullptr)
        AfxThrowInvalidArgException();
    return m_impl->read(buffer, count);
}

void CArchive::Write(const void* buffer, UINT count)
{
    m_impl->checkStoring();
    if (count == 0)
        return;
    if (buffer == nullptr)
        AfxThrowInvalidArgException();
    m_impl->write(buffer, count);
}

void CArchive::Flush()
{
    CFile& file = m_impl->openFile();
    if (m_impl->loading())
    {
        // Give back what was read ahead, so the file stands just after the last byte used.
        if (m_impl->end != m_impl->current)
            file.Seek(-static_cast<LONGLONG>(m_impl->end - m_impl->current), CFile::current);
        m_impl->current = m_impl->end = 0;
    }
    else
    {
        m_impl->flushStore();
    }
}

void CArchive::Close()
{
    if (m_impl->file == nullptr)
        return;
    Flush();
    m_impl->file = nullptr;
}

void CArchive::Abort()
{
    m_impl->file = nullptr;
    m_impl->current = m_impl->end = 0;
}

void CArchive::WriteString(const wchar_t* text)
{
    if (text == nullptr)
        AfxThrowInvalidArgException();
    m_impl->checkStoring();
    const std::string bytes = vdhost::wideToUtf8(text);
    std::string lines;
    lines.reserve(bytes.size());
    for (const char ch : bytes)
    {
        if (ch == '\n')
            lines += '\r';
        lines += ch;
    }
    m_impl->write(lines.data(), static_cast<UINT>(lines.size()));
}

BOOL CArchive::ReadString(CString& text)
{
    m_impl->checkLoading();
    std::string line;
    bool any = false;
    char ch;
    while (m_impl->read(&ch, 1) == 1)
    {
        any = true;
        if (ch == '\n')
            break;
        line += ch;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    text = CString(vdhost::decodeText(line));
    return any ? TRUE : FALSE;
}

DWORD_PTR CArchive::ReadCount()
{
    WORD count16 = 0;
    *this >> count16;
    if (count16 != 0xFFFF)
        return count16;
    return static_cast<DWORD_PTR>(readWideLength(*this));
}

void CArchive::WriteCount(DWORD_PTR count)
{
    if (count < 0xFFFF)
    {
        *this << static_cast<WORD>(count);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    writeWideLength(*this, count);
}

void CArchive::MapObject(const CObject* object)
{
    m_impl->prepareMaps();
    if (object == nullptr)
        return;
    m_impl->checkCount();
    if (m_impl->loading())
        m_impl->loadArray.push_back({const_cast<CObject*>(object), false});
    else
        m_impl->storeMap[object] = m_impl->mapCount;
    ++m_impl->mapCount;
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass)
{
    if (runtimeClass == nullptr)
        AfxThrowInvalidArgException();
    m_impl->checkStoring();
    if (runtimeClass->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException(); // not a serial class
    m_impl->prepareMaps();
    const auto found = m_impl->storeMap.find(runtimeClass);
    if (found != m_impl->storeMap.end())
    {
        writeReference(*this, found->second, true);
        return;
    }
    *this << wNewClassTag;
    runtimeClass->Store(*this);
    m_impl->checkCount();
    m_impl->storeMap[runtimeClass] = m_impl->mapCount++;
}

void CArchive::WriteObject(const CObject* object)
{
    m_impl->checkStoring();
    m_impl->prepareMaps();
    if (object == nullptr)
    {
        *this << wNullTag;
        return;
    }
    const auto found = m_impl->storeMap.find(object);
    if (found != m_impl->storeMap.end())
    {
        writeReference(*this, found->second, false);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    m_impl->checkCount();
    m_impl->storeMap[object] = m_impl->mapCount++;
    const_cast<CObject*>(object)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema, DWORD* objectTag)
{
    m_impl->checkLoading();
    if (requested != nullptr && requested->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException(); // not a serial class
    m_impl->prepareMaps();

    WORD tag16 = 0;
    *this >> tag16;
    DWORD tag = 0;
    if (tag16 == wBigObjectTag)
        *this >> tag;
    else
        tag = (static_cast<DWORD>(tag16 & wClassTag) << 16) | (tag16 & ~wClassTag);

    if (!(tag & dwBigClassTag))
    {
        // An object reference where only a class may stand.
        if (objectTag == nullptr)
            m_impl->fail(CArchiveException::badIndex);
        *objectTag = tag;
        return nullptr;
    }

    CRuntimeClass* runtimeClass = nullptr;
    UINT storedSchema = 0;
    if (tag16 == wNewClassTag)
    {
        runtimeClass = CRuntimeClass::Load(*this, &storedSchema);
        // Unknown, or known but not a serial class.
        if (runtimeClass == nullptr || runtimeClass->m_wSchema == 0xFFFF)
            m_impl->fail(CArchiveException::badClass);
        if ((runtimeClass->m_wSchema & ~VERSIONABLE_SCHEMA) != storedSchema)
        {
            if (!(runtimeClass->m_wSchema & VERSIONABLE_SCHEMA))
                m_impl->fail(CArchiveException::badSchema);
            // Remembered for later objects of this class in the same archive.
            m_impl->schemaMap[runtimeClass] = storedSchema;
        }
        m_impl->checkCount();
        m_impl->loadArray.push_back({runtimeClass, true});
        ++m_impl->mapCount;
    }
    else
    {
        const DWORD index = tag & ~dwBigClassTag;
        if (index == 0 || index >= m_impl->loadArray.size() || !m_impl->loadArray[index].isClass)
            m_impl->fail(CArchiveException::badIndex);
        runtimeClass = static_cast<CRuntimeClass*>(m_impl->loadArray[index].pointer);
        const auto found = m_impl->schemaMap.find(runtimeClass);
        storedSchema = found != m_impl->schemaMap.end() ? found->second
                                                        : (runtimeClass->m_wSchema & ~VERSIONABLE_SCHEMA);
    }

    if (requested != nullptr && !runtimeClass->IsDerivedFrom(requested))
        m_impl->fail(CArchiveException::badClass);

    if (schema != nullptr)
        *schema = storedSchema;
    else
        m_impl->objectSchema = storedSchema;
    if (objectTag != nullptr)
        *objectTag = tag;
    return runtimeClass;
}

void CArchive::SerializeClass(const CRuntimeClass* runtimeClass)
{
    if (IsStoring())
        WriteClass(runtimeClass);
    else
        ReadClass(runtimeClass);
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested)
{
    UINT schema = 0;
    DWORD tag = 0;
    CRuntimeClass* runtimeClass = ReadClass(requested, &schema, &tag);

    if (runtimeClass == nullptr)
    {
        // A reference to an object read before (or the null tag).
        if (tag >= m_impl->loadArray.size() || m_impl->loadArray[tag].isClass)
            m_impl->fail(CArchiveException::badIndex);
        CObject* object = static_cast<CObject*>(m_impl->loadArray[tag].pointer);
        if (object != nullptr && requested != nullptr && !object->IsKindOf(requested))
            m_impl->fail(CArchiveException::badClass);
        return object;
    }

    if (runtimeClass->m_pfnCreateObject == nullptr)
        m_impl->fail(CArchiveException::badClass);
    if (m_impl->readDepth >= nMaxReadDepth)
        m_impl->fail(CArchiveException::genericException);
    m_impl->checkCount();
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    if (object == nullptr)
        AfxThrowMemoryException();

    // Mapped before Serialize, so the object's own fields may refer back to it.
    const size_t slot = m_impl->loadArray.size();
    m_impl->loadArray.push_back({object.get(), false});
    ++m_impl->mapCount;

    const UINT savedSchema = m_impl->objectSchema;
    m_impl->objectSchema = schema;
    ++m_impl->readDepth;
    try
    {
        object->Serialize(*this);
    }
    catch (...)
    {
        // The half-read object is nobody's: its slot is cleared and it is freed.
        --m_impl->readDepth;
        m_impl->objectSchema = savedSchema;
        m_impl->loadArray[slot].pointer = nullptr;
        throw;
    }
    --m_impl->readDepth;
    m_impl->objectSchema = savedSchema;
    return object.release();
}

ULONGLONG CArchive::BytesRemaining() const
{
    if (!m_impl->loading() || m_impl->file == nullptr)
        return 0;
    const ULONGLONG buffered = m_impl->end - m_impl->current;
    const ULONGLONG length = m_impl->file->GetLength();
    const ULONGLONG position = m_impl->file->GetPosition();
    return buffered + (length > position ? length - position : 0);
}

void CArchive::EnsureAvailable(ULONGLONG bytes) const
{
    m_impl->checkLoading();
    if (bytes > BytesRemaining())
        m_impl->fail(CArchiveException::endOfFile);
}

// The archive's integers have the Windows original's widths.
static_assert(sizeof(short) == 2 && sizeof(int) == 4 && sizeof(float) == 4 && sizeof(double) == 8);

void CArchive::writeScalar(const void* bytes, UINT size)
{
    m_impl->write(bytes, size);
}

void CArchive::readScalar(void* bytes, UINT size)
{
    m_impl->readExact(bytes, size);
}

WORD CArchive::utf16Unit(wchar_t value)
{
    if (value < 0 || value > 0xFFFF)
        AfxThrowInvalidArgException();
    return static_cast<WORD>(value);
}

namespace
{
// The length prefix of a string: 0xFF 0xFFFE marks UTF-16, then the length as one BYTE
// (< 0xFF), or 0xFF and a WORD (< 0xFFFE), or 0xFFFF and a DWORD (< 0xFFFFFFFF), or
// 0xFFFFFFFF and a 64-bit length.
void writeStringLength(CArchive& ar, ULONGLONG length)
{
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    if (length < 0xFF)
    {
        ar << static_cast<BYTE>(length);
        return;
    }
    ar << static_cast<BYTE>(0xFF);
    if (length < 0xFFFE)
    {
        ar << static_cast<WORD>(length);
        return;
    }
    ar << static_cast<WORD>(0xFFFF);
    writeWideLength(ar, length);
}

// The length in characters; `unitSize` is 1 for an ANSI string and 2 for UTF-16.
ULONGLONG readStringLength(CArchive& ar, int& unitSize)
{
    unitSize = 1;
    BYTE length8 = 0;
    ar >> length8;
    if (length8 < 0xFF)
        return length8;
    WORD length16 = 0;
    ar >> length16;
    if (length16 == 0xFFFE)
    {
        unitSize = 2;
        ar >> length8;
        if (length8 < 0xFF)
            return length8;
        ar >> length16;
    }
    if (length16 < 0xFFFF)
        return length16;
    return readWideLength(ar);
}

// Reads exactly `bytes` bytes (checked by the caller against what remains).
void readAll(CArchive& ar, void* out, ULONGLONG bytes)
{
    char* target = static_cast<char*>(out);
    while (bytes > 0)
    {
        const UINT chunk = static_cast<UINT>(std::min<ULONGLONG>(bytes, 0x40000000));
        if (ar.Read(target, chunk) != chunk)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        target += chunk;
        bytes -= chunk;
    }
}
} // namespace

CArchive& operator<<(CArchive& ar, const CString& text)
{
    const std::u16string units = vdhost::wideToUtf16(text.view());
    writeStringLength(ar, units.size());
    if (units.empty())
        return ar;
    // UTF-16LE: the units' bytes as they lie in memory on this little-endian machine.
    const size_t bytes = units.size() * sizeof(char16_t);
    const char* data = reinterpret_cast<const char*>(units.data());
    for (size_t done = 0; done < bytes;)
    {
        const UINT chunk = static_cast<UINT>(std::min<size_t>(bytes - done, 0x40000000));
        ar.Write(data + done, chunk);
        done += chunk;
    }
    return ar;
}

CArchive& operator<<(CArchive& ar, const wchar_t* text)
{
    return ar << CString(text);
}

CArchive& operator>>(CArchive& ar, CString& text)
{
    int unitSize = 1;
    const ULONGLONG length = readStringLength(ar, unitSize);
    // Refuse a length the archive cannot hold before allocating for it (checking the length
    // first keeps the byte count from overflowing).
    ar.EnsureAvailable(length);
    const ULONGLONG bytes = length * static_cast<ULONGLONG>(unitSize);
    ar.EnsureAvailable(bytes);
    if (unitSize == 2)
    {
        std::u16string units(static_cast<size_t>(length), u'\0');
        readAll(ar, units.data(), bytes);
        text = CString(vdhost::utf16ToWide(units));
    }
    else
    {
        // ANSI strings in archives written by the Russian builds are Windows-1251.
        std::string ansi(static_cast<size_t>(length), '\0');
        readAll(ar, ansi.data(), bytes);
        text = CString(vdhost::cp1251ToWide(ansi));
    }
    return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* object)
{
    ar.WriteObject(object);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& object)
{
    object = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& object)
{
    object = ar.ReadObject(nullptr);
    return ar;
}
