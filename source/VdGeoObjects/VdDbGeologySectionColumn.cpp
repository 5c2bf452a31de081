// The column of one borehole inside a view of a geological section: a consistency column on
// the borehole's axis, element columns left and right of it, the probe signs and, per layer
// from the mouth down, the patterns of its consistency and soil classes with the boundary at
// the top of each layer; the outlines close the columns at the end.
//
// Widths are the style's column widths times the view's horizontal scale; depths and
// thicknesses are times its ground scale; probe-sign sizes and offsets are drawing units.
// A layer whose element does not open is passed over (its thickness still moves the next
// layer down, so the layers stay where the borehole has them); colours are computed anew for
// every layer.

#include "VdDbGeologySection.h"

#include "VdDbBaseView.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologySectionStyle.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologyBoreholeProbe.h"
#include "vdgoFunctions.h"
#include "vdstDrawFunctions.h"

#include "db/AcCmColor.h"
#include "db/AcDbHatch.h"
#include "db/AcDbObjectPointer.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <array>

namespace vdDbGeologySection
{
using Corners = std::array<AcGePoint3d, 4>;

Corners rectangle(double left, double right, double top, double bottom)
{
    return {AcGePoint3d(left, top, 0), AcGePoint3d(right, top, 0), AcGePoint3d(right, bottom, 0),
            AcGePoint3d(left, bottom, 0)};
}

// The outline: the four corners and back to the first.
void drawOutline(AcGiWorldDraw* draw, const Corners& c)
{
    const AcGePoint3d points[5] = {c[0], c[1], c[2], c[3], c[0]};
    draw->geometry().polyline(5, points);
}

// The area filled in a colour (only the true colour is set).
void fillPolygon(AcGiWorldDraw* draw, const Corners& c, const AcCmColor& color)
{
    draw->subEntityTraits().setTrueColor(color.entityColor());
    draw->subEntityTraits().setFillType(kAcGiFillAlways);
    draw->geometry().polygon(4, c.data());
    draw->subEntityTraits().setFillType(kAcGiFillNever);
}

void fillShell(AcGiWorldDraw* draw, const Corners& c, const AcCmColor& color)
{
    static const Adesk::Int32 faces[] = {4, 0, 1, 2, 3};
    draw->subEntityTraits().setTrueColor(color.entityColor());
    draw->subEntityTraits().setFillType(kAcGiFillAlways);
    draw->geometry().shell(4, c.data(), 5, faces);
    draw->subEntityTraits().setFillType(kAcGiFillNever);
}

// The top edge of a layer interval: the rectangle's first two corners.
void drawTopEdge(AcGiWorldDraw* draw, const Corners& c)
{
    const AcGePoint3d points[2] = {c[0], c[1]};
    draw->geometry().polyline(2, points);
}

// A new hatch over the rectangle, drawn in the colour and deleted.
void drawHatch(AcGiWorldDraw* draw, const Corners& c, AcDbHatch::HatchPatternType type, const CString& name,
               double angle, double scale, const AcCmColor* color)
{
    AcDbHatch hatch;
    hatch.setHatchObjectType(AcDbHatch::kHatchObject);
    hatch.setAssociative(false);
    hatch.setElevation(0.0);
    AcGePoint2dArray loop;
    for (const AcGePoint3d& p : c)
        loop.append(AcGePoint2d(p.x, p.y));
    AcGeDoubleArray bulges;
    bulges.setLogicalLength(loop.length());
    for (int i = 0; i < bulges.length(); ++i)
        bulges[i] = 0.0;
    hatch.appendLoop(AcDbHatch::kPolyline, loop, bulges);
    hatch.setPatternAngle(angle);
    if (scale > 0.0)
        hatch.setPatternScale(scale);
    hatch.setPattern(type, name);
    hatch.evaluateHatch(false);
    if (color != nullptr)
    {
        draw->subEntityTraits().setTrueColor(color->entityColor());
        hatch.setColor(*color, true);
    }
    draw->geometry().draw(&hatch);
}

// A soil class's pattern over the rectangle, when the class opens.
void drawClassHatch(AcGiWorldDraw* draw, const Corners& c, const AcDbObjectId& classId, bool main,
                    const AcCmColor& color)
{
    AcDbObjectPointer<VdDbGeologyClassGround> ground(classId, AcDb::kForRead);
    if (ground.openStatus() != Acad::eOk)
        return;
    if (main)
        drawHatch(draw, c, AcDbHatch::kPreDefined, ground->hatchMainName(), ground->hatchMainAngle(),
                  ground->hatchMainScale(), &color);
    else
        drawHatch(draw, c, AcDbHatch::kPreDefined, ground->hatchIncludeName(), ground->hatchIncludeAngle(),
                  ground->hatchIncludeScale(), &color);
}

bool shown(const VdRsDisplayStyle* component, AcDbEntity* entity)
{
    return component != nullptr && component->visibleForDraw(entity) != 0;
}
} // namespace vdDbGeologySection

