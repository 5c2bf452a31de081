// The polyline input jig that keeps a lightweight polyline of the drawing in step with the input.

#include "VdUtJig2dPolyline.h"

#include "vdedColors.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/resbuf.h"
#include "ge/AcGePoint2d.h"

// Mirrors the point input of the base jig in a database polyline, which is opened for each change
// and closed again straight after. onPointAdded creates the polyline on the first point and
// extends it on later ones, onPointRemoved shortens or erases it, and onExit sets the closing
// state. All three go by m_polylineId, where null means that no polyline exists. The constructor
// looks up the default layer and linetype and gives the layer to the base's preview too.
VdUtJig2dPolyline::VdUtJig2dPolyline() : m_status(RTNORM)
{
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase())
    {
        AcDbLayerTable* layers = nullptr;
        if (db->getLayerTable(layers, AcDb::kForRead) == Acad::eOk)
        {
            layers->getAt(L"0", m_layer);
            layers->close();
        }
        AcDbLinetypeTable* linetypes = nullptr;
        if (db->getLinetypeTable(linetypes, AcDb::kForRead) == Acad::eOk)
        {
            if (linetypes->getAt(L"CONTINUOUS", m_linetype) != Acad::eOk)
                m_linetype = AcDbObjectId();
            linetypes->close();
        }
    }
    setLayerId(m_layer);
}

VdUtJig2dPolyline::~VdUtJig2dPolyline() = default;

Acad::ErrorStatus VdUtJig2dPolyline::appendToModelSpace(AcDbEntity* entity, AcDbObjectId& id)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
    {
        delete entity;
        return Acad::eNoDatabase;
    }
    AcDbBlockTable* blocks = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(blocks, AcDb::kForRead);
    if (es == Acad::eOk)
    {
        AcDbBlockTableRecord* space = nullptr;
        es = blocks->getAt(L"*Model_Space", space, AcDb::kForWrite);
        // The block table is only needed to reach the record, so it is closed whether or not model
        // space opened.
        blocks->close();
        if (es == Acad::eOk)
        {
            es = space->appendAcDbEntity(id, entity);
            space->close();
        }
    }
    if (es != Acad::eOk)
        delete entity;
    return es;
}

bool VdUtJig2dPolyline::onPointAdded(AcGePoint3d& point, double& bulge)
{
    if (m_polylineId.isNull())
    {
        auto* polyline = new AcDbPolyline();
        if (!m_linetype.isNull())
            polyline->setLinetype(m_linetype);
        polyline->setLinetypeScale(m_linetypeScale);
        polyline->setColor(vdedStringToColor(m_color));
        if (!m_layer.isNull())
            polyline->setLayer(m_layer);
        polyline->addVertexAt(0, AcGePoint2d(point.x, point.y), bulge);
        AcDbObjectId id;
        const Acad::ErrorStatus es = appendToModelSpace(polyline, id);
        if (es != Acad::eOk)
            return false; // the polyline is gone: the point is refused
        m_polylineId = id;
        // An appended entity is still open; until it is closed here, the next point could not open
        // it for write.
        polyline->close();
        return true;
    }
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, m_polylineId, AcDb::kForWrite) != Acad::eOk)
        return false;
    // A bulge belongs to the vertex its segment starts from, so the bulge that comes with the new
    // point goes on the vertex before it. For a second point with bulge 1, vertex 0 gets 1 and the
    // new vertex 1 gets 0.
    if (polyline->numVerts() > 0)
        polyline->setBulgeAt(polyline->numVerts() - 1, bulge);
    polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(point.x, point.y), 0.0);
    polyline->close();
    return true;
}

bool VdUtJig2dPolyline::onPointRemoved()
{
    AcDbPolyline* polyline = nullptr;
    if (m_polylineId.isNull() || acdbOpenObject(polyline, m_polylineId, AcDb::kForWrite) != Acad::eOk)
        return false;
    // Removing the only vertex erases the polyline, and the null id makes the next accepted point
    // start a new one.
    if (polyline->numVerts() <= 1)
    {
        polyline->erase();
        m_polylineId = AcDbObjectId();
    }
    else
        polyline->removeVertexAt(polyline->numVerts() - 1);
    polyline->close();
    return true;
}

void VdUtJig2dPolyline::onExit(int status, bool closed, double bulge)
{
    // Without a polyline the result is RTCAN, whatever status came in. A polyline erased below for
    // having one vertex keeps the incoming status, so callers need to check the id too.
    m_status = m_polylineId.isNull() ? RTCAN : status;
    AcDbPolyline* polyline = nullptr;
    if (m_polylineId.isNull() || acdbOpenObject(polyline, m_polylineId, AcDb::kForWrite) != Acad::eOk)
        return;
    if (polyline->numVerts() <= 1)
    {
        polyline->erase();
        polyline->close();
        m_polylineId = AcDbObjectId();
        return;
    }
    // The last vertex's bulge shapes the closing segment; in an open polyline no segment starts
    // there.
    polyline->setBulgeAt(polyline->numVerts() - 1, bulge);
    polyline->setClosed(closed);
    polyline->close();
}
