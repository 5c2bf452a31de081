// Lines by link codes and the corridor outline of a surface description: both walk the design
// sections of the covered intervals, with imaginary sections at the implicit stations between
// them, through walkSections; each hands the walk a visitor that takes what it needs from every
// section visited.

#include "VdRsCorridorSurfaceDescription.h"

#include "VdCrSelectedCode.h"
#include "VdCrUtilities.h"
#include "VdDbCorridorData.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "vdcrCoveredIntervals.h"
#include "vdcrFunctions.h"

#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"

#include "db/AcDbObjectId.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcArray.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace vdRsCorridorSurfaceDescriptionWalk
{
// The codes of the type, in list order.
AcArray<CString> codesOfType(const AcArray<VdCrSelectedCode>& codes, int type)
{
    AcArray<CString> found;
    for (const VdCrSelectedCode& code : codes)
        if (code.codeType == type)
            found.append(code.code);
    return found;
}

// Drops from the front every station not greater than the limit.
void dropUpTo(AcArray<double>& stations, double limit)
{
    while (!stations.isEmpty() && stations.first() <= limit)
        stations.removeFirst();
}
} // namespace vdRsCorridorSurfaceDescriptionWalk

void VdRsCorridorSurfaceDescription::createLinesByLinkCodes(AcArray<AcArray<AcGePoint3d>*>& lines) const
{
    // One line per section across the coded links, the start then the end of each link in the
    // selection's order (links meeting at a point give it twice in a row); an empty line for a
    // section without a selected link.
    class LinkCodeLines : public SectionVisitor
    {
    public:
        LinkCodeLines(AcArray<CString> linkCodes, int upperWins, int side,
                      AcArray<AcArray<AcGePoint3d>*>& lines)
            : m_linkCodes(std::move(linkCodes)), m_upperWins(upperWins), m_side(side), m_lines(lines)
        {
        }

        void visit(const VdDbRedSection& section, const AcGeMatrix3d& frame, double) override
        {
            AcArray<VdRsCorridorPoint*> points, copies;
            AcArray<VdRsCorridorLink*> links;
            section.getSortedPointsByPointAndLinkCodes(AcArray<CString>(), m_linkCodes, points, links, copies,
                                                       m_upperWins, m_side);
            auto* line = new AcArray<AcGePoint3d>;
            for (const VdRsCorridorLink* link : links)
                for (const VdRsCorridorPoint* end : {link->startPoint(), link->endPoint()})
                    line->append(frame * AcGePoint3d(end->offset(), end->elevation(), 0.0));
            m_lines.append(line);
            for (VdRsCorridorLink* link : links)
                delete link;
            for (VdRsCorridorPoint* copy : copies)
                delete copy;
        }

    private:
        AcArray<CString> m_linkCodes;
        int m_upperWins;
        int m_side;
        AcArray<AcArray<AcGePoint3d>*>& m_lines;
    };

    using namespace vdRsCorridorSurfaceDescriptionWalk;
    assertReadEnabled();
    VdCrCoveredWalk walk = vdcrCoveredWalkInputs(m_corridorData, m_intervalNumbers, m_useImplicitStations);
    LinkCodeLines visitor(codesOfType(m_codes, VdCrSelectedCode::kCodeLink),
                          m_priorityLink == kPriorityUpper ? 1 : 0, m_directionType, lines);
    walkSections(walk, visitor);
}

