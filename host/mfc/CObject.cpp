#include "mfc/CObject.h"

#include "mfc/CArchive.h"
#include "mfc/CException.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// CObject is the root: not serialisable, not creatable, no base.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                       nullptr};
static AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject));

namespace
{
// The serial-class registry. A name may be registered by more than one class (two modules
// defining the same class); the latest registration answers lookups until it is removed.
// The registry is created on first use and never destroyed, so class registrations made by
// static objects of any library can be removed in any order at exit.
struct ClassRegistry
{
    std::mutex mutex;
    std::map<std::string, std::vector<CRuntimeClass*>, std::less<>> byName;
};

ClassRegistry& registry()
{
    static ClassRegistry* instance = new ClassRegistry;
    return *instance;
}

CRuntimeClass* lookUp(std::string_view name)
{
    ClassRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto it = r.byName.find(name);
    if (it == r.byName.end() || it->second.empty())
        return nullptr;
    return it->second.back();
}
} // namespace

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass) : m_class(newClass)
{
    if (m_class == nullptr || m_class->m_lpszClassName == nullptr)
        return;
    ClassRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.byName[m_class->m_lpszClassName].push_back(m_class);
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
    if (m_class == nullptr || m_class->m_lpszClassName == nullptr)
        return;
    ClassRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto it = r.byName.find(std::string_view(m_class->m_lpszClassName));
    if (it == r.byName.end())
        return;
    std::vector<CRuntimeClass*>& classes = it->second;
    const auto found = std::find(classes.rbegin(), classes.rend(), m_class);
    if (found != classes.rend())
        classes.erase(std::next(found).base());
    if (classes.empty())
        r.byName.erase(it);
}

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (base == nullptr)
        return FALSE;
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
    {
        if (c == base)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (className == nullptr)
        return nullptr;
    return lookUp(className);
}

CRuntimeClass* CRuntimeClass::FromName(const wchar_t* className)
{
    if (className == nullptr)
        return nullptr;
    // Class names are ASCII identifiers; a name with any other character matches nothing.
    std::string narrow;
    for (const wchar_t* p = className; *p != L'\0'; ++p)
    {
        if (*p < 0 || *p > 0x7F)
            return nullptr;
        narrow += static_cast<char>(*p);
    }
    return lookUp(narrow);
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* runtimeClass = FromName(className);
    return runtimeClass != nullptr ? runtimeClass->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(const wchar_t* className)
{
    const CRuntimeClass* runtimeClass = FromName(className);
    return runtimeClass != nullptr ? runtimeClass->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    const size_t length = std::strlen(m_lpszClassName);
    if (length > 0xFFFF)
        AfxThrowArchiveException(CArchiveException::badClass);
    // The schema is stored as a WORD: VERSIONABLE_SCHEMA is a property of the class, not
    // of the stored record.
    ar << static_cast<WORD>(m_wSchema) << static_cast<WORD>(length);
    ar.Write(m_lpszClassName, static_cast<UINT>(length));
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* schema)
{
    WORD storedSchema = 0;
    WORD length = 0;
    ar >> storedSchema >> length;
    if (schema != nullptr)
        *schema = storedSchema;
    ar.EnsureAvailable(length);
    std::string name(length, '\0');
    if (ar.Read(name.data(), length) != length)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (name.find('\0') != std::string::npos)
        return nullptr;
    return lookUp(name);
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

CObject* vdReadObjectOfClass(CArchive& ar, const CRuntimeClass* requested)
{
    return ar.ReadObject(requested);
}
