// The profile's drawing: into every view that lists it (line, PVIs, fill and cut hatches and
// work elevations against the other profile, labels), and as a 3-D chain along the alignment
// for a profile of a project; and object snapping in the view a pick marker names.
//
// Markers: view position + 1 for the line and PVIs (also in each sub-view of a view with
// breaks), -2147483648 for hatches and work texts, 2147483647 for the chain.

#include "VdDbProfile.h"

#include "VdDbAlignment.h"
#include "VdDbProfileEntity.h"
#include "VdDbProfileLabelSet.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileStyle.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdPf.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsProfileGenerator.h"
#include "VdRsProfileOverride.h"
#include "VdRsProfilePVI.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "VdStStationEquation.h"
#include "VdStStationEquations.h"
#include "VdStValue.h"
#include "vdbsHost.h"
#include "vdstDrawFunctions.h"
#include "vdstProductFunctions.h"

#include "db/AcDbHatch.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePolyline2d.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <climits>
#include <cmath>
#include <memory>

namespace vdDbProfileDraw
{
constexpr Adesk::GsMarker kAreaMarker = INT_MIN;
constexpr Adesk::GsMarker kChainMarker = INT_MAX;

// A null component counts as hidden, so callers pass on whatever the style returned and may
// dereference it after a true result.
bool isShown(const VdRsDisplayStyle* component, const VdDbProfile* profile)
{
    return component != nullptr && component->visibleForDraw(const_cast<VdDbProfile*>(profile)) != 0;
}

// The position of the view in the profile's list, -1 when it is not listed.
int viewPosition(const VdDbProfile* profile, const AcDbObjectId& viewId)
{
    // Positions count from 0 and the first match wins. Adding 1 gives the view's marker, and turns
    // the -1 of an unlisted view into 0.
    for (int i = 0; i < profile->viewCount(); ++i)
        if (profile->viewIdAt(i) == viewId)
            return i;
    return -1;
}

// Hatches one station/elevation polygon in the view with the component's look.
void drawAreaHatch(AcGiWorldDraw* draw, VdDbProfileView* view, const AcGePolyline2d& polygon,
                   const VdRsDisplayStyle* component, const VdRsDisplayHatchStyle* look, VdDbProfile* profile)
{
    // The hatch is a temporary that never joins a database. Its outline is moved point by point
    // from station/elevation to drawing coordinates, with a bulge of 0 for each straight edge.
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    for (int i = 0; i < polygon.numFitPoints(); ++i)
    {
        const AcGePoint3d point = view->transToAcad(polygon.fitPointAt(i), 0);
        points.append(AcGePoint2d(point.x, point.y));
        bulges.append(0.0);
    }
    AcDbHatch hatch;
    hatch.setHatchObjectType(AcDbHatch::kHatchObject);
    if (hatch.appendLoop(AcDbHatch::kDefault, points, bulges) != Acad::eOk)
        return;
    if (look != nullptr)
    {
        // Angle and scale go in before setPattern, because the hatch builds its pattern lines from
        // the values held at that call.
        hatch.setPatternAngle(look->angle());
        hatch.setPatternScale(look->scale());
        hatch.setPattern(look->type(), look->hatchName());
    }
    hatch.setAssociative(false);
    hatch.setElevation(0.0);
    // Works out the hatch lines from the loop and the pattern, so both must be in place by now.
    hatch.evaluateHatch();
    component->setSubEntityTraits(&draw->subEntityTraits(), profile);
    component->setEntityProperties(&hatch, profile);
    if (vdbsIsDrawPreview() != 0)
        hatch.worldDraw(draw);
    else
        vdstDrawHatch(draw, &hatch);
}

void appendStations(AcGeDoubleArray& stations, const AcGePoint2dArray& points)
{
    for (const AcGePoint2d& point : points)
        stations.append(point.x);
}

// The marks of the alignment that get work elevations: kilometres, whole stations and minor
// stations, as the style's switches ask.
void appendStationMarks(const VdDbAlignment* alignment, const VdDbProfileStyle* style, AcGeDoubleArray& stations)
{
    // The sign of a mark tells its kind: zero and positive marks are major, negative ones minor
    // with the station as absolute value. Marks of 0, -20 and 100 give 0 and 100 for the major
    // switch and 20 for the minor one.
    AcGeDoubleArray marks;
    alignment->getStationLength(marks, 0, 1, style->workPointStationMinorStep(), VdSt::kDelimiterDigit2);
    for (double mark : marks)
    {
        if (style->workPointKilometre() != 0)
        {
            double length = mark;
            if (alignment->useStationAlignment() != 0)
                length = alignment->convertLength(mark, 1);
            // A mark the station alignment does not reach is not used at all.
            if (length == -1e20)
                continue;
            int whole = 0;
            double rest = 0.0;
            int done = 0;
            if (alignment->useStationAlignment() == 0 && alignment->useStationIndex() != 0)
                done = alignment->equations().externalStation(length, whole, rest, alignment->stationIndex());
            else if (alignment->useStationAlignment() != 0 && alignment->stationAlignmentUseStationIndex() != 0)
                done = alignment->stationAlignmentEquations().externalStation(
                    length, whole, rest, alignment->stationAlignmentStationIndex());
            else
                done = alignment->equations()[VdSt::kDelimiterDigit2].externalStation(mark, whole, rest);
            // Counts as a kilometre when the equations could name the station and its whole part
            // divides by 10: 20 passes, 25 does not. The switches are tested apart, so one mark
            // can be added by this test and again by the major one.
            if (done != 0 && whole % 10 == 0)
                stations.append(mark);
        }
        if (style->workPointStationMajor() != 0 && mark >= 0.0)
            stations.append(mark);
        if (style->workPointStationMinor() != 0 && mark < 0.0)
            stations.append(std::fabs(mark));
    }
}
} // namespace vdDbProfileDraw

