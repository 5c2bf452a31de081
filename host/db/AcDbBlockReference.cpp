/*
 * Shows a block at a place through one matrix: blockTransform composes it from position, normal,
 * rotation and scale, and setBlockTransform takes such a matrix apart again. Drawing, extents and
 * exploding walk the block's entities with it; in the first two a per-thread list of entered
 * blocks stops endless nesting. Attributes are either database objects listed by id or pointers
 * owned by this object, a difference that forEachAttribute and forEachAttributeRead hide. They are
 * already in world coordinates, so the matrix is not applied to them.
 */
#include "db/AcDbBlockReference.h"

#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "db/DbMTextFormat.h"
#include "db/DbPlaneMath.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, INSERT,
                        ObjectDBX Classes)

namespace
{
constexpr Adesk::UInt32 kVersion = 1;
constexpr double kPi = 3.14159265358979323846;
// The blocks being entered on this thread, outermost first. A block that (indirectly) holds
// a reference to itself is entered once and its inner references to it are skipped, so even a
// block holding several references to itself costs only one pass; nesting deeper than
// kMaxNesting stops too.
constexpr std::size_t kMaxNesting = 32;
thread_local std::vector<AcDbObjectId> t_enteredBlocks;

// Holds a place in t_enteredBlocks for the length of one draw or extents call. Tying push and pop
// to the scope means an early return cannot leave a block marked as entered.
struct NestingGuard
{
    // With 32 blocks entered the next is refused, and so is a block already in the list: when A
    // holds B and B holds A, the inner A is refused.
    explicit NestingGuard(AcDbObjectId block)
        : m_refused(t_enteredBlocks.size() >= kMaxNesting ||
                    std::find(t_enteredBlocks.begin(), t_enteredBlocks.end(), block) != t_enteredBlocks.end())
    {
        if (!m_refused)
            t_enteredBlocks.push_back(block);
    }
    ~NestingGuard()
    {
        // A refused guard pushed nothing, so popping here would remove the entry of an outer
        // block.
        if (!m_refused)
            t_enteredBlocks.pop_back();
    }
    // A copied guard would pop the same entry a second time.
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool tooDeep() const { return m_refused; }

private:
    bool m_refused;
};

AcDb::DxfCode dxf(int code)
{
    return static_cast<AcDb::DxfCode>(code);
}

// Negative factors pass, as they express mirrors. A factor smaller than 1e-12 in size is refused
// because the block would collapse along that axis, and setBlockTransform could not recover a
// direction from it. NaN and infinity are refused too.
bool validScale(const AcGeScale3d& s)
{
    for (unsigned i = 0; i < 3; ++i)
        if (!std::isfinite(s[i]) || std::fabs(s[i]) < 1e-12)
            return false;
    return true;
}

// Runs f on each entity of the block that is not erased, opened for read.
template <class F> void forEachBlockEntity(AcDbObjectId blockId, F f)
{
    if (blockId.isNull())
        return;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk)
        return;
    // The ids are copied and the block closed before f runs, so the block is not held open while f
    // works on entities that may refer to blocks themselves.
    const std::vector<AcDbObjectId> ids = block->entityIds();
    block.close();
    for (const AcDbObjectId& id : ids)
    {
        if (id.isErased())
            continue;
        AcDbEntity* entity = nullptr;
        // An entity that cannot be opened is passed over, and the caller gets no report of it.
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        // f says whether to go on. The entity is closed right afterwards, so f must neither close
        // it nor keep the pointer.
        const bool goOn = f(entity);
        entity->close();
        if (!goOn)
            return;
    }
}

// A text with an attribute's text values and properties.
AcDbText* textOf(const AcDbAttribute& attribute)
{
    // Made on the heap for the caller to own. Tag, flags and field length have no place in an
    // AcDbText and are dropped.
    auto* text = new AcDbText();
    text->setPropertiesFrom(&attribute);
    text->setNormal(attribute.normal());
    text->setTextStyle(attribute.textStyle());
    text->setPosition(attribute.position());
    text->setAlignmentPoint(attribute.alignmentPoint());
    text->setTextString(attribute.textStringConst());
    text->setHeight(attribute.height());
    text->setOblique(attribute.oblique());
    text->setWidthFactor(attribute.widthFactor());
    text->setRotation(attribute.rotation());
    text->setThickness(attribute.thickness());
    text->setHorizontalMode(attribute.horizontalMode());
    text->setVerticalMode(attribute.verticalMode());
    text->mirrorInX(attribute.isMirroredInX());
    text->mirrorInY(attribute.isMirroredInY());
    return text;
}

