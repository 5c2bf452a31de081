#pragma once
// Registration of the graphics interface's run-time classes.

namespace vdhost
{
// Registers AcGiDrawable, the traits, the context, the draw contexts, the geometries and the
// viewport in the class dictionary, parents first. Any number of calls is harmless; the
// component's library calls it when it is loaded.
void registerGiClasses();
} // namespace vdhost
