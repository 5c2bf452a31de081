#pragma once
// The host's display context: draws drawables into a display list. draw(drawable) starts
// from neutral traits, lets the drawable set its attributes, runs its worldDraw and, when
// that answers false, its viewportDraw for the context's viewport. Primitives are recorded
// in world coordinates with the traits, the selection marker, the clip boundaries in force
// and the nesting depth; clip boundaries cut them (GiClipRegion), a zero boundary normal
// reading as +Z.
//
// Curves are sampled within the deviation: set explicitly, or half a pixel of the viewport
// by default. Thickness is recorded as a trait; the plan display does not extrude (the
// graphics system sweeps lines and polygons along their normal by it, which shows outside
// plan views). Shells and meshes record their face loops (outlines) with the face data's colours, layers,
// markers and visibility; edge and vertex data do not change a plan display. Texts are
// shown whole or not at all under clip boundaries (their box must lie inside).
// AcGiGeometry::pline is drawn through the polyline drawer installed with
// setGiPolylineDrawer (the database library installs it); with none installed the call
// reports through acrx_abort and answers true (abort).
//
// The members after "Drawing primitives" carry out the geometry interfaces; the world and
// viewport geometries forward to them.

#include "gi/AcGi.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiGeometry.h"
#include "gi/GiPrimitive.h"

#include <memory>
#include <vector>

class AcDbDatabase;
class AcGiWorldDraw;
class AcGiViewportDraw;

namespace vdhost
{
class GiClipRegion;
class GiDisplayGiContext;
class GiDisplayList;
class GiDisplayTraits;
class GiDisplayViewport;
class GiDisplayViewportDraw;
class GiDisplayViewportGeometry;
class GiDisplayWorldDraw;
class GiDisplayWorldGeometry;

class GiDisplayContext
{
public:
    explicit GiDisplayContext(GiDisplayList& list);
    ~GiDisplayContext();
    GiDisplayContext(const GiDisplayContext&) = delete;
    GiDisplayContext& operator=(const GiDisplayContext&) = delete;

    // Draws a drawable from the top: transforms and clip boundaries left over from an earlier
    // drawing are dropped, traits start neutral (GiTraitValues). Nothing is drawn when
    // setAttributes answers kDrawableIsInvisible. Answers true when the drawing was aborted.
    bool draw(AcGiDrawable* drawable);

    AcGiWorldDraw& worldDraw();
    AcGiViewportDraw& viewportDraw();
    GiDisplayTraits& traits();
    GiDisplayViewport& viewport();
    const GiDisplayViewport& viewport() const;
    GiDisplayList& displayList() { return m_list; }

    void setRegenType(AcGiRegenType type) { m_regenType = type; }
    AcGiRegenType regenType() const { return m_regenType; }
    void setDragging(bool dragging) { m_dragging = dragging; }
    bool isDragging() const { return m_dragging; }
    // While set, every primitive records nothing and answers true.
    void setRegenAbort(bool abort) { m_abort = abort; }
    bool regenAbort() const { return m_abort; }
    // World units; 0 or less returns to half a pixel of the viewport.
    void setDeviation(double deviation) { m_deviation = deviation; }
    double deviation() const;
    void setNumberOfIsolines(Adesk::UInt32 count) { m_isolines = count; }
    Adesk::UInt32 numberOfIsolines() const { return m_isolines; }
    void setDatabase(AcDbDatabase* database) { m_database = database; }
    AcDbDatabase* database() const { return m_database; }
    void setPlotGeneration(bool plot) { m_plot = plot; }
    bool isPlotGeneration() const { return m_plot; }
    void setPsOut(bool psOut) { m_psOut = psOut; }
    bool isPsOut() const { return m_psOut; }

    // The model transform in force and the number of clip boundaries pushed.
    const AcGeMatrix3d& modelToWorld() const { return m_modelToWorld; }
    std::size_t clipDepth() const { return m_clips.size(); }