// Two switches can hide an attribute: its own invisible flag and the visibility common to
// entities. Drawing leaves the flag to AcDbAttribute::subWorldDraw, but extents and explode have
// to ask here.
bool shown(const AcDbAttribute& attribute)
{
    return !attribute.isInvisible() && attribute.visibility() == AcDb::kVisible;
}
} // namespace

AcDbBlockReference::AcDbBlockReference() = default;

// The block id is taken unchecked; with a null one the reference has no block entities to draw.
AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : m_block(blockTableRecord), m_position(position)
{
}

AcDbBlockReference::~AcDbBlockReference()
{
    deleteOwnAttributes();
}

// Frees the attributes held by pointer. Those in m_attributeIds belong to the database and are
// left alone. The list is cleared so that no dangling pointer stays behind for a later walk.
void AcDbBlockReference::deleteOwnAttributes()
{
    for (AcDbAttribute* attribute : m_attributes)
        delete attribute;
    m_attributes.clear();
}

// Opens resident attributes for write one at a time; the smart pointer closes each at the end of
// its pass. An error does not stop the walk: if the second and third of four attributes fail, the
// fourth is still handled and the second's status is returned.
template <class F> Acad::ErrorStatus AcDbBlockReference::forEachAttribute(F f)
{
    Acad::ErrorStatus result = Acad::eOk;
    for (const AcDbObjectId& id : m_attributeIds)
    {
        if (id.isErased())
            continue;
        AcDbObjectPointer<AcDbAttribute> attribute(id, AcDb::kForWrite);
        const Acad::ErrorStatus es =
            attribute.openStatus() == Acad::eOk ? f(attribute.object()) : attribute.openStatus();
        if (es != Acad::eOk && result == Acad::eOk)
            result = es;
    }
    for (AcDbAttribute* attribute : m_attributes)
    {
        const Acad::ErrorStatus es = f(attribute);
        if (es != Acad::eOk && result == Acad::eOk)
            result = es;
    }
    return result;
}

// The const protects the lists, not the objects: inside attributes reach f as writable pointers,
// so f has to leave them unchanged. Resident ones that cannot be opened are skipped.
template <class F> void AcDbBlockReference::forEachAttributeRead(F f) const
{
    for (const AcDbObjectId& id : m_attributeIds)
    {
        if (id.isErased())
            continue;
        AcDbObjectPointer<AcDbAttribute> attribute(id, AcDb::kForRead);
        if (attribute.openStatus() == Acad::eOk)
            f(attribute.object());
    }
    for (AcDbAttribute* attribute : m_attributes)
        f(attribute);
}

// --- Properties ---

AcDbObjectId AcDbBlockReference::blockTableRecord() const
{
    assertReadEnabled();
    return m_block;
}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId blockTableRecord)
{
    assertWriteEnabled();
    m_block = blockTableRecord;
    return Acad::eOk;
}

