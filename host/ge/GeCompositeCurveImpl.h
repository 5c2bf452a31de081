#pragma once
// The chain of pieces behind AcGeCompositeCurve2d and AcGeCompositeCurve3d, written once for
// both dimensions: `Curve` is AcGeCurve2d or AcGeCurve3d, and points, vectors and boxes are
// whatever its members answer. A chain is a view of the composite's own members (the owned
// pieces, each piece's lower bound and its start in the composite parameter, the composite's
// end); `chain(...)` makes a writable one from non-const members and a read-only one from
// const members. Only the two composite sources include this file.

#include "ge/AcArray.h"
#include "ge/AcGeInterval.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace GeCompositeCurveImpl
{

// Parameters this close to an end of the composite split nothing off.
inline constexpr double kSnap = 1e-12;

template <class Curve> void pieceRange(const Curve& curve, double& lower, double& span)
{
    AcGeInterval range;
    curve.getInterval(range);
    lower = range.isBoundedBelow() ? range.lowerBound() : 0.0;
    const double upper = range.isBoundedAbove() ? range.upperBound() : lower;
    span = std::max(0.0, upper - lower);
}

// Read-only view: the parameter bookkeeping and every query of the composite.
template <class Curve> struct ConstChain
{
    using Point = decltype(std::declval<const Curve&>().evalPoint(0.0));
    using BoundBlock = decltype(std::declval<const Curve&>().orthoBoundBlock());

    const std::vector<Curve*>& curves;
    const std::vector<double>& lower;
    const std::vector<double>& start;
    double end;

    int count() const { return static_cast<int>(curves.size()); }

    // The piece that holds a composite parameter (the last piece for one beyond the end).
    int pieceAt(double param) const
    {
        if (curves.empty())
            return -1;
        const auto it = std::upper_bound(start.begin(), start.end(), param);
        if (it == start.begin())
            return 0;
        return static_cast<int>(it - start.begin()) - 1;
    }

    double globalToLocal(double param, int& segNum) const
    {
        const int i = pieceAt(param);
        segNum = std::max(i, 0);
        if (i < 0)
            return param;
        return lower[i] + (param - start[i]);
    }

    double localToGlobal(double param, int segNum) const
    {
        if (curves.empty())
            return param;
        const int i = std::clamp(segNum, 0, count() - 1);
        return start[i] + (param - lower[i]);
    }

    void getCurveList(AcArray<void*>& curveList) const
    {
        curveList.setLogicalLength(0);
        for (const Curve* c : curves)
            curveList.append(c->copy());
    }

    template <class Tol> bool isEqualTo(const ConstChain& other, const Tol& tol) const
    {
        if (other.curves.size() != curves.size())
            return false;
        for (size_t i = 0; i < curves.size(); ++i)
            if (!curves[i]->isEqualTo(*other.curves[i], tol))
                return false;
        return true;
    }

    Point evalPoint(double param) const
    {
        int seg = 0;
        const double local = globalToLocal(param, seg);
        if (curves.empty())
            return Point::kOrigin;
        return curves[seg]->evalPoint(local);
    }

    template <class VectorArray> Point evalPoint(double param, int numDeriv, VectorArray& derivArray) const
    {
        int seg = 0;
        const double local = globalToLocal(param, seg);
        if (curves.empty())
        {
            derivArray.setLogicalLength(0);
            for (int k = 0; k < numDeriv; ++k)
                derivArray.append(decltype(Point() - Point())());
            return Point::kOrigin;
        }
        return curves[seg]->evalPoint(local, numDeriv, derivArray);
    }

    // The parameter of the closest point; of several equally close pieces, the first.
    template <class Tol> double paramOf(const Point& pnt, const Tol& tol) const
    {
        double best = 0.0;
        double bestDist = -1.0;
        for (int i = 0; i < count(); ++i)
        {
            const double local = curves[i]->paramOf(pnt, tol);
            const double d = curves[i]->evalPoint(local).distanceTo(pnt);
            if (bestDist < 0.0 || d < bestDist)
            {
                bestDist = d;
                best = localToGlobal(local, i);
            }
        }
        return best;
    }

    double length(double fromParam, double toParam, double tol) const
    {
        const double lo = std::min(fromParam, toParam);
        const double hi = std::max(fromParam, toParam);
        double total = 0.0;
        const int n = count();
        for (int i = 0; i < n; ++i)
        {
            // The first and the last piece also carry what lies beyond the composite's ends.
            const double a = i == 0 ? lo : std::max(lo, start[i]);
            const double b = i == n - 1 ? hi : std::min(hi, start[i + 1]);
            if (b > a)
                total += curves[i]->length(lower[i] + (a - start[i]), lower[i] + (b - start[i]), tol);
        }
        return total;
    }

    double paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
    {
        if (curves.empty())
            return 0.0;
        const int n = count();
        const double datum = std::clamp(datumParam, 0.0, end);
        double remaining = length;
        int i = pieceAt(datum);
        double t = datum;
        if (posParamDir)
        {
            for (;; ++i)
            {
                const double pieceEnd = i == n - 1 ? end : start[i + 1];
                const double local = lower[i] + (t - start[i]);
                const double available = curves[i]->length(local, lower[i] + (pieceEnd - start[i]), tol);
                if (remaining <= available)
                    return localToGlobal(curves[i]->paramAtLength(local, remaining, true, tol), i);
                remaining -= available;
                if (i == n - 1)
                    return end;
                t = start[i + 1];
            }
        }
        for (;; --i)
        {
            const double local = lower[i] + (t - start[i]);
            const double available = curves[i]->length(lower[i], local, tol);
            if (remaining <= available)
                return localToGlobal(curves[i]->paramAtLength(local, remaining, false, tol), i);
            remaining -= available;
            if (i == 0)
                return 0.0;
            t = start[i];
        }
    }

    template <class PointArray, class ParamArray>
    void getSamplePoints(double fromParam, double toParam, double approxEps, PointArray& pointArray,
                         ParamArray& paramArray) const
    {
        const double lo = std::min(fromParam, toParam);
        const double hi = std::max(fromParam, toParam);
        pointArray.setLogicalLength(0);
        paramArray.setLogicalLength(0);
        const int n = count();
        bool first = true;
        for (int i = 0; i < n; ++i)
        {
            const double a = i == 0 ? lo : std::max(lo, start[i]);
            const double b = i == n - 1 ? hi : std::min(hi, start[i + 1]);
            if (b < a || (b == a && !first))
                continue;
            PointArray points;
            ParamArray params;
            curves[i]->getSamplePoints(lower[i] + (a - start[i]), lower[i] + (b - start[i]), approxEps,
                                       points, params);
            // The joint point closes the previous piece already.
            for (int k = first ? 0 : 1; k < points.length(); ++k)
            {
                pointArray.append(points[k]);
                paramArray.append(localToGlobal(params[k], i));
            }
            first = false;
        }
    }

    // Two composites (made by `Composite`'s list constructor) meeting at the parameter's
    // point; at or beyond an end the piece there is null and the other a copy of `whole`.
    template <class Composite>
    void getSplitCurves(const Composite& whole, double param, Curve*& piece1, Curve*& piece2) const
    {
        piece1 = nullptr;
        piece2 = nullptr;
        if (curves.empty() || param <= kSnap)
        {
            piece2 = whole.copy();
            return;
        }
        if (param >= end - kSnap)
        {
            piece1 = whole.copy();
            return;
        }
        int seg = 0;
        const double local = globalToLocal(param, seg);
        Curve* head = nullptr;
        Curve* tail = nullptr;
        curves[seg]->getSplitCurves(local, head, tail);
        AcArray<void*> before;
        AcArray<void*> after;
        for (int i = 0; i < seg; ++i)
            before.append(curves[i]);
        if (head != nullptr)
            before.append(head);
        if (tail != nullptr)
            after.append(tail);
        for (int i = seg + 1; i < count(); ++i)
            after.append(curves[i]);
        piece1 = new Composite(before);
        piece2 = new Composite(after);
        delete head;
        delete tail;
    }

    BoundBlock orthoBoundBlock() const
    {
        if (curves.empty())
            return BoundBlock();
        BoundBlock box = curves[0]->orthoBoundBlock();
        for (const Curve* c : curves)
        {
            const BoundBlock piece = c->orthoBoundBlock();
            box.extend(piece.minPoint());
            box.extend(piece.maxPoint());
        }
        return box;
    }
};

// Writable view: building, replacing and rearranging the pieces.
template <class Curve> struct Chain
{
    std::vector<Curve*>& curves;
    std::vector<double>& lower;
    std::vector<double>& start;
    double& end;

    void clear()
    {
        for (Curve* c : curves)
            delete c;
        curves.clear();
        lower.clear();
        start.clear();
        end = 0.0;
    }

    // Appends a copy of `curve`.
    void append(const Curve& curve)
    {
        double pieceLower = 0.0;
        double span = 0.0;
        pieceRange(curve, pieceLower, span);
        curves.push_back(curve.copy());
        lower.push_back(pieceLower);
        start.push_back(end);
        end += span;
    }

    void swap(Chain other)
    {
        std::swap(curves, other.curves);
        std::swap(lower, other.lower);
        std::swap(start, other.start);
        std::swap(end, other.end);
    }

    // Copies of the curves (`Curve*`) in order; null entries are skipped.
    void setCurveList(const AcArray<void*>& curveList)
    {
        // Copy first: the list may hold pieces of this very composite.
        std::vector<Curve*> copies;
        for (void* p : curveList)
            if (p != nullptr)
                copies.push_back(static_cast<const Curve*>(p)->copy());
        clear();
        for (Curve* c : copies)
        {
            append(*c);
            delete c;
        }
    }

    template <class Matrix> void transformBy(const Matrix& xfm)
    {
        std::vector<Curve*> old;
        old.swap(curves);
        clear();
        for (Curve* c : old)
        {
            c->transformBy(xfm);
            append(*c);
            delete c;
        }
    }

    // The pieces in reverse order, each reversed.
    void reverseParam()
    {
        std::vector<Curve*> old;
        old.swap(curves);
        clear();
        for (auto it = old.rbegin(); it != old.rend(); ++it)
        {
            (*it)->reverseParam();
            append(**it);
            delete *it;
        }
    }
};

template <class Curve>
Chain<Curve> chain(std::vector<Curve*>& curves, std::vector<double>& lower, std::vector<double>& start,
                   double& end)
{
    return Chain<Curve>{curves, lower, start, end};
}

template <class Curve>
ConstChain<Curve> chain(const std::vector<Curve*>& curves, const std::vector<double>& lower,
                        const std::vector<double>& start, const double& end)
{
    return ConstChain<Curve>{curves, lower, start, end};
}

} // namespace GeCompositeCurveImpl
