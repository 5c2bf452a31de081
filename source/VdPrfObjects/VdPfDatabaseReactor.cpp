/*
 * Turns the database's append, modify and erase notifications into upkeep of the links between
 * alignments, profiles, views and design entities. Objects are dispatched by class: first exact
 * profile, then exact view, then design entity by cast. The handlers open related objects for
 * write, and their changes raise new notifications on this same reactor; the shared module
 * switches keep a profile and its views from updating each other without end. attach, detach and
 * goodbye keep m_databases in step with the databases that hold the reactor.
 */
#include "VdPfDatabaseReactor.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileEntity.h"
#include "VdDbProfileView.h"
#include "VdDbStyleCurve.h"
#include "VdPfObjectsApp.h"
#include "VdPrfObjectsModule.h"
#include "vdagCallbacks.h"
#include "vdagFunctions.h"
#include "vdpfFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

namespace vdPfDatabaseReactor
{
// Exactly a profile or a view, not a class derived from it.
VdDbProfile* exactProfile(const AcDbObject* object)
{
    if (object == nullptr || object->isA() != VdDbProfile::desc())
        return nullptr;
    // Notifications hand over const pointers, but the handlers write to these objects, so
    // constness is dropped here; the descriptor check above makes the static cast valid.
    return const_cast<VdDbProfile*>(static_cast<const VdDbProfile*>(object));
}

VdDbProfileView* exactView(const AcDbObject* object)
{
    if (object == nullptr || object->isA() != VdDbProfileView::desc())
        return nullptr;
    return const_cast<VdDbProfileView*>(static_cast<const VdDbProfileView*>(object));
}

// Any kind of design entity.
VdDbProfileEntity* designEntity(const AcDbObject* object)
{
    return object != nullptr ? VdDbProfileEntity::cast(object) : nullptr;
}

// The alignment listed under the entity's number in the working database, open for write;
// null for an unnumbered entity or a number that names none.
VdDbAlignment* numberedAlignment(long number)
{
    if (number == -1)
        return nullptr;
    const VdAgObjectManager* manager = vdagObjectManager();
    if (manager == nullptr)
        return nullptr;
    // The alignment comes back open, so the caller must close it, as both branches of
    // objectAppended do.
    return manager->alignment(static_cast<int>(number), AcDb::kForWrite,
                              acdbHostApplicationServices()->workingDatabase());
}

// The object (notified as appended) open for write; false when it cannot be.
bool writable(AcDbObject* object)
{
    return object->isWriteEnabled() || object->upgradeOpen() == Acad::eOk;
}

// Recomputes the dynamic windows of a view that follows its profiles.
void updateDynamicWindows(VdDbProfileView* view)
{
    if (view->isStationDynamic() != 0)
        view->updateStationDynamic();
    if (view->isElevationDynamic() != 0)
        view->updateElevationDynamic();
}

// Marks the graphics of the view's design entities but the last one modified; entities that
// do not open are skipped.
void markEntitiesButLast(const VdDbProfileView* view)
{
    // The bound leaves out the last entry: with 3 entities i takes 0 and 1, and with 1 or 0
    // entities the body does not run.
    for (int i = 0; i + 1 < view->entityCount(); ++i)
    {
        AcDbObjectPointer<VdDbStyleCurve> entity(view->entityIdAt(i), AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk)
            entity->recordGraphicsModified(true);
    }
}
} // namespace vdPfDatabaseReactor

VdPfDatabaseReactor::VdPfDatabaseReactor() = default;

VdPfDatabaseReactor::~VdPfDatabaseReactor() = default;

// The alignment is looked up before the switch goes off, so the early return for a missing
// alignment leaves the switch untouched.
void VdPfDatabaseReactor::objectAppended(const AcDbDatabase* /*db*/, const AcDbObject* object)
{
    using namespace vdPfDatabaseReactor;
    if (VdDbProfile* profile = exactProfile(object))
    {
        VdDbAlignment* alignment = numberedAlignment(profile->number());
        if (alignment == nullptr)
            return;
        vdagSetAlignmentRactorActive(0);
        if (writable(profile))
        {
            // The link is stored on both sides; when the profile cannot be written, neither side
            // is changed.
            profile->setAlignmentId(alignment->objectId());
            alignment->profileAppend(profile->objectId());
        }
        // Closed while the switch is still off, because closing a changed object is what sends its
        // modified notification.
        alignment->close();
        vdagSetAlignmentRactorActive(1);
    }
    else if (VdDbProfileView* view = exactView(object))
    {
        VdDbAlignment* alignment = numberedAlignment(view->number());
        if (alignment == nullptr)
            return;
        vdagSetAlignmentRactorActive(0);
        if (writable(view))
        {
            view->setAlignmentId(alignment->objectId());
            // The default name must be in place first, since viewNextName() starts from the view's
            // current name.
            if (view->name().IsEmpty())
                view->setName(L"Окно профиля");
            view->setName(alignment->viewNextName(view->name()));
            alignment->viewAppend(view->objectId());
        }
        alignment->close();
        vdagSetAlignmentRactorActive(1);
    }
    else if (VdDbProfileEntity* entity = designEntity(object))
    {
        vdpfSetViewRactorActive(0);
        AcDbObjectPointer<VdDbProfileView> owner(entity->ownerView(), AcDb::kForWrite);
        if (owner.openStatus() == Acad::eOk)
        {
            owner->entityAppend(entity->objectId());
            owner->recordGraphicsModified(true);
            markEntitiesButLast(owner.object());
        }
        // Closed by hand before the switch goes back on; left to the destructor, the view's
        // notification would arrive with the switch at 1 and objectModified would carry it back to
        // the entities.
        owner.close();
        vdpfSetViewRactorActive(1);
    }
}

