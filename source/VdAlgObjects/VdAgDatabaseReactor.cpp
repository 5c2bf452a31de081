#include "VdAgDatabaseReactor.h"

#include "VdAgObjectManager.h"
#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbCorridor.h"
#include "VdDbTreeNode.h"
#include "vdstNumberText.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

namespace vdAgDatabaseReactor
{
// Exactly an alignment, not a class derived from it.
VdDbAlignment* exactAlignment(const AcDbObject* object)
{
    if (object == nullptr || object->isA() != VdDbAlignment::desc())
        return nullptr;
    return const_cast<VdDbAlignment*>(static_cast<const VdDbAlignment*>(object));
}
} // namespace vdAgDatabaseReactor

VdAgDatabaseReactor::VdAgDatabaseReactor() = default;

VdAgDatabaseReactor::~VdAgDatabaseReactor() = default;

void VdAgDatabaseReactor::objectAppended(const AcDbDatabase* db, const AcDbObject* object)
{
    // A numbered alignment (not a survey one) or 2-D corridor, of exactly those classes.
    VdAg::ObjectType kind = VdAg::kObjectAlignment;
    long number = -1;
    if (VdDbAlignment* alignment = vdAgDatabaseReactor::exactAlignment(object))
    {
        if (alignment->isSurveyAlignment())
            return;
        number = alignment->number();
    }
    else if (object != nullptr && object->isA() == VdDbCorridor::desc())
    {
        kind = VdAg::kObjectCorridor;
        number = static_cast<const VdDbCorridor*>(object)->number();
    }
    else
        return;
    if (number == -1)
        return;
    // The tree of the database that appended the object: a side database keeps its own
    // entries, and a database without the current project's tree gets none.
    const AcDbObjectId treeId = VdAgObjectManager().root(kind, const_cast<AcDbDatabase*>(db));
    if (treeId.isNull())
        return;
    AcDbObjectPointer<VdDbTreeNode> tree(treeId, AcDb::kForWrite);
    if (tree.openStatus() != Acad::eOk)
    {
        vdstAbortOnStatus(L"VdAgDatabaseReactor", __LINE__, tree.openStatus());
        return;
    }
    tree->setAtReference(vdstIntegerToString(static_cast<int>(number), 0, L'0'), object->objectId());
}

void VdAgDatabaseReactor::objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object)
{
    if (object == nullptr || object->isErased())
        return;
    VdDbAlignment* alignment = vdAgDatabaseReactor::exactAlignment(object);
    VdAgObjectsApp* app = vdagModuleApp();
    if (alignment == nullptr || app == nullptr || app->reactorActive() == 0)
        return;
    if (alignment->skipNextModified != 0)
    {
        alignment->skipNextModified = 0;
        return;
    }
    // The count is read before each call: a callback may install another.
    for (int i = 0; i < app->modifiedFuncs().length(); ++i)
        app->modifiedFuncs()[i](object);
    // The border points of the design checks follow the alignment, on the layer its
    // design-check style names; a style that does not open leaves them as they are.
    if (alignment->checkError() != 0)
    {
        AcDbObjectPointer<VdDbAlignmentErrorStyle> style(alignment->errorStyleId(), AcDb::kForRead);
        if (style.openStatus() == Acad::eOk && app->borderErrorDataFunc != nullptr)
            app->borderErrorDataFunc(alignment, style->borderLayerId(), alignment->errorBorderArray());
    }
}

void VdAgDatabaseReactor::objectErased(const AcDbDatabase* db, const AcDbObject* object, Adesk::Boolean erased)
{
    VdAgObjectsApp* app = vdagModuleApp();
    if (vdAgDatabaseReactor::exactAlignment(object) == nullptr || app == nullptr || app->reactorActive() == 0)
        return;
    for (int i = 0; i < app->erasedFuncs().length(); ++i)
        app->erasedFuncs()[i](object, erased ? 1 : 0);
    AcDbDatabase* database = const_cast<AcDbDatabase*>(db);
    const VdAgObjectManager manager;
    if (object->objectId() == manager.currentAlignment(database))
        manager.setCurrentAlignment(AcDbObjectId::kNull, database);
}

void VdAgDatabaseReactor::goodbye(const AcDbDatabase* db)
{
    m_databases.remove(db);
}

void VdAgDatabaseReactor::attach(AcDbDatabase* db)
{
    if (db == nullptr || m_databases.contains(db))
        return;
    db->addReactor(this);
    m_databases.append(db);
}

void VdAgDatabaseReactor::detach(AcDbDatabase* db)
{
    if (db == nullptr)
        return;
    db->removeReactor(this);
    m_databases.remove(db);
}

void VdAgDatabaseReactor::detachAll()
{
    while (!m_databases.isEmpty())
    {
        const AcDbDatabase* db = m_databases.last();
        db->removeReactor(this);
        m_databases.removeLast();
    }
}
