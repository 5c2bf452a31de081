#pragma once
// The document manager's side of AcApDocManagerReactor::veto: while documentLockModeWillChange
// is being sent, a veto marks the lock being asked for as refused.

namespace vdhost
{
// True when a lock change is being announced (the veto is recorded), false otherwise.
bool vetoLockModeChange();
} // namespace vdhost
