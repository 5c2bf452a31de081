#pragma once
// A styled entity that stands in for a profile in the alignment tests: label sets, generators
// and labels only check that a profile id opens as a styled entity. Registered by
// AlgTestProfile::rxInit (after the styles module is loaded) and removed with deleteAcRxClass.

#include "VdDbStyleEntity.h"

#include "db/AcDbDatabase.h"

class AlgTestProfile : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(AlgTestProfile);
    AlgTestProfile() = default;
};

namespace algTestProfile
{
// A new profile added to the database (closed).
AcDbObjectId addProfile(AcDbDatabase& db);
} // namespace algTestProfile
