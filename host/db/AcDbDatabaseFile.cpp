// The drawing file members of the database (the file itself is DbDrawingFile's).

#include "db/AcDbDatabase.h"
#include "db/DbDrawingFile.h"
#include "db/DbSlot.h"

#include <utility>

// Saves, reads and swaps whole drawings, and remembers a saved drawing's name only once the save
// has succeeded.
Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName)
{
    if (fileName == nullptr || *fileName == L'\0')
        return Acad::eInvalidInput;
    // A copy, because the caller may pass the pointer from getFilename, which points into
    // m_impl->fileName.
    const std::wstring name(fileName);
    const Acad::ErrorStatus es = vdhost::DbDrawingFile::save(this, name);
    if (es == Acad::eOk)
        m_impl->fileName = name;
    return es;
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, int /*shareMode*/,
                                            bool /*allowCPConversion*/, const wchar_t* /*password*/)
{
    if (fileName == nullptr || *fileName == L'\0')
        return Acad::eInvalidInput;
    return vdhost::DbDrawingFile::read(this, fileName);
}

Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& fileName) const
{
    // The database keeps ownership of this buffer; a later successful saveAs can invalidate the
    // pointer.
    fileName = m_impl->fileName.c_str();
    return Acad::eOk;
}

void AcDbDatabase::swapDrawingWith(AcDbDatabase& other)
{
    // The file names are not exchanged, so each database keeps its own.
    std::swap(m_impl->slots, other.m_impl->slots);
    m_impl->byHandle.swap(other.m_impl->byHandle);
    std::swap(m_impl->handseed, other.m_impl->handseed);
    std::swap(m_header, other.m_header);
    // The swapped slots still refer to their former database's m_impl, so both sets are re-pointed
    // after the swap.
    for (vdhost::DbSlot* slot : m_impl->slots)
        slot->setTable(m_impl);
    for (vdhost::DbSlot* slot : other.m_impl->slots)
        slot->setTable(other.m_impl);
}
