// The 3-D street's readers. The first byte picks the reader:
//
//   0  the 3-D street record (VdDbStreet3D: versions 0 and 1, vertices, colour blocks, the
//      section library last)
//   1  the section library's record inside a street
//   2  the section file (archive strings, the header and version, sections to the end)
//
// For the drawing readers the second byte picks the filer's type and whether it has a
// database. Whatever reads without error must write out and read back to the same bytes; a
// failed read must leave the street's own fields (after its entity part), or the library, as
// they were. A read street of modest size must build its outlines and areas without fault.

#include "FuzzFiler.h"

#include "VdDb3dPolyline.h"
#include "VdDbStreet3D.h"
#include "VdRsStreetSection.h"
#include "VdRsStreetVertex.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CMemFile.h"
#include "rx/AcRxDynamicLinker.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Checks three readers by filling an object with known values, reading the input over it and
// comparing the bytes it writes before and after. The entry point loads the module, then uses the
// first byte to choose a street, library or file check. The drawing checks use one filer setup for
// all their writing and reading, so their byte strings can be compared; the file check goes
// through archives instead. A street that passes its round trip is also measured, but only after
// its values have been found small and finite. A broken expectation ends the run through the
// function below, which does not return.
[[noreturn]] void street3dFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbStreet3DFuzz", what);
}

using Street3dFuzzFiler = vdfuzz::Filer;

template <class T> std::vector<std::uint8_t> street3dFuzzBytes(const T& object, const Street3dFuzzFiler& setup)
{
    return vdfuzz::bytesOf(object, setup, "VdDbStreet3DFuzz");
}

// Writes the entity part alone to learn its length, then cuts that many bytes off the front of the
// full record. If the entity part takes 40 bytes of a 200-byte record, the last 160 are returned.
// Both writes need the same setup, or the lengths would not match.
std::vector<std::uint8_t> street3dFuzzOwnBytes(const VdDbStreet3D& street, const Street3dFuzzFiler& setup)
{
    vdhost::DwgMemoryFiler head(setup.type, setup.db);
    // The qualified call writes the base class's part only, not the street's override.
    street.AcDbEntity::dwgOutFields(&head);
    std::vector<std::uint8_t> bytes = street3dFuzzBytes(street, setup);
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.byteSize()));
    return bytes;
}

// One section with bands 3.5 and 6.0 wide on both sides, so 0 is its only valid section index.
VdRsStreetSection street3dFuzzLibrary()
{
    VdRsStreetSection library;
    VdRsStreetSection::COneSection section;
    section.name = L"Main";
    for (double width : {3.5, 6.0})
    {
        VdRsStreetSection::VdBand band;
        band.width = width;
        band.slope = 0.02;
        band.color.setColorIndex(5);
        band.name = L"полоса";
        section.leftBands.append(band);
        section.rightBands.append(band);
    }
    library.appendSection(section);
    return library;
}

void street3dFuzzPopulate(VdDbStreet3D& street)
{
    // The library goes in before the vertices, whose section index 0 refers to its only section.
    street.setSection(street3dFuzzLibrary());
    for (int i = 0; i < 3; ++i)
    {
        auto* vertex = new VdRsStreetVertex;
        // The points are (0,0), (40,0) and (40,40): a right-angle turn whose middle vertex alone
        // has a radius and a round join.
        vertex->setVertex(AcGePoint3d(i == 2 ? 40.0 : 40.0 * i, i == 2 ? 40.0 : 0.0, 0.0));
        vertex->setRadius(i == 1 ? 6.0 : 0.0);
        vertex->setJoinType(i == 1 ? VdRsStreetVertex::kRoundJoin : VdRsStreetVertex::kSharpJoin);
        vertex->setSectionIndex(0);
        // A result of 1 means the street has taken the vertex; otherwise it still belongs to this
        // function and is deleted here.
        if (street.appendVertex(vertex) != 1)
        {
            delete vertex;
            street3dFuzzFault("the populated street does not build");
        }
    }
    AcCmColor color;
    color.setRGB(10, 20, 30);
    street.addBorderColor(color);
    street.setShowVertex(0);
}

