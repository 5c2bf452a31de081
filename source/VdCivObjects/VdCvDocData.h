#pragma once
// What the civil objects module keeps per open document while the user switches between the
// model and a layout: whether the fences are to be drawn again at the end of the switching
// command, and the view direction recorded just before "TILEMODE" changed, by which a fence
// chooses its plan or 3-D drawing until then.

#include "VdCivObjectsExport.h"

#include "ge/AcGeVector3d.h"

class VD_CIVOBJECTS_API VdCvDocData
{
public:
    VdCvDocData() = default;

    int regenerationPending() const { return m_nRegenerationPending; }
    void setRegenerationPending(int pending) { m_nRegenerationPending = pending != 0 ? 1 : 0; }
    const AcGeVector3d& viewDirection() const { return m_viewDirection; }
    void setViewDirection(const AcGeVector3d& direction) { m_viewDirection = direction; }

private:
    int m_nRegenerationPending = 0;
    AcGeVector3d m_viewDirection{0.0, 0.0, 1.0}; // unit length
};
