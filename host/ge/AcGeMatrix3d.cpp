/*
 * Builds, combines, inverts and classifies 4x4 transforms of column vectors. Inversion and the
 * singularity test run through one elimination helper, so they share the same relative pivot
 * threshold. Rotation and line mirroring first fill the 3x3 linear block and then derive the
 * translation in column 3 from it, which is why that order must be kept. A zero axis or normal
 * yields the identity rather than an error. The static functions at the end run the matching set
 * function on a fresh matrix.
 */
#include "ge/AcGeMatrix3d.h"

#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>
#include <utility>

const AcGeMatrix3d AcGeMatrix3d::kIdentity;

namespace
{

// Gauss-Jordan elimination with partial pivoting. False when a pivot is no larger than
// `relTol` times the largest entry of the matrix (a singular matrix).
bool invert4(const double (&m)[4][4], double (&out)[4][4], double relTol)
{
    // `a` is reduced to the identity while `r`, which starts as the identity, receives the same
    // row operations and so ends as the inverse.
    double a[4][4], r[4][4];
    double largest = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            a[i][j] = m[i][j];
            r[i][j] = i == j ? 1.0 : 0.0;
            largest = std::max(largest, std::fabs(m[i][j]));
        }
    // A zero matrix has no pivot, and an infinite entry would make the relative threshold below
    // meaningless.
    if (largest == 0.0 || !std::isfinite(largest))
        return false;
    for (int col = 0; col < 4; ++col)
    {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col]))
                pivot = row;
        // The threshold scales with the largest entry, and the translation counts too: with relTol
        // 1e-10 and a translation of 1e6, a pivot of 1e-4 or less already makes the matrix
        // singular.
        if (std::fabs(a[pivot][col]) <= relTol * largest)
            return false;
        // Both halves must swap together, or `r` would no longer record the operations done on
        // `a`.
        if (pivot != col)
            for (int j = 0; j < 4; ++j)
            {
                std::swap(a[pivot][j], a[col][j]);
                std::swap(r[pivot][j], r[col][j]);
            }
        const double inv = 1.0 / a[col][col];
        for (int j = 0; j < 4; ++j)
        {
            a[col][j] *= inv;
            r[col][j] *= inv;
        }
        // Rows above the pivot are cleared as well as those below, so no back substitution is
        // needed afterwards.
        for (int row = 0; row < 4; ++row)
        {
            if (row == col || a[row][col] == 0.0)
                continue;
            // The factor is copied because the loop overwrites a[row][col] when j reaches col,
            // while later columns still need its old value.
            const double f = a[row][col];
            for (int j = 0; j < 4; ++j)
            {
                a[row][j] -= f * a[col][j];
                r[row][j] -= f * r[col][j];
            }
        }
    }
    // `out` is written only after every pivot has passed, so a failed call leaves it untouched.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i][j] = r[i][j];
    return true;
}

// Tests row 3 alone against (0, 0, 0, 1) with an absolute tolerance; the linear block may still be
// singular, as it is for a projection.
bool isAffine(const AcGeMatrix3d& m, double tol)
{
    return std::fabs(m.entry[3][0]) <= tol && std::fabs(m.entry[3][1]) <= tol &&
           std::fabs(m.entry[3][2]) <= tol && std::fabs(m.entry[3][3] - 1.0) <= tol;
}

// Takes rows 0 to 2 only. Columns 0 to 2 are the images of the unit axes, which is why their
// lengths and angles describe scale and shear.
AcGeVector3d column(const AcGeMatrix3d& m, int j)
{
    return {m.entry[0][j], m.entry[1][j], m.entry[2][j]};
}

// The axes of the plane through the origin with normal `normal`: x the unit perpVector of
// the normal, z the unit normal, y = z x x. False for a zero normal.
bool arbitraryAxes(const AcGeVector3d& normal, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z)
{
    // The outputs are left unset on this path, so callers must check the result before they use
    // the axes.
    if (normal.isZeroLength())
        return false;
    z = normal.normal();
    x = z.perpVector().normal();
    // z and x are perpendicular unit vectors, so y needs no normalizing and the frame is
    // right-handed: z = (0,0,1) with x = (1,0,0) gives y = (0,1,0).
    y = z.crossProduct(x);
    return true;
}

} // namespace

AcGeMatrix3d::AcGeMatrix3d()
{
    setToIdentity();
}

AcGeMatrix3d& AcGeMatrix3d::setToIdentity()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            entry[i][j] = i == j ? 1.0 : 0.0;
    return *this;
}

