#pragma once
// The corridors module's view of its branch of the drawing's style tree: "Corridor_root" under
// the styles root with its folders (VdCr::StyleType), each style kept under its name, the
// standard style of every kind as the entry "Стандартный" of its folder, and the corridor
// settings as the entry "Corridor_Settings" of "Corridor_root".
//
// Every operation takes the drawing it works on, so one manager (held by the application
// object) serves all drawings; it keeps nothing. A node or entry that is missing, and a node
// that does not open for read, give the null id: callers test for it.

#include "VdCorObjectsExport.h"
#include "VdCr.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;

class VD_COROBJECTS_API VdCrStyleManager
{
public:
    VdCrStyleManager() = default;
    virtual ~VdCrStyleManager();

    // "Corridor_root" in the styles root.
    AcDbObjectId root(AcDbDatabase* db) const;
    // "Common", "Surface_description" and "Assembly" in "Corridor_root".
    AcDbObjectId rootCommon(AcDbDatabase* db) const;
    AcDbObjectId rootSurfaceDesc(AcDbDatabase* db) const;
    AcDbObjectId rootAssembly(AcDbDatabase* db) const;
    // "Object" and "Label" in "Common".
    AcDbObjectId rootObjects(AcDbDatabase* db) const;
    AcDbObjectId rootLabels(AcDbDatabase* db) const;
    // The folders of code style sets (15) and of assembly styles (51).
    AcDbObjectId rootStyleSet(AcDbDatabase* db) const;
    AcDbObjectId rootAssemblyStyle(AcDbDatabase* db) const;
    // The node of the type; null for a number that names no node.
    AcDbObjectId styleRoot(VdCr::StyleType type, AcDbDatabase* db) const;
    // The entry "Стандартный" of the node of the type.
    AcDbObjectId styleStandard(VdCr::StyleType type, AcDbDatabase* db) const;
    // The entry "Corridor_Settings" of "Corridor_root".
    AcDbObjectId settings(AcDbDatabase* db) const;

    // The text that tells users the kind of a style; "Неизвестный стиль" for a type that names
    // no style kind.
    CString styleTypeString(VdCr::StyleType type) const;
    // The help topic of a style kind: none for every kind.
    CString styleHelpTheme(VdCr::StyleType type) const;
};
