#pragma once
// The database object: the base of everything a drawing holds.
//
// A database-resident object is opened through its id (acdbOpenObject and friends) for read
// (any number of readers), for write (one writer, no readers) or for notify, and closed
// again. Closing a write open that changed the object sends `modified` to its reactors and
// `objectModified` to the database's reactors. The first write-enabling of an object inside
// an undo group files the object's state for undo.
//
// An object made with `new` and not yet added to a database is not resident: it behaves as
// open for write, its id and owner are null, and whoever made it deletes it. It files like a
// resident object (embedded objects are filed inside their owner's stream).
//
// Open-state violations (assertWriteEnabled on an object open for read, ...) are reported
// through acrx_abort; when the abort handler returns, the call returns and the caller goes on.
//
// Filing: every class files its base class first (returning at once when the base fails),
// then its own 32-bit version, then its fields. AcDbObject's own part is: the owner (soft
// pointer id), the extended data, the extension dictionary (hard ownership id). A non-resident
// object writes the same part with null ids, so every stream is self-delimiting.
//
// Drawing: an object is a drawable. The base draws nothing: setAttributes answers
// kDrawableNone, worldDraw answers true (no viewport drawing wanted), viewportDraw does
// nothing. isPersistent is whether the object is resident; id is its object id.

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "gi/AcGiDrawable.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

#include <cstddef>
#include <new>
#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbIdMapping;
class AcDbObjectReactor;
struct resbuf;
namespace vdhost
{
class DwgMemoryFiler;
}

class AcDbObject : public AcGiDrawable
{
public:
    ACRX_DECLARE_MEMBERS(AcDbObject);
    ~AcDbObject() override;

    // Objects live in the memory kept for database objects (DbObjectMemory): a drawing read
    // makes many at once, and a database that goes deletes as many. Builds with the address
    // sanitizer take them from the heap, where it watches each one.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* object, std::size_t bytes) noexcept;
    static void* operator new(std::size_t bytes, std::align_val_t alignment);
    static void operator delete(void* object, std::size_t bytes, std::align_val_t alignment) noexcept;
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    // Identity and ownership. objectId and database are null for a non-resident object.
    AcDbObjectId objectId() const;
    AcDbObjectId ownerId() const { return m_ownerId; }
    virtual Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
    AcDbDatabase* database() const;
    // The handle (null for a non-resident object).
    void getAcDbHandle(AcDbHandle& handle) const;

    // Open state.
    // Ends this open. A write open of a modified object notifies first. Closing a non-resident
    // object does nothing and answers eOk.
    Acad::ErrorStatus close();
    // Read -> write when this is the only reader: eOk, and objectOpenedForModify is sent. eOk
    // and no change when already open for write; eWasOpenForRead when other readers hold it.
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();
    // While the object's close notifies its reactors (open for notify, no other reader), a
    // reactor may write it: upgradeFromNotify makes it write-enabled and tells whether it was
    // already, downgradeToNotify given that answer puts it back. What is written in between
    // stays, and no second modified notification follows. Another state answers
    // eWasOpenForRead (read, or other readers of the notify open) or eInvalidOpenState (closed, or
    // open for notify outside a close); downgradeToNotify of an object not so upgraded answers
    // eNotOpenForWrite.
    Acad::ErrorStatus upgradeFromNotify(Adesk::Boolean& wasWritable);
    Acad::ErrorStatus downgradeToNotify(Adesk::Boolean wasWritable);
    // Ends a write open without keeping the changes made since it began (restored from the
    // state filed when it opened); reactors get `cancelled`.
    Acad::ErrorStatus cancel();
    void assertReadEnabled() const;
    // autoUndo: file the object's state for undo when this is the first change in the current
    // undo group. recordModified: mark the object modified, so closing it notifies.
    void assertWriteEnabled(Adesk::Boolean autoUndo = true, Adesk::Boolean recordModified = true);
    void assertNotifyEnabled() const;
    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isNotifyEnabled() const;
    bool isModified() const;
    bool isModifiedGraphics() const;
    bool isNewObject() const;
    bool isNotifying() const;
    // True while undo restores this object's database.
    bool isUndoing() const;
    bool isErased() const;
    // Whether the object stands in for one of a class that is not loaded (a proxy object or
    // a proxy entity).
    bool isAProxy() const;
    bool isTransactionResident() const { return false; }
    // Whether the object is database-resident.
    bool isDatabaseResident() const { return m_slot != nullptr; }
    void recordGraphicsModified(Adesk::Boolean setModified = true);

    // Erase (true) or unerase (false); the object must be open for write (an erased object is
    // opened with openErased true). subErase runs first and may refuse with a status, which
    // ends the call with that status and changes nothing. Then the flag changes, reactors get
    // `erased` and the database reactors objectErased. eWasErased / eWasNotErased when the
    // object is already in the asked state; eCannotBeErasedByCaller for an object its drawing
    // cannot do without (a symbol table, the named objects dictionary, a space, layer "0", a
    // standard linetype, a record the header names as current; see AcDbDatabase.h).
    Acad::ErrorStatus erase(Adesk::Boolean erasing = true);

    // The resident object, open for write, gives its id, handle, owner and (as asked) extended
    // data and extension dictionary to newObject, which must not be resident (eAlreadyInDb);
    // newObject becomes the resident object, open for write in its place, and this object
    // leaves the database. Answers eObjectToBeDeleted: the caller deletes this object.
    Acad::ErrorStatus handOverTo(AcDbObject* newObject, Adesk::Boolean keepXData = true,
                                 Adesk::Boolean keepExtDict = true);
    // Exchanges ids (and handles) with the object of otherId (same database, not open), so
    // every reference to either now reaches the other.
    Acad::ErrorStatus swapIdWith(AcDbObjectId otherId, Adesk::Boolean swapXdata = false,
                                 Adesk::Boolean swapExtDict = false);

