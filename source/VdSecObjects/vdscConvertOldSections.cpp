// The conversion of drawings from before the sections container: every alignment without a
// container gets one with the default group "ВСЕ_ЛИНИИ", and every sample line without a
// container is attached to the container of the alignment with its entity number and rebuilt
// on it (or erased when no alignment at all has that number). A line's old section
// (VdDbSection) becomes one source and one cross section per old surface, with per-view
// overrides, and is erased; each view of the line gets its clip section again. Running it
// again changes nothing. The switches it sets (reactor switches, erase switches) are put back
// as they were.

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbCrossSectionLabelSet.h"
#include "VdDbCrossSectionSource.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSection.h"
#include "VdDbSectionStyleSet.h"
#include "VdDbSectionView.h"
#include "VdDbSections.h"
#include "VdRsCrossSectionOverride.h"
#include "VdRsCrossSectionPoint.h"
#include "VdRsSectionPoint.h"
#include "VdRsSectionStyleSetCode.h"
#include "VdRsSectionSurface.h"
#include "VdScConstants.h"
#include "vdobFunctions.h"
#include "vdscDatabase.h"
#include "vdscFunctions.h"
#include "vddbServices.h"
#include "vdstNameFunctions.h"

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
// when nothing was made; the group's id in groupId (null when none was made).
AcDbObjectId newContainer(const AcDbObjectId& alignmentId, AcDbObjectId& groupId)
{
    groupId = AcDbObjectId::kNull;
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
    if (vdscAppendToModelSpace(group, groupId) != Acad::eOk)
    {
        groupId = AcDbObjectId::kNull;
        return containerId;
    }
    group->close();
    // A container held elsewhere leaves the group unlisted rather than ending the program.
    AcDbObjectPointer<VdDbSections> owner(containerId, AcDb::kForWrite);
    if (owner.openStatus() == Acad::eOk)
        owner->groupAppend(groupId, 0);
    return containerId;
}

// Erases the entities with the objects module's erase switch on (the container lets itself be
// erased only then), the switch put back as it was.
void eraseWithSwitch(const AcDbObjectId& first, const AcDbObjectId& second)
{
    const int eraseEnabled = vdobIsEraseEnabled();
    vdobSetEraseEnabled(1);
    for (const AcDbObjectId& id : {first, second})
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        // A container's erase already took its listed group along.
        if (entity.openStatus() == Acad::eOk && !entity->isErased())
            entity->erase();
    }
    vdobSetEraseEnabled(eraseEnabled);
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

// The style entry of a name in the set, or the set's entry for names without one.
const VdRsSectionStyleSetCode* styleEntry(const VdDbSectionStyleSet& set, const CString& name)
{
    const VdRsSectionStyleSetCode* entry = set.surfaceAt(name);
    return entry != nullptr ? entry : set.surfaceCodeNoCodes();
}

// The label generators of a style entry: segments with its label style, break points with its
// additional one (each only when set).
void addGenerators(VdDbCrossSectionLabelSet& labels, const VdRsSectionStyleSetCode* entry)
{
    if (!entry->labelStyleId().isNull())
        labels.append(VdRsCrossSectionGenerator::kSegments, entry->labelStyleId());
    if (!entry->labelStyleIdAdditional().isNull())
        labels.append(VdRsCrossSectionGenerator::kBreakPoints, entry->labelStyleIdAdditional());
}

