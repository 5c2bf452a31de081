/*
 * Declares a plain value class for an arc, copyable member by member and filed through an archive.
 * A default arc has zero radius and both angles zero until the setters or a load fill it.
 */
#pragma once
// A serialisable 3-D arc: centre, radius, start and end angle, filed in that order. The module
// only keeps the values; it interprets none of them.

#include "VdGePoint3d.h"

class VD_MATHEMATICS_API VdGeArc3d : public CObject
{
    DECLARE_SERIAL(VdGeArc3d)
public:
    VdGeArc3d() = default;
    // CObject cannot be copied, so the base is default-constructed and the four members are copied
    // by hand; a new member must be added here and to the assignment.
    VdGeArc3d(const VdGeArc3d& other)
        : CObject(), m_center(other.m_center), m_radius(other.m_radius), m_startAngle(other.m_startAngle),
          m_endAngle(other.m_endAngle)
    {
    }
    VdGeArc3d& operator=(const VdGeArc3d& other)
    {
        m_center = other.m_center;
        m_radius = other.m_radius;
        m_startAngle = other.m_startAngle;
        m_endAngle = other.m_endAngle;
        return *this;
    }
    ~VdGeArc3d() override = default;

    void Serialize(CArchive& ar) override;

    // Gives write access to the stored centre, so a change through the reference changes the arc.
    VdGePoint3d& GetCenter() { return m_center; }
    const VdGePoint3d& GetCenter() const { return m_center; }
    void SetCenter(const VdGePoint3d& center) { m_center = center; }
    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }
    double GetStartAngle() const { return m_startAngle; }
    void SetStartAngle(double angle) { m_startAngle = angle; }
    double GetEndAngle() const { return m_endAngle; }
    void SetEndAngle(double angle) { m_endAngle = angle; }

private:
    VdGePoint3d m_center;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};
