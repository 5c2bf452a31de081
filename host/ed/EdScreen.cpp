// The viewport list, floating viewports and the zooms of the headless editor.

#include "ed/EdScreen.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbViewport.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdDocumentState.h"
#include "ed/EdInputTrans.h"
#include "ed/EdSysVars.h"
#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <cmath>

namespace
{
// Links the new node after tail and moves tail on to it; when allocation fails the list is left as
// it was, for the caller to free.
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

// The display axes of a viewport's view in the world: the plane axes of the view direction
// turned back by the twist (model space appears turned by it).
void screenDisplayAxes(const AcGeVector3d& direction, double twist, AcGeVector3d& x, AcGeVector3d& y)
{
    const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(direction.normal());
    AcGePoint3d origin;
    AcGeVector3d x0;
    AcGeVector3d y0;
    AcGeVector3d z0;
    plane.getCoordSystem(origin, x0, y0, z0);
    // A twist of 90 degrees gives x = -y0 and y = x0. The pair stays perpendicular and of unit
    // length, which the dot products in screenTakeView depend on.
    x = x0 * std::cos(twist) - y0 * std::sin(twist);
    y = x0 * std::sin(twist) + y0 * std::cos(twist);
}

vdhost::EdDocumentState* screenState()
{
    AcApDocument* doc = acDocManager != nullptr ? acDocManager->curDocument() : nullptr;
    return doc != nullptr ? &doc->state() : nullptr;
}

AcDbDatabase* screenDatabase()
{
    AcApDocument* doc = acDocManager != nullptr ? acDocManager->curDocument() : nullptr;
    return doc != nullptr ? doc->database() : nullptr;
}

// The editor's view showing the viewport's view (the screen size kept).
bool screenViewOf(const AcDbViewport& viewport, vdhost::EdViewState& view)
{
    AcGeVector3d x;
    AcGeVector3d y;
    screenDisplayAxes(viewport.viewDirection(), viewport.twistAngle(), x, y);
    // viewCenter is measured along the display axes from the target, so it is carried into the
    // world here before going to the UCS, where the editor keeps its centre.
    const AcGePoint3d world =
        viewport.viewTarget() + x * viewport.viewCenter().x + y * viewport.viewCenter().y;
    ads_point wcs = {world.x, world.y, world.z};
    ads_point ucs;
    if (!acdbWcs2Ucs(wcs, ucs, false))
        return false;
    // Starts from the editor's current view so that screenSize, which the viewport does not
    // supply, carries over.
    view = vdhost::viewState();
    view.viewDir = viewport.viewDirection();
    view.viewSize = viewport.viewHeight();
    view.viewCtr = AcGePoint3d(ucs[0], ucs[1], ucs[2]);
    return true;
}

// The editor's view written into the viewport: direction, height and the centre in display
// coordinates.
Acad::ErrorStatus screenTakeView(AcDbViewport& viewport, const vdhost::EdViewState& view)
{
    ads_point ucs = {view.viewCtr.x, view.viewCtr.y, view.viewCtr.z};
    ads_point wcs;
    if (!acdbUcs2Wcs(ucs, wcs, false))
        return Acad::eInvalidInput;
    AcGeVector3d x;
    AcGeVector3d y;
    // The axes use the incoming direction, not the viewport's old one, with the viewport's own
    // twist.
    screenDisplayAxes(view.viewDir, viewport.twistAngle(), x, y);
    // Inverse of screenViewOf: with the target at (10, 0, 0), a world centre of (13, 4, 0) seen in
    // plan without twist gives the display centre (3, 4). The part of the offset along the view
    // direction drops out in the dot products.
    const AcGeVector3d offset = AcGePoint3d(wcs[0], wcs[1], wcs[2]) - viewport.viewTarget();
    Acad::ErrorStatus es = viewport.setViewDirection(view.viewDir);
    if (es == Acad::eOk)
        es = viewport.setViewHeight(view.viewSize);
    if (es == Acad::eOk)
        es = viewport.setViewCenter(AcGePoint2d(offset.dotProduct(x), offset.dotProduct(y)));
    return es;
}

// The view made current; with a floating viewport active, the viewport takes it too.
bool screenApplyView(const vdhost::EdViewState& view)
{
    // The editor's view goes first, so a view refused by setViewState never reaches the viewport.
    if (!vdhost::setViewState(view))
        return false;
    const AcDbObjectId active = vdhost::activeFloatingViewport();
    if (active.isNull())
        return true;
    AcDbObjectPointer<AcDbViewport> viewport(active, AcDb::kForWrite);
    // The viewport is filled from viewState(), the view as the editor now holds it, rather than
    // from the argument.
    return viewport.openStatus() == Acad::eOk && screenTakeView(*viewport, vdhost::viewState()) == Acad::eOk;
}

// The first viewport entity of the drawing's paper space, null when there is none.
AcDbObjectId screenFirstViewport(AcDbDatabase* db)
{
    AcDbObjectPointer<AcDbBlockTableRecord> paper(db->paperSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    if (paper.openStatus() != Acad::eOk || paper->newIterator(it) != Acad::eOk || it == nullptr)
        return AcDbObjectId::kNull;
    AcDbObjectId found;
    for (; !it->done() && found.isNull(); it->step())
    {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
            continue;
        if (AcDbViewport::cast(entity) != nullptr)
            found = entity->objectId();
        // Closed whether or not it is a viewport; an entity left open for read would refuse a
        // later open for write.
        entity->close();
    }
    delete it;
    return found;
}

// True when the id is a viewport entity of the drawing's paper space.
bool screenIsPaperViewport(AcDbDatabase* db, const AcDbObjectId& id)
{
    if (id.isNull())
        return false;
    // The typed pointer fails to open an erased entity or one of another class, so a stale id
    // gives false.
    AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForRead);
    return viewport.openStatus() == Acad::eOk && viewport->database() == db &&
           viewport->ownerId() == db->paperSpaceId();
}

// Shows the viewport's view in the editor.
Acad::ErrorStatus screenEnter(const AcDbObjectId& id)
{
    AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForRead);
    if (viewport.openStatus() != Acad::eOk)
        return viewport.openStatus();
    vdhost::EdViewState view;
    // setViewState is called directly: screenApplyView would also write the view back into the
    // active viewport, which may be this one, open for read here.
    if (!screenViewOf(*viewport, view) || !vdhost::setViewState(view))
        return Acad::eInvalidInput;
    return Acad::eOk;
}
} // namespace