    // Filing. dwgIn/dwgOut wrap the fields with the object's class and handle check as the
    // drawing file needs them; the *Fields functions are what classes override.
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
    virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    // dwgInFields whole or not at all: when any class of the chain (the host's parts included)
    // refuses the stream, or leaves the filer in error, the object is read back from what it
    // filed before, so a refused read changes nothing at any level. dwgIn, copyFrom and undo
    // read through it; the answer is dwgInFields's (or the filer's error).
    Acad::ErrorStatus dwgInFieldsWhole(AcDbDwgFiler* filer);
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dxfIn(AcDbDxfFiler* filer);
    Acad::ErrorStatus dxfOut(AcDbDxfFiler* filer) const;

    // Copies the other object's fields through a copy filer (its dwgOutFields into this
    // object's dwgInFields), keeping this object's id and owner. eNullObjectPointer for null,
    // eNotThatKindOfClass when other is not of this object's class, eOk for itself.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    // Cloning into the owner's drawing (deepClone: the owner is of the object's database) or
    // another one (wblockClone: owner is an object of the destination or the destination
    // database itself). The default makes a copy through a clone filer, places it into the
    // owner (entity into a block, record into a table merged by name, entry into a dictionary
    // under its key), records the pair in idMap, clones what the object owns, and answers the
    // copy open for write; the copy's references are translated later by the clone operation
    // (AcDbDatabase::deepCloneObjects, wblockCloneObjects). clone is null (eOk) when the
    // object maps onto an existing record or was cloned already; classes may answer no copy
    // (null, eOk) too.
    Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                Adesk::Boolean isPrimary = true) const;
    Acad::ErrorStatus wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                  Adesk::Boolean isPrimary = true) const;

    // Extended data: a chain of 1001 (application name) groups each followed by its 1000..1071
    // items. xData answers a copy (all applications, or the one named), which the caller frees
    // with acutRelRb; null when there is none. setXData replaces the data of each application
    // the chain names (an application with no items is removed); every application must be
    // registered in the database's application table (eInvalidInput otherwise, nothing
    // changed). A non-resident object takes any application name.
    resbuf* xData(const ACHAR* regappName = nullptr) const;
    virtual Acad::ErrorStatus setXData(const resbuf* xdata);
    // The extension dictionary: owned by this object (hard ownership), created on demand.
    AcDbObjectId extensionDictionary() const { return m_extDict; }
    Acad::ErrorStatus createExtensionDictionary();
    // Erases the extension dictionary when it is empty; eContainerNotEmpty otherwise.
    Acad::ErrorStatus releaseExtensionDictionary();

    // Transient reactors: not owned, not filed. One reactor may watch many objects; adding it
    // twice has no effect; removing one that is absent is harmless. The list may change while
    // it is being notified.
    void addReactor(AcDbObjectReactor* reactor) const;
    void removeReactor(AcDbObjectReactor* reactor) const;

    // The drawable (AcDbObjectDrawable.cpp).
    Adesk::Boolean isPersistent() const override;
    AcDbObjectId id() const override;

protected:
    AcDbObject();
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
    // The erase hook: the base answers eOk. Overrides call it first and return its status
    // when it is not eOk.
    virtual Acad::ErrorStatus subErase(Adesk::Boolean erasing);
    virtual Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary = true) const;
    virtual Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary = true) const;

private:
    friend struct vdhost::DbSlot;
    friend class vdhost::DbObjectAccess;

    AcDbObject(const AcDbObject&) = delete;
    AcDbObject& operator=(const AcDbObject&) = delete;

    // Where the object lives (null when not resident) and its open state.
    vdhost::DbSlot* m_slot = nullptr;
    AcDbObjectId m_ownerId;
    AcDbObjectId m_extDict;
    resbuf* m_xdata = nullptr;
    // The state before the first change of the present write open (for cancel), or null.
    vdhost::DwgMemoryFiler* m_cancelState = nullptr;
    mutable std::vector<AcDbObjectReactor*>* m_reactors = nullptr;
    Adesk::UInt32 m_undoGroupSerial = 0; // the undo group that last filed this object's state
    Adesk::UInt16 m_readers = 0;
    Adesk::UInt8 m_openMode = 0; // 0 closed, 1 read, 2 write, 3 notify
    Adesk::UInt8 m_flags = 0;    // modified, graphics modified, notifying, new ...
};

// Opening by id. openErased false: an erased object answers eWasErased (80). A read open of
// an object open for write answers eWasOpenForWrite (83); one of an object open for notify
// joins its readers (reactors read the object whose close they are told of); a write open of an object open for read answers eWasOpenForRead
// (82), open for write eWasOpenForWrite. A null id answers eNullObjectId, an id whose
// database is gone eUnknownHandle. obj is null whenever the answer is not eOk.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

// Opens as class T: an object of another class is closed again and answers
// eNotThatKindOfClass (46), leaving obj null.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead,
                                 bool openErased = false)
{
    obj = nullptr;
    AcDbObject* opened = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbObject(opened, id, mode, openErased);
    if (es != Acad::eOk)
        return es;
    T* typed = T::cast(opened);
    if (typed == nullptr)
    {
        opened->close();
        return Acad::eNotThatKindOfClass;
    }
    obj = typed;
    return Acad::eOk;
}
