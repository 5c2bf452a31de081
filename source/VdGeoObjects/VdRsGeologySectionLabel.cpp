/*
 * Adds a kind and two section points to the base label, and copies and files them along with it.
 * Writing puts the VdRsLabel record first and the versioned own fields after it; dwgInFields and
 * readOwnFields read in that same order. Drawing is passed on to the base class.
 */
#include "VdRsGeologySectionLabel.h"

#include "db/AcDbDwgFiler.h"

VdRsGeologySectionLabel::VdRsGeologySectionLabel(AcDbObject* owner) : VdRsLabel(owner)
{
}

// Copies through operator=, so the list of own fields is kept in one place.
VdRsGeologySectionLabel::VdRsGeologySectionLabel(const VdRsGeologySectionLabel& source) : VdRsLabel(nullptr)
{
    *this = source;
}

VdRsGeologySectionLabel& VdRsGeologySectionLabel::operator=(const VdRsGeologySectionLabel& source)
{
    if (this == &source)
        return *this;
    VdRsLabel::operator=(source);
    m_type = source.m_type;
    m_positionSE = source.m_positionSE;
    m_positionSEoffset = source.m_positionSEoffset;
    return *this;
}

VdRsGeologySectionLabel::~VdRsGeologySectionLabel() = default;

VdGo::StyleType VdRsGeologySectionLabel::type() const
{
    assertReadEnabled();
    return static_cast<VdGo::StyleType>(m_type);
}

void VdRsGeologySectionLabel::setType(VdGo::StyleType type)
{
    assertWriteEnabled();
    // Other kinds are dropped without an error; a caller who needs to know can compare type()
    // afterwards.
    if (type == VdGo::kStyleSectionViewLabelPoint)
        m_type = type;
}

AcGePoint2d VdRsGeologySectionLabel::positionSE() const
{
    assertReadEnabled();
    return m_positionSE;
}

void VdRsGeologySectionLabel::setPositionSE(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_positionSE = point;
}

AcGePoint2d VdRsGeologySectionLabel::positionSEoffset() const
{
    assertReadEnabled();
    return m_positionSEoffset;
}

void VdRsGeologySectionLabel::setPositionSEoffset(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_positionSEoffset = point;
}

void VdRsGeologySectionLabel::drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled)
{
    assertReadEnabled();
    VdRsLabel::drawLabel(context, style, labelled);
}

Acad::ErrorStatus VdRsGeologySectionLabel::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The base record has to come first, and if it fails none of the own fields are written.
    if (const Acad::ErrorStatus es = VdRsLabel::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_type));
    filer->writePoint2d(m_positionSE);
    filer->writePoint2d(m_positionSEoffset);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologySectionLabel::dwgInFields(AcDbDwgFiler* filer)
{
    // The placed label's part and this label's own, whole or not at all.
    return readWhole(
        filer,
        [this](AcDbDwgFiler* in) {
            // The base part moves the filer to where the own version number starts, so
            // readOwnFields cannot run before it.
            if (const Acad::ErrorStatus es = VdRsLabel::dwgInFields(in); es != Acad::eOk)
                return es;
            return readOwnFields(in);
        },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologySectionLabel::readOwnFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A version of 2 or more stops here, before its unknown fields are touched.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // Locals take the fields first, so a failed read leaves all three members alone.
    Adesk::UInt8 type = 0;
    AcGePoint2d position;
    AcGePoint2d leader;
    filer->readUInt8(&type);
    filer->readPoint2d(&position);
    filer->readPoint2d(&leader);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The stored kind is kept as it is, without the setter's restriction.
    m_type = type;
    m_positionSE = position;
    m_positionSEoffset = leader;
    return filer->filerStatus();
}
