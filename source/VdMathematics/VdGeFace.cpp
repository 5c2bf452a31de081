/*
 * Keeps a TIN triangle's point indexes and neighbour links in one array of six ints, with the
 * indexes in slots 0 to 2 and the links in 3 to 5. The editing and searching methods work on that
 * array alone; the corner and AcDbFace methods also need the owner surface, which turns an index
 * into a point.
 */
#include "VdGeFace.h"

#include "VdGeSurface.h"

#include "db/AcDbFace.h"
#include "mfc/CArchive.h"

#include <algorithm>

IMPLEMENT_SERIAL(VdGeFace, CObject, 1)

VdGeFace::VdGeFace(const VdGeFace& other) : CObject(), m_owner(other.m_owner)
{
    std::copy(std::begin(other.m_values), std::end(other.m_values), m_values);
}

VdGeFace& VdGeFace::operator=(const VdGeFace& other)
{
    m_owner = other.m_owner;
    std::copy(std::begin(other.m_values), std::end(other.m_values), m_values);
    return *this;
}

// The owner is not filed, so a loaded face has to be given its surface with SetOwnerSurface before
// its corners can be read.
void VdGeFace::Serialize(CArchive& ar)
{
    for (int& value : m_values)
    {
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    }
}

void VdGeFace::Set(int index0, int index1, int index2, int link0, int link1, int link2)
{
    SetIndexes(index0, index1, index2);
    SetLinks(link0, link1, link2);
}

void VdGeFace::SetIndexes(int index0, int index1, int index2)
{
    m_values[0] = index0;
    m_values[1] = index1;
    m_values[2] = index2;
}

void VdGeFace::SetLinks(int link0, int link1, int link2)
{
    m_values[3] = link0;
    m_values[4] = link1;
    m_values[5] = link2;
}

int VdGeFace::FindIndex(int point) const
{
    for (int k = 0; k < 3; ++k)
        if (m_values[k] == point)
            return k;
    return -1;
}

int VdGeFace::FindLink(int face) const
{
    // The answer is the edge position without the offset of 3: a match in slot 4 returns 1, which
    // GetLink takes directly.
    for (int k = 0; k < 3; ++k)
        if (m_values[3 + k] == face)
            return k;
    return -1;
}

int VdGeFace::ReplaceIndex(int oldPoint, int newPoint)
{
    const int k = FindIndex(oldPoint);
    if (k >= 0)
        m_values[k] = newPoint;
    return k;
}

void VdGeFace::SetLinkNone(int face)
{
    for (int k = 3; k < 6; ++k)
        if (m_values[k] == face)
            m_values[k] = -1;
}

void VdGeFace::SetOwnerSurface(VdGeSurface* surface)
{
    if (surface != nullptr)
        m_owner = surface;
}

int VdGeFace::operator==(const VdGeFace& other) const
{
    return std::equal(std::begin(m_values), std::end(m_values), std::begin(other.m_values)) ? 1 : 0;
}

VdGePoint3d VdGeFace::GetPoint3dAt(int k) const
{
    if (m_owner == nullptr)
        return VdGePoint3d(0.0, 0.0, 0.0);
    // The stored index goes to GetAt unchecked here, so it must be a valid point number in the
    // owner.
    return m_owner->GetSurfacePoints().GetAt(m_values[k]);
}

AcDbFace* VdGeFace::makeFace(bool plan) const
{
    if (m_owner == nullptr)
        return nullptr;
    AcGePoint3d corners[3];
    for (int k = 0; k < 3; ++k)
        corners[k] = plan ? GetPoint3dAt(k).GetAcGePoint3dPlan() : GetPoint3dAt(k).GetAcGePoint3d();
    return new AcDbFace(corners[0], corners[1], corners[2], Adesk::kTrue, Adesk::kTrue, Adesk::kTrue,
                        Adesk::kTrue);
}

AcDbFace* VdGeFace::GetAcDbFace() const
{
    return makeFace(false);
}

AcDbFace* VdGeFace::GetAcDbFacePlan() const
{
    return makeFace(true);
}
