#pragma once
// An axis-aligned 2D box given by its minimum and maximum corners. Only the box form is
// kept: a transform replaces the box by the axis-aligned box of its transformed corners.

#include "ge/AcGeEntity2d.h"

class AcGeBoundBlock2d : public AcGeEntity2d
{
public:
    // The box of the single point at the origin.
    AcGeBoundBlock2d() = default;
    // The box with opposite corners `point1` and `point2` (any two opposite corners).
    AcGeBoundBlock2d(const AcGePoint2d& point1, const AcGePoint2d& point2);

    AcGe::EntityId type() const override { return AcGe::kBoundBlock2d; }
    AcGeBoundBlock2d* copy() const override { return new AcGeBoundBlock2d(*this); }
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeBoundBlock2d& transformBy(const AcGeMatrix2d& xfm) override;
    // On the box or inside it, within equalPoint.
    bool isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;

    void getMinMaxPoints(AcGePoint2d& point1, AcGePoint2d& point2) const;
    AcGePoint2d minPoint() const { return mMin; }
    AcGePoint2d maxPoint() const { return mMax; }
    AcGeBoundBlock2d& set(const AcGePoint2d& point1, const AcGePoint2d& point2);
    // Grows the box to take in the point.
    AcGeBoundBlock2d& extend(const AcGePoint2d& point);
    // Moves every side outward by `distance` (inward when negative, down to a point at the
    // centre).
    AcGeBoundBlock2d& swell(double distance);
    // Inside or on the border (no tolerance).
    bool contains(const AcGePoint2d& point) const;
    // No common point; boxes that touch are not disjoint.
    bool isDisjoint(const AcGeBoundBlock2d& block) const;
    // Always true: this library keeps bound blocks as axis-aligned boxes.
    bool isBox() const { return true; }

private:
    AcGePoint2d mMin;
    AcGePoint2d mMax;
};
