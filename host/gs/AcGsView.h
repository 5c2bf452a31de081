#pragma once
// A view of the host's graphics system: a camera (position, target, up vector, the field it
// shows at the target, parallel or perspective projection), the rectangle of its device it
// fills, and the drawables it shows, each with the model that caches its graphics.
//
// Coordinates:
// - eye (view) coordinates: origin at the target, x to the right on the screen, y up the
//   screen, z from the target towards the camera; viewingMatrix maps world to eye and keeps
//   lengths;
// - normalised coordinates: the viewport spans -1..1 in x and y (projectionMatrix maps eye to
//   them; for a perspective view a point's eye x and y shrink by D / (D - z), D the distance
//   from the camera to the target, and z keeps the scale of y);
// - device coordinates (AcGs.h): screenMatrix maps normalised coordinates onto the viewport's
//   pixels; worldToDeviceMatrix is the three together.
// The field is fitted into the viewport keeping its proportions: one world unit at the
// target is min(viewport width / field width, viewport height / field height) pixels, and
// the target lies at the middle of the viewport.
//
// Navigation turns the camera about the target, the picture the other way:
// - zoom(f): the field shrinks by f (f > 1 magnifies);
// - dolly(v): camera and target move by v, given in eye coordinates;
// - roll(a): the picture turns counter-clockwise on the screen by a radians (the up vector
//   turns about the line of sight);
// - orbit(x, y): the camera travels about the target, x radians to the right (about the up
//   vector), then y radians upwards (about the view's x axis);
// - pan(x, y): the camera turns where it stands: the target travels x radians to the right
//   (about the up vector through the camera), then y radians upwards.
// Every change invalidates the view; its device redraws it at the next update.

#include "gs/AcGs.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "db/AcDbObjectId.h"

#include <cstdint>
#include <memory>
#include <vector>

class AcGiDrawable;
class AcGsClassFactory;
class AcGsDevice;
class AcGsModel;

class AcGsView
{
public:
    enum Projection
    {
        kParallel,
        kPerspective
    };

    // How the drawables are drawn. The software renderer draws lines, fills and texts in
    // every mode but kBoundingBox, which draws the box of each drawable instead.
    enum RenderMode
    {
        kBoundingBox = -1,
        k2DOptimized = 0,
        kWireframe,
        kHiddenLine,
        kFlatShaded,
        kGouraudShaded,
        kFlatShadedWithWireframe,
        kGouraudShadedWithWireframe
    };

    // One drawable the view shows.
    struct Entry
    {
        AcGiDrawable* drawable = nullptr;
        AcGsModel* model = nullptr;
    };

    virtual ~AcGsView();
    AcGsView(const AcGsView&) = delete;
    AcGsView& operator=(const AcGsView&) = delete;

