// Sections between sample lines and the comparison of two design sections.
//
// A section between two sample lines is a copy of a neighbouring design section kept in
// memory: its double parameters are interpolated between the neighbours' values, its surface
// targets are cut along a section line at the station (widths interpolated between the lines'),
// and it is computed at the station as a section of the alignment. Two design sections are
// similar when one computation serves both: the same assembly, the same values redefined in
// the section and equal targets, subassembly by subassembly.

#include "VdCrUtilities.h"

#include "VdCr.h"
#include "VdCrParam.h"
#include "VdCrSubassembly.h"
#include "VdDbRedSection.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"
#include "VdTargetSurface.h"
#include "vdcrFunctions.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSectionSource.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdRsAlignmentPlan.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CMapStringToString.h"
#include "mfc/CString.h"

#include <climits>
#include <cmath>

namespace vdCrUtilitiesSections
{
// --- Interpolated parameters ---------------------------------------------------------------

// A neighbour's result for a subassembly of the section being interpolated: the applied
// subassembly of the subassembly of the same name and kind, and that subassembly.
struct Neighbour
{
    VdRsAppliedSubassembly* applied = nullptr;
    VdDbSubassembly* entity = nullptr;
};

// The neighbour section's subassembly of the name; empty unless it has a result, is open and is
// of the kind.
Neighbour neighbourOf(const VdDbRedSection& section, const CString& name, const CString& kindName)
{
    Neighbour found;
    CString foundKind;
    found.applied = section.appliedAssembly().appliedSubassembly(name, foundKind, found.entity);
    if (found.applied == nullptr || found.entity == nullptr || foundKind != kindName)
        return Neighbour();
    return found;
}

// The double the neighbour has for the key: its changed value, else what its subassembly gives
// (the subassembly's own value or its kind's declared one). False when neither knows the key.
bool neighbourDouble(const Neighbour& side, const CString& key, double& value)
{
    if (const VdRsParamValue* changed = side.applied->changedParamByKey(key))
    {
        value = changed->valueDouble();
        return true;
    }
    VdCrParam declared;
    if (side.entity->getInputParamByKey(key, declared) == 0)
        return false;
    value = declared.paramValue().valueDouble();
    return true;
}

// Every double parameter that `from` changed goes into the target at (1 - t) a + t b, where `from`
// gives a when it is the previous section and b when it is the next one, and `other` the rest;
// values equal on both sides are not stored.
void interpolateChanged(VdRsAppliedSubassembly& target, const Neighbour& from, const Neighbour& other, bool fromPrevious,
                        double t)
{
    VdRsParamValueMap changed;
    from.applied->getParamsChanged(changed, 1, 0);
    for (POSITION position = changed.GetStartPosition(); position != nullptr;)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        changed.GetNextAssoc(position, key, value);
        VdCrParam declared;
        if (value == nullptr || from.entity->getInputParamByKey(value->key(), declared) == 0 ||
            declared.type() != VdCr::kParamDouble)
            continue;
        double otherValue = 0.0;
        if (!neighbourDouble(other, value->key(), otherValue))
            continue;
        const double a = fromPrevious ? value->valueDouble() : otherValue;
        const double b = fromPrevious ? otherValue : value->valueDouble();
        if (a == b)
            continue;
        VdRsParamValue interpolated(*value);
        interpolated.setValueDouble((1.0 - t) * a + t * b);
        target.addParamChanged(&interpolated, 1);
    }
}

// The subassembly entities of the three sections, open for read while it lives.
class OpenedSubassemblies
{
public:
    OpenedSubassemblies(VdDbRedSection* target, VdDbRedSection* previous, VdDbRedSection* next)
        : m_sections{target, previous, next}
    {
        for (VdDbRedSection* section : m_sections)
            section->appliedAssembly().openSubassemblies();
    }
    ~OpenedSubassemblies()
    {
        for (VdDbRedSection* section : m_sections)
            section->appliedAssembly().closeSubassemblies();
    }
    OpenedSubassemblies(const OpenedSubassemblies&) = delete;
    OpenedSubassemblies& operator=(const OpenedSubassemblies&) = delete;

private:
    VdDbRedSection* m_sections[3];
};

