#pragma once
// The software renderer of the host's graphics system: draws the drawables of a view into
// the view's viewport of a device's picture with a QPainter, from the display lists their
// models cache (AcGsNode) and the view's world-to-device matrix.
//
// Polylines, polygons, shell faces and image frames are drawn from their points; circles and
// arcs that no clip boundary cut from their exact form, sampled to a quarter of a pixel;
// xlines and rays across the viewport; points as dots; texts as the outlines of the host's
// TrueType faces (GsTextPainter). Colours, lineweights and linetypes come from the traits
// (GsTraitResolver); primitives on layers that are off, frozen, or frozen in the view are
// left out, and so are drawables and primitives whose box lies outside the viewport. A
// perspective view leaves out what lies behind the camera.

#include "gs/AcGsNode.h"
#include "gs/GsTextPainter.h"
#include "gs/GsTraitResolver.h"

#include <QBrush>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

#include <vector>

class AcGsView;
class QPainter;

namespace vdhost
{
struct GiPrimitive;

class GsRenderer
{
public:
    // Colours 0x00RRGGBB: the foreground (ACI 7) and the background that masks are filled with.
    GsRenderer(QPainter& painter, int deviceHeight, Adesk::UInt32 foreground, Adesk::UInt32 background);

    void drawView(const AcGsView& view);

private:
    // World to picture pixels (y down): the view's world-to-device matrix turned upside down.
    struct Projector
    {
        double m[4][4] = {};
        bool perspective = false;
        double w(const AcGePoint3d& p) const { return m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3]; }
        QPointF project(const AcGePoint3d& p) const;
    };

    void drawNode(AcGsNode& node, const AcGsView& view, Adesk::UInt32 renderType);
    void drawPrimitive(const GiPrimitive& primitive, const AcGsNode& node);
    void drawBox(const AcGsNode::Box& box);
    bool boxVisible(const AcGsNode::Box& box, double margin) const;
    bool layerShown(const AcDbObjectId& layer);

    // Round ends, or flat ones for the pieces a clip boundary cut.
    void setStroke(Adesk::UInt32 rgb, double width, const std::vector<double>& dashes, bool flatEnds = false);
    void setFill(Adesk::UInt32 rgb);
    // Draws an outline through the points (and fills it when asked).
    void drawPoints(const AcGePoint3d* points, std::size_t count, bool closed, bool fill, bool outline);
    // The sides and the top of a primitive drawn with a thickness: each edge swept along the
    // primitive's normal by the thickness as a filled face, then the outline (and fill) again
    // at the top.
    void drawExtrusion(const GiPrimitive& primitive, bool closed, bool fill, bool outline);
    // drawPoints for a projected outline that reaches far beyond the picture: cut to it.
    void drawFarPoints(std::size_t count, bool closed, bool fill, bool outline);
    void drawBehindCameraClipped(const AcGePoint3d* points, std::size_t count, bool closed);
    void sampleCurve(const GiPrimitive& primitive);
    void drawInfinite(const GiPrimitive& primitive);

    QPainter& m_painter;
    int m_deviceHeight;
    Adesk::UInt32 m_foreground;
    Adesk::UInt32 m_background;
    GsTraitResolver m_traits;
    GsTextPainter m_text;
    Projector m_projector;
    const AcGsView* m_view = nullptr;
    QRectF m_clip;
    double m_pixelsPerUnit = 1.0;
    double m_nearW = 0.0;

    QPolygonF m_polygon;
    QPolygonF m_clipped;
    QPolygonF m_clipWork;
    std::vector<AcGePoint3d> m_curve;
    // The pen and brush in the painter, by what they were made from.
    QPen m_pen;
    Adesk::UInt32 m_penColor = 0xFFFFFFFF;
    double m_penWidth = -1.0;
    bool m_penFlat = false;
    std::vector<double> m_penDashes;
    double m_penDashScale = 0.0;
    QBrush m_brush;
    Adesk::UInt32 m_brushColor = 0xFFFFFFFF;
    AcDbObjectId m_lastLayer;
    bool m_lastLayerShown = true;
    bool m_lastLayerKnown = false;
};
} // namespace vdhost
