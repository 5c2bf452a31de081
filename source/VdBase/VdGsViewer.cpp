/*
 * Drives a preview window on the host's graphics system. The graphics objects are built once the
 * window exists, and clearAll gives them back and nulls the pointers; a null pointer then means
 * that there is nothing to act on. Mouse messages become pan, zoom or trackball steps measured
 * from m_ptLast, and each step invalidates the window so that OnPaint updates the view. Point
 * input runs a nested message loop over the same handlers: a click, Escape, the menu or a loss of
 * focus clears m_bGetPoint, and getPoint then picks up the result and the clicked pixel.
 */
#include "VdGsViewer.h"

#include "vdbsPickerResources.h"
#include "vdbsResources.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbViewportTable.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeMatrix3d.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "ui/AfxPumpMessage.h"
#include "ui/CMenu.h"
#include "ui/CPaintDC.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"
#include "ui/WinUser.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(VdGsViewer, CWnd)

unsigned long VdGsViewer::sm_nDrawPreviewCount = 0;

// The command entries serve the context menu, which names this window as the receiver of its
// commands.
BEGIN_MESSAGE_MAP(VdGsViewer, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
ON_WM_MBUTTONDOWN()
ON_WM_MBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_DESTROY()
ON_WM_KILLFOCUS()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_COMMAND(ID_VDGS_SELECT, &VdGsViewer::OnViewSelect)
ON_COMMAND(ID_VDGS_PAN, &VdGsViewer::OnViewPan)
ON_COMMAND(ID_VDGS_ZOOM, &VdGsViewer::OnViewZoom)
ON_COMMAND(ID_VDGS_ORBIT, &VdGsViewer::OnViewOrbit)
ON_COMMAND(ID_VDGS_CANCEL, &VdGsViewer::OnViewCancel)
END_MESSAGE_MAP()

namespace vdGsViewer
{
// The orbit constant as the trackball has always used it (not pi / 2 to full precision).
constexpr double kQuarterTurn = 1.570796326795;

// The "*Active" viewport of the working drawing, opened for read; null when there is none.
AcDbViewportTableRecord* openActiveViewport(AcDbDatabase* database)
{
    if (database == nullptr)
        return nullptr;
    AcDbViewportTable* table = nullptr;
    if (database->getViewportTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr)
        return nullptr;
    AcDbViewportTableRecord* record = nullptr;
    if (table->getAt(L"*Active", record, AcDb::kForRead) != Acad::eOk)
        record = nullptr;
    // The record stays open on its own when the table is closed; the caller has to close it.
    table->close();
    return record;
}

AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}

AcGePoint3d viewCenter()
{
    // The origin stands in when the variable cannot be read.
    resbuf value{};
    if (acedGetVar(L"VIEWCTR", &value) != RTNORM)
        return AcGePoint3d();
    return AcGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
}

// A point of the trackball's sphere for a pixel.
AcGeVector3d trackballPoint(CPoint p, int cx, int cy, float radius)
{
    // Offsets from the centre are taken in units of the radius, with y turned upwards. A pixel
    // inside the circle is lifted onto the front half of the unit sphere; one outside is pulled
    // back to the rim with z = 0. With a radius of 100, an offset of (60, 0) gives (0.6, 0, 0.8)
    // and one of (200, 0) gives (1, 0, 0).
    AcGeVector3d v((p.x - cx) / static_cast<double>(radius), (cy - p.y) / static_cast<double>(radius), 0.0);
    const double length2 = v.x * v.x + v.y * v.y;
    if (length2 > 1.0)
        v.normalize();
    else
        v.z = std::sqrt(1.0 - length2);
    return v;
}
} // namespace vdGsViewer

VdGsViewer::VdGsViewer() : m_nGetPointResult(RTNORM)
{
}

VdGsViewer::~VdGsViewer()
{
    // Clearing comes first: it empties and deletes the view and nulls its pointer, so that
    // removing the rubber band afterwards only deletes the line and does not reach for a deleted
    // view.
    clearAll();
    removeRubberBand();
}

// ---- Draw-preview counter --------------------------------------------------------------------------

int VdGsViewer::isDrawPreview()
{
    // A count and not a flag, because updates nest: OnPaint raises it a second time around its
    // view update, and the inner end must not report the outer one as over.
    return sm_nDrawPreviewCount != 0 ? 1 : 0;
}