// --- Surface targets ----------------------------------------------------------------------

// The terrain line of the surface along the section line, from the provider's first piece:
// (distance along the line - left width, elevation - design elevation). False when there is no
// provider, it answers 0 or no piece, or the piece has fewer than two points. The provider's
// pieces are deleted whatever it answered.
bool surfaceLine(const CString& surface, AcGePolyline2d& sectionLine, double leftWidth, double designElevation,
                 AcGePolyline2d& line)
{
    AcGePoint2dArray points;
    if (vdcrGetSurfaceSectionPoints(surface, &sectionLine, leftWidth, points) < 2)
        return false;
    for (AcGePoint2d& point : points)
        point.y -= designElevation;
    line = AcGePolyline2d(points);
    return true;
}

// The terrain surface that the alignment's cross-section source of the name samples; empty when
// the sections container or the source does not open.
CString reliefSurfaceOf(const VdDbAlignment& alignment, const CString& sourceName)
{
    CString surface;
    VdDbStyleEntity* opened = alignment.sections(AcDb::kForRead);
    if (opened == nullptr)
        return surface;
    if (const VdDbSections* sections = VdDbSections::cast(opened))
        if (VdDbCrossSectionSource* source = sections->source(sourceName, AcDb::kForRead))
        {
            surface = source->reliefSurfaceName();
            source->close();
        }
    opened->close();
    return surface;
}

// --- Comparison ----------------------------------------------------------------------------

enum class Difference
{
    kMissingSubassembly, // the second section has no result for the subassembly
    kRedefinedValues,    // the values redefined in the section differ
    kTarget,             // a target differs from the second section's target of its key
    kMissingTarget       // the second section has no target of the key
};

// 1 when the values of `first` redefined in the section are those of `second` (count, and each
// equal to the changed value of its key in `second`).
bool sameRedefinedValues(const VdRsAppliedSubassembly& first, const VdRsAppliedSubassembly& second)
{
    VdRsParamValueMap mine, theirs;
    first.getParamsChanged(mine, 1, 1);
    second.getParamsChanged(theirs, 1, 1);
    if (mine.GetCount() != theirs.GetCount())
        return false;
    for (POSITION position = mine.GetStartPosition(); position != nullptr;)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        mine.GetNextAssoc(position, key, value);
        const VdRsParamValue* other = second.changedParamByKey(value->key());
        if (other == nullptr || !(*value == *other))
            return false;
    }
    return true;
}

// Walks the subassemblies of the first section's result in order and tells `report` each
// difference from the second (the first section's applied subassembly and, for targets, the
// key); the walk stops when `report` answers false.
template <class Report>
void walkDifferences(const VdDbRedSection& first, const VdDbRedSection& second, Report report)
{
    AcDbObjectIdArray ids;
    first.appliedAssembly().appliedSubassemblies(ids);
    for (const AcDbObjectId& id : ids)
    {
        const VdRsAppliedSubassembly* mine = first.appliedAssembly().appliedSubassembly(id);
        if (mine == nullptr)
            continue;
        const VdRsAppliedSubassembly* theirs = second.appliedAssembly().appliedSubassembly(id);
        if (theirs == nullptr)
        {
            if (!report(Difference::kMissingSubassembly, *mine, CString()))
                return;
            continue;
        }
        if (!sameRedefinedValues(*mine, *theirs) && !report(Difference::kRedefinedValues, *mine, CString()))
            return;
        AcArray<VdRsTarget*> myTargets, theirTargets;
        first.getTargets(myTargets, mine->idBaseSubassembly());
        second.getTargets(theirTargets, theirs->idBaseSubassembly());
        for (const VdRsTarget* target : myTargets)
        {
            const VdRsTarget* match = nullptr;
            for (const VdRsTarget* candidate : theirTargets)
                if (candidate->key() == target->key())
                {
                    match = candidate;
                    break;
                }
            if (match == nullptr)
            {
                if (!report(Difference::kMissingTarget, *mine, target->key()))
                    return;
            }
            else if (!target->isEqualTo(*match) && !report(Difference::kTarget, *mine, target->key()))
                return;
        }
    }
}

