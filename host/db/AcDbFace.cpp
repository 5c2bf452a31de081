/*
 * Stores, edits, draws and files a face made of four corners and a byte of hidden-edge bits. A set
 * bit hides an edge, so zero means that all four are visible. Drawing tags edge i with marker i +
 * 1, and the object snap code turns that marker back into the edge, so the two must change
 * together. The editing methods check their arguments before they ask for write access, and both
 * readers collect into locals and copy to the members only once the checks have passed.
 */
#include "db/AcDbFace.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/DbDxfGroups.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

// Registers the runtime class as a child of AcDbEntity, with 3DFACE as its DXF name.
ACRX_DXF_DEFINE_MEMBERS(AcDbFace, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, 3DFACE, "")

namespace
{
constexpr Adesk::UInt32 kFaceVersion = 1;

bool finite(const AcGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Turns "visible" arguments into "hidden" bits, edge i at bit i: with only e0 and e3 false the
// result is 1 | 8 = 9.
Adesk::UInt8 hiddenFlags(bool e0, bool e1, bool e2, bool e3)
{
    return static_cast<Adesk::UInt8>((e0 ? 0 : 1) | (e1 ? 0 : 2) | (e2 ? 0 : 4) | (e3 ? 0 : 8));
}
} // namespace

AcDbFace::AcDbFace() = default;

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   const AcGePoint3d& pt3, Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis,
                   Adesk::Boolean e3vis)
    : m_corners{pt0, pt1, pt2, pt3}, m_hidden(hiddenFlags(e0vis, e1vis, e2vis, e3vis))
{
}

// The third point is passed twice, so edge 2 has no length and the closing side from the third
// point back to the first is edge 3. It is therefore e3vis, not e2vis, that decides whether that
// side shows.
AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : AcDbFace(pt0, pt1, pt2, pt2, e0vis, e1vis, e2vis, e3vis)
{
}

