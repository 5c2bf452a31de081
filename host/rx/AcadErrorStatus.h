#pragma once
// Status codes answered by the host's and the modules' operations. The values are the host's
// documented numbers; statuses are added here as the components that answer them arrive.

namespace Acad
{
enum ErrorStatus
{
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,
    eInvalidIndex = 24,
    eInvalidDxfCode = 50,
    eBadDxfSequence = 52,
    // A stored object version newer than the class knows: the object cannot be read and
    // stays a proxy.
    eMakeMeProxy = 301
};
} // namespace Acad
