#pragma once
// The kinds of the topographic-plan module's part of the style tree and of its objects.

namespace VdTc
{
// A node or style of the module's style subtree.
enum StyleType : int
{
    kStyleUnknown = 0,
    kStyleTopoplanRoot = 10, // "Topoplan"
    kStyleSlope2dRoot = 20,  // "Slope2d_Root"
    kStyleSlope2d = 30       // "Slope2d_Styles" and the 2-D slope styles in it
};

// An object kind of the module.
enum ObjectType : int
{
    kObjectSlope2d = 0
};
} // namespace VdTc
