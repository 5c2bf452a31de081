// The per-document street registry and its twelve exported functions.

#include "vdcvStreetRegistry.h"

#include "VdDbStreet.h"
#include "VdDbStreet3D.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "ed/AcApDataManager.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeContext.h"

namespace vdcvStreetRegistry
{
namespace
{
AcApDataManager<VdRsStreetDocData>* g_pManager = nullptr;

// Creates the manager on first use, so a call made after stop() builds a new one that needs
// another stop() to be freed.
AcApDataManager<VdRsStreetDocData>& manager()
{
    if (g_pManager == nullptr)
        g_pManager = new AcApDataManager<VdRsStreetDocData>;
    return *g_pManager;
}

// A street of two or more counted vertices whose first two differ in plan.
template <class Street> bool buildsAnAxis(const Street* street)
{
    // Only a street of exactly two vertices has its points compared; with three or more it passes
    // without a look at where they lie.
    const int n = street->numVerts();
    if (n < 2)
        return false;
    if (n > 2)
        return true;
    const AcGePoint3d a = street->getVertexAt(0)->getVertex();
    const AcGePoint3d b = street->getVertexAt(1)->getVertex();
    return AcGePoint2d(a.x, a.y).distanceTo(AcGePoint2d(b.x, b.y)) >= AcGeContext::gTol.equalPoint();
}
} // namespace

void start()
{
    manager();
}

void stop()
{
    delete g_pManager;
    g_pManager = nullptr;
}

// Null when there is no database or no document holds it, so callers must test the result.
// current() has no such case and returns a reference.
VdRsStreetDocData* recordOf(const AcDbDatabase* db)
{
    if (db == nullptr)
        return nullptr;
    AcApDocument* doc = acDocManager->document(db);
    return doc != nullptr ? &manager().docData(doc) : nullptr;
}

VdRsStreetDocData& current()
{
    return manager().docData();
}
} // namespace vdcvStreetRegistry

// Files the street under the document of its own database, which need not be the current one; the
// other functions here work on the current document. An id already listed is not added again.
void addAllStreetId(AcDbObjectId id)
{
    VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(id.database());
    if (record == nullptr || id.isNull() || record->allStreetIds().contains(id))
        return;
    AcDbEntity* entity = nullptr;
    // An id that cannot be opened for read is still appended, unchecked. One that opens is listed
    // only if it is a street of either kind that passes buildsAnAxis; any other entity leaves
    // sound false.
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) == Acad::eOk)
    {
        bool sound = false;
        if (const VdDbStreet* street = VdDbStreet::cast(entity))
            sound = vdcvStreetRegistry::buildsAnAxis(street);
        else if (const VdDbStreet3D* street3d = VdDbStreet3D::cast(entity))
            sound = vdcvStreetRegistry::buildsAnAxis(street3d);
        // Closed before the verdict is acted on, so the early return does not leave the entity
        // open.
        entity->close();
        if (!sound)
            return;
    }
    record->allStreetIds().append(id);
}

void eraseAllStreetIdAt(AcDbObjectId id)
{
    AcArray<AcDbObjectId>& ids = vdcvStreetRegistry::current().allStreetIds();
    const int at = ids.findFrom(id);
    // Removing one entry is enough, since addAllStreetId lists no id twice.
    if (at >= 0)
        ids.removeAt(at);
}

void eraseAllStreetId()
{
    vdcvStreetRegistry::current().allStreetIds().setLogicalLength(0);
}

void addStreetIdsToUpdate(AcDbObjectId id)
{
    // Duplicates are kept here: an id added twice takes two places and counts twice in
    // getStreetIdsToUpdateNum.
    vdcvStreetRegistry::current().streetIdsToUpdate().append(id);
}

void eraseStreetIdsToUpdateAll()
{
    vdcvStreetRegistry::current().streetIdsToUpdate().setLogicalLength(0);
}

AcDbObjectId getStreetIdsToUpdateAt(int index)
{
    const AcArray<AcDbObjectId>& ids = vdcvStreetRegistry::current().streetIdsToUpdate();
    // With three ids, indices 0 to 2 give an id, while -1 and 3 give the null id.
    return index >= 0 && index < ids.length() ? ids[index] : AcDbObjectId::kNull;
}

int getStreetIdsToUpdateNum()
{
    return vdcvStreetRegistry::current().streetIdsToUpdate().length();
}

void setCreationProcess(int value)
{
    vdcvStreetRegistry::current().setCreationInProcess(value);
}

int CreationIsInProcess()
{
    return vdcvStreetRegistry::current().creationInProcess();
}

// Sets the flag and returns its former value, so a caller can put it back by passing that value in
// a second call.
int NeedStreetsToUpdate(int value)
{
    VdRsStreetDocData& record = vdcvStreetRegistry::current();
    const int old = record.needStreetsToUpdate();
    record.setNeedStreetsToUpdate(value);
    return old;
}

int NeedStreetsToReload(int value)
{
    VdRsStreetDocData& record = vdcvStreetRegistry::current();
    const int old = record.needStreetsToReload();
    record.setNeedStreetsToReload(value);
    return old;
}

// Empties both id lists only; the creation, update and reload flags keep their values.
void EraseAll()
{
    VdRsStreetDocData& record = vdcvStreetRegistry::current();
    record.allStreetIds().setLogicalLength(0);
    record.streetIdsToUpdate().setLogicalLength(0);
}
