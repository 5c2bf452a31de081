// Erasing an alignment with the objects built on it.
//
// Undo: every object this erase changes is opened for write inside the caller's undo group,
// so the host files its state (the tree node, the other alignments' label sets, this
// alignment's own labels) or records its erase (profiles, views, sections container, corridor
// data, description nodes), and undo restores each from its own record. Undo unerases this
// alignment first, through this handler with the flag clear.

#include "VdDbAlignment.h"

#include "VdAg.h"
#include "VdAgObjectManager.h"
#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdDbStyleEntity.h"
#include "VdDbTreeNode.h"
#include "VdRsAlignmentLabel.h"
#include "vddbServices.h"
#include "vdobFunctions.h"
#include "vdstNumberText.h"

#include "db/AcDbObjectPointer.h"

namespace vdDbAlignmentErase
{
// Deletes the single labels of the set that point at the alignment, the last first.
void removeLabelsOf(VdDbAlignmentLabelSet& labels, const AcDbObjectId& alignment)
{
    for (int i = labels.labelCount() - 1; i >= 0; --i)
    {
        if (labels.labelAt(i)->alignment() == alignment)
            labels.labelRemoveAt(i);
    }
}

// Erases (or unerases) a profile or a profile view as its owner: the dependant's own erase
// handling sees the flag and leaves this alignment's lists alone. An erased dependant is
// opened too, so unerasing reaches it.
void eraseDependant(const AcDbObjectId& id, Adesk::Boolean erasing)
{
    VdDbStyleEntity* dependant = nullptr;
    if (acdbOpenObject(dependant, id, AcDb::kForWrite, true) != Acad::eOk)
        return;
    dependant->erasingByOwner = 1;
    dependant->erase(erasing);
    dependant->erasingByOwner = 0;
    dependant->close();
}

// The objects of a description tree, erased the deepest first. `met` holds the ids already
// taken: a node listed twice, or listing one of its ancestors, is gone through once.
void eraseTree(const AcDbObjectId& id, AcDbObjectIdArray& met)
{
    if (id.isNull() || met.contains(id))
        return;
    met.append(id);
    VdDbTreeNode* node = nullptr;
    if (acdbOpenObject(node, id, AcDb::kForRead) == Acad::eOk)
    {
        AcDbObjectIdArray entries;
        node->getObjectArray(entries);
        for (int i = 0; i < entries.length(); ++i)
            eraseTree(entries[i], met);
        node->close();
    }
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, AcDb::kForWrite) != Acad::eOk)
        return;
    object->erase();
    object->close();
}
} // namespace vdDbAlignmentErase

Acad::ErrorStatus VdDbAlignment::subErase(Adesk::Boolean erasing)
{
    assertReadEnabled();
    // A survey alignment goes with its survey object, which erases it as its owner or with the
    // erase switch on. Undo restores it whatever the switch: the survey object's own record
    // brings that back.
    if (!m_surveyObjectId.isNull() && erasingByOwner == 0 && vdobIsEraseEnabled() == 0)
        return isUndoing() ? Acad::eOk : Acad::eNotImplementedYet;

    if (const Acad::ErrorStatus es = VdDbStyleCurve::subErase(erasing); es != Acad::eOk)
        return es;

    const VdAgObjectManager manager;
    const AcDbObjectId self = objectId();

    // The project's tree of alignments. A survey alignment is not in it: its survey module
    // keeps its own books.
    if (!m_surveyObjectId.isNull())
    {
        VdAgObjectsApp* app = vdagModuleApp();
        if (app != nullptr && app->subEraseFunc != nullptr)
            app->subEraseFunc(m_surveyObjectId);
    }
    else
    {
        // Only a numbered alignment is listed (as the database reactor enters it), so only a
        // numbered one comes back.
        const long objectNumber = number();
        AcDbObjectPointer<VdDbTreeNode> tree(manager.root(VdAg::kObjectAlignment, projectGUID(), database()),
                                             AcDb::kForWrite);
        if (tree.openStatus() == Acad::eOk)
        {
            if (erasing)
                tree->remove(self);
            else if (objectNumber != -1)
                tree->setAtReference(vdstIntegerToString(static_cast<int>(objectNumber), 0, L'0'), self);
        }
    }

    // Profiles and profile views follow the alignment both ways; the lists stay as they are,
    // so an unerase finds them again.
    for (int i = 0; i < m_profileIds.length(); ++i)
        vdDbAlignmentErase::eraseDependant(m_profileIds[i], erasing);
    for (int i = 0; i < m_viewIds.length(); ++i)
        vdDbAlignmentErase::eraseDependant(m_viewIds[i], erasing);

    if (!erasing)
        return Acad::eOk;

    // The sections container, told who erases it so that it does not reopen this alignment.
    {
        VdDbStyleEntity* container = nullptr;
        if (acdbOpenObject(container, m_sectionsId, AcDb::kForWrite) == Acad::eOk)
        {
            container->setParentForErase(this);
            container->erase();
            container->resetParentForErase();
            container->close();
        }
    }

    // Single labels that point at this alignment: on the other alignments of the tree (those
    // that open for write now) and on this one, whose own label set is at hand (it is open for
    // write here, so the tree's open of it would fail). A label's alignment counts while that
    // alignment is open elsewhere, which this one is. Unerasing deletes none: a label that
    // survived the erase points at the alignment again.
    {
        AcDbObjectIdArray alignments;
        AcDbObjectPointer<VdDbTreeNode> tree(manager.root(VdAg::kObjectAlignment, database()), AcDb::kForRead);
        if (tree.openStatus() == Acad::eOk)
        {
            tree->getObjectArray(alignments);
            tree.close();
        }
        for (int i = 0; i < alignments.length(); ++i)
        {
            if (alignments[i] == self)
                continue;
            AcDbObjectPointer<VdDbAlignment> other(alignments[i], AcDb::kForWrite);
            if (other.openStatus() == Acad::eOk)
                vdDbAlignmentErase::removeLabelsOf(other->labelSet(), self);
        }
        vdDbAlignmentErase::removeLabelsOf(m_labelSet, self);
    }

    // Corridor surface descriptions and corridor data.
    if (!m_idCorridorSurfaceDescTree.isNull())
        removeCorridorDescTreeNode(m_idCorridorSurfaceDescTree);
    if (!m_idCorridorData.isNull())
        vddbEraseEntity(m_idCorridorData);
    return Acad::eOk;
}

void VdDbAlignment::removeCorridorDescTreeNode(const AcDbObjectId& id)
{
    assertReadEnabled();
    AcDbObjectIdArray met;
    vdDbAlignmentErase::eraseTree(id, met);
}
