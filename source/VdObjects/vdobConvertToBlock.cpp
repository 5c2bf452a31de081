/*
 * Records what each custom entity draws into a new anonymous block, places a reference to it in
 * the entity's owner, and in a separate call erases the source entities. The conversion loop
 * filters the id list, settles a layer for each entity and hands both to convertOne, which can
 * pass the recorded elements through a Flattener. The Flattener is built once from the current
 * UCS, and the block table stays open for write through the whole loop. The erasing function works
 * under a module-wide flag that it raises and then puts back.
 */
#include "vdobConvertToBlock.h"

#include "VdDbCurve.h"
#include "VdDbEntity.h"
#include "VdGiWorldDraw.h"
#include "vdobFunctions.h"

#include "vdutDatabase.h"
#include "vdutView.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbArc.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbFace.h"
#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyFaceMesh.h"
#include "db/AcDbPolyFaceMeshVertex.h"
#include "db/AcDbPolygonMesh.h"
#include "db/AcDbPolygonMeshVertex.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"
#include "db/AcDbText.h"
#include "db/AcDbWipeout.h"
#include "db/AcDbXline.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeMatrix3d.h"

#include <memory>
#include <string>

namespace vdobConvertToBlock
{
// Projection onto the XY plane of the current UCS.
class Flattener
{
public:
    // The UCS is read once here, so a later change of UCS does not reach an existing Flattener.
    Flattener()
    {
        // Without a current UCS the world XY plane serves as the target.
        if (acedGetCurrentUCS(m_toWorld) != Acad::eOk)
            m_toWorld.setToIdentity();
        m_toUcs = m_toWorld.inverse();
        AcGePoint3d normal;
        vdutGetUcsNormal(normal);
        m_normal = normal.asVector();
    }

    // Drops the point along the UCS Z axis, not the world's. With the UCS origin at (0,0,5) and
    // world axes, (2,3,9) becomes local (2,3,4), then (2,3,0), and returns as (2,3,5).
    AcGePoint3d flat(const AcGePoint3d& point) const
    {
        AcGePoint3d local = m_toUcs * point;
        local.z = 0.0;
        return m_toWorld * local;
    }
    // Parallel includes the opposite direction, so an entity whose normal points down the UCS Z
    // axis counts as in plane.
    bool inPlane(const AcGeVector3d& normal) const { return normal.isParallelTo(m_normal); }

    void flatten(AcDbEntity* entity) const;

private:
    // Every vertex of the kind (an old-style polyline's or mesh's) moved onto the plane.
    template <class Vertex, class Owner> void flattenVertices(Owner& owner) const
    {
        // The caller owns the iterator that the polyline or mesh hands out, hence the unique_ptr.
        std::unique_ptr<AcDbObjectIterator> it(owner.vertexIterator());
        if (!it)
            return;
        for (it->start(); !it->done(); it->step())
        {
            const AcDbObjectId id = it->objectId();
            // Vertices of an owner outside a database have no id and are reached through the
            // iterator directly; those with an id have to be opened and closed one by one.
            if (id.isNull())
            {
                if (Vertex* vertex = Vertex::cast(it->entity()))
                    vertex->setPosition(flat(vertex->position()));
                continue;
            }
            AcDbObject* object = nullptr;
            if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk)
                continue;
            // The cast also filters: a polyface mesh lists its face records among its vertices,
            // and these have no position to move. The object is closed either way.
            if (Vertex* vertex = Vertex::cast(object))
                vertex->setPosition(flat(vertex->position()));
            object->close();
        }
    }

    AcGeMatrix3d m_toWorld;
    AcGeMatrix3d m_toUcs;
    AcGeVector3d m_normal;
};

