// The civil objects module's street records read from a drawing stream. The first byte picks
// the reader:
//
//   0  the plan street (VdDbStreet: versions 0 to 4, short and full vertex records, colour
//      blocks and colour records, names)
//   1  one street vertex, full record      2  one street vertex, short record
//
// The second byte picks the filer's type (file, copy, undo) and whether it has a database. The
// rest is the stream. Whatever reads without error must write out and read back into a new one
// (after one trip, which reduces true colours of the oldest version to index colours) to the
// same bytes, and a read street of modest size must build its outlines and area without
// fault. A failed read must leave the street's own fields (after its entity part), or the
// vertex, as they were.

#include "FuzzFiler.h"

#include "VdDbStreet.h"
#include "VdRsStreetVertex.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
[[noreturn]] void streetFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbStreetFuzz", what);
}

using StreetFuzzFiler = vdfuzz::Filer;

std::vector<std::uint8_t> streetFuzzBytes(const VdDbStreet& street, const StreetFuzzFiler& setup)
{
    return vdfuzz::bytesOf(street, setup, "VdDbStreetFuzz");
}

// The street's bytes after its entity part.
std::vector<std::uint8_t> streetFuzzOwnBytes(const VdDbStreet& street, const StreetFuzzFiler& setup)
{
    vdhost::DwgMemoryFiler head(setup.type, setup.db);
    street.AcDbEntity::dwgOutFields(&head);
    std::vector<std::uint8_t> bytes = streetFuzzBytes(street, setup);
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.byteSize()));
    return bytes;
}

std::vector<std::uint8_t> vertexFuzzBytes(const VdRsStreetVertex& vertex, const StreetFuzzFiler& setup)
{
    return vdfuzz::bytesOf(vertex, setup, "VdDbStreetFuzz");
}

// A street that differs from a default one in every filed member it can be given.
void streetFuzzPopulate(VdDbStreet& street)
{
    for (int i = 0; i < 3; ++i)
    {
        auto* vertex = new VdRsStreetVertex;
        vertex->setVertex(AcGePoint3d(i == 2 ? 40.0 : 40.0 * i, i == 2 ? 40.0 : 0.0, 0.0));
        vertex->setRadius(i == 1 ? 6.0 : 0.0);
        vertex->setJoinType(i == 1 ? VdRsStreetVertex::kRoundJoin : VdRsStreetVertex::kSharpJoin);
        for (double w : {0.0, 3.0, 2.0})
        {
            vertex->appendWidth(w, w);
            vertex->appendThickness(25);
            vertex->appendLineType(AcDbObjectId::kNull);
            vertex->appendScale(1.0);
        }
        if (street.appendVertex(vertex) != 1)
        {
            delete vertex;
            streetFuzzFault("the populated street does not build");
        }
    }
    CStringArray names;
    names.Add(L"Ось");
    names.Add(L"Проезд");
    names.Add(L"Тротуар");
    street.setOffsetNames(names);
    street.setNameOffsetCoupling(names);
    for (Adesk::UInt16 index : {1, 5, 3})
    {
        AcCmColor color;
        color.setColorIndex(index);
        street.addBorderColor(color);
    }
    street.setLeftEndRadius(2.0);
    street.setShowVertex(0);
}

// A street small enough and with finite plan points and widths is worth measuring.
bool streetFuzzMeasurable(const VdDbStreet& street)
{
    if (street.numVerts() > 16 || street.getWidthNum() > 8)
        return false;
    for (int i = 0; i < street.numVerts() + 1; ++i)
    {
        const VdRsStreetVertex* vertex = street.getVertexAt(i);
        if (vertex == nullptr)
            break;
        const AcGePoint3d p = vertex->getVertex();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e7 || std::fabs(p.y) > 1e7 ||
            !std::isfinite(vertex->getRadius()) || std::fabs(vertex->getRadius()) > 1e6)
            return false;
        for (int k = 0; k < vertex->WidthNum(); ++k)
        {
            for (int side : {1, -1})
            {
                const double w = vertex->getWidthRelative(k, side);
                if (!std::isfinite(w) || std::fabs(w) > 1e6)
                    return false;
            }
        }
    }
    return true;
}

