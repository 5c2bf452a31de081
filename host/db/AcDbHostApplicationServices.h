#pragma once
// The host's services to the database: the working database (the one commands and modules
// act on when none is named). The host (document switching, tests) sets it; deleting the
// working database clears it.

class AcDbDatabase;

class AcDbHostApplicationServices
{
public:
    // Null when there is none.
    AcDbDatabase* workingDatabase() const { return m_workingDatabase; }
    void setWorkingDatabase(AcDbDatabase* db) { m_workingDatabase = db; }

private:
    AcDbDatabase* m_workingDatabase = nullptr;
};

// The process's services (never null).
AcDbHostApplicationServices* acdbHostApplicationServices();
