/*
 * Keeps a list of drawings in step with the reactor's registrations, so that attaching twice or
 * detaching an unknown drawing does nothing. An appended street, plain or 3-D, triggers the
 * loading of the centre linetype.
 */
#include "VdCvDatabaseReactor.h"

#include "VdDbStreet.h"
#include "VdDbStreet3D.h"

#include "db/AcDbDatabase.h"

VdCvDatabaseReactor::~VdCvDatabaseReactor()
{
    detachAll();
}

void VdCvDatabaseReactor::objectAppended(const AcDbDatabase* db, const AcDbObject* object)
{
    if (VdDbStreet::cast(object) == nullptr && VdDbStreet3D::cast(object) == nullptr)
        return;
    for (int i = 0; i < m_databases.length(); ++i)
    {
        // The stored pointer is passed because db is const here.
        if (m_databases[i] == db)
            VdDbStreet::loadCenterLinetype(m_databases[i]);
    }
}

void VdCvDatabaseReactor::goodbye(const AcDbDatabase* db)
{
    // Walking backwards keeps removeAt from shifting entries not yet visited. removeReactor is not
    // called, since the database itself is going.
    for (int i = m_databases.length() - 1; i >= 0; --i)
    {
        if (m_databases[i] == db)
            m_databases.removeAt(i);
    }
}

void VdCvDatabaseReactor::attach(AcDbDatabase* db)
{
    if (db == nullptr || m_databases.contains(db))
        return;
    db->addReactor(this);
    m_databases.append(db);
}

void VdCvDatabaseReactor::detach(AcDbDatabase* db)
{
    if (db == nullptr || !m_databases.contains(db))
        return;
    db->removeReactor(this);
    m_databases.remove(db);
}

void VdCvDatabaseReactor::detachAll()
{
    while (!m_databases.isEmpty())
    {
        m_databases.last()->removeReactor(this);
        m_databases.removeLast();
    }
}
