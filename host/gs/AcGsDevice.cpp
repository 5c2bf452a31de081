/*
 * Paints a list of views into one off-screen picture and shows it on a widget when there is one.
 * Changes only mark the device stale; update redraws if the device or one of its views is stale,
 * then paints the widget or asks it to repaint. Device and view refer to each other, so add, erase
 * and eraseAll change both sides together. Views are unlinked here, not deleted.
 */
#include "gs/AcGsDevice.h"

#include "gs/AcGsView.h"
#include "gs/GsRenderer.h"
#include "gs/GsWidgetPainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

struct AcGsDevice::Impl
{
    // Declared before the painter that is handed it, so the painter is destroyed first.
    QImage picture;
    std::unique_ptr<vdhost::GsWidgetPainter> painter;
};

AcGsDevice::AcGsDevice(QWidget* widget) : m_impl(std::make_unique<Impl>())
{
    if (widget != nullptr)
    {
        m_impl->painter = std::make_unique<vdhost::GsWidgetPainter>(widget, m_impl->picture);
        m_width = widget->width();
        m_height = widget->height();
    }
}

AcGsDevice::~AcGsDevice()
{
    eraseAll();
}

bool AcGsDevice::add(AcGsView* view)
{
    // A view sits on one device at a time; one already placed, even on this device, is refused.
    if (view == nullptr || view->device() != nullptr)
        return false;
    m_views.push_back(view);
    view->setDevice(this);
    m_valid = false;
    return true;
}

bool AcGsDevice::erase(AcGsView* view)
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return false;
    m_views.erase(found);
    view->setDevice(nullptr);
    m_valid = false;
    return true;
}

void AcGsDevice::eraseAll()
{
    // The list is emptied before the views are told, so none is still listed while its setDevice
    // runs.
    const std::vector<AcGsView*> views = std::move(m_views);
    m_views.clear();
    for (AcGsView* view : views)
        view->setDevice(nullptr);
    m_valid = false;
}

AcGsView* AcGsDevice::viewAt(int index) const
{
    if (index < 0 || index >= numViews())
        return nullptr;
    return m_views[static_cast<size_t>(index)];
}

void AcGsDevice::onSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    // The views' matrices follow the size.
    for (AcGsView* view : m_views)
        view->changed();
    m_valid = false;
}

void AcGsDevice::invalidate()
{
    m_valid = false;
}

// No partial redraw is kept: any rectangle makes the whole picture stale.
void AcGsDevice::invalidate(const AcGsDCRect&)
{
    invalidate();
}

bool AcGsDevice::isValid() const
{
    return !needsRedraw();
}

bool AcGsDevice::needsRedraw() const
{
    if (!m_valid)
        return true;
    return std::any_of(m_views.begin(), m_views.end(), [](const AcGsView* view) { return !view->isValid(); });
}

void AcGsDevice::setBackgroundColor(const AcGsColor& color)
{
    if (color.m_red == m_background.m_red && color.m_green == m_background.m_green &&
        color.m_blue == m_background.m_blue)
        return;
    m_background = color;
    m_valid = false;
}

void AcGsDevice::redraw()
{
    QImage& picture = m_impl->picture;
    // An empty size gives a null image and skips the drawing, yet everything is still marked valid
    // below, so update does not redraw it each time.
    if (picture.width() != m_width || picture.height() != m_height)
        picture = m_width > 0 && m_height > 0 ? QImage(m_width, m_height, QImage::Format_RGB32) : QImage();
    if (!picture.isNull())
    {
        picture.fill(QColor(m_background.m_red, m_background.m_green, m_background.m_blue));
        // The foreground (ACI 7) contrasts with the background.
        const int luminance = (299 * m_background.m_red + 587 * m_background.m_green + 114 * m_background.m_blue) / 1000;
        // Pure blue has luminance 114 * 255 / 1000 = 29 and gets white; a grey of 200 gets black.
        const Adesk::UInt32 foreground = luminance < 128 ? 0xFFFFFF : 0x000000;
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const Adesk::UInt32 background = (Adesk::UInt32(m_background.m_red) << 16) |
                                         (Adesk::UInt32(m_background.m_green) << 8) | m_background.m_blue;
        vdhost::GsRenderer renderer(painter, m_height, foreground, background);
        // Views are drawn in the order they were added, so a later one can cover an earlier one.
        for (AcGsView* view : m_views)
            renderer.drawView(*view);
    }
    for (AcGsView* view : m_views)
        view->m_valid = true;
    m_valid = true;
}

void AcGsDevice::update(AcGsDCRect* updatedRect)
{
    // Must be read before redraw, which makes the device valid again.
    const bool redrawn = needsRedraw();
    if (redrawn)
        redraw();
    if (updatedRect != nullptr)
        *updatedRect = redrawn && m_width > 0 && m_height > 0
                           ? AcGsDCRect(AcGsDCPoint(0, 0), AcGsDCPoint(m_width - 1, m_height - 1))
                           : AcGsDCRect();
    vdhost::GsWidgetPainter* painter = m_impl->painter.get();
    if (painter == nullptr || painter->widget() == nullptr)
        return;
    // During the widget's paint event the picture must go out even if nothing was redrawn. Outside
    // it, update() only schedules a repaint, needed just for a new picture.
    if (painter->widgetIsPainting())
        painter->paintPicture();
    else if (redrawn)
        painter->widget()->update();
}

QImage AcGsDevice::image() const
{
    return m_impl->picture;
}

QWidget* AcGsDevice::widget() const
{
    return m_impl->painter != nullptr ? m_impl->painter->widget() : nullptr;
}
