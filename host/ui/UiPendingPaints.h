#pragma once
// Letting waiting paints through during long work on the main thread, without handling any
// other event (no input, no timers): what a PeekMessage loop over WM_PAINT does on Windows.

namespace vdui
{
// Paints every window whose update is waiting; nothing when there is no application.
void processPendingPaints();
} // namespace vdui
