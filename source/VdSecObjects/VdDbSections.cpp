/*
 * Keeps the sample lines, sample groups and cross-section sources that belong to one alignment, as
 * lists of object ids beside the id of that alignment. The lists hold no open objects: a method
 * that needs a child opens it by id, and loops over children pass over one that does not open.
 * Adding and removing change the lists alone, while erasing or unerasing the container carries
 * over to the listed children. That cascade turns two shared reactor switches off and puts them
 * back, and filing depends on the same field order in both directions.
 */
#include "VdDbSections.h"

#include "VdAg.h"
#include "VdDbAlignment.h"
#include "VdDbCrossSectionSource.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "vdobFunctions.h"
#include "vdscFiling.h"
#include "vdscFunctions.h"
#include "vdscNames.h"
#include "vdscSort.h"
#include "vdstStoreFunctions.h"
#include "vddbServices.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"

#include <vector>

ACRX_DXF_DEFINE_MEMBERS(VdDbSections, VdDbStyleEntity, 29, 6, 3071, VDDBSECTIONS, VdStyles | Группа линий сечения)

namespace vdDbSections
{
// Erases or unerases the child with the container as its parent for erase; children that do
// not open are skipped.
void eraseChild(VdDbSections* container, const AcDbObjectId& id, Adesk::Boolean erasing)
{
    // The last argument of the open admits erased objects, without which an unerase could not
    // reach the children. The parent is set before erase() so that the child can tell during the
    // call who is erasing it, and reset afterwards so that a later erase of the child alone is not
    // taken for one by the container. The status of erase() is not passed on, so one child's
    // refusal does not stop the others.
    VdDbStyleEntity* child = nullptr;
    if (acdbOpenObject(child, id, AcDb::kForWrite, true) != Acad::eOk)
        return;
    child->setParentForErase(container);
    child->erase(erasing);
    child->resetParentForErase();
    child->close();
}

// The entities whose layers decide whether the container may be erased: its alignment, its
// lines and, of each line that opens, its cross sections, design section and section views.
AcDbObjectIdArray relatedEntities(const AcDbObjectId& alignmentId, const AcDbObjectIdArray& lines)
{
    // The result may contain null ids, for instance that of an unset alignment; subErase skips
    // them. Lines are opened even when erased, because on an unerase they are still erased at this
    // point.
    AcDbObjectIdArray ids;
    ids.append(alignmentId);
    for (int i = 0; i < lines.length(); ++i)
    {
        ids.append(lines[i]);
        AcDbObjectPointer<VdDbSampleLine> line(lines[i], AcDb::kForRead, true);
        if (line.openStatus() != Acad::eOk)
            continue;
        AcDbObjectIdArray children;
        line->sectionGetObjectIdArray(children);
        ids.append(children);
        ids.append(line->redSectionId());
        line->viewGetObjectIdArray(children);
        ids.append(children);
    }
    return ids;
}
} // namespace vdDbSections

VdDbSections::VdDbSections() = default;

// The base is default constructed and the assignment does the copying, so a new member has to be
// added in operator= only.
VdDbSections::VdDbSections(const VdDbSections& source) : VdDbStyleEntity()
{
    *this = source;
}

VdDbSections& VdDbSections::operator=(const VdDbSections& source)
{
    if (this == &source)
        return *this;
    VdDbStyleEntity::operator=(source);
    m_alignmentId = source.m_alignmentId;
    // Ids are copied, not the objects behind them: after the assignment both containers refer to
    // the same lines, groups and sources.
    m_lineIds = source.m_lineIds;
    m_groupIds = source.m_groupIds;
    m_sourceIds = source.m_sourceIds;
    m_groupCounter = source.m_groupCounter;
    return *this;
}

VdDbSections::~VdDbSections() = default;

// ---------------------------------------------------------------------------------------------
// Alignment