void VdGsViewer::incDrawPreviewCount()
{
    ++sm_nDrawPreviewCount;
}

void VdGsViewer::decDrawPreviewCount()
{
    // The counter is unsigned, so without the test an unmatched call at zero would wrap it to a
    // huge value and isDrawPreview would answer 1.
    if (sm_nDrawPreviewCount > 0)
        --sm_nDrawPreviewCount;
}

// ---- Graphics objects ------------------------------------------------------------------------------

void VdGsViewer::init(bool createMainModel)
{
    // The cursors come from this module's resources and are loaded on each call, even while there
    // is no window yet.
    const HINSTANCE instance = vdbsGetInstance();
    m_hCursorSelect = LoadCursor(instance, MAKEINTRESOURCE(IDC_VDGS_CURSOR_SELECT));
    m_hCursorPan = LoadCursor(instance, MAKEINTRESOURCE(IDC_VDGS_CURSOR_PAN));
    m_hCursorZoom = LoadCursor(instance, MAKEINTRESOURCE(IDC_VDGS_CURSOR_ZOOM));
    m_hCursorOrbit = LoadCursor(instance, MAKEINTRESOURCE(IDC_VDGS_CURSOR_ORBIT));
    m_bGetPoint = 0;

    // The device paints on the window: nothing is made before the window exists.
    if (m_pManager != nullptr || m_hWnd == nullptr)
        return;
    // A set manager marks the objects as built, so a later call returns above; clearAll resets it
    // and so permits a new start.
    m_pManager = acgsGetGsManager();
    m_pFactory = m_pManager->getGSClassFactory();
    m_pDevice = m_pManager->createAutoCADDevice(widget());
    CRect client;
    GetClientRect(&client);
    // Size messages that arrived before the device existed were dropped by onSizeDevice, so the
    // present client size is handed over here.
    m_pDevice->onSize(client.Width(), client.Height());
    m_pView = m_pFactory->createView(nullptr, false);
    if (createMainModel)
    {
        m_pModel = m_pManager->createAutoCADModel();
        // Only a model made here carries this mark, and clearAll destroys the main model only
        // under it.
        m_bOwnModel = 1;
    }
    // The ghost model is made with or without a main model; it takes the orbit circle and the
    // drawables added as ghosts.
    m_pGhostModel = m_pFactory->createModel(AcGsModel::kDirect);
    m_pDevice->add(m_pView);

    AcGePoint3d center;
    AcGeVector3d direction;
    if (AcDbViewportTableRecord* active = vdGsViewer::openActiveViewport(vdGsViewer::workingDatabase()))
    {
        center = vdGsViewer::viewCenter();
        direction = active->viewDirection();
        active->close();
    }
    // The field of one by one unit is only a start; initFromDrawing fits it to the drawing's
    // extents afterwards.
    m_pView->setView(center + direction, center, AcGeVector3d(0.0, 1.0, 0.0), 1.0, 1.0, AcGsView::kParallel);
}

