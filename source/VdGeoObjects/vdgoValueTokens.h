#pragma once
// The text token of a label value: what a label component's contents carry for a value that
// the labelled object offers under its name.

#include "VdSt.h"

#include "mfc/CString.h"

// The format string of a new default value of the kind and name (no format given); empty for
// a kind without a value class.
CString vdgoValueToken(VdSt::ValueType type, const wchar_t* name);
