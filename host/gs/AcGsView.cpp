/*
 * Holds a camera, a viewport given as fractions of the device, and a list of drawables with the
 * models that cache them. Camera changes end in changed, which raises the sequence number that
 * nodes compare and marks the view invalid. Pixel sizes, the projection's proportions and the
 * screen mapping rest on viewportPixels, which needs a device. The entries and the models' lists
 * of views mirror each other: add and erase update both sides, while dropDrawable and dropModel
 * let a model update this side only.
 */
#include "gs/AcGsView.h"

#include "gs/AcGsDevice.h"
#include "gs/AcGsModel.h"

#include <algorithm>
#include <cmath>

AcGsView::AcGsView(const AcGsClientViewInfo* clientInfo, bool layerVisibilityPerView)
    : m_layerVisibilityPerView(layerVisibilityPerView)
{
    if (clientInfo != nullptr)
        m_clientInfo = *clientInfo;
}

AcGsView::~AcGsView()
{
    // The models and the device keep bare pointers to the view, so both must let go of it before
    // it is gone.
    eraseAll();
    if (m_device != nullptr)
        m_device->erase(this);
}

void AcGsView::changed()
{
    // Nodes compare this number, so graphics drawn for the viewport are recorded again; a plain
    // invalidate leaves it alone and only asks for a redraw.
    ++m_sequence;
    invalidate();
}

void AcGsView::eyeAxes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const
{
    z = m_position - m_target;
    z = z.isZeroLength() ? AcGeVector3d::kZAxis : z.normal();
    // Removes the part of up that lies along z. With z (0.6, 0, 0.8) and up (0, 0, 1) this leaves
    // (-0.48, 0, 0.36), normalized to (-0.8, 0, 0.6), and x becomes (0, 1, 0).
    y = m_up - z * m_up.dotProduct(z);
    if (y.length() < 1e-12)
        y = z.perpVector();
    y.normalize();
    x = y.crossProduct(z).normal();
}

void AcGsView::setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector,
                       double fieldWidth, double fieldHeight, Projection projection)
{
    AcGeVector3d x, y, z;
    // The old axes and distance are read before anything is overwritten; they place the eye when
    // position and target coincide and give no direction.
    eyeAxes(x, y, z);
    const double distance = m_position.distanceTo(m_target);
    m_target = target;
    m_position = (position - target).isZeroLength() ? target + z * (distance > 0.0 ? distance : 1.0)
                                                                 : position;
    const AcGeVector3d direction = (m_position - m_target).normal();
    // An up vector along the line of sight fixes no rotation, so the previous one stays.
    if (!upVector.isZeroLength() && upVector.normal().crossProduct(direction).length() > 1e-12)
        m_up = upVector;
    if (fieldWidth > 0.0 && std::isfinite(fieldWidth))
        m_fieldWidth = fieldWidth;
    if (fieldHeight > 0.0 && std::isfinite(fieldHeight))
        m_fieldHeight = fieldHeight;
    m_projection = projection;
    changed();
}

void AcGsView::zoom(double factor)
{
    // Written as a negation so that NaN is refused too. A factor of 2 halves the field, and things
    // appear twice as large.
    if (!(factor > 0.0) || !std::isfinite(factor))
        return;
    m_fieldWidth /= factor;
    m_fieldHeight /= factor;
    changed();
}

void AcGsView::dolly(const AcGeVector3d& vector)
{
    AcGeVector3d x, y, z;
    eyeAxes(x, y, z);
    // The vector counts along the eye's own axes; moving both points by the same amount keeps
    // direction and distance.
    const AcGeVector3d move = x * vector.x + y * vector.y + z * vector.z;
    m_position += move;
    m_target += move;
    changed();
}

void AcGsView::roll(double angle)
{
    AcGeVector3d x, y, z;
    eyeAxes(x, y, z);
    // The minus sign tips the up vector towards x: a quarter turn puts it on the old x axis.
    m_up = AcGeMatrix3d::rotation(-angle, z) * y;
    changed();
}

void AcGsView::orbit(double x, double y)
{
    AcGeVector3d ex, ey, ez;
    eyeAxes(ex, ey, ez);
    // To the right about the up vector, then upwards about the turned x axis.
    const AcGeMatrix3d across = AcGeMatrix3d::rotation(x, ey, m_target);
    m_position = across * m_position;
    const AcGeVector3d turnedX = across * ex;
    const AcGeMatrix3d upwards = AcGeMatrix3d::rotation(-y, turnedX, m_target);
    m_position = upwards * m_position;
    // The first turn is about ey and leaves it as it was, so only the second is applied.
    m_up = upwards * ey;
    changed();
}

void AcGsView::pan(double x, double y)
{
    AcGeVector3d ex, ey, ez;
    eyeAxes(ex, ey, ez);
    // The mirror of orbit: the eye stays and the target swings around it. The signs are the
    // opposite of orbit's because the target lies on the other side, along minus z.
    const AcGeMatrix3d across = AcGeMatrix3d::rotation(-x, ey, m_position);
    m_target = across * m_target;
    const AcGeVector3d turnedX = across * ex;
    const AcGeMatrix3d upwards = AcGeMatrix3d::rotation(y, turnedX, m_position);
    m_target = upwards * m_target;
    m_up = upwards * ey;
    changed();
}

