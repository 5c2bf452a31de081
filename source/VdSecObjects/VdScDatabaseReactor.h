#pragma once
// The sections module's database reactor, one per process, added to the database of every
// loaded drawing that the styles module accepts. It keeps section data in step with what it
// depends on (classes told apart by exact runtime class):
// - an appended alignment gets a sections container on its layer with its project data (the
//   sections-append callback sees it open for write) and the default sample group "ВСЕ_ЛИНИИ"
//   of all lines; while the model space that receives the alignment is still open for write
//   this waits for the alignment's first close (VdScAlignmentCloseReactor);
// - a modified alignment rebuilds its sample lines, except while it is being undone and once
//   after a sample line's erase was undone (that skip lasts only while the undo runs); the
//   lines are re-sorted once after all were rebuilt, not once per line;
// - a modified sample line refreshes its views, runs the line-modified callback, is re-sorted
//   in its container and refreshes the groups; an erased one refreshes the groups and runs the
//   line-erased callback;
// - a modified cross section refreshes the views of its line; a modified section view marks
//   its line's cross sections modified (not while the line refreshes its views);
// - sources, cross sections and groups reach the installed callbacks.
// Each family is guarded by its module switch (vdscFunctions.h); a modification of an erased
// object does nothing.
//
// The reactor remembers the databases it was added to, so that it leaves each at that
// drawing's unload and all of them before it is deleted; a database that goes away is
// forgotten.

#include "VdScAlignmentCloseReactor.h"
#include "VdSecObjectsExport.h"

#include "db/AcDbDatabaseReactor.h"
#include "ge/AcArray.h"

class VdDbAlignment;

class VD_SECOBJECTS_API VdScDatabaseReactor : public AcDbDatabaseReactor
{
public:
    VdScDatabaseReactor();
    ~VdScDatabaseReactor() override;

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

    // Gives the alignment (open for write) its sections container on its layer with its project
    // data and the default group "ВСЕ_ЛИНИИ" of all its lines; nothing when the drawing's model
    // space cannot take them now.
    static void createSections(VdDbAlignment* alignment);

private:
    AcArray<const AcDbDatabase*> m_databases;
    // Waits for the close of alignments appended while their block was open for write.
    VdScAlignmentCloseReactor m_closeReactor;
};