void VdDbGeologySection::drawBoreholeColumn(VdDbGeologyBorehole* borehole, AcGePoint2d top, AcGePoint2d bottom,
                                            AcGiWorldDraw* draw, VdDbGeologySectionStyle* sectionStyle,
                                            VdDbBaseView* view)
{
    using namespace vdDbGeologySection;
    VdDbGeologySection* self = this;
    const double x = top.x, yt = top.y, yb = bottom.y;
    const AcCmColor background = vdstBackgroundColor(draw);

    const VdRsDisplayStyle* consistencyColumn = sectionStyle->displayBoreholeConsistencyElementColumn(draw);
    const VdRsDisplayStyle* leftColumn = sectionStyle->displayBoreholeLeftElementColumn(draw);
    const VdRsDisplayStyle* rightColumn = sectionStyle->displayBoreholeRightElementColumn(draw);
    const bool consistency = shown(consistencyColumn, self);
    const bool left = shown(leftColumn, self);
    const bool right = shown(rightColumn, self);

    const double wc = sectionStyle->consistencyColumnWidth() * view->scaleHorizontal();
    const double h = consistency ? wc / 2.0 : 0.0;
    const double wl = sectionStyle->leftElementColumnWidth() * view->scaleHorizontal();
    const double wr = sectionStyle->rightElementColumnWidth() * view->scaleHorizontal();
    const Corners columnC = rectangle(x - wc / 2.0, x + wc / 2.0, yt, yb);
    const Corners columnL = rectangle(x - h - wl, x - h, yt, yb);
    const Corners columnR = rectangle(x + h, x + h + wr, yt, yb);
    if (consistency)
        fillPolygon(draw, columnC, background);
    if (left)
        fillPolygon(draw, columnL, background);
    if (right)
        fillPolygon(draw, columnR, background);

    // Probe signs about (x + offset X, top - depth x ground scale + offset Y), size s.
    if (const VdRsDisplayStyle* probes = sectionStyle->displayBoreholeProbeSign(draw); shown(probes, self))
    {
        probes->setSubEntityTraits(&draw->subEntityTraits(), self);
        draw->subEntityTraits().setFillType(kAcGiFillAlways);
        const double s = sectionStyle->probeSignSize();
        for (int i = 0; i < borehole->probeCount(); ++i)
        {
            const VdRsGeologyBoreholeProbe* probe = borehole->probeAt(i);
            const double px = x + sectionStyle->probeSignOffsetX();
            const double py = yt - probe->depth() * view->scaleGround() + sectionStyle->probeSignOffsetY();
            switch (probe->probeType())
            {
            case 0: // disturbed soil: a triangle
            {
                const AcGePoint3d points[3] = {AcGePoint3d(px, py + s / 2, 0), AcGePoint3d(px + s / 2, py - s / 2, 0),
                                               AcGePoint3d(px - s / 2, py - s / 2, 0)};
                static const Adesk::Int32 faces[] = {3, 0, 1, 2};
                draw->geometry().shell(3, points, 4, faces);
                break;
            }
            case 1: // undisturbed soil: a square
            {
                const Corners square = rectangle(px - s / 2, px + s / 2, py + s / 2, py - s / 2);
                static const Adesk::Int32 faces[] = {4, 0, 1, 2, 3};
                draw->geometry().shell(4, square.data(), 5, faces);
                break;
            }
            case 2: // water: a circle
                draw->geometry().circle(AcGePoint3d(px, py, 0), s / 2, AcGeVector3d::kZAxis);
                break;
            default:
                break;
            }
        }
        draw->subEntityTraits().setFillType(kAcGiFillNever);
    }

    const VdRsDisplayStyle* layerBorder = sectionStyle->displayBoreholeElementBorder(draw);
    const VdRsDisplayStyle* consistencyHatch = sectionStyle->displayBoreholeConsistencyHatch(draw);
    const VdRsDisplayStyle* leftHatch = sectionStyle->displayBoreholeLeftElementHatch(draw);
    const VdRsDisplayStyle* rightHatch = sectionStyle->displayBoreholeRightElementHatch(draw);
    double y = yt;
    for (int i = 0; i < borehole->elementCount(); ++i)
    {
        const VdRsGeologyBoreholeElement* layer = borehole->elementAt(i);
        const double d = layer->power() * view->scaleGround();
        AcDbObjectPointer<VdDbGeologyElement> element(layer->elementId(), AcDb::kForRead);
        if (element.openStatus() != Acad::eOk)
        {
            y -= d;
            continue;
        }
        if (consistency)
        {
            const Corners c = rectangle(x - h, x + h, y, y - d);
            if (shown(consistencyHatch, self))
                if (const VdRsDisplayHatchStyle* pattern =
                        sectionStyle->displayHatchConsistency(element->consistency(), draw))
                {
                    consistencyHatch->setSubEntityTraits(&draw->subEntityTraits(), self);
                    drawHatch(draw, c, pattern->type(), pattern->hatchName(), pattern->angle(), pattern->scale(),
                              nullptr);
                }
            if (shown(layerBorder, self))
            {
                layerBorder->setSubEntityTraits(&draw->subEntityTraits(), self);
                drawTopEdge(draw, c);
            }
        }
        const auto elementColumn = [&](const Corners& c, const VdRsDisplayStyle* hatch) {
            if (shown(hatch, self))
            {
                // Colours of this layer: the element's own, or the background under the
                // component's colour.
                AcCmColor main, include, fill;
                if (sectionStyle->useElementColor() == 0 ||
                    vdgoGetElementColors(element.object(), main, include, fill, draw) == 0)
                {
                    fill = background;
                    main = hatch->color();
                    include = main;
                }
                fillShell(draw, c, fill);
                drawClassHatch(draw, c, element->groundMain(), true, main);
                drawClassHatch(draw, c, element->groundInclude(), false, include);
            }
            if (shown(layerBorder, self))
            {
                layerBorder->setSubEntityTraits(&draw->subEntityTraits(), self);
                drawTopEdge(draw, c);
            }
        };
        if (left)
            elementColumn(rectangle(x - h - wl, x - h, y, y - d), leftHatch);
        if (right)
            elementColumn(rectangle(x + h, x + h + wr, y, y - d), rightHatch);
        y -= d;
    }

    if (consistency)
    {
        consistencyColumn->setSubEntityTraits(&draw->subEntityTraits(), self);
        drawOutline(draw, columnC);
    }
    if (left)
    {
        leftColumn->setSubEntityTraits(&draw->subEntityTraits(), self);
        drawOutline(draw, columnL);
    }
    if (right)
    {
        rightColumn->setSubEntityTraits(&draw->subEntityTraits(), self);
        drawOutline(draw, columnR);
    }
}
