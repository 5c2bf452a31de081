#pragma once
// Free names of the sections module's lists (not exported).

#include "mfc/CString.h"

#include <functional>

// The wanted name when it is not taken; else the name followed by " (n)" for the first n from
// 1 whose candidate is not taken. The search stops at 999999, whose candidate is returned even
// when taken.
CString vdscNextFreeName(const CString& name, const std::function<bool(const CString&)>& taken);
