#pragma once
// The primitives a drawable draws with, and the model transforms and clip boundaries they
// are drawn under. Points are in model coordinates: the model transforms pushed and not yet
// popped map them to world coordinates. Every primitive answers true when the drawing is to
// stop (the regeneration was aborted), false to go on. Implementations override the members
// in this order.

#include "ge/AcArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcCmEntityColor.h"
#include "gi/AcGi.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcDbPolyline;
class AcGeCurve2d;
class AcGiDrawable;
class AcGiEdgeData;
class AcGiFaceData;
class AcGiImageBGRA32;
class AcGiPolyline;
class AcGiTextStyle;
class AcGiVertexData;
struct AcGiClipBoundary;
struct resbuf;

class AcGiGeometry : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcGiGeometry);

    // How image() treats the alpha bytes of its pixels.
    enum TransparencyMode
    {
        kTransparencyOff = 0,
        kTransparency1Bit = 1,
        kTransparency8Bit = 2
    };

    virtual void getModelToWorldTransform(AcGeMatrix3d& transform) const = 0;
    virtual void getWorldToModelTransform(AcGeMatrix3d& transform) const = 0;

    // Model transforms stack: each push composes with the transform in force (new model
    // coordinates = the pushed matrix applied first); popModelTransform undoes the last push.
    // The normal form pushes the plane-to-world matrix of that normal (arbitrary axis rule).
    virtual Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) = 0;
    virtual Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) = 0;
    virtual Adesk::Boolean popModelTransform() = 0;
    // Transforms computed from the view (see AcGi.h for the behaviours); each pushes the
    // answered matrix, to be popped with popModelTransform.
    virtual AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                               const AcGePoint3d& offset) = 0;
    virtual AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                               const AcGePoint2d& offset) = 0;
    virtual AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior,
                                            const AcGePoint3d& extents) = 0;
    virtual AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior,
                                            const AcGePoint2d& extents) = 0;
    virtual AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior) = 0;

    virtual Adesk::Boolean circle(const AcGePoint3d& center, const double radius,
                                  const AcGeVector3d& normal) const = 0;
    virtual Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second,
                                  const AcGePoint3d& third) const = 0;
    // Counter-clockwise about the normal from the start vector through the sweep (radians).
    virtual Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius,
                                       const AcGeVector3d& normal, const AcGeVector3d& startVector,
                                       const double sweepAngle,
                                       const AcGiArcType arcType = kAcGiArcSimple) const = 0;
    virtual Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                       const AcGePoint3d& end,
                                       const AcGiArcType arcType = kAcGiArcSimple) const = 0;
    // With a base marker other than -1, segment i (from 0) gets the marker base + i; with -1
    // every segment gets the traits' current marker. The normal, when given, is the normal
    // of the plane the points lie in (a hint; lines need none).
    virtual Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                    const AcGeVector3d* normal = nullptr,
                                    Adesk::GsMarker baseSubEntMarker = -1) const = 0;
    virtual Adesk::Boolean polyline(const AcGiPolyline& polyline) const = 0;
    virtual Adesk::Boolean polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* polylines) const = 0;
    // A closed polygon, filled when the traits' fill type is kAcGiFillAlways.
    virtual Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const = 0;
    // nbPolygons polygons of vertexCounts[i] vertices each, taken in turn from vertexList;
    // per-polygon outline and fill colours when the arrays are given (fill colours fill the
    // polygon whatever the fill type).
    virtual Adesk::Boolean polyPolygon(Adesk::UInt32 nbPolygons, const Adesk::UInt32* vertexCounts,
                                       const AcGePoint3d* vertexList,
                                       const AcCmEntityColor* outlineColors = nullptr,
                                       const AcCmEntityColor* fillColors = nullptr) const = 0;
    // rows x columns vertices, row by row.
    virtual Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns,
                                const AcGePoint3d* vertexList, const AcGiEdgeData* edgeData = nullptr,
                                const AcGiFaceData* faceData = nullptr,
                                const AcGiVertexData* vertexData = nullptr,
                                const bool autoGenerateNormals = true) const = 0;
    // Face list: for each face its vertex count n then n vertex indices; a negative count
    // marks a hole of the face before it.
    virtual Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                                 const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                                 const AcGiEdgeData* edgeData = nullptr,
                                 const AcGiFaceData* faceData = nullptr,
                                 const AcGiVertexData* vertexData = nullptr, const resbuf* resBuf = nullptr,
                                 const bool autoGenerateNormals = true) const = 0;
    // Text in the current text style's font (txt): height, width factor, oblique (radians).
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                const AcGeVector3d& direction, const double height, const double width,
                                const double oblique, const ACHAR* msg) const = 0;
    // length -1 for the whole string; raw true draws %% codes and control characters as typed.
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                const AcGeVector3d& direction, const ACHAR* msg, const Adesk::Int32 length,
                                const Adesk::Boolean raw, const AcGiTextStyle& textStyle) const = 0;
    // Infinite in both directions through the two points.
    virtual Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const = 0;
    // From the base point, infinite through the second point.
    virtual Adesk::Boolean ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint) const = 0;
    // numSegs 0: every segment from fromIndex on.
    virtual Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex = 0,
                                 Adesk::UInt32 numSegs = 0) const = 0;
    // A nested drawable, drawn under the transforms and clip boundaries in force.
    virtual Adesk::Boolean draw(AcGiDrawable* drawable) const = 0;
    // The image's lower left corner at position, u and v spanning its width and height.
    virtual Adesk::Boolean image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position,
                                 const AcGeVector3d& u, const AcGeVector3d& v,
                                 TransparencyMode transparencyMode = kTransparency8Bit) const = 0;
    virtual Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const = 0;
    // Angles in radians; the tilt turns the major axis from the normal's plane X axis.
    virtual Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal,
                                         double majorAxisLength, double minorAxisLength, double startAngle,
                                         double endAngle, double tiltAngle,
                                         AcGiArcType arcType = kAcGiArcSimple) const = 0;
    // False (and nothing pushed) when the boundary is unusable (fewer than 2 points).
    virtual Adesk::Boolean pushClipBoundary(AcGiClipBoundary* boundary) = 0;
    virtual void popClipBoundary() = 0;
    // A line between two world points, whatever the model transforms.
    virtual Adesk::Boolean worldLine(const AcGePoint3d points[2]) = 0;
    virtual Adesk::Boolean polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                     const AcGeVector3d* normals = nullptr,
                                     const Adesk::GsMarker* subEntMarkers = nullptr) const = 0;
    // A closed 2-D boundary made of curves in the XY plane of the model (hatch edges).
    virtual Adesk::Boolean edge(const AcArray<AcGeCurve2d*>& edges) const = 0;
};
