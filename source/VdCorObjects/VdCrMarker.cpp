/*
 * Draws a marker at a position and stores its settings in a drawing. The base sign and the
 * optional square and circle are drawn by separate methods, which both take their dimensions from
 * getMarkerSize() and place them in the marker's own turned axes. The drawing methods answer 1
 * when done or when there is nothing to draw, and 0 when the size cannot be found or the base
 * sign's output is aborted. Writing and reading go through the same fields in the same order.
 */
#include "VdCrMarker.h"

#include "vdstRoundFunctions.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPoint.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcCmEntityColor.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace vdCrMarker
{
// A point of marker coordinates turned by the angle about (0, 0) and moved to the position.
AcGePoint3d place(const AcGePoint3d& position, double angle, double x, double y)
{
    // Turns counterclockwise for a positive angle: (1, 0) at 90 degrees lands at (0, 1) from the
    // position. Only x and y turn; the z of the position is kept.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {position.x + x * c - y * s, position.y + x * s + y * c, position.z};
}

// The circle is a platform entity drawn into the context, which would draw with its own
// properties: it takes those the traits hold (the component the caller applied), as the strokes
// and the square do.
void takeTraits(AcDbEntity& entity, AcGiWorldDraw* context)
{
    // A true colour is copied by its components and anything else by its index, so an indexed
    // colour stays an index.
    const AcGiSubEntityTraits& traits = context->subEntityTraits();
    const AcCmEntityColor traitColor = traits.trueColor();
    AcCmColor color;
    if (traitColor.isByColor())
        color.setRGB(traitColor.red(), traitColor.green(), traitColor.blue());
    else
        color.setColorIndex(static_cast<Adesk::UInt16>(traitColor.colorIndex()));
    entity.setColor(color);
    // A null layer or linetype id means the traits name none, and the entity then keeps its own.
    if (!traits.layerId().isNull())
        entity.setLayer(traits.layerId());
    if (!traits.lineTypeId().isNull())
        entity.setLinetype(traits.lineTypeId());
    entity.setLineWeight(traits.lineWeight());
    entity.setLinetypeScale(traits.lineTypeScale());
}
} // namespace vdCrMarker

VdCrMarker::VdCrMarker(VdCr::MarkerType type, unsigned char additionalType, VdCr::MarkerSizeType sizeType,
                       double size)
    : m_type(type), m_additionalType(additionalType), m_sizeType(sizeType), m_size(size)
{
}

bool VdCrMarker::isBlockOfWorkingDatabase(const AcDbObjectId& block)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return false;
    // The table is opened by hand, so it must be closed before returning; every return above the
    // lookup happens without an open table.
    AcDbBlockTable* table = nullptr;
    if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr)
        return false;
    const bool has = table->has(block);
    table->close();
    return has;
}

// Gives the full height and width in drawing units. On 0 the two outputs are left untouched, so
// callers must test the answer before using them.
int VdCrMarker::getMarkerSize(double& height, double& width) const
{
    switch (m_sizeType)
    {
    case VdCr::kMarkerSizeOutputScale:
        height = width = m_size * vdstOutputScale(acdbHostApplicationServices()->workingDatabase());
        return 1;
    case VdCr::kMarkerSizeAbsolute:
        height = width = m_size;
        return 1;
    case VdCr::kMarkerSizeViewPercent: {
        // VIEWSIZE is the height of the current view in drawing units, so the size counts as a
        // percentage of it: 5 in a view 200 high gives 10. A failed query or a value that is not a
        // real gives no size.
        resbuf value{};
        if (acedGetVar(L"VIEWSIZE", &value) != RTNORM || value.restype != RTREAL)
            return 0;
        height = width = m_size * value.resval.rreal / 100.0;
        return 1;
    }
    case VdCr::kMarkerSizeScaled:
        // The only rule that can make height and width differ: size 2 with scale factors 3 in x
        // and 1.5 in y is 6 wide and 3 high.
        height = m_size * m_scale.sy;
        width = m_size * m_scale.sx;
        return 1;
    default:
        // A size type without a rule has no size: the marker is not drawn.
        return 0;
    }
}

