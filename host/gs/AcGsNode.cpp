/*
 * Records what a drawable draws into a display list and decides when that list can be used again.
 * A request for graphics runs record only when needsRecording finds the cache stale for the view.
 * Recording sets up a viewport from the view, lets the drawable or the opened database object
 * draw, then derives a box for each primitive and the overall extents. The view, its sequence
 * number and its scale are stored at the end, and the next request is compared with them.
 */
#include "gs/AcGsNode.h"

#include "gs/AcGsView.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObject.h"
#include "gi/AcGiDrawable.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayTraits.h"
#include "gi/GiDisplayViewport.h"

#include <algorithm>
#include <cmath>

namespace
{
bool finiteNodePoint(const AcGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Sets the recording viewport to what the view shows.
void setRecordingViewport(vdhost::GiDisplayViewport& viewport, const AcGsView& view)
{
    const AcGeVector3d direction = view.position() - view.target();
    viewport.setTarget(view.target());
    if (!direction.isZeroLength())
        viewport.setViewDirection(direction);
    AcGsDCRect rect;
    view.getViewport(rect);
    const double scale = view.pixelsPerUnit();
    if (!rect.isNull() && scale > 0.0)
    {
        // Both corners of the rectangle are inside it, hence the added 1: pixels 0 to 799 make a
        // width of 800.
        const double width = double(rect.m_max.x - rect.m_min.x + 1);
        const double height = double(rect.m_max.y - rect.m_min.y + 1);
        viewport.setScreenSize(width, height);
        // Pixels over pixels per unit gives the visible height in drawing units: 600 pixels at 2
        // per unit show 300.
        viewport.setViewSize(height / scale);
    }
    else
        viewport.setViewSize(view.fieldHeight());
    // The twist that turns the viewport's own frame of the direction onto the view's up vector.
    const AcGeVector3d up = AcGeMatrix3d::worldToPlane(viewport.viewDirection()) * view.upVector();
    // The second angle is a quarter turn, so an up vector along the plane's y axis gives a twist
    // of 0 and one along x gives minus 90 degrees.
    if (std::hypot(up.x, up.y) > 0.0)
        viewport.setTwist(std::atan2(up.y, up.x) - std::atan2(1.0, 0.0));
    viewport.setViewportId(static_cast<Adesk::ULongPtr>(view.clientViewInfo().viewportId));
}
} // namespace

// Draws into a context; persistent objects are opened for read around their drawing.
class AcGsNodeRecorder
{
public:
    explicit AcGsNodeRecorder(vdhost::GiDisplayContext& context) : context(context) {}

    // An object of a database by id: opened for read, or used as it is when someone has it
    // open already; nothing when it cannot be opened (erased, gone).
    template <typename Action>
    static void withObject(const AcDbObjectId& id, AcGiDrawable* known, Action action)
    {
        AcDbObject* object = nullptr;
        const Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, AcDb::kForRead);
        if (es == Acad::eOk)
        {
            action(object);
            // Closed only on this path; an object that someone else holds open is left for them to
            // close.
            object->close();
        }
        else if ((es == Acad::eWasOpenForWrite || es == Acad::eWasOpenForNotify || es == Acad::eAtMaxReaders) &&
                 known != nullptr)
            action(static_cast<AcDbObject*>(known));
    }

    vdhost::GiDisplayContext& context;
};

void AcGsNode::Box::add(const AcGePoint3d& p)
{
    if (!finiteNodePoint(p))
        return;
    // The first finite point replaces the zero limits, or the origin would be taken into the box:
    // a lone point at x 5 gives 5 to 5, not 0 to 5.
    if (empty)
    {
        minX = maxX = p.x;
        minY = maxY = p.y;
        minZ = maxZ = p.z;
        empty = false;
        return;
    }
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    minZ = std::min(minZ, p.z);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
    maxZ = std::max(maxZ, p.z);
}

void AcGsNode::Box::add(const Box& other)
{
    if (other.empty)
        return;
    add(AcGePoint3d(other.minX, other.minY, other.minZ));
    add(AcGePoint3d(other.maxX, other.maxY, other.maxZ));
}

