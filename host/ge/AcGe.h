#pragma once
// Enumerations shared by the geometry library: the kinds of geometry objects with their
// derivation, offset extension modes, point containment and spline knot parameterizations.

namespace AcGe
{

// Every kind of geometry object, the abstract bases included. `parentOf` gives the base a
// kind derives from; the roots are kEntity2d and kEntity3d.
enum EntityId
{
    kEntity2d,
    kEntity3d,
    kPointEnt2d,
    kPointEnt3d,
    kPosition2d,
    kPosition3d,
    kPointOnCurve2d,
    kPointOnCurve3d,
    kBoundBlock2d,
    kBoundBlock3d,
    kCurve2d,
    kCurve3d,
    kLinearEnt2d,
    kLinearEnt3d,
    kLine2d,
    kLine3d,
    kLineSeg2d,
    kLineSeg3d,
    kRay2d,
    kRay3d,
    kCircArc2d,
    kCircArc3d,
    kSplineEnt2d,
    kSplineEnt3d,
    kPolyline2d,
    kPolyline3d,
    kNurbCurve2d,
    kNurbCurve3d,
    kCompositeCrv2d,
    kCompositeCrv3d,
    kClipBoundary2d,
    kSurface,
    kPlanarEnt,
    kPlane,
    kBoundedPlane,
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

} // namespace AcGe

using AcGeError = AcGe::ErrorCondition;
