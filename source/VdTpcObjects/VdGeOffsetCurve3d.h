#pragma once
// The parallel of a plan curve of line segments and circular arcs at a signed distance
// (positive to the left of the direction of travel). Every source piece is offset on its own;
// neighbouring offset pieces are then joined without rounding: both are cut back or extended
// to their common point, the miter point at an outside corner and the crossing at an inside
// corner. Pieces that vanish at the distance (a line of no length, an arc whose offset radius
// is not positive, a short piece at an inside corner whose connectors cross) are left out and
// their neighbours joined directly. Where the curve turns back on itself there is no finite
// miter point: the corner takes the incoming piece's perpendicular offset point and the two
// pieces stay unjoined.
//
// The object also maps a piece of the source curve, or a point on it, onto the offset: the
// offset pieces keep the parametrisation of their source pieces, so a source parameter
// addresses the corresponding offset point. Copies are deep.

#include "VdGeImpSegment3d.h"
#include "VdTpcObjectsExport.h"

#include "ge/AcGeCompositeCurve3d.h"

#include <array>
#include <memory>
#include <vector>

class VD_TPCOBJECTS_API VdGeOffsetCurve3d
{
public:
    VdGeOffsetCurve3d(const AcGeCompositeCurve3d& curve, const double& offset);
    VdGeOffsetCurve3d(const VdGeOffsetCurve3d& other);
    VdGeOffsetCurve3d& operator=(const VdGeOffsetCurve3d& other);
    virtual ~VdGeOffsetCurve3d();

    // Replaces the source curve and evaluates again.
    VdGeOffsetCurve3d& SetCurve(const AcGeCompositeCurve3d& curve);
    // Evaluates again when the signed distance changes; otherwise does nothing.
    VdGeOffsetCurve3d& SetOffsetDistance(const double& offset);
    // The result, owned by the object; the same composite is refilled at every evaluation.
    const AcGeCompositeCurve3d* GetOffsetCurve() const { return &m_offsetCurve; }

    // The part of the offset that corresponds to a piece of the source curve, as a new line
    // segment or arc that the caller owns (1); null and 0 when it falls into a part that was
    // cut away or onto a piece that vanished.
    int shift_translate(const AcGeCurve3d& piece, AcGeCurve3d*& out) const;
    // The offset point of a point of the source curve (1); the origin and 0 otherwise.
    int shift_translate(const AcGePoint3d& point, AcGePoint3d& out) const;

    void Dump() {}

    int side() const { return m_side; }
    double distance() const { return m_distance; }
    // How many evaluations the object has made (each rebuilds every segment).
    int evaluations() const { return m_evaluations; }
    const std::vector<VdGeImpSegment3d>& segments() const { return m_segments; }

private:
    void setSource(const AcGeCompositeCurve3d& curve);
    void evaluate();
    // The joint of two consecutive offset pieces; false when none was found.
    static bool fillet(const VdGeImpSegment3d& first, const VdGeImpSegment3d& second, AcGePoint3d& joint);
    // The source piece that holds the point (the first within tolerance, else the nearest) and
    // the point's parameter on it; false for a source without pieces.
    bool locate(const AcGePoint3d& point, int& index, double& param) const;
    // The parameter of the point of source piece i nearest to the point and its distance;
    // false for a piece that is neither a line nor an arc.
    bool nearestOn(size_t i, const AcGePoint3d& point, double& param, double& distance) const;

    int m_side = 1;
    double m_distance = 0.0;
    AcGeCompositeCurve3d m_source;
    std::vector<VdGeImpSegment3d> m_sourcePieces; // the source pieces in the segments' form
    // The plan box of each source piece (x min, y min, x max, y max; the whole circle of an
    // arc): locating a point measures closely only the pieces whose box holds it.
    std::vector<std::array<double, 4>> m_sourceBoxes;
    std::vector<VdGeImpSegment3d> m_segments;     // one per source piece
    AcGeCompositeCurve3d m_offsetCurve;
    int m_evaluations = 0;
};
