// Point arrays: marking and removing duplicate points, the search of the point nearest to a
// given one, ordering points into a chain, and the centre of mass of a polygon.
#include "VdMathematicsNative.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace vdnpts
{
// Stored as one byte, -9 has the bit pattern 247 (0xF7). VD_J_CLNT compares the low byte of its
// mark value, so passing it either -9 or 247 selects the records marked here.
constexpr char kDuplicateMark = -9;

// A record layout as the callers describe it; valid when the columns lie in the record.
struct Layout
{
    const double* records;
    int width;
    int xColumn;
    int yColumn;
    int zColumn; // 0: no z

    bool valid() const
    {
        // Columns count from 1, so the accessors subtract one. Only zColumn may be 0, and z() then
        // answers 0.0 without reading the record.
        return records != nullptr && width >= 2 && xColumn >= 1 && xColumn <= width && yColumn >= 1 &&
               yColumn <= width && zColumn >= 0 && zColumn <= width;
    }
    // The cast comes before the multiplication, so the offset is computed in size_t and a large
    // array does not overflow int. With width 3 and xColumn 1, record 2 is read at index 6.
    double x(int i) const { return records[static_cast<size_t>(i) * width + xColumn - 1]; }
    double y(int i) const { return records[static_cast<size_t>(i) * width + yColumn - 1]; }
    double z(int i) const
    {
        return zColumn > 0 ? records[static_cast<size_t>(i) * width + zColumn - 1] : 0.0;
    }
};

// Records (0-based) ordered by x, then y, then number.
std::vector<int> orderByX(const Layout& layout, int count)
{
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b)
              {
                  // The comparison is exact, with no tolerance, because visitNear bisects on the
                  // same exact values. A NaN would break the strict ordering std::sort needs.
                  if (layout.x(a) != layout.x(b))
                      return layout.x(a) < layout.x(b);
                  if (layout.y(a) != layout.y(b))
                      return layout.y(a) < layout.y(b);
                  // std::sort is not stable, so the record number settles coincident points and
                  // makes the order repeatable.
                  return a < b;
              });
    return order;
}

// Visits the records of `order` (sorted by orderByX) whose x lies within tol of x and whose y
// lies within tol of y. Records of one x are sorted by y, so each run of equal x is searched by
// bisection: the cost grows with the number of distinct x values within tol, not with the
// points sharing an x.
template <class Visit>
void visitNear(const Layout& layout, const std::vector<int>& order, double x, double y, double tol,
               Visit visit)
{
    // The visited area is a square, not a circle: with tol 1 a point offset by (0.9, 0.9) is
    // visited although it is about 1.27 away. Callers must test the true distance themselves.
    auto first = std::lower_bound(order.begin(), order.end(), x - tol,
                                  [&](int r, double v) { return layout.x(r) < v; });
    while (first != order.end() && layout.x(*first) <= x + tol)
    {
        const double runX = layout.x(*first);
        auto runEnd =
            std::upper_bound(first, order.end(), runX, [&](double v, int r) { return v < layout.x(r); });
        auto from =
            std::lower_bound(first, runEnd, y - tol, [&](int r, double v) { return layout.y(r) < v; });
        for (auto it = from; it != runEnd && layout.y(*it) <= y + tol; ++it)
            visit(*it);
        // Continues at the next distinct x. The rest of this run lies above y + tol and need not
        // be read.
        first = runEnd;
    }
}

// Looks at x and y only; z is not checked. It reads the records, so callers test the layout first.
// A count of 0 answers true.
bool allFinite(const Layout& layout, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(layout.x(i)) || !std::isfinite(layout.y(i)))
            return false;
    return true;
}
} // namespace vdnpts

