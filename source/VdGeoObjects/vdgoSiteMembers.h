#pragma once
// The site bookkeeping of a listed member of a geology site (an element or an aquifer) when the
// member is erased or unerased (not exported).
//
// A site that is erasing the member is open already and keeps its own lists: nothing is done.
// Otherwise the member's site is opened for write (one that does not open is passed over) and
// the member is taken out of its list (erase) or put back into it (unerase); an erase on its
// own also takes the member's records out of every borehole of the site. When the whole site
// goes, its boreholes go with it and keep their records for an unerase of the site.

#include "db/AcDbObjectId.h"
#include "rx/AdeskTypes.h"

class VdDbGeologySite;

// Which of the site's lists (and the boreholes' record lists) the member stands in.
enum class VdGoSiteList
{
    kElements,
    kAquifers
};

// Enters the member into its site's list unless listed; a site that does not open is passed over.
void vdgoListInSite(const AcDbObjectId& member, const AcDbObjectId& siteId, VdGoSiteList list);

// `erasingSite`: the site when it is the object erasing the member, else null.
void vdgoMendSiteOnErase(const AcDbObjectId& member, const AcDbObjectId& siteId, VdDbGeologySite* erasingSite,
                         Adesk::Boolean erasing, VdGoSiteList list);