// The bound is inclusive and applies to both signs: with 1.5, a slope of -1.5 passes and 1.6 does
// not. NaN and infinities fail whatever the bound.
bool finite(double value, double bound)
{
    return std::isfinite(value) && std::fabs(value) <= bound;
}

// A street of modest size with finite points, radii, widths and slopes is worth measuring.
bool street3dFuzzMeasurable(const VdDbStreet3D& street)
{
    if (street.numVerts() > 16 || street.getWidthNum() > 8)
        return false;
    const VdRsStreetSection library = street.getSection();
    for (int k = 0; k < library.numSections(); ++k)
    {
        const VdRsStreetSection::COneSection section = library.getSectionAt(k);
        // The pointers refer to the local copy of the section, which must outlive this loop.
        for (const AcArray<VdRsStreetSection::VdBand>* bands : {&section.leftBands, &section.rightBands})
        {
            for (int b = 0; b < bands->length(); ++b)
            {
                if (!finite((*bands)[b].width, 1e6) || !finite((*bands)[b].slope, 1.5))
                    return false;
            }
        }
    }
    // Asks for one index past numVerts(), so 0 to 3 for three vertices; a null vertex ends the
    // loop.
    for (int i = 0; i < street.numVerts() + 1; ++i)
    {
        const VdRsStreetVertex* vertex = street.getVertexAt(i);
        if (vertex == nullptr)
            break;
        const AcGePoint3d p = vertex->getVertex();
        if (!finite(p.x, 1e7) || !finite(p.y, 1e7) || !finite(vertex->getRadius(), 1e6))
            return false;
        // Only a vertex with section index -1 has its widths checked here; for another index the
        // loop never starts, and the library's bands were checked above.
        for (int k = 0; k < vertex->WidthNum() && vertex->getSectionIndex() == -1; ++k)
        {
            for (int side : {1, -1})
            {
                if (!finite(vertex->getWidthRelative(k, side), 1e6))
                    return false;
            }
        }
    }
    return true;
}

void street3dFuzzMeasure(const VdDbStreet3D& street)
{
    // Only free ends are measured: a joined end would look for its street in a drawing.
    if (street.getStartJoin() != VdDbStreet::kNotJoined || street.getEndJoin() != VdDbStreet::kNotJoined)
        return;
    VdDb3dPolyline* axis = nullptr;
    // On a result of 1 the polyline belongs to the caller, so it is deleted at once.
    if (street.CreateAxes3DPoly(axis) == 1)
        delete axis;
    // Index 0 is skipped: with a width count of 3, outlines 1 and 2 are built.
    for (int k = 1; k < street.getWidthNum(); ++k)
    {
        VdDb3dPolyline* outline = nullptr;
        if (street.CreateOffset3DPoly(outline, k, -1) == 1)
            delete outline;
        (void)street.area(k, 1);
    }
    (void)street.distanceTo(AcGePoint3d(1.0, 2.0, 3.0));
}

void street3dFuzzStreet(const std::uint8_t* data, size_t size, const Street3dFuzzFiler& setup)
{
    VdDbStreet3D street;
    street3dFuzzPopulate(street);
    // Taken after filling and before reading, so a refused read is compared with the filled
    // street, not a default one.
    const std::vector<std::uint8_t> before = street3dFuzzOwnBytes(street, setup);
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    if (street.dwgInFields(&filer) != Acad::eOk)
    {
        // The entity part is left out of this comparison, since a refused read may already have
        // replaced it.
        if (street3dFuzzOwnBytes(street, setup) != before)
            street3dFuzzFault("a refused street record changed the street");
        return;
    }
    const std::vector<std::uint8_t> written = street3dFuzzBytes(street, setup);
    vdhost::DwgMemoryFiler again(setup.type, setup.db);
    again.setBytes(written);
    VdDbStreet3D copy;
    if (copy.dwgInFields(&again) != Acad::eOk)
        street3dFuzzFault("a street written out did not read back");
    if (street3dFuzzBytes(copy, setup) != written)
        street3dFuzzFault("a street read back wrote other bytes");
    if (street3dFuzzMeasurable(street))
        street3dFuzzMeasure(street);
}

