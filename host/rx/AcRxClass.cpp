/*
 * Answers questions about a run-time class and keeps the protocol extensions attached to it.
 * Kinship and inherited extensions are both found by walking the parent links up to the root,
 * comparing classes by address. Extensions sit in a short list of pairs that is searched from the
 * front, one pair for each protocol class.
 */
#include "rx/AcRxClass.h"

#include "rx/AcRxClassFactory.h"
#include "rx/acrxRegistry.h"

#include <algorithm>

AcRxClass::~AcRxClass()
{
    // Unlinks the class while its name, parent and lists still exist; they are destroyed after
    // this body.
    AcRxClassFactory::forget(this);
}

AcRxClass* AcRxClass::desc()
{
    // Looked up once, on the first call, and kept for the life of the process.
    static AcRxClass* const cls = vdhost::rxFindClass(ACRX_T("AcRxClass"));
    return cls;
}

AcRxClass* AcRxClass::cast(const AcRxObject* inPtr)
{
    return (inPtr != nullptr && inPtr->isKindOf(AcRxClass::desc()))
               ? static_cast<AcRxClass*>(const_cast<AcRxObject*>(inPtr))
               : nullptr;
}

AcRxClass* AcRxClass::isA() const
{
    return AcRxClass::desc();
}

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const
{
    if (other == nullptr)
        return false;
    for (const AcRxClass* cls = this; cls != nullptr; cls = cls->m_parent)
    {
        if (cls == other)
            return true;
    }
    return false;
}

AcRxObject* AcRxClass::create() const
{
    return m_constructor != nullptr ? m_constructor() : nullptr;
}

Acad::ErrorStatus AcRxClass::getClassVersion(int& dwgVer, int& maintVer) const
{
    dwgVer = m_dwgVersion;
    maintVer = m_maintenanceVersion;
    return Acad::eOk;
}

AcRxObject* AcRxClass::addX(const AcRxClass* protocolClass, AcRxObject* extension)
{
    if (protocolClass == nullptr)
        return nullptr;
    // With null turned into a removal, addX stores no null extension, so queryX can take a null
    // from getX as "not here" and go on to the parent.
    if (extension == nullptr)
        return delX(protocolClass);
    for (auto& entry : m_extensions)
    {
        if (entry.first == protocolClass)
        {
            AcRxObject* previous = entry.second;
            entry.second = extension;
            return previous;
        }
    }
    m_extensions.emplace_back(protocolClass, extension);
    return nullptr;
}

AcRxObject* AcRxClass::getX(const AcRxClass* protocolClass) const
{
    for (const auto& entry : m_extensions)
    {
        if (entry.first == protocolClass)
            return entry.second;
    }
    return nullptr;
}

AcRxObject* AcRxClass::queryX(const AcRxClass* protocolClass) const
{
    if (protocolClass == nullptr)
        return nullptr;
    for (const AcRxClass* cls = this; cls != nullptr; cls = cls->m_parent)
    {
        // The nearest class wins: an extension on this class hides one that a parent has under the
        // same protocol.
        if (AcRxObject* found = cls->getX(protocolClass))
            return found;
    }
    return nullptr;
}

AcRxObject* AcRxClass::delX(const AcRxClass* protocolClass)
{
    auto it = std::find_if(m_extensions.begin(), m_extensions.end(),
                           [protocolClass](const auto& entry) { return entry.first == protocolClass; });
    if (it == m_extensions.end())
        return nullptr;
    AcRxObject* removed = it->second;
    m_extensions.erase(it);
    return removed;
}

AcRxClass* AcRxClass::childAt(int index) const
{
    if (index < 0 || index >= numChildren())
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}
