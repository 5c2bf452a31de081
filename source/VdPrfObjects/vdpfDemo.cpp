/*
 * Builds a sample profile from a constant table and hands it to a database. The geometry is
 * calculated in memory before the drawing is used; then the alignment is opened, the style, labels
 * and identity are set, and the entity goes into model space. Listing it with the alignment comes
 * last, because the profile has an id only after the append.
 */
#include "vdpfDemo.h"
#include "vdpfDemoLabels.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdPfStyleManager.h"
#include "VdRsProfilePVI.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

#include <memory>

namespace vdpfDemo
{
struct DemoPVI
{
    double station;
    double elevation;
    VdRsProfilePVI::CurveType curve;
    double length1;
    double length2;
};

// Stations rise from row to row and neighbouring curves stay apart: the asymmetric one spans 1100
// - 120 = 980 to 1100 + 160 = 1260, and the next begins at 1500 - 75 = 1425.
constexpr DemoPVI kPVIs[] = {
    {0.0, 150.0, VdRsProfilePVI::kCurveNone, 0.0, 0.0},
    {300.0, 156.0, VdRsProfilePVI::kCurveParabolic, 200.0, 0.0},
    {700.0, 148.0, VdRsProfilePVI::kCurveCircular, 200.0, 0.0},
    {1100.0, 160.0, VdRsProfilePVI::kCurveAsymmetric, 120.0, 160.0},
    {1500.0, 152.0, VdRsProfilePVI::kCurveParabolic, 150.0, 0.0},
    {1860.0, 152.9, VdRsProfilePVI::kCurveNone, 0.0, 0.0},
};

// The PVIs and their curves; false when the profile refuses one or does not calculate.
bool buildProfile(VdDbProfile& profile)
{
    for (const DemoPVI& pvi : kPVIs)
        if (profile.pviAppend(pvi.station, pvi.elevation) == nullptr)
            return false;
    // One index serves both the profile and the table, which relies on the profile being empty at
    // the start and on the rows being in station order.
    for (int i = 0; i < profile.pviCount(); ++i)
    {
        const DemoPVI& pvi = kPVIs[i];
        if (pvi.curve != VdRsProfilePVI::kCurveNone &&
            profile.pviAt(i)->setCurve(pvi.curve, VdRsProfilePVI::kConditionLengthProjection, pvi.length1,
                                       pvi.length2, 0.0) == 0)
            return false;
    }
    return profile.calculate() != 0;
}
} // namespace vdpfDemo

Acad::ErrorStatus vdpfAddDemoProfile(AcDbDatabase* db)
{
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    auto profile = std::make_unique<VdDbProfile>();
    if (!vdpfDemo::buildProfile(*profile))
        return Acad::eInvalidInput;

    // Declared outside the block so that the alignment stays open for write until the function
    // returns, by whichever path.
    AcDbObjectPointer<VdDbAlignment> alignment;
    {
        VdDbAlignment* found = VdAgObjectManager().alignment(1, AcDb::kForWrite, db);
        if (found == nullptr)
            return Acad::eKeyNotFound;
        alignment.acquire(found);
    }
    profile->setDatabaseDefaults(db);
    // The drawing's standard profile style, when the drawing has the profile branch.
    if (!VdPfStyleManager().profileRoot(db).isNull())
        profile->setStyleId(VdPfStyleManager().styleStandard(VdPf::kStyleProfile, db));
    vdpfDemoLabels(*profile, db);
    profile->setName(L"Road 1 design");
    profile->setNumber(1);
    profile->setProfileNumber(1);
    profile->setHasProject(alignment->hasProject());
    profile->setProjectGUID(alignment->projectGUID());
    profile->setAlignmentId(alignment->objectId());

    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    AcDbObjectId profileId;
    es = model->appendAcDbEntity(profileId, profile.get());
    model->close();
    if (es != Acad::eOk)
        return es;
    // The database owns the entity now, so it is closed, not deleted; after a failed append the
    // unique_ptr still deletes it.
    profile.release()->close();
    alignment->profileAppend(profileId);
    return Acad::eOk;
}
