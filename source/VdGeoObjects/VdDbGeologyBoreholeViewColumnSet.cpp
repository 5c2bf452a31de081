/*
 * Keeps a borehole view's column records in one ordered array and files them in that order. The
 * array, the neighbour links and each record's owner change together in append, insertAt and
 * removeAt. Assignment, reading and the default column build on append, and the two moves put a
 * copy in place through removeAt and insertAt. Open-state checks are passed on to the owner
 * object, so a set held by a view follows the open state of that view.
 */
#include "VdDbGeologyBoreholeViewColumnSet.h"

#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbGeologyBoreholeViewColumnSet)
VD_ACRX_DEFINE_RXINIT(VdDbGeologyBoreholeViewColumnSet, VdDbLabelSet, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGeologyBoreholeViewColumnSet(); },
                      ACRX_T("VDDBGEOLOGYBOREHOLEVIEWCOLUMNSET"), VDGO_APP_TEXT(L"Набор колонок окна колонки"))

namespace vdDbGeologyBoreholeViewColumnSet
{
// Deletes the records without relinking anything, since no record is left to hold a link. The
// length then goes to 0 so that the freed pointers cannot be reached through the array.
void deleteColumns(AcArray<VdRsGeologyBoreholeViewColumn*>& columns)
{
    for (VdRsGeologyBoreholeViewColumn* column : columns)
        delete column;
    columns.setLogicalLength(0);
}

// The entry of the key in the tree node of the id; null when the node does not open or has
// no such entry.
AcDbObjectId entryOf(const AcDbObjectId& nodeId, const wchar_t* key)
{
    // A null id does not open either and so gives null again, which lets lookups be chained
    // without testing each step.
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    if (node.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return node->at(CString(key));
}
} // namespace vdDbGeologyBoreholeViewColumnSet

VdDbGeologyBoreholeViewColumnSet::VdDbGeologyBoreholeViewColumnSet() = default;

VdDbGeologyBoreholeViewColumnSet::VdDbGeologyBoreholeViewColumnSet(const VdDbGeologyBoreholeViewColumnSet& source)
    : VdDbGeologyBoreholeViewColumnSet()
{
    *this = source;
}

VdDbGeologyBoreholeViewColumnSet& VdDbGeologyBoreholeViewColumnSet::operator=(
    const VdDbGeologyBoreholeViewColumnSet& source)
{
    // Without this test the set would delete its own columns below before copying them.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbLabelSet::operator=(source);
    m_insertBlock = source.m_insertBlock;
    m_blockName = source.m_blockName;
    clearAllColumn();
    for (const VdRsGeologyBoreholeViewColumn* column : source.m_columns)
    {
        auto* copy = new VdRsGeologyBoreholeViewColumn(*column);
        // append sets the previous link only, so the next link is cleared here; the last copy
        // would otherwise keep whatever link it came with. For the other copies, the following
        // append fills it in.
        copy->setNextColumn(nullptr);
        append(copy);
    }
    return *this;
}

// Frees the records without asking the owner, so the set can be destroyed whatever the owner's
// open state is.
VdDbGeologyBoreholeViewColumnSet::~VdDbGeologyBoreholeViewColumnSet()
{
    vdDbGeologyBoreholeViewColumnSet::deleteColumns(m_columns);
}

void VdDbGeologyBoreholeViewColumnSet::createDefault()
{
    using vdDbGeologyBoreholeViewColumnSet::entryOf;
    assertWriteEnabled();
    // The element column folder is found without the style manager's abort: a drawing without
    // the geology style tree gets no column.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // Goes down from the borehole view root to the column styles, then the element folder, then
    // the named style. A step that finds nothing passes null to the next one, so the single test
    // below covers the whole chain.
    const AcDbObjectId columns = entryOf(VdGoStyleManager::rootBoreholeView(db), L"Borehole_View_Column_Styles");
    const AcDbObjectId folder = entryOf(columns, L"Borehole_View_Column_Element");
    const AcDbObjectId standard = entryOf(folder, L"Стандартный");
    if (standard.isNull())
        return;
    auto* column = new VdRsGeologyBoreholeViewColumn(VdRsGeologyBoreholeViewColumn::kElement);
    column->setStyle(standard);
    column->setGap(5.0);
    append(column);
}

void VdDbGeologyBoreholeViewColumnSet::setOwnerDbObject(AcDbObject* owner)
{
    m_owner = owner;
    // ownerDbObject is asked again after m_owner is stored: with a null owner the columns get the
    // set itself, where passing the argument on would hand them null.
    for (VdRsGeologyBoreholeViewColumn* column : m_columns)
        column->setOwnerDbObject(ownerDbObject());
}

AcDbObject* VdDbGeologyBoreholeViewColumnSet::ownerDbObject() const
{
    return m_owner != nullptr ? m_owner : const_cast<VdDbGeologyBoreholeViewColumnSet*>(this);
}

void VdDbGeologyBoreholeViewColumnSet::assertReadEnabled() const
{
    // The qualified name calls the base check directly. Without an owner the target is this set,
    // and a virtual call would come straight back here without end.
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbGeologyBoreholeViewColumnSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

int VdDbGeologyBoreholeViewColumnSet::count() const
{
    assertReadEnabled();
    return m_columns.length();
}

VdRsGeologyBoreholeViewColumn* VdDbGeologyBoreholeViewColumnSet::at(int index) const
{
    assertReadEnabled();
    return index >= 0 && index < m_columns.length() ? m_columns[index] : nullptr;
}

VdRsGeologyBoreholeViewColumn* VdDbGeologyBoreholeViewColumnSet::first() const
{
    return at(0);
}

VdRsGeologyBoreholeViewColumn* VdDbGeologyBoreholeViewColumnSet::last() const
{
    // On an empty set this asks for index -1, which at answers with null.
    return at(m_columns.length() - 1);
}

int VdDbGeologyBoreholeViewColumnSet::append(VdRsGeologyBoreholeViewColumn* column)
{
    assertWriteEnabled();
    column->setOwnerDbObject(ownerDbObject());
    if (!m_columns.isEmpty())
    {
        // Both links are made while last() still names the old last column; after the append below
        // it would name the new one.
        column->setPrevColumn(m_columns.last());
        m_columns.last()->setNextColumn(column);
    }
    else
        column->setPrevColumn(nullptr);
    m_columns.append(column);
    return m_columns.length() - 1;
}

bool VdDbGeologyBoreholeViewColumnSet::insertAt(int index, VdRsGeologyBoreholeViewColumn* column)
{
    // Index equal to the length is allowed and adds at the end: with three columns, index 3 gives
    // column 2 as the previous one and no next one. The test precedes the write check, so a
    // refused call does not need an open set.
    if (index < 0 || index > m_columns.length() || column == nullptr)
        return false;
    assertWriteEnabled();
    column->setOwnerDbObject(ownerDbObject());
    VdRsGeologyBoreholeViewColumn* prev = index > 0 ? m_columns[index - 1] : nullptr;
    VdRsGeologyBoreholeViewColumn* next = index < m_columns.length() ? m_columns[index] : nullptr;
    column->setPrevColumn(prev);
    column->setNextColumn(next);
    if (prev != nullptr)
        prev->setNextColumn(column);
    if (next != nullptr)
        next->setPrevColumn(column);
    m_columns.insertAt(index, column);
    return true;
}

void VdDbGeologyBoreholeViewColumnSet::removeAt(int index)
{
    if (index < 0 || index >= m_columns.length())
        return;
    assertWriteEnabled();
    // The neighbours are taken and joined before the delete, while the array still has its old
    // indices. Removing column 1 of three links columns 0 and 2 to each other; at either end the
    // missing neighbour is null.
    VdRsGeologyBoreholeViewColumn* prev = index > 0 ? m_columns[index - 1] : nullptr;
    VdRsGeologyBoreholeViewColumn* next = index + 1 < m_columns.length() ? m_columns[index + 1] : nullptr;
    if (prev != nullptr)
        prev->setNextColumn(next);
    if (next != nullptr)
        next->setPrevColumn(prev);
    delete m_columns[index];
    m_columns.removeAt(index);
}

int VdDbGeologyBoreholeViewColumnSet::moveColumnLeft(int index)
{
    if (index <= 0 || index >= count())
        return 0;
    // The copy is needed because removeAt deletes the original. From A B C, moving index 2 left
    // leaves A B, and inserting at 1 gives A C B.
    auto* copy = new VdRsGeologyBoreholeViewColumn(*m_columns[index]);
    removeAt(index);
    insertAt(index - 1, copy);
    return 1;
}

int VdDbGeologyBoreholeViewColumnSet::moveColumnRight(int index)
{
    if (index < 0 || index + 1 >= count())
        return 0;
    // After the removal the later columns have moved down by one, so index + 1 is the place after
    // the old right neighbour. From A B C, moving index 0 right leaves B C, and inserting at 1
    // gives B A C.
    auto* copy = new VdRsGeologyBoreholeViewColumn(*m_columns[index]);
    removeAt(index);
    insertAt(index + 1, copy);
    return 1;
}

void VdDbGeologyBoreholeViewColumnSet::clearAllColumn()
{
    vdDbGeologyBoreholeViewColumnSet::deleteColumns(m_columns);
}

int VdDbGeologyBoreholeViewColumnSet::insertBlock() const
{
    assertReadEnabled();
    return m_insertBlock;
}

void VdDbGeologyBoreholeViewColumnSet::setInsertBlock(int insert)
{
    assertWriteEnabled();
    m_insertBlock = insert;
}

CString VdDbGeologyBoreholeViewColumnSet::blockName() const
{
    assertReadEnabled();
    return m_blockName;
}

void VdDbGeologyBoreholeViewColumnSet::setBlockName(const CString& name)
{
    assertWriteEnabled();
    m_blockName = name;
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // Only zero or nonzero is filed, so a stored 5 comes back as 1.
    filer->writeBoolean(m_insertBlock != 0);
    filer->writeString(m_blockName);
    filer->writeInt32(m_columns.length());
    for (const VdRsGeologyBoreholeViewColumn* column : m_columns)
        if (const Acad::ErrorStatus es = column->dwgOutFields(filer); es != Acad::eOk)
            return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnSet::dwgInFields(AcDbDwgFiler* filer)
{
    using vdDbGeologyBoreholeViewColumnSet::deleteColumns;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The present columns and block fields stay as they are for this version.
    if (version == 0)
        return filer->filerStatus();

    // Read aside and taken only when the whole set was read: a set inside a view is read
    // inside the view's own record.
    Adesk::Boolean insertBlock = false;
    filer->readBoolean(&insertBlock);
    const CString blockName = vdstReadString(filer);
    Adesk::Int32 columnCount = 0;
    filer->readInt32(&columnCount);
    // The count is used only after the status shows that the reads before it succeeded.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // A column takes at least its version.
    if (!vdstFilerHolds(filer, columnCount, 1))
    {
        // The status is also set on the filer, so an enclosing reader that looks only there still
        // sees the failure.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    AcArray<VdRsGeologyBoreholeViewColumn*> columns;
    for (Adesk::Int32 i = 0; i < columnCount; ++i)
    {
        auto* column = new VdRsGeologyBoreholeViewColumn(VdRsGeologyBoreholeViewColumn::kElement);
        Acad::ErrorStatus es = column->dwgInFields(filer);
        // A record may answer eOk while the filer itself has failed, so both are checked before
        // the record is kept.
        if (es == Acad::eOk)
            es = filer->filerStatus();
        if (es != Acad::eOk)
        {
            // The failing record is not in the list yet and has to be deleted separately from
            // those already read.
            delete column;
            deleteColumns(columns);
            return es;
        }
        columns.append(column);
    }
    m_insertBlock = insertBlock ? 1 : 0;
    m_blockName = blockName;
    clearAllColumn();
    // append gives each record its owner and previous link and takes it over; the local array only
    // holds pointers, so its end deletes nothing.
    for (VdRsGeologyBoreholeViewColumn* column : columns)
        append(column);
    return filer->filerStatus();
}
