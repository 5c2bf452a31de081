// How a borehole draws itself: its style's marker in plan, a column of layer circles in other
// views; its extents, snaps and explode.
#include "VdDbGeologyBorehole.h"

#include "VdDbGeologyBoreholeStyle.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyElementStyle.h"
#include "VdGiWorldDraw.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeElement.h"
#include "vdstDrawFunctions.h"
#include "vdutView.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbObjectPointer.h"
#include "db/acdbUcs.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

namespace vdDbGeologyBoreholeDraw
{
// Turns one borehole into graphics through the ObjectARX entity callbacks. The style opened from
// styleId() supplies the marker, its size and the display settings, and the kind of view decides
// between a flat marker with a label and a column of layer circles. Drawing the marker also stores
// its box in the static layout_data, where the label anchors find it, so the marker has to be
// drawn before the label. Drawing and extents take box sizes and block reference from the same
// helpers, which keeps the two in step. Exploding runs the same drawing code against a recording
// draw context.
constexpr double kTwoPi = 6.283185307179586;

// Half sizes of the marker box: the additional marker spans the whole size, the base shape half
// of it, no marker nothing.
void halfSizes(const VdDbGeologyBoreholeStyle* style, double sizeY, double sizeX, double& hx, double& hy)
{
    // The additional marker is tested first, so it decides the box when both kinds are set. With
    // sizeX 4 it reaches 4 to either side of the position, 8 across; a base shape alone reaches 2,
    // 4 across.
    if (style->additionalMarkerType() != 0)
    {
        hx = sizeX;
        hy = sizeY;
    }
    else if (style->markerType() != 0)
    {
        hx = sizeX / 2.0;
        hy = sizeY / 2.0;
    }
    else
        hx = hy = 0.0;
}

// The temporary block reference of the marker block at the position.
void buildReference(AcDbBlockReference& reference, const VdDbGeologyBoreholeStyle* style, const AcGePoint3d& position,
                    double rotation, AcDbDatabase* db)
{
    // The reference is never added to a database; it lives on the caller's stack for one drawing
    // or one extents query.
    reference.setBlockTableRecord(style->markerBlock());
    reference.setPosition(position);
    reference.setDatabaseDefaults(db);
    reference.setRotation(rotation);
    reference.setScaleFactors(style->markerScale());
}

// The 3-D colour of a layer's element: index 7 unless its element style names an element,
// main ground or geoindex colour that opens.
AcCmColor layerColor(const AcDbObjectId& elementId)
{
    // Index 7 is set before anything is opened, so a null id or a failed open at any step below
    // still returns a usable colour.
    AcCmColor color;
    color.setColorIndex(7);
    AcDbObjectPointer<VdDbGeologyElement> element(elementId, AcDb::kForRead);
    if (element.openStatus() != Acad::eOk)
        return color;
    AcDbObjectPointer<VdDbGeologyElementStyle> style(element->styleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return color;
    // Ground and geoindex colours need one more object opened, while the element carries its own
    // colour.
    switch (style->color3d())
    {
    case VdDbGeologyElementStyle::kColorElement:
        color = element->color();
        break;
    case VdDbGeologyElementStyle::kColorGroundMain:
    {
        AcDbObjectPointer<VdDbGeologyClassGround> ground(element->groundMain(), AcDb::kForRead);
        if (ground.openStatus() == Acad::eOk)
            color = ground->colorMain();
        break;
    }
    case VdDbGeologyElementStyle::kColorGeoindex:
    {
        AcDbObjectPointer<VdDbGeologyClassGeoindex> geoindex(element->geoindex(), AcDb::kForRead);
        if (geoindex.openStatus() == Acad::eOk)
            color = geoindex->color();
        break;
    }
    default:
        break;
    }
    return color;
}
} // namespace vdDbGeologyBoreholeDraw

// A missing draw context counts as done. A style that fails to open answers kFalse, which in
// ObjectARX asks for viewportDraw. The result of drawMarker is not used, so a hidden marker does
// not keep the label from being drawn.
Adesk::Boolean VdDbGeologyBorehole::subWorldDraw(AcGiWorldDraw* draw)
{
    assertReadEnabled();
    if (draw == nullptr)
        return Adesk::kTrue;
    AcDbObjectPointer<VdDbGeologyBoreholeStyle> style(styleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return Adesk::kFalse;
    if (vdutIsPlanView(draw) != 0)
    {
        drawMarker(style.object(), draw);
        drawLabel(draw);
    }
    else
        draw3d(style.object(), draw);
    return Adesk::kTrue;
}

// A world angle comes back exactly as stored. A user angle becomes a unit vector, is carried
// through the current user coordinate system and is measured again in the world XY plane; being a
// vector, it is not affected by that system's origin.
double VdDbGeologyBorehole::markerRotationWCSAngle(const VdDbGeologyBoreholeStyle* style) const
{
    assertReadEnabled();
    // Angle and type are taken from the same source, because an angle means nothing without the
    // system it is measured in.
    const bool individual = style->useIndividualMarkerRotation() != 0;
    const double angle = individual ? m_markerRotation : style->markerRotation();
    const int type = individual ? m_markerRotationType : static_cast<int>(style->markerRotationType());
    if (type == VdGo::kMarkerRotationWorld)
        return angle;
    if (type != VdGo::kMarkerRotationUser)
        return 0.0;
    AcGeMatrix3d ucs;
    acdbUcsMatrix(ucs, database());
    AcGeVector3d direction(std::cos(angle), std::sin(angle), 0.0);
    direction.transformBy(ucs);
    double result = std::atan2(direction.y, direction.x);
    // atan2 answers between -pi and pi; negative results are moved up a full turn. Angle 0 in a
    // system turned by -90 degrees gives -1.571, returned as 4.712.
    if (result < 0.0)
        result += vdDbGeologyBoreholeDraw::kTwoPi;
    return result;
}

Adesk::Boolean VdDbGeologyBorehole::drawMarker(const VdDbGeologyBoreholeStyle* style, AcGiWorldDraw* draw) const
{
    using namespace vdDbGeologyBoreholeDraw;
    assertReadEnabled();
    VdRsDisplayStyle* marker = style->displayMarker(draw);
    auto* self = const_cast<VdDbGeologyBorehole*>(this);
    if (marker->visibleForDraw(self) == 0)
        return Adesk::kTrue;
    // Traits apply to the geometry sent after them, so they are set before either kind of marker
    // is drawn.
    marker->setSubEntityTraits(&draw->subEntityTraits(), self);
    if (style->markerForm() != VdGo::kMarkerFormBlock)
    {
        double sizeY = 0.0;
        double sizeX = 0.0;
        if (style->getMarkerSize(sizeY, sizeX) != 0)
        {
            double hx = 0.0;
            double hy = 0.0;
            halfSizes(style, sizeY, sizeX, hx, hy);
            // The box spans the whole hole in Z: a mouth at 100 and a depth of 12 give 88 to 100.
            // The label anchors use only its X and Y.
            layout_data.extents = AcDbExtents(
                AcGePoint3d(m_position.x - hx, m_position.y - hy, m_position.z - depth()),
                AcGePoint3d(m_position.x + hx, m_position.y + hy, m_position.z));
        }
        return style->drawMarker(m_position, markerRotationWCSAngle(style), draw) != 0;
    }
    if (style->markerBlock().isNull())
        return Adesk::kTrue;
    AcDbBlockReference reference;
    buildReference(reference, style, m_position, markerRotationWCSAngle(style), database());
    AcDbExtents extents;
    if (reference.getGeomExtents(extents) == Acad::eOk)
        layout_data.extents = extents;
    // A recording context collects separate entities, so the block is exploded and the pieces are
    // handed over. If explode fails, pieces already made still belong to this function and are
    // deleted here.
    if (draw->isKindOf(VdGiWorldDraw::desc()))
    {
        AcDbVoidPtrArray exploded;
        if (reference.explode(exploded) == Acad::eOk)
            static_cast<VdGiWorldDraw*>(draw)->appendEntities(exploded);
        else
            for (int i = 0; i < exploded.length(); ++i)
                delete static_cast<AcDbEntity*>(exploded[i]);
    }
    else
        vdstDrawBlock(draw, &reference, 0);
    return Adesk::kTrue;
}

// The mouth circle and the layer column have separate display styles, so either can be hidden
// without the other.
void VdDbGeologyBorehole::draw3d(const VdDbGeologyBoreholeStyle* style, AcGiWorldDraw* draw) const
{
    using namespace vdDbGeologyBoreholeDraw;
    assertReadEnabled();
    auto* self = const_cast<VdDbGeologyBorehole*>(this);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    double sizeY = 0.0;
    double sizeX = 0.0;
    // A size that cannot be had draws the column with radius 0 (the circles then show nothing).
    const bool sized = style->getMarkerSize(sizeY, sizeX) != 0;
    // The full sizeX serves as radius whatever the marker type: sizeX 4 gives a circle 8 across.
    const double radius = sized ? sizeX : 0.0;
    VdRsDisplayStyle* marker = style->displayMarker(draw);
    if (marker->visibleForDraw(self) != 0)
    {
        marker->setSubEntityTraits(&traits, self);
        if (sized)
            draw->geometry().circle(m_position, radius, AcGeVector3d::kZAxis);
    }
    VdRsDisplayStyle* column = style->displayView3d(draw);
    if (column->visibleForDraw(self) == 0 || m_elements.isEmpty() || !sized)
        return;
    // Runs down from the mouth. With the mouth at 100 and layers of 2 and 3, the circles lie at 98
    // and 95; their thickness extrudes them upwards along +Z, filling 98 to 100 and 95 to 98
    // without a gap.
    double bottom = m_position.z;
    for (int i = 0; i < m_elements.length(); ++i)
    {
        const VdRsGeologyBoreholeElement* layer = m_elements[i];
        bottom -= layer->power();
        AcDbCircle circle(AcGePoint3d(m_position.x, m_position.y, bottom), AcGeVector3d::kZAxis, radius);
        traits.setThickness(layer->power());
        // Applied before the true colour, so that the layer's colour replaces the one from the
        // display style.
        column->setSubEntityTraits(&traits, self);
        const AcCmColor color = layerColor(layer->elementId());
        traits.setTrueColor(color.entityColor());
        // The circle is drawn as an entity of its own, so it gets the colour and thickness
        // directly as well as through the traits.
        circle.setColor(color);
        circle.setThickness(layer->power());
        draw->geometry().draw(&circle);
    }
}

Acad::ErrorStatus VdDbGeologyBorehole::subGetGeomExtents(AcDbExtents& extents) const
{
    using namespace vdDbGeologyBoreholeDraw;
    assertReadEnabled();
    AcDbObjectPointer<VdDbGeologyBoreholeStyle> style(styleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return Acad::eNotImplementedYet;
    const int form = style->markerForm();
    if (form == VdGo::kMarkerFormPoint || form == VdGo::kMarkerFormDrawn)
    {
        double sizeY = 0.0;
        double sizeX = 0.0;
        if (style->getMarkerSize(sizeY, sizeX) == 0)
            return Acad::eNotImplementedYet;
        double hx = 0.0;
        double hy = 0.0;
        halfSizes(style.object(), sizeY, sizeX, hx, hy);
        // addPoint enlarges the box the caller passed in, so two opposite corners are enough. The
        // Z range depends on depth(), so changing the layers changes the extents.
        extents.addPoint(AcGePoint3d(m_position.x - hx, m_position.y - hy, m_position.z - depth()));
        extents.addPoint(AcGePoint3d(m_position.x + hx, m_position.y + hy, m_position.z));
    }
    else if (form == VdGo::kMarkerFormBlock && !style->markerBlock().isNull())
    {
        AcDbBlockReference reference;
        buildReference(reference, style.object(), m_position, markerRotationWCSAngle(style.object()), database());
        AcDbExtents box;
        if (reference.getGeomExtents(box) == Acad::eOk)
            extents = box;
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBorehole::subExplode(AcDbVoidPtrArray& entities) const
{
    assertReadEnabled();
    // subWorldDraw is not const, so a temporary copy is drawn in place of this entity. The copy
    // has to carry the style id, since without a style that opens nothing would be recorded.
    VdDbGeologyBorehole copy(*this);
    copy.setStyleId(styleId());
    VdGiWorldDraw recorder(&copy);
    copy.worldDraw(&recorder);
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    // Appends to the caller's array, keeping what it already holds.
    entities.append(recorded);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBorehole::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                         const AcGePoint3d& /*pickPoint*/,
                                                         const AcGePoint3d& /*lastPoint*/,
                                                         const AcGeMatrix3d& /*viewXform*/,
                                                         AcGePoint3dArray& snapPoints,
                                                         AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // The label is drawn under this selection marker, so a pick on the label text gives no snap
    // point at the mouth.
    if (gsSelectionMark == gsMarkerLabel)
        return Acad::eNotImplementedYet;
    if (osnapMode == AcDb::kOsModeIns)
        snapPoints.append(m_position);
    return Acad::eOk;
}
