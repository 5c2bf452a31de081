// The profile's lists: PVIs with their numbers and links, views with their override records,
// dependants and offset parts.

#include "VdDbProfile.h"

#include "VdDbProfileLabelSet.h"
#include "VdDbProfileStyle.h"
#include "VdDbProfileView.h"
#include "VdRsProfileOverride.h"
#include "VdRsProfilePVI.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeTol.h"

#include <cmath>
#include <memory>

namespace vdDbProfileLists
{
// Compares with the global point tolerance, limit included, so changing gTol also changes which
// stations count as the same PVI.
bool isEqual(double a, double b)
{
    return std::fabs(a - b) <= AcGeContext::gTol.equalPoint();
}
} // namespace vdDbProfileLists

// --- PVIs ---

int VdDbProfile::pviCount() const
{
    assertReadEnabled();
    return m_pvis.length();
}

VdRsProfilePVI* VdDbProfile::pviAt(int index) const
{
    assertReadEnabled();
    // The index is not tested here; callers stay within 0 .. pviCount() - 1.
    return m_pvis[index];
}

VdRsProfilePVI* VdDbProfile::pviFirst() const
{
    assertReadEnabled();
    // Needs a list that is not empty. startStation and its relatives test for that before they ask
    // for an end PVI.
    return m_pvis.first();
}

VdRsProfilePVI* VdDbProfile::pviLast() const
{
    assertReadEnabled();
    return m_pvis.last();
}

int VdDbProfile::pviContains(double station) const
{
    return pviAt(station) != nullptr ? 1 : 0;
}

// Finds a PVI by station, not by index. The argument's type picks the overload: pviAt(100) is the
// PVI at index 100, pviAt(100.0) the one at station 100. When several lie within the tolerance,
// the first in list order is returned.
VdRsProfilePVI* VdDbProfile::pviAt(double station) const
{
    assertReadEnabled();
    for (VdRsProfilePVI* pvi : m_pvis)
        if (vdDbProfileLists::isEqual(pvi->station(), station))
            return pvi;
    return nullptr;
}

VdRsProfilePVI* VdDbProfile::pviFindByNumber(int number) const
{
    assertReadEnabled();
    // The cast turns -1 into 0xFFFFFFFF, the mark of an unnumbered record, so asking for -1
    // returns the first unnumbered PVI if there is one.
    for (VdRsProfilePVI* pvi : m_pvis)
        if (pvi->number() == static_cast<Adesk::UInt32>(number))
            return pvi;
    return nullptr;
}

// Measures the straight distance with station and elevation weighted alike, and returns null only
// for an empty list. The strict comparison keeps the earlier PVI on a tie: for PVIs at (0, 0) and
// (10, 0), the point (5, 0) gives the first.
VdRsProfilePVI* VdDbProfile::pviFindClosest(double station, double elevation) const
{
    assertReadEnabled();
    VdRsProfilePVI* closest = nullptr;
    double best = 0.0;
    for (VdRsProfilePVI* pvi : m_pvis)
    {
        const double distance = std::hypot(pvi->station() - station, pvi->elevation() - elevation);
        if (closest == nullptr || distance < best)
        {
            closest = pvi;
            best = distance;
        }
    }
    return closest;
}

// The one place where a PVI enters the list. It keeps the array and the previous/next links in
// step and makes the profile the owner. The index must lie in 0 .. length, and callers do the
// write check. With number false the record keeps the number it came with, as loadPVIs needs.
void VdDbProfile::pviLinkIn(int index, VdRsProfilePVI* pvi, bool number)
{
    pvi->setOwnerDbObject(this);
    if (number)
        pvi->m_nNumber = m_nextPVINumber++;
    // Both neighbours are read before the insertion, because afterwards m_pvis[index] would be the
    // new PVI itself.
    VdRsProfilePVI* prev = index > 0 ? m_pvis[index - 1] : nullptr;
    VdRsProfilePVI* next = index < m_pvis.length() ? m_pvis[index] : nullptr;
    pvi->m_pPrevPVI = prev;
    pvi->m_pNextPVI = next;
    if (prev != nullptr)
        prev->m_pNextPVI = pvi;
    if (next != nullptr)
        next->m_pPrevPVI = pvi;
    m_pvis.insertAt(index, pvi);
}