Acad::ErrorStatus VdGsViewer::initFromDrawing(AcDbDatabase* database, const wchar_t* blockName)
{
    // The old content goes before the checks, so a failed call leaves an empty view and not the
    // previous block.
    if (m_pView != nullptr)
        m_pView->eraseAll();
    if (database == nullptr)
        return Acad::eNullBlockName;
    AcDbBlockTable* blocks = nullptr;
    Acad::ErrorStatus es = database->getBlockTable(blocks, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    AcDbBlockTableRecord* block = nullptr;
    es = blocks->getAt(blockName, block, AcDb::kForRead);
    blocks->close();
    if (es != Acad::eOk)
        return es;

    // Comes after the lookup, so that a wrong block name builds no graphics objects.
    init(true);

    const AcGePoint3d low = database->extmin();
    const AcGePoint3d high = database->extmax();
    const AcGePoint3d middle = low + 0.5 * (high - low);

    double height = 0.0, width = 0.0, twist = 0.0;
    AcGePoint3d target;
    AcGeVector3d direction;
    // An unreadable viewport leaves the zeros set above in place, and the zero direction is what
    // the next step tests for. Of the results only direction and twist are used; the target and
    // field come from the extents.
    getActiveViewPortInfo(height, width, target, direction, twist, false);
    // A drawing without an active viewport is seen from above.
    direction = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.normal();
    AcGeVector3d xAxis = direction.perpVector().normal();
    // The direction runs from the target to the eye, so its negative is the line of sight, about
    // which the twist turns the view.
    xAxis.rotateBy(twist, -direction);
    // This order of the factors keeps the axes right-handed: direction (0, 0, 1) and x axis (1, 0,
    // 0) give y axis (0, 1, 0).
    const AcGeVector3d yAxis = direction.crossProduct(xAxis);

    // The extents box as the view sees it.
    const AcGeMatrix3d toView =
        AcGeMatrix3d::alignCoordSys(middle, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, middle,
                                    xAxis, yAxis, direction)
            .inverse();
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    // In a slanted view any corner can be the outermost, so all eight are measured. Bits 0, 1 and
    // 2 of the index choose high or low for x, y and z: corner 5 has high x, low y and high z.
    // Corner 0 sets all four limits, so that the zeros they start with do not count as a point of
    // the box.
    for (int corner = 0; corner < 8; ++corner)
    {
        const AcGePoint3d p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        const AcGePoint3d q = toView * p;
        if (corner == 0 || q.x < minX)
            minX = q.x;
        if (corner == 0 || q.x > maxX)
            maxX = q.x;
        if (corner == 0 || q.y < minY)
            minY = q.y;
        if (corner == 0 || q.y > maxY)
            maxY = q.y;
    }

    if (m_pView != nullptr)
    {
        // The middle keeps its place under toView, so the limits lie evenly around it and it can
        // serve as target. With the view axes along world x and y, a box from (0, 0, 0) to (100,
        // 50, 0) gives the target (50, 25, 0) and a field of 100 by 50.
        m_pView->setView(middle + direction, middle, yAxis, maxX - minX, maxY - minY, AcGsView::kParallel);
        m_pView->add(block, m_pModel);
    }
    // The id stays usable after the block is closed and is what isEqualInitDrawableData compares.
    m_idBlock = block->objectId();
    block->close();
    return Acad::eOk;
}

void VdGsViewer::clearAll()
{
    // The order matters: the drawables leave the view and the view leaves the device, then the
    // factory deletes the view and ghost model it made, and last the manager destroys its main
    // model and the device. Destroying the device first would leave the view attached to something
    // that is gone.
    if (m_pView != nullptr)
        m_pView->eraseAll();
    if (m_pDevice != nullptr)
        m_pDevice->eraseAll();
    if (m_pFactory != nullptr)
    {
        if (m_pView != nullptr)
            m_pFactory->deleteView(m_pView);
        if (m_pGhostModel != nullptr)
            m_pFactory->deleteModel(m_pGhostModel);
    }
    if (m_pManager != nullptr)
    {
        if (m_pModel != nullptr && m_bOwnModel)
            m_pManager->destroyAutoCADModel(m_pModel);
        if (m_pDevice != nullptr)
            m_pManager->destroyAutoCADDevice(m_pDevice);
    }
    // The visual aids were given the view by showOrbitCircle and must not keep it beyond its
    // deletion.
    m_visualAids.setView(nullptr);
    m_pView = nullptr;
    m_pGhostModel = nullptr;
    m_pModel = nullptr;
    m_bOwnModel = 0;
    m_pDevice = nullptr;
    m_pFactory = nullptr;
    m_pManager = nullptr;
}

// ---- Wrappers of view, device and model ------------------------------------------------------------

void VdGsViewer::setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector,
                         double fieldWidth, double fieldHeight, AcGsView::Projection projection)
{
    if (m_pView != nullptr)
        m_pView->setView(position, target, upVector, fieldWidth, fieldHeight, projection);
}

AcGePoint3d VdGsViewer::viewPosition() const
{
    return m_pView != nullptr ? m_pView->position() : AcGePoint3d();
}

AcGePoint3d VdGsViewer::viewTarget() const
{
    return m_pView != nullptr ? m_pView->target() : AcGePoint3d();
}

AcGeVector3d VdGsViewer::viewUpVector() const
{
    return m_pView != nullptr ? m_pView->upVector() : AcGeVector3d();
}

double VdGsViewer::fieldWidth() const
{
    return m_pView != nullptr ? m_pView->fieldWidth() : 0.0;
}

