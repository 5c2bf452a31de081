/*
 * Turns drawn primitives into new database entities and hands them to the recording draw context.
 * Open point lists, polygons, circles, text and hatches are first cut or tested against the clip
 * boundaries in model coordinates; a make function then builds the entity, and record carries it
 * into world coordinates, stamps it with the current traits and appends it. Two stacks live across
 * calls: the model transforms, whose product is kept ready, and the clip boundaries, which are
 * applied one after another. Transforms, boundaries and traits therefore have to be set before the
 * primitive they are meant for is drawn.
 */
#include "VdGiWorldGeometry.h"

#include "VdGiWorldDraw.h"
#include "VdMtMathematics.h"
#include "vdutGeometry.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbFace.h"
#include "db/AcDbFaceRecord.h"
#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyFaceMesh.h"
#include "db/AcDbPolyFaceMeshVertex.h"
#include "db/AcDbPolygonMesh.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/AcDbXline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePolyline3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <memory>
#include <string>

ACRX_NO_CONS_DEFINE_MEMBERS(VdGiWorldGeometry, AcGiWorldGeometry)

namespace vdGiWorldGeometry
{
namespace
{
constexpr double kTwoPi = 6.28318530717958647692;
// Construction lines clipped as polylines run this far each way.
constexpr double kFarAway = 1e10;
// Meshes with this many rows or columns are recorded face by face (a polygon mesh counts
// its rows and columns in 16 bits and its cells below this).
constexpr Adesk::UInt32 kMeshFaceLimit = 256;

// Compares exactly, without a tolerance: the callers choose between a flat polyline with one
// elevation and a 3D polyline by this answer, and a flat one would lose even a small difference in
// z. An empty list counts as level.
bool vdgiAllZEqual(const std::vector<AcGePoint3d>& points)
{
    for (const AcGePoint3d& p : points)
        if (!(p.z == points.front().z))
            return false;
    return true;
}

// Angle of the point about the centre, from +X in the XY plane.
double vdgiAngleInPlan(const AcGePoint3d& center, const AcGePoint3d& point)
{
    return (point - center).angleOnPlane(AcGePlane::kXYPlane);
}

// The base name of a font file in upper case: "C:\\fonts\\txt.shx" -> "TXT".
std::wstring vdgiFontBaseName(const AcGiTextStyle& style)
{
    std::wstring font = style.fileName();
    // A style without a main font file is named after its big font instead.
    if (font.empty())
        font = style.bigFontFileName();
    // The path goes before the extension, because a folder name may contain a dot: in
    // "C:\\my.fonts\\txt" the last dot belongs to the folder, and cutting there first would leave
    // "my" instead of "TXT".
    const std::size_t slash = font.find_last_of(L"\\/:");
    if (slash != std::wstring::npos)
        font.erase(0, slash + 1);
    const std::size_t dot = font.find_last_of(L'.');
    if (dot != std::wstring::npos)
        font.erase(dot);
    // The result becomes a text style name, and symbol table names hold at most 255 characters.
    if (font.size() > 255)
        font.resize(255);
    for (wchar_t& c : font)
        c = static_cast<wchar_t>(std::towupper(c));
    return font;
}

// Compares without regard to case, as font file names are compared on Windows; both pointers must
// be non-null, which vdgiRecordMatches checks first.
bool vdgiSameName(const ACHAR* a, const ACHAR* b)
{
    std::wstring x = a, y = b;
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::towupper(x[i]) != std::towupper(y[i]))
            return false;
    return true;
}

// True when the record carries the style's fonts and its vertical, backward and upside-down
// flags (sizes are not compared).
bool vdgiRecordMatches(const AcDbTextStyleTableRecord& record, const AcGiTextStyle& style)
{
    const ACHAR* recordFont = record.fileName();
    const ACHAR* recordBigFont = record.bigFontFileName();
    const ACHAR* styleFont = style.fileName();
    const ACHAR* styleBigFont = style.bigFontFileName();
    // A font name that cannot be read makes the record a mismatch, so that textStyleIdFor goes on
    // to another name instead of reusing a style it cannot compare.
    if (recordFont == nullptr || recordBigFont == nullptr || styleFont == nullptr || styleBigFont == nullptr)
        return false;
    const Adesk::UInt8 flags = record.flagBits();
    // The file names are compared in full, extension and folder included: "txt" and "txt.shx" are
    // different fonts here although both give the base name "TXT".
    return vdgiSameName(recordFont, styleFont) && vdgiSameName(recordBigFont, styleBigFont) &&
           record.isVertical() == style.isVertical() && ((flags & 0x02) != 0) == style.isBackward() &&
           ((flags & 0x04) != 0) == style.isUpsideDown();
}

// An ellipse (or elliptical arc) on the same curve as a circle or an arc: unlike those it
// takes any affine transform.
AcDbEntity* vdgiEllipseFor(const AcDbEntity& entity)
{
    AcDbEllipse* ellipse = nullptr;
    if (const AcDbCircle* circle = AcDbCircle::cast(&entity))
    {
        // The radius ratio 1.0 makes the ellipse round. Any direction in the circle's plane serves
        // as major axis, since a full circle has no start point to preserve.
        const AcGeVector3d normal = circle->normal();
        const AcGeVector3d major = normal.perpVector().normal() * circle->radius();
        ellipse = new AcDbEllipse(circle->center(), normal, major, 1.0);
    }
    else if (const AcDbArc* arc = AcDbArc::cast(&entity))
    {
        // The major axis along the arc's angle 0, so the angles carry over unchanged.
        const AcGeVector3d normal = arc->normal();
        const AcGeVector3d major = AcGeMatrix3d::planeToWorld(normal) * AcGeVector3d::kXAxis * arc->radius();
        // An arc may run through angle 0, but the ellipse needs an end above its start: an arc
        // from 5.5 to 1.0 becomes 5.5 to 7.283.
        double end = arc->endAngle();
        if (end <= arc->startAngle())
            end += kTwoPi;
        ellipse = new AcDbEllipse(arc->center(), normal, major, 1.0, arc->startAngle(), end);
    }
    return ellipse;
}
} // namespace
} // namespace vdGiWorldGeometry

using namespace vdGiWorldGeometry;

// Keeps a plain pointer to the context that owns this object. Nothing may be called through it
// here, because the context is still under construction at this moment.
VdGiWorldGeometry::VdGiWorldGeometry(VdGiWorldDraw* drawContext) : m_drawContext(drawContext)
{
}

VdGiWorldGeometry::~VdGiWorldGeometry()
{
    // Boundaries that were pushed and not popped are still owned by the stack and are freed here.
    for (int i = 0; i < m_clipStack.length(); ++i)
        delete m_clipStack[i];
}