extern "C"
{

    // Answers the number of records marked, or -1 for input it rejects. Neither the records nor
    // the count change; VD_J_CLNT can remove the marked records afterwards.
    VD_NATIVE_API int VD_II_DENT(double* records, int* width, int* xColumn, int* yColumn, int* count,
                                 double* tol, char* marks, int* /*work*/)
    {
        const vdnpts::Layout layout{records, *width, *xColumn, *yColumn, 0};
        const int n = *count;
        const double t = *tol;
        // The negated comparison also rejects a NaN tolerance. The order of the tests matters: the
        // layout must be known valid before allFinite reads through it. With n = 0 the records may
        // be null.
        if (n < 0 || !(t >= 0.0) || !std::isfinite(t) || marks == nullptr || (n > 0 && !layout.valid()) ||
            !vdnpts::allFinite(layout, n))
            return -1;
        const std::vector<int> order = vdnpts::orderByX(layout, n);
        std::vector<bool> duplicate(static_cast<size_t>(n), false);
        int marked = 0;
        // Records are taken in ascending number, so the state of each earlier record is final when
        // record i is compared with it.
        for (int i = 0; i < n; ++i)
        {
            bool found = false;
            vdnpts::visitNear(layout, order, layout.x(i), layout.y(i), t,
                              [&](int j)
                              {
                                  // Only an earlier record that was itself kept can make i a
                                  // duplicate, so marks do not spread along a row of close points.
                                  // With x = 0, 0.9, 1.8 and tolerance 1, the second is marked and
                                  // the third is kept, being 1.8 from the first.
                                  if (found || j >= i || duplicate[static_cast<size_t>(j)])
                                      return;
                                  if (std::hypot(layout.x(i) - layout.x(j), layout.y(i) - layout.y(j)) <= t)
                                      found = true;
                              });
            if (found)
            {
                duplicate[static_cast<size_t>(i)] = true;
                // Only duplicates are written; the other entries of marks keep what the caller put
                // there.
                marks[i] = vdnpts::kDuplicateMark;
                ++marked;
            }
        }
        return marked;
    }

    // Compacts records and marks in place, keeping their order, and answers how many were removed.
    // If the middle two of four records are marked, the fourth moves to the second place, count
    // becomes 2 and the answer is 2.
    VD_NATIVE_API int VD_J_CLNT(double* records, int* width, int* count, int* markValue, char* marks)
    {
        const int n = *count;
        const int w = *width;
        if (n < 0 || (n > 0 && (records == nullptr || marks == nullptr || w < 1)))
            return -1;
        const char mark = static_cast<char>(static_cast<unsigned char>(*markValue & 0xFF));
        int kept = 0;
        for (int i = 0; i < n; ++i)
        {
            if (marks[i] == mark)
                continue;
            // kept never exceeds i, so a move goes to an earlier slot whose content was already
            // moved or dropped, and the two records cannot overlap.
            if (kept != i)
            {
                std::copy_n(records + static_cast<size_t>(i) * w, w, records + static_cast<size_t>(kept) * w);
                marks[kept] = marks[i];
            }
            ++kept;
        }
        *count = kept;
        return n - kept;
    }

    VD_NATIVE_API int VD_MM_XSHT(double* records, int* width, int* xColumn, int* yColumn, int* zColumn,
                                 int* count, double* /*tol*/, int* work)
    {
        const vdnpts::Layout layout{records, *width, *xColumn, *yColumn, *zColumn};
        const int n = *count;
        if (n < 0 || work == nullptr || (n > 0 && !layout.valid()) || !vdnpts::allFinite(layout, n))
            return -1;
        const std::vector<int> order = vdnpts::orderByX(layout, n);
        // work receives record numbers counted from 1, in the form VD_JJ_XSHT expects; the records
        // themselves stay where they are.
        for (int i = 0; i < n; ++i)
            work[i] = order[static_cast<size_t>(i)] + 1;
        return 0;
    }

    // Answers the number, from 1, of the nearest record within tol, 0 when there is none, or -1
    // for rejected input. The bisection relies on work still matching the records, so run
    // VD_MM_XSHT again after coordinates change or records move.
    VD_NATIVE_API int VD_JJ_XSHT(double* records, int* width, int* xColumn, int* yColumn, int* zColumn,
                                 int* count, double* tol, double* zTol, int* work, double* x, double* y,
                                 double* z)
    {
        const vdnpts::Layout layout{records, *width, *xColumn, *yColumn, *zColumn};
        const int n = *count;
        const double t = *tol;
        if (n < 0 || work == nullptr || (n > 0 && !layout.valid()) || !(t >= 0.0) || !std::isfinite(*x) ||
            !std::isfinite(*y))
            return -1;
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            if (work[i] < 1 || work[i] > n)
                return -1; // not the order VD_MM_XSHT leaves
            order[static_cast<size_t>(i)] = work[i] - 1;
        }
        // A zTol of 0 switches the z test off; it does not ask for equal heights.
        const bool checkZ = layout.zColumn > 0 && *zTol > 0.0;
        int best = -1;
        double bestDistance = 0.0;
        vdnpts::visitNear(layout, order, *x, *y, t,
                          [&](int r)
                          {
                              if (checkZ && !(std::fabs(layout.z(r) - *z) <= *zTol))
                                  return;
                              const double distance = std::hypot(layout.x(r) - *x, layout.y(r) - *y);
                              if (distance > t)
                                  return;
                              // Records arrive in x order, so equal distances are settled
                              // explicitly in favour of the lowest record number.
                              if (best < 0 || distance < bestDistance ||
                                  (distance == bestDistance && r < best))
                              {
                                  best = r;
                                  bestDistance = distance;
                              }
                          });
        return best + 1;
    }

    // Rewrites the records as a chain starting near the given point. The third value of each is
    // overwritten with the length along the chain, and attributes move with their points.
    VD_NATIVE_API int VD_NJ_SRTL(double* records, int* attributes, int* count, double* startX, double* startY,
                                 double* tol)
    {
        const int n = *count;
        const vdnpts::Layout layout{records, 3, 1, 2, 0};
        if (n < 0 || (n > 0 && (records == nullptr || attributes == nullptr)) || !std::isfinite(*startX) ||
            !std::isfinite(*startY) || !(*tol >= 0.0) || !vdnpts::allFinite(layout, n))
            return -1;
        // Greedy chain: quadratic in the number of points, which stays small for a polyline.
        std::vector<bool> taken(static_cast<size_t>(n), false);
        std::vector<double> chain;
        std::vector<int> chainAttributes;
        double cx = *startX, cy = *startY, along = 0.0;
        bool first = true;
        for (int step = 0; step < n; ++step)
        {
            int nearest = -1;
            double nearestDistance = 0.0;
            for (int i = 0; i < n; ++i)
            {
                if (taken[static_cast<size_t>(i)])
                    continue;
                const double d = std::hypot(layout.x(i) - cx, layout.y(i) - cy);
                // The strict comparison gives equal distances to the lower index. Each step takes
                // one point, so an untaken one always remains and nearest is set.
                if (nearest < 0 || d < nearestDistance)
                {
                    nearest = i;
                    nearestDistance = d;
                }
            }
            taken[static_cast<size_t>(nearest)] = true;
            // A dropped point stays taken but does not move the current position. From start 0
            // with tolerance 0.1, x = 0, 0.05, 5 gives 0 at length 0 and 5 at length 5. The first
            // point is kept however far it is from the start.
            if (!first && nearestDistance <= *tol)
                continue; // on the point taken before it
            if (!first)
                along += nearestDistance;
            first = false;
            cx = layout.x(nearest);
            cy = layout.y(nearest);
            // Collected aside because the search still reads the original records; the chain never
            // holds more than n points, so it fits back.
            chain.insert(chain.end(), {cx, cy, along});
            chainAttributes.push_back(attributes[nearest]);
        }
        std::copy(chain.begin(), chain.end(), records);
        std::copy(chainAttributes.begin(), chainAttributes.end(), attributes);
        *count = static_cast<int>(chainAttributes.size());
        return 0;
    }

    VD_NATIVE_API int VD_MM_CMS(double* records, int* count, double* centreX, double* centreY)
    {
        const int n = *count;
        const vdnpts::Layout layout{records, 2, 1, 2, 0};
        if (n < 1 || records == nullptr || !vdnpts::allFinite(layout, n))
            return -1;
        // Coordinates relative to the first point keep the products small.
        const double ox = layout.x(0), oy = layout.y(0);
        double area2 = 0.0, sx = 0.0, sy = 0.0, mx = 0.0, my = 0.0;
        for (int i = 0; i < n; ++i)
        {
            // The last point joins back to the first, so the outline need not repeat its first
            // point.
            const int j = (i + 1) % n;
            const double xi = layout.x(i) - ox, yi = layout.y(i) - oy;
            const double xj = layout.x(j) - ox, yj = layout.y(j) - oy;
            // Twice the signed area of the triangle with the first point. For the square (10,10)
            // to (12,12), counter-clockwise, area2 is 8 and sx is 24, so the centre x is 10 + 24 /
            // 24 = 11. Clockwise both signs flip and cancel.
            const double c = xi * yj - xj * yi;
            area2 += c;
            sx += (xi + xj) * c;
            sy += (yi + yj) * c;
            mx += xi;
            my += yi;
        }
        double extent = 0.0;
        for (int i = 0; i < n; ++i)
            extent = std::max({extent, std::fabs(layout.x(i) - ox), std::fabs(layout.y(i) - oy)});
        // The limit scales with the squared extent, so it does not depend on units. Points on one
        // line, or all coincident, fall to the mean of the points, which avoids dividing by a
        // vanishing area: x = 0, 1, 4 on a line gives 5/3.
        if (std::fabs(area2) > 1e-12 * extent * extent)
        {
            *centreX = ox + sx / (3.0 * area2);
            *centreY = oy + sy / (3.0 * area2);
        }
        else
        {
            *centreX = ox + mx / n;
            *centreY = oy + my / n;
        }
        return 0;
    }

} // extern "C"
