/*
 * Builds, combines, inverts and classifies 3x3 homogeneous transforms of the plane. Points are
 * treated as columns, so the upper left 2x2 block holds the images of the two axes, the last
 * column the translation, and an affine matrix has the bottom row 0 0 1. The setTo functions
 * overwrite the whole matrix and return it, and the static factories run them on a fresh object.
 * Inversion and the singularity test share one elimination routine, so they agree when given the
 * same tolerance.
 */
#include "ge/AcGeMatrix2d.h"

#include "ge/AcGeLine2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

const AcGeMatrix2d AcGeMatrix2d::kIdentity;

namespace
{

// Gauss-Jordan elimination with partial pivoting. False when a pivot is no larger than
// `relTol` times the largest entry of the matrix (a singular matrix).
bool invert3(const double (&m)[3][3], double (&out)[3][3], double relTol)
{
    // Working on copies leaves `m` intact; `out` is written only after the last pivot has passed,
    // so a failure leaves it as it was.
    double a[3][3], r[3][3];
    double largest = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            a[i][j] = m[i][j];
            r[i][j] = i == j ? 1.0 : 0.0;
            // Taken over all nine entries, translation included, and not updated during
            // elimination, so each pivot is measured against the original matrix.
            largest = std::max(largest, std::fabs(m[i][j]));
        }
    if (largest == 0.0 || !std::isfinite(largest))
        return false;
    for (int col = 0; col < 3; ++col)
    {
        // The row swap is needed even for well-behaved input: a quarter turn has almost nothing on
        // its diagonal, and dividing by that would ruin the result.
        int pivot = col;
        for (int row = col + 1; row < 3; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col]))
                pivot = row;
        if (std::fabs(a[pivot][col]) <= relTol * largest)
            return false;
        if (pivot != col)
            for (int j = 0; j < 3; ++j)
            {
                std::swap(a[pivot][j], a[col][j]);
                std::swap(r[pivot][j], r[col][j]);
            }
        // Saved before the loop, which turns a[col][col] itself into 1.
        const double inv = 1.0 / a[col][col];
        for (int j = 0; j < 3; ++j)
        {
            a[col][j] *= inv;
            r[col][j] *= inv;
        }
        for (int row = 0; row < 3; ++row)
        {
            if (row == col || a[row][col] == 0.0)
                continue;
            // Also saved first, because the loop clears a[row][col] on the way and the later
            // columns still need the factor.
            const double f = a[row][col];
            for (int j = 0; j < 3; ++j)
            {
                a[row][j] -= f * a[col][j];
                r[row][j] -= f * r[col][j];
            }
        }
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = r[i][j];
    return true;
}

// The tolerance is absolute here: the bottom row must be 0 0 1 entry by entry.
bool isAffine(const AcGeMatrix2d& m, double tol)
{
    return std::fabs(m.entry[2][0]) <= tol && std::fabs(m.entry[2][1]) <= tol &&
           std::fabs(m.entry[2][2] - 1.0) <= tol;
}

} // namespace

AcGeMatrix2d::AcGeMatrix2d()
{
    setToIdentity();
}

AcGeMatrix2d& AcGeMatrix2d::setToIdentity()
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            entry[i][j] = i == j ? 1.0 : 0.0;
    return *this;
}

// The right-hand factor acts first on a point: (A * B) p = A (B p). The result is built in a
// separate matrix, so either operand may be the object that is assigned to afterwards.
AcGeMatrix2d AcGeMatrix2d::operator*(const AcGeMatrix2d& m) const
{
    AcGeMatrix2d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.entry[i][j] =
                entry[i][0] * m.entry[0][j] + entry[i][1] * m.entry[1][j] + entry[i][2] * m.entry[2][j];
    return r;
}

AcGeMatrix2d& AcGeMatrix2d::operator*=(const AcGeMatrix2d& m)
{
    return *this = *this * m;
}

// `leftSide` takes effect after the transform already held, whereas postMultBy puts its argument
// before it.
AcGeMatrix2d& AcGeMatrix2d::preMultBy(const AcGeMatrix2d& leftSide)
{
    return *this = leftSide * *this;
}

AcGeMatrix2d& AcGeMatrix2d::postMultBy(const AcGeMatrix2d& rightSide)
{
    return *this = *this * rightSide;
}

AcGeMatrix2d& AcGeMatrix2d::setToProduct(const AcGeMatrix2d& m1, const AcGeMatrix2d& m2)
{
    return *this = m1 * m2;
}

