#pragma once
// The civil objects module's database reactor, added to the drawing of every loaded document:
// when a street is appended to a drawing that has no linetype "CENTER" (which the street's axis
// outline uses), the linetype is loaded from the standard linetype file, so that drawing the
// street never has to change the drawing.
//
// The reactor remembers the databases it was added to and leaves all of them before it goes; a
// database that goes away is forgotten.

#include "VdCivObjectsExport.h"

#include "db/AcDbDatabaseReactor.h"
#include "ge/AcArray.h"

class VD_CIVOBJECTS_API VdCvDatabaseReactor : public AcDbDatabaseReactor
{
public:
    VdCvDatabaseReactor() = default;
    ~VdCvDatabaseReactor() override;
    VdCvDatabaseReactor(const VdCvDatabaseReactor&) = delete;
    VdCvDatabaseReactor& operator=(const VdCvDatabaseReactor&) = delete;

    void objectAppended(const AcDbDatabase* db, const AcDbObject* object) override;
    void goodbye(const AcDbDatabase* db) override;

    void attach(AcDbDatabase* db);
    void detach(AcDbDatabase* db);
    void detachAll();

private:
    AcArray<AcDbDatabase*> m_databases;
};
