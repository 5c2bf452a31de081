#pragma once
// Enumerations shared by the geometry library: the kinds of geometry objects with their
// derivation, offset extension modes, point containment and spline knot parameterizations.

namespace AcGe
{

// Every kind of geometry object, the abstract bases included. `parentOf` gives the base a
// kind derives from; the roots are kEntity2d and kEntity3d. The numbers are the host's: modules
// compare a kind with its number (a 3D circular arc is 11) and the gaps belong to kinds this
// library does not carry.
enum EntityId
{
    kEntity2d = 0,
    kEntity3d = 1,
    kPointEnt2d = 2,
    kPointEnt3d = 3,
    kPosition2d = 4,
    kPosition3d = 5,
    kPointOnCurve2d = 6,
    kPointOnCurve3d = 7,
    kBoundedPlane = 9,
    kCircArc2d = 10,
    kCircArc3d = 11,
    kCurve2d = 14,
    kCurve3d = 15,
    kLine2d = 18,
    kLine3d = 19,
    kLinearEnt2d = 20,
    kLinearEnt3d = 21,
    kLineSeg2d = 22,
    kLineSeg3d = 23,
    kPlanarEnt = 24,
    kPlane = 25,
    kRay2d = 26,
    kRay3d = 27,
    kSurface = 28,
    kSplineEnt2d = 33,
    kPolyline2d = 34,
    kNurbCurve2d = 36,
    kSplineEnt3d = 39,
    kPolyline3d = 40,
    kNurbCurve3d = 42,
    kCompositeCrv2d = 46,
    kCompositeCrv3d = 47,
    kBoundBlock2d = 61,
    kBoundBlock3d = 62,
    kClipBoundary2d = 76,
};

// The kind that `id` directly derives from; a root answers itself.
constexpr EntityId parentOf(EntityId id)
{
    switch (id)
    {
    case kEntity2d:
    case kEntity3d:
        return id;
    case kPointEnt2d:
    case kBoundBlock2d:
    case kCurve2d:
    case kClipBoundary2d:
        return kEntity2d;
    case kPointEnt3d:
    case kBoundBlock3d:
    case kCurve3d:
    case kSurface:
        return kEntity3d;
    case kPosition2d:
    case kPointOnCurve2d:
        return kPointEnt2d;
    case kPosition3d:
    case kPointOnCurve3d:
        return kPointEnt3d;
    case kLinearEnt2d:
    case kCircArc2d:
    case kSplineEnt2d:
    case kCompositeCrv2d:
        return kCurve2d;
    case kLinearEnt3d:
    case kCircArc3d:
    case kSplineEnt3d:
    case kCompositeCrv3d:
        return kCurve3d;
    case kLine2d:
    case kLineSeg2d:
    case kRay2d:
        return kLinearEnt2d;
    case kLine3d:
    case kLineSeg3d:
    case kRay3d:
        return kLinearEnt3d;
    case kPolyline2d:
    case kNurbCurve2d:
        return kSplineEnt2d;
    case kPolyline3d:
    case kNurbCurve3d:
        return kSplineEnt3d;
    case kPlanarEnt:
        return kSurface;
    case kPlane:
    case kBoundedPlane:
        return kPlanarEnt;
    }
    return id;
}

// True when `id` is `base` or derives from it, directly or through other kinds.
constexpr bool isKindOf(EntityId id, EntityId base)
{
    for (;;)
    {
        if (id == base)
            return true;
        const EntityId up = parentOf(id);
        if (up == id)
            return false;
        id = up;
    }
}

// Why an operation could not give its result.
enum ErrorCondition
{
    kOk,
    k0This, // the object itself is degenerate (a zero-length vector)
    k0Arg1,
    k0Arg2,
    kPerpendicularArg1Arg2,
    kEqualArg1Arg2,
    kEqualArg1Arg3,
    kEqualArg2Arg3,
    kLinearlyDependentArg1Arg2Arg3, // three collinear points
    kArg1TooBig,
    kArg1OnThis,
    kArg1InsideThis,
    kNonCoplanarGeometry,
    kDegenerateGeometry,
    kSingularPoint,
};

// How an offset curve closes the gaps at the convex corners of the original.
enum OffsetCrvExtType
{
    kFillet,  // an arc about the corner
    kChamfer, // a straight cut
    kExtend,  // both neighbours extended to their intersection
};

// Where a point lies relative to a closed region.
enum PointContainment
{
    kInside,
    kOutside,
    kOnBoundary,
};

// How parameter values are given to fit points when a spline is built through them.
enum KnotParameterization
{
    kChord,     // chord lengths between consecutive points
    kSqrtChord, // square roots of the chord lengths
    kUniform,   // equal steps
    kCustomParameterization,
    kNotDefinedKnotParam,
};

// What a clip boundary answers when it is set or asked to clip.
enum ClipError
{
    eOk,
    eInvalidClipBoundary, // fewer than three distinct corners, no area, or not convex
    eNotInitialized,      // clipping with a boundary that was never set successfully
};

// How clipped vertices relate to the boundary.
enum ClipCondition
{
    kInvalid,                     // no valid boundary
    kAllSegmentsInside,           // nothing was cut
    kSegmentsIntersect,           // some parts lie inside, some outside
    kAllSegmentsOutsideZeroWinds, // nothing inside, and the input does not wind about the boundary
    kAllSegmentsOutsideOddWinds,  // nothing inside, the input winds about it an odd number of times
    kAllSegmentsOutsideEvenWinds, // nothing inside, an even non-zero number of times
};

} // namespace AcGe

using AcGeError = AcGe::ErrorCondition;
