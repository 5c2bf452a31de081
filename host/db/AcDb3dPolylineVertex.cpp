/*
 * Holds one point of a 3-D polyline with its vertex type, and files both to DWG and DXF through
 * shared helpers after the AcDbVertex base has filed its part. Both setters and both read methods
 * raise s_changes, a count shared by all vertices. AcDb3dPolyline keeps its geometry until that
 * count moves, so a new way of altering a vertex must raise it too, or polylines keep using old
 * points.
 */
#include "db/AcDb3dPolylineVertex.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbVertexFiling.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, "")

namespace
{
constexpr Adesk::UInt32 k3dVertexVersion = 1;

// DXF vertex flag of a 3-D polyline's vertex.
constexpr Adesk::Int16 k3dPolylineFlag = 32;

// Takes an int so that a value cast from outside the enum can be tested; relies on the enumerators
// between the two limits having no gaps.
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
    // Checked before write access is asserted, so a refused type leaves the object and the change
    // count alone.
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
    // Raised before reading, so a read that fails part way still makes polylines rebuild.
    ++s_changes;
    const Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    return vdhost::readVertex3dDwgFields(filer, k3dVertexVersion, m_position, m_type);
}

Acad::ErrorStatus AcDb3dPolylineVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    vdhost::writeVertex3dDwgFields(filer, k3dVertexVersion, m_position, m_type);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    ++s_changes;
    Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int16 flags = k3dPolylineFlag;
    if ((es = vdhost::readVertexDxfPoint(filer, ACRX_T("AcDb3dPolylineVertex"), m_position, flags)) !=
        Acad::eOk)
        return es;
    m_type = vdhost::vertex3dTypeOfDxfFlags(flags);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    vdhost::writeVertexDxfMarkers(filer, ACRX_T("AcDb3dPolylineVertex"));
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    // The type's bit joins the 32: a spline fit vertex files 32 | 8 = 40, a spline control vertex
    // 32 | 16 = 48.
    filer->writeInt16(AcDb::kDxfInt16,
                      static_cast<Adesk::Int16>(k3dPolylineFlag | vdhost::vertex3dDxfFlags(m_type)));
    return filer->filerStatus();
}
