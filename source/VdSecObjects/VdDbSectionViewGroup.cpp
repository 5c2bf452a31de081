/*
 * Keeps an ordered list of section view ids together with the ids of a sample group and a plot
 * style, and answers questions about them by opening the objects on demand. The listing in the
 * sample group is kept in step by updateReferences and subErase, which both look the group up
 * there before appending it. Station and sample line queries walk from each view to its line and
 * pass over what does not open. Filing handles the base record first, then a version number that
 * decides how the rest is read.
 */
#include "VdDbSectionViewGroup.h"

#include "VdDbAlignment.h"
#include "VdDbGroupPlotStyle.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdScConstants.h"
#include "vdscFiling.h"
#include "vddbServices.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint2d.h"

namespace vdDbSectionViewGroup
{
// 1 when the sample group lists the view group already: unerasing and registering list a
// group once, so the sample group never holds it twice.
bool listedIn(const VdDbSampleGroup& sampleGroup, const AcDbObjectId& id)
{
    for (int i = 0; i < sampleGroup.viewGroupCount(); ++i)
        if (sampleGroup.viewGroupAt(i) == id)
            return true;
    return false;
}
} // namespace vdDbSectionViewGroup

ACRX_DXF_DEFINE_MEMBERS(VdDbSectionViewGroup, VdDbStyleEntity, 29, 6, 3071, VDDBSECTIONVIEWGROUP,
                        VdStyles | Группа окон сечения)

VdDbSectionViewGroup::VdDbSectionViewGroup()
{
    setName(g_strScViewGroupName);
}

// The base is default-constructed and the assignment then copies everything, base part included,
// so a new field has to be added in operator= alone.
VdDbSectionViewGroup::VdDbSectionViewGroup(const VdDbSectionViewGroup& source) : VdDbStyleEntity()
{
    *this = source;
}

VdDbSectionViewGroup& VdDbSectionViewGroup::operator=(const VdDbSectionViewGroup& source)
{
    if (this == &source)
        return *this;
    VdDbStyleEntity::operator=(source);
    m_sampleGroupId = source.m_sampleGroupId;
    // Only ids are copied: both groups then list the same views. These assignments do not list the
    // copy in the sample group; updateReferences does that.
    m_viewIds = source.m_viewIds;
    m_plotStyleId = source.m_plotStyleId;
    return *this;
}

VdDbSectionViewGroup::~VdDbSectionViewGroup() = default;

int VdDbSectionViewGroup::viewCount() const
{
    assertReadEnabled();
    return m_viewIds.length();
}

int VdDbSectionViewGroup::viewContains(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return !id.isNull() && m_viewIds.contains(id) ? 1 : 0;
}

void VdDbSectionViewGroup::viewAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // A non-null id enters once here, so viewRemove, which takes out a single entry, removes such
    // a view completely.
    if (viewContains(id) == 0)
        m_viewIds.append(id);
}

AcDbObjectId VdDbSectionViewGroup::viewAt(int index) const
{
    assertReadEnabled();
    return m_viewIds[index];
}

void VdDbSectionViewGroup::viewRemoveAt(int index)
{
    assertWriteEnabled();
    m_viewIds.removeAt(index);
}

void VdDbSectionViewGroup::viewRemoveAll()
{
    assertWriteEnabled();
    // Empties the list without erasing the views or telling them.
    m_viewIds.setLogicalLength(0);
}

void VdDbSectionViewGroup::viewRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_viewIds.remove(id);
}

void VdDbSectionViewGroup::viewGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_viewIds;
}

AcDbObjectId VdDbSectionViewGroup::groupPlotStyle() const
{
    assertReadEnabled();
    return m_plotStyleId;
}

void VdDbSectionViewGroup::setGroupPlotStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_plotStyleId = id;
}

AcDbObjectId VdDbSectionViewGroup::sampleGroupId() const
{
    assertReadEnabled();
    return m_sampleGroupId;
}

void VdDbSectionViewGroup::setSampleGroupId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sampleGroupId = id;
}

void VdDbSectionViewGroup::plotViews(const AcGePoint2d& origin, VdDbAlignment* alignment) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbGroupPlotStyle> style(m_plotStyleId, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return;
    style->plotViews(m_viewIds, origin, alignment);
}

void VdDbSectionViewGroup::lineGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    // The caller's array is emptied first, so the result replaces what it held. It can come out
    // shorter than viewCount(), and then its indexes no longer match those of viewAt.
    ids.setLogicalLength(0);
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        AcDbObjectPointer<VdDbSectionView> view(m_viewIds[i], AcDb::kForRead);
        if (view.openStatus() == Acad::eOk)
            ids.append(view->sampleLineId());
    }
}

