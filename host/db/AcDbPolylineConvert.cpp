// AcDbPolyline::convertFrom: a lightweight polyline from an old-style 2-D polyline.

#include "db/AcDb2dPolyline.h"
#include "db/AcDb2dVertex.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSequenceEnd.h"

#include <memory>
#include <vector>

// All checks and vertex reads come before the first change, so a return from them leaves this
// polyline as it was. Without transferId, or with a source outside a database, the work ends after
// the copy and pPline2d keeps pointing at the source.
Acad::ErrorStatus AcDbPolyline::convertFrom(AcDbEntity*& pPline2d, Adesk::Boolean transferId)
{
    assertWriteEnabled();
    AcDb2dPolyline* source = AcDb2dPolyline::cast(pPline2d);
    if (source == nullptr)
        return Acad::eIllegalEntityType;
    if (transferId && source->isDatabaseResident() && isDatabaseResident())
        return Acad::eAlreadyInDb;
    if (transferId && source->isDatabaseResident() && !source->isWriteEnabled())
        return Acad::eNotOpenForWrite;

    // The vertices on the curve (spline control vertices are not), read whole first.
    std::vector<Vertex> vertices;
    // Gathered during the read, spline control vertices included, because the old vertices are
    // erased only after the hand-over has succeeded.
    std::vector<AcDbObjectId> ownedIds;
    std::unique_ptr<AcDbObjectIterator> it(source->vertexIterator());
    for (it->start(); !it->done(); it->step())
    {
        const AcDbObjectId id = it->objectId();
        AcDb2dVertex* opened = nullptr;
        const AcDb2dVertex* vertex = nullptr;
        // A null id means the vertex is not in a database: the iterator gives it directly, and
        // there is nothing to open, close or erase later.
        if (id.isNull())
            vertex = AcDb2dVertex::cast(it->entity());
        else
        {
            ownedIds.push_back(id);
            if (source->openVertex(opened, id, AcDb::kForRead) != Acad::eOk)
                return Acad::eInvalidInput;
            vertex = opened;
        }
        if (vertex != nullptr && vertex->vertexType() != AcDb::k2dSplineCtlVertex)
        {
            Vertex v;
            v.point = AcGePoint2d(vertex->position().x, vertex->position().y);
            v.bulge = vertex->bulge();
            v.startWidth = vertex->startWidth();
            v.endWidth = vertex->endWidth();
            vertices.push_back(v);
        }
        if (opened != nullptr)
            opened->close();
    }
    it.reset();

    setPropertiesFrom(source);
    m_vertices = std::move(vertices);
    m_normal = source->normal();
    m_elevation = source->elevation();
    m_thickness = source->thickness();
    double width = 0.0;
    // Falls back to 0 when the source reports no single constant width; the widths of each vertex
    // were copied above.
    m_defaultWidth = source->constantWidth(width) == Acad::eOk ? width : 0.0;
    m_closed = source->isClosed();
    m_plinegen = source->isLinetypeGenerationOn();
    changed();

    if (!transferId || !source->isDatabaseResident())
        return Acad::eOk;
    // This polyline takes the old one's place (id, handle, extended data, extension
    // dictionary); its vertices and sequence end leave the drawing with it.
    AcDbSequenceEnd* end = nullptr;
    if (source->openSequenceEnd(end, AcDb::kForRead) == Acad::eOk)
    {
        ownedIds.push_back(end->objectId());
        end->close();
    }
    // eObjectToBeDeleted is the success code here. On any other status the old vertices stay and
    // pPline2d still points at the source.
    const Acad::ErrorStatus es = source->handOverTo(this);
    if (es != Acad::eObjectToBeDeleted)
        return es;
    for (const AcDbObjectId id : ownedIds)
    {
        AcDbEntity* owned = nullptr;
        if (acdbOpenAcDbEntity(owned, id, AcDb::kForWrite) == Acad::eOk)
        {
            owned->erase();
            owned->close();
        }
    }
    // The source has lost its place in the database, so it is freed here and the caller's pointer
    // is moved to this object instead of dangling.
    delete source;
    pPline2d = this;
    return Acad::eOk;
}
