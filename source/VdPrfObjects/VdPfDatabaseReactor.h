#pragma once
// The profiles module's database reactor, one per process, added to the database of every
// loaded drawing that the styles module accepts. It keeps profiles, profile views, design
// entities and alignments listing each other:
// - an appended numbered profile or view joins the alignment of that number (a view without a
//   name is named "Окно профиля", then takes the alignment's next free name of its name); an
//   appended design entity is listed in its owner view;
// - while the profile switch is on, a modified profile updates the dynamic windows of its
//   auto-updated views, passes a recalculation on to its superimposed and offset profiles and
//   runs the installed modified callback; while the view switch is on, a modified view marks its
//   profiles and design entities modified; a modified design entity updates its owner view;
// - while the profile switch is on, an erased or unerased profile runs the installed erased
//   callback and stops being its drawing's current profile.
// Each handler switches off the module switch its own writes would echo through, and back on
// (to 1) before it returns. Profiles and views are recognised by exact class, design entities
// by kind.
//
// The reactor remembers the databases it was added to, so that it can leave all of them before
// it is deleted; a database that goes away is forgotten.

#include "VdPrfObjectsExport.h"

#include "db/AcDbDatabaseReactor.h"
#include "ge/AcArray.h"

class VD_PRFOBJECTS_API VdPfDatabaseReactor : public AcDbDatabaseReactor
{
public:
    VdPfDatabaseReactor();
    ~VdPfDatabaseReactor() override;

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

private:
    AcArray<const AcDbDatabase*> m_databases;
};