void AcGsView::zoomExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint)
{
    if (minPoint.x > maxPoint.x || minPoint.y > maxPoint.y || minPoint.z > maxPoint.z)
        return;
    AcGeVector3d x, y, z;
    eyeAxes(x, y, z);
    const AcGePoint3d middle = minPoint + (maxPoint - minPoint) * 0.5;
    const AcGeVector3d half = (maxPoint - minPoint) * 0.5;
    // Half the box's size along each eye axis.
    const double spanX = std::fabs(x.x) * half.x + std::fabs(x.y) * half.y + std::fabs(x.z) * half.z;
    const double spanY = std::fabs(y.x) * half.x + std::fabs(y.y) * half.y + std::fabs(y.z) * half.z;
    const double distance = m_position.distanceTo(m_target);
    m_target = middle;
    m_position = middle + z * (distance > 0.0 ? distance : 1.0);
    m_up = y;
    const double largest = std::max(spanX, spanY);
    if (largest > 0.0)
    {
        // A flat box still gets a positive field on both sides, since pixelsPerUnit divides by
        // them. A box 10 wide and 0 high gives 10 by 1e-8, and the width then decides the scale; a
        // single point keeps the old field.
        m_fieldWidth = 2.0 * std::max(spanX, largest * 1e-9);
        m_fieldHeight = 2.0 * std::max(spanY, largest * 1e-9);
    }
    changed();
}

bool AcGsView::viewportPixels(double& left, double& bottom, double& width, double& height) const
{
    if (m_device == nullptr)
        return false;
    const double w = m_device->width(), h = m_device->height();
    // Edges are rounded, not sizes, so neighbouring viewports meet without gap or overlap: on 101
    // pixels a split at 0.5 gives 51 and 50.
    left = std::round(m_lowerLeft.x * w);
    bottom = std::round(m_lowerLeft.y * h);
    width = std::round(m_upperRight.x * w) - left;
    height = std::round(m_upperRight.y * h) - bottom;
    return width > 0.0 && height > 0.0;
}

double AcGsView::pixelsPerUnit() const
{
    double left, bottom, width, height;
    if (!viewportPixels(left, bottom, width, height))
        return 0.0;
    // The smaller ratio fits the whole field: 100 by 50 units in 800 by 600 pixels gives 8, not
    // 12.
    return std::min(width / m_fieldWidth, height / m_fieldHeight);
}

AcGeMatrix3d AcGsView::viewingMatrix() const
{
    AcGeVector3d x, y, z;
    eyeAxes(x, y, z);
    AcGeMatrix3d m;
    const AcGeVector3d axes[3] = {x, y, z};
    for (int row = 0; row < 3; ++row)
    {
        m(row, 0) = axes[row].x;
        m(row, 1) = axes[row].y;
        m(row, 2) = axes[row].z;
        // Moves the target to the origin of eye space, so the eye sits at positive z.
        m(row, 3) = -(axes[row].x * m_target.x + axes[row].y * m_target.y + axes[row].z * m_target.z);
    }
    return m;
}

AcGeMatrix3d AcGsView::projectionMatrix() const
{
    // The eye rectangle the viewport shows: the field widened to the viewport's proportions.
    double visibleWidth = m_fieldWidth, visibleHeight = m_fieldHeight;
    double left, bottom, width, height;
    if (viewportPixels(left, bottom, width, height))
    {
        const double scale = std::min(width / m_fieldWidth, height / m_fieldHeight);
        visibleWidth = width / scale;
        visibleHeight = height / scale;
    }
    AcGeMatrix3d m;
    m(0, 0) = 2.0 / visibleWidth;
    m(1, 1) = 2.0 / visibleHeight;
    m(2, 2) = 2.0 / visibleHeight;
    if (m_projection == kPerspective)
    {
        const double distance = m_position.distanceTo(m_target);
        // Makes w equal 1 - z / distance: sizes are true in the target's plane, doubled halfway to
        // the eye, and w reaches 0 at the eye itself.
        if (distance > 0.0)
            m(3, 2) = -1.0 / distance;
    }
    return m;
}

AcGeMatrix3d AcGsView::screenMatrix() const
{
    AcGeMatrix3d m;
    double left, bottom, width, height;
    if (!viewportPixels(left, bottom, width, height))
        return m;
    m(0, 0) = width / 2.0;
    m(0, 3) = left + width / 2.0;
    m(1, 1) = height / 2.0;
    m(1, 3) = bottom + height / 2.0;
    m(2, 2) = height / 2.0;
    return m;
}

AcGeMatrix3d AcGsView::worldToDeviceMatrix() const
{
    return screenMatrix() * projectionMatrix() * viewingMatrix();
}

