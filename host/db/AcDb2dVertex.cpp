/*
 * Holds the data of one 2-D polyline vertex and files it to DWG and DXF. Setters that can refuse a
 * value test it first, then assert write access, raise the shared counter s_changes and store. The
 * polyline compares that counter with a stamp to learn that its cached geometry is stale, so new
 * code that writes a field must raise it too. Both readers collect their input in locals and
 * assign the members only after all checks have passed, so a failed read leaves this class's
 * fields as they were.
 */
#include "db/AcDb2dVertex.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbVertexFiling.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, VERTEX, "")

namespace
{
// Written ahead of the fields by dwgOutFields and compared in dwgInFields. It has to go up when
// the field layout changes, so that older readers recognise data they cannot parse.
constexpr Adesk::UInt32 k2dVertexVersion = 1;

// DXF vertex flags.
constexpr Adesk::Int16 kCurveFitFlag = 1;
constexpr Adesk::Int16 kTangentFlag = 2;
constexpr Adesk::Int16 kSplineFitFlag = 8;
constexpr Adesk::Int16 kControlFlag = 16;
// Tangents are held in radians and written to DXF in degrees: pi / 2 times this factor is 90.
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// Takes a plain int so that a number read from a file can be tested before it is cast to the
// enumeration. The range test relies on the vertex types being consecutive values.
bool validType(int type)
{
    return type >= AcDb::k2dVertex && type <= AcDb::k2dCurveFitVertex;
}
} // namespace

AcDb2dVertex::AcDb2dVertex() = default;

// Stores the values as given, without the setters' tests. A tangent passed here is not marked as
// used; that takes setTangent or useTangent.
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth,
                           double tangent, Adesk::Int32 vertexIdentifier)
    : m_position(position), m_bulge(bulge), m_startWidth(startWidth), m_endWidth(endWidth),
      m_tangent(tangent), m_identifier(vertexIdentifier)
{
}

AcDb2dVertex::~AcDb2dVertex() = default;

AcDb::Vertex2dType AcDb2dVertex::vertexType() const
{
    assertReadEnabled();
    return m_type;
}

Acad::ErrorStatus AcDb2dVertex::setVertexType(AcDb::Vertex2dType type)
{
    if (!validType(type))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++s_changes;
    m_type = type;
    return Acad::eOk;
}

// The coordinates are relative to the polyline's plane: its geometry code uses x and y directly as
// 2-D points.
AcGePoint3d AcDb2dVertex::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    ++s_changes;
    m_position = position;
    return Acad::eOk;
}

double AcDb2dVertex::startWidth() const
{
    assertReadEnabled();
    return m_startWidth;
}

