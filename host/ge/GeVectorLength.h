#pragma once
// What the vectors' normalisation needs to know of their lengths. Only the sources of the
// vectors include this file.

// A length below which the square of the largest component can be a subnormal number (below
// 2.2e-308), with fewer significant bits: the sum of the squares is no longer exact to rounding.
inline constexpr double kGeUnderflowingLength = 1e-150;
