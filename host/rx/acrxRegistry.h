#pragma once
// The system registry and the free functions of the run-time class layer.
//
// acrxSysRegistry() is the root dictionary of the process, made on first use with the entries
// "ClassDictionary" (every run-time class under its name) and "ServiceDictionary" (the
// services modules register), and with the root classes AcRxObject, AcRxClass,
// AcRxDictionary and AcRxService already registered. It is never destroyed: objects of
// modules may sit in it after their module has gone, so it stays reachable through a static
// pointer until the process ends.

#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"

#include <string>

#define ACRX_CLASS_DICTIONARY ACRX_T("ClassDictionary")
#define ACRX_SERVICE_DICTIONARY ACRX_T("ServiceDictionary")

AcRxDictionary* acrxSysRegistry();

#define acrxClassDictionary (AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_CLASS_DICTIONARY)))
#define acrxServiceDictionary (AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_SERVICE_DICTIONARY)))

// Makes a class and enters it in the class dictionary. The parent must be registered: an
// unknown (or null) parent goes through acrx_abort and, should the abort return, nothing is
// registered and the answer is null. A name already in the dictionary goes through acrx_abort
// with "Class mismatch" and, should it return, the class already there is answered unchanged.
// A null dxfName or appName means the class has none. Inside a module's initialisation (a
// registration scope is open, RxRegistrationScope.h) neither case aborts: RxClassRefused is
// thrown instead and the dynamic linker refuses the module.
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVer, int maintVer,
                        int proxyFlags, AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName, AppNameChangeFuncPtr func = nullptr);
// The same with DWG version and maintenance release 0.
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags = 0,
                        AcRxPseudoConstructor pseudoConstructor = nullptr, const ACHAR* dxfName = nullptr,
                        const ACHAR* appName = nullptr);

// Takes the class out of the class dictionary (when the entry under its name is this class)
// and deletes it; null is ignored. Its extensions are not deleted. Classes whose parent it was
// take its parent as theirs, and no class keeps an extension filed under it as the protocol.
void deleteAcRxClass(AcRxClass* classObj);

// Rebuilds the children lists of every registered class from their parents (children in
// class-dictionary order). Any number of calls is harmless.
void acrxBuildClassHierarchy();

// Enters a new AcRxService under the name in the "ServiceDictionary" and answers it; when the
// name is already there, the object under it is answered and nothing is made. Null for a null
// or empty name.
AcRxObject* acrxRegisterService(const ACHAR* serviceName);
bool acrxServiceIsRegistered(const ACHAR* serviceName);

namespace vdhost
{
// The class under the name in the class dictionary; null when there is none (or the entry is
// not a class).
AcRxClass* rxFindClass(const ACHAR* className);

// The registration rule of a class's rxInit (see AcRxMembers.h). gpDesc is the class's static
// class pointer. When gpDesc is set and the class dictionary holds that object under the name,
// nothing happens. When the dictionary holds another object under the name, acrx_abort with
// "Class mismatch" and nothing changes. Otherwise a new class is made with newAcRxClass and
// stored in gpDesc (also when gpDesc still points at a class that was deleted). A class object
// made since at the address of a deleted one is another object, not the static's own.
void rxInitClass(AcRxClass*& gpDesc, const ACHAR* className, const ACHAR* parentClassName, int dwgVer,
                 int maintVer, int proxyFlags, AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                 const ACHAR* appName, AppNameChangeFuncPtr func);

// The text of a '|'-separated field list written as macro tokens, without the blanks that
// the preprocessor keeps around each '|' when the source has them (code formatting puts
// blanks around the operator): "VdObjects | Caption text | Nordo" -> "VdObjects|Caption
// text|Nordo". Blanks inside a field stay.
std::wstring rxFieldsFromTokens(const ACHAR* text);

// What a class's desc() does: while gpDesc is null, it takes the class registered under the
// name (null when there is none), which the static then owns for rxInitClass. Answers gpDesc.
AcRxClass* rxAdoptClass(AcRxClass*& gpDesc, const ACHAR* className);
} // namespace vdhost