namespace vdDbSectionViewGroup
{
// The stations of the views' sample lines, in list order; views and lines that do not open
// are passed over.
template <typename Take>
void forEachStation(const AcDbObjectIdArray& views, Take take)
{
    for (int i = 0; i < views.length(); ++i)
    {
        AcDbObjectId lineId;
        {
            AcDbObjectPointer<VdDbSectionView> view(views[i], AcDb::kForRead);
            if (view.openStatus() != Acad::eOk)
                continue;
            // The id is carried out of the block so that the view is closed before its sample line
            // is opened.
            lineId = view->sampleLineId();
        }
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        if (line.openStatus() == Acad::eOk)
            take(line->station());
    }
}
} // namespace vdDbSectionViewGroup

double VdDbSectionViewGroup::startViewStation() const
{
    assertReadEnabled();
    // Start values beyond any station: a minimum still there means no view gave one.
    double least = 1e10;
    vdDbSectionViewGroup::forEachStation(m_viewIds, [&](double station) {
        if (station <= least)
            least = station;
    });
    // Stations 120, 80 and 200 bring the minimum from 1e10 to 120 and then to 80, which is
    // returned; an empty list leaves 1e10 and answers -1e20.
    return least == 1e10 ? -1e20 : least;
}

double VdDbSectionViewGroup::endViewStation() const
{
    assertReadEnabled();
    // Mirror of startViewStation, starting from below: stations 120, 80 and 200 end at 200. Both
    // methods answer the same -1e20 for "none", so a caller needs one test for either.
    double greatest = -1e10;
    vdDbSectionViewGroup::forEachStation(m_viewIds, [&](double station) {
        if (station >= greatest)
            greatest = station;
    });
    return greatest == -1e10 ? -1e20 : greatest;
}

int VdDbSectionViewGroup::updateReferences(VdDbSampleGroup* sampleGroup)
{
    assertWriteEnabled();
    // A sample group passed in is used as it is and left open for its caller; opening it for write
    // a second time by id would fail while the caller holds it.
    if (sampleGroup != nullptr)
    {
        if (!vdDbSectionViewGroup::listedIn(*sampleGroup, objectId()))
            sampleGroup->viewGroupAppend(objectId());
        return 1;
    }
    AcDbObjectPointer<VdDbSampleGroup> own(m_sampleGroupId, AcDb::kForWrite);
    if (own.openStatus() != Acad::eOk)
        return 0;
    if (!vdDbSectionViewGroup::listedIn(*own.object(), objectId()))
        own->viewGroupAppend(objectId());
    return 1;
}

Acad::ErrorStatus VdDbSectionViewGroup::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    // Erasing a view changes the list: work on a copy.
    const AcDbObjectIdArray views = m_viewIds;
    // Every view's layer is tested before the first view is touched, so one locked layer leaves
    // all the views as they were instead of half of them erased.
    for (int i = 0; i < views.length(); ++i)
        if (vddbIsEntityLayerLocked(views[i]) != 0)
            return Acad::eOnLockedLayer;

    // A sample group that is the parent for erase is driving this call, so its list is not edited
    // from here.
    if (m_sampleGroupId != idParenForErase())
    {
        AcDbObjectPointer<VdDbSampleGroup> group(m_sampleGroupId, AcDb::kForWrite);
        if (group.openStatus() == Acad::eOk)
        {
            if (erasing)
                group->viewGroupRemove(objectId());
            else if (!vdDbSectionViewGroup::listedIn(*group.object(), objectId()))
                group->viewGroupAppend(objectId());
        }
    }

    for (int i = 0; i < views.length(); ++i)
    {
        VdDbStyleEntity* view = nullptr;
        // The last argument lets erased objects open too. Without it an unerase would reach none
        // of the views, which are still erased at this point.
        if (acdbOpenObject(view, views[i], AcDb::kForWrite, true) != Acad::eOk)
            continue;
        // With this group as the parent, the view's own subErase skips editing the group's list.
        // The ids therefore stay in m_viewIds while the views are erased, and a later unerase
        // finds them there. The parent is reset before closing so that erasing a single view later
        // does edit the list.
        view->setParentForErase(this);
        view->erase(erasing);
        view->resetParentForErase();
        view->close();
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSectionViewGroup::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version goes ahead of the class data so that dwgInFields can decide on it before reading
    // further. The writes that follow must keep the order of the reads there.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(m_sampleGroupId);
    filer->writeHardPointerId(m_plotStyleId);
    vdscWriteHardIds(filer, m_viewIds);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSectionViewGroup::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record from a newer version cannot be interpreted here; this status makes the database
    // hold the object as a proxy instead.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // The fields are read into locals and assigned only after the last read succeeds, so a record
    // that ends early leaves these three members unchanged rather than partly replaced.
    AcDbHardPointerId sampleGroupId;
    AcDbHardPointerId plotStyleId;
    AcDbObjectIdArray views;
    Acad::ErrorStatus es = filer->readHardPointerId(&sampleGroupId);
    if (es == Acad::eOk)
        es = filer->readHardPointerId(&plotStyleId);
    if (es == Acad::eOk)
        es = vdscReadHardIds(filer, views);
    if (es != Acad::eOk)
        return es;
    m_sampleGroupId = sampleGroupId;
    m_plotStyleId = plotStyleId;
    m_viewIds = views;
    return filer->filerStatus();
}