AcGeMatrix2d& AcGeMatrix2d::invert()
{
    // Passing this matrix as its own target works because the elimination finishes in a local
    // array. A singular matrix stays unchanged and the return value does not show it; call
    // isSingular or the two-argument inverse when that matters.
    inverse(*this, AcGeContext::gTol.equalVector());
    return *this;
}

AcGeMatrix2d AcGeMatrix2d::inverse() const
{
    AcGeMatrix2d r(*this);
    return r.invert();
}

bool AcGeMatrix2d::inverse(AcGeMatrix2d& inv, double tol) const
{
    double out[3][3];
    if (!invert3(entry, out, tol))
        return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            inv.entry[i][j] = out[i][j];
    return true;
}

bool AcGeMatrix2d::isSingular(const AcGeTol& tol) const
{
    double out[3][3];
    return !invert3(entry, out, tol.equalVector());
}

AcGeMatrix2d& AcGeMatrix2d::transposeIt()
{
    // Starting at i + 1 visits each pair once; a full loop would swap everything back.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            std::swap(entry[i][j], entry[j][i]);
    return *this;
}

AcGeMatrix2d AcGeMatrix2d::transpose() const
{
    AcGeMatrix2d r(*this);
    return r.transposeIt();
}

// For an affine matrix this reduces to the determinant of the 2x2 block: negative when the
// transform mirrors across a line, positive for a mirroring through a point.
double AcGeMatrix2d::det() const
{
    const auto& e = entry;
    return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
           e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
           e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

bool AcGeMatrix2d::isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol) const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector())
                return false;
    return true;
}

bool AcGeMatrix2d::isUniScaledOrtho(const AcGeTol& tol) const
{
    if (!isScaledOrtho(tol))
        return false;
    // The difference is judged relative to the longer axis. Axis images (2,0) and (0,3) are scaled
    // orthogonal but differ by 1 against a length of 3, so they fail here at any small tolerance.
    const double l0 = AcGeVector2d(entry[0][0], entry[1][0]).length();
    const double l1 = AcGeVector2d(entry[0][1], entry[1][1]).length();
    return std::fabs(l0 - l1) <= tol.equalVector() * std::max(l0, l1);
}

bool AcGeMatrix2d::isScaledOrtho(const AcGeTol& tol) const
{
    if (!isAffine(*this, tol.equalVector()))
        return false;
    const AcGeVector2d c0(entry[0][0], entry[1][0]), c1(entry[0][1], entry[1][1]);
    const double l0 = c0.length(), l1 = c1.length();
    // Collapsed axes are rejected first, since a zero column would pass the perpendicularity test
    // below.
    if (l0 <= tol.equalVector() || l1 <= tol.equalVector())
        return false;
    // Dividing out both lengths makes this a bound on the cosine of the angle between the axes,
    // independent of scale. The sign of the determinant is not examined, so mirrored systems pass.
    return std::fabs(c0.dotProduct(c1)) <= tol.equalVector() * l0 * l1;
}

// The longer of the two axis images, so never negative: a scaling by -1 answers 1. In a sheared
// matrix some other direction may be stretched more.
double AcGeMatrix2d::scale() const
{
    return std::max(AcGeVector2d(entry[0][0], entry[1][0]).length(),
                    AcGeVector2d(entry[0][1], entry[1][1]).length());
}

// Replaces only the translation column and keeps the rest, unlike setToTranslation, which resets
// to the identity first.
AcGeMatrix2d& AcGeMatrix2d::setTranslation(const AcGeVector2d& vec)
{
    entry[0][2] = vec.x;
    entry[1][2] = vec.y;
    return *this;
}

AcGeVector2d AcGeMatrix2d::translation() const
{
    return {entry[0][2], entry[1][2]};
}

AcGeMatrix2d& AcGeMatrix2d::setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& e0,
                                           const AcGeVector2d& e1)
{
    setToIdentity();
    entry[0][0] = e0.x;
    entry[1][0] = e0.y;
    entry[0][1] = e1.x;
    entry[1][1] = e1.y;
    entry[0][2] = origin.x;
    entry[1][2] = origin.y;
    return *this;
}

void AcGeMatrix2d::getCoordSystem(AcGePoint2d& origin, AcGeVector2d& e0, AcGeVector2d& e1) const
{
    origin.set(entry[0][2], entry[1][2]);
    e0.set(entry[0][0], entry[1][0]);
    e1.set(entry[0][1], entry[1][1]);
}

