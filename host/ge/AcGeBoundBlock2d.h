#pragma once
// A 2D bound block in one of two forms. The box form is axis-aligned, given by its minimum
// and maximum corners; a transform replaces it by the axis-aligned box of its transformed
// corners. The parallelogram form is a base corner and two sides (vectors from it), set with
// the three-argument set; a transform moves it exactly (base and sides transformed), so a
// turned box stays turned. minPoint and maxPoint of a parallelogram are the corners of its
// axis-aligned extents; extend and swell first replace a parallelogram by those extents.

#include "ge/AcGeEntity2d.h"
#include "ge/AcGeVector2d.h"

class AcGeBoundBlock2d : public AcGeEntity2d
{
public:
    // The box of the single point at the origin.
    AcGeBoundBlock2d() = default;
    // The box with opposite corners `point1` and `point2` (any two opposite corners).
    AcGeBoundBlock2d(const AcGePoint2d& point1, const AcGePoint2d& point2);
    // The parallelogram with the base corner and the two sides.
    AcGeBoundBlock2d(const AcGePoint2d& base, const AcGeVector2d& dir1, const AcGeVector2d& dir2);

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
    AcGeBoundBlock2d& set(const AcGePoint2d& base, const AcGeVector2d& dir1, const AcGeVector2d& dir2);
    // The base corner and the two sides; a box answers its minimum corner, its X side and its
    // Y side.
    AcGePoint2d getBasePoint() const;
    AcGeVector2d getDirection1() const;
    AcGeVector2d getDirection2() const;
    // Grows the box to take in the point.
    AcGeBoundBlock2d& extend(const AcGePoint2d& point);
    // Moves every side outward by `distance` (inward when negative, down to a point at the
    // centre).
    AcGeBoundBlock2d& swell(double distance);
    // Inside or on the border (no tolerance).
    bool contains(const AcGePoint2d& point) const;
    // No common point of the axis-aligned extents; boxes that touch are not disjoint.
    bool isDisjoint(const AcGeBoundBlock2d& block) const;
    // True for the axis-aligned box form, false for the parallelogram form.
    bool isBox() const { return mIsBox; }

private:
    // Whether the point lies in the parallelogram, its sides widened by `e`.
    bool inParallelogram(const AcGePoint2d& point, double e) const;
    // The parallelogram's extents become the box.
    void toBox();

    AcGePoint2d mMin;
    AcGePoint2d mMax;
    bool mIsBox = true;
    AcGePoint2d mBase;  // parallelogram form only
    AcGeVector2d mDir1; // parallelogram form only
    AcGeVector2d mDir2; // parallelogram form only
};
