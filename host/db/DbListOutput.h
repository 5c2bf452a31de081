#pragma once
// Where AcDbEntity::list writes. The database library prints nothing itself: the editor
// library installs the command line as the sink when it loads (ed/EdListOutput.cpp); without a
// sink the text is dropped. Tests may install their own.

#include "rx/AdeskTypes.h"

namespace vdhost
{
using DbListSink = void (*)(const ACHAR* text);

// Installs the sink (null: none); answers the one it replaces.
DbListSink setDbListSink(DbListSink sink);
DbListSink dbListSink();

// Formats with the host's formatting core (%s takes a wide string) and hands the text to the
// sink.
void dbListPrintf(const ACHAR* format, ...);
} // namespace vdhost
