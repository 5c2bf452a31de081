// The alignment's style, its drawing with its selection markers, the entity operations built on
// those markers (object snaps, subentity paths, highlighting), extents, explode and the plain
// centre-line polyline, and the print of the plan's polyline form.

#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"

#include "VdDbAlignmentLabelSet.h"
#include "VdDbAlignmentStyle.h"
#include "VdGeSpiral.h"
#include "VdGiWorldDraw.h"
#include "VdRsAlignmentLabel.h"
#include "VdMtAlignment.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "vdstStoreFunctions.h"
#include "vdutCrossMarks.h"
#include "vdutGeometry.h"
#include "vdutNumbers.h"
#include "vdutProject.h"
#include "vdutView.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <climits>
#include <memory>
#include <vector>

namespace vdDbAlignmentDraw
{
// The direction arrow: one arrowhead in the middle of each element, its length and half-width
// in per cent of the element's length.
constexpr int kArrowCount = 1;
// On an element 200 units long this makes an arrowhead 17 units long, and the half-width below
// makes it 4.8 units across.
constexpr double kArrowLengthPercent = 8.5;
constexpr double kArrowHalfWidthPercent = 1.2;
// Step length (drawing units) at which curves are sampled for the whole line.
constexpr double kCurveLineStep = 1.0;
// Points per curve and per spiral of the centre-line polyline.
constexpr int kModelCurveSamples = 3;
constexpr int kModelSpiralSamples = 10;
// The null selection marker.
constexpr Adesk::GsMarker kNullMarker = INT_MIN;

AcGePoint3d flat(const AcGePoint2d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}

// The plan marks a missing point by setting both coordinates to this value. The exact comparison
// works because the value is assigned, never computed; a point with just one coordinate at -1e20
// still counts as defined.
bool isUndefined(const AcGePoint2d& p)
{
    return p.x == -1e20 && p.y == -1e20;
}

// The step that cuts a spiral into `count` pieces. The element's sampler truncates
// length / step to whole pieces, so the step is taken a hair below length / count: a
// quotient rounded to just under the count must not lose a piece.
double spiralStep(double length, Adesk::UInt32 count)
{
    // With length 100 and count 10 the step is 9.99999999, and 100 / step is 10.00000001, which
    // truncates to 10. With the plain quotient, a result rounded to 9.9999999 would truncate to 9.
    return length / static_cast<double>(count) * (1.0 - 1e-9);
}

// Applies the component's traits when it is drawn; false when it is not.
bool useComponent(const VdRsDisplayStyle* component, AcGiWorldDraw* draw, AcDbEntity* entity)
{
    // The test comes before the traits are touched, so a hidden component leaves the current ones
    // as they were. Traits set here stay in force until the next component replaces them, which is
    // why callers apply a component again before each thing they draw with it.
    if (component == nullptr || component->visibleForDraw(entity) == 0)
        return false;
    component->setSubEntityTraits(&draw->subEntityTraits(), entity);
    return true;
}

void drawPolyline(AcGiWorldDraw* draw, const std::vector<AcGePoint3d>& points)
{
    // Fewer than two points make no line, which covers an empty plan and one made only of breaks
    // and switches.
    if (points.size() >= 2)
        draw->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), nullptr, -1);
}

// The points of the whole line, in plan order, without repeating the joints.
std::vector<AcGePoint3d> wholeLinePoints(const VdRsAlignmentPlan& plan, Adesk::UInt32 spiralSegments)
{
    std::vector<AcGePoint3d> points;
    const int n = plan.count();
    for (int i = 0; i < n; ++i)
    {
        const VdRsEntity* element = plan.at(i);
        const bool last = i == n - 1;
        AcGePoint2dArray samples;
        switch (element->type())
        {
        case VdSt::kTangent:
            // A tangent gives only its start, as its end is the start of the next element. The
            // last element has no follower, so it adds its end as well.
            points.push_back(flat(element->startPoint(0)));
            if (last)
                points.push_back(flat(element->endPoint(0)));
            continue;
        case VdSt::kCurve:
            element->getSamplePoints(samples, VdSt::kFixingStep, kCurveLineStep, 10, 0);
            break;
        case VdSt::kSpiral:
            element->getSamplePoints(samples, VdSt::kFixingStep,
                                     spiralStep(element->length(0), spiralSegments), 10, 0);
            break;
        default: // breaks and switches add nothing
            continue;
        }
        // The final sample of an element is the first of the next one, so it is dropped except on
        // the last element. Two curves of six samples each give 5 + 6 = 11 points, with the joint
        // present once.
        const int keep = last ? samples.length() : samples.length() - 1;
        for (int k = 0; k < keep; ++k)
            points.push_back(flat(samples[k]));
    }
    return points;
}

