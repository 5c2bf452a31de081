#pragma once
// The geology module's shared kinds. Kind codes are stored in drawings; any value outside a
// kind's table is named "Неизвестно" by the vdgo naming functions.

namespace VdGo
{
// Kinds of geology object (32-bit): the object manager's walks, the settings' per-kind values
// and the objects' child lists use the same numbers.
enum ObjectType : int
{
    kObjectUnknown = -1,
    kObjectSite = 0,
    kObjectElement = 1,
    kObjectAquifer = 2,
    kObjectBorehole = 3,
    kObjectBoreholeView = 4,
    kObjectSampleLine = 5,
    kObjectSection = 6,
    kObjectSectionView = 7,
    kObjectExtendedData = 8
};

// The kind of working a borehole is (filed as a signed byte); -1 is not set.
enum BoreholeType : int
{
    kBoreholeUnknown = -1,
    kBoreholeFirst = 0,
    kBoreholeLast = 37
};

// The kind of a sample (filed as an unsigned byte): 0 ground of disturbed structure, 1 ground
// of undisturbed structure, 2 water.
enum ProbeType : int
{
    kProbeDisturbed = 0,
    kProbeUndisturbed = 1,
    kProbeWater = 2
};

// Consistency of a soil (filed as a signed byte); -1 is none.
enum ConsistencyType : int
{
    kConsistencyNone = -1,
    kConsistencyFirst = 0,
    kConsistencyLast = 6
};

// How a borehole's individual marker rotation is taken: 0 in the world coordinate system, 1 in
// the current user coordinate system; any other value means no rotation.
enum MarkerRotationType : int
{
    kMarkerRotationWorld = 0,
    kMarkerRotationUser = 1
};

// A borehole's placement mode: kept for outside modules, not interpreted here.
enum BoreholePositionType : int
{
    kBoreholePositionDefault = 0
};
// A borehole style's base shape: 1 dot, 2 cross, 3 cross turned 45 degrees, 4 radius tick; any
// other value draws no base shape. Filed as one byte.
enum MarkerType : int
{
    kMarkerNone = 0,
    kMarkerDot = 1,
    kMarkerCross = 2,
    kMarkerCrossTurned = 3,
    kMarkerRadius = 4
};

// How a borehole style's marker size becomes drawing units: 0 times the output scale, 1 as it
// stands, 2 a percentage of the view height, 3 times the style's X and Y scale.
enum MarkerSizeType : int
{
    kMarkerSizeOutputScale = 0,
    kMarkerSizeAbsolute = 1,
    kMarkerSizeScreen = 2,
    kMarkerSizeScaled = 3
};

// What a borehole style draws in plan: 0 a point entity, 1 the drawn marker (base shape and
// additional marker), 2 a block drawn by the borehole.
enum MarkerFormType : int
{
    kMarkerFormPoint = 0,
    kMarkerFormDrawn = 1,
    kMarkerFormBlock = 2
};

// The folders of the geology branch of the drawing's style tree, by their fixed numbers.
enum StyleType : int
{
    kStyleRoot = 1,
    kStyleClassifier = 10,
    kStyleImportGround = 11,
    kStyleClassGround = 12,
    kStyleImportGeoindex = 13,
    kStyleClassGeoindex = 14,
    kStyleElementRoot = 20,
    kStyleElement = 21,
    kStyleBoreholeRoot = 30,
    kStyleBorehole = 31,
    kStyleBoreholeLabels = 32,
    kStyleBoreholeLabelBorehole = 33,
    kStyleBoreholeViewRoot = 40,
    kStyleBoreholeView = 41,
    kStyleBoreholeViewColumns = 42,
    kStyleBoreholeViewColumnSet = 43,
    kStyleBoreholeViewColumnElement = 44,
    kStyleBoreholeViewColumnConsistency = 45,
    kStyleBoreholeViewColumnProbe = 46,
    kStyleBoreholeViewColumnAquifer = 47,
    kStyleBoreholeViewColumnGraph = 48,
    kStyleLineRoot = 50,
    kStyleLine = 51,
    kStyleLineLabels = 52,
    kStyleLineLabelLine = 53,
    kStyleSectionRoot = 60,
    kStyleSection = 61,
    kStyleSectionLabels = 62,
    kStyleSectionLabelBorehole = 63,
    kStyleSectionLabelElement = 64,
    kStyleSectionLabelProbe = 65,
    kStyleSectionLabelAquifer = 66,
    kStyleSectionViewRoot = 70,
    kStyleSectionView = 71,
    kStyleSectionViewLabels = 72,
    kStyleSectionViewLabelPoint = 73,
    kStyleSectionViewBands = 74,
    kStyleSectionViewBandSet = 75,
    kStyleSectionViewBandSection = 76
};

// The two record sets of a geological section: the main set that its analysis and polygon
// build fill and everything draws, and a parallel alternative set filled only from outside.
enum SectionDrawMode : int
{
    kSectionDrawModeMain = 0,
    kSectionDrawModeAlternative = 1
};

// How a geological section correlates layers between boreholes; the section stores it and
// hands it (plus 2) to the correlation.
enum AutoCorrelationMode : int
{
    kAutoCorrelationModeDefault = 1
};

// What a point of a geology sample line stands for: 0 a borehole (its mouth), 1 a plan
// coordinate whose change rebuilds the line, 2 a plan coordinate that does not.
enum SamplePointType : int
{
    kSamplePointBorehole = 0,
    kSamplePointCoordinate = 1,
    kSamplePointCoordinateFixed = 2
};
} // namespace VdGo