// Keeps the remembered viewport or falls back to the first one, shows its view, then records that
// it is active. inViewport and paperView change only after screenEnter succeeds, so a failed entry
// leaves the way back to paper space intact.
Acad::ErrorStatus acedMspace()
{
    vdhost::EdDocumentState* state = screenState();
    AcDbDatabase* db = screenDatabase();
    if (state == nullptr || db == nullptr || db->tilemode())
        return Acad::eNotApplicable;
    if (state->inViewport && screenIsPaperViewport(db, state->currentViewport))
        return Acad::eOk;
    if (!screenIsPaperViewport(db, state->currentViewport))
        state->currentViewport = screenFirstViewport(db);
    if (state->currentViewport.isNull())
        return Acad::eNotApplicable;
    // Copied before screenEnter, which replaces the editor's view.
    const vdhost::EdViewState paper = vdhost::viewState();
    const Acad::ErrorStatus es = screenEnter(state->currentViewport);
    if (es != Acad::eOk)
        return es;
    // Moving on from a viewport that is gone keeps the paper view it was entered from.
    if (!state->inViewport)
        state->paperView = paper;
    state->inViewport = true;
    return Acad::eOk;
}

Acad::ErrorStatus acedPspace()
{
    vdhost::EdDocumentState* state = screenState();
    AcDbDatabase* db = screenDatabase();
    if (state == nullptr || db == nullptr || db->tilemode())
        return Acad::eNotApplicable;
    if (!state->inViewport)
        return Acad::eOk;
    // The zooms wrote their changes into the viewport as they were made, so only the paper view
    // has to be put back.
    state->inViewport = false;
    vdhost::setViewState(state->paperView);
    return Acad::eOk;
}