double VdGsViewer::fieldHeight() const
{
    return m_pView != nullptr ? m_pView->fieldHeight() : 0.0;
}

void VdGsViewer::orbit(double x, double y)
{
    if (m_pView != nullptr)
        m_pView->orbit(x, y);
}

bool VdGsViewer::add(AcGiDrawable* drawable, bool ghost)
{
    if (m_pView == nullptr)
        return false;
    return m_pView->add(drawable, ghost ? m_pGhostModel : m_pModel);
}

void VdGsViewer::eraseAll()
{
    if (m_pView != nullptr)
        m_pView->eraseAll();
}

AcGsView* VdGsViewer::cloneView(bool cloneViewParameters, bool cloneGeometry)
{
    // The clone is not recorded here and clearAll deletes only m_pView, so the clone is left to
    // the caller.
    return m_pView != nullptr ? m_pView->clone(cloneViewParameters, cloneGeometry) : nullptr;
}

void VdGsViewer::setMode(AcGsView::RenderMode mode)
{
    if (m_pView != nullptr)
        m_pView->setMode(mode);
}

void VdGsViewer::invalidateModel(AcGsModel::InvalidationHint hint)
{
    if (m_pModel != nullptr)
        m_pModel->invalidate(hint);
}

void VdGsViewer::setBackgroundColor(AcGsColor color)
{
    if (m_pDevice != nullptr)
        m_pDevice->setBackgroundColor(color);
}

void VdGsViewer::invalidateView()
{
    if (m_pView != nullptr)
        m_pView->invalidate();
}

void VdGsViewer::invalidateCachedViewportGeometry()
{
    if (m_pView != nullptr)
        m_pView->invalidateCachedViewportGeometry();
}

void VdGsViewer::onSizeDevice(int width, int height)
{
    if (m_pDevice != nullptr)
        m_pDevice->onSize(width, height);
}

void VdGsViewer::updateView()
{
    if (m_pView == nullptr)
        return;
    incDrawPreviewCount();
    m_pView->update();
    decDrawPreviewCount();
}

void VdGsViewer::updateDevice(AcGsDCRect* rect)
{
    if (m_pDevice == nullptr)
        return;
    incDrawPreviewCount();
    m_pDevice->update(rect);
    decDrawPreviewCount();
}

int VdGsViewer::isEqualInitDrawableData(const VdGsViewer& other) const
{
    return m_idBlock == other.m_idBlock ? 1 : 0;
}

// ---- Coordinates -----------------------------------------------------------------------------------

AcGeMatrix3d VdGsViewer::pixelMatrix() const
{
    // Uses the view without a test, so callers check it first. The new third row passes world z
    // through unchanged; in the inverse, a device point with z = 0 therefore comes out at world z
    // = 0.
    AcGeMatrix3d matrix = m_pView->worldToDeviceMatrix();
    matrix(2, 0) = 0.0;
    matrix(2, 1) = 0.0;
    matrix(2, 2) = 1.0;
    matrix(2, 3) = 0.0;
    return matrix;
}

int VdGsViewer::clientHeight() const
{
    CRect client;
    GetClientRect(&client);
    return client.bottom - client.top;
}

AcGePoint3d VdGsViewer::vcsToWcs(CPoint point)
{
    if (m_pView == nullptr)
        return AcGePoint3d();
    // Device y counts upwards from the bottom.
    const AcGePoint3d device(point.x, clientHeight() - point.y, 0.0);
    // In a window 200 pixels high, client row 30 is device y 170, and wcsToVcs turns 170 back into
    // row 30.
    return pixelMatrix().inverse() * device;
}

CPoint VdGsViewer::wcsToVcs(const AcGePoint3d& point)
{
    if (m_pView == nullptr)
        return CPoint(0, 0);
    const AcGePoint3d device = pixelMatrix() * point;
    // Rounding to the nearest pixel keeps the round trip exact: a device x that comes back as
    // 169.9999999 is still 170, where truncation would give 169.
    return CPoint(static_cast<int>(std::lround(device.x)), clientHeight() - static_cast<int>(std::lround(device.y)));
}

