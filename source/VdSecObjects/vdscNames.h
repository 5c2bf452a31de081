#pragma once
// Free names of the sections module's lists (not exported).

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

#include <functional>

// The wanted name when it is not taken; else the name followed by " (n)" for the first n from
// 1 whose candidate is not taken. The search stops at 999999, whose candidate is returned even
// when taken.
CString vdscNextFreeName(const CString& name, const std::function<bool(const CString&)>& taken);

// 1 when an object of the list other than `excluded` is named `name` (case-insensitively,
// Cyrillic included), else 0. An object held open by another command is passed over: it cannot
// be read now, and a name test never ends the program.
int vdscIsNameListed(const AcDbObjectIdArray& ids, const CString& name, const AcDbObjectId& excluded = AcDbObjectId());
