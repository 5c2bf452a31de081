#pragma once
// The corridors module's registry of its objects in a drawing. The object tree lives in the
// product dictionary ("Vardino") as the dictionary "Corridor", whose tree node
// "CorridorAssembly" lists the assemblies by trimmed name (reference entries, not owned).
// Only assemblies have a node: for every other kind the node is null and adding, removing and
// renaming do nothing. The manager has no data of its own; the application object holds one.
//
// Names: the tree's keys compare without letter case, so the name test of assemblies does too
// ("a" beside "A" is taken); the subassemblies of one assembly compare with case. Objects that
// cannot be opened are passed over everywhere.

#include "VdCorObjectsExport.h"
#include "VdCr.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcDbDatabase;
class VdDbCorridorSurfaceDesc;
class VdRsCorridorSurfaceDescription;

class VD_COROBJECTS_API VdCrObjectManager
{
public:
    VdCrObjectManager() = default;
    ~VdCrObjectManager() = default;

    // Makes sure the product dictionary, "Corridor" in it and the node "CorridorAssembly"
    // (caption and key, data 0) exist; 1, or 0 when a dictionary does not open for write.
    int createDatabase(AcDbDatabase* db) const;
    // The "Corridor" dictionary; null when it or the product dictionary is missing.
    AcDbObjectId root(AcDbDatabase* db) const;
    // The assemblies node for kObjectAssembly (null when missing); null for every other kind.
    AcDbObjectId root(VdCr::ObjectType kind, AcDbDatabase* db) const;

    // Enters the id under the trimmed name (replacing the entry of a key equal without case);
    // 0 without a node or when it does not open.
    int addObject(VdCr::ObjectType kind, const CString& name, const AcDbObjectId& id, AcDbDatabase* db) const;
    // Removes the entry holding the id (the object stays); 0 without a node or when it does not
    // open.
    int removeObject(VdCr::ObjectType kind, const AcDbObjectId& id, AcDbDatabase* db) const;
    // 1 at once for names equal without case; 0 without a node, without the old key or with the
    // new key taken; 1 when the node does not open for write (nothing renamed) or once renamed.
    int renameObject(VdCr::ObjectType kind, const CString& oldName, const CString& newName, AcDbDatabase* db) const;

    // The objects of the kind appended to ids: subassemblies of every assembly in assembly
    // order, the assemblies in entry order, the design sections, nothing for kObjectNone, the
    // volume material sections. 1 when the array is not empty.
    int getObjectArray(VdCr::ObjectType kind, AcDbObjectIdArray& ids, AcDbDatabase* db) const;
    // Empties ids, then the design section of every sample line that has one; 1 when any.
    int getRedSectionArray(AcDbObjectIdArray& ids, AcDbDatabase* db) const;
    // Empties ids, then every volume material section of every sample line, in sample-line
    // order and then section order; 1 when any.
    int getVolumeMaterialSectionArray(AcDbObjectIdArray& ids, AcDbDatabase* db) const;
    // Empties ids, then the subassemblies of every assembly of the node; 1 when any.
    int getSubassemblyArray(AcDbObjectIdArray& ids, AcDbDatabase* db) const;
    // The first assembly of the node whose name equals the name without case (neither
    // trimmed); null when none.
    AcDbObjectId getAssembly(const CString& name, AcDbDatabase* db) const;
    // Regenerates every object of the kind that has an entity name and records its graphics as
    // modified, then updates the display once.
    void updateObjects(VdCr::ObjectType kind, AcDbDatabase* db) const;

    // Name tests. The candidate starts as the trimmed name; while an object bears it (trimmed),
    // the candidate becomes the name as given + " (" i ")" for i = 1, 2, ... 998. Without
    // makeUnique a taken name answers 1 at once; with it the first free candidate is written
    // back and the answer is 0; 1, name unchanged, when every candidate is taken. A free name
    // answers 0 (written back trimmed with makeUnique).
    //
    // Among the subassemblies of one assembly, with case; 1 when the assembly does not open.
    int isSubassemblyExist(const AcDbObjectId& assemblyId, CString& name, int makeUnique) const;
    // Among every object of the kind in the working drawing; assemblies without case, as the
    // tree keys them, and every key of the tree counts as taken.
    int isObjectExist(VdCr::ObjectType kind, CString& name, int makeUnique) const;

    // The corridor settings' layer of the kind; "" without settings.
    CString objectLayer(VdCr::ObjectType kind) const;
    // Subassemblies and design sections: the settings' tooltip switch; else, or without
    // settings, 0.
    int objectShowTooltip(VdCr::ObjectType kind) const;
    // Subassemblies and design sections: the settings' tooltip line count; else, or without
    // settings, 2.
    int objectMaxTooltipStrings(VdCr::ObjectType kind) const;

    // --- Corridor surface names and legacy surface descriptions ---
    // The name of the corridor surface built from the description: the settings' prefix +
    // separator + the name of the corridor data's alignment + separator + the description's
    // name (an empty prefix still leaves the separator first). The description's own name when
    // the settings or the alignment do not open.
    CString formatSurfaceName(const VdRsCorridorSurfaceDescription& description) const;
    // Empties ids, then every legacy surface description of the alignments' surface-description
    // trees, alignment by alignment, nested nodes in entry order.
    void getSurfaceDescriptionArray(AcDbObjectIdArray& ids) const;
    // The first legacy surface description keyed by the name (without case) in the alignments'
    // trees, nested nodes searched in entry order; null when none.
    AcDbObjectId getSurfaceDescription(const CString& name) const;
    // Erases the legacy surface description found by the name; 0.
    int removeSurfaceDescription(const CString& name) const;
    // Adds the legacy description to the database of the corridor dictionary (not entered in
    // it); its id, or null when the dictionary is missing or does not open (the description
    // stays the caller's).
    AcDbObjectId vddbAppendSurfaceDescription(VdDbCorridorSurfaceDesc* description, AcDbDatabase* db) const;
};