AcGePoint3d VdGsViewer::getWCSPoint(CPoint point)
{
    if (m_pView == nullptr)
        return AcGePoint3d();
    AcGsDCRect rect;
    m_pView->getViewport(rect);
    const long left = rect.m_min.x, top = rect.m_min.y, right = rect.m_max.x, bottom = rect.m_max.y;
    const double field = std::min(m_pView->fieldWidth(), m_pView->fieldHeight());
    // World units per pixel along the smaller side. With a viewport from (0, 0) to (399, 199), a
    // field of 400 by 200 and the view at (10, 20), k is 200 / 200 = 1, the middle pixel is (199,
    // 99), and pixel (249, 99) gives (60, 20, 0).
    const double k = field / static_cast<double>(std::min(right, bottom) + 1);
    const AcGePoint3d position = m_pView->position();
    return AcGePoint3d(position.x + static_cast<double>(point.x - (right - left) / 2) * k,
                       position.y - static_cast<double>(point.y - (bottom - top) / 2) * k, 0.0);
}

bool VdGsViewer::getActiveViewPortInfo(double& height, double& width, AcGePoint3d& target, AcGeVector3d& viewDir,
                                       double& twist, bool useViewCtr)
{
    AcDbDatabase* database = vdGsViewer::workingDatabase();
    if (database == nullptr)
        return false;
    AcDbViewportTableRecord* active = vdGsViewer::openActiveViewport(database);
    if (active == nullptr)
        return true;
    height = active->height();
    width = active->width();
    target = useViewCtr ? vdGsViewer::viewCenter() : active->target();
    viewDir = active->viewDirection();
    twist = active->viewTwist();
    active->close();
    return true;
}

void VdGsViewer::zoomWindow(const AcGePoint3d& first, const AcGePoint3d& second)
{
    // The corners may come in either order, since only their middle and absolute differences
    // count: (10, 20) and (4, 12) give the middle (7, 16) and a field of 6 by 8.
    const AcGePoint3d middle = first + 0.5 * (second - first);
    setView(middle + AcGeVector3d(0.0, 0.0, 1.0), middle, AcGeVector3d(0.0, 1.0, 0.0), std::fabs(second.x - first.x),
            std::fabs(second.y - first.y), AcGsView::kParallel);
    Invalidate();
}

// ---- Mouse modes -------------------------------------------------------------------------------------

void VdGsViewer::showOrbitCircle(bool show)
{
    if (m_pView == nullptr)
        return;
    if (show)
    {
        // The aids get the view before they are added to it, so that it is known by the time the
        // circle is first drawn.
        m_visualAids.setView(m_pView);
        m_pView->add(&m_visualAids, m_pGhostModel);
    }
    else
        m_pView->erase(&m_visualAids);
}

void VdGsViewer::setMouseMode(eViewerMode mode)
{
    showOrbitCircle(mode == kOrbit);
    Invalidate();
    m_eMouseMode = mode;
}

void VdGsViewer::OnViewSelect()
{
    m_eMouseMode = kSelect;
}

void VdGsViewer::OnViewPan()
{
    setMouseMode(kPan);
}

void VdGsViewer::OnViewZoom()
{
    setMouseMode(kZoom);
}

void VdGsViewer::OnViewOrbit()
{
    setMouseMode(kOrbit);
}

void VdGsViewer::OnViewCancel()
{
    endPointInput(RTCAN);
}

// ---- Point input -------------------------------------------------------------------------------------

void VdGsViewer::endPointInput(int result)
{
    // The first result wins: when Escape is followed by a loss of focus, the flag is already down
    // and RTCAN stays.
    if (!m_bGetPoint)
        return;
    m_bGetPoint = 0;
    m_nGetPointResult = result;
}

void VdGsViewer::removeRubberBand()
{
    if (m_pRubberLine == nullptr)
        return;
    // The view shows the line without owning it, so the line is taken off before the delete;
    // otherwise the view would keep a pointer to freed memory.
    if (m_pView != nullptr)
        m_pView->erase(m_pRubberLine);
    delete m_pRubberLine;
    m_pRubberLine = nullptr;
}

void VdGsViewer::moveRubberBand(CPoint point)
{
    removeRubberBand();
    // The line is put into no database, so this object owns it and removeRubberBand deletes it.
    m_pRubberLine = new AcDbLine(m_ptBase, vcsToWcs(point));
    m_pRubberLine->setColorIndex(7);
    add(m_pRubberLine, false);
}

