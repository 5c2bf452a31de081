/*
 * Registers the base class of non-curve entities and gives derived classes model defaults that
 * report no plain form.
 */
#include "VdDbEntity.h"

#include "rx/AcRxMembers.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdDbEntity, AcDbEntity)

VdDbEntity::VdDbEntity() = default;

VdDbEntity::~VdDbEntity() = default;

bool VdDbEntity::model2d(AcArray<void*>& /*entities*/) const
{
    return false;
}

bool VdDbEntity::model3d(AcArray<void*>& /*entities*/) const
{
    return false;
}
