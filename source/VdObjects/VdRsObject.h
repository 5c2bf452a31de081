#pragma once
// The base of every record kept by value inside a database object (plan elements, labels,
// display styles, polyline elements and the like). A record knows its owner so that reading
// and editing it obey the owner's open state and undo: every getter of a record class starts
// with assertReadEnabled, every setter with assertWriteEnabled. A record without an owner (a
// free copy, a record under construction) skips both checks.
//
// Records have no filing here: each record class files its own 32-bit version and fields,
// called from its owner's filing.

#include "VdObjectsExport.h"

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

private:
    AcDbObject* m_pOwner = nullptr; // not owned
};
