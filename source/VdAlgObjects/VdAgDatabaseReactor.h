#pragma once
// The alignments module's database reactor, one per process, added to the database of every
// loaded drawing. An appended numbered alignment is entered under its number into the tree of
// the current project of the database that appended it (an unnumbered or survey alignment, or
// a database without an open project's tree, is left out). While the reactor switch is on, a
// modified alignment runs the installed modified callbacks and, when its design checks are on,
// has the installed border-error provider rewrite its border points on the border layer of its
// design-check style; an erased or unerased alignment runs the erased callbacks and stops being
// the drawing's current alignment. Only objects of exactly the alignment class are looked at.
//
// The reactor remembers the databases it was added to, so that it can leave all of them before
// it is deleted; a database that goes away is forgotten.

#include "VdAlgObjectsExport.h"

#include "db/AcDbDatabaseReactor.h"
#include "ge/AcArray.h"

class VD_ALGOBJECTS_API VdAgDatabaseReactor : public AcDbDatabaseReactor
{
public:
    VdAgDatabaseReactor();
    ~VdAgDatabaseReactor() override;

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
