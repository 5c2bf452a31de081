#pragma once
// The alignments module's manager of a project's objects in a drawing. Each project keeps, in
// its dictionary under the product dictionary "Vardino" (keyed by the project GUID in registry
// form), two tree nodes that map numbers to objects: "Alignment_Root" for alignments and
// "Corridor_Root" for 2-D corridors. Their entries are references keyed by the object's number
// as plain decimal text. The manager also reads and writes the project-wide switches of the
// drawing's alignment settings. It holds nothing: every answer is read from the database.
//
// The current project is the one the utilities module reports as open; without an open project
// every lookup gives the null id.

#include "VdAg.h"
#include "VdAlgObjectsExport.h"

#include "db/AcDb.h"
#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinGuid.h"

class AcDbDatabase;
class VdDbAlignment;

class VD_ALGOBJECTS_API VdAgObjectManager
{
public:
    VdAgObjectManager();
    virtual ~VdAgObjectManager();

    // The tree of the kind ("Corridor_Root" for the 2-D corridor, "Alignment_Root" for every
    // other kind) in the current project, or in the given one; null when any step is missing.
    AcDbObjectId root(VdAg::ObjectType kind, AcDbDatabase* db) const;
    AcDbObjectId root(VdAg::ObjectType kind, const GUID& project, AcDbDatabase* db) const;
    // The project's dictionary under the product dictionary.
    AcDbObjectId projectRoot(const GUID& project, AcDbDatabase* db) const;
    // The object listed under the number in the current project's alignment or corridor tree.
    AcDbObjectId alignmentId(int number, AcDbDatabase* db) const;
    AcDbObjectId corridorId(int number, AcDbDatabase* db) const;
    // The alignment listed under the number, opened in the mode; null when none is listed or it
    // does not open as an alignment. The caller closes it.
    VdDbAlignment* alignment(int number, AcDb::OpenMode mode, AcDbDatabase* db) const;
    // kObjectAlignment for an object of exactly the alignment class; -1 for any other class
    // (derived ones too) and for an id that does not open as an entity.
    VdAg::ObjectType objectType(const AcDbObjectId& id) const;

    // The objects of the kind in the current project. The alignment and corridor kinds replace
    // ids by their tree's entries, in entry order. Every other kind appends, alignment by
    // alignment in tree order: profiles (1), profile views (2), the sample lines (3) and sample
    // groups (7) of the sections container, the cross sections (4) and section views (5) of
    // those sample lines, the cross-section sources (8) of the container; an alignment without
    // a sections container adds none of 3, 4, 5, 7 and 8. Entries that do not open as
    // alignments are skipped. Without the tree, or with an empty one, ids stay untouched.
    // Non-zero when ids is not empty afterwards. A sample line or a set sections container
    // that does not open ends in the host's abort.
    int getObjectArray(VdAg::ObjectType kind, AcDbObjectIdArray& ids, AcDbDatabase* db) const;
    // Has the editor regenerate every object of the kind and records its graphics as modified,
    // then updates the display. An object without an ADS name ends in the host's abort.
    void updateObjects(VdAg::ObjectType kind, AcDbDatabase* db) const;

    // Makes what is missing of the current project's dictionaries and both trees; existing ones
    // stay. 1 when the trees exist afterwards, 0 without an open project or when the
    // named-objects dictionary does not open for write.
    int createDatabase(AcDbDatabase* db) const;
    // Removes the entries of both trees whose id is null or whose object does not open; live
    // entries keep their order. Without an alignment tree nothing is done.
    void fixDatabase(AcDbDatabase* db) const;

    // The switches of the drawing's alignment settings. Without a settings object the getters
    // answer their fallbacks (tooltips 1, layer "0", current alignment and profile modes 0,
    // design checks and full length 1, current alignment null, negative symbol "-"); the
    // setters end in the host's abort.
    int objectShowTooltip(VdAg::ObjectType kind, AcDbDatabase* db) const;
    int objectNewObjectTooltip(VdAg::ObjectType kind, AcDbDatabase* db) const;
    CString objectLayer(VdAg::ObjectType kind, AcDbDatabase* db) const;
    int useCurrentAlignment(AcDbDatabase* db) const;
    void setUseCurrentAlignment(int use, AcDbDatabase* db) const;
    int useCurrentProfile(AcDbDatabase* db) const;
    void setUseCurrentProfile(int use, AcDbDatabase* db) const;
    int checkErrorAlignment(AcDbDatabase* db) const;
    int useFullLength(AcDbDatabase* db) const;
    int useFullLengthExcludeLast(AcDbDatabase* db) const;
    AcDbObjectId currentAlignment(AcDbDatabase* db) const;
    void setCurrentAlignment(const AcDbObjectId& id, AcDbDatabase* db) const;
    CString negativeSymbol(AcDbDatabase* db) const;
    // The number of the current alignment; -1 when it does not open as an alignment.
    long currentAlignmentNumber(AcDbDatabase* db) const;
    // The current profile is kept by the current alignment: null, or nothing set, when the
    // settings or that alignment do not open.
    AcDbObjectId currentProfile(AcDbDatabase* db) const;
    void setCurrentProfile(const AcDbObjectId& id, AcDbDatabase* db) const;

    // The layer for new objects: the pattern with every "*" replaced by the star text, then
    // every "#" by the hash text; made with default properties when the drawing lacks it. A
    // name that is not a valid layer name (empty, too long, a forbidden character such as
    // < > / \ " : ; ? * | , = or a leading or trailing blank) gives layer "0", as does a layer
    // that cannot be made. The kind is not used.
    AcDbObjectId objectLayerId(VdAg::ObjectType kind, const CString& pattern, const CString& starText,
                               const CString& hashText, AcDbDatabase* db) const;
};