void AcGsView::setViewport(const AcGePoint2d& lowerLeft, const AcGePoint2d& upperRight)
{
    m_lowerLeft.set(std::clamp(std::min(lowerLeft.x, upperRight.x), 0.0, 1.0),
                    std::clamp(std::min(lowerLeft.y, upperRight.y), 0.0, 1.0));
    m_upperRight.set(std::clamp(std::max(lowerLeft.x, upperRight.x), 0.0, 1.0),
                     std::clamp(std::max(lowerLeft.y, upperRight.y), 0.0, 1.0));
    changed();
    if (m_device != nullptr)
        m_device->invalidate();
}

void AcGsView::getViewport(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const
{
    lowerLeft = m_lowerLeft;
    upperRight = m_upperRight;
}

void AcGsView::getViewport(AcGsDCRect& rect) const
{
    double left, bottom, width, height;
    if (!viewportPixels(left, bottom, width, height))
    {
        rect = AcGsDCRect();
        return;
    }
    const long deviceHeight = m_device->height();
    // Flips to rows counted from the top, both corners included: the lower half of a device 600
    // high gives rows 300 to 599.
    rect.m_min = AcGsDCPoint(long(left), deviceHeight - long(bottom + height));
    rect.m_max = AcGsDCPoint(long(left + width) - 1, deviceHeight - long(bottom) - 1);
}

bool AcGsView::add(AcGiDrawable* drawable, AcGsModel* model)
{
    if (drawable == nullptr || model == nullptr)
        return false;
    for (const Entry& entry : m_entries)
        if (entry.drawable == drawable)
            return false;
    m_entries.push_back({drawable, model});
    model->attach(drawable, this);
    invalidate();
    return true;
}

bool AcGsView::erase(AcGiDrawable* drawable)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& entry) { return entry.drawable == drawable; });
    if (found == m_entries.end())
        return false;
    AcGsModel* model = found->model;
    m_entries.erase(found);
    model->detach(drawable, this);
    invalidate();
    return true;
}

void AcGsView::eraseAll()
{
    const std::vector<Entry> entries = std::move(m_entries);
    m_entries.clear();
    for (const Entry& entry : entries)
        entry.model->detach(entry.drawable, this);
    invalidate();
}

void AcGsView::dropDrawable(AcGiDrawable* drawable, AcGsModel* model)
{
    // Called by the model, which removes its own record itself, so detach is not called back here.
    const auto before = m_entries.size();
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.drawable == drawable && entry.model == model; });
    if (m_entries.size() != before)
        invalidate();
}

void AcGsView::dropModel(AcGsModel* model)
{
    const auto before = m_entries.size();
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.model == model; });
    if (m_entries.size() != before)
        invalidate();
}

void AcGsView::invalidate()
{
    m_valid = false;
}

void AcGsView::invalidate(const AcGsDCRect&)
{
    invalidate();
}

void AcGsView::invalidateCachedViewportGeometry()
{
    for (const Entry& entry : m_entries)
        entry.model->invalidateViewDependent(entry.drawable);
    invalidate();
}

void AcGsView::update()
{
    if (m_device != nullptr)
        m_device->update();
}

void AcGsView::setMode(RenderMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    invalidate();
}

bool AcGsView::freezeLayer(const AcDbObjectId& layerId)
{
    if (!m_layerVisibilityPerView || layerId.isNull())
        return false;
    // One entry per layer; freezing it again still answers true.
    if (!isLayerFrozenInView(layerId))
        m_frozenLayers.push_back(layerId);
    invalidate();
    return true;
}

bool AcGsView::thawLayer(const AcDbObjectId& layerId)
{
    const auto before = m_frozenLayers.size();
    std::erase(m_frozenLayers, layerId);
    if (m_frozenLayers.size() == before)
        return false;
    invalidate();
    return true;
}

void AcGsView::clearFrozenLayers()
{
    if (m_frozenLayers.empty())
        return;
    m_frozenLayers.clear();
    invalidate();
}

bool AcGsView::isLayerFrozenInView(const AcDbObjectId& layerId) const
{
    return std::find(m_frozenLayers.begin(), m_frozenLayers.end(), layerId) != m_frozenLayers.end();
}

AcGsView* AcGsView::clone(bool cloneViewParameters, bool cloneGeometry)
{
    // The copy is on no device yet and is the caller's to delete; drawables are shared through
    // add, not copied, so the models know the new view too.
    auto* copy = new AcGsView(&m_clientInfo, m_layerVisibilityPerView);
    if (cloneViewParameters)
    {
        copy->m_position = m_position;
        copy->m_target = m_target;
        copy->m_up = m_up;
        copy->m_fieldWidth = m_fieldWidth;
        copy->m_fieldHeight = m_fieldHeight;
        copy->m_projection = m_projection;
        copy->m_lowerLeft = m_lowerLeft;
        copy->m_upperRight = m_upperRight;
        copy->m_mode = m_mode;
        copy->m_frozenLayers = m_frozenLayers;
    }
    if (cloneGeometry)
        for (const Entry& entry : m_entries)
            copy->add(entry.drawable, entry.model);
    return copy;
}

void AcGsView::setDevice(AcGsDevice* device)
{
    m_device = device;
    // Pixel sizes follow the device, so moving to another one counts as a view change.
    changed();
}
