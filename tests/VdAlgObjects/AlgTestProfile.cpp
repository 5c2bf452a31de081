/*
 * Registers the styled test entity's runtime class and adds default-constructed instances of it to
 * a database.
 */
#include "AlgTestProfile.h"

#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(AlgTestProfile, VdDbStyleEntity, 29, 6, 0, ALGTESTPROFILE, VdAlgObjectsTest)

namespace algTestProfile
{
AcDbObjectId addProfile(AcDbDatabase& db)
{
    AcDbObjectId id;
    auto* profile = new AlgTestProfile;
    if (db.addAcDbObject(id, profile) != Acad::eOk)
    {
        // The database refused the object, so it is still owned here.
        delete profile;
        return AcDbObjectId::kNull;
    }
    profile->close();
    return id;
}
} // namespace algTestProfile