// The arrow of a curve runs along the arc from its start to its end point.
void drawCurveArrow(AcGiWorldDraw* draw, const VdRsEntityCurve& curve)
{
    AcDbPolyline line;
    // A bulge belongs to the segment that begins at its vertex, so the arc's bulge goes on vertex
    // 0. Vertex 1 begins no segment in this open polyline and gets 0.
    line.addVertexAt(0, curve.startPoint(0), curve.bulge());
    line.addVertexAt(1, curve.endPoint(0), 0.0);
    VdDbObjectStyle::worldDrawArrow(draw, line, nullptr, kArrowCount, kArrowLengthPercent,
                                    kArrowHalfWidthPercent);
}

// The arrow of a spiral runs along the clothoid's points at the drawing step.
void drawSpiralArrow(AcGiWorldDraw* draw, const VdRsEntitySpiral& spiral, Adesk::UInt32 segments)
{
    AcGePoint3dArray points;
    // The zero test must come first, since the segment count is the divisor of the step. A nonzero
    // result from the clothoid also means that no arrow is drawn.
    if (segments == 0 || spiral.spiral().math_getPolyline(spiral.length(0) / segments, points) != 0)
        return;
    AcDbPolyline line;
    for (int k = 0; k < points.length(); ++k)
        line.addVertexAt(static_cast<unsigned int>(k), AcGePoint2d(points[k].x, points[k].y), 0.0);
    VdDbObjectStyle::worldDrawArrow(draw, line, nullptr, kArrowCount, kArrowLengthPercent,
                                    kArrowHalfWidthPercent);
}

void drawCross(AcGiWorldDraw* draw, const AcGePoint2d& point)
{
    VdDbObjectStyle::worldDrawCross(draw, flat(point), nullptr, 0.0);
}

// The block records of model and paper space; false when the drawing or its block table does not
// open (the caller then skips the check rather than ending the program over a picked label).
bool spaceIds(AcDbDatabase* db, AcDbObjectId& model, AcDbObjectId& paper)
{
    if (db == nullptr)
        return false;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return false;
    const bool found = table->getAt(L"*Model_Space", model) == Acad::eOk &&
                       table->getAt(L"*Paper_Space", paper) == Acad::eOk;
    // Reached whether or not both records were found, so the table never stays open. When one is
    // missing the ids are not to be used, which the false result tells the caller.
    table->close();
    return found;
}
} // namespace vdDbAlignmentDraw

