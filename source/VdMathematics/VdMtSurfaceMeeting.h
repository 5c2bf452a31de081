#pragma once
// A terrain kept between the meetings of other surfaces with it (VdMt3dGrade's
// vdutSurfaceIntersectWithSurface with a kept terrain): its points and 1-based face corners
// packed as the numeric library takes them, with a grid of its triangles' plan boxes.
//
// Each meeting packs the terrain it is given into the kept room again, comparing as it goes;
// the grid is built again only when a point or a corner differs from the kept one, bit for bit.
// A meeting then hands the library only the triangles whose boxes share a grid cell with a
// triangle of the other surface (with a pad that rounding cannot cross), in their own order:
// the library makes lines only where a triangle overlaps or touches one of the other surface,
// and it walks the triangles in order, so the lines are those of the whole terrain.

#include "VdMathematicsExport.h"

#include "vdmtRawBuffers.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VdGeSurface;

class VD_MATHEMATICS_API VdMtSurfaceMeeting
{
public:
    VdMtSurfaceMeeting() = default;
    VdMtSurfaceMeeting(const VdMtSurfaceMeeting&) = delete;
    VdMtSurfaceMeeting& operator=(const VdMtSurfaceMeeting&) = delete;

    // Packs the surface: its point records with room for `capacity` records in all (at least
    // its points; past them the room is unset) and its face corners. False, with the kept
    // terrain forgotten, when a face names a point or a face (link) that is not there.
    bool pack(const VdGeSurface& surface, int capacity);
    // The kept terrain, as the last pack left it.
    double* points() { return m_points.get(); }
    int* corners() { return m_corners.data(); }
    int pointCount() const { return m_pointCount; }
    int faceCount() const { return m_faceCount; }
    // Whether every corner of every triangle is finite.
    bool finite() const { return m_finite; }
    // How many times the grid has been built: once, and again after each change of the terrain.
    int builds() const { return m_builds; }

    // The corners (three a triangle, 1-based) of the triangles, ascending, whose plan boxes
    // share a grid cell with one of `faces` triangles given by 1-based corners into the point
    // records `points` (three doubles a record): a cell that the triangle reaches or comes
    // within rounding of. Triangles of non-finite corners on either side are passed over.
    // Nothing without a grid (a terrain with a non-finite corner, or of triangles that reach
    // many cells each), or when the triangles reach more than 16 times the grid's cells: the
    // caller then takes every triangle.
    void near(const double* points, const int* corners, int faces, std::vector<int>& result);

    // Forgets the kept terrain and frees its room.
    void clear();

private:
    void buildGrid();
    int col(double x) const;
    int row(double y) const;

    vdmt::RawBuffer<double> m_points;
    std::size_t m_room = 0; // records
    std::vector<int> m_corners;
    int m_pointCount = 0;
    int m_faceCount = 0;
    bool m_packed = false;
    bool m_finite = false;
    int m_builds = 0;

    // The grid: cells of the terrain's plan box, each listing the triangles whose boxes reach
    // it (cells beyond the box are its edge cells).
    double m_minX = 0.0, m_minY = 0.0, m_sizeX = 1.0, m_sizeY = 1.0;
    int m_cols = 0, m_rows = 0;
    std::vector<std::uint32_t> m_start;
    std::vector<int> m_entries;
    std::vector<std::uint8_t> m_marks;     // per triangle, 0 between calls
    std::vector<std::uint8_t> m_cellMarks; // per cell, 0 between calls
    std::vector<std::size_t> m_cellList;
};
