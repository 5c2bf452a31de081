#pragma once
// The volumes module's registry of its objects in a drawing. The object tree lives in the
// product dictionary ("Vardino") as the dictionary "Volume", whose tree node "CorridorAssembly"
// lists the compute-materials objects by trimmed name; the node owns them, so they are saved
// with the drawing and erased with it. Material sections are not listed: they are found
// through the compute objects. The manager has no data of its own; the application object
// holds one.
//
// Every operation works on the drawing it is given. Objects that cannot be opened are passed
// over; a missing node gives the null id or 0.

#include "VdVl.h"
#include "VdVolObjectsExport.h"

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;
class VdDbVolumeComputeMaterials;

class VD_VOLOBJECTS_API VdVlObjectManager
{
public:
    VdVlObjectManager() = default;
    ~VdVlObjectManager() = default;

    // Makes sure the product dictionary, "Volume" in it and the node "CorridorAssembly" (key
    // and caption, data 0) exist; 1, or 0 when a dictionary does not open for write.
    int createDatabase(AcDbDatabase* db) const;
    // The "Volume" dictionary; null when it or the product dictionary is missing.
    AcDbObjectId root(AcDbDatabase* db) const;
    // kObjectComputeMaterials: the node "CorridorAssembly" of "Volume" (null when missing);
    // null for every other type.
    AcDbObjectId root(VdVl::ObjectType type, AcDbDatabase* db) const;

    // Adds the compute object to the drawing as an owned entry of root (kObjectComputeMaterials)
    // under its trimmed name made free (isObjectExist), which becomes its name too (renaming an
    // owned object renames the key equal to its name), builds its material sections for the
    // sample group (create) and links its alignment to it (an alignment that does not open for
    // write stays unlinked). The object is closed: the drawing owns it. The new id; null, the
    // object still the caller's and unchanged, when the node is missing, does not open for
    // write, no free name is left or the drawing refuses the object.
    AcDbObjectId vddbAppendComputeMaterial(VdDbVolumeComputeMaterials* compute,
                                           const AcDbObjectId& sampleGroupId, AcDbDatabase* db) const;

    // Empties ids, then: kObjectMaterialSection: the material sections of every compute object
    // in object order, each object's in its own order; other types: the entries of root (type).
    // 1 when ids ends non-empty.
    int getObjectArray(VdVl::ObjectType type, AcDbObjectIdArray& ids, AcDbDatabase* db) const;
    // Regenerates every entity of getObjectArray (type) and records its graphics as modified
    // (ids that are no entities are passed over), then updates the display once.
    void updateObjects(VdVl::ObjectType type, AcDbDatabase* db) const;

    // Enters the id under the trimmed name as a reference entry of root (type) (replacing the
    // entry of a key equal without case); 0 without a node or when it does not open.
    int addObject(VdVl::ObjectType type, const CString& name, const AcDbObjectId& id, AcDbDatabase* db) const;
    // Removes the entry holding the id (the object stays); 0 without a node or when it does not
    // open.
    int removeObject(VdVl::ObjectType type, const AcDbObjectId& id, AcDbDatabase* db) const;
    // 1 at once for names equal without case; 0 without a node, without the old key or with the
    // new key taken; 1 when the node does not open for write (nothing renamed) or once renamed.
    int renameObject(VdVl::ObjectType type, const CString& oldName, const CString& newName,
                     AcDbDatabase* db) const;
    // Whether a name is taken among the objects of the type that are styled entities and, for
    // the listed kind, among the keys of its node (without case, as the node compares them).
    // The candidate starts as the trimmed name; while it is taken it becomes the trimmed name
    // + " (" i ")" for i = 1 to 999. Without makeUnique a taken name answers 1 at once; with it
    // the first free candidate is written back and the answer is 0; 1, name unchanged, when all
    // are taken. A free name answers 0 (written back trimmed with makeUnique). The working
    // drawing when db is null.
    int isObjectExist(VdVl::ObjectType type, CString& name, int makeUnique, AcDbDatabase* db = nullptr) const;
};
