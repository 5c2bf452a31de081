#pragma once
// A triangle of a TIN surface: three point indexes (0-based numbers of points in the owner's
// point part) and three links (the 0-based number of the neighbouring face across an edge,
// -1 for none), with the surface that owns it (not owned).
//
// Filing: the three indexes, then the three links (ints).

#include "VdMathematicsExport.h"

#include "VdGePoint3d.h"

class AcDbFace;
class VdGeSurface;

class VD_MATHEMATICS_API VdGeFace : public CObject
{
    DECLARE_SERIAL(VdGeFace)
public:
    VdGeFace() = default;
    VdGeFace(const VdGeFace& other);
    VdGeFace& operator=(const VdGeFace& other);
    ~VdGeFace() override = default;

    void Serialize(CArchive& ar) override;

    void Set(int index0, int index1, int index2, int link0, int link1, int link2);
    void SetIndexes(int index0, int index1, int index2);
    void SetLinks(int link0, int link1, int link2);
    int GetIndex(int k) const { return m_values[k]; }
    int GetLink(int k) const { return m_values[3 + k]; }
    // 0 to 2 the indexes, 3 to 5 the links.
    int operator[](int k) const { return m_values[k]; }
    int& operator[](int k) { return m_values[k]; }

    // The position (0 to 2) of the first index (link) equal to the value, -1 when none is.
    int FindIndex(int point) const;
    int FindLink(int face) const;
    // The first index equal to oldPoint becomes newPoint; its position, or -1 and no change.
    int ReplaceIndex(int oldPoint, int newPoint);
    // Every link equal to face becomes -1.
    void SetLinkNone(int face);
    // A null surface leaves the owner unchanged.
    void SetOwnerSurface(VdGeSurface* surface);
    VdGeSurface* GetOwnerSurface() const { return m_owner; }

    // The indexes and the links (not the owner).
    int operator==(const VdGeFace& other) const;
    int operator!=(const VdGeFace& other) const { return operator==(other) ? 0 : 1; }

    // The owner's point number index k; (0, 0, 0) without an owner.
    VdGePoint3d GetPoint3dAt(int k) const;
    // A new three-corner face (in no database, owned by the caller) through the owner's points,
    // all edges visible; null without an owner. The plan form has z = 0 at every corner.
    AcDbFace* GetAcDbFace() const;
    AcDbFace* GetAcDbFacePlan() const;

private:
    AcDbFace* makeFace(bool plan) const;

    VdGeSurface* m_owner = nullptr;
    int m_values[6] = {0, 0, 0, -1, -1, -1};
};
