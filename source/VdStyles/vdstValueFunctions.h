#pragma once
// The value factory, paper sizes and label text: a new value object of a value type, sizes
// meant on paper scaled by an output scale, and label text with its value tokens replaced by
// the values of a labelled object. The functions keep no state.

#include "VdSt.h"
#include "VdStylesExport.h"

#include "mfc/CString.h"

class VdStFeatureData;
class VdStValue;

// A new value object of the type with its defaults (integer to station), then the name and the
// format string when given (a format the kind refuses keeps the defaults). The caller owns and
// deletes it. Null for the paper type and any other type; name and format are then not used.
extern "C" VD_STYLES_API VdStValue* vdstDefaultValue(VdSt::ValueType type, const wchar_t* name, const wchar_t* format);
// size × scale.
extern "C" VD_STYLES_API double vdstOutputScaleSize(double size, double scale);

// The content with each value token ("<[" ... "]>", VdStValue) replaced by the value that the
// feature data's value callback gives for the token's name, formatted by a clone of the
// feature data's prototype of that name carrying the token's format codes. A station value
// hands that clone to the callback, which answers ready text; other kinds get null and their
// variant is formatted by the clone. A value the callback does not give (or without a
// callback) becomes empty text; a token whose name has no prototype, one that is not well
// formed and a "<[" without a following "]>" stay in the text as they are. Tokens are found
// in the content only, never in inserted values. Without feature data the content is returned
// unchanged.
extern "C" VD_STYLES_API CString vdstContentToDisplay(const CString& content, VdStFeatureData* data);