// Returns 1 when the profile has taken the record; on 0 it stays with the caller. Stations must
// rise strictly: after a last PVI at 100, another at 100 is refused. Neither form of pviAppend
// calls calculate, unlike pviInsertAt.
int VdDbProfile::pviAppend(VdRsProfilePVI* pvi)
{
    assertWriteEnabled();
    if (pvi == nullptr || (!m_pvis.isEmpty() && !(m_pvis.last()->station() < pvi->station())))
        return 0;
    pviLinkIn(m_pvis.length(), pvi, true);
    return 1;
}

VdRsProfilePVI* VdDbProfile::pviAppend(double station, double elevation)
{
    assertWriteEnabled();
    // Written as a negated comparison so that a station that is not a number is refused as well
    // once the list has a PVI.
    if (!m_pvis.isEmpty() && !(station > m_pvis.last()->station()))
        return nullptr;
    VdRsProfilePVI* pvi = new VdRsProfilePVI(station, elevation);
    pviLinkIn(m_pvis.length(), pvi, true);
    return pvi;
}

// Inserts and recalculates as one step: when calculate returns 0, the old list is put back and the
// result is null. The index is tested for range only; pviInsert is the caller that derives it from
// the station.
VdRsProfilePVI* VdDbProfile::pviInsertAt(int index, double station, double elevation)
{
    assertWriteEnabled();
    if (index < 0 || index > m_pvis.length())
        return nullptr;
    // The recalculation of a superimposed or offset profile rebuilds the list from its source:
    // the new record would not survive it.
    if (m_profileType == VdPf::kProfileSuperimposed || m_profileType == VdPf::kProfileOffset)
        return nullptr;
    // The snapshot holds copies of the records, so later changes to this list do not reach it.
    VdDbProfile snapshot;
    snapshot.loadPVIs(this);
    const Adesk::UInt32 nextNumber = m_nextPVINumber;
    VdRsProfilePVI* pvi = new VdRsProfilePVI(station, elevation);
    pviLinkIn(index, pvi, true);
    if (calculate() == 0)
    {
        // Restoring deletes the current records and loads new copies, so PVI pointers obtained
        // before a failed insertion are no longer valid.
        loadPVIs(&snapshot);
        // loadPVIs derives the counter from the highest number present. If PVI 3 was removed
        // earlier and 1 and 2 remain, it would set 3 although the counter stood at 4; the saved
        // value keeps 3 from being given out again.
        m_nextPVINumber = nextNumber;
        return nullptr;
    }
    return pvi;
}

VdRsProfilePVI* VdDbProfile::pviInsert(double station, double elevation)
{
    assertWriteEnabled();
    // A station within the tolerance of an existing PVI counts as taken.
    if (pviContains(station))
        return nullptr;
    const int count = m_pvis.length();
    int index = 0;
    if (count == 0 || station < m_pvis.first()->station())
        index = 0;
    else if (station > m_pvis.last()->station())
        index = count;
    else
    {
        // Looks for the gap that holds the station. With stations 0, 100 and 200, station 150
        // matches at i = 2 and goes in before the PVI at 200. Strict comparisons suffice because a
        // station equal to a PVI has already been refused.
        for (int i = 1; i < count; ++i)
        {
            if (m_pvis[i - 1]->station() < station && station < m_pvis[i]->station())
            {
                index = i;
                break;
            }
        }
    }
    return pviInsertAt(index, station, elevation);
}

// An index out of range is ignored. The method returns nothing, so a caller learns of a removal
// undone by a failed calculate only by comparing pviCount before and after.
void VdDbProfile::pviRemoveAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= m_pvis.length())
        return;
    VdDbProfile snapshot;
    snapshot.loadPVIs(this);
    const Adesk::UInt32 nextNumber = m_nextPVINumber;
    VdRsProfilePVI* pvi = m_pvis[index];
    VdRsProfilePVI* prev = pvi->m_pPrevPVI;
    VdRsProfilePVI* next = pvi->m_pNextPVI;
    // The neighbours are joined to each other before the record is deleted, so no link to freed
    // memory remains.
    if (prev != nullptr)
        prev->m_pNextPVI = next;
    if (next != nullptr)
        next->m_pPrevPVI = prev;
    m_pvis.removeAt(index);
    delete pvi;
    // Removing the first or last PVI turns an inner one, possibly with a curve, into an end. With
    // one PVI left, both calls act on the same record.
    if (!m_pvis.isEmpty())
    {
        // The end PVIs never carry a curve.
        m_pvis.last()->setCurve(VdRsProfilePVI::kCurveNone, VdRsProfilePVI::kConditionLengthProjection, 0.0,
                                0.0, 0.0);
        m_pvis.first()->setCurve(VdRsProfilePVI::kCurveNone, VdRsProfilePVI::kConditionLengthProjection, 0.0,
                                 0.0, 0.0);
    }
    if (calculate() == 0)
    {
        // As in pviInsertAt, the list returns as new copies and the number counter is put back
        // after the load.
        loadPVIs(&snapshot);
        m_nextPVINumber = nextNumber;
    }
}

