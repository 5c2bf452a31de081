/*
 * Keeps a sample group as two id lists, its sample lines and its section view groups, with the
 * type and station range that decide which lines belong. updateGroup rebuilds the line list from
 * the container's lines and the alignment's plan range, puts it in station order through sortLines
 * and, on request, takes the views of departed lines out of the view groups. Related objects are
 * held by id and opened only when needed, so one that does not open is passed over or makes the
 * call answer 0 or null. subErase carries an erase or unerase on to the view groups.
 */
#include "VdDbSampleGroup.h"

#include "VdAg.h"
#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdDbSectionView.h"
#include "VdDbSectionViewGroup.h"
#include "vdbsCompare.h"
#include "vdscFiling.h"
#include "vdscNames.h"
#include "vdscSort.h"
#include "vdstStoreFunctions.h"
#include "vddbServices.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"

#include <vector>

ACRX_DXF_DEFINE_MEMBERS(VdDbSampleGroup, VdDbStyleEntity, 29, 6, 3071, VDDBSAMPLEGROUP, VdStyles | Группа линий сечения)

namespace vdDbSampleGroup
{
// The station of the sample line; false when it does not open.
bool stationOf(const AcDbObjectId& id, double& station)
{
    // On failure station is left untouched, so the caller's earlier value stands; the start and
    // end stations of a listed group in updateGroup then keep their old values.
    AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return false;
    station = line->station();
    return true;
}

// Takes the section views whose line is not among the lines out of the view group.
void detachViews(const AcDbObjectId& viewGroupId, const AcDbObjectIdArray& lines)
{
    AcDbObjectPointer<VdDbSectionViewGroup> viewGroup(viewGroupId, AcDb::kForWrite);
    if (viewGroup.openStatus() != Acad::eOk)
        return;
    // The index moves on only past a view that stays. With views A, B, C and B leaving, the list
    // becomes A, C and the index stays at 1, so C is tested next instead of being skipped.
    int i = 0;
    while (i < viewGroup->viewCount())
    {
        AcDbObjectPointer<VdDbSectionView> view(viewGroup->viewAt(i), AcDb::kForRead);
        // The order of the tests matters: the view must be open to be asked for its line, and it
        // is raised to write only when its line is gone. A view that cannot be raised stays in the
        // group, so both sides of the link still agree.
        if (view.openStatus() != Acad::eOk || lines.contains(view->sampleLineId()) || view->upgradeOpen() != Acad::eOk)
        {
            ++i;
            continue;
        }
        view->setSectionViewGroupId(AcDbObjectId::kNull);
        viewGroup->viewRemoveAt(i); // the next view moves up to this place
    }
}
} // namespace vdDbSampleGroup

VdDbSampleGroup::VdDbSampleGroup() = default;

VdDbSampleGroup::VdDbSampleGroup(const VdDbSampleGroup& source) : VdDbStyleEntity()
{
    *this = source;
}

VdDbSampleGroup& VdDbSampleGroup::operator=(const VdDbSampleGroup& source)
{
    if (this == &source)
        return *this;
    VdDbStyleEntity::operator=(source);
    m_sectionsId = source.m_sectionsId;
    m_type = source.m_type;
    m_useRange = source.m_useRange;
    m_startStation = source.m_startStation;
    m_endStation = source.m_endStation;
    m_lineIds = source.m_lineIds;
    m_viewGroupIds = source.m_viewGroupIds;
    return *this;
}

VdDbSampleGroup::~VdDbSampleGroup() = default;

// ---------------------------------------------------------------------------------------------
// Container and range

VdDbSections* VdDbSampleGroup::sections(AcDb::OpenMode mode) const
{
    assertReadEnabled();
    // A container that does not open (erased, held open elsewhere, never set) answers null:
    // every caller then does nothing that needs it, rather than ending the process.
    VdDbSections* container = nullptr;
    if (acdbOpenObject(container, m_sectionsId, mode) != Acad::eOk)
        return nullptr;
    return container;
}