int VdGsViewer::getPoint(AcGePoint3d& point, int centerCursor, const AcGePoint3d* basePoint)
{
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // The cursor is confined to the client area so that the click lands in this window. No state
    // has changed yet, so a failure can return without undoing anything.
    if (m_hWnd == nullptr || !ClipCursor(&client))
        return RTERROR;
    if (centerCursor)
        SetCursorPos((client.left + client.right) / 2, (client.top + client.bottom) / 2);

    // A left click ends the input only in select mode, so that mode is forced here. The former
    // mode comes back after the loop, even if another was picked from the menu meanwhile.
    const eViewerMode savedMode = m_eMouseMode;
    m_eMouseMode = kSelect;
    m_bGetPoint = 1;
    m_nGetPointResult = RTNORM;
    m_pRubberLine = nullptr;
    m_bRubberBand = basePoint != nullptr ? 1 : 0;
    if (basePoint != nullptr)
    {
        m_ptBase = *basePoint;
        // The first line runs to where the cursor is now, after any centring, so that the band
        // shows before the mouse moves.
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        moveRubberBand(CPoint(cursor.x, cursor.y));
    }

    // The loop dispatches messages, so this window's handlers run inside this call, and the one
    // that calls endPointInput ends it. AfxPumpMessage answers 0 when the application is quitting;
    // no click can be waited for then.
    while (m_bGetPoint)
        if (!AfxPumpMessage())
        {
            endPointInput(RTERROR);
            break;
        }

    // Each way out of the loop passes here, so the cursor is freed and the band removed after an
    // error or a cancel too.
    ClipCursor(nullptr);
    m_eMouseMode = savedMode;
    removeRubberBand();
    m_bRubberBand = 0;
    // The window may have been destroyed while the loop ran.
    if (m_hWnd != nullptr)
        Invalidate();
    if (m_nGetPointResult != RTNORM)
        return m_nGetPointResult;
    // The left click stored its pixel in m_ptLast; on the other results the caller's point stays
    // as it was.
    point = vcsToWcs(m_ptLast);
    return RTNORM;
}

int VdGsViewer::getPoint(AcGePoint2d&)
{
    m_eMouseMode = kSelect;
    return 0;
}

int VdGsViewer::getDist(double&)
{
    return 0;
}

// ---- Messages ----------------------------------------------------------------------------------------

BOOL VdGsViewer::OnEraseBkgnd(CDC*)
{
    return TRUE; // the device paints every pixel
}

void VdGsViewer::OnPaint()
{
    // The CPaintDC lives only in the inner block, and its destructor ends the paint. Without it
    // the update region would stay set and Windows would keep sending WM_PAINT.
    incDrawPreviewCount();
    {
        // The paint is validated; the device paints the window itself.
        CPaintDC dc(this);
    }
    // The view is marked as out of date first, because the window may need repainting although
    // nothing in the scene has changed.
    invalidateView();
    if (m_pView != nullptr)
    {
        incDrawPreviewCount();
        m_pView->update();
        decDrawPreviewCount();
    }
    decDrawPreviewCount();
}

void VdGsViewer::trackball(CPoint last, CPoint current)
{
    // The caller makes sure that there is a view. The sphere sits in the middle of the viewport
    // with 0.4 of its smaller side as radius: 500 by 300 pixels give the centre (250, 150) and the
    // radius 120.
    AcGsDCRect rect;
    m_pView->getViewport(rect);
    const long left = rect.m_min.x, top = rect.m_min.y;
    const long width = rect.m_max.x - left + 1;
    const long height = rect.m_max.y - top + 1;
    const int cx = static_cast<int>(width * 0.5 + left);
    const int cy = static_cast<int>(height * 0.5 + top);
    const float radius = 0.4f * static_cast<float>(std::min(width, height));
    if (!(radius > 0.0f))
        return;
    const AcGeVector3d from = vdGsViewer::trackballPoint(last, cx, cy, radius);
    const AcGeVector3d to = vdGsViewer::trackballPoint(current, cx, cy, radius);
    // The cross product points along the axis of the turn, and its length is the sine of the angle
    // between the two vectors. A drag from the centre to the right by half the radius goes from
    // (0, 0, 1) to (0.5, 0, 0.866): the axis is (0, 0.5, 0), roll is 0, the elevation is two
    // quarter turns and the angle is 30 degrees.
    const AcGeVector3d axis = from.crossProduct(to);
    const double roll = std::atan2(axis.x, axis.y);
    const double length = axis.length();
    // The clamp keeps rounding from pushing the cosine past 1, where acos has no result. With no
    // axis the division is skipped; the angle is then 0 and the steps below cancel out.
    const double elevation =
        length != 0.0 ? std::acos(std::clamp(axis.z / length, -1.0, 1.0)) + vdGsViewer::kQuarterTurn : vdGsViewer::kQuarterTurn;
    // The first two steps line the view up with the axis, the third makes the turn, and the last
    // two undo the first two in reverse order, so that only the turn remains.
    m_pView->roll(roll);
    m_pView->orbit(0.0, elevation);
    m_pView->orbit(std::asin(std::min(length, 1.0)), 0.0);
    m_pView->orbit(0.0, -elevation);
    m_pView->roll(-roll);
}