// Deletes the records, frees the array's buffer and restarts numbering at 1. A caller that keeps
// or reloads numbers must set the counter afterwards, as loadPVIs does.
void VdDbProfile::pviRemoveAll()
{
    for (VdRsProfilePVI* pvi : m_pvis)
        delete pvi;
    m_pvis.setPhysicalLength(0);
    m_nextPVINumber = 1;
}

// Replaces the list with copies of the source's PVIs under their old numbers. Loading from itself
// is skipped, since pviRemoveAll would delete the records to be copied.
void VdDbProfile::loadPVIs(const VdDbProfile* source)
{
    assertWriteEnabled();
    if (source == this)
        return;
    pviRemoveAll();
    // Highest number met so far, from which the next free one follows: numbers 1, 2 and 5 give 6,
    // and a source without numbered PVIs gives 1.
    Adesk::UInt32 highest = 0;
    for (const VdRsProfilePVI* pvi : source->m_pvis)
    {
        VdRsProfilePVI* copy = new VdRsProfilePVI(*pvi);
        // The copy must not keep links into the source's list; pviLinkIn then sets those for this
        // one.
        copy->m_pPrevPVI = copy->m_pNextPVI = nullptr;
        pviLinkIn(m_pvis.length(), copy, false);
        // An unnumbered record (all bits set) does not count.
        if (copy->m_nNumber != 0xFFFFFFFFu && copy->m_nNumber > highest)
            highest = copy->m_nNumber;
    }
    // Labels find PVIs by number: a PVI added later must not repeat a number kept.
    m_nextPVINumber = highest + 1;
}

// An empty list gives 0.0, which is also a valid station, so callers that must tell the two apart
// check pviCount. The other three end values work the same way.
double VdDbProfile::startStation() const
{
    assertReadEnabled();
    return m_pvis.isEmpty() ? 0.0 : m_pvis.first()->station();
}

double VdDbProfile::startElevation() const
{
    assertReadEnabled();
    return m_pvis.isEmpty() ? 0.0 : m_pvis.first()->elevation();
}

double VdDbProfile::endStation() const
{
    assertReadEnabled();
    return m_pvis.isEmpty() ? 0.0 : m_pvis.last()->station();
}

double VdDbProfile::endElevation() const
{
    assertReadEnabled();
    return m_pvis.isEmpty() ? 0.0 : m_pvis.last()->elevation();
}

// Goes through neighbouring pairs and takes the lowest of tangent ends and curve low points. With
// fewer than two PVIs there is no line, and -1e20 marks that.
double VdDbProfile::minElevation() const
{
    assertReadEnabled();
    if (m_pvis.length() < 2)
        return -1e20;
    // Starts above the expected elevations so that the first candidate replaces it. Tangent ends
    // at 12 and 10 bring it to 10, and a curve low point of 9.5 then to 9.5.
    double lowest = 1e10;
    for (int i = 1; i < m_pvis.length(); ++i)
    {
        const VdRsProfilePVI* prev = m_pvis[i - 1];
        const VdRsProfilePVI* pvi = m_pvis[i];
        // Between two PVIs that both have curves the tangent is left out: its ends are also ends
        // of those curves, whose low points are relied on to cover them.
        if (prev->curveType() == VdRsProfilePVI::kCurveNone || pvi->curveType() == VdRsProfilePVI::kCurveNone)
            lowest = std::min({lowest, prev->curveEndPoint().y, pvi->curveStartPoint().y});
        if (pvi->curveType() != VdRsProfilePVI::kCurveNone)
            lowest = std::min(lowest, pvi->curveLowPoint().y);
    }
    return lowest;
}

