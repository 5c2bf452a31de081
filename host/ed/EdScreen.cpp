// The viewport list and the zooms of the
// headless editor.

#include "ed/EdScreen.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/EdInputTrans.h"
#include "ed/EdSysVars.h"

#include <algorithm>
#include <cmath>

namespace
{
resbuf* appendScreenRb(resbuf*& tail, int type)
{
    resbuf* rb = acutNewRb(type);
    if (rb != nullptr)
    {
        tail->rbnext = rb;
        tail = rb;
    }
    return rb;
}
} // namespace

int acedVports(resbuf** vlist)
{
    if (vlist == nullptr)
        return RTERROR;
    *vlist = nullptr;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return RTERROR;
    resbuf head{};
    resbuf* tail = &head;
    resbuf* number = nullptr;
    resbuf* low = nullptr;
    resbuf* high = nullptr;
    if (appendScreenRb(tail, RTLB) == nullptr || (number = appendScreenRb(tail, RTSHORT)) == nullptr ||
        (low = appendScreenRb(tail, RTPOINT)) == nullptr || (high = appendScreenRb(tail, RTPOINT)) == nullptr ||
        appendScreenRb(tail, RTLE) == nullptr)
    {
        acutRelRb(head.rbnext);
        return RTERROR;
    }
    number->resval.rint = db->tilemode() ? 2 : 1;
    low->resval.rpoint[0] = low->resval.rpoint[1] = low->resval.rpoint[2] = 0.0;
    high->resval.rpoint[0] = high->resval.rpoint[1] = 1.0;
    high->resval.rpoint[2] = 0.0;
    *vlist = head.rbnext;
    return RTNORM;
}

namespace vdhost
{
bool zoomCenter(const AcGePoint3d& center, double height)
{
    EdViewState view = viewState();
    ads_point wcs = {center.x, center.y, center.z};
    ads_point ucs;
    if (!acdbWcs2Ucs(wcs, ucs, false))
        return false;
    view.viewCtr = AcGePoint3d(ucs[0], ucs[1], ucs[2]);
    view.viewSize = height;
    return setViewState(view);
}

bool zoomWindow(const AcGePoint3d& corner1, const AcGePoint3d& corner2)
{
    ads_point a = {corner1.x, corner1.y, corner1.z};
    ads_point b = {corner2.x, corner2.y, corner2.z};
    ads_point ua;
    ads_point ub;
    if (!acdbWcs2Ucs(a, ua, false) || !acdbWcs2Ucs(b, ub, false))
        return false;
    const EdViewState& current = viewState();
    const double width = std::fabs(ub[0] - ua[0]);
    const double height = std::fabs(ub[1] - ua[1]);
    // The screen's height for the window's width: width * screen height / screen width.
    const double needed = std::max(height, width * current.screenSize.y / current.screenSize.x);
    EdViewState view = current;
    view.viewCtr = AcGePoint3d((ua[0] + ub[0]) / 2.0, (ua[1] + ub[1]) / 2.0, (ua[2] + ub[2]) / 2.0);
    view.viewSize = needed;
    return setViewState(view);
}

bool zoomExtents()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return false;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForRead);
    if (space.openStatus() != Acad::eOk)
        return false;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) != Acad::eOk || it == nullptr)
        return false;
    AcDbExtents all;
    bool any = false;
    for (; !it->done(); it->step())
    {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
            continue;
        AcDbExtents extents;
        if (entity->getGeomExtents(extents) == Acad::eOk)
        {
            all.addExt(extents);
            any = true;
        }
        entity->close();
    }
    delete it;
    if (!any)
        return false;
    return zoomWindow(all.minPoint(), all.maxPoint());
}
} // namespace vdhost