    // Drawing primitives (the geometry interfaces' members; see AcGiGeometry.h).
    void getModelToWorldTransform(AcGeMatrix3d& transform) const { transform = m_modelToWorld; }
    void getWorldToModelTransform(AcGeMatrix3d& transform) const;
    bool pushModelTransform(const AcGeVector3d& normal);
    bool pushModelTransform(const AcGeMatrix3d& transform);
    bool popModelTransform();
    AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint3d& offset);
    AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint2d& offset);
    AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint3d& extents);
    AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint2d& extents);
    AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior);
    bool circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal);
    bool circle(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& third);
    bool circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                     const AcGeVector3d& startVector, double sweepAngle, AcGiArcType arcType);
    bool circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                     AcGiArcType arcType);
    bool polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList, const AcGeVector3d* normal,
                  Adesk::GsMarker baseSubEntMarker);
    bool polyline(const AcGiPolyline& polyline);
    bool polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* polylines);
    bool polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList);
    bool polyPolygon(Adesk::UInt32 nbPolygons, const Adesk::UInt32* vertexCounts,
                     const AcGePoint3d* vertexList, const AcCmEntityColor* outlineColors,
                     const AcCmEntityColor* fillColors);
    bool mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* vertexList,
              const AcGiEdgeData* edgeData, const AcGiFaceData* faceData);
    bool shell(Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList, Adesk::UInt32 faceListSize,
               const Adesk::Int32* faceList, const AcGiEdgeData* edgeData, const AcGiFaceData* faceData);
    bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
              double height, double width, double oblique, const ACHAR* msg);
    bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
              const ACHAR* msg, Adesk::Int32 length, bool raw, const AcGiTextStyle& textStyle);
    bool xline(const AcGePoint3d& first, const AcGePoint3d& second);
    bool ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint);
    bool pline(AcGiGeometry& geometry, const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex,
               Adesk::UInt32 numSegs);
    bool drawNested(AcGiDrawable* drawable);
    bool image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position, const AcGeVector3d& u,
               const AcGeVector3d& v);
    bool rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step);
    bool ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal, double majorAxisLength,
                       double minorAxisLength, double startAngle, double endAngle, double tiltAngle,
                       AcGiArcType arcType);
    bool pushClipBoundary(AcGiClipBoundary* boundary);
    void popClipBoundary();
    bool worldLine(const AcGePoint3d points[2]);
    bool polypoint(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList, const AcGeVector3d* normals,
                   const Adesk::GsMarker* subEntMarkers);
    bool edge(const AcArray<AcGeCurve2d*>& edges);
    void setExtents(const AcGePoint3d* newExtents);
    // Points given in eye or normalised display coordinates of the viewport.
    bool eyePolyline(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList, bool closedArea);
    bool dcPolyline(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList, bool closedArea);

    // The model extents the drawable last gave with setExtents (world), if any.
    bool givenExtents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const;

private:
    GiPrimitive newPrimitive(GiPrimitive::Kind kind) const;
    AcGePoint3d toWorld(const AcGePoint3d& modelPoint) const { return m_modelToWorld * modelPoint; }
    AcGeVector3d toWorld(const AcGeVector3d& modelVector) const;
    // The first `count` points of a model-space vertex list, in world coordinates.
    std::vector<AcGePoint3d> worldPoints(const AcGePoint3d* vertexList, std::size_t count) const;
    int segmentsFor(double radius, double sweep) const;
    // Records an outline (and its fill), cut by the clip boundaries in force.
    void emitShape(GiPrimitive primitive);
    void emitOutlinePieces(const GiPrimitive& primitive, bool closed);
    void emitFillPieces(const GiPrimitive& primitive);
    bool insideAllClips(const std::vector<AcGePoint3d>& points, bool closed) const;
    bool emitArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                 const AcGeVector3d& startVector, double sweep, AcGiArcType arcType, bool fullCircle);
    // A given (model) normal becomes the primitives' world normal: a thickness extrudes along it.
    bool emitPolylineWorld(std::vector<AcGePoint3d> points, Adesk::GsMarker baseSubEntMarker, bool closed,
                           const AcGeVector3d* normal = nullptr);
    bool emitInfinite(GiPrimitive::Kind kind, const AcGePoint3d& first, const AcGePoint3d& second);
    void resetDrawingState();

    GiDisplayList& m_list;
    std::unique_ptr<GiDisplayTraits> m_traits;
    std::unique_ptr<GiDisplayViewport> m_viewport;
    std::unique_ptr<GiDisplayGiContext> m_giContext;
    std::unique_ptr<GiDisplayWorldGeometry> m_worldGeometry;
    std::unique_ptr<GiDisplayViewportGeometry> m_viewportGeometry;
    std::unique_ptr<GiDisplayWorldDraw> m_worldDraw;
    std::unique_ptr<GiDisplayViewportDraw> m_viewportDraw;

    AcGeMatrix3d m_modelToWorld;
    std::vector<AcGeMatrix3d> m_transformStack; // the transforms in force before each push
    std::vector<std::unique_ptr<GiClipRegion>> m_clips;
    AcGiRegenType m_regenType = kAcGiStandardDisplay;
    bool m_dragging = false;
    bool m_abort = false;
    double m_deviation = 0.0;
    Adesk::UInt32 m_isolines = 4;
    AcDbDatabase* m_database = nullptr;
    bool m_plot = false;
    bool m_psOut = false;
    int m_nesting = 0;
    bool m_inViewportDraw = false;
    bool m_hasExtents = false;
    AcGePoint3d m_extentsMin;
    AcGePoint3d m_extentsMax;
};
} // namespace vdhost
