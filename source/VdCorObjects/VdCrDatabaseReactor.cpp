#include "VdCrDatabaseReactor.h"

#include "VdCorObjectsModule.h"
#include "VdCrObjectManager.h"
#include "VdCrObjectsApp.h"
#include "VdCrStyleManager.h"
#include "VdDbAssembly.h"
#include "VdDbCorridorData.h"
#include "VdDbRedSection.h"
#include "VdDbSettingsCorridor.h"
#include "VdDbSubassembly.h"
#include "vdcrFunctions.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "vdscFunctions.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

#include <memory>

namespace vdCrDatabaseReactor
{
// The object when it is exactly of the class (not of a class derived from it).
template <class T> T* exact(const AcDbObject* object)
{
    AcRxClass* cls = T::desc();
    if (object == nullptr || cls == nullptr || object->isA() != cls)
        return nullptr;
    return const_cast<T*>(static_cast<const T*>(object));
}

AcDbDatabase* working()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The corridor settings' automatic-update switch; off when they do not open.
bool automaticUpdate()
{
    VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForRead);
    if (settings == nullptr)
        return false;
    const bool on = settings->updateAutomatically() != 0;
    settings->close();
    return on;
}

// The design section of a sample line; null when the line does not open or has none.
AcDbObjectId redSectionOf(const AcDbObjectId& sampleLineId)
{
    AcDbObjectPointer<VdDbSampleLine> line(sampleLineId, AcDb::kForRead);
    return line.openStatus() == Acad::eOk ? line->redSectionId() : AcDbObjectId::kNull;
}

// The design section opened for write and recalculated; nothing when it does not open.
void recalculate(const AcDbObjectId& redSectionId)
{
    AcDbObjectPointer<VdDbRedSection> section(redSectionId, AcDb::kForWrite);
    if (section.openStatus() == Acad::eOk)
        section->calculate();
}

// A grip edit of the subassembly recalculates the members of its assembly and clears the
// subassembly's grip flag, through the open it notifies with.
void subassemblyModified(VdDbSubassembly* subassembly)
{
    if (subassembly->isGripPointModified() == 0 || !automaticUpdate())
        return;
    Adesk::Boolean wasWritable = false;
    if (subassembly->upgradeFromNotify(wasWritable) != Acad::eOk)
        return;
    subassembly->setGripPointModified(0);
    subassembly->downgradeToNotify(wasWritable);
    AcDbObjectPointer<VdDbAssembly> assembly(subassembly->idAssembly(), AcDb::kForWrite);
    if (assembly.openStatus() == Acad::eOk)
        assembly->recalcAllSubassemblies(0);
}

// An erased subassembly leaves its assembly, whose members are recalculated.
void subassemblyErased(VdDbSubassembly* subassembly)
{
    const AcDbObjectId assemblyId = subassembly->idAssembly();
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        if (assembly.openStatus() != Acad::eOk)
            return;
        assembly->removeSubassembly(subassembly);
    }
    AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
    if (assembly.openStatus() == Acad::eOk)
        assembly->recalcAllSubassemblies(0);
}
} // namespace vdCrDatabaseReactor

VdCrDatabaseReactor::~VdCrDatabaseReactor()
{
    detachAll();
}

void VdCrDatabaseReactor::attach(AcDbDatabase* db)
{
    if (db == nullptr || m_databases.contains(db))
        return;
    db->addReactor(this);
    m_databases.append(db);
}

void VdCrDatabaseReactor::detach(AcDbDatabase* db)
{
    if (db == nullptr || !m_databases.contains(db))
        return;
    db->removeReactor(this);
    m_databases.remove(db);
}

void VdCrDatabaseReactor::detachAll()
{
    while (!m_databases.isEmpty())
        detach(const_cast<AcDbDatabase*>(m_databases.last()));
}

void VdCrDatabaseReactor::goodbye(const AcDbDatabase* db)
{
    m_databases.remove(db);
    m_closeReactor.forget(db);
}

