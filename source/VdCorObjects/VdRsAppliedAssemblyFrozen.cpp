// The non-calculated mode of the applied assembly: freezing the computed section into the
// assembly-level record (one point per distinct offset and elevation, the links and shapes
// joined to the merged points) and editing that record element by element.

#include "VdRsAppliedAssembly.h"

#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorElement.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"

#include "ge/AcArray.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vdRsAppliedAssemblyFrozen
{
// Numbers given to elements added to a result by hand; the fallback point number 10000 is the
// last number breaking a link counts up to.
constexpr long kFirstAddedNumber = 100;
constexpr long kLastAddedNumber = 9999;
constexpr long kLastBreakNumber = VdRsAppliedSubassembly::kFallbackPointNumber;

// The numbers the elements bear, exactly (a point's fallback to number 10000 plays no part:
// a number is taken only by an element that bears it).
template <class Element>
std::unordered_set<long> numbersOf(const AcArray<Element*>& elements)
{
    std::unordered_set<long> used;
    used.reserve(static_cast<size_t>(elements.length()));
    for (const Element* element : elements)
        used.insert(element->number());
    return used;
}

// The first number from `from` to `last` that no element bears; -1 when all are taken.
long firstFree(const std::unordered_set<long>& used, long from, long last)
{
    for (long number = std::max(from, 0L); number <= last; ++number)
    {
        if (used.count(number) == 0)
            return number;
    }
    return -1;
}

// The number of an element made by breaking a link: the first free one after the last
// element's number, up to 10000; when even 10000 is taken, the first free one from 0, so that
// no two elements of the frozen set share a number (links and shapes are filed by point
// number).
template <class Element>
long breakNumber(const AcArray<Element*>& elements)
{
    const std::unordered_set<long> used = numbersOf(elements);
    const long after = elements.isEmpty() ? 0 : elements.last()->number() + 1;
    const long number = firstFree(used, after, kLastBreakNumber);
    if (number >= 0)
        return number;
    for (long free = 0;; ++free)
    {
        if (used.count(free) == 0)
            return free;
    }
}

// Appends to `codes` every code of `more` that it does not hold yet, ignoring case.
void mergeCodes(AcArray<CString>& codes, const AcArray<CString>& more)
{
    for (const CString& code : more)
    {
        const bool held = std::any_of(codes.begin(), codes.end(),
                                      [&code](const CString& own) { return own.CompareNoCase(code) == 0; });
        if (!held)
            codes.append(code);
    }
}

// A square of the plane of the section, of the side the grid of equal points uses.
struct Cell
{
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
};

struct CellHash
{
    size_t operator()(const Cell& cell) const
    {
        return std::hash<std::int64_t>()(cell.x) * 1000003u ^ std::hash<std::int64_t>()(cell.y);
    }
};

// The groups of points that freezing merges, found in linear time: P[i] takes every later
// point still unmerged that equals it within the global point tolerance, walking the points
// in order. Points lie in square cells at least as wide as the tolerance, so the points equal
// to one lie in its cell and the eight around it. Each group lists its indexes in list order,
// its first the point that stays.
std::vector<std::vector<int>> equalGroups(const AcArray<VdRsCorridorPoint*>& points)
{
    const int count = points.length();
    const double tolerance = AcGeContext::gTol.equalPoint();
    double largest = 1.0;
    for (const VdRsCorridorPoint* point : points)
    {
        if (std::isfinite(point->offset()) && std::isfinite(point->elevation()))
            largest = std::max({largest, std::fabs(point->offset()), std::fabs(point->elevation())});
    }
    // No narrower than a billionth of the largest coordinate, so that a cell index stays far
    // inside 64 bits whatever the tolerance.
    const double side = std::max(std::isfinite(tolerance) ? tolerance : 0.0, largest * 1e-9);
    const auto cellOf = [side](const AcGePoint2d& at) {
        return Cell{static_cast<std::int64_t>(std::floor(at.x / side)),
                    static_cast<std::int64_t>(std::floor(at.y / side))};
    };

    std::unordered_map<Cell, std::vector<int>, CellHash> cells;
    std::vector<bool> finite(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i)
    {
        const AcGePoint2d at = points[i]->asPoint2d();
        if (!std::isfinite(at.x) || !std::isfinite(at.y))
            continue;
        finite[static_cast<size_t>(i)] = true;
        cells[cellOf(at)].push_back(i);
    }

    std::vector<bool> merged(static_cast<size_t>(count), false);
    std::vector<std::vector<int>> groups;
    for (int i = 0; i < count; ++i)
    {
        if (merged[static_cast<size_t>(i)])
            continue;
        std::vector<int> group{i};
        if (finite[static_cast<size_t>(i)])
        {
            const AcGePoint2d at = points[i]->asPoint2d();
            const Cell centre = cellOf(at);
            for (std::int64_t dx = -1; dx <= 1; ++dx)
            {
                for (std::int64_t dy = -1; dy <= 1; ++dy)
                {
                    const auto found = cells.find(Cell{centre.x + dx, centre.y + dy});
                    if (found == cells.end())
                        continue;
                    for (const int j : found->second)
                    {
                        if (j > i && !merged[static_cast<size_t>(j)] && points[j]->asPoint2d().isEqualTo(at))
                            group.push_back(j);
                    }
                }
            }
            std::sort(group.begin() + 1, group.end());
        }
        for (size_t k = 1; k < group.size(); ++k)
            merged[static_cast<size_t>(group[k])] = true;
        groups.push_back(std::move(group));
    }
    return groups;
}
} // namespace vdRsAppliedAssemblyFrozen

