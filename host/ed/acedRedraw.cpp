/*
 * Keeps process-wide records of redraw requests, entity updates and display refreshes. A redraw
 * call takes one of three paths depending on its name: the whole screen when there is none, the
 * members of a selection set, or a single entity. Highlight modes also act on the entity itself,
 * and only then is the request recorded. One call clears all three records together.
 */
#include "ed/acedRedraw.h"

#include "db/AcDbEntity.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdDocumentState.h"
#include "ed/EdSelection.h"
#include "ed/EdSelectionSets.h"
#include "ed/acedGrDraw.h"

namespace
{
std::vector<vdhost::EdRedrawRequest>& redrawRequestList()
{
    static std::vector<vdhost::EdRedrawRequest> requests;
    return requests;
}

std::vector<AcDbObjectId>& updatedEntityList()
{
    static std::vector<AcDbObjectId> entities;
    return entities;
}

int& displayUpdates()
{
    static int count = 0;
    return count;
}

// The live entity an ADS name names, or a null id.
AcDbObjectId redrawEntityOf(const ads_name ent)
{
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk)
        return AcDbObjectId();
    // Opening for read is only a probe: an id that does not open as an entity becomes a null id.
    // The object is closed again at once, since one left open for read would block a later open
    // for write.
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    entity->close();
    return id;
}

// Highlights or unhighlights a live entity; false when it does not open.
bool redrawHighlight(AcDbObjectId id, bool on)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return false;
    if (on)
        entity->highlight();
    else
        entity->unhighlight();
    entity->close();
    return true;
}
} // namespace

int acedRedraw(const ads_name ent, int mode)
{
    if (ent == nullptr || (ent[0] == 0 && ent[1] == 0))
    {
        // Any mode other than show fails here, before the temporary vectors are cleared or a
        // request is recorded.
        if (mode != kVdRedrawShow)
            return RTERROR;
        vdhost::clearTemporaryVectors();
        redrawRequestList().push_back({AcDbObjectId(), mode});
        return RTNORM;
    }
    if (mode < kVdRedrawShow || mode > kVdRedrawUnhighlight)
        return RTERROR;
    if (ent[1] == kVdSelectionSetTag)
    {
        std::vector<AcDbObjectId>* members = vdhost::EdSelectionSets::instance().find(ent);
        if (members == nullptr)
            return RTERROR;
        for (const AcDbObjectId& id : *members)
        {
            // Modes below highlight skip the open and are recorded for each member. In the
            // highlight modes a member that does not open is passed over, yet the call succeeds:
            // three members with one unopenable give two requests and RTNORM.
            if (mode >= kVdRedrawHighlight && !redrawHighlight(id, mode == kVdRedrawHighlight))
                continue;
            redrawRequestList().push_back({id, mode});
        }
        return RTNORM;
    }
    const AcDbObjectId id = redrawEntityOf(ent);
    if (id.isNull())
        return RTERROR;
    // Unlike in a selection set, an entity that does not open fails the whole call, and nothing is
    // recorded.
    if (mode >= kVdRedrawHighlight && !redrawHighlight(id, mode == kVdRedrawHighlight))
        return RTERROR;
    redrawRequestList().push_back({id, mode});
    return RTNORM;
}

int acdbEntUpd(const ads_name ent)
{
    if (ent == nullptr)
        return RTERROR;
    const AcDbObjectId id = redrawEntityOf(ent);
    if (id.isNull())
        return RTERROR;
    updatedEntityList().push_back(id);
    return RTNORM;
}

Acad::ErrorStatus applyCurDwgLayerTableChanges()
{
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    if (doc == nullptr)
        return Acad::eNoDocument;
    ++doc->state().regenCount;
    return Acad::eOk;
}

void acedUpdateDisplay()
{
    ++displayUpdates();
}

namespace vdhost
{
const std::vector<EdRedrawRequest>& redrawRequests()
{
    return redrawRequestList();
}

const std::vector<AcDbObjectId>& updatedEntities()
{
    return updatedEntityList();
}

int displayUpdateCount()
{
    return displayUpdates();
}

void clearRedrawRequests()
{
    redrawRequestList().clear();
    updatedEntityList().clear();
    displayUpdates() = 0;
}
} // namespace vdhost
