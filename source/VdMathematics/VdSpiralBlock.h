#pragma once
// A spiral's numbers in the order every native routine takes them: start radius, end radius,
// base length, base point x, y, start direction x, y, offset (the block). The first seven are
// the spiral data, the record in which the numeric library answers a spiral.

#include "VdGeSpiral.h"

struct VdSpiralBlock
{
    VdSpiralBlock() = default;
    explicit VdSpiralBlock(const VdGeSpiral& s)
        : startRadius(s.startRadius()), endRadius(s.endRadius()), baseLength(s.baseLength()),
          x(s.basePoint().x), y(s.basePoint().y), dx(s.startDirection().x), dy(s.startDirection().y),
          offset(s.offset())
    {
    }

    // The seven data into a spiral; its offset stays.
    void setDataOf(VdGeSpiral& spiral) const
    {
        spiral.setStartRadius(startRadius);
        spiral.setEndRadius(endRadius);
        spiral.setBaseLength(baseLength);
        spiral.setBasePoint(AcGePoint2d(x, y));
        spiral.setStartDirection(AcGeVector2d(dx, dy));
    }

    double startRadius = 0.0;
    double endRadius = 0.0;
    double baseLength = 0.0;
    double x = 0.0;
    double y = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    double offset = 0.0;
};

// A new spiral of a record of seven data, its offset 0 and its end radius a magnitude.
inline VdGeSpiral* newSpiralOfData(const double* d)
{
    return new VdGeSpiral(AcGePoint2d(d[3], d[4]), AcGeVector2d(d[5], d[6]), d[0], d[1], d[2], 0.0);
}

// The addresses of the seven data, and of the whole block, as native arguments.
#define VDMT_SPIRAL_DATA(b)                                                                                  \
    &(b).startRadius, &(b).endRadius, &(b).baseLength, &(b).x, &(b).y, &(b).dx, &(b).dy
#define VDMT_SPIRAL_BLOCK(b) VDMT_SPIRAL_DATA(b), &(b).offset