int VdRsAppliedAssembly::isModeCalculated() const
{
    assertReadEnabled();
    return m_modeCalculated;
}

void VdRsAppliedAssembly::setModeCalculated(int calculated)
{
    assertWriteEnabled();
    // The mode is a switch: any nonzero value is the calculated mode.
    const int mode = calculated != 0 ? 1 : 0;
    if (mode == m_modeCalculated)
        return;
    m_modeCalculated = mode;
    m_appliedSubassAdditional->setBaseSubassemblyId(AcDbObjectId::kNull);
    m_appliedSubassAdditional->setOwnerDbObject(ownerDbObject());
    m_appliedSubassAdditional->clearAll();
    if (mode == 0)
        freeze();
}

void VdRsAppliedAssembly::freeze()
{
    using namespace vdRsAppliedAssemblyFrozen;
    VdRsAppliedSubassembly& frozen = *m_appliedSubassAdditional;
    // The section as the calculated mode sees it.
    AcArray<VdRsCorridorPoint*> points;
    AcArray<VdRsCorridorLink*> links;
    AcArray<VdRsCorridorShape*> shapes;
    for (const auto& entry : m_appliedSubassembliesMap)
    {
        points.append(entry.second->m_points);
        links.append(entry.second->m_links);
        shapes.append(entry.second->m_shapes);
    }

    // Copies of the links and shapes, numbered by their place, still joined to the computed
    // points until the merged points replace them.
    for (int i = 0; i < links.length(); ++i)
    {
        auto* copy = new VdRsCorridorLink(*links[i]);
        copy->setNumber(i);
        frozen.addLink(copy, 1);
    }
    for (int i = 0; i < shapes.length(); ++i)
    {
        auto* copy = new VdRsCorridorShape(*shapes[i]);
        copy->setNumber(i);
        frozen.addShape(copy, 1);
    }

    // One point per group of equal points, numbered from 0 in merging order, with the codes
    // of the first followed by the new codes of the others.
    std::unordered_map<const VdRsCorridorPoint*, VdRsCorridorPoint*> mergedInto;
    mergedInto.reserve(static_cast<size_t>(points.length()));
    const std::vector<std::vector<int>> groups = equalGroups(points);
    for (size_t number = 0; number < groups.size(); ++number)
    {
        const std::vector<int>& group = groups[number];
        const VdRsCorridorPoint* first = points[group.front()];
        AcArray<CString> codes;
        first->getCodes(codes);
        for (size_t k = 1; k < group.size(); ++k)
        {
            AcArray<CString> more;
            points[group[k]]->getCodes(more);
            mergeCodes(codes, more);
        }
        auto* point = new VdRsCorridorPoint(*first);
        point->setCodes(codes);
        point->setNumber(static_cast<long>(number));
        frozen.addPoint(point, 1);
        for (const int index : group)
            mergedInto[points[index]] = point;
    }

    // Every link and shape of the frozen set joined to the merged points. An end that names no
    // point of the section is dropped rather than left pointing into a computed result.
    const auto merged = [&mergedInto](const VdRsCorridorPoint* point) -> VdRsCorridorPoint* {
        const auto found = mergedInto.find(point);
        return found == mergedInto.end() ? nullptr : found->second;
    };
    for (VdRsCorridorLink* link : frozen.m_links)
    {
        link->setStartPoint(merged(link->startPoint()));
        link->setEndPoint(merged(link->endPoint()));
    }
    for (VdRsCorridorShape* shape : frozen.m_shapes)
    {
        for (int i = 0; i < shape->points().length(); ++i)
            shape->setPointAt(i, merged(shape->points()[i]));
    }
}

void VdRsAppliedAssembly::clearAppliedSubassAdditionalForNoncalculatedMode()
{
    assertWriteEnabled();
    *m_appliedSubassAdditional = VdRsAppliedSubassembly();
    m_appliedSubassAdditional->setBaseSubassemblyId(AcDbObjectId::kNull);
    m_appliedSubassAdditional->setOwnerDbObject(ownerDbObject());
}

void VdRsAppliedAssembly::clearAll()
{
    assertWriteEnabled();
    for (auto& entry : m_appliedSubassembliesMap)
    {
        entry.second->clearAll();
        delete entry.second;
    }
    m_appliedSubassembliesMap.clear();
}

VdRsAppliedSubassembly* VdRsAppliedAssembly::editedRecordOf(const VdRsCorridorElement& element) const
{
    const VdRsAppliedSubassembly* owner = element.ownerAppliedSubassembly();
    if (owner == nullptr)
        return m_appliedSubassAdditional;
    VdRsAppliedSubassembly* found = appliedSubassembly(owner->idBaseSubassembly());
    return found != nullptr ? found : m_appliedSubassAdditional;
}