void VdRsCorridorSurfaceDescription::getCorridorContour(AcArray<AcGePoint3d>& greatestOffsets,
                                                        AcArray<AcGePoint3d>& leastOffsets, int addEnds) const
{
    // Per section its outermost points: the first of greatest offset to one list, the first of
    // least offset to the other. With byCodes the candidates are the coded points and the ends of
    // the coded links (every point while no code is selected), on the chosen side only.
    class ContourPoints : public SectionVisitor
    {
    public:
        ContourPoints(bool byCodes, AcArray<CString> pointCodes, AcArray<CString> linkCodes, int direction,
                      AcArray<AcGePoint3d>& greatest, AcArray<AcGePoint3d>& least)
            : m_byCodes(byCodes), m_pointCodes(std::move(pointCodes)), m_linkCodes(std::move(linkCodes)),
              m_direction(direction), m_greatest(greatest), m_least(least)
        {
        }

        void visit(const VdDbRedSection& section, const AcGeMatrix3d& frame, double station) override
        {
            const VdRsAppliedAssembly& assembly = section.appliedAssembly();
            AcArray<VdRsCorridorPoint*> candidates;
            if (m_byCodes && (!m_pointCodes.isEmpty() || !m_linkCodes.isEmpty()))
            {
                assembly.getPointsWithCodes(m_pointCodes, candidates);
                AcArray<VdRsCorridorLink*> links;
                assembly.getLinksWithCodes(m_linkCodes, links);
                // A point that is coded and a link end too, or the end of two links, counts once.
                for (const VdRsCorridorLink* link : links)
                    for (VdRsCorridorPoint* end : {link->startPoint(), link->endPoint()})
                        if (end != nullptr && !candidates.contains(end))
                            candidates.append(end);
            }
            else
                assembly.getPoints(candidates);

            const VdRsCorridorPoint* greatest = nullptr;
            const VdRsCorridorPoint* least = nullptr;
            for (const VdRsCorridorPoint* point : candidates)
            {
                if (m_byCodes && ((m_direction == VdCrSelectedCode::kSideLeft && point->offset() > 0.0) ||
                                  (m_direction == VdCrSelectedCode::kSideRight && point->offset() < 0.0)))
                    continue;
                // Of equal offsets the first in the section's order stays.
                if (greatest == nullptr || point->offset() > greatest->offset())
                    greatest = point;
                if (least == nullptr || point->offset() < least->offset())
                    least = point;
            }
            if (greatest == nullptr)
                return;
            m_greatest.append(frame * greatest->asPoint3d());
            m_least.append(frame * least->asPoint3d());
            stations.append(station);
        }

        // The stations of the sections that gave points.
        AcArray<double> stations;

    private:
        bool m_byCodes;
        AcArray<CString> m_pointCodes;
        AcArray<CString> m_linkCodes;
        int m_direction;
        AcArray<AcGePoint3d>& m_greatest;
        AcArray<AcGePoint3d>& m_least;
    };

    using namespace vdRsCorridorSurfaceDescriptionWalk;
    assertReadEnabled();
    greatestOffsets.removeAll();
    leastOffsets.removeAll();
    VdCrCoveredWalk walk = vdcrCoveredWalkInputs(m_corridorData, m_intervalNumbers, m_useImplicitStations);
    if (walk.intervalEnds.isEmpty())
        return;
    // The implicit stations as they are, for the points added after the walk.
    const AcArray<double> implicitStations = walk.implicitStations;

    if (addEnds != 0)
    {
        // The start of the first covered interval still held and the end of the last (looked
        // up for read).
        const VdDbCorridorData& data = *m_corridorData;
        double start = 0.0;
        for (int number : m_intervalNumbers)
            if (const VdRsCorridorInterval* interval =
                    data.intervalByNumber(static_cast<unsigned long>(number)))
            {
                start = interval->stationStart();
                break;
            }
        const double end = walk.intervalEnds.last();
        AcArray<double>& stations = walk.implicitStations;
        const double tolerance = AcGeContext::gTol.equalPoint();
        if (stations.isEmpty())
        {
            stations.append(start);
            stations.append(end);
        }
        else
        {
            if (start < stations.first() - tolerance)
                stations.insertAt(0, start);
            if (end > stations.last() + tolerance)
                stations.append(end);
        }
    }

    ContourPoints visitor(
        m_boundaryType == kBoundaryByCodes, codesOfType(m_codes, VdCrSelectedCode::kCodePoint),
        codesOfType(m_codes, VdCrSelectedCode::kCodeLink), m_directionType, greatestOffsets, leastOffsets);
    walkSections(walk, visitor);

    // Points at the implicit stations between those of the sections. A station at which a
    // section gave its points is not between them: asked for anyway, it would double the point
    // there whenever the round trip through the plan moves that point's station a little ahead.
    AcArray<double> between;
    const double tolerance = AcGeContext::gTol.equalPoint();
    for (double station : implicitStations)
    {
        bool visited = false;
        for (double at : visitor.stations)
            visited = visited || std::fabs(at - station) <= tolerance;
        if (!visited)
            between.append(station);
    }
    if (between.isEmpty())
        return;
    // An alignment that does not open leaves the lists as the walk made them.
    const AcDbObjectId alignmentId = m_corridorData->alignmentId();
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return;
    }
    greatestOffsets = VdCrUtilities::interpolate(alignmentId, greatestOffsets, between);
    leastOffsets = VdCrUtilities::interpolate(alignmentId, leastOffsets, between);
}

