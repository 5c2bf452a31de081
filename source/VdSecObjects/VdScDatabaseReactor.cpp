#include "VdScDatabaseReactor.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbCrossSectionSource.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdDbSectionView.h"
#include "VdScConstants.h"
#include "VdScObjectsApp.h"
#include "VdSecObjectsModule.h"
#include "vdobFunctions.h"
#include "vdscDatabase.h"
#include "vdscFunctions.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbUndo.h"

namespace vdScDatabaseReactor
{
// The object when it is exactly of the class (not of a class derived from it).
template <class T>
T* exact(const AcDbObject* object)
{
    AcRxClass* cls = T::desc();
    if (object == nullptr || cls == nullptr || object->isA() != cls)
        return nullptr;
    return const_cast<T*>(static_cast<const T*>(object));
}

// The object (notified as appended) open for write; false when it cannot be.
bool writable(AcDbObject* object)
{
    return object->isWriteEnabled() || object->upgradeOpen() == Acad::eOk;
}

// Copies project GUID, project flag, number and layer (sub-entities included) of the
// alignment.
void takeProjectData(VdDbStyleEntity& entity, const VdDbAlignment& alignment)
{
    entity.setProjectGUID(alignment.projectGUID());
    entity.setHasProject(alignment.hasProject());
    entity.setNumber(alignment.number());
    entity.setLayer(alignment.layerId(), true, false);
}

// Refreshes every group of the container with its alignment; what does not open is skipped.
void refreshGroups(const VdDbSections& container)
{
    AcDbObjectPointer<VdDbAlignment> alignment(container.alignmentId(), AcDb::kForRead);
    if (alignment.openStatus() == Acad::eOk)
        container.updateAllGroups(alignment.object());
}

VdScObjectsApp* app()
{
    return vdscModuleApp();
}

// True when model space of the working database can be opened for write now.
bool modelSpaceFree()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return false;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
    return space.openStatus() == Acad::eOk;
}
} // namespace vdScDatabaseReactor

// A new alignment: its sections container, then the default group of all its lines.
void VdScDatabaseReactor::createSections(VdDbAlignment* alignment)
{
    using namespace vdScDatabaseReactor;
    auto* container = new VdDbSections;
    takeProjectData(*container, *alignment);
    container->setAlignmentId(alignment->objectId());
    AcDbObjectId containerId;
    if (vdscAppendToModelSpace(container, containerId) == Acad::eOk)
    {
        if (app() != nullptr && app()->sectionsAppendFunc != nullptr)
            app()->sectionsAppendFunc(container);
        container->close();
        alignment->setSectionsId(containerId);
    }

    auto* group = new VdDbSampleGroup;
    takeProjectData(*group, *alignment);
    group->setName(g_strScAllLinesGroup);
    group->setType(VdSc::kSampleGroupAll);
    group->setUseRange(1);
    group->setType(VdSc::kSampleGroupAll); // setUseRange(1) makes the type 1
    group->setSectionsId(containerId);
    AcDbObjectId groupId;
    if (vdscAppendToModelSpace(group, groupId) != Acad::eOk)
        return;
    {
        AcDbObjectPointer<VdDbSections> owner(containerId, AcDb::kForWrite);
        if (owner.openStatus() == Acad::eOk)
            owner->groupAppend(groupId, 0);
    }
    group->updateGroup(nullptr, alignment, 1);
    group->close();
}