template <class Element>
void VdRsAppliedAssembly::addHanded(Element* element, AcArray<Element*> VdRsAppliedSubassembly::*held,
                                    void (VdRsAppliedSubassembly::*add)(Element*, int))
{
    using namespace vdRsAppliedAssemblyFrozen;
    assertWriteEnabled();
    if (element == nullptr)
        return;
    // An element a record holds already stays where it is: taken again it would be owned twice.
    const VdRsAppliedSubassembly* own = element->ownerAppliedSubassembly();
    if (own != nullptr && (own->*held).contains(element))
        return;
    VdRsAppliedSubassembly* target = editedRecordOf(*element);
    const long number = firstFree(numbersOf(target->*held), kFirstAddedNumber, kLastAddedNumber);
    element->setNumber(number);
    if (number < 0)
    {
        delete element;
        return;
    }
    (target->*add)(element, 1);
}

void VdRsAppliedAssembly::addPoint(VdRsCorridorPoint* point)
{
    addHanded(point, &VdRsAppliedSubassembly::m_points, &VdRsAppliedSubassembly::addPoint);
}

void VdRsAppliedAssembly::addLink(VdRsCorridorLink* link)
{
    addHanded(link, &VdRsAppliedSubassembly::m_links, &VdRsAppliedSubassembly::addLink);
}

void VdRsAppliedAssembly::breakLink(int linkNumber, double fraction)
{
    using namespace vdRsAppliedAssemblyFrozen;
    if (m_modeCalculated != 0 || !std::isfinite(fraction))
        return;
    assertWriteEnabled();
    VdRsAppliedSubassembly& frozen = *m_appliedSubassAdditional;
    VdRsCorridorLink* link = frozen.linkByNumber(linkNumber);
    if (link == nullptr || link->startPoint() == nullptr || link->endPoint() == nullptr)
        return;
    VdRsCorridorPoint* start = link->startPoint();
    VdRsCorridorPoint* end = link->endPoint();
    const double offset = start->offset() + (end->offset() - start->offset()) * fraction;
    const double elevation = start->elevation() + (end->elevation() - start->elevation()) * fraction;

    VdRsCorridorPoint* point = frozen.pointByOffsetElevation(offset, elevation);
    // Breaking at an end would leave a link of no length and a corner twice in an outline.
    if (point == start || point == end)
        return;
    if (point == nullptr)
        point = frozen.addPoint(offset, elevation, static_cast<int>(breakNumber(frozen.m_points)), AcArray<CString>());

    link->setEndPoint(point);
    auto* rest = new VdRsCorridorLink();
    rest->setStartPoint(point);
    rest->setEndPoint(end);
    AcArray<CString> codes;
    link->getCodes(codes);
    rest->setCodes(codes);
    rest->setNumber(breakNumber(frozen.m_links));
    frozen.addLink(rest, 1);

    // The outlines that run along the link take the point: between the two ends where they
    // follow each other, else at the end when the link closes the outline, which ends the walk.
    const auto isEnd = [start, end](const VdRsCorridorPoint* corner) { return corner == start || corner == end; };
    for (VdRsCorridorShape* shape : frozen.m_shapes)
    {
        const AcArray<VdRsCorridorPoint*>& outline = shape->points();
        const int count = outline.length();
        bool inserted = false;
        for (int i = 0; i + 1 < count; ++i)
        {
            if (outline[i] != outline[i + 1] && isEnd(outline[i]) && isEnd(outline[i + 1]))
            {
                shape->insertPointAt(i + 1, point);
                inserted = true;
                break;
            }
        }
        if (!inserted && count >= 2 && outline.first() != outline.last() && isEnd(outline.first()) &&
            isEnd(outline.last()))
        {
            shape->addPoint(point);
            break;
        }
    }
}

void VdRsAppliedAssembly::removePoint(VdRsCorridorPoint* point)
{
    if (m_modeCalculated != 0 || point == nullptr)
        return;
    assertWriteEnabled();
    VdRsAppliedSubassembly& frozen = *m_appliedSubassAdditional;
    for (int i = frozen.m_links.length() - 1; i >= 0; --i)
    {
        const VdRsCorridorLink* link = frozen.m_links[i];
        if (link->startPoint() == point || link->endPoint() == point)
            frozen.removeLink(i, 1);
    }
    for (int i = frozen.m_shapes.length() - 1; i >= 0; --i)
    {
        if (frozen.m_shapes[i]->points().contains(point))
            frozen.removeShape(i, 1);
    }
    const int index = frozen.m_points.findFrom(point);
    if (index >= 0)
        frozen.removePoint(index, 1);
}

void VdRsAppliedAssembly::removeLink(VdRsCorridorLink* link)
{
    assertWriteEnabled();
    const int index = link != nullptr ? m_appliedSubassAdditional->m_links.findFrom(link) : -1;
    if (index >= 0)
        m_appliedSubassAdditional->removeLink(index, 1);
}
