// VdMathematicsNative: the routines of the surface model (triangulation, TIN services, contours).
// Conventions as in VdMathematicsNative.h, which includes this header.
#ifndef VDMATHEMATICSNATIVETIN_H
#define VDMATHEMATICSNATIVETIN_H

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
