/*
 * Collects the entities that the geometry object builds and stamps them with the traits object's
 * current values. The constructor creates the three helpers; drawing code reaches them through
 * subEntityTraits, geometry and context, and the geometry calls back applyTraits and then
 * appendEntity for each entity it records. The helpers belong to this object, the recorded
 * entities do not.
 */
#include "VdGiWorldDraw.h"

#include "VdGiContext.h"
#include "VdGiSubEntityTraits.h"
#include "VdGiWorldGeometry.h"

#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxMembers.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdGiWorldDraw, AcGiWorldDraw)

VdGiWorldDraw::VdGiWorldDraw()
    : m_traits(new VdGiSubEntityTraits()), m_geometry(new VdGiWorldGeometry(this)), m_context(new VdGiContext())
{
    if (const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase())
        m_isolines = db->isolines();
}

VdGiWorldDraw::VdGiWorldDraw(AcDbEntity* source) : VdGiWorldDraw()
{
    // Runs after the delegated constructor, so the entity's properties overwrite the database's;
    // thickness and fill type keep their starting values.
    setInitialProps(source);
}

VdGiWorldDraw::~VdGiWorldDraw()
{
    delete m_geometry;
    delete m_traits;
    delete m_context;
}

AcGiRegenType VdGiWorldDraw::regenType() const
{
    return m_regenType;
}

Adesk::Boolean VdGiWorldDraw::regenAbort() const
{
    return Adesk::kFalse;
}

AcGiSubEntityTraits& VdGiWorldDraw::subEntityTraits() const
{
    return *m_traits;
}

AcGiGeometry* VdGiWorldDraw::rawGeometry() const
{
    return m_geometry;
}

Adesk::Boolean VdGiWorldDraw::isDragging() const
{
    return m_dragging != 0;
}

double VdGiWorldDraw::deviation(const AcGiDeviationType /*type*/, const AcGePoint3d& /*point*/) const
{
    return m_deviation;
}

Adesk::UInt32 VdGiWorldDraw::numberOfIsolines() const
{
    return static_cast<Adesk::UInt32>(m_isolines);
}

AcGiContext* VdGiWorldDraw::context()
{
    return m_context;
}

AcGiWorldGeometry& VdGiWorldDraw::geometry() const
{
    return *m_geometry;
}

void VdGiWorldDraw::setInitialProps(AcDbEntity* entity)
{
    if (entity == nullptr || (!entity->isReadEnabled() && !entity->isWriteEnabled()))
        return;
    m_traits->setLayer(entity->layerId());
    m_traits->setTrueColor(entity->entityColor());
    m_traits->setLineType(entity->linetypeId());
    m_traits->setLineTypeScale(entity->linetypeScale());
    m_traits->setLineWeight(entity->lineWeight());
}

void VdGiWorldDraw::setRegenType(AcGiRegenType regenType)
{
    m_regenType = regenType;
}

void VdGiWorldDraw::entityArray(AcDbVoidPtrArray& entities) const
{
    // The internal list is not emptied: a second call hands out the same pointers again, so only
    // one taker may delete them.
    entities.append(m_entities);
}

int VdGiWorldDraw::entityCount() const
{
    return m_entities.length();
}

void VdGiWorldDraw::appendEntity(void* entity)
{
    m_entities.append(entity);
}

void VdGiWorldDraw::appendEntities(const AcDbVoidPtrArray& entities)
{
    for (int i = 0; i < entities.length(); ++i)
        if (entities[i] != nullptr)
            m_entities.append(entities[i]);
}

void VdGiWorldDraw::removeEntityAt(int index)
{
    if (index >= 0 && index < m_entities.length())
        m_entities.removeAt(index);
}

void VdGiWorldDraw::applyTraits(AcDbEntity* entity) const
{
    if (entity == nullptr)
        return;
    // The raw colour value is carried over from the entity colour to the AcCmColor that setColor
    // takes, so by-layer, by-block, index and RGB colours pass through one path.
    AcCmColor color;
    color.setColor(m_traits->trueColor().color());
    entity->setColor(color, Adesk::kTrue);
    entity->setLayer(m_traits->layerId(), Adesk::kTrue, false);
    entity->setLinetype(m_traits->lineTypeId(), Adesk::kTrue);
    entity->setLinetypeScale(m_traits->lineTypeScale(), Adesk::kTrue);
    entity->setLineWeight(m_traits->lineWeight(), Adesk::kTrue);
}
