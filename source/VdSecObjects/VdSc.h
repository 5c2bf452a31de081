#pragma once
// The sections module's shared kinds.

namespace VdSc
{
// How a sample line is placed: by a station along the alignment or by a plan point.
enum SampleLineType : int
{
    kByStation = 0,
    kByCoordinate = 1
};

// How a sample line's geometry is given: by its points, by widths to the two sides, or by a
// polyline.
enum SampleGeometryType : int
{
    kByPoints = 0,
    kByWidth = 1,
    kByPolyline = 2
};

// How a point of a sample line is given: by its offset or by a plan point.
enum SamplePointType : int
{
    kPointByOffset = 0,
    kPointByCoordinate = 1
};

// The kind of a cross-section source (32-bit); 0 is the default kind.
enum SectionSourceType : int
{
    kSourceDefault = 0
};

// Which lines of the alignment a sample group holds.
enum SampleGroupType : int
{
    kSampleGroupAll = 0,
    kSampleGroupRange = 1,
    kSampleGroupList = 2
};

// The kinds of section styles and of the nodes of the module's style tree.
enum StyleType : int
{
    kStyleNone = 0,
    kStyleLineRoot = 10,
    kStyleLineObject = 15,
    kStyleLineLabelRoot = 20,
    kStyleLineLabelLine = 21,
    kStyleSectionRoot = 30,
    kStyleSectionStyleSet = 35,
    kStyleSectionLabelSet = 36,
    kStyleSectionObjectRoot = 40,
    kStyleSectionObjectPoint = 41,
    kStyleSectionObjectSection = 42,
    kStyleSectionObjectVolume = 43,
    kStyleSectionLabelRoot = 50,
    kStyleSectionLabelPoint = 51,
    kStyleSectionLabelSurface = 52,
    kStyleSectionLabelVolume = 53,
    kStyleSectionLabelOffset = 54,
    kStyleViewRoot = 60,
    kStyleViewObject = 65,
    kStyleViewGroupPlot = 70,
    kStyleViewLabelRoot = 80,
    kStyleViewLabelOffsetElevation = 81,
    kStyleViewLabelGrade = 82,
    kStyleViewLabelAlignment = 83,
    kStyleViewLabelIntertrack = 84,
    kStyleViewLabelProjection = 85,
    kStyleViewBandRoot = 90,
    kStyleViewBandSet = 91,
    kStyleViewBandSection = 92,
    kStyleViewBandSegment = 93
};

// Whether another alignment crossing a section view's sample line is existing, designed or
// both (32-bit).
enum AlignmentType : int
{
    kAlignmentExisting = 0,
    kAlignmentDesigned = 1,
    kAlignmentBoth = 2
};

// The reference of an intertrack dimension's elevation (32-bit): none (the value is the
// elevation), the highest or the lowest of its alignments, the top or the bottom of the view's
// window.
enum DimensionType : int
{
    kDimensionElevation = 0,
    kDimensionAbove = 1,
    kDimensionBelow = 2,
    kDimensionViewTop = 3,
    kDimensionViewBottom = 4
};
} // namespace VdSc
