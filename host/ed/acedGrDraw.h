#pragma once
// Temporary vectors: lines the editor shows over the drawing during a command, which are no
// entities and vanish at the next redraw. The headless host has no screen to redraw: it keeps
// them in a list that tests read and clear.

#include "db/resbuf.h"
#include "ge/AcGePoint3d.h"

#include <vector>

// A line from `from` to `to`, both in the current UCS, in the colour index `color` (-1: the
// inverse of what lies below), highlighted when `hl` is non-zero. RTNORM; RTERROR for a null
// point.
int acedGrDraw(const ads_point from, const ads_point to, int color, int hl);

namespace vdhost
{
struct EdTemporaryVector
{
    AcGePoint3d from; // current UCS
    AcGePoint3d to;
    int color = 0;
    int highlight = 0;
};

// The vectors drawn since the last clear, in the order they were drawn.
const std::vector<EdTemporaryVector>& temporaryVectors();
void clearTemporaryVectors();
} // namespace vdhost
