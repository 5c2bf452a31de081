/*
 * Declares static functions without fields or overloads, so the members share no state through the
 * class and nothing here sets an order of calls between them. A call goes from another module into
 * a member, on to the routine and back, and results can come through the return value, through the
 * pointed-to arguments, or both. The parameters are bare int, double and char pointers with
 * numbered names, so the compiler checks little beyond their count and types. Position therefore
 * carries the meaning, and several families of members differ by one pointer or by nothing but the
 * name.
 */
#pragma once
// The mathematics module's one-to-one gateway to the numeric library: one static member per
// wrapped routine, bearing the routine's code, so that the other modules reach the routines
// through VdMathematics10 and never link the library themselves.
//
// Each member passes its arguments, all by address, unchanged and in the same order to the
// routine VD_<code> (JZ_CLO3S to VD_JZ_CL3S) and returns the routine's result unchanged; the
// routines' conventions are those of VdMathematicsNative.h. An exception inside the routine
// ends in the host's abort with the name of this source file and the line; should the abort
// return, the member returns its failure value: -10 for J_OKR3U, -1 for JZ_CLO3, JZ_CLO3S,
// JZ_CLO3D, JZ_CLO4 and J_CLPA1, 0.0 for the double members, 0 for every other member.
// MM_KA4, J_AFFTR and JV_PRFC are plain calls: an exception passes to their caller.

#include "VdMathematicsExport.h"