AcDbFace::~AcDbFace() = default;

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index > 3)
        return Acad::eInvalidIndex;
    point = m_corners[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point)
{
    if (index > 3)
        return Acad::eInvalidIndex;
    // NaN and infinite coordinates are refused here, before write access is requested, so a
    // rejected call leaves the face as it was.
    if (!finite(point))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_corners[index] = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const
{
    assertReadEnabled();
    if (index > 3)
        return Acad::eInvalidIndex;
    visible = (m_hidden & (1u << index)) == 0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 index)
{
    if (index > 3)
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_hidden = static_cast<Adesk::UInt8>(m_hidden & ~(1u << index));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 index)
{
    if (index > 3)
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_hidden = static_cast<Adesk::UInt8>(m_hidden | (1u << index));
    return Acad::eOk;
}

Adesk::Boolean AcDbFace::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // The visible edges, each with its marker; hidden and empty edges (a triangle's third) are
    // not drawn.
    for (int i = 0; i < 4; ++i)
    {
        const AcGePoint3d edge[2] = {m_corners[i], m_corners[(i + 1) % 4]};
        // Edge 3 wraps round to corner 0 through the % 4. The length test is what drops the
        // zero-length edge between the equal corners 2 and 3 of a triangle.
        if ((m_hidden & (1u << i)) != 0 || edge[0].isEqualTo(edge[1]))
            continue;
        // The marker has to be set before the polyline it applies to; subGetOsnapPoints subtracts
        // the 1 again.
        worldDraw->subEntityTraits().setSelectionMarker(i + 1);
        worldDraw->geometry().polyline(2, edge);
    }
    // True tells the graphics system that this drawing is complete and no per-viewport drawing is
    // needed.
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbFace::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Adds to whatever the caller's box already holds. Corners count even where the edges that
    // meet there are hidden.
    for (const AcGePoint3d& p : m_corners)
        extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Equal corners stay equal under the same matrix, so a triangle stays a triangle; the hidden
    // bits belong to edge numbers and need no change.
    for (AcGePoint3d& p : m_corners)
        p = xform * p;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                             AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // The position in the list is the corner index, which subMoveGripPointsAt relies on. A
    // triangle gives two grips at the same place, 2 and 3.
    for (const AcGePoint3d& p : m_corners)
        gripPoints.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // All indices are checked before anything moves, so a bad one cannot leave the face half
    // moved.
    for (int i = 0; i < indices.length(); ++i)
        if (indices[i] < 0 || indices[i] > 3)
            return Acad::eInvalidIndex;
    assertWriteEnabled();
    // Marking first makes a repeated index count once: indices {2, 2} move corner 2 by one offset,
    // not two.
    bool moved[4] = {false, false, false, false};
    for (int i = 0; i < indices.length(); ++i)
        moved[indices[i]] = true;
    for (int i = 0; i < 4; ++i)
        if (moved[i])
            m_corners[i] += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                              const AcGePoint3d& /*pickPoint*/,
                                              const AcGePoint3d& /*lastPoint*/,
                                              const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    int first = 0;
    int last = 3;
    // A marker from 1 to 4 narrows the loop to a single edge, so marker 2 gives edge 1. With any
    // other marker all four edges are visited.
    if (gsSelectionMark >= 1 && gsSelectionMark <= 4)
        first = last = static_cast<int>(gsSelectionMark - 1);
    for (int i = first; i <= last; ++i)
    {
        const AcGePoint3d& a = m_corners[i];
        const AcGePoint3d& b = m_corners[(i + 1) % 4];
        if (a.isEqualTo(b))
            continue;
        if (osnapMode == AcDb::kOsModeEnd)
        {
            // Over all edges, each start point is enough, since the end of one edge is the start
            // of the next. A single edge has no successor to supply its end, so marker 2 yields
            // corners 1 and 2.
            snapPoints.append(a);
            if (first == last)
                snapPoints.append(b);
        }
        else if (osnapMode == AcDb::kOsModeMid)
            snapPoints.append(a + (b - a) * 0.5);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A newer layout cannot be read here, so the object asks to be kept as a proxy before any
    // corner is read.
    if (version > kFaceVersion)
        return Acad::eMakeMeProxy;
    // Read into locals so that a failed read or a bad flag byte leaves the corners and flags of
    // this face unchanged. The base class part has already been read by then.
    AcGePoint3d corners[4];
    Adesk::UInt8 hidden = 0;
    for (AcGePoint3d& p : corners)
        filer->readPoint3d(&p);
    filer->readUInt8(&hidden);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Only bits 0 to 3 name an edge, so 15 is the largest valid value.
    if (hidden > 15)
        return Acad::eInvalidInput;
    for (int i = 0; i < 4; ++i)
        m_corners[i] = corners[i];
    m_hidden = hidden;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kFaceVersion);
    for (const AcGePoint3d& p : m_corners)
        filer->writePoint3d(p);
    filer->writeUInt8(m_hidden);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcGePoint3d corners[4];
    // Records which corners were present, because a missing corner cannot be told from its
    // coordinates.
    bool have[4] = {false, false, false, false};
    Adesk::Int16 hidden = 0;
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbFace"),
                                 [&](const resbuf& item)
                                 {
                                     // Groups 10 to 13 map to corners 0 to 3, so group 12 fills
                                     // corner 2.
                                     if (item.restype >= 10 && item.restype <= 13)
                                     {
                                         const int i = item.restype - 10;
                                         corners[i].set(item.resval.rpoint[0], item.resval.rpoint[1],
                                                        item.resval.rpoint[2]);
                                         have[i] = true;
                                         return true;
                                     }
                                     if (item.restype == 70)
                                     {
                                         hidden = item.resval.rint;
                                         return true;
                                     }
                                     return false;
                                 });
    if (es != Acad::eOk)
        return es;
    // The fourth corner may be missing, the first three may not. The flags are checked while still
    // 16 bits wide; after the cast to a byte, 256 would pass as 0.
    if (!have[0] || !have[1] || !have[2] || hidden < 0 || hidden > 15)
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: a 3-D face needs three corners"));
    for (int i = 0; i < 4; ++i)
        if (have[i] && !finite(corners[i]))
            return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid 3-D face corner"));
    // Without group 13 the face is a triangle, stored in the same form as the three-point
    // constructor gives. The copied corner has already passed the finite test.
    if (!have[3])
        corners[3] = corners[2];
    for (int i = 0; i < 4; ++i)
        m_corners[i] = corners[i];
    m_hidden = static_cast<Adesk::UInt8>(hidden);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbFace"));
    for (int i = 0; i < 4; ++i)
        filer->writePoint3d(static_cast<AcDb::DxfCode>(10 + i), m_corners[i]);
    // Group 70 is left out when no edge is hidden; dxfInFields starts from 0 and so reads its
    // absence the same way.
    if (m_hidden != 0)
        filer->writeInt16(AcDb::kDxfInt16, m_hidden);
    return filer->filerStatus();
}