VdDbAlignment* VdDbSections::alignment(AcDb::OpenMode mode) const
{
    // The caller closes the returned object. A failed open goes to vdstAbortOnStatus, unlike the
    // source accessors, which just return nullptr; if that call comes back, the result here is
    // nullptr too.
    assertReadEnabled();
    VdDbAlignment* alignment = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(alignment, m_alignmentId, mode);
    if (es != Acad::eOk)
    {
        vdstAbortOnStatus(L"VdDbSections", __LINE__, es);
        return nullptr;
    }
    return alignment;
}

AcDbObjectId VdDbSections::alignmentId() const
{
    assertReadEnabled();
    return m_alignmentId;
}

void VdDbSections::setAlignmentId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_alignmentId = id;
}

// ---------------------------------------------------------------------------------------------
// Sample lines

int VdDbSections::lineCount() const
{
    assertReadEnabled();
    return m_lineIds.length();
}

AcDbObjectId VdDbSections::lineAt(int index) const
{
    // The index must lie between 0 and lineCount() - 1; it is not checked here. The same holds for
    // groupAt, sourceAt and source(index).
    assertReadEnabled();
    return m_lineIds[index];
}

void VdDbSections::lineGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_lineIds;
}

int VdDbSections::lineAppend(const AcDbObjectId& id)
{
    // The id goes to the end without a test for duplicates or for the station, so the list is in
    // station order only after sortLines. The result is 1 in all cases.
    assertWriteEnabled();
    m_lineIds.append(id);
    return 1;
}

void VdDbSections::lineRemove(const AcDbObjectId& id)
{
    // Takes the id off the list and leaves the line itself as it is; erasing the line is a
    // separate step.
    assertWriteEnabled();
    m_lineIds.remove(id);
}

void VdDbSections::lineRemoveAll()
{
    assertWriteEnabled();
    m_lineIds.setLogicalLength(0);
}

int VdDbSections::lineIsNameExist(const CString& name, const AcDbObjectId& excludeId) const
{
    // excludeId lets a line be checked against the others without clashing with its own name, as
    // when it is renamed.
    assertReadEnabled();
    return vdscIsNameListed(m_lineIds, name, excludeId);
}

CString VdDbSections::lineNextName(const CString& name, const AcDbObjectId& excludeId) const
{
    return vdscNextFreeName(name, [&](const CString& candidate)
                            { return lineIsNameExist(candidate, excludeId) != 0; });
}

void VdDbSections::updateAllLines()
{
    assertReadEnabled();
    for (int i = 0; i < m_lineIds.length(); ++i)
    {
        // The lines are opened for write, because marking their graphics as modified is a change
        // to them; the container itself needs only read access.
        AcDbObjectPointer<VdDbStyleEntity> line(m_lineIds[i], AcDb::kForWrite);
        if (line.openStatus() == Acad::eOk)
            line->recordGraphicsModified(true);
    }
}

// Each line's station is read once, then the exchange sort runs on the ids and stations
// together, as if each comparison had read the station of the id now at that place. A line
// that does not open keeps its place and is never compared.
void VdDbSections::sortLines(const VdDbSampleLine* openLine)
{
    // openLine is a line that the caller already holds open. Its station is read through that
    // pointer, because opening it again here could fail and the line would then count as unknown
    // and keep its place.
    assertWriteEnabled();
    const int count = m_lineIds.length();
    if (count < 2)
        return;
    std::vector<double> stations(static_cast<size_t>(count), 0.0);
    std::vector<bool> known(static_cast<size_t>(count), false);
    const AcDbObjectId openId = openLine != nullptr ? openLine->objectId() : AcDbObjectId::kNull;
    for (int i = 0; i < count; ++i)
    {
        if (openLine != nullptr && m_lineIds[i] == openId)
        {
            stations[i] = openLine->station();
            known[i] = true;
            continue;
        }
        AcDbObjectPointer<VdDbSampleLine> line(m_lineIds[i], AcDb::kForRead);
        if (line.openStatus() == Acad::eOk)
        {
            stations[i] = line->station();
            known[i] = true;
        }
    }
    // A list whose known stations already ascend is left as it is: the exchange sort would
    // not exchange anything in it.
    if (vdscStationsAscend(stations, known))
        return;
    // Stations 30, 10, 20 become 10, 30, 20 in the first pass and 10, 20, 30 in the second. With
    // an unknown line in the middle, 30, ?, 10 becomes 10, ?, 30.
    for (int p = 0; p + 1 < count; ++p)
    {
        if (!known[p])
            continue;
        for (int q = p + 1; q < count; ++q)
        {
            // Written as a negated comparison so that equal stations are not exchanged with each
            // other and a NaN station stays where it is.
            if (!known[q] || !(stations[p] > stations[q]))
                continue;
            const AcDbObjectId id = m_lineIds[p];
            m_lineIds[p] = m_lineIds[q];
            m_lineIds[q] = id;
            // The stations move along with the ids, or the next comparison would use the wrong
            // line's station. The known flags need no exchange, since both places are known here.
            std::swap(stations[p], stations[q]);
        }
    }
}

