// The view's breaks, the parts (sub-views) they cut the window into and the transforms that go
// through those parts.

#include "VdDbProfileView.h"

#include "VdDbProfileViewStyle.h"
#include "vdbsCompare.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"

namespace vdDbProfileViewFaults
{
// Coordinates of entry 0, which stands for the part before the first break. It has no station of
// its own and sorts in front of real breaks.
constexpr double kUndefined = -1e20;

bool equalStations(double a, double b)
{
    return isEqual(a, b, AcGeContext::gTol);
}

// A style that can't be opened, for instance through a null id, counts as not reversed.
bool styleReversed(const AcDbObjectId& id)
{
    AcDbObjectPointer<VdDbProfileViewStyle> style(id, AcDb::kForRead);
    return style.openStatus() == Acad::eOk && style->isGraphReversed();
}

} // namespace vdDbProfileViewFaults

// Entry 0 is counted too, so a list with one break gives 2.
int VdDbProfileView::faultCount() const
{
    assertReadEnabled();
    return m_faults.length();
}

AcGePoint2d VdDbProfileView::faultAt(int index) const
{
    assertReadEnabled();
    return m_faults[index];
}

AcDbObjectId VdDbProfileView::faultStyleIdAt(int index) const
{
    assertReadEnabled();
    return m_faultStyleIds[index];
}

// Starts the list with the placeholder entry alone. Returns 0 and changes nothing when the list
// already has entries.
int VdDbProfileView::defaultFaultNew(const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    if (!m_faults.isEmpty())
        return 0;
    m_faults.append(AcGePoint2d(vdDbProfileViewFaults::kUndefined, vdDbProfileViewFaults::kUndefined));
    m_faultStyleIds.append(styleId);
    return 1;
}

// Keeps the stations rising, with one style id per entry, and returns the new index, or -1 if a
// break already stands there. From an empty list with view style V, a break at 100 with style A
// gives styles A, V; then 200 with B gives A, B, V; then 150 with C gives A, B, C, V.
int VdDbProfileView::faultNew(double station, double elevation, const AcDbObjectId& newStyleId,
                              const AcDbObjectId& viewStyleId)
{
    using vdDbProfileViewFaults::equalStations;
    assertWriteEnabled();
    // Copied now because the append path below overwrites the last style id.
    AcDbObjectId carried = m_faults.length() > 1 ? m_faultStyleIds.last() : viewStyleId;
    if (carried.isNull())
        carried = newStyleId;
    for (int i = 1; i < m_faults.length(); ++i)
    {
        if (equalStations(m_faults[i].x, station))
            return -1;
        if (m_faults[i].x > station)
        {
            // Between two breaks, the new style goes to the part that begins at the new break; the
            // part before keeps its own.
            m_faults.insertAt(i, AcGePoint2d(station, elevation));
            m_faultStyleIds.insertAt(i, newStyleId);
            return i;
        }
    }
    // At the end: the part before the new break takes newStyleId, the new last part keeps the
    // style the last part had.
    if (m_faults.isEmpty())
    {
        m_faults.append(AcGePoint2d(vdDbProfileViewFaults::kUndefined, vdDbProfileViewFaults::kUndefined));
        m_faultStyleIds.append(newStyleId);
    }
    else if (m_faults.length() > 1)
        m_faultStyleIds.last() = newStyleId;
    m_faultStyleIds.append(carried);
    m_faults.append(AcGePoint2d(station, elevation));
    return m_faults.length() - 1;
}

// Re-sorts one break and returns its new index, or -1 if a break, itself included, already has
// that station. The style ids stay in their slots, so a break that passes another takes the style
// of its new index.
int VdDbProfileView::setFaultStation(int index, double station)
{
    using vdDbProfileViewFaults::equalStations;
    assertWriteEnabled();
    const double elevation = m_faults[index].y;
    for (int k = 1; k < m_faults.length(); ++k)
    {
        if (equalStations(m_faults[k].x, station))
            return -1;
        if (m_faults[k].x > station)
        {
            // Removing an earlier entry shifts the rest down by one. With breaks at 100, 200 and
            // 300, moving index 1 to 250 finds k = 3 and inserts at 2; moving index 3 to 150 finds
            // k = 2 and inserts at 2.
            const int target = index < k ? k - 1 : k;
            m_faults.removeAt(index);
            m_faults.insertAt(target, AcGePoint2d(station, elevation));
            return target;
        }
    }
    m_faults.removeAt(index);
    m_faults.append(AcGePoint2d(station, elevation));
    return m_faults.length() - 1;
}

