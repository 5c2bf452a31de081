// The utility line's 3-D drawing: pipes as cylinders of their diameter resting on the stored
// bottom elevations, cables as 3-D lines, the name labels at the line's elevation, the
// structures, casings and channels in 3-D and, on request, the ground profile.
//
// It shares the cut list of the plan drawing (makeCuts): a piece of the line runs from cut 2j
// to cut 2j + 1. A cut at a structure outline or an end of the line takes the segment's
// stored end elevation; a cut at a label gap or break the elevation interpolated along the
// segment.

#include "VdDbNet.h"

#include "VdDbCase.h"
#include "VdDbChannel.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"

#include "VdDb3dPolyline.h"

#include "db/AcDbArrays.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

namespace vdDbNetDraw3d
{
constexpr double kTolerance = 1e-10;

// The elevation at the fraction f of a segment record, linear between its two ends.
double elevationAt(const VdDbSegmentInfo* record, double f)
{
    if (record == nullptr)
        return 0.0;
    return record->zInStartOfSegment() + (record->zInEndOfSegment() - record->zInStartOfSegment()) * f;
}
} // namespace vdDbNetDraw3d

int VdDbNet::draw3d(AcGiWorldDraw* draw)
{
    using vdDbNetDraw3d::elevationAt;
    using vdDbNetDraw3d::kTolerance;
    assertReadEnabled();
    if (draw == nullptr)
        return 1;
    m_is2dMode = 0;
    const int count = numVerts();
    if (count == 1 && numShafts() == 1)
        shaft(0)->worldDraw(draw);
    if (count < 2)
    {
        m_snapReady = 1;
        return 1;
    }

    std::vector<DrawPart> parts;
    AcArray<DrawCut> cuts;
    drawingCuts(draw, false, parts, cuts);

    for (int i = 0; i < count; ++i)
        if (VdDbVertex* object = vertex(i))
            object->draw3d(draw);

    const int records = numSegments();
    const auto recordAt = [this, records](int index)
    { return records > 0 ? segmentInfo(std::clamp(index, 0, records - 1)) : nullptr; };
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    for (int j = 0; j + 1 < cuts.length(); j += 2)
    {
        AcGePoint2dArray points;
        AcGeDoubleArray bulges;
        AcGeDoubleArray params;
        double t0 = 0.0;
        double t1 = 0.0;
        const int partIndex = cutPiece(parts, cuts, j, t0, t1, points, bulges, params);
        if (partIndex < 0)
            continue;

        // Elevations: part segment k is segment firstVertex + k of the line; inner vertices
        // take the line's vertex elevation, the ends the record's end or its interpolation.
        const int partFirstVertex = parts[partIndex].firstVertex;
        const int firstRecord = partFirstVertex + static_cast<int>(std::floor(t0 + kTolerance));
        const int lastRecord = partFirstVertex + static_cast<int>(ceil(t1)) - 1;
        VdDb3dPolyline piece(1.0, 0.0);
        for (int i = 0; i < points.length(); ++i)
        {
            double z = 0.0;
            if (i == 0)
                z = elevationAt(recordAt(firstRecord), cuts[j].atStructure != 0 ? 0.0 : t0 - std::floor(t0 + kTolerance));
            else if (i == points.length() - 1)
                z = elevationAt(recordAt(lastRecord),
                                cuts[j + 1].atStructure != 0 ? 1.0 : std::min(t1 - std::floor(t1 - kTolerance), 1.0));
            else
                getZInVertex(partFirstVertex + static_cast<int>(std::round(params[i])), z);
            piece.addVertexAt(i, AcGePoint3d(points[i].x, points[i].y, z), bulges[i]);
        }
        piece.setColorIndex(colorIndex());

        for (int k = 0; k + 1 < piece.numVerts(); ++k)
        {
            const VdDbSegmentInfo* record = recordAt(firstRecord + k);
            AcGePoint3d a;
            AcGePoint3d b;
            piece.getPointAt(k, a);
            piece.getPointAt(k + 1, b);
            if (m_isPipe == 0)
            {
                // A cable: the stretch itself, with parallels one fifth of the line width apart.
                VdDb3dPolyline stretch(1.0, 0.0);
                stretch.addVertexAt(0, a, bulges[k]);
                stretch.addVertexAt(1, b, 0.0);
                stretch.setColorIndex(colorIndex());
                stretch.setLayer(layerId());
                const int cables = record != nullptr ? record->cableCount() : 1;
                const bool odd = cables % 2 == 1;
                if (cables > 1 && m_drawMultiPipe != 0)
                {
                    for (int m = (odd ? 0 : 1); m <= cables - 1; m += 2)
                    {
                        if (m == 0)
                        {
                            draw->geometry().draw(&stretch);
                            continue;
                        }
                        for (const double side : {1.0, -1.0})
                        {
                            AcDbVoidPtrArray offsets;
                            stretch.getOffsetCurves(side * m * 0.1 * m_pipeLineWidth, offsets);
                            if (offsets.length() == 0)
                            {
                                draw->geometry().draw(&stretch);
                                continue;
                            }
                            for (int c = 0; c < offsets.length(); ++c)
                            {
                                auto* offset = static_cast<AcDbEntity*>(offsets[c]);
                                if (c == 0 && offset != nullptr)
                                {
                                    offset->setColorIndex(colorIndex());
                                    draw->geometry().draw(offset);
                                }
                                delete offset;
                            }
                        }
                    }
                }
                else
                    draw->geometry().draw(&stretch);
                continue;
            }

            // A pipe: a circle of its diameter across the axis, extruded along it. The axis
            // runs half a diameter above the stored bottoms.
            const double diameter = record != nullptr ? record->pipeDiam() : m_pipeDiamDefault;
            const int pipes = record != nullptr ? record->pipeCount() : 1;
            const AcGePoint3d axisStart(a.x, a.y, a.z + diameter / 2.0);
            const AcGePoint3d axisEnd(b.x, b.y, b.z + diameter / 2.0);
            const AcGeVector3d axis = axisEnd - axisStart;
            const double length = axis.length();
            if (length <= kTolerance)
                continue;
            traits.setColor(static_cast<Adesk::UInt16>(colorIndex()));
            traits.setThickness(length);
            AcGeVector3d across(-(axisEnd.y - axisStart.y), axisEnd.x - axisStart.x, 0.0);
            if (across.length() > kTolerance)
                across = across.normal() * diameter;
            const AcGeVector3d normal = axis.normal();
            if (m_drawMultiPipe != 0 && pipes > 1)
            {
                // Neighbouring pipes two diameters apart, centred on the axis.
                for (int m = 0; m < pipes; ++m)
                    draw->geometry().circle(axisStart + across * (2.0 * m - (pipes - 1)), diameter / 2.0, normal);
            }
            else
                draw->geometry().circle(axisStart, diameter / 2.0, normal);
            traits.setThickness(0.0);
        }
    }

    for (int i = 0; i < records; ++i)
        if (const VdDbSegmentInfo* record = segmentInfo(i))
            for (int c = 0; c < record->numberCases(); ++c)
                if (const VdDbCase* casing = record->getCase(c))
                    casing->draw3d(draw);
    for (int i = 0; i < records; ++i)
    {
        VdDbSegmentInfo* record = segmentInfo(i);
        if (record != nullptr && record->isInChannel() != 0 && record->getChannel() != nullptr)
            record->getChannel()->draw3d(draw);
    }

    if (m_viewSrfSection != 0 && !draw->isDragging() && m_viewPrfPoints.length() > 1)
    {
        VdDb3dPolyline ground(1.0, 0.0);
        for (int i = 0; i < m_viewPrfPoints.length(); ++i)
        {
            AcGePoint3d at;
            if (getPointAtDist(m_viewPrfPoints[i].first, at) != Acad::eOk)
                continue;
            ground.addVertexAt(ground.numVerts(), AcGePoint3d(at.x, at.y, m_viewPrfPoints[i].second), 0.0);
        }
        ground.setColorIndex(1);
        ground.setLayer(layerId());
        if (ground.numVerts() > 1)
            draw->geometry().draw(&ground);
    }
    // Snaps are answered from the stored line, whichever drawing ran last.
    m_snapReady = 1;
    return 1;
}
