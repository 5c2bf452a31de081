#pragma once
// Registers a host component's run-time classes when its library is loaded:
//
//   static vdhost::RxClassRegistrar registrar(&registerDatabaseClasses);
//
// where the function calls the classes' rxInit in order, parents first. Keep one registrar per
// library, since the order of static objects across source files is not defined.

namespace vdhost
{
class RxClassRegistrar
{
public:
    explicit RxClassRegistrar(void (*registerClasses)())
    {
        if (registerClasses != nullptr)
            registerClasses();
    }
    RxClassRegistrar(const RxClassRegistrar&) = delete;
    RxClassRegistrar& operator=(const RxClassRegistrar&) = delete;
};
} // namespace vdhost