// Parameter types are part of a C++ function's linker name, so changing one pointer type here
// makes a different symbol, and modules built against the old declaration no longer link to it
// until rebuilt. Renaming a parameter has no such effect. No object is needed for a call:
// VdMtRedirect::J_DLOO(&i, &j) is complete.
class VD_MATHEMATICS_API VdMtRedirect
{
public:
    // Scalars need a variable too, since a literal has no int* or double* address: for a11 = 3,
    // set int n = 3 and pass &n. The variable's type must match exactly, as the address of a long
    // or a float does not convert to int* or double*.
    static int ISO_TR2(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                       double* a8, double* a9, double* a10, int* a11, double* a12, int* a13, int* a14,
                       int* a15, int* a16, int* a17, int* a18, int* a19, int* a20);
    // All eighteen parameters are double*, so exchanging two arguments still compiles; check a
    // call by position against the routine's conventions.
    static int ISO_TR4(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                       double* a8, double* a9, double* a10, double* a11, double* a12, double* a13,
                       double* a14, double* a15, double* a16, double* a17, double* a18);
    // Up to a8 the doubles and ints are mixed, a2, a4 and a6 being int*; from a9 to a32 there are
    // twenty-four int* in a row, where a shifted argument goes unnoticed by the compiler.
    static int J_TRS4S(double* a1, int* a2, double* a3, int* a4, double* a5, int* a6, double* a7, double* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16,
                       int* a17, int* a18, int* a19, int* a20, int* a21, int* a22, int* a23, int* a24,
                       int* a25, int* a26, int* a27, int* a28, int* a29, int* a30, int* a31, int* a32);
    // No parameter is const, so the signature lets the routine write through every pointer. A
    // value the caller must keep, or one held in a const variable, has to be copied into a local
    // first.
    static int JJ_SLJ(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                      int* a10, double* a11);
    // The types, one double* and then five int*, are also those of JJ_CRT3 and J_RTR1, so a call
    // with the wrong one of the three names compiles.
    static int JJ_CRI(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6);
    // A string literal does not convert to the char* of a8 in standard C++; pass a writable char
    // array instead. The signature gives no length for it, so its size must follow the routine's
    // conventions.
    static int J_STRL(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, char* a8, double* a9,
                      int* a10, int* a11, int* a12, int* a13, int* a14, int* a15);
    // The char* sits at a6 here and in J_TRP2, but at a7 in J_TRP and at a8 in J_STRL, so an
    // argument list cannot be carried from one to another unchanged.
    static int J_STRP(double* a1, int* a2, int* a3, int* a4, int* a5, char* a6, int* a7, int* a8, int* a9,
                      int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, int* a17,
                      int* a18, double* a19);
    static int J_SECR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                      int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, int* a17,
                      int* a18, int* a19, double* a20, int* a21);
    static int JJ_CR29(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, double* a13);
    static int JJ_CR1S(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, double* a16, int* a17,
                       int* a18);
    // Matches JJ_CR5P in type up to a20 and ends there; the two further int* exist in JJ_CR5P
    // alone.
    static int JJ_CR5R(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, double* a14, int* a15, int* a16, int* a17,
                       int* a18, int* a19, int* a20);
    // Takes the JJ_CR5R list plus a21 and a22, so a call moved from JJ_CR5R needs two more int
    // variables: 20 + 2 = 22 arguments.
    static int JJ_CR5P(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, double* a14, int* a15, int* a16, int* a17,
                       int* a18, int* a19, int* a20, int* a21, int* a22);
    // The failure value -10 is neither the 0 nor the -1 of the other int members, so a shared
    // check for those two values misses it; test for -10 here.
    static int J_OKR3U(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                       double* a8, double* a9);
    static int JZ_NTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8,
                      double* a9);
    // Agrees with JM_LJNP in type up to a10. At a11 this member takes an int* and JM_LJNP a
    // double*, so a call cannot be switched between them by name alone.
    static int JM_LINP(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, double* a7, double* a8,
                       double* a9, double* a10, int* a11, double* a12, int* a13, int* a14, double* a15);
    // Has five double* in a row, a7 to a11, before its two closing int*, where JM_LINP has four
    // and then mixes the types up to a15.
    static int JM_LJNP(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, double* a7, double* a8,
                       double* a9, double* a10, double* a11, int* a12, int* a13);
    static int JJ_CRLI(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, double* a11);
    // With two int* and no array type in sight, the signature cannot tell whether an argument
    // points to one value or to the first of many; that holds for every pointer in this class.
    static int J_DLOO(int* a1, int* a2);
    static int JJ_SLI(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                      int* a10, int* a11, int* a12, int* a13, double* a14);
    // Passing the same variable for two parameters gives the routine one address twice, so a write
    // through one pointer changes what the other reads. Use separate variables even when the
    // starting values are equal.
    static int J_LIMMI(int* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7);
    static int J_LMPT(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                      int* a10, int* a11, int* a12, int* a13);
    // Among the 47 pointers the double* are a1, a13, a25, a35, a46 and a47, and the other 41 are
    // int*. These six positions are the quickest check that a call has not slipped by one: a
    // dropped int* before a13 puts a double* at a12 and fails to compile.
    static int JJ_SECA(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, double* a13, int* a14, int* a15, int* a16, int* a17,
                       int* a18, int* a19, int* a20, int* a21, int* a22, int* a23, int* a24, double* a25,
                       int* a26, int* a27, int* a28, int* a29, int* a30, int* a31, int* a32, int* a33,
                       int* a34, double* a35, int* a36, int* a37, int* a38, int* a39, int* a40, int* a41,
                       int* a42, int* a43, int* a44, int* a45, double* a46, double* a47);
    static int NN_XYW(double* a1, int* a2, double* a3, double* a4, double* a5, double* a6);
    static int NJ_LC(double* a1, int* a2, double* a3, int* a4, double* a5, double* a6);
    static int NJ_OSJ(double* a1, int* a2, double* a3, double* a4);
    // Differs from NJ_MC1 at a5, which is an int* here and a double* there.
    static int NJ_MC(double* a1, int* a2, double* a3, double* a4, int* a5, double* a6, double* a7);
    static int NJ_MC1(double* a1, int* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                      double* a8, double* a9);
    static int NJ_PRF2(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       double* a10, int* a11, double* a12, int* a13, int* a14, double* a15, double* a16,
                       char* a17, int* a18, int* a19, double* a20);
    static int J_TS2(int* a1, int* a2, int* a3);
    static int J_TS6(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7);
    // Returns double, so the failure value 0.0 equals a computed zero and the return value alone
    // does not separate the two. Storing the result in an int would cut off its fraction.
    static double ZJ_TR(int* a1, int* a2, double* a3, int* a4, int* a5, int* a6, int* a7, double* a8,
                        double* a9);
    // Its a1 to a8 have the types of a2 to a9 in ZJ_TR, and an int* is added at the end. Both take
    // nine arguments, so counting them does not tell the two apart.
    static double ZH_TR(int* a1, double* a2, int* a3, int* a4, int* a5, int* a6, double* a7, double* a8,
                        int* a9);
    static int IV_STR(int* a1, int* a2, int* a3, int* a4, double* a5, int* a6, int* a7, int* a8, int* a9,
                      int* a10, int* a11, int* a12, int* a13, int* a14, double* a15, char* a16, double* a17,
                      int* a18, int* a19, int* a20, int* a21, int* a22);
    static int MM_KKKA(int* a1, int* a2, double* a3, int* a4, int* a5, int* a6, double* a7, double* a8,
                       double* a9);
    static int IX_TRD2(int* a1, int* a2, int* a3, int* a4, int* a5, double* a6, int* a7, int* a8, int* a9,
                       int* a10, double* a11, int* a12);
    // The list is type for type that of J_TRGR, nine double* from a8 to a16 included. The compiler
    // cannot notice the two being exchanged; the name alone selects the routine.
    static int J_GRTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8,
                      double* a9, double* a10, double* a11, double* a12, double* a13, double* a14,
                      double* a15, double* a16, int* a17, int* a18, int* a19);
    // Accepts any argument list that J_GRTR accepts, so when editing paired calls compare the
    // member names and not just the arguments.
    static int J_TRGR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8,
                      double* a9, double* a10, double* a11, double* a12, double* a13, double* a14,
                      double* a15, double* a16, int* a17, int* a18, int* a19);
    static int J_G1OUT(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, int* a7,
                       int* a8, int* a9, int* a10, double* a11, double* a12, double* a13);
    static int JZ_TRI(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, char* a8, double* a9,
                      int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, double* a17,
                      double* a18, double* a19, int* a20, int* a21, int* a22, int* a23, int* a24);
    // Has one int* more than J_TRP2 before the char*, which moves everything after it by one: the
    // char* is a7 against a6, and the last double* a16 against a15.
    static int J_TRP(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, char* a7, int* a8, int* a9,
                     int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, double* a16);
    static int J_TRP2(double* a1, int* a2, int* a3, int* a4, int* a5, char* a6, int* a7, int* a8, int* a9,
                      int* a10, int* a11, int* a12, int* a13, int* a14, double* a15);
    // Not JZ_TRI with a shorter list: a8 is a double* here and a char* there.
    static int JZ_TRIG(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13);
    // Starts with three int* and a double*, as JV_PRZM does, but has a char* at a18, where JV_PRZM
    // has an int* and no char* at all.
    static int JV_PRFM(int* a1, int* a2, int* a3, double* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, double* a15, int* a16, int* a17,
                       char* a18, int* a19, int* a20, double* a21);
    static int JV_SS(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, double* a7, double* a8);
    static int JJ_CRT3(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6);
    static int JJ_FLP2(double* a1, double* a2, double* a3, double* a4, int* a5, int* a6, int* a7, int* a8,
                       int* a9, int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16,
                       int* a17, int* a18, int* a19, int* a20, int* a21, int* a22, int* a23, int* a24,
                       int* a25, int* a26, int* a27, int* a28);
    // JN_MTR2, IN_MTR2, IN_MTR1, JN_MTR3, IN_MTR3 and JN_MTR5 open with the same types: a double*,
    // fifteen int* and a double* at a17. They part from a18 on; here seventeen int* follow, a18 to
    // a34, and then eight double*.
    static int JN_MTR2(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, double* a17,
                       int* a18, int* a19, int* a20, int* a21, int* a22, int* a23, int* a24, int* a25,
                       int* a26, int* a27, int* a28, int* a29, int* a30, int* a31, int* a32, int* a33,
                       int* a34, double* a35, double* a36, double* a37, double* a38, double* a39, double* a40,
                       double* a41, double* a42);
    // Has a second double* at a18, which the other members of this family lack. Without it the
    // list is that of IN_MTR1, so a19 to a35 here line up in type with a18 to a34 there.
    static int IN_MTR2(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, double* a17,
                       double* a18, int* a19, int* a20, int* a21, int* a22, int* a23, int* a24, int* a25,
                       int* a26, int* a27, int* a28, int* a29, double* a30, double* a31, double* a32,
                       double* a33, double* a34, double* a35);
    // Identical in types to IN_MTR3, all 34 of them, so exchanging these two names compiles
    // without complaint.
    static int IN_MTR1(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, double* a17,
                       int* a18, int* a19, int* a20, int* a21, int* a22, int* a23, int* a24, int* a25,
                       int* a26, int* a27, int* a28, double* a29, double* a30, double* a31, double* a32,
                       double* a33, double* a34);
    // After a17 come thirteen int* and seven double*, against eleven and six in IN_MTR3: 17 + 13 +
    // 7 = 37 arguments here, 17 + 11 + 6 = 34 there.
    static int JN_MTR3(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, double* a17,
                       int* a18, int* a19, int* a20, int* a21, int* a22, int* a23, int* a24, int* a25,
                       int* a26, int* a27, int* a28, int* a29, int* a30, double* a31, double* a32,
                       double* a33, double* a34, double* a35, double* a36, double* a37);
    static int IN_MTR3(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, double* a17,
                       int* a18, int* a19, int* a20, int* a21, int* a22, int* a23, int* a24, int* a25,
                       int* a26, int* a27, int* a28, double* a29, double* a30, double* a31, double* a32,
                       double* a33, double* a34);
    static int JN_MTR5(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, double* a17,
                       int* a18, int* a19, int* a20, int* a21, int* a22, int* a23, double* a24, int* a25);
    // Does not share the opening of the other MTR members: its second double* is a12, not a17.
    static int JN_MTR7(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, double* a12, int* a13, int* a14, int* a15, int* a16, int* a17,
                       int* a18, double* a19, int* a20, int* a21, int* a22, int* a23, int* a24, int* a25,
                       int* a26, int* a27);
    static int J_CRTR4(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       double* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, int* a17,
                       int* a18, int* a19, int* a20, double* a21);
    static int JV_PRZM(int* a1, int* a2, int* a3, double* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, double* a13, int* a14, int* a15, int* a16, double* a17,
                       int* a18, int* a19, double* a20, int* a21, int* a22, double* a23, int* a24, int* a25);
    // IX_D2TR has the same list with two more int* before the final double*, which is a10 here and
    // a12 there.
    static int IX_D3TR(double* a1, int* a2, int* a3, double* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       double* a10);
    static int J_RTR1(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6);
    static int J_RTR6(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                      int* a10, double* a11);
    // Equals J_RTR6 with one int* added at the end, so the first eleven arguments of a J_RTR6 call
    // fit here in type.
    static int J_RTR7(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                      int* a10, double* a11, int* a12);
    static int IX_D2LI(int* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8);
    static int JI_NDX(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, char* a7, int* a8, int* a9,
                      int* a10, double* a11);
    // Same twelve types as ISO_2SU; the choice between the two rests on the name alone.
    static int ISO_2SD(double* a1, int* a2, int* a3, int* a4, int* a5, double* a6, double* a7, int* a8,
                       int* a9, int* a10, double* a11, int* a12);
    static int ISO_2SU(double* a1, int* a2, int* a3, int* a4, int* a5, double* a6, double* a7, int* a8,
                       int* a9, int* a10, double* a11, int* a12);
    // Despite the similar name, J_ADTR2 does not extend this list: a8 is a char* here and a
    // double* there.
    static int J_ADTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, char* a8, double* a9,
                      int* a10, int* a11, int* a12, int* a13, double* a14, double* a15, double* a16);
    static int J_ADTR2(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, double* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, int* a16, double* a17,
                       double* a18, double* a19, double* a20);
    static int J_MOVTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, double* a9,
                       double* a10);
    static int J_DEPTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15);
    static int J_ADDTR(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, char* a12);
    static int J_DETR1(int* a1, int* a2, int* a3, int* a4);
    // Its thirteen types are those of the first thirteen in ISO_TR2, which goes on with seven more
    // int*.
    static int ISO_TRZ(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                       double* a8, double* a9, double* a10, int* a11, double* a12, int* a13);
    // Arrays of more than one dimension do not convert to a flat pointer: for double m[3][4], pass
    // &m[0][0] where a double* such as a4 is wanted.
    static int JI_FLPG(int* a1, int* a2, int* a3, double* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13);
    static int JJ_GEN0(double* a1, int* a2, int* a3, double* a4);
    static int ISO_X3(double* a1, int* a2, double* a3, int* a4, int* a5, double* a6, double* a7, int* a8,
                      int* a9);
    // Has nine int* between the char* at a22 and the next double*, where JJ_BR01 has eight. That
    // double* is therefore a32 here and a31 in JJ_BR01, and the totals are 35 and 34.
    static int JJ_BR10(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, double* a15, int* a16, int* a17,
                       int* a18, int* a19, int* a20, int* a21, char* a22, int* a23, int* a24, int* a25,
                       int* a26, int* a27, int* a28, int* a29, int* a30, int* a31, double* a32, int* a33,
                       int* a34, int* a35);
    // Compared with JJ_BR03 it has fourteen int* after a16 instead of fifteen, and two at the end
    // instead of three, which gives 53 arguments against 55. The later double* are a31, a37 and
    // a51 here, and a32, a38 and a52 there.
    static int JJ_BR30(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, char* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, double* a16, int* a17,
                       int* a18, int* a19, int* a20, int* a21, int* a22, int* a23, int* a24, int* a25,
                       int* a26, int* a27, int* a28, int* a29, int* a30, double* a31, int* a32, int* a33,
                       int* a34, int* a35, int* a36, double* a37, int* a38, int* a39, int* a40, int* a41,
                       int* a42, int* a43, int* a44, int* a45, int* a46, int* a47, int* a48, int* a49,
                       int* a50, double* a51, int* a52, int* a53);
    static int JJ_BR01(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, double* a15, int* a16, int* a17,
                       int* a18, int* a19, int* a20, int* a21, char* a22, int* a23, int* a24, int* a25,
                       int* a26, int* a27, int* a28, int* a29, int* a30, double* a31, int* a32, int* a33,
                       int* a34);
    // The longest list in the class. The types agree with JJ_BR30 up to a30; from a31 on the
    // positions are shifted by one, so renumber them when carrying a call across.
    static int JJ_BR03(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, char* a8, int* a9,
                       int* a10, int* a11, int* a12, int* a13, int* a14, int* a15, double* a16, int* a17,
                       int* a18, int* a19, int* a20, int* a21, int* a22, int* a23, int* a24, int* a25,
                       int* a26, int* a27, int* a28, int* a29, int* a30, int* a31, double* a32, int* a33,
                       int* a34, int* a35, int* a36, int* a37, double* a38, int* a39, int* a40, int* a41,
                       int* a42, int* a43, int* a44, int* a45, int* a46, int* a47, int* a48, int* a49,
                       int* a50, int* a51, double* a52, int* a53, int* a54, int* a55);
    static int IX_D2TR(double* a1, int* a2, int* a3, double* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, double* a12);
    static int II_DENT(double* a1, int* a2, int* a3, int* a4, int* a5, double* a6, char* a7, int* a8);
    static int J_CLNT(double* a1, int* a2, int* a3, int* a4, char* a5);
    static double FM_GRD(int* a1, int* a2, double* a3);
    static int JM_GRMS(double* a1, int* a2, int* a3, double* a4);
    // Same signature as FM_RDGR, and both take the address of their argument even though it is a
    // lone double*, so an expression must first be stored in a variable.
    static double FM_GRRD(double* a1);
    static double FM_RDGR(double* a1);
    // The failure value -1 counts as true in a plain if (result), so test JZ_CLO3, JZ_CLO3S,
    // JZ_CLO3D, JZ_CLO4 and J_CLPA1 against -1 and not merely against zero.
    static int JZ_CLO3(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                       double* a8, int* a9, int* a10, double* a11, double* a12, double* a13, double* a14,
                       double* a15, double* a16, double* a17, double* a18);
    // Not JZ_CLO3 with extra arguments at the end: a9 is a double* here and an int* there, so the
    // lists part after a8.
    static int JZ_CLO3S(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                        double* a8, double* a9, int* a10, double* a11, double* a12, int* a13, int* a14,
                        double* a15, double* a16, double* a17, double* a18, double* a19, double* a20,
                        double* a21, double* a22);
    // All 22 types match JZ_CLO3S, so the compiler accepts either name for the same arguments.
    static int JZ_CLO3D(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                        double* a8, double* a9, int* a10, double* a11, double* a12, int* a13, int* a14,
                        double* a15, double* a16, double* a17, double* a18, double* a19, double* a20,
                        double* a21, double* a22);
    static int JZ_CLO4(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                       double* a8, double* a9, double* a10, double* a11, double* a12, double* a13,
                       double* a14, int* a15, int* a16, double* a17, double* a18, double* a19, double* a20,
                       double* a21, double* a22, double* a23, double* a24);
    // Sixteen double*, as in J_AFFTR, but the two treat exceptions differently: J_CLPA1 has a
    // failure value to test, while J_AFFTR needs a handler in its caller.
    static int J_CLPA1(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                       double* a8, double* a9, double* a10, double* a11, double* a12, double* a13,
                       double* a14, double* a15, double* a16);
    // With no failure value, whatever this member returns came from the routine. A caller that
    // must go on after an exception needs its own try block, and should not rely on arguments the
    // routine may already have written in part.
    static int MM_KA4(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6);
    static int J_AFFTR(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7,
                       double* a8, double* a9, double* a10, double* a11, double* a12, double* a13,
                       double* a14, double* a15, double* a16);
    // Adding a guard here would alter what callers see, since an exception that now reaches their
    // handlers would end in the abort instead; look at the callers before changing it.
    static int JV_PRFC(double* a1, int* a2, int* a3, int* a4, int* a5, int* a6, int* a7, int* a8, int* a9,
                       int* a10, int* a11, int* a12, double* a13, int* a14, int* a15, double* a16, int* a17,
                       double* a18, char* a19, int* a20, int* a21, double* a22, double* a23);
};
