#pragma once
// Tolerances of geometric comparisons: `equalPoint` bounds the distance between points taken
// as equal, `equalVector` the difference of vectors (and of unit directions) taken as equal.

class AcGeTol
{
public:
    AcGeTol() = default;

    double equalPoint() const { return mEqualPoint; }
    double equalVector() const { return mEqualVector; }
    void setEqualPoint(double val) { mEqualPoint = val; }
    void setEqualVector(double val) { mEqualVector = val; }

private:
    double mEqualPoint = 1e-10;
    double mEqualVector = 1e-10;
};
