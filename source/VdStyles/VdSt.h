#pragma once
// The enumerations of the value vocabulary: the value types and the options that a value's
// format string carries. Each option is written in a format string as one code letter (the
// letters are in VdStConstants.h) followed by the text of its value, for example "U" + "ds_m".
// The numbers are stored in drawings and settings as they stand; never renumber them.
//
// The enumerations share one namespace, so every enumerator carries the name of its own
// enumeration as a prefix. Each has int as its underlying type: an option may hold any integer
// (a setter stores what it is given), and one outside the enumeration writes as its bare letter.

namespace VdSt
{
// The kind of a value object (VdStValue::valueType).
enum ValueType : int
{
    kValueInteger = 0,
    kValueString = 1,
    kValueDouble = 2,
    kValueDistance = 3,
    kValueCoordinate = 4,
    kValueElevation = 5,
    kValueAngle = 6,
    kValueDirection = 7,
    kValueArea = 8,
    kValueVolume = 9,
    kValueGrade = 10,
    kValueStation = 11,
    kValuePaper = 12,
};

// "U" of lengths (distance, coordinate, elevation, station and paper values); stored lengths are
// metres.
enum DistanceUnitType : int
{
    kDistanceMillimeter = 0, // "ds_mm"
    kDistanceCentimeter = 1, // "ds_cm"
    kDistanceDecimeter = 2,  // "ds_dm"
    kDistanceMeter = 3,      // "ds_m"
    kDistanceKilometer = 4,  // "ds_km"
    kDistanceInch = 5,       // "ds_in"
    kDistanceFoot = 6,       // "ds_ft"
    kDistanceYard = 7,       // "ds_yd"
    kDistanceMile = 8,       // "ds_mile"
};

// "U" of areas (the name is spelled so in every module); stored areas are square metres.
enum AreaUtitType : int
{
    kAreaSquareMeter = 0,     // "sq_m"
    kAreaAcre = 1,            // "sq_acre"
    kAreaHectare = 2,         // "sq_hect"
    kAreaSquareKilometer = 3, // "sq_km"
    kAreaSquareFoot = 4,      // "sq_ft"
    kAreaSquareYard = 5,      // "sq_yd"
    kAreaSquareMile = 6,      // "sq_mile"
};

// "U" of volumes; stored volumes are cubic metres.
enum VolumeUnitType : int
{
    kVolumeCubicMeter = 0, // "cb_m"
    kVolumeCubicInch = 1,  // "cb_in"
    kVolumeCubicFoot = 2,  // "cb_ft"
    kVolumeCubicYard = 3,  // "cb_yd"
};

// "U" of angles and directions; stored angles are radians.
enum AngleUnitType : int
{
    kAngleDegree = 0, // "an_deg"
    kAngleRadian = 1, // "an_rad"
    kAngleGrad = 2,   // "an_grad"
};

// "F" of stations.
enum StationFormatType : int
{
    kStationFormatStation = 0,   // "st_s": whole part, delimiter, remainder
    kStationFormatDistance = 1,  // "st_d": a plain distance
    kStationFormatIntervals = 2, // "st_i": whole parts of a given length
};

// "F" of angles and directions: decimal, or one of the degrees-minutes-seconds forms.
enum AngleFormatType : int
{
    kAngleFormatDecimal = 0, // "an_d"
    kAngleFormatDmsD = 1,    // "an_dms_d": 12.3045
    kAngleFormatDmsS = 2,    // "an_dms_s": degree sign, minute and second marks
    kAngleFormatDmsP = 3,    // "an_dms_p": 12 30 45
    kAngleFormatDmsH = 4,    // "an_dms_h": 12-30-45
    kAngleFormatDmsA = 5,    // "an_dms_a": 12d30'45"
};

// "F" of grades (stored as ratios).
enum GradeFormatType : int
{
    kGradeFormatDecimal = 0,      // "gr_d": the plain ratio
    kGradeFormatPercent = 1,      // "gr_pc"
    kGradeFormatPercentSign = 2,  // "gr_pc_s"
    kGradeFormatPerMille = 3,     // "gr_pm"
    kGradeFormatPerMilleSign = 4, // "gr_pm_s"
    kGradeFormatRise = 5,         // "gr_rise": one unit up per n along
    kGradeFormatRun = 6,          // "gr_run": n up per one unit along
};

// "M" of directions.
enum DirectionMeasurementType : int
{
    kMeasurementAzimuth = 0, // "ms_a"
    kMeasurementBearing = 1, // "ms_b"
};

// The quadrant of a bearing, from the north or south towards the east or west.
enum DirectionBearingType : int
{
    kBearingNorthEast = 0, // "СВ"
    kBearingNorthWest = 1, // "СЗ"
    kBearingSouthEast = 2, // "ЮВ"
    kBearingSouthWest = 3, // "ЮЗ"
};

// "P": the number of decimals, written as the digit.
enum PrecisionType : int
{
    kPrecision0 = 0,
    kPrecision1 = 1,
    kPrecision2 = 2,
    kPrecision3 = 3,
    kPrecision4 = 4,
    kPrecision5 = 5,
    kPrecision6 = 6,
    kPrecision7 = 7,
    kPrecision8 = 8,
};

// "R": how a number is rounded to its precision.
enum RoundingType : int
{
    kRoundingNormal = 0,   // "n": half away from zero
    kRoundingUp = 1,       // "u": away from zero when anything is left over
    kRoundingTruncate = 2, // "t"
    kRoundingEven = 3,     // "s": half to the even neighbour
};

// "S": how the sign is shown.
enum SignType : int
{
    kSignNegative = 0,   // "n": "-" in front of negatives
    kSignBracket = 1,    // "b": negatives in parentheses
    kSignAlways = 2,     // "a": "+" or "-" in front
    kSignDrop = 3,       // "d": no sign
    kSignTextBefore = 4, // "s_b": the station's sign text in front of negatives
    kSignTextAfter = 5,  // "s_a": the station's sign text behind negatives
};

// "A": the decimal character.
enum DecimalCharacterType : int
{
    kDecimalPoint = 0, // "p"
    kDecimalComma = 1, // "c"
};

// "E": whole numbers without decimals.
enum DropDecimalType : int
{
    kDropDecimalNo = 0,  // "n"
    kDropDecimalYes = 1, // "y"
};

// "O": which part of the text is shown. 4 to 9 and 16 to 19 are no values.
enum OutputType : int
{
    kOutputFull = 0,               // "f"
    kOutputLeftOfDecimal = 1,      // "l_d"
    kOutputRightOfDecimal = 2,     // "r_d"
    kOutputDecimalCharacter = 3,   // "с_d" (Cyrillic es)
    kOutputStationWhole = 10,      // "l_s": the whole part
    kOutputStationLastDigit = 11,  // "l_sl": the last digit of the whole part
    kOutputStationRemainder = 12,  // "r_s"
    kOutputStationDelimiter = 13,  // "с_s" (Cyrillic es)
    kOutputStationComplement = 14, // "x_s": the distance to the next whole station
    kOutputStationNearest = 15,    // "n_s": remainder or complement, whichever is smaller
    kOutputAngleDegrees = 20,      // "a_d"
    kOutputAngleMinutes = 21,      // "a_m"
    kOutputAngleSeconds = 22,      // "a_s"
    kOutputDirectionQuadrant = 23, // "d_t"
    kOutputDirectionValue = 24,    // "d_v"
};

// "C" of strings.
enum CapitalizationType : int
{
    kCapitalizationPreserve = 0, // "p"
    kCapitalizationUpper = 1,    // "u"
    kCapitalizationLower = 2,    // "l"
    kCapitalizationTitle = 3,    // "t": the first letter of each word upper case
};

// "T" of stations: the delimiter between whole part and remainder.
enum StationDelimiterCharacterType : int
{
    kDelimiterPlus = 0,       // "p": "+"
    kDelimiterMinus = 1,      // "m": "-"
    kDelimiterBySign = 2,     // "a": "+" at or above zero, "-" below
    kDelimiterUnderscore = 3, // "u": "_"
    kDelimiterNone = 4,       // "n"
};

// "B" of stations and the lists of station equations: the number of remainder digits, written
// as the value plus one; the whole part counts units of 10 ^ (value + 1).
enum StationDelimiterDigitType : int
{
    kDelimiterDigit1 = 0, // units of 10
    kDelimiterDigit2 = 1, // units of 100
    kDelimiterDigit3 = 2, // units of 1000
    kDelimiterDigit4 = 3, // units of 10000
    kDelimiterDigit5 = 4, // units of 100000
};

// "D" of stations: whether a zero remainder is left out with its delimiter.
enum StationDropPlusType : int
{
    kDropPlusNo = 0,  // "n"
    kDropPlusYes = 1, // "y"
};

// "W" of stations: the minimal width of the station text, reached with leading zeros; any
// integer from 0 to kMinimalWidthMax, written in decimal digits after the letter.
enum StationMinimalWidthType : int
{
    kMinimalWidthNone = 0,
    kMinimalWidthMax = 64,
};

// The direction in which the stations of an alignment run.
enum StationOrderType : int
{
    kStationIncreasing = 0,
    kStationDecreasing = 1,
};

// The kind of a view entity (VdDbBaseView::type).
enum ViewType : int
{
    kViewProfile = 0,
    kViewSection = 1,
    kViewGeologySection = 2,
};

// An anchor on a frame, as views resolve it (VdDbBaseView::acadLocationPoint).
enum AnchorLocationType : int
{
    kAnchorLocationTopLeft = 3,
    kAnchorLocationTopCenter = 4,
    kAnchorLocationTopRight = 5,
    kAnchorLocationMiddleLeft = 6,
    kAnchorLocationMiddleCenter = 7,
    kAnchorLocationMiddleRight = 8,
    kAnchorLocationBottomLeft = 9,
    kAnchorLocationBottomCenter = 10,
    kAnchorLocationBottomRight = 11,
};

// The kind of a label component (VdRsLabelEntity::type); label layouts store it before each
// component.
enum LabelEntityType : int
{
    kLabelEntityLine = 1,
    kLabelEntityText = 2,
    kLabelEntityBlock = 3,
};
} // namespace VdSt

