#pragma once
// The host's window system: started when the first window is made, or by the host program
// before it shows anything.

namespace vdhost
{
// Starts the Qt application once (numbers stay in the C locale).
void ensureUiApplication();
// Shows the message boxes of MessageBoxW as real boxes from now on (the host program calls it
// when it runs with a GUI; tests keep their own scripted handler).
void useWindowMessageBoxes();
} // namespace vdhost