// --- Model transforms ------------------------------------------------------------------------

void VdGiWorldGeometry::getModelToWorldTransform(AcGeMatrix3d& transform) const
{
    transform = m_currentTransform;
}

void VdGiWorldGeometry::getWorldToModelTransform(AcGeMatrix3d& transform) const
{
    transform = m_currentTransform.inverse();
}

Adesk::Boolean VdGiWorldGeometry::pushModelTransform(const AcGeVector3d& normal)
{
    // A zero normal defines no plane. Nothing is pushed then, so a caller that gets kFalse must
    // not pop for it.
    if (normal.isZeroLength())
        return Adesk::kFalse;
    return pushModelTransform(AcGeMatrix3d::planeToWorld(normal));
}

Adesk::Boolean VdGiWorldGeometry::pushModelTransform(const AcGeMatrix3d& transform)
{
    // The matrix goes on the stack only so that popModelTransform can undo it; drawing uses the
    // product alone. Multiplying on the right makes the newest transform act first on a point:
    // after pushing a move by (10, 0, 0) and then a scale by 2, the point (1, 0, 0) becomes (2, 0,
    // 0) and then (12, 0, 0).
    m_transformStack.append(transform);
    m_currentTransform = m_currentTransform * transform;
    return Adesk::kTrue;
}

Adesk::Boolean VdGiWorldGeometry::popModelTransform()
{
    if (m_transformStack.isEmpty())
        return Adesk::kFalse;
    // The last push multiplied on the right, so its inverse on the right cancels it: C * T *
    // inverse(T) = C. This has to happen before the matrix leaves the stack.
    m_currentTransform = m_currentTransform * m_transformStack.last().inverse();
    m_transformStack.removeLast();
    return Adesk::kTrue;
}

AcGeMatrix3d VdGiWorldGeometry::pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint3d&)
{
    return AcGeMatrix3d::kIdentity;
}

AcGeMatrix3d VdGiWorldGeometry::pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint2d&)
{
    return AcGeMatrix3d::kIdentity;
}

AcGeMatrix3d VdGiWorldGeometry::pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d&)
{
    return AcGeMatrix3d::kIdentity;
}

AcGeMatrix3d VdGiWorldGeometry::pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint2d&)
{
    return AcGeMatrix3d::kIdentity;
}

AcGeMatrix3d VdGiWorldGeometry::pushOrientationTransform(AcGiOrientationTransformBehavior)
{
    return AcGeMatrix3d::kIdentity;
}

void VdGiWorldGeometry::setModelTransform(const AcGeMatrix3d& transform)
{
    // Replaces the product outright. The stack is emptied with it, because undoing an earlier push
    // would multiply an inverse into a product that no longer contains that push.
    m_currentTransform = transform;
    m_transformStack.setLogicalLength(0);
}

// --- Recording -------------------------------------------------------------------------------

void VdGiWorldGeometry::placeInto(AcDbEntity* entity, std::vector<AcDbEntity*>& placed) const
{
    if (entity->transformBy(m_currentTransform) == Acad::eOk)
    {
        placed.push_back(entity);
        return;
    }
    // The class refuses the transform (a circle, an arc or a polyline with arcs under a
    // non-uniform scale): entities of classes that take it stand in for the entity.
    if (std::unique_ptr<AcDbEntity> ellipse{vdgiEllipseFor(*entity)})
    {
        // The original is deleted only once the ellipse has taken the transform. If the ellipse
        // refuses as well, it is freed with its pointer and the original is recorded untransformed
        // below.
        if (ellipse->transformBy(m_currentTransform) == Acad::eOk)
        {
            delete entity;
            placed.push_back(ellipse.release());
            return;
        }
    }
    else if (AcDbPolyline::cast(entity) != nullptr)
    {
        // Its lines and arcs one by one: the arcs become elliptical arcs.
        AcDbVoidPtrArray pieces;
        // Explode gives the pieces in the same model coordinates as the polyline, so each piece
        // still needs the full current transform.
        if (entity->explode(pieces) == Acad::eOk && !pieces.isEmpty())
        {
            delete entity;
            // The recursion ends after one level: the pieces are lines and arcs, lines take the
            // transform directly and arcs go through the ellipse branch.
            for (int i = 0; i < pieces.length(); ++i)
                placeInto(static_cast<AcDbEntity*>(pieces[i]), placed);
            return;
        }
        // A failed explode may still have delivered some pieces; they are freed, since the whole
        // polyline is recorded instead.
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<AcDbEntity*>(pieces[i]);
    }
    // Nothing takes the transform: recorded as it is.
    placed.push_back(entity);
}

void VdGiWorldGeometry::record(AcDbEntity* entity, bool evaluateHatches) const
{
    std::vector<AcDbEntity*> placed;
    placeInto(entity, placed);
    for (AcDbEntity* item : placed)
    {
        // A hatch is evaluated where it lies: after the transform, before the stamp.
        if (evaluateHatches)
            if (AcDbHatch* hatch = AcDbHatch::cast(item))
                hatch->evaluateHatch();
        m_drawContext->applyTraits(item);
        m_drawContext->appendEntity(item);
    }
}

void VdGiWorldGeometry::makeCircle(const AcGePoint3d& center, double radius) const
{
    // A circle is recorded whole or not at all; it is not cut into arcs at the boundary.
    if (!isCircleInsideClip(center, radius))
        return;
    if (m_drawContext->subEntityTraits().fillType() == kAcGiFillAlways)
    {
        // A filled circle is drawn as two half circles. A bulge is the tangent of a quarter of the
        // sweep, so 180 degrees gives tan(45 degrees) = 1. With centre (0, 0) and radius 2 the
        // loop runs (-2, 0), (2, 0), (-2, 0), with bulge 1 on both segments.
        const AcGeVector3d x = AcGeVector3d::kXAxis * radius;
        makeSolidHatch({center - x, center + x, center - x}, {1.0, 1.0});
        return;
    }
    record(new AcDbCircle(center, AcGeVector3d::kZAxis, radius));
}

