// The envelope chain of a design section's coded links: the steps that turn copies of every
// link with the codes into one chain, single-valued along the offset, that follows the upper
// (side 1) or the lower (any other side) of the links.
//
// The steps work on links and points that the caller owns (copies without owner object) and
// delete the links they drop; the points stay in the caller's list. Positions are section
// coordinates (offset, elevation); a link is vertical when its two offsets are exactly equal.
// tol is the drawing settings' fault offset: starts closer than tol count as one, and vertical
// links are tilted by it.
//
// The cutting compares two links only at their ends and expects the list ordered by start
// offset: links that cross are therefore split at the crossing first, and a cut that moves a
// start to the right moves its link to its place in the order.

#include "VdDbRedSection.h"

#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"

#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vdDbRedSectionChain
{
double startOffset(const VdRsCorridorLink* link)
{
    return link->startPoint()->offset();
}
double endOffset(const VdRsCorridorLink* link)
{
    return link->endPoint()->offset();
}
double startElevation(const VdRsCorridorLink* link)
{
    return link->startPoint()->elevation();
}
double endElevation(const VdRsCorridorLink* link)
{
    return link->endPoint()->elevation();
}
bool isVertical(const VdRsCorridorLink* link)
{
    return startOffset(link) == endOffset(link);
}
// From the start to the end.
AcGeVector2d direction(const VdRsCorridorLink* link)
{
    return link->endPoint()->asPoint2d() - link->startPoint()->asPoint2d();
}
// The unit vector times the length (zero for a zero vector).
AcGeVector2d scaled(const AcGeVector2d& vector, double length)
{
    return vector.normal() * length;
}
void reverse(VdRsCorridorLink* link)
{
    VdRsCorridorPoint* start = link->startPoint();
    link->setStartPoint(link->endPoint());
    link->setEndPoint(start);
}
// Top first (upper) or bottom first (lower).
void orientVertical(VdRsCorridorLink* link, bool upper)
{
    if (upper ? startElevation(link) < endElevation(link) : startElevation(link) > endElevation(link))
        reverse(link);
}
void removeAndDelete(AcArray<VdRsCorridorLink*>& links, int index)
{
    delete links[index];
    links.removeAt(index);
}
void swapLinks(AcArray<VdRsCorridorLink*>& links, int i, int k)
{
    std::swap(links[i], links[k]);
}
// A new point without owner object, the copy of the source at the position (station kept).
VdRsCorridorPoint* pointCopyAt(const VdRsCorridorPoint& source, const AcGePoint2d& at)
{
    auto* copy = new VdRsCorridorPoint(source);
    copy->setOwnerDbObject(nullptr);
    copy->set(at.x, at.y);
    return copy;
}
// Where the segment from a to b meets the vertical through the offset (host tolerance); the
// crossing's offset is exactly that of the vertical.
bool crossVertical(const AcGePoint2d& a, const AcGePoint2d& b, double offset, AcGePoint2d& crossing)
{
    const AcGeLineSeg2d segment(a, b);
    const AcGeLine2d vertical(AcGePoint2d(offset, 0.0), AcGeVector2d(0.0, 1.0));
    AcGePoint2d at;
    if (!segment.intersectWith(vertical, at))
        return false;
    crossing.set(offset, at.y);
    return true;
}
// Where the two links cross inside both (host tolerance): a point that is no end of either.
bool crossInside(const VdRsCorridorLink* a, const VdRsCorridorLink* b, AcGePoint2d& crossing)
{
    const AcGePoint2d ends[4] = {a->startPoint()->asPoint2d(), a->endPoint()->asPoint2d(),
                                 b->startPoint()->asPoint2d(), b->endPoint()->asPoint2d()};
    const AcGeLineSeg2d first(ends[0], ends[1]), second(ends[2], ends[3]);
    if (!first.intersectWith(second, crossing))
        return false;
    return std::none_of(ends, ends + 4, [&crossing](const AcGePoint2d& end) { return end.isEqualTo(crossing); });
}
// Ends the link at the position on it and appends the rest of it, from a new point there to
// its old end, to the links; the new point goes to the points.
void splitAt(AcArray<VdRsCorridorLink*>& links, AcArray<VdRsCorridorPoint*>& points, VdRsCorridorLink* link,
             const AcGePoint2d& at)
{
    VdRsCorridorPoint* middle = pointCopyAt(*link->endPoint(), at);
    points.append(middle);
    auto* rest = new VdRsCorridorLink(*link);
    rest->setOwnerDbObject(nullptr);
    rest->setStartPoint(middle);
    rest->setEndPoint(link->endPoint());
    link->setEndPoint(middle);
    links.append(rest);
}
// Moves the link at the index on past the links after it that start at a smaller offset, so
// that the list stays ordered by start offset when a cut moves a start to the right.
void keepOrdered(AcArray<VdRsCorridorLink*>& links, int index)
{
    while (index + 1 < links.length() && startOffset(links[index + 1]) < startOffset(links[index]))
    {
        swapLinks(links, index, index + 1);
        ++index;
    }
}
// Starts closer than tol in offset are one start, in the ordering and in the cutting alike:
// walking the starts by offset, a start within tol of the first start of its run is moved left
// onto that offset, and onto the point of an earlier start of the run whose elevation is within
// tol of its own; a start tol or more past the run's first begins a new run. Moving a start
// left only lengthens its link.
void snapStarts(AcArray<VdRsCorridorLink*>& links, double tol)
{
    std::vector<VdRsCorridorPoint*> starts;
    for (VdRsCorridorLink* link : links)
        if (std::find(starts.begin(), starts.end(), link->startPoint()) == starts.end())
            starts.push_back(link->startPoint());
    std::stable_sort(starts.begin(), starts.end(), [](const VdRsCorridorPoint* a, const VdRsCorridorPoint* b) {
        return a->offset() < b->offset();
    });
    std::size_t first = 0;
    for (std::size_t i = 1; i < starts.size(); ++i)
    {
        VdRsCorridorPoint* start = starts[i];
        if (start->offset() - starts[first]->offset() >= tol)
        {
            first = i;
            continue;
        }
        start->setOffset(starts[first]->offset());
        for (std::size_t k = first; k < i; ++k)
            if (std::fabs(starts[k]->elevation() - start->elevation()) < tol)
            {
                start->setElevation(starts[k]->elevation());
                break;
            }
    }
}
} // namespace vdDbRedSectionChain

