#pragma once
// The recording draw context: a world-draw context that displays nothing. Every primitive an
// object draws into it becomes a new plain entity outside any database, transformed into world
// coordinates and stamped with the traits current when it is recorded (VdGiWorldGeometry);
// the caller takes the entities with entityArray and owns them from then on. The context never
// deletes a recorded entity.
//
// Typical use (an explode or model function): clone the entity, build a VdGiWorldDraw from the
// clone so that the traits start as its layer, colour, linetype, linetype scale and
// lineweight, let the clone worldDraw into it, take the entities, delete the clone.
//
// Drawing code recognises this context by its run-time class (isA() == VdGiWorldDraw::desc())
// and may then hand whole entities to the geometry's pline or draw, which record a copy of
// the entity itself.

#include "VdObjectsExport.h"

#include "db/AcDbArrays.h"
#include "gi/AcGiWorldDraw.h"

class AcDbEntity;
class VdGiContext;
class VdGiSubEntityTraits;
class VdGiWorldGeometry;

class VD_OBJECTS_API VdGiWorldDraw : public AcGiWorldDraw
{
public:
    ACRX_DECLARE_MEMBERS(VdGiWorldDraw);

    // Traits from the working database's current properties, regen type standard display,
    // deviation 0.5, isolines from the working database.
    VdGiWorldDraw();
    // As above, then the traits take the source entity's properties (setInitialProps).
    explicit VdGiWorldDraw(AcDbEntity* source);
    ~VdGiWorldDraw() override;
    VdGiWorldDraw(const VdGiWorldDraw&) = delete;
    VdGiWorldDraw& operator=(const VdGiWorldDraw&) = delete;

    AcGiRegenType regenType() const override;
    Adesk::Boolean regenAbort() const override;
    AcGiSubEntityTraits& subEntityTraits() const override;
    AcGiGeometry* rawGeometry() const override;
    Adesk::Boolean isDragging() const override;
    double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const override;
    Adesk::UInt32 numberOfIsolines() const override;
    AcGiContext* context() override;
    AcGiWorldGeometry& geometry() const override;

    // Layer, colour, linetype, linetype scale and lineweight of an entity open for read or
    // write become the traits; an entity that is not open changes nothing.
    void setInitialProps(AcDbEntity* entity);
    void setRegenType(AcGiRegenType regenType);

    // Appends the recorded pointers, in recording order, behind what the array holds.
    void entityArray(AcDbVoidPtrArray& entities) const;
    int entityCount() const;
    // Appends the pointer as it is, a null pointer included.
    void appendEntity(void* entity);
    // Appends the non-null pointers of the array, in order.
    void appendEntities(const AcDbVoidPtrArray& entities);
    // Takes the pointer at the index out of the array (the entity is not deleted); an index
    // outside the array changes nothing.
    void removeEntityAt(int index);

    // Stamps an entity with the current traits: colour (method and value together), layer,
    // linetype, linetype scale and lineweight, sub-entities included. Thickness, fill type and
    // transparency are not set.
    void applyTraits(AcDbEntity* entity) const;

private:
    VdGiSubEntityTraits* m_traits = nullptr;
    AcDbVoidPtrArray m_entities{0, 8};
    VdGiWorldGeometry* m_geometry = nullptr;
    VdGiContext* m_context = nullptr;
    AcGiRegenType m_regenType = kAcGiStandardDisplay;
    double m_deviation = 0.5;
    Adesk::Int32 m_isolines = 0;
    Adesk::Int32 m_dragging = 0;
};
