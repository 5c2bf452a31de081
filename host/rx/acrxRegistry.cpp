/*
 * Keeps the process's run-time classes and services in dictionaries under one root, built on first
 * use by sys(). rxInitClass goes through newAcRxClass, which checks name and parent, has
 * AcRxClassFactory::make build the object and enters it; a table beside the dictionaries records
 * which static pointers stand for which class object. A name clash or a missing parent throws
 * while a registration scope is open and otherwise goes to acrx_abort, which may return, so the
 * code after it must still leave a valid state. newAcRxClass fills no child lists;
 * acrxBuildClassHierarchy derives them from the parent pointers.
 */
#include "rx/acrxRegistry.h"

#include "rx/AcRxClassFactory.h"
#include "rx/AcRxService.h"
#include "rx/RxClassRefused.h"
#include "rx/RxRegistrationScope.h"
#include "rx/acrxAbort.h"
#include "win/WinString.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
struct SysRegistry
{
    AcRxDictionary* root;
    AcRxDictionary* classes;
    AcRxDictionary* services;
    // The static class pointers (a class's gpDesc) that made or adopted each live class object.
    // A class object leaves this table when it is deleted, so a class made later at the same
    // address is never taken for the deleted one by a static that still points there.
    std::unordered_map<const AcRxClass*, std::vector<AcRxClass* const*>> owners;
};

void enter(AcRxDictionary* classes, AcRxClass* cls)
{
    classes->atPut(cls->name(), cls);
}

