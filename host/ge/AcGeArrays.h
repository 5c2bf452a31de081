#pragma once
// The array types the geometry library passes points, vectors, parameters and curves in.

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

class AcGeCurve2d;
class AcGeCurve3d;

using AcGePoint2dArray = AcArray<AcGePoint2d>;
using AcGePoint3dArray = AcArray<AcGePoint3d>;
using AcGeVector2dArray = AcArray<AcGeVector2d>;
using AcGeVector3dArray = AcArray<AcGeVector3d>;
using AcGeDoubleArray = AcArray<double>;
using AcGeIntArray = AcArray<int>;
using AcGeVoidPointerArray = AcArray<void*>;
using AcGeCurve2dPtrArray = AcArray<AcGeCurve2d*>;
using AcGeCurve3dPtrArray = AcArray<AcGeCurve3d*>;
