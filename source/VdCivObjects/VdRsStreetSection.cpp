/*
 * Keeps a list of named cross sections and moves it between memory and two stores: the drawing
 * record, through dwgOutFields and dwgInFields, and a separate section file, through Save and
 * Load. Both file methods run Serialize on an archive over a memory file, so the disk is touched
 * only before parsing or after the whole content is built. Each reader must take the fields in the
 * order its writer puts them, and the two stores order a band's fields differently. The readers
 * fill a local list before the library takes it. Appending, replacing and removing a section call
 * assertWriteEnabled before the list changes.
 */
#include "VdRsStreetSection.h"

#include "vdcvFiling.h"
#include "vdedColors.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CMemFile.h"
#include "win/WinFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Serialize compares this text exactly when reading, so changing even one character makes section
// files already saved unreadable.
const wchar_t* const VdRsStreetSection::kFileHeader = L"Vardino Street sections File.";

namespace vdRsStreetSection
{
// MakeUpper changes a string in place, so copies are compared: "Main" and "MAIN" match and both
// arguments keep their spelling.
bool sameName(const CString& a, const CString& b)
{
    CString left(a);
    CString right(b);
    left.MakeUpper();
    right.MakeUpper();
    return left == right;
}

// Valid indexes run from 0 to count - 1, so an empty library refuses every index. The editing
// methods call this before assertWriteEnabled, so a bad index throws before the owner is told of a
// change.
void checkIndex(int i, int count)
{
    if (i < 0 || i >= count)
        throw std::invalid_argument("no cross section at this index");
}

// Filer items of a band (slope, width, type and three strings) and of a section without its
// bands (two strings and two counts).
constexpr int kBandItems = 6;
// Counts a section whose two band lists are empty, the least a section can take. dwgInFields uses
// it to judge the section count before reading.
constexpr int kSectionItems = 4;

// The count goes first because readBands needs it to know where the list ends. A field added or
// moved here must be added or moved in readBands too, and kBandItems must follow.
void writeBands(AcDbDwgFiler* filer, const AcArray<VdRsStreetSection::VdBand>& bands)
{
    filer->writeUInt32(static_cast<Adesk::UInt32>(bands.length()));
    for (int k = 0; k < bands.length(); ++k)
    {
        const VdRsStreetSection::VdBand& band = bands[k];
        filer->writeDouble(band.slope);
        filer->writeDouble(band.width);
        filer->writeUInt32(static_cast<Adesk::UInt32>(band.type));
        filer->writeString(static_cast<const wchar_t*>(band.name));
        filer->writeString(static_cast<const wchar_t*>(band.description));
        filer->writeString(static_cast<const wchar_t*>(vdedColorToString(band.color)));
    }
}

// On success a null string becomes an empty text; on failure the caller's text keeps its former
// value. Either error source is answered, the call's own result before the filer's status.
Acad::ErrorStatus readString(AcDbDwgFiler* filer, CString& text)
{
    ACHAR* value = nullptr;
    const Acad::ErrorStatus es = filer->readString(&value);
    if (es == Acad::eOk && filer->filerStatus() == Acad::eOk)
        text = value != nullptr ? value : L"";
    // The string was allocated for the caller, so it is released on the failing path as well.
    acutDelString(value);
    return es != Acad::eOk ? es : filer->filerStatus();
}

Acad::ErrorStatus readBands(AcDbDwgFiler* filer, AcArray<VdRsStreetSection::VdBand>& bands)
{
    Adesk::UInt32 count = 0;
    if (const Acad::ErrorStatus es = vdcvReadCount(filer, count, kBandItems); es != Acad::eOk)
        return es;
    for (Adesk::UInt32 k = 0; k < count; ++k)
    {
        VdRsStreetSection::VdBand band;
        Adesk::UInt32 type = 0;
        filer->readDouble(&band.slope);
        filer->readDouble(&band.width);
        filer->readUInt32(&type);
        band.type = static_cast<Adesk::Int32>(type);
        CString color;
        // readString also answers the filer's status, so a slope, width or type that failed to
        // read just above is noticed here. eFilerError covers a failed string read that left the
        // filer's status at eOk; without it the failure would pass as success.
        if (readString(filer, band.name) != Acad::eOk || readString(filer, band.description) != Acad::eOk ||
            readString(filer, color) != Acad::eOk)
            return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
        band.color = vdedStringToColor(color);
        bands.append(band);
    }
    return filer->filerStatus();
}

// Here the colour text leads the band, while the drawing record puts it last. loadBands mirrors
// this order.
void storeBands(CArchive& archive, const AcArray<VdRsStreetSection::VdBand>& bands)
{
    archive << static_cast<int>(bands.length());
    for (int k = 0; k < bands.length(); ++k)
    {
        const VdRsStreetSection::VdBand& band = bands[k];
        archive << vdedColorToString(band.color);
        archive << band.slope << band.width << static_cast<int>(band.type);
        archive << band.name << band.description;
    }
}

// The smallest band in the file: an empty colour text, two doubles, an int32 and two empty
// names (one length byte each).
constexpr ULONGLONG kSmallestBand = 1 + 8 + 8 + 4 + 1 + 1;

void loadBands(CArchive& archive, AcArray<VdRsStreetSection::VdBand>& bands)
{
    int count = 0;
    archive >> count;
    // The smallest band takes 23 bytes, so with 100 bytes left a count of 4 passes and 5 is
    // refused. This stops a damaged count before the loop starts; the exception ends up in the
    // catch block of Serialize.
    if (count < 0 || ULONGLONG(count) > archive.BytesRemaining() / kSmallestBand)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    for (int k = 0; k < count; ++k)
    {
        VdRsStreetSection::VdBand band;
        CString color;
        int type = 0;
        archive >> color;
        archive >> band.slope >> band.width >> type;
        archive >> band.name >> band.description;
        band.type = type;
        band.color = vdedStringToColor(color);
        bands.append(band);
    }
}

// StreetTemp.log in the user's own data folder.
CString defaultFileName()
{
    const std::filesystem::path file = vdhost::dataFolder() / "StreetTemp.log";
    return CString(file.wstring().c_str());
}
} // namespace vdRsStreetSection

