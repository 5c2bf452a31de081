/*
 * Keeps a style's name, description, stamps and type string, and keeps the owning tree node's list
 * in step with the object. A rename goes to the node first, opened through ownerId, and then to
 * the object and its modification stamp. Erasing takes the entry out of the node and unerasing
 * puts it back, working on the parent recorded by setParentForErase when that is the owner. While
 * the node-erase flag is set the list is left alone. The filing methods write and read the same
 * fields in one fixed order.
 */
#include "VdDbStyleObject.h"

#include "VdDbTreeNode.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"
#include "rx/AcRxMembers.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdDbStyleObject, AcDbObject)

VdDbStyleObject::VdDbStyleObject() : m_typeString(L"Базовый объект стиля") {}

// During construction the object has no owner yet, so the setName inside the assignment skips the
// tree node and just stores the name. The type string set by the default constructor is replaced
// by the source's.
VdDbStyleObject::VdDbStyleObject(const VdDbStyleObject& source) : VdDbStyleObject()
{
    *this = source;
}

VdDbStyleObject::~VdDbStyleObject() = default;

VdDbStyleObject& VdDbStyleObject::operator=(const VdDbStyleObject& source)
{
    if (this == &source)
        return *this;
    // Must come before the stamps are copied: a changed name makes setName stamp the current user
    // and time, and the lines below then put the source's stamp over that. The description is
    // assigned directly, since setDescription would renew the stamp again.
    setName(source.m_name);
    m_description = source.m_description;
    m_createdName = source.m_createdName;
    m_createdDate = source.m_createdDate;
    m_modifiedName = source.m_modifiedName;
    m_modifiedDate = source.m_modifiedDate;
    m_typeString = source.m_typeString;
    return *this;
}

CString VdDbStyleObject::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdDbStyleObject::setName(const CString& name)
{
    assertWriteEnabled();
    if (m_name.Compare(name) == 0)
        return;
    if (!ownerId().isNull())
    {
        AcDbObject* owner = nullptr;
        // The owner must be available for write. If it cannot be opened, the rename stops here and
        // the object keeps its old name, so that it still matches the node's key.
        const Acad::ErrorStatus es = acdbOpenAcDbObject(owner, ownerId(), AcDb::kForWrite);
        if (es != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdDbStyleObject", __LINE__, es);
            return;
        }
        // Needs the old name to find the entry, so it runs before m_name changes. The node's
        // lookup ignores case, so going from "Wall" to "wall" finds the entry and stores the new
        // spelling. An owner of another class is closed unchanged.
        if (VdDbTreeNode* node = VdDbTreeNode::cast(owner))
            node->renameKey(m_name, name);
        owner->close();
    }
    m_name = name;
    updateModified();
}

CString VdDbStyleObject::description() const
{
    assertReadEnabled();
    return m_description;
}

// Renews the modification stamp even when the text is the same, unlike setName.
void VdDbStyleObject::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
    updateModified();
}

void VdDbStyleObject::updateCreated()
{
    assertWriteEnabled();
    m_createdName = vdstLoginName();
    m_createdDate.getLocalTime();
    updateModified();
}

void VdDbStyleObject::updateModified()
{
    assertWriteEnabled();
    m_modifiedName = vdstLoginName();
    m_modifiedDate.getLocalTime();
}

void VdDbStyleObject::updateCreatedDefault()
{
    m_createdName = L"Admin";
}

void VdDbStyleObject::updateModifiedDefault()
{
    m_modifiedName = L"Admin";
}

CString VdDbStyleObject::createdName() const
{
    assertReadEnabled();
    return m_createdName;
}

CString VdDbStyleObject::modifiedName() const
{
    assertReadEnabled();
    return m_modifiedName;
}

CString VdDbStyleObject::createdDate() const
{
    assertReadEnabled();
    return vdstDateText(m_createdDate);
}

CString VdDbStyleObject::modifiedDate() const
{
    assertReadEnabled();
    return vdstDateText(m_modifiedDate);
}