using namespace vdDbProfileDraw;

// Takes the listed views in turn and draws hatches, work elevations, line, PVIs and labels in
// each. The index c ties a view to its override record, style and label set, so all must be asked
// for with the same c. A view that cannot be opened is skipped and the others are still drawn.
Adesk::Boolean VdDbProfile::subWorldDraw(AcGiWorldDraw* draw)
{
    assertReadEnabled();
    const bool project = hasProject() != 0;
    // Labels format stations through the cached alignments while this draw runs.
    if (project)
        VdMtProfile::openAlignmentProfile(this);
    // While dragging, hatches, work elevations and labels are left out; lines, PVIs and the 3-D
    // chain are still drawn.
    const bool dragging = draw->isDragging() != 0;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();

    for (int c = 0; c < m_viewIds.length(); ++c)
    {
        VdDbProfileView* view = viewAt(c, AcDb::kForRead);
        if (view == nullptr)
            continue;
        // In a project, a view with another number than the profile has its alignment opened too,
        // and it must stay open until this view's labels are done.
        const bool otherNumber = project && view->number() != number();
        if (otherNumber)
            VdMtProfile::openAlignmentView(view);
        const VdRsProfileOverride* record = overrideAt(c);
        // No override record means the profile is drawn. A record with drawProfile at 0 leaves the
        // style null, which drops everything from this view alone; the 3-D chain does not depend
        // on it.
        VdDbProfileStyle* viewStyle = (record == nullptr || record->drawProfile() != 0) ? overrideStyle(c) : nullptr;
        if (viewStyle != nullptr)
        {
            // Counts from 1 so that the first view has a positive marker; subGetOsnapPoints takes
            // the 1 off again to find the view.
            const Adesk::GsMarker marker = c + 1;
            VdDbProfileLabelSet& labels = overrideLabelSet(c);
            // A view with breaks is drawn part by part, the lines of all parts before the first
            // label. Hatches and work elevations are not drawn in the parts.
            if (view->useFaults() != 0)
            {
                traits.setSelectionMarker(marker);
                AcArray<void*> parts;
                view->getFaultViews(parts);
                for (void* part : parts)
                    worldDrawProfileLine(draw, static_cast<VdDbProfileView*>(part), viewStyle, nullptr, 0, marker);
                for (void* part : parts)
                {
                    auto* subView = static_cast<VdDbProfileView*>(part);
                    if (!dragging)
                        for (int g = 0; g < labels.count(); ++g)
                            labels.at(g)->generateLabels(draw, this, subView);
                    // The parts belong to this method, so each is deleted once its labels are
                    // done.
                    delete subView;
                }
            }
            else
            {
                // The two area methods set no marker themselves, so it must be set before they run
                // and changed again for the line.
                traits.setSelectionMarker(kAreaMarker);
                if (!dragging)
                {
                    worldDrawAreas(draw, view, c, viewStyle);
                    worldDrawWorkElevations(draw, view, c, viewStyle);
                }
                traits.setSelectionMarker(marker);
                // With a list of dragged PVIs only those are drawn; an empty list means the whole
                // profile.
                if (dragging && !m_dragPVIIndexes.isEmpty())
                    worldDrawProfileLine(draw, view, viewStyle, m_dragPVIIndexes.asArrayPtr(),
                                         m_dragPVIIndexes.length(), marker);
                else
                    worldDrawProfileLine(draw, view, viewStyle, nullptr, 0, marker);
                if (!dragging)
                    for (int g = 0; g < labels.count(); ++g)
                        labels.at(g)->generateLabels(draw, this, view);
            }
            viewStyle->close();
        }
        if (otherNumber)
            VdMtProfile::closeAlignmentView();
        view->close();
    }
    if (project)
    {
        // Closed only after the last view, since the labels of each view rely on it. The chain
        // opens the alignment for itself.
        VdMtProfile::closeAlignmentProfile();
        worldDrawChain3d(draw);
    }
    // Tells the host that the drawing is complete, so it makes no separate call for each viewport.
    return Adesk::kTrue;
}

