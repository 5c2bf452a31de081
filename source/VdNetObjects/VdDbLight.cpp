// A light pole: fields, copies, kind answers, grips and filing.
#include "VdDbLight.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"

#include "db/AcDbDwgFiler.h"

namespace
{
// Version 3 files the intersected flag; versions up to 2 did not.
constexpr short kLightVersion = 3;
constexpr short kIntersectedVersion = 3;
// The rotation grip's distance from the pole (drawing units).
constexpr double kRotationGripReach = 2.5;
} // namespace

VdDbLight::VdDbLight(VdDbNet* ownerNet) : VdDbConnector(ownerNet) {}

VdDbLight::~VdDbLight() = default;

int VdDbLight::copyFrom(VdDbVertex* other)
{
    const int result = VdDbConnector::copyFrom(other);
    if (const auto* source = sourceOfKind<VdDbLight>(other, kLight))
    {
        m_nTypeLight = source->m_nTypeLight;
        m_dAngleRotation = source->m_dAngleRotation;
        m_dScale = source->m_dScale;
        m_bIntersected = source->m_bIntersected;
        m_dHangerHeight = source->m_dHangerHeight;
        m_dBracketSize = source->m_dBracketSize;
    }
    return result;
}

int VdDbLight::copyDrawingParam(VdDbVertex* other)
{
    const int result = VdDbConnector::copyDrawingParam(other);
    if (const auto* source = sourceOfKind<VdDbLight>(other, kLight))
    {
        m_dAngleRotation = source->m_dAngleRotation;
        m_dScale = source->m_dScale;
        m_bIntersected = source->m_bIntersected;
    }
    return result;
}

VdDbVertex::TypeVertex VdDbLight::typeVertex() const
{
    return kLight;
}

int VdDbLight::isKindOf(TypeVertex kind) const
{
    return kind == kLight || kind == kVertex ? 1 : 0;
}

int VdDbLight::isBreakEntity() const
{
    return m_bIntersected;
}

VdDbVertex::TypeVertexNumber VdDbLight::typeVertexNumber() const
{
    return static_cast<TypeVertexNumber>(m_nTypeLight + kNumberLight);
}

CString VdDbLight::textInscription() const
{
    CString text = vertexNumberFormatString();
    text.Replace(L"%d", L"");
    return text;
}

void VdDbLight::setTypeLight(int type)
{
    assertNetWrite();
    m_nTypeLight = type;
}

void VdDbLight::setAngleRotation(double angle)
{
    assertNetWrite();
    m_dAngleRotation = angle;
}

void VdDbLight::setScale(double scale)
{
    assertNetWrite();
    m_dScale = scale;
}

void VdDbLight::setIntersected(int intersected)
{
    assertNetWrite();
    m_bIntersected = intersected;
}

void VdDbLight::setHangerHeight(double height)
{
    assertNetWrite();
    m_dHangerHeight = height;
}

int VdDbLight::setBracketSize(double size)
{
    assertNetWrite();
    m_dBracketSize = size;
    return 1;
}

int VdDbLight::getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                             AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    if (isVirtualMode() != 0)
        return 1;
    const AcGePoint3d c = coordinate3d();
    AcGeVector2d reach(kRotationGripReach, 0.0);
    reach.rotateBy(m_dAngleRotation);
    points.append(AcGePoint3d(c.x + reach.x, c.y + reach.y, zTop()));
    if (gripTypes != nullptr)
        gripTypes->append(VdOb::kGripDoubleArrow);
    if (directions != nullptr)
        directions->append(reach.normal().rotateBy(vdnt::kHalfPi));
    if (kinds != nullptr)
        kinds->append(0);
    if (ids != nullptr)
        ids->append(0);
    VdDbVertex::getGripPoints(points, gripTypes, directions, kinds, ids);
    return 1;
}

int VdDbLight::moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (isVirtualMode() != 0)
        return 1;
    AcGePoint3dArray grips;
    getGripPoints(grips);
    if (grips.isEmpty())
        return 0;
    if (indices.contains(0))
    {
        const AcGePoint2d c = coordinate2d();
        const AcGeVector2d to(grips[0].x + offset.x - c.x, grips[0].y + offset.y - c.y);
        if (to.length() > vdnt::kTolerance)
            setAngleRotation(to.angle());
    }
    if (indices.contains(1))
        VdDbVertex::moveGripPoint(indices, offset);
    return 1;
}

Acad::ErrorStatus VdDbLight::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeInt16(kLightVersion);
    filer->writeInt32(m_nTypeLight);
    filer->writeDouble(m_dAngleRotation);
    filer->writeDouble(m_dScale);
    filer->writeDouble(m_dHangerHeight);
    filer->writeDouble(m_dBracketSize);
    filer->writeDouble(m_dScale);
    filer->writeBoolean(m_bIntersected != 0);
    return writeConnectorRecord(filer);
}

Acad::ErrorStatus VdDbLight::readRecord(AcDbDwgFiler* filer)
{
    Adesk::Int16 version = 0;
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kLightVersion, version, netVersion() >= vdnt::kFirstVersionedNet);
        read != Acad::eOk)
        return read;
    m_nVersionLight = version;
    Adesk::Int32 type = 0;
    filer->readInt32(&type);
    m_nTypeLight = type;
    filer->readDouble(&m_dAngleRotation);
    filer->readDouble(&m_dScale);
    filer->readDouble(&m_dHangerHeight);
    filer->readDouble(&m_dBracketSize);
    filer->readDouble(&m_dScale);
    // Before version 3 the flag was not filed: a pole read from such a record breaks the line.
    m_bIntersected = 1;
    if (version >= kIntersectedVersion)
    {
        Adesk::Boolean intersected = true;
        filer->readBoolean(&intersected);
        m_bIntersected = intersected ? 1 : 0;
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    return readConnectorRecord(filer);
}

Acad::ErrorStatus VdDbLight::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbLight::readRecord);
}
