// The sample line's erase and unerase: its container's list, its cross sections, design
// section and views follow it.

#include "VdDbSampleLine.h"

#include "VdDbCrossSection.h"
#include "VdDbSections.h"
#include "vddbServices.h"
#include "vdscFunctions.h"

#include "db/AcDbObjectPointer.h"

namespace vdDbSampleLine
{
// Erases (or unerases) the entity with the line recorded as the one erasing it; an entity that
// cannot be opened (held by another command) is skipped.
void eraseChild(const AcDbObjectId& id, AcDbObject* line, Adesk::Boolean erasing)
{
    VdDbStyleEntity* child = nullptr;
    if (acdbOpenObject(child, id, AcDb::kForWrite, true) != Acad::eOk)
        return;
    child->setParentForErase(line);
    child->erase(erasing);
    child->resetParentForErase();
    child->close();
}
} // namespace vdDbSampleLine

Acad::ErrorStatus VdDbSampleLine::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;

    // Nothing changes when a dependent entity lies on a locked layer.
    if (vddbIsEntityLayerLocked(m_redSectionId) != 0)
        return Acad::eOnLockedLayer;
    for (const AcDbObjectId& id : m_viewIds)
    {
        if (vddbIsEntityLayerLocked(id) != 0)
            return Acad::eOnLockedLayer;
    }
    for (const AcDbObjectId& id : m_sectionIds)
    {
        if (vddbIsEntityLayerLocked(id) != 0)
            return Acad::eOnLockedLayer;
    }

    // The container's list, unless the container is the one erasing this line.
    if (m_sectionsId != idParenForErase())
    {
        AcDbObjectPointer<VdDbSections> container(m_sectionsId, AcDb::kForWrite);
        if (container.openStatus() == Acad::eOk)
        {
            if (erasing)
                container->lineRemove(objectId());
            else
                container->lineAppend(objectId());
        }
    }

    // An undone erase: the alignment notification that the undo brings only clears the flag.
    if (isUndoing())
        vdscSetSkipAlignment(1);

    const int sectionReactor = vdscIsSectionRactorActive();
    vdscSetSectionRactorActive(0);
    for (const AcDbObjectId& id : m_sectionIds)
        vdDbSampleLine::eraseChild(id, this, erasing);
    vdscSetSectionRactorActive(sectionReactor);

    {
        VdDbStyleEntity* red = nullptr;
        if (!m_redSectionId.isNull() && acdbOpenObject(red, m_redSectionId, AcDb::kForWrite, true) == Acad::eOk)
        {
            red->setParentForErase(this);
            VdDbCrossSection::setEraseEnable(1);
            red->erase(erasing);
            red->resetParentForErase();
            red->close();
            VdDbCrossSection::setEraseEnable(0);
        }
    }

    for (const AcDbObjectId& id : m_viewIds)
        vdDbSampleLine::eraseChild(id, this, erasing);
    return Acad::eOk;
}
