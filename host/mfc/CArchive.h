#pragma once
// CArchive: the class library's binary serialisation stream over a CFile, byte-compatible
// with the Windows original: little-endian integers, IEEE doubles, strings as UTF-16LE with
// the original's length prefixes and Unicode marker, counts as WriteCount writes them, and
// object records with new-class tags, class records and back references.
//
// Reading is bounded: every count and length is checked against the bytes that remain
// before anything is allocated or read, and a short or malformed stream throws a
// CArchiveException (endOfFile, badIndex, badClass, badSchema, generic) instead of reading
// past the end. Exceptions are thrown as pointers, as in the original (catch CException*,
// then Delete()).

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win/WinTypes.h"

class CFile;

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    ~CArchive(); // flushes a storing archive unless bNoFlushOnDelete
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const;
    BOOL IsStoring() const;
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const;
    CFile* GetFile() const;

    // The schema of the object being read (valid inside Serialize of a VERSIONABLE_SCHEMA
    // class); (UINT)-1 otherwise.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema);

    // Raw bytes. Read returns the number read (fewer at the end of the file).
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    void Flush();
    void Close();
    void Abort();

    // Text lines (CR LF written; CR LF or LF read).
    void WriteString(const wchar_t* text);
    BOOL ReadString(CString& text);

    // Element counts: WORD, or 0xFFFF then DWORD, or 0xFFFFFFFF then a 64-bit count.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR count);

    // Object records. Reading refuses objects nested more than 1024 deep (an object's
    // Serialize reading another object, and so on) with CArchiveException::genericException,
    // rather than overflowing the stack on a damaged archive.
    CObject* ReadObject(const CRuntimeClass* requested);
    void WriteObject(const CObject* object);
    CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr,
                             DWORD* objectTag = nullptr);
    void WriteClass(const CRuntimeClass* runtimeClass);
    void SerializeClass(const CRuntimeClass* runtimeClass);
    void MapObject(const CObject* object);

    // Bounded reading: the bytes still to be read (buffer and file), and a check that throws
    // CArchiveException::endOfFile when fewer than `bytes` remain.
    ULONGLONG BytesRemaining() const;
    void EnsureAvailable(ULONGLONG bytes) const;

    // Numbers as their little-endian bytes; a bool is one byte 0 or 1 and a wchar_t one UTF-16
    // unit (a character beyond the BMP has no one-unit form and is refused rather than cut).
    CArchive& operator<<(bool value) { return storeAs(static_cast<BYTE>(value ? 1 : 0)); }
    CArchive& operator<<(char value) { return storeAs(value); }
    CArchive& operator<<(signed char value) { return storeAs(value); }
    CArchive& operator<<(BYTE value) { return storeAs(value); }
    CArchive& operator<<(short value) { return storeAs(value); }
    CArchive& operator<<(WORD value) { return storeAs(value); }
    CArchive& operator<<(wchar_t value) { return storeAs(utf16Unit(value)); }
    CArchive& operator<<(int value) { return storeAs(value); }  // LONG, INT
    CArchive& operator<<(UINT value) { return storeAs(value); } // DWORD
    CArchive& operator<<(LONGLONG value) { return storeAs(value); }
    CArchive& operator<<(ULONGLONG value) { return storeAs(value); }
    CArchive& operator<<(float value) { return storeAs(value); }
    CArchive& operator<<(double value) { return storeAs(value); }

    CArchive& operator>>(bool& value) { return loadAs<BYTE>(value); }
    CArchive& operator>>(char& value) { return loadAs<char>(value); }
    CArchive& operator>>(signed char& value) { return loadAs<signed char>(value); }
    CArchive& operator>>(BYTE& value) { return loadAs<BYTE>(value); }
    CArchive& operator>>(short& value) { return loadAs<short>(value); }
    CArchive& operator>>(WORD& value) { return loadAs<WORD>(value); }
    CArchive& operator>>(wchar_t& value) { return loadAs<WORD>(value); }
    CArchive& operator>>(int& value) { return loadAs<int>(value); }
    CArchive& operator>>(UINT& value) { return loadAs<UINT>(value); }
    CArchive& operator>>(LONGLONG& value) { return loadAs<LONGLONG>(value); }
    CArchive& operator>>(ULONGLONG& value) { return loadAs<ULONGLONG>(value); }
    CArchive& operator>>(float& value) { return loadAs<float>(value); }
    CArchive& operator>>(double& value) { return loadAs<double>(value); }

    CObject* m_pDocument = nullptr;

private:
    template <class STORED> CArchive& storeAs(STORED value)
    {
        writeScalar(&value, sizeof(STORED));
        return *this;
    }
    // Reads a STORED and converts it to the caller's type (a BYTE to bool, a WORD to wchar_t).
    template <class STORED, class TYPE> CArchive& loadAs(TYPE& value)
    {
        STORED stored;
        readScalar(&stored, sizeof(STORED));
        value = static_cast<TYPE>(stored);
        return *this;
    }
    void writeScalar(const void* bytes, UINT size);
    void readScalar(void* bytes, UINT size); // all of them, or CArchiveException::endOfFile
    static WORD utf16Unit(wchar_t value);

    struct Impl;
    Impl* m_impl;
};

// Strings: written as a Unicode CString (0xFF, 0xFFFE marker, length, UTF-16LE); read in
// either form (an ANSI string in an archive is Windows-1251 text).
CArchive& operator<<(CArchive& ar, const CString& text);
CArchive& operator>>(CArchive& ar, CString& text);
// A wide C string is stored as a CString (without this, `ar << L"text"` would pick the bool
// inserter).
CArchive& operator<<(CArchive& ar, const wchar_t* text);

// Objects: a null tag, a back reference, or a class record (new or by reference) followed by
// the object's Serialize.
CArchive& operator<<(CArchive& ar, const CObject* object);
CArchive& operator>>(CArchive& ar, CObject*& object);
CArchive& operator>>(CArchive& ar, const CObject*& object);
