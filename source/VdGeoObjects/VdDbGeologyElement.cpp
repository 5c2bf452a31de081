/*
 * Holds an element's links to its site, ground classes and geoindex as object ids, together with
 * its consistency and colour, and keeps the site's element list in step. Setting the site stores
 * the id alone; updateReferences then enters the element in that site's list. Erasing and
 * unerasing pass through subErase, which leaves the mending of the site to a shared helper. The
 * filing methods treat the links and the style as five ids in a fixed order.
 */
#include "VdDbGeologyElement.h"

#include "VdDbGeologySite.h"
#include "vdgoFiling.h"
#include "vdgoRegistration.h"
#include "vdgoSiteMembers.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VD_ACRX_DEFINE_DESC(VdDbGeologyElement)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologyElement, VdDbStyleEntity, 29, 6, 0, []() -> AcRxObject* { return new VdDbGeologyElement(); },
    ACRX_T("VDDBGEOLOGYELEMENT"), VDGO_APP_TEXT(L"ИГЭ"))

VdDbGeologyElement::VdDbGeologyElement() = default;

// A copy takes over the site id but is not entered in the site's list here; that takes a call of
// updateReferences on the copy.
VdDbGeologyElement::VdDbGeologyElement(const VdDbGeologyElement& source) : VdDbStyleEntity(source)
{
    *this = source;
}

VdDbGeologyElement& VdDbGeologyElement::operator=(const VdDbGeologyElement& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStyleEntity::operator=(source);
    m_siteId = source.m_siteId;
    m_groundMain = source.m_groundMain;
    m_groundInclude = source.m_groundInclude;
    m_geoindex = source.m_geoindex;
    m_consistency = source.m_consistency;
    m_color = source.m_color;
    return *this;
}

VdDbGeologyElement::~VdDbGeologyElement() = default;

AcDbObjectId VdDbGeologyElement::geologySiteId() const
{
    assertReadEnabled();
    return m_siteId;
}

// The lists of the former and the new site are not touched here.
void VdDbGeologyElement::setGeologySiteId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_siteId = id;
}

AcDbObjectId VdDbGeologyElement::groundMain() const
{
    assertReadEnabled();
    return m_groundMain;
}

void VdDbGeologyElement::setGroundMain(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_groundMain = id;
}

AcDbObjectId VdDbGeologyElement::groundInclude() const
{
    assertReadEnabled();
    return m_groundInclude;
}

void VdDbGeologyElement::setGroundInclude(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_groundInclude = id;
}

AcDbObjectId VdDbGeologyElement::geoindex() const
{
    assertReadEnabled();
    return m_geoindex;
}

void VdDbGeologyElement::setGeoindex(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_geoindex = id;
}

VdGo::ConsistencyType VdDbGeologyElement::consistency() const
{
    assertReadEnabled();
    return static_cast<VdGo::ConsistencyType>(m_consistency);
}

// The member is an int, but narrowing it on the way in makes the value in memory the same as the
// one read back from a drawing; -1 for none passes unchanged.
void VdDbGeologyElement::setConsistency(VdGo::ConsistencyType consistency)
{
    assertWriteEnabled();
    m_consistency = static_cast<Adesk::Int8>(consistency); // filed as a signed byte
}

AcCmColor VdDbGeologyElement::color() const
{
    assertReadEnabled();
    return m_color;
}

void VdDbGeologyElement::setColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_color = color;
}

void VdDbGeologyElement::updateReferences()
{
    assertWriteEnabled();
    // Works with the element's own id, which is null until the element has been added to a
    // database, so the call belongs after that.
    vdgoListInSite(objectId(), m_siteId, VdGoSiteList::kElements);
}

Acad::ErrorStatus VdDbGeologyElement::subErase(Adesk::Boolean erasing)
{
    // The base goes first: if it refuses, the site and its boreholes are left as they were.
    if (const Acad::ErrorStatus es = AcDbObject::subErase(erasing); es != Acad::eOk)
        return es;
    // The site erasing this element is open already and keeps its own lists.
    VdDbGeologySite* erasingSite = idParenForErase() == m_siteId ? VdDbGeologySite::cast(parenForErase()) : nullptr;
    // Serves both directions, with erasing false on an unerase. The site pointer is null unless
    // the erase comes down from this element's own site, so an erase through another parent counts
    // as erasing the element on its own.
    vdgoMendSiteOnErase(objectId(), m_siteId, erasingSite, erasing, VdGoSiteList::kElements);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyElement::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // Hard pointers keep the referenced objects from being purged and make the element count as a
    // hard reference to its classes and geoindex, on which their redraw depends.
    filer->writeHardPointerId(m_siteId);
    filer->writeHardPointerId(m_groundMain);
    filer->writeHardPointerId(m_groundInclude);
    filer->writeHardPointerId(m_geoindex);
    filer->writeHardPointerId(styleId());
    filer->writeInt8(static_cast<Adesk::Int8>(m_consistency));
    m_color.dwgOut(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyElement::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();
    // Position gives the meaning: 0 site, 1 main class, 2 inclusion class, 3 geoindex, 4 style.
    // The ids share one type, so a changed order would not be noticed by the filer.
    AcDbHardPointerId ids[5];
    for (AcDbHardPointerId& id : ids)
        filer->readHardPointerId(&id);
    Adesk::Int8 consistency = 0;
    filer->readInt8(&consistency);
    AcCmColor color;
    color.dwgIn(filer);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_siteId = ids[0];
    m_groundMain = ids[1];
    m_groundInclude = ids[2];
    m_geoindex = ids[3];
    // Set after the status check like the other fields, and it replaces the style id that the base
    // record brought in.
    setStyleId(ids[4]);
    m_consistency = consistency;
    m_color = color;
    return filer->filerStatus();
}