int VdDbProfile::worldDrawProfileLine(AcGiWorldDraw* draw, VdDbProfileView* view, VdDbProfileStyle* style,
                                      const int* indexes, int count, Adesk::GsMarker marker) const
{
    // A null list stands for every PVI, and the count passed with it is ignored.
    if (indexes == nullptr)
        count = m_pvis.length();
    if (count <= 0)
        return 1;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    if (marker != 0)
        traits.setSelectionMarker(marker);
    // Gives the PVI index for step k, from the list or k itself. Listed indexes are checked
    // against the present number of PVIs before use.
    const auto indexAt = [indexes](int k) { return indexes != nullptr ? indexes[k] : k; };
    const auto isListed = [this](int index) { return index >= 0 && index < m_pvis.length(); };

    VdRsDisplayStyle* solid = style->displaySolidLine(draw);
    if (isShown(solid, this))
    {
        // The window of the view, narrowed to an offset profile's range.
        const AcGeLineSeg2d diagonal = view->acadDiagonal();
        // Only x is narrowed for an offset profile, and only inwards. With an offset range of 200
        // to 600, a view from 0 to 1000 is clipped at both stations, while a view from 300 to 1000
        // keeps its own start.
        double x0 = diagonal.startPoint().x;
        double x1 = diagonal.endPoint().x;
        const double y0 = diagonal.startPoint().y;
        const double y1 = diagonal.endPoint().y;
        if (m_profileType == VdPf::kProfileOffset)
        {
            if (m_offsetStartStation > view->startStation())
                x0 = view->transToAcad(AcGePoint2d(m_offsetStartStation, 0.0), 0).x;
            if (view->endStation() > m_offsetEndStation)
                x1 = view->transToAcad(AcGePoint2d(m_offsetEndStation, 0.0), 0).x;
        }
        AcGiClipBoundary boundary;
        boundary.m_vNormal = AcGeVector3d(0.0, 0.0, 0.0);
        boundary.m_ptPoint = AcGePoint3d(0.0, 0.0, 0.0);
        boundary.m_aptPoints.append(AcGePoint2d(x0, y0));
        boundary.m_aptPoints.append(AcGePoint2d(x0, y1));
        boundary.m_aptPoints.append(AcGePoint2d(x1, y1));
        boundary.m_aptPoints.append(AcGePoint2d(x1, y0));
        // A preview gets no boundary. The flag is kept because push and pop must match.
        const bool clip = vdbsIsDrawPreview() == 0;
        if (clip)
            draw->geometry().pushClipBoundary(&boundary);

        // Each run of consecutive PVIs becomes one polyline.
        AcGePoint3dArray run;
        // A run goes on while the next index is the present one plus 1. With the list 2, 3, 5 the
        // PVIs 2 and 3 share a polyline and 5 gets its own.
        for (int k = 0; k < count; ++k)
        {
            const int index = indexAt(k);
            if (!isListed(index))
                continue;
            AcGePoint2dArray points;
            m_pvis[index]->getPolyline(style, points);
            for (const AcGePoint2d& point : points)
                run.append(view->transToAcad(point, 0));
            const bool continues = k + 1 < count && indexAt(k + 1) == index + 1;
            if (continues)
            {
                // Drops the end point so that the next PVI's points carry the run on without a
                // doubled joint. A PVI that gave no points must not cost the one before it a
                // point.
                if (!points.isEmpty())
                    run.removeLast();
                continue;
            }
            if (run.length() > 1)
            {
                solid->setSubEntityTraits(&traits, const_cast<VdDbProfile*>(this));
                draw->geometry().polyline(static_cast<Adesk::UInt32>(run.length()), run.asArrayPtr());
            }
            run.setLogicalLength(0);
        }
        if (clip)
            draw->geometry().popClipBoundary();
    }
    // The PVIs draw themselves after the clip is lifted, and whether or not the solid line is
    // shown.
    for (int k = 0; k < count; ++k)
    {
        const int index = indexAt(k);
        if (isListed(index))
            m_pvis[index]->worldDraw(draw, view, style);
    }
    return 1;
}

