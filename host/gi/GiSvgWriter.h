#pragma once
// An SVG picture (plan view: world x to the right, world y up) of a display list. The
// drawing's extents are fitted into the picture inside a margin, keeping proportions; all
// coordinates are pixels of the picture, written in the C locale.
//
// Lines become polyline/polygon elements, fills polygon fills, arcs and circles in the plan
// (normal +Z or -Z) stay exact (path arcs, circle elements), texts are text elements sized
// to their box, points small dots, images their frame, xlines and rays the part of them
// inside the picture. Colours: true colours as they are, index colours from the standard
// palette with 7 (and the foreground colour) in the foreground colour; ByLayer and ByBlock
// colours are asked of resolveColor, so the graphics library never reads layers.
// Lineweights (hundredths of a millimetre) become stroke widths at 96 pixels per inch, at
// least one pixel; inherited lineweights draw one pixel wide. Texts name the face the host
// draws them in (GiFontLibrary's mapping): a line font (.shx) DejaVu Sans, a typeface its
// DejaVu family.
//
// As a sheet (sheetScale > 0) the picture is paper: the drawing at the plot scale of
// sheetScale drawing units to the millimetre, inside sheetMargin millimetres, its size given in
// millimetres (so that a viewer at 100 % shows a text of 2.5 mm as 2.5 mm) and every
// coordinate in millimetres of the sheet. Every stroke is then a width on paper, as a plotter
// draws it: a lineweight its own width, but never under 0.09 mm (the thinnest a pen draws); a
// line without one (ByLayer, ByBlock, the default) the drawing's default lineweight. The
// graphics library does not read layers or block references: a caller that knows them
// resolves ByLayer and ByBlock to the weight they stand for before writing.

#include "db/AcDb.h"
#include "gi/GiDisplayList.h"
#include "gi/GiPrimitive.h"
#include "rx/AdeskTypes.h"

#include <functional>
#include <ostream>

namespace vdhost
{
struct GiSvgOptions
{
    double width = 800.0;                // pixels
    double height = 600.0;               // pixels
    double margin = 10.0;                // pixels on every side
    double sheetScale = 0.0;             // drawing units per millimetre of a sheet; 0: pixels
    double sheetMargin = 10.0;           // millimetres on every side of a sheet
    // Hundredths of a millimetre: the width a sheet gives a line without a lineweight of its
    // own (0.25 mm, the usual plotted default).
    AcDb::LineWeight defaultLineWeight = AcDb::kLnWt025;
    Adesk::UInt32 background = 0xFFFFFF; // 0x00RRGGBB; the picture's background
    Adesk::UInt32 foreground = 0x000000; // ACI 7, foreground and unresolved colours
    // The 0x00RRGGBB colour of a primitive whose colour is ByLayer or ByBlock; when empty
    // such primitives draw in the foreground colour.
    std::function<Adesk::UInt32(const GiPrimitive&)> resolveColor;
};

// Writes the picture as a whole SVG document. An empty list gives an empty picture; a
// primitive with an infinite or NaN coordinate (or radius) is left out.
void writeSvg(const GiDisplayList& list, std::ostream& out, const GiSvgOptions& options = GiSvgOptions());
} // namespace vdhost
