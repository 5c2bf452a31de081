#pragma once
// Colours kept as text by every module: the text to an AcCmColor and back, an ACI number to an
// AcCmColor, and the selection-filter records of a colour.
//
// A colour text is one of: a standard colour name (ByBlock, the seven colours, ByLayer) in
// English, Russian or the host's localized names, in any case; an ACI number ("0" ByBlock,
// "1".."255", "256" ByLayer; "257" is taken as ByBlock too); an RGB text "R,G,B"; a colour of a
// colour book written "book|colour".

#include "VdUtilitiesExport.h"

#include "db/AcCmColor.h"
#include "db/resbuf.h"
#include "mfc/CString.h"

// The colour of the text; a text that is no colour gives ByLayer.
extern "C" VD_UTILITIES_API AcCmColor vdedStringToColor(const CString& text);
// "book|colour" for a colour-book colour, otherwise the colour's display name ("BYLAYER",
// "red", "8", "255,128,0"...); vdedStringToColor reads each back as the same colour.
extern "C" VD_UTILITIES_API CString vdedColorToString(AcCmColor color);
// Appends to `chain` (may be null) the selection-filter records that pick entities of the
// colour: (420 . rgb) for a true colour, (430 . "book$colour") for a colour-book colour, and
// for an ACI colour (62 . index) with no true colour (-4 "<NOT" -4 "*" 420 0 -4 "NOT>"). The
// records of `chain` come first; returns the head of the result (the chain unchanged when
// nothing applies). The caller frees it with acutRelRb.
extern "C" VD_UTILITIES_API resbuf* vdedResbufByTrueColor(AcCmColor color, resbuf* chain);
// A colour of ACI `index` (taken as 16-bit unsigned).
extern "C" VD_UTILITIES_API AcCmColor vdutConvertColorIndex(int index);
