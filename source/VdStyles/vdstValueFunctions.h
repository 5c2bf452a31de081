#pragma once
// The value factory and paper sizes: a new value object of a value type, and sizes meant on
// paper scaled by an output scale. The functions keep no state.

#include "VdSt.h"
#include "VdStylesExport.h"

class VdStValue;

// A new value object of the type with its defaults (integer to station), then the name and the
// format string when given (a format the kind refuses keeps the defaults). The caller owns and
// deletes it. Null for the paper type and any other type; name and format are then not used.
extern "C" VD_STYLES_API VdStValue* vdstDefaultValue(VdSt::ValueType type, const wchar_t* name, const wchar_t* format);
// size × scale.
extern "C" VD_STYLES_API double vdstOutputScaleSize(double size, double scale);