void VdDbProfile::worldDrawAreas(AcGiWorldDraw* draw, VdDbProfileView* view, int /*position*/,
                                 VdDbProfileStyle* style) const
{
    const VdRsDisplayStyle* fill = style->displayAreaFill(draw);
    const VdRsDisplayStyle* cut = style->displayAreaCut(draw);
    const bool showFill = isShown(fill, this);
    const bool showCut = isShown(cut, this);
    if (!showFill && !showCut)
        return;
    // The pointer closes the other profile on every way out. A null or erased id fails here and
    // leaves the view without hatches.
    AcDbObjectPointer<VdDbProfile> other(m_profileOtherId, AcDb::kForRead);
    if (other.openStatus() != Acad::eOk)
        return;
    const int otherPosition = viewPosition(other.object(), view->objectId());
    // Where the other profile is listed in this view, its style for the view counts, else its
    // general one. Either is closed at the end.
    VdDbProfileStyle* otherStyle = otherPosition >= 0 ? other->overrideStyle(otherPosition) : other->style();
    if (otherStyle == nullptr)
        return;
    double above = 0.0;
    double below = 0.0;
    AcArray<void*> fills;
    AcArray<void*> cuts;
    auto* self = const_cast<VdDbProfile*>(this);
    // One call yields the polygons of both kinds, in stations and elevations. They are new objects
    // that this method must delete.
    if (getVolumeArea(style, other.object(), otherStyle, above, below, &fills, &cuts) != 0)
    {
        if (showFill)
            for (void* polygon : fills)
                drawAreaHatch(draw, view, *static_cast<AcGePolyline2d*>(polygon), fill,
                              style->displayHatchAreaFill(draw), self);
        if (showCut)
            for (void* polygon : cuts)
                drawAreaHatch(draw, view, *static_cast<AcGePolyline2d*>(polygon), cut,
                              style->displayHatchAreaCut(draw), self);
    }
    // Freed whether or not they were drawn, and also when getVolumeArea returned 0.
    for (void* polygon : fills)
        delete static_cast<AcGePolyline2d*>(polygon);
    for (void* polygon : cuts)
        delete static_cast<AcGePolyline2d*>(polygon);
    otherStyle->close();
}

