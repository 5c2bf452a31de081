#pragma once
// A database made the working one for the scope of a test (DXF reading looks layer and
// linetype names up in the working database); the previous one comes back afterwards.

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"

class WorkingDatabase
{
public:
    WorkingDatabase() : m_previous(acdbHostApplicationServices()->workingDatabase())
    {
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    ~WorkingDatabase() { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }
    WorkingDatabase(const WorkingDatabase&) = delete;
    WorkingDatabase& operator=(const WorkingDatabase&) = delete;

private:
    AcDbDatabase m_db;
    AcDbDatabase* m_previous;
};