AcGePoint3d AcDbBlockReference::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& position)
{
    // Refused before write access is asserted, so bad input leaves the reference untouched; the
    // other checked setters follow the same order.
    if (!vdhost::isFinitePoint(position))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

AcGeScale3d AcDbBlockReference::scaleFactors() const
{
    assertReadEnabled();
    return m_scale;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale)
{
    if (!validScale(scale))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_scale = scale;
    return Acad::eOk;
}

double AcDbBlockReference::rotation() const
{
    assertReadEnabled();
    return m_rotation;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double rotation)
{
    // Any finite angle in radians is kept as given, without bringing it into one turn.
    if (!std::isfinite(rotation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_rotation = rotation;
    return Acad::eOk;
}

AcGeVector3d AcDbBlockReference::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal)
{
    // Such vectors have no direction to normalise, and the plane matrices are built from m_normal
    // as a unit vector.
    if (normal.isZeroLength() || !std::isfinite(normal.length()))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Acad::eOk;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const
{
    assertReadEnabled();
    AcGePoint3d origin;
    if (!m_block.isNull())
    {
        // The origin is read from the block at each call, so a changed block origin takes effect
        // in existing references. If the block cannot be opened, the origin stays at (0, 0, 0).
        AcDbObjectPointer<AcDbBlockTableRecord> block(m_block, AcDb::kForRead);
        if (block.openStatus() == Acad::eOk)
            origin = block->origin();
    }
    AcGeMatrix3d scale;
    scale(0, 0) = m_scale.sx;
    scale(1, 1) = m_scale.sy;
    scale(2, 2) = m_scale.sz;
    // Applied from right to left: origin to zero, scale, rotation about Z, plane of the normal,
    // shift to the position. With origin (1, 0, 0), scale 2, rotation 90 degrees, normal Z and
    // position (10, 0, 0), the block point (3, 0, 0) becomes (2, 0, 0), (4, 0, 0), (0, 4, 0) and
    // finally (10, 4, 0).
    return AcGeMatrix3d::translation(m_position.asVector()) * AcGeMatrix3d::planeToWorld(m_normal) *
           AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis) * scale *
           AcGeMatrix3d::translation(-origin.asVector());
}

Acad::ErrorStatus AcDbBlockReference::setBlockTransform(const AcGeMatrix3d& transform)
{
    // The images of the axes are the matrix columns, untouched by its translation. Their lengths
    // give the sizes of the scale factors, their directions the normal and the rotation.
    const AcGeVector3d a1 = transform * AcGeVector3d::kXAxis;
    const AcGeVector3d a2 = transform * AcGeVector3d::kYAxis;
    const AcGeVector3d a3 = transform * AcGeVector3d::kZAxis;
    const double l1 = a1.length(), l2 = a2.length(), l3 = a3.length();
    // The negated comparison is true for NaN as well, so that is refused along with collapsed and
    // infinite axes.
    for (double l : {l1, l2, l3})
        if (!(l > 1e-12) || !std::isfinite(l))
            return Acad::eNotApplicable;
    // Scale followed by rotation keeps the axes at right angles, so a shear cannot be expressed.
    // The tolerance is multiplied by the lengths, which makes it a limit on the cosine of the
    // angle, whatever the size of the block.
    if (std::fabs(a1.dotProduct(a2)) > 1e-9 * l1 * l2 || std::fabs(a1.dotProduct(a3)) > 1e-9 * l1 * l3 ||
        std::fabs(a2.dotProduct(a3)) > 1e-9 * l2 * l3)
        return Acad::eNotApplicable;
    // The normal is the Z axis' side; a mirror becomes a negative X scale.
    AcGeVector3d n = a1.crossProduct(a2).normal();
    AcGeVector3d u = a1 / l1;
    double sx = l1;
    // Mirroring Y gives the columns (1, 0, 0), (0, -1, 0), (0, 0, 1) and first n = (0, 0, -1). The
    // third column opposes it, so n becomes (0, 0, 1), u (-1, 0, 0) and sx -1. Then n x u is (0,
    // -1, 0) and sy is 1: the same matrix, now read as a negative X scale with the X direction
    // turned half round.
    if (a3.dotProduct(n) < 0.0)
    {
        n = -n;
        u = -u;
        sx = -l1;
    }
    // Flipping n and u together leaves their cross product unchanged, so sy and sz come out
    // positive and sx alone carries a mirror. Factors set with other signs may therefore come back
    // changed, with the rotation or normal making up for it.
    const double sy = a2.dotProduct(n.crossProduct(u));
    const double sz = a3.dotProduct(n);
    const double rotation = vdhost::planeRotation(n, u);
    AcGePoint3d origin;
    if (!m_block.isNull())
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(m_block, AcDb::kForRead);
        if (block.openStatus() == Acad::eOk)
            origin = block->origin();
    }
    assertWriteEnabled();
    m_normal = n;
    m_scale.set(sx, sy, sz);
    m_rotation = rotation;
    // blockTransform sends the block's origin to the position, so the position is the image of
    // that origin and not of (0, 0, 0).
    m_position = transform * origin;
    return Acad::eOk;
}

// --- Attributes ---

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* attribute)
{
    AcDbObjectId id;
    return appendAttribute(id, attribute);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* attribute)
{
    // Stays null on an error, and also when the reference has no database and the attribute is
    // kept inside.
    attributeId = AcDbObjectId::kNull;
    if (attribute == nullptr)
        return Acad::eNullEntityPointer;
    if (attribute->isDatabaseResident())
        return Acad::eAlreadyInDb;
    AcDbDatabase* db = database();
    // Outside a database the reference takes over the pointer; the caller must no longer delete
    // it, as the destructor will.
    if (db == nullptr)
    {
        assertWriteEnabled();
        m_attributes.push_back(attribute);
        return Acad::eOk;
    }
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    assertWriteEnabled();
    // Attributes kept inside before the reference was added go to the database first, so that
    // the reference has one kind of attribute list.
    std::vector<AcDbAttribute*> inside;
    // Swapping empties m_attributes, so no attribute ends up in both lists. The new one goes last,
    // which keeps the order of appending.
    inside.swap(m_attributes);
    inside.push_back(attribute);
    for (AcDbAttribute* item : inside)
    {
        AcDbObjectId id;
        const Acad::ErrorStatus es = db->addAcDbObject(id, item);
        // With A and B inside and C new, a failure at B leaves A in the id list, puts B back
        // inside and leaves C to the caller.
        if (es != Acad::eOk)
        {
            // Keep what could not be added inside (the new attribute stays the caller's).
            for (AcDbAttribute* rest : inside)
                if (rest != attribute && !rest->isDatabaseResident())
                    m_attributes.push_back(rest);
            return es;
        }
        item->setOwnerId(objectId());
        // An attribute without a layer takes the reference's; the last argument allows that to be
        // a hidden layer.
        if (item->layerId().isNull() && !layerId().isNull())
            item->setLayer(layerId(), Adesk::kFalse, true);
        m_attributeIds.push_back(id);
        // Attributes moved in from inside are closed here, as the caller does not know of them.
        // The new one stays open, and closing it is up to the caller.
        if (item != attribute)
            item->close();
        else
            attributeId = id;
    }
    return Acad::eOk;
}

