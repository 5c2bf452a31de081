/*
 * Keeps a site's member list, and on an erase its boreholes' records, in step with one element or
 * aquifer. A first listing and an unerase share one append path. An erase goes through the site
 * first and then borehole by borehole, with the site still open for write.
 */
#include "vdgoSiteMembers.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologySite.h"

#include "db/AcDbObjectPointer.h"

namespace
{
void appendTo(VdDbGeologySite& site, const AcDbObjectId& member, VdGoSiteList list)
{
    if (list == VdGoSiteList::kElements)
        site.elementAppend(member);
    else
        site.aquiferAppend(member);
}
} // namespace

void vdgoListInSite(const AcDbObjectId& member, const AcDbObjectId& siteId, VdGoSiteList list)
{
    AcDbObjectPointer<VdDbGeologySite> site(siteId, AcDb::kForWrite);
    if (site.openStatus() == Acad::eOk)
        appendTo(*site.object(), member, list);
}

void vdgoMendSiteOnErase(const AcDbObjectId& member, const AcDbObjectId& siteId, VdDbGeologySite* erasingSite,
                         Adesk::Boolean erasing, VdGoSiteList list)
{
    if (erasingSite != nullptr)
        return;
    AcDbObjectPointer<VdDbGeologySite> site;
    if (site.open(siteId, AcDb::kForWrite) != Acad::eOk)
        return; // a site that does not open keeps nothing of this member to mend
    const bool elements = list == VdGoSiteList::kElements;
    if (!erasing)
    {
        // Only the site's list is restored here; borehole records taken out by an earlier erase do
        // not come back.
        appendTo(*site.object(), member, list);
        return;
    }
    if (elements)
        site->elementRemove(member);
    else
        site->aquiferRemove(member);
    AcDbObjectIdArray boreholes;
    site->boreholeObjectIdArray(boreholes);
    for (int i = 0; i < boreholes.length(); ++i)
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(boreholes[i], AcDb::kForWrite);
        // One borehole that does not open is passed over, and the others are still mended.
        if (borehole.openStatus() != Acad::eOk)
            continue;
        if (elements)
            borehole->elementRemove(member);
        else
            borehole->aquiferRemove(member);
    }
}