// The root classes come straight from the factory: newAcRxClass would call sys() again while its
// static is still being initialised, and would refuse AcRxObject for having no parent.
SysRegistry* start()
{
    auto* sys = new SysRegistry{new AcRxDictionary, new AcRxDictionary, new AcRxDictionary, {}};
    sys->root->atPut(ACRX_CLASS_DICTIONARY, sys->classes);
    sys->root->atPut(ACRX_SERVICE_DICTIONARY, sys->services);
    // Made first, because the other three root classes take it as their parent.
    AcRxClass* object =
        AcRxClassFactory::make(ACRX_T("AcRxObject"), nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    enter(sys->classes, object);
    enter(sys->classes,
          AcRxClassFactory::make(ACRX_T("AcRxClass"), object, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    enter(sys->classes, AcRxClassFactory::make(
                            ACRX_T("AcRxDictionary"), object, 0, 0, 0,
                            []() -> AcRxObject* { return new AcRxDictionary; }, nullptr, nullptr, nullptr));
    enter(sys->classes, AcRxClassFactory::make(
                            ACRX_T("AcRxService"), object, 0, 0, 0,
                            []() -> AcRxObject* { return new AcRxService; }, nullptr, nullptr, nullptr));
    return sys;
}

// Made on first use and never destroyed: objects of modules may still sit in the registry when
// the process ends, after their code is gone. The static pointer keeps it reachable, so the
// leak checker does not report it.
SysRegistry& sys()
{
    static SysRegistry* const registry = start();
    return *registry;
}

// Every class entered in the class dictionary, in its order.
std::vector<AcRxClass*> registeredClasses()
{
    std::vector<AcRxClass*> classes;
    AcRxDictionaryIterator* it = sys().classes->newIterator();
    for (; !it->done(); it->next())
    {
        if (auto* cls = dynamic_cast<AcRxClass*>(it->object()))
            classes.push_back(cls);
    }
    delete it;
    return classes;
}

const ACHAR* orEmpty(const ACHAR* text)
{
    return text != nullptr ? text : ACRX_T("");
}

// A class that cannot be registered: inside a module's initialisation (a registration scope is
// open) the module is refused; elsewhere the host aborts.
void refuseClass(const std::wstring& reason)
{
    if (vdhost::RxRegistrationScope* scope = vdhost::RxRegistrationScope::current())
    {
        scope->recordRefusal(reason);
        throw vdhost::RxClassRefused(vdhost::wideToUtf8(reason));
    }
    // The reason is passed as an argument, so a percent sign in a class name is not read as a
    // format. If the handler returns, so does this function, and the caller has to stop by itself.
    acrx_abort(ACRX_T("%s"), reason.c_str());
}
} // namespace

// Only builds the object; entering it in the dictionary and recording an owner are left to the
// caller.
AcRxClass* AcRxClassFactory::make(const ACHAR* className, AcRxClass* parent, int dwgVer, int maintVer,
                                  int proxyFlags, AcRxPseudoConstructor pseudoConstructor,
                                  const ACHAR* dxfName, const ACHAR* appName, AppNameChangeFuncPtr func)
{
    auto* cls = new AcRxClass;
    cls->m_name = className;
    cls->m_parent = parent;
    cls->m_dwgVersion = dwgVer;
    cls->m_maintenanceVersion = maintVer;
    cls->m_proxyFlags = proxyFlags;
    cls->m_constructor = pseudoConstructor;
    // A null name is stored as empty text plus a false flag, which keeps "no name" distinct from a
    // name that is empty.
    cls->m_hasDxfName = dxfName != nullptr;
    cls->m_dxfName = orEmpty(dxfName);
    cls->m_hasAppName = appName != nullptr;
    cls->m_appName = orEmpty(appName);
    cls->m_appNameChange = func;
    return cls;
}

// Drops what the registry and the other classes hold about classObj. It reads the object's name
// and parent, so it has to run while those are still intact.
void AcRxClassFactory::forget(AcRxClass* classObj)
{
    sys().owners.erase(classObj);
    AcRxDictionary* classes = sys().classes;
    const Adesk::UInt32 id = classes->idAt(classObj->name());
    // The entry under this name may be a different object, and that one must stay.
    if (classes->at(id) == classObj)
        classes->remove(id);
    for (AcRxClass* cls : registeredClasses())
    {
        // With A the parent of B and B the parent of C, forgetting B makes A the parent of C. C
        // enters A's child list only at the next acrxBuildClassHierarchy.
        if (cls->m_parent == classObj)
            cls->m_parent = classObj->m_parent;
        cls->delX(classObj);
        std::erase(cls->m_children, classObj);
    }
}

AcRxDictionary* acrxSysRegistry()
{
    return sys().root;
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVer, int maintVer,
                        int proxyFlags, AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName, AppNameChangeFuncPtr func)
{
    // A missing name goes to the abort handler even inside a registration scope, unlike the two
    // refusals below.
    if (className == nullptr || *className == 0)
    {
        acrx_abort(ACRX_T("A run-time class cannot be registered without a name"));
        return nullptr;
    }
    AcRxDictionary* classes = sys().classes;
    if (AcRxObject* existing = classes->at(className))
    {
        // With a scope open refuseClass throws, so the "Class mismatch" abort is reached only
        // outside one.
        if (vdhost::RxRegistrationScope::current() != nullptr)
            refuseClass(std::wstring(ACRX_T("Class ")) + className +
                        ACRX_T(" cannot be registered: another class holds its name"));
        acrx_abort(ACRX_T("Class mismatch"));
        return AcRxClass::cast(existing);
    }
    // A null parent name also finds nothing and ends in the refusal below, so a class without a
    // parent cannot be made here.
    AcRxClass* parent = vdhost::rxFindClass(parentClassName);
    if (parent == nullptr)
    {
        refuseClass(std::wstring(ACRX_T("Class ")) + className + ACRX_T(" cannot be registered: its parent class ") +
                    orEmpty(parentClassName) + ACRX_T(" is not registered"));
        // Reached only when no scope is open and the abort handler returned.
        return nullptr;
    }
    AcRxClass* cls = AcRxClassFactory::make(className, parent, dwgVer, maintVer, proxyFlags,
                                            pseudoConstructor, dxfName, appName, func);
    classes->atPut(className, cls);
    if (vdhost::RxRegistrationScope* scope = vdhost::RxRegistrationScope::current())
        scope->recordClass(cls);
    return cls;
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName, const ACHAR* appName)
{
    return newAcRxClass(className, parentClassName, 0, 0, proxyFlags, pseudoConstructor, dxfName, appName,
                        nullptr);
}

void deleteAcRxClass(AcRxClass* classObj)
{
    delete classObj;
}

void acrxBuildClassHierarchy()
{
    const std::vector<AcRxClass*> classes = registeredClasses();
    // All lists are emptied before the first one is filled. Clearing and adding in a single loop
    // would wipe children already added to a parent that comes later in the dictionary.
    for (AcRxClass* cls : classes)
        AcRxClassFactory::clearChildren(cls);
    for (AcRxClass* cls : classes)
    {
        if (cls->myParent() != nullptr)
            AcRxClassFactory::addChild(cls->myParent(), cls);
    }
}

AcRxObject* acrxRegisterService(const ACHAR* serviceName)
{
    if (serviceName == nullptr || *serviceName == 0)
        return nullptr;
    AcRxDictionary* services = sys().services;
    if (AcRxObject* existing = services->at(serviceName))
        return existing;
    auto* service = new AcRxService;
    services->atPut(serviceName, service);
    return service;
}

bool acrxServiceIsRegistered(const ACHAR* serviceName)
{
    return serviceName != nullptr && sys().services->has(serviceName);
}

namespace vdhost
{
AcRxClass* rxFindClass(const ACHAR* className)
{
    if (className == nullptr)
        return nullptr;
    // dynamic_cast rather than AcRxClass::cast: the root classes' desc() come through here.
    return dynamic_cast<AcRxClass*>(sys().classes->at(className));
}

void rxInitClass(AcRxClass*& gpDesc, const ACHAR* className, const ACHAR* parentClassName, int dwgVer,
                 int maintVer, int proxyFlags, AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                 const ACHAR* appName, AppNameChangeFuncPtr func)
{
    SysRegistry& registry = sys();
    AcRxObject* registered = registry.classes->at(className);
    if (registered != nullptr)
    {
        // The class is this static's own only when the static made or adopted that very object:
        // equal addresses alone may be a new class where a deleted one was.
        const auto owners = registry.owners.find(static_cast<const AcRxClass*>(gpDesc));
        // Example: static P made a class that was later deleted, and static Q's new class lands at
        // the same address under the same name. P still equals the registered pointer, but the
        // owners list for that address holds only Q, so P is treated as a mismatch.
        const bool own = registered == gpDesc && owners != registry.owners.end() &&
                         std::find(owners->second.begin(), owners->second.end(), &gpDesc) != owners->second.end();
        if (!own)
        {
            if (vdhost::RxRegistrationScope::current() != nullptr)
                refuseClass(std::wstring(ACRX_T("Class ")) + className +
                            ACRX_T(" cannot be registered: another class holds its name"));
            acrx_abort(ACRX_T("Class mismatch"));
        }
        // Reached both for the static's own class and after an abort that returned; gpDesc is
        // unchanged in either case.
        return;
    }
    AcRxClass* cls = newAcRxClass(className, parentClassName, dwgVer, maintVer, proxyFlags, pseudoConstructor,
                                  dxfName, appName, func);
    if (cls != nullptr)
    {
        gpDesc = cls;
        // The address of the pointer variable is stored, not its value, so several statics can own
        // one class. These addresses are only compared here, not dereferenced.
        registry.owners[cls].push_back(&gpDesc);
    }
}

AcRxClass* rxAdoptClass(AcRxClass*& gpDesc, const ACHAR* className)
{
    // A failed lookup leaves gpDesc null, so the next call searches again and can find a class
    // registered in the meantime.
    if (gpDesc == nullptr)
    {
        gpDesc = rxFindClass(className);
        if (gpDesc != nullptr)
            sys().owners[gpDesc].push_back(&gpDesc);
    }
    return gpDesc;
}

std::wstring rxFieldsFromTokens(const ACHAR* text)
{
    std::wstring fields;
    if (text == nullptr)
        return fields;
    for (const ACHAR* p = text; *p != 0; ++p)
    {
        // Blanks before a bar are already in the output and are popped from it; blanks after it
        // are skipped in the input. "a b | c" grows to "a b ", is cut to "a b", and ends as "a
        // b|c". Blanks at the very start or end of the text stay unless a bar is next to them.
        if (*p == L'|')
        {
            while (!fields.empty() && fields.back() == L' ')
                fields.pop_back();
            fields += L'|';
            while (p[1] == L' ')
                ++p;
        }
        else
        {
            fields += *p;
        }
    }
    return fields;
}
} // namespace vdhost