// Whether the subassemblies are compared at all: both sections computed, with one assembly.
// Answers 1 (similar whatever they hold) when either was never computed, 0 (dissimilar) for
// different assemblies, -1 when the subassemblies decide.
int precheck(const VdDbRedSection& first, const VdDbRedSection& second)
{
    if (first.appliedAssembly().appliedSubassembliesCount() == 0 ||
        second.appliedAssembly().appliedSubassembliesCount() == 0)
        return 1;
    return first.assemblyId() == second.assemblyId() ? -1 : 0;
}
} // namespace vdCrUtilitiesSections

void VdCrUtilities::interpolateRedSectionParasms(VdDbRedSection* target, VdDbRedSection* previous,
                                                 VdDbRedSection* next, double t)
{
    using namespace vdCrUtilitiesSections;
    if (target == nullptr || previous == nullptr || next == nullptr)
        return;
    const OpenedSubassemblies opened(target, previous, next);
    VdRsAppliedAssembly& result = target->appliedAssembly();
    for (POSITION position = result.getStartAppliedSubassemblyPosition(); position != nullptr;)
    {
        AcDbObjectId id;
        VdRsAppliedSubassembly* applied = nullptr;
        result.getNextAppliedSubassemblyAssoc(position, id, applied);
        const VdDbSubassembly* entity = result.findOpenedDbSubassembly(id);
        if (applied == nullptr || entity == nullptr)
            continue;
        const VdCrSubassembly* kind = entity->subassemblyBaseClass();
        if (kind == nullptr)
            continue;
        const CString name = entity->name();
        const CString kindName = kind->baseClassName();
        const Neighbour before = neighbourOf(*previous, name, kindName);
        const Neighbour after = neighbourOf(*next, name, kindName);
        if (before.applied == nullptr || after.applied == nullptr)
            continue;
        interpolateChanged(*applied, before, after, true, t);
        interpolateChanged(*applied, after, before, false, t);
    }
}

void VdCrUtilities::interpolateRedSectionParasms(VdDbRedSection* target, const AcDbObjectId& sampleLineId,
                                                 const AcDbObjectId& nextSampleLineId, double station)
{
    if (target == nullptr || sampleLineId.isNull() || nextSampleLineId.isNull())
        return;
    AcDbObjectPointer<VdDbSampleLine> line(sampleLineId, AcDb::kForRead);
    AcDbObjectPointer<VdDbSampleLine> nextLine(nextSampleLineId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk || nextLine.openStatus() != Acad::eOk)
        return;
    AcDbObjectPointer<VdDbRedSection> section(line->redSectionId(), AcDb::kForRead);
    AcDbObjectPointer<VdDbRedSection> nextSection(nextLine->redSectionId(), AcDb::kForRead);
    if (section.openStatus() != Acad::eOk || nextSection.openStatus() != Acad::eOk)
        return;
    const double start = line->station();
    const double end = nextLine->station();
    if (start == end)
        return;
    const double t = (station - start) / (end - start);
    if (t > 0.0 && t < 1.0)
        interpolateRedSectionParasms(target, section.object(), nextSection.object(), t);
}

int VdCrUtilities::calculateImaginaryRedSection(VdDbRedSection* section, const AcDbObjectId& profileId,
                                                const AcDbObjectId& sampleLineId,
                                                const AcDbObjectId& nextSampleLineId, double station)
{
    if (section == nullptr)
        return 0;
    AcDbObjectId alignmentId;
    double leftWidth = 0.0, rightWidth = 0.0;
    {
        AcDbObjectPointer<VdDbSampleLine> line(sampleLineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return 0;
        leftWidth = line->leftWidth();
        rightWidth = line->rightWidth();
        if (!nextSampleLineId.isNull())
        {
            AcDbObjectPointer<VdDbSampleLine> nextLine(nextSampleLineId, AcDb::kForRead);
            if (nextLine.openStatus() == Acad::eOk && nextLine->station() > line->station())
            {
                const double t = (station - line->station()) / (nextLine->station() - line->station());
                leftWidth = nextLine->leftWidth() * t + (1.0 - t) * leftWidth;
                rightWidth = nextLine->rightWidth() * t + (1.0 - t) * rightWidth;
            }
        }
        alignmentId = vdcrSampleLineAlignmentId(*line.object());
    }
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return 0;
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        if (profile.openStatus() != Acad::eOk)
            return 0;
        calculateRedSectionTargets(section, alignment.object(), profile.object(), station, leftWidth, rightWidth);
    }
    section->calculateAsImaginaryRS(alignmentId, station);
    return 1;
}

