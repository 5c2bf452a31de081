#pragma once
// Draining the calling thread's message queue during long work on that thread: what a loop of
// PeekMessage (PM_REMOVE, no filter) and DispatchMessage until the queue is empty does on
// Windows. Posted messages, input, paints and due timers are delivered; the call never waits.

namespace vdui
{
// Delivers every message and event waiting now; nothing when there is no application.
void pumpMessages();
} // namespace vdui
