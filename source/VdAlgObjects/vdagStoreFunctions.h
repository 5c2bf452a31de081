#pragma once
// What the alignments module's filed records share when they read a stream.

#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

// Whether count entries of at least itemsPerEntry filer items each can still be read: false
// for a count that needs more items than remain. A filer that cannot tell what remains is
// trusted: its reads fail at its end instead. The filer's position is kept.
bool vdagFilerHolds(AcDbDwgFiler* filer, Adesk::UInt64 count, int itemsPerEntry);

// A string read from the filer ("" when the read fails); the filer's buffer is released.
CString vdagReadString(AcDbDwgFiler* filer);
