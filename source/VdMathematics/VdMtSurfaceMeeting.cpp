#include "VdMtSurfaceMeeting.h"

#include "VdGeFace.h"
#include "VdGeSurface.h"
#include "vdmtFaceChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace vdMtSurfaceMeeting
{
// A cell index from a position in cells: floor(v) held to [0, n - 1] (NaN to 0).
int cellAt(double v, int n)
{
    if (!(v >= 0.0))
        return 0;
    return v >= double(n - 1) ? n - 1 : static_cast<int>(v);
}

// The most grid entries a terrain's triangles take, on the mean, for a grid to be built.
constexpr std::uint64_t kEntriesPerTriangle = 16;

bool finitePoint(const double* r)
{
    return std::isfinite(r[0]) && std::isfinite(r[1]) && std::isfinite(r[2]);
}
} // namespace vdMtSurfaceMeeting

using namespace vdMtSurfaceMeeting;

bool VdMtSurfaceMeeting::pack(const VdGeSurface& surface, int capacity)
{
    const VdGeSurfacePoints& p = surface.GetSurfacePoints();
    const VdGeSurfaceFaces& f = surface.GetSurfaceFaces();
    const int pointCount = p.GetCount(), faceCount = f.GetCount();
    bool changed = !m_packed || pointCount != m_pointCount || faceCount != m_faceCount;
    const std::size_t room = static_cast<std::size_t>(std::max({capacity, pointCount, 1}));
    if (room > m_room)
    {
        // More room (a larger second surface): the kept records move along, to be compared.
        vdmt::RawBuffer<double> points = vdmt::rawBuffer<double>(3 * room);
        if (m_packed)
            std::memcpy(points.get(), m_points.get(), 3 * static_cast<std::size_t>(m_pointCount) * sizeof(double));
        m_points = std::move(points);
        m_room = room;
    }
    m_packed = false;
    if (changed)
        m_corners.resize(3 * static_cast<std::size_t>(faceCount));
    int* corners = m_corners.data();
    for (int i = 0; i < faceCount; ++i)
    {
        const VdGeFace& face = f[i];
        for (int k = 0; k < 3; ++k)
        {
            if (!vdmt::faceCornerIsSound(face, k, pointCount, faceCount))
            {
                clear();
                return false;
            }
            int& corner = corners[3 * static_cast<std::size_t>(i) + k];
            const int index = face.GetIndex(k);
            if (changed || corner != index + 1)
            {
                corner = index + 1;
                changed = true;
            }
        }
    }
    double* r = m_points.get();
    for (int i = 0; i < pointCount; ++i, r += 3)
    {
        const VdGePoint3d& q = p[i];
        const double values[3] = {q.x(), q.y(), q.z()};
        if (changed || std::memcmp(r, values, sizeof values) != 0)
        {
            std::memcpy(r, values, sizeof values);
            changed = true;
        }
    }
    m_pointCount = pointCount;
    m_faceCount = faceCount;
    m_packed = true;
    if (changed)
        buildGrid();
    return true;
}

int VdMtSurfaceMeeting::col(double x) const
{
    return cellAt((x - m_minX) / m_sizeX, m_cols);
}

int VdMtSurfaceMeeting::row(double y) const
{
    return cellAt((y - m_minY) / m_sizeY, m_rows);
}

