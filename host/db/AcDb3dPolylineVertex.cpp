#include "db/AcDb3dPolylineVertex.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroups.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, "")

namespace
{
constexpr Adesk::UInt32 k3dVertexVersion = 1;

// DXF vertex flags.
constexpr Adesk::Int16 kSplineFitFlag = 8;
constexpr Adesk::Int16 kControlFlag = 16;
constexpr Adesk::Int16 k3dPolylineFlag = 32;

bool validType(int type)
{
    return type >= AcDb::k3dSimpleVertex && type <= AcDb::k3dFitVertex;
}
} // namespace

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position) : m_position(position) {}
AcDb3dPolylineVertex::~AcDb3dPolylineVertex() = default;

AcDb::Vertex3dType AcDb3dPolylineVertex::vertexType() const
{
    assertReadEnabled();
    return m_type;
}

Acad::ErrorStatus AcDb3dPolylineVertex::setVertexType(AcDb::Vertex3dType type)
{
    if (!validType(type))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++s_changes;
    m_type = type;
    return Acad::eOk;
}

AcGePoint3d AcDb3dPolylineVertex::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    ++s_changes;
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolylineVertex::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    ++s_changes;
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > k3dVertexVersion)
        return Acad::eMakeMeProxy;
    AcGePoint3d position;
    Adesk::Int16 type = 0;
    filer->readPoint3d(&position);
    filer->readInt16(&type);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!validType(type))
        return Acad::eInvalidInput;
    m_position = position;
    m_type = static_cast<AcDb::Vertex3dType>(type);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolylineVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(k3dVertexVersion);
    filer->writePoint3d(m_position);
    filer->writeInt16(static_cast<Adesk::Int16>(m_type));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    ++s_changes;
    Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbVertex")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbVertex"));
    AcGePoint3d position;
    Adesk::Int16 flags = k3dPolylineFlag;
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDb3dPolylineVertex"),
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
    m_type = (flags & kControlFlag) != 0     ? AcDb::k3dControlVertex
             : (flags & kSplineFitFlag) != 0 ? AcDb::k3dFitVertex
                                             : AcDb::k3dSimpleVertex;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbVertex"));
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDb3dPolylineVertex"));
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    Adesk::Int16 flags = k3dPolylineFlag;
    if (m_type == AcDb::k3dControlVertex)
        flags |= kControlFlag;
    else if (m_type == AcDb::k3dFitVertex)
        flags |= kSplineFitFlag;
    filer->writeInt16(AcDb::kDxfInt16, flags);
    return filer->filerStatus();
}