AcDbObjectIterator* AcDbBlockReference::attributeIterator() const
{
    assertReadEnabled();
    // Ids take precedence: inside attributes are handed out when the id list is empty.
    if (!m_attributeIds.empty())
        return vdhost::newSubentityIterator(m_attributeIds, {});
    std::vector<AcDbEntity*> entities(m_attributes.begin(), m_attributes.end());
    return vdhost::newSubentityIterator({}, std::move(entities));
}

// --- Common properties, passed on to the attributes ---

#define VD_BLOCKREF_SETTER(DECL, CALL)                                                                       \
    Acad::ErrorStatus AcDbBlockReference::DECL                                                               \
    {                                                                                                        \
        const Acad::ErrorStatus es = AcDbEntity::CALL;                                                       \
        if (es != Acad::eOk || !doSubents)                                                                   \
            return es;                                                                                       \
        return forEachAttribute([&](AcDbAttribute* attribute) { return attribute->CALL; });                  \
    }

// In each of these setters the reference's own property is set first; if that fails, or doSubents
// is false, the attributes are left alone. Otherwise the same call goes to each attribute, and the
// first failure among them is returned although the reference and the other attributes have
// already changed.
VD_BLOCKREF_SETTER(setColor(const AcCmColor& color, Adesk::Boolean doSubents), setColor(color, doSubents))
VD_BLOCKREF_SETTER(setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents),
                   setColorIndex(color, doSubents))
VD_BLOCKREF_SETTER(setLayer(const ACHAR* newVal, Adesk::Boolean doSubents, bool allowHiddenLayer),
                   setLayer(newVal, doSubents, allowHiddenLayer))
VD_BLOCKREF_SETTER(setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents, bool allowHiddenLayer),
                   setLayer(newVal, doSubents, allowHiddenLayer))
