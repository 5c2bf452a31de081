// Drawing of a geological section. It has no graphics of its own in plan: it draws itself into
// every view of its sample object that shows geology (a view split by breaks part by part,
// each clipped to its own frame), under the view's top profile, by the display components of
// the view's or its own section style: top and bottom lines, strata filled with their soil
// classes' patterns, the lines between strata, water levels, borehole columns and, in plan
// views, the labels.
//
// What does not open (the site, an element, a soil class, a borehole, a stratum's element) is
// passed over; a point the view cannot place breaks a line there; an edge naming a node the
// section lacks is not drawn.

#include "VdDbGeologySection.h"

#include "VdDbBaseView.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbGeologySite.h"
#include "VdGiWorldDraw.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologySectionBorder.h"
#include "VdRsGeologySectionGenerator.h"
#include "VdRsGeologySectionLabelSet.h"
#include "VdRsGeologySectionPoint.h"
#include "VdRsGeologySectionStratum.h"
#include "vdgoFunctions.h"
#include "vdstDrawFunctions.h"
#include "vdutView.h"

#include "db/AcCmColor.h"
#include "db/AcDbHatch.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace vdDbGeologySection
{
// A null component counts as hidden, so callers can pass on whatever the style returned without
// testing it first.
bool visible(const VdRsDisplayStyle* component, AcDbEntity* entity)
{
    return component != nullptr && component->visibleForDraw(entity) != 0;
}

// True when the view placed the point (it answers the origin when it cannot).
bool placed(const AcGePoint3d& point)
{
    // The origin serves as the "no result" value here. The comparison runs within the default
    // tolerance, so a result that lands practically on the origin also counts as not placed.
    return !point.isEqualTo(AcGePoint3d::kOrigin);
}

// Draws the section points as polylines, broken wherever a point is undefined (-1e20) or the
// view cannot place it.
void drawBroken(AcGiWorldDraw* draw, const VdDbBaseView* view, const AcGePoint2dArray& points)
{
    // Collects the current unbroken run of points. For A, B, an undefined point, then C, D, E, the
    // result is two polylines, A-B and C-D-E.
    std::vector<AcGePoint3d> piece;
    const auto flush = [&]() {
        // A run of one point has no segment to draw and is dropped, but it is still cleared so
        // that it cannot join the next run across the gap.
        if (piece.size() >= 2)
            draw->geometry().polyline(static_cast<Adesk::UInt32>(piece.size()), piece.data());
        piece.clear();
    };
    for (int i = 0; i < points.length(); ++i)
    {
        // The limit of -1e19 catches the -1e20 mark without relying on exact equality. Such a
        // point never reaches the view; it becomes the origin, which placed() rejects, so both
        // kinds of gap take the same path.
        const AcGePoint3d p =
            points[i].x > -1e19 && points[i].y > -1e19 ? view->transToAcadForGeology(points[i]) : AcGePoint3d::kOrigin;
        if (!placed(p))
            flush();
        else
            piece.push_back(p);
    }
    // The loop flushes only at a gap, so the last run, or the whole line when it has no gap, is
    // still waiting here.
    flush();
}

// A stratum's hatch drawn with a pattern and colour.
void drawStratumPattern(AcGiWorldDraw* draw, AcDbHatch& hatch, const CString& name, double angle, double scale,
                        bool solid, const AcCmColor& color)
{
    // Angle and scale have no meaning for a solid fill. For a line pattern they are set before
    // setPattern, so that the pattern is built with them. A scale of zero or less is ignored and
    // the hatch keeps the one it has.
    if (!solid)
    {
        hatch.setPatternAngle(angle);
        if (scale > 0.0)
            hatch.setPatternScale(scale);
    }
    hatch.setPattern(AcDbHatch::kPreDefined, name);
    // The caller uses one hatch for several patterns in turn, so its lines must be computed again
    // after each change of pattern, before it is drawn.
    hatch.evaluateHatch(false);
    // The colour goes both to the traits and to the hatch itself, because an entity drawn through
    // geometry().draw brings its own properties along.
    draw->subEntityTraits().setTrueColor(color.entityColor());
    hatch.setColor(color, true);
    draw->geometry().draw(&hatch);
}
} // namespace vdDbGeologySection