AcGsNode::AcGsNode(AcGiDrawable* drawable, AcGsModel* model) : m_drawable(drawable), m_model(model)
{
    m_persistent = drawable->isPersistent();
    if (m_persistent)
        m_id = drawable->id();
}

void AcGsNode::invalidateViewDependent()
{
    if (m_viewDependent)
        m_valid = false;
}

bool AcGsNode::holdsGraphicsFor(const AcGsView& view) const
{
    // Graphics that do not depend on the view serve any view; the others serve only the view they
    // were recorded for, and only until its sequence number moves.
    return m_valid && !(m_viewDependent && (m_recordedView != &view || m_recordedSequence != view.sequence()));
}

bool AcGsNode::needsRecording(const AcGsView& view) const
{
    if (!holdsGraphicsFor(view))
        return true;
    const double scale = view.pixelsPerUnit();
    // Recorded at 10 pixels per unit, the list serves up to 20 and is recorded again beyond that;
    // zooming out does not trigger it.
    return m_recordedPixelsPerUnit > 0.0 && scale > 2.0 * m_recordedPixelsPerUnit;
}

const vdhost::GiDisplayList& AcGsNode::graphics(const AcGsView& view)
{
    if (needsRecording(view))
        record(view);
    return m_list;
}

void AcGsNode::recordObject(AcDbObject* object, AcGsNodeRecorder& recorder)
{
    vdhost::GiDisplayTraits own;
    object->setAttributes(&own);
    m_ownTraits = own.values();
    if (object->database() != nullptr)
        recorder.context.setDatabase(object->database());
    AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(object);
    if (block == nullptr)
    {
        recorder.context.draw(object);
        return;
    }
    // A block draws the entities it holds, each from the top.
    const std::vector<AcDbObjectId> ids = block->entityIds();
    for (const AcDbObjectId& id : ids)
        AcGsNodeRecorder::withObject(id, nullptr, [&](AcDbObject* entity) { recorder.context.draw(entity); });
}

void AcGsNode::record(const AcGsView& view)
{
    m_list.clear();
    m_boxes.clear();
    m_extents = Box();
    m_ownTraits = vdhost::GiTraitValues();
    vdhost::GiDisplayContext context(m_list);
    setRecordingViewport(context.viewport(), view);
    context.setDatabase(acdbHostApplicationServices()->workingDatabase());
    AcGsNodeRecorder recorder(context);
    if (m_persistent)
        AcGsNodeRecorder::withObject(m_id, m_drawable, [&](AcDbObject* object) { recordObject(object, recorder); });
    else
    {
        vdhost::GiDisplayTraits own;
        m_drawable->setAttributes(&own);
        m_ownTraits = own.values();
        context.draw(m_drawable);
    }

    // An empty list counts as view dependent, so a drawable that drew nothing, or could not be
    // opened, is tried again for another view or after a view change.
    m_viewDependent = m_list.empty();
    m_unbounded = false;
    m_boxes.reserve(m_list.size());
    for (const vdhost::GiPrimitive& primitive : m_list)
    {
        Box box;
        for (const AcGePoint3d& p : primitive.points)
            box.add(p);
        if (primitive.kind == vdhost::GiPrimitive::kCircle || primitive.kind == vdhost::GiPrimitive::kArc)
        {
            // A cube built on the radius holds the circle whatever plane it lies in: centre (10,
            // 0, 0) with radius 2 gives x from 8 to 12, and y and z from -2 to 2.
            const double r = primitive.radius;
            box.add(primitive.center + AcGeVector3d(r, r, r));
            box.add(primitive.center - AcGeVector3d(r, r, r));
        }
        if (primitive.kind != vdhost::GiPrimitive::kXline && primitive.kind != vdhost::GiPrimitive::kRay)
            m_extents.add(box);
        else
            m_unbounded = true;
        m_viewDependent = m_viewDependent || primitive.fromViewportDraw;
        m_boxes.push_back(box);
    }
    m_valid = true;
    m_recordedView = &view;
    m_recordedSequence = view.sequence();
    m_recordedPixelsPerUnit = view.pixelsPerUnit();
}
