/*
 * A drawing object that belongs to a geology site by holding the site's id. The link has two
 * sides: the id stored here and the site's own list of aquifers, which updateReferences() and
 * subErase() bring into line through the vdgo helpers. Setting or copying the id changes only this
 * side, so updateReferences() has to follow for the site to list the aquifer.
 */
#include "VdDbGeologyAquifer.h"

#include "VdDbGeologySite.h"
#include "vdgoFiling.h"
#include "vdgoRegistration.h"
#include "vdgoSiteMembers.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VD_ACRX_DEFINE_DESC(VdDbGeologyAquifer)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologyAquifer, VdDbStyleObject, 29, 6, 0, []() -> AcRxObject* { return new VdDbGeologyAquifer(); },
    ACRX_T("VDDBGEOLOGYWATERLAYER"), VDGO_APP_TEXT(L"Водоносный горизонт"))

VdDbGeologyAquifer::VdDbGeologyAquifer() = default;

VdDbGeologyAquifer::VdDbGeologyAquifer(const VdDbGeologyAquifer& source) : VdDbStyleObject()
{
    *this = source;
}

VdDbGeologyAquifer& VdDbGeologyAquifer::operator=(const VdDbGeologyAquifer& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStyleObject::operator=(source);
    m_siteId = source.m_siteId;
    return *this;
}

VdDbGeologyAquifer::~VdDbGeologyAquifer() = default;

AcDbObjectId VdDbGeologyAquifer::geologySiteId() const
{
    assertReadEnabled();
    return m_siteId;
}

void VdDbGeologyAquifer::setGeologySiteId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_siteId = id;
}

void VdDbGeologyAquifer::updateReferences()
{
    assertReadEnabled();
    vdgoListInSite(objectId(), m_siteId, VdGoSiteList::kAquifers);
}

Acad::ErrorStatus VdDbGeologyAquifer::subErase(Adesk::Boolean erasing)
{
    // The base class goes first: if it refuses, the site's list is left as it was. The flag is
    // passed on below, so an unerase reaches the site as well.
    if (const Acad::ErrorStatus es = VdDbStyleObject::subErase(erasing); es != Acad::eOk)
        return es;
    // The site erasing this aquifer is open already and keeps its own lists.
    VdDbGeologySite* erasingSite = idParenForErase() == m_siteId ? VdDbGeologySite::cast(parenForErase()) : nullptr;
    vdgoMendSiteOnErase(objectId(), m_siteId, erasingSite, erasing, VdGoSiteList::kAquifers);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyAquifer::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version goes before the id because dwgInFields decides by it what follows.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(m_siteId);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyAquifer::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // For version 0 no site id is read from the filer, and m_siteId keeps its value.
    if (version == 0)
        return filer->filerStatus();
    AcDbHardPointerId siteId;
    // Read into a local first, so a failed read leaves m_siteId unchanged.
    if (const Acad::ErrorStatus es = filer->readHardPointerId(&siteId); es != Acad::eOk)
        return es;
    m_siteId = siteId;
    return filer->filerStatus();
}
