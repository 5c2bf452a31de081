#pragma once
// The volumes module's place in the drawing's style tree: the folder "Material_Set" (caption
// "Набор материалов") under the corridors module's "Corridor_root", where material sets used
// as styles live; the standard style of a folder is its entry "Стандартный".
//
// Every operation takes the drawing it works on, so one manager (held by the application
// object) serves all drawings; it keeps nothing. A folder that is missing or does not open gives
// the null id (or 0 from createDatabase): the step is skipped and callers test for it.

#include "VdVl.h"
#include "VdVolObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;
class AcDbObject;

class VD_VOLOBJECTS_API VdVlStyleManager
{
public:
    VdVlStyleManager() = default;
    virtual ~VdVlStyleManager();

    // Makes the folder "Material_Set" at the end of "Corridor_root" (an existing entry of that
    // key is left in place) and clears the root's sort flag; 1. 0 when the corridor root is
    // missing or does not open for write (nothing made).
    int createDatabase(AcDbDatabase* db) const;
    // The corridors module's "Corridor_root"; null when missing or the corridors module is not
    // loaded.
    AcDbObjectId root(AcDbDatabase* db) const;
    // kStyleVolumeRoot: the corridor root; kStyleMaterialSet: its entry "Material_Set" (null
    // when the root does not open or has none); any other type: null.
    AcDbObjectId styleRoot(VdVl::StyleType type, AcDbDatabase* db) const;
    // The entry "Стандартный" of styleRoot (type); null when the folder is missing, does not
    // open or has none.
    AcDbObjectId styleStandard(VdVl::StyleType type, AcDbDatabase* db) const;

    // "Набор материалов" for kStyleMaterialSet, "Неизвестный стиль" for every other type.
    CString styleTypeString(VdVl::StyleType type) const;
    // The help topic of a style kind: none for every kind.
    CString styleHelpTheme(VdVl::StyleType type) const;

    // The kind of the object opened for read; kStyleNone when it does not open.
    VdVl::StyleType styleType(const AcDbObjectId& id) const;
    // Tree nodes by their key (compared with case): "Volume_root" 1, "Material_Set" 15; else by
    // exact class: compute-materials objects 20, material sets 15; kStyleNone for anything else
    // and for null.
    VdVl::StyleType styleType(const AcDbObject* object) const;
};
