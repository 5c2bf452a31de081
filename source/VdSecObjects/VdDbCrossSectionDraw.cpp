// A cross section has no place of its own in the drawing: it draws itself once into every
// section view of its sample line, through the view's mapping from (offset, elevation) to the
// drawing, clipped to the view's window, with the components of its section style (0 points,
// 1 section line, 2 lines down to the datum) and, in a plan view, its labels. The views drawn
// are numbered 1, 2, 3 ... per draw; that number is the GS marker of everything drawn there.

#include "VdDbCrossSection.h"

#include "VdDbCrossSectionLabelSet.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionStyleSection.h"
#include "VdDbSectionView.h"
#include "VdRsCrossSectionGenerator.h"
#include "VdRsCrossSectionOverride.h"
#include "VdRsCrossSectionPoint.h"
#include "VdRsDisplayStyle.h"
#include "vdbsHost.h"
#include "vdutView.h"

#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/AcGiWorldDraw.h"

#include <vector>

namespace vdDbCrossSectionDraw
{
constexpr double kUndefined = -1e20;
// The clip window reaches this far beyond the view's side axes (drawing units), so lines on
// the window's edges are kept whole.
constexpr double kClipMargin = 0.001;
constexpr double kCircleRadius = 1.0;

bool defined(const AcGePoint2d& point)
{
    return point.x != kUndefined && point.y != kUndefined;
}

// The drawing positions of the section's points in the view.
struct Drawn
{
    AcGePoint3d at;
    AcGePoint3d down;
    bool defined = false;
};

void drawCircle(AcGiWorldDraw* worldDraw, const AcGePoint3d& centre)
{
    worldDraw->geometry().circle(centre, kCircleRadius, AcGeVector3d::kZAxis);
}

void drawDown(AcGiWorldDraw* worldDraw, const Drawn& point)
{
    const AcGePoint3d ends[2] = {point.at, point.down};
    worldDraw->geometry().polyline(2, ends, nullptr, -1);
}

// The section line through runs of defined points: an undefined point breaks it.
void drawSectionLine(AcGiWorldDraw* worldDraw, const std::vector<Drawn>& points)
{
    std::vector<AcGePoint3d> run;
    const auto flush = [&]() {
        if (run.size() >= 2)
            worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(run.size()), run.data(), nullptr, -1);
        run.clear();
    };
    for (const Drawn& point : points)
    {
        if (point.defined)
            run.push_back(point.at);
        else
            flush();
    }
    flush();
}

// The clip boundary of the view's window, 0.001 wider on each side.
AcGiClipBoundary windowBoundary(const VdDbSectionView& view)
{
    AcGiClipBoundary boundary;
    boundary.m_vNormal = AcGeVector3d::kZAxis;
    boundary.m_ptPoint = AcGePoint3d::kOrigin;
    boundary.m_xToClipSpace = AcGeMatrix3d::kIdentity;
    boundary.m_xInverseBlockRefXForm = AcGeMatrix3d::kIdentity.inverse();
    boundary.m_bClippingFront = false;
    boundary.m_bClippingBack = false;
    boundary.m_bDrawBoundary = false;
    const AcGeLineSeg2d left = view.acadLeftAxe();
    const AcGeLineSeg2d right = view.acadRightAxe();
    const AcGeVector2d margin(kClipMargin, 0.0);
    boundary.m_aptPoints.append(left.startPoint() - margin);
    boundary.m_aptPoints.append(left.endPoint() - margin);
    boundary.m_aptPoints.append(right.endPoint() + margin);
    boundary.m_aptPoints.append(right.startPoint() + margin);
    return boundary;
}
} // namespace vdDbCrossSectionDraw