int VdCrMarker::drawPlatformPoint(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const
{
    auto point = std::make_unique<AcDbPoint>();
    point->setDatabaseDefaults();
    // Turned while still at the origin and moved afterwards; in the reverse order the rotation
    // would swing the position about the origin.
    point->transformBy(AcGeMatrix3d::rotation(rotation, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    point->setPosition(position);
    context->geometry().draw(point.get());
    return 1;
}

int VdCrMarker::drawStrokes(const AcGePoint3d& position, double angle, AcGiWorldDraw* context,
                            const AcGePoint3d* ends, int strokeCount) const
{
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    // The fill type belongs to the caller's context, so it is saved here and put back after the
    // strokes.
    const AcGiFillType fill = traits.fillType();
    traits.setFillType(context->isDragging() ? kAcGiFillNever : kAcGiFillAlways);
    bool aborted = false;
    for (int i = 0; i < strokeCount; ++i)
    {
        // Stroke i runs between ends[2 * i] and ends[2 * i + 1], so the array must hold twice
        // strokeCount points.
        const AcGePoint3d stroke[2] = {vdCrMarker::place(position, angle, ends[2 * i].x, ends[2 * i].y),
                                       vdCrMarker::place(position, angle, ends[2 * i + 1].x, ends[2 * i + 1].y)};
        // A true answer from polyline asks for the drawing to stop. It is only noted, so that the
        // loop runs out and the fill type is restored before 0 is returned.
        if (context->geometry().polyline(2, stroke))
            aborted = true;
    }
    traits.setFillType(fill);
    return aborted ? 0 : 1;
}

int VdCrMarker::drawBaseMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const
{
    // Written as a negated comparison so that a size that is not a number is turned away along
    // with zero and negative ones.
    if (context == nullptr || !(m_size > 0.0))
        return 1;
    double h = 0.0;
    double w = 0.0;
    switch (m_type)
    {
    case VdCr::kMarkerDot: {
        // A line of no length marks the dot. It needs no dimensions, so getMarkerSize() is not
        // asked.
        const AcGePoint3d dot[2] = {position, position};
        return context->geometry().polyline(2, dot) ? 0 : 1;
    }
    case VdCr::kMarkerPlus:
    case VdCr::kMarkerCross: {
        if (getMarkerSize(h, w) == 0)
            return 0;
        // The cross is the plus turned by a further 45 degrees, so both share one set of strokes.
        const double angle = rotation + (m_type == VdCr::kMarkerCross ? std::numbers::pi / 4.0 : 0.0);
        // Half the size lies on either side of the position, so a size of 4 gives arms reaching 2
        // each way.
        const AcGePoint3d ends[4] = {{w / 2.0, 0.0, 0.0}, {-w / 2.0, 0.0, 0.0}, {0.0, h / 2.0, 0.0}, {0.0, -h / 2.0, 0.0}};
        return drawStrokes(position, angle, context, ends, 2);
    }
    case VdCr::kMarkerTick: {
        if (getMarkerSize(h, w) == 0)
            return 0;
        // A single stroke from the position along the turned y axis, as long as one upright arm of
        // the plus.
        const AcGePoint3d ends[2] = {{0.0, 0.0, 0.0}, {0.0, h / 2.0, 0.0}};
        return drawStrokes(position, rotation, context, ends, 1);
    }
    default:
        return 1;
    }
}

int VdCrMarker::drawAdditionalMarker(const AcGePoint3d& position, double rotation, AcGiWorldDraw* context) const
{
    if (context == nullptr || m_size == 0.0)
        return 1;
    double h = 0.0;
    double w = 0.0;
    // The additional type is a set of bits tested one by one, so square and circle can appear
    // together.
    if ((m_additionalType & kAdditionalSquare) != 0)
    {
        if (getMarkerSize(h, w) == 0)
            return 0;
        // The corners lie a full width and height from the position, not half. At size 2 the
        // square measures 4 by 4, while a plus of the same size spans 2. The fifth point repeats
        // the first to close the outline.
        const AcGePoint3d square[5] = {
            vdCrMarker::place(position, rotation, -w, -h), vdCrMarker::place(position, rotation, -w, h),
            vdCrMarker::place(position, rotation, w, h), vdCrMarker::place(position, rotation, w, -h),
            vdCrMarker::place(position, rotation, -w, -h)};
        // What the square answers does not stop the marker.
        context->geometry().polyline(5, square);
    }
    if ((m_additionalType & kAdditionalCircle) != 0)
    {
        if (getMarkerSize(h, w) == 0)
            return 0;
        // The major axis runs along the larger of the two sizes; equal sizes take Y.
        AcGeVector3d major = w > h ? AcGeVector3d(w, 0.0, 0.0) : AcGeVector3d(0.0, h, 0.0);
        // The ellipse wants the ratio of minor to major axis, which may not exceed 1, hence the
        // choice of the larger size as major. Width 4 and height 2 give 0.5; equal sizes give 1, a
        // circle that touches the sides of the square.
        const double ratio = w > h ? h / w : w / h;
        major.rotateBy(rotation, AcGeVector3d::kZAxis);
        auto ellipse = std::make_unique<AcDbEllipse>(position, AcGeVector3d::kZAxis, major, ratio, 0.0,
                                                     2.0 * std::numbers::pi);
        vdCrMarker::takeTraits(*ellipse, context);
        context->geometry().draw(ellipse.get());
    }
    return 1;
}

Acad::ErrorStatus VdCrMarker::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order and width of these fields are the stored format; dwgInFields() must read them in
    // exactly this sequence.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_type));
    filer->writeUInt8(m_additionalType);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_rotationType));
    filer->writeDouble(m_rotation);
    filer->writeBoolean(m_individualRotation != 0);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_sizeType));
    filer->writeDouble(m_size);
    filer->writeScale3d(m_scale);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_form));
    filer->writeHardPointerId(m_block);
    return filer->filerStatus();
}

