/*
 * Keeps a label layout and a list of child style ids, and holds that list in step with the
 * database as children are made, added, erased and restored. The list stores ids, so finding a
 * child by name means opening the children one after another. Creating a child goes through clone,
 * the database and then the list, while erasing runs the other way: the child's subErase finds its
 * owner and edits the owner's list. The layout refers back to its style, and that link is set
 * again after each copy and each read.
 */
#include "VdDbLabelStyle.h"

#include "VdDbTreeNode.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbLabelStyle, VdDbStyleObject, 29, 6, 3071, VDDBLABELSTYLE,
                        VdStyles | Стиль подписей)

VdDbLabelStyle::VdDbLabelStyle() : m_layout(nullptr)
{
    m_layout.setOwnerStyle(this);
}

// Delegates to the default constructor first, so the layout has its owner before the assignment
// runs.
VdDbLabelStyle::VdDbLabelStyle(const VdDbLabelStyle& source) : VdDbLabelStyle()
{
    *this = source;
}

VdDbLabelStyle::~VdDbLabelStyle() = default;

VdDbLabelStyle& VdDbLabelStyle::operator=(const VdDbLabelStyle& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStyleObject::operator=(source);
    copyData(source);
    return *this;
}

void VdDbLabelStyle::copyData(const VdDbLabelStyle& source)
{
    assertWriteEnabled();
    if (this == &source)
        return;
    // Ids are copied, not the objects behind them: afterwards both styles list the same children,
    // whose owner is unchanged.
    m_parentId = source.m_parentId;
    m_children = source.m_children;
    m_layout = source.m_layout;
    // Repeated after the assignment so that the layout refers to this style, whatever the
    // assignment did with the link.
    m_layout.setOwnerStyle(this);
}

// The reference leads into this style's own member, so it must not outlive the style or be used
// after it is closed. The property accessors below reach into the same layout.
VdRsLabelLayout& VdDbLabelStyle::layout()
{
    assertReadEnabled();
    return m_layout;
}

const VdRsLabelLayout& VdDbLabelStyle::layout() const
{
    assertReadEnabled();
    return m_layout;
}

VdStPropertyTextStyle& VdDbLabelStyle::textStyle()
{
    assertReadEnabled();
    return m_layout.textStyle();
}

VdStPropertyBoolean& VdDbLabelStyle::visibility()
{
    assertReadEnabled();
    return m_layout.visibility();
}

VdStPropertyEnum& VdDbLabelStyle::displayMode()
{
    assertReadEnabled();
    return m_layout.displayMode();
}

VdStPropertyLayer& VdDbLabelStyle::layer()
{
    assertReadEnabled();
    return m_layout.layer();
}

VdStPropertyEnum& VdDbLabelStyle::orientationReference()
{
    assertReadEnabled();
    return m_layout.orientationReference();
}

VdStPropertyBoolean& VdDbLabelStyle::planReadableText()
{
    assertReadEnabled();
    return m_layout.planReadableText();
}

VdStPropertyDouble& VdDbLabelStyle::planReadableBias()
{
    assertReadEnabled();
    return m_layout.planReadableBias();
}

VdStPropertyEnum& VdDbLabelStyle::forceInsertionType()
{
    assertReadEnabled();
    return m_layout.forceInsertionType();
}

VdStPropertyBoolean& VdDbLabelStyle::forceInsideCurve()
{
    assertReadEnabled();
    return m_layout.forceInsideCurve();
}

AcDbObjectId VdDbLabelStyle::parent() const
{
    assertReadEnabled();
    return m_parentId;
}

int VdDbLabelStyle::count() const
{
    assertReadEnabled();
    return m_children.length();
}

AcDbObjectId VdDbLabelStyle::at(int index) const
{
    assertReadEnabled();
    return m_children[index];
}

// The id is filled in before the child is opened, so it is valid even when opening fails; the name
// then keeps the caller's value.
AcDbObjectId VdDbLabelStyle::at(int index, CString& name, AcDbObjectId& id) const
{
    assertReadEnabled();
    id = m_children[index];
    VdDbLabelStyle* child = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(child, id, AcDb::kForRead);
    if (es != Acad::eOk)
    {
        vdstAbortOnStatus(L"VdDbLabelStyle", __LINE__, es);
        return id;
    }
    name = child->name();
    child->close();
    return id;
}

AcDbObjectId VdDbLabelStyle::at(const CString& name) const
{
    assertReadEnabled();
    for (int i = 0; i < m_children.length(); ++i)
    {
        VdDbLabelStyle* child = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(child, m_children[i], AcDb::kForRead);
        if (es != Acad::eOk)
        {
            // A child that cannot be opened does not end the search; the ones after it are still
            // compared.
            vdstAbortOnStatus(L"VdDbLabelStyle", __LINE__, es);
            continue;
        }
        const bool found = child->name().Compare(name) == 0;
        child->close();
        if (found)
            return m_children[i];
    }
    return AcDbObjectId();
}

bool VdDbLabelStyle::isNameExist(const CString& name) const
{
    return !at(name).isNull();
}

