#include "VdDbSectionViewGroup.h"

#include "VdDbSampleGroup.h"
#include "VdScConstants.h"
#include "vdscFiling.h"
#include "vddbServices.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbSectionViewGroup, VdDbStyleEntity, 29, 6, 3071, VDDBSECTIONVIEWGROUP,
                        VdStyles | Группа окон сечения)

VdDbSectionViewGroup::VdDbSectionViewGroup()
{
    setName(g_strScViewGroupName);
}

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

Acad::ErrorStatus VdDbSectionViewGroup::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    // Erasing a view changes the list: work on a copy.
    const AcDbObjectIdArray views = m_viewIds;
    for (int i = 0; i < views.length(); ++i)
        if (vddbIsEntityLayerLocked(views[i]) != 0)
            return Acad::eOnLockedLayer;

    if (m_sampleGroupId != idParenForErase())
    {
        AcDbObjectPointer<VdDbSampleGroup> group(m_sampleGroupId, AcDb::kForWrite);
        if (group.openStatus() == Acad::eOk)
        {
            if (erasing)
                group->viewGroupRemove(objectId());
            else
                group->viewGroupAppend(objectId());
        }
    }

    for (int i = 0; i < views.length(); ++i)
    {
        VdDbStyleEntity* view = nullptr;
        if (acdbOpenObject(view, views[i], AcDb::kForWrite, true) != Acad::eOk)
            continue;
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
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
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
