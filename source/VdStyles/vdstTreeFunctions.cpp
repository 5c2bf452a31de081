/*
 * Lists the entries of a tree node and enters newly made styles in one. Both functions reach the
 * node through an object pointer that closes it on return.
 */
#include "vdstTreeFunctions.h"

#include "VdDbStyleObject.h"
#include "VdDbTreeNode.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

AcDbObjectIdArray vdstTreeNodeEntries(const AcDbObjectId& nodeId)
{
    AcDbObjectIdArray ids;
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    if (node.openStatus() == Acad::eOk)
        node->getObjectArray(ids);
    return ids;
}

AcDbObjectId vdstAddStyleToNode(const AcDbObjectId& nodeId, const CString& name, const CString& typeString,
                                AcDbDatabase* db, const std::function<VdDbStyleObject*()>& make)
{
    // The node stays open for write while make runs, so make must not open it itself.
    AcDbObjectPointer<VdDbTreeNode> parent(nodeId, AcDb::kForWrite);
    if (parent.openStatus() != Acad::eOk || parent->isKeyExist(name))
        return AcDbObjectId::kNull;
    VdDbStyleObject* style = make();
    if (style == nullptr)
        return AcDbObjectId::kNull;
    style->setName(name);
    style->setTypeString(typeString);
    AcDbObjectId id;
    // Once added, the style belongs to the database and is still open, so the creation stamps go
    // on before the close. If adding fails, it is still owned here and must be deleted.
    if (db->addAcDbObject(id, style) != Acad::eOk)
    {
        delete style;
        return AcDbObjectId::kNull;
    }
    style->updateCreated();
    style->close();
    parent->setAt(name, id, true);
    return id;
}