// Mirror of minElevation with curve high points. Too short a list gives the same -1e20 here, so
// one test serves both results.
double VdDbProfile::maxElevation() const
{
    assertReadEnabled();
    if (m_pvis.length() < 2)
        return -1e20;
    double highest = -1e10;
    for (int i = 1; i < m_pvis.length(); ++i)
    {
        const VdRsProfilePVI* prev = m_pvis[i - 1];
        const VdRsProfilePVI* pvi = m_pvis[i];
        if (prev->curveType() == VdRsProfilePVI::kCurveNone || pvi->curveType() == VdRsProfilePVI::kCurveNone)
            highest = std::max({highest, prev->curveEndPoint().y, pvi->curveStartPoint().y});
        if (pvi->curveType() != VdRsProfilePVI::kCurveNone)
            highest = std::max(highest, pvi->curveHighPoint().y);
    }
    return highest;
}

// --- Views ---

int VdDbProfile::viewCount() const
{
    assertReadEnabled();
    return m_viewIds.length();
}

AcDbObjectId VdDbProfile::viewIdAt(int index) const
{
    assertReadEnabled();
    return m_viewIds[index];
}

// Returns null for an index out of range, a null id or a view that cannot be opened in the given
// mode. A view that is returned is open, and the caller has to close it.
VdDbProfileView* VdDbProfile::viewAt(int index, AcDb::OpenMode mode) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_viewIds.length() || m_viewIds[index].isNull())
        return nullptr;
    VdDbProfileView* view = nullptr;
    if (acdbOpenObject(view, m_viewIds[index], mode) != Acad::eOk)
        return nullptr;
    return view;
}

// Ids and override records are parallel arrays: entry i of one belongs to entry i of the other, so
// each id gets a record, a new one if none is passed. The profile takes ownership of the record.
// The id is not checked for being listed already.
void VdDbProfile::viewAppend(const AcDbObjectId& viewId, VdRsProfileOverride* record)
{
    m_viewIds.append(viewId);
    if (record == nullptr)
        record = new VdRsProfileOverride(this);
    record->setOwnerDbObject(this);
    m_overrides.append(record);
}

void VdDbProfile::viewRemove(const AcDbObjectId& viewId)
{
    assertWriteEnabled();
    int index = -1;
    if (!m_viewIds.find(viewId, index))
        return;
    // The same index leaves both arrays. With views A, B and C, removing B moves C and its record
    // from 2 to 1 together.
    m_viewIds.removeAt(index);
    delete m_overrides[index];
    m_overrides.removeAt(index);
}

void VdDbProfile::viewRemoveAll()
{
    overrideRemoveAll();
    m_viewIds.setPhysicalLength(0);
}

void VdDbProfile::viewGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    // Replaces what the caller's array held instead of adding to it.
    ids = m_viewIds;
}

VdRsProfileOverride* VdDbProfile::override(const AcDbObjectId& viewId) const
{
    assertReadEnabled();
    int index = -1;
    // The second test covers a record list shorter than the id list, as overrideRemoveAll leaves
    // it when called alone.
    if (!m_viewIds.find(viewId, index) || index >= m_overrides.length())
        return nullptr;
    return m_overrides[index];
}

VdRsProfileOverride* VdDbProfile::overrideAt(int index) const
{
    assertReadEnabled();
    return m_overrides[index];
}

void VdDbProfile::overrideRemoveAll()
{
    for (VdRsProfileOverride* record : m_overrides)
        delete record;
    m_overrides.setPhysicalLength(0);
}

// An index outside the list, such as -1, is allowed and means the profile's own style, as does a
// record whose style override is off.
VdDbProfileStyle* VdDbProfile::overrideStyle(int index) const
{
    assertReadEnabled();
    if (index >= 0 && index < m_overrides.length() && m_overrides[index]->overrideStyle() != 0)
    {
        // The record tries its stored style, then its style id; then the profile's own.
        if (VdDbProfileStyle* style = m_overrides[index]->style(); style != nullptr)
            return style;
    }
    return style();
}

// Unlike overrideStyle, this does not fall back once the override is on: the record's id is
// returned as it is, even if null.
AcDbObjectId VdDbProfile::overrideStyleId(int index) const
{
    assertReadEnabled();
    if (index >= 0 && index < m_overrides.length() && m_overrides[index]->overrideStyle() != 0)
        return m_overrides[index]->styleId();
    return styleId();
}