// The style is returned open for read, and the caller has to close it; subWorldDraw does so once
// it is finished with the display components. Null means that it could not be opened, and then
// there is nothing to close.
VdDbAlignmentStyle* VdDbAlignment::style() const
{
    assertReadEnabled();
    VdDbAlignmentStyle* opened = nullptr;
    if (acdbOpenObject(opened, styleId(), AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return opened;
}

// Draws in layers: design checks, the whole line, the single elements with their arrows, the
// tangent extensions and PI crosses, and last the labels. Elements carry the selection markers 1
// to count, which the snap and subentity methods below translate back into plan elements.
Adesk::Boolean VdDbAlignment::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    using namespace vdDbAlignmentDraw;
    assertReadEnabled();
    if (worldDraw == nullptr)
        return true;
    // Labels being dragged: only they are drawn, each under its own marker.
    if (worldDraw->isDragging() && gsMarkerCount() > 0)
    {
        AcArray<int> indices;
        for (int k = 0; k < gsMarkerCount(); ++k)
        {
            const long marker = gsMarkerAt(k);
            // Label markers are one-based and negative, so that they differ from element markers
            // and from 0. Marker -3 becomes 3 and then index 2; the sign is dropped here, so 3
            // gives index 2 too.
            indices.append(static_cast<int>(marker < 0 ? -marker : marker) - 1);
        }
        m_labelSet.generateLabels(worldDraw, this, &indices);
        return false;
    }
    VdDbAlignmentStyle* drawStyle = style();
    // Nothing has been drawn and no style is open at this point, so there is nothing to undo or
    // close. Every visible part below depends on the style.
    if (drawStyle == nullptr)
        return true;
    // The design checks, when switched on; a style that does not open is skipped.
    if (!worldDraw->isDragging() && m_bCheckError != 0)
    {
        AcDbObjectPointer<VdDbAlignmentErrorStyle> errorStyle(m_errorStyleId, AcDb::kForRead);
        if (errorStyle.openStatus() == Acad::eOk)
            errorStyle->draw(worldDraw, this, m_errorProfileId);
    }
    const Adesk::UInt32 spiralSegments = drawStyle->spiralSegmentCount();

    // The solid line is a single polyline through all the elements, drawn before the loop sets the
    // first element marker. It therefore cannot be traced to one element through its marker.
    if (useComponent(drawStyle->displaySolidLine(worldDraw), worldDraw, this))
        drawPolyline(worldDraw, wholeLinePoints(m_plan, spiralSegments));

    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    const VdRsDisplayStyle* arrow = drawStyle->displayArrow(worldDraw);
    // The loop counts from 1 because the counter doubles as the selection marker: element 0 of the
    // plan has marker 1. subGetOsnapPoints subtracts the 1 again, so both places must change
    // together.
    for (int i = 1; i <= m_plan.count(); ++i)
    {
        const VdRsEntity* element = m_plan.at(i - 1);
        switch (element->type())
        {
        case VdSt::kTangent:
            // The arrow is drawn inside this case, so hiding the tangents hides their arrows as
            // well. The same holds for curves and spirals.
            if (!useComponent(drawStyle->displayTangent(worldDraw), worldDraw, this))
                break;
            traits.setSelectionMarker(i);
            element->draw(worldDraw);
            // The arrow component replaces the element's own traits, so it is applied only after
            // the element is drawn. The next element sets its own component again.
            if (useComponent(arrow, worldDraw, this))
            {
                const AcDbLine line(flat(element->startPoint(0)), flat(element->endPoint(0)));
                VdDbObjectStyle::worldDrawArrow(worldDraw, line, nullptr, kArrowCount, kArrowLengthPercent,
                                                kArrowHalfWidthPercent);
            }
            break;
        case VdSt::kCurve:
            if (!useComponent(drawStyle->displayCurve(worldDraw), worldDraw, this))
                break;
            traits.setSelectionMarker(i);
            element->draw(worldDraw);
            if (useComponent(arrow, worldDraw, this))
                drawCurveArrow(worldDraw, *element->asCurve());
            break;
        case VdSt::kSpiral:
        {
            if (!useComponent(drawStyle->displaySpiral(worldDraw), worldDraw, this))
                break;
            traits.setSelectionMarker(i);
            // The segment count is a setting of the element, which this alignment (open for
            // read while it draws) may not change: a free copy with the style's count draws.
            std::unique_ptr<VdRsEntitySpiral> spiral(static_cast<VdRsEntitySpiral*>(element->clone()));
            // The copy belongs to the pointer in this block and is freed at its end. The plan's
            // element keeps its own count, and the arrow below is built from the same copy with
            // the same count.
            spiral->setDrawSegmentCount(static_cast<int>(spiralSegments));
            spiral->draw(worldDraw);
            if (useComponent(arrow, worldDraw, this))
                drawSpiralArrow(worldDraw, *spiral, spiralSegments);
            break;
        }
        case VdSt::kBreak:
            if (!useComponent(drawStyle->displayBreak(worldDraw), worldDraw, this))
                break;
            traits.setSelectionMarker(i);
            element->draw(worldDraw);
            break;
        default: // switches are not drawn by the alignment
            break;
        }
    }

    // All extension lines and crosses share this one marker, so a pick on them does not tell which
    // PI was hit.
    traits.setSelectionMarker(kPIMarker);
    const VdRsDisplayStyle* extension = drawStyle->displayExtension(worldDraw);
    const VdRsDisplayStyle* piMark = drawStyle->displayPI(worldDraw);
    AcArray<VdRsAlignmentPlan::PIInfo> records;
    m_plan.getTangentIntersectionPoints(records, 0, 0, 0);
    for (int k = 0; k < records.length(); ++k)
    {
        const VdRsAlignmentPlan::PIInfo& record = records[k];
        if (isUndefined(record.point)) // parallel tangents have no PI
            continue;
        // Lines to the PI are drawn for PI groups and for records flagged as standard. If start
        // and end coincide, both legs would lie on top of each other and are left out.
        // useComponent stands last so that the traits change only when lines really follow.
        if ((record.type == VdSt::kPIGroup || record.isStandard != 0) &&
            record.startPoint != record.endPoint && useComponent(extension, worldDraw, this))
        {
            // The two legs meet at the PI: with start (0,0), PI (100,0) and end (100,50) they are
            // 100 and 50 units long.
            drawPolyline(worldDraw, {flat(record.startPoint), flat(record.point)});
            drawPolyline(worldDraw, {flat(record.point), flat(record.endPoint)});
        }
        // Applied again for each record, because the extension traits may have been set just
        // before.
        if (useComponent(piMark, worldDraw, this))
            drawCross(worldDraw, record.point);
    }
    // The two ends of the line get the same cross as the PIs, though no PI record needs to exist
    // for them. A plan that is not valid gets none.
    if (m_plan.isValid() && useComponent(piMark, worldDraw, this))
    {
        drawCross(worldDraw, m_plan.startPoint());
        drawCross(worldDraw, m_plan.endPoint());
    }
    // The component pointers fetched above come from this style and must not be used after it is
    // closed. Only the labels are still to be drawn, and they do not use them.
    drawStyle->close();
    if (vdutIsPlanView(worldDraw) != 0 && !worldDraw->isDragging())
        m_labelSet.drawAll(worldDraw, this);
    return true;
}

// Collects snap points from two sources: in node mode the PI nearest to the pick, and in any mode
// the points that the element under the marker offers through its temporary AutoCAD entity.
// Finding none is still eOk.
Acad::ErrorStatus VdDbAlignment::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                   const AcGeMatrix3d& viewXform,
                                                   AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    if (osnapMode == AcDb::kOsModeNode)
    {
        AcArray<VdRsAlignmentPlan::PIInfo> records;
        m_plan.getTangentIntersectionPoints(records, 0, 0, 0);
        // Distances are measured in plan; the elevation of the pick is ignored, since the PIs are
        // plane points.
        const AcGePoint2d pick(pickPoint.x, pickPoint.y);
        int nearest = -1;
        double best = 0.0;
        for (int k = 0; k < records.length(); ++k)
        {
            if (vdDbAlignmentDraw::isUndefined(records[k].point))
                continue;
            const double distance = records[k].point.distanceTo(pick);
            // The first defined PI is taken whatever its distance, and later ones only when
            // strictly nearer, so on a tie the earlier record stays.
            if (nearest < 0 || distance < best)
            {
                nearest = k;
                best = distance;
            }
        }
        if (nearest >= 0)
            snapPoints.append(vdDbAlignmentDraw::flat(records[nearest].point));
    }
    // Label markers are negative and fall outside this range, as do 0 and the null marker. The
    // test also protects plan.at from an index beyond the last element.
    if (gsSelectionMark >= 1 && gsSelectionMark <= m_plan.count())
    {
        std::unique_ptr<AcDbEntity> entity(m_plan.at(static_cast<int>(gsSelectionMark - 1))->acadEntity());
        if (entity)
            entity->getOsnapPoints(osnapMode, 0, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    return Acad::eOk;
}

// Gives a subentity path to labels only, that is to negative markers. Markers from 0 upwards,
// including those of the elements, are refused. The outputs are cleared first, so every refusal
// leaves a zero count and a null array.
Acad::ErrorStatus VdDbAlignment::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                             const AcGePoint3d& /*pickPoint*/,
                                                             const AcGeMatrix3d& /*viewXform*/, int& numPaths,
                                                             AcDbFullSubentPath*& subentPaths, int numInserts,
                                                             AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    numPaths = 0;
    subentPaths = nullptr;
    // Without an insert stack the alignment is taken as picked directly, so its owner must be
    // model or paper space. Inside any other block the pick is refused. An alignment without an
    // owner skips the check.
    if (numInserts == 0 && entAndInsertStack == nullptr && !ownerId().isNull())
    {
        AcDbObjectId model, paper;
        if (vdDbAlignmentDraw::spaceIds(database(), model, paper) && ownerId() != model &&
            ownerId() != paper)
            return Acad::eInvalidInput;
    }
    if (type != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    if (gsMark >= 0 || gsMark == vdDbAlignmentDraw::kNullMarker)
        return Acad::eInvalidInput;
    // The array is allocated with new[] and passes to the caller. The marker itself serves as the
    // subentity index, so subGetGsMarkersAtSubentPath can return it unchanged.
    subentPaths = new AcDbFullSubentPath[1];
    subentPaths[0] = AcDbFullSubentPath(objectId(), AcDbSubentId(VdDbAlignment::desc(), gsMark));
    numPaths = 1;
    return Acad::eOk;
}

// Index 0 stands for the alignment as a whole and expands to the markers of all its elements, 1 to
// count; with three elements that is 1, 2, 3. Any other index is already a marker.
Acad::ErrorStatus VdDbAlignment::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                             AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    if (subPath.subentId().type() != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    const Adesk::GsMarker index = subPath.subentId().index();
    if (index != 0)
        gsMarkers.append(index);
    else
        for (int i = 1; i <= m_plan.count(); ++i)
            gsMarkers.append(i);
    return Acad::eOk;
}

// Deletes the labels named by the paths. Paths with other indices are passed over, and the result
// is eOk even when no label was named.
Acad::ErrorStatus VdDbAlignment::subDeleteSubentPaths(const AcDbFullSubentPathArray& paths)
{
    std::vector<int> labels;
    for (int i = 0; i < paths.length(); ++i)
    {
        const Adesk::GsMarker index = paths[i].subentId().index();
        // The null marker is negative too and would otherwise pass for a label. Marker -1 gives
        // label index 0 and marker -5 gives 4.
        if (index < 0 && index != vdDbAlignmentDraw::kNullMarker)
            labels.push_back(static_cast<int>(-index - 1));
    }
    if (labels.empty())
        return Acad::eOk;
    vdutQSort(labels.data(), static_cast<int>(labels.size()));
    int previous = -1;
    // Going from the highest index down keeps the remaining ones valid, since a removal shifts
    // only the labels after it. For 1, 4, 4 the set loses 4, the repeat is skipped, then 1 goes.
    // Label indices are never negative, so the starting value -1 matches none.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
    {
        if (*it == previous)
            continue;
        previous = *it;
        m_labelSet.assertWriteEnabled();
        // An index beyond the present labels, as from an outdated path, is ignored.
        if (*it < m_labelSet.labelCount())
            m_labelSet.labelRemoveAt(*it);
    }
    return Acad::eOk;
}

// A label is highlighted alone. Any other path is replaced by one with index 0, so picking one
// element highlights the entire alignment.
Acad::ErrorStatus VdDbAlignment::subHighlight(const AcDbFullSubentPath& subId,
                                              const Adesk::Boolean highlightAll) const
{
    if (subId.subentId().index() < 0)
        return AcDbEntity::subHighlight(subId, highlightAll);
    const AcDbFullSubentPath whole(objectId(), AcDbSubentId(VdDbAlignment::desc(), 0));
    return AcDbEntity::subHighlight(whole, highlightAll);
}

Acad::ErrorStatus VdDbAlignment::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (hasProject() != 0)
    {
        int projectOpen = 0;
        GUID current{};
        vdutGetProjectData(projectOpen, current);
        // An alignment that belongs to a project has extents only while that very project is open
        // and still contains it. One without a project skips this test.
        if (projectOpen == 0 || !(current == projectGUID()) || isErasedFromProject() != 0)
            return Acad::eNotImplementedYet;
    }
    AcDbExtents all;
    for (int i = 0; i < m_plan.count(); ++i)
    {
        std::unique_ptr<AcDbEntity> entity(m_plan.at(i)->acadEntity());
        AcDbExtents box;
        // An element without an entity, or whose entity has no extents, adds nothing and does not
        // make the whole call fail.
        if (entity && entity->getGeomExtents(box) == Acad::eOk)
            all.addExt(box);
    }
    extents = all;
    return Acad::eOk;
}

// The entities are new objects that pass to the caller through the set. Elements that have none
// are skipped, and an alignment tied to a survey object is not exploded.
Acad::ErrorStatus VdDbAlignment::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    if (!m_surveyObjectId.isNull())
        return Acad::eNotImplementedYet;
    for (int i = 0; i < m_plan.count(); ++i)
        if (AcDbEntity* entity = m_plan.at(i)->acadEntity())
            entitySet.append(entity);
    return Acad::eOk;
}

