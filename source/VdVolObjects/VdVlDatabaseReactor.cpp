/*
 * Keeps material sections in step with the drawing objects they depend on, in each database it is
 * attached to. The sample line is the link: a new section is entered in its line's list, and a
 * later change to a section view, red section or cross section finds the sections to refresh
 * through that list. Erasing a sample line erases its listed sections, and erasing an alignment
 * erases its compute-materials object. The list of databases mirrors the registrations, so that
 * each can be undone before the reactor goes away.
 */
#include "VdVlDatabaseReactor.h"

#include "VdDbVolumeMaterialSection.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbRedSection.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "vddbServices.h"
#include "vdobFunctions.h"
#include "vdscFunctions.h"
#include "vdutDatabase.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

namespace vdVlDatabaseReactor
{
// The object when it is exactly of the class (not of a class derived from it).
template <class T> const T* exact(const AcDbObject* object)
{
    // isA gives the object's own class, so comparing it with the descriptor shuts out derived
    // classes, which isKindOf would let in. The static cast below relies on this test.
    AcRxClass* cls = T::desc();
    if (object == nullptr || cls == nullptr || object->isA() != cls)
        return nullptr;
    return static_cast<const T*>(object);
}

// The material sections the sample line lists; none when it does not open.
AcDbObjectIdArray materialSectionsOf(const AcDbObjectId& sampleLineId)
{
    AcDbObjectIdArray ids;
    AcDbObjectPointer<VdDbSampleLine> line(sampleLineId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return ids;
    // The ids are copied out so that the line is closed again on return, before the caller opens
    // or redraws a section.
    for (int i = 0; i < line->volumeMaterialSectionCount(); ++i)
        ids.append(line->volumeMaterialSectionId(i));
    return ids;
}

void redisplay(const AcDbObjectIdArray& sectionIds)
{
    for (const AcDbObjectId& id : sectionIds)
        vddbUpdateEntity(id);
}

// Each material section recalculated and redisplayed; one that does not open for write is only
// redisplayed.
void recalculate(const AcDbObjectIdArray& sectionIds)
{
    for (const AcDbObjectId& id : sectionIds)
    {
        {
            // The inner block closes the section before the redisplay below is asked for.
            AcDbObjectPointer<VdDbVolumeMaterialSection> section(id, AcDb::kForWrite);
            if (section.openStatus() == Acad::eOk)
                section->update();
        }
        vddbUpdateEntity(id);
    }
}

// The ids erased with erasing switched on for the while.
void eraseAll(const AcDbObjectIdArray& ids)
{
    // The former setting is kept and put back at the end, so the switch does not stay on when it
    // was off before.
    const int wasEnabled = vdobIsEraseEnabled();
    vdobSetEraseEnabled(1);
    for (const AcDbObjectId& id : ids)
        vddbEraseEntity(id);
    vdobSetEraseEnabled(wasEnabled);
}
} // namespace vdVlDatabaseReactor

VdVlDatabaseReactor::~VdVlDatabaseReactor()
{
    // A database must not be left holding a pointer to a reactor that no longer exists.
    detachAll();
}

void VdVlDatabaseReactor::attach(AcDbDatabase* db)
{
    // A second attach of the same database does nothing, so there is one registration for each
    // entry and one detach undoes it.
    if (db == nullptr || m_databases.contains(db))
        return;
    db->addReactor(this);
    m_databases.append(db);
}

void VdVlDatabaseReactor::detach(AcDbDatabase* db)
{
    if (db == nullptr || !m_databases.contains(db))
        return;
    db->removeReactor(this);
    m_databases.remove(db);
}

void VdVlDatabaseReactor::detachAll()
{
    // detach takes the entry off the list, which is what ends this loop. The entries are pointers
    // to const, and removing a reactor changes the database, hence the cast.
    while (!m_databases.isEmpty())
        detach(const_cast<AcDbDatabase*>(m_databases.last()));
}

void VdVlDatabaseReactor::goodbye(const AcDbDatabase* db)
{
    // The database is going away, so its pointer is only dropped; detachAll will then not call
    // into it later.
    m_databases.remove(db);
}

void VdVlDatabaseReactor::objectAppended(const AcDbDatabase* /*db*/, const AcDbObject* object)
{
    const auto* section = vdVlDatabaseReactor::exact<VdDbVolumeMaterialSection>(object);
    if (section == nullptr)
        return;
    // The line is opened for write because its list changes. If it does not open, the section is
    // not listed, and the handlers below will not find it through the line.
    AcDbObjectPointer<VdDbSampleLine> line(section->sampleLineId(), AcDb::kForWrite);
    if (line.openStatus() == Acad::eOk)
        line->addVolumeMaterialSectionId(section->objectId());
}

void VdVlDatabaseReactor::objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object)
{
    using namespace vdVlDatabaseReactor;
    if (const auto* view = exact<VdDbSectionView>(object))
        redisplay(materialSectionsOf(view->sampleLineId()));
    else if (const auto* redSection = exact<VdDbRedSection>(object))
        recalculate(materialSectionsOf(redSection->sampleLineId()));
    else if (const auto* crossSection = exact<VdDbCrossSection>(object))
    {
        // A change to a section view needs only a redraw and a red section a recalculation; a
        // cross section recalculates only while this switch is on.
        if (vdscIsSectionRactorActive() != 0)
            recalculate(materialSectionsOf(crossSection->sampleLineId()));
    }
}

// An unerase brings the object back with its dependents as they are: nothing is erased again.
void VdVlDatabaseReactor::objectErased(const AcDbDatabase* /*db*/, const AcDbObject* object,
                                       Adesk::Boolean erased)
{
    using namespace vdVlDatabaseReactor;
    if (!erased)
        return;
    if (const auto* alignment = exact<VdDbAlignment>(object))
    {
        const AcDbObjectId computeId = alignment->volumeComputeMaterialsId();
        // An alignment without a compute-materials object has a null id, and there is nothing to
        // erase.
        if (!computeId.isNull())
            vddbEraseEntity(computeId);
    }
    else if (const auto* line = exact<VdDbSampleLine>(object))
    {
        // The ids are taken from the line passed in, as an erased line would not open by its id in
        // materialSectionsOf. They are gathered in full before the first section is erased.
        AcDbObjectIdArray sections;
        for (int i = 0; i < line->volumeMaterialSectionCount(); ++i)
            sections.append(line->volumeMaterialSectionId(i));
        eraseAll(sections);
    }
    else if (const auto* view = exact<VdDbSectionView>(object))
        redisplay(materialSectionsOf(view->sampleLineId()));
}
