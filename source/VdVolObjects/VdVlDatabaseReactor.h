#pragma once
// The volumes module's database reactor, one per process, added to the database of every valid
// drawing that is loaded. It keeps material sections in step with what they measure (classes
// told apart exactly: an object of a derived class is ignored):
// - an appended material section enters the material list of its sample line;
// - a modified section view redraws the material sections of its sample line; a modified design
//   section recalculates (update) and redraws them; so does a modified cross section, while the
//   sections module's reactor switch is on;
// - an erased alignment erases its compute-materials object; an erased sample line erases the
//   material sections it lists (erasing switched on for the while); an erased section view
//   redraws the material sections of its line. An unerase erases nothing.
// Objects are opened in the notifying drawing. An object that does not open (a sample line
// open for write elsewhere, say) is passed over.
//
// The module never registers the reactor as a run-time class of its own, so it answers isA and
// desc as the database reactor it derives from.
//
// The reactor remembers the databases it was added to, so that it can leave all of them before
// it is deleted; a database that goes away is forgotten.

#include "VdVolObjectsExport.h"

#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

class VD_VOLOBJECTS_API VdVlDatabaseReactor : public AcDbDatabaseReactor
{
public:
    VdVlDatabaseReactor() = default;
    ~VdVlDatabaseReactor() override;

    void objectAppended(const AcDbDatabase* db, const AcDbObject* object) override;
    void objectModified(const AcDbDatabase* db, const AcDbObject* object) override;
    void objectErased(const AcDbDatabase* db, const AcDbObject* object,
                      Adesk::Boolean erased = true) override;
    void goodbye(const AcDbDatabase* db) override;

    // Adds the reactor to the database (once) and remembers it.
    void attach(AcDbDatabase* db);
    // Removes the reactor from the database and forgets it; nothing for one it is not in.
    void detach(AcDbDatabase* db);
    // Removes the reactor from every database it is in.
    void detachAll();
    const AcArray<const AcDbDatabase*>& databases() const { return m_databases; }

private:
    AcArray<const AcDbDatabase*> m_databases;
};
