#pragma once
// The cache of one drawable in one model: the display list the host's display context
// (GiDisplayContext) recorded of it, the world box of each primitive and of the whole, and
// the traits the drawable sets for itself (what ByBlock means for the primitives it draws
// nested). A drawable of a database (persistent) is kept by id and opened for read while it
// is drawn; a block table record draws the entities it holds.
//
// The graphics are recorded afresh for a view when the node is not valid, when the drawable
// drew for the viewport (viewportDraw) and that view has changed since, or when the view
// magnifies more than twice as much as when they were recorded (curves are sampled to half a
// pixel of the recording view).

#include "db/AcDbObjectId.h"
#include "gi/GiDisplayList.h"
#include "gi/GiTraitValues.h"

#include <cstdint>
#include <vector>

class AcDbObject;
class AcGiDrawable;
class AcGsModel;
class AcGsView;

class AcGsNode
{
public:
    struct Box
    {
        double minX = 0.0, minY = 0.0, minZ = 0.0;
        double maxX = 0.0, maxY = 0.0, maxZ = 0.0;
        bool empty = true;
        void add(const AcGePoint3d& p);
        void add(const Box& other);
    };

    AcGsNode(AcGiDrawable* drawable, AcGsModel* model);

    AcGiDrawable* drawable() const { return m_drawable; }
    AcGsModel* model() const { return m_model; }
    const AcDbObjectId& id() const { return m_id; }

    bool isValid() const { return m_valid; }
    void invalidate() { m_valid = false; }
    void invalidateViewDependent();
    bool isViewDependent() const { return m_viewDependent; }

    // The graphics for the view, recorded when the cache does not serve it (above).
    const vdhost::GiDisplayList& graphics(const AcGsView& view);
    // The cache holds graphics valid for the view (perhaps sampled for a smaller scale), so
    // its extents can decide whether the drawable shows at all.
    bool holdsGraphicsFor(const AcGsView& view) const;
    // The graphics hold xlines or rays, which have no extents.
    bool isUnbounded() const { return m_unbounded; }
    const vdhost::GiDisplayList& displayList() const { return m_list; }
    // Parallel to the display list; empty boxes for primitives without a finite point.
    const std::vector<Box>& boxes() const { return m_boxes; }
    const Box& extents() const { return m_extents; }
    const vdhost::GiTraitValues& ownTraits() const { return m_ownTraits; }

private:
    bool needsRecording(const AcGsView& view) const;
    void record(const AcGsView& view);
    void recordObject(AcDbObject* object, class AcGsNodeRecorder& recorder);

    AcGiDrawable* m_drawable;
    AcGsModel* m_model;
    AcDbObjectId m_id;
    bool m_persistent = false;
    bool m_valid = false;
    bool m_viewDependent = false;
    bool m_unbounded = false;
    const AcGsView* m_recordedView = nullptr;
    std::uint64_t m_recordedSequence = 0;
    double m_recordedPixelsPerUnit = 0.0;
    vdhost::GiDisplayList m_list;
    std::vector<Box> m_boxes;
    Box m_extents;
    vdhost::GiTraitValues m_ownTraits;
};
