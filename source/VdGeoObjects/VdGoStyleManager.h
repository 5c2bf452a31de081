#pragma once
// The geology branch ("Geology") of a drawing's style tree: builds it with a standard style
// ("Стандартный") of every kind, label styles and the settings ("Geology_Settings"), finds its
// folders by style kind (VdGo::StyleType), tells the kind of any object in it, names the kinds,
// finds soil and geoindex classes and makes the classifiers' import folders. Nothing is cached:
// every lookup walks down from the drawing's styles root, opening each node on the way for
// read, so one manager serves every drawing.
//
// The root accessors give the null id when a node on the way cannot be opened (a null id
// included) or lacks the key. styleRoot gives the branch nodes (1, 10, 12, 14, 20, 30, 40, 50,
// 60, 70) as their root accessor does; for a folder below them a parent that cannot be opened
// ends in the host's abort ("!VdGoStyleManager@line: status"); a missing key, the import folders
// (11, 13) and values outside the branch give the null id.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class AcDbDatabase;
class VdDbLabelStyle;
class VdDbTreeNode;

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
    // The entry "Стандартный" of the kind's folder (null when absent); a folder that cannot be
    // opened ends in the host's abort.
    static AcDbObjectId styleStandard(VdGo::StyleType type, AcDbDatabase* db);
    // The entry "Geology_Settings" of "Geology"; null when the drawing has no branch or no
    // settings.
    static AcDbObjectId settings(AcDbDatabase* db);
    // The settings' default style of the kind; null without settings.
    static AcDbObjectId styleDefault(VdGo::StyleType type, AcDbDatabase* db);

    // Builds the branch with its default styles and settings in a drawing that has none; in a
    // drawing that has it, makes the settings when they are missing and upgrades their defaults
    // otherwise (folders and styles stay as they are). 1 when the branch exists afterwards, 0
    // when the styles root does not open for write.
    int createDatabase(AcDbDatabase* db) const;

    // The kind of a folder, style, class or label style of the branch; 0 for anything else and
    // for an object that does not open. Classes compare exactly; tree nodes by their key
    // (case-sensitive) or, for the import folders, their data number; a label style by its
    // owner (0 when it has none or it does not open).
    static VdGo::StyleType styleType(const AcDbObjectId& id);
    // The kind's name for the user ("Неизвестный стиль" for folders and other values) and its
    // help topic (empty where the kind has none).
    static CString styleTypeString(VdGo::StyleType type);
    static CString styleHelpTheme(VdGo::StyleType type);

    // The import folder "Импортированные" of the soil or geoindex classes, made on the first
    // call with `create` set; null when it is missing and `create` is 0, or the classifier
    // folder does not open.
    static AcDbObjectId folderImportGround(AcDbDatabase* db, int create);
    static AcDbObjectId folderImportGeoindex(AcDbDatabase* db, int create);
    // Depth first, the node before its entries: the first entry keyed `name` in the open node or
    // a tree node below it, whatever its class; null when none. Entries that do not open are
    // passed over.
    static AcDbObjectId findClassGround(const VdDbTreeNode* node, const CString& name);
    static AcDbObjectId findClassGeoindexByName(const VdDbTreeNode* node, const CString& name);
    // The geoindex class below the open node whose nine parts (n1, h1, l1 ... l3) equal the
    // first nine strings of `parts`; of several, the last in the node's walk (an import folder's
    // entries come after the node's own). Null when none matches or fewer than nine are given.
    static AcDbObjectId findClassGeoindexByFormat(const VdDbTreeNode* node, const AcArray<CString>& parts);

    // A new style of the kind under the name in its folder (every kind with a creator below);
    // null, with nothing made, for another kind, a folder that does not open, a name the folder
    // holds already (in any letter case) or an object the drawing refuses.
    AcDbObjectId createDefault(VdGo::StyleType type, const CString& name, AcDbDatabase* db) const;
    // A new label style of a label kind (33, 53, 63, 64, 65, 66, 73) with the name, its type
    // string, use-scale off and its creation stamp, outside any drawing: the caller owns it.
    // Null for any other kind.
    VdDbLabelStyle* createDefaultLabelStyle(VdGo::StyleType type, const CString& name) const;

protected:
    AcDbObjectId createDefaultClassGround(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultClassGeoindex(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultElementObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultBoreholeObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultBoreholeLabelStyleBorehole(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultBoreholeViewObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultBoreholeViewColumnSet(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultBoreholeViewColumnStyleElement(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultBoreholeViewColumnStyleConsistency(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultBoreholeViewColumnStyleProbe(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultBoreholeViewColumnStyleAquifer(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultBoreholeViewColumnStyleGraph(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultLineObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultLineLabelStyleLine(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionLabelStyleSectionBorehole(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionLabelStyleSectionElement(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionLabelStyleSectionProbe(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionLabelStyleSectionAquifer(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionViewObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionViewLabelStylePoint(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionViewBandSet(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionViewBandStyleSection(const CString& name, AcDbDatabase* db) const;

    // The default label layouts: a new label style with the name, use-scale off and its text
    // components, outside any drawing, owned by the caller.
    VdDbLabelStyle* createDefaultLabelStyleBorehole(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleLine(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStylePoint(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleSectionBorehole(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleSectionElement(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleSectionProbe(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleSectionAquifer(const CString& name) const;

private:
    using LabelStyleBuilder = VdDbLabelStyle* (VdGoStyleManager::*)(const CString&) const;
    static LabelStyleBuilder labelStyleBuilder(VdGo::StyleType type);
    // Stores a new label style of the kind's builder in the kind's folder under the name.
    AcDbObjectId storeLabelStyle(VdGo::StyleType type, const CString& name, AcDbDatabase* db) const;
    // The folders and default styles of a new branch.
    void createBranch(AcDbDatabase* db) const;
    void createBandStyles(AcDbDatabase* db) const;
    // New settings under "Geology_Settings", or the existing ones upgraded.
    void createSettings(AcDbDatabase* db) const;
};
