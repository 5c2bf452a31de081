#pragma once
// Draws the lines of one rule view along a plan curve: the curve's pieces (line segments and
// circular arcs at z = 0, in the coordinates that the caller's model transform takes to the
// world), every line laid out (VdTcRuleLayout), carried to its offset (VdGeOffsetCurve3d) and
// drawn as wide lightweight polylines (stretches that touch make one polyline, arcs kept
// through their bulges) with its signs on top. While the context drags, widths are 0 and no
// sign is drawn.
//
// The offset of line i is (J + offset) × Q × F: Q the linetype scale, J the justification's
// shift and F the width factor, (user width, 0 counting as 1) / the view's width when the view
// asks for a width and has one, else 1. A line without elements first receives a length of 1
// in the view, so it is drawn solid.
//
// Two ways of drawing:
//   - all lines first, then the element limit: when the stretches of all lines reach it,
//     nothing is drawn (0); the traits are set to the layer, ByLayer linetype and colour
//     before each line's last polyline and its signs. A sign that cannot be had: nothing is
//     drawn (0).
//   - each line as soon as it is laid out, no element limit, no traits set: a sign that
//     cannot be had ends the drawing (0) with the lines before it drawn.

#include "CTpDataRuleView.h"

#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeCompositeCurve3d.h"

#include <cstddef>
#include <vector>

class AcDbDatabase;
class AcGiWorldDraw;
class VdTcObDataCache;

class VdTcRuleDrawing
{
public:
    struct Options
    {
        double scale = 1.0; // Q
        double userWidth = 0.0;
        int justification = 0;
        AcDbObjectId layer;
        AcCmColor color;
        bool eachLineAtOnce = false;
        // The element limit of the all-lines-first drawing (compared unsigned).
        int elementLimit = 0;
        // At most that many spans laid out per line (bounds the work of a pass).
        size_t spanLimit = 0;
    };

    // 1 when every line was drawn, 0 otherwise (see above).
    static int draw(AcGiWorldDraw* worldDraw, CTpDataRuleView& view, const AcGeCompositeCurve3d& curve,
                    const std::vector<const AcGeCurve3d*>& pieces, AcDbDatabase* db, VdTcObDataCache& cache,
                    const Options& options);
};
