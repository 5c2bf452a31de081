#include "rx/RxRegistrationScope.h"

#include "rx/acrxRegistry.h"


namespace vdhost
{
namespace
{
// The innermost open scope. Modules are initialised on the main thread only.
RxRegistrationScope* g_current = nullptr;
} // namespace

RxRegistrationScope::RxRegistrationScope() : m_outer(g_current)
{
    g_current = this;
}

RxRegistrationScope::~RxRegistrationScope()
{
    g_current = m_outer;
}

RxRegistrationScope* RxRegistrationScope::current()
{
    return g_current;
}

void RxRegistrationScope::recordClass(AcRxClass* cls)
{
    if (cls != nullptr)
        m_classes.emplace_back(cls->name(), cls);
}

void RxRegistrationScope::recordRefusal(const std::wstring& reason)
{
    if (m_refusal.empty())
        m_refusal = reason;
}

int RxRegistrationScope::takeBackClasses()
{
    int deleted = 0;
    // Newest first: a class made from a recorded parent goes before it. A class the module
    // took back itself is no longer under its name (or another object is) and is left alone.
    for (auto it = m_classes.rbegin(); it != m_classes.rend(); ++it)
    {
        AcRxClass* registered = rxFindClass(it->first.c_str());
        if (registered == nullptr || registered != it->second)
            continue;
        deleteAcRxClass(registered);
        ++deleted;
    }
    m_classes.clear();
    acrxBuildClassHierarchy();
    return deleted;
}
} // namespace vdhost
