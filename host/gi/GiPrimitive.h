#pragma once
// One primitive of a display list, in world coordinates (the model transforms in force when
// it was drawn are applied), with the traits it was drawn with.
//
// Every kind carries its outline in `points` (curves sampled within the context's deviation;
// a closed shape does not repeat its first point). Circles and arcs also keep their exact
// form (centre, radius, normal, start vector, sweep) while they are not clipped: a curve that
// a clip boundary cuts becomes kPolyline pieces (and kPolygon pieces for its fill). Texts keep
// their string and frame, and `points` holds the four corners of their box (lower left, lower
// right, upper right, upper left). Xlines and rays keep a base point and a second point
// (the direction) in `points` until a boundary cuts them into finite kPolyline pieces.

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGi.h"
#include "gi/GiTraitValues.h"

#include <string>
#include <vector>

namespace vdhost
{
struct GiPrimitive
{
    enum Kind
    {
        kPolyline, // open or closed line (closed: back to the first point)
        kPolygon,  // closed area; filled or outlined as the flags say
        kCircle,
        kArc, // arcType: simple, sector or chord
        kText,
        kXline,
        kRay,
        kPoint,     // one point (polypoint, rowOfDots)
        kShellFace, // one face loop of a shell or mesh, outline only
        kImage      // the frame of a raster image (pixels are not kept)
    };

    Kind kind = kPolyline;
    std::vector<AcGePoint3d> points;
    bool closed = false;  // the outline runs back to the first point
    bool filled = false;  // the area inside is filled
    bool outlined = true; // the outline is drawn (false for fill pieces of a clipped fill)
    AcGeVector3d normal = AcGeVector3d::kZAxis;

    // Circles and arcs.
    AcGePoint3d center;
    double radius = 0.0;
    AcGeVector3d startVector;
    double sweep = 0.0; // radians, counter-clockwise about the normal
    AcGiArcType arcType = kAcGiArcSimple;

    // Texts: the (length-cut) string, its direction, height, width factor, oblique angle
    // (radians), font file or typeface, the character set of the style's font (0 for texts
    // drawn without a style), and whether it was drawn raw.
    std::wstring text;
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    double height = 0.0;
    double widthFactor = 1.0;
    double oblique = 0.0;
    std::wstring font;
    int charset = 0;
    bool raw = false;

    // Images: pixels across and down.
    unsigned imageWidth = 0;
    unsigned imageHeight = 0;

    GiTraitValues traits;
    // Clip boundaries in force when it was drawn, and whether one of them cut it.
    int clipDepth = 0;
    bool clipped = false;
    // 0 for the top drawable's own primitives, n inside n nested draws.
    int nesting = 0;
    // Drawn from viewportDraw rather than worldDraw.
    bool fromViewportDraw = false;
};
} // namespace vdhost
