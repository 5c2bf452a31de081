// The characteristic lines of a corridor surface: the coded points and the two ends of the coded
// links of the covered intervals' design sections are followed from one section to the next,
// with imaginary sections built between them at the implicit stations of the intervals whose
// flag is set. Each element of a section continues the line of its partner in the section
// before (same subassembly name, kind and element number), or, with different-type links
// allowed, of an element that shares a selected code; what finds no partner starts new lines.
//
// The walk reads the corridor data only (its covered-interval inputs, vdcrCoveredWalkInputs,
// and isInterpolated), so the corridor data may be open for read and is not marked modified.
// Design sections are opened for read and closed again; imaginary sections are free-standing
// copies deleted when they stop being the previous section.

#include "VdRsCorridorSurfaceDescription.h"

#include "VdCrSubassembly.h"
#include "VdCrUtilities.h"
#include "VdDbCorridorData.h"
#include "VdDbRedSection.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"
#include "vdcrCoveredIntervals.h"
#include "vdcrFunctions.h"

#include "VdDbSampleLine.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>
#include <utility>
#include <vector>

namespace vdRsCorridorSurfaceDescriptionLines
{
using Line = AcArray<AcGePoint3d>;
using LineMap = std::unordered_map<int, Line*>;

// What the partner search compares of an element's subassembly.
struct SubassemblyKey
{
    CString name;
    // The registry name of the subassembly's kind; empty for a kind that is not registered, so
    // that elements of unregistered kinds match by subassembly name and number only and never
    // an element of a registered kind.
    CString kind;
};

// The key of the element's subassembly; false when it has no applied subassembly or the
// subassembly does not open.
bool subassemblyKey(const VdRsCorridorElement* element, SubassemblyKey& key)
{
    const VdRsAppliedSubassembly* applied = element->ownerAppliedSubassembly();
    if (applied == nullptr)
        return false;
    AcDbObjectPointer<VdDbSubassembly> subassembly(applied->idBaseSubassembly(), AcDb::kForRead);
    if (subassembly.openStatus() != Acad::eOk)
        return false;
    key.name = subassembly->name();
    const VdCrSubassembly* kind = vdcrSubassemblyBaseClass(subassembly->subassemblyBaseClassName());
    key.kind = kind != nullptr ? kind->baseClassName() : CString();
    return true;
}

// Whether the link's "side" rules the candidate out: both carry a changed "side" and their
// Boolean values differ. A candidate without one passes.
bool sideDiffers(const VdRsCorridorLink* link, const VdRsCorridorLink* candidate)
{
    const VdRsAppliedSubassembly* own = link->ownerAppliedSubassembly();
    const VdRsAppliedSubassembly* other = candidate->ownerAppliedSubassembly();
    if (own == nullptr || other == nullptr)
        return false;
    VdRsParamValue ownSide, otherSide;
    if (own->getChangedParamByKey(L"side", ownSide, 0) == 0 || other->getChangedParamByKey(L"side", otherSide, 0) == 0)
        return false;
    return (ownSide.valueBoolean() != 0) != (otherSide.valueBoolean() != 0);
}

// The partner among the previous elements: same subassembly name and kind (without regard to
// case) and same element number; `accept` may rule a candidate out. -1 when there is none or
// the element's own subassembly does not open; candidates whose subassembly does not open are
// skipped.
template <class Element, class Accept>
int partnerOf(const Element* element, const AcArray<Element*>& previous, Accept accept)
{
    SubassemblyKey own;
    if (!subassemblyKey(element, own))
        return -1;
    for (int i = 0; i < previous.length(); ++i)
    {
        SubassemblyKey other;
        if (!subassemblyKey(previous[i], other))
            continue;
        if (own.name.CompareNoCase(other.name) == 0 && own.kind.CompareNoCase(other.kind) == 0 &&
            element->number() == previous[i]->number() && accept(previous[i]))
            return i;
    }
    return -1;
}

// The positions of the previous elements that carry one of the selected codes the element
// carries; `accept` may rule a match out.
template <class Element, class Accept>
void candidatesOf(const AcArray<CString>& selected, const Element* element, const AcArray<Element*>& previous,
                  AcArray<int>& candidates, Accept accept)
{
    AcArray<CString> carried;
    for (int i = 0; i < element->codesCount(); ++i)
    {
        const CString code = element->codeAt(i);
        for (const CString& wanted : selected)
            if (wanted.CompareNoCase(code) == 0)
                carried.append(wanted);
    }
    candidates.removeAll();
    for (int i = 0; i < previous.length(); ++i)
    {
        bool shares = false;
        for (int k = 0; k < previous[i]->codesCount() && !shares; ++k)
        {
            const CString code = previous[i]->codeAt(k);
            for (const CString& wanted : carried)
                if (wanted.CompareNoCase(code) == 0)
                {
                    shares = true;
                    break;
                }
        }
        if (shares && accept(previous[i]))
            candidates.append(i);
    }
}

Line* lineAt(const LineMap& map, int position)
{
    const auto found = map.find(position);
    return found != map.end() ? found->second : nullptr;
}

// One section of the walk: a design section open for read, or an imaginary copy the walk owns;
// its frame and what its selection made.
struct WalkSection
{
    VdDbRedSection* section = nullptr;
    bool imaginary = false;
    AcGeMatrix3d frame;
    AcArray<VdRsCorridorLink*> links;
    AcArray<VdRsCorridorPoint*> points;
    AcArray<VdRsCorridorPoint*> pointCopies; // every point copy of the selection, links' ends included