void VdGiWorldGeometry::makeArc(const AcGeCircArc3d& arc, AcGiArcType arcType) const
{
    // The bulge carries the arc's sweep and its sense of turning into the polyline and hatch
    // forms, where the arc is just the first segment between two vertices.
    double bulge = 0.0;
    vdutGetBulgeFromCurve3d(&arc, bulge);
    const AcGePoint3d center = arc.center();
    const AcGePoint3d start = arc.startPoint();
    const AcGePoint3d end = arc.endPoint();
    const bool fill = m_drawContext->subEntityTraits().fillType() == kAcGiFillAlways;
    switch (arcType)
    {
    case kAcGiArcSimple:
    {
        // An arc entity is stored as two angles and runs counter-clockwise from the first to the
        // second. A negative bulge means the curve runs clockwise, so the angles change places: a
        // quarter from pi/2 down to 0 is recorded as the arc from 0 to pi/2, which covers the same
        // points.
        double startAngle = vdgiAngleInPlan(center, start);
        double endAngle = vdgiAngleInPlan(center, end);
        if (bulge < 0.0)
            std::swap(startAngle, endAngle);
        record(new AcDbArc(center, arc.radius(), startAngle, endAngle));
        break;
    }
    // The sector's outline is the arc, then a straight line to the centre and one back to the
    // start. The first point is repeated at the end, which makePolyline takes as the sign of a
    // closed outline.
    case kAcGiArcSector:
        if (fill)
            makeSolidHatch({start, end, center, start}, {bulge, 0.0, 0.0});
        else
            makePolyline({start, end, center, start}, {bulge, 0.0, 0.0});
        break;
    // The chord form closes the arc with one straight segment from its end back to its start. A
    // simple arc has no area, so the fill type matters only for the sector and the chord.
    case kAcGiArcChord:
        if (fill)
            makeSolidHatch({start, end, start}, {bulge, 0.0});
        else
            makePolyline({start, end, start}, {bulge, 0.0});
        break;
    default:
        break;
    }
}

void VdGiWorldGeometry::makePolyline(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges) const
{
    if (points.empty())
        return;
    // A repeated first point means closed. It is dropped from the vertices and replaced by the
    // closed flag, otherwise the polyline would carry a closing segment of no length: the four
    // points A, B, C, A give three vertices and a closed polyline.
    const bool closed = points.size() > 1 && points.front().isEqualTo(points.back());
    const std::size_t count = closed ? points.size() - 1 : points.size();
    auto* polyline = new AcDbPolyline(static_cast<unsigned int>(count));
    for (std::size_t i = 0; i < count; ++i)
    {
        // Bulge i belongs to the segment from vertex i to the next; a list that is too short, or
        // empty, leaves the remaining segments straight.
        const double bulge = i < bulges.size() ? bulges[i] : 0.0;
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(points[i].x, points[i].y), bulge, -1.0, -1.0);
    }
    // The vertices are 2D, so the height of the first point stands for all of them. Callers with
    // points of differing z use make3dPolyline instead.
    polyline->setElevation(points.front().z);
    // Two equal points, as polypoint sends for a dot, count as closed and leave a single vertex.
    // It is added a second time, so that the polyline has one segment of no length, and the
    // polyline stays open.
    if (polyline->numVerts() == 1)
        polyline->addVertexAt(1, AcGePoint2d(points.front().x, points.front().y), 0.0, -1.0, -1.0);
    else
        polyline->setClosed(closed);
    record(polyline);
}

void VdGiWorldGeometry::make3dPolyline(const std::vector<AcGePoint3d>& points) const
{
    // The list must not be empty, since its first and last points are read below; polyline and
    // polygon pass at least two points.
    AcGePoint3dArray vertices(static_cast<int>(points.size()));
    for (const AcGePoint3d& p : points)
        vertices.append(p);
    const bool closed = points.front().isEqualTo(points.back());
    record(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices, closed));
}

void VdGiWorldGeometry::makeSolidHatch(std::vector<AcGePoint3d> points, const std::vector<double>& bulges) const
{
    if (points.empty())
        return;
    // A loop has to return to its start, so an open list is closed here. The list is taken by
    // value for this reason: the added point does not reach the caller.
    if (!points.back().isEqualTo(points.front()))
        points.push_back(points.front());
    AcGePoint2dArray vertices(static_cast<int>(points.size()));
    AcGeDoubleArray loopBulges(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // Vertices and bulges must have the same count. The closing point gets bulge 0 as no
        // segment leaves it: the sector's four points with three bulges end as {bulge, 0, 0, 0}.
        vertices.append(AcGePoint2d(points[i].x, points[i].y));
        loopBulges.append(i < bulges.size() ? bulges[i] : 0.0);
    }
    auto* hatch = new AcDbHatch();
    hatch->setAssociative(false);
    hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    hatch->setElevation(points.front().z);
    hatch->appendLoop(AcDbHatch::kPolyline, vertices, loopBulges);
    // The fill is evaluated by record, after the transform, so it is computed for the hatch's
    // final place.
    record(hatch, true);
}

AcDbText* VdGiWorldGeometry::makeText(const AcGePoint3d& position, const AcGeVector3d& normal,
                                      const AcGeVector3d& direction, const ACHAR* msg, const AcDbObjectId& styleId,
                                      double height, double widthFactor, double oblique) const
{
    auto* text = new AcDbText();
    text->setNormal(normal);
    text->setTextStyle(styleId);
    text->setPosition(position);
    text->setTextString(msg);
    text->setHeight(height);
    text->setOblique(oblique);
    text->setWidthFactor(widthFactor);
    // A text's rotation is measured in the plane of its own normal, so the direction vector is
    // turned into an angle on that plane and not in plan.
    text->setRotation(direction.angleOnPlane(AcGePlane(AcGePoint3d::kOrigin, normal)));
    // A text takes every transform: it is recorded itself.
    record(text);
    // The pointer stays valid after recording, but the text belongs to the recorded list now.
    // clipText uses the pointer to lengthen the string and must not delete it.
    return text;
}

// --- Primitives ------------------------------------------------------------------------------