Adesk::Boolean VdDbCrossSection::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    using namespace vdDbCrossSectionDraw;
    assertReadEnabled();
    if (m_points.isEmpty())
        return Adesk::kFalse;
    m_gsMarkers.setLogicalLength(0);
    VdDbSampleLine* line = sampleLine(AcDb::kForRead);
    if (line == nullptr)
        return Adesk::kFalse;
    const bool preview = vdbsIsDrawPreview() != 0;
    const bool dragging = worldDraw->isDragging();
    const bool plan = vdutIsPlanView(worldDraw) != 0;
    int marker = 1;
    for (int i = 0; i < line->viewCount(); ++i)
    {
        const AcDbObjectId viewId = line->viewAt(i);
        const VdRsCrossSectionOverride* record = override(viewId);
        if (record != nullptr && record->drawSection() == 0)
            continue;
        VdDbSectionView* view = line->view(i, AcDb::kForRead);
        if (view == nullptr)
            continue;
        std::vector<Drawn> drawn(m_points.length());
        for (int j = 0; j < m_points.length(); ++j)
        {
            const AcGePoint2d position = m_points[j]->position();
            drawn[j].defined = defined(position);
            if (!drawn[j].defined)
                continue;
            drawn[j].at = view->transToAcad(position, 0);
            drawn[j].down = view->transToAcad(position.x, view->datumElevation(), 0);
        }
        AcGiClipBoundary boundary = windowBoundary(*view);
        if (!preview)
            worldDraw->geometry().pushClipBoundary(&boundary);
        if (dragging)
        {
            // Only the points the running grip edit moves follow the cursor.
            if (VdDbSectionStyleSection* style = overrideStyle(viewId))
            {
                const VdRsDisplayStyle* points = style->displayPoint(worldDraw);
                const VdRsDisplayStyle* down = style->displayLineDown(worldDraw);
                for (int j = 0; j < m_draggedPoints.length(); ++j)
                {
                    const int index = m_draggedPoints[j];
                    if (index < 0 || index >= static_cast<int>(drawn.size()) || !drawn[index].defined)
                        continue;
                    if (points != nullptr && points->visibleForDraw(this) != 0)
                    {
                        worldDraw->subEntityTraits().setFillType(kAcGiFillNever);
                        points->setSubEntityTraits(&worldDraw->subEntityTraits(), this);
                        drawCircle(worldDraw, drawn[index].at);
                    }
                    if (down != nullptr && down->visibleForDraw(this) != 0)
                    {
                        down->setSubEntityTraits(&worldDraw->subEntityTraits(), this);
                        drawDown(worldDraw, drawn[index]);
                    }
                }
                style->close();
            }
        }
        else if (VdDbSectionStyleSection* style = overrideStyle(viewId))
        {
            worldDraw->subEntityTraits().setSelectionMarker(marker);
            GsMarkerData data;
            data.viewIndex = i;
            m_gsMarkers.append(data);
            ++marker;
            const VdRsDisplayStyle* points = style->displayPoint(worldDraw);
            if (points != nullptr && points->visibleForDraw(this) != 0)
            {
                worldDraw->subEntityTraits().setFillType(kAcGiFillNever);
                points->setSubEntityTraits(&worldDraw->subEntityTraits(), this);
                for (const Drawn& point : drawn)
                    if (point.defined)
                        drawCircle(worldDraw, point.at);
            }
            const VdRsDisplayStyle* down = style->displayLineDown(worldDraw);
            if (down != nullptr && down->visibleForDraw(this) != 0)
            {
                down->setSubEntityTraits(&worldDraw->subEntityTraits(), this);
                for (const Drawn& point : drawn)
                    if (point.defined)
                        drawDown(worldDraw, point);
            }
            const VdRsDisplayStyle* surface = style->displaySurface(worldDraw);
            if (drawn.size() >= 2 && surface != nullptr && surface->visibleForDraw(this) != 0)
            {
                surface->setSubEntityTraits(&worldDraw->subEntityTraits(), this);
                drawSectionLine(worldDraw, drawn);
            }
            style->close();
            if (plan)
            {
                // A copy: generating labels must not touch the section's own set.
                const VdDbCrossSectionLabelSet labels(overrideLabelSet(viewId));
                for (int k = 0; k < labels.count(); ++k)
                    labels.at(k)->generateLabels(worldDraw, this, line, view);
            }
        }
        if (!preview)
            worldDraw->geometry().popClipBoundary();
        view->close();
    }
    line->close();
    return Adesk::kTrue;
}

int VdDbCrossSection::markerViewIndex(Adesk::GsMarker marker) const
{
    if (marker <= 0 || marker > m_gsMarkers.length())
        return -1;
    return m_gsMarkers[static_cast<int>(marker) - 1].viewIndex;
}

const AcArray<int>& VdDbCrossSection::draggedPoints() const
{
    return m_draggedPoints;
}
