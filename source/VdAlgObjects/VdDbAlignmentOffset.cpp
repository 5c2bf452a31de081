// Offsets of an alignment: plain offset curves of its polyline for the host, and an offset
// alignment whose elements run parallel to the plan. Distances are positive to the right of
// the direction of travel, the plan's own convention; the host's 2-D curve offsets count
// positive to the left, hence the negated distance handed to them.

#include "VdDbAlignment.h"

#include "VdDbAlignmentStyle.h"
#include "VdGeSpiral.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <cmath>
#include <memory>
#include <vector>

namespace vdDbAlignmentOffset
{
// The spiral segment count of a new alignment style, for an alignment whose style does not
// open.
constexpr int kDefaultSpiralSegments = 20;

void addVertex(AcDbPolyline& polyline, const AcGePoint2d& point, double bulge = 0.0)
{
    polyline.addVertexAt(polyline.numVerts(), point, bulge, -1.0, -1.0);
}

// One element of the offset alignment under construction with the index of the plan element
// it comes from; a break's slot stays empty until the break is placed.
struct OffsetEntry
{
    VdRsEntity* element = nullptr;
    int source = -1;
};

void deleteEntries(std::vector<OffsetEntry>& entries, std::size_t from = 0)
{
    for (std::size_t i = from; i < entries.size(); ++i)
        delete entries[i].element;
    entries.clear();
}

// The first curve of the host's offset of the curve at the plan distance (positive right);
// null when the host makes none. The caller deletes it.
std::unique_ptr<AcGeCurve2d> offsetCurve(const AcGeCurve2d& curve, double dist)
{
    AcGeVoidPointerArray made;
    curve.getTrimmedOffset(-dist, made, AcGe::kFillet, AcGeContext::gTol);
    std::unique_ptr<AcGeCurve2d> first;
    for (int i = 0; i < made.length(); ++i)
    {
        auto* piece = static_cast<AcGeCurve2d*>(made[i]);
        if (i == 0)
            first.reset(piece);
        else
            delete piece;
    }
    return first;
}

// Moves the end of the tangent and the start of the next one to where their lines meet; a
// tangent that comes out reversed against its source element is a failure. Collinear tangents
// already meet when the one ends where the other starts.
bool joinTangents(VdRsEntityTangent& tangent, VdRsEntityTangent& next, const VdRsEntity& tangentSource,
                  const VdRsEntity& nextSource)
{
    const AcGeLine2d line(tangent.startPoint(0), tangent.endPoint(0));
    const AcGeLine2d nextLine(next.startPoint(0), next.endPoint(0));
    AcGePoint2d meet;
    if (line.intersectWith(nextLine, meet, AcGeContext::gTol))
    {
        tangent.setEndPoint(meet);
        next.setStartPoint(meet);
    }
    else if (!tangent.endPoint(0).isEqualTo(next.startPoint(0)))
        return false;
    return tangent.direction(0.0).isCodirectionalTo(tangentSource.direction(0.0)) &&
           next.direction(0.0).isCodirectionalTo(nextSource.direction(0.0));
}
} // namespace vdDbAlignmentOffset

Acad::ErrorStatus VdDbAlignment::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    using namespace vdDbAlignmentOffset;
    assertReadEnabled();
    int spiralSegments = kDefaultSpiralSegments;
    if (VdDbAlignmentStyle* drawStyle = style(); drawStyle != nullptr)
    {
        spiralSegments = static_cast<int>(drawStyle->spiralSegmentCount());
        drawStyle->close();
    }
    // Every element adds its own vertices; joints are not merged.
    AcDbPolyline polyline;
    for (int i = 0; i < m_plan.count(); ++i)
    {
        const VdRsEntity* element = m_plan.at(i);
        if (const VdRsEntityTangent* tangent = element->asTangent())
        {
            const AcGeLineSeg2d segment = tangent->tangent(0);
            addVertex(polyline, segment.startPoint());
            addVertex(polyline, segment.endPoint());
        }
        else if (const VdRsEntityCurve* curve = element->asCurve())
        {
            const AcGeCircArc2d arc = curve->curve();
            addVertex(polyline, arc.startPoint(), curve->bulge());
            addVertex(polyline, arc.endPoint());
        }
        else if (const VdRsEntitySpiral* spiral = element->asSpiral())
        {
            // The chords of the clothoid; the bulges of its approximation are not taken over.
            std::unique_ptr<AcDbPolyline> chords(spiral->spiral().getDbPolyline(spiralSegments));
            if (chords == nullptr)
                continue;
            for (unsigned int v = 0; v < chords->numVerts(); ++v)
            {
                AcGePoint2d point;
                chords->getPointAt(v, point);
                addVertex(polyline, point);
            }
        }
    }
    return polyline.getOffsetCurves(offsetDist, offsetCurves);
}

