#pragma once
// The profiles module's branch of the drawing's style tree: the "Profile" and "View" nodes
// under the styles root and, below them, one node per kind of style (VdPf::StyleType). The
// manager builds the branch of a drawing with the standard style "Стандартный" of every kind
// and the module's settings object, finds the nodes, the standard and default styles, names
// the kinds and tells the kind of a style or node. It holds nothing: every answer is read from
// the database, and no object stays open.
//
// A parent node that must be read to find a child and does not open ends in the host's abort
// ("!VdPfStyleManager@line: status"); the answer is then null. A node that does not open for
// write makes a creator answer null; an object that the database does not take is deleted and
// its creator answers null.

#include "VdPf.h"
#include "VdPrfObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;
class VdDbLabelStyle;

class VD_PRFOBJECTS_API VdPfStyleManager
{
public:
    VdPfStyleManager() = default;
    virtual ~VdPfStyleManager();

    // Builds or completes the branch. A drawing without "Profile" gets every node with its
    // standard styles, the extra band styles and the settings; a drawing with it gains the
    // error band node and style and the settings when they are missing, and the per-load
    // updates (settings fixDatabase, useScale off on the profile label styles, missing curve
    // labels of the geometry band styles). 1 on success; 0 when the styles root or a node of
    // the branch does not open for write while it is built, "Profile" does not open for read,
    // or the settings object does not open.
    int createDatabase(AcDbDatabase* db) const;

    // The "Profile" and "View" nodes of the styles root; null when the root does not open or has
    // no such entry.
    AcDbObjectId profileRoot(AcDbDatabase* db) const;
    AcDbObjectId viewRoot(AcDbDatabase* db) const;
    // The node of the kind, looked up by its key in its parent node; null for a value that names
    // no node or a parent without that key.
    AcDbObjectId styleRoot(VdPf::StyleType type, AcDbDatabase* db) const;
    // The entry "Стандартный" of the kind's node; null when the node has none.
    AcDbObjectId styleStandard(VdPf::StyleType type, AcDbDatabase* db) const;
    // The entry "Profile_Settings" of the "Profile" node.
    AcDbObjectId settings(AcDbDatabase* db) const;
    // The default style of the kind that the drawing's settings name.
    AcDbObjectId styleDefault(VdPf::StyleType type, AcDbDatabase* db) const;
    // The kind of a style, label set, station data set, band set or node of the branch; 0 for
    // anything else and for an object that does not open.
    VdPf::StyleType styleType(const AcDbObjectId& id) const;

    // The kind's name for the user ("Неизвестный стиль" for other values) and its help topic
    // (empty for other values).
    CString styleTypeString(VdPf::StyleType type) const;
    CString styleHelpTheme(VdPf::StyleType type) const;

    // A new default style of the kind under the name in its node (20, 31 to 38, 40, 60, 71, 72,
    // 81 to 86); null, with nothing made, for another kind, a node that does not open or a name
    // the node already holds.
    AcDbObjectId createDefault(VdPf::StyleType type, const CString& name, AcDbDatabase* db) const;
    // A new default label style of a label kind (32 to 38, 71, 72) with the name, its type
    // string, useScale off and its creation stamps, outside any database: the caller owns it.
    // Null for any other kind.
    VdDbLabelStyle* createDefaultLabelStyle(VdPf::StyleType type, const CString& name) const;

protected:
    // One default style of each kind under the name in its node; its id, or null as
    // createDefault.
    AcDbObjectId createDefaultProfileObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileLabelSet(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileLabelStyleStation(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileLabelStylePVI(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileLabelStyleTangent(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileLabelStyleCurve(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileLabelStyleHGP(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileLabelStyleVGP(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileLabelStyleStationData(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileStationDataSet(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileViewObjectStyle(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileViewLabelStyleStationElevation(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileViewLabelStyleDepth(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileViewBandSet(const CString& name, AcDbDatabase* db) const;
    // The band styles: default construction, then the kind's createDefault (createDefaultFG for
    // the vertical-geometry kind).
    AcDbObjectId createDefaultProfileViewBandStyleProfile(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileViewBandStyleVG(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileViewBandStyleHG(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileViewBandStyleSD(const CString& name, AcDbDatabase* db) const;
    AcDbObjectId createDefaultProfileViewBandStyleError(const CString& name, AcDbDatabase* db) const;

    // The builders of the nine default label styles: a new style with the name and its
    // components, outside any database, owned by the caller; type string, useScale and stamps
    // are the caller's.
    VdDbLabelStyle* createDefaultLabelStyleStation(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStylePVI(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleTangent(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleCurve(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleHGP(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleVGP(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleStationData(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleStationElevation(const CString& name) const;
    VdDbLabelStyle* createDefaultLabelStyleDepth(const CString& name) const;

private:
    using LabelStyleBuilder = VdDbLabelStyle* (VdPfStyleManager::*)(const CString&) const;
    // Stores a new label style of the builder in the kind's node under the name.
    AcDbObjectId storeLabelStyle(VdPf::StyleType type, LabelStyleBuilder builder, const CString& name,
                                 AcDbDatabase* db) const;
    // The settings object of a drawing without one, under "Profile_Settings"; 0 when "Profile"
    // does not open.
    int createSettings(AcDbDatabase* db) const;
    // The per-load updates of a drawing whose branch exists.
    int updateDatabase(AcDbDatabase* db) const;
    // The extra band styles of a new drawing: "Черный профиль" and "Красный профиль" (vertical
    // geometry), "Пикеты", "Отметки" and "Расстояния" (profile data), each made and then given
    // its variant.
    void createBandStyleVariants(AcDbDatabase* db) const;
};
