/*
 * Holds the data of one user-placed label and moves it in and out of a drawing file. Each accessor
 * asserts read or write access first and then works on plain members; the displayed values are
 * computed by the label set, which reads the points and profiles through these getters. Copying
 * and filing both handle the base label first and the fields of this class after it. The two
 * profile ids are stored as given and checked only when they are asked for.
 */
#include "VdRsProfileViewLabel.h"

#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"

#include "db/AcDbDwgFiler.h"

VdRsProfileViewLabel::VdRsProfileViewLabel(AcDbObject* owner) : VdRsLabel(owner)
{
}

VdRsProfileViewLabel::VdRsProfileViewLabel(const VdRsProfileViewLabel& source) : VdRsLabel(source)
{
    copyFields(source);
}

VdRsProfileViewLabel& VdRsProfileViewLabel::operator=(const VdRsProfileViewLabel& source)
{
    if (this == &source)
        return *this;
    VdRsLabel::operator=(source);
    copyFields(source);
    return *this;
}

VdRsProfileViewLabel::~VdRsProfileViewLabel() = default;

// Shared by the copy constructor and the assignment, which each copy the base part themselves. A
// new field has to be added here as well as in dwgOutFields and readFields.
void VdRsProfileViewLabel::copyFields(const VdRsProfileViewLabel& source)
{
    m_type = source.m_type;
    m_position = source.m_position;
    m_start = source.m_start;
    m_end = source.m_end;
    m_profile1 = source.m_profile1;
    m_profile2 = source.m_profile2;
}

VdPf::StyleType VdRsProfileViewLabel::type() const
{
    assertReadEnabled();
    return static_cast<VdPf::StyleType>(m_type);
}

void VdRsProfileViewLabel::setType(VdPf::StyleType type)
{
    // Write access is asserted before the value is looked at, so even a type that is then ignored
    // needs it.
    assertWriteEnabled();
    if (type == VdPf::kStyleViewLabelStationElevation || type == VdPf::kStyleViewLabelDepth)
        m_type = static_cast<Adesk::UInt8>(type);
}

AcGePoint2d VdRsProfileViewLabel::positionSE() const
{
    assertReadEnabled();
    return m_position;
}

void VdRsProfileViewLabel::setPositionSE(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_position = point;
}

AcGePoint2d VdRsProfileViewLabel::startSE() const
{
    assertReadEnabled();
    return m_start;
}

void VdRsProfileViewLabel::setStartSE(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_start = point;
}

AcGePoint2d VdRsProfileViewLabel::endSE() const
{
    assertReadEnabled();
    return m_end;
}

void VdRsProfileViewLabel::setEndSE(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_end = point;
}

AcGePoint2d VdRsProfileViewLabel::middleSE() const
{
    assertReadEnabled();
    // Averages stations and elevations separately: (0, 10) and (20, 14) give (10, 12).
    return {(m_start.x + m_end.x) / 2.0, (m_start.y + m_end.y) / 2.0};
}

void VdRsProfileViewLabel::swap()
{
    assertWriteEnabled();
    // Reverses the sense of the segment: the signed length and the elevation differences taken
    // from it change sign, while the grade stays the same.
    std::swap(m_start, m_end);
}

namespace vdRsProfileViewLabel
{
// The id when it is null or still opens as a profile; else the null id.
AcDbObjectId openableProfile(const AcDbObjectId& id)
{
    if (id.isNull())
        return id;
    // The open only tests the id. The profile is closed again at once, because an object left open
    // for read could not be opened for write later.
    VdDbProfile* profile = nullptr;
    if (acdbOpenObject(profile, id, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    profile->close();
    return id;
}
} // namespace vdRsProfileViewLabel

AcDbObjectId VdRsProfileViewLabel::profile1() const
{
    assertReadEnabled();
    // Only the returned id is filtered. m_profile1 keeps its value, so a profile that does not
    // open now is still filed and can be returned once it opens.
    return vdRsProfileViewLabel::openableProfile(m_profile1);
}

void VdRsProfileViewLabel::setProfile1(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_profile1 = id;
}

AcDbObjectId VdRsProfileViewLabel::profile2() const
{
    assertReadEnabled();
    return vdRsProfileViewLabel::openableProfile(m_profile2);
}

void VdRsProfileViewLabel::setProfile2(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_profile2 = id;
}

void VdRsProfileViewLabel::drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled)
{
    assertReadEnabled();
    VdRsLabel::drawLabel(context, style, labelled);
}

Acad::ErrorStatus VdRsProfileViewLabel::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdRsLabel::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The single writes are not checked one by one; filerStatus at the end reports a failure among
    // them. The order must stay the same as in readFields.
    filer->writeUInt8(m_type);
    filer->writePoint2d(m_position);
    filer->writeHardPointerId(m_profile1);
    filer->writeHardPointerId(m_profile2);
    filer->writePoint2d(m_start);
    filer->writePoint2d(m_end);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsProfileViewLabel::dwgInFields(AcDbDwgFiler* filer)
{
    // The qualified call in the second lambda bypasses virtual dispatch, so exactly the record of
    // this class is written.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsProfileViewLabel::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsProfileViewLabel::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdRsLabel::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    // Everything goes into locals first, and the members are assigned only after filerStatus is
    // good, so a failed read leaves no half-changed fields here.
    Adesk::UInt8 type = 0;
    AcGePoint2d position;
    AcGePoint2d start;
    AcGePoint2d end;
    AcDbHardPointerId profile1;
    AcDbHardPointerId profile2;
    filer->readUInt8(&type);
    filer->readPoint2d(&position);
    filer->readHardPointerId(&profile1);
    filer->readHardPointerId(&profile2);
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_type = type;
    m_position = position;
    m_profile1 = profile1;
    m_profile2 = profile2;
    m_start = start;
    m_end = end;
    return Acad::eOk;
}
