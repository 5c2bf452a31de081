#pragma once
// Open pointers: an object opened through the pointer is closed when the pointer goes (or is
// closed, or opens another). An object the pointer made (create) or was given (acquire) that
// is not database-resident is deleted instead; once resident (added to a database while the
// pointer holds it) it is closed like an opened one.
//
//   AcDbObjectPointer<AcDbDictionary> dict(id, AcDb::kForWrite);
//   if (dict.openStatus() != Acad::eOk)
//       return dict.openStatus();
//   dict->setAt(...);

#include "db/AcDbObject.h"

template <class T> class AcDbObjectPointer
{
public:
    AcDbObjectPointer() = default;
    AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false)
    {
        open(id, mode, openErased);
    }
    ~AcDbObjectPointer() { closeHeld(); }
    AcDbObjectPointer(const AcDbObjectPointer&) = delete;
    AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;

    // eOk while the pointer holds an object; the failed open's status, or eNullObjectPointer
    // when it holds none.
    Acad::ErrorStatus openStatus() const { return m_status; }
    T* object() const { return m_object; }
    T* operator->() const { return m_object; }
    operator T*() const { return m_object; }

    // Lets go of what the pointer holds, then opens the object as T (see acdbOpenObject).
    Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false)
    {
        closeHeld();
        m_status = acdbOpenObject(m_object, id, mode, openErased);
        return m_status;
    }
    // Closes (or deletes) the held object; eNullObjectPointer when there is none.
    Acad::ErrorStatus close()
    {
        if (m_object == nullptr)
            return Acad::eNullObjectPointer;
        return closeHeld();
    }
    // Hands the held object to the caller, who closes (or deletes) it; the pointer holds
    // nothing after.
    Acad::ErrorStatus release(T*& object)
    {
        object = m_object;
        m_object = nullptr;
        m_status = Acad::eNullObjectPointer;
        return object != nullptr ? Acad::eOk : Acad::eNullObjectPointer;
    }
    // Takes an open (or non-resident) object; object becomes null.
    Acad::ErrorStatus acquire(T*& object)
    {
        if (object == nullptr)
            return Acad::eNullObjectPointer;
        closeHeld();
        m_object = object;
        object = nullptr;
        m_status = Acad::eOk;
        return Acad::eOk;
    }
    // A new non-resident T.
    Acad::ErrorStatus create()
    {
        closeHeld();
        m_object = new T();
        m_status = Acad::eOk;
        return Acad::eOk;
    }

private:
    Acad::ErrorStatus closeHeld()
    {
        Acad::ErrorStatus es = Acad::eOk;
        if (m_object != nullptr)
        {
            if (m_object->isDatabaseResident())
                es = m_object->close();
            else
                delete m_object;
        }
        m_object = nullptr;
        m_status = Acad::eNullObjectPointer;
        return es;
    }

    T* m_object = nullptr;
    Acad::ErrorStatus m_status = Acad::eNullObjectPointer;
};

template <class T> using AcDbSmartObjectPointer = AcDbObjectPointer<T>;