using namespace vdDbRedSectionChain;

double VdDbRedSection::chainTolerance() const
{
    AcDbDatabase* db = database();
    const VdObSettingsDrawing* settings = db != nullptr ? vdobSettingsDrawing(db) : nullptr;
    return settings != nullptr ? settings->dBrkFaultOffset : VdObSettingsDrawing().dBrkFaultOffset;
}

bool VdDbRedSection::isPointUnique(const VdRsCorridorPoint* point, const AcArray<VdRsCorridorLink*>& links) const
{
    int count = 0;
    for (const VdRsCorridorLink* link : links)
    {
        count += (link->startPoint() == point ? 1 : 0) + (link->endPoint() == point ? 1 : 0);
        if (count > 1)
            return false;
    }
    return true;
}

void VdDbRedSection::changeLinkPointsByMinOffset(AcArray<VdRsCorridorLink*>& links, int side) const
{
    const bool upper = side == 1;
    for (VdRsCorridorLink* link : links)
    {
        if (startOffset(link) > endOffset(link))
            reverse(link);
        else if (isVertical(link))
            orientVertical(link, upper);
    }
}

void VdDbRedSection::splitLinksAtCrossings(AcArray<VdRsCorridorLink*>& links,
                                           AcArray<VdRsCorridorPoint*>& points) const
{
    // Pieces are appended and met in turn; a piece of a link crosses nothing its link had
    // already been split at.
    for (int i = 0; i < links.length(); ++i)
        for (int k = i + 1; k < links.length(); ++k)
        {
            AcGePoint2d crossing;
            if (!crossInside(links[i], links[k], crossing))
                continue;
            VdRsCorridorLink* other = links[k];
            splitAt(links, points, links[i], crossing);
            splitAt(links, points, other, crossing);
        }
}

void VdDbRedSection::sortLinksByMinOffset(AcArray<VdRsCorridorLink*>& links, int side) const
{
    const bool upper = side == 1;
    const double tol = chainTolerance();
    snapStarts(links, tol);
    for (int i = 0; i < links.length() - 1; ++i)
    {
        double c = startOffset(links[i]);
        int k = i + 1;
        while (k < links.length())
        {
            VdRsCorridorLink* li = links[i];
            VdRsCorridorLink* lk = links[k];
            const double e = startOffset(lk);
            if (c < e)
            {
                ++k;
                continue;
            }
            if (std::fabs(e - c) >= tol)
            {
                swapLinks(links, i, k);
                c = e;
                ++k;
                continue;
            }
            // The starts are one: a link that ends within tol of its start and before link i's
            // end goes first.
            if (endOffset(lk) - startOffset(lk) < tol && endOffset(li) > endOffset(lk))
            {
                swapLinks(links, i, k);
                c = e;
                ++k;
                continue;
            }
            const double zi = startElevation(li), zk = startElevation(lk);
            if (upper ? zk > zi : zk < zi)
            {
                swapLinks(links, i, k);
                ++k;
                continue;
            }
            if (zi != zk)
            {
                ++k;
                continue;
            }
            // One start: the one leaving lower goes first for the upper envelope (higher for
            // the lower), so a vertical link hanging from the chain's first start stays first.
            const AcGeVector2d u = scaled(direction(li), tol), w = scaled(direction(lk), tol);
            if (upper ? u.y > w.y : w.y > u.y)
            {
                swapLinks(links, i, k);
                ++k;
                continue;
            }
            if (u.y != w.y)
            {
                ++k;
                continue;
            }
            // One start, one direction: the longer goes on from the end of the shorter; of two
            // of one length one is enough. The shorter, which now starts first, stands at i:
            // left behind it, it would be cut away as lying under the longer one's start.
            const double lengthI = direction(li).length(), lengthK = direction(lk).length();
            if (lengthK > lengthI)
            {
                lk->setStartPoint(li->endPoint());
                ++k;
            }
            else if (lengthI > lengthK)
            {
                li->setStartPoint(lk->endPoint());
                swapLinks(links, i, k);
                c = e;
                ++k;
            }
            else
                removeAndDelete(links, k);
        }
    }
}