// Collects the sample object's views, picks a style for each one that shows geology, and calls
// drawObject once per view or once per part of a split view. It returns true in every case, which
// tells AutoCAD that no separate drawing per viewport is needed.
Adesk::Boolean VdDbGeologySection::subWorldDraw(AcGiWorldDraw* draw)
{
    assertReadEnabled();
    AcDbObjectIdArray views;
    {
        VdDbGeologyExtendedData* data = extendedData();
        if (data == nullptr)
            return Adesk::kTrue;
        AcArray<AcDbObjectId> ids;
        data->sampleObjectViewArray(ids);
        // The ids are already copied out, so the extended data need not stay open while the views
        // are drawn; drawObject opens it again by its id.
        data->close();
        views = ids;
    }
    AcGiClipBoundary clip;
    clip.m_vNormal = AcGeVector3d::kZAxis;
    clip.m_ptPoint = AcGePoint3d::kOrigin;
    for (int v = 0; v < views.length(); ++v)
    {
        AcDbObjectPointer<VdDbBaseView> view(views[v], AcDb::kForRead);
        if (view.openStatus() != Acad::eOk || view->showGeology() == 0)
            continue;
        VdDbGeologySectionStyle* sectionStyle = nullptr;
        // A view with its own style overrides the section's. Either way the style is held as an
        // open raw pointer and closed by hand at the end of this pass, so an exit added between
        // here and there must close it too.
        if (view->overloadStyle() != 0)
        {
            if (acdbOpenObject(sectionStyle, view->sectionStyleId(), AcDb::kForRead) != Acad::eOk)
                continue;
        }
        else
            sectionStyle = style();
        if (sectionStyle == nullptr)
            continue;
        // A view split by breaks is drawn part by part; the parts are the caller's to delete.
        std::vector<std::unique_ptr<VdDbBaseView>> parts;
        // Plain pointers to what is drawn: either the view itself, owned by its object pointer, or
        // the parts, owned by the vector above. Both owners outlive the loop over the targets.
        std::vector<VdDbBaseView*> targets;
        if (view->useFaults() != 0)
        {
            AcArray<void*> faults;
            view->getFaultViews(faults);
            for (int i = 0; i < faults.length(); ++i)
            {
                parts.emplace_back(static_cast<VdDbBaseView*>(faults[i]));
                targets.push_back(parts.back().get());
            }
        }
        else
            targets.push_back(view.object());
        for (VdDbBaseView* target : targets)
        {
            // Set before drawObject, so that the target already has this section's top line when
            // points are converted for it.
            target->setGeologyTopProfile(m_topLine);
            const AcGeLineSeg2d leftAxe = target->acadLeftAxe(), rightAxe = target->acadRightAxe();
            // The same boundary object serves every target, so the previous frame's points must go
            // first.
            clip.m_aptPoints.setLogicalLength(0);
            // The frame runs up one axis and back along the other: left start, left end, right
            // end, right start. This order keeps the outline from crossing itself when both axes
            // point the same way. The margin of 0.001 on each side keeps lines lying exactly on an
            // axis from being clipped.
            clip.m_aptPoints.append(AcGePoint2d(leftAxe.startPoint().x - 0.001, leftAxe.startPoint().y));
            clip.m_aptPoints.append(AcGePoint2d(leftAxe.endPoint().x - 0.001, leftAxe.endPoint().y));
            clip.m_aptPoints.append(AcGePoint2d(rightAxe.endPoint().x + 0.001, rightAxe.endPoint().y));
            clip.m_aptPoints.append(AcGePoint2d(rightAxe.startPoint().x + 0.001, rightAxe.startPoint().y));
            draw->geometry().pushClipBoundary(&clip);
            drawObject(draw, sectionStyle, target);
            // Each push needs its pop. The early returns in drawObject all come back here, so a
            // stop inside it cannot leave the clip in force for the next target.
            draw->geometry().popClipBoundary();
        }
        sectionStyle->close();
    }
    return Adesk::kTrue;
}

