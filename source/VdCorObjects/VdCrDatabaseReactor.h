#pragma once
// The corridors module's database reactor, one per process, added to the database of every
// drawing the module prepares at load. It keeps corridors in step with what they depend on
// (classes told apart exactly: an object of a derived class is ignored):
// - an appended assembly enters the object tree; an appended alignment without corridor data
//   gets a new one (the standard code style set, appended to model space, linked) when it is
//   first closed;
// - a modified subassembly whose grips were edited recalculates its assembly's subassemblies and
//   loses its grip flag; a modified assembly reloads the targets of its design sections and
//   recalculates them; a modified cross section recalculates the design section of its sample
//   line while the sections module's reactor switch is on. These three only while the corridor
//   settings' automatic update is on (settings that do not open count as off);
// - a modified section view redraws, an erased or unerased one recalculates, the design section
//   of its sample line, whatever the switches;
// - an erased subassembly leaves its assembly (the rest recalculated); an unerased one returns
//   to it once it is closed;
// - an erased sample line erases its design section.
// An object that does not open ends the handling of that notification silently.
//
// The reactor remembers the databases it was added to, so that it can leave all of them before
// it is deleted; a database that goes away is forgotten.

#include "VdCorObjectsExport.h"
#include "VdCrDatabaseReactorAppendClose.h"

#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

class AcDbEntity;
class VdDbAlignment;

class VD_COROBJECTS_API VdCrDatabaseReactor : public AcDbDatabaseReactor
{
public:
    VdCrDatabaseReactor() = default;
    ~VdCrDatabaseReactor() override;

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
    // The appended alignments and unerased subassemblies waiting for their close.
    const VdCrDatabaseReactorAppendClose& closeReactor() const { return m_closeReactor; }

    // Every design section of the working drawing whose assembly is the given one reloads its
    // targets and is recalculated. 0 when a design section does not open for write (it is
    // passed over), else 1.
    static int updateRedSectionsOfAssembly(const AcDbObjectId& assemblyId, AcDbDatabase* db);
    // A new corridor data entity for the alignment (the working drawing's standard code style
    // set), appended to model space; its id, or null when it could not be made or appended
    // (nothing is then left in the drawing). The corridor data class must be registered: an
    // object of a class the drawing cannot file is never made.
    static AcDbObjectId createCorridorData(const AcDbObjectId& alignmentId);
    // The alignment (open for write) without corridor data gets a new one and is linked to it;
    // 1 when linked. An alignment that has corridor data, or corridor data that could not be
    // made or appended, leaves the alignment as it was (0).
    static int giveCorridorData(VdDbAlignment* alignment);
    // The new entity appended to model space of the drawing (the working drawing when none is
    // given) and closed; its id. When model space does not open or refuses it, the entity is
    // deleted (unless it joined a drawing all the same) and the id is null.
    static AcDbObjectId appendToModelSpace(AcDbEntity* entity, AcDbDatabase* db = nullptr);

private:
    AcArray<const AcDbDatabase*> m_databases;
    VdCrDatabaseReactorAppendClose m_closeReactor;
};