    void select(const AcArray<CString>& pointCodes, const AcArray<CString>& linkCodes, int upperWins, int side)
    {
        section->getSortedPointsByPointAndLinkCodes(pointCodes, linkCodes, points, links, pointCopies, upperWins,
                                                    side);
    }

    AcGePoint3d toDrawing(const VdRsCorridorPoint* point) const
    {
        return AcGePoint3d(point->offset(), point->elevation(), point->station()).transformBy(frame);
    }

    // Deletes the selection's copies and closes (design section) or deletes (imaginary) the
    // section.
    void release()
    {
        for (VdRsCorridorLink* link : links)
            delete link;
        for (VdRsCorridorPoint* point : pointCopies)
            delete point;
        links.removeAll();
        points.removeAll();
        pointCopies.removeAll();
        if (section != nullptr)
        {
            if (imaginary)
                delete section;
            else
                section->close();
        }
        section = nullptr;
        imaginary = false;
    }
};

// The station and alignment of the section's sample line; false when the line does not open.
bool lineStation(const VdDbRedSection& section, double& station, AcDbObjectId& alignmentId)
{
    AcDbObjectPointer<VdDbSampleLine> line(section.sampleLineId(), AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return false;
    station = line->station();
    alignmentId = vdcrSampleLineAlignmentId(*line.object());
    return true;
}

// A design section open for read with its sample line's station and alignment; null when the
// section does not open or its sample line does not (such a section contributes nothing: it
// is passed over as one that does not open).
VdDbRedSection* openSection(const AcDbObjectId& id, double& station, AcDbObjectId& alignmentId)
{
    VdDbRedSection* section = nullptr;
    if (acdbOpenObject(section, id, AcDb::kForRead) != Acad::eOk || section == nullptr)
        return nullptr;
    if (!lineStation(*section, station, alignmentId))
    {
        section->close();
        return nullptr;
    }
    return section;
}

// The description's protected helpers, handed to the walk by createCharacteristicLines.
struct Helpers
{
    int (*pointPartner)(const VdRsCorridorPoint*, const AcArray<VdRsCorridorPoint*>&);
    int (*linkPartner)(const VdRsCorridorLink*, const AcArray<VdRsCorridorLink*>&);
    void (*pointCandidates)(const AcArray<CString>&, const VdRsCorridorPoint*, const AcArray<VdRsCorridorPoint*>&,
                            AcArray<int>&);
    void (*linkCandidates)(const AcArray<CString>&, const VdRsCorridorLink*, const AcArray<VdRsCorridorLink*>&,
                           AcArray<int>&);
    int (*isUnique)(const LineMap&, const LineMap&, const LineMap&, const Line*, const AcGePoint3d&, Line*&);
    int (*startNew)(const LineMap&, const LineMap&, const LineMap&, const Line*, const AcGePoint3d&, Line*&);
};

// An imaginary section at the station: the copy (the walk's own from now on) computed there
// between the two sample lines and framed at the station with its own origin; an alignment that
// does not open leaves it the given frame, that of the section before. False, and the copy
// deleted, when it cannot be computed there (a sample line, the alignment or the profile does
// not open): it would still hold its source's result at its source's origin and put the
// source's points at this station, so no section is made there, as in the other section walks.
bool imaginaryAt(VdDbRedSection* copy, const AcDbObjectId& profileId, const AcDbObjectId& lineId,
                 const AcDbObjectId& nextLineId, double station, const AcDbObjectId& alignmentId,
                 const AcGeMatrix3d& frame, WalkSection& made)
{
    if (VdCrUtilities::calculateImaginaryRedSection(copy, profileId, lineId, nextLineId, station) == 0)
    {
        delete copy;
        return false;
    }
    made.section = copy;
    made.imaginary = true;
    made.frame = frame;
    VdCrUtilities::getTransformMatrix(made.frame, alignmentId, station, copy->originPoint());
    return true;
}

// The walk's working state: the selection settings, the six line maps and the result.
class LineWalk
{
public:
    LineWalk(const Helpers& helpers, AcArray<Line*>& lines, const AcArray<CString>& pointCodes,
             const AcArray<CString>& linkCodes, int upperWins, int side, bool differentTypes)
        : m_lines(lines), m_pointCodes(pointCodes), m_linkCodes(linkCodes), m_upperWins(upperWins), m_side(side),
          m_differentTypes(differentTypes), m_helpers(helpers)
    {
    }

    void select(WalkSection& section) const { section.select(m_pointCodes, m_linkCodes, m_upperWins, m_side); }

    // The first section's lines: two per link (its start, its end), one per point.
    void startLines(const WalkSection& first)
    {
        for (int j = 0; j < first.links.length(); ++j)
        {
            m_previousStarts[j] = newLine(first.toDrawing(first.links[j]->startPoint()));
            m_previousEnds[j] = newLine(first.toDrawing(first.links[j]->endPoint()));
        }
        for (int j = 0; j < first.points.length(); ++j)
            m_previousPoints[j] = newLine(first.toDrawing(first.points[j]));
    }

    // The current section's elements continue the previous section's lines or start new ones;
    // then the current maps become the previous ones.
    void match(const WalkSection& previous, const WalkSection& current);

private:
    Line* newLine(const AcGePoint3d& point)
    {
        auto* line = new Line;
        line->append(point);
        m_lines.append(line);
        return line;
    }

    // The start line, then the end line, of previous link c continued by current link j.
    void continueLink(int c, int j, const WalkSection& current)
    {
        continueLinkEnd(c, j, current.toDrawing(current.links[j]->startPoint()), m_previousStarts, m_currentStarts);
        continueLinkEnd(c, j, current.toDrawing(current.links[j]->endPoint()), m_previousEnds, m_currentEnds);
    }

    void continueLinkEnd(int c, int j, const AcGePoint3d& point, LineMap& previous, LineMap& current)
    {
        Line* line = lineAt(previous, c);
        if (line == nullptr)
            return;
        Line* made = nullptr;
        previous.erase(c);
        if (m_helpers.isUnique(m_currentStarts, m_currentEnds,
                                                                          m_currentPoints, line, point, made) == 0)
        {
            // Another element made this step already: the link's end follows that line.
            current[j] = made;
            return;
        }
        if (m_helpers.startNew(m_currentStarts, m_currentEnds,
                                                                          m_currentPoints, line, point, made) == 1)
        {
            line = new Line;
            m_lines.append(line);
        }
        line->append(point);
        current[j] = line;
    }

    // The line of previous point c continued by current point j.
    void continuePoint(int c, int j, const WalkSection& current)
    {
        Line* line = lineAt(m_previousPoints, c);
        if (line == nullptr)
            return;
        const AcGePoint3d point = current.toDrawing(current.points[j]);
        Line* made = nullptr;
        if (m_helpers.isUnique(m_currentStarts, m_currentEnds,
                                                                          m_currentPoints, line, point, made) != 0)
            line->append(point);
        else
            line = newLine(point);
        m_previousPoints.erase(c);
        m_currentPoints[j] = line;
    }

    // The first (or, from the back, the last) candidate still held in the map; -1 when none is.
    static int heldCandidate(const AcArray<int>& candidates, const LineMap& held, bool last)
    {
        const int count = candidates.length();
        for (int i = 0; i < count; ++i)
        {
            const int candidate = candidates[last ? count - 1 - i : i];
            if (held.count(candidate) != 0)
                return candidate;
        }
        return -1;
    }

    // Per current element that has no line yet, the previous elements sharing a selected code.
    template <class Element, class Collect>
    static std::vector<AcArray<int>> candidateLists(const AcArray<Element*>& elements,
                                                    const AcArray<Element*>& before, const LineMap& matched,
                                                    const AcArray<CString>& codes, Collect collect)
    {
        std::vector<AcArray<int>> candidates(static_cast<std::size_t>(elements.length()));
        for (int j = 0; j < elements.length(); ++j)
            if (matched.count(j) == 0)
                collect(codes, elements[j], before, candidates[static_cast<std::size_t>(j)]);
        return candidates;
    }

    void matchLinksByCodes(const WalkSection& previous, const WalkSection& current);
    void matchPointsByCodes(const WalkSection& previous, const WalkSection& current);

    AcArray<Line*>& m_lines;
    const AcArray<CString>& m_pointCodes;
    const AcArray<CString>& m_linkCodes;
    int m_upperWins;
    int m_side;
    bool m_differentTypes;
    LineMap m_previousStarts, m_previousEnds, m_previousPoints;
    LineMap m_currentStarts, m_currentEnds, m_currentPoints;
    Helpers m_helpers;
};

void LineWalk::match(const WalkSection& previous, const WalkSection& current)
{
    // Partners first: the same subassembly's element of the same number.
    for (int j = 0; j < current.links.length(); ++j)
        if (const int c = m_helpers.linkPartner(current.links[j], previous.links); c >= 0)
            continueLink(c, j, current);
    for (int j = 0; j < current.points.length(); ++j)
        if (const int c = m_helpers.pointPartner(current.points[j], previous.points); c >= 0)
            continuePoint(c, j, current);
    if (m_differentTypes)
    {
        matchLinksByCodes(previous, current);
        matchPointsByCodes(previous, current);
    }
    // What is still unmatched starts lines of its own; a link whose start line went on keeps
    // without an end line when its end found none.
    for (int j = 0; j < current.links.length(); ++j)
        if (m_currentStarts.count(j) == 0)
        {
            m_currentStarts[j] = newLine(current.toDrawing(current.links[j]->startPoint()));
            m_currentEnds[j] = newLine(current.toDrawing(current.links[j]->endPoint()));
        }
    for (int j = 0; j < current.points.length(); ++j)
        if (m_currentPoints.count(j) == 0)
            m_currentPoints[j] = newLine(current.toDrawing(current.points[j]));
    // The lines not continued end here.
    m_previousStarts.swap(m_currentStarts);
    m_previousEnds.swap(m_currentEnds);
    m_previousPoints.swap(m_currentPoints);
    m_currentStarts.clear();
    m_currentEnds.clear();
    m_currentPoints.clear();
}

// Links of another subassembly sharing a selected link code: those wholly left of the axis
// from the left, those wholly right of it from the right, then those across it, then any.
void LineWalk::matchLinksByCodes(const WalkSection& previous, const WalkSection& current)
{
    const AcArray<VdRsCorridorLink*>& links = current.links;
    const AcArray<VdRsCorridorLink*>& before = previous.links;
    const std::vector<AcArray<int>> candidates =
        candidateLists(links, before, m_currentStarts, m_linkCodes, m_helpers.linkCandidates);
    const auto startOffset = [](const VdRsCorridorLink* link) { return link->startPoint()->offset(); };
    const auto endOffset = [](const VdRsCorridorLink* link) { return link->endPoint()->offset(); };
    const auto unmatched = [&](int j) { return m_currentStarts.count(j) == 0; };
    const auto of = [&](int j) -> const AcArray<int>& { return candidates[static_cast<std::size_t>(j)]; };

    for (int j = 0; j < links.length(); ++j)
        if (unmatched(j) && endOffset(links[j]) < 0.0)
            if (const int c = heldCandidate(of(j), m_previousStarts, false); c >= 0 && endOffset(before[c]) < 0.0)
                continueLink(c, j, current);
    for (int j = links.length() - 1; j >= 0; --j)
        if (unmatched(j) && startOffset(links[j]) > 0.0)
            if (const int c = heldCandidate(of(j), m_previousStarts, true); c >= 0 && startOffset(before[c]) > 0.0)
                continueLink(c, j, current);
    for (int j = 0; j < links.length(); ++j)
    {
        if (!unmatched(j) || startOffset(links[j]) > 0.0 || endOffset(links[j]) < 0.0)
            continue;
        for (int c : of(j))
            if (m_previousStarts.count(c) != 0 && startOffset(before[c]) <= 0.0 && endOffset(before[c]) >= 0.0)
            {
                continueLink(c, j, current);
                break;
            }
    }
    for (int j = 0; j < links.length(); ++j)
        if (unmatched(j))
            if (const int c = heldCandidate(of(j), m_previousStarts, false); c >= 0)
                continueLink(c, j, current);
}

// Points sharing a selected point code: those left of the axis (or on it) from the left, those
// right of it from the right, then any.
void LineWalk::matchPointsByCodes(const WalkSection& previous, const WalkSection& current)
{
    const AcArray<VdRsCorridorPoint*>& points = current.points;
    const AcArray<VdRsCorridorPoint*>& before = previous.points;
    const std::vector<AcArray<int>> candidates =
        candidateLists(points, before, m_currentPoints, m_pointCodes, m_helpers.pointCandidates);
    const auto unmatched = [&](int j) { return m_currentPoints.count(j) == 0; };
    const auto of = [&](int j) -> const AcArray<int>& { return candidates[static_cast<std::size_t>(j)]; };

    for (int j = 0; j < points.length(); ++j)
        if (unmatched(j) && points[j]->offset() <= 0.0)
            if (const int c = heldCandidate(of(j), m_previousPoints, false); c >= 0 && before[c]->offset() <= 0.0)
                continuePoint(c, j, current);
    for (int j = points.length() - 1; j >= 0; --j)
        if (unmatched(j) && points[j]->offset() > 0.0)
            if (const int c = heldCandidate(of(j), m_previousPoints, true); c >= 0 && before[c]->offset() > 0.0)
                continuePoint(c, j, current);
    for (int j = 0; j < points.length(); ++j)
        if (unmatched(j))
            if (const int c = heldCandidate(of(j), m_previousPoints, false); c >= 0)
                continuePoint(c, j, current);
}
} // namespace vdRsCorridorSurfaceDescriptionLines

using namespace vdRsCorridorSurfaceDescriptionLines;

int VdRsCorridorSurfaceDescription::getPointIndexForCharacteristicLines(const VdRsCorridorPoint* point,
                                                                       const AcArray<VdRsCorridorPoint*>& previous)
{
    return partnerOf(point, previous, [](const VdRsCorridorPoint*) { return true; });
}

int VdRsCorridorSurfaceDescription::getLinkIndexForCharacteristicLines(const VdRsCorridorLink* link,
                                                                      const AcArray<VdRsCorridorLink*>& previous)
{
    return partnerOf(link, previous, [link](const VdRsCorridorLink* candidate) { return !sideDiffers(link, candidate); });
}

void VdRsCorridorSurfaceDescription::getPointIndexForCharacteristicLines(const AcArray<CString>& pointCodes,
                                                                        const VdRsCorridorPoint* point,
                                                                        const AcArray<VdRsCorridorPoint*>& previous,
                                                                        AcArray<int>& candidates)
{
    candidatesOf(pointCodes, point, previous, candidates, [](const VdRsCorridorPoint*) { return true; });
}

void VdRsCorridorSurfaceDescription::getLinkIndexForCharacteristicLines(const AcArray<CString>& linkCodes,
                                                                       const VdRsCorridorLink* link,
                                                                       const AcArray<VdRsCorridorLink*>& previous,
                                                                       AcArray<int>& candidates)
{
    candidatesOf(linkCodes, link, previous, candidates,
                 [link](const VdRsCorridorLink* candidate) { return !sideDiffers(link, candidate); });
}

int VdRsCorridorSurfaceDescription::isSampleLineUnique(const LineMap& starts, const LineMap& ends,
                                                       const LineMap& points, const AcArray<AcGePoint3d>* line,
                                                       const AcGePoint3d& point, AcArray<AcGePoint3d>*& made)
{
    if (line == nullptr || line->isEmpty())
        return 1;
    const AcGePoint3d& last = line->last();
    for (const LineMap* map : {&starts, &ends, &points})
        for (const auto& [position, held] : *map)
        {
            const int count = held->length();
            if (count >= 2 && (*held)[count - 2].isEqualTo(last) && (*held)[count - 1].isEqualTo(point))
            {
                made = held;
                return 0;
            }
        }
    return 1;
}

int VdRsCorridorSurfaceDescription::startNewSampleLine(const LineMap& starts, const LineMap& ends, const LineMap&,
                                                       const AcArray<AcGePoint3d>* line, const AcGePoint3d&,
                                                       AcArray<AcGePoint3d>*& made)
{
    if (line == nullptr || line->length() < 2)
        return 0;
    const AcGePoint3d& a = (*line)[line->length() - 2];
    const AcGePoint3d& b = line->last();
    const auto endsWith = [&](const AcArray<AcGePoint3d>* held) {
        const int count = held->length();
        return held[0][count - 2].isEqualTo(a) && held[0][count - 1].isEqualTo(b);
    };
    // Start lines of more than two points, then end lines of more than one.
    const std::pair<const LineMap*, int> examined[] = {{&starts, 2}, {&ends, 1}};
    for (const auto& [map, fewest] : examined)
        for (const auto& [position, held] : *map)
            if (held->length() > fewest && endsWith(held))
            {
                made = held;
                return 1;
            }
    return 0;
}

void VdRsCorridorSurfaceDescription::createCharacteristicLines(AcArray<AcArray<AcGePoint3d>*>& lines) const
{
    assertReadEnabled();
    AcArray<CString> pointCodes, linkCodes;
    for (const VdCrSelectedCode& code : m_codes)
    {
        if (code.codeType == VdCrSelectedCode::kCodePoint)
            pointCodes.append(code.code);
        else if (code.codeType == VdCrSelectedCode::kCodeLink)
            linkCodes.append(code.code);
    }
    VdCrCoveredWalk inputs = vdcrCoveredWalkInputs(m_corridorData, m_intervalNumbers, m_useImplicitStations);
    const AcDbObjectIdArray& sections = inputs.sections;
    if (sections.length() < 2)
        return;
    lines.setLogicalLength(0);

    const Helpers helpers{&VdRsCorridorSurfaceDescription::getPointIndexForCharacteristicLines,
                          &VdRsCorridorSurfaceDescription::getLinkIndexForCharacteristicLines,
                          &VdRsCorridorSurfaceDescription::getPointIndexForCharacteristicLines,
                          &VdRsCorridorSurfaceDescription::getLinkIndexForCharacteristicLines,
                          &VdRsCorridorSurfaceDescription::isSampleLineUnique,
                          &VdRsCorridorSurfaceDescription::startNewSampleLine};
    // Priority 1 keeps the lower of two overlapping links, every other value the upper.
    const int upperWins = m_priorityLink == kPriorityLower ? 0 : 1;
    LineWalk walk(helpers, lines, pointCodes, linkCodes, upperWins, static_cast<int>(m_directionType),
                  m_useDifferentTypeLinks != 0);

    // Both lists are consumed from the front.
    const AcArray<double>& implicit = inputs.implicitStations;
    const AcArray<double>& ends = inputs.intervalEnds;
    int nextImplicit = 0;
    int nextEnd = 0;
    const double tolerance = AcGeContext::gTol.equalPoint();
    const auto implicitLeft = [&] { return nextImplicit < implicit.length(); };
    const auto dropNear = [&](double station) {
        if (implicitLeft() && std::fabs(implicit[nextImplicit] - station) <= tolerance)
            ++nextImplicit;
    };

    // The first section: the first design section that opens, or an imaginary section at the
    // first implicit station when that lies before it.
    WalkSection previous;
    double previousStation = 0.0;
    int next = 0;
    // The last design section handled as itself. When the sections after it cannot be taken,
    // it is taken again for the implicit stations beyond it, as the last section would be:
    // sections passed over at the end of the list do not lose those stations.
    int lastTaken = -1;
    while (next < sections.length() && previous.section == nullptr)
    {
        double station = 0.0;
        AcDbObjectId alignmentId;
        VdDbRedSection* design = openSection(sections[next], station, alignmentId);
        if (design == nullptr)
        {
            ++next;
            continue;
        }
        dropNear(station);
        if (implicitLeft() && station > implicit[nextImplicit])
        {
            const double at = implicit[nextImplicit++];
            const bool made = imaginaryAt(new VdDbRedSection(*design), design->profileId(), design->sampleLineId(),
                                          design->sampleLineId(), at, alignmentId, AcGeMatrix3d(), previous);
            design->close();
            if (!made)
                continue; // the same design section again, at the next implicit station
            previousStation = at;
        }
        else
        {
            previous.section = design;
            design->getTransformMatrix(previous.frame);
            previousStation = station;
            lastTaken = next;
            ++next;
        }
        walk.select(previous);
        while (nextEnd < ends.length() && ends[nextEnd] < station)
            ++nextEnd;
        walk.startLines(previous);
    }
    if (previous.section == nullptr)
        return;

    // Whether an interval end has been left behind since the last design section handled as the
    // current section: the next imaginary section is then a copy of the design section ahead.
    bool endPassed = false;
    // The last design section taken again beyond the implicit stations that remain after it.
    bool beyondLast = false;
    const auto toLastTaken = [&] {
        if (next == sections.length() && !beyondLast && lastTaken >= 0 && implicitLeft())
        {
            next = lastTaken;
            beyondLast = true;
        }
        else
            beyondLast = false;
    };
    toLastTaken();
    while (nextEnd < ends.length() && next < sections.length())
    {
        double station = 0.0;
        AcDbObjectId alignmentId;
        VdDbRedSection* design = openSection(sections[next], station, alignmentId);
        if (design == nullptr)
        {
            ++next;
            toLastTaken();
            continue;
        }
        const bool last = next == sections.length() - 1;
        // A frozen section keeps its own result: no imaginary section before it.
        if (design->isModeCalculated() == 0)
            while (implicitLeft() && implicit[nextImplicit] <= station)
                ++nextImplicit;
        dropNear(station);
        if (beyondLast)
        {
            if (!implicitLeft())
            {
                design->close();
                break;
            }
            station = implicit.last() + 1.0;
        }

        WalkSection current;
        double currentStation = station;
        bool designIsCurrent = false;
        if (!implicitLeft())
        {
            designIsCurrent = true;
        }
        else
        {
            const double at = implicit[nextImplicit];
            if (at > ends[nextEnd] && station > ends[nextEnd])
            {
                // The implicit stations ahead belong to a later interval and so does this
                // section: the interval end is behind, and the section is taken again as the
                // first of its interval, whose imaginary sections copy it. (Passing it over would
                // lose it, and every implicit station after it when it is the last section.) A
                // section at or before that end is its interval's last and is handled as such.
                ++nextEnd;
                design->close();
                endPassed = true;
                continue;
            }
            if (station > at)
            {
                const VdDbRedSection* source = endPassed ? design : previous.section;
                auto* copy = new VdDbRedSection(*source);
                if (isInterpolated(at))
                {
                    const double fraction =
                        station > previousStation ? (at - previousStation) / (station - previousStation) : 0.0;
                    VdCrUtilities::interpolateRedSectionParasms(copy, previous.section, design, fraction);
                }
                const bool made = imaginaryAt(copy, design->profileId(), previous.section->sampleLineId(),
                                              design->sampleLineId(), at, alignmentId, previous.frame, current);
                design->close();
                ++nextImplicit;
                if (!made)
                    continue; // no section at this station; the same design section again
                currentStation = at;
            }
            else
                designIsCurrent = true;
        }
        if (designIsCurrent)
        {
            current.section = design;
            // A section its alignment cannot frame keeps the frame of the section before.
            if (design->getTransformMatrix(current.frame) == 0)
                current.frame = previous.frame;
            endPassed = false;
        }

        walk.select(current);
        walk.match(previous, current);
        previous.release();
        previous = current;
        previousStation = currentStation;
        if (designIsCurrent)
        {
            lastTaken = next;
            // The last design section is taken once more while implicit stations remain, so
            // that imaginary sections are built at every one of them; any other goes on.
            if (last && implicitLeft())
                beyondLast = true;
            else
                ++next;
        }
    }
    previous.release();
}