VdRsStreetSection::VdRsStreetSection(AcDbObject* owner)
    : VdRsObject(owner), m_fileName(vdRsStreetSection::defaultFileName())
{
}

VdRsStreetSection::VdRsStreetSection(const VdRsStreetSection& source) : VdRsObject(source)
{
    *this = source;
}

VdRsStreetSection& VdRsStreetSection::operator=(const VdRsStreetSection& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        m_sections = source.m_sections;
    }
    return *this;
}

// A null source leaves the library as it is.
VdRsStreetSection* VdRsStreetSection::operator=(const VdRsStreetSection* source)
{
    if (source != nullptr)
        *this = *source;
    return this;
}

VdRsStreetSection::~VdRsStreetSection() = default;

// The answer is a copy. Changes made to it reach the library only through setSectionAt.
VdRsStreetSection::COneSection VdRsStreetSection::getSectionAt(int i) const
{
    assertReadEnabled();
    vdRsStreetSection::checkIndex(i, m_sections.length());
    return m_sections[i];
}

// The pointer leads into the list itself, so it must not be kept across a call that adds, removes
// or replaces sections. No read check is made here; the vertex methods that come this way make
// theirs first.
const VdRsStreetSection::COneSection* VdRsStreetSection::findSection(int i) const
{
    if (i < 0 || i >= m_sections.length())
        return nullptr;
    return &m_sections[i];
}

int VdRsStreetSection::appendSection(COneSection section)
{
    // A section of the same name wins even when its bands differ from the new ones, and the early
    // return comes before assertWriteEnabled, so nothing is marked as modified.
    const int existing = getSectionByName(section.name);
    if (existing >= 0)
        return existing;
    assertWriteEnabled(1, 1);
    m_sections.append(section);
    return m_sections.length() - 1;
}

void VdRsStreetSection::setSectionAt(COneSection section, int i)
{
    vdRsStreetSection::checkIndex(i, m_sections.length());
    assertWriteEnabled(1, 1);
    COneSection& target = m_sections[i];
    target.description = section.description;
    target.name = section.name;
    target.leftBands = section.leftBands;
    target.rightBands = section.rightBands;
}

// The sections behind i move down one place: after removing section 1, the former section 2
// answers to index 1. Vertices store such positions and are not adjusted here, so the caller has
// to bring them in line.
void VdRsStreetSection::removeSectionAt(int i)
{
    vdRsStreetSection::checkIndex(i, m_sections.length());
    assertWriteEnabled(1, 1);
    m_sections.removeAt(i);
}

// The first match in library order is the answer, should several sections carry the same name.
int VdRsStreetSection::getSectionByName(CString name) const
{
    assertReadEnabled();
    for (int i = 0; i < m_sections.length(); ++i)
    {
        if (vdRsStreetSection::sameName(m_sections[i].name, name))
            return i;
    }
    return -1;
}

int VdRsStreetSection::numSections() const
{
    assertReadEnabled();
    return m_sections.length();
}

AcCmColor VdRsStreetSection::getBandColor(int sectionIndex, int bandIndex, int side)
{
    assertReadEnabled();
    // An empty library gives -1 here whatever the index, and a negative index stays negative, so
    // the one test below catches both.
    const int s = std::min(sectionIndex, m_sections.length() - 1);
    if (s < 0)
        throw std::invalid_argument("no cross section for a band colour");
    const AcArray<VdBand>& bands = side > 0 ? m_sections[s].leftBands : m_sections[s].rightBands;
    if (bands.isEmpty())
        throw std::invalid_argument("the cross section has no band on this side");
    // With three bands, index 7 becomes 2 and index -1 becomes 0. The list must not be empty at
    // this point, or the upper limit itself would be -1. The index counts from 0, unlike the
    // offset taken by the vertex method of the same name.
    const int b = std::min(std::max(bandIndex, 0), bands.length() - 1);
    return bands[b].color;
}

