// The per-view override record of a cross section and its filing.

#include "VdRsCrossSectionOverride.h"

#include "VdDbCrossSectionLabelSet.h"
#include "VdDbSectionStyleSection.h"
#include "VdSc.h"
#include "VdScStyleManager.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObject.h"

// Holds the replacement settings one view has for a cross section and files them together with a
// label set that the record allocates and deletes itself. The switches and both ids are plain
// values behind read and write assertions; the switches are only stored here, and no accessor
// consults them. The label set is a separate object whose owner has to follow the record's owner
// through construction, copying, owner changes and reading. A null style id is resolved when it is
// asked for, not when it is stored. Reading gathers the plain values first and stores them only
// once the label set has been read as well.
VdRsCrossSectionOverride::VdRsCrossSectionOverride(const AcDbObjectId& viewId, AcDbObject* owner)
    : VdRsObject(owner), m_labelSet(new VdDbCrossSectionLabelSet), m_viewId(viewId)
{
    m_labelSet->setOwnerDbObject(owner);
}

// Allocates its own label set before assigning, because operator= copies into an existing set and
// never creates one. Sharing the pointer instead would make both destructors delete the same set.
VdRsCrossSectionOverride::VdRsCrossSectionOverride(const VdRsCrossSectionOverride& source)
    : VdRsObject(source), m_labelSet(new VdDbCrossSectionLabelSet)
{
    m_labelSet->setOwnerDbObject(ownerDbObject());
    *this = source;
}

VdRsCrossSectionOverride& VdRsCrossSectionOverride::operator=(const VdRsCrossSectionOverride& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_drawSection = source.m_drawSection;
    m_overrideStyle = source.m_overrideStyle;
    m_overrideLabelSet = source.m_overrideLabelSet;
    m_viewId = source.m_viewId;
    m_styleId = source.m_styleId;
    // The label set is copied without an owner: the owner taken over may be the source's
    // section, open for read only.
    m_labelSet->setOwnerDbObject(nullptr);
    *m_labelSet = *source.m_labelSet;
    // Restores the link that was cut for the copy, using this record's owner as it stands after
    // the base assignment.
    m_labelSet->setOwnerDbObject(ownerDbObject());
    return *this;
}

VdRsCrossSectionOverride::~VdRsCrossSectionOverride()
{
    m_labelSet->removeAll();
    delete m_labelSet;
}

// The record and its label set must name the same owner, so both are changed together. Calling
// only the base version would leave the set attached to the previous owner.
void VdRsCrossSectionOverride::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    m_labelSet->setOwnerDbObject(owner);
}

int VdRsCrossSectionOverride::drawSection() const
{
    assertReadEnabled();
    return m_drawSection;
}

// Takes the integer as given, but filing keeps only zero or non-zero: a value of 5 is written as
// true and comes back as 1. The other two switches behave the same way.
void VdRsCrossSectionOverride::setDrawSection(int draw)
{
    assertWriteEnabled();
    m_drawSection = draw;
}

int VdRsCrossSectionOverride::overrideStyle() const
{
    assertReadEnabled();
    return m_overrideStyle;
}

void VdRsCrossSectionOverride::setOverrideStyle(int override)
{
    assertWriteEnabled();
    m_overrideStyle = override;
}

int VdRsCrossSectionOverride::overrideLabelSet() const
{
    assertReadEnabled();
    return m_overrideLabelSet;
}

void VdRsCrossSectionOverride::setOverrideLabelSet(int override)
{
    assertWriteEnabled();
    m_overrideLabelSet = override;
}

AcDbObjectId VdRsCrossSectionOverride::sourceObjectId() const
{
    assertReadEnabled();
    return m_viewId;
}

void VdRsCrossSectionOverride::setSourceObjectId(const AcDbObjectId& viewId)
{
    assertWriteEnabled();
    m_viewId = viewId;
}

AcDbObjectId VdRsCrossSectionOverride::styleId() const
{
    assertReadEnabled();
    // The fallback is worked out on each call and m_styleId stays null, so the answer follows the
    // owner's database if the owner changes. With neither a stored style nor an owner, the result
    // is a null id.
    if (m_styleId.isNull() && ownerDbObject() != nullptr)
        return VdScStyleManager::styleStandard(VdSc::kStyleSectionObjectSection, ownerDbObject()->database());
    return m_styleId;
}

VdDbSectionStyleSection* VdRsCrossSectionOverride::style() const
{
    VdDbSectionStyleSection* style = nullptr;
    if (acdbOpenObject(style, styleId(), AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return style;
}

void VdRsCrossSectionOverride::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_styleId = id;
}

// Hands out the embedded set itself, whether or not the label-set switch is on. The reference is
// valid only as long as this record exists, and assignment refills the same set rather than
// replacing it.
VdDbCrossSectionLabelSet& VdRsCrossSectionOverride::labelSet()
{
    return *m_labelSet;
}

const VdDbCrossSectionLabelSet& VdRsCrossSectionOverride::labelSet() const
{
    return *m_labelSet;
}

// The default label generators. The style stays unset: styleId then answers the drawing's
// standard section style (the section settings that could name another default are not part
// of the module yet).
void VdRsCrossSectionOverride::createDefault()
{
    // The default is looked up in the working database, whereas the fallback in styleId uses the
    // owner's database; the two can be different drawings.
    assertWriteEnabled();
    // The default section style of the working drawing's settings (null without settings: the
    // style then answers the standard one).
    m_styleId = VdScStyleManager::styleDefault(VdSc::kStyleSectionObjectSection,
                                               acdbHostApplicationServices()->workingDatabase());
    m_labelSet->createDefault();
}

Acad::ErrorStatus VdRsCrossSectionOverride::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeSoftPointerId(m_viewId);
    filer->writeBoolean(m_drawSection != 0);
    filer->writeBoolean(m_overrideStyle != 0);
    filer->writeBoolean(m_overrideLabelSet != 0);
    // Writes the stored id, not the result of styleId, so a record without its own style stays
    // that way after a round trip.
    filer->writeHardPointerId(m_styleId);
    if (const Acad::ErrorStatus es = m_labelSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCrossSectionOverride::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsCrossSectionOverride::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Refused before any member is touched, since the layout of a newer record is unknown here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    AcDbSoftPointerId view;
    filer->readSoftPointerId(&view);
    Adesk::Boolean flag = false;
    filer->readBoolean(&flag);
    const int draw = flag ? 1 : 0;
    filer->readBoolean(&flag);
    const int style = flag ? 1 : 0;
    filer->readBoolean(&flag);
    const int labelSet = flag ? 1 : 0;
    AcDbHardPointerId styleId;
    filer->readHardPointerId(&styleId);
    // The reads above ignore their own results, so this one check covers them all. Everything is
    // still in locals at this point, and a failure leaves the record's own values as they were.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // Unlike the locals, the label set reads directly into the owned object. An error here still
    // keeps the old view id, switches and style id.
    if (const Acad::ErrorStatus es = m_labelSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    m_labelSet->setOwnerDbObject(ownerDbObject());
    m_viewId = view;
    m_drawSection = draw;
    m_overrideStyle = style;
    m_overrideLabelSet = labelSet;
    m_styleId = styleId;
    return filer->filerStatus();
}