CString VdDbStyleObject::typeString() const
{
    assertReadEnabled();
    return m_typeString;
}

void VdDbStyleObject::setTypeString(const CString& typeString)
{
    assertWriteEnabled();
    m_typeString = typeString;
}

// Entries in a VdDbTreeNode are filed as soft ids, so being listed in a tree does not add to the
// count. The fallback of 1 makes an unknown count look like an object in use, not an unused one.
int VdDbStyleObject::referenceCount() const
{
    assertReadEnabled();
    AcDbDatabase* db = database();
    if (objectId().isNull() || db == nullptr)
        return 1;
    AcDbObjectIdArray ids;
    ids.append(objectId());
    // One id goes in, so one number comes out and a single variable serves as the result array.
    Adesk::UInt32 count = 0;
    if (db->countHardReferences(ids, &count) != Acad::eOk)
        return 1;
    return static_cast<int>(count);
}

void VdDbStyleObject::referenceUpdate() const
{
    assertReadEnabled();
}

void VdDbStyleObject::setParentForErase(AcDbObject* parent)
{
    m_parentForErase = parent;
    m_parentForEraseId = parent != nullptr ? parent->objectId() : AcDbObjectId::kNull;
}

void VdDbStyleObject::resetParentForErase()
{
    m_parentForErase = nullptr;
    m_parentForEraseId = AcDbObjectId::kNull;
}

AcDbObjectId VdDbStyleObject::idParenForErase() const
{
    return m_parentForEraseId;
}

AcDbObject* VdDbStyleObject::parenForErase() const
{
    return m_parentForErase;
}

// The base class goes first, and the node's list is edited only once the erase or unerase has been
// accepted.
Acad::ErrorStatus VdDbStyleObject::subErase(Adesk::Boolean erasing)
{
    const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    // Undo and redo bring the node's list back from the node's own record.
    if (ownerId().isNull() || m_nodeErase != 0 || isUndoing())
        return Acad::eOk;
    // A parent that erases this object has recorded itself and is open already.
    VdDbTreeNode* node = nullptr;
    // The recorded parent is used only if it is the owner and a tree node; otherwise node stays
    // null and the owner is opened below.
    if (m_parentForErase != nullptr && m_parentForEraseId == ownerId())
        node = VdDbTreeNode::cast(m_parentForErase);
    // Fixed before the open call fills node, because it decides whether this method closes the
    // node. One that came from the recorded parent belongs to the caller and must stay open.
    const bool opened = node == nullptr;
    if (opened && acdbOpenObject(node, ownerId(), AcDb::kForWrite) != Acad::eOk)
        return Acad::eOk;
    // Removal goes by id, so it does not depend on the key. On unerase, adopt is false because
    // this object is already open and setAt would try to open it again. The entry returns at the
    // end: with A, B, C, erasing and unerasing B gives A, C, B.
    if (erasing)
        node->remove(objectId());
    else
        node->setAt(m_name, objectId(), false);
    if (opened)
        node->close();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbStyleObject::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    // The results of the single writes are not checked; the filer's status at the end reports a
    // failure among them. The order is the one dwgInFields relies on.
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeString(m_createdName);
    m_createdDate.dwgOut(filer);
    filer->writeString(m_modifiedName);
    m_modifiedDate.dwgOut(filer);
    filer->writeString(m_typeString);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbStyleObject::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Checked before any field is read, so a record of unknown layout is left for AutoCAD to keep
    // as a proxy.
    if (version == 1 || version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    m_createdName = vdstReadString(filer);
    m_createdDate.dwgIn(filer);
    m_modifiedName = vdstReadString(filer);
    m_modifiedDate.dwgIn(filer);
    // A version 2 record ends before this string, so the object keeps the type string it already
    // has, such as the one from its constructor.
    if (version >= 3)
        m_typeString = vdstReadString(filer);
    return filer->filerStatus();
}
