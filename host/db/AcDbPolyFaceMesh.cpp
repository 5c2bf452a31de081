/*
 * Implements a mesh whose vertices and face records share one list, with vertices appended ahead
 * of the trailing faces. Faces refer to vertices by their number in that list, so the order of the
 * vertices is part of the data. Drawing, extents, exploding and grips all start from collect,
 * which turns the list into plain points and, on request, faces with zero-based corners. Changes
 * to positions go back through the list with promote followed by forEachForWrite. In DWG the list
 * files its own items after the mesh's version, while the DXF methods here deal only with the
 * mesh's header groups.
 */
#include "db/AcDbPolyFaceMesh.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFace.h"
#include "db/AcDbFaceRecord.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyFaceMeshVertex.h"
#include "db/AcDbSequenceEnd.h"
#include "db/DbDxfGroups.h"
#include "db/DbVertexList.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <vector>

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyFaceMesh, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POLYLINE,
                        "")

namespace
{
constexpr Adesk::UInt32 kPolyFaceVersion = 1;
// The bit of group 70 that marks a POLYLINE as a polyface mesh; dxfInFields refuses a header
// without it.
constexpr Adesk::Int16 kPolyFaceFlag = 64;
} // namespace

// The list receives the mesh itself and the two classes of item it is to hold, vertices and face
// records.
AcDbPolyFaceMesh::AcDbPolyFaceMesh()
    : m_items(std::make_unique<vdhost::DbVertexList>(
          this, std::vector<const AcRxClass*>{AcDbPolyFaceMeshVertex::desc(), AcDbFaceRecord::desc()}))
{
}

AcDbPolyFaceMesh::~AcDbPolyFaceMesh() = default;

// Answers false as soon as an item cannot be had, and points may then be partly filled. Passing
// null for faces skips the work of resolving the records.
bool AcDbPolyFaceMesh::collect(std::vector<AcGePoint3d>& points, std::vector<Face>* faces) const
{
    // Records are set aside first, since their numbers can be checked only once all points are
    // counted.
    std::vector<const AcDbFaceRecord*> records;
    for (size_t i = 0; i < m_items->size(); ++i)
    {
        const AcDbVertex* item = m_items->at(i);
        if (item == nullptr)
            return false;
        if (const auto* vertex = AcDbPolyFaceMeshVertex::cast(item))
            points.push_back(vertex->m_position);
        else if (const auto* record = AcDbFaceRecord::cast(item))
            records.push_back(record);
    }
    if (faces == nullptr)
        return true;
    const auto count = static_cast<int>(points.size());
    for (const AcDbFaceRecord* record : records)
    {
        Face face{{-1, -1, -1, -1}, record->m_hidden};
        // A number past the last point drops the whole face, even when it stands in the optional
        // fourth corner. The face is left out without an error.
        bool valid = true;
        for (int c = 0; c < 4; ++c)
        {
            const int number = record->m_vertices[c];
            if (number > count)
                valid = false;
            // Numbers in a record start at 1 and 0 means unused, so subtracting 1 gives an index,
            // or -1 for no corner. The record 1, 2, 3, 0 becomes 0, 1, 2, -1, a triangle.
            face.corners[c] = number - 1;
        }
        // Three corners at least.
        if (valid && face.corners[0] >= 0 && face.corners[1] >= 0 && face.corners[2] >= 0)
            faces->push_back(face);
    }
    return true;
}

Adesk::Int16 AcDbPolyFaceMesh::numVertices() const
{
    assertReadEnabled();
    std::vector<AcGePoint3d> points;
    collect(points, nullptr);
    return static_cast<Adesk::Int16>(points.size());
}

Adesk::Int16 AcDbPolyFaceMesh::numFaces() const
{
    assertReadEnabled();
    // Counts the records themselves, including those collect leaves out, so this can exceed the
    // number of faces drawn.
    Adesk::Int16 count = 0;
    for (size_t i = 0; i < m_items->size(); ++i)
        if (AcDbFaceRecord::cast(m_items->at(i)) != nullptr)
            ++count;
    return count;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* vertex)
{
    AcDbObjectId id;
    return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbObjectId& vertexId, AcDbPolyFaceMeshVertex* vertex)
{
    // Cleared first, so a call refused for a null vertex leaves no stale id with the caller.
    vertexId.setNull();
    if (vertex == nullptr)
        return Acad::eNullEntityPointer;
    assertWriteEnabled();
    // After the last vertex: the faces stay at the end.
    size_t at = m_items->size();
    // Steps back over the trailing face records. With three vertices and two faces, at goes from 5
    // to 3, and the new vertex becomes number 4. Existing vertices keep their numbers, so existing
    // faces stay correct.
    while (at > 0 && AcDbFaceRecord::cast(m_items->at(at - 1)) != nullptr)
        --at;
    return m_items->insert(at, vertex, vertexId);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* face)
{
    AcDbObjectId id;
    return appendFaceRecord(id, face);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbObjectId& faceId, AcDbFaceRecord* face)
{
    faceId.setNull();
    if (face == nullptr)
        return Acad::eNullEntityPointer;
    assertWriteEnabled();
    // Faces go to the very end, which keeps the trailing run that appendVertex steps over.
    return m_items->insert(m_items->size(), face, faceId);
}