void VdDbRedSection::truncLinksByElevation(AcArray<VdRsCorridorLink*>& links, AcArray<VdRsCorridorPoint*>& points,
                                           int side) const
{
    const bool upper = side == 1;
    const double tol = chainTolerance();
    // Every pass ends with neighbours that no longer overlap, unless a cut made a new overlap
    // further on; degenerate input that would keep the passes changing is stopped after a
    // number of passes well above what any chain of the links needs.
    const int passLimit = 16 * (links.length() + 4);
    bool changed = true;
    for (int pass = 0; changed && links.length() > 1 && pass < passLimit; ++pass)
    {
        changed = false;
        for (int c = 1; c < links.length(); ++c)
        {
            VdRsCorridorLink* p = links[c - 1];
            VdRsCorridorLink* n = links[c];
            if (endOffset(p) <= startOffset(n))
                continue;
            // P's line at N's start against N's start; when they meet there (within the host's
            // point tolerance: N starting on P, as where a link was split at a crossing, is
            // seldom met to the last digit), their directions.
            double d = isVertical(p) ? endElevation(p)
                                     : startElevation(p) + (startOffset(n) - startOffset(p)) *
                                                               (endElevation(p) - startElevation(p)) /
                                                               (endOffset(p) - startOffset(p));
            double e = startElevation(n);
            if (std::fabs(d - e) <= AcGeContext::gTol.equalPoint())
            {
                d = scaled(direction(p), tol).y;
                e = scaled(direction(n), tol).y;
            }
            const bool nWins = upper ? e > d : d > e;
            AcGePoint2d x;
            if (nWins)
            {
                const AcGePoint2d pStart = p->startPoint()->asPoint2d(), pEnd = p->endPoint()->asPoint2d();
                if (!crossVertical(pStart, pEnd, startOffset(n), x))
                {
                    removeAndDelete(links, c - 1);
                    --c;
                }
                else
                {
                    if (!isPointUnique(p->endPoint(), links))
                    {
                        VdRsCorridorPoint* own = pointCopyAt(*p->endPoint(), pEnd);
                        points.append(own);
                        p->setEndPoint(own);
                    }
                    if (endOffset(n) >= pEnd.x)
                        p->endPoint()->set(x.x, x.y);
                    else
                    {
                        // N lies over the middle of P: P ends under N's start and goes on, as a
                        // new link, from under N's end to its old end. Under a vertical N both
                        // places are one, and P still goes on after it.
                        p->endPoint()->set(x.x, x.y);
                        AcGePoint2d y;
                        if (crossVertical(pStart, pEnd, endOffset(n), y))
                        {
                            VdRsCorridorPoint* from = pointCopyAt(*p->endPoint(), y);
                            VdRsCorridorPoint* to = pointCopyAt(*p->endPoint(), pEnd);
                            points.append(from);
                            points.append(to);
                            auto* rest = new VdRsCorridorLink(*p);
                            rest->setOwnerDbObject(nullptr);
                            rest->setStartPoint(from);
                            rest->setEndPoint(to);
                            links.insertAt(c + 1, rest);
                            keepOrdered(links, c + 1);
                        }
                    }
                    if (p->startPoint()->asPoint2d().isEqualTo(p->endPoint()->asPoint2d()))
                    {
                        removeAndDelete(links, c - 1);
                        --c;
                    }
                }
            }
            else if (!crossVertical(n->startPoint()->asPoint2d(), n->endPoint()->asPoint2d(), endOffset(p), x))
            {
                removeAndDelete(links, c);
                --c;
            }
            else
            {
                if (!isPointUnique(n->startPoint(), links))
                {
                    VdRsCorridorPoint* own = pointCopyAt(*n->startPoint(), n->startPoint()->asPoint2d());
                    points.append(own);
                    n->setStartPoint(own);
                }
                n->startPoint()->set(x.x, x.y);
                if (n->startPoint()->asPoint2d().isEqualTo(n->endPoint()->asPoint2d()))
                {
                    removeAndDelete(links, c);
                    --c;
                }
                else
                    keepOrdered(links, c);
            }
            changed = true;
        }
    }
}