void street3dFuzzLibraryRecord(const std::uint8_t* data, size_t size, const Street3dFuzzFiler& setup)
{
    VdRsStreetSection library = street3dFuzzLibrary();
    const std::vector<std::uint8_t> before = street3dFuzzBytes(library, setup);
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    if (library.dwgInFields(&filer) != Acad::eOk)
    {
        if (street3dFuzzBytes(library, setup) != before)
            street3dFuzzFault("a refused library record changed the library");
        return;
    }
    const std::vector<std::uint8_t> written = street3dFuzzBytes(library, setup);
    vdhost::DwgMemoryFiler again(setup.type, setup.db);
    again.setBytes(written);
    VdRsStreetSection copy;
    // The copy's bytes are compared only if its read succeeded.
    if (copy.dwgInFields(&again) != Acad::eOk || street3dFuzzBytes(copy, setup) != written)
        street3dFuzzFault("a library written out did not read back the same");
}

std::vector<std::uint8_t> street3dFuzzFileBytes(VdRsStreetSection& library)
{
    CMemFile file;
    {
        // The inner block closes and destroys the archive, flushing its buffer, before the file's
        // length is taken.
        CArchive archive(&file, CArchive::store);
        library.Serialize(archive);
        archive.Close();
    }
    // The length is read before Detach, which leaves the file empty. The detached buffer is then
    // this function's to free, once copied.
    const ULONGLONG length = file.GetLength();
    BYTE* buffer = file.Detach();
    std::vector<std::uint8_t> bytes(buffer, buffer + length);
    std::free(buffer);
    return bytes;
}

void street3dFuzzFile(const std::uint8_t* data, size_t size)
{
    VdRsStreetSection library = street3dFuzzLibrary();
    const std::vector<std::uint8_t> before = street3dFuzzFileBytes(library);
    std::vector<BYTE> input(data, data + size);
    // The file reads straight from the vector's memory, so the vector must outlive it; empty input
    // is passed as a null pointer.
    CMemFile file(input.empty() ? nullptr : input.data(), static_cast<UINT>(input.size()));
    bool whole = false;
    bool headerRead = false;
    try
    {
        CArchive archive(&file, CArchive::load);
        library.Serialize(archive);
        archive.Close();
        whole = true;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    // The vector still owns this buffer, so it is detached but not freed, unlike the one in
    // street3dFuzzFileBytes.
    file.Detach();
    // A load that threw still goes on to the round trip if it changed the library's bytes; one
    // that changed nothing ends below.
    headerRead = whole || street3dFuzzFileBytes(library) != before;
    if (!whole && !headerRead)
        return;
    // What was taken writes out and reads back to the same bytes.
    const std::vector<std::uint8_t> written = street3dFuzzFileBytes(library);
    std::vector<BYTE> copyBytes(written.begin(), written.end());
    CMemFile again(copyBytes.data(), static_cast<UINT>(copyBytes.size()));
    VdRsStreetSection copy;
    try
    {
        CArchive archive(&again, CArchive::load);
        copy.Serialize(archive);
        archive.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        street3dFuzzFault("a section file written out did not read back");
    }
    again.Detach();
    if (street3dFuzzFileBytes(copy) != written)
        street3dFuzzFault("a section file read back wrote other bytes");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The module registers the 3-D street, whose vertices then read their sections.
    static const bool loaded = acrxLoadModule(L"VdCivObjects10.dbx", false);
    if (!loaded)
        street3dFuzzFault("the civil objects module does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // Called for each input, so the module is loaded even if the driver has not called it.
    LLVMFuzzerInitialize(nullptr, nullptr);
    // The remainder maps every byte value to a reader: 7 gives 1, the library record.
    switch (data[0] % 3)
    {
    case 0:
        street3dFuzzStreet(data + 2, size - 2, vdfuzz::filerFor(data[1]));
        break;
    case 1:
        street3dFuzzLibraryRecord(data + 2, size - 2, vdfuzz::filerFor(data[1]));
        break;
    default:
        // No filer is needed here, so the stream starts at the second byte. A two-byte input gives
        // this reader one byte and the other two an empty stream.
        street3dFuzzFile(data + 1, size - 1);
        break;
    }
    return 0;
}
