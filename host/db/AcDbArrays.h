/*
 * Names the arrays passed around by the entity protocol; those of pointers hold bare addresses and
 * express no ownership.
 */
#pragma once
// The array types of the entity protocol.

#include "ge/AcArray.h"
#include "rx/AdeskTypes.h"

class AcDbDimData;
class AcDbFullSubentPath;
class AcDbGripData;

typedef AcArray<int> AcDbIntArray;
typedef AcArray<void*> AcDbVoidPtrArray;
typedef AcArray<AcDbGripData*> AcDbGripDataPtrArray;
typedef AcArray<AcDbDimData*> AcDbDimDataPtrArray;
typedef AcArray<Adesk::GsMarker> AcDbGsMarkerArray;
