/*
 * Static forwarders pass their arguments straight to VdGeParabola, which has to befriend this
 * struct for the private members to be reachable. The equation solvers fill an AcGeDoubleArray by
 * reference, and the wrappers copy it into a std::vector so that a test can compare the whole root
 * list by value.
 */
#pragma once
// The tests' way to the parabola's private solvers and helpers.

#include "VdGeParabola.h"

#include "ge/AcGeCircArc2d.h"

#include <vector>

struct VdGeParabolaTestAccess
{
    static std::vector<double> square(double a, double b, double c)
    {
        AcGeDoubleArray roots;
        roots.append(99.0); // the list is emptied first
        VdGeParabola::vdmtSolveSqareEq(a, b, c, roots);
        return {roots.begin(), roots.end()};
    }
    static std::vector<double> cubic(double a, double b, double c, double d)
    {
        AcGeDoubleArray roots;
        // If the solver appended without clearing, 99.0 would come back as an extra first root and
        // spoil the comparison.
        roots.append(99.0);
        VdGeParabola::vdmtSolveCubicEq(a, b, c, d, roots);
        return {roots.begin(), roots.end()};
    }
    static std::vector<double> quartic(double a, double b, double c, double d, double e)
    {
        AcGeDoubleArray roots;
        roots.append(99.0);
        VdGeParabola::vdmtSolveFourExpEq(a, b, c, d, e, roots);
        return {roots.begin(), roots.end()};
    }
    // The argument count picks the overload of f: six here, five in f3, four in f2.
    static double f4(double a, double b, double c, double d, double e, double x)
    {
        return VdGeParabola::f(a, b, c, d, e, x);
    }
    static double f3(double a, double b, double c, double d, double x)
    {
        return VdGeParabola::f(a, b, c, d, x);
    }
    static double f2(double a, double b, double c, double x) { return VdGeParabola::f(a, b, c, x); }
    static AcGePoint2d pointByGrade(const AcGeCircArc2d& arc, double grade)
    {
        return VdGeParabola::mathPointByGrade(arc, grade);
    }
    static VdGeParabola closest(const AcArray<VdGeParabola>& list, int condition, double x, double y)
    {
        return VdGeParabola::selectClosestParabolaTo(list, condition, x, y);
    }
};