void VdGsViewer::OnMouseMove(UINT flags, CPoint point)
{
    if (m_pView == nullptr)
    {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    // The band follows the cursor whether or not a drag runs, so it is handled before the return
    // below.
    if (m_bGetPoint && m_bRubberBand)
    {
        moveRubberBand(point);
        Invalidate();
    }
    if (!m_bPanning && !m_bZooming && !m_bOrbiting)
        return;
    // Panning goes before zooming and zooming before orbiting when several flags are set, as with
    // the middle button pressed during a left drag. A zoom step is a fixed factor per message:
    // 0.98 when the cursor moved down, otherwise 1.02.
    if (m_bPanning)
    {
        // The pixel offset is taken from device through world to eye coordinates for dolly. It is
        // a vector, so the matrix translations do not touch it. The camera moves against the
        // cursor and the scene so follows it: from (100, 100) to (110, 95) the offset is (-10,
        // -5).
        const AcGeMatrix3d deviceToEye = m_pView->viewingMatrix() * m_pView->worldToDeviceMatrix().inverse();
        const AcGeVector3d offset = deviceToEye * AcGeVector3d(m_ptLast.x - point.x, point.y - m_ptLast.y, 0.0);
        m_pView->dolly(offset);
    }
    else if (m_bZooming)
        m_pView->zoom(point.y - m_ptLast.y < 1 ? 1.02 : 0.98);
    else
        trackball(m_ptLast, point);
    Invalidate();
    // Each step starts where the last one ended, so offsets do not add up over the drag.
    m_ptLast = point;
}

BOOL VdGsViewer::OnMouseWheel(UINT, short delta, CPoint point)
{
    // Only the sign of delta counts, not how far the wheel was turned.
    if (m_pView != nullptr)
        m_pView->zoom(delta < 0 ? 0.7 : 1.3);
    if (m_bGetPoint && m_bRubberBand && m_pView != nullptr)
    {
        // The wheel message brings screen coordinates, unlike the other mouse messages here. The
        // band is rebuilt after the zoom, because another world point now lies under the cursor.
        ScreenToClient(&point);
        moveRubberBand(point);
    }
    Invalidate();
    return TRUE;
}

BOOL VdGsViewer::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (hitTest != HTCLIENT)
        return CWnd::OnSetCursor(wnd, hitTest, message);
    // Key messages go to the window with the focus, so it is taken as soon as the cursor is over
    // the control; Escape can then reach it.
    SetFocus();
    switch (m_eMouseMode)
    {
    case kSelect:
        SetCursor(m_hCursorSelect);
        break;
    case kZoom:
        SetCursor(m_hCursorZoom);
        break;
    case kPan:
        SetCursor(m_hCursorPan);
        break;
    case kOrbit:
        SetCursor(m_hCursorOrbit);
        break;
    }
    return TRUE;
}

void VdGsViewer::OnMButtonDown(UINT, CPoint point)
{
    // The capture keeps moves and the button's release coming when the cursor leaves the window;
    // otherwise the pan would not end there.
    SetCapture();
    m_bPanning = 1;
    // Set by hand, because Windows sends no WM_SETCURSOR while the mouse is captured.
    SetCursor(m_hCursorPan);
    m_ptLast = point;
    if (m_eMouseMode == kOrbit)
    {
        showOrbitCircle(false);
        Invalidate();
    }
}

