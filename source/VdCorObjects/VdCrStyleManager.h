#pragma once
// The corridors module's view of its branch of the drawing's style tree: "Corridor_root" under
// the styles root with its folders (VdCr::StyleType), each style kept under its name, the
// standard style of every kind as the entry "Стандартный" of its folder, and the corridor
// settings as the entry "Corridor_Settings" of "Corridor_root".
//
// Every operation takes the drawing it works on, so one manager (held by the application
// object) serves all drawings; it keeps nothing. A node or entry that is missing, and a node
// that does not open for read, give the null id: callers test for it.
//
// createDatabase builds or completes the branch at every drawing load: its folders, a style
// "Стандартный" in every style folder (with extra point and link styles made only beside a new
// standard one), the default code style set and the settings object, created last.

#include "VdCorObjectsExport.h"
#include "VdCr.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;
class VdDbLabelStyle;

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

    // The kind of a folder of the branch (by its key, compared exactly) or of a style (by its
    // exact class; a label style by the folder that owns it); 0 for anything else and for an
    // object that does not open.
    VdCr::StyleType styleType(const AcDbObjectId& id) const;
    // Builds or completes the branch; 1 when done, 0 when the styles root or a node of the
    // branch cannot be opened (what was made by then stays).
    int createDatabase(AcDbDatabase* db);
    // A new label style of kind 31, 32 or 33, built as the default one of its kind, typed,
    // off the output scale and stamped as created; the caller owns it. Null for another kind.
    VdDbLabelStyle* createDefaultLabelStyle(VdCr::StyleType type, const CString& name) const;

protected:
    // Each makes the style of the name in its folder when the folder opens for write and has
    // no entry of the name, and answers the id of the style it made last (the point and link
    // folders then also get their extra styles); else the null id.
    AcDbObjectId createDefaultObjectStylePoint(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultObjectStyleLink(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultObjectStyleShape(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultCorridorStyleSet(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultCorridorLabelStylePoint(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultCorridorLabelStyleLink(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultCorridorLabelStyleShape(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultObjectStyleSlope(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultObjectStyleSurfaceDesc(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultObjectStyleAssembly(const CString& name, AcDbDatabase* db) const;
    // New label styles, not in a drawing: one text component with the element's current code.
    VdDbLabelStyle* createDefaultLabelStylePoint(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleLink(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleShape(const CString& name) const;
};
