#pragma once
// A parabolic vertical curve in the profile plane (x the station, y the elevation): a value
// type of four doubles, copied freely.
//
//   gradeIn     grade (dy/dx) at the base point
//   gradeOut    grade (dy/dx) at the end point
//   lengthProj  L, station of the end point minus station of the base point; negative when
//               the curve runs towards decreasing stations
//   basePoint   (x0, y0), where the curve starts
//
// Grades are slopes along increasing station whatever the sign of L. The parameter of a point
// is its station offset from the base point, t = x - x0; with k = (gradeOut - gradeIn) / L the
// elevation is y(t) = y0 + gradeIn*t + k*t*t/2 and the grade g(t) = gradeIn + k*t. The top
// radius L / (gradeIn - gradeOut) is positive for a crest run towards increasing stations.
//
// A parameter is within the curve when it lies between 0 and L (either order, ends included).
// An int extend argument, when non-zero, switches that range test off. Statuses are ints: 1
// done, 0 outside the curve or no solution; outputs are written even when the status is 0
// unless a member says otherwise. Equal grades make a straight curve: its radius is 1e20,
// its length L*sqrt(1 + g*g), and it intersects as a line. The value 1e20 stands for an
// infinite radius or a parameter that does not exist, (-1e20, -1e20) for a point that does
// not exist.
//
// The class also carries the polynomial solvers its intersections use (real roots, appended
// unsorted in the order of their method).

#include "VdPrfObjectsExport.h"

#include "db/AcDb.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"

#include <type_traits>

class AcGeCircArc2d;
class AcGeLine2d;
class AcGeLineSeg2d;
struct VdGeParabolaTestAccess;
class VdGeParabola;

// A list of parabolas. The parabola is trivially copyable, so its elements move as bytes; the
// reallocator is named here because the element type is not complete inside its own class.
using VdGeParabolaArray = AcArray<VdGeParabola, AcArrayMemCopyReallocator<VdGeParabola>>;

class VD_PRFOBJECTS_API VdGeParabola
{
public:
    // The default is the curve from the origin with grades 0 and 1 over L = 1; constructors
    // fall back to it on degenerate input.
    VdGeParabola(const AcGePoint2d& basePoint = AcGePoint2d::kOrigin, double gradeIn = 0.0,
                 double gradeOut = 1.0, double lengthProj = 1.0);
    // Starts at p1, passes through p2 and ends at p3's station; the default unless p2's
    // station lies strictly between the other two (in either order).
    VdGeParabola(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3);
    // Leaves the start point along the direction and ends at the end point; the default for
    // a vertical direction or equal stations.
    VdGeParabola(const AcGePoint2d& start, const AcGeVector2d& direction, const AcGePoint2d& end);

    VdGeParabola& set(const AcGePoint2d& basePoint, double gradeIn, double gradeOut, double lengthProj);
    VdGeParabola& set(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3);
    // Arrives at the end point along the direction. Without a solution (a vertical direction
    // or equal stations) the curve is left as it was.
    VdGeParabola& set(const AcGePoint2d& start, const AcGePoint2d& end, const AcGeVector2d& direction);

    AcGePoint2d basePoint() const { return m_basePoint; }
    void setBasePoint(const AcGePoint2d& point) { m_basePoint = point; }
    double gradeIn() const { return m_gradeIn; }
    void setGradeIn(double grade) { m_gradeIn = grade; }
    double gradeOut() const { return m_gradeOut; }
    void setGradeOut(double grade) { m_gradeOut = grade; }
    double lengthProj() const { return m_lengthProj; }
    void setLengthProj(double length) { m_lengthProj = length; }

