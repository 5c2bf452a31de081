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
    // only on success). The _reverse twins are solved by the reversing family. The arc runs
    // about the solved centre over the solved arc length: when the spirals take the whole turn
    // it is the arc of length 0 where they meet.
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

    // ---- Arc fillets between two circles, and between a tangent and a circle ----
    // Every arc of the given radius or length, through the given point, or touching the first
    // circle at the given point's foot, that joins the circles c1 and c2, or the tangent line
    // (a, b) and the circle. Each solution is appended as a new AcGeCircArc2d (the caller
    // deletes it) behind what the array already holds. Between circles an arc runs the short
    // way from c1 to c2; from the line it leaves the line towards b. The answer is the number
    // of solutions or the native code as noted; a negative code (-10 when the native routine
    // threw) appends nothing.
    static int math_fillet_CC_arc_length(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double length,
                                         AcGeVoidPointerArray& arcs);
    static int math_fillet_CC_arc_radius(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double radius,
                                         AcGeVoidPointerArray& arcs);
    static int math_fillet_CC_arc_point_old(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                            const AcGePoint2d& point, AcGeVoidPointerArray& arcs);
    static int math_fillet_CC_arc_radius_new(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double radius,
                                             AcGeVoidPointerArray& arcs);
    static int math_fillet_CC_arc_point_on_arc(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                               const AcGePoint2d& point, AcGeVoidPointerArray& arcs);
    // These two answer the number of solutions (0 when the routine failed).
    static int math_fillet_CC_arc_point(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                        const AcGePoint2d& point, AcGeVoidPointerArray& arcs);
    static int math_fillet_CC_arc_length_new(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double length,
                                             AcGeVoidPointerArray& arcs);
    // The arcs turn the way the radius's sign says (positive: clockwise).
    static int math_fillet_TC_arc_radius(const AcGePoint2d& a, const AcGePoint2d& b,
                                         const AcGeCircArc2d& circle, double radius,
                                         AcGeVoidPointerArray& arcs);
    // These two answer the native code: 0 with solutions, 1 without.
    static int math_fillet_TC_arc_length(const AcGePoint2d& a, const AcGePoint2d& b,
                                         const AcGeCircArc2d& circle, double length,
                                         AcGeVoidPointerArray& arcs);
    static int math_fillet_TC_point(const AcGePoint2d& a, const AcGePoint2d& b, const AcGeCircArc2d& circle,
                                    const AcGePoint2d& point, AcGeVoidPointerArray& arcs);
    // The two arcs that begin (end) at the point, a point of the line, and touch the circle from
    // outside and from inside; answer the native code, the arcs set only when it is 0.
    static int math_fillet_TC_arc_point_start(const AcGePoint2d& a, const AcGePoint2d& b,
                                              const AcGeCircArc2d& circle, const AcGePoint2d& point,
                                              AcGeCircArc2d& arc1, AcGeCircArc2d& arc2);
    static int math_fillet_TC_arc_point_end(const AcGePoint2d& a, const AcGePoint2d& b,
                                            const AcGeCircArc2d& circle, const AcGePoint2d& point,
                                            AcGeCircArc2d& arc1, AcGeCircArc2d& arc2);

    // ---- Spiral fillets and common tangents ----
    // Arcs between a tangent or a circle and a spiral, clothoid-and-arc pairs, clothoid-arc-
    // clothoid groups, and the common tangent segments of circles and spirals. Every member
    // answers the native code (-10 when the native routine threw). The arrays receive new
    // objects the caller deletes; except math_fillet_TC_spiral_arc, which appends, each member
    // empties its arrays (without freeing) once the routine has succeeded, and a negative code
    // leaves them as they were.
    static int math_fillet_TC_spiral_arc(const AcGePoint2d& a, const AcGePoint2d& b,
                                         const AcGeCircArc2d& circle, double g1, double g2,
                                         AcGeVoidPointerArray& spirals, AcGeVoidPointerArray& arcs);
    static int math_fillet_TS_arc(const VdGeSpiral& spiral, const AcGePoint2d& p1, const AcGePoint2d& p2,
                                  const AcGePoint2d& p3, AcGeVoidPointerArray& arcs);
    static int math_fillet_CS_arc(const VdGeSpiral& spiral, const AcGePoint2d& point,
                                  const AcGeCircArc2d& circle, AcGeVoidPointerArray& arcs);
    static int math_fillet_fix_CS_arc(const VdGeSpiral& spiral, const AcGePoint2d& point,
                                      const AcGeCircArc2d& circle, AcGeVoidPointerArray& arcs);
    // Arcs of the radius from the line (a, b) or the circle to the spiral, reaching it along its
    // travel. The fix_ twins keep the touching points on the spiral and on the segment a..b.
    static int math_fillet_TS_arc_radius(const AcGePoint2d& a, const AcGePoint2d& b, const VdGeSpiral& spiral,
                                         double radius, AcGeVoidPointerArray& arcs);
    static int math_fillet_fix_TS_arc_radius(const AcGePoint2d& a, const AcGePoint2d& b,
                                             const VdGeSpiral& spiral, double radius,
                                             AcGeVoidPointerArray& arcs);
    static int math_fillet_CS_arc_radius(const AcGeCircArc2d& circle, const VdGeSpiral& spiral, double radius,
                                         AcGeVoidPointerArray& arcs);
    static int math_fillet_fix_CS_arc_radius(const AcGeCircArc2d& circle, const VdGeSpiral& spiral,
                                             double radius, AcGeVoidPointerArray& arcs);
    // Two solutions, each a clothoid, a clothoid and an arc turning the way g1's sign says, put
    // into first and second when their flag is 0; the values are those the routine hands back.
    static int math_fillet_TS_spiral_arc_spiral(const VdGeSpiral& spiral, double g1, double g2,
                                                const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                const AcGePoint2d& p3, AcGeVoidPointerArray& first,
                                                int& flag1, double& value1, AcGeVoidPointerArray& second,
                                                int& flag2, double& value2);
    static int math_fillet_fix_TS_spiral_arc_spiral(const VdGeSpiral& spiral, double g1, double g2,
                                                    const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                    const AcGePoint2d& p3, AcGeVoidPointerArray& first,
                                                    int& flag1, double& value1, AcGeVoidPointerArray& second,
                                                    int& flag2, double& value2);
    static int math_fillet_CS_spiral_arc_spiral(const VdGeSpiral& spiral, double g1, double g2,
                                                const AcGePoint2d& point, const AcGeCircArc2d& circle,
                                                AcGeVoidPointerArray& first, int& flag1, double& value1a,
                                                double& value1b, double& value1c,
                                                AcGeVoidPointerArray& second, int& flag2, double& value2a,
                                                double& value2b, double& value2c);
    static int math_fillet_fix_CS_spiral_arc_spiral(const VdGeSpiral& spiral, double g1, double g2,
                                                    const AcGePoint2d& point, const AcGeCircArc2d& circle,
                                                    AcGeVoidPointerArray& first, int& flag1, double& value1a,
                                                    double& value1b, double& value1c,
                                                    AcGeVoidPointerArray& second, int& flag2, double& value2a,
                                                    double& value2b, double& value2c);
    // Common tangents as new AcGeLineSeg2d from the first element to the second.
    static int math_fillet_CC_tangent(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                      AcGeVoidPointerArray& segments);
    static int math_fillet_CS_tangent(const AcGeCircArc2d& circle, const VdGeSpiral& spiral,
                                      AcGeVoidPointerArray& segments);
    static int math_fillet_SS_tangent(const VdGeSpiral& spiral1, const VdGeSpiral& spiral2,
                                      AcGeVoidPointerArray& segments);

    // ---- Clothoid fillets and constructions between a tangent and a circle ----
    // The tangent is the line through p1 and p2 (travel from p1 towards p2); of the circle only
    // the centre and the radius are used. The constructions answer the native code: 0 writes
    // the results, anything else leaves the caller's spirals, arcs and arrays as they were
    // (-10 when the routine threw). A flag picks one of two solutions: 0 gives mode 1, the run
    // that starts farther back on the tangent (as _backward), non-zero mode 2 (as _forward).
    // Given lengths reach the routine through the spirals' length slots.

    // The clothoid from the tangent to the circle.
    static int math_fillet_TC_clothoid(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                       const AcGeCircArc2d& circle, VdGeSpiral& spiral);
    // A clothoid of the given length from p1 (or from the foot of start) to the signed radius;
    // 1 on success, else 0. The centre and points are written whatever the outcome.
    static int math_fillet_TC_clothoid_length_radius_center(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                            double length, double radius, AcGePoint2d& centre,
                                                            VdGeSpiral& spiral, AcGePoint2d& point1,
                                                            AcGePoint2d& point2);
    static int math_fillet_TC_clothoid_length_radius_point_start(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                                 const AcGePoint2d& start, double length,
                                                                 double radius, VdGeSpiral& spiral,
                                                                 AcGePoint2d& point);
    // Clothoid and arc of radius v up to the circle; the vector is written whatever the outcome.
    static int math_fillet_TC_clothoid_curve(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                             const AcGeCircArc2d& circle, double v, double length,
                                             VdGeSpiral& spiral, AcGeCircArc2d& arc, AcGeVector2d& vector);
    // Clothoid, arc of radius v, clothoid onto the circle.
    static int math_fillet_TC_clothoid_curve_clothoid(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                      const AcGeCircArc2d& circle, double v, int flag,
                                                      double length1, double length2, VdGeSpiral& spiral1,
                                                      AcGeCircArc2d& arc, VdGeSpiral& spiral2);
    static int math_fillet_TC_clothoid_curve_clothoid_backward(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                               const AcGeCircArc2d& circle, double v,
                                                               double length1, double length2,
                                                               VdGeSpiral& spiral1, AcGeCircArc2d& arc,
                                                               VdGeSpiral& spiral2);
    static int math_fillet_TC_clothoid_curve_clothoid_forward(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                              const AcGeCircArc2d& circle, double v,
                                                              double length1, double length2,
                                                              VdGeSpiral& spiral1, AcGeCircArc2d& arc,
                                                              VdGeSpiral& spiral2);
    // Clothoid, arc of radius v, then two clothoids onto the circle.
    static int math_fillet_TC_clothoid_curve_clothoid_clothoid(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                               const AcGeCircArc2d& circle, double v,
                                                               int flag, double length1, double length2,
                                                               double length3, VdGeSpiral& spiral1,
                                                               AcGeCircArc2d& arc, VdGeSpiral& spiral2,
                                                               VdGeSpiral& spiral3);
    static int math_fillet_TC_clothoid_curve_clothoid_clothoid_backward(
        const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGeCircArc2d& circle, double v, double length1,
        double length2, double length3, VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2,
        VdGeSpiral& spiral3);
    static int math_fillet_TC_clothoid_curve_clothoid_clothoid_forward(
        const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGeCircArc2d& circle, double v, double length1,
        double length2, double length3, VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2,
        VdGeSpiral& spiral3);
    // Every solution, into new objects the caller owns: per solution a VdGeSpiral, an
    // AcGeCircArc2d, a VdGeSpiral, (for the line member an AcGeLineSeg2d,) a VdGeSpiral. On code 0
    // the array is emptied first (its objects are not deleted); otherwise it is left alone.
    static int math_fillet_TC_clothoid_curve_clothoid_clothoid(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                               const AcGeCircArc2d& circle, double v,
                                                               double length1, double length2, double length3,
                                                               AcGeVoidPointerArray& result);
    static int math_fillet_TC_clothoid_curve_clothoid_S_clothoid(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                                 const AcGeCircArc2d& circle, double v,
                                                                 double length1, double length2,
                                                                 double length3,
                                                                 AcGeVoidPointerArray& result);
    // r1: the arc radius; r2: the straight's length; r3, r4, r5: the three clothoid lengths.
    static int math_fillet_TC_clothoid_curve_clothoid_line_S_clothoid(
        const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGeCircArc2d& circle, double r1, double r2,
        double r3, double r4, double r5, AcGeVoidPointerArray& result);
    // Numbered constructions that may move the circle (and the tangent): 0 writes the new
    // centre, the spiral and, where the routine gives one, the new tangent points; any other
    // code writes nothing. The points, vectors and values passed by reference go to the
    // routine as they are, which may rewrite them.
    static int math_fillet_TC_R2_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle,
                                          AcGePoint2d& q, double& d1, double& d2, AcGePoint2d& t,
                                          VdGeSpiral& spiral);
    static int math_fillet_TC_R3_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle,
                                          AcGePoint2d& q, double v, double& d1, double& d2, AcGePoint2d& t,
                                          VdGeSpiral& spiral);
    static int math_fillet_TC_R5_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle, double& d1,
                                          double& d2, AcGePoint2d& t, VdGeSpiral& spiral);
    static int math_fillet_TC_R6_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle, double v,
                                          double& d1, double& d2, AcGePoint2d& t, VdGeSpiral& spiral);
    static int math_fillet_TC_R7_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle,
                                          AcGePoint2d& q, double& d1, double& d2, AcGePoint2d& t,
                                          VdGeSpiral& spiral);
    static int math_fillet_TC_R8_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle, double& d1,
                                          double& d2, AcGePoint2d& t, VdGeSpiral& spiral);
    static int math_fillet_TC_R9_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle, double v,
                                          double& d1, double& d2, AcGePoint2d& t, VdGeSpiral& spiral);
    static int math_fillet_TC_R10_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle,
                                           double& d0, double& d1, double& d2, AcGePoint2d& t,
                                           VdGeSpiral& spiral);
    static int math_fillet_TC_R11_clothoid(AcGePoint2d& p1, AcGePoint2d& p2, AcGeCircArc2d& circle, double v,
                                           AcGeVector2d& dir, double& d1, double& d2, AcGePoint2d& t,
                                           VdGeSpiral& spiral);
    // The clothoid from p1 with direction dir, straight at its start, through p2.
    static int math_fillet_TC_R12_clothoid(AcGePoint2d& p1, AcGeVector2d& dir, AcGePoint2d& p2,
                                           VdGeSpiral& spiral);

    // ---- Clothoids between two circles, transitions between circles, the clothoid from a triangle ----
    // Of each circle only the centre and the radius are used; c1 is where the construction
    // begins. The members answer the native code: 0 writes the results, anything else leaves
    // the caller's spirals, arcs, circles and arrays as they were (-10 when the routine threw).
    // A flag picks the sense of travel round c1: non-zero gives mode 1 (clockwise), 0 mode 2
    // (counter-clockwise). Spirals keep their offset; arcs are set by the bulge form of
    // setCurve (an arc radius of exactly 0 leaves the arc as it was).

    // The clothoid between nested circles: spiral1 the clockwise, spiral2 the counter-clockwise
    // solution; u its length, w its parameter A.
    static int math_fillet_CC_clothoid(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double& u, double& w,
                                       VdGeSpiral& spiral1, VdGeSpiral& spiral2);
    static int math_fillet_fix_CC_clothoid(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double& u,
                                           double& w, VdGeSpiral& spiral1, VdGeSpiral& spiral2);
    // The clothoid of parameter a from the point of c1 (start) to c2's radius, or from c1's
    // radius to the point of c2 (end); the other circle moves to the clothoid's end (start), its
    // radius kept; u the clothoid's length. The flag goes to the routine unchanged (1 clockwise,
    // 2 counter-clockwise).
    static int math_fillet_CC_clothoid_point_start(const AcGeCircArc2d& c1, AcGeCircArc2d& c2,
                                                   const AcGePoint2d& point, double a, int flag,
                                                   VdGeSpiral& spiral, double& u);
    static int math_fillet_fix_CC_clothoid_point_start(const AcGeCircArc2d& c1, AcGeCircArc2d& c2,
                                                       const AcGePoint2d& point, double a, int flag,
                                                       VdGeSpiral& spiral, double& u);
    static int math_fillet_CC_clothoid_point_end(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                 const AcGePoint2d& point, double a, int flag,
                                                 VdGeSpiral& spiral, double& u);
    static int math_fillet_fix_CC_clothoid_point_end(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                     const AcGePoint2d& point, double a, int flag,
                                                     VdGeSpiral& spiral, double& u);
    // Every clothoid of length a from c1 to the radius b with its arc of radius b up to where it
    // touches c2: a new VdGeSpiral and a new AcGeCircArc2d per solution, appended behind what the
    // arrays hold (the caller deletes them). c1 is not changed.
    static int math_fillet_CC_clothoid_length_curve(AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double a,
                                                    double b, AcGeVoidPointerArray& spirals,
                                                    AcGeVoidPointerArray& arcs);
    static int math_fillet_fix_CC_clothoid_length_curve(AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double a,
                                                        double b, AcGeVoidPointerArray& spirals,
                                                        AcGeVoidPointerArray& arcs);
    // The clothoid whose tangent polygon is the triangle: straight at its start on p1 -> p2, ending
    // at p3 along p2 -> p3.
    static int math_fillet_clothoid_from_triangle(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                  const AcGePoint2d& p3, VdGeSpiral& spiral);
    static int math_fillet_fix_clothoid_from_triangle(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                      const AcGePoint2d& p3, VdGeSpiral& spiral);

    // S (c2 travelled the other way round) and U (the same way) transitions through a point of
    // zero curvature: two clothoids meeting there, or with a straight from q1 to q2 between
    // them; the value not given is solved.
    static int math_fillet_CC_clothoid_S_clothoid_in_length(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                            double inLength, int flag, VdGeSpiral& spiral1,
                                                            VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_U_clothoid_in_length(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                            double inLength, int flag, VdGeSpiral& spiral1,
                                                            VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_S_clothoid_out_length(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                             double outLength, int flag, VdGeSpiral& spiral1,
                                                             VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_U_clothoid_out_length(const AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                             double outLength, int flag, VdGeSpiral& spiral1,
                                                             VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_S_clothoid_length_ratio(const AcGeCircArc2d& c1,
                                                               const AcGeCircArc2d& c2, double lengthRatio,
                                                               int flag, VdGeSpiral& spiral1,
                                                               VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_U_clothoid_length_ratio(const AcGeCircArc2d& c1,
                                                               const AcGeCircArc2d& c2, double lengthRatio,
                                                               int flag, VdGeSpiral& spiral1,
                                                               VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_S_tangent_clothoid_in_length_tangent_length(
        const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength, double tangentLength, int flag,
        VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_U_tangent_clothoid_in_length_tangent_length(
        const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength, double tangentLength, int flag,
        VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_S_tangent_clothoid_out_length_tangent_length(
        const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double outLength, double tangentLength, int flag,
        VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_U_tangent_clothoid_out_length_tangent_length(
        const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double outLength, double tangentLength, int flag,
        VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_S_tangent_clothoid_in_length_out_length(
        const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength, double outLength, int flag,
        VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_U_tangent_clothoid_in_length_out_length(
        const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double inLength, double outLength, int flag,
        VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2);
    // No construction is defined for the point: these answer -6.
    static int math_fillet_CC_clothoid_S_tangent_clothoid_tangent_length(
        const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, AcGePoint2d point, double tangentLength, int flag,
        VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2);
    static int math_fillet_CC_clothoid_U_tangent_clothoid_tangent_length(
        const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, AcGePoint2d point, double tangentLength, int flag,
        VdGeSpiral& spiral1, AcGePoint2d& q1, AcGePoint2d& q2, VdGeSpiral& spiral2);
    // Four clothoids round an arc of radius r1 (r2..r5 the clothoid lengths), the arc turning
    // against the circles (S) or with them (U); -2, and nothing written, when the solved arc is
    // too short to be set.
    static int math_fillet_CC_clothoid_clothoid_S_curve_clothoid_clothoid(
        const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double r1, double r2, double r3, double r4,
        double r5, int flag, VdGeSpiral& spiral1, VdGeSpiral& spiral2, AcGeCircArc2d& arc,
        VdGeSpiral& spiral3, VdGeSpiral& spiral4);
    static int math_fillet_CC_clothoid_clothoid_U_curve_clothoid_clothoid(
        const AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double r1, double r2, double r3, double r4,
        double r5, int flag, VdGeSpiral& spiral1, VdGeSpiral& spiral2, AcGeCircArc2d& arc,
        VdGeSpiral& spiral3, VdGeSpiral& spiral4);

    // External (circles apart) and internal (nested circles) transitions, turning one way
    // throughout: two clothoids of lengths r1, r2; two clothoids meeting at the radius with the
    // in length, the out length or the ratio in / out; clothoid (r1), arc of radius r2,
    // clothoid (r3); clothoid and arc touching c2 (the vector: the direction at its end); arc
    // touching c1 and clothoid. c1 is never changed. A solved arc whose ends lie too close
    // together to set it (the clothoids alone join the circles) answers -2 and writes nothing.
    static int math_fillet_CC_ext_clothoid_clothoid_length(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                           double r1, double r2, int flag,
                                                           VdGeSpiral& spiral1, VdGeSpiral& spiral2);
    static int math_fillet_CC_ext_clothoid_in_length_radius_clothoid(AcGeCircArc2d& c1,
                                                                     const AcGeCircArc2d& c2, double inLength,
                                                                     double radius, int flag,
                                                                     VdGeSpiral& spiral1,
                                                                     VdGeSpiral& spiral2);
    static int math_fillet_CC_ext_clothoid_out_length_radius_clothoid(AcGeCircArc2d& c1,
                                                                      const AcGeCircArc2d& c2,
                                                                      double outLength, double radius,
                                                                      int flag, VdGeSpiral& spiral1,
                                                                      VdGeSpiral& spiral2);
    static int math_fillet_CC_ext_clothoid_ratio_radius_clothoid(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                                 double ratio, double radius, int flag,
                                                                 VdGeSpiral& spiral1, VdGeSpiral& spiral2);
    static int math_fillet_CC_ext_clothoid_curve_clothoid_length_radius(
        AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double r1, double r2, double r3, int flag,
        VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2);
    static int math_fillet_CC_ext_clothoid_curve_length_radius(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                               double length, double radius, int flag,
                                                               VdGeSpiral& spiral, AcGeCircArc2d& arc,
                                                               AcGeVector2d& vector);
    static int math_fillet_CC_ext_curve_clothoid_length_radius(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                               double length, double radius, int flag,
                                                               AcGeCircArc2d& arc, VdGeSpiral& spiral);
    static int math_fillet_fix_CC_ext_clothoid_clothoid_length(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                               double r1, double r2, int flag,
                                                               VdGeSpiral& spiral1, VdGeSpiral& spiral2);
    static int math_fillet_fix_CC_ext_clothoid_in_length_radius_clothoid(AcGeCircArc2d& c1,
                                                                         const AcGeCircArc2d& c2,
                                                                         double inLength, double radius,
                                                                         int flag, VdGeSpiral& spiral1,
                                                                         VdGeSpiral& spiral2);
    static int math_fillet_fix_CC_ext_clothoid_out_length_radius_clothoid(AcGeCircArc2d& c1,
                                                                          const AcGeCircArc2d& c2,
                                                                          double outLength, double radius,
                                                                          int flag, VdGeSpiral& spiral1,
                                                                          VdGeSpiral& spiral2);
    static int math_fillet_fix_CC_ext_clothoid_ratio_radius_clothoid(AcGeCircArc2d& c1,
                                                                     const AcGeCircArc2d& c2, double ratio,
                                                                     double radius, int flag,
                                                                     VdGeSpiral& spiral1,
                                                                     VdGeSpiral& spiral2);
    static int math_fillet_fix_CC_ext_clothoid_curve_clothoid_length_radius(
        AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double r1, double r2, double r3, int flag,
        VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2);
    static int math_fillet_fix_CC_ext_clothoid_curve_length_radius(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                                   double length, double radius, int flag,
                                                                   VdGeSpiral& spiral, AcGeCircArc2d& arc,
                                                                   AcGeVector2d& vector);
    static int math_fillet_fix_CC_ext_curve_clothoid_length_radius(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                                   double length, double radius, int flag,
                                                                   AcGeCircArc2d& arc, VdGeSpiral& spiral);
    static int math_fillet_CC_int_clothoid_clothoid_length(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                           double r1, double r2, int flag,
                                                           VdGeSpiral& spiral1, VdGeSpiral& spiral2);
    static int math_fillet_CC_int_clothoid_in_length_radius_clothoid(AcGeCircArc2d& c1,
                                                                     const AcGeCircArc2d& c2, double inLength,
                                                                     double radius, int flag,
                                                                     VdGeSpiral& spiral1,
                                                                     VdGeSpiral& spiral2);
    static int math_fillet_CC_int_clothoid_out_length_radius_clothoid(AcGeCircArc2d& c1,
                                                                      const AcGeCircArc2d& c2,
                                                                      double outLength, double radius,
                                                                      int flag, VdGeSpiral& spiral1,
                                                                      VdGeSpiral& spiral2);
    static int math_fillet_CC_int_clothoid_ratio_radius_clothoid(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                                 double ratio, double radius, int flag,
                                                                 VdGeSpiral& spiral1, VdGeSpiral& spiral2);
    static int math_fillet_CC_int_clothoid_curve_clothoid_length_radius(
        AcGeCircArc2d& c1, const AcGeCircArc2d& c2, double r1, double r2, double r3, int flag,
        VdGeSpiral& spiral1, AcGeCircArc2d& arc, VdGeSpiral& spiral2);
    static int math_fillet_CC_int_clothoid_curve_length_radius(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                               double length, double radius, int flag,
                                                               VdGeSpiral& spiral, AcGeCircArc2d& arc,
                                                               AcGeVector2d& vector);
    static int math_fillet_CC_int_curve_clothoid_length_radius(AcGeCircArc2d& c1, const AcGeCircArc2d& c2,
                                                               double length, double radius, int flag,
                                                               AcGeCircArc2d& arc, VdGeSpiral& spiral);

    // ---- Service computations of the transition families ----
    // Each answers the native code unchanged (-10 when the routine threw; nothing is written
    // after the call then). Results are written after the call whatever the code: a result
    // the routine leaves alone comes back as 0, except where a comment says the caller's own
    // variable is handed to the routine. Circles contribute their centre and radius.

    // Shift of the clothoid between circles of radius a and b and its length, one from the
    // other (the routine writes into the caller's length or shift, which stays on failure).
    static int math_get_CC_clotoid_length_by_shift(double a, double b, double shift, double& length);
    static int math_get_CC_clotoid_shift_by_length(double a, double b, double length, double& shift);
    // The clothoid from a start point on the circle (point1, value1) to the circle of radius
    // value2 lying value3 (the shift) from it; flag is the sense (1 clockwise, 2 counter-
    // clockwise) and passes unchanged. out (the caller's point, handed to the routine)
    // receives the second centre; the spiral its seven data whatever the code.
    static int math_fillet_CC_clotoid_start_point_shift(AcGePoint2d point1, double value1, AcGePoint2d point2,
                                                        int flag, double value2, double value3,
                                                        AcGePoint2d& out, VdGeSpiral& spiral);
    static int math_fillet_fix_CC_clotoid_start_point_shift(AcGePoint2d point1, double value1,
                                                            AcGePoint2d point2, int flag, double value2,
                                                            double value3, AcGePoint2d& out,
                                                            VdGeSpiral& spiral);
    // The clothoid from a tangent to the circle by its parameter (value): result1 its length,
    // result2 the shift of the circle.
    static int math_service_TC_sp_length(const AcGeCircArc2d& circle, double& result1, double& result2,
                                         double value);
    // Distance between the centres of an S or U transition: a first radius, b first clothoid
    // length, c second radius, d second clothoid length, e the straight between them (result
    // handed to the routine, kept on failure).
    static int math_service_CC_S_getdistancebycenters(double a, double b, double c, double d, double e,
                                                      double& result);
    static int math_service_CC_U_getdistancebycenters(double a, double b, double c, double d, double e,
                                                      double& result);

    // Results handed to the routine, zeroed first.
    static int math_service_CC_permiss_ring(double first, double second, double& result1, double& result2);
    static int math_service_CC_lengths(double first, double second, double& result1, double& result2);
    static int math_service_TC_sp_cr_sp_radius(AcGeLineSeg2d segment, AcGeCircArc2d circle, double& result1,
                                               double& result2);
    static int math_service_TC_sp_cr_sp_radius(AcGeLineSeg2d segment, AcGeCircArc2d circle, double& result1,
                                               double& result2, double& result3, double& result4);
    static int math_service_TT_sp_cr_sp_length(AcGePoint2d first, AcGePoint2d second, AcGePoint2d third,
                                               double a, double b, double c, double& result);

    // External (A) and internal (E) transitions between circles.
    static int math_service_CC_A_radius(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                        double& result1, double& result2);
    static int math_service_CC_A_distances(double a, double b, double c, double& result1, double& result2);
    static int math_service_CC_A_lengths(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                         double value, double& result1, double& result2, double& result3,
                                         double& result4, double& result5, double& result6);
    // a, b and c go in as copies and are not written back.
    static int math_service_CC_A_lengths_by_length1(const AcGeCircArc2d& circle1,
                                                    const AcGeCircArc2d& circle2, double& a, double& b,
                                                    double& c, double& result1, double& result2);
    static int math_service_CC_A_lengths_by_length2(const AcGeCircArc2d& circle1,
                                                    const AcGeCircArc2d& circle2, double& a, double& b,
                                                    double& c, double& result1, double& result2);
    // The 77 values of the table (11 rows of 7) are appended behind what it holds, when given.
    static int math_service_CC_A_lengths_by_rad(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                                double& a, double& b, double& result1, double& result2,
                                                double& result3, double& result4, AcGeDoubleArray* table);
    static int math_service_CC_E_radius(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                        double& result1, double& result2);
    static int math_service_CC_E_distances(double a, double b, double c, double& result1, double& result2);
    static int math_service_CC_E_lengths(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                         double value, double& result1, double& result2, double& result3,
                                         double& result4, double& result5, double& result6);
    static int math_service_CC_E_lengths_by_length1(const AcGeCircArc2d& circle1,
                                                    const AcGeCircArc2d& circle2, double& a, double& b,
                                                    double& c, double& result1, double& result2);
    static int math_service_CC_E_lengths_by_length2(const AcGeCircArc2d& circle1,
                                                    const AcGeCircArc2d& circle2, double& a, double& b,
                                                    double& c, double& result1, double& result2);
    static int math_service_CC_E_lengths_by_rad(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                                double& a, double& b, double& result1, double& result2,
                                                double& result3, double& result4, double& d, double& e,
                                                AcGeDoubleArray* table);

    // S and U transitions. The tangent services write back b and c (not a); the overviews
    // pass mode 1 for a non-zero flag and 2 for 0, and refill the point arrays given (P1, P2
    // into first; P3, P4 into second).
    static int math_service_CC_S_tangent(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                         double& a, double& b, double& c, double& result1, double& result2);
    static int math_service_CC_U_tangent(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                         double& a, double& b, double& c, double& result1, double& result2);
    static int math_service_CC_S_distances(double a, double b, double c, double& result1, double& result2);
    static int math_service_CC_U_distances(double a, double b, double c, double& result1, double& result2);
    static int math_service_CC_S_all(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                     double& value, int flag, double& result1, double& result2,
                                     double& result3, double& result4, double& result5, double& result6,
                                     AcGePoint2dArray* first, AcGePoint2dArray* second);
    static int math_service_CC_U_all(const AcGeCircArc2d& circle1, const AcGeCircArc2d& circle2,
                                     double& value, int flag, double& result1, double& result2,
                                     double& result3, double& result4, double& result5, double& result6,
                                     AcGePoint2dArray* first, AcGePoint2dArray* second);
    static int math_service_CC_ss_by_rad(double a, double b, double c, double& result1, double& result2,
                                         double& result3, double& result4, double& result5, double& result6,
                                         double& result7, double& result8, double& result9);
    static int math_service_CC_uu_by_rad(double a, double b, double c, double& result1, double& result2,
                                         double& result3, double& result4, double& result5, double& result6,
                                         double& result7, double& result8, double& result9);

    // Tangent-circle values by radius (a, b in the first two places) and by length (a first,
    // b third).
    static int math_service_TC_by_rad(double a, double b, double& result1, double& result2, double& result3,
                                      double& result4);
    static int math_service_TC_by_len1(double a, double b, double& result1, double& result2, double& result3,
                                       double& result4);

    // Clothoid-arc-clothoid radius pairs between two circles: the arrays are emptied, then
    // receive as many pairs as the code says when it is 1, 2 or 3.
    static int math_service_CC_sp_cr_sp_radius(AcGeCircArc2d& circle1, AcGeCircArc2d& circle2,
                                               AcGeDoubleArray& firsts, AcGeDoubleArray& seconds);
    // Two clothoids between tangents: the routine's six values go to result2, result4,
    // result1, result3, result6, result5 in that order; points P1, P2 into first and P3, P4
    // into second (each emptied first, when given).
    static int math_service_TT_sp_sp_ratio(AcGePoint2d p1, AcGePoint2d p2, AcGePoint2d p3, AcGePoint2d p4,
                                           double value, double& result1, double& result2, double& result3,
                                           double& result4, double& result5, double& result6,
                                           AcGePoint2dArray* first, AcGePoint2dArray* second);
};