Acad::ErrorStatus acedSetCurrentVPort(const AcDbViewport* viewport)
{
    vdhost::EdDocumentState* state = screenState();
    AcDbDatabase* db = screenDatabase();
    if (viewport == nullptr || state == nullptr || db == nullptr || viewport->database() != db ||
        viewport->ownerId() != db->paperSpaceId())
        return Acad::eInvalidInput;
    if (db->tilemode())
        return Acad::eNotApplicable;
    // Outside a viewport only the choice is remembered, for the next acedMspace. Inside one the
    // view moves before currentViewport does, so a failure leaves the old viewport current;
    // paperView is not touched, so acedPspace still returns to the paper view.
    if (state->inViewport && viewport->objectId() != state->currentViewport)
    {
        vdhost::EdViewState view;
        if (!screenViewOf(*viewport, view) || !vdhost::setViewState(view))
            return Acad::eInvalidInput;
    }
    state->currentViewport = viewport->objectId();
    return Acad::eOk;
}

int acedVports(resbuf** vlist)
{
    if (vlist == nullptr)
        return RTERROR;
    *vlist = nullptr;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return RTERROR;
    // A dummy head on the stack saves a special case for the first node; the nodes from
    // head.rbnext on are allocated and pass to the caller.
    resbuf head{};
    resbuf* tail = &head;
    resbuf* number = nullptr;
    resbuf* low = nullptr;
    resbuf* high = nullptr;
    // The || chain runs left to right, which fixes the order of the list and stops at the first
    // failed allocation; the nodes linked by then are released together.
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
AcDbObjectId activeFloatingViewport()
{
    const EdDocumentState* state = screenState();
    AcDbDatabase* db = screenDatabase();
    // The current viewport was checked when it became current; it may have been erased since.
    if (state == nullptr || db == nullptr || db->tilemode() || !state->inViewport ||
        state->currentViewport.isNull() || state->currentViewport.isErased())
        return AcDbObjectId::kNull;
    return state->currentViewport;
}

// Replaces only the centre and height, keeping the view direction and screen size; whether the
// height is valid is left to setViewState.
bool zoomCenter(const AcGePoint3d& center, double height)
{
    EdViewState view = viewState();
    ads_point wcs = {center.x, center.y, center.z};
    ads_point ucs;
    if (!acdbWcs2Ucs(wcs, ucs, false))
        return false;
    view.viewCtr = AcGePoint3d(ucs[0], ucs[1], ucs[2]);
    view.viewSize = height;
    return screenApplyView(view);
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
    // Measured along the UCS axes; fabs lets the corners come in either order. On an 800 by 400
    // screen a window 40 wide and 10 tall needs max(10, 40 * 400 / 800) = 20.
    const double width = std::fabs(ub[0] - ua[0]);
    const double height = std::fabs(ub[1] - ua[1]);
    // The screen's height for the window's width: width * screen height / screen width.
    const double needed = std::max(height, width * current.screenSize.y / current.screenSize.x);
    EdViewState view = current;
    view.viewCtr = AcGePoint3d((ua[0] + ub[0]) / 2.0, (ua[1] + ub[1]) / 2.0, (ua[2] + ub[2]) / 2.0);
    view.viewSize = needed;
    return screenApplyView(view);
}

bool zoomExtents()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return false;
    // With a floating viewport active the view shows model space although the layout is current,
    // so the model space record is chosen explicitly.
    const AcDbObjectId spaceId =
        activeFloatingViewport().isNull() ? db->currentSpaceId() : db->modelSpaceId();
    AcDbObjectPointer<AcDbBlockTableRecord> space(spaceId, AcDb::kForRead);
    if (space.openStatus() != Acad::eOk)
        return false;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) != Acad::eOk || it == nullptr)
        return false;
    AcDbExtents all;
    // Tells a space without extents from one that has them, since all holds no usable box until
    // the first addExt.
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