void VdDbRedSection::sortLinksByElevation(AcArray<VdRsCorridorLink*>& links, int side) const
{
    const bool upper = side == 1;
    for (VdRsCorridorLink* link : links)
        if (isVertical(link))
            orientVertical(link, upper);

    // Vertical links standing at one offset become one, spanning all their ends.
    for (int i = 1; i < links.length();)
    {
        VdRsCorridorLink* before = links[i - 1];
        VdRsCorridorLink* link = links[i];
        if (!(isVertical(before) && isVertical(link) && startOffset(before) == startOffset(link)))
        {
            ++i;
            continue;
        }
        const double ends[4] = {startElevation(before), endElevation(before), startElevation(link),
                                endElevation(link)};
        const double extreme = upper ? *std::max_element(ends, ends + 4) : *std::min_element(ends, ends + 4);
        removeAndDelete(links, i);
        before->startPoint()->setElevation(extreme);
    }

    // An inner vertical link takes its neighbours' ends at its offset as its own.
    const auto takeEnd = [upper](VdRsCorridorLink* link, VdRsCorridorPoint* point) {
        const bool below = upper ? point->elevation() < startElevation(link) : point->elevation() > startElevation(link);
        if (below)
            link->setEndPoint(point);
        else
            link->setStartPoint(point);
    };
    if (links.length() > 2)
    {
        for (int i = 1; i < links.length() - 1; ++i)
        {
            VdRsCorridorLink* link = links[i];
            if (!isVertical(link))
                continue;
            if (endOffset(links[i - 1]) == startOffset(link))
                takeEnd(link, links[i - 1]->endPoint());
            if (startOffset(links[i + 1]) == endOffset(link))
                takeEnd(link, links[i + 1]->startPoint());
        }
    }

    // A vertical link that only joins its two neighbours is left to removeVerticalPoints.
    for (int i = 1; i < links.length() - 1;)
    {
        VdRsCorridorLink* link = links[i];
        if (isVertical(link) && endOffset(links[i - 1]) == startOffset(link) &&
            startOffset(links[i + 1]) == endOffset(link))
            removeAndDelete(links, i);
        else
            ++i;
    }
}

void VdDbRedSection::removeVerticalPoints(AcArray<VdRsCorridorLink*>& links, int side) const
{
    const bool upper = side == 1;
    const double tol = chainTolerance();
    const AcGeVector2d right(1.0, 0.0), left(-1.0, 0.0);
    for (int i = 0; i < links.length(); ++i)
    {
        VdRsCorridorLink* link = links[i];
        VdRsCorridorLink* before = i > 0 ? links[i - 1] : nullptr;
        VdRsCorridorLink* after = i + 1 < links.length() ? links[i + 1] : nullptr;
        if (isVertical(link))
        {
            VdRsCorridorPoint* start = link->startPoint();
            VdRsCorridorPoint* end = link->endPoint();
            if (upper && before == nullptr)
                end->setOffset(start->offset() - tol);
            else if (!upper && after == nullptr)
                end->setOffset(start->offset() + tol);
            else
            {
                AcGeVector2d s;
                if (upper)
                {
                    // Leans the way the chain goes on from its foot.
                    if ((after != nullptr && after->startPoint() == end) || before->endPoint() == start)
                        s = after != nullptr ? direction(after) : right;
                    else if ((after != nullptr && after->startPoint() == start) || before->endPoint() == end)
                        s = -direction(before);
                    else
                        s = right;
                }
                else
                {
                    if ((before != nullptr && before->endPoint() == end) || after->startPoint() == start)
                        s = before == nullptr ? left : -direction(before);
                    else if ((before != nullptr && before->endPoint() == start) || after->startPoint() == end)
                        s = direction(after);
                    else
                        s = left;
                }
                const AcGeVector2d shift = scaled(s, tol);
                end->set(end->offset() + shift.x, end->elevation() + shift.y);
            }
        }
        // Two ends at one offset and two elevations: one of them moves off by tol.
        if (before != nullptr && endOffset(before) == startOffset(link) &&
            endElevation(before) != startElevation(link))
        {
            const bool beforeLower = endElevation(before) < startElevation(link);
            if (upper ? !beforeLower : beforeLower)
            {
                const AcGeVector2d shift = scaled(direction(link), tol);
                link->startPoint()->set(startOffset(link) + shift.x, startElevation(link) + shift.y);
            }
            else
            {
                const AcGeVector2d shift = scaled(direction(before), tol);
                before->endPoint()->set(endOffset(before) - shift.x, endElevation(before) - shift.y);
            }
        }
    }
}
