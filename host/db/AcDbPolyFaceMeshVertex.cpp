/*
 * Holds one point of a polyface mesh and files it to DWG and DXF. Each filing method lets
 * AcDbVertex handle its own part first and stops if that fails, so the data here follows the base
 * data in the stream. The two DWG methods must keep the same field order, version and then
 * position. The owning mesh is a friend and can reach the point without going through the
 * accessors.
 */
#include "db/AcDbPolyFaceMeshVertex.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbVertexFiling.h"

// The DXF name VERTEX is shared with AcDbPolygonMeshVertex, so the subclass marker is what tells
// the two apart in a file.
ACRX_DXF_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, "")

namespace
{
constexpr Adesk::UInt32 kVersion = 1;
constexpr Adesk::Int16 kFlags = 192;

} // namespace

AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex() = default;
AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : m_position(position) {}
AcDbPolyFaceMeshVertex::~AcDbPolyFaceMeshVertex() = default;

AcGePoint3d AcDbPolyFaceMeshVertex::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Versions up to 1 are read; for a higher one the layout is unknown, and eMakeMeProxy asks for
    // the object to be kept as a proxy.
    if (version > kVersion)
        return Acad::eMakeMeProxy;
    // Read into a local so that a failed read leaves m_position as it was.
    AcGePoint3d position;
    filer->readPoint3d(&position);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kVersion);
    filer->writePoint3d(m_position);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The flags are always those of a polyface mesh vertex.
    Adesk::Int16 flags = kFlags;
    // The shared reader needs somewhere to put the flags; the value is dropped afterwards, since
    // this vertex has no type to derive from it.
    return vdhost::readVertexDxfPoint(filer, ACRX_T("AcDbPolyFaceMeshVertex"), m_position, flags);
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    vdhost::writeVertexDxfMarkers(filer, ACRX_T("AcDbPolyFaceMeshVertex"));
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    filer->writeInt16(AcDb::kDxfInt16, kFlags);
    return filer->filerStatus();
}
