/*
 * Adds a kind and a view position to the general placed label, which supplies the owner, the style
 * and the drawing. Copying, writing and reading each handle the base part first and then the two
 * added fields. The added fields have a version number of their own, so their record can grow
 * without touching the base's. A read passes both parts to readWhole as one step.
 */
#include "VdRsGeologySectionViewLabel.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsGeologySectionViewLabel::VdRsGeologySectionViewLabel(AcDbObject* owner) : VdRsLabel(owner) {}

// The base starts without an owner, but the assignment then takes the source's, so whoever keeps
// the copy has to set the owner it should answer to.
VdRsGeologySectionViewLabel::VdRsGeologySectionViewLabel(const VdRsGeologySectionViewLabel& source)
    : VdRsLabel(nullptr)
{
    *this = source;
}

VdRsGeologySectionViewLabel& VdRsGeologySectionViewLabel::operator=(const VdRsGeologySectionViewLabel& source)
{
    if (this == &source)
        return *this;
    VdRsLabel::operator=(source);
    m_type = source.m_type;
    m_positionSE = source.m_positionSE;
    return *this;
}

VdRsGeologySectionViewLabel::~VdRsGeologySectionViewLabel() = default;

VdGo::StyleType VdRsGeologySectionViewLabel::type() const
{
    assertReadEnabled();
    return static_cast<VdGo::StyleType>(m_type);
}

void VdRsGeologySectionViewLabel::setType(VdGo::StyleType type)
{
    assertWriteEnabled();
    // A refused kind is dropped without any status; a caller that needs to know can compare type()
    // afterwards. The write check has been made by then in either case.
    if (type == VdGo::kStyleSectionViewLabelPoint)
        m_type = static_cast<Adesk::UInt8>(type);
}

AcGePoint2d VdRsGeologySectionViewLabel::positionSE() const
{
    assertReadEnabled();
    return m_positionSE;
}

void VdRsGeologySectionViewLabel::setPositionSE(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_positionSE = point;
}

void VdRsGeologySectionViewLabel::drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled)
{
    assertReadEnabled();
    VdRsLabel::drawLabel(context, style, labelled);
}

Acad::ErrorStatus VdRsGeologySectionViewLabel::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base writes its whole record before this class's version, and dwgInFields relies on that
    // order.
    if (const Acad::ErrorStatus es = VdRsLabel::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt8(m_type);
    filer->writePoint2d(m_positionSE);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologySectionViewLabel::dwgInFields(AcDbDwgFiler* filer)
{
    // The placed label's part and this label's own, whole or not at all.
    return readWhole(
        filer,
        [this](AcDbDwgFiler* in) {
            // After a failed base read the stream is not known to stand at this label's version,
            // so the own fields are not tried.
            if (const Acad::ErrorStatus es = VdRsLabel::dwgInFields(in); es != Acad::eOk)
                return es;
            return readOwnFields(in);
        },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologySectionViewLabel::readOwnFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();
    // The kind is stored directly and not through setType, so the byte in the drawing is kept
    // whatever it is.
    filer->readUInt8(&m_type);
    filer->readPoint2d(&m_positionSE);
    return filer->filerStatus();
}
