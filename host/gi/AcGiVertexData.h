#pragma once
// Per-vertex attributes of a shell or mesh: arrays indexed by vertex, owned by the caller,
// plus the vertex order of the faces.

#include "gi/AcCmEntityColor.h"
#include "gi/AcGi.h"
#include "ge/AcGeVector3d.h"

class AcGiVertexData
{
public:
    AcGiVertexData() = default;

    void setNormals(const AcGeVector3d* normals) { m_normals = normals; }
    void setOrientationFlag(AcGiOrientationType orientation) { m_orientation = orientation; }
    void setTrueColors(const AcCmEntityColor* colors) { m_trueColors = colors; }

    const AcGeVector3d* normals() const { return m_normals; }
    AcGiOrientationType orientationFlag() const { return m_orientation; }
    const AcCmEntityColor* trueColors() const { return m_trueColors; }

private:
    const AcGeVector3d* m_normals = nullptr;
    AcGiOrientationType m_orientation = kAcGiNoOrientation;
    const AcCmEntityColor* m_trueColors = nullptr;
};
