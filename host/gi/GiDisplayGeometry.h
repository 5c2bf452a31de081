/*
 * Turns the drawing calls made on a geometry object into calls on one GiDisplayContext and hands
 * the context's result straight back. The class keeps no transform, clip or primitive state of its
 * own, so geometries built on the same context act on the same state. Transforms and clip
 * boundaries are pushed before the primitives they are to affect and popped after them. The const
 * drawing methods can still change the context, because it is held by reference.
 */
#pragma once
// The geometry interface members common to the display context's world and viewport
// geometries (Base is AcGiWorldGeometry or AcGiViewportGeometry): each forwards to the
// context, which records into its display list.

#include "gi/GiDisplayContext.h"

namespace vdhost
{
// Base is a parameter so that one set of overrides serves both interfaces. Each override makes the
// compiler check that Base declares a virtual method with the same signature, so a mismatch with
// either interface shows up as a build error here.
template <class Base> class GiDisplayGeometry : public Base
{
public:
    // The context must outlive this object, which keeps only a reference. Base is
    // default-constructed.
    explicit GiDisplayGeometry(GiDisplayContext& context) : m_context(context) {}

    // The answer is the transform in force at the moment of the call; a later push or pop can make
    // a kept copy stale.
    void getModelToWorldTransform(AcGeMatrix3d& transform) const override
    {
        m_context.getModelToWorldTransform(transform);
    }
    void getWorldToModelTransform(AcGeMatrix3d& transform) const override
    {
        m_context.getWorldToModelTransform(transform);
    }
    // Transforms nest, so every successful push needs its own popModelTransform, in reverse order;
    // otherwise later primitives are placed by a transform meant for earlier ones.
    Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override
    {
        return m_context.pushModelTransform(normal);
    }
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) override
    {
        return m_context.pushModelTransform(transform);
    }
    Adesk::Boolean popModelTransform() override { return m_context.popModelTransform(); }
    // Position, scale and orientation pushes return a matrix rather than a success flag, and are
    // undone by popModelTransform like the others.
    AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                       const AcGePoint3d& offset) override
    {
        return m_context.pushPositionTransform(behavior, offset);
    }
    AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                       const AcGePoint2d& offset) override
    {
        return m_context.pushPositionTransform(behavior, offset);
    }
    AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint3d& extents) override
    {
        return m_context.pushScaleTransform(behavior, extents);
    }
    AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint2d& extents) override
    {
        return m_context.pushScaleTransform(behavior, extents);
    }
    AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior) override
    {
        return m_context.pushOrientationTransform(behavior);
    }
    Adesk::Boolean circle(const AcGePoint3d& center, const double radius,
                          const AcGeVector3d& normal) const override
    {
        return m_context.circle(center, radius, normal);
    }
    Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second,
                          const AcGePoint3d& third) const override
    {
        return m_context.circle(first, second, third);
    }
    // Default arguments are chosen by the static type the caller uses, not by the override that
    // runs, so the defaults repeated in this class need to stay equal to those in Base.
    Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                               const AcGeVector3d& startVector, const double sweepAngle,
                               const AcGiArcType arcType = kAcGiArcSimple) const override
    {
        return m_context.circularArc(center, radius, normal, startVector, sweepAngle, arcType);
    }
    Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                               const AcGiArcType arcType = kAcGiArcSimple) const override
    {
        return m_context.circularArc(start, point, end, arcType);
    }
    Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                            const AcGeVector3d* normal = nullptr,
                            Adesk::GsMarker baseSubEntMarker = -1) const override
    {
        return m_context.polyline(nbPoints, vertexList, normal, baseSubEntMarker);
    }
    Adesk::Boolean polyline(const AcGiPolyline& polyline) const override
    {
        return m_context.polyline(polyline);
    }
    Adesk::Boolean polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* polylines) const override
    {
        return m_context.polyPolyline(nbPolylines, polylines);
    }
    Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override
    {
        return m_context.polygon(nbPoints, vertexList);
    }
    // vertexList holds the polygons' vertices end to end: with nbPolygons 2 and vertexCounts {3,
    // 4} it needs 7 points, the second polygon starting at index 3.
    Adesk::Boolean polyPolygon(Adesk::UInt32 nbPolygons, const Adesk::UInt32* vertexCounts,
                               const AcGePoint3d* vertexList, const AcCmEntityColor* outlineColors = nullptr,
                               const AcCmEntityColor* fillColors = nullptr) const override
    {
        return m_context.polyPolygon(nbPolygons, vertexCounts, vertexList, outlineColors, fillColors);
    }
    // Vertices form a grid, so 3 rows and 4 columns need 12 points and give 2 x 3 = 6 faces. The
    // unnamed vertex data and flag are dropped here, so per-vertex normals and colours do not
    // reach the context.
    Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* vertexList,
                        const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
                        const AcGiVertexData* = nullptr, const bool = true) const override
    {
        return m_context.mesh(rows, columns, vertexList, edgeData, faceData);
    }
    // faceListSize counts integers, not faces: one quadrilateral is {4, 0, 1, 2, 3}, size 5. The
    // vertex data, the resbuf and the flag are dropped here.
    Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                         const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                         const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
                         const AcGiVertexData* = nullptr, const resbuf* = nullptr,
                         const bool = true) const override
    {
        return m_context.shell(nbVertex, vertexList, faceListSize, faceList, edgeData, faceData);
    }
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                        const AcGeVector3d& direction, const double height, const double width,
                        const double oblique, const ACHAR* msg) const override
    {
        return m_context.text(position, normal, direction, height, width, oblique, msg);
    }
    // Size and slant come from textStyle here, where the overload above takes them as arguments.
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                        const AcGeVector3d& direction, const ACHAR* msg, const Adesk::Int32 length,
                        const Adesk::Boolean raw, const AcGiTextStyle& textStyle) const override
    {
        return m_context.text(position, normal, direction, msg, length, raw, textStyle);
    }
    Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const override
    {
        return m_context.xline(first, second);
    }
    Adesk::Boolean ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint) const override
    {
        return m_context.ray(basePoint, throughPoint);
    }
    // Hands the context this geometry object as well as the polyline. The interface makes the
    // method const, so the cast is needed to pass a non-const reference; changing the object
    // through it is defined only if the object was not itself created const.
    Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex = 0,
                         Adesk::UInt32 numSegs = 0) const override
    {
        return m_context.pline(const_cast<GiDisplayGeometry&>(*this), lwBuf, fromIndex, numSegs);
    }
    Adesk::Boolean draw(AcGiDrawable* drawable) const override { return m_context.drawNested(drawable); }
    // Records the image's frame; the pixels are not kept.
    Adesk::Boolean image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position,
                         const AcGeVector3d& u, const AcGeVector3d& v,
                         AcGiGeometry::TransparencyMode = AcGiGeometry::kTransparency8Bit) const override
    {
        return m_context.image(imageSource, position, u, v);
    }
    Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const override
    {
        return m_context.rowOfDots(count, start, step);
    }
    Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal,
                                 double majorAxisLength, double minorAxisLength, double startAngle,
                                 double endAngle, double tiltAngle,
                                 AcGiArcType arcType = kAcGiArcSimple) const override
    {
        return m_context.ellipticalArc(center, normal, majorAxisLength, minorAxisLength, startAngle, endAngle,
                                       tiltAngle, arcType);
    }
    // Pair each push with popClipBoundary: GiDisplayGiContext reports boundary clipping for as
    // long as the context's clip depth is above zero.
    Adesk::Boolean pushClipBoundary(AcGiClipBoundary* boundary) override
    {
        return m_context.pushClipBoundary(boundary);
    }
    void popClipBoundary() override { m_context.popClipBoundary(); }
    // The points are world coordinates, not model ones. The language does not enforce the 2 in the
    // parameter, so the caller must supply both points.
    Adesk::Boolean worldLine(const AcGePoint3d points[2]) override { return m_context.worldLine(points); }
    Adesk::Boolean polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                             const AcGeVector3d* normals = nullptr,
                             const Adesk::GsMarker* subEntMarkers = nullptr) const override
    {
        return m_context.polypoint(nbPoints, vertexList, normals, subEntMarkers);
    }
    Adesk::Boolean edge(const AcArray<AcGeCurve2d*>& edges) const override { return m_context.edge(edges); }

protected:
    GiDisplayContext& m_context;
};
} // namespace vdhost
