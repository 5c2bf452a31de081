#pragma once
// The alignments module's shared kinds.

namespace VdAg
{
// The kinds of object that the object manager, the alignment settings and the child-object
// queries of the styled objects work with.
enum ObjectType : int
{
    kObjectAlignment = 0,
    kObjectProfile = 1,
    kObjectProfileView = 2,
    kObjectSampleLine = 3,
    kObjectSection = 4,
    kObjectSectionView = 5,
    kObjectCorridor = 6,
    kObjectSampleGroup = 7,
    kObjectSectionSource = 8,
    kObjectSectionViewGroup = 9
};

// The style kinds of the module: each names one folder of the drawing's style tree; 0 is no
// kind.
enum StyleType : int
{
    kStyleNone = 0,
    kStyleAlignmentRoot = 10,
    kStyleAlignment = 20,
    kStyleLabelRoot = 30,
    kStyleLabelSet = 31,
    kStyleLabelStation = 32,
    kStyleLabelHGP = 33,
    kStyleLabelPI = 34,
    kStyleLabelEquation = 35,
    kStyleLabelProfileVGP = 36,
    kStyleLabelProfilePVI = 37,
    kStyleLabelSO = 38,
    kStyleLabelPointOn = 39,
    kStyleLabelTangent = 40,
    kStyleLabelCurve = 41,
    kStyleLabelSpiral = 42,
    kStyleLabelBreak = 43,
    kStyleError = 50,
    kStyleCorridorRoot = 60,
    kStyleCorridorSet = 61,
    kStyleCorridorPolyline = 62,
    kStyleCorridorSurface = 63
};
} // namespace VdAg

namespace VdAg
{
// The road types of a superelevation curve; only the two-sided road with one lane group per
// side is computed.
enum SuperElevationType : int
{
    kSuperElevationTwoSided = 0
};
} // namespace VdAg
