#pragma once
// The base of every record kept by value inside a database object (plan elements, labels,
// display styles, polyline elements and the like). A record knows its owner so that reading
// and editing it obey the owner's open state and undo: every getter of a record class starts
// with assertReadEnabled, every setter with assertWriteEnabled. A record without an owner (a
// free copy, a record under construction) skips both checks.
//
// Records have no filing here: each record class files its own 32-bit version and fields,
// called from its owner's filing, and reads them through readWhole, so a refused read leaves
// the record as it was.

#include "VdObjectsExport.h"

#include "rx/AcadErrorStatus.h"

#include <functional>

class AcDbDwgFiler;
class AcDbObject;

class VD_OBJECTS_API VdRsObject
{
public:
    explicit VdRsObject(AcDbObject* owner = nullptr);
    VdRsObject(const VdRsObject& source);
    // Copies the owner pointer only: the target keeps its own class and fields.
    VdRsObject& operator=(const VdRsObject& source);
    virtual ~VdRsObject();

    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // A record that holds child records passes the owner on to them.
    virtual void setOwnerDbObject(AcDbObject* owner);

    AcDbObject* ownerDbObject() const { return m_pOwner; }

    using FieldFiling = std::function<Acad::ErrorStatus(AcDbDwgFiler*)>;
    // Reads a record whole or not at all: `write` files the record as it stands into memory,
    // `read` reads the stream, and when `read` or the filer answers an error and the record no
    // longer files the same, it is read back from what it filed, so a refused read leaves the
    // record, its base parts and its children as they were (children read back are new
    // objects of the same filing). A record class's dwgInFields runs its reading through it (a derived
    // class's reading calls its base's dwgInFields, whole in its turn). The answer is `read`'s,
    // or the filer's error.
    static Acad::ErrorStatus readWhole(AcDbDwgFiler* filer, const FieldFiling& read, const FieldFiling& write);

private:
    AcDbObject* m_pOwner = nullptr; // not owned
};