VD_BLOCKREF_SETTER(setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents), setLinetype(newVal, doSubents))
VD_BLOCKREF_SETTER(setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents), setLinetype(newVal, doSubents))
VD_BLOCKREF_SETTER(setLinetypeScale(double newVal, Adesk::Boolean doSubents),
                   setLinetypeScale(newVal, doSubents))
VD_BLOCKREF_SETTER(setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean doSubents),
                   setLineWeight(newVal, doSubents))
VD_BLOCKREF_SETTER(setVisibility(AcDb::Visibility newVal, Adesk::Boolean doSubents),
                   setVisibility(newVal, doSubents))
#undef VD_BLOCKREF_SETTER

void AcDbBlockReference::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    // Holds the plane's orientation alone, without position or rotation; DXF group 10 is given in
    // this same frame.
    retVal = AcGeMatrix3d::planeToWorld(m_normal);
}

// --- Drawing and geometry ---

Adesk::Boolean AcDbBlockReference::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw == nullptr)
        return Adesk::kTrue;
    // Taken before the model transform is pushed, so a refused reference returns with the
    // transform stack unchanged.
    const NestingGuard guard(m_block);
    if (guard.tooDeep())
        return Adesk::kTrue;
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    geometry.pushModelTransform(blockTransform());
    forEachBlockEntity(m_block,
                       [&](AcDbEntity* entity)
                       {
                           // Definitions are only patterns; the attributes made from them are
                           // drawn further down.
                           if (AcDbAttributeDefinition::cast(entity) != nullptr)
                               return true;
                           // A true result from draw ends the walk, and the pop below still takes
                           // place.
                           return !geometry.draw(entity);
                       });
    geometry.popModelTransform();
    if (!m_attributeIds.empty() || !m_attributes.empty())
    {
        geometry.startAttributesSegment();
        // Drawn after the pop because attributes carry world coordinates; under the block's
        // transform they would be moved twice.
        forEachAttributeRead([&](AcDbAttribute* attribute) { geometry.draw(attribute); });
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbBlockReference::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const NestingGuard guard(m_block);
    if (guard.tooDeep())
        return Acad::eInvalidExtents;
    const AcGeMatrix3d transform = blockTransform();
    AcDbExtents own;
    forEachBlockEntity(m_block,
                       [&](AcDbEntity* entity)
                       {
                           if (AcDbAttributeDefinition::cast(entity) != nullptr)
                               return true;
                           AcDbEntity* copy = nullptr;
                           AcDbExtents piece;
                           // Measuring a transformed copy gives a closer fit than transforming a
                           // box. A circle of radius 1 turned by 45 degrees still measures 2
                           // across, while its turned square box would measure about 2.83.
                           if (entity->getTransformedCopy(transform, copy) == Acad::eOk && copy != nullptr)
                           {
                               if (copy->getGeomExtents(piece) == Acad::eOk)
                                   own.addExt(piece);
                           }
                           else if (entity->getGeomExtents(piece) == Acad::eOk)
                           {
                               // The box of the entity's own box carried over.
                               piece.transformBy(transform);
                               own.addExt(piece);
                           }
                           // The copy was made for this measurement alone. Deleting a null pointer
                           // does nothing, so the failed case needs no test.
                           delete copy;
                           return true;
                       });
    forEachAttributeRead(
        [&](AcDbAttribute* attribute)
        {
            AcDbExtents piece;
            // AcDbAttribute does not filter its own extents by the flag, so hidden attributes are
            // left out here; they would stretch the box around nothing visible.
            if (shown(*attribute) && attribute->getGeomExtents(piece) == Acad::eOk)
                own.addExt(piece);
        });
    // With nothing measurable the caller's extents stay as they were. Otherwise the box is added
    // to whatever they already hold.
    if (own.isEmpty())
        return Acad::eInvalidExtents;
    extents.addExt(own);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The new transform stands on the left because it acts on the block as already placed. When
    // the product contains a shear it is refused here, before an attribute has been moved.
    const Acad::ErrorStatus es = setBlockTransform(xform * blockTransform());
    if (es != Acad::eOk)
        return es;
    // An attribute that cannot take the transform (a sheared text) stays as it is.
    forEachAttribute(
        [&](AcDbAttribute* attribute)
        {
            attribute->transformBy(xform);
            return Acad::eOk;
        });
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const AcGeMatrix3d transform = blockTransform();
    std::vector<AcDbEntity*> pieces;
    Acad::ErrorStatus result = Acad::eOk;
    forEachBlockEntity(m_block,
                       [&](AcDbEntity* entity)
                       {
                           AcDbEntity* copy = nullptr;
                           // One entity that cannot be copied fails the whole explode: returning
                           // false ends the walk and the pieces made so far are deleted below, so
                           // entitySet receives the full set or nothing.
                           result = entity->getTransformedCopy(transform, copy);
                           if (result == Acad::eOk && copy == nullptr)
                               result = Acad::eNotApplicable;
                           if (result != Acad::eOk)
                           {
                               delete copy;
                               return false;
                           }
                           pieces.push_back(copy);
                           return true;
                       });
    if (result != Acad::eOk)
    {
        for (AcDbEntity* piece : pieces)
            delete piece;
        return result;
    }
    forEachAttributeRead(
        [&](AcDbAttribute* attribute)
        {
            // Shown attributes become plain texts that are already in place, so the matrix is not
            // applied to them; hidden ones leave no piece.
            if (shown(*attribute))
                pieces.push_back(textOf(*attribute));
        });
    // The caller owns the pieces from here on.
    for (AcDbEntity* piece : pieces)
        entitySet.append(piece);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                       AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    (void)osnapModes;
    (void)geomIds;
    // The single grip, with index 0, which subMoveGripPointsAt expects.
    gripPoints.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                          const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // The whole list is checked before anything moves. Indices {0, 0} still give one move, since
    // the offset is applied once per call.
    for (int index : indices)
        if (index != 0)
            return Acad::eInvalidIndex;
    if (indices.isEmpty())
        return Acad::eOk;
    // Going through transformBy takes the attributes along; setPosition would leave them behind.
    return transformBy(AcGeMatrix3d::translation(offset));
}

