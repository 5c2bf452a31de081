#pragma once
// The geometry of the recording draw context (VdGiWorldDraw). Every primitive drawn into it
// becomes one or more new plain entities outside any database: made in model coordinates,
// transformed into world coordinates by the current model transform, stamped with the
// context's current traits and appended to the context's entity array.
//
// Curves are made in the model XY plane (the normals given with circles and polylines are not
// used; arcs and circles get the normal +Z) and the model transform carries them to their
// place. With the traits' fill type "always", circles, sectors, chords and polygons become
// SOLID hatches. Entities handed over whole through pline or draw are recorded as copies of
// themselves. An entity whose class cannot take the model transform is replaced by one that
// can (under a non-uniform scale a circle or an arc by an ellipse or an elliptical arc, a
// polyline with arcs by its lines and elliptical arcs).
//
// Primitives answer as the recording needs them: 0 when recorded (or nothing to record), 1
// for primitives this context does not record and for refused input, as listed with each.
//
// Clip boundaries pushed by the drawing code limit what is recorded while they are on the
// stack: polylines (and construction lines, world lines and points drawn through them) keep
// their pieces inside, polygons and the loops of hatches handed to draw are cut to their
// inside parts, texts keep the characters whose boxes lie inside, circles and the faces of
// large meshes are recorded whole or not at all. A boundary is the closed contour of its 2-D
// points (two points: their box) placed in its own plane through its point; locations are
// taken in plan, in the model coordinates of the primitive. With several boundaries a piece
// must lie inside all of them.

#include "VdObjectsExport.h"

#include "ge/AcArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldGeometry.h"

#include <vector>

class AcDbEntity;
class AcDbObjectId;
class AcDbHatch;
class AcDbText;
class AcGeCircArc3d;
class AcGePolyline3d;
class AcGiTextStyle;
class VdGiWorldDraw;

class VD_OBJECTS_API VdGiWorldGeometry : public AcGiWorldGeometry
{
public:
    ACRX_DECLARE_MEMBERS(VdGiWorldGeometry);

    explicit VdGiWorldGeometry(VdGiWorldDraw* drawContext);
    ~VdGiWorldGeometry() override;
    VdGiWorldGeometry(const VdGiWorldGeometry&) = delete;
    VdGiWorldGeometry& operator=(const VdGiWorldGeometry&) = delete;

    void getModelToWorldTransform(AcGeMatrix3d& transform) const override;
    void getWorldToModelTransform(AcGeMatrix3d& transform) const override;
    // The plane-to-world matrix of the normal (arbitrary axis rule); 0 for a zero vector.
    Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override;
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) override;
    // 0 with nothing pushed.
    Adesk::Boolean popModelTransform() override;
    // View-dependent transforms have no meaning here: nothing is pushed, the identity answered.
    AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint3d& offset) override;
    AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint2d& offset) override;
    AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint3d& extents) override;
    AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint2d& extents) override;
    AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior) override;

    Adesk::Boolean circle(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal) const override;
    Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second,
                          const AcGePoint3d& third) const override;
    Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                               const AcGeVector3d& startVector, const double sweepAngle,
                               const AcGiArcType arcType = kAcGiArcSimple) const override;
    Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                               const AcGiArcType arcType = kAcGiArcSimple) const override;
    // 1 (nothing recorded) for fewer than 2 points.
    Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                            const AcGeVector3d* normal = nullptr,
                            Adesk::GsMarker baseSubEntMarker = -1) const override;
    Adesk::Boolean polyline(const AcGiPolyline& polyline) const override;
    Adesk::Boolean polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* polylines) const override;
    Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override;
    Adesk::Boolean polyPolygon(Adesk::UInt32 nbPolygons, const Adesk::UInt32* vertexCounts,
                               const AcGePoint3d* vertexList, const AcCmEntityColor* outlineColors = nullptr,
                               const AcCmEntityColor* fillColors = nullptr) const override;
    Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* vertexList,
                        const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
                        const AcGiVertexData* vertexData = nullptr,
                        const bool autoGenerateNormals = true) const override;
    Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                         const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                         const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
                         const AcGiVertexData* vertexData = nullptr, const resbuf* resBuf = nullptr,
                         const bool autoGenerateNormals = true) const override;
    // In the working database's standard text style.
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                        const double height, const double width, const double oblique,
                        const ACHAR* msg) const override;
    // The whole string (length and raw are not used) in the text style record that matches the
    // style (textStyleIdFor).
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                        const ACHAR* msg, const Adesk::Int32 length, const Adesk::Boolean raw,
                        const AcGiTextStyle& textStyle) const override;
    // 1 (nothing recorded) when the points coincide.
    Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const override;
    Adesk::Boolean ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint) const override;
    // A copy of the whole polyline; the index and count are not used.
    Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex = 0,
                         Adesk::UInt32 numSegs = 0) const override;
    // A copy of the drawable, which must be an entity; its own drawing code is not run. 1 when
    // recorded, 0 for a null drawable or one that is not copied as an entity.
    Adesk::Boolean draw(AcGiDrawable* drawable) const override;
    Adesk::Boolean image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position, const AcGeVector3d& u,
                         const AcGeVector3d& v,
                         TransparencyMode transparencyMode = kTransparency8Bit) const override;
    Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const override;
    Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal, double majorAxisLength,
                                 double minorAxisLength, double startAngle, double endAngle, double tiltAngle,
                                 AcGiArcType arcType = kAcGiArcSimple) const override;
    // Keeps a copy of a boundary with a normal and at least 2 points (0 and nothing kept
    // otherwise); popClipBoundary frees the newest copy.
    Adesk::Boolean pushClipBoundary(AcGiClipBoundary* boundary) override;
    void popClipBoundary() override;
    // The two world points, mapped into model coordinates, as a two-point polyline.
    Adesk::Boolean worldLine(const AcGePoint3d points[2]) override;
    // Each point as a two-point polyline of zero length.
    Adesk::Boolean polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                             const AcGeVector3d* normals = nullptr,
                             const Adesk::GsMarker* subEntMarkers = nullptr) const override;
    Adesk::Boolean edge(const AcArray<AcGeCurve2d*>& edges) const override;
    void setExtents(AcGePoint3d* newExtents) const override;
    void startAttributesSegment() override;

    // Replaces the model transform outright and forgets the pushed ones.
    virtual void setModelTransform(const AcGeMatrix3d& transform);

    // The text style record of the working database that carries the style's fonts and flags:
    // the record named after the font's base name in upper case ("TXT" for txt.shx), else
    // "TXT(1)", "TXT(2)", ... the first that matches or does not exist yet (then created from
    // the style). The standard text style when no record can be made.
    static AcDbObjectId textStyleIdFor(const AcGiTextStyle& style);