void VdRsCorridorSurfaceDescription::walkSections(VdCrCoveredWalk& walk, SectionVisitor& visitor) const
{
    using namespace vdRsCorridorSurfaceDescriptionWalk;
    const AcDbObjectIdArray& sections = walk.sections;
    AcArray<double>& implicit = walk.implicitStations;
    AcArray<double>& ends = walk.intervalEnds;
    const double tolerance = AcGeContext::gTol.equalPoint();

    // The design section last handled as itself, and the station imaginary sections after it
    // are measured from.
    AcDbObjectId previousId;
    double previousStation = 0.0;
    // Once an interval end lies behind, imaginary sections copy the design section at hand: the
    // previous one belongs to the interval before.
    bool copyFromCurrent = false;
    // The last design section is taken again for the implicit stations beyond it.
    bool afterLast = false;

    // The last design section handled as itself. When the sections after it cannot be taken,
    // it is taken again for the implicit stations beyond it, as the last section would be:
    // sections passed over at the end of the list do not lose those stations.
    int lastTaken = -1;
    int index = 0;
    const auto passOver = [&] {
        ++index;
        if (index == sections.length() && !afterLast && lastTaken >= 0 && !implicit.isEmpty())
        {
            index = lastTaken;
            afterLast = true;
        }
    };

    while (index < sections.length() && !ends.isEmpty())
    {
        AcDbObjectPointer<VdDbRedSection> current(sections[index], AcDb::kForRead);
        if (current.openStatus() != Acad::eOk)
        {
            passOver();
            continue;
        }
        double station = 0.0;
        AcDbObjectId alignmentId;
        {
            AcDbObjectPointer<VdDbSampleLine> line(current->sampleLineId(), AcDb::kForRead);
            if (line.openStatus() != Acad::eOk)
            {
                passOver();
                continue;
            }
            station = line->station();
            alignmentId = vdcrSampleLineAlignmentId(*line.object());
        }
        // The section itself stands at an implicit station equal to its own.
        if (!implicit.isEmpty() && std::fabs(implicit.first() - station) <= tolerance)
            implicit.removeFirst();
        if (afterLast)
        {
            if (implicit.isEmpty())
                break;
            station = implicit.last() + 1.0;
        }
        // The implicit stations left belong to a later interval: the interval end is behind
        // once the section lies beyond it, and the section at hand is taken again as the first
        // of the next interval (passing it over would lose it, and with it every section
        // after it when it is the last).
        if (!implicit.isEmpty() && implicit.first() > ends.first() && station > ends.first())
        {
            ends.removeFirst();
            copyFromCurrent = true;
            continue;
        }
        if (previousId.isNull() && !implicit.isEmpty() && station > implicit.first())
        {
            previousId = sections[index];
            previousStation = implicit.first();
        }

        if (!previousId.isNull() && !implicit.isEmpty() && station > implicit.first())
        {
            // An imaginary section at the first implicit station.
            const double at = implicit.first();
            std::unique_ptr<VdDbRedSection> imaginary;
            AcDbObjectId profileId, previousLineId;
            {
                AcDbObjectPointer<VdDbRedSection> previous(previousId, AcDb::kForRead);
                if (previous.openStatus() != Acad::eOk)
                {
                    // No sections between one that is gone and this one.
                    dropUpTo(implicit, station);
                    previousId = sections[index];
                    previousStation = station;
                    continue;
                }
                if (previous->isModeCalculated() == 0)
                {
                    // None after a frozen section either.
                    dropUpTo(implicit, station);
                    continue;
                }
                imaginary = std::make_unique<VdDbRedSection>(copyFromCurrent ? *current.object()
                                                                             : *previous.object());
                if (isInterpolated(at))
                {
                    double fraction = 0.0;
                    if (station > previousStation)
                        fraction = std::max(0.0, (at - previousStation) / (station - previousStation));
                    VdCrUtilities::interpolateRedSectionParasms(imaginary.get(), previous.object(),
                                                                current.object(), fraction);
                }
                profileId = previous->profileId();
                previousLineId = previous->sampleLineId();
            }
            const AcDbObjectId lineId = current->sampleLineId();
            current.close();
            implicit.removeFirst();
            // A copy that could not be computed at the station still holds its source's
            // result at its source's origin: it would put the source's points at this station.
            AcGeMatrix3d frame;
            if (VdCrUtilities::calculateImaginaryRedSection(imaginary.get(), profileId, previousLineId,
                                                            lineId, at) != 0 &&
                VdCrUtilities::getTransformMatrix(frame, alignmentId, at, imaginary->originPoint()) != 0)
                visitor.visit(*imaginary, frame, at);
            continue;
        }

        copyFromCurrent = false;
        AcGeMatrix3d frame;
        if (current->getTransformMatrix(frame) != 0)
            visitor.visit(*current.object(), frame, station);
        previousId = sections[index];
        previousStation = station;
        lastTaken = index;
        current.close();
        if (index == sections.length() - 1 && !implicit.isEmpty())
        {
            afterLast = true;
            continue;
        }
        ++index;
    }
}
