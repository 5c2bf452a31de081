/*
 * Holds two points by value and files them through their own Serialize.
 */
#pragma once
// A serialisable 3-D line: its start and end points, filed as two points.

#include "VdGePoint3d.h"

class VD_MATHEMATICS_API VdGeLine3d : public CObject
{
    DECLARE_SERIAL(VdGeLine3d)
public:
    VdGeLine3d() = default;
    // MFC's CObject blocks copying, so the base is default-constructed and the points are copied
    // by hand.
    VdGeLine3d(const VdGeLine3d& other) : CObject(), m_start(other.m_start), m_end(other.m_end) {}
    VdGeLine3d& operator=(const VdGeLine3d& other)
    {
        m_start = other.m_start;
        m_end = other.m_end;
        return *this;
    }
    ~VdGeLine3d() override = default;

    void Serialize(CArchive& ar) override;

    // The reference leads into the line itself: writing through it moves the start point, and it
    // must not outlive the line.
    VdGePoint3d& GetStartPoint() { return m_start; }
    const VdGePoint3d& GetStartPoint() const { return m_start; }
    void SetStartPoint(const VdGePoint3d& point) { m_start = point; }
    VdGePoint3d& GetEndPoint() { return m_end; }
    const VdGePoint3d& GetEndPoint() const { return m_end; }
    void SetEndPoint(const VdGePoint3d& point) { m_end = point; }

private:
    VdGePoint3d m_start;
    VdGePoint3d m_end;
};
