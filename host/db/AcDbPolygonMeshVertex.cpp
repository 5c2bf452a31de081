/*
 * Holds one point of a polygon mesh with its vertex type and files both. DWG filing goes through
 * shared helpers that take the version, point and type. In DXF the type has no group of its own:
 * it travels as bits in the flags, merged with kFlags on output and decoded on input. AcDbVertex
 * files its part first in either direction, and a failure there ends the call.
 */
#include "db/AcDbPolygonMeshVertex.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbVertexFiling.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbPolygonMeshVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, "")

namespace
{
constexpr Adesk::UInt32 kVersion = 1;
constexpr Adesk::Int16 kFlags = 64;

// Accepts the whole run from k3dSimpleVertex to k3dFitVertex, so it depends on the enumerators
// between them being consecutive.
bool validType(int type)
{
    return type >= AcDb::k3dSimpleVertex && type <= AcDb::k3dFitVertex;
}
} // namespace

AcDbPolygonMeshVertex::AcDbPolygonMeshVertex() = default;
AcDbPolygonMeshVertex::AcDbPolygonMeshVertex(const AcGePoint3d& position) : m_position(position) {}
AcDbPolygonMeshVertex::~AcDbPolygonMeshVertex() = default;

AcDb::Vertex3dType AcDbPolygonMeshVertex::vertexType() const
{
    assertReadEnabled();
    return m_type;
}

Acad::ErrorStatus AcDbPolygonMeshVertex::setVertexType(AcDb::Vertex3dType type)
{
    // Tested before assertWriteEnabled, so a refused type leaves the object untouched.
    if (!validType(type))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_type = type;
    return Acad::eOk;
}

AcGePoint3d AcDbPolygonMeshVertex::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDbPolygonMeshVertex::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMeshVertex::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    return vdhost::readVertex3dDwgFields(filer, kVersion, m_position, m_type);
}

Acad::ErrorStatus AcDbPolygonMeshVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    vdhost::writeVertex3dDwgFields(filer, kVersion, m_position, m_type);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolygonMeshVertex::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Preset so that the type can still be decoded when the file gives no flags.
    Adesk::Int16 flags = kFlags;
    if ((es = vdhost::readVertexDxfPoint(filer, ACRX_T("AcDbPolygonMeshVertex"), m_position, flags)) !=
        Acad::eOk)
        return es;
    // Reached only after a successful read; a failed one keeps the old type.
    m_type = vdhost::vertex3dTypeOfDxfFlags(flags);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMeshVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    vdhost::writeVertexDxfMarkers(filer, ACRX_T("AcDbPolygonMeshVertex"));
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    // The OR keeps the kFlags bit set whatever bits the type adds, and dxfInFields recovers the
    // type from the same value.
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kFlags | vdhost::vertex3dDxfFlags(m_type)));
    return filer->filerStatus();
}