AcDbObjectId VdCrDatabaseReactor::appendToModelSpace(AcDbEntity* entity, AcDbDatabase* db)
{
    std::unique_ptr<AcDbEntity> owned(entity);
    if (db == nullptr)
        db = vdCrDatabaseReactor::working();
    AcDbBlockTable* table = nullptr;
    if (entity == nullptr || db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus opened = table->getAt(L"*Model_Space", space, AcDb::kForWrite);
    table->close();
    if (opened != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    const Acad::ErrorStatus appended = space->appendAcDbEntity(id, entity);
    space->close();
    if (appended != Acad::eOk)
    {
        // One that joined a database all the same is not ours to delete.
        if (!entity->objectId().isNull())
            owned.release();
        return AcDbObjectId::kNull;
    }
    owned.release()->close();
    return id;
}

AcDbObjectId VdCrDatabaseReactor::createCorridorData(const AcDbObjectId& alignmentId)
{
    // An object of a class no module registered could not be filed with the drawing.
    if (VdDbCorridorData::desc() == nullptr)
        return AcDbObjectId::kNull;
    auto* data = new VdDbCorridorData(alignmentId, 0);
    if (VdCrStyleManager* styles = vdcrStyleManager())
        data->setCorridorStyleSet(styles->styleStandard(VdCr::kStyleSet, vdCrDatabaseReactor::working()));
    return appendToModelSpace(data);
}

int VdCrDatabaseReactor::giveCorridorData(VdDbAlignment* alignment)
{
    if (alignment == nullptr || !alignment->idCorridorData().isNull())
        return 0;
    const AcDbObjectId dataId = createCorridorData(alignment->objectId());
    if (dataId.isNull())
        return 0;
    alignment->setCorridorDataId(dataId);
    return 1;
}

int VdCrDatabaseReactor::updateRedSectionsOfAssembly(const AcDbObjectId& assemblyId, AcDbDatabase* /*db*/)
{
    VdCrObjectManager* manager = vdcrObjectManager();
    if (manager == nullptr)
        return 0;
    AcDbObjectIdArray sections;
    manager->getRedSectionArray(sections, vdCrDatabaseReactor::working());
    int result = 1;
    for (const AcDbObjectId& id : sections)
    {
        AcDbObjectPointer<VdDbRedSection> section(id, AcDb::kForWrite);
        if (section.openStatus() != Acad::eOk)
        {
            result = 0;
            continue;
        }
        if (section->assemblyId() != assemblyId)
            continue;
        section->reloadTargets();
        section->calculate();
    }
    return result;
}

void VdCrDatabaseReactor::objectAppended(const AcDbDatabase* /*db*/, const AcDbObject* object)
{
    using namespace vdCrDatabaseReactor;
    if (VdDbAssembly* assembly = exact<VdDbAssembly>(object))
    {
        if (VdCrObjectManager* manager = vdcrObjectManager())
            manager->addObject(VdCr::kObjectAssembly, assembly->name(), assembly->objectId(), working());
        return;
    }
    // The corridor data follows at the alignment's first close.
    if (const VdDbAlignment* alignment = exact<VdDbAlignment>(object);
        alignment != nullptr && alignment->idCorridorData().isNull())
        m_closeReactor.watch(alignment);
}

void VdCrDatabaseReactor::objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object)
{
    using namespace vdCrDatabaseReactor;
    if (VdDbSubassembly* subassembly = exact<VdDbSubassembly>(object))
        subassemblyModified(subassembly);
    else if (VdDbAssembly* assembly = exact<VdDbAssembly>(object))
    {
        if (automaticUpdate())
            updateRedSectionsOfAssembly(assembly->objectId(), working());
    }
    else if (VdDbCrossSection* section = exact<VdDbCrossSection>(object))
    {
        if (vdscIsSectionRactorActive() != 0 && vdcrUseAutomaticalUpdate() != 0)
            recalculate(redSectionOf(section->sampleLineId()));
    }
    else if (VdDbSectionView* view = exact<VdDbSectionView>(object))
    {
        AcDbObjectPointer<VdDbRedSection> redSection(redSectionOf(view->sampleLineId()), AcDb::kForWrite);
        if (redSection.openStatus() == Acad::eOk)
            redSection->recordGraphicsModified();
    }
}

void VdCrDatabaseReactor::objectErased(const AcDbDatabase* /*db*/, const AcDbObject* object,
                                       Adesk::Boolean erased)
{
    using namespace vdCrDatabaseReactor;
    if (VdDbSectionView* view = exact<VdDbSectionView>(object))
        recalculate(redSectionOf(view->sampleLineId()));
    else if (VdDbSubassembly* subassembly = exact<VdDbSubassembly>(object))
    {
        // Brought back, it is placed in its assembly again once it is closed (the assembly reads
        // it then).
        if (erased)
            subassemblyErased(subassembly);
        else
            m_closeReactor.watch(subassembly);
    }
    else if (VdDbSampleLine* line = exact<VdDbSampleLine>(object))
    {
        // A line brought back keeps its design section as it is.
        if (!erased)
            return;
        const AcDbObjectId redSectionId = line->redSectionId();
        if (!redSectionId.isNull())
            vdcrEraseEntity(redSectionId);
    }
}
