#pragma once
// Watches every loaded drawing for linetypes being added and for entities and layers whose
// linetype changes, collects the changes per drawing and delivers them, in order, to the
// listeners at the end of the command that made them (outside commands, when the document's
// write lock changes); a cancelled or failed command drops them. It also keeps a rule's
// linetype from becoming the current linetype (CELTYPE).
//
// A change is recorded in two steps: when an entity or layer is opened for write its present
// linetype is noted (pending); when that object's write ends modified and its linetype
// differs, the change is queued and the object's notes dropped. An added linetype is queued
// when it is appended. Nothing is recorded while the queue is being delivered (the listeners'
// own changes) or while "U", "UNDO" or "REDO" runs; added linetypes always are.

#include "VdTpcObjectsExport.h"

#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbObjectId.h"
#include "ed/AcApDocManagerReactor.h"
#include "ed/AcEditorReactor.h"

#include <map>
#include <memory>
#include <vector>

class AcDbDatabase;
class VdTcEventLineType;

class VD_TPCOBJECTS_API VdTcObImpLineTypeEventManager
{
public:
    class TcDatabaseReactor : public AcDbDatabaseReactor
    {
    public:
        // One recorded change.
        struct tagModifiedObject
        {
            AcDbObjectId objectId;
            AcDbObjectId linetypeId; // before the change
            // 0 linetype added, 1 entity opened for write, 2 entity linetype changed, 3 layer
            // opened for write (delivered as a layer linetype change); -1 new.
            int kind = -1;
        };
        using Items = std::vector<std::unique_ptr<tagModifiedObject>>;

        explicit TcDatabaseReactor(VdTcObImpLineTypeEventManager* manager) : m_manager(manager) {}

        void objectAppended(const AcDbDatabase* db, const AcDbObject* object) override;
        void objectOpenedForModify(const AcDbDatabase* db, const AcDbObject* object) override;
        void objectModified(const AcDbDatabase* db, const AcDbObject* object) override;
        void headerSysVarWillChange(const AcDbDatabase* db, const ACHAR* name) override;
        void headerSysVarChanged(const AcDbDatabase* db, const ACHAR* name, Adesk::Boolean success) override;
        void goodbye(const AcDbDatabase* db) override;

        // Attaches to the database with an empty pending list, or (detach) takes both away.
        void watchDatabase(AcDbDatabase* db, bool detach);
        // Deletes the database's pending items; the list stays.
        void clearPending(const AcDbDatabase* db);

    private:
        friend class VdTcObImpLineTypeEventManager;
        std::map<const AcDbDatabase*, Items> m_pending;
        std::map<const AcDbDatabase*, AcDbObjectId> m_celtype; // remembered before a change
        VdTcObImpLineTypeEventManager* m_manager;
    };

    class TcDocManagerReactor : public AcApDocManagerReactor
    {
    public:
        explicit TcDocManagerReactor(VdTcObImpLineTypeEventManager* manager) : m_manager(manager) {}
        void documentLockModeWillChange(AcApDocument* doc, AcAp::DocLockMode myCurrentMode,
                                        AcAp::DocLockMode myNewMode, AcAp::DocLockMode currentMode,
                                        const ACHAR* globalCmdName) override;
        void documentLockModeChangeVetoed(AcApDocument* doc, const ACHAR* globalCmdName) override;
        void documentLockModeChanged(AcApDocument* doc, AcAp::DocLockMode myPreviousMode,
                                     AcAp::DocLockMode myCurrentMode, AcAp::DocLockMode currentMode,
                                     const ACHAR* globalCmdName) override;

    private:
        VdTcObImpLineTypeEventManager* m_manager;
    };

    class TcEditorReactor : public AcEditorReactor
    {
    public:
        explicit TcEditorReactor(VdTcObImpLineTypeEventManager* manager) : m_manager(manager) {}
        void commandWillStart(const ACHAR* cmdStr) override;
        void commandEnded(const ACHAR* cmdStr) override;
        void commandCancelled(const ACHAR* cmdStr) override;
        void commandFailed(const ACHAR* cmdStr) override;

    private:
        VdTcObImpLineTypeEventManager* m_manager;
    };

    // The state of one watched database.
    struct tagDbStatus
    {
        TcDatabaseReactor::Items queue; // waiting for delivery, in the order found
        int dispatching = 0;
        int commandActive = 0;
        int undo = 0;
    };

    VdTcObImpLineTypeEventManager();
    ~VdTcObImpLineTypeEventManager();
    VdTcObImpLineTypeEventManager(const VdTcObImpLineTypeEventManager&) = delete;
    VdTcObImpLineTypeEventManager& operator=(const VdTcObImpLineTypeEventManager&) = delete;

    // The document-manager reactor to the document manager and the editor reactor to the editor.
    void addReactors();
    void removeReactors();
    void addListener(VdTcEventLineType* listener);
    // The first occurrence; nothing when absent.
    void removeListener(VdTcEventLineType* listener);

    // Starts watching the working database (a new status, the database reactor, an empty
    // pending list) and cleans its current linetypes; detachDatabase stops it.
    void attachDatabase();
    void detachDatabase();
    // A rule's linetype as CELTYPE becomes ByLayer, as a layer's linetype "Continuous".
    void cleanCurrentLinetypes();
    // Delivers the database's queue to every listener and empties it.
    void fireEvents(AcDbDatabase* db);
    // The working database's status: the queue emptied, and a command begun / no command.
    void beginCommand();
    void resetStatus();

    int hasEvents(const AcDbDatabase* db) const;
    int isCommandActive(const AcDbDatabase* db) const;
    int isFiring(const AcDbDatabase* db) const;
    int isUndo(const AcDbDatabase* db) const;
    void setUndo(const AcDbDatabase* db);

    // The status of the database, or null.
    tagDbStatus* status(const AcDbDatabase* db) const;

private:
    friend class TcDatabaseReactor;
    std::unique_ptr<TcDocManagerReactor> m_docReactor;
    std::unique_ptr<TcEditorReactor> m_editorReactor;
    std::unique_ptr<TcDatabaseReactor> m_databaseReactor;
    std::map<const AcDbDatabase*, std::unique_ptr<tagDbStatus>> m_status;
    std::vector<VdTcEventLineType*> m_listeners;
};
