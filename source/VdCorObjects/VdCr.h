#pragma once
// The corridors module's shared kinds: the numbered values that its records, settings, style
// tree and subassembly kinds exchange. Every kind is a 32-bit enumeration whose numbers are
// filed in drawings and archives, so the numbers never change.

namespace VdCr
{
// The value type of a subassembly parameter; fixed when the declaration is made.
enum ParamType : int
{
    kParamNone = -1, // no type: what arrays of declarations are filled with
    kParamInteger = 0,
    kParamString = 1,
    kParamDouble = 2,
    kParamBoolean = 3
};

// The quantity a double parameter holds, in the values layer's base units (metres, radians,
// grades as ratios).
enum ParamDoubleType : int
{
    kDoublePlain = 0,
    kDoubleDistance = 1,
    kDoubleGrade = 2,
    kDoubleElevation = 3,
    kDoubleAngle = 4,
    kDoubleDirection = 5,
    kDoubleSlope = 6
};

// The values a double parameter (any subtype) or a plain integer parameter accepts; numbers
// outside 0 to 5 accept every value.
enum ParamRangeType : int
{
    kRangeAny = 0,
    kRangeNotZero = 1,
    kRangeNotNegative = 2, // >= 0
    kRangePositive = 3,    // > 0
    kRangeNotPositive = 4, // <= 0
    kRangeNegative = 5     // < 0
};

// How an integer parameter is given: a plain number, an index into its list of choices, an
// index or a free text (-1 and the text), or a free text only.
enum ParamIntegerType : int
{
    kIntegerPlain = 0,
    kIntegerList = 1,
    kIntegerListOrText = 2,
    kIntegerText = 3
};

// The kind of one element of a computed cross section.
enum SubassemblyElementType : int
{
    kElementPoint = 0,
    kElementLink = 1,
    kElementShape = 2
};

// What a subassembly kind is: 0 an ordinary kind; 2 to 5 the superelevation elements, which
// make the section engine compute superelevation values first.
enum SubassemblyType : int
{
    kSubassemblyOrdinary = 0,
    kSubassemblySuperElevation2 = 2,
    kSubassemblySuperElevation3 = 3,
    kSubassemblySuperElevation4 = 4,
    kSubassemblySuperElevation5 = 5
};

// In what a subassembly kind calculates: the subassembly's own drawing in its assembly (also
// its targets and grips there), or a design section along a corridor.
enum CalculateMode : int
{
    kCalculateInAssembly = 0,
    kCalculateInSection = 1
};

// The kinds of objects of the module's object tree and of the corridor settings' layers.
enum ObjectType : int
{
    kObjectSubassembly = 0,
    kObjectAssembly = 1,
    kObjectRedSection = 2, // design sections
    kObjectNone = 3,
    kObjectVolumeMaterialSection = 4
};

// The folders of the module's style branch and the kinds of style kept in them.
enum StyleType : int
{
    kStyleRoot = 1,           // "Corridor_root"
    kStyleCommon = 10,        // "Common"
    kStyleSet = 15,           // code style sets
    kStyleObject = 20,        // "Object"
    kStyleObjectPoint = 21,   // point styles
    kStyleObjectLink = 22,    // link styles
    kStyleObjectShape = 23,   // shape styles
    kStyleLabel = 30,         // "Label"
    kStyleLabelPoint = 31,    // point label styles
    kStyleLabelLink = 32,     // link label styles
    kStyleLabelShape = 33,    // shape label styles
    kStyleSurfaceDesc = 40,   // "Surface_description"
    kStyleSlope = 41,         // slope styles
    kStyleSurfaceDescObject = 42, // surface description styles
    kStyleAssemblyRoot = 50,  // "Assembly"
    kStyleAssembly = 51       // assembly styles
};

// How sizes drawn inside a section view scale with the view: not at all, by its horizontal or
// by its vertical scale.
enum ScaleType : int
{
    kScaleNone = 0,
    kScaleHorizontal = 1,
    kScaleVertical = 2
};

// How the corridor border is shown in transient graphics. The numbers mean what the outside
// modules that draw the border make of them; the module only keeps them (1 by default).
enum CorridorBorderShowType : int
{
};
// The base marker of a point or assembly marker; any other number draws none.
enum MarkerType : int
{
    kMarkerNone = 0,
    kMarkerDot = 1,   // a zero-length line at the position
    kMarkerPlus = 2,  // a horizontal and a vertical stroke
    kMarkerCross = 3, // the plus turned by a further 45 degrees
    kMarkerTick = 4   // one stroke from the position upward
};

// How a marker is turned; kept and filed for the outside modules, not read by the drawing.
enum MarkerRotationType : int
{
    kMarkerRotationAbsolute = 0
};

// How the marker size becomes drawing units: times the output scale, as it stands, as a per
// cent of the current view height, or times the X and Y factors of the marker scale.
enum MarkerSizeType : int
{
    kMarkerSizeOutputScale = 0,
    kMarkerSizeAbsolute = 1,
    kMarkerSizeViewPercent = 2,
    kMarkerSizeScaled = 3
};

// What a marker is: a platform point entity or the drawn base and additional markers; any
// other number draws nothing.
enum MarkerFormType : int
{
    kMarkerFormPoint = 0,
    kMarkerFormDrawn = 1
};

// The extent of a slope stroke: a fraction of the way across the slope (1) or, for any other
// number, a length.
enum SlopeLinesLengthType : int
{
    kSlopeLinesLength = 0,
    kSlopeLinesPercent = 1
};

// The direction of slope strokes; kept and filed for the outside modules.
enum SlopeDirectionType : int
{
    kSlopeDirectionDefault = 0
};
} // namespace VdCr
