#include "db/AcDbPolygonMeshVertex.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroups.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbPolygonMeshVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, "")

namespace
{
constexpr Adesk::UInt32 kVersion = 1;
constexpr Adesk::Int16 kFlags = 64;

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
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kVersion)
        return Acad::eMakeMeProxy;
    AcGePoint3d position;
    filer->readPoint3d(&position);
    Adesk::Int16 type = 0;
    filer->readInt16(&type);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!validType(type))
        return Acad::eInvalidInput;
    m_position = position;
    m_type = static_cast<AcDb::Vertex3dType>(type);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMeshVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kVersion);
    filer->writePoint3d(m_position);
    filer->writeInt16(static_cast<Adesk::Int16>(m_type));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolygonMeshVertex::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbVertex")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbVertex"));
    AcGePoint3d position;
    Adesk::Int16 flags = kFlags;
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbPolygonMeshVertex"),
                                 [&](const resbuf& item)
                                 {
                                     if (item.restype == 10)
                                         position.set(item.resval.rpoint[0], item.resval.rpoint[1],
                                                      item.resval.rpoint[2]);
                                     else if (item.restype == 70)
                                         flags = item.resval.rint;
                                     else
                                         return false;
                                     return true;
                                 });
    if (es != Acad::eOk)
        return es;
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid vertex position"));
    m_position = position;
    m_type = (flags & 16) != 0  ? AcDb::k3dControlVertex
             : (flags & 8) != 0 ? AcDb::k3dFitVertex
                                : AcDb::k3dSimpleVertex;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMeshVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbVertex"));
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbPolygonMeshVertex"));
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    filer->writeInt16(AcDb::kDxfInt16,
                      static_cast<Adesk::Int16>(kFlags | (m_type == AcDb::k3dControlVertex ? 16
                                                          : m_type == AcDb::k3dFitVertex   ? 8
                                                                                           : 0)));
    return filer->filerStatus();
}
