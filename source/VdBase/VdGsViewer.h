#pragma once
// The graphics preview control: a window that shows drawables, or one block of a drawing
// fitted to the drawing's extents, through a device, a view and models of the host's graphics
// system, and lets the user pan, zoom and orbit the view with the mouse and a context menu. It
// also runs a modal point input inside the window, with a rubber band from a base point.
//
// While it updates its view or device the control raises a class-wide draw-preview counter, so
// that objects drawing into the preview can tell (vdbsIsDrawPreview).
//
// Pixels: client pixels count from the window's top left corner, rows downwards. vcsToWcs maps
// a pixel's top left corner onto the view plane; wcsToVcs answers the client pixel whose top
// left corner lies nearest a point, so that the two are each other's inverse on pixels.

#include "VdBaseExport.h"
#include "VdGsVisualAids.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gs/AcGs.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"
#include "rx/AcadErrorStatus.h"
#include "ui/CWnd.h"

class AcDbDatabase;
class AcDbLine;
class AcGiDrawable;
class AcGsClassFactory;
class AcGsDevice;
class AcGsManager;

class VD_BASE_API VdGsViewer : public CWnd
{
    DECLARE_DYNAMIC(VdGsViewer)
public:
    // What a left drag does.
    enum eViewerMode
    {
        kSelect = 0,
        kZoom = 1,
        kPan = 2,
        kOrbit = 3
    };

    VdGsViewer();
    ~VdGsViewer() override;

    // Loads the cursors and, the first time once the window exists, makes the device (sized to
    // the window), the view, the ghost model and, with createMainModel, the main model; the
    // view looks along the working drawing's active viewport at VIEWCTR.
    void init(bool createMainModel);
    // Shows the block `blockName` of the database, fitted to the database's extents and seen as
    // the working drawing's active viewport sees. eNullBlockName (17) for a null database, the
    // status of the lookup for a block the database lacks.
    Acad::ErrorStatus initFromDrawing(AcDbDatabase* database, const wchar_t* blockName);
    // Takes the drawables off the view and deletes view, models and device.
    void clearAll();

    // Modal point input inside the window: RTNORM with the point under the left click, RTCAN
    // on Escape or the menu's cancel, RTERROR when the focus leaves the window, the window is
    // destroyed or the cursor cannot be confined to it. With basePoint a rubber band runs from
    // it to the cursor.
    int getPoint(AcGePoint3d& point, int centerCursor, const AcGePoint3d* basePoint);
    // Only switches the mouse to select mode; answers 0.
    int getPoint(AcGePoint2d& point);
    // Answers 0 and does nothing.
    int getDist(double& distance);

    // The plan point under a client pixel (for plan views).
    AcGePoint3d getWCSPoint(CPoint point);
    // The world point on the view plane under a client pixel.
    AcGePoint3d vcsToWcs(CPoint point);
    // The client pixel of a world point (see above).
    CPoint wcsToVcs(const AcGePoint3d& point);
    // The working drawing's active viewport: height, width, target (VIEWCTR with useViewCtr),
    // view direction and twist. False only without a working drawing; when the viewport cannot
    // be read nothing is written and the answer is true.
    bool getActiveViewPortInfo(double& height, double& width, AcGePoint3d& target, AcGeVector3d& viewDir,
                               double& twist, bool useViewCtr);
    // Plan view of the window between the corners.
    void zoomWindow(const AcGePoint3d& first, const AcGePoint3d& second);

    void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector,
                 double fieldWidth, double fieldHeight, AcGsView::Projection projection = AcGsView::kParallel);
    AcGePoint3d viewPosition() const;
    AcGePoint3d viewTarget() const;
    AcGeVector3d viewUpVector() const;
    double fieldWidth() const;
    double fieldHeight() const;
    void orbit(double x, double y);

    // Shows the drawable (not owned) with the ghost model or the main model; false without a
    // view or model, or when the view shows it already.
    bool add(AcGiDrawable* drawable, bool ghost);
    void eraseAll();
    AcGsView* cloneView(bool cloneViewParameters, bool cloneGeometry);
    void setMode(AcGsView::RenderMode mode);
    void invalidateModel(AcGsModel::InvalidationHint hint);
    void setBackgroundColor(AcGsColor color);
    void invalidateView();
    void invalidateCachedViewportGeometry();
    void onSizeDevice(int width, int height);
    void updateView();
    void updateDevice(AcGsDCRect* rect = nullptr);

    eViewerMode mouseMode() const { return m_eMouseMode; }
    // Orbit mode shows the orbit circle, the others hide it.
    void setMouseMode(eViewerMode mode);
    int orbitEnabled() const { return m_bOrbitEnabled; }
    void setOrbitEnabled(int enabled) { m_bOrbitEnabled = enabled; }
    AcDbObjectId blockId() const { return m_idBlock; }
    // Non-zero when both viewers show the same block.
    virtual int isEqualInitDrawableData(const VdGsViewer& other) const;

    // Non-zero while a preview update runs.
    static int isDrawPreview();
    // Preview updates running now, across all controls.
    static unsigned long sm_nDrawPreviewCount;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    static void incDrawPreviewCount();
    static void decDrawPreviewCount();

    AcGsView* view() const { return m_pView; }
    AcGsModel* model() const { return m_pModel; }
    AcGsModel* ghostModel() const { return m_pGhostModel; }
    AcGsDevice* device() const { return m_pDevice; }

    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnDestroy();
    void OnKillFocus(CWnd* newWnd);
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    void OnViewSelect();
    void OnViewPan();
    void OnViewZoom();
    void OnViewOrbit();
    void OnViewCancel();

    DECLARE_MESSAGE_MAP()

    VdGsVisualAids m_visualAids;
    eViewerMode m_eMouseMode = kPan;
    int m_bOrbitEnabled = 0;
    HCURSOR m_hCursorSelect = nullptr;
    HCURSOR m_hCursorPan = nullptr;
    HCURSOR m_hCursorZoom = nullptr;
    HCURSOR m_hCursorOrbit = nullptr;
    AcGsManager* m_pManager = nullptr;
    AcGsClassFactory* m_pFactory = nullptr;
    AcGsDevice* m_pDevice = nullptr;
    AcGsView* m_pView = nullptr;
    AcGsModel* m_pModel = nullptr;
    AcGsModel* m_pGhostModel = nullptr;
    int m_bOwnModel = 0;
    int m_bPanning = 0;
    int m_bZooming = 0;
    int m_bOrbiting = 0;
    CPoint m_ptLast;
    int m_bGetPoint = 0;
    int m_nGetPointResult;
    int m_bRubberBand = 0;
    AcDbLine* m_pRubberLine = nullptr;
    AcGePoint3d m_ptBase;
    AcDbObjectId m_idBlock;

private:
    // Ends a running point input with the result.
    void endPointInput(int result);
    // Replaces the rubber line by one from the base point to the pixel.
    void moveRubberBand(CPoint point);
    void removeRubberBand();
    // Shows or hides the orbit circle.
    void showOrbitCircle(bool show);
    // The trackball turn of a drag from `last` to `current`.
    void trackball(CPoint last, CPoint current);
    // The world-to-device matrix with its third row (0, 0, 1, 0): device x, y and the depth
    // along the line of sight, so that it can be inverted.
    AcGeMatrix3d pixelMatrix() const;
    int clientHeight() const;

    bool m_bMenuShown = false; // the context menu runs: its focus change is no focus loss
};