private:
    // Places an entity made in model coordinates into world coordinates (replacing it when its
    // class refuses the transform), stamps and records it; evaluateHatches evaluates hatches
    // once they are placed.
    void record(AcDbEntity* entity, bool evaluateHatches = false) const;
    // The entity transformed by the current model transform, or, when its class refuses the
    // transform, entities of classes that take it (the given one is then deleted): an ellipse
    // for a circle or an arc, the lines and elliptical arcs of a polyline with arcs.
    void placeInto(AcDbEntity* entity, std::vector<AcDbEntity*>& placed) const;
    void makeCircle(const AcGePoint3d& center, double radius) const;
    void makeArc(const AcGeCircArc3d& arc, AcGiArcType arcType) const;
    void makePolyline(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges) const;
    void make3dPolyline(const std::vector<AcGePoint3d>& points) const;
    void makeSolidHatch(std::vector<AcGePoint3d> points, const std::vector<double>& bulges) const;
    // Records the text and answers it (it stays the context's).
    AcDbText* makeText(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                       const ACHAR* msg, const AcDbObjectId& styleId, double height, double widthFactor,
                       double oblique) const;

    // --- Clip boundaries ---
    using PointList = std::vector<AcGePoint3d>;
    // The closed contour of a boundary (its first point repeated at the end), in the
    // coordinates of the boundary's plane placed through its point.
    static AcGePolyline3d clipContour(const AcGiClipBoundary& boundary);
    // The pieces of an open line inside every boundary, in order along it.
    std::vector<PointList> clipOpenPoints(const PointList& points) const;
    // The closed pieces of a closed contour's area inside every boundary.
    std::vector<PointList> clipClosedPoints(const PointList& points) const;
    // True when every point is inside or on the contour of every boundary.
    bool isInsideClip(const PointList& points) const;
    // True when the circle's centre is not outside any boundary and no boundary edge meets it.
    bool isCircleInsideClip(const AcGePoint3d& center, double radius) const;
    // Cuts the loops of a hatch to the boundaries; false when nothing is left of it.
    bool clipHatch(AcDbHatch& hatch) const;
    // Records the characters of the text that lie inside the boundaries, one text per run.
    void clipText(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                  const ACHAR* msg, const AcGiTextStyle& measure, const AcDbObjectId& styleId) const;

    VdGiWorldDraw* m_drawContext;
    AcGeMatrix3d m_currentTransform;
    AcArray<AcGeMatrix3d> m_transformStack;
    AcArray<AcGiClipBoundary*> m_clipStack;
};
