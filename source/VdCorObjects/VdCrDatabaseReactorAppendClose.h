#pragma once
// The corridors database reactor's helper for work that must wait until the notifying object is
// closed, then leaves the object: a newly appended alignment gets its corridor data, an unerased
// subassembly is placed in its assembly again. An object is announced as appended or unerased
// while it (and the space it joins) is still open for write, so the corridor data could not be
// appended to model space, nor the alignment linked, nor the subassembly read by its assembly
// then. One instance serves any number of waiting objects; it leaves, as it goes, those still
// waiting, so that no object keeps a reactor that is gone.

#include "VdCorObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "db/AcDbObjectReactor.h"

#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbObject;

class VD_COROBJECTS_API VdCrDatabaseReactorAppendClose : public AcDbObjectReactor
{
public:
    VdCrDatabaseReactorAppendClose() = default;
    ~VdCrDatabaseReactorAppendClose() override;

    void objectClosed(const AcDbObjectId objectId) override;

    // The object waits for its close (once, however often it is given).
    void watch(const AcDbObject* object);
    // The objects of a database that goes away wait no more.
    void forget(const AcDbDatabase* db);
    int waitingCount() const { return static_cast<int>(m_waiting.size()); }

private:
    // The waiting objects by id, with the object itself so that the reactor can leave one that
    // is open (an object lives as long as its database, whose goodbye ends the wait).
    std::vector<std::pair<AcDbObjectId, const AcDbObject*>> m_waiting;
};