namespace VdSt
{
// The kind of drawing object a projection source stands for (VdRsProjectionSource).
enum ProjectionObjectType : int
{
    kProjectionObjectNone = 0,       // a projection without a drawing object
    kProjectionObjectPoint = 1,      // a point of the platform
    kProjectionObjectBlock = 2,      // a block reference of the platform
    kProjectionObjectPolyline2d = 3,
    kProjectionObjectPolyline3d = 4,
    kProjectionObjectSpline = 5,
    kProjectionObjectGeoPoint = 6,   // a survey point
    kProjectionObjectGeoLine = 7,
    kProjectionObjectAcadLine = 8,   // a line of the platform
    kProjectionObjectLine = 9,
    kProjectionObjectAcadArc = 10,   // an arc of the platform
    kProjectionObjectArc = 11,
    kProjectionObjectSpiral = 12,
    kProjectionObjectNetwork = 13,
};

// Where the elevation of a projected object comes from.
enum ProjectionElevationType : int
{
    kProjectionElevationPipeAxis = 0,    // network elevation plus half the pipe diameter
    kProjectionElevationObject = 1,      // the object's own elevation
    kProjectionElevationSection = 2,     // the cross section of the named sample line
    kProjectionElevationSurface = 3,     // the named surface
    kProjectionElevationPipeTop = 4,     // network elevation plus the pipe diameter
    kProjectionElevationNetwork = 5,     // the network elevation itself
};
} // namespace VdSt

