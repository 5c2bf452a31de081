#pragma once
// The geology module's database reactor, one per process, added to the database of every
// loaded drawing that the styles module accepts. It keeps geology objects in step with what
// they depend on (classes told apart by exact runtime class; a derived class is ignored):
// - an appended borehole or element reruns its site's analysis once the new object is closed
//   (while it is being appended the site could not read it);
// - a modified borehole reruns its site's analysis, calls the borehole-form refresher and sets
//   the recalculation flag of every extended data listing it, rebuilding the line of those whose
//   sample object is a geology sample line; a modified element reruns its site's analysis;
// - a modified geological section writes back a borehole-element drag it ends (through the
//   open it notifies with, without a second notification) and redraws the drawing's geological
//   section views and profile views; a modified profile view or section view marks the section
//   of its alignment's or sample line's extended data modified;
// - an erased profile is detached from every alignment extended data using it, whose section
//   is then recomputed (its polygons rebuilt when that succeeds) and the profile-list refresher
//   called; an erased profile view or section view marks its section modified; an erased
//   alignment or cross-section sample line erases its extended data of its own kind; an erased
//   borehole or element reruns its site's analysis. An un-erase changes nothing.
// With the reactor switch at 0 no handler does anything. The view handlers hold the section
// switch at 0 while they mark a section modified and set it to 1 after.
//
// The reactor remembers the databases it was added to, so that it can leave all of them before
// it is deleted; a database that goes away is forgotten.

#include "VdGeoObjectsExport.h"
#include "VdGoDatabaseReactorAppendClose.h"

#include "db/AcDbDatabaseReactor.h"
#include "ge/AcArray.h"

class VD_GEOOBJECTS_API VdGoDatabaseReactor : public AcDbDatabaseReactor
{
public:
    VdGoDatabaseReactor() = default;
    ~VdGoDatabaseReactor() override;

    void objectAppended(const AcDbDatabase* db, const AcDbObject* object) override;
    void objectModified(const AcDbDatabase* db, const AcDbObject* object) override;
    void objectErased(const AcDbDatabase* db, const AcDbObject* object, Adesk::Boolean erased = true) override;
    void goodbye(const AcDbDatabase* db) override;

    // Adds the reactor to the database (once) and remembers it.
    void attach(AcDbDatabase* db);
    // Removes the reactor from the database and forgets it.
    void detach(AcDbDatabase* db);
    // Removes the reactor from every database it is in.
    void detachAll();
    const AcArray<const AcDbDatabase*>& databases() const { return m_databases; }

    // Opens the site for write and reruns its analysis; nothing when it does not open.
    static void siteAnalysis(const AcDbObjectId& siteId);

private:
    AcArray<const AcDbDatabase*> m_databases;
    VdGoDatabaseReactorAppendClose m_closeReactor;
};
