/*
 * Loads a database's stored UCS origin and X and Y axes into a matrix.
 */
#include "db/acdbUcs.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"

Adesk::Boolean acdbUcsMatrix(AcGeMatrix3d& matrix, AcDbDatabase* database)
{
    if (database == nullptr)
        database = acdbHostApplicationServices()->workingDatabase();
    // Set before the null check, so a failed call still leaves the caller a defined matrix.
    matrix.setToIdentity();
    if (database == nullptr)
        return Adesk::kFalse;
    const AcGeVector3d x = database->ucsxdir();
    const AcGeVector3d y = database->ucsydir();
    matrix.setCoordSystem(database->ucsorg(), x, y, x.crossProduct(y));
    return Adesk::kTrue;
}
