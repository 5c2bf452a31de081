#pragma once
// Anything a draw context can draw: database objects, and drawables of the views that are not
// in any database. A context first calls setAttributes with the traits the drawing starts
// from, then worldDraw; when worldDraw answers false the drawing is view dependent and the
// context calls viewportDraw for each viewport. The public members forward to the protected
// sub* members, which drawables override.
//
// A drawable whose graphics the graphics system caches holds a node (setGsNode). When such a
// drawable ends, it tells the graphics system through the end handler the system installs
// (vdhost::setGiDrawableEndHandler), so that no cache or view keeps the address of a drawable
// that is gone; gi itself knows nothing of the graphics system.

#include "db/AcDbObjectId.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcDbExtents;
class AcGiDrawableTraits;
class AcGiViewportDraw;
class AcGiWorldDraw;
class AcGsNode;

class AcGiDrawable : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcGiDrawable);
    ~AcGiDrawable() override;

    // Bits setAttributes answers.
    enum SetAttributesFlags
    {
        kDrawableNone = 0,
        kDrawableIsAnEntity = 1,
        kDrawableUsesNesting = 2,
        kDrawableIsCompoundObject = 4,
        kDrawableViewIndependentViewportDraw = 8,
        kDrawableIsInvisible = 16,
        kDrawableHasAttributes = 32,
        kDrawableRegenTypeDependantGeometry = 64,
        kDrawableIsDimension = kDrawableIsAnEntity + kDrawableIsCompoundObject + 128,
        kDrawableRegenDraw = 256,
        kDrawableStandardDisplaySingleLOD = 512,
        kDrawableShadedDisplaySingleLOD = 1024,
        kDrawableViewDependentViewportDraw = 2048,
        kDrawableBlockDependentViewportDraw = 4096,
        kDrawableIsExternalReference = 8192,
        kDrawableNotPlottable = 16384
    };

    enum DrawableType
    {
        kGeometry = 0,
        kDistantLight,
        kPointLight,
        kSpotLight,
        kAmbientLight,
        kSolidBackground,
        kGradientBackground,
        kImageBackground,
        kGroundPlaneBackground,
        kViewport
    };

    virtual Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) { return subSetAttributes(traits); }
    virtual Adesk::Boolean worldDraw(AcGiWorldDraw* worldDraw) { return subWorldDraw(worldDraw); }
    virtual void viewportDraw(AcGiViewportDraw* viewportDraw) { subViewportDraw(viewportDraw); }
    // True for a database object (it has an id).
    virtual Adesk::Boolean isPersistent() const = 0;
    virtual AcDbObjectId id() const = 0;
    virtual DrawableType drawableType() const { return kGeometry; }
    // The graphics system's cache node of the drawable; the drawable only keeps the pointer.
    virtual void setGsNode(AcGsNode* gsNode) { m_gsNode = gsNode; }
    virtual AcGsNode* gsNode() const { return m_gsNode; }
    virtual Adesk::UInt32 viewportDrawLogicalFlags(AcGiViewportDraw* viewportDraw)
    {
        return subViewportDrawLogicalFlags(viewportDraw);
    }
    // Highlight on hover: true when the drawable handled it (none does by default).
    virtual Adesk::Boolean rolloverHit(Adesk::ULongPtr, Adesk::ULongPtr, bool) { return false; }
    // The drawable's extents when it knows them cheaply; false when not.
    virtual bool bounds(AcDbExtents&) const { return false; }

protected:
    virtual Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) = 0;
    virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) = 0;
    virtual void subViewportDraw(AcGiViewportDraw* viewportDraw) = 0;
    virtual Adesk::UInt32 subViewportDrawLogicalFlags(AcGiViewportDraw*) { return 0; }

private:
    AcGsNode* m_gsNode = nullptr;
};

namespace vdhost
{
// Called while a drawable that holds a graphics node ends (its own parts are already gone:
// the address serves as a key only).
using GiDrawableEndHandler = void (*)(AcGiDrawable* drawable);
// Installs the handler (null: none); answers the one it replaces.
GiDrawableEndHandler setGiDrawableEndHandler(GiDrawableEndHandler handler);
} // namespace vdhost