void VdGsViewer::OnMButtonUp(UINT, CPoint)
{
    m_bPanning = 0;
    if (m_eMouseMode == kOrbit)
    {
        showOrbitCircle(true);
        Invalidate();
    }
    ReleaseCapture();
}

void VdGsViewer::OnLButtonDown(UINT, CPoint point)
{
    switch (m_eMouseMode)
    {
    case kPan:
        m_bPanning = 1;
        break;
    case kZoom:
        m_bZooming = 1;
        break;
    case kOrbit:
        m_bOrbiting = 1;
        break;
    case kSelect:
        // Stored before the input ends, since getPoint reads it after its loop. Select mode starts
        // no drag and needs no capture.
        m_ptLast = point;
        endPointInput(RTNORM);
        return;
    }
    SetCapture();
    m_ptLast = point;
}

void VdGsViewer::OnLButtonUp(UINT, CPoint)
{
    // All three are cleared, because the mode may have changed since the button went down.
    m_bPanning = 0;
    m_bZooming = 0;
    m_bOrbiting = 0;
    ReleaseCapture();
}

void VdGsViewer::OnRButtonDown(UINT, CPoint point)
{
    // The menu is loaded from this module's resources, so its handle goes on top for the time
    // being; the pop at the end must match this push.
    acDocManager->pushResourceHandle(vdbsGetInstance());
    CMenu menu;
    if (menu.LoadMenu(IDR_VDGS_VIEWER_MENU))
        if (CMenu* popup = menu.GetSubMenu(0))
        {
            popup->DeleteMenu(ID_VDGS_REFRESH, MF_BYCOMMAND);
            popup->EnableMenuItem(ID_VDGS_ORBIT, MF_BYCOMMAND | (m_bOrbitEnabled ? MF_ENABLED : MF_GRAYED));
            // Select and cancel act on a point input, so they are greyed while none runs.
            const UINT pointInput = m_bGetPoint ? MF_ENABLED : MF_GRAYED;
            popup->EnableMenuItem(ID_VDGS_SELECT, MF_BYCOMMAND | pointInput);
            popup->EnableMenuItem(ID_VDGS_CANCEL, MF_BYCOMMAND | pointInput);
            const UINT checked = m_eMouseMode == kSelect ? ID_VDGS_SELECT
                                 : m_eMouseMode == kZoom ? ID_VDGS_ZOOM
                                 : m_eMouseMode == kPan  ? ID_VDGS_PAN
                                                         : ID_VDGS_ORBIT;
            popup->CheckMenuItem(checked, MF_BYCOMMAND | MF_CHECKED);
            CPoint screen = point;
            ClientToScreen(&screen);
            // The flag stands for the whole call, which returns only when the menu has closed.
            m_bMenuShown = true;
            popup->TrackPopupMenu(TPM_LEFTBUTTON, screen.x, screen.y, this);
            m_bMenuShown = false;
        }
    // This destroys the popup as well, which GetSubMenu only lent.
    menu.DestroyMenu();
    acDocManager->popResourceHandle();
}

void VdGsViewer::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    CWnd::OnKeyDown(ch, repeat, flags);
    if (ch == VK_ESCAPE)
        endPointInput(RTCAN);
}

void VdGsViewer::OnDestroy()
{
    // The loop in getPoint must end here, or it would wait for a click on a window that is gone.
    endPointInput(RTERROR);
    CWnd::OnDestroy();
}

void VdGsViewer::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    // The context menu takes the keyboard for a while; the window keeps the focus meanwhile.
    if (!m_bMenuShown)
        endPointInput(RTERROR);
}

void VdGsViewer::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    onSizeDevice(cx, cy);
}

void VdGsViewer::OnShowWindow(BOOL, UINT)
{
}

BOOL VdGsViewer::PreTranslateMessage(MSG* msg)
{
    if (msg != nullptr && (msg->message == WM_DESTROY || (msg->message == WM_KILLFOCUS && !m_bMenuShown)))
        endPointInput(RTERROR);
    // Escape during a point input cancels the input, not the dialog around the control.
    if (msg != nullptr && m_bGetPoint && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
    {
        // TRUE marks the message as handled, so it is not dispatched and the dialog does not see
        // the key.
        endPointInput(RTCAN);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}
