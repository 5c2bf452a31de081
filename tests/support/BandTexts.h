#pragma once
// What a reader sees of a band's texts against the band's own lines: every text that reaches
// into the band's box must lie whole inside it, and no line the band draws (its frame, cell
// lines, graph lines) may pass through a text's box. The band's drawing is a display list
// (frame, title and contents as the band record draws them); the title block stands left of
// the box and its texts, which do not reach into the box, are not the band's values.

#include "RecordedPrimitives.h"

#include "gi/GiDisplayList.h"

#include "ge/AcGePoint2d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vdtest
{
// A text's box as its four corners give it (axis-aligned: band texts run along or across X).
struct BandTextBox
{
    std::wstring text;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

inline std::vector<BandTextBox> bandTextBoxes(const vdhost::GiDisplayList& list)
{
    std::vector<BandTextBox> boxes;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind != vdhost::GiPrimitive::kText || p.points.size() < 4 || p.text.empty())
            continue;
        BandTextBox box{p.text, p.points[0].x, p.points[0].y, p.points[0].x, p.points[0].y};
        for (const AcGePoint3d& corner : p.points)
        {
            box.x0 = std::min(box.x0, corner.x);
            box.y0 = std::min(box.y0, corner.y);
            box.x1 = std::max(box.x1, corner.x);
            box.y1 = std::max(box.y1, corner.y);
        }
        boxes.push_back(box);
    }
    return boxes;
}

// Whether the segment passes through the box shrunk by tol on every side (Liang-Barsky).
inline bool segmentCrossesBox(const AcGePoint3d& a, const AcGePoint3d& b, const BandTextBox& box, double tol)
{
    const double x0 = box.x0 + tol, y0 = box.y0 + tol, x1 = box.x1 - tol, y1 = box.y1 - tol;
    if (x0 >= x1 || y0 >= y1)
        return false;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 4; ++i)
    {
        if (p[i] == 0.0)
        {
            if (q[i] <= 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return false;
    }
    return true;
}

inline std::string bandTextUtf8(const std::wstring& text)
{
    std::string out;
    appendUtf8(out, text);
    return out;
}

// The faults of a band's texts, one line each ("152.26" sticks out of the band ...), for the
// band's box from lower to upper; tol (drawing units) forgives touching.
inline std::vector<std::string> bandTextFaults(const vdhost::GiDisplayList& list, const AcGePoint2d& lower,
                                               const AcGePoint2d& upper, double tol)
{
    std::vector<std::string> faults;
    const auto number = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f", v);
        return std::string(buffer);
    };
    for (const BandTextBox& box : bandTextBoxes(list))
    {
        const bool reaches = box.x1 > lower.x + tol && box.x0 < upper.x - tol && box.y1 > lower.y + tol &&
                             box.y0 < upper.y - tol;
        if (!reaches)
            continue;
        const std::string name = "\"" + bandTextUtf8(box.text) + "\" (x " + number(box.x0) + ".." + number(box.x1) +
                                 ", y " + number(box.y0) + ".." + number(box.y1) + ")";
        if (box.x0 < lower.x - tol || box.x1 > upper.x + tol || box.y0 < lower.y - tol || box.y1 > upper.y + tol)
            faults.push_back(name + " sticks out of the band (x " + number(lower.x) + ".." + number(upper.x) + ", y " +
                             number(lower.y) + ".." + number(upper.y) + ")");
        for (const vdhost::GiPrimitive& p : list)
        {
            // Filled areas (a violation band's zones) lie under what is written over them.
            if ((p.kind != vdhost::GiPrimitive::kPolyline && p.kind != vdhost::GiPrimitive::kPolygon) || p.filled)
                continue;
            const size_t n = p.points.size();
            const size_t edges = p.closed || p.kind == vdhost::GiPrimitive::kPolygon ? n : n - 1;
            bool crossed = false;
            for (size_t i = 0; n >= 2 && i < edges && !crossed; ++i)
                crossed = segmentCrossesBox(p.points[i], p.points[(i + 1) % n], box, tol);
            if (crossed)
            {
                faults.push_back(name + " is crossed by the line from (" + number(p.points[0].x) + ", " +
                                 number(p.points[0].y) + ") to (" + number(p.points[n - 1].x) + ", " +
                                 number(p.points[n - 1].y) + ")");
                break;
            }
        }
    }
    return faults;
}
} // namespace vdtest
