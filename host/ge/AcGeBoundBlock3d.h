#pragma once
// An axis-aligned 3D box given by its minimum and maximum corners. Only the box form is
// kept: a transform replaces the box by the axis-aligned box of its transformed corners.

#include "ge/AcGeEntity3d.h"

class AcGeBoundBlock3d : public AcGeEntity3d
{
public:
    // The box of the single point at the origin.
    AcGeBoundBlock3d() = default;
    // The box with opposite corners `point1` and `point2` (any two opposite corners).
    AcGeBoundBlock3d(const AcGePoint3d& point1, const AcGePoint3d& point2);

    AcGe::EntityId type() const override { return AcGe::kBoundBlock3d; }
    AcGeBoundBlock3d* copy() const override { return new AcGeBoundBlock3d(*this); }
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeBoundBlock3d& transformBy(const AcGeMatrix3d& xfm) override;
    // On the box or inside it, within equalPoint.
    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;

    void getMinMaxPoints(AcGePoint3d& point1, AcGePoint3d& point2) const;
    AcGePoint3d minPoint() const { return mMin; }
    AcGePoint3d maxPoint() const { return mMax; }
    AcGeBoundBlock3d& set(const AcGePoint3d& point1, const AcGePoint3d& point2);
    // Grows the box to take in the point.
    AcGeBoundBlock3d& extend(const AcGePoint3d& point);
    // Moves every side outward by `distance` (inward when negative, down to a point at the
    // centre).
    AcGeBoundBlock3d& swell(double distance);
    // Inside or on the border (no tolerance).
    bool contains(const AcGePoint3d& point) const;
    // No common point; boxes that touch are not disjoint.
    bool isDisjoint(const AcGeBoundBlock3d& block) const;
    // Always true: this library keeps bound blocks as axis-aligned boxes.
    bool isBox() const { return true; }

private:
    AcGePoint3d mMin;
    AcGePoint3d mMax;
};