void Flattener::flatten(AcDbEntity* entity) const
{
    // The first matching class decides; an element of a class not listed stays as recorded.
    if (auto* poly3d = AcDb3dPolyline::cast(entity))
    {
        // A fitted polyline also carries generated vertices, so only the simple kind is moved
        // vertex by vertex.
        if (poly3d->polyType() == AcDb::k3dSimplePoly)
            flattenVertices<AcDb3dPolylineVertex>(*poly3d);
    }
    else if (auto* arc = AcDbArc::cast(entity))
    {
        // Only the centre moves. A tilted arc would project to part of an ellipse, which an arc
        // cannot represent, so it is left alone; the circle below follows the same rule.
        if (inPlane(arc->normal()))
            arc->setCenter(flat(arc->center()));
    }
    else if (auto* line = AcDbLine::cast(entity))
    {
        line->setStartPoint(flat(line->startPoint()));
        line->setEndPoint(flat(line->endPoint()));
    }
    else if (auto* circle = AcDbCircle::cast(entity))
    {
        if (inPlane(circle->normal()))
            circle->setCenter(flat(circle->center()));
    }
    else if (auto* polyline = AcDbPolyline::cast(entity))
    {
        if (inPlane(polyline->normal()))
            polyline->setElevation(0.0);
    }
    else if (auto* text = AcDbText::cast(entity))
    {
        if (inPlane(text->normal()))
        {
            const AcDb::TextHorzMode h = text->horizontalMode();
            // The justification decides which point places the text: left-justified baseline text
            // follows its position, while centred text, for example, follows its alignment point
            // and the host derives the position from that.
            if (text->verticalMode() == AcDb::kTextBase &&
                (h == AcDb::kTextLeft || h == AcDb::kTextAlign || h == AcDb::kTextFit))
                text->setPosition(flat(text->position()));
            else
                text->setAlignmentPoint(flat(text->alignmentPoint()));
        }
    }
    else if (auto* reference = AcDbBlockReference::cast(entity))
    {
        if (inPlane(reference->normal()))
            reference->setPosition(flat(reference->position()));
    }
    else if (auto* hatch = AcDbHatch::cast(entity))
    {
        if (inPlane(hatch->normal()))
            hatch->setElevation(0.0);
    }
    else if (auto* wipeout = AcDbWipeout::cast(entity))
    {
        AcGePoint3d origin;
        AcGeVector3d u, v;
        wipeout->getOrientation(origin, u, v);
        // A wipeout's normal comes from its two edge vectors. They are passed back unchanged, so
        // size and rotation stay and only the origin drops to the plane.
        if (inPlane(u.crossProduct(v)))
            wipeout->setOrientation(flat(origin), u, v);
    }
    else if (auto* ray = AcDbRay::cast(entity))
        ray->setBasePoint(flat(ray->basePoint()));
    else if (auto* xline = AcDbXline::cast(entity))
        xline->setBasePoint(flat(xline->basePoint()));
    else if (auto* face = AcDbFace::cast(entity))
    {
        // A three-cornered face still stores a fourth corner, so all four are moved.
        for (Adesk::UInt16 i = 0; i < 4; ++i)
        {
            AcGePoint3d corner;
            if (face->getVertexAt(i, corner) == Acad::eOk)
                face->setVertexAt(i, flat(corner));
        }
    }
    else if (auto* polyface = AcDbPolyFaceMesh::cast(entity))
        flattenVertices<AcDbPolyFaceMeshVertex>(*polyface);
    else if (auto* mesh = AcDbPolygonMesh::cast(entity))
    {
        if (mesh->polyMeshType() == AcDb::kSimpleMesh)
            flattenVertices<AcDbPolygonMeshVertex>(*mesh);
    }
}

// The layer name of the entity by the layer mode.
std::wstring targetLayerName(const AcDbEntity& entity, int layerMode, const wchar_t* layerName,
                             const wchar_t* prefix, const wchar_t* suffix)
{
    if (layerMode == 1)
        return layerName != nullptr ? layerName : L"";
    // An unknown mode gives an empty name, the same as mode 1 with a null layerName.
    if (layerMode != 0 && layerMode != 2)
        return L"";
    std::wstring name;
    // The host allocates the returned string, so it is copied and then released. Should it be
    // null, mode 2 still joins prefix and suffix.
    if (ACHAR* own = entity.layer())
    {
        name = own;
        acutDelString(own);
    }
    // Layer "Road" with prefix "A_" and suffix "_B" gives "A_Road_B"; a null prefix or suffix is
    // left out.
    if (layerMode == 2)
    {
        if (prefix != nullptr)
            name = prefix + name;
        if (suffix != nullptr)
            name += suffix;
    }
    return name;
}

