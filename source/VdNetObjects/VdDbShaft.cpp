// A well: fields, elevations, copies and filing.
#include "VdDbShaft.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"
#include "VdDbNodeScheme.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"

#include <algorithm>

namespace
{
// Both the number written and the limit given to readVersion. Raise it together with the item
// order in writeShaftRecord and readShaftRecord.
constexpr short kShaftVersion = 1;

} // namespace

VdDbShaft::VdDbShaft(VdDbNet* ownerNet) : VdDbConnector(ownerNet)
{
}

VdDbShaft::~VdDbShaft() = default;

int VdDbShaft::copyFrom(VdDbVertex* other)
{
    const int result = VdDbConnector::copyFrom(other);
    const auto* source = sourceOfKind<VdDbShaft>(other, kShaft);
    // With no well to copy from, only the connector part has been taken over and this well's own
    // fields stay. The shaft number and the filing version aren't copied in either case.
    if (source == nullptr)
        return result;
    // Takes the source's effective bottom, not its stored invert. With an invert of 98.9 and pipes
    // down to 98.4, the copy stores 98.4.
    m_dZLotka = source->zBottom();
    m_bZLotkaDefined = source->m_bZLotkaDefined;
    m_vecAxis = source->m_vecAxis;
    m_strMaterialRing = source->m_strMaterialRing;
    m_strTypeRing = source->m_strTypeRing;
    m_dShaftDiameter = source->m_dShaftDiameter;
    m_dDrawShaftDiameter = source->m_dDrawShaftDiameter;
    m_dChamberA = source->m_dChamberA;
    m_dChamberB = source->m_dChamberB;
    m_dDrawChamberA = source->m_dDrawChamberA;
    m_dDrawChamberB = source->m_dDrawChamberB;
    return result;
}

int VdDbShaft::copyDrawingParam(VdDbVertex* other)
{
    const int result = VdDbConnector::copyDrawingParam(other);
    // Only what shapes the plan drawing is taken: the axis and the drawing sizes. Invert, ring and
    // real sizes stay.
    if (const auto* source = sourceOfKind<VdDbShaft>(other, kShaft))
    {
        m_vecAxis = source->m_vecAxis;
        m_dDrawShaftDiameter = source->m_dDrawShaftDiameter;
        m_dDrawChamberA = source->m_dDrawChamberA;
        m_dDrawChamberB = source->m_dDrawChamberB;
    }
    return result;
}

VdDbVertex::TypeVertex VdDbShaft::typeVertex() const
{
    return kShaft;
}

// The kinds of both base classes are listed by hand, so a change in the hierarchy has to be
// repeated here.
int VdDbShaft::isKindOf(TypeVertex kind) const
{
    return kind == kShaft || kind == kConnector || kind == kVertex ? 1 : 0;
}

int VdDbShaft::isBreakEntity() const
{
    return 1;
}

VdDbVertex::TypeVertexNumber VdDbShaft::typeVertexNumber() const
{
    return kNumberShaft;
}

double VdDbShaft::zTop() const
{
    int index = 0;
    if (!findIndex(index))
        return zRedTop();
    return std::max(VdDbVertex::zTop(), zRedTop());
}

double VdDbShaft::zBottom() const
{
    int index = 0;
    if (!findIndex(index))
        return m_bZLotkaDefined != 0 ? m_dZLotka : 0.0;
    const double pipes = VdDbVertex::zBottom();
    return m_bZLotkaDefined != 0 ? std::min(pipes, m_dZLotka) : pipes;
}

int VdDbShaft::isPointInside(const AcGePoint2d& point)
{
    if (isVirtualMode() != 0)
        return 0;
    return coordinate2d().distanceTo(point) < outputScale() * m_dDrawShaftDiameter ? 1 : 0;
}

// --- Fields ---

void VdDbShaft::setZLotka(double z)
{
    assertNetWrite();
    m_dZLotka = z;
    m_bZLotkaDefined = 1;
}

// May differ from the value given to setZLotka, since pipes lying lower win. It also answers when
// no invert is defined.
double VdDbShaft::zLotka() const
{
    return zBottom();
}

void VdDbShaft::undefineZLotka(int flag)
{
    assertNetWrite();
    m_bZLotkaDefined = flag;
}

void VdDbShaft::setVectorAxis(const AcGeVector2d& axis)
{
    assertNetWrite();
    m_vecAxis = axis;
}

void VdDbShaft::setMaterialRing(const CString& material)
{
    assertNetWrite();
    m_strMaterialRing = material;
}

void VdDbShaft::setTypeRing(const CString& type)
{
    assertNetWrite();
    m_strTypeRing = type;
}