void VdDbSections::singleViewGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    // Collects the views that belong to no section view group. The caller's array is emptied
    // first, so earlier contents do not remain.
    ids.setLogicalLength(0);
    for (int i = 0; i < m_lineIds.length(); ++i)
    {
        // The inner block closes the line before its views are opened, so no line stays open while
        // the views are read.
        AcDbObjectIdArray views;
        {
            AcDbObjectPointer<VdDbSampleLine> line(m_lineIds[i], AcDb::kForRead);
            if (line.openStatus() != Acad::eOk)
                continue;
            line->viewGetObjectIdArray(views);
        }
        for (int j = 0; j < views.length(); ++j)
        {
            AcDbObjectPointer<VdDbSectionView> view(views[j], AcDb::kForRead);
            if (view.openStatus() == Acad::eOk && view->sectionViewGroupId().isNull())
                ids.append(views[j]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sample groups

int VdDbSections::groupCount() const
{
    assertReadEnabled();
    return m_groupIds.length();
}

AcDbObjectId VdDbSections::groupAt(int index) const
{
    assertReadEnabled();
    return m_groupIds[index];
}

void VdDbSections::groupGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_groupIds;
}

int VdDbSections::groupAppend(const AcDbObjectId& id, int count)
{
    assertWriteEnabled();
    // The counter moves before the duplicate test, so it counts calls made with a nonzero count
    // and not list entries: at counter 3, appending a listed group with count 1 returns 0 and
    // leaves the counter at 4.
    if (count != 0)
        ++m_groupCounter;
    if (m_groupIds.contains(id))
        return 0;
    m_groupIds.append(id);
    return 1;
}

void VdDbSections::groupRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_groupIds.remove(id);
}

void VdDbSections::groupRemoveAll()
{
    assertWriteEnabled();
    // The counter is left alone here and in groupRemove, so its values are not handed out again
    // after groups are removed.
    m_groupIds.setLogicalLength(0);
}

// A group held open by another command is skipped rather than ending the program.
int VdDbSections::groupIsNameExist(const CString& name) const
{
    assertReadEnabled();
    return vdscIsNameListed(m_groupIds, name);
}

CString VdDbSections::groupNextName(const CString& name) const
{
    return vdscNextFreeName(name, [&](const CString& candidate) { return groupIsNameExist(candidate) != 0; });
}

int VdDbSections::groupNextCounter() const
{
    assertReadEnabled();
    return m_groupCounter;
}

void VdDbSections::moveGroupNextCounter()
{
    assertWriteEnabled();
    ++m_groupCounter;
}

void VdDbSections::updateAllGroups(const VdDbAlignment* alignment) const
{
    assertReadEnabled();
    // The loop runs over a copy, so it stays valid even if the list changes while a group updates
    // itself with this container.
    const AcDbObjectIdArray groups = m_groupIds;
    for (int i = 0; i < groups.length(); ++i)
    {
        AcDbObjectPointer<VdDbSampleGroup> group(groups[i], AcDb::kForWrite);
        if (group.openStatus() == Acad::eOk)
            group->updateGroup(this, alignment, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Cross-section sources

int VdDbSections::sourceCount() const
{
    assertReadEnabled();
    return m_sourceIds.length();
}

AcDbObjectId VdDbSections::sourceAt(int index) const
{
    assertReadEnabled();
    return m_sourceIds[index];
}

void VdDbSections::sourceGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_sourceIds;
}

VdDbCrossSectionSource* VdDbSections::source(int index, AcDb::OpenMode mode) const
{
    // Gives nullptr when the source does not open; otherwise the caller has to close it, as
    // sourceAtName does.
    assertReadEnabled();
    VdDbCrossSectionSource* source = nullptr;
    if (acdbOpenObject(source, m_sourceIds[index], mode) != Acad::eOk)
        return nullptr;
    return source;
}

AcDbObjectId VdDbSections::sourceAtName(const CString& name) const
{
    assertReadEnabled();
    // The first source whose name matches without regard to case wins. A source that does not open
    // is skipped, so its name counts as absent here and as free in sourceNextName.
    for (int i = 0; i < m_sourceIds.length(); ++i)
    {
        VdDbCrossSectionSource* candidate = source(i, AcDb::kForRead);
        if (candidate == nullptr)
            continue;
        const bool found = candidate->name().CollateNoCase(name) == 0;
        // Closed before the result is used, so that source(name, mode) can open the same object
        // again for write; a reader left open would make that fail.
        candidate->close();
        if (found)
            return m_sourceIds[i];
    }
    return AcDbObjectId::kNull;
}

VdDbCrossSectionSource* VdDbSections::source(const CString& name, AcDb::OpenMode mode) const
{
    const AcDbObjectId id = sourceAtName(name);
    if (id.isNull())
        return nullptr;
    VdDbCrossSectionSource* source = nullptr;
    if (acdbOpenObject(source, id, mode) != Acad::eOk)
        return nullptr;
    return source;
}

int VdDbSections::sourceIsNameExist(const CString& name) const
{
    return sourceAtName(name).isNull() ? 0 : 1;
}

CString VdDbSections::sourceNextName(const CString& name) const
{
    return vdscNextFreeName(name, [&](const CString& candidate) { return sourceIsNameExist(candidate) != 0; });
}

int VdDbSections::sourceAppend(const AcDbObjectId& id)
{
    // As with lineAppend, duplicates are not filtered and the result is 1 in all cases.
    assertWriteEnabled();
    m_sourceIds.append(id);
    return 1;
}

void VdDbSections::sourceRemoveAt(int index)
{
    assertWriteEnabled();
    m_sourceIds.removeAt(index);
}

void VdDbSections::sourceRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sourceIds.remove(id);
}

void VdDbSections::sourceRemoveAll()
{
    assertWriteEnabled();
    m_sourceIds.setLogicalLength(0);
}

// ---------------------------------------------------------------------------------------------
// Children, erase, filing

int VdDbSections::getChildObjects(long kind, AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    // The caller's array is replaced, not extended. A kind other than these three leaves it empty,
    // and the result is 1 only when there is at least one id.
    switch (kind)
    {
    case VdAg::kObjectSampleLine:
        ids = m_lineIds;
        break;
    case VdAg::kObjectSampleGroup:
        ids = m_groupIds;
        break;
    case VdAg::kObjectSectionSource:
        ids = m_sourceIds;
        break;
    default:
        ids.setLogicalLength(0);
        break;
    }
    return ids.isEmpty() ? 0 : 1;
}

Acad::ErrorStatus VdDbSections::subErase(Adesk::Boolean erasing)
{
    // Only the alignment, an undo or the objects module's erase switch may erase a container.
    const bool byAlignment = !m_alignmentId.isNull() && idParenForErase() == m_alignmentId;
    if (!byAlignment && !isUndoing() && vdobIsEraseEnabled() == 0)
        return Acad::eNotImplementedYet; // status 1: a container is not erased on its own
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;

    const AcDbObjectIdArray related = vdDbSections::relatedEntities(m_alignmentId, m_lineIds);
    for (int i = 0; i < related.length(); ++i)
        if (!related[i].isNull() && vddbIsEntityLayerLocked(related[i]) != 0)
            return Acad::eOnLockedLayer;

    if (!erasing)
    {
        // On an unerase the alignment must point back to this container. If the alignment drives
        // the unerase it is already at hand as the parent and is used directly, since a second
        // open for write would fail; otherwise it is opened by id. An alignment that does not open
        // is passed over and the unerase goes on.
        if (auto* parent = VdDbAlignment::cast(parenForErase()))
            parent->setSectionsId(objectId());
        else
        {
            AcDbObjectPointer<VdDbAlignment> owner(m_alignmentId, AcDb::kForWrite);
            if (owner.openStatus() == Acad::eOk)
                owner->setSectionsId(objectId());
        }
    }

    // The lists stay as they are (each child sees this container as its parent for erase), so
    // an unerase brings the same set back.
    const AcDbObjectIdArray sources = m_sourceIds;
    const AcDbObjectIdArray lines = m_lineIds;
    const AcDbObjectIdArray groups = m_groupIds;
    // The switch is put back to the value found here rather than to 1, so a caller that had
    // already turned it off finds it still off. Nothing between the two calls may return early, or
    // the switch would stay off after the erase. The lines below follow the same pattern with
    // their own switch; the groups use none.
    const int sourceActive = vdscIsSourceRactorActive();
    vdscSetSourceRactorActive(0);
    for (int i = 0; i < sources.length(); ++i)
        vdDbSections::eraseChild(this, sources[i], erasing);
    vdscSetSourceRactorActive(sourceActive);
    const int lineActive = vdscIsLineRactorActive();
    vdscSetLineRactorActive(0);
    for (int i = 0; i < lines.length(); ++i)
        vdDbSections::eraseChild(this, lines[i], erasing);
    vdscSetLineRactorActive(lineActive);
    for (int i = 0; i < groups.length(); ++i)
        vdDbSections::eraseChild(this, groups[i], erasing);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSections::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version goes first, so that dwgInFields can decide how to go on before it reads anything
    // else of this class. The order of the fields is the file format: a new field needs the same
    // place in both methods and a higher version number.
    filer->writeUInt32(kCurrentVersionNumber);
    // A soft pointer refers to the alignment without owning it or keeping it from being purged.
    filer->writeSoftPointerId(m_alignmentId);
    vdscWriteHardIds(filer, m_lineIds);
    vdscWriteHardIds(filer, m_groupIds);
    vdscWriteHardIds(filer, m_sourceIds);
    filer->writeInt32(m_groupCounter);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSections::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Data from a newer version becomes a proxy, which keeps it unread instead of misreading it.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 has no further fields read, and the members keep the values they had.
    if (version == 0)
        return filer->filerStatus();
    // Everything is read into locals first and taken over only after the last read succeeded. The
    // first failure stops the later reads, and a partly read record leaves this class's members
    // unchanged.
    AcDbSoftPointerId alignmentId;
    AcDbObjectIdArray lines;
    AcDbObjectIdArray groups;
    AcDbObjectIdArray sources;
    Adesk::Int32 counter = 0;
    Acad::ErrorStatus es = filer->readSoftPointerId(&alignmentId);
    if (es == Acad::eOk)
        es = vdscReadHardIds(filer, lines);
    if (es == Acad::eOk)
        es = vdscReadHardIds(filer, groups);
    if (es == Acad::eOk)
        es = vdscReadHardIds(filer, sources);
    if (es == Acad::eOk)
        es = filer->readInt32(&counter);
    if (es != Acad::eOk)
        return es;
    m_alignmentId = alignmentId;
    m_lineIds = lines;
    m_groupIds = groups;
    m_sourceIds = sources;
    m_groupCounter = counter;
    return filer->filerStatus();
}