// Writes the height difference between the two profiles as upright text beside this profile's
// line. The stations come from workElevationStations; those outside the view, or without an
// elevation in either profile, are passed over.
void VdDbProfile::worldDrawWorkElevations(AcGiWorldDraw* draw, VdDbProfileView* view, int position,
                                          VdDbProfileStyle* style) const
{
    const VdRsDisplayStyle* fill = style->displayElevationFill(draw);
    const VdRsDisplayStyle* cut = style->displayElevationCut(draw);
    const bool showFill = isShown(fill, this);
    const bool showCut = isShown(cut, this);
    if (!showFill && !showCut)
        return;
    AcDbObjectPointer<VdDbProfile> other(m_profileOtherId, AcDb::kForRead);
    if (other.openStatus() != Acad::eOk)
        return;

    const VdStValue* settings = vdstSettingsValue(VdSt::kValueElevation, database(), nullptr);
    if (settings == nullptr)
        return;
    // The clone takes the style's format, so the shared settings stay unchanged.
    std::unique_ptr<VdStValue> value(settings->clone());
    value->setFormatString(style->workTextFormat());
    AcDbMText text;
    text.setDatabaseDefaults(view->database());
    text.setTextStyle(style->workTextStyle());
    text.setTextHeight(style->workTextHeight());
    // A quarter turn makes the text read upwards: its left end is the lower one and its right end
    // the upper one. The attachments chosen below rest on this.
    text.setRotation(M_PI / 2.0);

    AcGeDoubleArray stations;
    workElevationStations(view, position, style, other.object(), stations);
    auto* self = const_cast<VdDbProfile*>(this);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    // Only the size of the offset counts, as the sign of the difference chooses the side.
    const double offset = std::fabs(style->workTextOffset());
    const double tolerance = AcGeContext::gTol.equalPoint();
    for (double station : stations)
    {
        // The window's ends count with a tolerance, because stations worked out from drawing
        // points can miss them by rounding.
        const bool inWindow = std::fabs(station - view->startStation()) <= tolerance ||
                              std::fabs(station - view->endStation()) <= tolerance ||
                              (station > view->startStation() && station < view->endStation());
        if (!inWindow)
            continue;
        const double e1 = elevationAt(station);
        const double e2 = other->elevationAt(station);
        if (e1 == -1e20 || e2 == -1e20)
            continue;
        const AcGePoint3d anchor = view->transToAcad(station, e1, 0);
        // Positive means this profile lies higher. Elevations 105.2 and 103.0 give 2.2, with the
        // fill look and the text starting above the line; 101.5 and 103.0 give -1.5, with the cut
        // look and the text hanging below. Zero counts as fill.
        const double difference = e1 - e2;
        text.setContents(value->valueString(difference));
        if (difference < 0.0)
        {
            if (!showCut)
                continue;
            cut->setSubEntityTraits(&traits, self);
            text.setAttachment(AcDbMText::kMiddleRight);
            text.setLocation(AcGePoint3d(anchor.x, anchor.y - offset, 0.0));
        }
        else
        {
            if (!showFill)
                continue;
            fill->setSubEntityTraits(&traits, self);
            text.setAttachment(AcDbMText::kMiddleLeft);
            text.setLocation(AcGePoint3d(anchor.x, anchor.y + offset, 0.0));
        }
        vdstDrawMText(draw, &text);
    }
}