Acad::ErrorStatus AcDb2dVertex::setStartWidth(double width)
{
    // Written as a negated comparison so that NaN is refused along with negative widths, as each
    // comparison with NaN is false. Zero is allowed.
    if (!(width >= 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++s_changes;
    m_startWidth = width;
    return Acad::eOk;
}

double AcDb2dVertex::endWidth() const
{
    assertReadEnabled();
    return m_endWidth;
}

Acad::ErrorStatus AcDb2dVertex::setEndWidth(double width)
{
    if (!(width >= 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++s_changes;
    m_endWidth = width;
    return Acad::eOk;
}

double AcDb2dVertex::bulge() const
{
    assertReadEnabled();
    return m_bulge;
}

Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge)
{
    // Negative bulges are valid, since the sign gives the direction of the arc; only NaN and
    // infinity are refused.
    if (!std::isfinite(bulge))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++s_changes;
    m_bulge = bulge;
    return Acad::eOk;
}

Adesk::Boolean AcDb2dVertex::isTangentUsed() const
{
    assertReadEnabled();
    return m_tangentUsed;
}

Acad::ErrorStatus AcDb2dVertex::useTangent()
{
    assertWriteEnabled();
    ++s_changes;
    m_tangentUsed = true;
    return Acad::eOk;
}

// Clears only the flag. The angle stays stored, so useTangent brings the same direction back.
Acad::ErrorStatus AcDb2dVertex::ignoreTangent()
{
    assertWriteEnabled();
    ++s_changes;
    m_tangentUsed = false;
    return Acad::eOk;
}

double AcDb2dVertex::tangent() const
{
    assertReadEnabled();
    return m_tangent;
}

Acad::ErrorStatus AcDb2dVertex::setTangent(double tangent)
{
    if (!std::isfinite(tangent))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++s_changes;
    m_tangent = tangent;
    // Giving a direction also switches it on, so no call to useTangent is needed afterwards.
    m_tangentUsed = true;
    return Acad::eOk;
}

Adesk::Int32 AcDb2dVertex::vertexIdentifier() const
{
    assertReadEnabled();
    return m_identifier;
}

Acad::ErrorStatus AcDb2dVertex::setVertexIdentifier(Adesk::Int32 identifier)
{
    assertWriteEnabled();
    ++s_changes;
    m_identifier = identifier;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // Raised before the outcome is known; if the read fails, the only cost is an unnecessary
    // rebuild of cached geometry.
    ++s_changes;
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data from a newer layout is not interpreted; this status asks for the object to be kept as a
    // proxy.
    if (version > k2dVertexVersion)
        return Acad::eMakeMeProxy;
    AcGePoint3d position;
    double bulge = 0, startWidth = 0, endWidth = 0, tangent = 0;
    bool tangentUsed = false;
    Adesk::Int16 type = 0;
    Adesk::Int32 identifier = 0;
    // The order and the types of these reads must mirror dwgOutFields exactly, because DWG fields
    // carry no labels. Single results are not tested; the filer's status is checked once after the
    // last read.
    filer->readPoint3d(&position);
    filer->readDouble(&bulge);
    filer->readDouble(&startWidth);
    filer->readDouble(&endWidth);
    filer->readDouble(&tangent);
    filer->readBool(&tangentUsed);
    filer->readInt16(&type);
    filer->readInt32(&identifier);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!validType(type))
        return Acad::eInvalidInput;
    m_position = position;
    m_bulge = bulge;
    m_startWidth = startWidth;
    m_endWidth = endWidth;
    m_tangent = tangent;
    m_tangentUsed = tangentUsed;
    m_type = static_cast<AcDb::Vertex2dType>(type);
    m_identifier = identifier;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(k2dVertexVersion);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_bulge);
    filer->writeDouble(m_startWidth);
    filer->writeDouble(m_endWidth);
    filer->writeDouble(m_tangent);
    filer->writeBool(m_tangentUsed);
    filer->writeInt16(static_cast<Adesk::Int16>(m_type));
    filer->writeInt32(m_identifier);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dVertex::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    ++s_changes;
    Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcGePoint3d position;
    double bulge = 0, startWidth = 0, endWidth = 0, tangent = 0;
    Adesk::Int16 flags = 0;
    Adesk::Int32 identifier = 0;
    // DXF groups are recognised by their code, so their order does not matter, and an absent group
    // leaves its zero default. The callback returns false for codes it does not know.
    es = vdhost::readVertexDxfSubclass(filer, ACRX_T("AcDb2dVertex"),
                                       [&](const resbuf& item)
                                       {
                                           switch (item.restype)
                                           {
                                           case 10:
                                               position.set(item.resval.rpoint[0], item.resval.rpoint[1],
                                                            item.resval.rpoint[2]);
                                               return true;
                                           case 40:
                                               startWidth = item.resval.rreal;
                                               return true;
                                           case 41:
                                               endWidth = item.resval.rreal;
                                               return true;
                                           case 42:
                                               bulge = item.resval.rreal;
                                               return true;
                                           case 50:
                                               tangent = item.resval.rreal / kDegrees;
                                               return true;
                                           case 70:
                                               flags = item.resval.rint;
                                               return true;
                                           case 91:
                                               identifier = item.resval.rlong;
                                               return true;
                                           default:
                                               return false;
                                           }
                                       });
    if (es != Acad::eOk)
        return es;
    // The same limits as in the setters, checked here because the members are assigned directly.
    if (!std::isfinite(bulge) || !(startWidth >= 0) || !(endWidth >= 0) || !std::isfinite(tangent))
        return filer->setError(Acad::eInvalidDxfCode,
                               ACRX_T("\nError: invalid vertex bulge, width or tangent"));
    m_position = position;
    m_bulge = bulge;
    m_startWidth = startWidth;
    m_endWidth = endWidth;
    m_tangent = tangent;
    m_tangentUsed = (flags & kTangentFlag) != 0;
    // The tests run in order of precedence if several bits are set: flags 17 (16 + 1) give a
    // spline control vertex, not a curve fit vertex.
    m_type = (flags & kControlFlag) != 0     ? AcDb::k2dSplineCtlVertex
             : (flags & kSplineFitFlag) != 0 ? AcDb::k2dSplineFitVertex
             : (flags & kCurveFitFlag) != 0  ? AcDb::k2dCurveFitVertex
                                             : AcDb::k2dVertex;
    m_identifier = identifier;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    vdhost::writeVertexDxfMarkers(filer, ACRX_T("AcDb2dVertex"));
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    // Zero widths and bulges are omitted, which loses nothing because dxfInFields starts from
    // zero. The constants stand for codes 40, 41 and 42, whatever their names suggest, and must
    // match the cases there.
    if (m_startWidth != 0.0)
        filer->writeDouble(AcDb::kDxfReal, m_startWidth);
    if (m_endWidth != 0.0)
        filer->writeDouble(AcDb::kDxfTxtStyleXScale, m_endWidth);
    if (m_bulge != 0.0)
        filer->writeDouble(AcDb::kDxfTxtStylePSize, m_bulge);
    // The type sets at most one bit, combined with the tangent bit: a curve fit vertex with a
    // tangent gives 1 + 2 = 3.
    Adesk::Int16 flags = m_tangentUsed ? kTangentFlag : 0;
    if (m_type == AcDb::k2dSplineCtlVertex)
        flags |= kControlFlag;
    else if (m_type == AcDb::k2dSplineFitVertex)
        flags |= kSplineFitFlag;
    else if (m_type == AcDb::k2dCurveFitVertex)
        flags |= kCurveFitFlag;
    filer->writeInt16(AcDb::kDxfInt16, flags);
    // The angle is written only when in use, so an ignored tangent reads back from DXF as 0,
    // whereas DWG keeps both angle and flag.
    if (m_tangentUsed)
        filer->writeDouble(AcDb::kDxfAngle, m_tangent * kDegrees);
    if (m_identifier != 0)
        filer->writeInt32(AcDb::kDxfVertexIdentifier, m_identifier);
    return filer->filerStatus();
}
