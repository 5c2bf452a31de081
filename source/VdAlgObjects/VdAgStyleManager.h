#pragma once
// The alignments module's style manager: the folders of the alignment and corridor branches of
// a drawing's style tree and the lookups through which the module finds a folder, the standard
// style of a kind ("Стандартный"), a style by name, the default style that the drawing's
// alignment settings name, or the settings object itself. It holds nothing: every answer is
// read from the database passed in.
//
// A parent folder that is missing ends in the host's abort with "!VdAgStyleManager@line:
// status"; a folder or settings object that exists but does not open (a damaged drawing)
// answers the null id, as do absent keys and kinds without a folder.

#include "VdAg.h"
#include "VdAlgObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;
class VdDbLabelStyle;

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

    // The kind of a style, label set, style set or folder of the module: the exact class for
    // the module's styles and sets; for a label style the folder 32 to 43 that holds it (or
    // holds its top parent); for a folder its key, compared exactly. 0 for anything else, for
    // a label style outside the tree and for an object that does not open.
    VdAg::StyleType styleType(const AcDbObjectId& id) const;

    // Builds or completes the "Alignment" and "Corridor" branches of the database's style tree.
    // A new drawing gets every folder of the module's kinds and the default styles: the
    // alignment and design-check styles, the 17 label styles, the label set, the corridor
    // polyline and surface styles and the style set, all "Стандартный" but the five extra
    // label styles. An older alignment branch gains the four later label folders in place,
    // with their standard styles, and the design-check folder and style when it lacks them;
    // its curve label styles that ask for "Угол поворота" ask for "Угол кривой" instead. Last,
    // the "Alignment_Settings" entry with the settings' defaults when it is missing. Idempotent.
    // 1 when the branches are complete, 0 when the styles root or a node of the branch cannot
    // be opened (what was made before stays).
    int createDatabase(AcDbDatabase* db) const;

    // One default style of the kind under the name in the kind's folder (20, 31 to 43, 50, 61
    // to 63; for the label kinds the standard style of the kind). The null id, with nothing
    // made, for any other kind, a folder that does not open or a name the folder holds.
    AcDbObjectId createDefault(VdAg::StyleType type, const CString& name, AcDbDatabase* db) const;

    // A new standard label style of a label kind (32 to 43) with the name, the kind's type
    // string and a creation stamp, outside any database: the caller owns it. Null for any
    // other kind.
    VdDbLabelStyle* createDefaultLabelStyle(VdAg::StyleType type, const CString& name) const;

    // The folder key of a kind, null for a kind without a folder of its own.
    static const wchar_t* styleKey(VdAg::StyleType type);

protected:
    // The creators of createDefault and createDatabase: each makes its style for the database
    // under the name in its folder and answers its id, null when the folder does not open, the
    // name is taken or the style cannot be added to the database.
    AcDbObjectId createDefaultAlignmentObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentErrorStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelSet(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultCorridorStylePolyline(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultCorridorStyleSurface(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultCorridorStyleSet(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleStartEnd(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleStation(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleHGP(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleHGPCaseTangentCurve(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleHGPCaseTangentSpiral(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStylePI(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStylePIDragged(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleEquation(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleProfileVGP(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleProfilePVI(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleSO(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleSODragged(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStylePointOn(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleTangent(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleCurve(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleSpiral(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultAlignmentLabelStyleBreak(const CString& name, AcDbDatabase* db) const;

    // The builders of the default label styles: a new style with the name and its components,
    // outside any database, owned by the caller. Type string, stamps and storage are the
    // caller's.
    VdDbLabelStyle* createDefaultLabelStyleStation(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleStartEnd(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleHGP(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleHGPCaseTangentCurve(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleHGPCaseTangentSpiral(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStylePI(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStylePIDragged(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleEquation(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleProfileVGP(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleProfilePVI(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleSO(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleSODragged(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStylePointOn(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleTangent(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleCurve(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleSpiral(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleBreak(const CString& name) const;

private:
    using LabelStyleBuilder = VdDbLabelStyle* (VdAgStyleManager::*)(const CString&) const;
    // Stores a label style of the builder in the folder of the kind under the name.
    AcDbObjectId storeLabelStyle(VdAg::StyleType type, LabelStyleBuilder builder, const CString& name,
                                 AcDbDatabase* db) const;
    // The curve label styles' tokens of "Угол поворота" become tokens of "Угол кривой".
    void migrateCurveLabels(AcDbDatabase* db) const;
};