Acad::ErrorStatus AcDbPolyFaceMesh::openVertex(AcDbVertex*& vertex, AcDbObjectId vertexId,
                                               AcDb::OpenMode mode, bool openErasedOne) const
{
    assertReadEnabled();
    return m_items->openVertex(vertex, vertexId, mode, openErasedOne);
}

Acad::ErrorStatus AcDbPolyFaceMesh::openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) const
{
    assertReadEnabled();
    return m_items->openSequenceEnd(sequenceEnd, mode);
}

AcDbObjectIterator* AcDbPolyFaceMesh::vertexIterator() const
{
    assertReadEnabled();
    return m_items->newIterator();
}

Acad::ErrorStatus AcDbPolyFaceMesh::subErase(Adesk::Boolean erasing)
{
    const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    // The items follow only if the mesh itself accepted the change. The flag is passed on, so
    // restoring the mesh restores them as well.
    return es != Acad::eOk ? es : m_items->erase(erasing);
}

Adesk::Boolean AcDbPolyFaceMesh::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    std::vector<AcGePoint3d> points;
    std::vector<Face> faces;
    // If an item is missing nothing is drawn, and the answer is still kTrue because there is no
    // per-viewport drawing to ask for.
    if (!collect(points, &faces))
        return Adesk::kTrue;
    // The visible edges of each face, with the face's number as marker; edge c runs from
    // corner c to the next used corner.
    for (size_t f = 0; f < faces.size(); ++f)
    {
        const Face& face = faces[f];
        // An unused fourth corner makes a triangle, whose edge 2 then closes back to corner 0
        // through the modulo below.
        const int sides = face.corners[3] >= 0 ? 4 : 3;
        // Counts from 1 over the faces collect kept, so after a dropped record the marker no
        // longer equals the record's position.
        worldDraw->subEntityTraits().setSelectionMarker(static_cast<Adesk::GsMarker>(f + 1));
        for (int c = 0; c < sides; ++c)
        {
            const AcGePoint3d edge[2] = {points[static_cast<size_t>(face.corners[c])],
                                         points[static_cast<size_t>(face.corners[(c + 1) % sides])]};
            // Bit c hides edge c: a value of 5 has bits 0 and 2 set and hides the first and third
            // edges. Edges of no length, as between repeated corners, are skipped.
            if ((face.hidden & (1u << c)) == 0 && !edge[0].isEqualTo(edge[1]))
                worldDraw->geometry().polyline(2, edge);
        }
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    std::vector<AcGePoint3d> points;
    if (!collect(points, nullptr))
        return Acad::eWasErased;
    // Without vertices there is no box to give. Vertices that no face uses still count towards the
    // extents.
    if (points.empty())
        return Acad::eDegenerateGeometry;
    for (const AcGePoint3d& p : points)
        extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_items->promote();
    return m_items->forEachForWrite(
        [&xform](AcDbVertex& item, size_t)
        {
            // Face records hold vertex numbers, not positions, so they need no change when the
            // mesh moves.
            if (auto* vertex = AcDbPolyFaceMeshVertex::cast(&item))
            {
                vertex->assertWriteEnabled();
                vertex->m_position = xform * vertex->m_position;
            }
            return Acad::eOk;
        });
}