namespace vdScDatabaseReactor
{

// A changed alignment rebuilds its lines; the group switch stays off meanwhile.
void alignmentModified(const VdDbAlignment* alignment)
{
    if (vdscIsSkipAlignment() != 0)
    {
        vdscSetSkipAlignment(0);
        // The skip belongs to the undo of a sample line's erase; once that undo has ended it
        // is stale and the edit is handled.
        if (alignment->isUndoing())
            return;
    }
    if (alignment->isUndoing())
        return;
    AcDbObjectIdArray lines;
    alignment->lineGetObjectIdArray(lines);
    const int groupActive = vdscIsGroupRactorActive();
    vdscSetGroupRactorActive(0);
    // Each rebuilt line still refreshes its views and reaches the line callback, but the lines
    // are sorted once after all of them were rebuilt rather than once per line, which would
    // read every station again for every line.
    const int sortActive = vdscIsSectionByLineRactorActive();
    vdscSetSectionByLineRactorActive(0);
    for (int i = 0; i < lines.length(); ++i)
    {
        AcDbObjectPointer<VdDbSampleLine> line(lines[i], AcDb::kForWrite);
        if (line.openStatus() == Acad::eOk)
            line->updateLine(alignment);
    }
    vdscSetSectionByLineRactorActive(sortActive);
    if (sortActive != 0 && vdscIsLineRactorActive() != 0 && !lines.isEmpty())
    {
        AcDbObjectPointer<VdDbSections> container(alignment->sectionsId(), AcDb::kForWrite);
        if (container.openStatus() == Acad::eOk)
        {
            vdscSetLineRactorActive(0);
            container->sortLines();
            vdscSetLineRactorActive(1);
        }
    }
    vdscSetGroupRactorActive(groupActive);
}

void lineModified(VdDbSampleLine* line)
{
    if (vdscIsLineRactorActive() == 0)
        return;
    vdscSetViewRefreshActive(0);
    line->updateAllView();
    vdscSetViewRefreshActive(1);
    if (app() != nullptr && app()->lineModifiedFunc != nullptr)
        app()->lineModifiedFunc(line);
    if (vdscIsSectionByLineRactorActive() == 0)
        return;
    // Opened by id: a container held by another command is left alone (no abort).
    AcDbObjectPointer<VdDbSections> container(line->sectionsId(), AcDb::kForWrite);
    if (container.openStatus() != Acad::eOk)
        return;
    vdscSetLineRactorActive(0);
    container->sortLines(line);
    vdscSetLineRactorActive(1);
    container->downgradeOpen();
    if (vdscIsGroupRactorActive() != 0)
        refreshGroups(*container);
}

void lineErased(VdDbSampleLine* line, int erased)
{
    if (vdscIsLineRactorActive() == 0)
        return;
    {
        AcDbObjectPointer<VdDbSections> container(line->sectionsId(), AcDb::kForRead);
        if (container.openStatus() == Acad::eOk)
            refreshGroups(*container);
    }
    if (app() != nullptr && app()->lineErasedFunc != nullptr)
        app()->lineErasedFunc(line, erased);
}

void sectionModified(VdDbCrossSection* section)
{
    if (vdscIsSectionRactorActive() == 0)
        return;
    {
        AcDbObjectPointer<VdDbSampleLine> line(section->sampleLineId(), AcDb::kForRead);
        if (line.openStatus() == Acad::eOk)
            line->updateAllView();
    }
    if (app() != nullptr && app()->sectionModifiedFunc != nullptr)
        app()->sectionModifiedFunc(section);
}

// A changed view redraws its line's cross sections (their count read again at each step).
void viewModified(const VdDbSectionView* view)
{
    if (vdscIsViewRefreshActive() == 0)
        return;
    const int sectionActive = vdscIsSectionRactorActive();
    vdscSetSectionRactorActive(0);
    {
        AcDbObjectPointer<VdDbSampleLine> line(view->sampleLineId(), AcDb::kForRead);
        if (line.openStatus() == Acad::eOk)
        {
            for (int i = 0; i < line->sectionCount(); ++i)
            {
                AcDbObjectPointer<VdDbCrossSection> section(line->sectionAt(i), AcDb::kForWrite);
                if (section.openStatus() == Acad::eOk)
                    section->recordGraphicsModified(true);
            }
        }
    }
    vdscSetSectionRactorActive(sectionActive);
}

// The skip flag outlives no undo: any notification outside an undo drops it.
void dropStaleSkip(const AcDbDatabase* db)
{
    if (vdscIsSkipAlignment() != 0 && !vdhost::isUndoing(db))
        vdscSetSkipAlignment(0);
}
} // namespace vdScDatabaseReactor

VdScDatabaseReactor::VdScDatabaseReactor() = default;

VdScDatabaseReactor::~VdScDatabaseReactor()
{
    detachAll();
}

