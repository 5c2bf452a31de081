#pragma once
// Fillet constructions: curves that join two tangent lines, made of circular arcs, clothoids
// and groups of both. Every construction converts its input to numbers, calls one routine of
// the numeric library and builds the caller's arcs and spirals from the answer.
//
// Tangent-tangent input is the triple start (a point on the first tangent), corner (the PI,
// where the tangents meet) and end (a point on the second tangent); travel runs from start
// through the corner to end. Radii that come back are signed: positive turns clockwise.
//
// Results are written into objects the caller owns, and only on success: a failed
// construction answers 0 and leaves them as they were. The optional status receives the
// native code (-10 when the native routine threw). Spirals receive their seven data (start
// radius, end radius, base length, base point, start direction) and keep their own offset.
//
// A member named math_fillet_fix_... is the twin of the member without "fix_": the same
// arguments and results, solved by the routine of the fixing family.

#include "VdMathematicsExport.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"

class AcGeCircArc2d;
class AcGeLineSeg2d;
class VdGeSpiral;

class VD_MATHEMATICS_API VdGeFillet
{
public:
    VdGeFillet() {}
    ~VdGeFillet() {}

    // The tangent-tangent triple of two segments: the corner is where their lines meet, start
    // and end the ends of the segments farther from it (the start point when both ends are
    // equally far). 0, and nothing written, for a segment of no length or parallel lines.
    static int math_getConer(const AcGeLineSeg2d& first, const AcGeLineSeg2d& second, AcGePoint2d& start,
                             AcGePoint2d& corner, AcGePoint2d& end);

    // Circular arcs between two tangents, from the radius, the arc length, the tangent point
    // on the first or on the second tangent, or a point the arc passes through.
    static int math_fillet_TT_arc_radius(const AcGePoint2d& start, const AcGePoint2d& corner,
                                         const AcGePoint2d& end, double radius, AcGeCircArc2d& arc,
                                         int* status = nullptr);
    static int math_fillet_TT_arc_length(const AcGePoint2d& start, const AcGePoint2d& corner,
                                         const AcGePoint2d& end, double length, AcGeCircArc2d& arc,
                                         int* status = nullptr);
    static int math_fillet_TT_arc_point_start(const AcGePoint2d& start, const AcGePoint2d& corner,
                                              const AcGePoint2d& end, const AcGePoint2d& point,
                                              AcGeCircArc2d& arc, int* status = nullptr);
    static int math_fillet_TT_arc_point_end(const AcGePoint2d& start, const AcGePoint2d& corner,
                                            const AcGePoint2d& end, const AcGePoint2d& point,
                                            AcGeCircArc2d& arc, int* status = nullptr);
    static int math_fillet_TT_arc_point_on(const AcGePoint2d& start, const AcGePoint2d& corner,
                                           const AcGePoint2d& end, const AcGePoint2d& point,
                                           AcGeCircArc2d& arc, int* status = nullptr);
    static int math_fillet_fix_TT_arc_radius(const AcGePoint2d& start, const AcGePoint2d& corner,
                                             const AcGePoint2d& end, double radius, AcGeCircArc2d& arc,
                                             int* status = nullptr);
    static int math_fillet_fix_TT_arc_length(const AcGePoint2d& start, const AcGePoint2d& corner,
                                             const AcGePoint2d& end, double length, AcGeCircArc2d& arc,
                                             int* status = nullptr);
    static int math_fillet_fix_TT_arc_point_start(const AcGePoint2d& start, const AcGePoint2d& corner,
                                                  const AcGePoint2d& end, const AcGePoint2d& point,
                                                  AcGeCircArc2d& arc, int* status = nullptr);
    static int math_fillet_fix_TT_arc_point_end(const AcGePoint2d& start, const AcGePoint2d& corner,
                                                const AcGePoint2d& end, const AcGePoint2d& point,
                                                AcGeCircArc2d& arc, int* status = nullptr);
    static int math_fillet_fix_TT_arc_point_on(const AcGePoint2d& start, const AcGePoint2d& corner,
                                               const AcGePoint2d& end, const AcGePoint2d& point,
                                               AcGeCircArc2d& arc, int* status = nullptr);

    // Every arc between the tangents through the point. The array is cut to length 0 first
    // (pointers in it are not freed); each solution is appended as a new AcGeCircArc2d that
    // the caller deletes. This form answers 1, or 0 on a non-zero code (-10 when the native
    // routine threw).
    static int math_fillet_TT_arc_point_on(const AcGePoint2d& start, const AcGePoint2d& corner,
                                           const AcGePoint2d& end, const AcGePoint2d& point,
                                           AcGeVoidPointerArray& arcs, double value, int* status = nullptr);
    // As above, appending the solutions whatever the code, and answering the code.
    static int math_fillet_TT_arc_point_on(const AcGePoint2d& start, const AcGePoint2d& corner,
                                           const AcGePoint2d& end, const AcGePoint2d& point,
                                           AcGeVoidPointerArray& arcs);

    // Sets an arc from start to end. Bulge form: the included angle is length / radius, a
    // positive radius turning clockwise; a radius of exactly 0 leaves the arc unchanged.
    // Centre form: the arc about the centre, clockwise when the radius is positive, the short
    // way when that has the wanted sense and the long way otherwise (only the radius's sign
    // is read).
    static void setCurve(AcGeCircArc2d& arc, AcGePoint2d start, AcGePoint2d end, double length,
                         double radius);
    static void setCurve(AcGeCircArc2d* arc, AcGePoint2d start, AcGePoint2d end, double length,
                         double radius);
    static void setCurve(AcGeCircArc2d& arc, AcGePoint2d start, AcGePoint2d end, AcGePoint2d center,
                         double radius);
    static void setCurve(AcGeCircArc2d* arc, AcGePoint2d start, AcGePoint2d end, AcGePoint2d center,
                         double radius);

