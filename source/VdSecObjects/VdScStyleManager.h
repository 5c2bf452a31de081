#pragma once
// The sections module's view of its part of the drawing's style tree: the three roots
// "Sample_Line", "Section" and "Section_View" under the styles root, and below them the node
// of every kind of section style (VdSc::StyleType), each entry keyed by the style's name. The
// standard style of every kind is the entry "Стандартный"; the section settings are the entry
// "Section_Settings" of the "Sample_Line" node.
//
// The manager builds the tree of a new drawing with the standard style of every kind, three
// section-data band styles and the settings, and brings the tree of an older drawing up to
// date (old surface styles become section styles under the same ids, old nodes go, label and
// band texts are renamed, label styles stop scaling). It names the kinds, tells the kind of a
// style or node and makes default styles and label styles on request.
//
// Every operation takes the drawing it works on, so one manager (held by the application
// object) serves all drawings; it keeps nothing and no object stays open. A node or entry that
// is missing, or a node that does not open for read, gives the null id.

#include "VdSc.h"
#include "VdSecObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;
class VdDbLabelStyle;

class VD_SECOBJECTS_API VdScStyleManager
{
public:
    VdScStyleManager() = default;
    virtual ~VdScStyleManager();

    // The kind's name for the user ("Неизвестный стиль" for node-only kinds and other values)
    // and its help topic (empty where the kind has none).
    static CString styleTypeString(VdSc::StyleType type);
    static CString styleHelpTheme(VdSc::StyleType type);
    // The kind of a style, set or node of the module's tree; 0 for anything else and for an
    // object that does not open.
    static VdSc::StyleType styleType(const AcDbObjectId& id);

    // Builds the module's tree of a drawing (a new tree), or brings an existing one up to date.
    // 1 on success; 0 when the styles root or a node that must be written does not open (what
    // was made before stays).
    int createDatabase(AcDbDatabase* db) const;

    // The entries "Sample_Line", "Section" and "Section_View" of the styles root.
    static AcDbObjectId lineRoot(AcDbDatabase* db);
    static AcDbObjectId sectionRoot(AcDbDatabase* db);
    static AcDbObjectId viewRoot(AcDbDatabase* db);
    // The node of the kind: 10, 30 and 60 are the three roots; every other kind of the tree is
    // looked up by its key in its parent node. Null for 0, 43, 53 and values that name no node.
    static AcDbObjectId styleRoot(VdSc::StyleType type, AcDbDatabase* db);
    // The entry "Стандартный" of the kind's node.
    static AcDbObjectId styleStandard(VdSc::StyleType type, AcDbDatabase* db);
    // The entry "Section_Settings" of the "Sample_Line" node.
    static AcDbObjectId settings(AcDbDatabase* db);
    // The default style of the kind that the drawing's settings name; null without settings.
    static AcDbObjectId styleDefault(VdSc::StyleType type, AcDbDatabase* db);

    // A new default style of the kind under the name in its node (15, 21, 36, 41, 42, 51, 52,
    // 65, 70, 81 to 85, 91 to 93); null, with nothing made, for another kind (54 included), a
    // node that does not open or a name the node already holds.
    AcDbObjectId createDefault(VdSc::StyleType type, const CString& name, AcDbDatabase* db) const;
    // A new default label style of a label kind (21, 51, 52, 54, 81 to 85) with the name, its
    // type string, useScale off and its creation stamps, outside any database: the caller owns
    // it. Null for any other kind.
    VdDbLabelStyle* createDefaultLabelStyle(VdSc::StyleType type, const CString& name) const;

protected:
    AcDbObjectId createDefaultLineObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultLineLabelStyleLine(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionLabelSet(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionObjectStylePoint(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionObjectStyleSection(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionLabelStylePoint(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionLabelStyleTangent(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultSectionLabelStyleOffset(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultViewObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultViewGroupPlotStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultViewLabelStyleOffsetElevation(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultViewLabelStyleGrade(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultViewLabelStyleAlignment(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultViewLabelStyleIntertrack(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultViewLabelStyleProjection(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultViewBandSet(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultViewBandStyleSection(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultViewBandStyleSegment(const CString& name, AcDbDatabase* db) const;

    // The label layouts of the kinds: a new label style with the name and its components,
    // outside any database, owned by the caller; type string, useScale and stamps are the
    // caller's.
    VdDbLabelStyle* createDefaultLabelStyleLine(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStylePoint(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleTangent(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleOffset(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleOffsetElevation(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleGrade(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleAlignment(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleIntertrack(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleProjection(const CString& name) const;

private:
    using LabelStyleBuilder = VdDbLabelStyle* (VdScStyleManager::*)(const CString&) const;
    static LabelStyleBuilder labelStyleBuilder(VdSc::StyleType type);
    // Stores a new label style of the kind's builder in the kind's node under the name.
    AcDbObjectId storeLabelStyle(VdSc::StyleType type, const CString& name, AcDbDatabase* db) const;
    // The tree of a drawing without "Sample_Line", and the updates of one with it.
    int createTree(AcDbDatabase* db) const;
    int updateTree(AcDbDatabase* db) const;
    // A settings object with its defaults entered under "Section_Settings"; 0 when "Sample_Line"
    // does not open.
    int createSettings(AcDbDatabase* db) const;
    // Old surface styles of node 40 become section styles under the same ids.
    int convertSurfaceStyles(AcDbDatabase* db) const;
};
