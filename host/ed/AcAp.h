#pragma once
// Values of the application layer: the lock modes of a document.

namespace AcAp
{
// A document lock's mode. Bits: a lock held in write mode has kWrite set; kXWrite is
// exclusive (no other lock may be held with it).
enum DocLockMode
{
    kNone = 0x00,
    kAutoWrite = 0x01,
    kNotLocked = 0x02,
    kWrite = 0x04,
    kProtectedAutoWrite = 0x08,
    kRead = 0x10,
    kXWrite = 0x20
};
} // namespace AcAp