void VdPfDatabaseReactor::objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object)
{
    using namespace vdPfDatabaseReactor;
    if (object == nullptr || object->isErased())
        return;
    if (VdDbProfile* profile = exactProfile(object))
    {
        // The switch is 0 while the view branch below marks its profiles, so their notifications
        // end here instead of updating that view again.
        if (vdpfIsProfileRactorActive() == 0)
            return;
        vdpfSetViewRactorActive(0);
        for (int i = 0; i < profile->viewCount(); ++i)
        {
            VdDbProfileView* view = profile->viewAt(i, AcDb::kForWrite);
            if (view == nullptr)
                continue;
            if (view->autoUpdate() != 0)
            {
                updateDynamicWindows(view);
                // Marks the view modified even when neither window is dynamic and nothing was
                // recomputed.
                view->assertWriteEnabled();
            }
            view->close();
        }
        vdpfSetViewRactorActive(1);
        if (profile->profileType() == VdPf::kProfileSimple && profile->isRecalculated() != 0)
        {
            for (int i = 0; i < profile->profileSuperimposedCount(); ++i)
            {
                AcDbObjectPointer<VdDbProfile> superimposed(profile->profileSuperimposedAt(i), AcDb::kForWrite);
                if (superimposed.openStatus() == Acad::eOk)
                    superimposed->calculateSuperimposed(profile);
            }
            for (int i = 0; i < profile->profileOffsetCount(); ++i)
            {
                AcDbObjectPointer<VdDbProfile> offset(profile->profileOffsetAt(i), AcDb::kForWrite);
                if (offset.openStatus() == Acad::eOk)
                    offset->calculateOffset(profile);
            }
            // Cleared once both lists are served, so a later change without a recalculation does
            // not rebuild the dependent profiles.
            profile->setRecalcualted(0);
        }
        // Runs last, so the callback finds the views and dependent profiles already processed.
        VdPfObjectsApp* app = vdpfModuleApp();
        if (app != nullptr && app->profileModifiedFunc != nullptr)
            app->profileModifiedFunc(profile);
    }
    else if (VdDbProfileView* view = exactView(object))
    {
        if (vdpfIsViewRactorActive() == 0)
            return;
        vdpfSetProfileRactorActive(0);
        for (int i = 0; i < view->profileCount(); ++i)
        {
            VdDbProfile* listed = view->profileAt(i, AcDb::kForWrite);
            if (listed == nullptr)
                continue;
            // No value changes here; the call alone records the profile as modified.
            listed->assertWriteEnabled();
            listed->close();
        }
        for (int i = 0; i < view->entityCount(); ++i)
        {
            // Unlike markEntitiesButLast(), this loop includes the last entity.
            AcDbObjectPointer<VdDbStyleCurve> entity(view->entityIdAt(i), AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk)
                entity->assertWriteEnabled();
        }
        vdpfSetProfileRactorActive(1);
    }
    else if (VdDbProfileEntity* entity = designEntity(object))
    {
        vdpfSetViewRactorActive(0);
        AcDbObjectPointer<VdDbProfileView> owner(entity->ownerView(), AcDb::kForWrite);
        if (owner.openStatus() == Acad::eOk && owner->autoUpdate() != 0)
        {
            updateDynamicWindows(owner.object());
            owner->recordGraphicsModified(true);
            markEntitiesButLast(owner.object());
        }
        // Closed before the switch is turned on, for the same reason as in objectAppended.
        owner.close();
        vdpfSetViewRactorActive(1);
    }
}

void VdPfDatabaseReactor::objectErased(const AcDbDatabase* db, const AcDbObject* object, Adesk::Boolean erased)
{
    VdDbProfile* profile = vdPfDatabaseReactor::exactProfile(object);
    if (profile == nullptr || vdpfIsProfileRactorActive() == 0)
        return;
    VdPfObjectsApp* app = vdpfModuleApp();
    // The callback gets 1 for an erase and 0 for an unerase.
    if (app != nullptr && app->profileErasedFunc != nullptr)
        app->profileErasedFunc(profile, erased ? 1 : 0);
    const VdAgObjectManager* manager = vdagObjectManager();
    AcDbDatabase* database = const_cast<AcDbDatabase*>(db);
    if (manager != nullptr && object->objectId() == manager->currentProfile(database))
        manager->setCurrentProfile(AcDbObjectId::kNull, database);
}

void VdPfDatabaseReactor::goodbye(const AcDbDatabase* db)
{
    // The database is being destroyed, so its pointer must leave the list, or detachAll() would
    // later call through a dangling pointer.
    m_databases.remove(db);
}

void VdPfDatabaseReactor::attach(AcDbDatabase* db)
{
    // A repeated attach does nothing, so a database is listed once and one detach() is enough to
    // forget it.
    if (db == nullptr || m_databases.contains(db))
        return;
    db->addReactor(this);
    m_databases.append(db);
}

void VdPfDatabaseReactor::detach(AcDbDatabase* db)
{
    if (db == nullptr)
        return;
    db->removeReactor(this);
    m_databases.remove(db);
}

void VdPfDatabaseReactor::detachAll()
{
    // Works from the end, dropping each entry after its reactor is removed, until the list is
    // empty.
    while (!m_databases.isEmpty())
    {
        const AcDbDatabase* db = m_databases.last();
        const_cast<AcDbDatabase*>(db)->removeReactor(this);
        m_databases.removeLast();
    }
}
