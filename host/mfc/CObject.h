#pragma once
// CObject and its run-time class information: class name, schema, dynamic creation,
// IsKindOf, and the serial-class registry that maps a class name read from an archive to the
// class. Classes register when their module is loaded (a static AFX_CLASSINIT in
// IMPLEMENT_DYNAMIC and friends) and unregister when it is unloaded.

#include "win/WinTypes.h"

class CArchive;
class CObject;

struct CRuntimeClass
{
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                  // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)(); // null: not dynamically creatable
    CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const; // null when the class cannot be created
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;

    // Registered classes by name (exact, case-sensitive match), or null.
    static CRuntimeClass* FromName(const char* className);
    static CRuntimeClass* FromName(const wchar_t* className);
    static CObject* CreateObject(const char* className);
    static CObject* CreateObject(const wchar_t* className);

    // The class record of an archive: WORD schema, WORD name length, the name's bytes.
    void Store(CArchive& ar) const;
    // Reads a class record; null when the named class is not registered (the schema read is
    // returned through `schema` either way).
    static CRuntimeClass* Load(CArchive& ar, UINT* schema);
};

// Registers a class in the serial-class registry for its lifetime.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* newClass);
    ~AFX_CLASSINIT();
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

private:
    CRuntimeClass* m_class;
};

// OR-ed into a schema number: objects of older schemas are read too, and Serialize asks
// CArchive::GetObjectSchema which one it is reading.
#define VERSIONABLE_SCHEMA (0x80000000)

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

class CObject
{
public:
    static CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
    BOOL IsSerializable() const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                           \
    DECLARE_DYNCREATE(class_name)                                                                            \
    friend CArchive& operator>>(CArchive& ar, class_name*& object)                                           \
    {                                                                                                        \
        object = static_cast<class_name*>(vdReadObjectOfClass(ar, RUNTIME_CLASS(class_name)));               \
        return ar;                                                                                           \
    }

#define VD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                               \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)),        \
                                                   static_cast<UINT>(schema), create,                        \
                                                   RUNTIME_CLASS(base_class_name)};                          \
    static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));                                      \
    CRuntimeClass* class_name::GetRuntimeClass() const                                                       \
    {                                                                                                        \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    VD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject()                                                                      \
    {                                                                                                        \
        return new class_name;                                                                               \
    }                                                                                                        \
    VD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                               \
    CObject* class_name::CreateObject()                                                                      \
    {                                                                                                        \
        return new class_name;                                                                               \
    }                                                                                                        \
    VD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// Reads an object record and checks that it is of `requested` (or derived from it); a
// mismatch throws CArchiveException::badClass. Used by DECLARE_SERIAL's extraction operator.
CObject* vdReadObjectOfClass(CArchive& ar, const CRuntimeClass* requested);