namespace VdSt
{
// The kind of a plan element (VdRsEntity::type); the code is also the tag under which an
// alignment plan files each element. 3 is no kind; -1 answers the abstract element.
enum EntityType : int
{
    kTangent = 0,
    kCurve = 1,
    kSpiral = 2,
    kBreak = 4,
    kSwitch = 5,
};

// How a plan element is sampled into points (VdRsEntity::getSamplePoints, and the alignment
// plan's polyline approximation).
enum FixingType : int
{
    kFixingEndPoints = -1, // the start and the end point
    kFixingStep = 0,       // length / step points (truncated), evenly spaced, both ends included
    kFixingCount = 1,      // the given count of points, evenly spaced, both ends included
};
} // namespace VdSt

namespace VdSt
{
// The kind of a railway switch as a plan element carries it, in one byte: the drawing switch's
// switch type (VdDbSwitch::SwitchType) by value.
enum SwitchType : unsigned char
{
};

// The kind of transfer of a railway switch, in one byte: the drawing switch's transfer type by
// value.
enum SwitchTransferType : unsigned char
{
};

// The kind of a point of intersection record (VdRsAlignmentPlan::PIInfo::type).
enum PIType : int
{
    kPIVertex = 0,            // two tangents meeting without a curve; the PI is their joint
    kPICurve = 1,             // a group of one circular curve
    kPISpiralSpiral = 2,      // two spirals, tangent-continuous at their joint
    kPISpiralCurveSpiral = 3, // spiral - curve - spiral, or spiral - curve, or curve - spiral
    kPIGroup = 4,             // any other group, or a part or half of one
    kPIPlanEnd = 5,           // the plan's start or end point
    kPIBreak = 6,             // a break element
    kPICompound = 7,          // the joint of two curves of a compound curve
};
} // namespace VdSt

namespace VdSt
{
// The point of a label text's (or block's) box that lies on its location point, row by row
// from the top left; the host's multiline-text attachment point is the value + 1.
enum TextAttachmentType : int
{
    kTextAttachmentTopLeft = 0,
    kTextAttachmentTopCenter = 1,
    kTextAttachmentTopRight = 2,
    kTextAttachmentMiddleLeft = 3,
    kTextAttachmentMiddleCenter = 4,
    kTextAttachmentMiddleRight = 5,
    kTextAttachmentBottomLeft = 6,
    kTextAttachmentBottomCenter = 7,
    kTextAttachmentBottomRight = 8,
};
} // namespace VdSt

namespace VdSt
{
// The kind of a message that a module hands to an installed message sink.
enum EventType : int
{
    kEventNotice = 0, // a notice
    kEventCurve = 1,  // a curve removed, or overlapping another
    kEventError = 2,  // an error
};
} // namespace VdSt
