#pragma once
// The topographic-plan module's style manager: its part of a drawing's style tree, "Topoplan"
// with "Slope2d_Root" → "Slope2d_Styles" (the 2-D slope styles, keyed by name, first of them
// "Стандартный") and "Topoplan_Settings" (the module's settings object), and the lookups of
// nodes and styles. It holds nothing: every answer is read from the database passed in. A node
// or settings object that is missing or does not open answers the null id.

#include "VdTc.h"
#include "VdTpcObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;

class VD_TPCOBJECTS_API VdTcStyleManager
{
public:
    VdTcStyleManager() = default;
    virtual ~VdTcStyleManager();

    // Builds the module's subtree and settings object where they are missing: a new "Topoplan"
    // node gets its folders and the default style "Стандартный", an existing one the folders
    // it lacks (a new styles folder its default style too); the settings object is made when
    // absent and never replaced. 1 when done, 0 when a node cannot be opened.
    int createDatabase(AcDbDatabase* db) const;

    AcDbObjectId topoplanRoot(AcDbDatabase* db) const;
    AcDbObjectId settings(AcDbDatabase* db) const;
    // 10 "Topoplan", 20 "Slope2d_Root", 30 "Slope2d_Styles"; null for other kinds.
    AcDbObjectId styleRoot(VdTc::StyleType type, AcDbDatabase* db) const;
    AcDbObjectId styleStandard(VdTc::StyleType type, AcDbDatabase* db) const;
    // Kind 30: a new slope style of the name; null for other kinds or a name the folder holds.
    AcDbObjectId createDefault(VdTc::StyleType type, const CString& name, AcDbDatabase* db) const;
    AcDbObjectId styleByName(VdTc::StyleType type, const CString& name, AcDbDatabase* db) const;
    // Kind 30: the slope style the settings name; null for other kinds.
    AcDbObjectId styleDefault(VdTc::StyleType type, AcDbDatabase* db) const;
    // 30 for a slope style and the styles folder, 20 and 10 for the other folders (keys
    // compared with case); 0 for anything else.
    VdTc::StyleType styleType(const AcDbObjectId& id) const;
    CString styleTypeString(VdTc::StyleType type) const;
    CString styleHelpTheme(VdTc::StyleType type) const;

protected:
    AcDbObjectId createDefaultSlope2dObjectStyle(const CString& name, AcDbDatabase* db) const;
};
