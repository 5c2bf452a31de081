#pragma once
// TrueType metrics for the host's text styles, read through FreeType from the font's outlines
// in font units (no hinting, no scaling: the same file gives the same numbers everywhere).
// Sizes are divided by the height of the capital 'H' (the em's 0.7 when the face has no 'H'),
// so a TrueType style of size h has capitals h high, as a line font does. Kerning is not
// applied.

#include "gi/GiFontModel.h"

#include <string>

namespace vdhost
{
// Loads every character the face maps (at most GiFontModel::kMaxGlyphs). False with error set
// when the file cannot be opened or is no font FreeType knows; the model is then untouched.
bool loadTrueTypeFontModel(const std::string& path, GiFontModel& model, std::string& error);
} // namespace vdhost
