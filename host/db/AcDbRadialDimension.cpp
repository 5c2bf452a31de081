/*
 * Holds a radius dimension as a centre, a chord point and a leader length, and derives the
 * measured value, the lines, the arrow and the text place from these three. The two DWG methods
 * file all three after the base class's part, behind a version number. In DXF only the chord point
 * and the leader are filed here, because the centre is handed over as the definition point. Both
 * readers collect into locals and store them only once the values have been checked.
 */
#include "db/AcDbRadialDimension.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroupReader.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>

namespace
{
// The newest layout dwgInFields understands. A stream with a higher number is turned away to
// become a proxy.
constexpr Adesk::UInt32 kRadialVersion = 1;
}

ACRX_DXF_DEFINE_MEMBERS(AcDbRadialDimension, AcDbDimension, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DIMENSION, "")

AcDbRadialDimension::AcDbRadialDimension() = default;

// A negative leader length becomes 0 here, where setLeaderLength would refuse it. NaN also becomes
// 0, because std::max keeps its first argument when the comparison is false.
AcDbRadialDimension::AcDbRadialDimension(const AcGePoint3d& center, const AcGePoint3d& chordPoint,
                                         double leaderLength, const ACHAR* dimText, AcDbObjectId dimStyle)
    : m_center(center), m_chordPoint(chordPoint), m_leaderLength(std::max(0.0, leaderLength))
{
    setDimensionText(dimText);
    setDimensionStyle(dimStyle);
}

AcDbRadialDimension::~AcDbRadialDimension() = default;

AcGePoint3d AcDbRadialDimension::center() const
{
    assertReadEnabled();
    return m_center;
}

Acad::ErrorStatus AcDbRadialDimension::setCenter(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_center = point;
    return Acad::eOk;
}

AcGePoint3d AcDbRadialDimension::chordPoint() const
{
    assertReadEnabled();
    return m_chordPoint;
}

Acad::ErrorStatus AcDbRadialDimension::setChordPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_chordPoint = point;
    return Acad::eOk;
}

double AcDbRadialDimension::leaderLength() const
{
    assertReadEnabled();
    return m_leaderLength;
}

Acad::ErrorStatus AcDbRadialDimension::setLeaderLength(double length)
{
    // The negated comparison also catches NaN, which a plain length < 0.0 would let through. The
    // test precedes assertWriteEnabled, so refused input leaves the object alone.
    if (!(length >= 0.0) || !std::isfinite(length))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_leaderLength = length;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRadialDimension::subMeasurement(double& value) const
{
    // A centre at (0,0,0) and a chord point at (3,4,0) measure 5. The leader does not count.
    value = m_center.distanceTo(m_chordPoint);
    return Acad::eOk;
}

bool AcDbRadialDimension::subGraphics(Graphics& g) const
{
    const AcGeVector3d radial = m_chordPoint - m_center;
    // With the two points together there is no direction to normalise, so the method gives up
    // before adding anything to g.
    if (radial.length() <= 1e-12)
        return false;
    const AcGeVector3d out = radial.normal();
    // The line from the centre to the chord point with its arrow there, then the leader.
    if (!dimsd1())
        g.lines.push_back({m_center, m_chordPoint, false});
    g.arrows.push_back({m_chordPoint, out});
    // With centre (0,0,0), chord point (3,4,0) and leader length 5, out is (0.6,0.8,0) and the
    // leader ends at (6,8,0).
    const AcGePoint3d leaderEnd = m_chordPoint + out * m_leaderLength;
    if (m_leaderLength > 0.0 && !dimsd2())
        g.lines.push_back({m_chordPoint, leaderEnd, false});
    g.textDirection = readable(out);
    // The text goes to the leader's end, or to the middle of the radius when there is no leader.
    // It is then moved off the line by the gap plus half the text height: a scaled gap of 0.09 and
    // height of 0.18 give 0.18. The offset is perpendicular to the text direction, not to out, so
    // it follows any turn made by readable.
    g.textPosition = (m_leaderLength > 0.0 ? leaderEnd : m_center + radial * 0.5) +
                     inPlanePerp(g.textDirection) * (scaled(dimgap()) + scaled(dimtxt()) / 2.0);
    return true;
}

AcGePoint3d AcDbRadialDimension::dxfDefinitionPoint() const
{
    return m_center;
}

void AcDbRadialDimension::setDxfDefinitionPoint(const AcGePoint3d& point)
{
    m_center = point;
}

Acad::ErrorStatus AcDbRadialDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    const Acad::ErrorStatus es = AcDbDimension::subTransformBy(xform);
    if (es != Acad::eOk)
        return es;
    // The new centre is held in a local because the leader length below still needs the old one.
    const AcGePoint3d center = xform * m_center;
    // The length is carried over by transforming a vector of that length and measuring it again. A
    // uniform scale of 2 turns 3 into 6, and a move or rotation leaves it at 3.
    m_leaderLength = (xform * (m_center + AcGeVector3d(m_leaderLength, 0.0, 0.0))).distanceTo(center);
    m_center = center;
    m_chordPoint = xform * m_chordPoint;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRadialDimension::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // dwgInFields reads these items back in exactly this order. A change of layout needs a higher
    // kRadialVersion and a reader that still accepts the older streams.
    filer->writeUInt32(kRadialVersion);
    filer->writePoint3d(m_center);
    filer->writePoint3d(m_chordPoint);
    filer->writeDouble(m_leaderLength);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRadialDimension::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbDimension::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kRadialVersion)
        return Acad::eMakeMeProxy;
    AcGePoint3d center, chord;
    double leader = 0.0;
    filer->readPoint3d(&center);
    filer->readPoint3d(&chord);
    filer->readDouble(&leader);
    // The three reads are checked together here, before any of their values is used.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    if (!(leader >= 0.0))
        return Acad::eInvalidInput;
    m_center = center;
    m_chordPoint = chord;
    m_leaderLength = leader;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRadialDimension::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // dxfInFields demands this same marker before it reads groups 15 and 40.
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbRadialDimension"));
    filer->writePoint3d(static_cast<AcDb::DxfCode>(15), m_chordPoint);
    filer->writeDouble(static_cast<AcDb::DxfCode>(40), m_leaderLength);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRadialDimension::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbRadialDimension")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbRadialDimension"));
    vdhost::DbDxfGroupReader in(filer);
    const AcGePoint3d chord = in.point(15);
    const double leader = in.real(40);
    // The reader's status is tested before the values, so a missing or wrong group is reported as
    // such and not as a bad leader length.
    if (!in.ok())
        return in.status();
    if (!(leader >= 0.0))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: negative leader length"));
    m_chordPoint = chord;
    m_leaderLength = leader;
    return Acad::eOk;
}
