/*
 * Keeps an image frame as an origin and two edge vectors, with an optional clip outline in pixel
 * coordinates, and draws only that outline. The image counts as one pixel by one, so pixel
 * coordinates run from 0 to 1 across it, and DXF data of another size is rescaled on reading.
 * Drawing and extents both take their points from getVertices, which maps the outline through
 * pixelToWorld. setClipBoundary and both readers pass a boundary through validBoundary before
 * storing it, and getVertices relies on this when it indexes the corners.
 */
#include "db/AcDbRasterImage.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/DbDxfGroupReader.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <vector>

namespace
{
// The highest layout number dwgInFields accepts; anything above it is answered with eMakeMeProxy.
constexpr Adesk::UInt32 kImageVersion = 1;

bool imageVectorFinite(const AcGeVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The rule that m_clipType and m_clip keep together: two opposite corners for kRect, at least
// three points for kPoly, none for kInvalid, and no infinite or NaN coordinate in any of them.
bool validBoundary(AcDbRasterImage::ClipBoundaryType type, const AcGePoint2dArray& points)
{
    for (int i = 0; i < points.length(); ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return false;
    if (type == AcDbRasterImage::kRect)
        return points.length() == 2;
    if (type == AcDbRasterImage::kPoly)
        return points.length() >= 3;
    return type == AcDbRasterImage::kInvalid && points.length() == 0;
}
} // namespace

ACRX_DXF_DEFINE_MEMBERS(AcDbRasterImage, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, IMAGE, "")

AcDbRasterImage::AcDbRasterImage() = default;
AcDbRasterImage::~AcDbRasterImage() = default;

// The size is 1 by 1 whatever the argument. pixelToWorld, setOrientation and dxfOutFields use the
// same figure as a literal, so they must change with it.
AcGeVector2d AcDbRasterImage::imageSize(Adesk::Boolean) const
{
    assertReadEnabled();
    return AcGeVector2d(1.0, 1.0);
}

// Takes the full width edge and any vector on the image plane that is not parallel to it. The
// height edge is derived, and bad input returns kFalse with the old orientation kept.
Adesk::Boolean AcDbRasterImage::setOrientation(const AcGePoint3d& origin, const AcGeVector3d& uCorner,
                                               const AcGeVector3d& onPlane)
{
    const double width = uCorner.length();
    if (!(width > 1e-12) || !std::isfinite(width))
        return Adesk::kFalse;
    // Removes from onPlane its part along uCorner, leaving the perpendicular part. With uCorner
    // (4,0,0) and onPlane (1,3,0) the factor is 4/16 = 0.25, and (0,3,0) remains.
    const AcGeVector3d across = onPlane - uCorner * (onPlane.dotProduct(uCorner) / (width * width));
    // The limit grows with onPlane because subtracting nearly parallel long vectors leaves
    // rounding noise rather than zero. A vector of length 1e6 must leave more than 1e-6.
    if (!(across.length() > 1e-12 * std::max(1.0, onPlane.length())) || !std::isfinite(across.length()))
        return Adesk::kFalse;
    assertWriteEnabled();
    const AcGeVector2d size = AcGeVector2d(1.0, 1.0);
    m_origin = origin;
    m_u = uCorner;
    // Only the direction of onPlane counts; the length follows from the width and the pixel
    // proportions. In the example above m_v becomes (0,4,0), which makes the image square.
    m_v = across.normal() * (width * size.y / size.x);
    return Adesk::kTrue;
}

void AcDbRasterImage::getOrientation(AcGePoint3d& origin, AcGeVector3d& u, AcGeVector3d& v) const
{
    assertReadEnabled();
    origin = m_origin;
    u = m_u;
    v = m_v;
}

Acad::ErrorStatus AcDbRasterImage::setClipBoundary(ClipBoundaryType type, const AcGePoint2dArray& points)
{
    // Checked before anything is stored, so a refused boundary leaves the present one in force.
    if (!validBoundary(type, points))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_clipType = type;
    m_clip = points;
    return Acad::eOk;
}

AcDbRasterImage::ClipBoundaryType AcDbRasterImage::clipBoundaryType() const
{
    assertReadEnabled();
    return m_clipType;
}

const AcGePoint2dArray& AcDbRasterImage::clipBoundary() const
{
    assertReadEnabled();
    return m_clip;
}

AcGePoint3d AcDbRasterImage::pixelToWorld(const AcGePoint2d& pixel) const
{
    const AcGeVector2d size(1.0, 1.0);
    // Pixel rows count downwards from the top while m_v points up from the origin, hence the flip
    // in y. Pixel (0,0) is the top left corner, m_origin + m_v, and pixel (0,1) is m_origin
    // itself.
    return m_origin + m_u * (pixel.x / size.x) + m_v * ((size.y - pixel.y) / size.y);
}

// Appends to the caller's array without emptying it. The outline is not closed here unless a
// polygon boundary already repeats its first point.
Acad::ErrorStatus AcDbRasterImage::getVertices(AcGePoint3dArray& vertices) const
{
    assertReadEnabled();
    std::vector<AcGePoint2d> outline;
    if (m_clipType == kPoly)
        for (int i = 0; i < m_clip.length(); ++i)
            outline.push_back(m_clip[i]);
    else
    {
        // validBoundary guarantees two points for kRect, so both can be indexed. Without a
        // boundary the corners of the whole image stand in.
        const AcGePoint2d a = m_clipType == kRect ? m_clip[0] : AcGePoint2d(0.0, 0.0);
        const AcGePoint2d b = m_clipType == kRect ? m_clip[1] : AcGePoint2d(1.0, 1.0);
        // The two opposite corners are expanded so that neighbours share an edge. For (0,0) and
        // (1,1) this gives (0,0), (1,0), (1,1), (0,1).
        outline = {a, AcGePoint2d(b.x, a.y), b, AcGePoint2d(a.x, b.y)};
    }
    for (const AcGePoint2d& p : outline)
        vertices.append(pixelToWorld(p));
    return Acad::eOk;
}

void AcDbRasterImage::setDisplayOpt(ImageDisplayOpt option, Adesk::Boolean value)
{
    assertWriteEnabled();
    // The bit operations work on int, so the result is cast back to the 16 bits that are stored
    // and filed.
    if (value)
        m_displayOptions = static_cast<Adesk::Int16>(m_displayOptions | option);
    else
        m_displayOptions = static_cast<Adesk::Int16>(m_displayOptions & ~option);
}

Adesk::Boolean AcDbRasterImage::isSetDisplayOpt(ImageDisplayOpt option) const
{
    assertReadEnabled();
    return (m_displayOptions & option) != 0;
}

Adesk::Boolean AcDbRasterImage::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // A hidden image still answers kTrue, which tells the graphics system that no drawing per
    // viewport is needed.
    if (!isSetDisplayOpt(kShow))
        return Adesk::kTrue;
    AcGePoint3dArray outline;
    getVertices(outline);
    if (outline.isEmpty())
        return Adesk::kTrue;
    // A polygon that already ends on its first point loses that repeat, since the closing point
    // added below would otherwise produce an edge of no length.
    if (outline.length() > 1 && outline[0].isEqualTo(outline[outline.length() - 1]))
        outline.setLogicalLength(outline.length() - 1);
    outline.append(outline[0]);
    worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(outline.length()), outline.asArrayPtr());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbRasterImage::subTransformBy(const AcGeMatrix3d& xform)
{
    const AcGeVector3d u = xform * m_u;
    const AcGeVector3d v = xform * m_v;
    // The cross product's length is the area of the transformed frame. A transform that flattens
    // it to a line or a point is refused before any member changes, and so is one that yields NaN.
    if (!(u.crossProduct(v).length() > 1e-24))
        return Acad::eNotApplicable;
    assertWriteEnabled();
    m_origin = xform * m_origin;
    m_u = u;
    m_v = v;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::subGetGeomExtents(AcDbExtents& extents) const
{
    // The extents cover the clipped outline and not the whole image, and they do not depend on
    // kShow.
    AcGePoint3dArray outline;
    getVertices(outline);
    for (int i = 0; i < outline.length(); ++i)
        extents.addPoint(outline[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kImageVersion);
    filer->writePoint3d(m_origin);
    filer->writeVector3d(m_u);
    filer->writeVector3d(m_v);
    filer->writeInt16(m_displayOptions);
    filer->writeInt16(static_cast<Adesk::Int16>(m_clipType));
    // The point count goes before the points because dwgInFields has no other way to tell where
    // the list ends.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_clip.length()));
    for (int i = 0; i < m_clip.length(); ++i)
        filer->writePoint2d(m_clip[i]);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRasterImage::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // This has to be tested before the remaining items are read, as a newer layout may arrange
    // them differently.
    if (version > kImageVersion)
        return Acad::eMakeMeProxy;
    AcGePoint3d origin;
    AcGeVector3d u, v;
    Adesk::Int16 options = 0, type = 0;
    Adesk::UInt32 count = 0;
    filer->readPoint3d(&origin);
    filer->readVector3d(&u);
    filer->readVector3d(&v);
    filer->readInt16(&options);
    filer->readInt16(&type);
    filer->readUInt32(&count);
    AcGePoint2dArray clip;
    // The filer status ends the loop as well, so a damaged count cannot keep it appending points
    // after the stream has run out.
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcGePoint2d p;
        filer->readPoint2d(&p);
        clip.append(p);
    }
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    // The number is checked against the enum's range before the cast, and the boundary must then
    // suit that type. The members are assigned only after this, so a refused stream changes none
    // of them.
    if (type < kInvalid || type > kPoly || !validBoundary(static_cast<ClipBoundaryType>(type), clip))
        return Acad::eInvalidInput;
    m_origin = origin;
    m_u = u;
    m_v = v;
    m_displayOptions = options;
    m_clipType = static_cast<ClipBoundaryType>(type);
    m_clip = clip;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    const AcGeVector2d size(1.0, 1.0);
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbRasterImage"));
    filer->writeInt32(static_cast<AcDb::DxfCode>(90), 0);
    filer->writePoint3d(AcDb::kDxfXCoord, m_origin);
    // Groups 11 and 12 hold the vectors of a single pixel, hence the division by the size. Adding
    // them to kOrigin only turns a vector into the point that writePoint3d takes.
    filer->writePoint3d(static_cast<AcDb::DxfCode>(11), AcGePoint3d::kOrigin + m_u / size.x);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(12), AcGePoint3d::kOrigin + m_v / size.y);
    filer->writePoint2d(static_cast<AcDb::DxfCode>(13), AcGePoint2d(size.x, size.y));
    filer->writeObjectId(static_cast<AcDb::DxfCode>(340), AcDbObjectId::kNull);
    filer->writeInt16(static_cast<AcDb::DxfCode>(70), m_displayOptions);
    // Group 280 repeats the kClip bit already contained in group 70.
    filer->writeInt16(static_cast<AcDb::DxfCode>(280), (m_displayOptions & kClip) != 0 ? 1 : 0);
    filer->writeInt16(static_cast<AcDb::DxfCode>(281), 50);
    filer->writeInt16(static_cast<AcDb::DxfCode>(282), 50);
    filer->writeInt16(static_cast<AcDb::DxfCode>(283), 0);
    filer->writeObjectId(static_cast<AcDb::DxfCode>(360), AcDbObjectId::kNull);
    // Without a boundary the whole image is the rectangle clip.
    const ClipBoundaryType type = m_clipType == kInvalid ? kRect : m_clipType;
    AcGePoint2dArray points = m_clip;
    if (m_clipType == kInvalid)
    {
        points.append(AcGePoint2d(0.0, 0.0));
        points.append(AcGePoint2d(size.x, size.y));
    }
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), static_cast<Adesk::Int16>(type));
    filer->writeInt32(static_cast<AcDb::DxfCode>(91), points.length());
    // DXF places pixel centres on whole numbers, so its boundary lies half a pixel lower than
    // ours. The whole image, (0,0) to (1,1), is written as (-0.5,-0.5) to (0.5,0.5), and
    // dxfInFields adds the half back.
    for (int i = 0; i < points.length(); ++i)
        filer->writePoint2d(static_cast<AcDb::DxfCode>(14),
                            AcGePoint2d(points[i].x - 0.5, points[i].y - 0.5));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRasterImage::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbRasterImage")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbRasterImage"));
    vdhost::DbDxfGroupReader in(filer);
    in.integer(90);
    const AcGePoint3d origin = in.point(10);
    const AcGeVector3d u = in.vector(11);
    const AcGeVector3d v = in.vector(12);
    const AcGePoint2d size = in.point2d(13);
    in.optionalSkip(340);
    const int options = in.integer(70);
    in.integer(280);
    in.integer(281);
    in.integer(282);
    in.integer(283);
    in.optionalSkip(360);
    const int type = in.integer(71);
    const int count = in.integer(91);
    AcGePoint2dArray clip;
    // A failed read stops the loop, so a count larger than the points present does no harm beyond
    // the error reported below.
    for (int i = 0; i < count && in.ok(); ++i)
    {
        const AcGePoint2d p = in.point2d(14);
        clip.append(AcGePoint2d(p.x + 0.5, p.y + 0.5));
    }
    int clipMode = 0;
    in.optionalInteger(290, clipMode);
    if (!in.ok())
        return in.status();
    // The sizes must be above zero because the boundary is divided by them below. Type kInvalid is
    // not accepted: dxfOutFields writes an unclipped image as a kRect over the whole, and it is
    // read back as that.
    if (!(size.x > 0.0) || !(size.y > 0.0) || type < kRect || type > kPoly ||
        !validBoundary(static_cast<ClipBoundaryType>(type), clip))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid image frame"));
    // Our images measure one pixel: scale the pixel vectors and the boundary to it. A tiny
    // image size can carry them past the largest number; such a frame could not be written
    // back, so it is refused like any other invalid one.
    const AcGeVector3d pixelU = u * size.x;
    // An image of 640 by 480 with pixel vectors of length 0.01 gets edges of 6.4 and 4.8, and its
    // boundary point (320,240) becomes (0.5,0.5).
    const AcGeVector3d pixelV = v * size.y;
    for (int i = 0; i < clip.length(); ++i)
        clip[i].set(clip[i].x / size.x, clip[i].y / size.y);
    if (!imageVectorFinite(pixelU) || !imageVectorFinite(pixelV) ||
        !validBoundary(static_cast<ClipBoundaryType>(type), clip))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid image frame"));
    // The members are set only after the last check, so an error in this subclass's data leaves
    // the earlier frame and boundary as they were.
    m_origin = origin;
    m_u = pixelU;
    m_v = pixelV;
    m_displayOptions = static_cast<Adesk::Int16>(options);
    m_clipType = static_cast<ClipBoundaryType>(type);
    m_clip = clip;
    return Acad::eOk;
}