// Works in two modes. While dragging it draws just the edges and the preview and returns;
// otherwise it draws from back to front: border lines, strata, edges, water levels, boreholes and
// labels, so later parts lie over the strata fills. The caller has already set the clip and the
// top profile, and keeps the style open.
void VdDbGeologySection::drawObject(AcGiWorldDraw* draw, VdDbGeologySectionStyle* sectionStyle, VdDbBaseView* view)
{
    using namespace vdDbGeologySection;
    const RecordSet& set = m_sets[0];
    const VdRsDisplayStyle* elementBorder = sectionStyle->displayElementBorder(draw);
    AcGeLineSeg2d edge;
    if (draw->isDragging())
    {
        if (visible(elementBorder, this))
        {
            elementBorder->setSubEntityTraits(&draw->subEntityTraits(), this);
            for (int i = 0; i < set.edgeEnds.length(); ++i)
            {
                // Dragging redraws constantly, so an abort is honoured at every edge. A non-zero
                // result from polyline means the same thing, and in both cases the preview is
                // skipped too.
                if (draw->regenAbort())
                    return;
                if (!edgeAt(i, edge))
                    continue;
                const AcGePoint3d points[2] = {view->transToAcadForGeology(edge.startPoint()),
                                               view->transToAcadForGeology(edge.endPoint())};
                if (draw->geometry().polyline(2, points))
                    return;
            }
        }
        if (m_dragPreview.isEmpty())
            return;
        AcDbPolyline preview;
        for (int i = 0; i < m_dragPreview.length(); ++i)
        {
            const AcGePoint3d p = view->transToAcadForGeology(m_dragPreview[i]);
            preview.addVertexAt(preview.numVerts(), AcGePoint2d(p.x, p.y));
        }
        draw->subEntityTraits().setColor(1);
        for (double distance : {0.1, -0.1})
        {
            AcDbVoidPtrArray curves;
            // The offset curves are new entities outside the database and belong to the caller,
            // hence the unique_ptr that deletes each one after drawing.
            preview.getOffsetCurves(distance, curves);
            for (int i = 0; i < curves.length(); ++i)
            {
                // The curve draws with its own properties: it takes the preview's colour too.
                std::unique_ptr<AcDbEntity> curve(static_cast<AcDbEntity*>(curves[i]));
                curve->setColorIndex(1);
                draw->geometry().draw(curve.get());
            }
        }
        return;
    }

    AcDbObjectPointer<VdDbGeologyExtendedData> data(m_extendedDataId, AcDb::kForRead);
    if (data.openStatus() != Acad::eOk)
        return;
    const VdRsDisplayStyle* consistencyColumn = sectionStyle->displayBoreholeConsistencyElementColumn(draw);
    const VdRsDisplayStyle* leftColumn = sectionStyle->displayBoreholeLeftElementColumn(draw);
    const VdRsDisplayStyle* rightColumn = sectionStyle->displayBoreholeRightElementColumn(draw);
    // One visible column is enough for the full column drawing; with none, each borehole is
    // reduced to a single line further down.
    const bool columns = visible(consistencyColumn, this) || visible(leftColumn, this) || visible(rightColumn, this);

    // Top and bottom lines.
    if (const VdRsDisplayStyle* top = sectionStyle->displaySectionTopBorder(draw);
        visible(top, this) && !m_topLine.isEmpty() && data->boreholeCount() >= 2)
    {
        top->setSubEntityTraits(&draw->subEntityTraits(), this);
        drawBroken(draw, view, m_topLine);
    }
    if (const VdRsDisplayStyle* bottom = sectionStyle->displaySectionBottomBorder(draw);
        visible(bottom, this) && !m_bottomLine.isEmpty())
    {
        bottom->setSubEntityTraits(&draw->subEntityTraits(), this);
        drawBroken(draw, view, m_bottomLine);
    }

    // Strata, each with its own colours.
    const VdRsDisplayStyle* elementHatch = sectionStyle->displayElementHatch(draw);
    // When m_isCorrect is zero the fills are left out, but the lines between strata are still
    // drawn, since they depend on the edges alone.
    if (m_isCorrect != 0 && visible(elementHatch, this))
    {
        AcDbObjectPointer<VdDbGeologySite> site(data->geologySiteId(), AcDb::kForRead);
        for (int s = 0; site.openStatus() == Acad::eOk && s < set.strata.length(); ++s)
        {
            const VdRsGeologySectionStratum* stratum = set.strata[s];
            // Stratum numbers count from 1 and the site's elements from 0: number 3 takes
            // elementAt(2). Zero, negative numbers and numbers past the count have no element.
            if (stratum->number() <= 0 || stratum->number() > site->elementCount())
                continue;
            AcDbObjectPointer<VdDbGeologyElement> element(site->elementAt(stratum->number() - 1), AcDb::kForRead);
            if (element.openStatus() != Acad::eOk)
                continue;
            AcCmColor main, include, fill;
            if (sectionStyle->useElementColor() == 0 ||
                vdgoGetElementColors(element.object(), main, include, fill, draw) == 0)
            {
                fill = vdstBackgroundColor(draw);
                main = elementHatch->color();
                include = main;
            }
            // One hatch holds all borders of the stratum as loops and is drawn up to three times
            // with different patterns, so the loops are built just once.
            AcDbHatch hatch;
            hatch.setHatchObjectType(AcDbHatch::kHatchObject);
            hatch.setAssociative(false);
            hatch.setElevation(0.0);
            for (int b = 0; b < stratum->borderCount(); ++b)
            {
                const VdRsGeologySectionBorder* border = stratum->borderAt(b);
                if (border == nullptr)
                    continue;
                AcGePoint2dArray loop;
                AcGeDoubleArray bulges;
                for (int k = 0; k < border->pointCount(); ++k)
                    if (const VdRsGeologySectionPoint* node = border->pointAt(k))
                    {
                        const AcGePoint3d p = view->transToAcadForGeology(node->position());
                        loop.append(AcGePoint2d(p.x, p.y));
                        // One bulge per vertex, added together with it so that both arrays stay
                        // equally long even when a null node is left out. Zero makes the side
                        // straight.
                        bulges.append(0.0);
                    }
                if (loop.length() >= 2)
                    hatch.appendLoop(AcDbHatch::kPolyline, loop, bulges);
            }
            if (hatch.numLoops() == 0)
                continue;
            // The solid fill must come first, as it would cover the patterns; the main class
            // follows, and the included class goes on top.
            drawStratumPattern(draw, hatch, L"SOLID", 0.0, 1.0, true, fill);
            AcDbObjectPointer<VdDbGeologyClassGround> mainClass(element->groundMain(), AcDb::kForRead);
            if (mainClass.openStatus() == Acad::eOk)
                drawStratumPattern(draw, hatch, mainClass->hatchMainName(), mainClass->hatchMainAngle(),
                                   mainClass->hatchMainScale(), mainClass->hatchMainName().CompareNoCase(L"SOLID") == 0,
                                   main);
            AcDbObjectPointer<VdDbGeologyClassGround> included(element->groundInclude(), AcDb::kForRead);
            if (included.openStatus() == Acad::eOk)
                drawStratumPattern(draw, hatch, included->hatchIncludeName(), included->hatchIncludeAngle(),
                                   included->hatchIncludeScale(),
                                   included->hatchIncludeName().CompareNoCase(L"SOLID") == 0, include);
        }
    }

    // The lines between strata.
    if (visible(elementBorder, this))
    {
        elementBorder->setSubEntityTraits(&draw->subEntityTraits(), this);
        for (int i = 0; i < set.edgeEnds.length(); ++i)
        {
            // edgeAt fills the shared edge variable, which holds valid ends only when the call
            // succeeds.
            if (!edgeAt(i, edge))
                continue;
            const AcGePoint3d points[2] = {view->transToAcadForGeology(edge.startPoint()),
                                           view->transToAcadForGeology(edge.endPoint())};
            // An edge is a single segment, so one end that cannot be placed drops it whole.
            if (placed(points[0]) && placed(points[1]))
                draw->geometry().worldLine(points);
        }
    }

    // Water levels.
    if (const VdRsDisplayStyle* water = sectionStyle->displayAquiferBorder(draw); visible(water, this))
    {
        water->setSubEntityTraits(&draw->subEntityTraits(), this);
        for (int i = 0; i < m_aquiferLines.length(); ++i)
        {
            // Only the fit points are read and joined by straight segments, with the same breaks
            // as the top and bottom lines.
            AcGePoint2dArray points;
            for (int k = 0; k < m_aquiferLines[i].numFitPoints(); ++k)
                points.append(m_aquiferLines[i].fitPointAt(k));
            drawBroken(draw, view, points);
        }
    }

    // Boreholes: from the ground at their station down by all their layers.
    for (int i = 0; i < data->boreholeCount(); ++i)
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(data->boreholeId(i), AcDb::kForRead);
        if (borehole.openStatus() != Acad::eOk)
            continue;
        const AcGePoint3d plan = borehole->position();
        const double station = data->stationOffset(AcGePoint2d(plan.x, plan.y)).x;
        const double topElevation = data->boreholePosition(i, 0).z;
        // The layer thicknesses add up to the depth: layers of 2, 3.5 and 4.5 under a top at 100
        // give 10, so the bottom lies at 90.
        double depth = 0.0;
        for (int k = 0; k < borehole->elementCount(); ++k)
            depth += borehole->elementAt(k)->power();
        AcGePoint3d top = view->transToAcadForGeology(station, topElevation);
        AcGePoint3d bottom = view->transToAcadForGeology(station, topElevation - depth);
        if (!placed(top) || !placed(bottom))
        {
            // Both ends are converted again even if just one failed, so that the borehole's top
            // and bottom come from the same conversion.
            top = view->transToAcad(station, topElevation, 0);
            bottom = view->transToAcad(station, topElevation - depth, 0);
        }
        if (columns)
            drawBoreholeColumn(borehole.object(), AcGePoint2d(top.x, top.y), AcGePoint2d(bottom.x, bottom.y), draw,
                               sectionStyle, view);
        else if (visible(elementBorder, this))
        {
            elementBorder->setSubEntityTraits(&draw->subEntityTraits(), this);
            const AcGePoint3d points[2] = {top, bottom};
            draw->geometry().worldLine(points);
        }
    }
    data.close();

    // Labels, in plan views only.
    if (vdutIsPlanView(draw) == 0)
        return;
    // Must run before the draw calls below, which work on the same label set. Each of them depends
    // on its own component's visibility, while the generation does not.
    m_labelSet->generateLabels(draw, this, view);
    if (visible(sectionStyle->displayBoreholeLabel(draw), this))
        m_labelSet->drawGeneratorSectionBorehole(draw, this, view);
    if (visible(sectionStyle->displayBoreholeProbeLabel(draw), this))
        m_labelSet->drawGeneratorSectionProbe(draw, this, view, sectionStyle->probeLabelStyle());
    if (visible(sectionStyle->displayBoreholeAquiferLabel(draw), this))
        m_labelSet->drawGeneratorSectionAquifer(draw, this, view, sectionStyle->aquiferLabelStyle());
    if (visible(sectionStyle->displayBoreholeUpperBoundaryLabel(draw), this))
        m_labelSet->drawGeneratorSectionElementUpper(draw, this, view, sectionStyle->upperBoundaryLabelStyle());
    if (visible(sectionStyle->displayBoreholeBottomBoundaryLabel(draw), this))
        m_labelSet->drawGeneratorSectionElementBottom(draw, this, view, sectionStyle->bottomBoundaryLabelStyle());
    if (visible(sectionStyle->displayBoreholeLeftElementLabel(draw), this))
        m_labelSet->drawGeneratorSectionElement(draw, this, view, sectionStyle->leftElementLabelStyle(),
                                                VdRsGeologySectionGenerator::kGeneratorElementLeft);
    if (visible(sectionStyle->displayBoreholeRightElementLabel(draw), this))
        m_labelSet->drawGeneratorSectionElement(draw, this, view, sectionStyle->rightElementLabelStyle(),
                                                VdRsGeologySectionGenerator::kGeneratorElementRight);
}

// Explodes by drawing: a copy of the section is drawn into a recorder, and the entities recorded
// there become the result. The copy is needed because this method is const and drawing is not. The
// result therefore covers every view the section draws into.
Acad::ErrorStatus VdDbGeologySection::subExplode(AcDbVoidPtrArray& entities) const
{
    assertReadEnabled();
    std::unique_ptr<VdDbGeologySection> copy(new VdDbGeologySection(*this));
    // Drawing finds the section's own style through the object being drawn, so the copy must carry
    // the same style id.
    copy->setStyleId(styleId());
    VdGiWorldDraw recorder(copy.get());
    copy->worldDraw(&recorder);
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    // Added after whatever the caller's array already holds; by the explode convention the new
    // entities then belong to the caller.
    entities.append(recorded);
    return Acad::eOk;
}