void VdMtSurfaceMeeting::buildGrid()
{
    ++m_builds;
    m_cols = m_rows = 0;
    m_start.clear();
    m_entries.clear();
    m_marks.assign(static_cast<std::size_t>(m_faceCount), 0);
    const double* points = m_points.get();
    auto record = [&](int corner) { return points + 3 * static_cast<std::size_t>(corner - 1); };
    // The plan box of the finite points (those no triangle names widen the grid, nothing
    // more); whether every triangle's corners are finite is seen as the triangles are placed.
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (int i = 0; i < m_pointCount; ++i)
    {
        const double* r = points + 3 * static_cast<std::size_t>(i);
        if (!finitePoint(r))
            continue;
        minX = std::min(minX, r[0]);
        maxX = std::max(maxX, r[0]);
        minY = std::min(minY, r[1]);
        maxY = std::max(maxY, r[1]);
    }
    m_finite = false;
    if (m_faceCount == 0)
        return;
    // About two triangles a cell, near square, at most 4096 a side.
    const double w = std::max(maxX - minX, 1e-300), h = std::max(maxY - minY, 1e-300);
    double size = std::sqrt(w * h / std::max(1.0, m_faceCount / 2.0));
    if (!(size > 0.0) || !std::isfinite(size))
        size = std::max(w, h);
    m_cols = static_cast<int>(std::min(4096.0, std::floor(w / size) + 1.0));
    m_rows = static_cast<int>(std::min(4096.0, std::floor(h / size) + 1.0));
    m_minX = minX;
    m_minY = minY;
    m_sizeX = w / m_cols;
    m_sizeY = h / m_rows;
    // Each triangle's cells; a terrain of triangles that reach many cells each (long and thin
    // across the box) gets no grid, and its meetings take every triangle.
    std::vector<std::uint64_t> spans(static_cast<std::size_t>(m_faceCount));
    std::uint64_t total = 0;
    for (int t = 0; t < m_faceCount; ++t)
    {
        const int* c = &m_corners[3 * static_cast<std::size_t>(t)];
        const double *a = record(c[0]), *b = record(c[1]), *d = record(c[2]);
        if (!finitePoint(a) || !finitePoint(b) || !finitePoint(d))
        {
            m_cols = m_rows = 0;
            return;
        }
        const std::uint64_t c0 = static_cast<std::uint64_t>(col(std::min({a[0], b[0], d[0]})));
        const std::uint64_t c1 = static_cast<std::uint64_t>(col(std::max({a[0], b[0], d[0]})));
        const std::uint64_t r0 = static_cast<std::uint64_t>(row(std::min({a[1], b[1], d[1]})));
        const std::uint64_t r1 = static_cast<std::uint64_t>(row(std::max({a[1], b[1], d[1]})));
        spans[static_cast<std::size_t>(t)] = c0 | c1 << 16 | r0 << 32 | r1 << 48;
        total += (c1 - c0 + 1) * (r1 - r0 + 1);
    }
    m_finite = true;
    if (total > kEntriesPerTriangle * static_cast<std::uint64_t>(m_faceCount) + 4096)
    {
        m_cols = m_rows = 0;
        return;
    }
    // The cells' lists in two passes.
    m_start.assign(static_cast<std::size_t>(m_cols) * m_rows + 1, 0);
    for (int t = 0; t < m_faceCount; ++t)
    {
        const std::uint64_t s = spans[static_cast<std::size_t>(t)];
        const std::uint64_t c0 = s & 0xFFFF, c1 = s >> 16 & 0xFFFF, r0 = s >> 32 & 0xFFFF, r1 = s >> 48;
        for (std::uint64_t r = r0; r <= r1; ++r)
            for (std::uint64_t k = c0; k <= c1; ++k)
                ++m_start[r * static_cast<std::uint64_t>(m_cols) + k + 1];
    }
    for (std::size_t i = 1; i < m_start.size(); ++i)
        m_start[i] += m_start[i - 1];
    m_entries.resize(m_start.back());
    std::vector<std::uint32_t> fill(m_start.begin(), m_start.end() - 1);
    for (int t = 0; t < m_faceCount; ++t)
    {
        const std::uint64_t s = spans[static_cast<std::size_t>(t)];
        const std::uint64_t c0 = s & 0xFFFF, c1 = s >> 16 & 0xFFFF, r0 = s >> 32 & 0xFFFF, r1 = s >> 48;
        for (std::uint64_t r = r0; r <= r1; ++r)
            for (std::uint64_t k = c0; k <= c1; ++k)
                m_entries[fill[r * static_cast<std::uint64_t>(m_cols) + k]++] = t;
    }
}

