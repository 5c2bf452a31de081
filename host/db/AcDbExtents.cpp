/*
 * Grows an axis-aligned box by taking the minimum and maximum on each axis. The two-point
 * constructor, addExt, expandBy and transformBy do their growing through addPoint. An inverted box
 * stands for emptiness, so the last three test isEmpty before they use any corner.
 */
#include "db/AcDbExtents.h"

#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr double kHuge = std::numeric_limits<double>::max();
} // namespace

// Starts at the reversed limits so that the first point replaces both corners: after adding
// (1,2,3) alone, minimum and maximum are both (1,2,3).
AcDbExtents::AcDbExtents() : m_min(kHuge, kHuge, kHuge), m_max(-kHuge, -kHuge, -kHuge) {}

AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : AcDbExtents()
{
    addPoint(min);
    addPoint(max);
}

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max)
{
    if (min.x > max.x || min.y > max.y || min.z > max.z)
        return Acad::eInvalidExtents;
    m_min = min;
    m_max = max;
    return Acad::eOk;
}

bool AcDbExtents::isEmpty() const
{
    return m_min.x > m_max.x || m_min.y > m_max.y || m_min.z > m_max.z;
}

void AcDbExtents::setEmpty()
{
    *this = AcDbExtents();
}

void AcDbExtents::addPoint(const AcGePoint3d& point)
{
    m_min.set(std::min(m_min.x, point.x), std::min(m_min.y, point.y), std::min(m_min.z, point.z));
    m_max.set(std::max(m_max.x, point.x), std::max(m_max.y, point.y), std::max(m_max.z, point.z));
}

void AcDbExtents::addExt(const AcDbExtents& other)
{
    if (other.isEmpty())
        return;
    addPoint(other.m_min);
    addPoint(other.m_max);
}

void AcDbExtents::expandBy(const AcGeVector3d& vector)
{
    if (isEmpty())
        return;
    // Both moved corners are computed before either is added, because addPoint changes m_min and
    // m_max. On x, a box from 0 to 1 moved by 5 becomes 0 to 6.
    const AcGePoint3d low = m_min + vector;
    const AcGePoint3d high = m_max + vector;
    addPoint(low);
    addPoint(high);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& matrix)
{
    if (isEmpty())
        return;
    const AcGePoint3d low = m_min;
    const AcGePoint3d high = m_max;
    AcDbExtents box;
    // Bits 0, 1 and 2 of the counter choose high or low for x, y and z: corner 5 (binary 101) is
    // high x, low y, high z.
    for (int corner = 0; corner < 8; ++corner)
    {
        AcGePoint3d p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                      (corner & 4) ? high.z : low.z);
        box.addPoint(matrix * p);
    }
    *this = box;
}