AcGeMatrix2d& AcGeMatrix2d::setToTranslation(const AcGeVector2d& vec)
{
    setToIdentity();
    return setTranslation(vec);
}

// A quarter turn about (1,0) gives the translation (1,-1), so (2,0) goes to (1,1) and the center
// stays put.
AcGeMatrix2d& AcGeMatrix2d::setToRotation(double angle, const AcGePoint2d& center)
{
    const double c = std::cos(angle), s = std::sin(angle);
    setToIdentity();
    entry[0][0] = c;
    entry[0][1] = -s;
    entry[1][0] = s;
    entry[1][1] = c;
    // p' = R (p - center) + center
    entry[0][2] = center.x - (c * center.x - s * center.y);
    entry[1][2] = center.y - (s * center.x + c * center.y);
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToScaling(double scaleAll, const AcGePoint2d& center)
{
    setToIdentity();
    entry[0][0] = scaleAll;
    entry[1][1] = scaleAll;
    // From p' = s (p - center) + center. With scale 3 and center.x 2 this is -4: x = 2 stays at 2
    // and x = 5 goes to 11.
    entry[0][2] = center.x * (1.0 - scaleAll);
    entry[1][2] = center.y * (1.0 - scaleAll);
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGePoint2d& pnt)
{
    // Reflection through a point is p' = 2 pnt - p, which is the scaling by -1 about it.
    return setToScaling(-1.0, pnt);
}

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGeLine2d& line)
{
    // p' = o + (2 u u^T - I)(p - o) for a point o of the line and its unit direction u.
    setToIdentity();
    const AcGeVector2d u = line.direction();
    // A degenerate line has a zero direction; the identity set above is then the answer.
    if (u.isZeroLength())
        return *this;
    const AcGePoint2d o = line.pointOnLine();
    entry[0][0] = 2.0 * u.x * u.x - 1.0;
    entry[0][1] = 2.0 * u.x * u.y;
    entry[1][0] = 2.0 * u.y * u.x;
    entry[1][1] = 2.0 * u.y * u.y - 1.0;
    // Reads the 2x2 block just filled, so it must come after it. For the horizontal line y = 3 the
    // y translation is 3 - (-3) = 6, which takes y = 5 to 1.
    entry[0][2] = o.x - (entry[0][0] * o.x + entry[0][1] * o.y);
    entry[1][2] = o.y - (entry[1][0] * o.x + entry[1][1] * o.y);
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                               const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                               const AcGeVector2d& toE0, const AcGeVector2d& toE1)
{
    AcGeMatrix2d from, to;
    from.setCoordSystem(fromOrigin, fromE0, fromE1);
    to.setCoordSystem(toOrigin, toE0, toE1);
    AcGeMatrix2d fromInv;
    // The source axes must be independent, otherwise the result is the identity. The target axes
    // are not checked, so a flat target system gives a singular matrix.
    if (!from.inverse(fromInv, AcGeContext::gTol.equalVector()))
        return setToIdentity();
    // Read from the right: the inverse turns a point into coordinates in the source system, and
    // `to` rebuilds the point from the same coordinates in the target system.
    return setToProduct(to, fromInv);
}

AcGeMatrix2d AcGeMatrix2d::translation(const AcGeVector2d& vec)
{
    AcGeMatrix2d m;
    return m.setToTranslation(vec);
}

AcGeMatrix2d AcGeMatrix2d::rotation(double angle, const AcGePoint2d& center)
{
    AcGeMatrix2d m;
    return m.setToRotation(angle, center);
}

AcGeMatrix2d AcGeMatrix2d::scaling(double scaleAll, const AcGePoint2d& center)
{
    AcGeMatrix2d m;
    return m.setToScaling(scaleAll, center);
}

AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGePoint2d& pnt)
{
    AcGeMatrix2d m;
    return m.setToMirroring(pnt);
}

AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGeLine2d& line)
{
    AcGeMatrix2d m;
    return m.setToMirroring(line);
}

// Gives the identity when the source axes are dependent, as setToAlignCoordSys does.
AcGeMatrix2d AcGeMatrix2d::alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                         const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                         const AcGeVector2d& toE0, const AcGeVector2d& toE1)
{
    AcGeMatrix2d m;
    return m.setToAlignCoordSys(fromOrigin, fromE0, fromE1, toOrigin, toE0, toE1);
}
