#pragma once
// A run-time class: its name, its parent, what filing and proxies need to know about it
// (DXF name, application name, DWG and maintenance versions, proxy flags), the
// pseudo-constructor that makes an instance, and the protocol extensions attached to it.
// Classes are made by newAcRxClass (or a class's rxInit), live in the class dictionary under
// their names and are destroyed by deleteAcRxClass.

#include "rx/AcRxObject.h"

#include <string>
#include <utility>
#include <vector>

class AcRxClass;

// Asked, when a drawing is saved, for the application name to store for a class; saveVer is
// the DWG version the drawing is saved in.
typedef void (*AppNameChangeFuncPtr)(const AcRxClass* classObj, ACHAR*& newAppName, int saveVer);
// Makes a default instance of a class.
typedef AcRxObject* (*AcRxPseudoConstructor)();

class AcRxClass : public AcRxObject
{
public:
    ~AcRxClass() override;

    static AcRxClass* desc();
    static AcRxClass* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;

    const ACHAR* name() const { return m_name.c_str(); }
    // Null when the class was registered without one.
    const ACHAR* appName() const { return m_hasAppName ? m_appName.c_str() : nullptr; }
    const ACHAR* dxfName() const { return m_hasDxfName ? m_dxfName.c_str() : nullptr; }
    // Null only for the root class AcRxObject.
    AcRxClass* myParent() const { return m_parent; }

    // True when this class is other or derives from it; false for null.
    bool isDerivedFrom(const AcRxClass* other) const;

    // A new instance through the pseudo-constructor; null when the class has none.
    AcRxObject* create() const;
    AcRxPseudoConstructor pseudoConstructor() const { return m_constructor; }

    int proxyFlags() const { return m_proxyFlags; }
    // The DWG version and maintenance release the class was registered with (e.g. 29 and 6);
    // 0 and 0 for a class registered without them.
    Acad::ErrorStatus getClassVersion(int& dwgVer, int& maintVer) const;

    AppNameChangeFuncPtr appNameCallbackPtr() const { return m_appNameChange; }

    // Protocol extensions. The class does not own them: deleting the class leaves them alone.
    // addX answers the extension it replaces (or null; a null extension is delX); getX looks at
    // this class only, queryX at this class and then its parents; delX answers the extension it
    // took away (or null). When a protocol class is deleted, no class keeps an extension under it.
    AcRxObject* addX(const AcRxClass* protocolClass, AcRxObject* extension);
    AcRxObject* getX(const AcRxClass* protocolClass) const;
    AcRxObject* queryX(const AcRxClass* protocolClass) const override;
    AcRxObject* delX(const AcRxClass* protocolClass);

    // The classes whose parent this is, as of the last acrxBuildClassHierarchy (classes
    // deleted since are gone from the list).
    int numChildren() const { return static_cast<int>(m_children.size()); }
    AcRxClass* childAt(int index) const;

private:
    friend class AcRxClassFactory;
    AcRxClass() = default;

    std::wstring m_name;
    std::wstring m_appName;
    std::wstring m_dxfName;
    bool m_hasAppName = false;
    bool m_hasDxfName = false;
    AcRxClass* m_parent = nullptr;
    AcRxPseudoConstructor m_constructor = nullptr;
    int m_dwgVersion = 0;
    int m_maintenanceVersion = 0;
    int m_proxyFlags = 0;
    AppNameChangeFuncPtr m_appNameChange = nullptr;
    std::vector<std::pair<const AcRxClass*, AcRxObject*>> m_extensions;
    std::vector<AcRxClass*> m_children;
};
