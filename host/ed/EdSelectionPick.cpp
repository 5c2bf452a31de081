// Picking one entity: acedEntSel, acedNEntSelP.

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/EdInputHost.h"
#include "ed/EdInputPrompt.h"
#include "ed/EdSelection.h"
#include "ed/EdSelectionScan.h"
#include "ed/EdSysVars.h"
#include "ed/acedSysVar.h"

using vdhost::EdInputEvent;

namespace
{
// Reads events until one settles the answer; only text that is not a keyword, and event kinds not
// handled here, go round again. ptres may be null, entres may not.
int pick(const ACHAR* prompt, ads_name entres, ads_point ptres)
{
    if (entres == nullptr)
        return RTERROR;
    vdhost::EdInputPrompt input(prompt != nullptr ? prompt : L"\nSelect object: ");
    for (;;)
    {
        EdInputEvent event = input.next();
        switch (event.kind)
        {
        case EdInputEvent::kCancel:
            return RTCAN;
        case EdInputEvent::kEnter:
            vdhost::setInputErrno(vdhost::kErrnoEmptyInput);
            return RTERROR;
        case EdInputEvent::kPick:
            // Getting the name is part of the condition, so ptres is written only once entres has
            // been filled. If it fails, the pick counts as a miss.
            if (vdhost::isLiveEntity(event.entity) &&
                acdbGetAdsName(*reinterpret_cast<ads_name*>(entres), event.entity) == Acad::eOk)
            {
                if (ptres != nullptr)
                {
                    ptres[0] = event.point.x;
                    ptres[1] = event.point.y;
                    ptres[2] = event.point.z;
                }
                return RTNORM;
            }
            vdhost::setInputErrno(vdhost::kErrnoPickMissed);
            return RTERROR;
        case EdInputEvent::kMiss:
        case EdInputEvent::kPoint:
            vdhost::setInputErrno(vdhost::kErrnoPickMissed);
            return RTERROR;
        case EdInputEvent::kText:
            if (input.takeKeyword(event.text))
                return RTKWORD;
            input.reject(L"\n*Invalid selection*");
            break;
        default:
            input.reject(L"\n*Invalid selection*");
            break;
        }
    }
}

// Half the side of the pick box in drawing units.
double pickBoxHalf()
{
    resbuf rb{};
    // Three pixels are used when PICKBOX cannot be read as a short.
    double pixels = 3.0;
    if (acedGetVar(L"PICKBOX", &rb) == RTNORM && rb.restype == RTSHORT)
        pixels = rb.resval.rint;
    const vdhost::EdViewState& view = vdhost::viewState();
    // The screen's height in pixels spans viewSize drawing units: 3 pixels with a view size of 100
    // on 600 pixels give 3 * 100 / 600 = 0.5.
    return pixels * view.viewSize / view.screenSize.y;
}
} // namespace

int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres)
{
    return pick(str, entres, ptres);
}

int acedNEntSelP(const ACHAR* str, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres)
{
    // Unlike in acedEntSel, ptres is required, because with a non-zero pickflag it is the input
    // point.
    if (entres == nullptr || ptres == nullptr)
        return RTERROR;
    int rc = RTNORM;
    if (pickflag == 0)
        rc = pick(str, entres, ptres);
    else
    {
        double half = pickBoxHalf();
        AcGePoint3d at(ptres[0], ptres[1], ptres[2]);
        // The box is laid out in the UCS plane around the point, as entityInBox takes its corners
        // in UCS.
        AcGePoint3d a = at - AcGeVector3d(half, half, 0.0);
        AcGePoint3d b = at + AcGeVector3d(half, half, 0.0);
        AcDbObjectId found;
        for (const AcDbObjectId& id :
             vdhost::drawingEntities(acdbHostApplicationServices()->workingDatabase()))
        {
            AcDbEntity* entity = nullptr;
            if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
                continue;
            // The answer is kept in a variable so that the entity is closed before the loop is
            // left.
            bool hit = vdhost::entityInBox(entity, a, b, true);
            entity->close();
            if (hit)
            {
                found = id;
                // The first hit wins, and model space is scanned before paper space.
                break;
            }
        }
        if (found.isNull() || acdbGetAdsName(*reinterpret_cast<ads_name*>(entres), found) != Acad::eOk)
        {
            vdhost::setInputErrno(vdhost::kErrnoPickMissed);
            rc = RTERROR;
        }
    }
    // On a miss, a keyword or a cancel, xformres and refstkres are left untouched, so callers may
    // read them only after RTNORM.
    if (rc != RTNORM)
        return rc;
    if (xformres != nullptr)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                xformres[r][c] = r == c ? 1.0 : 0.0;
    if (refstkres != nullptr)
        *refstkres = nullptr;
    return RTNORM;
}