Adesk::Boolean VdGiWorldGeometry::circle(const AcGePoint3d& center, const double radius,
                                         const AcGeVector3d& /*normal*/) const
{
    makeCircle(center, radius);
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::circle(const AcGePoint3d& first, const AcGePoint3d& second,
                                         const AcGePoint3d& third) const
{
    const AcGeCircArc3d through(first, second, third);
    makeCircle(through.center(), through.radius());
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::circularArc(const AcGePoint3d& center, const double radius,
                                              const AcGeVector3d& normal, const AcGeVector3d& startVector,
                                              const double sweepAngle, const AcGiArcType arcType) const
{
    // A negative sweep turns clockwise about the normal: counter-clockwise about its opposite.
    const double sweep = std::min(std::fabs(sweepAngle), kTwoPi);
    const AcGeVector3d arcNormal = sweepAngle < 0.0 ? -normal : normal;
    // The start vector is the arc's angle 0, so the arc runs from 0 to the sweep. A sweep of -pi/2
    // about +Z becomes pi/2 about -Z and reaches the same end point; sweeps beyond a full turn
    // were cut to one turn above.
    makeArc(AcGeCircArc3d(center, arcNormal, startVector, radius, 0.0, sweep), arcType);
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                              const AcGePoint3d& end, const AcGiArcType arcType) const
{
    makeArc(AcGeCircArc3d(start, point, end), arcType);
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                           const AcGeVector3d* /*normal*/, Adesk::GsMarker /*marker*/) const
{
    // One point makes no line; the kTrue answer also stops the loop in polypoint.
    if (nbPoints < 2 || vertexList == nullptr)
        return Adesk::kTrue;
    const PointList points(vertexList, vertexList + nbPoints);
    // Clipping may leave no piece, the whole line or several pieces, and each piece becomes an
    // entity of its own.
    for (const PointList& piece : clipOpenPoints(points))
    {
        if (piece.size() < 2)
            continue;
        // The choice is made for each piece, not for the whole line: a sloping path can leave one
        // level piece and one that is not.
        if (!vdgiAllZEqual(piece))
            make3dPolyline(piece);
        else
            makePolyline(piece, {});
    }
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::polyline(const AcGiPolyline&) const
{
    return Adesk::kTrue;
}

Adesk::Boolean VdGiWorldGeometry::polyPolyline(Adesk::UInt32, const AcGiPolyline*) const
{
    return Adesk::kTrue;
}

Adesk::Boolean VdGiWorldGeometry::polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const
{
    if (nbPoints == 0 || vertexList == nullptr)
        return Adesk::kFalse;
    // The outline is closed before clipping, so that the last side takes part in the cut. A square
    // given as four points goes on as five.
    PointList closed(vertexList, vertexList + nbPoints);
    if (!closed.back().isEqualTo(closed.front()))
        closed.push_back(closed.front());
    for (const PointList& points : clipClosedPoints(closed))
    {
        // An outline that is not level becomes a 3D polyline whatever the fill type, since a hatch
        // has a single elevation.
        if (!vdgiAllZEqual(points))
        {
            if (points.size() >= 2)
                make3dPolyline(points);
        }
        else if (m_drawContext->subEntityTraits().fillType() == kAcGiFillAlways)
        {
            // The closing point is counted here as well, so a filled outline that is only a line
            // there and back still passes with three points.
            if (points.size() >= 3)
                makeSolidHatch(points, {});
        }
        else if (points.size() >= 2)
            makePolyline(points, {});
    }
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::polyPolygon(Adesk::UInt32, const Adesk::UInt32*, const AcGePoint3d*,
                                              const AcCmEntityColor*, const AcCmEntityColor*) const
{
    return Adesk::kTrue;
}

Adesk::Boolean VdGiWorldGeometry::mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns,
                                       const AcGePoint3d* vertexList, const AcGiEdgeData*, const AcGiFaceData*,
                                       const AcGiVertexData*, const bool) const
{
    if (rows == 0 || columns == 0 || vertexList == nullptr)
        return Adesk::kFalse;
    if (rows < kMeshFaceLimit && columns < kMeshFaceLimit)
    {
        // The points are taken row after row. With both counts at most 255 the product is at most
        // 65025, far within the range of int.
        AcGePoint3dArray vertices(static_cast<int>(rows * columns));
        for (Adesk::UInt32 i = 0; i < rows * columns; ++i)
            vertices.append(vertexList[i]);
        record(new AcDbPolygonMesh(AcDb::kSimpleMesh, static_cast<Adesk::Int16>(rows),
                                   static_cast<Adesk::Int16>(columns), vertices, Adesk::kFalse, Adesk::kFalse));
        return Adesk::kFalse;
    }
    // Cells lie between neighbouring rows and columns, so a mesh of 300 by 2 points gives 299
    // faces and a single row gives none.
    for (Adesk::UInt32 r = 0; r + 1 < rows; ++r)
        for (Adesk::UInt32 c = 0; c + 1 < columns; ++c)
        {
            // Widening before the multiplication keeps the index of a large mesh from overflowing
            // 32 bits.
            const std::size_t at = static_cast<std::size_t>(r) * columns + c;
            // The corners go round the cell, not across it: with 4 columns, row 1 and column 2
            // start at index 6 and give 6, 7, 11, 10. Taking 10 before 11 would twist the face.
            const PointList corners = {vertexList[at], vertexList[at + 1], vertexList[at + columns + 1],
                                       vertexList[at + columns]};
            // Faces are not cut: one with a corner outside a boundary is dropped whole.
            if (isInsideClip(corners))
                record(new AcDbFace(corners[0], corners[1], corners[2], corners[3]));
        }
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                                        const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                                        const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*,
                                        const resbuf*, const bool) const
{
    if (vertexList == nullptr)
        return Adesk::kFalse;
    // All vertices go in before the first face record, in list order, because the records refer to
    // them by position.
    auto* polyFace = new AcDbPolyFaceMesh();
    for (Adesk::UInt32 i = 0; i < nbVertex; ++i)
        polyFace->appendVertex(new AcDbPolyFaceMeshVertex(vertexList[i]));
    // Face records count vertices from 1; a face naming a vertex outside the list is skipped.
    Adesk::UInt32 k = 0;
    // The list is a sequence of counts, each followed by that many vertex indices. With {4, 0, 1,
    // 2, 3, 3, 0, 1, 2} the first face starts at k = 0 and gives corners 1, 2, 3, 4; k moves to 5,
    // the second gives 1, 2, 3 with 0 for the absent fourth corner, and k reaches 9, the end.
    while (faceList != nullptr && k < faceListSize)
    {
        const Adesk::Int32 n = faceList[k];
        // A negative count, which marks a hole in a shell's face list, still has its indices to
        // step over. Widening first allows the smallest 32-bit value to be negated.
        const Adesk::UInt32 size = static_cast<Adesk::UInt32>(n < 0 ? -static_cast<Adesk::Int64>(n) : n);
        // Only triangles and quadrilaterals fit a face record. The last index lies at k + size, so
        // that position has to be inside the list.
        if ((n == 3 || n == 4) && k + size < faceListSize)
        {
            Adesk::Int16 corners[4] = {0, 0, 0, 0};
            bool valid = true;
            for (Adesk::Int32 j = 0; j < n; ++j)
            {
                const Adesk::Int32 index = faceList[k + 1 + j];
                // Corners are stored in 16 bits after adding 1, so 32766 is the highest index that
                // fits; it becomes 32767.
                valid = valid && index >= 0 && static_cast<Adesk::UInt32>(index) < nbVertex && index < 32767;
                corners[j] = static_cast<Adesk::Int16>(index + 1);
            }
            if (valid)
                polyFace->appendFaceRecord(new AcDbFaceRecord(corners[0], corners[1], corners[2], corners[3]));
        }
        // The step is taken for skipped faces too, which keeps k on a count and not on an index.
        k += size + 1;
    }
    record(polyFace);
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                       const AcGeVector3d& direction, const double height, const double width,
                                       const double oblique, const ACHAR* msg) const
{
    if (msg == nullptr)
        return Adesk::kFalse;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId standard = AcDbSymbolUtilities::Services::textStyleStandardId(db);
    // Without boundaries the message becomes one text entity; with them it goes to clipText, which
    // may split it into several.
    if (m_clipStack.isEmpty())
    {
        makeText(position, normal, direction, msg, standard, height, width, oblique);
        return Adesk::kFalse;
    }
    // Clipped characters are measured with the standard style's stored values; a style of no
    // fixed height measures at the height given.
    AcGiTextStyle measure;
    measure.setTextSize(height);
    fromAcDbTextStyle(measure, standard);
    clipText(position, normal, direction, msg, measure, standard);
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                       const AcGeVector3d& direction, const ACHAR* msg, const Adesk::Int32,
                                       const Adesk::Boolean, const AcGiTextStyle& textStyle) const
{
    if (msg == nullptr)
        return Adesk::kFalse;
    // The style's size, width factor and slant are passed with the text because textStyleIdFor
    // ignores sizes when it picks a style: two texts of different height can share one style
    // record.
    if (m_clipStack.isEmpty())
        makeText(position, normal, direction, msg, textStyleIdFor(textStyle), textStyle.textSize(),
                 textStyle.xScale(), textStyle.obliquingAngle());
    else
        clipText(position, normal, direction, msg, textStyle, textStyleIdFor(textStyle));
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::xline(const AcGePoint3d& first, const AcGePoint3d& second) const
{
    const AcGeVector3d direction = first - second;
    // Two equal points give no direction, and a zero vector could not be normalised below.
    if (direction.isZeroLength())
        return Adesk::kTrue;
    const AcGeVector3d unit = direction.normal();
    if (!m_clipStack.isEmpty())
    {
        // An infinite line cannot be cut, so a long segment through the first point stands in for
        // it. It goes through polyline, is clipped there and is recorded as finite polylines and
        // not as a construction line.
        const AcGePoint3d ends[2] = {first + unit * kFarAway, first - unit * kFarAway};
        return polyline(2, ends);
    }
    auto* line = new AcDbXline();
    line->setBasePoint(first);
    line->setUnitDir(unit);
    record(line);
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint) const
{
    const AcGeVector3d direction = throughPoint - basePoint;
    if (direction.isZeroLength())
        return Adesk::kTrue;
    const AcGeVector3d unit = direction.normal();
    if (!m_clipStack.isEmpty())
    {
        // Unlike an xline, a ray extends to one side only, so the base point itself is one end of
        // the segment.
        const AcGePoint3d ends[2] = {basePoint, basePoint + unit * kFarAway};
        return polyline(2, ends);
    }
    auto* line = new AcDbRay();
    line->setBasePoint(basePoint);
    line->setUnitDir(unit);
    record(line);
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::pline(const AcDbPolyline& lwBuf, Adesk::UInt32, Adesk::UInt32) const
{
    // A polyline that cannot be copied records nothing.
    std::unique_ptr<AcRxObject> copy(lwBuf.clone());
    AcDbEntity* entity = AcDbEntity::cast(copy.get());
    if (entity == nullptr)
        return Adesk::kFalse;
    // The smart pointer frees a copy that is no entity; from here on record owns it, so the
    // pointer has to let go first.
    copy.release();
    record(entity);
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::draw(AcGiDrawable* drawable) const
{
    if (drawable == nullptr)
        return Adesk::kFalse;
    // Only entities are recorded; any other drawable copies to nothing recordable.
    std::unique_ptr<AcRxObject> copy(drawable->clone());
    // The copy is needed because the drawable belongs to the caller, while recording transforms
    // and restamps the entity it is given.
    AcDbEntity* entity = AcDbEntity::cast(copy.get());
    if (entity == nullptr)
        return Adesk::kFalse;
    // The loops of a hatch are cut in model coordinates, as every other primitive; a hatch of
    // which nothing is left is not recorded.
    AcDbHatch* hatch = AcDbHatch::cast(entity);
    if (hatch != nullptr && !m_clipStack.isEmpty() && !clipHatch(*hatch))
        return Adesk::kTrue;
    // Released only after the clipping, so that a hatch with nothing left is freed on the early
    // return.
    copy.release();
    // Only a hatch whose loops were cut needs a new evaluation; without boundaries its loops are
    // those of the source.
    record(entity, hatch != nullptr && !m_clipStack.isEmpty());
    return Adesk::kTrue;
}

Adesk::Boolean VdGiWorldGeometry::image(const AcGiImageBGRA32&, const AcGePoint3d&, const AcGeVector3d&,
                                        const AcGeVector3d&, TransparencyMode) const
{
    return Adesk::kTrue;
}

Adesk::Boolean VdGiWorldGeometry::rowOfDots(int, const AcGePoint3d&, const AcGeVector3d&) const
{
    return Adesk::kTrue;
}

Adesk::Boolean VdGiWorldGeometry::ellipticalArc(const AcGePoint3d&, const AcGeVector3d&, double, double, double,
                                                double, double, AcGiArcType) const
{
    return Adesk::kTrue;
}

Adesk::Boolean VdGiWorldGeometry::pushClipBoundary(AcGiClipBoundary* boundary)
{
    // Two points are enough, as clipContour reads them as the corners of a box; a zero normal
    // would give the boundary no plane.
    if (boundary == nullptr || boundary->m_vNormal.isZeroLength() || boundary->m_aptPoints.length() < 2)
        return Adesk::kFalse;
    // The stack keeps its own copy, so the caller's boundary may go away after this call. The copy
    // is deleted by popClipBoundary or by the destructor.
    m_clipStack.append(new AcGiClipBoundary(*boundary));
    return Adesk::kTrue;
}

void VdGiWorldGeometry::popClipBoundary()
{
    // A pop without a matching push changes nothing.
    if (m_clipStack.isEmpty())
        return;
    delete m_clipStack.last();
    m_clipStack.removeLast();
}

Adesk::Boolean VdGiWorldGeometry::worldLine(const AcGePoint3d points[2])
{
    // The line is given in world coordinates, but polyline clips in model coordinates and record
    // applies the current transform. Going through the inverse first makes the recorded line end
    // where it was asked for.
    AcGeMatrix3d toModel;
    getWorldToModelTransform(toModel);
    const AcGePoint3d model[2] = {toModel * points[0], toModel * points[1]};
    return polyline(2, model);
}

Adesk::Boolean VdGiWorldGeometry::polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                            const AcGeVector3d* normals, const Adesk::GsMarker* subEntMarkers) const
{
    for (Adesk::UInt32 i = 0; vertexList != nullptr && i < nbPoints; ++i)
    {
        // A dot is a line with two equal ends. clipOpenPoints tests it as a point, and
        // makePolyline turns it into a polyline with one segment of no length.
        const AcGePoint3d dot[2] = {vertexList[i], vertexList[i]};
        const Adesk::Boolean answer = polyline(2, dot, normals != nullptr ? &normals[i] : nullptr,
                                               subEntMarkers != nullptr ? subEntMarkers[i] : -1);
        // An answer other than kFalse ends the loop, leaving the remaining points undrawn.
        if (answer)
            return answer;
    }
    return Adesk::kFalse;
}

Adesk::Boolean VdGiWorldGeometry::edge(const AcArray<AcGeCurve2d*>&) const
{
    return Adesk::kTrue;
}

void VdGiWorldGeometry::setExtents(AcGePoint3d*) const
{
}

void VdGiWorldGeometry::startAttributesSegment()
{
}

// --- Clip boundaries -------------------------------------------------------------------------

namespace vdGiWorldGeometry
{
namespace
{
// The clipping routines work on AcGePolyline3d while this class passes point lists; vdgiPointsOf
// is the way back.
AcGePolyline3d vdgiPolylineOf(const std::vector<AcGePoint3d>& points)
{
    AcGePoint3dArray array(static_cast<int>(points.size()));
    for (const AcGePoint3d& p : points)
        array.append(p);
    return AcGePolyline3d(array);
}

std::vector<AcGePoint3d> vdgiPointsOf(const AcGePolyline3d& polyline)
{
    std::vector<AcGePoint3d> points;
    points.reserve(static_cast<std::size_t>(polyline.numFitPoints()));
    for (int i = 0; i < polyline.numFitPoints(); ++i)
        points.push_back(polyline.fitPointAt(i));
    return points;
}

// Takes the pieces a clipping operation made (they are freed here).
std::vector<AcGePolyline3d> vdgiTakePieces(AcGeVoidPointerArray& made)
{
    std::vector<AcGePolyline3d> pieces;
    for (int i = 0; i < made.length(); ++i)
    {
        // The clipping operation hands over heap objects through untyped pointers. Each is copied
        // by value and freed at once, so the callers have nothing to delete.
        std::unique_ptr<AcGePolyline3d> piece(static_cast<AcGePolyline3d*>(made[i]));
        if (piece)
            pieces.push_back(*piece);
    }
    // The array must not keep pointers to the freed pieces.
    made.setLogicalLength(0);
    return pieces;
}

// Location code of a plan point against the contour: 0 outside, 1 inside, 2 on it; -1 when it
// cannot be determined.
int vdgiLocate(const AcGePolyline3d& contour, const AcGePoint3d& point)
{
    VdMtMathematics maths;
    int location = -1;
    // Callers that drop geometry compare with 0, so a point whose location cannot be determined
    // counts there as not outside and is kept.
    if (maths.vdmtPointLocationContour(contour, point, location) != 0)
        return -1;
    return location;
}

bool vdgiIsPoint(const AcGePolyline3d& piece)
{
    // Points are compared with the first within the default tolerance, so a line that leaves its
    // start and returns is not taken for a point.
    for (int i = 1; i < piece.numFitPoints(); ++i)
        if (!piece.fitPointAt(i).isEqualTo(piece.fitPointAt(0)))
            return false;
    return true;
}

// A piece the clipping left whole (status 0 without pieces), judged by its own points: kept
// when every point is inside or on the contour, running along the contour judged by the
// midpoints of the segments there; dropped at the first point on the other side.
bool vdgiPieceLiesInside(const AcGePolyline3d& contour, const AcGePolyline3d& piece)
{
    // The value -1 means that no point has been judged yet. Points without a location are passed
    // over, and a piece in which none could be judged is dropped by the final test.
    int running = -1;
    for (int i = 0; i < piece.numFitPoints(); ++i)
    {
        const int code = vdgiLocate(contour, piece.fitPointAt(i));
        if (code < 0)
            continue;
        if (running < 0)
            running = code;
        else if (running == 2)
        {
            running = code;
            if (code == 2 && i > 0)
            {
                // Two neighbouring points on the contour do not tell where the segment between
                // them runs: in an L-shaped contour it may cross the notch outside. The midpoint
                // decides, and its location stands for the piece from there on.
                const AcGePoint3d a = piece.fitPointAt(i - 1);
                const AcGePoint3d b = piece.fitPointAt(i);
                const int middle = vdgiLocate(contour, a + (b - a) / 2.0);
                if (middle >= 0)
                    running = middle;
            }
        }
        else if (code != running)
            return false;
    }
    return running == 1 || running == 2;
}
} // namespace
} // namespace vdGiWorldGeometry

AcGePolyline3d VdGiWorldGeometry::clipContour(const AcGiClipBoundary& boundary)
{
    // The boundary's plane: x the normal's perpVector, y the perpVector of that x, z the normal.
    const AcGeVector3d z = boundary.m_vNormal;
    // The boundary's points are 2D in its own plane; the matrix built from these axes and the
    // boundary's point carries them into the coordinates in which primitives are drawn.
    const AcGeVector3d x = z.perpVector();
    const AcGeVector3d y = x.perpVector();
    const AcGeMatrix3d toPlane =
        AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                    AcGeVector3d::kZAxis, boundary.m_ptPoint, x, y, z);
    const AcArray<AcGePoint2d>& given = boundary.m_aptPoints;
    AcGePoint3dArray points;
    if (given.length() == 2)
    {
        // Two points stand for the rectangle of their box.
        const double x0 = std::min(given[0].x, given[1].x), x1 = std::max(given[0].x, given[1].x);
        const double y0 = std::min(given[0].y, given[1].y), y1 = std::max(given[0].y, given[1].y);
        // The corners go round the box and end on the first again. The given points may be any two
        // opposite corners: (5, 1) and (2, 4) give (2, 1), (2, 4), (5, 4), (5, 1), (2, 1).
        points.append(AcGePoint3d(x0, y0, 0.0));
        points.append(AcGePoint3d(x0, y1, 0.0));
        points.append(AcGePoint3d(x1, y1, 0.0));
        points.append(AcGePoint3d(x1, y0, 0.0));
        points.append(AcGePoint3d(x0, y0, 0.0));
    }
    else
    {
        for (int i = 0; i < given.length(); ++i)
            points.append(AcGePoint3d(given[i].x, given[i].y, 0.0));
        // The first point is repeated to close the contour. A boundary that was already given
        // closed gets an edge of no length by this, which isCircleInsideClip skips.
        if (!given.isEmpty())
            points.append(AcGePoint3d(given[0].x, given[0].y, 0.0));
    }
    for (int i = 0; i < points.length(); ++i)
        points[i].transformBy(toPlane);
    return AcGePolyline3d(points);
}

std::vector<VdGiWorldGeometry::PointList> VdGiWorldGeometry::clipOpenPoints(const PointList& points) const
{
    if (points.size() < 2)
        return {};
    if (m_clipStack.isEmpty())
        return {points};
    // Starts with the whole line and replaces the list at every boundary with what that boundary
    // leaves, so the result lies within all of them. The loop ends early when nothing is left.
    std::vector<AcGePolyline3d> pieces{vdgiPolylineOf(points)};
    for (int b = 0; b < m_clipStack.length() && !pieces.empty(); ++b)
    {
        const AcGePolyline3d contour = clipContour(*m_clipStack[b]);
        std::vector<AcGePolyline3d> kept;
        for (const AcGePolyline3d& piece : pieces)
        {
            // A piece of no length (a point) has nothing to cut: it stays when its point does.
            if (vdgiIsPoint(piece))
            {
                // A point of undetermined location stays; only a certain "outside" removes it.
                if (vdgiLocate(contour, piece.fitPointAt(0)) != 0)
                    kept.push_back(piece);
                continue;
            }
            VdMtMathematics maths;
            AcGeVoidPointerArray made;
            const int status = maths.vdmtClippingObject(contour, piece, made);
            std::vector<AcGePolyline3d> inside = vdgiTakePieces(made);
            // A status other than 0 gives no usable result, and the piece is dropped; the pieces
            // made were already freed by vdgiTakePieces.
            if (status != 0)
                continue;
            // Status 0 without pieces means that no cut took place, which is true of a line wholly
            // inside as well as one wholly outside; the piece's own points have to tell the two
            // apart.
            if (!inside.empty())
                kept.insert(kept.end(), inside.begin(), inside.end());
            else if (vdgiPieceLiesInside(contour, piece))
                kept.push_back(piece);
        }
        pieces = std::move(kept);
    }
    std::vector<PointList> result;
    for (const AcGePolyline3d& piece : pieces)
        result.push_back(vdgiPointsOf(piece));
    return result;
}

std::vector<VdGiWorldGeometry::PointList> VdGiWorldGeometry::clipClosedPoints(const PointList& points) const
{
    if (m_clipStack.isEmpty())
        return {points};
    if (points.empty())
        return {};
    // The area clipping answers its contours at z 0: a contour of one elevation keeps it.
    const bool level = vdgiAllZEqual(points);
    const double elevation = points.front().z;
    // As in clipOpenPoints, each boundary works on what the one before left. The area operation is
    // used here, so the pieces are outlines again and not open lines.
    std::vector<AcGePolyline3d> pieces{vdgiPolylineOf(points)};
    for (int b = 0; b < m_clipStack.length() && !pieces.empty(); ++b)
    {
        const AcGePolyline3d contour = clipContour(*m_clipStack[b]);
        std::vector<AcGePolyline3d> kept;
        for (const AcGePolyline3d& piece : pieces)
        {
            VdMtMathematics maths;
            AcGeVoidPointerArray made;
            const int status = maths.vdmtClippingContour(contour, piece, made);
            std::vector<AcGePolyline3d> inside = vdgiTakePieces(made);
            if (status != 0)
                continue;
            // Status 0 without pieces keeps the outline as it was, without the point test that
            // open lines get.
            if (inside.empty())
                kept.push_back(piece);
            else
                kept.insert(kept.end(), inside.begin(), inside.end());
        }
        pieces = std::move(kept);
    }
    std::vector<PointList> result;
    for (const AcGePolyline3d& piece : pieces)
    {
        // The elevation is put back only for an outline that was level; with differing heights
        // there is no single value to restore.
        result.push_back(vdgiPointsOf(piece));
        if (level)
            for (AcGePoint3d& p : result.back())
                p.z = elevation;
    }
    return result;
}

bool VdGiWorldGeometry::isInsideClip(const PointList& points) const
{
    // Tests the given points only, not the edges between them. With no boundary on the stack the
    // answer is true.
    for (int b = 0; b < m_clipStack.length(); ++b)
    {
        const AcGePolyline3d contour = clipContour(*m_clipStack[b]);
        for (const AcGePoint3d& p : points)
            if (vdgiLocate(contour, p) == 0)
                return false;
    }
    return true;
}

bool VdGiWorldGeometry::isCircleInsideClip(const AcGePoint3d& center, double radius) const
{
    // In plan, as the locations: the circle and the edges are laid into the XY plane.
    const AcGeCircArc3d circle(AcGePoint3d(center.x, center.y, 0.0), AcGeVector3d::kZAxis, radius);
    for (int b = 0; b < m_clipStack.length(); ++b)
    {
        const AcGePolyline3d contour = clipContour(*m_clipStack[b]);
        // The centre is tested first: a centre outside rules the circle out without looking at the
        // edges.
        if (vdgiLocate(contour, center) == 0)
            return false;
        // Any contact with an edge refuses the circle, a mere touch included: with centre (0, 0)
        // and radius 3, an edge along x = 2 crosses it, and the circle is dropped although its
        // centre is inside.
        for (int i = 0; i + 1 < contour.numFitPoints(); ++i)
        {
            const AcGePoint3d a = contour.fitPointAt(i);
            const AcGePoint3d e = contour.fitPointAt(i + 1);
            const AcGeLineSeg3d edge(AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(e.x, e.y, 0.0));
            // An edge of no length has no direction to intersect with.
            if (edge.length() <= AcGeContext::gTol.equalPoint())
                continue;
            int count = 0;
            AcGePoint3d p1, p2;
            if (circle.intersectWith(edge, count, p1, p2) && count > 0)
                return false;
        }
    }
    return true;
}

bool VdGiWorldGeometry::clipHatch(AcDbHatch& hatch) const
{
    const int loops = hatch.numLoops();
    if (loops <= 0)
        return false;
    // The cut loops are collected first and the hatch is changed only afterwards, since the loops
    // are read by index and an empty result has to leave the hatch as it was.
    std::vector<PointList> pieces;
    for (int i = 0; i < loops; ++i)
    {
        Adesk::Int32 type = 0;
        AcGePoint2dArray vertices;
        AcGeDoubleArray bulges;
        // A loop that cannot be read as vertices, or has none, contributes nothing.
        if (hatch.getLoopAt(i, type, vertices, bulges) != Acad::eOk || vertices.isEmpty())
            continue;
        // The loop's corners; its bulges do not take part.
        PointList loop;
        for (int k = 0; k < vertices.length(); ++k)
            loop.emplace_back(vertices[k].x, vertices[k].y, 0.0);
        // The area clipping needs a closed outline; a polyline loop may come without its first
        // point repeated.
        if (!loop.back().isEqualTo(loop.front()))
            loop.push_back(loop.front());
        for (PointList& piece : clipClosedPoints(loop))
            pieces.push_back(std::move(piece));
    }
    if (pieces.empty())
        return false;
    // Removing from the end keeps the lower indices valid; going upwards, each removal would shift
    // the loops still to come.
    for (int i = loops - 1; i >= 0; --i)
        hatch.removeLoopAt(i);
    for (const PointList& piece : pieces)
    {
        AcGePoint2dArray vertices(static_cast<int>(piece.size()));
        AcGeDoubleArray bulges(static_cast<int>(piece.size()));
        for (const AcGePoint3d& p : piece)
        {
            // All bulges are 0, as the cut outlines consist of straight segments; the count still
            // has to match the vertices.
            vertices.append(AcGePoint2d(p.x, p.y));
            bulges.append(0.0);
        }
        hatch.appendLoop(AcDbHatch::kDefault, vertices, bulges);
    }
    return true;
}

void VdGiWorldGeometry::clipText(const AcGePoint3d& position, const AcGeVector3d& normal,
                                 const AcGeVector3d& direction, const ACHAR* msg, const AcGiTextStyle& measure,
                                 const AcDbObjectId& styleId) const
{
    // The same angle as in makeText, so that the tested boxes lie where the recorded characters
    // will.
    const double rotation = direction.angleOnPlane(AcGePlane(AcGePoint3d::kOrigin, normal));
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(rotation, normal);
    // Characters advance along the unit direction.
    const AcGeVector3d step = direction.isZeroLength() ? AcGeVector3d::kXAxis : direction.normal();
    std::vector<AcGePolyline3d> contours;
    // The contours are the same for every character, so they are built once before the loop.
    for (int b = 0; b < m_clipStack.length(); ++b)
        contours.push_back(clipContour(*m_clipStack[b]));

    // Neighbouring characters that pass the test form one text entity. If only C of "ABCDE" falls
    // outside, "AB" and "DE" are recorded, the second starting where D would have stood.
    double advance = 0.0;
    std::wstring run;
    AcDbText* current = nullptr;
    for (const ACHAR* c = msg; *c != L'\0'; ++c)
    {
        const ACHAR one[2] = {*c, L'\0'};
        const AcGePoint3d origin = position + step * advance;
        AcGePoint2d low, high;
        // A character that cannot be measured is tested as a single point at its origin and takes
        // no width.
        if (measure.extentsBox(one, true, -1, true, low, high) != Acad::eOk)
            low = high = AcGePoint2d::kOrigin;
        // The box is measured unrotated from the character's origin, so its corners are turned
        // about the normal before they are added to that origin.
        const PointList corners = {origin + turn * AcGeVector3d(low.x, low.y, 0.0),
                                   origin + turn * AcGeVector3d(low.x, high.y, 0.0),
                                   origin + turn * AcGeVector3d(high.x, high.y, 0.0),
                                   origin + turn * AcGeVector3d(high.x, low.y, 0.0)};
        // One corner outside any boundary drops the character; characters are not cut.
        bool inside = true;
        for (std::size_t b = 0; b < contours.size() && inside; ++b)
            for (const AcGePoint3d& corner : corners)
                if (vdgiLocate(contours[b], corner) == 0)
                {
                    inside = false;
                    break;
                }
        if (!inside)
        {
            // Ends the current text. The next character that passes has to start a new one at its
            // own origin, or it would close up to the text before the gap.
            run.clear();
            current = nullptr;
        }
        else if (current != nullptr)
        {
            // The text is already in the recorded list; changing its string lengthens that entity
            // without recording another.
            run += *c;
            current->setTextString(run.c_str());
        }
        else
        {
            run.assign(1, *c);
            current = makeText(origin, normal, direction, run.c_str(), styleId, measure.textSize(), measure.xScale(),
                               measure.obliquingAngle());
        }
        // Dropped characters advance as well, so that those after them keep their place. Widths of
        // 1.0 and 0.8 put the third character 1.8 from the start.
        advance += high.x - low.x;
    }
}

// --- Text styles -----------------------------------------------------------------------------

AcDbObjectId VdGiWorldGeometry::textStyleIdFor(const AcGiTextStyle& style)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const std::wstring baseName = vdgiFontBaseName(style);
    std::wstring candidate = baseName;
    // Tries the font's base name, then the name with (1), (2) and so on, until a style matches or
    // a name is free: with an unlike "TXT" present, "TXT(1)" is next. Repeated texts in one font
    // thus share a style instead of adding a record each.
    for (int counter = 1;; ++counter)
    {
        AcDbObjectId existing;
        AcDbTextStyleTable* table = nullptr;
        if (db != nullptr && db->getTextStyleTable(table, AcDb::kForRead) == Acad::eOk)
        {
            const Acad::ErrorStatus found = table->getAt(candidate.c_str(), existing);
            // Closed at once, because adding a style later needs the table open for write, which
            // an open reader would prevent.
            table->close();
            if (found != Acad::eOk)
                existing = AcDbObjectId::kNull;
        }
        // The name is free, or there is no database to ask; either way the search ends and a style
        // of this name is to be created.
        if (existing.isNull())
            break;
        AcDbTextStyleTableRecord* record = nullptr;
        if (acdbOpenObject(record, existing, AcDb::kForRead) == Acad::eOk)
        {
            const bool matches = vdgiRecordMatches(*record, style);
            record->close();
            // A record that differs or cannot be opened leaves its name taken, so the search goes
            // on with the next number.
            if (matches)
                return existing;
        }
        candidate = baseName + L"(" + std::to_wstring(counter) + L")";
    }
    // A copy is handed over because the caller's style is const.
    AcGiTextStyle source = style;
    AcDbObjectId created;
    if (toAcDbTextStyle(source, candidate.c_str(), created) == Acad::eOk)
        return created;
    // If no style can be created, the text is still recorded, in the standard style.
    return AcDbSymbolUtilities::Services::textStyleStandardId(db);
}
