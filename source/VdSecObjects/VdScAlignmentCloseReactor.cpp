/*
 * Reopens an alignment by id once it has closed, then passes it to createSections.
 */
#include "VdScAlignmentCloseReactor.h"

#include "VdDbAlignment.h"
#include "VdScDatabaseReactor.h"

#include "db/AcDbObjectPointer.h"

VdScAlignmentCloseReactor::~VdScAlignmentCloseReactor() = default;

void VdScAlignmentCloseReactor::objectClosed(const AcDbObjectId objectId)
{
    AcDbObjectPointer<VdDbAlignment> alignment(objectId, AcDb::kForWrite);
    if (alignment.openStatus() != Acad::eOk)
        return; // still open elsewhere: the next close tries again
    // Still attached, the reactor would be called again when this function closes the alignment,
    // and would create a second container.
    alignment->removeReactor(this);
    VdScDatabaseReactor::createSections(alignment.object());
}
