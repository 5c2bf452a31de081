#pragma once
// Draws one sign at one place along a line: the sign's coordinates go to the drawing through
// the placement matrix (origin at the position, turned by the line's direction plus the
// element's angle, scaled, the shift applied in sign units first) and its commands are played
// into the world-draw context. Strokes are the set width times the line's linetype scale wide,
// whatever the element's scale. A command whose stored value is not of the kind its code needs
// is passed over, as is any code that draws nothing.
//
// The class also holds the small geometric routines the line drawings share: the bulge of an
// arc, the arc of a bulged segment, and the simplification of a plan curve by a minimum angle
// or distance.

#include "CTpDataTrait.h"
#include "VdTpcObjectsExport.h"

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCompositeCurve3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

class AcGiWorldDraw;

class VD_TPCOBJECTS_API VdTpGiTrait
{
public:
    explicit VdTpGiTrait(const CTpDataTrait& sign);
    VdTpGiTrait(const VdTpGiTrait& other) = default;
    VdTpGiTrait& operator=(const VdTpGiTrait& other) = default;
    virtual ~VdTpGiTrait();

    // Draws the sign; always 1.
    int draw(AcGiWorldDraw* context) const;
    // Sign coordinates (x, y, 0) to drawing coordinates.
    AcGeMatrix3d placement() const;

    // |tan(sweep / 4)|, negative for an arc whose normal points down; always true.
    static bool bulgeOfArc(const AcGeCircArc3d& arc, double& bulge);
    // The arc of a polyline segment in the XY plane from its chord and bulge (the three points
    // of the chord for bulge 0); false for a chord of no length or circles that do not meet.
    static bool arcFromBulge(AcGeCircArc3d& arc, const AcGeLineSeg3d& chord, const double& bulge);
    // Runs of line pieces are simplified; arcs stay; pieces of other kinds are dropped.
    static void optimizeGraphByAngle(AcGeCompositeCurve3d& curve, const double& minAngle);
    static void optimizeGraphByDistance(AcGeCompositeCurve3d& curve, const double& minDistance);
    // An inner point stays when the turn there is at least the angle (or when the distance from
    // the last point kept through it to the next one is at least the distance); the ends stay.
    static void optimizePointsByAngle(AcGePoint3dArray& points, const double& minAngle);
    static void optimizePointsByDistance(AcGePoint3dArray& points, const double& minDistance);

    double directionAngle = 0.0; // of the line at the position, radians
    double signAngle = 0.0;      // the element's own angle
    CTpDataTrait sign;
    double scale = 1.0;     // drawing units per sign unit
    double lineScale = 1.0; // the line's linetype scale; stroke widths are measured with it
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    AcGePoint3d position;
    AcGeVector2d shift; // in sign units
};
