#pragma once
// The current UCS of a drawing as a matrix.
//
// acdbUcsMatrix: the UCS-to-WCS transform of the database's current UCS (its origin and axes,
// the Z axis X × Y), of the working database when none is given; false and the identity when
// there is no database.

#include "ge/AcGeMatrix3d.h"
#include "rx/AdeskTypes.h"

class AcDbDatabase;

Adesk::Boolean acdbUcsMatrix(AcGeMatrix3d& matrix, AcDbDatabase* database = nullptr);