void streetFuzzMeasure(const VdDbStreet& street)
{
    // Only free ends are measured: a joined end would look for its street in a drawing.
    if (street.getStartJoin() != VdDbStreet::kNotJoined || street.getEndJoin() != VdDbStreet::kNotJoined)
        return;
    AcDbPolyline* axis = nullptr;
    if (street.CreateAxesPoly(axis) == 1)
        delete axis;
    for (int k = 1; k < street.getWidthNum(); ++k)
    {
        AcDbPolyline* outline = nullptr;
        if (street.CreateOffsetPoly(outline, k, 1) == 1)
            delete outline;
        (void)street.area(k);
    }
    (void)street.distanceTo(AcGePoint2d(1.0, 2.0));
}

void streetFuzzStreet(const std::uint8_t* data, size_t size, const StreetFuzzFiler& setup)
{
    VdDbStreet street;
    streetFuzzPopulate(street);
    const std::vector<std::uint8_t> before = streetFuzzOwnBytes(street, setup);
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    if (street.dwgInFields(&filer) != Acad::eOk)
    {
        if (streetFuzzOwnBytes(street, setup) != before)
            streetFuzzFault("a refused street record changed the street");
        return;
    }
    // The current version keeps index colours only, so a true colour of the oldest version
    // is reduced by the first trip; from then on the bytes stay.
    std::vector<std::uint8_t> written = streetFuzzBytes(street, setup);
    for (int trip = 0; trip < 2; ++trip)
    {
        vdhost::DwgMemoryFiler again(setup.type, setup.db);
        again.setBytes(written);
        VdDbStreet copy;
        if (copy.dwgInFields(&again) != Acad::eOk)
            streetFuzzFault("a street written out did not read back");
        const std::vector<std::uint8_t> rewritten = streetFuzzBytes(copy, setup);
        if (trip == 1 && rewritten != written)
            streetFuzzFault("a street read back wrote other bytes");
        written = rewritten;
    }
    if (streetFuzzMeasurable(street))
        streetFuzzMeasure(street);
}

void streetFuzzVertex(const std::uint8_t* data, size_t size, const StreetFuzzFiler& setup, bool full)
{
    VdRsStreetVertex vertex;
    vertex.setVertex(AcGePoint3d(7.0, 8.0, 0.0));
    vertex.appendWidth(0.0, 0.0);
    vertex.appendThickness(13);
    const std::vector<std::uint8_t> before = vertexFuzzBytes(vertex, setup);
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    const Acad::ErrorStatus es = full ? vertex.dwgInFieldsVer1(&filer) : vertex.dwgInFieldsVer0(&filer);
    if (es != Acad::eOk)
    {
        if (vertexFuzzBytes(vertex, setup) != before)
            streetFuzzFault("a refused vertex record changed the vertex");
        return;
    }
    const std::vector<std::uint8_t> written = vertexFuzzBytes(vertex, setup);
    vdhost::DwgMemoryFiler again(setup.type, setup.db);
    again.setBytes(written);
    VdRsStreetVertex copy;
    if (copy.dwgInFieldsVer1(&again) != Acad::eOk)
        streetFuzzFault("a vertex written out did not read back");
    if (vertexFuzzBytes(copy, setup) != written)
        streetFuzzFault("a vertex read back wrote other bytes");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const StreetFuzzFiler setup = vdfuzz::filerFor(data[1]);
    switch (data[0] % 3)
    {
    case 0:
        streetFuzzStreet(data + 2, size - 2, setup);
        break;
    case 1:
        streetFuzzVertex(data + 2, size - 2, setup, true);
        break;
    default:
        streetFuzzVertex(data + 2, size - 2, setup, false);
        break;
    }
    return 0;
}
