// The end sketch of a trench segment: a short 3-D piece of the trench seen at its start or end.
// World frame of the sketch: X runs along the trench (0 at the chosen end, s d at the second
// section, s = +1 at the start and -1 at the end), Y across it (the section x less the middle
// of the section's extent), Z is the elevation. A contour vertex (x, y) at elevation e lies at
// world (e, x, y): the contours take the normal +X.

#include "VdRsNetTrenchSegment.h"

#include "VdRsNetTrenchDitchSketch.h"
#include "VdRsNetTrenchSegmentParams.h"
#include "vdntRecordFiling.h"

#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeVector3d.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace vdRsNetTrenchSegmentPreview
{
// The middle of the x extent of a contour's vertices.
double middleX(const AcDbPolyline& contour)
{
    double smallest = 1e10, largest = -1e10;
    for (unsigned int i = 0; i < contour.numVerts(); ++i)
    {
        AcGePoint2d point;
        contour.getPointAt(i, point);
        smallest = std::min(smallest, point.x);
        largest = std::max(largest, point.x);
    }
    return contour.numVerts() > 0 ? (smallest + largest) / 2.0 : 0.0;
}

void shiftX(AcDbPolyline& contour, double shift)
{
    for (unsigned int i = 0; i < contour.numVerts(); ++i)
    {
        AcGePoint2d point;
        contour.getPointAt(i, point);
        contour.setPointAt(i, AcGePoint2d(point.x + shift, point.y));
    }
}
} // namespace vdRsNetTrenchSegmentPreview

