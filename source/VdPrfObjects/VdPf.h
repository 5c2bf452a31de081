#pragma once
// The profiles module's shared kinds and records.

namespace VdPf
{
// The most pieces one drawn item may be cut into by a step or interval (ticks of an axis,
// samples of a curve, links of the 3-D chain). A step is a user's or a file's value: one that
// would give more (a tiny positive step) is taken for a mistake and draws nothing, rather than
// running a loop of a trillion turns.
inline constexpr double kMaxStepCount = 1e6;

// How a profile gets its PVIs: the user's own (simple), samples of a source profile along
// another alignment (superimposed), or the design pieces of a source profile raised by an offset.
// Any other value is kept and filed but calculates as nothing to do.
enum ProfileType : int
{
    kProfileSimple = 0,
    kProfileSuperimposed = 1,
    kProfileOffset = 2
};

// How a source profile is sampled for a superimposed profile.
enum ProfileSamplePointType : int
{
    kSampleByGeometry = 0, // PVIs, vertical and horizontal curve ranges stepped by the curve step
    kSampleByStep = 1      // a regular station step
};

// A station range of an offset profile with its own elevation offset.
struct ProfileOffsetPart
{
    double startStation = -1e20;
    double endStation = -1e20;
    double offset = 0.0;
};

// The kinds of the module's styles and style-tree nodes; each names one node of the module's
// branch of the drawing's style tree. 0 is none.
enum StyleType : int
{
    kStyleNone = 0,
    kStyleProfileRoot = 10,
    kStyleProfile = 20,
    kStyleLabelRoot = 30,
    kStyleLabelSet = 31,
    kStyleLabelStation = 32,
    kStyleLabelPVI = 33,
    kStyleLabelTangent = 34,
    kStyleLabelCurve = 35,
    kStyleLabelHGP = 36,
    kStyleLabelVGP = 37,
    kStyleLabelStationData = 38,
    kStyleStationDataSet = 40,
    kStyleViewRoot = 50,
    kStyleView = 60,
    kStyleViewLabelRoot = 70,
    kStyleViewLabelStationElevation = 71,
    kStyleViewLabelDepth = 72,
    kStyleBandRoot = 80,
    kStyleBandSet = 81,
    kStyleBandProfile = 82,
    kStyleBandVG = 83,
    kStyleBandHG = 84,
    kStyleBandSD = 85,
    kStyleBandError = 86
};
} // namespace VdPf

// The proxy description of a class of the module: four '|'-separated fields, the module's name,
// the product description (the class text), the company and the web address, each caption
// padded with a tab. TEXT is a string literal; give it to VD_ACRX_DEFINE_RXINIT as the
// application name (the token form of the registration macros would drop blanks next to '|').
#define VDPF_PROXY_DESCRIPTION(TEXT)                                                                        \
    L"VdPrfObjects|Product Desc:\t" TEXT L"|Company:\tVardino|WEB Address:\twww.vardino.ru"
