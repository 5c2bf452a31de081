/*
 * Keeps what polyline elements have in common: an id, the neighbour ids and a constraint. The
 * accessors check the owner's open state before they touch a field, so undo can record the owner
 * ahead of a change. The easting and northing getters go through the virtual startPoint() and
 * endPoint(), which leaves both the point and its access check to the derived class.
 */
#include "VdRsPolyEntity.h"

VdRsPolyEntity::VdRsPolyEntity(AcDbObject* owner) : VdRsObject(owner) {}

VdRsPolyEntity::VdRsPolyEntity(const VdRsPolyEntity& source) = default;

VdRsPolyEntity::~VdRsPolyEntity() = default;

VdRsPolyEntity* VdRsPolyEntity::operator=(const VdRsPolyEntity* source)
{
    // Null and self-assignment leave before either check, so they never ask the owner for write
    // access.
    if (source == nullptr || source == this)
        return this;
    source->assertReadEnabled();
    assertWriteEnabled(1, 1);
    m_id = source->m_id;
    m_entityBefore = source->m_entityBefore;
    m_entityAfter = source->m_entityAfter;
    m_constraint = source->m_constraint;
    return this;
}

double VdRsPolyEntity::startEasting() const
{
    return startPoint().x;
}

double VdRsPolyEntity::startNorthing() const
{
    return startPoint().y;
}

double VdRsPolyEntity::endEasting() const
{
    return endPoint().x;
}

double VdRsPolyEntity::endNorthing() const
{
    return endPoint().y;
}

// The base has no curve to differentiate, so it answers 0 and leaves the vector untouched.
int VdRsPolyEntity::getFirstDeriv(const AcGePoint3d&, AcGeVector3d&) const
{
    return 0;
}

Adesk::UInt32 VdRsPolyEntity::id() const
{
    assertReadEnabled();
    return m_id;
}

void VdRsPolyEntity::setId(Adesk::UInt32 id)
{
    assertWriteEnabled(1, 1);
    m_id = id;
}

Adesk::UInt32 VdRsPolyEntity::entityBefore() const
{
    assertReadEnabled();
    return m_entityBefore;
}

void VdRsPolyEntity::setEntityBefore(Adesk::UInt32 id)
{
    assertWriteEnabled(1, 1);
    m_entityBefore = id;
}

Adesk::UInt32 VdRsPolyEntity::entityAfter() const
{
    assertReadEnabled();
    return m_entityAfter;
}

void VdRsPolyEntity::setEntityAfter(Adesk::UInt32 id)
{
    assertWriteEnabled(1, 1);
    m_entityAfter = id;
}

VdRsPolyEntity::Constraint VdRsPolyEntity::constraint() const
{
    assertReadEnabled();
    return m_constraint;
}

int VdRsPolyEntity::setConstraint(Constraint constraint)
{
    assertWriteEnabled(1, 1);
    m_constraint = constraint;
    return 1;
}