// Returns a reference to the live set. A change made through it affects one view when that view's
// override is on, otherwise the set shared by the views without an override.
VdDbProfileLabelSet& VdDbProfile::overrideLabelSet(int index) const
{
    assertReadEnabled();
    if (index >= 0 && index < m_overrides.length() && m_overrides[index]->overrideLabelSet() != 0)
        return m_overrides[index]->labelSet();
    return *m_labelSet;
}

// --- Dependants ---

int VdDbProfile::profileSuperimposedCount() const
{
    assertReadEnabled();
    return m_superimposedIds.length();
}

void VdDbProfile::profileSuperimposedAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // Duplicates are not looked for; an id appended twice is listed twice, and removal by id takes
    // out only the first.
    m_superimposedIds.append(id);
}

AcDbObjectId VdDbProfile::profileSuperimposedAt(int index) const
{
    assertReadEnabled();
    return m_superimposedIds[index];
}

void VdDbProfile::profileSuperimposedRemove(int index)
{
    assertWriteEnabled();
    m_superimposedIds.removeAt(index);
}

void VdDbProfile::profileSuperimposedRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    int index = -1;
    if (m_superimposedIds.find(id, index))
        m_superimposedIds.removeAt(index);
}

void VdDbProfile::profileSuperimposedRemoveAll()
{
    assertWriteEnabled();
    // Only the list of ids is emptied, not the profiles they name. The array keeps its buffer,
    // unlike the setPhysicalLength(0) used for PVIs and views.
    m_superimposedIds.setLogicalLength(0);
}

// The offset list follows the same rules as the superimposed one: indices are not tested, and
// removing an unknown id does nothing.
int VdDbProfile::profileOffsetCount() const
{
    assertReadEnabled();
    return m_offsetIds.length();
}

void VdDbProfile::profileOffsetAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_offsetIds.append(id);
}

AcDbObjectId VdDbProfile::profileOffsetAt(int index) const
{
    assertReadEnabled();
    return m_offsetIds[index];
}

void VdDbProfile::profileOffsetRemove(int index)
{
    assertWriteEnabled();
    m_offsetIds.removeAt(index);
}

void VdDbProfile::profileOffsetRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    int index = -1;
    if (m_offsetIds.find(id, index))
        m_offsetIds.removeAt(index);
}

void VdDbProfile::profileOffsetRemoveAll()
{
    assertWriteEnabled();
    m_offsetIds.setLogicalLength(0);
}

// --- Offset parts ---

int VdDbProfile::offsetPartAppend(const VdPf::ProfileOffsetPart& part)
{
    // Returns 0 when either end of the new part falls within an existing one, limits included:
    // next to a part 0 .. 50, a part 50 .. 80 is refused.
    assertWriteEnabled();
    int index = -1;
    for (int i = 0; i < m_offsetParts.length(); ++i)
    {
        const VdPf::ProfileOffsetPart& existing = m_offsetParts[i];
        const auto inside = [&existing](double station)
        { return existing.startStation <= station && station <= existing.endStation; };
        if (inside(part.startStation) || inside(part.endStation))
            return 0;
        // Remembers the first part that starts later, which becomes the insertion place. The loop
        // still runs on, as the remaining parts must be tested too. With 0 .. 50 and 200 .. 250
        // present, 100 .. 150 goes in at index 1.
        if (index < 0 && existing.startStation > part.startStation)
            index = i;
    }
    if (index < 0)
        m_offsetParts.append(part);
    else
        m_offsetParts.insertAt(index, part);
    return 1;
}

VdPf::ProfileOffsetPart VdDbProfile::offsetPartGetAt(int index) const
{
    assertReadEnabled();
    // Returned by value, so edits to the result reach the profile only through offsetPartSetAt.
    return m_offsetParts[index];
}

void VdDbProfile::offsetPartSetAt(int index, const VdPf::ProfileOffsetPart& part)
{
    assertWriteEnabled();
    // Overwrites in place without the range test and ordering of offsetPartAppend; the caller must
    // keep the parts ascending and apart.
    m_offsetParts[index] = part;
}

void VdDbProfile::offsetPartRemoveAt(int index)
{
    assertWriteEnabled();
    m_offsetParts.removeAt(index);
}

int VdDbProfile::offsetPartCount() const
{
    assertReadEnabled();
    return m_offsetParts.length();
}

void VdDbProfile::offsetPartRemoveAll()
{
    assertWriteEnabled();
    m_offsetParts.setLogicalLength(0);
}
