#pragma once
// The networks module's branch of the drawing's style tree: the folder "Net" under the styles
// root, "Net_Tables" in it, and in that the folders of the segment, pit and summary trench
// table styles, each holding the standard style "Стандартный" of its table type. One manager,
// held by the module's application object, serves every drawing; it keeps nothing.
//
// Lookups give the null id when a node on the way is missing or does not open for read (a
// drawing without the branch included), so callers test for it.

#include "VdNetObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;

namespace VdNt
{
// The folders of the branch.
enum StyleType : int
{
    kStyleNet = 10,           // "Net"
    kStyleTables = 70,        // "Net_Tables"
    kStyleTableSegment = 71,  // "Net_Table_Trench_Segment"
    kStyleTableDitch = 72,    // "Net_Table_Trench_Ditch"
    kStyleTableSummary = 73,  // "Net_Table_Trench_Summary"
};
} // namespace VdNt

class VD_NETOBJECTS_API VdNtStyleManager
{
public:
    VdNtStyleManager() = default;
    ~VdNtStyleManager() = default;
    VdNtStyleManager(const VdNtStyleManager&) = default;
    VdNtStyleManager& operator=(const VdNtStyleManager&) = default;

    // Builds the missing folders of the branch and, with new table folders, their standard
    // styles. 1 when done or already there; 0 when the styles root, "Net" or "Net_Tables"
    // cannot be opened (what was made by then stays).
    int createDatabase(AcDbDatabase* db);
    // A new default style of the name in the folder of a table-style kind (71 to 73); the null
    // id for another kind, a folder that does not open, or a name already taken.
    AcDbObjectId createDefault(VdNt::StyleType type, const CString& name, AcDbDatabase* db);
    // The folder of the kind; null for another kind or a folder that is missing or does not open.
    AcDbObjectId styleRoot(VdNt::StyleType type, AcDbDatabase* db) const;
    // The folder "Net".
    AcDbObjectId netRoot(AcDbDatabase* db) const;
    // The style "Стандартный" in the folder of the kind.
    AcDbObjectId styleStandard(VdNt::StyleType type, AcDbDatabase* db) const;

private:
    AcDbObjectId createDefaultTableTrench(VdNt::StyleType type, const CString& name, AcDbDatabase* db);
};