// Adds the stations of each source the style switches on, in the order they come: unsorted,
// possibly repeated, and not tested against the view, which is left to the caller.
void VdDbProfile::workElevationStations(const VdDbProfileView* view, int position, const VdDbProfileStyle* style,
                                        const VdDbProfile* other, AcGeDoubleArray& stations) const
{
    if (style->workPointStart() != 0)
        stations.append(startStation());
    if (style->workPointEnd() != 0)
        stations.append(endStation());
    if (style->workPointKilometre() != 0 || style->workPointStationMajor() != 0 ||
        style->workPointStationMinor() != 0)
    {
        // The alignment comes back open and must be closed here. A profile without one gets no
        // station marks.
        if (VdDbAlignment* alignment = this->alignment())
        {
            appendStationMarks(alignment, style, stations);
            alignment->close();
        }
    }
    if (style->workPointPVIProfile1() != 0)
        getPVIStation(stations, 0.0, 0);
    if (style->workPointPVIProfile2() != 0)
        other->getPVIStation(stations, 0.0, 0);
    AcGePoint2dArray points;
    if (style->workPointVGProfile1() != 0)
    {
        points.setLogicalLength(0);
        getVGPoints(points);
        appendStations(stations, points);
    }
    if (style->workPointVGProfile2() != 0)
    {
        points.setLogicalLength(0);
        other->getVGPoints(points);
        appendStations(stations, points);
    }
    if (style->workPointExtremumProfile1() != 0)
    {
        points.setLogicalLength(0);
        getExtremumPoints(points);
        appendStations(stations, points);
    }
    if (style->workPointExtremumProfile2() != 0)
    {
        points.setLogicalLength(0);
        other->getExtremumPoints(points);
        appendStations(stations, points);
    }
    if (style->workPointIntersect() != 0)
    {
        // Each profile is told the view by its marker, position + 1, or 0 when the other profile
        // is not listed here. The crossings come back in drawing coordinates, so transToStEl has
        // to turn them into stations.
        const int otherPosition = viewPosition(other, view->objectId());
        AcGePoint3dArray crossings;
        if (intersectWith(other, AcDb::kOnBothOperands, crossings, position + 1, otherPosition + 1) == Acad::eOk)
            for (const AcGePoint3d& point : crossings)
                stations.append(view->transToStEl(point, 0).x);
    }
    if (style->workPointStationData() != 0)
    {
        if (const VdRsProfileStationData* series = stationDataSet().at(m_workStationDataName))
        {
            for (int i = 0; i < series->count(); ++i)
            {
                const VdRsProfileStationDataValue* value = series->at(i);
                if (value == nullptr || value->visibility() == 0)
                    continue;
                if (series->isValueRange() != 0)
                {
                    // A range gives two stations, its start and its end; a single value gives one.
                    stations.append(value->realStartStation(this));
                    stations.append(value->realEndStation(this));
                }
                else
                    stations.append(value->realStation(this));
            }
        }
    }
}

