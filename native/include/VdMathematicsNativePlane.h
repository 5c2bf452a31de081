// VdMathematicsNative: the routines of the plane geometry (clipping, point location, point arrays, conversions).
// Conventions as in VdMathematicsNative.h, which includes this header.
#ifndef VDMATHEMATICSNATIVEPLANE_H
#define VDMATHEMATICSNATIVEPLANE_H

#ifndef VD_NATIVE_API
#define VD_NATIVE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C"
{
#endif

#ifdef __cplusplus
}
#endif

#endif
