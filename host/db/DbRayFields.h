#pragma once
// The fields of an unbounded line given by a base point and a unit direction, as rays and
// xlines file and list them.
//
// DWG: UInt32 version, point3d base, vector3d direction. DXF, after the subclass marker:
// 10/20/30 base point, 11/21/31 direction (world coordinates, any order, up to the first other
// group). Both readers refuse a zero direction and hand back the direction made unit.

#include "db/AcDb.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

namespace vdhost
{
Acad::ErrorStatus dwgOutRayFields(AcDbDwgFiler* filer, Adesk::UInt32 version, const AcGePoint3d& base,
                                  const AcGeVector3d& unitDir);
// eMakeMeProxy for a version above `version`; eFilerError for a zero direction.
Acad::ErrorStatus dwgInRayFields(AcDbDwgFiler* filer, Adesk::UInt32 version, AcGePoint3d& base,
                                 AcGeVector3d& unitDir);

Acad::ErrorStatus dxfOutRayFields(AcDbDxfFiler* filer, const ACHAR* subclass, const AcGePoint3d& base,
                                  const AcGeVector3d& unitDir);
// eBadDxfSequence without the subclass marker; eInvalidDxfCode for a zero direction.
Acad::ErrorStatus dxfInRayFields(AcDbDxfFiler* filer, const ACHAR* subclass, AcGePoint3d& base,
                                 AcGeVector3d& unitDir);

// The LIST lines of the base point and direction.
void listRayFields(const AcGePoint3d& base, const AcGeVector3d& unitDir);
} // namespace vdhost
