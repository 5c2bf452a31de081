#pragma once
// The display list the host's display context records into: the primitives in the order
// drawn. Renderers (the SVG writer) and tests read it.

#include "ge/AcGePoint3d.h"
#include "gi/GiPrimitive.h"

#include <cstddef>
#include <vector>

namespace vdhost
{
class GiDisplayList
{
public:
    GiDisplayList() = default;

    void add(GiPrimitive primitive) { m_primitives.push_back(std::move(primitive)); }
    void clear() { m_primitives.clear(); }
    bool empty() const { return m_primitives.empty(); }
    std::size_t size() const { return m_primitives.size(); }
    const GiPrimitive& operator[](std::size_t index) const { return m_primitives[index]; }
    const std::vector<GiPrimitive>& primitives() const { return m_primitives; }
    std::vector<GiPrimitive>::const_iterator begin() const { return m_primitives.begin(); }
    std::vector<GiPrimitive>::const_iterator end() const { return m_primitives.end(); }

    // The box of every point of every primitive (xlines and rays count their two points);
    // points with an infinite or NaN coordinate do not count; false when no point counts.
    bool extents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const;

private:
    std::vector<GiPrimitive> m_primitives;
};
} // namespace vdhost
