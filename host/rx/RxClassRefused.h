#pragma once
// Thrown out of a module's initialisation when one of its classes cannot be registered while a
// registration scope is open (see RxRegistrationScope): the dynamic linker catches it and
// refuses the module. The message is UTF-8 text naming the class and why.

#include <stdexcept>
#include <string>

namespace vdhost
{
class RxClassRefused : public std::runtime_error
{
public:
    explicit RxClassRefused(const std::string& why) : std::runtime_error(why) {}
};
} // namespace vdhost