AcDbObjectId VdDbSampleGroup::sectionsId() const
{
    assertReadEnabled();
    return m_sectionsId;
}

void VdDbSampleGroup::setSectionsId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionsId = id;
}

VdSc::SampleGroupType VdDbSampleGroup::type() const
{
    assertReadEnabled();
    return static_cast<VdSc::SampleGroupType>(m_type);
}

void VdDbSampleGroup::setType(VdSc::SampleGroupType type)
{
    assertWriteEnabled();
    m_type = type;
    // Written straight to the field, because setUseRange would replace the type: a group of
    // kSampleGroupAll would come out as kSampleGroupRange.
    m_useRange = (m_type & 0xFF) == VdSc::kSampleGroupList ? 0 : 1;
}

int VdDbSampleGroup::useRange() const
{
    assertReadEnabled();
    return m_useRange;
}

void VdDbSampleGroup::setUseRange(int useRange)
{
    assertWriteEnabled();
    m_useRange = useRange;
    // The whole type is overwritten, upper bits included, so a kSampleGroupAll group set to use a
    // range becomes kSampleGroupRange.
    m_type = useRange != 0 ? VdSc::kSampleGroupRange : VdSc::kSampleGroupList;
}

double VdDbSampleGroup::startStation() const
{
    assertReadEnabled();
    return m_startStation;
}

void VdDbSampleGroup::setStartStation(double station)
{
    // The value lasts only for a kSampleGroupRange group: updateGroup overwrites both stations for
    // the other two known types, from the plan or from the outermost listed lines.
    assertWriteEnabled();
    m_startStation = station;
}

double VdDbSampleGroup::endStation() const
{
    assertReadEnabled();
    return m_endStation;
}

void VdDbSampleGroup::setEndStation(double station)
{
    assertWriteEnabled();
    m_endStation = station;
}

// ---------------------------------------------------------------------------------------------
// Lines

int VdDbSampleGroup::lineCount() const
{
    assertReadEnabled();
    return m_lineIds.length();
}

AcDbObjectId VdDbSampleGroup::lineAt(int index) const
{
    assertReadEnabled();
    return m_lineIds[index];
}

void VdDbSampleGroup::lineGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_lineIds;
}

int VdDbSampleGroup::lineIsExist(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return m_lineIds.contains(id) ? 1 : 0;
}

int VdDbSampleGroup::lineAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (m_lineIds.contains(id))
        return 0;
    m_lineIds.append(id);
    return 1;
}

void VdDbSampleGroup::lineRemove(const AcDbObjectId& id)
{
    // Only the listing goes. Section views of the line stay in the view groups until updateGroup
    // runs with detach set.
    assertWriteEnabled();
    m_lineIds.remove(id);
}

void VdDbSampleGroup::lineRemoveAll()
{
    assertWriteEnabled();
    m_lineIds.setLogicalLength(0);
}

int VdDbSampleGroup::lineIsNameExist(const CString& name) const
{
    assertReadEnabled();
    return vdscIsNameListed(m_lineIds, name);
}

CString VdDbSampleGroup::lineNextName(const CString& name) const
{
    return vdscNextFreeName(name, [&](const CString& candidate) { return lineIsNameExist(candidate) != 0; });
}

void VdDbSampleGroup::updateAllLine()
{
    assertReadEnabled();
    for (int i = 0; i < m_lineIds.length(); ++i)
    {
        AcDbObjectPointer<VdDbStyleEntity> line(m_lineIds[i], AcDb::kForWrite);
        if (line.openStatus() == Acad::eOk)
            line->recordGraphicsModified(true);
    }
}