// The container's source of the old surface's name, or a new one made from the surface; null
// when the container cannot be opened or the new source cannot be appended.
AcDbObjectId sourceFor(const VdDbSampleLine* line, const VdDbSection* old, const VdRsSectionSurface* surface,
                       const VdRsSectionStyleSetCode* entry, const AcDbObjectId& containerId)
{
    AcDbObjectPointer<VdDbSections> container(containerId, AcDb::kForWrite);
    if (container.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    if (container->sourceIsNameExist(surface->name()) != 0)
        return container->sourceAtName(surface->name());
    auto* source = new VdDbCrossSectionSource;
    source->setNumber(line->number());
    source->setProjectGUID(line->projectGUID());
    source->setHasProject(line->hasProject());
    source->setLayer(container->layerId(), true, false);
    source->createDefault();
    source->setFromOldSurface(*surface);
    source->setSourceNumber(-2);
    source->setSectionLayer(vdstGetLayerName(old->layerId()));
    source->setSectionStyle(entry->objectStyleId());
    source->setSectionsId(containerId);
    AcDbObjectId sourceId;
    if (vdscAppendToModelSpace(source, sourceId) != Acad::eOk)
        return AcDbObjectId::kNull;
    source->updateReferences(container.object());
    // Closed without the source reactor: the container is held here and knows the source.
    const int sourceActive = vdscIsSourceRactorActive();
    vdscSetSourceRactorActive(0);
    source->close();
    vdscSetSourceRactorActive(sourceActive);
    return sourceId;
}

// The cross section of one old surface on the line (open for write), with the overrides of the
// line's views set from their style sets.
void convertSurface(VdDbSampleLine* line, const VdDbSection* old, const VdRsSectionSurface* surface,
                    const AcDbObjectId& containerId)
{
    const VdRsSectionStyleSetCode* entry = styleEntry(old->styleSet(), surface->name());
    const AcDbObjectId sourceId = sourceFor(line, old, surface, entry, containerId);

    auto* section = new VdDbCrossSection;
    section->setSectionNumber(-2);
    section->setProjectGUID(line->projectGUID());
    section->setHasProject(line->hasProject());
    section->setNumber(line->number());
    section->setName(surface->name());
    section->setSourceId(sourceId);
    section->setSourceNumber(-2);
    section->setLayer(old->layerId(), true, false);
    section->setSampleLineId(line->objectId());
    AcGeIntArray indexes;
    surface->getPointIndexArray(indexes);
    for (int index : indexes)
    {
        const VdRsSectionPoint* from = old->pointAt(index);
        auto* point = new VdRsCrossSectionPoint(from->offset(), from->elevation());
        point->setCode(from->code());
        point->setDescription(from->description());
        point->setVisibility(from->visibility());
        if (section->pointAppend(point) == 0)
            delete point;
    }
    section->setStyleId(entry->objectStyleId());
    addGenerators(section->labelSet(), entry);

    AcDbObjectId sectionId;
    if (vdscAppendToModelSpace(section, sectionId) != Acad::eOk)
        return;
    section->updateReferences(line);
    for (int i = 0; i < line->viewCount(); ++i)
    {
        const AcDbObjectId viewId = line->viewAt(i);
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            continue;
        VdRsCrossSectionOverride* override = section->override(viewId);
        if (override == nullptr)
            continue;
        const VdRsSectionStyleSetCode* viewEntry = view->sectionStyleSet().surfaceAt(section->name());
        if (viewEntry == nullptr)
            viewEntry = old->styleSet().surfaceCodeNoCodes();
        override->setStyleId(viewEntry->objectStyleId());
        override->labelSet().removeAll();
        addGenerators(override->labelSet(), viewEntry);
        if (view->overrideStyleSet() != 0)
        {
            override->setOverrideStyle(1);
            override->setOverrideLabelSet(1);
            if (viewEntry->visibility() == 0)
                override->setDrawSection(0);
        }
    }
    section->close();
}

// The line's old section, when its section list holds exactly one that is of the old format:
// a source and a cross section per old surface; then the old section is erased. The line is
// open for write.
void convertOldSection(VdDbSampleLine* line, const AcDbObjectId& containerId)
{
    if (line->sectionCount() != 1)
        return;
    AcDbObjectPointer<VdDbStyleEntity> entity(line->sectionAt(0), AcDb::kForWrite);
    if (entity.openStatus() != Acad::eOk || entity->isA() != VdDbSection::desc())
        return;
    const VdDbSection* old = VdDbSection::cast(entity.object());
    line->sectionRemoveAll();
    for (int i = 0; i < old->surfaceCount(); ++i)
        convertSurface(line, old, old->surfaceAt(i), containerId);
    const int eraseEnabled = VdDbSection::eraseEnable();
    VdDbSection::setEraseEnable(1);
    entity->erase();
    VdDbSection::setEraseEnable(eraseEnabled);
}

// Each view of the line takes the line's cross section named by its clip surface (null when
// there is none).
void restoreClipSections(const VdDbSampleLine* line)
{
    for (int i = 0; i < line->viewCount(); ++i)
    {
        AcDbObjectPointer<VdDbSectionView> view(line->viewAt(i), AcDb::kForWrite);
        if (view.openStatus() == Acad::eOk)
            view->setClipSection(line->sectionAtName(view->clipSurface()));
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

    // Alignment number -> its container, for every alignment (those that had one too), so that
    // a line is erased only when no alignment has its number; a later alignment of the same
    // number replaces the entry.
    std::map<long, AcDbObjectId> containers;
    bool created = false;
    for (int i = 0; i < alignments.length(); ++i)
    {
        {
            AcDbObjectPointer<VdDbAlignment> alignment(alignments[i], AcDb::kForRead);
            if (alignment.openStatus() != Acad::eOk)
                continue;
            if (!alignment->sectionsId().isNull())
            {
                containers[alignment->number()] = alignment->sectionsId();
                continue;
            }
        }
        AcDbObjectId groupId;
        const AcDbObjectId containerId = newContainer(alignments[i], groupId);
        if (containerId.isNull())
            continue;
        AcDbObjectPointer<VdDbAlignment> alignment(alignments[i], AcDb::kForWrite);
        if (alignment.openStatus() != Acad::eOk)
        {
            // The alignment cannot take it: the new container and its group go again.
            eraseWithSwitch(containerId, groupId);
            continue;
        }
        alignment->setSectionsId(containerId);
        containers[alignment->number()] = containerId;
        created = true;
    }
    // Only a drawing in which containers were made is of the old format: lines of a current
    // drawing are left alone, whatever their state.
    if (!created)
        return;

    const int lineActive = vdscIsLineRactorActive();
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
            convertOldSection(line.object(), containerId);
            restoreClipSections(line.object());
        }
        updateFirstGroup(containerId);
    }
    vdscSetLineRactorActive(lineActive);
}