// Builds one lightweight polyline and hands it over through the array, so the caller owns it. The
// empty plan is turned away before anything is allocated.
bool VdDbAlignment::model2d(AcArray<void*>& entities) const
{
    using namespace vdDbAlignmentDraw;
    assertReadEnabled();
    if (m_plan.count() == 0)
        return false;
    auto* polyline = new AcDbPolyline;
    // Inserting at numVerts appends the vertex. Each element below relies on its own start being
    // the last vertex already present.
    auto add = [polyline](const AcGePoint2d& point)
    { polyline->addVertexAt(polyline->numVerts(), point, 0.0, -1.0, -1.0); };
    add(m_plan.startPoint());
    for (int i = 0; i < m_plan.count(); ++i)
    {
        const VdRsEntity* element = m_plan.at(i);
        AcGePoint2dArray samples;
        switch (element->type())
        {
        case VdSt::kTangent:
            add(element->endPoint(0));
            break;
        case VdSt::kCurve:
            if (element->getSamplePoints(samples, VdSt::kFixingCount, 1.0, kModelCurveSamples, 1) == 0 ||
                samples.length() < 3)
                break;
            {
                double bulge = 0.0;
                vdutGetBulgeFrom3Point(flat(samples[0]), flat(samples[1]),
                                       flat(samples[samples.length() - 1]), bulge);
                // The bulge must be set before the end point is added, while the last vertex is
                // still the arc's start. It is the tangent of a quarter of the arc's angle: 1 for
                // a half circle, about 0.414 for a quarter circle, negative when the arc runs
                // clockwise.
                polyline->setBulgeAt(polyline->numVerts() - 1, bulge);
            }
            add(element->endPoint(0));
            break;
        case VdSt::kSpiral:
            if (element->getSamplePoints(samples, VdSt::kFixingCount, 1.0, kModelSpiralSamples, 1) == 0)
                break;
            // Sample 0 is the spiral's start, which is already the last vertex, so copying begins
            // at 1.
            for (int k = 1; k < samples.length(); ++k)
                add(samples[k]);
            break;
        default: // breaks and switches add nothing
            break;
        }
    }
    entities.append(polyline);
    return true;
}

