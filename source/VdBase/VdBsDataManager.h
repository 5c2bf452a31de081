#pragma once
// A module's per-document records: one T for each document open in the host, kept in three
// index-aligned arrays (documents, their databases, the records) and made on demand:
// - when a document is created (with undo recording of its database off while the record
//   loads, so the load stays out of the document's undo history),
// - when a document that has none becomes current,
// - on the first lookup by document or by database.
// A database that belongs to no open document gets its record under the current document.
// Records are deleted, without any saving, when their document is destroyed, when their
// database is deleted (a side database read by a command), or with the manager.
//
// T is constructed from the database it belongs to: `new T(AcDbDatabase*)`.
// The manager listens to the host's document manager for its whole life. Main thread only.

#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocManagerReactor.h"
#include "ed/AcApDocument.h"
#include "ge/AcArray.h"

template <class T> class VdBsDataManager : public AcApDocManagerReactor
{
public:
    VdBsDataManager() : m_watch(*this) { acDocManager->addReactor(this); }
    ~VdBsDataManager() override
    {
        acDocManager->removeReactor(this);
        while (!m_records.isEmpty())
            removeAt(m_records.length() - 1);
    }
    VdBsDataManager(const VdBsDataManager&) = delete;
    VdBsDataManager& operator=(const VdBsDataManager&) = delete;

    // The record of the database (null: the working database), made and loaded on the first
    // request. Null only when there is no database at all.
    T* docData(AcDbDatabase* db)
    {
        if (db == nullptr)
            db = acdbHostApplicationServices()->workingDatabase();
        if (db == nullptr)
            return nullptr;
        if (T* record = findData(db))
            return record;
        return addDatabase(db);
    }
    // The record of the document (null: the current one), made and loaded on the first
    // request. Null when there is no document.
    T* docData(AcApDocument* doc)
    {
        if (doc == nullptr)
            doc = acDocManager->curDocument();
        if (doc == nullptr)
            return nullptr;
        const int index = m_documents.findFrom(doc);
        if (index >= 0 && m_records[index] != nullptr)
            return m_records[index];
        return addDocument(doc);
    }
    // The record of the database when it has one; nothing is made.
    T* findData(const AcDbDatabase* db) const
    {
        for (int i = 0; i < m_databases.length(); ++i)
            if (m_databases[i] == db && m_records[i] != nullptr)
                return m_records[i];
        return nullptr;
    }

    // The record of the document that last became current, or the record made last; null
    // when the manager holds none.
    T* curData() const { return m_pCurrent; }
    int length() const { return m_records.length(); }
    AcApDocument* documentAt(int index) const { return m_documents[index]; }
    AcDbDatabase* databaseAt(int index) const { return m_databases[index]; }
    T* dataAt(int index) const { return m_records[index]; }

    // Document manager notifications.
    void documentCreated(AcApDocument* doc) override
    {
        if (doc == nullptr)
            return;
        AcDbDatabase* db = doc->database();
        const bool recording = db != nullptr && db->undoRecording();
        if (db != nullptr)
            db->disableUndoRecording(true);
        if (m_documents.findFrom(doc) < 0)
            addDocument(doc);
        if (db != nullptr)
            db->disableUndoRecording(!recording);
    }
    void documentToBeDestroyed(AcApDocument* doc) override
    {
        // Every entry of the document goes: also those of databases that were filed under it.
        for (int i = m_documents.length() - 1; i >= 0; --i)
            if (m_documents[i] == doc)
                removeAt(i);
    }
    void documentBecameCurrent(AcApDocument* doc) override
    {
        if (doc == nullptr)
            return;
        const int index = m_documents.findFrom(doc);
        if (index >= 0)
            m_pCurrent = m_records[index];
        else
            addDocument(doc);
    }

private:
    // Drops the entry of a database that is being deleted.
    class DatabaseWatch : public AcDbDatabaseReactor
    {
    public:
        explicit DatabaseWatch(VdBsDataManager& manager) : m_manager(manager) {}
        void goodbye(const AcDbDatabase* db) override
        {
            for (int i = m_manager.m_databases.length() - 1; i >= 0; --i)
                if (m_manager.m_databases[i] == db)
                    m_manager.removeAt(i);
        }

    private:
        VdBsDataManager& m_manager;
    };

    T* addDocument(AcApDocument* doc)
    {
        AcDbDatabase* db = doc->database();
        if (db == nullptr)
            db = acdbHostApplicationServices()->workingDatabase();
        return append(doc, db);
    }
    T* addDatabase(AcDbDatabase* db)
    {
        AcApDocument* doc = acDocManager->document(db);
        if (doc == nullptr)
            doc = acDocManager->curDocument();
        return append(doc, db);
    }
    T* append(AcApDocument* doc, AcDbDatabase* db)
    {
        T* record = new T(db);
        m_documents.append(doc);
        m_databases.append(db);
        m_records.append(record);
        m_pCurrent = record;
        if (db != nullptr && !watches(db, m_databases.length() - 1))
            db->addReactor(&m_watch);
        return record;
    }
    void removeAt(int index)
    {
        T* record = m_records[index];
        AcDbDatabase* db = m_databases[index];
        if (m_pCurrent == record)
            m_pCurrent = nullptr;
        m_documents.removeAt(index);
        m_databases.removeAt(index);
        m_records.removeAt(index);
        if (db != nullptr && !watches(db, m_databases.length()))
            db->removeReactor(&m_watch);
        delete record;
        if (m_records.isEmpty())
            m_pCurrent = nullptr;
    }
    // True when an entry before `end` holds the database (its reactor is in place already).
    bool watches(const AcDbDatabase* db, int end) const
    {
        for (int i = 0; i < end; ++i)
            if (m_databases[i] == db)
                return true;
        return false;
    }

    T* m_pCurrent = nullptr;
    AcArray<AcApDocument*> m_documents{0, 8};
    AcArray<AcDbDatabase*> m_databases{0, 8};
    AcArray<T*> m_records{0, 8};
    DatabaseWatch m_watch;
};