// Converts one entity open for read; the entity stays open.
void convertOne(AcDbBlockTable& table, AcDbEntity& entity, const AcDbObjectId& layerId, bool putOnLayer,
                const Flattener* flattener)
{
    AcDbVoidPtrArray recorded;
    {
        // The inner scope ends the recorder before its elements are used. They belong to this
        // function from here on, and each must end up either appended to the block or deleted.
        VdGiWorldDraw recorder(&entity);
        entity.worldDraw(&recorder);
        recorder.entityArray(recorded);
    }
    auto* block = new AcDbBlockTableRecord;
    // The host turns this name into the next free anonymous one, so blocks of successive entities
    // do not collide.
    block->setName(L"*U");
    // Block origin and insertion point are both the origin, with no rotation, so an element
    // recorded at (100,50) shows at (100,50) in the drawing.
    block->setOrigin(AcGePoint3d::kOrigin);
    AcDbObjectId blockId;
    if (table.add(blockId, block) != Acad::eOk)
    {
        // Neither the block nor the elements have reached the database, so they are deleted by
        // hand.
        delete block;
        for (int i = 0; i < recorded.length(); ++i)
            delete static_cast<AcDbEntity*>(recorded[i]);
        return;
    }
    for (int i = 0; i < recorded.length(); ++i)
    {
        auto* element = static_cast<AcDbEntity*>(recorded[i]);
        if (element == nullptr)
            continue;
        // Kept before the append. Without putOnLayer the elements keep their recorded layers and
        // only the reference goes onto the target layer.
        if (putOnLayer)
            element->setLayer(layerId, Adesk::kTrue);
        if (block->appendAcDbEntity(element) != Acad::eOk)
        {
            delete element;
            continue;
        }
        // The element is still open for write here; its vertices that have ids by now are opened
        // singly by flattenVertices.
        if (flattener != nullptr)
            flattener->flatten(element);
        // After the append the database owns the element, so it is closed and not deleted.
        element->close();
    }

    auto* reference = new AcDbBlockReference(AcGePoint3d::kOrigin, blockId);
    reference->setRotation(0.0);
    reference->setNormal(AcGeVector3d::kZAxis);
    reference->setLayer(layerId);
    // Elements coloured ByBlock take their colour from the reference, so the source entity's
    // colour is carried over to it.
    reference->setColor(entity.color());
    AcDbBlockTableRecord* owner = nullptr;
    if (acdbOpenObject(owner, entity.ownerId(), AcDb::kForWrite) == Acad::eOk)
    {
        if (owner->appendAcDbEntity(reference) == Acad::eOk)
            reference->close();
        else
            delete reference;
        owner->close();
    }
    else
    {
        // Nothing would insert the block: it goes with the reference.
        delete reference;
        block->erase();
    }
    // The block has stayed open for write since it was added, which also lets the branch above
    // erase it.
    block->close();
}
} // namespace vdobConvertToBlock

extern "C" VD_OBJECTS_API Acad::ErrorStatus
vdobConvertVdEntityToBlock(AcArray<AcDbObjectId>& ids, int layerMode, const wchar_t* layerName,
                           const wchar_t* prefix, const wchar_t* suffix, bool putOnLayer, bool flatten)
{
    using namespace vdobConvertToBlock;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return Acad::eNoDatabase;
    AcDbBlockTable* table = nullptr;
    const Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    std::unique_ptr<Flattener> flattener;
    if (flatten)
        flattener = std::make_unique<Flattener>();
    // No increment here, because a removal shifts the next id into place i: dropping B from A, B,
    // C at i = 1 leaves C at 1. The index moves on only past an id that stays.
    for (int i = 0; i < ids.length();)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk)
        {
            ids.removeAt(i);
            continue;
        }
        if (!entity->isKindOf(VdDbEntity::desc()) && !entity->isKindOf(VdDbCurve::desc()))
        {
            entity->close();
            ids.removeAt(i);
            continue;
        }
        // Worked out inside the loop, since modes 0 and 2 depend on each entity's own layer.
        const std::wstring name = targetLayerName(*entity, layerMode, layerName, prefix, suffix);
        AcDbObjectId layerId;
        if (vddbGetLayerIdFromString(name.c_str(), layerId) != Acad::eOk || layerId.isNull())
            vddbAddLayer(name.c_str(), layerId, 7, AcDb::kLnWtByLwDefault);
        convertOne(*table, *entity, layerId, putOnLayer, flattener.get());
        entity->close();
        ++i;
    }
    table->close();
    return Acad::eOk;
}

extern "C" VD_OBJECTS_API bool vdobEraseEntitiesForConvertToBlock(const AcArray<AcDbObjectId>& ids,
                                                                  AcArray<AcDbObjectId>* failed)
{
    if (failed != nullptr)
        failed->setLogicalLength(0);
    // Read before raising the flag, so that nested use does not switch erasing off for an outer
    // caller.
    const int before = vdobIsEraseEnabled();
    vdobSetEraseEnabled(1);
    bool all = true;
    // One failure does not stop the loop: with A already erased, B refusing to open and C
    // erasable, C is erased, the failed list holds B and the answer is false.
    for (int i = 0; i < ids.length(); ++i)
    {
        AcDbEntity* entity = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(entity, ids[i], AcDb::kForWrite);
        if (es == Acad::eWasErased)
            continue;
        if (es != Acad::eOk)
        {
            if (failed != nullptr)
                failed->append(ids[i]);
            all = false;
            continue;
        }
        if (entity->erase() != Acad::eOk)
        {
            if (failed != nullptr)
                failed->append(ids[i]);
            all = false;
        }
        // An entity that refused to be erased is open all the same and has to be closed too.
        entity->close();
    }
    // The flag goes back to what it was: a caller that had enabled erasing keeps it enabled.
    vdobSetEraseEnabled(before);
    return all;
}
