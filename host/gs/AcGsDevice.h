#pragma once
// A device of the host's graphics system: a picture of a size in pixels that its views are
// drawn into by the software renderer (GsRenderer): the background colour first, then each
// view in its viewport in the order the views were added. A device of the manager's
// createAutoCADDevice is bound to a widget and paints the same picture on it; an offscreen
// device (createAutoCADOffScreenDevice) keeps it as an image. Drawing is antialiased in the
// same way everywhere, so a picture is the same on every machine.
//
// update() redraws the picture when the device or one of its views is not valid and then
// shows it on the widget: at once when called while the widget paints itself, otherwise the
// widget is asked to repaint (and paints the picture then). ACI 7 and colours that resolve
// to nothing draw in the foreground colour: white on a dark background, black on a light one.

#include "gs/AcGs.h"

#include <memory>
#include <vector>

class AcGsManager;
class AcGsView;
class QImage;
class QWidget;

class AcGsDevice
{
public:
    virtual ~AcGsDevice();
    AcGsDevice(const AcGsDevice&) = delete;
    AcGsDevice& operator=(const AcGsDevice&) = delete;

    // Views: add answers false for a null view or one on a device already; erase answers
    // false for a view not on this device. The device does not own its views.
    bool add(AcGsView* view);
    bool erase(AcGsView* view);
    void eraseAll();
    int numViews() const { return static_cast<int>(m_views.size()); }
    AcGsView* viewAt(int index) const;

    // The size in pixels; sizes below 0 count as 0 (an empty picture).
    void onSize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }

    void invalidate();
    void invalidate(const AcGsDCRect& rect); // the picture is redrawn whole
    bool isValid() const;
    // Redraws what is not valid; *updatedRect (when given) receives the rectangle redrawn,
    // the whole device or a null rectangle when nothing was.
    void update(AcGsDCRect* updatedRect = nullptr);

    void setBackgroundColor(const AcGsColor& color);
    AcGsColor getBackgroundColor() const { return m_background; }

    // The picture of the last update (a copy; an empty image before the first one).
    QImage image() const;
    // The widget the device paints on; null for an offscreen device.
    QWidget* widget() const;

private:
    friend class AcGsManager;
    friend class AcGsView;
    explicit AcGsDevice(QWidget* widget);

    bool needsRedraw() const;
    void redraw();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::vector<AcGsView*> m_views;
    int m_width = 0;
    int m_height = 0;
    bool m_valid = false;
    AcGsColor m_background;
};