void VdCrUtilities::calculateRedSectionTargets(VdDbRedSection* section, VdDbAlignment* alignment,
                                               VdDbProfile* profile, double station, double leftWidth,
                                               double rightWidth)
{
    using namespace vdCrUtilitiesSections;
    if (section == nullptr || alignment == nullptr || profile == nullptr)
        return;
    // A terrain line is kept relative to the design elevation: without one there is nothing to
    // measure it from.
    const double designElevation = profile->elevationAt(station);
    if (designElevation == -1e20)
        return;
    const VdRsAlignmentPlan& plan = alignment->plan();
    const AcGeVector2d along = plan.direction(station);
    if (along.length() == 0.0)
        return;
    const AcGeVector2d left = AcGeVector2d(-along.y, along.x).normal();
    const AcGePoint2d centre = plan.pointLocation(station, 0.0);
    AcGePoint2dArray ends;
    ends.append(centre + left * std::fabs(leftWidth));
    ends.append(centre - left * std::fabs(rightWidth));
    AcGePolyline2d sectionLine(ends);

    AcArray<VdRsTarget*> targets;
    section->getTargets(targets);
    AcArray<int> bestIndex;
    for (int i = 0; i < targets.length(); ++i)
        bestIndex.append(INT_MAX);

    AcArray<VdTargetSurface> surfaces;
    section->getSurfaceTargetNames(surfaces);
    for (const VdTargetSurface& entry : surfaces)
    {
        const CString surface = entry.fromSurface != 0 ? entry.name : reliefSurfaceOf(*alignment, entry.name);
        if (surface.IsEmpty())
            continue;
        AcGePolyline2d line;
        if (!surfaceLine(surface, sectionLine, std::fabs(leftWidth), designElevation, line))
            continue;
        for (int i = 0; i < targets.length(); ++i)
        {
            if (targets[i]->type() != VdRsTarget::kTargetSurface)
                continue;
            AcArray<VdTargetSurface> listed;
            targets[i]->getSurfaceNamesArray(listed);
            // The names as the section lists them, ignoring case: the list keeps one form.
            for (int k = 0; k < listed.length() && k < bestIndex[i]; ++k)
                if (listed[k].fromSurface == entry.fromSurface && listed[k].name.CompareNoCase(entry.name) == 0)
                {
                    targets[i]->setSurfacePoly(line);
                    bestIndex[i] = k;
                    break;
                }
        }
    }
}

int VdCrUtilities::areRedSectionsSimilar(const VdDbRedSection* first, const VdDbRedSection* second)
{
    using namespace vdCrUtilitiesSections;
    if (first == nullptr || second == nullptr)
        return 0;
    const int decided = precheck(*first, *second);
    if (decided >= 0)
        return decided;
    int similar = 1;
    walkDifferences(*first, *second, [&similar](Difference, const VdRsAppliedSubassembly&, const CString&) {
        similar = 0;
        return false;
    });
    return similar;
}

void VdCrUtilities::compareRedSections(const VdDbRedSection* first, const VdDbRedSection* second,
                                       CMapStringToString& paramDiffs, CMapStringToString& targetDiffs)
{
    using namespace vdCrUtilitiesSections;
    paramDiffs.RemoveAll();
    targetDiffs.RemoveAll();
    if (first == nullptr || second == nullptr || precheck(*first, *second) >= 0)
        return;
    walkDifferences(*first, *second,
                    [&](Difference difference, const VdRsAppliedSubassembly& applied, const CString& key) {
                        switch (difference)
                        {
                        case Difference::kMissingSubassembly:
                        case Difference::kRedefinedValues:
                            paramDiffs.SetAt(applied.name(), CString());
                            break;
                        case Difference::kTarget:
                            targetDiffs.SetAt(applied.name(), key);
                            break;
                        case Difference::kMissingTarget:
                            break;
                        }
                        return true;
                    });
}
