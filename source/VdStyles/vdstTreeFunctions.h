#pragma once
// The style trees of a drawing as the modules' style managers fill them: the entries of a tree
// node, and a new style entered in a node.

#include "VdStylesExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

#include <functional>

class AcDbDatabase;
class VdDbStyleObject;

// The entries of the tree node, in order; none when the node does not open.
VD_STYLES_API AcDbObjectIdArray vdstTreeNodeEntries(const AcDbObjectId& nodeId);

// Adds the style made by `make` to the database under the name, with the type string and
// creation stamps, and enters it in the tree node as an owned entry. Nothing is made when the
// node does not open or holds the name (nor when make gives null); a style the database does not
// take is deleted. The new id, or null.
VD_STYLES_API AcDbObjectId vdstAddStyleToNode(const AcDbObjectId& nodeId, const CString& name,
                                              const CString& typeString, AcDbDatabase* db,
                                              const std::function<VdDbStyleObject*()>& make);
