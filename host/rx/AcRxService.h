#pragma once
// A named service that a module enters in the system registry's "ServiceDictionary" so that
// other modules can find it and declare that they depend on it. While its dependency count is
// positive the dynamic linker refuses to unload the module that registered it (unless forced).

#include "rx/AcRxObject.h"

class AcRxService : public AcRxObject
{
public:
    AcRxService() = default;
    ~AcRxService() override;

    static AcRxClass* desc();
    static AcRxService* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;

    int dependencyCount() const { return m_dependencies; }
    void addDependency() { ++m_dependencies; }
    // Never below zero.
    void removeDependency()
    {
        if (m_dependencies > 0)
            --m_dependencies;
    }
    // No module depends on the service.
    bool unloadable() const { return m_dependencies == 0; }

private:
    int m_dependencies = 0;
};
