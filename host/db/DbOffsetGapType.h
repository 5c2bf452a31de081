#pragma once
// How the database's polyline offsets close the gap at an outer corner, the editor's session
// variable OFFSETGAPTYPE: 0 (the default) extends the two offset segments along their lines or
// circles until they meet; 1 joins them by an arc about the corner. One setting for the
// process, as the host keeps it.

namespace vdhost
{
int offsetGapType();
// False, with nothing changed, for a value other than 0 or 1.
bool setOffsetGapType(int gapType);
} // namespace vdhost