AcDbObjectId VdDbLabelStyle::create(const CString& name)
{
    assertWriteEnabled();
    // An existing child is returned as it is, so calling this twice with one name yields one
    // child.
    const AcDbObjectId existing = at(name);
    if (!existing.isNull())
        return existing;
    AcDbDatabase* db = database();
    if (db == nullptr)
        return AcDbObjectId();
    // Until the database accepts the copy it belongs to this function, which deletes it on
    // failure. Once added it belongs to the database and must be closed, not deleted.
    auto* copy = VdDbLabelStyle::cast(clone());
    if (copy == nullptr)
        return AcDbObjectId();
    // The copy is a new child: it takes over none of this style's children.
    copy->m_children.removeAll();
    // The copy came with this style's own parent; it has to point one level lower, at this style.
    copy->m_parentId = objectId();
    AcDbObjectId id;
    if (db->addAcDbObject(id, copy) != Acad::eOk)
    {
        delete copy;
        return AcDbObjectId();
    }
    copy->setName(name);
    copy->setOwnerId(objectId());
    copy->close();
    // The id is listed last, so no failure above leaves an entry without an object.
    m_children.append(id);
    return id;
}

int VdDbLabelStyle::append(const AcDbObjectId& id, bool takeOwnership)
{
    assertWriteEnabled();
    // Refusing an id already listed matters because remove takes out a single entry for it.
    if (m_children.contains(id))
        return 0;
    if (takeOwnership)
    {
        VdDbLabelStyle* child = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(child, id, AcDb::kForWrite);
        // The owner is changed before the id is listed: if the child cannot be opened for write,
        // the list stays as it was and the answer is 0.
        if (es != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdDbLabelStyle", __LINE__, es);
            return 0;
        }
        child->setOwnerId(objectId());
        child->close();
    }
    m_children.append(id);
    return 1;
}

void VdDbLabelStyle::remove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    int index = 0;
    if (m_children.find(id, index))
        m_children.removeAt(index);
}

void VdDbLabelStyle::remove(const CString& name)
{
    assertWriteEnabled();
    const AcDbObjectId id = at(name);
    if (!id.isNull())
        remove(id);
}

void VdDbLabelStyle::removeAll()
{
    assertWriteEnabled();
    m_children.removeAll();
    // Gives back the array's memory as well, which removeAll alone keeps for reuse.
    m_children.setPhysicalLength(0);
}

// Runs for erasing and unerasing alike. After the base has agreed, the owner's list is edited
// through the owner if it is a tree node or a label style; an owner of another class is left
// alone.
Acad::ErrorStatus VdDbLabelStyle::subErase(Adesk::Boolean erasing)
{
    const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    // Undo and redo bring the owner's list back from the owner's own record.
    if (ownerId().isNull() || nodeEraseFlag() != 0 || isUndoing())
        return Acad::eOk;
    // A parent that erases this style has recorded itself and is open already.
    AcDbObject* owner = nullptr;
    // An owner that is erasing this style is already open, so opening it for write again would
    // fail; the pointer it left is used instead.
    if (parenForErase() != nullptr && idParenForErase() == ownerId())
        owner = parenForErase();
    const bool opened = owner == nullptr;
    if (opened)
    {
        const Acad::ErrorStatus openStatus = acdbOpenAcDbObject(owner, ownerId(), AcDb::kForWrite);
        if (openStatus != Acad::eOk)
        {
            // The erase itself has gone through by now, so eOk is returned even though the owner's
            // list could not be updated.
            vdstAbortOnStatus(L"VdDbLabelStyle", __LINE__, openStatus);
            return Acad::eOk;
        }
    }
    if (VdDbTreeNode* node = VdDbTreeNode::cast(owner))
    {
        if (erasing)
            node->remove(objectId());
        else
            node->setAt(name(), objectId(), false);
    }
    else if (VdDbLabelStyle* parentStyle = VdDbLabelStyle::cast(owner))
    {
        if (erasing)
            parentStyle->remove(objectId());
        else
            parentStyle->append(objectId(), false);
    }
    // Closes the owner just when it was opened here; one that was already open is still in use by
    // its caller.
    if (opened)
        owner->close();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLabelStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // The order of layout, parent, count and ids is the one dwgInFields relies on. The results of
    // the single writes are not looked at, since the filer's status at the end reports a failure.
    m_layout.dwgOutFields(filer);
    // Hard pointers make a purge treat the parent and the children as in use.
    filer->writeHardPointerId(m_parentId);
    filer->writeInt32(m_children.length());
    for (int i = 0; i < m_children.length(); ++i)
        filer->writeHardPointerId(m_children[i]);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbLabelStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    // What follows a layout that could not be read is not where it should be.
    es = m_layout.dwgInFields(filer);
    // Done before the status is checked, so the layout has its owner after a failed read too.
    m_layout.setOwnerStyle(this);
    if (es != Acad::eOk)
        return es;
    AcDbHardPointerId parentId;
    if (filer->readHardPointerId(&parentId) == Acad::eOk)
        m_parentId = parentId;
    // The old children are dropped before the count is read: a failure from here on leaves the
    // list empty or holding the ids read so far.
    m_children.removeAll();
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // Each child takes one id in the stream, hence the 1. The check comes before the loop so that
    // a damaged count does not drive it.
    if (!vdstFilerHolds(filer, count, 1))
        return Acad::eFilerError;
    // The ids are taken as they read: a count that the filer could not check sizes nothing.
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbHardPointerId id;
        if ((es = filer->readHardPointerId(&id)) != Acad::eOk)
            return es;
        m_children.append(id);
    }
    return filer->filerStatus();
}