// Shifts the whole part vertically, since faultParts derives the part's end elevation from this
// value.
void VdDbProfileView::setFaultElevation(int index, double elevation)
{
    assertWriteEnabled();
    m_faults[index].y = elevation;
}

void VdDbProfileView::setFaultStyleId(int index, const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    m_faultStyleIds[index] = styleId;
}

void VdDbProfileView::faultDelete(int index)
{
    assertWriteEnabled();
    // Entry 0 holds the style of the part before the first break, so it must stay in front.
    if (index == 0)
        return;
    // The last part keeps its style when its break goes: the part before takes it over.
    if (m_faults.length() > 2 && index == m_faults.length() - 1)
        m_faultStyleIds[index - 1] = m_faultStyleIds[index];
    m_faults.removeAt(index);
    m_faultStyleIds.removeAt(index);
}

// Cuts the window at the breaks inside it, in station order. With window 0 to 300, elevations 50
// to 80 and breaks (100, 60) and (200, 40), the parts are 0-100 at 50 to 80, 100-200 at 60 to 90
// and 200-300 at 40 to 70. No parts result when breaks are off or the list is empty.
void VdDbProfileView::faultParts(std::vector<Part>& parts) const
{
    using vdDbProfileViewFaults::equalStations;
    using vdDbProfileViewFaults::kUndefined;
    parts.clear();
    if (m_useFaults == 0 || m_faults.isEmpty())
        return;

    // The entries inside the window with their list index; the last entry below it.
    struct Kept
    {
        AcGePoint2d point;
        int index;
    };
    std::vector<Kept> kept;
    AcGePoint2d before = m_faults[0];
    int beforeCount = 0;
    for (int i = 0; i < m_faults.length(); ++i)
    {
        const AcGePoint2d& entry = m_faults[i];
        if (equalStations(entry.x, m_startStation) || equalStations(entry.x, m_endStation) ||
            (entry.x > m_startStation && entry.x < m_endStation))
            kept.push_back({entry, i});
        else if (entry.x < m_startStation)
        {
            before = entry;
            ++beforeCount;
        }
    }
    // The window starts inside a part, so an entry is made at its start. With breaks at 100 and
    // 200 and a window from 150, it takes the elevation and style of the break at 100: two entries
    // lie below, hence index 1.
    if (kept.empty() || !equalStations(kept.front().point.x, m_startStation))
    {
        const bool main = before.isEqualTo(AcGePoint2d(kUndefined, kUndefined));
        kept.insert(kept.begin(),
                    {AcGePoint2d(m_startStation, main ? m_startElevation : before.y), beforeCount - 1});
    }
    // This entry just closes the last part; a break on the end station does the same and starts no
    // part.
    if (!equalStations(kept.back().point.x, m_endStation))
        kept.push_back({AcGePoint2d(m_endStation, kept.back().point.y + m_endElevation - m_startElevation), -1});

    const bool viewReversed = isGraphReversed() != 0;
    const double viewSign = viewReversed ? -1.0 : 1.0;
    for (std::size_t k = 0; k + 1 < kept.size(); ++k)
    {
        Part part;
        part.startStation = kept[k].point.x;
        part.startElevation = kept[k].point.y;
        part.endStation = kept[k + 1].point.x;
        // Every part is as high as the view's own window.
        part.endElevation = m_endElevation - m_startElevation + kept[k].point.y;
        const int index = kept[k].index;
        part.styleId = index >= 0 && index < m_faultStyleIds.length() ? m_faultStyleIds[index] : styleId();
        part.reversed = vdDbProfileViewFaults::styleReversed(part.styleId);
        // The position is where the part's start station is drawn. A part running against the view
        // starts at the far edge of its slot: with view x 1000, start 0 and scale 2, a reversed
        // part 100-200 gets x 1400 and runs back to 1200.
        const double x = part.reversed == viewReversed ? part.startStation : part.endStation;
        part.position = AcGePoint3d(m_position.x + viewSign * (x - m_startStation) * m_scaleHorizontal,
                                    m_position.y, 0.0);
        parts.push_back(part);
    }
}

// Returns a new view that nothing here keeps, so the caller has to take ownership.
VdDbProfileView* VdDbProfileView::makeSubView(const Part& part) const
{
    VdDbProfileView* view = new VdDbProfileView();
    view->setPropertiesFrom(this, true);
    view->VdDbBaseView::operator=(*this);
    view->copyFields(*this);
    // Emptied and switched off after the copying, so that the sub-view isn't cut again.
    view->m_faults.setLogicalLength(0);
    view->m_faultStyleIds.setLogicalLength(0);
    view->m_useFaults = 0;
    view->m_startStation = part.startStation;
    view->m_endStation = part.endStation;
    view->m_startElevation = part.startElevation;
    view->m_endElevation = part.endElevation;
    view->m_position = part.position;
    view->setStyleId(part.styleId);
    return view;
}