void VdMtSurfaceMeeting::near(const double* points, const int* corners, int faces, std::vector<int>& result)
{
    result.clear();
    if (!m_packed || !m_finite || m_cols == 0)
        return;
    // The cells each triangle reaches, each cell once: row by row, the part of the triangle
    // within the row's band, both taken with a pad all round that rounding cannot cross (so a
    // terrain triangle whose box the triangle reaches, or nearly touches, shares a cell with
    // it). Triangles that reach more cells than the grid has 16 times over take every terrain
    // triangle (and no list).
    const std::size_t cells = static_cast<std::size_t>(m_cols) * static_cast<std::size_t>(m_rows);
    m_cellMarks.resize(cells, 0);
    m_cellList.clear();
    std::size_t visited = 0;
    const double maxX = m_minX + m_cols * m_sizeX, maxY = m_minY + m_rows * m_sizeY;
    const double gridScale =
        std::max({std::fabs(m_minX), std::fabs(maxX), std::fabs(m_minY), std::fabs(maxY)}) + m_sizeX + m_sizeY;
    for (int t = 0; t < faces; ++t)
    {
        const int* c = corners + 3 * static_cast<std::size_t>(t);
        const double* v[3] = {points + 3 * static_cast<std::size_t>(c[0] - 1),
                              points + 3 * static_cast<std::size_t>(c[1] - 1),
                              points + 3 * static_cast<std::size_t>(c[2] - 1)};
        if (!finitePoint(v[0]) || !finitePoint(v[1]) || !finitePoint(v[2]))
            continue;
        double scale = gridScale;
        for (const double* q : v)
            scale = std::max({scale, std::fabs(q[0]), std::fabs(q[1])});
        const double pad = 1e-9 * (1.0 + scale);
        const double fx0 = std::min({v[0][0], v[1][0], v[2][0]}) - pad, fx1 = std::max({v[0][0], v[1][0], v[2][0]}) + pad;
        const double fy0 = std::min({v[0][1], v[1][1], v[2][1]}) - pad, fy1 = std::max({v[0][1], v[1][1], v[2][1]}) + pad;
        for (int r = row(fy0), r1 = row(fy1); r <= r1; ++r)
        {
            const double y0 = std::max(fy0, r == 0 ? -HUGE_VAL : m_minY + r * m_sizeY - pad);
            const double y1 = std::min(fy1, r == m_rows - 1 ? HUGE_VAL : m_minY + (r + 1) * m_sizeY + pad);
            // The triangle's x within the band: its corners in the band and its edges'
            // crossings of the band's sides.
            double x0 = HUGE_VAL, x1 = -HUGE_VAL;
            for (int k = 0; k < 3; ++k)
            {
                const double* a = v[k];
                const double* b = v[(k + 1) % 3];
                if (a[1] >= y0 && a[1] <= y1)
                {
                    x0 = std::min(x0, a[0]);
                    x1 = std::max(x1, a[0]);
                }
                for (const double yl : {y0, y1})
                    if ((a[1] < yl && b[1] > yl) || (a[1] > yl && b[1] < yl))
                    {
                        const double x = a[0] + (yl - a[1]) / (b[1] - a[1]) * (b[0] - a[0]);
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                    }
            }
            if (x0 > x1)
                continue; // the band passes beside the triangle
            const int k0 = col(std::max(x0 - pad, fx0)), k1 = col(std::min(x1 + pad, fx1));
            visited += static_cast<std::size_t>(k1 - k0 + 1);
            if (visited > 16 * cells + 4096)
            {
                for (const std::size_t cell : m_cellList)
                    m_cellMarks[cell] = 0;
                return;
            }
            for (int k = k0; k <= k1; ++k)
            {
                const std::size_t cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(m_cols) + k;
                if (m_cellMarks[cell] == 0)
                {
                    m_cellMarks[cell] = 1;
                    m_cellList.push_back(cell);
                }
            }
        }
    }
    // The triangles of those cells, each once, then in their order.
    std::size_t marked = 0;
    for (const std::size_t cell : m_cellList)
    {
        m_cellMarks[cell] = 0;
        for (std::uint32_t e = m_start[cell]; e < m_start[cell + 1]; ++e)
        {
            std::uint8_t& mark = m_marks[static_cast<std::size_t>(m_entries[e])];
            marked += mark == 0;
            mark = 1;
        }
    }
    result.reserve(3 * marked);
    for (int t = 0; t < m_faceCount && marked > 0; ++t)
        if (m_marks[static_cast<std::size_t>(t)])
        {
            m_marks[static_cast<std::size_t>(t)] = 0;
            --marked;
            const int* c = &m_corners[3 * static_cast<std::size_t>(t)];
            result.insert(result.end(), c, c + 3);
        }
}

void VdMtSurfaceMeeting::clear()
{
    m_points.reset();
    m_room = 0;
    m_corners = std::vector<int>();
    m_pointCount = m_faceCount = 0;
    m_packed = false;
    m_finite = false;
    m_cols = m_rows = 0;
    m_start = std::vector<std::uint32_t>();
    m_entries = std::vector<int>();
    m_marks = std::vector<std::uint8_t>();
    m_cellMarks = std::vector<std::uint8_t>();
    m_cellList = std::vector<std::size_t>();
}