// The exchange sort of the container, each station read once.
void VdDbSampleGroup::sortLines()
{
    assertWriteEnabled();
    const int count = m_lineIds.length();
    if (count < 2)
        return;
    // stations and known run parallel to m_lineIds. A line that does not open has known false, and
    // the exchange loop below passes over it.
    std::vector<double> stations(static_cast<size_t>(count), 0.0);
    std::vector<bool> known(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i)
        known[i] = vdDbSampleGroup::stationOf(m_lineIds[i], stations[i]);
    // A list whose known stations already ascend is left as it is: the exchange sort would
    // not exchange anything in it.
    if (vdscStationsAscend(stations, known))
        return;
    // Each pass brings the smallest known station of the rest to place p: 30, 10, 20 becomes 10,
    // 30, 20 in the first pass and 10, 20, 30 in the second. Lines with unknown stations keep
    // their places, so 30, unknown, 10 becomes 10, unknown, 30.
    for (int p = 0; p + 1 < count; ++p)
    {
        if (!known[p])
            continue;
        for (int q = p + 1; q < count; ++q)
        {
            if (!known[q] || !(stations[p] > stations[q]))
                continue;
            const AcDbObjectId id = m_lineIds[p];
            m_lineIds[p] = m_lineIds[q];
            m_lineIds[q] = id;
            // The station must travel with its id, or later comparisons would use the wrong line.
            // known needs no exchange, since both entries are true here.
            std::swap(stations[p], stations[q]);
        }
    }
}

int VdDbSampleGroup::updateGroup(const VdDbSections* container, const VdDbAlignment* alignment, int detach)
{
    assertWriteEnabled();
    // What the caller does not hold is opened here; a container or alignment held by another
    // command leaves the group as it is.
    AcDbObjectPointer<VdDbSections> ownContainer;
    if (container == nullptr)
    {
        if (ownContainer.open(m_sectionsId, AcDb::kForRead) != Acad::eOk)
            return 0;
        container = ownContainer.object();
    }
    AcDbObjectIdArray lines;
    container->lineGetObjectIdArray(lines);
    AcDbObjectPointer<VdDbAlignment> ownAlignment;
    if (alignment == nullptr)
    {
        if (ownAlignment.open(container->alignmentId(), AcDb::kForRead) != Acad::eOk)
            return 0;
        alignment = ownAlignment.object();
    }
    ownContainer.close();
    const double planStart = alignment->plan().startStation();
    const double planEnd = alignment->plan().endStation();
    // By now the line ids and the plan range are copied out, so container and alignment are not
    // used again. Only pointers opened here are closed; the caller's objects stay open.
    ownAlignment.close();

    switch (m_type & 0xFF)
    {
    case VdSc::kSampleGroupAll:
        m_lineIds = lines;
        m_startStation = planStart;
        m_endStation = planEnd;
        sortLines();
        break;
    case VdSc::kSampleGroupRange:
    {
        m_lineIds.setLogicalLength(0);
        for (int i = 0; i < lines.length(); ++i)
        {
            double station = 0.0;
            if (!vdDbSampleGroup::stationOf(lines[i], station))
                continue;
            // Both ends belong to the range, within tolerance: 100 to 200 takes stations 100, 150
            // and 200 but not 250. With the start above the end, 200 to 100, just lines lying on
            // one of the two ends are taken.
            if (isEqual(station, m_startStation, AcGeContext::gTol) || isEqual(station, m_endStation, AcGeContext::gTol) ||
                (m_startStation < station && station < m_endStation))
                m_lineIds.append(lines[i]);
        }
        sortLines();
        break;
    }
    case VdSc::kSampleGroupList:
    {
        // Run from the back, so removing an entry shifts only entries already checked.
        for (int i = m_lineIds.length() - 1; i >= 0; --i)
            if (!lines.contains(m_lineIds[i]))
                m_lineIds.removeAt(i);
        sortLines();
        if (m_lineIds.isEmpty())
        {
            // With no line left there is no span to measure, so the full plan range stands in.
            m_startStation = planStart;
            m_endStation = planEnd;
        }
        else
        {
            // The sort has put the lowest station first and the highest last, so the range becomes
            // the span of the listed lines: 120, 40, 80 gives 40 to 120.
            vdDbSampleGroup::stationOf(m_lineIds.first(), m_startStation);
            vdDbSampleGroup::stationOf(m_lineIds.last(), m_endStation);
        }
        break;
    }
    // An unknown type keeps its lines and stations; the detaching below still runs and the result
    // is 1.
    default:
        break;
    }

    if (detach != 0)
        for (int i = 0; i < m_viewGroupIds.length(); ++i)
            vdDbSampleGroup::detachViews(m_viewGroupIds[i], m_lineIds);
    return 1;
}

