// The object manager's corridor surface names and its legacy surface descriptions: objects of
// older drawings kept in a tree of each alignment (tree nodes nest; every other entry is a
// description).

#include "VdCrObjectManager.h"

#include "VdDbCorridorData.h"
#include "VdDbCorridorSurfaceDesc.h"
#include "VdDbSettingsCorridor.h"
#include "VdRsCorridorSurfaceDescription.h"
#include "vdcrFunctions.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbTreeNode.h"
#include "vdagFunctions.h"
#include "vdutDatabase.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

namespace vdCrObjectManagerSurfaces
{
AcDbDatabase* working()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The surface-description trees of the working drawing's alignments, in the alignments' order;
// alignments without one are passed over.
AcDbObjectIdArray descriptionTrees()
{
    AcDbObjectIdArray trees;
    VdAgObjectManager* alignments = vdagObjectManager();
    if (alignments == nullptr)
        return trees;
    AcDbObjectIdArray ids;
    alignments->getObjectArray(VdAg::kObjectAlignment, ids, working());
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        if (alignment.openStatus() == Acad::eOk && !alignment->idCorridorSurfaceDescTree().isNull())
            trees.append(alignment->idCorridorSurfaceDescTree());
    }
    return trees;
}

// Every entry of the node that is no tree node, nested nodes collected in entry order.
void collect(const AcDbObjectId& nodeId, AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray entries;
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
        if (node.openStatus() != Acad::eOk)
            return;
        node->getObjectArray(entries);
    }
    for (const AcDbObjectId& entry : entries)
    {
        if (entry.isNull())
            continue;
        if (AcDbObjectPointer<VdDbTreeNode>(entry, AcDb::kForRead).openStatus() == Acad::eOk)
            collect(entry, ids);
        else
            ids.append(entry);
    }
}

// The entry keyed by the name (without case) when it is no tree node; else the first found in
// the nested nodes, in entry order; null when none.
AcDbObjectId find(const AcDbObjectId& nodeId, const CString& name)
{
    AcDbObjectIdArray entries;
    AcDbObjectId keyed;
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
        if (node.openStatus() != Acad::eOk)
            return AcDbObjectId::kNull;
        keyed = node->at(name);
        node->getObjectArray(entries);
    }
    if (!keyed.isNull() && AcDbObjectPointer<VdDbTreeNode>(keyed, AcDb::kForRead).openStatus() != Acad::eOk)
        return keyed;
    for (const AcDbObjectId& entry : entries)
    {
        if (AcDbObjectPointer<VdDbTreeNode>(entry, AcDb::kForRead).openStatus() != Acad::eOk)
            continue;
        const AcDbObjectId found = find(entry, name);
        if (!found.isNull())
            return found;
    }
    return AcDbObjectId::kNull;
}
} // namespace vdCrObjectManagerSurfaces

CString VdCrObjectManager::formatSurfaceName(const VdRsCorridorSurfaceDescription& description) const
{
    const CString own = description.name();
    CString prefix;
    CString separator;
    {
        VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForRead);
        if (settings == nullptr)
            return own;
        prefix = settings->surfaceNamePrefix();
        separator = settings->surfaceNameSeparator();
        settings->close();
    }
    const VdDbCorridorData* data = description.corridorData();
    if (data == nullptr)
        return own;
    AcDbObjectPointer<VdDbAlignment> alignment(data->alignmentId(), AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return own;
    return prefix + separator + alignment->name() + separator + own;
}

void VdCrObjectManager::getSurfaceDescriptionArray(AcDbObjectIdArray& ids) const
{
    ids.setLogicalLength(0);
    for (const AcDbObjectId& tree : vdCrObjectManagerSurfaces::descriptionTrees())
        vdCrObjectManagerSurfaces::collect(tree, ids);
}

AcDbObjectId VdCrObjectManager::getSurfaceDescription(const CString& name) const
{
    for (const AcDbObjectId& tree : vdCrObjectManagerSurfaces::descriptionTrees())
    {
        const AcDbObjectId found = vdCrObjectManagerSurfaces::find(tree, name);
        if (!found.isNull())
            return found;
    }
    return AcDbObjectId::kNull;
}

int VdCrObjectManager::removeSurfaceDescription(const CString& name) const
{
    const AcDbObjectId id = getSurfaceDescription(name);
    if (!id.isNull())
        vddbEraseObject(id);
    return 0;
}

AcDbObjectId VdCrObjectManager::vddbAppendSurfaceDescription(VdDbCorridorSurfaceDesc* description,
                                                             AcDbDatabase* db) const
{
    if (description == nullptr)
        return AcDbObjectId::kNull;
    AcDbObjectPointer<AcDbDictionary> corridor(root(db), AcDb::kForWrite);
    if (corridor.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (corridor->database()->addAcDbObject(id, description) != Acad::eOk)
        return AcDbObjectId::kNull;
    description->close();
    return id;
}
