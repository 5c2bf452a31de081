#pragma once
// Finds the folders of the geology branch ("Geology") of a drawing's style tree by their style
// kind (VdGo::StyleType). Nothing is cached: every lookup walks down from the drawing's styles
// root, opening each node on the way for read.
//
// The root accessors give the null id when a node on the way cannot be opened (a null id
// included) or lacks the key. styleRoot gives the branch nodes (1, 10, 12, 14, 20, 30, 40, 50,
// 60, 70) as their root accessor does; for a folder below them a parent that cannot be opened
// ends in the host's abort ("!VdGoStyleManager@line: status"); a missing key, the import folders
// (11, 13) and values outside the branch give the null id.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "db/AcDbObjectId.h"

class AcDbDatabase;

class VD_GEOOBJECTS_API VdGoStyleManager
{
public:
    VdGoStyleManager() = default;
    virtual ~VdGoStyleManager();

    static AcDbObjectId root(AcDbDatabase* db);
    static AcDbObjectId rootClassifier(AcDbDatabase* db);
    static AcDbObjectId rootElement(AcDbDatabase* db);
    static AcDbObjectId rootBorehole(AcDbDatabase* db);
    static AcDbObjectId rootBoreholeView(AcDbDatabase* db);
    static AcDbObjectId rootLine(AcDbDatabase* db);
    static AcDbObjectId rootSection(AcDbDatabase* db);
    static AcDbObjectId rootSectionView(AcDbDatabase* db);
    static AcDbObjectId rootClassGround(AcDbDatabase* db);
    static AcDbObjectId rootClassGeoindex(AcDbDatabase* db);

    static AcDbObjectId styleRoot(VdGo::StyleType type, AcDbDatabase* db);
};