void VdDbShaft::setShaftDiameter(double diameter)
{
    if (diameter < 0.0)
        return;
    assertNetWrite();
    m_dShaftDiameter = diameter;
}

void VdDbShaft::setDrawShaftDiameter(double diameter)
{
    if (diameter < 0.0)
        return;
    assertNetWrite();
    // Must run before the new diameter is stored, as it needs the old one. Going from 1.0 to 3.0
    // lengthens by 1.0; going from 3.0 to 2.0 passes -0.5 and shortens.
    lengthenInscription((diameter - m_dDrawShaftDiameter) / 2.0);
    m_dDrawShaftDiameter = diameter;
}

void VdDbShaft::getChamberSize(double& along, double& across) const
{
    along = m_dChamberA;
    across = m_dChamberB;
}

void VdDbShaft::setChamberSize(double along, double across)
{
    // Written as a negated test so that NaN is refused too. Zero is refused here, while the
    // drawing sizes accept it.
    if (!(along > 0.0 && across > 0.0))
        return;
    assertNetWrite();
    m_dChamberA = along;
    m_dChamberB = across;
}

void VdDbShaft::getDrawChamberSize(double& along, double& across) const
{
    along = m_dDrawChamberA;
    across = m_dDrawChamberB;
}

void VdDbShaft::setDrawChamberSize(double along, double across)
{
    if (along < 0.0 || across < 0.0)
        return;
    assertNetWrite();
    // Only the larger side counts. From 2 x 1 to 5 x 1 the inscription lengthens by 1.5; from 2 x
    // 1 to 2 x 1.5 it doesn't change.
    lengthenInscription((std::max(along, across) - std::max(m_dDrawChamberA, m_dDrawChamberB)) / 2.0);
    m_dDrawChamberA = along;
    m_dDrawChamberB = across;
}

// --- Filing ---

Acad::ErrorStatus VdDbShaft::writeShaftRecord(AcDbDwgFiler* filer) const
{
    return writeShaftRecord(filer, m_vecAxis);
}

Acad::ErrorStatus VdDbShaft::writeShaftRecord(AcDbDwgFiler* filer, const AcGeVector2d& axis) const
{
    writeConnectorRecord(filer);
    filer->writeInt16(kShaftVersion);
    filer->writeBoolean(m_bZLotkaDefined != 0);
    // The elevation is present only when the flag before it is true, so the reader must test the
    // flag or every later item shifts.
    if (m_bZLotkaDefined != 0)
        filer->writeDouble(m_dZLotka);
    filer->writeVector2d(axis);
    filer->writeDouble(m_dDrawShaftDiameter);
    filer->writeDouble(m_dDrawChamberA);
    filer->writeDouble(m_dDrawChamberB);
    filer->writeString(static_cast<const wchar_t*>(m_strMaterialRing));
    filer->writeString(static_cast<const wchar_t*>(m_strTypeRing));
    filer->writeDouble(m_dShaftDiameter);
    filer->writeDouble(m_dChamberA);
    filer->writeDouble(m_dChamberB);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbShaft::dwgOutFields(AcDbDwgFiler* filer) const
{
    return writeShaftRecord(filer);
}

Acad::ErrorStatus VdDbShaft::readShaftRecord(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = readConnectorRecord(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int16 version = 0;
    // The last argument tells whether the stream holds a version item at all, which depends on the
    // net's filing version.
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kShaftVersion, version, netVersion() >= vdnt::kFirstVersionedNet);
        read != Acad::eOk)
        return read;
    m_nVersionShaft = version;
    Adesk::Boolean defined = false;
    filer->readBoolean(&defined);
    m_bZLotkaDefined = defined ? 1 : 0;
    // When undefined, the old elevation stays in the member but has no effect, because zBottom
    // looks at the flag first.
    if (defined)
        filer->readDouble(&m_dZLotka);
    filer->readVector2d(&m_vecAxis);
    filer->readDouble(&m_dDrawShaftDiameter);
    filer->readDouble(&m_dDrawChamberA);
    filer->readDouble(&m_dDrawChamberB);
    vdnt::readText(filer, m_strMaterialRing);
    vdnt::readText(filer, m_strTypeRing);
    filer->readDouble(&m_dShaftDiameter);
    filer->readDouble(&m_dChamberA);
    filer->readDouble(&m_dChamberB);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbShaft::dwgInFields(AcDbDwgFiler* filer)
{
    // readShaftRecord stores items straight into the members as it reads. It is therefore handed
    // to readWholeRecord and not called directly: by itself it would leave a half-read well after
    // a failure.
    return readWholeRecord(this, filer, &VdDbShaft::readShaftRecord);
}
