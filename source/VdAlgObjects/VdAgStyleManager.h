#pragma once
// The alignments module's style manager: the folders of the alignment and corridor branches of
// a drawing's style tree and the lookups through which the module finds a folder, the standard
// style of a kind ("Стандартный"), a style by name, the default style that the drawing's
// alignment settings name, or the settings object itself. It holds nothing: every answer is
// read from the database passed in.
//
// A folder or settings object that exists but cannot be opened ends in the host's abort with
// "!VdAgStyleManager@line: status"; absent keys and kinds without a folder answer the null id.

#include "VdAg.h"
#include "VdAlgObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;

class VD_ALGOBJECTS_API VdAgStyleManager
{
public:
    VdAgStyleManager() = default;
    virtual ~VdAgStyleManager();

    // The caption of a kind's styles ("Неизвестный стиль" for a kind without one) and its help
    // topic (empty for a kind without one).
    CString styleTypeString(VdAg::StyleType type) const;
    CString styleHelpTheme(VdAg::StyleType type) const;

    // The "Alignment" and "Corridor" entries of the styles root; null when the root does not
    // open or the key is absent.
    AcDbObjectId alignmentRoot(AcDbDatabase* db) const;
    AcDbObjectId corridorRoot(AcDbDatabase* db) const;
    // The "Alignment_Settings" entry of the alignment node.
    AcDbObjectId settings(AcDbDatabase* db) const;
    // The folder of the kind; null for a kind outside the module's kinds.
    AcDbObjectId styleRoot(VdAg::StyleType type, AcDbDatabase* db) const;
    AcDbObjectId styleStandard(VdAg::StyleType type, AcDbDatabase* db) const;
    AcDbObjectId styleDefault(VdAg::StyleType type, AcDbDatabase* db) const;
    AcDbObjectId styleByName(VdAg::StyleType type, const CString& name, AcDbDatabase* db) const;

    // Builds or completes the "Alignment" and "Corridor" branches of the database's style tree:
    // every folder of the module's kinds (captions and sort flags as the module files them;
    // "Alignment", "Alignment_Label_Styles" and "Corridor" keep their entries in creation
    // order) and the "Alignment_Settings" entry with the settings' defaults. An older alignment
    // branch gains the folders it lacks at their places. The default styles are not made here:
    // a fresh drawing's folders start empty. 1 when the branches are complete, 0 when the
    // styles root or a node of the branch cannot be opened (what was made before stays).
    int createDatabase(AcDbDatabase* db) const;

    // The folder key of a kind, null for a kind without a folder of its own.
    static const wchar_t* styleKey(VdAg::StyleType type);
};