CString VdRsStreetSection::getFileName() const
{
    return m_fileName;
}

// The file name is not part of the drawing record, so setting it calls no assertWriteEnabled.
void VdRsStreetSection::setFileName(const CString& fileName)
{
    m_fileName = fileName;
}

Acad::ErrorStatus VdRsStreetSection::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // An empty library writes just the count 0, which dwgInFields reads back as an empty list.
    filer->writeInt32(m_sections.length());
    for (int i = 0; i < m_sections.length(); ++i)
    {
        const COneSection& section = m_sections[i];
        filer->writeString(static_cast<const wchar_t*>(section.name));
        filer->writeString(static_cast<const wchar_t*>(section.description));
        vdRsStreetSection::writeBands(filer, section.leftBands);
        vdRsStreetSection::writeBands(filer, section.rightBands);
    }
    return filer->filerStatus();
}

// The sections go into a local list; the library takes it only when the record was read whole.
Acad::ErrorStatus VdRsStreetSection::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdRsStreetSection;
    assertWriteEnabled(1, 1);
    Adesk::UInt32 count = 0;
    if (const Acad::ErrorStatus es = vdcvReadCount(filer, count, kSectionItems); es != Acad::eOk)
        return es;
    AcArray<COneSection> sections;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        COneSection section;
        if (readString(filer, section.name) != Acad::eOk || readString(filer, section.description) != Acad::eOk)
            return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
        if (const Acad::ErrorStatus es = readBands(filer, section.leftBands); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = readBands(filer, section.rightBands); es != Acad::eOk)
            return es;
        sections.append(section);
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_sections = sections;
    return Acad::eOk;
}

void VdRsStreetSection::Serialize(CArchive& archive)
{
    using namespace vdRsStreetSection;
    if (archive.IsStoring())
    {
        assertReadEnabled();
        archive << kFileHeader;
        archive << kFileVersion;
        for (int i = 0; i < m_sections.length(); ++i)
        {
            const COneSection& section = m_sections[i];
            archive << section.name << section.description;
            storeBands(archive, section.leftBands);
            storeBands(archive, section.rightBands);
        }
        return;
    }
    CString header;
    double version = 0.0;
    archive >> header;
    archive >> version;
    // An exact comparison of doubles works because 1.0 is stored without rounding. The test stands
    // before assertWriteEnabled, so a refused file does not mark the owner as modified.
    if (header != kFileHeader || version != kFileVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    assertWriteEnabled(1, 1);
    // The file holds no count: sections follow one another to its end. A section cut short
    // is dropped; the whole ones before it stay.
    AcArray<COneSection> sections;
    try
    {
        while (archive.BytesRemaining() > 0)
        {
            COneSection section;
            archive >> section.name >> section.description;
            loadBands(archive, section.leftBands);
            loadBands(archive, section.rightBands);
            sections.append(section);
        }
    }
    catch (CException*)
    {
        // If the data ends inside the third section, the first two are kept. The bare throw passes
        // the same exception object on, so it must not be deleted here; Load deletes it.
        m_sections = sections;
        throw;
    }
    m_sections = sections;
}

int VdRsStreetSection::Load()
{
    if (m_fileName.IsEmpty())
        return 0;
    std::string bytes;
    if (vdhost::readFileContents(vdhost::nativeFileName(static_cast<const wchar_t*>(m_fileName)), bytes) != 0)
        return 0;
    std::vector<BYTE> buffer(bytes.begin(), bytes.end());
    // The memory file works directly on the vector's bytes, so the vector has to outlive it. An
    // empty file gives a null buffer of length 0, and the first read in Serialize then throws.
    CMemFile file(buffer.empty() ? nullptr : buffer.data(), static_cast<UINT>(buffer.size()));
    int done = 0;
    try
    {
        CArchive archive(&file, CArchive::load, 512);
        Serialize(archive);
        archive.Close();
        done = 1;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    // Takes the borrowed bytes back from the memory file; they belong to the vector. The archive
    // is already gone, since it lives inside the try block.
    file.Detach();
    return done;
}

int VdRsStreetSection::Save()
{
    if (m_fileName.IsEmpty())
        return 0;
    CMemFile file;
    try
    {
        CArchive archive(&file, CArchive::store, 512);
        Serialize(archive);
        // Close flushes what is still in the archive's 512-byte buffer; without it the length
        // taken below could miss the end of the data.
        archive.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        return 0;
    }
    // The length must be taken before Detach, which leaves the memory file without its buffer. The
    // buffer then belongs to this method and is released with free, matching the allocation
    // CMemFile makes by default.
    const ULONGLONG length = file.GetLength();
    BYTE* buffer = file.Detach();
    const std::string bytes(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    std::free(buffer);
    const std::string path = vdhost::nativeFileName(static_cast<const wchar_t*>(m_fileName));
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // An error in making the folder is ignored because the result of replacing the file alone
    // decides the answer.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    // A new file beside the old one, renamed over it when whole: a symbolic link at the path
    // is replaced, never written through.
    return vdhost::replaceFileContents(path, bytes) == 0 ? 1 : 0;
}
