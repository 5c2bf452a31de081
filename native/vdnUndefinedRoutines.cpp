// Routines whose inputs have no meaning given anywhere: each answers kNotDefined (-6) and
// computes nothing, so that a caller never takes a made-up curve for a solution. The spiral
// routines that take a solution count set it to 0 first; the others write nothing. "Called by"
// names the members of VdGeFillet (math_...) and of VdGeAlignment that call the routine.
//
// | routine                | called by                              | what has no defined meaning           |
// |------------------------|----------------------------------------|---------------------------------------|
// | VD_JCL_R2              | math_fillet_TC_R2_clothoid             | the point q, the point t, the values  |
// |                        |                                        | d1, d2                                |
// | VD_JCL_R3              | math_fillet_TC_R3_clothoid             | q, the value v, t, d1, d2             |
// | VD_JCL_R5              | math_fillet_TC_R5_clothoid             | t, d1, d2 and how far the line moves  |
// | VD_JCL_R6              | math_fillet_TC_R6_clothoid             | v, t, d1, d2 and how far the line     |
// |                        |                                        | moves                                 |
// | VD_JCL_R7              | math_fillet_TC_R7_clothoid             | q, t, d1, d2                          |
// | VD_JCL_R8              | math_fillet_TC_R8_clothoid             | t, d1, d2                             |
// | VD_JCL_R9              | math_fillet_TC_R9_clothoid             | v, t, d1, d2                          |
// | VD_JCL_R10             | math_fillet_TC_R10_clothoid            | the value d0, t, d1, d2               |
// | VD_JCL_R11             | math_fillet_TC_R11_clothoid            | the direction dir, v, t, d1, d2       |
// | VD_JCL_S7              | math_fillet_CC_clothoid_S_tangent_     | the point: neither where it lies nor  |
// |                        | clothoid_tangent_length                | what it fixes is set                  |
// | VD_JCL_U7              | math_fillet_CC_clothoid_U_tangent_     | the same                              |
// |                        | clothoid_tangent_length                |                                       |
// | VD_JC_RA41             | math_fillet_TC_spiral_arc              | g1, g2 of the spiral-and-arc pairs    |
// | VD_JCL_CA1             | math_fillet_TS_arc                     | the three points of the arcs between  |
// |                        |                                        | a tangent and a spiral                |
// | VD_JCL_CA2, VD_JCS_CA2 | math_fillet_CS_arc,                    | the point of the arcs between a       |
// |                        | math_fillet_fix_CS_arc                 | circle and a spiral                   |
// | VD_JCL_CA5, VD_JCS_CA5 | math_fillet_TS_spiral_arc_spiral,      | g1, g2 and the flags of the           |
// |                        | math_fillet_fix_TS_spiral_arc_spiral   | clothoid-arc-clothoid groups          |
// | VD_JCL_CA6, VD_JCS_CA6 | math_fillet_CS_spiral_arc_spiral,      | the same, between a circle and a      |
// |                        | math_fillet_fix_CS_spiral_arc_spiral   | spiral                                |
// | VD_JCL_F21             | math_service_CC_permiss_ring           | the two givens and results of the     |
// |                        |                                        | permissible ring                      |
// | VD_JCL_F22             | math_service_CC_lengths                | the two givens and results of the     |
// |                        |                                        | permissible lengths                   |
// | VD_JCL_F27, VD_JCL_F31 | math_service_TC_sp_cr_sp_radius        | which radii of a                      |
// |                        |                                        | clothoid-arc-clothoid group are       |
// |                        |                                        | returned                              |
// | VD_JCL_F17             | math_service_TT_sp_cr_sp_length        | the three reals a, b, c and the       |
// |                        |                                        | length returned                       |
// | VD_JCL_F18             | math_service_CC_sp_cr_sp_radius        | what the radius pairs between two     |
// |                        |                                        | circles bound                         |
// | VD_JCL_AF01 .. AF06    | math_service_CC_A_radius,              | the values, rows and columns of the   |
// |                        | _A_distances, _A_lengths,              | tables of the external transitions    |
// |                        | _A_lengths_by_rad,                     |                                       |
// |                        | _A_lengths_by_length1,                 |                                       |
// |                        | _A_lengths_by_length2                  |                                       |
// | VD_JCL_EF01 .. EF06    | math_service_CC_E_... (as AF01 ..      | the same for the internal transitions |
// |                        | AF06)                                  |                                       |
// | VD_JCL_SF0, VD_JCL_UF0 | math_service_CC_S_all,                 | the value, the mode and the four      |
// |                        | math_service_CC_U_all                  | points of the overview                |
// | VD_JCL_SF2, VD_JCL_UF2 | math_service_CC_S_tangent,             | the reals a, b, c and the two results |
// |                        | math_service_CC_U_tangent              |                                       |
// | VD_JCL_SF3, VD_JCL_UF3 | math_service_CC_S_distances,           | the three givens and two results      |
// |                        | math_service_CC_U_distances            |                                       |
// | VD_JCL_FRA1,           | math_service_TC_by_rad,                | the two givens and four results       |
// | VD_JCL_FRA2            | math_service_TC_by_len1                |                                       |
// | VD_JCL_SSF2,           | math_service_CC_ss_by_rad,             | the three givens and nine results     |
// | VD_JCL_UUF2            | math_service_CC_uu_by_rad              |                                       |
// | VD_JCL_FB2             | math_service_TT_sp_sp_ratio            | the value, the six values and the     |
// |                        |                                        | four points                           |
// | VD_NJ_SORT             | sortAlignmentPoints                    | the roles of d1 and d3, the listed    |
// |                        |                                        | ids, the second point of a record     |
// | VD_NJ_ANCR             | sortAlignmentPoints                    | the role of d2 and what makes a point |
// |                        |                                        | anchored                              |
// | VD_NJ_CLO              | getSpiralAlignment                     | the constants 2, 1, 2, the index      |
// |                        |                                        | pairs, the value, the result records  |
// | VD_NJ_LTS              | createPreviouslyAlignment              | the index pairs, fragments, triples   |
// |                        |                                        | and value of a preliminary line       |
// | VD_NJ_CL1              | attachmentFragmentsPreviouslyAlignment | the triples and the value of          |
// |                        |                                        | re-attached fragments                 |
//
// The grade routines VD_JS_D02W (a grade against a surface) and VD_JS_D03W (a grade against two
// values) are called by VdMt3dGrade::math_CreateGradeSurface and math_CreateGradeElevation; the
// meaning of their footprint values, flags, topology entries, polygon groups and int lists is
// given nowhere, so those two operations answer 0. VD_JV_PRZZ (a polyline against a surface) is
// called by nothing: vdutSurfaceIntersectWithPolyline drapes the polyline itself
// (VdMtSurfaceDrape), since the routine's result streams have no given meaning.
//
// The routines below are reached only through the one-to-one wrappers of VdMtRedirect (each
// wrapper bears the routine's code; VD_JZ_CL3S is reached through VdMtRedirect::JZ_CLO3S).
// Nothing in the system calls these wrappers, except internal routines of the utilities
// library for JZ_CLO3, JZ_CLO3S, JZ_CLO3D, JZ_CLO4 and J_CLPA1, whose own meaning is given
// nowhere; no argument of these routines has a defined meaning. The int routines answer -6
// and the double routines (VD_ZJ_TR, VD_ZH_TR) -1e20, the value that stands for "no value";
// none writes anything.
//
//   VD_ISO_TR2, VD_ISO_TR4, VD_J_TRS4S, VD_JJ_SLJ, VD_J_STRP,
//   VD_J_SECR, VD_JJ_CR29, VD_JJ_CR5R, VD_JJ_CR5P, VD_JZ_NTR,
//   VD_J_DLOO, VD_JJ_SLI, VD_J_LMPT, VD_JJ_SECA, VD_NN_XYW,
//   VD_NJ_LC, VD_NJ_OSJ, VD_NJ_MC, VD_NJ_MC1, VD_NJ_PRF2,
//   VD_J_TS2, VD_J_TS6, VD_ZJ_TR, VD_ZH_TR, VD_IX_TRD2,
//   VD_J_GRTR, VD_J_TRGR, VD_J_G1OUT, VD_J_TRP, VD_J_TRP2,
//   VD_JZ_TRIG, VD_JV_PRFM, VD_JV_SS, VD_JJ_CRT3, VD_JJ_FLP2,
//   VD_JN_MTR2, VD_IN_MTR2, VD_IN_MTR1, VD_JN_MTR3, VD_IN_MTR3,
//   VD_JN_MTR5, VD_JN_MTR7, VD_JV_PRZM, VD_IX_D3TR, VD_J_RTR1,
//   VD_J_RTR6, VD_J_RTR7, VD_IX_D2LI, VD_J_ADTR, VD_J_ADTR2,
//   VD_J_MOVTR, VD_J_DEPTR, VD_J_ADDTR, VD_J_DETR1, VD_JI_FLPG,
//   VD_JJ_GEN0, VD_ISO_X3, VD_JJ_BR10, VD_JJ_BR30, VD_JJ_BR01,
//   VD_JJ_BR03, VD_IX_D2TR, VD_JZ_CLO3, VD_JZ_CL3S, VD_JZ_CLO3D,
//   VD_JZ_CLO4, VD_J_CLPA1, VD_JV_PRFC
#include "VdMathematicsNative.h"