    // Biclothoids: two spirals meeting with the same radius, the first leaving the first
    // tangent, the second arriving on the second. Symmetric forms (equal spirals) from the
    // junction radius, a start point on the first tangent, an end point on the second or the
    // spiral length; asymmetric forms from a start or end point with the ratio first length /
    // second length, from two reals, or from the two lengths.
    static int math_fillet_TT_symmetrical_biclothoid_radius(const AcGePoint2d& start,
                                                            const AcGePoint2d& corner, const AcGePoint2d& end,
                                                            double radius, VdGeSpiral& first,
                                                            VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_TT_symmetrical_biclothoid_point_start(const AcGePoint2d& start,
                                                                 const AcGePoint2d& corner,
                                                                 const AcGePoint2d& end,
                                                                 const AcGePoint2d& point, VdGeSpiral& first,
                                                                 VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_TT_symmetrical_biclothoid_point_end(const AcGePoint2d& start,
                                                               const AcGePoint2d& corner,
                                                               const AcGePoint2d& end,
                                                               const AcGePoint2d& point, VdGeSpiral& first,
                                                               VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_TT_symmetrical_biclothoid_length(const AcGePoint2d& start,
                                                            const AcGePoint2d& corner, const AcGePoint2d& end,
                                                            double length, VdGeSpiral& first,
                                                            VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_TT_unsymmetrical_biclothoid_point_start(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
        double ratio, VdGeSpiral& first, VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_TT_unsymmetrical_biclothoid_radius(const AcGePoint2d& start,
                                                              const AcGePoint2d& corner,
                                                              const AcGePoint2d& end, double value1,
                                                              double value2, VdGeSpiral& first,
                                                              VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_TT_unsymmetrical_biclothoid_length(const AcGePoint2d& start,
                                                              const AcGePoint2d& corner,
                                                              const AcGePoint2d& end, double length1,
                                                              double length2, VdGeSpiral& first,
                                                              VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_TT_unsymmetrical_biclothoid_point_end(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
        double ratio, VdGeSpiral& first, VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_fix_TT_symmetrical_biclothoid_radius(const AcGePoint2d& start,
                                                                const AcGePoint2d& corner,
                                                                const AcGePoint2d& end, double radius,
                                                                VdGeSpiral& first, VdGeSpiral& second,
                                                                int* status = nullptr);
    static int math_fillet_fix_TT_symmetrical_biclothoid_point_start(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
        VdGeSpiral& first, VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_fix_TT_symmetrical_biclothoid_point_end(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
        VdGeSpiral& first, VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_fix_TT_symmetrical_biclothoid_length(const AcGePoint2d& start,
                                                                const AcGePoint2d& corner,
                                                                const AcGePoint2d& end, double length,
                                                                VdGeSpiral& first, VdGeSpiral& second,
                                                                int* status = nullptr);
    static int math_fillet_fix_TT_unsymmetrical_biclothoid_point_start(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
        double ratio, VdGeSpiral& first, VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_fix_TT_unsymmetrical_biclothoid_radius(const AcGePoint2d& start,
                                                                  const AcGePoint2d& corner,
                                                                  const AcGePoint2d& end, double value1,
                                                                  double value2, VdGeSpiral& first,
                                                                  VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_fix_TT_unsymmetrical_biclothoid_length(const AcGePoint2d& start,
                                                                  const AcGePoint2d& corner,
                                                                  const AcGePoint2d& end, double length1,
                                                                  double length2, VdGeSpiral& first,
                                                                  VdGeSpiral& second, int* status = nullptr);
    static int math_fillet_fix_TT_unsymmetrical_biclothoid_point_end(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
        double ratio, VdGeSpiral& first, VdGeSpiral& second, int* status = nullptr);

    // Clothoid-arc-clothoid groups: an entry spiral from the first tangent, a circular arc and
    // an exit spiral onto the second tangent. From the two spiral lengths and the radius
    // (status written after the call); from the radius and the arc centre; from a start point
    // on the first tangent or an end point on the second with three reals (status written
    // only on success). The _reverse twins are solved by the reversing family.
    static int math_fillet_TT_clothoid_curve_clothoid_radius_length(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, double entryLength,
        double radius, double exitLength, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
        int* status = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_radius_center(const AcGePoint2d& start,
                                                                    const AcGePoint2d& corner,
                                                                    const AcGePoint2d& end, double radius,
                                                                    const AcGePoint2d& center,
                                                                    VdGeSpiral& entry, AcGeCircArc2d& arc,
                                                                    VdGeSpiral& exit, int* status = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_point_start(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
        double value1, double value2, double value3, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
        int* status = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_point_end(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
        double value1, double value2, double value3, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
        int* status = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_radius_length_reverse(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, double entryLength,
        double radius, double exitLength, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
        int* status = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_radius_center_reverse(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, double radius,
        const AcGePoint2d& center, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
        int* status = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_point_start_reverse(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
        double value1, double value2, double value3, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
        int* status = nullptr);
    static int math_fillet_TT_clothoid_curve_clothoid_point_end_reverse(
        const AcGePoint2d& start, const AcGePoint2d& corner, const AcGePoint2d& end, const AcGePoint2d& point,
        double value1, double value2, double value3, VdGeSpiral& entry, AcGeCircArc2d& arc, VdGeSpiral& exit,
        int* status = nullptr);
};
