/*
 * Reads the site id from a closed borehole or element, takes this reactor off the object and then
 * reruns that site's analysis.
 */
#include "VdGoDatabaseReactorAppendClose.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyElement.h"
#include "VdGoDatabaseReactor.h"

#include "db/AcDbObjectPointer.h"

VdGoDatabaseReactorAppendClose::~VdGoDatabaseReactorAppendClose() = default;

void VdGoDatabaseReactorAppendClose::objectClosed(const AcDbObjectId objectId)
{
    AcDbObjectId siteId;
    {
        AcDbObjectPointer<AcDbObject> object(objectId, AcDb::kForRead);
        if (object.openStatus() != Acad::eOk)
            return; // still open elsewhere: the next close tries again
        object->removeReactor(this);
        if (const VdDbGeologyBorehole* borehole = VdDbGeologyBorehole::cast(object.object()))
            siteId = borehole->geologySiteId();
        else if (const VdDbGeologyElement* element = VdDbGeologyElement::cast(object.object()))
            siteId = element->geologySiteId();
    }
    // The inner scope has closed the object by now, so the analysis does not find it held open by
    // this handler.
    VdGoDatabaseReactor::siteAnalysis(siteId);
}