void VdRsNetTrenchSegment::getPreviewEntities(AcDbVoidPtrArray& entities, int start, int highlight) const
{
    using vdRsNetTrenchDitchSketch::appendDimension;
    using vdRsNetTrenchDitchSketch::Dimension;
    using namespace vdRsNetTrenchSegmentPreview;
    assertReadEnabled();
    if (m_params.empty())
        return;
    const double s = start != 0 ? 1.0 : -1.0;
    const double d = m_length < 2.0 ? m_length / 2.0 : 2.0;

    AcDbVoidPtrArray sections, offsets;
    if (start != 0)
        getStartSectionContours(sections);
    else
        getEndSectionContours(sections);
    getOffsetSection(offsets, d, start);
    const double cS = sections.length() > 0 ? middleX(*static_cast<AcDbPolyline*>(sections[0])) : 0.0;
    const double cO = offsets.length() > 0 ? middleX(*static_cast<AcDbPolyline*>(offsets[0])) : 0.0;

    AcDbVoidPtrArray joins;
    const int paired = std::min(sections.length(), offsets.length());
    for (int i = 0; i < paired; ++i)
    {
        auto* section = AcDbPolyline::cast(static_cast<AcDbEntity*>(sections[i]));
        auto* offset = static_cast<AcDbPolyline*>(offsets[i]);
        if (section == nullptr)
            continue;
        shiftX(*section, -cS);
        shiftX(*offset, -cO);
        section->setNormal(AcGeVector3d::kXAxis);
        offset->setNormal(AcGeVector3d::kXAxis);
        double endS = 0.0, endO = 0.0;
        section->getEndParam(endS);
        offset->getEndParam(endO);
        // The first two vertices pair by index, the last three counting from the ends.
        for (double u = 0.0; u <= endS; u += 1.0)
        {
            if (u > 1.0 && u < endS - 2.0)
                continue;
            AcGePoint3d from, to;
            if (section->getPointAtParam(u, from) != Acad::eOk)
                continue;
            const bool found = u <= 1.0 ? offset->getPointAtParam(u, to) == Acad::eOk
                                        : offset->getPointAtParam(endO - (endS - u), to) == Acad::eOk;
            if (!found && (u > 1.0 || offset->getClosestPointTo(from, to) != Acad::eOk))
                continue;
            to.x = s * d;
            joins.append(new AcDbLine(from, to));
        }
        offset->setElevation(s * d);
    }
    entities.append(joins);
    entities.append(sections);
    entities.append(offsets);

    // Where the offset section's cross line meets each run; a run it misses has no crossing.
    std::vector<std::optional<AcGePoint3d>> crossings(m_params.size());
    AcGePoint2d crossAt;
    AcGeVector2d across;
    if (crossLineAt(start != 0 ? d : m_length - d, crossAt, across))
        for (size_t k = 0; k < m_params.size(); ++k)
        {
            AcGePoint3d point;
            if (runCrossing(*m_params[k], crossAt, across, true, point))
                crossings[k] = point;
        }

    // Lateral offsets at the section and at the offset section, against the reference run.
    const AcGePoint3d ps0 = m_params[0]->startPipeCoordinate();
    const AcGePoint3d pe0 = m_params[0]->endPipeCoordinate();
    AcGeVector2d u0(pe0.x - ps0.x, pe0.y - ps0.y);
    if (u0.length() > vdnt::kTolerance)
        u0.normalize();
    auto lateral = [&](const AcGePoint3d& point, const AcGePoint3d& origin)
    {
        const AcGeVector2d v(point.x - origin.x, point.y - origin.y);
        return signByVectors(u0, v) * v.length();
    };
    auto sectionPoint = [&](size_t k)
    { return start != 0 ? m_params[k]->startPipeCoordinate() : m_params[k]->endPipeCoordinate(); };
    // The offset section measures from its first crossing, as getOffsetSection does.
    std::optional<AcGePoint3d> firstCrossing;
    for (const auto& crossing : crossings)
        if (crossing && !firstCrossing)
            firstCrossing = crossing;

    for (size_t k = 0; k < m_params.size(); ++k)
    {
        if (!crossings[k])
            continue;
        const VdRsNetTrenchSegmentParams* run = m_params[k];
        const double diameter = run->pipeDiameter();
        const AcGePoint3d q = sectionPoint(k);
        const AcGePoint3d c(0.0, lateral(q, sectionPoint(0)) - cS, q.z + diameter / 2.0);
        const AcGePoint3d f(s * d, lateral(*crossings[k], *firstCrossing) - cO,
                            crossings[k]->z + diameter / 2.0);
        const AcGeVector3d axis = f - c;
        if (axis.length() <= vdnt::kTolerance)
            continue;
        auto* cylinder = new AcDbCircle(c, axis.normal(), std::fabs(diameter) / 2.0);
        cylinder->setThickness(axis.length());
        if (static_cast<int>(k) == highlight)
            cylinder->setColor(m_highlightColor, true);
        entities.append(cylinder);
    }

    // Work zones beside each pipe at the section, then bedding heights, then cover heights.
    const AcGeVector3d kZ = AcGeVector3d::kZAxis;
    const AcGeVector3d sideNormal(-s, 0.0, 0.0);
    for (size_t k = 0; k < m_params.size(); ++k)
    {
        const VdRsNetTrenchSegmentParams* run = m_params[k];
        const double wz = run->workZone();
        if (wz < vdnt::kTolerance)
            continue;
        const AcGePoint3d q = sectionPoint(k);
        const double y = lateral(q, sectionPoint(0)) - cS - run->pipeDiameter() / 2.0;
        const double z = q.z;
        appendDimension(entities, Dimension{{AcGePoint3d(0, y, z), AcGePoint3d(-0.6 * s, y, z)},
                                            {AcGePoint3d(0, y - wz, z), AcGePoint3d(-0.6 * s, y - wz, z)},
                                            {AcGePoint3d(-0.5 * s, y, z), AcGePoint3d(-0.5 * s, y - wz, z)},
                                            {AcGePoint3d(-0.5 * s, y, z), AcGePoint3d(-0.5 * s, y - wz, z)},
                                            wz,
                                            AcGePoint3d(-0.5 * s, y - wz / 2.0, z),
                                            AcDbMText::kBottomCenter,
                                            AcGeVector3d(0, -s, 0),
                                            kZ});
    }
    for (const bool cover : {false, true})
        for (size_t k = 0; k < m_params.size(); ++k)
        {
            const VdRsNetTrenchSegmentParams* run = m_params[k];
            const double height = cover ? run->filingUpHeight() : run->pouringHeight();
            if (height < vdnt::kTolerance)
                continue;
            const AcGePoint3d q = sectionPoint(k);
            const double yc = lateral(q, sectionPoint(0)) - cS;
            const double out = yc - run->workZone() - 0.6;
            const double yd = yc - run->workZone() - 0.5;
            // Bedding below the pipe bottom, cover above its top; the line runs on 0.6 past the span.
            const double from = cover ? q.z + run->pipeDiameter() : q.z;
            const double to = cover ? from + height : from - height;
            const double beyond = cover ? to + 0.6 : to - 0.6;
            const double textZ = cover ? to + 0.1 : to - 0.1;
            appendDimension(entities, Dimension{{AcGePoint3d(0, yc, from), AcGePoint3d(0, out, from)},
                                                {AcGePoint3d(0, yc, to), AcGePoint3d(0, out, to)},
                                                {AcGePoint3d(0, yd, from), AcGePoint3d(0, yd, beyond)},
                                                {AcGePoint3d(0, yd, from), AcGePoint3d(0, yd, to)},
                                                height,
                                                AcGePoint3d(0, yd, textZ),
                                                cover ? AcDbMText::kBottomLeft : AcDbMText::kBottomRight,
                                                kZ,
                                                sideNormal});
        }
}