    // Points, parameters and lengths. Arc lengths carry the sign of the parameter.
    AcGePoint2d endPoint() const;
    // The zero-grade vertex, within the curve or not; the undefined point for equal grades.
    AcGePoint2d topPoint() const;
    AcGePoint2d pointAtLengthProj(double t) const;
    int getPointAtParam(double t, AcGePoint2d& point, int extend = 0) const;
    int getDistAtParam(double t, double& dist, int extend = 0) const;
    int getDistAtPoint(const AcGePoint2d& point, double& dist, int extend = 0) const;
    double length() const;
    // Without extend a length outside [0, length()] answers 0 and leaves the parameter alone.
    int getParamAtDist(double dist, double& t, int extend = 0) const;
    // Without extend a length outside [0, length()] answers 0 and gives the base point.
    int getPointAtDist(double dist, AcGePoint2d& point, int extend = 0) const;
    // The parameter of the closest point, which is searched within the curve.
    int getParamAtPoint(const AcGePoint2d& point, double& t, int extend = 0) const;
    int isOn(const AcGePoint2d& point, int extend = 0, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGePoint2d closestPointTo(const AcGePoint2d& point, int extend = 0) const;
    double distanceTo(const AcGePoint2d& point, int extend = 0) const;
    // The feet of the normals from a point; returns their number.
    int getNormalPoints(const AcGePoint2d& point, AcGePoint2dArray& points, int extend = 0) const;
    // Between the curve and its chord.
    double area() const;

    // Grades, curvature and radius.
    double gradeAtParam(double t) const;
    double gradeAtDist(double dist) const;
    double gradeAtPoint(const AcGePoint2d& point) const;
    double paramAtGrade(double grade) const;
    AcGePoint2d pointAtGrade(double grade) const;
    double topRadius() const;
    double curvatureAtParam(double t) const;
    double radiusAtParam(double t) const;
    double paramAtCurvature(double curvature) const;
    double paramAtRadius(double radius) const;

    // Direction: the unit vector (1, s*g(t)), s the sign of L.
    AcGeVector2d tangentAtParam(double t, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d tangentAtDist(double dist, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d tangentAtPointOn(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;
    // The line through the point itself along the tangent at its parameter.
    int tangentAtPointOn(const AcGePoint2d& point, AcGeLine2d& line,
                         const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d startDirection() const;
    AcGeVector2d endDirection() const;
    // The tangents from a point outside: vectors from the point to the tangency points; one
    // unit tangent for a point on the curve. Returns their number.
    int tangentAtPoint(const AcGePoint2d& point, AcGeVector2dArray& vectors) const;

    // The same curve run the other way.
    void switchDirection();
    // Mirror about the vertical line through the point.
    void mirrorVert(const AcGePoint2d& point);
    // Where the normals at the two ends meet; the undefined point for equal grades.
    AcGePoint2d center() const;

    // Sampling and splitting. The lists are emptied first, except by getPointsByChordHeight,
    // which appends.
    void getSamplePointsProj(int count, AcGePoint2dArray& points) const;
    void getSamplePointsProj(double start, double end, double step, AcGePoint2dArray& points,
                             AcGeDoubleArray& params) const;
    void getSamplePoints(int count, AcGePoint2dArray& points) const;
    void getPointsByChordHeight(double chordHeight, AcGePoint2dArray& points, int unused = 0) const;
    // Two new curves that the caller deletes; null where a piece does not exist.
    void getSplitCurves(double t, VdGeParabola*& first, VdGeParabola*& second) const;

    // Intersections: mode kOnBothOperands both bounded, kExtendThis this curve extended,
    // kExtendArg the other extended, kExtendBoth both. The list is emptied first.
    int intersectWith(const AcGeLineSeg2d& segment, AcGePoint2dArray& points,
                      AcDb::Intersect mode = AcDb::kOnBothOperands) const;
    int intersectWith(const AcGeCircArc2d& arc, AcGePoint2dArray& points,
                      AcDb::Intersect mode = AcDb::kOnBothOperands) const;
    int intersectWith(const VdGeParabola& other, AcGePoint2dArray& points,
                      AcDb::Intersect mode = AcDb::kOnBothOperands) const;

    // Parabolic fillets: fillet_, the neighbour before the curve and the one after it, and the
    // condition that fixes the curve. Neighbours: T a tangent segment, C a circular arc, P a
    // parabola, V a direction at the condition point. Conditions: PointStart and PointEnd
    // (the curve's ends, on the first and second neighbour), PointOn (a point it passes
    // through), LenProj (its projection length), Length (its arc length), Radius (its top
    // radius). The curve leaves the first neighbour and arrives at the second tangentially.
    //
    // A segment whose stations differ by less than the point tolerance is vertical: no fillet.
    // With extend non-zero the curve may touch a bounded neighbour on its extension. A single
    // result fills the parabola (also when it answers 0, unless a precondition failed) and
    // answers 1 or 0; a list is emptied and the answer is 1 when it is not empty; the seeded
    // searches (the Radius members against arcs, and the CC members) answer 1 and their list
    // tells. The CT members solve the configuration mirrored about the vertical through the
    // arc's centre with their TC twin and mirror the results back.
    enum Condition
    {
        kPointOn = 0,
        kLength = 1,
        kLenProj = 2,
        kRadius = 3
    };

    static int fillet_TT_PointStart(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2,
                                    const AcGePoint2d& start, VdGeParabola& parabola);
    static int fillet_TT_PointEnd(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2,
                                  const AcGePoint2d& end, VdGeParabola& parabola, int extend = 0);
    static int fillet_TT_LenProj(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2, double lengthProj,
                                 VdGeParabola& parabola);
    static int fillet_TT_Length(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2, double length,
                                VdGeParabola& parabola);
    static int fillet_TT_PointOn(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2,
                                 const AcGePoint2d& point, VdGeParabola& parabola);
    static int fillet_TT_Radius(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2, double radius,
                                VdGeParabola& parabola);
    static int fillet_VT_PointStart(const AcGeVector2d& direction, const AcGePoint2d& start,
                                    const AcGeLineSeg2d& seg2, VdGeParabola& parabola);
    static int fillet_TV_PointEnd(const AcGeLineSeg2d& seg1, const AcGeVector2d& direction,
                                  const AcGePoint2d& end, VdGeParabola& parabola);
    // Two curves joining at the station of the tangents' crossing plus the mid shift.
    static int fillet_Asymmetrical_TT_LenProjMidShift(const AcGeLineSeg2d& seg1, const AcGeLineSeg2d& seg2,
                                                      double lengthProj1, double lengthProj2, double midShift,
                                                      VdGeParabola& parabola1, VdGeParabola& parabola2,
                                                      int extend1 = 0, int extend2 = 0);

    static int fillet_TC_PointStart(const AcGeLineSeg2d& seg, const AcGeCircArc2d& arc,
                                    const AcGePoint2d& start, VdGeParabolaArray& parabolas);
    static int fillet_TC_PointEnd(const AcGeLineSeg2d& seg, const AcGeCircArc2d& arc, const AcGePoint2d& end,
                                  VdGeParabola& parabola, int extend = 0);
    static int fillet_TC_LenProj(const AcGeLineSeg2d& seg, const AcGeCircArc2d& arc, double lengthProj,
                                 VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_TC_PointOn(const AcGeLineSeg2d& seg, const AcGeCircArc2d& arc, const AcGePoint2d& point,
                                 VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_TC_Radius(const AcGeLineSeg2d& seg, const AcGeCircArc2d& arc, double radius,
                                VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_CT_PointStart(const AcGeCircArc2d& arc, const AcGeLineSeg2d& seg,
                                    const AcGePoint2d& start, VdGeParabola& parabola, int extend = 0);
    static int fillet_CT_PointEnd(const AcGeCircArc2d& arc, const AcGeLineSeg2d& seg, const AcGePoint2d& end,
                                  VdGeParabolaArray& parabolas);
    static int fillet_CT_LenProj(const AcGeCircArc2d& arc, const AcGeLineSeg2d& seg, double lengthProj,
                                 VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_CT_Radius(const AcGeCircArc2d& arc, const AcGeLineSeg2d& seg, double radius,
                                VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_CT_PointOn(const AcGeCircArc2d& arc, const AcGeLineSeg2d& seg, const AcGePoint2d& point,
                                 VdGeParabolaArray& parabolas);
    static int fillet_CC_PointStart(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2,
                                    const AcGePoint2d& start, VdGeParabolaArray& parabolas);
    static int fillet_CC_PointOn(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2,
                                 const AcGePoint2d& point, VdGeParabolaArray& parabolas);
    static int fillet_CC_Length(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2, double length,
                                VdGeParabolaArray& parabolas);
    static int fillet_CC_LenProj(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2, double lengthProj,
                                 VdGeParabolaArray& parabolas);
    static int fillet_CC_Radius(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2, double radius,
                                VdGeParabolaArray& parabolas);

    // Fillets touching a parabola (P), or leaving along a direction (V). A condition point
    // given on a parabola must lie on it (within the point tolerance), else the answer is 0;
    // the tangent there is the curve's unit tangent at the point's parameter. The PV, PT and
    // PC members solve the mirrored configuration with their twin and mirror the results
    // back.
    static int fillet_VP_PointStart(const AcGeVector2d& direction, const VdGeParabola& parabola2,
                                    const AcGePoint2d& start, VdGeParabola& parabola, int extend = 0);
    static int fillet_PV_PointEnd(const VdGeParabola& parabola1, const AcGeVector2d& direction,
                                  const AcGePoint2d& end, VdGeParabola& parabola, int extend = 0);
    static int fillet_TP_PointStart(const AcGeLineSeg2d& seg, const VdGeParabola& parabola2,
                                    const AcGePoint2d& start, VdGeParabola& parabola, int extend = 0);
    static int fillet_TP_PointEnd(const AcGeLineSeg2d& seg, const VdGeParabola& parabola2,
                                  const AcGePoint2d& end, VdGeParabola& parabola, int extend = 0);
    static int fillet_TP_PointOn(const AcGeLineSeg2d& seg, const VdGeParabola& parabola2,
                                 const AcGePoint2d& point, VdGeParabola& parabola, int extend = 0);
    static int fillet_TP_Radius(const AcGeLineSeg2d& seg, const VdGeParabola& parabola2, double radius,
                                VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_PT_PointStart(const VdGeParabola& parabola1, const AcGeLineSeg2d& seg,
                                    const AcGePoint2d& start, VdGeParabola& parabola, int extend = 0);
    static int fillet_PT_PointOn(const VdGeParabola& parabola1, const AcGeLineSeg2d& seg,
                                 const AcGePoint2d& point, VdGeParabola& parabola, int extend = 0);
    static int fillet_PT_PointEnd(const VdGeParabola& parabola1, const AcGeLineSeg2d& seg,
                                  const AcGePoint2d& end, VdGeParabola& parabola, int extend = 0);
    static int fillet_PT_Radius(const VdGeParabola& parabola1, const AcGeLineSeg2d& seg, double radius,
                                VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_CP_PointStart(const AcGeCircArc2d& arc, const VdGeParabola& parabola2,
                                    const AcGePoint2d& start, VdGeParabola& parabola, int extend = 0);
    static int fillet_CP_PointOn(const AcGeCircArc2d& arc, const VdGeParabola& parabola2,
                                 const AcGePoint2d& point, VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_CP_PointEnd(const AcGeCircArc2d& arc, const VdGeParabola& parabola2,
                                  const AcGePoint2d& end, VdGeParabolaArray& parabolas);
    static int fillet_CP_Radius(const AcGeCircArc2d& arc, const VdGeParabola& parabola2, double radius,
                                VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_PC_PointStart(const VdGeParabola& parabola1, const AcGeCircArc2d& arc,
                                    const AcGePoint2d& start, VdGeParabolaArray& parabolas);
    static int fillet_PC_PointOn(const VdGeParabola& parabola1, const AcGeCircArc2d& arc,
                                 const AcGePoint2d& point, VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_PC_PointEnd(const VdGeParabola& parabola1, const AcGeCircArc2d& arc,
                                  const AcGePoint2d& end, VdGeParabola& parabola, int extend = 0);
    static int fillet_PC_Radius(const VdGeParabola& parabola1, const AcGeCircArc2d& arc, double radius,
                                VdGeParabolaArray& parabolas, int extend = 0);
    static int fillet_PP_PointStart(const VdGeParabola& parabola1, const VdGeParabola& parabola2,
                                    const AcGePoint2d& start, VdGeParabola& parabola, int extend = 0);
    static int fillet_PP_PointOn(const VdGeParabola& parabola1, const VdGeParabola& parabola2,
                                 const AcGePoint2d& point, VdGeParabola& parabola, int extend = 0);
    static int fillet_PP_PointEnd(const VdGeParabola& parabola1, const VdGeParabola& parabola2,
                                  const AcGePoint2d& end, VdGeParabola& parabola, int extend = 0);
    static int fillet_PP_Radius(const VdGeParabola& parabola1, const VdGeParabola& parabola2, double radius,
                                VdGeParabolaArray& parabolas, int extend = 0);
    // The common tangent line, as the segment between its two touching points (the one of
    // smaller station first); 0 and the segment unchanged when none is found.
    static int fillet_Tangent_PP(const VdGeParabola& parabola1, const VdGeParabola& parabola2,
                                 AcGeLineSeg2d& segment);
    static int fillet_Tangent_PC(const VdGeParabola& parabola1, const AcGeCircArc2d& arc,
                                 AcGeLineSeg2d& segment);

private:
    friend struct VdGeParabolaTestAccess;

    double curvatureTerm() const; // k, 0 for a straight or empty curve
    int isWithin(double t) const;
    double f_parabola(double t) const;
    static double f_length(double grade);
    double chordHeight(double a, double b) const;
    int getPointByChordHeightAtStartParam(double chordHeight, double start, AcGePoint2d& point, double& next,
                                          int unused) const;

    // Real roots of a*x^2 + b*x + c, a*x^3 + ... and a*x^4 + ...; the list is emptied first.
    static void vdmtSolveSqareEq(double a, double b, double c, AcGeDoubleArray& roots);
    static void vdmtSolveCubicEq(double a, double b, double c, double d, AcGeDoubleArray& roots);
    static void vdmtSolveFourExpEq(double a, double b, double c, double d, double e, AcGeDoubleArray& roots);
    static double f(double a, double b, double c, double d, double e, double x);
    static double f(double a, double b, double c, double d, double x);
    static double f(double a, double b, double c, double x);

    // The seeded search between two arcs; answers 1.
    static int fillet_CC(const AcGeCircArc2d& arc1, const AcGeCircArc2d& arc2, int condition, double x,
                         double y, VdGeParabolaArray& parabolas);
    // How far a candidate is from meeting the condition for (x, y); 1e20 for an unknown one.
    static double diffCalculate(const VdGeParabola& parabola, int condition, double x, double y);
    // The first candidate of the smallest measure; for none the default curve at the
    // undefined point.
    static VdGeParabola selectClosestParabolaTo(const VdGeParabolaArray& parabolas, int condition, double x,
                                                double y);
    // The search arc of fillet_TC_PointOn: the part of the circle about the centre through
    // the point from where its tangent is parallel to the direction to the point.
    static AcGeCircArc2d vdmtCreateArc(const AcGePoint2d& centre, const AcGeVector2d& direction,
                                       const AcGePoint2d& point, int flag);
    // The point of the arc's circle where its slope equals the grade, on the side the arc's
    // angles choose; the undefined point without one.
    static AcGePoint2d mathPointByGrade(const AcGeCircArc2d& arc, double grade);

    double m_gradeIn = 0.0;
    double m_gradeOut = 1.0;
    double m_lengthProj = 1.0;
    AcGePoint2d m_basePoint;
};

static_assert(std::is_same_v<VdGeParabolaArray, AcArray<VdGeParabola>>);
