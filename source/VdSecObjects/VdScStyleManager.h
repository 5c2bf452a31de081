#pragma once
// The sections module's view of its part of the drawing's style tree: the three roots
// "Sample_Line", "Section" and "Section_View" under the styles root, and below them the node
// of every kind of section style (VdSc::StyleType), each entry keyed by the style's name. The
// standard style of every kind is the entry "Стандартный"; the section settings are the entry
// "Section_Settings" of the "Sample_Line" node.
//
// Every operation takes the drawing it works on, so one manager (held by the application
// object) serves all drawings; it keeps nothing. A node or entry that is missing, or a node
// that does not open for read, gives the null id.

#include "VdSc.h"
#include "VdSecObjectsExport.h"

#include "db/AcDbObjectId.h"

class AcDbDatabase;

class VD_SECOBJECTS_API VdScStyleManager
{
public:
    VdScStyleManager() = default;
    virtual ~VdScStyleManager();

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
};
