#pragma once
// The profiles module's branch of the drawing's style tree: the "Profile" and "View" nodes
// under the styles root and, below them, one node per kind of style (VdPf::StyleType). The
// manager finds the nodes and their standard styles; it holds nothing, every answer is read from
// the database, and no object stays open.
//
// What is here: finding nodes and standard styles. Building the branch of a drawing and its
// default styles is not here yet.

#include "VdPf.h"
#include "VdPrfObjectsExport.h"

#include "db/AcDbObjectId.h"

class AcDbDatabase;

class VD_PRFOBJECTS_API VdPfStyleManager
{
public:
    VdPfStyleManager() = default;
    virtual ~VdPfStyleManager();

    // The "Profile" and "View" nodes of the styles root; null when the root does not open or has
    // no such entry.
    AcDbObjectId profileRoot(AcDbDatabase* db) const;
    AcDbObjectId viewRoot(AcDbDatabase* db) const;
    // The node of the kind, looked up by its key in its parent node; null for a value that names
    // no node or a parent without that key. A parent node that does not open ends in the host's
    // abort ("!VdPfStyleManager@line: status"); null when the abort returns.
    AcDbObjectId styleRoot(VdPf::StyleType type, AcDbDatabase* db) const;
    // The entry "Стандартный" of the kind's node; null when the node has none.
    AcDbObjectId styleStandard(VdPf::StyleType type, AcDbDatabase* db) const;
};
