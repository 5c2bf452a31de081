#pragma once
// What a module registers in the class dictionary while it initialises, and whether one of its
// classes could not be registered. The dynamic linker opens a scope around a module's
// initialisation message: a class made meanwhile is recorded in the innermost scope (a module
// loaded as a dependency from that initialisation has its own), and a class that cannot be
// registered (its parent is not registered, or another class holds its name) does not abort
// the process but throws RxClassRefused out of the module's initialisation, so that the
// linker can refuse the module and take back what it registered. Without a scope the rule of
// newAcRxClass holds: acrx_abort.

#include "rx/AcRxClass.h"
#include "rx/AdeskTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace vdhost
{
class RxRegistrationScope
{
public:
    RxRegistrationScope();
    ~RxRegistrationScope();
    RxRegistrationScope(const RxRegistrationScope&) = delete;
    RxRegistrationScope& operator=(const RxRegistrationScope&) = delete;

    // The innermost open scope; null when none is open.
    static RxRegistrationScope* current();

    // Called by the registry: a class it made, and a class it refused (the reason in words).
    void recordClass(AcRxClass* cls);
    void recordRefusal(const std::wstring& reason);

    // Why a class could not be registered (the first refusal); empty when none was.
    const std::wstring& refusal() const { return m_refusal; }

    // Deletes every class recorded that is still registered under its name, newest first (a
    // class of another module made from one of them takes its parent, as deleteAcRxClass says).
    // Answers how many were deleted.
    int takeBackClasses();

private:
    RxRegistrationScope* m_outer = nullptr;
    std::vector<std::pair<std::wstring, AcRxClass*>> m_classes; // name, class, in order made
    std::wstring m_refusal;
};
} // namespace vdhost
