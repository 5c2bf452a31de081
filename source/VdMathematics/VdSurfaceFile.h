#pragma once
// Reading and writing the part files of a TIN surface (".pnt", ".tin"): an MFC archive that
// starts with the part's header text and the version 1.0. A part is saved by filing it into
// memory and writing the bytes to a new file in the same folder that then replaces the old
// one, so a failed save leaves the stored part as it was.

#include "mfc/CString.h"

class CArchive;

namespace vdmt
{
constexpr double kSurfaceFileVersion = 1.0;

// How far reading a part file got.
enum class SurfaceFileRead
{
    read,       // read through
    noFile,     // the file does not exist
    badHeader,  // a foreign header: nothing read
    badVersion, // another version: nothing read
    damaged,    // a count or a value the file cannot hold: nothing kept
    unreadable, // the file could not be opened or ended early
};

// Files the header and version, then calls `body` with the archive; false when anything fails.
template <class Body> bool saveSurfaceFile(const CString& path, const wchar_t* header, Body body);
// Opens the file, checks header (case-insensitively) and version and calls `body` (which throws
// the archive's exceptions on a short file, or returns false for damaged content).
template <class Body> SurfaceFileRead loadSurfaceFile(const CString& path, const wchar_t* header, Body body);

bool writeFileBytes(const CString& path, const std::string& bytes);
bool fileExists(const CString& path);
} // namespace vdmt

#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CFile.h"
#include "mfc/CMemFile.h"

#include <cstdlib>
#include <string>

template <class Body> bool vdmt::saveSurfaceFile(const CString& path, const wchar_t* header, Body body)
{
    if (path.IsEmpty())
        return false;
    try
    {
        CMemFile memory;
        {
            CArchive ar(&memory, CArchive::store);
            ar << CString(header) << kSurfaceFileVersion;
            body(ar);
            ar.Close();
        }
        const ULONGLONG length = memory.GetLength();
        BYTE* buffer = memory.Detach();
        std::string bytes(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
        std::free(buffer);
        return writeFileBytes(path, bytes);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    return false;
}

template <class Body>
vdmt::SurfaceFileRead vdmt::loadSurfaceFile(const CString& path, const wchar_t* header, Body body)
{
    if (!fileExists(path))
        return SurfaceFileRead::noFile;
    try
    {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
            return SurfaceFileRead::unreadable;
        CArchive ar(&file, CArchive::load);
        CString text;
        double version = 0.0;
        ar >> text >> version;
        if (text.CompareNoCase(header) != 0)
            return SurfaceFileRead::badHeader;
        if (version != kSurfaceFileVersion)
            return SurfaceFileRead::badVersion;
        return body(ar) ? SurfaceFileRead::read : SurfaceFileRead::damaged;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    return SurfaceFileRead::unreadable;
}