Acad::ErrorStatus VdCrMarker::dwgInFields(AcDbDwgFiler* filer)
{
    // Everything is read into locals first, so a failed read or a refused size leaves the marker
    // as it was.
    Adesk::UInt8 type = 0;
    Adesk::UInt8 additional = 0;
    Adesk::UInt8 rotationType = 0;
    double rotation = 0.0;
    Adesk::Boolean individual = false;
    Adesk::UInt8 sizeType = 0;
    double size = 0.0;
    AcGeScale3d scale;
    Adesk::UInt8 form = 0;
    AcDbHardPointerId block;
    filer->readUInt8(&type);
    filer->readUInt8(&additional);
    filer->readUInt8(&rotationType);
    filer->readDouble(&rotation);
    filer->readBoolean(&individual);
    filer->readUInt8(&sizeType);
    filer->readDouble(&size);
    filer->readScale3d(&scale);
    filer->readUInt8(&form);
    filer->readHardPointerId(&block);
    // One check after the whole sequence covers all the reads, and it comes before any of the
    // values is used.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // The setter never takes a negative size; neither does the reader.
    if (!isSizeValid(size))
    {
        // The error is set on the filer as well as returned, so code that looks only at the
        // filer's status also sees it.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // Type bytes are taken over as read. An unknown marker type draws no base sign, and an unknown
    // size type yields no size, through the default branches above.
    m_type = type;
    m_additionalType = additional;
    m_rotationType = rotationType;
    m_rotation = rotation;
    m_individualRotation = individual ? 1 : 0;
    m_sizeType = sizeType;
    m_size = size;
    m_scale = scale;
    m_form = form;
    m_block = block;
    return Acad::eOk;
}