// Prints the vertex and spiral tables of the polyline form of the plan to the command line and
// marks its vertices on screen. It changes nothing in the alignment.
void VdDbAlignment::testPolyline(int /*unused*/) const
{
    assertReadEnabled();
    VdMtAlignment construction(m_plan);
    AcDbPolyline* polyline = nullptr;
    if (construction.getPolyline(polyline) == 0 || polyline == nullptr)
        return;
    // The polyline is freed on leaving the function, after the crosses have been drawn from it.
    std::unique_ptr<AcDbPolyline> owned(polyline);

    const AcArray<VdMtAlignment::VertexSmooth>& vertexes = construction.getVertexes();
    acutPrintf(L"\n******* VertexSmoothArray *********");
    for (int i = 0; i < vertexes.length(); ++i)
    {
        const VdMtAlignment::VertexSmooth& v = vertexes[i];
        acutPrintf(L"\n****%d:", i);
        acutPrintf(L"\nvertex = %d", v.vertex);
        acutPrintf(L"\ncurveRadius = %f", v.curveRadius);
        acutPrintf(L"\ninSpiralLength = %f", v.inSpiralLength);
        acutPrintf(L"\nuseCurve = %d", v.useCurve);
        acutPrintf(L"\noutSpiralLength = %f", v.outSpiralLength);
        acutPrintf(L"\nindexInSpiral = %d", v.indexInSpiral);
        acutPrintf(L"\nindexCurve = %d", v.indexCurve);
        acutPrintf(L"\nindexOutSpiral = %d", v.indexOutSpiral);
        acutPrintf(L"\nbBreak = %d\n", v.bBreak);
    }
    const AcArray<VdMtAlignment::SegmentSpiral>& spirals = construction.getSpirals();
    acutPrintf(L"\n******* SegmentSpiralArray *********");
    for (int i = 0; i < spirals.length(); ++i)
    {
        const VdMtAlignment::SegmentSpiral& s = spirals[i];
        acutPrintf(L"\n****%d: ", i);
        acutPrintf(L"\nvertex: %d", s.vertex);
        acutPrintf(L"\nstartGripIndex: %d", s.startGripIndex);
        acutPrintf(L"\nendGripIndex: %d", s.endGripIndex);
        acutPrintf(L"\nbasePoint: [%f; %f]", s.basePoint.x, s.basePoint.y);
        acutPrintf(L"\nbaseLength: %f", s.baseLength);
        acutPrintf(L"\nstartRadius: %f", s.startRadius);
        acutPrintf(L"\nendRadius: %f", s.endRadius);
        acutPrintf(L"\nstartAngle: %f", s.startAngle);
        acutPrintf(L"\noffset: %f", s.offset);
    }
    // Crosses of 0.025 of the view height in red, without the segments between them.
    vdutDrawCrossByPolyline(polyline, 1, 0.025, FALSE, 1);
}

bool VdDbAlignment::modelLabels(AcArray<void*>& entities, int hide) const
{
    assertReadEnabled();
    // Hiding changes the labels: the alignment must be open for write for it.
    if (hide != 0 && !isWriteEnabled())
        return false;
    // Drawing the labels and hiding them both need a non-const alignment. Without hiding, read
    // access is enough, and the visibilities are left alone.
    auto* self = const_cast<VdDbAlignment*>(this);
    VdGiWorldDraw recorder;
    recorder.setInitialProps(self);
    // The recorder takes the place of the screen, so the labels draw as usual while their graphics
    // are gathered as entities. This has to come before the hiding below, or the labels would
    // already be invisible when recorded.
    m_labelSet.drawAll(&recorder, self);
    recorder.entityArray(entities);
    if (hide != 0)
    {
        VdDbAlignmentLabelSet& labels = self->m_labelSet;
        // The set holds its labels in two separate lists, each with its own count, and both have
        // to be hidden.
        for (int i = 0; i < labels.count(); ++i)
            labels.at(i)->setVisibility(0);
        for (int i = 0; i < labels.labelCount(); ++i)
            labels.labelAt(i)->setVisibility(0);
    }
    return true;
}