Acad::ErrorStatus VdDbAlignment::getAlignmentOffsetCurves(double dist, VdDbAlignment*& result) const
{
    using namespace vdDbAlignmentOffset;
    assertReadEnabled();
    result = nullptr;
    if (m_plan.count() == 0)
        return Acad::eOk;
    const double tolerance = AcGeContext::gTol.equalPoint();

    std::vector<OffsetEntry> entries;
    auto refuse = [&entries](Acad::ErrorStatus es) {
        deleteEntries(entries);
        return es;
    };
    for (int i = 0; i < m_plan.count(); ++i)
    {
        const VdRsEntity* element = m_plan.at(i);
        const VdSt::EntityType kind = element->type();
        if (kind == VdSt::kBreak)
        {
            entries.push_back({nullptr, i});
            continue;
        }
        if (kind != VdSt::kTangent && kind != VdSt::kCurve && kind != VdSt::kSpiral)
            continue;
        if (element->startPoint(0).isEqualTo(element->endPoint(0)))
            continue;
        if (const VdRsEntitySpiral* spiral = element->asSpiral())
        {
            // The clothoid stays; its offset attribute carries the distance.
            auto* copy = static_cast<VdRsEntitySpiral*>(spiral->clone());
            entries.push_back({copy, i});
            copy->setOffset(spiral->offset() + dist);
            if (!copy->spiral().isValid())
                return refuse(Acad::eInvalidInput);
            continue;
        }
        VdRsEntity* copy = element->clone();
        entries.push_back({copy, i});
        if (std::fabs(dist) < tolerance)
            continue;
        if (const VdRsEntityTangent* tangent = element->asTangent())
        {
            const std::unique_ptr<AcGeCurve2d> moved = offsetCurve(tangent->tangent(0), dist);
            AcGePoint2d start;
            AcGePoint2d end;
            if (moved == nullptr || !moved->hasStartPoint(start) || !moved->hasEndPoint(end))
                return refuse(Acad::eInvalidInput);
            copy->asTangent()->set(start, end);
        }
        else
        {
            const std::unique_ptr<AcGeCurve2d> moved = offsetCurve(element->asCurve()->curve(), dist);
            if (moved == nullptr || !moved->isKindOf(AcGe::kCircArc2d))
                return refuse(Acad::eInvalidInput);
            copy->asCurve()->set(*static_cast<const AcGeCircArc2d*>(moved.get()));
        }
    }

    // Adjacent tangents (across break slots) meet again: extended on the outside of their
    // angle, cut back on the inside.
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        VdRsEntityTangent* tangent = entries[i].element != nullptr ? entries[i].element->asTangent() : nullptr;
        if (tangent == nullptr)
            continue;
        std::size_t k = i + 1;
        while (k < entries.size() && entries[k].element == nullptr)
            ++k;
        if (k == entries.size())
            continue;
        VdRsEntityTangent* next = entries[k].element->asTangent();
        if (next == nullptr)
            continue;
        if (!joinTangents(*tangent, *next, *m_plan.at(entries[i].source), *m_plan.at(entries[k].source)))
            return refuse(Acad::eInvalidInput);
    }

    // Each break goes where the entry before it now ends (a leading break where the entry
    // after it starts).
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].element != nullptr)
            continue;
        const VdRsEntity* before = i > 0 ? entries[i - 1].element : nullptr;
        const VdRsEntity* after = nullptr;
        for (std::size_t k = i + 1; before == nullptr && after == nullptr && k < entries.size(); ++k)
            after = entries[k].element;
        if (before == nullptr && after == nullptr)
            continue;
        auto* placed = static_cast<VdRsEntityBreak*>(m_plan.at(entries[i].source)->clone());
        placed->setPosition(before != nullptr ? before->endPoint(0) : after->startPoint(0));
        entries[i].element = placed;
    }

    VdDbAlignment* offset = newDerivedAlignment(m_dStartInternalStation, stationOrder());
    if (offset == nullptr)
        return refuse(Acad::eInvalidParameter);
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].element == nullptr)
            continue;
        if (offset->plan().append(entries[i].element) == 0)
        {
            deleteEntries(entries, i);
            delete offset;
            return Acad::eInvalidParameter;
        }
    }
    offset->plan().setOwnerDbObject(offset);
    result = offset;
    return Acad::eOk;
}