namespace
{
const int kNotDefined = -6;
const double kNoValue = -1e20;
} // namespace

// Definitions without parameter names; the declarations in VdMathematicsNative.h name them.
#define VDN_UNDEFINED(name, ...)                                                                             \
    VD_NATIVE_API int name(__VA_ARGS__)                                                                      \
    {                                                                                                        \
        return kNotDefined;                                                                                  \
    }
#define VDN_UNDEFINED_D(name, ...)                                                                           \
    VD_NATIVE_API double name(__VA_ARGS__)                                                                   \
    {                                                                                                        \
        return kNoValue;                                                                                     \
    }
// The argument shapes of this table, in place of the fuller ones other files of the library define.
#undef VDN_DATA
#undef VDN_CIRCLES
#define VDN_D double*
#define VDN_DATA VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D
#define VDN_CIRCLES VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D

extern "C"
{

    // ---- Tangent and circle ----
    VDN_UNDEFINED(VD_JCL_R2, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_DATA)
    VDN_UNDEFINED(VD_JCL_R3, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_D, VDN_DATA)
    VDN_UNDEFINED(VD_JCL_R5, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_R6, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_R7, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_R8, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_R9, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_R10, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_R11, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_D, VDN_DATA)

    // ---- Two circles ----
    VDN_UNDEFINED(VD_JCL_S7, VDN_CIRCLES, VDN_D, VDN_D, VDN_D, int*, VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_DATA)
    VDN_UNDEFINED(VD_JCL_U7, VDN_CIRCLES, VDN_D, VDN_D, VDN_D, int*, VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_DATA)

    // ---- Spiral fillets (the count is set to 0) ----
    VD_NATIVE_API int VD_JC_RA41(double*, double*, double*, double*, double*, double*, double*, double*,
                                 double*, double*, int* count, int*, double*)
    {
        *count = 0;
        return kNotDefined;
    }

    VD_NATIVE_API int VD_JCL_CA1(VDN_DATA, double*, double*, double*, double*, double*, double*, double*,
                                 double*, int* count)
    {
        *count = 0;
        return kNotDefined;
    }

    VD_NATIVE_API int VD_JCL_CA2(VDN_DATA, double*, double*, double*, double*, double*, double*, double*,
                                 int* count)
    {
        *count = 0;
        return kNotDefined;
    }

    VD_NATIVE_API int VD_JCS_CA2(VDN_DATA, double*, double*, double*, double*, double*, double*, double*,
                                 int* count)
    {
        *count = 0;
        return kNotDefined;
    }

    VDN_UNDEFINED(VD_JCL_CA5, VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, int*,
                  VDN_D, int*)
    VDN_UNDEFINED(VD_JCS_CA5, VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, int*,
                  VDN_D, int*)
    VDN_UNDEFINED(VD_JCL_CA6, VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, int*, VDN_D,
                  int*)
    VDN_UNDEFINED(VD_JCS_CA6, VDN_DATA, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, int*, VDN_D,
                  int*)

    // ---- Service computations ----
    VDN_UNDEFINED(VD_JCL_F21, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_F22, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_F27, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_F31, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_F17, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_F18, VDN_CIRCLES, VDN_D)
    VDN_UNDEFINED(VD_JCL_AF01, VDN_CIRCLES, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_AF02, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_AF03, VDN_CIRCLES, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_AF04, VDN_CIRCLES, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_AF05, VDN_CIRCLES, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_AF06, VDN_CIRCLES, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_EF01, VDN_CIRCLES, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_EF02, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_EF03, VDN_CIRCLES, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_EF04, VDN_CIRCLES, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_EF05, VDN_CIRCLES, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_EF06, VDN_CIRCLES, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_SF0, VDN_CIRCLES, VDN_D, int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_UF0, VDN_CIRCLES, VDN_D, int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_SF2, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_UF2, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_SF3, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_UF3, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_FRA1, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_FRA2, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JCL_SSF2, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D)
    VDN_UNDEFINED(VD_JCL_UUF2, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D)
    VDN_UNDEFINED(VD_JCL_FB2, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)

    // ---- Alignment construction ----
    VDN_UNDEFINED(VD_NJ_SORT, VDN_D, int*, int*, VDN_D, VDN_D, VDN_D, VDN_D, int*, int*, int*)
    VDN_UNDEFINED(VD_NJ_ANCR, VDN_D, int*, int*, VDN_D, int*, int*, int*)
    VDN_UNDEFINED(VD_NJ_CLO, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D, int*, int*, int*,
                  VDN_D, VDN_D, int*, int*)
    VDN_UNDEFINED(VD_NJ_LTS, VDN_D, int*, int*, int*, int*, int*, int*, VDN_D, int*, int*, VDN_D, int*, int*,
                  VDN_D, int*, int*, VDN_D)
    VDN_UNDEFINED(VD_NJ_CL1, VDN_D, int*, int*, int*, int*, VDN_D, int*, VDN_D)

    // ---- Reached only through VdMtRedirect ----
    VDN_UNDEFINED(VD_ISO_TR2, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, int*,
                  VDN_D, int*, int*, int*, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_ISO_TR4, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_J_TRS4S, VDN_D, int*, VDN_D, int*, VDN_D, int*, VDN_D, VDN_D, int*, int*, int*, int*,
                  int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_JJ_SLJ, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D)
    VDN_UNDEFINED(VD_J_STRP, VDN_D, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, int*, int*, VDN_D)
    VDN_UNDEFINED(VD_J_SECR, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, int*, int*, int*, VDN_D, int*)
    VDN_UNDEFINED(VD_JJ_CR29, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D)
    VDN_UNDEFINED(VD_JJ_CR5R, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  VDN_D, int*, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_JJ_CR5P, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  VDN_D, int*, int*, int*, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_JZ_NTR, VDN_D, int*, int*, int*, int*, int*, int*, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_J_DLOO, int*, int*)
    VDN_UNDEFINED(VD_JS_D02W, VDN_D, int*, int*, VDN_D, int*, char*, VDN_D, int*, int*, int*, int*, int*, int*,
                  int*, int*, char*, int*, int*, int*, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*,
                  VDN_D, int*, int*, int*, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_JS_D03W, VDN_D, int*, int*, VDN_D, int*, char*, VDN_D, int*, int*, int*, int*, int*, int*,
                  int*, int*, char*, int*, int*, int*, int*, int*, int*, char*, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JV_PRZZ, int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D, int*,
                  int*, int*, VDN_D, VDN_D, int*, int*, VDN_D, int*, int*, VDN_D, int*, int*)
    VDN_UNDEFINED(VD_JJ_SLI, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  VDN_D)
    VDN_UNDEFINED(VD_J_LMPT, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_JJ_SECA, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D,
                  int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D, int*, int*, int*,
                  int*, int*, int*, int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_NN_XYW, VDN_D, int*, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_NJ_LC, VDN_D, int*, VDN_D, int*, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_NJ_OSJ, VDN_D, int*, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_NJ_MC, VDN_D, int*, VDN_D, VDN_D, int*, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_NJ_MC1, VDN_D, int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_NJ_PRF2, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D, int*, VDN_D, int*,
                  int*, VDN_D, VDN_D, char*, int*, int*, VDN_D)
    VDN_UNDEFINED(VD_J_TS2, int*, int*, int*)
    VDN_UNDEFINED(VD_J_TS6, VDN_D, int*, int*, int*, int*, int*, int*)
    VDN_UNDEFINED_D(VD_ZJ_TR, int*, int*, VDN_D, int*, int*, int*, int*, VDN_D, VDN_D)
    VDN_UNDEFINED_D(VD_ZH_TR, int*, VDN_D, int*, int*, int*, int*, VDN_D, VDN_D, int*)
    VDN_UNDEFINED(VD_IX_TRD2, int*, int*, int*, int*, int*, VDN_D, int*, int*, int*, int*, VDN_D, int*)
    VDN_UNDEFINED(VD_J_GRTR, VDN_D, int*, int*, int*, int*, int*, int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_D, VDN_D, int*, int*, int*)
    VDN_UNDEFINED(VD_J_TRGR, VDN_D, int*, int*, int*, int*, int*, int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_D, VDN_D, int*, int*, int*)
    VDN_UNDEFINED(VD_J_G1OUT, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, int*, int*, int*, int*, VDN_D, VDN_D,
                  VDN_D)
    VDN_UNDEFINED(VD_J_TRP, VDN_D, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*,
                  int*, int*, VDN_D)
    VDN_UNDEFINED(VD_J_TRP2, VDN_D, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*, int*,
                  int*, VDN_D)
    VDN_UNDEFINED(VD_JZ_TRIG, VDN_D, int*, int*, int*, int*, int*, int*, VDN_D, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_JV_PRFM, int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, VDN_D, int*, int*, char*, int*, int*, VDN_D)
    VDN_UNDEFINED(VD_JV_SS, VDN_D, int*, int*, int*, int*, int*, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JJ_CRT3, VDN_D, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_JJ_FLP2, VDN_D, VDN_D, VDN_D, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*)
    VDN_UNDEFINED(VD_JN_MTR2, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, int*, int*, int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_IN_MTR2, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, VDN_D, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_IN_MTR1, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JN_MTR3, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_IN_MTR3, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JN_MTR5, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, VDN_D, int*)
    VDN_UNDEFINED(VD_JN_MTR7, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D, int*,
                  int*, int*, int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_JV_PRZM, int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D,
                  int*, int*, int*, VDN_D, int*, int*, VDN_D, int*, int*, VDN_D, int*, int*)
    VDN_UNDEFINED(VD_IX_D3TR, VDN_D, int*, int*, VDN_D, int*, int*, int*, int*, int*, VDN_D)
    VDN_UNDEFINED(VD_J_RTR1, VDN_D, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_J_RTR6, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D)
    VDN_UNDEFINED(VD_J_RTR7, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D, int*)
    VDN_UNDEFINED(VD_IX_D2LI, int*, int*, int*, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_J_ADTR, VDN_D, int*, int*, int*, int*, int*, int*, char*, VDN_D, int*, int*, int*, int*,
                  VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_J_ADTR2, VDN_D, int*, int*, int*, int*, int*, int*, VDN_D, int*, int*, int*, int*, int*,
                  int*, int*, int*, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_J_MOVTR, VDN_D, int*, int*, int*, int*, int*, int*, int*, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_J_DEPTR, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*)
    VDN_UNDEFINED(VD_J_ADDTR, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, char*)
    VDN_UNDEFINED(VD_J_DETR1, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_JI_FLPG, int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*)
    VDN_UNDEFINED(VD_JJ_GEN0, VDN_D, int*, int*, VDN_D)
    VDN_UNDEFINED(VD_ISO_X3, VDN_D, int*, VDN_D, int*, int*, VDN_D, VDN_D, int*, int*)
    VDN_UNDEFINED(VD_JJ_BR10, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, VDN_D, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, VDN_D, int*, int*, int*)
    VDN_UNDEFINED(VD_JJ_BR30, VDN_D, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*,
                  int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, VDN_D, int*, int*, int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, int*, int*, int*, int*, VDN_D, int*, int*)
    VDN_UNDEFINED(VD_JJ_BR01, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, VDN_D, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*, int*,
                  int*, int*, VDN_D, int*, int*, int*)
    VDN_UNDEFINED(VD_JJ_BR03, VDN_D, int*, int*, int*, int*, int*, int*, char*, int*, int*, int*, int*, int*,
                  int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                  int*, int*, int*, VDN_D, int*, int*, int*, int*, int*, VDN_D, int*, int*, int*, int*, int*,
                  int*, int*, int*, int*, int*, int*, int*, int*, VDN_D, int*, int*, int*)
    VDN_UNDEFINED(VD_IX_D2TR, VDN_D, int*, int*, VDN_D, int*, int*, int*, int*, int*, int*, int*, VDN_D)
    VDN_UNDEFINED(VD_JZ_CLO3, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, int*, int*, VDN_D,
                  VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JZ_CL3S, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, int*, VDN_D,
                  VDN_D, int*, int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JZ_CLO3D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, int*, VDN_D,
                  VDN_D, int*, int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JZ_CLO4, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_D, int*, int*, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_J_CLPA1, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D, VDN_D,
                  VDN_D, VDN_D, VDN_D, VDN_D, VDN_D)
    VDN_UNDEFINED(VD_JV_PRFC, VDN_D, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, VDN_D,
                  int*, int*, VDN_D, int*, VDN_D, char*, int*, int*, VDN_D, VDN_D)

} // extern "C"

#undef VDN_CIRCLES
#undef VDN_DATA
#undef VDN_D
#undef VDN_UNDEFINED_D
#undef VDN_UNDEFINED
