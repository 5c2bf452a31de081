#pragma once
// The base module's own access to the "Command" record (not exported).

#include "mfc/CString.h"

namespace vdbs
{
// Writes the name into the "Command" record of the working database, as vdbsSetCurrentCommand.
// False only when the record could not be reached because it, or a dictionary on the way to
// it, is open right now (the command changing the named objects dictionary, say): the caller
// may try again once it is closed. True when written, refused, or when there is no record.
bool writeCurrentCommand(const CString& name);
} // namespace vdbs