Acad::ErrorStatus
AcDbBlockReference::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    (void)gsSelectionMark;
    (void)pickPoint;
    (void)lastPoint;
    (void)viewXform;
    (void)geomIds;
    // Other modes add no point and still return eOk.
    if (osnapMode == AcDb::kOsModeIns)
        snapPoints.append(m_position);
    return Acad::eOk;
}

void AcDbBlockReference::subList() const
{
    AcDbEntity::subList();
    const std::wstring name = vdhost::dbRecordName(m_block);
    vdhost::dbListPrintf(L"\n%20sBlock name: \"%s\"", L"", name.c_str());
    vdhost::dbListPrintf(L"\n%20sat point, X=%10.4f  Y=%10.4f  Z=%10.4f", L"", m_position.x, m_position.y,
                         m_position.z);
    vdhost::dbListPrintf(L"\n%20sX scale factor: %10.4f", L"", m_scale.sx);
    vdhost::dbListPrintf(L"\n%20sY scale factor: %10.4f", L"", m_scale.sy);
    // The member is in radians: pi / 2 is listed as 90.
    vdhost::dbListPrintf(L"\n%20srotation angle: %g", L"", m_rotation * 180.0 / kPi);
    vdhost::dbListPrintf(L"\n%20sZ scale factor: %10.4f", L"", m_scale.sz);
}