    // The camera. A zero up vector, an up vector along the line of sight or a field that is not
    // positive keeps the previous value; a position on the target keeps the previous
    // direction at the new target.
    void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector,
                 double fieldWidth, double fieldHeight, Projection projection = kParallel);
    AcGePoint3d position() const { return m_position; }
    AcGePoint3d target() const { return m_target; }
    AcGeVector3d upVector() const { return m_up; }
    double fieldWidth() const { return m_fieldWidth; }
    double fieldHeight() const { return m_fieldHeight; }
    bool isPerspective() const { return m_projection == kPerspective; }

    void zoom(double factor); // factor <= 0 is ignored
    void dolly(const AcGeVector3d& vector);
    void dolly(double x, double y, double z) { dolly(AcGeVector3d(x, y, z)); }
    void roll(double angle);
    void orbit(double x, double y);
    void pan(double x, double y);
    // Looks at the middle of the box, from the same direction and distance, with a field that
    // just holds the box as the view sees it. A box with min above max is ignored.
    void zoomExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);

    AcGeMatrix3d viewingMatrix() const;
    AcGeMatrix3d projectionMatrix() const;
    AcGeMatrix3d screenMatrix() const;
    AcGeMatrix3d worldToDeviceMatrix() const;
    // Pixels per world unit at the target (0 without a device or with an empty viewport).
    double pixelsPerUnit() const;

    // The part of the device the view fills, in normalised device coordinates (0..1 from the
    // lower left; the whole device after construction), or in window pixels (AcGs.h).
    void setViewport(const AcGePoint2d& lowerLeft, const AcGePoint2d& upperRight);
    void getViewport(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const;
    void getViewport(AcGsDCRect& rect) const; // a null rectangle without a device

    // Drawables. add answers false for a null drawable or model and when the drawable is shown
    // already; erase answers false when the drawable is not shown. The view does not own them.
    bool add(AcGiDrawable* drawable, AcGsModel* model);
    bool erase(AcGiDrawable* drawable);
    void eraseAll();
    const std::vector<Entry>& drawables() const { return m_entries; }

    // Validity: the view is redrawn at its device's next update while it is not valid.
    void invalidate();
    void invalidate(const AcGsDCRect& rect); // the view is redrawn whole
    // Drops the graphics its drawables drew for this view in particular (viewport draws).
    void invalidateCachedViewportGeometry();
    bool isValid() const { return m_valid; }
    // Redraws the view on its device (the device's update); nothing without a device.
    void update();

    void setMode(RenderMode mode);
    RenderMode mode() const { return m_mode; }

    // Layers hidden in this view only, when the view was created with per-view layer
    // visibility (otherwise freezeLayer answers false and hides nothing).
    bool freezeLayer(const AcDbObjectId& layerId);
    bool thawLayer(const AcDbObjectId& layerId);
    void clearFrozenLayers();
    bool isLayerFrozenInView(const AcDbObjectId& layerId) const;

    // With it set, a text whose box the viewport would cut is left out (texts wholly inside
    // are drawn); off after construction.
    void setWholeTextsOnly(bool wholeOnly) { m_wholeTextsOnly = wholeOnly; }
    bool wholeTextsOnly() const { return m_wholeTextsOnly; }

    // A new view (deleted through the class factory) with this view's camera, viewport and
    // mode when cloneViewParameters is set, and its drawables when cloneGeometry is set; it is
    // on no device.
    AcGsView* clone(bool cloneViewParameters = true, bool cloneGeometry = false);

    AcGsDevice* device() const { return m_device; }
    const AcGsClientViewInfo& clientViewInfo() const { return m_clientInfo; }
    // Changes with every change of the camera, viewport or device size: caches of view-
    // dependent graphics compare it.
    std::uint64_t sequence() const { return m_sequence; }

private:
    friend class AcGsClassFactory;
    friend class AcGsDevice;
    friend class AcGsModel;
    AcGsView(const AcGsClientViewInfo* clientInfo, bool layerVisibilityPerView);

    void changed();
    // Unit vectors of the eye frame in world coordinates.
    void eyeAxes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const;
    // The viewport in device pixels: left, bottom, width, height (device coordinates).
    bool viewportPixels(double& left, double& bottom, double& width, double& height) const;
    void setDevice(AcGsDevice* device);
    // The model lets go of a drawable (erased from its database).
    void dropDrawable(AcGiDrawable* drawable, AcGsModel* model);
    void dropModel(AcGsModel* model);

    AcGePoint3d m_position{0.0, 0.0, 1.0};
    AcGePoint3d m_target;
    AcGeVector3d m_up{0.0, 1.0, 0.0};
    double m_fieldWidth = 1.0;
    double m_fieldHeight = 1.0;
    Projection m_projection = kParallel;
    AcGePoint2d m_lowerLeft{0.0, 0.0};
    AcGePoint2d m_upperRight{1.0, 1.0};
    RenderMode m_mode = k2DOptimized;
    std::vector<Entry> m_entries;
    std::vector<AcDbObjectId> m_frozenLayers;
    bool m_layerVisibilityPerView = false;
    bool m_wholeTextsOnly = false;
    AcGsClientViewInfo m_clientInfo;
    AcGsDevice* m_device = nullptr;
    bool m_valid = false;
    std::uint64_t m_sequence = 1;
};
