// The conversion of drawings from before the sections container: every alignment without a
// container gets one with the default group "ВСЕ_ЛИНИИ", and every sample line without a
// container is attached to the container of the alignment with its entity number and rebuilt
// on it (or erased when no alignment of this run has that number). Running it again changes
// nothing.

#include "VdDbAlignment.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdScConstants.h"
#include "vdobFunctions.h"
#include "vdscDatabase.h"
#include "vdscFunctions.h"
#include "vddbServices.h"

#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/EdSelection.h"

#include <map>

namespace vdscConvertOldSectionsSteps
{
// The entities of the DXF type in the current drawing, in selection order; the pick-first
// selection is cleared.
AcDbObjectIdArray entitiesOfType(const wchar_t* dxfName)
{
    AcDbObjectIdArray ids;
    resbuf* filter = acutBuildList(RTDXF0, dxfName, 0);
    ads_name selection;
    const int result = acedSSGet(ACRX_T("_X"), nullptr, nullptr, filter, selection);
    acutRelRb(filter);
    acedSSSetFirst(nullptr, nullptr);
    if (result != RTNORM)
        return ids;
    Adesk::Int32 length = 0;
    acedSSLength(selection, &length);
    for (Adesk::Int32 i = 0; i < length; ++i)
    {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(selection, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk)
            ids.append(id);
    }
    acedSSFree(selection);
    return ids;
}

// A new container with the default group for the alignment, which has none: its id, or null
// when nothing was made. The alignment is given open for read and left open.
AcDbObjectId newContainer(const AcDbObjectId& alignmentId)
{
    auto* container = new VdDbSections;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
        {
            delete container;
            return AcDbObjectId::kNull;
        }
        container->setProjectGUID(alignment->projectGUID());
        container->setHasProject(alignment->hasProject());
        container->setNumber(alignment->number());
        container->setLayer(alignment->layerId(), true, false);
        container->setAlignmentId(alignmentId);
    }
    AcDbObjectId containerId;
    if (vdscAppendToModelSpace(container, containerId) != Acad::eOk)
        return AcDbObjectId::kNull;

    auto* group = new VdDbSampleGroup;
    group->setProjectGUID(container->projectGUID());
    group->setHasProject(container->hasProject());
    group->setNumber(container->number());
    group->setLayer(container->layerId(), true, false);
    group->setName(g_strScAllLinesGroup);
    group->setUseRange(1);
    group->setType(VdSc::kSampleGroupAll);
    group->setSectionsId(containerId);
    container->close();
    AcDbObjectId groupId;
    if (vdscAppendToModelSpace(group, groupId) != Acad::eOk)
        return containerId;
    group->close();
    // A container held elsewhere leaves the group unlisted rather than ending the program.
    AcDbObjectPointer<VdDbSections> owner(containerId, AcDb::kForWrite);
    if (owner.openStatus() == Acad::eOk)
        owner->groupAppend(groupId, 0);
    return containerId;
}

// Attaches the line to the container and rebuilds it on the container's alignment; the first
// group of the container is then brought up to date.
void attachLine(VdDbSampleLine* line, const AcDbObjectId& containerId)
{
    line->setSectionsId(containerId);
    AcDbObjectId alignmentId;
    {
        AcDbObjectPointer<VdDbSections> container(containerId, AcDb::kForWrite);
        if (container.openStatus() != Acad::eOk)
            return;
        container->lineAppend(line->objectId());
        container->sortLines(line);
        alignmentId = container->alignmentId();
    }
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        if (alignment.openStatus() == Acad::eOk)
            line->updateLine(alignment.object());
    }
}

void updateFirstGroup(const AcDbObjectId& containerId)
{
    AcDbObjectId groupId;
    {
        AcDbObjectPointer<VdDbSections> container(containerId, AcDb::kForRead);
        if (container.openStatus() != Acad::eOk || container->groupCount() == 0)
            return;
        groupId = container->groupAt(0);
    }
    AcDbObjectPointer<VdDbSampleGroup> group(groupId, AcDb::kForWrite);
    if (group.openStatus() == Acad::eOk)
        group->updateGroup(nullptr, nullptr, 1);
}
} // namespace vdscConvertOldSectionsSteps

void vdscConvertOldSections()
{
    using namespace vdscConvertOldSectionsSteps;
    const AcDbObjectIdArray lines = entitiesOfType(ACRX_T("VDDBSAMPLELINE"));
    const AcDbObjectIdArray alignments = entitiesOfType(ACRX_T("VDDBALIGNMENT"));

    // Alignment number -> its new container; a later alignment of the same number replaces
    // the entry.
    std::map<long, AcDbObjectId> containers;
    for (int i = 0; i < alignments.length(); ++i)
    {
        {
            AcDbObjectPointer<VdDbAlignment> alignment(alignments[i], AcDb::kForRead);
            if (alignment.openStatus() != Acad::eOk || !alignment->sectionsId().isNull())
                continue;
        }
        const AcDbObjectId containerId = newContainer(alignments[i]);
        if (containerId.isNull())
            continue;
        AcDbObjectPointer<VdDbAlignment> alignment(alignments[i], AcDb::kForWrite);
        if (alignment.openStatus() != Acad::eOk)
        {
            // The alignment cannot take it: the new container (with its group) goes again.
            const int eraseEnabled = vdobIsEraseEnabled();
            vdobSetEraseEnabled(1);
            vddbEraseEntity(containerId);
            vdobSetEraseEnabled(eraseEnabled);
            continue;
        }
        alignment->setSectionsId(containerId);
        containers[alignment->number()] = containerId;
    }
    if (containers.empty())
        return;

    vdscSetLineRactorActive(0);
    for (int i = 0; i < lines.length(); ++i)
    {
        AcDbObjectId containerId;
        {
            AcDbObjectPointer<VdDbSampleLine> line(lines[i], AcDb::kForRead);
            if (line.openStatus() != Acad::eOk || !line->sectionsId().isNull())
                continue;
            const auto found = containers.find(line->number());
            if (found == containers.end())
            {
                line.close();
                vddbEraseEntity(lines[i]);
                continue;
            }
            containerId = found->second;
            if (line->upgradeOpen() != Acad::eOk)
                continue;
            attachLine(line.object(), containerId);
        }
        updateFirstGroup(containerId);
    }
    vdscSetLineRactorActive(1);
}