Acad::ErrorStatus AcDbBlockReference::subErase(Adesk::Boolean erasing)
{
    Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    for (const AcDbObjectId& id : m_attributeIds)
    {
        // Attributes already in the wanted state are skipped, so erasing one beforehand does not
        // make the reference's erase fail.
        if (id.isErased() == static_cast<bool>(erasing))
            continue;
        AcDbObject* attribute = nullptr;
        // The last argument lets erased objects be opened, without which unerasing could not reach
        // them.
        es = acdbOpenAcDbObject(attribute, id, AcDb::kForWrite, true);
        if (es != Acad::eOk)
            return es;
        es = attribute->erase(erasing);
        attribute->close();
        if (es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

// --- Filing ---

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kVersion);
    filer->writeHardPointerId(m_block);
    filer->writePoint3d(m_position);
    filer->writeScale3d(m_scale);
    filer->writeDouble(m_rotation);
    filer->writeVector3d(m_normal);
    if (filer->filerType() == AcDb::kCopyFiler && !m_attributeIds.empty())
    {
        // A copy (clone) gets copies of the attributes inside it: the originals stay the
        // resident reference's.
        std::vector<AcDbObjectId> live;
        for (const AcDbObjectId& id : m_attributeIds)
            if (!id.isErased())
                live.push_back(id);
        // For two live resident attributes and one inside, this writes 0 and 3, then the two
        // resident ones, and the shared loop below adds the inside one. dwgInFields thus meets an
        // ordinary reference that keeps three attributes inside.
        filer->writeInt32(0);
        filer->writeInt32(static_cast<Adesk::Int32>(live.size() + m_attributes.size()));
        for (const AcDbObjectId& id : live)
        {
            AcDbObjectPointer<AcDbAttribute> attribute(id, AcDb::kForRead);
            if (attribute.openStatus() != Acad::eOk)
                return attribute.openStatus();
            attribute->dwgOutFields(filer);
        }
    }
    else
    {
        // Both counts are written even when zero, because dwgInFields reads both. Ids of erased
        // attributes are filed with the rest, unlike in the copy branch.
        filer->writeInt32(static_cast<Adesk::Int32>(m_attributeIds.size()));
        for (const AcDbObjectId& id : m_attributeIds)
            filer->writeHardOwnershipId(id);
        filer->writeInt32(static_cast<Adesk::Int32>(m_attributes.size()));
    }
    for (const AcDbAttribute* attribute : m_attributes)
        attribute->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (version > kVersion)
        return Acad::eMakeMeProxy;
    // Values go into locals, and this class's members stay as they were until everything has been
    // read and checked.
    AcDbHardPointerId block;
    AcGePoint3d position;
    AcGeScale3d scale;
    double rotation = 0.0;
    AcGeVector3d normal;
    filer->readHardPointerId(&block);
    filer->readPoint3d(&position);
    filer->readScale3d(&scale);
    filer->readDouble(&rotation);
    filer->readVector3d(&normal);
    Adesk::Int32 idCount = 0;
    filer->readInt32(&idCount);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The loop below would treat a negative count like zero and read on, so it is made an error
    // instead.
    if (idCount < 0)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // Ids one at a time: a damaged count stops at the end of the data.
    std::vector<AcDbObjectId> ids;
    for (Adesk::Int32 i = 0; i < idCount && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcDbHardOwnershipId id;
        if (filer->readHardOwnershipId(&id) == Acad::eOk)
            ids.push_back(id);
    }
    Adesk::Int32 inside = 0;
    filer->readInt32(&inside);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (inside < 0)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    std::vector<AcDbAttribute*> attributes;
    es = Acad::eOk;
    // An attribute's read returns the filer's status, so a count that is far too large ends at the
    // first failed read.
    for (Adesk::Int32 i = 0; i < inside; ++i)
    {
        auto* attribute = new AcDbAttribute();
        es = attribute->dwgInFields(filer);
        if (es != Acad::eOk)
        {
            delete attribute;
            break;
        }
        attributes.push_back(attribute);
    }
    // Scale, position and rotation meet the setters' limits again. The normal is expected as a
    // filed unit vector: a length of 1.001 is an error and is not rescaled.
    if (es == Acad::eOk && (!validScale(scale) || !vdhost::isFinitePoint(position) ||
                            !std::isfinite(rotation) || std::fabs(normal.length() - 1.0) > 1e-9))
    {
        filer->setFilerStatus(Acad::eFilerError);
        es = Acad::eFilerError;
    }
    if (es != Acad::eOk)
    {
        // Nothing owns these attributes yet, so they must be deleted before returning.
        for (AcDbAttribute* attribute : attributes)
            delete attribute;
        return es;
    }
    // Attributes kept inside belong to this reference (a copy's came with the original's owner).
    for (AcDbAttribute* attribute : attributes)
        attribute->setOwnerId(objectId());
    // The vector holds bare pointers, so overwriting it would leak the old attributes. Doing this
    // after the checks lets a failed read keep them.
    deleteOwnAttributes();
    m_block = block;
    m_position = position;
    m_scale = scale;
    m_rotation = rotation;
    m_normal = normal;
    m_attributeIds = std::move(ids);
    m_attributes = std::move(attributes);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbBlockReference"));
    // Announces that attributes go with the reference; the attributes themselves are not written
    // here.
    if (!m_attributeIds.empty() || !m_attributes.empty())
        filer->writeInt16(dxf(66), 1);
    filer->writeString(dxf(2), vdhost::dbRecordName(m_block).c_str());
    // Group 10 is in the plane's own frame, so the world position is converted first; dxfInFields
    // reverses this.
    filer->writePoint3d(dxf(10), AcGeMatrix3d::worldToPlane(m_normal) * m_position);
    if (m_scale.sx != 1.0)
        filer->writeDouble(dxf(41), m_scale.sx);
    if (m_scale.sy != 1.0)
        filer->writeDouble(dxf(42), m_scale.sy);
    if (m_scale.sz != 1.0)
        filer->writeDouble(dxf(43), m_scale.sz);
    if (m_rotation != 0.0)
        filer->writeDouble(dxf(50), m_rotation * 180.0 / kPi);
    if (vdhost::dxfWritesNormal(m_normal))
        filer->writeVector3d(dxf(210), m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    std::wstring name;
    AcGePoint3d position;
    AcGeScale3d scale;
    double rotation = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbBlockReference"),
                                 [&](const resbuf& item)
                                 {
                                     const double* p = item.resval.rpoint;
                                     switch (item.restype)
                                     {
                                     case 2:
                                         name = item.resval.rstring != nullptr ? item.resval.rstring : L"";
                                         return true;
                                     case 10:
                                         // Stays in the plane's frame for now, since the normal in
                                         // group 210 may come later in the section.
                                         position.set(p[0], p[1], p[2]);
                                         return true;
                                     case 41:
                                         scale.sx = item.resval.rreal;
                                         return true;
                                     case 42:
                                         scale.sy = item.resval.rreal;
                                         return true;
                                     case 43:
                                         scale.sz = item.resval.rreal;
                                         return true;
                                     case 50:
                                         rotation = item.resval.rreal * kPi / 180.0;
                                         return true;
                                     case 210:
                                         normal.set(p[0], p[1], p[2]);
                                         return true;
                                     case 66: // attributes follow: the reader of the drawing joins them
                                     case 44: // column and row counts and spacings of a multiple insert
                                     case 45:
                                     case 70:
                                     case 71:
                                         // Accepted and then dropped, so a multiple insert is read
                                         // as a single reference.
                                         return true;
                                     default:
                                         return false;
                                     }
                                 });
    if (es != Acad::eOk)
        return es;
    if (normal.isZeroLength() || !std::isfinite(normal.length()) || !validScale(scale) ||
        !std::isfinite(rotation))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid block reference values"));
    // Other lengths are taken here, unlike in dwgInFields: (0, 0, 2) becomes (0, 0, 1).
    normal.normalize();
    // A reference being read may not be in a database yet, so the filer's comes first, then its
    // own, then the working one.
    AcDbDatabase* db = filer->database() != nullptr ? filer->database() : database();
    if (db == nullptr)
        db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId block;
    if (db != nullptr)
    {
        AcDbBlockTable* table = nullptr;
        if (db->getBlockTable(table, AcDb::kForRead) == Acad::eOk)
        {
            table->getAt(name.c_str(), block);
            table->close();
        }
    }
    // No database, no readable block table and an unknown name all arrive here with a null id, and
    // the members below are still unchanged.
    if (block.isNull())
        return filer->setError(Acad::eKeyNotFound, ACRX_T("\nError: unknown block %ls"), name.c_str());
    m_block = block;
    // The normal is known and of unit length by now, so the position can be turned into world
    // coordinates.
    m_position = AcGeMatrix3d::planeToWorld(normal) * position;
    m_scale = scale;
    m_rotation = rotation;
    m_normal = normal;
    return Acad::eOk;
}
