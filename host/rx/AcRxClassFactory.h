#pragma once
// The host's side of making and unmaking run-time classes: fills a new class and, when a class
// is destroyed, unlinks it from the class dictionary and from the other classes. Used by
// newAcRxClass, the system registry's start and AcRxClass's destructor only.

#include "rx/AcRxClass.h"

class AcRxClassFactory
{
public:
    static AcRxClass* make(const ACHAR* className, AcRxClass* parent, int dwgVer, int maintVer,
                           int proxyFlags, AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                           const ACHAR* appName, AppNameChangeFuncPtr func);
    // Called by the class's destructor.
    static void forget(AcRxClass* classObj);
    static void clearChildren(AcRxClass* classObj) { classObj->m_children.clear(); }
    static void addChild(AcRxClass* parent, AcRxClass* child) { parent->m_children.push_back(child); }
};
