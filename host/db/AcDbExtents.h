#pragma once
// An axis-aligned box in world space. A new box is empty (its minimum above its maximum) and
// grows with every point or box added.

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcadErrorStatus.h"

class AcGeMatrix3d;

class AcDbExtents
{
public:
    AcDbExtents();
    // The box of the two points (in any order).
    AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

    AcGePoint3d minPoint() const { return m_min; }
    AcGePoint3d maxPoint() const { return m_max; }
    // eInvalidExtents (the box unchanged) when min is above max on an axis.
    Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
    bool isEmpty() const;
    void setEmpty();

    void addPoint(const AcGePoint3d& point);
    // An empty box adds nothing.
    void addExt(const AcDbExtents& other);
    // Adds the corners moved by the vector: the box grows by its positive components at the
    // top and by its negative ones at the bottom. An empty box stays empty.
    void expandBy(const AcGeVector3d& vector);
    // The box of the eight transformed corners. An empty box stays empty.
    void transformBy(const AcGeMatrix3d& matrix);

    bool operator==(const AcDbExtents& other) const { return m_min == other.m_min && m_max == other.m_max; }
    bool operator!=(const AcDbExtents& other) const { return !(*this == other); }

private:
    AcGePoint3d m_min;
    AcGePoint3d m_max;
};
