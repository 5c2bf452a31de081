#pragma once
// What is seen looking along a direction: vectors projected onto the plane through the origin
// across the unit direction `axis`. The 3D projected intersections measure on these images.
// Only the sources of the 3D linear entities and arcs include this file.

#include "ge/AcGeVector3d.h"

struct GeProjection
{
    AcGeVector3d axis;

    // The unit axis along `dir`; false, and the axis unchanged, for a zero direction.
    bool setDirection(const AcGeVector3d& dir)
    {
        const double len = dir.length();
        if (len == 0.0)
            return false;
        axis = dir / len;
        return true;
    }

    // The image of `v`.
    AcGeVector3d flat(const AcGeVector3d& v) const { return v - v.dotProduct(axis) * axis; }

    // The signed area spanned by the images of `a` and `b`, positive counter-clockwise seen
    // from the tip of the axis.
    double cross(const AcGeVector3d& a, const AcGeVector3d& b) const
    {
        return axis.dotProduct(a.crossProduct(b));
    }
};