int VdDbProfileView::getFaultViews(AcArray<void*>& views) const
{
    assertReadEnabled();
    std::vector<Part> parts;
    faultParts(parts);
    for (const Part& part : parts)
        views.append(makeSubView(part));
    return 1;
}

// Without breaks the view's own frame applies. With them, the elevation is measured from the start
// elevation of the part holding the station; stations outside the window extend the first or last
// part.
AcGePoint3d VdDbProfileView::transToAcad(double station, double elevation, int useBreaks) const
{
    assertReadEnabled();
    if (useBreaks != 0 && m_useFaults != 0 && !m_faults.isEmpty())
    {
        std::vector<Part> parts;
        faultParts(parts);
        if (!parts.empty())
        {
            // A station at a break belongs to the part that begins there.
            const Part* chosen = &parts.back();
            for (const Part& part : parts)
            {
                if (part.endStation > station && !vdDbProfileViewFaults::equalStations(part.endStation, station))
                {
                    chosen = &part;
                    break;
                }
            }
            return AcGePoint3d(chosen->position.x + (chosen->reversed ? -1.0 : 1.0) * (station - chosen->startStation) * m_scaleHorizontal,
                               chosen->position.y + (elevation - chosen->startElevation) * m_scaleVertical, 0.0);
        }
    }
    const double sign = isGraphReversed() != 0 ? -1.0 : 1.0;
    return AcGePoint3d(m_position.x + sign * (station - m_startStation) * m_scaleHorizontal,
                       m_position.y + (elevation - m_startElevation) * m_scaleVertical, 0.0);
}

AcGePoint3d VdDbProfileView::transToAcad(const AcGePoint2d& point, int useBreaks) const
{
    return transToAcad(point.x, point.y, useBreaks);
}

// Inverse of transToAcad for the same useBreaks; z is ignored and neither scale may be zero.
AcGePoint2d VdDbProfileView::transToStEl(const AcGePoint3d& point, int useBreaks) const
{
    assertReadEnabled();
    if (useBreaks != 0 && m_useFaults != 0 && !m_faults.isEmpty())
    {
        std::vector<Part> parts;
        faultParts(parts);
        if (!parts.empty())
        {
            const auto partX = [this](const Part& part, double station)
            { return part.position.x + (part.reversed ? -1.0 : 1.0) * (station - part.startStation) * m_scaleHorizontal; };
            const bool viewReversed = isGraphReversed() != 0;
            const Part* chosen = &parts.back();
            for (std::size_t i = 0; i + 1 < parts.size(); ++i)
            {
                const Part& part = parts[i];
                const double left = partX(part, part.reversed ? part.endStation : part.startStation);
                const double right = partX(part, part.reversed ? part.startStation : part.endStation);
                // Parts run left to right, or right to left in a reversed view, so the test uses
                // the edge where the next part begins. A point on that edge goes to the next part,
                // as in transToAcad.
                const bool take = viewReversed ? !isEqual(point.x, left, AcGeContext::gTol) && point.x > left
                                               : !isEqual(right, point.x, AcGeContext::gTol) && right > point.x;
                if (take)
                {
                    chosen = &part;
                    break;
                }
            }
            const double sign = chosen->reversed ? -1.0 : 1.0;
            return AcGePoint2d(chosen->startStation + sign * (point.x - chosen->position.x) / m_scaleHorizontal,
                               chosen->startElevation + (point.y - chosen->position.y) / m_scaleVertical);
        }
    }
    const double sign = isGraphReversed() != 0 ? -1.0 : 1.0;
    return AcGePoint2d(m_startStation + sign * (point.x - m_position.x) / m_scaleHorizontal,
                       m_startElevation + (point.y - m_position.y) / m_scaleVertical);
}

// Each part has its own elevation range: with parts at 50 to 80 and 60 to 90, elevation 85 is
// inside the second alone.
int VdDbProfileView::containsStEl(const AcGePoint2d& point) const
{
    assertReadEnabled();
    if (m_useFaults != 0 && !m_faults.isEmpty())
    {
        std::vector<Part> parts;
        faultParts(parts);
        for (const Part& part : parts)
        {
            const AcGeBoundBlock2d box(AcGePoint2d(part.startStation, part.startElevation),
                                       AcGePoint2d(part.endStation, part.endElevation));
            if (box.contains(point))
                return 1;
        }
        return 0;
    }
    return bound().contains(point) ? 1 : 0;
}
