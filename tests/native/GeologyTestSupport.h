// A geological section carried through the geology routines with buffers of ample room: the
// site from boreholes, the correlation, the fit, the extension, the polygons and what is read
// from them; and independent checks of the results (areas, point location).
#pragma once

#include "VdMathematicsNative.h"
#include "VdMathematicsNativeGeology.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace geotest
{
struct Layer
{
    // Passed on unchanged as the third int of a layer's triple in analyseSite.
    int element;
    double thickness;
};

struct Borehole
{
    double x, y, mouth;
    std::vector<Layer> layers;
    // Read only by correlate, which turns it into the sign of the borehole's number; analyseSite
    // ignores it.
    bool extended = false;
};

struct Pt
{
    double x, y;
};

// Everything a section holds between the routines' calls.
struct Section
{
    // The buffers are sized from this once, in the constructor, and the routines are then told it
    // as their limit. Raising it later without resizing the vectors would let a routine write past
    // their ends.
    int capacity = 0;
    // The site.
    std::vector<int> siteDescriptive, siteContents;
    std::vector<double> sitePoints;
    int siteRuns = 0;
    // The section.
    std::vector<int> descriptive, contents, lines, nodeInts, profile;
    std::vector<double> nodes, columnPoints;
    int d = 0, nodeCount = 0, runs = 0, lineCount = 0, profileCount = 0;
    // Polygons and overrides.
    std::vector<int> polygonNodes, polygonContents, top, bottom, overrideInts;
    std::vector<double> overrides;
    // overrideCount stays 0 unless a test sets it, so build normally applies no overrides; a test
    // that wants some fills overrides and overrideInts itself.
    int polygonNodeCount = 0, polygonCount = 0, topCount = 0, bottomCount = 0, overrideCount = 0;

    explicit Section(int cap = 20000) : capacity(cap)
    {
        siteDescriptive.assign(5 * cap, 0);
        siteContents.assign(3 * cap, 0);
        sitePoints.assign(3 * cap, 0.0);
        descriptive.assign(5 * cap, 0);
        contents.assign(3 * cap, 0);
        lines.assign(2 * cap, 0);
        nodeInts.assign(cap, 0);
        profile.assign(cap, 0);
        nodes.assign(2 * cap, 0.0);
        columnPoints.assign(2 * cap, 0.0);
        polygonNodes.assign(cap, 0);
        polygonContents.assign(3 * cap, 0);
        top.assign(cap, 0);
        bottom.assign(cap, 0);
        overrideInts.assign(cap, 0);
        overrides.assign(4 * cap, 0.0);
    }

    // Flattens the holes into parallel arrays and hands them to VD_IG_H1, which fills the site
    // buffers that correlateList reads, so this call comes first. The routine's return value goes
    // back to the caller unchanged.
    int analyseSite(const std::vector<Borehole>& holes)
    {
        std::vector<int> ints, numbers;
        std::vector<double> powers, positions;
        for (std::size_t i = 0; i < holes.size(); ++i)
        {
            for (const Layer& l : holes[i].layers)
            {
                // One triple per layer, led by the 1-based hole number: a layer of element 7 in
                // the first hole becomes 1, 0, 7. A hole without layers adds no triple but is
                // still numbered and positioned below.
                ints.insert(ints.end(), {static_cast<int>(i) + 1, 0, l.element});
                powers.push_back(l.thickness);
            }
            numbers.push_back(static_cast<int>(i) + 1);
            positions.insert(positions.end(), {holes[i].x, holes[i].y, holes[i].mouth});
        }
        // The counts are taken before the padding below, so padded entries are never counted as
        // layers.
        int n = static_cast<int>(powers.size()), b = static_cast<int>(numbers.size()), count = 0, pairCount = 0;
        int cap = capacity, cap2 = capacity, cap3 = capacity;
        std::vector<int> pairs(2 * capacity);
        // Keeps room for one layer when there are none, so that data() points at real storage.
        ints.resize(std::max<std::size_t>(ints.size(), 3));
        powers.resize(std::max<std::size_t>(powers.size(), 1));
        return VD_IG_H1(ints.data(), powers.data(), &n, numbers.data(), positions.data(), &b, siteDescriptive.data(),
                        sitePoints.data(), &count, &cap, siteContents.data(), &siteRuns, &cap2, pairs.data(),
                        &pairCount, &cap3);
    }

    // Correlates the site's boreholes 1..n in order (extended ones listed positive).
    int correlate(const std::vector<Borehole>& holes, int mode = 3, std::vector<int> list = {})
    {
        // Numbers are 1-based because the sign carries meaning and zero has none. Three holes with
        // only the second extended give -1, 2, -3.
        std::vector<int> order;
        for (std::size_t i = 0; i < holes.size(); ++i)
            order.push_back(holes[i].extended ? static_cast<int>(i) + 1 : -(static_cast<int>(i) + 1));
        return correlateList(order, mode, list);
    }

    // Takes signed borehole numbers directly, so a test can choose its own order or subset. It
    // reads what analyseSite stored and fills the section arrays and counts used by the later
    // steps.
    int correlateList(std::vector<int> order, int mode, std::vector<int> list)
    {
        int b = static_cast<int>(order.size()), cap = capacity, cap2 = capacity, cap3 = capacity;
        int listCount = static_cast<int>(list.size());
        // Both vectors are copies and their sizes were read above, so the added zero is neither
        // counted nor seen by the caller; it keeps data() valid for an empty list.
        list.push_back(0);
        order.push_back(0);
        std::vector<int> pairWork(2 * capacity), w1(4 * capacity), w2(4 * capacity);
        return VD_IG_G3GG(siteDescriptive.data(), sitePoints.data(), siteContents.data(), &siteRuns, order.data(), &b,
                          descriptive.data(), nodes.data(), &d, &nodeCount, &cap, contents.data(), &runs, &cap2,
                          lines.data(), pairWork.data(), &lineCount, &cap3, &mode, columnPoints.data(),
                          nodeInts.data(), w1.data(), w2.data(), list.data(), &listCount);
    }

    // Needs the nodes, contents and lines from a correlation. Only the ground points are passed
    // with a count; the borehole points go without one.
    int fit(const std::vector<Pt>& boreholePoints, const std::vector<Pt>& ground, double factor = 1.0)
    {
        std::vector<double> bp, gp;
        for (const Pt& p : boreholePoints)
            bp.insert(bp.end(), {p.x, p.y});
        for (const Pt& p : ground)
            gp.insert(gp.end(), {p.x, p.y});
        // Pads the points with zeros to the full capacity, two doubles for each point.
        bp.resize(2 * capacity);
        gp.resize(2 * capacity);
        int cap = capacity, gc = static_cast<int>(ground.size());
        std::vector<int> w1(capacity), w2(capacity), w3(2 * capacity);
        // Clears the count left by an earlier fit before the routine receives it.
        profileCount = 0;
        return VD_IG_H7Q(nodes.data(), &nodeCount, &cap, contents.data(), &runs, lines.data(), &lineCount, &cap,
                         bp.data(), gp.data(), &gc, &factor, w1.data(), &cap, w2.data(), &cap, w3.data(), &cap,
                         profile.data(), &profileCount, &cap);
    }

    // Works on the same nodes, contents and lines as fit, so it too must follow a correlation.
    int extend(double left, double right, int mode)
    {
        int cap = capacity;
        return VD_IG_H4(nodes.data(), &nodeCount, &cap, contents.data(), &runs, lines.data(), &lineCount, &cap, &left,
                        &right, &mode);
    }

    // Turns the current section into polygons, with the top and bottom lists beside them. It also
    // passes the profile, whose count is 0 if fit has not run. Call it before lookup, ring or
    // element.
    int build()
    {
        int cap = capacity;
        return VD_IG_L35Q(descriptive.data(), nodes.data(), contents.data(), &runs, lines.data(), &lineCount, &cap,
                          profile.data(), &profileCount, &cap, polygonNodes.data(), &polygonNodeCount, &cap,
                          polygonContents.data(), &polygonCount, &cap, top.data(), &topCount, &cap, bottom.data(),
                          &bottomCount, &cap, &overrideCount, overrides.data(), overrideInts.data());
    }

    int valid()
    {
        return VD_IG_R24(nodes.data(), &nodeCount, contents.data(), &runs, lines.data(), &lineCount);
    }

    // The element and polygon number at p (VD_IG_IG2).
    int lookup(Pt p, int& element, int& number)
    {
        return VD_IG_IG2(nodes.data(), polygonNodes.data(), polygonContents.data(), &polygonCount, &p.x, &p.y,
                         &element, &number);
    }

    // Nodes are stored as x, y pairs, so node 3 is read from nodes[4] and nodes[5]. The number
    // must be at least 1 and is not checked.
    Pt node(int oneBased) const
    {
        return {nodes[2 * (oneBased - 1)], nodes[2 * (oneBased - 1) + 1]};
    }
    // The ring of polygon k (0-based), closing repeat dropped.
    std::vector<Pt> ring(int k) const
    {
        std::vector<Pt> r;
        // The second and third ints of a polygon's triple are its first and last 1-based positions
        // in polygonNodes. Stopping before the last one drops the repeat: a range of 1 to 5 reads
        // indices 0 to 3 and gives four points.
        for (int i = polygonContents[3 * k + 1]; i < polygonContents[3 * k + 2]; ++i)
            r.push_back(node(polygonNodes[i - 1]));
        return r;
    }
    int element(int k) const { return polygonContents[3 * k]; }
};

// The shoelace area of a ring (counter-clockwise positive).
inline double area(const std::vector<Pt>& r)
{
    double a = 0.0;
    for (std::size_t i = 0; i < r.size(); ++i)
    {
        // The modulo joins the last point back to the first, so the ring must come without a
        // closing repeat or simply gains a zero term. For the unit square from (0,0)
        // counter-clockwise the terms are 0, 1, 1, 0, giving an area of 1.
        const Pt p = r[i], q = r[(i + 1) % r.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Crossing-number containment, by a method of its own (no tolerance: points on edges are
// avoided by the callers).
inline bool inside(const std::vector<Pt>& r, Pt p)
{
    bool in = false;
    // j trails i by one and starts at the last point, which covers the closing edge. For an empty
    // ring the subtraction wraps, but the loop never runs and j is not used.
    for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
        if ((r[i].y > p.y) != (r[j].y > p.y) &&
            p.x < (r[j].x - r[i].x) * (p.y - r[i].y) / (r[j].y - r[i].y) + r[i].x)
            in = !in;
    return in;
}
} // namespace geotest