int VdDbSampleGroup::updateReferences(int count, VdDbSections* container)
{
    assertReadEnabled();
    // A caller that already has the container open for write must pass it: a second open for write
    // would fail and the call would answer 0.
    if (container != nullptr)
    {
        container->groupAppend(objectId(), count);
        return 1;
    }
    AcDbObjectPointer<VdDbSections> own(m_sectionsId, AcDb::kForWrite);
    if (own.openStatus() != Acad::eOk)
        return 0;
    own->groupAppend(objectId(), count);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// View groups

int VdDbSampleGroup::viewGroupCount() const
{
    assertReadEnabled();
    return m_viewGroupIds.length();
}

AcDbObjectId VdDbSampleGroup::viewGroupAt(int index) const
{
    assertReadEnabled();
    return m_viewGroupIds[index];
}

// A view group held open by another command answers null rather than ending the program.
VdDbSectionViewGroup* VdDbSampleGroup::viewGroup(int index, AcDb::OpenMode mode) const
{
    // The caller must close the view group, as viewGroupAtName and getChildObjects do; left open,
    // it would block later opens for write.
    assertReadEnabled();
    VdDbSectionViewGroup* viewGroup = nullptr;
    if (acdbOpenObject(viewGroup, m_viewGroupIds[index], mode) != Acad::eOk)
        return nullptr;
    return viewGroup;
}

AcDbObjectId VdDbSampleGroup::viewGroupAtName(const CString& name) const
{
    assertReadEnabled();
    for (int i = 0; i < m_viewGroupIds.length(); ++i)
    {
        VdDbSectionViewGroup* candidate = viewGroup(i, AcDb::kForRead);
        if (candidate == nullptr)
            continue;
        // Compared before the close, after which the pointer must not be used.
        const bool found = candidate->name().CompareNoCase(name) == 0;
        candidate->close();
        if (found)
            return m_viewGroupIds[i];
    }
    return AcDbObjectId::kNull;
}

int VdDbSampleGroup::viewGroupIsNameExist(const CString& name) const
{
    return viewGroupAtName(name).isNull() ? 0 : 1;
}

CString VdDbSampleGroup::viewGroupNextName(const CString& name) const
{
    return vdscNextFreeName(name, [&](const CString& candidate) { return viewGroupIsNameExist(candidate) != 0; });
}

int VdDbSampleGroup::viewGroupAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_viewGroupIds.append(id);
    return 1;
}

void VdDbSampleGroup::viewGroupRemoveAt(int index)
{
    assertWriteEnabled();
    if (m_viewGroupIds.isEmpty())
        return;
    // With three entries, index 5 removes entry 2 and index -1 removes entry 0.
    m_viewGroupIds.removeAt(index < m_viewGroupIds.length() ? (index < 0 ? 0 : index) : m_viewGroupIds.length() - 1);
}

void VdDbSampleGroup::viewGroupRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_viewGroupIds.remove(id);
}

void VdDbSampleGroup::viewGroupRemoveAll()
{
    assertWriteEnabled();
    m_viewGroupIds.setLogicalLength(0);
}

// ---------------------------------------------------------------------------------------------
// Children, erase, filing

int VdDbSampleGroup::getChildObjects(long kind, AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids.setLogicalLength(0);
    if (kind == VdAg::kObjectSectionViewGroup)
        ids = m_viewGroupIds;
    else if (kind == VdAg::kObjectSectionView)
    {
        for (int i = 0; i < m_viewGroupIds.length(); ++i)
        {
            VdDbSectionViewGroup* viewGroup = this->viewGroup(i, AcDb::kForRead);
            if (viewGroup == nullptr)
                continue;
            AcDbObjectIdArray views;
            viewGroup->viewGetObjectIdArray(views);
            viewGroup->close();
            ids.append(views);
        }
    }
    return ids.isEmpty() ? 0 : 1;
}