// The result is built in a separate matrix, so either operand may be the matrix that is later
// assigned to; `*=`, `preMultBy` and `setToProduct` depend on this.
AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const
{
    AcGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.entry[i][j] = entry[i][0] * m.entry[0][j] + entry[i][1] * m.entry[1][j] +
                            entry[i][2] * m.entry[2][j] + entry[i][3] * m.entry[3][j];
    return r;
}

AcGeMatrix3d& AcGeMatrix3d::operator*=(const AcGeMatrix3d& m)
{
    return *this = *this * m;
}

AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& leftSide)
{
    return *this = leftSide * *this;
}

AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& rightSide)
{
    return *this = *this * rightSide;
}

AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2)
{
    return *this = m1 * m2;
}

// Source and destination are the same object here. That works because `inverse(inv, tol)` collects
// its result in a local array and copies it only on success, which also leaves a singular matrix
// unchanged.
AcGeMatrix3d& AcGeMatrix3d::invert()
{
    inverse(*this, AcGeContext::gTol.equalVector());
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const
{
    AcGeMatrix3d r(*this);
    return r.invert();
}

// `tol` is relative to the largest entry, not an absolute pivot size. On false, `inv` keeps its
// former content.
bool AcGeMatrix3d::inverse(AcGeMatrix3d& inv, double tol) const
{
    double out[4][4];
    if (!invert4(entry, out, tol))
        return false;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            inv.entry[i][j] = out[i][j];
    return true;
}

// Runs the whole elimination and drops the inverse. With the default tolerance it agrees with what
// `invert` accepts.
bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const
{
    double out[4][4];
    return !invert4(entry, out, tol.equalVector());
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt()
{
    // j starts at i + 1 so that each pair is swapped once; a full double loop would swap every
    // pair back.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            std::swap(entry[i][j], entry[j][i]);
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const
{
    AcGeMatrix3d r(*this);
    return r.transposeIt();
}

double AcGeMatrix3d::det() const
{
    // Elimination with partial pivoting; each row swap flips the sign.
    double a[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            a[i][j] = entry[i][j];
    double d = 1.0;
    for (int col = 0; col < 4; ++col)
    {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col]))
                pivot = row;
        // Only an exact zero ends the elimination here, unlike the relative test in inversion, so
        // a matrix that `isSingular` reports can still have a small non-zero determinant.
        if (a[pivot][col] == 0.0)
            return 0.0;
        if (pivot != col)
        {
            for (int j = 0; j < 4; ++j)
                std::swap(a[pivot][j], a[col][j]);
            d = -d;
        }
        // The determinant of a triangular matrix is the product of its diagonal. For the identity
        // with rows 0 and 1 exchanged, one swap gives d = -1 and the pivots of 1 leave it at -1.
        d *= a[col][col];
        for (int row = col + 1; row < 4; ++row)
        {
            const double f = a[row][col] / a[col][col];
            for (int j = col; j < 4; ++j)
                a[row][j] -= f * a[col][j];
        }
    }
    return d;
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const
{
    // The tolerance is absolute and applies equally to linear entries and translation; a
    // difference of exactly the tolerance still counts as equal.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector())
                return false;
    return true;
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const
{
    if (!isScaledOrtho(tol))
        return false;
    const double l0 = column(*this, 0).length(), l1 = column(*this, 1).length(),
                 l2 = column(*this, 2).length();
    const double lmax = std::max({l0, l1, l2}), lmin = std::min({l0, l1, l2});
    // The spread is judged relative to the longest column: with a tolerance of 1e-3, lengths 1000
    // and 1000.5 pass, since 0.5 <= 1. isScaledOrtho has already ruled out zero lengths.
    return lmax - lmin <= tol.equalVector() * lmax;
}

bool AcGeMatrix3d::isScaledOrtho(const AcGeTol& tol) const
{
    if (!isAffine(*this, tol.equalVector()))
        return false;
    const AcGeVector3d c[3] = {column(*this, 0), column(*this, 1), column(*this, 2)};
    const double l[3] = {c[0].length(), c[1].length(), c[2].length()};
    // Zero columns are rejected first, because a zero column has a zero dot product with
    // everything and would pass as perpendicular.
    for (double li : l)
        if (li <= tol.equalVector())
            return false;
    // The dot product is l[i] * l[j] times the cosine of the angle, so this bounds the cosine
    // whatever the scale. Handedness is not tested, so mirrors pass too.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(c[i].dotProduct(c[j])) > tol.equalVector() * l[i] * l[j])
                return false;
    return true;
}

double AcGeMatrix3d::scale() const
{
    return std::max({column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

// Replaces only the first three entries of column 3; the linear block and row 3 keep their values,
// so a caller that wants a pure translation must reset the matrix first.
AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& vec)
{
    entry[0][3] = vec.x;
    entry[1][3] = vec.y;
    entry[2][3] = vec.z;
    return *this;
}

AcGeVector3d AcGeMatrix3d::translation() const
{
    return {entry[0][3], entry[1][3], entry[2][3]};
}

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis)
{
    // Resetting first restores row 3 to (0, 0, 0, 1). The axes are stored as given, neither
    // normalized nor made perpendicular, so their lengths become scale factors.
    setToIdentity();
    const AcGeVector3d axes[3] = {xAxis, yAxis, zAxis};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            entry[i][j] = axes[j][i];
    return setTranslation(origin.asVector());
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const
{
    origin = AcGePoint3d::kOrigin + translation();
    xAxis = column(*this, 0);
    yAxis = column(*this, 1);
    zAxis = column(*this, 2);
}

AcGeMatrix2d AcGeMatrix3d::convertToLocal(AcGeVector3d& normal, double& elev) const
{
    AcGeVector3d ux, uy, uz;
    // On this exit and the next, `normal` and `elev` keep their input values.
    if (!arbitraryAxes(normal, ux, uy, uz))
        return AcGeMatrix2d::kIdentity;
    // The image plane's normal: the transformed in-plane axes' cross product keeps it right
    // for mirrors as well as rotations.
    AcGeVector3d newNormal = (*this * ux).crossProduct(*this * uy);
    // The transform has flattened the plane to a line or a point, so there is no image plane to
    // measure in.
    if (newNormal.isZeroLength())
        return AcGeMatrix2d::kIdentity;
    newNormal.normalize();
    // Read right to left: plane coordinates to world, the transform itself, then world to the
    // coordinates of the image plane.
    const AcGeMatrix3d local = worldToPlane(newNormal) * *this * planeToWorld(uz);
    const auto& t = local.entry;
    AcGeMatrix2d m;
    m.entry[0][0] = t[0][0];
    m.entry[0][1] = t[0][1];
    // Points of the plane are (x, y, elev), so the constant z contribution folds into the 2D
    // translation.
    m.entry[0][2] = t[0][2] * elev + t[0][3];
    m.entry[1][0] = t[1][0];
    m.entry[1][1] = t[1][1];
    m.entry[1][2] = t[1][2] * elev + t[1][3];
    // `elev` may change only after both translation entries have used the old value. x and y do
    // not contribute because newNormal is perpendicular to the image plane. Moving a plane of
    // normal +z and elevation 2 by (0,0,5) gives 1 * 2 + 5 = 7; mirroring it in z = 0 keeps the
    // normal +z and gives -2.
    elev = t[2][2] * elev + t[2][3];
    normal = newNormal;
    return m;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& vec)
{
    setToIdentity();
    return setTranslation(vec);
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    setToIdentity();
    const double len = axis.length();
    // A zero axis defines no rotation and cannot be normalized, so the identity stands. Any other
    // length is accepted, because the axis is divided by it.
    if (len == 0.0)
        return *this;
    // Rodrigues' formula: R = cI + s[k]x + (1 - c) k k^T for the unit axis k.
    const AcGeVector3d k = axis / len;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    entry[0][0] = c + t * k.x * k.x;
    entry[0][1] = t * k.x * k.y - s * k.z;
    entry[0][2] = t * k.x * k.z + s * k.y;
    entry[1][0] = t * k.y * k.x + s * k.z;
    entry[1][1] = c + t * k.y * k.y;
    entry[1][2] = t * k.y * k.z - s * k.x;
    entry[2][0] = t * k.z * k.x - s * k.y;
    entry[2][1] = t * k.z * k.y + s * k.x;
    entry[2][2] = c + t * k.z * k.z;
    // p' = R (p - center) + center
    const AcGeVector3d cv = center.asVector();
    // The linear block must be complete before this line, since the shift is center - R * center.
    // A quarter turn about z through (1,0,0) gives (1,0,0) - (0,1,0) = (1,-1,0), which brings the
    // centre back onto itself.
    return setTranslation(cv - *this * cv);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scaleAll, const AcGePoint3d& center)
{
    setToIdentity();
    for (int i = 0; i < 3; ++i)
    {
        entry[i][i] = scaleAll;
        // This shift keeps the centre fixed: scaling by 3 about x = 10 stores 10 * (1 - 3) = -20,
        // and 3 * 10 - 20 = 10.
        entry[i][3] = center[i] * (1.0 - scaleAll);
    }
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane)
{
    // p' = p - 2 ((p - o).n) n for the unit normal n and a point o of the plane.
    const AcGeVector3d n = plane.normal();
    const double d = plane.pointOnPlane().asVector().dotProduct(n);
    setToIdentity();
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            entry[i][j] -= 2.0 * n[i] * n[j];
        // For the plane z = 5, d is 5, the z row becomes -z + 10, and z = 7 maps to 3. Reversing n
        // flips d as well, so the result does not depend on the side the normal points to.
        entry[i][3] = 2.0 * d * n[i];
    }
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& pnt)
{
    // Scaling by -1 gives p' = 2 * pnt - p. In 3D this reverses handedness, unlike the half turn
    // about a line below.
    return setToScaling(-1.0, pnt);
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line)
{
    // A half turn about the line: p' = o + (2 u u^T - I)(p - o).
    setToIdentity();
    const AcGeVector3d u = line.direction();
    // Without a direction there is no axis to turn about, so the identity set above is the answer.
    if (u.isZeroLength())
        return *this;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            entry[i][j] = 2.0 * u[i] * u[j] - (i == j ? 1.0 : 0.0);
    const AcGeVector3d o = line.pointOnLine().asVector();
    // Chosen so that the line's own point stays fixed; it relies on the linear block being filled
    // already.
    return setTranslation(o - *this * o);
}

AcGeMatrix3d& AcGeMatrix3d::setToProjection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir)
{
    // p' = p - dir ((p - o).n) / (dir.n)
    setToIdentity();
    const AcGeVector3d n = projectionPlane.normal();
    const double dn = projectDir.dotProduct(n);
    // Both tests guard the division by dn: the first catches an exact zero, the second a direction
    // that is parallel to the plane within tolerance.
    if (dn == 0.0 || projectDir.isPerpendicularTo(n))
        return *this;
    const double d = projectionPlane.pointOnPlane().asVector().dotProduct(n);
    for (int i = 0; i < 3; ++i)
    {
        // The length of projectDir cancels, since it appears in both the numerator and dn. For the
        // plane z = 2 and direction (1,0,1), x' = x - z + 2 and z' = 2, so (0,0,5) lands on
        // (-3,0,2).
        for (int j = 0; j < 3; ++j)
            entry[i][j] -= projectDir[i] * n[j] / dn;
        entry[i][3] = projectDir[i] * d / dn;
    }
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis)
{
    AcGeMatrix3d from, to, fromInv;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    if (!from.inverse(fromInv, AcGeContext::gTol.equalVector()))
        return setToIdentity();
    // fromInv turns a world point into coordinates of the "from" frame, and `to` reads them in the
    // other frame. Axis lengths take part: a "from" axis of length 1 paired with a "to" axis of
    // length 2 stretches by 2.
    return setToProduct(to, fromInv);
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal)
{
    setToPlaneToWorld(normal);
    // The plane frame is orthonormal: its inverse is the transpose.
    return transposeIt();
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGePlane& plane)
{
    setToPlaneToWorld(plane);
    // A full inversion is needed because this frame has an origin; transposing would move the
    // translation into row 3. The overload for a bare normal has no translation and can transpose.
    return invert();
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal)
{
    AcGeVector3d x, y, z;
    if (!arbitraryAxes(normal, x, y, z))
        return setToIdentity();
    return setCoordSystem(AcGePoint3d::kOrigin, x, y, z);
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGePlane& plane)
{
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    // The in-plane axes are taken from the plane itself, so the result can differ from the
    // overload for a bare normal by a turn and a shift within the plane.
    return setCoordSystem(origin, u, v, plane.normal());
}

// Like the static functions below, returns by value what the set function makes of a new matrix,
// so degenerate input gives the same answer in both forms.
AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& vec)
{
    AcGeMatrix3d m;
    return m.setToTranslation(vec);
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    AcGeMatrix3d m;
    return m.setToRotation(angle, axis, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double scaleAll, const AcGePoint3d& center)
{
    AcGeMatrix3d m;
    return m.setToScaling(scaleAll, center);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane)
{
    AcGeMatrix3d m;
    return m.setToMirroring(plane);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& pnt)
{
    AcGeMatrix3d m;
    return m.setToMirroring(pnt);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& line)
{
    AcGeMatrix3d m;
    return m.setToMirroring(line);
}

AcGeMatrix3d AcGeMatrix3d::projection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir)
{
    AcGeMatrix3d m;
    return m.setToProjection(projectionPlane, projectDir);
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis)
{
    AcGeMatrix3d m;
    return m.setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis, toYAxis,
                                toZAxis);
}

// convertToLocal pairs this with planeToWorld; both derive their axes from arbitraryAxes, so for
// the same normal the two matrices undo each other.
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal)
{
    AcGeMatrix3d m;
    return m.setToWorldToPlane(normal);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& plane)
{
    AcGeMatrix3d m;
    return m.setToWorldToPlane(plane);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal)
{
    AcGeMatrix3d m;
    return m.setToPlaneToWorld(normal);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& plane)
{
    AcGeMatrix3d m;
    return m.setToPlaneToWorld(plane);
}