// Turns a list of stations into 3-D points, from the alignment's plan and the profile's
// elevations, and joins them by straight links. Each way out must close the style, and the
// alignment once it is open.
void VdDbProfile::worldDrawChain3d(AcGiWorldDraw* draw) const
{
    VdDbProfileStyle* ownStyle = style();
    if (ownStyle == nullptr)
        return;
    VdRsDisplayStyle* chain = ownStyle->displayChain3d(draw);
    const double step = ownStyle->chain3dStep();
    // A step that cannot advance would never leave the station loop: no chain.
    if (!isShown(chain, this) || !(step > 0.0) || !std::isfinite(step))
    {
        ownStyle->close();
        return;
    }
    VdDbAlignment* alignment = this->alignment();
    if (alignment == nullptr)
    {
        ownStyle->close();
        return;
    }
    // A reference into the alignment, so it must not be used after the close; the points are
    // copied out before that.
    const VdRsAlignmentPlan& plan = alignment->plan();
    AcGePoint3dArray points;
    if (plan.isValid())
    {
        const double first = startStation();
        const double last = endStation();
        AcGeDoubleArray stations;
        // A plan end of 5000 with a step of 10 makes 500 to compare with the limit. The test is
        // negated so that NaN ends the method too.
        const double planEnd = plan.endStation();
        // A step that gives more links than the module's step limit would keep the loop
        // running for hours: no chain.
        if (!(std::fabs(planEnd) / step <= VdPf::kMaxStepCount))
        {
            alignment->close();
            ownStyle->close();
            return;
        }
        // Multiplying k by the step, instead of adding the step up, keeps rounding errors from
        // growing. The grid starts at station 0, not at the profile's start.
        for (long k = 0;; ++k)
        {
            const double station = static_cast<double>(k) * step;
            if (station > planEnd)
                break;
            if (station >= first && station <= last)
                stations.append(station);
        }
        // The profile's ends are added unless the grid hit them exactly. On a plan long enough, a
        // profile from 12 to 47 with step 10 gives 12, 20, 30, 40, 47, and one from 10 to 40 gives
        // 10, 20, 30, 40.
        if (!(stations.length() > 0 && stations.first() == first))
            stations.insertAt(0, first);
        if (!(stations.last() == last))
            stations.append(last);
        const AcGePoint2d undefined(-1e20, -1e20);
        for (double station : stations)
        {
            const AcGePoint2d point = plan.pointLocation(station, 0.0);
            if (point == undefined)
                continue;
            const double elevation = elevationAt(station);
            if (elevation == -1e20)
                continue;
            points.append(AcGePoint3d(point.x, point.y, elevation));
        }
    }
    alignment->close();
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    chain->setSubEntityTraits(&traits, const_cast<VdDbProfile*>(this));
    traits.setSelectionMarker(kChainMarker);
    // Each link is a polyline of its own, so five points give four; with fewer than two points
    // nothing is drawn.
    for (int i = 0; i + 1 < points.length(); ++i)
    {
        const AcGePoint3d pair[2] = {points[i], points[i + 1]};
        draw->geometry().polyline(2, pair);
    }
    ownStyle->close();
}

// Finds the view from the picked marker, builds the profile's pieces in that view as temporary
// entities and lets the one nearest to the pick point supply the snap points.
Acad::ErrorStatus VdDbProfile::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                 const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // Turns down hatches and work texts, whose marker is negative, and picks without a marker.
    if (gsSelectionMark <= 0)
        return Acad::eNotImplementedYet;
    VdDbProfileView* view = viewAt(static_cast<int>(gsSelectionMark - 1), AcDb::kForRead);
    if (view == nullptr)
        return Acad::eNotImplementedYet;
    if (view->number() != number())
    {
        view->close();
        return Acad::eNotImplementedYet;
    }
    AcArray<void*> entities;
    // The entities are new objects owned by this method, which deletes them after use.
    getProfileDbEntities(entities, view->objectId());
    VdDbProfileEntity* nearest = nullptr;
    double best = 1e10;
    for (void* item : entities)
    {
        auto* entity = static_cast<VdDbProfileEntity*>(item);
        AcGePoint3d closest;
        if (entity->getClosestPointTo(pickPoint, closest, false) != Acad::eOk)
            continue;
        const double distance = closest.distanceTo(pickPoint);
        if (distance < best)
        {
            best = distance;
            nearest = entity;
        }
    }
    // Only the nearest piece is asked, so the others add no snap points. With no piece found the
    // method still goes on to the nodes.
    if (nearest != nullptr)
        nearest->getOsnapPoints(osnapMode, 0, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    for (void* item : entities)
        delete static_cast<VdDbProfileEntity*>(item);
    // Node snapping offers every PVI of the profile, whichever piece was nearest.
    if (osnapMode == AcDb::kOsModeNode)
        for (const VdRsProfilePVI* pvi : m_pvis)
            snapPoints.append(view->transToAcad(pvi->position(), 1));
    view->close();
    return Acad::eOk;
}
