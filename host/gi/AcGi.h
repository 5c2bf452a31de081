#pragma once
// Enumerations of the graphics interface shared by draw contexts, geometry and traits.

// Why an object is being drawn. Entities draw for 2..6; 3 and 4 ask for their 3-D form, 5 and
// 6 behave like the standard display. 0, 1 and 7 are outside the drawn range.
enum AcGiRegenType
{
    eAcGiRegenTypeInvalid = 0,
    kAcGiStandardDisplay = 2,
    kAcGiHideOrShadeCommand = 3,
    kAcGiRenderCommand = 4,
    kAcGiShadedDisplay = kAcGiRenderCommand,
    kAcGiForExplode = 5,
    kAcGiSaveWorldDrawForProxy = 6,
    kAcGiMaxRegenType = 7
};

// Whether closed primitives (polygons, circles, sectors, shells) are filled.
enum AcGiFillType
{
    kAcGiFillAlways = 1,
    kAcGiFillNever = 2
};

// Shape of a circular arc primitive: the bare arc, the arc closed through its centre, or
// closed by its chord.
enum AcGiArcType
{
    kAcGiArcSimple = 0,
    kAcGiArcSector = 1,
    kAcGiArcChord = 2
};

// Which tessellation tolerance a caller asks the context for.
enum AcGiDeviationType
{
    kAcGiMaxDevForCircle = 0,
    kAcGiMaxDevForCurve = 1,
    kAcGiMaxDevForBoundary = 2,
    kAcGiMaxDevForIsoline = 3,
    kAcGiMaxDevForFacet = 4
};

// Visibility of a shell or mesh edge or face.
enum AcGiVisibility
{
    kAcGiInvisible = 0,
    kAcGiVisible = 1,
    kAcGiSilhouette = 2
};

// Vertex order of shell faces.
enum AcGiOrientationType
{
    kAcGiCounterClockwise = -1,
    kAcGiNoOrientation = 0,
    kAcGiClockwise = 1
};

// How pushPositionTransform reads its offset: in model units (world), in viewport units
// (fraction of the viewport, origin at its lower left), in pixels from the lower left of the
// viewport, in pixels from the current model origin, or a model point moved by pixels.
enum AcGiPositionTransformBehavior
{
    kAcGiWorldPosition = 0,
    kAcGiViewportPosition = 1,
    kAcGiScreenPosition = 2,
    kAcGiScreenLocalOriginPosition = 3,
    kAcGiWorldWithScreenOffsetPosition = 4
};

// How pushScaleTransform reads its extents: model units per unit, viewport fractions per
// unit, or pixels per unit (the last two about the viewport's or the model's origin).
enum AcGiScaleTransformBehavior
{
    kAcGiWorldScale = 0,
    kAcGiViewportScale = 1,
    kAcGiScreenScale = 2,
    kAcGiViewportLocalOriginScale = 3,
    kAcGiScreenLocalOriginScale = 4
};

// How pushOrientationTransform turns the model axes: kept (world), facing the viewer
// (screen), or turned about Z only so the X axis stays on screen horizontal.
enum AcGiOrientationTransformBehavior
{
    kAcGiWorldOrientation = 0,
    kAcGiScreenOrientation = 1,
    kAcGiZAxisOrientation = 2
};