Acad::ErrorStatus VdDbSampleGroup::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;

    const AcDbObjectIdArray viewGroups = m_viewGroupIds;
    for (int i = 0; i < viewGroups.length(); ++i)
    {
        AcDbObjectIdArray views;
        {
            AcDbObjectPointer<VdDbSectionViewGroup> viewGroup(viewGroups[i], AcDb::kForRead);
            if (viewGroup.openStatus() != Acad::eOk)
                continue;
            viewGroup->viewGetObjectIdArray(views);
        }
        for (int j = 0; j < views.length(); ++j)
            if (vddbIsEntityLayerLocked(views[j]) != 0)
                return Acad::eOnLockedLayer;
    }

    // When the container is itself the parent of this erase, its list is left alone; otherwise the
    // group leaves or rejoins it here. The 0 given to groupAppend keeps the group counter from
    // advancing on an unerase.
    if (m_sectionsId.isNull() || idParenForErase() != m_sectionsId)
    {
        AcDbObjectPointer<VdDbSections> container(m_sectionsId, AcDb::kForWrite);
        if (container.openStatus() == Acad::eOk)
        {
            if (erasing)
                container->groupRemove(objectId());
            else
                container->groupAppend(objectId(), 0);
        }
    }

    for (int i = 0; i < viewGroups.length(); ++i)
    {
        VdDbStyleEntity* viewGroup = nullptr;
        // The last argument allows erased objects to be opened; without it an unerase could not
        // reach the view groups erased together with this one.
        if (acdbOpenObject(viewGroup, viewGroups[i], AcDb::kForWrite, true) != Acad::eOk)
            continue;
        // The parent is set before the erase, so the view group can tell a cascade from an erase
        // of its own, and cleared afterwards so that a later separate erase is not mistaken for
        // one.
        viewGroup->setParentForErase(this);
        viewGroup->erase(erasing);
        viewGroup->resetParentForErase();
        viewGroup->close();
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSampleGroup::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The order and types here must match dwgInFields. A changed layout needs a higher version
    // number, by which the reader tells the records apart.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeSoftPointerId(m_sectionsId);
    filer->writeInt8(static_cast<Adesk::Int8>(m_type & 0xFF));
    filer->writeBoolean(m_useRange != 0);
    filer->writeDouble(m_startStation);
    filer->writeDouble(m_endStation);
    vdscWriteHardIds(filer, m_lineIds);
    vdscWriteHardIds(filer, m_viewGroupIds);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSampleGroup::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Refusing with eMakeMeProxy makes the database keep the newer record as a proxy rather than
    // lose what this class cannot read.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // Everything is read into locals and the members are set only after the last read succeeded,
    // so a record that breaks off leaves this class's fields as they were.
    AcDbSoftPointerId sectionsId;
    Adesk::Int8 type = 0;
    Adesk::Boolean useRange = false;
    double start = 0.0;
    double end = 0.0;
    AcDbObjectIdArray lines;
    AcDbObjectIdArray viewGroups;
    Acad::ErrorStatus es = filer->readSoftPointerId(&sectionsId);
    if (es == Acad::eOk)
        es = filer->readInt8(&type);
    if (es == Acad::eOk)
        es = filer->readBoolean(&useRange);
    if (es == Acad::eOk)
        es = filer->readDouble(&start);
    if (es == Acad::eOk)
        es = filer->readDouble(&end);
    if (es == Acad::eOk)
        es = vdscReadHardIds(filer, lines);
    if (es == Acad::eOk)
        es = vdscReadHardIds(filer, viewGroups);
    if (es != Acad::eOk)
        return es;
    m_sectionsId = sectionsId;
    // The stored byte replaces the low byte of the type.
    m_type = (m_type & ~0xFF) | (static_cast<int>(type) & 0xFF);
    m_useRange = useRange ? 1 : 0;
    m_startStation = start;
    m_endStation = end;
    m_lineIds = lines;
    m_viewGroupIds = viewGroups;
    return filer->filerStatus();
}