Acad::ErrorStatus AcDbPolyFaceMesh::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    std::vector<AcGePoint3d> points;
    std::vector<Face> faces;
    if (!collect(points, &faces))
        return Acad::eWasErased;
    for (const Face& face : faces)
    {
        // AcDbFace has four corners, so a triangle repeats its third one.
        const AcGePoint3d& p3 = face.corners[3] >= 0 ? points[face.corners[3]] : points[face.corners[2]];
        // A triangle's closing edge (record edge 2) is the face's edge 3 (edge 2 is empty).
        const bool triangle = face.corners[3] < 0;
        // Bits 4 and 8 stand for edges 2 and 3. For a triangle with the value 4, the empty edge 2
        // is passed as visible and edge 3, the real closing edge, as hidden.
        const bool hidden2 = (face.hidden & 4) != 0;
        const bool hidden3 = triangle ? hidden2 : (face.hidden & 8) != 0;
        auto* result =
            new AcDbFace(points[face.corners[0]], points[face.corners[1]], points[face.corners[2]], p3,
                         (face.hidden & 1) == 0, (face.hidden & 2) == 0, triangle || !hidden2, !hidden3);
        // The new face takes over the mesh's general properties, such as layer and colour.
        result->setPropertiesFrom(this);
        // The faces are in no database yet, and the caller takes them over through the array.
        entitySet.append(result);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subGetGripPoints(AcGePoint3dArray& gripPoints,
                                                     AcDbIntArray& /*osnapModes*/,
                                                     AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    std::vector<AcGePoint3d> points;
    if (!collect(points, nullptr))
        return Acad::eWasErased;
    // Grips are added in vertex order, one for each vertex, and subMoveGripPointsAt relies on this
    // to map an index back to its vertex.
    for (const AcGePoint3d& p : points)
        gripPoints.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                        const AcGeVector3d& offset)
{
    assertWriteEnabled();
    std::vector<AcGePoint3d> points;
    if (!collect(points, nullptr))
        return Acad::eWasErased;
    // One flag per vertex makes a repeated index harmless: with indices 0, 2, 2, vertices 0 and 2
    // each move once.
    std::vector<bool> moved(points.size(), false);
    for (int i = 0; i < indices.length(); ++i)
    {
        // All indices are tested before the write pass begins, so a bad one leaves every vertex
        // where it was.
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= points.size())
            return Acad::eInvalidIndex;
        moved[static_cast<size_t>(indices[i])] = true;
    }
    m_items->promote();
    // Counts vertices only, because the list position passed to the callback also counts face
    // records.
    size_t number = 0;
    return m_items->forEachForWrite(
        [&](AcDbVertex& item, size_t)
        {
            if (auto* vertex = AcDbPolyFaceMeshVertex::cast(&item))
            {
                // The count must advance for each vertex, moved or not, to stay in step with the
                // order used by collect.
                if (moved[number++])
                {
                    vertex->assertWriteEnabled();
                    vertex->m_position += offset;
                }
            }
            return Acad::eOk;
        });
}

Acad::ErrorStatus AcDbPolyFaceMesh::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A newer version may be laid out differently, so the mesh becomes a proxy before the list
    // reads anything.
    if (version > kPolyFaceVersion)
        return Acad::eMakeMeProxy;
    return m_items->dwgIn(filer);
}

Acad::ErrorStatus AcDbPolyFaceMesh::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kPolyFaceVersion);
    // The list is not written after a failed filer call.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    return m_items->dwgOut(filer);
}

Acad::ErrorStatus AcDbPolyFaceMesh::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Starts with the flag set, so a header without group 70 is accepted as a polyface mesh.
    Adesk::Int16 flags = kPolyFaceFlag;
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbPolyFaceMesh"),
                                 [&](const resbuf& item)
                                 {
                                     switch (item.restype)
                                     {
                                     case 70:
                                         flags = item.resval.rint;
                                         return true;
                                     // These groups are accepted but their values are not kept. In
                                     // particular the counts in 71 and 72 are not needed, as
                                     // dxfOutFields takes them from the list again.
                                     case 10:
                                     case 66:
                                     case 71:
                                     case 72:
                                     case 210:
                                         return true;
                                     default:
                                         return false;
                                     }
                                 });
    if (es != Acad::eOk)
        return es;
    // Only this one bit is tested: 65 passes, since 65 & 64 is 64, while 1 is refused.
    if ((flags & kPolyFaceFlag) == 0)
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: not a polyface mesh"));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbPolyFaceMesh"));
    // Group 66 announces that vertex entities follow the header.
    filer->writeInt16(AcDb::kDxfHasSubentities, 1);
    // The header's point carries no position of the mesh, so the origin is written; the vertices
    // hold the real coordinates.
    filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin);
    filer->writeInt16(AcDb::kDxfInt16, kPolyFaceFlag);
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), numVertices());
    // This is the number of records, so it also covers faces that collect would leave out.
    filer->writeInt16(static_cast<AcDb::DxfCode>(72), numFaces());
    return filer->filerStatus();
}
