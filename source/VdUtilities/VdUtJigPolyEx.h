#pragma once
// Polyline input on the prompt-driven jig: line segments, segments by length, tangent arcs,
// three-point arcs, arcs by radius and by radius and central angle, closing, undo and an
// optional "оПция" hook. The prompt id is the input state:
//   1 first point, 2 next point of a line, 3 length of a line, 4 end of a tangent arc,
//   5 tangent direction of the next arc, 8 end of an arc by radius, 9 chord direction of an
//   arc by radius and central angle, 10 end of a three-point arc.
// Points are WCS, the base point is the last accepted point; bulges follow the polyline
// convention (positive for an arc turning counter-clockwise seen from +Z). Subclasses receive
// every accepted point, undo and the end of input through the hooks.
//
// The jig owns its preview polyline: it cannot be copied.

#include "VdUtJig.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeVector3d.h"

class AcDbEntity;
class AcDbPolyline;
class AcGeLineSeg3d;

class VD_UTILITIES_API VdUtJigPolyEx : public VdUtJig
{
public:
    VdUtJigPolyEx();
    ~VdUtJigPolyEx() override;
    VdUtJigPolyEx(const VdUtJigPolyEx&) = delete;
    VdUtJigPolyEx& operator=(const VdUtJigPolyEx&) = delete;

    // Offer the "оПция" option.
    void setOption(bool option);
    // The layer of the preview; without one the preview keeps its default layer.
    void setLayerId(AcDbObjectId layerId);
    AcDbEntity* entity() const override;
    Adesk::Boolean update() override;

    // The bulge of the arc over the chord that starts tangent to the jig's direction; bulge 0
    // and false when there is none. The vector is not read.
    bool getBulgeByTangent(double& bulge, const AcGeLineSeg3d& chord, const AcGeVector3d& direction);
    // The bulge of the arc of radius |R| over the chord: the minor arc for R > 0, the major one
    // for R < 0; bulge 0 and false for R = 0, a chord of no length or longer than 2|R|.
    bool getBulgeByRadius(double& bulge, const AcGeLineSeg3d& chord, double R);

    void onPromptInit() override;
    bool onPromptAction(AcEdJig::DragStatus status) override;

    // The point (WCS) and the bulge of the segment that ends there, both changeable; false
    // refuses the point.
    virtual bool onPointAdded(AcGePoint3d& point, double& bulge);
    // Before the last point is dropped; false keeps it.
    virtual bool onPointRemoved();
    // The end of input: the RT code, whether the polyline was closed, and the closing bulge.
    virtual void onExit(int status, bool closed, double bulge);
    virtual void onOptions();

protected:
    bool m_option = false;
    AcDbObjectId m_layerId;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis; // tangent at the last point
    AcGePoint3d m_secondPoint;                       // middle point of a three-point arc
    double m_radius = 0.0;
    double m_centralAngle = 0.0; // radians
    AcArray<double> m_bulges;
    AcArray<AcGePoint3d> m_points;
    AcDbPolyline* m_preview = nullptr;

private:
    // Offers the current point with the bulge and appends both when taken; the base point
    // becomes the point taken, or the last held point when it is refused.
    bool acceptPoint(double bulge);
    void applyArcDirection(const AcGePoint3d& from, const AcGePoint3d& to, double bulge);
    void undo();
    AcGePoint3d chordAngleEnd(double angle) const;
    double chordAngleBulge(const AcGePoint3d& end, bool& valid);
};