void VdScDatabaseReactor::objectAppended(const AcDbDatabase* /*db*/, const AcDbObject* object)
{
    using namespace vdScDatabaseReactor;
    VdScObjectsApp* application = app();
    if (VdDbAlignment* alignment = exact<VdDbAlignment>(object))
    {
        if (!writable(alignment))
            return;
        if (modelSpaceFree())
            createSections(alignment);
        else
            alignment->addReactor(&m_closeReactor);
    }
    else if (exact<VdDbCrossSectionSource>(object) != nullptr)
    {
        if (vdscIsSourceRactorActive() != 0 && application != nullptr && application->sourceAppendFunc != nullptr)
            application->sourceAppendFunc(object);
    }
    else if (exact<VdDbCrossSection>(object) != nullptr)
    {
        if (vdscIsSectionRactorActive() != 0 && application != nullptr && application->sectionAppendFunc != nullptr)
            application->sectionAppendFunc(object);
    }
}

void VdScDatabaseReactor::objectModified(const AcDbDatabase* db, const AcDbObject* object)
{
    using namespace vdScDatabaseReactor;
    if (object == nullptr || object->isErased())
        return;
    VdScObjectsApp* application = app();
    if (const VdDbAlignment* alignment = exact<VdDbAlignment>(object))
    {
        alignmentModified(alignment);
        return;
    }
    dropStaleSkip(db);
    if (VdDbSampleLine* line = exact<VdDbSampleLine>(object))
        lineModified(line);
    else if (exact<VdDbCrossSectionSource>(object) != nullptr)
    {
        if (vdscIsSourceRactorActive() != 0 && application != nullptr && application->sourceModifiedFunc != nullptr)
            application->sourceModifiedFunc(object);
    }
    else if (VdDbCrossSection* section = exact<VdDbCrossSection>(object))
        sectionModified(section);
    else if (const VdDbSectionView* view = exact<VdDbSectionView>(object))
        viewModified(view);
    else if (exact<VdDbSampleGroup>(object) != nullptr)
    {
        if (vdscIsGroupRactorActive() != 0 && application != nullptr && application->groupModifiedFunc != nullptr)
            application->groupModifiedFunc(object);
    }
}

void VdScDatabaseReactor::objectErased(const AcDbDatabase* /*db*/, const AcDbObject* object, Adesk::Boolean erased)
{
    using namespace vdScDatabaseReactor;
    VdScObjectsApp* application = app();
    const int flag = erased ? 1 : 0;
    if (VdDbSampleLine* line = exact<VdDbSampleLine>(object))
        lineErased(line, flag);
    else if (exact<VdDbCrossSectionSource>(object) != nullptr)
    {
        if (vdscIsSourceRactorActive() != 0 && vdobIsEraseEnabled() == 0 && application != nullptr &&
            application->sourceErasedFunc != nullptr)
            application->sourceErasedFunc(object, flag);
    }
    else if (exact<VdDbSampleGroup>(object) != nullptr)
    {
        if (vdscIsGroupRactorActive() != 0 && application != nullptr && application->groupErasedFunc != nullptr)
            application->groupErasedFunc(object, flag);
    }
    else if (exact<VdDbCrossSection>(object) != nullptr)
    {
        if (vdscIsSectionRactorActive() != 0 && vdobIsEraseEnabled() == 0 && application != nullptr &&
            application->sectionErasedFunc != nullptr)
            application->sectionErasedFunc(object, flag);
    }
}

void VdScDatabaseReactor::goodbye(const AcDbDatabase* db)
{
    m_databases.remove(db);
}

void VdScDatabaseReactor::attach(AcDbDatabase* db)
{
    if (db == nullptr || m_databases.contains(db))
        return;
    db->addReactor(this);
    m_databases.append(db);
}

void VdScDatabaseReactor::detach(AcDbDatabase* db)
{
    if (db == nullptr || !m_databases.contains(db))
        return;
    db->removeReactor(this);
    m_databases.remove(db);
}

void VdScDatabaseReactor::detachAll()
{
    while (!m_databases.isEmpty())
    {
        auto* db = const_cast<AcDbDatabase*>(m_databases.last());
        m_databases.removeLast();
        db->removeReactor(this);
    }
}
